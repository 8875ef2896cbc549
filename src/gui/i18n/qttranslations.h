// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <memory>

#include <QString>

#include "core/i18n/translatable.h"

class QTranslator;

// Qt's own translations of its standard dialogs and buttons (message box buttons, file dialogs,
// button boxes, the context menus of edit boxes) in the shared translator's language. Follows
// every change of language while it lives: the Qt translation of the new language is installed
// on the application (qtbase_<language>.qm from Qt's translations folder) and the previous one
// removed; "default", English and languages Qt has no translation for leave Qt's English.
class TQtTranslations : public ITranslatable
{
public:
    // Registers with the shared translator and installs the current language's translation.
    TQtTranslations();
    ~TQtTranslations() override;
    TQtTranslations(const TQtTranslations &) = delete;
    TQtTranslations &operator=(const TQtTranslations &) = delete;

    // The language code whose Qt translation is installed; empty when none is.
    const QString &InstalledLanguage() const { return FInstalledLanguage; }

    void Translate(quint16, const QString &) override {}
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

private:
    void Install(const QString &language);
    void Remove();

    std::unique_ptr<QTranslator> FTranslator;
    QString FInstalledLanguage;
};
