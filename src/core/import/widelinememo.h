// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Work done again and again on the same very wide line, done once per load. Recognising a
// statement splits its header line and the line below it a dozen times and more (separator
// guess, header search, recognition by name, by data and by values, the parse) and names its
// columns six times; on a line of a million fields each of these is a large piece of work.
//
// While a TWideLineScope lives (one per load) the last few wide lines keep their split fields,
// the date-helper state their date scan last ran under and left behind, and the column names
// built from them. The date scan of SplitCSVLine is a function of the fields and that state,
// and its only output is that state: it is skipped exactly when it ran on the same fields under
// the same state and left the state unchanged, so what the skip leaves out is work that would
// have changed nothing. Lines shorter than WideLineLength are never remembered. Per thread.
namespace WideLineMemo
{

constexpr qsizetype WideLineLength = 4096;

using TSplit = void (*)(const QString &line, QStringList &fields, QChar separator);
using TDateScan = void (*)(const QStringList &fields);

// SplitCSVLine's work for `line`: `split` fills `fields`, `dateScan` applies their effect on the
// date helper. Both run unless a scope is open and the line is wide and remembered (see above).
void Split(const QString &line, QStringList &fields, QChar separator, TSplit split, TDateScan dateScan);

// The column names GetHeaderNames built last from the same header line and line below it
// (either may be null when not used) and the same settings; nullptr when none are remembered.
const QStringList *Names(const QString *header, const QString *below, bool hasHeader, QChar separator);
void RememberNames(const QString *header, const QString *below, bool hasHeader, QChar separator,
                   const QStringList &names);

} // namespace WideLineMemo

// Opens the memo for one load; the outermost scope forgets everything when it closes.
class TWideLineScope
{
public:
    TWideLineScope();
    ~TWideLineScope();
    TWideLineScope(const TWideLineScope &) = delete;
    TWideLineScope &operator=(const TWideLineScope &) = delete;
};
