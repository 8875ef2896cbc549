// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDialog>

#include "core/i18n/translatable.h"
#include "core/i18n/translationtexts.h"
#include "core/update/updatecallbacks.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TUrlLabel;

// The Auto Update dialog: the new version and its description, a link to the download page,
// "Update Now" (runs the download and hand-over with a progress bar) and "Later". Its modal
// result is TSelfUpdater's: 1 OK (the new program was started), 2 Cancel ("Later" or closed
// before the download), 3 Abort (the download ended without starting the new program).
class TfmSelfUpdate : public QDialog, public ITranslatable
{
    Q_OBJECT

public:
    TfmSelfUpdate(const QString &aVersion, const QString &Description, TUpdateProceedProc aProceedProc,
                  const QString &ProductURLLabel, const QString &ProductURL, QWidget *parent = nullptr);
    ~TfmSelfUpdate() override;

    // Runs the dialog modally (through TDialogRunner) and answers its modal result. IsUpgrade is
    // part of the dialog's interface; the update always passes false and it changes nothing.
    static int ShowUpdate(const QString &aVersion, const QString &Description, const TUpdateProceedProc &aProceedProc,
                          const QString &ProductURLLabel, const QString &ProductURL, bool IsUpgrade,
                          QWidget *parent = nullptr);

    // The three procedures handed to the proceed procedure.
    // Shows the bar when hidden, sets its position when it changed, lets pending events run.
    void ProgressStatus(int aPosition);
    // Lets pending events run, then answers whether "Later" was pressed during the download.
    bool CheckForCancel();
    // Lets pending events run, then makes the modal result Abort.
    void Failure();

    // The built-in text of a key of the section "TfmSelfUpdate", or its translation once the
    // translator has set one.
    QString Text(quint16 key) const { return FTexts.Text(key); }

    void Translate(quint16 iKey, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    // Sets every text of the dialog from the current texts of its keys.
    void ApplyTexts();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btUpdateClick();
    void btLaterClick();

    TUpdateProceedProc FProceedProc;
    QString FVersion;
    TTranslationTexts FTexts;
    int FModalResult = 0;
    bool FProceeding = false;

    QLabel *laVersion = nullptr;
    QLabel *laDescription = nullptr;
    QPlainTextEdit *meDescription = nullptr;
    TUrlLabel *www = nullptr;
    QPushButton *btUpdate = nullptr;
    QPushButton *btLater = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
};
