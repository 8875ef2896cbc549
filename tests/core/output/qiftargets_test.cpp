// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiftargets.h"

#include <gtest/gtest.h>

#include "core/platform/localeinfo.h"
#include "support/qtprinters.h"

TEST(QIFTargets, ListHoldsTheNamesInCodeOrder)
{
    // The list starts with a stale entry, so the exact match below shows that FillQIFTargets
    // empties the list before adding the names rather than appending to it.
    QStringList items {u"stale entry"_qs};
    FillQIFTargets(&items);
    const QStringList expected {
        u"Quicken 2018+ Win"_qs, u"Quicken 2005-2017 Win"_qs, u"Quicken 2014 or earlier"_qs, u"Banktivity"_qs,
        u"MS Money or other"_qs, u"NetSuite"_qs, u"MYOB"_qs, u"Reckon"_qs, u"YNAB"_qs, u"Quicken 2007 for Mac"_qs,
        u"Quicken UK"_qs, u"AccountEdge"_qs, u"old MS Money non US"_qs, u"Quicken 4"_qs, u"Quicken French 2015-16"_qs,
        u"Quicken French before 2015-16"_qs, u"GnuCash"_qs, u"KMyMoney"_qs, u"Skrooge"_qs, u"HomeBank"_qs,
    };
    EXPECT_EQ(items, expected);
    // A null list must be accepted without a crash, and QIFTargets() still returns the same names
    // in the same order.
    FillQIFTargets(nullptr);
    EXPECT_EQ(QIFTargets(), expected);

    // Each constant is the position of its own name.
    EXPECT_EQ(items.at(QIFTargetQuicken2018Win), u"Quicken 2018+ Win"_qs);
    // Spot checks across the list: first, middle, the sixteenth older target (index 15) and the
    // last before the Linux programs.
    EXPECT_EQ(items.at(QIFTargetNetSuite), u"NetSuite"_qs);
    EXPECT_EQ(items.at(QIFTargetYNAB), u"YNAB"_qs);
    EXPECT_EQ(items.at(QIFTargetQuicken4), u"Quicken 4"_qs);
    EXPECT_EQ(items.at(QIFTargetQuickenFrenchOld), u"Quicken French before 2015-16"_qs);
    // The Linux programs come after the sixteen older targets, whose stored codes keep their meaning.
    EXPECT_EQ(QIFTargetQuickenFrenchOld, 15);
    // GnuCash follows the last older target directly, and HomeBank at 19 is last, so the list
    // holds 20 names; the rules table below checks that count too.
    EXPECT_EQ(QIFTargetGnuCash, 16);
    EXPECT_EQ(QIFTargetHomeBank, 19);
}

// Matching a name ignores case. An unknown or empty name, and an index below zero or past the last
// target, all fall back to the first target, Quicken2018Win.
TEST(QIFTargets, ChoosingATarget)
{
    EXPECT_EQ(QIFTargetFromName(u"quicken uk"_qs), QIFTargetQuickenUK);
    EXPECT_EQ(QIFTargetFromName(u"YNAB"_qs), QIFTargetYNAB);
    // This is no listed name, although it falls inside the range of "Quicken 2005-2017 Win". The
    // result is the fallback, so a name is matched whole and is not read as a version range.
    EXPECT_EQ(QIFTargetFromName(u"Quicken 2016"_qs), QIFTargetQuicken2018Win);
    EXPECT_EQ(QIFTargetFromName(QString()), QIFTargetQuicken2018Win);
    EXPECT_EQ(QIFTargetFromIndex(-1), QIFTargetQuicken2018Win);
    EXPECT_EQ(QIFTargetFromIndex(7), QIFTargetReckon);
    EXPECT_EQ(QIFTargetFromName(u"homebank"_qs), QIFTargetHomeBank);
    EXPECT_EQ(QIFTargetFromIndex(17), QIFTargetKMyMoney);
    // 20 is one past HomeBank (19), the first index outside the list, and it also falls back.
    EXPECT_EQ(QIFTargetFromIndex(20), QIFTargetQuicken2018Win);
}

// One row per target gives every rule field expected from QIFTargetRules, so a change to any
// target's rules shows up here under that target's name.
TEST(QIFTargets, RulesPerTarget)
{
    using Block = TQIFAccountBlock;
    using Encoding = TQIFEncoding;
    constexpr Encoding page = Encoding::CodePage;
    // englishMonths defaults to false, so only the KMyMoney row sets it, as its ninth value.
    struct Case
    {
        quint8 target;
        std::u16string_view date;
        // The four policies used: WhenSeveralAccounts, Always, Never, and InvestmentAccounts (only
        // the French 2015-16 target).
        Block block;
        bool cleared;
        bool typeEveryRecord;
        bool checkLast4;
        Encoding encoding;
        // True for targets that use the date format the user chose; five of these also carry a
        // fixed DateFormat here, for example NetSuite's DD/MM/YYYY.
        bool takesUserDate;
        bool englishMonths = false;
    };
    const Case cases[] = {
        {QIFTargetQuicken2018Win, u"MM/DD'YYYY", Block::WhenSeveralAccounts, true, false, false, page, false},
        {QIFTargetQuicken2005Win, u"MM/DD'YYYY", Block::Always, true, false, false, page, false},
        {QIFTargetQuicken2014, u"MM/DD'YYYY", Block::Always, true, false, false, page, false},
        {QIFTargetBanktivity, u"", Block::Always, true, false, false, page, true},
        {QIFTargetMSMoney, u"", Block::Never, true, false, false, page, true},
        {QIFTargetNetSuite, u"DD/MM/YYYY", Block::Never, false, true, false, page, true},
        {QIFTargetMYOB, u"DD/MM/YY", Block::Never, false, false, false, page, false},
        {QIFTargetReckon, u"DD/MM/YYYY", Block::Never, true, false, false, page, true},
        {QIFTargetYNAB, u"", Block::Never, true, false, false, Encoding::Utf8WithByteOrderMark, true},
        {QIFTargetQuickenMac2007, u"MM/DD'YYYY", Block::Always, true, false, false, page, false},
        {QIFTargetQuickenUK, u"DD/MM/YYYY", Block::Never, true, false, false, page, true},
        {QIFTargetAccountEdge, u"DD/MM/YYYY", Block::Never, false, false, false, page, true},
        {QIFTargetMSMoneyOldNonUS, u"DD/MM/YYYY", Block::Never, false, false, false, page, true},
        {QIFTargetQuicken4, u"MM/DD/YY", Block::Never, true, false, true, page, true},
        {QIFTargetQuickenFrench2015, u"MM/DD'YYYY", Block::InvestmentAccounts, true, false, false, page, false},
        {QIFTargetQuickenFrenchOld, u"MM/DD'YYYY", Block::Always, true, false, false, page, false},
        {QIFTargetGnuCash, u"YYYY-MM-DD", Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false},
        {QIFTargetKMyMoney, u"DD/MMM/YYYY", Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false, true},
        {QIFTargetSkrooge, u"YYYY-MM-DD", Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false},
        {QIFTargetHomeBank, u"YYYY-MM-DD", Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false},
    };
    // Fails when a target is added to the list without a row here; ASSERT stops the test, so the
    // loop never checks a table of the wrong size.
    ASSERT_EQ(std::size(cases), size_t(QIFTargets().size()));
    for (const Case &c : cases) {
        // The trace looks up the name by c.target, so each row's target must be a valid index; a
        // failure then names the target.
        SCOPED_TRACE(QIFTargets().at(c.target).toStdString());
        const TQIFTargetRules &rules = QIFTargetRules(c.target);
        // Compared with == inside EXPECT_TRUE, so a mismatch reports only the trace's target name
        // and not the two format strings.
        EXPECT_TRUE(rules.DateFormat == c.date);
        EXPECT_EQ(rules.AccountBlock, c.block);
        EXPECT_EQ(rules.ClearedLine, c.cleared);
        EXPECT_EQ(rules.TypeLineEveryRecord, c.typeEveryRecord);
        EXPECT_EQ(rules.CheckNumberLast4, c.checkLast4);
        EXPECT_EQ(rules.Encoding, c.encoding);
        EXPECT_EQ(rules.TakesUserDateFormat, c.takesUserDate);
        EXPECT_EQ(rules.EnglishMonthNames, c.englishMonths);
    }
    // A code past the list writes like the first target.
    EXPECT_EQ(&QIFTargetRules(200), &QIFTargetRules(QIFTargetQuicken2018Win));
}

TEST(QIFTargets, OutputCodePage)
{
    // outputEncoding defaults to empty; only the last five rows set it.
    struct Case
    {
        const char *name;
        quint8 target;
        QString inputEncoding;
        int codePage;
        QString outputEncoding {};
    };
    // Rules traced by the rows: UTF-8 targets always give QIFCodePageUtf8. Other targets take the
    // input encoding's code page when its name matches exactly ("hebrew" does not), else the
    // locale's. An output encoding of exactly "UTF-8" overrides both; any other output name
    // ("Japanese", "utf8") changes nothing.
    const Case cases[] = {
        {"YNAB is UTF-8 even for Hebrew input", QIFTargetYNAB, u"Hebrew"_qs, QIFCodePageUtf8},
        {"GnuCash is UTF-8", QIFTargetGnuCash, u"[auto]"_qs, QIFCodePageUtf8},
        {"KMyMoney is UTF-8", QIFTargetKMyMoney, u"Japanese"_qs, QIFCodePageUtf8},
        {"Skrooge is UTF-8", QIFTargetSkrooge, u"Western (ANSI)"_qs, QIFCodePageUtf8},
        {"HomeBank is UTF-8", QIFTargetHomeBank, u"Hebrew"_qs, QIFCodePageUtf8},
        {"Hebrew", QIFTargetMSMoney, u"Hebrew"_qs, 1255},
        {"Japanese", QIFTargetQuicken2018Win, u"Japanese"_qs, 932},
        {"the choice must match exactly", QIFTargetQuicken2018Win, u"hebrew"_qs, 1250},
        {"automatic input", QIFTargetReckon, u"[auto]"_qs, 1250},
        {"Western", QIFTargetReckon, u"Western (ANSI)"_qs, 1250},
        {"output encoding UTF-8 on a code page target", QIFTargetReckon, u"[auto]"_qs, QIFCodePageUtf8,
         u"UTF-8"_qs},
        {"output encoding UTF-8 over Hebrew input", QIFTargetMSMoney, u"Hebrew"_qs, QIFCodePageUtf8, u"UTF-8"_qs},
        {"output encoding UTF-8 on a UTF-8 target", QIFTargetYNAB, u"[auto]"_qs, QIFCodePageUtf8, u"UTF-8"_qs},
        {"the older output encoding names leave the target's", QIFTargetReckon, u"[auto]"_qs, 1250,
         u"Japanese"_qs},
        {"output encoding must match exactly", QIFTargetReckon, u"[auto]"_qs, 1250, u"utf8"_qs},
    };
    // With pl_PL the locale fallback is 1250. "Western (ANSI)" input also gives 1250, so that
    // choice follows the locale instead of naming a fixed page.
    QuorvexTest::UseLocale("pl_PL");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QIFOutputCodePage(c.target, c.inputEncoding, c.outputEncoding), c.codePage);
    }
    QuorvexTest::UseEnglishLocale();
    // Under an English locale the fallback becomes 1252. "UTF8" given as the input encoding is no
    // recognised name and does not select UTF-8. With the output encoding left out, the
    // two-argument call behaves as if no output encoding was chosen.
    EXPECT_EQ(QIFOutputCodePage(QIFTargetReckon, u"UTF8"_qs), 1252);
}
