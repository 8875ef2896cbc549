// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// What the balance proof and the export history add to converting a large statement: the load and
// the QIF write of the whole statement, then the balance check and the history work alone on the
// same transactions (the lookup against a history that already holds every row, its worst case).
//
//   bench/make_statement.py 100000 /tmp/s.csv && build/bench/bench_proof /tmp/s.csv
#include <cstdio>
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/app/conversionsession.h"
#include "core/app/storage.h"
#include "core/history/exporthistory.h"
#include "core/proof/balancechain.h"

namespace
{

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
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
    const double load = millisecondsOf([&] { session.LoadFile(statement); });
    const QList<TParsedTransaction *> list = session.PrepareTransactionList();
    const double write = millisecondsOf([&] { session.SaveQIFFile(dir.filePath(u"out.qif"_qs), list); });
    // The write above also recorded every row in the history: the lookup below finds them all.
    std::vector<TParsedTransaction *> rows;
    for (const TParsedTransactionPtr &t : session.Transactions())
        rows.push_back(t.get());
    std::size_t breaks = 0;
    const double balance = millisecondsOf([&] {
        for (const TAccountBalanceChain &chain : TBalanceChain::Check(rows))
            breaks += chain.Breaks.size();
    });
    // The same statement loaded again: every row is found in the history and unchecked.
    TConversionSession again;
    again.RestoreSettings();
    const double reload = millisecondsOf([&] { again.LoadFile(statement); });
    const std::size_t found = std::size_t(again.ExportedCount());
    TExportHistory history;
    const double lookup = millisecondsOf([&] { history.Lookup(TExportHistory::KeysOf(list)); });
    const double record = millisecondsOf([&] {
        history.Record(TExportHistory::KeysOf(list), u"again.qif"_qs, QDateTime::currentDateTime());
    });
    const double convert = load + write;
    std::printf("rows %lld, balance breaks %zu, found in history %zu\n", qlonglong(list.size()), breaks, found);
    std::printf("load %.0f ms + write %.0f ms = convert %.0f ms (both include the work below)\n", load, write, convert);
    std::printf("balance check %.1f ms (%.1f %%), history lookup %.1f ms (%.1f %%), together %.1f %%\n", balance,
                100 * balance / convert, lookup, 100 * lookup / convert, 100 * (balance + lookup) / convert);
    std::printf("load with every row in the history %.0f ms (%+.1f %% on the first load)\n", reload,
                100 * (reload - load) / load);
    std::printf("history record of every row %.1f ms (%.1f %%)\n", record, 100 * record / convert);
    ResetStorages();
    return 0;
}
