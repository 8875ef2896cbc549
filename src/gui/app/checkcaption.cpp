// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/checkcaption.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

TCheckCaption::TCheckCaption(QCheckBox *box, QWidget *parent)
    : QLabel(parent)
    , FBox(box)
{
    setWordWrap(true);
    setBuddy(box);
    // Pointing at the caption explains the box: the help table knows them by the same name.
    setObjectName(box->objectName() + QStringLiteral("Caption"));
}

QWidget *TCheckCaption::Row(QCheckBox *box, TCheckCaption *caption, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    box->setParent(row);
    caption->setParent(row);
    layout->addWidget(box, 0, Qt::AlignTop);
    layout->addWidget(caption, 1);
    return row;
}

void TCheckCaption::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && FBox->isEnabled())
        FBox->toggle();
    QLabel::mouseReleaseEvent(event);
}
