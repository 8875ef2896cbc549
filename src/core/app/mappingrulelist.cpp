// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/mappingrulelist.h"

#include <algorithm>

#include "core/recognition/textutil.h"

TMappingRuleList::TMappingRuleList(const QString &keyTitle, const QString &valueTitle)
    : FKeyTitle(keyTitle)
    , FValueTitle(valueTitle)
{
}

QString TMappingRuleList::FoldedKey(const QString &key)
{
    // The rules trim their input before matching, so «AMAZON » and «amazon» are the same rule.
    return TextUtil::CaseFolded(TextUtil::TrimControl(key));
}

bool TMappingRuleList::HasKey(const QString &key) const
{
    const QString folded = FoldedKey(key);
    return !folded.isEmpty() && FKeys.contains(folded);
}

bool TMappingRuleList::IsComplete(const TRow &row)
{
    return !TextUtil::TrimControl(QStringView(row.Key)).isEmpty()
        && !TextUtil::TrimControl(QStringView(row.Value)).isEmpty();
}

bool TMappingRuleList::OnlyBlankRow() const
{
    return FRows.size() == 1 && FRows.first().Key.isEmpty() && FRows.first().Value.isEmpty();
}

TMappingRuleList::TEditResult TMappingRuleList::AppendRow(const QString &key, const QString &value)
{
    // An editor shows one line even when it holds no rule; typing into it, or offering a payee
    // to it, fills that line rather than leaving a blank one above the new rule.
    if (OnlyBlankRow()) {
        const TEditResult result = SetKey(0, key);
        if (result == TEditResult::Done)
            SetValue(0, value);
        return result;
    }
    return InsertRow(FRows.size(), key, value);
}

void TMappingRuleList::OfferRow(const QString &key, const QString &folded)
{
    if (key.contains(u'='))
        return;
    if (!folded.isEmpty()) {
        const qsizetype known = FKeys.size();
        FKeys.insert(folded);
        if (FKeys.size() == known)
            return;
    }
    // The blank line is filled as AppendRow fills it; an input that is all spaces is never a key,
    // so it is appended (or fills the blank line) every time, as AppendRow would.
    if (OnlyBlankRow())
        FRows.first() = TRow{key, QString()};
    else
        FRows.append(TRow{key, QString()});
    Changed();
}

TMappingRuleList::TEditResult TMappingRuleList::InsertRow(qsizetype index, const QString &key, const QString &value)
{
    if (index < 0 || index > FRows.size())
        return TEditResult::NoSuchRow;
    if (key.contains(u'='))
        return TEditResult::InvalidKey;
    const QString folded = FoldedKey(key);
    if (!folded.isEmpty() && FKeys.contains(folded))
        return TEditResult::DuplicateKey;
    FRows.insert(index, TRow{key, value});
    if (!folded.isEmpty())
        FKeys.insert(folded);
    Changed();
    return TEditResult::Done;
}

TMappingRuleList::TEditResult TMappingRuleList::SetKey(qsizetype index, const QString &key)
{
    if (index < 0 || index >= FRows.size())
        return TEditResult::NoSuchRow;
    if (key.contains(u'='))
        return TEditResult::InvalidKey;
    const QString folded = FoldedKey(key);
    const QString oldFolded = FoldedKey(FRows.at(index).Key);
    if (folded != oldFolded) {
        if (!folded.isEmpty() && FKeys.contains(folded))
            return TEditResult::DuplicateKey;
        FKeys.remove(oldFolded);
        if (!folded.isEmpty())
            FKeys.insert(folded);
    }
    FRows[index].Key = key;
    Changed();
    return TEditResult::Done;
}

TMappingRuleList::TEditResult TMappingRuleList::SetValue(qsizetype index, const QString &value)
{
    if (index < 0 || index >= FRows.size())
        return TEditResult::NoSuchRow;
    FRows[index].Value = value;
    Changed();
    return TEditResult::Done;
}

void TMappingRuleList::DeleteRow(qsizetype index)
{
    if (index < 0 || index >= FRows.size())
        return;
    FKeys.remove(FoldedKey(FRows.at(index).Key));
    FRows.removeAt(index);
    Changed();
}

void TMappingRuleList::Clear()
{
    FRows.clear();
    FKeys.clear();
    Changed();
}

QStringList TMappingRuleList::RuleLines() const
{
    QStringList lines;
    lines.reserve(FRows.size());
    for (const TRow &row : FRows) {
        if (!row.Key.isEmpty() || !row.Value.isEmpty())
            lines.append(row.Key + u'=' + row.Value);
    }
    return lines;
}

void TMappingRuleList::SetRuleLines(const QStringList &lines)
{
    Clear();
    FRows.reserve(lines.size());
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        const QString folded = FoldedKey(key);
        if (!folded.isEmpty()) {
            if (FKeys.contains(folded))
                continue;
            FKeys.insert(folded);
        }
        FRows.append(TRow{key, value});
    }
}

const TMappingRules &TMappingRuleList::Rules() const
{
    if (!FRulesValid) {
        // A row without an output never applies (TMappingRules drops it): after a load offered
        // thousands of payees, only the few real rules are prepared.
        QStringList lines;
        for (const TRow &row : FRows) {
            if (!row.Value.isEmpty())
                lines.append(row.Key + u'=' + row.Value);
        }
        FRules = TMappingRules(lines);
        FRulesValid = true;
    }
    return FRules;
}

void TMappingRuleList::Cleanup()
{
    // Deleting the incomplete rows one at a time from the first, the last one standing being
    // emptied instead when it is the only row, leaves exactly the complete rows, or one blank
    // row when none was complete. One pass gives that without shifting the list per deletion,
    // which matters after a load offered thousands of payees that the user left empty.
    if (FRows.isEmpty())
        return;
    const auto kept = std::remove_if(FRows.begin(), FRows.end(), [](const TRow &row) { return !IsComplete(row); });
    FRows.erase(kept, FRows.end());
    if (FRows.isEmpty())
        FRows.append(TRow{});
    RebuildIndex();
    Changed();
}

void TMappingRuleList::RebuildIndex()
{
    FKeys.clear();
    FKeys.reserve(FRows.size());
    for (const TRow &row : FRows) {
        const QString folded = FoldedKey(row.Key);
        if (!folded.isEmpty())
            FKeys.insert(folded);
    }
}
