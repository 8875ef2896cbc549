// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/wholenumbermoney.h"

#include <optional>
#include <vector>

#include <QDate>

#include "core/import/columnsbydata.h"
#include "core/import/csvconfig.h"
#include "core/import/datatable.h"
#include "core/recognition/amounthelper.h"

namespace
{

constexpr int MaxDigits = 12;
// The pair and balance searches compare columns with each other; a table wider than any
// statement (a line of thousands of numbers) would make that work grow with the square and the
// cube of its width, so only the first columns of whole numbers are looked at.
constexpr size_t MaxWholeColumns = 64;

enum class CellKind
{
    Empty,
    Whole,
    Other,
};

struct TCell
{
    CellKind Kind = CellKind::Empty;
    qint64 Value = 0;
};

// One column of whole numbers: its position and the value of each row (0 for an empty cell).
struct TWholeColumn
{
    qsizetype Index = -1;
    std::vector<qint64> Values;
    std::vector<bool> Filled;
};

bool IsGroupSeparator(QChar c)
{
    return c == u',' || c == u' ' || c == u'\'' || c == u'\u00A0';
}

// The digits of «3146» or «40,000» (groups of three after a first group of one to three), or
// the empty text.
QString Digits(QStringView text)
{
    QString digits;
    qsizetype group = -1; // digits since the last separator; -1 before the first one
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            group += group >= 0 ? 1 : 0;
        } else if (IsGroupSeparator(c) && (group < 0 ? !digits.isEmpty() && digits.size() <= 3 : group == 3)) {
            group = 0;
        } else {
            return {};
        }
    }
    return group < 0 || group == 3 ? digits : QString();
}

// «20230407»: a date written without separators, not an amount.
bool IsCompactDate(const QString &text)
{
    return text.size() == 8 && (text.startsWith(u"19"_qs) || text.startsWith(u"20"_qs))
        && QDate::fromString(text, u"yyyyMMdd"_qs).isValid();
}

// «-3086», «(500)», «500-», «+40,000».
QStringView WithoutSign(const QString &text, bool &negative)
{
    QStringView number(text);
    negative = false;
    if (number.size() > 2 && number.startsWith(u'(') && number.endsWith(u')')) {
        negative = true;
        return number.sliced(1, number.size() - 2);
    }
    if (number.startsWith(u'-') || number.startsWith(u'+')) {
        negative = number.startsWith(u'-');
        return number.sliced(1);
    }
    if (number.endsWith(u'-')) {
        negative = true;
        return number.chopped(1);
    }
    return number;
}

TCell ReadCell(const QString &text)
{
    if (text.isEmpty())
        return {};
    bool negative = false;
    const QString digits = Digits(WithoutSign(text, negative).trimmed());
    if (digits.isEmpty() || digits.size() > MaxDigits || (digits.size() > 1 && digits.startsWith(u'0'))
        || IsCompactDate(text))
        return {CellKind::Other, 0};
    // The row reader must read the same number from the cell.
    const qint64 value = negative ? -digits.toLongLong() : digits.toLongLong();
    double read = 0;
    if (!TAmountHelper::TryConvertAmount(text, read, false) || read != static_cast<double>(value))
        return {CellKind::Other, 0};
    return {CellKind::Whole, value};
}

// One value on every row: a sign or a multiplier, an account number.
bool IsConstant(const TWholeColumn &column)
{
    int filled = 0;
    std::optional<qint64> first;
    for (size_t r = 0; r < column.Values.size(); ++r) {
        if (!column.Filled[r])
            continue;
        ++filled;
        if (!first)
            first = column.Values[r];
        else if (*first != column.Values[r])
            return false;
    }
    return filled >= 2;
}

std::optional<TWholeColumn> ReadWholeColumn(const TDataTable &table, qsizetype index)
{
    TWholeColumn column{index, {}, {}};
    bool any = false;
    for (const QStringList &row : table.Rows) {
        const TCell cell = ReadCell(table.Cell(row, index));
        if (cell.Kind == CellKind::Other)
            return std::nullopt;
        any = any || cell.Kind == CellKind::Whole;
        column.Values.push_back(cell.Value);
        column.Filled.push_back(cell.Kind == CellKind::Whole);
    }
    if (!any || IsConstant(column))
        return std::nullopt;
    return column;
}

std::vector<TWholeColumn> WholeColumns(const TDataTable &table, const TCSVConfig &config)
{
    QStringList used;
    GetUsedColumnNames(config, used);
    std::vector<TWholeColumn> columns;
    for (qsizetype k = 0; k < table.ColumnCount() && columns.size() < MaxWholeColumns; ++k) {
        if (used.contains(table.Names.at(k), Qt::CaseInsensitive))
            continue;
        if (std::optional<TWholeColumn> column = ReadWholeColumn(table, k))
            columns.push_back(std::move(*column));
    }
    return columns;
}

bool HasNegative(const TWholeColumn &column)
{
    for (const qint64 v : column.Values) {
        if (v < 0)
            return true;
    }
    return false;
}

// Whether `balance` moves by `change` from row to row, the rows read oldest first or newest
// first, with at least one step to check.
bool IsRunningBalance(const TWholeColumn &balance, const std::vector<qint64> &change)
{
    bool oldestFirst = true;
    bool newestFirst = true;
    int steps = 0;
    for (size_t r = 1; r < change.size(); ++r) {
        if (!balance.Filled[r] || !balance.Filled[r - 1])
            continue;
        ++steps;
        oldestFirst = oldestFirst && balance.Values[r] - balance.Values[r - 1] == change[r];
        newestFirst = newestFirst && balance.Values[r - 1] - balance.Values[r] == change[r - 1];
    }
    return steps > 0 && (oldestFirst || newestFirst);
}

std::vector<qint64> Difference(const TWholeColumn &in, const TWholeColumn &out)
{
    std::vector<qint64> change(in.Values.size());
    for (size_t r = 0; r < change.size(); ++r)
        change[r] = in.Values[r] - out.Values[r];
    return change;
}

bool NeverOnTheSameRow(const TWholeColumn &a, const TWholeColumn &b)
{
    bool aUsed = false;
    bool bUsed = false;
    for (size_t r = 0; r < a.Values.size(); ++r) {
        if (a.Values[r] != 0 && b.Values[r] != 0)
            return false;
        aUsed = aUsed || a.Values[r] != 0;
        bUsed = bUsed || b.Values[r] != 0;
    }
    return aUsed && bUsed;
}

// The column that is a running balance of `change`, or -1.
qsizetype BalanceOf(const std::vector<TWholeColumn> &columns, size_t amount)
{
    for (size_t k = 0; k < columns.size(); ++k) {
        if (k != amount && IsRunningBalance(columns[k], columns[amount].Values))
            return static_cast<qsizetype>(k);
    }
    return -1;
}

// Of the columns holding a negative value, one that a balance column follows (an overdrawn
// balance holds negative values too), else the first.
bool MatchSignedAmount(const std::vector<TWholeColumn> &columns, const TDataTable &table, TCSVConfig &config)
{
    std::optional<size_t> amount;
    qsizetype balance = -1;
    for (size_t k = 0; k < columns.size() && balance < 0; ++k) {
        if (!HasNegative(columns[k]))
            continue;
        balance = BalanceOf(columns, k);
        if (!amount || balance >= 0)
            amount = k;
    }
    if (!amount)
        return false;
    config.AmountField = table.Names.at(columns[*amount].Index);
    if (balance >= 0 && config.BalanceField.isEmpty())
        config.BalanceField = table.Names.at(columns[static_cast<size_t>(balance)].Index);
    return true;
}

// In and out, in either order, proved by a balance column right of both.
bool MatchPair(const std::vector<TWholeColumn> &columns, size_t i, size_t j, const TDataTable &table,
               TCSVConfig &config)
{
    for (size_t k = j + 1; k < columns.size(); ++k) {
        for (const auto &[in, out] : {std::pair(i, j), std::pair(j, i)}) {
            if (!IsRunningBalance(columns[k], Difference(columns[in], columns[out])))
                continue;
            config.AmountInField = table.Names.at(columns[in].Index);
            config.AmountOutField = table.Names.at(columns[out].Index);
            if (config.BalanceField.isEmpty())
                config.BalanceField = table.Names.at(columns[k].Index);
            return true;
        }
    }
    return false;
}

void MatchInOutPair(const std::vector<TWholeColumn> &columns, const TDataTable &table, TCSVConfig &config)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        for (size_t j = i + 1; j < columns.size(); ++j) {
            if (NeverOnTheSameRow(columns[i], columns[j]) && MatchPair(columns, i, j, table, config))
                return;
        }
    }
}

} // namespace

void MatchWholeNumberMoney(const TDataTable &table, TCSVConfig &config)
{
    if (!config.AmountField.isEmpty() || !config.AmountInField.isEmpty() || !config.AmountOutField.isEmpty())
        return;
    const std::vector<TWholeColumn> columns = WholeColumns(table, config);
    if (!MatchSignedAmount(columns, table, config))
        MatchInOutPair(columns, table, config);
}
