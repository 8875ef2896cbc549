// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class TAccountMapping;
class TTranslationTexts;

// The account mapping boxes at the foot of the output column: the caption "Map Accounts:" and
// one group per mapped account with its target name and QIF account type. It shows the session's
// TAccountMapping and reports the user's edits; filling the boxes reports nothing.
class TAccountMappingPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TAccountMappingPanel(QWidget *parent = nullptr);

    // mapping: not owned, outlives the panel.
    void Bind(TAccountMapping &mapping);
    // Shows the mapping's boxes as they are now: boxes of a cleared mapping go, new ones come.
    void Refresh();

    int BoxCount() const { return int(FGroups.size()); }
    QGroupBox *Group(int index) const { return FGroups.value(index); }
    QComboBox *NameBox(int index) const { return FNameBoxes.value(index); }
    QComboBox *TypeBox(int index) const { return FTypeBoxes.value(index); }
    QLabel *Caption() const { return FCaption; }

    // texts: the main window's, not owned, outlive the panel; the panel's captions follow them.
    void SetTexts(const TTranslationTexts &texts);

Q_SIGNALS:
    // The user changed the name box or chose a type of box `index`.
    void NameChanged(int index, const QString &text);
    void TypeChanged(int index, int entryIndex);

private:
    void ApplyTexts();
    QString BoxTitle(const QString &caption) const;
    void AddBox(int index);
    void ClearBoxes();

    TAccountMapping *FMapping = nullptr;
    const TTranslationTexts *FTexts = nullptr;
    QVBoxLayout *FLayout = nullptr;
    QLabel *FCaption = nullptr;
    QList<QGroupBox *> FGroups;
    QList<QComboBox *> FNameBoxes;
    QList<QComboBox *> FTypeBoxes;
    QList<QLabel *> FNameLabels;
    QList<QLabel *> FTypeLabels;
};
