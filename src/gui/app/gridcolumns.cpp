// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/gridcolumns.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include "core/output/columnsholdingdata.h"
#include "core/output/parsedtransactionview.h"
#include "gui/app/reviewgridmodel.h"

TGridColumns::TGridColumns(QTableView *view, TReviewGridModel *model)
    : QObject(view)
    , FView(view)
    , FModel(model)
{
    // A model reset can change every column's data, so visibility is worked out again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { Update(); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // A check box changing leaves the texts as they were.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    Update();
            });
    QHeaderView *header = view->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &at) {
        // The menu is built afresh on each request, so its checks show the current state;
        // WA_DeleteOnClose frees it once it closes.
        QMenu *menu = CreateMenu(FView);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(header->mapToGlobal(at));
    });
}

void TGridColumns::Update()
{
    const ColumnsHoldingData::TColumns &holding = FModel->HoldingColumns();
    const bool empty = FModel->rowCount() == 0;
    for (int column = 0; column < FModel->columnCount(); ++column) {
        // Before anything is loaded the grid shows its usual columns.
        bool shown = empty || (std::size_t(column) < holding.size() && holding[std::size_t(column)]);
        // The order of these steps sets who wins: holding data first, then the note column and the
        // two split columns, and last the user's choice, which applies even to an empty grid.
        if (!empty && column == FModel->NoteColumn())
            shown = FModel->HasNotes();
        // Deposit and Withdrawal split the Amount column in two: shown when asked for.
        if (!empty && (column == TParsedTransactionView::ColDeposit || column == TParsedTransactionView::ColWithdrawal))
            shown = false;
        if (const auto choice = FUserChoice.constFind(column); choice != FUserChoice.constEnd())
            shown = *choice;
        FView->setColumnHidden(column, !shown);
    }
}

QMenu *TGridColumns::CreateMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("mnGridColumns"));
    for (int column = 0; column < FModel->columnCount(); ++column) {
        QAction *action = menu->addAction(FModel->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        // Each check starts from whether the column is shown now, not from the user's earlier
        // choice.
        action->setChecked(!FView->isColumnHidden(column));
        connect(action, &QAction::toggled, this, [this, column](bool shown) { SetShownByUser(column, shown); });
    }
    return menu;
}

void TGridColumns::SetShownByUser(int column, bool shown)
{
    // Recording the choice lets later calls to Update keep it over what the data would decide.
    FUserChoice.insert(column, shown);
    FView->setColumnHidden(column, !shown);
    // A column being shown is fitted to its contents, since while hidden it kept no width matching
    // the current rows.
    if (shown)
        FView->resizeColumnToContents(column);
}
