// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/loadreport.h"

#include <QStringList>

namespace
{
// Singular and plural of what the summary counts, by reason.
struct TCountWords
{
    // Pointers to the string literals below, turned into QString only when a count is printed.
    const char16_t *One;
    const char16_t *Many;
};
// Indexed by the same k as TLoadReport::LeftOut, so its rows must follow the order of the reasons
// there. The array size only enforces that their counts agree.
constexpr std::array<TCountWords, LeftOutReasonCount> countWords = {{
    {u"balance row", u"balance rows"},
    {u"total line", u"total lines"},
    {u"notice without an amount", u"notices without an amount"},
    {u"row without a date", u"rows without a date"},
    {u"security row in a bank account", u"security rows in a bank account"},
}};

// Only exactly 1 takes the singular, so 0 prints as "0 balance rows".
QString counted(int n, const char16_t *one, const char16_t *many)
{
    return QString::number(n) + u' ' + QString::fromUtf16(n == 1 ? one : many);
}
} // namespace

// Counts accumulate over every Add until the report is cleared. Once a parse reports no statement
// table, the flag stays set for the later ones.
void TLoadReport::Add(const TLeftOutRows &rows, int transactions)
{
    Transactions += transactions;
    NoStatementTable = NoStatementTable || rows.NoStatementTable;
    for (std::size_t k = 0; k < LeftOut.size(); ++k)
        LeftOut[k] += rows.Counts[k];
}

int TLoadReport::LeftOutTotal() const
{
    int total = 0;
    for (const int n : LeftOut)
        total += n;
    return total;
}

// Reasons with a zero count are skipped, so no reasons give an empty string.
QString TLoadReport::LeftOutText() const
{
    QStringList parts;
    for (std::size_t k = 0; k < LeftOut.size(); ++k) {
        if (LeftOut[k] > 0)
            parts.append(counted(LeftOut[k], countWords[k].One, countWords[k].Many));
    }
    return parts.join(u", "_qs);
}

// count is printed as given rather than taken from Transactions. For example, count 12 with two
// balance rows and one row without a date gives "12 transactions written; 3 rows left out: 2
// balance rows, 1 row without a date".
QString TLoadReport::Summary(int count, bool written) const
{
    QStringList parts {written ? counted(count, u"transaction written", u"transactions written")
                               : counted(count, u"transaction found", u"transactions found")};
    if (NoStatementTable)
        parts.append(u"no statement table was found"_qs);
    const int leftOut = LeftOutTotal();
    if (leftOut > 0)
        parts.append(counted(leftOut, u"row left out: ", u"rows left out: ") + LeftOutText());
    if (!DateOrderNote.isEmpty())
        parts.append(u"date order: "_qs + DateOrderNote);
    return parts.join(u"; "_qs);
}

// A value outside the five listed reasons returns an empty string.
QString LeftOutReasonText(TLeftOutReason reason)
{
    switch (reason) {
    case TLeftOutReason::BalanceRow:
        return u"left out: an opening or closing balance"_qs;
    case TLeftOutReason::TotalLine:
        return u"left out: a total line"_qs;
    case TLeftOutReason::Notice:
        return u"left out: a notice without an amount"_qs;
    case TLeftOutReason::NoDate:
        return u"left out: no date"_qs;
    case TLeftOutReason::InvestmentInBank:
        return u"left out: a security in a bank account"_qs;
    }
    return {};
}
