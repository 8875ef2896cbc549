// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include "core/platform/httpclient.h"

class QWidget;

// A GET run on a worker thread while the window's events go on: a server that does not answer
// leaves the window responsive. While it runs, a busy indication with a Cancel button is shown
// window-modal over parent (after a short moment, so a quick answer shows nothing); Cancel stops
// the request (the result is then Cancelled).
THttpResult FetchOffTheWindowThread(const QString &url, THttpClient::TOptions options, const QString &busyText,
                                    QWidget *parent);
