// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The product's web addresses the windows open. They belong to the deployment; these are the
// built-in ones.
namespace ProductLinks
{
// The product's web page (About box).
inline QString ProductPage()
{
    return QStringLiteral("https://quorvex.example/");
}
// The support page ("Online Help").
inline QString SupportPage()
{
    return QStringLiteral("https://quorvex.example/support");
}
// The user manual ("Open guide" of the first-run notice).
inline QString UserGuide()
{
    return QStringLiteral("https://quorvex.example/guide");
}
} // namespace ProductLinks
