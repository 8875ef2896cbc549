// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "support/localhttpserver.h"

#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

// Reads one request from its socket and answers it (one request per connection).
class TLocalHttpConnection : public QObject
{
public:
    // The connection object is a child of its socket, so it is deleted together with the socket
    // when the socket deletes itself after disconnecting.
    TLocalHttpConnection(TLocalHttpServer &server, QTcpSocket *socket)
        : QObject(socket)
        , FServer(server)
        , FSocket(socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void onData()
    {
        // Each chunk of data is appended before the answered flag is checked. Data arriving after
        // the answer is read but otherwise ignored.
        FBuffer += FSocket->readAll();
        if (FAnswered)
            return;
        const qsizetype headerEnd = FBuffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        THttpRecordedRequest request;
        // Lines are split on '\n' alone, and the trimming removes the trailing '\r' from each
        // line.
        const QList<QByteArray> lines = FBuffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.Method = requestLine.value(0);
        request.Path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            // Lines without a name before the colon are skipped. Names are lower-cased, so the
            // "content-length" lookup matches any spelling of the header.
            if (colon > 0)
                request.Headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        // Without a Content-Length header, the body is taken to be empty.
        const qint64 length = request.Headers.value("content-length", "0").toLongLong();
        // Waits for the whole body to arrive. For example, with a length of 10 and 6 bytes after
        // the blank line, the request is answered only when more data comes.
        if (FBuffer.size() - (headerEnd + 4) < length)
            return;
        request.Body = FBuffer.mid(headerEnd + 4, length);
        FAnswered = true;
        FServer.record(request);
        answer(FServer.routeFor(request.Path));
    }

    void answer(const THttpRoute &route)
    {
        // Each response closes its connection. Content-Length is sent only when the route asks for
        // it.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.Status) + " Test\r\nConnection: close\r\n";
        if (route.ContentLength)
            head += "Content-Length: " + QByteArray::number(route.Body.size()) + "\r\n";
        FSocket->write(head + "\r\n");
        // A non-negative StallAfter writes only that many body bytes and keeps the socket open, so
        // the client waits. A value of 0 sends the headers alone.
        if (route.StallAfter >= 0) {
            FSocket->write(route.Body.left(route.StallAfter));
            return;
        }
        FSocket->write(route.Body);
        FSocket->disconnectFromHost();
    }

    TLocalHttpServer &FServer;
    QTcpSocket *FSocket;
    QByteArray FBuffer;
    bool FAnswered = false;
};

// Blocks until run() has stored the port, so Url() never returns an address the server is not yet
// listening on.
TLocalHttpServer::TLocalHttpServer()
{
    start();
    FListening.acquire();
}

TLocalHttpServer::~TLocalHttpServer()
{
    // Ends the server thread's event loop and waits for the thread to finish before the members it
    // uses are destroyed.
    quit();
    wait();
}

void TLocalHttpServer::run()
{
    // The listening server is created on the server's own thread, so accepted sockets and their
    // connection objects also run there, apart from the test's thread.
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            new TLocalHttpConnection(*this, socket);
    });
    // Port 0 lets the system choose a free port.
    const bool listening = server.listen(QHostAddress::LocalHost, 0);
    Q_ASSERT(listening);
    {
        const QMutexLocker lock(&FMutex);
        // Stores the port under the mutex because Url() reads it from the test's thread. If
        // listening failed, a fixed value is stored so the constructor is still released.
        FPort = listening ? server.serverPort() : 1;
    }
    FListening.release();
    exec();
}

void TLocalHttpServer::SetRoute(const QByteArray &path, const THttpRoute &route)
{
    const QMutexLocker lock(&FMutex);
    // Routes match the request path exactly. A later call for the same path replaces the earlier
    // route.
    FRoutes.insert(path, route);
}

QString TLocalHttpServer::Url(const QString &path) const
{
    const QMutexLocker lock(&FMutex);
    return u"http://127.0.0.1:"_qs + QString::number(FPort) + path;
}

QList<THttpRecordedRequest> TLocalHttpServer::Requests() const
{
    const QMutexLocker lock(&FMutex);
    return FRequests;
}

QString TLocalHttpServer::RefusingUrl()
{
    // Binds a free port and closes it again, so the returned URL points at a port where nothing
    // listens. If no port can be bound, the result is empty.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return u"http://127.0.0.1:"_qs + QString::number(port) + u"/nothing"_qs;
}

THttpRoute TLocalHttpServer::routeFor(const QByteArray &path) const
{
    const QMutexLocker lock(&FMutex);
    // Paths without a route get a 404 response with a short body and its length.
    return FRoutes.value(path, THttpRoute{404, "not found", true, -1});
}

void TLocalHttpServer::record(const THttpRecordedRequest &request)
{
    // Called from the server thread. Requests() returns a copy under the same mutex.
    const QMutexLocker lock(&FMutex);
    FRequests.append(request);
}
