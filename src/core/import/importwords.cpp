// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/importwords.h"

#include <initializer_list>

namespace
{
// The forms with Ž and _ are the accented words as some exports mangle them (Mac Roman read as
// Windows-1252, or the accent replaced); they are matched literally.
constexpr std::initializer_list<const char16_t *> debitWords = {
    u"DIRECT DEBIT", u"DEBIT", u"DR", u"DB", u"D", u"0", u"AF", u"DŽBITO", u"D_BITO", u"DBITO", u"DÉBITO",
    u"CHK", u"CHECK", u"POS", u"借", u"支出",
};

// The credit markers use the same form as the debit list. "1" is here while "0" is in the debit
// list, so a type column of zeros and ones splits into debits and credits.
constexpr std::initializer_list<const char16_t *> creditWords = {
    u"CREDIT", u"CR", u"KREDIT", u"C", u"1", u"BIJ", u"CRŽDITO", u"CR_DITO", u"CRDITO", u"CRÉDITO", u"DEP", u"贷", u"收入",
};

// Trade words are checked without a leading comma; see TradeWords.
constexpr std::initializer_list<const char16_t *> tradeWords = {u"BUY", u"SELL", u"PURCHASE", u"SALE"};

// Each mark has a space on both sides, so it is found only as whole words inside an upper-cased
// memo.
constexpr std::initializer_list<const char16_t *> securityNameEndMarks = {u" WASH SALE ", u" SPONS ADR ", u" CL A "};

constexpr std::initializer_list<const char16_t *> balanceWords = {
    u"START BALANCE", u"CLOSING TOTAL", u"TOTAL OF", u"SUBTOTAL", u"SALDO AWAL", u"SALDO AKHIR", u"SOLDE",
    u"CLOSING BALANCE", u"NEW BALANCE", u"OPENING BALANCE", u"TOTALS YEAR", u"ANCIEN SOLDE", u"TOTAUX",
    u"SOLDE EN EUROS", u"BALANCE BROUGHT FORWARD", u"Saldo oorgebring", u"Average credit balance",
    u"SALDO ANTERIOR", u"SALDO INICIAL", u"Openingsaldo", u"Afsluitingsaldo", u"BALANCE FORWARD", u"TOTALS",
    u"TOTAL WITHDRAWALS", u"TOTAL DEPOSITS", u"NET AMOUNT ACTIVITY", u"CLOSING TOTALS", u"TOTAL CHECKS",
    u"TOTAL CHECKS PAID", u"Votre ancien solde", u"Votre nouveau solde", u"TOTAL PAYMENT ACTIVITY",
    u"TOTAL PURCHASE ACTIVITY", u"Total des opérations", u"Nouveau solde", u"TOTAL TRANSACTIONS THIS",
    u"TOTAL OTHER", u"SALDO INIZIALE", u"SALDO FINALE", u"TOTAL ATM", u"Zůstatek", u"ALANCE", u"MINIMUM DUE",
    u"PLEASE PAY AT LEAST", u"OPEN BALANCE", u"CLOSE BALANCE", u"RESULTS TOTAL", u"TOTAL TRANSACTIONS FOR",
    u"TOTAL PURCHASES", u"NET AMOUNT OF MONTHLY", u"LESSTHAN", u"DISCLAIMER", u"TOTAL DEBITS", u"TOTAL CREDITS",
    u"TOTAL INTEREST", u"TOTAL DEPOSIT", u"TOTAL WITH", u"TOTAL CHAR", u"TOTAL PAY", u"TOTAL EL", u"TOTAL ADD",
    u"TOTAL SUB", u"TOTAL NEW", u"TOTAL CHE", u"TOTAL FEE", u"TOTAL DES",
};

// The literals are UTF-16, so the accented and CJK entries are copied unchanged. Reserving first
// avoids regrowing the list.
QStringList toList(std::initializer_list<const char16_t *> words)
{
    QStringList list;
    list.reserve(qsizetype(words.size()));
    for (const char16_t *word : words)
        list.append(QString::fromUtf16(word));
    return list;
}

// ",A,B,C,": every entry enclosed in commas, so ",u," finds whole entries.
QString commaEnclosed(std::initializer_list<const char16_t *> words)
{
    // Example: {"A", "B"} becomes ",A,B,".
    return u',' + toList(words).join(u',') + u',';
}
} // namespace

namespace ImportWords
{
const QString &DebitWords()
{
    // Built on the first call and kept until exit. Example: the marker "CR" is found as ",CR,";
    // "CREDIT CARD" is not found, because ",CREDIT CARD," occurs in neither text.
    static const QString text = commaEnclosed(debitWords);
    return text;
}

const QString &CreditWords()
{
    static const QString text = commaEnclosed(creditWords);
    return text;
}

const QString &TradeWords()
{
    // A comma follows each word but there is no leading comma: "BUY,SELL,PURCHASE,SALE,".
    static const QString text = toList(tradeWords).join(u',') + u',';
    return text;
}

const QStringList &SecurityNameEndMarks()
{
    // The marks are returned in declaration order.
    static const QStringList marks = toList(securityNameEndMarks);
    return marks;
}

const QString &BalanceWords()
{
    // Each word is quoted and the quoted words are joined by commas, as in «"START
    // BALANCE","CLOSING TOTAL"». This is the same keyword form that the other lists passed to
    // TMatchHelper::Match use.
    static const QString text = u'"' + toList(balanceWords).join(u"\",\""_qs) + u'"';
    return text;
}
} // namespace ImportWords
