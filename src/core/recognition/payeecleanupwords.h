// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <span>

#include <QLatin1String>

// The word lists of the payee and memo cleanup (TPayeeCleanup), kept as constant data. All entries
// are ASCII, so they are held as Latin-1 views and cost nothing to build.
namespace PayeeCleanupWords
{
// Phrases of bill-payment and transfer descriptions, removed ignoring case before anything else.
std::span<const QLatin1String> PaymentPhrases();
// Markers that introduce technical codes after them (card numbers, dates, times, references),
// upper case, in the order they are tried.
std::span<const QLatin1String> PayeeMarkers();
// Words removed ignoring case once the markers are gone, in this order.
std::span<const QLatin1String> PayeeNoiseWords();
// Words removed ignoring case after "PURCHASE", in this order.
std::span<const QLatin1String> DirectionWords();
// Number words replaced by a space before a check number is searched, in this order.
std::span<const QLatin1String> CheckNumberWords();
// The words a check number follows, in the order they are tried.
std::span<const QLatin1String> CheckWords();
} // namespace PayeeCleanupWords
