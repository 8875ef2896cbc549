// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/update/selfupdater.h"

class QWidget;

// The name the update archive is saved under; the program inside is named after it.
inline constexpr QStringView UpdateSetupFileName = u"Quorvex.zip";

// "Check For Updates...": asks the update service (the settings "UpdateVersionURL",
// "UpdateArchiveURL", "UpdateDownloadPage") whether a newer version exists and, when one does,
// shows the Auto Update dialog over parent. Unless quiet, shows "The application is up to date"
// after UpToDate and "Updates are not available at this moment" after Failed; NoAnswer and
// Started show nothing. An address that is not https is refused before any request, with
// TUpdateAddress::RefusedMessage shown (quiet: written as a warning). Answers DoUpdate's result.
TSelfUpdater::TResult CheckForUpdatesNow(bool quiet, QWidget *parent = nullptr);
