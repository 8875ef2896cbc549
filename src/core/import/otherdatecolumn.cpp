// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/otherdatecolumn.h"

#include "core/import/columnkeywords.h"
#include "core/import/csvconfig.h"
#include "core/recognition/matchhelper.h"

namespace
{

// Date words of column names the recognition's lists leave to the data («Buchungstag»).
const QString &moreDateWords()
{
    // These use the same quoted, comma-joined keyword form as the ColumnKeywords lists.
    static const QString words = u"\"BUCHUNGSTAG\",\"WERTSTELLUNG\",\"VALUTA\",\"日期\",\"取引日\",\"利用日\""_qs;
    return words;
}

bool namesADate(const QString &name)
{
    // A name counts as a date only if it matches one of the two date lists and matches no
    // amount-like word.
    return (TMatchHelper::Match(name, ColumnKeywords::Date3(), false, false, QString())
               || TMatchHelper::Match(name, moreDateWords(), false, false, QString()))
           && !TMatchHelper::Match(name, ColumnKeywords::AmountLike(), false, false, QString());
}

bool playsARole(const QString &name, const TCSVConfig &c)
{
    // Every column role of the configuration, including ones not offered by hand, so the main date
    // column itself is never returned.
    const QString *const roles[] = { &c.DateField, &c.MemoField, &c.CheckField, &c.AmountField, &c.AmountInField,
        &c.AmountOutField, &c.ReferenceField, &c.Reference2Field, &c.AccountField, &c.AccountIDField,
        &c.AccountTypeField, &c.AddressField, &c.CategoryField, &c.TagField, &c.ClassField, &c.IIFTypeField,
        &c.ClearedField, &c.ReimbursedField, &c.InvestmentActionField, &c.SecurityNameField, &c.PriceField,
        &c.QuantityField, &c.CommissionField, &c.AmountTransferredField, &c.CurrencyField, &c.BankIDField,
        &c.ColumnTypeField, &c.BalanceField, &c.NameField };
    for (const QString *role : roles) {
        // Unset roles are skipped, and names are compared ignoring case.
        if (!role->isEmpty() && role->compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

qsizetype FindOtherDateColumn(const QStringList &header, const TCSVConfig &config)
{
    // Without a main date column there is no second date column, so the result is -1.
    if (config.DateField.isEmpty())
        return -1;
    for (qsizetype i = 0; i < header.size(); ++i) {
        // Columns are tried in header order; the first match wins.
        if (!playsARole(header.at(i), config) && namesADate(header.at(i)))
            return i;
    }
    return -1;
}
