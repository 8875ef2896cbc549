// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/accountmapping.h"

#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/app/storage.h"
#include "core/import/csvconfig.h"
#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

// One statement account; an empty field stands for information the statement lacks.
struct TAccountSpec
{
    QString name, id, rawType;
};

class AccountMappingTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    // FOwners is cleared before the registry is reset, so the transactions are released first.
    void TearDown() override
    {
        FOwners.clear();
        TAccountRegistry::Reset();
        ResetStorages();
    }

    static TParsedAccount *MakeAccount(const TAccountSpec &spec)
    {
        TParsedAccount *A = TParsedAccount::Create();
        A->SetAccountName(spec.name);
        A->SetAccountID(spec.id);
        A->SetAccountRawType(spec.rawType);
        return A;
    }

    TParsedTransaction *AddTransaction(TParsedAccount *A)
    {
        // FOwners keeps the transaction alive; FList holds the raw pointer that
        // UpdateAccountMapping receives.
        FOwners.push_back(TParsedTransaction::Create(A));
        FList.append(FOwners.back().get());
        return FOwners.back().get();
    }

    // One statement: one transaction per account, then the account mapping of the load.
    QList<TParsedAccount *> Load(const QList<TAccountSpec> &specs, const TCSVConfig &conf = {})
    {
        QList<TParsedAccount *> accounts;
        for (const TAccountSpec &spec : specs) {
            accounts.append(MakeAccount(spec));
            AddTransaction(accounts.back());
        }
        // The mapping runs over the whole of FList, so transactions from earlier loads are
        // included unless the test cleared the list.
        FMapping.UpdateAccountMapping(FList, conf);
        return accounts;
    }

    QString TypeText(int box) const
    {
        // A TypeIndex below zero means no type entry is chosen and gives an empty string.
        const int index = FMapping.Boxes().at(box).TypeIndex;
        return index < 0 ? QString() : FMapping.TypeEntries().at(index);
    }

    std::vector<TParsedTransactionPtr> FOwners;
    QList<TParsedTransaction *> FList;
    TAccountMapping FMapping;
};

TEST_F(AccountMappingTest, NamesAndTypesOfNewBoxes)
{
    struct Case
    {
        const char *name;
        QList<TAccountSpec> accounts;
        QStringList remembered;
        QString confName, confType;
        QStringList names, types;
    };
    // Names: a profile name beats a remembered one, which beats the statement's, which beats the
    // default; defaults get the position appended from position 1 on ("Investments1",
    // "Checking1"). Remembered keys ignore case, are "A" + type word + position or "T" + position,
    // and apply only at their own position; a remembered type replaces only Bank, and a type
    // naming no entry is ignored.
    const Case cases[] = {
        {"no account information", {{}}, {}, {}, {}, {u"Checking"_qs}, {u"Bank"_qs}},
        {"credit card", {{{}, {}, u"Visa"_qs}}, {}, {}, {}, {u"CreditCard"_qs}, {u"CCard"_qs}},
        {"cash and investment",
         {{{}, u"1"_qs, u"Cash"_qs}, {{}, u"2"_qs, u"Investment"_qs}},
         {},
         {},
         {},
         {u"Cash"_qs, u"Investments1"_qs},
         {u"Cash"_qs, u"Invst"_qs}},
        {"two accounts without a type", {{{}, u"1"_qs, {}}, {{}, u"2"_qs, {}}}, {}, {}, {},
         {u"Checking"_qs, u"Checking1"_qs}, {u"Bank"_qs, u"Bank"_qs}},
        {"the statement's name", {{u"Everyday"_qs, u"123"_qs, u"Checking"_qs}}, {}, {}, {}, {u"Everyday"_qs},
         {u"Bank"_qs}},
        {"remembered name for the type word and position", {{{}, {}, u"Visa"_qs}},
         {u"ACHECKING0=Main"_qs, u"acreditcard0=My Visa"_qs}, {}, {}, {u"My Visa"_qs}, {u"CCard"_qs}},
        {"remembered name of another position ignored", {{{}, {}, u"Visa"_qs}}, {u"ACREDITCARD1=My Visa"_qs}, {},
         {}, {u"CreditCard"_qs}, {u"CCard"_qs}},
        {"remembered name replaces the statement's", {{u"Everyday"_qs, {}, {}}}, {u"AUNKNOWN0=Joint"_qs}, {}, {},
         {u"Joint"_qs}, {u"Bank"_qs}},
        {"remembered type replaces Bank", {{}, {{}, u"2"_qs, {}}}, {u"T1=cash"_qs}, {}, {},
         {u"Checking"_qs, u"Checking1"_qs}, {u"Bank"_qs, u"Cash"_qs}},
        {"remembered type does not replace a card", {{{}, {}, u"Visa"_qs}}, {u"T0=Cash"_qs}, {}, {},
         {u"CreditCard"_qs}, {u"CCard"_qs}},
        {"remembered type naming no entry", {{}}, {u"T0=Savings"_qs}, {}, {}, {u"Checking"_qs}, {u"Bank"_qs}},
        {"profile name wins over the remembered one", {{{}, {}, u"Visa"_qs}}, {u"ACREDITCARD0=My Visa"_qs},
         u"Joint Card"_qs, {}, {u"Joint Card"_qs}, {u"CCard"_qs}},
        {"profile type wins over the statement's", {{{}, {}, u"Visa"_qs}}, {u"T0=Cash"_qs}, {}, u"Invst"_qs,
         {u"CreditCard"_qs}, {u"Invst"_qs}},
        {"profile type naming no entry", {{{}, {}, u"Visa"_qs}}, {}, {}, u"Brokerage"_qs, {u"CreditCard"_qs},
         {u"CCard"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty mapping and list, with its remembered lines set before
        // the load.
        FMapping.Clear();
        FList.clear();
        FMapping.SetMemorizedAccountMapping(c.remembered);
        TCSVConfig conf;
        conf.OutputAccountName = c.confName;
        conf.OutputAccountQIFType = c.confType;
        const QList<TParsedAccount *> accounts = Load(c.accounts, conf);

        // Each case's labels differ, so each account gets its own box.
        ASSERT_EQ(FMapping.Boxes().size(), c.names.size());
        EXPECT_TRUE(FMapping.HasCaption());
        for (qsizetype i = 0; i < c.names.size(); ++i) {
            const TAccountMappingBox &box = FMapping.Boxes().at(i);
            EXPECT_EQ(box.Account, accounts.at(i));
            EXPECT_EQ(box.Caption, accounts.at(i)->AccountLabel());
            EXPECT_EQ(box.NameText, c.names.at(i));
            EXPECT_EQ(TypeText(static_cast<int>(i)), c.types.at(i));
            // The account's OrderID is its box's position.
            EXPECT_EQ(accounts.at(i)->OrderID(), i);
            EXPECT_EQ(accounts.at(i)->TargetAccountName(), c.names.at(i));
            EXPECT_EQ(accounts.at(i)->TargetAccountRawType(), c.types.at(i));
        }
    }
}

// "Visa" and "VISA" count as one label: the later account's transactions move to the first one's
// box.
TEST_F(AccountMappingTest, AccountsWithTheSameLabelShareOneBox)
{
    TParsedAccount *first = MakeAccount({u"Visa"_qs, {}, {}});
    TParsedAccount *sameLabel = MakeAccount({u"VISA"_qs, {}, {}});
    TParsedAccount *other = MakeAccount({u"Savings"_qs, u"9"_qs, {}});
    TParsedTransaction *t1 = AddTransaction(first);
    TParsedTransaction *t2 = AddTransaction(sameLabel);
    TParsedTransaction *t3 = AddTransaction(other);
    TParsedTransaction *t4 = AddTransaction(sameLabel);
    // A null entry in the list is skipped.
    FList.append(nullptr);

    FMapping.UpdateAccountMapping(FList, {});
    EXPECT_EQ(FMapping.MappedAccounts(), QList<TParsedAccount *>({first, other}));
    EXPECT_EQ(t1->Account(), first);
    EXPECT_EQ(t2->Account(), first);
    EXPECT_EQ(t3->Account(), other);
    EXPECT_EQ(t4->Account(), first);
    EXPECT_TRUE(sameLabel->Transactions().isEmpty());
    EXPECT_EQ(other->OrderID(), 1);

    // A file load runs it twice; a second file adds boxes after the existing ones.
    FMapping.UpdateAccountMapping(FList, {});
    EXPECT_EQ(FMapping.Boxes().size(), 2);
    // Same name and ID as "other", so it joins that box; the new account gets position 2.
    TParsedAccount *secondFile = MakeAccount({u"Savings"_qs, u"9"_qs, {}});
    TParsedAccount *newAccount = MakeAccount({u"Brokerage"_qs, {}, u"Investment"_qs});
    TParsedTransaction *t5 = AddTransaction(secondFile);
    AddTransaction(newAccount);
    FMapping.UpdateAccountMapping(FList, {});
    EXPECT_EQ(FMapping.MappedAccounts(), QList<TParsedAccount *>({first, other, newAccount}));
    EXPECT_EQ(t5->Account(), other);
    EXPECT_EQ(newAccount->OrderID(), 2);

    // Clearing starts the positions again.
    FMapping.Clear();
    EXPECT_FALSE(FMapping.HasCaption());
    EXPECT_TRUE(FMapping.Boxes().isEmpty());
    // After Clear the first added account is at position 0 again and takes the statement's name.
    FMapping.AddAccountMapping(newAccount, {});
    EXPECT_EQ(newAccount->OrderID(), 0);
    EXPECT_EQ(FMapping.Boxes().at(0).NameText, u"Brokerage"_qs);
}

TEST_F(AccountMappingTest, ChangedNamesAndTypesAreRememberedByPosition)
{
    const QList<TParsedAccount *> accounts = Load({{{}, {}, u"Visa"_qs}, {{}, u"2"_qs, {}}});
    TParsedAccount *card = accounts.at(0);
    TParsedAccount *bank = accounts.at(1);

    // The account and the remembered line get the trimmed name; the box keeps the text as typed.
    EXPECT_TRUE(FMapping.MappingAccountChange(0, u"  My Visa "_qs));
    EXPECT_EQ(card->TargetAccountName(), u"My Visa"_qs);
    EXPECT_EQ(FMapping.Boxes().at(0).NameText, u"  My Visa "_qs);
    EXPECT_EQ(FMapping.RememberedValue(u"ACREDITCARD0"_qs), u"My Visa"_qs);

    // Changing the type of box 1 to Cash remembers "T1=Cash".
    const int cash = static_cast<int>(FMapping.TypeEntries().indexOf(u"Cash"_qs));
    ASSERT_GE(cash, 0);
    EXPECT_TRUE(FMapping.MappingAccountTypeChange(1, cash));
    EXPECT_EQ(bank->TargetAccountRawType(), u"Cash"_qs);
    EXPECT_EQ(FMapping.Boxes().at(1).TypeIndex, cash);
    EXPECT_EQ(FMapping.MemorizedAccountMapping(), QStringList({u"ACREDITCARD0=My Visa"_qs, u"T1=Cash"_qs}));

    // Renaming again replaces the line; emptying the name forgets it.
    EXPECT_TRUE(FMapping.MappingAccountChange(0, u"Visa Gold"_qs));
    EXPECT_EQ(FMapping.MemorizedAccountMapping(), QStringList({u"ACREDITCARD0=Visa Gold"_qs, u"T1=Cash"_qs}));
    // A name that is only spaces trims to empty, clearing the account's name and forgetting its
    // line.
    EXPECT_TRUE(FMapping.MappingAccountChange(1, u" "_qs));
    EXPECT_EQ(bank->TargetAccountName(), QString());
    EXPECT_EQ(FMapping.RememberedValue(u"AUNKNOWN1"_qs), QString());

    // Boxes that no longer exist, and entries that do not exist, change nothing.
    EXPECT_FALSE(FMapping.MappingAccountTypeChange(0, -1));
    EXPECT_FALSE(FMapping.MappingAccountTypeChange(0, static_cast<int>(FMapping.TypeEntries().size())));
    EXPECT_FALSE(FMapping.MappingAccountChange(2, u"X"_qs));
    EXPECT_FALSE(FMapping.MappingAccountChange(-1, u"X"_qs));
    // After Clear there are no boxes, so the change fails and the card keeps "Visa Gold".
    FMapping.Clear();
    EXPECT_FALSE(FMapping.MappingAccountChange(0, u"After clearing"_qs));
    EXPECT_EQ(card->TargetAccountName(), u"Visa Gold"_qs);

    // The next statement's boxes at the same positions get what these were given.
    FList.clear();
    // A Mastercard at position 0 is also a credit card, so it gets the name remembered under
    // ACREDITCARD0; box 1 gets the Cash type remembered under T1.
    const QList<TParsedAccount *> next = Load({{{}, u"77"_qs, u"Mastercard"_qs}, {{}, u"78"_qs, {}}});
    EXPECT_EQ(next.at(0)->TargetAccountName(), u"Visa Gold"_qs);
    EXPECT_EQ(next.at(1)->TargetAccountRawType(), u"Cash"_qs);
}

TEST_F(AccountMappingTest, MemorizeKeepsTheTenNewestChosenNames)
{
    // "my visa" differs from the later "My Visa" only in case; the memorized list keeps the new
    // spelling once.
    FMapping.SetMemorizedAccounts({u"my visa"_qs, u"Old"_qs});
    const QList<TParsedAccount *> accounts =
        Load({{{}, {}, u"Visa"_qs}, {u"Everyday"_qs, u"1"_qs, {}}, {u"Savings"_qs, u"2"_qs, {}}});
    ASSERT_TRUE(FMapping.MappingAccountChange(0, u"My Visa"_qs));
    // The statement's "Savings" differs only in case, yet "SAVINGS" is remembered, so this
    // comparison respects case.
    ASSERT_TRUE(FMapping.MappingAccountChange(2, u"SAVINGS"_qs)); // differs from the statement's in case only
    // Box 1 keeps the statement's own name, which is not remembered.

    FMapping.MemorizeAccountMapping();
    EXPECT_EQ(FMapping.MemorizedAccounts(), QStringList({u"SAVINGS"_qs, u"My Visa"_qs, u"Old"_qs}));
    // Every box's name list is the memorized list.
    for (const TAccountMappingBox &box : FMapping.Boxes())
        EXPECT_EQ(box.NameList, FMapping.MemorizedAccounts());

    // Each round adds box 0's new name and then "SAVINGS" at the front; after ten rounds the list
    // is SAVINGS, Name 10 down to Name 2, ten names, with Name 1, My Visa and Old dropped.
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(FMapping.MappingAccountChange(0, u"Name %1"_qs.arg(i)));
        FMapping.MemorizeAccountMapping();
    }
    const QStringList &names = FMapping.MemorizedAccounts();
    ASSERT_EQ(names.size(), TAccountMapping::MaxMemorizedAccounts);
    EXPECT_EQ(names.first(), u"SAVINGS"_qs); // box 2 comes after box 0 every time
    EXPECT_EQ(names.at(1), u"Name 10"_qs);
    EXPECT_EQ(names.last(), u"Name 2"_qs);
    EXPECT_FALSE(names.contains(u"My Visa"_qs));
    EXPECT_EQ(accounts.at(1)->TargetAccountName(), u"Everyday"_qs);
}

TEST_F(AccountMappingTest, RememberedListsSurviveTheSettings)
{
    // The settings are written under a temporary directory, which is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    InitStorages(u"Quorvex"_qs, dir.path());

    Load({{{}, {}, u"Visa"_qs}});
    ASSERT_TRUE(FMapping.MappingAccountChange(0, u"My Visa"_qs));
    ASSERT_TRUE(FMapping.MappingAccountTypeChange(0, static_cast<int>(FMapping.TypeEntries().indexOf(u"CCard"_qs))));
    FMapping.MemorizeAccountMapping();
    // Saved here, then read back by a separate mapping.
    FMapping.SaveSettings();

    TAccountMapping restored;
    restored.LoadSettings();
    EXPECT_EQ(restored.MemorizedAccounts(), QStringList({u"My Visa"_qs}));
    EXPECT_EQ(restored.MemorizedAccountMapping(), QStringList({u"ACREDITCARD0=My Visa"_qs, u"T0=CCard"_qs}));

    // A new credit card at position 0 gets the restored name.
    TParsedAccount *next = MakeAccount({{}, u"5"_qs, u"Visa"_qs});
    restored.AddAccountMapping(next, {});
    EXPECT_EQ(next->TargetAccountName(), u"My Visa"_qs);
    EXPECT_EQ(restored.Boxes().at(0).NameList, QStringList({u"My Visa"_qs}));
}

} // namespace
