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
        CannotOpen,     // the file cannot be opened (missing, no permission)
        Locked,         // cannot be opened, and another program holds it open (its lock file lies beside it)
        NotWorkbook,    // readable, but no workbook of a kind we read (XLS or XLSX)
        Encrypted,      // protected with a password: an XLS FILEPASS record, an XLSX in an encrypted container
        Truncated,      // the file ends before its own structure does (an interrupted download or copy)
        Corrupt,        // the container opened but a part of it is malformed
        TooLarge,       // past one of the limits of TWorkbookOptions
    };
    Code code = Code::Ok;
    QString details;    // what exactly failed, for the user's message, logs and tests
    QStringList lines;  // one per sheet row of the used range, every row with every column

    bool ok() const { return code == Code::Ok; }
};

// The limits keep memory in proportion to what a file holds, whatever sizes it declares: a
// workbook past one of them is refused with TooLarge, never read in part.
struct TWorkbookOptions
{
    QString separator = QStringLiteral(",");
    QString decimalSeparator = QStringLiteral(".");
    // The inflated size of one archive entry and of all entries read (XLSX); the size of the
    // file and of its workbook stream (XLS).
    qint64 maxEntryBytes = 256LL * 1024 * 1024;
    qint64 maxTotalBytes = 512LL * 1024 * 1024;
    // Cells holding a value in the sheet read: ten million, a million rows of ten columns.
    qint64 maxCells = 10'000'000;
    // Characters of all cell text, each cell counted (a shared string as often as it is used),
    // plus the separators of the used range: 128 M characters, 256 MB as UTF-16.
    qint64 maxTextChars = 128LL * 1024 * 1024;
    // Rows times columns of the used range (row 1 and column A to the last cell holding a value),
    // which is what the lines are padded to: twelve million.
    qint64 maxRangeCells = 12'000'000;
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
