// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/payeecategorymapping.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

using TRow = TMappingRuleList::TRow;
using TEditResult = TMappingRuleList::TEditResult;

class PayeeCategoryMappingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    TParsedTransaction &Add(const QString &rawName, const QString &rawMemo, const QString &category = QString())
    {
        FOwners.push_back(TParsedTransaction::Create());
        TParsedTransaction &T = *FOwners.back();
        T.SetRawName(rawName);
        T.SetRawMemo(rawMemo);
        if (!category.isEmpty())
            T.SetRawCategory(category);
        FList.append(&T);
        return T;
    }

    void ApplyOptions(TParsedTransaction &T) const { TPayeeCategoryMapping::ApplyPayeeMemoOptions(T, FOptions); }

    std::vector<TParsedTransactionPtr> FOwners;
    QList<TParsedTransaction *> FList;
    TPayeeMemoOptions FOptions;
    TPayeeCategoryMapping FMapping;
};

TEST_F(PayeeCategoryMappingTest, PayeeMemoOptionsTakeNameAndMemoFromTheRawFields)
{
    struct Case
    {
        const char *name;
        QString rawName, rawMemo, reference2;
        bool switchPayeeMemo, duplicate;
        QString payee, memo;
    };
    const Case cases[] = {
        {"name and memo as read", u"ACME"_qs, u"Invoice 12"_qs, {}, false, true, u"ACME"_qs, u"Invoice 12"_qs},
        {"switched: an empty name leaves the memo empty", {}, u"ACH DEBIT ACME STORE"_qs, {}, true, true,
         u"ACH DEBIT ACME STORE"_qs, {}},
        {"switched both ways", u"ACME"_qs, u"Invoice 12"_qs, {}, true, false, u"Invoice 12"_qs, u"ACME"_qs},
        {"no name: payee derived from the memo", {}, u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs, {}, false, true,
         u"WALMART ANYTOWN"_qs, u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs},
        {"no name and no duplicating: empty payee", {}, u"POS PURCHASE 1234 WALMART"_qs, {}, false, false, {},
         u"POS PURCHASE 1234 WALMART"_qs},
        {"no memo: the reference becomes the memo", u"ACME"_qs, {}, u"88A1"_qs, false, true, u"ACME"_qs,
         u"Reference 88A1"_qs},
        {"a memo keeps the reference out", u"ACME"_qs, u"Rent"_qs, u"88A1"_qs, false, true, u"ACME"_qs, u"Rent"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TParsedTransaction &T = Add(c.rawName, c.rawMemo);
        T.SetReference2(c.reference2);
        FOptions.SwitchPayeeMemo = c.switchPayeeMemo;
        FOptions.DuplicatePayeeMemo = c.duplicate;
        // Twice: the second run must start from the raw fields again, not from its own result.
        for (int run = 0; run < 2; ++run) {
            ApplyOptions(T);
            EXPECT_EQ(T.Payee(), c.payee) << "run " << run;
            EXPECT_EQ(T.Memo(), c.memo) << "run " << run;
        }
        EXPECT_EQ(T.RawName(), c.rawName);
        EXPECT_EQ(T.RawMemo(), c.rawMemo);
    }
}

TEST_F(PayeeCategoryMappingTest, TurningTheSwitchOffAgainRestoresPayeeAndMemo)
{
    TParsedTransaction &T = Add(u"ACME"_qs, u"Invoice 12"_qs);
    FOptions.SwitchPayeeMemo = true;
    ApplyOptions(T);
    FOptions.SwitchPayeeMemo = false;
    ApplyOptions(T);
    EXPECT_EQ(T.Payee(), u"ACME"_qs);
    EXPECT_EQ(T.Memo(), u"Invoice 12"_qs);
}

TEST_F(PayeeCategoryMappingTest, RulesMapPayeeAndCategoryInTheirOrder)
{
    struct Case
    {
        const char *name;
        QStringList payeeRules, payeeCategoryRules, categoryRules;
        QString payee, category;
        QString mappedPayee, mappedCategory;
    };
    const QString pos = u"POS AMAZON MKTPLACE 123"_qs;
    const Case cases[] = {
        {"no rules", {}, {}, {}, pos, u"Shopping"_qs, pos, u"Shopping"_qs},
        {"plain input replaces its first occurrence", {u"AMAZON=Amazon"_qs}, {}, {}, pos, {},
         u"POS Amazon MKTPLACE 123"_qs, {}},
        {"input* keeps what precedes", {u"AMAZON*=Amazon"_qs}, {}, {}, pos, {}, u"POS Amazon"_qs, {}},
        {"*input keeps what follows", {u"*AMAZON=Amazon"_qs}, {}, {}, pos, {}, u"Amazon MKTPLACE 123"_qs, {}},
        {"*input* gives the output", {u"*AMAZON*=Amazon"_qs}, {}, {}, pos, {}, u"Amazon"_qs, {}},
        {"* maps every payee", {u"*=Amazon"_qs}, {}, {}, u"ANYTHING"_qs, {}, u"Amazon"_qs, {}},
        {"letter case ignored, input trimmed", {u" amazon* =Amazon"_qs}, {}, {}, u"AMAZON MKTP US*2K3"_qs, {},
         u"Amazon"_qs, {}},
        {"first rule in editor order wins", {u"*MKTPLACE*=Market"_qs, u"*AMAZON*=Amazon"_qs}, {}, {}, pos, {},
         u"Market"_qs, {}},
        {"an incomplete rule never applies", {u"*AMAZON*="_qs, u"*POS*=Shop"_qs}, {}, {}, pos, {}, u"Shop"_qs, {}},
        {"category rule wins over payee-to-category", {}, {u"*COFFEE*=Coffee"_qs}, {u"Dining=Restaurants"_qs},
         u"STAR COFFEE"_qs, u"Dining"_qs, u"STAR COFFEE"_qs, u"Restaurants"_qs},
        {"payee-to-category fills a missing category", {}, {u"*COFFEE*=Coffee"_qs}, {u"Dining=Restaurants"_qs},
         u"STAR COFFEE"_qs, {}, u"STAR COFFEE"_qs, u"Coffee"_qs},
        {"payee-to-category when no category rule applies", {}, {u"*COFFEE*=Coffee"_qs}, {u"Travel=Trips"_qs},
         u"STAR COFFEE"_qs, u"Dining"_qs, u"STAR COFFEE"_qs, u"Coffee"_qs},
        {"payee-to-category looks at the payee before mapping", {u"*COFFEE*=Starbucks"_qs},
         {u"*STARBUCKS*=Wrong"_qs}, {}, u"STAR COFFEE"_qs, u"Dining"_qs, u"Starbucks"_qs, u"Dining"_qs},
        {"a category rule without stars gives the whole category", {}, {}, {u"DIN=Restaurants"_qs}, u"X"_qs,
         u"Dining out"_qs, u"X"_qs, u"Restaurants"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPayeeCategoryMapping mapping;
        mapping.PayeeMapping().SetRuleLines(c.payeeRules);
        mapping.PayeeCategoryMapping().SetRuleLines(c.payeeCategoryRules);
        mapping.CategoryMapping().SetRuleLines(c.categoryRules);
        TParsedTransaction &T = Add(c.payee, {}, c.category);
        ApplyOptions(T);
        mapping.ApplyMappingRules(T);
        EXPECT_EQ(T.Payee(), c.payee);
        EXPECT_EQ(T.MappedPayee(), c.mappedPayee);
        EXPECT_EQ(T.MappedCategory(), c.mappedCategory);
    }
}

TEST_F(PayeeCategoryMappingTest, SplitsMapTheirOwnCategories)
{
    FMapping.CategoryMapping().SetRuleLines({u"Groceries=Food"_qs});
    FMapping.PayeeCategoryMapping().SetRuleLines({u"*=Everything"_qs});
    TParsedTransaction &T = Add(u"MARKET"_qs, {}, u"Groceries"_qs);
    ApplyOptions(T);
    const char *splitCategories[] = {"Groceries", "Household", ""};
    for (const char *category : splitCategories) {
        TParsedTransactionPtr split = TParsedTransaction::Create();
        split->SetRawCategory(QString::fromUtf8(category));
        ASSERT_GE(T.AddSplitTransaction(std::move(split)), 0);
    }
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedCategory(), u"Food"_qs);
    EXPECT_EQ(T.GetSplitCategory(0), u"Food"_qs);
    // Payee-to-category rules are for the transaction, never for its splits.
    EXPECT_EQ(T.GetSplitCategory(1), u"Household"_qs);
    EXPECT_EQ(T.GetSplitCategory(2), QString());
}

TEST_F(PayeeCategoryMappingTest, EditedRulesApplyAtTheNextFill)
{
    TParsedTransaction &T = Add(u"STAR COFFEE"_qs, {});
    ApplyOptions(T);
    TMappingRuleList &rules = FMapping.PayeeMapping();
    ASSERT_EQ(rules.AppendRow(u"*COFFEE*"_qs, u"Coffee"_qs), TEditResult::Done);
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedPayee(), u"Coffee"_qs);

    ASSERT_EQ(rules.SetValue(0, u"Cafe"_qs), TEditResult::Done);
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedPayee(), u"Cafe"_qs);

    ASSERT_EQ(rules.InsertRow(0, u"STAR*"_qs, u"Star"_qs), TEditResult::Done);
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedPayee(), u"Star"_qs);

    rules.DeleteRow(0);
    rules.DeleteRow(0);
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedPayee(), u"STAR COFFEE"_qs);
}

TEST(MappingRuleList, EachInputOnlyOnce)
{
    TMappingRuleList list(u"Input Payee"_qs, u"Output Payee"_qs);
    EXPECT_EQ(list.AppendRow(u"Amazon*"_qs, u"Amazon"_qs), TEditResult::Done);
    EXPECT_EQ(list.AppendRow(u"AMAZON*"_qs, u"Other"_qs), TEditResult::DuplicateKey);
    EXPECT_EQ(list.InsertRow(0, u" amazon* "_qs, u"Other"_qs), TEditResult::DuplicateKey);
    EXPECT_EQ(list.AppendRow(u"A=B"_qs, u"x"_qs), TEditResult::InvalidKey);
    EXPECT_EQ(list.AppendRow(u"*FEE*"_qs, u"Bank fees"_qs), TEditResult::Done);
    // Lines not typed yet may repeat.
    EXPECT_EQ(list.AppendRow({}, {}), TEditResult::Done);
    EXPECT_EQ(list.AppendRow({}, {}), TEditResult::Done);
    EXPECT_EQ(list.SetKey(1, u"AMAZON*"_qs), TEditResult::DuplicateKey);
    EXPECT_EQ(list.SetKey(0, u"AMAZON*"_qs), TEditResult::Done); // its own input in other letters
    EXPECT_EQ(list.SetKey(2, u"*fee*"_qs), TEditResult::DuplicateKey);
    EXPECT_EQ(list.SetKey(7, u"X"_qs), TEditResult::NoSuchRow);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.RuleLines(), QStringList({u"AMAZON*=Amazon"_qs, u"*FEE*=Bank fees"_qs}));

    // A changed or deleted input is free again.
    ASSERT_EQ(list.SetKey(1, u"*CHARGE*"_qs), TEditResult::Done);
    EXPECT_FALSE(list.HasKey(u"*fee*"_qs));
    EXPECT_EQ(list.SetKey(2, u"*FEE*"_qs), TEditResult::Done);
    list.DeleteRow(0);
    EXPECT_FALSE(list.HasKey(u"amazon*"_qs));
    EXPECT_EQ(list.AppendRow(u"amazon*"_qs, u"A"_qs), TEditResult::Done);
}

TEST(MappingRuleList, StoredLinesSplitAtTheFirstEqualsSign)
{
    TMappingRuleList list;
    list.SetRuleLines({u"A*=Amazon"_qs, u"X=1=2"_qs, u"a*=Later duplicate"_qs, u"NoValue"_qs, u"=orphan"_qs});
    const QList<TRow> expected = {
        {u"A*"_qs, u"Amazon"_qs}, {u"X"_qs, u"1=2"_qs}, {u"NoValue"_qs, {}}, {{}, u"orphan"_qs}};
    EXPECT_EQ(list.Rows(), expected);
    EXPECT_TRUE(list.HasKey(u"x"_qs));
    EXPECT_EQ(list.RuleLines(), QStringList({u"A*=Amazon"_qs, u"X=1=2"_qs, u"NoValue="_qs, u"=orphan"_qs}));
}

TEST(MappingRuleList, CleanupKeepsCompleteRules)
{
    struct Case
    {
        const char *name;
        QList<TRow> rows, expected;
    };
    const TRow blank;
    const Case cases[] = {
        {"empty editor stays empty", {}, {}},
        {"only row incomplete is emptied", {{u"AMAZON"_qs, {}}}, {blank}},
        {"only row complete stays", {{u"A"_qs, u"a"_qs}}, {{u"A"_qs, u"a"_qs}}},
        {"incomplete rows around complete ones",
         {{u"A"_qs, {}}, {u"B"_qs, u"b"_qs}, {{}, u"c"_qs}, {u"D"_qs, u"d"_qs}, {u"E"_qs, u" "_qs}},
         {{u"B"_qs, u"b"_qs}, {u"D"_qs, u"d"_qs}}},
        {"all incomplete leaves one blank row", {{u"A"_qs, {}}, {{}, u"x"_qs}, {u"  "_qs, u"y"_qs}}, {blank}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMappingRuleList list;
        for (const TRow &row : c.rows)
            ASSERT_EQ(list.InsertRow(list.Count(), row.Key, row.Value), TEditResult::Done);
        TPayeeCategoryMapping::MappingCleanup(list);
        EXPECT_EQ(list.Rows(), c.expected);
        // A blank row is an editor line, not a rule: it is never stored.
        for (const QString &line : list.RuleLines())
            EXPECT_NE(line, u"="_qs);
    }
}

TEST(MappingRuleList, RemovedInputsCanBeOfferedAgainAndFillTheBlankRow)
{
    TMappingRuleList list;
    ASSERT_EQ(list.AppendRow(u"AMAZON"_qs, {}), TEditResult::Done);
    list.Cleanup();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.HasKey(u"AMAZON"_qs));
    EXPECT_EQ(list.AppendRow(u"AMAZON"_qs, {}), TEditResult::Done);
    EXPECT_EQ(list.Rows(), QList<TRow>({{u"AMAZON"_qs, {}}}));
}

TEST_F(PayeeCategoryMappingTest, FillOffersEachNewPayeeAndCategoryOnce)
{
    FMapping.PayeeMapping().SetRuleLines({u"star coffee=Coffee"_qs, u"OLD="_qs});
    FMapping.CategoryMapping().SetRuleLines({u"Dining=Restaurants"_qs});
    Add(u"ZETA"_qs, {}, u"Travel"_qs);
    Add(u"STAR COFFEE"_qs, {}, u"Dining"_qs);
    Add(u"alpha"_qs, {}, u"travel"_qs);
    Add(u"ALPHA"_qs, {});
    Add({}, {});         // no payee: not offered
    Add(u"Beta"_qs, {}); // no category: only the payee
    FOptions.DuplicatePayeeMemo = false;

    FMapping.FillPayeeCategoryMapping(FList, FOptions);

    const QList<TRow> payees = {
        {u"star coffee"_qs, u"Coffee"_qs}, {u"alpha"_qs, {}}, {u"Beta"_qs, {}}, {u"ZETA"_qs, {}}};
    EXPECT_EQ(FMapping.PayeeMapping().Rows(), payees);
    const QList<TRow> payeeCategories = {
        {u"alpha"_qs, {}}, {u"Beta"_qs, {}}, {u"STAR COFFEE"_qs, {}}, {u"ZETA"_qs, {}}};
    EXPECT_EQ(FMapping.PayeeCategoryMapping().Rows(), payeeCategories);
    const QList<TRow> categories = {{u"Dining"_qs, u"Restaurants"_qs}, {u"Travel"_qs, {}}};
    EXPECT_EQ(FMapping.CategoryMapping().Rows(), categories);
    // The options were applied to every transaction on the way.
    EXPECT_EQ(FList.at(1)->Payee(), u"STAR COFFEE"_qs);

    // A second load of the same file offers the same rows again and no more.
    FMapping.FillPayeeCategoryMapping(FList, FOptions);
    EXPECT_EQ(FMapping.PayeeMapping().Rows(), payees);
    EXPECT_EQ(FMapping.CategoryMapping().Rows(), categories);
}

TEST_F(PayeeCategoryMappingTest, ManyDistinctPayeesAreOfferedAndCleanedAway)
{
    constexpr int payeeCount = 20000;
    for (int i = payeeCount - 1; i >= 0; --i)
        Add(u"PAYEE %1"_qs.arg(i, 6, 10, QLatin1Char('0')), {});
    for (int i = 0; i < 100; ++i)
        Add(u"payee %1"_qs.arg(i, 6, 10, QLatin1Char('0')), {}); // the same payees in other letters
    FMapping.PayeeMapping().SetRuleLines({u"PAYEE 000042=Forty-two"_qs});

    FMapping.FillPayeeCategoryMapping(FList, FOptions);
    const TMappingRuleList &payees = FMapping.PayeeMapping();
    ASSERT_EQ(payees.Count(), payeeCount);
    EXPECT_EQ(payees.Row(0), (TRow{u"PAYEE 000042"_qs, u"Forty-two"_qs}));
    EXPECT_EQ(payees.Row(1).Key, u"PAYEE 000000"_qs);
    EXPECT_EQ(payees.Row(payeeCount - 1).Key, u"PAYEE 019999"_qs);
    EXPECT_EQ(FMapping.PayeeCategoryMapping().Count(), payeeCount);

    // Closing without filling them in keeps only the one real rule.
    TPayeeCategoryMapping::MappingCleanup(FMapping.PayeeMapping());
    EXPECT_EQ(FMapping.PayeeMapping().RuleLines(), QStringList({u"PAYEE 000042=Forty-two"_qs}));
}

TEST_F(PayeeCategoryMappingTest, ClosingWithoutFillingInStoresNoOfferedRow)
{
    FMapping.PayeeMapping().SetRuleLines({u"A*=Amazon"_qs});
    for (int i = 0; i < 30; ++i)
        Add(u"SHOP %1"_qs.arg(i), {}, u"Cat %1"_qs.arg(i));
    FMapping.FillPayeeCategoryMapping(FList, FOptions);
    ASSERT_EQ(FMapping.PayeeMapping().Count(), 31);
    ASSERT_EQ(FMapping.PayeeCategoryMapping().Count(), 30);
    ASSERT_EQ(FMapping.CategoryMapping().Count(), 30);

    FMapping.MappingCleanupAll();
    EXPECT_EQ(FMapping.PayeeMapping().RuleLines(), QStringList({u"A*=Amazon"_qs}));
    EXPECT_TRUE(FMapping.PayeeCategoryMapping().RuleLines().isEmpty());
    EXPECT_TRUE(FMapping.CategoryMapping().RuleLines().isEmpty());
    EXPECT_EQ(FMapping.CategoryMapping().Count(), 1); // the editor keeps its one blank line
    EXPECT_EQ(FMapping.PayeeCategoryMapping().KeyTitle(), u"Input Payee"_qs);
    EXPECT_EQ(FMapping.PayeeCategoryMapping().ValueTitle(), u"Output Category"_qs);
}

} // namespace
