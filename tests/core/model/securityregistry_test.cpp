// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <gtest/gtest.h>

#include "core/model/parsedtransaction.h"
#include "core/model/securityregistry.h"
#include "support/qtprinters.h"

namespace
{

class SecurityRegistryTest : public ::testing::Test
{
protected:
    // The registry is process-wide, so it is reset before and after each test: IDs then start at
    // "1" in every test and no entry carries over into another test.
    void SetUp() override { TSecurityRegistry::Reset(); }
    void TearDown() override { TSecurityRegistry::Reset(); }

    // Builds a transaction and lets it register itself by name; an empty ticker leaves the ticker
    // unset, so the tests can see which side, transaction or registry entry, supplies it.
    static TParsedTransactionPtr Register(const QString &name, const QString &ticker = QString())
    {
        TParsedTransactionPtr t = TParsedTransaction::Create();
        t->SetSecurityName(name);
        if (!ticker.isEmpty())
            t->SetTicker(ticker);
        t->RegisterSecurityByName();
        return t;
    }
};

TEST_F(SecurityRegistryTest, NamesDifferingInCaseShareOneEntry)
{
    const TParsedTransactionPtr apple = Register(u"Apple Inc"_qs);
    // Case and surrounding spaces are ignored when matching, so this reuses ID "1" and Microsoft
    // becomes the second entry with ID "2".
    const TParsedTransactionPtr upper = Register(u"  APPLE INC "_qs);
    const TParsedTransactionPtr msft = Register(u"Microsoft"_qs);
    EXPECT_EQ(apple->SecurityID(), u"1"_qs);
    EXPECT_EQ(upper->SecurityID(), u"1"_qs);
    EXPECT_EQ(msft->SecurityID(), u"2"_qs);
    EXPECT_EQ(apple->SecurityType(), u"INTERNAL"_qs);
    ASSERT_EQ(TSecurityRegistry::Count(), 2);
    EXPECT_EQ(TSecurityRegistry::At(0)->Name, u"Apple Inc"_qs) << "the name as first written";
    // Find matches without regard to case and returns the very entry object that At(0) returns.
    EXPECT_EQ(TSecurityRegistry::Find(u"apple inc"_qs), TSecurityRegistry::At(0));
}

TEST_F(SecurityRegistryTest, TickerGoesToTheSideThatLacksIt)
{
    const TParsedTransactionPtr plain = Register(u"Apple Inc"_qs);
    EXPECT_EQ(TSecurityRegistry::At(0)->Ticker, QString());

    const TParsedTransactionPtr withTicker = Register(u"Apple Inc"_qs, u"AAPL"_qs);
    EXPECT_EQ(TSecurityRegistry::At(0)->Ticker, u"AAPL"_qs);

    // A transaction registered without a ticker takes the ticker already held by the matching
    // entry.
    const TParsedTransactionPtr later = Register(u"apple inc"_qs);
    EXPECT_EQ(later->Ticker(), u"AAPL"_qs);

    const TParsedTransactionPtr renamed = Register(u"Apple Inc"_qs, u"APC"_qs);
    EXPECT_EQ(TSecurityRegistry::At(0)->Ticker, u"APC"_qs) << "the latest ticker wins";

    const TParsedTransactionPtr fresh = Register(u"Tesla"_qs, u"TSLA"_qs);
    EXPECT_EQ(TSecurityRegistry::At(1)->Ticker, u"TSLA"_qs);
}

TEST_F(SecurityRegistryTest, BlankNameDoesNothing)
{
    // A name of only spaces makes no entry and leaves both the security ID and the security type
    // empty.
    const TParsedTransactionPtr t = Register(u"   "_qs);
    EXPECT_EQ(TSecurityRegistry::Count(), 0);
    EXPECT_EQ(t->SecurityID(), QString());
    EXPECT_EQ(t->SecurityType(), QString());
}

} // namespace
