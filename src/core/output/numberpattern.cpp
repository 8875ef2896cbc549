// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/numberpattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace
{

constexpr int maxPatternDecimals = 13;
// Integer digits of the largest double written in full, with a carry.
constexpr int maxIntegerDigits = 310;

constexpr double powersOfTen[maxPatternDecimals + 1] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5,  1e6,
                                                        1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};

QChar *copyText(QChar *p, const QString &text)
{
    return std::copy(text.cbegin(), text.cend(), p);
}

bool isBodyChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

} // namespace

TNumberPattern::TNumberPattern(QStringView pattern)
{
    const qsizetype split = pattern.indexOf(u';');
    FPositive = ParseSection(split < 0 ? pattern : pattern.first(split));
    if (split >= 0) {
        FNegative = ParseSection(pattern.sliced(split + 1));
        FHasNegativeSection = true;
    } else {
        FNegative = FPositive;
        FNegative.Prefix.prepend(u'-');
    }
    const auto plain = [](const TSection &section) {
        return section.MinInteger == 1 && !section.Grouping && section.MinDecimals == section.MaxDecimals;
    };
    FPlainFixed = plain(FPositive) && plain(FNegative) && FPositive.MaxDecimals == FNegative.MaxDecimals;
    for (const TSection *section : {&FPositive, &FNegative}) {
        const qsizetype integer = std::max(section->MinInteger, maxIntegerDigits);
        FLongest = std::max(FLongest, section->Prefix.size() + integer + 1 + section->MaxDecimals + section->Suffix.size());
        FMostSeparators = std::max(FMostSeparators, section->Grouping ? integer / 3 : 0);
    }
}

// «-,0.00» reads as prefix "-", grouping, one integer digit, two decimals, no suffix.
TNumberPattern::TSection TNumberPattern::ParseSection(QStringView text)
{
    TSection section;
    qsizetype begin = 0;
    while (begin < text.size() && !isBodyChar(text.at(begin)))
        ++begin;
    qsizetype end = begin;
    while (end < text.size() && isBodyChar(text.at(end)))
        ++end;
    section.Prefix = text.first(begin).toString();
    section.Suffix = text.sliced(end).toString();

    int integerZeros = 0;
    bool afterPoint = false;
    for (const QChar c : text.sliced(begin, end - begin)) {
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            section.Grouping = section.Grouping || !afterPoint;
        } else if (afterPoint) {
            ++section.MaxDecimals;
            if (c == u'0')
                section.MinDecimals = section.MaxDecimals;
        } else if (c == u'0') {
            ++integerZeros;
        }
    }
    section.MaxDecimals = std::min(section.MaxDecimals, maxPatternDecimals);
    section.MinDecimals = std::min(section.MinDecimals, section.MaxDecimals);
    section.MinInteger = integerZeros;
    return section;
}

QString TNumberPattern::Format(double value, QChar decimalSeparator, QStringView thousandSeparator) const
{
    QString out;
    AppendTo(out, value, decimalSeparator, thousandSeparator);
    return out;
}

void TNumberPattern::AppendTo(QString &out, double value, QChar decimalSeparator, QStringView thousandSeparator) const
{
    const qsizetype start = out.size();
    out.resize(start + MaxLength(thousandSeparator.size()));
    const QChar *end = Write(out.data() + start, value, decimalSeparator, thousandSeparator);
    out.resize(end - out.constData());
}

QChar *TNumberPattern::Write(QChar *p, double value, QChar decimalSeparator, QStringView thousandSeparator) const
{
    if (!std::isfinite(value))
        value = 0;
    const double magnitude = std::fabs(value);
    // Amounts nearly always take this way: a whole number of cents written digit by digit.
    quint64 whole = 0;
    if (FPlainFixed && ScaledExactly(magnitude, FPositive.MaxDecimals, whole)) {
        const TSection &section = value < 0 && whole != 0 ? FNegative : FPositive;
        p = copyText(p, section.Prefix);
        p = WriteFixed(p, whole, section.MaxDecimals, decimalSeparator);
        return copyText(p, section.Suffix);
    }

    TRounded rounded;
    const TSection *section = value < 0 && FHasNegativeSection ? &FNegative : &FPositive;
    RoundMagnitude(magnitude, section->MaxDecimals, rounded);
    if (value < 0 && !rounded.Zero) {
        section = &FNegative;
    } else if (section != &FPositive) {
        // A negative value that rounds to zero is written as a positive zero.
        section = &FPositive;
        RoundMagnitude(magnitude, section->MaxDecimals, rounded);
    }

    int decimalCount = section->MaxDecimals;
    while (decimalCount > section->MinDecimals && rounded.Digits[rounded.IntegerEnd + decimalCount - 1] == '0')
        --decimalCount;
    p = copyText(p, section->Prefix);
    p = WriteDigits(p, *section, rounded.Digits + rounded.First, rounded.IntegerEnd - rounded.First,
                    rounded.Digits + rounded.IntegerEnd, decimalCount, decimalSeparator, thousandSeparator);
    return copyText(p, section->Suffix);
}

// «whole» 123456 with two decimals is written "1234.56", 5 with three "0.005".
QChar *TNumberPattern::WriteFixed(QChar *p, quint64 whole, int decimals, QChar decimalSeparator)
{
    QChar text[32];
    QChar *const end = text + std::size(text);
    QChar *first = end;
    for (int i = 0; i < decimals; ++i) {
        *--first = QChar(char16_t(u'0' + whole % 10));
        whole /= 10;
    }
    if (decimals > 0)
        *--first = decimalSeparator;
    do {
        *--first = QChar(char16_t(u'0' + whole % 10));
        whole /= 10;
    } while (whole != 0);
    return std::copy(first, end, p);
}

// Rounds |value| to `decimals` places: directly when the value is a whole number of those places
// (amounts of a statement nearly always are), otherwise from its shortest decimal text.
void TNumberPattern::RoundMagnitude(double magnitude, int decimals, TRounded &rounded)
{
    if (RoundExact(magnitude, decimals, rounded))
        return;
    // The shortest fixed text that reads back as the value, e.g. "1234.5" or "0.0001".
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed);
    const std::string_view shortest = ec == std::errc() ? std::string_view(text, size_t(end - text)) : "0";
    Round(shortest, decimals, rounded);
}

// The digits Round makes, without the decimal text, when magnitude is n / 10^decimals for a whole
// n below 2^52: then no other number with at most that many decimals reads back as the same
// double, so the shortest text of magnitude is that of n / 10^decimals and nothing is rounded.
// Returns false (rounded untouched) for any other value.
bool TNumberPattern::RoundExact(double magnitude, int decimals, TRounded &rounded)
{
    quint64 whole = 0;
    if (!ScaledExactly(magnitude, decimals, whole))
        return false;
    quint64 divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    quint64 integer = whole / divisor;
    quint64 fraction = whole % divisor;

    char integerDigits[24];
    int integerCount = 0;
    do {
        integerDigits[integerCount++] = char('0' + integer % 10);
        integer /= 10;
    } while (integer != 0);
    int count = 0;
    rounded.Digits[count++] = '0';
    while (integerCount > 0)
        rounded.Digits[count++] = integerDigits[--integerCount];
    rounded.IntegerEnd = count;
    for (int i = decimals - 1; i >= 0; --i) {
        rounded.Digits[count + i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    rounded.Zero = whole == 0;
    rounded.First = 1; // the carry place is never needed
    return true;
}

// Whether magnitude is whole / 10^decimals for a whole number below 2^52, and which.
bool TNumberPattern::ScaledExactly(double magnitude, int decimals, quint64 &whole)
{
    if (decimals < 0 || decimals > maxPatternDecimals)
        return false;
    const double scaled = magnitude * powersOfTen[decimals];
    if (!(scaled < 4503599627370496.0)) // 2^52
        return false;
    whole = static_cast<quint64>(std::llround(scaled));
    return static_cast<double>(whole) / powersOfTen[decimals] == magnitude;
}

// Keeps the integer digits and `decimals` digits after the point; the next digit decides the
// rounding, half away from zero. Digits[0] is a spare place for a carry ("999.995" -> "1000.00").
void TNumberPattern::Round(std::string_view shortest, int decimals, TRounded &rounded)
{
    const size_t point = std::min(shortest.find('.'), shortest.size());
    int count = 0;
    rounded.Digits[count++] = '0';
    for (size_t i = 0; i < point; ++i)
        rounded.Digits[count++] = shortest[i];
    rounded.IntegerEnd = count;
    const std::string_view fraction = point < shortest.size() ? shortest.substr(point + 1) : std::string_view();
    for (int i = 0; i < decimals; ++i)
        rounded.Digits[count++] = size_t(i) < fraction.size() ? fraction[size_t(i)] : '0';
    if (size_t(decimals) < fraction.size() && fraction[size_t(decimals)] >= '5') {
        int i = count - 1;
        while (rounded.Digits[i] == '9')
            rounded.Digits[i--] = '0';
        ++rounded.Digits[i];
    }
    rounded.Zero = std::all_of(rounded.Digits, rounded.Digits + count, [](char c) { return c == '0'; });
    // Leading zeros go, the carry place included; the pattern's "0"s bring back what it wants.
    rounded.First = 0;
    while (rounded.First < rounded.IntegerEnd - 1 && rounded.Digits[rounded.First] == '0')
        ++rounded.First;
}

QChar *TNumberPattern::WriteDigits(QChar *p, const TSection &section, const char *integerDigits, int integerCount,
                                   const char *decimalDigits, int decimalCount, QChar decimalSeparator,
                                   QStringView thousandSeparator)
{
    // A lone "0" integer part is written only when the pattern asks for an integer digit.
    if (integerCount == 1 && integerDigits[0] == '0' && section.MinInteger == 0)
        integerCount = 0;
    const int padding = std::max(0, section.MinInteger - integerCount);
    const int total = padding + integerCount;
    for (int i = 0; i < total; ++i) {
        if (section.Grouping && i > 0 && (total - i) % 3 == 0)
            p = std::copy(thousandSeparator.begin(), thousandSeparator.end(), p);
        *p++ = i < padding ? QChar(u'0') : QChar(char16_t(integerDigits[i - padding]));
    }
    if (decimalCount > 0) {
        *p++ = decimalSeparator;
        for (int i = 0; i < decimalCount; ++i)
            *p++ = QChar(char16_t(decimalDigits[i]));
    }
    return p;
}
