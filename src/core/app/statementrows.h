// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/app/sessionobserver.h"
#include "core/import/csvconfig.h"

class TConversionSession;
class TParsedTransaction;

// One row of a statement table and what its load made of it: a transaction, a row left out for a
// reason, or neither (a row in which no date, amount or quantity could be read).
struct TStatementRow
{
    QString Statement; // the label of its load: the statement's file name
    qsizetype Line = 0; // from 1, among the statement's lines as read (blank lines at its top not counted)
    QString Text; // the line as read
    TParsedTransaction *Transaction = nullptr; // what it became, or null; owned by the session
    std::optional<TLeftOutReason> LeftOut; // why the load left it out
};

// Listens to a conversion session while it loads statements and keeps every row of their tables
// (each line the parse delivered as a row, and the total lines it stopped at), with the
// transaction each became, and the session's messages. The rows of a parse that a second parse
// of the same load replaced are dropped.
class TStatementRowCollector : public ISessionObserver
{
public:
    // The session whose loads are collected; it must outlive the loads it is watched for. Rows are
    // taken from the loads that finish after this call.
    void Watch(const TConversionSession &session);

    // The rows of every finished load, in load order and line order.
    const std::vector<TStatementRow> &Rows() const { return FRows; }
    // The messages the session showed, in order.
    const QStringList &Messages() const { return FMessages; }

    bool ShowMessage(const QString &text, TMessageKind kind) override;
    void SourceHeader(const QStringList &header, const QStringList &lines, QChar separator) override;
    void SourceRow(unsigned rowNumber, const QStringList &row) override;
    void RowsLeftOut(const std::vector<TLeftOutRow> &rows) override;
    void LoadFinished(bool foundTransactions) override;

private:
    struct TDeliveredRow
    {
        qsizetype Line = 0; // 0-based
        QStringList Fields;
    };
    // The delivered rows that became transactions, in line order, for the `made` transactions of
    // the load.
    std::vector<const TDeliveredRow *> TransactionRows(const std::vector<TDeliveredRow> &candidates,
                                                       std::size_t made) const;
    void AddLoad(const std::vector<TParsedTransaction *> &made);

    const TConversionSession *FSession = nullptr;
    std::size_t FTaken = 0; // the session's transactions already given to rows
    bool FParsed = false; // a parse delivered its header since the last finished load
    QStringList FHeader;
    QStringList FLines;
    std::vector<TDeliveredRow> FDelivered;
    std::vector<TLeftOutRow> FLeftOut;
    std::vector<TStatementRow> FRows;
    QStringList FMessages;
};
