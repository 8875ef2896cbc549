// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/fmabout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/app/dialogrunner.h"

namespace
{
// The licence link's target is fixed; only its visible label comes from the translatable texts.
constexpr QStringView licenceAddress = u"https://www.gnu.org/licenses/gpl-3.0.html";

// Centred and word-wrapped, for the licence and credits lines, which can be longer than the
// dialog's width.
QLabel *wrappedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

// FTexts.Register comes last in the body because the ApplyTexts callback sets the text of every
// label and of the button.
TfmAbout::TfmAbout(const QString &productName, const QString &versionText, const QString &productURL,
                   QWidget *parent)
    : QDialog(parent)
    , FTexts(u"TfmAbout", [this] { ApplyTexts(); })
    , FProductName(productName)
    , FVersionText(versionText)
    , FProductURL(productURL)
{
    setObjectName(QStringLiteral("fmAbout"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);

    FlaProduct = new QLabel(this);
    QFont large = FlaProduct->font();
    // 1.8 times the default size, for example 9 pt becomes 16.2 pt.
    large.setPointSizeF(large.pointSizeF() * 1.8);
    large.setBold(true);
    FlaProduct->setFont(large);
    FlaProduct->setAlignment(Qt::AlignCenter);
    FlaVersion = new QLabel(this);
    FlaVersion->setAlignment(Qt::AlignCenter);
    // Selectable so the version can be copied.
    FlaVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FlaLink = new QLabel(this);
    FlaLink->setAlignment(Qt::AlignCenter);
    FlaLink->setTextFormat(Qt::RichText);
    FlaLink->setOpenExternalLinks(true);
    FlaLicence = wrappedLabel(this);
    FlaLicence->setObjectName(QStringLiteral("laLicence"));
    FlaLicence->setTextFormat(Qt::RichText);
    FlaLicence->setOpenExternalLinks(true);
    FlaCredits = wrappedLabel(this);
    FlaCredits->setObjectName(QStringLiteral("laCredits"));
    FOk = new QPushButton(this);
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);

    layout->addWidget(FlaProduct);
    layout->addWidget(FlaVersion);
    layout->addWidget(FlaLink);
    layout->addWidget(FlaLicence);
    layout->addWidget(FlaCredits);
    // The stretch keeps the labels at the top and OK at the bottom; the stretches on both sides of
    // OK centre it.
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOk);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    FTexts.Register();
    setMinimumWidth(420);
}

void TfmAbout::ApplyTexts()
{
    // QString::replace changes every "%s" in the caption, not only the first.
    setWindowTitle(FTexts.Text(TAboutKey::Caption).replace(QStringLiteral("%s"), FProductName));
    FlaProduct->setText(FProductName);
    FlaVersion->setText(FTexts.Text(TAboutKey::VersionLabel).replace(QStringLiteral("%s"), FVersionText));
    // The escaped address fills both the href and the visible text through the one %1.
    FlaLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(FProductURL.toHtmlEscaped()));
    // The translated line and link label are escaped; the fixed licence address goes in as it is.
    FlaLicence->setText(QStringLiteral("%1<br><a href=\"%2\">%3</a>")
                            .arg(FTexts.Text(TAboutKey::LicenceLine).toHtmlEscaped(), licenceAddress.toString(),
                                 FTexts.Text(TAboutKey::LicenceLink).toHtmlEscaped()));
    // The label keeps QLabel's default automatic text format, so Qt decides whether the credits
    // line is rich or plain text.
    FlaCredits->setText(FTexts.Text(TAboutKey::CreditsLine));
    FOk->setText(FTexts.Text(TAboutKey::OkButton));
}

void TfmAbout::ShowAbout(const QString &productName, const QString &versionText, const QString &productURL,
                         QWidget *parent)
{
    TfmAbout about(productName, versionText, productURL, parent);
    TDialogRunner::Exec(about);
}
