// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/translationsubmission.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "core/platform/httpclient.h"

TMultipartForm TTranslationSubmission::BuildForm(const QString &appInternalName, const QString &appVersion,
                                                 const QString &language, const QString &fileName,
                                                 const QByteArray &content)
{
    // Only the last part of the path is sent, so the folders of fileName do not appear in the
    // form.
    const QString name = QFileInfo(fileName).fileName();
    // The MIME type is chosen from the name's extension alone, not from the content. MIME names
    // are ASCII, so Latin-1 loses nothing.
    const QByteArray mimeType = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
    TMultipartForm form;
    form.AddField(u"type"_qs, appInternalName);
    form.AddField(u"version"_qs, appVersion);
    form.AddField(u"language"_qs, language);
    form.AddFile(u"file"_qs, name, mimeType, content);
    return form;
}

TTranslationSubmissionResult TTranslationSubmission::Send(const QString &url, const QString &appInternalName,
                                                          const QString &appVersion, const QString &language,
                                                          const QString &fileName)
{
    using TCode = TTranslationSubmissionResult::TCode;
    // A url of only spaces also counts as off, and the file is not even opened.
    if (url.trimmed().isEmpty())
        return {TCode::Off, QString(), QString()};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {TCode::Unreadable, QString(), file.errorString()};
    // readAll loads the whole file into memory, and the form carries it as one body.
    const TMultipartForm form = BuildForm(appInternalName, appVersion, language, fileName, file.readAll());

    // The window is blocked while the request runs: the client's read time-out keeps a silent
    // server from holding it forever.
    const THttpClient::TOptions options;
    const THttpResult answer = THttpClient::Post(url, form.Body(), form.ContentType(), options);
    if (!answer.Ok()) {
        // The client's own description wins. Failing that, the status alone explains the failure,
        // such as "HTTP status 500".
        const QString details = !answer.Details.isEmpty() ? answer.Details
                                                          : u"HTTP status "_qs + QString::number(answer.Status);
        return {TCode::Failed, QString(), details};
    }
    // The body is decoded as UTF-8 whatever content type the server declared.
    return {TCode::Sent, QString::fromUtf8(answer.Body), QString()};
}
