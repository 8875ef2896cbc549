// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/payeecleanup.h"

#include <array>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "core/recognition/datehelper.h"
#include "core/recognition/mappingrules.h"
#include "core/recognition/payeecleanupwords.h"
#include "payeecleanup_reference.h"
#include "support/qtprinters.h"

namespace
{
// One row of a table test: the name goes to SCOPED_TRACE so a failing row is named in the output,
// and expected is what the function under test must return for input, with a default QString used
// for the empty rows.
struct TextCase
{
    const char *name;
    QString input;
    QString expected;
};

// The date tests of the cleanup confirm date orders; they run under a fixed order and year and
// leave the process-wide date state as they found it.
class PayeeCleanupDates : public ::testing::Test
{
protected:
    // Reset comes first so weights and settings left by an earlier test don't carry over; then the
    // year and the m/d/y order are pinned, so every row reads a date such as 01/15/2020 as month,
    // day, year in the same context.
    void SetUp() override
    {
        TDateHelper::Reset();
        TDateHelper::SetCurrentYear(2019);
        TDateHelper::SetDefaultYear(2019);
        TDateHelper::SetPreferredDateFormat(u"m/d/y"_qs);
    }
    // Resetting again means later tests, including the fixture-less ones below, don't inherit the
    // pinned year and order.
    void TearDown() override { TDateHelper::Reset(); }
};
} // namespace

TEST_F(PayeeCleanupDates, StripPaymentPhrases)
{
    // The rows pin the edges of the date rule. A leading or trailing date goes only as a separate
    // word: 1/5/2020 (eight characters) goes while 1/15/20 (seven) stays, and a date glued to a
    // word or a ten-digit number stays. A date that is the whole text is kept and only trimmed. A
    // phrase inside the text leaves the spaces on both its sides, hence the double space in ACME
    // SHOP.
    const TextCase cases[] = {
        {"bill payment phrase", u"BILL PAYMENT TO ELECTRIC CO"_qs, u"ELECTRIC CO"_qs},
        {"phrase ignoring case, hash becomes space", u"direct DEBIT to #123 GAS"_qs, u"123 GAS"_qs},
        {"phrase and caret", u"On-line Banking bill payment to ACME^"_qs, u"ACME"_qs},
        {"phrase inside the text", u"ACME Debit Card Purchase at SHOP"_qs, u"ACME  SHOP"_qs},
        {"leading date", u"01/15/2020 ACME STORE"_qs, u"ACME STORE"_qs},
        {"leading date of eight characters", u"1/5/2020 ACME"_qs, u"ACME"_qs},
        {"first word of seven characters is never a date", u"1/15/20 ACME"_qs, u"1/15/20 ACME"_qs},
        {"leading word that is no date", u"WHOLEFOODS MARKET"_qs, u"WHOLEFOODS MARKET"_qs},
        {"trailing date", u"ACME STORE 01/15/2020"_qs, u"ACME STORE"_qs},
        {"trailing date after one letter", u"X 01/15/2020"_qs, u"X"_qs},
        {"trailing date glued to the word", u"ACME STORE01/15/2020"_qs, u"ACME STORE01/15/2020"_qs},
        {"trailing number that is no date", u"ACME STORE 1234567890"_qs, u"ACME STORE 1234567890"_qs},
        {"date alone", u" 01/15/2020"_qs, u"01/15/2020"_qs},
        {"control characters trimmed", u"\tACME\r\n"_qs, u"ACME"_qs},
        {"empty", QString(), QString()},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets every row run, so one run shows all rows that differ.
        EXPECT_EQ(TPayeeCleanup::StripPaymentPhrases(c.input), c.expected);
    }
}

TEST_F(PayeeCleanupDates, PayeeFromMemoRemovesMarkersAndCodes)
{
    // A marker is removed together with the number and code words after it (1234, #5678, X1234,
    // 011520, 01/15, 12:30P) and an AT that follows those codes, whatever the letter case. A
    // marker that is the whole text or sits inside a longer word is left, and SHOP AT A1 STREET
    // comes back whole.
    const TextCase cases[] = {
        {"pos purchase", u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs, u"WALMART ANYTOWN"_qs},
        {"visa debit purchase", u"VISA DEBIT PURCHASE 0123 STARBUCKS 123456"_qs, u"STARBUCKS"_qs},
        {"authorized on with card word", u"PURCHASE AUTHORIZED ON 01/15 SHELL OIL 12345678 CARD 1234"_qs,
         u"SHELL OIL"_qs},
        {"two markers", u"DEBIT CARD PURCHASE, AUT 011520 VISA DDA PUR 12345 AMAZON MKTPLACE"_qs,
         u"AMAZON MKTPLACE"_qs},
        {"clock time suffix skipped", u"ATM WITHDRAWAL AUTHORIZED ON 01/15 12:30P 123 MAIN ST"_qs, u"MAIN ST"_qs},
        {"AT after the codes goes with them", u"PURCHASE AUTHORIZED ON 01/15 AT SHELL"_qs, u"SHELL"_qs},
        {"letter code after a marker", u"POS PURCHASE X1234 STORE"_qs, u"STORE"_qs},
        {"AT after the codes in the middle", u"ACME POS PURCHASE 1234 AT MALL"_qs, u"ACME MALL"_qs},
        {"code letter right after the marker stays", u"SHOP AT A1 STREET"_qs, u"SHOP AT A1 STREET"_qs},
        {"checkcard", u"CHECKCARD 0115 MCDONALDS"_qs, u"MCDONALDS"_qs},
        {"month marker with its date", u"AMAZON JAN 15 2020"_qs, u"AMAZON"_qs},
        {"marker inside a word stays", u"WALMART SEPHORA"_qs, u"WALMART SEPHORA"_qs},
        {"marker ending the text stays", u"DEPOSIT"_qs, u"DEPOSIT"_qs},
        {"lower-case memo", u"pos purchase 1234 walmart"_qs, u"walmart"_qs},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TPayeeCleanup::PayeeFromMemo(c.input), c.expected);
    }
}

TEST_F(PayeeCleanupDates, PayeeFromMemoWordsNumbersAndFallbacks)
{
    // A digit run ending the text goes whatever its length, while a short one inside stays, as in
    // 7 ELEVEN 12 MAIN. A run reaches across letters, dashes and slashes between its digits
    // (12AB34, 01-15/20) and stops at a comma. PURCHASE goes but PURCHASES and the split Purchase
    // s stay. When only noise words or PURCHASE would be left, the memo comes back as given, and a
    // blank memo is returned untrimmed. U+017F equals s ignoring case, so Purchaſe goes like
    // PURCHASE.
    const TextCase cases[] = {
        {"payment phrase", u"BILL PAYMENT TO ELECTRIC CO"_qs, u"ELECTRIC CO"_qs},
        {"normalised entity", u"Shop &amp; Save"_qs, u"Shop and Save"_qs},
        {"leading date", u"01/15/2020 ACME STORE"_qs, u"ACME STORE"_qs},
        {"trailing date", u"ACME STORE 01/15/2020"_qs, u"ACME STORE"_qs},
        {"final number run goes", u"CHECK 1234"_qs, u"CHECK"_qs},
        {"short final run goes", u"STORE 12"_qs, u"STORE"_qs},
        {"short inner run stays, first word untouched", u"7 ELEVEN 12 MAIN"_qs, u"7 ELEVEN 12 MAIN"_qs},
        {"run spans letters between its digits", u"SHOP 12AB34 CITY"_qs, u"SHOP CITY"_qs},
        {"run of dashes and slashes", u"SHOP 01-15/20 CITY"_qs, u"SHOP CITY"_qs},
        {"run ended by a comma", u"SHOP,5678,CITY"_qs, u"SHOP CITY"_qs},
        {"singular purchase removed", u"AMAZON PURCHASE"_qs, u"AMAZON"_qs},
        {"plural purchases kept", u"AMAZON PURCHASES"_qs, u"AMAZON PURCHASES"_qs},
        {"plural found by the keyword matcher", u"AMAZON Purchase s"_qs, u"AMAZON Purchase s"_qs},
        {"nothing but purchases", u"PURCHASES"_qs, u"PURCHASES"_qs},
        {"noise words only fall back", u"DEBIT CARD"_qs, u"DEBIT CARD"_qs},
        {"purchase only falls back", u"PURCHASE"_qs, u"PURCHASE"_qs},
        {"leading AT after the words", u"STORE PURCHASE AT ACME"_qs, u"ACME"_qs},
        {"dashes at the ends", u"--ACME-"_qs, u"ACME"_qs},
        {"leading comma is no word separator", u",12345 ACME"_qs, u"12345 ACME"_qs},
        {"loan payment keeps the memo as fallback", u"LOAN PAYMENT NO 123"_qs, u"NO"_qs},
        {"direction words", u"OUTWARD ACME LTD )))"_qs, u"ACME LTD"_qs},
        {"long s equals s ignoring case", u"Store Purcha\u017Fe ACME"_qs, u"ACME"_qs},
        {"blank memo comes back unchanged", u"   "_qs, u"   "_qs},
        {"empty", QString(), QString()},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TPayeeCleanup::PayeeFromMemo(c.input), c.expected);
    }
}

namespace
{
// The date votes the cleanup cast (its date tests confirm orders), for comparing two runs.
std::array<int, 4> DateVotes()
{
    // Three weights and the index of the confirmed order sit in one array, so one EXPECT_EQ
    // compares all four and prints them all when they differ.
    return {TDateHelper::DateFormatWeight(0), TDateHelper::DateFormatWeight(1), TDateHelper::DateFormatWeight(2),
            TDateHelper::GetDateFormatIndex(TDateHelper::ConfirmedDateFormat())};
}

// Compares the cleanup with the reference written as one search per word: the same payee, the
// same stripped text and the same date votes from the same start.
void ExpectSameAsReference(const QString &memo)
{
    SCOPED_TRACE(memo.toStdString());
    // Both implementations start from the same zeroed weights, so any difference in votes comes
    // from the memo alone.
    TDateHelper::ResetDateFormatWeights();
    // The payee is asked for before the stripped text in both runs. Votes add up over the two
    // calls, so the order must match for the two DateVotes results to be comparable.
    const QString expectedPayee = PayeeCleanupReference::PayeeFromMemo(memo);
    const QString expectedStripped = PayeeCleanupReference::StripPaymentPhrases(memo);
    // Taken before the second reset, which would clear them.
    const std::array<int, 4> expectedVotes = DateVotes();
    TDateHelper::ResetDateFormatWeights();
    EXPECT_EQ(TPayeeCleanup::PayeeFromMemo(memo), expectedPayee);
    EXPECT_EQ(TPayeeCleanup::StripPaymentPhrases(memo), expectedStripped);
    EXPECT_EQ(DateVotes(), expectedVotes);
}

// Pieces the random memos are made of: every word of the cleanup's lists, and words that stress
// the matching (letter case, characters that fold like ASCII letters, texts outside 16 bits).
std::vector<QString> MemoPieces()
{
    std::vector<QString> pieces;
    // Every word of the six lists is copied from QLatin1String, so each list word can turn up in
    // any case and joined to any other piece.
    for (const auto list : {PayeeCleanupWords::PaymentPhrases(), PayeeCleanupWords::PayeeMarkers(),
                            PayeeCleanupWords::PayeeNoiseWords(), PayeeCleanupWords::DirectionWords(),
                            PayeeCleanupWords::CheckNumberWords(), PayeeCleanupWords::CheckWords()}) {
        for (const QLatin1String word : list)
            pieces.push_back(QString(word));
    }
    // The extra pieces add merchants, codes, and dates in several orders (13/01/2020 has no month
    // 13, so only a day-first order can take it). They also add plural and split forms of
    // PURCHASE, entities and punctuation. The rest are characters with unusual case mappings:
    // sharp s, final sigma, the Kelvin sign, long s, and letters that need surrogate pairs.
    const QString extra[] = {
        u"WALMART"_qs, u"STARBUCKS"_qs, u"SHELL OIL"_qs, u"AMAZON MKTPLACE"_qs, u"ANYTOWN"_qs, u"TX"_qs,
        u"1234"_qs, u"5678"_qs, u"011520"_qs, u"12:30P"_qs, u"X1234"_qs, u"01/15/2020"_qs, u"1/5/2020"_qs,
        u"13/01/2020"_qs, u"2020-01-15"_qs, u"01/15"_qs, u"AT"_qs, u"AT "_qs, u"#"_qs, u","_qs, u"-"_qs,
        u"--"_qs, u" "_qs, u"  "_qs, u"&amp;"_qs, u" &amp; "_qs, u"\u00B7"_qs, u"PURCHASES"_qs,
        u"Purchase s"_qs, u"LOAN PAYMENT NO"_qs, u"Stra\u00DFe"_qs, u"\u03A3\u039F\u03A6\u0399\u0391\u03C2"_qs,
        u"\u212A"_qs, u"Purcha\u017Fe"_qs, u"\U00010400 shop"_qs, u"\U00010428"_qs, u"\t"_qs, u"CAF\u00C9"_qs,
        u"ACHAT"_qs, u"DEBITT"_qs, u"XXXXXXXX"_qs, u")))))"_qs, u"**"_qs, u"^^"_qs, u"NO.5"_qs,
    };
    pieces.insert(pieces.end(), std::begin(extra), std::end(extra));
    return pieces;
}

// A piece in the letter case of the draw: as written, lower, or each letter at random.
QString InRandomCase(const QString &piece, std::mt19937 &random)
{
    // Draws 0 and 1 change the case, while 2 and 3 keep the piece, so half of the pieces stay as
    // written.
    switch (random() % 4) {
    case 0:
        return piece.toLower();
    case 1: {
        QString mixed = piece;
        // Each QChar is mapped on its own with its own draw, so a piece can come out in a mix of
        // cases that no list holds.
        for (QChar &c : mixed)
            c = random() % 2 ? c.toLower() : c.toUpper();
        return mixed;
    }
    default:
        return piece;
    }
}
} // namespace

TEST_F(PayeeCleanupDates, SameAsOneSearchPerWordOnTrickyTexts)
{
    // The texts are picked so that removing one list word leaves, or joins into, another list
    // word. They also cover repeated phrases, dates on either side, and the unusual case mappings.
    // Each is compared whole with the reference.
    const QString cases[] = {
        QString(),
        u" "_qs,
        u"^"_qs,
        u"*"_qs,
        u"BILL PAYMENT TO"_qs,
        u"bill payment to bill payment to ACME"_qs,
        u"BILL PAYMENT TOBILL PAYMENT TO ACME"_qs,
        u"BILL PAYBILL PAYMENT TOMENT TO ACME"_qs, // a removal joins a new phrase
        u"DEBDEBITIT CARD CARD"_qs,
        u"CARDCARD PURCHASE PURCHASE"_qs,
        u"CCD DEBIT CCD DEBIT CCD DEBIT"_qs,
        u"ACME CARD"_qs,
        u"DEB*IT ACME"_qs, // removing a word makes a later word of the list
        u"DEBXXXXIT ACME"_qs,
        u"CA**RD SHOP CKC*D"_qs,
        u"OUT)))WARD ACME"_qs,
        u"CARD ACME"_qs,
        u"POS PURCHASE 1234 POS PURCHASE 5678 WALMART"_qs,
        u"VISA DEBIT AUTHORIZATION EXPIRED 1234 ACME"_qs,
        u"VISA DEBIT AUTHORIZATION 1234 EXPIRED ACME"_qs,
        u"DEBIT CARD PURCHASE, AUT 011520 VISA DDA PUR 12345 AMAZON MKTPLACE"_qs,
        u"JANUARY 15 JAN 15 ACME"_qs,
        u"REF NO 12 REF. NO. 34 ACME"_qs,
        u"Stra\u00DFe BILL PAYMENT TO ACME"_qs,
        u"\u03A3\u039F\u03A6\u0399\u0391\u03C2 card \u03C3\u03BF\u03C6\u03B9\u03B1\u03C2"_qs,
        u"\u212Ackd debit ACME"_qs,
        u"\u212A BILL PAYMENT TO ACME CARD"_qs,
        u"Store Purcha\u017Fe ACME CARD"_qs,
        u"\U00010400 POS PURCHASE 1234 \U00010428 CARD"_qs,
        u"POS PURCHASE\U00010400 1234 SHOP"_qs,
        u"pOs PuRcHaSe 1234 wAlMaRt"_qs,
        u"01/15/2020 POS PURCHASE 1234 ACME 01/16/2020"_qs,
        u"13/01/2020 ACME"_qs,
        u"ACME 31/12/2020"_qs,
        u"LOAN PAYMENT NO 123"_qs,
        u"loan payment no 123"_qs,
        u"OUTWARD INWARD RECEIVED )))"_qs,
        u")))))) ACME"_qs,
        u"AMAZON PURCHASES PURCHASE"_qs,
        u"AMAZON Purchase s PURCHASE"_qs,
        u"DEBIT"_qs,
        u"DEBIT CARD PURCHASE"_qs,
        u"--,AT ACME 12 -"_qs,
        u"Shop &amp; Save DEBIT"_qs,
        u"\u00B7 ACME \u2022 \u2018X"_qs,
        u"XXXXXXXXXXXX 1234 ACME"_qs,
        u"?MCC=5411 ACME"_qs,
        u"ACME AT "_qs,
        u"ACME POS PURCHASE"_qs,
    };
    for (const QString &memo : cases)
        ExpectSameAsReference(memo);
}

// Random memos from the real lists, joined with and without spaces in random letter case, some with
// a piece spliced into another: a fixed seed, so a failure repeats.
TEST_F(PayeeCleanupDates, SameAsOneSearchPerWordOnRandomMemos)
{
    const std::vector<QString> pieces = MemoPieces();
    // The output of std::mt19937 is fully specified by the standard, so this seed gives the same
    // 20000 memos on every platform.
    std::mt19937 random(20261216);
    for (int n = 0; n < 20000; ++n) {
        QString memo;
        // Each memo has one to seven pieces. From the second piece on, three draws in four put a
        // space before the piece, and the fourth glues it to the one before, making words that no
        // list holds.
        const int count = 1 + int(random() % 7);
        for (int k = 0; k < count; ++k) {
            if (k > 0 && random() % 4 != 0)
                memo += u' ';
            memo += InRandomCase(pieces[random() % pieces.size()], random);
        }
        // A piece spliced into the middle of the text, so that removing it joins a new word.
        if (random() % 3 == 0)
            memo.insert(qsizetype(random() % std::size_t(memo.size() + 1)), pieces[random() % pieces.size()]);
        ExpectSameAsReference(memo);
        // The loop stops at the first memo that differs, so a fault shows as one trace instead of
        // thousands.
        if (HasFailure())
            break;
    }
}

TEST(PayeeCleanup, ExtractCheckNumber)
{
    // A check word must stand apart, with an optional NO., Num: or # after it, then a number that
    // ends at a space or the end of the text. Leading zeros are kept, while all zeros or digits
    // followed by letters give an empty result. Only the first number counts. A failed check word
    // does not stop the search for a later one, but PAYMENT FOR before the word gives nothing.
    // Check words match in any case, but full-width letters do not count.
    const TextCase cases[] = {
        {"check word and number", u"CHECK 1234"_qs, u"1234"_qs},
        {"number word and dot", u"CHECK NO. 5678"_qs, u"5678"_qs},
        {"leading zeros kept", u"CHEQUE #00123"_qs, u"00123"_qs},
        {"lower case, colon", u"Check Num: 42"_qs, u"42"_qs},
        {"later word after a failed one", u"CHECK CARD PURCHASE CHK 1234"_qs, u"1234"_qs},
        {"number words inside other words", u"NORTH BANK CHQ 77"_qs, u"77"_qs},
        {"first number only", u"CHECK 12 34"_qs, u"12"_qs},
        {"payment for a check", u"PAYMENT FOR CHECK 55"_qs, QString()},
        {"word glued to the check word", u"CHECKCARD 0115 MCDONALDS"_qs, QString()},
        {"zero is no check number", u"CHK #000"_qs, QString()},
        {"letters after the digits", u"CHQ 12AB"_qs, QString()},
        {"check word at the end", u"PAID BY CHECK"_qs, QString()},
        {"no check word", u"DEPOSIT 1234"_qs, QString()},
        {"C and H that start no check word", u"CHURCH CH 12"_qs, QString()},
        {"check word in lower case after other text", u"paid by chq 881"_qs, u"881"_qs},
        {"full-width letters are no check word", u"\uFF23\uFF28\uFF25\uFF23\uFF2B 12"_qs, QString()},
        {"empty", QString(), QString()},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TPayeeCleanup::ExtractCheckNumber(c.input), c.expected);
    }
}

TEST(PayeeCleanup, LookupMapping)
{
    // Keys are looked for in value. defaultValue is returned when no rule applies, and it is also
    // the text the found positions are applied to. wholeValue makes a key without stars replace
    // the whole text.
    struct Case
    {
        const char *name;
        QStringList rules;
        QString value;
        QString defaultValue;
        bool wholeValue;
        QString expected;
    };
    const QString payment = u"PAYMENT AMAZON MKTPLACE"_qs;
    // A leading star also replaces everything before the key, a trailing star everything after it,
    // and both stars the whole text; a star alone matches any value. In the default row, *AMAZON
    // is found at indices 8 to 13 of PAYMENT AMAZON MKTPLACE. In the default payment amazon
    // mktplace, the first 14 characters therefore become Amazon, giving Amazon mktplace. In straße
    // café, CAFÉ is found at index 7 with the ß not widened, so the replacement lands on café.
    const Case cases[] = {
        {"ends-with keeps what follows", {u"*AMAZON=Amazon"_qs}, payment, payment, false, u"Amazon MKTPLACE"_qs},
        {"starts-with keeps what precedes", {u"AMAZON*=Amazon"_qs}, payment, payment, false, u"PAYMENT Amazon"_qs},
        {"both stars", {u"*AMAZON*=Amazon"_qs}, payment, payment, false, u"Amazon"_qs},
        {"no star replaces the key", {u"AMAZON=Amazon"_qs}, payment, payment, false, u"PAYMENT Amazon MKTPLACE"_qs},
        {"no star, whole value", {u"AMAZON=Amazon"_qs}, payment, payment, true, u"Amazon"_qs},
        {"star alone matches everything", {u"*=Other"_qs}, payment, payment, false, u"Other"_qs},
        {"first rule does not apply", {u"STARBUCKS=Coffee"_qs, u"AMAZON=Amazon"_qs}, payment, payment, false,
         u"PAYMENT Amazon MKTPLACE"_qs},
        {"first applying rule decides", {u"*AMAZON*=Amazon"_qs, u"PAYMENT=Pay"_qs}, payment, payment, false,
         u"Amazon"_qs},
        {"no rule applies", {u"STARBUCKS=Coffee"_qs}, payment, payment, false, payment},
        {"key trimmed and matched ignoring case", {u"  amazon* =Amazon"_qs}, u"payment amazon"_qs,
         u"payment amazon"_qs, false, u"payment Amazon"_qs},
        {"value keeps its text after the first equals", {u"AMAZON=A=B"_qs}, payment, payment, true, u"A=B"_qs},
        {"empty key, empty value and no equals skipped",
         {u"=Nothing"_qs, u"AMAZON="_qs, u"AMAZON"_qs, u"  =X"_qs, u"*AMAZON*=Amazon"_qs}, payment, payment, false,
         u"Amazon"_qs},
        {"category: default when nothing applies", {u"STARBUCKS=Coffee"_qs}, payment, u"Shopping"_qs, true,
         u"Shopping"_qs},
        {"category: whole value", {u"AMAZON=Online"_qs}, payment, u"Shopping"_qs, true, u"Online"_qs},
        {"star positions found in the value, applied to the default", {u"*AMAZON=Amazon"_qs}, payment,
         u"payment amazon mktplace"_qs, false, u"Amazon mktplace"_qs},
        {"sharp s keeps positions", {u"CAFÉ=Coffee"_qs}, u"straße café"_qs, u"straße café"_qs, false,
         u"straße Coffee"_qs},
        {"no rules", {}, payment, u"Shopping"_qs, false, u"Shopping"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TPayeeCleanup::LookupMapping(c.value, c.rules, c.defaultValue, c.wholeValue), c.expected);
    }
}

TEST(PayeeCleanup, PreparedRulesServeManyLookups)
{
    // The rules are parsed once and reused. SHELL matches neither rule, so its default comes back.
    const TMappingRules rules({u"*STARBUCKS*=Coffee"_qs, u"AMAZON*=Amazon"_qs});
    EXPECT_EQ(TPayeeCleanup::LookupMapping(u"STARBUCKS 123"_qs, rules, u"STARBUCKS 123"_qs, false), u"Coffee"_qs);
    EXPECT_EQ(TPayeeCleanup::LookupMapping(u"WEB AMAZON 9"_qs, rules, u"WEB AMAZON 9"_qs, false), u"WEB Amazon"_qs);
    EXPECT_EQ(TPayeeCleanup::LookupMapping(u"SHELL"_qs, rules, u"SHELL"_qs, false), u"SHELL"_qs);
}
