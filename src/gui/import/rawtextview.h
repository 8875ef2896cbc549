// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QListView>
#include <QStringList>

class TRawLinesModel;

// The read-only text of a statement, one line per row in a fixed-pitch font. The lines are
// shared with the statement that was read, not copied into a text document, so a statement of a
// million lines shows at once and costs no memory of its own. Whole lines are selected with the
// mouse or keyboard; Ctrl+C copies the selected lines as text.
class TRawTextView : public QListView
{
    Q_OBJECT

public:
    explicit TRawTextView(QWidget *parent = nullptr);

    // Shows lines (shared, not copied).
    void SetLines(const QStringList &lines);
    void Clear();
    const QStringList &Lines() const;
    // The shown text: the lines joined by line breaks.
    QString ToPlainText() const;
    // The selected lines in text order, joined by line breaks.
    QString SelectedText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TRawLinesModel *FModel = nullptr;
};
