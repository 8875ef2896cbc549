// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstddef>
#include <vector>

#include <QStringView>

// Case-insensitive sort keys of many texts, made once and then compared cheaply. Each text is
// stored case-folded unit by unit exactly as QString::compare with Qt::CaseInsensitive folds it
// (a low surrogate after a high one as the folded code point of the pair, every other unit as
// its own folded value), so comparing two keys orders them as that comparison orders the texts,
// without folding both texts again on every one of the n log n comparisons of a sort.
class TFoldedTextKeys
{
public:
    // Room for count texts of about unitsPerText units each.
    void Reserve(std::size_t count, std::size_t unitsPerText);
    // Adds the key of text; keys are numbered from 0 in the order they are added.
    void Add(QStringView text);
    std::size_t Count() const { return FStarts.size() - 1; }
    // Negative, zero or positive as key a orders before, equal to or after key b.
    int Compare(std::size_t a, std::size_t b) const;

private:
    std::vector<char32_t> FUnits;
    // Where each key starts in FUnits; one more entry than keys, the last is the end.
    std::vector<std::size_t> FStarts{0};
};
