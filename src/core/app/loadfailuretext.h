// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

#include "core/platform/workbook.h"

// The messages a statement load shows when a file cannot be read: what is wrong with it and what
// the user can do, instead of one guess for every failure.
namespace LoadFailureText
{
// The largest statement file read: 2 GB. A larger file is refused before it is read, as it
// cannot be held in memory on the machines the program runs on.
constexpr qint64 MaxStatementFileBytes = 2LL * 1024 * 1024 * 1024;

// Why the workbook `fileName` could not be read, by the reader's code: cannot be opened, open in
// another program, not a workbook, encrypted, truncated, damaged or past the limits.
QString Workbook(const QString &fileName, const TWorkbookResult &result);
// A file larger than MaxStatementFileBytes.
QString TooLarge(const QString &fileName, qint64 size);
// The memory ran out while the file was read.
QString OutOfMemory(const QString &fileName);
} // namespace LoadFailureText
