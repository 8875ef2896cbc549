// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/recognition/mappingrules.h"

// One rule editor of the mapping page as a plain model: rows of «input=output» in editor order,
// each input (trimmed, letter case ignored) at most once. The window's key/value editor wraps
// it; the mapping reads the prepared rules. Rows with an empty input may repeat: they are lines
// the user has not typed yet.
class TMappingRuleList
{
public:
    struct TRow
    {
        QString Key;   // the input
        QString Value; // the output
        friend bool operator==(const TRow &, const TRow &) = default;
    };

    enum class TEditResult {
        Done,
        DuplicateKey, // another row already has this input (letter case ignored)
        InvalidKey,   // the input holds "=", which would end it early in the stored rule line
        NoSuchRow,
    };

    TMappingRuleList() = default;
    TMappingRuleList(const QString &keyTitle, const QString &valueTitle);

    // The two column titles ("Input Payee" / "Output Payee", …).
    const QString &KeyTitle() const { return FKeyTitle; }
    const QString &ValueTitle() const { return FValueTitle; }

    qsizetype Count() const { return FRows.size(); }
    const QList<TRow> &Rows() const { return FRows; }
    const TRow &Row(qsizetype index) const { return FRows.at(index); }

    // Whether a row has this input, trimmed and letter case ignored. Empty never matches.
    bool HasKey(const QString &key) const;

    // Appends a row (an editor whose only row is blank gets that row filled instead). An input
    // already present or holding "=" is refused and nothing changes.
    TEditResult AppendRow(const QString &key, const QString &value);
    // Offers an input: appends it with an empty output as AppendRow does, unless a row already
    // has it (HasKey) or it holds "=". folded is FoldedKey(key), made once by a caller offering
    // the same input to several editors; the check and the insertion are one lookup.
    void OfferRow(const QString &key, const QString &folded);
    // The input as the rows compare it: trimmed (TextUtil::TrimControl) and case-folded.
    static QString FoldedKey(const QString &key);
    // Inserts a row before index (index == Count() appends), with the same checks.
    TEditResult InsertRow(qsizetype index, const QString &key, const QString &value);
    // Changes the input of a row; refused when another row has it or it holds "=".
    TEditResult SetKey(qsizetype index, const QString &key);
    TEditResult SetValue(qsizetype index, const QString &value);
    void DeleteRow(qsizetype index);
    void Clear();

    // The rules as stored: «input=output» per row in editor order, blank rows left out.
    QStringList RuleLines() const;
    // Replaces every row with the lines: the input is the part before the first "=" (a line
    // without one is all input). A later line with an input already present is dropped, as the
    // editor would refuse it; it could never apply anyway, since the first rule that applies wins.
    void SetRuleLines(const QStringList &lines);

    // The rows prepared for TPayeeCleanup::LookupMapping; rebuilt after a change, on first use.
    // Incomplete rows never apply.
    const TMappingRules &Rules() const;

    // A rule is complete when both its input and its output are non-empty (after trimming).
    static bool IsComplete(const TRow &row);

    // Removes every incomplete row; when no complete row remains and there was a row, one blank
    // row stays (an editor always shows one line). The result is the one of deleting incomplete
    // rows one by one from the first and emptying the last when it is the only one, in one pass.
    void Cleanup();

private:
    bool OnlyBlankRow() const;
    void RebuildIndex();
    void Changed() { FRulesValid = false; }

    QString FKeyTitle;
    QString FValueTitle;
    QList<TRow> FRows;
    QSet<QString> FKeys; // folded non-empty inputs of FRows
    mutable TMappingRules FRules;
    mutable bool FRulesValid = false;
};
