// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/multipartform.h"

#include <QRandomGenerator>

namespace
{

QByteArray randomBoundary()
{
    // Four random 32-bit numbers in hex follow the fixed prefix; hex has no leading zeros, so the
    // length of the boundary varies.
    QByteArray boundary("----QuorvexFormBoundary");
    for (int i = 0; i < 4; ++i)
        boundary += QByteArray::number(QRandomGenerator::global()->generate(), 16);
    return boundary;
}

// The quoted form of a name or file name in a Content-Disposition header.
QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Only quotes, CR and LF are percent-encoded; every other byte, a backslash included, goes out
    // as raw UTF-8.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

} // namespace

TMultipartForm::TMultipartForm()
    : FBoundary(randomBoundary())
{
}

void TMultipartForm::AddField(const QString &name, const QString &value)
{
    FParts.append({"Content-Disposition: form-data; name=" + quoted(name) + "\r\n", value.toUtf8()});
    keepBoundaryOutOfParts();
}

void TMultipartForm::AddFile(const QString &name, const QString &fileName, const QByteArray &mimeType,
                             const QByteArray &content)
{
    FParts.append({"Content-Disposition: form-data; name=" + quoted(name) + "; filename=" + quoted(fileName)
                       + "\r\nContent-Type: " + mimeType + "\r\n",
                   content});
    keepBoundaryOutOfParts();
}

QByteArray TMultipartForm::ContentType() const
{
    return "multipart/form-data; boundary=" + FBoundary;
}

QByteArray TMultipartForm::Body() const
{
    QByteArray body;
    for (const TPart &part : FParts)
        body += "--" + FBoundary + "\r\n" + part.Headers + "\r\n" + part.Content + "\r\n";
    body += "--" + FBoundary + "--\r\n";
    return body;
}

void TMultipartForm::keepBoundaryOutOfParts()
{
    // All parts are checked again after each new boundary, because a replacement could appear in
    // an earlier part; the loop ends only when no part contains it.
    const auto clashes = [this] {
        for (const TPart &part : FParts) {
            if (part.Content.contains(FBoundary) || part.Headers.contains(FBoundary))
                return true;
        }
        return false;
    };
    while (clashes())
        FBoundary = randomBoundary();
}
