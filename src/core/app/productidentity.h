// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The product name and the version text shown in the window title, sent by the update check
// and printed by «quorvex --version».
namespace ProductIdentity
{
// "Quorvex": the caption of every message box and the name of the product settings file.
QString ProductName();
// The file version ("4.0.0.0"), followed by "-" and the first line of "origin.txt" in
// programFolder (cut to 50 characters, then trimmed) when that line is not empty. A missing or
// unreadable file leaves the plain file version.
QString VersionTextFor(const QString &programFolder);
// VersionTextFor the running program's folder (needs the application object).
QString VersionText();
} // namespace ProductIdentity
