// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/i18n/languagefile.h"
#include "core/platform/systemlocales.h"

class ITranslatable;

// Where the translation of a language comes from.
enum class TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

// What the language menu and the translation editor show for one locale.
struct TMyLocaleInfo
{
    quint32 LocaleID = 0;
    QString Language;        // ISO 639, lower case: "fr"
    QString Country;         // ISO 3166, lower case: "ca"
    QString CountryLanguage; // the code language files are named by: "fr-ca" or "fr"
    QString Caption;         // "fr - français ( Canada )" or "fr - français"
};

// Translates windows from language files. A language code is a lower-case ISO 639 code,
// optionally "-" and a lower-case ISO 3166 code ("en", "en-ca"); "default" means no translation
// applies and windows keep their built-in texts. A language's file is «code.lng» in the first
// folder of PathList that holds one, else the built-in translation ":/i18n/LNG_<CODE>".
//
// A code becomes part of a file name, so a code holding a path separator or ".." is refused: it
// has no file, no built-in translation, and SetLanguage ignores it.
//
// Windows are held by non-owning pointers: each window calls RemoveForm before it is destroyed.
class TVarnoltTranslator
{
public:
    static constexpr QStringView NoLanguage = u"default";
    static constexpr QStringView LanguageFileExtension = u".lng";
    static constexpr QStringView ResourceFolder = u":/i18n/";

    explicit TVarnoltTranslator(const QString &AppName);
    ~TVarnoltTranslator();
    TVarnoltTranslator(const TVarnoltTranslator &) = delete;
    TVarnoltTranslator &operator=(const TVarnoltTranslator &) = delete;

    // Hands the window the entries of its section (or of "---default---"), calls its
    // PostTranslate and remembers it for re-translation. A null window does nothing. Always true.
    bool Translate(ITranslatable *O);
    // Forgets a window.
    void RemoveForm(ITranslatable *O);
    // Reads the current language's file (disk file first, else built-in) into the sections.
    void LoadLanguageFile();
    // The raw lines of a language's file (disk first, else built-in, else none) into list.
    void GetLanguageFile(const QString &aLanguage, QStringList &list) const;
    bool IsTranslationAvailable(const QString &aLanguage) const;
    // An empty code means the current language.
    TTranlationLanguageFileType GetTranslationType(const QString &aLanguage) const;
    // The code upper-cased with its first "-" replaced by "_": "en-ca" gives "EN_CA".
    static QString GetResourceLanguageName(const QString &aLang);
    // "LNG_" + GetResourceLanguageName; an empty code means the current language.
    QString GetResourceLanguageFileName(const QString &aLang) const;
    bool IsResourceLanguageFileAvailable(const QString &aLang) const;
    // Reloads the current file and answers the lines of section Name, else of "---default---",
    // else nullptr. The lines belong to the translator and live until the next reload.
    const QStringList *GetTranslateStrings(const QString &Name);
    // «language-country» of the current locale, and its country alone.
    QString GetDefaultLanguage() const;
    QString GetDefaultCountry() const;
    // The locale the installer recorded, else the current locale.
    quint32 GetInstallerLocale() const;
    // The locale's language code, with "-" and the country code when AddCountry; lower case.
    QString GetLanguageForLocale(quint32 Locale, bool AddCountry) const;
    // The first of the installer locale's «language-country» and «language», then the current
    // locale's, that has a translation; else "default".
    QString GetDefaultAvailableLanguage() const;
    TMyLocaleInfo GetMyLocaleInfo(quint32 LocaleID, bool CaptionCountry) const;
    // With aPath: aPath + aLang + ".lng". Without: the first existing file along PathList, else
    // the name in the last folder. An empty aLang means the current language. Empty for a
    // refused code or an empty path list.
    QString GetFileName(const QString &aLang, const QString &aPath = QString()) const;
    // The first folder of PathList (where the editor saves); empty when there is none.
    QString GetPathToWrite() const;
    // One text of the platform's locale information, Default when the platform has none.
    QString MyGetLocaleStr(quint32 Locale, TLocaleText LocaleType, const QString &Default) const;

    // Whether a code may become part of a file name: not empty, no "/", "\" or "..".
    static bool IsSafeLanguageCode(QStringView code);

    const QString &Language() const { return FLanguage; }
    // Stores the code and re-translates every registered window in registration order.
    void SetLanguage(const QString &aLanguage);
    // Folders searched for language files, in search order, each ending with "/".
    const QStringList &PathList() const { return FPathList; }
    void SetPathList(const QStringList &paths);
    // Puts a folder in front of the search folders unless it is among them already.
    void AddPath(const QString &folder);
    const QString &AppName() const { return FAppName; }
    void SetAppName(const QString &name) { FAppName = name; }
    quint32 CurrentLocale() const { return FCurrentLocale; }

private:
    QString existingDiskFile(const QString &code) const;
    QString resourcePath(const QString &code) const;
    QStringList readLanguageLines(const QString &code) const;

    QString FLanguage;
    quint32 FCurrentLocale = TSystemLocales::UserDefaultLocale;
    QString FAppName;
    QList<ITranslatable *> FTranslatedForms;
    TLanguageFile FLanguageFileContent;
    QStringList FPathList;
};

// The shared translator, created on first use for the name given to SetTranslatorAppName, with
// the program's folder as its search folder and GetDefaultAvailableLanguage as its language.
TVarnoltTranslator &Translator();
void SetTranslatorAppName(const QString &AppName);
// Puts folder in front of the shared translator's search folders unless it is there already.
TVarnoltTranslator &AddTranslatorPath(const QString &folder);
// Frees the shared translator (tests); the next Translator() creates it afresh.
void ResetTranslator();
