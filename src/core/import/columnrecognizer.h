// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

struct TCSVConfig;

// Recognises the layout and the column roles of a statement from its prepared lines (broken
// lines joined, leading blank lines removed), for a load without a mapping profile. `config` is
// cleared and filled: CDateFormat := `dateFormat`; the separator guessed with the locale's list
// separator as default; StartLine one past the header line found (0 in "Parse as is" mode);
// CHasHeader when that line holds column names. With a header the roles come from the names —
// date and money columns whose data does not bear them out are given up for the next name or
// the data (RejectUnconfirmedColumns) — and then the data, and ReadyWithoutReview is set;
// without one they come from the data alone and ReadyWithoutReview says whether every column
// got a role. Either way, when no type column is named and a money column is known, a column
// of debit and credit markers of both kinds becomes the type column. Never fails: whatever is
// not recognised stays empty. Reorders the separator candidates, and its date tests count
// towards the input date order detection.
void DetectCSVConfig(const QStringList &lines, const QString &dateFormat, TCSVConfig &config);
