// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <benchmark/benchmark.h>

#include <vector>

#include <QString>

#include "cellmix.h"
#include "core/recognition/datehelper.h"

namespace
{

// ConvertDate over the cells of whole statement rows, as the column typing meets them.
void BM_ConvertDateStatementMix(benchmark::State &state)
{
    QuorvexBench::UseEnglishLocale();
    TDateHelper::Reset();
    const std::vector<QString> &cells = QuorvexBench::StatementCells();
    const QString order = QStringLiteral("m/d/y");
    qint64 dates = 0;
    for (auto _ : state) {
        for (const QString &cell : cells) {
            double date = 0;
            dates += TDateHelper::ConvertDate(cell, date, order, 0);
            benchmark::DoNotOptimize(date);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(cells.size()));
    state.counters["dates_per_pass"] = double(dates) / double(state.iterations());
}
BENCHMARK(BM_ConvertDateStatementMix);

// The date column alone, through the two-argument conversion the row interpretation uses.
void BM_ConvertDateDateColumn(benchmark::State &state)
{
    QuorvexBench::UseEnglishLocale();
    TDateHelper::Reset();
    const std::vector<QString> &cells = QuorvexBench::DateCells();
    for (auto _ : state) {
        for (const QString &cell : cells) {
            double date = 0;
            benchmark::DoNotOptimize(TDateHelper::ConvertDate(cell, date, 0));
            benchmark::DoNotOptimize(date);
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(cells.size()));
}
BENCHMARK(BM_ConvertDateDateColumn);

} // namespace
