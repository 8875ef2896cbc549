// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/proof/balanceproof.h"

#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"

namespace
{

// Always two decimals with a point, since QString::number ignores the locale: 1234.5 gives
// «1234.50» and -3 gives «-3.00».
QString money(double value)
{
    return QString::number(value, 'f', 2);
}

// A null account reads as an empty name, so SummaryText labels its part «: …» and accountPart adds
// nothing.
QString accountName(const TParsedAccount *account)
{
    return account ? account->AccountName() : QString();
}

// « of Checking», or nothing for an account without a name.
QString accountPart(const TParsedAccount *account)
{
    const QString name = accountName(account);
    return name.isEmpty() ? QString() : u" of "_qs + name;
}

// The break count leads only when there are breaks. The singular «row agrees» needs both Agree and
// Rows to be one, so 1 of 3 reads «1 of 3 rows agree». Opening and closing are always among the
// details. Example: one break, 118 of 120, two rows unchecked gives «1 row breaks it, 118 of 120
// rows agree (2 after the last printed balance, opening …, closing …)».
QString chainText(const TAccountBalanceChain &chain)
{
    QString text;
    if (!chain.Breaks.empty())
        text = QString::number(chain.Breaks.size())
               + (chain.Breaks.size() == 1 ? u" row breaks it, "_qs : u" rows break it, "_qs);
    text += QString::number(chain.Agree) + u" of "_qs + QString::number(chain.Rows)
            + (chain.Agree == 1 && chain.Rows == 1 ? u" row agrees"_qs : u" rows agree"_qs);
    QStringList details;
    if (chain.Unchecked > 0)
        details.append(QString::number(chain.Unchecked) + u" after the last printed balance"_qs);
    details.append(u"opening "_qs + money(chain.Opening) + u", closing "_qs + money(chain.Closing));
    if (chain.NewestFirst)
        details.append(u"newest first"_qs);
    if (chain.SignsFlipped)
        details.append(u"signs flipped"_qs);
    return text + u" ("_qs + details.join(u", "_qs) + u')';
}

} // namespace

// The chains are moved out of the by-value argument and appended after those already held, so the
// order is load order, then the order Check returned them in.
void TBalanceProof::Add(std::vector<TAccountBalanceChain> chains)
{
    for (TAccountBalanceChain &chain : chains)
        FChains.push_back(std::move(chain));
}

// Rows, Agree and Breaks are summed over every chain on each call; Broken calls Breaks again each
// time.
int TBalanceProof::Rows() const
{
    int rows = 0;
    for (const TAccountBalanceChain &chain : FChains)
        rows += chain.Rows;
    return rows;
}

int TBalanceProof::Agree() const
{
    int agree = 0;
    for (const TAccountBalanceChain &chain : FChains)
        agree += chain.Agree;
    return agree;
}

int TBalanceProof::Breaks() const
{
    int breaks = 0;
    for (const TAccountBalanceChain &chain : FChains)
        breaks += int(chain.Breaks.size());
    return breaks;
}

QList<TParsedTransaction *> TBalanceProof::BreakingTransactions() const
{
    QList<TParsedTransaction *> rows;
    for (const TAccountBalanceChain &chain : FChains) {
        for (const TBalanceBreak &b : chain.Breaks)
            rows.append(b.Transaction);
    }
    return rows;
}

// A single chain needs no account label. With several chains, every part is prefixed by its
// account name, even an empty one.
QString TBalanceProof::SummaryText() const
{
    if (FChains.empty())
        return {};
    if (FChains.size() == 1)
        return u"balance: "_qs + chainText(FChains.front());
    QStringList parts;
    for (const TAccountBalanceChain &chain : FChains)
        parts.append(accountName(chain.Account) + u": "_qs + chainText(chain));
    return u"balance: "_qs + parts.join(u"; "_qs);
}

// A negative limit never equals lines.size(), so then every break is listed. With limit 10 and 13
// breaks, the 11th break puts «… and 3 more» where its line would be. With limit 0, any break
// gives only that line.
QStringList TBalanceProof::BreakLines(int limit) const
{
    QStringList lines;
    const int total = Breaks();
    for (const TAccountBalanceChain &chain : FChains) {
        for (const TBalanceBreak &b : chain.Breaks) {
            if (lines.size() == limit) {
                lines.append(u"… and "_qs + QString::number(total - limit) + u" more"_qs);
                return lines;
            }
            lines.append(u"balance breaks at row "_qs + QString::number(b.Transaction->Row()) + accountPart(chain.Account)
                         + u": "_qs + TBalanceChain::KindText(b.Kind) + u", "_qs
                         + money(b.Expected) + u" expected, "_qs + money(b.Found) + u" printed"_qs);
        }
    }
    return lines;
}

// One note per chain whose SignsFlipped is set, in chain order, so an account in two statements
// can get two notes.
QStringList TBalanceProof::FlipNotes() const
{
    QStringList notes;
    for (const TAccountBalanceChain &chain : FChains) {
        if (chain.SignsFlipped)
            notes.append(u"The running balance"_qs + accountPart(chain.Account)
                         + u" agrees only with every amount negated: the signs were flipped."_qs);
    }
    return notes;
}
