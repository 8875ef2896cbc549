// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/textfileloader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "core/import/lastingtext.h"
#include "core/platform/codepage.h"

#include "support/qtprinters.h"

namespace
{

// Builds UTF-16 little-endian bytes from a QString, low byte first for each code unit, with an
// optional FF FE mark. For "a" without the mark this gives 61 00.
QByteArray utf16le(const QString &text, bool bom)
{
    QByteArray bytes = bom ? QByteArrayLiteral("\xFF\xFE") : QByteArray();
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Builds UTF-16 big-endian bytes, high byte first and never with a mark. For "a" this gives 00 61.
QByteArray utf16be(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

} // namespace

TEST(TextFileLoader, DecodesInTheChosenEncoding)
{
    // A single line of over 400 characters with no break. The case using it checks that such UTF-8
    // text is not mistaken for UTF-16.
    const QString longLine = u"Date,Payee,Amount"_qs + QString(400, u'x');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString choice;
        QStringList expected;
    };
    // Under [auto], a byte-order mark decides the encoding. Without one, the bytes are read as
    // ANSI and re-read as UTF-8 only when that reading shows the pair the case names describe.
    // Unmarked UTF-16 in either byte order is also recognised. CR, LF and CR LF each end a line,
    // and a final break adds no empty line. A named choice decodes in that encoding whatever the
    // content.
    const Case cases[] = {
        {"auto: ANSI without a mark", QByteArrayLiteral("Caf\xE9;1\r\nb;2\r\n"), u"[auto]"_qs, {u"Café;1"_qs, u"b;2"_qs}},
        {"auto: UTF-8 mark", QByteArrayLiteral("\xEF\xBB\xBF" "Caf\xC3\xA9\n"), u"[auto]"_qs, {u"Café"_qs}},
        {"auto: UTF-8 without a mark is re-read when «Ã©» shows", QByteArrayLiteral("Caf\xC3\xA9;1\nx"), u"[auto]"_qs,
         {u"Café;1"_qs, u"x"_qs}},
        {"auto: UTF-8 without a mark and without «Ã©» is read as UTF-8",
         QByteArrayLiteral("campa\xC3\xB1" "a;M\xC3\xBCller;\xD0\x9C\xD0\xB8\xD1\x80\r\n"), u"[auto]"_qs,
         {u"campaña;Müller;Мир"_qs}},
        {"auto: ANSI that happens to hold one UTF-8-like pair elsewhere stays ANSI",
         QByteArrayLiteral("\xC3\xB1 M\xFCller"), u"[auto]"_qs, {u"Ã± Müller"_qs}},
        {"auto: © as the very first character does not trigger", QByteArrayLiteral("\xA9 a\rb"), u"[auto]"_qs,
         {u"© a"_qs, u"b"_qs}},
        {"auto: UTF-16 LE mark", utf16le(u"a;b\r\nc;d"_qs, true), u"[auto]"_qs, {u"a;b"_qs, u"c;d"_qs}},
        {"auto: UTF-16 BE mark", QByteArrayLiteral("\xFE\xFF\x00" "a\x00\n\x00" "b"), u"[auto]"_qs, {u"a"_qs, u"b"_qs}},
        {"auto: UTF-16 LE without a mark", utf16le(u"Datum;Betrag\r\nCafé Müller;-1,50\r\n"_qs, false), u"[auto]"_qs,
         {u"Datum;Betrag"_qs, u"Café Müller;-1,50"_qs}},
        {"auto: UTF-16 BE without a mark", utf16be(u"Дата,Сумма\n01.02.2024,-5\n"_qs), u"[auto]"_qs,
         {u"Дата,Сумма"_qs, u"01.02.2024,-5"_qs}},
        {"auto: a «©» of a code page is no UTF-8", QByteArrayLiteral("Caf\xE9 \xA9 Shop;1\r\n"), u"[auto]"_qs,
         {u"Café © Shop;1"_qs}},
        {"auto: CR, LF and CR LF all end lines", QByteArrayLiteral("a\rb\nc\r\n\r\nd"), u"[auto]"_qs,
         {u"a"_qs, u"b"_qs, u"c"_qs, QString(), u"d"_qs}},
        {"auto: CR before CR LF, CR at the end", QByteArrayLiteral("a\r\r\nb\r"), u"[auto]"_qs,
         {u"a"_qs, QString(), u"b"_qs}},
        {"fixed: leading empty lines, no break at the end", QByteArrayLiteral("\n\nx\r\ny"), u"UTF8"_qs,
         {QString(), QString(), u"x"_qs, u"y"_qs}},
        {"auto: one long line of UTF-8 is not turned into UTF-16", longLine.toUtf8(), u"[auto]"_qs, {longLine}},
        {"fixed UTF8 skips its own mark", QByteArrayLiteral("\xEF\xBB\xBFz\xC3\xA4hl"), u"UTF8"_qs, {u"zähl"_qs}},
        {"fixed Unicode keeps a UTF-8 mark as text", QByteArrayLiteral("\xEF\xBB\xBF"), u"Unicode"_qs,
         {QString::fromUtf16(u"\uBBEF\uFFFD")}},
        {"fixed Western", QByteArrayLiteral("\x80 5"), u"Western (ANSI)"_qs, {u"€ 5"_qs}},
        {"fixed Polish", QByteArrayLiteral("\xB9"), u"Polish"_qs, {u"ą"_qs}},
        {"fixed Hebrew", QByteArrayLiteral("\xF9"), u"Hebrew"_qs, {u"ש"_qs}},
        {"fixed Japanese", QByteArrayLiteral("\x93\xfa\x95\x74"), u"Japanese"_qs, {u"日付"_qs}},
        {"empty file", QByteArray(), u"[auto]"_qs, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole list of decoded lines, so an extra or missing empty line
        // fails as well.
        EXPECT_EQ(TextFileLoader::DecodeStatementBytes(c.bytes, c.choice), c.expected);
    }
}

// A run that keeps its statement texts (the quiet command line) reads the lines in place: the
// same lines, none of them a copy.
TEST(TextFileLoader, KeptTextsGiveTheSameLinesReadInPlace)
{
    // Kept texts are enabled before any decoding, so every line produced below comes from that
    // path.
    LastingText::Enable();
    const QString longLine = u"Date,Payee,Amount"_qs + QString(400, u'x');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString choice;
        QStringList expected;
    };
    // The cases take each route of the automatic reading once: line breaks, ANSI, unmarked UTF-16
    // and a long line read a second time. A fixed encoding is added to cover the non-automatic
    // path.
    const Case cases[] = {
        {"CR, LF and CR LF, an empty line", QByteArrayLiteral("a\rb\nc\r\n\r\nd"), u"[auto]"_qs,
         {u"a"_qs, u"b"_qs, u"c"_qs, QString(), u"d"_qs}},
        {"ANSI", QByteArrayLiteral("Caf\xE9;1\r\nb;2\r\n"), u"[auto]"_qs, {u"Caf\u00e9;1"_qs, u"b;2"_qs}},
        {"UTF-16 LE without a mark", utf16le(u"Datum;Betrag\r\n-1,50\r\n"_qs, false), u"[auto]"_qs,
         {u"Datum;Betrag"_qs, u"-1,50"_qs}},
        {"one long line read again", longLine.toUtf8(), u"[auto]"_qs, {longLine}},
        {"fixed encoding", QByteArrayLiteral("\n\nx\r\ny"), u"UTF8"_qs, {QString(), QString(), u"x"_qs, u"y"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = TextFileLoader::DecodeStatementBytes(c.bytes, c.choice);
        EXPECT_EQ(lines, c.expected);
        // Empty lines are exempt, because an empty QString holds no text that could be read in
        // place.
        for (const QString &line : lines)
            EXPECT_TRUE(line.isEmpty() || LastingText::ReadsInPlace(line)) << line.toStdString();
    }
}

// Unmarked files in multibyte or Cyrillic code pages are recognised under [auto]. The guard cases
// show three limits: Western text stays in its ANSI page, very short input is not handed to the
// detector, and a page the detector names is used only when the bytes decode cleanly in it.
TEST(TextFileLoader, AutoTellsUnmarkedEastAsianAndCyrillicFiles)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList expected;
    };
    const Case cases[] = {
        // 自 is 0x8E 0xA9 in Shift-JIS, 京 is 0xBE 0xA9 in GBK: read as ANSI first, both files show
        // a «©» and would be taken for UTF-8.
        {"Shift-JIS, with a letter whose second byte reads as ©",
         QByteArrayLiteral("\x8E\xE6\x88\xF8\x93\xFA,\x93\xFC\x8Fo\x8B\xE0(\x89~),\x8E" "c\x8D\x82(\x89~),"
                           "\x93\xFC\x8Fo\x8B\xE0\x93\xE0\x97" "e\x0D\x0A"
                           "20240105,-3000,152000,\x90U\x8D\x9E\x8E\xE8\x90\x94\x97\xBF\x0D\x0A"
                           "20240110,-5400,146600,\x8E\xA9\x93\xAE\x90U\x91\xD6 \x83J\x81[\x83h\x0D\x0A"),
         {u"取引日,入出金(円),残高(円),入出金内容"_qs, u"20240105,-3000,152000,振込手数料"_qs,
          u"20240110,-5400,146600,自動振替 カード"_qs}},
        {"GBK, with a letter whose second byte reads as ©",
         QByteArrayLiteral("\xBD\xBB\xD2\xD7\xC8\xD5\xC6\xDA,\xD5\xAA\xD2\xAA,\xCA\xD5\xC8\xEB,\xD6\xA7\xB3\xF6,"
                           "\xD3\xE0\xB6\xEE,\xB6\xD4\xB7\xBD\xBB\xA7\xC3\xFB\x0D\x0A"
                           "2024-01-05,\xB9\xA4\xD7\xCA,8000.00,,12000.00,"
                           "\xB1\xB1\xBE\xA9\xBF\xC6\xBC\xBC\xD3\xD0\xCF\xDE\xB9\xAB\xCB\xBE\x0D\x0A"
                           "2024-01-08,\xB3\xAC\xCA\xD0\xCF\xFB\xB7\xD1,,35.50,11964.50,\x0D\x0A"),
         {u"交易日期,摘要,收入,支出,余额,对方户名"_qs, u"2024-01-05,工资,8000.00,,12000.00,北京科技有限公司"_qs,
          u"2024-01-08,超市消费,,35.50,11964.50,"_qs}},
        {"Windows-1251",
         QByteArrayLiteral("\xC4\xE0\xF2\xE0;\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5;\xD1\xF3\xEC\xEC\xE0\x0D\x0A"
                           "05.01.2024;\xCE\xEF\xEB\xE0\xF2\xE0 \xE2 \xEC\xE0\xE3\xE0\xE7\xE8\xED\xE5;"
                           "-1250,00\x0D\x0A"
                           "10.01.2024;\xC7\xE0\xF7\xE8\xF1\xEB\xE5\xED\xE8\xE5 \xE7\xE0\xF0\xEF\xEB\xE0\xF2\xFB;"
                           "85000,00\x0D\x0A"),
         {u"Дата;Описание;Сумма"_qs, u"05.01.2024;Оплата в магазине;-1250,00"_qs,
          u"10.01.2024;Зачисление зарплаты;85000,00"_qs}},
        {"KOI8-R",
         QByteArrayLiteral("\xE4\xC1\xD4\xC1;\xEF\xD0\xC9\xD3\xC1\xCE\xC9\xC5;\xF3\xD5\xCD\xCD\xC1\x0D\x0A"
                           "05.01.2024;\xEF\xD0\xCC\xC1\xD4\xC1 \xD7 \xCD\xC1\xC7\xC1\xDA\xC9\xCE\xC5;"
                           "-1250,00\x0D\x0A"
                           "10.01.2024;\xFA\xC1\xDE\xC9\xD3\xCC\xC5\xCE\xC9\xC5 \xDA\xC1\xD2\xD0\xCC\xC1\xD4\xD9;"
                           "85000,00\x0D\x0A"),
         {u"Дата;Описание;Сумма"_qs, u"05.01.2024;Оплата в магазине;-1250,00"_qs,
          u"10.01.2024;Зачисление зарплаты;85000,00"_qs}},
        {"guard: German Windows-1252 stays Windows-1252",
         QByteArrayLiteral("Buchungstag;Empf\xE4nger;Betrag\x0D\x0A"
                           "05.01.2024;M\xFCller Grundst\xFC" "cksverwaltung;-850,00\x0D\x0A"
                           "10.01.2024;B\xE4" "ckerei Sch\xF6n;21,00\x0D\x0A"),
         {u"Buchungstag;Empfänger;Betrag"_qs, u"05.01.2024;Müller Grundstücksverwaltung;-850,00"_qs,
          u"10.01.2024;Bäckerei Schön;21,00"_qs}},
        {"guard: three letters are too few for the detector", QByteArrayLiteral("\xC4\xEE\xEC;5\r\n"),
         {u"Äîì;5"_qs}},
        // The detector names Shift-JIS, but the last letter is cut off: the bytes are not read in
        // a page in which they do not decode cleanly.
        {"guard: a file that does not decode cleanly in the named page keeps the ANSI reading",
         QByteArrayLiteral("\x8E\xE6\x88\xF8\x93\xFA,\x8B\xE0\x8Az,\x93" "E\x97v\x0D\x0A"
                           "20240105,-3000,\x83l\x83" "b\x83g\x97\x98\x97p\x0D\x0A"
                           "20240110,250000,\x8B\x8B\x97^\x0D\x0A"
                           "20240112,-800,\x82`\x82s\x82l\x0D\x0A\x83"),
         {u"Žæˆø“ú,‹àŠz,“E—v"_qs, u"20240105,-3000,ƒlƒbƒg—˜—p"_qs, u"20240110,250000,‹‹—^"_qs,
          u"20240112,-800,‚`‚s‚l"_qs, u"ƒ"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs under [auto]; none of them names a fixed encoding.
        EXPECT_EQ(TextFileLoader::DecodeStatementBytes(c.bytes, u"[auto]"_qs), c.expected);
    }
}

// Every text statement of the corpus, read under [auto], gives the text of the encoding its
// meta.json names ("ascii", "utf-8", "utf-8 with BOM", "windows-1252", "shift_jis (cp932)").
TEST(TextFileLoader, AutoReadsEveryCorpusTextFileInItsOwnEncoding)
{
    const QDir corpus(QStringLiteral(QUORVEX_CORPUS_DIR));
    // The corpus folder comes from a compile-time definition. When the folder is absent, the test
    // is skipped rather than failed.
    if (!corpus.exists())
        GTEST_SKIP() << "no corpus at " << QUORVEX_CORPUS_DIR;
    int checked = 0;
    // Folders are visited in name order. A folder without an input file or a readable meta.json is
    // passed over.
    for (const QString &caseId : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        SCOPED_TRACE(caseId.toStdString());
        const QDir folder(corpus.filePath(caseId));
        const QStringList inputs = folder.entryList({u"input.csv"_qs, u"input.txt"_qs}, QDir::Files);
        QFile meta(folder.filePath(u"meta.json"_qs));
        if (inputs.isEmpty() || !meta.open(QIODevice::ReadOnly))
            continue;
        // The expected text is decoded independently, with Qt's UTF-8 decoder or CodePage, in
        // whatever encoding meta.json names. ASCII goes through the UTF-8 decoder because ASCII is
        // a subset of it.
        const QString encoding = QJsonDocument::fromJson(meta.readAll()).object().value(u"encoding"_qs).toString();
        QFile input(folder.filePath(inputs.first()));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        QString truth;
        if (encoding == u"ascii"_qs || encoding.startsWith(u"utf-8"_qs))
            truth = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless).decode(bytes);
        else if (encoding == u"windows-1252"_qs)
            truth = CodePage::Decode(bytes, 1252);
        else if (encoding.contains(u"cp932"_qs))
            truth = CodePage::Decode(bytes, 932);
        else
            ADD_FAILURE() << "encoding not known to this test: " << encoding.toStdString();
        // The expected text is brought to the loader's line form. The mark is dropped, CR LF and
        // lone CR become LF, and one final break is removed, so that the loader's lines joined
        // with LF can be compared as a single string.
        if (truth.startsWith(QChar::ByteOrderMark))
            truth.remove(0, 1);
        truth.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
        if (truth.endsWith(u'\n'))
            truth.chop(1);
        EXPECT_EQ(TextFileLoader::DecodeStatementBytes(bytes, u"[auto]"_qs).join(u'\n'), truth);
        ++checked;
    }
    // Fails when no folder gave a usable case, so an empty or mislaid corpus cannot pass
    // unnoticed.
    EXPECT_GT(checked, 0);
}

TEST(TextFileLoader, OneLongLineOfUtf16WithoutMarkIsReadAgain)
{
    // UTF-16 LE text without a mark, read as ANSI, shows a NUL after every letter. When no byte
    // of it is a line break the first reading gives one long line, and the second reading
    // decodes it as UTF-16.
    QString text = u"Date,Payee,Amount\n"_qs;
    for (int i = 0; i < 30; ++i)
        text += u"01/02/2024,Coffee shop,-4.50\n"_qs;
    QByteArray bytes = utf16le(text, false);
    bytes.replace('\n', '\x01'); // no CR or LF byte anywhere: the first reading sees one line
    QString expectedText = text;
    // The expected single line keeps the 0x01 characters where the breaks were, which shows the
    // loader does not split on them.
    expectedText.replace(u'\n', QChar(0x01));
    const QStringList lines = TextFileLoader::DecodeStatementBytes(bytes, u"[auto]"_qs);
    // ASSERT stops the test before first() is called on an empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), expectedText);

    QStringList expectedLines = text.split(u'\n');
    // Splitting on the final newline leaves an empty last element. It is removed because the
    // loader adds no line for a final break.
    expectedLines.removeLast();
    // The same text with real line breaks in its UTF-16 bytes is recognised and split into one
    // line per record.
    EXPECT_EQ(TextFileLoader::DecodeStatementBytes(utf16le(text, false), u"[auto]"_qs), expectedLines);
}

TEST(TextFileLoader, ReadsFilesAndReportsUnreadableOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"s.csv"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a,b\r\n1,2\r\n");
    file.close();
    // ok tells whether the file could be read, and lines holds the decoded lines.
    const TTextLoadResult good = TextFileLoader::ReadStatementText(path, u"[auto]"_qs);
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.lines, (QStringList{u"a,b"_qs, u"1,2"_qs}));

    // A missing file gives ok false and no lines.
    const TTextLoadResult missing = TextFileLoader::ReadStatementText(dir.filePath(u"none.csv"_qs), u"[auto]"_qs);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.lines.isEmpty());

    // An empty file is read as no lines, not as a failure.
    const QString emptyPath = dir.filePath(u"empty.csv"_qs);
    QFile empty(emptyPath);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const TTextLoadResult none = TextFileLoader::ReadStatementText(emptyPath, u"[auto]"_qs);
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.lines.isEmpty());

    // The lines outlive the file they were read from, also where they read the decoded text in
    // place.
    LastingText::Enable();
    const TTextLoadResult kept = TextFileLoader::ReadStatementText(path, u"[auto]"_qs);
    // The file is deleted before the comparison, so the lines must no longer depend on it.
    QFile::remove(path);
    EXPECT_EQ(kept.lines, (QStringList{u"a,b"_qs, u"1,2"_qs}));
}

TEST(TextFileLoader, AlignedColumnsBecomeTabs)
{
    struct Case
    {
        const char *name;
        QString line;
        QString expected;
    };
    // The first space of each run of two or more becomes a tab and the rest stay, so the column
    // widths are kept. A single space before a dollar amount also becomes a tab. Leading spaces,
    // lines that already hold a tab, and single spaces between words are left as they are.
    const Case cases[] = {
        {"runs of spaces", u"01/02/2024  Coffee shop     -4.50"_qs, u"01/02/2024\t Coffee shop\t    -4.50"_qs},
        {"a line with a tab is left alone", u"a\tb  c"_qs, u"a\tb  c"_qs},
        {"leading spaces stay", u"  a  b"_qs, u"  a\t b"_qs},
        {"a dollar amount after one space", u"Coffee $4.50"_qs, u"Coffee\t$4.50"_qs},
        {"single spaces stay", u"Coffee shop"_qs, u"Coffee shop"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // AlignedColumnsToTabs changes the list in place, so the result is read back from it.
        QStringList lines{c.line};
        TextFileLoader::AlignedColumnsToTabs(lines);
        EXPECT_EQ(lines.first(), c.expected);
    }
}

TEST(TextFileLoader, EmptyWorkbookRowsAreDropped)
{
    // A row of blanks, or of up to 92 commas only, is dropped. A row of 93 commas is kept, and so
    // is a row of semicolons. All other rows keep their order.
    const QStringList lines = {u"Date,Amount"_qs, u",,,"_qs, u"   "_qs, QString(92, u','), QString(93, u','),
                               u"2024/01/02,5"_qs, u";;;"_qs};
    EXPECT_EQ(TextFileLoader::DropEmptyWorkbookRows(lines),
              (QStringList{u"Date,Amount"_qs, QString(93, u','), u"2024/01/02,5"_qs, u";;;"_qs}));
}
