// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// What the balance proof and the export history add to converting a large statement: the load and
// the QIF write of the whole statement, then the balance check and the history work alone on the
// same transactions (the lookup against a history that already holds every row, its worst case).
// Every figure is given as wall time and as processor time: on a busy machine the wall time
// swings with the load, the processor time far less (it leaves out waiting for the disk).
//
//   bench/make_statement.py 100000 /tmp/s.csv && build/bench/bench_proof /tmp/s.csv
#include <cstdio>
#include <ctime>
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/app/conversionsession.h"
#include "core/app/storage.h"
#include "core/history/exporthistory.h"
#include "core/history/loadedexportkeys.h"
#include "core/proof/balancechain.h"

namespace
{

struct TTimes
{
    double Wall = 0;
    double Cpu = 0;
    TTimes operator+(const TTimes &o) const { return {Wall + o.Wall, Cpu + o.Cpu}; }
};

double cpuMilliseconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

TTimes timesOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuMilliseconds();
    work();
    return {double(clock.nsecsElapsed()) / 1e6, cpuMilliseconds() - cpu};
}

// "123 ms (4.5 %), cpu 100 ms (4.0 %)": the share is of `whole`.
void print(const char *what, const TTimes &part, const TTimes &whole)
{
    std::printf("%-42s %7.1f ms (%5.1f %%)   cpu %7.1f ms (%5.1f %%)\n", what, part.Wall, 100 * part.Wall / whole.Wall,
                part.Cpu, 100 * part.Cpu / whole.Cpu);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_proof statement.csv\n");
        return 2;
    }
    QTemporaryDir dir;
    InitStorages(u"Quorvex"_qs, dir.path());
    TExportHistory::SetLocation(dir.filePath(u"export-history.sqlite"_qs));
    const QString statement = QString::fromLocal8Bit(argv[1]);

    TConversionSession session;
    session.RestoreSettings();
    const TTimes load = timesOf([&] { session.LoadFile(statement); });
    const QList<TParsedTransaction *> list = session.PrepareTransactionList();
    const TTimes write = timesOf([&] { session.SaveQIFFile(dir.filePath(u"out.qif"_qs), list); });
    // The write above also recorded every row in the history: the lookup below finds them all.
    std::vector<TParsedTransaction *> rows;
    for (const TParsedTransactionPtr &t : session.Transactions())
        rows.push_back(t.get());
    std::size_t breaks = 0;
    const TTimes balance = timesOf([&] {
        for (const TAccountBalanceChain &chain : TBalanceChain::Check(rows))
            breaks += chain.Breaks.size();
    });
    // The same statement loaded again: every row is found in the history and unchecked.
    TConversionSession again;
    again.RestoreSettings();
    const TTimes reload = timesOf([&] { again.LoadFile(statement); });
    const std::size_t found = std::size_t(again.ExportedCount());
    TExportHistory history;
    // Each taking the keys of the rows as a load does, and numbering them.
    const TTimes lookup = timesOf([&] {
        TLoadedExportKeys keys;
        keys.Add(list);
        history.Lookup(keys.LastLoad());
    });
    const TTimes recordAgain = timesOf([&] {
        TLoadedExportKeys keys;
        keys.Add(list);
        history.Record(keys.Of(list), u"again.qif"_qs, QDateTime::currentDateTime());
    });
    TExportHistory fresh(dir.filePath(u"fresh.sqlite"_qs));
    const TTimes recordNew = timesOf([&] {
        TLoadedExportKeys keys;
        keys.Add(list);
        fresh.Record(keys.Of(list), u"first.qif"_qs, QDateTime::currentDateTime());
    });
    const TTimes convert = load + write;
    std::printf("rows %lld, balance breaks %zu, found in history %zu\n", qlonglong(list.size()), breaks, found);
    std::printf("shares of the conversion (load + write, both including the history work below)\n");
    print("load", load, convert);
    print("write", write, convert);
    print("balance check", balance, convert);
    print("history lookup", lookup, convert);
    print("balance check + history lookup", balance + lookup, convert);
    print("history record, into an empty history", recordNew, convert);
    print("history record, every row already there", recordAgain, convert);
    print("load with every row in the history", reload, convert);
    std::printf("the load with every row in the history takes %+.1f %% (cpu %+.1f %%) over the first\n",
                100 * (reload.Wall - load.Wall) / load.Wall, 100 * (reload.Cpu - load.Cpu) / load.Cpu);
    ResetStorages();
    return 0;
}
