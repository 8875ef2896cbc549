// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

class QDialog;

// Runs every modal dialog of the windows (message boxes, file dialogs, the mapping review, the
// About box). A hook, when set, answers instead of the user: tests inspect the dialog, fill it
// and return its result without blocking. Process-wide; ResetHook removes the hook.
class TDialogRunner
{
public:
    TDialogRunner() = delete;

    // Receives the prepared dialog and answers its result code (QDialog::Accepted, a
    // QMessageBox::StandardButton …) in place of exec().
    using THook = std::function<int(QDialog &dialog)>;

    // The dialog's exec(), or the hook's answer when a hook is set.
    static int Exec(QDialog &dialog);
    static void SetHook(THook hook);
    static void ResetHook();
};
