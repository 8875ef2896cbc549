// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/converterfirstnotice.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/app/dialogrunner.h"

namespace
{
constexpr int sideMargin = 20;
}

TConverterFirstNotice::TConverterFirstNotice(const QString &productName, const QString &guideURL,
                                             QWidget *mainWindow)
    : QDialog(mainWindow)
    , FProductName(productName)
    , FGuideURL(guideURL)
{
    setObjectName(QStringLiteral("ConverterFirstNotice"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    FText = new QTextBrowser(this);
    FText->setOpenExternalLinks(true);
    FText->setLineWrapMode(QTextEdit::WidgetWidth);
    FText->setFrameShape(QFrame::NoFrame);
    auto *textArea = new QHBoxLayout;
    textArea->setContentsMargins(sideMargin, 0, sideMargin, 0);
    textArea->addWidget(FText);
    layout->addLayout(textArea, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(sideMargin, 8, sideMargin, 8);
    FOpenGuide = new QPushButton(this);
    FOk = new QPushButton(this);
    FOk->setDefault(true);
    bottom->addWidget(FOpenGuide);
    bottom->addStretch(1);
    bottom->addWidget(FOk);
    layout->addLayout(bottom);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FOpenGuide, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl(FGuideURL)); });

    ApplyTexts();
    FText->setMinimumHeight(int(NoticeLines().size()) * FText->fontMetrics().lineSpacing() + 30);
    if (mainWindow) {
        const QRect frame = mainWindow->geometry();
        resize(frame.width() * 7 / 10, frame.height() * 8 / 10);
        move(frame.center() - rect().center());
    } else {
        resize(300, 200);
    }
}

QStringList TConverterFirstNotice::NoticeLines()
{
    return {
        QStringLiteral("IMPORTANT! Please read below."),
        QStringLiteral("<br>When converting CSV or Excel files:"),
        QStringLiteral("- Check dates - You can choose how dates are shown after parsing, you can adjust input date "
                       "format as output date format if applicable"),
        QStringLiteral("- Expenses must be negative and payments to the account positive, use Change +/- once per file"),
        QStringLiteral("- Transactions tab shows data after parsing, click the Review Mapping button to reassign "
                       "columns"),
        QStringLiteral("<br>Before converting, make sure to set the following:"),
        QStringLiteral("- QIF Target - select the application you would like to import into, if not listed select "
                       "\"MS Money or other\""),
        QStringLiteral("- For the \"MS Money or other\" set required date format"),
        QStringLiteral("- Backup your Quicken or other accounting software data file before importing"),
    };
}

void TConverterFirstNotice::ApplyTexts()
{
    setWindowTitle(FProductName);
    FText->setHtml(NoticeLines().join(QStringLiteral("<br>")));
    FOpenGuide->setText(QStringLiteral("Open guide"));
    FOk->setText(QStringLiteral("Ok"));
}

void TConverterFirstNotice::ShowNotice(const QString &productName, const QString &guideURL, QWidget *mainWindow)
{
    TConverterFirstNotice notice(productName, guideURL, mainWindow);
    TDialogRunner::Exec(notice);
}
