// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <QString>
#include <QStringView>

// Which words of a fixed list occur in a text, found in one pass over the text by an automaton
// over the words' code units (every word is matched as written: case-sensitive, code unit for
// code unit). Built once per list; Occurring allocates nothing.
class TWordFinder
{
public:
    // Up to MaxWords words, each of code units below U+0100 (the lists are Latin-1 text).
    static constexpr std::size_t MaxWords = 256;

    // The words found, by their position in the list.
    class TFound
    {
    public:
        bool Has(std::size_t word) const { return (FBits[word / 64] >> (word % 64)) & 1u; }
        // The first word found after position word (or from the start when word is None), or None.
        std::size_t Next(std::size_t word) const;
        static constexpr std::size_t None = MaxWords;

    private:
        friend class TWordFinder;
        std::array<std::uint64_t, MaxWords / 64> FBits{};
    };

    explicit TWordFinder(std::span<const QString> words);

    // Every word that occurs in text, overlapping occurrences included. An empty word never occurs.
    TFound Occurring(QStringView text) const;

private:
    std::uint32_t AddState();
    void Insert(QStringView word, std::size_t index);
    void Link();

    std::array<std::uint8_t, 256> FClassOf{}; // unit -> class; 0 for units in no word
    std::size_t FClasses = 1;
    static constexpr std::uint32_t EndsWords = 0x80000000u;
    std::vector<std::uint32_t> FNext;   // state * FClasses + class -> state while building
    std::vector<std::uint32_t> FMoves;  // state * FClasses + class -> next state * FClasses | EndsWords
    std::vector<std::uint32_t> FOutput; // state -> index into FOutputs + 1, 0 for none
    std::vector<TFound> FOutputs;       // words ending at a state, those of its suffix states included
};
