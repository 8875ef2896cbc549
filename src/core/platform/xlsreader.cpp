// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/xlsreader.h"

#include "core/platform/biffreader.h"

TWorkbookResult ReadXlsWorkbook(const QString &fileName, const TWorkbookOptions &options)
{
    return ReadBiffWorkbook(fileName, options);
}
