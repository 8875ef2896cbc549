// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnrecognizer.h"

#include <gtest/gtest.h>

#include "configroles.h"
#include "core/import/csvconfig.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::MappedRoles;
using QuorvexTest::StatementLines;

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
    QuorvexTest::UseLocale("de_DE");
    const TCSVConfig config = Detect(u"just one column\nof text", u"d/m/y"_qs);
    QuorvexTest::UseEnglishLocale();
    EXPECT_EQ(config.CFieldSeparator, u';');
}

} // namespace
