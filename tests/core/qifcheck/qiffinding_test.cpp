// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qiffinding.h"

#include <gtest/gtest.h>

#include "core/i18n/languagefile.h"
#include "core/i18n/translationtexts.h"
#include "core/i18n/varnolttranslator.h"
#include "support/qtprinters.h"

namespace
{

using Kind = TQIFFindingKind;

// The texts of the warning before a save in a built-in language.
TTranslationTexts builtInTexts(const QString &code)
{
    // Loads the built-in language file for code and keeps only the entries of the TQIFCheckPrompt
    // section. Without that section the texts stay empty, which makes Text fall back to English.
    TVarnoltTranslator translator(u"Quorvex"_qs);
    QStringList lines;
    translator.GetLanguageFile(code, lines);
    TTranslationTexts texts(u"TQIFCheckPrompt");
    const TLanguageFile file = TLanguageFile::Parse(lines);
    // Only entries of this one section are taken over; the other sections of the file are ignored.
    if (const QStringList *section = file.Section(u"TQIFCheckPrompt")) {
        for (const QString &line : *section) {
            const TLanguageEntry entry = TLanguageFile::ParseEntry(line);
            texts.Set(entry.Key, entry.Value);
        }
    }
    return texts;
}

} // namespace

// What «quorvex --check» prints for every kind: scripts compare these lines, so they stay as
// they are, whatever the window's language.
TEST(QIFFinding, EnglishTextOfEveryKind)
{
    // A finding is written record, line, kind, then two values; the second value carries the
    // pattern, section, total, count or target name as the kind needs. Record 0 drops the record
    // part and starts with the line. The placeholder-like %s%d must come out verbatim, not be
    // treated as a format.
    const struct Case {
        const char *name;
        TQIFFinding finding;
        QString text;
    } cases[] = {
        {"no date", {1, 2, Kind::NoDate, {}, {}}, u"record 1, line 2: no date (D line)"_qs},
        {"no amount", {2, 5, Kind::NoAmount, {}, {}}, u"record 2, line 5: no amount (T line)"_qs},
        {"date in a pattern", {3, 17, Kind::BadDate, u"13/31/2019"_qs, u"MM/DD'YYYY"_qs},
         u"record 3, line 17: the date «13/31/2019» does not read as MM/DD'YYYY"_qs},
        {"date in any order", {1, 2, Kind::BadDate, u"2019-02-30"_qs, {}},
         u"record 1, line 2: the date «2019-02-30» does not read as a date"_qs},
        {"amount", {1, 3, Kind::BadAmount, u"-5.00 EUR"_qs, {}},
         u"record 1, line 3: the amount «-5.00 EUR» is no number"_qs},
        {"field code", {1, 4, Kind::UnknownField, u"Y"_qs, u"Bank"_qs},
         u"record 1, line 4: field code «Y» is unknown in a Bank section"_qs},
        {"split sum", {1, 4, Kind::SplitSum, u"-640.00"_qs, u"-650.00"_qs},
         u"record 1, line 4: the split amounts add up to -640.00, the total (T) is -650.00"_qs},
        {"split count", {1, 4, Kind::SplitCount, u"2"_qs, u"1"_qs},
         u"record 1, line 4: 2 split categories (S) but 1 split amounts ($)"_qs},
        {"action", {1, 3, Kind::UnknownAction, u"QUALIFIED DIVIDEND"_qs, {}},
         u"record 1, line 3: the action «QUALIFIED DIVIDEND» is no QIF investment action"_qs},
        {"repeated field", {1, 5, Kind::RepeatedField, u"P"_qs, u"3"_qs},
         u"record 1, line 5: field «P» stands 3 times; readers keep one"_qs},
        {"lost characters", {2, 6, Kind::LostCharacter, u"D?P?T"_qs, {}},
         u"record 2, line 6: characters written as \"?\" or unreadable: «D?P?T»"_qs},
        {"LF alone", {1, 3, Kind::LineFeedOnly, {}, {}},
         u"record 1, line 3: the line ends in LF alone in a file of CR LF lines"_qs},
        {"CR inside", {1, 4, Kind::StrayCarriageReturn, {}, {}}, u"record 1, line 4: a CR inside the line"_qs},
        {"unclosed", {1, 3, Kind::Unclosed, {}, {}}, u"record 1, line 3: the record does not end with \"^\""_qs},
        {"no section", {1, 1, Kind::NoSection, {}, {}}, u"record 1, line 1: the record stands before any !Type header"_qs},
        {"unknown header", {0, 1, Kind::UnknownSection, u"!Type:Bnak"_qs, {}}, u"line 1: unknown header «!Type:Bnak»"_qs},
        {"header spelling", {0, 1, Kind::HeaderSpelling, u"!ACCOUNT"_qs, u"!Account"_qs},
         u"line 1: the header «!ACCOUNT» is spelled «!Account» by the format; some readers know only that spelling"_qs},
        {"empty", {0, 1, Kind::Empty, {}, {}},
         u"line 1: the file holds no header and no record; a QIF file starts with a header such as !Type:Bank"_qs},
        {"byte-order mark", {0, 1, Kind::ByteOrderMark, {}, u"HomeBank"_qs},
         u"line 1: the file starts with a UTF-8 byte-order mark, which HomeBank refuses or misreads"_qs},
        {"not UTF-8", {0, 1, Kind::NotUtf8, u"1252"_qs, u"GnuCash"_qs},
         u"line 1: the bytes are not UTF-8, which GnuCash reads; read in code page 1252"_qs},
        {"a value that looks like a placeholder", {1, 2, Kind::BadAmount, u"%s%d"_qs, {}},
         u"record 1, line 2: the amount «%s%d» is no number"_qs},
    };
    // The English built-in file must give exactly the texts that Text gives with no texts at all.
    const TTranslationTexts english = builtInTexts(u"en"_qs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With no texts the finding uses its own English formats, which is what the command line
        // prints.
        EXPECT_EQ(c.finding.Text(), c.text);
        EXPECT_EQ(c.finding.Text(&english), c.text) << "the English language file says what the command line says";
    }
}

// In a window's language the values keep their places and get that language's quotes.
TEST(QIFFinding, TextInTheWindowsLanguage)
{
    // Each case names the language whose built-in file supplies the formats.
    const struct Case {
        const char *name;
        const char *language;
        TQIFFinding finding;
        QString text;
    } cases[] = {
        {"German date", "de", {3, 17, Kind::BadDate, u"13/31/2019"_qs, u"MM/DD'YYYY"_qs},
         u"Datensatz 3, Zeile 17: das Datum „13/31/2019“ lässt sich nicht im Format MM/DD'YYYY lesen"_qs},
        {"German header", "de", {0, 1, Kind::HeaderSpelling, u"!ACCOUNT"_qs, u"!Account"_qs},
         u"Zeile 1: das Format schreibt die Kopfzeile „!ACCOUNT“ als „!Account“; manche Programme kennen nur diese Schreibweise"_qs},
        {"Russian code page", "ru", {0, 1, Kind::NotUtf8, u"1252"_qs, u"GnuCash"_qs},
         u"строка 1: байты записаны не в UTF-8, хотя GnuCash читает UTF-8; прочитаны в кодовой странице 1252"_qs},
        {"Polish repeated field", "pl", {2, 8, Kind::RepeatedField, u"P"_qs, u"2"_qs},
         u"rekord 2, wiersz 8: pole „P” występuje kilka razy (2); programy zachowują tylko jedno"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The language code is given in Latin-1 and loaded through the same helper as English.
        const TTranslationTexts texts = builtInTexts(QString::fromLatin1(c.language));
        EXPECT_EQ(c.finding.Text(&texts), c.text);
    }
}

// Texts of another window hold none of the formats: the English ones stand in.
TEST(QIFFinding, TextsWithoutTheFormatsFallBackToEnglish)
{
    // Texts of another window's section hold no TQIFCheckPrompt entries.
    const TTranslationTexts otherWindow(u"TfmMain");
    const TQIFFinding finding{1, 2, Kind::NoDate, {}, {}};
    // The English text comes back unchanged, as if no texts had been given.
    EXPECT_EQ(finding.Text(&otherWindow), u"record 1, line 2: no date (D line)"_qs);
}
