// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/helpframe.h"

#include <algorithm>

#include <QLabel>
#include <QLayout>

THelpFrame::THelpFrame(int designedHeight, QWidget *parent)
    : QFrame(parent)
    , FDesignedHeight(designedHeight)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(designedHeight);
}

void THelpFrame::SetLabel(QLabel *label)
{
    FLabel = label;
    FitHeight();
}

void THelpFrame::SetTexts(const QStringList &texts)
{
    FTexts = texts;
    FitHeight();
}

void THelpFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Only a new width changes the height needed; the height set here does not come back.
    FitHeight();
}

int THelpFrame::NeededHeight(int width) const
{
    if (!FLabel)
        return FDesignedHeight;
    // What the frame and the layout take around the label; the Help button's row shows only with
    // a link, which no help text has.
    QMargins around = contentsMargins() + FLabel->contentsMargins();
    if (layout())
        around += layout()->contentsMargins();
    const int textWidth = std::max(1, width - around.left() - around.right());
    int tallest = 0;
    for (const QString &text : FTexts) {
        const QRect bounds = FLabel->fontMetrics().boundingRect(QRect(0, 0, textWidth, FDesignedHeight * 100),
                                                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        tallest = std::max(tallest, bounds.height());
    }
    return std::clamp(tallest + around.top() + around.bottom(), FDesignedHeight, 2 * FDesignedHeight);
}

void THelpFrame::FitHeight()
{
    const int height = NeededHeight(std::max(width(), minimumWidth()));
    if (height != maximumHeight())
        setFixedHeight(height);
}
