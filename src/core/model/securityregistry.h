// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "core/model/security.h"

// The process-wide ordered list of (key, security) pairs, created on first use and owning its
// securities. Keys are upper-cased, trimmed security names; look-up ignores letter case. It only
// grows while the program runs, so a security keeps its ID; Reset is for tests.
class TSecurityRegistry
{
public:
    TSecurityRegistry() = delete;

    static qsizetype Count();
    // The security at 0-based position i (i < Count()).
    static TSecurity *At(qsizetype i);
    // The entry whose key equals key ignoring letter case; null when there is none.
    static TSecurity *Find(const QString &key);
    // Appends a new security under key with ID = its position + 1 and TypeID "INTERNAL".
    static TSecurity *Add(const QString &key);
    // Destroys every security; IDs count from 1 again.
    static void Reset();
};
