// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/windowtexts.h"

#include <utility>

#include "core/i18n/varnolttranslator.h"

// The apply function is moved in, so the window's own copy of it lives only here.
TWindowTexts::TWindowTexts(QStringView section, std::function<void()> apply)
    : FTexts(section)
    , FApply(std::move(apply))
{
}

TWindowTexts::~TWindowTexts()
{
    // Only a registered object was handed to the translator, so only it must be forgotten.
    if (FRegistered)
        Translator().RemoveForm(this);
}

void TWindowTexts::Register()
{
    FRegistered = true;
    // FRegistered is set first; Translate then calls PostTranslate, so the apply function runs at
    // once.
    Translator().Translate(this);
}

void TWindowTexts::PostTranslate()
{
    if (FApply)
        FApply();
}
