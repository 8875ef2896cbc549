// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/exportrecording.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/app/conversionsession.h"
#include "core/app/storage.h"
#include "core/history/loadedexportkeys.h"
#include "core/import/separatorcandidates.h"
#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Sets QUORVEX_THREADS for the length of a scope.
class TThreadsSetting
{
public:
    // With oneThread the variable is set to "1"; otherwise it is removed, so the recording falls
    // back to its own choice, which for an export of SecondThreadRows or more rows is the second
    // thread.
    explicit TThreadsSetting(bool oneThread)
    {
        if (oneThread)
            qputenv("QUORVEX_THREADS", "1");
        else
            qunsetenv("QUORVEX_THREADS");
    }
    // The variable is removed on leaving the scope whatever it held before, so each later
    // recording starts without it.
    ~TThreadsSetting() { qunsetenv("QUORVEX_THREADS"); }
    // Copying is deleted so only one object ever removes the variable at the end of a scope.
    TThreadsSetting(const TThreadsSetting &) = delete;
    TThreadsSetting &operator=(const TThreadsSetting &) = delete;
};

// The messages of a session, with their kinds.
class TMessageLog : public ISessionObserver
{
public:
    // Each entry is the kind's integer value, a space and the text, so comparing two logs checks
    // kinds, texts and order at once.
    bool ShowMessage(const QString &text, TMessageKind kind) override
    {
        Messages.append(QString::number(int(kind)) + u' ' + text);
        return false;
    }

    // Filled in the order the session reports its messages.
    QStringList Messages;
};

// Every remembered transaction with the file of its export, in the table's order, and the
// number of exports.
struct THistoryContents
{
    // Each entry joins seven columns with '|': account, date, amount, payee, memo, occurrence and
    // the file of the export.
    QStringList Rows;
    // Read from COUNT(*) over the exports table.
    int Exports = 0;
};

// Returns empty contents when no history file exists, so a run that never created one reads as
// "nothing remembered".
THistoryContents readHistory(const QString &path)
{
    THistoryContents contents;
    if (!QFile::exists(path))
        return contents;
    // A fixed connection name; the inner block makes db and query go out of scope before
    // removeDatabase, which Qt needs for the connection to be removed without being reported as
    // still in use.
    const QString name = u"exportrecording-test-read"_qs;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        // Sorting on every key column makes the row order depend only on the contents, so two
        // histories written by different paths can be compared entry by entry.
        EXPECT_TRUE(query.exec(u"SELECT x.account, x.date, x.amount, x.payee, x.memo, x.occurrence, e.file"
                               u" FROM exported AS x JOIN exports AS e ON e.id = x.export"
                               u" ORDER BY x.account, x.date, x.amount, x.payee, x.memo, x.occurrence"_qs));
        while (query.next()) {
            QStringList row;
            // The seven columns of the SELECT, in its order.
            for (int c = 0; c < 7; ++c)
                row.append(query.value(c).toString());
            contents.Rows.append(row.join(u'|'));
        }
        EXPECT_TRUE(query.exec(u"SELECT COUNT(*) FROM exports"_qs));
        if (query.next())
            contents.Exports = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(name);
    return contents;
}

// Owns a temporary folder for the history files and the transactions that the raw pointers in the
// row lists point into.
class ExportRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Accounts registered by an earlier test would otherwise be reused by AssignAccount here.
        TAccountRegistry::Reset();
    }
    void TearDown() override
    {
        // Undoes the SetLocation calls of the test, so the next test cannot write into this test's
        // folder.
        TExportHistory::ResetLocation();
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    // `count` rows over two accounts; every 97th row repeats the one before it (a second
    // occurrence of the same key), and the payees run through a few hundred merchants.
    QList<TParsedTransaction *> statement(int count)
    {
        QList<TParsedTransaction *> rows;
        for (int i = 0; i < count; ++i) {
            // Each 97th row copies the one before it, for example i=96 gives k=95. For a count N
            // there are N/97 such rows in integer division, which is the figure the first test
            // expects at occurrence 2.
            const int k = i % 97 == 96 ? i - 1 : i;
            FOwners.push_back(TParsedTransaction::Create());
            TParsedTransaction *t = FOwners.back().get();
            // Every third k goes to Visa and the rest to Checking.
            const QString account = k % 3 == 0 ? u"Visa"_qs : u"Checking"_qs;
            TParsedAccount *a = t->AssignAccount(account, u"s.csv"_qs);
            // The name is set only when the assigned account has none yet.
            if (a->AccountName().isEmpty())
                a->SetAccountName(account);
            // Forty consecutive values of k share a date.
            t->SetDate(45300 + k / 40);
            // For example k=250 gives -(250)/100.0 - 1 = -3.5; every amount is -1 or lower.
            t->SetAmount(-(k % 5000) / 100.0 - 1);
            t->SetPayee(u"MERCHANT %1"_qs.arg(k % 300));
            // The memo carries k, so only the copied rows share their whole key with another row.
            t->SetRawMemo(u"CARD PURCHASE %1"_qs.arg(k));
            rows.append(t);
        }
        return rows;
    }

    // Records `rows` as exported to `file` in the history at `path` as a save does around its
    // writing of the file.
    QString record(const QString &path, TLoadedExportKeys &keys, const QList<TParsedTransaction *> &rows,
                   const QString &file, bool oneThread, bool fileWritten, bool expectBackground)
    {
        // Lives as long as the recording, so both the constructor and Finish see the same setting.
        const TThreadsSetting threads(oneThread);
        // Set before the recording is built, since the recording is constructed against the
        // history location.
        TExportHistory::SetLocation(path);
        TExportRecording recording(keys, rows, file);
        EXPECT_EQ(recording.InBackground(), expectBackground);
        // The tests expect an empty string back whether or not the file was written.
        return recording.Finish(fileWritten);
    }

    QTemporaryDir FDir;
    std::vector<TParsedTransactionPtr> FOwners;
};

// Writes the same export once on one thread and once on two into separate histories, then compares
// them entry by entry.
TEST_F(ExportRecordingTest, SecondThreadRemembersExactlyWhatOneThreadDoes)
{
    const QList<TParsedTransaction *> rows = statement(int(TExportRecording::SecondThreadRows) + 500);
    TLoadedExportKeys keys;
    // The keys know every row, including the ones the earlier export is about to record.
    keys.Add(rows);
    const QString one = FDir.filePath(u"one/export-history.sqlite"_qs);
    const QString two = FDir.filePath(u"two/export-history.sqlite"_qs);
    // An earlier export of some rows keeps them (and its file) in both histories.
    const QList<TParsedTransaction *> earlier = rows.mid(1000, 50);
    // Both histories get the earlier export on one thread, so they differ only in how the later
    // export is recorded.
    for (const QString &path : {one, two})
        EXPECT_TRUE(record(path, keys, earlier, u"/old.qif"_qs, true, true, false).isEmpty());

    EXPECT_TRUE(record(one, keys, rows, u"/out.qif"_qs, true, true, false).isEmpty());
    EXPECT_TRUE(record(two, keys, rows, u"/out.qif"_qs, false, true, true).isEmpty());

    const THistoryContents byOne = readHistory(one), byTwo = readHistory(two);
    // Every row is a key of its own (a repeated row as its second occurrence); the earlier
    // export's rows keep their file.
    EXPECT_EQ(byOne.Rows.size(), rows.size());
    EXPECT_EQ(byOne.Exports, 2);
    EXPECT_EQ(byTwo.Exports, byOne.Exports);
    ASSERT_EQ(byTwo.Rows.size(), byOne.Rows.size());
    for (qsizetype i = 0; i < byOne.Rows.size(); ++i)
        ASSERT_EQ(byTwo.Rows[i], byOne.Rows[i]) << "history row " << i;
    // Rows already remembered keep the file of the export that first recorded them.
    EXPECT_EQ(byOne.Rows.filter(u"|/old.qif"_qs).size(), earlier.size());
    EXPECT_EQ(byOne.Rows.filter(u"|2|/out.qif"_qs).size(), rows.size() / 97);
}

TEST_F(ExportRecordingTest, FileNotWrittenLeavesTheHistoryAsItWas)
{
    // Exactly SecondThreadRows rows, the smallest export that still goes to the second thread.
    const QList<TParsedTransaction *> rows = statement(int(TExportRecording::SecondThreadRows));
    TLoadedExportKeys keys;
    keys.Add(rows);
    const QString path = FDir.filePath(u"h/export-history.sqlite"_qs);
    // A first export of 10 rows that later, failed saves must leave in place.
    EXPECT_TRUE(record(path, keys, rows.mid(0, 10), u"/old.qif"_qs, true, true, false).isEmpty());
    const THistoryContents before = readHistory(path);
    ASSERT_EQ(before.Rows.size(), 10);

    struct TCase
    {
        const char *name;
        bool oneThread;
        bool background;
    };
    const TCase cases[] = {
        {"second thread rolls back", false, true},
        {"one thread never records", true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Finish(false) stands for a save whose file was not written.
        EXPECT_TRUE(record(path, keys, rows, u"/failed.qif"_qs, c.oneThread, false, c.background).isEmpty());
        const THistoryContents after = readHistory(path);
        ASSERT_EQ(after.Rows.size(), before.Rows.size());
        EXPECT_EQ(after.Rows, before.Rows);
        EXPECT_EQ(after.Exports, before.Exports);
    }

    // A recording dropped before it is finished (the writer threw) is not kept either.
    {
        // No TThreadsSetting here, so the variable is unset and the export is large enough to go
        // to the second thread.
        TExportHistory::SetLocation(path);
        TExportRecording dropped(keys, rows, u"/thrown.qif"_qs);
        EXPECT_TRUE(dropped.InBackground());
    }
    // The recording was destroyed without Finish at the end of the block above.
    const THistoryContents afterDrop = readHistory(path);
    ASSERT_EQ(afterDrop.Rows.size(), before.Rows.size());
    EXPECT_EQ(afterDrop.Rows, before.Rows);
}

TEST_F(ExportRecordingTest, SecondThreadOnlyForLargeExportsAndWhenAllowed)
{
    const QList<TParsedTransaction *> rows = statement(int(TExportRecording::SecondThreadRows));
    TLoadedExportKeys keys;
    keys.Add(rows);
    TExportHistory::SetLocation(FDir.filePath(u"h/export-history.sqlite"_qs));
    struct TCase
    {
        const char *name;
        qsizetype count;
        bool oneThread;
        bool background;
    };
    // The cases bracket the size limit: SecondThreadRows rows run in the background, one row fewer
    // does not, and QUORVEX_THREADS=1 keeps even the large export on one thread.
    const TCase cases[] = {
        {"large export", rows.size(), false, true},
        {"one row short", rows.size() - 1, false, false},
        {"QUORVEX_THREADS=1", rows.size(), true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TThreadsSetting threads(c.oneThread);
        TExportRecording recording(keys, rows.mid(0, c.count), u"/out.qif"_qs);
        EXPECT_EQ(recording.InBackground(), c.background);
        // A second Finish, even with false, must not roll back what the first one recorded.
        EXPECT_TRUE(recording.Finish(true).isEmpty());
        // Only the first call does anything.
        EXPECT_TRUE(recording.Finish(false).isEmpty());
    }
}

// The quiet command line's save, with and without the second thread: the same file, the same
// messages in the same order, the same history; and the same when the file cannot be written.
TEST_F(ExportRecordingTest, SaveGivesTheSameFileMessagesAndHistoryOnOneOrTwoThreads)
{
    // Global date and separator state from earlier tests could change how the statement is read.
    TDateHelper::Reset();
    TSeparatorCandidates::Reset();
    // Storage is rooted in the temporary folder so the session's settings stay inside it.
    InitStorages(u"Quorvex"_qs, FDir.path());
    QByteArray csv = "Date,Description,Amount\n";
    // For example i=4350 writes "3/17/2024,SHOP 350 STORE 4350,-150.40": month 4350/2000%12+1=3,
    // day 4350/100%28+1=17, cents 4350%90+10=40. The STORE number makes every row distinct.
    for (int i = 0; i < int(TExportRecording::SecondThreadRows) + 100; ++i)
        csv += QStringLiteral("%1/%2/2024,SHOP %3 STORE %4,-%5.%6\n")
                   .arg(i / 2000 % 12 + 1)
                   .arg(i / 100 % 28 + 1)
                   .arg(i % 400)
                   .arg(i)
                   .arg(i % 700)
                   .arg(i % 90 + 10)
                   .toLatin1();
    const QString statementFile = FDir.filePath(u"s.csv"_qs);
    {
        QFile f(statementFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
    }

    struct TOutcome
    {
        QByteArray Qif;
        QStringList Messages;
        THistoryContents History;
    };
    // Each save resets the account registry and uses its own history folder, so the two runs share
    // only the statement file.
    const auto save = [&](bool oneThread, const QString &name, const QString &target) {
        const TThreadsSetting threads(oneThread);
        TAccountRegistry::Reset();
        const QString history = FDir.filePath(name + u"/export-history.sqlite"_qs);
        TExportHistory::SetLocation(history);
        TOutcome outcome;
        {
            TMessageLog log;
            TConversionSession session(&log);
            session.RestoreSettings();
            EXPECT_EQ(session.LoadFile(statementFile), TLoadStatus::Loaded);
            const QList<TParsedTransaction *> list = session.PrepareTransactionList();
            // Checks that the threaded run really is large enough to record in the background.
            EXPECT_GE(list.size(), TExportRecording::SecondThreadRows);
            (void)session.SaveQIFFile(target, list);
            // Copied while the log is still alive; the session is declared after the log, so it is
            // destroyed first.
            outcome.Messages = log.Messages;
        }
        QFile qif(target);
        // A target that cannot be opened leaves Qif empty.
        if (qif.open(QIODevice::ReadOnly))
            outcome.Qif = qif.readAll();
        outcome.History = readHistory(history);
        return outcome;
    };

    const TOutcome one = save(true, u"one"_qs, FDir.filePath(u"one.qif"_qs));
    const TOutcome two = save(false, u"two"_qs, FDir.filePath(u"two.qif"_qs));
    // Guards against both runs passing by writing nothing.
    ASSERT_FALSE(one.Qif.isEmpty());
    EXPECT_TRUE(one.Qif == two.Qif);
    EXPECT_EQ(two.Messages, one.Messages);
    ASSERT_EQ(one.History.Rows.size(), int(TExportRecording::SecondThreadRows) + 100);
    ASSERT_EQ(two.History.Rows.size(), one.History.Rows.size());
    for (qsizetype i = 0; i < one.History.Rows.size(); ++i) {
        // The histories hold the target path, so the one-thread rows are compared with their file
        // name changed to two.qif.
        ASSERT_EQ(two.History.Rows[i], QString(one.History.Rows[i]).replace(u"one.qif"_qs, u"two.qif"_qs))
            << "history row " << i;
    }

    // A folder is no file to write: the same failure, and nothing remembered.
    const TOutcome failedOne = save(true, u"failed-one"_qs, FDir.path());
    const TOutcome failedTwo = save(false, u"failed-two"_qs, FDir.path());
    ASSERT_FALSE(failedOne.Messages.isEmpty());
    EXPECT_EQ(failedTwo.Messages, failedOne.Messages);
    // Empty either because no history file was made or because nothing was recorded in it.
    EXPECT_TRUE(failedOne.History.Rows.isEmpty());
    EXPECT_TRUE(failedTwo.History.Rows.isEmpty());
    // Undoes InitStorages, so later tests do not use this folder.
    ResetStorages();
    TDateHelper::Reset();
}

} // namespace
