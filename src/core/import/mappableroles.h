// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <span>

#include <QString>
#include <QStringList>
#include <QStringView>

struct TCSVConfig;

// The roles a user can give a statement column by hand (the mapping dialog's rows, the Source
// table's role menus), in the order they are offered.
struct TMappableRole
{
    QStringView Text;           // the English name, also the text of the role's label key
    QString TCSVConfig::*Field; // the configuration field that names the column
    bool More;                  // an investment or split role, offered under "More roles"
};

namespace MappableRoles
{
std::span<const TMappableRole> All();

// The position in All() of the first role that names column, or -1.
int RoleOf(const TCSVConfig &config, const QString &column);

// Gives column the role at position role of All() (a negative role: none). Every role that
// named column before lets it go, the running balance, second memo and currency included, and
// the role's earlier column loses it: a column has one role and a role one column.
void Assign(TCSVConfig &config, const QString &column, int role);

// The names a user reads for the columns of names (as GetHeaderNames builds them from lines
// under config): a column without a name of its own ("Field3") is followed by the text above
// it in the line before the first table line, when the table has no header line and that line
// holds one ("Field3 (Booking text)").
QStringList DisplayNames(const QStringList &lines, const QStringList &names, const TCSVConfig &config);
} // namespace MappableRoles
