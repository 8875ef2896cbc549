// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QDialog>
#include <QList>
#include <QStringList>

#include "core/i18n/windowtexts.h"
#include "core/import/csvconfig.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class TSourceTableModel;

// "CSV Mapper": the modal dialog in which the user reviews which statement column plays which
// role, next to a preview of the statement as the configuration reads it, and names the mapping
// profile to save them as.
class TfmCSVMapper : public QDialog
{
    Q_OBJECT

public:
    // Builds the role rows from the statement's column names under CSVConfig and fills the
    // preview; profilename is the suggested profile name (empty shows the placeholder).
    // parsedRows, when given, holds the rows the last parse of CSV under CSVConfig reported; the
    // preview then shows them instead of parsing every line again.
    TfmCSVMapper(const QStringList &CSV, const TCSVConfig &CSVConfig, const QString &profilename,
                 QWidget *parent = nullptr, const TSourceTableModel *parsedRows = nullptr);

    // Shows the dialog for the statement lines CSV. On Save: every role shown gets the chosen
    // column (empty for "Do not use"), the two output fields are set, profilename becomes the
    // trimmed name entered, and the answer is true. On Cancel nothing changes and the answer is
    // false.
    static bool DoCSVMapping(const QStringList &CSV, TCSVConfig &CSVConfig, QString &profilename,
                             QWidget *parent = nullptr, const TSourceTableModel *parsedRows = nullptr);

    // What Save hands back: the configuration given with every shown role and the output fields
    // as chosen, and the trimmed profile name.
    TCSVConfig ChosenConfig() const;
    QString ProfileName() const;

    // The role texts in row order ("Date", "Memo", … "Split Category 8").
    static QStringList RoleTexts();
    // The drop-down list of the role row at position role (as in RoleTexts()).
    QComboBox *RoleBox(int role) const { return FRoleBoxes[std::size_t(role)]; }
    QComboBox *AccountQIFTypeBox() const { return FAccountQIFType; }
    QLineEdit *AccountNameEdit() const { return FAccountName; }
    QLineEdit *ProfileEdit() const { return FProfile; }
    QPushButton *SaveButton() const { return FSave; }
    TSourceTableModel *Preview() const { return FPreviewModel; }

    // Every text the user reads, in one place for translation.
    void ApplyTexts();

    // A role's label (its English text as in RoleTexts()) in the language of texts, which are
    // those of this dialog's section.
    static QString RoleCaption(const TWindowTexts &texts, const QString &role);

private:
    QString RoleCaption(const QString &role) const;
    void BuildRoleRows(const QStringList &names);
    void FillRoleBox(QComboBox *box, const QStringList &names, const QStringList &shownNames) const;
    void MarkChosenColumns();
    void ShowMoreRoles(bool shown);
    void FillPreview(const TSourceTableModel *parsedRows);
    void FitWidth(QSplitter *splitter);
    void FitHeight(int contentHeight);
    void edProfileChange();
    void edProfileEnter();
    void edProfileExit();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TWindowTexts FTexts;
    QStringList FCSVLines;
    TCSVConfig FConf;
    std::vector<QLabel *> FRoleLabels;
    QToolButton *FMoreRoles = nullptr;
    QList<QWidget *> FMoreRoleWidgets;
    std::vector<QComboBox *> FRoleBoxes;
    QLabel *FStartLineLabel = nullptr;
    QLabel *FAccountQIFTypeLabel = nullptr;
    QComboBox *FAccountQIFType = nullptr;
    QLabel *FAccountNameLabel = nullptr;
    QLineEdit *FAccountName = nullptr;
    QScrollArea *FScrollBox = nullptr;
    QWidget *FPaTop = nullptr;
    QTableView *FCSVView = nullptr;
    TSourceTableModel *FPreviewModel = nullptr;
    QLineEdit *FProfile = nullptr;
    QPushButton *FSave = nullptr;
    QPushButton *FCancel = nullptr;
};
