// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnsbydata.h"

#include <gtest/gtest.h>

#include "configroles.h"
#include "core/import/csvconfig.h"
#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::MappedRoles;
using QuorvexTest::StatementLines;

// Dates are read month first, with dots allowed as date separators. Every case below is written
// for that.
class ColumnsByData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        TDateHelper::ConsiderDotAsSeparator(true);
    }

    // A statement without a header line, starting at its first line.
    static TCSVConfig HeaderlessConfig()
    {
        // The config is cleared first so that no earlier role remains. It then describes a
        // comma-separated text without a header whose table starts on its first line.
        TCSVConfig config;
        ClearCSVConfig(config);
        config.CFieldSeparator = u',';
        config.CHasHeader = false;
        config.StartLine = 1;
        return config;
    }
};

TEST_F(ColumnsByData, RolesFromTheValues)
{
    // everyColumn is what MatchColumnsByData returns. Of these cases, only the two-column
    // date-and-star text expects true; every other case expects false even when all of its columns
    // get roles.
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QStringList expected;
        bool everyColumn;
    };
    // The money cases pin the recognizer's order rather than column position. With one value per
    // row, Field3 becomes money in and Field4 money out. With a value in the column to the right
    // of the first money column, the roles are swapped. Columns are numbered from Field1, so a
    // fourth column is Field4.
    const TCase cases[] = {
        {"date, shop and amount", u"01/02/2020,Coffee shop,-3.50\n01/03/2020,Salary,1000.00",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}, false},
        {"the first date column is the date", u"01/02/2020,01/03/2020,Coffee shop,-3.50",
         {u"DateField=Field1"_qs, u"MemoField=Field3"_qs, u"AmountField=Field4"_qs}, false},
        {"debit and credit words after the amount",
         u"01/02/2020,Coffee shop,3.50,DR\n01/03/2020,Salary,1000.00,CR",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs, u"ColumnTypeField=Field4"_qs},
         false},
        {"debit and credit words once a money column is known",
         u"01/02/2020,DR,Coffee shop,3.50\n01/03/2020,CR,Salary,1000.00",
         {u"DateField=Field1"_qs, u"MemoField=Field3"_qs, u"AmountField=Field4"_qs, u"ColumnTypeField=Field2"_qs},
         false},
        {"two money columns in the order they qualify",
         u"01/02/2020,Salary,,1000.00\n01/03/2020,Coffee shop,3.50,",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountInField=Field3"_qs, u"AmountOutField=Field4"_qs},
         false},
        {"a value right of the first money column is money",
         u"01/02/2020,Coffee shop,3.50,7.5\n01/03/2020,Salary,,1000.5",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountInField=Field4"_qs, u"AmountOutField=Field3"_qs},
         false},
        {"a two-digit number is money", u"01/02/2020,Coffee shop,12\n01/03/2020,Bakery,7",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}, false},
        {"a column of stars is the cleared mark", u"01/02/2020,*,Coffee shop,-3.50\n01/03/2020,,Salary,1000.00",
         {u"DateField=Field1"_qs, u"MemoField=Field3"_qs, u"AmountField=Field4"_qs, u"ClearedField=Field2"_qs},
         false},
        {"currency codes get no role", u"01/02/2020,AB,3.50,EUR\n01/03/2020,CD,4.50,USD",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}, false},
        {"an opening balance line is passed over", u"Opening balance,,100.00\n01/02/2020,Coffee shop,-3.50",
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}, false},
        {"every column with a role ends the scan", u"01/02/2020,*\n01/03/2020,*",
         {u"DateField=Field1"_qs, u"ClearedField=Field2"_qs}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config = HeaderlessConfig();
        // The return value and the roles are checked separately. A case can fill roles and still
        // return false.
        EXPECT_EQ(MatchColumnsByData(StatementLines(c.text), config), c.everyColumn);
        EXPECT_EQ(MappedRoles(config), c.expected);
    }
}

TEST_F(ColumnsByData, KeepsTheRolesOfTheNames)
{
    TCSVConfig config;
    ClearCSVConfig(config);
    // The date and payee roles are set as if name matching had already run. The header line is
    // then part of the lines given to the data scan.
    config.DateField = QStringLiteral("Posted");
    config.NameField = QStringLiteral("Payee");
    const QStringList lines = StatementLines(u"Posted,Payee,Details,Value\n01/02/2020,Shop,Card 1234 purchase,-3.50");
    EXPECT_FALSE(MatchColumnsByData(lines, config));
    // A payee column stops the memo guess; the money column is still found.
    EXPECT_EQ(MappedRoles(config), (QStringList{u"DateField=Posted"_qs, u"AmountField=Value"_qs,
                                                u"NameField=Payee"_qs}));
}

TEST_F(ColumnsByData, NothingToScan)
{
    TCSVConfig config = HeaderlessConfig();
    // An empty text yields false. A header line with no data rows yields false and maps no role,
    // which the check below confirms.
    EXPECT_FALSE(MatchColumnsByData(QStringList(), config));
    config.CHasHeader = true;
    EXPECT_FALSE(MatchColumnsByData(StatementLines(u"Date,Amount"), config));
    EXPECT_TRUE(MappedRoles(config).isEmpty());
}

TEST_F(ColumnsByData, UsedColumnNamesListEveryRoleField)
{
    TCSVConfig config;
    config.DateField = QStringLiteral("Date");
    config.MemoField = QStringLiteral("Text");
    config.Memo2Field = QStringLiteral("Text");
    config.Split3CategoryField = QStringLiteral("Cat 3");
    config.TickerField = QStringLiteral("Ticker");
    // The output account is kept out of the list, so only the column-role fields count.
    config.OutputAccountName = QStringLiteral("Checking"); // an output field, not a column role
    // The list starts with an entry that the expected result lacks, so GetUsedColumnNames must
    // replace the list, not append to it.
    QStringList names{QStringLiteral("left over")};
    GetUsedColumnNames(config, names);
    // Names come in the order of the role fields, and a name shared by two roles (Text for both
    // memo fields) appears twice.
    EXPECT_EQ(names, (QStringList{u"Date"_qs, u"Text"_qs, u"Text"_qs, u"Cat 3"_qs, u"Ticker"_qs}));
}

} // namespace
