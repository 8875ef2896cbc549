// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/i18n/fmselftranslate.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/productidentity.h"
#include "core/i18n/languagechoices.h"
#include "core/i18n/translationsubmission.h"
#include "core/i18n/varnolttranslator.h"
#include "core/platform/systemlocales.h"
#include "gui/app/cursorguard.h"
#include "gui/app/dialogrunner.h"

namespace
{

// The size the dialog opens with (see createControls). The layouts decide the rest.
constexpr int designedWidth = 591;
constexpr int designedHeight = 421;
// The two columns of listTranslation: the reference text is read-only, and only the translation
// column is edited and written back to FGrid.
constexpr int originalColumn = 0;
constexpr int translationColumn = 1;

// Every message uses the product name as its title. Callers compare the returned value with
// QMessageBox buttons, as btSaveClick does with Yes.
int showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    QMessageBox box(icon, ProductIdentity::ProductName(), text, buttons, parent);
    return TDialogRunner::Exec(box);
}

void fillList(QComboBox *cb, const QList<TLanguageChoice> &choices)
{
    // Signals are blocked so that clearing and refilling does not fire currentIndexChanged, which
    // would reach listChange and reload the grid for each added entry.
    const QSignalBlocker blocker(cb);
    cb->clear();
    for (const TLanguageChoice &choice : choices) {
        // Each entry carries its language code as item data, which GetSelectedLanguage reads back.
        // If several choices are marked Current, the last one stays selected.
        cb->addItem(choice.Caption, choice.Language);
        if (choice.Current)
            cb->setCurrentIndex(cb->count() - 1);
    }
}

} // namespace

TfmSelfTranslate::TfmSelfTranslate(const QString &AppInternalName, const QString &AppVersion,
                                   const QString &submitURL, TMode mode, QWidget *parent)
    : QDialog(parent)
    , UrlSubmit(submitURL)
    , AppName(AppInternalName)
    , AppVer(AppVersion)
    , FTexts(u"TfmSelfTranslate")
{
    setObjectName(u"fmSelfTranslate"_qs);
    createControls();
    rbCreateNewTranslation->setChecked(mode == TMode::CreateNew);
    rbEditExistingTranslation->setChecked(mode == TMode::EditExisting);
    // Called directly because setChecked(false) on a button that is already unchecked sends no
    // toggled signal. In edit mode the lists' visibility would otherwise never be set.
    ShowBasedOnControls(mode == TMode::CreateNew);
    // The lists are filled before the first load, so TargetLanguage and ReferenceLanguage already
    // have selections.
    fillLists();
    btLoadClick();
    // Registers the dialog with the shared translator, which hands back this section's texts
    // through Translate and then PostTranslate. The destructor removes the registration.
    Translator().Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate()
{
    // Unregisters, so the shared translator keeps no pointer to the destroyed dialog.
    Translator().RemoveForm(this);
}

void TfmSelfTranslate::createControls()
{
    resize(designedWidth, designedHeight);
    rbCreateNewTranslation = new QRadioButton(this);
    rbCreateNewTranslation->setObjectName(u"rbCreateNewTranslation"_qs);
    rbEditExistingTranslation = new QRadioButton(this);
    rbEditExistingTranslation->setObjectName(u"rbEditExistingTranslation"_qs);
    cbLanguageLocale = new QComboBox(this);
    cbLanguageLocale->setObjectName(u"cbLanguageLocale"_qs);
    laBasedOn = new QLabel(this);
    laBasedOn->setObjectName(u"laBasedOn"_qs);
    cbExistingLanguageLocale = new QComboBox(this);
    cbExistingLanguageLocale->setObjectName(u"cbExistingLanguageLocale"_qs);
    btLoad = new QPushButton(this);
    btLoad->setObjectName(u"btLoad"_qs);
    laStep3 = new QLabel(this);
    laStep3->setObjectName(u"laStep3"_qs);
    listTranslation = new QTableWidget(0, 2, this);
    listTranslation->setObjectName(u"listTranslation"_qs);
    listTranslation->verticalHeader()->hide();
    listTranslation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    btSave = new QPushButton(this);
    btSave->setObjectName(u"btSave"_qs);

    auto *modes = new QHBoxLayout;
    modes->addWidget(rbCreateNewTranslation);
    modes->addWidget(rbEditExistingTranslation);
    modes->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(cbLanguageLocale, 1);
    lists->addWidget(laBasedOn);
    lists->addWidget(cbExistingLanguageLocale, 1);
    lists->addWidget(btLoad);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btSave);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(lists);
    layout->addWidget(laStep3);
    layout->addWidget(listTranslation, 1);
    layout->addLayout(buttons);

    // The two radio buttons share a parent and are auto-exclusive, so this one signal covers
    // switching in both directions.
    connect(rbCreateNewTranslation, &QRadioButton::toggled, this, [this](bool on) { ShowBasedOnControls(on); });
    connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::listChange);
    connect(cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this, &TfmSelfTranslate::listChange);
    connect(btLoad, &QPushButton::clicked, this, &TfmSelfTranslate::btLoadClick);
    connect(btSave, &QPushButton::clicked, this, &TfmSelfTranslate::btSaveClick);
    // Edits made by the user reach FGrid through listTranslationChange. showGrid blocks this
    // signal while it fills the table.
    connect(listTranslation, &QTableWidget::cellChanged, this, &TfmSelfTranslate::listTranslationChange);
    applyTexts();
}

void TfmSelfTranslate::fillLists()
{
    const TVarnoltTranslator &translator = Translator();
    const QList<quint32> locales = TSystemLocales::InstalledLocales();
    // The reference list holds only the languages that have translations. The target list in
    // create mode holds every language.
    fillList(cbExistingLanguageLocale, TLanguageChoices::ExistingTranslations(translator, locales));
    fillList(cbLanguageLocale, TLanguageChoices::AllLanguages(translator, locales));
}

void TfmSelfTranslate::applyTexts()
{
    using K = TSelfTranslateKey;
    setWindowTitle(FTexts.Text(K::Caption));
    rbCreateNewTranslation->setText(FTexts.Text(K::CreateNewTranslation));
    rbEditExistingTranslation->setText(FTexts.Text(K::EditExistingTranslation));
    laBasedOn->setText(u"Based on:"_qs);
    laStep3->setText(FTexts.Text(K::TranslationLabel));
    btLoad->setText(FTexts.Text(K::LoadButton));
    listTranslation->setHorizontalHeaderLabels({FTexts.Text(K::OriginalTitle), FTexts.Text(K::TranslationTitle)});
    btSave->setText(FTexts.Text(K::SaveButton));
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox *cb)
{
    // Empty for a null box or when nothing is selected, so FGrid.Load may receive an empty
    // language code.
    return cb && cb->currentIndex() >= 0 ? cb->currentData().toString() : QString();
}

void TfmSelfTranslate::ShowBasedOnControls(bool show)
{
    // Both the "Based on" caption and the new-language list are shown only in create mode. Edit
    // mode works on the existing translations' list alone.
    laBasedOn->setVisible(show);
    cbLanguageLocale->setVisible(show);
}

bool TfmSelfTranslate::createMode() const
{
    return rbCreateNewTranslation->isChecked();
}

QString TfmSelfTranslate::TargetLanguage() const
{
    // In edit mode the target and the reference come from the same box, so the grid edits a
    // translation against itself.
    return GetSelectedLanguage(createMode() ? cbLanguageLocale : cbExistingLanguageLocale);
}

QString TfmSelfTranslate::ReferenceLanguage() const
{
    return GetSelectedLanguage(cbExistingLanguageLocale);
}

void TfmSelfTranslate::btLoadClick()
{
    // Replaces the grid's rows for the chosen target and reference and redraws the table, dropping
    // any edits shown in it.
    FGrid.Load(Translator(), TargetLanguage(), ReferenceLanguage());
    showGrid();
}

void TfmSelfTranslate::listChange()
{
    // Once the user has edited the grid, choosing another language must not throw the work away;
    // only "Load" reloads then.
    if (!FDirty)
        btLoadClick();
}

void TfmSelfTranslate::showGrid()
{
    // Blocked so that filling the cells does not raise cellChanged and mark the dialog dirty.
    const QSignalBlocker blocker(listTranslation);
    // Setting the count to 0 first drops every old item before the new rows are made.
    listTranslation->setRowCount(0);
    listTranslation->setRowCount(int(FGrid.Rows().size()));
    for (int row = 0; row < listTranslation->rowCount(); ++row) {
        const TTranslationRow &line = FGrid.Rows().at(row);
        auto *original = new QTableWidgetItem(line.Source);
        original->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *translation = new QTableWidgetItem(line.Value);
        // Lines that are not editable (shown with a bold original) get a translation cell that
        // cannot be selected or edited.
        translation->setFlags(line.Editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                            : Qt::ItemIsEnabled);
        if (!line.Editable) {
            QFont bold = original->font();
            bold.setBold(true);
            original->setFont(bold);
        }
        // Table row i is FGrid.Rows()[i]. listTranslationChange relies on this when it passes its
        // row to SetValue.
        listTranslation->setItem(row, originalColumn, original);
        listTranslation->setItem(row, translationColumn, translation);
    }
}

void TfmSelfTranslate::listTranslationChange(int row, int column)
{
    if (column != translationColumn)
        return;
    const QTableWidgetItem *item = listTranslation->item(row, column);
    // FDirty is set only when the grid accepts the value. Once set, changing a language list no
    // longer reloads (see listChange).
    if (item && FGrid.SetValue(row, item->text()))
        FDirty = true;
}

void TfmSelfTranslate::btSaveClick()
{
    const QString target = TargetLanguage();
    const QString folder = Translator().GetPathToWrite();
    // A code that would leave the settings folder gets no name there; the save dialog asks.
    const QString proposed = TVarnoltTranslator::IsSafeLanguageCode(target) && !folder.isEmpty()
        ? folder + target + TVarnoltTranslator::LanguageFileExtension
        : QString();
    // An empty proposed name makes writeLanguageFile go straight to the save dialog.
    const QString written = writeLanguageFile(proposed);
    if (written.isEmpty())
        return;
    // The dialog is marked accepted once the file is written, before the question about sending.
    setResult(QDialog::Accepted);
    // The offer to send is made only when the written file exists and a submit URL was given.
    // Declining still closes the dialog as accepted.
    if (QFileInfo::exists(written) && !UrlSubmit.isEmpty()
        && showMessage(this, QMessageBox::Question, FTexts.Text(TSelfTranslateKey::SendQuestion),
                       QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
        SendLanguageFile(target, written, AppName, AppVer, UrlSubmit, this);
    accept();
}

QString TfmSelfTranslate::writeLanguageFile(const QString &fileName)
{
    QString name = fileName;
    // The loop ends only on a successful save (answers that name) or when the user cancels the
    // file dialog (answers empty).
    for (;;) {
        if (!name.isEmpty()) {
            const TLanguageFileSaveResult result = FGrid.Save(name);
            if (result.Ok())
                return name;
            // Only a write failure gets an error message. Any other failed result goes straight to
            // the file dialog.
            if (result.Code == TLanguageFileSaveResult::TCode::WriteFailed)
                showMessage(this, QMessageBox::Critical, FTexts.Text(TSelfTranslateKey::CannotSave));
        }
        // The file dialog starts from the name that failed, or from no name when none was
        // proposed.
        QFileDialog dialog(this, u"Save the language file"_qs, name);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(u"(*.lng)"_qs);
        if (TDialogRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        name = dialog.selectedFiles().first();
    }
}

QString TfmSelfTranslate::ShowSelfTranslate(const QString &aLanguage, const QString &AppInternalName,
                                            const QString &AppVersion, const QString &submitURL, QWidget *parent)
{
    const TVarnoltTranslator &translator = Translator();
    // Edit mode when the translator's current language equals its default language, create mode
    // otherwise.
    const TMode mode = translator.Language() == translator.GetDefaultLanguage() ? TMode::EditExisting
                                                                                 : TMode::CreateNew;
    TfmSelfTranslate editor(AppInternalName, AppVersion, submitURL, mode, parent);
    if (TDialogRunner::Exec(editor) == QDialog::Accepted)
        return editor.TargetLanguage();
    return aLanguage;
}

bool TfmSelfTranslate::SendLanguageFile(const QString &aLanguage, const QString &aFileName,
                                        const QString &AppInternalName, const QString &AppVersion,
                                        const QString &submitURL, QWidget *parent)
{
    if (submitURL.trimmed().isEmpty())
        return false;
    // With no dialog instance, a local text set is filled from the translator and removed again at
    // once, so the translator keeps no pointer to it.
    TTranslationTexts texts(u"TfmSelfTranslate");
    Translator().Translate(&texts);
    Translator().RemoveForm(&texts);

    TTranslationSubmissionResult result;
    {
        // The busy cursor lasts only for the send and is restored before any message box opens.
        const TCursorGuard busy;
        result = TTranslationSubmission::Send(submitURL, AppInternalName, AppVersion, aLanguage, aFileName);
    }
    if (result.Sent()) {
        showMessage(parent, QMessageBox::Information,
                    texts.Text(TSelfTranslateKey::ReceivedResponse) + u'\n' + result.Response);
        return true;
    }
    QString failure = texts.Text(TSelfTranslateKey::SendFailed);
    // Each "%s" in the translated failure text is replaced by SupportAddress.
    failure.replace(u"%s"_qs, SupportAddress.toString());
    showMessage(parent, QMessageBox::Information, failure);
    return false;
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString &value)
{
    // Called by the translator for each key of this section. PostTranslate then puts the texts on
    // the controls.
    FTexts.Set(iKey, value);
}

QString TfmSelfTranslate::GetTranslateSectionName() const
{
    return u"TfmSelfTranslate"_qs;
}

void TfmSelfTranslate::PostTranslate()
{
    // Reapplies every caption, so a change of language at run time also updates the open dialog.
    applyTexts();
}
