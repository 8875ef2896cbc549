// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// The comparison of a QIF file with the statements it was converted from: every row of the
// statements' tables is accounted for, as written into a record of the file, or left out with its
// reason; the records that no row explains are listed, and so are the running-balance proof and
// the rows the export history knows.
namespace StatementComparison
{
struct TRequest
{
    QString QIFFile; // as named
    QByteArray QIFBytes; // its bytes
    // The target the file was written for; none takes the target of the settings.
    std::optional<quint8> Target;
    // «[profile] file [file …]», as on a conversion's command line.
    QStringList Statements;
};

struct TResult
{
    // A statement could not be read, or the profile named does not exist: nothing was compared.
    bool Unreadable = false;
    // A statement row that is not in the file and not left out for a reason, a row whose record
    // has other texts, a record that matches no row, or a running balance that breaks.
    bool Findings = false;
    QString Output; // one line per row that is not plainly written, then per record no row explains
    QString Errors; // the summary lines (statement rows, balance, export history) or the failure
};

// Loads the statements as a quiet conversion would, under the settings (read only) and the
// target, and compares their rows with the file's transaction records. The QIF records a row
// would give are made by the writer itself; a row matches a record of the same date (read in the
// target's date pattern) and amount, the same payee and memo preferred, one record per row.
// Reads the export history, never writes it; writes no setting.
TResult Compare(const TRequest &request);
} // namespace StatementComparison
