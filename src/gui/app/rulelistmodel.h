// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

class TMappingRuleList;

// One rule editor's rows as a two-column table: the input (key) and the output (value), with
// the list's titles as column captions. Edits go through the rule list, which refuses an input
// another row already has.
class TRuleListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TRuleListModel(QObject *parent = nullptr);

    // rules: not owned, outlives the model; null shows nothing.
    void SetRules(TMappingRuleList *rules);
    TMappingRuleList *Rules() const { return FRules; }
    // Captions shown for the list's titles, keyed by title; a title without one shows itself.
    void SetTitleCaptions(const QHash<QString, QString> &captions);
    // The rule list was changed outside the model.
    void Reload();

    // Adds a blank line after row (row -1 or past the end appends); answers the new line's
    // position, or -1 when the list took no new line (its only line is already blank).
    int AddLine(int row);
    void DeleteLine(int row);
    // Whether row is a line without input and output.
    bool IsBlank(int row) const;

    static constexpr int KeyColumn = 0;
    static constexpr int ValueColumn = 1;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // An input was refused because another line has it.
    void DuplicateKeyRefused(const QString &key);

private:
    TMappingRuleList *FRules = nullptr;
    QHash<QString, QString> FTitleCaptions;
};
