// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/converterfirstnotice.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app/productidentity.h"
#include "core/update/selfupdater.h"
#include "gui/app/dialogrunner.h"

namespace
{
// Horizontal margin in pixels shared by the text, the check box row and the button row, so their
// left and right edges line up; the outer layout itself has no margins.
constexpr int sideMargin = 20;
}

// Register is called only at the end of the body because the ApplyTexts callback handed to FTexts
// sets texts on every widget, which must exist by then.
TConverterFirstNotice::TConverterFirstNotice(const QString &productName, const QString &guideURL,
                                             QWidget *mainWindow)
    : QDialog(mainWindow)
    , FTexts(u"TConverterFirstNotice", [this] { ApplyTexts(); })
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
    // Stretch factor 1 gives the text all the spare height; the check box and button rows keep
    // their natural height.
    layout->addLayout(textArea, 1);

    FSendReport = new QCheckBox(this);
    FSendReport->setObjectName(QStringLiteral("SendInstallationReport"));
    auto *question = new QHBoxLayout;
    question->setContentsMargins(sideMargin, 8, sideMargin, 0);
    question->addWidget(FSendReport);
    layout->addLayout(question);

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
    // The guide opens with the system's handler for the address, and the dialog stays open.
    connect(FOpenGuide, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl(FGuideURL)); });

    FTexts.Register();
    // The minimum height is the number of notice lines times the font's line spacing plus 30 px;
    // with the 9 lines and a spacing of 17 px that is 9 × 17 + 30 = 183 px.
    FText->setMinimumHeight(int(NoticeLines().size()) * FText->fontMetrics().lineSpacing() + 30);
    if (mainWindow) {
        const QRect frame = mainWindow->geometry();
        // Integer percentages of the main window: a 1000 × 700 window gives a 700 × 560 notice.
        resize(frame.width() * 7 / 10, frame.height() * 8 / 10);
        move(frame.center() - rect().center());
    } else {
        resize(300, 200);
    }
}

QStringList TConverterFirstNotice::NoticeLines() const
{
    using K = TFirstNoticeKey;
    // Each text is HTML-escaped so a translation containing < or & is shown as written rather than
    // read as markup.
    const auto line = [this](K key) { return FTexts.Text(key).toHtmlEscaped(); };
    // A heading starts a paragraph: an empty line before it.
    const QString gap = QStringLiteral("<br>");
    // The two headings carry an extra <br>; after the join this becomes an empty line before each
    // of them.
    return {
        line(K::Important),
        gap + line(K::WhenConverting),
        line(K::CheckDates),
        line(K::Expenses),
        line(K::TransactionsTab),
        gap + line(K::BeforeConverting),
        line(K::QifTarget),
        line(K::DateFormat),
        line(K::Backup),
    };
}

void TConverterFirstNotice::ApplyTexts()
{
    setWindowTitle(FProductName);
    FText->setHtml(NoticeLines().join(QStringLiteral("<br>")));
    FSendReport->setText(FTexts.Text(TFirstNoticeKey::SendReport));
    FOpenGuide->setText(FTexts.Text(TFirstNoticeKey::OpenGuide));
    FOk->setText(FTexts.Text(TFirstNoticeKey::OkButton));
}

void TConverterFirstNotice::ShowNotice(const QString &productName, const QString &guideURL, QWidget *mainWindow)
{
    // The notice lives on the stack, so the check box is still readable after Exec returns,
    // however the dialog was closed.
    TConverterFirstNotice notice(productName, guideURL, mainWindow);
    TDialogRunner::Exec(notice);
    TSelfUpdater::RecordInstallationReportChoice(notice.FSendReport->isChecked(), productName,
                                                 ProductIdentity::VersionText());
}
