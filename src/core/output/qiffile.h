// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/output/qifinvestment.h"
#include "core/output/qifparser.h"

class TParsedTransaction;

// Why a QIF file could not be written.
enum class TQIFWriteError {
    None,
    CannotOpen, // the folder is missing, the name is a folder, no right to create the file …
    ReadOnly, // an earlier file of that name is marked read-only
    CannotWrite, // writing or replacing the file failed (disk full …)
};

// The texts of a written file (payees, memos, categories, account and security names, …) that
// hold a character the file's code page cannot hold: each such character was written as "?".
struct TQIFLostTexts
{
    // How many different texts lost a character.
    qsizetype Count = 0;
    // The first of them in the order found (at most QIFLostTextSamples), as they were before
    // writing: the account and security lists first, then records in the order of the given list.
    QStringList First;
};

// How many of the texts that lost a character a result names.
inline constexpr qsizetype QIFLostTextSamples = 3;

struct TQIFWriteResult
{
    TQIFWriteError Code = TQIFWriteError::None;
    QString Message; // why, without the file name (the system's description when it gave one); empty on success
    TQIFLostTexts Lost; // of a written file
    TQIFUnknownActions UnknownActions; // of a written file: written with the action their amounts suggest
    bool Ok() const { return Code == TQIFWriteError::None; }
};

// «cannot write <fileName>: <reason>», the reason starting in lower case.
QString QIFWriteFailureText(const QString &fileName, const TQIFWriteResult &result);

// The whole QIF text of the transactions, CR LF after every line: the transactions ordered by
// ParsedTransactionByAccount and grouped under their account headers (an account's investment
// records, see QIFInvestment, after its bank records under an investment account header of their
// own), preceded by the account list between "!Option:AutoSwitch" and "!Clear:AutoSwitch" (when
// there are account blocks) and the list of securities that have a ticker. The list is not changed and owns nothing.
// No transactions give the header line "!Type:Bank" alone.
QString QIFFileText(QList<TParsedTransaction *> transactions, const TQIFOptions &options);

// Writes the text of QIFFileText to fileName in codePage (QIFOutputCodePage gives the target's);
// UTF-8 starts with a byte-order mark when the target's encoding asks for one (YNAB). The text goes to a temporary file in the same folder
// that replaces fileName only when complete, so a failure leaves an earlier file untouched and no
// partial file behind. A file marked read-only is not replaced. The records are made in the order
// of the list and held until they are written in output order: as bytes in UTF-8 and the
// single-byte code pages, otherwise as one text (two bytes a character). A text with a character
// the code page cannot hold is still written (the character as "?") and named in the result's
// Lost; the encoding itself finds such records, so a file that loses nothing costs no more.
TQIFWriteResult WriteQIFFile(const QString &fileName, QList<TParsedTransaction *> transactions,
                             const TQIFOptions &options, int codePage);

// The texts that WriteQIFFile would name in its result's Lost for the same transactions, options
// and code page, found without writing (in the order of the file) so that the user can be asked
// before a file is written.
TQIFLostTexts QIFLostTexts(QList<TParsedTransaction *> transactions, const TQIFOptions &options, int codePage);
