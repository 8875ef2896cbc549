// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <benchmark/benchmark.h>

#include <QStringList>

#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/import/csvreader.h"
#include "core/model/accountregistry.h"
#include "core/recognition/datehelper.h"

namespace
{
// A checking-account statement: date, payee with a quoted comma now and then, signed amount,
// balance.
QStringList statementLines(int rows)
{
    // The header row comes first and the data rows follow it; the reserve makes room for the
    // header plus the rows.
    QStringList lines{u"Date,Description,Amount,Balance"_qs};
    lines.reserve(rows + 1);
    for (int i = 0; i < rows; ++i) {
        // Days run 1 to 28 and the month moves on every 28 rows, cycling through 12; e.g. row 30
        // gets day 3 and month 2.
        const int day = 1 + i % 28;
        const int month = 1 + (i / 28) % 12;
        // Every fifth row has a quoted payee that holds a comma, so the splitter has to keep
        // quoted fields whole.
        const QString payee = i % 5 == 0 ? u"\"POS PURCHASE %1, ANYTOWN\""_qs.arg(i) : u"ACME STORE #%1"_qs.arg(i);
        // Odd rows get the negative whole part -(i % 300), even rows get i % 900; the cents are i
        // % 100 padded to two digits and the balance is 10000 + i. For example, row 3 gives
        // "1/4/2020,ACME STORE #3,-3.03,10003.00".
        lines.append(u"%1/%2/2020,%3,%4.%5,%6.00"_qs.arg(month).arg(day).arg(payee).arg(i % 2 ? -(i % 300) : i % 900)
                         .arg(i % 100, 2, 10, QChar(u'0'))
                         .arg(10000 + i));
    }
    return lines;
}

void BM_SplitCSVLine(benchmark::State &state)
{
    const QStringList lines = statementLines(1000);
    QStringList fields;
    // One fields list is reused for every line, so its storage is kept between lines;
    // DoNotOptimize keeps the last split alive.
    for (auto _ : state) {
        for (const QString &line : lines)
            SplitCSVLine(line, fields, u',');
        benchmark::DoNotOptimize(fields);
    }
    // An item is one statement line, so the rate reads as lines per second.
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_SplitCSVLine);

void BM_ParseCSVLines(benchmark::State &state)
{
    const QStringList source = statementLines(int(state.range(0)));
    TCSVConfig config;
    config.CDateFormat = u"m/d/y"_qs;
    config.DateField = u"Date"_qs;
    config.MemoField = u"Description"_qs;
    config.AmountField = u"Amount"_qs;
    config.BalanceField = u"Balance"_qs;
    for (auto _ : state) {
        // This call sits inside the timed loop, so its cost is counted and each iteration starts
        // from the same preferred date order.
        TDateHelper::SetPreferredDateFormat(u"m/d/y"_qs);
        // Each iteration parses a fresh copy, so nothing ParseCSVLines does to its list carries
        // into the next run; the copy is timed as well.
        QStringList lines = source;
        std::vector<TParsedTransactionPtr> transactions;
        benchmark::DoNotOptimize(ParseCSVLines(lines, config, nullptr, u"bench.csv"_qs, {}, {}, &transactions));
        // Freeing the transactions and resetting the account registry are kept out of the timing;
        // the reset stops accounts from earlier iterations piling up in the registry.
        state.PauseTiming();
        transactions.clear();
        TAccountRegistry::Reset();
        state.ResumeTiming();
    }
    // Items count the data rows asked for; the header is left out.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseCSVLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_JoinBrokenLines(benchmark::State &state)
{
    QStringList source = statementLines(int(state.range(0)));
    // Every tenth memo broken across two lines.
    for (qsizetype i = 1; i < source.size(); i += 10)
        source[i].replace(u"POS PURCHASE"_qs, u"POS\nPURCHASE"_qs);
    // Joining and splitting again turns each newline put inside a quoted memo into a real line
    // break, so each broken row spans two list entries.
    source = source.join(u'\n').split(u'\n');
    for (auto _ : state) {
        QStringList lines = source;
        JoinBrokenLines(lines, u',');
        benchmark::DoNotOptimize(lines);
    }
    // Items count the rows asked for, not the larger number of split lines.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JoinBrokenLines)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
