// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDate>
#include <QStringView>

// Reading the dates and numbers of QIF field lines back into values.
namespace QifValues
{
// Reads text in an output date pattern of the writer ("MM/DD'YYYY", "DD/MMM/YYYY", "YYYY-MM-DD",
// "DD.MM.YY" …): "D"/"DD" a day and "M"/"MM" a month of one or two digits, "MMM" an English
// month abbreviation in any letter case, "YY" two digits (2000-2069, else 1900s), "YYYY" four;
// a day or month of one digit may be padded with a space; any other character of the pattern
// stands for itself, and a double quote for nothing.
// Spaces around the text are ignored. Returns false for any other text or a date that is not in
// the calendar, and leaves date unspecified.
[[nodiscard]] bool ReadDate(QStringView text, QStringView pattern, QDate &date);
// Reads text as any common QIF date: three parts (day, month, year in any of the orders M D Y,
// D M Y, Y M D) of digits or an English month name, between the separators "/", "'", "-", ".",
// space. True when some order gives a date in the calendar.
[[nodiscard]] bool ReadDateAnyOrder(QStringView text, QDate &date);
// Reads a QIF amount: an optional sign, digits with at most one decimal separator ("," when
// decimalComma, else ".") and the other separator taken as thousands grouping. Spaces around the
// text are ignored. Returns false for anything else and leaves value unspecified.
[[nodiscard]] bool ReadAmount(QStringView text, bool decimalComma, double &value);
} // namespace QifValues
