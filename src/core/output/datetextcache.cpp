// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/datetextcache.h"

#include <cstring>

#include "core/recognition/datehelper.h"

const QString &TDateTextCache::Text(double date, const QString &pattern)
{
    // Callers pass the same shared text every time; the comparison is needed only for another one.
    if ((pattern.constData() != FPattern.constData() || pattern.size() != FPattern.size()) && pattern != FPattern) {
        FPattern = pattern;
        Clear();
    }
    // Dates of one day share their bits (13:00 each), so the bits of the double are the key.
    quint64 bits;
    std::memcpy(&bits, &date, sizeof bits);
    TEntry &entry = FEntries[size_t((bits ^ (bits >> 29) ^ (bits >> 41)) % FEntries.size())];
    if (!entry.Used || entry.Date != date) {
        entry.Date = date;
        entry.Text = TDateHelper::FormatDate(date, FPattern);
        entry.Used = true;
    }
    return entry.Text;
}

void TDateTextCache::Clear()
{
    for (TEntry &entry : FEntries)
        entry.Used = false;
}
