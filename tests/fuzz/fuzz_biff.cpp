// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The BIFF record reader (ReadBiffStream): the first byte picks the separators, the rest is a
// workbook stream as it comes out of its compound file.
#include "core/platform/biffreader.h"
#include "workbookcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    QuorvexFuzz::CheckWorkbookResult(ReadBiffStream(bytes, QuorvexFuzz::WorkbookOptionsFor(selector)));
    return 0;
}
