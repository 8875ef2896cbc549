// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// The rows of a statement as the parse loop reports them: one column per column name, one row
// per reported row, cells as read. A row is kept as the number of its line: its cells are split
// from the line again when it is shown (a few thousand shown rows are remembered), so a
// statement of a million rows costs four bytes a row here instead of a string per cell. The
// lines are shared with whoever read them, never copied. Rows arrive one by one during a parse
// and are held back until Publish, so they reach the view in a few batches instead of a million
// insertions. Sorting compares cell texts ignoring case.
class TSourceTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TSourceTableModel(QObject *parent = nullptr);

    // Removes every row and makes names the columns; rows added from now on are lines of lines,
    // split at separator.
    void SetHeader(const QStringList &names, const QStringList &lines, QChar separator);
    // The role each column was given (column name → role caption), shown under its name.
    // Answers whether the captions changed.
    bool SetRoles(const QHash<QString, QString> &roles);
    // Queues the row read from line number line (0-based); it shows after the next Publish.
    // Missing cells are empty, extra cells hidden.
    void AddRow(qsizetype line);
    // The same for many rows at once (a whole parse taken over from another thread).
    void AddRows(const std::vector<unsigned> &lines);
    // Shows the queued rows.
    void Publish();
    // Removes everything, lines included.
    void Clear();
    // Marks the row read from line number line as left out of the transactions: it is shown grey
    // with `reason` as its tooltip (on its cells and its row number). SetHeader forgets the marks.
    void MarkLeftOut(qsizetype line, const QString &reason);
    // The reason line was left out for; empty when it was not.
    QString LeftOutReason(qsizetype line) const { return FLeftOut.value(line); }
    // Shows what other shows: the same columns and the same rows of the same lines, in the
    // order of their lines (as they were parsed, whatever other was sorted by).
    void ShowRowsOf(const TSourceTableModel &other);

    const QStringList &Header() const { return FHeader; }
    const QStringList &Lines() const { return FLines; }
    QChar Separator() const { return FSeparator; }
    // A shown row's cells, one per column.
    QStringList Row(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QHash<QString, QString> FRoles;
    const QStringList &Cells(int row) const;
    // The grey and the tooltip of a left-out row; nothing for the others.
    QVariant LeftOutRole(int row, int role) const;

    QStringList FHeader;
    QStringList FLines;
    QChar FSeparator = u',';
    // Line numbers of the shown rows in display order, and of the rows not yet published.
    std::vector<qsizetype> FRows;
    std::vector<qsizetype> FPending;
    // Why a line was left out, by line number.
    QHash<qsizetype, QString> FLeftOut;
    // Split cells of the rows shown lately, by line number; emptied when it grows too large.
    mutable QHash<qsizetype, QStringList> FCells;
};
