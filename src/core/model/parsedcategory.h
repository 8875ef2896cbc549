// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// A category record. Conversion carries categories as text on each transaction; this record
// exists for the account/category lists of the QIF format.
struct TParsedCategory
{
    QString Name;
    QString Description;
    QString CategoryType = QStringLiteral("E");
    bool Tax = false;
    double Budget = 0;
    QString TaxSchedule;
    int Row = 0;
};
