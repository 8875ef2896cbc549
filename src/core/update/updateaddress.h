// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// Which addresses the update check and download may use: https only, so that nobody on the way
// can answer in the update service's name. The tests' own server speaks plain http on 127.0.0.1;
// a test may allow that (process-wide), nothing read from a file can.
class TUpdateAddress
{
public:
    TUpdateAddress() = delete;

    // True for an https address with a host; also for an http address of the loopback host
    // (127.0.0.1, ::1, localhost) while AllowLoopbackHttp is on. An empty address is no
    // address (the request is turned off) and answers false.
    [[nodiscard]] static bool IsAllowed(const QString &url);
    // The message for an address IsAllowed refuses.
    static QString RefusedMessage(const QString &url);

    // For the tests' local server only; off at start. ResetForTests turns it off again.
    static void AllowLoopbackHttp(bool allow);
    static void ResetForTests() { AllowLoopbackHttp(false); }
};
