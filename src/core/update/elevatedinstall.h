// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

// The elevated step of an update into a folder this user cannot write. The user's side of the
// hand-over runs the installed program (it lies in that folder, so only someone with the rights
// could have changed it) through pkexec as «install-update <downloaded program> <installed
// program>». That process copies the downloaded program and its signature («<program>.sig») into
// a new folder that only it can enter, verifies the copy there with the compiled-in key, makes it
// executable and only then replaces the installed program with it (CopyMe, backup kept). It
// starts nothing: the user's side starts the installed program afterwards, as the user. A file
// swapped in the user's folder after the user's own check is thus either what the copy verified,
// or refused.
class TElevatedInstall
{
public:
    TElevatedInstall() = delete;

    enum class TResult { Installed, CannotRead, Signature, CannotReplace };

    // «install-update program destination»: exactly three parameters.
    static bool IsSwitch(const QStringList &parameters);
    // The parameters of the elevated start, for the installed program at destination.
    static QStringList Arguments(const QString &program, const QString &destination);

    // The elevated step itself (see the class): the work folder is made under workBase and
    // removed before returning. Nothing is replaced unless the answer is Installed.
    static TResult Install(const QString &program, const QString &destination, const QByteArray &publicKey,
                           const QString &workBase = QDir::tempPath());

    // The user's side: runs «elevator <destination> install-update <program> <destination>» and
    // waits for it; true when it installed. Refused at once when destination is a file this user
    // owns (this process could have changed what would run elevated).
    static bool RunElevated(const QString &program, const QString &destination,
                            const QString &elevator = QStringLiteral("pkexec"));
};
