// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDialog>

#include "core/i18n/windowtexts.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;

// The first-run guide notice: what to check before converting, with a button that opens the
// user guide, and the question whether to send the installation report (unticked until the user
// ticks it).
class TConverterFirstNotice : public QDialog
{
    Q_OBJECT

public:
    // Sized to 70 % of the main window's width and 80 % of its height and centred on it, or
    // 300 × 200 without a main window.
    TConverterFirstNotice(const QString &productName, const QString &guideURL, QWidget *mainWindow = nullptr);

    // Shows the notice modally, then records the answer about the installation report (which
    // sends it only when the box was ticked).
    static void ShowNotice(const QString &productName, const QString &guideURL, QWidget *mainWindow = nullptr);

    // The notice's lines in order, in the current language, joined by line breaks into the rich
    // text shown.
    QStringList NoticeLines() const;
    QTextBrowser *TextView() const { return FText; }
    QCheckBox *SendReportBox() const { return FSendReport; }

    void ApplyTexts();

private:
    TWindowTexts FTexts;
    QString FProductName;
    QString FGuideURL;
    QTextBrowser *FText = nullptr;
    QCheckBox *FSendReport = nullptr;
    QPushButton *FOpenGuide = nullptr;
    QPushButton *FOk = nullptr;
};
