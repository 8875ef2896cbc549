// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/mappableroles.h"

#include <array>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"

namespace
{

// A role's position in this array is the number RoleOf returns and Assign takes, so inserting an
// entry shifts every later role's number. The third value marks investment and split roles.
const std::array<TMappableRole, 38> roles = {{
    {u"Date", &TCSVConfig::DateField, false},
    {u"Memo", &TCSVConfig::MemoField, false},
    {u"Amount", &TCSVConfig::AmountField, false},
    {u"Debit", &TCSVConfig::AmountOutField, false},
    {u"Credit", &TCSVConfig::AmountInField, false},
    {u"Category", &TCSVConfig::CategoryField, false},
    {u"Name (Payee/r)", &TCSVConfig::NameField, false},
    {u"Doc/Check #", &TCSVConfig::CheckField, false},
    {u"Tags", &TCSVConfig::TagField, false},
    {u"Account Name", &TCSVConfig::AccountField, false},
    {u"Account Type", &TCSVConfig::AccountTypeField, false},
    {u"Address", &TCSVConfig::AddressField, false},
    {u"Cleared", &TCSVConfig::ClearedField, false},
    {u"Reimburse", &TCSVConfig::ReimbursedField, false},
    {u"Investment Action", &TCSVConfig::InvestmentActionField, true},
    {u"Security Name", &TCSVConfig::SecurityNameField, true},
    {u"Ticker", &TCSVConfig::TickerField, true},
    {u"Price", &TCSVConfig::PriceField, true},
    {u"Quantity of Shares", &TCSVConfig::QuantityField, true},
    {u"Commission", &TCSVConfig::CommissionField, true},
    {u"Transferred", &TCSVConfig::AmountTransferredField, false},
    {u"DEBIT/CREDIT", &TCSVConfig::ColumnTypeField, false},
    {u"Split 1", &TCSVConfig::Split1Field, true},
    {u"Split Category 1", &TCSVConfig::Split1CategoryField, true},
    {u"Split 2", &TCSVConfig::Split2Field, true},
    {u"Split Category 2", &TCSVConfig::Split2CategoryField, true},
    {u"Split 3", &TCSVConfig::Split3Field, true},
    {u"Split Category 3", &TCSVConfig::Split3CategoryField, true},
    {u"Split 4", &TCSVConfig::Split4Field, true},
    {u"Split Category 4", &TCSVConfig::Split4CategoryField, true},
    {u"Split 5", &TCSVConfig::Split5Field, true},
    {u"Split Category 5", &TCSVConfig::Split5CategoryField, true},
    {u"Split 6", &TCSVConfig::Split6Field, true},
    {u"Split Category 6", &TCSVConfig::Split6CategoryField, true},
    {u"Split 7", &TCSVConfig::Split7Field, true},
    {u"Split Category 7", &TCSVConfig::Split7CategoryField, true},
    {u"Split 8", &TCSVConfig::Split8Field, true},
    {u"Split Category 8", &TCSVConfig::Split8CategoryField, true},
}};

// Roles recognition gives that are not offered by hand; a column chosen for another role
// leaves them too.
const std::array<QString TCSVConfig::*, 3> unofferedRoles = {&TCSVConfig::BalanceField, &TCSVConfig::Memo2Field,
                                                             &TCSVConfig::CurrencyField};

// Example: position 2 is generated as "Field3".
bool generatedName(const QString &name, qsizetype position)
{
    return name == u"Field" + QString::number(position + 1);
}

} // namespace

namespace MappableRoles
{

std::span<const TMappableRole> All()
{
    // The span views the static array, so it stays valid until exit.
    return roles;
}

int RoleOf(const TCSVConfig &config, const QString &column)
{
    for (std::size_t i = 0; i < roles.size(); ++i) {
        // The empty test keeps an empty column from matching every unset role, since unset roles
        // are also empty.
        if (!column.isEmpty() && config.*roles[i].Field == column)
            return int(i);
    }
    // Also returned when the column plays only an unoffered role, such as the running balance.
    return -1;
}

void Assign(TCSVConfig &config, const QString &column, int role)
{
    // The comparison is exact and case-sensitive. Clearing every holder first means a column never
    // ends up with two roles.
    for (const TMappableRole &offered : roles) {
        if (config.*offered.Field == column)
            (config.*offered.Field).clear();
    }
    // An offered role is assigned by overwriting it, which takes the role from its earlier column.
    for (QString TCSVConfig::*field : unofferedRoles) {
        if (config.*field == column)
            (config.*field).clear();
    }
    // A negative or too-large role only clears. An empty column name leaves the chosen role empty
    // as well.
    if (role >= 0 && role < int(roles.size()))
        config.*roles[std::size_t(role)].Field = column;
}

QStringList DisplayNames(const QStringList &lines, const QStringList &names, const TCSVConfig &config)
{
    // A copy is made, and it is returned unchanged whenever no line above the table applies.
    QStringList shown = names;
    // Only a table read without a header line can have a line of column texts above it.
    if (config.CHasHeader || config.StartLine < 2 || config.StartLine - 2 >= lines.size())
        return shown;
    // With StartLine 5, the table starts at lines[4] and the texts are read from lines[3].
    QStringList above;
    SplitCSVFields(lines[config.StartLine - 2], above, config.CFieldSeparator);
    // A title line above the table is one text, not column texts.
    if (above.size() < 2)
        return shown;
    // Only columns that appear in both lists are touched; extra names or texts are ignored.
    for (qsizetype i = 0; i < shown.size() && i < above.size(); ++i) {
        const QString text = above[i].trimmed();
        // A column with a real name, or with an empty text above it, keeps its name. Example:
        // "Field3" becomes "Field3 (Booking text)".
        if (generatedName(shown[i], i) && !text.isEmpty())
            shown[i] += QStringLiteral(" (") + text + u')';
    }
    return shown;
}

} // namespace MappableRoles
