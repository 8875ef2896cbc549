// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/hugepages.h"

#include <gtest/gtest.h>

namespace
{

TEST(HugePagesTest, StartsAgainOnlyForLargeInputWhenPagesMustBeAskedForAndNoTunablesWereGiven)
{
    constexpr long long large = HugePages::kMinInputBytes;
    struct Case
    {
        const char *tunables;
        const char *kernelMode;
        long long inputBytes;
        bool restart;
    };
    const Case cases[] = {
        {nullptr, "always [madvise] never\n", large, true},
        {nullptr, "always [madvise] never\n", 50 * large, true},
        // A small statement, or a window started with none: starting again costs more.
        {nullptr, "always [madvise] never\n", large - 1, false},
        {nullptr, "always [madvise] never\n", 0, false},
        // The kernel gives them to everything already, or to nothing.
        {nullptr, "[always] madvise never\n", large, false},
        {nullptr, "always madvise [never]\n", large, false},
        // No such file (no huge pages in this kernel) or an unexpected text.
        {nullptr, "", large, false},
        {nullptr, "madvise\n", large, false},
        // Tunables given by the user, a tool, or the first start: kept as they are, and no loop.
        {"glibc.malloc.hugetlb=1", "always [madvise] never\n", large, false},
        {"glibc.malloc.hugetlb=0", "always [madvise] never\n", large, false},
        {"", "always [madvise] never\n", large, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HugePages::ShouldRestart(c.tunables, c.kernelMode, c.inputBytes), c.restart)
            << (c.tunables ? c.tunables : "(unset)") << " / " << c.kernelMode << " / " << c.inputBytes;
}

}
