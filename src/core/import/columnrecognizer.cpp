// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnrecognizer.h"

#include "core/import/columnsbydata.h"
#include "core/import/columnsbyname.h"
#include "core/import/columnsbyvalues.h"
#include "core/import/csvconfig.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/platform/localeinfo.h"

void DetectCSVConfig(const QStringList &lines, const QString &dateFormat, TCSVConfig &config)
{
    ClearCSVConfig(config);
    config.CDateFormat = dateFormat;
    const QString &listSeparator = LocaleInfo().ListSeparator;
    const QChar defaultSeparator = listSeparator.isEmpty() ? QLatin1Char(',') : listSeparator.front();
    config.CFieldSeparator = GuessFieldSeparator(lines, defaultSeparator);
    config.StartLine = NoBodyDetection() ? 0 : FindHeaderLine(lines, config.CFieldSeparator) + 1;
    config.CHasHeader = config.StartLine > 0 && LooksLikeHeader(lines, config.CFieldSeparator, config.StartLine);
    if (config.CHasHeader) {
        MatchColumnsByName(lines, config);
        // With names recognised the data scan only fills in the columns the names left open.
        MatchColumnsByData(lines, config);
        config.ReadyWithoutReview = true;
    } else {
        config.ReadyWithoutReview = MatchColumnsByData(lines, config);
    }
    MatchColumnsByValues(lines, config);
}
