// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/fieldtypesignature.h"

#include <array>

#include <gtest/gtest.h>

#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Each test starts with M/D/Y preferred, because date votes depend on it. TearDown restores the
// English locale, since one test switches to German.
class FieldTypeSignature : public ::testing::Test
{
protected:
    void SetUp() override { TDateHelper::SetPreferredDateFormat(TDateHelper::MDY); }
    void TearDown() override { QuorvexTest::UseEnglishLocale(); }
};

TEST_F(FieldTypeSignature, OneLetterPerField)
{
    struct TCase
    {
        const char *name;
        QStringList fields;
        QChar emptyLetter;
        QString expected;
    };
    // The letters are D for a date, S for text, F for a number with a fraction, N for a whole
    // number, and the caller's letter for an empty field. The locale's decimal separator decides
    // fractions: under English "12,00" is N, under German it is F.
    const TCase cases[] = {
        {"a statement row", {u"01/15/2020"_qs, u"Coffee shop"_qs, u"-3.50"_qs, u""_qs}, u'E', u"DSFE"_qs},
        {"a whole number", {u"42"_qs}, u'E', u"N"_qs},
        {"a whole value written with decimals", {u"12.00"_qs}, u'E', u"F"_qs},
        {"thousands and decimals", {u"1,234.56"_qs}, u'E', u"F"_qs},
        {"a decimal comma, whole value, on a point system", {u"12,00"_qs}, u'E', u"N"_qs},
        {"fields are trimmed", {u"  01/15/2020 "_qs, u"   "_qs}, u'E', u"DE"_qs},
        {"the caller's empty letter", {u""_qs, u"x"_qs}, u'-', u"-S"_qs},
        // The strict form keeps letters, so these are text.
        {"an amount with a letter", {u"12.50DR"_qs, u"ABC 123"_qs}, u'E', u"SS"_qs},
        {"no fields", {}, u'E', QString()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetFieldTypeSignature(c.fields, c.emptyLetter), c.expected);
    }
}

TEST_F(FieldTypeSignature, DecimalSeparatorOfTheLocaleMarksAFraction)
{
    QuorvexTest::UseLocale("de_DE");
    // "12" stays N, so the F comes only from the comma being read as the decimal separator.
    EXPECT_EQ(GetFieldTypeSignature({u"12,00"_qs, u"12"_qs}, u'E'), u"FN"_qs);
}

// The parse loop calls ConvertFieldDates instead of the classification for its votes: both must
// leave the input date order detection in the same state.
TEST_F(FieldTypeSignature, ConvertFieldDatesVotesLikeTheClassification)
{
    struct TCase
    {
        const char *name;
        QStringList fields;
    };
    const TCase cases[] = {
        {"day-first dates", {u"13/01/2020"_qs, u"Coffee"_qs, u"25/12/2019"_qs}},
        {"year-first and padded dates", {u"  2020-01-31 "_qs, u""_qs, u"2019.12.24"_qs}},
        {"month-first with an amount", {u"01/31/2020"_qs, u"-3.50"_qs, u"1.5"_qs}},
        {"month words", {u"15 Jan 2020"_qs, u"Dec 31, 2019"_qs, u"   "_qs}},
        {"no dates", {u"42"_qs, u"text"_qs, u""_qs}},
    };
    // This snapshots the weights of the three date orders so that two runs can be compared.
    const auto weights = [] {
        return std::array<int, 3>{TDateHelper::DateFormatWeight(0), TDateHelper::DateFormatWeight(1),
                                  TDateHelper::DateFormatWeight(2)};
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The preferred format is reset before each run, so the classification and
        // ConvertFieldDates both start from the same vote state.
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        (void)GetFieldTypeSignature(c.fields, u'E');
        const auto classified = weights();
        const QString classifiedConfirmed = TDateHelper::ConfirmedDateFormat();

        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        ConvertFieldDates(c.fields);
        EXPECT_EQ(weights(), classified);
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), classifiedConfirmed);
    }
    // The cases above must vote at all, or the comparison proves nothing.
    TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
    // The day-first case must leave a positive weight on index 1. Otherwise equal weights could
    // mean that neither path voted at all.
    ConvertFieldDates(cases[0].fields);
    EXPECT_GT(TDateHelper::DateFormatWeight(1), 0);
}

} // namespace
