// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The locale facts the converter reads: separators, the short date pattern, month names and the
// ANSI code page of the user's language. One process-wide record, filled from the system locale
// at start; tests replace it with SetLocaleInfo. Nothing else in the program asks QLocale for
// these facts, so a statement reads the same way whatever the machine's locale once a test or
// the user has fixed the record.
struct TLocaleInfo
{
    QString Name;               // "en_US", "de_DE": the locale the record was made from
    QString DecimalSeparator;   // "." or ","
    QString ThousandSeparator;  // "," "." " " (no-break space) …
    QString ListSeparator;      // ";" where the decimal separator is ",", else ","
    QString DateSeparator;      // first separator character of the short date pattern
    QString ShortDatePattern;   // Windows-style pattern: "M/d/yyyy", "dd.MM.yyyy"
    QStringList ShortMonthNames; // 12 entries, January first
    QStringList LongMonthNames;  // 12 entries, January first
    int AnsiCodePage = 1252;    // Windows code page of the locale's language

    // The record for the given locale. The C/POSIX locale counts as en-US.
    static TLocaleInfo FromLocale(const QLocale &locale);
    // The ANSI code page Windows assigns to a locale's language (1250, 1251, … 932, else 1252).
    static int AnsiCodePageFor(const QLocale &locale);
};

// The process-wide record. Filled from QLocale::system() on first use.
const TLocaleInfo &LocaleInfo();
// Replaces the process-wide record (tests, or a user choice of locale).
void SetLocaleInfo(const TLocaleInfo &info);
// Refills the record from QLocale::system().
void ResetLocaleInfo();
