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
#include "core/output/qiftargets.h"
#include "gui/app/dialogrunner.h"

namespace
{

QPushButton *addButton(QBoxLayout *row, const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    // Turning off autoDefault keeps a focused button from becoming the dialog's default, so Enter
    // does not press it.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// The first lost texts quoted, each on its own line, and how many more there are.
QString quotedList(const TQIFLostTexts &lost, const QString &andMore)
{
    QStringList lines;
    for (const QString &text : lost.First)
        lines << u"  \u00AB"_qs + text + u'\u00BB';
    // No trailing line is added when First already holds every lost text.
    if (lost.Count > lost.First.size())
        lines << u"  "_qs + FillPlaceholders(andMore, {QString::number(lost.Count - lost.First.size())});
    return lines.join(u'\n');
}

} // namespace

TLostCharacterWarning::TLostCharacterWarning(const TQIFLostTexts &lost, int codePage, quint8 currentTarget,
                                             QWidget *parent)
    : QDialog(parent)
    , FTexts(u"TLostCharacterWarning", [this] { ApplyTexts(); })
    , FLost(lost)
    , FCodePage(codePage)
    , FCurrentTarget(currentTarget)
{
    setObjectName(QStringLiteral("LostCharacterWarning"));
    setWindowTitle(ProductIdentity::ProductName());
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    laMessage = new QLabel(this);
    laMessage->setObjectName(QStringLiteral("laLostTexts"));
    laMessage->setWordWrap(true);
    // With plain text, the quoted texts are shown exactly as they are, and none of their
    // characters are read as markup.
    laMessage->setTextFormat(Qt::PlainText);
    top->addWidget(laMessage, 1);
    layout->addLayout(top);

    auto *targetRow = new QHBoxLayout;
    laUtf8Target = new QLabel(this);
    targetRow->addWidget(laUtf8Target);
    cbUtf8Target = new QComboBox(this);
    cbUtf8Target->setObjectName(QStringLiteral("cbUtf8Target"));
    // Only targets whose rules write UTF-8 are offered, and each item carries its target code as
    // data, so the combo index need not match the code.
    for (quint8 code = 0; code < QIFTargetList::Names.size(); ++code) {
        if (QIFTargetRules(code).Encoding == TQIFEncoding::Utf8)
            cbUtf8Target->addItem(QIFTargets().at(code), int(code));
    }
    laUtf8Target->setBuddy(cbUtf8Target);
    targetRow->addWidget(cbUtf8Target, 1);
    btSwitchTarget = addButton(targetRow, QStringLiteral("btSwitchTarget"));
    connect(btSwitchTarget, &QPushButton::clicked, this, [this] { Choose(TChoice::SwitchTarget); });
    layout->addLayout(targetRow);

    auto *buttons = new QHBoxLayout;
    btUtf8Encoding = addButton(buttons, QStringLiteral("btUtf8Encoding"));
    connect(btUtf8Encoding, &QPushButton::clicked, this, [this] { Choose(TChoice::Utf8Encoding); });
    buttons->addStretch(1);
    btSaveAnyway = addButton(buttons, QStringLiteral("btSaveAnyway"));
    connect(btSaveAnyway, &QPushButton::clicked, this, [this] { Choose(TChoice::SaveAnyway); });
    btCancel = addButton(buttons, QStringLiteral("btCancel"));
    connect(btCancel, &QPushButton::clicked, this, [this] { Choose(TChoice::Cancel); });
    layout->addLayout(buttons);

    // Registration comes after every label and button that ApplyTexts writes to has been created.
    FTexts.Register();
}

void TLostCharacterWarning::ApplyTexts()
{
    using K = TLostCharacterKey;
    const QString target = QIFTargets().value(FCurrentTarget);
    const QString codePage = QString::number(FCodePage);
    // For one lost text the message fills in the target and the code page; for several, the count
    // comes first, then the target and the code page.
    const QString head = FLost.Count == 1
                             ? FillPlaceholders(FTexts.Text(K::LostOne), {target, codePage})
                             : FillPlaceholders(FTexts.Text(K::LostMany), {QString::number(FLost.Count), target, codePage});
    laMessage->setText(head + u"\n\n"_qs + quotedList(FLost, FTexts.Text(K::AndMore)));
    laUtf8Target->setText(FTexts.Text(K::Utf8TargetLabel));
    btSwitchTarget->setText(FTexts.Text(K::SwitchTarget));
    btUtf8Encoding->setText(FTexts.Text(K::KeepTargetWriteUtf8));
    btSaveAnyway->setText(FTexts.Text(K::SaveAnyway));
    btCancel->setText(FTexts.Text(K::Cancel));
}

quint8 TLostCharacterWarning::ChosenTarget() const
{
    // The result is the code stored with the selected item, not the combo box's index.
    return quint8(cbUtf8Target->currentData().toInt());
}

void TLostCharacterWarning::Choose(TChoice choice)
{
    FChoice = choice;
    // Only Cancel rejects the dialog; every other choice accepts it, and FChoice keeps which one
    // it was.
    done(choice == TChoice::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

bool TLostCharacterWarning::ConfirmSave(QWidget *parent, const TConversionSession &session,
                                        const QList<TParsedTransaction *> &list, QComboBox &targetBox,
                                        QComboBox &encodingBox, bool *savedAnyway)
{
    // The flag is cleared first, so it reads true only after the user picks Save anyway.
    if (savedAnyway)
        *savedAnyway = false;
    const int codePage = session.QIFCodePage();
    const TQIFLostTexts lost = QIFLostTexts(list, session.QIFWriterOptions(), codePage);
    // When every text can be written in the code page, no dialog is shown and the save goes ahead.
    if (lost.Count == 0)
        return true;
    TLostCharacterWarning dialog(lost, codePage, QIFTargetFromIndex(session.Options().TargetIndex), parent);
    // Closing the dialog any other way rejects it, which cancels the save.
    if (TDialogRunner::Exec(dialog) != QDialog::Accepted)
        return false;
    switch (dialog.Choice()) {
    case TChoice::SwitchTarget:
        // The chosen target code is used directly as the target box's index.
        targetBox.setCurrentIndex(dialog.ChosenTarget());
        return true;
    case TChoice::Utf8Encoding:
        // The encoding box is switched to UTF-8 output while the target is kept; the caller goes
        // on with both boxes as they now stand.
        encodingBox.setCurrentText(QStringView(QIFOutputUtf8).toString());
        return true;
    case TChoice::SaveAnyway:
        if (savedAnyway)
            *savedAnyway = true;
        return true;
    case TChoice::Cancel:
        break;
    }
    // Only Cancel reaches this line; the dialog is rejected before it, so it is answered here as
    // well.
    return false;
}
