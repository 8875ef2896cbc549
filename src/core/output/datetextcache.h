// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>

#include <QString>

// Remembers the texts TDateHelper::FormatDate made for recent dates of one formatter pattern.
// A statement has few distinct days among many rows, so writing a million dates formats each day
// about once. A different pattern empties the table.
class TDateTextCache
{
public:
    // The same text as TDateHelper::FormatDate(date, pattern); with englishMonths a month name
    // ("MMM") is the English abbreviation («Mar») whatever the locale. The reference stays valid
    // until the next call.
    const QString &Text(double date, const QString &pattern, bool englishMonths = false);
    void Clear();

private:
    bool FEnglishMonths = false;
    struct TEntry
    {
        double Date = 0;
        QString Text;
        bool Used = false;
    };
    QString FPattern;
    std::array<TEntry, 1021> FEntries;
};
