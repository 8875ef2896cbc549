// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include "support/qtprinters.h"

namespace
{

// Builds the path of a fixture in the workbooks folder under QUORVEX_FIXTURES_DIR; the name is
// read as Latin-1.
QString fixture(const char *name)
{
    return QStringLiteral(QUORVEX_FIXTURES_DIR "/workbooks/") + QString::fromLatin1(name);
}

// Writes a ZIP archive with the given entries (name, content) through minizip.
bool writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    // APPEND_STATUS_CREATE starts a new archive at the path, and QFile::encodeName gives the path
    // in the file system's encoding for the C API.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    // Once one step fails, the && chain short-circuits, so later entries are not written, while
    // the loop still runs to its end.
    for (const auto &[name, content] : entries) {
        ok = ok
            && zipOpenNewFileInZip64(zip, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 1)
                == ZIP_OK
            && zipWriteInFileInZip(zip, content.constData(), static_cast<unsigned>(content.size())) == ZIP_OK
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose is called even after a failed entry so the handle is released; the result is true
    // only if every entry and the close succeeded.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// One sheet named S, linked as rId1, with date1904="1", so serial 0 is 1904-01-01 in every archive
// built from it.
const QByteArray minimalWorkbook = QByteArrayLiteral(
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<workbookPr date1904="1"/><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)");
// The target is /xl/worksheets/s.xml, so each test stores its sheet as the entry
// xl/worksheets/s.xml; an archive without that entry is the Corrupt case below.
const QByteArray minimalRelations = QByteArrayLiteral(
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="worksheet" Target="/xl/worksheets/s.xml"/></Relationships>)");

} // namespace

// Every line has seven fields because the widest row sets the width; shorter rows and the empty
// row are padded with empty fields, and amounts come out without trailing zeros, as -12.5.
TEST(Workbook, ActiveSheetAsDelimitedLines)
{
    // The fixtures hold the same statement under bank details, with dates in a day-first number
    // format, a payee with the separator, one with quotes, an empty row, a boolean and a number.
    const QStringList expectedXlsx = {
        u"Northwind Savings Bank,,,,,,"_qs,
        u"Account,12-3456-7890,,,,,"_qs,
        u"Date,Description,Amount,Balance,,,"_qs,
        u"2024/03/01,Opening deposit,1500,1500,,TRUE,12345"_qs,
        u"2024/03/04,\"Café Zürich, Bahnhofstr.\",-12.5,1487.5,,,"_qs,
        u"2024/03/15,\"Transfer \"\"savings\"\"\",-200,1287.5,,,"_qs,
        u",,,,,,"_qs,
        u"2024/03/28,Salary,2345.67,3633.17,,,"_qs,
    };
    // The .xls fixture gives the same lines except on the opening-deposit row, where the boolean
    // field is empty.
    QStringList expectedXls = expectedXlsx;
    expectedXls[3] = u"2024/03/01,Opening deposit,1500,1500,,,12345"_qs;

    struct Case
    {
        const char *name;
        const char *file;
        QStringList expected;
    };
    // The xlsx fixture's selected tab is its second sheet and its lines still match the statement,
    // so the reader follows the selected sheet.
    const Case cases[] = {
        {"xlsx, selected tab is the second sheet", "statement.xlsx", expectedXlsx},
        {"xls", "statement.xls", expectedXls},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Default options give a comma between fields and a point as decimal separator, as the
        // expected lines show.
        const TWorkbookResult result = ReadWorkbook(fixture(c.file), TWorkbookOptions{});
        ASSERT_TRUE(result.ok()) << result.details.toStdString();
        EXPECT_EQ(result.lines, c.expected);
    }
}

TEST(Workbook, SeparatorAndDecimalCommaFollowTheOptions)
{
    TWorkbookOptions options;
    options.separator = u";"_qs;
    options.decimalSeparator = u","_qs;
    // With ";" between fields the payee holding a comma needs no quotes, and the decimal comma
    // turns -12.5 into -12,5.
    const TWorkbookResult result = ReadWorkbook(fixture("statement.xlsx"), options);
    ASSERT_TRUE(result.ok());
    // Guards the at(4) below, so a short result fails here instead of reading past the end.
    ASSERT_GE(result.lines.size(), 5);
    EXPECT_EQ(result.lines.at(4), u"2024/03/04;Café Zürich, Bahnhofstr.;-12,5;1487,5;;;"_qs);
}

TEST(Workbook, NumberFormatsDecideDates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dates.xlsx"_qs);
    // xf entries map a cell's s attribute to a number format by position: s=1 is built-in 14, a
    // date; s=2 is 164, colors and an escaped minus with no date parts; s=3 is 165, date with
    // time; s=4 is 166, whose d and y sit inside quoted text and so make no date.
    const QByteArray styles = QByteArrayLiteral(
        R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="[Red]#,##0.00;\-#,##0.00"/>)"
        R"(<numFmt numFmtId="165" formatCode="yyyy\-mm\-dd hh:mm"/><numFmt numFmtId="166" formatCode="&quot;day&quot; 0"/>)"
        R"(</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="166"/></cellXfs></styleSheet>)");
    // date1904: serial 0 is 1904-01-01.
    const QByteArray sheet = QByteArrayLiteral(
        R"(<worksheet><sheetData><row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="2"><v>0.5</v></c>)"
        R"(<c r="C1" s="3"><v>1.75</v></c><c r="D1" s="4"><v>7</v></c><c r="E1" t="inlineStr"><is><r><t>in</t></r>)"
        R"(<r><t>line</t></r></is></c><c r="F1" t="str"><v>formula text</v></c></row></sheetData></worksheet>)");
    // No sharedStrings.xml is written because no cell here uses t="s"; styles.xml supplies the
    // formats.
    ASSERT_TRUE(writeZip(path, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations},
                                {"xl/styles.xml", styles}, {"xl/worksheets/s.xml", sheet}}));
    const TWorkbookResult result = ReadWorkbook(path, TWorkbookOptions{});
    ASSERT_TRUE(result.ok()) << result.details.toStdString();
    // Trace: A1 holds 0 under a date format, giving 1904/01/01; C1 holds 1.75, one day and 0.75 ×
    // 24 = 18 hours past the start, giving 1904/01/02 18:00:00; E1's two rich runs join into
    // "inline".
    EXPECT_EQ(result.lines, QStringList{u"1904/01/01,0.5,1904/01/02 18:00:00,7,inline,formula text"_qs});
}

// A cell typed over several lines reaches the import as one line: its second line would
// otherwise be read as a value of its own further on.
TEST(Workbook, LineBreaksInsideCellsBecomeSpaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"breaks.xlsx"_qs);
    // A raw LF, a referenced CR LF pair at the end of a run, a lone referenced CR and two
    // referenced LFs cover each kind of break; character references survive XML line-end handling,
    // so the CRs reach the reader.
    const QByteArray strings = QByteArrayLiteral(
        "<sst><si><t>NFC\nMobile WDL</t></si><si><r><t>Miete&#13;&#10;</t></r><r><t>Wohnung</t></r></si></sst>");
    const QByteArray sheet = QByteArrayLiteral(
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
        R"(<c r="C1" t="inlineStr"><is><t>a&#13;b, c</t></is></c><c r="D1" t="str"><v>x&#10;&#10;y</v></c>)"
        R"(</row></sheetData></worksheet>)");
    ASSERT_TRUE(writeZip(path, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations},
                                {"xl/sharedStrings.xml", strings}, {"xl/worksheets/s.xml", sheet}}));
    const TWorkbookResult result = ReadWorkbook(path, TWorkbookOptions{});
    ASSERT_TRUE(result.ok()) << result.details.toStdString();
    // Trace: "Miete\r\n" then "Wohnung" gives one space, so CR LF counts as one break; "x\n\ny"
    // gives two spaces; "a\rb, c" becomes "a b, c" and is quoted for its comma.
    EXPECT_EQ(result.lines, QStringList{u"NFC Mobile WDL,Miete Wohnung,\"a b, c\",x  y"_qs});
}

TEST(Workbook, BadInputIsReportedNotCrashed)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(u"plain.xlsx"_qs);
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // CSV text under an .xlsx name, so the extension alone must not make it a workbook.
        file.write("Date,Amount\r\n01/02/2024,5\r\n");
    }
    QFile original(fixture("statement.xlsx"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const QString truncated = dir.filePath(u"truncated.xlsx"_qs);
    {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Half of a real workbook: a ZIP keeps its central directory at the end, so this cut loses
        // it and is to be reported as Truncated.
        file.write(bytes.left(bytes.size() / 2));
    }
    const QString bomb = dir.filePath(u"bomb.xlsx"_qs);
    // Two MiB of spaces deflate to a small entry but inflate past the 1 MiB limit set in small
    // below, so only that case expects TooLarge.
    ASSERT_TRUE(writeZip(bomb, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations},
                                {"xl/worksheets/s.xml", QByteArray(2 * 1024 * 1024, ' ')}}));
    const QString farApart = dir.filePath(u"farapart.xlsx"_qs);
    // Only A1 and XFD1048576 hold values, but the range between them spans every row and column a
    // sheet can have, which is refused as TooLarge.
    ASSERT_TRUE(writeZip(farApart, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations},
                                    {"xl/worksheets/s.xml",
                                     QByteArrayLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>a</v></c>"
                                                       "</row><row r=\"1048576\"><c r=\"XFD1048576\" t=\"str\"><v>z</v>"
                                                       "</c></row></sheetData></worksheet>")}}));
    const QString noSheet = dir.filePath(u"nosheet.xlsx"_qs);
    // The relations still point at s.xml, which this archive lacks, giving Corrupt.
    ASSERT_TRUE(writeZip(noSheet, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations}}));

    TWorkbookOptions small;
    small.maxEntryBytes = 1024 * 1024;
    struct Case
    {
        const char *name;
        QString path;
        TWorkbookOptions options;
        TWorkbookResult::Code code;
    };
    // none.xlsx is never created, so opening fails with CannotOpen.
    const Case cases[] = {
        {"missing file", dir.filePath(u"none.xlsx"_qs), {}, TWorkbookResult::Code::CannotOpen},
        {"text named .xlsx", text, {}, TWorkbookResult::Code::NotWorkbook},
        {"truncated archive", truncated, {}, TWorkbookResult::Code::Truncated},
        {"entry inflates past the limit", bomb, small, TWorkbookResult::Code::TooLarge},
        {"sheet part missing", noSheet, {}, TWorkbookResult::Code::Corrupt},
        {"two cells far apart make a huge used range", farApart, {}, TWorkbookResult::Code::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TWorkbookResult result = ReadWorkbook(c.path, c.options);
        EXPECT_EQ(result.code, c.code) << result.details.toStdString();
        // Every failure leaves lines empty: no partial output comes with an error code.
        EXPECT_TRUE(result.lines.isEmpty());
    }
}

// A sheet's <dimension> and row spans claim A1:XFD2000; memory and lines follow its cells. One
// cell far out makes that range real and is refused before a line is written.
TEST(Workbook, DeclaredSizesAreNotTrusted)
{
    QTemporaryDir dir;
    const QByteArray rows = QByteArrayLiteral(
        R"(<row r="1" spans="1:16384"><c r="A1" t="inlineStr"><is><t>Date</t></is></c><c r="B1" t="inlineStr"><is><t>Amount</t></is></c></row>)"
        R"(<row r="2" spans="1:16384"><c r="A2" t="inlineStr"><is><t>2024-03-01</t></is></c><c r="B2"><v>-12.5</v></c></row>)");
    // Builds the sheet from the two real rows plus optional extra rows, always under the same
    // declared dimension A1:XFD2000.
    const auto sheet = [&rows](const QByteArray &more) -> QByteArray {
        return QByteArrayLiteral(R"(<worksheet><dimension ref="A1:XFD2000"/><sheetData>)") + rows + more
               + QByteArrayLiteral("</sheetData></worksheet>");
    };
    const QByteArray corner = QByteArrayLiteral(R"(<row r="2000"><c r="XFD2000" t="inlineStr"><is><t>x</t></is></c></row>)");
    const QString declared = dir.filePath(u"declared.xlsx"_qs);
    const QString real = dir.filePath(u"corner.xlsx"_qs);
    ASSERT_TRUE(writeZip(declared, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations},
                                    {"xl/worksheets/s.xml", sheet({})}}));
    ASSERT_TRUE(writeZip(real, {{"xl/workbook.xml", minimalWorkbook}, {"xl/_rels/workbook.xml.rels", minimalRelations},
                                {"xl/worksheets/s.xml", sheet(corner)}}));

    const TWorkbookResult read = ReadWorkbook(declared, TWorkbookOptions{});
    ASSERT_TRUE(read.ok()) << read.details.toStdString();
    // Two fields per line, from the cells alone; the inline text 2024-03-01 stays as typed and is
    // not rewritten as a date.
    EXPECT_EQ(read.lines, QStringList({u"Date,Amount"_qs, u"2024-03-01,-12.5"_qs}));

    const TWorkbookResult refused = ReadWorkbook(real, TWorkbookOptions{});
    EXPECT_EQ(refused.code, TWorkbookResult::Code::TooLarge);
    // The refusal names the real size: 2000 rows from row 2000, and 16384 columns from column XFD.
    EXPECT_TRUE(refused.details.contains(u"2000 rows by 16384 columns"_qs)) << refused.details.toStdString();
    EXPECT_TRUE(refused.lines.isEmpty());
}

// A file that cannot be opened: with an office program's lock file beside it the message can say
// why. (A folder stands in for the unreadable file: the tests may run as root, who reads all.)
TEST(Workbook, UnopenableFileSaysWhetherAnotherProgramHoldsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"held.xlsx"_qs));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"plain.xls"_qs));
    // The lock file is named .~lock. followed by the file's name and #, in the same folder as the
    // file.
    QFile lock(dir.filePath(u".~lock.held.xlsx#"_qs));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    const TWorkbookResult held = ReadWorkbook(dir.filePath(u"held.xlsx"_qs), TWorkbookOptions{});
    EXPECT_EQ(held.code, TWorkbookResult::Code::Locked);
    EXPECT_TRUE(held.details.contains(u".~lock.held.xlsx#"_qs)) << held.details.toStdString();
    // Without a lock file beside it, the same failure to open is plain CannotOpen.
    EXPECT_EQ(ReadWorkbook(dir.filePath(u"plain.xls"_qs), TWorkbookOptions{}).code, TWorkbookResult::Code::CannotOpen);
}

TEST(Workbook, FieldsJoinIntoOneLine)
{
    struct Case
    {
        const char *name;
        QStringList fields;
        QString separator;
        QString line;
    };
    // A field is quoted only when it holds the separator or a quote, with inner quotes doubled; a
    // null QString gives an empty field.
    const Case cases[] = {
        {"plain fields", {u"a"_qs, QString(), u"b c"_qs}, u","_qs, u"a,,b c"_qs},
        {"separator inside is quoted", {u"x,y"_qs, u"z"_qs}, u","_qs, u"\"x,y\",z"_qs},
        {"quotes doubled", {u"say \"hi\""_qs}, u";"_qs, u"\"say \"\"hi\"\"\""_qs},
        {"a comma is no separator for semicolons", {u"1,5"_qs, u"2"_qs}, u";"_qs, u"1,5;2"_qs},
        {"line breaks become spaces", {u"a\r\nb"_qs, u"c\rd\ne"_qs}, u","_qs, u"a b,c d e"_qs},
        {"line break next to a separator", {u"a,\nb"_qs}, u","_qs, u"\"a, b\""_qs},
        {"separator of two characters", {u"a||b"_qs, u"c|d"_qs}, u"||"_qs, u"\"a||b\"||c|d"_qs},
        {"tab separator", {u"a\tb"_qs, u"c"_qs}, u"\t"_qs, u"\"a\tb\"\tc"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In the two-character case "a||b" holds "||" and is quoted while "c|d" holds one pipe and
        // is not; "a,\nb" becomes "a, b" and is quoted for its comma.
        EXPECT_EQ(WorkbookText::JoinFields(c.fields, c.separator), c.line);
    }
}
