// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qifinvestment.h"

#include <QHash>
#include <QSet>

#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/output/investmentactionwords.h"
#include "core/output/qifparser.h"

namespace
{

// The QIF action named by the action text of T, or an empty string.
QString namedAction(const TParsedTransaction &T)
{
    // An empty answer from GetInvestmentAction is returned as it stands, so Action falls back on
    // actionByAmount and UnknownActions can count the record.
    const QString action = TQIFParser::GetInvestmentAction(T.InvestmentAction());
    if (action.isEmpty())
        return action;
    // A purchase booked as a change in market value is a dividend that bought shares.
    if (action == u"BUY" && T.Memo().compare(u"CHANGE IN MARKET VALUE", Qt::CaseInsensitive) == 0)
        return QStringLiteral("ReinvDiv");
    return InvestmentActionWords::QifAction(action);
}

// The action that moves money the way the amount of T does, for a record whose text names none.
QString actionByAmount(const TParsedTransaction &T)
{
    // When shares move, a negative amount is money paid out (Buy), a positive one money received
    // (Sell), and zero means shares came in without money (ShrsIn); for example quantity 10 and
    // amount -500 give Buy. Without shares, a zero amount counts as MiscInc.
    if (T.Quantity() != 0)
        return T.Amount() < 0 ? u"Buy"_qs : T.Amount() > 0 ? u"Sell"_qs : u"ShrsIn"_qs;
    return T.Amount() < 0 ? u"MiscExp"_qs : u"MiscInc"_qs;
}

// Whether the QIF type of an account is "Invst", worked out once per account: the transactions of
// a list may change account from one to the next.
class TInvestmentAccountTest
{
public:
    bool operator()(const TParsedAccount *A)
    {
        // A missing account is never an investment account; FLast is left alone, so the cached
        // answer still holds for the next call.
        if (!A)
            return false;
        // Neighbouring transactions usually share an account, so the last answer is reused without
        // a lookup; an account not yet seen is worked out once in Learn.
        if (A != FLast) {
            FLast = A;
            const auto known = FKnown.constFind(A);
            FResult = known != FKnown.cend() ? known.value() : Learn(A);
        }
        return FResult;
    }

private:
    bool Learn(const TParsedAccount *A)
    {
        const bool investment = TQIFParser::QIFAccountType(A->FinalAccountRawType()) == u"Invst";
        FKnown.insert(A, investment);
        return investment;
    }

    QHash<const TParsedAccount *, bool> FKnown;
    const TParsedAccount *FLast = nullptr;
    bool FResult = false;
};

} // namespace

namespace QIFInvestment
{
bool HoldsInvestment(const TParsedTransaction &T)
{
    // A security name of spaces alone does not count.
    return T.Quantity() != 0 || T.Price() != 0 || !QStringView(T.SecurityName()).trimmed().isEmpty();
}

bool IsInvestmentRecord(const TParsedTransaction &T)
{
    const TParsedAccount *A = T.Account();
    // Without an account, only what the record itself holds decides.
    return HoldsInvestment(T) || (A && TQIFParser::QIFAccountType(A->FinalAccountRawType()) == u"Invst");
}

// Two passes are needed: the first marks records that hold shares, a price or a security and
// collects their accounts; the second marks the rest by account type, or by a named action in an
// account from that complete set. A dividend record without shares becomes an investment record
// only if another record of its account holds some.
std::vector<char> InvestmentRecords(const QList<TParsedTransaction *> &list)
{
    std::vector<char> investment(size_t(list.size()), 0);
    QSet<const TParsedAccount *> holding;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (HoldsInvestment(*list.at(i))) {
            investment[size_t(i)] = 1;
            holding.insert(list.at(i)->Account());
        }
    }
    TInvestmentAccountTest investmentAccount;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TParsedTransaction &T = *list.at(i);
        if (investment[size_t(i)])
            continue;
        // The account-type test goes first; the action is looked at only for accounts that are not
        // Invst.
        investment[size_t(i)] = investmentAccount(T.Account())
                                || (!T.InvestmentAction().isEmpty() && holding.contains(T.Account())
                                    && !namedAction(T).isEmpty());
    }
    return investment;
}

QString Action(const TParsedTransaction &T, bool &known)
{
    known = true;
    const QString named = namedAction(T);
    if (!named.isEmpty())
        return named;
    // known stays true for a blank action text, where the amount decides and nothing is dropped;
    // it is false only when a text is there but names no action.
    known = T.InvestmentAction().trimmed().isEmpty();
    return actionByAmount(T);
}

// Records counts every investment record with an unknown action. Count and First count different
// texts, compared ignoring case; the first spelling is kept, up to QIFUnknownActionSamples.
TQIFUnknownActions UnknownActions(const QList<TParsedTransaction *> &list, const std::vector<char> &investment)
{
    TQIFUnknownActions unknown;
    QSet<QString> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!investment[size_t(i)])
            continue;
        const TParsedTransaction &T = *list.at(i);
        bool known = true;
        Action(T, known);
        if (known)
            continue;
        ++unknown.Records;
        const QString text = T.InvestmentAction().trimmed();
        if (seen.contains(text.toUpper()))
            continue;
        seen.insert(text.toUpper());
        ++unknown.Count;
        if (unknown.First.size() < QIFUnknownActionSamples)
            unknown.First << text;
    }
    return unknown;
}

QString AccountName(const TParsedAccount *A, bool besideBankRecords)
{
    if (!A)
        return QStringLiteral("Investments");
    const QString name = TQIFParser::SingleLine(A->FinalAccountName());
    // This keeps the investment part of an account apart from its bank part: "Checking" becomes
    // "Checking Investments".
    return besideBankRecords ? name + u" Investments"_qs : name;
}

QStringList &AccountHeader(const QString &name, QStringList &QIFLines, QStringList &AccountLines)
{
    // AccountLines keeps growing across calls, while QIFLines is cleared so it holds only this
    // header, with "!Type:Invst" last before the records.
    QIFLines.clear();
    const QStringList block {u"!Account"_qs, u"N"_qs + name, u"TInvst"_qs, u"^"_qs};
    AccountLines += block;
    QIFLines += block;
    QIFLines.append(u"!Type:Invst"_qs);
    return QIFLines;
}
} // namespace QIFInvestment
