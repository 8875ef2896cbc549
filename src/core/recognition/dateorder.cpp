// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// TDateHelper's process-wide state: years, the order list, the separator list, the preferred
// and confirmed input orders with their votes, and the dot rule.
#include "core/recognition/datehelper.h"

#include <iterator>

#include "core/platform/localeinfo.h"
#include "core/recognition/datestate.h"
#include "core/recognition/datevotes.h"

namespace
{

using DateHelperDetail::TDateState;

// Upper-case forms of the orders, by index.
const QString &upperForm(int index)
{
    // Index 1 and 2 pick their orders; any other index, including -1, falls back to "M/D/Y".
    switch (index) {
    case 1:
        return TDateHelper::DMY;
    case 2:
        return TDateHelper::YMD;
    default:
        return TDateHelper::MDY;
    }
}

// Folds only ASCII a-z by subtracting 32, so "d/m/y" equals "D/M/Y"; any other character must
// already match exactly.
bool equalsUpperAscii(const QString &s, const QString &upper)
{
    if (s.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != upper.at(i).unicode())
            return false;
    }
    return true;
}

int orderOfFirstLetter(const QString &s)
{
    if (s.isEmpty())
        return -1;
    // Only the first character decides, so "dd.MM.yyyy" gives 1, while a leading space gives -1.
    switch (s.front().unicode()) {
    case u'm':
    case u'M':
        return 0;
    case u'd':
    case u'D':
        return 1;
    case u'y':
    case u'Y':
        return 2;
    default:
        return -1;
    }
}

} // namespace

namespace DateHelperDetail
{

void StartUp(TDateState &state)
{
    state = TDateState();
    state.Ready = true;
    state.CurrentYear = QDate::currentDate().year();
    state.DefaultYear = state.CurrentYear;
    // A year-first locale starts with month-day-year: year-first dates prove themselves anyway.
    const QString &pattern = LocaleInfo().ShortDatePattern;
    // A pattern such as "yyyy-MM-dd" gives index 2 and so starts with "M/D/Y"; a pattern whose
    // first letter names no order ends up there too, inside SetPreferredDateFormat.
    if (orderOfFirstLetter(pattern) == 2)
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
    else
        TDateHelper::SetPreferredDateFormat(pattern);
}

void ConfirmOrder(int index)
{
    // When DateVotes::Sink() returns a vector, the vote is only appended there as its index byte;
    // neither the confirmed order nor the weights change.
    if (std::vector<std::uint8_t> *const held = DateVotes::Sink()) {
        held->push_back(std::uint8_t(index));
        return;
    }
    TDateState &state = State();
    state.Confirmed = upperForm(index);
    ++state.Weights[index];
}

} // namespace DateHelperDetail

using DateHelperDetail::State;

void TDateHelper::Reset()
{
    DateHelperDetail::StartUp(State());
}

const QStringList &TDateHelper::GetDefaultDateFormats()
{
    // The three items sit at the indices orderOfFirstLetter returns, so an index 0-2 reads them
    // directly.
    static const QStringList formats = QStringLiteral("m/d/y,d/m/y,y/m/d").split(u',');
    return formats;
}

const QStringList &TDateHelper::GetDateSeparators()
{
    TDateState &state = State();
    if (!state.SeparatorsBuilt) {
        state.Separators.clear();
        // The locale separator is kept even when the dot rule is off; with locale "." and the rule
        // off, the list is ".", "/", "-", "'".
        const QString candidates[] = { LocaleInfo().DateSeparator, QStringLiteral("/"), QStringLiteral("-"),
            IsDotConsideredAsSeparator() ? QStringLiteral(".") : QString(), QStringLiteral("'") };
        for (const QString &separator : candidates) {
            if (!separator.isEmpty() && !state.Separators.contains(separator))
                state.Separators << separator;
        }
        // In that example this copy holds ".", "-", "'": every separator except the slash.
        state.SeparatorsToSlash = state.Separators;
        state.SeparatorsToSlash.removeAll(QStringLiteral("/"));
        // The capacity check comes first, so the writes below stay within SeparatorUnits.
        state.SingleUnitSeparators = state.SeparatorsToSlash.size() <= qsizetype(std::size(state.SeparatorUnits));
        state.SeparatorUnitCount = 0;
        for (const QString &separator : std::as_const(state.SeparatorsToSlash)) {
            // A separator longer than one character clears the flag, and no later units are
            // stored, so the count may cover only the entries before it.
            if (separator.size() != 1)
                state.SingleUnitSeparators = false;
            else if (state.SingleUnitSeparators)
                state.SeparatorUnits[state.SeparatorUnitCount++] = separator.front().unicode();
        }
        state.SeparatorsBuilt = true;
    }
    return state.Separators;
}

int TDateHelper::GetDateFormatIndex(const QString &aShortDateFormat)
{
    // An empty text reads the preferred order, trimmed first so that leading spaces do not turn
    // the result into -1.
    if (aShortDateFormat.isEmpty())
        return orderOfFirstLetter(State().Preferred.trimmed());
    return orderOfFirstLetter(aShortDateFormat);
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList *list)
{
    const QStringList &items = list ? *list : GetDefaultDateFormats();
    if (i < 0)
        i = 0;
    return i < items.size() ? items.at(i) : QString();
}

QString TDateHelper::GetCurrentDateFormat()
{
    const int index = GetDateFormatIndex(QString());
    // -1, from a preferred text that names no order, falls back to index 0, "m/d/y".
    return GetDateFormatByIndex(index < 0 ? 0 : index);
}

int TDateHelper::DefaultYear()
{
    return State().DefaultYear;
}

void TDateHelper::SetDefaultYear(int year)
{
    State().DefaultYear = year;
}

int TDateHelper::CurrentYear()
{
    return State().CurrentYear;
}

void TDateHelper::InitCurrentYear()
{
    // Only the reference year is re-read from the clock; DefaultYear keeps its value.
    State().CurrentYear = QDate::currentDate().year();
}

void TDateHelper::SetCurrentYear(int year)
{
    State().CurrentYear = year;
}

void TDateHelper::SetPreferredDateFormat(const QString &s)
{
    TDateState &state = State();
    const int index = orderOfFirstLetter(s);
    // The list form is stored; Confirmed copies it, so RescanNeeded answers false until a vote
    // arrives.
    state.Preferred = GetDefaultDateFormats().at(index < 0 ? 0 : index);
    state.Confirmed = state.Preferred;
    state.Fixed = false;
    ResetDateFormatWeights();
}

void TDateHelper::FixDateFormat(const QString &s)
{
    SetPreferredDateFormat(s);
    // Set after the call because SetPreferredDateFormat clears Fixed.
    State().Fixed = true;
}

void TDateHelper::SetConfirmedDateFormat(const QString &s)
{
    TDateState &state = State();
    // Every conversion that proves an order lands here: compare with the three forms first so
    // the stored text is a shared constant, not a fresh upper-cased copy. Only ASCII letters
    // upper-case to D, M, Y and "/", so an ASCII comparison is the upper-cased one.
    for (int i = 0; i < 3; ++i) {
        // Any casing of a known form stores the shared constant and adds a vote; other text such
        // as "dd.mm.yyyy" is stored as "DD.MM.YYYY" without a vote, though its first letter still
        // counts in RescanNeeded.
        if (equalsUpperAscii(s, upperForm(i))) {
            state.Confirmed = upperForm(i);
            ++state.Weights[i];
            return;
        }
    }
    state.Confirmed = s.toUpper();
}

void TDateHelper::SetConfirmedAsPreferredDateFormat()
{
    TDateState &state = State();
    state.Preferred = state.Confirmed;
    int best = 0;
    for (int i = 0; i < 3; ++i) {
        // A strict comparison keeps the earlier order on a tie; weights {2,5,5} choose "D/M/Y".
        // With all zeros, Preferred stays the old Confirmed. The winner also becomes Confirmed, so
        // RescanNeeded answers false afterwards.
        if (state.Weights[i] > best) {
            best = state.Weights[i];
            state.Preferred = upperForm(i);
            state.Confirmed = upperForm(i);
        }
    }
}

bool TDateHelper::RescanNeeded()
{
    const TDateState &state = State();
    // Only first letters are compared, so "m/d/y" against "M/D/Y" counts as the same order.
    return !state.Fixed && orderOfFirstLetter(state.Preferred) != orderOfFirstLetter(state.Confirmed);
}

void TDateHelper::ResetDateFormatWeights()
{
    TDateState &state = State();
    state.Weights[0] = state.Weights[1] = state.Weights[2] = 0;
}

int TDateHelper::DateFormatWeight(int index)
{
    return (index >= 0 && index < 3) ? State().Weights[index] : 0;
}

const QString &TDateHelper::PreferredDateFormat()
{
    return State().Preferred;
}

const QString &TDateHelper::ConfirmedDateFormat()
{
    return State().Confirmed;
}

void TDateHelper::ConsiderDotAsSeparator(bool value)
{
    TDateState &state = State();
    state.ConsiderDot = value;
    // Dropping the built lists makes the next GetDateSeparators rebuild them under the new dot
    // rule; DateDotSeparatorConfirmed does not do this, so its change shows only at the next
    // rebuild.
    state.SeparatorsBuilt = false;
    state.Separators.clear();
    state.SeparatorsToSlash.clear();
}

void TDateHelper::DateDotSeparatorConfirmed(bool value)
{
    State().DotConfirmed = value;
}

bool TDateHelper::IsDotConsideredAsSeparator()
{
    const TDateState &state = State();
    return state.ConsiderDot || state.DotConfirmed;
}
