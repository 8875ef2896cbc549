// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The compound-file reader (ReadCfbStream): the input is an XLS file; its workbook stream is
// read with a small limit.
#include "core/platform/cfbreader.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    constexpr qint64 limit = 1 << 20;
    static const QStringList names {u"Workbook"_qs, u"Book"_qs};
    const TCfbStream stream = ReadCfbStream(QuorvexFuzz::Bytes(data, size), names, limit);
    if (stream.ok())
        FUZZ_CHECK(stream.data.size() <= limit);
    else
        // Bytes never make a file missing or locked: every failure is about what they hold.
        FUZZ_CHECK(stream.code != TWorkbookResult::Code::Ok && stream.code != TWorkbookResult::Code::CannotOpen
                   && stream.code != TWorkbookResult::Code::Locked);
    return 0;
}
