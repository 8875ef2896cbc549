// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/import/rawtextview.h"

#include <algorithm>
#include <limits>

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>

// The lines as a list: each row shows its line; every row reports the size of the longest line,
// so the view can lay out a million rows without asking each one.
class TRawLinesModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Resets the model and works out one row size for all lines from the longest line, capped at
    // 100000 characters, plus eight tab advances of slack; with a '0' advance of 8 px, an
    // 80-character line gives 640 px plus those eight tabs.
    void SetLines(const QStringList &lines, const QFontMetrics &metrics)
    {
        beginResetModel();
        FLines = lines;
        qsizetype longest = 0;
        for (const QString &line : std::as_const(FLines))
            longest = std::max(longest, line.size());
        // A fixed-pitch font: the widest line is its character count times one character; tabs
        // reach further, to their stops.
        FRowSize = QSize(int(std::min<qsizetype>(longest, 100000)) * metrics.horizontalAdvance(u'0')
                             + metrics.horizontalAdvance(u'\t') * 8,
                         metrics.height());
        endResetModel();
    }
    // Recomputes the shared row size for new font metrics and keeps the same lines, by handing a
    // local copy of them back to SetLines.
    void UpdateFont(const QFontMetrics &metrics)
    {
        const QStringList lines = FLines;
        SetLines(lines, metrics);
    }
    const QStringList &Lines() const { return FLines; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list, so a valid parent has no rows; the count is capped at the int maximum
        // because the view counts rows in int.
        return parent.isValid() ? 0 : int(std::min<qsizetype>(FLines.size(), std::numeric_limits<int>::max()));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the end answer nothing rather than reading out of range.
        if (!index.isValid() || index.row() >= FLines.size())
            return {};
        if (role == Qt::DisplayRole)
            return FLines.at(index.row());
        // Every row reports the same size; with uniform item sizes the view needs only one.
        if (role == Qt::SizeHintRole)
            return FRowSize;
        return {};
    }

private:
    QStringList FLines;
    QSize FRowSize;
};

TRawTextView::TRawTextView(QWidget *parent)
    : QListView(parent)
    , FModel(new TRawLinesModel(this))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setModel(FModel);
    // Lets the view take one row's size for all rows instead of asking each one, which keeps a
    // million rows fast to lay out.
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void TRawTextView::SetLines(const QStringList &lines)
{
    FModel->SetLines(lines, fontMetrics());
}

void TRawTextView::Clear()
{
    SetLines({});
}

const QStringList &TRawTextView::Lines() const
{
    return FModel->Lines();
}

QString TRawTextView::ToPlainText() const
{
    return Lines().join(u'\n');
}

// The selection model lists indexes in selection order, so the rows are sorted to give text order;
// value() gives an empty string for a row out of range.
QString TRawTextView::SelectedText() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QStringList selected;
    selected.reserve(rows.size());
    for (int row : rows)
        selected.append(Lines().value(row));
    return selected.join(u'\n');
}

void TRawTextView::keyPressEvent(QKeyEvent *event)
{
    // The copy key sequence puts the selected lines on the clipboard and ends there; every other
    // key goes to QListView.
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(SelectedText());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TRawTextView::changeEvent(QEvent *event)
{
    // After the base handling, a font change recomputes the row size, since the old size came from
    // the previous font's metrics.
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FModel->UpdateFont(fontMetrics());
}
