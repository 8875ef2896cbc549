// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

// Sets a flag for the lifetime of the scope and puts its earlier value back on every way out.
class TFlagGuard
{
public:
    explicit TFlagGuard(bool &flag)
        : FFlag(flag)
        , FSaved(flag)
    {
        FFlag = true;
    }
    ~TFlagGuard() { FFlag = FSaved; }
    TFlagGuard(const TFlagGuard &) = delete;
    TFlagGuard &operator=(const TFlagGuard &) = delete;

private:
    bool &FFlag;
    bool FSaved;
};
