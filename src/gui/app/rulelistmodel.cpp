// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/rulelistmodel.h"

#include "core/app/mappingrulelist.h"

TRuleListModel::TRuleListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TRuleListModel::SetRules(TMappingRuleList *rules)
{
    // Resets even for the same pointer. A null list shows no rows.
    beginResetModel();
    FRules = rules;
    endResetModel();
}

void TRuleListModel::Reload()
{
    // An empty reset makes the views read every line again after the list changed outside the
    // model.
    beginResetModel();
    endResetModel();
}

// The new line goes below row, or at the end when row is out of range. For example, with 3 lines,
// row 1 gives 2, and row -1 or 5 gives 3. Answers -1 when there is no list or when the sole line
// is blank.
int TRuleListModel::AddLine(int row)
{
    if (!FRules)
        return -1;
    const int count = rowCount();
    const int at = row < 0 || row >= count ? count : row + 1;
    // The rule list fills an only blank line instead of adding a second one.
    if (count == 1 && IsBlank(0))
        return -1;
    beginInsertRows({}, at, at);
    // The edit's result is only checked by the assertion, in debug builds.
    [[maybe_unused]] const auto result = FRules->InsertRow(at, QString(), QString());
    endInsertRows();
    Q_ASSERT(result == TMappingRuleList::TEditResult::Done);
    return at;
}

void TRuleListModel::DeleteLine(int row)
{
    if (!FRules || row < 0 || row >= rowCount())
        return;
    // Bracketing the delete lets views drop the row and move their indexes past it.
    beginRemoveRows({}, row, row);
    FRules->DeleteRow(row);
    endRemoveRows();
}

bool TRuleListModel::IsBlank(int row) const
{
    if (!FRules || row < 0 || row >= rowCount())
        return false;
    const TMappingRuleList::TRow &line = FRules->Row(row);
    // A line of only spaces counts as blank.
    return line.Key.trimmed().isEmpty() && line.Value.trimmed().isEmpty();
}

int TRuleListModel::rowCount(const QModelIndex &parent) const
{
    // Without a list the table is empty, which also keeps data and setData from reaching a null
    // FRules.
    return parent.isValid() || !FRules ? 0 : int(FRules->Count());
}

int TRuleListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TRuleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // A valid index implies rowCount is above 0, so FRules is set here.
    const TMappingRuleList::TRow &line = FRules->Row(index.row());
    return index.column() == KeyColumn ? line.Key : line.Value;
}

bool TRuleListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // The column picks the key or the value. A refused edit answers false, and the cell keeps its
    // text. Of the refusals, only a duplicate key is signalled.
    const auto result = index.column() == KeyColumn ? FRules->SetKey(index.row(), text)
                                                     : FRules->SetValue(index.row(), text);
    if (result != TMappingRuleList::TEditResult::Done) {
        if (result == TMappingRuleList::TEditResult::DuplicateKey)
            Q_EMIT DuplicateKeyRefused(text);
        return false;
    }
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TRuleListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    // Every valid cell can be edited, both key and value.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

void TRuleListModel::SetTitleCaptions(const QHash<QString, QString> &captions)
{
    FTitleCaptions = captions;
    // Both columns are announced, even when no list is bound.
    Q_EMIT headerDataChanged(Qt::Horizontal, KeyColumn, ValueColumn);
}

QVariant TRuleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !FRules)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles come from the rule list and are looked up in the captions; a title without a caption
    // shows itself.
    if (section == KeyColumn)
        return FTitleCaptions.value(FRules->KeyTitle(), FRules->KeyTitle());
    if (section == ValueColumn)
        return FTitleCaptions.value(FRules->ValueTitle(), FRules->ValueTitle());
    return {};
}
