// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

// The first few of count texts for a message: «a», «b» and 4 more. gap follows each comma and
// stands before "and" (the window leaves two spaces, a console line one).
inline QString QuotedTexts(const QStringList &first, qsizetype count, const QString &gap = QStringLiteral(" "))
{
    QStringList quoted;
    for (const QString &text : first)
        quoted << u'\u00AB' + text + u'\u00BB';
    QString line = quoted.join(u',' + gap);
    if (count > first.size())
        line += gap + QStringLiteral("and %1 more").arg(count - first.size());
    return line;
}
