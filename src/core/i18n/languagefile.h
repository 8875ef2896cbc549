// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One section of a language file: the window class it is for and its entry lines as written.
struct TLanguageSection
{
    QString Name;
    QStringList Lines;
};

// One «key = text» entry line.
struct TLanguageEntry
{
    quint16 Key = 0;
    QString Value;
};

// A language file read into sections. The format, line by line:
//   - an empty line is skipped;
//   - a line holding "[" anywhere starts a section named by the text between the first "[" and
//     the next "]" (to the end of the line without one). A translated text holding "[" therefore
//     starts a section and is lost as an entry;
//   - any other line is an entry «key = text» of the current section; entries before the first
//     section line belong to the section "---default---".
// A section exists only once an entry line arrives. A repeated section name makes a second
// section; lookups find the first.
class TLanguageFile
{
public:
    static constexpr QStringView DefaultSectionName = u"---default---";

    // The text of a language file as lines: UTF-8, a byte-order mark dropped, lines ending in
    // CR LF, LF or CR.
    static QStringList DecodeLines(const QByteArray &data);
    // The sections of the given lines, in file order.
    static TLanguageFile Parse(const QStringList &lines);
    // Whether a line starts a section, and the section name it gives.
    static bool IsSectionLine(QStringView line);
    static QString SectionName(QStringView line);
    // Splits an entry at its first "=" and trims both parts. A key that is not a whole decimal
    // number from 0 to 65535 reads as 0, which no window uses.
    static TLanguageEntry ParseEntry(QStringView line);

    const QList<TLanguageSection> &Sections() const { return FSections; }
    // The first section with this name, ignoring case; nullptr when there is none.
    const QStringList *Section(QStringView name) const;
    // The named section, else the default section, else nullptr.
    const QStringList *SectionOrDefault(QStringView name) const;
    void Clear() { FSections.clear(); }

private:
    QList<TLanguageSection> FSections;
};
