// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/lostcharacterwarning.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/app/conversionsession.h"
#include "core/app/productidentity.h"
#include "core/app/quotedtexts.h"
#include "core/output/qiftargets.h"
#include "gui/app/dialogrunner.h"

namespace
{

QPushButton *addButton(QBoxLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

TLostCharacterWarning::TLostCharacterWarning(const TQIFLostTexts &lost, int codePage, quint8 currentTarget,
                                             QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LostCharacterWarning"));
    setWindowTitle(ProductIdentity::ProductName());
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("laLostTexts"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    message->setText(QStringLiteral("%1 text(s) hold characters that %2 (code page %3) cannot hold. Saved as they "
                                    "are, these characters become \"?\" in the file:\n\n%4")
                         .arg(lost.Count)
                         .arg(QIFTargets().value(currentTarget), QString::number(codePage), QuotedTexts(lost.First, lost.Count, u"  "_qs)));
    top->addWidget(message, 1);
    layout->addLayout(top);

    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(QStringLiteral("A target that reads UTF-8:"), this));
    cbUtf8Target = new QComboBox(this);
    cbUtf8Target->setObjectName(QStringLiteral("cbUtf8Target"));
    for (quint8 code = 0; code < QIFTargetList::Names.size(); ++code) {
        if (QIFTargetRules(code).Encoding == TQIFEncoding::Utf8)
            cbUtf8Target->addItem(QIFTargets().at(code), int(code));
    }
    targetRow->addWidget(cbUtf8Target, 1);
    connect(addButton(targetRow, QStringLiteral("btSwitchTarget"), QStringLiteral("Switch target and save")),
            &QPushButton::clicked, this, [this] { Choose(TChoice::SwitchTarget); });
    layout->addLayout(targetRow);

    auto *buttons = new QHBoxLayout;
    connect(addButton(buttons, QStringLiteral("btUtf8Encoding"), QStringLiteral("Keep the target, write UTF-8")),
            &QPushButton::clicked, this, [this] { Choose(TChoice::Utf8Encoding); });
    buttons->addStretch(1);
    connect(addButton(buttons, QStringLiteral("btSaveAnyway"), QStringLiteral("Save anyway")), &QPushButton::clicked,
            this, [this] { Choose(TChoice::SaveAnyway); });
    connect(addButton(buttons, QStringLiteral("btCancel"), QStringLiteral("Cancel")), &QPushButton::clicked, this,
            [this] { Choose(TChoice::Cancel); });
    layout->addLayout(buttons);
}

quint8 TLostCharacterWarning::ChosenTarget() const
{
    return quint8(cbUtf8Target->currentData().toInt());
}

void TLostCharacterWarning::Choose(TChoice choice)
{
    FChoice = choice;
    done(choice == TChoice::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

bool TLostCharacterWarning::ConfirmSave(QWidget *parent, const TConversionSession &session,
                                        const QList<TParsedTransaction *> &list, QComboBox &targetBox,
                                        QComboBox &encodingBox, bool *savedAnyway)
{
    if (savedAnyway)
        *savedAnyway = false;
    const int codePage = session.QIFCodePage();
    const TQIFLostTexts lost = QIFLostTexts(list, session.QIFWriterOptions(), codePage);
    if (lost.Count == 0)
        return true;
    TLostCharacterWarning dialog(lost, codePage, QIFTargetFromIndex(session.Options().TargetIndex), parent);
    if (TDialogRunner::Exec(dialog) != QDialog::Accepted)
        return false;
    switch (dialog.Choice()) {
    case TChoice::SwitchTarget:
        targetBox.setCurrentIndex(dialog.ChosenTarget());
        return true;
    case TChoice::Utf8Encoding:
        encodingBox.setCurrentText(QStringView(QIFOutputUtf8).toString());
        return true;
    case TChoice::SaveAnyway:
        if (savedAnyway)
            *savedAnyway = true;
        return true;
    case TChoice::Cancel:
        break;
    }
    return false;
}
