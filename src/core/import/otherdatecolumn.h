// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QStringList>

struct TCSVConfig;

// The statement's second date column (a posting date beside the transaction date, a value date
// beside the booking date), which dates a row whose date cell is empty (not a row of a statement
// without the date column the configuration names): the first column that
// plays no role in config and whose name names a date (and no amount). -1 when there is none.
qsizetype FindOtherDateColumn(const QStringList &header, const TCSVConfig &config);
