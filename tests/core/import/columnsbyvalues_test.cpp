// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnsbyvalues.h"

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

using QuorvexTest::MappedRoles;
using QuorvexTest::StatementLines;

// SetUp gives the same starting state as the recognizer tests: body detection on, no separator
// guesses kept, month-first dates and dots allowed. TearDown clears the separator guesses again
// because they are global.
class ColumnsByValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetNoBodyDetection(false);
        TSeparatorCandidates::Reset();
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        TDateHelper::ConsiderDotAsSeparator(true);
    }
    void TearDown() override { TSeparatorCandidates::Reset(); }
};

// The rules by values take part in the whole recognition of a statement.
TEST_F(ColumnsByValues, RecognitionUsesThem)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QStringList expected;
    };
    // Each text is a case where names alone fall short. The first has no money word in its header.
    // The second has no header and amounts followed by a currency code. The third has a leading
    // column of DEBIT/CREDIT words that must not become the memo, and that column gets no role.
    const TCase cases[] = {
        {"whole yen with a balance, no money named",
         u"Date,Description,Yen,Left\n2023/04/07,Shop,3146,5113\n2023/04/27,Card,-3086,2027",
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Yen"_qs, u"BalanceField=Left"_qs}},
        {"amounts with a code after a decimal comma, no header",
         u"2020-01-02;Coffee shop;-355,91 PLN\n2020-01-03;Salary;1000,00 PLN",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}},
        {"debit and credit words give the memo away",
         u"Details,Posting Date,Description,Amount\nDEBIT,3/18/2016,Payment to card,-2680.89\n"
         u"CREDIT,3/15/2016,EMPLOYER INC DIRECT DEP,2590.73",
         {u"DateField=Posting Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        // The config is not cleared first. The whole DetectCSVConfig pipeline fills it, and the
        // values rules take part in that pipeline.
        DetectCSVConfig(StatementLines(c.text), TDateHelper::GetCurrentDateFormat(), config);
        EXPECT_EQ(MappedRoles(config), c.expected);
    }
}

TEST_F(ColumnsByValues, NoDataRowsChangeNothing)
{
    TCSVConfig config;
    ClearCSVConfig(config);
    config.MemoField = u"Details"_qs;
    // The copy taken here lets the check below compare every field of the config, not only the
    // mapped roles.
    const TCSVConfig before = config;
    // A header line with no rows under it, and then an empty text, give the value rules nothing to
    // read. The config must come out equal to the copy both times.
    MatchColumnsByValues(StatementLines(u"Details,Date,Amount"), config);
    EXPECT_EQ(config, before);
    MatchColumnsByValues(QStringList(), config);
    EXPECT_EQ(config, before);
}

} // namespace
