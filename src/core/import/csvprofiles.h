// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

struct TCSVConfig;

// The outcome of loading or saving a mapping profile.
struct TCSVProfileResult
{
    enum class Code {
        Ok,
        InvalidName, // empty, or would leave the profile folder ("/", "\", "..")
        CannotRead,  // the file is missing or unreadable
        CannotWrite, // the folder or the file cannot be written; an existing file is unchanged
    };
    Code ResultCode = Code::Ok;
    QString Details; // the file and the system's reason

    bool Ok() const { return ResultCode == Code::Ok; }
};

// Mapping profiles: one TCSVConfig per file «<name>.csvmap» in the folder "CSV Mappings" beside
// the maker settings file. Files are written in the ANSI code page of the locale record without
// a byte-order mark, or as UTF-8 with a mark when that page cannot hold every character; they
// are read honouring a UTF-8 or UTF-16 byte-order mark, else in that code page. Class-level
// operations only.
class TCSVProfiles
{
public:
    TCSVProfiles() = delete;

    static inline const QString Extension = QStringLiteral(".csvmap");

    // The profile folder of the bound maker storage, created when missing; empty while the maker
    // storage is not bound.
    static QString Folder();
    // "CSV Mappings" in the folder of the given maker settings file (not created).
    static QString FolderFor(const QString &makerSettingsFile);

    // A name that stays inside the profile folder: not empty or blank, no "/" or "\", no "..",
    // no NUL character.
    static bool IsValidName(const QString &name);
    // folder/name.csvmap; empty for an invalid name.
    static QString FileName(const QString &folder, const QString &name);

    // The profiles of the folder: file names without the extension, sorted ignoring case.
    static QStringList Names(const QString &folder);
    // currentProfile when it is not empty, else "Mapping" + the smallest n >= 1 whose file does
    // not exist in the folder.
    static QString SuggestName(const QString &folder, const QString &currentProfile);

    // Reads the profile into config (see LoadCSVConfig). On failure config is left unchanged.
    static TCSVProfileResult Load(const QString &folder, const QString &name, TCSVConfig &config);
    // Writes config as the profile, replacing an existing one, through a temporary file so that
    // a failed write keeps the old profile. Creates the folder when missing.
    static TCSVProfileResult Save(const QString &folder, const QString &name, const TCSVConfig &config);

    // The bytes of a profile file and back: lines ended by CR LF in the ANSI page, or as UTF-8
    // after a byte-order mark when the page cannot hold a character of them.
    static QByteArray EncodeLines(const QStringList &lines);
    static QStringList DecodeLines(const QByteArray &bytes);
};
