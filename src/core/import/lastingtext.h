// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringView>

// Statement texts kept until the process ends, so that their lines and fields can be strings
// that read the text in place instead of copies of it. Only a run that never frees what it
// loaded turns this on: the quiet command line, which ends the process once the QIF file is in
// place. Off (the window), Keep and View are never used and every line and field is a copy.
namespace LastingText
{
// From now on, texts passed to Keep stay until the process ends. There is no way back.
void Enable();
[[nodiscard]] bool Enabled();

// Keeps `text` (shares it) until the process ends. Only while Enabled.
void Keep(const QString &text);

// A string that reads `part` in place. `part` must lie in a kept text or in a string literal;
// changing the string copies it first, as for any shared string.
[[nodiscard]] QString View(QStringView part);

// Whether the characters of `s` stay in place until the process ends: true for a string made by
// View or from a literal, false for a string that owns its characters (it may be freed or
// changed later, and a view of it would dangle).
[[nodiscard]] bool ReadsInPlace(const QString &s);
} // namespace LastingText
