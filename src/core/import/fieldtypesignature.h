// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// One letter per field, each field trimmed first: `emptyLetter` for an empty field, "D" for a
// date under the current input date order, "F" for an amount (strict form) with a fractional
// part or a decimal separator, "N" for a whole-number amount, "S" for any other text.
// The date tests count towards the input date order detection like every conversion.
QString GetFieldTypeSignature(const QStringList &fields, QChar emptyLetter);

// Only the date conversions GetFieldTypeSignature makes, in the same order and with the same
// effect on the input date order detection, without classifying: for a caller that wants the
// votes and not the letters (the amount tests have no effect outside the classification).
void ConvertFieldDates(const QStringList &fields);
