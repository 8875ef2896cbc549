// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <benchmark/benchmark.h>

#include <QStringList>

#include "cellmix.h"
#include "core/recognition/matchhelper.h"

namespace
{

// A long column-name list of the kind column recognition matches (47 date keywords).
const QString DateKeywords =
    u"\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE OF TRANSACTION\","
    u"\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"OKFDATUM\",\"COMPLETIONTIME\",\"MMDD\",\"MMJJ\",\"TRANSACTION DATE\","
    u"\"POSTING DATE\",\"ENTRY DATE\",\"VALUEDATE\",\"Dt balancete\",\"Dt. movimento\",\"DATA\","
    u"\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\",\"POSTED\",\"DATEDE\",\"EFFECTIVE\",\"TRANS DATE\",\"Дата\","
    u"\"日付\",\"TXN DATE\",\"BOKFDATUM\",\"FECHA\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\",\"DUE DATE\","
    u"\"Dt. Contábil\",\"DATE POSTED\",\"Buchungsdatum\",\"Valutadatum\",\"VALUATIONDATE\",\"FECHAPROC\","
    u"\"FECHAVALOR\",\"FECHATRANS\",\"FECHAENTRADA\""_qs;

// Runs one Match call per statement cell against the 47 date keywords on each iteration. The three
// benchmarks below measure three flag pairs: contains (false, false), starts-with (false, true)
// and exact (true, false).
void matchCells(benchmark::State &state, bool exact, bool startsWith)
{
    const auto &cells = QuorvexBench::StatementCells();
    for (auto _ : state) {
        for (const QString &cell : cells)
            benchmark::DoNotOptimize(TMatchHelper::Match(cell, DateKeywords, exact, startsWith));
    }
    // One item is one cell, so the rate is in Match calls: 3 iterations over 1000 cells report
    // 3000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}

void BM_Match_Contains_StatementCells(benchmark::State &state)
{
    matchCells(state, false, false);
}
BENCHMARK(BM_Match_Contains_StatementCells);

void BM_Match_StartsWith_StatementCells(benchmark::State &state)
{
    matchCells(state, false, true);
}
BENCHMARK(BM_Match_StartsWith_StatementCells);

void BM_Match_Exact_StatementCells(benchmark::State &state)
{
    matchCells(state, true, false);
}
BENCHMARK(BM_Match_Exact_StatementCells);

// A list text built anew for every call (not the same characters in memory): looked up by content.
void BM_Match_Contains_ListCopiedEachCall(benchmark::State &state)
{
    const auto &cells = QuorvexBench::StatementCells();
    for (auto _ : state) {
        for (const QString &cell : cells) {
            // The copy is made inside the cell loop, so its allocation is timed together with
            // every Match call.
            const QString list(DateKeywords.constData(), DateKeywords.size());
            benchmark::DoNotOptimize(TMatchHelper::Match(cell, list, false, false));
        }
    }
    // Counted as in matchCells, so this rate compares directly with
    // BM_Match_Contains_StatementCells.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_Match_Contains_ListCopiedEachCall);

// One role lookup over a header row, not dry, with a fresh exclusion list.
void BM_MatchList_HeaderRow(benchmark::State &state)
{
    const QStringList header{u"Account"_qs, u"Card No."_qs, u"Description"_qs, u"Amount"_qs, u"Balance"_qs,
                             u"Category"_qs, u"Check #"_qs, u"Posting Date"_qs, u"Value Date"_qs};
    for (auto _ : state) {
        // The exclusion list is declared inside the loop so every iteration starts with it empty;
        // anything MatchList puts into it through the pointer would otherwise carry into the next
        // lookup.
        QStringList exclude;
        // Not exact, starts-with, with an empty fifth argument.
        benchmark::DoNotOptimize(TMatchHelper::MatchList(header, DateKeywords, false, true, {}, &exclude));
    }
    // One item per MatchList call over the whole nine-name row, not one per header name.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchList_HeaderRow);

} // namespace
