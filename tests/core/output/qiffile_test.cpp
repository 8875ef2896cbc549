// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiffile.h"

#include <csignal>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/platform/codepage.h"
#include "outputfixture.h"

namespace
{

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing ASSERT inside this void helper returns only from the helper, and the calling test
    // goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every other option keeps its default; tests that need a decimal comma or other decimals change
// the returned copy.
TQIFOptions optionsFor(quint8 target)
{
    TQIFOptions options;
    options.QIFTarget = target;
    return options;
}

} // namespace

class QIFFile : public OutputFixture
{
protected:
    // Two accounts: a checking account mapped first with two records given out of order, and a
    // credit card, created first but mapped second.
    void TwoAccounts()
    {
        // The salary is created before the rent but dated later, so the expected output puts the
        // rent first within the checking block.
        TParsedAccount *card = NewAccount(u"Visa"_qs, u"Credit Card"_qs, 2);
        TParsedAccount *checking = NewAccount(u"Checking"_qs, u"Checking"_qs, 1);
        NewTransaction(card, -20, u"Cafe"_qs).SetDate(Day(2019, 3, 2));
        NewTransaction(checking, 1000, u"Salary"_qs).SetDate(Day(2019, 3, 20));
        TParsedTransaction &rent = NewTransaction(checking, -650, u"Landlord"_qs);
        rent.SetDate(Day(2019, 3, 1));
        rent.SetCheckNum(u"101"_qs);
    }

    // One temporary folder per test case; tests that write files check isValid before using it.
    QTemporaryDir FDir;
};

TEST_F(QIFFile, QuickenWithOneCheckingAccount)
{
    TParsedTransaction &T = NewTransaction(NewAccount(u"Checking"_qs, u"Checking"_qs), -45.67, u"SAFEWAY"_qs);
    T.SetCheckNum(u"1024"_qs);
    T.SetRawCategory(u"Groceries"_qs);
    T.SetMemo(u"Weekly shopping"_qs);
    // Quicken 2005 writes the AutoSwitch account list even for a single account, then the account
    // header again before its records. The account type Checking becomes TBank, dates read
    // MM/DD'YYYY, and each record carries C* between its category and memo lines.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2005Win)), Crlf(uR"(!Option:AutoSwitch
!Account
NChecking
TBank
^
!Clear:AutoSwitch
!Account
NChecking
TBank
^
!Type:Bank
D03/15'2019
N1024
T-45.67
LGroceries
C*
MWeekly shopping
PSAFEWAY
^
)"));
    // Quicken 2018+ announces a lone account with its type line only.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2018Win)), Crlf(uR"(!Type:Bank
D03/15'2019
N1024
T-45.67
LGroceries
C*
MWeekly shopping
PSAFEWAY
^
)"));
}

TEST_F(QIFFile, QuickenWithTwoAccountsSwitchesAutomatically)
{
    TwoAccounts();
    // The list names each account once, then each account's records follow its own !Account
    // header. Credit Card becomes CCard, and the rent dated 03/01 precedes the salary dated 03/20.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2018Win)), Crlf(uR"(!Option:AutoSwitch
!Account
NChecking
TBank
^
!Account
NVisa
TCCard
^
!Clear:AutoSwitch
!Account
NChecking
TBank
^
!Type:Bank
D03/01'2019
N101
T-650.00
C*
PLandlord
^
D03/20'2019
T1000.00
C*
PSalary
^
!Account
NVisa
TCCard
^
!Type:CCard
D03/02'2019
T-20.00
C*
PCafe
^
)"));
}

TEST_F(QIFFile, NetSuiteRepeatsTheTypeLine)
{
    TwoAccounts();
    // NetSuite writes no account list or account headers, repeats the type line before every
    // record, dates day first with a four-digit year, and omits the C* line.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetNetSuite)), Crlf(uR"(!Type:Bank
D01/03/2019
N101
T-650.00
PLandlord
^
!Type:Bank
D20/03/2019
T1000.00
PSalary
^
!Type:CCard
D02/03/2019
T-20.00
PCafe
^
)"));
}

TEST_F(QIFFile, MYOBAndQuicken4)
{
    TParsedTransaction &T = NewTransaction(NewAccount(u"Business"_qs, u"Bank"_qs), 250, u"Client"_qs);
    T.SetCheckNum(u"100234"_qs);
    T.SetRawCategory(u"Sales"_qs);
    // MYOB dates are DD/MM/YY, the check number is kept whole, and there is no cleared line.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetMYOB)), Crlf(uR"(!Type:Bank
D15/03/19
N100234
T250.00
LSales
PClient
^
)"));
    // Quicken 4 dates are MM/DD/YY and only the last four characters of the check number are kept:
    // "100234" becomes "0234".
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken4)), Crlf(uR"(!Type:Bank
D03/15/19
N0234
T250.00
LSales
C*
PClient
^
)"));
}

TEST_F(QIFFile, InvestmentAccountWithSecurities)
{
    TParsedAccount *brokerage = NewAccount(u"Brokerage"_qs, u"Investment"_qs);
    TParsedAccount *checking = NewAccount(u"Checking"_qs, u"Bank"_qs);
    // Each trade keeps the fixture's default date unless the caller changes it. Quantity and
    // amount carry their signs here, while the file shows magnitudes.
    const auto trade = [&](const QString &action, const QString &security, const QString &ticker, double quantity,
                           double amount) -> TParsedTransaction & {
        TParsedTransaction &T = NewTransaction(brokerage, amount);
        T.SetInvestmentAction(action);
        T.SetSecurityName(security);
        T.SetTicker(ticker);
        T.SetQuantity(quantity);
        return T;
    };
    // The price is derived net of commission: (1500 − 9.95) / 10 = 149.005, written as
    // I149.005000, with the commission on the O line.
    trade(u"Buy"_qs, u"Acme Corp"_qs, u"ACME"_qs, 10, -1500).SetCommission(9.95);
    // This record has the same ticker spelled in capitals. The security list keeps one entry under
    // the first spelling, while the record keeps its own name. The price is 640 / 4 = 160, and Q
    // shows 4, not -4.
    trade(u"Sell"_qs, u"ACME CORP"_qs, u"ACME"_qs, -4, 640).SetDate(Day(2019, 3, 16));
    // With this memo, the buy is written as NReinvDiv at 75 / 0.5 = 150.
    trade(u"Buy"_qs, u"Acme Corp"_qs, u"ACME"_qs, 0.5, -75).SetMemo(u"Change in Market Value"_qs);
    trade(u"Interest Income"_qs, u"Money Fund"_qs, QString(), 0, 3.2).SetDate(Day(2019, 3, 31));
    // The category Transfer together with the payee "Transfer to Brokerage" is written as the L
    // line [Brokerage].
    NewTransaction(checking, -1500, u"Transfer to Brokerage"_qs).SetRawCategory(u"Transfer"_qs);
    // In the Invst block, T is the amount's magnitude (1500.00 for -1500), while the bank record
    // keeps its sign. Records are in date order, and the two 03/15 buys stay in creation order.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuickenFrench2015)), Crlf(uR"(!Option:AutoSwitch
!Account
NBrokerage
TInvst
^
!Clear:AutoSwitch
!Type:Security
NAcme Corp
SACME
^
!Account
NBrokerage
TInvst
^
!Type:Invst
D03/15'2019
T1500.00
C*
YAcme Corp
NBuy
I149.005000
Q10.000000
O9.950000
^
D03/15'2019
T75.00
C*
YAcme Corp
NReinvDiv
I150.000000
Q0.500000
MChange in Market Value
^
D03/16'2019
T640.00
C*
YACME CORP
NSell
I160.000000
Q4.000000
^
D03/31'2019
T3.20
C*
YMoney Fund
NIntInc
^
!Type:Bank
D03/15'2019
T-1500.00
L[Brokerage]
C*
PTransfer to Brokerage
^
)"));
}

TEST_F(QIFFile, SplitAndInvoiceRecords)
{
    // An Invoice account gets its own "!Type:Invoice" block. Each split becomes an S line, an
    // optional E memo and a $ amount, and the record ends with an XI1 line before the caret.
    TParsedAccount *invoices = NewAccount(u"Receivables"_qs, u"Invoice"_qs);
    TParsedTransaction &T = NewTransaction(invoices, 150, u"Client"_qs);
    T.SetMemo(u"Invoice 7"_qs);
    AddSplit(T, 100, u"Consulting"_qs, u"Design"_qs);
    AddSplit(T, 50, u"Travel"_qs);
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2014)), Crlf(uR"(!Option:AutoSwitch
!Account
NReceivables
TInvoice
^
!Clear:AutoSwitch
!Account
NReceivables
TInvoice
^
!Type:Invoice
D03/15'2019
T150.00
C*
MInvoice 7
PClient
SConsulting
EDesign
$100.00
STravel
$50.00
XI1
^
)"));
}

TEST_F(QIFFile, TransactionsWithoutAnAccountComeFirst)
{
    // This checking record is created first, yet the record with no account is written straight
    // after !Clear:AutoSwitch, with no !Account header.
    NewTransaction(NewAccount(u"Checking"_qs, u"Bank"_qs), -1, u"Late"_qs);
    NewTransaction(nullptr, -2, u"Loose"_qs);
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2018Win)), Crlf(uR"(!Option:AutoSwitch
!Account
NChecking
TBank
^
!Clear:AutoSwitch
!Type:Bank
D03/15'2019
T-2.00
C*
PLoose
^
!Account
NChecking
TBank
^
!Type:Bank
D03/15'2019
T-1.00
C*
PLate
^
)"));
}

// A line break in any text the writer puts on a field line would start a line of its own, which a
// reader takes as another field («NFC» + «Mobile» read as check number "FC Mobile"). Every value
// comes out on one line, whichever field holds it and whichever break it is.
TEST_F(QIFFile, LineBreaksInTextsNeverStartAnotherLine)
{
    // Lone \n, lone \r and \r\n are all covered. Each break character becomes one space, so \r\n
    // gives two spaces, as in "Check  ing" and "first  second".
    TParsedAccount *brokerage = NewAccount(u"Broker\nage"_qs, u"Investment"_qs);
    TParsedAccount *checking = NewAccount(u"Check\r\ning"_qs, u"Bank"_qs);
    TParsedTransaction &trade = NewTransaction(brokerage, -10);
    trade.SetInvestmentAction(u"Buy"_qs);
    trade.SetSecurityName(u"Acme\rCorp"_qs);
    trade.SetTicker(u"AC\nME"_qs);
    trade.SetQuantity(1);
    TParsedTransaction &T = NewTransaction(checking, -45, u"NFC\nMobile WDL"_qs);
    T.SetMemo(u"first\r\nsecond"_qs);
    T.SetCheckNum(u"12\n34"_qs);
    T.SetAddress(u"1 Main St\rSpringfield"_qs);
    // Category and tags share the L line as "category /tags", and each part has its breaks
    // replaced on its own.
    T.SetRawCategory(u"Miete\nWohnung"_qs);
    T.SetRawTag(u"Home\nWork"_qs);
    AddSplit(T, -40, u"Rent\r\nFlat"_qs, u"March\nApril"_qs);
    AddSplit(T, -5, u"Fees"_qs);
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2005Win)), Crlf(uR"(!Option:AutoSwitch
!Account
NBroker age
TInvst
^
!Account
NCheck  ing
TBank
^
!Clear:AutoSwitch
!Type:Security
NAcme Corp
SAC ME
^
!Account
NBroker age
TInvst
^
!Type:Invst
D03/15'2019
T10.00
C*
YAcme Corp
NBuy
I10.000000
Q1.000000
^
!Account
NCheck  ing
TBank
^
!Type:Bank
D03/15'2019
N12 34
T-45.00
A1 Main St Springfield
LMiete Wohnung /Home Work
C*
Mfirst  second
PNFC Mobile WDL
SRent  Flat
EMarch April
$-40.00
SFees
$-5.00
^
)"));
}

// A conversion that finds nothing still writes a QIF file a reader accepts: the header line alone.
TEST_F(QIFFile, NoTransactionsWriteTheHeaderLineOnly)
{
    ASSERT_TRUE(FDir.isValid());
    // With an empty list the text is the bank type line alone, ended by CRLF.
    EXPECT_EQ(QIFFileText({}, optionsFor(QIFTargetQuicken2005Win)), u"!Type:Bank\r\n"_qs);
    const QString path = FDir.filePath(u"empty.qif"_qs);
    struct Case
    {
        const char *name;
        quint8 target;
        int codePage;
        QByteArray bytes;
    };
    // In these cases only the UTF-8 code page puts the three mark bytes before the line; code page
    // 1252 writes the line alone. Each case writes the same path, replacing the previous file.
    const Case cases[] = {
        {"code page", QIFTargetQuicken2005Win, 1252, "!Type:Bank\r\n"},
        {"UTF-8 with a mark", QIFTargetYNAB, QIFCodePageUtf8, "\xEF\xBB\xBF!Type:Bank\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteQIFFile(path, {}, optionsFor(c.target), c.codePage).Ok());
        EXPECT_EQ(readAll(path), c.bytes);
    }
}

TEST_F(QIFFile, WritesTheFileInTheTargetsEncoding)
{
    ASSERT_TRUE(FDir.isValid());
    struct Case
    {
        const char *name;
        quint8 target;
        int codePage;
        QString payee;
        QByteArray payeeBytes;
    };
    // A character the code page lacks is written as one "?" each. The expected bytes cover the
    // payee only; the rest of the record and the UTF-8 mark are added at the comparison.
    const Case cases[] = {
        {"YNAB is UTF-8 with a byte-order mark", QIFTargetYNAB, QIFCodePageUtf8, u"Café Zoë"_qs,
         QByteArray("Caf\xC3\xA9 Zo\xC3\xAB")},
        {"Western code page", QIFTargetMSMoney, 1252, u"Café"_qs, QByteArray("Caf\xE9")},
        {"Western cannot hold Polish letters", QIFTargetMSMoney, 1252, u"Łódź"_qs, QByteArray("?\xF3" "d?")},
        {"Hebrew", QIFTargetMSMoney, 1255, u"שלום"_qs, QByteArray("\xF9\xEC\xE5\xED")},
        {"Japanese", QIFTargetMSMoney, 932, u"日本"_qs, QByteArray("\x93\xFA\x96\x7B")},
    };
    // One record is reused across the cases with only its payee changed.
    TParsedTransaction &T = NewTransaction(nullptr, -5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        T.SetPayee(c.payee);
        const QString path = FDir.filePath(u"out.qif"_qs);
        const TQIFWriteResult result = WriteQIFFile(path, All(), optionsFor(c.target), c.codePage);
        ASSERT_TRUE(result.Ok()) << result.Message.toStdString();
        const QByteArray mark = c.codePage == QIFCodePageUtf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        EXPECT_EQ(readAll(path), mark + "!Type:Bank\r\nD03/15'2019\r\nT-5.00\r\nC*\r\nP" + c.payeeBytes + "\r\n^\r\n");
    }
}

// A text the code page cannot hold is still written, its characters as "?", and named in the
// result: each different text once, wherever it stands (payee, memo, category, account name),
// the first few quoted as they were. A "?" of the text itself is no loss.
TEST_F(QIFFile, ReportsTheTextsTheCodePageCannotHold)
{
    ASSERT_TRUE(FDir.isValid());
    struct Case
    {
        const char *name;
        quint8 target;
        int codePage;
        QString account, payee, memo, category;
        qsizetype count;
        QStringList first;
    };
    // The same text appears as both payee and memo and is counted once.
    const QString moscow = u"Москва"_qs;
    const Case cases[] = {
        {"Western holds accented letters", QIFTargetMSMoney, 1252, u"Épargne"_qs, u"Café Olé"_qs, u"What?"_qs,
         u"Dépenses"_qs, 0, {}},
        {"Cyrillic payee and memo are one text", QIFTargetMSMoney, 1252, u"Checking"_qs, moscow, moscow,
         u"Food"_qs, 1, {moscow}},
        {"memo, category and account name", QIFTargetQuicken2005Win, 1252, u"Текущий"_qs, u"Shop"_qs,
         // the account list comes first, the category (L) before the memo (M)
         u"Łódź"_qs, u"Еда"_qs, 3, {u"Текущий"_qs, u"Еда"_qs, u"Łódź"_qs}},
        {"a character beyond the 16-bit range", QIFTargetMSMoney, 1252, u"Checking"_qs, u"Pizza 🍕"_qs, {},
         {}, 1, {u"Pizza 🍕"_qs}},
        {"Hebrew page holds Hebrew", QIFTargetMSMoney, 1255, u"Checking"_qs, u"שלום"_qs, {}, {}, 0, {}},
        {"Japanese page (no table) holds Japanese", QIFTargetMSMoney, 932, u"Checking"_qs, u"日本"_qs, {}, {}, 0,
         {}},
        {"Japanese page cannot hold a Polish letter", QIFTargetMSMoney, 932, u"Checking"_qs, u"Łódź?"_qs, {}, {},
         1, {u"Łódź?"_qs}},
        {"UTF-8 target holds every character", QIFTargetGnuCash, QIFCodePageUtf8, u"Текущий"_qs, moscow,
         u"北京 🍕"_qs, u"Еда"_qs, 0, {}},
        {"UTF-8 on a code page target", QIFTargetMSMoney, QIFCodePageUtf8, u"Текущий"_qs, moscow, {}, {}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TParsedAccount *account = NewAccount(c.account, u"Checking"_qs, 1);
        TParsedTransaction &T = NewTransaction(account, -5, c.payee);
        if (!c.memo.isEmpty())
            T.SetMemo(c.memo);
        if (!c.category.isEmpty())
            T.SetMappedCategory(c.category);
        // A second, plain record checks that the file is written to its end despite the losses.
        NewTransaction(account, -6, u"Plain ASCII"_qs);
        const QString path = FDir.filePath(u"out.qif"_qs);
        const TQIFWriteResult result = WriteQIFFile(path, All(), optionsFor(c.target), c.codePage);
        ASSERT_TRUE(result.Ok()) << result.Message.toStdString();
        // Lost.Count counts distinct texts. Lost.First lists them in the order they are written:
        // account names first, then within a record the L line before the M line.
        EXPECT_EQ(result.Lost.Count, c.count);
        EXPECT_EQ(result.Lost.First, c.first);
        const QByteArray bytes = readAll(path);
        EXPECT_TRUE(bytes.contains("PPlain ASCII\r\n")) << "the file is written in full";
        // Question marks already in the payee or memo are subtracted, so "Łódź?" on the Japanese
        // page counts only the "?" the writer added.
        const qsizetype ownMarks = c.payee.count(u'?') + c.memo.count(u'?');
        // Decoding the written bytes with the same code page ties the report to what actually
        // reached the file.
        EXPECT_EQ(c.count > 0, CodePage::Decode(bytes, c.codePage).count(u'?') > ownMarks)
            << "a text is named exactly when a character of it was written as \"?\"";
        // TearDown is called by hand at the end of each case, before the next case creates its own
        // account and records.
        TearDown();
    }
}

// Many texts that lose characters: all are counted, the first few named in the order written.
TEST_F(QIFFile, CountsEveryLostTextAndNamesTheFirstFew)
{
    ASSERT_TRUE(FDir.isValid());
    const QStringList payees{u"Анна"_qs, u"Борис"_qs, u"Вера"_qs, u"Глеб"_qs, u"Дина"_qs};
    // The values i = 0, 1000, 2000, 3000 and 4000 pick the five Cyrillic payees in order; every
    // other record has an ASCII payee.
    for (int i = 0; i < 5000; ++i)
        NewTransaction(nullptr, -i, i % 1000 == 0 ? payees[i / 1000] : u"Market %1"_qs.arg(i));
    const TQIFWriteResult result =
        WriteQIFFile(FDir.filePath(u"many.qif"_qs), All(), optionsFor(QIFTargetMSMoney), 1252);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.Lost.Count, 5);
    // All five are counted, but only the first QIFLostTextSamples of them are named.
    EXPECT_EQ(result.Lost.First, payees.first(QIFLostTextSamples));
}

// A list already in output order is written as its records are made; any other list is held
// and written in output order. The file is the same byte for byte either way, over many batches
// of records, with an account header before every record (NetSuite) or once per account. The
// texts the code page cannot hold are named the account list first, then the records in the
// order of the given list.
TEST_F(QIFFile, ListInOutputOrderOrNotGivesTheSameFile)
{
    ASSERT_TRUE(FDir.isValid());
    TParsedAccount *first = NewAccount(u"Первый"_qs, u"Checking"_qs, 1);
    TParsedAccount *second = NewAccount(u"Второй"_qs, u"Credit Card"_qs, 2);
    constexpr int count = 5000;
    for (int i = 0; i < count; ++i) {
        // i % 1500 == 7 holds for i = 7, 1507, 3007 and 4507, the four cafe payees; the other
        // records give count − 4 Market lines.
        const QString payee = i % 1500 == 7 ? u"Кафе %1"_qs.arg(i) : u"Market %1"_qs.arg(i);
        // Records 0 to 2999 go to the first account and the rest to the second. Each record is
        // dated one day after the one before, so creation order is also output order.
        NewTransaction(i < 3000 ? first : second, -i, payee).SetDate(Day(2001, 1, 1) + i);
    }
    const QList<TParsedTransaction *> inOrder = All();
    // The reversed copy is not in output order, so the writer must hold it and sort it.
    const QList<TParsedTransaction *> reversed(inOrder.crbegin(), inOrder.crend());
    const QString cafe[] = {u"Кафе 7"_qs, u"Кафе 1507"_qs, u"Кафе 3007"_qs, u"Кафе 4507"_qs};
    // With account blocks, the two account names plus the four cafes make 6 lost texts; NetSuite
    // writes no account names, so it loses 4. For the reversed list, cafe[3] is named first
    // because records are named in the order of the given list.
    const struct
    {
        const char *name;
        quint8 target;
        int codePage;
        qsizetype lost;
        QStringList firstInOrder, firstReversed;
    } cases[] = {
        {"account blocks, code page", QIFTargetQuicken2005Win, 1252, 6, {u"Первый"_qs, u"Второй"_qs, cafe[0]},
         {u"Первый"_qs, u"Второй"_qs, cafe[3]}},
        {"type line before every record", QIFTargetNetSuite, 1252, 4, {cafe[0], cafe[1], cafe[2]},
         {cafe[3], cafe[2], cafe[1]}},
        {"UTF-8 loses nothing", QIFTargetGnuCash, QIFCodePageUtf8, 0, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FDir.filePath(u"in-order.qif"_qs);
        const QString heldPath = FDir.filePath(u"held.qif"_qs);
        const TQIFWriteResult written = WriteQIFFile(path, inOrder, optionsFor(c.target), c.codePage);
        const TQIFWriteResult held = WriteQIFFile(heldPath, reversed, optionsFor(c.target), c.codePage);
        ASSERT_TRUE(written.Ok() && held.Ok());
        const QByteArray bytes = readAll(path);
        // Counting "\r\nPMarket " checks that every ASCII payee line is present.
        EXPECT_EQ(bytes.count("\r\nPMarket "), count - 4);
        EXPECT_TRUE(bytes == readAll(heldPath));
        EXPECT_EQ(written.Lost.Count, c.lost);
        EXPECT_EQ(held.Lost.Count, c.lost);
        EXPECT_EQ(written.Lost.First, c.firstInOrder);
        EXPECT_EQ(held.Lost.First, c.firstReversed);
    }
}

// The finance programs of Linux read UTF-8 without a mark (every character kept), an account block
// for each account of a file with several, and a date they read without asking for its order.
TEST_F(QIFFile, LinuxTargetsWriteUtf8AccountBlocksAndUnambiguousDates)
{
    ASSERT_TRUE(FDir.isValid());
    TParsedAccount *checking = NewAccount(u"Текущий"_qs, u"Checking"_qs, 1);
    TParsedAccount *card = NewAccount(u"信用卡"_qs, u"Credit Card"_qs, 2);
    TParsedTransaction &rent = NewTransaction(checking, -650, u"Пятёрочка"_qs);
    rent.SetDate(Day(2024, 5, 3));
    rent.SetMemo(u"Dépôt 😀"_qs);
    AddSplit(rent, -600, u"Miete"_qs, u"Mai"_qs);
    AddSplit(rent, -50, u"Nebenkosten"_qs);
    TParsedTransaction &transfer = NewTransaction(checking, -100, u"Transfer to Épargne"_qs);
    transfer.SetRawCategory(u"Transfer"_qs);
    transfer.SetDate(Day(2024, 5, 4));
    NewTransaction(card, -20, u"星巴克"_qs).SetDate(Day(2024, 12, 11));
    // The placeholders <rent>, <transfer> and <card> are replaced per case with that target's date
    // text, and the newlines become CRLF at the next step.
    const QString body = uR"(!Option:AutoSwitch
!Account
NТекущий
TBank
^
!Account
N信用卡
TCCard
^
!Clear:AutoSwitch
!Account
NТекущий
TBank
^
!Type:Bank
D<rent>
T-650.00
C*
MDépôt 😀
PПятёрочка
SMiete
EMai
$-600.00
SNebenkosten
$-50.00
^
D<transfer>
T-100.00
L[Épargne]
C*
PTransfer to Épargne
^
!Account
N信用卡
TCCard
^
!Type:CCard
D<card>
T-20.00
C*
P星巴克
^
)"_qs;
    struct Case
    {
        const char *name;
        quint8 target;
        QString rent, transfer, card;
    };
    const Case cases[] = {
        {"GnuCash", QIFTargetGnuCash, u"2024-05-03"_qs, u"2024-05-04"_qs, u"2024-12-11"_qs},
        {"Skrooge", QIFTargetSkrooge, u"2024-05-03"_qs, u"2024-05-04"_qs, u"2024-12-11"_qs},
        {"HomeBank", QIFTargetHomeBank, u"2024-05-03"_qs, u"2024-05-04"_qs, u"2024-12-11"_qs},
        {"KMyMoney", QIFTargetKMyMoney, u"03/May/2024"_qs, u"04/May/2024"_qs, u"11/Dec/2024"_qs},
    };
    // The month names are English whatever the locale: KMyMoney knows them in every language.
    QuorvexTest::UseLocale("de_DE");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString expected = body;
        expected.replace(u"<rent>"_qs, c.rent).replace(u"<transfer>"_qs, c.transfer).replace(u"<card>"_qs, c.card);
        expected.replace(u"\n"_qs, u"\r\n"_qs);
        const QString path = FDir.filePath(u"linux.qif"_qs);
        // QIFOutputCodePage with "[auto]" chooses the code page for the target. The expected bytes
        // are plain toUtf8 with no mark, so these targets get UTF-8 without one.
        const TQIFWriteResult result =
            WriteQIFFile(path, All(), optionsFor(c.target), QIFOutputCodePage(c.target, u"[auto]"_qs));
        ASSERT_TRUE(result.Ok()) << result.Message.toStdString();
        EXPECT_EQ(readAll(path), expected.toUtf8());
    }
    QuorvexTest::UseEnglishLocale();
}

// UTF-8 is written by a path of its own; its bytes are those of the general encoder, "?" for a
// surrogate without its partner included.
TEST_F(QIFFile, Utf8BytesMatchTheGeneralEncoder)
{
    ASSERT_TRUE(FDir.isValid());
    // The cases cover lone surrogates of both halves, the highest 16-bit values, and characters
    // placed just before, at and after 8-unit ASCII blocks.
    const QString payees[] = {
        u"plain ASCII"_qs, u"Café Ünïcödé"_qs, u"Пятёрочка"_qs, u"星巴克 コーヒー"_qs, u"emoji 😀 and 𝄞"_qs,
        u"lone high "_qs + QChar(0xD83D) + u" end"_qs, u"lone low "_qs + QChar(0xDE00),
        QString(QChar(0xDBFF)), u"\u07FF\u0800\uFFFD\uFFFF"_qs,
        // ASCII is copied eight units at a time: characters just before, at and after such a block.
        u"1234567é12345678Я1234567812345678😀12345678\u007F\u0080"_qs,
        u"12345678123456789\u00FF12345678"_qs + QChar(0xD83D) + u"12345678"_qs,
    };
    TParsedTransaction &T = NewTransaction(nullptr, -5);
    for (const QString &payee : payees) {
        SCOPED_TRACE(payee.toStdString());
        T.SetPayee(payee);
        const QString path = FDir.filePath(u"utf8.qif"_qs);
        ASSERT_TRUE(WriteQIFFile(path, All(), optionsFor(QIFTargetGnuCash), QIFCodePageUtf8).Ok());
        // The reference is built by converting the same text with the general converter; the two
        // must match byte for byte.
        EXPECT_EQ(readAll(path), CodePage::EncodeWithConverter(QIFFileText(All(), optionsFor(QIFTargetGnuCash)),
                                                               QIFCodePageUtf8));
    }
}

TEST_F(QIFFile, DecimalCommaAndDecimalsInAWholeFile)
{
    TParsedTransaction &T = NewTransaction(NewAccount(u"Savings"_qs, u"Savings"_qs), -1234.5, u"Tax"_qs);
    T.SetQuantity(2);
    T.SetSecurityName(u"Fund"_qs);
    T.SetInvestmentAction(u"Sell"_qs);
    // Quicken UK writes the date day first with a four-digit year.
    TQIFOptions options = optionsFor(QIFTargetQuickenUK);
    options.QIFDecimalComma = true;
    // With 0 amount decimals, 1234.5 is written as T1235. With 6 share decimals and a decimal
    // comma, the price 1234.5 / 2 = 617.25 becomes I617,250000 and the quantity becomes Q2,000000.
    options.AmountDecimals = 0;
    options.SharesDecimals = 6;
    // The sale of a savings account's fund is an investment record: it gets an investment block.
    EXPECT_EQ(QIFFileText(All(), options), Crlf(uR"(!Option:AutoSwitch
!Account
NSavings
TInvst
^
!Clear:AutoSwitch
!Account
NSavings
TInvst
^
!Type:Invst
D15/03/2019
T1235
C*
YFund
NSell
I617,250000
Q2,000000
PTax
^
)"));
}

TEST_F(QIFFile, ReplacesAnEarlierFileOnlyWhenComplete)
{
    ASSERT_TRUE(FDir.isValid());
    NewTransaction(nullptr, -5, u"Shop"_qs);
    const QString path = FDir.filePath(u"out.qif"_qs);
    // The earlier contents must be gone after the write.
    writeAll(path, "earlier");
    const TQIFWriteResult result = WriteQIFFile(path, All(), optionsFor(QIFTargetMSMoney), 1252);
    ASSERT_TRUE(result.Ok()) << result.Message.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("!Type:Bank\r\nD03/15'2019\r\nT-5.00\r\nC*\r\nPShop\r\n^\r\n"));
    // Only out.qif is left in the folder, with no file written beside it.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList {u"out.qif"_qs});
}

TEST_F(QIFFile, FailedWritesLeaveEarlierFilesAndReportFailure)
{
    ASSERT_TRUE(FDir.isValid());
    NewTransaction(nullptr, -5, u"Shop"_qs);
    struct Case
    {
        const char *name;
        QString path;
        TQIFWriteError code;
    };
    const QString readOnly = FDir.filePath(u"readonly.qif"_qs);
    writeAll(readOnly, "earlier");
    // The owner and group may only read the file, so the writer cannot replace it.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString folder = FDir.filePath(u"folder.qif"_qs);
    ASSERT_TRUE(QDir(FDir.path()).mkdir(u"folder.qif"_qs));
    // A missing folder, a folder in the way and an empty name all fail when the file is opened;
    // only the read-only file reports ReadOnly.
    const Case cases[] = {
        {"folder missing", FDir.filePath(u"missing/out.qif"_qs), TQIFWriteError::CannotOpen},
        {"read-only earlier file", readOnly, TQIFWriteError::ReadOnly},
        {"the name is a folder", folder, TQIFWriteError::CannotOpen},
        {"no name", QString(), TQIFWriteError::CannotOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TQIFWriteResult result = WriteQIFFile(c.path, All(), optionsFor(QIFTargetMSMoney), 1252);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Code, c.code);
        EXPECT_FALSE(result.Message.isEmpty());
    }
    // The failed write leaves the read-only file's earlier contents untouched.
    EXPECT_EQ(readAll(readOnly), QByteArray("earlier"));
    // The failed write does not create the missing folder.
    EXPECT_FALSE(QFile::exists(FDir.filePath(u"missing"_qs)));
    // Nothing but the two earlier entries is left in the folder.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList {u"folder.qif"_qs, u"readonly.qif"_qs}));
}

TEST_F(QIFFile, WriteErrorKeepsTheEarlierFile)
{
    ASSERT_TRUE(FDir.isValid());
    for (int i = 0; i < 5000; ++i)
        NewTransaction(nullptr, -5, u"A payee long enough to fill the file quickly"_qs);
    const QString path = FDir.filePath(u"out.qif"_qs);
    writeAll(path, "earlier");

    // A file size limit makes every write past 64 KiB fail, as a full disk would.
    rlimit saved {};
    // The old limit is saved so it can be restored right after the write, before any assertion can
    // end the test.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of the signal
    // ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, so setting it back to the saved value needs no privilege.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Five thousand records with a 46-character payee come to far more than 64 KiB, so the writer
    // fails partway through.
    const TQIFWriteResult result = WriteQIFFile(path, All(), optionsFor(QIFTargetMSMoney), 1252);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The failure is reported as CannotWrite, the earlier file keeps its contents, and no partial
    // file is left beside it.
    EXPECT_EQ(result.Code, TQIFWriteError::CannotWrite);
    EXPECT_FALSE(result.Message.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList {u"out.qif"_qs});
}
