// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <span>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/output/qiftargets.h"

class TParsedAccount;
class TParsedTransaction;

// The writer options passed with every record.
struct TQIFOptions
{
    bool QIFDecimalComma = false; // "," instead of "." in every number
    int AmountDecimals = 2; // decimals of "T" and "$" values, 0..13
    int SharesDecimals = 6; // decimals of "I", "Q" and "O" values, 0..13
    bool AlwaysMarkCleared = true; // "C*" on every record (where the target has a "C" line)
    quint8 QIFTarget = QIFTargetQuicken2018Win;
};

// Turns transactions and accounts into QIF records and account headers, adapted to the QIF
// target. Class-level operations only. The one process-wide value is the user's output date
// pattern, "MM/DD'YYYY" at start (Reset restores it, for tests).
//
// QIF lines: a header line begins with "!"; a field line is a code followed by the value
// («D03/15'2019», «T-45.67»); a record ends with a line "^". A field line whose value is empty is
// never written.
class TQIFParser
{
public:
    TQIFParser() = delete;

    // --- Output dates ---------------------------------------------------------------------------

    // The target's fixed output date pattern ("MM/DD'YYYY", "DD/MM/YY", …), or empty when the
    // target takes the user's pattern (Banktivity, MS Money or other, YNAB).
    static QString OutputDateFormatForTarget(quint8 QIFTarget);
    // The user's output date pattern, used for targets without a fixed one.
    static void SetDateFormat(const QString &s);
    static const QString &DateFormat();
    static void Reset();

    // --- Records --------------------------------------------------------------------------------

    // Empties QIFLines and fills it with the record of T, "^" last: an investment record (action,
    // security, magnitudes; see QIFInvestment) when QIFInvestment::IsInvestmentRecord(T), else a
    // bank record. Returns QIFLines.
    static QStringList &TransactionToQIF(const TParsedTransaction &T, QStringList &QIFLines, bool QIFDecimalComma,
                                         int AmountDecimals, int SharesDecimals, bool AlwaysMarkCleared,
                                         quint8 QIFTarget);
    static QStringList &TransactionToQIF(const TParsedTransaction &T, QStringList &QIFLines,
                                         const TQIFOptions &options);
    // Appends the record of T to out as text, every line followed by CR LF: the same lines as
    // TransactionToQIF, without a list in between (the file writer's path).
    static void AppendTransactionQIF(const TParsedTransaction &T, QString &out, const TQIFOptions &options);
    // Appends the records of transactions to out in the order of the list, as AppendTransactionQIF
    // would one by one (no null entries), and to starts the position in out where each record
    // begins followed by the position where the last one ends.
    // A record is an investment record as QIFInvestment::InvestmentRecords says for the list.
    static void AppendTransactionsQIF(const QList<TParsedTransaction *> &transactions, QString &out,
                                      std::vector<qsizetype> &starts, const TQIFOptions &options);
    // The same with the investment records named: investment[i] for transactions[i] (same size).
    static void AppendTransactionsQIF(const QList<TParsedTransaction *> &transactions,
                                      std::span<const char> investment, QString &out,
                                      std::vector<qsizetype> &starts, const TQIFOptions &options);
    // Appends QIFType + QIFValue to QIFLines when QIFValue is not empty.
    static void TransactionItemToQIF(QStringList &QIFLines, const QString &QIFType, const QString &QIFValue);

    // --- Accounts -------------------------------------------------------------------------------

    // Empties QIFLines, then writes the header of A's records: the account block ("!Account",
    // "N" + name, "T" + type, "^") when the target wants one, to QIFLines and to AccountLines
    // (which collects the blocks of the whole file and is not emptied); then "!Type:" + type to
    // QIFLines only. AccountCount is the number of accounts in the file. A null A (transactions
    // without an account) gets "!Type:Bank" and no block, as there is no name to announce.
    static QStringList &QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines, QStringList &AccountLines,
                                       quint8 QIFTarget, int AccountCount);
    // The QIF account type word of an account type text: "Bank", "CCard", "Cash", "Invst",
    // "Oth A", "Oth L", "Invoice", "Bill"; "Bank" for anything unrecognised.
    static QString QIFAccountType(const QString &RawAccountType);
    // Replaces the content of items with the account types a user may choose: "Bank", "CCard",
    // "Cash", "Invst", "Invoice".
    static void FillAccountTypes(QStringList &items);

    // --- Texts ----------------------------------------------------------------------------------

    // The raw action upper-cased and trimmed, with any "BUY…" (except "BUYX") made "BUY" and any
    // "SELL…" (except "SELLX") made "SELL": «Buy Shares» gives "BUY", «Div» gives "DIV".
    static QString GetInvestmentAction(const QString &RawAction);
    // Makes a text safe for a QIF line: "*" becomes "-", "…" and "!" become ".", "'", CR and LF a
    // space each. (Every value the writer puts on a field line has its CR and LF made spaces.)
    static QString Cleanup(const QString &s);
    // The text as one line: every CR and LF a space, nothing else changed.
    static QString SingleLine(const QString &s);
};
