// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

struct TCSVConfig;

// What a cell of a type column says about the direction of its row's amount.
enum class TTypeMarker { None, Debit, Credit };

// Reads a type cell as a debit or credit marker. The whole text (ASCII upper-cased) is looked up
// in the debit and credit word lists first («DR», «D», «0», «借»); failing that, its tokens
// (split at spaces and "/") are, when every token is a word of the same kind: «借 Dr», «贷 Cr»,
// «DR/DEBIT». Single ASCII characters and digits count only as the whole text.
[[nodiscard]] TTypeMarker ReadTypeMarker(const QString &text);

// The column the data says is the type column: of the columns without a role, the first whose
// non-empty cells on the first 500 data rows are all short markers (by token or whole, digits excepted)
// and hold both kinds. Empty when there is none.
[[nodiscard]] QString FindTypeMarkerColumn(const QStringList &lines, const TCSVConfig &config);
