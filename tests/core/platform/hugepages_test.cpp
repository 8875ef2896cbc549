// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/hugepages.h"

#include <gtest/gtest.h>

namespace
{

TEST(HugePagesTest, StartsAgainOnlyWhenPagesMustBeAskedForAndNoTunablesWereGiven)
{
    struct Case
    {
        const char *tunables;
        const char *kernelMode;
        bool restart;
    };
    const Case cases[] = {
        {nullptr, "always [madvise] never\n", true},
        // The kernel gives them to everything already, or to nothing.
        {nullptr, "[always] madvise never\n", false},
        {nullptr, "always madvise [never]\n", false},
        // No such file (no huge pages in this kernel) or an unexpected text.
        {nullptr, "", false},
        {nullptr, "madvise\n", false},
        // Tunables given by the user, a tool, or the first start: kept as they are, and no loop.
        {"glibc.malloc.hugetlb=1", "always [madvise] never\n", false},
        {"glibc.malloc.hugetlb=0", "always [madvise] never\n", false},
        {"", "always [madvise] never\n", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HugePages::ShouldRestart(c.tunables, c.kernelMode), c.restart)
            << (c.tunables ? c.tunables : "(unset)") << " / " << c.kernelMode;
}

}
