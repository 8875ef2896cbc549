// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>

// What the server answers for one path.
struct THttpRoute
{
    int Status = 200;
    QByteArray Body;
    // False: the answer announces no length and ends by closing the connection.
    bool ContentLength = true;
    // At least 0: only this many bytes of the body are sent, then the server waits for the
    // client to go away.
    qint64 StallAfter = -1;
};

// One request the server received.
struct THttpRecordedRequest
{
    QByteArray Method;
    QByteArray Path;
    QMap<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;
};

// A small HTTP/1.1 server on 127.0.0.1 (a port of the system's choosing) for the tests of the
// update: it runs on its own thread, answers each request from a route table (404 for unknown
// paths) and records what it received.
class TLocalHttpServer : public QThread
{
public:
    TLocalHttpServer();
    ~TLocalHttpServer() override;

    void SetRoute(const QByteArray &path, const THttpRoute &route);
    // «http://127.0.0.1:<port><path>».
    QString Url(const QString &path) const;
    QList<THttpRecordedRequest> Requests() const;

    // An address on 127.0.0.1 where nothing listens.
    static QString RefusingUrl();

protected:
    void run() override;

private:
    friend class TLocalHttpConnection;
    THttpRoute routeFor(const QByteArray &path) const;
    void record(const THttpRecordedRequest &request);

    mutable QMutex FMutex;
    QMap<QByteArray, THttpRoute> FRoutes;
    QList<THttpRecordedRequest> FRequests;
    quint16 FPort = 0;
    QSemaphore FListening;
};
