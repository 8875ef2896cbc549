// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/rolechecklist.h"

#include <array>

#include "core/import/csvconfig.h"

namespace
{
struct TRoleField
{
    // The English role title shown for the column.
    QStringView Title;
    // The configuration field that names the role's column.
    QString TCSVConfig::*Field;
};

// The roles a bank, card or investment statement's columns take, in the order they are named.
const std::array<TRoleField, 22> roleFields = {{
    {u"Date", &TCSVConfig::DateField},
    {u"Amount", &TCSVConfig::AmountField},
    {u"Credit", &TCSVConfig::AmountInField},
    {u"Debit", &TCSVConfig::AmountOutField},
    {u"Name (Payee/r)", &TCSVConfig::NameField},
    {u"Memo", &TCSVConfig::MemoField},
    {u"Memo", &TCSVConfig::Memo2Field},
    {u"Category", &TCSVConfig::CategoryField},
    {u"Doc/Check #", &TCSVConfig::CheckField},
    {u"Balance", &TCSVConfig::BalanceField},
    {u"DEBIT/CREDIT", &TCSVConfig::ColumnTypeField},
    {u"Account Name", &TCSVConfig::AccountField},
    {u"Account Type", &TCSVConfig::AccountTypeField},
    {u"Currency", &TCSVConfig::CurrencyField},
    {u"Tags", &TCSVConfig::TagField},
    {u"Cleared", &TCSVConfig::ClearedField},
    {u"Investment Action", &TCSVConfig::InvestmentActionField},
    {u"Security Name", &TCSVConfig::SecurityNameField},
    {u"Ticker", &TCSVConfig::TickerField},
    {u"Price", &TCSVConfig::PriceField},
    {u"Quantity of Shares", &TCSVConfig::QuantityField},
    {u"Commission", &TCSVConfig::CommissionField},
}};
} // namespace

namespace RoleChecklist
{
QHash<QString, QString> ColumnRoles(const TCSVConfig &config)
{
    QHash<QString, QString> roles;
    // Adds title to the column's entry unless that title is already there, so Memo and Memo2 on
    // one column show "Memo" once.
    const auto add = [&roles](const QString &column, const QString &title) {
        // Unset roles add nothing.
        if (column.isEmpty())
            return;
        // operator[] creates an empty entry the first time a column is seen.
        QString &shown = roles[column];
        // Splitting on " + " compares whole titles, not parts of them.
        if (shown.split(QStringLiteral(" + ")).contains(title))
            return;
        // Example: a column used for both Date and Memo shows "Date + Memo".
        shown = shown.isEmpty() ? title : shown + QStringLiteral(" + ") + title;
    };
    for (const TRoleField &role : roleFields)
        add(config.*role.Field, role.Title.toString());
    // Split roles 1 to 8 come after the named roles, so in a joined entry they are listed last.
    for (int n = 1; n <= 8; ++n) {
        add(config.SplitField(n), QStringLiteral("Split %1").arg(n));
        add(config.SplitCategoryField(n), QStringLiteral("Split Category %1").arg(n));
    }
    return roles;
}

TMissing Missing(const TCSVConfig &config)
{
    TMissing missing;
    missing.Date = config.DateField.isEmpty();
    // Any one of the amount, credit or debit columns is enough.
    missing.Amount = config.AmountField.isEmpty() && config.AmountInField.isEmpty() && config.AmountOutField.isEmpty();
    return missing;
}
} // namespace RoleChecklist
