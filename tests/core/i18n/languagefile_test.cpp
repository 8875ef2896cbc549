// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/languagefile.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/qtprinters.h"

namespace
{

// Expected name and lines of one parsed section, compared position by position with what
// TLanguageFile::Sections() returns.
struct TExpectedSection
{
    QString Name;
    QStringList Lines;
};

// Renders each parsed section as one "[name] line | line" row, so that a failing size check at the
// top of the loop prints what the parser actually produced rather than just two counts.
QString describe(const TLanguageFile &file)
{
    QString text;
    for (const TLanguageSection &section : file.Sections())
        text += u'[' + section.Name + u"] " + section.Lines.join(u" | "_qs) + u'\n';
    return text;
}

} // namespace

TEST(LanguageFile, ReadsSectionsAndEntries)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::vector<TExpectedSection> sections;
    };
    // Each case is raw file bytes, so the decoding and the section parsing are tested together. In
    // the «[» case, "10008 = Save [now]" is read as a header named "now": the 10008 entry is
    // dropped and 10009 moves to that section. The «Empty» and «Trailing» headers have no entries
    // after them, so they leave no section at all.
    const Case cases[] = {
        {"sections in file order",
         "[credits]\n1 = Jean\n[TfmMain]\n10008 = Convertir\n10003 = Parcourir\n",
         {{u"credits"_qs, {u"1 = Jean"_qs}}, {u"TfmMain"_qs, {u"10008 = Convertir"_qs, u"10003 = Parcourir"_qs}}}},
        {"entries before the first section form the default section",
         "1 = a\n2 = b\n[TfmMain]\n3 = c\n",
         {{u"---default---"_qs, {u"1 = a"_qs, u"2 = b"_qs}}, {u"TfmMain"_qs, {u"3 = c"_qs}}}},
        {"a text holding [ starts a section and its entry is lost",
         "[TfmMain]\n10003 = Browse\n10008 = Save [now]\n10009 = Next\n",
         {{u"TfmMain"_qs, {u"10003 = Browse"_qs}}, {u"now"_qs, {u"10009 = Next"_qs}}}},
        {"a section line without ] names the rest of the line",
         "[TfmMain\n1 = a\n",
         {{u"TfmMain"_qs, {u"1 = a"_qs}}}},
        {"text around the brackets is not part of the name",
         "  x [TfmMain] y\n1 = a\n",
         {{u"TfmMain"_qs, {u"1 = a"_qs}}}},
        {"a section without entries does not exist",
         "[Empty]\n\n[TfmMain]\n1 = a\n[Trailing]\n",
         {{u"TfmMain"_qs, {u"1 = a"_qs}}}},
        {"a repeated section makes a second section",
         "[TfmMain]\n1 = a\n[tfmmain]\n2 = b\n",
         {{u"TfmMain"_qs, {u"1 = a"_qs}}, {u"tfmmain"_qs, {u"2 = b"_qs}}}},
        {"byte-order mark, CR LF and blank lines",
         "\xEF\xBB\xBF[TfmMain]\r\n\r\n10008 = Convertir\r\n10003 = Parcourir\r\n",
         {{u"TfmMain"_qs, {u"10008 = Convertir"_qs, u"10003 = Parcourir"_qs}}}},
        {"a byte-order mark before a default entry is not part of its key",
         "\xEF\xBB\xBF" "7 = x\n",
         {{u"---default---"_qs, {u"7 = x"_qs}}}},
        {"UTF-8 text and a last line without line end",
         "[TfmMain]\n10003 = \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80",
         {{u"TfmMain"_qs, {u"10003 = Обзор"_qs}}}},
        {"old Mac line ends",
         "[A]\r1 = a\r2 = b",
         {{u"A"_qs, {u"1 = a"_qs, u"2 = b"_qs}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // DecodeLines runs before Parse, as it does for a file on disk. It drops the byte-order
        // mark and splits at CR LF, LF and a lone CR, so Parse only ever sees clean lines.
        const TLanguageFile file = TLanguageFile::Parse(TLanguageFile::DecodeLines(c.bytes));
        // ASSERT rather than EXPECT, so the index loop below never reads past the sections that
        // were actually parsed.
        ASSERT_EQ(file.Sections().size(), qsizetype(c.sections.size())) << describe(file).toStdString();
        for (std::size_t i = 0; i < c.sections.size(); ++i) {
            EXPECT_EQ(file.Sections().at(qsizetype(i)).Name, c.sections[i].Name);
            EXPECT_EQ(file.Sections().at(qsizetype(i)).Lines, c.sections[i].Lines);
        }
    }
}

TEST(LanguageFile, SplitsEntriesIntoKeyAndText)
{
    struct Case
    {
        const char *name;
        QString line;
        quint16 key;
        QString value;
    };
    // Keys are unsigned 16-bit decimals. Anything that is not a plain decimal from 0 to 65535
    // gives 0. Wrapping would make 75539 become 75539 - 65536 = 10003, which is a real key used
    // elsewhere in these tests.
    const Case cases[] = {
        {"plain entry, both parts trimmed", u"  10008 =  Convertir  "_qs, 10008, u"Convertir"_qs},
        {"split at the first equals sign", u"7=a = b"_qs, 7, u"a = b"_qs},
        {"placeholders stay", u"10028 = %d gefunden"_qs, 10028, u"%d gefunden"_qs},
        {"a key that is no number reads as 0", u"TfmMain = x"_qs, 0, u"x"_qs},
        {"a signed key reads as 0", u"-5 = x"_qs, 0, u"x"_qs},
        {"a hexadecimal key reads as 0", u"0x1F = x"_qs, 0, u"x"_qs},
        {"a key beyond 16 bits does not wrap onto another key", u"75539 = x"_qs, 0, u"x"_qs},
        {"the largest key", u"65535 = x"_qs, 65535, u"x"_qs},
        {"an empty key reads as 0", u"= x"_qs, 0, u"x"_qs},
        {"a line without equals sign has an empty text", u"12"_qs, 12, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // ParseEntry splits at the first '=' only and trims both sides. A line with no '=' keeps
        // its whole text as the key and gets an empty value.
        const TLanguageEntry entry = TLanguageFile::ParseEntry(c.line);
        EXPECT_EQ(entry.Key, c.key);
        EXPECT_EQ(entry.Value, c.value);
    }
}

TEST(LanguageFile, FindsSectionsIgnoringCaseAndFallsBackToTheDefault)
{
    // The two headers differ only in case, so Parse keeps them as two sections. Section must then
    // pick between them.
    const TLanguageFile file = TLanguageFile::Parse(
        {u"1 = fallback"_qs, u"[TfmMain]"_qs, u"2 = first"_qs, u"[TFMMAIN]"_qs, u"3 = second"_qs});
    // Lookup ignores case and returns the first matching section, so "[TFMMAIN]" with entry 3 is
    // never reached by this name.
    ASSERT_NE(file.Section(u"tfmmain"), nullptr);
    EXPECT_EQ(*file.Section(u"tfmmain"), QStringList{u"2 = first"_qs});
    EXPECT_EQ(file.Section(u"TfmAbout"), nullptr);
    // An unknown name falls back to the section built from the entries above the first header.
    ASSERT_NE(file.SectionOrDefault(u"TfmAbout"), nullptr);
    EXPECT_EQ(*file.SectionOrDefault(u"TfmAbout"), QStringList{u"1 = fallback"_qs});

    const TLanguageFile withoutDefault = TLanguageFile::Parse({u"[TfmMain]"_qs, u"2 = x"_qs});
    // With no entries before the first header there is no default section, so the fallback gives
    // null as well.
    EXPECT_EQ(withoutDefault.SectionOrDefault(u"TfmAbout"), nullptr);
}
