// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/updatearchive.h"

#include <QFile>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace
{

// Passed to unzLocateFile, so the name "Setup.exe" does not find an entry stored as "setup.exe".
constexpr int caseSensitive = 1;

// Closes the archive and the open entry on every path.
class UnzipHandle
{
public:
    // A failed open leaves m_zip null. ReadEntry tests get() before any use, and the destructor
    // skips the close.
    explicit UnzipHandle(const QString &archive)
        : m_zip(unzOpen64(QFile::encodeName(archive).constData()))
    {
    }
    ~UnzipHandle()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    UnzipHandle(const UnzipHandle &) = delete;
    UnzipHandle &operator=(const UnzipHandle &) = delete;
    unzFile get() const { return m_zip; }

private:
    unzFile m_zip;
};

// Reads the entry that was located last, in 64 KiB blocks, and appends each block to data. The
// limit is checked against the inflated bytes as they arrive, so a header that understates the
// size cannot get past it.
TUpdateArchive::TReadError readCurrentEntry(unzFile zip, qint64 maxBytes, QByteArray &data)
{
    using E = TUpdateArchive::TReadError;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return E::Corrupt;
    E error = E::None;
    char buffer[64 * 1024];
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (got < 0) {
            error = E::Corrupt;
            break;
        }
        // A read of 0 is the end of the entry. The loop then falls through to the close below,
        // which runs on every path and reports a CRC mismatch.
        if (got == 0)
            break;
        // Example: maxBytes 100000. After the first block 65536 bytes are held, and 65536 + 65536
        // > 100000 gives TooLarge before the second block is appended.
        if (data.size() + got > maxBytes) {
            error = E::TooLarge;
            break;
        }
        data.append(buffer, got);
    }
    // A CRC mismatch shows up on closing, after the last block.
    if (unzCloseCurrentFile(zip) != UNZ_OK && error == E::None)
        error = E::Corrupt;
    return error;
}

} // namespace

TUpdateArchive::TReadError TUpdateArchive::ReadEntry(const QString &archive, const QString &name, qint64 maxBytes,
                                                     QByteArray &data)
{
    // Cleared first, so each early return (CannotOpen, Missing) leaves data empty.
    data.clear();
    const UnzipHandle zip(archive);
    if (!zip.get())
        return TReadError::CannotOpen;
    if (unzLocateFile(zip.get(), name.toUtf8().constData(), caseSensitive) != UNZ_OK)
        return TReadError::Missing;
    const TReadError error = readCurrentEntry(zip.get(), maxBytes, data);
    // A partly read entry is dropped, so the caller never works on half an entry.
    if (error != TReadError::None)
        data.clear();
    return error;
}

bool TUpdateArchive::Write(const QString &archive, const QList<TEntry> &entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(archive).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool good = true;
    for (const TEntry &entry : entries) {
        zip_fileinfo info = {};
        const QByteArray name = entry.Name.toUtf8();
        // The last argument turns on ZIP64 for an entry of 0xffffffff bytes or more.
        good = zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, entry.Data.size() >= 0xffffffffLL)
            == ZIP_OK;
        good = good && zipWriteInFileInZip(zip, entry.Data.constData(), unsigned(entry.Data.size())) == ZIP_OK;
        // The entry is closed even when opening or writing it failed, and a failed close also
        // makes good false.
        good = zipCloseFileInZip(zip) == ZIP_OK && good;
        if (!good)
            break;
    }
    // zipClose runs after a failed entry too, so the handle is always released. The result is true
    // only if every step succeeded.
    return zipClose(zip, nullptr) == ZIP_OK && good;
}
