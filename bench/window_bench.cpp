// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// How long the main window stops answering while it handles a large statement. A timer beats
// every 50 ms; each action (loading, scrolling, sorting, opening the mapping dialog) runs from the
// event loop and the longest gap between two beats while it runs (and while the repaints it
// caused follow) is the time the window was frozen. The gap is given in wall time and in the
// processor time this thread used in it: on a machine shared with other work the second is what
// an idle machine would show. Prints one line per action with both gaps, the action's own
// duration and the peak resident memory so far.
//
//   bench_window statement.csv        (settings go to $HOME; run with a scratch home)

#include <cstdio>
#include <ctime>
#include <functional>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/output/parsedtransactionview.h"
#include "core/platform/hugepages.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/import/fmcsvmapper.h"

namespace
{

using View = TParsedTransactionView;

// Peak resident set size of this process in MiB, from /proc (0 where it cannot be read).
long PeakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    }
    return 0;
}

// Processor time this thread has used, in milliseconds.
qint64 ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Runs the event loop for ms milliseconds.
void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class THeartbeat
{
public:
    THeartbeat()
    {
        FClock.start();
        FTimer.setInterval(50);
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            const qint64 now = FClock.elapsed();
            const qint64 cpu = ThreadCpuMs();
            FLongest = std::max(FLongest, now - FLast);
            FLongestCpu = std::max(FLongestCpu, cpu - FLastCpu);
            FLast = now;
            FLastCpu = cpu;
        });
        FTimer.start();
    }

    // Runs action from the event loop, then lets the window settle for settleMs; prints the
    // longest gap between beats over both.
    void Measure(const char *name, const std::function<void()> &action, int settleMs = 700)
    {
        Idle(200);
        FLongest = 0;
        FLongestCpu = 0;
        FLast = FClock.elapsed();
        FLastCpu = ThreadCpuMs();
        qint64 took = 0;
        QTimer::singleShot(0, [&] {
            QElapsedTimer clock;
            clock.start();
            action();
            took = clock.elapsed();
        });
        Idle(settleMs);
        std::printf("%-30s longest gap %6lld ms (cpu %6lld ms)   action %6lld ms   peak RSS %5ld MiB\n", name,
                    static_cast<long long>(FLongest), static_cast<long long>(FLongestCpu),
                    static_cast<long long>(took), PeakMiB());
        std::fflush(stdout);
    }

private:
    QTimer FTimer;
    QElapsedTimer FClock;
    qint64 FLast = 0;
    qint64 FLongest = 0;
    qint64 FLastCpu = 0;
    qint64 FLongestCpu = 0;
};

void ClickHeader(QTableView *view, int column)
{
    QHeaderView *header = view->horizontalHeader();
    view->scrollTo(view->model()->index(view->rowAt(0) < 0 ? 0 : view->rowAt(0), column));
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Scrolls to the end in ten steps of the scroll bar, as dragging its thumb does.
void DragToEnd(QAbstractScrollArea *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    for (int step = 1; step <= 10; ++step) {
        bar->setValue(bar->maximum() * step / 10);
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Memory as the program itself gets it (see hugepages.h).
    HugePages::RestartWithHugePages(argc, argv);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window statement.csv\n");
        return 2;
    }
    const QString statement = QString::fromLocal8Bit(argv[1]);
    // The first start's notice and Browse, and the mapping dialog, are answered at once.
    qint64 mappingShown = -1;
    QElapsedTimer mappingClock;
    TDialogRunner::SetHook([&](QDialog &dialog) {
        if (qobject_cast<TfmCSVMapper *>(&dialog))
            mappingShown = mappingClock.elapsed();
        return int(QDialog::Rejected);
    });

    TfmMain window;
    window.show();
    Idle(500);
    THeartbeat beat;
    auto *grid = window.findChild<QTableView *>(QStringLiteral("lvImport"));
    auto *source = window.findChild<QTableView *>(QStringLiteral("CSVView"));
    auto *raw = window.findChild<QAbstractScrollArea *>(QStringLiteral("meFileSource"));
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pcMain"));
    auto *sourcePages = window.findChild<QTabWidget *>(QStringLiteral("pcSource"));
    auto *reviewMapping = window.findChild<QPushButton *>(QStringLiteral("btReviewMapping"));
    if (!grid || !source || !raw || !pages || !sourcePages || !reviewMapping) {
        std::fprintf(stderr, "a control of the main window was not found\n");
        return 1;
    }

    beat.Measure("load", [&] { window.LoadFiles({statement}); }, 1500);
    std::printf("  rows in the grid: %d, in the source table: %d\n", grid->model()->rowCount(),
                source->model()->rowCount());
    beat.Measure("grid: drag to the end", [&] { DragToEnd(grid); });
    beat.Measure("grid: sort by Amount", [&] { ClickHeader(grid, View::ColAmount); });
    beat.Measure("grid: sort by Amount again", [&] { ClickHeader(grid, View::ColAmount); });
    beat.Measure("grid: sort by Date", [&] { ClickHeader(grid, View::ColDate); });
    beat.Measure("grid: sort by Payee", [&] { ClickHeader(grid, View::ColPayee); });
    beat.Measure("grid: sort by Row #", [&] { ClickHeader(grid, View::ColRow); });
    beat.Measure("grid: select all", [&] { grid->selectAll(); });
    beat.Measure("grid: Change + / - on all", [&] {
        if (auto *sign = window.findChild<QPushButton *>(QStringLiteral("btAmountSign")))
            sign->click();
    });
    beat.Measure("grid: Uncheck on all", [&] {
        if (auto *uncheck = window.findChild<QPushButton *>(QStringLiteral("btUncheck")))
            uncheck->click();
    });
    beat.Measure("grid: Check on all", [&] {
        if (auto *check = window.findChild<QPushButton *>(QStringLiteral("btCheck")))
            check->click();
    });
    beat.Measure("grid: Show Dates DD.MM.", [&] {
        if (auto *dates = window.findChild<QComboBox *>(QStringLiteral("cbShowDates")))
            dates->setCurrentText(QStringLiteral("DD.MM.YYYY"));
    });
    beat.Measure("source: show table", [&] {
        pages->setCurrentIndex(1);
        sourcePages->setCurrentWidget(source);
    });
    beat.Measure("source: drag to the end", [&] { DragToEnd(source); });
    beat.Measure("source: sort by Descr.", [&] { ClickHeader(source, 1); });
    beat.Measure("source: sort by Amount", [&] { ClickHeader(source, 3); });
    beat.Measure("raw view: show", [&] { sourcePages->setCurrentWidget(raw); });
    beat.Measure("raw view: drag to the end", [&] { DragToEnd(raw); });
    beat.Measure("Review Mapping dialog", [&] {
        pages->setCurrentIndex(0);
        mappingClock.start();
        reviewMapping->click();
    });
    std::printf("  mapping dialog ready after %lld ms\n", static_cast<long long>(mappingShown));
    beat.Measure("reload (Input Dates)", [&] {
        if (auto *dates = window.findChild<QComboBox *>(QStringLiteral("cbInputDateFormat")))
            dates->setCurrentIndex(dates->currentIndex() == 0 ? 1 : 0);
    }, 1500);
    TDialogRunner::ResetHook();
    return 0;
}
