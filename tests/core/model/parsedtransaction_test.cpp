// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

// Resets the registry around each test so none starts with accounts left by another.
class ParsedTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override { TAccountRegistry::Reset(); }
};

TEST_F(ParsedTransactionTest, StartsWithTheDefaultValues)
{
    // An unattached transaction starts selected and untouched, with rate 1 and no amount, memo or
    // category. With no account, the account-derived getters give empty text and 0.
    const TParsedTransactionPtr t = TParsedTransaction::Create();
    EXPECT_TRUE(t->Selected());
    EXPECT_FALSE(t->Touched());
    EXPECT_DOUBLE_EQ(t->Rate(), 1.0);
    EXPECT_FALSE(t->HasAmount());
    EXPECT_FALSE(t->HasMemo());
    EXPECT_FALSE(t->HasCategory());
    EXPECT_EQ(t->Account(), nullptr);
    EXPECT_TRUE(t->Splits().empty());
    EXPECT_EQ(t->AccountName(), QString());
    EXPECT_EQ(t->AccountRawType(), QString());
    EXPECT_EQ(t->AccountOrderId(), 0);
    EXPECT_EQ(t->FinalAccountType(), 0);
}

TEST_F(ParsedTransactionTest, SettersTouchExceptSelectedAndRawInvestmentAction)
{
    using Setter = std::function<void(TParsedTransaction &)>;
    struct Case
    {
        const char *name;
        Setter set;
        bool touches;
    };
    const QString text = u"x"_qs;
    // Each setter runs on a fresh transaction. Every setter except SetSelected and
    // SetRawInvestmentAction marks the transaction touched, even when it writes zero or an empty
    // text.
    const Case cases[] = {
        {"Selected", [](TParsedTransaction &t) { t.SetSelected(false); }, false},
        {"RawInvestmentAction", [&](TParsedTransaction &t) { t.SetRawInvestmentAction(text); }, false},
        {"Row", [](TParsedTransaction &t) { t.SetRow(3); }, true},
        {"Date", [](TParsedTransaction &t) { t.SetDate(45000.5); }, true},
        {"Amount zero", [](TParsedTransaction &t) { t.SetAmount(0); }, true},
        {"AmountIn zero", [](TParsedTransaction &t) { t.SetAmountIn(0); }, true},
        {"Payee", [&](TParsedTransaction &t) { t.SetPayee(text); }, true},
        {"Memo empty", [](TParsedTransaction &t) { t.SetMemo(QString()); }, true},
        {"RawCategory", [&](TParsedTransaction &t) { t.SetRawCategory(text); }, true},
        {"RawTag", [&](TParsedTransaction &t) { t.SetRawTag(text); }, true},
        {"Cleared", [&](TParsedTransaction &t) { t.SetCleared(text); }, true},
        {"SecurityName", [&](TParsedTransaction &t) { t.SetSecurityName(text); }, true},
        {"Price", [](TParsedTransaction &t) { t.SetPrice(2); }, true},
        {"SplitPart", [](TParsedTransaction &t) { t.SetSplitPart(true); }, true},
        {"MappedCategory", [&](TParsedTransaction &t) { t.SetMappedCategory(text); }, true},
        {"carried Billable", [](TParsedTransaction &t) { t.SetBillable(true); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        c.set(*t);
        EXPECT_EQ(t->Touched(), c.touches);
    }
}

TEST_F(ParsedTransactionTest, TextSettersNormaliseOnlyTheirOwnProperties)
{
    using Set = void (TParsedTransaction::*)(const QString &);
    using Get = const QString &(TParsedTransaction::*)() const;
    struct Case
    {
        const char *name;
        Set set;
        Get get;
        bool normalises;
    };
    // Setter and getter are paired as member pointers, and RawCategory is read back through
    // RawJustCategory. Normalising setters turn the entity "&amp;" into "and", and the others
    // store the text exactly as given.
    const Case cases[] = {
        {"Payee", &TParsedTransaction::SetPayee, &TParsedTransaction::Payee, true},
        {"MappedPayee", &TParsedTransaction::SetMappedPayee, &TParsedTransaction::MappedPayee, true},
        {"Memo", &TParsedTransaction::SetMemo, &TParsedTransaction::Memo, true},
        {"RawMemo", &TParsedTransaction::SetRawMemo, &TParsedTransaction::RawMemo, true},
        {"RawName", &TParsedTransaction::SetRawName, &TParsedTransaction::RawName, true},
        {"NameType", &TParsedTransaction::SetNameType, &TParsedTransaction::NameType, true},
        {"Reference", &TParsedTransaction::SetReference, &TParsedTransaction::Reference, true},
        {"Reference2", &TParsedTransaction::SetReference2, &TParsedTransaction::Reference2, true},
        {"CheckNum", &TParsedTransaction::SetCheckNum, &TParsedTransaction::CheckNum, true},
        {"Address", &TParsedTransaction::SetAddress, &TParsedTransaction::Address, true},
        {"Address2", &TParsedTransaction::SetAddress2, &TParsedTransaction::Address2, true},
        {"Currency", &TParsedTransaction::SetCurrency, &TParsedTransaction::Currency, true},
        {"RawCategory", &TParsedTransaction::SetRawCategory, &TParsedTransaction::RawJustCategory, true},
        {"RawDate", &TParsedTransaction::SetRawDate, &TParsedTransaction::RawDate, false},
        {"TransType", &TParsedTransaction::SetTransType, &TParsedTransaction::TransType, false},
        {"Cleared", &TParsedTransaction::SetCleared, &TParsedTransaction::Cleared, false},
        {"InvestmentAction", &TParsedTransaction::SetInvestmentAction, &TParsedTransaction::InvestmentAction, false},
        {"SecurityName", &TParsedTransaction::SetSecurityName, &TParsedTransaction::SecurityName, false},
        {"Ticker", &TParsedTransaction::SetTicker, &TParsedTransaction::Ticker, false},
        {"MappedCategory", &TParsedTransaction::SetMappedCategory, &TParsedTransaction::MappedCategory, false},
        {"RawClass", &TParsedTransaction::SetRawClass, &TParsedTransaction::RawClass, false},
        {"InvItem", &TParsedTransaction::SetInvItem, &TParsedTransaction::InvItem, false},
    };
    const QString raw = u"Tom &amp; Jerry"_qs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        ((*t).*c.set)(raw);
        EXPECT_EQ(((*t).*c.get)(), c.normalises ? u"Tom and Jerry"_qs : raw);
    }
}

TEST_F(ParsedTransactionTest, PayeeAndRawCategoryAlsoFillTheirMappedCopies)
{
    const TParsedTransactionPtr t = TParsedTransaction::Create();
    // SetPayee overwrites a mapped payee set before it, while setting the mapped payee afterwards
    // leaves the payee alone. Both copies hold the normalised text.
    t->SetMappedPayee(u"old"_qs);
    t->SetPayee(u"Caf\u00e9 &amp; Bar"_qs);
    EXPECT_EQ(t->MappedPayee(), u"Caf\u00e9 and Bar"_qs);
    t->SetMappedPayee(u"Mapped"_qs);
    EXPECT_EQ(t->Payee(), u"Caf\u00e9 and Bar"_qs);

    // SetRawCategory also fills the mapped category with the normalised text, and it counts as a
    // category.
    t->SetRawCategory(u"Food &amp; Drink"_qs);
    EXPECT_EQ(t->MappedCategory(), u"Food and Drink"_qs);
    EXPECT_TRUE(t->HasCategory());
}

// The memo usually is the raw memo's text and the mapped payee the payee's; each must keep its
// own value when the other text changes afterwards, in whatever order the setters run.
TEST_F(ParsedTransactionTest, MemoAndMappedPayeeKeepTheirTextWhenTheirSourceChanges)
{
    struct Case
    {
        const char *name;
        std::function<void(TParsedTransaction &)> steps;
        QString rawMemo, memo, payee, mappedPayee;
    };
    // The memo holds whatever SetMemo last wrote, and a later raw memo change leaves it as it was.
    // SetPayee resets the mapped payee to the payee's text. Other setters, such as the check
    // number or raw memo, leave a mapped payee of its own untouched.
    const Case cases[] = {
        {"raw memo alone leaves the memo empty", [](TParsedTransaction &t) { t.SetRawMemo(u"raw"_qs); },
         u"raw"_qs, QString(), QString(), QString()},
        {"memo equal to the raw memo", [](TParsedTransaction &t) { t.SetRawMemo(u"a"_qs); t.SetMemo(u"a"_qs); },
         u"a"_qs, u"a"_qs, QString(), QString()},
        {"raw memo changed after an equal memo",
         [](TParsedTransaction &t) { t.SetRawMemo(u"a"_qs); t.SetMemo(u"a"_qs); t.SetRawMemo(u"b"_qs); },
         u"b"_qs, u"a"_qs, QString(), QString()},
        {"memo before the raw memo", [](TParsedTransaction &t) { t.SetMemo(u"a"_qs); t.SetRawMemo(u"b"_qs); },
         u"b"_qs, u"a"_qs, QString(), QString()},
        {"own memo, then the raw memo's text, then a new raw memo",
         [](TParsedTransaction &t) {
             t.SetRawMemo(u"a"_qs);
             t.SetMemo(u"own"_qs);
             t.SetMemo(u"a"_qs);
             // Writing the raw memo's text back as the memo after an own memo still ties nothing:
             // the new raw memo "c" leaves the memo at "a".
             t.SetRawMemo(u"c"_qs);
         },
         u"c"_qs, u"a"_qs, QString(), QString()},
        {"memo emptied under a raw memo", [](TParsedTransaction &t) { t.SetRawMemo(u"a"_qs); t.SetMemo(u"a"_qs); t.SetMemo(QString()); },
         u"a"_qs, QString(), QString(), QString()},
        {"raw memo extended, memo follows by being set again",
         [](TParsedTransaction &t) {
             t.SetRawMemo(u"a"_qs);
             t.SetMemo(u"a"_qs);
             // Extends the raw memo to "a b". The memo follows only because SetMemo is then called
             // with it.
             t.SetRawMemo(t.RawMemo() + u" b"_qs);
             t.SetMemo(t.RawMemo());
         },
         u"a b"_qs, u"a b"_qs, QString(), QString()},
        {"mapped payee of its own, payee set again",
         [](TParsedTransaction &t) { t.SetPayee(u"p"_qs); t.SetMappedPayee(u"m"_qs); t.SetPayee(u"q"_qs); },
         QString(), QString(), u"q"_qs, u"q"_qs},
        {"mapped payee kept beside other ledger texts",
         [](TParsedTransaction &t) {
             t.SetPayee(u"p"_qs);
             t.SetMappedPayee(u"m"_qs);
             t.SetCheckNum(u"7"_qs);
             t.SetRawMemo(u"r"_qs);
         },
         u"r"_qs, QString(), u"p"_qs, u"m"_qs},
        {"mapped payee back to the payee's text",
         [](TParsedTransaction &t) { t.SetPayee(u"p"_qs); t.SetMappedPayee(u"m"_qs); t.SetMappedPayee(u"p"_qs); },
         QString(), QString(), u"p"_qs, u"p"_qs},
        {"mapped payee without a payee", [](TParsedTransaction &t) { t.SetMappedPayee(u"m &amp; n"_qs); },
         QString(), QString(), QString(), u"m and n"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        c.steps(*t);
        EXPECT_EQ(t->RawMemo(), c.rawMemo);
        EXPECT_EQ(t->Memo(), c.memo);
        EXPECT_EQ(t->Payee(), c.payee);
        EXPECT_EQ(t->MappedPayee(), c.mappedPayee);
    }
}

TEST_F(ParsedTransactionTest, HasFlagsComeWithTheFirstWriteAndStay)
{
    const TParsedTransactionPtr t = TParsedTransaction::Create();
    t->SetMemo(QString());
    t->SetRawMemo(u"raw"_qs);
    // A zero outgoing amount is still a write, so it already counts as an amount.
    t->SetAmountOut(0);
    t->SetMappedCategory(u"mapped only"_qs);
    EXPECT_TRUE(t->HasMemo());
    EXPECT_TRUE(t->HasAmount());
    EXPECT_FALSE(t->HasCategory()) << "only RawCategory counts as a category";
}

TEST_F(ParsedTransactionTest, AmountSides)
{
    using Step = std::function<void(TParsedTransaction &)>;
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        double in, out, amount;
    };
    // In every case, Amount reads AmountIn minus AmountOut. SetAmount puts a negative value on the
    // out side as its magnitude, or a positive one on the in side, and clears the other side. A
    // zero on either side leaves the other alone, while a non-zero one clears it. SetAmountOut(-3)
    // stores -3, so the amount reads 0 - (-3) = 3.
    const Case cases[] = {
        {"negative amount goes out", {[](auto &t) { t.SetAmount(-12.5); }}, 0, 12.5, -12.5},
        {"positive amount goes in", {[](auto &t) { t.SetAmount(7.25); }}, 7.25, 0, 7.25},
        {"zero amount clears both", {[](auto &t) { t.SetAmountIn(3); }, [](auto &t) { t.SetAmount(0); }}, 0, 0, 0},
        {"amount replaces both sides",
         {[](auto &t) { t.SetAmountIn(3); }, [](auto &t) { t.SetAmount(-1); }}, 0, 1, -1},
        {"zero in clears nothing", {[](auto &t) { t.SetAmountOut(5); }, [](auto &t) { t.SetAmountIn(0); }}, 0, 5, -5},
        {"zero out clears nothing", {[](auto &t) { t.SetAmountIn(5); }, [](auto &t) { t.SetAmountOut(0); }}, 5, 0, 5},
        {"non-zero in clears out", {[](auto &t) { t.SetAmountOut(5); }, [](auto &t) { t.SetAmountIn(2); }}, 2, 0, 2},
        {"non-zero out clears in", {[](auto &t) { t.SetAmountIn(5); }, [](auto &t) { t.SetAmountOut(2); }}, 0, 2, -2},
        {"negative out reads positive", {[](auto &t) { t.SetAmountOut(-3); }}, 0, -3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        for (const Step &step : c.steps)
            step(*t);
        EXPECT_DOUBLE_EQ(t->AmountIn(), c.in);
        EXPECT_DOUBLE_EQ(t->AmountOut(), c.out);
        EXPECT_DOUBLE_EQ(t->Amount(), c.amount);
        // Each path, zero writes included, sets HasAmount.
        EXPECT_TRUE(t->HasAmount());
    }
}

TEST_F(ParsedTransactionTest, TagTextIsHeldInSlashForm)
{
    struct Case
    {
        const char *name;
        QString in, out;
    };
    // Each comma, together with one space directly before or after it, becomes " /". With two
    // spaces before the comma, one is kept, giving "A  /B". Normalisation runs first, so the
    // entity inside "R&amp;D" becomes "and" before the commas are handled.
    const Case cases[] = {
        {"mixed spacing", u"Work , Travel,Home"_qs, u"Work /Travel /Home"_qs},
        {"space before comma", u"A ,B"_qs, u"A /B"_qs},
        {"space after comma", u"A, B"_qs, u"A /B"_qs},
        {"double space keeps one", u"A  ,B"_qs, u"A  /B"_qs},
        {"single tag", u"Work"_qs, u"Work"_qs},
        {"normalised first", u"R&amp;D,Ops"_qs, u"RandD /Ops"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        t->SetRawTag(c.in);
        EXPECT_EQ(t->RawTag(), c.out);
    }
}

TEST_F(ParsedTransactionTest, DerivedPrice)
{
    struct Case
    {
        const char *name;
        double storedPrice, quantity, amount, commission, expected;
    };
    // With no stored price, the price is (|amount| - |commission|) / |quantity|, rounded to four
    // decimals. For example, 100 / 7 = 14.285714 gives 14.2857, and (1000 - 5) / 10 = 99.5. Zero
    // quantity or zero amount gives 0, even with a commission. Halves round to even: 0.00025
    // becomes 0.0002 and 0.00035 becomes 0.0004. A non-zero stored price is returned as it is.
    const Case cases[] = {
        {"rounded to four decimals", 0, 7, 100, 0, 14.2857},
        {"signs ignored, commission taken off", 0, -10, -1000, -5, 99.5},
        {"no quantity", 0, 0, 100, 0, 0},
        {"no amount", 0, 5, 0, 1, 0},
        {"stored price wins", 12.5, 7, 100, 0, 12.5},
        {"half rounds to even, down", 0, 1, 0.00025, 0, 0.0002},
        {"half rounds to even, up", 0, 1, 0.00035, 0, 0.0004},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        t->SetPrice(c.storedPrice);
        t->SetQuantity(c.quantity);
        t->SetAmount(c.amount);
        // Commission is set last, yet the expected prices already include it.
        t->SetCommission(c.commission);
        EXPECT_DOUBLE_EQ(t->Price(), c.expected);
    }
}

TEST_F(ParsedTransactionTest, DateSetsInitiatedDateOnlyOnce)
{
    const TParsedTransactionPtr t = TParsedTransaction::Create();
    // Only the first SetDate fixes the initiated date, and later calls move only the date.
    t->SetDate(45000.5);
    t->SetDate(45010.5);
    EXPECT_DOUBLE_EQ(t->Date(), 45010.5);
    EXPECT_DOUBLE_EQ(t->InitiatedDate(), 45000.5);
}

// Classes, references, addresses and the investment values live apart from the common fields:
// a value goes in and comes back out, an empty or zero write keeps the defaults, a field can be
// cleared again, and one transaction's values never show on another.
TEST_F(ParsedTransactionTest, RarelyFilledFieldsKeepTheirValues)
{
    const TParsedTransactionPtr first = TParsedTransaction::Create();
    const TParsedTransactionPtr second = TParsedTransaction::Create();
    // Empty and zero writes still touch the transaction, but the reads stay at their defaults.
    first->SetReference(QString());
    first->SetQuantity(0);
    EXPECT_TRUE(first->Touched());
    EXPECT_EQ(first->Reference(), QString());
    EXPECT_DOUBLE_EQ(first->Quantity(), 0);

    first->SetTicker(u"ACME"_qs);
    first->SetFees(-1.25);
    first->SetSettleDate(45001.5);
    EXPECT_EQ(first->Ticker(), u"ACME"_qs);
    EXPECT_DOUBLE_EQ(first->Fees(), -1.25);
    EXPECT_DOUBLE_EQ(first->SettleDate(), 45001.5);
    // The values written on first never show on second.
    EXPECT_EQ(second->Ticker(), QString());
    EXPECT_DOUBLE_EQ(second->Fees(), 0);

    // Writing empty or zero returns a field to its default.
    first->SetTicker(QString());
    first->SetFees(0);
    EXPECT_EQ(first->Ticker(), QString());
    EXPECT_DOUBLE_EQ(first->Fees(), 0);

    // A negative zero is a value of its own where a sign is written.
    second->SetCommission(-0.0);
    EXPECT_TRUE(std::signbit(second->Commission()));
    // The commission write leaves second's other rarely filled fields empty.
    EXPECT_EQ(second->Ticker(), QString());
}

TEST_F(ParsedTransactionTest, LedgerTextsBelongToTheirTransaction)
{
    const TParsedTransactionPtr first = TParsedTransaction::Create();
    const TParsedTransactionPtr second = TParsedTransaction::Create();
    // An empty check-number write touches the transaction and reads back empty.
    first->SetCheckNum(QString());
    EXPECT_TRUE(first->Touched());
    EXPECT_EQ(first->CheckNum(), QString());

    first->SetRawCategory(u"Food"_qs);
    first->SetCheckNum(u"1042"_qs);
    first->SetCleared(u"X"_qs);
    first->SetMappedCategory(u"Groceries"_qs);
    EXPECT_EQ(first->RawJustCategory(), u"Food"_qs);
    EXPECT_EQ(first->MappedCategory(), u"Groceries"_qs);
    EXPECT_EQ(first->CheckNum(), u"1042"_qs);
    EXPECT_EQ(first->Cleared(), u"X"_qs);
    // None of first's texts appear on the second transaction.
    for (const QString &text : {second->RawJustCategory(), second->MappedCategory(), second->CheckNum(), second->Cleared()})
        EXPECT_EQ(text, QString());

    // Changing one transaction's text, or clearing another's, leaves the other's values and
    // first's category in place.
    second->SetCleared(u"*"_qs);
    first->SetCheckNum(QString());
    EXPECT_EQ(second->Cleared(), u"*"_qs);
    EXPECT_EQ(second->CheckNum(), QString());
    EXPECT_EQ(first->Cleared(), u"X"_qs);
    EXPECT_EQ(first->CheckNum(), QString());
    EXPECT_EQ(first->RawJustCategory(), u"Food"_qs);
}

TEST_F(ParsedTransactionTest, SplitParts)
{
    // Parent and parts start unattached, and each part carries its own amount and mapped category.
    const TParsedTransactionPtr parent = TParsedTransaction::Create();
    TParsedTransactionPtr food = TParsedTransaction::Create();
    food->SetAmount(-30);
    food->SetMappedCategory(u"Food"_qs);
    TParsedTransactionPtr fuel = TParsedTransaction::Create();
    fuel->SetAmount(-20);
    fuel->SetMappedCategory(u"Fuel"_qs);

    // Each accepted part returns its index in order, 0 then 1, and the move empties its handle.
    EXPECT_EQ(parent->AddSplitTransaction(std::move(food)), 0);
    EXPECT_EQ(parent->AddSplitTransaction(std::move(fuel)), 1);
    EXPECT_FALSE(food);
    // Having parts makes the parent a split parent and each part a split part, but the parent
    // itself is no part.
    EXPECT_TRUE(parent->SplitParent());
    EXPECT_TRUE(parent->Splits().at(1)->SplitPart());
    EXPECT_FALSE(parent->SplitPart());

    struct Case
    {
        const char *name;
        int part;
        double amount;
        QString category;
    };
    // An index outside 0 to size - 1, whether negative or one past the end, reads as amount 0 and
    // an empty category.
    const Case cases[] = {
        {"first", 0, -30, u"Food"_qs},
        {"last", 1, -20, u"Fuel"_qs},
        {"negative", -1, 0, QString()},
        {"one past the end", 2, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(parent->GetSplitAmounts(c.part), c.amount);
        EXPECT_EQ(parent->GetSplitCategory(c.part), c.category);
    }
}

TEST_F(ParsedTransactionTest, RefusedSplitPartsStayWithTheCaller)
{
    TParsedTransactionPtr parent = TParsedTransaction::Create();
    TParsedTransactionPtr none;
    // An empty handle is refused with -1 and leaves the parent without parts.
    EXPECT_EQ(parent->AddSplitTransaction(std::move(none)), -1);
    EXPECT_FALSE(parent->SplitParent());

    // Giving a transaction to itself, or to its own split part, would make it own itself.
    TParsedTransaction *raw = parent.get();
    // The raw pointer is taken first because parent is moved into this same call. On refusal the
    // handle still holds the transaction.
    EXPECT_EQ(raw->AddSplitTransaction(std::move(parent)), -1);
    ASSERT_TRUE(parent);

    // Accepted as index 0, so the child is now owned by parent.
    ASSERT_EQ(parent->AddSplitTransaction(TParsedTransaction::Create()), 0);
    TParsedTransaction *child = parent->Splits().front().get();
    // Giving the parent to its own child is refused too, and the child does not become a split
    // parent.
    EXPECT_EQ(child->AddSplitTransaction(std::move(parent)), -1);
    ASSERT_TRUE(parent);
    EXPECT_FALSE(child->SplitParent());
}

TEST_F(ParsedTransactionTest, SignVote)
{
    struct Case
    {
        const char *name;
        QString payee, memo;
        double amount;
        int vote;
    };
    // A small amount at a merchant name votes with the amount's sign, 1 for money in and -1 for
    // money out. It must be non-zero and below 200 in size: 199.99 counts, 200 does not. A
    // card-payment phrase votes against the sign and overrides a merchant match. It still counts
    // when its first word is in the memo and the rest in the payee. Text that matches nothing
    // votes 0.
    const Case cases[] = {
        {"small coffee as money in", u"STARBUCKS #123"_qs, QString(), 4.5, 1},
        {"small coffee as money out", u"STARBUCKS #123"_qs, QString(), -4.5, -1},
        {"large amount says nothing", u"STARBUCKS #123"_qs, QString(), 250, 0},
        {"199.99 still small", u"Exxon Mobil"_qs, QString(), 199.99, 1},
        {"200 is not small", u"McDonalds"_qs, QString(), -200, 0},
        {"zero amount says nothing", u"SHELL"_qs, QString(), 0, 0},
        {"card payment as money out", QString(), u"PAYMENT - THANK YOU"_qs, -500, 1},
        {"card payment as money in", u"Payment Thank You"_qs, QString(), 500, -1},
        {"payment overrides merchant", u"SHELL PAYMENT THANK YOU"_qs, QString(), 50, -1},
        {"memo runs into payee", u"THANK YOU"_qs, u"PAYMENT"_qs, -10, 1},
        {"unrelated", u"Grocery"_qs, u"Weekly"_qs, 20, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedTransactionPtr t = TParsedTransaction::Create();
        // Payee, memo and amount are all set before NeedReverse reads them.
        t->SetPayee(c.payee);
        t->SetMemo(c.memo);
        t->SetAmount(c.amount);
        EXPECT_EQ(t->NeedReverse(), c.vote);
    }
}

} // namespace
