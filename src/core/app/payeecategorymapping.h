// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "core/app/mappingrulelist.h"

class TParsedTransaction;

// The two options that decide how payee and memo are taken from a statement row. The session's
// choices hold them; they are passed in so that there is one copy of each.
struct TPayeeMemoOptions
{
    bool SwitchPayeeMemo = false;   // "Switch Payee and Memo": off by default, not remembered
    bool DuplicatePayeeMemo = true; // "Duplicate Name as Memo when missing" ("payeememoduplicate")
};

// The payee and category mapping of the main window without widgets: the three rule editors
// (payee, payee-to-category, category), the payee and memo options' effect and the offering of
// a load's payees and categories. The conversion session owns one; the window shows its editors.
// The rule lists reach the settings through the session's choices (RuleLines / SetRuleLines).
class TPayeeCategoryMapping
{
public:
    TPayeeCategoryMapping(); // the three editors empty, with their titles

    // Top editor: input payee → output payee (MappedPayee).
    TMappingRuleList &PayeeMapping() { return FPayeeMapping; }
    const TMappingRuleList &PayeeMapping() const { return FPayeeMapping; }
    // Middle editor: input payee → output category, unless a category rule applies.
    TMappingRuleList &PayeeCategoryMapping() { return FPayeeCategoryMapping; }
    const TMappingRuleList &PayeeCategoryMapping() const { return FPayeeCategoryMapping; }
    // Bottom editor: input category → output category (MappedCategory).
    TMappingRuleList &CategoryMapping() { return FCategoryMapping; }
    const TMappingRuleList &CategoryMapping() const { return FCategoryMapping; }

    // Sets T's Memo and Payee from its RawName and RawMemo (exchanged when SwitchPayeeMemo): an
    // empty memo becomes "Reference " + Reference2 when that is set; an empty name gives the
    // payee PayeeFromMemo(Memo) when DuplicatePayeeMemo, else the empty payee. Works from the raw
    // fields, so running it again gives the same result.
    static void ApplyPayeeMemoOptions(TParsedTransaction &T, const TPayeeMemoOptions &options);

    // Sets T's MappedPayee, MappedCategory and each split's MappedCategory from the rules: the
    // payee rules map Payee; a category rule on RawJustCategory wins over a payee-to-category rule
    // on Payee (the payee before mapping), which wins over RawJustCategory. Within a list the
    // first applying rule in editor order decides. Run after ApplyPayeeMemoOptions.
    void ApplyMappingRules(TParsedTransaction &T) const;

    // After a file load: cleans the category, payee-to-category and payee editors (in that
    // order), then offers every distinct payee (after ApplyPayeeMemoOptions, which it runs on
    // each transaction) to the payee-to-category and payee editors and every distinct
    // RawJustCategory to the category editor, as rows with an empty output, in sorted order,
    // letter case ignored, skipping inputs an editor already has. Null entries are skipped.
    // Payees derived from memos, and the date votes their derivation casts, are the same as
    // ApplyPayeeMemoOptions row after row gives; with 20,000 such rows or more they are derived on
    // two threads (unless the environment sets QUORVEX_THREADS=1). afterEach, when set, runs on
    // the calling thread after each transaction and each payee it derives (a window lets its
    // events run there; it may throw to stop the fill).
    void FillPayeeCategoryMapping(const QList<TParsedTransaction *> &transactions, const TPayeeMemoOptions &options,
                                  const std::function<void()> &afterEach = {});

    // Removes the incomplete rules of an editor (see TMappingRuleList::Cleanup).
    static void MappingCleanup(TMappingRuleList &valuelist);
    // The three editors cleaned, as before their rules are stored at closing.
    void MappingCleanupAll();

private:
    TMappingRuleList FPayeeMapping;
    TMappingRuleList FPayeeCategoryMapping;
    TMappingRuleList FCategoryMapping;
};
