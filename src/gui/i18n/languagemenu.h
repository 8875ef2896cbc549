// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;

// The Language menu of the main window. Its two fixed entries, "Add/Edit translation..." and
// "Submit selected translation", and the separator below them stay; the language entries are
// rebuilt each time the menu opens: one per language with a translation, never the same caption
// twice, the current language checked. Choosing one switches every open window and stores the
// choice in the setting "language".
class TLanguageMenu : public QObject
{
    Q_OBJECT

public:
    // Fills menu (owned by its window) with the fixed entries.
    explicit TLanguageMenu(QMenu *menu);

    // The captions of the fixed entries, as the window's translation sets them; sendingOff follows
    // the submit entry's caption while no address to send to is set.
    void SetCaptions(const QString &addEditTranslation, const QString &submitTranslation, const QString &sendingOff);
    // Replaces the language entries and updates the submit entry (enabled for a translation from
    // a language file, and only while a submission address is set).
    void Rebuild();
    // As choosing a language entry: switches when code differs from the current language.
    void ChooseLanguage(const QString &code);
    // "Add/Edit translation...": the editor, then its language.
    void AddEditTranslation();
    // "Submit selected translation": sends the current language's file.
    void SubmitTranslation();

    QAction *AddEditAction() const { return FAddEdit; }
    QAction *SubmitAction() const { return FSubmit; }
    // The language entries after the separator, in menu order.
    QList<QAction *> LanguageActions() const;

private:
    QMenu *FMenu;
    QAction *FAddEdit;
    QAction *FSubmit;
    QAction *FSeparator;
    QActionGroup *FGroup = nullptr;
    QString FSubmitCaption;
    QString FSendingOff;
};
