// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnsbydata.h"

#include <algorithm>
#include <vector>

#include "core/import/columnkeywords.h"
#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/import/typemarkers.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"
#include "core/recognition/matchhelper.h"

namespace
{

namespace Keywords = ColumnKeywords;

// What a column's name says, worked out once per scan rather than once per cell.
struct TColumnName
{
    QString Name;
    bool MayBeCodeColumn = false;   // "BAI" or "CODE": a type column of bank codes, not words
    bool NamedType = false;         // "TYPE" anywhere
    bool NamedNotMemo = false;      // "FLAG", "AMOUNT", "DATE" or "METHOD" anywhere
    bool NeverTypeColumn = false;   // begins with "METHOD" or "TAX"
};

// Declared ahead because NamesCodes calls it before its definition further down.
QString UpperAscii(const QString &text);

// Whether the upper-cased name holds "BAI" or "CODE". An ASCII name, by far the most common,
// needs no Unicode case mapping.
bool NamesCodes(const QString &name)
{
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString upper = ascii ? UpperAscii(name) : name.toUpper();
    return upper.contains(QLatin1String("BAI")) || upper.contains(QLatin1String("CODE"));
}

// Builds one entry per header name, in the same order, so entry k describes field k of every row.
// The braced values follow the member order of TColumnName, so reordering its fields would
// silently swap the flags.
std::vector<TColumnName> DescribeColumns(const QStringList &names)
{
    std::vector<TColumnName> columns;
    columns.reserve(static_cast<size_t>(names.size()));
    for (const QString &name : names) {
        columns.push_back({name, NamesCodes(name),
                           TMatchHelper::Match(name, Keywords::TypeName(), false, false),
                           TMatchHelper::Match(name, Keywords::NotMemoNames(), false, false),
                           TMatchHelper::Match(name, Keywords::NotTypeColumnStarts(), false, true)});
    }
    return columns;
}

// Only a to z are raised. Every other character, including non-ASCII letters in cell values, keeps
// its case: "cr 1" becomes "CR 1".
QString UpperAscii(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

// Whether `word` followed by a comma occurs in `words` ("CR" in "…,CR,DR,…", but also "R").
bool InWordList(const QString &words, const QString &word)
{
    // Tries every occurrence, stepping one past the last find. With words "CR,DR," and word "R",
    // the first find is at index 1 and index 2 holds ',', so the answer is true. A find at the
    // very end, with no comma after it, never counts.
    for (qsizetype from = words.indexOf(word); from >= 0; from = words.indexOf(word, from + 1)) {
        const qsizetype after = from + word.size();
        if (after < words.size() && words.at(after) == QLatin1Char(','))
            return true;
    }
    return false;
}

// 1-based position of the first `c` in `text`, 0 when absent.
qsizetype Position(const QString &text, QChar c)
{
    // indexOf gives -1 when `c` is absent, so adding one yields 0 there and 1-based positions
    // otherwise.
    return text.indexOf(c) + 1;
}

// Keeps its state across rows: the used columns, the money and memo candidates, and whether the
// type column was dropped. Rows go through ScanRow in file order, and Finish runs once at the end.
class TDataScan
{
public:
    TDataScan(const QStringList &names, TCSVConfig &config)
        : FColumns(DescribeColumns(names)), FConfig(config),
          FDecimalSeparator(LocaleInfo().DecimalSeparator.isEmpty() ? QLatin1Char('.')
                                                                    : LocaleInfo().DecimalSeparator.front())
    {
        // Starts from the columns the names already gave a role, so the data scan only fills the
        // rest.
        GetUsedColumnNames(config, FUsed);
    }

    // Scans one row; true once every column has a role.
    bool ScanRow(const QStringList &fields)
    {
        // Reset for each row. Only the first money-like cell of a row counts towards the money
        // candidates, so a balance column to the right of an amount is not taken.
        FRowCandidate = false;
        for (size_t k = 0; k < FColumns.size(); ++k) {
            const qsizetype index = static_cast<qsizetype>(k);
            // Fields missing from a short row read as empty and are skipped like empty cells.
            const QString value = index < fields.size() ? UpperAscii(fields.at(index).trimmed()) : QString();
            if (!value.isEmpty())
                ScanCell(k, value);
        }
        // Counts entries, not distinct names. A column listed under two roles counts twice.
        return FUsed.size() >= static_cast<qsizetype>(FColumns.size());
    }

    void Finish()
    {
        // The column that qualified first becomes money out and the second money in. A single
        // candidate becomes the signed amount column.
        if (!FSecondCandidate.isEmpty()) {
            FConfig.AmountOutField = FFirstCandidate;
            FConfig.AmountInField = FSecondCandidate;
        } else if (!FFirstCandidate.isEmpty()) {
            FConfig.AmountField = FFirstCandidate;
        }
        if (FConfig.MemoField.isEmpty() && !FMemoCandidate.isEmpty())
            FConfig.MemoField = FMemoCandidate;
    }

private:
    void ScanCell(size_t k, const QString &value)
    {
        const TColumnName &column = FColumns[k];
        // Runs before the used check, because the type column being tested is itself in FUsed.
        // Once dropped, the same cell goes on to compete for other roles.
        DropWordlessTypeColumn(column, value);
        if (FUsed.contains(column.Name))
            return;
        const QString cleaned = TAmountHelper::AmountCleanup(value);
        double amount = 0;
        const bool isAmount = TAmountHelper::TryConvertAmount(cleaned, amount, true);
        double date = 0;
        // The date test comes first. Once a cell reads as a date, its column takes no other role,
        // even when the date column is already set.
        if (TDateHelper::ConvertDate(value, date, 0)) {
            if (FConfig.DateField.isEmpty())
                Use(FConfig.DateField, column.Name);
            return;
        }
        // Money candidates are only gathered while no money column is known from the names, and
        // only until a second one is found.
        if (NoMoneyColumn() && isAmount && FSecondCandidate.isEmpty() && !FRowCandidate) {
            NoteMoneyCandidate(k, value, cleaned);
            return;
        }
        ScanOtherRoles(column, value, isAmount);
    }

    // A column called "Type" that holds "Online", "Card" … is no debit/credit marker.
    void DropWordlessTypeColumn(const TColumnName &column, const QString &value)
    {
        if (column.Name != FConfig.ColumnTypeField || !FUsed.contains(column.Name)
            || InWordList(Keywords::TypeWordsKept(), value) || ReadTypeMarker(value) != TTypeMarker::None
            || column.MayBeCodeColumn)
            return;
        // Removes one entry from FUsed and sets FTypeCleared. From then on no column becomes the
        // type column from data, and columns named "TYPE" may become the memo.
        FConfig.ColumnTypeField.clear();
        FUsed.removeOne(column.Name);
        FTypeCleared = true;
    }

    bool NoMoneyColumn() const
    {
        return FConfig.AmountField.isEmpty() && FConfig.AmountInField.isEmpty() && FConfig.AmountOutField.isEmpty();
    }

    // A money value has two decimals («12.50», «1.234,56»), or follows the first money column
    // («-3.5» in a money-in column right of a money-out column).
    bool IsMoneyValue(size_t k, const QString &value, const QString &cleaned) const
    {
        const qsizetype twoFromEnd = cleaned.size() - 2;
        // Position is 1-based, so equality means the first '.' or ',' has exactly two characters
        // after it. For "12.50": 5 - 2 = 3, and '.' is at position 3. For "1.234,56": 8 - 2 = 6,
        // and ',' is at position 6.
        if (twoFromEnd == Position(cleaned, QLatin1Char('.')) || twoFromEnd == Position(cleaned, QLatin1Char(',')))
            return true;
        // Covers a money-in cell next to an empty money-out cell, where the first candidate sat in
        // column k - 1.
        if (!FFirstCandidate.isEmpty() && k >= 2 && FColumns[k - 1].Name == FFirstCandidate)
            return true;
        return FDecimalSeparator != QLatin1Char('.') && Position(cleaned, FDecimalSeparator) == value.size() - 2;
    }

    void NoteMoneyCandidate(size_t k, const QString &value, const QString &cleaned)
    {
        if (!IsMoneyValue(k, value, cleaned))
            return;
        const QString &name = FColumns[k].Name;
        // A cell of a column already noted only marks the row, so the rest of that row's cells are
        // not counted as money.
        if (name == FFirstCandidate || name == FSecondCandidate) {
            FRowCandidate = true;
            return;
        }
        if (FFirstCandidate.isEmpty())
            FFirstCandidate = name;
        else
            FSecondCandidate = name;
        FRowCandidate = true;
    }

    void ScanOtherRoles(const TColumnName &column, const QString &value, bool isAmount)
    {
        if (value == QLatin1String("*") && FConfig.ClearedField.isEmpty()) {
            Use(FConfig.ClearedField, column.Name);
            return;
        }
        // A three-letter currency code gets no role here, which also keeps a currency column from
        // being taken as the memo.
        if (value.size() == 3 && InWordList(Keywords::CurrencyCodes(), value) && FConfig.CurrencyField.isEmpty())
            return;
        // Debit or credit words only make a type column when a money column is set or noted, since
        // a type column only signs amounts.
        if (InWordList(Keywords::TypeWordsFound(), value) && MoneyColumnKnown() && FConfig.ColumnTypeField.isEmpty()
            && !FTypeCleared && !column.NeverTypeColumn) {
            Use(FConfig.ColumnTypeField, column.Name);
            return;
        }
        // The date test of this cell failed above already; IsDate would answer the same.
        if (isAmount || TAmountHelper::isThisEAmount(value))
            return;
        if ((column.NamedType && !FTypeCleared) || column.NamedNotMemo)
            return;
        if (!FConfig.MemoField.isEmpty() || !FConfig.NameField.isEmpty())
            return;
        // The longest single value seen so far wins. A tie keeps the earlier column. The memo
        // candidate is not added to FUsed.
        if (value.size() > FMemoLength) {
            FMemoCandidate = column.Name;
            FMemoLength = value.size();
        }
    }

    // Also true for a candidate noted in an earlier cell, before Finish has assigned it.
    bool MoneyColumnKnown() const { return !NoMoneyColumn() || !FFirstCandidate.isEmpty(); }

    void Use(QString &field, const QString &name)
    {
        field = name;
        // Marks the column so its later cells return early in ScanCell.
        FUsed.append(name);
    }

    const std::vector<TColumnName> FColumns;
    TCSVConfig &FConfig;
    const QChar FDecimalSeparator;
    QStringList FUsed;
    QString FFirstCandidate;
    QString FSecondCandidate;
    QString FMemoCandidate;
    qsizetype FMemoLength = 0;
    // Set once and never reset during the scan.
    bool FTypeCleared = false;
    bool FRowCandidate = false;
};

} // namespace

bool MatchColumnsByData(const QStringList &lines, TCSVConfig &config)
{
    if (lines.isEmpty())
        return false;
    QStringList names;
    GetHeaderNames(lines, names, config);
    // A header line adds one, and StartLine above 1 adds StartLine - 1. With a header and
    // StartLine 3, the data begins at index 3; with no header and StartLine 0, it begins at index
    // 0.
    const qsizetype firstDataLine = (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
    if (firstDataLine >= lines.size())
        return false;

    TDataScan scan(names, config);
    QStringList fields;
    for (qsizetype i = firstDataLine; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // An opening-balance line is skipped before splitting, so its values cannot influence any
        // role.
        if (TMatchHelper::Match(line, Keywords::OpeningBalance(), false, false))
            continue;
        SplitCSVLine(line, fields, config.CFieldSeparator);
        // The early return skips Finish, so money and memo candidates from this scan are not
        // applied.
        if (scan.ScanRow(fields))
            return true;
    }
    scan.Finish();
    return false;
}

void GetUsedColumnNames(const TCSVConfig &config, QStringList &names)
{
    names.clear();
    // Empty role fields are skipped, so only assigned columns are listed.
    const auto add = [&names](const QString &name) {
        if (!name.isEmpty())
            names.append(name);
    };
    for (const QString *role :
         {&config.DateField, &config.MemoField, &config.CheckField, &config.AmountField, &config.AmountInField,
          &config.AmountOutField, &config.ReferenceField, &config.Reference2Field, &config.AccountField,
          &config.AccountIDField, &config.AccountTypeField, &config.AddressField, &config.CategoryField,
          &config.TagField, &config.ClassField, &config.IIFTypeField, &config.Memo2Field, &config.ClearedField,
          &config.ReimbursedField, &config.InvestmentActionField, &config.SecurityNameField, &config.PriceField,
          &config.QuantityField, &config.CommissionField, &config.AmountTransferredField, &config.CurrencyField,
          &config.BankIDField, &config.ColumnTypeField})
        add(*role);
    // Split roles are numbered from 1 through SplitCount inclusive.
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k)
        add(config.SplitField(k));
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k)
        add(config.SplitCategoryField(k));
    for (const QString *role :
         {&config.BalanceField, &config.NameField, &config.NameTypeField, &config.EntryField,
          &config.AdjustmentField, &config.NotesField, &config.DescriptionField, &config.BillableField,
          &config.ParentAccountNameField, &config.ParentAccountTypeField, &config.ParentAccountIDField,
          &config.ParentClassField, &config.InvItemFIeld, &config.TickerField})
        add(*role);
}
