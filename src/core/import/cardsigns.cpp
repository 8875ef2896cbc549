// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/cardsigns.h"

#include <algorithm>

#include "core/import/csvconfig.h"
#include "core/import/csvreader.h"
#include "core/model/parsedtransaction.h"

namespace
{
// Phrases are searched with a plain case-blind "contains": the rows of a large statement are
// searched cell by cell, and these phrases need no further folding. Generic words (PAYMENT,
// REFUND) are not phrases: a merchant's statement is full of them.
const QString paymentPhrases[] = {
    u"还款"_qs, u"AUTOPAY"_qs, u"AUTOMATIC PAYMENT"_qs, u"PAYMENT RECEIVED"_qs,
};
// The one refund phrase; PhraseOf looks here only after every payment phrase and the thank-you
// pattern have failed.
const QString refundPhrases[] = {u"退货"_qs};

bool containsAny(const QString &text, const QString *begin, const QString *end)
{
    // A case-blind substring test against each phrase in turn; an empty range gives false.
    return std::any_of(begin, end, [&text](const QString &p) { return text.contains(p, Qt::CaseInsensitive); });
}

// «PAYMENT - THANK YOU», «PAYMENT THANK YOU», «Payment, thank you».
bool isThankYouPayment(const QString &text)
{
    const qsizetype at = text.indexOf(u"PAYMENT"_qs, 0, Qt::CaseInsensitive);
    // THANK YOU is searched from where PAYMENT starts, so it must follow: «Payment, thank you»
    // finds them at 0 and 9, while «THANK YOU FOR YOUR PAYMENT» fails.
    return at >= 0 && text.indexOf(u"THANK YOU"_qs, at, Qt::CaseInsensitive) >= 0;
}

bool isMask(QChar c)
{
    return c == u'*' || c == u'X' || c == u'x' || c == u'•' || c == u'#';
}

// The cell without quotes, apostrophes, spaces and dashes: «'5191 2305-6798 4561'» → digits.
QString compact(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'\'' && c != u'"' && c != u' ' && c != u'-')
            s.append(c);
    }
    return s;
}

bool isFourDigits(const QString &text)
{
    const QString s = compact(text);
    // True only when exactly four digits remain after compact: «'1234'» and «12-34» pass, «12345»
    // and «1234a» do not.
    return s.size() == 4 && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// «Card No.», «Kartennummer», «Tarjeta», «卡号», «カード».
bool namesCard(const QString &name)
{
    static const QString words[] = {u"CARD"_qs, u"KARTE"_qs, u"TARJETA"_qs, u"CARTE"_qs, u"CARTA"_qs,
                                    u"卡"_qs,   u"カード"_qs};
    // A case-blind substring test, so any header containing one of these words, such as «Card No.»
    // or «CARDHOLDER», names a card.
    return containsAny(name, std::begin(words), std::end(words));
}
} // namespace

TCardSigns::TCardSigns(const QStringList &Header, const TCSVConfig &config)
{
    // The rule needs a single signed amount column: any in/out, type or balance column turns it
    // off, and the per-column vectors then stay empty.
    FActive = !config.AmountField.isEmpty() && config.AmountInField.isEmpty() && config.AmountOutField.isEmpty()
              && config.ColumnTypeField.isEmpty() && config.BalanceField.isEmpty();
    if (!FActive)
        return;
    FAmountColumn = FindColumn(config.AmountField, Header);
    const std::size_t n = std::size_t(Header.size());
    // Counters sized to the header; Observe reads only as many cells as the header has columns.
    FFilled.assign(n, 0);
    FCardNumbers.assign(n, 0);
    FLastFour.assign(n, 0);
    FNamesCard.resize(n);
    for (std::size_t c = 0; c < n; ++c)
        FNamesCard[c] = namesCard(Header.at(qsizetype(c)));
}

TCardPhrase TCardSigns::PhraseOf(const QString &text)
{
    // Payment is tested first, so a cell holding both a payment and a refund phrase counts as
    // Payment.
    if (containsAny(text, std::begin(paymentPhrases), std::end(paymentPhrases)) || isThankYouPayment(text))
        return TCardPhrase::Payment;
    if (containsAny(text, std::begin(refundPhrases), std::end(refundPhrases)))
        return TCardPhrase::Refund;
    return TCardPhrase::None;
}

bool TCardSigns::IsCardNumber(const QString &text)
{
    // Read without a copy: quotes, apostrophes, spaces and dashes are passed over; the digits
    // that end the text are counted.
    qsizetype digits = 0, masks = 0, trailingDigits = 0;
    for (const QChar c : text) {
        if (c == u'\'' || c == u'"' || c == u' ' || c == u'-')
            continue;
        if (c.isDigit()) {
            ++digits;
            ++trailingDigits;
        } else if (isMask(c)) {
            ++masks;
            // A mask resets the run of trailing digits: «1234 ****» ends with none and is refused.
            trailingDigits = 0;
        } else {
            return false;
        }
        // More than 19 digits and masks together is too long for a card number; refused without
        // reading on.
        if (digits + masks > 19)
            return false;
    }
    // Unmasked needs 13 or more digits: «4111 1111 1111 1111» has 16 and passes, «1234567890»
    // fails; an empty text has none and fails.
    if (masks == 0)
        return digits >= 13;
    // A masked number shows its last four digits.
    return masks >= 4 && trailingDigits >= 4;
}

TCardPhrase TCardSigns::Observe(const QStringList &Row)
{
    if (!FActive)
        return TCardPhrase::None;
    TCardPhrase phrase = TCardPhrase::None;
    const qsizetype n = std::min(Row.size(), qsizetype(FFilled.size()));
    for (qsizetype c = 0; c < n; ++c) {
        const QString &cell = Row.at(c);
        // Empty cells do not count toward FFilled, and the amount column is neither evidence nor
        // searched for a phrase.
        if (cell.isEmpty() || c == FAmountColumn)
            continue;
        const std::size_t k = std::size_t(c);
        ++FFilled[k];
        // A full card number wins; four digits count only in a column whose name names a card.
        if (IsCardNumber(cell))
            ++FCardNumbers[k];
        else if (FNamesCard[k] && isFourDigits(cell))
            ++FLastFour[k];
        // The first cell with a phrase decides the row's phrase, but later cells are still counted
        // as evidence.
        if (phrase == TCardPhrase::None)
            phrase = PhraseOf(cell);
    }
    return phrase;
}

bool TCardSigns::HasCardColumn() const
{
    for (std::size_t c = 0; c < FFilled.size(); ++c) {
        // Only a column whose every non-empty cell matched counts; FFilled > 0 stops an all-empty
        // column, where 0 == 0, from counting.
        if (FFilled[c] > 0 && (FCardNumbers[c] == FFilled[c] || (FNamesCard[c] && FLastFour[c] == FFilled[c])))
            return true;
    }
    return false;
}

TCardSignChange TCardSigns::Apply(const std::vector<TParsedTransaction *> &rows,
                                  const std::vector<TCardPhrase> &phrases, bool runningBalance) const
{
    if (!FActive || runningBalance || rows.empty())
        return TCardSignChange::None;
    int positive = 0, negative = 0, otherPositive = 0, otherNonZero = 0, payments = 0, paymentsNegative = 0;
    bool phraseSeen = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double amount = rows[k]->Amount();
        positive += amount > 0;
        negative += amount < 0;
        phraseSeen = phraseSeen || phrases[k] != TCardPhrase::None;
        if (phrases[k] == TCardPhrase::Payment) {
            ++payments;
            paymentsNegative += amount < 0;
        } else if (phrases[k] == TCardPhrase::None && amount != 0) {
            ++otherNonZero;
            otherPositive += amount > 0;
        }
    }
    // Rule (a), zeros counting as neither sign: amounts 20, 5 and 0 plus a «PAYMENT THANK YOU» row
    // of 100 become -20, -5, 0 and +100.
    if (positive > 0 && negative == 0 && (phraseSeen || HasCardColumn())) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (phrases[k] == TCardPhrase::None && rows[k]->Amount() != 0)
                rows[k]->SetAmount(-rows[k]->Amount());
        }
        return TCardSignChange::ChargesMadeOut;
    }
    // Rule (b), a strict majority: a payment of -500 with others 30, 40 and -10 gives 2*2 = 4 > 3,
    // so everything is negated; an even split fails.
    if (payments > 0 && paymentsNegative == payments && 2 * otherPositive > otherNonZero) {
        for (TParsedTransaction *T : rows) {
            if (T->Amount() != 0)
                T->SetAmount(-T->Amount());
        }
        return TCardSignChange::AllNegated;
    }
    return TCardSignChange::None;
}
