// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/typemarkers.h"

#include <gtest/gtest.h>

#include "configroles.h"
#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

// A cell holding one kind's word or abbreviation is read as that kind. A cell mixing both kinds, a
// word inside a longer phrase, or a letter or digit among other tokens reads as None, though "1"
// alone reads as Credit.
TEST(TypeMarkers, CellsReadAsDebitOrCredit)
{
    struct TCase
    {
        const char16_t *cell;
        TTypeMarker expected;
    };
    const TCase cases[] = {
        {u"借 Dr", TTypeMarker::Debit},
        {u"贷 Cr", TTypeMarker::Credit},
        {u"借", TTypeMarker::Debit},
        {u"支出", TTypeMarker::Debit},
        {u"收入", TTypeMarker::Credit},
        {u"dr", TTypeMarker::Debit},
        {u"D", TTypeMarker::Debit},
        {u"1", TTypeMarker::Credit},
        {u"DR/DEBIT", TTypeMarker::Debit},
        // Not markers: a word that marks nothing, both kinds, a letter or a digit among words.
        {u"Credit card payment", TTypeMarker::None},
        {u"Debit Transfer", TTypeMarker::None},
        {u"借 Cr", TTypeMarker::None},
        {u"D 1", TTypeMarker::None},
        {u"Card", TTypeMarker::None},
        {u"", TTypeMarker::None},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cell).toStdString());
        EXPECT_EQ(ReadTypeMarker(QString::fromUtf16(c.cell)), c.expected);
    }
}

// The fixture sets a year-first preferred date format, so dates such as 2025-01-01 are read with
// the year first. It also resets the separator candidates, which DetectCSVConfig reorders.
class TypeColumnFromData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetNoBodyDetection(false);
        TSeparatorCandidates::Reset();
        TDateHelper::SetPreferredDateFormat(u"y/m/d"_qs);
    }
    void TearDown() override { TSeparatorCandidates::Reset(); }
};

// An empty expected column means DetectCSVConfig chose no type column. A column is only taken when
// it holds short markers of both kinds, whether or not its header names it.
TEST_F(TypeColumnFromData, ShortMarkersOfBothKindsMakeTheTypeColumn)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QString typeColumn;
    };
    const TCase cases[] = {
        {"an unnamed column of «借 Dr» and «贷 Cr»",
         u"序号,日期,方向,金额\n1,2025-01-01,贷 Cr,1.23\n2,2024-02-02,借 Dr,3.21", u"方向"_qs},
        {"a column named 借贷", u"交易日期,借贷,交易金额\n2025-01-01,贷 Cr,1.23\n2024-02-02,借 Dr,3.21", u"借贷"_qs},
        // Guards.
        {"flags of 0 and 1 are no markers",
         u"Date,Amount,Flag,Memo\n2020-01-02,3.50,0,Coffee\n2020-01-03,100.00,1,Salary", QString()},
        {"markers of one kind only", u"Date,Amount,Dir\n2020-01-02,3.50,借 Dr\n2020-01-03,100.00,借 Dr", QString()},
        {"long texts holding the words", u"Date,Amount,Note\n2020-01-02,3.50,DEBIT DEBIT DEBIT DEBIT\n"
                                         u"2020-01-03,100.00,CREDIT CREDIT CREDIT",
         QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        DetectCSVConfig(QuorvexTest::StatementLines(c.text), TDateHelper::GetCurrentDateFormat(), config);
        EXPECT_EQ(config.ColumnTypeField, c.typeColumn);
    }
}

} // namespace
