// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/rowfilter.h"

#include <algorithm>
#include <cmath>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/import/importwords.h"
#include "core/model/parsedaccount.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/matchhelper.h"

namespace
{
// Compared whole, after upper-casing and removing spaces and punctuation.
const QString balancePhrases = u"\"OPENING BALANCE\",\"CLOSING BALANCE\",\"OPEN BALANCE\",\"CLOSE BALANCE\","
                               u"\"START BALANCE\",\"STARTING BALANCE\",\"BEGINNING BALANCE\",\"ENDING BALANCE\","
                               u"\"NEW BALANCE\",\"PREVIOUS BALANCE\",\"BALANCE\",\"BALANCE FORWARD\","
                               u"\"BALANCE BROUGHT FORWARD\",\"BALANCE CARRIED FORWARD\",\"BROUGHT FORWARD\","
                               u"\"CARRIED FORWARD\",\"SALDO INIZIALE\",\"SALDO FINALE\",\"SALDO INICIAL\","
                               u"\"SALDO FINAL\",\"SALDO ANTERIOR\",\"SALDO AWAL\",\"SALDO AKHIR\",\"SALDO\","
                               u"\"ANCIEN SOLDE\",\"NOUVEAU SOLDE\",\"SOLDE INITIAL\",\"SOLDE FINAL\","
                               u"\"SOLDE PRÉCÉDENT\",\"SOLDE PRECEDENT\",\"SOLDE\",\"VOTRE ANCIEN SOLDE\","
                               u"\"VOTRE NOUVEAU SOLDE\",\"ANFANGSSALDO\",\"ENDSALDO\",\"SCHLUSSSALDO\","
                               u"\"ALTER SALDO\",\"NEUER SALDO\",\"OPENINGSALDO\",\"AFSLUITINGSALDO\","
                               u"\"BEGINSALDO\",\"EINDSALDO\",\"期初余额\",\"期末余额\",\"上期余额\",\"本期余额\","
                               u"\"前月繰越\",\"繰越残高\",\"前回残高\""_qs;

// Balance phrases are short; longer texts are not normalised at all.
constexpr qsizetype longestBalancePhrase = 32;

// Every balance phrase holds one of these stems: a text without any is not normalised either
// (the memo of every row of a large statement passes here). One pass, looking closer only where
// a stem could start.
bool mayBeBalancePhrase(QStringView text)
{
    // Each position is tested only against the stems that can start with its upper-cased
    // character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = text.sliced(i);
        switch (text[i].toUpper().unicode()) {
        case u'B':
            if (rest.startsWith(u"BALANCE", Qt::CaseInsensitive))
                return true;
            break;
        case u'S':
            if (rest.startsWith(u"SALDO", Qt::CaseInsensitive) || rest.startsWith(u"SOLDE", Qt::CaseInsensitive))
                return true;
            break;
        case u'F':
            if (rest.startsWith(u"FORWARD", Qt::CaseInsensitive))
                return true;
            break;
        // Any one of these three characters is enough, with no further test.
        case u'余':
        case u'繰':
        case u'残':
            return true;
        default:
            break;
        }
    }
    return false;
}

// Words a totals line of a statement table starts a cell with, matched at the start of the cell
// after upper-casing and removing spaces and punctuation; the Chinese and Japanese words may
// follow a currency («人民币合计»).
const QString totalWordsAtStart = u"\"TOTAL\",\"TOTALS\",\"TOTALE\",\"TOTAAL\",\"SUMME\",\"SUMA\","
                                  u"\"GESAMT\",\"RAZEM\",\"ИТОГО\",\"ВСЕГО\",\"РАЗОМ\",\"УСЬОГО\""_qs;
const QString totalWordsAnywhere = u"\"合计\",\"总计\",\"小计\",\"合計\",\"総計\",\"小計\""_qs;

bool holdsTotalWord(const QStringList &Row)
{
    // Any non-empty cell with a total word marks the row.
    for (const QString &cell : Row) {
        if (!cell.isEmpty()
            && (TMatchHelper::Match(cell, totalWordsAtStart, false, true, QString())
                || TMatchHelper::Match(cell, totalWordsAnywhere, false, false, QString())))
            return true;
    }
    return false;
}

// The old rule: a row with neither date nor amount whose memo starts with a balance word.
bool isUndatedBalanceWord(const TParsedTransaction &T)
{
    // Both the date and the amount must be 0.
    return T.Date() == 0 && T.Amount() == 0
           && TMatchHelper::Match(T.RawMemo(), ImportWords::BalanceWords(), false, true, QString());
}

bool isBankAccount(const TParsedTransaction &T)
{
    // A transaction without an account counts as AccountTypeCode::None and is not a bank row.
    switch (T.Account() ? T.Account()->AccountType() : AccountTypeCode::None) {
    case AccountTypeCode::Checking:
    case AccountTypeCode::CreditCard:
    case AccountTypeCode::Cash:
    case AccountTypeCode::Saving:
    case AccountTypeCode::CreditLine:
        return true;
    default:
        return false;
    }
}

// «1,234.56», «-98,10», «1 234,56»: digits (with group separators) and two decimals.
bool isTwoDecimalNumber(const QString &s)
{
    qsizetype end = s.size();
    qsizetype begin = 0;
    // One leading sign is allowed and does not count towards the length.
    if (begin < end && (s[begin] == u'-' || s[begin] == u'+'))
        ++begin;
    // At least four characters must remain after the sign, as in «0.50», and they must start with
    // a digit; «-5.5» fails because only three remain.
    if (end - begin < 4 || !s[begin].isDigit())
        return false;
    // The last three characters must be a separator followed by two digits. «12.5» fails because
    // its third-to-last character is '2'.
    if (!s[end - 1].isDigit() || !s[end - 2].isDigit() || (s[end - 3] != u'.' && s[end - 3] != u','))
        return false;
    // Everything before the decimal separator must be a digit or a group separator: a comma, dot,
    // space or apostrophe. «1,234.56» passes.
    for (qsizetype i = begin; i < end - 3; ++i) {
        const QChar c = s[i];
        if (!c.isDigit() && c != u',' && c != u'.' && c != u' ' && c != u'\'')
            return false;
    }
    return true;
}

bool hasMoneyColumn(const TCSVConfig &config)
{
    return !config.AmountField.isEmpty() || !config.AmountInField.isEmpty() || !config.AmountOutField.isEmpty();
}
} // namespace

int TLeftOutRows::Total() const
{
    int total = 0;
    // This sums the counts for every reason.
    for (const int n : Counts)
        total += n;
    return total;
}

void TLeftOutRows::Add(qsizetype line, TLeftOutReason reason)
{
    // Counts is indexed by the reason's numeric value; Rows keeps each row left out, in the order
    // it was added.
    ++Counts[std::size_t(reason)];
    Rows.push_back({line, reason});
}

TRowFilter::TRowFilter(const QStringList &Header, const TCSVConfig &config) : FCardSigns(Header, config)
{
    FDateColumn = !config.DateField.isEmpty();
    // With neither a date column nor any money column there is no table, and Take rejects every
    // row.
    FNoTable = !FDateColumn && !hasMoneyColumn(config);
    FResult.NoStatementTable = FNoTable;
    // The balance column counts only if the configuration names it and that name is in the header.
    FBalanceColumn = !config.BalanceField.isEmpty() && FindColumn(config.BalanceField, Header) >= 0;
    FDateIndex = FDateColumn ? FindColumn(config.DateField, Header) : -1;
    FAmountIndex = config.AmountField.isEmpty() ? -1 : FindColumn(config.AmountField, Header);
    // Columns are watched for balance-like values only when there is no balance column. Otherwise
    // FBalanceLike stays empty, and ObserveBalance checks no cells.
    if (!FBalanceColumn)
        FBalanceLike.assign(std::size_t(Header.size()), 0);
}

bool TRowFilter::IsBalancePhrase(const QString &text)
{
    // The cheap tests on length and stems run before the full keyword match.
    return !text.isEmpty() && text.size() <= longestBalancePhrase && mayBeBalancePhrase(text)
           && TMatchHelper::Match(text, balancePhrases, true, false, QString());
}

bool TRowFilter::Take(qsizetype line, const QStringList &Row, const TParsedTransaction &T)
{
    if (FNoTable)
        return false;
    // Balance rows are left out at once, whether the phrase is in the memo or in the name.
    if (IsBalancePhrase(T.RawMemo()) || IsBalancePhrase(T.RawName()) || isUndatedBalanceWord(T)) {
        FResult.Add(line, TLeftOutReason::BalanceRow);
        return false;
    }
    // A row naming a security does not belong in a bank, card or cash account.
    if (!T.SecurityName().isEmpty() && isBankAccount(T)) {
        FResult.Add(line, TLeftOutReason::InvestmentInBank);
        return false;
    }
    // Rows that are undated, or that have neither an amount nor a quantity, are only noted here.
    // They are judged in LeftOutAtEnd once all dates are known, by their index among the taken
    // rows and by their line.
    if (T.Date() == 0 || (T.Amount() == 0 && T.Quantity() == 0))
        FCandidates.emplace_back(FTaken, line);
    // A dated row moves the last dated line down. Only undated rows are checked for a total word.
    if (T.Date() != 0)
        FLastDatedLine = std::max(FLastDatedLine, line);
    else if (holdsTotalWord(Row))
        FTotalWordLines.push_back(line);
    // FTaken counts every taken row. A row's index after `first` in the transactions that Finish
    // receives is the value FTaken had when the row was taken.
    ++FTaken;
    // Phrases are stored once per taken row, and ApplyCardSigns reads them by that row's index.
    if (FCardSigns.Active())
        FPhrases.push_back(FCardSigns.Observe(Row));
    ObserveBalance(Row, T.Amount());
    return true;
}

void TRowFilter::ObserveBalance(const QStringList &Row, double amount)
{
    // n is 0 when FBalanceLike is empty, so the loop does not run.
    const qsizetype n = std::min(Row.size(), qsizetype(FBalanceLike.size()));
    for (qsizetype c = 0; c < n; ++c) {
        const QString &cell = Row.at(c);
        // The amount and date columns are never balance candidates. An index of -1 never equals c.
        if (c == FAmountIndex || c == FDateIndex || !isTwoDecimalNumber(cell))
            continue;
        double value = 0;
        // A cell counts when it differs from the row's amount by more than half a cent. With an
        // amount of -3.50, the cell «1,234.56» counts and the amount's own value does not.
        if (TAmountHelper::TryConvertAmount(cell, value, false) && std::abs(value - amount) > 0.005)
            ++FBalanceLike[std::size_t(c)];
    }
}

bool TRowFilter::ShowsRunningBalance() const
{
    if (FBalanceColumn)
        return true;
    for (const int n : FBalanceLike) {
        // A column must be balance-like in more than half of the taken rows. With 10 rows, it
        // needs 6.
        if (2 * std::size_t(n) > FTaken)
            return true;
    }
    return false;
}

bool TRowFilter::IsNotice(const TParsedTransaction &T, bool runningBalance) const
{
    // A zero row is a notice when there is no date column or no running balance. With both, it is
    // kept.
    return T.Amount() == 0 && T.Quantity() == 0 && (!FDateColumn || !runningBalance);
}

std::vector<bool> TRowFilter::LeftOutAtEnd(const std::vector<TParsedTransactionPtr> &transactions,
                                           std::size_t first)
{
    const bool runningBalance = ShowsRunningBalance();
    // Converting the dates again may have dated rows that had no date when they were taken.
    qsizetype lastDated = FLastDatedLine;
    // The last dated line is recomputed from the current dates of the candidate rows.
    for (const auto &[taken, line] : FCandidates) {
        if (transactions[first + taken]->Date() != 0)
            lastDated = std::max(lastDated, line);
    }
    std::vector<bool> leftOut;
    for (const auto &[taken, line] : FCandidates) {
        const TParsedTransaction &T = *transactions[first + taken];
        const bool undated = T.Date() == 0;
        // Dated rows that are not notices stay in.
        if (!undated && !IsNotice(T, runningBalance))
            continue;
        // The vector is sized only when a row is actually left out. While it stays empty, Finish
        // returns 0 and ApplyCardSigns treats every row as kept.
        if (leftOut.empty())
            leftOut.resize(FTaken);
        leftOut[taken] = true;
        // An undated row below the last dated one that starts a cell with a total word is the
        // table's footer («合计金额 …», «Summe»).
        const bool footer = undated && lastDated >= 0 && line > lastDated
                            && std::find(FTotalWordLines.begin(), FTotalWordLines.end(), line) != FTotalWordLines.end();
        FResult.Add(line, footer ? TLeftOutReason::TotalLine
                                 : undated ? TLeftOutReason::NoDate : TLeftOutReason::Notice);
    }
    return leftOut;
}

void TRowFilter::ApplyCardSigns(const std::vector<TParsedTransactionPtr> &transactions, std::size_t first,
                                const std::vector<bool> &leftOut, bool runningBalance)
{
    if (!FCardSigns.Active())
        return;
    std::vector<TParsedTransaction *> kept;
    std::vector<TCardPhrase> phrases;
    // kept and phrases are filled in step, so a phrase stays paired with its transaction.
    for (std::size_t taken = 0; taken < FTaken; ++taken) {
        if (!leftOut.empty() && leftOut[taken])
            continue;
        kept.push_back(transactions[first + taken].get());
        phrases.push_back(FPhrases[taken]);
    }
    FResult.CardSigns = FCardSigns.Apply(kept, phrases, runningBalance);
}

int TRowFilter::Finish(std::vector<TParsedTransactionPtr> &transactions, std::size_t first)
{
    // Rows are left out before the card signs are applied, so rows that will be removed do not
    // take part.
    const std::vector<bool> leftOut = LeftOutAtEnd(transactions, first);
    ApplyCardSigns(transactions, first, leftOut, ShowsRunningBalance());
    if (leftOut.empty())
        return 0;
    std::vector<TParsedTransactionPtr> removed;
    // Kept rows are moved forward in their order. Rows before `first` are not touched.
    std::size_t out = first;
    for (std::size_t k = first; k < transactions.size(); ++k) {
        if (leftOut[k - first])
            removed.push_back(std::move(transactions[k]));
        else
            transactions[out++] = std::move(transactions[k]);
    }
    // This erases the moved-from tail.
    transactions.erase(transactions.begin() + std::ptrdiff_t(out), transactions.end());
    // The count is taken before the removed transactions are released.
    const int count = int(removed.size());
    // Last to first: a transaction leaves its account's list fastest from the end.
    while (!removed.empty())
        removed.pop_back();
    // Rows are renumbered from their position in the whole list, counting from 1, so the numbers
    // stay consecutive after the removal.
    for (std::size_t k = first; k < transactions.size(); ++k)
        transactions[k]->SetRow(int(k + 1));
    return count;
}
