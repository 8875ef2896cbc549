// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The payee cleanup written as one search per word of its lists, kept as the reference for the
// differential tests of TPayeeCleanup. Same contracts as TPayeeCleanup's functions of those names.
namespace PayeeCleanupReference
{
QString StripPaymentPhrases(const QString &s);
QString PayeeFromMemo(const QString &memo);
} // namespace PayeeCleanupReference
