// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/accountmappingpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/app/accountmapping.h"
#include "core/i18n/translationtexts.h"
#include "core/model/parsedaccount.h"

namespace
{
// The type list shows up to ten entries before it scrolls.
constexpr int typeBoxVisibleEntries = 10;
}

TAccountMappingPanel::TAccountMappingPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("paAccountMapping"));
    // FLayout stacks the caption first, then one group box per mapping box, in index order.
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 6, 0, 0);
    FLayout->setSpacing(4);
    FCaption = new QLabel(this);
    FCaption->setObjectName(QStringLiteral("AccountMappingLabel"));
    QFont bold = FCaption->font();
    bold.setBold(true);
    FCaption->setFont(bold);
    // Longer in some languages than the column is wide.
    FCaption->setWordWrap(true);
    // Refresh shows the caption only when the mapping has one and there is at least one box.
    FCaption->setVisible(false);
    FLayout->addWidget(FCaption);
    // Does nothing until SetTexts has given a text source. Labels get their texts later through
    // ApplyTexts.
    ApplyTexts();
}

// The mapping is kept by pointer and must stay alive while it is bound to the panel.
void TAccountMappingPanel::Bind(TAccountMapping &mapping)
{
    FMapping = &mapping;
    Refresh();
}

void TAccountMappingPanel::ClearBoxes()
{
    // Deleting a group also deletes its child labels and boxes, so the other four lists are only
    // cleared, not deleted from.
    for (QGroupBox *group : std::as_const(FGroups))
        delete group;
    FGroups.clear();
    FNameBoxes.clear();
    FTypeBoxes.clear();
    FNameLabels.clear();
    FTypeLabels.clear();
}

// index is both the position in the five lists and the tag the signals carry, so boxes must be
// added in order 0, 1, 2 and so on.
void TAccountMappingPanel::AddBox(int index)
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbMap%1").arg(index));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // The name and type boxes take what the labels leave: half the group or more.
    grid->setColumnStretch(1, 1);
    auto *nameLabel = new QLabel(group);
    auto *typeLabel = new QLabel(group);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *nameBox = new QComboBox(group);
    nameBox->setObjectName(QStringLiteral("cbMapName%1").arg(index));
    nameBox->setEditable(true);
    // Typed text is not added to the list. It is only reported through NameChanged.
    nameBox->setInsertPolicy(QComboBox::NoInsert);
    nameBox->setProperty("tag", index);
    nameBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameBox->setMinimumContentsLength(2);
    auto *typeBox = new QComboBox(group);
    typeBox->setObjectName(QStringLiteral("cbMapKind%1").arg(index));
    typeBox->setMaxVisibleItems(typeBoxVisibleEntries);
    typeBox->setProperty("tag", index);
    typeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    typeBox->setMinimumContentsLength(2);
    nameLabel->setBuddy(nameBox);
    typeLabel->setBuddy(typeBox);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameBox, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(typeBox, 1, 1);
    FLayout->addWidget(group);

    // Each box's signals carry its own index: typing in box 2 emits NameChanged(2, text).
    connect(nameBox, &QComboBox::editTextChanged, this,
            [this, index](const QString &text) { Q_EMIT NameChanged(index, text); });
    connect(typeBox, &QComboBox::currentIndexChanged, this, [this, index](int entry) {
        // currentIndexChanged gives -1 while the list is cleared. That value is not passed on as a
        // type choice.
        if (entry >= 0)
            Q_EMIT TypeChanged(index, entry);
    });
    FGroups.append(group);
    FNameBoxes.append(nameBox);
    FTypeBoxes.append(typeBox);
    FNameLabels.append(nameLabel);
    FTypeLabels.append(typeLabel);
}

void TAccountMappingPanel::Refresh()
{
    if (!FMapping)
        return;
    const QList<TAccountMappingBox> &boxes = FMapping->Boxes();
    // Boxes only ever grow between two clearings; fewer boxes means the mapping was cleared.
    if (boxes.size() < FGroups.size())
        ClearBoxes();
    // Adds groups only for boxes beyond those shown. With 3 shown and 5 in the mapping, indexes 3
    // and 4 are added. After a clearing (5 shown, 2 in the mapping) both are rebuilt from index 0.
    for (int i = int(FGroups.size()); i < boxes.size(); ++i)
        AddBox(i);
    for (int i = 0; i < boxes.size(); ++i) {
        const TAccountMappingBox &box = boxes[i];
        FGroups[i]->setTitle(BoxTitle(box.Caption));
        // Blockers keep the refills below from emitting NameChanged and TypeChanged, which would
        // report the panel's own update as user edits.
        const QSignalBlocker nameBlocker(FNameBoxes[i]);
        const QSignalBlocker typeBlocker(FTypeBoxes[i]);
        FNameBoxes[i]->clear();
        FNameBoxes[i]->addItems(box.NameList);
        FNameBoxes[i]->setEditText(box.NameText);
        // The type list is refilled only when its length differs from the mapping's. A list of the
        // same length keeps its entries as they are.
        if (FTypeBoxes[i]->count() != FMapping->TypeEntries().size()) {
            FTypeBoxes[i]->clear();
            FTypeBoxes[i]->addItems(FMapping->TypeEntries());
        }
        // Set after the list is filled, so the index refers to the current entries.
        FTypeBoxes[i]->setCurrentIndex(box.TypeIndex);
    }
    FCaption->setVisible(FMapping->HasCaption() && !boxes.isEmpty());
    // Groups added above get their label texts here.
    ApplyTexts();
}

void TAccountMappingPanel::SetTexts(const TTranslationTexts &texts)
{
    // Kept by pointer, so the texts object must stay alive while the panel uses it.
    FTexts = &texts;
    // Refresh ends with ApplyTexts only when a mapping is bound. The second call covers a panel
    // that has none yet.
    Refresh();
    ApplyTexts();
}

void TAccountMappingPanel::ApplyTexts()
{
    if (!FTexts)
        return;
    FCaption->setText(FTexts->Text(TMainKey::MapAccountsCaption));
    for (QLabel *label : std::as_const(FNameLabels))
        label->setText(FTexts->Text(TMainKey::MapAccountNameLabel));
    for (QLabel *label : std::as_const(FTypeLabels))
        label->setText(FTexts->Text(TMainKey::MapAccountTypeLabel));
}

// The box of a statement without account names or numbers is called "Default" in the data; its
// title is shown in the window's language.
QString TAccountMappingPanel::BoxTitle(const QString &caption) const
{
    // Compared with the label TParsedAccount gives for three empty parts. Without a text source
    // the caption is shown unchanged.
    if (FTexts && caption == TParsedAccount::GetAccountLabel(QString(), QString(), QString()))
        return FTexts->Text(TMainKey::DefaultAccount);
    return caption;
}
