// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/model/parsedtransaction.h"

struct TCSVConfig;
struct TLeftOutRows;

// Called once per parse, before any row, with the column names.
using TCSVHeaderEvent = std::function<void(const QStringList &Header)>;
// Called for every delivered row: RowNumber is the 0-based index of the line in the line list.
// The result is ignored.
using TCSVRowEvent = std::function<bool(unsigned RowNumber, const QStringList &Header, const QStringList &Row,
                                        const TCSVConfig &CSVConfig, const QString &aLabel)>;
// Called while rows are parsed (and while their dates are converted again), at most every
// ParseProgressInterval, so that a window can let pending messages run.
using TCSVProgressEvent = std::function<void()>;

inline constexpr int ParseProgressIntervalMs = 200;

// Parses the lines of one statement under `config` (only read): builds the column names (into
// `names` when given), reports them and every row to the callbacks that are set, and, when
// `transactions` is given, appends one transaction per accepted row to it (the list owns them;
// Row is set to the 1-based position in the list) and returns how many were added.
//
// Lines without the separator, lines whose fields are all empty, and a last line holding
// "TOTAL:" below a table that starts after the second line are not rows. The rows the
// interpreter accepts pass TRowFilter: balance rows, notices, rows without a date and the like
// are left out (and reported in `leftOut` when given), and the signs of a card statement that
// writes its charges as positive numbers are put right. When only credit
// rows carry a type word, the amounts of the other rows of this parse are negated. When the
// dates voted for another input order, and the statement's order was not fixed beforehand
// (TDateHelper::FixDateFormat), every transaction in the list is dated again under the order with
// most votes.
//
// Effects outside: removes the leading blank lines of `lines`; switches the dot rule of the date
// helper on at the start (the splitter may switch it off); every date conversion takes part in
// the input date order detection.
int ParseCSVLines(QStringList &lines, const TCSVConfig &config, QStringList *names, const QString &aLabel,
                  const TCSVRowEvent &onRow = {}, const TCSVHeaderEvent &onHeader = {},
                  std::vector<TParsedTransactionPtr> *transactions = nullptr, const TCSVProgressEvent &onProgress = {},
                  TLeftOutRows *leftOut = nullptr);
