// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/varnolttranslator.h"

#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/i18n/translatable.h"

namespace
{

QString withTrailingSeparator(const QString &folder)
{
    // An empty folder stays empty, so AddPath can refuse it. "lang" becomes "lang/" so that a code
    // and the extension can be appended directly.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An unreadable file gives no lines, the same as a missing one.
    return TLanguageFile::DecodeLines(file.readAll());
}

// Codes that can never name a file: the refused ones and the "no translation" code.
bool hasNoTranslation(const QString &code)
{
    return !TVarnoltTranslator::IsSafeLanguageCode(code) || code == TVarnoltTranslator::NoLanguage;
}

} // namespace

TVarnoltTranslator::TVarnoltTranslator(const QString &AppName)
    : FLanguage(NoLanguage.toString())
    , FAppName(AppName)
{
}

TVarnoltTranslator::~TVarnoltTranslator() = default;

bool TVarnoltTranslator::IsSafeLanguageCode(QStringView code)
{
    // A code is appended to folder names to form a file name, so codes holding a separator, "..",
    // or NUL are refused. "de-at" passes; "../de" and "a/b" do not.
    return !code.isEmpty() && !code.contains(u'/') && !code.contains(u'\\') && !code.contains(u"..")
        && !code.contains(QChar::Null);
}

bool TVarnoltTranslator::Translate(ITranslatable *O)
{
    // A null window has nothing to translate and still counts as success.
    if (!O)
        return true;
    // A copy: a window may translate another window from its handlers, which reloads the file.
    const QStringList *section = GetTranslateStrings(O->GetTranslateSectionName());
    const QStringList lines = section ? *section : QStringList();
    for (const QString &line : lines) {
        const TLanguageEntry entry = TLanguageFile::ParseEntry(line);
        // Every line is handed over. A line whose key is not a number arrives as key 0, which
        // windows ignore.
        O->Translate(entry.Key, entry.Value);
    }
    // PostTranslate runs even when no section matched, so a window can reapply its texts after
    // every language change.
    O->PostTranslate();
    // Translating the same window again does not register it twice.
    if (!FTranslatedForms.contains(O))
        FTranslatedForms.append(O);
    return true;
}

void TVarnoltTranslator::RemoveForm(ITranslatable *O)
{
    // removeAll removes every registration of O, so later language changes never call it.
    FTranslatedForms.removeAll(O);
}

void TVarnoltTranslator::LoadLanguageFile()
{
    // When no file can be read, the parsed content becomes empty, and previous sections are
    // dropped.
    FLanguageFileContent = TLanguageFile::Parse(readLanguageLines(FLanguage));
}

void TVarnoltTranslator::GetLanguageFile(const QString &aLanguage, QStringList &list) const
{
    list = readLanguageLines(aLanguage);
}

bool TVarnoltTranslator::IsTranslationAvailable(const QString &aLanguage) const
{
    return GetTranslationType(aLanguage) != TTranlationLanguageFileType::tlftNotAvailable;
}

TTranlationLanguageFileType TVarnoltTranslator::GetTranslationType(const QString &aLanguage) const
{
    // An empty code means the current language.
    const QString code = aLanguage.isEmpty() ? FLanguage : aLanguage;
    // A file on disk takes precedence over a resource for the same code.
    if (!existingDiskFile(code).isEmpty())
        return TTranlationLanguageFileType::tlftFile;
    if (IsResourceLanguageFileAvailable(code))
        return TTranlationLanguageFileType::tlftResource;
    return TTranlationLanguageFileType::tlftNotAvailable;
}

QString TVarnoltTranslator::GetResourceLanguageName(const QString &aLang)
{
    // Example: "pt-br" gives "PT_BR". Only the first dash is replaced, so "a-b-c" gives "A_B-C".
    QString name = aLang.toUpper();
    const qsizetype dash = name.indexOf(u'-');
    if (dash >= 0)
        name[dash] = u'_';
    return name;
}

QString TVarnoltTranslator::GetResourceLanguageFileName(const QString &aLang) const
{
    return u"LNG_"_qs + GetResourceLanguageName(aLang.isEmpty() ? FLanguage : aLang);
}

bool TVarnoltTranslator::IsResourceLanguageFileAvailable(const QString &aLang) const
{
    const QString path = resourcePath(aLang.isEmpty() ? FLanguage : aLang);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

const QStringList *TVarnoltTranslator::GetTranslateStrings(const QString &Name)
{
    // Read afresh for every window: a user editing a language file sees the change at once.
    LoadLanguageFile();
    return FLanguageFileContent.SectionOrDefault(Name);
}

QString TVarnoltTranslator::GetDefaultLanguage() const
{
    return GetLanguageForLocale(FCurrentLocale, true);
}

QString TVarnoltTranslator::GetDefaultCountry() const
{
    return MyGetLocaleStr(FCurrentLocale, TLocaleText::CountryCode, QString()).toLower();
}

quint32 TVarnoltTranslator::GetInstallerLocale() const
{
    // Without an installer locale, the current locale is used.
    return TSystemLocales::InstallerLocale(FAppName).value_or(FCurrentLocale);
}

QString TVarnoltTranslator::GetLanguageForLocale(quint32 Locale, bool AddCountry) const
{
    const QString language = MyGetLocaleStr(Locale, TLocaleText::LanguageCode, QString()).toLower();
    const QString country = MyGetLocaleStr(Locale, TLocaleText::CountryCode, QString()).toLower();
    // Example: language "de" with country "at" gives "de-at", and the same locale without
    // AddCountry gives "de".
    if (!AddCountry || country.isEmpty())
        return language;
    return language + u'-' + country;
}

QString TVarnoltTranslator::GetDefaultAvailableLanguage() const
{
    const quint32 installer = GetInstallerLocale();
    // Installer locale before the current one, and each with country before without. With the
    // installer on de-AT and only a "de" translation present, the answer is "de".
    const QString candidates[] = {
        GetLanguageForLocale(installer, true),
        GetLanguageForLocale(installer, false),
        GetLanguageForLocale(FCurrentLocale, true),
        GetLanguageForLocale(FCurrentLocale, false),
    };
    for (const QString &code : candidates) {
        if (!code.isEmpty() && IsTranslationAvailable(code))
            return code;
    }
    // When no candidate has a translation, the no-translation code is returned.
    return NoLanguage.toString();
}

TMyLocaleInfo TVarnoltTranslator::GetMyLocaleInfo(quint32 LocaleID, bool CaptionCountry) const
{
    TMyLocaleInfo info;
    info.LocaleID = LocaleID;
    info.Language = MyGetLocaleStr(LocaleID, TLocaleText::LanguageCode, QString()).toLower();
    info.Country = MyGetLocaleStr(LocaleID, TLocaleText::CountryCode, QString()).toLower();
    // A missing native name falls back to the code itself, so the caption is never left without a
    // name.
    const QString languageName = MyGetLocaleStr(LocaleID, TLocaleText::NativeLanguageName, info.Language);
    if (CaptionCountry) {
        info.CountryLanguage = info.Country.isEmpty() ? info.Language : info.Language + u'-' + info.Country;
        const QString countryName = MyGetLocaleStr(LocaleID, TLocaleText::NativeCountryName, info.Country);
        // Example: "de - Deutsch ( Schweiz )", with spaces inside the parentheses.
        info.Caption = info.Language + u" - "_qs + languageName + u" ( "_qs + countryName + u" )"_qs;
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = info.Language + u" - "_qs + languageName;
    }
    return info;
}

QString TVarnoltTranslator::GetFileName(const QString &aLang, const QString &aPath) const
{
    const QString code = aLang.isEmpty() ? FLanguage : aLang;
    // An unsafe code gives an empty name, and the caller must not write anything.
    if (!IsSafeLanguageCode(code))
        return QString();
    // aPath is used exactly as given; no separator is added between it and the code.
    if (!aPath.isEmpty())
        return aPath + code + LanguageFileExtension;
    const QString existing = existingDiskFile(code);
    // With no existing file and a non-empty path list, the new name points into the last search
    // folder. AddPath only prepends, so later calls to it never change that folder.
    if (!existing.isEmpty() || FPathList.isEmpty())
        return existing;
    return FPathList.last() + code + LanguageFileExtension;
}

QString TVarnoltTranslator::GetPathToWrite() const
{
    // The first folder is the one most recently prepended by AddPath, or the first given to
    // SetPathList.
    return FPathList.isEmpty() ? QString() : FPathList.first();
}

QString TVarnoltTranslator::MyGetLocaleStr(quint32 Locale, TLocaleText LocaleType, const QString &Default) const
{
    const QString text = TSystemLocales::LocaleText(Locale, LocaleType);
    return text.isEmpty() ? Default : text;
}

void TVarnoltTranslator::SetLanguage(const QString &aLanguage)
{
    // An unsafe code is ignored outright: the language stays and no window is retranslated.
    if (!IsSafeLanguageCode(aLanguage))
        return;
    FLanguage = aLanguage;
    // By index: a window may leave the list while it is being translated.
    for (qsizetype i = 0; i < FTranslatedForms.size(); ++i)
        Translate(FTranslatedForms.at(i));
}

void TVarnoltTranslator::SetPathList(const QStringList &paths)
{
    FPathList.clear();
    for (const QString &path : paths)
        FPathList.append(withTrailingSeparator(path));
}

void TVarnoltTranslator::AddPath(const QString &folder)
{
    const QString path = withTrailingSeparator(folder);
    // Prepending makes the newest folder the first one searched. A folder already listed keeps its
    // place.
    if (!path.isEmpty() && !FPathList.contains(path))
        FPathList.prepend(path);
}

QString TVarnoltTranslator::existingDiskFile(const QString &code) const
{
    if (hasNoTranslation(code))
        return QString();
    // The first folder holding the file wins, so a folder added later overrides the application
    // folder.
    for (const QString &folder : FPathList) {
        const QString name = folder + code + LanguageFileExtension;
        if (QFileInfo(name).isFile())
            return name;
    }
    return QString();
}

QString TVarnoltTranslator::resourcePath(const QString &code) const
{
    if (hasNoTranslation(code))
        return QString();
    // Example: "pt-br" gives ResourceFolder followed by "LNG_PT_BR".
    return ResourceFolder + u"LNG_"_qs + GetResourceLanguageName(code);
}

QStringList TVarnoltTranslator::readLanguageLines(const QString &code) const
{
    const QString diskFile = existingDiskFile(code);
    // A disk file shadows the built-in resource of the same code.
    if (!diskFile.isEmpty())
        return readLines(diskFile);
    const QString resource = resourcePath(code);
    return resource.isEmpty() ? QStringList() : readLines(resource);
}

namespace
{

QString &sharedAppName()
{
    // Both function-local statics are created on first use, whichever function reaches them first.
    static QString name;
    return name;
}

std::unique_ptr<TVarnoltTranslator> &sharedTranslator()
{
    static std::unique_ptr<TVarnoltTranslator> translator;
    return translator;
}

} // namespace

TVarnoltTranslator &Translator()
{
    std::unique_ptr<TVarnoltTranslator> &translator = sharedTranslator();
    if (!translator) {
        // The translator is created lazily with the name stored so far. A name set later reaches
        // it through SetAppName.
        translator = std::make_unique<TVarnoltTranslator>(sharedAppName());
        // Without an application object there is no search folder, and only resources can supply a
        // language.
        if (QCoreApplication::instance())
            translator->SetPathList({QCoreApplication::applicationDirPath()});
        // The first language is chosen here. No window is registered yet, so nothing is
        // retranslated.
        translator->SetLanguage(translator->GetDefaultAvailableLanguage());
    }
    return *translator;
}

void SetTranslatorAppName(const QString &AppName)
{
    sharedAppName() = AppName;
    // Before the translator exists, the name is only stored and is used when it is created.
    if (sharedTranslator())
        sharedTranslator()->SetAppName(AppName);
}

TVarnoltTranslator &AddTranslatorPath(const QString &folder)
{
    // This creates the translator if needed, so a folder added here is searched before the
    // application folder.
    TVarnoltTranslator &translator = Translator();
    translator.AddPath(folder);
    return translator;
}

void ResetTranslator()
{
    // The next Translator() call builds a new instance with the default language and no registered
    // windows.
    sharedTranslator().reset();
}
