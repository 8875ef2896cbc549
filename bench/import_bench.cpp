// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <benchmark/benchmark.h>

#include <vector>

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/import/dateorderproof.h"
#include "core/import/headerline.h"
#include "core/model/parsedtransaction.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"

namespace
{

// A checking account statement of `rows` rows under a line of bank information and a header:
// dates through several years, descriptions with the phrases banks write, two-decimal amounts of
// both signs and a running balance.
QStringList GenerateStatement(int rows)
{
    const char *const phrases[] = {
        "POS PURCHASE STARBUCKS #%1 SEATTLE WA", "ACH DEPOSIT PAYROLL ACME CORP %1", "CHECK %1",
        "ATM WITHDRAWAL 4411 MAIN ST BRANCH %1", "ONLINE TRANSFER TO SAVINGS REF #%1",
        "DEBIT CARD PURCHASE AMAZON MKTPLACE PMTS %1", "INTEREST PAYMENT", "MONTHLY SERVICE FEE",
        "BILL PAY ELECTRIC COMPANY CONF %1", "ZELLE PAYMENT FROM J SMITH %1",
    };
    constexpr int phraseCount = sizeof(phrases) / sizeof(phrases[0]);
    QStringList lines;
    lines.reserve(rows + 3);
    lines << QStringLiteral("Example Bank - Checking account ending 1234")
          << QStringLiteral("Date,Description,Amount,Balance");
    qint64 balanceCents = 100000;
    QDate date(2015, 1, 1);
    for (int i = 0; i < rows; ++i) {
        if (i % 30 == 0)
            date = date.addDays(1);
        const int phrase = i % phraseCount;
        QString description = QString::fromLatin1(phrases[phrase]);
        if (description.contains(QLatin1String("%1")))
            description = description.arg(i % 9000 + 1000);
        const qint64 cents = (phrase == 1 || phrase == 6 || phrase == 9) ? 1000 + (i * 7919) % 250000
                                                                         : -(100 + (i * 104729) % 30000);
        balanceCents += cents;
        lines << date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(',')
                     + description + QLatin1Char(',')
                     + QString::number(static_cast<double>(cents) / 100.0, 'f', 2) + QLatin1Char(',')
                     + QString::number(static_cast<double>(balanceCents) / 100.0, 'f', 2);
    }
    return lines;
}

// Recognition and parse of one statement, as a load without a profile runs them.
void BM_DetectAndParse(benchmark::State &state)
{
    SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    SetNoBodyDetection(false);
    const QStringList statement = GenerateStatement(static_cast<int>(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        TDateHelper::ConsiderDotAsSeparator(true);
        TDateHelper::DateDotSeparatorConfirmed(false);
        QStringList lines = statement;
        TCSVConfig config;
        DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
        (void)ApplyDateOrderProof(lines, config);
        std::vector<TParsedTransactionPtr> transactions;
        transactions.reserve(lines.size());
        count = ParseCSVLines(lines, config, nullptr, QStringLiteral("bench.csv"), {}, {}, &transactions);
        benchmark::DoNotOptimize(count);
        state.PauseTiming(); // freeing the transactions is not part of the load
        transactions.clear();
        state.ResumeTiming();
    }
    if (count != state.range(0))
        state.SkipWithError("not every row became a transaction");
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

// Recognition alone: the share of the load that column recognition takes.
void BM_Detect(benchmark::State &state)
{
    SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    SetNoBodyDetection(false);
    const QStringList statement = GenerateStatement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDateHelper::SetPreferredDateFormat(TDateHelper::MDY);
        TDateHelper::ConsiderDotAsSeparator(true);
        TCSVConfig config;
        DetectCSVConfig(statement, TDateHelper::GetCurrentDateFormat(), config);
        benchmark::DoNotOptimize(config.StartLine);
    }
}

BENCHMARK(BM_Detect)->Arg(100000)->Unit(benchmark::kMillisecond);
// The small statement is for profiling under callgrind, where the large one takes minutes.
BENCHMARK(BM_DetectAndParse)->Arg(100000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
