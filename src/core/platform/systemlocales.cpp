// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/systemlocales.h"

#include <QHash>

#include "core/platform/localeinfo.h"

namespace
{

// Identifier layout: language in bits 20-31, script in bits 10-19, territory in bits 0-9.
// Every real language value is at least 2, so no identifier collides with the small constants
// (1024) that stand for the user's locale.
constexpr int scriptShift = 10;
constexpr int languageShift = 20;
constexpr quint32 fieldMask = (1u << scriptShift) - 1;
static_assert(QLocale::LastTerritory <= fieldMask && QLocale::LastScript <= fieldMask);
static_assert(QLocale::LastLanguage < (1u << (32 - languageShift)));

QLocale userLocale()
{
    return QLocale(LocaleInfo().Name);
}

// The native name of a language without a regional variant. The platform names the language of
// some locales after their region ("Schweizer Hochdeutsch", "American English", "español de
// México"); a menu of languages wants the plain name, which is the one most of the language's
// locales carry.
QString plainNativeLanguageName(QLocale::Language language)
{
    static QHash<int, QString> cache;
    const auto cached = cache.constFind(language);
    if (cached != cache.cend())
        return *cached;
    QHash<QString, int> votes;
    QString best;
    for (const QLocale &locale : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString name = locale.nativeLanguageName();
        if (name.isEmpty())
            continue;
        const int count = ++votes[name];
        if (best.isEmpty() || count > votes.value(best))
            best = name;
    }
    cache.insert(language, best);
    return best;
}

} // namespace

QList<quint32> TSystemLocales::InstalledLocales()
{
    static const QList<quint32> installed = [] {
        QList<quint32> ids;
        for (const QLocale &locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            if (locale.language() != QLocale::C)
                ids.append(LocaleId(locale));
        }
        return ids;
    }();
    return installed;
}

quint32 TSystemLocales::LocaleId(const QLocale &locale)
{
    return (static_cast<quint32>(locale.language()) << languageShift)
        | (static_cast<quint32>(locale.script()) << scriptShift) | static_cast<quint32>(locale.territory());
}

std::optional<QLocale> TSystemLocales::LocaleFor(quint32 localeId)
{
    if (localeId == UserDefaultLocale)
        return userLocale();
    const quint32 language = localeId >> languageShift;
    const quint32 script = (localeId >> scriptShift) & fieldMask;
    const quint32 territory = localeId & fieldMask;
    if (language <= QLocale::C || language > QLocale::LastLanguage || script > QLocale::LastScript
        || territory > QLocale::LastTerritory)
        return std::nullopt;
    const QLocale locale(static_cast<QLocale::Language>(language), static_cast<QLocale::Script>(script),
                         static_cast<QLocale::Territory>(territory));
    // QLocale falls back to another locale (finally C) for a combination it has no data for.
    if (locale.language() != static_cast<QLocale::Language>(language))
        return std::nullopt;
    return locale;
}

QString TSystemLocales::LocaleText(quint32 localeId, TLocaleText what)
{
    const std::optional<QLocale> locale = LocaleFor(localeId);
    if (!locale || locale->language() == QLocale::C)
        return QString();
    switch (what) {
    case TLocaleText::LanguageCode:
        return QLocale::languageToCode(locale->language());
    case TLocaleText::CountryCode:
        return locale->territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale->territory());
    case TLocaleText::NativeLanguageName:
        return plainNativeLanguageName(locale->language());
    case TLocaleText::NativeCountryName:
        return locale->nativeTerritoryName();
    }
    return QString();
}

std::optional<quint32> TSystemLocales::InstallerLocale(const QString &appName)
{
    Q_UNUSED(appName);
    return std::nullopt;
}
