// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/qiffilename.h"

#include <QFileInfo>

namespace
{

const QString qifExtension = QStringLiteral(".qif");

// Position of the extension's dot, or -1 when the file-name part has none.
qsizetype extensionDot(const QString &name)
{
    // Both slash kinds count as separators. In «dir.v2/report» the dot at 3 lies before the slash
    // at 6, so the result is -1 and a dot in a folder name is ignored.
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return dot > separator ? dot : -1;
}

} // namespace

QString QIFFileName::WithQIFExtension(const QString &name)
{
    const qsizetype dot = extensionDot(name);
    // «bank.csv» becomes «bank.qif» and «notes» becomes «notes.qif»; only the last extension is
    // replaced.
    return (dot < 0 ? name : name.left(dot)) + qifExtension;
}

QString QIFFileName::Suggest(const QString &fileBoxText)
{
    const QString loaded = fileBoxText.trimmed();
    if (loaded.isEmpty())
        return QStringLiteral("file1.qif");
    const QString fileName = QFileInfo(loaded).fileName();
    const QString suggested = WithQIFExtension(fileName);
    // A name already ending in .qif in any case, such as «Data.QIF», gives a suggestion equal to
    // it ignoring case, so «-new» is added: «Data-new.qif».
    if (suggested.compare(fileName, Qt::CaseInsensitive) != 0)
        return suggested;
    // The suggested name always ends in the added extension, so extensionDot finds a dot here.
    return suggested.left(extensionDot(suggested)) + u"-new"_qs + qifExtension;
}
