// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>

// The vocabulary of column recognition: every keyword list that column names, header lines and
// data cells are compared with, in the comma-text form TMatchHelper reads ("DATE","DATUM",…).
// Each list is built once, on first use, and lives until the program ends. The order of the
// keywords inside a list has no effect on matching.
namespace ColumnKeywords
{

// Date column names: pass 1 (exact), pass 2 (start of the name), pass 3 (anywhere).
const QString &Date1();
const QString &Date2();
const QString &Date3();
// Money in, money out, signed amount; the amount list ends with seven currency codes.
const QString &MoneyIn();
const QString &MoneyOut();
const QString &Amount();
// Money-out, money-in, amount (without EUR GBP CAD AUD NZD BRL AED, so USD stays) and balance
// keywords: a column whose name holds one of them is never the date column.
const QString &AmountLike();
const QString &Check();
const QString &Payee();
// Both parts of the memo keywords; MemoFirstPart() alone takes part in the header words.
const QString &Memo();
const QString &MemoFirstPart();
const QString &Balance();
// The words that make a line look like a header line; a line scores one point per field that
// contains one of them.
const QString &HeaderWords();

// Column names that never take a role: a debit card number, foreign-currency columns.
const QString &Excluded();
const QString &MoneyOutNegative();
const QString &CheckNegative();
const QString &Currency();
const QString &AccountName();
const QString &Split();
const QString &Category();
const QString &CategoryNegative();
const QString &Tag();
// Names holding "TAG" that name a day or a date, never the tags column.
const QString &TagNegative();
const QString &AccountType();
const QString &Address();
const QString &BankID();
const QString &Gross();
const QString &Fee();
const QString &TypeColumn();
const QString &TypeColumnNegative();
const QString &Cleared();
const QString &Reference();
const QString &Reimbursed();
const QString &InvestmentAction();
const QString &Price();
const QString &SecurityName();
const QString &Quantity();
const QString &Commission();
const QString &AmountTransferred();
const QString &InvestmentItem();
const QString &Ticker();
// Split category columns are told from split amount columns by this word.
const QString &SplitAmountNegative();

// Lines that are never the header line: an opening balance, a total.
const QString &OpeningBalance();
const QString &Total();

// Column names whose values the data scan never takes as the memo column, and the starts of
// names that are never the type column.
const QString &TypeName();
const QString &NotMemoNames();
const QString &NotTypeColumnStarts();

// Debit and credit words, each followed by ",": a value v is such a word when v + "," occurs in
// the text. The first text keeps a type column found by its name; the second, which also holds
// "POS", lets the data scan take a column as the type column.
const QString &TypeWordsKept();
const QString &TypeWordsFound();
// Currency codes, each followed by ",": a column of these codes is left without a role.
const QString &CurrencyCodes();

} // namespace ColumnKeywords
