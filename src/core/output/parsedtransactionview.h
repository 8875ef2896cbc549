// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <string_view>

#include <QString>
#include <QStringList>

class TParsedTransaction;

// The titles of the transaction view's columns in column order. A column's number is its position
// here; the Col* constants of TParsedTransactionView are derived from this list.
namespace TransactionViewColumns
{
inline constexpr std::array<std::u16string_view, 39> Titles = {
    u"Row #",
    u"Date",
    u"Amount",
    u"Deposit",
    u"Withdrawal",
    u"Name (Payee/r)",
    u"Category",
    u"Tags",
    u"Memo",
    u"Doc/Check #",
    u"Address",
    u"Cleared",
    u"Reimburse",
    u"Investment Action",
    u"Security ID",
    u"Security Name",
    u"Ticker",
    u"Price",
    u"Quantity of Shares",
    u"Commission",
    u"DEBIT/CREDIT",
    u"Account Name",
    u"Account Type",
    u"Split 1",
    u"Split Category 1",
    u"Split 2",
    u"Split Category 2",
    u"Split 3",
    u"Split Category 3",
    u"Split 4",
    u"Split Category 4",
    u"Split 5",
    u"Split Category 5",
    u"Split 6",
    u"Split Category 6",
    u"Split 7",
    u"Split Category 7",
    u"Split 8",
    u"Split Category 8",
};

consteval int ColumnOf(std::u16string_view title)
{
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        if (Titles[i] == title)
            return int(i);
    }
    throw "not a view column title";
}
} // namespace TransactionViewColumns

// The tabular view of transactions shown in the review grid: column titles, the text of every
// cell, the right-aligned titles and the date and number patterns the cells use. Class-level
// operations only. Two pattern sets are kept, the view set (current at start) and the output set;
// SetFormats copies one into the current patterns. Reset restores the start-up state (tests).
class TParsedTransactionView
{
public:
    TParsedTransactionView() = delete;

    static constexpr int ColRow = TransactionViewColumns::ColumnOf(u"Row #");
    static constexpr int ColDate = TransactionViewColumns::ColumnOf(u"Date");
    static constexpr int ColAmount = TransactionViewColumns::ColumnOf(u"Amount");
    static constexpr int ColDeposit = TransactionViewColumns::ColumnOf(u"Deposit");
    static constexpr int ColWithdrawal = TransactionViewColumns::ColumnOf(u"Withdrawal");
    static constexpr int ColPayee = TransactionViewColumns::ColumnOf(u"Name (Payee/r)");
    static constexpr int ColCategory = TransactionViewColumns::ColumnOf(u"Category");
    static constexpr int ColTags = TransactionViewColumns::ColumnOf(u"Tags");
    static constexpr int ColMemo = TransactionViewColumns::ColumnOf(u"Memo");
    static constexpr int ColCheckNum = TransactionViewColumns::ColumnOf(u"Doc/Check #");
    static constexpr int ColAddress = TransactionViewColumns::ColumnOf(u"Address");
    static constexpr int ColCleared = TransactionViewColumns::ColumnOf(u"Cleared");
    static constexpr int ColReimbursed = TransactionViewColumns::ColumnOf(u"Reimburse");
    static constexpr int ColInvestmentAction = TransactionViewColumns::ColumnOf(u"Investment Action");
    static constexpr int ColSecurityID = TransactionViewColumns::ColumnOf(u"Security ID");
    static constexpr int ColSecurityName = TransactionViewColumns::ColumnOf(u"Security Name");
    static constexpr int ColTicker = TransactionViewColumns::ColumnOf(u"Ticker");
    static constexpr int ColPrice = TransactionViewColumns::ColumnOf(u"Price");
    static constexpr int ColQuantity = TransactionViewColumns::ColumnOf(u"Quantity of Shares");
    static constexpr int ColCommission = TransactionViewColumns::ColumnOf(u"Commission");
    static constexpr int ColTransType = TransactionViewColumns::ColumnOf(u"DEBIT/CREDIT");
    static constexpr int ColAccountName = TransactionViewColumns::ColumnOf(u"Account Name");
    static constexpr int ColAccountType = TransactionViewColumns::ColumnOf(u"Account Type");
    // Split part k (0-based, below SplitColumnCount) has its amount in ColSplit1 + 2k and its
    // category in ColSplitCategory1 + 2k.
    static constexpr int ColSplit1 = TransactionViewColumns::ColumnOf(u"Split 1");
    static constexpr int ColSplitCategory1 = TransactionViewColumns::ColumnOf(u"Split Category 1");
    static constexpr int SplitColumnCount = 8;

    // The 39 titles in column order; built on first use, kept until exit.
    static const QStringList &Header();
    // Titles of right-aligned columns; titles that are not view columns have no effect.
    static const QStringList &RightColumns();
    // Whether the grid compares column N as numbers (Row #, Date, Amount, Deposit, Withdrawal,
    // Price, Quantity of Shares, Commission).
    static bool IsNumericColumn(int N);

    // The cell of column N for T with the current patterns; empty for an N that is no column.
    static QString ColumnValue(const TParsedTransaction &T, int N);
    // The text column N shows as T stores it (payee, memo, check number, ...), for reading a
    // million cells without copying them; null for the columns whose cells are made (numbers,
    // dates, account, splits) and for an N that is no column. ColumnValue answers the same text.
    static const QString *StoredText(const TParsedTransaction &T, int N);
    // Makes the output set (output true) or the view set current, empties existingRow and fills
    // it with the cells of every column. Returns existingRow.
    static QStringList &CSVRow(const TParsedTransaction &T, bool output, QStringList &existingRow);
    // The same into a new list.
    static QStringList CSVRow(const TParsedTransaction &T, bool output);

    // Copies the output set (true) or the view set (false) into the current patterns.
    static void SetFormats(bool output);
    // Store a pattern of one set; the current patterns change at the next SetFormats or CSVRow.
    // Date patterns are formatter patterns (TDateHelper::NormalizeDateFormat); number patterns
    // as TNumberPattern reads them, where a leading "," groups thousands.
    static void SetViewDateFormat(const QString &s);
    static void SetViewAmountFormat(const QString &s);
    static void SetViewPriceFormat(const QString &s);
    static void SetViewQuantityFormat(const QString &s);
    static void SetOutputDateFormat(const QString &s);
    static void SetOutputAmountFormat(const QString &s);
    static void SetOutputPriceFormat(const QString &s);
    static void SetOutputQuantityFormat(const QString &s);

    // The start-up patterns, with the view set current.
    static void Reset();
};
