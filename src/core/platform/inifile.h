// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An INI file with the semantics of Windows profile files: [sections] of key=value lines,
// sections and keys matched without regard to case, the order of sections and keys kept, the
// first of duplicate keys counting. The whole file is held in memory; every change is written
// to disk at once, through a temporary file in the same folder that is renamed over the old
// one, so a write that is interrupted leaves the old file as it was.
//
// Values are kept exactly as written (leading and trailing blanks included); the key is the
// text before the first "=" with blanks trimmed, the value everything after it. A value is one
// line: line breaks in it are written as spaces. Comment lines (";" or "#") and blank lines of
// a file are kept in place when the file is written back. Files are written as UTF-8; reading
// honours a UTF-8 or UTF-16 byte-order mark, and a file that is not valid UTF-8 is read in the
// ANSI code page of the locale record.
class TIniFile
{
public:
    // Reads fileName when it exists; a missing or unreadable file gives an empty INI file.
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return FFileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    bool WriteString(const QString &section, const QString &key, const QString &value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Section names in file order.
    QStringList ReadSections() const;
    // Key names of a section in file order; empty for a missing section.
    QStringList ReadSection(const QString &section) const;

    bool EraseSection(const QString &section);
    bool DeleteKey(const QString &section, const QString &key);

    // Writes the whole file. Answers false, keeping the old file and setting ErrorString, when
    // the file cannot be written (the changes stay in memory and go out with the next write).
    bool UpdateFile();
    const QString &ErrorString() const { return FErrorString; }

    // While an update batch is open, changes are kept in memory; closing the outermost batch
    // writes the file once. Use for many writes that belong together (a string list).
    class UpdateBatch
    {
    public:
        explicit UpdateBatch(TIniFile &ini) : FIni(ini) { ++FIni.FBatchDepth; }
        ~UpdateBatch();
        UpdateBatch(const UpdateBatch &) = delete;
        UpdateBatch &operator=(const UpdateBatch &) = delete;

    private:
        TIniFile &FIni;
    };

private:
    struct Line
    {
        QString Key;   // empty for a comment or blank line
        QString Value; // the value, or the whole comment line
    };
    struct Section
    {
        QString Name;
        QList<Line> Lines;
        QHash<QString, qsizetype> Index; // case-folded key -> position of its first line

        qsizetype find(const QString &key) const;
        void reindex();
    };

    Section *findSection(const QString &section);
    const Section *findSection(const QString &section) const;
    void parse(const QString &text);
    QString serialize() const;
    bool changed();

    QString FFileName;
    QList<Section> FSections; // a leading nameless section holds lines before the first header
    QHash<QString, qsizetype> FSectionIndex;
    QString FErrorString;
    int FBatchDepth = 0;
};
