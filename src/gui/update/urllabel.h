// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QLabel>

// A label that acts as a web link: its caption is shown, its hint (tool tip) is the address;
// underlined while the mouse is over it; a click opens the hint, or the caption when the hint is
// empty, with the system's default program.
class TUrlLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TUrlLabel(QWidget *parent = nullptr);

    // The hint when it is not empty, else the caption.
    QString Target() const;

Q_SIGNALS:
    // Emitted on a click, before the target is opened.
    void Clicked(const QString &target);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setUnderlined(bool underlined);
};
