// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <chrono>
#include <functional>

#include <QByteArray>
#include <QString>

class QIODevice;

// The outcome of one HTTP request.
struct THttpResult
{
    enum class TCode {
        Ok,
        Failed,    // no connection, time-out, an unsupported address, a broken transfer
        HttpError, // the server answered with a status of 400 or more
        Cancelled, // the caller's cancel or block procedure asked to stop
        TooLarge,  // the answer was longer than the request allowed
        WriteError // the target device refused the data
    };
    TCode Code = TCode::Failed;
    long Status = 0;   // the HTTP status, 0 when none arrived
    QByteArray Body;   // Get and Post: the answer's body
    QString Details;   // the client's own description of a failure

    bool Ok() const { return Code == TCode::Ok; }
};

// Blocking HTTP requests over libcurl (http and https only; redirects are followed to https
// only). Safe to call from several threads at once; each call uses its own connection.
class THttpClient
{
public:
    THttpClient() = delete;

    // Asked regularly while a transfer runs, also while no data arrives; true stops it.
    using TCancelProc = std::function<bool()>;
    // Called after each received block with the bytes received so far and the announced
    // content length (-1 when the answer announces none); false stops the transfer.
    using TBlockProc = std::function<bool(qint64 received, qint64 contentLength)>;

    struct TOptions
    {
        // The transfer fails when less than one byte arrives in this time (0: no limit).
        std::chrono::seconds ReadTimeout{15};
        // The whole request fails after this time (0: no limit).
        std::chrono::seconds TotalTimeout{0};
        // Longest answer body kept by Get and Post, and longest download.
        qint64 MaxBytes = 16 * 1024 * 1024;
        TCancelProc Cancel;
    };

    // GET of url; the body comes back in the result.
    static THttpResult Get(const QString &url, const TOptions &options);
    // GET of url written into target (open for writing); the result carries no body.
    static THttpResult Download(const QString &url, QIODevice &target, const TBlockProc &afterBlock,
                                const TOptions &options);
    // POST of body with the given content type (and "Accept-Charset: UTF-8").
    static THttpResult Post(const QString &url, const QByteArray &body, const QByteArray &contentType,
                            const TOptions &options);
};
