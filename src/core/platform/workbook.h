// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

// Reading a workbook's active sheet as delimited text lines, the form every statement loader
// hands to the import. Cells are written as they read in a spreadsheet: text as is, numbers with
// the given decimal separator and no grouping, booleans as TRUE/FALSE, date cells as YYYY/MM/DD
// (with " hh:mm:ss" when the cell also carries a time). A cell's line breaks (CR LF, CR or LF)
// become one space each, as a delimited statement's quoted field broken over lines is joined, so
// a row is always one line. A field that holds the separator or a quote is quoted, quotes doubled.
struct TWorkbookResult
{
    enum class Code
    {
        Ok,
        CannotOpen,     // missing, unreadable, not a workbook of the expected kind
        Corrupt,        // the container opened but a part of it is malformed
        TooLarge,       // an entry exceeds the reader's size limits
    };
    Code code = Code::Ok;
    QString details;    // for logs and tests; the user sees the loader's own message
    QStringList lines;  // one per sheet row of the used range, every row with every column

    bool ok() const { return code == Code::Ok; }
};

struct TWorkbookOptions
{
    QString separator = QStringLiteral(",");
    QString decimalSeparator = QStringLiteral(".");
    // Limits on the inflated size of one archive entry and of all entries read (XLSX).
    qint64 maxEntryBytes = 256LL * 1024 * 1024;
    qint64 maxTotalBytes = 512LL * 1024 * 1024;
};

// Reads an XLS (BIFF) or XLSX workbook, chosen by the file's content, not its name.
TWorkbookResult ReadWorkbook(const QString &fileName, const TWorkbookOptions &options);

namespace WorkbookText
{
// Formats one number cell: up to 15 significant digits, no exponent for ordinary amounts.
QString FormatNumber(double value, const QString &decimalSeparator);
// Formats a spreadsheet serial date (days since 1899-12-30, fraction = time of day).
QString FormatSerialDate(double serial, bool withTime);
// A cell's text on one line: every line break (CR LF, CR or LF) one space.
QString SingleLineCell(const QString &text);
// Joins fields into one delimited line, each on one line (SingleLineCell), quoting where needed.
QString JoinFields(const QStringList &fields, const QString &separator);

// What a cell's number format makes of its number.
enum class NumberKind
{
    Plain,
    Date,
    DateTime,
    Time,
};
// The kind of a built-in number format (the ids every XLS and XLSX writer shares).
NumberKind BuiltinNumberKind(int formatId);
// The kind of a custom format code such as "dd/mm/yyyy" or "[Red]#,##0.00".
NumberKind CustomNumberKind(const QString &formatCode);
// Formats a number cell by its kind: plain numbers with FormatNumber, dates and times as
// FormatSerialDate writes them. date1904 counts serials from 1904-01-01. A negative serial is
// no date and stays a number.
QString FormatNumberCell(double value, NumberKind kind, bool date1904, const QString &decimalSeparator);
} // namespace WorkbookText
