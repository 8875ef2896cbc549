// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

struct TCSVConfig;

// What the column roles of a configuration say to a user looking at the statement: the role each
// column was given, and what a conversion still lacks.
namespace RoleChecklist
{
// Column name → the English title of its role ("Date", "Amount", "Name (Payee/r)", …) for every
// column the configuration uses; a column with two roles shows both, joined by " + ".
QHash<QString, QString> ColumnRoles(const TCSVConfig &config);

// What is missing for transactions to be read.
struct TMissing
{
    bool Date = false;   // no date column
    bool Amount = false; // no amount, debit or credit column

    bool Any() const { return Date || Amount; }
};
TMissing Missing(const TCSVConfig &config);
} // namespace RoleChecklist
