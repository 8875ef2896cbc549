// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/reviewgridmodel.h"

#include <vector>

#include <QColor>

#include "core/output/parsedtransactionview.h"
#include "gui/app/offwindowthread.h"

namespace
{
// Texts of this many rows are kept at most; scrolling through a huge statement starts over.
constexpr qsizetype cellCacheLimit = 20000;
// From this many rows on a sort takes long enough to be done on another thread.
constexpr qsizetype sortOffThreadFrom = 50000;
// The note column's title is also its caption key, so a translation can replace it the same way as
// the view's titles.
const QString noteTitle = QStringLiteral("Exported");
}

TReviewGridModel::TReviewGridModel(TReviewRows &rows, QObject *parent)
    : QAbstractTableModel(parent)
    , FRows(rows)
{
    // The titles are filled here so columnCount and NoteColumn are right before any view asks.
    PopulateColumnHeader();
}

void TReviewGridModel::PopulateColumnHeader()
{
    beginResetModel();
    FTitles = TParsedTransactionView::Header();
    const QStringList &right = TParsedTransactionView::RightColumns();
    FRightAligned.clear();
    // FRightAligned runs parallel to FTitles, with one flag per title, so a column index serves
    // both.
    for (const QString &title : std::as_const(FTitles))
        FRightAligned.append(right.contains(title));
    // Cached texts were made for the old columns and are dropped.
    FCells.clear();
    endResetModel();
}

void TReviewGridModel::SetTitleCaptions(const QHash<QString, QString> &captions)
{
    FCaptions = captions;
    // With no titles, the range would end at -1.
    if (!FTitles.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(FTitles.size()) - 1);
}

void TReviewGridModel::RowsRebuilt()
{
    // A reset rather than dataChanged, because the row count and order may differ. The cache is
    // keyed by transaction, and its texts may be stale.
    beginResetModel();
    FCells.clear();
    endResetModel();
}

void TReviewGridModel::RowsRefilled()
{
    // Dropping the cache without a reset keeps the selection. dataChanged over every cell makes
    // views ask again, and Cells makes the texts anew.
    FCells.clear();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TReviewGridModel::ChecksChanged()
{
    // Only column 0 carries a check box, and only its check role is announced.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void TReviewGridModel::SortByColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    // The rows are ordered on another thread while this one paints them as they are; the cells
    // it reads then are made with the view's patterns, and so are those the sort reads.
    TParsedTransactionView::SetFormats(false);
    // order[position] is the old row now shown at position. It is computed before
    // layoutAboutToBeChanged, so views keep painting the old order while the work runs. Below
    // sortOffThreadFrom rows it runs here at once.
    std::vector<qsizetype> order;
    OffWindowThread::Run([&] { order = FRows.SortedOrder(column, FRows.NextDirection(column)); },
                         FRows.Count() >= sortOffThreadFrom);
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The order is applied between the two layout signals, as Qt requires.
    FRows.SortedByColumn(column, order);
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        // newRow inverts the order. For example, order {2, 0, 1} gives newRow[2]=0, newRow[0]=1
        // and newRow[1]=2, so an index on old row 2 moves to row 0.
        std::vector<int> newRow(order.size());
        for (std::size_t position = 0; position < order.size(); ++position)
            newRow[std::size_t(order[position])] = int(position);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &old : before)
            after.append(old.isValid() ? index(newRow[std::size_t(old.row())], old.column()) : QModelIndex());
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

TParsedTransaction *TReviewGridModel::Transaction(int row) const
{
    // An out-of-range row answers null.
    return row >= 0 && row < FRows.Count() ? FRows.At(row).Transaction : nullptr;
}

int TReviewGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FRows.Count());
}

int TReviewGridModel::columnCount(const QModelIndex &parent) const
{
    // The extra column is the note column, counted whether or not notes are set.
    return parent.isValid() ? 0 : int(FTitles.size()) + 1;
}

const QStringList &TReviewGridModel::Cells(const TParsedTransaction &T) const
{
    auto found = FCells.constFind(&T);
    if (found != FCells.cend())
        return *found;
    // At the limit the whole cache is dropped, not one entry. The 20000th new row starts it over.
    if (FCells.size() >= cellCacheLimit)
        FCells.clear();
    QStringList cells;
    TParsedTransactionView::CSVRow(T, false, cells);
    // The returned reference is used at once by data. A later insert or clear into FCells can
    // invalidate it.
    return *FCells.insert(&T, std::move(cells));
}

QVariant TReviewGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // A row may hold no transaction; it then shows empty texts.
        const TParsedTransaction *T = FRows.At(index.row()).Transaction;
        if (index.column() == NoteColumn())
            return T && FNote ? FNote(T) : QString();
        // value() gives an empty text for a column past the row's cells.
        return T ? Cells(*T).value(index.column()) : QString();
    }
    case Qt::BackgroundRole:
        if (FMarked.contains(FRows.At(index.row()).Transaction))
            return QColor(255, 205, 205);
        return {};
    case Qt::CheckStateRole:
        // The check lives in TReviewRows, so sorting and rebuilding keep it with its row.
        if (index.column() == 0)
            return FRows.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (FRightAligned.value(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

bool TReviewGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Any value but Qt::Checked unchecks the row.
    FRows.SetChecked(index.row(), value.toInt() == Qt::Checked);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Asked for every row of a column when a header repaints after a large selection: kept to a
// bounds check.
Qt::ItemFlags TReviewGridModel::flags(const QModelIndex &index) const
{
    // A column above NoteColumn is the same as one at or past columnCount.
    if (!index.isValid() || index.model() != this || index.row() >= FRows.Count() || index.column() > NoteColumn())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void TReviewGridModel::SetNotes(TNote note, bool hasNotes)
{
    // Nothing is emitted here, so the views show the notes on their next repaint or refresh.
    FNote = std::move(note);
    FHasNotes = hasNotes;
}

void TReviewGridModel::SetMarkedRows(QSet<const TParsedTransaction *> rows)
{
    FMarked = std::move(rows);
    // Announces the background role for every cell, since any row may have gained or lost its
    // mark.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant TReviewGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The note column comes first: it lies past FTitles and would otherwise fall through to the
    // base class.
    if (orientation == Qt::Horizontal && section == NoteColumn() && role == Qt::DisplayRole)
        return FCaptions.value(noteTitle, noteTitle);
    if (orientation != Qt::Horizontal || section < 0 || section >= FTitles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return FCaptions.value(FTitles[section], FTitles[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (FRightAligned[section] ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}
