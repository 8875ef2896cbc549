// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Real statements from the corpus, read as a load without a mapping profile reads them: decoded,
// prepared (separator guess, broken lines joined, leading blank lines dropped), recognised and
// parsed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QDate>
#include <QDir>
#include <QFile>

#include "core/app/textfileloader.h"
#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/import/csvreader.h"
#include "core/import/headerline.h"
#include "core/import/separatorcandidates.h"
#include "core/model/parsedtransaction.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Read is false when the statement text could not be read; Config and Transactions then keep their
// defaults.
struct TLoad
{
    bool Read = false;
    TCSVConfig Config;
    std::vector<TParsedTransactionPtr> Transactions;
};

// Runs the same steps in the same order for every case: read with the chosen encoding, guess the
// separator from the lines and the locale's list separator, join broken lines, then drop leading
// blank lines. The date settings are set before DetectCSVConfig, which takes
// GetCurrentDateFormat() as an argument.
TLoad LoadCorpusStatement(const char *caseId, const QString &encodingChoice, const QString &dateOrder)
{
    TLoad load;
    // The statement for a case is the file input.csv inside the corpus folder named by its caseId.
    const QString fileName = QDir(QStringLiteral(QUORVEX_CORPUS_DIR))
                                 .filePath(QString::fromLatin1(caseId) + QStringLiteral("/input.csv"));
    const TTextLoadResult text = TextFileLoader::ReadStatementText(fileName, encodingChoice);
    // Returns early with Read left false; the test asserts on Read before it looks at anything
    // else.
    if (!text.ok)
        return load;
    load.Read = true;
    QStringList lines = text.lines;
    const QChar separator = GuessFieldSeparator(lines, LocaleInfo().ListSeparator.front());
    JoinBrokenLines(lines, separator);
    TrimLeadingBlankLines(lines);

    // TDateHelper holds its settings in static calls, so each load sets the order, dot handling
    // and dot confirmation again. Without this, one statement's learnt state would carry into the
    // next case.
    TDateHelper::SetPreferredDateFormat(dateOrder);
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::DateDotSeparatorConfirmed(false);
    DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), load.Config);
    // The parsed rows are appended to load.Transactions, which the test then counts and samples.
    ParseCSVLines(lines, load.Config, nullptr, QString::fromLatin1(caseId), {}, {}, &load.Transactions);
    return load;
}

// Date() is a day count from 1899-12-30, with the time of day as a fraction. For example,
// 43832.5417 floors to 43832, which is 2020-01-02.
QDate DayOf(const TParsedTransaction &t)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(t.Date())));
}

// Each case starts with body detection on and the separator candidates reset. TearDown puts the
// preferred date order back to MDY, because LoadCorpusStatement changes it per case.
class RecognitionEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetNoBodyDetection(false);
        TSeparatorCandidates::Reset();
    }
    void TearDown() override { TDateHelper::SetPreferredDateFormat(TDateHelper::MDY); }
};

// One transaction of a statement by its 0-based position in file order.
struct TSample
{
    // The 0-based position in Transactions, which follows file order.
    int Index;
    QDate Date;
    double Amount;
};

TEST_F(RecognitionEndToEnd, CorpusStatements)
{
    // The corpus lies beside the project, outside the repository; a checkout without it skips.
    if (!QDir(QStringLiteral(QUORVEX_CORPUS_DIR)).exists())
        GTEST_SKIP() << "corpus not present at " QUORVEX_CORPUS_DIR;
    struct TCase
    {
        const char *name;
        const char *caseId;
        QString encoding;
        QString dateOrder; // the input date order the user left in the main window
        QChar separator;
        int startLine;
        bool hasHeader;
        QString dateField;
        QString amountField; // or "out|in" for two money columns
        QString typeField;
        size_t count;
        std::vector<TSample> samples;
    };
    // Two cases stand out. The oberbank case passes M/D/Y yet expects day-first dates, learnt from
    // the data. The easybank case has no header, so its roles are the generated names Field3 and
    // Field5.
    const TCase cases[] = {
        {"header below a bank notice and blank lines; type column; year-first dates", "deg-bmo-debit-ca",
         u"UTF8"_qs, u"M/D/Y"_qs, u',', 4, true, u"Date Posted"_qs, u"Transaction Amount"_qs,
         u"Transaction Type"_qs, 4,
         {{0, QDate(2023, 5, 1), 0.01}, {1, QDate(2023, 5, 18), -68.32}, {3, QDate(2023, 6, 12), -40.00}}},
        {"header below key;value lines", "reds-semicolon-preamble", u"UTF8"_qs, u"M/D/Y"_qs, u';', 5, true,
         u"date"_qs, u"amount"_qs, QString(), 2,
         {{0, QDate(2025, 6, 7), -123.45}, {1, QDate(2025, 6, 6), -678.90}}},
        {"withdrawal and deposit columns with dollar signs", "csv2ofx-schwab-checking", u"UTF8"_qs, u"M/D/Y"_qs,
         u',', 1, true, u"Date"_qs, u"Withdrawal|Deposit"_qs, QString(), 4,
         {{0, QDate(2022, 8, 17), 20.00}, {1, QDate(2022, 8, 14), -103.00}, {3, QDate(2022, 8, 4), -57.27}}},
        {"day-first dates learnt from the data, semicolons, decimal commas", "ofxst-oberbank-at", u"WEST"_qs,
         u"M/D/Y"_qs, u';', 1, true, u"Buchungsdatum"_qs, u"Betrag"_qs, QString(), 5,
         {{0, QDate(2017, 3, 15), -11.00}, {3, QDate(2017, 3, 15), 11.00}}},
        {"no header: roles from the values alone", "ofxst-easybank-giro-at", u"WEST"_qs, u"D/M/Y"_qs, u';', 1, false,
         u"Field3"_qs, u"Field5"_qs, QString(), 10,
         {{0, QDate(2014, 1, 1), -0.42}, {1, QDate(2014, 1, 1), 1.23}, {4, QDate(2014, 1, 19), -1001.00}}},
        {"debit and credit words beside signed amounts", "reds-dcu-checking", u"UTF8"_qs, u"M/D/Y"_qs, u',', 1, true,
         u"DATE"_qs, u"AMOUNT"_qs, u"TRANSACTION TYPE"_qs, 10,
         {{0, QDate(2021, 12, 31), -7971.39}, {1, QDate(2021, 12, 30), 6000.36}, {6, QDate(2021, 12, 25), -2500.99}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TLoad load = LoadCorpusStatement(c.caseId, c.encoding, c.dateOrder);
        ASSERT_TRUE(load.Read) << c.caseId;
        const TCSVConfig &config = load.Config;
        EXPECT_EQ(config.CFieldSeparator, c.separator);
        EXPECT_EQ(config.StartLine, c.startLine);
        EXPECT_EQ(config.CHasHeader, c.hasHeader);
        EXPECT_EQ(config.DateField, c.dateField);
        // With no single amount column, the out and in columns are joined as "out|in" for
        // comparison; for the Schwab case that gives "Withdrawal|Deposit".
        const QString money = config.AmountField.isEmpty() ? config.AmountOutField + u'|' + config.AmountInField
                                                           : config.AmountField;
        EXPECT_EQ(money, c.amountField);
        EXPECT_EQ(config.ColumnTypeField, c.typeField);
        // Uses ASSERT so that the samples' at() calls below are only reached when the count
        // matches.
        ASSERT_EQ(load.Transactions.size(), c.count);
        for (const TSample &s : c.samples) {
            SCOPED_TRACE(s.Index);
            const TParsedTransaction &t = *load.Transactions.at(static_cast<size_t>(s.Index));
            EXPECT_EQ(DayOf(t), s.Date);
            // Amounts are compared within 0.001 rather than exactly, since they are doubles.
            EXPECT_NEAR(t.Amount(), s.Amount, 0.001);
        }
    }
}

} // namespace
