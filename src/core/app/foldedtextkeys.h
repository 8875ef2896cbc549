// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QStringView>

// Case-insensitive sort keys of many texts, made once: each text is stored case-folded unit by
// unit exactly as QString::compare with Qt::CaseInsensitive folds it (a low surrogate after a
// high one as the folded code point of the pair, every other unit as its own folded value), so
// comparing two keys orders them as that comparison orders the texts. Texts equal after folding
// share one key, so a column of a million cells with a few hundred distinct payees sorts its few
// hundred keys, not a million texts, and Ranks() places the rows by counting.
class TFoldedTextKeys
{
public:
    // Room for count texts.
    void Reserve(std::size_t count);
    // Adds a text; texts are numbered from 0 in the order they are added.
    void Add(QStringView text) { AddKey(Key(text)); }
    // The same in two steps, for texts read in another order than they are numbered: Key gives
    // the number of text's key (made when new) without adding a text, AddKey adds a text with
    // such a key.
    std::uint32_t Key(QStringView text);
    void AddKey(std::uint32_t key) { FKeyOfText.push_back(key); }
    std::size_t Count() const { return FKeyOfText.size(); }
    // Negative, zero or positive as text a orders before, equal to or after text b.
    int Compare(std::size_t a, std::size_t b) const;
    // For every text, its place among the distinct keys in ascending order (0 for the first);
    // texts comparing equal get the same rank. rankCount receives the number of distinct keys.
    std::vector<std::uint32_t> Ranks(std::uint32_t &rankCount) const;
    // The text numbers in ascending (or descending) order of their texts, texts comparing equal
    // in the order they were added: a stable sort, made by counting the ranks.
    std::vector<std::size_t> SortedPositions(bool descending) const;

private:
    std::uint32_t FindOrAddKey();
    int CompareKeys(std::uint32_t a, std::uint32_t b) const;

    // The folded units of the distinct keys one after another; FStarts has one more entry than
    // keys, the last being the end.
    std::vector<char32_t> FUnits;
    std::vector<std::size_t> FStarts{0};
    std::vector<std::size_t> FHashes;
    // Open addressing over the keys: key number + 1, 0 for an empty slot.
    std::vector<std::uint32_t> FSlots;
    std::vector<std::uint32_t> FKeyOfText;
    std::vector<char32_t> FScratch;
};
