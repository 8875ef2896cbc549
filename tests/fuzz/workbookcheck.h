// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/platform/workbook.h"
#include "fuzzsupport.h"

namespace QuorvexFuzz
{
// What every workbook reader promises (workbook.h, biffreader.h): a failure holds no partial
// result; a success gives one line per row, none holding a line break.
inline void CheckWorkbookResult(const TWorkbookResult &result)
{
    if (!result.ok()) {
        FUZZ_CHECK(result.lines.isEmpty());
        return;
    }
    for (const QString &line : result.lines)
        FUZZ_CHECK(!HasLineBreak(line));
}

// Options with small archive limits, so that one input stays quick, and a separator and
// decimal separator chosen by the selector.
inline TWorkbookOptions WorkbookOptionsFor(unsigned char selector)
{
    TWorkbookOptions options;
    if (selector & 1) {
        options.separator = u";"_qs;
        options.decimalSeparator = u","_qs;
    }
    options.maxEntryBytes = 8 << 20;
    options.maxTotalBytes = 16 << 20;
    return options;
}
} // namespace QuorvexFuzz
