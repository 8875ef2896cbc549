// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/datetextcache.h"

#include <cstring>

#include <QDate>

#include "core/recognition/datehelper.h"

namespace
{

// The formatter pattern with every month name run ("MMM" outside quotes) replaced by the English
// abbreviation of the date's month, quoted: DD"/"MMM"/"YYYY becomes DD"/""Mar""/"YYYY.
QString withEnglishMonth(const QString &pattern, double date)
{
    static const char16_t *const names[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                            u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    const QDate day = TDateHelper::ToQDate(date);
    if (!day.isValid())
        return pattern;
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"')
            quoted = !quoted;
        qsizetype run = 0;
        while (!quoted && i + run < pattern.size() && pattern.at(i + run).toUpper() == u'M')
            ++run;
        if (run == 3) {
            out += u'"' + QString::fromUtf16(names[day.month() - 1]) + u'"';
            i += run - 1;
        } else if (run > 0) {
            out += QStringView(pattern).sliced(i, run);
            i += run - 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

const QString &TDateTextCache::Text(double date, const QString &pattern, bool englishMonths)
{
    // Callers pass the same shared text every time; the comparison is needed only for another one.
    if (englishMonths != FEnglishMonths
        || ((pattern.constData() != FPattern.constData() || pattern.size() != FPattern.size()) && pattern != FPattern)) {
        FPattern = pattern;
        FEnglishMonths = englishMonths;
        Clear();
    }
    // Dates of one day share their bits (13:00 each), so the bits of the double are the key.
    quint64 bits;
    std::memcpy(&bits, &date, sizeof bits);
    TEntry &entry = FEntries[size_t((bits ^ (bits >> 29) ^ (bits >> 41)) % FEntries.size())];
    if (!entry.Used || entry.Date != date) {
        entry.Date = date;
        entry.Text = TDateHelper::FormatDate(date, FEnglishMonths ? withEnglishMonth(FPattern, date) : FPattern);
        entry.Used = true;
    }
    return entry.Text;
}

void TDateTextCache::Clear()
{
    for (TEntry &entry : FEntries)
        entry.Used = false;
}
