// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QString>

class TVarnoltTranslator;

// One language offered in the Language menu or in a list of the translation editor.
struct TLanguageChoice
{
    QString Caption;  // "fr - français ( Canada )"
    QString Language; // "fr-ca"
    bool Current = false;
};

// The languages the windows offer, computed from the installed locales without widgets.
class TLanguageChoices
{
public:
    // The Language menu: for each locale in order, its «language-country» entry when that has a
    // translation, else its «language» entry when that has one, else nothing; a caption already
    // taken is skipped. Sorted by caption ignoring case; Current marks the translator's language
    // (ignoring case).
    static QList<TLanguageChoice> MenuLanguages(const TVarnoltTranslator &translator, const QList<quint32> &locales);
    // The editor's list of existing translations: for each locale its «language» entry, then its
    // «language-country» entry, each when it has a translation and its caption is new. Sorted;
    // Current marks the translator's language (exact comparison).
    static QList<TLanguageChoice> ExistingTranslations(const TVarnoltTranslator &translator,
                                                      const QList<quint32> &locales);
    // The editor's list of languages to translate into: the same entries without the test for a
    // translation. Current marks the user's own «language-country» (GetDefaultLanguage).
    static QList<TLanguageChoice> AllLanguages(const TVarnoltTranslator &translator, const QList<quint32> &locales);
};
