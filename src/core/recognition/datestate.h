// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>
#include <QStringView>

// Internals shared by the files that implement TDateHelper: its process-wide state and the
// allocation-free month-word tests the conversion calls for every cell.
namespace DateHelperDetail
{

struct TDateState
{
    bool Ready = false; // start-up has run
    int DefaultYear = 0;
    int CurrentYear = 0;
    QString Preferred;
    QString Confirmed;
    int Weights[3] = { 0, 0, 0 };
    bool Fixed = false; // the statement's order is known: no rescan
    bool ConsiderDot = true;
    bool DotConfirmed = false;
    // Separator list and, for the conversion, its items other than "/". Built on first use.
    bool SeparatorsBuilt = false;
    QStringList Separators;
    QStringList SeparatorsToSlash;
    // SeparatorsToSlash as code units, when each of its items is one unit.
    bool SingleUnitSeparators = false;
    int SeparatorUnitCount = 0;
    char16_t SeparatorUnits[8] = {};
};

// Searches written out for the short texts of one cell: the library's general searches cost
// more in setting up than these loops take on ten characters.
inline qsizetype findChar(QStringView text, char16_t c)
{
    const char16_t *const u = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (u[i] == c)
            return i;
    }
    return -1;
}

inline bool has(QStringView text, char16_t c)
{
    return findChar(text, c) >= 0;
}

// A code unit as the library's case-insensitive comparison folds it.
inline char16_t foldUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

// First index of needle in text. Ignoring case compares folded code units, as the library's
// case-insensitive search does for the texts of a cell.
inline qsizetype find(QStringView text, QStringView needle, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype last = text.size() - needle.size();
    if (cs == Qt::CaseSensitive) {
        if (last < 0)
            return -1;
        if (needle.isEmpty())
            return 0;
        // The first unit looked for alone, the rest compared where it is.
        const char16_t *const t = text.utf16();
        const char16_t *const want = needle.utf16();
        for (qsizetype i = 0; i <= last; ++i) {
            if (t[i] == want[0] && std::equal(want + 1, want + needle.size(), t + i + 1))
                return i;
        }
        return -1;
    }
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype k = 0;
        while (k < needle.size() && foldUnit(text[i + k].unicode()) == foldUnit(needle[k].unicode()))
            ++k;
        if (k == needle.size())
            return i;
    }
    return -1;
}

// find ignoring case with a needle already folded (foldUnit on each unit).
inline qsizetype findFolded(QStringView text, QStringView foldedNeedle)
{
    const qsizetype last = text.size() - foldedNeedle.size();
    const char16_t *const t = text.utf16();
    const char16_t *const want = foldedNeedle.utf16();
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype k = 0;
        while (k < foldedNeedle.size() && foldUnit(t[i + k]) == want[k])
            ++k;
        if (k == foldedNeedle.size())
            return i;
    }
    return -1;
}

// Fills the state with its start-up values.
void StartUp(TDateState &state);

// The state; the first call runs the start-up.
inline TDateState &State()
{
    static TDateState state;
    if (!state.Ready)
        StartUp(state);
    return state;
}

// Records that a conversion proved order index 0-2 (SetConfirmedDateFormat with its list form).
void ConfirmOrder(int index);

class TDateText;

// MonthToEnglish in place; true when the text changed.
bool TranslateMonths(TDateText &text);
// The exact month-word test.
bool IsMonthWord(QStringView value);
// LocateMonth on a view.
int LocateMonth(QStringView s);

} // namespace DateHelperDetail
