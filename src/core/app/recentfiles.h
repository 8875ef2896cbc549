// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QStringList>

// The statements loaded last, newest first, as File › Open Recent offers them.
namespace RecentFiles
{
constexpr int MaxCount = 10;

// list with opened put in front (in their order), each file once (compared by absolute,
// cleaned path), at most MaxCount entries.
QStringList Added(const QStringList &list, const QStringList &opened);

// The remembered list (setting RecentFiles) and storing a load into it.
QStringList Remembered();
void Remember(const QStringList &opened);
} // namespace RecentFiles
