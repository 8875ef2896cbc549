// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/statementyear.h"

#include <QRegularExpression>

#include "core/import/csvconfig.h"
#include "core/recognition/datehelper.h"

namespace
{

// Accepts only the ASCII digits 0 to 9, which QChar::isDigit would widen to other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A run of one or two digits from p on; p moves past it.
int smallNumber(QStringView text, qsizetype &p)
{
    const qsizetype start = p;
    int value = 0;
    // Reads at most three digits, so that a run of three or more is rejected below rather than
    // read as a prefix: «123» leaves p - start at 3 and gives -1.
    while (p < text.size() && isDigit(text[p]) && p - start < 3)
        value = value * 10 + (text[p++].unicode() - u'0');
    return (p == start || p - start > 2) ? -1 : value;
}

TStatementMonth later(const TStatementMonth &a, const TStatementMonth &b)
{
    if (!b.Valid())
        return a;
    // Months compare as Year * 12 + Month, so 2024-01 (24289) is later than 2023-12 (24288); an
    // invalid candidate never replaces a valid one.
    return !a.Valid() || b.Year * 12 + b.Month > a.Year * 12 + a.Month ? b : a;
}

// «2024年01月», «2024-01», «01/2024» (no piece of a longer date), «January 2024».
TStatementMonth monthOfLine(const QString &line)
{
    // The look-behind and look-ahead refuse a match bordered by a digit or by a separator that
    // continues with a digit, so «2024-01-15» and «15.01.2024» name no month; groups 1 and 2 hold
    // a year-first form, groups 3 and 4 a month-first one.
    static const QRegularExpression numeric(
        u"(?<![\\d/.-])(?:(\\d{4})\\s*(?:年|[/.-])\\s*(\\d{1,2})|(\\d{1,2})[/.-](\\d{4}))(?![\\d]|[/.-]\\d)"_qs);
    static const QRegularExpression named(u"(\\p{L}{3,})\\.?,?\\s+(\\d{4})(?!\\d)"_qs);
    TStatementMonth found;
    for (auto it = numeric.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool yearFirst = m.capturedLength(1) > 0;
        found = later(found, { (yearFirst ? m.captured(1) : m.captured(4)).toInt(),
                                 (yearFirst ? m.captured(2) : m.captured(3)).toInt() });
    }
    for (auto it = named.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A month number that LocateMonth gives outside 1 to 12 fails Valid, and later keeps the
        // previous result.
        found = later(found, { m.captured(2).toInt(), TDateHelper::LocateMonth(m.captured(1)) });
    }
    return found;
}

} // namespace

TStatementMonth FindStatementMonth(const QStringList &lines, const TCSVConfig &config)
{
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).trimmed().isEmpty())
        ++first;
    // The table's first line is the header line (StartLine, 1-based); everything above it is title.
    const qsizetype tableStart = first + (config.StartLine > 1 ? config.StartLine - 1 : 0);
    TStatementMonth month;
    for (qsizetype i = first; i < tableStart && i < lines.size(); ++i)
        month = later(month, monthOfLine(lines.at(i)));
    return month;
}

bool IsYearlessDate(QStringView text)
{
    text = text.trimmed();
    qsizetype p = 0;
    if (smallNumber(text, p) < 1 || p >= text.size())
        return false;
    const QChar separator = text[p];
    if (separator != u'/' && separator != u'.' && separator != u'-')
        return false;
    ++p;
    if (smallNumber(text, p) < 1)
        return false;
    // A closing dot is taken only with dots as the separator, so «29-12.» is refused.
    if (p < text.size() && text[p] == u'.' && separator == u'.')
        ++p; // «29.12.»
    // «12/29/2024» stops at the second slash and is refused.
    return p == text.size() || text[p] == u' ' || text[p] == u'T';
}

int YearOfYearlessDate(int month, int day, const TStatementMonth &statement, const QDate &today)
{
    if (statement.Valid())
        return month > statement.Month ? statement.Year - 1 : statement.Year;
    const int year = today.year();
    // 29 February of a common year is checked in the last leap year before it.
    QDate date(year, month, day);
    if (!date.isValid())
        date = QDate(year - year % 4, month, day);
    return date > today ? year - 1 : year;
}

void DateYearlessTransactions(const std::vector<TParsedTransactionPtr> &transactions, std::size_t first,
    const TStatementMonth &statement, const QDate &today)
{
    for (std::size_t i = first; i < transactions.size(); ++i) {
        TParsedTransaction &T = *transactions[i];
        if (T.Date() == 0 || !IsYearlessDate(T.RawDate()))
            continue;
        const QDate date = TDateHelper::ToQDate(T.Date());
        const int year = YearOfYearlessDate(date.month(), date.day(), statement, today);
        const double day = TDateHelper::EncodeDate(year, date.month(), date.day());
        // A non-positive encoded day leaves the transaction's date unchanged.
        if (day > 0)
            T.SetDate(day + 13.0 / 24.0);
    }
}
