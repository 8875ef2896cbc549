// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The normalisation every text property of a transaction applies to the values it is given.
class TTextNormalizer
{
public:
    TTextNormalizer() = delete;

    // Replaces, ignoring case and in this order: "·" (U+00B7) by "-", " &amp; " by " and ",
    // "&amp;" by "and", "•" (U+2022) by "-" and "‘" (U+2018) by "'". A text holding none of
    // them comes back as the same shared string, without a copy.
    static QString NormalizeText(const QString &s);
};
