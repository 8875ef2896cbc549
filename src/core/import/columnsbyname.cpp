// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnsbyname.h"

#include <array>

#include "core/import/columndatacheck.h"
#include "core/import/columnkeywords.h"
#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/recognition/matchhelper.h"

namespace
{

namespace Keywords = ColumnKeywords;

// The roles recognised by name, in the order they are tried within each pass.
enum class TRole {
    Date,
    MoneyIn,
    MoneyOut,
    Amount,
    Check,
    Payee,
    Memo,
    Balance,
    Currency,
    AccountName,
    Category,
    Tag,
    AccountType,
    Address,
    BankID,
    Gross,
    Fee,
    TypeColumn,
    Cleared,
    Reference,
    Reimbursed,
    InvestmentAction,
    Price,
    SecurityName,
    Quantity,
    Commission,
    AmountTransferred,
    InvestmentItem,
    Ticker,
    Count
};

constexpr int kRoleCount = static_cast<int>(TRole::Count);
constexpr int kPassCount = 3;

// One try of a role: its keywords and the words that disqualify a column name.
struct TTry
{
    const QString &Keywords;
    const QString &Negative = EmptyText();
    bool NegativeAtStart = false;

    static const QString &EmptyText()
    {
        static const QString empty;
        return empty;
    }
};

// The names found so far and the exclusion list they share.
class TNameMatcher
{
public:
    TNameMatcher(const QStringList &names, const TRejectedColumns &rejected)
        : FNames(names)
        , FPrepared(names)
        , FRejected(rejected)
    { }

    // Pass 1 matches whole names, pass 2 their start, pass 3 anywhere in them.
    void SetPass(int pass)
    {
        FExact = pass == 1;
        FStart = pass <= 2;
    }

    // Puts the first column matching `keywords` on the exclusion list without giving it a role.
    void Exclude(const QString &keywords) { Find({keywords}); }

    // Gives `role` the first free column matching the try, unless the role already has one.
    void Try(TRole role, const TTry &t)
    {
        QString &found = FFound[static_cast<size_t>(role)];
        if (found.isEmpty())
            found = Find(t, RejectedFor(role));
    }

    // The first free column whose upper-cased name contains `digit` and that starts with
    // "SPLIT", skipping names that contain `negative`.
    QString FindSplit(int digit, const QString &negative)
    {
        const int index = TMatchHelper::MatchList(FPrepared, Keywords::Split(), false, true, QString(), &FExcluded,
                                                  negative, false, QString::number(digit), false);
        return index < 0 ? QString() : FNames.at(index);
    }

    bool Found(TRole role) const { return !FFound[static_cast<size_t>(role)].isEmpty(); }
    const QString &Name(TRole role) const { return FFound[static_cast<size_t>(role)]; }
    void Give(TRole role, const QString &name) { FFound[static_cast<size_t>(role)] = name; }

private:
    // The columns whose data did not bear out `role` when recognised before.
    const QStringList &RejectedFor(TRole role) const
    {
        static const QStringList none;
        if (role == TRole::Date)
            return FRejected.Dates;
        if (role == TRole::Amount || role == TRole::MoneyIn || role == TRole::MoneyOut)
            return FRejected.Money;
        return none;
    }

    QString Find(const TTry &t, const QStringList &rejected = {})
    {
        // The rejected names are passed over for this try only; the name found joins the list.
        QStringList excluded = FExcluded + rejected;
        const qsizetype before = excluded.size();
        const int index = TMatchHelper::MatchList(FPrepared, t.Keywords, FExact, FStart, QString(), &excluded,
                                                  t.Negative, t.NegativeAtStart, QString(), false);
        if (index < 0)
            return QString();
        FExcluded += excluded.mid(before);
        return FNames.at(index);
    }

    const QStringList &FNames;
    // The names normalised once for the hundred or so lists tried against them.
    const TMatchNames FPrepared;
    const TRejectedColumns &FRejected;
    QStringList FExcluded;
    std::array<QString, kRoleCount> FFound;
    bool FExact = true;
    bool FStart = true;
};

void RunPass(TNameMatcher &m, int pass)
{
    m.SetPass(pass);
    m.Exclude(Keywords::Excluded());
    const QString &dateKeywords = pass == 1 ? Keywords::Date1() : pass == 2 ? Keywords::Date2() : Keywords::Date3();
    m.Try(TRole::Date, {dateKeywords, Keywords::AmountLike()});
    m.Try(TRole::MoneyIn, {Keywords::MoneyIn()});
    m.Try(TRole::MoneyOut, {Keywords::MoneyOut(), Keywords::MoneyOutNegative()});
    if (!m.Found(TRole::MoneyIn) && !m.Found(TRole::MoneyOut))
        m.Try(TRole::Amount, {Keywords::Amount()});
    m.Try(TRole::Check, {Keywords::Check(), Keywords::CheckNegative()});
    m.Try(TRole::Payee, {Keywords::Payee()});
    m.Try(TRole::Memo, {Keywords::Memo()});
    m.Try(TRole::Balance, {Keywords::Balance()});
    m.Try(TRole::Currency, {Keywords::Currency()});
    m.Try(TRole::AccountName, {Keywords::AccountName()});
    // A "Split" column is the category of a statement of splits; "Item" columns never are.
    if (pass == 1)
        m.Try(TRole::Category, {Keywords::Split(), Keywords::CategoryNegative(), true});
    m.Try(TRole::Category, {Keywords::Category(), Keywords::CategoryNegative(), true});
    m.Try(TRole::Tag, {Keywords::Tag(), Keywords::TagNegative()});
    m.Try(TRole::AccountType, {Keywords::AccountType()});
    m.Try(TRole::Address, {Keywords::Address()});
    m.Try(TRole::BankID, {Keywords::BankID()});
    m.Try(TRole::Gross, {Keywords::Gross()});
    m.Try(TRole::Fee, {Keywords::Fee()});
    m.Try(TRole::TypeColumn, {Keywords::TypeColumn(), Keywords::TypeColumnNegative()});
    m.Try(TRole::Cleared, {Keywords::Cleared()});
    m.Try(TRole::Reference, {Keywords::Reference()});
    m.Try(TRole::Reimbursed, {Keywords::Reimbursed()});
    m.Try(TRole::InvestmentAction, {Keywords::InvestmentAction()});
    m.Try(TRole::Price, {Keywords::Price()});
    m.Try(TRole::SecurityName, {Keywords::SecurityName()});
    m.Try(TRole::Quantity, {Keywords::Quantity()});
    m.Try(TRole::Commission, {Keywords::Commission()});
    m.Try(TRole::AmountTransferred, {Keywords::AmountTransferred()});
    m.Try(TRole::InvestmentItem, {Keywords::InvestmentItem()});
    m.Try(TRole::Ticker, {Keywords::Ticker()});
}

// A statement with only a money-in or only a money-out column writes signed amounts in it,
// except a money-out column without a negative value: its values are money out («Withdrawal»
// alone, «支払総額» of a card statement).
void MergeSingleMoneyColumn(TNameMatcher &m, const QStringList &lines, const TCSVConfig &config)
{
    if (m.Found(TRole::MoneyIn) == m.Found(TRole::MoneyOut) || m.Found(TRole::Amount))
        return;
    const TRole single = m.Found(TRole::MoneyIn) ? TRole::MoneyIn : TRole::MoneyOut;
    if (single == TRole::MoneyOut && !ColumnHoldsNegativeAmount(lines, config, m.Name(single)))
        return;
    m.Give(TRole::Amount, m.Name(single));
    m.Give(single, QString());
}

void StoreRoles(const TNameMatcher &m, TCSVConfig &config)
{
    config.DateField = m.Name(TRole::Date);
    config.MemoField = m.Name(TRole::Memo);
    config.CheckField = m.Name(TRole::Check);
    config.AmountField = m.Name(TRole::Amount);
    config.AmountInField = m.Name(TRole::MoneyIn);
    config.AmountOutField = m.Name(TRole::MoneyOut);
    config.ReferenceField = m.Name(TRole::Reference);
    config.AccountField = m.Name(TRole::AccountName);
    config.AccountTypeField = m.Name(TRole::AccountType);
    config.AddressField = m.Name(TRole::Address);
    config.CategoryField = m.Name(TRole::Category);
    config.TagField = m.Name(TRole::Tag);
    config.ClearedField = m.Name(TRole::Cleared);
    config.ReimbursedField = m.Name(TRole::Reimbursed);
    config.InvestmentActionField = m.Name(TRole::InvestmentAction);
    config.SecurityNameField = m.Name(TRole::SecurityName);
    config.PriceField = m.Name(TRole::Price);
    config.QuantityField = m.Name(TRole::Quantity);
    config.CommissionField = m.Name(TRole::Commission);
    config.AmountTransferredField = m.Name(TRole::AmountTransferred);
    config.CurrencyField = m.Name(TRole::Currency);
    config.BankIDField = m.Name(TRole::BankID);
    config.ColumnTypeField = m.Name(TRole::TypeColumn);
    // Gross and fee are the two parts of a net amount: they book as splits 1 and 2.
    if (m.Found(TRole::Gross) && m.Found(TRole::Fee)) {
        config.Split1Field = m.Name(TRole::Gross);
        config.Split2Field = m.Name(TRole::Fee);
    }
    config.BalanceField = m.Name(TRole::Balance);
    config.NameField = m.Name(TRole::Payee);
    config.InvItemFIeld = m.Name(TRole::InvestmentItem);
    config.TickerField = m.Name(TRole::Ticker);
}

// "Split 1", "Split 1 Category", "Split 2", …: amount columns first (names without "CAT"), then
// the category columns among the names left.
void MatchSplits(TNameMatcher &m, TCSVConfig &config)
{
    std::array<QString, TCSVConfig::SplitCount> amounts;
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k)
        amounts[static_cast<size_t>(k - 1)] = m.FindSplit(k, Keywords::SplitAmountNegative());
    std::array<QString, TCSVConfig::SplitCount> categories;
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k)
        categories[static_cast<size_t>(k - 1)] = m.FindSplit(k, QString());
    for (int k = 1; k <= TCSVConfig::SplitCount; ++k) {
        const QString &amount = amounts[static_cast<size_t>(k - 1)];
        if (!amount.isEmpty())
            config.SplitField(k) = amount;
        const QString &category = categories[static_cast<size_t>(k - 1)];
        if (!category.isEmpty())
            config.SplitCategoryField(k) = category;
    }
}

} // namespace

void MatchColumnsByName(const QStringList &lines, TCSVConfig &config, const TRejectedColumns &rejected)
{
    ResetColumnRoles(TCSVConfig(config), config);
    QStringList names;
    if (!GetHeaderNames(lines, names, config))
        return;
    TNameMatcher matcher(names, rejected);
    for (int pass = 1; pass <= kPassCount; ++pass)
        RunPass(matcher, pass);
    MergeSingleMoneyColumn(matcher, lines, config);
    StoreRoles(matcher, config);
    MatchSplits(matcher, config);
}
