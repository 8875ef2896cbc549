// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/i18n/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/i18n/varnolttranslator.h"

TQtTranslations::TQtTranslations()
{
    Translator().Translate(this);
}

TQtTranslations::~TQtTranslations()
{
    Translator().RemoveForm(this);
    Remove();
}

QString TQtTranslations::GetTranslateSectionName() const
{
    // No language file has this section: the translator only reports the change of language.
    return QStringLiteral("QtTranslations");
}

void TQtTranslations::PostTranslate()
{
    const QString language = Translator().Language();
    if (language != FInstalledLanguage)
        Install(language);
}

void TQtTranslations::Install(const QString &language)
{
    Remove();
    if (language == TVarnoltTranslator::NoLanguage || !TVarnoltTranslator::IsSafeLanguageCode(language))
        return;
    // "pt" finds qtbase_pt_BR.qm through the locale's UI languages, "en-ca" falls back to "en".
    const QLocale locale(QString(language).replace(u'-', u'_'));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    FTranslator = std::move(translator);
    FInstalledLanguage = language;
}

void TQtTranslations::Remove()
{
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator.get());
    FTranslator.reset();
    FInstalledLanguage.clear();
}
