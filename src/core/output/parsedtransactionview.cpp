// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/parsedtransactionview.h"

#include "core/model/parsedtransaction.h"
#include "core/output/datetextcache.h"
#include "core/output/numberpattern.h"
#include "core/platform/localeinfo.h"

namespace
{

// Builds the cell texts of the transaction view from a TParsedTransaction. Text columns come
// straight from StoredText; dates, numbers and split columns are formatted with the current
// pattern set. One process-wide TViewState holds the view set, the output set and a copy of one of
// them named Current. The setters replace a pattern in one set and give that set a new generation.
// SetFormats and CSVRow copy a set into Current only when the source set or its generation
// differs, so a stored pattern reaches the cells only after the next of those calls.
QString fromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// One set of cell patterns. Number patterns are read when they are stored, not per cell.
struct TPatternSet
{
    QString Date;
    TNumberPattern Amount;
    TNumberPattern Price;
    TNumberPattern Quantity;
    quint64 Generation = 0; // changes whenever a pattern of the set is stored
};

struct TViewState
{
    TPatternSet View;
    TPatternSet Output;
    TPatternSet Current;
    // CurrentSource and CurrentGeneration record which set Current was copied from and at which
    // generation, so MakeCurrent can tell whether Current is stale.
    const TPatternSet *CurrentSource = nullptr;
    quint64 CurrentGeneration = 0;
    // Only ever grows, so no two stores or resets share a generation and a changed set never
    // matches an older CurrentGeneration.
    quint64 NextGeneration = 1;
    TDateTextCache Dates;

    TViewState() { Reset(); }

    void Reset()
    {
        const QString date = QStringLiteral("MM\"/\"DD\"/\"YYYY");
        View = {date, TNumberPattern(u",0.00;-,0.00"), TNumberPattern(u",0.000000;-,0.000000"),
                TNumberPattern(u",0.000000;-,0.000000"), NextGeneration++};
        Output = {date, TNumberPattern(u"0.00;-0.00"), TNumberPattern(u"0.000000;-0.000000"),
                  TNumberPattern(u"0.000000;-0.000000"), NextGeneration++};
        // Clearing the source makes the MakeCurrent below copy View whatever the generations say.
        CurrentSource = nullptr;
        MakeCurrent(View);
    }

    void MakeCurrent(const TPatternSet &set)
    {
        // CSVRow calls this for every row, so an unchanged set is not copied again each time.
        if (CurrentSource == &set && CurrentGeneration == set.Generation)
            return;
        // Current is a copy: later stores into View or Output leave it as it is until the next
        // MakeCurrent.
        Current = set;
        CurrentSource = &set;
        CurrentGeneration = set.Generation;
    }

    void Changed(TPatternSet &set) { set.Generation = NextGeneration++; }
};

TViewState &state()
{
    // Built on first use and kept for the whole process; Reset refills it rather than replacing
    // it.
    static TViewState viewState;
    return viewState;
}

void storeDate(TPatternSet &set, const QString &s)
{
    set.Date = s;
    state().Changed(set);
}

void storeNumber(TPatternSet &set, TNumberPattern TPatternSet::*pattern, const QString &s)
{
    set.*pattern = TNumberPattern(s);
    state().Changed(set);
}

QString number(const TNumberPattern &pattern, double value)
{
    const TLocaleInfo &locale = LocaleInfo();
    // TNumberPattern takes one QChar, so only the first character of the locale's separator is
    // used, and "." stands in when the locale gives none.
    const QChar decimal = locale.DecimalSeparator.isEmpty() ? QChar(u'.') : locale.DecimalSeparator.at(0);
    return pattern.Format(value, decimal, locale.ThousandSeparator);
}

QString splitValue(const TParsedTransaction &T, int N)
{
    // Amount and category columns alternate: N = ColSplit1 + 3 gives offset 3, part 1, odd, so the
    // category of the second split; N = ColSplit1 gives the amount of part 0.
    const int offset = N - TParsedTransactionView::ColSplit1;
    const int part = offset / 2;
    if (offset % 2 == 0)
        return number(state().Current.Amount, T.GetSplitAmounts(part));
    return T.GetSplitCategory(part);
}

} // namespace

const QStringList &TParsedTransactionView::Header()
{
    static const QStringList titles = [] {
        QStringList list;
        for (const std::u16string_view title : TransactionViewColumns::Titles)
            list << fromView(title);
        return list;
    }();
    return titles;
}

const QStringList &TParsedTransactionView::RightColumns()
{
    static const QStringList titles = [] {
        QStringList list {u"Row #"_qs, u"Debit"_qs, u"Credit"_qs, u"Amount"_qs, u"Price"_qs, u"Rate"_qs,
                          u"Quantity of Shares"_qs, u"Commission"_qs, u"Withdrawal"_qs, u"Deposit"_qs, u"Balance"_qs};
        // Only the split amount columns ("Split 1" … "Split 8") are added, not the category
        // columns.
        for (int k = 1; k <= SplitColumnCount; ++k)
            list << u"Split "_qs + QString::number(k);
        return list;
    }();
    return titles;
}

bool TParsedTransactionView::IsNumericColumn(int N)
{
    return N == ColRow || N == ColDate || N == ColAmount || N == ColDeposit || N == ColWithdrawal || N == ColPrice
        || N == ColQuantity || N == ColCommission;
}

const QString *TParsedTransactionView::StoredText(const TParsedTransaction &T, int N)
{
    switch (N) {
    case ColPayee: return &T.MappedPayee();
    case ColCategory: return &T.MappedCategory();
    case ColTags: return &T.RawTag();
    case ColMemo: return &T.Memo();
    case ColCheckNum: return &T.CheckNum();
    case ColAddress: return &T.Address();
    case ColCleared: return &T.Cleared();
    case ColReimbursed: return &T.Reimbursed();
    case ColInvestmentAction: return &T.InvestmentAction();
    case ColSecurityID: return &T.SecurityID();
    case ColSecurityName: return &T.SecurityName();
    case ColTicker: return &T.Ticker();
    case ColTransType: return &T.TransType();
    default: return nullptr;
    }
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction &T, int N)
{
    // Stored text columns are answered first, so the switch below only handles cells that have to
    // be made.
    if (const QString *text = StoredText(T, N))
        return *text;
    const TPatternSet &patterns = state().Current;
    switch (N) {
    case ColRow:
        return QString::number(T.Row());
    case ColDate:
        return state().Dates.Text(T.Date(), patterns.Date);
    case ColAmount:
        return number(patterns.Amount, T.Amount());
    case ColDeposit:
        // A zero deposit gives an empty cell rather than "0.00"; the same holds for a zero
        // withdrawal below.
        return T.AmountIn() == 0 ? QString() : number(patterns.Amount, T.AmountIn());
    case ColWithdrawal:
        return T.AmountOut() == 0 ? QString() : number(patterns.Amount, T.AmountOut());
    case ColPrice:
        return number(patterns.Price, T.Price());
    case ColQuantity:
        return number(patterns.Quantity, T.Quantity());
    case ColCommission:
        return number(patterns.Amount, T.Commission());
    case ColAccountName:
        return T.AccountName();
    case ColAccountType:
        return T.AccountRawType();
    default:
        break;
    }
    // Covers all 16 split columns, amounts and categories, from ColSplit1 to ColSplit1 + 15.
    if (N >= ColSplit1 && N < ColSplit1 + 2 * SplitColumnCount)
        return splitValue(T, N);
    // Any other N, negative or past the last column, gives an empty string.
    return QString();
}

QStringList &TParsedTransactionView::CSVRow(const TParsedTransaction &T, bool output, QStringList &existingRow)
{
    // Switching sets before the loop makes every cell of the row use the same patterns.
    SetFormats(output);
    const qsizetype count = Header().size();
    existingRow.clear();
    existingRow.reserve(count);
    // One cell per Header title, in column order.
    for (int N = 0; N < count; ++N)
        existingRow.append(ColumnValue(T, N));
    return existingRow;
}

QStringList TParsedTransactionView::CSVRow(const TParsedTransaction &T, bool output)
{
    QStringList row;
    CSVRow(T, output, row);
    return row;
}

void TParsedTransactionView::SetFormats(bool output)
{
    TViewState &s = state();
    s.MakeCurrent(output ? s.Output : s.View);
}

void TParsedTransactionView::SetViewDateFormat(const QString &s)
{
    storeDate(state().View, s);
}

void TParsedTransactionView::SetViewAmountFormat(const QString &s)
{
    storeNumber(state().View, &TPatternSet::Amount, s);
}

void TParsedTransactionView::SetViewPriceFormat(const QString &s)
{
    storeNumber(state().View, &TPatternSet::Price, s);
}

void TParsedTransactionView::SetViewQuantityFormat(const QString &s)
{
    storeNumber(state().View, &TPatternSet::Quantity, s);
}

void TParsedTransactionView::SetOutputDateFormat(const QString &s)
{
    storeDate(state().Output, s);
}

void TParsedTransactionView::SetOutputAmountFormat(const QString &s)
{
    storeNumber(state().Output, &TPatternSet::Amount, s);
}

void TParsedTransactionView::SetOutputPriceFormat(const QString &s)
{
    storeNumber(state().Output, &TPatternSet::Price, s);
}

void TParsedTransactionView::SetOutputQuantityFormat(const QString &s)
{
    storeNumber(state().Output, &TPatternSet::Quantity, s);
}

void TParsedTransactionView::Reset()
{
    // Rebuilds both sets with fresh generations and makes the view set current; every stored
    // pattern is lost.
    state().Reset();
}
