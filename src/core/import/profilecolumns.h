// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QStringList>

struct TCSVConfig;

// The columns a mapping profile gives a role (GetUsedColumnNames, without the carried roles) that the statement's header,
// as the parse builds it from `lines` (GetHeaderNames after the leading blank lines), does not
// hold; names compared ignoring case, as the parse looks columns up. Each missing name once, in
// role order; empty when the profile fits. A profile naming a column the bank has since renamed
// would otherwise read every row with an empty date or a 0.00 amount.
QStringList MissingProfileColumns(const QStringList &lines, const TCSVConfig &config);
