// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <string_view>

#include <QString>
#include <QStringView>

// A number pattern such as "0.00;-0.00" or ",0.000000;-,0.000000", read once and applied to many
// values. Notation: "0" a digit that is always written, "#" a digit written only when it is not a
// leading or trailing zero, "." the place of the decimal separator, a "," before the decimal
// point groups the integer digits by three with the thousands separator, ";" separates the
// pattern for values below zero; any other character is copied as it stands. Without a section
// for negative values, a negative value is written with "-" before the first section.
// Values are rounded to the decimals of the pattern, halves away from zero, starting from the
// shortest decimal text that reads back as the same double (so 1.005 is 1.01 with two decimals).
// A value that rounds to zero is written with the first section ("0.00", never "-0.00"). A
// pattern without digits after the point ("0.") writes no decimal separator.
class TNumberPattern
{
public:
    TNumberPattern() : TNumberPattern(QStringView(u"0.00;-0.00")) { }
    explicit TNumberPattern(QStringView pattern);

    // Appends the text of value to out.
    void AppendTo(QString &out, double value, QChar decimalSeparator, QStringView thousandSeparator) const;
    QString Format(double value, QChar decimalSeparator, QStringView thousandSeparator) const;
    // The most characters the text of any value can take with a thousands separator of that size.
    qsizetype MaxLength(qsizetype thousandSeparatorSize) const
    {
        return FLongest + FMostSeparators * thousandSeparatorSize;
    }
    // Writes the text of value at p, which has room for MaxLength characters; returns its end.
    QChar *Write(QChar *p, double value, QChar decimalSeparator, QStringView thousandSeparator) const;

    int MaxDecimals() const { return FPositive.MaxDecimals; }

private:
    struct TSection
    {
        QString Prefix;
        QString Suffix;
        int MinInteger = 1; // "0" digits before the point
        int MinDecimals = 0; // "0" digits after the point
        int MaxDecimals = 0; // "0" and "#" digits after the point
        bool Grouping = false;
    };
    // Digits of a value rounded to a number of decimals (see Round).
    struct TRounded
    {
        char Digits[400];
        int First = 0;
        int IntegerEnd = 0;
        bool Zero = true;
    };
    static TSection ParseSection(QStringView text);
    static void Round(std::string_view shortest, int decimals, TRounded &rounded);
    static bool ScaledExactly(double magnitude, int decimals, quint64 &whole);
    static bool RoundExact(double magnitude, int decimals, TRounded &rounded);
    static QChar *WriteFixed(QChar *p, quint64 whole, int decimals, QChar decimalSeparator);
    static void RoundMagnitude(double magnitude, int decimals, TRounded &rounded);
    static QChar *WriteDigits(QChar *p, const TSection &section, const char *integerDigits, int integerCount,
                              const char *decimalDigits, int decimalCount, QChar decimalSeparator,
                              QStringView thousandSeparator);

    TSection FPositive;
    TSection FNegative;
    bool FHasNegativeSection = false;
    // Both sections write one integer digit or more, no grouping and all their decimals, the
    // same number of them ("0.00;-0.00"): an exact value is then written straight from its digits.
    bool FPlainFixed = false;
    // MaxLength is FLongest + FMostSeparators × the size of the thousands separator.
    qsizetype FLongest = 0;
    qsizetype FMostSeparators = 0;
};
