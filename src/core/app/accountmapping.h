// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TParsedAccount;
class TParsedTransaction;
struct TCSVConfig;

// One mapping box of the output column, as the window renders it: a group captioned with the
// account's label holding the name box ("Account Name:", editable, offering NameList) and the
// type box ("Account Type:", a drop-down of TAccountMapping::TypeEntries()). Its position in
// TAccountMapping::Boxes() is the box index, also the account's OrderID.
struct TAccountMappingBox
{
    TParsedAccount *Account = nullptr; // not owned; accounts outlive every mapping
    QString Caption;                   // the account's AccountLabel
    QString NameText;                  // text of the name box
    QStringList NameList;              // entries of the name box: the remembered names
    int TypeIndex = -1;                // selected entry of the type box
};

// Account mapping without widgets: one box per account of the loaded transactions, the names
// and types suggested for them, and the remembered names and choices. The conversion session
// owns one; the window renders Boxes() and forwards the boxes' edits to the two change
// handlers. Rendering the boxes must not call the handlers back.
class TAccountMapping
{
public:
    TAccountMapping();

    // The accounts that have a box, in box order (not owned).
    const QList<TParsedAccount *> &MappedAccounts() const { return FMappedAccounts; }
    const QList<TAccountMappingBox> &Boxes() const { return FBoxes; }
    // Whether the caption "Map Accounts:" is shown above the boxes.
    bool HasCaption() const { return FHasCaption; }

    // The entries of every type box: "Bank", "CCard", "Cash", "Invst", "Invoice".
    const QStringList &TypeEntries() const { return FTypeEntries; }

    // Most recently used target names, newest first, at most 10 ("memorizedaccountnames").
    const QStringList &MemorizedAccounts() const { return FMemorizedAccounts; }
    void SetMemorizedAccounts(const QStringList &value) { FMemorizedAccounts = value; }
    // Remembered «A» + raw type word + box index = name and «T» + box index = type lines
    // ("AccountMapping"); names are looked up ignoring letter case.
    const QStringList &MemorizedAccountMapping() const { return FMemorizedAccountMapping; }
    void SetMemorizedAccountMapping(const QStringList &value) { FMemorizedAccountMapping = value; }

    // Merges the accounts of transactions that carry the same AccountLabel (letter case
    // ignored) into the first one met (SwitchAccount), then adds a box for each account in the
    // order first met. conf is the import configuration of the last load; its output account
    // name and QIF type override the suggestions. Transactions without account are skipped.
    void UpdateAccountMapping(const QList<TParsedTransaction *> &transactions, const TCSVConfig &conf);

    // Gives A a box unless it has one: A's OrderID := box index; its type entry chosen by its
    // AccountType ("CCard", "Cash", "Invst", else "Bank", where "Bank" gives way to the
    // remembered type of that index), then by conf.OutputAccountQIFType; its name from its
    // AccountName, else "CreditCard"/"Cash"/"Investments"/"Checking" (+ index when above 0),
    // then the remembered name of its raw type word and index, then conf.OutputAccountName.
    // A's TargetAccountRawType and TargetAccountName take the chosen entry and name.
    void AddAccountMapping(TParsedAccount *A, const TCSVConfig &conf);

    // The name box of box `index` now reads `text`: its account's TargetAccountName := text
    // trimmed, remembered for the account's raw type word and index (an empty name forgets the
    // remembered one). False, changing nothing, when index is not a box (after a clearing).
    bool MappingAccountChange(int index, const QString &text);
    // Entry `entryIndex` of the type box of box `index` was chosen: its account's
    // TargetAccountRawType := the entry, remembered for the index. False, changing nothing,
    // when index is not a box or entryIndex is not an entry.
    bool MappingAccountTypeChange(int index, int entryIndex);

    // After every Convert: each box's TargetAccountName that is set and differs from the
    // account's AccountName (case counts) moves to the front of MemorizedAccounts (an entry equal
    // ignoring case removed first), which keeps its first 10 entries. Every box's NameList
    // follows.
    void MemorizeAccountMapping();

    // Forgets every box and the caption (part of clearing what is loaded); the next account
    // gets index 0 again. The remembered lists stay.
    void Clear();

    // The remembered value of a name=value line, the name matched ignoring case; empty when none.
    QString RememberedValue(const QString &name) const;
    // Sets the line of name (ignoring case) to value; an empty value removes the line.
    void Remember(const QString &name, const QString &value);

    // Reads / writes "memorizedaccountnames" and "AccountMapping" of the product settings.
    // A quiet conversion does neither.
    void LoadSettings();
    void SaveSettings() const;

    static constexpr int MaxMemorizedAccounts = 10;

private:
    int TypeEntryIndex(const QString &text) const;
    static QString DefaultAccountName(const TParsedAccount &A, int index);

    QStringList FTypeEntries;
    QList<TParsedAccount *> FMappedAccounts;
    QSet<const TParsedAccount *> FMappedSet;
    QList<TAccountMappingBox> FBoxes;
    bool FHasCaption = false;
    QStringList FMemorizedAccounts;
    QStringList FMemorizedAccountMapping;
};
