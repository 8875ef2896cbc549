// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsxcells.h"

#include <random>

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{

using Code = TWorkbookResult::Code;
using WorkbookText::NumberKind;

// Six si items: plain text, two rich runs whose rPr formatting is dropped and whose spaces are
// kept, escaped text, text with a phonetic rPh run that is left out, an empty t, and text holding
// a referenced line break.
const QByteArray sharedStrings = QByteArrayLiteral(
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="6" uniqueCount="6">)"
    R"(<si><t>plain</t></si>)"
    R"(<si><r><rPr><b/><sz val="11"/></rPr><t>rich </t></r><r><t xml:space="preserve">  text </t></r></si>)"
    R"(<si><t>&lt;A&amp;B&gt; &#x43;af&#233;</t></si>)"
    "<si><t>\xE6\x9D\xB1\xE4\xBA\xAC</t><rPh sb=\"0\" eb=\"2\"><t>\xE3\x83\x88\xE3\x82\xA6</t></rPh></si>"
    R"(<si><t/></si>)"
    R"(<si><t>line&#10;break, "quoted"</t></si>)"
    R"(</sst>)");

TEST(XlsxCells, SharedStringsPlainRichAndEscaped)
{
    // "rich " and "  text " join unchanged into "rich   text "; the line break stays in the shared
    // string and becomes a space only when lines are built, as SheetCells shows.
    const QStringList expected = {u"plain"_qs, u"rich   text "_qs, u"<A&B> Café"_qs, u"東京"_qs, QString(),
                                  u"line\nbreak, \"quoted\""_qs};
    EXPECT_EQ(XlsxCells::ReadSharedStrings(sharedStrings), expected);
}

// A broken shared-strings part costs the strings from the fault on, not the workbook.
TEST(XlsxCells, MalformedSharedStringsKeepTheStringsBeforeTheFault)
{
    // The undeclared entity in the third item ends reading there: only the size and the first two
    // strings are checked, and "four" never appears.
    const QStringList strings = XlsxCells::ReadSharedStrings(
        "<sst><si><t>one</t></si><si><r><t>two</t></r></si><si><t>th&bogus;ree</t></si><si><t>four</t></si></sst>");
    ASSERT_EQ(strings.size(), 3);
    EXPECT_EQ(strings.first(2), QStringList({u"one"_qs, u"two"_qs}));
    // Input cut inside the first item may give that item or nothing, never more.
    EXPECT_TRUE(XlsxCells::ReadSharedStrings("<sst><si><t>cut").size() <= 1);
}

// code defaults to Ok and date1904 to false, so most cases list only their rows and lines.
struct SheetCase
{
    const char *name;
    QByteArray rows; // the content of <sheetData>
    QStringList lines;
    Code code = Code::Ok;
    bool date1904 = false;
};

// Reads <worksheet><sheetData>rows</sheetData></worksheet> with the shared strings above and
// the number formats General, date, date with time.
TWorkbookResult readSheet(const SheetCase &c)
{
    const QStringList strings = XlsxCells::ReadSharedStrings(sharedStrings);
    // s=0 is plain, s=1 a date and s=2 a date with time; an s past the end, as s=9 below, stays a
    // plain number.
    const std::vector<NumberKind> styles = {NumberKind::Plain, NumberKind::Date, NumberKind::DateTime};
    const TWorkbookOptions options;
    const QByteArray xml = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                           "<sheetData>"
        + c.rows + "</sheetData></worksheet>";
    TSheetGrid grid(options);
    TWorkbookResult result;
    // The braced list bundles shared strings, styles, options and the 1904 flag for ReadSheet,
    // which fills the grid.
    result.code = XlsxCells::ReadSheet(xml, {strings, styles, options, c.date1904}, grid);
    // Lines are taken only on Ok, so every failing case expects an empty list.
    if (result.code == Code::Ok) {
        EXPECT_TRUE(grid.Lines(options.separator, result.lines));
    }
    return result;
}

TEST(XlsxCells, SheetCells)
{
    // Trace of missing cells: the highest column is D, so each line has four fields, and rows 1
    // and 3, which have no cells, become ",,,". Cells without r go one column past the one before,
    // so the cell after E1 lands in F1 and row 2's first goes to A2.
    const SheetCase cases[] = {
        {"shared, rich, inline, formula and error text",
         R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
         R"(<c r="C1" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c>)"
         R"(<c r="D1" t="str"><f>A1&amp;"x"</f><v>plainx</v></c><c r="E1" t="e"><v>#DIV/0!</v></c></row>)",
         {u"plain,rich   text ,inline,plainx,#DIV/0!"_qs}},
        {"references in strings, a break and quotes in a cell",
         R"(<row r="1"><c r="A1" t="s"><v>2</v></c><c r="B1" t="s"><v>5</v></c><c r="C1" t="s"><v>3</v></c></row>)",
         {u"<A&B> Café,\"line break, \"\"quoted\"\"\",東京"_qs}},
        {"missing cells and rows are empty fields and lines",
         R"(<row r="2"><c r="B2"><v>1</v></c><c r="D2"><v>2</v></c></row><row r="4"><c r="A4"><v>3</v></c></row>)",
         {u",,,"_qs, u",1,,2"_qs, u",,,"_qs, u"3,,,"_qs}},
        {"cells without a reference follow the one before",
         R"(<row r="1"><c><v>1</v></c><c><v>2</v></c><c r="E1"><v>5</v></c><c><v>6</v></c></row>)"
         R"(<row r="2"><c><v>7</v></c></row>)",
         {u"1,2,,,5,6"_qs, u"7,,,,,"_qs}},
        {"numbers, booleans, ISO dates, text that is no number",
         R"(<row r="1"><c r="A1"><v>-1234.5</v></c><c r="B1" t="n"><v>1.5E-3</v></c><c r="C1"><v>0012</v></c>)"
         R"(<c r="D1" t="b"><v>1</v></c><c r="E1" t="b"><v>0</v></c><c r="F1" t="d"><v>2024-03-01T10:00:00</v></c>)"
         R"(<c r="G1"><v>12abc</v></c><c r="H1"><v> 7 </v></c></row>)",
         {u"-1234.5,0.0015,12,TRUE,FALSE,2024/03/01,12abc,7"_qs}},
        {"number formats make dates", R"(<row r="1"><c r="A1" s="1"><v>45352</v></c><c r="B1" s="2"><v>45352.75</v></c>)"
                                      R"(<c r="C1" s="0"><v>45352</v></c><c r="D1" s="9"><v>45352</v></c></row>)",
         {u"2024/03/01,2024/03/01 18:00:00,45352,45352"_qs}},
        {"1904 date system", R"(<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="1"><v>43890</v></c></row>)",
         {u"1904/01/01,2024/03/01"_qs}, Code::Ok, true},
        {"shared string index out of range or no number gives an empty cell",
         R"(<row r="1"><c r="A1" t="s"><v>99</v></c><c r="B1" t="s"><v>x</v></c><c r="C1" t="s"><v>-1</v></c>)"
         R"(<c r="D1"><v>1</v></c></row>)",
         {u",,,1"_qs}},
        {"formula without a cached value is empty", R"(<row r="1"><c r="A1"><f>1+1</f></c><c r="B1"><v>2</v></c></row>)",
         {u",2"_qs}},
        {"prefixed elements, other elements inside a cell skipped",
         R"(<x:row r="1" xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:c r="A1" t="s">)"
         R"(<x:extLst><x:v>9</x:v></x:extLst><x:v>0</x:v></x:c></x:row>)",
         {u"plain"_qs}},
        {"odd references: lower case, entity, sign", R"(<row r="1"><c r="b1"><v>1</v></c><c r="&#67;1"><v>2</v></c>)"
                                                     R"(<c r="D+1"><v>3</v></c></row>)",
         {u",1,2,3"_qs}},
        {"a value holding an element", R"(<row r="1"><c r="A1"><v>1<b/></v></c></row>)", {}, Code::Corrupt},
        {"a row past the sheet's last", R"(<row r="1048577"><c><v>1</v></c></row>)", {}, Code::Corrupt},
        {"undeclared entity in a value", R"(<row r="1"><c r="A1" t="str"><v>&euro;</v></c></row>)", {}, Code::Corrupt},
        {"tags that do not match", R"(<row r="1"><c r="A1"><v>1</v></row></c>)", {}, Code::Corrupt},
    };
    // In the number case 1.5E-3 gives 0.0015, 0012 gives 12 and " 7 " gives 7, while 12abc stays
    // text; 45352.75 under a date-time style gives 18:00, and in the 1904 system 43890, 1462 less
    // than 45352, reaches the same day.
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A bad shared index gives an empty field, the x:v inside extLst is skipped so index 0
        // gives "plain", and b1, &#67;1 and D+1 land in columns B, C and D.
        const TWorkbookResult result = readSheet(c);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.lines, c.lines);
    }
}

// Number cells whose text FormatNumber would write back unchanged are taken as they are; every
// number must still come out exactly as FormatNumber writes it, whichever way it was read.
TEST(XlsxCells, NumbersComeOutAsFormatNumberWritesThem)
{
    // Fixed cases cover signs, leading and trailing zeros, exponents, bare points, 15 and 16 digit
    // numbers, and values with no short binary form such as 0.1 and 2.675.
    QList<QByteArray> numbers = {"0", "-0", "7", "-7", "0012", "100", "123456789012345", "1234567890123456",
                                 "999999999999999", "-999999999999999", "0.1", "0.5", "-0.25", "0.0001", "0.00015",
                                 "0.00001", "0.00001234567", "-0.000012345678901", "1.10", "1.", ".5", "-.5", "99999999999999.9", "0.123456789012345",
                                 "0.1234567890123456", "12345.6789", "1E3", "1.5e-7", "-0.0", "+5", "2.675",
                                 "1.005", "0.30000000000000004", "4.35", "1e15", "8.20"};
    // Seeded with 17, so each run makes the same 3000 numbers.
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        // Decimals of 1 to 16 digits with the point anywhere, a quarter of them below 1.
        const int length = 1 + static_cast<int>(random() % 16);
        QByteArray digits;
        for (int d = 0; d < length; ++d)
            digits += static_cast<char>('0' + random() % 10);
        // The point may go before the first digit or after the last; a leading point then gets a 0
        // and a trailing one is dropped, so digits 12345 with point 0 give 0.12345.
        const int point = static_cast<int>(random() % (length + 1));
        QByteArray number = random() % 4 == 0 ? QByteArray("0." + digits) : QByteArray(digits.left(point) + '.' + digits.mid(point));
        if (number.startsWith('.'))
            number.prepend('0');
        if (number.endsWith('.'))
            number.chop(1);
        if (random() % 2)
            number.prepend('-');
        numbers << number;
    }
    QByteArray rows;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        rows += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) + "\"><v>"
            + numbers.at(i) + "</v></c></row>";
    const QByteArray sheet = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    // No shared strings and no styles, so every cell is read as a plain number.
    const QStringList strings;
    const std::vector<NumberKind> styles;
    // The sheet is read once per decimal separator; ";" between fields keeps a decimal comma from
    // forcing quotes.
    for (const QString &separator : {u"."_qs, u","_qs}) {
        TWorkbookOptions options;
        options.separator = u";"_qs;
        options.decimalSeparator = separator;
        TSheetGrid grid(options);
        ASSERT_EQ(XlsxCells::ReadSheet(sheet, {strings, styles, options, false}, grid), Code::Ok);
        QStringList lines;
        ASSERT_TRUE(grid.Lines(options.separator, lines));
        ASSERT_EQ(lines.size(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            SCOPED_TRACE(numbers.at(i).constData());
            bool ok = false;
            const double value = QString::fromLatin1(numbers.at(i)).toDouble(&ok);
            // Expected text comes from FormatNumber on the parsed value, so numbers kept as
            // written and numbers formatted again must agree; text QString cannot parse is
            // expected unchanged.
            EXPECT_EQ(lines.at(i), ok ? WorkbookText::FormatNumber(value, separator) : QString::fromLatin1(numbers.at(i)));
        }
    }
}

TEST(XlsxCells, CutShortSheetIsCorrupt)
{
    const QByteArray whole = R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c>)"
                             R"(</row></sheetData></worksheet>)";
    const QStringList strings;
    const std::vector<NumberKind> styles;
    const TWorkbookOptions options;
    // Every prefix, from the empty input to one byte short of the whole, must be Corrupt, each
    // read into a fresh grid.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        TSheetGrid grid(options);
        EXPECT_EQ(XlsxCells::ReadSheet(whole.first(length), {strings, styles, options, false}, grid), Code::Corrupt);
    }
}

} // namespace
