// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/exporthistory.h"

#include <algorithm>
#include <deque>

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/history/loadedexportkeys.h"
#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "support/qtprinters.h"

namespace
{

// Each test gets its own temporary folder and a reset account registry. FOwners keeps every
// transaction alive, so the raw pointers in the row lists stay valid. FKeys is a deque because
// emplace_back on a deque keeps references to earlier elements valid, and the spans and pointers
// handed out by loaded() and written() point into those elements.
class ExportHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Everything below writes under this folder, so a test that could not create it stops here
        // instead of failing later with unrelated errors.
        ASSERT_TRUE(FDir.isValid());
        TAccountRegistry::Reset();
    }
    void TearDown() override
    {
        // The transactions are released before the registry is reset, so none outlives the reset
        // it was assigned an account before.
        FOwners.clear();
        TAccountRegistry::Reset();
    }

    // date: days since 1899-12-30.
    TParsedTransaction *add(const QString &account, double date, double amount, const QString &payee)
    {
        // The fixture owns the transaction; the caller only gets a pointer that stays valid until
        // TearDown.
        FOwners.push_back(TParsedTransaction::Create());
        TParsedTransaction *t = FOwners.back().get();
        TParsedAccount *a = t->AssignAccount(account, u"s.csv"_qs);
        // Only an account still without a name is named after its id, so rows that share an id
        // also share a name.
        if (a->AccountName().isEmpty())
            a->SetAccountName(account);
        t->SetDate(date);
        t->SetAmount(amount);
        t->SetPayee(payee);
        return t;
    }
    // The h folder is not created here. Tests that write the file themselves make it first with
    // mkpath; the others leave it to TExportHistory.
    QString path() const { return FDir.filePath(u"h/export-history.sqlite"_qs); }
    // The keys of `rows` as one load takes them, numbered, kept for the test's length.
    std::span<const TExportKey> loaded(const QList<TParsedTransaction *> &rows)
    {
        // Each call starts a new TLoadedExportKeys, so occurrence numbering restarts for every
        // list passed in, just as for a separate load.
        FKeys.emplace_back().Add(rows);
        return FKeys.back().LastLoad();
    }
    // The same, as the recording of an export is given them.
    std::vector<const TExportKey *> written(const QList<TParsedTransaction *> &rows)
    {
        FKeys.emplace_back().Add(rows);
        // Of returns pointers into the keys just added; they stay valid because the deque never
        // moves its elements.
        return FKeys.back().Of(rows);
    }

    QTemporaryDir FDir;
    std::vector<TParsedTransactionPtr> FOwners;
    std::deque<TLoadedExportKeys> FKeys;
};

// One fixed UTC time is used for every export, so a test can compare a looked-up When against it
// (or against it plus some days) exactly.
const QDateTime when(QDate(2026, 4, 1), QTime(9, 30), Qt::UTC);

} // namespace

TEST_F(ExportHistoryTest, IdenticalRowsOfOneDayAreCountedApart)
{
    // Expected numbers traced: rows 0 and 1 are the first and second Check coffee of day 46000.
    // Row 2 is in Card and row 3 is on day 46001, so each starts at 1. Row 4 continues Check's
    // count to 3 despite the rows in between. The two Coffea rows differ from Coffee only in one
    // letter, so they count 1 and 2 on their own.
    const QList<TParsedTransaction *> rows = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Card"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46001, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffea"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffea"_qs)};
    const std::span<const TExportKey> keys = loaded(rows);
    std::vector<int> occurrences;
    for (const TExportKey &k : keys)
        occurrences.push_back(k.Occurrence);
    EXPECT_EQ(occurrences, (std::vector<int>{1, 2, 1, 1, 3, 1, 2}));
    // The date is a day count converted to a QDate, and the amount is kept as an integer thousand
    // times the value, so -3.5 becomes -3500.
    EXPECT_EQ(keys[0].Date, QDate(2025, 12, 9));
    EXPECT_EQ(keys[0].Amount, -3500);
}

// Rows of one day are numbered a pair at a time while the days come in order and a day has few
// rows, else through a table of hashes that leave the texts out but their lengths: every layout
// numbers each kind 1, 2, 3… in file order, also where texts of one length differ.
TEST_F(ExportHistoryTest, OccurrencesAreTheSameInEveryLayout)
{
    // A day's rows: two accounts, amounts that repeat, payees of one length.
    const auto dayRows = [&](double date, int count) {
        // With 12 rows the account alternates with i % 2, the amount cycles 0, -1, -2 with i % 3,
        // and every fifth row pays Coffea instead of Coffee. For example, i = 1 and i = 7 are both
        // Card, -1, Coffee, so the second of them must be numbered 2.
        QList<TParsedTransaction *> rows;
        for (int i = 0; i < count; ++i)
            rows.append(add(i % 2 ? u"Card"_qs : u"Check"_qs, date, -double(i % 3), i % 5 ? u"Coffee"_qs : u"Coffea"_qs));
        return rows;
    };
    // The cases cover the layouts named above. The third case returns to day 46000 after another
    // day, so its second run must keep counting from where the first run stopped. The fourth puts
    // 150 rows on one day.
    const struct
    {
        const char *name;
        QList<double> dates; // one run of rows per date, in this order
        int perDay;
    } cases[] = {
        {"few rows a day, days in order", {46000, 46001, 46002}, 12},
        {"few rows a day, last day first", {46002, 46001, 46000}, 12},
        {"a day coming back", {46000, 46001, 46000}, 12},
        {"many rows on one day", {46000, 46001}, 150},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this loop iteration.
        SCOPED_TRACE(c.name);
        QList<TParsedTransaction *> rows;
        for (const double date : c.dates)
            rows.append(dayRows(date, c.perDay));
        // Each row's number: one more than the rows equal to it before it.
        std::vector<int> expected;
        // The expected numbers come from a brute-force count of equal earlier rows over the same
        // four fields. No memo is set here, so it is the same for all rows and can be left out of
        // the comparison.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto same = std::count_if(rows.cbegin(), rows.cbegin() + i, [&](const TParsedTransaction *t) {
                return t->Date() == rows[i]->Date() && t->Amount() == rows[i]->Amount()
                       && t->AccountName() == rows[i]->AccountName() && t->Payee() == rows[i]->Payee();
            });
            expected.push_back(int(same) + 1);
        }
        std::vector<int> occurrences;
        for (const TExportKey &k : loaded(rows))
            occurrences.push_back(k.Occurrence);
        EXPECT_EQ(occurrences, expected);
    }
}

TEST_F(ExportHistoryTest, LookupFindsExactlyTheRecordedOccurrences)
{
    // The path's folder does not exist yet; recording succeeding shows the history creates it.
    TExportHistory history(path());
    const QList<TParsedTransaction *> first = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                               add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                               add(u"Check"_qs, 46001, 100, u"Refund"_qs)};
    // Record reports failure through its result, and the reason through LastWarning, which is
    // streamed into the failure message.
    ASSERT_TRUE(history.Record(written(first), u"/q/march.qif"_qs, when)) << history.LastWarning().toStdString();
    // The same rows are recorded a second time under another file and a later time. The check on
    // marks[4] below shows the first file and time are the ones kept.
    ASSERT_TRUE(history.Record(written(first), u"/q/later.qif"_qs, when.addDays(3)))
        << "recording again keeps the first export";

    const QList<TParsedTransaction *> second = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                                add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                                add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                                add(u"Card"_qs, 46001, 100, u"Refund"_qs),
                                                add(u"Check"_qs, 46001, 100, u"Refund"_qs)};
    // Lookup returns one entry per key, in key order. Each entry is null when the key was never
    // recorded, or points to a record holding the File and When of its export.
    const auto marks = history.Lookup(loaded(second));
    ASSERT_EQ(marks.size(), 5u);
    // The first two coffees have occurrences 1 and 2, which is exactly what was recorded.
    EXPECT_TRUE(marks[0] && marks[1]);
    EXPECT_FALSE(marks[2]) << "a third coffee that day is new";
    EXPECT_FALSE(marks[3]) << "another account";
    // The Check refund matches the recorded one. Its File and When must come from the first Record
    // call, not the later one.
    ASSERT_TRUE(marks[4]);
    EXPECT_EQ(marks[4]->File, u"/q/march.qif"_qs);
    EXPECT_EQ(marks[4]->When, when);
    EXPECT_TRUE(history.LastWarning().isEmpty());

    // Every recorded row was in Check, so that is the only account listed. Forgetting it leaves
    // none.
    EXPECT_EQ(history.Accounts(), QStringList{u"Check"_qs});
    ASSERT_TRUE(history.Forget(u"Check"_qs));
    EXPECT_TRUE(history.Accounts().isEmpty());
}

TEST_F(ExportHistoryTest, ForgettingEverythingAndOneAccount)
{
    TExportHistory history(path());
    // One export holds one row in each of two accounts. Forgetting A must leave B listed, and
    // Forget with no account clears everything.
    ASSERT_TRUE(history.Record(written({add(u"A"_qs, 46000, 1, u"x"_qs), add(u"B"_qs, 46000, 1, u"x"_qs)}),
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
        // A separate named connection writes the file directly. The inner block destroys the
        // QSqlDatabase object before removeDatabase, which Qt requires for the connection to be
        // removed while not in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"newer"_qs);
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        // A user_version above the supported schema marks the file as written by a newer program.
        QSqlQuery(db).exec(u"PRAGMA user_version = 99"_qs);
        db.close();
    }
    QSqlDatabase::removeDatabase(u"newer"_qs);
    TExportHistory history(path());
    // Record must fail and explain why, rather than write into a schema it does not know.
    EXPECT_FALSE(history.Record(written({add(u"A"_qs, 46000, 1, u"x"_qs)}), u"f.qif"_qs, when));
    EXPECT_TRUE(history.LastWarning().contains(u"newer version"_qs)) << history.LastWarning().toStdString();
}

TEST_F(ExportHistoryTest, DamagedFileIsSetAsideAndRecreated)
{
    QDir().mkpath(QFileInfo(path()).path());
    QFile damaged(path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file starts like an SQLite header but the rest is filler, so opening it as a database is
    // expected to fail.
    damaged.write(QByteArray("SQLite format 3") + QByteArray(2000, '\xff'));
    damaged.close();
    TExportHistory history(path());
    const QList<TParsedTransaction *> rows = {add(u"A"_qs, 46000, 1, u"x"_qs)};
    // Recording still succeeds because the damaged file is moved aside and a new one is created in
    // its place.
    ASSERT_TRUE(history.Record(written(rows), u"f.qif"_qs, when));
    EXPECT_TRUE(history.LastWarning().contains(u"set aside"_qs)) << history.LastWarning().toStdString();
    // Exactly one set-aside copy is left beside the new file, and the lookup shows the new file
    // holds the row just recorded.
    EXPECT_EQ(QDir(QFileInfo(path()).path()).entryList({u"*.damaged-*"_qs}).size(), 1);
    EXPECT_TRUE(history.Lookup(loaded(rows))[0] != nullptr);
}

// Texts go to SQLite as UTF-8 and come back compared byte for byte: every one of these is found
// after it was recorded, and none of them stands for another.
TEST_F(ExportHistoryTest, TextsAndDatesAreFoundExactly)
{
    // Each case changes one thing a text conversion could lose: a trailing space, quotes and a
    // backslash, a character stored as a surrogate pair in QString, a tab, a zero date, a null
    // account and a null payee.
    const struct
    {
        const char *name;
        QString account;
        double date;
        QString payee;
    } cases[] = {
        {"plain", u"Check"_qs, 46000, u"Coffee"_qs},
        {"trailing space", u"Check"_qs, 46000, u"Coffee "_qs},
        {"quotes and backslash", u"Check"_qs, 46000, u"Joe's \"Diner\" \\ 2"_qs},
        {"accents and a character beyond 16 bits", u"Épargne"_qs, 46000, u"Café Zürich \U0001F600"_qs},
        {"control character", u"Check"_qs, 46000, u"Tab\there"_qs},
        {"no date", u"Check"_qs, 0, u"Fee"_qs},
        {"no account", QString(), 46001, u"Coffee"_qs},
        {"no payee", u"Check"_qs, 46002, QString()},
    };
    TExportHistory history(path());
    QList<TParsedTransaction *> recorded;
    for (const auto &c : cases)
        recorded.append(add(c.account, c.date, -3.5, c.payee));
    ASSERT_TRUE(history.Record(written(recorded), u"f.qif"_qs, when)) << history.LastWarning().toStdString();

    QList<TParsedTransaction *> again;
    for (const auto &c : cases)
        again.append(add(c.account, c.date, -3.5, c.payee));
    // These five near misses must not match. They are a prefix, the same payee in Check instead of
    // Épargne, a same-length payee, the payee without its accent, and the payee's UTF-8 bytes
    // turned back into characters one byte at a time.
    again.append(add(u"Check"_qs, 46000, -3.5, u"Coffe"_qs));
    again.append(add(u"Check"_qs, 46000, -3.5, u"Café Zürich \U0001F600"_qs));
    again.append(add(u"Check"_qs, 46000, -3.5, u"Coffea"_qs));
    again.append(add(u"Épargne"_qs, 46000, -3.5, u"Cafe Zürich \U0001F600"_qs));
    again.append(add(u"Épargne"_qs, 46000, -3.5, QString::fromLatin1(u"Café Zürich \U0001F600"_qs.toUtf8())));
    const auto marks = history.Lookup(loaded(again));
    // The first entries follow the recorded cases in order, and the five near misses follow them.
    ASSERT_EQ(marks.size(), std::size(cases) + 5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(marks[i] != nullptr);
    }
    EXPECT_FALSE(marks[std::size(cases)]) << "a payee that is a prefix of a recorded one";
    EXPECT_FALSE(marks[std::size(cases) + 1]) << "the same payee in another account";
    EXPECT_FALSE(marks[std::size(cases) + 2]) << "a payee of the same length";
    EXPECT_FALSE(marks[std::size(cases) + 3]) << "an accent less";
    EXPECT_FALSE(marks[std::size(cases) + 4]) << "the UTF-8 bytes of a recorded payee read as Latin-1";
    EXPECT_TRUE(history.LastWarning().isEmpty()) << history.LastWarning().toStdString();
}

// A file of the first schema (the file and the time on every row) is brought to the current one
// when opened: its rows are found with their own export, and new exports are added beside them.
TEST_F(ExportHistoryTest, FirstSchemaIsMigrated)
{
    QDir().mkpath(QFileInfo(path()).path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"first"_qs);
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The first schema keeps the export's file and time on every row, with the key columns as
        // the primary key.
        ASSERT_TRUE(q.exec(u"CREATE TABLE exported ("
                           u" account TEXT NOT NULL, date TEXT NOT NULL, amount INTEGER NOT NULL,"
                           u" payee TEXT NOT NULL, memo TEXT NOT NULL, occurrence INTEGER NOT NULL,"
                           u" file TEXT NOT NULL, exported_at TEXT NOT NULL,"
                           u" PRIMARY KEY (account, date, amount, payee, memo, occurrence))"_qs));
        // The old rows store the date as text and the amount already in thousandths, so -3500 has
        // to match a loaded -3.5. The two coffee rows carry occurrences 1 and 2.
        ASSERT_TRUE(q.exec(u"INSERT INTO exported VALUES"
                           u" ('Check', '2025-12-09', -3500, 'Coffee', '', 1, '/q/march.qif', '2026-04-01T09:30:00Z'),"
                           u" ('Check', '2025-12-09', -3500, 'Coffee', '', 2, '/q/march.qif', '2026-04-01T09:30:00Z'),"
                           u" ('Card', '2025-12-10', 100000, 'Salary', 'May', 1, '/q/april.qif', '2026-05-02T08:00:00Z')"_qs));
        // user_version 1 marks the file as the first schema, so opening it through TExportHistory
        // migrates it.
        ASSERT_TRUE(q.exec(u"PRAGMA user_version = 1"_qs));
        db.close();
    }
    QSqlDatabase::removeDatabase(u"first"_qs);

    TExportHistory history(path());
    // The salary row matches the migrated Card row only with the same memo, so the memo is set as
    // well.
    TParsedTransaction *salary = add(u"Card"_qs, 46001, 100, u"Salary"_qs);
    salary->SetMemo(u"May"_qs);
    const QList<TParsedTransaction *> rows = {add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs),
                                              add(u"Check"_qs, 46000, -3.5, u"Coffee"_qs), salary};
    const auto marks = history.Lookup(loaded(rows));
    ASSERT_TRUE(history.LastWarning().isEmpty()) << history.LastWarning().toStdString();
    ASSERT_EQ(marks.size(), 4u);
    ASSERT_TRUE(marks[0] && marks[1] && marks[3]);
    // Only occurrences 1 and 2 were migrated, so the third coffee, numbered 3, finds nothing.
    EXPECT_FALSE(marks[2]) << "a third coffee was never exported";
    EXPECT_EQ(marks[1]->File, u"/q/march.qif"_qs);
    EXPECT_EQ(marks[1]->When, when);
    EXPECT_EQ(marks[3]->File, u"/q/april.qif"_qs);
    // The exported_at text ends in Z, so it must be read back as a UTC time equal to this one.
    EXPECT_EQ(marks[3]->When, QDateTime(QDate(2026, 5, 2), QTime(8, 0), Qt::UTC));

    // Of the four rows, only the third coffee is new. Afterwards it must point to the June file,
    // while the migrated rows keep their own exports.
    ASSERT_TRUE(history.Record(written(rows), u"/q/june.qif"_qs, when.addDays(60)));
    const auto after = history.Lookup(loaded(rows));
    ASSERT_TRUE(after[0] && after[2]);
    EXPECT_EQ(after[0]->File, u"/q/march.qif"_qs) << "a migrated row keeps its first export";
    EXPECT_EQ(after[2]->File, u"/q/june.qif"_qs);
    EXPECT_EQ(history.Accounts(), (QStringList {u"Card"_qs, u"Check"_qs}));

    // Opening the file directly shows the stored user_version was raised to the current
    // SchemaVersion by the migration.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"check"_qs);
    db.setDatabaseName(path());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(u"PRAGMA user_version"_qs) && q.next());
    EXPECT_EQ(q.value(0).toInt(), TExportHistory::SchemaVersion);
    db.close();
    // Assigning an empty QSqlDatabase drops this handle so the connection is no longer in use when
    // removeDatabase runs.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"check"_qs);
}

// Forgetting an account takes the exports left without transactions with it, and no other.
TEST_F(ExportHistoryTest, ForgettingKeepsTheOtherAccountsExports)
{
    TExportHistory history(path());
    const QList<TParsedTransaction *> both = {add(u"A"_qs, 46000, 1, u"x"_qs), add(u"B"_qs, 46000, 1, u"x"_qs)};
    // both.qif holds a row of A and a row of B, while a.qif holds only a row of A. Forgetting A
    // removes a.qif as well, but both.qif still has B's row and must stay.
    ASSERT_TRUE(history.Record(written(both), u"both.qif"_qs, when));
    ASSERT_TRUE(history.Record(written({add(u"A"_qs, 46001, 1, u"y"_qs)}), u"a.qif"_qs, when.addDays(1)));
    ASSERT_TRUE(history.Forget(u"A"_qs));
    const auto marks = history.Lookup(loaded(both));
    EXPECT_FALSE(marks[0]);
    ASSERT_TRUE(marks[1]);
    EXPECT_EQ(marks[1]->File, u"both.qif"_qs);
}
