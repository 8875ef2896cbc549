// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/loadedexportkeys.h"

#include <cmath>

#include <QDate>
#include <QHash>

#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"

namespace
{

// 1899-12-30, day 0 of the transactions' dates.
constexpr qint64 dayZeroJulian = 2415019;

QDate dateOf(double days)
{
    if (days == 0)
        return {};
    return QDate::fromJulianDay(dayZeroJulian + qint64(std::floor(days)));
}

} // namespace

void TLoadedExportKeys::Add(const QList<TParsedTransaction *> &rows)
{
    FLoads.push_back({FKeys.size(), false});
    FRows.insert(FRows.end(), rows.cbegin(), rows.cend());
    FKeys.reserve(FKeys.size() + std::size_t(rows.size()));
    // A statement's rows come in runs of one account: its name is looked up once per run (and
    // read now, as it is when the load ends).
    const TParsedAccount *account = nullptr;
    const QString *name = AccountName(nullptr);
    for (const TParsedTransaction *t : rows) {
        if (t->Account() != account) {
            account = t->Account();
            name = AccountName(account);
        }
        FKeys.push_back({t->Payee(), t->Memo(), name, dateOf(t->Date()), std::llround(t->Amount() * 1000.0), 1});
    }
}

const QString *TLoadedExportKeys::AccountName(const TParsedAccount *account)
{
    const QString text = account ? account->AccountName() : QString();
    const auto found = FAccountNameOf.constFind(text);
    if (found != FAccountNameOf.cend())
        return *found;
    const QString *name = &FAccountNames.emplace_back(text);
    FAccountNameOf.insert(text, name);
    return name;
}

std::span<const TExportKey> TLoadedExportKeys::LastLoad()
{
    if (FLoads.empty())
        return {};
    return Numbered(FLoads.size() - 1);
}

std::vector<const TExportKey *> TLoadedExportKeys::Of(const QList<TParsedTransaction *> &rows)
{
    for (std::size_t load = 0; load < FLoads.size(); ++load)
        Numbered(load);
    // The rows mostly come in the order they were loaded: each is then the one after the last
    // found, and the table of every position is made only for a row that is not.
    QHash<const TParsedTransaction *, std::size_t> positions;
    std::size_t next = 0;
    std::vector<const TExportKey *> keys;
    keys.reserve(std::size_t(rows.size()));
    for (const TParsedTransaction *t : rows) {
        if (next < FRows.size() && FRows[next] == t) {
            keys.push_back(&FKeys[next++]);
            continue;
        }
        if (positions.isEmpty())
            positions = PositionTable();
        const auto found = positions.constFind(t);
        if (found != positions.cend()) {
            keys.push_back(&FKeys[*found]);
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
    FAccountNames.clear();
    FAccountNameOf.clear();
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
