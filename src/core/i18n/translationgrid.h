// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TVarnoltTranslator;

// One row of the translation editor: an entry of a language file with the reference language's
// text beside it, or a line that is no entry (a section header, a blank line), which is shown
// as it is and cannot be edited.
struct TTranslationRow
{
    QString Source; // entries: the reference text; other lines: the line itself
    QString Key;    // entries: the key as written before "=", trimmed
    QString Value;  // entries: the translation
    bool Editable = false;
};

// Outcome of writing a language file.
struct TLanguageFileSaveResult
{
    enum class TCode { Ok, Empty, WriteFailed };
    TCode Code = TCode::Ok;
    QString Details; // the system's description of a write failure

    bool Ok() const { return Code == TCode::Ok; }
};

// The lines of a language file being translated, without widgets.
class TTranslationGrid
{
public:
    // Fills the grid for target language T with reference R: T's file when T has a translation;
    // unless that gave at least one line, R's file when R has one (a new translation starts as a
    // copy of its reference); with neither, the grid keeps its rows. Then every entry gets R's
    // text of the same key in the same section as its source, or its own text when R lacks it.
    void Load(const TVarnoltTranslator &translator, const QString &target, const QString &reference);
    // The same with the lines given: fileLines replaces the rows unless it is empty, in which
    // case fallbackLines does unless it is empty too.
    void LoadLines(const QStringList &fileLines, const QStringList &fallbackLines, const QStringList &referenceLines);

    const QList<TTranslationRow> &Rows() const { return FRows; }
    // Sets the translation of an entry row; false for a row that is no entry or out of range.
    // Line breaks become spaces: a language file holds one line per entry.
    bool SetValue(qsizetype row, const QString &value);
    // The file lines: entries as «key = translation», other lines as they were.
    QStringList Lines() const;
    // Writes Lines() as UTF-8 into fileName, replacing it in one step. An empty grid writes
    // nothing and answers Empty.
    TLanguageFileSaveResult Save(const QString &fileName) const;

private:
    QList<TTranslationRow> FRows;
};
