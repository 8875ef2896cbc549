// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/parsedtransaction.h"

#include <cmath>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/securityregistry.h"
#include "core/model/transactionpool.h"
#include "core/recognition/matchhelper.h"
#include "core/recognition/textnormalizer.h"

// --- TParsedTransactionPtr ------------------------------------------------------------------

TParsedTransactionPtr::TParsedTransactionPtr(std::unique_ptr<TParsedTransaction> p) noexcept
    : FPtr(std::move(p))
{
    // Points the transaction's FOwner back at this wrapper. The account destructor destroys an
    // attached transaction through FOwner->reset(), so FOwner must always name the wrapper that
    // actually holds it.
    Adopt();
}

// FOwner must follow the move. Otherwise it would still name the emptied source, whose reset()
// does nothing. ~TParsedAccount would then find the same transaction last in its list on every
// pass and never finish.
TParsedTransactionPtr::TParsedTransactionPtr(TParsedTransactionPtr &&other) noexcept
    : FPtr(std::move(other.FPtr))
{
    Adopt();
}

TParsedTransactionPtr &TParsedTransactionPtr::operator=(TParsedTransactionPtr &&other) noexcept
{
    // Without this guard, reset() would destroy the held transaction and the move would then take
    // an empty pointer from itself.
    if (this != &other) {
        // The old transaction is destroyed first, leaving its account, before the wrapper takes
        // the new one.
        reset();
        FPtr = std::move(other.FPtr);
        Adopt();
    }
    return *this;
}

// Destroying the wrapper destroys the transaction, and that transaction's destructor takes it out
// of its account's list.
TParsedTransactionPtr::~TParsedTransactionPtr()
{
    reset();
}

// Called by ~TParsedAccount through FOwner as well as by the wrapper's own destructor and
// assignment; on an empty wrapper it does nothing.
void TParsedTransactionPtr::reset() noexcept
{
    // unique_ptr::reset clears the pointer before the destructor runs, so an account that
    // destroys this transaction through us finds us already null.
    FPtr.reset();
}

void TParsedTransactionPtr::Adopt() noexcept
{
    // A null wrapper (empty or moved-from) has no transaction to claim.
    if (FPtr)
        FPtr->FOwner = this;
}

// --- creation and destruction ---------------------------------------------------------------

TParsedTransactionPtr TParsedTransaction::Create(TParsedAccount *AOwner)
{
    // The wrapper holds the transaction and is its FOwner before any account lists it, so an
    // account destroyed from here on can reach it.
    TParsedTransactionPtr result(std::unique_ptr<TParsedTransaction>(new TParsedTransaction));
    if (AOwner)
        AOwner->AddTransaction(result.get());
    return result;
}

void *TParsedTransaction::operator new(std::size_t size)
{
    // Every TParsedTransaction lives in TransactionPool memory; the sized delete below hands the
    // same size back.
    return TransactionPool::Allocate(size);
}

void TParsedTransaction::operator delete(void *p, std::size_t size) noexcept
{
    TransactionPool::Release(p, size);
}

TParsedTransaction::~TParsedTransaction()
{
    // Parts go first: each part wrapper destroys its transaction, which leaves its own account.
    // Only then does this one leave its account, marking that account's date range for recompute.
    FSplits.reset();
    if (FAccount)
        FAccount->RemoveTransaction(this);
}

// --- setters --------------------------------------------------------------------------------

void TParsedTransaction::SetNormalized(QString &field, const QString &value)
{
    // Every text stored this way is normalized first, then the change is recorded through Touch.
    field = TTextNormalizer::NormalizeText(value);
    Touch();
}

void TParsedTransaction::setRare(QString TParsedTransactionRareFields::*field, const QString &value)
{
    // The third argument is true only for an empty text, the same test the double overload makes
    // for +0.0.
    FRare.Set(field, value, value.isEmpty());
    Touch();
}

void TParsedTransaction::setRare(double TParsedTransactionRareFields::*field, double value)
{
    // -0.0 is stored: it differs from the default where a sign is written.
    FRare.Set(field, value, value == 0 && !std::signbit(value));
    Touch();
}

void TParsedTransaction::setLedger(QString TParsedTransactionLedgerTexts::*field, const QString &value)
{
    // Unlike setRare, this does not Touch; most public setters that use it call Touch themselves
    // afterwards.
    FLedger.Set(field, value, value.isEmpty());
}

void TParsedTransaction::SetSelected(bool value)
{
    FSelected = value;
}

void TParsedTransaction::SetRow(int value)
{
    FRow = value;
    Touch();
}

void TParsedTransaction::SetTransactionId(int value)
{
    FTransactionId = value;
    Touch();
}

void TParsedTransaction::SetRawDate(const QString &value)
{
    FRawDate = value;
    Touch();
}

void TParsedTransaction::SetDate(double value)
{
    // The account's range must be settled against the old date before it changes.
    if (FAccount)
        FAccount->MaterializeRange();
    // Setting the range against the old date first keeps the lazy recompute from later reading the
    // new date as if it had always been there.
    FDate = value;
    // The initiated date takes the first non-zero date set: SetDate(45000) then SetDate(45010)
    // leaves it at 45000. A date of 0 leaves it open for the next call.
    if (FInitiatedDate == 0)
        FInitiatedDate = value;
    // Widening only ever grows the range, by the new date.
    if (FAccount)
        FAccount->UpdateMinMaxDateForTransaction(this);
    Touch();
}

void TParsedTransaction::SetSettleDate(double value)
{
    setRare(&TParsedTransactionRareFields::SettleDate, value);
}

void TParsedTransaction::SetTradeDate(double value)
{
    setRare(&TParsedTransactionRareFields::TradeDate, value);
}

void TParsedTransaction::SetTransactionType(int value)
{
    FTransactionType = value;
    Touch();
}

void TParsedTransaction::SetAmount(double value)
{
    // The sign picks the side: -25 gives AmountIn 0 and AmountOut 25, and 40 gives AmountIn 40.
    // Zero leaves both sides zero, yet the amount still counts as set.
    FAmountIn = 0;
    FAmountOut = 0;
    if (value > 0)
        FAmountIn = value;
    else
        FAmountOut = -value;
    FHasAmount = true;
    Touch();
}

void TParsedTransaction::SetAmountIn(double value)
{
    // A zero in-amount keeps the other side, so SetAmountOut(12) followed by SetAmountIn(0) still
    // reads 12 out.
    FAmountIn = value;
    if (value != 0)
        FAmountOut = 0;
    FHasAmount = true;
    Touch();
}

void TParsedTransaction::SetAmountOut(double value)
{
    FAmountOut = value;
    if (value != 0)
        FAmountIn = 0;
    FHasAmount = true;
    Touch();
}

void TParsedTransaction::SetCategory(int value)
{
    FCategory = value;
    Touch();
}

void TParsedTransaction::SetRate(double value)
{
    FRate = value;
    Touch();
}

void TParsedTransaction::SetRawClass(const QString &value)
{
    setRare(&TParsedTransactionRareFields::RawClass, value);
}

void TParsedTransaction::SetParentClass(const QString &value)
{
    setRare(&TParsedTransactionRareFields::ParentClass, value);
}

void TParsedTransaction::SetIIFType(const QString &value)
{
    setRare(&TParsedTransactionRareFields::IIFType, value);
}

void TParsedTransaction::SetRawCategory(const QString &value)
{
    const QString normalized = TTextNormalizer::NormalizeText(value);
    // Raw and mapped category start out as the same normalized text; SetMappedCategory can later
    // change only the mapped one.
    setLedger(&TParsedTransactionLedgerTexts::RawJustCategory, normalized);
    setLedger(&TParsedTransactionLedgerTexts::MappedCategory, normalized);
    FHasCategory = true;
    Touch();
}

void TParsedTransaction::SetRawTag(const QString &value)
{
    // «Work , Travel,Home»: every comma with its surrounding single spaces becomes " /".
    QString tag = TTextNormalizer::NormalizeText(value);
    // Order matters: " , " goes first so both its spaces are dropped together. «Work ,
    // Travel,Home» becomes «Work,Travel,Home», then «Work /Travel /Home».
    tag.replace(u" , "_qs, u","_qs);
    tag.replace(u", "_qs, u","_qs);
    tag.replace(u" ,"_qs, u","_qs);
    tag.replace(u',', u" /"_qs);
    setRare(&TParsedTransactionRareFields::RawTag, tag);
}

void TParsedTransaction::SetRawMemo(const QString &value)
{
    QString normalized = TTextNormalizer::NormalizeText(value);
    // A memo that was the raw memo's text keeps that text when the raw memo changes.
    if (FMemoIsRawMemo && normalized != FRawMemo) {
        // While the memo equals the raw memo the ledger holds an empty memo rather than a copy.
        // The old raw text is therefore written out before the raw memo is replaced.
        setLedger(&TParsedTransactionLedgerTexts::Memo, FRawMemo);
        FMemoIsRawMemo = false;
    }
    FRawMemo = std::move(normalized);
    Touch();
}

void TParsedTransaction::SetMemo(const QString &value)
{
    const QString normalized = TTextNormalizer::NormalizeText(value);
    // A memo equal to the raw memo is not stored twice. The flag records the sharing, and
    // SetRawMemo keeps it consistent.
    FMemoIsRawMemo = normalized == FRawMemo;
    setLedger(&TParsedTransactionLedgerTexts::Memo, FMemoIsRawMemo ? QString() : normalized);
    FHasMemo = true;
    Touch();
}

void TParsedTransaction::SetPayee(const QString &value)
{
    SetNormalized(FPayee, value);
    // A new payee resets the mapped payee to follow it: the ledger holds nothing and the flag says
    // the payee stands in.
    FMappedPayeeIsPayee = true;
    setLedger(&TParsedTransactionLedgerTexts::MappedPayee, QString());
}

void TParsedTransaction::SetRawName(const QString &value)
{
    SetNormalized(FRawName, value);
}

void TParsedTransaction::SetNameType(const QString &value)
{
    setRare(&TParsedTransactionRareFields::NameType, TTextNormalizer::NormalizeText(value));
}

void TParsedTransaction::SetReference(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Reference, TTextNormalizer::NormalizeText(value));
}

void TParsedTransaction::SetReference2(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Reference2, TTextNormalizer::NormalizeText(value));
}

void TParsedTransaction::SetCheckNum(const QString &value)
{
    setLedger(&TParsedTransactionLedgerTexts::CheckNum, TTextNormalizer::NormalizeText(value));
    Touch();
}

void TParsedTransaction::SetTransType(const QString &value)
{
    setRare(&TParsedTransactionRareFields::TransType, value);
}

void TParsedTransaction::SetAlreadyAdded(int value)
{
    FAlreadyAdded = value;
    Touch();
}

void TParsedTransaction::SetBalance(double value)
{
    FBalance = value;
    FHasBalance = true;
    Touch();
}

void TParsedTransaction::SetAddress(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Address, TTextNormalizer::NormalizeText(value));
}

void TParsedTransaction::SetAddress2(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Address2, TTextNormalizer::NormalizeText(value));
}

void TParsedTransaction::SetCleared(const QString &value)
{
    setLedger(&TParsedTransactionLedgerTexts::Cleared, value);
    Touch();
}

void TParsedTransaction::SetReimbursed(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Reimbursed, value);
}

void TParsedTransaction::SetInvestmentAction(const QString &value)
{
    setRare(&TParsedTransactionRareFields::InvestmentAction, value);
}

void TParsedTransaction::SetRawInvestmentAction(const QString &value)
{
    // This writes the rare field directly, so unlike the other rare setters it does not Touch.
    FRare.Set(&TParsedTransactionRareFields::RawInvestmentAction, value, value.isEmpty());
}

void TParsedTransaction::SetSecurityName(const QString &value)
{
    setRare(&TParsedTransactionRareFields::SecurityName, value);
}

void TParsedTransaction::SetSecurityID(const QString &value)
{
    setRare(&TParsedTransactionRareFields::SecurityID, value);
}

void TParsedTransaction::SetTicker(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Ticker, value);
}

void TParsedTransaction::SetSecurityType(const QString &value)
{
    setRare(&TParsedTransactionRareFields::SecurityType, value);
}

namespace
{
// Rounds to the nearest whole number, halves to the even neighbour (142857.5 -> 142858,
// 142856.5 -> 142856), independent of the floating-point environment.
double RoundHalfEven(double x)
{
    // Works on the fraction above floor, so negatives round correctly too: -2.5 has floor -3 and
    // diff 0.5, giving -2.
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1;
    // fmod keeps the sign of its argument, so an odd negative floor gives -1, not 0, and still
    // rounds up to the even neighbour.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}
} // namespace

double TParsedTransaction::Price() const
{
    const TParsedTransactionRareFields &fields = rare();
    // A stored price wins. Otherwise it is derived from amount, commission and quantity, and both
    // a zero quantity and a zero amount give 0.
    if (fields.Price != 0)
        return fields.Price;
    const double amount = Amount();
    if (fields.Quantity == 0 || amount == 0)
        return 0;
    // Sizes only: amount -1005, commission 5 and quantity 10 give (1005 - 5) / 10 = 100. Amount
    // 100 over quantity 3 gives 333333.33 ten-thousandths, rounded to 33.3333.
    const double perShare = (std::fabs(amount) - std::fabs(fields.Commission)) / std::fabs(fields.Quantity);
    return RoundHalfEven(perShare * 10000) / 10000;
}

void TParsedTransaction::SetPrice(double value)
{
    setRare(&TParsedTransactionRareFields::Price, value);
}

void TParsedTransaction::SetQuantity(double value)
{
    setRare(&TParsedTransactionRareFields::Quantity, value);
}

void TParsedTransaction::SetCommission(double value)
{
    setRare(&TParsedTransactionRareFields::Commission, value);
}

void TParsedTransaction::SetAmountTransferred(double value)
{
    setRare(&TParsedTransactionRareFields::AmountTransferred, value);
}

void TParsedTransaction::SetSplitPart(bool value)
{
    FSplitPart = value;
    Touch();
}

void TParsedTransaction::SetSplitParent(bool value)
{
    FSplitParent = value;
    Touch();
}

void TParsedTransaction::SetFees(double value)
{
    setRare(&TParsedTransactionRareFields::Fees, value);
}

void TParsedTransaction::SetMarkup(double value)
{
    setRare(&TParsedTransactionRareFields::Markup, value);
}

void TParsedTransaction::SetOptionSellType(const QString &value)
{
    setRare(&TParsedTransactionRareFields::OptionSellType, value);
}

void TParsedTransaction::SetOptionBuyType(const QString &value)
{
    setRare(&TParsedTransactionRareFields::OptionBuyType, value);
}

void TParsedTransaction::SetIsAdjustment(bool value)
{
    FIsAdjustment = value;
    Touch();
}

void TParsedTransaction::SetEntry(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Entry, value);
}

void TParsedTransaction::SetBillable(bool value)
{
    FBillable = value;
    Touch();
}

void TParsedTransaction::SetInvItem(const QString &value)
{
    setRare(&TParsedTransactionRareFields::InvItem, value);
}

void TParsedTransaction::SetMappedPayee(const QString &value)
{
    const QString normalized = TTextNormalizer::NormalizeText(value);
    FMappedPayeeIsPayee = normalized == FPayee;
    setLedger(&TParsedTransactionLedgerTexts::MappedPayee, FMappedPayeeIsPayee ? QString() : normalized);
    Touch();
}

void TParsedTransaction::SetCurrency(const QString &value)
{
    setRare(&TParsedTransactionRareFields::Currency, TTextNormalizer::NormalizeText(value));
}

void TParsedTransaction::SetMappedCategory(const QString &value)
{
    setLedger(&TParsedTransactionLedgerTexts::MappedCategory, value);
    Touch();
}

// --- splits ---------------------------------------------------------------------------------

const std::vector<TParsedTransactionPtr> &TParsedTransaction::Splits() const
{
    // A transaction without parts shares this empty vector, so callers can iterate without a null
    // check.
    static const std::vector<TParsedTransactionPtr> none;
    return FSplits ? *FSplits : none;
}

bool TParsedTransaction::OwnsThroughSplits(const TParsedTransaction *t) const
{
    for (const TParsedTransactionPtr &part : Splits()) {
        // Depth first through every level; null parts are compared but not descended into.
        if (part.get() == t || (part && part->OwnsThroughSplits(t)))
            return true;
    }
    return false;
}

int TParsedTransaction::AddSplitTransaction(TParsedTransactionPtr &&T)
{
    // Taking over this transaction itself, or one that owns it, would make it own itself.
    if (!T || T.get() == this || T->OwnsThroughSplits(this))
        return -1;
    // A rejected T returns -1 before this point and is left with the caller; from here on T is
    // moved in.
    FSplitParent = true;
    T->FSplitPart = true;
    if (!FSplits)
        FSplits = std::make_unique<std::vector<TParsedTransactionPtr>>();
    FSplits->push_back(std::move(T));
    // The index of the new part, the one GetSplitAmounts and GetSplitCategory take.
    return static_cast<int>(FSplits->size()) - 1;
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    const std::vector<TParsedTransactionPtr> &parts = Splits();
    // An index out of range or a null part reads as 0, not as an error.
    if (part < 0 || static_cast<size_t>(part) >= parts.size() || !parts[size_t(part)])
        return 0;
    return parts[size_t(part)]->Amount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    const std::vector<TParsedTransactionPtr> &parts = Splits();
    if (part < 0 || static_cast<size_t>(part) >= parts.size() || !parts[size_t(part)])
        return QString();
    return parts[size_t(part)]->MappedCategory();
}

// --- account --------------------------------------------------------------------------------

QString TParsedTransaction::AccountName() const
{
    return FAccount ? FAccount->AccountName() : QString();
}

QString TParsedTransaction::AccountRawType() const
{
    return FAccount ? FAccount->AccountRawType() : QString();
}

int TParsedTransaction::AccountOrderId() const
{
    return FAccount ? FAccount->OrderID() : 0;
}

quint8 TParsedTransaction::FinalAccountType() const
{
    return FAccount ? FAccount->FinalAccountType() : AccountTypeCode::None;
}

TParsedAccount *TParsedTransaction::AssignAccount(const QString &anAccountLabel, const QString &AFileName)
{
    // The first account whose label matches exactly is reused. Only a newly created account takes
    // AFileName, so it records the first file the account came from.
    TParsedAccount *account = TAccountRegistry::FindByLabel(anAccountLabel);
    if (!account) {
        account = TParsedAccount::Create();
        account->SetFileName(AFileName);
    }
    // Joining the account moves this transaction out of any earlier account and widens the new
    // account's date range.
    if (account != FAccount)
        account->AddTransaction(this);
    Touch();
    return account;
}

TParsedAccount *TParsedTransaction::SwitchAccount(TParsedAccount *A)
{
    if (!A)
        return nullptr;
    // A null account leaves the transaction where it was and returns null without touching it.
    if (A != FAccount)
        A->AddTransaction(this);
    Touch();
    return A;
}

// --- sign vote and securities ---------------------------------------------------------------

int TParsedTransaction::NeedReverse() const
{
    static const QString merchants = u"\"STARBUCKS\",\"DONALDS\",\"SHELL\",\"EXXO\""_qs;
    static const QString cardPayment = u"\"PAYMENTTHANK\""_qs;

    // Memo and payee are searched together in upper case. The vote is 1 or -1 for the sign to flip
    // one way or the other, 0 for no opinion.
    const QString text = (Memo() + FPayee).toUpper();
    const double amount = Amount();
    int vote = 0;
    // Merchant names vote only on small amounts: 4.50 at a merchant votes 1, and 250 at the same
    // merchant votes nothing.
    if (amount != 0 && std::fabs(amount) < 200 && TMatchHelper::Match(text, merchants, false, false))
        vote = amount > 0 ? 1 : -1;
    // A card payment decides on its own, overriding the merchant vote: a matching -300 votes 1 and
    // a matching 300 votes -1.
    if (TMatchHelper::Match(text, cardPayment, false, false)) {
        if (amount < 0)
            vote = 1;
        else if (amount > 0)
            vote = -1;
    }
    return vote;
}

void TParsedTransaction::RegisterSecurityByName()
{
    // Securities are keyed by the upper-cased, trimmed name, so «Acme Corp » and «ACME CORP» share
    // one entry.
    const QString key = SecurityName().toUpper().trimmed();
    if (key.isEmpty())
        return;
    TSecurity *security = TSecurityRegistry::Find(key);
    if (!security) {
        security = TSecurityRegistry::Add(key);
        security->Name = SecurityName();
        // A new security takes this transaction's ticker only when it has one.
        if (!Ticker().isEmpty())
            security->Ticker = Ticker();
    } else if (!Ticker().isEmpty()) {
        // For a known security, a ticker on the transaction replaces the registry's ticker.
        security->Ticker = Ticker();
    } else {
        // Without its own ticker the transaction takes the registry's, which may itself be empty.
        SetTicker(security->Ticker);
    }
    // Every transaction with a name ends up carrying the security's ID and type from the registry.
    SetSecurityID(security->ID);
    SetSecurityType(security->TypeID);
}
