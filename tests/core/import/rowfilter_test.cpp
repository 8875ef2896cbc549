// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Which parsed rows are transactions (balance rows, notices, undated rows, non-statements,
// securities in bank accounts) and the signs of card statements, seen through ParseCSVLines.
#include "core/import/rowfilter.h"

#include <gtest/gtest.h>

#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/model/accountregistry.h"
#include "core/model/securityregistry.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{
// TDateHelper and the account and security registries are global. They are reset both before and
// after each test so that no state crosses between tests. Dates are read month-first, to match
// Plain().
class RowFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDateHelper::Reset();
        TDateHelper::SetPreferredDateFormat(u"m/d/y"_qs);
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

    // A statement with Date, Memo and Amount columns (unless config says otherwise).
    static TCSVConfig Plain()
    {
        // Plain() gives the common setup: month/day/year dates with the Date, Memo and Amount
        // roles. Tests add to it or override parts as needed.
        TCSVConfig config;
        config.CDateFormat = u"m/d/y"_qs;
        config.DateField = u"Date"_qs;
        config.MemoField = u"Memo"_qs;
        config.AmountField = u"Amount"_qs;
        return config;
    }

    // Clears the kept transactions so that Memos() and Amounts() show this call's rows only. The
    // text is split on '\n' into the fixture's Lines. The number returned is the count of
    // transactions added: 2 for the table in LeftOutRowsAreCountedByReasonWithTheirLines.
    int Parse(const QString &text, const TCSVConfig &config)
    {
        Transactions.clear();
        Lines = text.split(u'\n');
        return ParseCSVLines(Lines, config, nullptr, u"statement.csv"_qs, {}, {}, &Transactions, {}, &LeftOut);
    }
    // Gives the RawMemo of each kept transaction, in the order the rows were parsed.
    QStringList Memos() const
    {
        QStringList memos;
        for (const auto &T : Transactions)
            memos.append(T->RawMemo());
        return memos;
    }
    QList<double> Amounts() const
    {
        QList<double> amounts;
        for (const auto &T : Transactions)
            amounts.append(T->Amount());
        return amounts;
    }

    QStringList Lines;
    std::vector<TParsedTransactionPtr> Transactions;
    TLeftOutRows LeftOut;
};

// A row is dropped only when its whole memo or payee text is a balance phrase. Leading punctuation
// and a trailing colon do not stop the match: "*** Saldo iniziale" and "Anfangssaldo:" go. "Solde
// prix prestations" and a phrase inside a longer sentence stay. Total equals the BalanceRow count,
// so no other reason was used.
TEST_F(RowFilterTest, BalanceRowsAreDroppedOnlyWhenTheWholeTextIsABalancePhrase)
{
    const struct
    {
        const char *name;
        QString rows;
        QStringList memos;
        int balanceRows;
    } cases[] = {
        {"opening balance with date and amount", u"01/01/2020,Opening balance,,100\n01/02/2020,Coffee,,-3"_qs,
         {u"Coffee"_qs}, 1},
        {"closing balance in the payee column", u"01/31/2020,,Closing Balance,97\n01/02/2020,Coffee,,-3"_qs,
         {u"Coffee"_qs}, 1},
        {"leading punctuation and other languages",
         u"01/01/2020,*** Saldo iniziale,,10\n01/02/2020,NOUVEAU SOLDE,,8\n01/03/2020,Anfangssaldo:,,5\n"
         u"01/04/2020,期末余额,,5\n01/05/2020,Rent,,-2"_qs,
         {u"Rent"_qs}, 4},
        {"a fee that starts with a balance word stays", u"01/05/2020,Solde prix prestations,,-2.50"_qs,
         {u"Solde prix prestations"_qs}, 0},
        {"a balance phrase inside a longer text stays", u"01/05/2020,Transfer of closing balance to savings,,-40"_qs,
         {u"Transfer of closing balance to savings"_qs}, 0},
    };
    TCSVConfig config = Plain();
    // The payee column is given a role so that "Closing Balance" in that column is seen.
    config.NameField = u"Payee"_qs;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Parse(u"Date,Memo,Payee,Amount\n"_qs + c.rows, config);
        EXPECT_EQ(Memos(), c.memos);
        EXPECT_EQ(LeftOut.Count(TLeftOutReason::BalanceRow), c.balanceRows);
        EXPECT_EQ(LeftOut.Total(), c.balanceRows);
    }
}

// StartLine is 3 for this table: two bank lines, then the header at index 2. The "soon" row has no
// date, and the "Total:" row is a total line. C, the second transaction kept, has Row 2, so the
// left-out rows before it are not counted. The expected list is not in file order: the NoDate row
// comes last.
TEST_F(RowFilterTest, LeftOutRowsAreCountedByReasonWithTheirLines)
{
    TCSVConfig config = Plain();
    config.StartLine = 3;
    const int added = Parse(u"Bank\nAccount 1\nDate,Memo,Amount\n01/15/2020,A,1\nsoon,B,2\n01/16/2020,Opening balance,5\n"
                            u"01/17/2020,C,3\nTotal:,,6"_qs,
                            config);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Memos(), (QStringList{u"A"_qs, u"C"_qs}));
    EXPECT_EQ(Transactions[1]->Row(), 2);
    EXPECT_EQ(LeftOut.Count(TLeftOutReason::NoDate), 1);
    EXPECT_EQ(LeftOut.Count(TLeftOutReason::BalanceRow), 1);
    EXPECT_EQ(LeftOut.Count(TLeftOutReason::TotalLine), 1);
    std::vector<std::pair<qsizetype, TLeftOutReason>> rows;
    for (const TLeftOutRow &r : LeftOut.Rows)
        rows.emplace_back(r.Line, r.Reason);
    // The line numbers count from the table's header: the first two lines hold bank details.
    const std::vector<std::pair<qsizetype, TLeftOutReason>> expected = {
        {5, TLeftOutReason::BalanceRow}, {7, TLeftOutReason::TotalLine}, {4, TLeftOutReason::NoDate}};
    EXPECT_EQ(rows, expected);
}

// Undated rows under the last dated row that start with a total word are the table's footer; an
// undated total row between dated ones, or an undated card hold at the end, is a row without a
// date.
TEST_F(RowFilterTest, UndatedTotalRowsBelowTheTableAreItsFooter)
{
    // Rows, counting from the header as 0: row 2 is an undated "Summe" row between dated rows, so
    // it is NoDate. Rows 4 and 5 are undated total rows below the last dated row, so they are
    // TotalLine. Row 5 has its total word in the memo cell. Row 6 is a card hold, which is NoDate.
    // The empty text after the final "\n" adds no entry.
    const QString table = u"Date,Memo,Amount\n01/15/2020,A,1\nSumme Januar,B,2\n01/16/2020,C,3\n"
                          u"\u4eba\u6c11\u5e01\u5408\u8ba1,,6\n,Gesamt:,6\npending,Card hold,-30.00\n"_qs;
    EXPECT_EQ(Parse(table, Plain()), 2);
    std::vector<std::pair<qsizetype, TLeftOutReason>> rows;
    for (const TLeftOutRow &r : LeftOut.Rows)
        rows.emplace_back(r.Line, r.Reason);
    const std::vector<std::pair<qsizetype, TLeftOutReason>> expected = {{2, TLeftOutReason::NoDate},
        {4, TLeftOutReason::TotalLine}, {5, TLeftOutReason::TotalLine}, {6, TLeftOutReason::NoDate}};
    EXPECT_EQ(rows, expected);
}

// The Notice count is 2 minus the number of kept rows, so the first case expects one notice. The
// quotes in "0,00" keep its comma inside the field. The third case gives no BalanceField, yet its
// running After column still keeps the 0.00 row.
TEST_F(RowFilterTest, ZeroAmountNoticesGoUnlessABalanceShows)
{
    const struct
    {
        const char *name;
        QString text;
        bool balanceField;
        QStringList memos;
    } cases[] = {
        {"no balance column: the notice goes",
         u"Date,Memo,Amount,Ref\n07/01/2013,Rate change letter,\"0,00\",12345678\n07/03/2013,Transfer,150,12345678"_qs,
         false, {u"Transfer"_qs}},
        {"a named balance column keeps a real 0.00 row",
         u"Date,Memo,Amount,Balance\n01/04/2024,Interest tax,0.00,123.35\n01/05/2024,Shop,-3.00,120.35"_qs, true,
         {u"Interest tax"_qs, u"Shop"_qs}},
        {"an unnamed running balance keeps it too",
         u"Date,Memo,Amount,After\n01/04/2024,Interest tax,0.00,123.35\n01/05/2024,Shop,-3.00,120.35"_qs, false,
         {u"Interest tax"_qs, u"Shop"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config = Plain();
        if (c.balanceField)
            config.BalanceField = u"Balance"_qs;
        Parse(c.text, config);
        EXPECT_EQ(Memos(), c.memos);
        EXPECT_EQ(LeftOut.Count(TLeftOutReason::Notice), 2 - c.memos.size());
    }
}

// With no date role and no header, the three letter lines give no transactions and set
// NoStatementTable.
TEST_F(RowFilterTest, TextWithoutAStatementTableGivesNothing)
{
    TCSVConfig letter;
    letter.MemoField = u"Field1"_qs;
    letter.CHasHeader = false;
    EXPECT_EQ(Parse(u"Dear customer,\nyour rate changes on 1 March,\nkind regards, 3"_qs, letter), 0);
    EXPECT_TRUE(Transactions.empty());
    EXPECT_TRUE(LeftOut.NoStatementTable);

    // Without a date column a row needs an amount; the rows that have one are dated today.
    TCSVConfig noDate;
    noDate.MemoField = u"Name"_qs;
    noDate.AmountField = u"Phone"_qs;
    // Anna's amount is 0, so her row is left out as a Notice. Ben's 12 is kept, and because a
    // table was found, NoStatementTable stays false.
    EXPECT_EQ(Parse(u"Name,Phone\nAnna,0\nBen,12"_qs, noDate), 1);
    EXPECT_FALSE(LeftOut.NoStatementTable);
    EXPECT_EQ(Memos(), QStringList{u"Ben"_qs});
    EXPECT_EQ(LeftOut.Count(TLeftOutReason::Notice), 1);
}

// The "0.00" in the Fund cell has no letters, so the row stays with no security name. The Dividend
// row names a security in a Checking account and is left out as InvestmentInBank. The Buy row has
// no account, so it keeps ACME.
TEST_F(RowFilterTest, SecurityNamesNeedLettersAndStayOutOfBankAccounts)
{
    TCSVConfig config = Plain();
    config.SecurityNameField = u"Fund"_qs;
    config.AccountTypeField = u"Account"_qs;
    Parse(u"Date,Memo,Amount,Fund,Account\n02/03/2021,Entry 316,25.00,0.00,\n02/04/2021,Dividend,3.10,ACME,Checking\n"
          u"02/05/2021,Buy,-100,ACME,"_qs,
          config);
    EXPECT_EQ(Memos(), (QStringList{u"Entry 316"_qs, u"Buy"_qs}));
    EXPECT_TRUE(Transactions[0]->SecurityName().isEmpty());
    EXPECT_EQ(Transactions[1]->SecurityName(), u"ACME"_qs);
    EXPECT_EQ(LeftOut.Count(TLeftOutReason::InvestmentInBank), 1);
}

// In the (a) cases, card evidence plus no negative amounts makes the charges negative
// (ChargesMadeOut). A payment or refund phrase counts as evidence, and its row stays positive. In
// (b), a negative row carrying a payment phrase, with the other rows positive, flips every sign
// (AllNegated). LeftOut.CardSigns records which change was made, or None.
TEST_F(RowFilterTest, CardStatementsWithPositiveCharges)
{
    const struct
    {
        const char *name;
        QString text;
        QList<double> amounts;
        TCardSignChange change;
    } cases[] = {
        {"(a) a column of card numbers",
         u"Card #,Date,Memo,Amount\n'5191230567984561',05/11/2023,COSTCO,3.27\n'5191230567984561',05/12/2023,T&T,6.0"_qs,
         {-3.27, -6.0}, TCardSignChange::ChargesMadeOut},
        {"(a) masked card numbers", u"Date,Memo,Amount,Card\n05/11/2023,Shop,3.27,**** 1234\n05/12/2023,Cafe,6,**** 1234"_qs,
         {-3.27, -6}, TCardSignChange::ChargesMadeOut},
        {"(a) a last-four column named after the card",
         u"Date,Memo,Amount,Card last 4\n05/11/2023,Shop,3.27,1234\n05/12/2023,Cafe,6,1234"_qs, {-3.27, -6},
         TCardSignChange::ChargesMadeOut},
        {"(a) payment and refund phrases are evidence and keep their sign",
         u"Date,Memo,Amount\n01/10/2025,退货 支付宝,123.18\n01/29/2025,信用卡还款 转账还款,666.60\n01/11/2025,消费 美团,2.99"_qs,
         {123.18, 666.60, -2.99}, TCardSignChange::ChargesMadeOut},
        {"(a) guard: all deposits without card evidence stay",
         u"Date,Memo,Amount,Ref\n05/11/2023,Salary,1000,1234\n05/12/2023,Gift,50,99"_qs, {1000, 50},
         TCardSignChange::None},
        {"(a) guard: generic PAYMENT and REFUND are no phrases",
         u"Date,Memo,Amount\n05/11/2023,PAYMENT order 12,40\n05/12/2023,REFUND,5"_qs, {40, 5}, TCardSignChange::None},
        {"(a) guard: a negative amount means the signs are written",
         u"Card,Date,Memo,Amount\n4111111111111111,05/11/2023,Shop,3.27\n4111111111111111,05/12/2023,Cashback,-1"_qs,
         {3.27, -1}, TCardSignChange::None},
        {"(b) negative card payments, positive charges: all negated",
         u"Date,Memo,Amount\n05/01/2023,PAYMENT - THANK YOU,-500\n05/02/2023,Grocer,20\n05/03/2023,Fuel,30"_qs,
         {500, -20, -30}, TCardSignChange::AllNegated},
        {"(b) the phrase in another text cell",
         u"Date,Memo,Amount,Details\n05/01/2023,Transfer,-500,AUTOPAY\n05/02/2023,Grocer,20,\n05/03/2023,Fuel,30,"_qs,
         {500, -20, -30}, TCardSignChange::AllNegated},
        {"(b) guard: most other rows negative",
         u"Date,Memo,Amount\n05/01/2023,PAYMENT RECEIVED,-500\n05/02/2023,Grocer,-20\n05/03/2023,Salary,30\n"
         u"05/04/2023,Fuel,-30"_qs,
         {-500, -20, 30, -30}, TCardSignChange::None},
        {"(b) guard: a running balance (a bank account paying its card bill)",
         u"Date,Memo,Amount,After\n05/01/2023,AUTOMATIC PAYMENT,-500.00,1500.00\n05/02/2023,Deposit,20.00,1520.00\n"
         u"05/03/2023,Deposit,30.00,1550.00"_qs,
         {-500, 20, 30}, TCardSignChange::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Parse(c.text, Plain());
        EXPECT_EQ(Amounts(), c.amounts);
        EXPECT_EQ(LeftOut.CardSigns, c.change);
    }
}

// The same text that case (b) would flip keeps its written signs once a balance or type column has
// a role.
TEST_F(RowFilterTest, CardRuleNeedsOneSignedAmountColumn)
{
    const QString text = u"Date,Memo,Amount,Balance,Type\n05/01/2023,PAYMENT - THANK YOU,-500,,\n05/02/2023,Grocer,20,,\n"
                         u"05/03/2023,Fuel,30,,"_qs;
    const struct
    {
        const char *name;
        // A pointer to a TCSVConfig member, so each case sets a different field through
        // config.*c.field.
        QString TCSVConfig::*field;
        QString column;
    } cases[] = {
        {"a balance column", &TCSVConfig::BalanceField, u"Balance"_qs},
        {"a type column", &TCSVConfig::ColumnTypeField, u"Type"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config = Plain();
        config.*c.field = c.column;
        Parse(text, config);
        EXPECT_EQ(Amounts(), (QList<double>{-500, 20, 30}));
    }
}

// IsCardNumber accepts the 16-digit examples, with or without quotes and spaces. It also accepts
// masks of four stars or X groups ending in four digits. It rejects 12 or 20 digits, a two-star
// mask, a bare mask and digits placed before the mask.
TEST(CardSigns, CardNumbersAndPhrases)
{
    const struct
    {
        QString text;
        bool card;
    } numbers[] = {
        {u"5191230567984561"_qs, true},   {u"'4111 1111 1111 1111'"_qs, true}, {u"**** 1234"_qs, true},
        {u"XXXX-XXXX-XXXX-1234"_qs, true}, {u"123456789012"_qs, false},         {u"12345678901234567890"_qs, false},
        {u"** 1234"_qs, false},            {u"****"_qs, false},                 {u"1234 ****"_qs, false},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(TCardSigns::IsCardNumber(n.text), n.card) << n.text.toStdString();

    // In PhraseOf, "Payment, thank you" and the two other-language texts match a phrase. "THANK
    // YOU FOR YOUR PAYMENT" and a bare "Payment" give None.
    EXPECT_EQ(TCardSigns::PhraseOf(u"Payment, thank you"_qs), TCardPhrase::Payment);
    EXPECT_EQ(TCardSigns::PhraseOf(u"自动还款"_qs), TCardPhrase::Payment);
    EXPECT_EQ(TCardSigns::PhraseOf(u"退货 美团"_qs), TCardPhrase::Refund);
    EXPECT_EQ(TCardSigns::PhraseOf(u"THANK YOU FOR YOUR PAYMENT"_qs), TCardPhrase::None);
    EXPECT_EQ(TCardSigns::PhraseOf(u"Payment"_qs), TCardPhrase::None);
}
} // namespace
