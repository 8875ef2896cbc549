// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/foldedtextkeys.h"

#include <string_view>

#include <QChar>

void TFoldedTextKeys::Reserve(std::size_t count, std::size_t unitsPerText)
{
    FStarts.reserve(count + 1);
    FUnits.reserve(count * unitsPerText);
}

void TFoldedTextKeys::Add(QStringView text)
{
    char16_t last = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            // Letters of ASCII fold to lower case, everything else in it to itself.
            FUnits.push_back(unit >= u'A' && unit <= u'Z' ? char32_t(unit + 32) : char32_t(unit));
        } else if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) {
            FUnits.push_back(QChar::toCaseFolded(QChar::surrogateToUcs4(last, unit)));
        } else {
            FUnits.push_back(QChar::toCaseFolded(char32_t(unit)));
        }
        last = unit;
    }
    FStarts.push_back(FUnits.size());
}

int TFoldedTextKeys::Compare(std::size_t a, std::size_t b) const
{
    const std::u32string_view left(FUnits.data() + FStarts[a], FStarts[a + 1] - FStarts[a]);
    const std::u32string_view right(FUnits.data() + FStarts[b], FStarts[b + 1] - FStarts[b]);
    return left.compare(right);
}
