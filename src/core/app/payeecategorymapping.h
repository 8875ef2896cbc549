// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QString>

#include "core/app/mappingrulelist.h"

class TParsedTransaction;

// The payee and category mapping of the main window without widgets: the two payee and memo
// options and the three rule editors (payee, payee-to-category, category). The conversion
// session owns one; the window shows its editors and check boxes.
class TPayeeCategoryMapping
{
public:
    TPayeeCategoryMapping(); // the three editors empty with their titles, options at their defaults

    // "Switch Payee and Memo": off by default, not remembered.
    bool SwitchPayeeMemo() const { return FSwitchPayeeMemo; }
    void SetSwitchPayeeMemo(bool value) { FSwitchPayeeMemo = value; }
    // "Duplicate Name as Memo when missing": on by default, remembered as "payeememoduplicate".
    bool DuplicatePayeeMemo() const { return FDuplicatePayeeMemo; }
    void SetDuplicatePayeeMemo(bool value) { FDuplicatePayeeMemo = value; }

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
    void ApplyPayeeMemoOptions(TParsedTransaction &T) const;

    // Sets T's MappedPayee, MappedCategory and each split's MappedCategory from the rules: the
    // payee rules map Payee; a category rule on RawJustCategory wins over a payee-to-category rule
    // on Payee (the payee before mapping), which wins over RawJustCategory. Within a list the
    // first applying rule in editor order decides. Run after ApplyPayeeMemoOptions.
    void ApplyMappingRules(TParsedTransaction &T) const;

    // After a file load: cleans the category, payee-to-category and payee editors (in that
    // order), then offers every distinct payee (after ApplyPayeeMemoOptions, which it runs on
    // each transaction) to the payee-to-category and payee editors and every distinct
    // RawJustCategory to the category editor, as rows with an empty output, in sorted order,
    // letter case ignored, skipping inputs an editor already has.
    void FillPayeeCategoryMapping(const QList<TParsedTransaction *> &transactions);

    // Removes the incomplete rules of an editor (see TMappingRuleList::Cleanup).
    static void MappingCleanup(TMappingRuleList &valuelist);

    // Reads the three rule lists and "payeememoduplicate" from the product settings.
    void LoadSettings();
    // Cleans the three editors and writes their rules and "payeememoduplicate" (at closing).
    void SaveSettings();

private:
    bool FSwitchPayeeMemo = false;
    bool FDuplicatePayeeMemo = true;
    TMappingRuleList FPayeeMapping;
    TMappingRuleList FPayeeCategoryMapping;
    TMappingRuleList FCategoryMapping;
};
