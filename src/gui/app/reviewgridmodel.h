// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include <QHash>
#include <QSet>
#include <QList>
#include <QStringList>

#include "core/app/reviewrows.h"

class TParsedTransaction;

// The review grid's model over the session's review rows: one row per transaction in display
// order, one column per transaction view column, a check box in the first column. Cell texts are
// the view's texts, made when a row is first shown and kept until the rows are refilled, so a
// statement of a million rows costs nothing until it is scrolled. The model holds no row data of
// its own: the rows and their checks live in TReviewRows.
class TReviewGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // rows: not owned, outlives the model.
    explicit TReviewGridModel(TReviewRows &rows, QObject *parent = nullptr);

    // Takes the column titles and right-aligned columns of the transaction view (at creation and
    // after a translation), then shows the rows anew.
    void PopulateColumnHeader();
    // Captions shown for view titles (a translation); a title without one shows itself.
    void SetTitleCaptions(const QHash<QString, QString> &captions);
    // The rows were rebuilt (count and order may differ): everything is shown anew and the
    // selection is lost.
    void RowsRebuilt();
    // The rows kept their order and checks, their texts changed: every cell is shown anew and
    // the selection stays.
    void RowsRefilled();
    // Only check marks changed: the check boxes are shown anew, the texts stay.
    void ChecksChanged();
    // Which view columns hold data on some row (TReviewRows::HoldingColumns).
    const ColumnsHoldingData::TColumns &HoldingColumns() const { return FRows.HoldingColumns(); }
    // Sorts by a column as a click on its caption does (direction switched per column); the
    // selection follows its rows.
    void SortByColumn(int column);

    TParsedTransaction *Transaction(int row) const;

    // The last column, after those of the transaction view: a note per transaction (where it was
    // exported before), shown when HasNotes. Its title is "Exported" (translated like the others).
    using TNote = std::function<QString(const TParsedTransaction *)>;
    void SetNotes(TNote note, bool hasNotes);
    int NoteColumn() const { return int(FTitles.size()); }
    bool HasNotes() const { return FHasNotes; }
    // Rows drawn in red: the balance breaks there.
    void SetMarkedRows(QSet<const TParsedTransaction *> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList &Cells(const TParsedTransaction &T) const;

    TReviewRows &FRows;
    QStringList FTitles;
    QHash<QString, QString> FCaptions;
    QList<bool> FRightAligned;
    TNote FNote;
    bool FHasNotes = false;
    QSet<const TParsedTransaction *> FMarked;
    // Cell texts of the rows shown so far, by transaction; emptied when the rows change.
    mutable QHash<const TParsedTransaction *, QStringList> FCells;
};
