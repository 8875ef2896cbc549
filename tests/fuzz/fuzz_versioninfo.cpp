// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The update service's version information (TVersionInfo): the input is the downloaded text.
#include "core/update/versioninfo.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    const TVersionInfo info = TVersionInfo::Parse(QuorvexFuzz::Text(QuorvexFuzz::Bytes(data, size)));
    FUZZ_CHECK(!QuorvexFuzz::HasLineBreak(info.Version));
    FUZZ_CHECK(!QuorvexFuzz::HasLineBreak(info.Description));
    // A version is never newer than itself, and an empty one never newer than anything.
    FUZZ_CHECK(!info.IsNewerThan(info.Version));
    if (info.Version.isEmpty())
        FUZZ_CHECK(!info.IsNewerThan(u"4.0.0.0"_qs));
    return 0;
}
