// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/checkforupdates.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>

#include "core/app/productidentity.h"
#include "core/app/settingskeys.h"
#include "core/i18n/keytables.h"
#include "core/i18n/translatable.h"
#include "core/i18n/translationtexts.h"
#include "core/i18n/varnolttranslator.h"
#include "core/update/updateaddress.h"
#include "gui/app/dialogrunner.h"
#include "gui/update/backgroundfetch.h"
#include "gui/update/fmselfupdate.h"

namespace
{

// The texts of the two result messages, translated like the dialog's own (its section holds
// them) while the object lives.
class TResultTexts : public ITranslatable
{
public:
    // Registering with the translator fills the texts of this section at once; the destructor
    // unregisters, so texts are only kept while the object lives.
    TResultTexts()
        : FTexts(GetTranslateSectionName())
    {
        Translator().Translate(this);
    }
    ~TResultTexts() override { Translator().RemoveForm(this); }
    TResultTexts(const TResultTexts &) = delete;
    TResultTexts &operator=(const TResultTexts &) = delete;

    void Translate(quint16 iKey, const QString &value) override { FTexts.Set(iKey, value); }
    // Uses the update dialog's section, so its translated texts serve these messages.
    QString GetTranslateSectionName() const override { return u"TfmSelfUpdate"_qs; }
    void PostTranslate() override {}
    QString Text(TSelfUpdateKey key) const { return FTexts.Text(key); }

private:
    TTranslationTexts FTexts;
};

// Both message boxes carry the product name as title and run through TDialogRunner.
void showInformation(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, ProductIdentity::ProductName(), text, QMessageBox::Ok, parent);
    TDialogRunner::Exec(box);
}

void showWarning(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, ProductIdentity::ProductName(), text, QMessageBox::Ok, parent);
    TDialogRunner::Exec(box);
}

} // namespace

TSelfUpdater::TResult CheckForUpdatesNow(bool quiet, QWidget *parent)
{
    TSelfUpdater updater;
    // An offered update is shown in the update dialog over parent.
    updater.SetShowUpdate([parent](const QString &aVersion, const QString &Description,
                                   const TUpdateProceedProc &aProceedProc, const QString &ProductURLLabel,
                                   const QString &ProductURL) {
        return TfmSelfUpdate::ShowUpdate(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL, false,
                                         parent);
    });
    // The version answer is fetched on a worker thread behind a busy indication with Cancel.
    updater.SetVersionFetch([parent](const QString &url, const THttpClient::TOptions &options) {
        return FetchOffTheWindowThread(url, options, u"Checking for updates…"_qs, parent);
    });
    const QString versionUrl = ReadSettingText(TSetting::UpdateVersionURL);
    const QString archiveUrl = ReadSettingText(TSetting::UpdateArchiveURL);
    const TSelfUpdater::TResult result = updater.DoUpdate(
        ProductIdentity::VersionText(), versionUrl, archiveUrl,
        TSelfUpdater::SetupParameters(QCoreApplication::applicationFilePath()), UpdateSetupFileName.toString(),
        ReadSettingText(TSetting::UpdateDownloadPage));
    // A refused address is reported even in quiet mode, as a log warning; if the version URL is
    // allowed, the archive URL must be the refused one.
    if (updater.Failure() == TSelfUpdater::TFailure::InsecureAddress) {
        const QString refused = TUpdateAddress::RefusedMessage(TUpdateAddress::IsAllowed(versionUrl) ? archiveUrl : versionUrl);
        if (quiet)
            qWarning().noquote() << refused;
        else
            showInformation(refused, parent);
        return result;
    }
    // Quiet mode shows no other message.
    if (quiet)
        return result;
    // No answer from the server: an empty text means the check was cancelled and nothing is shown;
    // otherwise the reason is shown as a warning.
    if (result == TSelfUpdater::TResult::NoAnswer && !updater.VersionAnswer().Ok()) {
        // A cancelled check needs no message; an unreachable server is said with its reason.
        if (const QString text = TSelfUpdater::NoAnswerText(updater.VersionAnswer()); !text.isEmpty())
            showWarning(text, parent);
        return result;
    }
    // The translated texts are loaded only once a result message is needed.
    const TResultTexts texts;
    // Only up to date and failed get a message here; other results end without one.
    if (result == TSelfUpdater::TResult::UpToDate)
        showInformation(texts.Text(TSelfUpdateKey::UpToDate), parent);
    else if (result == TSelfUpdater::TResult::Failed)
        showInformation(texts.Text(TSelfUpdateKey::NotAvailable), parent);
    return result;
}
