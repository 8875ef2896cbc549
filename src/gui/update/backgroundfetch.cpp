// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/backgroundfetch.h"

#include <atomic>
#include <memory>

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

THttpResult FetchOffTheWindowThread(const QString &url, THttpClient::TOptions options, const QString &busyText,
                                    QWidget *parent)
{
    // The flag is shared so the cancel check, which runs on the worker, sees a Cancel pressed on
    // the window thread; the caller's own cancel check still counts.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    const THttpClient::TCancelProc callerCancel = options.Cancel;
    options.Cancel = [cancelled, callerCancel] { return cancelled->load() || (callerCancel && callerCancel()); };

    THttpResult result;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&result, url, options] { result = THttpClient::Get(url, options); }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    QProgressDialog busy(busyText, QString(), 0, 0, parent);
    busy.setObjectName(QStringLiteral("UpdateCheckBusy"));
    busy.setWindowModality(Qt::WindowModal);
    // The busy indicator (range 0 to 0) appears only after 400 ms, so a quick answer shows
    // nothing.
    busy.setMinimumDuration(400);
    busy.setAutoClose(false);
    busy.setAutoReset(false);
    // The standard Cancel button, in the language Qt's own translations give it.
    busy.setCancelButtonText(QProgressDialog::tr("Cancel"));
    QObject::connect(&busy, &QProgressDialog::canceled, &loop, [cancelled] { cancelled->store(true); });

    worker->start();
    busy.setValue(0);
    // The worker may finish before the loop starts, so its finished signal could be missed; the
    // loop runs only while it is still busy.
    if (!worker->isFinished())
        loop.exec();
    // result is read only after the worker has ended.
    worker->wait();
    return result;
}
