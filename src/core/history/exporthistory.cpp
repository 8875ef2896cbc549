// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/exporthistory.h"

#include <atomic>
#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include "core/model/parsedtransaction.h"

namespace
{

QString locationOverride;

const QString driver = QStringLiteral("QSQLITE");
// SQLite's "busy" and "locked": another instance holds the file; anything else failing on a
// file that opened is damage («file is not a database», «database disk image is malformed»).
const QStringList busyCodes = {u"5"_qs, u"6"_qs};

QString uniqueConnectionName()
{
    static std::atomic<int> counter {0};
    return u"quorvex-export-history-"_qs + QString::number(++counter);
}

// A row of the history as compared: every field exactly (a hash alone could mark a new
// transaction as exported).
struct TRowKey
{
    QString Account;
    qint64 Day = 0;
    qint64 Amount = 0;
    QString Payee;
    QString Memo;
    int Occurrence = 0;
    bool operator==(const TRowKey &) const = default;
};

size_t qHash(const TRowKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.Account, k.Day, k.Amount, k.Payee, k.Memo, k.Occurrence);
}

TRowKey rowKey(const TExportKey &k, int occurrence)
{
    return {k.Account, k.Date.toJulianDay(), k.Amount, k.Payee, k.Memo, occurrence};
}

QDate dateOf(double days)
{
    if (days == 0)
        return {};
    return QDate(1899, 12, 30).addDays(qint64(std::floor(days)));
}

// A null QString binds as SQL NULL; the columns hold empty texts instead.
QString text(const QString &s)
{
    return s.isNull() ? QString(u""_qs) : s;
}

bool isBusy(const QSqlError &error)
{
    return busyCodes.contains(error.nativeErrorCode());
}

} // namespace

// One opened database for the length of a call; closed and unregistered when it goes.
class TExportHistory::TConnection
{
public:
    explicit TConnection(const QString &path) : FName(uniqueConnectionName())
    {
        Db = QSqlDatabase::addDatabase(driver, FName);
        Db.setDatabaseName(path);
        Db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_qs);
    }
    ~TConnection()
    {
        Db.close();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FName);
    }
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    QSqlDatabase Db;

private:
    QString FName;
};

namespace
{

// The schema version of an opened file, or the error that kept it from being read.
std::optional<int> userVersion(QSqlDatabase &db, QSqlError &error)
{
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA user_version"_qs) || !query.next()) {
        error = query.lastError();
        return std::nullopt;
    }
    return query.value(0).toInt();
}

bool createSchema(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(u"BEGIN IMMEDIATE"_qs)
           && query.exec(u"CREATE TABLE IF NOT EXISTS exported ("
                         u" account TEXT NOT NULL, date TEXT NOT NULL, amount INTEGER NOT NULL,"
                         u" payee TEXT NOT NULL, memo TEXT NOT NULL, occurrence INTEGER NOT NULL,"
                         u" file TEXT NOT NULL, exported_at TEXT NOT NULL,"
                         u" PRIMARY KEY (account, date, amount, payee, memo, occurrence))"_qs)
           && query.exec(u"PRAGMA user_version = "_qs + QString::number(TExportHistory::SchemaVersion))
           && query.exec(u"COMMIT"_qs);
}

} // namespace

TExportHistory::TExportHistory(QString path) : FPath(path.isEmpty() ? DefaultPath() : std::move(path)) { }

QString TExportHistory::DefaultPath()
{
    if (!locationOverride.isEmpty())
        return locationOverride;
    const QDir base(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return base.filePath(u"Ledgerwick/Quorvex/export-history.sqlite"_qs);
}

void TExportHistory::SetLocation(const QString &path)
{
    locationOverride = path;
}

void TExportHistory::ResetLocation()
{
    locationOverride.clear();
}

std::vector<TExportKey> TExportHistory::KeysOf(const QList<TParsedTransaction *> &rows)
{
    std::vector<TExportKey> keys;
    keys.reserve(std::size_t(rows.size()));
    QHash<TRowKey, int> seen;
    for (const TParsedTransaction *t : rows) {
        TExportKey key {t->AccountName(), dateOf(t->Date()), std::llround(t->Amount() * 1000.0), t->Payee(), t->Memo(), 1};
        key.Occurrence = ++seen[rowKey(key, 0)];
        keys.push_back(std::move(key));
    }
    return keys;
}

bool TExportHistory::Open(TConnection &c)
{
    FWarning.clear();
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        FWarning = u"The export history is off: Qt's SQLite driver is not installed."_qs;
        return false;
    }
    QDir().mkpath(QFileInfo(FPath).path());
    QSqlError error;
    std::optional<int> version;
    if (c.Db.open())
        version = userVersion(c.Db, error);
    else
        error = c.Db.lastError();
    if (!version && !isBusy(error) && QFileInfo::exists(FPath)) {
        c.Db.close();
        const QString aside = FPath + u".damaged-"_qs + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddhhmmss"_qs);
        if (QFile::rename(FPath, aside)) {
            FWarning = u"The export history "_qs + FPath + u" could not be read (" + error.text() + u"); it was set aside as "
                       + aside + u" and a new one was started."_qs;
            if (c.Db.open())
                version = userVersion(c.Db, error);
        }
    }
    if (!version) {
        FWarning = u"The export history "_qs + FPath + u" cannot be used now: "_qs + error.text();
        return false;
    }
    if (*version > SchemaVersion) {
        FWarning = u"The export history "_qs + FPath + u" was written by a newer version of Quorvex; it is left alone."_qs;
        return false;
    }
    if (*version < SchemaVersion && !createSchema(c.Db)) {
        FWarning = u"The export history "_qs + FPath + u" could not be set up: "_qs + c.Db.lastError().text();
        return false;
    }
    return true;
}

std::vector<std::optional<TExportMark>> TExportHistory::Lookup(const std::vector<TExportKey> &keys)
{
    std::vector<std::optional<TExportMark>> marks(keys.size());
    if (keys.empty())
        return marks;
    TConnection c(FPath);
    if (!Open(c))
        return marks;
    // One range read per account instead of one query per row: a statement of 100,000 rows
    // costs a few scans, whatever the history holds outside its dates.
    QHash<QString, std::pair<QDate, QDate>> ranges;
    for (const TExportKey &key : keys) {
        auto &range = ranges[key.Account];
        if (!range.first.isValid() || key.Date < range.first)
            range.first = key.Date;
        if (!range.second.isValid() || key.Date > range.second)
            range.second = key.Date;
    }
    // The file and time texts of each known row; the time is read only for the rows that match.
    QHash<TRowKey, std::pair<QString, QString>> known;
    QSqlQuery query(c.Db);
    query.setForwardOnly(true);
    query.prepare(u"SELECT date, amount, payee, memo, occurrence, file, exported_at FROM exported"
                  u" WHERE account = ? AND date BETWEEN ? AND ?"_qs);
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        query.addBindValue(text(it.key()));
        query.addBindValue(text(it.value().first.toString(Qt::ISODate)));
        query.addBindValue(text(it.value().second.toString(Qt::ISODate)));
        if (!query.exec()) {
            FWarning = u"The export history "_qs + FPath + u" could not be read: "_qs + query.lastError().text();
            return marks;
        }
        while (query.next()) {
            const TRowKey row {it.key(), QDate::fromString(query.value(0).toString(), Qt::ISODate).toJulianDay(),
                               query.value(1).toLongLong(), query.value(2).toString(), query.value(3).toString(),
                               query.value(4).toInt()};
            known.insert(row, {query.value(5).toString(), query.value(6).toString()});
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = known.constFind(rowKey(keys[i], keys[i].Occurrence));
        if (found != known.cend())
            marks[i] = TExportMark {found->first, QDateTime::fromString(found->second, Qt::ISODate)};
    }
    return marks;
}

bool TExportHistory::Record(const std::vector<TExportKey> &keys, const QString &file, const QDateTime &when)
{
    TConnection c(FPath);
    if (!Open(c))
        return false;
    QSqlQuery query(c.Db);
    if (!query.exec(u"BEGIN IMMEDIATE"_qs)) {
        FWarning = u"The export history "_qs + FPath + u" is busy; this export was not remembered: "_qs
                   + query.lastError().text();
        return false;
    }
    query.prepare(u"INSERT OR IGNORE INTO exported VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_qs);
    const QString whenText = when.toUTC().toString(Qt::ISODate);
    for (const TExportKey &k : keys) {
        query.addBindValue(text(k.Account));
        query.addBindValue(text(k.Date.toString(Qt::ISODate)));
        query.addBindValue(k.Amount);
        query.addBindValue(text(k.Payee));
        query.addBindValue(text(k.Memo));
        query.addBindValue(k.Occurrence);
        query.addBindValue(file);
        query.addBindValue(whenText);
        if (!query.exec()) {
            FWarning = u"The export history "_qs + FPath + u" could not be written: "_qs + query.lastError().text();
            QSqlQuery(c.Db).exec(u"ROLLBACK"_qs);
            return false;
        }
    }
    query.finish();
    QSqlQuery commit(c.Db);
    if (!commit.exec(u"COMMIT"_qs)) {
        FWarning = u"The export history "_qs + FPath + u" could not be written: "_qs + commit.lastError().text();
        return false;
    }
    return true;
}

QStringList TExportHistory::Accounts()
{
    QStringList accounts;
    TConnection c(FPath);
    if (!Open(c))
        return accounts;
    QSqlQuery query(c.Db);
    if (query.exec(u"SELECT DISTINCT account FROM exported ORDER BY account"_qs)) {
        while (query.next())
            accounts.append(query.value(0).toString());
    }
    return accounts;
}

bool TExportHistory::Forget(const std::optional<QString> &account)
{
    TConnection c(FPath);
    if (!Open(c))
        return false;
    QSqlQuery query(c.Db);
    if (account) {
        query.prepare(u"DELETE FROM exported WHERE account = ?"_qs);
        query.addBindValue(text(*account));
    } else {
        query.prepare(u"DELETE FROM exported"_qs);
    }
    if (!query.exec()) {
        FWarning = u"The export history "_qs + FPath + u" could not be changed: "_qs + query.lastError().text();
        return false;
    }
    return true;
}
