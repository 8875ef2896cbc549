// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columndatacheck.h"

#include <vector>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"

namespace
{

// Enough rows to judge a column; a column empty this far down is empty in practice.
constexpr qsizetype kRowsChecked = 500;

// The cells of one column on the data rows below the header (blank lines skipped), trimmed.
class TColumnCells
{
public:
    TColumnCells(const QStringList &lines, const TCSVConfig &config) : FConfig(config)
    {
        GetHeaderNames(lines, FNames, config);
        const qsizetype first = (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
        const qsizetype last = qMin(lines.size(), first + kRowsChecked);
        for (qsizetype i = first; i < last; ++i) {
            if (!lines.at(i).trimmed().isEmpty())
                FRows.append(lines.at(i));
        }
    }

    // The cells of `column` row by row; empty when the column is unknown.
    QStringList Cells(const QString &column) const
    {
        QStringList cells;
        const qsizetype index = FindColumn(column, FNames);
        if (index < 0)
            return cells;
        cells.reserve(FRows.size());
        QString scratch;
        for (const QString &row : FRows)
            cells.append(CSVFieldAt(row, index, FConfig.CFieldSeparator, scratch).trimmed().toString());
        return cells;
    }

private:
    const TCSVConfig &FConfig;
    QStringList FNames;
    QStringList FRows;
};

bool IsDateCell(const QString &cell, const QString &dateFormat)
{
    double date = 0;
    return TDateHelper::ConvertDate(cell, date, dateFormat, 0);
}

bool IsAmountCell(const QString &cell)
{
    double amount = 0;
    return TAmountHelper::TryConvertAmount(cell, amount, false);
}

// Empty on every row, or most of its non-empty cells no dates.
bool DatesUnconfirmed(const QStringList &cells, const QString &dateFormat)
{
    qsizetype filled = 0;
    qsizetype dates = 0;
    for (const QString &cell : cells) {
        if (cell.isEmpty())
            continue;
        ++filled;
        if (IsDateCell(cell, dateFormat))
            ++dates;
    }
    return filled == 0 || dates * 2 < filled;
}

// Which rows count for the money columns: those with a date, or all without a date column.
std::vector<bool> DatedRows(const TColumnCells &table, const TCSVConfig &config, qsizetype rowCount)
{
    if (config.DateField.isEmpty())
        return std::vector<bool>(static_cast<size_t>(rowCount), true);
    const QStringList dates = table.Cells(config.DateField);
    std::vector<bool> dated(static_cast<size_t>(rowCount), false);
    for (qsizetype i = 0; i < dates.size() && i < rowCount; ++i)
        dated[static_cast<size_t>(i)] = IsDateCell(dates.at(i), config.CDateFormat);
    return dated;
}

// What one money column holds on the dated rows.
struct TMoneyCells
{
    qsizetype Filled = 0;
    qsizetype Amounts = 0;
    qsizetype Dashes = 0; // cells that are a lone «-»: a placeholder, not a zero
};

TMoneyCells CountMoneyCells(const QStringList &cells, const std::vector<bool> &dated)
{
    TMoneyCells counts;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString &cell = cells.at(i);
        if (cell.isEmpty() || !dated[static_cast<size_t>(i)])
            continue;
        ++counts.Filled;
        if (cell == QLatin1String("-"))
            ++counts.Dashes;
        else if (IsAmountCell(cell))
            ++counts.Amounts;
    }
    return counts;
}

// The money columns of `config` with the other side of an in/out pair.
struct TMoneyColumn
{
    QString Name;
    QString Partner;
};

std::vector<TMoneyColumn> MoneyColumns(const TCSVConfig &config)
{
    std::vector<TMoneyColumn> columns;
    if (!config.AmountField.isEmpty())
        columns.push_back({config.AmountField, QString()});
    if (!config.AmountInField.isEmpty())
        columns.push_back({config.AmountInField, config.AmountOutField});
    if (!config.AmountOutField.isEmpty() && config.AmountOutField != config.AmountInField)
        columns.push_back({config.AmountOutField, config.AmountInField});
    return columns;
}

bool RejectMoneyColumns(const TColumnCells &table, const TCSVConfig &config, TRejectedColumns &rejected)
{
    const std::vector<TMoneyColumn> columns = MoneyColumns(config);
    if (columns.empty())
        return false;
    const QStringList first = table.Cells(columns.front().Name);
    const std::vector<bool> dated = DatedRows(table, config, first.size());
    bool any = false;
    for (const TMoneyColumn &column : columns) {
        const TMoneyCells cells = CountMoneyCells(table.Cells(column.Name), dated);
        // «-» stands for an empty cell; a column of nothing else is no money column.
        const qsizetype values = cells.Filled - cells.Dashes;
        bool unconfirmed = values == 0 || cells.Amounts * 2 < values;
        // One side of an in/out pair may go unused in a statement: it stays while the other
        // side holds values.
        if (cells.Filled == 0 && !column.Partner.isEmpty())
            unconfirmed = CountMoneyCells(table.Cells(column.Partner), dated).Filled == 0;
        if (unconfirmed && !rejected.Money.contains(column.Name)) {
            rejected.Money.append(column.Name);
            any = true;
        }
    }
    return any;
}

} // namespace

bool RejectUnconfirmedColumns(const QStringList &lines, const TCSVConfig &config, TRejectedColumns &rejected)
{
    const TColumnCells table(lines, config);
    if (!config.DateField.isEmpty() && !rejected.Dates.contains(config.DateField)
        && DatesUnconfirmed(table.Cells(config.DateField), config.CDateFormat)) {
        rejected.Dates.append(config.DateField);
        return true;
    }
    return RejectMoneyColumns(table, config, rejected);
}

bool ColumnHoldsNegativeAmount(const QStringList &lines, const TCSVConfig &config, const QString &column)
{
    const TColumnCells table(lines, config);
    for (const QString &cell : table.Cells(column)) {
        double amount = 0;
        if (!cell.isEmpty() && TAmountHelper::TryConvertAmount(cell, amount, false) && amount < 0)
            return true;
    }
    return false;
}
