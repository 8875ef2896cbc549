// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <span>

#include <QStringView>
#include <QtGlobal>

// The translation keys of each translatable window: the number a language file uses, what the
// key sets and the built-in English text. Windows start from these texts and replace them as a
// language file's entries arrive (TTranslationTexts); tests check every built-in language file
// against these tables.

// Main window, section "TfmMain".
enum class TMainKey : quint16 {
    BrowseButton = 10003,
    TransactionsPage = 10015,
    SourcePage = 10016,
    ColumnRowNumber = 10017,
    ColumnAccountName = 10018,
    ColumnDate = 10019,
    ColumnAmount = 10022,
    LoadedWithoutTransactions = 10027,
    LoadedWithTransactions = 10028,
    MenuFile = 10029,
    MenuLoad = 10030,
    MenuSave = 10031,
    MenuExit = 10032,
    MenuEdit = 10033,
    MenuLanguage = 10036,
    MenuAddEditTranslation = 10037,
    Help = 10038,
    MenuAbout = 10039,
    MenuOnlineHelp = 10040,
    OpenDialogTitle = 10043,
    SaveDialogTitle = 10044,
    MenuCheckForUpdates = 10046,
    MenuSubmitTranslation = 10048,
    CannotOpenFile = 10049,
    ColumnCheckNumber = 10062,
    CannotSaveFile = 10063,
    ColumnDebitCredit = 10064,
    AllFiles = 10066,
    ColumnAccountType = 10070,
    ColumnMemo = 10073,
    ColumnCleared = 10074,
    ColumnAddress = 10075,
    ColumnCategory = 10076,
    ColumnReimburse = 10077,
    ColumnInvestmentAction = 10078,
    ColumnSecurityName = 10079,
    ColumnPrice = 10080,
    ColumnQuantity = 10081,
    ColumnCommission = 10082,
    OpenAfterSave = 10084,
    TableViewPage = 10100,
    RawViewPage = 10101,
    ClipboardNotParsed = 10203,
    ClipboardEmpty = 10204,
    ChangeSignButton = 10205,
    ReviewMappingButton = 10207,
    PasteButton = 10208,
    FileNamePlaceholder = 10211,
    CreditCardSwitchCaption = 10402,
    CreditCardSwitchNegative = 10403,
    CreditCardSwitchPositive = 10404,
    FieldSeparatorCaption = 10405,
    FieldSeparatorAuto = 10406,
    FieldSeparatorComma = 10407,
    FieldSeparatorSemicolon = 10408,
    FieldSeparatorTab = 10409,
    MappingPage = 10411,
    TargetLabel = 10412,
    DecimalsCaption = 10414,
    DecimalDot = 10415,
    DecimalComma = 10416,
    AmountsLabel = 10417,
    SharesLabel = 10418,
    ParseAsIs = 10419,
    AutoProfile = 10421,
    InputDatesLabel = 10422,
    YearLabel = 10423,
    ColumnDeposit = 10424,
    ColumnWithdrawal = 10425,
    ColumnPayee = 10426,
    ColumnSplit1 = 10428,
    ColumnSplit2 = 10429,
    ColumnSplit3 = 10430,
    ColumnSplit4 = 10431,
    DuplicatePayeeMemo = 10434,
    ConvertButton = 10436,
    MenuOpenMappingFolder = 10437,
    HintAmountSign = 10439,
    HintAccountType = 10440,
    HintAccountNumber = 10441,
    HintAccountName = 10442,
    HintBalance = 10443,
    HintBankId = 10444,
    HintBranchId = 10445,
    HintCleared = 10447,
    HintDateFormat = 10449,
    HintDeterministicReference = 10451,
    HintDetectCreditCard = 10452,
    HintDuplicate = 10453,
    HintEncoding = 10454,
    HintFieldSeparator = 10455,
    HintIntuBid = 10456,
    HintLimitMemo = 10457,
    HintNoBodyDetection = 10458,
    HintOpenAfter = 10459,
    HintTarget = 10460,
    HintDefault = 10461,
    SwapDayMonthButton = 10462,
    SavedOneTransaction = 10463,
    SavedTransactions = 10464,
    LoadedWithOneTransaction = 10465,
    OpenFolder = 10466,
    MenuOpenRecent = 10467,
    MenuPasteStatement = 10468,
    MenuCopy = 10469,
    MenuSelectAll = 10470,
    CheckButton = 10471,
    UncheckButton = 10472,
};

// Translation editor, section "TfmSelfTranslate".
enum class TSelfTranslateKey : quint16 {
    Caption = 32001,
    CreateNewTranslation = 32002,
    EditExistingTranslation = 32003,
    TranslationLabel = 32005,
    LoadButton = 32007,
    OriginalTitle = 32008,
    TranslationTitle = 32009,
    SaveButton = 32010,
    CannotSave = 32011,
    ReceivedResponse = 32012,
    SendFailed = 32013,
    SendQuestion = 32014,
};

// Update dialog, section "TfmSelfUpdate".
enum class TSelfUpdateKey : quint16 {
    Caption = 31001,
    NewVersion = 31002,
    AdditionalDetails = 31003,
    UpdateNow = 31004,
    Later = 31005,
    UpToDate = 31006,
    NotAvailable = 31007,
};

struct TTranslationKey
{
    quint16 Key;
    QStringView Sets; // what the key sets in the window
    QStringView Text; // the built-in English text
};

struct TTranslationKeyTable
{
    QStringView Section; // the window's class name
    std::span<const TTranslationKey> Keys; // ascending by key
};

// The tables of all translatable windows.
std::span<const TTranslationKeyTable> TranslationKeyTables();
// The table of a window (section name compared ignoring case); nullptr when it has none.
const TTranslationKeyTable *FindTranslationKeyTable(QStringView section);
// A key of a table; nullptr when the window does not use it.
const TTranslationKey *FindTranslationKey(const TTranslationKeyTable &table, quint16 key);

// The position (1-based) of a help-table entry whose text a main-window key sets; 0 for the
// default help text; -1 for keys that set no help text.
int HelpEntryOfKey(TMainKey key);
