// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/tablelayoutchoice.h"

#include <algorithm>

namespace
{
// A default QChar is null, so the separator starts unset and is guessed.
QChar chosenSeparator;
int chosenStartLine = 0;
} // namespace

namespace TableLayoutChoice
{
void SetFieldSeparator(QChar separator)
{
    chosenSeparator = separator;
}

QChar FieldSeparator()
{
    return chosenSeparator;
}

void SetStartLine(int line)
{
    // Negative lines clamp to 0, meaning the start line is found automatically.
    chosenStartLine = std::max(line, 0);
}

int StartLine()
{
    return chosenStartLine;
}
} // namespace TableLayoutChoice
