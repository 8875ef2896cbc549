// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDialog>

#include "core/i18n/translatable.h"
#include "core/i18n/translationgrid.h"
#include "core/i18n/translationtexts.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The translation editor: every line of a language file as a row with the reference language's
// text beside the editable translation. Saves into the translator's first search folder (the
// settings folder) and offers to send the file.
class TfmSelfTranslate : public QDialog, public ITranslatable
{
    Q_OBJECT

public:
    enum class TMode { CreateNew, EditExisting };

    // The support address named in the message shown when sending fails.
    static constexpr QStringView SupportAddress = u"support@quorvex.example";

    // Fills both lists from the installed locales, loads the grid for the mode and registers
    // with the shared translator. submitURL is where SendLanguageFile posts (empty: sending off).
    TfmSelfTranslate(const QString &AppInternalName, const QString &AppVersion, const QString &submitURL, TMode mode,
                     QWidget *parent = nullptr);
    ~TfmSelfTranslate() override;

    // Runs the editor modally, in edit mode when the current language is the user's own
    // «language-country». Answers aLanguage, or the edited language after a successful save.
    static QString ShowSelfTranslate(const QString &aLanguage, const QString &AppInternalName,
                                     const QString &AppVersion, const QString &submitURL, QWidget *parent = nullptr);
    // Sends a language file and tells the user the server's answer or the failure. True when the
    // server answered. An empty submitURL sends nothing and says nothing.
    static bool SendLanguageFile(const QString &aLanguage, const QString &aFileName, const QString &AppInternalName,
                                 const QString &AppVersion, const QString &submitURL, QWidget *parent = nullptr);

    // The language code of the selected entry; empty when nothing is selected.
    static QString GetSelectedLanguage(const QComboBox *cb);
    void ShowBasedOnControls(bool show);
    // Create mode: the new language's list; edit mode: the existing translations' list.
    QString TargetLanguage() const;
    QString ReferenceLanguage() const;
    bool Dirty() const { return FDirty; }
    const TTranslationGrid &Grid() const { return FGrid; }

    // ITranslatable
    void Translate(quint16 iKey, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

private:
    void createControls();
    void fillLists();
    void applyTexts();
    void showGrid();
    bool createMode() const;
    void btLoadClick();
    void btSaveClick();
    void listChange();
    void listTranslationChange(int row, int column);
    // Writes the grid, asking for another file after a failure; empty when the user gave up.
    QString writeLanguageFile(const QString &fileName);

    bool FDirty = false;
    QString UrlSubmit;
    QString AppName;
    QString AppVer;
    TTranslationGrid FGrid;
    TTranslationTexts FTexts;

    QRadioButton *rbCreateNewTranslation = nullptr;
    QRadioButton *rbEditExistingTranslation = nullptr;
    QComboBox *cbLanguageLocale = nullptr;
    QLabel *laBasedOn = nullptr;
    QComboBox *cbExistingLanguageLocale = nullptr;
    QPushButton *btLoad = nullptr;
    QLabel *laStep3 = nullptr;
    QTableWidget *listTranslation = nullptr;
    QPushButton *btSave = nullptr;
};
