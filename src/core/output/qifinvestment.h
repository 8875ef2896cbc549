// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

class TParsedAccount;
class TParsedTransaction;

// The action texts of investment records that name no QIF action (see QIFInvestment::Action).
struct TQIFUnknownActions
{
    qsizetype Records = 0; // how many records carry one
    qsizetype Count = 0; // how many different texts (letter case ignored)
    QStringList First; // the first of them (at most QIFUnknownActionSamples), as the records hold them
};

inline constexpr qsizetype QIFUnknownActionSamples = 3;

// Investment records of a QIF file: which transactions are written under "!Type:Invst", the QIF
// action each carries, and the account block they are written in. A reader takes the records
// under "!Type:Bank" as bank records ("NBUY" is a check number there, a purchase a deposit), so an
// investment never stands in a bank account's block.
namespace QIFInvestment
{
// Whether T is an investment on its own: it names a security, or holds a quantity of shares or a
// price. An action alone is not enough: a column named like "Transaction Type" is taken for the
// action column of a card statement, whose «Purchase» and «Sale» are no trades.
bool HoldsInvestment(const TParsedTransaction &T);

// Whether T, written on its own, is an investment record: it holds an investment, or its
// account's QIF type is "Invst".
bool IsInvestmentRecord(const TParsedTransaction &T);

// Whether the transactions of list (same positions) are written as investment records: those
// that hold an investment, every one of an account whose QIF type is "Invst", and those of an
// account that holds investments whose action is a QIF action (the interest or fee of a
// brokerage statement stays with its trades). Null entries are not allowed.
std::vector<char> InvestmentRecords(const QList<TParsedTransaction *> &list);

// The QIF action of T written as an investment record. The action text is read as
// TQIFParser::GetInvestmentAction reads it («Buy Shares» is a purchase), then as a QIF action
// name or a word of InvestmentActionWords; «Buy» with the memo «Change in Market Value» is a
// reinvested dividend. A text that names nothing, or no text, gives the action that moves money
// the way the amount does: with shares Buy for money out, Sell for money in (ShrsIn for none);
// without shares MiscExp for money out, else MiscInc. known is false exactly when a text was
// there and named nothing.
QString Action(const TParsedTransaction &T, bool &known);

// The action texts of the investment records of list (flags as InvestmentRecords gives them)
// that name no QIF action, in list order.
TQIFUnknownActions UnknownActions(const QList<TParsedTransaction *> &list, const std::vector<char> &investment);

// The name of the investment account that A's investment records are written in: A's own name
// when all its records are investments (or A's type is "Invst"); A's name + " Investments" when A
// also has bank records, which keep A's name; "Investments" without an account.
QString AccountName(const TParsedAccount *A, bool besideBankRecords);

// Empties QIFLines and writes the header of an investment account's records to it: the account
// block ("!Account", "N" + name, "TInvst", "^"), also appended to AccountLines, then
// "!Type:Invst". Every target gets the block: a reader that is not told the account would put
// the records into the bank account it imports into.
QStringList &AccountHeader(const QString &name, QStringList &QIFLines, QStringList &AccountLines);
} // namespace QIFInvestment
