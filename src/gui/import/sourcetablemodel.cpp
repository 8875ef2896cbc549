// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/sourcetablemodel.h"

#include <algorithm>

TSourceTableModel::TSourceTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TSourceTableModel::SetHeader(const QStringList &names)
{
    beginResetModel();
    FHeader = names;
    FRows.clear();
    FPending.clear();
    endResetModel();
}

void TSourceTableModel::AddRow(const QStringList &row)
{
    FPending.push_back(row);
}

void TSourceTableModel::Publish()
{
    if (FPending.empty())
        return;
    const int first = int(FRows.size());
    beginInsertRows({}, first, first + int(FPending.size()) - 1);
    if (FRows.empty()) {
        FRows.swap(FPending);
    } else {
        FRows.insert(FRows.end(), std::make_move_iterator(FPending.begin()), std::make_move_iterator(FPending.end()));
        FPending.clear();
    }
    endInsertRows();
}

void TSourceTableModel::Clear()
{
    SetHeader({});
}

int TSourceTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TSourceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FHeader.size());
}

QVariant TSourceTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    const QStringList &row = FRows[std::size_t(index.row())];
    return index.column() < row.size() ? row[index.column()] : QString();
}

QVariant TSourceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < FHeader.size() ? QVariant(FHeader[section]) : QVariant();
}

void TSourceTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const auto cell = [column](const QStringList &row) {
        return column < row.size() ? QStringView(row[column]) : QStringView();
    };
    // Sort positions rather than rows, so the selection can follow its rows afterwards.
    std::vector<int> positions(FRows.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = int(i);
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        const int c = cell(FRows[std::size_t(a)]).compare(cell(FRows[std::size_t(b)]), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<QStringList> sorted;
    sorted.reserve(FRows.size());
    std::vector<int> newPosition(FRows.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        sorted.push_back(std::move(FRows[std::size_t(positions[i])]));
        newPosition[std::size_t(positions[i])] = int(i);
    }
    FRows.swap(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? createIndex(newPosition[std::size_t(index.row())], index.column()) : index);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
