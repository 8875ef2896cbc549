// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <deque>
#include <span>
#include <vector>

#include <QHash>
#include <QList>
#include <QString>

#include "core/history/exporthistory.h"

class TParsedAccount;
class TParsedTransaction;

// The export keys of the transactions of a session's loads, taken as the rows read when each
// load ended: what the window or the payee options change afterwards does not change them, so a
// statement loaded again finds what was exported from it. One key per row, held once: the lookup
// reads a load's keys in place and the recording points at them. The occurrences are numbered
// per load when first needed (most first loads have no history to look at). The transactions
// are not owned and are only compared, never read after Add.
class TLoadedExportKeys
{
public:
    // Takes the keys of one load's transactions, in file order.
    void Add(const QList<TParsedTransaction *> &rows);
    // The keys of the last load, numbered; valid until the next Add or Clear.
    std::span<const TExportKey> LastLoad();
    // The keys of those of `rows` that some load added, numbered, in the order of `rows`: pointers
    // into this store, valid until the next Add or Clear.
    std::vector<const TExportKey *> Of(const QList<TParsedTransaction *> &rows);
    void Clear();

private:
    struct TLoad
    {
        std::size_t First = 0;
        bool Numbered = false;
    };
    // The keys of load `load`, numbered.
    std::span<TExportKey> Numbered(std::size_t load);
    // The position of every transaction added.
    QHash<const TParsedTransaction *, std::size_t> PositionTable() const;
    // The one name held for the account `account` is called now (empty for none).
    const QString *AccountName(const TParsedAccount *account);

    std::vector<const TParsedTransaction *> FRows;
    std::vector<TExportKey> FKeys; // of FRows
    std::vector<TLoad> FLoads;
    // Every account name met, once; a deque, so the keys' pointers stay valid as it grows.
    std::deque<QString> FAccountNames;
    QHash<QString, const QString *> FAccountNameOf;
};
