// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The line preparation before parsing (JoinBrokenLines, UnwrapQuotedLine, CleanLineChars,
// HasOpenQuote, TrimLeadingBlankLines, GetHeaderNames): the first byte picks the separator and
// the header layout, the rest is the statement text in UTF-8, split at LF.
#include "core/import/csvreader.h"
#include "fuzzsupport.h"

namespace
{
// Passes only if CleanLineChars kept the line's length, so characters are replaced rather than
// dropped, and left none of the codes 1–8, 14–31, 0x9D, U+00A0 or U+C2A0; tab, codes 10 to 13 and
// NUL may stay.
void CheckCleanLine(const QString &line, const QString &cleaned)
{
    FUZZ_CHECK(cleaned.size() == line.size());
    for (QChar c : cleaned)
        FUZZ_CHECK(!((c.unicode() >= 1 && c.unicode() <= 8) || (c.unicode() >= 14 && c.unicode() <= 31)
                     || c.unicode() == 0x9D || c.unicode() == 0xA0 || c.unicode() == 0xC2A0));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    static constexpr char16_t separators[] = {u',', u';', u'\t', u'|'};
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    const QChar separator = separators[selector % std::size(separators)];
    // Split at LF only, so any CR stays inside the lines the helpers see.
    const QStringList original = QuorvexFuzz::Text(bytes).split(u'\n');

    for (const QString &line : original) {
        CheckCleanLine(line, CleanLineChars(line));
        FUZZ_CHECK(UnwrapQuotedLine(line).size() <= line.size());
        (void)HasOpenQuote(line, separator);
    }
    // JoinBrokenLines edits its list in place; the copy keeps the original for the size
    // comparisons.
    QStringList lines = original;
    const qsizetype repaired = JoinBrokenLines(lines, separator);
    FUZZ_CHECK(repaired >= 0 && repaired <= original.size());
    FUZZ_CHECK(lines.size() <= original.size());
    FUZZ_CHECK(lines.isEmpty() == original.isEmpty());

    TrimLeadingBlankLines(lines);
    if (!lines.isEmpty())
        FUZZ_CHECK(!lines.first().trimmed().isEmpty());
    const int startLine = (selector >> 2) % 4;
    const bool hasHeader = selector & 16;
    QStringList names {u"stale"_qs};
    // Starts with a stale entry, so the check below shows that a failing call clears the list.
    const bool named = GetHeaderNames(lines, names, startLine, hasHeader, separator);
    FUZZ_CHECK(named == (lines.size() >= startLine));
    if (!named)
        FUZZ_CHECK(names.isEmpty());
    // Every returned name must be found again in the same list by FindColumn.
    for (const QString &name : names)
        FUZZ_CHECK(FindColumn(name, names) >= 0);
    return 0;
}
