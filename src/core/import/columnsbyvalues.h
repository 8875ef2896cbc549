// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QStringList>

struct TCSVConfig;

// The last step of column recognition: rules that judge a column by all of its values in the
// data rows, run once names and the cell-by-cell data scan have given their roles: money written
// in whole numbers is found (MatchWholeNumberMoney), and of an amount given in two currencies
// the settled one is kept (PreferSettledCurrency), and payee and memo columns are checked and
// completed (ChooseTextColumns). No effect on the date helper.
void MatchColumnsByValues(const QStringList &lines, TCSVConfig &config);
