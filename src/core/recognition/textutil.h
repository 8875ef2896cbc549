// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringView>

// Small text operations whose exact meaning the cleanup relies on. All of them keep every
// position: a character never becomes two (QString::toUpper turns "ß" into "SS").
namespace TextUtil
{
// Removes characters up to U+0020 (spaces and control characters) at both ends.
QStringView TrimControl(QStringView s);
QString TrimControl(const QString &s);
// Upper-cases a-z only; every other character is kept.
QString AsciiUpper(const QString &s);
// Upper-cases every letter by its single-character mapping.
QString UpperAllLetters(const QString &s);
} // namespace TextUtil
