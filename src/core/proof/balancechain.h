// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QString>

class TParsedAccount;
class TParsedTransaction;

// Why a row breaks the running balance, judged from the difference between the balance printed
// on the row and the one the chain expects there.
enum class TBalanceBreakKind {
    MissingRow,    // the balance moved by money no row shows: a row of the statement is missing
    ExtraRow,      // the balance did not move by this row's amount: a duplicated or extra row
    WrongSign,     // the balance moved by the amount with the other sign
    AmountMisread, // the balance moved by the amount times a power of ten: its decimals were misread
};

struct TBalanceBreak
{
    TParsedTransaction *Transaction = nullptr; // the row whose printed balance does not follow; not owned
    TBalanceBreakKind Kind = TBalanceBreakKind::MissingRow;
    double Expected = 0; // the balance the chain expects after this row
    double Found = 0;    // the balance printed on it
};

// The running-balance proof of one account of one statement.
struct TAccountBalanceChain
{
    TParsedAccount *Account = nullptr; // not owned; accounts outlive the loads
    int Rows = 0;                      // the account's rows in the statement
    int Agree = 0;                     // rows the chain confirms (the first row defines the opening)
    int Unchecked = 0;                 // rows after the last printed balance: nothing confirms them
    std::vector<TBalanceBreak> Breaks; // in chain order, oldest first
    double Opening = 0;                // before the oldest row
    double Closing = 0;                // the newest printed balance
    bool NewestFirst = false;          // the statement lists its newest row first
    bool SignsFlipped = false;         // every amount had to be negated for the chain to agree
};

// Checks the running balance of a statement: for each account, every printed balance must be the
// one before it plus the amounts between them, the rows read in file order or, for statements
// printed newest first, in reverse file order (the reading with more agreeing rows wins, file
// order on a tie). Rows without a balance are carried into the next printed balance. Amounts and
// balances are compared in thousandths, exactly.
class TBalanceChain
{
public:
    TBalanceChain() = delete;

    // `rows`: the transactions of one statement in file order (not owned). Accounts whose rows
    // print no balance get no entry. When every step of an account agrees with the amounts
    // negated and none as read, the result is that of the negated amounts with SignsFlipped set;
    // the amounts themselves are left to the caller.
    static std::vector<TAccountBalanceChain> Check(const std::vector<TParsedTransaction *> &rows);

    // «a row missing», «a duplicated or extra row», «the amount with the wrong sign», «an amount
    // read wrong».
    static QString KindText(TBalanceBreakKind kind);
};
