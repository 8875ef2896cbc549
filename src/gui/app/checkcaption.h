// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QLabel>

class QCheckBox;

// The caption of a check box in a column too narrow for it on one line: a word-wrapped label
// beside the box that toggles it when clicked.
class TCheckCaption : public QLabel
{
    Q_OBJECT

public:
    // box: the check box captioned, a sibling with the same parent.
    explicit TCheckCaption(QCheckBox *box, QWidget *parent = nullptr);

    // The box and its caption side by side, the caption taking the rest of the width.
    static QWidget *Row(QCheckBox *box, TCheckCaption *caption, QWidget *parent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCheckBox *FBox;
};
