// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/textcolumns.h"

#include <gtest/gtest.h>

#include "configroles.h"
#include "core/import/csvconfig.h"
#include "core/import/datatable.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::StatementLines;

// Holds the payee, memo and fallback-memo column names that ChooseTextColumns leaves in the
// config; an empty string means the role is unassigned. The defaulted == lets EXPECT_EQ compare
// whole results.
struct TTextRoles
{
    QString Payee;
    QString Memo;
    QString MemoFallback;
    bool operator==(const TTextRoles &) const = default;
};

// Lets gtest print both sides of a failed comparison as readable column names.
void PrintTo(const TTextRoles &roles, std::ostream *os)
{
    *os << "payee [" << roles.Payee.toStdString() << "] memo [" << roles.Memo.toStdString() << "] fallback ["
        << roles.MemoFallback.toStdString() << "]";
}

// The text roles after the rule, for a statement whose names gave "Day" the date, "Amount" the
// amount and the payee and memo columns given.
TTextRoles TextRolesAfter(const char16_t *text, const QString &payee, const QString &memo)
{
    TCSVConfig config;
    // The config is cleared and only separator, date, amount, payee and memo are set, so the rule
    // starts from the given role assignment rather than a detected one.
    ClearCSVConfig(config);
    config.CFieldSeparator = u',';
    config.DateField = u"Day"_qs;
    config.AmountField = u"Amount"_qs;
    config.NameField = payee;
    config.MemoField = memo;
    const QStringList lines = StatementLines(text);
    // ChooseTextColumns rewrites the payee, memo and fallback-memo fields in config; they are read
    // back from config afterwards.
    ChooseTextColumns(ReadDataTable(lines, config), config);
    return {config.NameField, config.MemoField, config.Memo2Field};
}

TEST(TextColumns, PassesOverColumnsThatTellNothing)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QString payee;
        QString memo;
        TTextRoles expected;
    };
    // Columns that cannot tell rows apart are dropped. DEBIT/CREDIT words give way to Description,
    // and a short_name equal on both rows gives way to line. A payee empty on every row is
    // cleared. With a single row nothing can be judged, so Details stays.
    const TCase cases[] = {
        {"debit and credit words give way to the next memo name",
         u"Details,Day,Description,Amount\nDEBIT,03/18/2016,Payment to card,-2680.89\n"
         u"CREDIT,03/15/2016,EMPLOYER INC DIRECT DEP,2590.73",
         {}, u"Details"_qs, {{}, u"Description"_qs, {}}},
        {"one text on every row gives way to the next memo name",
         u"Day,Text,Amount,Memo\n01/02/2020,Card,-3.50,Coffee shop\n01/03/2020,Card,1000.00,Salary",
         {}, u"Text"_qs, {{}, u"Memo"_qs, {}}},
        {"a payee empty on every row is given up",
         u"Day,Description,Amount,Store Name\n01/02/2020,Coffee shop,-3.50,\n01/03/2020,Salary,1000.00,",
         u"Store Name"_qs, u"Description"_qs, {{}, u"Description"_qs, {}}},
        {"a memo without successor is kept",
         u"Day,Description,Amount\n05/03/2021,Transaction description,-100\n05/04/2021,Transaction description,120",
         {}, u"Description"_qs, {{}, u"Description"_qs, {}}},
        {"a constant payee gives way to the text that tells the rows apart",
         u"Day,short_name,Amount,line\n11/02/2019,N.SURNAME,1500.00,MY_INCOME_LINE\n"
         u"11/10/2019,N.SURNAME,-500.00,MY_EXPENSE_LINE",
         u"short_name"_qs, {}, {{}, u"line"_qs, {}}},
        {"payee and memo that tell the rows apart stay",
         u"Day,Name,Details,Amount\n01/02/2020,Shop,Card 1234,-3.50\n01/03/2020,Employer,Transfer,1000.00",
         u"Name"_qs, u"Details"_qs, {u"Name"_qs, u"Details"_qs, {}}},
        {"one row cannot tell", u"Details,Day,Description,Amount\nDEBIT,03/18/2016,Payment to card,-2680.89",
         {}, u"Details"_qs, {{}, u"Details"_qs, {}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextRolesAfter(c.text, c.payee, c.memo), c.expected);
    }
}

TEST(TextColumns, CompletesTheMemo)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QString memo;
        TTextRoles expected;
    };
    // Kind becomes the fallback because it has text where Memo is empty. In the third case Kind is
    // also empty there, so no fallback is chosen. A memo given as VWZ3 is moved back to VWZ1, the
    // first column of its run.
    const TCase cases[] = {
        {"the next text column fills empty memo cells",
         u"Day,Memo,Amount,Ref,Kind\n01/02/2020,Coffee shop,-3.50,1001,Card payment\n"
         u"01/03/2020,,1000.00,1002,Incoming transfer",
         u"Memo"_qs, {{}, u"Memo"_qs, u"Kind"_qs}},
        {"no fallback when every memo cell is filled",
         u"Day,Memo,Amount,Kind\n01/02/2020,Coffee shop,-3.50,Card payment\n01/03/2020,Salary,1000.00,Incoming",
         u"Memo"_qs, {{}, u"Memo"_qs, {}}},
        {"a column that is empty where the memo is empty fills nothing",
         u"Day,Memo,Amount,Kind\n01/02/2020,Coffee shop,-3.50,Card payment\n01/03/2020,,1000.00,\n"
         u"01/04/2020,Bakery,-2.00,Card payment",
         u"Memo"_qs, {{}, u"Memo"_qs, {}}},
        {"a numbered memo starts at the first column of its run",
         u"Day,Amount,VWZ1,VWZ2,VWZ3\n01/02/2020,-3.50,SEPA,Coffee shop,Ref 1\n01/03/2020,1000.00,SEPA,,Salary",
         u"VWZ3"_qs, {{}, u"VWZ1"_qs, {}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // No payee is given, so only the memo and its fallback are under test.
        EXPECT_EQ(TextRolesAfter(c.text, {}, c.memo), c.expected);
    }
}

} // namespace
