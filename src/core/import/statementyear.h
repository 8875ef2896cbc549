// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstddef>
#include <vector>

#include <QDate>
#include <QStringList>

#include "core/model/parsedtransaction.h"

struct TCSVConfig;

// The month a statement covers, as its title or preamble names it.
struct TStatementMonth
{
    int Year = 0;
    int Month = 0;
    bool Valid() const { return Year > 0 && Month >= 1 && Month <= 12; }
};

// The latest month with a four-digit year named in the lines above the table of the prepared
// statement lines (the title and preamble before the header line): «2024年01月», «January 2024»,
// «Jan. 2024», «01/2024», «2024-01». Full dates do not count. Invalid when none names one.
TStatementMonth FindStatementMonth(const QStringList &lines, const TCSVConfig &config);

// Whether a date text is a day and a month without a year: «12/29», «01.02», «29-12 13:56».
bool IsYearlessDate(QStringView text);

// The year of a date written without one: the statement's year, or the year before for a month
// later than the statement's; without a statement month, today's year, or the year before when
// the date would lie after today.
int YearOfYearlessDate(int month, int day, const TStatementMonth &statement, const QDate &today);

// Dates again, with YearOfYearlessDate, the transactions from index first on whose raw date has
// no year.
void DateYearlessTransactions(const std::vector<TParsedTransactionPtr> &transactions, std::size_t first,
    const TStatementMonth &statement, const QDate &today);
