// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/productidentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/version.h"

// The name comes from the Latin-1 constant built into the program, so it stays the same whichever
// folder the program runs from.
QString ProductIdentity::ProductName()
{
    return QString::fromLatin1(Quorvex::ProductName);
}

QString ProductIdentity::VersionTextFor(const QString &programFolder)
{
    const QString fileVersion = QString::fromLatin1(Quorvex::FileVersion);
    QFile origin(QDir(programFolder).filePath(QStringLiteral("origin.txt")));
    if (!origin.open(QIODevice::ReadOnly))
        return fileVersion;
    // At most 4096 bytes of the first line are read and decoded as UTF-8; the loop below strips
    // both line-break characters, so a file saved with CRLF endings gives the same text.
    QString firstLine = QString::fromUtf8(origin.readLine(4096));
    while (firstLine.endsWith(u'\n') || firstLine.endsWith(u'\r'))
        firstLine.chop(1);
    // Cutting comes before trimming: a line whose first 50 characters are blank gives an empty
    // text, and so the plain version, even when words follow.
    const QString origin50 = firstLine.left(50).trimmed();
    return origin50.isEmpty() ? fileVersion : fileVersion + u'-' + origin50;
}

QString ProductIdentity::VersionText()
{
    return VersionTextFor(QCoreApplication::applicationDirPath());
}
