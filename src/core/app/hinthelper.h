// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The result of a help look-up: the help text (empty when the name has no help) and a link for
// the Help button (empty when there is none; no entry of the help table sets one).
struct THintPackage
{
    QString Hint;
    QString ButtonURL;
};

// The help table that explains the main window's controls by their names, and the help panel's
// own texts. Texts can be translated in place (Translate); the look-up order never changes.
// Process-wide state: the current texts; ResetTexts brings back the built-in English ones.
// Never instantiated.
class THintHelper
{
public:
    THintHelper() = delete;

    // The help of the first table entry with a keyword anywhere in the control name s (letter
    // case, spaces and punctuation ignored; TMatchHelper::Match, not exact, not at the start).
    // An empty s, a name no entry matches, and a name matching the "Currency" entry (which stops
    // the look-up) give an empty Hint. product does not change the result.
    static THintPackage GetHint(const QString &s, const QString &product = QString());

    // "Hover your mouse over things that are not clear. …": shown when a control has no help.
    static QString DefaultHintText();
    // "Loaded row: " + row, while a statement's rows are parsed.
    static QString LoadedRowText(quint64 row);
    // The outcome of a load: "The file is loaded and %d bank or credit card transactions are
    // found." with count, its singular form for 1, or "The file is loaded, but no bank or credit
    // card transactions are found." when count < 1.
    static QString LoadOutcomeText(int count);
    // The outcome of a conversion: "%d transactions written to %s" (its singular form for 1).
    static QString SaveOutcomeText(int count, const QString &path);
    // The note on count rows of a load exported before: "%d transactions were exported before (see
    // the Exported column)." (its singular form for 1), with "; unchecked" when they were unchecked.
    static QString ExportedBeforeText(int count, bool unchecked);

    // Replaces a text of the main window's language section that belongs here: 10027, 10028 and
    // 10465 (the load outcomes), 10463 and 10464 (the conversion outcomes), 10614-10617 (the rows
    // exported before), 10439-10445, 10447, 10449, 10451-10460 (help texts of entries 1-7, 9, 10,
    // 11-19 and 23) and 10461 (the default help text). False for any other key.
    static bool Translate(int iKey, const QString &value);
    // The built-in English texts again (tests, and a switch back to the built-in language).
    static void ResetTexts();
};
