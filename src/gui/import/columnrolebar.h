// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QHash>
#include <QStringList>
#include <QWidget>

#include "core/i18n/windowtexts.h"

class QMenu;
class QTableView;
class QToolButton;
struct TCSVConfig;

// A strip above a statement table: over every column a drop-down button naming the role the
// column was given. Its menu offers "Do not use" and a bank or card statement's roles, the
// investment and split roles under "More roles" (the texts of the mapping dialog). Choosing one
// emits RoleChosen. The buttons follow the table's columns as they are resized and scrolled.
class TColumnRoleBar : public QWidget
{
    Q_OBJECT

public:
    // view: the table whose columns the buttons stand over; it must outlive the bar.
    TColumnRoleBar(QTableView *view, QWidget *parent);

    // One button per name (the table's columns, in order): its text is captions' entry for the
    // name (the role as the table's header names it), "Do not use" without one; the menu
    // checks the role config gives the column. No names: no buttons.
    void SetColumns(const QStringList &names, const QHash<QString, QString> &captions, const TCSVConfig &config);
    // The button over column, or null.
    QToolButton *Button(int column) const;
    // The menu of the button over column, filled as it is when it opens; null when there is
    // no such column.
    QMenu *RoleMenu(int column);

    // A role's caption (its English title, as RoleChecklist names it) in the current language.
    QString RoleCaption(const QString &role) const;

Q_SIGNALS:
    // The language changed: captions given to SetColumns are to be given again.
    void TextsChanged();
    // role: the position in MappableRoles::All(), or -1 for "Do not use".
    void RoleChosen(const QString &column, int role);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyTexts();
    void FillMenu(int column);
    void ShowButtonText(int column);
    void Place();

    TWindowTexts FTexts;
    QTableView *FView;
    QWidget *FClip;
    std::vector<QToolButton *> FButtons;
    QStringList FNames;
    QHash<QString, QString> FCaptions;
    std::vector<int> FRoles; // by column: the role checked in its menu, -1 for none
};
