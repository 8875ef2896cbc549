// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/keytables.h"

#include <algorithm>
#include <iterator>

namespace
{

// Each k overload turns one section's key enum into the plain 16-bit number the tables store, so
// all eight tables share one entry type and one search. Being constexpr, the conversions run while
// the arrays are built at compile time, which is what lets the static_assert below read the
// resulting numbers.
constexpr quint16 k(TMainKey key)
{
    // The enum's value becomes the key unchanged, so a table must list its entries in the order of
    // the enum's values, not in any order of its own, for the sorted search to find them.
    return static_cast<quint16>(key);
}

// Same conversion for the self-translate window's keys. Only an enum with an overload here can
// become a table key, so a new section needs one more overload like these.
constexpr quint16 k(TSelfTranslateKey key)
{
    return static_cast<quint16>(key);
}

// For the update window's keys, read only by selfUpdateKeys.
constexpr quint16 k(TSelfUpdateKey key)
{
    return static_cast<quint16>(key);
}

// For the column mapper's keys, read only by csvMapperKeys.
constexpr quint16 k(TCSVMapperKey key)
{
    return static_cast<quint16>(key);
}

// For the About window's keys, read only by aboutKeys.
constexpr quint16 k(TAboutKey key)
{
    return static_cast<quint16>(key);
}

// For the first-run notice's keys, read only by firstNoticeKeys.
constexpr quint16 k(TFirstNoticeKey key)
{
    return static_cast<quint16>(key);
}

// For the keys of the warning about characters a code page cannot hold, read only by
// lostCharacterKeys.
constexpr quint16 k(TLostCharacterKey key)
{
    return static_cast<quint16>(key);
}

// For the keys of the QIF check prompt, whose table is the last one listed in keyTables.
constexpr quint16 k(TQIFCheckPromptKey key)
{
    return static_cast<quint16>(key);
}

using enum TMainKey;

// Each entry holds the key number, a note telling translators where the text stands and what its
// placeholders are, and the English text. The entries must stay in ascending key order with no key
// twice, which the static_assert below checks, because FindTranslationKey searches them by
// halving. The notes give each placeholder's order: SavedTransactions takes the count, then the
// file. The PluralRule text names a rule rather than being shown. The Balance One, Few and Many
// texts are the forms that rule picks among. The "entry N" notes on the hints are the numbers
// HelpEntryOfKey returns.
constexpr TTranslationKey mainKeys[] = {
    {k(BrowseButton), u"caption of the Browse button", u"Browse"},
    {k(TransactionsPage), u"caption of the Transactions page", u"Transactions"},
    {k(SourcePage), u"caption of the Source page", u"Source"},
    {k(ColumnRowNumber), u"grid column title", u"Row #"},
    {k(ColumnAccountName), u"grid column title", u"Account Name"},
    {k(ColumnDate), u"grid column title", u"Date"},
    {k(ColumnAmount), u"grid column title", u"Amount"},
    {k(LoadedWithoutTransactions), u"load outcome text",
     u"The file is loaded, but no bank or credit card transactions are found."},
    {k(LoadedWithTransactions), u"load outcome text",
     u"The file is loaded and %d bank or credit card transactions are found."},
    {k(MenuFile), u"menu", u"File"},
    {k(MenuLoad), u"menu entry", u"Load..."},
    {k(MenuSave), u"menu entry", u"Save..."},
    {k(MenuExit), u"menu entry", u"Exit"},
    {k(MenuEdit), u"menu", u"Edit"},
    {k(MenuLanguage), u"menu", u"Language"},
    {k(MenuAddEditTranslation), u"menu entry", u"Add/Edit translation..."},
    {k(Help), u"menu \"Help\" and the help panel's button", u"Help"},
    {k(MenuAbout), u"menu entry", u"About"},
    {k(MenuOnlineHelp), u"menu entry", u"Online Help"},
    {k(OpenDialogTitle), u"open dialog title", u"Select transaction file(s)"},
    {k(SaveDialogTitle), u"save dialog title", u"Save data to..."},
    {k(MenuCheckForUpdates), u"menu entry", u"Check For Updates..."},
    {k(MenuSubmitTranslation), u"menu entry", u"Submit selected translation"},
    {k(CannotOpenFile), u"error message of the text loader",
     u"Cannot open the file. If you have it opened in Excel, please close it first."},
    {k(ColumnCheckNumber), u"grid column title", u"Doc/Check #"},
    {k(CannotSaveFile), u"error message of writing", u"Cannot save to this file"},
    {k(ColumnDebitCredit), u"grid column title", u"DEBIT/CREDIT"},
    {k(AllFiles), u"the label that replaces %s in the open dialog's filter", u"All Files"},
    {k(ColumnAccountType), u"grid column title", u"Account Type"},
    {k(ColumnMemo), u"grid column title", u"Memo"},
    {k(ColumnCleared), u"grid column title", u"Cleared"},
    {k(ColumnAddress), u"grid column title", u"Address"},
    {k(ColumnCategory), u"grid column title", u"Category"},
    {k(ColumnReimburse), u"grid column title", u"Reimburse"},
    {k(ColumnInvestmentAction), u"grid column title", u"Investment Action"},
    {k(ColumnSecurityName), u"grid column title", u"Security Name"},
    {k(ColumnPrice), u"grid column title", u"Price"},
    {k(ColumnQuantity), u"grid column title", u"Quantity of Shares"},
    {k(ColumnCommission), u"grid column title", u"Commission"},
    {k(OpenAfterSave), u"check box", u"Open After Save"},
    {k(TableViewPage), u"sub-page caption", u"Table View"},
    {k(RawViewPage), u"sub-page caption", u"Raw View"},
    {k(ClipboardNotParsed), u"error message of the clipboard loader", u"Could not read what is on the clipboard"},
    {k(ClipboardEmpty), u"information message of Paste",
     u"The clipboard appears to be empty. Please copy your statement to the clipboard first."},
    {k(ChangeSignButton), u"selection button", u"Change + / -"},
    {k(ReviewMappingButton), u"button", u"Review Mapping"},
    {k(PasteButton), u"button", u"Paste"},
    {k(FileNamePlaceholder), u"file box placeholder", u"Type a file name here or browse and load..."},
    {k(CreditCardSwitchCaption), u"choice caption", u"Charges/Withdrawals"},
    {k(CreditCardSwitchNegative), u"its first entry", u"Negative"},
    {k(CreditCardSwitchPositive), u"its second entry", u"Positive"},
    {k(FieldSeparatorCaption), u"choice caption", u"Field separator"},
    {k(FieldSeparatorAuto), u"its entry 1", u"Auto Detect"},
    {k(FieldSeparatorComma), u"its entry 2", u"Comma (,)"},
    {k(FieldSeparatorSemicolon), u"its entry 3", u"Semicolon (;)"},
    {k(FieldSeparatorTab), u"its entry 4", u"Tab"},
    {k(MappingPage), u"page caption", u"Payee and Category Mapping"},
    {k(TargetLabel), u"label", u"Target:"},
    {k(DecimalsCaption), u"group caption", u"Decimals"},
    {k(DecimalDot), u"option", u"Dot"},
    {k(DecimalComma), u"option", u"Comma"},
    {k(AmountsLabel), u"label", u"Amounts:"},
    {k(SharesLabel), u"label", u"Shares:"},
    {k(ParseAsIs), u"check box", u"Parse as is"},
    {k(AutoProfile), u"first entry of the profile box: \"[\" + value + \"]\"", u"auto"},
    {k(InputDatesLabel), u"label", u"Input Dates:"},
    {k(YearLabel), u"label", u"Set year if missing:"},
    {k(ColumnDeposit), u"grid column title", u"Deposit"},
    {k(ColumnWithdrawal), u"grid column title", u"Withdrawal"},
    {k(ColumnPayee), u"grid column title", u"Name (Payee/r)"},
    {k(ColumnSplit1), u"grid column title", u"Split 1"},
    {k(ColumnSplit2), u"grid column title", u"Split 2"},
    {k(ColumnSplit3), u"grid column title", u"Split 3"},
    {k(ColumnSplit4), u"grid column title", u"Split 4"},
    {k(DuplicatePayeeMemo), u"check box", u"Duplicate Name as Memo when missing"},
    {k(ConvertButton), u"button", u"Convert"},
    {k(MenuOpenMappingFolder), u"menu entry", u"Open Mapping Folder"},
    {k(HintAmountSign), u"help text of entry 1",
     u"Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive amounts "
     u"for expenses"},
    {k(HintAccountType), u"help text of entry 2",
     u"Account Type is important as the account type from your file is used to show you existing accounts"},
    {k(HintAccountNumber), u"help text of entry 3",
     u"Account ID(#,number) is important for multiple accounts. Use different number for different accounts."},
    {k(HintAccountName), u"help text of entry 4",
     u"Account Name on the QIF file must match the account name in the accounting software. Check the tutorial "
     u"for all details."},
    {k(HintBalance), u"help text of entry 5",
     u"Balance is not important as you are importing transactions, but you can set it if your software uses it."},
    {k(HintBankId), u"help text of entry 6", u"Bank ID can be any number, unless you specifically want to set it."},
    {k(HintBranchId), u"help text of entry 7",
     u"Branch ID is optional in most cases, and you can set it if needed by your accounting software."},
    {k(HintCleared), u"help text of entry 9",
     u"To set imported transactions as cleared, use the \"Mark all transactions as cleared\" check box."},
    {k(HintDateFormat), u"help text of entry 10",
     u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may "
     u"expect your system date format."},
    {k(HintDeterministicReference), u"help text of entry 11",
     u"Unless assigned from your file, references are generated to be unique to guarantee import. When files "
     u"overlap, try to set the \"Generate the reference from date, amount, payee, check\"."},
    {k(HintDetectCreditCard), u"help text of entry 12",
     u"Some credit card files have expenses as positive amounts. For some cases this can be detected and "
     u"reversed. Use \"Change +/-\" to make expenses negative."},
    {k(HintDuplicate), u"help text of entry 13",
     u"When payee or memo is missing, fill payee or memo from each other. This helps as different software may "
     u"show only payee or memo during import."},
    {k(HintEncoding), u"help text of entry 14",
     u"For non-Latin characters, use Encoding to read or save the file in the expected code page."},
    {k(HintFieldSeparator), u"help text of entry 15",
     u"CSV files separate fields with a comma, semicolon or tab. If the converter does not detect it correctly, set "
     u"it manually."},
    {k(HintIntuBid), u"help text of entry 16",
     u"INTU.BID defines bank label shown during import. Keep default value if your bank is not listed."},
    {k(HintLimitMemo), u"help text of entry 17",
     u"Some software does not import long memos, for example, Quicken limits memo to 63 characters."},
    {k(HintNoBodyDetection), u"help text of entry 18",
     u"Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse as "
     u"is\" checkbox."},
    {k(HintOpenAfter), u"help text of entry 19",
     u"Set \"Open After Save\" to open application handling converted files to start import right after the "
     u"conversion."},
    {k(HintTarget), u"help text of entry 23",
     u"Accounting software has different expectations for the same format. Choose correct application before "
     u"converting."},
    {k(HintDefault), u"default help text",
     u"Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how the "
     u"process works"},
    {k(SwapDayMonthButton), u"button below the input dates", u"Swap day and month"},
    {k(SavedOneTransaction), u"conversion outcome text; %s the file", u"1 transaction written to %s"},
    {k(SavedTransactions), u"conversion outcome text; %d the count, %s the file", u"%d transactions written to %s"},
    {k(LoadedWithOneTransaction), u"load outcome text",
     u"The file is loaded and 1 bank or credit card transaction is found."},
    {k(OpenFolder), u"the help panel's button after a conversion", u"Open Folder"},
    {k(MenuOpenRecent), u"menu entry: the statements loaded last", u"Open Recent"},
    {k(MenuPasteStatement), u"menu entry: load the statement on the clipboard", u"Paste Statement"},
    {k(MenuCopy), u"menu entry: copy the selected rows", u"Copy"},
    {k(MenuSelectAll), u"menu entry: select every row", u"Select All"},
    {k(CheckButton), u"button and menu entry: check the selected rows", u"Check"},
    {k(UncheckButton), u"button and menu entry: uncheck the selected rows", u"Uncheck"},
    {k(InputEncodingLabel), u"label", u"Input encoding:"},
    {k(SwitchPayeeMemo), u"check box", u"Switch Payee and Memo"},
    {k(SelectedLabel), u"label before the selection buttons", u"Selected:"},
    {k(ShowDatesLabel), u"label", u"Show Dates:"},
    {k(MarkAllCleared), u"check box", u"Mark all transactions as cleared"},
    {k(OutputEncodingLabel), u"label", u"Encoding:"},
    {k(OutputDatesLabel), u"label", u"Output dates:"},
    {k(MapAccountsCaption), u"caption above the account boxes", u"Map Accounts:"},
    {k(MapAccountNameLabel), u"label in an account box", u"Account Name:"},
    {k(MapAccountTypeLabel), u"label in an account box", u"Account Type:"},
    {k(DefaultAccount), u"caption of the account box of a statement without account names", u"Default"},
    {k(DateOrderProvedByCell), u"why dates read so; first %s the order, second %s a date cell", u"Dates read as %s: \"%s\" can only be read this way"},
    {k(DateOrderSmallestSpan), u"why dates read so; %s the order", u"Dates read as %s: this keeps the dates closest together"},
    {k(DateOrderDottedDates), u"why dates read so; %s the order", u"Dates read as %s: dates written with dots put the day first"},
    {k(DateOrderChosen), u"why dates read so; %s the order", u"Dates read as %s: your choice for this file"},
    {k(DateOrderSetting), u"why dates read so; %s the order", u"Dates read as %s: your setting, as the file cannot tell"},
    {k(MappingHint), u"hint above the rule tables", u"Press Insert or the Down Arrow key to add a line. Forms for \"Input\": Payee, Payee*, *Payee, *Payee*"},
    {k(RuleInputPayee), u"rule table title", u"Input Payee"},
    {k(RuleOutputPayee), u"rule table title", u"Output Payee"},
    {k(RuleInputCategory), u"rule table title", u"Input Category"},
    {k(RuleOutputCategory), u"rule table title", u"Output Category"},
    {k(ColumnTags), u"grid column title", u"Tags"},
    {k(ColumnSecurityId), u"grid column title", u"Security ID"},
    {k(ColumnTicker), u"grid column title", u"Ticker"},
    {k(ColumnSplitCategory1), u"grid column title", u"Split Category 1"},
    {k(ColumnSplitCategory2), u"grid column title", u"Split Category 2"},
    {k(ColumnSplitCategory3), u"grid column title", u"Split Category 3"},
    {k(ColumnSplitCategory4), u"grid column title", u"Split Category 4"},
    {k(ColumnSplit5), u"grid column title", u"Split 5"},
    {k(ColumnSplit6), u"grid column title", u"Split 6"},
    {k(ColumnSplit7), u"grid column title", u"Split 7"},
    {k(ColumnSplit8), u"grid column title", u"Split 8"},
    {k(ColumnSplitCategory5), u"grid column title", u"Split Category 5"},
    {k(ColumnSplitCategory6), u"grid column title", u"Split Category 6"},
    {k(ColumnSplitCategory7), u"grid column title", u"Split Category 7"},
    {k(ColumnSplitCategory8), u"grid column title", u"Split Category 8"},
    {k(InvalidProfileName), u"message; %s the name", u"This name cannot be used for a mapping profile: %s"},
    {k(CannotOpenWorkbook), u"message of the workbook loader",
     u"This Excel file cannot be opened. Please make sure it is not open in Excel right now; otherwise save it as CSV, "
     u"or copy it to the clipboard (Ctrl+A, then Ctrl+C) and click Paste here."},
    {k(NoTransactionsInFile), u"message after a load",
     u"I could not find any transactions in this file. Please check the source tab."},
    {k(NoStatementTable), u"message after a load",
     u"No statement table was found in this file: it has neither a date nor an amount column."},
    {k(LeftOutBalance), u"why a source row was left out", u"left out: an opening or closing balance"},
    {k(LeftOutTotal), u"why a source row was left out", u"left out: a total line"},
    {k(LeftOutNotice), u"why a source row was left out", u"left out: a notice without an amount"},
    {k(LeftOutNoDate), u"why a source row was left out", u"left out: no date"},
    {k(LeftOutSecurityInBank), u"why a source row was left out", u"left out: a security in a bank account"},
    {k(EncodingWestern), u"encoding box entry", u"Western"},
    {k(EncodingPolish), u"encoding box entry", u"Polish"},
    {k(EncodingHebrew), u"encoding box entry", u"Hebrew"},
    {k(EncodingJapanese), u"encoding box entry", u"Japanese"},
    {k(SendingOffSuffix), u"added to the submit menu entry when sending is not set up", u"(sending is off)"},
    {k(TableStartLineLabel), u"label of the line box under the field separators", u"Table starts at line:"},
    {k(MissingRoles), u"checklist under the Source table; %s what is missing", u"Convert needs: %s"},
    {k(MissingDateColumn), u"checklist entry", u"no date column"},
    {k(MissingAmountColumn), u"checklist entry", u"no amount, debit or credit column"},
    {k(SaveRolesProfileButton), u"button under the Source table", u"Save as profile..."},
    {k(SaveRolesProfileTitle), u"title of the profile name question", u"Save the column roles as a mapping profile"},
    {k(ProfileNameLabel), u"label of the profile name question", u"Profile name:"},
    {k(CannotWriteFile), u"message of a failed save; %s the file, then %s the reason", u"cannot write %s: %s"},
    {k(LostOneText), u"message after a save; %d the code page, %s the text",
     u"1 text holds characters that code page %d cannot hold; it was written as \"?\": %s. A UTF-8 target "
     u"(GnuCash, KMyMoney, Skrooge, HomeBank) or the setting qifoutputencoding=UTF-8 keeps every character."},
    {k(LostTexts), u"message after a save; %d the count, then %d the code page, %s the first texts",
     u"%d texts hold characters that code page %d cannot hold; they were written as \"?\": %s. A UTF-8 target "
     u"(GnuCash, KMyMoney, Skrooge, HomeBank) or the setting qifoutputencoding=UTF-8 keeps every character."},
    {k(WriteReasonNoFileName), u"reason of a failed save", u"no file name"},
    {k(WriteReasonNotRegularFile), u"reason of a failed save", u"not a regular file"},
    {k(WriteReasonReadOnly), u"reason of a failed save", u"the file is read-only"},
    {k(WriteReasonNoSuchFile), u"reason of a failed save, in the system's words", u"no such file or directory"},
    {k(WriteReasonPermissionDenied), u"reason of a failed save, in the system's words", u"permission denied"},
    {k(WriteReasonNoSpace), u"reason of a failed save, in the system's words", u"no space left on device"},
    {k(WriteReasonReadOnlyFileSystem), u"reason of a failed save, in the system's words", u"read-only file system"},
    {k(PluralRule), u"plural rule of this language: en (1 / other), fr (0 and 1 / other), slavic (ru, uk) or pl",
     u"en"},
    {k(BalanceAgreeOne), u"line above the grid, a total with the singular form; %d agreeing rows, %d rows",
     u"Balance check: %d of %d row agrees"},
    {k(BalanceAgreeFew), u"line above the grid, a total with the few form (2-4 in slavic languages)",
     u"Balance check: %d of %d rows agree"},
    {k(BalanceAgreeMany), u"line above the grid, a total with the plural form", u"Balance check: %d of %d rows agree"},
    {k(BalanceBreakOne), u"line above the grid, singular; %d rows", u"%d row breaks the balance"},
    {k(BalanceBreakFew), u"line above the grid, few form (2-4 in slavic languages)", u"%d rows break the balance"},
    {k(BalanceBreakMany), u"line above the grid, plural", u"%d rows break the balance"},
    {k(BalanceNextBreak), u"button beside the balance line", u"Go to the next break"},
    {k(BalanceSignsFlipped), u"after the balance line", u"The signs were flipped: the balance agrees only so."},
    {k(ColumnExported), u"grid column title", u"Exported"},
    {k(ExportedMark), u"grid cell; %s date, %s file", u"exported on %s to %s"},
    {k(MenuForgetHistory), u"menu item", u"Forget export history"},
    {k(ForgetAllAccounts), u"menu item under Forget export history", u"All accounts"},
    {k(ForgetNoAccountName), u"menu item under Forget export history", u"Statements without an account name"},
    {k(ExportedBeforeOne), u"help panel after a load, one row marked in the Exported column",
     u"1 transaction was exported before (see the Exported column)."},
    {k(ExportedBeforeMany), u"help panel after a load; %d the rows marked in the Exported column",
     u"%d transactions were exported before (see the Exported column)."},
    {k(ExportedBeforeOneUnchecked), u"help panel after a load with --skip-exported; the row is unchecked",
     u"1 transaction was exported before (see the Exported column); unchecked."},
    {k(ExportedBeforeManyUnchecked), u"help panel after a load with --skip-exported; %d the unchecked rows",
     u"%d transactions were exported before (see the Exported column); unchecked."},
    {k(LoadingText), u"load progress, before the lines are counted; %s the file names", u"Reading %s…"},
    {k(LoadingLines), u"load progress; %s the file names, the line reached, the line count",
     u"Reading %s: line %s of %s"},
    {k(LoadingClipboard), u"what a paste reads, in the load progress", u"the clipboard"},
};

// Here and in the tables after it the keys are written with their enum's name. The using enum
// above brings only TMainKey's names into scope, and names such as Caption stand in several of
// these enums, so a bare name would be ambiguous or pick the wrong section.
constexpr TTranslationKey selfTranslateKeys[] = {
    {k(TSelfTranslateKey::Caption), u"window caption", u"Translate yourself! (Thank you in advance!)"},
    {k(TSelfTranslateKey::CreateNewTranslation), u"caption of the create mode", u"Create New Translation"},
    {k(TSelfTranslateKey::EditExistingTranslation), u"caption of the edit mode", u"Edit Existing Translation"},
    {k(TSelfTranslateKey::TranslationLabel), u"label", u"Translation:"},
    {k(TSelfTranslateKey::LoadButton), u"button", u"Load"},
    {k(TSelfTranslateKey::OriginalTitle), u"grid title 1", u"Original"},
    {k(TSelfTranslateKey::TranslationTitle), u"grid title 2", u"Translation"},
    {k(TSelfTranslateKey::SaveButton), u"button", u"Save"},
    {k(TSelfTranslateKey::CannotSave), u"message",
     u"Could not save the language file. Please select another location"},
    {k(TSelfTranslateKey::ReceivedResponse), u"prefix of the server's answer", u"Received response:"},
    // A language file holds one line per text, so the two sentences of this message are one text;
    // %s is the support address.
    {k(TSelfTranslateKey::SendFailed), u"message shown when sending fails",
     u"Unable to send the file. Please send it by e-mail to %s"},
    {k(TSelfTranslateKey::SendQuestion), u"question",
     u"Would you like to send the language file to us to be included on the official release?"},
};

// The update window's texts. NewVersion's %s takes the version, so "New version %s is available!"
// fed "2.1" reads "New version 2.1 is available!".
constexpr TTranslationKey selfUpdateKeys[] = {
    {k(TSelfUpdateKey::Caption), u"window caption", u"Auto Update"},
    {k(TSelfUpdateKey::NewVersion), u"version label format", u"New version %s is available!"},
    {k(TSelfUpdateKey::AdditionalDetails), u"label", u"Additional details:"},
    {k(TSelfUpdateKey::UpdateNow), u"button", u"Update Now"},
    {k(TSelfUpdateKey::Later), u"button", u"Later"},
    {k(TSelfUpdateKey::UpToDate), u"message after a check", u"The application is up to date"},
    {k(TSelfUpdateKey::NotAvailable), u"message after a check", u"Updates are not available at this moment"},
};

// The column mapper's texts, mostly one role label per column role. RoleSplit and
// RoleSplitCategory carry a %d for the split's number, so one text serves each numbered split:
// RoleSplit with 3 reads "Split 3", where the main table instead holds one fixed text per grid
// column.
constexpr TTranslationKey csvMapperKeys[] = {
    {k(TCSVMapperKey::Caption), u"window caption", u"Review Mapping"},
    {k(TCSVMapperKey::StartLineLabel), u"label", u"Start Line:"},
    {k(TCSVMapperKey::DoNotUse), u"first entry of every role box", u"Do not use"},
    {k(TCSVMapperKey::ProfilePlaceholder), u"profile name box placeholder", u"Enter profile name here"},
    {k(TCSVMapperKey::OutputAccountTypeLabel), u"label", u"Output account type:"},
    {k(TCSVMapperKey::OutputAccountNameLabel), u"label", u"Output account name:"},
    {k(TCSVMapperKey::SaveButton), u"button", u"Save"},
    {k(TCSVMapperKey::CancelButton), u"button", u"Cancel"},
    {k(TCSVMapperKey::RoleDate), u"role label", u"Date"},
    {k(TCSVMapperKey::RoleMemo), u"role label", u"Memo"},
    {k(TCSVMapperKey::RoleAmount), u"role label", u"Amount"},
    {k(TCSVMapperKey::RoleDebit), u"role label", u"Debit"},
    {k(TCSVMapperKey::RoleCredit), u"role label", u"Credit"},
    {k(TCSVMapperKey::RoleCategory), u"role label", u"Category"},
    {k(TCSVMapperKey::RolePayee), u"role label", u"Name (Payee/r)"},
    {k(TCSVMapperKey::RoleCheckNumber), u"role label", u"Doc/Check #"},
    {k(TCSVMapperKey::RoleTags), u"role label", u"Tags"},
    {k(TCSVMapperKey::RoleAccountName), u"role label", u"Account Name"},
    {k(TCSVMapperKey::RoleAccountType), u"role label", u"Account Type"},
    {k(TCSVMapperKey::RoleAddress), u"role label", u"Address"},
    {k(TCSVMapperKey::RoleCleared), u"role label", u"Cleared"},
    {k(TCSVMapperKey::RoleReimburse), u"role label", u"Reimburse"},
    {k(TCSVMapperKey::RoleInvestmentAction), u"role label", u"Investment Action"},
    {k(TCSVMapperKey::RoleSecurityName), u"role label", u"Security Name"},
    {k(TCSVMapperKey::RoleTicker), u"role label", u"Ticker"},
    {k(TCSVMapperKey::RolePrice), u"role label", u"Price"},
    {k(TCSVMapperKey::RoleQuantity), u"role label", u"Quantity of Shares"},
    {k(TCSVMapperKey::RoleCommission), u"role label", u"Commission"},
    {k(TCSVMapperKey::RoleTransferred), u"role label", u"Transferred"},
    {k(TCSVMapperKey::RoleDebitCredit), u"role label", u"DEBIT/CREDIT"},
    {k(TCSVMapperKey::RoleSplit), u"role label; %d the split's number", u"Split %d"},
    {k(TCSVMapperKey::RoleSplitCategory), u"role label; %d the split's number", u"Split Category %d"},
    {k(TCSVMapperKey::MoreRoles), u"button that shows the investment and split roles",
     u"More roles (investments, splits)"},
    {k(TCSVMapperKey::RoleBalance), u"role label", u"Balance"},
    {k(TCSVMapperKey::RoleCurrency), u"role label", u"Currency"},
};

// The About window's texts. The caption's %s takes the product's name and the version label's %s
// the version, so neither name nor version is part of the text a translator edits.
constexpr TTranslationKey aboutKeys[] = {
    {k(TAboutKey::Caption), u"window caption; %s the product", u"About %s"},
    {k(TAboutKey::VersionLabel), u"label; %s the version", u"Version %s"},
    {k(TAboutKey::OkButton), u"button", u"OK"},
    {k(TAboutKey::LicenceLine), u"label", u"Free software under the GNU General Public License, version 3 or later. It comes with ABSOLUTELY NO WARRANTY."},
    {k(TAboutKey::CreditsLine), u"label", u"Made by the Quorvex developers with Qt, zlib, minizip, libcurl, libsodium and uchardet."},
    {k(TAboutKey::LicenceLink), u"link to the licence text", u"Read the license"},
};

// The first-run notice, kept as separate texts: two headings, the items under them, each starting
// with its own "- ", and the buttons. SendReport's note records that its check box starts off and
// is on only once ticked.
constexpr TTranslationKey firstNoticeKeys[] = {
    {k(TFirstNoticeKey::Important), u"first line", u"IMPORTANT! Please read below."},
    {k(TFirstNoticeKey::WhenConverting), u"heading", u"When converting CSV or Excel files:"},
    {k(TFirstNoticeKey::CheckDates), u"item", u"- Check the dates: you can choose how dates are shown after parsing, and set the input date format and the output date format"},
    {k(TFirstNoticeKey::Expenses), u"item", u"- Expenses must be negative and payments to the account positive; use Change +/- once per file"},
    {k(TFirstNoticeKey::TransactionsTab), u"item", u"- The Transactions tab shows the data after parsing; click Review Mapping to reassign columns"},
    {k(TFirstNoticeKey::BeforeConverting), u"heading", u"Before converting, make sure to set the following:"},
    {k(TFirstNoticeKey::QifTarget), u"item", u"- QIF target: select the application you will import into; if it is not listed, select \"MS Money or other\""},
    {k(TFirstNoticeKey::DateFormat), u"item", u"- For \"MS Money or other\", set the required date format"},
    {k(TFirstNoticeKey::Backup), u"item", u"- Back up the data file of Quicken or your other accounting software before importing"},
    {k(TFirstNoticeKey::OpenGuide), u"button", u"Open guide"},
    {k(TFirstNoticeKey::OkButton), u"button", u"OK"},
    {k(TFirstNoticeKey::SendReport), u"check box, off until ticked",
     u"Send a one-time installation report (program name, version, operating system and a random number; nothing about you or your statements)"},
};

// The texts of the lost-character warning. LostOne and LostMany differ in their placeholders:
// LostOne takes the target then its code page, LostMany takes the count first, then the target and
// the code page. AndMore's %d counts the texts left out after the first ones quoted.
constexpr TTranslationKey lostCharacterKeys[] = {
    {k(TLostCharacterKey::LostOne), u"message; %s the QIF target, %d its code page",
     u"1 text holds characters that %s (code page %d) cannot hold. Saved as it is, these characters become \"?\" "
     u"in the file:"},
    {k(TLostCharacterKey::LostMany), u"message; %d the count, %s the QIF target, %d its code page",
     u"%d texts hold characters that %s (code page %d) cannot hold. Saved as they are, these characters become "
     u"\"?\" in the file:"},
    {k(TLostCharacterKey::Utf8TargetLabel), u"label before the list of targets", u"A target that reads UTF-8:"},
    {k(TLostCharacterKey::SwitchTarget), u"button", u"Switch target and save"},
    {k(TLostCharacterKey::KeepTargetWriteUtf8), u"button", u"Keep the target, write UTF-8"},
    {k(TLostCharacterKey::SaveAnyway), u"button", u"Save anyway"},
    {k(TLostCharacterKey::Cancel), u"button", u"Cancel"},
    {k(TLostCharacterKey::AndMore), u"after the first texts quoted; %d the others", u"and %d more"},
};

// The finding texts are what «quorvex --check» prints: the English ones must not change. Quote
// marks stand in the formats, so that each language sets its own around the values.
constexpr TTranslationKey qifCheckPromptKeys[] = {
    {k(TQIFCheckPromptKey::HeaderOne), u"first line of the warning, one finding",
     u"The QIF file holds 1 thing a QIF reader may stumble on:"},
    {k(TQIFCheckPromptKey::HeaderMany), u"first line of the warning; %d the number of findings (2 or more)",
     u"The QIF file holds %d things a QIF reader may stumble on:"},
    {k(TQIFCheckPromptKey::MoreFindings), u"line under the findings shown; %d the number of findings not shown",
     u"\u2026 and %d more"},
    {k(TQIFCheckPromptKey::SaveAnyway), u"question under the findings (buttons Save and Cancel)", u"Save it anyway?"},
    {k(TQIFCheckPromptKey::AtRecordLine), u"a finding in a record; %d the record, %d the line, %s what was found",
     u"record %d, line %d: %s"},
    {k(TQIFCheckPromptKey::AtLine), u"a finding about the file or a header; %d the line, %s what was found",
     u"line %d: %s"},
    {k(TQIFCheckPromptKey::NoDate), u"finding", u"no date (D line)"},
    {k(TQIFCheckPromptKey::NoAmount), u"finding", u"no amount (T line)"},
    {k(TQIFCheckPromptKey::BadDate), u"finding; %s the date as written, %s the date pattern (MM/DD'YYYY)",
     u"the date \u00AB%s\u00BB does not read as %s"},
    {k(TQIFCheckPromptKey::BadDateAnyPattern), u"finding, no date pattern asked for; %s the date as written",
     u"the date \u00AB%s\u00BB does not read as a date"},
    {k(TQIFCheckPromptKey::BadAmount), u"finding; %s the amount as written", u"the amount \u00AB%s\u00BB is no number"},
    {k(TQIFCheckPromptKey::UnknownField), u"finding; %s the field code (one letter), %s the section (Bank, Invst \u2026)",
     u"field code \u00AB%s\u00BB is unknown in a %s section"},
    {k(TQIFCheckPromptKey::SplitSum), u"finding; %s the sum of the split amounts, %s the total",
     u"the split amounts add up to %s, the total (T) is %s"},
    {k(TQIFCheckPromptKey::SplitCount), u"finding; %d the number of split categories, %d the number of split amounts",
     u"%d split categories (S) but %d split amounts ($)"},
    {k(TQIFCheckPromptKey::UnknownAction), u"finding; %s the action as written",
     u"the action \u00AB%s\u00BB is no QIF investment action"},
    {k(TQIFCheckPromptKey::RepeatedField), u"finding; %s the field code (one letter), %d how often it stands (2 or more)",
     u"field \u00AB%s\u00BB stands %d times; readers keep one"},
    {k(TQIFCheckPromptKey::LostCharacter), u"finding; %s the text holding them",
     u"characters written as \"?\" or unreadable: \u00AB%s\u00BB"},
    {k(TQIFCheckPromptKey::LineFeedOnly), u"finding", u"the line ends in LF alone in a file of CR LF lines"},
    {k(TQIFCheckPromptKey::StrayCarriageReturn), u"finding", u"a CR inside the line"},
    {k(TQIFCheckPromptKey::Unclosed), u"finding", u"the record does not end with \"^\""},
    {k(TQIFCheckPromptKey::NoSection), u"finding", u"the record stands before any !Type header"},
    {k(TQIFCheckPromptKey::UnknownSection), u"finding; %s the header line", u"unknown header \u00AB%s\u00BB"},
    {k(TQIFCheckPromptKey::HeaderSpelling), u"finding; %s the header as written, %s as the format spells it",
     u"the header \u00AB%s\u00BB is spelled \u00AB%s\u00BB by the format; some readers know only that spelling"},
    {k(TQIFCheckPromptKey::Empty), u"finding",
     u"the file holds no header and no record; a QIF file starts with a header such as !Type:Bank"},
    {k(TQIFCheckPromptKey::ByteOrderMark), u"finding; %s the program the file is meant for",
     u"the file starts with a UTF-8 byte-order mark, which %s refuses or misreads"},
    {k(TQIFCheckPromptKey::NotUtf8), u"finding; %s the program the file is meant for, %s the code page the bytes were read in",
     u"the bytes are not UTF-8, which %s reads; read in code page %s"},
};

// True when each key is strictly greater than the one before. The strict comparison catches a
// duplicate as well as an entry out of place: keys 3, 5, 5 fail at the third entry, because 5 >=
// 5.
template<std::size_t N>
constexpr bool ascending(const TTranslationKey (&keys)[N])
{
    // Starting at 1 compares each neighbouring pair exactly once; a table of one entry has no pair
    // and passes.
    for (std::size_t i = 1; i < N; ++i) {
        // One pair out of order is enough to reject the whole table, so the loop stops there.
        if (keys[i - 1].Key >= keys[i].Key)
            return false;
    }
    // Reached only when no pair broke the order.
    return true;
}
// Checked at compile time. An entry added in the wrong place, or a key entered twice, stops the
// build instead of leaving FindTranslationKey's halving search to miss keys.
static_assert(ascending(mainKeys) && ascending(selfTranslateKeys) && ascending(selfUpdateKeys) && ascending(csvMapperKeys)
                  && ascending(aboutKeys) && ascending(firstNoticeKeys) && ascending(lostCharacterKeys)
                  && ascending(qifCheckPromptKeys),
              "key tables are sorted and free of duplicates");

// Pairs each section name of a language file with its table. FindTranslationKeyTable walks this
// list in order, and TranslationKeyTables hands it out whole, so a new section needs its table
// here as well as its k overload and its place in the static_assert.
constexpr TTranslationKeyTable keyTables[] = {
    {u"TfmMain", mainKeys},
    {u"TfmSelfTranslate", selfTranslateKeys},
    {u"TfmSelfUpdate", selfUpdateKeys},
    {u"TfmCSVMapper", csvMapperKeys},
    {u"TfmAbout", aboutKeys},
    {u"TConverterFirstNotice", firstNoticeKeys},
    {u"TLostCharacterWarning", lostCharacterKeys},
    {u"TQIFCheckPrompt", qifCheckPromptKeys},
};

} // namespace

// The array has static storage, so the span stays valid for the whole run of the program.
std::span<const TTranslationKeyTable> TranslationKeyTables()
{
    // The array converts to a span of its eight tables.
    return keyTables;
}

// A linear search, which is enough for eight tables. The first table whose section name matches
// wins.
const TTranslationKeyTable *FindTranslationKeyTable(QStringView section)
{
    // Walks the tables in the order keyTables lists them.
    for (const TTranslationKeyTable &table : keyTables) {
        // The comparison ignores case, so a file naming its section "tfmmain" still finds the
        // TfmMain table.
        if (table.Section.compare(section, Qt::CaseInsensitive) == 0)
            return &table;
    }
    // Null for a section no table serves; the caller must check before reading keys from it.
    return nullptr;
}

// Finds a key within one table by binary search, which relies on the order the static_assert
// guarantees.
const TTranslationKey *FindTranslationKey(const TTranslationKeyTable &table, quint16 key)
{
    // lower_bound returns the first entry whose key is not less than the one wanted, or the end
    // when all are less.
    const auto found = std::lower_bound(table.Keys.begin(), table.Keys.end(), key,
                                        [](const TTranslationKey &entry, quint16 wanted) { return entry.Key < wanted; });
    // The equality test is needed because a missing key lands on the next larger one. With keys 4
    // and 7, asking for 5 lands on 7 and returns null, and asking for 9 reaches the end.
    return found != table.Keys.end() && found->Key == key ? &*found : nullptr;
}

// Gives the help entry number that a hint key's text belongs to, the same numbers the hints' notes
// in mainKeys call "entry N". HintDefault gives 0 and any key that is not a hint gives -1.
int HelpEntryOfKey(TMainKey key)
{
    // Entry 8 ("Currency") has no text and entries 20 to 22 are not translated, hence the gaps.
    constexpr struct {
        // The hint key whose text the entry holds.
        TMainKey Key;
        // The help entry's number, 0 for the default text.
        int Entry;
    } helpEntries[] = {
        {HintAmountSign, 1}, {HintAccountType, 2}, {HintAccountNumber, 3}, {HintAccountName, 4},
        {HintBalance, 5}, {HintBankId, 6}, {HintBranchId, 7}, {HintCleared, 9},
        {HintDateFormat, 10}, {HintDeterministicReference, 11}, {HintDetectCreditCard, 12}, {HintDuplicate, 13},
        {HintEncoding, 14}, {HintFieldSeparator, 15}, {HintIntuBid, 16}, {HintLimitMemo, 17},
        {HintNoBodyDetection, 18}, {HintOpenAfter, 19}, {HintTarget, 23}, {HintDefault, 0},
    };
    // A linear search over twenty pairs; the first pair with the key gives the answer.
    for (const auto &entry : helpEntries) {
        // For example, HintTarget finds its pair and returns 23, and HintCleared returns 9.
        if (entry.Key == key)
            return entry.Entry;
    }
    // Any key outside the list, such as BrowseButton, answers -1, so callers can tell "no help
    // entry" apart from the default entry 0.
    return -1;
}
