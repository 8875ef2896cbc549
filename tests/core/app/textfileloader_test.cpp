// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/textfileloader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/qtprinters.h"

namespace
{

QByteArray utf16le(const QString &text, bool bom)
{
    QByteArray bytes = bom ? QByteArrayLiteral("\xFF\xFE") : QByteArray();
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

TEST(TextFileLoader, DecodesInTheChosenEncoding)
{
    const QString longLine = u"Date,Payee,Amount"_qs + QString(400, u'x');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString choice;
        QStringList expected;
    };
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
        EXPECT_EQ(TextFileLoader::DecodeStatementBytes(c.bytes, c.choice), c.expected);
    }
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
    expectedText.replace(u'\n', QChar(0x01));
    const QStringList lines = TextFileLoader::DecodeStatementBytes(bytes, u"[auto]"_qs);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), expectedText);

    const QStringList real = TextFileLoader::DecodeStatementBytes(utf16le(text, false), u"[auto]"_qs);
    EXPECT_GT(real.size(), 1);
}

TEST(TextFileLoader, ReadsFilesAndReportsUnreadableOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"s.csv"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a,b\r\n1,2\r\n");
    file.close();
    const TTextLoadResult good = TextFileLoader::ReadStatementText(path, u"[auto]"_qs);
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.lines, (QStringList{u"a,b"_qs, u"1,2"_qs}));

    const TTextLoadResult missing = TextFileLoader::ReadStatementText(dir.filePath(u"none.csv"_qs), u"[auto]"_qs);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.lines.isEmpty());
}

TEST(TextFileLoader, AlignedColumnsBecomeTabs)
{
    struct Case
    {
        const char *name;
        QString line;
        QString expected;
    };
    const Case cases[] = {
        {"runs of spaces", u"01/02/2024  Coffee shop     -4.50"_qs, u"01/02/2024\t Coffee shop\t    -4.50"_qs},
        {"a line with a tab is left alone", u"a\tb  c"_qs, u"a\tb  c"_qs},
        {"leading spaces stay", u"  a  b"_qs, u"  a\t b"_qs},
        {"a dollar amount after one space", u"Coffee $4.50"_qs, u"Coffee\t$4.50"_qs},
        {"single spaces stay", u"Coffee shop"_qs, u"Coffee shop"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines{c.line};
        TextFileLoader::AlignedColumnsToTabs(lines);
        EXPECT_EQ(lines.first(), c.expected);
    }
}

TEST(TextFileLoader, EmptyWorkbookRowsAreDropped)
{
    const QStringList lines = {u"Date,Amount"_qs, u",,,"_qs, u"   "_qs, QString(92, u','), QString(93, u','),
                               u"2024/01/02,5"_qs, u";;;"_qs};
    EXPECT_EQ(TextFileLoader::DropEmptyWorkbookRows(lines),
              (QStringList{u"Date,Amount"_qs, QString(93, u','), u"2024/01/02,5"_qs, u";;;"_qs}));
}
