// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/history/sqlitestatement.h"

#include <cstring>

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace
{

// The connection under Qt's SQLite driver; Qt documents this use of QSqlDriver::handle().
sqlite3 *nativeHandle(const QSqlDatabase &db)
{
    // A closed database or one without a driver has no connection to hand out; the statement built
    // on this null stays not Ok(), and Changes() then answers 0.
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The handle arrives as a QVariant holding a pointer; the type-name check makes sure it is
    // SQLite's connection before the cast reads it, so any other driver gives null rather than a
    // misread pointer.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

TSqliteStatement::TSqliteStatement(const QSqlDatabase &db, const char *sql) : FDb(nativeHandle(db))
{
    // -1 lets SQLite read the SQL up to its terminating zero; a failed compile leaves the
    // statement null, which Ok() reports and Error() explains.
    if (FDb && sqlite3_prepare_v2(FDb, sql, -1, &FStatement, nullptr) != SQLITE_OK)
        FStatement = nullptr;
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(FStatement);
}

QString TSqliteStatement::Error() const
{
    return FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : u"no SQLite connection"_qs;
}

void TSqliteStatement::BindText(int parameter, QStringView text)
{
    // An empty view may carry no pointer, which SQLite would bind as NULL.
    static const char16_t empty = 0;
    const void *data = text.isEmpty() ? &empty : static_cast<const void *>(text.utf16());
    // The length is in bytes, two per UTF-16 unit: a 5-character payee binds 10. SQLITE_STATIC
    // makes SQLite keep the pointer instead of a copy.
    sqlite3_bind_text16(FStatement, parameter, data, int(text.size() * 2), SQLITE_STATIC);
}

void TSqliteStatement::BindUtf8(int parameter, QByteArrayView text)
{
    static const char empty = 0;
    sqlite3_bind_text(FStatement, parameter, text.isEmpty() ? &empty : text.data(), int(text.size()), SQLITE_STATIC);
}

void TSqliteStatement::BindInt(int parameter, qint64 value)
{
    sqlite3_bind_int64(FStatement, parameter, value);
}

bool TSqliteStatement::Step()
{
    const int result = sqlite3_step(FStatement);
    // A finished run and a failure both return false from Step; FDone tells them apart.
    FDone = result == SQLITE_DONE;
    return result == SQLITE_ROW;
}

void TSqliteStatement::Reset()
{
    sqlite3_reset(FStatement);
    FDone = false;
}

int TSqliteStatement::Changes() const
{
    return FDb ? sqlite3_changes(FDb) : 0;
}

QByteArrayView TSqliteStatement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(FStatement, column));
    return {text, sqlite3_column_bytes(FStatement, column)};
}

qint64 TSqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(FStatement, column);
}
