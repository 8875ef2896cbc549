// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/storage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/inifile.h"

namespace
{

// Every scalar key lives in this section, and each list section's name starts with it.
const QString mainSection = QStringLiteral("main");

QString listSection(const QString &key)
{
    // For the key "Recent", the list's lines go into the section "main_Recent".
    return mainSection + u'_' + key;
}

// base + file when that file exists, else the file in the maker's folder under base (the
// folder is created when missing; a failure shows later as a file that cannot be written).
QString settingsFilePath(const QString &base, const QString &file)
{
    const QDir baseDir(base);
    if (QFileInfo::exists(baseDir.filePath(file)))
        return baseDir.filePath(file);
    const QString makerFolder = baseDir.filePath(QStringLiteral("Ledgerwick"));
    QDir().mkpath(makerFolder);
    return QDir(makerFolder).filePath(file);
}

// Function-local statics: each storage is made on first use and destroyed by ResetStorages or at
// program exit, when its destructor flushes.
std::unique_ptr<TStorage> &productInstance()
{
    static std::unique_ptr<TStorage> storage;
    return storage;
}

std::unique_ptr<TStorage> &makerInstance()
{
    static std::unique_ptr<TStorage> storage;
    return storage;
}

} // namespace

TStorage::TStorage() = default;

TStorage::~TStorage()
{
    // Writes pending changes on destruction; for a read-only or unbound storage Flush does
    // nothing.
    Flush();
}

void TStorage::AssignFile(const QString &aFileName)
{
    // The first flush saves the old file before it is released; the last one writes the new file
    // at once, creating it when missing.
    Flush();
    FIni.reset();
    FIniFileName = aFileName;
    FIni = std::make_unique<TIniFile>(aFileName);
    Flush();
}

void TStorage::WriteString(const QString &key, const QString &value)
{
    if (TIniFile *ini = Writable())
        ini->WriteString(mainSection, key, value);
}

QString TStorage::ReadString(const QString &key, const QString &defaultValue) const
{
    return FIni ? FIni->ReadString(mainSection, key, defaultValue) : defaultValue;
}

void TStorage::WriteInteger(const QString &key, int value)
{
    WriteString(key, QString::number(value));
}

int TStorage::ReadInteger(const QString &key, int defaultValue) const
{
    bool ok = false;
    // Reads base 10 only, so "7" gives 7, while "", "0x10" or "abc" give the default.
    const int value = ReadString(key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void TStorage::WriteBoolean(const QString &key, bool value)
{
    WriteInteger(key, value ? 1 : 0);
}

bool TStorage::ReadBoolean(const QString &key, bool defaultValue) const
{
    // The default goes through as 1 or 0, so a stored "2" reads true and a non-number gives the
    // default back.
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

void TStorage::WriteStringList(const QString &key, const QStringList &list)
{
    if (!Writable())
        return;
    // The count, the erase and all the lines reach the file in a single write.
    const TIniFile::UpdateBatch batch(*FIni);
    if (list.isEmpty())
        FIni->DeleteKey(mainSection, key);
    else
        FIni->WriteString(mainSection, key, QString::number(list.size()));
    const QString section = listSection(key);
    // Erasing the old section first drops the lines beyond the new length: a list shrunk from 5 to
    // 3 loses the keys "3" and "4".
    if (FIni->SectionExists(section))
        FIni->EraseSection(section);
    for (qsizetype i = 0; i < list.size(); ++i)
        FIni->WriteString(section, QString::number(i), list.at(i));
}

void TStorage::ReadStringList(const QString &key, QStringList &list) const
{
    list.clear();
    // A missing key or an unbound file gives a count of 0, and then no line is read.
    const int count = ReadInteger(key, 0);
    if (!FIni || count <= 0)
        return;
    const QString section = listSection(key);
    for (int i = 0; i < count; ++i) {
        const QString line = FIni->ReadString(section, QString::number(i), QString());
        // Empty lines are skipped, so the result can be shorter than the stored count, and an
        // empty string written into a list is lost on reading.
        if (!line.isEmpty())
            list.append(line);
    }
}

void TStorage::DeleteValue(const QString &key)
{
    if (TIniFile *ini = Writable())
        ini->DeleteKey(mainSection, key);
}

bool TStorage::ValueStored(const QString &key) const
{
    return FIni && FIni->ValueExists(mainSection, key);
}

struct TStorageBatch::TOpen
{
    explicit TOpen(TIniFile &ini) : Batch(ini) {}
    TIniFile::UpdateBatch Batch;
};

TStorageBatch::TStorageBatch(TStorage &storage)
{
    // For a read-only or unbound storage FOpen stays null, so this batch defers nothing.
    if (TIniFile *ini = storage.Writable())
        FOpen = std::make_unique<TOpen>(*ini);
}

TStorageBatch::~TStorageBatch() = default;

void TStorage::Flush()
{
    if (TIniFile *ini = Writable())
        ini->UpdateFile();
}

TStorage &ProductStorage()
{
    std::unique_ptr<TStorage> &storage = productInstance();
    // Made lazily, so a call before InitStorages gives an unbound storage whose reads return their
    // defaults.
    if (!storage)
        storage = std::make_unique<TStorage>();
    return *storage;
}

TStorage &MakerStorage()
{
    std::unique_ptr<TStorage> &storage = makerInstance();
    if (!storage)
        storage = std::make_unique<TStorage>();
    return *storage;
}

void InitStorages(const QString &name)
{
    InitStorages(name, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void InitStorages(const QString &name, const QString &applicationDataFolder)
{
    // An empty name leaves the product storage as it was, unbound on a first call.
    if (!name.isEmpty())
        ProductStorage().AssignFile(settingsFilePath(applicationDataFolder, name + u".ini"_qs));
    MakerStorage().AssignFile(settingsFilePath(applicationDataFolder, QStringLiteral("ledgerwick.ini")));
}

void ResetStorages()
{
    // Each destroyed storage flushes in its destructor, and the next ProductStorage or
    // MakerStorage call makes a fresh unbound one.
    productInstance().reset();
    makerInstance().reset();
}
