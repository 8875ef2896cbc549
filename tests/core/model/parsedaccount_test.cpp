// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <functional>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

// Resets the registry around each test, so counts, list ID numbering and creation-order lookups
// see only this test's accounts.
class ParsedAccountTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override { TAccountRegistry::Reset(); }
};

// This is a plain TEST because GetAccountLabel is static and creates no account.
TEST(ParsedAccountLabel, FirstNonEmptyOrNameWithNumber)
{
    struct Case
    {
        const char *name;
        QString accountName, id, rawType, label;
    };
    // The label joins name and number with a colon when both exist. Otherwise it is the first
    // non-empty of number, name and raw type, and "Default" when all three are empty. The type
    // never joins a label that has a name or number.
    const Case cases[] = {
        {"name and number", u"Checking"_qs, u"1234"_qs, QString(), u"Checking:1234"_qs},
        {"name, number and type", u"Checking"_qs, u"1234"_qs, u"BANK"_qs, u"Checking:1234"_qs},
        {"number only", QString(), u"1234"_qs, QString(), u"1234"_qs},
        {"number before type", QString(), u"1234"_qs, u"BANK"_qs, u"1234"_qs},
        {"name before type", u"Visa"_qs, QString(), u"CREDITCARD"_qs, u"Visa"_qs},
        {"type only", QString(), QString(), u"CREDITCARD"_qs, u"CREDITCARD"_qs},
        {"nothing", QString(), QString(), QString(), u"Default"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TParsedAccount::GetAccountLabel(c.accountName, c.id, c.rawType), c.label);
    }
}

TEST_F(ParsedAccountTest, LabelLookUpAgreesWithTheLabel)
{
    struct Fields
    {
        QString name, id, rawType;
    };
    // "A:B" with "C" and "A" with "B:C" both label as "A:B:C", so the check covers labels whose
    // colon is not the split between name and number. The last account labels as "Default".
    const Fields accounts[] = {
        {u"Checking"_qs, u"1234"_qs, QString()}, {u"A:B"_qs, u"C"_qs, QString()}, {u"A"_qs, u"B:C"_qs, QString()},
        {QString(), u"1234"_qs, u"Bank"_qs},     {u"Visa"_qs, QString(), QString()}, {QString(), QString(), u"Cash"_qs},
        {QString(), QString(), QString()},
    };
    // The candidates include a longer number, a missing colon and a lower-case name. A prefix,
    // loose or case-insensitive match would therefore disagree with exact comparison.
    const QString candidates[] = {
        u"Checking:1234"_qs, u"Checking:12345"_qs, u"Checking1234x"_qs, u"checking:1234"_qs, u"A:B:C"_qs,
        u"1234"_qs,          u"Visa"_qs,           u"Cash"_qs,          u"Default"_qs,       QString(),
    };
    for (const Fields &f : accounts) {
        TParsedAccount *a = TParsedAccount::Create();
        a->SetAccountName(f.name);
        a->SetAccountID(f.id);
        a->SetAccountRawType(f.rawType);
        for (const QString &candidate : candidates) {
            SCOPED_TRACE(QString(a->AccountLabel() + u" vs "_qs + candidate).toStdString());
            // Checks HasAccountLabel against plain equality with AccountLabel for every pair of
            // account and candidate.
            EXPECT_EQ(a->HasAccountLabel(candidate), a->AccountLabel() == candidate);
        }
    }
    // The second and third accounts both label as "A:B:C", and the lookup must return the second,
    // at index 1.
    EXPECT_EQ(TAccountRegistry::FindByLabel(u"A:B:C"_qs), TAccountRegistry::Accounts().at(1)) << "first in creation order";
    EXPECT_EQ(TAccountRegistry::FindByLabel(u"Nowhere"_qs), nullptr);
}

TEST(ParsedAccountType, RecognisedFromText)
{
    struct Case
    {
        const char *name;
        QString text;
        quint8 code;
    };
    // The cases pin the rule order. A cash rule beats card words, a checking prefix beats the bill
    // rule, and a bill word beats the card rule. Card words count only at the start of the text,
    // and the credit-line word must appear without a space. Asset and liability texts, and empty
    // text, give None.
    const Case cases[] = {
        {"cash rule before card rule", u"Visa Cash Back"_qs, AccountTypeCode::Cash},
        {"card words ignore spaces", u"Credit Card"_qs, AccountTypeCode::CreditCard},
        {"card prefix", u"MasterCard Gold"_qs, AccountTypeCode::CreditCard},
        {"card only at the start", u"My Visa"_qs, AccountTypeCode::None},
        {"saving substring", u"Savings"_qs, AccountTypeCode::Saving},
        {"checking prefix before the bill rule", u"Checking Bills"_qs, AccountTypeCode::Checking},
        {"bill before the card rule", u"Billpay Checking"_qs, AccountTypeCode::Bill},
        {"credit union", u"Credit Union Share"_qs, AccountTypeCode::Checking},
        {"bank lower case", u"bank"_qs, AccountTypeCode::Checking},
        {"chequing", u"Chequing"_qs, AccountTypeCode::Checking},
        {"invoice", u"Open invoices"_qs, AccountTypeCode::Invoice},
        {"credit line needs no space", u"creditline"_qs, AccountTypeCode::CreditLine},
        {"credit line with a space is not a substring", u"Credit Line"_qs, AccountTypeCode::None},
        {"401k", u"401k Plan"_qs, AccountTypeCode::Investment},
        {"investment", u"Investment"_qs, AccountTypeCode::Investment},
        {"invst", u"INVST"_qs, AccountTypeCode::Investment},
        {"american express spaced", u"American Express"_qs, AccountTypeCode::CreditCard},
        {"asset is never recognised", u"Asset"_qs, AccountTypeCode::None},
        {"liability is never recognised", u"Liability"_qs, AccountTypeCode::None},
        {"empty", QString(), AccountTypeCode::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TParsedAccount::GetAccountType(c.text), c.code);
    }
}

TEST(ParsedAccountType, TypeWords)
{
    struct Case
    {
        quint8 code;
        QString word;
    };
    // Codes 0 to 8 each have their own word. Any other code, such as 9, 10 or 255, gives the same
    // word as 0.
    const Case cases[] = {
        {0, u"UNKNOWN"_qs},    {1, u"CHECKING"_qs},   {2, u"CREDITCARD"_qs}, {3, u"CASH"_qs},
        {4, u"INVESTMENT"_qs}, {5, u"ASSET"_qs},      {6, u"LIABILITY"_qs},  {7, u"CREDITLINE"_qs},
        {8, u"SAVING"_qs},     {9, u"UNKNOWN"_qs},    {10, u"UNKNOWN"_qs},   {255, u"UNKNOWN"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TParsedAccount::GetAccountRawType(c.code), c.word);
    }
}

TEST_F(ParsedAccountTest, RawTypesAreTrimmedAndSetTheirCodes)
{
    TParsedAccount *a = TParsedAccount::Create();
    // Surrounding spaces are trimmed before the code is derived, and the trimmed text is what is
    // stored.
    a->SetAccountRawType(u"  Visa  "_qs);
    EXPECT_EQ(a->AccountRawType(), u"Visa"_qs);
    EXPECT_EQ(a->AccountType(), AccountTypeCode::CreditCard);
    EXPECT_EQ(a->FinalAccountType(), AccountTypeCode::CreditCard);
    EXPECT_EQ(a->FinalAccountRawType(), u"Visa"_qs);

    // Once a target raw type is set, the final type and final raw type follow it instead of the
    // statement's.
    a->SetTargetAccountRawType(u" Savings "_qs);
    EXPECT_EQ(a->TargetAccountRawType(), u"Savings"_qs);
    EXPECT_EQ(a->TargetAccountType(), AccountTypeCode::Saving);
    EXPECT_EQ(a->FinalAccountType(), AccountTypeCode::Saving);
    EXPECT_EQ(a->FinalAccountRawType(), u"Savings"_qs);

    // A mapped type that names no known type still wins over the statement's.
    a->SetTargetAccountRawType(u"Asset"_qs);
    EXPECT_EQ(a->FinalAccountType(), AccountTypeCode::None);
}

TEST_F(ParsedAccountTest, FinalNameIsTheMappedNameWhenSet)
{
    TParsedAccount *a = TParsedAccount::Create();
    a->SetAccountName(u"Statement"_qs);
    EXPECT_EQ(a->FinalAccountName(), u"Statement"_qs);
    a->SetTargetAccountName(u"Mapped"_qs);
    // A mapped name replaces the statement name in FinalAccountName.
    EXPECT_EQ(a->FinalAccountName(), u"Mapped"_qs);
}

TEST_F(ParsedAccountTest, ListIDsNumberAccountsInCreationOrder)
{
    const TParsedAccount *first = TParsedAccount::Create();
    const TParsedAccount *second = TParsedAccount::Create();
    // The pattern fixes the shape of the ID and captures the digit that counts accounts from 1 in
    // creation order. The part after the dash must only be digits.
    const QRegularExpression form(u"^1000000([12])-\\d+$"_qs);
    const QRegularExpressionMatch m1 = form.match(first->ListID());
    const QRegularExpressionMatch m2 = form.match(second->ListID());
    ASSERT_TRUE(m1.hasMatch()) << first->ListID().toStdString();
    ASSERT_TRUE(m2.hasMatch()) << second->ListID().toStdString();
    EXPECT_EQ(m1.captured(1), u"1"_qs);
    EXPECT_EQ(m2.captured(1), u"2"_qs);
    // Both accounts are in the registry, with the first created at the front.
    EXPECT_EQ(TAccountRegistry::Count(), 2);
    EXPECT_EQ(TAccountRegistry::Accounts().front(), first);
}

TEST_F(ParsedAccountTest, AssignAccountMatchesLabelExactlyAcrossFiles)
{
    // Creates an unattached transaction and lets AssignAccount find or create the account for the
    // label and file. It returns both, and the pair keeps the transaction's owner alive until the
    // test ends.
    auto assign = [](const QString &label, const QString &file) {
        TParsedTransactionPtr t = TParsedTransaction::Create();
        TParsedAccount *a = t->AssignAccount(label, file);
        // The import names the account right after, from the same values as the label.
        if (a->AccountName().isEmpty()) {
            const QStringList parts = label.split(u':');
            a->SetAccountName(parts.at(0));
            a->SetAccountID(parts.at(1));
        }
        EXPECT_TRUE(t->Touched());
        EXPECT_EQ(t->Account(), a);
        return std::make_pair(a, std::move(t));
    };
    auto [a1, t1] = assign(u"Checking:1234"_qs, u"jan.csv"_qs);
    auto [a2, t2] = assign(u"Checking:1234"_qs, u"feb.csv"_qs);
    auto [a3, t3] = assign(u"CHECKING:1234"_qs, u"feb.csv"_qs);
    // The same label from another file reuses the account, while an upper-case label makes a
    // second one. The file name stays that of the first file.
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, a3);
    EXPECT_EQ(a1->FileName(), u"jan.csv"_qs);
    EXPECT_EQ(a1->Transactions().size(), 2);
    EXPECT_EQ(TAccountRegistry::Count(), 2);
}

TEST_F(ParsedAccountTest, AssignAndSwitchMoveTheTransactionBetweenAccounts)
{
    TParsedAccount *home = TParsedAccount::Create();
    home->SetAccountName(u"Home"_qs);
    TParsedAccount *card = TParsedAccount::Create();
    card->SetAccountName(u"Card"_qs);

    TParsedTransactionPtr t = TParsedTransaction::Create(home);
    EXPECT_FALSE(t->Touched()) << "joining the owner account at creation is no setter";
    EXPECT_EQ(t->AccountName(), u"Home"_qs);

    // AssignAccount with "Card" finds the account labelled by its name alone and moves the
    // transaction out of home's list.
    EXPECT_EQ(t->AssignAccount(u"Card"_qs, QString()), card);
    EXPECT_TRUE(home->Transactions().isEmpty());
    EXPECT_EQ(card->Transactions(), QList<TParsedTransaction *>{t.get()});

    EXPECT_EQ(t->SwitchAccount(home), home);
    EXPECT_TRUE(card->Transactions().isEmpty());
    EXPECT_EQ(home->Transactions().size(), 1);

    // A null target is refused: the call returns null, and the transaction stays in home.
    EXPECT_EQ(t->SwitchAccount(nullptr), nullptr);
    EXPECT_EQ(t->Account(), home);

    // Adding twice keeps one entry.
    home->AddTransaction(t.get());
    EXPECT_EQ(home->Transactions().size(), 1);
}

TEST_F(ParsedAccountTest, TransactionReadsItsAccountsFields)
{
    TParsedAccount *a = TParsedAccount::Create();
    a->SetAccountName(u"Card"_qs);
    a->SetAccountRawType(u"Visa"_qs);
    a->SetOrderID(4);
    a->SetTargetAccountRawType(u"Cash"_qs);
    // The transaction reads name, raw type and order ID from its account. The final type follows
    // the account's target raw type, so Cash wins over the card type.
    const TParsedTransactionPtr t = TParsedTransaction::Create(a);
    EXPECT_EQ(t->AccountName(), u"Card"_qs);
    EXPECT_EQ(t->AccountRawType(), u"Visa"_qs);
    EXPECT_EQ(t->AccountOrderId(), 4);
    EXPECT_EQ(t->FinalAccountType(), AccountTypeCode::Cash);
}

// The date range widens as transactions join or change date, and is recomputed from the
// remaining transactions (in list order) whenever one leaves.
TEST_F(ParsedAccountTest, DateRange)
{
    using Script = std::function<void(TParsedAccount *, std::vector<TParsedTransactionPtr> &)>;
    // Sets the date before joining, so the account sees the date when the transaction arrives. The
    // vector owns the transactions, so erasing from it destroys them and they leave the account.
    auto add = [](TParsedAccount *a, std::vector<TParsedTransactionPtr> &ts, double date) {
        TParsedTransactionPtr t = TParsedTransaction::Create();
        t->SetDate(date);
        t->SwitchAccount(a);
        ts.push_back(std::move(t));
    };
    struct Case
    {
        const char *name;
        Script script;
        double minDate, maxDate;
    };
    // In "removing recomputes", erasing 10 recomputes to 20..30, and dropping 30 leaves 20..20. In
    // "emptying keeps", dropping 30 gives 10..20, dropping 20 gives 10..10, and the final clear
    // keeps that range. A zero date sets the minimum to 0, and the next dated transaction then
    // becomes the minimum on its own, so 20, 0, 25 ends at 25..25. A date change widens but never
    // narrows until RefreshMinMaxDate recomputes: changing 30 to 25 stays 20..30, and the refresh
    // gives 20..25.
    const Case cases[] = {
        {"widens", [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 10); add(a, ts, 30); }, 10, 30},
        {"removing the only one keeps the range",
         [&](auto a, auto &ts) { add(a, ts, 20); ts.clear(); }, 20, 20},
        {"removing recomputes",
         [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 10); add(a, ts, 30); ts.erase(ts.begin() + 1); ts.pop_back(); },
         20, 20},
        {"emptying keeps the last recomputed range",
         [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 10); add(a, ts, 30); ts.pop_back(); ts.erase(ts.begin()); ts.clear(); },
         10, 10},
        {"undated transaction resets the minimum",
         [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 0); }, 0, 20},
        {"next dated transaction sets the minimum again",
         [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 0); add(a, ts, 25); }, 25, 25},
        {"date change only widens",
         [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 30); ts[1]->SetDate(25); }, 20, 30},
        {"date change after a removal widens the recomputed range",
         [&](auto a, auto &ts) { add(a, ts, 5); add(a, ts, 9); ts.pop_back(); ts[0]->SetDate(3); }, 3, 5},
        {"explicit refresh",
         [&](auto a, auto &ts) { add(a, ts, 20); add(a, ts, 30); ts[1]->SetDate(25); a->RefreshMinMaxDate(); }, 20, 25},
        {"a joining transaction widens the recomputed range",
         [&](auto a, auto &ts) { add(a, ts, 10); add(a, ts, 40); ts.pop_back(); add(a, ts, 30); }, 10, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new account. The transactions in ts are destroyed at the end of each
        // iteration, after the checks.
        TParsedAccount *a = TParsedAccount::Create();
        std::vector<TParsedTransactionPtr> ts;
        c.script(a, ts);
        EXPECT_DOUBLE_EQ(a->MinDate(), c.minDate);
        EXPECT_DOUBLE_EQ(a->MaxDate(), c.maxDate);
    }
}

} // namespace
