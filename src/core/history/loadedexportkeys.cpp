// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/loadedexportkeys.h"

#include <QHash>

#include "core/model/parsedtransaction.h"

void TLoadedExportKeys::Add(const QList<TParsedTransaction *> &rows)
{
    FLoads.push_back({FKeys.size(), false});
    FRows.insert(FRows.end(), rows.cbegin(), rows.cend());
    FKeys.reserve(FKeys.size() + std::size_t(rows.size()));
    for (const TParsedTransaction *t : rows)
        FKeys.push_back(TExportHistory::KeyOf(*t));
}

std::span<const TExportKey> TLoadedExportKeys::LastLoad()
{
    if (FLoads.empty())
        return {};
    return Numbered(FLoads.size() - 1);
}

std::vector<TExportKey> TLoadedExportKeys::Of(const QList<TParsedTransaction *> &rows)
{
    for (std::size_t load = 0; load < FLoads.size(); ++load)
        Numbered(load);
    // The rows mostly come in the order they were loaded: each is then the one after the last
    // found, and the table of every position is made only for a row that is not.
    QHash<const TParsedTransaction *, std::size_t> positions;
    std::size_t next = 0;
    std::vector<TExportKey> keys;
    keys.reserve(std::size_t(rows.size()));
    for (const TParsedTransaction *t : rows) {
        if (next < FRows.size() && FRows[next] == t) {
            keys.push_back(FKeys[next++]);
            continue;
        }
        if (positions.isEmpty())
            positions = PositionTable();
        const auto found = positions.constFind(t);
        if (found != positions.cend()) {
            keys.push_back(FKeys[*found]);
            next = *found + 1;
        }
    }
    return keys;
}

QHash<const TParsedTransaction *, std::size_t> TLoadedExportKeys::PositionTable() const
{
    QHash<const TParsedTransaction *, std::size_t> positions;
    positions.reserve(qsizetype(FRows.size()));
    for (std::size_t i = 0; i < FRows.size(); ++i)
        positions.insert(FRows[i], i);
    return positions;
}

void TLoadedExportKeys::Clear()
{
    FRows.clear();
    FKeys.clear();
    FLoads.clear();
}

std::span<TExportKey> TLoadedExportKeys::Numbered(std::size_t load)
{
    TLoad &l = FLoads[load];
    const std::size_t end = load + 1 < FLoads.size() ? FLoads[load + 1].First : FKeys.size();
    const std::span<TExportKey> keys(FKeys.begin() + qsizetype(l.First), FKeys.begin() + qsizetype(end));
    if (!l.Numbered)
        TExportHistory::NumberOccurrences(keys);
    l.Numbered = true;
    return keys;
}
