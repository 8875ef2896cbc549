// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "core/model/siderecord.h"

class TParsedAccount;
class TParsedTransaction;

// The one owner of a transaction: a move-only pointer in the manner of std::unique_ptr.
// Every transaction is created into one (TParsedTransaction::Create) and is destroyed when its
// owner is destroyed or reset. An account destroys the transactions still attached to it when
// it is itself destroyed; their owners then read null instead of dangling. So a transaction can
// be neither leaked nor freed twice, whichever of owner and account goes first.
//
// Lifetimes: accounts live until the program ends (or a test resets the account registry) and
// so outlive the transactions of every load; the owners (grid rows, the import while it builds a
// row, a parent transaction's Splits) normally go first. Lists of plain TParsedTransaction
// pointers (the account's Transactions, the lists the window and the writer sort) never own.
class TParsedTransactionPtr
{
public:
    TParsedTransactionPtr() noexcept = default;
    TParsedTransactionPtr(std::nullptr_t) noexcept { }
    TParsedTransactionPtr(TParsedTransactionPtr &&other) noexcept;
    TParsedTransactionPtr &operator=(TParsedTransactionPtr &&other) noexcept;
    TParsedTransactionPtr(const TParsedTransactionPtr &) = delete;
    TParsedTransactionPtr &operator=(const TParsedTransactionPtr &) = delete;
    ~TParsedTransactionPtr();

    TParsedTransaction *get() const noexcept { return FPtr.get(); }
    TParsedTransaction *operator->() const noexcept { return FPtr.get(); }
    TParsedTransaction &operator*() const noexcept { return *FPtr; }
    explicit operator bool() const noexcept { return FPtr != nullptr; }

    // Destroys the transaction (which leaves its account); the pointer reads null afterwards.
    void reset() noexcept;

private:
    friend class TParsedTransaction;
    explicit TParsedTransactionPtr(std::unique_ptr<TParsedTransaction> p) noexcept;
    void Adopt() noexcept;

    std::unique_ptr<TParsedTransaction> FPtr;
};

// The fields of a transaction that almost every statement row leaves empty: classes, addresses,
// references, the investment and carried values. A transaction holds them in a side record made
// by the first setter that stores a value other than the default, so a plain bank row does not
// pay for them.
struct TParsedTransactionRareFields
{
    QString RawClass;
    QString ParentClass;
    QString IIFType;
    QString RawTag;
    QString NameType;
    QString Reference;
    QString Reference2;
    QString TransType;
    QString Address;
    QString Address2;
    QString Reimbursed;
    QString InvestmentAction;
    QString RawInvestmentAction;
    QString SecurityName;
    QString SecurityID;
    QString Ticker;
    QString SecurityType;
    QString OptionSellType;
    QString OptionBuyType;
    QString Entry;
    QString InvItem;
    QString Currency;
    double SettleDate = 0;
    double TradeDate = 0;
    double Price = 0;
    double Quantity = 0;
    double Commission = 0;
    double AmountTransferred = 0;
    double Fees = 0;
    double Markup = 0;
};

// The texts of a transaction that a plain bank statement leaves empty but a ledger export or a
// card statement fills: the category, the check number and the cleared flag; and the memo and
// the mapped payee where they differ from the raw memo and the payee (on almost every row they
// are the same text, which the transaction then holds once). Like the rare fields they live in a
// side record made by the first setter that stores a non-empty text, so that a row without them
// does not pay for six strings.
struct TParsedTransactionLedgerTexts
{
    QString RawJustCategory;
    QString MappedCategory;
    QString CheckNum;
    QString Cleared;
    QString Memo;        // read only while FMemoIsRawMemo is false
    QString MappedPayee; // read only while FMappedPayeeIsPayee is false
};

// One statement row as a transaction: dates, the two amount sides, payee and memo texts,
// investment fields, split parts and the account it belongs to. Text setters normalise their
// value (TTextNormalizer::NormalizeText); every setter but SetSelected and
// SetRawInvestmentAction marks the transaction as touched.
class TParsedTransaction
{
public:
    // A new transaction with the default values. With an account, the transaction joins it
    // (the account's AddTransaction). Split parts and the import's rows start without one.
    [[nodiscard]] static TParsedTransactionPtr Create(TParsedAccount *AOwner = nullptr);

    // Destroys the split parts first, then leaves the account.
    ~TParsedTransaction();
    // Transactions live in slabs of the transaction pool (TransactionPool), not one heap block
    // each.
    static void *operator new(std::size_t size);
    static void operator delete(void *p, std::size_t size) noexcept;
    TParsedTransaction(const TParsedTransaction &) = delete;
    TParsedTransaction &operator=(const TParsedTransaction &) = delete;

    // --- plain values -------------------------------------------------------------------
    bool Selected() const { return FSelected; }
    void SetSelected(bool value); // does not touch
    int Row() const { return FRow; }
    void SetRow(int value);
    int Id() const { return FId; }
    int TransactionId() const { return FTransactionId; }
    void SetTransactionId(int value);
    const QString &RawDate() const { return FRawDate; }
    void SetRawDate(const QString &value);

    // Date: days since 1899-12-30 with the time as fraction, 0 = none. Setting it also sets
    // InitiatedDate when that is still 0 and widens the account's date range.
    double Date() const { return FDate; }
    void SetDate(double value);
    double SettleDate() const { return rare().SettleDate; }
    void SetSettleDate(double value);
    double TradeDate() const { return rare().TradeDate; }
    void SetTradeDate(double value);
    double InitiatedDate() const { return FInitiatedDate; }
    int TransactionType() const { return FTransactionType; } // 0 none, 1 debit, 2 credit
    void SetTransactionType(int value);

    // --- amounts ------------------------------------------------------------------------
    // Amount is AmountIn - AmountOut, positive meaning money into the account. Writing it puts
    // a positive value in AmountIn and the negated negative value in AmountOut (0 clears both).
    // A non-zero value written to one side clears the other; zero clears nothing. Every write
    // sets HasAmount.
    double Amount() const { return FAmountIn - FAmountOut; }
    void SetAmount(double value);
    double AmountIn() const { return FAmountIn; }
    void SetAmountIn(double value);
    double AmountOut() const { return FAmountOut; }
    void SetAmountOut(double value);

    int Category() const { return FCategory; }
    void SetCategory(int value);
    double Rate() const { return FRate; }
    void SetRate(double value);
    const QString &RawClass() const { return rare().RawClass; }
    void SetRawClass(const QString &value);
    const QString &ParentClass() const { return rare().ParentClass; }
    void SetParentClass(const QString &value);
    const QString &IIFType() const { return rare().IIFType; }
    void SetIIFType(const QString &value);

    // --- texts --------------------------------------------------------------------------
    // The category as read. SetRawCategory stores the normalised value here and in
    // MappedCategory and sets HasCategory.
    const QString &RawJustCategory() const { return ledger().RawJustCategory; }
    void SetRawCategory(const QString &value);
    // Held in the " /" form: «Work , Travel,Home» is stored as «Work /Travel /Home».
    const QString &RawTag() const { return rare().RawTag; }
    void SetRawTag(const QString &value);
    const QString &RawMemo() const { return FRawMemo; }
    void SetRawMemo(const QString &value);
    const QString &Memo() const { return FMemoIsRawMemo ? FRawMemo : ledger().Memo; }
    void SetMemo(const QString &value); // also sets HasMemo
    // The payee as read; SetPayee also sets MappedPayee to the normalised value.
    const QString &Payee() const { return FPayee; }
    void SetPayee(const QString &value);
    const QString &RawName() const { return FRawName; }
    void SetRawName(const QString &value);
    const QString &NameType() const { return rare().NameType; }
    void SetNameType(const QString &value);
    const QString &Reference() const { return rare().Reference; }
    void SetReference(const QString &value);
    const QString &Reference2() const { return rare().Reference2; }
    void SetReference2(const QString &value);
    const QString &CheckNum() const { return ledger().CheckNum; }
    void SetCheckNum(const QString &value);
    const QString &TransType() const { return rare().TransType; }
    void SetTransType(const QString &value);
    int AlreadyAdded() const { return FAlreadyAdded; }
    void SetAlreadyAdded(int value);
    // The running balance after this row, as the statement printed it; HasBalance is false
    // while no balance was set (no balance column, or an empty or unreadable cell).
    double Balance() const { return FBalance; }
    void SetBalance(double value); // also sets HasBalance
    bool HasBalance() const { return FHasBalance; }
    const QString &Address() const { return rare().Address; }
    void SetAddress(const QString &value);
    const QString &Address2() const { return rare().Address2; }
    void SetAddress2(const QString &value);
    const QString &Cleared() const { return ledger().Cleared; }
    void SetCleared(const QString &value);
    const QString &Reimbursed() const { return rare().Reimbursed; }
    void SetReimbursed(const QString &value);

    // --- investment ---------------------------------------------------------------------
    const QString &InvestmentAction() const { return rare().InvestmentAction; }
    void SetInvestmentAction(const QString &value);
    const QString &RawInvestmentAction() const { return rare().RawInvestmentAction; }
    void SetRawInvestmentAction(const QString &value); // does not touch
    const QString &SecurityName() const { return rare().SecurityName; }
    void SetSecurityName(const QString &value);
    const QString &SecurityID() const { return rare().SecurityID; }
    void SetSecurityID(const QString &value);
    const QString &Ticker() const { return rare().Ticker; }
    void SetTicker(const QString &value);
    const QString &SecurityType() const { return rare().SecurityType; }
    void SetSecurityType(const QString &value);
    // The stored price when not 0; otherwise (|Amount| - |Commission|) / |Quantity| rounded to
    // four decimals (halves to even) when Quantity and Amount are both non-zero; otherwise 0.
    // The derived value is not stored.
    double Price() const;
    void SetPrice(double value);
    double Quantity() const { return rare().Quantity; }
    void SetQuantity(double value);
    double Commission() const { return rare().Commission; }
    void SetCommission(double value);
    double AmountTransferred() const { return rare().AmountTransferred; }
    void SetAmountTransferred(double value);

    // --- state flags --------------------------------------------------------------------
    // True once any touching setter, AssignAccount or SwitchAccount ran; never reset.
    bool Touched() const { return FTouched; }
    bool isTouched() const { return FTouched; }
    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    bool HasAmount() const { return FHasAmount; }

    // --- splits -------------------------------------------------------------------------
    const std::vector<TParsedTransactionPtr> &Splits() const;
    bool SplitPart() const { return FSplitPart; }
    void SetSplitPart(bool value);
    bool SplitParent() const { return FSplitParent; }
    void SetSplitParent(bool value);
    // Takes T over as the next split part (SplitParent on this, SplitPart on T) and returns its
    // 0-based index. Returns -1 and leaves T with the caller when T is null, is this
    // transaction, or already owns this transaction through its own split parts.
    int AddSplitTransaction(TParsedTransactionPtr &&T);
    // The Amount / MappedCategory of split part `part`; 0 / empty when out of range.
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;

    // --- carried values -----------------------------------------------------------------
    double Fees() const { return rare().Fees; }
    void SetFees(double value);
    double Markup() const { return rare().Markup; }
    void SetMarkup(double value);
    const QString &OptionSellType() const { return rare().OptionSellType; }
    void SetOptionSellType(const QString &value);
    const QString &OptionBuyType() const { return rare().OptionBuyType; }
    void SetOptionBuyType(const QString &value);
    bool IsAdjustment() const { return FIsAdjustment; }
    void SetIsAdjustment(bool value);
    const QString &Entry() const { return rare().Entry; }
    void SetEntry(const QString &value);
    bool Billable() const { return FBillable; }
    void SetBillable(bool value);
    const QString &InvItem() const { return rare().InvItem; }
    void SetInvItem(const QString &value);

    // --- output texts -------------------------------------------------------------------
    const QString &MappedPayee() const { return FMappedPayeeIsPayee ? FPayee : ledger().MappedPayee; }
    void SetMappedPayee(const QString &value);
    const QString &Currency() const { return rare().Currency; }
    void SetCurrency(const QString &value);
    const QString &MappedCategory() const { return ledger().MappedCategory; }
    void SetMappedCategory(const QString &value);

    // --- account ------------------------------------------------------------------------
    // The account the transaction belongs to (not owned); null when it has none.
    TParsedAccount *Account() const { return FAccount; }
    // The account's AccountName, AccountRawType, OrderID and FinalAccountType; empty / 0
    // without an account.
    QString AccountName() const;
    QString AccountRawType() const;
    int AccountOrderId() const;
    quint8 FinalAccountType() const;

    // Finds the first account in the registry whose AccountLabel equals anAccountLabel exactly
    // (case counts), else creates one with FileName := AFileName; moves the transaction into
    // it, touches, and returns it. The file name plays no part in the match.
    TParsedAccount *AssignAccount(const QString &anAccountLabel, const QString &AFileName);
    // Moves the transaction into A and touches. Null A: returns null and changes nothing.
    TParsedAccount *SwitchAccount(TParsedAccount *A);

    // The sign vote: +1 when the transaction looks reversed (a small purchase at a coffee,
    // fast-food or fuel merchant as money in, or a card payment "PAYMENT THANK YOU" as money
    // out), -1 when it looks right, 0 when it says nothing.
    int NeedReverse() const;

    // Registers SecurityName in the security registry (case ignored) and copies the entry's ID
    // and TypeID into SecurityID and SecurityType; the ticker goes to whichever side lacks
    // one (the entry takes the transaction's when it has one). A blank name does nothing.
    void RegisterSecurityByName();

private:
    friend class TParsedAccount;
    friend class TParsedTransactionPtr;

    TParsedTransaction() = default;
    void Touch() { FTouched = true; }
    void SetNormalized(QString &field, const QString &value);
    const TParsedTransactionRareFields &rare() const { return FRare.Get(); }
    // Stores value in a field of the side record and touches; the record is made only for a
    // value other than the default.
    void setRare(QString TParsedTransactionRareFields::*field, const QString &value);
    void setRare(double TParsedTransactionRareFields::*field, double value);
    const TParsedTransactionLedgerTexts &ledger() const { return FLedger.Get(); }
    // Stores value in a ledger text (without touching); the record is made only for a non-empty
    // value.
    void setLedger(QString TParsedTransactionLedgerTexts::*field, const QString &value);
    bool OwnsThroughSplits(const TParsedTransaction *t) const;

    // Who owns this transaction (always set once Create returned).
    TParsedTransactionPtr *FOwner = nullptr;
    TSideRecord<TParsedTransactionRareFields> FRare;
    TSideRecord<TParsedTransactionLedgerTexts> FLedger;
    TParsedAccount *FAccount = nullptr;
    // Made by the first split part: most transactions have none.
    std::unique_ptr<std::vector<TParsedTransactionPtr>> FSplits;

    // Grouped by size, so that a million transactions carry no padding.
    double FDate = 0;
    double FInitiatedDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    double FRate = 1.0;
    double FBalance = 0;
    int FRow = 0;
    int FId = 0;
    int FTransactionId = 0;
    int FTransactionType = 0;
    int FCategory = 0;
    int FAlreadyAdded = 0;
    bool FSelected = true;
    bool FHasBalance = false;
    bool FTouched = false;
    bool FSplitPart = false;
    bool FSplitParent = false;
    bool FIsAdjustment = false;
    bool FBillable = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasAmount = false;
    // The memo is the raw memo's text, the mapped payee the payee's (no text of their own kept).
    bool FMemoIsRawMemo = true;
    bool FMappedPayeeIsPayee = true;

    QString FRawDate;
    QString FRawMemo;
    QString FPayee;
    QString FRawName;
};
