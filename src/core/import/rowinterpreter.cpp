// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/rowinterpreter.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QHash>

#include "core/import/csvreader.h"
#include "core/import/importwords.h"
#include "core/import/otherdatecolumn.h"
#include "core/import/typemarkers.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"
#include "core/recognition/payeecleanup.h"
#include "core/recognition/textutil.h"

namespace
{
constexpr int debit = 1;
constexpr int credit = 2;

// The text read as a whole decimal number (optional sign, digits), or `fallback`.
int wholeNumber(const QString &s, int fallback)
{
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? n : fallback;
}

bool isWholeNumber(const QString &s)
{
    bool ok = false;
    (void)s.toInt(&ok);
    return ok;
}

// Whether ",u," occurs in a comma-enclosed word list.
bool isListed(const QString &u, const QString &words)
{
    return words.contains(u',' + u + u',');
}

// A security is named with letters: a column of numbers («converted_amount_refunded»: «0.00»)
// names none, and a row read from it would write investment lines into a bank account.
bool namesSecurity(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
}

bool tryAmount(const QString &s, double &d)
{
    d = 0;
    return TAmountHelper::TryConvertAmount(s, d, false);
}
} // namespace

TRowInterpreter::TRowInterpreter(const QStringList &Header, const TCSVConfig &config)
    : FHeader(Header), FConfig(config)
{
    const TCSVConfig &c = FConfig;
    FDate = Resolve(c.DateField);
    FOtherDate = FindOtherDateColumn(Header, c);
    FType = Resolve(c.ColumnTypeField);
    FCheck = Resolve(c.CheckField);
    FReference = Resolve(c.ReferenceField);
    FReference2 = Resolve(c.Reference2Field);
    FAmount = Resolve(c.AmountField);
    FAmountIn = Resolve(c.AmountInField);
    FAmountOut = Resolve(c.AmountOutField);
    // Names are compared as columns are looked up: ignoring case.
    FInOutSameColumn = c.AmountInField.compare(c.AmountOutField, Qt::CaseInsensitive) == 0;
    FName = Resolve(c.NameField);
    FMemo = Resolve(c.MemoField);
    FMemoFallback = Resolve(c.Memo2Field);

    // A memo column named like «Narrative1» continues in «Narrative2», «Narrative3», … A generated
    // name such as «Field1» never does.
    if (FMemo.Set && c.MemoField.endsWith(u'1') && !c.MemoField.startsWith(u"Field"_qs)) {
        FMemoContinued = true;
        const QString stem = c.MemoField.chopped(1);
        // Positions by name as FindColumn compares them (letter case folded, the first of equal
        // names), made once: a look-up per continuation would cost the square of a wide header.
        QHash<QString, qsizetype> positions;
        positions.reserve(FHeader.size());
        for (qsizetype i = 0; i < FHeader.size(); ++i) {
            const QString key = FHeader[i].toCaseFolded();
            if (!positions.contains(key))
                positions.insert(key, i);
        }
        for (int n = 2;; ++n) {
            const QString name = stem + QString::number(n);
            const auto found = positions.constFind(name.toCaseFolded());
            if (found == positions.constEnd())
                break;
            FMemoContinuation.push_back(*found);
        }
    }

    FCategory = Resolve(c.CategoryField);
    FTag = Resolve(c.TagField);
    FParentClass = Resolve(c.ParentClassField);
    FClass = Resolve(c.ClassField);
    FIIFType = Resolve(c.IIFTypeField);
    FInvItem = Resolve(c.InvItemFIeld);
    FAddress = Resolve(c.AddressField);
    FCleared = Resolve(c.ClearedField);
    FReimbursed = Resolve(c.ReimbursedField);
    FInvestmentAction = Resolve(c.InvestmentActionField);
    FSecurityName = Resolve(c.SecurityNameField);
    FTicker = Resolve(c.TickerField);
    FPrice = Resolve(c.PriceField);
    FQuantity = Resolve(c.QuantityField);
    FCommission = Resolve(c.CommissionField);
    FAmountTransferred = Resolve(c.AmountTransferredField);
    FBalance = Resolve(c.BalanceField);
    FBankID = Resolve(c.BankIDField);
    FAccount = Resolve(c.AccountField);
    FAccountID = Resolve(c.AccountIDField);
    FCurrency = Resolve(c.CurrencyField);
    FAccountType = Resolve(c.AccountTypeField);
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k) {
        FSplit[k - 1] = Resolve(c.SplitField(k));
        FSplitCategory[k - 1] = Resolve(c.SplitCategoryField(k));
    }
}

TRowInterpreter::TColumn TRowInterpreter::Resolve(const QString &name) const
{
    if (name.isEmpty())
        return {};
    return {true, FindColumn(name, FHeader)};
}

QString TRowInterpreter::Value(const QStringList &Row, TColumn column)
{
    return GetFieldValueAt(column.Index, Row);
}

bool TRowInterpreter::RowToTransaction(const QStringList &Row, TParsedTransaction &T, const QString &aLabel) const
{
    ReadDate(Row, T);
    ReadType(Row, T);
    ReadCheckAndReferences(Row, T);
    ReadAmount(Row, T);
    ReadPayeeAndMemo(Row, T);
    ReadPlainFields(Row, T);
    ReadSecurityAndNumbers(Row, T);
    ReadAccount(Row, T, aLabel);
    ReadSplits(Row, T);
    if (T.Price() != 0 || T.Quantity() != 0)
        CompleteInvestment(T);
    return T.isTouched() && (T.Date() != 0 || T.Amount() != 0 || T.Quantity() != 0);
}

void TRowInterpreter::ReadDate(const QStringList &Row, TParsedTransaction &T) const
{
    if (!FDate.Set) {
        T.SetDate(TDateHelper::FromQDate(QDate::currentDate()));
        return;
    }
    QString raw = Value(Row, FDate);
    // «Value Date» empty beside a filled «Booking Date»: the row's other date dates it.
    if (raw.isEmpty() && FDate.Index >= 0 && FOtherDate >= 0)
        raw = Value(Row, TColumn{ true, FOtherDate });
    T.SetRawDate(raw);
    double date = 0;
    if (TDateHelper::ConvertDate(raw, date, FConfig.CDateFormat, 0))
        T.SetDate(date);
}

// The type column holds a debit/credit marker: a word of the lists (in several languages), a
// transaction code where 400 and above are debits, or tokens that are such words («借 Dr»).
void TRowInterpreter::ReadType(const QStringList &Row, TParsedTransaction &T) const
{
    if (!FType.Set)
        return;
    const QString v = Value(Row, FType);
    if (v.isEmpty())
        return;
    T.SetTransType(v);
    const QString u = TextUtil::AsciiUpper(v);
    if (isListed(u, ImportWords::DebitWords()) || wholeNumber(u, 0) >= 400)
        T.SetTransactionType(debit);
    else if (isListed(u, ImportWords::CreditWords()))
        T.SetTransactionType(credit);
    else if (const TTypeMarker marker = ReadTypeMarker(v); marker != TTypeMarker::None)
        T.SetTransactionType(marker == TTypeMarker::Debit ? debit : credit);
}

void TRowInterpreter::ReadCheckAndReferences(const QStringList &Row, TParsedTransaction &T) const
{
    if (FCheck.Set) {
        QString v = Value(Row, FCheck);
        if (!v.isEmpty() && v != u"0"_qs) {
            v.remove(u'\'');
            v.remove(u'"');
            const QString number = TPayeeCleanup::ExtractCheckNumber(v);
            T.SetCheckNum(number.isEmpty() ? v : number);
        }
    }
    if (FReference.Set) {
        const QString v = Value(Row, FReference);
        if (!v.isEmpty())
            T.SetReference(v);
    }
    if (FReference2.Set) {
        const QString v = Value(Row, FReference2);
        if (!v.isEmpty())
            T.SetReference2(v);
    }
}

void TRowInterpreter::ReadAmount(const QStringList &Row, TParsedTransaction &T) const
{
    const auto storeSigned = [&T](double d) {
        if (d < 0)
            T.SetAmountOut(-d);
        else
            T.SetAmountIn(d);
    };
    double d = 0;
    if (FAmount.Set) {
        if (!tryAmount(Value(Row, FAmount), d))
            return;
        if (T.TransactionType() == debit)
            d = -std::abs(d);
        else if (T.TransactionType() == credit)
            d = std::abs(d);
        storeSigned(d);
    } else if (FInOutSameColumn) {
        // One column mapped as both sides (or neither mapped): only a debit marker changes the
        // sign as written.
        if (!FAmountIn.Set || !tryAmount(Value(Row, FAmountIn), d))
            return;
        if (T.TransactionType() == debit)
            d = -std::abs(d);
        storeSigned(d);
    } else {
        // Separate money-in and money-out columns hold magnitudes. A non-zero out side clears
        // the in side, so a row with both filled keeps the out side.
        if (FAmountIn.Set && tryAmount(Value(Row, FAmountIn), d))
            T.SetAmountIn(std::abs(d));
        if (FAmountOut.Set && tryAmount(Value(Row, FAmountOut), d))
            T.SetAmountOut(std::abs(d));
    }
}

void TRowInterpreter::ReadPayeeAndMemo(const QStringList &Row, TParsedTransaction &T) const
{
    if (FName.Set) {
        const QString payee = Value(Row, FName);
        if (!payee.isEmpty())
            T.SetRawName(payee);
        if (T.CheckNum().isEmpty() || TextUtil::AsciiUpper(T.CheckNum()) == u"N/A"_qs)
            T.SetCheckNum(TPayeeCleanup::ExtractCheckNumber(payee));
    }
    if (!FMemo.Set)
        return;
    QString memo = Value(Row, FMemo);
    if (memo.isEmpty() && FMemoFallback.Set)
        memo = Value(Row, FMemoFallback);
    if (!memo.isEmpty()) {
        // The raw memo first: the memo then is its text and takes no string of its own.
        T.SetRawMemo(memo);
        T.SetMemo(memo);
    }
    if (FMemoContinued) {
        for (const qsizetype index : FMemoContinuation)
            T.SetRawMemo(T.RawMemo() + u' ' + GetFieldValueAt(index, Row));
        T.SetMemo(T.RawMemo());
    }
    if (T.CheckNum().isEmpty())
        T.SetCheckNum(TPayeeCleanup::ExtractCheckNumber(memo));
}

void TRowInterpreter::ReadPlainFields(const QStringList &Row, TParsedTransaction &T) const
{
    using Setter = void (TParsedTransaction::*)(const QString &);
    const std::pair<const TColumn *, Setter> fields[] = {
        {&FCategory, &TParsedTransaction::SetRawCategory},
        {&FTag, &TParsedTransaction::SetRawTag},
        {&FParentClass, &TParsedTransaction::SetParentClass},
        {&FClass, &TParsedTransaction::SetRawClass},
        {&FIIFType, &TParsedTransaction::SetIIFType},
        {&FInvItem, &TParsedTransaction::SetInvItem},
        {&FAddress, &TParsedTransaction::SetAddress},
        {&FCleared, &TParsedTransaction::SetCleared},
        {&FReimbursed, &TParsedTransaction::SetReimbursed},
        {&FInvestmentAction, &TParsedTransaction::SetInvestmentAction},
    };
    for (const auto &[column, setter] : fields) {
        if (!column->Set)
            continue;
        const QString v = Value(Row, *column);
        if (!v.isEmpty())
            (T.*setter)(v);
    }
}

void TRowInterpreter::ReadSecurityAndNumbers(const QStringList &Row, TParsedTransaction &T) const
{
    if (FSecurityName.Set) {
        const QString v = Value(Row, FSecurityName);
        if (namesSecurity(v)) {
            T.SetSecurityName(v);
            T.SetSecurityType(u"INTERNAL"_qs);
            T.RegisterSecurityByName();
        }
    }
    if (FTicker.Set) {
        const QString v = Value(Row, FTicker);
        if (!v.isEmpty()) {
            T.SetTicker(v);
            T.RegisterSecurityByName();
        }
    }
    if (FPrice.Set)
        T.SetPrice(TAmountHelper::ConvertAmount(Value(Row, FPrice)));
    if (FQuantity.Set)
        T.SetQuantity(TAmountHelper::ConvertAmount(Value(Row, FQuantity)));
    if (FCommission.Set)
        T.SetCommission(std::abs(TAmountHelper::ConvertAmount(Value(Row, FCommission))));
    if (FAmountTransferred.Set)
        T.SetAmountTransferred(TAmountHelper::ConvertAmount(Value(Row, FAmountTransferred)));
    // An empty or unreadable balance cell leaves the row without a balance, not with 0.00.
    double balance = 0;
    if (FBalance.Set && TAmountHelper::TryConvertAmount(Value(Row, FBalance), balance, false))
        T.SetBalance(balance);
}

void TRowInterpreter::ReadAccount(const QStringList &Row, TParsedTransaction &T, const QString &aLabel) const
{
    const QString bankId = Value(Row, FBankID);
    const QString name = Value(Row, FAccount);
    const QString id = Value(Row, FAccountID);
    // A currency code has three letters; «123» is some other number.
    QString currency = Value(Row, FCurrency);
    if (currency.size() != 3 || isWholeNumber(currency))
        currency.clear();
    const QString typeText = Value(Row, FAccountType);

    TParsedAccount *account = T.AssignAccount(TParsedAccount::GetAccountLabel(name, id, typeText), aLabel);
    if (bankId.isEmpty() && name.isEmpty() && id.isEmpty() && currency.isEmpty() && typeText.isEmpty())
        return;
    account->SetAccountName(name);
    account->SetAccountRawType(typeText);
    if (!typeText.isEmpty())
        account->SetAccountType(TParsedAccount::GetAccountType(typeText));
    if (account->AccountType() == 0)
        account->SetAccountType(TParsedAccount::GetAccountType(name));
    account->SetBankID(bankId);
    account->SetAccountID(id);
    account->SetCurrency(currency);
}

void TRowInterpreter::ReadSplits(const QStringList &Row, TParsedTransaction &T) const
{
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k) {
        const TColumn &amount = FSplit[k - 1];
        if (!amount.Set)
            continue;
        TParsedTransactionPtr split = TParsedTransaction::Create();
        if (k == 1)
            split->SetDate(T.Date());
        split->SetRawName(T.RawName());
        split->SetRawCategory(FConfig.SplitField(k));
        double d = 0;
        if (tryAmount(Value(Row, amount), d))
            split->SetAmount(d);
        const TColumn &category = FSplitCategory[k - 1];
        if (category.Set)
            split->SetRawCategory(Value(Row, category));
        T.AddSplitTransaction(std::move(split));
    }
}

// Rows with a price or a quantity are trades: the security name may hide in the memo, the action
// comes from the type word or the sign, and quantity and price are held as magnitudes.
void TRowInterpreter::CompleteInvestment(TParsedTransaction &T)
{
    if (T.SecurityName().isEmpty() && !T.RawMemo().isEmpty()) {
        // «APPLE INC CL A COMMON» names APPLE INC.
        QString memo = TextUtil::UpperAllLetters(T.RawMemo());
        for (const QString &mark : ImportWords::SecurityNameEndMarks()) {
            const qsizetype at = memo.indexOf(mark);
            if (at >= 0)
                memo.replace(at, mark.size(), u"@"_qs);
        }
        const qsizetype at = memo.indexOf(u'@');
        if (at >= 0)
            T.SetSecurityName(TextUtil::TrimControl(memo.left(at)));
    }
    if (T.InvestmentAction().isEmpty() && ImportWords::TradeWords().contains(TextUtil::UpperAllLetters(T.TransType()) + u','))
        T.SetInvestmentAction(T.TransType());

    const QString action = TextUtil::UpperAllLetters(T.InvestmentAction());
    if (action == u"SALE"_qs || action == u"SOLD"_qs)
        T.SetInvestmentAction(u"SELL"_qs);
    else if (action == u"PURCHASE"_qs || action == u"BOUGHT"_qs)
        T.SetInvestmentAction(u"BUY"_qs);

    if (!T.SecurityName().isEmpty() && T.InvestmentAction().isEmpty()) {
        if (T.Amount() > 0)
            T.SetInvestmentAction(u"BUY"_qs);
        else if (T.Amount() < 0)
            T.SetInvestmentAction(u"SELL"_qs);
    }
    T.SetQuantity(std::abs(T.Quantity()));
    // Stores the derived price when none was read.
    T.SetPrice(std::abs(T.Price()));
}

bool RowToTransaction(const QStringList &Header, const QStringList &Row, TParsedTransaction &T, const QString &aLabel,
                      const TCSVConfig &config)
{
    return TRowInterpreter(Header, config).RowToTransaction(Row, T, aLabel);
}
