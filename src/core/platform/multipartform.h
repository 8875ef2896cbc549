// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A multipart/form-data request body (RFC 7578): text fields and files in the order they were
// added. Names, file names and texts are sent as UTF-8; a quote or line break in a name or file
// name is percent-encoded as browsers do, so it cannot end the header it stands in.
class TMultipartForm
{
public:
    // A random boundary; adding a part that happens to contain it picks another.
    TMultipartForm();

    void AddField(const QString &name, const QString &value);
    void AddFile(const QString &name, const QString &fileName, const QByteArray &mimeType, const QByteArray &content);

    // "multipart/form-data; boundary=…" for the Content-Type header.
    QByteArray ContentType() const;
    QByteArray Body() const;
    const QByteArray &Boundary() const { return FBoundary; }

private:
    struct TPart
    {
        QByteArray Headers;
        QByteArray Content;
    };

    void keepBoundaryOutOfParts();

    QList<TPart> FParts;
    QByteArray FBoundary;
};
