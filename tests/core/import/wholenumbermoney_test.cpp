// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/wholenumbermoney.h"

#include <gtest/gtest.h>

#include "configroles.h"
#include "core/import/csvconfig.h"
#include "core/import/datatable.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::MappedRoles;
using QuorvexTest::StatementLines;

// A statement whose header names "Day" the date and "Text" the memo, as names and the data scan
// leave it when no money column was found.
TCSVConfig DatedConfig()
{
    TCSVConfig config;
    // Clearing first leaves every other field unmapped, so the only roles MoneyRoles reports
    // beyond the two preset ones are those the whole-number scan adds.
    ClearCSVConfig(config);
    config.CFieldSeparator = u',';
    config.CHasHeader = true;
    config.StartLine = 1;
    config.DateField = u"Day"_qs;
    config.MemoField = u"Text"_qs;
    return config;
}

// Takes the config by value, so each call works on its own copy, and the default argument builds a
// fresh DatedConfig for every call.
QStringList MoneyRoles(const char16_t *text, TCSVConfig config = DatedConfig())
{
    const QStringList lines = StatementLines(text);
    // The table is read with the same config that the scan then fills in. The scan changes config
    // in place, which is why the roles are read from it afterwards.
    MatchWholeNumberMoney(ReadDataTable(lines, config), config);
    QStringList roles = MappedRoles(config);
    // Dropping the two preset mappings leaves only what the scan added, so an empty list means it
    // mapped nothing.
    roles.removeAll(u"DateField=Day"_qs);
    roles.removeAll(u"MemoField=Text"_qs);
    return roles;
}

TEST(WholeNumberMoney, FindsMoneyWrittenWithoutDecimals)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QStringList expected;
    };
    // These are the worked numbers behind the balance cases. In the first, 5113 - 3086 = 2027, so
    // After chains with Yen. In the third, -500 + 2500 = 2000 and 2000 - 1000 = 1000. In the
    // oldest-first pair, Bal falls by 500 (3000 to 2500) and by 300 (2500 to 2200) on the rows
    // filled in Q, so Q is the outgoing side. Read newest-first, those same falls sit in P, so the
    // sides swap.
    const TCase cases[] = {
        {"a negative value makes the signed amount; the balance chains",
         u"Day,Text,Yen,After\n2023-04-07,Shop,3146,5113\n2023-04-27,Card,-3086,2027",
         {u"AmountField=Yen"_qs, u"BalanceField=After"_qs}},
        {"thousands separators, parentheses and a trailing minus",
         u"Day,Text,Won\n2023-04-07,Shop,\"40,000\"\n2023-04-08,Shop,(1500)\n2023-04-09,Bank,700-",
         {u"AmountField=Won"_qs}},
        {"an overdrawn balance left of the amount",
         u"Day,Text,After,Yen\n2023-04-07,Shop,-500,-3000\n2023-04-27,Pay,2000,2500\n2023-04-28,Shop,1000,-1000",
         {u"AmountField=Yen"_qs, u"BalanceField=After"_qs}},
        {"a column that does not chain is no balance",
         u"Day,Text,Yen,Points\n2023-04-07,Shop,3146,12\n2023-04-27,Card,-3086,40",
         {u"AmountField=Yen"_qs}},
        {"out and in told apart by the balance, oldest first",
         u"Day,Text,P,Q,Bal\n2023-04-01,Pay,1000,,3000\n2023-04-02,Shop,,500,2500\n2023-04-03,Shop,,300,2200",
         {u"AmountInField=P"_qs, u"AmountOutField=Q"_qs, u"BalanceField=Bal"_qs}},
        {"out and in told apart by the balance, newest first",
         u"Day,Text,P,Q,Bal\n2023-04-03,Shop,300,,2200\n2023-04-02,Shop,500,0,2500\n2023-04-01,Pay,0,1000,3000",
         {u"AmountInField=Q"_qs, u"AmountOutField=P"_qs, u"BalanceField=Bal"_qs}},
    };
    for (const TCase &c : cases) {
        // Labels any failing expectation with the case name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoneyRoles(c.text), c.expected);
    }
}

// Whole numbers that are identifiers, dates or counts must not become money.
TEST(WholeNumberMoney, LeavesIdentifiersAlone)
{
    // Each case holds one column of whole numbers that the scan must leave unmapped. In the case
    // whose balance chains neither way, 3000 - 500 gives 2500, not 2600, so Bal fails to link the
    // rows.
    const struct
    {
        const char *name;
        const char16_t *text;
    } cases[] = {
        {"no negative value and no balance", u"Day,Text,Yen\n2023-04-07,Shop,3146\n2023-04-27,Card,3086"},
        {"a pair without a balance to tell the sides",
         u"Day,Text,P,Q\n2023-04-01,Pay,1000,\n2023-04-02,Shop,,500"},
        {"a pair whose balance chains neither way",
         u"Day,Text,P,Q,Bal\n2023-04-01,Pay,1000,,3000\n2023-04-02,Shop,,500,2600\n2023-04-03,Shop,,300,2200"},
        {"two columns filled on the same row are no pair",
         u"Day,Text,P,Q,Bal\n2023-04-01,Pay,1000,1,3000\n2023-04-02,Shop,,500,2500"},
        {"one value on every row", u"Day,Text,Sign\n2023-04-01,A,-1\n2023-04-02,B,-1\n2023-04-03,C,-1"},
        {"card numbers", u"Day,Text,Card\n2023-04-01,A,-4111111111111111\n2023-04-02,B,5500000000000004"},
        {"references with leading zeros", u"Day,Text,Ref\n2023-04-01,A,-0012\n2023-04-02,B,0457"},
        {"dates without separators", u"Day,Text,Booked\n2023-04-01,A,20230401\n2023-04-02,B,-20230402"},
        {"a decimal value among whole ones", u"Day,Text,Yen\n2023-04-01,A,-3146\n2023-04-02,B,12.5"},
        {"a dot is no thousands separator", u"Day,Text,Yen\n2023-04-01,A,-3.146\n2023-04-02,B,12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The streamed text shows which roles were wrongly mapped when the check fails.
        EXPECT_TRUE(MoneyRoles(c.text).isEmpty()) << MoneyRoles(c.text).join(u' ').toStdString();
    }
}

TEST(WholeNumberMoney, OnlyWhenNoMoneyColumnIsKnown)
{
    TCSVConfig config = DatedConfig();
    // With an outgoing money column already mapped, Yen stays unmapped. Yet values like 3146 and
    // -3086 are mapped as the amount in the first test, where no money column is known.
    config.AmountOutField = u"Paid"_qs;
    EXPECT_EQ(MoneyRoles(u"Day,Text,Paid,Yen\n2023-04-07,Shop,,3146\n2023-04-27,Card,10.00,-3086", config),
              QStringList{u"AmountOutField=Paid"_qs});
}

} // namespace
