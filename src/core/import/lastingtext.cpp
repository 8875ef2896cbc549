// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/lastingtext.h"

#include <QList>

namespace
{
bool enabled = false;

// Never destroyed: the views must outlive every string that holds one, up to the process's end.
QList<QString> &kept()
{
    static auto *texts = new QList<QString>;
    return *texts;
}
} // namespace

namespace LastingText
{
void Enable()
{
    enabled = true;
}

bool Enabled()
{
    return enabled;
}

void Keep(const QString &text)
{
    Q_ASSERT(enabled);
    kept().append(text);
}

QString View(QStringView part)
{
    return QString::fromRawData(part.data(), part.size());
}

bool ReadsInPlace(const QString &s)
{
    // A string without its own block reads characters it does not own: a literal's, or a kept
    // text's through View (the only maker of such strings in this program).
    return !s.data_ptr().isMutable();
}
} // namespace LastingText
