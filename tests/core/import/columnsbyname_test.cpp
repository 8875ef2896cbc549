// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnsbyname.h"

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

TEST(ColumnsByName, RolesFromColumnNames)
{
    struct TCase
    {
        const char *name;
        const char16_t *header;
        QChar separator;
        QStringList expected;
    };
    const TCase cases[] = {
        {"a debit card number column is excluded", u"Date,Debit Card No.,Description,Debit,Credit,Balance", u',',
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountInField=Credit"_qs,
          u"AmountOutField=Debit"_qs, u"BalanceField=Balance"_qs}},
        {"a lone money-in column becomes the amount", u"Date,Description,Deposit", u',',
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Deposit"_qs}},
        {"gross and fee become splits 1 and 2", u"Gross,Fee,Net", u',',
         {u"AmountField=Net"_qs, u"Split1Field=Gross"_qs, u"Split2Field=Fee"_qs}},
        {"split columns", u"Split 1,Split 1 Category,Split 2,Split 2 Category", u',',
         {u"CategoryField=Split 1 Category"_qs, u"Split1Field=Split 1"_qs, u"Split2Field=Split 2"_qs,
          u"Split2CategoryField=Split 2 Category"_qs}},
        {"an amount word keeps a column from being the date", u"Transaction Amount Date,Description,Amount", u',',
         {u"MemoField=Description"_qs, u"AmountField=Amount"_qs,
          u"InvestmentActionField=Transaction Amount Date"_qs}},
        {"names found in the second and third passes",
         u"Posted Date,Reference Number,Payee,Address,Amount", u',',
         {u"DateField=Posted Date"_qs, u"AmountField=Amount"_qs, u"ReferenceField=Reference Number"_qs,
          u"AddressField=Address"_qs, u"NameField=Payee"_qs}},
        {"type and category columns", u"Date,Description,Amount,Transaction Type,Category", u',',
         {u"DateField=Date"_qs, u"MemoField=Description"_qs, u"AmountField=Amount"_qs,
          u"CategoryField=Category"_qs, u"ColumnTypeField=Transaction Type"_qs}},
        {"an account number is no check number", u"Date,Account Number,Amount", u',',
         {u"DateField=Date"_qs, u"AmountField=Amount"_qs, u"AccountField=Account Number"_qs}},
        {"a payment method is no money-out column", u"Date,Payment Method,Amount", u',',
         {u"DateField=Date"_qs, u"AmountField=Amount"_qs}},
        {"an item code is no category", u"Date,Item Code,Amount", u',',
         {u"DateField=Date"_qs, u"AmountField=Amount"_qs, u"InvItemFIeld=Item Code"_qs}},
        {"a tax type is no type column", u"Date,Amount,Tax Type", u',',
         {u"DateField=Date"_qs, u"AmountField=Amount"_qs}},
        {"French", u"Date de l'opération;Libellé;Débit;Crédit", u';',
         {u"DateField=Date de l'opération"_qs, u"MemoField=Libellé"_qs, u"AmountInField=Crédit"_qs,
          u"AmountOutField=Débit"_qs}},
        {"German", u"Buchungsdatum;Buchungstext;Betrag;Saldo", u';',
         {u"DateField=Buchungsdatum"_qs, u"MemoField=Buchungstext"_qs, u"AmountField=Betrag"_qs,
          u"BalanceField=Saldo"_qs}},
        {"Russian", u"Дата;Описание;Приход;Расход;Валюта", u';',
         {u"DateField=Дата"_qs, u"MemoField=Описание"_qs, u"AmountInField=Приход"_qs,
          u"AmountOutField=Расход"_qs, u"CurrencyField=Валюта"_qs}},
        {"Portuguese", u"Data;Histórico;Valor", u';',
         {u"DateField=Data"_qs, u"MemoField=Histórico"_qs, u"AmountField=Valor"_qs}},
        {"investments", u"Date,Action,Security,Quantity,Price,Commission,Amount", u',',
         {u"DateField=Date"_qs, u"AmountField=Amount"_qs, u"InvestmentActionField=Action"_qs,
          u"SecurityNameField=Security"_qs, u"PriceField=Price"_qs, u"QuantityField=Quantity"_qs,
          u"CommissionField=Commission"_qs}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        ClearCSVConfig(config);
        config.CFieldSeparator = c.separator;
        config.NameField = QStringLiteral("stale role"); // every role is cleared first
        MatchColumnsByName(StatementLines(c.header), config);
        EXPECT_EQ(MappedRoles(config), c.expected);
        EXPECT_EQ(config.CFieldSeparator, c.separator);
        EXPECT_TRUE(config.CHasHeader);
    }
}

TEST(ColumnsByName, HeaderBelowTheTopOfTheText)
{
    TCSVConfig config;
    ClearCSVConfig(config);
    config.StartLine = 3;
    MatchColumnsByName(StatementLines(u"Example Bank\nAccount 1234\nDate,Amount\n01/02/2020,1.00"), config);
    EXPECT_EQ(MappedRoles(config), (QStringList{u"DateField=Date"_qs, u"AmountField=Amount"_qs}));
    EXPECT_EQ(config.StartLine, 3);
}

} // namespace
