// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/rowinterpreter.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <QDate>

#include "core/import/csvreader.h"
#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/model/securityregistry.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{
using Configure = std::function<void(TCSVConfig &)>;

// Both SetUp and TearDown reset TDateHelper and the registries. In TearDown, T is released first,
// so it no longer holds the Account() pointer it got from this test's reads when the registries
// are reset.
class RowToTransactionTest : public ::testing::Test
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
        T.reset();
        TAccountRegistry::Reset();
        TSecurityRegistry::Reset();
        TDateHelper::Reset();
    }

    // Reads one comma-separated row under the given header and roles into a new T.
    bool Read(const QString &header, const QString &row, const Configure &configure)
    {
        TCSVConfig config;
        config.CDateFormat = u"m/d/y"_qs;
        configure(config);
        QStringList names;
        QStringList fields;
        SplitCSVLine(header, names, u',');
        SplitCSVLine(row, fields, u',');
        while (fields.size() < names.size())
            fields.append(QString());
        T = TParsedTransaction::Create();
        return RowToTransaction(names, fields, *T, u"statement.csv"_qs, config);
    }

    TParsedTransactionPtr T;
};

// in and out are the expected AmountIn and AmountOut. transactionType is 0 when no side is marked,
// 1 for a debit and 2 for a credit, as the cases show.
struct AmountCase
{
    const char *name;
    QString header;
    QString row;
    Configure configure;
    double in;
    double out;
    int transactionType;
};

const Configure signedAmountWithType = [](TCSVConfig &c) {
    c.DateField = u"Date"_qs;
    c.ColumnTypeField = u"Type"_qs;
    c.AmountField = u"Amount"_qs;
};
const Configure inAndOut = [](TCSVConfig &c) {
    c.DateField = u"Date"_qs;
    c.AmountInField = u"In"_qs;
    c.AmountOutField = u"Out"_qs;
};
// The In and Out roles name the same column, written "Amount" and "amount", so one cell serves as
// both sides.
const Configure oneColumnAsBoth = [](TCSVConfig &c) {
    c.DateField = u"Date"_qs;
    c.ColumnTypeField = u"Type"_qs;
    c.AmountInField = u"Amount"_qs;
    c.AmountOutField = u"amount"_qs;
};

// With one signed column, a type word picks the side whatever the sign: DR with 12.50 gives out
// 12.5 and type 1. No word, or an unknown one such as XFER, keeps the sign. Words match whole:
// DEBITS marks nothing. With In and Out columns, each side takes the magnitude, and when both are
// filled Out is kept. With one column as both, the sign picks the side and the word only sets the
// type.
TEST_F(RowToTransactionTest, AmountAndSign)
{
    const QString typed = u"Date,Type,Amount"_qs;
    const AmountCase cases[] = {
        {"signed amount negative", typed, u"01/15/2020,,-12.50"_qs, signedAmountWithType, 0, 12.5, 0},
        {"signed amount positive", typed, u"01/15/2020,,12.50"_qs, signedAmountWithType, 12.5, 0, 0},
        {"DR makes a debit", typed, u"01/15/2020,DR,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"CR makes a credit", typed, u"01/15/2020,CR,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"lower-case c is a credit", typed, u"01/15/2020,c,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"direct debit", typed, u"01/15/2020,Direct Debit,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"Dutch af is a debit", typed, u"01/15/2020,af,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"Dutch bij is a credit", typed, u"01/15/2020,Bij,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"German Kredit", typed, u"01/15/2020,Kredit,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"Portuguese DÉBITO", typed, u"01/15/2020,DÉBITO,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"Spanish CRÉDITO", typed, u"01/15/2020,CRÉDITO,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"mangled DŽBITO", typed, u"01/15/2020,DŽBITO,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"mangled CR_DITO", typed, u"01/15/2020,CR_DITO,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"check is a debit", typed, u"01/15/2020,CHECK,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"deposit is a credit", typed, u"01/15/2020,DEP,-12.50"_qs, signedAmountWithType, 12.5, 0, 2},
        {"code 475 is a debit", typed, u"01/15/2020,475,12.50"_qs, signedAmountWithType, 0, 12.5, 1},
        {"code 165 marks nothing", typed, u"01/15/2020,165,12.50"_qs, signedAmountWithType, 12.5, 0, 0},
        {"unknown word keeps the sign", typed, u"01/15/2020,XFER,-12.50"_qs, signedAmountWithType, 0, 12.5, 0},
        {"part of a word is no marker", typed, u"01/15/2020,DEBITS,12.50"_qs, signedAmountWithType, 12.5, 0, 0},
        {"amount with currency and thousands", typed, u"01/15/2020,,\"$1,234.50\""_qs, signedAmountWithType,
         1234.5, 0, 0},
        {"amount that is no number", typed, u"01/15/2020,DR,n/a"_qs, signedAmountWithType, 0, 0, 1},
        {"only money out", u"Date,In,Out"_qs, u"01/15/2020,,30.00"_qs, inAndOut, 0, 30, 0},
        {"negative money out", u"Date,In,Out"_qs, u"01/15/2020,,-30.00"_qs, inAndOut, 0, 30, 0},
        {"negative money in", u"Date,In,Out"_qs, u"01/15/2020,-25,"_qs, inAndOut, 25, 0, 0},
        {"both sides filled keep money out", u"Date,In,Out"_qs, u"01/15/2020,25,30"_qs, inAndOut, 0, 30, 0},
        {"one column as both, debit", typed, u"01/15/2020,DEBIT,30"_qs, oneColumnAsBoth, 0, 30, 1},
        {"one column as both, credit keeps the sign", typed, u"01/15/2020,CREDIT,-30"_qs, oneColumnAsBoth, 0, 30,
         2},
        {"one column as both, positive", typed, u"01/15/2020,,30"_qs, oneColumnAsBoth, 30, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Read(c.header, c.row, c.configure));
        EXPECT_DOUBLE_EQ(T->AmountIn(), c.in);
        EXPECT_DOUBLE_EQ(T->AmountOut(), c.out);
        EXPECT_EQ(T->TransactionType(), c.transactionType);
    }
}

// A column named Amount exists, but AmountField is not set. With no amount role there is no
// amount: HasAmount is false and Amount reads 0.
TEST_F(RowToTransactionTest, NoAmountColumnSetsNoAmount)
{
    EXPECT_TRUE(Read(u"Date,Amount"_qs, u"01/15/2020,12"_qs, [](TCSVConfig &c) { c.DateField = u"Date"_qs; }));
    EXPECT_FALSE(T->HasAmount());
    EXPECT_DOUBLE_EQ(T->Amount(), 0);
}

TEST_F(RowToTransactionTest, TypeWordIsKeptAsWritten)
{
    ASSERT_TRUE(Read(u"Date,Type,Amount"_qs, u"01/15/2020,Débito,5"_qs, signedAmountWithType));
    EXPECT_EQ(T->TransType(), u"Débito"_qs);
    // Only ASCII letters are upper-cased: «DéBITO» is not in the list.
    EXPECT_EQ(T->TransactionType(), 0);
}

// A row is accepted if it has a parsed date or an amount. Only "bad date without amount" is
// rejected. A date that fails to parse leaves Date() at 0. With no date role, the row is dated
// today.
TEST_F(RowToTransactionTest, DateAndVerdict)
{
    const auto dated = [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Amount"_qs;
        c.MemoField = u"Memo"_qs;
    };
    const auto undated = [](TCSVConfig &c) {
        c.AmountField = u"Amount"_qs;
        c.MemoField = u"Memo"_qs;
    };
    const QDate today = QDate::currentDate();
    const struct
    {
        const char *name;
        QString row;
        Configure configure;
        bool accepted;
        QDate date; // invalid: no date
    } cases[] = {
        {"date and amount", u"01/15/2020,Shop,5"_qs, dated, true, QDate(2020, 1, 15)},
        {"date without amount", u"01/15/2020,Shop,"_qs, dated, true, QDate(2020, 1, 15)},
        {"bad date with amount", u"someday,Shop,5"_qs, dated, true, QDate()},
        {"bad date without amount", u"someday,Shop,"_qs, dated, false, QDate()},
        {"no date column dates today", u"01/15/2020,Shop,"_qs, undated, true, today},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(u"Date,Memo,Amount"_qs, c.row, c.configure), c.accepted);
        if (c.date.isValid())
            EXPECT_EQ(TDateHelper::ToQDate(T->Date()), c.date);
        else
            EXPECT_EQ(T->Date(), 0);
    }
    ASSERT_TRUE(Read(u"Date,Memo,Amount"_qs, u"01/15/2020,Shop,5"_qs, dated));
    EXPECT_EQ(T->RawDate(), u"01/15/2020"_qs);
    // The day fraction of a parsed date is 13/24, about 0.5417; the tolerance is 1e-6.
    EXPECT_NEAR(T->Date() - std::floor(T->Date()), 13.0 / 24.0, 1e-6); // 13:00
}

// A check number is taken first from the check column, then the payee, then the memo. Words such
// as CHECK, CHQ and CHK in front are dropped. "0" and N/A count as no number, so the payee's 77
// fills in. Quotes are removed, and leading zeros stay, as "00123" shows.
TEST_F(RowToTransactionTest, CheckNumbers)
{
    const auto roles = [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.CheckField = u"Check"_qs;
        c.NameField = u"Payee"_qs;
        c.MemoField = u"Memo"_qs;
        c.AmountField = u"Amount"_qs;
    };
    const struct
    {
        const char *name;
        QString row;
        QString checkNum;
    } cases[] = {
        {"plain number", u"01/15/2020,1234,Shop,,5"_qs, u"1234"_qs},
        {"number after a check word", u"01/15/2020,CHECK 55,Shop,,5"_qs, u"55"_qs},
        {"quotes and apostrophes removed", u"01/15/2020,'00123',Shop,,5"_qs, u"00123"_qs},
        {"zero means none, payee supplies it", u"01/15/2020,0,CHECK 77,,5"_qs, u"77"_qs},
        {"N/A replaced from the payee", u"01/15/2020,N/A,CHECK 77,,5"_qs, u"77"_qs},
        {"n/a cleared by a payee without number", u"01/15/2020,n/a,Shop,,5"_qs, QString()},
        {"check column wins over payee", u"01/15/2020,12,CHECK 77,,5"_qs, u"12"_qs},
        {"memo supplies it", u"01/15/2020,,Shop,CHQ 12,5"_qs, u"12"_qs},
        {"payee before memo", u"01/15/2020,,CHK 3,CHQ 12,5"_qs, u"3"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(u"Date,Check,Payee,Memo,Amount"_qs, c.row, roles));
        EXPECT_EQ(T->CheckNum(), c.checkNum);
    }
}

// A memo column is followed by the next-numbered columns with the same stem, matched regardless of
// case: Memo1 then Memo2, or Narrative1 to narrative3. The run ends at the first gap (Memo3 after
// Memo1). Each following column adds a space even when empty, giving "A ". A memo name that is not
// in the header reads nothing.
TEST_F(RowToTransactionTest, PayeeMemoAndContinuationColumns)
{
    const struct
    {
        const char *name;
        QString header;
        QString row;
        QString memoField;
        QString rawMemo;
        QString memo;
    } cases[] = {
        {"single memo", u"Date,Memo,Amount"_qs, u"01/15/2020,Coffee,5"_qs, u"Memo"_qs, u"Coffee"_qs, u"Coffee"_qs},
        {"two memo columns", u"Date,Memo1,Memo2,Amount"_qs, u"01/15/2020,Coffee,Shop,5"_qs, u"Memo1"_qs,
         u"Coffee Shop"_qs, u"Coffee Shop"_qs},
        {"three narrative columns, other case", u"Date,Narrative1,NARRATIVE2,narrative3,Amount"_qs,
         u"01/15/2020,A,B,C,5"_qs, u"Narrative1"_qs, u"A B C"_qs, u"A B C"_qs},
        {"gap ends the run", u"Date,Memo1,Memo3,Amount"_qs, u"01/15/2020,A,C,5"_qs, u"Memo1"_qs, u"A"_qs, u"A"_qs},
        {"empty continuation keeps the space", u"Date,Memo1,Memo2,Amount"_qs, u"01/15/2020,A,,5"_qs, u"Memo1"_qs,
         u"A "_qs, u"A "_qs},
        {"generated name never continued", u"Date,x,y,Amount"_qs, u"01/15/2020,A,B,5"_qs, u"Field1"_qs, QString(),
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString memoField = c.memoField;
        ASSERT_TRUE(Read(c.header, c.row, [&memoField](TCSVConfig &config) {
            config.DateField = u"Date"_qs;
            config.AmountField = u"Amount"_qs;
            config.MemoField = memoField;
        }));
        EXPECT_EQ(T->RawMemo(), c.rawMemo);
        EXPECT_EQ(T->Memo(), c.memo);
    }
}

// The Kind column given as Memo2Field fills the memo only when the memo cell is empty.
TEST_F(RowToTransactionTest, FallbackColumnFillsOnlyAnEmptyMemo)
{
    const struct
    {
        const char *name;
        QString row;
        QString memo;
    } cases[] = {
        {"empty memo cell", u"01/15/2020,,Card payment,5"_qs, u"Card payment"_qs},
        {"filled memo cell", u"01/15/2020,Coffee,Card payment,5"_qs, u"Coffee"_qs},
        {"both empty", u"01/15/2020,,,5"_qs, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(u"Date,Memo,Kind,Amount"_qs, c.row, [](TCSVConfig &config) {
            config.DateField = u"Date"_qs;
            config.AmountField = u"Amount"_qs;
            config.MemoField = u"Memo"_qs;
            config.Memo2Field = u"Kind"_qs;
        }));
        EXPECT_EQ(T->Memo(), c.memo);
    }
}

// When the header names are Field1 to Field3, MemoField Field1 reads that one cell; the next name,
// Field2, is not added to it as a continuation. The memo shares its column with the date.
TEST_F(RowToTransactionTest, GeneratedMemoNameReadsItsColumnOnly)
{
    TCSVConfig config;
    config.CDateFormat = u"m/d/y"_qs;
    config.DateField = u"Field1"_qs;
    config.MemoField = u"Field1"_qs;
    config.AmountField = u"Field3"_qs;
    const QStringList names{u"Field1"_qs, u"Field2"_qs, u"Field3"_qs};
    T = TParsedTransaction::Create();
    ASSERT_TRUE(RowToTransaction(names, {u"01/15/2020"_qs, u"B"_qs, u"5"_qs}, *T, u"x"_qs, config));
    EXPECT_EQ(T->RawMemo(), u"01/15/2020"_qs);
}

// The payee's "&amp;" comes out as "and". The tag cell "Work , Travel" becomes "Work /Travel".
// Each other column is stored as written.
TEST_F(RowToTransactionTest, PlainFieldsAndReferences)
{
    ASSERT_TRUE(Read(u"Date,Amount,Payee,Ref,Ref2,Cat,Tags,Class,Parent,IIF,Item,Addr,Clr,Reimb,Action"_qs,
                     u"01/15/2020,5,Shop &amp; Co,R1,R2,Food,\"Work , Travel\",Cls,Par,CHK,It,Main St,*,X,Buy"_qs,
                     [](TCSVConfig &c) {
                         c.DateField = u"Date"_qs;
                         c.AmountField = u"Amount"_qs;
                         c.NameField = u"Payee"_qs;
                         c.ReferenceField = u"Ref"_qs;
                         c.Reference2Field = u"Ref2"_qs;
                         c.CategoryField = u"Cat"_qs;
                         c.TagField = u"Tags"_qs;
                         c.ClassField = u"Class"_qs;
                         c.ParentClassField = u"Parent"_qs;
                         c.IIFTypeField = u"IIF"_qs;
                         c.InvItemFIeld = u"Item"_qs;
                         c.AddressField = u"Addr"_qs;
                         c.ClearedField = u"Clr"_qs;
                         c.ReimbursedField = u"Reimb"_qs;
                         c.InvestmentActionField = u"Action"_qs;
                     }));
    EXPECT_EQ(T->RawName(), u"Shop and Co"_qs);
    EXPECT_EQ(T->Reference(), u"R1"_qs);
    EXPECT_EQ(T->Reference2(), u"R2"_qs);
    EXPECT_EQ(T->RawJustCategory(), u"Food"_qs);
    EXPECT_TRUE(T->HasCategory());
    EXPECT_EQ(T->RawTag(), u"Work /Travel"_qs);
    EXPECT_EQ(T->RawClass(), u"Cls"_qs);
    EXPECT_EQ(T->ParentClass(), u"Par"_qs);
    EXPECT_EQ(T->IIFType(), u"CHK"_qs);
    EXPECT_EQ(T->InvItem(), u"It"_qs);
    EXPECT_EQ(T->Address(), u"Main St"_qs);
    EXPECT_EQ(T->Cleared(), u"*"_qs);
    EXPECT_EQ(T->Reimbursed(), u"X"_qs);
    EXPECT_EQ(T->InvestmentAction(), u"Buy"_qs);
}

// An empty category cell leaves HasCategory false. A role naming a column the header lacks sets
// nothing, yet the row is still accepted.
TEST_F(RowToTransactionTest, EmptyAndUnknownColumnsSetNothing)
{
    ASSERT_TRUE(Read(u"Date,Amount,Cat"_qs, u"01/15/2020,5,"_qs, [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Amount"_qs;
        c.CategoryField = u"Cat"_qs;
        c.NameField = u"No such column"_qs;
    }));
    EXPECT_FALSE(T->HasCategory());
    EXPECT_TRUE(T->RawName().isEmpty());
}

// The label is Name:Number when both cells are filled, otherwise whichever is present. The type
// comes from the type column (Savings gives 8) or from the name (Checking gives 1, Visa Gold gives
// 2), else 0. A currency cell is kept for "USD" and "12A" but dropped for "123" and "EURO".
// FileName is the name passed to RowToTransaction.
TEST_F(RowToTransactionTest, AccountFromColumns)
{
    const auto roles = [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Amount"_qs;
        c.AccountField = u"Account"_qs;
        c.AccountIDField = u"Number"_qs;
        c.AccountTypeField = u"Kind"_qs;
        c.CurrencyField = u"Ccy"_qs;
        c.BankIDField = u"Bank"_qs;
    };
    const QString header = u"Date,Amount,Account,Number,Kind,Ccy,Bank"_qs;
    const struct
    {
        const char *name;
        QString row;
        QString label;
        quint8 type;
        QString currency;
    } cases[] = {
        {"name and number", u"01/15/2020,5,Checking,1234,,USD,B1"_qs, u"Checking:1234"_qs, 1, u"USD"_qs},
        {"type from the type column", u"01/15/2020,5,Main,,Savings,12A,"_qs, u"Main"_qs, 8, u"12A"_qs},
        {"type from the name", u"01/15/2020,5,Visa Gold,,,123,"_qs, u"Visa Gold"_qs, 2, QString()},
        {"currency of other length dropped", u"01/15/2020,5,,77,,EURO,"_qs, u"77"_qs, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(header, c.row, roles));
        TParsedAccount *account = T->Account();
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->AccountLabel(), c.label);
        EXPECT_EQ(account->AccountType(), c.type);
        EXPECT_EQ(account->Currency(), c.currency);
        EXPECT_EQ(account->FileName(), u"statement.csv"_qs);
    }
    ASSERT_TRUE(Read(header, u"01/15/2020,5,Checking,1234,,USD,B1"_qs, roles));
    EXPECT_EQ(T->Account()->BankID(), u"B1"_qs);
    EXPECT_EQ(T->Account()->AccountID(), u"1234"_qs);
}

// Rows with no account columns share one account labelled Default: the second read returns the
// same pointer. The first T is moved into earlier so that it outlives the second Read.
TEST_F(RowToTransactionTest, AccountWithoutColumnsIsDefault)
{
    ASSERT_TRUE(Read(u"Date,Amount"_qs, u"01/15/2020,5"_qs, [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Amount"_qs;
    }));
    ASSERT_NE(T->Account(), nullptr);
    EXPECT_EQ(T->Account()->AccountLabel(), u"Default"_qs);
    TParsedAccount *first = T->Account();
    TParsedTransactionPtr earlier = std::move(T);
    ASSERT_TRUE(Read(u"Date,Amount"_qs, u"01/16/2020,6"_qs, [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Amount"_qs;
    }));
    EXPECT_EQ(T->Account(), first);
}

// Each split column becomes a child transaction, with the column name as its category unless a
// split category column supplies the cell. Both splits take the payee and their own signed amount.
// Only the first takes the date, and the second has no account.
TEST_F(RowToTransactionTest, Splits)
{
    const QString header = u"Date,Payee,Gross,Fee,Net,GrossCat,FeeCat"_qs;
    const QString row = u"01/15/2020,Shop,100.00,-2.50,97.50,Sales,Bank fees"_qs;
    ASSERT_TRUE(Read(header, row, [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.NameField = u"Payee"_qs;
        c.AmountField = u"Net"_qs;
        c.Split1Field = u"Gross"_qs;
        c.Split2Field = u"Fee"_qs;
    }));
    ASSERT_EQ(T->Splits().size(), 2u);
    EXPECT_TRUE(T->SplitParent());
    const TParsedTransaction &gross = *T->Splits()[0];
    const TParsedTransaction &fee = *T->Splits()[1];
    EXPECT_TRUE(gross.SplitPart());
    EXPECT_EQ(gross.RawJustCategory(), u"Gross"_qs);
    EXPECT_EQ(fee.RawJustCategory(), u"Fee"_qs);
    EXPECT_DOUBLE_EQ(gross.Amount(), 100.0);
    EXPECT_DOUBLE_EQ(fee.Amount(), -2.5);
    EXPECT_EQ(gross.RawName(), u"Shop"_qs);
    EXPECT_EQ(fee.RawName(), u"Shop"_qs);
    EXPECT_EQ(gross.Date(), T->Date());
    EXPECT_EQ(fee.Date(), 0); // only the first split takes the date
    EXPECT_EQ(fee.Account(), nullptr);

    ASSERT_TRUE(Read(header, row, [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Net"_qs;
        c.Split1Field = u"Gross"_qs;
        c.Split1CategoryField = u"GrossCat"_qs;
        c.Split2Field = u"Fee"_qs;
        c.Split2CategoryField = u"FeeCat"_qs;
    }));
    ASSERT_EQ(T->Splits().size(), 2u);
    EXPECT_EQ(T->GetSplitCategory(0), u"Sales"_qs);
    EXPECT_EQ(T->GetSplitCategory(1), u"Bank fees"_qs);
}

// With no price given, price is the amount divided by the quantity, less commission, using
// magnitudes: 1000/10 = 100, and (1000 − 5)/10 = 99.5. Memo texts yield a security and action:
// "APPLE INC CL A COMMON" gives APPLE INC and BUY; "wash sale adj" gives ACME CORP and SELL at
// 50/5 = 10. Type words and the action column give BUY or SELL. Without either, the -10 amount
// gives SELL. A row with no quantity or price is left untouched.
TEST_F(RowToTransactionTest, InvestmentFields)
{
    const QString header = u"Date,Type,Memo,Security,Ticker,Qty,Price,Commission,Amount,Action"_qs;
    const auto roles = [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.ColumnTypeField = u"Type"_qs;
        c.MemoField = u"Memo"_qs;
        c.SecurityNameField = u"Security"_qs;
        c.TickerField = u"Ticker"_qs;
        c.QuantityField = u"Qty"_qs;
        c.PriceField = u"Price"_qs;
        c.CommissionField = u"Commission"_qs;
        c.AmountField = u"Amount"_qs;
        c.InvestmentActionField = u"Action"_qs;
    };
    const struct
    {
        const char *name;
        QString row;
        QString security;
        QString action;
        double quantity;
        double price;
    } cases[] = {
        {"derived price stored", u"01/15/2020,,,,,10,,,1000,"_qs, QString(), QString(), 10, 100},
        {"derived price less commission", u"01/15/2020,,,,,-10,,-5,-1000,"_qs, QString(), QString(), 10, 99.5},
        {"security name from memo", u"01/15/2020,,APPLE INC CL A COMMON,,,10,,,1000,"_qs, u"APPLE INC"_qs,
         u"BUY"_qs, 10, 100},
        {"wash sale mark", u"01/15/2020,,Acme Corp wash sale adj,,,5,,,-50,"_qs, u"ACME CORP"_qs, u"SELL"_qs, 5,
         10},
        {"memo without mark", u"01/15/2020,,Dividend,,,5,2,,,"_qs, QString(), QString(), 5, 2},
        {"type word becomes action", u"01/15/2020,Sale,,Acme,,5,-2,,10,"_qs, u"Acme"_qs, u"SELL"_qs, 5, 2},
        {"purchase becomes buy", u"01/15/2020,Purchase,,Acme,,5,2,,-10,"_qs, u"Acme"_qs, u"BUY"_qs, 5, 2},
        {"action column bought", u"01/15/2020,,,Acme,,5,2,,-10,Bought"_qs, u"Acme"_qs, u"BUY"_qs, 5, 2},
        {"action column sold", u"01/15/2020,,,Acme,,5,2,,10,sold"_qs, u"Acme"_qs, u"SELL"_qs, 5, 2},
        {"sign gives the action", u"01/15/2020,,,Acme,,5,2,,-10,"_qs, u"Acme"_qs, u"SELL"_qs, 5, 2},
        {"no quantity, no price: untouched", u"01/15/2020,Sale,APPLE INC CL A,,,,,,10,"_qs, QString(), QString(), 0,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(header, c.row, roles));
        EXPECT_EQ(T->SecurityName(), c.security);
        EXPECT_EQ(T->InvestmentAction(), c.action);
        EXPECT_DOUBLE_EQ(T->Quantity(), c.quantity);
        EXPECT_DOUBLE_EQ(T->Price(), c.price);
    }
}

// Securities get IDs "1", "2" in the order they are met, with type INTERNAL. "APPLE INC" matches
// "Apple Inc" regardless of case and takes its ID and ticker AAPL.
TEST_F(RowToTransactionTest, SecuritiesAreRegistered)
{
    const QString header = u"Date,Security,Ticker,Qty,Amount"_qs;
    const auto roles = [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.SecurityNameField = u"Security"_qs;
        c.TickerField = u"Ticker"_qs;
        c.QuantityField = u"Qty"_qs;
        c.AmountField = u"Amount"_qs;
    };
    ASSERT_TRUE(Read(header, u"01/15/2020,Apple Inc,AAPL,10,-1000"_qs, roles));
    EXPECT_EQ(T->SecurityType(), u"INTERNAL"_qs);
    EXPECT_EQ(T->SecurityID(), u"1"_qs);
    EXPECT_EQ(T->Ticker(), u"AAPL"_qs);
    ASSERT_TRUE(Read(header, u"01/16/2020,APPLE INC,,5,-500"_qs, roles));
    EXPECT_EQ(T->SecurityID(), u"1"_qs);
    EXPECT_EQ(T->Ticker(), u"AAPL"_qs);
    ASSERT_TRUE(Read(header, u"01/16/2020,Acme,,5,-500"_qs, roles));
    EXPECT_EQ(T->SecurityID(), u"2"_qs);
}

// The quoted "1,234.50" reads as 1234.5, and "n/a" in the transferred column reads as 0.
TEST_F(RowToTransactionTest, NumbersAndBalance)
{
    ASSERT_TRUE(Read(u"Date,Amount,Balance,Transferred"_qs, u"01/15/2020,5,\"1,234.50\",n/a"_qs, [](TCSVConfig &c) {
        c.DateField = u"Date"_qs;
        c.AmountField = u"Amount"_qs;
        c.BalanceField = u"Balance"_qs;
        c.AmountTransferredField = u"Transferred"_qs;
    }));
    EXPECT_DOUBLE_EQ(T->Balance(), 1234.5);
    EXPECT_DOUBLE_EQ(T->AmountTransferred(), 0);
}
} // namespace

namespace
{

// An empty date cell takes the date of the row's other date column; a filled one keeps its own,
// and a column that names no date, or plays a role already, never stands in.
TEST_F(RowToTransactionTest, EmptyDateCellTakesTheOtherDateColumn)
{
    const struct
    {
        const char *name;
        QString header;
        QString row;
        QDate expected; // invalid: no date
    } cases[] = {
        { "value date empty beside booking date", u"Booking Date,Value Date,Amount"_qs, u"03/07/2020,,328.00"_qs,
            QDate(2020, 3, 7) },
        { "own date filled", u"Booking Date,Value Date,Amount"_qs, u"03/07/2020,03/09/2020,328.00"_qs,
            QDate(2020, 3, 9) },
        { "German booking day", u"Buchungstag,Value Date,Betrag"_qs, u"03/07/2020,,1.00"_qs, QDate(2020, 3, 7) },
        { "a column that names no date", u"Reference,Value Date,Amount"_qs, u"03/07/2020,,328.00"_qs, QDate() },
        { "an amount column named with a date word", u"Amount on Date,Value Date,Amount"_qs, u"03/07/2020,,1.00"_qs,
            QDate() },
        { "a statement without the configured date column", u"Booking Date,Posted,Amount"_qs, u"03/07/2020,x,1.00"_qs,
            QDate() },
    };
    // Read's verdict is ignored, since only the date matters here. Value Date is the date role,
    // and an empty cell there borrows from Booking Date or Buchungstag. "Reference" and "Amount on
    // Date" never stand in. When the header lacks Value Date altogether, no date is set.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        (void)Read(c.header, c.row, [](TCSVConfig &config) {
            config.DateField = u"Value Date"_qs;
            config.AmountField = u"Amount"_qs;
        });
        EXPECT_EQ(TDateHelper::ToQDate(T->Date()), c.expected);
    }
}

} // namespace
