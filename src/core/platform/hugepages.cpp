// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/hugepages.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char *kTunables = "GLIBC_TUNABLES";

std::string kernelMode()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The size of the arguments that name regular files (the statements; an option or the output
// file yet to be written names none).
long long inputBytes(int argc, char **argv)
{
    long long bytes = 0;
    for (int i = 1; i < argc; ++i) {
        struct stat info{};
        if (stat(argv[i], &info) == 0 && S_ISREG(info.st_mode))
            bytes += info.st_size;
    }
    return bytes;
}
}

bool HugePages::ShouldRestart(const char *tunables, std::string_view kernelMode, long long inputBytes)
{
    return tunables == nullptr && inputBytes >= kMinInputBytes &&
           kernelMode.find("[madvise]") != std::string_view::npos;
}

void HugePages::RestartWithHugePages(int argc, char **argv)
{
    const char *tunables = std::getenv(kTunables);
    if (tunables != nullptr) // the usual case of a second start: nothing more to read
        return;
    const long long bytes = inputBytes(argc, argv);
    if (bytes < kMinInputBytes || !ShouldRestart(tunables, kernelMode(), bytes))
        return;
    if (setenv(kTunables, "glibc.malloc.hugetlb=1", 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again (no /proc, say): go on without, and leave no trace for child processes.
    unsetenv(kTunables);
}
