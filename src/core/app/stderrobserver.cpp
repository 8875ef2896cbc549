// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/stderrobserver.h"

#include <cstdio>

// Each message is written in the local 8-bit encoding with a line feed, then flushed at once.
// Returning false answers any question No.
bool TStderrObserver::ShowMessage(const QString &text, TMessageKind kind)
{
    Q_UNUSED(kind);
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    return false;
}
