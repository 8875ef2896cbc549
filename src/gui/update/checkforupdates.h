// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/update/selfupdater.h"

class QWidget;

// The name the update archive is saved under; the program inside is named after it.
inline constexpr QStringView UpdateSetupFileName = u"Quorvex.zip";

// "Check For Updates...": asks the update service (the settings "UpdateVersionURL",
// "UpdateArchiveURL", "UpdateDownloadPage") whether a newer version exists and, when one does,
// shows the Auto Update dialog over parent. The request runs off the window thread with a busy
// indication and Cancel. Unless quiet, shows "The application is up to date" after UpToDate,
// "Updates are not available at this moment" after Failed, and why the server gave no answer
// (TSelfUpdater::NoAnswerText) after NoAnswer from an unreachable server; a cancelled check,
// "Later" and Started show nothing. An address that is not https is refused before any request, with
// TUpdateAddress::RefusedMessage shown (quiet: written as a warning). Answers DoUpdate's result.
TSelfUpdater::TResult CheckForUpdatesNow(bool quiet, QWidget *parent = nullptr);
