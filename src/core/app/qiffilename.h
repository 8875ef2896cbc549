// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The names Convert offers and writes.
namespace QIFFileName
{
// `name` with its extension (from the last "." of the file-name part on) replaced by ".qif", or
// ".qif" appended when it has none: «out.txt» gives «out.qif», «/a.b/out» gives «/a.b/out.qif».
QString WithQIFExtension(const QString &name);

// The name the save dialog suggests for the file box text `fileBoxText` (empty when the box
// shows its placeholder): "file1.qif" for an empty box; otherwise the box's file name, without
// its folder, with the extension ".qif", and "-new" before the extension when that would be the
// loaded file itself, letter case ignored (a loaded «data.QIF» suggests «data-new.qif»).
QString Suggest(const QString &fileBoxText);
} // namespace QIFFileName
