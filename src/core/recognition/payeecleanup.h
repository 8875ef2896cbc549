// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

class TMappingRules;

// Cleanup of statement descriptions: readable payees from technical memos, check numbers from
// descriptions, and the user's payee and category mapping rules. Plain functions of text; the
// word lists they use are constant data (payeecleanupwords.cpp). Text normalisation lives in
// TTextNormalizer.
class TPayeeCleanup
{
public:
    TPayeeCleanup() = delete;

    // Removes bill-payment and transfer phrases («BILL PAYMENT TO», «Direct Debit to», …)
    // ignoring case, turns "#" into spaces and drops a date of the current input order that
    // opens the text («01/15/2020 ACME») or closes it («ACME 01/15/2020»). The result is trimmed.
    // The date test is TDateHelper::IsDate, with its side effect of confirming a date order.
    static QString StripPaymentPhrases(const QString &s);

    // A readable payee derived from a memo: payment phrases, bank markers with the card numbers,
    // dates, times and codes that follow them, noise words and long number runs are removed.
    // «POS PURCHASE 1234 WALMART #5678 ANYTOWN» gives «WALMART ANYTOWN». Never empty for a
    // non-empty memo: a stage that would leave nothing falls back to the text before it.
    static QString PayeeFromMemo(const QString &memo);

    // The number that follows a check word (CHECK, CHEQUE, CHQ, CHK) in a description, as written
    // (leading zeros kept: «CHEQUE #00123» gives «00123»), or the empty text. The first check word
    // followed by a nonzero whole number wins; «… FOR CHECK …» descriptions give nothing.
    static QString ExtractCheckNumber(const QString &s);

    // Applies the first matching «key=value» rule to value (see TMappingRules::Lookup). The rules
    // are prepared on every call; callers mapping many values prepare a TMappingRules once.
    static QString LookupMapping(const QString &value, const QStringList &rules, const QString &defaultValue,
                                 bool wholeValue);
    static QString LookupMapping(const QString &value, const TMappingRules &rules, const QString &defaultValue,
                                 bool wholeValue);
};
