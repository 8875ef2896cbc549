// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/httpclient.h"

#include <memory>
#include <mutex>

#include <QIODevice>

#include <curl/curl.h>

#include "core/version.h"

namespace
{

// Runs curl_global_init a single time across threads, before perform makes its first easy handle;
// std::call_once blocks any other caller until that first run has finished.
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One deleter for both libcurl handle kinds, so a unique_ptr frees the easy handle or the header
// list on every return path.
struct CurlDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// The state one transfer's callbacks share. The callbacks run inside curl_easy_perform on the
// calling thread; nothing may be thrown through libcurl, so a throwing caller procedure counts
// as a request to stop.
struct Transfer
{
    // Set by perform before the transfer starts; reportBlock asks it for the announced content
    // length.
    CURL *Curl = nullptr;
    const THttpClient::TOptions *Options = nullptr;
    std::function<bool(const char *, qint64)> Sink;
    THttpClient::TBlockProc AfterBlock;
    // Bytes the Sink has accepted so far; onWrite checks it against MaxBytes before each block.
    qint64 Received = 0;
    // Which of these flags onWrite or onProgress set tells perform why libcurl stopped; perform
    // tests them in the order Cancelled, TooLarge, WriteFailed.
    bool Cancelled = false;
    bool TooLarge = false;
    bool WriteFailed = false;

    // With no Cancel procedure the transfer is never cancelled; an exception from it counts as a
    // cancel.
    bool askCancel()
    {
        if (!Options->Cancel)
            return false;
        try {
            return Options->Cancel();
        } catch (...) {
            return true;
        }
    }

    // True to go on. The length is -1 when libcurl cannot report one (no Content-Length). Without
    // an AfterBlock only the cancel check runs.
    bool reportBlock()
    {
        if (!AfterBlock)
            return !askCancel();
        curl_off_t length = -1;
        if (curl_easy_getinfo(Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
            length = -1;
        try {
            return AfterBlock(Received, qint64(length)) && !askCancel();
        } catch (...) {
            return false;
        }
    }
};

// Returning anything but size * count makes libcurl abort the transfer. The limit is checked
// before the Sink, so a block that would pass MaxBytes never reaches it: with MaxBytes 1000 and
// Received 900, a block of 200 sets TooLarge and the sink keeps 900 bytes. A total of exactly
// MaxBytes is allowed.
size_t onWrite(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const qint64 bytes = qint64(size * count);
    if (transfer->Received + bytes > transfer->Options->MaxBytes) {
        transfer->TooLarge = true;
        return 0;
    }
    if (!transfer->Sink(data, bytes)) {
        transfer->WriteFailed = true;
        return 0;
    }
    transfer->Received += bytes;
    if (!transfer->reportBlock()) {
        transfer->Cancelled = true;
        return 0;
    }
    return size * count;
}

// Called by libcurl about once a second and whenever data moves: lets a cancel be noticed while
// the server is silent.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return aborts the transfer.
    auto *transfer = static_cast<Transfer *>(user);
    if (transfer->askCancel()) {
        transfer->Cancelled = true;
        return 1;
    }
    return 0;
}

// Sets up one easy handle, runs it synchronously on this thread and maps a failure to a result
// code. The transfer's callbacks point into transfer, options and the local buffers, all of which
// live until curl_easy_perform returns.
THttpResult perform(const QString &url, Transfer &transfer, const THttpClient::TOptions &options,
                    const std::function<void(CURL *)> &configure)
{
    initialiseCurlOnce();
    THttpResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.Details = u"The HTTP client could not be started."_qs;
        return result;
    }
    transfer.Curl = curl.get();
    transfer.Options = &options;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const QByteArray agent = QByteArray(Quorvex::ProductName) + '/' + Quorvex::FileVersion;
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // No signals for timeouts, which libcurl needs when it runs in several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // The first request may be http or https; redirects, at most five, may only lead to https.
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // An HTTP status of 400 or more fails the transfer with CURLE_HTTP_RETURNED_ERROR, which
    // becomes HttpError below.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    // The count is passed as seconds: connecting may take that long, and a transfer that moves
    // under one byte a second for that long is aborted.
    if (options.ReadTimeout.count() > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(options.ReadTimeout.count()));
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(options.ReadTimeout.count()));
    }
    if (options.TotalTimeout.count() > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT, long(options.TotalTimeout.count()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Without this libcurl never calls onProgress, and a cancel would go unnoticed while the
    // server is silent.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Runs after every option above, so it can add to them or override them.
    if (configure)
        configure(c);

    const CURLcode code = curl_easy_perform(c);
    // Read on failure too; it stays 0 when no response arrived.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.Status);
    if (code == CURLE_OK) {
        result.Code = THttpResult::TCode::Ok;
        return result;
    }
    // When none of these apply, Code keeps its default and only Details tells the error, from
    // libcurl's error buffer or else its generic text.
    if (transfer.Cancelled)
        result.Code = THttpResult::TCode::Cancelled;
    else if (transfer.TooLarge)
        result.Code = THttpResult::TCode::TooLarge;
    else if (transfer.WriteFailed)
        result.Code = THttpResult::TCode::WriteError;
    else if (code == CURLE_HTTP_RETURNED_ERROR)
        result.Code = THttpResult::TCode::HttpError;
    result.Details = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return result;
}

// The body is handed over only on success, so a partial body from a failed transfer is dropped.
THttpResult fetchIntoBody(const QString &url, const THttpClient::TOptions &options,
                          const std::function<void(CURL *)> &configure)
{
    QByteArray body;
    Transfer transfer;
    transfer.Sink = [&body](const char *data, qint64 size) {
        body.append(data, size);
        return true;
    };
    THttpResult result = perform(url, transfer, options, configure);
    if (result.Ok())
        result.Body = std::move(body);
    return result;
}

} // namespace

THttpResult THttpClient::Get(const QString &url, const TOptions &options)
{
    return fetchIntoBody(url, options, {});
}

// Data is written to target as it arrives; a short write stops the transfer as WriteError and
// leaves what was written in target.
THttpResult THttpClient::Download(const QString &url, QIODevice &target, const TBlockProc &afterBlock,
                                  const TOptions &options)
{
    Transfer transfer;
    transfer.AfterBlock = afterBlock;
    transfer.Sink = [&target](const char *data, qint64 size) { return target.write(data, size) == size; };
    return perform(url, transfer, options, {});
}

// The header list and body are referenced by the handle, not copied, and both live in this frame
// until fetchIntoBody returns.
THttpResult THttpClient::Post(const QString &url, const QByteArray &body, const QByteArray &contentType,
                              const TOptions &options)
{
    const QByteArray typeHeader = QByteArrayLiteral("Content-Type: ") + contentType;
    std::unique_ptr<curl_slist, CurlDeleter> headers(curl_slist_append(nullptr, typeHeader.constData()));
    curl_slist_append(headers.get(), "Accept-Charset: UTF-8");
    // No "Expect: 100-continue" pause before the body.
    curl_slist_append(headers.get(), "Expect:");
    return fetchIntoBody(url, options, [&](CURL *c) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
        // An explicit size, so a body holding NUL bytes is sent whole.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    });
}
