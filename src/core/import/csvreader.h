// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

struct TCSVConfig;

// Delimited statement reading: statement lines into fields, the column names of a statement and
// the lookup of a named column in a split row, plus the preparation of raw lines (broken lines
// joined, records quoted as a whole unwrapped, odd characters replaced, leading blank lines
// dropped). Nothing here keeps state but the per-load memo of very wide lines (widelinememo.h);
// SplitCSVLine alone touches the date helper (see there).
//
// "Trimmed" below always means: every character up to and including U+0020 removed at both
// ends, so tabs and control characters go as well as spaces.

// Splits one statement line into fields at `separator`. `fields` is cleared and filled.
// Each field is trimmed and unquoted: a quote at the start of a field (or right after a
// separator) opens a quoted section in which separators are text and a doubled quote stands for
// one quote. A quote elsewhere (an inch mark after a digit) is kept as text and switches quoted
// mode on, so later separators on that line belong to the field. A line quoted as a whole
// ("a,b,c" with no inner quotes) is split as its inner text. A line ending with the separator
// gets a last, empty field; an empty line gives no fields, a line without the separator one.
// Because the line is trimmed first, a leading empty field of a tab-separated line is lost.
//
// Effect on process-wide state: while dots count as date separators, a field that is a date
// written with "/" or "-" switches that rule off (TDateHelper::ConsiderDotAsSeparator(false)).
void SplitCSVLine(const QString &line, QStringList &fields, QChar separator);
// The same split with no effect on the date helper, for showing lines already parsed.
void SplitCSVFields(const QString &line, QStringList &fields, QChar separator);
// Field number `column` (0-based) of the line as SplitCSVFields splits it, without making the
// fields before it or after it: the view points into `line`, or into `scratch` when the field
// had doubled quotes to join; valid while both are unchanged. A missing field (or a negative
// column) gives an empty view. No effect on the date helper.
QStringView CSVFieldAt(QStringView line, qsizetype column, QChar separator, QString &scratch);

// Builds the column names of a statement into `names` (cleared first) from its first table line
// (1-based `startLine`; 0 means the table starts at the first line and has no header line).
// With `hasHeader` the cells of that line are the names, an empty one named "Field" + its
// 1-based position; otherwise every column is "Field1", "Field2", … When the line after the
// first table line exists and is not the last line, columns it has beyond the names are added
// as "Field" + number. Names equal ignoring ASCII case get their 0-based position appended from
// the second on (Amount, Amount1, Amount2). Returns false, with no names, only when the text has
// fewer lines than `startLine`.
bool GetHeaderNames(const QStringList &lines, QStringList &names, int startLine, bool hasHeader, QChar separator);
// The same with the layout fields of `config` (StartLine, CHasHeader, CFieldSeparator).
bool GetHeaderNames(const QStringList &lines, QStringList &names, const TCSVConfig &config);

// The 0-based position of the first column called `name` (ignoring case), or -1.
qsizetype FindColumn(const QString &name, const QStringList &names);

// The trimmed field of the column called `name` (found ignoring case; the first such column),
// or the empty string when no column has that name or the row is too short.
QString GetFieldValue(const QString &name, const QStringList &names, const QStringList &fields);
// The trimmed field at 0-based `column`, or the empty string when the row has no such field.
QString GetFieldValueAt(qsizetype column, const QStringList &fields);
// As GetFieldValue; returns whether a column called `name` exists.
bool TryGetFieldValue(const QString &name, const QStringList &names, const QStringList &fields, QString &value);

// Deletes lines from the top while the first line is blank after trimming.
void TrimLeadingBlankLines(QStringList &lines);

// Prepares raw lines in place: each line is unwrapped (UnwrapQuotedLine) and cleaned
// (CleanLineChars); a line that ends inside a quoted field (HasOpenQuote) is joined with the
// lines after it, each appended after one space, until the field closes. When it does not close
// within the next 20 lines, before the joined text passes 65,536 characters, or before the text
// ends, nothing is joined: the quote that opened the field is taken as text (the field up to the
// next separator is written as a quoted field holding that quote) and the line stays a row of
// its own. Returns the number of lines repaired that way.
qsizetype JoinBrokenLines(QStringList &lines, QChar separator);

// A record written out as one quoted field with its own quotes doubled: a line of at least four
// characters beginning with a quote and ending with three quotes loses its first and last
// characters and every doubled quote becomes one. Any other line is returned unchanged.
QString UnwrapQuotedLine(const QString &line);

// Replaces U+009D, U+C2A0, U+00A0 and the control characters 1-8 and 14-31 by a space.
// Tab, line feed, vertical tab, form feed and carriage return stay.
QString CleanLineChars(const QString &line);

// Whether `line` ends inside a quoted field: only a quote at the start of the line or right after
// a separator (spaces between do not count) opens a field, and while a field is open the next
// quote closes it.
bool HasOpenQuote(const QString &line, QChar separator);
