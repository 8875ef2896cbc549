// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QString>

#include "core/qifcheck/qifreader.h"

// What pairing compares of one transaction record: its day, its amount and its two texts.
struct TQIFRecordKey
{
    QString Date;   // ISO («2024-03-15») when the "D" value reads in the date pattern, else as written
    QString Amount; // in thousandths when the amount reads as a number, else as written
    QString Payee;  // the "P" value, spaces around it removed
    QString Memo;   // the "M" value, likewise

    // The key of record: the date read in datePattern (an output pattern as QifValues::ReadDate
    // takes it), the amount of its "T" line (else "U", else "Q") read with decimalComma.
    static TQIFRecordKey Of(const TQIFFileRecord &record, const QString &datePattern, bool decimalComma);
};

// How a statement transaction found its record.
enum class TQIFPairing {
    None,      // no record is left with its date and amount
    Exact,     // date, amount, payee and memo are the same
    TextsDiffer, // date and amount are the same, the payee, the memo or both differ
};

// The one-to-one pairing of a statement's transactions with the records of a QIF file.
struct TQIFRecordPairing
{
    // Per transaction, in the order given: the index of its record, or -1; and how it was paired.
    std::vector<qsizetype> RecordOf;
    std::vector<TQIFPairing> Kind;
    // The indexes of the records no transaction took, in file order.
    std::vector<qsizetype> Unpaired;

    // Pairs every transaction with at most one record and every record with at most one
    // transaction, among those of the same date and amount: first those whose payee and memo are
    // both the same, then those sharing one of the two, then the rest; each time the transactions
    // in their order take the first record left in file order. Two identical transactions of one
    // day so take two identical records, and a third stays unpaired.
    static TQIFRecordPairing Pair(const std::vector<TQIFRecordKey> &transactions,
                                  const std::vector<TQIFRecordKey> &records);
};

// Whether record holds a transaction: it stands in a "!Type:" section of transactions (Bank,
// Cash, CCard, Invst, Oth A, Oth L), or before any header and with a "D" line.
bool IsQIFTransactionRecord(const TQIFFileRecord &record);
// The record's amount as written (trimmed): its T, else U, else Q field; empty when it has none.
QString QIFRecordAmountText(const TQIFFileRecord &record);
