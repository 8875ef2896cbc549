// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qifinvestment.h"

#include <QTemporaryDir>

#include "core/output/investmentactionwords.h"
#include "core/output/qiffile.h"
#include "outputfixture.h"

namespace
{

TQIFOptions optionsFor(quint8 target)
{
    TQIFOptions options;
    options.QIFTarget = target;
    return options;
}

TEST(InvestmentActionWords, NameTheQifAction)
{
    const struct
    {
        const char *name;
        QString text;
        QString action;
    } cases[] = {
        {"a QIF name in any case", u" reinvdiv "_qs, u"ReinvDiv"_qs},
        {"an X form stays one", u"BUYX"_qs, u"BuyX"_qs},
        {"qualified dividend", u"QUALIFIED DIVIDEND"_qs, u"Div"_qs},
        {"plain dividend", u"DIVIDEND"_qs, u"Div"_qs},
        {"abbreviated dividend stands alone", u"Cash Div."_qs, u"Div"_qs},
        {"reinvested dividend before dividend", u"REINVEST DIVIDEND"_qs, u"ReinvDiv"_qs},
        {"dividend reinvestment, words the other way", u"Dividend Reinvestment"_qs, u"ReinvDiv"_qs},
        {"reinvested interest", u"Reinvest Interest"_qs, u"ReinvInt"_qs},
        {"bank interest", u"BANK INTEREST"_qs, u"IntInc"_qs},
        {"margin interest before interest", u"Margin Interest Charged"_qs, u"MargInt"_qs},
        {"bought", u"BOUGHT"_qs, u"Buy"_qs},
        {"purchase", u"Purchase "_qs, u"Buy"_qs},
        {"sold", u"SOLD"_qs, u"Sell"_qs},
        {"long-term gain", u"Long-Term Cap Gain"_qs, u"CGLong"_qs},
        {"short-term gain", u"ST CAP GAIN DIST"_qs, u"CGShort"_qs},
        {"tax withheld on a dividend is an expense", u"Foreign Tax Withheld Dividend"_qs, u"MiscExp"_qs},
        {"fee", u"Account Fee"_qs, u"MiscExp"_qs},
        {"cash in", u"Contribution"_qs, u"XIn"_qs},
        {"German sale before its purchase", u"Verkauf"_qs, u"Sell"_qs},
        {"German purchase", u"Kauf"_qs, u"Buy"_qs},
        {"German payout", u"Ausschüttung"_qs, u"Div"_qs},
        {"German interest", u"Zinsen"_qs, u"IntInc"_qs},
        {"Dutch sale", u"Verkoop"_qs, u"Sell"_qs},
        {"French purchase", u"Achat"_qs, u"Buy"_qs},
        {"French interest, accent ignored", u"Intérêts"_qs, u"IntInc"_qs},
        {"Spanish sale", u"Venta"_qs, u"Sell"_qs},
        {"Polish sale, accent ignored", u"Sprzedaż"_qs, u"Sell"_qs},
        {"Russian dividend", u"Дивиденды"_qs, u"Div"_qs},
        {"Chinese purchase", u"证券买入"_qs, u"Buy"_qs},
        {"Japanese dividend", u"配当金"_qs, u"Div"_qs},
        {"unknown word", u"SPINOFF"_qs, QString()},
        {"a word inside another is no dividend", u"DIVERS"_qs, QString()},
        {"punctuation only", u" - "_qs, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InvestmentActionWords::QifAction(c.text), c.action);
    }
}

class QIFInvestmentFile : public OutputFixture
{
protected:
    // A purchase of 10 shares at 150 on an account of no particular type, as a statement without
    // a profile gives it.
    TParsedTransaction &Purchase(TParsedAccount *account)
    {
        TParsedTransaction &T = NewTransaction(account, -1500, u"APPLE INC"_qs);
        T.SetInvestmentAction(u"BOUGHT"_qs);
        T.SetSecurityName(u"AAPL"_qs);
        T.SetQuantity(10);
        T.SetCheckNum(u"4711"_qs);
        return T;
    }
};

// The same purchase for every family of targets: always "!Type:Invst" under an "!Account" block
// with "TInvst", the action as a QIF name, magnitudes, and no check number; only the dates, the
// cleared line and the repeated type line differ as each target has them.
TEST_F(QIFInvestmentFile, InvestmentRecordsPerTargetFamily)
{
    Purchase(NewAccount(u"Brokerage"_qs, QString()));
    const QString block = u"!Option:AutoSwitch\n!Account\nNBrokerage\nTInvst\n^\n!Clear:AutoSwitch\n"
                          u"!Account\nNBrokerage\nTInvst\n^\n!Type:Invst\n"_qs;
    const struct
    {
        const char *name;
        quint8 target;
        QString record;
    } cases[] = {
        {"Quicken", QIFTargetQuicken2018Win, u"D03/15'2019\nT1500.00\nC*\nYAAPL\nNBuy\nI150.000000\nQ10.000000\nPAPPLE INC\n^\n"_qs},
        {"a target without account blocks", QIFTargetMSMoney,
         u"D03/15'2019\nT1500.00\nC*\nYAAPL\nNBuy\nI150.000000\nQ10.000000\nPAPPLE INC\n^\n"_qs},
        {"no cleared line", QIFTargetMYOB, u"D15/03/19\nT1500.00\nYAAPL\nNBuy\nI150.000000\nQ10.000000\nPAPPLE INC\n^\n"_qs},
        {"GnuCash", QIFTargetGnuCash, u"D2019-03-15\nT1500.00\nC*\nYAAPL\nNBuy\nI150.000000\nQ10.000000\nPAPPLE INC\n^\n"_qs},
        {"KMyMoney", QIFTargetKMyMoney,
         u"D15/Mar/2019\nT1500.00\nC*\nYAAPL\nNBuy\nI150.000000\nQ10.000000\nPAPPLE INC\n^\n"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString expected = block + c.record;
        expected.replace(u"\n"_qs, u"\r\n"_qs);
        EXPECT_EQ(QIFFileText(All(), optionsFor(c.target)), expected);
    }
    // The target that repeats the type line before every record repeats the whole header.
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetNetSuite)),
              Crlf(uR"(!Option:AutoSwitch
!Account
NBrokerage
TInvst
^
!Clear:AutoSwitch
!Account
NBrokerage
TInvst
^
!Type:Invst
D15/03/2019
T1500.00
YAAPL
NBuy
I150.000000
Q10.000000
PAPPLE INC
^
)"));
}

// One account with bank and investment records: the bank records keep the account's name under
// "!Type:Bank", the investment records (and the interest of the same statement) follow in an
// investment account of their own. Records without an account that hold shares go to
// "Investments".
TEST_F(QIFInvestmentFile, MixedBankAndInvestmentRecords)
{
    TParsedAccount *checking = NewAccount(u"Checking"_qs, u"Bank"_qs);
    NewTransaction(checking, -45.67, u"SAFEWAY"_qs).SetCheckNum(u"1024"_qs);
    Purchase(checking).SetDate(Day(2019, 3, 14));
    TParsedTransaction &dividend = NewTransaction(checking, 12.5, u"APPLE INC"_qs);
    dividend.SetInvestmentAction(u"QUALIFIED DIVIDEND"_qs);
    dividend.SetSecurityName(u"AAPL"_qs);
    dividend.SetDate(Day(2019, 3, 20));
    TParsedTransaction &interest = NewTransaction(checking, 0.42, u"Sweep"_qs);
    interest.SetInvestmentAction(u"BANK INTEREST"_qs);
    interest.SetDate(Day(2019, 3, 25));
    NewTransaction(checking, 100, u"PAYROLL"_qs).SetDate(Day(2019, 3, 28));
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2018Win)), Crlf(uR"(!Option:AutoSwitch
!Account
NChecking
TBank
^
!Account
NChecking Investments
TInvst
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
C*
PSAFEWAY
^
D03/28'2019
T100.00
C*
PPAYROLL
^
!Account
NChecking Investments
TInvst
^
!Type:Invst
D03/14'2019
T1500.00
C*
YAAPL
NBuy
I150.000000
Q10.000000
PAPPLE INC
^
D03/20'2019
T12.50
C*
YAAPL
NDiv
PAPPLE INC
^
D03/25'2019
T0.42
C*
NIntInc
PSweep
^
)"));

    // Interest alone is a bank record: the file has no investment.
    FTransactions.erase(FTransactions.begin() + 1, FTransactions.begin() + 3);
    EXPECT_EQ(QIFFileText(All(), optionsFor(QIFTargetQuicken2018Win)), Crlf(uR"(!Type:Bank
D03/15'2019
N1024
T-45.67
C*
PSAFEWAY
^
D03/25'2019
T0.42
C*
PSweep
^
D03/28'2019
T100.00
C*
PPAYROLL
^
)"));

    FTransactions.clear();
    Purchase(nullptr);
    EXPECT_TRUE(QIFFileText(All(), optionsFor(QIFTargetQuicken2018Win))
                    .startsWith(u"!Option:AutoSwitch\r\n!Account\r\nNInvestments\r\nTInvst\r\n^\r\n"_qs));
}

// An action that names no QIF action is written as the action its numbers suggest and reported:
// how many records, how many different texts, the first few.
TEST_F(QIFInvestmentFile, UnknownActionsAreReportedAndWrittenByTheirNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TParsedAccount *brokerage = NewAccount(u"Brokerage"_qs, u"Investment"_qs);
    const auto record = [&](const QString &action, double amount, double quantity) {
        TParsedTransaction &T = NewTransaction(brokerage, amount, u"Broker"_qs);
        T.SetInvestmentAction(action);
        T.SetSecurityName(u"ACME"_qs);
        T.SetQuantity(quantity);
    };
    const struct
    {
        const char *name;
        QString text;
        double amount;
        double quantity;
        QString written;
    } cases[] = {
        {"shares for money out", u"Spinoff"_qs, -30, 3, u"Buy"_qs},
        {"shares for money in", u"Tender"_qs, 30, 3, u"Sell"_qs},
        {"shares for nothing", u"SPINOFF"_qs, 0, 3, u"ShrsIn"_qs},
        {"money out", u"Adjustment"_qs, -2, 0, u"MiscExp"_qs},
        {"money in", u"Tender"_qs, 2, 0, u"MiscInc"_qs},
        {"no action text is not reported", QString(), 2, 0, u"MiscInc"_qs},
        {"a known one is not reported", u"Dividend"_qs, 2, 0, u"Div"_qs},
    };
    for (const auto &c : cases)
        record(c.text, c.amount, c.quantity);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        bool known = true;
        EXPECT_EQ(QIFInvestment::Action(*FTransactions[i], known), cases[i].written);
        EXPECT_EQ(known, i >= 5);
    }
    const TQIFWriteResult result =
        WriteQIFFile(dir.filePath(u"out.qif"_qs), All(), optionsFor(QIFTargetGnuCash), QIFCodePageUtf8);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.UnknownActions.Records, 5);
    EXPECT_EQ(result.UnknownActions.Count, 3);
    EXPECT_EQ(result.UnknownActions.First, (QStringList {u"Spinoff"_qs, u"Tender"_qs, u"Adjustment"_qs}));
}

} // namespace
