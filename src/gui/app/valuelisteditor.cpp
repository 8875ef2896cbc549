// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/valuelisteditor.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "gui/app/rulelistmodel.h"

TValueListEditor::TValueListEditor(QWidget *parent)
    : QTableView(parent)
{
    // The model has the view as its parent, so it is deleted with the editor.
    FModel = new TRuleListModel(this);
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed makes typing on a selected cell open its editor at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    // A refused duplicate input only beeps. The cell keeps its old text, because the model did not
    // accept the edit.
    connect(FModel, &TRuleListModel::DuplicateKeyRefused, this, [] { QApplication::beep(); });
}

void TValueListEditor::SetRules(TMappingRuleList *rules)
{
    FModel->SetRules(rules);
}

void TValueListEditor::Reload()
{
    FModel->Reload();
}

void TValueListEditor::CommitOpenEditor()
{
    // Outside EditingState there is no open editor whose text could be lost, so there is nothing
    // to do.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // commitData passes the editor's text to the model's setData, which may refuse a duplicate
        // input. NoHint then closes the editor without moving to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TValueListEditor::AddLineAfter(int row)
{
    const int added = FModel->AddLine(row);
    const int target = added >= 0 ? added : 0;
    if (FModel->rowCount() == 0)
        return;
    // The new line's input cell becomes current and opens at once, so the user can type the key
    // straight away.
    const QModelIndex key = FModel->index(target, TRuleListModel::KeyColumn);
    setCurrentIndex(key);
    edit(key);
}

void TValueListEditor::keyPressEvent(QKeyEvent *event)
{
    // Row -1 when there is no current cell, so AddLine appends.
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    // The shortcuts apply only while no cell is being edited. Inside an open editor, Insert, Down
    // and Delete go to the text as usual.
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert) {
            AddLineAfter(row);
            return;
        }
        // Down Arrow on the last line adds one, unless that line is still blank.
        if (event->key() == Qt::Key_Down && (row == FModel->rowCount() - 1 || FModel->rowCount() == 0)
            && !FModel->IsBlank(row)) {
            AddLineAfter(row);
            return;
        }
        // Ctrl+Delete needs a current row. Without one it falls through to the table's own
        // handling.
        if (event->key() == Qt::Key_Delete && event->modifiers().testFlag(Qt::ControlModifier) && row >= 0) {
            FModel->DeleteLine(row);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}
