// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

namespace QuorvexTest
{
// The lines of an inline statement written as one text with "\n" between lines.
inline QStringList StatementLines(const char16_t *text)
{
    return QString::fromUtf16(text).split(QLatin1Char('\n'));
}
} // namespace QuorvexTest
