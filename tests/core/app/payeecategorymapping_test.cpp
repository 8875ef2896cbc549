// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/payeecategorymapping.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/accountregistry.h"
#include "core/model/parsedtransaction.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

// Rows print as «input=output» when an editor comparison fails.
void PrintTo(const TMappingRuleList::TRow &row, std::ostream *os)
{
    *os << QString(row.Key + u'=' + row.Value).toStdString();
}

namespace
{

using TRow = TMappingRuleList::TRow;
using TEditResult = TMappingRuleList::TEditResult;

// Owns every transaction a test creates and keeps them in FList in the order they were added, as a
// loaded statement would.
class PayeeCategoryMappingTest : public ::testing::Test
{
protected:
    // Transactions are released before the account registry is reset.
    void TearDown() override
    {
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    // A category is set only when one is given, so the other rows keep the transaction's own
    // default category.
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

    // Uses the fixture's options, which a test may change between calls.
    void ApplyOptions(TParsedTransaction &T) const { TPayeeCategoryMapping::ApplyPayeeMemoOptions(T, FOptions); }

    std::vector<TParsedTransactionPtr> FOwners;
    QList<TParsedTransaction *> FList;
    TPayeeMemoOptions FOptions;
    TPayeeCategoryMapping FMapping;
};

// The cases cover switching, duplicating and the reference standing in for a missing memo. For
// example, an empty name with duplicating on takes "WALMART ANYTOWN" as the payee from the memo
// "POS PURCHASE 1234 WALMART #5678 ANYTOWN".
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
        // A new transaction per case, so no case starts from another case's result.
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
        // The options only set Payee and Memo; the raw fields stay as read.
        EXPECT_EQ(T.RawName(), c.rawName);
        EXPECT_EQ(T.RawMemo(), c.rawMemo);
    }
}

// After a switched run, an unswitched run must give back the unswitched payee and memo, not swap
// them a second time.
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

// Worked example: "AMAZON*=Amazon" on "POS AMAZON MKTPLACE 123" keeps "POS " and replaces the rest
// with "Amazon", giving "POS Amazon"; "*AMAZON" keeps " MKTPLACE 123" instead.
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
        // A fresh mapping per case, so one case's rules cannot reach the next.
        TPayeeCategoryMapping mapping;
        mapping.PayeeMapping().SetRuleLines(c.payeeRules);
        mapping.PayeeCategoryMapping().SetRuleLines(c.payeeCategoryRules);
        mapping.CategoryMapping().SetRuleLines(c.categoryRules);
        TParsedTransaction &T = Add(c.payee, {}, c.category);
        ApplyOptions(T);
        mapping.ApplyMappingRules(T);
        // The rules write only the mapped fields; Payee stays as the options left it.
        EXPECT_EQ(T.Payee(), c.payee);
        EXPECT_EQ(T.MappedPayee(), c.mappedPayee);
        EXPECT_EQ(T.MappedCategory(), c.mappedCategory);
    }
}

// The category rule applies to each split as it does to the transaction, but the payee-to-category
// rule "*" is not used for splits.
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
        // AddSplitTransaction reports a failure as a negative value.
        ASSERT_GE(T.AddSplitTransaction(std::move(split)), 0);
    }
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedCategory(), u"Food"_qs);
    EXPECT_EQ(T.GetSplitCategory(0), u"Food"_qs);
    // Payee-to-category rules are for the transaction, never for its splits.
    EXPECT_EQ(T.GetSplitCategory(1), u"Household"_qs);
    EXPECT_EQ(T.GetSplitCategory(2), QString());
}

// Rules are read at each ApplyMappingRules call, so an edit made through the editor's rows takes
// effect on the next call without reloading.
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

    // Two deletes at row 0 remove the inserted rule and then the original one, leaving the payee
    // unmapped.
    rules.DeleteRow(0);
    rules.DeleteRow(0);
    FMapping.ApplyMappingRules(T);
    EXPECT_EQ(T.MappedPayee(), u"STAR COFFEE"_qs);
}

// Inputs are compared trimmed and ignoring letter case. An input holding '=' is refused, and empty
// inputs may repeat because they are not rules yet.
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
    // A row may be given its own input again in other letters; the stored line then takes the new
    // spelling.
    EXPECT_EQ(list.SetKey(0, u"AMAZON*"_qs), TEditResult::Done); // its own input in other letters
    EXPECT_EQ(list.SetKey(2, u"*fee*"_qs), TEditResult::DuplicateKey);
    EXPECT_EQ(list.SetKey(7, u"X"_qs), TEditResult::NoSuchRow);
    // Count includes the two blank lines, but RuleLines does not.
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
    // "X=1=2" keeps "1=2" as its output; "a*" repeats "A*" ignoring letter case, so it is dropped.
    list.SetRuleLines({u"A*=Amazon"_qs, u"X=1=2"_qs, u"a*=Later duplicate"_qs, u"NoValue"_qs, u"=orphan"_qs});
    const QList<TRow> expected = {
        {u"A*"_qs, u"Amazon"_qs}, {u"X"_qs, u"1=2"_qs}, {u"NoValue"_qs, {}}, {{}, u"orphan"_qs}};
    EXPECT_EQ(list.Rows(), expected);
    EXPECT_TRUE(list.HasKey(u"x"_qs));
    // A line without '=' is written back with one, as "NoValue=".
    EXPECT_EQ(list.RuleLines(), QStringList({u"A*=Amazon"_qs, u"X=1=2"_qs, u"NoValue="_qs, u"=orphan"_qs}));
}

// Cleanup removes every row whose input or output is empty once trimmed. If nothing is left it
// keeps a single blank line, but an empty editor stays empty.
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

// Cleanup empties the incomplete row rather than removing it, and its input no longer counts as
// taken.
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

// Walk-through: "star coffee" already exists, so "STAR COFFEE" is not offered again. "alpha" is
// met before "ALPHA", so that spelling is kept. The new payees are offered after the kept rule in
// case-insensitive order (alpha, Beta, ZETA), and the incomplete "OLD=" is removed.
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
    // Added in descending order with six-digit numbers, so the sorted offer shows that the fill
    // sorts them itself.
    constexpr int payeeCount = 20000;
    for (int i = payeeCount - 1; i >= 0; --i)
        Add(u"PAYEE %1"_qs.arg(i, 6, 10, QLatin1Char('0')), {});
    for (int i = 0; i < 100; ++i)
        Add(u"payee %1"_qs.arg(i, 6, 10, QLatin1Char('0')), {}); // the same payees in other letters
    FMapping.PayeeMapping().SetRuleLines({u"PAYEE 000042=Forty-two"_qs});

    FMapping.FillPayeeCategoryMapping(FList, FOptions);
    const TMappingRuleList &payees = FMapping.PayeeMapping();
    ASSERT_EQ(payees.Count(), payeeCount);
    // The existing rule stays first and the offered payees follow it in sorted order.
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
    // 31 rows: the one rule plus 30 offered shops.
    ASSERT_EQ(FMapping.PayeeMapping().Count(), 31);
    ASSERT_EQ(FMapping.PayeeCategoryMapping().Count(), 30);
    ASSERT_EQ(FMapping.CategoryMapping().Count(), 30);

    // Cleans all three editors; each keeps only its complete rules.
    FMapping.MappingCleanupAll();
    EXPECT_EQ(FMapping.PayeeMapping().RuleLines(), QStringList({u"A*=Amazon"_qs}));
    EXPECT_TRUE(FMapping.PayeeCategoryMapping().RuleLines().isEmpty());
    EXPECT_TRUE(FMapping.CategoryMapping().RuleLines().isEmpty());
    // The category editor had no complete rule, so one blank line is left for the editor.
    EXPECT_EQ(FMapping.CategoryMapping().Count(), 1); // the editor keeps its one blank line
    EXPECT_EQ(FMapping.PayeeCategoryMapping().KeyTitle(), u"Input Payee"_qs);
    EXPECT_EQ(FMapping.PayeeCategoryMapping().ValueTitle(), u"Output Category"_qs);
}

} // namespace

namespace
{

// One statement row of the differential check below.
struct TInputRow
{
    // The raw fields given to each pair of transactions.
    QString rawName, rawMemo, category, reference2;
};

// The fill as it would be written row by row, without any sharing of work between rows: every
// row's payee and memo from ApplyPayeeMemoOptions, the distinct texts (first spelling met, letter
// case ignored by QString::toCaseFolded) sorted by QString::compare ignoring case, then each one
// offered where the editor has no such input.
void FillRowByRow(TPayeeCategoryMapping &mapping, const QList<TParsedTransaction *> &transactions,
                  const TPayeeMemoOptions &options)
{
    // The same cleanup of all three editors before offering, which is why incomplete rules such as
    // "OLD=" disappear from both sides.
    TPayeeCategoryMapping::MappingCleanup(mapping.CategoryMapping());
    TPayeeCategoryMapping::MappingCleanup(mapping.PayeeCategoryMapping());
    TPayeeCategoryMapping::MappingCleanup(mapping.PayeeMapping());
    QStringList payees, categories, seenPayees, seenCategories;
    // Keeps the first spelling of each text whose case-folded form is new; empty texts are never
    // offered.
    const auto addDistinct = [](QStringList &texts, QStringList &seen, const QString &text) {
        if (!text.isEmpty() && !seen.contains(text.toCaseFolded())) {
            seen.append(text.toCaseFolded());
            texts.append(text);
        }
    };
    for (TParsedTransaction *T : transactions) {
        TPayeeCategoryMapping::ApplyPayeeMemoOptions(*T, options);
        addDistinct(payees, seenPayees, T->Payee());
        // Categories are taken from RawJustCategory, not from a mapped category.
        addDistinct(categories, seenCategories, T->RawJustCategory());
    }
    // Ties in the case-insensitive order are broken by plain comparison, so the unstable std::sort
    // gives one fixed order whatever the input order.
    const auto byLetters = [](const QString &a, const QString &b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    };
    std::sort(payees.begin(), payees.end(), byLetters);
    std::sort(categories.begin(), categories.end(), byLetters);
    // HasKey ignores letter case, and a refused input such as "A=B" is simply not added, because
    // AppendRow's result is dropped.
    const auto offer = [](TMappingRuleList &editor, const QString &input) {
        if (!editor.HasKey(input))
            static_cast<void>(editor.AppendRow(input, QString()));
    };
    // Each payee goes to the payee-to-category editor before the payee editor; categories are
    // offered after all payees.
    for (const QString &payee : payees) {
        offer(mapping.PayeeCategoryMapping(), payee);
        offer(mapping.PayeeMapping(), payee);
    }
    for (const QString &category : categories)
        offer(mapping.CategoryMapping(), category);
}

QList<TInputRow> TrickyRows()
{
    QList<TInputRow> rows = {
        {u"ACME"_qs, u"Invoice 12"_qs, u"Travel"_qs, {}},
        {u"ACME"_qs, u"Invoice 12"_qs, u"travel"_qs, {}},
        {u"acme"_qs, {}, u"Dining"_qs, u"R-1"_qs},
        {u"Acme "_qs, u"x"_qs, u" Dining"_qs, {}}, // the same input to an editor once trimmed
        {u"  "_qs, u"blank name"_qs, u"  "_qs, {}},
        {u"A=B"_qs, u"an input an editor refuses"_qs, u"Cat=1"_qs, {}},
        {{}, u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs, {}, {}},
        {{}, u"pos purchase 1234 walmart #5678 anytown"_qs, u"Shopping"_qs, {}},
        {{}, u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs, u"shopping"_qs, {}},
        {{}, u"BARNES &amp; NOBLE 0042 SPRINGFIELD"_qs, {}, {}},
        {{}, u"BARNES and NOBLE 0042 SPRINGFIELD"_qs, {}, {}},
        {{}, u"DEBIT CARD PURCHASE 01/15/2020"_qs, {}, {}},
        {{}, {}, {}, u"88A1"_qs},
        {{}, {}, {}, {}},
        {u"Straße"_qs, {}, u"Ünterkunft"_qs, {}},
        {u"STRASSE"_qs, {}, u"ünterkunft"_qs, {}},
        {u"ΣΟΦΙΑΣ"_qs, {}, {}, {}},
        {u"σοφιας"_qs, {}, {}, {}}, // the final sigma folds as σ does
        {u"\u212Aelvin"_qs, {}, {}, {}}, // the Kelvin sign folds to k
        {u"kelvin"_qs, {}, {}, {}},
        {u"Äpfel"_qs, {}, {}, {}},
        {u"apple"_qs, {}, {}, {}},
        {u"ápple"_qs, {}, {}, {}},
        {u"Zoo"_qs, {}, {}, {}},
        {u"𐐀 shop"_qs, {}, {}, {}},
        {u"𐐨 SHOP"_qs, {}, {}, {}},
        {u"\uE000 private use"_qs, {}, {}, {}},
        {u"STAR COFFEE"_qs, {}, u"Dining"_qs, {}},
        {u"old"_qs, {}, {}, {}},
    };
    // More distinct memos than the fill keeps derived payees for, each met twice in other letters.
    for (int i = 0; i < 5000; ++i) {
        // For example i=0 gives "CHECKCARD 0 SHOP 0 CITY", while i=4700 gives "CHECKCARD 0 SHOP 1
        // CITY", because 4700%37 is 1.
        const QString memo = u"CHECKCARD %1 SHOP %2 CITY"_qs.arg(i % 4700).arg(i % 37);
        // Odd rows are lower-cased.
        rows.append({{}, i % 2 ? memo.toLower() : memo, {}, {}});
    }
    return rows;
}

TEST_F(PayeeCategoryMappingTest, FillOnceForEachDistinctTextMatchesWorkingRowByRow)
{
    const QList<TInputRow> inputs = TrickyRows();
    const QStringList payeeRules = {u"acme=Acme Inc"_qs, u"OLD="_qs, u"*WALMART*=Walmart"_qs};
    const QStringList categoryRules = {u"dining=Restaurants"_qs, u"Unused="_qs};
    // All four combinations of switching and duplicating are run through both fills.
    for (const bool switchPayeeMemo : {false, true}) {
        for (const bool duplicate : {true, false}) {
            SCOPED_TRACE(testing::Message() << "switch " << switchPayeeMemo << ", duplicate " << duplicate);
            // Aggregate order: SwitchPayeeMemo first, DuplicatePayeeMemo second.
            FOptions = {switchPayeeMemo, duplicate};
            std::vector<TParsedTransactionPtr> owners;
            QList<TParsedTransaction *> once, byRow;
            for (const TInputRow &input : inputs) {
                // Each input gives two separate transactions, one for each list, so the fill under
                // test and the row-by-row reference never share a transaction.
                for (QList<TParsedTransaction *> *list : {&once, &byRow}) {
                    owners.push_back(TParsedTransaction::Create());
                    owners.back()->SetRawName(input.rawName);
                    owners.back()->SetRawMemo(input.rawMemo);
                    owners.back()->SetRawCategory(input.category);
                    owners.back()->SetReference2(input.reference2);
                    list->append(owners.back().get());
                }
            }
            TPayeeCategoryMapping expected;
            // Both mappings start from the same rules, including the incomplete "OLD=" and
            // "Unused=", which the first fill removes.
            for (TPayeeCategoryMapping *mapping : {&FMapping, &expected}) {
                mapping->PayeeMapping().SetRuleLines(payeeRules);
                mapping->CategoryMapping().SetRuleLines(categoryRules);
            }
            // Twice: the second fill meets the rows the first one offered.
            for (int fill = 0; fill < 2; ++fill) {
                FMapping.FillPayeeCategoryMapping(once, FOptions);
                FillRowByRow(expected, byRow, FOptions);
                // Payee and Memo must match row by row, so working once per distinct text gives
                // every row its own result.
                for (qsizetype row = 0; row < once.size(); ++row) {
                    ASSERT_EQ(once[row]->Payee(), byRow[row]->Payee()) << "row " << row;
                    ASSERT_EQ(once[row]->Memo(), byRow[row]->Memo()) << "row " << row;
                    ASSERT_EQ(once[row]->MappedPayee(), byRow[row]->MappedPayee()) << "row " << row;
                }
                EXPECT_EQ(FMapping.PayeeMapping().Rows(), expected.PayeeMapping().Rows());
                EXPECT_EQ(FMapping.PayeeCategoryMapping().Rows(), expected.PayeeCategoryMapping().Rows());
                EXPECT_EQ(FMapping.CategoryMapping().Rows(), expected.CategoryMapping().Rows());
                // The rules the rows are mapped with afterwards are the same too.
                for (qsizetype row = 0; row < once.size(); ++row) {
                    // Applying the rules after the fill checks that both editors map every row
                    // alike, not only that they list the same rows.
                    FMapping.ApplyMappingRules(*once[row]);
                    expected.ApplyMappingRules(*byRow[row]);
                    ASSERT_EQ(once[row]->MappedPayee(), byRow[row]->MappedPayee()) << "row " << row;
                    ASSERT_EQ(once[row]->MappedCategory(), byRow[row]->MappedCategory()) << "row " << row;
                }
            }
            // The names were offered in their tricky spellings, so the table exercised them.
            if (!switchPayeeMemo) {
                EXPECT_TRUE(FMapping.PayeeMapping().HasKey(u"KELVIN"_qs));
                EXPECT_TRUE(FMapping.PayeeMapping().HasKey(u"straße"_qs));
            }
        }
    }
}

// The date votes cast so far: the three weights and the order confirmed last.
std::vector<int> DateVotes()
{
    // Weights 0 to 2, then the index of the confirmed format.
    return {TDateHelper::DateFormatWeight(0), TDateHelper::DateFormatWeight(1), TDateHelper::DateFormatWeight(2),
            TDateHelper::GetDateFormatIndex(TDateHelper::ConfirmedDateFormat())};
}

// Enough memos for the payees to be derived on two threads, and the same with QUORVEX_THREADS=1:
// the same payees, offered rows and date votes (the cleanup's date tests vote, the last vote
// confirms) as deriving them row by row. The first half of the rows votes for day-month-year, the
// second for year-month-day, and memos repeat, so that votes cast out of row order, or not cast
// again for a repeated memo, show.
TEST_F(PayeeCategoryMappingTest, ManyMemosDerivedOnTwoThreadsMatchWorkingRowByRow)
{
    // Fixed years and a preferred month-day-year format, so the date tests in the memos vote the
    // same way in both runs.
    TDateHelper::Reset();
    TDateHelper::SetCurrentYear(2020);
    TDateHelper::SetDefaultYear(2020);
    TDateHelper::SetPreferredDateFormat(u"m/d/y"_qs);
    constexpr int rowCount = 30000;
    QStringList memos;
    for (int i = 0; i < rowCount; ++i) {
        // For example i=9003 and i=18003 both have n=3. Because 3%3==0, the first gives a memo
        // with "13/01/2020" and the second one with "2020/01/13", while the CHECKCARD memos repeat
        // word for word across the halves.
        const int n = i % 9000; // repeats, some of them in the other half
        const QString date = i < rowCount / 2 ? u"13/01/2020"_qs : u"2020/01/13"_qs;
        memos.append(n % 3 == 0 ? u"POS PURCHASE %1 SHOP %2 %3"_qs.arg(n).arg(n % 41).arg(date)
                                : u"CHECKCARD %1 STORE %2 CITY"_qs.arg(n).arg(n % 37));
    }
    // Saved so the variable can be put back after the loop.
    const QByteArray threadsBefore = qgetenv("QUORVEX_THREADS");
    // "" sets the variable to an empty value rather than removing it; "1" keeps the work on one
    // thread.
    for (const char *threads : {"", "1"}) {
        SCOPED_TRACE(testing::Message() << "QUORVEX_THREADS=" << threads);
        qputenv("QUORVEX_THREADS", threads);
        std::vector<TParsedTransactionPtr> owners;
        QList<TParsedTransaction *> once, byRow;
        for (const QString &memo : memos) {
            for (QList<TParsedTransaction *> *list : {&once, &byRow}) {
                owners.push_back(TParsedTransaction::Create());
                owners.back()->SetRawMemo(memo);
                list->append(owners.back().get());
            }
        }
        TPayeeCategoryMapping expected;
        // The reference fill starts from zero weights, so its votes are the expected totals.
        TDateHelper::ResetDateFormatWeights();
        FillRowByRow(expected, byRow, FOptions);
        const std::vector<int> expectedVotes = DateVotes();
        // Sets the preferred format again before the fill under test.
        TDateHelper::SetPreferredDateFormat(u"m/d/y"_qs);
        FMapping.FillPayeeCategoryMapping(once, FOptions);
        // The fill must leave the same weights and confirmed format as the row-by-row reference.
        EXPECT_EQ(DateVotes(), expectedVotes);
        for (qsizetype row = 0; row < once.size(); ++row)
            ASSERT_EQ(once[row]->Payee(), byRow[row]->Payee()) << "row " << row;
        EXPECT_EQ(FMapping.PayeeMapping().Rows(), expected.PayeeMapping().Rows());
        EXPECT_EQ(FMapping.PayeeCategoryMapping().Rows(), expected.PayeeCategoryMapping().Rows());
    }
    // Both halves voted, the last vote for year-month-day: the test exercised the votes.
    EXPECT_GT(TDateHelper::DateFormatWeight(1), 0);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(TDateHelper::ConfirmedDateFormat()), 2);
    // Restores the variable's earlier value so later tests see the same environment.
    qputenv("QUORVEX_THREADS", threadsBefore);
    TDateHelper::Reset();
}

} // namespace
