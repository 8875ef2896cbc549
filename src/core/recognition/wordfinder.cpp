// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/wordfinder.h"

#include <bit>
#include <deque>

namespace
{
// The root is state 0, the first state the constructor adds, so its row starts at index 0 of both
// FNext and FMoves.
constexpr std::uint32_t Root = 0;
// Marks a move not yet set while building. Link replaces every such move before FMoves is made.
constexpr std::uint32_t NoState = UINT32_MAX;
} // namespace

std::size_t TWordFinder::TFound::Next(std::size_t word) const
{
    // Starting one past word lets repeated calls walk the found words in order. None equals
    // MaxWords, so it starts again from 0.
    std::size_t from = word == None ? 0 : word + 1;
    while (from < MaxWords) {
        // The shift drops the bits below from within its 64-bit word. For example, from = 70
        // shifts FBits[1] by 6; a trailing-zero count of 3 answers 73.
        const std::uint64_t rest = FBits[from / 64] >> (from % 64);
        if (rest != 0)
            return from + std::size_t(std::countr_zero(rest));
        // When the rest of that word is empty, the scan jumps to the next multiple of 64, for
        // example from 70 to 128.
        from = (from / 64 + 1) * 64;
    }
    return None;
}

TWordFinder::TWordFinder(std::span<const QString> words)
{
    Q_ASSERT(words.size() <= MaxWords);
    // Classes first: the table's width is the number of distinct units in the words.
    for (const QString &word : words) {
        for (const QChar c : word) {
            Q_ASSERT(c.unicode() < 0x100);
            // Class 0 is kept for units that are in no word, so classes are numbered from 1 and
            // FClasses counts class 0 too. For the words "ab" and "ba", a becomes class 1, b class
            // 2, and FClasses is 3.
            if (FClassOf[c.unicode() & 0xFF] == 0)
                FClassOf[c.unicode() & 0xFF] = std::uint8_t(FClasses++);
        }
    }
    // The root is added only after every class is known, because each state's row must have its
    // final width of FClasses moves.
    AddState();
    // Bounding by MaxWords as well keeps each index inside FBits when the assert is compiled out.
    for (std::size_t i = 0; i < words.size() && i < MaxWords; ++i)
        Insert(words[i], i);
    Link();
    // The scan's table: each move gives the row of the next state, flagged when words end there.
    FMoves.resize(FNext.size());
    for (std::size_t k = 0; k < FNext.size(); ++k) {
        const std::uint32_t next = FNext[k];
        // Storing next * FClasses gives Occurring the row offset directly, and the top bit carries
        // the end flag. For example, with FClasses 3, state 2 ending words becomes 6 | EndsWords.
        // This needs every row offset below 2^31.
        FMoves[k] = std::uint32_t(next * FClasses) | (FOutput[next] != 0 ? EndsWords : 0);
    }
    FNext.clear();
}

std::uint32_t TWordFinder::AddState()
{
    // Adding a state appends one row of NoState moves; this can reallocate FNext.
    FNext.resize(FNext.size() + FClasses, NoState);
    FOutput.push_back(0);
    return std::uint32_t(FOutput.size() - 1);
}

void TWordFinder::Insert(QStringView word, std::size_t index)
{
    if (word.isEmpty())
        return;
    std::uint32_t state = Root;
    for (const QChar c : word) {
        // This reference into FNext is only used before AddState runs; the added branch indexes
        // FNext again afterwards.
        std::uint32_t &next = FNext[state * FClasses + FClassOf[c.unicode() & 0xFF]];
        if (next == NoState) {
            const std::uint32_t added = AddState(); // may move FNext: no reference kept across it
            FNext[state * FClasses + FClassOf[c.unicode() & 0xFF]] = added;
            state = added;
        } else {
            state = next;
        }
    }
    if (FOutput[state] == 0) {
        FOutputs.emplace_back();
        // The index is stored plus one, so that 0 can mean that no word ends here.
        FOutput[state] = std::uint32_t(FOutputs.size());
    }
    TFound &found = FOutputs[FOutput[state] - 1];
    // A word listed twice reaches the same state, so both of its positions get their bits set.
    found.FBits[index / 64] |= std::uint64_t(1) << (index % 64);
}

// Breadth first: each state's missing moves become those of its longest proper suffix state, and
// its words gain the words that end at that suffix state.
void TWordFinder::Link()
{
    std::vector<std::uint32_t> suffix(FOutput.size(), Root);
    std::deque<std::uint32_t> queue;
    for (std::size_t c = 0; c < FClasses; ++c) {
        std::uint32_t &next = FNext[Root * FClasses + c];
        if (next == NoState) {
            // The root's missing moves loop back to the root, so neither linking nor scanning ever
            // meets NoState.
            next = Root;
        } else {
            suffix[next] = Root;
            queue.push_back(next);
        }
    }
    while (!queue.empty()) {
        const std::uint32_t state = queue.front();
        queue.pop_front();
        // Breadth-first order means the fallback is shallower, so its moves and output set are
        // already complete.
        const std::uint32_t fallback = suffix[state];
        if (FOutput[fallback] != 0) {
            if (FOutput[state] == 0) {
                // The set is copied by value because push_back may reallocate FOutputs, which
                // would leave a reference dangling.
                const TFound inherited = FOutputs[FOutput[fallback] - 1];
                FOutputs.push_back(inherited);
                FOutput[state] = std::uint32_t(FOutputs.size());
            } else {
                // Nothing is appended on this path, so both references stay valid.
                TFound &own = FOutputs[FOutput[state] - 1];
                const TFound &inherited = FOutputs[FOutput[fallback] - 1];
                for (std::size_t k = 0; k < own.FBits.size(); ++k)
                    own.FBits[k] |= inherited.FBits[k];
            }
        }
        for (std::size_t c = 0; c < FClasses; ++c) {
            std::uint32_t &next = FNext[state * FClasses + c];
            if (next == NoState) {
                // A missing move takes the fallback's move, which is already complete.
                next = FNext[fallback * FClasses + c];
            } else {
                // A child's suffix state is where the fallback goes on the same class.
                suffix[next] = FNext[fallback * FClasses + c];
                queue.push_back(next);
            }
        }
    }
}

TWordFinder::TFound TWordFinder::Occurring(QStringView text) const
{
    TFound found;
    const std::uint32_t *const moves = FMoves.data();
    const std::uint8_t *const classOf = FClassOf.data();
    std::uint32_t row = Root;
    for (const char16_t *unit = text.utf16(), *const end = unit + text.size(); unit != end; ++unit) {
        // Units above U+00FF, and units in no word, use class 0; that class's move from any state
        // is the one a unit in no word takes.
        const std::uint32_t move = moves[row + (*unit < 0x100 ? classOf[*unit] : 0)];
        row = move & ~EndsWords;
        if (move & EndsWords) {
            // Dividing the row offset by FClasses recovers the state whose output set to merge.
            const TFound &words = FOutputs[FOutput[row / FClasses] - 1];
            for (std::size_t k = 0; k < found.FBits.size(); ++k)
                found.FBits[k] |= words.FBits[k];
        }
    }
    return found;
}
