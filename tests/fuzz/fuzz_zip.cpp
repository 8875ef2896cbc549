// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The update archive reader (TUpdateArchive::ReadEntry): the input is a downloaded archive; the
// program and its signature entry are read with a small limit.
#include "core/update/updatearchive.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    const QString archive = QuorvexFuzz::WriteTempFile(u"update.zip"_qs, QuorvexFuzz::Bytes(data, size));
    constexpr qint64 limit = 64 * 1024;
    for (const QString &name : {u"quorvex"_qs, u"quorvex.sig"_qs, u"a"_qs}) {
        QByteArray entry("stale");
        const TUpdateArchive::TReadError error = TUpdateArchive::ReadEntry(archive, name, limit, entry);
        if (error == TUpdateArchive::TReadError::None)
            FUZZ_CHECK(entry.size() <= limit);
        else
            FUZZ_CHECK(entry.isEmpty());
    }
    return 0;
}
