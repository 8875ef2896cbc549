// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDialog>

#include "core/i18n/windowtexts.h"

class QLabel;
class QPushButton;

// The About box: the product name, its version, a link to its web page, the licence and the
// credits.
class TfmAbout : public QDialog
{
    Q_OBJECT

public:
    TfmAbout(const QString &productName, const QString &versionText, const QString &productURL,
             QWidget *parent = nullptr);

    // Shows the box modally.
    static void ShowAbout(const QString &productName, const QString &versionText, const QString &productURL,
                          QWidget *parent = nullptr);

    void ApplyTexts();

private:
    TWindowTexts FTexts;
    QString FProductName;
    QString FVersionText;
    QString FProductURL;
    QLabel *FlaProduct = nullptr;
    QLabel *FlaVersion = nullptr;
    QLabel *FlaLink = nullptr;
    QLabel *FlaLicence = nullptr;
    QLabel *FlaCredits = nullptr;
    QPushButton *FOk = nullptr;
};
