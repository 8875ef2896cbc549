// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/dialogrunner.h"

#include <QDialog>

namespace
{
TDialogRunner::THook &hook()
{
    static TDialogRunner::THook instance;
    return instance;
}
} // namespace

int TDialogRunner::Exec(QDialog &dialog)
{
    if (!hook())
        return dialog.exec();
    const int result = hook()(dialog);
    // Storing the hook's answer lets result() read the same code afterwards, just as it would
    // after a real exec().
    dialog.setResult(result);
    return result;
}

void TDialogRunner::SetHook(THook newHook)
{
    hook() = std::move(newHook);
}

void TDialogRunner::ResetHook()
{
    hook() = {};
}
