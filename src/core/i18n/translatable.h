// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QtGlobal>

// A window whose texts come from a language file. The translator hands it the entries of its
// section one by one, then calls PostTranslate. The window registers with the shared translator
// (Translator().Translate(this)) when it is created and leaves it (RemoveForm) when it is
// destroyed, so a change of language never reaches a destroyed window.
class ITranslatable
{
public:
    virtual ~ITranslatable() = default;

    // Sets the text that iKey names; keys the window does not use are ignored.
    virtual void Translate(quint16 iKey, const QString &value) = 0;
    // The window's section in a language file: its class name, such as "TfmMain".
    virtual QString GetTranslateSectionName() const = 0;
    // Called after all keys of the window were applied, also when the file had no section for it.
    virtual void PostTranslate() = 0;

protected:
    ITranslatable() = default;
    ITranslatable(const ITranslatable &) = default;
    ITranslatable &operator=(const ITranslatable &) = default;
};
