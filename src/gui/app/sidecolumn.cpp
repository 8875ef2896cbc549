// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/sidecolumn.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace
{
// Entries of the columns' boxes show this many characters before they are cut; the drop-down
// lists show them whole.
constexpr int boxContentsLength = 8;
}

TSideColumn::TSideColumn(QWidget *content, int designedWidth, const QString &name, QWidget *parent)
    : QScrollArea(parent)
    , FDesignedWidth(designedWidth)
{
    setObjectName(name);
    // Boxes with long entries must not widen the column.
    for (QComboBox *box : content->findChildren<QComboBox *>()) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(boxContentsLength);
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
    }
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setWidget(content);
    // A caption that changes makes the box lay itself out again: the column's width follows.
    content->installEventFilter(this);
}

int TSideColumn::FittedWidth() const
{
    const QWidget *content = widget();
    if (!content)
        return FDesignedWidth;
    // Room for the scroll bar is kept whether it shows or not: a column that gets longer must not
    // cut its controls at the right.
    const int wanted = content->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return std::clamp(wanted, FDesignedWidth, FDesignedWidth * 4 / 3);
}

QSize TSideColumn::sizeHint() const
{
    return {FittedWidth(), QScrollArea::sizeHint().height()};
}

QSize TSideColumn::minimumSizeHint() const
{
    return {FittedWidth(), QScrollArea::minimumSizeHint().height()};
}

bool TSideColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
