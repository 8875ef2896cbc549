// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/fmselfupdate.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/i18n/keytables.h"
#include "core/i18n/varnolttranslator.h"
#include "core/update/selfupdater.h"
#include "gui/app/dialogrunner.h"
#include "gui/update/urllabel.h"

namespace
{

using K = TSelfUpdateKey;

// Fixed size in pixels; setFixedSize stops the user from resizing the dialog.
constexpr int dialogWidth = 388;
constexpr int dialogHeight = 291;

} // namespace

// FTexts is built after FVersion and FProceedProc, in declaration order; the virtual call made
// during construction resolves to this class's own section name.
TfmSelfUpdate::TfmSelfUpdate(const QString &aVersion, const QString &Description, TUpdateProceedProc aProceedProc,
                             const QString &ProductURLLabel, const QString &ProductURL, QWidget *parent)
    : QDialog(parent)
    , FProceedProc(std::move(aProceedProc))
    , FVersion(aVersion)
    , FTexts(GetTranslateSectionName())
{
    setObjectName(u"fmSelfUpdate"_qs);
    setFixedSize(dialogWidth, dialogHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(8);

    laVersion = new QLabel(this);
    laVersion->setObjectName(u"laVersion"_qs);
    QFont large = laVersion->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    laVersion->setFont(large);
    laVersion->setWordWrap(true);
    laDescription = new QLabel(this);
    laDescription->setObjectName(u"laDescription"_qs);
    meDescription = new QPlainTextEdit(Description, this);
    meDescription->setObjectName(u"meDescription"_qs);
    // Read-only with a permanent vertical scroll bar, so a long description scrolls inside the
    // fixed-size dialog.
    meDescription->setReadOnly(true);
    meDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    www = new TUrlLabel(this);
    www->setObjectName(u"www"_qs);
    www->setText(ProductURLLabel);
    // The label shows the caption; the tool tip holds the address that TUrlLabel opens on a click.
    www->setToolTip(ProductURL);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_qs);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // Hidden until the first ProgressStatus call, so it appears only once a download is running.
    ProgressBar1->hide();

    btUpdate = new QPushButton(this);
    btUpdate->setObjectName(u"btUpdate"_qs);
    btUpdate->setDefault(true);
    // Replacing a program this user may not write asks for an administrator's consent.
    if (!TSelfUpdater::CanWriteDestination(QCoreApplication::applicationFilePath()))
        btUpdate->setIcon(style()->standardIcon(QStyle::SP_VistaShield));
    btLater = new QPushButton(this);
    btLater->setObjectName(u"btLater"_qs);
    connect(btUpdate, &QPushButton::clicked, this, [this] { btUpdateClick(); });
    connect(btLater, &QPushButton::clicked, this, [this] { btLaterClick(); });

    layout->addWidget(laVersion);
    layout->addWidget(laDescription);
    layout->addWidget(meDescription, 1);
    layout->addWidget(www);
    layout->addWidget(ProgressBar1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btUpdate);
    buttons->addWidget(btLater);
    layout->addLayout(buttons);

    // The built-in texts are applied first; the dialog is then handed to the translator, whose
    // calls reach the Translate and PostTranslate overrides below.
    ApplyTexts();
    Translator().Translate(this);
}

TfmSelfUpdate::~TfmSelfUpdate()
{
    // Takes the dialog back out of the translator it was handed to in the constructor.
    Translator().RemoveForm(this);
}

int TfmSelfUpdate::ShowUpdate(const QString &aVersion, const QString &Description,
                              const TUpdateProceedProc &aProceedProc, const QString &ProductURLLabel,
                              const QString &ProductURL, bool IsUpgrade, QWidget *parent)
{
    Q_UNUSED(IsUpgrade);
    TfmSelfUpdate dialog(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL, parent);
    return TDialogRunner::Exec(dialog);
}

void TfmSelfUpdate::ApplyTexts()
{
    setWindowTitle(FTexts.Text(K::Caption));
    // The text is a format with one "%s": «New version %s is available!».
    QString headline = FTexts.Text(K::NewVersion);
    // Only the first "%s" is replaced; a text without one is shown unchanged. "New version %s is
    // available!" with FVersion "2.1" becomes "New version 2.1 is available!".
    const qsizetype placeholder = headline.indexOf(u"%s"_qs);
    if (placeholder >= 0)
        headline.replace(placeholder, 2, FVersion);
    laVersion->setText(headline);
    laDescription->setText(FTexts.Text(K::AdditionalDetails));
    btUpdate->setText(FTexts.Text(K::UpdateNow));
    btLater->setText(FTexts.Text(K::Later));
}

void TfmSelfUpdate::Translate(quint16 iKey, const QString &value)
{
    FTexts.Set(iKey, value);
}

QString TfmSelfUpdate::GetTranslateSectionName() const
{
    return u"TfmSelfUpdate"_qs;
}

void TfmSelfUpdate::PostTranslate()
{
    ApplyTexts();
}

// The download runs on this thread from btUpdateClick, so processEvents is what repaints the bar
// and lets a click on "Later" arrive meanwhile.
void TfmSelfUpdate::ProgressStatus(int aPosition)
{
    if (ProgressBar1->isHidden())
        ProgressBar1->show();
    if (ProgressBar1->value() != aPosition)
        ProgressBar1->setValue(aPosition);
    QCoreApplication::processEvents();
}

// A "Later", Escape or close handled during processEvents goes through reject or closeEvent, which
// set FModalResult to Cancel; this is how the proceed procedure learns of it.
bool TfmSelfUpdate::CheckForCancel()
{
    QCoreApplication::processEvents();
    return FModalResult == TSelfUpdater::ModalCancel;
}

// Abort stands unless the proceed procedure still reports a started program, which btUpdateClick
// turns into OK.
void TfmSelfUpdate::Failure()
{
    QCoreApplication::processEvents();
    FModalResult = TSelfUpdater::ModalAbort;
}

void TfmSelfUpdate::btUpdateClick()
{
    // Guards against re-entry, because the callbacks' processEvents can deliver a second click on
    // "Update Now"; without a procedure there is nothing to run.
    if (FProceeding || !FProceedProc)
        return;
    btUpdate->setEnabled(false);
    // Cleared so a Cancel or Abort left over from before does not count for this run.
    FModalResult = 0;
    FProceeding = true;
    bool started = false;
    try {
        started = FProceedProc([this](int position) { ProgressStatus(position); },
                               [this] { return CheckForCancel(); }, [this] { Failure(); });
    } catch (...) {
        // An exception from the download does not leave the slot; it becomes Abort.
        FModalResult = TSelfUpdater::ModalAbort;
    }
    FProceeding = false;
    // Started wins over a Cancel or Abort set during the download; otherwise a cancelled download
    // ends as Abort, not Cancel, because the done call below passes only OK or Abort.
    if (started)
        FModalResult = TSelfUpdater::ModalOk;
    // The download always ends the dialog: Abort unless the new program was started.
    done(FModalResult == TSelfUpdater::ModalOk ? TSelfUpdater::ModalOk : TSelfUpdater::ModalAbort);
}

void TfmSelfUpdate::btLaterClick()
{
    // Handles pending events once more before the dialog is rejected.
    QCoreApplication::processEvents();
    reject();
}

void TfmSelfUpdate::reject()
{
    // During the download "Later" (or closing, or Escape) asks the transfer to stop; the dialog
    // ends when the download returns.
    FModalResult = TSelfUpdater::ModalCancel;
    // Outside a download the dialog ends at once with Cancel.
    if (!FProceeding)
        done(TSelfUpdater::ModalCancel);
}

void TfmSelfUpdate::closeEvent(QCloseEvent *event)
{
    // The close is refused while the procedure runs; the dialog ends only when btUpdateClick calls
    // done.
    if (FProceeding) {
        FModalResult = TSelfUpdater::ModalCancel;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
