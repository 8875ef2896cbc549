// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <benchmark/benchmark.h>

#include <QStringList>

#include "core/recognition/mappingrules.h"
#include "core/recognition/payeecleanup.h"
#include "core/recognition/textnormalizer.h"

namespace
{
// Memos as banks write them: card purchases with codes, transfers, plain names, checks.
const QStringList &Memos()
{
    // Built on the first call and kept for the process; all four memo benchmarks walk these same
    // twelve strings in the same order, so their items-per-second figures compare directly.
    static const QStringList memos = {
        u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs,
        u"VISA DEBIT PURCHASE 0123 STARBUCKS 123456"_qs,
        u"PURCHASE AUTHORIZED ON 01/15 SHELL OIL 12345678 CARD 1234"_qs,
        u"DEBIT CARD PURCHASE, AUT 011520 VISA DDA PUR 12345 AMAZON MKTPLACE"_qs,
        u"ATM WITHDRAWAL AUTHORIZED ON 01/15 12:30P 123 MAIN ST"_qs,
        u"BILL PAYMENT TO ELECTRIC CO"_qs,
        u"ACME STORE 01/15/2020"_qs,
        u"Shop &amp; Save"_qs,
        u"CHECK 1234"_qs,
        u"ONLINE TRANSFER TO SAVINGS XXXXXX1234 REF #IB0X7Y8Z9"_qs,
        u"Tesco Stores 3297"_qs,
        u"DIRECT DEPOSIT PAYROLL ACME CORP"_qs,
    };
    return memos;
}

void BM_NormalizeText(benchmark::State &state)
{
    const QStringList &memos = Memos();
    for (auto _ : state) {
        for (const QString &memo : memos)
            benchmark::DoNotOptimize(TTextNormalizer::NormalizeText(memo));
    }
    // One item per memo; the list's size is already a signed qsizetype, so it multiplies with
    // iterations() without a cast.
    state.SetItemsProcessed(state.iterations() * memos.size());
}
BENCHMARK(BM_NormalizeText);

void BM_PayeeFromMemo(benchmark::State &state)
{
    const QStringList &memos = Memos();
    for (auto _ : state) {
        for (const QString &memo : memos)
            benchmark::DoNotOptimize(TPayeeCleanup::PayeeFromMemo(memo));
    }
    state.SetItemsProcessed(state.iterations() * memos.size());
}
BENCHMARK(BM_PayeeFromMemo);

void BM_ExtractCheckNumber(benchmark::State &state)
{
    const QStringList &memos = Memos();
    for (auto _ : state) {
        for (const QString &memo : memos)
            benchmark::DoNotOptimize(TPayeeCleanup::ExtractCheckNumber(memo));
    }
    state.SetItemsProcessed(state.iterations() * memos.size());
}
BENCHMARK(BM_ExtractCheckNumber);

// A user's payee mapping of state.range(0) rules, most of them not matching, prepared once.
void BM_LookupMapping(benchmark::State &state)
{
    // With Arg(10) this gives ten generated rules such as "*MERCHANT0*=Merchant 0", then
    // "AMAZON*=Amazon" and the catch-all "*=Other" last, twelve lines in all.
    QStringList lines;
    for (int i = 0; i < state.range(0); ++i)
        lines << QStringLiteral("*MERCHANT%1*=Merchant %1").arg(i);
    lines << u"AMAZON*=Amazon"_qs << u"*=Other"_qs;
    // The rules are built from the lines before the timed loop, so only the lookups are measured.
    const TMappingRules rules(lines);
    const QStringList &memos = Memos();
    for (auto _ : state) {
        for (const QString &memo : memos)
            benchmark::DoNotOptimize(TPayeeCleanup::LookupMapping(memo, rules, memo, false));
    }
    state.SetItemsProcessed(state.iterations() * memos.size());
}
// Run with 10 and 100 generated rules, twelve and one hundred and two lines, to show how the
// lookup cost grows with the size of the mapping.
BENCHMARK(BM_LookupMapping)->Arg(10)->Arg(100);
} // namespace
