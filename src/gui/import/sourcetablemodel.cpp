// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/sourcetablemodel.h"

#include <algorithm>
#include <cstdint>

#include <QBrush>
#include <QFont>

#include "core/app/foldedtextkeys.h"
#include "core/import/csvreader.h"
#include "gui/app/offwindowthread.h"

namespace
{
// Split rows kept at most; scrolling through a huge statement starts over.
constexpr qsizetype cellCacheLimit = 4000;
// From this many rows on a sort takes long enough to be done on another thread.
constexpr std::size_t sortOffThreadFrom = 50000;

// The positions in rows (line numbers of lines) in the order of their cells of column, texts
// compared ignoring case, equal cells in the order of their rows. The cells are read out of their
// lines and folded once; the other cells of a line are passed over, not made. The lines are read
// in their own order, as they lie in memory: after another sort the rows' order jumps all over a
// large statement, and reading in it would mostly wait for memory.
std::vector<std::size_t> sortedPositions(const QStringList &lines, const std::vector<qsizetype> &rows, int column,
                                         QChar separator, Qt::SortOrder order)
{
    constexpr std::uint32_t noKey = UINT32_MAX;
    std::vector<int> shownAt(std::size_t(lines.size()), -1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] >= 0 && rows[row] < lines.size())
            shownAt[std::size_t(rows[row])] = int(row);
    }
    TFoldedTextKeys keys;
    std::vector<std::uint32_t> keyOfRow(rows.size(), noKey);
    QString scratch;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (const int row = shownAt[std::size_t(line)]; row >= 0)
            keyOfRow[std::size_t(row)] = keys.Key(CSVFieldAt(lines.at(line), column, separator, scratch));
    }
    // Rows the pass above did not reach: a line shown twice, a line number out of range.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (keyOfRow[row] != noKey)
            continue;
        const qsizetype line = rows[row];
        keyOfRow[row] = keys.Key(line >= 0 && line < lines.size() ? CSVFieldAt(lines.at(line), column, separator, scratch)
                                                                  : QStringView());
    }
    keys.Reserve(rows.size());
    for (const std::uint32_t key : keyOfRow)
        keys.AddKey(key);
    return keys.SortedPositions(order == Qt::DescendingOrder);
}

// rows (line numbers) in ascending order. Line numbers are counted rather than compared: one pass
// over a million rows and one over the lines.
std::vector<qsizetype> inLineOrder(const std::vector<qsizetype> &rows, qsizetype lineCount)
{
    std::vector<qsizetype> sorted;
    if (std::is_sorted(rows.begin(), rows.end()))
        return rows;
    if (!std::all_of(rows.begin(), rows.end(), [lineCount](qsizetype line) { return line >= 0 && line < lineCount; })) {
        sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    std::vector<std::uint32_t> shown(std::size_t(lineCount), 0);
    for (const qsizetype line : rows)
        ++shown[std::size_t(line)];
    sorted.reserve(rows.size());
    for (qsizetype line = 0; line < lineCount; ++line)
        sorted.insert(sorted.end(), shown[std::size_t(line)], line);
    return sorted;
}

} // namespace

TSourceTableModel::TSourceTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TSourceTableModel::SetHeader(const QStringList &names, const QStringList &lines, QChar separator)
{
    beginResetModel();
    FHeader = names;
    FLines = lines;
    FSeparator = separator;
    FRows.clear();
    FPending.clear();
    FCells.clear();
    FLeftOut.clear();
    endResetModel();
}

void TSourceTableModel::MarkLeftOut(qsizetype line, const QString &reason)
{
    FLeftOut.insert(line, reason);
    // Marks come once per parse, after its rows: the view repaints what it shows.
    if (!FRows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, std::max(0, columnCount() - 1)),
                         {Qt::ForegroundRole, Qt::ToolTipRole});
}

void TSourceTableModel::AddRow(qsizetype line)
{
    FPending.push_back(line);
}

void TSourceTableModel::AddRows(const std::vector<unsigned> &lines)
{
    FPending.insert(FPending.end(), lines.begin(), lines.end());
}

void TSourceTableModel::Publish()
{
    if (FPending.empty())
        return;
    const int first = int(FRows.size());
    beginInsertRows({}, first, first + int(FPending.size()) - 1);
    if (FRows.empty())
        FRows.swap(FPending);
    else
        FRows.insert(FRows.end(), FPending.begin(), FPending.end());
    FPending.clear();
    endInsertRows();
}

void TSourceTableModel::Clear()
{
    SetHeader({}, {}, u',');
}

void TSourceTableModel::ShowRowsOf(const TSourceTableModel &other)
{
    beginResetModel();
    FHeader = other.FHeader;
    FLines = other.FLines;
    FSeparator = other.FSeparator;
    FRows = inLineOrder(other.FRows, FLines.size());
    FPending.clear();
    FCells.clear();
    endResetModel();
}

const QStringList &TSourceTableModel::Cells(int row) const
{
    const qsizetype line = FRows[std::size_t(row)];
    auto found = FCells.constFind(line);
    if (found != FCells.cend())
        return *found;
    if (FCells.size() >= cellCacheLimit)
        FCells.clear();
    QStringList cells;
    if (line >= 0 && line < FLines.size())
        SplitCSVFields(FLines.at(line), cells, FSeparator);
    return *FCells.insert(line, std::move(cells));
}

QStringList TSourceTableModel::Row(int row) const
{
    QStringList cells = Cells(row).mid(0, FHeader.size());
    while (cells.size() < FHeader.size())
        cells.append(QString());
    return cells;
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
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole)
        return Cells(index.row()).value(index.column());
    if (role == Qt::ForegroundRole || role == Qt::ToolTipRole)
        return LeftOutRole(index.row(), role);
    // A column that was given a role is tinted, so the chosen columns stand out from the rest;
    // translucent, so it reads on light and dark palettes alike.
    if (role == Qt::BackgroundRole && !FRoles.isEmpty() && FRoles.contains(FHeader.value(index.column())))
        return QBrush(QColor(60, 120, 216, 48));
    return {};
}

QVariant TSourceTableModel::LeftOutRole(int row, int role) const
{
    if (FLeftOut.isEmpty() || row < 0 || std::size_t(row) >= FRows.size())
        return {};
    const auto found = FLeftOut.constFind(FRows[std::size_t(row)]);
    if (found == FLeftOut.constEnd())
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(Qt::gray);
    return found.value();
}

QVariant TSourceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && (role == Qt::ForegroundRole || role == Qt::ToolTipRole))
        return LeftOutRole(section, role);
    if (orientation == Qt::Horizontal && section >= 0 && section < FHeader.size()) {
        const auto found = FRoles.constFind(FHeader[section]);
        if (role == Qt::FontRole && found != FRoles.constEnd()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && found != FRoles.constEnd())
            return QVariant(FHeader[section] + QStringLiteral("\n\u2192 ") + *found);
        // A narrow column cuts its name; the tooltip shows it whole.
        if (role == Qt::ToolTipRole)
            return FHeader[section];
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < FHeader.size() ? QVariant(FHeader[section]) : QVariant();
}

bool TSourceTableModel::SetRoles(const QHash<QString, QString> &roles)
{
    if (roles == FRoles)
        return false;
    FRoles = roles;
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    return true;
}

void TSourceTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // A large table is ordered on another thread, from copies of its rows and lines (the lines
    // shared, not copied), while this one paints it as it is.
    const QStringList lines = FLines;
    const std::vector<qsizetype> rows = FRows;
    const QChar separator = FSeparator;
    std::vector<std::size_t> positions;
    OffWindowThread::Run([&] { positions = sortedPositions(lines, rows, column, separator, order); },
                         rows.size() >= sortOffThreadFrom);
    // Events handled meanwhile may have shown other rows: their order is not this one.
    if (rows != FRows || !lines.isSharedWith(FLines))
        return;

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<qsizetype> sorted(FRows.size());
    std::vector<int> newPosition(FRows.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        sorted[i] = FRows[std::size_t(positions[i])];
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
