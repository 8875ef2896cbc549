// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/import/cardsigns.h"
#include "core/model/parsedtransaction.h"

struct TCSVConfig;

// Why a row of a statement table was not kept as a transaction.
enum class TLeftOutReason {
    BalanceRow,       // an opening or closing balance («Saldo iniziale», «CLOSING BALANCE»)
    TotalLine,        // a totals line below the table («TOTAL:;;1234.56», an undated «Summe»
                      // row below every dated one)
    Notice,           // a row without an amount (a rate-change letter) where no balance shows
    NoDate,           // a row whose date did not convert
    InvestmentInBank, // a security on a row of a bank or card account
};
inline constexpr int LeftOutReasonCount = 5;

struct TLeftOutRow
{
    qsizetype Line = 0; // 0-based line number in the parsed lines
    TLeftOutReason Reason = TLeftOutReason::BalanceRow;
};

// What one parse left out, and why.
struct TLeftOutRows
{
    // Recognition found neither a date nor a money column: the text holds no statement table
    // and none of its rows became a transaction (they are not counted below).
    bool NoStatementTable = false;
    std::array<int, LeftOutReasonCount> Counts {};
    // Every left-out row in line order of its decision (the rows left out at the end of the
    // parse follow the others).
    std::vector<TLeftOutRow> Rows;
    TCardSignChange CardSigns = TCardSignChange::None;

    int Count(TLeftOutReason reason) const { return Counts[std::size_t(reason)]; }
    int Total() const;
    void Add(qsizetype line, TLeftOutReason reason);
};

// Decides which interpreted rows of one parse are transactions. The parse loop hands it every
// row the interpreter accepted (Take); once every date is final, Finish removes the rows that
// turned out not to be transactions and puts the signs of a card statement right.
//
//  - no date and no money column: nothing is a transaction;
//  - a memo or payee that equals a balance phrase (after upper-casing, spaces and punctuation
//    removed): an opening/closing balance, whatever its date and amount;
//  - a security on a row of a bank or card account;
//  - (at the end) a row without a date: a total line when no dated row follows it and a cell
//    starts with a total word;
//  - (at the end) a row with neither amount nor quantity, when no date column was found or the
//    statement shows no running balance (a balance column, or a column of two-decimal numbers
//    that differs from the amount on most rows).
class TRowFilter
{
public:
    TRowFilter(const QStringList &Header, const TCSVConfig &config);

    // False when T (interpreted from Row, line `line` of the lines) is left out now; the filter
    // then counts it. A kept row is remembered with its place in the transaction list.
    bool Take(qsizetype line, const QStringList &Row, const TParsedTransaction &T);
    // A totals line ended the table.
    void NoteTotalLine(qsizetype line) { FResult.Add(line, TLeftOutReason::TotalLine); }
    // transactions[first…] are the rows taken, in order. Removes (and destroys, last to first) the
    // rows without a date and the notices, renumbers Row of those that stay, and changes the
    // signs of a card statement. Returns how many were removed.
    int Finish(std::vector<TParsedTransactionPtr> &transactions, std::size_t first);

    const TLeftOutRows &Result() const { return FResult; }

    // Whether text equals a balance phrase (the whole text, not its start: «Solde prix
    // prestations» is a fee).
    static bool IsBalancePhrase(const QString &text);

private:
    void ObserveBalance(const QStringList &Row, double amount);
    bool ShowsRunningBalance() const;
    bool IsNotice(const TParsedTransaction &T, bool runningBalance) const;
    // The rows of transactions[first…] that Finish leaves out, as places among the rows taken.
    std::vector<bool> LeftOutAtEnd(const std::vector<TParsedTransactionPtr> &transactions, std::size_t first);
    void ApplyCardSigns(const std::vector<TParsedTransactionPtr> &transactions, std::size_t first,
                        const std::vector<bool> &leftOut, bool runningBalance);

    bool FNoTable = false;
    bool FDateColumn = false;
    bool FBalanceColumn = false;
    qsizetype FDateIndex = -1, FAmountIndex = -1;
    TCardSigns FCardSigns;
    // Rows taken, and those that Finish must look at again (no date or no amount when taken;
    // converting the dates again never takes a date away): place among the rows taken and line.
    std::size_t FTaken = 0;
    std::vector<std::pair<std::size_t, qsizetype>> FCandidates;
    // The line of the last row taken with a date, and the undated rows taken that start a cell
    // with a total word: those below it are the table's footer.
    qsizetype FLastDatedLine = -1;
    std::vector<qsizetype> FTotalWordLines;
    // Per row taken, while the card rule is active: its card phrase.
    std::vector<TCardPhrase> FPhrases;
    // Per column: rows whose cell is a two-decimal number other than the row's amount.
    std::vector<int> FBalanceLike;
    TLeftOutRows FResult;
};
