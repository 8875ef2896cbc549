// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/payeecleanupwords.h"

namespace
{
// Entries are matched ignoring case, so their mixed spelling does not matter. The trailing commas
// of «Debit Card Purchase,» and «Online Bill Payment,» belong to those phrases and are removed
// with them.
constexpr QLatin1String PaymentPhraseList[] = {
    QLatin1String("On-line Banking bill payment to"),
    QLatin1String("DIRECT DEBIT PAYMENT TO"),
    QLatin1String("BILL PAYMENT TO"),
    QLatin1String("TRANSFER REFERENCE"),
    QLatin1String("CARD PAYMENT TO"),
    QLatin1String("BILL PAYMENT VIA FASTER PAYMENT TO"),
    QLatin1String("Direct Debit to"),
    QLatin1String("Credit Payment to"),
    QLatin1String("Debit Card Purchase at"),
    QLatin1String("Debit Card Purchase,"),
    QLatin1String("Online Bill Payment,"),
    QLatin1String("^"),
};

// Every entry is upper case. Where one marker begins another, the longer one is listed first, for
// example «VISA DEBIT AUTHORIZATION EXPIRED» before «VISA DEBIT AUTHORIZATION», and «REF. NO.» and
// «REF NO» before «REF». That way it is tried first and no tail of it is left behind as payee
// text. The bare «DEPOSIT» likewise follows every marker that ends in it. «AT » keeps its trailing
// space, so an «AT» that ends the text does not match it.
constexpr QLatin1String PayeeMarkerList[] = {
    QLatin1String("VISA DEBIT AUTHORIZATION EXPIRED"),
    QLatin1String("VISA DEBIT AUTHORIZATION"),
    QLatin1String("VISA DEBIT PURCHASE"),
    QLatin1String("VISA DEBIT AUTH REVERSAL EXPIRED"),
    QLatin1String("ONLINE BANKING PAYMENT"),
    QLatin1String("ONLINE BANKING INTERAC PURCHASE"),
    QLatin1String("ONLINE BANKING PURCHASE"),
    QLatin1String("ONLINE BANKING 3RD PARTY DEPOSIT"),
    QLatin1String("ONLINE BANKING THIRD PARTY DEPOSIT"),
    QLatin1String("CONTACTLESS INTERAC PURCHASE"),
    QLatin1String("INTERAC PURCHASE"),
    QLatin1String("DEBIT CARD PURCHASE, AUT"),
    QLatin1String("DEBIT CARD PAYMENT, AUT"),
    QLatin1String("DEBIT CARD PURCHASE"),
    QLatin1String("PENDING DEBIT PIN PURCHASE"),
    QLatin1String("PENDING MOBILE WALLET AUTHORIZATION"),
    QLatin1String("PENDING MOBILE WALLET PURCHASE"),
    QLatin1String("MOBILE PURCHASE SIGN BASED"),
    QLatin1String("PURCHASE AUTHORIZED ON"),
    QLatin1String("PURCHASE INTL AUTHORIZED ON"),
    QLatin1String("ATM WITHDRAWAL AUTHORIZED ON"),
    QLatin1String("PAY BILL ONLINE TO"),
    QLatin1String("TO BUSINESS CARD"),
    QLatin1String("BUSINESS PAYMENT FROM"),
    QLatin1String("MERCHANT PAYMENT ONLINE TO"),
    QLatin1String("FUNDS RECEIVED FROM"),
    QLatin1String("CUSTOMER TRANSFER TO"),
    QLatin1String("DEPOSIT OF FUNDS AT"),
    QLatin1String("PURCHASE-VISA"),
    QLatin1String("VISA DDA PUR AUT"),
    QLatin1String("VISA DDA REF AUT"),
    QLatin1String("VISA DDA PUR"),
    QLatin1String("VISA DDA REF"),
    QLatin1String("ACH DEPOSIT"),
    QLatin1String("ACH DEBITT"),
    QLatin1String("TELLER DEPOSIT"),
    QLatin1String("MOBILE DEPOSIT"),
    QLatin1String("CASH WITHDRAWAL"),
    QLatin1String("DDA WITHDRAW AUT"),
    QLatin1String("DDA PURCHASE AUT"),
    QLatin1String("MOBILE PURCHASE"),
    QLatin1String("DEBIT POS, AUT"),
    QLatin1String("DIRECT DEPOSIT"),
    QLatin1String("RETURNED MERCHANDISE"),
    QLatin1String("POS PURCHASE RECORD NO"),
    QLatin1String("POS PURCHASE W/PIN RECORD NO"),
    QLatin1String("POS PURCHASE"),
    QLatin1String("CHECK CRD PURCHASE"),
    QLatin1String("RECURRING CARD PURCHASE"),
    QLatin1String("CARD PURCHASE RETURN"),
    QLatin1String("CARD PURCHASE"),
    QLatin1String("PAYPAL TRANSFER"),
    QLatin1String("ONLINE TRANSFER FROM"),
    QLatin1String("ONLINE TRANSFER TO"),
    QLatin1String("ONLINE TRANSFER"),
    QLatin1String("ONLINE PURCHASE"),
    QLatin1String("RECURRING TRANSFER FROM"),
    QLatin1String("RECURRING TRANSFER TO"),
    QLatin1String("ONLINE WIRE TRANSFER VIA"),
    QLatin1String("KARTU DEBIT"),
    QLatin1String("TRSF E-BANKING DB"),
    QLatin1String("REF. NO."),
    QLatin1String("ABM DEPOSIT"),
    QLatin1String("ABM WITHDRAWAL"),
    QLatin1String("XXXXXX"),
    QLatin1String("REF NO"),
    QLatin1String("C/ACHAT"),
    QLatin1String("G/DEPOT"),
    QLatin1String("G/RETRAIT"),
    QLatin1String("G/FRAIS"),
    QLatin1String("DBT CRD"),
    QLatin1String("CARD NO"),
    QLatin1String("DEPOSIT"),
    QLatin1String("MACH ID"),
    QLatin1String("CHECKCARD"),
    QLatin1String("NO."),
    QLatin1String("AUT"),
    QLatin1String("ARR"),
    QLatin1String("AT "),
    QLatin1String("JAN"),
    QLatin1String("FEB"),
    QLatin1String("MAR"),
    QLatin1String("APR"),
    QLatin1String("MAY"),
    QLatin1String("JUN"),
    QLatin1String("JUL"),
    QLatin1String("AUG"),
    QLatin1String("SEP"),
    QLatin1String("OCT"),
    QLatin1String("NOV"),
    QLatin1String("DEC"),
    QLatin1String("EUR"),
    QLatin1String("MYR"),
    QLatin1String("GBP"),
    QLatin1String("KRW"),
    QLatin1String("USD"),
    QLatin1String("AUD"),
    QLatin1String("?MCC="),
    QLatin1String("REF"),
};

// Longer forms precede the shorter ones they contain, for example «VISA DDA PUR AUT» before «VISA
// DDA PUR» and «CARD PURCHASE RETURN» before «CARD PURCHASE». The bare «DEBIT» and «CARD» come
// after every phrase holding them, because removing them earlier would split those phrases so they
// no longer match. « COMPLETED» takes its leading space with it.
constexpr QLatin1String PayeeNoiseWordList[] = {
    QLatin1String("*"),
    QLatin1String("VISA DDA PUR AUT"),
    QLatin1String("VISA DDA PUR"),
    QLatin1String("DDA PURCHASE AUT"),
    QLatin1String("DDA WITHDRAW AUT"),
    QLatin1String("DDA WITHDRAW"),
    QLatin1String("DDA PURCHASE"),
    QLatin1String("CCD DEBIT"),
    QLatin1String("WITHDRAWAL DEBIT CARD VISA CHECK"),
    QLatin1String("RECURRING WITHDRAWAL"),
    QLatin1String("CCD DEPOSIT"),
    QLatin1String("CCD DEBIT"),
    QLatin1String("ACH DEBIT"),
    QLatin1String("ACH CREDIT"),
    QLatin1String("POS DEBIT"),
    QLatin1String("ACH ELECTRONIC DEBIT"),
    QLatin1String("ACH ELECTRONIC CREDIT"),
    QLatin1String("Bill Payment"),
    QLatin1String("Incoming wire Transfer"),
    QLatin1String("Incoming Wire Transactions"),
    QLatin1String("Wire From"),
    QLatin1String("ELECTRONIC PMT-WEB"),
    QLatin1String("eTransfer Debit"),
    QLatin1String("Store Purchase"),
    QLatin1String("DEBIT CARD PURCHASE"),
    QLatin1String("CARD PURCHASE RETURN"),
    QLatin1String("CARD PURCHASE"),
    QLatin1String("DEBIT PIN PURCHASE"),
    QLatin1String("ACH PMT"),
    QLatin1String("Pending DEBIT PURCHASE"),
    QLatin1String("DIRECT DEBIT"),
    QLatin1String("PENDING AUTHORIZATION"),
    QLatin1String("PENDING DEBIT PIN PURCHASE"),
    QLatin1String("PENDING PIN PURCHASE"),
    QLatin1String("PENDING MOBILE WALLET AUTHORIZATION"),
    QLatin1String("ACB CREDIT"),
    QLatin1String("IBANK PAYMENT TO ABSA BANK"),
    QLatin1String("LOAN PAYMENT"),
    QLatin1String("CREDIT TRANSFER"),
    QLatin1String("PAYMENT RECEIVED"),
    QLatin1String("PAYMENT FROM"),
    QLatin1String("PAYMENT TO"),
    QLatin1String("CHECKCARD"),
    QLatin1String("CKCD"),
    QLatin1String("XXXX"),
    QLatin1String("DEBIT"),
    QLatin1String("CARD"),
    QLatin1String(" COMPLETED"),
};

constexpr QLatin1String DirectionWordList[] = {
    QLatin1String("OUTWARD"),
    QLatin1String("INWARD"),
    QLatin1String("RECEIVED"),
    QLatin1String(")))"),
};

// «NUMBER» comes before «NUM» and «NO», so it becomes one space instead of leaving «BER» behind.
// For example, «CHECK NO. 123» becomes «CHECK  123»: NO and the period each turn into a space, so
// only blanks separate the check word from the digits.
constexpr QLatin1String CheckNumberWordList[] = {
    QLatin1String("NUMBER"),
    QLatin1String("NBR"),
    QLatin1String("NUM"),
    QLatin1String("NO"),
    QLatin1String("."),
    QLatin1String(","),
    QLatin1String("#"),
    QLatin1String(":"),
    QLatin1String("-"),
    QLatin1String("/"),
};

// None of the four words begins another, so the order decides only which word is tried first,
// never whether a longer one is cut short.
constexpr QLatin1String CheckWordList[] = {
    QLatin1String("CHECK"),
    QLatin1String("CHEQUE"),
    QLatin1String("CHQ"),
    QLatin1String("CHK"),
};
} // namespace

namespace PayeeCleanupWords
{
// Each accessor wraps its constexpr array in a span whose length is deduced from the array, so
// adding or removing an entry needs no separate count. The arrays have static storage, so the
// spans stay valid for the whole run.
std::span<const QLatin1String> PaymentPhrases()
{
    return PaymentPhraseList;
}

std::span<const QLatin1String> PayeeMarkers()
{
    return PayeeMarkerList;
}

std::span<const QLatin1String> PayeeNoiseWords()
{
    return PayeeNoiseWordList;
}

std::span<const QLatin1String> DirectionWords()
{
    return DirectionWordList;
}

std::span<const QLatin1String> CheckNumberWords()
{
    return CheckNumberWordList;
}

std::span<const QLatin1String> CheckWords()
{
    return CheckWordList;
}
} // namespace PayeeCleanupWords
