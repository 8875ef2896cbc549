// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/import/rowfilter.h"

// The icon of a message box.
enum class TMessageKind { Information, Warning, Error, Question };

// What a conversion session tells its shell: the main window shows message boxes, fills its
// source table and help panel and lets pending events run; the quiet command line prints the
// messages to standard error and ignores the rest. Every member has a harmless default, so a
// shell overrides only what it shows.
class ISessionObserver
{
public:
    virtual ~ISessionObserver() = default;

    // A message box with the product name as caption. For a question the answer is returned
    // (true for Yes); for the other kinds the result is ignored.
    virtual bool ShowMessage(const QString &text, TMessageKind kind)
    {
        Q_UNUSED(text);
        Q_UNUSED(kind);
        return false;
    }
    // The help panel's text changed ("Loaded row: 200", a load outcome, empty after a file load,
    // a control's help); the whole panel, Help button included, is the session's HelpPanel().
    virtual void ShowStatus(const QString &text) { Q_UNUSED(text); }
    // Lets pending window events run (at most every 200 ms while rows are parsed).
    virtual void ProcessPendingEvents() { }

    // The source table: its column names with the lines being parsed (already stripped of
    // leading blank lines; they stay unchanged until the next SourceHeader) and their field
    // separator, then every parsed row with the 0-based number of its line in those lines.
    virtual void SourceHeader(const QStringList &header, const QStringList &lines, QChar separator)
    {
        Q_UNUSED(header);
        Q_UNUSED(lines);
        Q_UNUSED(separator);
    }
    virtual void SourceRow(unsigned rowNumber, const QStringList &row)
    {
        Q_UNUSED(rowNumber);
        Q_UNUSED(row);
    }
    // The rows of the source table that the parse left out, with their line numbers and why;
    // comes after the last SourceRow of a parse.
    virtual void RowsLeftOut(const std::vector<TLeftOutRow> &rows) { Q_UNUSED(rows); }
    // The review rows were rebuilt or refilled (their order, checks or transactions changed).
    virtual void ReviewChanged() { }
    // A load finished: true shows the Transactions page, false the Source page's raw view.
    virtual void LoadFinished(bool foundTransactions) { Q_UNUSED(foundTransactions); }
};
