// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/languagechoices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/i18n/varnolttranslator.h"
#include "core/platform/systemlocales.h"
#include "support/qtprinters.h"

namespace
{

// Turns locale names into the numeric ids TSystemLocales uses, in the order given.
QList<quint32> locales(std::initializer_list<const char *> names)
{
    QList<quint32> ids;
    for (const char *name : names)
        ids << TSystemLocales::LocaleId(QLocale(QString::fromLatin1(name)));
    return ids;
}

QStringList captions(const QList<TLanguageChoice> &choices)
{
    QStringList list;
    for (const TLanguageChoice &choice : choices)
        list << choice.Caption;
    return list;
}

QStringList codes(const QList<TLanguageChoice> &choices)
{
    QStringList list;
    for (const TLanguageChoice &choice : choices)
        list << choice.Language;
    return list;
}

QStringList current(const QList<TLanguageChoice> &choices)
{
    QStringList list;
    for (const TLanguageChoice &choice : choices) {
        if (choice.Current)
            list << choice.Language;
    }
    return list;
}

class LanguageChoicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The translator looks only in the temporary folder, so the only user files it sees are
        // the ones a test writes there.
        FTranslator.SetPathList({FDir.path()});
    }

    // One test switches the locale to de_CH. Restoring English keeps later tests from seeing that
    // locale.
    void TearDown() override { QuorvexTest::UseEnglishLocale(); }

    void writeFile(const QString &name) const
    {
        QFile file(FDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One section with one key is enough for the file to count as a translation in these
        // tests.
        file.write("[TfmMain]\n10003 = x\n");
    }

    QTemporaryDir FDir;
    TVarnoltTranslator FTranslator{u"Quorvex"_qs};
};

} // namespace

TEST_F(LanguageChoicesTest, MenuListsOneEntryPerTranslatedLanguage)
{
    // The language is set in upper case, and it must still check the lower-case entry.
    FTranslator.SetLanguage(u"EN-CA"_qs);
    const QList<TLanguageChoice> menu = TLanguageChoices::MenuLanguages(FTranslator, TSystemLocales::InstalledLocales());
    EXPECT_EQ(codes(menu),
              (QStringList{u"de"_qs, u"en"_qs, u"en-ca"_qs, u"es"_qs, u"fr"_qs, u"it"_qs, u"pl"_qs, u"pt"_qs,
                           u"ru"_qs, u"uk"_qs}));
    // removeDuplicates returns how many entries it removed, so zero means every caption is
    // distinct.
    EXPECT_EQ(captions(menu).removeDuplicates(), 0);
    EXPECT_EQ(current(menu), QStringList{u"en-ca"_qs}) << "checked ignoring case";
    // A caption is the code, the language's own name, and the country in parentheses for a country
    // form.
    EXPECT_TRUE(captions(menu).contains(u"en - English ( Canada )"_qs));
    EXPECT_TRUE(captions(menu).contains(u"fr - français"_qs));
}

TEST_F(LanguageChoicesTest, MenuTakesTheCountryFormOnlyWithItsOwnTranslation)
{
    struct Case
    {
        const char *name;
        QList<quint32> locales;
        QStringList userFiles;
        QStringList captions;
    };
    // Each case lists its locales, the user files it writes, and the exact captions expected in
    // order. A locale yields an entry only where a built-in or user translation exists for its
    // language or its country form.
    const Case cases[] = {
        {"three French locales share one entry", locales({"fr_FR", "fr_CA", "fr_BE"}), {},
         {u"fr - français"_qs}},
        {"a user file adds the country form", locales({"fr_FR", "fr_CA", "fr_BE"}), {u"fr-ca.lng"_qs},
         {u"fr - français"_qs, u"fr - français ( Canada )"_qs}},
        {"locales without translation are left out", locales({"ja_JP", "nl_NL", "de_AT"}), {},
         {u"de - Deutsch"_qs}},
        {"sorted by caption ignoring case", locales({"uk_UA", "ru_RU", "de_DE", "xx_YY"}), {u"xx.lng"_qs},
         {u"de - Deutsch"_qs, u"ru - русский"_qs, u"uk - українська"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : c.userFiles)
            writeFile(name);
        EXPECT_EQ(captions(TLanguageChoices::MenuLanguages(FTranslator, c.locales)), c.captions);
        // The files are removed again so the next case starts from an empty folder.
        for (const QString &name : c.userFiles)
            QFile::remove(FDir.filePath(name));
    }
}

TEST_F(LanguageChoicesTest, EditorListsExistingTranslationsAndEveryLanguage)
{
    // The system locale is Swiss German, which the last check expects to be marked current in the
    // full list.
    QuorvexTest::UseLocale("de_CH");
    FTranslator.SetLanguage(u"de"_qs);
    writeFile(u"de-ch.lng"_qs);
    const QList<quint32> some = locales({"de_CH", "de_DE", "fr_CA", "ja_JP"});

    // Existing translations are the built-in de and fr plus the user file de-ch. ja_JP has none
    // and is left out. The checked entry follows the translator's language, de.
    const QList<TLanguageChoice> existing = TLanguageChoices::ExistingTranslations(FTranslator, some);
    EXPECT_EQ(codes(existing), (QStringList{u"de"_qs, u"de-ch"_qs, u"fr"_qs}));
    EXPECT_EQ(current(existing), QStringList{u"de"_qs});

    // The full list holds each language of the given locales and each country form, translated or
    // not, so Japanese appears here.
    const QList<TLanguageChoice> all = TLanguageChoices::AllLanguages(FTranslator, some);
    EXPECT_EQ(captions(all), (QStringList{u"de - Deutsch"_qs, u"de - Deutsch ( Deutschland )"_qs,
                                          u"de - Deutsch ( Schweiz )"_qs, u"fr - français"_qs,
                                          u"fr - français ( Canada )"_qs, u"ja - 日本語"_qs,
                                          u"ja - 日本語 ( 日本 )"_qs}));
    EXPECT_EQ(current(all), QStringList{u"de-ch"_qs}) << "the user's own language-country";
}
