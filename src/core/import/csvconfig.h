// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The import configuration of one statement: its layout and which column plays which role.
// A plain value record, copied by assignment. Every *Field member holds a column name as built
// from the header line ("Field" + number without one); an empty name means the role is not
// mapped. Fields marked "carried" are loaded and saved with a mapping profile but drive nothing
// in the import.
//
// A default-constructed record has every role empty, CHasHeader true, StartLine 1 and a comma
// separator; ClearCSVConfig gives the real defaults, which depend on the locale record and the
// current input date order.
struct TCSVConfig
{
    QString CDateFormat;            // input date order: "m/d/y", "d/m/y" or "y/m/d"
    QString DateField;
    QString MemoField;              // first of a numbered run of memo columns
    QString CheckField;             // check or document number
    QString AmountField;            // signed amount
    QString AmountInField;          // money in (credit)
    QString AmountOutField;         // money out (debit)
    QString ReferenceField;         // unique transaction identifier
    QString Reference2Field;
    QString AccountField;           // account name
    QString AccountIDField;         // account number
    QString AccountTypeField;
    QString AddressField;
    QString CategoryField;
    QString TagField;
    QString ClassField;
    QString IIFTypeField;           // transaction type in IIF style
    QString Memo2Field;             // fills the memo of a row whose memo cell is empty
    QString ClearedField;
    QString ReimbursedField;
    QString InvestmentActionField;
    QString SecurityNameField;
    QString PriceField;
    QString QuantityField;          // shares
    QString CommissionField;
    QString AmountTransferredField;
    QString CurrencyField;
    QString BankIDField;
    QString ColumnTypeField;        // debit/credit marker column
    bool CHasHeader = true;         // the first table line holds the column names
    QChar CFieldSeparator = u',';
    int StartLine = 1;              // 1-based first table line; 0 only from "Parse as is" recognition
    bool ReadyWithoutReview = false; // recognition was sure enough to skip the review
    QString Split1Field;            // amount columns of splits 1 to 8
    QString Split2Field;
    QString Split3Field;
    QString Split4Field;
    QString Split5Field;
    QString Split6Field;
    QString Split7Field;
    QString Split8Field;
    QString Split1CategoryField;    // category columns of splits 1 to 8
    QString Split2CategoryField;
    QString Split3CategoryField;
    QString Split4CategoryField;
    QString Split5CategoryField;
    QString Split6CategoryField;
    QString Split7CategoryField;
    QString Split8CategoryField;
    QString BalanceField;           // running balance
    QString NameField;              // payee
    QString NameTypeField;          // carried
    QString EntryField;             // carried
    QString AdjustmentField;        // carried
    QString BillableField;          // carried
    QString DescriptionField;       // carried
    QString NotesField;             // carried
    QString OutputAccountQIFType;   // target account type chosen in the mapping review
    QString OutputAccountIIFType;   // never saved nor loaded
    QString OutputAccountOFXType;   // carried
    QString OutputAccountName;      // target account name chosen in the mapping review
    QString OutputAccountID;        // carried
    QString OutputBankID;           // carried
    QString OutputBranchID;         // carried
    QString OutputCurrency;         // carried
    QString ParentAccountNameField; // carried
    QString ParentAccountIDField;   // carried
    QString ParentAccountTypeField; // carried
    QString ParentClassField;
    QString InvItemFIeld;           // investment item
    QString TickerField;

    static constexpr int SplitCount = 8;
    // The amount and category columns of split n, n from 1 to SplitCount.
    const QString &SplitField(int n) const { return this->*splitMember(n, false); }
    QString &SplitField(int n) { return this->*splitMember(n, false); }
    const QString &SplitCategoryField(int n) const { return this->*splitMember(n, true); }
    QString &SplitCategoryField(int n) { return this->*splitMember(n, true); }

    bool operator==(const TCSVConfig &) const = default;

private:
    static QString TCSVConfig::*splitMember(int n, bool category)
    {
        static constexpr QString TCSVConfig::*amounts[SplitCount] = {
            &TCSVConfig::Split1Field, &TCSVConfig::Split2Field, &TCSVConfig::Split3Field, &TCSVConfig::Split4Field,
            &TCSVConfig::Split5Field, &TCSVConfig::Split6Field, &TCSVConfig::Split7Field, &TCSVConfig::Split8Field,
        };
        static constexpr QString TCSVConfig::*categories[SplitCount] = {
            &TCSVConfig::Split1CategoryField, &TCSVConfig::Split2CategoryField, &TCSVConfig::Split3CategoryField,
            &TCSVConfig::Split4CategoryField, &TCSVConfig::Split5CategoryField, &TCSVConfig::Split6CategoryField,
            &TCSVConfig::Split7CategoryField, &TCSVConfig::Split8CategoryField,
        };
        Q_ASSERT(n >= 1 && n <= SplitCount);
        return category ? categories[n - 1] : amounts[n - 1];
    }
};

// Every role and output field empty, CHasHeader true, StartLine 1, CFieldSeparator the list
// separator of the locale record, CDateFormat the current input date order, ReadyWithoutReview
// false.
void ClearCSVConfig(TCSVConfig &config);

// Clears target as ClearCSVConfig does, then copies the layout (StartLine, CFieldSeparator,
// CHasHeader, CDateFormat) from source. Recognition by column names starts from this.
void ResetColumnRoles(const TCSVConfig &source, TCSVConfig &target);

// Reads a mapping profile's KEY=VALUE lines into config (cleared first). Never fails: unknown
// keys are ignored, keys match without regard to case and the first line with a key counts,
// a missing key leaves its role empty, "NAME" falls back to "PAYEE", an absent "HASHEADER"
// gives false, a "STARTLINE" that is not a positive whole number gives 1, and an empty
// "FIELDSEPARATOR" keeps the locale's list separator. CDateFormat is not in a profile: it stays
// the current input date order.
void LoadCSVConfig(const QStringList &lines, TCSVConfig &config);

// Writes config as a profile's lines (lines is replaced) in the fixed key order. Keys whose value
// is empty are left out; "HASHEADER", "STARTLINE" and "FIELDSEPARATOR" are always written.
void SaveCSVConfig(const TCSVConfig &config, QStringList &lines);
