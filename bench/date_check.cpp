// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// date_check: differential check of the date conversion. A build of one version writes what
// TDateHelper answers for a large set of cells under every order and separator state; a build
// of another version run on the same cells must write the same file.
//
//   date_check gen <cells>                 writes the cell set (one escaped cell per line)
//   date_check run <cells> <results>       one line per cell: a hash of every answer for it
//   date_check seq <cells> <results>       the cells with the state changed between them
//   date_check show <cells> <index>        every answer for one cell, readable (stdout)
//   date_check time <passes>               the benchmark's statement mix, for callgrind
//   date_check one <cell> <passes>         one cell, for callgrind
//
// The cell set: the benchmark cells, the string literals of the recognition tests, every line
// and field of the statement corpus, generated dates of every shape (numbers, month names of
// all known languages, weekdays, clock times, zones, ordinals, decoration) and random edits of
// all of these. The answers per cell: ConvertDate's result, date and order vote under each
// locale record, preferred order, dot rule, order argument and year, plus the month functions.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cellmix.h"
#include "core/app/textfileloader.h"
#include "core/platform/localeinfo.h"
#include "core/platform/workbook.h"
#include "core/recognition/datehelper.h"

namespace
{

// --- Cell file -----------------------------------------------------------------------------

QString escape(const QString &cell)
{
    QString out;
    for (const QChar c : cell) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'\\' || c.isSurrogate() || u == 0x7F || u == 0x2028 || u == 0x2029 || u == 0x85)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString unescape(const QString &line)
{
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Only a backslash followed by 'u' and at least four more characters is read as an escape,
        // the four after the 'u' taken as hex; a shorter tail, as at the very end of a line, is
        // copied as it stands.
        if (line[i] == u'\\' && i + 5 < line.size() && line[i + 1] == u'u') {
            out += QChar(char16_t(line.mid(i + 2, 4).toUInt(nullptr, 16)));
            // Together with the loop's own increment this steps past all six characters of the
            // escape.
            i += 5;
        } else {
            out += line[i];
        }
    }
    return out;
}

std::vector<QString> readCells(const QString &fileName)
{
    std::vector<QString> cells;
    QFile file(fileName);
    // A missing or unreadable cell file ends the process with status 2, the same status the other
    // failures return.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(fileName));
        std::exit(2);
    }
    // The file is decoded as UTF-8 and cut at line feeds only; escape() writes every line feed
    // inside a cell as an escape, so each piece is one cell.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // after the last line break
    for (const QString &line : lines)
        cells.push_back(unescape(line));
    return cells;
}

// --- Generation ----------------------------------------------------------------------------

// A fixed pseudo-random sequence (xorshift64*), so that every build generates the same cells.
class TRandom
{
public:
    // A zero state would stay zero under the xorshift steps, so a seed of 0 is replaced by 1.
    explicit TRandom(quint64 seed)
        : FState(seed ? seed : 1)
    { }
    // Three xorshift steps update the state; only the returned value is multiplied, so the state
    // itself never passes through the multiplication.
    quint64 next()
    {
        FState ^= FState >> 12;
        FState ^= FState << 25;
        FState ^= FState >> 27;
        return FState * 2685821657736338717ULL;
    }
    // n must be positive; the remainder of the 64-bit output gives 0..n-1, e.g. below(4) is one of
    // 0, 1, 2 or 3.
    int below(int n) { return int(next() % quint64(n)); }
    // True for 'percent' of the hundred values below(100) can take: chance(30) is true when the
    // draw is 0..29.
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    const T &pick(const std::vector<T> &items)
    {
        // The list must not be empty, since below(0) would divide by zero.
        return items[std::size_t(below(int(items.size())))];
    }

private:
    quint64 FState;
};

// Empty pieces are kept: the separator list ends in '|', which gives an empty separator, so date
// parts are also joined with nothing between them.
QStringList split(const char16_t *text)
{
    return QString::fromUtf16(text).split(u'|');
}

const QStringList &localeNames()
{
    // Eleven locale names; the first, en_US, has its own configurations, so configs() takes only
    // the other ten for per-locale records.
    static const QStringList names = QStringLiteral("en_US,de_DE,fr_FR,es_ES,pt_BR,nl_NL,sv_SE,ru_RU,af_ZA,pl_PL,hu_HU")
                                         .split(u',');
    return names;
}

struct TWords
{
    // Each list is picked from at random, so none may be empty; a word listed twice is drawn twice
    // as often.
    std::vector<QString> MonthsShort, MonthsLong, Foreign, Weekdays, Zones, Ordinals, Junk, Texts, Seps;
};

QString caseVariant(TRandom &random, const QString &word)
{
    // Four equally likely spellings, e.g. "sept" becomes "SEPT", "sept", "Sept" or stays as given.
    switch (random.below(4)) {
    case 0:
        return word.toUpper();
    case 1:
        return word.toLower();
    case 2:
        return word.left(1).toUpper() + word.mid(1).toLower();
    default:
        return word;
    }
}

TWords words()
{
    TWords w;
    for (const QString &m : split(u"Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Sept|Oct|Nov|Dec"))
        w.MonthsShort.push_back(m);
    for (const QString &m :
        split(u"January|February|March|April|May|June|July|August|September|October|November|December"))
        w.MonthsLong.push_back(m);
    // The foreign month words the translation knows, and neighbours of them.
    for (const QString &m : split(u"Januarie|Februarie|Maart|Mei|Junie|Julie|Augustus|Desember|janeiro|fevereiro|"
                                  u"março|abril|maio|junho|julho|agosto|setembro|outubro|novembro|dezembro|enero|"
                                  u"febrero|marzo|mayo|junio|julio|septiembre|octubre|noviembre|diciembre|janvier|"
                                  u"février|mars|avril|mai|juin|juillet|août|septembre|octobre|novembre|décembre|"
                                  u"fŽvr|fév|fev|avr|aoû|aožt|aou|ago|ene|déc|dŽc|dic|juil|abr|Januar|Februar|März|"
                                  u"MYE|Juni|Juli|Oktober|Dezember|janv.|févr.|sept.|déc.|Okt|Mrz|Dez|marco|fevr"))
        w.Foreign.push_back(m);
    // The short and long month names of every locale record are added to the hand-written list, so
    // a word in both is drawn more often.
    for (const QString &name : localeNames()) {
        const TLocaleInfo info = TLocaleInfo::FromLocale(QLocale(name));
        for (const QString &m : info.ShortMonthNames)
            w.Foreign.push_back(m);
        for (const QString &m : info.LongMonthNames)
            w.Foreign.push_back(m);
    }
    for (const QString &d : split(u"Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|Mon|Tue|Wed|Thu|Thur|"
                                  u"Fri|Sat|Sun|Tues|Montag|lundi|lunes"))
        w.Weekdays.push_back(d);
    for (const QString &z : split(u"AST|EST|EDT|CST|CDT|MST|MDT|PST|PDT|AKST|AKDT|HST|HAST|HADT|SST|SDT|CHST|UTC|GMT|"
                                  u"(UTC)|(UTC+01:00)|+0100|Z|CET"))
        w.Zones.push_back(z);
    for (const QString &o : split(u"st|nd|rd|th|ST|ND|RD|TH|.|er|e|º|ª|de|DE"))
        w.Ordinals.push_back(o);
    for (const QString &j : split(u"$|+|-|€|£|¥|¤|\u0080|#|*|Â|\u00A0|'|\"|(|)|A|X|BALANCE|Balance|CR|DR|USD|EUR|"
                                  u"REF|No.|:|,|;|T|\t|ß|Kelvin\u212A|ſ|İ|\u0663|😀|Ж|é"))
        w.Junk.push_back(j);
    // A lone surrogate cannot be spelled in a UTF-16 string literal, so it is built from its code
    // unit.
    w.Junk.push_back(QString(QChar(char16_t(0xD800)))); // a lone surrogate
    for (const QString &t : split(u"POS PURCHASE|WALMART|Transfer|Groceries|Payment|DEBIT|CREDIT|Opening balance|"
                                  u"Closing Balance|Miete|Überweisung|Перевод|Amazon.com|CHK|Posted|Dec Corp|"
                                  u"Mayo Clinic|MARCH FITNESS|August Schmidt|De Vries|St Louis|2nd Street|"
                                  u"Thursday Club|EST Store|Mon Ami|Sun Oil|Rd Works"))
        w.Texts.push_back(t);
    // "-" appears twice and so is drawn twice as often; the trailing '|' adds the empty separator.
    for (const QString &s : split(u"/|-|.| |, |,|'|. | - |/ | / |-|--|_|\\|:|;|\u00A0|"))
        w.Seps.push_back(s);
    return w;
}

QString number(TRandom &random, int digits, bool pad)
{
    int limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    const int value = random.below(limit);
    // Padding fills with zeros up to digits characters, e.g. three digits and value 7 give "007"
    // padded and "7" unpadded.
    return pad ? QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')) : QString::number(value);
}

QString dayText(TRandom &random)
{
    // Seven of ten draws give a real day 1..31, padded to two digits half the time; the others
    // give 0..39, 13..31 (days no month number can take) or a number of up to three digits.
    switch (random.below(10)) {
    case 0:
        return QString::number(random.below(40));
    case 1:
        return QString::number(13 + random.below(19));
    case 2:
        return number(random, 3, random.chance(50));
    default: {
        const int d = 1 + random.below(31);
        return random.chance(50) ? QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) : QString::number(d);
    }
    }
}

QString monthNumber(TRandom &random)
{
    // One draw in ten gives 0..19, which includes months out of range; the rest give 1..12, either
    // way padded half the time.
    const int m = random.chance(10) ? random.below(20) : 1 + random.below(12);
    return random.chance(50) ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m);
}

QString yearText(TRandom &random)
{
    // Cases 4 to 7 fall to the default, so half of all years are 1995..2034; the rest are two
    // padded digits, 1890..2049, one to six digits, or 0..99 unpadded.
    switch (random.below(8)) {
    case 0:
        return number(random, 2, true);
    case 1:
        return QString::number(1890 + random.below(160));
    case 2:
        return number(random, random.below(6) + 1, random.chance(50));
    case 3:
        return QString::number(random.below(100));
    default:
        return QString::number(1995 + random.below(40));
    }
}

QString monthWord(TRandom &random, const TWords &w)
{
    // Half the draws take a foreign word (cases 2 and 3 fall to the default), a quarter a short
    // and a quarter a long English name.
    switch (random.below(4)) {
    case 0:
        return caseVariant(random, random.pick(w.MonthsShort));
    case 1:
        return caseVariant(random, random.pick(w.MonthsLong));
    default:
        return caseVariant(random, random.pick(w.Foreign));
    }
}

QString clockTime(TRandom &random)
{
    // Hours 0..24 and minutes 0..60 include values no clock shows; the hour takes one or two
    // digits, so "9:05" and "09:05" both occur.
    QString t = QStringLiteral("%1:%2").arg(random.below(25), random.chance(50) ? 2 : 1, 10, QLatin1Char('0')).arg(
        random.below(61), 2, 10, QLatin1Char('0'));
    if (random.chance(50))
        t += QStringLiteral(":%1").arg(random.below(61), 2, 10, QLatin1Char('0'));
    if (random.chance(15))
        t += random.chance(50) ? QStringLiteral(" PM") : QStringLiteral("am");
    return t;
}

QString datePart(TRandom &random, const TWords &w)
{
    // Fifteen percent of days get a suffix from the ordinal list, e.g. "3rd" or "15.".
    const QString day = dayText(random) + (random.chance(15) ? random.pick(w.Ordinals) : QString());
    const QString month = random.chance(45) ? monthWord(random, w) : monthNumber(random);
    const QString year = yearText(random);
    const QString s1 = random.pick(w.Seps);
    // Seventy percent of dates use one separator twice; the rest may mix two, e.g. "15/01-2020".
    const QString s2 = random.chance(70) ? s1 : random.pick(w.Seps);
    const int shape = random.below(10);
    // Shapes 0 and 1, one draw in five, leave out the year; the other eight spread over four
    // orders: month-day-year, day-month-year, year-month-day and year-day-month.
    if (shape == 0)
        return month + s1 + day; // no year
    if (shape == 1)
        return day + s1 + month;
    const int order = random.below(4);
    if (order == 0)
        return month + s1 + day + s2 + year;
    if (order == 1)
        return day + s1 + month + s2 + year;
    if (order == 2)
        return year + s1 + month + s2 + day;
    return year + s1 + day + s2 + month;
}

QString compactDate(TRandom &random, const TWords &w)
{
    // Six shapes written mostly without separators, e.g. "20200115" from case 0 or "15Jan2020"
    // from case 3; case 4 joins two month-day pairs with a slash, such as "Jan5/Jan17".
    switch (random.below(6)) {
    case 0:
        return yearText(random) + monthNumber(random) + dayText(random);
    case 1:
        return number(random, 8, true);
    case 2:
        return number(random, 6, true);
    case 3:
        return dayText(random) + caseVariant(random, random.pick(w.MonthsShort)) + yearText(random);
    case 4: {
        const QString m = caseVariant(random, random.pick(w.MonthsShort));
        return m + dayText(random) + QStringLiteral("/") + (random.chance(60) ? m : monthWord(random, w))
            + dayText(random);
    }
    default:
        return caseVariant(random, random.pick(w.MonthsShort)) + dayText(random);
    }
}

QString generatedDate(TRandom &random, const TWords &w)
{
    // A quarter of dates take a compact shape; each step below then adds its decoration
    // independently, so several may stack on one cell.
    QString text = random.chance(25) ? compactDate(random, w) : datePart(random, w);
    if (random.chance(15))
        text = caseVariant(random, random.pick(w.Weekdays)) + (random.chance(70) ? QStringLiteral(" ") : QStringLiteral(", ")) + text;
    if (random.chance(20)) {
        static const char16_t *const joins[] = { u" ", u"T", u"-", u"  ", u" at " };
        QString time = QString::fromUtf16(joins[random.below(5)]) + clockTime(random);
        if (random.chance(30))
            time += QStringLiteral(" ") + random.pick(w.Zones);
        // About fifteen percent of the dates that get a time (30 % times 50 %) are replaced whole
        // by a C-library style text such as "Wed Jan 15 10:30:45 EST 2020"; the time built above
        // is then dropped, but its draws still advanced the sequence.
        if (random.chance(30) && random.chance(50)) {
            // the zone and year after the time, as the C library prints a date
            text = caseVariant(random, random.pick(w.Weekdays)) + QStringLiteral(" ")
                + caseVariant(random, random.pick(w.MonthsShort)) + QStringLiteral(" ") + dayText(random) + QStringLiteral(" ")
                + clockTime(random) + (random.chance(50) ? QStringLiteral(" ") + random.pick(w.Zones) : QString())
                + QStringLiteral(" ") + yearText(random);
        } else {
            text += time;
        }
    }
    if (random.chance(8))
        text += QStringLiteral(" ") + random.pick(w.Zones);
    // Junk before or after puts currency signs, markers such as "CR", a lone surrogate or other
    // letters right next to the date.
    if (random.chance(12))
        text = random.pick(w.Junk) + text;
    if (random.chance(12))
        text += random.pick(w.Junk);
    if (random.chance(5))
        text = QStringLiteral("\"") + text + QStringLiteral("\"");
    if (random.chance(5))
        text = QStringLiteral(" ") + text + QStringLiteral(" ");
    return text;
}

QString generatedOther(TRandom &random, const TWords &w)
{
    // Six kinds of cells that are mostly not dates, so the set also holds amounts, texts, number
    // runs and word pairs beside the dates.
    switch (random.below(6)) {
    case 0: { // amounts
        QString a = QString::number(random.below(100000));
        if (random.chance(60))
            a += (random.chance(50) ? QStringLiteral(".") : QStringLiteral(",")) + number(random, 2, true);
        if (random.chance(30))
            a.insert(qMax(0, int(a.size()) - 6), random.chance(50) ? u',' : u'.');
        if (random.chance(30))
            a = random.pick(w.Junk) + a;
        if (random.chance(20))
            a += QStringLiteral(" ") + random.pick(w.Junk);
        return a;
    }
    case 1: { // texts with numbers
        QString t = caseVariant(random, random.pick(w.Texts));
        for (int i = random.below(4); i > 0; --i)
            t += QStringLiteral(" ") + (random.chance(50) ? number(random, 1 + random.below(10), false) : caseVariant(random, random.pick(w.Texts)));
        return t;
    }
    case 2: // a date inside a text
        return caseVariant(random, random.pick(w.Texts)) + QStringLiteral(" ") + generatedDate(random, w);
    case 3: // numbers and separators only
    {
        QString t;
        for (int i = 1 + random.below(5); i > 0; --i)
            t += number(random, 1 + random.below(4), random.chance(30)) + (i > 1 ? random.pick(w.Seps) : QString());
        return t;
    }
    case 4: // word pairs as spaces join them
        // Two month words, or a month word and a day, joined by any separator, e.g. "Mar-Mayo".
        return monthWord(random, w) + random.pick(w.Seps) + (random.chance(50) ? dayText(random) : monthWord(random, w));
    default: {
        QString t;
        for (int i = 1 + random.below(6); i > 0; --i)
            t += random.chance(50) ? random.pick(w.Junk) : number(random, 1 + random.below(3), false);
        return t;
    }
    }
}

// One random edit: a character inserted, dropped or replaced, a piece doubled, a word inserted.
QString mutated(TRandom &random, const TWords &w, QString text)
{
    // Digits are repeated four times and the date separators several times, so most inserted
    // characters are ones dates hold; control characters such as \r and \n are included and
    // escape() later writes them as escapes.
    static const QString alphabet = QStringLiteral(
        "0123456789012345678901234567890123456789/-.,: '#*$+\"()TABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "/-./-./-.  ,,\u00A0\u00C2\u0080\u20AC\u00A3\u00A5\u00A4\u00E9\u00E4\u00FC\u00DF\u00E7\u017D\u017E\u212A"
        "\u017F\u0130\u0416\u0663\t\r\n\u0001ST");
    // One to three edits; each chooses its position afresh in the already edited text.
    for (int edits = 1 + random.below(3); edits > 0; --edits) {
        // Positions run from 0 to size, so an insertion can land after the last character; an
        // empty text takes position 0.
        const int at = text.isEmpty() ? 0 : random.below(int(text.size()) + 1);
        switch (random.below(7)) {
        case 0:
        case 1:
            text.insert(at, alphabet[random.below(int(alphabet.size()))]);
            break;
        case 2:
            // Removal and replacement need a character at the position, so at == size leaves the
            // text unchanged in these cases.
            if (at < text.size())
                text.remove(at, 1 + random.below(2));
            break;
        case 3:
            if (at < text.size())
                text[at] = alphabet[random.below(int(alphabet.size()))];
            break;
        case 4:
            // A piece of up to four characters is copied back in; a start at the very end gives an
            // empty piece and so no change.
            text.insert(at, text.mid(random.below(int(text.size()) + 1), 1 + random.below(4)));
            break;
        case 5: {
            static const QString insertions[] = { QStringLiteral("ST"), QStringLiteral("DE "), QStringLiteral("TH"),
                QStringLiteral("ND"), QStringLiteral("rd"), QStringLiteral(" - "), QStringLiteral("/ "),
                QStringLiteral(", "), QStringLiteral("' "), QStringLiteral("DE C"), QStringLiteral("BALANCE"),
                QStringLiteral(":"), QStringLiteral("00:00:00") };
            // The list holds thirteen strings and below(13) reaches each of them.
            text.insert(at, insertions[random.below(13)]);
            break;
        }
        default:
            // Case 6, the last of the seven, inserts a month word or a time zone.
            text.insert(at, random.chance(50) ? monthWord(random, w) : random.pick(w.Zones));
            break;
        }
    }
    return text;
}

// String literals of the recognition tests (those without escapes).
QStringList testLiterals()
{
    QStringList found;
    // QUORVEX_SOURCE_DIR is joined to the path at compile time, so the tests are read from the
    // source tree the build came from.
    const QDir dir(QStringLiteral(QUORVEX_SOURCE_DIR "/tests/core/recognition"));
    // Group 1 holds the text of u"..."_qs, group 2 that of QStringLiteral("..."); neither group
    // can contain a quote or backslash.
    static const QRegularExpression literal(QString::fromUtf8(R"re(u"([^"\\]*)"_qs|QStringLiteral\("([^"\\]*)"\))re"));
    // Files are taken in name order so the cells, and with them their line numbers in the cell
    // file, come out the same on every run; an unreadable file is skipped.
    for (const QString &name : dir.entryList({ QStringLiteral("*.cpp") }, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        auto it = literal.globalMatch(source);
        while (it.hasNext()) {
            const auto match = it.next();
            // The group of the alternative that did not match is null, which selects the other
            // one.
            found << (match.captured(1).isNull() ? match.captured(2) : match.captured(1));
        }
    }
    return found;
}

// Fields of one line at a separator; a field that begins with a quote runs to its closing quote.
QStringList fieldsOf(const QString &line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // A quote toggles quoted mode and is not kept; inside quotes a doubled quote gives one. For
    // a,"b,""c""",d at ',' this yields a, then b,"c", then d.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == separator && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is added after the loop, so a line always gives at least one field and an
    // empty line gives one empty field.
    fields << field;
    return fields;
}

QStringList corpusCells()
{
    QStringList cells;
    const QDir corpus(QStringLiteral(QUORVEX_CORPUS_DIR));
    // Case folders and their input files are read in name order, which keeps the cell order
    // stable.
    for (const QString &caseName : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(corpus.filePath(caseName));
        for (const QString &input : dir.entryList({ QStringLiteral("input.*") }, QDir::Files, QDir::Name)) {
            QStringList lines;
            // Workbooks go through ReadWorkbook and every other input through the statement text
            // reader with "[AUTO]"; both yield lines.
            if (input.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)
                || input.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
                lines = ReadWorkbook(dir.filePath(input), TWorkbookOptions()).lines;
            } else {
                lines = TextFileLoader::ReadStatementText(dir.filePath(input), QStringLiteral("[AUTO]")).lines;
            }
            for (const QString &line : lines) {
                cells << line;
                // Each line is added whole, then for each of the four separators it holds, as
                // quote-aware fields, trimmed fields and a plain split; duplicates are left to
                // generate's add.
                for (const QChar separator : { u',', u';', u'\t', u'|' }) {
                    if (!line.contains(separator))
                        continue;
                    for (const QString &field : fieldsOf(line, separator)) {
                        cells << field << field.trimmed();
                    }
                    for (const QString &raw : line.split(separator))
                        cells << raw;
                }
            }
        }
    }
    return cells;
}

int generate(const QString &fileName)
{
    QStringList cells;
    QSet<QString> seen;
    // Keeps only the first occurrence of each cell, in the order added, so the position of a cell
    // in the file follows from the steps below.
    const auto add = [&](const QString &cell) {
        if (!seen.contains(cell)) {
            seen.insert(cell);
            cells << cell;
        }
    };
    add(QString());
    for (const auto *list : { &QuorvexBench::DateCells(), &QuorvexBench::AmountCells(), &QuorvexBench::TextCells() }) {
        for (const QString &cell : *list)
            add(cell);
    }
    for (const QString &cell : testLiterals())
        add(cell);
    for (const QString &cell : corpusCells())
        add(cell);
    // fixed counts the cells from the benchmark lists, tests and corpus, before any generated one.
    const qsizetype fixed = cells.size();

    // Fixed seed: with unchanged inputs and code every generation draws the same sequence, but any
    // change to a draw changes all later cells, so builds that are compared should share one cell
    // file.
    TRandom random(0x5EEDDA7Eu);
    const TWords w = words();
    for (int i = 0; i < 70000; ++i)
        add(generatedDate(random, w));
    for (int i = 0; i < 25000; ++i)
        add(generatedOther(random, w));
    // pool is taken before the edits, so this round only edits cells that existed before it, never
    // one it produced itself.
    const qsizetype pool = cells.size();
    for (int i = 0; i < 60000; ++i)
        add(mutated(random, w, cells[random.below(int(pool))]));
    // The fixed cells edited more often: they are the shapes statements really hold.
    for (int i = 0; i < 30000; ++i)
        add(mutated(random, w, cells[random.below(int(fixed))]));

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        return 2;
    }
    QByteArray out;
    // Each cell becomes one escaped UTF-8 line ending in a line feed, the form readCells reads
    // back.
    for (const QString &cell : cells)
        out += escape(cell).toUtf8() + '\n';
    file.write(out);
    std::printf("%lld cells (%lld from benchmark, tests and corpus)\n", qint64(cells.size()), qint64(fixed));
    return 0;
}

// --- Running -------------------------------------------------------------------------------

struct TConfig
{
    // Used only to label the records in show mode.
    QString Name;
    TLocaleInfo Locale;
    QString Preferred;      // given to SetPreferredDateFormat; "Y" also makes it upper case
    // Acted on by apply: the preferred order is confirmed and then made the preferred one.
    bool UpperPreferred = false;
    // ConsiderDot and DotConfirmed go unchanged to ConsiderDotAsSeparator and
    // DateDotSeparatorConfirmed.
    bool ConsiderDot = true;
    bool DotConfirmed = false;
    int CurrentYear = 0;    // 0: the clock's
    // 0 leaves the helper's default year as it is.
    int DefaultYear = 0;
    bool Full = true;       // every order argument and year; otherwise a few
    bool Months = false;    // also the month functions (once per locale record)
};

// Builds 45 configurations in a fixed order: 18 en_US, one with other years, two for each of ten
// further locales, five odd separators and one trimmed de_DE record. run chains each cell's hash
// through them in this order, so adding, removing or reordering one changes every hash.
std::vector<TConfig> configs()
{
    std::vector<TConfig> list;
    const TLocaleInfo english = TLocaleInfo::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const QString &preferred : { QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d") }) {
        for (int upper = 0; upper < 2; ++upper) {
            // dot 0 considers the dot a separator, dot 1 neither considers nor confirms it, dot 2
            // confirms it without considering it.
            for (int dot = 0; dot < 3; ++dot) {
                TConfig c;
                // E.g. "en_US m/d/y upper dot2".
                c.Name = QStringLiteral("en_US %1%2 dot%3").arg(preferred, upper ? QStringLiteral(" upper") : QString()).arg(dot);
                c.Locale = english;
                c.Preferred = preferred;
                c.UpperPreferred = upper == 1;
                c.ConsiderDot = dot == 0;
                c.DotConfirmed = dot == 2;
                c.CurrentYear = 2026;
                c.DefaultYear = 2026;
                // Full answers only without the upper case or with dot 0: twelve of the eighteen
                // en_US configurations.
                c.Full = upper == 0 || dot == 0;
                // Only the very first configuration, en_US m/d/y dot0, also records the month
                // functions for the English record.
                c.Months = list.empty();
                list.push_back(c);
            }
        }
    }
    {
        // Left at the field defaults: the dot is considered, answers are Full, no month functions.
        TConfig c;
        c.Name = QStringLiteral("en_US other years");
        c.Locale = english;
        c.Preferred = QStringLiteral("d/m/y");
        c.CurrentYear = 2031;
        c.DefaultYear = 1999;
        list.push_back(c);
    }
    for (const QString &name : localeNames().mid(1)) {
        for (int dot = 0; dot < 2; ++dot) {
            TConfig c;
            c.Name = name + QStringLiteral(" dot%1").arg(dot);
            c.Locale = TLocaleInfo::FromLocale(QLocale(name));
            // Each locale prefers its own short date pattern, given to SetPreferredDateFormat as
            // it stands.
            c.Preferred = c.Locale.ShortDatePattern;
            c.ConsiderDot = dot == 0;
            c.CurrentYear = 2026;
            c.DefaultYear = 2026;
            c.Full = false;
            // The month functions run once per locale record, with dot0.
            c.Months = dot == 0;
            list.push_back(c);
        }
    }
    // Records no real locale has: separators of two characters, a quote, no month names.
    const char16_t *const odd[] = { u". ", u"'", u" ", u"-", u"." };
    for (const char16_t *separator : odd) {
        TConfig c;
        c.Locale = english;
        // Only the separator of the English record changes; its month names stay.
        c.Locale.DateSeparator = QString::fromUtf16(separator);
        c.Name = QStringLiteral("separator [%1]").arg(c.Locale.DateSeparator);
        c.Preferred = QStringLiteral("d/m/y");
        c.CurrentYear = 2026;
        c.DefaultYear = 2026;
        c.Full = false;
        list.push_back(c);
    }
    {
        TConfig c;
        c.Locale = TLocaleInfo::FromLocale(QLocale(QStringLiteral("de_DE")));
        // No short month names and only the first five long ones.
        c.Locale.ShortMonthNames.clear();
        c.Locale.LongMonthNames = c.Locale.LongMonthNames.mid(0, 5);
        c.Name = QStringLiteral("de_DE short month lists");
        c.Months = true;
        c.Preferred = QStringLiteral("d/m/y");
        c.CurrentYear = 2026;
        c.DefaultYear = 2026;
        c.Full = false;
        list.push_back(c);
    }
    return list;
}

// Locale record first, then the helper's state and preferred order, then the dot rules and years;
// the weights are reset last, after every other setting.
void apply(const TConfig &c)
{
    SetLocaleInfo(c.Locale);
    TDateHelper::Reset();
    TDateHelper::SetPreferredDateFormat(c.Preferred);
    if (c.UpperPreferred) {
        // The votes decide: one vote for the order makes it the preferred one, upper-cased.
        TDateHelper::SetConfirmedDateFormat(TDateHelper::PreferredDateFormat());
        TDateHelper::SetConfirmedAsPreferredDateFormat();
    }
    TDateHelper::ConsiderDotAsSeparator(c.ConsiderDot);
    TDateHelper::DateDotSeparatorConfirmed(c.DotConfirmed);
    // A zero year is not passed on, so the helper keeps its own value.
    if (c.CurrentYear)
        TDateHelper::SetCurrentYear(c.CurrentYear);
    if (c.DefaultYear)
        TDateHelper::SetDefaultYear(c.DefaultYear);
    TDateHelper::ResetDateFormatWeights();
}

void appendDate(QString &record, bool ok, double date)
{
    // A failed conversion writes "-" and ignores the date.
    if (!ok) {
        record += u'-';
        return;
    }
    const double day = std::floor(date);
    // A whole day plus exactly 13/24 is written as the day number alone, e.g. 43845 + 13/24 gives
    // "43845"; any other value is written after "=" in the 'a' format.
    if (date == day + 13.0 / 24.0)
        record += QString::number(qint64(day));
    else
        record += QStringLiteral("=%1").arg(date, 0, 'a');
}

// Every answer for one cell under one configuration, votes included.
void answers(const QString &cell, const TConfig &c, QString &record)
{
    static const QString fullOrders[] = { QString(), QStringLiteral("m/d/y"), QStringLiteral("d/m/y"),
        QStringLiteral("y/m/d"), QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D"),
        QStringLiteral("dd.MM.yyyy"), QStringLiteral("x") };
    static const QString fewOrders[] = { QString(), QStringLiteral("m/d/y"), QStringLiteral("Y/M/D") };
    // one() notes the three vote weights, converts, writes the date, then each weight that moved
    // as v<index>:<change>, e.g. weight 1 going from 3 to 4 adds "v1:1".
    const auto one = [&](const QString &order, int year) {
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = TDateHelper::DateFormatWeight(i);
        double date = -1;
        const bool ok = TDateHelper::ConvertDate(cell, date, order, year);
        appendDate(record, ok, date);
        for (int i = 0; i < 3; ++i) {
            if (TDateHelper::DateFormatWeight(i) != before[i])
                record += QStringLiteral("v%1:%2").arg(i).arg(TDateHelper::DateFormatWeight(i) - before[i]);
        }
        record += u' ';
    };
    // Full gives nine orders at year 0 plus three order and year pairs, twelve calls; otherwise
    // three orders plus one, four calls. With the two-argument conversion and IsDate below that
    // makes the 14 or 6 that run counts.
    if (c.Full) {
        for (const QString &order : fullOrders)
            one(order, 0);
        one(QString(), 2019);
        one(QStringLiteral("d/m/y"), -3);
        one(QStringLiteral("Y/M/D"), 1987);
    } else {
        for (const QString &order : fewOrders)
            one(order, 0);
        one(QString(), 2011);
    }
    // The two-argument form and the state queries come after the one() calls, so they see the
    // votes all of those cast.
    double date = -1;
    const bool ok = TDateHelper::ConvertDate(cell, date);
    appendDate(record, ok, date);
    record += TDateHelper::IsDate(cell) ? QStringLiteral(" i ") : QStringLiteral(" n ");
    record += TDateHelper::ConfirmedDateFormat() + u' ' + TDateHelper::PreferredDateFormat();
    record += QStringLiteral(" w%1,%2,%3").arg(TDateHelper::DateFormatWeight(0)).arg(TDateHelper::DateFormatWeight(1)).arg(TDateHelper::DateFormatWeight(2));
}

// The month functions, which depend on the locale record only.
void monthAnswers(const QString &cell, QString &record)
{
    // L, H and the three M digits come from LocateMonth, HasMonth and MonthMatch with its default
    // and two explicit flag pairs; E holds MonthToEnglish in brackets, six calls in all.
    record += QStringLiteral("L%1 H%2 M%3%4%5 E[").arg(TDateHelper::LocateMonth(cell)).arg(int(TDateHelper::HasMonth(cell)))
                  .arg(int(TDateHelper::MonthMatch(cell)))
                  .arg(int(TDateHelper::MonthMatch(cell, false, true)))
                  .arg(int(TDateHelper::MonthMatch(cell, false, false)));
    record += TDateHelper::MonthToEnglish(cell) + u']';
}

quint64 hashOf(const QString &text, quint64 hash)
{
    // Each UTF-16 unit is xored into the hash, which is then multiplied by the constant.
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    // A final step after the text marks where the record ends, so the record boundaries enter the
    // hash, not only the characters.
    hash ^= 0xFFFF;
    return hash * 1099511628211ULL;
}

// Runs every configuration over the cells in order (votes carry from cell to cell as in a
// statement). With show >= 0 prints the records of that cell instead of hashing.
int run(const std::vector<QString> &cells, const QString &outName, qint64 show)
{
    // Every cell starts from the same value; each configuration's record, and each month record,
    // is then folded into that cell's hash in turn.
    std::vector<quint64> hashes(cells.size(), 14695981039346656037ULL);
    qint64 calls = 0;
    QString record;
    for (const TConfig &c : configs()) {
        // The configuration is applied once, then all cells run in file order, so votes cast for
        // one cell carry to the next as in a statement.
        apply(c);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            record.clear();
            answers(cells[i], c, record);
            // Counts the conversions and queries answers makes: 14 with Full, 6 otherwise.
            calls += c.Full ? 14 : 6;
            // Show mode prints the records of one index and keeps no hashes; an index past the end
            // prints nothing.
            if (show < 0)
                hashes[i] = hashOf(record, hashes[i]);
            else if (qint64(i) == show)
                std::printf("%s: %s\n", qPrintable(c.Name), record.toUtf8().constData());
        }
        if (c.Months) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                record.clear();
                monthAnswers(cells[i], record);
                calls += 6;
                if (show < 0)
                    hashes[i] = hashOf(record, hashes[i]);
                else if (qint64(i) == show)
                    std::printf("%s months: %s\n", qPrintable(c.Name), record.toUtf8().constData());
            }
        }
    }
    // Statistics go to stderr, so in show mode stdout holds only the records.
    std::fprintf(stderr, "%lld cells, %zu configurations, %lld calls\n", qint64(cells.size()), configs().size(), calls);
    if (show >= 0)
        return 0;
    QFile file(outName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(outName));
        return 2;
    }
    QByteArray out;
    // One line per cell, "<index> <hash in hex>", so two result files can be compared line by line
    // to find the first cell that differs.
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += QByteArray::number(qint64(i)) + ' ' + QByteArray::number(hashes[i], 16) + '\n';
    file.write(out);
    return 0;
}

// The benchmark's loop without the benchmark library, for instruction counts.
int timeMix(int passes)
{
    // Same setup and loop as BM_ConvertDateStatementMix, without the timing library, so an
    // instruction counter sees only the conversions.
    QuorvexBench::UseEnglishLocale();
    TDateHelper::Reset();
    const std::vector<QString> &cells = QuorvexBench::StatementCells();
    const QString order = QStringLiteral("m/d/y");
    qint64 dates = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (const QString &cell : cells) {
            double date = 0;
            dates += TDateHelper::ConvertDate(cell, date, order, 0);
        }
    }
    // Printing the count keeps the conversions' results in use.
    std::printf("%lld cells, %lld dates\n", qint64(passes) * qint64(cells.size()), dates);
    return 0;
}

// The cells in order with the state changed between conversions at random (fixed seed): the
// dot rule, the preferred order, the votes, the locale record. Every answer and the separator
// list after it go into the hash of the cell.
int runSequence(const std::vector<QString> &cells, const QString &outName)
{
    // Five locale records, built once before the sequence; case 4 below switches among them.
    std::vector<TLocaleInfo> locales;
    for (const QString &name : { QStringLiteral("en_US"), QStringLiteral("de_DE"), QStringLiteral("fr_FR"),
             QStringLiteral("sv_SE"), QStringLiteral("ru_RU") })
        locales.push_back(TLocaleInfo::FromLocale(QLocale(name)));
    // The empty order is only passed to the conversions; SetPreferredDateFormat draws from the
    // other four.
    static const QString orders[] = { QString(), QStringLiteral("m/d/y"), QStringLiteral("D/M/Y"),
        QStringLiteral("y/m/d"), QStringLiteral("Y/M/D") };
    // Its own fixed seed, so the state changes and arguments are the same for every run on one
    // cell file.
    TRandom random(0xD07E5EEDu);
    SetLocaleInfo(locales[0]);
    TDateHelper::Reset();
    QByteArray out;
    QString record;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        record.clear();
        // Cases 0 to 3 each change one setting with probability 1/12; case 4 switches locale only
        // one time in five, 1/60 in all; the other seven cases change nothing. The letter added
        // records which change came before this cell.
        switch (random.below(12)) {
        case 0:
            TDateHelper::ConsiderDotAsSeparator(random.chance(50));
            record += u'c';
            break;
        case 1:
            TDateHelper::DateDotSeparatorConfirmed(random.chance(50));
            record += u'k';
            break;
        case 2:
            TDateHelper::SetPreferredDateFormat(orders[1 + random.below(4)]);
            record += u'p';
            break;
        case 3:
            TDateHelper::SetConfirmedAsPreferredDateFormat();
            record += u'a';
            break;
        case 4:
            if (random.chance(20)) {
                SetLocaleInfo(locales[std::size_t(random.below(int(locales.size())))]);
                // A locale switch also redraws the dot rule, considering the dot 70 % of the time.
                TDateHelper::ConsiderDotAsSeparator(random.chance(70));
                record += u'l';
            }
            break;
        default:
            break;
        }
        // Three conversions per cell, each with any of the five orders and, one time in five, a
        // year 2000..2029 instead of 0.
        for (int k = 0; k < 3; ++k) {
            double date = -1;
            const bool ok = TDateHelper::ConvertDate(cells[i], date, orders[random.below(5)],
                random.chance(80) ? 0 : 2000 + random.below(30));
            appendDate(record, ok, date);
            record += u' ';
        }
        // The separator list, confirmed and preferred orders and weights after the conversions go
        // into the record too, so a state difference shows even when the dates agree.
        record += TDateHelper::GetDateSeparators().join(u'|') + u' ' + TDateHelper::ConfirmedDateFormat() + u' '
            + TDateHelper::PreferredDateFormat()
            + QStringLiteral(" w%1,%2,%3").arg(TDateHelper::DateFormatWeight(0)).arg(TDateHelper::DateFormatWeight(1))
                  .arg(TDateHelper::DateFormatWeight(2));
        // Unlike run, each record is hashed alone from the start value, one line per cell in the
        // same form.
        out += QByteArray::number(qint64(i)) + ' ' + QByteArray::number(hashOf(record, 14695981039346656037ULL), 16) + '\n';
    }
    QFile file(outName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    file.write(out);
    std::fprintf(stderr, "%zu cells in sequence\n", cells.size());
    return 0;
}

// One cell converted again and again, for its instruction count.
int timeOne(const QString &cell, int passes)
{
    // Same state as timeMix, with the single cell converted passes times.
    QuorvexBench::UseEnglishLocale();
    TDateHelper::Reset();
    const QString order = QStringLiteral("m/d/y");
    qint64 dates = 0;
    for (int pass = 0; pass < passes; ++pass) {
        double date = 0;
        dates += TDateHelper::ConvertDate(cell, date, order, 0);
    }
    std::printf("%lld dates\n", dates);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The mode and the exact argument count choose the command; any other combination prints the
    // usage and returns 2.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QStringLiteral("gen") && argc == 3)
        return generate(QString::fromLocal8Bit(argv[2]));
    if (mode == QStringLiteral("run") && argc == 4)
        return run(readCells(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]), -1);
    if (mode == QStringLiteral("seq") && argc == 4)
        return runSequence(readCells(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]));
    if (mode == QStringLiteral("show") && argc == 4)
        return run(readCells(QString::fromLocal8Bit(argv[2])), QString(), std::atoll(argv[3]));
    if (mode == QStringLiteral("one") && argc == 4)
        return timeOne(QString::fromUtf8(argv[2]), std::atoi(argv[3]));
    if (mode == QStringLiteral("time") && argc == 3)
        return timeMix(std::atoi(argv[2]));
    std::fprintf(stderr,
        "usage: date_check gen <cells> | run <cells> <results> | seq <cells> <results> | show <cells> <index>"
        " | time <passes> | one <cell> <passes>\n");
    return 2;
}
