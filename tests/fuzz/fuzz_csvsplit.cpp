// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The statement line splitter (SplitCSVLine, SplitCSVFields, CSVFieldAt): the first byte picks
// the separator, the rest is one line in UTF-8.
#include <algorithm>

#include "core/import/csvreader.h"
#include "core/recognition/datehelper.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    static constexpr char16_t separators[] = {u',', u';', u'\t', u'|', u' ', u'"'};
    const QChar separator = separators[QuorvexFuzz::TakeSelector(bytes) % std::size(separators)];
    const QString line = QuorvexFuzz::Text(bytes);

    TDateHelper::Reset();
    QStringList fields {u"stale"_qs};
    SplitCSVLine(line, fields, separator);
    QStringList shown;
    SplitCSVFields(line, shown, separator);
    FUZZ_CHECK(fields == shown);
    // Blank as the reader trims: every character up to U+0020.
    if (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c <= u' '; }))
        FUZZ_CHECK(fields.isEmpty());
    else
        FUZZ_CHECK(!fields.isEmpty());
    if (!line.contains(separator))
        FUZZ_CHECK(fields.size() <= 1);
    FUZZ_CHECK(fields.size() <= line.count(separator) + 1);
    QString scratch;
    // CSVFieldAt walks the line from its start: compared on the first and last fields only, so
    // that a line of 100,000 fields stays one linear pass per field compared.
    constexpr qsizetype compared = 16;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        FUZZ_CHECK(!QuorvexFuzz::HasUntrimmedEnd(fields.at(i)));
        if (i < compared || i >= fields.size() - compared)
            FUZZ_CHECK(CSVFieldAt(line, i, separator, scratch) == fields.at(i));
    }
    FUZZ_CHECK(CSVFieldAt(line, fields.size(), separator, scratch).isEmpty());
    FUZZ_CHECK(CSVFieldAt(line, -1, separator, scratch).isEmpty());
    return 0;
}
