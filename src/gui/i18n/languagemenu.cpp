// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/i18n/languagemenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "core/app/productidentity.h"
#include "core/app/settingskeys.h"
#include "core/i18n/languagechoices.h"
#include "core/i18n/varnolttranslator.h"
#include "core/platform/systemlocales.h"
#include "gui/i18n/fmselftranslate.h"

namespace
{

// The address translations are sent to, read from the settings with surrounding whitespace
// removed. An empty result means sending is off, and both SetCaptions and Rebuild test for it.
QString submitURL()
{
    return ReadSettingText(TSetting::TranslationSubmitURL).trimmed();
}

} // namespace

// The fixed entries are added first, so the separator sits below them and each Rebuild appends the
// language entries after it.
TLanguageMenu::TLanguageMenu(QMenu *menu)
    : QObject(menu)
    , FMenu(menu)
    , FAddEdit(menu->addAction(QString()))
    , FSubmit(menu->addAction(QString()))
    , FSeparator(menu->addSeparator())
{
    FAddEdit->setObjectName(u"mnAddEditTranslation"_qs);
    FSubmit->setObjectName(u"mnSubmitTranslation"_qs);
    // These English captions stay until the window's translation calls SetCaptions again.
    SetCaptions(u"Add/Edit translation..."_qs, u"Submit selected translation"_qs, u"(sending is off)"_qs);
    // Rebuilding on aboutToShow makes the language list and the submit entry match the settings
    // and the translator each time the menu opens.
    connect(FMenu, &QMenu::aboutToShow, this, &TLanguageMenu::Rebuild);
    connect(FAddEdit, &QAction::triggered, this, &TLanguageMenu::AddEditTranslation);
    connect(FSubmit, &QAction::triggered, this, &TLanguageMenu::SubmitTranslation);
}

void TLanguageMenu::SetCaptions(const QString &addEditTranslation, const QString &submitTranslation,
                                const QString &sendingOff)
{
    FAddEdit->setText(addEditTranslation);
    // The caption and suffix are kept so Rebuild can redo the submit text when the address
    // changes. With an empty address the entry reads "Submit selected translation (sending is
    // off)".
    FSubmitCaption = submitTranslation;
    FSendingOff = sendingOff;
    FSubmit->setText(submitURL().isEmpty() ? FSubmitCaption + u' ' + sendingOff : FSubmitCaption);
}

QList<QAction *> TLanguageMenu::LanguageActions() const
{
    QList<QAction *> actions;
    for (QAction *action : FMenu->actions()) {
        // The null check matters before the first Rebuild: FGroup is then null, and ungrouped
        // actions would otherwise match it.
        if (action->actionGroup() && action->actionGroup() == FGroup)
            actions.append(action);
    }
    return actions;
}

void TLanguageMenu::Rebuild()
{
    // The group owns the language entries; deleting it takes them off the menu.
    delete FGroup;
    // The new group is parented to this object, so it and its entries live as long as the menu
    // handler.
    FGroup = new QActionGroup(this);
    const TVarnoltTranslator &translator = Translator();
    for (const TLanguageChoice &choice :
         TLanguageChoices::MenuLanguages(translator, TSystemLocales::InstalledLocales())) {
        auto *action = new QAction(choice.Caption, FGroup);
        action->setData(choice.Language);
        action->setToolTip(choice.Language);
        action->setCheckable(true);
        action->setChecked(choice.Current);
        // Each entry's lambda captures its own copy of the code, so the code outlives choice.
        const QString code = choice.Language;
        connect(action, &QAction::triggered, this, [this, code] { ChooseLanguage(code); });
        FMenu->addAction(action);
    }
    // Re-applying the stored captions lets the "(sending is off)" suffix follow the address as it
    // is now.
    SetCaptions(FAddEdit->text(), FSubmitCaption, FSendingOff);
    // Submitting needs both an address and a translator that reports a file-based translation.
    FSubmit->setEnabled(!submitURL().isEmpty()
                        && translator.GetTranslationType(QString()) == TTranlationLanguageFileType::tlftFile);
}

void TLanguageMenu::ChooseLanguage(const QString &code)
{
    TVarnoltTranslator &translator = Translator();
    // Choosing the language already active does nothing and writes no setting.
    if (code == translator.Language())
        return;
    translator.SetLanguage(code);
    // The setting takes the translator's language after the switch, not code, so it holds what the
    // translator accepted.
    WriteSettingText(TSetting::Language, translator.Language());
}

void TLanguageMenu::AddEditTranslation()
{
    TVarnoltTranslator &translator = Translator();
    const QString language = TfmSelfTranslate::ShowSelfTranslate(
        translator.Language(), ProductIdentity::ProductName(), ProductIdentity::VersionText(), submitURL(),
        FMenu->parentWidget());
    // An empty result from the editor leaves the language unchanged.
    if (!language.isEmpty())
        translator.SetLanguage(language);
}

void TLanguageMenu::SubmitTranslation()
{
    const TVarnoltTranslator &translator = Translator();
    // The file of the active translation is sent with the product name, version and address. The
    // dialog is parented to the menu's window.
    TfmSelfTranslate::SendLanguageFile(translator.Language(), translator.GetFileName(QString()),
                                       ProductIdentity::ProductName(), ProductIdentity::VersionText(), submitURL(),
                                       FMenu->parentWidget());
}
