// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The writer's output of every target read back by our own reader and checked by the checker.

#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include "core/output/outputfixture.h"
#include "core/output/qiffile.h"
#include "core/output/qiftargets.h"
#include "core/qifcheck/qifchecker.h"
#include "core/qifcheck/qifreader.h"
#include "core/qifcheck/qifvalues.h"

namespace
{

// A split part as the file must hold it.
struct TPart
{
    QString Category;
    QString Memo;
    double Amount;
};

// One transaction of the mixed set and the values its record must read back as.
struct TWritten
{
    QString Payee;
    QDate Date;
    double Amount; // the "T" value
    QString Memo;
    QString Category; // the "L" value: a transfer in brackets
    std::vector<TPart> Parts;
};

// What a run writes: the target, its code page, whether amounts use a decimal comma.
struct TRun
{
    quint8 Target;
    int CodePage;
    bool DecimalComma;
    bool Wide; // the set holds texts outside every single-byte page
    QString Name() const
    {
        return QIFTargets().value(Target) + u" in "_qs + QString::number(CodePage)
               + (DecimalComma ? u" with a decimal comma"_qs : QString()) + (Wide ? u", wide set"_qs : QString());
    }
};

class QIFReadBack : public OutputFixture
{
protected:
    // The mixed statement set: bank, card, split, transfer, investment and non-ASCII texts in three
    // accounts; Wide adds Cyrillic and Chinese, which only UTF-8 holds. Returns what every
    // transaction record must read back as.
    std::vector<TWritten> MakeSet(bool wide)
    {
        TParsedAccount *checking = NewAccount(u"Girokonto Müller"_qs, u"Checking"_qs, 1);
        TParsedAccount *card = NewAccount(u"Visa"_qs, u"Credit Card"_qs, 2);
        TParsedAccount *broker = NewAccount(u"Depot"_qs, u"Investment"_qs, 3);
        std::vector<TWritten> expected;
        const auto add = [&](TParsedAccount *account, const TWritten &w, const QString &rawCategory = {}) {
            TParsedTransaction &T = NewTransaction(account, w.Amount, w.Payee);
            T.SetDate(Day(w.Date.year(), w.Date.month(), w.Date.day()));
            T.SetMemo(w.Memo);
            if (!rawCategory.isEmpty())
                T.SetRawCategory(rawCategory);
            else
                T.SetMappedCategory(w.Category);
            for (const TPart &part : w.Parts)
                AddSplit(T, part.Amount, part.Category, part.Memo);
            expected.push_back(w);
            return &T;
        };
        add(checking, {u"SAFEWAY #1234"_qs, QDate(2019, 3, 15), -45.67, u"Card purchase"_qs, u"Groceries"_qs, {}})
            ->SetCheckNum(u"1042"_qs);
        add(checking, {u"PAYROLL ACME CORP"_qs, QDate(2020, 12, 31), 1234.56, {}, u"Salary"_qs, {}});
        add(checking, {u"Hausverwaltung Weiß"_qs, QDate(2021, 1, 1), -650, u"Miete Januar"_qs, {},
                       {{u"Miete"_qs, u"Kaltmiete"_qs, -600}, {u"Nebenkosten"_qs, {}, -50}}});
        add(checking, {u"Transfer to Savings"_qs, QDate(2021, 2, 28), -100, {}, u"[Savings]"_qs, {}}, u"Transfer"_qs);
        add(checking, {u"Café Zoë à Besançon"_qs, QDate(2022, 7, 4), -12.5, u"Dépôt ½ € Straße"_qs, u"Loisirs"_qs, {}});
        add(card, {u"SHELL OIL 5678"_qs, QDate(2023, 11, 9), -20, u"Fuel"_qs, u"Auto:Fuel"_qs, {}});
        TParsedTransaction *buy =
            add(broker, {u"Index fund purchase"_qs, QDate(2024, 2, 29), 2505, u"Monthly plan"_qs, {}, {}});
        buy->SetSecurityName(u"Vanguard 500"_qs);
        buy->SetTicker(u"VFIAX"_qs);
        buy->SetInvestmentAction(u"Buy"_qs);
        buy->SetQuantity(10);
        buy->SetPrice(250.5);
        TParsedTransaction *dividend =
            add(broker, {u"Quarterly dividend"_qs, QDate(2024, 3, 28), 12.34, u"Q1"_qs, {}, {}});
        dividend->SetSecurityName(u"Vanguard 500"_qs);
        dividend->SetInvestmentAction(u"Div"_qs);
        if (wide) {
            add(checking, {u"Пятёрочка"_qs, QDate(2024, 5, 3), -3.99, u"Оплата в магазине"_qs, u"Продукты"_qs, {}});
            add(card, {u"星巴克 咖啡"_qs, QDate(2024, 12, 11), -28, u"拿铁"_qs, u"餐饮"_qs,
                       {{u"餐饮"_qs, u"咖啡"_qs, -20}, {u"小费"_qs, {}, -8}}});
        }
        return expected;
    }

    // The bytes the writer writes for run over the mixed set, and what they must read back as.
    QByteArray Write(const TRun &run, std::vector<TWritten> &expected)
    {
        TearDown();
        expected = MakeSet(run.Wide);
        TQIFOptions options;
        options.QIFTarget = run.Target;
        options.QIFDecimalComma = run.DecimalComma;
        const QString path = FDir.filePath(u"out.qif"_qs);
        const TQIFWriteResult written = WriteQIFFile(path, All(), options, run.CodePage);
        EXPECT_TRUE(written.Ok()) << written.Message.toStdString();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every target in its own code page over the set its page holds and, with the output encoding
    // UTF-8, over the wide set; each with a decimal point and a decimal comma.
    static std::vector<TRun> Runs()
    {
        std::vector<TRun> runs;
        for (quint8 target = 0; target < QIFTargets().size(); ++target) {
            for (const bool comma : {false, true}) {
                runs.push_back({target, QIFOutputCodePage(target, {}), comma, false});
                runs.push_back({target, QIFCodePageUtf8, comma, true});
            }
        }
        return runs;
    }

    // The checker's options for what run wrote: the target's date pattern, or the user's.
    static TQIFCheckOptions CheckOptions(const TRun &run)
    {
        TQIFCheckOptions options = TQIFCheckOptions::ForTarget(run.Target);
        if (options.DatePattern.isEmpty())
            options.DatePattern = TQIFParser::DateFormat();
        options.CodePage = run.CodePage;
        return options;
    }

    QTemporaryDir FDir;
};

bool isTransactionSection(const QString &section)
{
    return section == u"Bank" || section == u"CCard" || section == u"Invst";
}

double amountOf(const QString &text, bool decimalComma)
{
    double value = NAN;
    EXPECT_TRUE(QifValues::ReadAmount(text, decimalComma, value)) << text.toStdString();
    return value;
}

void expectRecord(const TQIFFileRecord &record, const TWritten &w, const TRun &run, const QString &datePattern)
{
    QDate date;
    EXPECT_TRUE(QifValues::ReadDate(record.Value(u'D'), datePattern, date)) << record.Value(u'D').toStdString();
    EXPECT_EQ(date, w.Date);
    EXPECT_NEAR(amountOf(record.Value(u'T'), run.DecimalComma), w.Amount, 1e-9);
    EXPECT_EQ(record.Value(u'M'), w.Memo);
    EXPECT_EQ(record.Value(u'L'), w.Category);
    const std::vector<TQIFSplitPart> parts = record.SplitParts();
    ASSERT_EQ(parts.size(), w.Parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].Category, w.Parts[i].Category);
        EXPECT_EQ(parts[i].Memo, w.Parts[i].Memo);
        EXPECT_NEAR(amountOf(parts[i].Amount, run.DecimalComma), w.Parts[i].Amount, 1e-9);
    }
}

} // namespace

// Every date, amount, payee, memo, category and split part of every target's output reads back
// as it was written, found by its payee.
TEST_F(QIFReadBack, EveryTargetReadsBackAsWritten)
{
    ASSERT_TRUE(FDir.isValid());
    for (const TRun &run : Runs()) {
        SCOPED_TRACE(run.Name().toStdString());
        std::vector<TWritten> expected;
        const QByteArray bytes = Write(run, expected);
        const TQIFDocument document = TQIFReader::Read(bytes, run.CodePage);
        const QString datePattern = CheckOptions(run).DatePattern;
        size_t found = 0;
        for (const TQIFFileRecord &record : document.Records) {
            if (!isTransactionSection(record.Section))
                continue;
            const auto w = std::find_if(expected.begin(), expected.end(),
                                        [&record](const TWritten &e) { return e.Payee == record.Value(u'P'); });
            ASSERT_NE(w, expected.end()) << "unexpected payee " << record.Value(u'P').toStdString();
            SCOPED_TRACE(w->Payee.toStdString());
            expectRecord(record, *w, run, datePattern);
            ++found;
        }
        EXPECT_EQ(found, expected.size());
    }
}

TEST_F(QIFReadBack, CheckerFindsNothingInTheWritersOutput)
{
    ASSERT_TRUE(FDir.isValid());
    for (const TRun &run : Runs()) {
        SCOPED_TRACE(run.Name().toStdString());
        std::vector<TWritten> expected;
        const QByteArray bytes = Write(run, expected);
        for (const TQIFFinding &finding : TQIFChecker::CheckBytes(bytes, CheckOptions(run)))
            ADD_FAILURE() << finding.Text().toStdString();
    }
}

// The wide set in a single-byte page: every text the page cannot hold is written as "?" and the
// checker names each of them, nothing else.
TEST_F(QIFReadBack, CheckerFindsTheTextsACodePageLost)
{
    ASSERT_TRUE(FDir.isValid());
    std::vector<TWritten> expected;
    const TRun run {QIFTargetQuicken2018Win, 1252, false, true};
    const QByteArray bytes = Write(run, expected);
    QStringList lost;
    for (const TQIFFinding &finding : TQIFChecker::CheckBytes(bytes, CheckOptions(run))) {
        EXPECT_EQ(finding.Kind, TQIFFindingKind::LostCharacter) << finding.Text().toStdString();
        lost << finding.Subject;
    }
    // In line order: category, memo, payee of each record, then its split parts.
    EXPECT_EQ(lost, QStringList({u"????????"_qs, u"?????? ? ????????"_qs, u"?????????"_qs, u"??"_qs, u"??"_qs,
                                 u"??? ??"_qs, u"??"_qs, u"??"_qs, u"??"_qs}));
}
