// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The update archive: a ZIP file (stored or deflated entries) holding the new program and its
// detached signature. Only named entries are read, each with a size limit.
class TUpdateArchive
{
public:
    TUpdateArchive() = delete;

    enum class TReadError {
        None,
        CannotOpen, // not a ZIP archive, or not readable
        Missing,    // no entry of that exact name (letter case counts)
        TooLarge,   // the entry inflates to more than the limit, whatever its header claims
        Corrupt     // the entry cannot be inflated or fails its CRC check
    };

    struct TEntry
    {
        QString Name;
        QByteArray Data;
    };

    // Reads the entry `name` of the ZIP file `archive` into data, stopping at maxBytes. On an
    // error data is left empty.
    static TReadError ReadEntry(const QString &archive, const QString &name, qint64 maxBytes, QByteArray &data);

    // Writes a new ZIP file with the entries deflated, in order; an existing file is replaced.
    // Used to pack releases and by tests.
    [[nodiscard]] static bool Write(const QString &archive, const QList<TEntry> &entries);
};
