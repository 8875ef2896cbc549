// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <optional>
#include <utility>

#include <QWidget>

class QLabel;
class QSplitter;
class TPayeeCategoryMapping;
class TValueListEditor;
class TTranslationTexts;

// The "Payee and Category Mapping" page: the payee, payee-to-category and category rule editors
// stacked in a splitter under the hint text. The rules themselves belong to the session's
// TPayeeCategoryMapping; the page shows and edits them.
class TMappingPage : public QWidget
{
    Q_OBJECT

public:
    explicit TMappingPage(QWidget *parent = nullptr);

    // mapping: not owned, outlives the page.
    void Bind(TPayeeCategoryMapping &mapping);
    // The rule lists changed outside the page (a load offered new lines, settings were read).
    void Refresh();
    // The remembered heights of the top and bottom editors; unset keeps the designed ones.
    void RestoreHeights(std::optional<int> payee, std::optional<int> category);
    // The current heights of the top and bottom editors.
    std::pair<std::optional<int>, std::optional<int>> Heights() const;

    TValueListEditor *PayeeMapping() const { return FPayeeMapping; }
    TValueListEditor *PayeeCategoryMapping() const { return FPayeeCategoryMapping; }
    TValueListEditor *CategoryMapping() const { return FCategoryMapping; }

    // Commits a cell being edited in any editor and answers whether a rule changed since the
    // grid last took the rules (the last EditorLeft or FinishEditing).
    bool FinishEditing();

    // texts: the main window's.
    void ApplyTexts(const TTranslationTexts &texts);

Q_SIGNALS:
    // The focus left one of the three editors; the grid takes the rules again.
    void EditorLeft();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::array<TValueListEditor *, 3> Editors() const;
    void FocusChanged(QWidget *old, QWidget *now);
    void ApplyHeights();

    QLabel *FHint = nullptr;
    QSplitter *FSplitter = nullptr;
    TValueListEditor *FPayeeMapping = nullptr;
    TValueListEditor *FPayeeCategoryMapping = nullptr;
    TValueListEditor *FCategoryMapping = nullptr;
    std::optional<int> FPayeeHeight;
    std::optional<int> FCategoryHeight;
    bool FHeightsApplied = false;
    bool FRulesChanged = false;
};
