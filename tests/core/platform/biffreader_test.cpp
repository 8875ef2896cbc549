// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/biffreader.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/platform/cfbreader.h"
#include "support/qtprinters.h"

namespace
{

using Code = TWorkbookResult::Code;

QString fixture(const char *name)
{
    return QStringLiteral(QUORVEX_FIXTURES_DIR "/workbooks/") + QString::fromLatin1(name);
}

// Little-endian helpers for the integer fields of BIFF records; le32 works the same way with four
// bytes.
QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Unlike its neighbours this takes a double and copies its eight bytes as they lie in memory.
QByteArray le64(double value)
{
    QByteArray bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// Header of two 16-bit fields, type then body length; bodies must stay under 65536 bytes.
QByteArray record(quint16 type, const QByteArray &body)
{
    return le16(type) + le16(static_cast<quint16>(body.size())) + body;
}

// Row, column and XF index. The XF index selects one of the XF records written in the globals,
// which the date cases use to pick a number format.
QByteArray cell(quint16 row, quint16 column, quint16 xf = 0)
{
    return le16(row) + le16(column) + le16(xf);
}

// BIFF8 strings: 8-bit ("compressed") and UTF-16 characters behind a length and a flags byte.
QByteArray compressed(const QByteArray &latin1)
{
    // Length counts characters; flag byte 0 means one byte per character.
    return le16(static_cast<quint16>(latin1.size())) + QByteArray(1, '\0') + latin1;
}

QByteArray wide(const QString &text)
{
    // Flag byte 1 means two bytes per character, so "Ж text" takes 6 × 2 bytes after the
    // three-byte header.
    QByteArray bytes = le16(static_cast<quint16>(text.size())) + QByteArray(1, '\1');
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

QByteArray label(quint16 row, quint16 column, const QByteArray &string)
{
    return record(0x0204, cell(row, column) + string);
}

QByteArray number(quint16 row, quint16 column, double value, quint16 xf = 0)
{
    return record(0x0203, cell(row, column, xf) + le64(value));
}

// Refers to a shared string by its index in the SST record, instead of holding the text.
QByteArray labelSst(quint16 row, quint16 column, quint32 index)
{
    return record(0x00FD, cell(row, column) + le32(index));
}

QByteArray window1(quint16 selectedTab)
{
    // The selected tab index sits after ten bytes of other fields.
    return record(0x003D, QByteArray(10, '\0') + le16(selectedTab) + QByteArray(6, '\0'));
}

struct Sheet
{
    QByteArray records;
    // The default makes a plain worksheet, so {{records}} builds one.
    quint8 kind = 0; // 0 worksheet, 2 chart
};

// A workbook stream: globals (BOF, the given records, one BOUNDSHEET per sheet, EOF), then each
// sheet's BOF … EOF at the offset its BOUNDSHEET names.
QByteArray workbookStream(const QByteArray &globals, const QList<Sheet> &sheets, quint16 version = 0x0600)
{
    // Kind 5 marks the globals. Every sheet body gets kind 0x10 whatever Sheet::kind says, because
    // the chart kind is carried only in BOUNDSHEET.
    const auto bof = [version](quint16 kind) { return record(0x0809, le16(version) + le16(kind) + QByteArray(12, '\0')); };
    const auto boundSheet = [](quint32 offset, quint8 kind) {
        // Offset of the sheet's BOF, a zero byte, the kind, then a one-character name S.
        return record(0x0085, le32(offset) + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(kind)) + QByteArray("\1\0S", 3));
    };
    const QByteArray eof = record(0x000A, {});
    // The first body starts after the globals' BOF, records, every BOUNDSHEET and the globals'
    // EOF. With empty globals and one sheet: 20 + 0 + 13 + 4 = 37.
    quint32 offset = static_cast<quint32>(bof(5).size() + globals.size() + sheets.size() * boundSheet(0, 0).size() + eof.size());
    QByteArray stream = bof(5) + globals;
    QByteArray bodies;
    for (const Sheet &sheet : sheets) {
        stream += boundSheet(offset, sheet.kind);
        const QByteArray body = bof(0x10) + sheet.records + eof;
        bodies += body;
        offset += static_cast<quint32>(body.size());
    }
    // The globals' EOF goes before the bodies, so each body begins exactly at the offset counted
    // above.
    return stream + eof + bodies;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The lines FreeXL gave for this fixture, when it still read XLS files here.
TEST(BiffReader, ReadsTheFixtureAsBefore)
{
    // Every row has seven fields, as many as the widest row (the 12345 in the fourth). A field
    // with a comma is quoted, inner quotes are doubled, an empty row is only separators, and 1500
    // prints without decimals.
    const QStringList expected = {
        u"Northwind Savings Bank,,,,,,"_qs,
        u"Account,12-3456-7890,,,,,"_qs,
        u"Date,Description,Amount,Balance,,,"_qs,
        u"2024/03/01,Opening deposit,1500,1500,,,12345"_qs,
        u"2024/03/04,\"Café Zürich, Bahnhofstr.\",-12.5,1487.5,,,"_qs,
        u"2024/03/15,\"Transfer \"\"savings\"\"\",-200,1287.5,,,"_qs,
        u",,,,,,"_qs,
        u"2024/03/28,Salary,2345.67,3633.17,,,"_qs,
    };
    const TWorkbookResult ours = ReadBiffWorkbook(fixture("statement.xls"), TWorkbookOptions{});
    ASSERT_TRUE(ours.ok()) << ours.details.toStdString();
    EXPECT_EQ(ours.lines, expected);

    TWorkbookOptions semicolon;
    semicolon.separator = u";"_qs;
    semicolon.decimalSeparator = u","_qs;
    const TWorkbookResult european = ReadBiffWorkbook(fixture("statement.xls"), semicolon);
    ASSERT_EQ(european.lines.size(), expected.size());
    // With ";" as separator the comma no longer forces quotes, and amounts use the "," decimal
    // separator.
    EXPECT_EQ(european.lines.at(4), u"2024/03/04;Café Zürich, Bahnhofstr.;-12,5;1487,5;;;"_qs);
}

// FreeXL 1.0.6 gave up on this bank export (an empty shared string); our reader loads it.
TEST(BiffReader, LoadsTheBankExportFreeXlRejects)
{
    const QString path = QStringLiteral(QUORVEX_CORPUS_DIR "/reds-uob-xls/input.xls");
    // The corpus is optional, so a checkout without it skips instead of failing.
    if (!QFile::exists(path))
        GTEST_SKIP() << "corpus not present";
    const TWorkbookResult result = ReadWorkbook(path, TWorkbookOptions{});
    ASSERT_TRUE(result.ok()) << result.details.toStdString();
    ASSERT_EQ(result.lines.size(), 16);
    EXPECT_EQ(result.lines.at(0), u"United Overseas Bank Limited. Company Reg No. 193500026Z,,,,"_qs);
    EXPECT_EQ(result.lines.at(1), u",,,,"_qs);
    EXPECT_EQ(result.lines.at(4), u"Account Number:,1234567890,SGD,,"_qs);
    EXPECT_EQ(result.lines.at(7), u"Transaction Date,Transaction Description,Withdrawal,Deposit,Available Balance"_qs);
    EXPECT_EQ(result.lines.at(8), u"30 Jun 2023,Interest Credit,0,0.12,0"_qs);
    EXPECT_EQ(result.lines.at(11), u"05 Jun 2023,Cheque Deposit,0,545.05,0"_qs);
    // The cell holds two lines; the row stays one line, as a delimited statement's would.
    EXPECT_EQ(result.lines.at(15), u"02 May 2023,NETS Debit-Consumer xxxxxxYYYY,27.9,0,0"_qs);
}

// Builds raw workbook streams, without the compound file, for each cell record kind, date formats,
// split shared strings, sheet choice and text encoding, and compares the lines read.
TEST(BiffReader, CellKindsStringsAndSheets)
{
    // RK values keep their number above two flag bits: flag 2 gives the integer 1500, flag 3 also
    // divides by 100, giving 123.45. The MULRK record holds 7 and 8 for columns 4 and 5, its last
    // field naming column 5. The formula cells give the cached 2.5, the text of the STRING record
    // that follows, and TRUE.
    const QByteArray allCells = label(0, 0, compressed("Caf\xE9")) + number(0, 1, -12.5)
        + record(0x027E, cell(0, 2) + le32((1500u << 2) | 2))                        // RK integer
        + record(0x027E, cell(0, 3) + le32((12345u << 2) | 3))                       // RK integer / 100
        + record(0x00BD, cell(0, 4) + le32((7u << 2) | 2) + le16(0) + le32((8u << 2) | 2) + le16(5))
        + record(0x0205, cell(0, 6) + QByteArray("\1\0", 2))                         // TRUE
        + record(0x0205, cell(0, 7) + QByteArray("\x07\1", 2))                       // #DIV/0!
        + record(0x0006, cell(0, 8) + le64(2.5) + QByteArray(6, '\0'))               // cached number
        + record(0x0006, cell(0, 9) + QByteArray("\0\0\0\0\0\0\xFF\xFF", 8) + QByteArray(6, '\0'))
        + record(0x0207, wide(u"Ж text"_qs))                                         // its string
        + record(0x0006, cell(0, 10) + QByteArray("\1\0\1\0\0\0\xFF\xFF", 8) + QByteArray(6, '\0'))
        + record(0x00D6, cell(2, 1) + compressed("rich") + le16(0));
    // Dates: custom format 164 and built-in 14; a negative serial is no date.
    const QByteArray formats = record(0x041E, le16(164) + compressed("dd/mm/yyyy"))
        + record(0x00E0, le16(0) + le16(0) + QByteArray(16, '\0'))
        + record(0x00E0, le16(0) + le16(164) + QByteArray(16, '\0'))
        + record(0x00E0, le16(0) + le16(14) + QByteArray(16, '\0'))
        + record(0x00E0, le16(0) + le16(22) + QByteArray(16, '\0'));
    // Serial 45000 with XF 1 (format 164) becomes 2023/03/15 even though the format says
    // dd/mm/yyyy, so dates always come out as yyyy/MM/dd. XF 3 (format 22) adds the 0.75 day as
    // 18:00:00, XF 2 leaves -3 a number, and XF 0 leaves 45000.
    const QByteArray dateCells = number(0, 0, 45000, 1) + number(0, 1, 45000.75, 3) + number(0, 2, -3, 2) + number(0, 3, 45000, 0);
    // Shared strings broken over CONTINUE records: characters that switch from 8 to 16 bits at
    // the break, rich-text runs and phonetic data that run on across it.
    const QByteArray sst = record(0x00FC, le32(4) + le32(4) + compressed("plain") + le16(3) + QByteArray(1, '\0') + "ab")
        + record(0x003C, QByteArray(1, '\1') + le16(0x0416)
                             + le16(2) + QByteArray(1, '\x08') + le16(2) + "hi" + QByteArray(5, 'r'))
        + record(0x003C, QByteArray(3, 'r') + le16(3) + QByteArray(1, '\x04') + le32(6) + "abc" + QByteArray(2, 'p'))
        + record(0x003C, QByteArray(4, 'p'));
    const QByteArray sstCells = labelSst(0, 0, 0) + labelSst(0, 1, 1) + labelSst(0, 2, 2) + labelSst(0, 3, 3);
    // An embedded chart substream inside the worksheet. Its cell at row 5, column 5 must be
    // skipped, so the sheet yields the single field "cell" with no padding.
    const QByteArray chart = record(0x0809, le16(0x0600) + le16(0x20) + QByteArray(12, '\0')) + label(5, 5, compressed("chart"))
        + record(0x000A, {});

    struct Case
    {
        const char *name;
        QByteArray stream;
        QStringList expected;
    };
    // Lines run from row 0 to the last used row. Row 1 of the first case has no cells and prints
    // as ten separators, and every line is as wide as the widest row.
    const Case cases[] = {
        {"every cell kind", workbookStream({}, {{allCells}}),
         {u"Café,-12.5,1500,123.45,7,8,TRUE,#DIV/0!,2.5,Ж text,TRUE"_qs, u",,,,,,,,,,"_qs, u",rich,,,,,,,,,"_qs}},
        {"number formats decide dates", workbookStream(formats, {{dateCells}}),
         {u"2023/03/15,2023/03/15 18:00:00,-3,45000"_qs}},
        {"1904 date system", workbookStream(formats + record(0x0022, le16(1)), {{number(0, 0, 0, 1)}}),
         {u"1904/01/01"_qs}},
        {"shared strings across CONTINUE", workbookStream(sst, {{sstCells}}), {u"plain,abЖ,hi,abc"_qs}},
        {"selected tab", workbookStream(window1(1), {{label(0, 0, compressed("first"))}, {label(0, 0, compressed("second"))}}),
         {u"second"_qs}},
        {"selected tab is a chart", workbookStream(window1(1), {{label(0, 0, compressed("first"))}, {{}, 2}}),
         {u"first"_qs}},
        {"chart inside the sheet", workbookStream({}, {{chart + label(0, 0, compressed("cell"))}}), {u"cell"_qs}},
        {"8-bit text in the declared code page", workbookStream(record(0x0042, le16(1251)), {{label(0, 0, compressed("\xCF\xF0\xE8"))}}),
         {u"При"_qs}},
        {"a cell over several lines is one line, each break (CR LF, LF, CR) one space",
         workbookStream({}, {{label(0, 0, compressed("NFC\nMobile WDL")) + label(0, 1, wide(u"Miete\r\nWohnung"_qs))
                              + label(0, 2, compressed("a\rb, c")) + label(0, 3, compressed("x\n\ny"))}}),
         {u"NFC Mobile WDL,Miete Wohnung,\"a b, c\",x  y"_qs}},
        {"BIFF5 text in its code page",
         workbookStream(record(0x0042, le16(1251)), {{record(0x0204, cell(0, 0) + le16(3) + "\xCF\xF0\xE8") + number(0, 1, 4.5)}},
                        0x0500),
         {u"При,4.5"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // ReadBiffStream takes the workbook stream itself, so these cases need no compound file
        // around them.
        const TWorkbookResult result = ReadBiffStream(c.stream, TWorkbookOptions{});
        ASSERT_TRUE(result.ok()) << result.details.toStdString();
        EXPECT_EQ(result.lines, c.expected);
    }
}

TEST(BiffReader, BadStreamsAreReportedNotCrashed)
{
    const QByteArray sheet = label(0, 0, compressed("x"));
    const QByteArray whole = workbookStream({}, {{sheet}});
    QByteArray farSheet = workbookStream({}, {{sheet}});
    // Byte 24 is the BOUNDSHEET offset field: after the 20-byte globals BOF and the record's
    // 4-byte header. 999999 lies past the stream.
    qToLittleEndian<quint32>(999999, farSheet.data() + 20 + 4);
    struct Case
    {
        const char *name;
        QByteArray stream;
        Code code;
    };
    // Each failure has its own code. The version is checked before anything is read, and cutting
    // 30 bytes ends inside the first BOUNDSHEET (20 + 13). Dropping the last 4 bytes removes
    // exactly the sheet's EOF record, and a workbook holding only a chart is corrupt.
    const Case cases[] = {
        {"encrypted", workbookStream(record(0x002F, QByteArray(54, '\0')), {{sheet}}), Code::Encrypted},
        {"no BOF", QByteArrayLiteral("not a workbook"), Code::Corrupt},
        {"BIFF version unknown", workbookStream({}, {{sheet}}, 0x0400), Code::NotWorkbook},
        {"shared string count larger than the data",
         workbookStream(record(0x00FC, le32(5) + le32(5) + compressed("only")), {{labelSst(0, 0, 0)}}), Code::Corrupt},
        {"string longer than the shared string table",
         workbookStream(record(0x00FC, le32(1) + le32(1) + le16(500) + QByteArray(1, '\0') + "abc"), {{sheet}}), Code::Corrupt},
        {"sheet offset past the stream", farSheet, Code::Corrupt},
        {"globals cut short", whole.left(30), Code::Truncated},
        {"sheet cut short before its EOF", whole.left(whole.size() - 4), Code::Truncated},
        {"no worksheet", workbookStream({}, {{sheet, 2}}), Code::Corrupt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TWorkbookResult result = ReadBiffStream(c.stream, TWorkbookOptions{});
        EXPECT_EQ(result.code, c.code) << result.details.toStdString();
        // A failed read gives no partial lines.
        EXPECT_TRUE(result.lines.isEmpty());
    }
}

// Random damage to a real file: every outcome is a result, never a crash or a hang. Run under
// AddressSanitizer to catch reads out of bounds that happen not to crash.
TEST(BiffReader, RandomByteDamageNeverCrashes)
{
    const QByteArray original = fileBytes(fixture("statement.xls"));
    ASSERT_FALSE(original.isEmpty());
    // A fixed seed, so every run damages the same bytes and a failure can be repeated.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<qsizetype> position(0, original.size() - 1);
    std::uniform_int_distribution<int> flips(1, 16);
    std::uniform_int_distribution<int> byte(0, 255);
    int failures = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes = original;
        for (int n = flips(random); n > 0; --n)
            bytes[position(random)] = static_cast<char>(byte(random));
        // Every tenth round also cuts the file at a random length, reaching the truncation paths.
        if (round % 10 == 0)
            bytes.truncate(position(random));
        const TCfbStream stream = ReadCfbStream(bytes, {u"Workbook"_qs}, 1 << 20);
        // When the container cannot be read the BIFF reader is not called, and the message checked
        // below comes from the container result.
        const TWorkbookResult result = stream.ok() ? ReadBiffStream(stream.data, TWorkbookOptions{}) : TWorkbookResult{};
        if (!stream.ok() || !result.ok()) {
            ++failures;
            EXPECT_FALSE((stream.ok() ? result.details : stream.details).isEmpty());
            EXPECT_TRUE(result.lines.isEmpty());
        }
    }
    // Most damage lands in cell data or padding and still reads; a fair share breaks the file.
    EXPECT_GT(failures, 0);
}

// The DIMENSIONS record's 65,536 x 256 is not read; the cells are. A cell in IV65536 makes that
// range real, a shared string used by many cells multiplies its text: both are refused by the
// limits before a line is written, as is a sheet of more cells than allowed.
TEST(BiffReader, DeclaredSizesAreNotTrustedAndLimitsHold)
{
    // DIMENSIONS claims 65536 rows by 256 columns, but only two cells follow, so the sheet reads
    // as one two-field line.
    const QByteArray dimensions = record(0x0200, le32(0) + le32(65536) + le16(0) + le16(256) + le16(0));
    const QByteArray twoCells = label(0, 0, compressed("Date")) + number(0, 1, -12.5);
    const QByteArray sst = record(0x00FC, le32(1) + le32(1) + compressed(QByteArray(100, 'x')));
    QByteArray manyReferences;
    // 2000 rows each citing the same 100-character string: 200,000 characters in all, which the
    // default limits accept but 100,000 does not.
    for (quint16 row = 0; row < 2000; ++row)
        manyReferences += labelSst(row, 0, 0);
    TWorkbookOptions smallText;
    smallText.maxTextChars = 100'000;
    TWorkbookOptions fewCells;
    fewCells.maxCells = 1;

    const TWorkbookResult declared = ReadBiffStream(workbookStream({}, {{dimensions + twoCells}}), TWorkbookOptions{});
    ASSERT_TRUE(declared.ok()) << declared.details.toStdString();
    EXPECT_EQ(declared.lines, QStringList{u"Date,-12.5"_qs});
    const TWorkbookResult manyOk = ReadBiffStream(workbookStream(sst, {{manyReferences}}), TWorkbookOptions{});
    ASSERT_TRUE(manyOk.ok()) << manyOk.details.toStdString();
    EXPECT_EQ(manyOk.lines.size(), 2000);

    struct Case
    {
        const char *name;
        QByteArray stream;
        TWorkbookOptions options;
        const char16_t *detail;
    };
    const Case cases[] = {
        {"a cell in IV65536", workbookStream({}, {{dimensions + twoCells + label(65535, 255, compressed("x"))}}), {},
         u"65536 rows by 256 columns"},
        {"one shared string in 2000 cells", workbookStream(sst, {{manyReferences}}), smallText, u"characters"},
        {"more cells than allowed", workbookStream({}, {{twoCells}}), fewCells, u"cells"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TWorkbookResult result = ReadBiffStream(c.stream, c.options);
        EXPECT_EQ(result.code, Code::TooLarge);
        // The message must name the limit that was hit.
        EXPECT_TRUE(result.details.contains(QString::fromUtf16(c.detail))) << result.details.toStdString();
        EXPECT_TRUE(result.lines.isEmpty());
    }
}

// A password-protected XLSX is a compound file holding EncryptedPackage instead of a workbook
// stream: encrypted, not "no workbook". The fixture with its stream renamed stands in for one.
TEST(BiffReader, EncryptedXlsxIsReportedAsEncrypted)
{
    QByteArray bytes = fileBytes(fixture("statement.xls"));
    // "Workbook" as its 16 UTF-16 bytes, as the directory entry stores the name.
    const QByteArray workbookName(reinterpret_cast<const char *>(u"Workbook"), 16);
    const qsizetype entry = bytes.indexOf(workbookName);
    ASSERT_GE(entry, 0);
    const QString encrypted = u"EncryptedPackage"_qs;
    // Sixteen characters take 32 bytes plus a 2-byte terminator; 34 goes into the name length
    // field at byte 64 of the entry.
    const QByteArray newName = QByteArray(reinterpret_cast<const char *>(encrypted.utf16()), 32) + QByteArray(2, '\0');
    bytes.replace(entry, newName.size(), newName);
    qToLittleEndian<quint16>(34, bytes.data() + entry + 64);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"protected.xlsx"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // Still reported as Encrypted although the file ends in .xlsx, so the result depends on the
    // contents, not the extension.
    const TWorkbookResult result = ReadWorkbook(file.fileName(), TWorkbookOptions{});
    EXPECT_EQ(result.code, Code::Encrypted) << result.details.toStdString();
    EXPECT_TRUE(result.lines.isEmpty());
}
