// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/reviewgridmodel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include "core/app/conversionsession.h"
#include "core/output/parsedtransactionview.h"
#include "support/qtprinters.h"

namespace
{

using View = TParsedTransactionView;

// Amounts and dates whose text order differs from their value order.
const QString statement = QStringLiteral("Date\tDescription\tAmount\n"
                                         "12/01/2023\tALPHA\t100.00\n"
                                         "01/15/2024\tBRAVO\t9.00\n"
                                         "03/02/2023\tCHARLIE\t-5.00\n"
                                         "11/30/2023\tDELTA\t20.50\n");

// Fixture: each test starts from the four-row statement loaded into a fresh session, with a model
// over the session's review rows. The item-model tester checks the model's Qt contract after every
// change and stops the test at the first breach.
class ReviewGridModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the view's shared settings before loading, so a date format left over from
        // another test cannot change the texts shown here.
        View::Reset();
        // ASSERT inside SetUp ends the test here if the statement does not load, before any cell
        // is read.
        ASSERT_EQ(session.LoadClipboardText(statement), TLoadStatus::Loaded);
        // The model is built before the statement is loaded. RowsRebuilt makes it take up the
        // loaded rows, and the row count of 4 checked below relies on it.
        model.RowsRebuilt();
    }

    // Returns the display text of column c from top to bottom. The tests compare it with expected
    // lists to check the order the rows are shown in.
    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 0; r < model.rowCount(); ++r)
            cells.append(model.index(r, c).data().toString());
        return cells;
    }

    // Members are initialised in declaration order. The session therefore exists before the model
    // takes its Review(), and the model exists before the tester takes its address.
    TConversionSession session;
    TReviewGridModel model{session.Review()};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ReviewGridModelTest, ShowsEveryRowCheckedWithTheViewColumns)
{
    ASSERT_EQ(model.rowCount(), 4);
    // The check box takes column 0, and the view's own columns follow it. So there is one column
    // more than the view's header has.
    EXPECT_EQ(model.columnCount(), View::Header().size() + 1) << "the view's columns and the Exported note";
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_EQ(model.index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << r;
    EXPECT_EQ(model.headerData(View::ColAmount, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    EXPECT_TRUE(model.index(0, View::ColAmount).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(model.index(0, View::ColMemo).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
}

TEST_F(ReviewGridModelTest, UncheckedRowsAreLeftOutOfTheConversion)
{
    // Unchecks row 1, the BRAVO row with 9.00. The call must report success before the conversion
    // list is read.
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    // Only the three rows still checked remain. The pointer loop confirms that the unchecked row's
    // transaction is not among them.
    const QList<TParsedTransaction *> list = session.PrepareTransactionList();
    ASSERT_EQ(list.size(), 3);
    for (const TParsedTransaction *T : list)
        EXPECT_NE(T, model.Transaction(1));
}

TEST_F(ReviewGridModelTest, NumericColumnsSortByValueAndTheSelectionFollowsItsRow)
{
    QItemSelectionModel selection(&model);
    // The row of 9.00 selected.
    selection.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Rows are told apart by their amounts.
    struct Case
    {
        const char *name;
        int column;
        QStringList ascending;
        QStringList descending;
    };
    // Expected amount columns after each sort. By value, Amount ascends -5.00, 9.00, 20.50,
    // 100.00, whereas as text "100.00" would precede "20.50". By date, ascending order runs
    // 03/02/2023, 11/30/2023, 12/01/2023, 01/15/2024, which puts 9.00 last, although "01/15/2024"
    // comes first as text.
    const Case cases[] = {
        {"Amount", View::ColAmount,
         {QStringLiteral("-5.00"), QStringLiteral("9.00"), QStringLiteral("20.50"), QStringLiteral("100.00")},
         {QStringLiteral("100.00"), QStringLiteral("20.50"), QStringLiteral("9.00"), QStringLiteral("-5.00")}},
        {"Date", View::ColDate,
         {QStringLiteral("-5.00"), QStringLiteral("20.50"), QStringLiteral("100.00"), QStringLiteral("9.00")},
         {QStringLiteral("9.00"), QStringLiteral("100.00"), QStringLiteral("20.50"), QStringLiteral("-5.00")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first call on a column sorts ascending and the second call on the same column sorts
        // descending. Moving to the Date column after Amount's descending sort starts ascending
        // again.
        model.SortByColumn(c.column);
        EXPECT_EQ(column(View::ColAmount), c.ascending);
        model.SortByColumn(c.column);
        EXPECT_EQ(column(View::ColAmount), c.descending);
        // After each reordering, the single selected row must still be the 9.00 row rather than
        // whatever row now sits at its old position.
        ASSERT_EQ(selection.selectedRows().size(), 1);
        EXPECT_EQ(selection.selectedRows().first().siblingAtColumn(View::ColAmount).data().toString(),
                  QStringLiteral("9.00"));
    }
}

TEST_F(ReviewGridModelTest, RefilledRowsShowNewTextsAndKeepTheirChecks)
{
    // Unchecks CHARLIE so the test can check that the refill keeps a check state that is not the
    // default.
    ASSERT_TRUE(model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    const QString before = model.index(0, View::ColDate).data().toString();
    View::SetViewDateFormat(QStringLiteral("yyyy-MM-dd"));
    // RowsRefilled regenerates the cell texts under the new date format without rebuilding the
    // rows.
    model.RowsRefilled();
    EXPECT_NE(model.index(0, View::ColDate).data().toString(), before);
    // 12/01/2023 becomes 2023-12-01, so the statement's dates were read month first.
    EXPECT_EQ(model.index(0, View::ColDate).data().toString(), QStringLiteral("2023-12-01"));
    EXPECT_EQ(model.index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Restores the default date format. An EXPECT failure does not end the test, so this line
    // still runs.
    View::Reset();
}

} // namespace
