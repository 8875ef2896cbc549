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
    // Each case gives a header line, its separator and the roles expected from the names alone.
    // Columns without a role, such as the debit card number, are absent from the expected list.
    struct TCase
    {
        const char *name;
        const char16_t *header;
        QChar separator;
        QStringList expected;
    };
    // Several cases guard against partial word hits. A debit card number column is not money out,
    // an account number is not a check number, a payment method is not money out and a tax type is
    // not a type column. When only one money-in column exists, it becomes the single amount. Gross
    // and Fee become split amounts, while Net becomes the amount.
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
        // The header is read from the lines as given, and the separator set above splits it.
        MatchColumnsByName(StatementLines(c.header), config);
        EXPECT_EQ(MappedRoles(config), c.expected);
        // Matching must keep the separator as given and must mark the config as having a header,
        // whichever roles it finds.
        EXPECT_EQ(config.CFieldSeparator, c.separator);
        EXPECT_TRUE(config.CHasHeader);
    }
}

TEST(ColumnsByName, HeaderBelowTheTopOfTheText)
{
    TCSVConfig config;
    ClearCSVConfig(config);
    // A start line of 3 points at the third line, so the two bank lines above it are not read as
    // the header. The start line itself is left unchanged.
    config.StartLine = 3;
    MatchColumnsByName(StatementLines(u"Example Bank\nAccount 1234\nDate,Amount\n01/02/2020,1.00"), config);
    EXPECT_EQ(MappedRoles(config), (QStringList{u"DateField=Date"_qs, u"AmountField=Amount"_qs}));
    EXPECT_EQ(config.StartLine, 3);
}

// Names in more languages and scripts: the values of the names are upper-cased and stripped of
// spaces and punctuation before they are compared, which must keep «ä», Cyrillic and CJK intact.
TEST(ColumnsByName, HeaderWordsInMoreLanguages)
{
    struct TCase
    {
        const char *name;
        const char16_t *header;
        QStringList expected;
    };
    // Some columns get no role at all. In the German Soll/Haben case these are the account number
    // and currency columns. In the last case the day word gets neither the date role nor the tags
    // role.
    const TCase cases[] = {
        {"Chinese in/out pair", u"交易日期,记账日期,摘要,交易金额(收入),交易金额(支出),余额,对方户名",
         {u"DateField=交易日期"_qs, u"MemoField=摘要"_qs, u"AmountInField=交易金额(收入)"_qs,
          u"AmountOutField=交易金额(支出)"_qs, u"BalanceField=余额"_qs, u"NameField=对方户名"_qs}},
        {"Chinese amount and type", u"序号,交易日期,借贷,交易金额,余额,交易对手名称,交易描述",
         {u"DateField=交易日期"_qs, u"MemoField=交易描述"_qs, u"AmountField=交易金额"_qs,
          u"ColumnTypeField=借贷"_qs, u"BalanceField=余额"_qs, u"NameField=交易对手名称"_qs}},
        {"Japanese: 入出金 is a signed amount, not money out", u"取引日,入出金(円),取引後残高(円),入出金内容",
         {u"DateField=取引日"_qs, u"MemoField=入出金内容"_qs, u"AmountField=入出金(円)"_qs,
          u"BalanceField=取引後残高(円)"_qs}},
        {"Japanese in/out", u"利用日,内容,入金,出金,残高",
         {u"DateField=利用日"_qs, u"MemoField=内容"_qs, u"AmountInField=入金"_qs, u"AmountOutField=出金"_qs,
          u"BalanceField=残高"_qs}},
        {"Japanese withdrawals and deposits", u"年月日,お引出し,お預入れ,お取り扱い内容,残高",
         {u"DateField=年月日"_qs, u"MemoField=お取り扱い内容"_qs, u"AmountInField=お預入れ"_qs,
          u"AmountOutField=お引出し"_qs, u"BalanceField=残高"_qs}},
        {"Chinese income/expense column", u"交易时间,交易对方,收/支,金额(元)",
         {u"DateField=交易时间"_qs, u"AmountField=金额(元)"_qs, u"ColumnTypeField=收/支"_qs}},
        {"German Soll beside Haben", u"Kontonummer,Text,Datum,Währung,Soll,Haben",
         {u"DateField=Datum"_qs, u"MemoField=Text"_qs, u"AmountInField=Haben"_qs, u"AmountOutField=Soll"_qs}},
        {"German incoming and outgoing, a payee with ä", u"Datum,Auftraggeber/Empfänger,eingehend,ausgehend",
         {u"DateField=Datum"_qs, u"AmountInField=eingehend"_qs, u"AmountOutField=ausgehend"_qs,
          u"NameField=Auftraggeber/Empfänger"_qs}},
        {"Italian", u"Data,Descrizione,Accrediti,Addebiti,Saldo",
         {u"DateField=Data"_qs, u"MemoField=Descrizione"_qs, u"AmountInField=Accrediti"_qs,
          u"AmountOutField=Addebiti"_qs, u"BalanceField=Saldo"_qs}},
        {"Polish", u"Data operacji,Opis,Kwota,Saldo",
         {u"DateField=Data operacji"_qs, u"MemoField=Opis"_qs, u"AmountField=Kwota"_qs, u"BalanceField=Saldo"_qs}},
        {"Ukrainian", u"Дата операції,Опис,Сума,Залишок",
         {u"DateField=Дата операції"_qs, u"MemoField=Опис"_qs, u"AmountField=Сума"_qs,
          u"BalanceField=Залишок"_qs}},
        {"a day word is never the tags column", u"Buchungstag,Verwendungszweck,Betrag",
         {u"MemoField=Verwendungszweck"_qs, u"AmountField=Betrag"_qs}},
    };
    // All of these headers are comma separated, so one separator serves every case.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        ClearCSVConfig(config);
        config.CFieldSeparator = u',';
        MatchColumnsByName(StatementLines(c.header), config);
        EXPECT_EQ(MappedRoles(config), c.expected);
    }
}

} // namespace
