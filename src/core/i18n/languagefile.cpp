// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/languagefile.h"

#include <algorithm>

QStringList TLanguageFile::DecodeLines(const QByteArray &data)
{
    QString text = QString::fromUtf8(data);
    // fromUtf8 keeps a leading byte-order mark as the character U+FEFF. Removing it keeps it out
    // of the first line, where it would stop a leading key such as "12 = x" from reading as
    // digits.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is one line end, so "a\r\nb" gives "a" and "b", not "a", ""
        // and "b".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end forms a final line. A trailing line end adds no empty line, so
    // "a\n" gives just "a".
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

TLanguageFile TLanguageFile::Parse(const QStringList &lines)
{
    TLanguageFile file;
    QString current = DefaultSectionName.toString();
    // Appending a section only when its first entry arrives means a header without entries leaves
    // no section, and a repeated header name appends a second section.
    TLanguageSection *open = nullptr; // the current section once its first entry arrived
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (IsSectionLine(line)) {
            current = SectionName(line);
            open = nullptr;
            continue;
        }
        if (!open) {
            file.FSections.append({current, {}});
            // open points into FSections. It is reset at every header, before the list can grow
            // again.
            open = &file.FSections.last();
        }
        open->Lines.append(line);
    }
    return file;
}

bool TLanguageFile::IsSectionLine(QStringView line)
{
    return line.contains(u'[');
}

QString TLanguageFile::SectionName(QStringView line)
{
    const qsizetype open = line.indexOf(u'[');
    if (open < 0)
        return QString();
    const qsizetype close = line.indexOf(u']', open + 1);
    // Examples: "  [TfmMain] x" gives "TfmMain", "[TfmMain" gives "TfmMain", and "[]" gives an
    // empty name.
    return (close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1)).toString();
}

TLanguageEntry TLanguageFile::ParseEntry(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    const QStringView key = (equals < 0 ? line : line.left(equals)).trimmed();
    TLanguageEntry entry;
    // Digits only: "+12", "0x1F" or "1e3" are no keys, and a number beyond the 16-bit key range
    // must not wrap onto another window's key.
    const bool digitsOnly = !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (digitsOnly) {
        bool ok = false;
        // Digits alone can still overflow: "70000" fails toUShort and reads as key 0, while
        // "00012" reads as 12.
        const ushort number = key.toUShort(&ok, 10);
        entry.Key = ok ? number : 0;
    }
    // Without "=", the value stays empty, and the window still receives the key with an empty
    // text.
    if (equals >= 0)
        entry.Value = line.mid(equals + 1).trimmed().toString();
    return entry;
}

const QStringList *TLanguageFile::Section(QStringView name) const
{
    for (const TLanguageSection &section : FSections) {
        // The first match in file order wins, and case is ignored: "tfmmain" finds a section
        // written "TfmMain".
        if (section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section.Lines;
    }
    return nullptr;
}

const QStringList *TLanguageFile::SectionOrDefault(QStringView name) const
{
    if (const QStringList *lines = Section(name))
        return lines;
    // The default section is looked up the same way, ignoring case.
    return Section(DefaultSectionName);
}
