// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One SQLite statement prepared on the connection of an open QSqlDatabase (its driver's native
// handle), for the loops that run once per transaction: Qt SQL passes every bound and every read
// value through a QVariant, which costs more than SQLite's own work on a row. Finalized when it
// goes, so it must go before the database is closed.
class TSqliteStatement
{
public:
    // Not Ok() when the database is no open SQLite connection or the SQL does not compile.
    TSqliteStatement(const QSqlDatabase &db, const char *sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement &) = delete;
    TSqliteStatement &operator=(const TSqliteStatement &) = delete;

    bool Ok() const { return FStatement != nullptr; }
    // SQLite's message for the last failure on the connection.
    QString Error() const;

    // Parameters count from 1. The bound text is not copied: it must stay until the next Reset.
    void BindText(int parameter, QStringView text);
    void BindUtf8(int parameter, QByteArrayView text);
    void BindInt(int parameter, qint64 value);
    // Runs to the next row: true with a row to read, false when done (Done()) or failed.
    bool Step();
    bool Done() const { return FDone; }
    // Ready to bind and run again.
    void Reset();
    // The rows the last run changed.
    int Changes() const;

    // Columns count from 0. The text is UTF-8 and valid until the next Step or Reset.
    QByteArrayView Text(int column) const;
    qint64 Int(int column) const;

private:
    sqlite3 *FDb = nullptr;
    sqlite3_stmt *FStatement = nullptr;
    bool FDone = false;
};
