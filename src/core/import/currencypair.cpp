// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/currencypair.h"

#include <optional>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/import/datatable.h"
#include "core/recognition/amounthelper.h"

namespace
{

bool IsCode(QStringView text)
{
    return text.size() == 3 && TAmountHelper::Currencies().contains(text.toString().toUpper());
}

// The code written in an amount cell: a run of three letters, «CNY13.50», «12,50 eur».
QString CodeInCell(const QString &cell)
{
    for (qsizetype i = 0; i < cell.size();) {
        if (!cell.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < cell.size() && cell.at(end).isLetter())
            ++end;
        const QStringView run = QStringView(cell).sliced(i, end - i);
        if (IsCode(run))
            return run.toString().toUpper();
        i = end;
    }
    return {};
}

// The currency of one amount cell: in the cell, else in the column `side` steps away (0: none).
QString CodeOf(const TDataTable &table, const QStringList &row, qsizetype column, qsizetype side)
{
    const QString inCell = CodeInCell(table.Cell(row, column));
    if (!inCell.isEmpty() || side == 0)
        return inCell;
    const QString beside = table.Cell(row, column + side);
    return IsCode(beside) ? beside.toUpper() : QString();
}

// On which side of both amount columns a column of codes stands (+1 after, -1 before, 0
// neither): «Amount,Currency,Settled,Settled currency» reads the codes after each amount.
qsizetype CodeSide(const TDataTable &table, qsizetype amount, qsizetype other)
{
    for (const qsizetype side : {1, -1}) {
        if (amount + side == other || other + side == amount)
            continue;
        bool codes = !table.Rows.empty();
        for (const QStringList &row : table.Rows)
            codes = codes && IsCode(table.Cell(row, amount + side)) && IsCode(table.Cell(row, other + side));
        if (codes)
            return side;
    }
    return 0;
}

std::optional<double> AmountOf(const TDataTable &table, const QStringList &row, qsizetype column)
{
    const QString cell = table.Cell(row, column);
    double value = 0;
    if (cell.isEmpty() || !TAmountHelper::TryConvertAmount(cell, value, false))
        return std::nullopt;
    return value;
}

// What comparing two money columns row by row shows.
struct TComparison
{
    int Rows = 0;           // rows with both amounts
    int Equal = 0;          // rows where the amounts are equal
    bool CodesExplain = true; // every differing row has two different codes
    QString FirstCode;      // the code of the other column on the first row
    bool OtherConstant = true; // the other column's code is the same on every row
    bool AmountConstant = true;
};

void CompareRow(const TDataTable &table, const QStringList &row, qsizetype amount, qsizetype other, qsizetype side,
                TComparison &result, QString &firstAmountCode)
{
    const std::optional<double> a = AmountOf(table, row, amount);
    const std::optional<double> b = AmountOf(table, row, other);
    if (!a || !b)
        return;
    const QString codeA = CodeOf(table, row, amount, side);
    const QString codeB = CodeOf(table, row, other, side);
    if (result.Rows++ == 0) {
        result.FirstCode = codeB;
        firstAmountCode = codeA;
    }
    result.OtherConstant = result.OtherConstant && !codeB.isEmpty() && codeB == result.FirstCode;
    result.AmountConstant = result.AmountConstant && codeA == firstAmountCode;
    if (qRound64(*a * 100) == qRound64(*b * 100))
        ++result.Equal;
    else
        result.CodesExplain = result.CodesExplain && !codeA.isEmpty() && !codeB.isEmpty() && codeA != codeB;
}

TComparison Compare(const TDataTable &table, qsizetype amount, qsizetype other)
{
    TComparison result;
    QString firstAmountCode;
    const qsizetype side = CodeSide(table, amount, other);
    for (const QStringList &row : table.Rows)
        CompareRow(table, row, amount, other, side, result, firstAmountCode);
    return result;
}

bool IsSettledTwin(const TComparison &c)
{
    return c.Rows >= 2 && c.Equal * 2 > c.Rows && c.Equal < c.Rows && c.CodesExplain && c.OtherConstant
        && !c.AmountConstant;
}

} // namespace

void PreferSettledCurrency(const TDataTable &table, TCSVConfig &config)
{
    if (config.AmountField.isEmpty())
        return;
    const qsizetype amount = FindColumn(config.AmountField, table.Names);
    if (amount < 0)
        return;
    for (qsizetype other = 0; other < table.ColumnCount(); ++other) {
        if (other != amount && IsSettledTwin(Compare(table, amount, other))) {
            config.AmountField = table.Names.at(other);
            return;
        }
    }
}
