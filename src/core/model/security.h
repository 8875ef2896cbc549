// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// A security named by investment transactions, as kept in the security registry.
struct TSecurity
{
    QString ID;     // decimal number: position in the registry + 1
    QString TypeID; // "INTERNAL" for every registered security
    QString Name;   // the name as first written
    QString Ticker;
};
