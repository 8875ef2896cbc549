// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/platform/workbook.h"

// The legacy XLS (BIFF) reader: FreeXL first, our own BIFF reader (biffreader.h) when FreeXL
// cannot read the file.
TWorkbookResult ReadXlsWorkbook(const QString &fileName, const TWorkbookOptions &options);
