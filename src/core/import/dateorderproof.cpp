// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/dateorderproof.h"

#include <algorithm>
#include <bit>
#include <limits>

#include <QDate>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/recognition/datehelper.h"

namespace
{

// The order numbers double as bit positions in the masks of TDateOrderEvidence (bit 0
// month-day-year, bit 1 day-month-year, bit 2 year-month-day) and as the index
// GetDateFormatByIndex and orderName take.
constexpr int OrderCount = 3;
constexpr int MonthDayYear = 0;
constexpr int DayMonthYear = 1;
constexpr int YearMonthDay = 2;
// The year a date written without one is checked in: a leap year, so that 29 February passes.
constexpr int YearOfYearless = 2000;

// A cell of the shape a/b/c or a/b: the numbers, how many digits each had, the separator.
struct TShape
{
    int Value[3] = { 0, 0, 0 };
    int Digits[3] = { 0, 0, 0 };
    int Count = 0;
    // The separator after the first piece; a second separator must equal it.
    char16_t Separator = 0;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-';
}

// What may follow the date: a time after a space, a "T", a comma («29.12.24, 13:56») or, after
// a full date, a dash («15.01.2020-10:30:45»).
bool timeMayFollow(QStringView rest, int count)
{
    if (rest.isEmpty())
        return true;
    const QChar c = rest.front();
    if (c == u' ' || c == u'T' || c == u',')
        return true;
    return c == u'-' && count == 3 && rest.contains(u':');
}

bool readShape(QStringView cell, TShape &shape)
{
    // Trace «29.12.24, 13:56»: pieces 29, 12 and 24 of two digits each, the loop stops at three,
    // and the rest «, 13:56» starts with a comma, so the shape is accepted.
    cell = cell.trimmed();
    qsizetype p = 0;
    while (shape.Count < 3) {
        const qsizetype start = p;
        int value = 0;
        // A piece takes at most four digits; a fifth digit right after it makes the test below
        // reject the cell, and so does an empty piece.
        while (p < cell.size() && isDigit(cell[p]) && p - start < 4)
            value = value * 10 + (cell[p++].unicode() - u'0');
        if (p == start || (p < cell.size() && isDigit(cell[p])))
            return false;
        shape.Value[shape.Count] = value;
        shape.Digits[shape.Count] = int(p - start);
        ++shape.Count;
        if (shape.Count == 3 || p == cell.size() || !isSeparator(cell[p]))
            break;
        // A differing second separator ends the shape at two pieces: «12/05-2020» leaves «-2020»,
        // which timeMayFollow rejects because a dash is allowed only after three pieces.
        if (shape.Count == 2 && cell[p] != shape.Separator)
            break;
        shape.Separator = cell[p].unicode();
        ++p;
    }
    return shape.Count >= 2 && timeMayFollow(cell.sliced(p), shape.Count);
}

// The year a year piece names: two digits by the century rule, four digits after 1901.
int yearOf(int value, int digits)
{
    // Century rule: 49 gives 2049 and 50 gives 1950. Pieces of one or three digits, and four-digit
    // values up to 1901, give 0.
    if (digits == 2)
        return value < 50 ? 2000 + value : 1900 + value;
    return digits == 4 && value > 1901 ? value : 0;
}

// The day count of the shape read under an order; false when the order cannot read it.
bool dayUnder(const TShape &shape, int order, qint64 &day)
{
    int d = 0, m = 0, y = YearOfYearless;
    if (order == YearMonthDay) {
        if (shape.Count != 3)
            return false;
        y = yearOf(shape.Value[0], shape.Digits[0]);
        // A piece of more than two digits cannot be a month or day, so it becomes 0 and the QDate
        // below is invalid.
        m = shape.Digits[1] <= 2 ? shape.Value[1] : 0;
        d = shape.Digits[2] <= 2 ? shape.Value[2] : 0;
    } else {
        // Trace «13/01/2024»: month-day-year takes month 13 and fails; day-month-year gives 13
        // January 2024; year-month-day takes year 2013 and a four-digit day and fails; so only bit
        // 1 is readable.
        const int dayAt = order == MonthDayYear ? 1 : 0;
        d = shape.Digits[dayAt] <= 2 ? shape.Value[dayAt] : 0;
        m = shape.Digits[1 - dayAt] <= 2 ? shape.Value[1 - dayAt] : 0;
        if (shape.Count == 3)
            y = yearOf(shape.Value[2], shape.Digits[2]);
    }
    // A year piece no rule reads is 0, which no calendar date has.
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    // Julian day numbers make the span of an order a plain difference in days.
    day = date.toJulianDay();
    return true;
}

// What the cells of a date column say about each order, gathered one cell at a time.
class TDateOrderEvidence
{
public:
    void Add(QStringView cell)
    {
        TShape shape;
        if (!readShape(cell, shape))
            return;
        qint64 days[OrderCount] = {};
        unsigned readable = 0;
        for (int order = 0; order < OrderCount; ++order) {
            if (dayUnder(shape, order, days[order]))
                readable |= 1u << order;
        }
        // Cells no order reads count towards none of FCells, FDotted or FLongFirstPiece.
        if (readable == 0)
            return; // no date at all: a footer, a reference
        ++FCells;
        FDotted += shape.Separator == u'.' ? 1 : 0;
        FLongFirstPiece = FLongFirstPiece || shape.Digits[0] > 2;
        for (int order = 0; order < OrderCount; ++order) {
            if (readable & (1u << order)) {
                FEarliest[order] = std::min(FEarliest[order], days[order]);
                FLatest[order] = std::max(FLatest[order], days[order]);
            } else if (FPossible & (1u << order)) {
                FPossible &= ~(1u << order);
                FRuledOutBy[order] = cell.trimmed().toString();
                FRuledOutAt[order] = ++FRulings;
            }
        }
    }

    TDateOrderProof Decide(int preferredOrder) const
    {
        TDateOrderProof proof;
        proof.Possible = FPossible;
        // No readable cell: Order stays -1 with the reason NoNumericDates.
        if (FCells == 0)
            return proof;
        unsigned left = FPossible;
        // Year first needs a readable cell whose first piece has more than two digits; without one
        // it is dropped, unless it is the only order left.
        if (!FLongFirstPiece && (left & ~(1u << YearMonthDay)) != 0)
            left &= ~(1u << YearMonthDay);
        // Every order was ruled out by some cell; Order becomes preferredOrder as given, so a
        // negative one leaves the proof undecided.
        if (left == 0)
            return decided(proof, preferredOrder, TDateOrderReason::Setting);
        if (std::has_single_bit(left))
            return provedByCell(proof, std::countr_zero(left));
        return byTies(proof, left, preferredOrder);
    }

private:
    static TDateOrderProof decided(TDateOrderProof proof, int order, TDateOrderReason reason)
    {
        proof.Order = order;
        proof.Reason = reason;
        return proof;
    }

    // The cell that ruled out the last of the other orders.
    TDateOrderProof provedByCell(TDateOrderProof proof, int order) const
    {
        int last = 0;
        for (int other = 0; other < OrderCount; ++other) {
            // An order removed only by the year-first rule has FRuledOutAt 0 and is passed over,
            // so ProvingCell is the last cell that ruled out any other order.
            if (other != order && FRuledOutAt[other] > last) {
                last = FRuledOutAt[other];
                proof.ProvingCell = FRuledOutBy[other];
            }
        }
        return decided(proof, order, TDateOrderReason::ProvedByCell);
    }

    TDateOrderProof byTies(TDateOrderProof proof, unsigned left, int preferredOrder) const
    {
        qint64 shortest = std::numeric_limits<qint64>::max();
        unsigned shortestOrders = 0;
        for (int order = 0; order < OrderCount; ++order) {
            if (!(left & (1u << order)))
                continue;
            // Each order in left read every counted cell and FCells is above zero, so its earliest
            // and latest are real days, not the sentinels. «01/02/2024» with «03/02/2024» spans 60
            // days month first but 2 days day first.
            const qint64 span = FLatest[order] - FEarliest[order];
            if (span < shortest) {
                shortest = span;
                shortestOrders = 0;
            }
            if (span == shortest)
                shortestOrders |= 1u << order;
        }
        if (std::has_single_bit(shortestOrders))
            return decided(proof, std::countr_zero(shortestOrders), TDateOrderReason::SmallestSpan);
        // Equal spans, such as a single cell «05.05.2024» with span 0 both ways, go to day first
        // when every counted cell used dots.
        if (FDotted == FCells && (shortestOrders & (1u << DayMonthYear)))
            return decided(proof, DayMonthYear, TDateOrderReason::DottedDates);
        const bool preferredTied = preferredOrder >= 0 && (shortestOrders & (1u << preferredOrder));
        // Otherwise the preferred order when it is among the tied ones, else the tied order with
        // the lowest number.
        return decided(proof, preferredTied ? preferredOrder : std::countr_zero(shortestOrders),
            TDateOrderReason::Setting);
    }

    int FCells = 0;
    int FDotted = 0;
    bool FLongFirstPiece = false;
    unsigned FPossible = (1u << OrderCount) - 1;
    qint64 FEarliest[OrderCount] = { std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
        std::numeric_limits<qint64>::max() };
    qint64 FLatest[OrderCount] = { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min(),
        std::numeric_limits<qint64>::min() };
    QString FRuledOutBy[OrderCount];
    int FRuledOutAt[OrderCount] = { 0, 0, 0 };
    int FRulings = 0;
};

// Calls visit with the date column's text of every data row, as the parse would split it.
template <typename Visit>
void forEachDateCell(const QStringList &lines, const TCSVConfig &config, Visit visit)
{
    qsizetype blank = 0;
    // Leading blank lines are skipped on a copy, so StartLine counts from the first non-blank
    // line.
    while (blank < lines.size() && lines.at(blank).trimmed().isEmpty())
        ++blank;
    const QStringList table = blank == 0 ? lines : lines.mid(blank);
    QStringList names;
    if (config.DateField.isEmpty() || !GetHeaderNames(table, names, config))
        return;
    const qsizetype column = FindColumn(config.DateField, names);
    if (column < 0)
        return;
    // Same first data line as ReadDataTable: StartLine 3 with a header starts at index 3.
    const qsizetype first = (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
    QString scratch;
    for (qsizetype i = first; i < table.size(); ++i) {
        const QString &line = table.at(i);
        // The view may point into scratch, which the next row overwrites, so visit must use it
        // before returning.
        if (line.contains(config.CFieldSeparator))
            visit(CSVFieldAt(line, column, config.CFieldSeparator, scratch));
    }
}

} // namespace

TDateOrderProof ProveDateOrder(const QStringList &cells, int preferredOrder)
{
    TDateOrderEvidence evidence;
    for (const QString &cell : cells)
        evidence.Add(cell);
    return evidence.Decide(preferredOrder);
}

QStringList DateColumnCells(const QStringList &lines, const TCSVConfig &config)
{
    QStringList cells;
    // The view is copied at once, as the next row may reuse scratch.
    forEachDateCell(lines, config, [&cells](QStringView cell) { cells.append(cell.trimmed().toString()); });
    return cells;
}

TDateOrderProof ApplyDateOrderProof(const QStringList &lines, TCSVConfig &config)
{
    TDateOrderEvidence evidence;
    forEachDateCell(lines, config, [&evidence](QStringView cell) { evidence.Add(cell); });
    // The date helper's preferred order only decides ties and the case where every order was ruled
    // out.
    const TDateOrderProof proof = evidence.Decide(TDateHelper::GetDateFormatIndex(QString()));
    if (proof.Decided()) {
        config.CDateFormat = TDateHelper::GetDateFormatByIndex(proof.Order);
        TDateHelper::FixDateFormat(config.CDateFormat);
    }
    return proof;
}

namespace
{

const QString &orderName(int order)
{
    // Same numbering as the order constants; the callers here pass it only a decided proof.
    static const QString orders[OrderCount] = { TDateHelper::MDY, TDateHelper::DMY, TDateHelper::YMD };
    return orders[order];
}

// Why a decided order was taken, as a phrase: "dates written with dots put the day first".
QString reasonPhrase(const TDateOrderProof &proof)
{
    switch (proof.Reason) {
    case TDateOrderReason::ProvedByCell:
        return u"\""_qs + proof.ProvingCell + u"\" can only be read so"_qs;
    case TDateOrderReason::SmallestSpan:
        return u"it keeps the dates closest together"_qs;
    case TDateOrderReason::DottedDates:
        return u"dates written with dots put the day first"_qs;
    case TDateOrderReason::Chosen:
        return u"your choice for this file"_qs;
    case TDateOrderReason::Setting:
    case TDateOrderReason::NoNumericDates:
        break;
    }
    return u"your setting, the file cannot tell"_qs;
}

} // namespace

QString DateOrderReasonText(const TDateOrderProof &proof)
{
    // Undecided covers both no readable cell and every order ruled out under a negative preferred
    // order.
    if (!proof.Decided())
        return u"dates read one by one: no date of the form day/month/year"_qs;
    return u"dates read as "_qs + orderName(proof.Order) + u": "_qs + reasonPhrase(proof);
}

QString DateOrderSummaryText(const TDateOrderProof &proof)
{
    if (!proof.Decided())
        return u"each date read by itself"_qs;
    return orderName(proof.Order) + u" ("_qs + reasonPhrase(proof) + u')';
}
