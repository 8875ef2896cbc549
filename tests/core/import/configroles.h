// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/import/csvconfig.h"

namespace QuorvexTest
{

// The roles a configuration maps, as "DateField=Posting Date" texts in field order, so that a
// failed comparison shows every role at once.
inline QStringList MappedRoles(const TCSVConfig &config)
{
    // Pairs a label with a pointer to a QString member, so one loop can read every listed role
    // instead of repeating an append per field.
    struct TRoleField
    {
        const char *name;
        // A pointer to data member, read as config.*field on whichever record is passed in.
        QString TCSVConfig::*field;
    };
    // Built once, and its order is the order of the returned list. Roles not listed here, such as
    // Reference2Field or ClassField, never appear, so two lists compare equal even when those
    // members differ.
    static const TRoleField fields[] = {
        {"DateField", &TCSVConfig::DateField},
        {"MemoField", &TCSVConfig::MemoField},
        {"CheckField", &TCSVConfig::CheckField},
        {"AmountField", &TCSVConfig::AmountField},
        {"AmountInField", &TCSVConfig::AmountInField},
        {"AmountOutField", &TCSVConfig::AmountOutField},
        {"ReferenceField", &TCSVConfig::ReferenceField},
        {"AccountField", &TCSVConfig::AccountField},
        {"AccountTypeField", &TCSVConfig::AccountTypeField},
        {"AddressField", &TCSVConfig::AddressField},
        {"CategoryField", &TCSVConfig::CategoryField},
        {"TagField", &TCSVConfig::TagField},
        {"ClearedField", &TCSVConfig::ClearedField},
        {"ReimbursedField", &TCSVConfig::ReimbursedField},
        {"InvestmentActionField", &TCSVConfig::InvestmentActionField},
        {"SecurityNameField", &TCSVConfig::SecurityNameField},
        {"PriceField", &TCSVConfig::PriceField},
        {"QuantityField", &TCSVConfig::QuantityField},
        {"CommissionField", &TCSVConfig::CommissionField},
        {"AmountTransferredField", &TCSVConfig::AmountTransferredField},
        {"CurrencyField", &TCSVConfig::CurrencyField},
        {"BankIDField", &TCSVConfig::BankIDField},
        {"ColumnTypeField", &TCSVConfig::ColumnTypeField},
        {"BalanceField", &TCSVConfig::BalanceField},
        {"NameField", &TCSVConfig::NameField},
        {"InvItemFIeld", &TCSVConfig::InvItemFIeld},
        {"TickerField", &TCSVConfig::TickerField},
    };
    QStringList roles;
    for (const TRoleField &f : fields) {
        // Empty roles are skipped, so a record after ClearCSVConfig gives an empty list and a
        // comparison shows only the roles that are set.
        if (!(config.*f.field).isEmpty())
            roles.append(QString::fromLatin1(f.name) + QLatin1Char('=') + config.*f.field);
    }
    // Split roles are indexed from 1 through SplitCount inclusive. For each index the plain field
    // comes before its category, so the order runs Split1Field, Split1CategoryField, Split2Field
    // and so on.
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k) {
        if (!config.SplitField(k).isEmpty())
            roles.append(QStringLiteral("Split%1Field=").arg(k) + config.SplitField(k));
        if (!config.SplitCategoryField(k).isEmpty())
            roles.append(QStringLiteral("Split%1CategoryField=").arg(k) + config.SplitCategoryField(k));
    }
    // Each entry is "label=value" with the value untrimmed, so a difference in spacing shows in a
    // failed comparison.
    return roles;
}

} // namespace QuorvexTest
