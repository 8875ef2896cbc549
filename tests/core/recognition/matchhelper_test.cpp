// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/matchhelper.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{

// Tests TMatchHelper, which decides whether a column name matches a comma-separated, optionally
// quoted list of keywords. Both sides are normalised first: they are upper-cased beyond ASCII, and
// spaces and punctuation are removed. Match compares one value in exact, starts-with or contains
// mode, and NormalizeValue and NormalizedKeywords expose the two normalisations. MatchList returns
// the index of the first name that matches, skipping names already in a caller's exclude list and
// adding the name it picks, so repeated calls hand out one column per role. Split keyword lists
// and the last value's normal form are kept between calls, so several tests check that changed
// content is normalised again.
enum class Mode
{
    Contains,
    StartsWith,
    Exact
};

// extraValue is one more keyword that skips keyword normalisation. It is compared ignoring case
// but keeps its punctuation, so «memo.» never matches the value «Memo.», which normalises to MEMO.
struct MatchCase
{
    const char *name;
    QString value;
    QString keywords;
    Mode mode;
    QString extraValue;
    bool expected;
};

// Contains passes false for both flags, and the other two modes set exactly one of them.
bool matchIn(Mode mode, const QString &value, const QString &keywords, const QString &extra = QString())
{
    return TMatchHelper::Match(value, keywords, mode == Mode::Exact, mode == Mode::StartsWith, extra);
}

// Worked forms: «Payment(s)» becomes PAYMENTS, but «Payment s» becomes PAYMENT_S, so the two stay
// apart. In keywords, spaces and dots are removed («TRANS DATE» gives TRANSDATE, «R.E.F.» gives
// REF), while a hyphen is kept there but removed from values. An empty keyword matches only an
// empty value, and only in exact mode.
TEST(MatchHelperTest, MatchModesAndNormalisation)
{
    const QString dates = u"\"DATE\",\"DATUM\""_qs;
    const MatchCase cases[] = {
        {"contains finds a keyword inside", u"Transaction Date"_qs, dates, Mode::Contains, {}, true},
        {"starts-with rejects a keyword later in the value", u"Transaction Date"_qs, dates, Mode::StartsWith, {}, false},
        {"starts-with accepts a keyword at the start", u"Datum der Buchung"_qs, dates, Mode::StartsWith, {}, true},
        {"exact rejects a longer value", u"Transaction Date"_qs, dates, Mode::Exact, {}, false},
        {"exact ignores case", u"Date"_qs, dates, Mode::Exact, {}, true},
        {"second keyword of the list", u"datum"_qs, dates, Mode::Exact, {}, true},
        {"no keyword at all", u"Amount"_qs, dates, Mode::Contains, {}, false},
        {"parentheses removed", u"Payment(s)"_qs, u"\"PAYMENTS\""_qs, Mode::Exact, {}, true},
        {"payment s kept apart from payments", u"Payment s"_qs, u"\"PAYMENTS\""_qs, Mode::Exact, {}, false},
        {"payment s matches PAYMENT_S", u"Payment s"_qs, u"\"PAYMENT_S\""_qs, Mode::Exact, {}, true},
        {"payment s after removed punctuation", u"PAYMENT. s"_qs, u"\"PAYMENT_S\""_qs, Mode::Exact, {}, true},
        {"dot removed from the value", u"Debit Amt."_qs, u"\"DEBITAMT\""_qs, Mode::Exact, {}, true},
        {"number sign removed", u"Check #"_qs, u"\"CHECK\""_qs, Mode::Exact, {}, true},
        {"spaces and dots removed from keywords", u"Trans. Date"_qs, u"\"TRANS DATE\""_qs, Mode::Exact, {}, true},
        {"dot inside a keyword", u"Ref"_qs, u"\"R.E.F.\""_qs, Mode::Exact, {}, true},
        {"currency signs and slashes removed", u"Amount ($/€)"_qs, u"\"AMOUNT\""_qs, Mode::Exact, {}, true},
        {"hyphen removed", u"E-Mail"_qs, u"\"EMAIL\""_qs, Mode::Exact, {}, true},
        {"hyphen stays in keywords", u"E-Mail"_qs, u"\"E-MAIL\""_qs, Mode::Exact, {}, false},
        {"comma not removed from values", u"Date,"_qs, dates, Mode::Exact, {}, false},
        {"accented letters upper-cased", u"Débit"_qs, u"\"DÉBIT\""_qs, Mode::Exact, {}, true},
        {"Cyrillic upper-cased on both sides", u"Сумма"_qs, u"\"сумма\""_qs, Mode::Exact, {}, true},
        {"empty value matches an empty keyword exactly", QString(), u"\"\""_qs, Mode::Exact, {}, true},
        {"empty keyword never occurs", u"Date"_qs, u"\"\",\"XYZ\""_qs, Mode::Contains, {}, false},
        {"empty keyword never starts", u"Date"_qs, u"\"\""_qs, Mode::StartsWith, {}, false},
        {"empty value against empty list", QString(), QString(), Mode::Exact, {}, false},
        {"unquoted keywords", u"Datum"_qs, u"DATE,DATUM"_qs, Mode::Exact, {}, true},
        {"doubled quote inside quotes", u"A\"B"_qs, u"\"A\"\"B\""_qs, Mode::Exact, {}, true},
        {"extra value as another keyword", u"Memo"_qs, u"\"DESC\""_qs, Mode::Exact, u"memo"_qs, true},
        {"extra value keeps its punctuation", u"Memo."_qs, u"\"DESC\""_qs, Mode::Exact, u"memo."_qs, false},
        {"extra value in contains mode", u"Bank memo"_qs, u"\"DESC\""_qs, Mode::Contains, u"memo"_qs, true},
        {"extra value in starts-with mode", u"Bank memo"_qs, u"\"DESC\""_qs, Mode::StartsWith, u"memo"_qs, false},
        {"longest keyword not needed for contains", u"Valuta"_qs, u"\"VALUTADATUM\",\"VAL\""_qs, Mode::Contains, {}, true},
        {"shorter keyword is no exact match", u"Valutadatum"_qs, u"\"VALUTA\",\"VALUTADATUMX\""_qs, Mode::Exact, {}, false},
        {"keyword prefix of another, exact", u"Valuta"_qs, u"\"VALUTADATUM\",\"VALUTA\""_qs, Mode::Exact, {}, true},
        {"keyword found at the last position", u"XXXAB"_qs, u"\"AB\",\"ABC\""_qs, Mode::Contains, {}, true},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchIn(c.mode, c.value, c.keywords, c.extraValue), c.expected);
    }
}

// The «S» standing alone after PAYMENT becomes «_S», while every other space and punctuation mark
// is removed: «My Payment S (x)» gives MYPAYMENT_SX.
TEST(MatchHelperTest, PaymentSOnlyInValuesLongerThanFive)
{
    // "PAYMENT S" itself is longer than five characters; the rule matters for values whose
    // length is measured after the punctuation is gone.
    EXPECT_EQ(TMatchHelper::NormalizeValue(u"payment s"_qs), u"PAYMENT_S"_qs);
    EXPECT_EQ(TMatchHelper::NormalizeValue(u"My Payment S (x)"_qs), u"MYPAYMENT_SX"_qs);
    EXPECT_EQ(TMatchHelper::NormalizeValue(u"a.b-c d"_qs), u"ABCD"_qs);
}

// Splitting works like CSV. Quotes protect a comma inside an item, a doubled quote inside quotes
// is one literal quote, and empty items are kept, including one after a trailing comma. Empty text
// gives no items, and each item is upper-cased with dots and spaces removed.
TEST(MatchHelperTest, KeywordListSplitting)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"quoted items", u"\"Date\",\"Trans. Date\""_qs, {u"DATE"_qs, u"TRANSDATE"_qs}},
        {"empty item between commas", u"A,,B"_qs, {u"A"_qs, QString(), u"B"_qs}},
        {"empty item after a trailing comma", u"\"A\","_qs, {u"A"_qs, QString()}},
        {"two double quotes are one empty item", u"\"\""_qs, {QString()}},
        {"empty text has no items", QString(), {}},
        {"comma inside quotes", u"\"A,B\",C"_qs, {u"A,B"_qs, u"C"_qs}},
        {"doubled quote", u"\"X\"\"Y\""_qs, {u"X\"Y"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TMatchHelper::NormalizedKeywords(c.text), c.expected);
    }
}

TEST(MatchHelperTest, ListTextsWithEqualContentGiveEqualResults)
{
    // The split lists are kept; a list built at run time with the same text, and a changed
    // list, must still be answered from their own content.
    const QString first = u"\"DATE\""_qs;
    EXPECT_TRUE(TMatchHelper::Match(u"Date"_qs, first, true, false));
    // The text is built in two steps, so it is a different string object whose content equals
    // «"DATE"».
    QString built = QStringLiteral("\"DA");
    built += QStringLiteral("TE\"");
    EXPECT_TRUE(TMatchHelper::Match(u"Date"_qs, built, true, false));
    // The same object is changed in place, so only its new content can tell the match to use the
    // new keyword TIME.
    built.replace(u"DATE"_qs, u"TIME"_qs);
    EXPECT_FALSE(TMatchHelper::Match(u"Date"_qs, built, true, false));
    EXPECT_TRUE(TMatchHelper::Match(u"Time"_qs, built, true, false));
    TMatchHelper::ResetKeywordCache();
    EXPECT_TRUE(TMatchHelper::Match(u"Date"_qs, first, true, false));
}

// «Amount #2» also matches AMOUNT exactly, because exact mode drops a «#» plus number suffix, so
// two columns compete for one role.
class MatchListTest : public ::testing::Test
{
protected:
    const QStringList FColumns{u"Date"_qs, u"Amount"_qs, u"Amount #2"_qs};
    QStringList FExclude;
};

// Trace: Date at index 0 fails, so Amount at 1 wins and its upper-cased name goes into the exclude
// list. The next call skips it and takes «Amount #2», stored as «AMOUNT #2». The third call finds
// none, returns -1 and leaves the list at two entries.
TEST_F(MatchListTest, EachColumnServesOneRole)
{
    EXPECT_EQ(TMatchHelper::MatchList(FColumns, u"\"AMOUNT\""_qs, true, false, {}, &FExclude), 1);
    EXPECT_EQ(FExclude, QStringList{u"AMOUNT"_qs});
    EXPECT_EQ(TMatchHelper::MatchList(FColumns, u"\"AMOUNT\""_qs, true, false, {}, &FExclude), 2);
    EXPECT_EQ(FExclude, (QStringList{u"AMOUNT"_qs, u"AMOUNT #2"_qs}));
    EXPECT_EQ(TMatchHelper::MatchList(FColumns, u"\"AMOUNT\""_qs, true, false, {}, &FExclude), -1);
    EXPECT_EQ(FExclude.size(), 2);
}

// The trailing true makes a dry run: the match is reported but nothing is excluded. A null exclude
// list is accepted as well.
TEST_F(MatchListTest, DryRunLeavesExclusionsAlone)
{
    EXPECT_EQ(TMatchHelper::MatchList(FColumns, u"\"AMOUNT\""_qs, true, false, {}, &FExclude, {}, false, {}, true), 1);
    EXPECT_TRUE(FExclude.isEmpty());
    EXPECT_EQ(TMatchHelper::MatchList(FColumns, u"\"AMOUNT\""_qs, true, false, {}, nullptr), 1);
}

// The negative keyword is tested against the name with its «#2» suffix kept (AMOUNT2), although
// exact matching drops that suffix. The additional text must occur with its case unchanged.
TEST_F(MatchListTest, Filters)
{
    struct Case
    {
        const char *name;
        QStringList columns;
        QString keywords;
        bool exact;
        QStringList exclude;
        QString negativeMatch;
        bool negativeStart;
        QString additionalMatch;
        int expected;
    };
    const QString amount = u"\"AMOUNT\""_qs;
    const Case cases[] = {
        {"first matching name wins", {u"Amount in"_qs, u"Amount"_qs}, amount, false, {}, {}, false, {}, 0},
        {"exclusion ignores case", {u"Amount"_qs, u"Amount in"_qs}, amount, false, {u"amount"_qs}, {}, false, {}, 1},
        {"negative keyword anywhere", {u"Original amount"_qs, u"Amount"_qs}, amount, false, {}, u"\"ORIGINAL\""_qs, false, {}, 1},
        {"negative keyword only at the start", {u"Amount original"_qs}, amount, false, {}, u"\"ORIGINAL\""_qs, true, {}, 0},
        {"additional text required", {u"Amount"_qs, u"Amount EUR"_qs}, amount, false, {}, {}, false, u"EUR"_qs, 1},
        {"additional text is case-sensitive", {u"Amount eur"_qs}, amount, false, {}, {}, false, u"eur"_qs, -1},
        {"repeat suffix dropped", {u"Amount # 12"_qs}, amount, true, {}, {}, false, {}, 0},
        {"suffix that is no number stays", {u"Amount #x"_qs}, amount, true, {}, {}, false, {}, -1},
        {"no names", {}, amount, false, {}, {}, false, {}, -1},
        {"empty keyword text", {u"Amount"_qs}, QString(), false, {}, {}, false, {}, -1},
        {"upper-cased before punctuation is dropped", {u"Amount\u00e2"_qs}, amount, true, {}, {}, false, {}, 0},
        {"negative keyword sees the repeat suffix", {u"Amount #2"_qs, u"Amount"_qs}, amount, true, {}, u"\"AMOUNT2\""_qs, false, {}, 1},
        {"payment s in a longer name", {u"Payment s"_qs, u"Payments"_qs}, u"\"PAYMENTS\""_qs, true, {}, {}, false, {}, 1},
        {"empty name is never excluded", {QString(), u"Amount"_qs}, u"\"\""_qs, true, {}, {}, false, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const, so each call gets its own copy of the exclude list to grow.
        QStringList exclude = c.exclude;
        EXPECT_EQ(TMatchHelper::MatchList(c.columns, c.keywords, c.exact, false, {}, &exclude, c.negativeMatch,
                                          c.negativeStart, c.additionalMatch),
                  c.expected);
        // Names prepared once match as the plain list does, and exclude the same name.
        QStringList preparedExclude = c.exclude;
        // Names prepared once through TMatchNames must give the same index and add the same entry
        // as the plain list.
        EXPECT_EQ(TMatchHelper::MatchList(TMatchNames(c.columns), c.keywords, c.exact, false, {}, &preparedExclude,
                                          c.negativeMatch, c.negativeStart, c.additionalMatch),
                  c.expected);
        EXPECT_EQ(preparedExclude, exclude);
    }
}

// The normalised form of the value matched last is kept; a value changed in place since must
// not be matched by its old form.
TEST(MatchHelperTest, ValueChangedInPlaceIsNormalisedAgain)
{
    const QString dates = u"\"DATE\""_qs;
    // The reserved capacity and same-length replaces keep the string's storage and length, so only
    // its content tells the old value from the new.
    QString value;
    value.reserve(8);
    value.append(u"Date"_qs);
    EXPECT_TRUE(TMatchHelper::Match(value, dates, true, false));
    value.replace(0, 4, u"Memo"_qs);
    EXPECT_FALSE(TMatchHelper::Match(value, dates, true, false));
    // The upper-case form normalises to DATE again and must match once more.
    value.replace(0, 4, u"DATE"_qs);
    EXPECT_TRUE(TMatchHelper::Match(value, dates, true, false));
}

} // namespace
