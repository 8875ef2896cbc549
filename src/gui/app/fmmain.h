// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include "core/app/sessionobserver.h"
#include "core/i18n/translatable.h"
#include "core/i18n/translationtexts.h"

class QAbstractScrollArea;
struct TDateOrderProof;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QMenu;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableView;
class QWidget;
class QGroupBox;
class TAccountMappingPanel;
class TBackgroundLoad;
struct TLoadEvents;
class TCheckCaption;
class TColumnRoleBar;
struct TCSVConfig;
class THelpFrame;
class TConversionSession;
class TLanguageMenu;
class TMappingPage;
class TQtTranslations;
class TSettingsAutoSave;
class TRawTextView;
class TReviewGridModel;
class TSourceTableModel;

// The main window: the input column, the Transactions, Source and mapping pages, the output
// column with the account mapping boxes, and the help panel. It owns the controls and the
// conversion session; every action is forwarded to the session and its outcome shown. The
// session reports back through ISessionObserver (messages, progress, source rows, review
// changes). Its texts come from the section "TfmMain" of the current language file.
class TfmMain : public QMainWindow, public ITranslatable, private ISessionObserver
{
    Q_OBJECT

public:
    // Creates the window hidden: settings bound and restored, controls filled, then the command
    // line's profile and files (parameters without the program) loaded. Nothing is shown until
    // show().
    explicit TfmMain(const QStringList &parameters = {}, QWidget *parent = nullptr);
    ~TfmMain() override;

    TConversionSession &Session() { return *FSession; }
    const TQtTranslations &QtTranslations() const { return *FQtTranslations; }
    // Whether this start is the first on this computer (the "installed" setting was missing).
    bool FirstTimeRun() const { return FFirstTimeRun; }
    TReviewGridModel *GridModel() const { return FGridModel; }
    TSourceTableModel *SourceModel() const { return FSourceModel; }

    // Every text the user reads, set in one place from the current translation.
    void ApplyTexts();
    // Every text the help panel may show: the default text, the load outcomes and the help of
    // each control of the window.
    QStringList HelpPanelTexts() const;

    // ITranslatable: the keys 10003-10461 of the window (help texts and load outcomes go to the
    // help table); PostTranslate applies them, grid column captions included.
    void Translate(quint16 iKey, const QString &value) override;
    QString GetTranslateSectionName() const override;
    void PostTranslate() override;

    // --- operations of the window (also driven by tests) ------------------------------------
    // Every load runs off the window thread (TBackgroundLoad) and returns when it has ended; the
    // window handles its events meanwhile, and a dialog with Cancel shows after a moment. A
    // cancelled load, or one that read nothing, leaves what was loaded as it was.
    // Loads each file in order in place of what is loaded; the transactions accumulate.
    void LoadFiles(const QStringList &fileNames);
    // Browse: the open dialog, then LoadFiles of the chosen files.
    void btReadFileClick();
    // Paste: the clipboard's text through the session.
    void btPasteFromClipboardClick();
    // Convert: the checked rows written to a QIF file chosen in the save dialog.
    void btSaveClick();
    // Review Mapping: the mapping dialog, the profile saved, the statement loaded again with it.
    void btReviewMappingClick();
    // A column's role chosen over the Source table (role: a position in MappableRoles::All(),
    // -1 for none); the statement is read again at once.
    void ChooseColumnRole(const QString &column, int role);
    // "Save as profile": the roles the statement is read with now, saved under a name asked for.
    void btSaveRolesProfileClick();
    // Whether Review Mapping can be used (something was loaded).
    void UpdateAvailableControls();
    // The Source table's role captions and the checklist of what a conversion still lacks;
    // Convert waits for a date and an amount column.
    void UpdateRoleChecklist();
    void ShowDateOrder();
    QString DateOrderText(const TDateOrderProof &order) const;
    void btSwapDayMonthClick();
    // The help panel's text for a control's name (tooltip text; empty when it has none).
    QString SetHint(const QString &s, bool AsIs);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // ISessionObserver
    bool ShowMessage(const QString &text, TMessageKind kind) override;
    void ShowStatus(const QString &text) override;
    void ProcessPendingEvents() override;
    void SourceHeader(const QStringList &header, const QStringList &lines, QChar separator) override;
    void SourceRow(unsigned rowNumber, const QStringList &row) override;
    void RowsLeftOut(const std::vector<TLeftOutRow> &rows) override;
    void ReviewChanged() override;
    // The balance line, the red rows and the Exported column for the rows loaded now.
    void UpdateProof();
    QWidget *CreateBalanceBar(QWidget *parent);
    void ShowNextBreak();
    void RebuildForgetHistoryMenu();
    void LoadFinished(bool foundTransactions) override;

    // Building the window.
    void CreateMenus();
    void CreateEditMenu();
    QWidget *CreateInputColumn();
    QWidget *CreateHelpPanel();
    QWidget *CreatePages();
    QWidget *CreateTransactionsPage();
    QWidget *CreateSourcePage();
    QWidget *CreateOutputColumn();
    void ConnectControls();
    void InstallHints();

    // Creation and closing.
    void RestoreControls();
    void RestorePlacement();
    void UpdateProfileList();
    // Saves config as the mapping profile name; a failure is shown (badName: the name was
    // refused) and answers false.
    bool SaveProfile(const QString &name, const TCSVConfig &config, bool &badName);
    // After a save: the profile remembered, listed, selected and the statement read with it.
    void UseSavedProfile(const QString &name);
    void FirstIdle();
    // The controls' state into the session's choices.
    void CollectControls();
    // Closing: the controls collected and every setting written (SaveSettings).
    void SaveControls();
    // Soon after a change while open: the same settings written, the editors left as they are.
    void AutoSaveControls();

    // Keyboard and desktop habits.
    void PasteStatementShortcut();
    void CopySelectedRows();
    void ToggleSelectedChecks();
    // Space on the grid; true when the key was used.
    bool GridKeyPress(QKeyEvent *event);
    void RebuildRecentMenu();

    // Actions.
    // Runs job on a copy of the session off the window thread; when it completes, the session
    // takes the copy's result over and the window shows it as a load of its own would (fileLoad:
    // a file was read). Answers whether it completed; the messages of a failed load are shown.
    bool RunLoad(const QString &label, const std::function<bool(TConversionSession &)> &job, bool fileLoad);
    void ShowLoadedTable(const TLoadEvents &events);
    // The files in place of what is loaded, the file box and recent files as they were.
    bool LoadFileList(const QStringList &fileNames);
    // A paste of text (not empty) in place of what is loaded.
    void PasteText(const QString &text);
    // Whether event is user input that a load running off the window thread holds back.
    bool HeldBackByLoad(const QEvent *event) const;
    void LoadCommandLineFiles();
    void ReloadCSVFile();
    void ReloadFileFromBox();
    void edFileNameReturn();
    void SelectionButtonClick(int tag);
    void UpdateSelectionPanel();
    void cbShowDatesChange();
    void cbTargetChange();
    void cbProfilesChange();
    void lvImportHeaderClick(int column);
    void OpenMappingFolder();
    void OpenOnlineHelp();
    void ShowAbout();
    void AfterLoad(bool fileLoad);
    void RefreshMappingPage();
    void FitSourceColumns();
    void ScrollViewUnderMouse(int delta);
    // The grid rows the selection covers whole, each once, in ascending order.
    QList<qsizetype> SelectedRows() const;
    QString DownloadsFolder() const;
    // "[auto]" in the current language: the first entry of the profile box.
    QString AutoProfileText() const;
    static void AddValues(QComboBox *box, const QStringList &values);
    void ShowEncodingCaptions(QComboBox *box) const;
    static void SelectValue(QComboBox *box, const QString &value);
    bool FileBoxNamesFile() const;

    std::unique_ptr<TConversionSession> FSession;
    std::unique_ptr<TBackgroundLoad> FBackgroundLoad;
    // Named on the command line; loaded once the event loop runs.
    QStringList FCommandLineFiles;
    std::unique_ptr<TQtTranslations> FQtTranslations;
    TReviewGridModel *FGridModel = nullptr;
    TSourceTableModel *FSourceModel = nullptr;

    // Input column.
    QScrollArea *FInputScroll = nullptr;
    THelpFrame *FHelpFrame = nullptr;
    QLineEdit *edFileName = nullptr;
    QPushButton *btReadFile = nullptr;
    QPushButton *btPasteFromClipboard = nullptr;
    QComboBox *cbProfiles = nullptr;
    QPushButton *btReviewMapping = nullptr;
    QLabel *laInputDateFormat = nullptr;
    QComboBox *cbInputDateFormat = nullptr;
    QLabel *laDateOrder = nullptr;           // why the loaded statement's dates read as they do
    QPushButton *btSwapDayMonth = nullptr;
    QLabel *laYear = nullptr;
    QSpinBox *edYear = nullptr;
    QLabel *laInputEncoding = nullptr;
    QComboBox *InputEncoding = nullptr;
    QGroupBox *rgCreditCardSwitch = nullptr;
    QRadioButton *rbChargesNegative = nullptr;
    QRadioButton *rbChargesPositive = nullptr;
    QCheckBox *ckNoBodyDetection = nullptr;
    QGroupBox *rgFieldSeparator = nullptr;
    QButtonGroup *FFieldSeparatorButtons = nullptr;
    QLabel *laTableStartLine = nullptr;
    QLabel *laMissingRoles = nullptr;
    QPushButton *btSaveRolesProfile = nullptr;
    TColumnRoleBar *FRoleBar = nullptr;
    QSpinBox *edTableStartLine = nullptr;
    QList<QRadioButton *> FFieldSeparatorRadios;
    QCheckBox *SwitchPayeeMemo = nullptr;
    TCheckCaption *laSwitchPayeeMemo = nullptr;

    // Help panel.
    QLabel *laHelpHint = nullptr;
    QPushButton *btHint = nullptr;
    QProgressBar *FProgress = nullptr;
    QString FHintURL;

    // Pages.
    QTabWidget *pcMain = nullptr;
    QWidget *tsTransactions = nullptr;
    QWidget *tsSource = nullptr;
    QWidget *tsMapping = nullptr;
    QTableView *lvImport = nullptr;
    QWidget *paSelection = nullptr;
    QLabel *laSelected = nullptr;
    QPushButton *btCheck = nullptr;
    QPushButton *btUncheck = nullptr;
    QPushButton *btAmountSign = nullptr;
    QLabel *laShowDates = nullptr;
    QComboBox *cbShowDates = nullptr;
    QPushButton *btSave = nullptr;
    QTabWidget *pcSource = nullptr;
    QTableView *CSVView = nullptr;
    TRawTextView *meFileSource = nullptr;
    TMappingPage *FMappingPage = nullptr;
    TSettingsAutoSave *FAutoSave = nullptr;

    // Output column.
    QScrollArea *FOutputScroll = nullptr;
    QLabel *laTarget1 = nullptr;
    QComboBox *cbTarget = nullptr;
    QCheckBox *ckMarkAllCleared = nullptr;
    TCheckCaption *laMarkAllCleared = nullptr;
    QLabel *laQIFOutputEncoding = nullptr;
    QComboBox *QIFOutputEncoding = nullptr;
    QGroupBox *gbDecimals = nullptr;
    QRadioButton *rbQIFOutDot = nullptr;
    QRadioButton *rbQIFOutComma = nullptr;
    QLabel *laQIFDecimalAmounts = nullptr;
    QSpinBox *edQIFDecimalAmounts = nullptr;
    QLabel *laQIFDecimalShares = nullptr;
    QSpinBox *edQIFDecimalShares = nullptr;
    QLabel *laQIFDateFormat = nullptr;
    QComboBox *edQIFDateFormat = nullptr;
    QCheckBox *DuplicatePayeeMemo = nullptr;
    TCheckCaption *laDuplicatePayeeMemo = nullptr;
    QCheckBox *OpenAfterSave = nullptr;
    TCheckCaption *laOpenAfterSave = nullptr;
    TAccountMappingPanel *FAccountPanel = nullptr;

    // Menus.
    QMenu *mnFile = nullptr;
    QAction *mnLoad = nullptr;
    QAction *mnSave = nullptr;
    QAction *mnOpenMappingFolder = nullptr;
    QMenu *mnOpenRecent = nullptr;
    QMenu *mnForgetHistory = nullptr;
    // The balance check line above the grid, with its button to the next row that breaks it.
    QWidget *paBalance = nullptr;
    QLabel *laBalance = nullptr;
    QPushButton *btNextBreak = nullptr;
    int FNextBreak = 0;
    QAction *mnExit = nullptr;
    QMenu *mnEdit = nullptr;
    QAction *mnPasteStatement = nullptr;
    QAction *mnCopy = nullptr;
    QAction *mnSelectAll = nullptr;
    QAction *mnCheck = nullptr;
    QAction *mnUncheck = nullptr;
    QAction *mnChangeSign = nullptr;
    QMenu *mnLanguage = nullptr;
    TLanguageMenu *FLanguageMenu = nullptr;
    QMenu *mnHelp = nullptr;
    QAction *mnOnlineHelp = nullptr;
    QAction *mnCheckForUpdates = nullptr;
    QAction *mnAbout = nullptr;

    // Dialog state: where the open and save dialogs start and which name they preset.
    QString FOpenFolder;
    QString FOpenName;
    QString FSaveFolder;
    QString FSaveName;

    // The window's texts in the current language.
    TTranslationTexts FTexts{u"TfmMain"};
    // The default help text before the translation that is being applied.
    QString FDefaultHintBefore;

    QAbstractScrollArea *FGridUnderMouse = nullptr;
    bool FFirstTime = false;
    bool FFirstTimeRun = false;
    bool FFirstShow = true;
    // Set while the window thread changes what is loaded (taking a load's result over, refilling
    // rows): pending events are let through without user input then, so no load can start
    // inside. While a load runs off the window thread, user input to the window is held back
    // instead (the progress dialog takes it), and a load started all the same cancels it.
    bool FLoading = false;
    // Set while the session refills rows it keeps (checks, order and selection stay).
    bool FRefilling = false;
    unsigned FLastRowNumber = 0;
    // The row number at the last progress step, and how many steps the current work took.
    unsigned FProgressRow = 0;
    int FProgressTicks = 0;
};
