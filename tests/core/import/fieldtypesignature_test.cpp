// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/fieldtypesignature.h"

#include <gtest/gtest.h>

#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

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
    EXPECT_EQ(GetFieldTypeSignature({u"12,00"_qs, u"12"_qs}, u'E'), u"FN"_qs);
}

} // namespace
