// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/textcolumns.h"

#include <algorithm>
#include <set>

#include "core/import/columnkeywords.h"
#include "core/import/columnsbydata.h"
#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/import/datatable.h"
#include "core/import/importwords.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/matchhelper.h"
#include "core/recognition/textutil.h"

namespace
{

constexpr int kPassCount = 3;

bool IsDebitOrCreditWord(const QString &value)
{
    const QString word = u',' + TextUtil::AsciiUpper(value) + u',';
    return ImportWords::DebitWords().contains(word) || ImportWords::CreditWords().contains(word);
}

// «DEBIT»/«CREDIT» on every row, one text on every row, or nothing at all.
bool TellsNothing(const TDataTable &table, qsizetype column)
{
    std::set<QString> values;
    bool onlyMarkers = true;
    for (const QStringList &row : table.Rows) {
        const QString value = table.Cell(row, column);
        values.insert(value);
        onlyMarkers = onlyMarkers && (value.isEmpty() || IsDebitOrCreditWord(value));
    }
    return values.size() <= 1 || onlyMarkers;
}

// Text, as opposed to numbers, amounts, dates and codes: most filled cells hold a letter and
// are no amount.
bool IsTextColumn(const TDataTable &table, qsizetype column)
{
    int filled = 0;
    int text = 0;
    for (const QStringList &row : table.Rows) {
        const QString value = table.Cell(row, column);
        if (value.isEmpty())
            continue;
        ++filled;
        const bool hasLetter = std::any_of(value.begin(), value.end(), [](QChar c) { return c.isLetter(); });
        if (hasLetter && value.size() > 3 && !TAmountHelper::isThisAmount(value))
            ++text;
    }
    return filled > 0 && text * 2 > filled;
}

// «VWZ» of «VWZ3»: the name without its closing number, empty for a name without one and for
// the generated names «Field1», «Field2» … of a statement without a header.
QString RunStem(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isDigit())
        --end;
    if (end == name.size() || end == 0 || name.startsWith(u"Field"_qs))
        return {};
    return name.left(end);
}

int DistinctValues(const TDataTable &table, qsizetype column)
{
    std::set<QString> values;
    for (const QStringList &row : table.Rows)
        values.insert(table.Cell(row, column));
    return static_cast<int>(values.size());
}

class TTextChooser
{
public:
    TTextChooser(const TDataTable &table, TCSVConfig &config) : FTable(table), FConfig(config)
    {
        GetUsedColumnNames(config, FUsed);
    }

    // Replaces `field` by the next column named like `keywords` when it tells nothing. Without
    // such a column, a column empty on every row is given up and any other is kept, marked weak.
    void Judge(QString &field, const QString &keywords)
    {
        const qsizetype column = field.isEmpty() ? -1 : FindColumn(field, FTable.Names);
        if (column < 0 || !TellsNothing(FTable, column))
            return;
        FRejected.append(field);
        const QString next = NextByName(keywords);
        if (next.isEmpty() && !IsEmpty(column)) {
            FWeak.append(field);
            return;
        }
        FUsed.removeOne(field);
        field = next;
        if (!field.isEmpty())
            FUsed.append(field);
    }

    // With no memo and no payee that tells the rows apart, the text column with the most
    // distinct values becomes the memo, and a weak payee is given up for it.
    void MemoByValues()
    {
        const bool weakPayee = FWeak.contains(FConfig.NameField);
        if (!FConfig.MemoField.isEmpty() || (!FConfig.NameField.isEmpty() && !weakPayee))
            return;
        qsizetype best = -1;
        for (qsizetype k = 0; k < FTable.ColumnCount(); ++k) {
            if (IsFree(k) && (best < 0 || DistinctValues(FTable, k) > DistinctValues(FTable, best)))
                best = k;
        }
        if (best < 0)
            return;
        Use(FConfig.MemoField, best);
        if (weakPayee)
            FConfig.NameField.clear();
    }

    // «VWZ3» taken for the memo while «VWZ1», «VWZ2» … exist: the memo starts at the first
    // column of the run, so that the reader joins the whole run in column order.
    void MemoFromStartOfRun()
    {
        const QString stem = RunStem(FConfig.MemoField);
        const QString first = stem + u'1';
        if (stem.isEmpty() || first == FConfig.MemoField || FindColumn(first, FTable.Names) < 0
            || FUsed.contains(first, Qt::CaseInsensitive))
            return;
        FUsed.removeOne(FConfig.MemoField);
        Use(FConfig.MemoField, FindColumn(first, FTable.Names));
    }

    void MemoFallback()
    {
        if (FConfig.MemoField.isEmpty() || !FConfig.Memo2Field.isEmpty())
            return;
        const qsizetype memo = FindColumn(FConfig.MemoField, FTable.Names);
        for (qsizetype step = 1; step < FTable.ColumnCount(); ++step) {
            const qsizetype k = (memo + step) % FTable.ColumnCount();
            if (IsFree(k) && FillsEmptyMemo(memo, k)) {
                Use(FConfig.Memo2Field, k);
                return;
            }
        }
    }

private:
    QString NextByName(const QString &keywords)
    {
        QStringList excluded = FUsed + FRejected;
        for (int pass = 1; pass <= kPassCount; ++pass) {
            for (;;) {
                const int index = TMatchHelper::MatchList(FTable.Names, keywords, pass == 1, pass <= 2, QString(),
                                                          &excluded, QString(), false, QString(), false);
                if (index < 0)
                    break;
                if (!TellsNothing(FTable, index))
                    return FTable.Names.at(index);
            }
        }
        return {};
    }

    // A column without a role that holds text telling the rows apart, and no part of the
    // memo's run.
    bool IsFree(qsizetype k) const
    {
        const QString &name = FTable.Names.at(k);
        const QString memoStem = RunStem(FConfig.MemoField);
        return !FUsed.contains(name, Qt::CaseInsensitive) && !FRejected.contains(name, Qt::CaseInsensitive)
            && (memoStem.isEmpty() || RunStem(name).compare(memoStem, Qt::CaseInsensitive) != 0)
            && IsTextColumn(FTable, k) && !TellsNothing(FTable, k);
    }

    bool IsEmpty(qsizetype k) const
    {
        return std::all_of(FTable.Rows.begin(), FTable.Rows.end(),
                           [this, k](const QStringList &row) { return FTable.Cell(row, k).isEmpty(); });
    }

    bool FillsEmptyMemo(qsizetype memo, qsizetype k) const
    {
        for (const QStringList &row : FTable.Rows) {
            if (FTable.Cell(row, memo).isEmpty() && !FTable.Cell(row, k).isEmpty())
                return true;
        }
        return false;
    }

    void Use(QString &field, qsizetype k)
    {
        field = FTable.Names.at(k);
        FUsed.append(field);
    }

    const TDataTable &FTable;
    TCSVConfig &FConfig;
    QStringList FUsed;
    QStringList FRejected; // columns that tell nothing
    QStringList FWeak;     // of those, the ones kept for want of another
};

} // namespace

void ChooseTextColumns(const TDataTable &table, TCSVConfig &config)
{
    if (table.Rows.size() < 2)
        return;
    TTextChooser chooser(table, config);
    chooser.Judge(config.NameField, ColumnKeywords::Payee());
    chooser.Judge(config.MemoField, ColumnKeywords::Memo());
    chooser.MemoByValues();
    chooser.MemoFromStartOfRun();
    chooser.MemoFallback();
}
