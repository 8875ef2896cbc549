// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/sourcetablemodel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include "support/qtprinters.h"

namespace
{

QStringList column(const TSourceTableModel &model, int c)
{
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells.append(model.index(r, c).data().toString());
    return cells;
}

TEST(SourceTableModel, RowsShowOnlyWhenPublishedAndShortRowsReadEmpty)
{
    TSourceTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetHeader({QStringLiteral("A"), QStringLiteral("B")});
    model.AddRow({QStringLiteral("1"), QStringLiteral("x")});
    model.AddRow({QStringLiteral("2")});
    EXPECT_EQ(model.rowCount(), 0);
    model.Publish();
    EXPECT_EQ(model.rowCount(), 2);
    model.AddRow({QStringLiteral("3"), QStringLiteral("y"), QStringLiteral("extra")});
    model.Publish();
    EXPECT_EQ(column(model, 1), (QStringList{QStringLiteral("x"), QString(), QStringLiteral("y")}));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
    model.SetHeader({QStringLiteral("C")});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(SourceTableModel, SortsByTextIgnoringCaseAndTheSelectionFollowsItsRow)
{
    TSourceTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetHeader({QStringLiteral("Payee"), QStringLiteral("Amount")});
    model.AddRow({QStringLiteral("bravo"), QStringLiteral("10")});
    model.AddRow({QStringLiteral("Alpha"), QStringLiteral("9")});
    model.AddRow({QStringLiteral("charlie"), QStringLiteral("100")});
    model.Publish();
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(model, 0), (QStringList{QStringLiteral("Alpha"), QStringLiteral("bravo"), QStringLiteral("charlie")}));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows().first().data().toString(), QStringLiteral("bravo"));

    // Text order, as the source table compares: "100" before "9".
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(model, 1), (QStringList{QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("10")}));
}

} // namespace
