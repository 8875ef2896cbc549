// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>

#include <QString>
#include <QStringView>

#include "core/i18n/translatable.h"
#include "core/i18n/translationtexts.h"

// The texts of a short-lived window (a dialog) in the shared translator's language. The window
// holds one as a member, calls Register once its widgets exist, and reads Text in its apply
// function, which runs again whenever the language changes while it is open. Leaves the
// translator when destroyed.
class TWindowTexts : public ITranslatable
{
public:
    TWindowTexts(QStringView section, std::function<void()> apply);
    ~TWindowTexts() override;
    TWindowTexts(const TWindowTexts &) = delete;
    TWindowTexts &operator=(const TWindowTexts &) = delete;

    // Reads the current language's texts, then calls the apply function.
    void Register();

    template<typename Key>
    QString Text(Key key) const
    {
        return FTexts.Text(key);
    }
    // All texts, for code that takes them whole (a finding's Text).
    const TTranslationTexts &Texts() const { return FTexts; }

    void Translate(quint16 iKey, const QString &value) override { FTexts.Set(iKey, value); }
    QString GetTranslateSectionName() const override { return FTexts.GetTranslateSectionName(); }
    void PostTranslate() override;

private:
    TTranslationTexts FTexts;
    std::function<void()> FApply;
    bool FRegistered = false;
};
