// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/dateorderproof.h"

#include <gtest/gtest.h>

#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/model/accountregistry.h"
#include "core/model/securityregistry.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// These are order indices, passed as the preferred setting and compared directly with proof.Order.
constexpr int MDY = 0;
constexpr int DMY = 1;
constexpr int YMD = 2;
using R = TDateOrderReason;

TEST(DateOrderProofTest, DecidesOneOrderFromAllCells)
{
    // preferred is the setting handed to ProveDateOrder. provingCell is filled only when the
    // reason is ProvedByCell. For "29.02.21", D/M/Y gives 29 February 2021, which does not exist,
    // and M/D/Y has month 29, so only Y/M/D (2029-02-21) is left. For 03/05, 03/07 and 04/01,
    // reading M/D spans 5 March to 1 April, while D/M spans 4 January to 3 July, so the span beats
    // a D/M setting.
    const struct
    {
        const char *name;
        QStringList cells;
        int preferred;
        int order;
        TDateOrderReason reason;
        QString provingCell;
    } cases[] = {
        { "a day above 12 proves day first", { u"01.02.2020"_qs, u"13.02.2020"_qs, u"02.03.2020"_qs }, MDY, DMY,
            R::ProvedByCell, u"13.02.2020"_qs },
        { "a day above 12 proves month first", { u"02/01/2020"_qs, u"02/13/2020"_qs }, DMY, MDY, R::ProvedByCell,
            u"02/13/2020"_qs },
        { "a four-digit first piece proves year first", { u"2020-01-05"_qs, u"2020-02-06"_qs }, MDY, YMD,
            R::ProvedByCell, u"2020-01-05"_qs },
        { "the proving cell is the one that ruled out the last other order",
            { u"2020/01/05"_qs, u"2020/01/13"_qs }, DMY, YMD, R::ProvedByCell, u"2020/01/05"_qs },
        { "month first keeps a statement's dates within a month", { u"03/05/2020"_qs, u"03/07/2020"_qs,
            u"04/01/2020"_qs }, DMY, MDY, R::SmallestSpan, {} },
        { "day first keeps a statement's dates within a month", { u"05/03/2020"_qs, u"07/03/2020"_qs,
            u"01/04/2020"_qs }, MDY, DMY, R::SmallestSpan, {} },
        { "dotted two-digit year alone reads day first", { u"04.11.20"_qs }, MDY, DMY, R::DottedDates, {} },
        { "equal spans with slashes follow the setting", { u"06/12/2021"_qs, u"06/12/2021"_qs }, MDY, MDY,
            R::Setting, {} },
        { "equal spans with slashes follow the setting, day first", { u"06/12/2021"_qs }, DMY, DMY, R::Setting,
            {} },
        { "a two-digit first piece is no year while day or month fits", { u"11/05/20"_qs }, MDY, MDY, R::Setting,
            {} },
        { "a time after a comma, a space or a T is ignored", { u"29.12.24, 13:56"_qs, u"01.01.25 09:00"_qs,
            u"02.01.25T10:00"_qs }, MDY, DMY, R::ProvedByCell, u"29.12.24, 13:56"_qs },
        { "a time after a dash is ignored", { u"15.01.2020-10:30:45"_qs }, MDY, DMY, R::ProvedByCell,
            u"15.01.2020-10:30:45"_qs },
        { "cells that are no date are passed over", { {}, u"Total"_qs, u"1.234.567"_qs, u"13/01/2020"_qs,
            u"Saldo 12/2020 alt"_qs }, MDY, DMY, R::ProvedByCell, u"13/01/2020"_qs },
        { "dates without a year", { u"12/29"_qs, u"01/02"_qs }, DMY, MDY, R::ProvedByCell, u"12/29"_qs },
        { "29 February without a year is a date", { u"02/29"_qs, u"02/28"_qs }, DMY, MDY, R::ProvedByCell,
            u"02/29"_qs },
        { "29 February of a common year rules its order out", { u"29.02.21"_qs }, MDY, YMD, R::ProvedByCell,
            u"29.02.21"_qs },
        { "cells that contradict each other leave it to the setting", { u"13/01/2020"_qs, u"01/13/2020"_qs },
            DMY, DMY, R::Setting, {} },
        { "mixed separators are no date shape", { u"13/01-2020"_qs, u"01/02/2020"_qs, u"01/03/2020"_qs }, DMY,
            MDY, R::SmallestSpan, {} },
    };
    // Order, reason and proving cell are checked one by one, so a failure shows which of them
    // changed. The reasons are compared as ints.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TDateOrderProof proof = ProveDateOrder(c.cells, c.preferred);
        EXPECT_EQ(proof.Order, c.order);
        EXPECT_EQ(int(proof.Reason), int(c.reason));
        EXPECT_EQ(proof.ProvingCell, c.provingCell);
    }
}

TEST(DateOrderProofTest, LeavesStatementsWithoutNumericDatesUndecided)
{
    // The cases are no cells, month-word and eight-digit dates, and numbers out of any date range.
    // None of them is a numeric date, so even with D/M/Y preferred nothing is decided.
    for (const QStringList &cells : { QStringList{}, QStringList{ u"Jan 15 2020"_qs, u"20200115"_qs },
             QStringList{ u"99/99/9999"_qs } }) {
        SCOPED_TRACE(cells.join(u'|').toStdString());
        const TDateOrderProof proof = ProveDateOrder(cells, DMY);
        EXPECT_FALSE(proof.Decided());
        EXPECT_EQ(int(proof.Reason), int(R::NoNumericDates));
    }
}

TEST(DateOrderProofTest, TellsWhetherDayAndMonthCouldSwap)
{
    // The examples show the rule: 05/06 reads as a date either way round, a 13 can only be a day,
    // and a year-first date is never swappable.
    EXPECT_TRUE(ProveDateOrder({ u"05/06/2020"_qs }, MDY).DayMonthSwappable());
    EXPECT_FALSE(ProveDateOrder({ u"05/13/2020"_qs }, MDY).DayMonthSwappable());
    EXPECT_FALSE(ProveDateOrder({ u"2020-05-06"_qs }, MDY).DayMonthSwappable());
}

TEST(DateOrderProofTest, ReasonTextNamesOrderAndCause)
{
    // When a cell proves the order, the text quotes that cell. When the setting decided, the text
    // says the file could not tell.
    const TDateOrderProof byCell = ProveDateOrder({ u"13.01.2024"_qs }, MDY);
    EXPECT_EQ(DateOrderReasonText(byCell), u"dates read as D/M/Y: \"13.01.2024\" can only be read so"_qs);
    const TDateOrderProof bySetting = ProveDateOrder({ u"06/12/2021"_qs }, MDY);
    EXPECT_EQ(DateOrderReasonText(bySetting), u"dates read as M/D/Y: your setting, the file cannot tell"_qs);
}

// A whole load: recognition, the proof, the parse.
class DateOrderOfStatementTest : public ::testing::Test
{
protected:
    // The date helper and both registries hold static state, such as the preferred format and the
    // current year. Resetting them on both sides keeps one test's state out of the next.
    void SetUp() override
    {
        TDateHelper::Reset();
        TAccountRegistry::Reset();
        TSecurityRegistry::Reset();
    }
    void TearDown() override
    {
        Transactions.clear();
        TAccountRegistry::Reset();
        TSecurityRegistry::Reset();
        TDateHelper::Reset();
    }

    // The steps must run in this order. The preferred format is set before DetectCSVConfig reads
    // the current format, and ApplyDateOrderProof writes the proved order into config before
    // ParseCSVLines reads any row. Proof is kept so tests can check why that order won.
    QList<QDate> Load(const QString &text, const QString &preferred)
    {
        Transactions.clear();
        TDateHelper::SetPreferredDateFormat(preferred);
        QStringList lines = text.split(u'\n');
        TCSVConfig config;
        DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
        Proof = ApplyDateOrderProof(lines, config);
        (void)ParseCSVLines(lines, config, nullptr, u"statement.csv"_qs, {}, {}, &Transactions);
        QList<QDate> dates;
        for (const auto &T : Transactions)
            dates.append(TDateHelper::ToQDate(T->Date()));
        return dates;
    }

    TDateOrderProof Proof;
    std::vector<TParsedTransactionPtr> Transactions;
};

// Two-digit years near the running year used to prove an order only within five years of it:
// the same file read differently depending on the clock.
TEST_F(DateOrderOfStatementTest, SameDatesWhateverTheCurrentYear)
{
    const QString statement = u"Date,Description,Amount\n"
                              "05/01/17,Rent,-500.00\n"
                              "31/12/17,Salary,1500.00\n"
                              "02/01/18,Shop,-12.50"_qs;
    const QList<QDate> expected = { QDate(2017, 1, 5), QDate(2017, 12, 31), QDate(2018, 1, 2) };
    // Rows 17 and 18 fall within five years of 2019 but not of 2026. Either way 31/12/17 must
    // prove D/M/Y and give the same dates.
    for (const int year : { 2019, 2026 }) {
        SCOPED_TRACE(year);
        TDateHelper::SetCurrentYear(year);
        EXPECT_EQ(Load(statement, TDateHelper::MDY), expected);
        EXPECT_EQ(int(Proof.Reason), int(R::ProvedByCell));
    }
}

// Every row is read in the one order, also a row another order could read on its own.
TEST_F(DateOrderOfStatementTest, EveryRowInTheProvedOrder)
{
    // 03/04 and 05/04 would each read month first on their own. The single cell 13/04 forces day
    // first on all three rows.
    const QString statement = u"Date,Description,Amount\n"
                              "03/04/2024,Rent,-500.00\n"
                              "13/04/2024,Salary,1500.00\n"
                              "05/04/2024,Shop,-12.50"_qs;
    const QList<QDate> dayFirst = { QDate(2024, 4, 3), QDate(2024, 4, 13), QDate(2024, 4, 5) };
    EXPECT_EQ(Load(statement, TDateHelper::MDY), dayFirst);
    EXPECT_EQ(Proof.ProvingCell, u"13/04/2024"_qs);
}

// With nothing in the file to tell, the setting decides; a close span decides before it.
TEST_F(DateOrderOfStatementTest, SettingOnlyWhenTheFileCannotTell)
{
    const QString one = u"Date,Description,Amount\n06/12/2021,Rent,-500.00"_qs;
    EXPECT_EQ(Load(one, TDateHelper::MDY), QList<QDate>{ QDate(2021, 6, 12) });
    // Proof is overwritten by each Load, so the reason checked next belongs to this D/M/Y load.
    EXPECT_EQ(Load(one, TDateHelper::DMY), QList<QDate>{ QDate(2021, 12, 6) });
    EXPECT_EQ(int(Proof.Reason), int(R::Setting));
    const QString close = u"Date,Description,Amount\n03/05/2020,A,-1.00\n03/07/2020,B,-2.00\n04/01/2020,C,-3.00"_qs;
    // With D/M/Y preferred, the short M/D span still decides, as in the proof table.
    EXPECT_EQ(Load(close, TDateHelper::DMY), (QList<QDate>{ QDate(2020, 3, 5), QDate(2020, 3, 7), QDate(2020, 4, 1) }));
}

} // namespace
