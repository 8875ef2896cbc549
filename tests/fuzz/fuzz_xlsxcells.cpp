// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The XML of XLSX parts, without the archive around it (which a mutation rarely gets through):
// the selector's low bit picks the shared-strings part (XlsxCells::ReadSharedStrings) or a
// sheet part (XlsxCells::ReadSheet, with a few shared strings and number formats; bit 1 the
// 1904 date system); every input is also walked token by token with TXmlPullReader.
#include "core/platform/xlsxcells.h"
#include "core/platform/xmlpullreader.h"
#include "workbookcheck.h"

namespace
{

// The reader's own promises: names on element tokens, start and end tags that pair up, and a
// last token that repeats.
void walk(const QByteArray &xml)
{
    TXmlPullReader reader(xml);
    qsizetype depth = 0;
    QByteArray text;
    for (;;) {
        const TXmlPullReader::Token token = reader.Next();
        switch (token) {
        case TXmlPullReader::Token::StartElement:
            FUZZ_CHECK(!reader.Name().isEmpty());
            FUZZ_CHECK(++depth <= TXmlPullReader::MaxDepth);
            break;
        case TXmlPullReader::Token::EndElement:
            FUZZ_CHECK(!reader.Name().isEmpty());
            FUZZ_CHECK(--depth >= 0);
            break;
        case TXmlPullReader::Token::Text:
            FUZZ_CHECK(depth > 0);
            text.truncate(0);
            reader.AppendText(text);
            FUZZ_CHECK(!text.contains('\r') || xml.contains("&#"));
            break;
        case TXmlPullReader::Token::EndOfDocument:
            FUZZ_CHECK(depth == 0);
            [[fallthrough]];
        case TXmlPullReader::Token::Error:
            FUZZ_CHECK(reader.Next() == token);
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray xml = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(xml);
    walk(xml);
    if (selector & 1) {
        const QStringList strings = XlsxCells::ReadSharedStrings(xml);
        FUZZ_CHECK(strings.size() <= xml.size());
        return 0;
    }
    const QStringList strings = {u"first"_qs, u"line\r\nbreak"_qs, u"a,\"b\""_qs};
    const std::vector<WorkbookText::NumberKind> styles = {
        WorkbookText::NumberKind::Plain, WorkbookText::NumberKind::Date, WorkbookText::NumberKind::DateTime,
        WorkbookText::NumberKind::Time};
    const TWorkbookOptions options = QuorvexFuzz::WorkbookOptionsFor(selector);
    TSheetGrid grid(options);
    const TWorkbookResult::Code code = XlsxCells::ReadSheet(xml, {strings, styles, options, (selector & 2) != 0}, grid);
    TWorkbookResult result;
    result.code = code;
    if (code == TWorkbookResult::Code::Ok && !grid.Lines(options.separator, result.lines))
        result.code = TWorkbookResult::Code::TooLarge;
    FUZZ_CHECK(code == TWorkbookResult::Code::Ok || code == TWorkbookResult::Code::Corrupt
               || code == TWorkbookResult::Code::TooLarge);
    QuorvexFuzz::CheckWorkbookResult(result);
    return 0;
}
