// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "core/recognition/textutil.h"

// The user's payee or category mapping rules, «key=value» lines with optional "*" wildcards at
// either end of the key, prepared once so that mapping a million payees does not split, trim and
// upper-case every rule for every payee.
class TMappingRules
{
public:
    TMappingRules() = default;
    // Lines without "=", and lines whose key or value is empty, never apply and are dropped.
    explicit TMappingRules(const QStringList &rules);

    bool IsEmpty() const { return FRules.empty(); }

    // The result of the first rule whose key occurs in value (ignoring case), else defaultValue:
    //   «*=X»        X (matches everything)
    //   «*KEY*=X»    X
    //   «*KEY=X»     X followed by what follows the key: the key's position in value, applied to
    //                defaultValue
    //   «KEY*=X»     what precedes the key (in defaultValue, at the key's position in value),
    //                followed by X
    //   «KEY=X»      X when wholeValue, else value with the key's first occurrence replaced by X
    // Callers pass value itself as defaultValue when a text is mapped onto itself.
    QString Lookup(const QString &value, const QString &defaultValue, bool wholeValue) const;

private:
    struct TRule
    {
        QString Key;   // upper-cased, trimmed, stars removed; empty matches everything
        QString Value;
        bool EndsWith = false;   // the key began with "*"
        bool StartsWith = false; // the key ended with "*"
        TextUtil::TPairMask::TWordBits Mask; // lets most keys be ruled out without a search
    };
    std::vector<TRule> FRules;
};
