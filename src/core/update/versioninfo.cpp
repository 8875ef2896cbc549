// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/versioninfo.h"

#include <QStringList>

TVersionInfo TVersionInfo::Parse(const QString &text)
{
    TVersionInfo info;
    bool haveVersion = false;
    bool haveDescription = false;
    QString normalised = text;
    // CRLF is replaced first, then a lone CR, so "a\r\nb" becomes two lines, not three with an
    // empty one between them.
    normalised.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // Lines without "=", blank ones among them, are skipped.
        if (equals < 0)
            continue;
        // The key is cut at the first "=", so "description=a=b" gives the value "a=b".
        const QStringView key = QStringView(line).left(equals);
        // The flags keep the first match: a second "version=" line is ignored, whatever its value.
        if (!haveVersion && key.compare(u"version", Qt::CaseInsensitive) == 0) {
            info.Version = line.mid(equals + 1);
            haveVersion = true;
        } else if (!haveDescription && key.compare(u"description", Qt::CaseInsensitive) == 0) {
            info.Description = line.mid(equals + 1);
            haveDescription = true;
        }
    }
    return info;
}

bool TVersionInfo::IsNewerThan(const QString &installed) const
{
    // QString's ordering is the code-unit order: no numeric reading of the parts.
    return QString::compare(Version, installed, Qt::CaseSensitive) > 0;
}
