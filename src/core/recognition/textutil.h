// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringView>

// Small text operations whose exact meaning the cleanup relies on. All of them keep every
// position: a character never becomes two (QString::toUpper turns "ß" into "SS").
namespace TextUtil
{
// Removes characters up to U+0020 (spaces and control characters) at both ends.
QStringView TrimControl(QStringView s);
QString TrimControl(const QString &s);
// Upper-cases a-z only; every other character is kept.
QString AsciiUpper(const QString &s);
// Upper-cases every letter by its single-character mapping.
QString UpperAllLetters(const QString &s);
// The same as QString::toCaseFolded, without Qt's per-character table look-ups for text that is
// plain ASCII (A-Z become a-z); other text is folded by Qt.
QString CaseFolded(const QString &s);

// A quick negative test for substring searches: a 1024-bit set of the adjacent character pairs
// (and, for one-character words, the characters) of a text. A word whose pairs are not all in the
// text's set cannot occur in it; a word that passes may still be absent (hash collisions), so the
// real search decides. Long word lists are mostly skipped this way without being searched.
class TPairMask
{
public:
    // The bits of a word (its pairs, or its single character), tested one by one so that a word
    // is usually ruled out by its first pair.
    using TWordBits = std::vector<std::uint16_t>;

    TPairMask() = default;
    static TWordBits OfWord(QStringView word);
    // The mask of a text: all its pairs and characters.
    static TPairMask OfText(QStringView text);

    void AddPair(QChar a, QChar b) { Set(PairBit(a, b)); }
    void AddChar(QChar c) { Set(CharBit(c)); }

    // Whether every bit of word is set here (false means the word does not occur).
    bool MayContain(const TWordBits &word) const
    {
        for (const std::uint16_t bit : word) {
            if (!Test(bit))
                return false;
        }
        return true;
    }

private:
    static std::uint16_t PairBit(QChar a, QChar b) { return (a.unicode() * 37u + b.unicode()) & 1023u; }
    static std::uint16_t CharBit(QChar c) { return (c.unicode() * 101u + 7u) & 1023u; }
    void Set(unsigned bit) { FBits[bit >> 6] |= std::uint64_t(1) << (bit & 63u); }
    bool Test(unsigned bit) const { return (FBits[bit >> 6] >> (bit & 63u)) & 1u; }

    std::array<std::uint64_t, 16> FBits{};
};
} // namespace TextUtil
