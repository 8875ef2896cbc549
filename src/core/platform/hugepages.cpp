// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/hugepages.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
constexpr const char *kTunables = "GLIBC_TUNABLES";

std::string kernelMode()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

bool HugePages::ShouldRestart(const char *tunables, std::string_view kernelMode)
{
    return tunables == nullptr && kernelMode.find("[madvise]") != std::string_view::npos;
}

void HugePages::RestartWithHugePages(char **argv)
{
    if (!ShouldRestart(std::getenv(kTunables), kernelMode()))
        return;
    if (setenv(kTunables, "glibc.malloc.hugetlb=1", 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again (no /proc, say): go on without, and leave no trace for child processes.
    unsetenv(kTunables);
}
