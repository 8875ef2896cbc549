// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/urllabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TUrlLabel::TUrlLabel(QWidget *parent)
    : QLabel(parent)
{
    // Plain text, so a caption is never read as markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    // The caption takes the palette's link colour.
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
}

QString TUrlLabel::Target() const
{
    return toolTip().isEmpty() ? text() : toolTip();
}

void TUrlLabel::enterEvent(QEnterEvent *event)
{
    setUnderlined(true);
    QLabel::enterEvent(event);
}

void TUrlLabel::leaveEvent(QEvent *event)
{
    setUnderlined(false);
    QLabel::leaveEvent(event);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release inside the label counts; pressing and then dragging off the label
    // opens nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const QString target = Target();
    Q_EMIT Clicked(target);
    if (!target.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

void TUrlLabel::setUnderlined(bool underlined)
{
    QFont shown = font();
    shown.setUnderline(underlined);
    setFont(shown);
}
