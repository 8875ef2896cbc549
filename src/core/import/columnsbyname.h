// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QStringList>

#include "core/import/columndatacheck.h"

struct TCSVConfig;

// Recognises column roles from the column names of a statement whose layout (StartLine,
// CFieldSeparator, CHasHeader) `config` already holds. Every role is cleared first. The roles are
// tried in a fixed order in three passes (exact name, start of the name, anywhere in the name),
// each column serving one role at most; split columns follow, and a lone money-in or money-out
// column becomes the amount column — but a lone money-out column without a negative value stays
// money out. Columns listed in `rejected` are passed over for the date or money roles.
void MatchColumnsByName(const QStringList &lines, TCSVConfig &config, const TRejectedColumns &rejected = {});
