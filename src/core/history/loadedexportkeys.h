// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <span>
#include <vector>

#include <QHash>
#include <QList>

#include "core/history/exporthistory.h"

class TParsedTransaction;

// The export keys of the transactions of a session's loads, taken as the rows read when each
// load ended: what the window or the payee options change afterwards does not change them, so a
// statement loaded again finds what was exported from it. The occurrences are numbered per load
// when first needed (most first loads have no history to look at). The transactions are not
// owned and are only compared, never read after Add.
class TLoadedExportKeys
{
public:
    // Takes the keys of one load's transactions, in file order.
    void Add(const QList<TParsedTransaction *> &rows);
    // The keys of the last load, numbered.
    std::span<const TExportKey> LastLoad();
    // The keys of those of `rows` that some load added, numbered, in the order of `rows`.
    std::vector<TExportKey> Of(const QList<TParsedTransaction *> &rows);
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

    std::vector<const TParsedTransaction *> FRows;
    std::vector<TExportKey> FKeys; // of FRows
    std::vector<TLoad> FLoads;
};
