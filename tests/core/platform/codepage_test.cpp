// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/codepage.h"

#include <random>

#include <gtest/gtest.h>

#include "support/qtprinters.h"

TEST(CodePage, EncodesAndDecodesEachPage)
{
    struct Case
    {
        const char *name;
        int codePage;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"1252 accents and euro", 1252, u"Café €5"_qs, QByteArray("Caf\xE9 \x80" "5")},
        {"1250 Polish", 1250, u"Zażółć"_qs, QByteArray("Za\xBF\xF3\xB3\xE6")},
        {"1255 Hebrew, last letter held back by the converter", 1255, u"שלום"_qs, QByteArray("\xF9\xEC\xE5\xED")},
        {"932 Japanese", 932, u"日付"_qs, QByteArray("\x93\xFA\x95\x74")},
        {"65001 UTF-8", 65001, u"Café"_qs, QByteArray("Caf\xC3\xA9")},
        {"1200 UTF-16LE", 1200, u"A€"_qs, QByteArray("A\0\xAC\x20", 4)},
        {"unknown page acts as 1252", 99999, u"Café"_qs, QByteArray("Caf\xE9")},
        // All-ASCII bytes skip iconv in the pages that keep ASCII, and only there.
        {"932 ASCII only, backslash and tilde", 932, u"C:\\a~b"_qs, QByteArray("C:\\a~b")},
        {"1255 ASCII only", 1255, u"a,b"_qs, QByteArray("a,b")},
        {"1200 UTF-16LE of ASCII bytes", 1200, QString(QChar(0x4241)), QByteArray("AB")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodePage::Encode(c.text, c.codePage), c.bytes);
        EXPECT_EQ(CodePage::Decode(c.bytes, c.codePage), c.text);
    }
}

TEST(CodePage, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    struct Case
    {
        const char *name;
        int codePage;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"Cyrillic in 1252", 1252, u"aЖb"_qs, QByteArray("a?b")},
        {"Japanese in 1250", 1250, u"日本ł"_qs, QByteArray("??\xB3")},
        {"no transliteration of ł in 1252", 1252, u"ł"_qs, QByteArray("?")},
        {"astral character is one character", 1252, u"x😀y"_qs, QByteArray("x?y")},
        {"lone surrogate", 1252, QString(QChar(0xD800)) + u"z"_qs, QByteArray("?z")},
        {"unmappable at the end", 1255, u"aé"_qs, QByteArray("a?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodePage::Encode(c.text, c.codePage), c.bytes);
    }
}

TEST(CodePage, InvalidBytesDecodeAsReplacementCharacter)
{
    const QString replacement(QChar::ReplacementCharacter);
    EXPECT_EQ(CodePage::Decode(QByteArray("a\xFF" "b"), 65001), u"a"_qs + replacement + u"b"_qs);
    // A lead byte of Shift-JIS with nothing after it.
    EXPECT_EQ(CodePage::Decode(QByteArray("ab\x93"), 932), u"ab"_qs + replacement);
    // 1255 holds a letter back for a combining point; an undefined byte after it must not overtake it.
    EXPECT_EQ(CodePage::Decode(QByteArray("\xF9\xEC\xFF\xE5"), 1255), u"של"_qs + replacement + u"ו"_qs);
}

TEST(CodePage, LongTextRoundTrips)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += u"Zażółć gęślą jaźń;"_qs;
    const QByteArray bytes = CodePage::Encode(text, 1250);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(CodePage::Decode(bytes, 1250), text);
}

TEST(CodePage, MixedAsciiAndOtherRuns)
{
    // ASCII runs and the runs between them must come out in order, whatever their lengths.
    struct Case
    {
        const char *name;
        int codePage;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"runs alternate", 1252, u"a€b€€c"_qs, QByteArray("a\x80" "b\x80\x80" "c")},
        {"starts and ends outside ASCII", 932, u"日a本"_qs, QByteArray("\x93\xFA" "a\x96\x7B")},
        {"unmappable inside a run", 1252, u"xé😀éy"_qs, QByteArray("x\xE9?\xE9y")},
        {"UTF-8", 65001, u"a😀b"_qs, QByteArray("a\xF0\x9F\x98\x80" "b")},
        {"stateful page", 50220, u"a日b"_qs, QByteArray("a\x1B$BF|\x1B(Bb")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodePage::Encode(c.text, c.codePage), c.bytes);
    }
}

// Long texts in the single-byte pages go through a table made from iconv; it must write exactly
// what iconv writes, for every character and in any neighbourhood: surrogate pairs, lone
// surrogates (one at the very end), the byte-order mark inside a run, letters the page writes as
// several bytes (precomposed Hebrew in 1255, Vietnamese in 1258).
TEST(CodePage, TableEncodingWritesWhatIconvWrites)
{
    std::mt19937 random(7);
    QString text;
    for (char32_t u = 1; u < 0x10000; ++u) {
        text += QChar(char16_t(u));
        if (random() % 3 == 0)
            text += QChar(char16_t(0x20 + random() % 0x5F));
    }
    for (int i = 0; i < 100000; ++i) {
        const unsigned kind = random() % 8;
        if (kind < 4)
            text += QChar(char16_t(0x20 + random() % 0x5F));
        else if (kind < 6)
            text += QChar(char16_t(0x80 + random() % 0x2000));
        else if (kind == 6)
            text += QChar(char16_t(0xFB00 + random() % 0x500));
        else
            text += random() % 2 ? u"😀"_qs : QString(QChar(char16_t(0xD800 + random() % 0x800)));
    }
    text += QChar(char16_t(0xD83D));
    const int pages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 20866, 21866, 28591, 28592, 28605};
    for (const int page : pages) {
        SCOPED_TRACE(page);
        const QByteArray expected = CodePage::EncodeWithConverter(text, page);
        EXPECT_TRUE(CodePage::Encode(text, page) == expected);
        // Appended (or written into room made ahead) in short pieces after earlier bytes, as files
        // are written record by record (a piece never ends between the halves of a surrogate pair).
        const CodePage::UnitTable *table = CodePage::TableFor(page);
        ASSERT_NE(table, nullptr);
        QByteArray pieces("head");
        for (qsizetype at = 0; at < text.size();) {
            qsizetype size = std::min<qsizetype>(1 + at % 97, text.size() - at);
            while (at + size < text.size() && text.at(at + size - 1).isHighSurrogate())
                ++size;
            const QStringView piece = QStringView(text).sliced(at, size);
            if (size % 2 != 0) {
                CodePage::AppendEncoded(pieces, piece, *table);
            } else {
                const qsizetype used = pieces.size();
                pieces.resize(used + 3 * size);
                pieces.resize(CodePage::EncodeInto(pieces.data() + used, piece, *table) - pieces.constData());
            }
            at += size;
        }
        EXPECT_TRUE(pieces == "head" + expected);
    }
    // Pages of several bytes a character and UTF-8 have no table.
    for (const int page : {932, 936, 65001})
        EXPECT_EQ(CodePage::TableFor(page), nullptr) << page;
}

// Long texts in the single-byte pages are read through a table made from iconv; they must read
// exactly as iconv reads them: every byte (the undefined ones as U+FFFD) in any neighbourhood, and
// in 1255 and 1258, which compose letters with the marks after them, the composed letters.
TEST(CodePage, TableDecodingReadsWhatIconvReads)
{
    std::mt19937 random(11);
    QByteArray bytes;
    for (int round = 0; round < 2; ++round) {
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    }
    while (bytes.size() < (qsizetype(1) << 17))
        bytes.append(char(random() % 3 == 0 ? 0x80 + random() % 0x80 : 0x20 + random() % 0x5F));
    // Hebrew letters with points, Vietnamese letters with tone marks.
    bytes.append("\xF9\xC8\xEC\xC4\xE5 a\xCC\xDE\xEC\xD2");
    const int pages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 20866, 21866, 28591, 28592, 28605};
    for (const int page : pages) {
        SCOPED_TRACE(page);
        const QString expected = CodePage::DecodeWithConverter(bytes, page);
        EXPECT_TRUE(CodePage::Decode(bytes, page) == expected);
    }
    const QString western = CodePage::Decode(bytes, 1252);
    EXPECT_EQ(western.left(256).mid(0x7E, 3), u"~\u007F\u20AC"_qs);
    EXPECT_EQ(western.at(0xE9), u'\u00E9');
}
