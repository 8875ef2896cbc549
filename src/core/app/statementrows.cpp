// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/statementrows.h"

#include <algorithm>

#include <QHash>

#include "core/app/conversionsession.h"
#include "core/import/rowinterpreter.h"

void TStatementRowCollector::Watch(const TConversionSession &session)
{
    FSession = &session;
    FTaken = session.Transactions().size();
}

bool TStatementRowCollector::ShowMessage(const QString &text, TMessageKind kind)
{
    Q_UNUSED(kind);
    FMessages.append(text);
    return false;
}

// A load that found nothing parses a second time under a fresh recognition: that parse's rows are
// the ones its transactions come from.
void TStatementRowCollector::SourceHeader(const QStringList &header, const QStringList &lines, QChar separator)
{
    Q_UNUSED(separator);
    FParsed = true;
    FHeader = header;
    FLines = lines;
    FDelivered.clear();
    FLeftOut.clear();
}

void TStatementRowCollector::SourceRow(unsigned rowNumber, const QStringList &row)
{
    FDelivered.push_back({qsizetype(rowNumber), row});
}

void TStatementRowCollector::RowsLeftOut(const std::vector<TLeftOutRow> &rows)
{
    FLeftOut = rows;
}

void TStatementRowCollector::LoadFinished(bool foundTransactions)
{
    Q_UNUSED(foundTransactions);
    if (!FSession || !FParsed)
        return;
    FParsed = false;
    const std::vector<TParsedTransactionPtr> &all = FSession->Transactions();
    std::vector<TParsedTransaction *> made;
    for (std::size_t i = FTaken; i < all.size(); ++i)
        made.push_back(all[i].get());
    FTaken = all.size();
    AddLoad(made);
}

// The parse turns the rows it keeps into transactions in line order. A row in which no date,
// amount or quantity could be read is dropped without a reason; only when there are such rows is
// each kept row read again to tell them apart.
std::vector<const TStatementRowCollector::TDeliveredRow *>
TStatementRowCollector::TransactionRows(const std::vector<TDeliveredRow> &candidates, std::size_t made) const
{
    std::vector<const TDeliveredRow *> rows;
    const bool readAgain = candidates.size() != made;
    for (const TDeliveredRow &row : candidates) {
        if (readAgain) {
            const TParsedTransactionPtr T = TParsedTransaction::Create();
            if (!RowToTransaction(FHeader, row.Fields, *T, FSession->LastLabel(), FSession->Config()))
                continue;
        }
        rows.push_back(&row);
    }
    return rows;
}

void TStatementRowCollector::AddLoad(const std::vector<TParsedTransaction *> &made)
{
    QHash<qsizetype, TLeftOutReason> leftOut;
    for (const TLeftOutRow &row : FLeftOut)
        leftOut.insert(row.Line, row.Reason);
    std::vector<TDeliveredRow> candidates;
    for (const TDeliveredRow &row : FDelivered) {
        if (!leftOut.contains(row.Line))
            candidates.push_back(row);
    }
    const std::vector<const TDeliveredRow *> kept = TransactionRows(candidates, made.size());
    QHash<qsizetype, TParsedTransaction *> transactionAt;
    for (std::size_t i = 0; i < kept.size() && i < made.size(); ++i)
        transactionAt.insert(kept[i]->Line, made[i]);
    // Every delivered row, and the total lines the parse stopped at before delivering them.
    std::vector<qsizetype> lines;
    for (const TDeliveredRow &row : FDelivered)
        lines.push_back(row.Line);
    for (const TLeftOutRow &row : FLeftOut)
        lines.push_back(row.Line);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    const QString label = FSession->LastLabel();
    for (const qsizetype line : lines) {
        TStatementRow row {label, line + 1, FLines.value(line), transactionAt.value(line), std::nullopt};
        if (const auto reason = leftOut.constFind(line); reason != leftOut.cend())
            row.LeftOut = *reason;
        FRows.push_back(std::move(row));
    }
    // Should the rows read again not add up, no transaction goes unreported: those without a row
    // follow, without a line.
    for (std::size_t i = kept.size(); i < made.size(); ++i)
        FRows.push_back({label, 0, {}, made[i], std::nullopt});
}
