// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The main window's keyboard and desktop habits: shortcuts, the Edit menu, Open Recent, Space on
// the grid and files dropped onto the window.
#include "gui/app/fmmain.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

#include "core/app/conversionsession.h"
#include "core/app/recentfiles.h"
#include "gui/app/reviewgridmodel.h"

namespace
{
// The local files among dropped or pasted URLs.
QStringList LocalFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}
} // namespace

void TfmMain::CreateEditMenu()
{
    const auto add = [this](QKeySequence keys, auto slot) {
        QAction *action = mnEdit->addAction(QString(), this, slot);
        action->setShortcut(keys);
        return action;
    };
    mnPasteStatement = add(QKeySequence::Paste, [this] { PasteStatementShortcut(); });
    mnCopy = add(QKeySequence::Copy, [this] { CopySelectedRows(); });
    mnSelectAll = add(QKeySequence::SelectAll, [this] { lvImport->selectAll(); });
    mnEdit->addSeparator();
    mnCheck = add(QKeySequence(), [this] { SelectionButtonClick(0); });
    mnUncheck = add(QKeySequence(), [this] { SelectionButtonClick(1); });
    mnChangeSign = add(QKeySequence(), [this] { SelectionButtonClick(2); });
    // Copy, Select All and Paste act on a focused line edit or combo box as usual: those widgets
    // take their standard keys before a window shortcut sees them.
}

void TfmMain::PasteStatementShortcut()
{
    // In the grid the keys mean nothing else; anywhere else a focused text box has had them.
    if (QApplication::focusWidget() == lvImport)
        return;
    const QStringList files = LocalFiles(QApplication::clipboard()->mimeData());
    if (!files.isEmpty())
        LoadFiles(files);
    else
        btPasteFromClipboardClick();
}

void TfmMain::CopySelectedRows()
{
    const QList<qsizetype> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    QStringList lines;
    const int columns = FGridModel->columnCount();
    QStringList cells;
    for (int column = 0; column < columns; ++column) {
        if (!lvImport->isColumnHidden(column))
            cells.append(FGridModel->headerData(column, Qt::Horizontal).toString());
    }
    lines.append(cells.join(u'\t'));
    for (const qsizetype row : rows) {
        cells.clear();
        for (int column = 0; column < columns; ++column) {
            if (!lvImport->isColumnHidden(column))
                cells.append(FGridModel->index(int(row), column).data().toString());
        }
        lines.append(cells.join(u'\t'));
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void TfmMain::ToggleSelectedChecks()
{
    const QList<qsizetype> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // Any unchecked row among them: check them all; all checked: uncheck them all.
    bool allChecked = true;
    for (const qsizetype row : rows) {
        if (FGridModel->index(int(row), 0).data(Qt::CheckStateRole).toInt() != Qt::Checked) {
            allChecked = false;
            break;
        }
    }
    SelectionButtonClick(allChecked ? 1 : 0);
}

bool TfmMain::GridKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        ToggleSelectedChecks();
        return true;
    }
    return false;
}

void TfmMain::RebuildRecentMenu()
{
    mnOpenRecent->clear();
    const QStringList files = RecentFiles::Remembered();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(u'&', QStringLiteral("&&"));
        // "&1" … "&9", then "1&0": the number is the mnemonic.
        const QString number = i < 9 ? u'&' + QString::number(i + 1) : QStringLiteral("1&0");
        const QString file = files[i];
        mnOpenRecent->addAction(number + u' ' + shown, this, [this, file] { LoadFiles({file}); });
    }
    mnOpenRecent->setEnabled(!files.isEmpty());
}

void TfmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (!FLoading && !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (FLoading || files.isEmpty())
        return;
    event->acceptProposedAction();
    LoadFiles(files);
}
