// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QList>
#include <QStringList>

// The field separators a statement is tried with: comma, tab, semicolon and pipe at first. Every
// guess moves its default separator to the front, so the most recent default wins a tie. The
// list is process-wide and lives until the program ends.
class TSeparatorCandidates
{
public:
    TSeparatorCandidates() = delete;

    // The candidates in the order they are tried.
    static const QList<QChar> &List();
    // Moves `separator` to the front, adding it when it is not a candidate yet; the others keep
    // their relative order.
    static void MoveToFront(QChar separator);
    // Back to comma, tab, semicolon, pipe (tests).
    static void Reset();
};

// The separator that splits the first 20 lines into the most fields, trying the candidates in
// order (the earlier one wins a tie) after moving `defaultSeparator` to the front. An empty line
// list gives `defaultSeparator`; so does text without any candidate character.
QChar GuessFieldSeparator(const QStringList &lines, QChar defaultSeparator);
