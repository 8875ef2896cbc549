// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <benchmark/benchmark.h>

#include "cellmix.h"
#include "core/recognition/amounthelper.h"

namespace
{

// Shared body of the TryConvertAmount benchmarks: each iteration converts every cell of the list
// once and passes keepalphas through unchanged, so the strict runs differ only in their list and
// the lenient run only in the flag.
void convertCells(benchmark::State &state, const std::vector<QString> &cells, bool keepalphas)
{
    QuorvexBench::UseEnglishLocale();
    for (auto _ : state) {
        for (const QString &cell : cells) {
            // Reset for each cell, so the value DoNotOptimize sees is the one this call left, not
            // one from an earlier cell.
            double d = 0;
            benchmark::DoNotOptimize(TAmountHelper::TryConvertAmount(cell, d, keepalphas));
            benchmark::DoNotOptimize(d);
        }
    }
    // Items are cells, not iterations, so figures from lists of different lengths compare; the
    // cast keeps the unsigned size out of the signed product.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}

// Column typing: the strict conversion over every cell of a statement.
void BM_TryConvertAmount_Strict_StatementCells(benchmark::State &state)
{
    convertCells(state, QuorvexBench::StatementCells(), true);
}
BENCHMARK(BM_TryConvertAmount_Strict_StatementCells);

void BM_TryConvertAmount_Strict_AmountCells(benchmark::State &state)
{
    convertCells(state, QuorvexBench::AmountCells(), true);
}
BENCHMARK(BM_TryConvertAmount_Strict_AmountCells);

void BM_TryConvertAmount_Strict_DateCells(benchmark::State &state)
{
    convertCells(state, QuorvexBench::DateCells(), true);
}
BENCHMARK(BM_TryConvertAmount_Strict_DateCells);

void BM_TryConvertAmount_Strict_TextCells(benchmark::State &state)
{
    convertCells(state, QuorvexBench::TextCells(), true);
}
BENCHMARK(BM_TryConvertAmount_Strict_TextCells);

// Row interpretation: the lenient conversion of amount cells.
void BM_TryConvertAmount_Lenient_AmountCells(benchmark::State &state)
{
    convertCells(state, QuorvexBench::AmountCells(), false);
}
BENCHMARK(BM_TryConvertAmount_Lenient_AmountCells);

void BM_AmountCleanup_StatementCells(benchmark::State &state)
{
    // The static list is built on its first call, here before the timed loop, and only referenced
    // afterwards.
    const auto &cells = QuorvexBench::StatementCells();
    for (auto _ : state) {
        for (const QString &cell : cells)
            benchmark::DoNotOptimize(TAmountHelper::AmountCleanup(cell));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_AmountCleanup_StatementCells);

void BM_isThisEAmount_StatementCells(benchmark::State &state)
{
    // UseEnglishLocale does its work on its first call only, and that call comes before the loop,
    // so no benchmark times the setup.
    QuorvexBench::UseEnglishLocale();
    const auto &cells = QuorvexBench::StatementCells();
    for (auto _ : state) {
        for (const QString &cell : cells)
            benchmark::DoNotOptimize(TAmountHelper::isThisEAmount(cell));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_isThisEAmount_StatementCells);

} // namespace
