// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QHash>
#include <QObject>

class QMenu;
class QTableView;
class QWidget;
class TReviewGridModel;

// Which columns the review grid shows: those holding data on some row, the others hidden so the
// payee and memo are in sight on a bank statement instead of sixteen split columns of 0.00.
// Deposit and Withdrawal, which repeat the amount, are hidden too.
// The header's context menu lists every column; a column the user shows or hides there stays so
// until the window closes, whatever later loads hold.
class TGridColumns : public QObject
{
    Q_OBJECT

public:
    // view and model: not owned, outlive this object.
    TGridColumns(QTableView *view, TReviewGridModel *model);

    // Shows and hides the columns for the rows there are now (after a load or a refill).
    void Update();
    // The menu of every column, checked when shown; toggling one is the user's choice.
    QMenu *CreateMenu(QWidget *parent);
    void SetShownByUser(int column, bool shown);

private:
    QTableView *FView;
    TReviewGridModel *FModel;
    QHash<int, bool> FUserChoice;
};
