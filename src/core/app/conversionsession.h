// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/app/accountmapping.h"
#include "core/app/helppanel.h"
#include "core/app/loadreport.h"
#include "core/app/payeecategorymapping.h"
#include "core/app/reviewrows.h"
#include "core/app/sessionobserver.h"
#include "core/app/sessionoptions.h"
#include "core/import/csvconfig.h"
#include "core/import/dateorderproof.h"
#include "core/model/parsedtransaction.h"
#include "core/history/exporthistory.h"
#include "core/history/loadedexportkeys.h"
#include "core/proof/balanceproof.h"

// The outcome of handing one statement to a loader.
enum class TLoadStatus {
    Loaded,      // the statement was read and parsed (it may have held no transaction)
    Missing,     // no such file
    Unsupported, // an extension no loader reads: nothing loaded, no message
    CannotRead,  // the file or text could not be read; the loader's message was shown
    Cancelled,   // its TLoadProgress was cancelled: the load stopped part way, without a message
};

// The conversion state and pipeline of the main window without its controls: the user's
// choices, the loaded transactions and the review rows, the raw statement text, the import
// configuration and the profile list, the payee/category mapping, the account mapping and the
// help panel; the loaders, LoadTransactions, the review operations, SaveQIFFile and the
// settings at creation and close. The window and the quiet command line both drive it; it
// talks back only through its ISessionObserver.
//
// Ownership: the session owns the transactions of every load since the last ClearListView
// (destroyed last to first); the review rows and the lists it hands out point at them. Accounts
// belong to the account registry and outlive them.
class TLoadProgress;
struct TQIFLostTexts;
struct TQIFUnknownActions;
struct TQIFOptions;

// Says how many texts of a written file lost characters in codePage, quotes the first of them and
// names the way to keep them: a UTF-8 target or the UTF-8 output encoding.
QString LostTextsMessage(const TQIFLostTexts &lost, int codePage);
// Says how many investment records carried an action that is no QIF action, quotes the first of
// those actions and says what was written instead.
QString UnknownActionsMessage(const TQIFUnknownActions &unknown);

class TConversionSession
{
public:
    // observer: not owned, may be null (nothing is shown); must outlive the session.
    explicit TConversionSession(ISessionObserver *observer = nullptr);
    ~TConversionSession();
    TConversionSession(const TConversionSession &) = delete;
    TConversionSession &operator=(const TConversionSession &) = delete;

    // --- creation and closing --------------------------------------------------------------
    // Binds the two settings files in the user's configuration folder. Read-only (a quiet
    // conversion): they are read and never written, not even rewritten as they were.
    static void BindSettings(bool readOnly = false);
    // The creation steps before the command line, widgets aside, on the bound settings:
    // ClearListView, every choice restored, DefaultYear := the current year, the first target's
    // date pattern when the first target is selected, the view date pattern, ProfilesFolder
    // (created when missing), the profile list and "CurrentProfile". Writes no setting.
    void RestoreSettings();
    // A windowed start on a computer without "installed": stores the day count and answers true
    // (FirstTimeRun). A quiet conversion never calls it, so it writes nothing.
    bool FirstStart();
    // The windowed creation after the command line: the remembered account names and account
    // mapping are read and the help panel shows its default text. A quiet conversion never
    // calls it, so its account names come from the statement, the defaults and the profile.
    // The panel shows the load report instead when the loads left rows out.
    void RestoreAfterCommandLine();
    // Closing: every setting written; the three rule editors are cleaned and their rules copied
    // into Options() first, and the remembered account names and mapping are written.
    void SaveSettings();
    // While the window is open, soon after a change: writes what SaveSettings would write (the
    // rules as they would be after cleaning), in one replacement of the settings file, but
    // leaves the editors and Options() as they are, so the user's half-made rows stay.
    void SaveSettingsKeepingEdits();

    // --- choices ---------------------------------------------------------------------------
    const TSessionOptions &Options() const { return FOptions; }
    // Changes take effect at the next load; the window runs ReloadCSVFile where a change reloads,
    // and UpdateTransactionsView after a change of SwitchPayeeMemo or PayeeMemoDuplicate.
    // Between RestoreSettings and SaveSettings the rule lists live in the editors of Mapping();
    // Options().PayeeMapping and its two siblings hold them only as read and as written.
    TSessionOptions &Options() { return FOptions; }
    // Selects a target and runs the target change: a target with a fixed output date pattern
    // puts that pattern into the output dates text.
    void SetTargetIndex(int index);
    // "Set year if missing": the year and DefaultYear.
    void SetYear(int year);
    // The file box text (the statement last named by the user; empty for none).
    const QString &FileBoxText() const { return FFileBoxText; }
    void SetFileBoxText(const QString &text) { FFileBoxText = text; }

    // --- profiles --------------------------------------------------------------------------
    // The profile folder with a trailing "/".
    const QString &ProfilesFolder() const { return FProfilesFolder; }
    // The profile box's entries: "[auto]" followed by the profile names.
    const QStringList &Profiles() const { return FProfiles; }
    // Lists the profile files; with none the entries are left as they are.
    void UpdateProfileList();
    int ProfileIndex() const { return FProfileIndex; }
    // -1 clears the selection, 0 is "[auto]".
    void SetProfileIndex(int index);
    // Selects the entry called name; false (selection unchanged) when there is none.
    bool SelectProfile(const QString &name);
    // The selected profile's name; empty for "[auto]" or no selection.
    QString CurrentProfileName() const;
    // Whether name is a profile file of the profile folder (a name that would leave the folder
    // never is).
    bool ProfileExists(const QString &name) const;

    // --- loading ---------------------------------------------------------------------------
    // Loads one statement by its extension (one containing ".XLS": workbook; ".CSV", ".TXT":
    // text; any other: nothing) and adds its transactions to those loaded; then the review rows
    // are rebuilt. Never throws.
    TLoadStatus LoadFile(const QString &fileName);
    TLoadStatus LoadTextFile(const QString &fileName);
    TLoadStatus LoadWorkbook(const QString &fileName);
    // Paste: an empty text shows "Clipboard appears to be empty…" and loads nothing; otherwise
    // ClearListView and LoadClipboardText with a tab as list separator.
    TLoadStatus Paste(const QString &text);
    // Loads pasted text as the raw lines, without line preparation. While it loads, the locale
    // record's list separator is listSeparator (a tab for a paste) and is restored afterwards.
    TLoadStatus LoadClipboardText(const QString &text, QChar listSeparator = u'\t');
    // Configure, parse, adjust and rebuild; returns how many transactions this load produced.
    // Lines is the raw text of the load (its leading blank lines are removed).
    int LoadTransactions(const QString &aLabel, QStringList &Lines, const QString &ProfileName, bool RemapOnEmpty);
    // Runs the last load again from the raw lines (the file is not read again). Answers Cancelled
    // when a cancel stopped it, else Loaded (also when nothing was loaded to run again).
    TLoadStatus ReloadCSVFile();
    // Gives column the role at position role of MappableRoles::All() (negative: no role) in the
    // loads of the statement last loaded: its recognised (or profile) roles come first, then the
    // choices made so far in order, each for a column the statement has. Another statement or a
    // profile choice forgets them. The caller reloads (ReloadCSVFile).
    void ChooseColumnRole(const QString &column, int role);
    // Forgets everything loaded: the transactions are destroyed.
    void ClearListView();

    const QStringList &RawLines() const { return FRawLines; }
    // Lets go of the lines of the statement last loaded, for a run that shows no source and
    // reloads nothing (the quiet command line, once its statements are loaded): the transactions
    // keep their texts, RawLines is empty and ReloadCSVFile does nothing afterwards.
    void DropSourceLines();
    // Lines of the statements read since the last ClearListView whose quote opened a field that
    // no later line closed: the quote was taken as text and the line kept as a row of its own
    // (see JoinBrokenLines). A reload counts those of the statement it parses again.
    qsizetype RepairedQuoteLines() const { return FRepairedQuoteLines; }
    const TCSVConfig &Config() const { return FConf; }
    // The columns the profile of the last load named that its statement does not have; that load
    // then read nothing and said which (MissingProfileColumns). Empty after any other load.
    const QStringList &MissingProfileColumns() const { return FMissingProfileColumns; }
    // The input date order of the last load and why it was chosen.
    const TDateOrderProof &DateOrder() const { return FDateOrder; }
    // Day and month the other way round from the order of the last load (when both orders read
    // every date): the statement's reloads use it until another statement is loaded. Returns the
    // order now chosen ("M/D/Y" or "D/M/Y"); the caller reloads.
    QString SwapDayAndMonth();
    const QString &LastLabel() const { return FLastLabel; }
    // One entry per completed load: the number of review rows after it.
    const QStringList &LoadList() const { return FLoadList; }
    // What the loads since the last ClearListView found and left out, and the date order each
    // load proved or fell back to.
    const TLoadReport &LoadReport() const { return FLoadReport; }
    TLoadReport &LoadReport() { return FLoadReport; }
    // Every transaction loaded since the last ClearListView, in load order.
    const std::vector<TParsedTransactionPtr> &Transactions() const { return FTransactions; }
    // The running-balance proof of every statement loaded since the last ClearListView. A
    // statement whose balance agrees only with every amount negated is loaded with the amounts
    // negated (FlipNotes says so).
    const TBalanceProof &BalanceProof() const { return FBalanceProof; }

    // --- export history --------------------------------------------------------------------
    // Each load looks its transactions up in the export history; those exported before carry a
    // mark and, with SkipExported (the window's way), their rows start unchecked. Each written
    // QIF file adds its transactions. The history is never needed: when it cannot be used the
    // load or the writing goes on after a warning message.
    bool SkipExported() const { return FSkipExported; }
    void SetSkipExported(bool skip) { FSkipExported = skip; }
    // The mark of a loaded transaction exported before, or null.
    const TExportMark *ExportMark(const TParsedTransaction *t) const;
    int ExportedCount() const { return int(FExportMarks.size()); }
    // «exported on 2026-03-31 to march.qif»; empty for a transaction not exported before.
    QString ExportMarkText(const TParsedTransaction *t) const;
    // The accounts with a history; forgetting one (or all, with none) clears the marks of the
    // loaded transactions too. False after a warning when the history cannot be changed.
    QStringList ExportHistoryAccounts() const;
    bool ForgetExportHistory(const std::optional<QString> &account);

    // --- loads on another thread -------------------------------------------------------------
    // The progress that the loads of this session report, and whose cancel they check at every
    // parsed line and between their steps (not owned; null, the default, for none). LoadFile,
    // Paste, LoadClipboardText and ReloadCSVFile answer a cancel with Cancelled and no message;
    // what the load had done until then stays, which is why the window loads into a LoadCopy
    // and leaves its own session as it was until the load completes.
    void SetLoadProgress(TLoadProgress *progress) { FLoadProgress = progress; }
    // A session to run a load in: a copy of every choice, the profile list and selection, the rule
    // editors, the remembered account names, the configuration and date order, the file box text
    // and the statement last read (for ReloadCSVFile); nothing loaded, no load progress.
    // observer: as for the constructor.
    std::unique_ptr<TConversionSession> LoadCopy(ISessionObserver *observer) const;
    // Takes over everything a load into copy (a LoadCopy of this session) produced: transactions,
    // review rows, statement lines, configuration, date order, profile selection, rule editors,
    // account mapping, load report and help panel; the observer hears ReviewChanged and the help
    // panel's text. The transactions loaded here before are destroyed, first to last (the
    // accounts the two sessions share list them ahead of the copy's). copy is left with nothing
    // loaded.
    void AdoptLoad(TConversionSession &copy);

    // --- review ----------------------------------------------------------------------------
    TReviewRows &Review() { return FReview; }
    const TReviewRows &Review() const { return FReview; }
    // Rebuilds the rows from the transactions: load order, every row checked, Row renumbered.
    void UpdateTransactionsView();
    // Refills every row (payee and memo options, mapping rules), keeping checks and order.
    void RepopulateItems();
    // "Change + / -" on the given rows, which are refilled.
    void ChangeSign(const QList<qsizetype> &rows);
    // The transactions of the checked rows in conversion order; owns nothing.
    QList<TParsedTransaction *> PrepareTransactionList() const;

    // --- payee, category and account mapping, help panel ----------------------------------
    // The three rule editors. After editing them the window runs RepopulateItems so that every
    // row shows the edited rules.
    TPayeeCategoryMapping &Mapping() { return FMapping; }
    const TPayeeCategoryMapping &Mapping() const { return FMapping; }
    // One box per account of the loaded transactions; the window renders Boxes() and forwards
    // the boxes' edits to MappingAccountChange / MappingAccountTypeChange.
    TAccountMapping &AccountMapping() { return FAccountMapping; }
    const TAccountMapping &AccountMapping() const { return FAccountMapping; }
    // What the help panel shows; every change made here is also reported with ShowStatus.
    const THelpPanel &HelpPanel() const { return FHelpPanel; }
    // After a language change: the help panel says its load or save outcome anew (ShowStatus).
    void RetranslateHelpPanel();
    // Pointing at a control (AsIs false: s is the control's name; the result is its help text,
    // empty for none, to be shown as tooltip) or showing a text as it is (AsIs true, result empty).
    QString SetHint(const QString &s, bool AsIs);

    // --- writing ---------------------------------------------------------------------------
    // Writes the QIF file for the selected target with the chosen options. On failure shows
    // «cannot write <file>: <reason>» and answers false; an earlier file of that name is untouched.
    // A written file whose code page could not hold some texts is followed by the message of
    // LostTextsMessage (standard error on the command line), one with investment actions that name
    // no QIF action by that of UnknownActionsMessage. Written or not, the target account
    // names of this conversion are remembered (MemorizeAccountMapping).
    bool SaveQIFFile(const QString &aFileName, QList<TParsedTransaction *> list);
    // The writer options and the code page SaveQIFFile would write with now.
    TQIFOptions QIFWriterOptions() const;
    int QIFCodePage() const;
    // The name Convert's save dialog suggests.
    QString SuggestedQIFFileName() const;

    // Hands a message to the observer (the window shows it, a quiet conversion prints it).
    void ShowMessage(const QString &text, TMessageKind kind) const;

private:
    TLoadStatus LoadFileOnce(const QString &fileName);
    // Throws TLoadCancelled when the load progress was cancelled.
    void CheckCancelled() const;
    void PrepareLines(QStringList &lines);
    void ConfigureRecognition() const;
    // Answers whether the profile was applied (rather than recognition or the last configuration).
    bool ChooseConfig(const QStringList &Lines, const QString &ProfileName);
    // The roles chosen with ChooseColumnRole onto the configuration of a load of Lines.
    void ApplyChosenRoles(const QStringList &Lines);
    void ProveDateOrderOf(const QStringList &Lines);
    // Adds the order and reason of the last load to the load report's date order note.
    void NoteDateOrder();
    void DateYearlessRows(const QStringList &Lines, std::size_t first);
    int ParseInto(QStringList &Lines, const QString &aLabel);
    // Checks the running balance of the transactions from `first` on (one statement) and
    // negates the amounts of an account whose balance agrees only so.
    void ProveBalances(std::size_t first);
    // Looks the transactions from `first` on (one statement) up in the export history.
    void MarkExported(std::size_t first);
    // Unchecks the rows of transactions exported before (with SkipExported).
    void UncheckExported();
    void ReportLoadOutcome(int count);
    // The help panel after a load: the load report or the count, and how many were exported before.
    void ShowLoadOutcomeHint(int count);
    void FillTransactionListItem(TParsedTransaction &T) const;
    // How RebuildRows fills the rebuilt rows: not at all, with the mapping rules only (the
    // payee and memo options are applied already), or both (FillTransactionListItem).
    enum class TRowFill { None, MappingRules, Full };
    void RebuildRows(TRowFill fill);
    void FillPayeeCategoryMapping();
    void UpdateAccountMapping();
    void ClearAccountMapping();
    TPayeeMemoOptions PayeeMemoOptions() const;
    QList<TParsedTransaction *> LoadedTransactions() const;
    void RestoreRuleLists();
    void StoreRuleLists();
    void WriteSettings(const TSessionOptions &options);
    void HelpPanelChanged() const;
    // Work over every row (filling, mapping) lets the window handle its pending events when more
    // than 200 ms passed on clock since it last could; clock is restarted then.
    void KeepWindowResponsive(QElapsedTimer &clock) const;
    // ClearListView; with keepWindowResponsive the window handles its events while the
    // transactions are destroyed.
    void ClearTransactions(bool keepWindowResponsive);

    ISessionObserver *FObserver;
    TSessionOptions FOptions;
    std::vector<TParsedTransactionPtr> FTransactions;
    TReviewRows FReview;
    QStringList FLoadList;
    TCSVConfig FConf;
    TDateOrderProof FDateOrder;
    int FSwappedDateOrder = -1; // the order SwapDayAndMonth chose for the loaded statement
    QString FProfilesFolder;
    QStringList FProfiles;
    int FProfileIndex = 0;
    QString FLastLabel;
    QStringList FRawLines;
    qsizetype FRepairedQuoteLines = 0;
    qsizetype FRawLinesRepairs = 0; // of FRawLines
    QStringList FMissingProfileColumns;
    // Roles chosen by hand (column, role) for the statement called FChosenRolesLabel.
    QList<std::pair<QString, int>> FChosenRoles;
    QString FChosenRolesLabel;
    QString FFileBoxText;
    TPayeeCategoryMapping FMapping;
    TAccountMapping FAccountMapping;
    THelpPanel FHelpPanel;
    QElapsedTimer FLastTick;
    // The rows the last parse left out, and the sum over every load.
    TLeftOutRows FLeftOut;
    TLoadReport FLoadReport;
    TBalanceProof FBalanceProof;
    bool FSkipExported = true;
    TLoadedExportKeys FExportKeys;
    // The rows exported before, each pointing at the mark of its export, held once per export in
    // FExportFiles (a deque, so the pointers stay valid as it grows).
    QHash<const TParsedTransaction *, const TExportMark *> FExportMarks;
    std::deque<TExportMark> FExportFiles;
    // While LoadFile runs its loader, which rebuilds the rows that LoadFile fills afterwards.
    bool FFileLoadRunning = false;
    TLoadProgress *FLoadProgress = nullptr;
};
