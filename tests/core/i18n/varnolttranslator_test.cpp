// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/varnolttranslator.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "core/i18n/translatable.h"
#include "support/qtprinters.h"

namespace
{

// A window that records what the translator hands it.
class FakeWindow : public ITranslatable
{
public:
    // The optional log is shared between several windows, so one test can check the order in which
    // they were retranslated.
    explicit FakeWindow(QString section, QStringList *log = nullptr)
        : FSection(std::move(section))
        , FLog(log)
    {
    }

    // Later values for the same key overwrite earlier ones. Keys a new language does not send keep
    // their old text.
    void Translate(quint16 iKey, const QString &value) override { Texts[iKey] = value; }
    QString GetTranslateSectionName() const override { return FSection; }
    // Counts every call and logs it. It then runs the hook, which lets a test change the
    // translator's window list in the middle of a retranslation.
    void PostTranslate() override
    {
        ++PostTranslateCount;
        if (FLog)
            FLog->append(FSection);
        if (OnPostTranslate)
            OnPostTranslate();
    }

    QMap<quint16, QString> Texts;
    int PostTranslateCount = 0;
    // Empty unless a test sets it.
    std::function<void()> OnPostTranslate;

private:
    QString FSection;
    QStringList *FLog;
};

class TranslatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        ASSERT_TRUE(QDir(FDir.path()).mkpath(u"settings"_qs));
        ASSERT_TRUE(QDir(FDir.path()).mkpath(u"program"_qs));
        // The settings folder comes first and the program folder second. That order decides which
        // file wins and which folder GetPathToWrite gives.
        FTranslator.SetPathList({settingsFolder(), programFolder()});
    }

    // The locale tests switch the process locale, so it is put back for the tests that follow.
    void TearDown() override { QuorvexTest::UseEnglishLocale(); }

    // Folders end in '/', because GetFileName only joins a folder with "code.lng".
    QString settingsFolder() const { return FDir.filePath(u"settings"_qs) + u'/'; }
    QString programFolder() const { return FDir.filePath(u"program"_qs) + u'/'; }

    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir FDir;
    TVarnoltTranslator FTranslator{u"Quorvex"_qs};
};

} // namespace

TEST_F(TranslatorTest, DiskFilesComeBeforeTheBuiltInTranslationInPathOrder)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> settingsFile;
        std::optional<QByteArray> programFile;
        QString browse; // key 10003
        QString convert; // key 10008, in no built-in file
        TTranlationLanguageFileType type;
    };
    // The chosen source is used alone. With only a program file, key 10008 stays empty, and with a
    // settings file, key 10003 does not fall back to the program file or the built-in text.
    const Case cases[] = {
        {"built-in only", std::nullopt, std::nullopt, u"Parcourir"_qs, QString(),
         TTranlationLanguageFileType::tlftResource},
        {"a file in the program folder replaces the built-in one", std::nullopt,
         QByteArray("[TfmMain]\n10003 = Programme\n"), u"Programme"_qs, QString(),
         TTranlationLanguageFileType::tlftFile},
        {"the settings folder wins", QByteArray("[TfmMain]\r\n10008 = Convertir\r\n"),
         QByteArray("[TfmMain]\n10003 = Programme\n"), QString(), u"Convertir"_qs,
         TTranlationLanguageFileType::tlftFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so each starts by removing the previous case's files.
        QFile::remove(settingsFolder() + u"fr.lng"_qs);
        QFile::remove(programFolder() + u"fr.lng"_qs);
        if (c.settingsFile)
            writeFile(settingsFolder() + u"fr.lng"_qs, *c.settingsFile);
        if (c.programFile)
            writeFile(programFolder() + u"fr.lng"_qs, *c.programFile);
        FTranslator.SetLanguage(u"fr"_qs);
        FakeWindow window(u"TfmMain"_qs);
        EXPECT_TRUE(FTranslator.Translate(&window));
        EXPECT_EQ(window.Texts.value(10003), c.browse);
        EXPECT_EQ(window.Texts.value(10008), c.convert);
        EXPECT_EQ(FTranslator.GetTranslationType(u"fr"_qs), c.type);
        EXPECT_EQ(FTranslator.GetTranslationType(QString()), c.type) << "empty code means the current language";
        // Unregisters the window before it goes out of scope, so the next SetLanguage does not
        // reach it.
        FTranslator.RemoveForm(&window);
    }
}

TEST_F(TranslatorTest, FileNamesFollowThePathList)
{
    // With an explicit folder the name is simply joined, whether or not the file exists.
    EXPECT_EQ(FTranslator.GetFileName(u"de"_qs, u"/x/"_qs), u"/x/de.lng"_qs);
    // Without a folder, the first folder in path order that holds the file wins. If none holds it,
    // the last folder is used.
    EXPECT_EQ(FTranslator.GetFileName(u"de"_qs), programFolder() + u"de.lng"_qs) << "none exists: the last folder";
    writeFile(programFolder() + u"de.lng"_qs, "1 = a\n");
    EXPECT_EQ(FTranslator.GetFileName(u"de"_qs), programFolder() + u"de.lng"_qs);
    writeFile(settingsFolder() + u"de.lng"_qs, "1 = a\n");
    EXPECT_EQ(FTranslator.GetFileName(u"de"_qs), settingsFolder() + u"de.lng"_qs);
    FTranslator.SetLanguage(u"de"_qs);
    EXPECT_EQ(FTranslator.GetFileName(QString()), settingsFolder() + u"de.lng"_qs);
    // New files are written to the first folder in the list.
    EXPECT_EQ(FTranslator.GetPathToWrite(), settingsFolder());

    // With no folders at all, both lookups give empty strings.
    FTranslator.SetPathList({});
    EXPECT_TRUE(FTranslator.GetFileName(u"de"_qs).isEmpty());
    EXPECT_TRUE(FTranslator.GetPathToWrite().isEmpty());
}

TEST_F(TranslatorTest, RefusesLanguageCodesThatLeaveTheFolder)
{
    // A file one level above the search folder that a crafted code would reach.
    writeFile(FDir.filePath(u"evil.lng"_qs), "[TfmMain]\n10003 = evil\n");
    writeFile(settingsFolder() + u"default.lng"_qs, "[TfmMain]\n10003 = default\n");
    FTranslator.SetLanguage(u"de"_qs);
    // Forward slashes, backslashes and ".." would all lead out of the search folder. Each is
    // refused in the same way.
    const QString codes[] = {u"../evil"_qs, u"..\\evil"_qs, u"sub/evil"_qs, u".."_qs};
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_FALSE(TVarnoltTranslator::IsSafeLanguageCode(code));
        EXPECT_TRUE(FTranslator.GetFileName(code).isEmpty());
        EXPECT_TRUE(FTranslator.GetFileName(code, settingsFolder()).isEmpty());
        EXPECT_EQ(FTranslator.GetTranslationType(code), TTranlationLanguageFileType::tlftNotAvailable);
        QStringList lines{u"stale"_qs};
        // A refused code clears the list passed in, so stale lines cannot be taken for its
        // content.
        FTranslator.GetLanguageFile(code, lines);
        EXPECT_TRUE(lines.isEmpty());
        // SetLanguage ignores a refused code and keeps "de".
        FTranslator.SetLanguage(code);
        EXPECT_EQ(FTranslator.Language(), u"de"_qs) << "a refused code is not taken as the language";
    }
    // «default» stands for no translation, even though default.lng exists in the settings folder.
    EXPECT_FALSE(FTranslator.IsTranslationAvailable(u"default"_qs)) << "\"default\" means no translation";
}

TEST_F(TranslatorTest, ResourceNamesOfLanguageCodes)
{
    struct Case
    {
        QString code;
        QString resourceName;
    };
    // Names are uppercased and only the first '-' becomes '_': "pt-br-x" gives "PT_BR-X". Mixed
    // case in the input makes no difference.
    const Case cases[] = {
        {u"fr"_qs, u"FR"_qs},
        {u"en-ca"_qs, u"EN_CA"_qs},
        {u"pt-br-x"_qs, u"PT_BR-X"_qs},
        {u"EN-ca"_qs, u"EN_CA"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(TVarnoltTranslator::GetResourceLanguageName(c.code), c.resourceName);
        EXPECT_EQ(FTranslator.GetResourceLanguageFileName(c.code), u"LNG_"_qs + c.resourceName);
    }
    FTranslator.SetLanguage(u"en-ca"_qs);
    EXPECT_EQ(FTranslator.GetResourceLanguageFileName(QString()), u"LNG_EN_CA"_qs);

    // These ten codes have built-in translations. "de-ch" has none and no file either, so it is
    // not available.
    for (const char *code : {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(FTranslator.IsResourceLanguageFileAvailable(QString::fromLatin1(code)));
        EXPECT_EQ(FTranslator.GetTranslationType(QString::fromLatin1(code)), TTranlationLanguageFileType::tlftResource);
    }
    EXPECT_FALSE(FTranslator.IsResourceLanguageFileAvailable(u"de-ch"_qs));
    EXPECT_EQ(FTranslator.GetTranslationType(u"de-ch"_qs), TTranlationLanguageFileType::tlftNotAvailable);
}

TEST_F(TranslatorTest, DefaultLanguageComesFromTheUsersLocale)
{
    struct Case
    {
        const char *locale;
        QString defaultLanguage;
        QString available;
    };
    // A locale like fr_CA gives "fr-ca", and the country is the text from index 3: "fr-ca".mid(3)
    // is "ca". The available language is the full code if it is built in ("en-ca"), else the
    // language part ("fr"), else «default» when neither exists ("ja").
    const Case cases[] = {
        {"fr_CA", u"fr-ca"_qs, u"fr"_qs},
        {"en_CA", u"en-ca"_qs, u"en-ca"_qs},
        {"en_US", u"en-us"_qs, u"en"_qs},
        {"de_CH", u"de-ch"_qs, u"de"_qs},
        {"pt_BR", u"pt-br"_qs, u"pt"_qs},
        {"uk_UA", u"uk-ua"_qs, u"uk"_qs},
        {"ja_JP", u"ja-jp"_qs, u"default"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        QuorvexTest::UseLocale(c.locale);
        EXPECT_EQ(FTranslator.GetDefaultLanguage(), c.defaultLanguage);
        EXPECT_EQ(FTranslator.GetDefaultCountry(), c.defaultLanguage.mid(3));
        EXPECT_EQ(FTranslator.GetInstallerLocale(), FTranslator.CurrentLocale()) << "no installer setting";
        EXPECT_EQ(FTranslator.GetDefaultAvailableLanguage(), c.available);
    }

    QuorvexTest::UseLocale("fr_CA");
    // A file for the full code in the settings folder comes before the built-in "fr".
    writeFile(settingsFolder() + u"fr-ca.lng"_qs, "[TfmMain]\n10003 = Fureter\n");
    EXPECT_EQ(FTranslator.GetDefaultAvailableLanguage(), u"fr-ca"_qs) << "a user's own fr-ca file is preferred";
}

TEST_F(TranslatorTest, ChangingTheLanguageRetranslatesRegisteredWindows)
{
    QStringList log;
    FakeWindow main(u"TfmMain"_qs, &log);
    FakeWindow editor(u"TfmSelfTranslate"_qs, &log);
    FakeWindow closed(u"TfmSelfUpdate"_qs, &log);
    // Translate registers the window and calls PostTranslate each time, even under «default» where
    // no texts apply. So the count at 655 is 2 from these calls, plus 1 for "de" and 1 for "ru",
    // giving 4.
    FTranslator.Translate(&main);
    FTranslator.Translate(&editor);
    FTranslator.Translate(&main); // a second registration does not translate it twice later
    FTranslator.Translate(&closed);
    FTranslator.RemoveForm(&closed);
    EXPECT_TRUE(main.Texts.isEmpty()) << "\"default\": no translation applies";
    log.clear();

    FTranslator.SetLanguage(u"de"_qs);
    // Each window is logged once, in registration order. The second registration of main added no
    // second entry, and the removed window is not reached.
    EXPECT_EQ(log, (QStringList{u"TfmMain"_qs, u"TfmSelfTranslate"_qs}));
    EXPECT_EQ(main.Texts.value(10003), u"Durchsuchen"_qs);
    EXPECT_EQ(editor.Texts.value(32010), u"Speichern"_qs);
    EXPECT_TRUE(closed.Texts.isEmpty());

    log.clear();
    FTranslator.SetLanguage(u"ru"_qs);
    EXPECT_EQ(log, (QStringList{u"TfmMain"_qs, u"TfmSelfTranslate"_qs}));
    EXPECT_EQ(main.Texts.value(10003), u"Обзор"_qs);
    EXPECT_EQ(main.PostTranslateCount, 4);

    // A window that closes another while it is being translated: the closed one is not reached.
    main.OnPostTranslate = [&] { FTranslator.RemoveForm(&editor); };
    log.clear();
    FTranslator.SetLanguage(u"pl"_qs);
    EXPECT_EQ(log, QStringList{u"TfmMain"_qs});
    // A null window is accepted and reported as success.
    EXPECT_TRUE(FTranslator.Translate(nullptr));
}

TEST_F(TranslatorTest, WindowsWithoutSectionGetTheDefaultSectionOrNothing)
{
    writeFile(settingsFolder() + u"xx.lng"_qs, "1 = fallback\n[TfmMain]\n10003 = x\n");
    writeFile(settingsFolder() + u"yy.lng"_qs, "[TfmMain]\n10003 = y\n");
    FakeWindow about(u"TfmAbout"_qs);

    // The language is set before the window registers, so this call adds no PostTranslate.
    FTranslator.SetLanguage(u"xx"_qs);
    FTranslator.Translate(&about);
    // "xx" has no «TfmAbout» section, so the window gets the entries above the first header.
    EXPECT_EQ(about.Texts, (QMap<quint16, QString>{{1, u"fallback"_qs}}));

    about.Texts.clear();
    FTranslator.SetLanguage(u"yy"_qs);
    EXPECT_TRUE(about.Texts.isEmpty());
    // "yy" has neither a matching section nor a default section, so no texts arrive, but
    // PostTranslate still runs. The count is 1 from the registration and 1 from this change.
    EXPECT_EQ(about.PostTranslateCount, 2) << "PostTranslate runs without a section too";

    // The third call comes even when the language has no file and no built-in translation.
    FTranslator.SetLanguage(u"zz"_qs); // no file at all
    EXPECT_EQ(about.PostTranslateCount, 3);
    FTranslator.RemoveForm(&about);
}

TEST_F(TranslatorTest, EveryTranslationReadsTheFileAfresh)
{
    const QString fileName = settingsFolder() + u"xx.lng"_qs;
    writeFile(fileName, "[TfmMain]\n10003 = first\n");
    FTranslator.SetLanguage(u"xx"_qs);
    FakeWindow main(u"TfmMain"_qs);
    FTranslator.Translate(&main);
    EXPECT_EQ(main.Texts.value(10003), u"first"_qs);
    writeFile(fileName, "[TfmMain]\n10003 = edited\n");
    // No contents are cached: the second call reads the edited file from disk.
    FTranslator.Translate(&main);
    EXPECT_EQ(main.Texts.value(10003), u"edited"_qs);
    FTranslator.RemoveForm(&main);
}

TEST_F(TranslatorTest, GetLanguageFileGivesTheRawLines)
{
    writeFile(settingsFolder() + u"de.lng"_qs, "\xEF\xBB\xBF[TfmMain]\r\n\r\n10003 = Suchen\r\n");
    QStringList lines;
    FTranslator.GetLanguageFile(u"de"_qs, lines);
    // The raw lines come back with the byte-order mark dropped, CR LF split, and the blank line
    // kept.
    EXPECT_EQ(lines, (QStringList{u"[TfmMain]"_qs, QString(), u"10003 = Suchen"_qs}));

    FTranslator.GetLanguageFile(u"it"_qs, lines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), u"[credits]"_qs);
    EXPECT_TRUE(lines.contains(u"10003 = Sfoglia"_qs));

    // A code with no file and no built-in text clears the lines left over from "it".
    FTranslator.GetLanguageFile(u"xx"_qs, lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(TranslatorTest, LocaleInfoCaptions)
{
    struct Case
    {
        const char *locale;
        QString countryLanguage;
        QString captionWithCountry;
        QString caption;
    };
    // The caption is "code - native language name ( native country name )", and the plain caption
    // drops the country. CountryLanguage is "language-country" with the country, or just the
    // language without it.
    const Case cases[] = {
        {"fr_CA", u"fr-ca"_qs, u"fr - français ( Canada )"_qs, u"fr - français"_qs},
        // The language keeps its plain name, not the regional "Schweizer Hochdeutsch".
        {"de_CH", u"de-ch"_qs, u"de - Deutsch ( Schweiz )"_qs, u"de - Deutsch"_qs},
        {"en_US", u"en-us"_qs, u"en - English ( United States )"_qs, u"en - English"_qs},
        {"uk_UA", u"uk-ua"_qs, u"uk - українська ( Україна )"_qs, u"uk - українська"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const quint32 id = TSystemLocales::LocaleId(QLocale(QString::fromLatin1(c.locale)));
        const TMyLocaleInfo withCountry = FTranslator.GetMyLocaleInfo(id, true);
        EXPECT_EQ(withCountry.LocaleID, id);
        EXPECT_EQ(withCountry.Language + u'-' + withCountry.Country, c.countryLanguage);
        EXPECT_EQ(withCountry.CountryLanguage, c.countryLanguage);
        EXPECT_EQ(withCountry.Caption, c.captionWithCountry);
        const TMyLocaleInfo plain = FTranslator.GetMyLocaleInfo(id, false);
        EXPECT_EQ(plain.CountryLanguage, withCountry.Language);
        EXPECT_EQ(plain.Caption, c.caption);
    }
    // A locale the platform knows no native names for shows its codes.
    const quint32 abkhazian = TSystemLocales::LocaleId(QLocale(u"ab_GE"_qs));
    // When the native names are missing, the lowercase codes stand in for both names.
    EXPECT_EQ(FTranslator.GetMyLocaleInfo(abkhazian, true).Caption, u"ab - ab ( ge )"_qs);
}

TEST(SharedTranslator, IsCreatedForTheAppNameAndTakesExtraFolders)
{
    // The shared translator persists between tests, so it is reset before use and again at the
    // end.
    ResetTranslator();
    SetTranslatorAppName(u"Quorvex"_qs);
    TVarnoltTranslator &translator = Translator();
    EXPECT_EQ(translator.AppName(), u"Quorvex"_qs);
    // By default the only folder is the application folder, with a trailing '/'.
    EXPECT_EQ(translator.PathList(), QStringList{QCoreApplication::applicationDirPath() + u'/'});
    EXPECT_EQ(translator.Language(), u"en"_qs) << "the en-US test locale has the built-in en translation";

    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    EXPECT_EQ(&AddTranslatorPath(settings.path()), &translator);
    // A folder is added with a trailing '/' added if it lacks one. Adding the same folder again,
    // with or without the slash, does not add a second entry. New folders go in front of the
    // application folder.
    AddTranslatorPath(settings.path() + u'/');
    EXPECT_EQ(translator.PathList(),
              (QStringList{settings.path() + u'/', QCoreApplication::applicationDirPath() + u'/'}));
    ResetTranslator();
}
