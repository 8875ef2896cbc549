// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// What the help panel in the lower left corner of the main window shows: its text and whether
// the Help button is visible with which link. The session owns one; the window renders it and
// shows SetHint's result as the tooltip of the control pointed at.
class THelpPanel
{
public:
    // Starts with the default help text and the button hidden.
    explicit THelpPanel(const QString &productName = QString());

    const QString &Text() const { return FText; }
    bool ButtonVisible() const { return !FButtonURL.isEmpty(); }
    // The link the Help button opens; kept until a text without a link is shown.
    const QString &ButtonURL() const { return FButtonURL; }
    // Whether the button opens the folder of a written file rather than a help page.
    bool ButtonOpensFolder() const { return FButtonOpensFolder; }

    // AsIs: shows s unchanged, hides the button, returns empty (load outcomes, progress).
    // Otherwise s is a control's name: shows its help, or the default help text when it has
    // none, and returns the help text (empty when none: the control then gets no tooltip).
    QString SetHint(const QString &s, bool AsIs);

    // The default help text (window created).
    void ShowDefault();
    // "Loaded row: " + row.
    void ShowLoadedRow(quint64 row);
    // The outcome text of a load with count transactions.
    void ShowLoadOutcome(int count);
    // "%d transactions written to PATH", the button opening the file's folder.
    void ShowSaveOutcome(int count, const QString &path);
    // Adds the note on count rows exported before (unchecked: they were unchecked) to the text
    // shown; said anew with the outcome of a load after a language change.
    void AddExportedNote(int count, bool unchecked);
    // Empties the panel (at the end of a file load).
    void ClearText();
    // After a language change: the outcome of a load or a save shown now is said anew in the
    // current language (the button stays); any other text stays as it is.
    void Retranslate();

private:
    QString FProductName;
    QString FText;
    QString FButtonURL;
    bool FButtonOpensFolder = false;
    // What the panel shows, when it is an outcome that can be said again.
    enum class TOutcome { None, Load, Save };
    TOutcome FOutcome = TOutcome::None;
    int FOutcomeCount = 0;
    QString FOutcomePath;
    int FExportedCount = 0; // the note on rows exported before, when shown
    bool FExportedUnchecked = false;
};
