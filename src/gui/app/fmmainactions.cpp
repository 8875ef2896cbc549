// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/fmmain.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include "core/app/conversionsession.h"
#include "core/app/loadreport.h"
#include "core/app/productidentity.h"
#include "core/app/qiffilename.h"
#include "core/app/recentfiles.h"
#include "core/app/settingskeys.h"
#include "core/import/csvprofiles.h"
#include "core/import/rolechecklist.h"
#include "core/import/dateorderproof.h"
#include "core/recognition/datehelper.h"
#include "core/output/parsedtransactionview.h"
#include "core/output/qiftargets.h"
#include "core/recognition/datehelper.h"
#include "gui/app/accountmappingpanel.h"
#include "gui/app/cursorguard.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/flagguard.h"
#include "gui/app/lostcharacterwarning.h"
#include "gui/app/mappingpage.h"
#include "gui/app/productlinks.h"
#include "gui/app/qifcheckprompt.h"
#include "gui/app/reviewgridmodel.h"
#include "gui/app/settingsautosave.h"
#include "gui/import/columnrolebar.h"
#include "gui/import/fmcsvmapper.h"
#include "gui/import/rawtextview.h"
#include "gui/import/sourcetablemodel.h"
#include "gui/update/fmabout.h"

// --- loading ----------------------------------------------------------------------------------

bool TfmMain::FileBoxNamesFile() const
{
    // The box's text counts only after trimming, so surrounding spaces typed or pasted with a path
    // do not stop a load; a directory or a missing path answers false.
    const QString name = edFileName->text().trimmed();
    return !name.isEmpty() && QFileInfo(name).isFile();
}

void TfmMain::LoadFiles(const QStringList &fileNames)
{
    // A load already running, an empty list or a load that failed or was cancelled returns here,
    // so the file box, the open folder and the recent files keep what they showed before.
    if (FLoading || fileNames.isEmpty() || !LoadFileList(fileNames))
        return;
    // With several files the box shows only the last one, and the next open dialog starts in that
    // file's folder.
    edFileName->setText(QDir::toNativeSeparators(fileNames.constLast()));
    FOpenFolder = QFileInfo(fileNames.constLast()).absolutePath();
    // Only names that are still regular files go to the recent list: of three dropped names where
    // one has vanished since, two are remembered.
    QStringList existing;
    for (const QString &fileName : fileNames) {
        if (QFileInfo(fileName).isFile())
            existing.append(fileName);
    }
    RecentFiles::Remember(existing);
}

void TfmMain::AfterLoad(bool fileLoad)
{
    // Rows added while the load ran are made visible in the Source table before the rest of the
    // window is refreshed from them.
    FSourceModel->Publish();
    FProgress->setVisible(false);
    // Only a file load offers its payees and categories to the rule editors.
    if (fileLoad)
        RefreshMappingPage();
    // The account boxes are refreshed after every load, whether it came from a file or a paste.
    FAccountPanel->Refresh();
    UpdateAvailableControls();
    // The profile used and the rows offered to the rule editors.
    if (FAutoSave)
        FAutoSave->Schedule();
}

void TfmMain::btReadFileClick()
{
    if (FLoading)
        return;
    const QString boxText = edFileName->text().trimmed();
    // The start folder is chosen once: the folder of the path in the box if it exists, else
    // Downloads or Documents. After that it follows the last load or pick.
    if (FOpenFolder.isEmpty()) {
        const QString boxFolder = boxText.isEmpty() ? QString() : QFileInfo(boxText).absolutePath();
        FOpenFolder = !boxFolder.isEmpty() && QFileInfo(boxFolder).isDir() ? boxFolder : DownloadsFolder();
    }
    if (!boxText.isEmpty())
        FOpenName = QFileInfo(boxText).fileName();

    QFileDialog dialog(this, FTexts.Text(TMainKey::OpenDialogTitle), FOpenFolder);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("(CSV,TXT,Excel Files) (*.csv *.CSV *.txt *.TXT *.xls* *.XLS* *.htm* *.HTM* "
                                          "*.tab *.TAB)"),
                           QStringLiteral("%1 (*)").arg(FTexts.Text(TMainKey::AllFiles))});
    if (!FOpenName.isEmpty())
        dialog.selectFile(FOpenName);
    // A cancelled dialog loads nothing; the chosen files go through LoadFiles, so they also update
    // the box and recent files.
    if (TDialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    LoadFiles(dialog.selectedFiles());
}

QString TfmMain::DownloadsFolder() const
{
    // The Downloads folder under home is tried first; when it is missing, the platform's documents
    // folder is used.
    const QString downloads = QDir::homePath() + QStringLiteral("/Downloads");
    if (QFileInfo(downloads).isDir())
        return downloads;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void TfmMain::edFileNameReturn()
{
    if (FLoading)
        return;
    // Return on a box naming an existing file reloads it directly through LoadFileList, which
    // leaves recent files as they were; any other text opens the browse dialog instead.
    if (FileBoxNamesFile())
        LoadFileList({edFileName->text().trimmed()});
    else
        btReadFileClick();
}

void TfmMain::btPasteFromClipboardClick()
{
    if (FLoading)
        return;
    // An empty clipboard is still passed to the session so that it reports the empty clipboard
    // itself; only non-empty text is loaded.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        // Says that the clipboard is empty; nothing is loaded.
        FSession->Paste(text);
        return;
    }
    PasteText(text);
}

void TfmMain::ReloadCSVFile()
{
    // Without raw lines from an earlier load there is nothing to read again, so profile and role
    // changes before the first load only change the session's choices.
    if (FLoading || FSession->RawLines().isEmpty())
        return;
    // The reload keeps the last label and passes fileLoad false, so the rule editors are not
    // offered new payees and categories. It counts as completed only when the statement read and
    // every column the profile names was found.
    RunLoad(FSession->LastLabel(), [](TConversionSession &copy) {
        // A profile that names columns the statement lacks reads nothing (and says so).
        return copy.ReloadCSVFile() == TLoadStatus::Loaded && copy.MissingProfileColumns().isEmpty();
    }, false);
}

// "Parse as is", the year and the two decimal boxes read the named file again.
void TfmMain::ReloadFileFromBox()
{
    if (FLoading || !FileBoxNamesFile())
        return;
    LoadFileList({edFileName->text().trimmed()});
}

void TfmMain::UpdateAvailableControls()
{
    // This only enables Review Mapping; nothing here disables it again once a load succeeded.
    if (!FSession->LoadList().isEmpty())
        btReviewMapping->setEnabled(true);
    UpdateRoleChecklist();
}

void TfmMain::UpdateRoleChecklist()
{
    const bool loaded = !FSession->LoadList().isEmpty();
    QHash<QString, QString> roles;
    if (loaded) {
        // Each column maps to its role names joined by " + ". Every part is replaced by the role
        // bar's caption for it, so a column read as two roles shows both captions joined the same
        // way.
        roles = RoleChecklist::ColumnRoles(FSession->Config());
        for (QString &role : roles) {
            QStringList parts = role.split(QStringLiteral(" + "));
            for (QString &part : parts)
                part = FRoleBar->RoleCaption(part);
            role = parts.join(QStringLiteral(" + "));
        }
    }
    // Captions that changed need room; a load fits its columns already.
    if (FSourceModel->SetRoles(roles) && !roles.isEmpty())
        FitSourceColumns();
    FRoleBar->SetColumns(loaded ? FSourceModel->Header() : QStringList(), roles, FSession->Config());
    // The role bar shows only when something is loaded, the parsed table (not the raw text) is the
    // current Source page and the bar has at least one column button.
    FRoleBar->setVisible(loaded && pcSource->currentWidget() == CSVView && FRoleBar->Button(0));
    btSaveRolesProfile->setEnabled(loaded);
    // With nothing loaded, an empty TMissing is used, so no lack is listed and Convert and the
    // menu's Save follow its Any().
    const RoleChecklist::TMissing missing = loaded ? RoleChecklist::Missing(FSession->Config()) : RoleChecklist::TMissing();
    QStringList lacking;
    if (missing.Date)
        lacking.append(FTexts.Text(TMainKey::MissingDateColumn));
    if (missing.Amount)
        lacking.append(FTexts.Text(TMainKey::MissingAmountColumn));
    // The MissingRoles text gets its %s replaced by the lacking items joined with "; ", e.g. the
    // date and amount texts when both are missing.
    const QString text = lacking.isEmpty() ? QString() : FTexts.Text(TMainKey::MissingRoles).replace(u"%s"_qs, lacking.join(u"; "_qs));
    laMissingRoles->setText(text);
    laMissingRoles->setVisible(!text.isEmpty());
    // A conversion without dates or amounts would write nothing a finance program can use.
    btSave->setEnabled(!missing.Any());
    mnSave->setEnabled(!missing.Any());
    // The tooltip gives the disabled button its reason; an empty text clears it once both columns
    // exist.
    btSave->setToolTip(text);
}

void TfmMain::UpdateProfileList()
{
    FSession->UpdateProfileList();
    // Blocking the box's signals keeps clear, addItems and setCurrentIndex from firing
    // cbProfilesChange, which would reload the statement for each step.
    const QSignalBlocker blocker(cbProfiles);
    cbProfiles->clear();
    cbProfiles->addItems(FSession->Profiles());
    // Entry 0 of the session's list is the automatic profile and gets the translated "[auto]" text
    // in place of its stored name.
    cbProfiles->setItemText(0, AutoProfileText());
    cbProfiles->setCurrentIndex(FSession->ProfileIndex());
}

void TfmMain::cbProfilesChange()
{
    FSession->SetProfileIndex(cbProfiles->currentIndex());
    ReloadCSVFile();
}

// --- review mapping ---------------------------------------------------------------------------

void TfmMain::btReviewMappingClick()
{
    if (FLoading)
        return;
    const QString folder = FSession->ProfilesFolder();
    // The suggested name is derived from the profile in use and the profiles folder before the
    // dialog opens.
    QString name = TCSVProfiles::SuggestName(folder, FSession->CurrentProfileName());
    TCSVConfig config = FSession->Config();
    for (;;) {
        // The mapper edits config and name in place, so when the loop repeats after a refused
        // name, the dialog reopens with every earlier edit. Cancel or an empty name ends without
        // saving.
        if (!TfmCSVMapper::DoCSVMapping(FSession->RawLines(), config, name, this, FSourceModel) || name.isEmpty())
            return;
        bool badName = false;
        if (SaveProfile(name, config, badName))
            break;
        // A refused name opens the dialog again with every edit kept, for another name.
        if (!badName)
            return;
    }
    UseSavedProfile(name);
}

void TfmMain::ChooseColumnRole(const QString &column, int role)
{
    if (FLoading)
        return;
    // The session records the role for that column name; reading again applies it at once, and
    // does nothing when no raw lines are loaded.
    FSession->ChooseColumnRole(column, role);
    ReloadCSVFile();
}

void TfmMain::btSaveRolesProfileClick()
{
    if (FLoading || FSession->LoadList().isEmpty())
        return;
    QString name = TCSVProfiles::SuggestName(FSession->ProfilesFolder(), FSession->CurrentProfileName());
    // The roles the statement is read with now are copied once; each retry after a refused name
    // saves the same config under the new name.
    const TCSVConfig config = FSession->Config();
    for (;;) {
        QInputDialog ask(this);
        ask.setWindowTitle(FTexts.Text(TMainKey::SaveRolesProfileTitle));
        ask.setLabelText(FTexts.Text(TMainKey::ProfileNameLabel));
        ask.setTextValue(name);
        if (TDialogRunner::Exec(ask) != QDialog::Accepted)
            return;
        // The typed name is trimmed; an empty one ends the loop as a cancel would.
        name = ask.textValue().trimmed();
        if (name.isEmpty())
            return;
        bool badName = false;
        if (SaveProfile(name, config, badName))
            break;
        if (!badName)
            return;
    }
    UseSavedProfile(name);
}

bool TfmMain::SaveProfile(const QString &name, const TCSVConfig &config, bool &badName)
{
    const TCSVProfileResult saved = TCSVProfiles::Save(FSession->ProfilesFolder(), name, config);
    // badName is set before the success check, so a successful save always leaves it false.
    badName = saved.ResultCode == TCSVProfileResult::Code::InvalidName;
    if (saved.Ok())
        return true;
    // A refused name is shown with the name put into the message's %s; any other failure adds the
    // save result's details on a second line.
    ShowMessage(badName ? FTexts.Text(TMainKey::InvalidProfileName).replace(QStringLiteral("%s"), name)
                        : FTexts.Text(TMainKey::CannotSaveFile) + QStringLiteral("\n") + saved.Details,
                TMessageKind::Error);
    return false;
}

void TfmMain::UseSavedProfile(const QString &name)
{
    // The setting is written before the list is rebuilt, so the new profile is the remembered
    // current one even if selecting it fails.
    WriteSettingText(TSetting::CurrentProfile, name);
    UpdateProfileList();
    // Index 0 is the automatic entry, so only a saved profile found at 1 or above is selected in
    // the box, with signals blocked, and then used to read the statement again.
    if (FSession->SelectProfile(name) && FSession->ProfileIndex() >= 1) {
        const QSignalBlocker blocker(cbProfiles);
        cbProfiles->setCurrentIndex(FSession->ProfileIndex());
        ReloadCSVFile();
    }
}

// --- review grid ------------------------------------------------------------------------------

// Read from the ranges of the selection: a range over every column selects its rows whole,
// and only the rows of narrower ranges are asked about one by one. (Asking the selection model
// for its selected rows tests every column of every row: seconds for a million rows.)
QList<qsizetype> TfmMain::SelectedRows() const
{
    const QItemSelectionModel *selection = lvImport->selectionModel();
    const int rowCount = FGridModel->rowCount();
    const int lastColumn = FGridModel->columnCount() - 1;
    // One flag per grid row plus a running count lets overlapping ranges count a row once. The
    // count also lets the final scan stop at the last selected row.
    std::vector<bool> selected(std::size_t(std::max(rowCount, 0)), false);
    qsizetype count = 0;
    for (const QItemSelectionRange &range : selection->selection()) {
        if (!range.isValid() || range.parent().isValid() || range.model() != FGridModel)
            continue;
        // A range reaching from column 0 to the last column covers its rows whole. A narrower
        // range counts a row only if isRowSelected says all its columns are selected, e.g. column
        // 1 alone on row 5 does not count it.
        const bool wholeRows = range.left() <= 0 && range.right() >= lastColumn;
        // Rows are clamped to the grid's current row count so a range left over from a larger
        // model cannot index past the flags.
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < rowCount; ++row) {
            if (!selected[std::size_t(row)] && (wholeRows || selection->isRowSelected(row))) {
                selected[std::size_t(row)] = true;
                ++count;
            }
        }
    }
    QList<qsizetype> rows;
    rows.reserve(count);
    // The ascending scan stops once count rows are collected, so a selection at the top of a
    // million rows returns quickly.
    for (int row = 0; row < rowCount && rows.size() < count; ++row) {
        if (selected[std::size_t(row)])
            rows.append(row);
    }
    return rows;
}

void TfmMain::UpdateSelectionPanel()
{
    paSelection->setVisible(lvImport->selectionModel() && lvImport->selectionModel()->hasSelection());
}

void TfmMain::SelectionButtonClick(int tag)
{
    const QList<qsizetype> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // FRefilling makes ReviewChanged refill the rows in place, so checks, sort order and selection
    // survive; it is cleared when the guard goes out of scope.
    TFlagGuard refilling(FRefilling);
    switch (tag) {
    // Tags 0 and 1 check and uncheck the selected rows, 2 changes their amount sign; any other tag
    // does nothing.
    case 0:
    case 1:
        FSession->Review().CheckRows(rows, tag == 0);
        FGridModel->ChecksChanged();
        break;
    case 2:
        FSession->ChangeSign(rows);
        break;
    default:
        break;
    }
}

void TfmMain::lvImportHeaderClick(int column)
{
    TCursorGuard hourglass;
    // A large grid is sorted on another thread while this one handles its events: no load may
    // replace the transactions that thread reads.
    const TFlagGuard sorting(FLoading);
    FGridModel->SortByColumn(column);
    const auto direction = FSession->Review().SortDirection(column);
    // The indicator shows the direction the session's review rows now hold for that column, so
    // repeated clicks show the order it toggled to.
    lvImport->horizontalHeader()->setSortIndicator(
        column, direction == TReviewRows::TSortDirection::Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TfmMain::cbShowDatesChange()
{
    FSession->Options().ShowDates = cbShowDates->currentText();
    // The chosen format is stored in the options and set process-wide for the transaction view
    // after normalizing; the grid then only redraws its rows.
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(cbShowDates->currentText()));
    FGridModel->RowsRefilled();
}

void TfmMain::cbTargetChange()
{
    FSession->SetTargetIndex(cbTarget->currentIndex());
    // A target whose rules fix a date format disables the format box; an empty fixed format leaves
    // it editable.
    const auto fixed = QIFTargetRules(QIFTargetFromIndex(FSession->Options().TargetIndex)).DateFormat;
    // The box shows the session's date format for the new target without emitting its own change
    // signal.
    const QSignalBlocker blocker(edQIFDateFormat);
    edQIFDateFormat->setCurrentText(FSession->Options().DateFormat);
    edQIFDateFormat->setEnabled(fixed.empty());
}

// --- convert ----------------------------------------------------------------------------------

void TfmMain::btSaveClick()
{
    if (FLoading)
        return;
    // Rules typed on the mapping page count even when the focus never left their editor.
    if (FMappingPage->FinishEditing()) {
        const TFlagGuard refilling(FRefilling);
        FSession->RepopulateItems();
    }
    const QList<TParsedTransaction *> list = FSession->PrepareTransactionList();
    if (list.isEmpty())
        return;
    bool lostTextsAccepted = false;
    // The warning about characters the output encoding cannot hold may stop the save; whether its
    // texts were accepted is passed on to the later QIF check prompt.
    if (!TLostCharacterWarning::ConfirmSave(this, *FSession, list, *cbTarget, *QIFOutputEncoding, &lostTextsAccepted))
        return;
    // The save folder defaults to the loaded file's folder only once; after a save it stays where
    // the last QIF went.
    if (FSaveFolder.isEmpty() && !edFileName->text().trimmed().isEmpty())
        FSaveFolder = QFileInfo(edFileName->text().trimmed()).absolutePath();
    FSaveName = FSession->SuggestedQIFFileName();

    QFileDialog dialog(this, FTexts.Text(TMainKey::SaveDialogTitle), FSaveFolder);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("(*.qif) (*.qif)")});
    dialog.selectFile(FSaveName);
    if (TDialogRunner::Exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // The chosen name is given the QIF extension before saving, and its folder is remembered
        // even when the check prompt then cancels.
        const QString name = QIFFileName::WithQIFExtension(dialog.selectedFiles().first());
        FSaveFolder = QFileInfo(name).absolutePath();
        if (!QIFCheckPrompt::ConfirmSave(this, *FSession, list, lostTextsAccepted))
            return;
        bool written = false;
        {
            // The wait cursor is restored before the file is opened in its program, because the
            // guard's scope ends first.
            TCursorGuard hourglass;
            written = FSession->SaveQIFFile(name, list);
        }
        if (written && OpenAfterSave->isChecked())
            QDesktopServices::openUrl(QUrl::fromLocalFile(name));
        // Written or not, the session remembered this conversion's account names.
        FAccountPanel->Refresh();
    }
}

// --- menus ------------------------------------------------------------------------------------

void TfmMain::OpenMappingFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(FSession->ProfilesFolder()));
}

void TfmMain::OpenOnlineHelp()
{
    QDesktopServices::openUrl(QUrl(ProductLinks::SupportPage()));
}

void TfmMain::ShowAbout()
{
    TfmAbout::ShowAbout(ProductIdentity::ProductName(), ProductIdentity::VersionText(), ProductLinks::ProductPage(),
                        this);
}

// --- what the session reports -----------------------------------------------------------------

bool TfmMain::ShowMessage(const QString &text, TMessageKind kind)
{
    // Information with a single OK button is the default; Error and Warning change only the icon,
    // and Question adds Yes and No.
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (kind == TMessageKind::Error) {
        icon = QMessageBox::Critical;
    } else if (kind == TMessageKind::Warning) {
        icon = QMessageBox::Warning;
    } else if (kind == TMessageKind::Question) {
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
    }
    // The session's fixed messages arrive in English; those with a key are shown translated.
    QMessageBox box(icon, ProductIdentity::ProductName(), FTexts.TranslateBuiltIn(text), buttons, this);
    // The answer is true only for Yes, so messages other than questions always answer false.
    return TDialogRunner::Exec(box) == QMessageBox::Yes;
}

void TfmMain::ShowStatus(const QString &text)
{
    // The status text sets the label; the button's URL, caption (open folder or help) and
    // visibility come from the session's help panel state.
    const THelpPanel &panel = FSession->HelpPanel();
    laHelpHint->setText(text);
    FHintURL = panel.ButtonURL();
    btHint->setText(FTexts.Text(panel.ButtonOpensFolder() ? TMainKey::OpenFolder : TMainKey::Help));
    btHint->setVisible(panel.ButtonVisible());
}

void TfmMain::ProcessPendingEvents()
{
    FSourceModel->Publish();
    // Work still running after its first progress step shows a bar beside the text: how far the
    // rows are read, or, once no new row comes (the rows are being filled), a busy bar.
    const qsizetype lines = FSession->RawLines().size();
    // The first call after SourceHeader shows nothing; from the second on, with raw lines present,
    // the bar appears. E.g. 1000 lines and row 250 reached since the last call give a range of 0
    // to 1000 at 250, while no new row gives the busy range 0 to 0.
    if (++FProgressTicks > 1 && lines > 0) {
        if (FLastRowNumber != FProgressRow) {
            // Line counts are capped at the largest int because the progress bar takes int bounds.
            FProgress->setRange(0, int(std::min<qsizetype>(lines, std::numeric_limits<int>::max())));
            FProgress->setValue(int(std::min<qsizetype>(FLastRowNumber, FProgress->maximum())));
        } else {
            FProgress->setRange(0, 0);
        }
        FProgress->setVisible(true);
    }
    FProgressRow = FLastRowNumber;
    // Only non-input events run here, so clicks and keys cannot start other work while rows are
    // read or filled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmMain::SourceHeader(const QStringList &header, const QStringList &lines, QChar separator)
{
    FSourceModel->SetHeader(header, lines, separator);
    // Column -1 clears the sort indicator, because a new header means a new unsorted table.
    CSVView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Resetting the counters makes the next ProcessPendingEvents count as a first step again, so a
    // short load never shows the bar.
    FProgressTicks = 0;
    FLastRowNumber = 0;
    FProgressRow = 0;
}

void TfmMain::SourceRow(unsigned rowNumber, const QStringList &)
{
    // Only the row number is passed to the model; its cells are not used here.
    FSourceModel->AddRow(rowNumber);
    FLastRowNumber = rowNumber;
}

void TfmMain::RowsLeftOut(const std::vector<TLeftOutRow> &rows)
{
    for (const TLeftOutRow &r : rows)
        FSourceModel->MarkLeftOut(r.Line, FTexts.TranslateBuiltIn(LeftOutReasonText(r.Reason)));
}

void TfmMain::ReviewChanged()
{
    // Reports that arrive before the grid model exists are ignored.
    if (!FGridModel)
        return;
    // Whatever work showed the bar is done with the rows.
    FProgress->setVisible(false);
    // A refill keeps row identity, so only the cells are redrawn; the balance, column widths and
    // selection panel stay as they are.
    if (FRefilling) {
        FGridModel->RowsRefilled();
        return;
    }
    // A rebuild recomputes the balance proof before the grid resets, then fits the columns and
    // shows or hides the selection buttons.
    UpdateProof();
    FGridModel->RowsRebuilt();
    lvImport->resizeColumnsToContents();
    UpdateSelectionPanel();
}

void TfmMain::LoadFinished(bool foundTransactions)
{
    FSourceModel->Publish();
    FitSourceColumns();
    meFileSource->SetLines(FSession->RawLines());
    FProgress->setVisible(false);
    UpdateAvailableControls();
    ShowDateOrder();
    // A load with transactions opens the Transactions page over the parsed table; one without
    // opens the Source page on the raw text, so the user sees what was read.
    if (foundTransactions) {
        pcMain->setCurrentWidget(tsTransactions);
        pcSource->setCurrentWidget(CSVView);
    } else {
        pcMain->setCurrentWidget(tsSource);
        pcSource->setCurrentWidget(meFileSource);
    }
}

void TfmMain::FitSourceColumns()
{
    CSVView->resizeColumnsToContents();
    for (int c = 0; c < FSourceModel->columnCount(); ++c) {
        // The caption may carry the column's role on a second line, in bold.
        const QVariant font = FSourceModel->headerData(c, Qt::Horizontal, Qt::FontRole);
        // Each column's caption width is measured with the font the model gives for it, falling
        // back to the header's font.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : CSVView->horizontalHeader()->font());
        int wanted = 0;
        for (const QString &line : FSourceModel->headerData(c, Qt::Horizontal).toString().split(u'\n'))
            wanted = std::max(wanted, metrics.horizontalAdvance(line) + 20);
        // Columns are only widened here, never narrowed below the width their contents already
        // need.
        if (CSVView->columnWidth(c) < wanted)
            CSVView->setColumnWidth(c, wanted);
    }
}

// --- help panel -------------------------------------------------------------------------------

QString TfmMain::SetHint(const QString &s, bool AsIs)
{
    return FSession->SetHint(s, AsIs);
}

void TfmMain::RefreshMappingPage()
{
    FMappingPage->Refresh();
}

void TfmMain::ScrollViewUnderMouse(int delta)
{
    // FGridUnderMouse must be set before this is called. A negative delta, a wheel turned toward
    // the user, steps one line down.
    QScrollBar *bar = FGridUnderMouse->verticalScrollBar();
    bar->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

// The input date order of the loaded statement and why, under the input dates box; the swap only
// when the dates read both day first and month first.
void TfmMain::ShowDateOrder()
{
    const TDateOrderProof &order = FSession->DateOrder();
    laDateOrder->setText(DateOrderText(order));
    // The label and the swap button stay hidden until the session has decided an order; the swap
    // also needs dates that read both ways.
    laDateOrder->setVisible(order.Decided());
    btSwapDayMonth->setVisible(order.Decided() && order.DayMonthSwappable());
}

// Why the dates read as they do, in the window's language: the order's pattern ("D/M/Y") and, for
// a proof by one cell, that cell.
QString TfmMain::DateOrderText(const TDateOrderProof &order) const
{
    if (!order.Decided())
        return {};
    using K = TMainKey;
    // Each decided reason picks its own text; Setting and NoNumericDates both fall through to the
    // setting text.
    const K key = [&order] {
        switch (order.Reason) {
        case TDateOrderReason::ProvedByCell:
            return K::DateOrderProvedByCell;
        case TDateOrderReason::SmallestSpan:
            return K::DateOrderSmallestSpan;
        case TDateOrderReason::DottedDates:
            return K::DateOrderDottedDates;
        case TDateOrderReason::Chosen:
            return K::DateOrderChosen;
        case TDateOrderReason::Setting:
        case TDateOrderReason::NoNumericDates:
            break;
        }
        return K::DateOrderSetting;
    }();
    const QString orderNames[] = {TDateHelper::MDY, TDateHelper::DMY, TDateHelper::YMD};
    QString text = FTexts.Text(key);
    const qsizetype first = text.indexOf(u"%s");
    if (first >= 0)
        text.replace(first, 2, orderNames[std::clamp(order.Order, 0, 2)]);
    // The second %s is searched after the first one's position and is filled with the proving cell
    // only for a proof by one cell; other texts keep it unreplaced.
    const qsizetype second = text.indexOf(u"%s", first < 0 ? 0 : first + 1);
    if (second >= 0 && key == K::DateOrderProvedByCell)
        text.replace(second, 2, order.ProvingCell);
    return text;
}

// The swapped order becomes the input date order; changing the box reloads the statement.
void TfmMain::btSwapDayMonthClick()
{
    const QString swapped = FSession->SwapDayAndMonth();
    // Setting a different text fires the box's change handler, which reloads. When the box already
    // shows the swapped order, no signal comes, so the statement is read again directly.
    if (cbInputDateFormat->currentText() != swapped)
        cbInputDateFormat->setCurrentText(swapped);
    else
        ReloadCSVFile();
}
