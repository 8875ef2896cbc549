// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/exporthistory.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <cmath>
#include <memory>
#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QVariant>

#include "core/history/sqlitestatement.h"
#include "core/model/parsedtransaction.h"

namespace
{

QString locationOverride;

const QString driver = QStringLiteral("QSQLITE");
// SQLite's "busy" and "locked": another instance holds the file; anything else failing on a
// file that opened is damage («file is not a database», «database disk image is malformed»).
const QStringList busyCodes = {u"5"_qs, u"6"_qs};

// Schema 2: one row per export (the file and the time) and one per transaction, pointing at its
// export. The transactions are a WITHOUT ROWID table, stored in their key's order: an insert or
// a lookup walks one B-tree instead of a table and its key index.
const QStringList schemaStatements = {
    u"CREATE TABLE exports (id INTEGER PRIMARY KEY, file TEXT NOT NULL, exported_at TEXT NOT NULL)"_qs,
    u"CREATE TABLE exported ("
    u" account TEXT NOT NULL, date TEXT NOT NULL, amount INTEGER NOT NULL,"
    u" payee TEXT NOT NULL, memo TEXT NOT NULL, occurrence INTEGER NOT NULL,"
    u" export INTEGER NOT NULL REFERENCES exports (id),"
    u" PRIMARY KEY (account, date, amount, payee, memo, occurrence)) WITHOUT ROWID"_qs,
};

// Schema 1 held the file and time on every transaction row.
const QStringList migrationFrom1 = {
    u"ALTER TABLE exported RENAME TO exported_1"_qs,
    schemaStatements[0],
    schemaStatements[1],
    u"INSERT INTO exports (file, exported_at) SELECT DISTINCT file, exported_at FROM exported_1"_qs,
    u"INSERT INTO exported SELECT o.account, o.date, o.amount, o.payee, o.memo, o.occurrence, e.id"
    u" FROM exported_1 AS o JOIN exports AS e ON e.file = o.file AND e.exported_at = o.exported_at"_qs,
    u"DROP TABLE exported_1"_qs,
};

QString uniqueConnectionName()
{
    static std::atomic<int> counter {0};
    return u"quorvex-export-history-"_qs + QString::number(++counter);
}

// A date as a number that orders and compares as its text in the history does: yyyymmdd for
// what QDate::toString(Qt::ISODate) writes, 0 for the empty text it stands for when the date is
// invalid or beyond year 9999.
qint64 dateNumber(QDate date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return 0;
    return qint64(year) * 10000 + month * 100 + day;
}

// The number of a date as the history holds it: «2026-03-01» or empty; -1 for any other text,
// which no date of a statement matches.
qint64 dateNumber(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return -1;
    qint64 number = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// The numbers of dates (dateNumber) met in runs: a statement's rows come a day at a time, so
// each run's date is converted once.
class TDayNumbers
{
public:
    qint64 operator()(QDate day)
    {
        if (!FAny || day != FDay) {
            FAny = true;
            FDay = day;
            FNumber = dateNumber(day);
        }
        return FNumber;
    }

private:
    bool FAny = false;
    QDate FDay;
    qint64 FNumber = 0;
};

// The date of a number as the history writes it («2026-03-01», empty for 0), the form
// QDate::toString(Qt::ISODate) gives, without its cost on every row.
struct TIsoDate
{
    explicit TIsoDate(qint64 number)
    {
        if (number <= 0)
            return;
        const auto year = int(number / 10000), month = int(number / 100 % 100), day = int(number % 100);
        for (const auto &[value, width] : {std::pair {year, 4}, {month, 2}, {day, 2}}) {
            if (Size)
                Text[Size++] = '-';
            for (int i = width - 1, rest = value; i >= 0; --i, rest /= 10)
                Text[Size + i] = char('0' + rest % 10);
            Size += width;
        }
    }
    explicit TIsoDate(QDate date) : TIsoDate(dateNumber(date)) { }
    QByteArrayView View() const { return {Text, Size}; }

    char Text[10] = {};
    qsizetype Size = 0;
};

// Equal keys but for their occurrence. The keys of one owner share one name per account.
bool sameTransaction(const TExportKey &a, const TExportKey &b)
{
    return a.Amount == b.Amount && a.Date == b.Date && (a.Account == b.Account || *a.Account == *b.Account)
           && a.Payee == b.Payee && a.Memo == b.Memo;
}

// By the numbers and the text lengths alone: rows of one day and amount whose texts have the same
// lengths are rare, and sameTransaction compares the texts. Hashing every text cost more than
// the rest of numbering a statement.
size_t transactionHash(const TExportKey &k)
{
    return qHashMulti(0, k.Date.toJulianDay(), k.Amount, k.Account->size(), k.Payee.size(), k.Memo.size());
}

// An open-addressing table of positions (stored plus one, 0 marking a free slot) beside their
// hashes, sized to at most half full; a statement of 100,000 rows costs one allocation, where a
// QHash of keys grows a node per row.
class TPositionTable
{
public:
    explicit TPositionTable(std::size_t count) : FSlots(std::bit_ceil(std::max<std::size_t>(2 * count, 16))) { }

    // Stores `position` under `hash`, replacing the first stored position for which
    // replaces(position) is true.
    template <typename TReplaces>
    void Put(size_t hash, std::size_t position, TReplaces replaces)
    {
        for (std::size_t s = hash & mask();; s = (s + 1) & mask()) {
            TSlot &slot = FSlots[s];
            if (slot.Position == 0 || (slot.Hash == hash && replaces(slot.Position - 1))) {
                slot = {hash, position + 1};
                return;
            }
        }
    }

private:
    struct TSlot
    {
        size_t Hash = 0;
        std::size_t Position = 0;
    };
    std::size_t mask() const { return FSlots.size() - 1; }

    std::vector<TSlot> FSlots;
};

// A day of at most so many rows is numbered by comparing each row with the ones before it.
constexpr std::size_t pairwiseDay = 64;

// Numbers `keys` with a table of the latest key of each kind.
void numberByTable(std::span<TExportKey> keys)
{
    // Each slot holds the latest key of its kind met so far.
    TPositionTable latest(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TExportKey &key = keys[i];
        key.Occurrence = 1;
        latest.Put(transactionHash(key), i, [&](std::size_t j) {
            if (!sameTransaction(keys[j], key))
                return false;
            key.Occurrence = keys[j].Occurrence + 1;
            return true;
        });
    }
}

// Numbers a few keys by comparing each with those before it.
void numberPairwise(std::span<TExportKey> keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TExportKey &key = keys[i];
        key.Occurrence = 1;
        for (std::size_t j = i; j-- > 0;) {
            if (sameTransaction(keys[j], key)) {
                key.Occurrence = keys[j].Occurrence + 1;
                break;
            }
        }
    }
}

// Whether the dates of `keys` never go back to an earlier one, or never on to a later one: each
// day's rows then come together, and no kind of transaction reaches past its day.
bool datesInRuns(std::span<const TExportKey> keys)
{
    const auto byDate = [](const TExportKey &a, const TExportKey &b) { return a.Date < b.Date; };
    return std::is_sorted(keys.begin(), keys.end(), byDate) || std::is_sorted(keys.rbegin(), keys.rend(), byDate);
}

// UTF-8 copies of texts, as SQLite keeps them, in one buffer sized ahead: the views stay valid
// for its life, and a row costs no allocation.
class TUtf8Texts
{
public:
    // utf16Length: the length of all texts to be added; bytes: of all UTF-8 ones.
    explicit TUtf8Texts(qsizetype utf16Length, qsizetype bytes = 0)
        : FBuffer(std::size_t(FEncoder.requiredSpace(utf16Length) + bytes))
    {
    }

    QByteArrayView Add(QStringView text)
    {
        char *start = FBuffer.data() + FSize;
        const char *end = FEncoder.appendToBuffer(start, text);
        FSize += std::size_t(end - start);
        return {start, end - start};
    }
    QByteArrayView Add(QByteArrayView utf8)
    {
        char *start = FBuffer.data() + FSize;
        std::copy(utf8.begin(), utf8.end(), start);
        FSize += std::size_t(utf8.size());
        return {start, utf8.size()};
    }
    void Clear() { FSize = 0; }

private:
    // Stateless: a lone surrogate at the end of one text is not joined to the next.
    QStringEncoder FEncoder {QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<char> FBuffer;
    std::size_t FSize = 0;
};

// The keys of one account, ordered by date and amount as the history reads its rows, and the
// range of their dates. The history's rows and the keys are walked side by side: each is touched
// once, in order, where a table indexed by hash would miss the processor's caches on nearly every
// row of a large statement.
class TAccountKeys
{
public:
    TAccountKeys(std::span<const TExportKey> keys, const std::vector<std::size_t> &positions) : FKeys(keys)
    {
        FOrder.reserve(positions.size());
        TDayNumbers numberOf;
        qsizetype longest = 0;
        for (const std::size_t i : positions) {
            const TExportKey &k = keys[i];
            FOrder.push_back({qint32(numberOf(k.Date)), quint32(i), k.Amount});
            longest = std::max({longest, k.Payee.size(), k.Memo.size()});
        }
        SortOrder();
        FUtf8.emplace(longest);
    }
    TAccountKeys(const TAccountKeys &) = delete;
    TAccountKeys &operator=(const TAccountKeys &) = delete;

    qint64 First() const { return FOrder.empty() ? 0 : FOrder.front().Date; }
    qint64 Last() const { return FOrder.empty() ? 0 : FOrder.back().Date; }

    // The position of the key the history row `scan` stands on (date, amount, payee, memo,
    // occurrence in columns 0 to 4), or none. The rows must come ordered by date and amount.
    // Every field is compared exactly, the texts in UTF-8 as SQLite keeps them: a hash alone
    // could mark a new transaction as exported.
    std::optional<std::size_t> Find(const TSqliteStatement &scan)
    {
        const TEntry row {qint32(DateNumber(scan.Text(0))), 0, scan.Int(1)};
        while (FNext < FOrder.size() && FOrder[FNext] < row)
            ++FNext;
        std::optional<qint64> occurrence;
        for (std::size_t e = FNext; e < FOrder.size() && FOrder[e].SameDayAndAmount(row); ++e) {
            const TExportKey &k = FKeys[FOrder[e].Position];
            if (!occurrence)
                occurrence = scan.Int(4);
            if (k.Occurrence == *occurrence && SameText(scan.Text(2), k.Payee) && SameText(scan.Text(3), k.Memo))
                return FOrder[e].Position;
        }
        return std::nullopt;
    }

private:
    struct TEntry
    {
        qint32 Date; // as dateNumber gives it
        quint32 Position;
        qint64 Amount;
        bool operator<(const TEntry &o) const { return Date != o.Date ? Date < o.Date : Amount < o.Amount; }
        bool SameDayAndAmount(const TEntry &o) const { return Date == o.Date && Amount == o.Amount; }
    };

    // The history's rows come a day at a time: a date's text is read into a number once a run.
    qint64 DateNumber(QByteArrayView text)
    {
        if (!FDateKept || text != QByteArrayView(FDateText, FDateSize)) {
            FDateNumber = dateNumber(text);
            // A text too long to keep (no date) is read again on the next row.
            FDateKept = text.size() <= qsizetype(sizeof(FDateText));
            if (FDateKept) {
                FDateSize = text.size();
                std::copy_n(text.data(), FDateSize, FDateText);
            }
        }
        return FDateNumber;
    }
    // A statement lists its days in order, first or last day first: the entries then need sorting
    // by amount within each day only, a few rows at a time.
    void SortOrder()
    {
        const auto byDate = [](const TEntry &a, const TEntry &b) { return a.Date < b.Date; };
        if (std::is_sorted(FOrder.rbegin(), FOrder.rend(), byDate))
            std::reverse(FOrder.begin(), FOrder.end());
        if (!std::is_sorted(FOrder.begin(), FOrder.end(), byDate)) {
            std::sort(FOrder.begin(), FOrder.end());
            return;
        }
        for (auto first = FOrder.begin(); first != FOrder.end();) {
            const auto end = std::find_if(first, FOrder.end(), [&](const TEntry &e) { return e.Date != first->Date; });
            std::sort(first, end);
            first = end;
        }
    }
    // Whether `text` in UTF-8 is `utf8`: a UTF-16 unit takes one to three bytes.
    bool SameText(QByteArrayView utf8, const QString &text)
    {
        if (utf8.size() < text.size() || utf8.size() > 3 * text.size())
            return false;
        // Most statement texts are ASCII, a byte for each unit: compared so without encoding.
        // Texts of one length that are the same have nothing but ASCII (any other unit takes
        // more than a byte), so a difference read as Latin-1 is one in UTF-8 too; bytes that
        // agree as Latin-1 but are not all ASCII («Ã©» against the «é» of C3 A9) are encoded.
        if (utf8.size() == text.size()) {
            const QLatin1StringView bytes(utf8.data(), utf8.size());
            if (bytes != QStringView(text))
                return false;
            return QtPrivate::isAscii(bytes) || SameEncoded(utf8, text);
        }
        return SameEncoded(utf8, text);
    }
    bool SameEncoded(QByteArrayView utf8, const QString &text)
    {
        FUtf8->Clear();
        return FUtf8->Add(text) == utf8;
    }

    std::span<const TExportKey> FKeys;
    std::vector<TEntry> FOrder;
    std::size_t FNext = 0; // the first entry not before the last history row
    // The date text of the history's last row and its number.
    bool FDateKept = false;
    char FDateText[10] = {};
    qsizetype FDateSize = 0;
    qint64 FDateNumber = 0;
    std::optional<TUtf8Texts> FUtf8;
};

// Rows per INSERT: SQLite starts and ends a statement once for all of them, and keeps its place in
// the table from one to the next.
constexpr std::size_t insertRows = 64;

// INSERT OR IGNORE: an occurrence already remembered keeps its first export. The rows of one
// statement share their account (?1) and export (?2).
QByteArray insertSql(std::size_t rows)
{
    QByteArray sql = "INSERT OR IGNORE INTO exported VALUES ";
    for (std::size_t i = 0; i < rows; ++i) {
        const int p = 3 + int(i) * 5;
        sql += (i ? ", (?1" : "(?1") + QByteArray::number(p).prepend(", ?") + QByteArray::number(p + 1).prepend(", ?")
               + QByteArray::number(p + 2).prepend(", ?") + QByteArray::number(p + 3).prepend(", ?")
               + QByteArray::number(p + 4).prepend(", ?") + ", ?2)";
    }
    return sql;
}

// The most any one key's texts take.
qsizetype maxTextLength(std::span<const TExportKey *const> keys)
{
    qsizetype length = 0;
    for (const TExportKey *k : keys)
        length = std::max(length, k->Account->size() + k->Payee.size() + k->Memo.size());
    return length;
}

// Binds a key but its account to the five parameters after `offset`.
void bindRow(TSqliteStatement &insert, int offset, const TExportKey &k, TUtf8Texts &texts)
{
    insert.BindUtf8(offset + 1, texts.Add(TIsoDate(k.Date).View()));
    insert.BindInt(offset + 2, k.Amount);
    insert.BindUtf8(offset + 3, texts.Add(k.Payee));
    insert.BindUtf8(offset + 4, texts.Add(k.Memo));
    insert.BindInt(offset + 5, k.Occurrence);
}

const TExportKey &keyOf(const TExportKey &k)
{
    return k;
}
const TExportKey &keyOf(const TExportKey *k)
{
    return *k;
}

// The positions of the keys of each account.
template <typename TKey>
std::map<QString, std::vector<std::size_t>> positionsByAccount(std::span<TKey> keys)
{
    std::map<QString, std::vector<std::size_t>> accounts;
    std::vector<std::size_t> *current = nullptr;
    const QString *currentName = nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A statement's rows mostly come in runs of one account.
        const QString *name = keyOf(keys[i]).Account;
        if (!current || (name != currentName && *name != *currentName))
            current = &accounts[*name];
        currentName = name;
        current->push_back(i);
    }
    return accounts;
}

// The positions of one account's keys in the order of the table's primary key (UTF-16 order
// standing in for SQLite's UTF-8 one, which differs only beyond the surrogates). Inserted so,
// most rows land just after the one before, on the page SQLite has at hand.
std::vector<std::size_t> tableOrder(std::span<const TExportKey *const> keys, const std::vector<std::size_t> &positions)
{
    struct TEntry
    {
        qint64 Day;
        qint64 Amount;
        std::size_t Position;
    };
    std::vector<TEntry> entries;
    entries.reserve(positions.size());
    for (const std::size_t i : positions)
        entries.push_back({keys[i]->Date.toJulianDay(), keys[i]->Amount, i});
    std::sort(entries.begin(), entries.end(), [&](const TEntry &x, const TEntry &y) {
        if (x.Day != y.Day || x.Amount != y.Amount)
            return std::pair(x.Day, x.Amount) < std::pair(y.Day, y.Amount);
        const TExportKey &a = *keys[x.Position], &b = *keys[y.Position];
        if (const int payee = a.Payee.compare(b.Payee))
            return payee < 0;
        if (const int memo = a.Memo.compare(b.Memo))
            return memo < 0;
        return a.Occurrence < b.Occurrence;
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const TEntry &e : entries)
        order.push_back(e.Position);
    return order;
}

bool isBusy(const QSqlError &error)
{
    return busyCodes.contains(error.nativeErrorCode());
}

bool execAll(QSqlQuery &query, const QStringList &statements)
{
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            return false;
    }
    return true;
}

// BEGIN IMMEDIATE (the write lock, waiting for another instance) until Commit; rolled back when
// it goes uncommitted.
class TWriteTransaction
{
public:
    explicit TWriteTransaction(QSqlDatabase &db) : FDb(db), FBegun(QSqlQuery(db).exec(u"BEGIN IMMEDIATE"_qs)) { }
    ~TWriteTransaction()
    {
        if (FBegun)
            QSqlQuery(FDb).exec(u"ROLLBACK"_qs);
    }
    TWriteTransaction(const TWriteTransaction &) = delete;
    TWriteTransaction &operator=(const TWriteTransaction &) = delete;

    bool Begun() const { return FBegun; }
    bool Commit()
    {
        FBegun = !QSqlQuery(FDb).exec(u"COMMIT"_qs);
        return !FBegun;
    }

private:
    QSqlDatabase &FDb;
    bool FBegun;
};

} // namespace

// One opened database for the length of a call; closed and unregistered when it goes. SQLite's
// defaults stay: a rollback journal and synchronous=FULL, so a committed export survives a crash
// of the program and a power cut alike. They cost a few syncs per export, not per row; a
// write-ahead log would save little here and adds two files beside the database.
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

// Brings a new (version 0) or older file to the current schema. The version is read again under
// the write lock: another instance may have done it meanwhile.
bool upgradeSchema(QSqlDatabase &db)
{
    TWriteTransaction transaction(db);
    QSqlError error;
    const std::optional<int> version = transaction.Begun() ? userVersion(db, error) : std::nullopt;
    if (!version)
        return false;
    if (*version >= TExportHistory::SchemaVersion)
        return true;
    QSqlQuery query(db);
    return execAll(query, *version == 0 ? schemaStatements : migrationFrom1)
           && query.exec(u"PRAGMA user_version = "_qs + QString::number(TExportHistory::SchemaVersion))
           && transaction.Commit();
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

void TExportHistory::NumberOccurrences(std::span<TExportKey> keys)
{
    if (!datesInRuns(keys)) {
        numberByTable(keys);
        return;
    }
    for (std::size_t first = 0; first < keys.size();) {
        std::size_t end = first + 1;
        while (end < keys.size() && keys[end].Date == keys[first].Date)
            ++end;
        const std::span<TExportKey> day = keys.subspan(first, end - first);
        if (day.size() <= pairwiseDay)
            numberPairwise(day);
        else
            numberByTable(day);
        first = end;
    }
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
    if (*version < SchemaVersion && !upgradeSchema(c.Db)) {
        FWarning = u"The export history "_qs + FPath + u" could not be set up: "_qs + c.Db.lastError().text();
        return false;
    }
    return true;
}

const TExportMark *TExportMarks::operator[](std::size_t i) const
{
    if (FExportOf[i] == 0)
        return nullptr;
    const auto found = FExports.constFind(FExportOf[i]);
    return found == FExports.cend() ? nullptr : &*found;
}

std::size_t TExportMarks::Found() const
{
    std::size_t found = 0;
    for (std::size_t i = 0; i < size(); ++i)
        found += (*this)[i] != nullptr;
    return found;
}

TExportMarks TExportHistory::Lookup(std::span<const TExportKey> keys)
{
    TExportMarks marks;
    marks.FExportOf.assign(keys.size(), 0);
    if (keys.empty())
        return marks;
    TConnection c(FPath);
    if (!Open(c))
        return marks;
    if (!FindExports(c, keys, marks.FExportOf)) {
        std::fill(marks.FExportOf.begin(), marks.FExportOf.end(), 0);
        return marks;
    }
    marks.FExports = ExportsOf(c, marks.FExportOf);
    return marks;
}

bool TExportHistory::FindExports(TConnection &c, std::span<const TExportKey> keys, std::vector<qint64> &exportOf)
{
    // One range read per account instead of one query per row: a statement of 100,000 rows
    // costs a few scans, whatever the history holds outside its dates.
    // In the order of the table's key: TAccountKeys walks its keys alongside.
    TSqliteStatement scan(c.Db, "SELECT date, amount, payee, memo, occurrence, export FROM exported"
                                " WHERE account = ?1 AND date BETWEEN ?2 AND ?3 ORDER BY date, amount");
    if (!scan.Ok()) {
        FWarning = u"The export history "_qs + FPath + u" could not be read: "_qs + scan.Error();
        return false;
    }
    for (const auto &[account, positions] : positionsByAccount(keys)) {
        TAccountKeys accountKeys(keys, positions);
        const TIsoDate first(accountKeys.First()), last(accountKeys.Last());
        scan.BindText(1, account);
        scan.BindUtf8(2, first.View());
        scan.BindUtf8(3, last.View());
        while (scan.Step()) {
            if (const auto found = accountKeys.Find(scan))
                exportOf[*found] = scan.Int(5);
        }
        if (!scan.Done()) {
            FWarning = u"The export history "_qs + FPath + u" could not be read: "_qs + scan.Error();
            return false;
        }
        scan.Reset();
    }
    return true;
}

QHash<qint64, TExportMark> TExportHistory::ExportsOf(TConnection &c, const std::vector<qint64> &ids)
{
    // The rows of one export mostly come together.
    QSet<qint64> wanted;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != 0 && (i == 0 || ids[i] != ids[i - 1]))
            wanted.insert(ids[i]);
    }
    QHash<qint64, TExportMark> exports;
    QSqlQuery query(c.Db);
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT id, file, exported_at FROM exports"_qs)) {
        FWarning = u"The export history "_qs + FPath + u" could not be read: "_qs + query.lastError().text();
        return exports;
    }
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (wanted.contains(id))
            exports.insert(id, {query.value(1).toString(), QDateTime::fromString(query.value(2).toString(), Qt::ISODate)});
    }
    return exports;
}

bool TExportHistory::Record(std::span<const TExportKey *const> keys, const QString &file, const QDateTime &when,
                            const std::function<bool()> &commitWhen)
{
    TConnection c(FPath);
    if (!Open(c))
        return false;
    if (keys.empty())
        return true;
    TWriteTransaction transaction(c.Db);
    if (!transaction.Begun()) {
        FWarning = u"The export history "_qs + FPath + u" is busy; this export was not remembered: "_qs
                   + c.Db.lastError().text();
        return false;
    }
    QSqlQuery query(c.Db);
    query.prepare(u"INSERT INTO exports (file, exported_at) VALUES (?, ?)"_qs);
    query.addBindValue(file);
    query.addBindValue(when.toUTC().toString(Qt::ISODate));
    if (!query.exec() || !RecordRows(c, keys, query.lastInsertId().toLongLong())) {
        if (FWarning.isEmpty())
            FWarning = u"The export history "_qs + FPath + u" could not be written: "_qs + c.Db.lastError().text();
        return false;
    }
    if (commitWhen && !commitWhen())
        return false;
    if (!transaction.Commit()) {
        FWarning = u"The export history "_qs + FPath + u" could not be written: "_qs + c.Db.lastError().text();
        return false;
    }
    return true;
}

bool TExportHistory::RecordRows(TConnection &c, std::span<const TExportKey *const> keys, qint64 exportId)
{
    qint64 added = 0;
    TUtf8Texts texts(maxTextLength(keys) * qsizetype(insertRows), qsizetype(sizeof(TIsoDate::Text) * insertRows));
    std::unique_ptr<TSqliteStatement> full, shorter;
    for (const auto &[account, positions] : positionsByAccount(keys)) {
        const std::vector<std::size_t> order = tableOrder(keys, positions);
        for (std::size_t first = 0; first < order.size(); first += insertRows) {
            const std::size_t count = std::min(insertRows, order.size() - first);
            std::unique_ptr<TSqliteStatement> &insert = count == insertRows ? full : shorter;
            // The last and shorter batch of an account gets a statement of its own.
            if (!insert || count != insertRows)
                insert = std::make_unique<TSqliteStatement>(c.Db, insertSql(count).constData());
            texts.Clear();
            insert->BindText(1, account);
            insert->BindInt(2, exportId);
            for (std::size_t i = 0; i < count; ++i)
                bindRow(*insert, 2 + int(i) * 5, *keys[order[first + i]], texts);
            insert->Step();
            if (!insert->Done()) {
                FWarning = u"The export history "_qs + FPath + u" could not be written: "_qs + insert->Error();
                return false;
            }
            added += insert->Changes();
            insert->Reset();
        }
    }
    // An export that added nothing leaves no row of its own.
    if (added == 0) {
        QSqlQuery query(c.Db);
        query.prepare(u"DELETE FROM exports WHERE id = ?"_qs);
        query.addBindValue(exportId);
        return query.exec();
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
    TWriteTransaction transaction(c.Db);
    QSqlQuery query(c.Db);
    if (account) {
        query.prepare(u"DELETE FROM exported WHERE account = ?"_qs);
        query.addBindValue(account->isNull() ? u""_qs : *account);
    } else {
        query.prepare(u"DELETE FROM exported"_qs);
    }
    // The exports none of whose transactions are left go with them.
    if (!transaction.Begun() || !query.exec()
        || !query.exec(u"DELETE FROM exports WHERE id NOT IN (SELECT export FROM exported)"_qs) || !transaction.Commit()) {
        FWarning = u"The export history "_qs + FPath + u" could not be changed: "_qs
                   + (query.lastError().isValid() ? query.lastError() : c.Db.lastError()).text();
        return false;
    }
    return true;
}
