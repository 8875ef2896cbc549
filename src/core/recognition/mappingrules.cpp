// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/mappingrules.h"

#include "core/recognition/textutil.h"

TMappingRules::TMappingRules(const QStringList &rules)
{
    FRules.reserve(rules.size());
    for (const QString &line : rules) {
        // Only the first "=" splits, so the value may itself hold "=": «A=B=C» maps A to «B=C».
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString value = line.mid(equals + 1);
        QString key = TextUtil::UpperAllLetters(TextUtil::TrimControl(QStringView(line).left(equals)).toString());
        if (key.isEmpty() || value.isEmpty())
            continue;
        TRule rule;
        // A key of a lone "*" sets both flags; removing its one star empties it, so the chop is
        // skipped and the empty key later matches everything.
        rule.EndsWith = key.startsWith(u'*');
        rule.StartsWith = key.endsWith(u'*');
        if (rule.EndsWith)
            key.remove(0, 1);
        if (rule.StartsWith && !key.isEmpty())
            key.chop(1);
        rule.Mask = TextUtil::TPairMask::OfWord(key);
        rule.Key = key;
        rule.Value = value;
        FRules.push_back(std::move(rule));
    }
}

QString TMappingRules::Lookup(const QString &value, const QString &defaultValue, bool wholeValue) const
{
    if (FRules.empty())
        return defaultValue;
    const QString upperValue = TextUtil::UpperAllLetters(value);
    const TextUtil::TPairMask valueMask = TextUtil::TPairMask::OfText(upperValue);
    for (const TRule &rule : FRules) {
        // Rules are tried in list order, so a catch-all rule hides every rule after it.
        if (rule.Key.isEmpty())
            return rule.Value;
        if (!valueMask.MayContain(rule.Mask))
            continue;
        const qsizetype p = upperValue.indexOf(rule.Key);
        if (p < 0)
            continue;
        // Example: «*BANK=X» on "MY BANK LTD" with that same default gives p 3, afterKey 7, result
        // "X LTD".
        const qsizetype afterKey = p + rule.Key.size();
        if (rule.EndsWith && rule.StartsWith)
            return rule.Value;
        if (rule.EndsWith)
            return rule.Value + QStringView(defaultValue).mid(afterKey);
        if (rule.StartsWith)
            return QStringView(defaultValue).left(p) + rule.Value;
        if (wholeValue)
            return rule.Value;
        // Only the first occurrence is replaced, and the rest of value keeps its original case.
        return QStringView(value).left(p) + rule.Value + QStringView(value).mid(afterKey);
    }
    return defaultValue;
}
