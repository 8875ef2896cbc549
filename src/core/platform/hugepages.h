// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <string_view>

// Large statements touch hundreds of megabytes of fresh memory, and on many machines (virtual
// ones above all) the first touch of every 4 KiB page is the largest single cost of a conversion.
// Where the kernel gives transparent huge pages only to memory that asks for them (the usual
// "madvise" setting), the C library's allocator asks for them when its tunable
// glibc.malloc.hugetlb=1 is set, and it reads its tunables only when a program starts. So the
// program starts itself once more with that tunable, before anything else is done.
namespace HugePages
{
// Whether a start with these settings should start again with the tunable: only when no tunables
// were given (a user's or a tool's own choice is kept, and the second start sees ours) and the
// kernel's mode, as its "enabled" file reads ("always [madvise] never"), is "madvise".
bool ShouldRestart(const char *tunables, std::string_view kernelMode);

// Starts the program again with the tunable when ShouldRestart says so; returns only when it did
// not (nothing to do, or the start failed, in which case the program goes on as it is).
void RestartWithHugePages(char **argv);
}
