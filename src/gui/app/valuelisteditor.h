// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QTableView>

class TMappingRuleList;
class TRuleListModel;

// A key/value list editor for one rule list: Insert, or Down Arrow on the last line, adds a
// line; Ctrl+Delete deletes the current line; an input another line already has is refused.
class TValueListEditor : public QTableView
{
    Q_OBJECT

public:
    explicit TValueListEditor(QWidget *parent = nullptr);

    void SetRules(TMappingRuleList *rules);
    // The rule list changed outside the editor.
    void Reload();
    TRuleListModel *RuleModel() const { return FModel; }
    // Commits the text of a cell being edited, as leaving the cell would.
    void CommitOpenEditor();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AddLineAfter(int row);

    TRuleListModel *FModel = nullptr;
};
