// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Columns recognised by their names are checked against their data: the recognition as a load
// without a mapping profile runs it (DetectCSVConfig), then the rows are parsed.

#include "core/import/columndatacheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "configroles.h"
#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/model/parsedtransaction.h"
#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::MappedRoles;
using QuorvexTest::StatementLines;

// Recognition reads static settings: the separator candidates and the date parsing rules. The
// fixture fixes them for each test and resets the separators afterwards, so one test's settings
// cannot change another's result.
class NamedColumns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetNoBodyDetection(false);
        TSeparatorCandidates::Reset();
        TDateHelper::ConsiderDotAsSeparator(true);
        TDateHelper::SetPreferredDateFormat(u"y/m/d"_qs);
    }
    void TearDown() override { TSeparatorCandidates::Reset(); }

    // Runs only the recognition, as a load without a mapping profile does, and returns the columns
    // it chose.
    static TCSVConfig Detect(const char16_t *text)
    {
        TCSVConfig config;
        DetectCSVConfig(StatementLines(text), TDateHelper::GetCurrentDateFormat(), config);
        return config;
    }

    // The signed amounts of the rows as recognition and the parse read them.
    static std::vector<double> Amounts(const char16_t *text)
    {
        QStringList lines = StatementLines(text);
        TCSVConfig config;
        DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
        std::vector<TParsedTransactionPtr> transactions;
        // The rows are parsed with the config the recognition just built, so each amount shows
        // both which columns were picked and how their values are signed.
        ParseCSVLines(lines, config, nullptr, u"test"_qs, {}, {}, &transactions);
        std::vector<double> amounts;
        for (const TParsedTransactionPtr &t : transactions)
            amounts.push_back(t->Amount());
        return amounts;
    }
};

TEST_F(NamedColumns, RolesTheDataDoesNotBearOutAreGivenUp)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QStringList roles;
    };
    // Each case names columns that look right but whose data disagree, and expects the roles the
    // data bear out. For example, an empty «Value Date» yields to «Booking Date», and a first
    // in/out pair holding only «-» yields to the second pair. The guards check that data which are
    // only sparse are not given up: an unused Credit side, «-» cells among real amounts, and
    // «Buchungstag» as a date rather than a tags column.
    const TCase cases[] = {
        {"an empty value date gives way to the booking date found in the data",
         u"Booking Date,Value Date,Partner Name,Amount (EUR)\n"
         u"2020-03-07,,Savings,328.00\n2020-03-08,,Savings,-28.00",
         {u"DateField=Booking Date"_qs, u"AmountField=Amount (EUR)"_qs, u"NameField=Partner Name"_qs}},
        {"an empty «transfer» column is no date; the data scan takes «created»",
         u"id,description,created,amount,transfer\n"
         u"ch_1,Entry one,2021-02-03 13:12,25.00,\nch_2,Entry two,2021-02-02 23:54,27.50,",
         {u"DateField=created"_qs, u"MemoField=description"_qs, u"AmountField=amount"_qs}},
        {"a date column of words is given up",
         u"Date,Booked,Text,Amount\nmonthly,2020-01-02,Coffee,-3.50\nweekly,2020-01-03,Salary,100.00\n"
         u"2020-01-03,2020-01-03,Rent,-50.00",
         {u"DateField=Booked"_qs, u"MemoField=Text"_qs, u"AmountField=Amount"_qs}},
        {"an empty lone money column gives way to the next amount name",
         u"Booking Date,Partner Name,Payment Reference,Amount (EUR)\n"
         u"2020-03-07,Savings,,328.00\n2020-03-07,Savings,,-328.00",
         {u"DateField=Booking Date"_qs, u"AmountField=Amount (EUR)"_qs, u"ReferenceField=Payment Reference"_qs,
          u"NameField=Partner Name"_qs}},
        {"a money-out name over payee names is given up",
         u"Buchungsdatum,Betrag,Zahlungsempfänger\n2025-12-05,\"-123,45 €\",My savings account\n"
         u"2026-01-05,\"-50,00 €\",Ärzte ohne Grenzen",
         {u"DateField=Buchungsdatum"_qs, u"AmountField=Betrag"_qs, u"NameField=Zahlungsempfänger"_qs}},
        {"an empty money-out column beside an amount column is given up",
         u"Buchungsdatum;Zahlungsreferenz;Betrag;Buchungstext\n2013-07-03;;150,00;Gutschrift\n"
         u"2013-06-10;;-100,00;Internetauftrag",
         {u"DateField=Buchungsdatum"_qs, u"MemoField=Buchungstext"_qs, u"AmountField=Betrag"_qs,
          u"ReferenceField=Zahlungsreferenz"_qs}},
        {"columns of «-» are no money; the next pair of names is",
         u"交易日期,摘要,交易金额(收入),交易金额(支出),记账金额(收入),记账金额(支出),余额\n"
         u"2023-05-02,消费,-,-,,13.40,100.00\n2023-04-25,还款,-,-,1234.56,,1334.56",
         {u"DateField=交易日期"_qs, u"MemoField=摘要"_qs, u"AmountInField=记账金额(收入)"_qs,
          u"AmountOutField=记账金额(支出)"_qs, u"BalanceField=余额"_qs}},
        {"a «Credit / Debit» column of words is no money column; its words sign the amount",
         u"Date,Description,Amount,Credit / Debit\n2020-01-02,Coffee,3.50,Debit\n2020-01-03,Salary,100.00,Credit",
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs,
          u"ColumnTypeField=Credit / Debit"_qs}},
        // Guards.
        {"an unused side of an in/out pair is kept",
         u"Date,Description,Debit,Credit\n2020-01-02,Coffee,3.50,\n2020-01-03,Rent,500.00,",
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountInField=Credit"_qs,
          u"AmountOutField=Debit"_qs}},
        {"«-» for an empty cell among amounts",
         u"Date,Description,Debit,Credit\n2020-01-02,Coffee,3.50,-\n2020-01-03,Rent,500.00,-\n"
         u"2020-01-04,Fee,2.00,-\n2020-01-05,Salary,-,1000.00",
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountInField=Credit"_qs,
          u"AmountOutField=Debit"_qs}},
        {"a day word is never the tags column",
         u"Buchungstag;Verwendungszweck;Betrag\n2020-01-02;Miete;-500,00\n2020-01-03;Gehalt;1000,00",
         {u"DateField=Buchungstag"_qs, u"MemoField=Verwendungszweck"_qs, u"AmountField=Betrag"_qs}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MappedRoles(Detect(c.text)), c.roles);
    }
}

// The rows above the header hold words where the amounts are; the data below bear the names out.
TEST_F(NamedColumns, TextAboveTheHeaderDoesNotCount)
{
    // The two rows above the header have words where the amounts go. Only the rows below the
    // header decide whether the names hold.
    const TCSVConfig config = Detect(u"Account,Holder,Kind\nChecking,Jane Roe,Private\n"
                                     u"Date,Description,Amount\n2020-01-02,Coffee,-3.50\n2020-01-03,Salary,100.00");
    // The recognised start is on the third line, so the first two lines play no part in the roles.
    EXPECT_EQ(config.StartLine, 3);
    EXPECT_EQ(MappedRoles(config),
              (QStringList{u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs}));
}

TEST_F(NamedColumns, LoneMoneyOutColumnKeepsItsDirection)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        std::vector<double> amounts;
    };
    // When a lone money-out column holds only positive values, every amount is negated: 3.50
    // becomes -3.50. A single negative value marks the column as already signed, so its values
    // stay as they are. A lone money-in column is always kept signed.
    const TCase cases[] = {
        {"withdrawals alone are money out", u"Date,Description,Withdrawal\n2020-01-02,Coffee,3.50\n2020-01-03,Rent,500.00",
         {-3.50, -500.00}},
        {"a card statement's total paid is money out",
         u"利用日,利用店名・商品名,支払総額\n2019/09/07,ローソン,1051\n2019/09/08,書店,2200", {-1051.0, -2200.0}},
        {"a negative value shows the column is signed", u"Date,Description,Withdrawal\n2020-01-02,Coffee,3.50\n"
                                                        u"2020-01-03,Refund,-2.00",
         {3.50, -2.00}},
        {"a lone money-in column stays signed", u"Date,Description,Deposit\n2020-01-02,Salary,100.00\n"
                                                u"2020-01-03,Fee,-2.00",
         {100.00, -2.00}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Amounts(c.text), c.amounts);
    }
}

} // namespace
