// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The XLS workbook reader as statements reach it (ReadXlsWorkbook on a file): the first byte
// picks the separators, the rest is the file.
#include "core/platform/xlsreader.h"
#include "workbookcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    const QString file = QuorvexFuzz::WriteTempFile(u"statement.xls"_qs, bytes);
    QuorvexFuzz::CheckWorkbookResult(ReadXlsWorkbook(file, QuorvexFuzz::WorkbookOptionsFor(selector)));
    return 0;
}
