// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QScrollArea>

// One of the main window's side columns: its controls stacked in a box that scrolls up and down,
// never sideways. The column keeps its designed width while its controls fit in it and widens to
// their widest caption otherwise (another language, a larger font), up to a third more than
// designed, so the pages in the middle keep their room.
class TSideColumn : public QScrollArea
{
    Q_OBJECT

public:
    TSideColumn(QWidget *content, int designedWidth, const QString &name, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int FittedWidth() const;

    int FDesignedWidth;
};
