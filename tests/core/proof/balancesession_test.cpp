// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app/conversionsession.h"
#include "core/app/storage.h"
#include "core/import/separatorcandidates.h"
#include "core/model/accountregistry.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Statements read end to end: the balance column is recognised from the statement, its cells read
// with the statement's own decimal mark, and the proof is the session's.
struct TStatementCase
{
    const char *name;
    const char *text;
    // Rows the session's proof counts, one per data line.
    int rows;
    int agree;
    int breaks;
    // When true, exactly one flip note is expected from the proof.
    bool flipped;
    QList<double> amounts; // as loaded, after any flip
};

// Traces: decimal comma 1.095,50 reads as 1095.50, with the dot as grouping; missing row 1095.50 -
// 1200.25 = -104.75 but -304.75 is printed, 200 apart, while -304.75 - 3.00 = -307.75 agrees
// again; the empty cell case still agrees because 1095.50 + 2000 - 1200.25 = 1895.25.
const TStatementCase statementCases[] = {
    {"decimal comma, oldest first",
     "Datum;Omschrijving;Bedrag;Saldo\r\n"
     "02-01-2024;Bakker;-4,50;1.095,50\r\n"
     "03-01-2024;Salaris;2.000,00;3.095,50\r\n"
     "04-01-2024;Huur;-1.200,25;1.895,25\r\n",
     3, 3, 0, false, {-4.50, 2000.00, -1200.25}},
    {"newest first",
     "Date,Description,Amount,Balance\r\n"
     "01/04/2024,Rent,-1200.25,1895.25\r\n"
     "01/03/2024,Salary,2000.00,3095.50\r\n"
     "01/02/2024,Bakery,-4.50,1095.50\r\n",
     3, 3, 0, false, {-1200.25, 2000.00, -4.50}},
    {"whole yen",
     "Date,Description,Amount,Balance\r\n"
     "2024/01/05,Konbini,-1200,98800\r\n"
     "2024/01/25,Kyuuyo,250000,348800\r\n"
     "2024/01/27,Yachin,-85000,263800\r\n",
     3, 3, 0, false, {-1200, 250000, -85000}},
    {"every sign inverted is flipped back",
     "Date,Description,Amount,Balance\r\n"
     "01/02/2024,Bakery,4.50,1095.50\r\n"
     "01/03/2024,Salary,-2000.00,3095.50\r\n"
     "01/04/2024,Rent,1200.25,1895.25\r\n",
     3, 3, 0, true, {-4.50, 2000.00, -1200.25}},
    {"a row missing",
     "Date,Description,Amount,Balance\r\n"
     "01/02/2024,Bakery,-4.50,1095.50\r\n"
     "01/04/2024,Rent,-1200.25,-304.75\r\n"
     "01/05/2024,Coffee,-3.00,-307.75\r\n",
     3, 2, 1, false, {-4.50, -1200.25, -3.00}},
    {"empty balance cell",
     "Date,Description,Amount,Balance\r\n"
     "01/02/2024,Bakery,-4.50,1095.50\r\n"
     "01/03/2024,Salary,2000.00,\r\n"
     "01/04/2024,Rent,-1200.25,1895.25\r\n",
     3, 3, 0, false, {-4.50, 2000.00, -1200.25}},
};

// Every test gets a fresh temporary directory whose path is handed to InitStorages, with the
// registries and helpers reset around it.
class BalanceSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a usable temporary directory nothing can be written, so SetUp stops here.
        ASSERT_TRUE(FDir.isValid());
        TAccountRegistry::Reset();
        TDateHelper::Reset();
        TSeparatorCandidates::Reset();
        InitStorages(u"Quorvex"_qs, FDir.path());
    }
    void TearDown() override
    {
        ResetStorages();
        TAccountRegistry::Reset();
        TDateHelper::Reset();
    }

    // Writes the bytes under name in the temporary directory and returns the path. A failed open
    // is only an EXPECT, so the path still comes back and the following LoadFile is what fails.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(BalanceSessionTest, StatementsReportTheirChain)
{
    // Numbers the files s1.csv, s2.csv and so on, so no two cases write to the same file.
    int n = 0;
    for (const TStatementCase &c : statementCases) {
        SCOPED_TRACE(c.name);
        TConversionSession session;
        // Settings are restored before the load, which sets up the session's configuration.
        session.RestoreSettings();
        ASSERT_EQ(session.LoadFile(write(u"s%1.csv"_qs.arg(++n), c.text)), TLoadStatus::Loaded);
        const TBalanceProof &proof = session.BalanceProof();
        // On failure prints which field the configuration took as the balance column.
        ASSERT_TRUE(proof.Checked()) << session.Config().BalanceField.toStdString();
        EXPECT_EQ(proof.Rows(), c.rows);
        EXPECT_EQ(proof.Agree(), c.agree);
        EXPECT_EQ(proof.Breaks(), c.breaks);
        // A flipped statement yields one flip note; any other yields none.
        EXPECT_EQ(proof.FlipNotes().size(), c.flipped ? 1 : 0);
        QList<double> amounts;
        for (const TParsedTransactionPtr &t : session.Transactions())
            amounts.append(t->Amount());
        EXPECT_EQ(amounts, c.amounts);
        // Only the prefix is fixed here; the full summary text is checked in the reload test.
        EXPECT_TRUE(proof.SummaryText().startsWith(u"balance: "_qs)) << proof.SummaryText().toStdString();
    }
}

// A reload checks again from scratch; clearing forgets the proof.
TEST_F(BalanceSessionTest, ReloadAndClearStartTheProofAfresh)
{
    TConversionSession session;
    session.RestoreSettings();
    // Loads the newest-first case, then reloads the same file.
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, statementCases[1].text)), TLoadStatus::Loaded);
    session.ReloadCSVFile();
    // 3 and not 6: the reload replaces the earlier proof instead of adding to it.
    EXPECT_EQ(session.BalanceProof().Rows(), 3);
    EXPECT_EQ(session.BalanceProof().SummaryText(),
              u"balance: 3 of 3 rows agree (opening 1100.00, closing 1895.25, newest first)"_qs);
    session.ClearListView();
    // After clearing, the proof reports unchecked and an empty summary.
    EXPECT_FALSE(session.BalanceProof().Checked());
    EXPECT_TRUE(session.BalanceProof().SummaryText().isEmpty());
}

// A statement without a balance column has nothing to prove.
TEST_F(BalanceSessionTest, NoBalanceColumnNoProof)
{
    TConversionSession session;
    session.RestoreSettings();
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, "Date,Description,Amount\r\n01/02/2024,Bakery,-4.50\r\n")),
              TLoadStatus::Loaded);
    // With no balance column found, the proof stays unchecked after a successful load.
    EXPECT_FALSE(session.BalanceProof().Checked());
}
