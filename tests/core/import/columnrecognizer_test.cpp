// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnrecognizer.h"

#include <gtest/gtest.h>

#include "configroles.h"
#include "core/import/csvconfig.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/import/tablelayoutchoice.h"
#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::MappedRoles;
using QuorvexTest::StatementLines;

// This fixture shares the global recognition settings. SetUp turns body detection back on, clears
// the separator guesses and lets dots separate date parts. TearDown resets the first two again, so
// a test that changes them cannot leak into the next one.
class DetectConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetNoBodyDetection(false);
        TSeparatorCandidates::Reset();
        TDateHelper::ConsiderDotAsSeparator(true);
    }
    void TearDown() override
    {
        SetNoBodyDetection(false);
        TSeparatorCandidates::Reset();
    }

    // The preferred date order is set globally before detection, and the detector then receives it
    // back through GetCurrentDateFormat. TickerField is seeded with a leftover value. No expected
    // role list holds a ticker role, so every case also checks that detection drops roles left in
    // the config.
    static TCSVConfig Detect(const char16_t *text, const QString &dateOrder)
    {
        TDateHelper::SetPreferredDateFormat(dateOrder);
        TCSVConfig config;
        config.TickerField = QStringLiteral("stale role");
        DetectCSVConfig(StatementLines(text), TDateHelper::GetCurrentDateFormat(), config);
        return config;
    }
};

TEST_F(DetectConfig, LayoutAndRoles)
{
    // startLine is the line on which the table begins, counting from one: the header's line when
    // there is one, otherwise the first data line. With a header under three bank lines it is 4;
    // after a one-line title it is 2. In these cases ready is true only when a header line was
    // found.
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QString dateOrder;
        QChar separator;
        int startLine;
        bool hasHeader;
        bool ready;
        QStringList roles;
    };
    // The two type-column cases differ only in the values. DR/CR words keep the Type column as
    // ColumnTypeField, while Card/Online lose the role even though the header name is the same. A
    // numeric bank code column keeps it.
    const TCase cases[] = {
        {"header below bank information",
         u"Example Bank\nAccount: 12345678\nStatement for John Smith\nDate,Description,Amount,Balance\n"
         u"01/02/2020,Coffee shop,-3.50,96.50\n01/03/2020,Salary,1000.00,1096.50",
         u"m/d/y"_qs, u',', 4, true, true,
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs, u"BalanceField=Balance"_qs}},
        {"no header", u"01/02/2020,Coffee shop,-3.50\n01/03/2020,Salary,1000.00", u"m/d/y"_qs, u',', 1, false, false,
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}},
        {"rows under a title and a date",
         u"Checking account,01/31/2020\n01/02/2020,Coffee shop,-3.50\n01/03/2020,Salary,1000.00", u"m/d/y"_qs, u',',
         2, false, false, {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}},
        {"semicolons, decimal commas, day first; the memo from the data",
         u"Fecha;Concepto;Importe;Saldo\n02/01/2020;Compra supermercado;-12,50;987,50\n"
         u"03/01/2020;Nómina;1.500,00;2.487,50",
         u"d/m/y"_qs, u';', 1, true, true,
         {u"DateField=Fecha"_qs, u"MemoField=Concepto"_qs, u"AmountField=Importe"_qs, u"BalanceField=Saldo"_qs}},
        {"a type column of debit and credit words is kept",
         u"Date,Description,Amount,Type\n01/02/2020,Coffee shop,3.50,DR\n01/03/2020,Salary,1000.00,CR",
         u"m/d/y"_qs, u',', 1, true, true,
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs, u"ColumnTypeField=Type"_qs}},
        {"a type column of other words is dropped",
         u"Date,Description,Amount,Type\n01/02/2020,Coffee shop,-3.50,Card\n01/03/2020,Salary,1000.00,Online",
         u"m/d/y"_qs, u',', 1, true, true,
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs}},
        {"a bank code type column is kept",
         u"Date,Description,Amount,BAI Code\n01/02/2020,Coffee shop,-3.50,165\n01/03/2020,Salary,1000.00,475",
         u"m/d/y"_qs, u',', 1, true, true,
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs,
          u"ColumnTypeField=BAI Code"_qs}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TCSVConfig config = Detect(c.text, c.dateOrder);
        // The date format of the result must equal the order the fixture made preferred, so
        // detection keeps it for these texts.
        EXPECT_EQ(config.CDateFormat, c.dateOrder);
        EXPECT_EQ(config.CFieldSeparator, c.separator);
        EXPECT_EQ(config.StartLine, c.startLine);
        EXPECT_EQ(config.CHasHeader, c.hasHeader);
        EXPECT_EQ(config.ReadyWithoutReview, c.ready);
        EXPECT_EQ(MappedRoles(config), c.roles);
    }
}

TEST_F(DetectConfig, ParseAsIsReadsTheFirstLineAsData)
{
    // With body detection off, the first line is taken as data even though it looks like a header.
    // The start line becomes 0, and the columns are named Field1 to Field3.
    SetNoBodyDetection(true);
    const TCSVConfig config = Detect(u"Date,Description,Amount\n01/02/2020,Coffee shop,-3.50", u"m/d/y"_qs);
    EXPECT_EQ(config.StartLine, 0);
    EXPECT_FALSE(config.CHasHeader);
    EXPECT_FALSE(config.ReadyWithoutReview);
    EXPECT_EQ(MappedRoles(config),
              (QStringList{u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}));
}

TEST_F(DetectConfig, TextWithoutSeparatorsKeepsTheListSeparator)
{
    // The German locale is active only around Detect and is reset before the checks. A one-column
    // text gives no separator to count, and the expected result is the locale's semicolon.
    QuorvexTest::UseLocale("de_DE");
    const TCSVConfig config = Detect(u"just one column\nof text", u"d/m/y"_qs);
    QuorvexTest::UseEnglishLocale();
    EXPECT_EQ(config.CFieldSeparator, u';');
}

} // namespace

namespace
{
// The user's word on the separator and the first table line wins over the guesses, which read
// these files wrong: a title line with commas, and amounts with decimal commas in a file whose
// fields are separated by semicolons and whose texts hold commas.
TEST_F(DetectConfig, TheUsersSeparatorAndStartLineWin)
{
    // A null separator and a start line of 0 leave that choice to detection. Any other value is
    // the user's choice and must win.
    struct TCase
    {
        const char *name;
        const char16_t *text;
        QChar separator; // null: automatic
        int startLine;   // 0: automatic
        QChar expectedSeparator;
        int expectedStart;
        bool hasHeader;
        QStringList roles;
    };
    // Each data line holds three commas but only two semicolons, so counting would choose the
    // comma. The user's semicolon must override that.
    const char16_t *commaTexts = u"Date;Text;Amount\n01/02/2020;Coffee, large, to go;-3,50\n"
                                 u"01/03/2020;Rent, flat 2, March;-900,00\n01/04/2020;Books, two;-12,00";
    // The two title lines hold commas too, so they look like table rows. The user's start line of
    // 3 skips them, and the table is then read without a header.
    const char16_t *titled = u"Report for Mr. Smith, created 2020, page 1\nexported by web banking, version 2\n"
                             u"01/02/2020,Coffee shop,-3.50\n01/03/2020,Salary,1000.00";
    const TCase cases[] = {
        {"semicolons chosen", commaTexts, u';', 0, u';', 1, true,
         {u"DateField=Date"_qs, u"MemoField=Text"_qs, u"AmountField=Amount"_qs}},
        {"the table starts on line 3, without a header", titled, QChar(), 3, u',', 3, false,
         {u"DateField=Field1"_qs, u"MemoField=Field2"_qs, u"AmountField=Field3"_qs}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // TableLayoutChoice is global. It is set just before Detect and put back to automatic
        // right after, so the next case and later tests start from automatic choices.
        TableLayoutChoice::SetFieldSeparator(c.separator);
        TableLayoutChoice::SetStartLine(c.startLine);
        const TCSVConfig config = Detect(c.text, u"m/d/y"_qs);
        TableLayoutChoice::SetFieldSeparator(QChar());
        TableLayoutChoice::SetStartLine(0);
        EXPECT_EQ(config.CFieldSeparator, c.expectedSeparator);
        EXPECT_EQ(config.StartLine, c.expectedStart);
        EXPECT_EQ(config.CHasHeader, c.hasHeader);
        EXPECT_EQ(MappedRoles(config), c.roles);
    }
}
} // namespace
