// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/foldedtextkeys.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include <QChar>

namespace
{

// Hashes the folded code points. The hash is kept per key, so growing the table never has to hash
// a text again.
std::size_t hashOf(std::u32string_view units)
{
    return std::hash<std::u32string_view>()(units);
}

} // namespace

void TFoldedTextKeys::Reserve(std::size_t count)
{
    FKeyOfText.reserve(count);
}

// Folds the text into FScratch and returns the key of the result. A surrogate pair leaves two
// entries: the high surrogate folded alone, then the folded code point of the pair once its low
// surrogate arrives.
std::uint32_t TFoldedTextKeys::Key(QStringView text)
{
    FScratch.clear();
    // Zero is not a high surrogate, so a low surrogate at the start of the text folds alone.
    char16_t last = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            // Letters of ASCII fold to lower case, everything else in it to itself.
            FScratch.push_back(unit >= u'A' && unit <= u'Z' ? char32_t(unit + 32) : char32_t(unit));
        } else if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) {
            FScratch.push_back(QChar::toCaseFolded(QChar::surrogateToUcs4(last, unit)));
        } else {
            FScratch.push_back(QChar::toCaseFolded(char32_t(unit)));
        }
        // last holds the raw unit, so a second low surrogate after a pair folds alone.
        last = unit;
    }
    return FindOrAddKey();
}

// Open addressing with linear probing over a table whose size is a power of two, so a mask can
// wrap the probe.
std::uint32_t TFoldedTextKeys::FindOrAddKey()
{
    const std::u32string_view units(FScratch.data(), FScratch.size());
    const std::size_t hash = hashOf(units);
    // Keeps the table at most about half full, so a probe always reaches an empty slot. The first
    // call makes 64 slots. With 32 keys, 2*32+2 = 66 > 64, so the table grows to 128.
    if (FSlots.size() < 2 * FHashes.size() + 2) {
        // Half full at most: grow, and put every key back at its place.
        FSlots.assign(std::max<std::size_t>(64, FSlots.size() * 2), 0);
        const std::size_t mask = FSlots.size() - 1;
        for (std::uint32_t key = 0; key < FHashes.size(); ++key) {
            std::size_t slot = FHashes[key] & mask;
            while (FSlots[slot] != 0)
                slot = (slot + 1) & mask;
            FSlots[slot] = key + 1;
        }
    }
    const std::size_t mask = FSlots.size() - 1;
    std::size_t slot = hash & mask;
    for (; FSlots[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t key = FSlots[slot] - 1;
        // The stored hash is compared first to skip most text comparisons. The units are still
        // compared, because different texts can share a hash.
        if (FHashes[key] == hash
            && std::u32string_view(FUnits.data() + FStarts[key], FStarts[key + 1] - FStarts[key]) == units)
            return key;
    }
    // Not found: slot is the empty one that ended the probe, and the new key is numbered after all
    // the existing keys.
    const auto key = std::uint32_t(FHashes.size());
    FUnits.insert(FUnits.end(), FScratch.begin(), FScratch.end());
    FStarts.push_back(FUnits.size());
    FHashes.push_back(hash);
    FSlots[slot] = key + 1;
    return key;
}

// Compares the folded units lexicographically, so a key that is a prefix of another orders first.
int TFoldedTextKeys::CompareKeys(std::uint32_t a, std::uint32_t b) const
{
    const std::u32string_view left(FUnits.data() + FStarts[a], FStarts[a + 1] - FStarts[a]);
    const std::u32string_view right(FUnits.data() + FStarts[b], FStarts[b + 1] - FStarts[b]);
    return left.compare(right);
}

int TFoldedTextKeys::Compare(std::size_t a, std::size_t b) const
{
    return CompareKeys(FKeyOfText[a], FKeyOfText[b]);
}

// Only the distinct keys are sorted. For example, the texts "b", "A", "a" give keys 0 and 1, with
// "A" and "a" sharing key 1. The sorted order is [1,0], so the ranks are [1,0,0] and rankCount is
// 2.
std::vector<std::uint32_t> TFoldedTextKeys::Ranks(std::uint32_t &rankCount) const
{
    std::vector<std::uint32_t> byOrder(FHashes.size());
    std::iota(byOrder.begin(), byOrder.end(), 0u);
    // Distinct keys never compare equal, so any sort gives the one order.
    std::sort(byOrder.begin(), byOrder.end(),
              [this](std::uint32_t a, std::uint32_t b) { return CompareKeys(a, b) < 0; });
    std::vector<std::uint32_t> rankOfKey(FHashes.size());
    for (std::uint32_t position = 0; position < byOrder.size(); ++position)
        rankOfKey[byOrder[position]] = position;
    std::vector<std::uint32_t> ranks(FKeyOfText.size());
    for (std::size_t text = 0; text < FKeyOfText.size(); ++text)
        ranks[text] = rankOfKey[FKeyOfText[text]];
    rankCount = std::uint32_t(byOrder.size());
    return ranks;
}

// A counting sort over the ranks. For ranks [1,0,0], the counts are [0,2,1] and their partial sums
// [0,2,3], giving positions [1,2,0]. Descending order only flips the rank's slot, so equal texts
// still keep the order they were added in.
std::vector<std::size_t> TFoldedTextKeys::SortedPositions(bool descending) const
{
    std::uint32_t rankCount = 0;
    const std::vector<std::uint32_t> ranks = Ranks(rankCount);
    const auto slotOf = [&](std::uint32_t rank) { return descending ? rankCount - 1 - rank : rank; };
    // Where each rank's texts start in the result, then every text in its rank's next place.
    std::vector<std::size_t> start(std::size_t(rankCount) + 1, 0);
    for (const std::uint32_t rank : ranks)
        ++start[slotOf(rank) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::size_t> positions(ranks.size());
    for (std::size_t text = 0; text < ranks.size(); ++text)
        positions[start[slotOf(ranks[text])]++] = text;
    return positions;
}
