// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qifvalues.h"

#include <array>
#include <optional>

#include <QList>
#include <QString>

namespace
{

constexpr std::array<std::u16string_view, 12> monthNames = {
    u"january", u"february", u"march",     u"april",   u"may",      u"june",
    u"july",    u"august",   u"september", u"october", u"november", u"december",
};

// The month (1-12) an English name or its three-letter abbreviation names, letter case ignored.
std::optional<int> monthOfName(QStringView name)
{
    for (size_t m = 0; m < monthNames.size(); ++m) {
        const QStringView full(monthNames[m].data(), qsizetype(monthNames[m].size()));
        if (name.compare(full, Qt::CaseInsensitive) == 0 || name.compare(full.first(3), Qt::CaseInsensitive) == 0)
            return int(m) + 1;
    }
    return std::nullopt;
}

// Reads between min and max digits at text[at], moving at past them.
std::optional<int> readDigits(QStringView text, qsizetype &at, qsizetype min, qsizetype max)
{
    qsizetype end = at;
    while (end < text.size() && end - at < max && text[end].isDigit() && text[end].unicode() < 0x80)
        ++end;
    if (end - at < min)
        return std::nullopt;
    const int value = text.sliced(at, end - at).toInt();
    at = end;
    return value;
}

// Reads the letters at text[at] as a month name, moving at past them.
std::optional<int> readMonthName(QStringView text, qsizetype &at)
{
    qsizetype end = at;
    while (end < text.size() && text[end].isLetter())
        ++end;
    const std::optional<int> month = monthOfName(text.sliced(at, end - at));
    at = end;
    return month;
}

// Years of two digits as the writer means them: 00-69 this century, 70-99 the last.
int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year < 70 ? 2000 + year : 1900 + year;
}

bool makeDate(int year, int month, int day, QDate &date)
{
    date = QDate(year, month, day);
    return date.isValid();
}

// One part of a date written in any order: its digits or its month name.
struct TDatePart
{
    int Value = 0;
    qsizetype Digits = 0; // 0 for a month name
};

bool isDateSeparator(QChar c)
{
    return c == u'/' || c == u'\'' || c == u'-' || c == u'.' || c == u' ';
}

// The parts of text between separators, a run of digits or of letters each; false when text
// holds anything else or a name that is no month.
bool splitDateParts(QStringView text, QList<TDatePart> &parts)
{
    qsizetype at = 0;
    while (at < text.size()) {
        if (isDateSeparator(text[at])) {
            ++at;
        } else if (text[at].isDigit()) {
            const qsizetype from = at;
            const std::optional<int> value = readDigits(text, at, 1, 4);
            if (!value)
                return false;
            parts.append({*value, at - from});
        } else if (text[at].isLetter()) {
            const std::optional<int> month = readMonthName(text, at);
            if (!month)
                return false;
            parts.append({*month, 0});
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool QifValues::ReadDate(QStringView text, QStringView pattern, QDate &date)
{
    text = text.trimmed();
    int day = 0;
    int month = 0;
    int year = 0;
    qsizetype at = 0;
    qsizetype p = 0;
    while (p < pattern.size()) {
        const QChar letter = pattern[p].toUpper();
        qsizetype run = 1;
        while (p + run < pattern.size() && pattern[p + run].toUpper() == letter)
            ++run;
        std::optional<int> value;
        if (letter == u'"') {
            p += run;
            continue;
        }
        // A day or month of one digit may be padded with a space (« 3/ 5'2019»), as Quicken pads it.
        if ((letter == u'D' || letter == u'M') && run < 3) {
            while (at < text.size() && text[at] == u' ')
                ++at;
        }
        if (letter == u'D') {
            value = readDigits(text, at, 1, 2);
            day = value.value_or(0);
        } else if (letter == u'M') {
            value = run >= 3 ? readMonthName(text, at) : readDigits(text, at, 1, 2);
            month = value.value_or(0);
        } else if (letter == u'Y') {
            value = readDigits(text, at, run, run);
            year = value ? fullYear(*value, run) : 0;
        } else {
            for (qsizetype i = 0; i < run; ++i, ++at) {
                if (at >= text.size() || text[at] != pattern[p + i])
                    return false;
            }
            value = 0;
        }
        if (!value)
            return false;
        p += run;
    }
    return at == text.size() && makeDate(year, month, day, date);
}

bool QifValues::ReadDateAnyOrder(QStringView text, QDate &date)
{
    QList<TDatePart> parts;
    if (!splitDateParts(text.trimmed(), parts) || parts.size() != 3)
        return false;
    const auto year = [](const TDatePart &part) { return fullYear(part.Value, part.Digits); };
    if (parts[0].Digits == 4)
        return parts[1].Digits <= 2 && parts[2].Digits > 0 && parts[2].Digits <= 2
               && makeDate(parts[0].Value, parts[1].Value, parts[2].Value, date);
    if (parts[2].Digits != 2 && parts[2].Digits != 4)
        return false;
    // A month name may stand first or second; digits in either place are tried as month first.
    if (parts[0].Digits <= 2 && parts[1].Digits > 0 && makeDate(year(parts[2]), parts[0].Value, parts[1].Value, date))
        return true;
    return parts[0].Digits > 0 && parts[1].Digits <= 2 && makeDate(year(parts[2]), parts[1].Value, parts[0].Value, date);
}

bool QifValues::ReadAmount(QStringView text, bool decimalComma, double &value)
{
    text = text.trimmed();
    const QChar decimal = decimalComma ? u',' : u'.';
    const QChar grouping = decimalComma ? u'.' : u',';
    QString plain;
    bool digits = false;
    bool separator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == u'-' || c == u'+') && i == 0) {
            plain += c;
        } else if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            plain += c;
            digits = true;
        } else if (c == decimal && !separator) {
            plain += u'.';
            separator = true;
        } else if (c != grouping || separator || !digits) {
            return false;
        }
    }
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok && digits;
}
