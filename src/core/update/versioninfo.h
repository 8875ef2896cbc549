// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The version information file of the update service: text lines «key=value», of which
// "version" (the newest version) and "description" (one line for the user) are used.
struct TVersionInfo
{
    QString Version;
    QString Description;

    // Reads the lines of text (LF, CRLF or CR line ends). A key is the part of a line before its
    // first "=", compared with "version" and "description" ignoring case and without trimming
    // («version = 4.1» has the key "version " and counts for nothing); the value is the rest of
    // the line as written; the first line with a key counts. Missing keys stay empty.
    static TVersionInfo Parse(const QString &text);

    // Whether Version sorts after installed, compared as texts code unit by code unit: «4.0.0.1»
    // and «4.1» are newer than «4.0.0.0», «10.0.0.0» is not ("1" sorts before "4"), and an empty
    // Version never is.
    bool IsNewerThan(const QString &installed) const;
};
