// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What identifies one exported transaction: its account, date, amount (thousandths), payee and
// memo as read, and which of the transactions equal in all of those it is, counted from 1 in file
// order (two identical coffees on one day are occurrences 1 and 2). The texts share the row's
// (implicitly shared, so no copy); the account is one name held by the keys' owner
// (TLoadedExportKeys) for all rows of that account, never null.
struct TExportKey
{
    QString Payee;
    QString Memo;
    const QString *Account = nullptr;
    QDate Date;
    qint64 Amount = 0;
    int Occurrence = 1;
};

// Where and when a transaction was exported.
struct TExportMark
{
    QString File;
    QDateTime When;
};

// The earlier exports found for a list of keys: an export number per key and the mark of each
// export once, where a mark per key would copy the same file name onto every row.
class TExportMarks
{
public:
    // The mark of key `i`'s earlier export, or null when it has none.
    const TExportMark *operator[](std::size_t i) const;
    std::size_t size() const { return FExportOf.size(); }
    // How many keys have an earlier export.
    std::size_t Found() const;

private:
    friend class TExportHistory;
    std::vector<qint64> FExportOf; // of each key; 0 for none
    QHash<qint64, TExportMark> FExports;
};

// The history of exported transactions: a small SQLite database (schema version in its
// user_version; an older file is brought up to date when opened) in the user's data folder. Every call opens the file, does its work in one
// transaction and closes it again, so several program instances can export at once; a writer
// waits up to a few seconds for another. Nothing here is needed to convert: a call that cannot use
// the database answers empty or false and leaves a warning in LastWarning(). A file that is no
// database (damaged) is renamed aside with a ".damaged" suffix and a new one is made.
class TExportHistory
{
public:
    static constexpr int SchemaVersion = 2;

    // path: the database file; empty means DefaultPath().
    explicit TExportHistory(QString path = {});

    // <data folder>/Ledgerwick/Quorvex/export-history.sqlite, the data folder being
    // $XDG_DATA_HOME (~/.local/share); SetLocation overrides it for the whole process (tests).
    static QString DefaultPath();
    static void SetLocation(const QString &path);
    static void ResetLocation();

    // Numbers the occurrences of `keys` (a statement's in file order) from 1 for each kind.
    static void NumberOccurrences(std::span<TExportKey> keys);

    // For each key, the mark of its earlier export, or none.
    TExportMarks Lookup(std::span<const TExportKey> keys);
    // Remembers the keys as exported to `file` at `when`, all or none. An occurrence already
    // remembered keeps its first export. `commitWhen`, when set, is asked once the rows are added
    // and before they are committed (the transaction holds the database's write lock meanwhile):
    // false rolls everything back and Record returns false without a warning.
    bool Record(std::span<const TExportKey *const> keys, const QString &file, const QDateTime &when,
                const std::function<bool()> &commitWhen = {});
    // The accounts with a history (an empty name for statements that name none).
    QStringList Accounts();
    // Forgets one account's history, or everything with no account.
    bool Forget(const std::optional<QString> &account);

    // Why the last call could not use the database (empty when it could); also set when a damaged
    // file was set aside.
    const QString &LastWarning() const { return FWarning; }
    const QString &Path() const { return FPath; }

    class TConnection;

private:
    // Opens the file, making it (and its folder) when missing and setting a damaged one aside;
    // false with the warning set when it cannot be used.
    bool Open(TConnection &c);
    // The export of each key found in the history, in exportOf (0 for none).
    bool FindExports(TConnection &c, std::span<const TExportKey> keys, std::vector<qint64> &exportOf);
    // The marks of the exports among `ids` (0 for none).
    QHash<qint64, TExportMark> ExportsOf(TConnection &c, const std::vector<qint64> &ids);
    // Adds the keys not yet remembered to the export `exportId`, inside the caller's transaction.
    bool RecordRows(TConnection &c, std::span<const TExportKey *const> keys, qint64 exportId);

    QString FPath;
    QString FWarning;
};
