// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QString>

#include "core/platform/multipartform.h"

// Outcome of sending a language file.
struct TTranslationSubmissionResult
{
    enum class TCode {
        Sent,        // the server answered; Response holds its body
        Off,         // no address is set: sending is turned off, nothing was sent
        Unreadable,  // the language file could not be read
        Failed,      // no connection, an error status or a broken transfer
    };
    TCode Code = TCode::Failed;
    QString Response; // the answer's body as UTF-8 text
    QString Details;  // what went wrong

    bool Sent() const { return Code == TCode::Sent; }
};

// Sends a user's language file to the maker as a multipart form post.
class TTranslationSubmission
{
public:
    TTranslationSubmission() = delete;

    // The form, fields in this order: "type" (the internal application name), "version",
    // "language" and "file" (the file's content under its own name, with the MIME type its
    // name suggests).
    static TMultipartForm BuildForm(const QString &appInternalName, const QString &appVersion,
                                    const QString &language, const QString &fileName, const QByteArray &content);
    // Reads fileName and posts the form to url; blocks until the server answers or the request
    // fails. An empty url sends nothing and answers Off.
    static TTranslationSubmissionResult Send(const QString &url, const QString &appInternalName,
                                             const QString &appVersion, const QString &language,
                                             const QString &fileName);
};
