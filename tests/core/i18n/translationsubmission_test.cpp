// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/translationsubmission.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/localhttpserver.h"
#include "support/qtprinters.h"

namespace
{

// One part of a multipart body: its header lines, and its content with the delimiter's leading CR
// LF taken off.
struct TFormPart
{
    QByteArray Headers;
    QByteArray Content;
};

// The parts of a multipart body, split at the boundary named in its content type.
QList<TFormPart> formParts(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray marker = "boundary=";
    const qsizetype at = contentType.indexOf(marker);
    if (at < 0)
        return {};
    // The delimiter is "--" plus everything after "boundary=". This reads the boundary correctly
    // only if it is the last parameter of the content type, e.g. "multipart/form-data;
    // boundary=abc" gives "--abc".
    const QByteArray delimiter = QByteArray("--" + contentType.mid(at + marker.size()));
    QList<TFormPart> parts;
    qsizetype start = body.indexOf(delimiter);
    // A delimiter followed by CR LF opens a part. The closing delimiter is followed by "--"
    // instead, so it ends the loop.
    while (start >= 0 && body.mid(start + delimiter.size(), 2) == "\r\n") {
        const qsizetype headersStart = start + delimiter.size() + 2;
        // A part ends at the CR LF before the next delimiter. That CR LF belongs to the delimiter,
        // so leaving it out lets the file content be compared byte for byte.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headersStart);
        if (next < 0)
            break;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        // Headers run up to the first blank line; adding 4 skips its CR LF CR LF to reach the
        // content.
        parts.append({body.mid(headersStart, headersEnd - headersStart), body.mid(headersEnd + 4, next - headersEnd - 4)});
        // Adding 2 skips the CR LF and leaves start on the next delimiter, so the loop test sees
        // it again.
        start = next + 2;
    }
    return parts;
}

class TranslationSubmissionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FContent);
    }

    QString fileName() const { return FDir.filePath(u"uk.lng"_qs); }

    QTemporaryDir FDir;
    // CR LF line ends and non-ASCII bytes, so the test can show the file part is sent exactly as
    // stored, with nothing decoded or converted.
    QByteArray FContent = "[TfmMain]\r\n10003 = \xD0\x9E\xD0\xB3\xD0\xBB\xD1\x8F\xD0\xB4\r\n";
    TLocalHttpServer FServer;
};

} // namespace

TEST_F(TranslationSubmissionTest, PostsTheFieldsInOrderAndReturnsTheAnswer)
{
    FServer.SetRoute("/lib/translate.php", {200, "OK, thank you", true, -1});
    const TTranslationSubmissionResult result = TTranslationSubmission::Send(
        FServer.Url(u"/lib/translate.php"_qs), u"Quorvex"_qs, u"4.0.0.0"_qs, u"uk"_qs, fileName());
    ASSERT_TRUE(result.Sent()) << result.Details.toStdString();
    EXPECT_EQ(result.Response, u"OK, thank you"_qs);

    ASSERT_EQ(FServer.Requests().size(), 1);
    // Only one request is expected: a single POST carrying all four fields.
    const THttpRecordedRequest request = FServer.Requests().first();
    EXPECT_EQ(request.Method, "POST");
    // The declared length must match the body the server received.
    EXPECT_EQ(request.Headers.value("content-length").toLongLong(), request.Body.size());
    const QByteArray contentType = request.Headers.value("content-type");
    EXPECT_TRUE(contentType.startsWith("multipart/form-data; boundary=")) << contentType.toStdString();

    const QList<TFormPart> parts = formParts(contentType, request.Body);
    // Four parts: type, version and language as plain fields, then the file under its own name
    // with a binary content type.
    ASSERT_EQ(parts.size(), 4) << request.Body.toStdString();
    const struct
    {
        QByteArray headers;
        QByteArray content;
    } expected[] = {
        {"Content-Disposition: form-data; name=\"type\"", "Quorvex"},
        {"Content-Disposition: form-data; name=\"version\"", "4.0.0.0"},
        {"Content-Disposition: form-data; name=\"language\"", "uk"},
        {"Content-Disposition: form-data; name=\"file\"; filename=\"uk.lng\"\r\nContent-Type: application/octet-stream",
         FContent},
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts.at(i).Headers, expected[i].headers);
        EXPECT_EQ(parts.at(i).Content, expected[i].content);
    }
}

TEST_F(TranslationSubmissionTest, ReportsWhyNothingWasSent)
{
    using TCode = TTranslationSubmissionResult::TCode;
    FServer.SetRoute("/broken", {500, "server error", true, -1});
    struct Case
    {
        const char *name;
        QString url;
        QString file;
        TCode code;
    };
    // A missing or blank address gives Off before the file is read. An unreadable file gives
    // Unreadable before any request is made. Both an error status and a refused connection give
    // Failed.
    const Case cases[] = {
        {"no address: sending is off", QString(), fileName(), TCode::Off},
        {"a blank address is no address", u"  "_qs, fileName(), TCode::Off},
        {"the file cannot be read", FServer.Url(u"/lib/translate.php"_qs), FDir.filePath(u"missing.lng"_qs),
         TCode::Unreadable},
        {"an error status", FServer.Url(u"/broken"_qs), fileName(), TCode::Failed},
        {"nobody listens", TLocalHttpServer::RefusingUrl(), fileName(), TCode::Failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TTranslationSubmissionResult result =
            TTranslationSubmission::Send(c.url, u"Quorvex"_qs, u"4.0.0.0"_qs, u"uk"_qs, c.file);
        EXPECT_EQ(result.Code, c.code);
        // The response stays empty even when the server did answer, as the «/broken» route does
        // with a body.
        EXPECT_TRUE(result.Response.isEmpty());
        if (c.code == TCode::Failed || c.code == TCode::Unreadable) {
            EXPECT_FALSE(result.Details.isEmpty());
        }
    }
    // Neither the Off cases, the Unreadable case nor the refused connection reaches this server.
    // So only the error-status case adds a request.
    EXPECT_EQ(FServer.Requests().size(), 1) << "only the error-status case reached the server";
}
