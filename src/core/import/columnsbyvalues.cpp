// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnsbyvalues.h"

#include "core/import/csvconfig.h"
#include "core/import/currencypair.h"
#include "core/import/datatable.h"
#include "core/import/textcolumns.h"
#include "core/import/wholenumbermoney.h"

void MatchColumnsByValues(const QStringList &lines, TCSVConfig &config)
{
    // The rows are read once here and shared by the three value rules below, so each of them
    // judges the same data table.
    const TDataTable table = ReadDataTable(lines, config);
    // With no data rows there is nothing to judge by values, so the earlier roles are left exactly
    // as they stand.
    if (table.Rows.empty())
        return;
    MatchWholeNumberMoney(table, config);
    PreferSettledCurrency(table, config);
    ChooseTextColumns(table, config);
}
