// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnrecognizer.h"

#include <algorithm>

#include "core/import/columndatacheck.h"
#include "core/import/columnsbydata.h"
#include "core/import/columnsbyname.h"
#include "core/import/columnsbyvalues.h"
#include "core/import/csvconfig.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/import/tablelayoutchoice.h"
#include "core/import/typemarkers.h"
#include "core/platform/localeinfo.h"

namespace
{

// Recognises the roles by name, then gives up the date and money columns whose data does not
// bear them out and recognises again without them, until every role left stands. Each round
// gives up at least one more column, so it ends.
void MatchConfirmedColumnsByName(const QStringList &lines, TCSVConfig &config)
{
    TRejectedColumns rejected;
    MatchColumnsByName(lines, config, rejected);
    while (RejectUnconfirmedColumns(lines, config, rejected))
        MatchColumnsByName(lines, config, rejected);
}

// A column of debit and credit markers signs the amounts even when its name says nothing.
void FindTypeColumnByMarkers(const QStringList &lines, TCSVConfig &config)
{
    const bool moneyColumn =
        !config.AmountField.isEmpty() || !config.AmountInField.isEmpty() || !config.AmountOutField.isEmpty();
    if (config.ColumnTypeField.isEmpty() && moneyColumn)
        config.ColumnTypeField = FindTypeMarkerColumn(lines, config);
}

} // namespace

void DetectCSVConfig(const QStringList &lines, const QString &dateFormat, TCSVConfig &config)
{
    ClearCSVConfig(config);
    config.CDateFormat = dateFormat;
    const QString &listSeparator = LocaleInfo().ListSeparator;
    const QChar defaultSeparator = listSeparator.isEmpty() ? QLatin1Char(',') : listSeparator.front();
    const QChar chosenSeparator = TableLayoutChoice::FieldSeparator();
    config.CFieldSeparator = chosenSeparator.isNull() ? GuessFieldSeparator(lines, defaultSeparator) : chosenSeparator;
    if (const int chosenStart = TableLayoutChoice::StartLine(); chosenStart > 0) {
        // The line the user named: a header when it reads as one, else the first row.
        config.StartLine = std::min(chosenStart, int(lines.size()));
        config.CHasHeader = LooksLikeHeader(lines, config.CFieldSeparator, config.StartLine);
    } else {
        config.StartLine = NoBodyDetection() ? 0 : FindHeaderLine(lines, config.CFieldSeparator) + 1;
        config.CHasHeader = config.StartLine > 0 && LooksLikeHeader(lines, config.CFieldSeparator, config.StartLine);
    }
    if (config.CHasHeader) {
        MatchConfirmedColumnsByName(lines, config);
        // Before the data scan, which would take a column of short markers for the memo.
        FindTypeColumnByMarkers(lines, config);
        // With names recognised the data scan only fills in the columns the names left open.
        MatchColumnsByData(lines, config);
        FindTypeColumnByMarkers(lines, config);
        config.ReadyWithoutReview = true;
    } else {
        config.ReadyWithoutReview = MatchColumnsByData(lines, config);
        FindTypeColumnByMarkers(lines, config);
    }
    MatchColumnsByValues(lines, config);
}
