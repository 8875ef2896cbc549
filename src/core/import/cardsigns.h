// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <cstdint>
#include <vector>

#include <QStringList>

struct TCSVConfig;
class TParsedTransaction;

// What a row says about paying a card bill: nothing, a card payment («PAYMENT - THANK YOU»,
// «还款») or the refund of a purchase («退货»).
enum class TCardPhrase : std::uint8_t { None, Payment, Refund };

// How the signs of a card statement were changed.
enum class TCardSignChange { None, ChargesMadeOut, AllNegated };

// Card statements that write charges as positive numbers. Only a statement with one signed amount
// column (no in/out pair, no type column, no balance column) can be one. Its rows are observed as
// the parse keeps them; at the end Apply decides from all of them:
//  (a) every non-zero amount positive and card evidence present (a column of card numbers, a
//      "last four" column whose name names a card, or a row with a card-payment or refund
//      phrase): every row without such a phrase becomes money out;
//  (b) a row holds a card-payment phrase, every such row is negative and most other rows are
//      positive: every amount is negated.
class TCardSigns
{
public:
    TCardSigns(const QStringList &Header, const TCSVConfig &config);

    // Whether the statement's columns allow the rule at all.
    bool Active() const { return FActive; }
    // Notes the card evidence of one kept row and returns its phrase (searched in every cell).
    TCardPhrase Observe(const QStringList &Row);
    // Changes the signs of rows (the observed rows still kept, in order; phrases[k] belongs to
    // rows[k]) when (a) or (b) holds. runningBalance: the statement has a balance column or a
    // column that reads like one; nothing changes then.
    TCardSignChange Apply(const std::vector<TParsedTransaction *> &rows, const std::vector<TCardPhrase> &phrases,
                          bool runningBalance) const;

    // The phrase of one cell's text.
    static TCardPhrase PhraseOf(const QString &text);
    // «5191230567984561», «'4111 1111 1111 1111'», «**** 1234», «XXXX-XXXX-XXXX-1234».
    static bool IsCardNumber(const QString &text);

private:
    bool HasCardColumn() const;

    bool FActive = false;
    qsizetype FAmountColumn = -1;
    // Per column: non-empty cells, cells that are card numbers, cells of four digits; and
    // whether the column's name names a card.
    std::vector<int> FFilled, FCardNumbers, FLastFour;
    std::vector<bool> FNamesCard;
};
