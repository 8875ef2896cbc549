// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>

#include <QList>
#include <QLocale>
#include <QString>

// Which text of a locale LocaleText answers.
enum class TLocaleText {
    LanguageCode,       // ISO 639 code as the platform writes it: "en", "fr", "agq"
    CountryCode,        // ISO 3166 code as the platform writes it: "CA", "DE"
    NativeLanguageName, // the language in its own words, without a regional variant: "Deutsch"
    NativeCountryName,  // the country in the locale's language: "Schweiz"
};

// The locales installed on the system and what the platform knows about them, each named by a
// numeric locale identifier. An identifier packs the language, script and territory of a
// QLocale; the identifier UserDefaultLocale stands for the user's default locale, which is the
// locale of the process-wide locale record (LocaleInfo().Name), so tests that set that record
// also set the user's locale. There is no installer setting on this platform.
class TSystemLocales
{
public:
    static constexpr quint32 UserDefaultLocale = 1024;

    // Every installed locale except the C locale, in the platform's order.
    static QList<quint32> InstalledLocales();
    // The identifier of a locale. Never UserDefaultLocale.
    static quint32 LocaleId(const QLocale &locale);
    // The locale an identifier names (UserDefaultLocale: the user's); nullopt for an identifier
    // that names no locale.
    static std::optional<QLocale> LocaleFor(quint32 localeId);
    // One text of a locale; empty when the platform has none (an unknown identifier, a locale
    // without territory, a language whose native name the platform does not know).
    static QString LocaleText(quint32 localeId, TLocaleText what);
    // The locale the program's installer recorded for appName. Linux installs have no such
    // record: always nullopt.
    static std::optional<quint32> InstallerLocale(const QString &appName);
};
