// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/proof/balancechain.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

// One statement row as the table gives it: the account label, the signed amount, and the printed
// balance, where an empty optional stands for an empty balance cell.
struct TRowSpec
{
    const char16_t *Account;
    double Amount;
    std::optional<double> Balance;
};

struct TExpectedBreak
{
    // Index into the vector that build returns, so it also names the transaction pointer the break
    // must carry.
    int Index; // 0-based position of the breaking row in the file
    TBalanceBreakKind Kind;
};

// One table row of expectations; apart from accounts, every count and value is checked against the
// first chain that Check returns.
struct TChainCase
{
    const char *name;
    std::vector<TRowSpec> rows;
    // Number of chains expected, one per account that has at least one printed balance; the last
    // case expects none.
    int accounts;
    // Of the first account:
    int agree;
    // Rows the chain could not check against a later balance, such as a trailing row with an empty
    // cell.
    int unchecked;
    // Breaks in the order Check reports them; the test compares them position by position.
    std::vector<TExpectedBreak> breaks;
    // Balance before the first row in time order, e.g. oldest first: 95.5 minus the amount -4.5
    // gives 100.
    double opening;
    // Last balance in time order: with newest first this is the first row's 105, not the last
    // row's 95.5.
    double closing;
    bool newestFirst;
    // Expected SignsFlipped: every step agrees only once each amount's sign is inverted.
    bool flipped;
};

using K = TBalanceBreakKind;
// Shorthand for an empty balance cell in the table below.
constexpr auto none = std::nullopt;

// Traces: dropped row 80 - 10 = 70 but 60 is printed, so row 2 is MissingRow; duplicate 80 - 10 =
// 70 but 80 is printed, so row 2 is ExtraRow; misread 87.5 - 1250 is not 75, while -12.5 gives 75;
// wrong sign 90 + 20 = 110 but 70 = 90 - 20; flipped 100 - 10 = 90 only if +10 is read as -10;
// empty cells 90 - 5 - 5 = 80, so the step across the blank agrees and only the trailing +1 stays
// unchecked.
const TChainCase chainCases[] = {
    {"oldest first agrees", {{u"A", -4.5, 95.5}, {u"A", 10, 105.5}, {u"A", -0.5, 105}}, 1, 3, 0, {}, 100, 105, false,
     false},
    {"newest first agrees", {{u"A", -0.5, 105}, {u"A", 10, 105.5}, {u"A", -4.5, 95.5}}, 1, 3, 0, {}, 100, 105, true,
     false},
    {"a dropped row is one break",
     {{u"A", -10, 90}, {u"A", -10, 80}, /* -10 → 70 dropped */ {u"A", -10, 60}, {u"A", -10, 50}},
     1,
     3,
     0,
     {{2, K::MissingRow}},
     100,
     50,
     false,
     false},
    {"a duplicated row does not move the balance",
     {{u"A", -10, 90}, {u"A", -10, 80}, {u"A", -10, 80}, {u"A", -10, 70}},
     1,
     3,
     0,
     {{2, K::ExtraRow}},
     100,
     70,
     false,
     false},
    {"a misread amount moves by a power of ten",
     {{u"A", -12.5, 87.5}, {u"A", -1250, 75}, {u"A", 5, 80}},
     1,
     2,
     0,
     {{1, K::AmountMisread}},
     100,
     80,
     false,
     false},
    {"one row with the wrong sign", {{u"A", -10, 90}, {u"A", 20, 70}, {u"A", 5, 75}}, 1, 2, 0, {{1, K::WrongSign}}, 100, 75,
     false, false},
    {"every sign inverted is flipped", {{u"A", 10, 90}, {u"A", -20, 110}, {u"A", 5, 105}}, 1, 3, 0, {}, 100, 105, false,
     true},
    {"inverted signs, newest first", {{u"A", 5, 105}, {u"A", -20, 110}, {u"A", 10, 90}}, 1, 3, 0, {}, 100, 105, true,
     true},
    {"empty balance cells carry into the next balance",
     {{u"A", -10, 90}, {u"A", -5, none}, {u"A", -5, 80}, {u"A", 1, none}},
     1,
     3,
     1,
     {},
     100,
     80,
     false,
     false},
    {"a break across an empty cell", {{u"A", -10, 90}, {u"A", -5, none}, {u"A", -5, 70}}, 1, 2, 0, {{2, K::MissingRow}},
     100, 70, false, false},
    {"two accounts, each its own chain",
     {{u"A", -10, 90}, {u"B", 5, 505}, {u"A", -10, 80}, {u"B", 5, 510}, {u"A", 1, 81}},
     2,
     3,
     0,
     {},
     100,
     81,
     false,
     false},
    {"whole yen", {{u"A", -1200, 98800}, {u"A", 250000, 348800}}, 1, 2, 0, {}, 100000, 348800, false, false},
    {"no balance printed: no chain", {{u"A", -10, none}, {u"A", 5, none}}, 0, 0, 0, {}, 0, 0, false, false},
};

// Each test starts from an empty account registry, so labels from one test never reach another.
class BalanceChainTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccountRegistry::Reset(); }
    void TearDown() override
    {
        // The transactions are released before the registry reset; every pointer build returned is
        // dangling after this.
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    // Makes one transaction per spec, in spec order, so TExpectedBreak indices address the
    // returned vector. Rows with the same label are expected to share one account, which the
    // two-account cases rely on.
    std::vector<TParsedTransaction *> build(const std::vector<TRowSpec> &specs)
    {
        std::vector<TParsedTransaction *> rows;
        for (const TRowSpec &spec : specs) {
            FOwners.push_back(TParsedTransaction::Create());
            TParsedTransaction *t = FOwners.back().get();
            // Every row comes from the same file name, so the label alone tells the accounts
            // apart.
            TParsedAccount *a = t->AssignAccount(QString::fromUtf16(spec.Account), u"a.csv"_qs);
            // The import names the account right after assigning it; the label then finds it.
            if (a->AccountName().isEmpty())
                a->SetAccountName(QString::fromUtf16(spec.Account));
            // A row without a balance never gets SetBalance, which is how an empty cell is
            // represented.
            t->SetAmount(spec.Amount);
            if (spec.Balance)
                t->SetBalance(*spec.Balance);
            rows.push_back(t);
        }
        return rows;
    }

    // Owns every transaction build creates; the raw pointers it returns stay valid only until this
    // is cleared.
    std::vector<TParsedTransactionPtr> FOwners;
};

} // namespace

// Runs every table case with its name as trace, so a failure names the case.
TEST_F(BalanceChainTest, ChainsAgreeOrBreakWithTheirKind)
{
    for (const TChainCase &c : chainCases) {
        SCOPED_TRACE(c.name);
        // Frees the previous case's rows; the registry is not reset between cases, so earlier
        // accounts remain registered.
        FOwners.clear();
        const std::vector<TParsedTransaction *> rows = build(c.rows);
        const std::vector<TAccountBalanceChain> chains = TBalanceChain::Check(rows);
        ASSERT_EQ(int(chains.size()), c.accounts);
        // The no-balance case expects zero chains, so there is nothing more to check for it.
        if (chains.empty())
            continue;
        const TAccountBalanceChain &chain = chains.front();
        // The first chain belongs to the account of the first row in file order.
        EXPECT_EQ(chain.Account, rows.front()->Account());
        EXPECT_EQ(chain.Agree, c.agree);
        EXPECT_EQ(chain.Unchecked, c.unchecked);
        // Every row of a chain is counted exactly once: as agreeing, as unchecked, or as a break.
        EXPECT_EQ(chain.Agree + chain.Unchecked + int(chain.Breaks.size()), chain.Rows);
        ASSERT_EQ(chain.Breaks.size(), c.breaks.size());
        for (std::size_t k = 0; k < c.breaks.size(); ++k) {
            EXPECT_EQ(chain.Breaks[k].Transaction, rows[std::size_t(c.breaks[k].Index)]);
            // On failure prints the kind's text, which is easier to read than the enum value.
            EXPECT_EQ(chain.Breaks[k].Kind, c.breaks[k].Kind) << TBalanceChain::KindText(chain.Breaks[k].Kind).toStdString();
        }
        EXPECT_DOUBLE_EQ(chain.Opening, c.opening);
        EXPECT_DOUBLE_EQ(chain.Closing, c.closing);
        EXPECT_EQ(chain.NewestFirst, c.newestFirst);
        EXPECT_EQ(chain.SignsFlipped, c.flipped);
    }
}

// The second account of the two-account case: its own rows, opening and closing.
TEST_F(BalanceChainTest, SecondAccountKeepsItsOwnRows)
{
    // A and B are interleaved; B's chain uses only rows 1 and 3: 505 - 5 gives opening 500, and
    // the closing is 510.
    const std::vector<TParsedTransaction *> rows =
        build({{u"A", -10, 90}, {u"B", 5, 505}, {u"A", -10, 80}, {u"B", 5, 510}, {u"A", 1, 81}});
    const std::vector<TAccountBalanceChain> chains = TBalanceChain::Check(rows);
    ASSERT_EQ(chains.size(), 2u);
    // The second chain is expected to be B's, the account that first appears at row 1, after A at
    // row 0.
    EXPECT_EQ(chains[1].Account, rows[1]->Account());
    EXPECT_EQ(chains[1].Rows, 2);
    EXPECT_EQ(chains[1].Agree, 2);
    EXPECT_DOUBLE_EQ(chains[1].Opening, 500);
    EXPECT_DOUBLE_EQ(chains[1].Closing, 510);
}

// One step agrees as read, one only with the sign flipped: the row is reported, nothing flipped.
TEST_F(BalanceChainTest, SignsAreFlippedOnlyWhenNoStepAgreesAsRead)
{
    // 100 - 10 = 90 agrees as read; 90 - 20 = 70, not 110, but 90 + 20 = 110; 110 + 5 = 115
    // agrees. One step agrees only when flipped, so it is WrongSign and nothing is flipped.
    const std::vector<TParsedTransaction *> rows = build({{u"A", -10, 90}, {u"A", -20, 110}, {u"A", 5, 115}});
    const std::vector<TAccountBalanceChain> chains = TBalanceChain::Check(rows);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_FALSE(chains[0].SignsFlipped);
    ASSERT_EQ(chains[0].Breaks.size(), 1u);
    EXPECT_EQ(chains[0].Breaks[0].Transaction, rows[1]);
    EXPECT_EQ(chains[0].Breaks[0].Kind, TBalanceBreakKind::WrongSign);
}

// A long chain of cents: thousandths keep it exact where adding doubles would drift.
TEST_F(BalanceChainTest, LongChainOfCentsHasNoDrift)
{
    std::vector<TRowSpec> specs;
    double balance = 0;
    long long cents = 0;
    // Balances come from integer cents divided by 100, so each printed balance is the double
    // nearest the exact cent value. Over 5000 rows there are 1667 steps of 0.01 and 3333 of 0.07,
    // which end at 24998 cents, i.e. 249.98.
    for (int i = 0; i < 5000; ++i) {
        cents += (i % 3 == 0) ? 1 : 7;
        balance = double(cents) / 100.0;
        specs.push_back({u"A", (i % 3 == 0) ? 0.01 : 0.07, balance});
    }
    const std::vector<TAccountBalanceChain> chains = TBalanceChain::Check(build(specs));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_TRUE(chains[0].Breaks.empty());
    // Every row has a balance, so all 5000 must agree and none is unchecked.
    EXPECT_EQ(chains[0].Agree, 5000);
}
