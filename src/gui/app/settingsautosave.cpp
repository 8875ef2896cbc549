// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/settingsautosave.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

// The timer is single-shot, so a burst of changes ends in one call to FSave when the last restart
// runs out, not a save per change.
TSettingsAutoSave::TSettingsAutoSave(std::function<void()> save, QObject *parent)
    : QObject(parent)
    , FSave(std::move(save))
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(Delay);
    connect(&FTimer, &QTimer::timeout, this, [this] { FSave(); });
}

void TSettingsAutoSave::WatchControls(QWidget *root)
{
    const auto schedule = [this] { Schedule(); };
    // Only controls that exist under root at this call are connected. Controls created later are
    // not watched unless this is called again.
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, schedule);
    for (QComboBox *box : root->findChildren<QComboBox *>())
        connect(box, &QComboBox::currentIndexChanged, this, schedule);
    for (QSpinBox *box : root->findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, schedule);
    // Only checkable buttons count, so plain push buttons never schedule a save. A radio group
    // fires toggled on two buttons, which only restarts the timer twice.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, schedule);
    }
}

void TSettingsAutoSave::WatchModel(QAbstractItemModel *model)
{
    const auto schedule = [this] { Schedule(); };
    // Cell edits, added, removed and moved rows, and a reset after a Reload each schedule a save.
    connect(model, &QAbstractItemModel::dataChanged, this, schedule);
    connect(model, &QAbstractItemModel::rowsInserted, this, schedule);
    connect(model, &QAbstractItemModel::rowsRemoved, this, schedule);
    connect(model, &QAbstractItemModel::rowsMoved, this, schedule);
    connect(model, &QAbstractItemModel::modelReset, this, schedule);
}

void TSettingsAutoSave::Schedule()
{
    // start() on a running timer restarts it. With edits at 0 ms and 600 ms, the save runs once at
    // 1600 ms.
    FTimer.start();
}
