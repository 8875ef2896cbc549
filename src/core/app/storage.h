// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class TIniFile;

// One INI settings file. Scalars are keys of the section "main"; a string list under key K is
// its line count under K in "main" plus the section "main_K" with the keys "0", "1", … in list
// order. Booleans are written "1"/"0" and any integer other than 0 reads as true. Every write
// reaches the file at once. While no file is bound, reads give their default and writes, deletes
// and flushes do nothing.
class TStorage
{
public:
    TStorage();
    ~TStorage(); // flushes
    TStorage(const TStorage &) = delete;
    TStorage &operator=(const TStorage &) = delete;

    // Flushes and releases the current file, binds aFileName and writes it at once (creating it
    // when missing; its folder must exist).
    void AssignFile(const QString &aFileName);
    const QString &FileName() const { return FIniFileName; }

    void WriteString(const QString &key, const QString &value);
    QString ReadString(const QString &key, const QString &defaultValue) const;
    void WriteInteger(const QString &key, int value);
    // The default when the key is missing or its value is not a whole number.
    int ReadInteger(const QString &key, int defaultValue) const;
    void WriteBoolean(const QString &key, bool value);
    bool ReadBoolean(const QString &key, bool defaultValue) const;
    // An empty list deletes the count and the list section.
    void WriteStringList(const QString &key, const QStringList &list);
    // Replaces list with the stored lines; empty or missing lines are skipped.
    void ReadStringList(const QString &key, QStringList &list) const;

    void DeleteValue(const QString &key);
    bool ValueStored(const QString &key) const;
    void Flush();

    // A read-only storage reads its file as usual but never writes it: writes, deletes and
    // flushes (also those of AssignFile and of destruction) do nothing. A quiet conversion binds
    // its storages this way, so running it leaves the settings files as they were.
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool ReadOnly() const { return FReadOnly; }

private:
    friend class TStorageBatch;
    // The INI object, or null while no file is bound or while the storage is read-only for
    // writing (see Writable()).
    TIniFile *Writable() const { return FReadOnly ? nullptr : FIni.get(); }

    QString FIniFileName;
    std::unique_ptr<TIniFile> FIni;
    bool FReadOnly = false;
};

// Writes to a storage while a batch is open reach its file once, when the outermost batch ends
// (one atomic replacement instead of one per key). Nothing happens for an unbound or read-only
// storage.
class TStorageBatch
{
public:
    explicit TStorageBatch(TStorage &storage);
    ~TStorageBatch();
    TStorageBatch(const TStorageBatch &) = delete;
    TStorageBatch &operator=(const TStorageBatch &) = delete;

private:
    struct TOpen;
    std::unique_ptr<TOpen> FOpen;
};

// The product settings file («Quorvex.ini»): every setting of this program.
TStorage &ProductStorage();
// The maker settings file ("ledgerwick.ini"), shared with the maker's other programs: its
// folder holds the mapping profiles and the language files. This program stores no key in it.
TStorage &MakerStorage();

// Binds both storages. A settings file lying directly in the application-data folder is used
// where it is; otherwise the file goes in its "Ledgerwick" sub-folder, created when missing.
// The product file is name + ".ini" (not bound when name is empty); the maker file is
// "ledgerwick.ini". The first form uses the user's configuration folder
// (QStandardPaths::GenericConfigLocation, which follows XDG_CONFIG_HOME).
void InitStorages(const QString &name);
void InitStorages(const QString &name, const QString &applicationDataFolder);
// Flushes both storages and leaves them unbound (tests).
void ResetStorages();
