// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// Day counts and date output patterns of TDateHelper.
#include "core/recognition/datehelper.h"

#include <cmath>

#include "core/platform/localeinfo.h"

namespace
{

// Day 0 of the day count.
constexpr qint64 ZeroDay = 2415019; // QDate(1899, 12, 30).toJulianDay()

// Only D, M and Y in either case are fields for FormatDate; every other character is copied as it
// stands.
bool isPatternLetter(QChar c)
{
    switch (c.unicode()) {
    case u'D':
    case u'd':
    case u'M':
    case u'm':
    case u'Y':
    case u'y':
        return true;
    default:
        return false;
    }
}

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

double TDateHelper::EncodeDate(int year, int month, int day)
{
    return FromQDate(QDate(year, month, day));
}

double TDateHelper::FromQDate(const QDate &date)
{
    // Counts days from ZeroDay, so 1900-01-01 gives 2. An invalid date gives 0, the same value as
    // day 0 itself.
    return date.isValid() ? double(date.toJulianDay() - ZeroDay) : 0.0;
}

QDate TDateHelper::ToQDate(double aDate)
{
    // Because 0 reads as no date, day 0 cannot be turned back into a QDate. Fractions are floored,
    // so 2.54 gives 1900-01-01.
    if (aDate == 0.0 || !std::isfinite(aDate))
        return QDate();
    return QDate::fromJulianDay(qint64(std::floor(aDate)) + ZeroDay);
}

QString TDateHelper::NormalizeDateFormat(const QString &s)
{
    QString out;
    out.reserve(s.size() * 3);
    for (const QChar c : s) {
        // Existing quotes are dropped before wrapping, so running the function on its own output
        // changes nothing: «dd.mm» and «dd"."mm» both give «dd"."mm».
        if (c == u'"')
            continue;
        if (isPatternLetter(c)) {
            out += c;
        } else {
            out += u'"';
            out += c;
            out += u'"';
        }
    }
    return out;
}

QString TDateHelper::FormatDate(double aDate, const QString &pattern)
{
    const QDate date = ToQDate(aDate);
    if (!date.isValid())
        return QString();
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'"') {
            // A quote with no closing quote takes the rest of the pattern literally; then i passes
            // the end and the loop stops.
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += QStringView(pattern).sliced(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!isPatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const char16_t letter = c.toUpper().unicode();
        qsizetype run = 1;
        // A run ignores case, so "dD" counts as two D's.
        while (i + run < pattern.size() && pattern.at(i + run).toUpper() == c.toUpper())
            ++run;
        i += run;
        if (letter == u'D') {
            out += run == 1 ? QString::number(date.day()) : twoDigits(date.day());
        } else if (letter == u'M') {
            if (run >= 4)
                out += LocaleInfo().LongMonthNames.value(date.month() - 1);
            else if (run == 3)
                out += LocaleInfo().ShortMonthNames.value(date.month() - 1);
            else
                out += run == 1 ? QString::number(date.month()) : twoDigits(date.month());
        } else {
            // Runs of one or two give the last two digits (2024 → "24"). Longer runs give four or
            // more digits, zero-padded (987 → "0987").
            out += run <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, u'0');
        }
    }
    return out;
}
