// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/languagechoices.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "core/i18n/varnolttranslator.h"

namespace
{

// Several hundred locales share a few dozen codes: ask the file system once per code.
class TAvailability
{
public:
    // The translator is only referenced, so it must outlive this object; each instance lives for a
    // single call's loop.
    explicit TAvailability(const TVarnoltTranslator &translator)
        : FTranslator(translator)
    {
    }

    bool operator()(const QString &code)
    {
        // A cached answer, true or false, is returned as is, so each distinct code reaches
        // IsTranslationAvailable at most once per instance.
        const auto found = FKnown.constFind(code);
        if (found != FKnown.cend())
            return *found;
        // An empty code counts as unavailable without asking the translator, and that false is
        // cached too.
        const bool available = !code.isEmpty() && FTranslator.IsTranslationAvailable(code);
        FKnown.insert(code, available);
        return available;
    }

private:
    const TVarnoltTranslator &FTranslator;
    QHash<QString, bool> FKnown;
};

void sortByCaption(QList<TLanguageChoice> &choices)
{
    // The sort is stable, so captions equal ignoring case keep their append order, which is locale
    // order.
    std::stable_sort(choices.begin(), choices.end(), [](const TLanguageChoice &a, const TLanguageChoice &b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
}

// Both entries of every locale (language first, then language-country), new captions only.
QList<TLanguageChoice> editorChoices(const TVarnoltTranslator &translator, const QList<quint32> &locales,
                                     bool onlyTranslated, const QString &current)
{
    TAvailability available(translator);
    QSet<QString> captions;
    QList<TLanguageChoice> choices;
    for (const quint32 locale : locales) {
        // The language-only entry is tried before language-country, so when both give the same
        // caption the language entry keeps it.
        for (const bool withCountry : {false, true}) {
            const TMyLocaleInfo info = translator.GetMyLocaleInfo(locale, withCountry);
            if (info.Language.isEmpty() || captions.contains(info.Caption))
                continue;
            // A caption is recorded only after this test passes, so a later locale with the same
            // caption and a translation can still be added.
            if (onlyTranslated && !available(info.CountryLanguage))
                continue;
            captions.insert(info.Caption);
            // Current is an exact, case-sensitive comparison here, unlike the menu's.
            choices.append({info.Caption, info.CountryLanguage, info.CountryLanguage == current});
        }
    }
    sortByCaption(choices);
    return choices;
}

} // namespace

QList<TLanguageChoice> TLanguageChoices::MenuLanguages(const TVarnoltTranslator &translator,
                                                       const QList<quint32> &locales)
{
    TAvailability available(translator);
    QSet<QString> captions;
    QList<TLanguageChoice> choices;
    for (const quint32 locale : locales) {
        TMyLocaleInfo info = translator.GetMyLocaleInfo(locale, true);
        // The language-only entry is tried only when the language-country one has no translation;
        // with neither, the locale adds nothing.
        if (!available(info.CountryLanguage)) {
            info = translator.GetMyLocaleInfo(locale, false);
            if (!available(info.CountryLanguage))
                continue;
        }
        // Duplicates are checked after availability, so the first translated locale in list order
        // keeps a caption.
        if (captions.contains(info.Caption))
            continue;
        captions.insert(info.Caption);
        const bool current = info.CountryLanguage.compare(translator.Language(), Qt::CaseInsensitive) == 0;
        choices.append({info.Caption, info.CountryLanguage, current});
    }
    sortByCaption(choices);
    return choices;
}

QList<TLanguageChoice> TLanguageChoices::ExistingTranslations(const TVarnoltTranslator &translator,
                                                              const QList<quint32> &locales)
{
    return editorChoices(translator, locales, true, translator.Language());
}

QList<TLanguageChoice> TLanguageChoices::AllLanguages(const TVarnoltTranslator &translator,
                                                      const QList<quint32> &locales)
{
    // Without the availability test, every locale with a language contributes both its entries.
    return editorChoices(translator, locales, false, translator.GetDefaultLanguage());
}
