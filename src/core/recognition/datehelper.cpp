// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "core/recognition/datestate.h"

// The conversion runs for every cell of every statement row, so it works on one copy of the
// cell and keeps every search cheap: cells without a digit 1-9 can never be dates and leave at
// once, and letter sets skip the searches for words a cell cannot contain.

namespace
{

using DateHelperDetail::find;
using DateHelperDetail::findChar;
using DateHelperDetail::has;
using DateHelperDetail::State;

constexpr double OnePm = 13.0 / 24.0;

// A view of a literal with its length known at compile time.
constexpr QStringView operator""_sv(const char16_t *text, std::size_t size)
{
    return QStringView(text, qsizetype(size));
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A whole decimal number: optional leading blanks, optional sign, digits, nothing after them;
// otherwise (or out of range) the default.
int toNumber(QStringView x, int fallback)
{
    qsizetype i = 0;
    while (i < x.size() && (x[i] == u' ' || x[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < x.size() && (x[i] == u'+' || x[i] == u'-')) {
        negative = x[i] == u'-';
        ++i;
    }
    if (i == x.size())
        return fallback;
    qint64 value = 0;
    for (; i < x.size(); ++i) {
        if (!isDigit(x[i].unicode()))
            return fallback;
        value = value * 10 + (x[i].unicode() - u'0');
        if (value > qint64(1) << 31)
            return fallback;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return fallback;
    return int(value);
}

// Removes characters up to U+0020 from both ends.
QStringView trimView(QStringView x)
{
    while (!x.isEmpty() && x.front().unicode() <= 0x20)
        x = x.sliced(1);
    while (!x.isEmpty() && x.back().unicode() <= 0x20)
        x.chop(1);
    return x;
}

void trimText(QString &text)
{
    const QStringView trimmed = trimView(text);
    if (trimmed.size() != text.size())
        text = trimmed.toString();
}

// The text after the first occurrence of a one-character separator at index at.
QStringView after(const QString &text, qsizetype at, qsizetype width = 1)
{
    return QStringView(text).sliced(at + width);
}

bool replaceFirst(
    QString &text, QStringView needle, QStringView replacement, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype at = find(text, needle, cs);
    if (at < 0)
        return false;
    text.replace(at, needle.size(), replacement.data(), replacement.size());
    return true;
}

bool removeFirst(QString &text, QStringView needle, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype at = find(text, needle, cs);
    if (at < 0)
        return false;
    text.remove(at, needle.size());
    return true;
}

bool replaceAll(QString &text, QStringView needle, QStringView replacement)
{
    if (find(text, needle) < 0)
        return false;
    text.replace(needle.toString(), replacement.toString());
    return true;
}

void removeAll(QString &text, char16_t c)
{
    if (has(text, c))
        text.remove(QChar(c));
}

void replaceAll(QString &text, char16_t c, char16_t by)
{
    if (has(text, c))
        text.replace(QChar(c), QChar(by));
}

// Letters A-Z (either case) present in a text, one bit each; all bits when the text holds
// other scripts, whose case folding can reach a-z. A word can only occur where all its letters
// are present.
constexpr quint32 letterSet(QStringView text)
{
    quint32 set = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.utf16()[i];
        if (u >= u'A' && u <= u'Z')
            set |= 1u << (u - u'A');
        else if (u >= u'a' && u <= u'z')
            set |= 1u << (u - u'a');
        else if (u >= 0x80)
            return ~0u;
    }
    return set;
}

// A word and its letters.
struct TWord
{
    QStringView Text;
    quint32 Letters;
    constexpr TWord(const char16_t *text)
        : Text(text)
        , Letters(letterSet(Text))
    { }
};

bool mayContain(quint32 present, const TWord &word)
{
    return (word.Letters & ~present) == 0;
}

bool isMonthWord(QStringView x)
{
    // A digit survives translation and punctuation removal, so no month word holds one.
    for (const QChar c : x) {
        if (isDigit(c.unicode()))
            return false;
    }
    return DateHelperDetail::IsMonthWord(x);
}

// A month word or a number below 13.
bool wordOrSmall(QStringView x)
{
    return toNumber(x, 99) < 13 || isMonthWord(x);
}

// Delphi-style Copy with 1-based index: an index below 1 starts at the first character without
// shortening the count.
QStringView copy1(QStringView text, qsizetype index, qsizetype count)
{
    qsizetype start = index < 1 ? 0 : index - 1;
    if (start > text.size())
        start = text.size();
    if (count < 0)
        count = 0;
    if (count > text.size() - start)
        count = text.size() - start;
    return text.sliced(start, count);
}

constexpr TWord WeekdayNames[7]
    = { u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY", u"SUNDAY" };
constexpr TWord WeekdayShort[7] = { u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT", u"SUN" };
constexpr TWord TimeZones[] = { u"AST", u"EST", u"EDT", u"CST", u"CDT", u"MST", u"MDT", u"PST", u"PDT", u"AKST",
    u"AKDT", u"HST", u"HAST", u"HADT", u"SST", u"SDT", u"CHST" };
constexpr int TimeZoneCount = int(std::size(TimeZones));

using TWordPairs = TextUtil::TPairMask::TWordBits;

// The folded pairs of the words above, built once: letter-rich cells pass the letter tests of
// most words, and the pair mask still rules nearly all of them out without a search.
struct TWordPairTables
{
    TWordPairs WeekdayShort[7];
    TWordPairs TimeZones[TimeZoneCount];
};

const TWordPairTables &wordPairs()
{
    static const TWordPairTables tables = [] {
        TWordPairTables t;
        for (int i = 0; i < 7; ++i)
            t.WeekdayShort[i] = DateHelperDetail::foldedWordPairs(WeekdayShort[i].Text);
        for (int i = 0; i < TimeZoneCount; ++i)
            t.TimeZones[i] = DateHelperDetail::foldedWordPairs(TimeZones[i].Text);
        return t;
    }();
    return tables;
}

// Pieces of the text split at "/" (step 33). Views into the text; a quoted piece is unquoted
// into its own string.
struct TPieces
{
    static constexpr int Kept = 3;
    QStringView Piece[Kept];
    QString Unquoted[Kept];
    int Count = 0;

    void add(QStringView piece)
    {
        if (Count < Kept)
            Piece[Count] = piece;
        ++Count;
    }
    void addUnquoted(QString piece)
    {
        if (Count < Kept) {
            Unquoted[Count] = std::move(piece);
            Piece[Count] = Unquoted[Count];
        }
        ++Count;
    }
};

// Each "/" separates; empty pieces count; a piece that begins with a double quote runs to its
// closing quote (a doubled quote inside stands for one) and what follows the closing quote up
// to the next "/" starts another piece.
void splitAtSlashes(QStringView text, TPieces &pieces)
{
    qsizetype p = 0;
    const qsizetype n = text.size();
    while (p < n) {
        if (text[p] == u'"') {
            QString unquoted;
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        unquoted += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                unquoted += text[p++];
            }
            pieces.addUnquoted(std::move(unquoted));
        } else {
            const qsizetype start = p;
            while (p < n && text[p] != u'/')
                ++p;
            pieces.add(text.sliced(start, p - start));
        }
        if (p < n && text[p] == u'/') {
            if (p + 1 == n)
                pieces.add(QStringView());
            ++p;
        }
    }
}

// A token after a clock time that is no date part: a zone name ("EST", "CEST", "(UTC)"), AM or
// PM, or an offset ("+0100", "-05:00", "GMT+1").
bool isZoneToken(QStringView token)
{
    if (token.size() >= 2 && token.front() == u'(' && token.back() == u')')
        token = token.sliced(1, token.size() - 2);
    qsizetype letters = 0;
    while (letters < token.size() && token[letters] >= u'A' && token[letters] <= u'Z')
        ++letters;
    if (letters > 5)
        return false;
    QStringView offset = token.sliced(letters);
    if (offset.isEmpty())
        return letters > 0;
    if (offset.front() != u'+' && offset.front() != u'-')
        return false;
    offset = offset.sliced(1);
    if (offset.isEmpty())
        return false;
    for (const QChar c : offset) {
        if (!isDigit(c.unicode()) && c != u':')
            return false;
    }
    return true;
}

bool hasDigitRun(QStringView text, int length)
{
    int run = 0;
    for (const QChar c : text) {
        run = isDigit(c.unicode()) ? run + 1 : 0;
        if (run >= length)
            return true;
    }
    return false;
}

// The year written after a clock time and its zone («JAN 15 10:30:45 EST 2020»), when the part
// before the time has none; empty otherwise.
QStringView yearAfterClock(QStringView text, qsizetype colon, qsizetype cut)
{
    qsizetype p = colon;
    while (p < text.size() && text[p] != u' ')
        ++p;
    QStringView year;
    while (p < text.size()) {
        while (p < text.size() && text[p] == u' ')
            ++p;
        const qsizetype start = p;
        while (p < text.size() && text[p] != u' ')
            ++p;
        const QStringView token = text.sliced(start, p - start);
        if (token.isEmpty() || isZoneToken(token))
            continue;
        if (!year.isEmpty() || token.size() != 4 || !hasDigitRun(token, 4))
            return QStringView();
        year = token;
    }
    if (year.isEmpty() || hasDigitRun(text.first(cut), 4))
        return QStringView();
    return year;
}

// Writes a non-negative or negative int into buffer; returns the view of the digits.
QStringView formatInt(int value, char16_t (&buffer)[16])
{
    qsizetype end = 16;
    qint64 v = value;
    const bool negative = v < 0;
    if (negative)
        v = -v;
    do {
        buffer[--end] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative)
        buffer[--end] = u'-';
    return QStringView(buffer + end, 16 - end);
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Which characters a text may hold, one bit per kind: letters A-Z (either case), digits, the
// punctuation the steps look for, other ASCII, anything else. A step whose characters are not
// all present cannot change the text and is skipped; most cells skip most steps this way.
namespace Has
{
constexpr quint64 Digit = quint64(1) << 26;
constexpr quint64 Space = quint64(1) << 27;
constexpr quint64 Colon = quint64(1) << 28;
constexpr quint64 Paren = quint64(1) << 29;
constexpr quint64 Quote = quint64(1) << 30;
constexpr quint64 Hash = quint64(1) << 31;
constexpr quint64 Dash = quint64(1) << 32;
constexpr quint64 Dot = quint64(1) << 33;
constexpr quint64 Comma = quint64(1) << 34;
constexpr quint64 Slash = quint64(1) << 35;
constexpr quint64 Star = quint64(1) << 36;
constexpr quint64 ACircumflex = quint64(1) << 37;
constexpr quint64 NoBreakSpace = quint64(1) << 38;
constexpr quint64 OtherAscii = quint64(1) << 39;
constexpr quint64 NonAscii = quint64(1) << 40;
constexpr quint64 Letters = (quint64(1) << 26) - 1;
// Characters that end a run of digits or letters without a "/" (step 28's class 0) or are digits.
constexpr quint64 NoLetterClass = Digit | Space | Comma | Dash | Dot | Slash;
} // namespace Has

constexpr quint64 bitOf(char16_t u)
{
    if (u >= u'A' && u <= u'Z')
        return quint64(1) << (u - u'A');
    if (u >= u'a' && u <= u'z')
        return quint64(1) << (u - u'a');
    if (u >= u'0' && u <= u'9')
        return Has::Digit;
    switch (u) {
    case u' ':
        return Has::Space;
    case u':':
        return Has::Colon;
    case u'(':
        return Has::Paren;
    case u'\'':
        return Has::Quote;
    case u'#':
        return Has::Hash;
    case u'-':
        return Has::Dash;
    case u'.':
        return Has::Dot;
    case u',':
        return Has::Comma;
    case u'/':
        return Has::Slash;
    case u'*':
        return Has::Star;
    case 0x00C2:
        return Has::ACircumflex;
    case 0x00A0:
        return Has::NoBreakSpace;
    default:
        return u < 0x80 ? Has::OtherAscii : Has::NonAscii;
    }
}

constexpr quint64 bitsOf(QStringView text)
{
    quint64 bits = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        bits |= bitOf(text.utf16()[i]);
    return bits;
}

quint64 presenceOf(QStringView text)
{
    quint64 bits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A few characters of other scripts fold to a-z (the Kelvin sign, the long s): they
        // count as that letter for the searches that ignore case.
        bits |= u < 0x80 ? bitOf(u) : (Has::NonAscii | bitOf(QChar::toCaseFolded(u)));
    }
    return bits;
}

int daysInMonth(int year, int month)
{
    constexpr int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Day count of a valid proleptic Gregorian date (days since 1899-12-30).
double dayCount(int year, int month, int day)
{
    // Days from civil: years start in March so the leap day comes last.
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const qint64 fromUnixEpoch = era * 146097 + dayOfEra - 719468;
    return double(fromUnixEpoch + 25569); // 1970-01-01 is day 25569
}

// Order texts compared ignoring case; no other character folds to the letters of an order.
bool equalsIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (DateHelperDetail::foldUnit(a[i].unicode()) != DateHelperDetail::foldUnit(b[i].unicode()))
            return false;
    }
    return true;
}

// One conversion: the working text and the values the steps share.
class TConversion
{
public:
    TConversion(const QString &s, const QString &format, int yearToUse)
        : Original(s)
        , Format(format)
        , YearToUse(yearToUse)
        , Text(s)
        , Year(State().CurrentYear)
    { }

    bool run(double &aDate);

private:
    bool guards();
    void cutClockTime();
    void removeDecoration();
    void removeWeekdays();
    void removeClockInMiddle();
    void removeZonesAndOrdinals();
    void dropFlagLetter();
    void dotsBetweenParts();
    void spacesToSlashes();
    bool rejectLargeNumbers() const;
    void dropRange();
    bool signsBeforeDigits() const;
    void splitClasses();
    bool dotsToSlashes();
    void separatorsToSlashes();
    bool splitPieces(TPieces &pieces, char16_t (&yearBuffer)[16]);
    bool may(quint64 bits) const { return (bits & ~Present) == 0; }
    void refresh() { Present = presenceOf(Text); }
    bool tryOrders(const TPieces &pieces, double &aDate);
    void confirm(int order, int day, int rawYear, bool namedMonth) const;

    const QString &Original;
    const QString &Format;
    const int YearToUse;
    QString Text;
    const int Year; // reference year of the order proofs
    // What Text may hold: a bit set means "maybe", a clear bit "certainly not". Removing
    // characters keeps it true; every insertion adds its bits.
    quint64 Present = 0;
};

bool TConversion::run(double &aDate)
{
    if (!guards())
        return false;
    cutClockTime();
    if (Text.size() <= 5 && findChar(Text, u',') + 1 + 2 == Text.size())
        return false; // "12,50", and any two characters without a comma
    removeDecoration();
    dropFlagLetter();
    dotsBetweenParts();
    spacesToSlashes();
    if (rejectLargeNumbers())
        return false;
    if (may(Has::Space))
        removeAll(Text, u' ');
    dropRange();
    if (signsBeforeDigits() || Text.startsWith(u"BALANCE"_sv))
        return false;
    if ((Present & (Has::Letters | Has::NonAscii)) && DateHelperDetail::TranslateMonths(Text))
        refresh();
    splitClasses();
    if (!dotsToSlashes())
        return false;
    separatorsToSlashes();
    TPieces pieces;
    char16_t yearBuffer[16];
    if (!splitPieces(pieces, yearBuffer))
        return false;
    return tryOrders(pieces, aDate);
}

bool TConversion::guards()
{
    // Only a text with a digit 1-9 can get past the digit scan further down; most payees and
    // empty cells stop here.
    bool digit = false;
    bool lower = false;
    bool ascii = true;
    for (const QChar c : Original) {
        const char16_t u = c.unicode();
        digit = digit || (u >= u'1' && u <= u'9');
        lower = lower || (u >= u'a' && u <= u'z');
        ascii = ascii && u < 0x80;
    }
    if (!digit)
        return false;
    if (!ascii) {
        Text = Text.toUpper();
    } else if (lower) {
        for (QChar &c : Text) {
            if (c.unicode() >= u'a' && c.unicode() <= u'z')
                c = QChar(char16_t(c.unicode() - 32));
        }
    }
    refresh();
    static constexpr quint64 balance = bitsOf(u"BALANCE"_sv);
    return !may(balance) || find(Text, u"BALANCE"_sv) < 0;
}

// «2020-01-15T10:30:00» and «01/15/2020 9:30» lose their time; «WED JAN 15 10:30:45 2020» and
// «TUE JAN 15 10:30:45 EST 2020» lose time and zone but keep the year written after them.
void TConversion::cutClockTime()
{
    if (!may(Has::Colon))
        return;
    const qsizetype colon = findChar(Text, u':');
    if (colon < 0)
        return;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < colon; ++i) {
        if (Text[i] == u' ' || Text[i] == u'T')
            cut = i;
    }
    if (colon - cut > 3)
        return;
    const qsizetype keep = cut < 0 ? 0 : cut;
    const QStringView year = yearAfterClock(Text, colon, keep);
    if (year.isEmpty()) {
        Text.truncate(keep);
        return;
    }
    QString kept;
    kept.reserve(keep + 1 + year.size());
    kept.append(QStringView(Text).first(keep)).append(u' ').append(year);
    Text = kept;
    Present |= Has::Space;
}

void TConversion::removeDecoration()
{
    // «15-01-2020 (UTC)»: only the date before the zone counts.
    static constexpr quint64 spaceParenUtc = bitsOf(u" (UTC"_sv);
    if (may(spaceParenUtc)) {
        const qsizetype space = findChar(Text, u' ');
        const qsizetype paren = findChar(Text, u'(');
        const qsizetype utc = find(Text, u"UTC"_sv);
        if (space >= 0 && paren >= 0 && utc >= 0 && space < paren && paren < utc)
            Text.truncate(space);
    }
    removeWeekdays();
    removeClockInMiddle();
    removeZonesAndOrdinals();
    if (may(Has::Quote)) {
        replaceFirst(Text, u"' "_sv, u"/"_sv);
        replaceFirst(Text, u"'"_sv, u"/"_sv);
        replaceFirst(Text, u"'"_sv, u"/"_sv);
        Present |= Has::Slash;
    }
    if (may(Has::ACircumflex))
        removeAll(Text, 0x00C2);
    if (may(Has::NoBreakSpace))
        removeAll(Text, 0x00A0);
    if (may(Has::Star))
        removeAll(Text, u'*');
    if (may(Has::Comma | Has::Space))
        replaceAll(Text, u", "_sv, u","_sv);
}

void TConversion::removeWeekdays()
{
    const quint32 letters = quint32(Present & Has::Letters);
    if (letters != 0) {
        const TWordPairTables &tables = wordPairs();
        TextUtil::TPairMask pairs;
        bool pairsReady = false;
        for (int day = 0; day < 7; ++day) {
            // The short name's letters and pairs are a subset of the full name's.
            if (!mayContain(letters, WeekdayShort[day]))
                continue;
            if (!pairsReady) {
                pairs = DateHelperDetail::foldedPairs(Text);
                pairsReady = true;
            }
            if (!pairs.MayContain(tables.WeekdayShort[day]))
                continue;
            bool removed = removeFirst(Text, WeekdayNames[day].Text, Qt::CaseInsensitive);
            removed = removeFirst(Text, WeekdayShort[day].Text, Qt::CaseInsensitive) || removed;
            if (removed)
                pairsReady = false; // a removal joins new pairs
        }
    }
    if (may(Has::OtherAscii) || may(Has::Space))
        trimText(Text);
}

// «15.01.2020-10:30:45»: a clock time HH:MM:SS inside the text becomes one space.
void TConversion::removeClockInMiddle()
{
    if (!may(Has::Colon))
        return;
    const qsizetype l = findChar(Text, u':') + 1; // 1-based position of the first colon
    if (l > 0 && l + 3 <= Text.size() && Text[l + 2] == u':' && toNumber(copy1(Text, l - 2, 2), -1) >= 0
        && toNumber(copy1(Text, l + 1, 2), -1) >= 0 && toNumber(copy1(Text, l + 4, 2), -1) >= 0) {
        QString joined;
        joined.append(copy1(Text, 1, l - 3)).append(u' ').append(copy1(Text, l + 6, Text.size()));
        Text = joined;
        Present |= Has::Space;
    }
}

void TConversion::removeZonesAndOrdinals()
{
    const quint32 letters = quint32(Present & Has::Letters);
    if (letters != 0) {
        const TWordPairTables &tables = wordPairs();
        TextUtil::TPairMask pairs;
        bool pairsReady = false;
        for (int i = 0; i < TimeZoneCount; ++i) {
            if (!mayContain(letters, TimeZones[i]))
                continue;
            if (!pairsReady) {
                pairs = DateHelperDetail::foldedPairs(Text);
                pairsReady = true;
            }
            if (pairs.MayContain(tables.TimeZones[i]) && replaceFirst(Text, TimeZones[i].Text, u" "_sv)) {
                Present |= Has::Space;
                pairsReady = false; // the replacement joins new pairs
            }
        }
    }
    if (may(Has::Hash))
        removeAll(Text, u'#');
    if (may(Has::Dash)) {
        replaceFirst(Text, u" - "_sv, u"/"_sv);
        replaceFirst(Text, u"-"_sv, u"/"_sv);
        Present |= Has::Slash;
    }
    if (may(Has::Slash | Has::Space))
        replaceFirst(Text, u"/ "_sv, u"/"_sv);

    // Ordinal suffixes and the Spanish or Portuguese «de» («15 DE ENERO 2020», «AUG 1ST 2019»).
    const quint32 present = quint32(Present & Has::Letters);
    if (present == 0)
        return;
    static constexpr TWord St(u"ST"), DeC(u"DE C"), De(u"DE "), Nd(u"ND"), Rd(u"RD"), Thursday(u"THURSDAY"),
        Thur(u"THUR"), Thu(u"THU"), Th(u"TH");
    static const TWordPairs stPairs = DateHelperDetail::foldedWordPairs(St.Text),
                            dePairs = DateHelperDetail::foldedWordPairs(u"DE"_sv),
                            ndPairs = DateHelperDetail::foldedWordPairs(Nd.Text),
                            rdPairs = DateHelperDetail::foldedWordPairs(Rd.Text),
                            thPairs = DateHelperDetail::foldedWordPairs(Th.Text);
    // Each step below only removes or replaces on a match, and a change rebuilds the mask.
    TextUtil::TPairMask pairs = DateHelperDetail::foldedPairs(Text);
    const auto changed = [&](bool done) {
        if (done)
            pairs = DateHelperDetail::foldedPairs(Text);
    };
    if (mayContain(present, St) && pairs.MayContain(stPairs))
        changed(removeFirst(Text, St.Text));
    if (mayContain(present, DeC) && pairs.MayContain(dePairs))
        changed(replaceAll(Text, DeC.Text, u"DEC"_sv));
    if (mayContain(present, De) && pairs.MayContain(dePairs))
        changed(removeFirst(Text, De.Text));
    if (mayContain(present, Nd) && pairs.MayContain(ndPairs))
        changed(removeFirst(Text, Nd.Text));
    if (mayContain(present, Rd) && pairs.MayContain(rdPairs))
        changed(removeFirst(Text, Rd.Text, Qt::CaseInsensitive));
    // THURSDAY, THUR and THU all begin with TH.
    if (mayContain(present, Th) && pairs.MayContain(thPairs)) {
        removeFirst(Text, Thursday.Text);
        removeFirst(Text, Thur.Text);
        removeFirst(Text, Thu.Text);
        removeFirst(Text, Th.Text);
    }
}

// «12/15A»: a flag letter after a month and day.
void TConversion::dropFlagLetter()
{
    if (Text.size() == 6 && isAsciiLetter(Text[5].unicode()) && isDigit(Text[4].unicode())
        && TDateHelper::IsDate(Text.first(5)))
        Text.truncate(5);
}

// «JAN. 15», «1.5»: a dot after a month word or a small number, before a day.
void TConversion::dotsBetweenParts()
{
    if (!may(Has::Dot))
        return;
    const bool dotRule = TDateHelper::IsDotConsideredAsSeparator();
    for (const QStringView dot : { u". "_sv, u"."_sv }) {
        const qsizetype o = find(Text, dot);
        if (o < 1 || has(Text, u'/') || has(Text, u','))
            continue;
        const QStringView p = QStringView(Text).first(o);
        if (((dotRule && toNumber(p, 99) < 13) || isMonthWord(p))
            && toNumber(trimView(after(Text, o, dot.size())), 0) < 32) {
            Text.replace(dot.toString(), QStringLiteral("/"));
            Present |= Has::Slash;
        }
    }
    const qsizetype u = findChar(Text, u'.');
    if (u >= 1 && isMonthWord(QStringView(Text).first(u))) {
        replaceAll(Text, u'.', u'/');
        Present |= Has::Slash;
    }
}

// Spaces that separate date parts become "/": «JAN 15 2020», «3 MARCH 2019», «DEC 15».
void TConversion::spacesToSlashes()
{
    if (!may(Has::Space))
        return;
    Present |= Has::Slash; // every change below writes "/"
    qsizetype v = findChar(Text, u' ');
    if (v >= 1 && !has(Text, u'/') && !has(Text, u',')) {
        const QStringView r = after(Text, v);
        if (wordOrSmall(r) && (findChar(r, u' ') >= 1 || toNumber(QStringView(Text).first(v), 99) < 32))
            replaceAll(Text, u' ', u'/');
    }
    v = findChar(Text, u' ');
    if (v >= 1) {
        const QStringView p = QStringView(Text).first(v);
        const QStringView r = after(Text, v);
        const qsizetype c = findChar(r, u' ');
        if (c >= 0 && wordOrSmall(p) && toNumber(r.sliced(c + 1), 0) > 0)
            replaceAll(Text, u' ', u'/');
    }
    v = findChar(Text, u' ');
    if (v >= 1) {
        const QStringView p = QStringView(Text).first(v);
        const QStringView r = after(Text, v);
        if ((toNumber(r, 99) < 32 && wordOrSmall(p)) || (toNumber(p, 99) < 32 && wordOrSmall(r)))
            replaceAll(Text, u' ', u'/');
    }
}

// Two numbers, one far too large for a year: an account or reference number.
bool TConversion::rejectLargeNumbers() const
{
    if (!may(Has::Space))
        return false;
    const qsizetype y = findChar(Text, u' ');
    if (y < 1)
        return false;
    return toNumber(QStringView(Text).first(y), 0) > Year + 100 || toNumber(after(Text, y), 0) > Year + 100;
}

// «DEC01/DEC05»: a range keeps its first date.
void TConversion::dropRange()
{
    if (!may(Has::Slash))
        return;
    const qsizetype e = findChar(Text, u'/') + 1; // 1-based
    if (e > 4 && e <= 7 && Text.size() >= 3 && QStringView(Text).first(3) == copy1(Text, e + 1, 3)
        && isMonthWord(QStringView(Text).first(3)))
        Text.truncate(e - 1);
}

// Currency signs before the first digit 1-9 mean an amount; no digit 1-9 means no date.
bool TConversion::signsBeforeDigits() const
{
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u >= u'1' && u <= u'9')
            return false;
        if (u == u'$' || u == u'+' || u == 0x0080 || u == u'£' || u == u'¤' || u == u'¥')
            return true;
    }
    return true;
}

// «15JAN2020» -> «15/JAN/2020», «Jan15» -> «Jan/15»: a "/" where digits and letters meet.
void TConversion::splitClasses()
{
    if ((Present & ~Has::NoLetterClass) == 0 || (Present & Has::Digit) == 0)
        return; // one class only: nothing to separate
    Present |= Has::Slash;
    auto classOf = [](char16_t c) {
        if (isDigit(c))
            return 1;
        if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'/')
            return 0;
        return 2;
    };
    int previous = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const int current = classOf(Text[i].unicode());
        if (current != 0 && previous != 0 && current != previous) {
            Text.insert(i, u'/');
            ++i;
        }
        previous = current;
    }
}

bool TConversion::dotsToSlashes()
{
    if (!may(Has::Dot))
        return true;
    Present |= Has::Slash;
    qsizetype dot = findChar(Text, u'.');
    if (dot < 0)
        return true;
    if (!TDateHelper::IsDotConsideredAsSeparator())
        return false;
    if (TDateHelper::LocateMonth(Text.first(dot)) > 0)
        Text[dot] = u'/';
    dot = findChar(Text, u'.');
    if (dot == 2)
        replaceAll(Text, u'.', u'/');
    return true;
}

void TConversion::separatorsToSlashes()
{
    if (may(Has::Comma)) {
        replaceAll(Text, u", "_sv, u"/"_sv);
        replaceAll(Text, u',', u'/');
        Present |= Has::Slash;
    }
    TDateHelper::GetDateSeparators();
    for (const QString &separator : State().SeparatorsToSlash) {
        if (!may(bitsOf(separator)))
            continue;
        if (separator.size() == 1)
            replaceAll(Text, separator.front().unicode(), u'/');
        else
            replaceAll(Text, separator, u"/"_sv);
        Present |= Has::Slash;
    }
    // YYYYMMDD
    if (Text.size() == 8 && !has(Text, u'/') && toNumber(QStringView(Text).first(4), -1) > 1900) {
        Text.insert(6, u'/');
        Text.insert(4, u'/');
    }
}

bool TConversion::splitPieces(TPieces &pieces, char16_t (&yearBuffer)[16])
{
    splitAtSlashes(Text, pieces);
    if (pieces.Count == 2) {
        if (YearToUse <= 0)
            return false;
        pieces.add(formatInt(YearToUse, yearBuffer));
    }
    if (pieces.Count == 3)
        return true;
    const QStringView t(Text);
    pieces = TPieces();
    if (t.size() == 6) {
        pieces.add(t.sliced(0, 2));
        pieces.add(t.sliced(2, 2));
        pieces.add(t.sliced(4, 2));
    } else if (t.size() == 8) {
        // Only an upper-case Y asks for year first here.
        const bool yearFirst = !Format.isEmpty() && Format.front() == u'Y';
        pieces.add(t.sliced(0, yearFirst ? 4 : 2));
        pieces.add(t.sliced(yearFirst ? 4 : 2, 2));
        pieces.add(t.sliced(yearFirst ? 6 : 4, yearFirst ? 2 : 4));
    } else {
        return false;
    }
    return true;
}

struct TOrderPieces
{
    int Day;
    int Month;
    int Year;
};

// Which piece holds day, month and year, per order index.
constexpr TOrderPieces OrderPieces[3] = { { 1, 0, 2 }, { 0, 1, 2 }, { 2, 1, 0 } };

bool TConversion::tryOrders(const TPieces &pieces, double &aDate)
{
    const QStringList &formats = TDateHelper::GetDefaultDateFormats();
    int start = 0;
    for (int i = 0; i < formats.size(); ++i) {
        if (equalsIgnoringCase(Format, formats.at(i))) {
            start = i;
            break;
        }
    }
    const int currentYear = State().CurrentYear;
    for (int k = 0; k < 3; ++k) {
        const int order = (start + k) % 3;
        const TOrderPieces &at = OrderPieces[order];

        const QStringView dayPiece = trimView(pieces.Piece[at.Day]);
        if (dayPiece.size() > 2)
            continue;
        const int day = toNumber(dayPiece, 0);
        if (day < 1)
            continue;

        const QStringView yearRaw = pieces.Piece[at.Year];
        const QStringView yearPiece = trimView(yearRaw);
        const int r = (!yearPiece.isEmpty() && yearRaw.size() < 5) ? toNumber(yearPiece, -1) : -1;
        const bool plausible = r >= 0 && r < 9999
            && (r > 1901 || (r < 70 && 2000 + r < currentYear + 30) || (r >= 70 && 1900 + r < currentYear + 30));
        if (!plausible)
            continue;
        const int year = r >= 100 ? r : (r >= 50 ? 1900 + r : 2000 + r);

        const QStringView monthPiece = trimView(pieces.Piece[at.Month]);
        bool named = false;
        int month = monthPiece.isEmpty() ? -2 : toNumber(pieces.Piece[at.Month], -1);
        if (month == -1) {
            month = TDateHelper::LocateMonth(monthPiece.toString());
            named = month > 0;
        }
        if (month < 1)
            continue;

        const bool leapDay = month == 2 && day == 29 && !isLeapYear(year);
        if (!leapDay && (month > 12 || day > daysInMonth(year, month)))
            continue;
        aDate = leapDay ? 0.0 : dayCount(year, month, day);
        confirm(order, day, r, named);
        if (aDate > 0)
            aDate = std::floor(aDate) + OnePm;
        return true;
    }
    return false;
}

// A day above 12, a numeric month and a recent year prove the order.
void TConversion::confirm(int order, int day, int rawYear, bool namedMonth) const
{
    if (day < 13 || day > 31 || namedMonth || toNumber(Text, 0) != 0)
        return;
    if (!has(Original, u'/') && !has(Original, u'.') && !has(Original, u'-')
        && !(rawYear > 2000 && rawYear < Year + 100))
        return;
    if (rawYear >= 0 && rawYear <= 2000 && !(Year % 100 - 5 < rawYear && rawYear <= Year % 100))
        return;
    DateHelperDetail::ConfirmOrder(order);
}

} // namespace

bool TDateHelper::ConvertDate(const QString &s, double &aDate, const QString &aDateFormat, int YearToUse)
{
    aDate = 0;
    const DateHelperDetail::TDateState &state = State();
    const int yearToUse = YearToUse == 0 ? state.DefaultYear : YearToUse;
    const QString &format = aDateFormat.isEmpty() ? state.Preferred : aDateFormat;
    TConversion conversion(s, format, yearToUse);
    const bool ok = conversion.run(aDate);
    if (!ok)
        aDate = 0;
    return ok;
}

bool TDateHelper::ConvertDate(const QString &s, double &aDate, int YearToUse)
{
    return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}

bool TDateHelper::IsDate(const QString &s)
{
    double date = 0;
    return ConvertDate(s, date, 0);
}
