// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;

// The frame of the main window's help panel. It is as tall as the longest text its label may
// show needs at the panel's width (never lower than designed, at most twice that), so no help
// text is cut and the panel keeps one height while the texts change under the pointer.
class THelpFrame : public QFrame
{
    Q_OBJECT

public:
    explicit THelpFrame(int designedHeight, QWidget *parent = nullptr);

    // label: the word-wrapping label inside the panel whose texts are measured.
    void SetLabel(QLabel *label);
    // The texts the label may show (another language brings others).
    void SetTexts(const QStringList &texts);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int NeededHeight(int width) const;
    void FitHeight();

    int FDesignedHeight;
    QLabel *FLabel = nullptr;
    QStringList FTexts;
};
