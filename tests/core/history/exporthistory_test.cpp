// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/exporthistory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

class ExportHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TAccountRegistry::Reset();
    }
    void TearDown() override
    {
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    // date: days since 1899-12-30.
    TParsedTransaction *add(const QString &account, double date, double amount, const QString &payee)
    {
        FOwners.push_back(TParsedTransaction::Create());
        TParsedTransaction *t = FOwners.back().get();
        TParsedAccount *a = t->AssignAccount(account, u"s.csv"_qs);
        if (a->AccountName().isEmpty())
            a->SetAccountName(account);
        t->SetDate(date);
        t->SetAmount(amount);
        t->SetPayee(payee);
        return t;
    }
    QString path() const { return FDir.filePath(u"h/export-history.sqlite"_qs); }

    QTemporaryDir FDir;
    std::vector<TParsedTransactionPtr> FOwners;
};

const QDateTime when(QDate(2026, 4, 1), QTime(9, 30), Qt::UTC);

} // namespace

TEST_F(ExportHistoryTest, IdenticalRowsOfOneDayAreCountedApart)
{
    const QList<TParsedTransaction *> rows = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Card"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46001, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs)};
    const std::vector<TExportKey> keys = TExportHistory::KeysOf(rows);
    std::vector<int> occurrences;
    for (const TExportKey &k : keys)
        occurrences.push_back(k.Occurrence);
    EXPECT_EQ(occurrences, (std::vector<int>{1, 2, 1, 1, 3}));
    EXPECT_EQ(keys[0].Date, QDate(2025, 12, 9));
    EXPECT_EQ(keys[0].Amount, -3500);
}

TEST_F(ExportHistoryTest, LookupFindsExactlyTheRecordedOccurrences)
{
    TExportHistory history(path());
    const QList<TParsedTransaction *> first = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                               add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                               add(u"Check"_qs, 46001, 100, u"Refund"_qs)};
    ASSERT_TRUE(history.Record(TExportHistory::KeysOf(first), u"/q/march.qif"_qs, when)) << history.LastWarning().toStdString();
    ASSERT_TRUE(history.Record(TExportHistory::KeysOf(first), u"/q/later.qif"_qs, when.addDays(3)))
        << "recording again keeps the first export";

    const QList<TParsedTransaction *> second = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                                add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                                add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                                add(u"Card"_qs, 46001, 100, u"Refund"_qs),
                                                add(u"Check"_qs, 46001, 100, u"Refund"_qs)};
    const auto marks = history.Lookup(TExportHistory::KeysOf(second));
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_TRUE(marks[0] && marks[1]);
    EXPECT_FALSE(marks[2]) << "a third coffee that day is new";
    EXPECT_FALSE(marks[3]) << "another account";
    ASSERT_TRUE(marks[4]);
    EXPECT_EQ(marks[4]->File, u"/q/march.qif"_qs);
    EXPECT_EQ(marks[4]->When, when);
    EXPECT_TRUE(history.LastWarning().isEmpty());

    EXPECT_EQ(history.Accounts(), QStringList{u"Check"_qs});
    ASSERT_TRUE(history.Forget(u"Check"_qs));
    EXPECT_TRUE(history.Accounts().isEmpty());
}

TEST_F(ExportHistoryTest, ForgettingEverythingAndOneAccount)
{
    TExportHistory history(path());
    ASSERT_TRUE(history.Record(TExportHistory::KeysOf({add(u"A"_qs, 46000, 1, u"x"_qs), add(u"B"_qs, 46000, 1, u"x"_qs)}),
                               u"f.qif"_qs, when));
    ASSERT_TRUE(history.Forget(u"A"_qs));
    EXPECT_EQ(history.Accounts(), QStringList{u"B"_qs});
    ASSERT_TRUE(history.Forget(std::nullopt));
    EXPECT_TRUE(history.Accounts().isEmpty());
}

// A history written by a newer program is neither read nor changed.
TEST_F(ExportHistoryTest, NewerSchemaIsLeftAlone)
{
    QDir().mkpath(QFileInfo(path()).path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"newer"_qs);
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(u"PRAGMA user_version = 99"_qs);
        db.close();
    }
    QSqlDatabase::removeDatabase(u"newer"_qs);
    TExportHistory history(path());
    EXPECT_FALSE(history.Record(TExportHistory::KeysOf({add(u"A"_qs, 46000, 1, u"x"_qs)}), u"f.qif"_qs, when));
    EXPECT_TRUE(history.LastWarning().contains(u"newer version"_qs)) << history.LastWarning().toStdString();
}

TEST_F(ExportHistoryTest, DamagedFileIsSetAsideAndRecreated)
{
    QDir().mkpath(QFileInfo(path()).path());
    QFile damaged(path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("SQLite format 3") + QByteArray(2000, '\xff'));
    damaged.close();
    TExportHistory history(path());
    const QList<TParsedTransaction *> rows = {add(u"A"_qs, 46000, 1, u"x"_qs)};
    ASSERT_TRUE(history.Record(TExportHistory::KeysOf(rows), u"f.qif"_qs, when));
    EXPECT_TRUE(history.LastWarning().contains(u"set aside"_qs)) << history.LastWarning().toStdString();
    EXPECT_EQ(QDir(QFileInfo(path()).path()).entryList({u"*.damaged-*"_qs}).size(), 1);
    EXPECT_TRUE(history.Lookup(TExportHistory::KeysOf(rows))[0].has_value());
}
