// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/parsedaccount.h"

#include <array>
#include <chrono>

#include "core/model/accountregistry.h"
#include "core/model/parsedtransaction.h"
#include "core/recognition/matchhelper.h"

namespace
{
constexpr qsizetype ListIDBase = 10000000;

qint64 MillisecondTick()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

TParsedAccount *TParsedAccount::Create()
{
    TParsedAccount *account = TAccountRegistry::Add(std::unique_ptr<TParsedAccount>(new TParsedAccount));
    account->FListID = QString::number(TAccountRegistry::Count() + ListIDBase) + u'-' + QString::number(MillisecondTick());
    return account;
}

TParsedAccount::~TParsedAccount()
{
    // Each transaction leaves the list as it is destroyed; the owner reads null afterwards.
    while (!FTransactions.isEmpty())
        FTransactions.constLast()->FOwner->reset();
    for (const TNotifier &notify : FNotifiers)
        notify(this);
}

// --- transactions ---------------------------------------------------------------------------

void TParsedAccount::AddTransaction(TParsedTransaction *T)
{
    // A transaction is in this list exactly when it points at this account.
    if (!T || T->FAccount == this)
        return;
    // A transaction is listed by one account only, so that destroying it can never leave a
    // dangling entry behind.
    if (T->FAccount)
        T->FAccount->RemoveTransaction(T);
    FTransactions.append(T);
    T->FAccount = this;
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction *T)
{
    // Grids are cleared front to back or back to front: look at both ends before searching.
    qsizetype i = -1;
    if (!FTransactions.isEmpty() && FTransactions.constLast() == T)
        i = FTransactions.size() - 1;
    else
        i = FTransactions.indexOf(T);
    if (i < 0)
        return;
    if (FTransactions.size() == 1) {
        // The range keeps its values when the last transaction leaves; a recompute still due
        // from an earlier removal covers exactly this transaction.
        MaterializeRange();
    } else {
        FRangeStale = true;
    }
    FTransactions.remove(i);
    if (T->FAccount == this)
        T->FAccount = nullptr;
}

void TParsedAccount::Widen(double &minDate, double &maxDate, double d)
{
    if (minDate == 0 || minDate > d)
        minDate = d;
    if (d > maxDate)
        maxDate = d;
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction *T)
{
    if (!T)
        return;
    MaterializeRange();
    Widen(FMinDate, FMaxDate, T->Date());
}

void TParsedAccount::RefreshMinMaxDate()
{
    FRangeStale = true;
    MaterializeRange();
}

void TParsedAccount::MaterializeRange() const
{
    if (!FRangeStale)
        return;
    FRangeStale = false;
    FMinDate = 0;
    FMaxDate = 0;
    for (const TParsedTransaction *t : FTransactions)
        Widen(FMinDate, FMaxDate, t->Date());
}

double TParsedAccount::MinDate() const
{
    MaterializeRange();
    return FMinDate;
}

double TParsedAccount::MaxDate() const
{
    MaterializeRange();
    return FMaxDate;
}

// --- label and type -------------------------------------------------------------------------

QString TParsedAccount::AccountLabel() const
{
    return GetAccountLabel(FAccountName, FAccountID, FAccountRawType);
}

bool TParsedAccount::HasAccountLabel(const QString &aLabel) const
{
    // The look-up runs once per statement row for every account: compare in place.
    if (!FAccountName.isEmpty() && !FAccountID.isEmpty()) {
        const qsizetype nameLength = FAccountName.size();
        return aLabel.size() == nameLength + 1 + FAccountID.size() && aLabel.startsWith(FAccountName)
            && aLabel.at(nameLength) == u':' && aLabel.endsWith(FAccountID);
    }
    if (!FAccountID.isEmpty())
        return aLabel == FAccountID;
    if (!FAccountName.isEmpty())
        return aLabel == FAccountName;
    if (!FAccountRawType.isEmpty())
        return aLabel == FAccountRawType;
    return aLabel == QLatin1String("Default");
}

QString TParsedAccount::GetAccountLabel(const QString &AName, const QString &AId, const QString &ARawType)
{
    if (!AName.isEmpty() && !AId.isEmpty())
        return AName + u':' + AId;
    if (!AId.isEmpty())
        return AId;
    if (!AName.isEmpty())
        return AName;
    if (!ARawType.isEmpty())
        return ARawType;
    return u"Default"_qs;
}

quint8 TParsedAccount::GetAccountType(const QString &s)
{
    static const QString checkingWords = u"\"BANK\",\"CHECKING\",\"CHEQUING\",\"CREDITUNION\""_qs;
    static const QString investmentWords = u"\"INVST\",\"INVESTMENT\",\"401k\""_qs;
    static const QString cardWords = u"\"CREDITCARD\",\"CCARD\",\"VISA\",\"MASTER\",\"AMERICANEXPRESS\""_qs;

    // The first rule that applies wins: «Visa Cash Back» is cash, not a card.
    const QString text = s.toUpper();
    if (TMatchHelper::Match(text, checkingWords, false, true))
        return AccountTypeCode::Checking;
    if (text.contains(u"CASH"_qs))
        return AccountTypeCode::Cash;
    if (text.contains(u"INVOICE"_qs))
        return AccountTypeCode::Invoice;
    if (text.contains(u"BILL"_qs))
        return AccountTypeCode::Bill;
    if (text.contains(u"CREDITLINE"_qs))
        return AccountTypeCode::CreditLine;
    if (text.contains(u"SAVING"_qs))
        return AccountTypeCode::Saving;
    if (TMatchHelper::Match(text, investmentWords, false, true))
        return AccountTypeCode::Investment;
    if (TMatchHelper::Match(text, cardWords, false, true))
        return AccountTypeCode::CreditCard;
    return AccountTypeCode::None;
}

QString TParsedAccount::GetAccountRawType(quint8 a)
{
    static const std::array<QString, 9> words = {
        u"UNKNOWN"_qs, u"CHECKING"_qs, u"CREDITCARD"_qs, u"CASH"_qs,   u"INVESTMENT"_qs,
        u"ASSET"_qs,   u"LIABILITY"_qs, u"CREDITLINE"_qs, u"SAVING"_qs,
    };
    return a < words.size() ? words[a] : words[0];
}

void TParsedAccount::SetAccountRawType(const QString &value)
{
    FAccountRawType = value.trimmed();
    FAccountType = GetAccountType(FAccountRawType);
}

void TParsedAccount::SetTargetAccountRawType(const QString &value)
{
    FTargetAccountRawType = value.trimmed();
    FTargetAccountType = GetAccountType(FTargetAccountRawType);
}

const QString &TParsedAccount::FinalAccountName() const
{
    return FTargetAccountName.isEmpty() ? FAccountName : FTargetAccountName;
}

const QString &TParsedAccount::FinalAccountRawType() const
{
    return FTargetAccountRawType.isEmpty() ? FAccountRawType : FTargetAccountRawType;
}

quint8 TParsedAccount::FinalAccountType() const
{
    return FTargetAccountRawType.isEmpty() ? FAccountType : FTargetAccountType;
}
