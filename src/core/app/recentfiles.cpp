// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/recentfiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/app/settingskeys.h"

namespace
{
// Relative paths resolve against the current working folder, and cleanPath drops "." and ".."
// parts and doubled separators, so «./x/../a.csv» and «a.csv» become the same entry.
QString Normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

namespace RecentFiles
{
QStringList Added(const QStringList &list, const QStringList &opened)
{
    QStringList result;
    // Opened paths are taken before the old list, so a file both opened and remembered keeps its
    // new place at the front and its old entry is skipped as a duplicate.
    for (const QStringList *source : {&opened, &list}) {
        for (const QString &path : *source) {
            if (path.trimmed().isEmpty())
                continue;
            const QString normalised = Normalised(path);
            if (!result.contains(normalised))
                result.append(normalised);
        }
    }
    // Duplicates are dropped before the cut, so up to MaxCount distinct files are kept.
    return result.mid(0, MaxCount);
}

QStringList Remembered()
{
    return ReadSettingList(TSetting::RecentFiles).mid(0, MaxCount);
}

void Remember(const QStringList &opened)
{
    WriteSettingList(TSetting::RecentFiles, Added(Remembered(), opened));
}
} // namespace RecentFiles
