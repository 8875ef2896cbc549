// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

// The rows of a statement as the parse loop reports them: one column per column name, one row
// per reported row, cells as read. Rows arrive one by one during a parse and are held back until
// Publish, so a statement of a million rows reaches the view in a few batches instead of a
// million insertions. Sorting compares cell texts ignoring case.
class TSourceTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TSourceTableModel(QObject *parent = nullptr);

    // Removes every row and column and makes names the columns.
    void SetHeader(const QStringList &names);
    // Queues a row; it shows after the next Publish. Missing cells are empty, extra cells hidden.
    void AddRow(const QStringList &row);
    // Shows the queued rows.
    void Publish();
    // Removes everything.
    void Clear();

    const QStringList &Header() const { return FHeader; }
    // A shown row's cells.
    const QStringList &Row(int row) const { return FRows[std::size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList FHeader;
    std::vector<QStringList> FRows;
    std::vector<QStringList> FPending;
};
