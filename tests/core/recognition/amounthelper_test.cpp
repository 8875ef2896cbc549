// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/amounthelper.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{

// The names stand for the keepalphas argument: true reads strictly, so letters that are not known
// marks make the conversion fail.
constexpr bool Lenient = false;
constexpr bool Strict = true;
// A sentinel that a case can expect, to show the call returned without writing d.
constexpr double Untouched = 42.0;

struct ConversionCase
{
    const char *name;
    QString text;
    bool keepalphas;
    bool ok;
    double value; // d after the call (Untouched: as the caller set it)
};

// d starts at Untouched, so a case expecting Untouched proves an early return, while a case
// expecting 0 proves d was zeroed. The input text is added to each failure message.
void checkConversions(const ConversionCase *begin, const ConversionCase *end)
{
    for (const ConversionCase *c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        double d = Untouched;
        EXPECT_EQ(TAmountHelper::TryConvertAmount(c->text, d, c->keepalphas), c->ok) << c->text.toStdString();
        EXPECT_DOUBLE_EQ(d, c->value) << c->text.toStdString();
    }
}

TEST(AmountHelperTest, ConvertsStatementAmounts)
{
    // Strict mode still removes known currency codes and sign marks such as CR, DR, D, DB and OD,
    // and these marks make the amount negative. Before exactly three digits a comma groups
    // thousands; before one, two or four digits it marks decimals. Two minus signs cancel, and a
    // bare trailing C is dropped without a sign. USD appears twice in Currencies() (see
    // CurrencyCodeList), so a USD formed by removing the first one is removed again. The case
    // names show that a BTC formed this way stays.
    const ConversionCase cases[] = {
        {"plain", u"12.50"_qs, Strict, true, 12.5},
        {"zero", u"0"_qs, Strict, true, 0},
        {"leading dot", u".5"_qs, Strict, true, 0.5},
        {"trailing dot", u"5."_qs, Strict, true, 5},
        {"blanks around", u"  12.50\t"_qs, Strict, true, 12.5},
        {"thousands comma", u"1,234.56"_qs, Lenient, true, 1234.56},
        {"thousands dot, decimal comma", u"1.234,56"_qs, Lenient, true, 1234.56},
        {"thousands space, decimal comma", u"1 234,56"_qs, Lenient, true, 1234.56},
        {"thousands no-break space", u"1\u00A0234.56"_qs, Strict, true, 1234.56},
        {"thousands apostrophe", u"1'234.50"_qs, Lenient, true, 1234.5},
        {"code before", u"EUR 1.234,56"_qs, Lenient, true, 1234.56},
        {"code before, strict", u"EUR 12,50"_qs, Strict, true, 12.5},
        {"lower-case code", u"12.50 usd"_qs, Strict, true, 12.5},
        {"KT mark", u"12.345,67 KT"_qs, Lenient, true, 12345.67},
        {"decimal comma, two digits", u"12,50"_qs, Lenient, true, 12.5},
        {"decimal comma, one digit", u"12,5"_qs, Lenient, true, 12.5},
        {"decimal comma, four digits", u"12,5000"_qs, Strict, true, 12.5},
        {"comma before three digits is thousands", u"1,234"_qs, Lenient, true, 1234},
        {"two thousands commas", u"1,234,567"_qs, Lenient, true, 1234567},
        {"parentheses", u"(12.50)"_qs, Lenient, true, -12.5},
        {"trailing minus", u"12.50-"_qs, Lenient, true, -12.5},
        {"leading minus", u"-12.50"_qs, Lenient, true, -12.5},
        {"credit mark after space", u"12.50 CR"_qs, Lenient, true, -12.5},
        {"credit mark, strict", u"12.50 CR"_qs, Strict, true, -12.5},
        {"credit mark joined", u"12.50CR"_qs, Lenient, true, -12.5},
        {"credit mark before", u"CR 12.50"_qs, Lenient, true, -12.5},
        {"debit mark after space", u"12.50 DR"_qs, Lenient, true, -12.5},
        {"D after space", u"12.50 D"_qs, Lenient, true, -12.5},
        {"D joined", u"12.50D"_qs, Lenient, true, -12.5},
        {"DB after space", u"12.50 DB"_qs, Lenient, true, -12.5},
        {"overdrawn", u"12.50OD"_qs, Lenient, true, -12.5},
        {"bare trailing C dropped", u"12.50C"_qs, Lenient, true, 12.5},
        {"plus sign", u"+12.50"_qs, Lenient, true, 12.5},
        {"double minus removed", u"--12.50"_qs, Lenient, true, 12.5},
        {"minus inside parentheses cancels", u"(-12.50)"_qs, Lenient, true, 12.5},
        {"dollar", u"$12.50"_qs, Lenient, true, 12.5},
        {"dollar with thousands, strict", u"$1,234.56"_qs, Strict, true, 1234.56},
        {"US dollar", u"US$ 5.00"_qs, Strict, true, 5},
        {"real", u"R$ 12,50"_qs, Strict, true, 12.5},
        {"euro", u"€100"_qs, Lenient, true, 100},
        {"euro after, decimal comma", u"1.234,56 €"_qs, Strict, true, 1234.56},
        {"mis-decoded euro", u"\u00E2\u201A\u00AC12,50"_qs, Strict, true, 12.5},
        {"pound and yen", u"£5 ¥"_qs, Strict, true, 5},
        {"mis-decoded minus", u"\u00AF$12.50"_qs, Strict, true, -12.5},
        {"Windows-1252 dash", u"\u009612.50"_qs, Strict, true, -12.5},
        {"largest amount", u"999999999999.99"_qs, Strict, true, 999999999999.99},
        {"DR joined: lenient drops the stray D", u"12.50DR"_qs, Lenient, true, 12.5},
        {"DR joined fails strictly", u"12.50DR"_qs, Strict, false, 0},
        {"letters before, lenient", u"ABC 123"_qs, Lenient, true, 123},
        {"letters before, strict", u"ABC 123"_qs, Strict, false, 0},
        {"letters after, lenient", u"123 ABC"_qs, Lenient, true, 123},
        {"letters after, strict", u"123 ABC"_qs, Strict, false, 0},
        {"code joined from two halves", u"UUSDSD 7"_qs, Strict, true, 7},
        {"code joined too late in the list stays", u"BBTCTC 7"_qs, Strict, false, 0},
    };
    checkConversions(std::begin(cases), std::end(cases));
}

TEST(AmountHelperTest, RejectsNonAmounts)
{
    // Several dots, a dotted date and a text over 120 characters are rejected before d is written,
    // so d keeps its sentinel. The other failures set d to 0. Amounts from 1000000000000 upward
    // fail in either sign.
    const ConversionCase cases[] = {
        {"several dots", u"1.234.56"_qs, Lenient, false, Untouched},
        {"dotted date", u"01.15.20"_qs, Strict, false, Untouched},
        {"too long", QString(121, u'1'), Lenient, false, Untouched},
        {"exponent", u"12.5E3"_qs, Lenient, false, 0},
        {"lower-case exponent", u"1e5"_qs, Lenient, false, 0},
        {"minus alone", u"-"_qs, Lenient, false, 0},
        {"dot alone", u"."_qs, Lenient, false, 0},
        {"empty", QString(), Lenient, false, 0},
        {"blank", u"   "_qs, Strict, false, 0},
        {"text", u"Groceries"_qs, Strict, false, 0},
        {"text, lenient", u"Groceries"_qs, Lenient, false, 0},
        {"beyond the largest amount", u"1000000000000"_qs, Strict, false, 0},
        {"beyond the largest amount, negative", u"-1000000000000"_qs, Strict, false, 0},
        {"slash date", u"01/15/2020"_qs, Strict, false, 0},
    };
    checkConversions(std::begin(cases), std::end(cases));
}

// A code, a sign or a stray character after the number must not turn a decimal comma into a
// thousands separator.
TEST(AmountHelperTest, ReadsTheNumberBeforeTrailingMarks)
{
    // In strict mode a stray character such as "|" still fails, even though lenient mode reads the
    // number in front of it.
    const ConversionCase cases[] = {
        {"code after a decimal comma", u"-355,91 PLN"_qs, Lenient, true, -355.91},
        {"code after a decimal comma, strict", u"-355,91 PLN"_qs, Strict, true, -355.91},
        {"euro after a decimal comma", u"-123,45 €"_qs, Lenient, true, -123.45},
        {"bar after a decimal comma", u"100,95|"_qs, Lenient, true, 100.95},
        {"unknown sign after a decimal comma", u"-355,91 zł"_qs, Lenient, true, -355.91},
        {"bar after thousands and decimals", u"1.234,56|"_qs, Lenient, true, 1234.56},
        {"thousands comma before a bar stays thousands", u"1,234|"_qs, Lenient, true, 1234},
        {"a stray character still fails strictly", u"100,95|"_qs, Strict, false, 0},
    };
    checkConversions(std::begin(cases), std::end(cases));
}

TEST(AmountHelperTest, EarlyRejectionKeepsLengthLimitAtTheLimit)
{
    double d = Untouched;
    // 119 blanks plus one digit make exactly 120 characters, the longest text accepted. Blanks
    // count toward the limit before they are trimmed.
    EXPECT_TRUE(TAmountHelper::TryConvertAmount(QString(119, u' ') + u'7', d, Strict));
    EXPECT_DOUBLE_EQ(d, 7);
}

TEST(AmountHelperTest, CleanupResults)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    // The cleanup trims, upper-cases and rewrites signs: CR becomes a trailing minus, only the
    // first CR is rewritten, and OD is rewritten everywhere. Parentheses turn into a leading minus
    // only when both are present. Dash pairs are removed before plus signs, so -+-5 keeps two
    // dashes and ---5 keeps one. Removals run in a fixed order, so characters that a removal
    // brings together can be removed by a later step. A decimal comma becomes a point only with
    // two digits after it.
    const Case cases[] = {
        {"trimmed and upper-cased", u" 12.50 cr "_qs, u"12.50-"_qs},
        {"parentheses to a leading minus", u"(12.50)"_qs, u"-12.50"_qs},
        {"only a pair of parentheses counts", u"(12.50"_qs, u"12.50"_qs},
        {"dash pairs are taken before plus signs go", u"-+-5"_qs, u"--5"_qs},
        {"three dashes leave one", u"---5"_qs, u"-5"_qs},
        {"US$ joined by a removed number sign", u"U#S$5"_qs, u"5"_qs},
        {"POS joined by a removed dollar", u"P$OS 1"_qs, u" 1"_qs},
        {"RD removed before the dollar goes", u"R$D 1"_qs, u"D 1"_qs},
        {"code removed, European decimal comma", u"EUR 1.234,56"_qs, u" 1234.56"_qs},
        {"code joined after a removal is removed again", u"uusdsd 1"_qs, u" 1"_qs},
        {"code joined by a later code stays", u"bbtctc 1"_qs, u"BTC 1"_qs},
        {"letters next to a code are kept", u"XEURX 1"_qs, u"XX 1"_qs},
        {"overdrawn everywhere", u"5 OD OD"_qs, u"5 - -"_qs},
        {"trailing D moves to the front", u"12.50D"_qs, u"-12.50"_qs},
        {"only the first CR", u"CR 5 CR"_qs, u"-5-"_qs},
        {"KT joined by a removed R", u"5 KRT"_qs, u"5"_qs},
        {"code after a decimal comma", u"-355,91 pln"_qs, u"-355.91"_qs},
        {"decimal comma needs two digits after it", u"1.234,5"_qs, u"1.234,5"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TAmountHelper::AmountCleanup(c.text), c.expected);
    }
}

class AmountHelperCommaLocaleTest : public ::testing::Test
{
protected:
    // The German locale makes the comma the decimal separator. TearDown restores English so that
    // later tests read amounts as written.
    void SetUp() override { QuorvexTest::UseLocale("de_DE"); }
    void TearDown() override { QuorvexTest::UseEnglishLocale(); }
};

TEST_F(AmountHelperCommaLocaleTest, DecimalCommaReadsAmbiguousTexts)
{
    // In this locale a single comma or dot before three digits is read as decimal, and two commas
    // fail. When both separators appear, the last one marks decimals.
    const ConversionCase cases[] = {
        {"comma before three digits is decimal", u"1,234"_qs, Lenient, true, 1.234},
        {"dot before three digits is decimal", u"1.234"_qs, Lenient, true, 1.234},
        {"two commas", u"1,234,567"_qs, Lenient, false, 0},
        {"both separators", u"1,234.56"_qs, Lenient, true, 1234.56},
        {"European form", u"1.234,56 €"_qs, Strict, true, 1234.56},
        {"dot decimals", u"-12.50"_qs, Strict, true, -12.5},
        {"comma alone", u","_qs, Lenient, false, 0},
    };
    checkConversions(std::begin(cases), std::end(cases));
    // The comma mantissa is accepted here only because of the locale; ExponentForms shows the same
    // text rejected under English.
    EXPECT_TRUE(TAmountHelper::isThisEAmount(u"4,12E+15"_qs));
    EXPECT_FALSE(TAmountHelper::isThisEAmount(u"4.12E+15"_qs));
}

TEST(AmountHelperTest, ExponentForms)
{
    struct Case
    {
        const char *name;
        QString text;
        bool expected;
    };
    // Only a non-negative number in exponent form that is large enough counts. 1.5E3 is too small,
    // 1E400 overflows, and a missing mantissa or missing exponent digits fail.
    const Case cases[] = {
        {"identifier turned into a number", u"4.12E+15"_qs, true},
        {"lower-case e", u"4.12e+15"_qs, true},
        {"no sign in the exponent", u"4E13"_qs, true},
        {"small exponent number", u"1.5E3"_qs, false},
        {"no exponent", u"1234567"_qs, false},
        {"large without exponent", u"4120000000000000"_qs, false},
        {"negative", u"-4.12E+15"_qs, false},
        {"comma is no decimal separator here", u"4,12E+15"_qs, false},
        {"no mantissa", u"E15"_qs, false},
        {"no exponent digits", u"4.12E"_qs, false},
        {"overflow", u"1E400"_qs, false},
        {"text with an E", u"EXPENSE"_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TAmountHelper::isThisEAmount(c.text), c.expected);
    }
}

TEST(AmountHelperTest, AmountTestAndLenientValue)
{
    // isThisAmount reads strictly and rejects leftover letters. ConvertAmount reads leniently and
    // returns 0 on failure, so a failure cannot be told apart from a zero amount.
    EXPECT_FALSE(TAmountHelper::isThisAmount(QString()));
    EXPECT_TRUE(TAmountHelper::isThisAmount(u"12.50 CR"_qs));
    EXPECT_FALSE(TAmountHelper::isThisAmount(u"123 ABC"_qs));
    EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(u"123 ABC"_qs), 123);
    EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(u"(1,234.56)"_qs), -1234.56);
    EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(u"1.234.56"_qs), 0);
    EXPECT_DOUBLE_EQ(TAmountHelper::ConvertAmount(u"n/a"_qs), 0);
}

TEST(AmountHelperTest, OutputPattern)
{
    // The pattern has a positive and a negative section, each with as many zeros after the point
    // as decimals asked for. Zero decimals still keep the point, and anything above 13 gives the
    // same result as 13.
    EXPECT_EQ(TAmountHelper::PrepareAmountFormat(2), u"0.00;-0.00"_qs);
    EXPECT_EQ(TAmountHelper::PrepareAmountFormat(0), u"0.;-0."_qs);
    const QString thirteen = u"0.0000000000000"_qs;
    EXPECT_EQ(TAmountHelper::PrepareAmountFormat(13), thirteen + u";-"_qs + thirteen);
    EXPECT_EQ(TAmountHelper::PrepareAmountFormat(200), TAmountHelper::PrepareAmountFormat(13));
}

TEST(AmountHelperTest, CurrencyCodeList)
{
    // The list is returned by reference. These checks fix its size and order, including the
    // duplicate USD entry that the code-removal cases rely on.
    const QStringList &codes = TAmountHelper::Currencies();
    ASSERT_EQ(codes.size(), 176);
    EXPECT_EQ(codes.first(), u"USD"_qs);
    EXPECT_EQ(codes.last(), u"ETH"_qs);
    EXPECT_EQ(codes.count(u"USD"_qs), 2);
    EXPECT_EQ(codes.indexOf(u"XAF"_qs), 165);
}

} // namespace
