// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Statement text into dates, and the process-wide state that learns the input date order from
// the data. Class-level operations only; the state lives from start-up to exit (Reset restores
// the start-up values, for tests).
//
// A date is a day count: whole days since 1899-12-30 plus the fraction of the day; 0 means no
// date. Every date recognised from a statement carries the time of day 13:00.
//
// Input orders: index 0 month-day-year ("M/D/Y", list form "m/d/y"), 1 day-month-year, 2
// year-month-day. Any text names the order of its first letter (m, d or y, either case), so a
// locale pattern such as "dd.MM.yyyy" names day-month-year.
class TDateHelper
{
public:
    TDateHelper() = delete;

    static inline const QString MDY = QStringLiteral("M/D/Y");
    static inline const QString DMY = QStringLiteral("D/M/Y");
    static inline const QString YMD = QStringLiteral("Y/M/D");

    // --- Conversion ----------------------------------------------------------------------------

    // Converts one statement cell under the order named by aDateFormat (either form; empty means
    // the preferred order), trying the other orders when that one cannot read it. YearToUse is
    // the year of a date written without one; 0 means DefaultYear. Returns true and sets aDate
    // (at 13:00) on success; returns false with aDate 0 otherwise. One exception: the 29th of
    // February of a year that is no leap year answers true with aDate 0. A date that proves its
    // order (day 13-31, a numeric month, a recent year) votes for that order
    // (SetConfirmedDateFormat). Never throws.
    [[nodiscard]] static bool ConvertDate(const QString &s, double &aDate, const QString &aDateFormat, int YearToUse);
    // The same under GetCurrentDateFormat().
    [[nodiscard]] static bool ConvertDate(const QString &s, double &aDate, int YearToUse = 0);
    // Whether s converts under the current order with YearToUse 0 (and votes like a conversion).
    [[nodiscard]] static bool IsDate(const QString &s);

    // --- Orders and separators -----------------------------------------------------------------

    // "m/d/y", "d/m/y", "y/m/d": built once, lives until exit.
    static const QStringList &GetDefaultDateFormats();
    // The locale's date separator, "/", "-", "." (only while the dot rule holds when the list is
    // built) and "'", without repeats. Rebuilt after ConsiderDotAsSeparator.
    static const QStringList &GetDateSeparators();
    // 0-2 for a text whose first letter is m, d or y (either case); an empty text means the
    // preferred order; -1 for any other first letter.
    static int GetDateFormatIndex(const QString &aShortDateFormat);
    // Item i of list (of GetDefaultDateFormats when list is null); negative i counts as 0; past
    // the end gives the empty text.
    static QString GetDateFormatByIndex(int i, const QStringList *list = nullptr);
    // The list form of the preferred order ("m/d/y" when the preferred order names none).
    static QString GetCurrentDateFormat();

    // --- Month words ---------------------------------------------------------------------------

    // Replaces the first occurrence of each known foreign month name or abbreviation (Afrikaans,
    // Portuguese, Spanish, French, German; ignoring case, also inside words) by its English form.
    static QString MonthToEnglish(const QString &s);
    // 1-12 when the text (after MonthToEnglish, at least three characters) begins an English or
    // locale month name, short or long; 0 otherwise. "SEPT" gives 9, "MA" and "DEC2020" give 0.
    static int LocateMonth(const QString &s);
    static bool HasMonth(const QString &s);
    // Whether the value, after MonthToEnglish, matches the English month names and three-letter
    // abbreviations (JAN ... DEC, JANUARY ... DECEMBER) with the keyword matcher: punctuation
    // and spaces ignored, exact by default ("JAN." and "(Dec)" pass; "SEPT" and "15" do not),
    // containing or beginning with one otherwise; ExtraValue is one more keyword.
    static bool MonthMatch(const QString &sValue, bool HasToBeExact = true, bool HastoStartWith = true,
        const QString &ExtraValue = QString());

    // --- Output patterns -----------------------------------------------------------------------

    // "MM/DD'YYYY" -> MM"/"DD"'"YYYY: double quotes removed, D, M, Y kept, every other character
    // quoted so that it is written literally.
    static QString NormalizeDateFormat(const QString &s);
    // Writes aDate with a formatter pattern (as NormalizeDateFormat makes): quoted text literal,
    // DD/D day with/without leading zero, MM/M month, YYYY four-digit year, YY two digits;
    // letters in either case. Other characters are written as they are.
    static QString FormatDate(double aDate, const QString &pattern);

    // --- Day counts ----------------------------------------------------------------------------

    // Day count of a calendar date (no time); 0 for an invalid date.
    static double EncodeDate(int year, int month, int day);
    static double FromQDate(const QDate &date);
    // The calendar date of a day count (time dropped); invalid for 0.
    static QDate ToQDate(double aDate);

    // --- Years ---------------------------------------------------------------------------------

    // Year given to dates written without one. Starts as the current year.
    static int DefaultYear();
    static void SetDefaultYear(int year);
    // The reference year of the two-digit-year window and of order proofs; set from the system
    // clock at start-up.
    static int CurrentYear();
    static void InitCurrentYear();
    static void SetCurrentYear(int year);

    // --- Order detection -----------------------------------------------------------------------

    // Preferred := list form of the order named by s (any other text names "m/d/y"); confirmed :=
    // preferred; weights reset.
    static void SetPreferredDateFormat(const QString &s);
    // The statement's order is known (proved from all its dates): SetPreferredDateFormat(s), and
    // RescanNeeded answers false until the next SetPreferredDateFormat.
    static void FixDateFormat(const QString &s);
    // A conversion proved order s: confirmed := s upper-cased; the matching order gets a vote.
    static void SetConfirmedDateFormat(const QString &s);
    // Preferred := the order with most votes (earlier order wins a tie; without votes the last
    // confirmed order).
    static void SetConfirmedAsPreferredDateFormat();
    // Whether preferred and confirmed name different orders (never while the order is fixed).
    [[nodiscard]] static bool RescanNeeded();
    static void ResetDateFormatWeights();
    // Votes of order index 0-2 since the last reset (0 for another index).
    static int DateFormatWeight(int index);
    static const QString &PreferredDateFormat();
    static const QString &ConfirmedDateFormat();

    // Dot rule: whether a dot may separate date parts (consider-dot flag or dot-confirmed flag).
    // ConsiderDotAsSeparator also discards the separator list so it is rebuilt.
    static void ConsiderDotAsSeparator(bool value);
    static void DateDotSeparatorConfirmed(bool value);
    [[nodiscard]] static bool IsDotConsideredAsSeparator();

    // Start-up: lists empty, current year and DefaultYear from the clock, preferred order from
    // the locale's short date pattern (a year-first pattern starts with "M/D/Y"), dot rule on.
    // Runs on first use; Reset runs it again (tests).
    static void Reset();
};
