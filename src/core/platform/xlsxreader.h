// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/platform/workbook.h"

// The XLSX (Office Open XML) reader: shared strings, inline strings, numbers, booleans, dates by
// the cell's number format, the active sheet. Every part is read with a size limit.
TWorkbookResult ReadXlsxWorkbook(const QString &fileName, const TWorkbookOptions &options);
