// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "core/import/csvconfig.h"

class TParsedTransaction;

// Reads the rows of one statement into transactions under an import configuration. The columns
// that the configuration's roles name are looked up once, when the interpreter is made for the
// statement's column names; a row is then read by position, exactly as GetFieldValue would read
// it by name.
class TRowInterpreter
{
public:
    TRowInterpreter(const QStringList &Header, const TCSVConfig &config);

    // Fills T (a new transaction without account) from Row, in this order: date (today when no
    // date column is mapped; an empty date cell takes the cell of the other date column), debit/credit marker of the type column, check number, references,
    // amount (one signed column, or separate in and out columns, or one column read with the
    // marker's sign), payee, memo (the Memo2Field column when the memo cell is empty; with
    // continuation columns Memo2, Memo3, … of a memo column named Memo1), plain text fields, security, numbers, account (attached with AssignAccount
    // under aLabel), splits and investment fields. Values that do not convert leave their
    // property unset. Returns true when T is a transaction: touched, and with a non-zero date,
    // amount or quantity. Never throws.
    bool RowToTransaction(const QStringList &Row, TParsedTransaction &T, const QString &aLabel) const;

private:
    // A role's column: whether the role is mapped at all, and where its column is (-1 when no
    // column has the name).
    struct TColumn
    {
        bool Set = false;
        qsizetype Index = -1;
    };
    TColumn Resolve(const QString &name) const;
    static QString Value(const QStringList &Row, TColumn column);

    void ReadDate(const QStringList &Row, TParsedTransaction &T) const;
    void ReadType(const QStringList &Row, TParsedTransaction &T) const;
    void ReadCheckAndReferences(const QStringList &Row, TParsedTransaction &T) const;
    void ReadAmount(const QStringList &Row, TParsedTransaction &T) const;
    void ReadPayeeAndMemo(const QStringList &Row, TParsedTransaction &T) const;
    void ReadPlainFields(const QStringList &Row, TParsedTransaction &T) const;
    void ReadSecurityAndNumbers(const QStringList &Row, TParsedTransaction &T) const;
    void ReadAccount(const QStringList &Row, TParsedTransaction &T, const QString &aLabel) const;
    void ReadSplits(const QStringList &Row, TParsedTransaction &T) const;
    static void CompleteInvestment(TParsedTransaction &T);

    QStringList FHeader;
    TCSVConfig FConfig;
    qsizetype FOtherDate = -1; // the second date column, for rows whose date cell is empty
    TColumn FDate, FType, FCheck, FReference, FReference2;
    TColumn FAmount, FAmountIn, FAmountOut;
    bool FInOutSameColumn = false;
    TColumn FName, FMemo;
    TColumn FMemoFallback; // fills the memo of a row whose memo cell is empty
    bool FMemoContinued = false;
    std::vector<qsizetype> FMemoContinuation;
    TColumn FCategory, FTag, FParentClass, FClass, FIIFType, FInvItem, FAddress, FCleared, FReimbursed,
        FInvestmentAction;
    TColumn FSecurityName, FTicker, FPrice, FQuantity, FCommission, FAmountTransferred, FBalance;
    TColumn FBankID, FAccount, FAccountID, FCurrency, FAccountType;
    TColumn FSplit[TCSVConfig::SplitCount], FSplitCategory[TCSVConfig::SplitCount];
};

// One row read on its own: TRowInterpreter(Header, config).RowToTransaction(Row, T, aLabel).
// Header holds the column names of the statement, Row the fields of the row (at least as many).
bool RowToTransaction(const QStringList &Header, const QStringList &Row, TParsedTransaction &T, const QString &aLabel,
                      const TCSVConfig &config);
