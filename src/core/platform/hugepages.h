// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <string_view>

// Large statements touch hundreds of megabytes of fresh memory, and on many machines (virtual
// ones above all) the first touch of every 4 KiB page is the largest single cost of a conversion.
// Where the kernel gives transparent huge pages only to memory that asks for them (the usual
// "madvise" setting), the C library's allocator asks for them when its tunable
// glibc.malloc.hugetlb=1 is set, and it reads its tunables only when a program starts. So a
// program given a large file starts itself once more with that tunable, before anything else is
// done. Starting again costs a few hundredths of a second (the libraries are loaded twice), more
// than the pages save on a small statement, so small files and a bare start go on as they are.
namespace HugePages
{
// Input files from this size on (all together) are worth starting again for: about 20,000 rows.
constexpr long long kMinInputBytes = 2 * 1024 * 1024;

// Whether a start with these settings should start again with the tunable: only when no tunables
// were given (a user's or a tool's own choice is kept, and the second start sees ours), the
// kernel's mode, as its "enabled" file reads ("always [madvise] never"), is "madvise", and the
// files named on the command line hold at least kMinInputBytes.
bool ShouldRestart(const char *tunables, std::string_view kernelMode, long long inputBytes);

// Starts the program again with the tunable when ShouldRestart says so; returns only when it did
// not (nothing to do, or the start failed, in which case the program goes on as it is).
void RestartWithHugePages(int argc, char **argv);
}
