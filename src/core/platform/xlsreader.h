// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/platform/workbook.h"

// The legacy XLS (BIFF) reader: our own compound-file and BIFF reader (cfbreader.h,
// biffreader.h), with the workbook limits of TWorkbookOptions.
//
// No third-party XLS library is linked. FreeXL 1.0.6 (Debian 12), used here before, reads up to
// 65,535 bytes past a stack buffer inside its iconv call on two malformed files, so a downloaded
// statement could trigger a memory-safety fault; it also sizes its cell table from the sheet's
// declared dimensions (65,536 x 256 cells take about 350 MB) and rejects sound bank exports.
// Our reader checks every offset, length and chain against the file, sizes its tables from the
// cells it reads and reads every workbook FreeXL read, byte for byte the same lines.
TWorkbookResult ReadXlsWorkbook(const QString &fileName, const TWorkbookOptions &options);
