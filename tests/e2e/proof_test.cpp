// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <future>

#include <QDir>

#include "clirunner.h"
#include "support/qtprinters.h"

namespace
{

using ProofTest = CliTest;

// March 1–31, then March 15–April 15: the overlap (two identical coffees and a salary) and a third
// coffee on the same day that only the second download holds.
const QByteArray march = "Date,Description,Amount,Balance\r\n"
                         "03/05/2026,Coffee,-3.50,996.50\r\n"
                         "03/20/2026,Coffee,-3.50,993.00\r\n"
                         "03/20/2026,Coffee,-3.50,989.50\r\n"
                         "03/28/2026,Salary,2000.00,2989.50\r\n";
// The expected count of three rows exported before needs the salary to match although its balance
// differs here, and the third coffee to count as new although it differs from the other two only
// by balance: identical rows are told apart by how many a statement holds, not by the balance
// column.
const QByteArray marchApril = "Date,Description,Amount,Balance\r\n"
                              "03/20/2026,Coffee,-3.50,993.00\r\n"
                              "03/20/2026,Coffee,-3.50,989.50\r\n"
                              "03/20/2026,Coffee,-3.50,986.00\r\n"
                              "03/28/2026,Salary,2000.00,2986.00\r\n"
                              "04/02/2026,Rent,-900.00,2086.00\r\n";

// Splits on line feeds only and drops empty pieces, so a trailing newline adds no empty last line;
// a carriage return would stay at the end of its line.
QStringList lines(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// Builds a statement without a balance column whose rows all differ by the numbered payee; the day
// cycles through 01 to 28 so every date exists. For i = 29 the day is 1 + 29 % 28 = 2, written
// «02», with payee «<payee> 29» and amount «-30.25».
QByteArray statementOf(int rows, const char *payee)
{
    QByteArray text = "Date,Description,Amount\r\n";
    for (int i = 0; i < rows; ++i)
        text += "01/" + QByteArray::number(1 + i % 28).rightJustified(2, '0') + "/2026," + payee + " "
                + QByteArray::number(i) + ",-" + QByteArray::number(1 + i) + ".25\r\n";
    return text;
}

} // namespace

TEST_F(ProofTest, OverlappingStatementsAreNotExportedTwice)
{
    const TRun first = Run({WriteFile(u"march.csv"_qs, march), Path(u"march.qif"_qs)});
    ASSERT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    // On the first run the history holds nothing, so no row can be reported as exported before.
    EXPECT_FALSE(first.Err.contains(u"exported before"_qs)) << first.Err.toStdString();

    const QString second = WriteFile(u"april.csv"_qs, marchApril);
    // With --skip-exported the two coffees matched by count and the salary are dropped; the third
    // coffee and the rent are kept.
    const TRun skipped = Run({u"--skip-exported"_qs, second, Path(u"april.qif"_qs)});
    ASSERT_EQ(skipped.ExitCode, 0) << skipped.Err.toStdString();
    EXPECT_TRUE(skipped.Err.contains(u"3 exported before, left out"_qs)) << skipped.Err.toStdString();
    const QList<TQIFRecord> records = Records(Path(u"april.qif"_qs));
    // Records keep the statement's order, so the kept coffee comes before the rent.
    ASSERT_EQ(records.size(), 2) << "the third coffee of March 20 and the rent";
    EXPECT_EQ(records[0].Field(u'D'), u"03/20'2026"_qs);
    EXPECT_EQ(records[0].Field(u'T'), u"-3.50"_qs);
    EXPECT_EQ(records[1].Field(u'P'), u"Rent"_qs);

    // Without the switch everything is written again and counted; all five are known by now.
    const TRun again = Run({second, Path(u"again.qif"_qs)});
    ASSERT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    // Three rows from the first conversion plus the two the skipping run wrote give the five.
    EXPECT_EQ(Records(Path(u"again.qif"_qs)).size(), 5);
    EXPECT_TRUE(again.Err.contains(u"5 exported before, written again"_qs)) << again.Err.toStdString();
}

TEST_F(ProofTest, DamagedHistoryIsSetAsideAndTheConversionGoesOn)
{
    // Fills the history file with 4096 bytes that are no database, before any run in this test.
    const QString history = WriteFile(u"data/Ledgerwick/Quorvex/export-history.sqlite"_qs,
                                      QByteArray(4096, 'x'));
    const TRun run = Run({u"--skip-exported"_qs, WriteFile(u"march.csv"_qs, march), Path(u"march.qif"_qs)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The conversion still writes all four rows, since the unreadable history marks nothing as
    // exported before.
    EXPECT_EQ(Records(Path(u"march.qif"_qs)).size(), 4);
    EXPECT_TRUE(run.Err.contains(u"set aside"_qs)) << run.Err.toStdString();
    // The damaged file is kept under a name with a «.damaged-» suffix, and exactly one such file
    // must exist.
    const QStringList aside =
        QDir(QFileInfo(history).path()).entryList({u"export-history.sqlite.damaged-*"_qs}, QDir::Files);
    EXPECT_EQ(aside.size(), 1);
    // The same path holds a new history afterwards, so its bytes no longer equal the filler.
    EXPECT_NE(ReadFile(history), QByteArray(4096, 'x')) << "a new history took its place";

    // The fresh history recorded the four rows of the run before, so this run leaves all of them
    // out.
    const TRun next = Run({u"--skip-exported"_qs, Path(u"march.csv"_qs), Path(u"next.qif"_qs)});
    EXPECT_TRUE(next.Err.contains(u"4 exported before, left out"_qs)) << next.Err.toStdString();
}

// Two instances write their exports at the same moment: both are remembered in full.
TEST_F(ProofTest, TwoInstancesExportingAtOnceLoseNothing)
{
    constexpr int rows = 300;
    const QString a = WriteFile(u"a.csv"_qs, statementOf(rows, "Shop A"));
    const QString b = WriteFile(u"b.csv"_qs, statementOf(rows, "Shop B"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString suffix = QString::number(round) + u".qif"_qs;
        // std::launch::async starts each run on its own thread at once; capturing by reference
        // holds because both futures are read before the loop body ends.
        auto runA = std::async(std::launch::async, [&] { return Run({a, Path(u"a"_qs + suffix)}); });
        auto runB = std::async(std::launch::async, [&] { return Run({b, Path(u"b"_qs + suffix)}); });
        const TRun doneA = runA.get();
        const TRun doneB = runB.get();
        EXPECT_EQ(doneA.ExitCode, 0) << doneA.Err.toStdString();
        EXPECT_EQ(doneB.ExitCode, 0) << doneB.Err.toStdString();
        // Any mention of the export history on stderr counts as a history failure here.
        EXPECT_FALSE(doneA.Err.contains(u"export history"_qs)) << doneA.Err.toStdString();
        EXPECT_FALSE(doneB.Err.contains(u"export history"_qs)) << doneB.Err.toStdString();
    }
    // The rounds write the same rows three times, yet the count must equal 2 × 300 = 600: each row
    // counts once however often it was written, and no row of either instance is lost.
    const TRun check = Run({u"--skip-exported"_qs, a, b, Path(u"check.qif"_qs)});
    EXPECT_TRUE(check.Err.contains(QString::number(2 * rows) + u" exported before, left out"_qs)) << check.Err.toStdString();
}

TEST_F(ProofTest, BalanceResultOnTheSummaryLineAndStrictRefusal)
{
    // The opening is derived from the first row: 996.50 + 3.50 = 1000.00. Row 2 should print
    // 996.50 − 20.00 = 976.50 but prints 956.50; row 3 follows its printed predecessor (956.50 −
    // 3.50 = 953.00), so 2 of 3 rows agree.
    const QString broken = WriteFile(u"broken.csv"_qs, "Date,Description,Amount,Balance\r\n"
                                                       "03/05/2026,Coffee,-3.50,996.50\r\n"
                                                       "03/06/2026,Books,-20.00,956.50\r\n"
                                                       "03/07/2026,Coffee,-3.50,953.00\r\n");
    const TRun lenient = Run({broken, Path(u"out.qif"_qs)});
    EXPECT_EQ(lenient.ExitCode, 0);
    const QStringList err = lines(lenient.Err);
    // The summary comes first on stderr and the row detail second; the indexes below rely on that
    // order.
    ASSERT_GE(err.size(), 2) << lenient.Err.toStdString();
    EXPECT_TRUE(err[0].startsWith(u"3 transactions written"_qs)) << err[0].toStdString();
    EXPECT_TRUE(err[0].contains(u"; balance: 1 row breaks it, 2 of 3 rows agree (opening 1000.00, closing 953.00)"_qs))
        << err[0].toStdString();
    EXPECT_EQ(err[1], u"balance breaks at row 2: a row missing, 976.50 expected, 956.50 printed"_qs);

    // The setting turns a balance break into a refusal: exit code 4 and no output file, where the
    // lenient run exited 0.
    WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, "[main]\r\nbalancecheckstrict=1\r\n");
    const TRun strict = Run({broken, Path(u"strict.qif"_qs)});
    EXPECT_EQ(strict.ExitCode, 4) << strict.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(u"strict.qif"_qs)));
    EXPECT_TRUE(strict.Err.contains(u"1 row breaks it"_qs)) << strict.Err.toStdString();
    EXPECT_TRUE(strict.Err.contains(u"was not written"_qs)) << strict.Err.toStdString();

    // This chain holds throughout: 1000.00 − 3.50 = 996.50, then 993.00, 989.50 and + 2000.00 =
    // 2989.50.
    const TRun agrees = Run({WriteFile(u"march.csv"_qs, march), Path(u"march.qif"_qs)});
    EXPECT_EQ(agrees.ExitCode, 0) << agrees.Err.toStdString();
    EXPECT_TRUE(agrees.Err.contains(u"balance: 4 of 4 rows agree"_qs)) << agrees.Err.toStdString();
}
