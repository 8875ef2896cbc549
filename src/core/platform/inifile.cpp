// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/inifile.h"

#include <QFile>
#include <QStringDecoder>

#include "core/platform/atomicfile.h"
#include "core/platform/codepage.h"
#include "core/platform/localeinfo.h"

namespace
{

// Every lookup in both indexes goes through this case folding, so "Language", "language" and
// "LANGUAGE" find the same section or key.
QString fold(const QString &text)
{
    return text.toCaseFolded();
}

// Files written by Windows programs are UTF-16 or ANSI; ours are UTF-8.
QString decodeFile(const QByteArray &bytes)
{
    // The three bytes of the UTF-8 mark are dropped before decoding, and the rest is taken as
    // UTF-8 with no fallback, so invalid bytes after a mark become replacement characters.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    // Without a mark the bytes are decoded as strict UTF-8 first; any error makes the whole file
    // be decoded again in the ANSI code page of the process-wide locale record, so a plain ASCII
    // file always stays on the UTF-8 path.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePage::Decode(bytes, LocaleInfo().AnsiCodePage);
    return text;
}

// Lines end in CR LF, LF or CR; a final line break does not start another line.
QList<QStringView> splitLines(QStringView text)
{
    // For example "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b": an empty
    // line between breaks is kept.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes a final line; when the text ends in a break, start equals
    // the size and no empty line is added.
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// serialize writes one text line per entry, so a break left in a value would split it into new
// lines on the next read; "a\r\nb" becomes "a  b" with two spaces.
QString oneLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

qsizetype TIniFile::Section::find(const QString &key) const
{
    // The key is trimmed like the keys parse stores, then folded; -1 means no line has it.
    return Index.value(fold(key.trimmed()), -1);
}

void TIniFile::Section::reindex()
{
    // Built from scratch because removing lines shifts every later position; parse and DeleteKey
    // call it after changing Lines.
    Index.clear();
    // Backwards, so that the first of duplicate keys is the one found.
    for (qsizetype i = Lines.size() - 1; i >= 0; --i) {
        if (!Lines.at(i).Key.isEmpty())
            Index.insert(fold(Lines.at(i).Key), i);
    }
}

TIniFile::UpdateBatch::~UpdateBatch()
{
    // Only the outermost batch writes; the result of the write is dropped here, so a failure shows
    // only in ErrorString.
    if (--FIni.FBatchDepth == 0)
        FIni.UpdateFile();
}

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName)
{
    // The nameless part is created before reading, so FSections is never empty and parse can start
    // at FSections.first(); it never gets an entry in FSectionIndex.
    FSections.append(Section());
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        parse(decodeFile(file.readAll()));
}

// A file looks like
//     ; comment
//     [main]
//     language=de
//     0=A*=Amazon        <- key "0", value "A*=Amazon"
// A section named twice is read as one (the lines of the second join the first). Lines that
// are neither a header nor key=value are kept as they are.
void TIniFile::parse(const QString &text)
{
    // Appending a section may move the others in memory, so current is taken again from
    // FSections.last() right after each append and no older pointer is kept.
    Section *current = &FSections.first();
    for (const QStringView raw : splitLines(text)) {
        const QStringView line = raw.trimmed();
        // A repeated header, whatever its case or inner blanks, finds the earlier section, whose
        // first spelling of the name is kept.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.sliced(1, line.size() - 2).trimmed().toString();
            current = findSection(name);
            if (!current) {
                FSections.append(Section{name, {}, {}});
                FSectionIndex.insert(fold(name), FSections.size() - 1);
                current = &FSections.last();
            }
            continue;
        }
        // The "=" is searched in the untrimmed line, and the value is everything after it
        // untouched: "  x = 1" gives key "x" and value " 1". Comments, lines without "=" and lines
        // such as "=foo" get an empty key and keep the whole raw line, which serialize writes back
        // as it was.
        const qsizetype equals = raw.indexOf(u'=');
        const bool comment = line.startsWith(u';') || line.startsWith(u'#');
        const QString key = equals < 0 || comment ? QString() : raw.first(equals).trimmed().toString();
        if (key.isEmpty())
            current->Lines.append(Line{QString(), raw.toString()});
        else
            current->Lines.append(Line{key, raw.sliced(equals + 1).toString()});
    }
    // Indexing after all lines are read lets each index point at the first of duplicate keys.
    for (Section &section : FSections)
        section.reindex();
}

QString TIniFile::serialize() const
{
    // Every line is written with a bare LF, whatever breaks the file had; the nameless part goes
    // first without a header.
    QString text;
    for (const Section &section : FSections) {
        if (&section != &FSections.first())
            text += u'[' + section.Name + u"]\n";
        for (const Line &line : section.Lines) {
            if (!line.Key.isEmpty())
                text += line.Key + u'=';
            text += line.Value + u'\n';
        }
    }
    return text;
}

TIniFile::Section *TIniFile::findSection(const QString &section)
{
    // Index 0 is never in FSectionIndex, so the nameless part cannot be reached by any section
    // name.
    const qsizetype i = FSectionIndex.value(fold(section.trimmed()), -1);
    return i < 0 ? nullptr : &FSections[i];
}

const TIniFile::Section *TIniFile::findSection(const QString &section) const
{
    const qsizetype i = FSectionIndex.value(fold(section.trimmed()), -1);
    return i < 0 ? nullptr : &FSections.at(i);
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *s = findSection(section);
    const qsizetype i = s ? s->find(key) : -1;
    return i < 0 ? defaultValue : s->Lines.at(i).Value;
}

bool TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString name = key.trimmed();
    // Q_ASSERT only checks in debug builds; such keys would not read back as the same key.
    Q_ASSERT(!name.isEmpty() && !name.contains(u'=') && !name.startsWith(u'['));
    Section *s = findSection(section);
    if (!s) {
        FSections.append(Section{section.trimmed(), {}, {}});
        FSectionIndex.insert(fold(section.trimmed()), FSections.size() - 1);
        s = &FSections.last();
    }
    // For an existing key only the first of its lines changes, and duplicates stay. A new key goes
    // to the end of the section, and because no other line moves, one index entry is added instead
    // of a full reindex.
    const qsizetype i = s->find(name);
    if (i >= 0) {
        s->Lines[i].Value = oneLine(value);
    } else {
        s->Lines.append(Line{name, oneLine(value)});
        s->Index.insert(fold(name), s->Lines.size() - 1);
    }
    // Inside a batch this answers true without writing; otherwise it answers whether the whole
    // file could be written.
    return changed();
}

bool TIniFile::SectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->find(key) >= 0;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    // Starting at 1 leaves out the nameless part.
    for (qsizetype i = 1; i < FSections.size(); ++i)
        names.append(FSections.at(i).Name);
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->Lines) {
            // A key is listed only at the line its index points to, so duplicates appear once: for
            // "a=1" then "A=2", find gives 0, and only "a" is listed.
            if (!line.Key.isEmpty() && s->find(line.Key) == &line - s->Lines.constData())
                keys.append(line.Key);
        }
    }
    return keys;
}

bool TIniFile::EraseSection(const QString &section)
{
    // A missing section changes nothing, yet changed() still writes the file. Removing a section
    // shifts the positions of all later ones, so the index is rebuilt from 1.
    const qsizetype i = FSectionIndex.value(fold(section.trimmed()), -1);
    if (i > 0) { // the nameless leading part is not a section that can be erased
        FSections.removeAt(i);
        FSectionIndex.clear();
        for (qsizetype j = 1; j < FSections.size(); ++j)
            FSectionIndex.insert(fold(FSections.at(j).Name), j);
    }
    return changed();
}

bool TIniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    const qsizetype i = s ? s->find(key) : -1;
    if (i >= 0) {
        // Every line with the key goes, so that a duplicate does not come to light.
        const QString folded = fold(key.trimmed());
        // Stored keys were trimmed when they were read or written, so only the search key needs
        // trimming before the folded compare.
        s->Lines.removeIf([&](const Line &line) { return !line.Key.isEmpty() && fold(line.Key) == folded; });
        s->reindex();
    }
    return changed();
}

bool TIniFile::changed()
{
    return FBatchDepth > 0 || UpdateFile();
}

bool TIniFile::UpdateFile()
{
    // The new text goes to a temporary file beside the target that is renamed over it; until
    // then the old file is untouched.
    TAtomicFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        FErrorString = file.errorString();
        return false;
    }
    const QByteArray bytes = serialize().toUtf8();
    // A short write or a failed commit discards the temporary file; the error text is read before
    // cancelWriting.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        FErrorString = file.errorString();
        file.cancelWriting();
        return false;
    }
    // A successful write clears the error left by an earlier failed one.
    FErrorString.clear();
    return true;
}
