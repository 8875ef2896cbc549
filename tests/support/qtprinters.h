// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <iosfwd>

// GoogleTest prints these as text, so a failed comparison shows the strings themselves.
void PrintTo(const QString &s, std::ostream *os);
void PrintTo(const QStringList &list, std::ostream *os);
void PrintTo(const QByteArray &bytes, std::ostream *os);

namespace QuorvexTest
{
// Sets the process-wide locale record to en-US (the state every test starts from).
void UseEnglishLocale();
// Sets the process-wide locale record to the named locale ("de_DE", "fr_FR", …).
void UseLocale(const char *name);
} // namespace QuorvexTest
