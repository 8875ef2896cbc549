// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qifparser.h"

#include <algorithm>
#include <functional>
#include <random>

#include "outputfixture.h"

namespace
{

// Builds options for one target. Cleared marking is on by default, so most expected records carry
// "C*". Passing false lets the transaction's own status through, as the case that expects "CX"
// shows.
TQIFOptions optionsFor(quint8 target, bool alwaysCleared = true)
{
    TQIFOptions options;
    options.QIFTarget = target;
    options.AlwaysMarkCleared = alwaysCleared;
    return options;
}

// Takes the options by value and returns the changed copy, so a case can stack it on optionsFor.
// For example, (true, 2, 6) turns -1234.5 into "T-1234,50", and (false, 0, 0) rounds it to
// "T-1235".
TQIFOptions withDecimals(TQIFOptions options, bool comma, int amounts, int shares)
{
    options.QIFDecimalComma = comma;
    options.AmountDecimals = amounts;
    options.SharesDecimals = shares;
    return options;
}

} // namespace

using QIFRecord = OutputFixture;

// Each case starts from a fresh record of -45.67 with payee "Shop", dated 15 March 2019 as every
// expected text shows. It changes only what the case is about and then compares the lines of all
// three writing forms.
TEST_F(QIFRecord, TransactionToQIF)
{
    // An empty setup ({}) leaves the record as created; the loop checks for this before calling
    // it.
    struct Case
    {
        const char *name;
        TQIFOptions options;
        std::function<void(TParsedTransaction &)> setup;
        // The expected lines are joined with '\n', so the record can be compared as one string.
        const char16_t *expected;
    };
    // Fills every bank field at once, so the case can check the whole field order: D, N, T, L, C,
    // M, P, then "^".
    const auto shopping = [](TParsedTransaction &T) {
        T.SetCheckNum(u"1024"_qs);
        T.SetRawCategory(u"Groceries"_qs);
        T.SetMemo(u"Weekly shopping"_qs);
        T.SetPayee(u"SAFEWAY"_qs);
    };
    // Returns a setup that captures the action, quantity and amount by value. Its check number
    // "77" never appears in the expected investment records, because their "N" line holds the
    // action.
    const auto investment = [](const QString &action, double quantity, double amount) {
        return [=](TParsedTransaction &T) {
            T.SetInvestmentAction(action);
            T.SetSecurityName(u" Acme Corp "_qs);
            T.SetQuantity(quantity);
            T.SetAmount(amount);
            T.SetCheckNum(u"77"_qs);
            T.SetPayee(u"Broker"_qs);
            T.SetMemo(u"Order 5"_qs);
        };
    };
    // Investment cases cover the values written from amount and quantity. A buy of 10 for -1500
    // gives price 1500 / 10 = 150; a sell of -10 for 1490 gives 149, with every sign dropped.
    const Case cases[] = {
        {"bank record in field order", optionsFor(QIFTargetQuicken2005Win), shopping,
         u"D03/15'2019\nN1024\nT-45.67\nLGroceries\nC*\nMWeekly shopping\nPSAFEWAY\n^"},
        {"neither memo nor payee ends with the cleared line", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetPayee(QString()); },
         u"D03/15'2019\nT-45.67\nC*\n^"},
        {"cleared status of the transaction", optionsFor(QIFTargetQuicken2005Win, false),
         [](TParsedTransaction &T) { T.SetCleared(u"X"_qs); T.SetReimbursed(u"R1"_qs); T.SetAddress(u"1 Main St"_qs); },
         u"D03/15'2019\nT-45.67\nA1 Main St\nCX\nFR1\nPShop\n^"},
        {"MYOB has no cleared line even when all are cleared", optionsFor(QIFTargetMYOB), shopping,
         u"D15/03/19\nN1024\nT-45.67\nLGroceries\nMWeekly shopping\nPSAFEWAY\n^"},
        {"AccountEdge has no cleared line", optionsFor(QIFTargetAccountEdge), {},
         u"D15/03/2019\nT-45.67\nPShop\n^"},
        {"transfer names the other account", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetRawCategory(u"Transfer"_qs); T.SetPayee(u"Transfer to Savings Account"_qs); },
         u"D03/15'2019\nT-45.67\nL[Savings Account]\nC*\nPTransfer to Savings Account\n^"},
        {"transfer from, found in mixed case", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetRawCategory(u"TRANSFER"_qs); T.SetPayee(u"Online transfer FROM Joint"_qs); },
         u"D03/15'2019\nT-45.67\nL[Joint]\nC*\nPOnline transfer FROM Joint\n^"},
        {"transfer without an account in the payee writes no category", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetRawCategory(u"Transfer"_qs); T.SetPayee(u"Grocery"_qs); },
         u"D03/15'2019\nT-45.67\nC*\nPGrocery\n^"},
        {"tags follow the category", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetRawCategory(u"Food"_qs); T.SetRawTag(u"Work /Travel"_qs); },
         u"D03/15'2019\nT-45.67\nLFood /Work /Travel\nC*\nPShop\n^"},
        {"tag text is cut to 32 characters", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetRawCategory(u"Food"_qs); T.SetRawTag(u"Alpha,Bravo,Charlie,Delta,Echo,Foxtrot"_qs); },
         u"D03/15'2019\nT-45.67\nLFood /Alpha /Bravo /Charlie /Delta /\nC*\nPShop\n^"},
        {"payee and memo are cleaned up", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetPayee(u"Joe's Café!"_qs); T.SetMemo(u"A*B…"_qs); },
         u"D03/15'2019\nT-45.67\nC*\nMA-B.\nPJoe s Café.\n^"},
        {"buy writes the amount positive and no check", optionsFor(QIFTargetQuicken2005Win),
         investment(u"Buy Shares"_qs, 10, -1500),
         u"D03/15'2019\nT1500.00\nC*\nYAcme Corp\nNBuy\nI150.000000\nQ10.000000\nMOrder 5\nPBroker\n^"},
        // The action gives the direction: amount, price and quantity are written as magnitudes.
        {"sell writes magnitudes", optionsFor(QIFTargetQuicken2005Win), investment(u"sell"_qs, -10, 1490),
         u"D03/15'2019\nT1490.00\nC*\nYAcme Corp\nNSell\nI149.000000\nQ10.000000\nMOrder 5\nPBroker\n^"},
        {"reinvested dividend", optionsFor(QIFTargetQuicken2005Win),
         [&](TParsedTransaction &T) {
             // Starts from a plain Buy of 2 for -50. The memo "Change in Market Value" is what
             // makes the expected action "ReinvDiv".
             investment(u"Buy"_qs, 2, -50)(T);
             T.SetMemo(u"Change in Market Value"_qs);
             // The commission is written as "O1.500000" and taken off before the price: (50 - 1.5)
             // / 2 = 24.25.
             T.SetCommission(1.5);
         },
         u"D03/15'2019\nT50.00\nC*\nYAcme Corp\nNReinvDiv\nI24.250000\nQ2.000000\nO1.500000\n"
         u"MChange in Market Value\nPBroker\n^"},
        // Its "N" line is the action alone (no check number); no price or quantity of 0.
        {"interest income without shares", optionsFor(QIFTargetQuicken2005Win),
         investment(u"Interest Income"_qs, 0, 12.5),
         u"D03/15'2019\nT12.50\nC*\nYAcme Corp\nNIntInc\nMOrder 5\nPBroker\n^"},
        {"investment memo equal to the payee is not repeated", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) {
             // An investment record built on the default -45.67 is written as "T45.67". Because
             // the memo equals the payee "Shop", no "M" line appears.
             T.SetInvestmentAction(u"Div"_qs);
             T.SetSecurityName(u"Acme"_qs);
             T.SetMemo(u"Shop"_qs);
         },
         u"D03/15'2019\nT45.67\nC*\nYAcme\nNDiv\nPShop\n^"},
        // A reminder moves no shares: the record stays a bank record that carries the word.
        {"reminder", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetInvestmentAction(u" reminder "_qs); },
         u"D03/15'2019\nT-45.67\nC*\nNREMINDER\nPShop\n^"},
        // A card statement's «Transaction Type» column is taken for the action column: its words
        // make no investment record.
        {"an action alone is no investment record", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetInvestmentAction(u"Purchase"_qs); T.SetCheckNum(u"12"_qs); },
         u"D03/15'2019\nN12\nT-45.67\nC*\nPShop\n^"},
        {"one non-zero split part writes no split lines", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) {
             // Only the 30 part is non-zero, so the expected record has no "S", "E" or "$" lines
             // at all.
             AddSplit(T, 30, u"Food"_qs, u"lunch"_qs);
             AddSplit(T, 0, u"Fees"_qs);
         },
         u"D03/15'2019\nT-45.67\nC*\nPShop\n^"},
        {"decimal comma", withDecimals(optionsFor(QIFTargetQuicken2005Win), true, 2, 6),
         [](TParsedTransaction &T) { T.SetAmount(-1234.5); },
         u"D03/15'2019\nT-1234,50\nC*\nPShop\n^"},
        {"no decimals", withDecimals(optionsFor(QIFTargetQuicken2005Win), false, 0, 0),
         [](TParsedTransaction &T) { T.SetAmount(-1234.5); },
         u"D03/15'2019\nT-1235\nC*\nPShop\n^"},
        {"six decimals", withDecimals(optionsFor(QIFTargetQuicken2005Win), false, 6, 3),
         [](TParsedTransaction &T) { T.SetAmount(0.1234565); T.SetInvestmentAction(u"Div"_qs); T.SetQuantity(1.00005); },
         u"D03/15'2019\nT0.123457\nC*\nNDiv\nI0.124\nQ1.000\nPShop\n^"},
        {"Quicken 4 keeps the last four digits of a check", optionsFor(QIFTargetQuicken4),
         [](TParsedTransaction &T) { T.SetCheckNum(u"123456"_qs); },
         u"D03/15/19\nN3456\nT-45.67\nC*\nPShop\n^"},
        {"Quicken 4 leaves a four-digit check", optionsFor(QIFTargetQuicken4),
         [](TParsedTransaction &T) { T.SetCheckNum(u"1234"_qs); },
         u"D03/15/19\nN1234\nT-45.67\nC*\nPShop\n^"},
        {"other targets keep a long check", optionsFor(QIFTargetReckon),
         [](TParsedTransaction &T) { T.SetCheckNum(u"123456"_qs); },
         u"D15/03/2019\nN123456\nT-45.67\nC*\nPShop\n^"},
        {"no date writes no date line", optionsFor(QIFTargetQuicken2005Win),
         [](TParsedTransaction &T) { T.SetDate(0); },
         u"T-45.67\nC*\nPShop\n^"},
    };
    // All cases share one bank account; each loop pass adds a new transaction to it, so earlier
    // cases do not change later records.
    TParsedAccount *checking = NewAccount(u"Checking"_qs, u"Bank"_qs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new transaction per case keeps one case's setup out of the next.
        TParsedTransaction &T = NewTransaction(checking, -45.67, u"Shop"_qs);
        if (c.setup)
            c.setup(T);
        // Seeding the list with a stale line shows that TransactionToQIF replaces the list's
        // contents instead of appending to it.
        QStringList lines {u"left over"_qs};
        TQIFParser::TransactionToQIF(T, lines, c.options);
        EXPECT_EQ(lines.join(u'\n'), QString::fromUtf16(c.expected));
        // The text form used for files holds the same lines.
        QString text;
        // The file form must equal the same lines, each ended by CRLF, including the last one.
        TQIFParser::AppendTransactionQIF(T, text, c.options);
        EXPECT_EQ(text, lines.join(u"\r\n"_qs) + u"\r\n"_qs);
        // So does the form that writes many records after what the text holds.
        QString many = u"head"_qs;
        // The vector receives one offset per record plus the end of the text.
        std::vector<qsizetype> starts;
        // The same record is passed twice, so both copies must come out identical.
        TQIFParser::AppendTransactionsQIF({&T, &T}, many, starts, c.options);
        EXPECT_EQ(many, u"head"_qs + text + text);
        // "head" is 4 characters long, so the records begin at 4 and 4 + n, and the text ends at 4
        // + 2n, where n is one record's length.
        EXPECT_EQ(starts, (std::vector<qsizetype> {4, 4 + text.size(), 4 + 2 * text.size()}));
    }
}

// Three records are written in one call so that any cleaned text held between records would show
// up in the record after it.
TEST_F(QIFRecord, RecordsWrittenTogetherKeepTheirOwnCleanedTexts)
{
    // The cleaned payee and memo of one record must not leak into the next, longer or shorter.
    TParsedAccount *checking = NewAccount(u"Checking"_qs, u"Bank"_qs);
    // The longest payee comes first. If its cleaned text leaked, the shorter "Al's" would show the
    // tail of "Joe s Café and Bar".
    TParsedTransaction &longer = NewTransaction(checking, -1, u"Joe's Café and Bar"_qs);
    longer.SetMemo(u"*** gift ***"_qs);
    TParsedTransaction &shorter = NewTransaction(checking, -2, u"Al's"_qs);
    shorter.SetMemo(u"ok!"_qs);
    TParsedTransaction &plain = NewTransaction(checking, -3, u"Shop"_qs);
    QString text;
    std::vector<qsizetype> starts;
    // The expected text shows each replacement: '*' becomes '-', '!' becomes '.', and the
    // apostrophe becomes a space.
    TQIFParser::AppendTransactionsQIF({&longer, &shorter, &plain}, text, starts,
                                      optionsFor(QIFTargetQuicken2005Win));
    EXPECT_EQ(text, uR"(D03/15'2019
T-1.00
C*
M--- gift ---
PJoe s Café and Bar
^
D03/15'2019
T-2.00
C*
Mok.
PAl s
^
D03/15'2019
T-3.00
C*
PShop
^
)"_qs.replace(u"\n"_qs, u"\r\n"_qs));
}

// Payee, memo and category are each cut to 255 characters after their one-letter code.
TEST_F(QIFRecord, LongTextsAreCut)
{
    TParsedTransaction &T = NewTransaction(NewAccount(u"Checking"_qs, u"Bank"_qs), -45.67);
    T.SetPayee(QString(300, u'p'));
    T.SetMemo(QString(300, u'm'));
    T.SetRawCategory(QString(300, u'c'));
    QStringList lines;
    TQIFParser::TransactionToQIF(T, lines, optionsFor(QIFTargetQuicken2005Win));
    const QStringList expected {u"D03/15'2019"_qs, u"T-45.67"_qs,         u"L"_qs + QString(255, u'c'),
                                u"C*"_qs,          u"M"_qs + QString(255, u'm'), u"P"_qs + QString(255, u'p'),
                                u"^"_qs};
    EXPECT_EQ(lines, expected);
}

// Each part is S, E, $: a reader closes a part at "$" and gives an "E" to the part the last "S"
// opened, so E before S would hand every memo to the part before it.
TEST_F(QIFRecord, SplitPartsAreWrittenInOrderAndCut)
{
    // The split parts below cover category and memo cutting, zero parts, and parts without a
    // category.
    TParsedTransaction &T = NewTransaction(NewAccount(u"Checking"_qs, u"Bank"_qs), -45.67, u"Shop"_qs);
    // The memo's '*' is cleaned to '-', as for a record's memo.
    AddSplit(T, -30, u"Food:Groceries"_qs, u"Lunch*2"_qs);
    AddSplit(T, 0, u"Fees"_qs);
    // This part has neither an amount nor a category, so it writes no lines.
    AddSplit(T, 0, QString(), u"empty part"_qs);
    // The category is cut to 40 characters ("...name he") and the 70-character memo to 64.
    AddSplit(T, -10.67, u"An extremely long split category name here"_qs, QString(70, u'x'));
    // A part without a category still opens with a bare "S".
    AddSplit(T, -5, QString(), u"tip"_qs);
    QStringList lines;
    TQIFParser::TransactionToQIF(T, lines, optionsFor(QIFTargetQuicken2005Win));
    const QStringList expected {
        u"D03/15'2019"_qs, u"T-45.67"_qs, u"C*"_qs, u"PShop"_qs,
        u"SFood:Groceries"_qs, u"ELunch-2"_qs, u"$-30.00"_qs,
        // A zero part that names a category stays; one with neither amount nor category goes.
        u"SFees"_qs, u"$0.00"_qs,
        u"SAn extremely long split category name he"_qs, u"E"_qs + QString(64, u'x'), u"$-10.67"_qs,
        // A part without a category opens with a bare "S", so its amount is not added to the
        // part before.
        u"S"_qs, u"Etip"_qs, u"$-5.00"_qs,
        u"^"_qs,
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(QIFRecord, InvoiceAccountsMarkTheInvoiceKind)
{
    // For an invoice account, the expected lines show "XI1" for a positive amount and "XI3" for a
    // negative one, placed just before "^".
    TParsedAccount *invoices = NewAccount(u"Sales"_qs, u"Invoice"_qs);
    TParsedTransaction &owed = NewTransaction(invoices, 120, u"Client"_qs);
    TParsedTransaction &credit = NewTransaction(invoices, -20, u"Client"_qs);
    QStringList lines;
    // The same list is used for each call; each call replaces it, so each expectation sees only
    // one record.
    TQIFParser::TransactionToQIF(owed, lines, optionsFor(QIFTargetQuicken2005Win));
    EXPECT_EQ(lines.join(u'\n'), u"D03/15'2019\nT120.00\nC*\nPClient\nXI1\n^"_qs);
    TQIFParser::TransactionToQIF(credit, lines, optionsFor(QIFTargetQuicken2005Win));
    EXPECT_EQ(lines.join(u'\n'), u"D03/15'2019\nT-20.00\nC*\nPClient\nXI3\n^"_qs);

    // The mapped type counts: a bank account mapped to "Invoice" writes the line, and the reverse.
    TParsedAccount *mapped = NewAccount(u"Checking"_qs, u"Bank"_qs);
    // The mapped raw type is checked instead of the account's own "Bank".
    mapped->SetTargetAccountRawType(u"Invoice"_qs);
    TQIFParser::TransactionToQIF(NewTransaction(mapped, 5), lines, optionsFor(QIFTargetQuicken2005Win));
    // last(2).first() takes the line just before the closing "^".
    EXPECT_EQ(lines.last(2).first(), u"XI1"_qs);
    invoices->SetTargetAccountRawType(u"Bank"_qs);
    // Mapping the invoice account to "Bank" removes the "XI" line, even though its own raw type is
    // "Invoice".
    TQIFParser::TransactionToQIF(owed, lines, optionsFor(QIFTargetQuicken2005Win));
    EXPECT_FALSE(lines.join(u'\n').contains(u"XI"_qs));
}

// A user date pattern counts only for targets without a fixed pattern. Quicken 2018 and Quicken UK
// keep their own patterns whatever the user sets.
TEST_F(QIFRecord, OutputDatePatterns)
{
    struct Case
    {
        const char *name;
        quint8 target;
        QString userPattern;
        QString expected;
    };
    const Case cases[] = {
        {"fixed pattern with apostrophe", QIFTargetQuicken2018Win, u"YYYY-MM-DD"_qs, u"D03/15'2019"_qs},
        {"user pattern for MS Money", QIFTargetMSMoney, u"YYYY-MM-DD"_qs, u"D2019-03-15"_qs},
        {"user pattern ignored for Quicken UK", QIFTargetQuickenUK, u"YYYY-MM-DD"_qs, u"D15/03/2019"_qs},
        {"user pattern for YNAB", QIFTargetYNAB, u"DD.MM.YYYY"_qs, u"D15.03.2019"_qs},
        {"user pattern for Banktivity", QIFTargetBanktivity, u"MM/DD/YY"_qs, u"D03/15/19"_qs},
        {"quotes in a user pattern are dropped", QIFTargetMSMoney, u"\"DD\"/MM/YYYY"_qs, u"D15/03/2019"_qs},
        {"MYOB", QIFTargetMYOB, QString(), u"D15/03/19"_qs},
        {"NetSuite", QIFTargetNetSuite, QString(), u"D15/03/2019"_qs},
    };
    // The default pattern is checked before the loop changes it. SetDateFormat sets state that
    // later calls read, and the loop leaves it at the last case's empty pattern.
    EXPECT_EQ(TQIFParser::DateFormat(), u"MM/DD'YYYY"_qs);
    // A transaction without an account and amount 1 is enough here, because only the first (date)
    // line is checked.
    TParsedTransaction &T = NewTransaction(nullptr, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Double quotes in the pattern are dropped, so "\"DD\"/MM/YYYY" writes "15/03/2019".
        TQIFParser::SetDateFormat(c.userPattern);
        QStringList lines;
        TQIFParser::TransactionToQIF(T, lines, optionsFor(c.target));
        // Stops the case before first() is called on an empty list.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), c.expected);
    }
    // Targets with a fixed pattern return it. YNAB returns an empty string, so its dates follow
    // the user pattern.
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(QIFTargetReckon), u"DD/MM/YYYY"_qs);
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(QIFTargetYNAB), QString());
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(QIFTargetQuicken4), u"MM/DD/YY"_qs);
}

TEST_F(QIFRecord, AccountHeader)
{
    struct Case
    {
        const char *name;
        quint8 target;
        QString rawType;
        // The number of accounts in the file. Quicken 2018+ writes the "!Account" block only when
        // this count is above one.
        int accountCount;
        QStringList lines;
    };
    const QStringList block {u"!Account"_qs, u"NChecking"_qs, u"TBank"_qs, u"^"_qs};
    const QStringList investmentBlock {u"!Account"_qs, u"NChecking"_qs, u"TInvst"_qs, u"^"_qs};
    const Case cases[] = {
        {"Quicken 2018+ with one account", QIFTargetQuicken2018Win, u"Bank"_qs, 1, {u"!Type:Bank"_qs}},
        {"Quicken 2018+ with two accounts", QIFTargetQuicken2018Win, u"Bank"_qs, 2, block + QStringList {u"!Type:Bank"_qs}},
        {"Quicken 2005-2017 always", QIFTargetQuicken2005Win, u"Bank"_qs, 1, block + QStringList {u"!Type:Bank"_qs}},
        {"Banktivity always", QIFTargetBanktivity, u"Bank"_qs, 1, block + QStringList {u"!Type:Bank"_qs}},
        {"MS Money never", QIFTargetMSMoney, u"Bank"_qs, 3, {u"!Type:Bank"_qs}},
        {"French 2015-16 bank account", QIFTargetQuickenFrench2015, u"Bank"_qs, 2, {u"!Type:Bank"_qs}},
        {"French 2015-16 investment account", QIFTargetQuickenFrench2015, u"Investment"_qs, 1,
         investmentBlock + QStringList {u"!Type:Invst"_qs}},
        {"empty raw type is a bank", QIFTargetMSMoney, QString(), 1, {u"!Type:Bank"_qs}},
        {"credit card", QIFTargetMSMoney, u"Visa"_qs, 1, {u"!Type:CCard"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TParsedAccount *account = NewAccount(u"Checking"_qs, c.rawType);
        QStringList lines {u"left over"_qs};
        QStringList accountLines {u"earlier block"_qs};
        // Replaces "lines" with the header and appends the same lines, minus the final "!Type:"
        // line, to accountLines.
        TQIFParser::QIFAccountInfo(account, lines, accountLines, c.target, c.accountCount);
        EXPECT_EQ(lines, c.lines);
        // Drops the "!Type:" line. When the header is that line alone, nothing is added after
        // "earlier block".
        const QStringList blockLines = c.lines.mid(0, c.lines.size() - 1);
        EXPECT_EQ(accountLines, QStringList {u"earlier block"_qs} + blockLines);
    }
}

// The header follows the raw type text and the mapped name and type, not the account's type code.
TEST_F(QIFRecord, AccountHeaderUsesTheMappedNameAndType)
{
    // The type code was set from the name, but the raw type text is empty: the header says Bank.
    TParsedAccount *account = NewAccount(u"Visa Gold"_qs, QString());
    // The type code says credit card, but with an empty raw type the header still writes "TBank"
    // and "!Type:Bank".
    account->SetAccountType(AccountTypeCode::CreditCard);
    QStringList lines;
    QStringList accountLines;
    TQIFParser::QIFAccountInfo(account, lines, accountLines, QIFTargetQuicken2005Win, 1);
    EXPECT_EQ(lines, (QStringList {u"!Account"_qs, u"NVisa Gold"_qs, u"TBank"_qs, u"^"_qs, u"!Type:Bank"_qs}));

    account->SetTargetAccountName(u"Card"_qs);
    account->SetTargetAccountRawType(u"CCard"_qs);
    TQIFParser::QIFAccountInfo(account, lines, accountLines, QIFTargetQuicken2005Win, 1);
    EXPECT_EQ(lines, (QStringList {u"!Account"_qs, u"NCard"_qs, u"TCCard"_qs, u"^"_qs, u"!Type:CCard"_qs}));
    // Each call appended its 4 block lines, so two calls leave 8.
    EXPECT_EQ(accountLines.size(), 8);
}

TEST(QIFTexts, AccountTypeWords)
{
    struct Case
    {
        QString raw;
        QString word;
    };
    // Words without their own QIF type fall back to "Bank": credit line, savings, asset and the
    // empty text. "Bill" maps to itself.
    const Case cases[] = {
        {u"Checking"_qs, u"Bank"_qs},     {u"Credit Card"_qs, u"CCard"_qs}, {u"Cash"_qs, u"Cash"_qs},
        {u"Investment"_qs, u"Invst"_qs},  {u"Credit Line"_qs, u"Bank"_qs},  {u"Savings"_qs, u"Bank"_qs},
        {u"Invoice"_qs, u"Invoice"_qs},   {u"Bill"_qs, u"Bill"_qs},         {u"Asset"_qs, u"Bank"_qs},
        {QString(), u"Bank"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        EXPECT_EQ(TQIFParser::QIFAccountType(c.raw), c.word);
    }
    // Every word offered to the user comes back unchanged.
    QStringList items {u"stale"_qs};
    // The list is replaced, not appended to, so "stale" is gone.
    TQIFParser::FillAccountTypes(items);
    EXPECT_EQ(items, (QStringList {u"Bank"_qs, u"CCard"_qs, u"Cash"_qs, u"Invst"_qs, u"Invoice"_qs}));
    // Each offered word maps back to itself, so a type the user picked keeps its meaning.
    for (const QString &word : items)
        EXPECT_EQ(TQIFParser::QIFAccountType(word), word);
}

TEST(QIFTexts, InvestmentActionsAndCleanup)
{
    // Actions come back in upper case with spaces trimmed. "Buy Shares" reduces to BUY, "Sell
    // short" to SELL, and the X forms stay X forms.
    const std::pair<QString, QString> actions[] = {
        {u"Buy Shares"_qs, u"BUY"_qs}, {u"BUYX"_qs, u"BUYX"_qs},   {u" buyx "_qs, u"BUYX"_qs},
        {u"sell"_qs, u"SELL"_qs},      {u"SELLX"_qs, u"SELLX"_qs}, {u"Sell short"_qs, u"SELL"_qs},
        {u"Div"_qs, u"DIV"_qs},        {QString(), QString()},
    };
    for (const auto &[raw, action] : actions)
        EXPECT_EQ(TQIFParser::GetInvestmentAction(raw), action) << raw.toStdString();

    const std::pair<QString, QString> texts[] = {
        {u"Joe's Café!"_qs, u"Joe s Café."_qs},
        {u"A*B…"_qs, u"A-B."_qs},
        {u"NFC\r\nMobile"_qs, u"NFC  Mobile"_qs},
        {u"plain"_qs, u"plain"_qs},
    };
    for (const auto &[raw, clean] : texts)
        EXPECT_EQ(TQIFParser::Cleanup(raw), clean) << raw.toStdString();

    // Texts are looked at several characters at a time: a replaced character is found wherever
    // it stands, in the first, a middle or the last (partly overlapping) group.
    const std::pair<QChar, QChar> replaced[] = {{u'*', u'-'}, {u'!', u'.'}, {u'…', u'.'}, {u'\'', u' '},
                                                {u'\r', u' '}, {u'\n', u' '}};
    // Sizes 1 to 25, each with every position, so the replaced character falls into the first, a
    // middle and a last overlapping group of the cleanup.
    for (qsizetype size = 1; size <= 25; ++size) {
        for (qsizetype at = 0; at < size; ++at) {
            for (const auto &[raw, clean] : replaced) {
                QString text(size, u'a');
                QString expected = text;
                text[at] = raw;
                expected[at] = clean;
                EXPECT_EQ(TQIFParser::Cleanup(text), expected) << size << " " << at;
            }
        }
    }

    QStringList lines;
    // An empty value writes no line, so only "PShop" remains.
    TQIFParser::TransactionItemToQIF(lines, u"P"_qs, QString());
    TQIFParser::TransactionItemToQIF(lines, u"P"_qs, u"Shop"_qs);
    EXPECT_EQ(lines, QStringList {u"PShop"_qs});
}

// A transfer's "L" line takes the payee after the first "TRANSFER FROM " or "TRANSFER TO ", letter
// case ignored as Qt's case-insensitive search ignores it ("ſ" is an "s" there, "K" a "k").
// Random payees over letters that fold and letters that only look alike.
TEST_F(QIFRecord, TransferAccountIsFoundAsQtsCaseInsensitiveSearchFindsIt)
{
    // The pieces mix letters that Qt's case folding treats as the same (long "ſ" for "s", the
    // Kelvin sign "K" for "k") with look-alikes that differ, such as Cyrillic "ѕ". The dotted and
    // dotless I, a ligature, sigma forms and a surrogate-pair emoji are also included.
    const QString pieces[] = {u"transfer"_qs, u"TRANSFER"_qs, u"Tranſfer"_qs, u"TRANſFER"_qs, u"tranѕfer"_qs,
                              u" "_qs,        u"  "_qs,       u"to"_qs,       u"TO"_qs,       u"tO"_qs,
                              u"from"_qs,     u"FROM"_qs,     u"fröm"_qs,     u"İ"_qs,        u"ı"_qs,
                              u"K"_qs,        u"Savings"_qs,  u"ﬅ"_qs,        u"😀"_qs,       u"Σσς"_qs,
                              u"transfer to "_qs, u"TRANSFER FROM "_qs, u"Tranſfer tO "_qs};
    // "Transfers" and the Cyrillic look-alike are not equal to TRANSFER, so they take the
    // plain-category branch.
    const QString categories[] = {u"Transfer"_qs, u"TRANSFER"_qs, u"TRANſFER"_qs, u"Transfers"_qs, u"Tranѕfer"_qs};
    // A fixed seed gives the same 3000 payees on every run.
    std::mt19937 random(5);
    int transfers = 0;
    for (int i = 0; i < 3000; ++i) {
        QString payee;
        // Each payee joins 2 to 9 random pieces.
        for (int n = 2 + int(random() % 8); n > 0; --n)
            payee += pieces[random() % std::size(pieces)];
        const QString &category = categories[random() % std::size(categories)];
        TParsedTransaction &T = NewTransaction(nullptr, -1, payee);
        T.SetRawCategory(category);
        QString expected;
        // The expected line is recomputed with Qt's own case-insensitive compare. Any other
        // category expects "L" followed by the mapped category.
        if (category.compare(u"TRANSFER", Qt::CaseInsensitive) != 0) {
            expected = u"L"_qs + T.MappedCategory();
        } else {
            // FROM is searched before TO, and the first prefix found decides. A payee that holds
            // both takes the text after FROM.
            for (const QString &prefix : {u"TRANSFER FROM "_qs, u"TRANSFER TO "_qs}) {
                const qsizetype at = T.MappedPayee().indexOf(prefix, 0, Qt::CaseInsensitive);
                if (at >= 0) {
                    const QString account = T.MappedPayee().sliced(at + prefix.size());
                    // An empty remainder expects no "L" line at all, which matches the empty
                    // string compared below.
                    expected = account.isEmpty() ? QString() : u"L["_qs + account + u']';
                    ++transfers;
                    break;
                }
            }
        }
        QStringList lines;
        TQIFParser::TransactionToQIF(T, lines, optionsFor(QIFTargetQuicken2005Win));
        // Takes the first line that starts with "L", or none.
        const auto found = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(u'L'); });
        SCOPED_TRACE(T.MappedPayee().toStdString() + " / " + category.toStdString());
        EXPECT_EQ(found == lines.end() ? QString() : *found, expected);
    }
    // The payees must reach the transfer branch, or the loop above proves nothing about it.
    EXPECT_GT(transfers, 20);
}
