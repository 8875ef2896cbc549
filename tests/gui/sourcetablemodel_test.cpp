// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/sourcetablemodel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include "core/recognition/datehelper.h"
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
    const QStringList lines{u"A;B"_qs, u"1;\"x;y\""_qs, u"2"_qs, u"3;z;extra"_qs};
    model.SetHeader({u"A"_qs, u"B"_qs}, lines, u';');
    model.AddRow(1);
    model.AddRow(2);
    EXPECT_EQ(model.rowCount(), 0);
    model.Publish();
    EXPECT_EQ(model.rowCount(), 2);
    model.AddRow(3);
    model.Publish();
    EXPECT_EQ(column(model, 1), (QStringList{u"x;y"_qs, QString(), u"z"_qs}));
    EXPECT_EQ(model.Row(2), (QStringList{u"3"_qs, u"z"_qs})) << "extra cells are hidden";
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"B"_qs);
    model.SetHeader({u"C"_qs}, lines, u';');
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(SourceTableModel, ShowingRowsLeavesTheDateRulesAlone)
{
    // Splitting a line during a parse lets a date with "/" switch the dot rule off; showing the
    // line again later must not.
    TDateHelper::ConsiderDotAsSeparator(true);
    TSourceTableModel model;
    model.SetHeader({u"Date"_qs, u"Amount"_qs}, {u"01/02/2024,1.5"_qs}, u',');
    model.AddRow(0);
    model.Publish();
    EXPECT_EQ(model.index(0, 0).data().toString(), u"01/02/2024"_qs);
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    TDateHelper::ConsiderDotAsSeparator(false);
}

TEST(SourceTableModel, SortsByTextIgnoringCaseAndTheSelectionFollowsItsRow)
{
    TSourceTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetHeader({u"Payee"_qs, u"Amount"_qs}, {u"bravo,10"_qs, u"Alpha,9"_qs, u"charlie,100"_qs, u"alpha,8"_qs}, u',');
    for (int line = 0; line < 4; ++line)
        model.AddRow(line);
    model.Publish();
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    model.sort(0, Qt::AscendingOrder);
    // Equal ignoring case keeps the read order.
    EXPECT_EQ(column(model, 0), (QStringList{u"Alpha"_qs, u"alpha"_qs, u"bravo"_qs, u"charlie"_qs}));
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows().first().data().toString(), u"bravo"_qs);

    // Text order, as the source table compares: "100" before "9".
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(model, 1), (QStringList{u"9"_qs, u"8"_qs, u"100"_qs, u"10"_qs}));

    // Texts equal ignoring case keep the order shown before the click, not the read order.
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(column(model, 0), (QStringList{u"bravo"_qs, u"charlie"_qs, u"alpha"_qs, u"Alpha"_qs}));
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(model, 0), (QStringList{u"alpha"_qs, u"Alpha"_qs, u"bravo"_qs, u"charlie"_qs}));

    // Another table showing these rows shows them in the order they were read.
    TSourceTableModel copy;
    copy.ShowRowsOf(model);
    EXPECT_EQ(column(copy, 0), (QStringList{u"bravo"_qs, u"Alpha"_qs, u"charlie"_qs, u"alpha"_qs}));
    EXPECT_EQ(copy.Header(), model.Header());
}

} // namespace
