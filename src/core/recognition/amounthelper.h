// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

// Statement amount texts («$1,234.56», «1.234,56 €», «(12.50)», «12.50 CR», «EUR 12,50») into
// signed numbers, and the tests column recognition asks about amount cells. The decimal
// separator D is the one of the locale record (LocaleInfo()). Never instantiated.
class TAmountHelper
{
public:
    TAmountHelper() = delete;

    // The largest magnitude an amount may have.
    static constexpr double MaxAmount = 999999999999.99;
    // Longer texts are never amounts.
    static constexpr qsizetype MaxAmountLength = 120;

    // Converts an amount text. "." and "," are told apart by their places («1,234.56»,
    // «1.234,56», «12,50»); currency codes and signs, parentheses, a trailing minus and debit
    // or credit marks (" DR", "CR", "OD", "DB", a trailing "D") are understood; a trailing "C"
    // is dropped. With keepalphas false, stray letters before and after the number are dropped;
    // with keepalphas true they make the text fail.
    // Returns true with d set, or false with d 0 — except for a text longer than
    // MaxAmountLength and a text with several dots such as «1.234.56» or «01.15.20», which
    // leave d as the caller set it. Values beyond MaxAmount and exponent forms fail.
    [[nodiscard]] static bool TryConvertAmount(const QString &sValue, double &d, bool keepalphas);
    // Lenient conversion; 0 when the text is no amount.
    [[nodiscard]] static double ConvertAmount(const QString &s);
    // False for the empty text, else the result of the strict conversion.
    [[nodiscard]] static bool isThisAmount(const QString &s);
    // True for a number written with an exponent that is beyond MaxAmount («4.12E+15»): an
    // identifier a spreadsheet turned into a number.
    [[nodiscard]] static bool isThisEAmount(const QString &s);
    // The first phase of the conversion: upper-cased, currency codes and signs removed,
    // parentheses and debit/credit marks turned into a leading or trailing "-", and a decimal
    // comma before the last two digits turned into "." («1.234,56» → «1234.56»).
    [[nodiscard]] static QString AmountCleanup(const QString &sAmount);
    // The currency codes AmountCleanup removes, in the order it removes them (176 entries,
    // some twice). Built on first use.
    [[nodiscard]] static const QStringList &Currencies();
    // The output number pattern "0.00;-0.00" for Decimals decimals (0 to 13; more give 13):
    // "0" an always written digit, "." the decimal separator, positive values and zero before
    // ";", negative ones after it.
    [[nodiscard]] static QString PrepareAmountFormat(int Decimals);
};
