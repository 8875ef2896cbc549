// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/currencypair.h"

#include <gtest/gtest.h>

#include "core/import/csvconfig.h"
#include "core/import/datatable.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::StatementLines;

// The amount column after the rule, for a statement whose "Day" is the date and "Spent" the
// amount column names found.
QString AmountAfter(const char16_t *text)
{
    // The config is cleared first so that only the separator and the two column names set here
    // reach the rule.
    TCSVConfig config;
    ClearCSVConfig(config);
    config.CFieldSeparator = u',';
    config.DateField = u"Day"_qs;
    config.AmountField = u"Spent"_qs;
    const QStringList lines = StatementLines(text);
    // PreferSettledCurrency may rewrite config.AmountField in place. The helper returns whatever
    // name is left, so "Spent" means the rule kept the amount column unchanged.
    PreferSettledCurrency(ReadDataTable(lines, config), config);
    return config.AmountField;
}

TEST(CurrencyPair, KeepsTheAmountInTheSettledCurrency)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        const char16_t *amount;
    };
    // In the two cases that switch to Booked, the columns agree on every row except one, and that
    // row shows a different currency in Spent than the Booked one used on the other rows. A
    // differing row in the same currency, a differing row with no codes, or a column that matches
    // on only some rows keeps Spent.
    const TCase cases[] = {
        {"codes in the cells",
         u"Day,Text,Spent,Booked\n2025-01-11,Shop,CNY 2.99,CNY 2.99\n2025-01-13,Shop,CNY13.50,CNY 13.50\n"
         u"2025-01-18,Train,JPY 1000.00,CNY 49.85",
         u"Booked"},
        {"codes in columns beside the amounts",
         u"Day,Text,Spent,Cur,Booked,Acc\n2025-01-11,Shop,-2.99,EUR,-2.99,EUR\n2025-01-12,Shop,-15.00,EUR,-15.00,EUR\n"
         u"2025-01-18,Hotel,-120.00,USD,-110.37,EUR",
         u"Booked"},
        {"the amount is the settled one already",
         u"Day,Text,Spent,Original\n2025-01-11,Shop,CNY 2.99,CNY 2.99\n2025-01-12,Shop,CNY 3.99,CNY 3.99\n"
         u"2025-01-18,Train,CNY 49.85,JPY 1000.00",
         u"Spent"},
        {"no row differs",
         u"Day,Text,Spent,Booked\n2025-01-11,Shop,CNY 2.99,CNY 2.99\n2025-01-12,Shop,CNY 3.99,CNY 3.99",
         u"Spent"},
        {"a row differs in the same currency (a fee added)",
         u"Day,Text,Spent,Booked\n2025-01-11,Shop,EUR 2.99,EUR 2.99\n2025-01-12,Shop,EUR 3.99,EUR 3.99\n"
         u"2025-01-18,ATM,USD 100.00,USD 102.50",
         u"Spent"},
        {"a row differs without codes to explain it",
         u"Day,Text,Spent,Booked\n2025-01-11,Shop,2.99,2.99\n2025-01-12,Shop,3.99,3.99\n2025-01-18,ATM,100.00,102.50",
         u"Spent"},
        {"a balance equal on a few rows only",
         u"Day,Text,Spent,Balance\n2025-01-11,Shop,EUR 100.00,EUR 100.00\n2025-01-12,Shop,USD 3.99,EUR 96.01\n"
         u"2025-01-18,ATM,USD 6.01,EUR 90.00",
         u"Spent"},
    };
    // SCOPED_TRACE adds the case name to any failure, so a failing row of the table can be found
    // without a debugger.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AmountAfter(c.text), QString::fromUtf16(c.amount));
    }
}

} // namespace
