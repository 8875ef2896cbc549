// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QString>

class TParsedTransaction;

// Account type codes held in AccountType and TargetAccountType.
namespace AccountTypeCode
{
constexpr quint8 None = 0;
constexpr quint8 Checking = 1;
constexpr quint8 CreditCard = 2;
constexpr quint8 Cash = 3;
constexpr quint8 Investment = 4;
constexpr quint8 Asset = 5;
constexpr quint8 Liability = 6;
constexpr quint8 CreditLine = 7;
constexpr quint8 Saving = 8;
constexpr quint8 Invoice = 9;
constexpr quint8 Bill = 10;
} // namespace AccountTypeCode

// An account of a statement: its name, number and type as read, the names chosen in account
// mapping, and its transactions. Every account is owned by the account registry
// (TAccountRegistry), lives until the program ends and outlives the transactions attached to
// it; when it is destroyed it destroys the transactions still attached (see
// TParsedTransactionPtr).
class TParsedAccount
{
public:
    using TNotifier = std::function<void(TParsedAccount *Sender)>;

    // A new account, appended to the account registry, which owns it. Its ListID is
    // "<registry count + 10000000>-<millisecond tick>", so identities sort in creation order.
    static TParsedAccount *Create();

    // Destroys the attached transactions from the last to the first, then calls each notifier
    // with this account. Only the account registry destroys accounts.
    ~TParsedAccount();
    TParsedAccount(const TParsedAccount &) = delete;
    TParsedAccount &operator=(const TParsedAccount &) = delete;

    // --- transactions -------------------------------------------------------------------
    // Not owning; in the order the transactions joined.
    const QList<TParsedTransaction *> &Transactions() const { return FTransactions; }
    // Appends T (nothing when it is already here), makes this T's Account and widens the date
    // range by T's date. T leaves the account it was in before.
    void AddTransaction(TParsedTransaction *T);
    // Takes T out of the list and clears T's Account. The date range is recomputed from the
    // transactions that remain; when none remains, it keeps its values.
    void RemoveTransaction(TParsedTransaction *T);
    // Widens MinDate/MaxDate by T's date: MinDate takes it when MinDate is 0 or later, MaxDate
    // when it is later than MaxDate. A transaction dated 0 thus resets MinDate to 0.
    void UpdateMinMaxDateForTransaction(const TParsedTransaction *T);
    // Sets both to 0 and widens them by every transaction in list order.
    void RefreshMinMaxDate();
    double MinDate() const;
    double MaxDate() const;

    // --- label and type -----------------------------------------------------------------
    // GetAccountLabel of AccountName, AccountID, AccountRawType.
    QString AccountLabel() const;
    // AccountLabel() == aLabel, without building the label.
    bool HasAccountLabel(const QString &aLabel) const;
    // "AName:AId" when both are set, else the first non-empty of AId, AName, ARawType,
    // else "Default".
    static QString GetAccountLabel(const QString &AName, const QString &AId, const QString &ARawType);
    // The type code a type text names ("Checking" 1, "Visa" 2, "Cash" 3, … see
    // AccountTypeCode); 0 when it names none.
    static quint8 GetAccountType(const QString &s);
    // The type word of a code: "CHECKING", "CREDITCARD", "CASH", "INVESTMENT", "ASSET",
    // "LIABILITY", "CREDITLINE", "SAVING" for 1 to 8, "UNKNOWN" for any other code.
    static QString GetAccountRawType(quint8 a);

    const QString &AccountName() const { return FAccountName; }
    void SetAccountName(const QString &value) { FAccountName = value; }
    const QString &BankID() const { return FBankID; }
    void SetBankID(const QString &value) { FBankID = value; }
    const QString &BranchID() const { return FBranchID; }
    void SetBranchID(const QString &value) { FBranchID = value; }
    const QString &AccountID() const { return FAccountID; }
    void SetAccountID(const QString &value) { FAccountID = value; }
    const QString &SubAccountID() const { return FSubAccountID; }
    void SetSubAccountID(const QString &value) { FSubAccountID = value; }
    // Stores the trimmed text and sets AccountType to GetAccountType of it.
    const QString &AccountRawType() const { return FAccountRawType; }
    void SetAccountRawType(const QString &value);
    quint8 AccountType() const { return FAccountType; }
    void SetAccountType(quint8 value) { FAccountType = value; }
    const QString &Currency() const { return FCurrency; }
    void SetCurrency(const QString &value) { FCurrency = value; }
    const QString &RawBalance() const { return FRawBalance; }
    void SetRawBalance(const QString &value) { FRawBalance = value; }
    double Balance() const { return FBalance; }
    void SetBalance(double value) { FBalance = value; }
    // The statement file in which the account was first created.
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }
    const QString &IntuBID() const { return FIntuBID; }
    void SetIntuBID(const QString &value) { FIntuBID = value; }
    const QString &FinancialOrganization() const { return FFinancialOrganization; }
    void SetFinancialOrganization(const QString &value) { FFinancialOrganization = value; }
    const QString &FinancialOrganizationID() const { return FFinancialOrganizationID; }
    void SetFinancialOrganizationID(const QString &value) { FFinancialOrganizationID = value; }

    // --- account mapping ----------------------------------------------------------------
    const QString &TargetAccountName() const { return FTargetAccountName; }
    void SetTargetAccountName(const QString &value) { FTargetAccountName = value; }
    const QString &TargetAccountID() const { return FTargetAccountID; }
    void SetTargetAccountID(const QString &value) { FTargetAccountID = value; }
    // Stores the trimmed text and sets TargetAccountType to GetAccountType of it.
    const QString &TargetAccountRawType() const { return FTargetAccountRawType; }
    void SetTargetAccountRawType(const QString &value);
    quint8 TargetAccountType() const { return FTargetAccountType; }
    // The mapped value when one is set, else the statement's.
    const QString &FinalAccountName() const;
    const QString &FinalAccountRawType() const;
    quint8 FinalAccountType() const;
    // Position in the account-mapping list.
    int OrderID() const { return FOrderID; }
    void SetOrderID(int value) { FOrderID = value; }

    // --- identity -----------------------------------------------------------------------
    const QString &ListID() const { return FListID; }
    TParsedAccount *ParentAccount() const { return FParentAccount; }
    const std::vector<TNotifier> &Notifiers() const { return FNotifiers; }
    void AddNotifier(TNotifier notifier) { FNotifiers.push_back(std::move(notifier)); }

private:
    friend class TAccountRegistry;
    TParsedAccount() = default;
    void MaterializeRange() const;
    static void Widen(double &minDate, double &maxDate, double d);

    // The range is recomputed lazily after a removal, so that clearing a large grid (each
    // transaction leaving on its own) stays linear. FRangeStale marks a pending recompute;
    // reads, widening and date changes settle it first, so the values seen are the same as
    // with a recompute on every removal.
    mutable double FMinDate = 0;
    mutable double FMaxDate = 0;
    mutable bool FRangeStale = false;
    QString FAccountName;
    QString FBankID;
    QString FBranchID;
    QString FAccountID;
    QString FSubAccountID;
    QString FAccountRawType;
    quint8 FAccountType = AccountTypeCode::None;
    QString FCurrency;
    QString FRawBalance;
    double FBalance = 0;
    QList<TParsedTransaction *> FTransactions;
    QString FFileName;
    QString FIntuBID;
    QString FFinancialOrganization;
    QString FFinancialOrganizationID;
    QString FTargetAccountName;
    QString FTargetAccountID;
    QString FTargetAccountRawType;
    quint8 FTargetAccountType = AccountTypeCode::None;
    std::vector<TNotifier> FNotifiers;
    QString FListID;
    int FOrderID = 0;
    TParsedAccount *FParentAccount = nullptr;

    friend class TParsedTransaction;
};
