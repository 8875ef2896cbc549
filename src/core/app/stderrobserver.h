// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/app/sessionobserver.h"

// The quiet command line's way of showing a session's messages: each text on its own line on
// standard error; a question is answered No. Status lines, progress and the source table are not
// shown.
class TStderrObserver : public ISessionObserver
{
public:
    bool ShowMessage(const QString &text, TMessageKind kind) override;
};
