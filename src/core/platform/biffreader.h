// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>

#include "core/platform/workbook.h"

// Our own reader of legacy XLS workbooks (BIFF8, and BIFF5 text in the workbook's code page).
// Reads the selected tab (the first worksheet when the selected tab is no worksheet) and writes
// its rows like the other workbook readers, its cells kept by TSheetGrid under the limits of the
// options. Never a partial result: an encrypted workbook (FILEPASS, or an encrypted XLSX in its
// compound file) gives Encrypted, a file or stream that ends early Truncated, a malformed
// container or record stream Corrupt, a compound file without a workbook stream or an unknown
// BIFF version NotWorkbook, a file, stream or sheet past the limits TooLarge.
TWorkbookResult ReadBiffWorkbook(const QString &fileName, const TWorkbookOptions &options);

// The same for the bytes of a workbook stream already taken out of its container.
TWorkbookResult ReadBiffStream(const QByteArray &stream, const TWorkbookOptions &options);
