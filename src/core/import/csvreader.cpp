// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvreader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QHash>
#include <QStringView>

#include "core/import/csvconfig.h"
#include "core/import/lastingtext.h"
#include "core/import/widelinememo.h"
#include "core/recognition/datehelper.h"

namespace
{
constexpr QChar quote = u'"';

// TextUtil::TrimControl, here where every field of every line passes through it.
inline QStringView trimmedView(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 0x20)
        --end;
    return s.sliced(begin, end - begin);
}

bool isBlank(QStringView s)
{
    return trimmedView(s).isEmpty();
}

char16_t foldAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// Whether two column names are equal as names are compared when made unique: trimmed, ASCII
// case ignored.
bool sameName(QStringView a, QStringView b)
{
    a = trimmedView(a);
    b = trimmedView(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
               return foldAscii(x.unicode()) == foldAscii(y.unicode());
           });
}

quint64 nameHash(QStringView name)
{
    quint64 hash = 0;
    for (const QChar c : trimmedView(name))
        hash = hash * 1099511628211ull + foldAscii(c.unicode());
    return hash;
}

// Names are sorted by a hash of their compared form, so only names of equal hash are compared:
// a header of a million generated names is checked without a million-entry hash table.
bool hasRepeatedName(const QStringList &names)
{
    std::vector<std::pair<quint64, qsizetype>> hashes;
    hashes.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        hashes.emplace_back(nameHash(names[i]), i);
    std::sort(hashes.begin(), hashes.end());
    for (size_t run = 0; run < hashes.size();) {
        size_t end = run + 1;
        while (end < hashes.size() && hashes[end].first == hashes[run].first)
            ++end;
        for (size_t i = run; i < end; ++i) {
            for (size_t j = i + 1; j < end; ++j) {
                if (sameName(names[hashes[i].second], names[hashes[j].second]))
                    return true;
            }
        }
        run = end;
    }
    return false;
}

// The key under which column names count as equal: trimmed, ASCII letters upper-cased.
QString nameKey(QStringView name)
{
    QString key = trimmedView(name).toString();
    for (QChar &c : key)
        c = QChar(foldAscii(c.unicode()));
    return key;
}

// Walking the names in order, every later name equal to the current one (trimmed, ignoring
// ASCII case) gets its 0-based position appended: Amount, amount, AMOUNT → Amount, amount1,
// AMOUNT2. A renamed column can equal a later name in turn («A, A, A1» → «A, A1, A12»), so the
// names are compared as they are at each step. Positions are kept in buckets by key, so a
// header of many thousand columns is not compared pair by pair.
void numberRepeatedNames(QStringList &names)
{
    if (!hasRepeatedName(names))
        return;
    QHash<QString, QList<qsizetype>> byKey;
    byKey.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        byKey[nameKey(names[i])].append(i);
    // A bucket only ever holds positions not walked yet: the bucket of the current name is
    // emptied at its step, and a renamed position always lies after the current one.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto bucket = byKey.find(nameKey(names[i]));
        if (bucket == byKey.end())
            continue;
        const QList<qsizetype> same = std::move(bucket.value());
        byKey.erase(bucket);
        for (const qsizetype j : same) {
            if (j == i)
                continue;
            names[j] += QString::number(j);
            byKey[nameKey(names[j])].append(j);
        }
    }
}

// A finished field's text: trimmed, stripped of enclosing quote pairs (a field written as
// ""text"" by some exports), trimmed again.
QStringView finishedField(QStringView field)
{
    QStringView text = trimmedView(field);
    while (text.size() > 2 && text.front() == quote && text.back() == quote)
        text = text.sliced(1, text.size() - 2);
    return trimmedView(text);
}

// The text of one field, gathered from pieces of the line. A field of one piece («"Coffee"»
// without its quotes) is read from the line itself; only a field of several pieces (a doubled
// quote inside quotes) is copied together in a buffer, which is kept for the next such field.
class TFieldText
{
public:
    void Add(QStringView piece)
    {
        if (piece.isEmpty())
            return;
        if (FBuffered) {
            FBuffer.append(piece);
        } else if (FPiece.isEmpty()) {
            FPiece = piece;
        } else {
            FBuffer.append(FPiece);
            FBuffer.append(piece);
            FBuffered = true;
        }
    }
    QStringView View() const { return FBuffered ? QStringView(FBuffer) : FPiece; }
    bool IsBuffered() const { return FBuffered; }
    void Clear()
    {
        FPiece = {};
        // Only a buffer in use is emptied (keeping its room): resizing one never used would
        // allocate it.
        if (FBuffered)
            FBuffer.resize(0);
        FBuffered = false;
    }

private:
    QStringView FPiece;
    QString FBuffer;
    bool FBuffered = false;
};

// A record quoted as a whole, «"a,b,c"» with no quotes inside, is split as its inner text.
QStringView unquoteWholeRecord(QStringView text, QChar separator)
{
    if (text.size() < 2 || text.front() != quote || text.back() != quote)
        return text;
    const QStringView inner = text.sliced(1, text.size() - 2);
    if (inner.contains(separator) && !inner.contains(quote))
        return inner;
    return text;
}

// The state of HasOpenQuote, kept apart so that JoinBrokenLines can continue the scan over an
// appended line instead of rescanning the whole joined text.
class QuoteScanner
{
public:
    explicit QuoteScanner(QChar separator) : FSeparator(separator) {}

    void Feed(QStringView text)
    {
        // Only quotes change the state; what stands before a quote is looked at when one comes.
        // (A plain loop: statement lines are short and often full of quotes, so a search call
        // per quote costs more than it saves.)
        const QChar *const units = text.data();
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (units[at] == quote && (FOpen || opensField(text, at))) {
                FOpen = !FOpen;
                FOpenedAt = FFed + at;
            }
        }
        QChar last;
        FHasLast = lastBefore(text, text.size(), last);
        FLast = last;
        FFed += text.size();
    }
    bool IsOpen() const { return FOpen; }
    // Where the quote that opened the field still open stands in all the text fed.
    qsizetype OpenedAt() const { return FOpenedAt; }

private:
    // A tab is padding like a space, unless it is what separates the fields: a quote right after
    // a tab separator opens a field.
    bool isPadding(QChar c) const { return c == u' ' || (c == u'\t' && FSeparator != u'\t'); }
    // The last character before `end` that is not padding, in `text` or else in the text fed
    // before; false when there is none.
    bool lastBefore(QStringView text, qsizetype end, QChar &last) const
    {
        while (end > 0 && isPadding(text[end - 1]))
            --end;
        if (end > 0) {
            last = text[end - 1];
            return true;
        }
        last = FLast;
        return FHasLast;
    }
    bool opensField(QStringView text, qsizetype at) const
    {
        QChar last;
        return !lastBefore(text, at, last) || last == FSeparator;
    }

    QChar FSeparator;
    QChar FLast;
    bool FHasLast = false;
    bool FOpen = false;
    qsizetype FFed = 0;
    qsizetype FOpenedAt = -1;
};

bool isUnwrappable(QStringView line)
{
    return line.size() >= 4 && line.front() == quote && line.endsWith(u"\"\"\"");
}

// How far the joiner looks for the quote that closes a field broken over lines: a quote left
// open by mistake («"Joe's Diner,-1.25») would otherwise take every later line into its field.
constexpr qsizetype MaxJoinedLines = 20;
constexpr qsizetype MaxJoinedText = 64 * 1024;

// The quote at `at`, which opens a field no later quote closes, as a quote of the text: the
// field up to the next separator is written as a quoted field holding that quote, so the line
// splits at its separators and the field keeps its quote («"Joe's Diner,-1.25» becomes
// «"""Joe's Diner",-1.25»). No quote stands after `at`: any would have closed the field.
QString quoteTakenLiterally(const QString &line, qsizetype at, QChar separator)
{
    qsizetype end = line.indexOf(separator, at + 1);
    if (end < 0)
        end = line.size();
    return line.left(at) + u"\"\"\""_qs + QStringView(line).sliced(at + 1, end - at - 1) + quote
        + QStringView(line).sliced(end);
}

// The line that starts at lines[next - 1] (prepared as `line`, its quote scanned by `scanner`
// and left open) joined with the lines after it until its quote closes. Returns false when the
// quote is still open after MaxJoinedLines lines, past MaxJoinedText characters or at the end
// of the text; otherwise `line` is the joined text and `next` the line after the last joined.
bool joinUntilClosed(const QStringList &lines, qsizetype &next, QString &line, QuoteScanner scanner,
                     QChar separator)
{
    qsizetype at = next;
    QString joined = line;
    while (scanner.IsOpen()) {
        if (at == lines.size() || at - next == MaxJoinedLines || joined.size() > MaxJoinedText)
            return false;
        const QString &continuation = lines[at++];
        const qsizetype joinAt = joined.size();
        joined += u' ';
        joined += continuation;
        if (isUnwrappable(joined)) {
            // The joined text is a record quoted as a whole: unwrap and scan it again.
            joined = CleanLineChars(UnwrapQuotedLine(joined));
            scanner = QuoteScanner(separator);
            scanner.Feed(joined);
        } else {
            // The text before the join is already clean and scanned; only the new part is.
            joined = joined.left(joinAt + 1) + CleanLineChars(continuation);
            scanner.Feed(QStringView(joined).sliced(joinAt));
        }
    }
    line = std::move(joined);
    next = at;
    return true;
}

// Walks the fields of one line as SplitCSVFields splits it, handing each field to
// onField(text, number) in order, its text not yet finished (see finishedField); onField
// returns false to stop the walk there. A field's text is a view into the line, or into
// `field`'s buffer when doubled quotes made it of several pieces; it is valid until onField
// returns.
template <typename OnField>
void walkFields(QStringView line, QChar separator, TFieldText &field, OnField onField)
{
    // A blank line is as empty as an empty one once trimmed: no fields.
    const QStringView trimmed = trimmedView(line);
    if (trimmed.isEmpty())
        return;
    const QStringView text = unquoteWholeRecord(trimmed, separator);

    // A field is taken from the line as the runs of characters between the quotes that are
    // dropped (opening, closing, the second of a doubled quote). Only quotes and separators need
    // a decision; the characters between them are passed over in one go.
    bool inQuotes = false;
    bool fieldStart = false; // no character but quotes and separators since a field began
    field.Clear();
    qsizetype runStart = 0;
    qsizetype number = 0;
    const auto dropAt = [&](qsizetype at, qsizetype next) {
        field.Add(text.sliced(runStart, at - runStart));
        runStart = next;
    };
    const auto finishField = [&](qsizetype end) {
        field.Add(text.sliced(runStart, end - runStart));
        const bool more = onField(field.View(), number++);
        field.Clear();
        runStart = end + 1;
        return more;
    };
    // A quote opens a field when nothing but spaces stands between it and the line start or the
    // previous separator.
    const auto opensField = [&](qsizetype at) {
        while (at > 0 && text[at - 1] == u' ')
            --at;
        return at == 0 || text[at - 1] == separator;
    };
    const qsizetype size = text.size();
    qsizetype handled = 0; // just past the last quote or separator handled
    for (;;) {
        qsizetype i = handled;
        while (i < size && text[i] != quote && text[i] != separator)
            ++i;
        if (i > handled)
            fieldStart = false;
        if (i == size)
            break;
        handled = i + 1;
        if (text[i] == quote) {
            if (inQuotes) {
                if (i + 1 < size && text[i + 1] == quote) {
                    dropAt(i + 1, i + 2); // a doubled quote stands for one
                    handled = i + 2;
                } else {
                    dropAt(i, i + 1);
                    inQuotes = false;
                }
            } else if (opensField(i)) {
                dropAt(i, i + 1);
                inQuotes = true;
                fieldStart = true;
            } else if (!fieldStart) {
                // «12"» (an inch mark): the quote is text, and what follows is read as quoted.
                inQuotes = true;
            }
        } else if (!inQuotes) {
            if (!finishField(i))
                return;
            fieldStart = true;
        }
    }
    // The last field is always finished: after a final separator it is the empty last field,
    // and an unterminated quoted section still yields its text.
    finishField(text.size());
}

// A date written with "/" or "-" proves that dots in this statement are not date separators,
// so amounts such as «1.5» stop looking like dates; the fields are looked at in order, each
// under the rule the fields before it left.
void scanDates(const QStringList &fields)
{
    for (const QString &value : fields) {
        if (TDateHelper::IsDotConsideredAsSeparator() && TDateHelper::IsDate(value)
            && (value.contains(u'/') || value.contains(u'-')))
            TDateHelper::ConsiderDotAsSeparator(false);
    }
}

// "Field7": the name of a column without one, built in one allocation (a line of a million
// empty fields names a million columns, several times over).
QString fieldName(qsizetype number)
{
    char16_t digits[20];
    qsizetype count = 0;
    for (quint64 n = quint64(number); n > 0 || count == 0; n /= 10)
        digits[count++] = char16_t(u'0' + n % 10);
    char16_t text[25] = {u'F', u'i', u'e', u'l', u'd'};
    qsizetype size = 5;
    while (count > 0)
        text[size++] = digits[--count];
    return QString(reinterpret_cast<const QChar *>(text), size);
}

} // namespace

void SplitCSVLine(const QString &line, QStringList &fields, QChar separator)
{
    WideLineMemo::Split(line, fields, separator, SplitCSVFields, scanDates);
}

void SplitCSVFields(const QString &line, QStringList &fields, QChar separator)
{
    fields.clear();
    TFieldText field;
    // A line that reads a kept statement text in place gives fields that do too, unless a field
    // had to be joined from pieces.
    const bool inPlace = LastingText::ReadsInPlace(line) && LastingText::Enabled();
    walkFields(line, separator, field, [&fields, &field, inPlace](QStringView text, qsizetype) {
        const QStringView finished = finishedField(text);
        if (inPlace && !field.IsBuffered() && !finished.isEmpty())
            fields.append(LastingText::View(finished));
        else
            fields.append(finished.toString());
        return true;
    });
}

QStringView CSVFieldAt(QStringView line, qsizetype column, QChar separator, QString &scratch)
{
    QStringView found;
    if (column < 0)
        return found;
    TFieldText field;
    walkFields(line, separator, field, [&](QStringView text, qsizetype number) {
        if (number < column)
            return true;
        // A field gathered from several pieces lives in the walk's buffer, gone after the walk.
        if (field.IsBuffered()) {
            scratch.resize(0);
            scratch.append(finishedField(text));
            found = scratch;
        } else {
            found = finishedField(text);
        }
        return false;
    });
    return found;
}

bool GetHeaderNames(const QStringList &lines, QStringList &names, int startLine, bool hasHeader, QChar separator)
{
    names.clear();
    if (startLine > 0 && lines.size() < startLine)
        return false;

    // The line below the first table line; without a header line (start line 0) the first line.
    const qsizetype nextLine = startLine > 0 ? startLine : 0;
    const QString *header = startLine > 0 ? &lines[startLine - 1] : nullptr;
    const QString *below = nextLine < lines.size() - 1 ? &lines[nextLine] : nullptr;
    // Both lines are split even when their names are remembered: the splits touch the date helper.
    if (header)
        SplitCSVLine(*header, names, separator);
    QStringList fields;
    if (below)
        SplitCSVLine(*below, fields, separator);
    if (const QStringList *known = WideLineMemo::Names(header, below, hasHeader, separator)) {
        names = *known;
        return true;
    }

    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!hasHeader || names[i].isEmpty())
            names[i] = fieldName(i + 1);
    }
    // A first data row wider than the header gets names for its extra columns.
    while (names.size() < fields.size())
        names.append(fieldName(names.size() + 1));

    numberRepeatedNames(names);
    WideLineMemo::RememberNames(header, below, hasHeader, separator, names);
    return true;
}

bool GetHeaderNames(const QStringList &lines, QStringList &names, const TCSVConfig &config)
{
    return GetHeaderNames(lines, names, config.StartLine, config.CHasHeader, config.CFieldSeparator);
}

qsizetype FindColumn(const QString &name, const QStringList &names)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString GetFieldValueAt(qsizetype column, const QStringList &fields)
{
    if (column < 0 || column >= fields.size())
        return {};
    // Split fields are trimmed already: share the string instead of copying it.
    const QString &field = fields[column];
    const QStringView trimmed = trimmedView(field);
    return trimmed.size() == field.size() ? field : trimmed.toString();
}

bool TryGetFieldValue(const QString &name, const QStringList &names, const QStringList &fields, QString &value)
{
    const qsizetype column = FindColumn(name, names);
    value = GetFieldValueAt(column, fields);
    return column >= 0;
}

QString GetFieldValue(const QString &name, const QStringList &names, const QStringList &fields)
{
    QString value;
    (void)TryGetFieldValue(name, names, fields, value);
    return value;
}

void TrimLeadingBlankLines(QStringList &lines)
{
    qsizetype blank = 0;
    while (blank < lines.size() && isBlank(lines.at(blank)))
        ++blank;
    if (blank > 0)
        lines.remove(0, blank);
}

qsizetype JoinBrokenLines(QStringList &lines, QChar separator)
{
    // The result is written over the list from its front (a line is never written ahead of one
    // still to read): removing joined lines one by one from the middle of a long list would
    // make a statement with many multi-line fields quadratic.
    qsizetype kept = 0;
    qsizetype next = 0;
    qsizetype repaired = 0;
    while (next < lines.size()) {
        QString line = CleanLineChars(UnwrapQuotedLine(lines[next++]));
        QuoteScanner scanner(separator);
        scanner.Feed(line);
        if (scanner.IsOpen() && !joinUntilClosed(lines, next, line, scanner, separator)) {
            line = quoteTakenLiterally(line, scanner.OpenedAt(), separator);
            ++repaired;
        }
        lines[kept++] = std::move(line);
    }
    lines.resize(kept);
    return repaired;
}

QString UnwrapQuotedLine(const QString &line)
{
    if (!isUnwrappable(line))
        return line;
    QString inner = line.mid(1, line.size() - 2);
    inner.replace(u"\"\""_qs, u"\""_qs);
    return inner;
}

QString CleanLineChars(const QString &line)
{
    const auto isOdd = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) // printable ASCII, most of any line
            return false;
        return u == 0x009D || u == 0xC2A0 || u == 0x00A0 || (u >= 1 && u <= 8) || (u >= 14 && u <= 31);
    };
    qsizetype first = 0;
    while (first < line.size() && !isOdd(line[first]))
        ++first;
    if (first == line.size())
        return line;
    QString cleaned = line;
    for (qsizetype i = first; i < cleaned.size(); ++i) {
        if (isOdd(cleaned[i]))
            cleaned[i] = u' ';
    }
    return cleaned;
}

bool HasOpenQuote(const QString &line, QChar separator)
{
    if (!line.contains(quote))
        return false;
    QuoteScanner scanner(separator);
    scanner.Feed(line);
    return scanner.IsOpen();
}
