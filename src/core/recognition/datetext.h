// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include <QStringView>
#include <QVarLengthArray>

#include "core/recognition/datestate.h"

// The working text of one date conversion: the edits the conversion makes (cuts, removals,
// replacements, insertions) in a buffer on the stack, so a cell costs no heap allocation unless
// it is longer than the buffer. Each operation does what the QString operation of the same name
// does.
namespace DateHelperDetail
{

class TDateText
{
public:
    TDateText() = default;
    explicit TDateText(QStringView text) { assign(text); }

    void assign(QStringView text)
    {
        FData.resize(text.size());
        std::copy(text.utf16(), text.utf16() + text.size(), FData.data());
    }

    qsizetype size() const { return FData.size(); }
    // Makes the text n units long; new units are undefined until written through data().
    void resize(qsizetype n) { FData.resize(n); }
    char16_t *data() { return FData.data(); }
    bool isEmpty() const { return FData.isEmpty(); }
    char16_t operator[](qsizetype i) const { return FData[i]; }
    char16_t &operator[](qsizetype i) { return FData[i]; }
    QStringView view() const { return QStringView(FData.constData(), FData.size()); }
    operator QStringView() const { return view(); }
    QStringView first(qsizetype n) const { return view().first(n); }
    const char16_t *begin() const { return FData.constData(); }
    const char16_t *end() const { return FData.constData() + FData.size(); }

    // Keeps the first n units (nothing happens when the text is not longer).
    void truncate(qsizetype n)
    {
        if (n >= 0 && n < size())
            FData.resize(n);
    }

    // Removes n units at pos (both within the text).
    void remove(qsizetype pos, qsizetype n)
    {
        char16_t *data = FData.data();
        std::copy(data + pos + n, data + size(), data + pos);
        FData.resize(size() - n);
    }

    // Replaces n units at pos (within the text) by with, which must not point into this text.
    void replace(qsizetype pos, qsizetype n, QStringView with)
    {
        const qsizetype oldSize = size();
        const qsizetype delta = with.size() - n;
        if (delta > 0) {
            FData.resize(oldSize + delta);
            char16_t *data = FData.data();
            std::copy_backward(data + pos + n, data + oldSize, data + oldSize + delta);
        } else if (delta < 0) {
            char16_t *data = FData.data();
            std::copy(data + pos + n, data + oldSize, data + pos + with.size());
            FData.resize(oldSize + delta);
        }
        std::copy(with.utf16(), with.utf16() + with.size(), FData.data() + pos);
    }

    void append(QStringView with) { replace(size(), 0, with); }

    void insert(qsizetype pos, char16_t c)
    {
        const char16_t unit[1] = { c };
        replace(pos, 0, QStringView(unit, 1));
    }

    // Every c removed.
    void removeAll(char16_t c)
    {
        char16_t *data = FData.data();
        FData.resize(std::remove(data, data + size(), c) - data);
    }

    // Every c replaced by by.
    void replaceAll(char16_t c, char16_t by) { std::replace(FData.data(), FData.data() + size(), c, by); }

    // Every occurrence of needle (not empty), left to right without overlaps, replaced by with,
    // which must not point into this text.
    void replaceAll(QStringView needle, QStringView with);

private:
    QVarLengthArray<char16_t, 120> FData;
};

inline void TDateText::replaceAll(QStringView needle, QStringView with)
{
    // The matches are counted first and the text is then written once, so a long text with many
    // matches is not shifted once per match (and a cell still costs no heap allocation).
    const qsizetype n = needle.size();
    const char16_t *want = needle.utf16();
    const auto matchAt = [&](qsizetype i) {
        const char16_t *at = FData.constData() + i;
        return *at == want[0] && std::equal(want + 1, want + n, at + 1);
    };
    qsizetype matches = 0;
    for (qsizetype i = 0; i + n <= size();) {
        if (matchAt(i)) {
            ++matches;
            i += n;
        } else {
            ++i;
        }
    }
    if (matches == 0)
        return;
    QVarLengthArray<char16_t, 120> result;
    result.reserve(size() + matches * (with.size() - n));
    qsizetype from = 0;
    for (qsizetype i = 0; i + n <= size();) {
        if (matchAt(i)) {
            result.append(FData.constData() + from, i - from);
            result.append(with.utf16(), with.size());
            i += n;
            from = i;
        } else {
            ++i;
        }
    }
    result.append(FData.constData() + from, size() - from);
    // Copied rather than moved: Qt 6.4's move assignment of a QVarLengthArray drops the heap
    // buffer of the array it assigns to without freeing it, so every long cell leaked.
    FData.resize(result.size());
    std::copy(result.cbegin(), result.cend(), FData.data());
}

// The first three units of a list of words (each at least three units long, at most 128 words),
// to learn in one pass over a text which of the words may occur in it and from where: a word
// can only occur where its first three units do. Units are compared as they are, or folded as
// the searches that ignore case compare them. Each distinct unit of the beginnings gets a
// five-bit class (at most 31 of them, 0 for every other unit), so three adjacent units make an
// exact 15-bit key.
class TWordStarts
{
public:
    static constexpr int MaxWords = 128;

    struct THits
    {
        std::uint64_t Words[2] = { 0, 0 }; // words whose first three units occur
        qsizetype First[MaxWords];         // where they first occur (for the words set above)

        bool Any() const { return (Words[0] | Words[1]) != 0; }
        bool Has(int word) const { return (Words[word >> 6] >> (word & 63)) & 1u; }
        // The first word from index from on whose beginning occurs; -1 when none.
        int Next(int from) const
        {
            for (int half = from >> 6; half < 2; ++half) {
                const std::uint64_t rest = from > half * 64 ? Words[half] & (~std::uint64_t(0) << (from & 63)) : Words[half];
                if (rest != 0)
                    return half * 64 + std::countr_zero(rest);
            }
            return -1;
        }
    };

    TWordStarts(const std::vector<QStringView> &words, bool folded)
        : FFolded(folded)
    {
        Q_ASSERT(words.size() <= MaxWords);
        FBits.fill(0);
        FAscii.fill(0);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const QStringView word = words[k];
            Q_ASSERT(word.size() >= 3);
            std::uint32_t key = 0;
            for (qsizetype i = 0; i < 3; ++i)
                key = (key << 5) | classFor(unitOf(word[i].unicode()));
            FBits[key >> 6] |= std::uint64_t(1) << (key & 63u);
            auto at = std::lower_bound(FKeys.begin(), FKeys.end(), key,
                [](const TKey &a, std::uint32_t b) { return a.Key < b; });
            if (at == FKeys.end() || at->Key != key)
                at = FKeys.insert(at, TKey{ key, { 0, 0 } });
            at->Words[k >> 6] |= std::uint64_t(1) << (k & 63u);
        }
        // ASCII units straight to their class, folded first where case is ignored.
        for (char16_t u = 0; u < 128; ++u)
            FAscii[u] = classOf(unitOf(u), false);
    }

    // Which words may occur in text, and where their beginnings first occur.
    bool Scan(QStringView text, THits &hits) const
    {
        hits.Words[0] = hits.Words[1] = 0;
        std::uint32_t key = 0;
        const char16_t *u = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i) {
            key = ((key << 5) | classAt(u[i])) & 0x7FFFu;
            // No beginning holds a class-0 unit, so keys of fewer than three units never hit.
            if ((FBits[key >> 6] >> (key & 63u)) & 1u)
                record(key, i - 2, hits);
        }
        return hits.Any();
    }

private:
    struct TKey
    {
        std::uint32_t Key;
        std::uint64_t Words[2];
    };

    char16_t unitOf(char16_t u) const { return FFolded ? foldUnit(u) : u; }

    // The class of an already folded (or, without folding, raw) unit; a new unit gets the next
    // class when add is set.
    std::uint32_t classOf(char16_t unit, bool add)
    {
        for (std::size_t i = 0; i < FUnits.size(); ++i) {
            if (FUnits[i] == unit)
                return std::uint32_t(i + 1);
        }
        if (!add)
            return 0;
        Q_ASSERT(FUnits.size() < 31);
        FUnits.push_back(unit);
        return std::uint32_t(FUnits.size());
    }
    std::uint32_t classFor(char16_t unit) { return classOf(unit, true); }

    std::uint32_t classAt(char16_t u) const
    {
        if (u < 0x80)
            return FAscii[u];
        const char16_t unit = unitOf(u);
        for (std::size_t i = 0; i < FUnits.size(); ++i) {
            if (FUnits[i] == unit)
                return std::uint32_t(i + 1);
        }
        return 0;
    }

    void record(std::uint32_t key, qsizetype first, THits &hits) const
    {
        const auto at = std::lower_bound(
            FKeys.begin(), FKeys.end(), key, [](const TKey &a, std::uint32_t b) { return a.Key < b; });
        for (int half = 0; half < 2; ++half) {
            std::uint64_t fresh = at->Words[half] & ~hits.Words[half];
            hits.Words[half] |= fresh;
            while (fresh != 0) {
                const int bit = std::countr_zero(fresh);
                hits.First[half * 64 + bit] = first;
                fresh &= fresh - 1;
            }
        }
    }

    bool FFolded;
    std::array<std::uint64_t, 512> FBits; // one bit per 15-bit key
    std::array<std::uint8_t, 128> FAscii;
    std::vector<char16_t> FUnits;         // the unit of class i + 1
    std::vector<TKey> FKeys;              // sorted by key
};

} // namespace DateHelperDetail
