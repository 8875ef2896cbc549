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
    InputEncodingLabel = 10473,
    SwitchPayeeMemo = 10474,
    SelectedLabel = 10475,
    ShowDatesLabel = 10476,
    MarkAllCleared = 10477,
    OutputEncodingLabel = 10478,
    OutputDatesLabel = 10479,
    MapAccountsCaption = 10480,
    MapAccountNameLabel = 10481,
    MapAccountTypeLabel = 10482,
    DefaultAccount = 10483,
    DateOrderProvedByCell = 10484,
    DateOrderSmallestSpan = 10485,
    DateOrderDottedDates = 10486,
    DateOrderChosen = 10487,
    DateOrderSetting = 10488,
    MappingHint = 10489,
    RuleInputPayee = 10490,
    RuleOutputPayee = 10491,
    RuleInputCategory = 10492,
    RuleOutputCategory = 10493,
    ColumnTags = 10494,
    ColumnSecurityId = 10495,
    ColumnTicker = 10496,
    ColumnSplitCategory1 = 10497,
    ColumnSplitCategory2 = 10498,
    ColumnSplitCategory3 = 10499,
    ColumnSplitCategory4 = 10500,
    ColumnSplit5 = 10501,
    ColumnSplit6 = 10502,
    ColumnSplit7 = 10503,
    ColumnSplit8 = 10504,
    ColumnSplitCategory5 = 10505,
    ColumnSplitCategory6 = 10506,
    ColumnSplitCategory7 = 10507,
    ColumnSplitCategory8 = 10508,
    InvalidProfileName = 10509,
    CannotOpenWorkbook = 10510,
    NoTransactionsInFile = 10511,
    NoStatementTable = 10512,
    LeftOutBalance = 10513,
    LeftOutTotal = 10514,
    LeftOutNotice = 10515,
    LeftOutNoDate = 10516,
    LeftOutSecurityInBank = 10517,
    EncodingWestern = 10518,
    EncodingPolish = 10519,
    EncodingHebrew = 10520,
    EncodingJapanese = 10521,
    SendingOffSuffix = 10522,
    TableStartLineLabel = 10523,
    MissingRoles = 10524,
    MissingDateColumn = 10525,
    MissingAmountColumn = 10526,
    // Balance check line above the grid and the export history.
    PluralRule = 10600,
    BalanceAgreeOne = 10601,
    BalanceAgreeFew = 10602,
    BalanceAgreeMany = 10603,
    BalanceBreakOne = 10604,
    BalanceBreakFew = 10605,
    BalanceBreakMany = 10606,
    BalanceNextBreak = 10607,
    BalanceSignsFlipped = 10608,
    ColumnExported = 10609,
    ExportedMark = 10610,
    MenuForgetHistory = 10611,
    ForgetAllAccounts = 10612,
    ForgetNoAccountName = 10613,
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

// Review Mapping dialog, section "TfmCSVMapper".
enum class TCSVMapperKey : quint16 {
    Caption = 33001,
    StartLineLabel = 33002,
    DoNotUse = 33003,
    ProfilePlaceholder = 33004,
    OutputAccountTypeLabel = 33005,
    OutputAccountNameLabel = 33006,
    SaveButton = 33007,
    CancelButton = 33008,
    RoleDate = 33009,
    RoleMemo = 33010,
    RoleAmount = 33011,
    RoleDebit = 33012,
    RoleCredit = 33013,
    RoleCategory = 33014,
    RolePayee = 33015,
    RoleCheckNumber = 33016,
    RoleTags = 33017,
    RoleAccountName = 33018,
    RoleAccountType = 33019,
    RoleAddress = 33020,
    RoleCleared = 33021,
    RoleReimburse = 33022,
    RoleInvestmentAction = 33023,
    RoleSecurityName = 33024,
    RoleTicker = 33025,
    RolePrice = 33026,
    RoleQuantity = 33027,
    RoleCommission = 33028,
    RoleTransferred = 33029,
    RoleDebitCredit = 33030,
    RoleSplit = 33031,
    RoleSplitCategory = 33032,
    MoreRoles = 33033,
};

// About box, section "TfmAbout".
enum class TAboutKey : quint16 {
    Caption = 34001,
    VersionLabel = 34002,
    OkButton = 34003,
};

// First-run notice, section "TConverterFirstNotice".
enum class TFirstNoticeKey : quint16 {
    Important = 35001,
    WhenConverting = 35002,
    CheckDates = 35003,
    Expenses = 35004,
    TransactionsTab = 35005,
    BeforeConverting = 35006,
    QifTarget = 35007,
    DateFormat = 35008,
    Backup = 35009,
    OpenGuide = 35010,
    OkButton = 35011,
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
