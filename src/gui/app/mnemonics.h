// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

// Alt-key mnemonics for texts that come from language files without them: each text of a group
// gets the first of its letters no other text of the group has taken, so every language gets
// working, distinct mnemonics without translators marking them.
namespace Mnemonics
{
// The texts with "&" before their chosen letter; a literal "&" is doubled. A text without a
// free letter gets none.
QStringList Assigned(const QStringList &texts);

// Applies Assigned to the menu bar's menu titles and to each menu's entries (submenus' entries
// keep theirs: Open Recent numbers its files). The texts must be the raw ones of the language.
void ApplyToMenuBar(QMenuBar *bar);
} // namespace Mnemonics
