// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#include "core/recognition/datestate.h"
#include "core/recognition/datetext.h"

// The conversion runs for every cell of every statement row, so it works on one copy of the
// cell and keeps every search cheap: cells without a digit 1-9 can never be dates and leave at
// once, and letter sets skip the searches for words a cell cannot contain.

namespace
{

using DateHelperDetail::find;
using DateHelperDetail::findChar;
using DateHelperDetail::has;
using DateHelperDetail::State;
using DateHelperDetail::TDateText;

constexpr double OnePm = 13.0 / 24.0;

bool convert(QStringView s, double &aDate, const QString &aDateFormat, int YearToUse);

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
    const char16_t *p = x.utf16();
    const char16_t *const end = p + x.size();
    while (p < end && (*p == u' ' || *p == u'\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    if (p == end)
        return fallback;
    qint64 value = 0;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(*p) - u'0';
        if (digit > 9)
            return fallback;
        value = value * 10 + digit;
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

// Whether anything was removed.
bool trimText(TDateText &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] <= 0x20)
        ++start;
    while (end > start && text[end - 1] <= 0x20)
        --end;
    const bool changed = start > 0 || end < text.size();
    text.truncate(end);
    if (start > 0)
        text.remove(0, start);
    return changed;
}

// The text after the first occurrence of a one-character separator at index at.
QStringView after(QStringView text, qsizetype at, qsizetype width = 1)
{
    return text.sliced(at + width);
}

bool replaceFirst(
    TDateText &text, QStringView needle, QStringView replacement, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype at = find(text, needle, cs);
    if (at < 0)
        return false;
    text.replace(at, needle.size(), replacement);
    return true;
}

bool removeFirst(TDateText &text, QStringView needle, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype at = find(text, needle, cs);
    if (at < 0)
        return false;
    text.remove(at, needle.size());
    return true;
}

bool replaceAll(TDateText &text, QStringView needle, QStringView replacement)
{
    if (find(text, needle) < 0)
        return false;
    text.replaceAll(needle, replacement);
    return true;
}

void removeAll(TDateText &text, char16_t c)
{
    text.removeAll(c);
}

void replaceAll(TDateText &text, char16_t c, char16_t by)
{
    text.replaceAll(c, by);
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

// The beginnings of the short weekday names (each full name begins with its short one) and,
// after them, of the zone names, ignoring case: one scan of a text serves both steps. The zones
// are searched as they are written, from where their beginning first occurs ignoring case.
constexpr int FirstZoneWord = 7;

const DateHelperDetail::TWordStarts &decorationStarts()
{
    static const DateHelperDetail::TWordStarts starts = [] {
        std::vector<QStringView> words;
        for (const TWord &day : WeekdayShort)
            words.push_back(day.Text);
        for (const TWord &zone : TimeZones)
            words.push_back(zone.Text);
        return DateHelperDetail::TWordStarts(words, true);
    }();
    return starts;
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
    // More than three pieces is as good as any number above: the caller only tells 2 and 3.
    while (p < n && pieces.Count <= TPieces::Kept) {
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

constexpr std::array<quint64, 128> AsciiBits = [] {
    std::array<quint64, 128> bits{};
    for (char16_t u = 0; u < 128; ++u)
        bits[u] = bitOf(u);
    return bits;
}();

quint64 presenceOf(QStringView text)
{
    quint64 bits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A few characters of other scripts fold to a-z (the Kelvin sign, the long s): they
        // count as that letter for the searches that ignore case.
        bits |= u < 0x80 ? AsciiBits[u] : (Has::NonAscii | bitOf(QChar::toCaseFolded(u)));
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

// The order (0-2) the text names when it equals one of "m/d/y", "d/m/y", "y/m/d" ignoring case;
// 0 otherwise. The list of orders is built on first use, as by its other users.
int orderIndexOf(QStringView format)
{
    const QStringList &formats = TDateHelper::GetDefaultDateFormats();
    if (format.size() != 5)
        return 0;
    char16_t folded[5];
    for (qsizetype i = 0; i < 5; ++i)
        folded[i] = DateHelperDetail::foldUnit(format[i].unicode());
    for (int i = 0; i < formats.size(); ++i) {
        const QString &order = formats.at(i);
        if (order.size() == 5 && std::equal(folded, folded + 5, order.utf16()))
            return i;
    }
    return 0;
}

constexpr quint64 BalanceLetters = bitsOf(u"BALANCE"_sv);

// TDateHelper::IsDotConsideredAsSeparator without the call.
bool dotRule()
{
    const DateHelperDetail::TDateState &state = State();
    return state.ConsiderDot || state.DotConfirmed;
}

// One conversion: the working text and the values the steps share.
class TConversion
{
public:
    TConversion(QStringView s, const QString &format, int yearToUse)
        : Original(s)
        , Format(format)
        , YearToUse(yearToUse)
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
    void splitCompactDate();
    bool splitPieces(TPieces &pieces, char16_t (&yearBuffer)[16]);
    bool tooManyPieces();
    bool may(quint64 bits) const { return (bits & ~Present) == 0; }
    // Whether Text holds c, whose kind is bit: no search when the kind is absent.
    bool holds(char16_t c, quint64 bit) const { return may(bit) && has(Text, c); }
    void refresh() { Present = presenceOf(Text); }
    bool tryOrders(const TPieces &pieces, double &aDate);
    int startOrder() const { return orderIndexOf(Format); }
    void confirm(int order, int day, int rawYear, bool namedMonth) const;

    const QStringView Original;
    const QString &Format;
    const int YearToUse;
    TDateText Text;
    const int Year; // reference year of the order proofs
    // The word beginnings of Text for the weekday and zone steps, while valid.
    DateHelperDetail::TWordStarts::THits DecorationHits;
    bool DecorationHitsValid = false;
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
    if (may(Has::Space)) {
        removeAll(Text, u' ');
        Present &= ~Has::Space; // and nothing below writes one
    }
    dropRange();
    if (signsBeforeDigits() || (may(BalanceLetters) && Text.view().startsWith(u"BALANCE"_sv)))
        return false;
    if (holds(u'.', Has::Dot) && !dotRule())
        return false; // as dotsToSlashes will: the steps before it neither add nor remove dots
    if (tooManyPieces())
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
    // empty cells stop here, before the text is copied.
    unsigned all = 0;
    unsigned digit = 0;
    const char16_t *const original = Original.utf16();
    for (qsizetype i = 0; i < Original.size(); ++i) {
        const unsigned u = original[i];
        all |= u;
        digit |= unsigned(u - u'1' < 9u);
    }
    if (digit == 0)
        return false;
    if (all >= 0x80) {
        Text.assign(Original.toString().toUpper());
        refresh();
    } else {
        // ASCII: a-z upper-cased while copying, and the kinds of characters noted.
        Text.resize(Original.size());
        char16_t *out = Text.data();
        quint64 bits = 0;
        for (qsizetype i = 0; i < Original.size(); ++i) {
            char16_t u = Original[i].unicode();
            if (u >= u'a' && u <= u'z')
                u = char16_t(u - 32);
            out[i] = u;
            bits |= AsciiBits[u];
        }
        Present = bits;
    }
    return !may(BalanceLetters) || find(Text, u"BALANCE"_sv) < 0;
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
        if (Text[i] == u' ' || Text[i] == u'T' || Text[i] == u'-')
            cut = i;
    }
    if (colon - cut > 3)
        return;
    const qsizetype keep = cut < 0 ? 0 : cut;
    const QStringView year = yearAfterClock(Text, colon, keep);
    if (year.isEmpty()) {
        // «29.12.24, 13:56»: what separated the date from the time goes with the time.
        qsizetype end = keep;
        while (end > 0 && (Text[end - 1] == u',' || Text[end - 1] == u';' || Text[end - 1] == u' '))
            --end;
        Text.truncate(end);
        return;
    }
    TDateText kept(Text.first(keep));
    kept.append(u" "_sv);
    kept.append(year);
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
    DecorationHitsValid = false;
    const quint32 letters = quint32(Present & Has::Letters);
    if (letters != 0) {
        // A name is searched only when its beginning occurs; a removal joins new neighbours, so
        // the text is scanned again after one.
        bool scanned = false;
        for (int day = 0; day < 7; ++day) {
            if (!mayContain(letters, WeekdayShort[day]))
                continue;
            if (!scanned) {
                decorationStarts().Scan(Text, DecorationHits);
                scanned = true;
                DecorationHitsValid = true;
            }
            if (!DecorationHits.Has(day))
                continue;
            bool removed = false;
            const QStringView full = WeekdayNames[day].Text;
            const qsizetype from = DecorationHits.First[day];
            const qsizetype at = find(Text.view().sliced(from), full, Qt::CaseInsensitive);
            if (at >= 0) {
                Text.remove(from + at, full.size());
                removed = true;
            }
            removed = removeFirst(Text, WeekdayShort[day].Text, Qt::CaseInsensitive) || removed;
            if (removed) {
                scanned = false;
                DecorationHitsValid = false;
            }
        }
    }
    if ((may(Has::OtherAscii) || may(Has::Space)) && trimText(Text))
        DecorationHitsValid = false;
}

// «15.01.2020-10:30:45»: a clock time HH:MM:SS inside the text becomes one space.
void TConversion::removeClockInMiddle()
{
    if (!may(Has::Colon))
        return;
    const qsizetype l = findChar(Text, u':') + 1; // 1-based position of the first colon
    if (l > 0 && l + 3 <= Text.size() && Text[l + 2] == u':' && toNumber(copy1(Text, l - 2, 2), -1) >= 0
        && toNumber(copy1(Text, l + 1, 2), -1) >= 0 && toNumber(copy1(Text, l + 4, 2), -1) >= 0) {
        TDateText joined(copy1(Text, 1, l - 3));
        joined.append(u" "_sv);
        joined.append(copy1(Text, l + 6, Text.size()));
        Text = joined;
        DecorationHitsValid = false;
        Present |= Has::Space;
    }
}

// Which of the ordinal and «de» pairs a text holds, one bit each; "rd" ignoring case.
namespace Ordinal
{
constexpr unsigned St = 1, De = 2, Nd = 4, Rd = 8, Th = 16;

// Units by their part in the pairs: S, T, D, E, N, H as they are, R or r, and a lower-case d
// (which "rd" ignoring case takes as well).
enum : std::uint8_t { None, S, T, D, E, N, H, R, LowerD, Classes };

constexpr std::array<std::uint8_t, 128> AsciiClass = [] {
    std::array<std::uint8_t, 128> c{};
    c[u'S'] = S;
    c[u'T'] = T;
    c[u'D'] = D;
    c[u'E'] = E;
    c[u'N'] = N;
    c[u'H'] = H;
    c[u'R'] = R;
    c[u'r'] = R;
    c[u'd'] = LowerD;
    return c;
}();

constexpr std::array<std::array<std::uint8_t, Classes>, Classes> PairBits = [] {
    std::array<std::array<std::uint8_t, Classes>, Classes> p{};
    p[S][T] = St;
    p[D][E] = De;
    p[N][D] = Nd;
    p[T][H] = Th;
    p[R][D] = Rd;
    p[R][LowerD] = Rd;
    return p;
}();

unsigned pairsOf(QStringView text)
{
    unsigned found = 0;
    std::uint8_t previous = None;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        std::uint8_t current = None;
        if (u < 0x80) {
            current = AsciiClass[u];
        } else {
            // Other scripts count only where they fold to r or d (the search ignoring case).
            const char16_t folded = DateHelperDetail::foldUnit(u);
            current = folded == u'r' ? R : (folded == u'd' ? LowerD : None);
        }
        found |= PairBits[previous][current];
        previous = current;
    }
    return found;
}
} // namespace Ordinal

void TConversion::removeZonesAndOrdinals()
{
    const quint32 letters = quint32(Present & Has::Letters);
    // Every zone name holds a T.
    if (letters & (1u << (u'T' - u'A'))) {
        bool scanned = DecorationHitsValid; // the weekday step's scan, when the text is unchanged since
        for (int i = 0; i < TimeZoneCount; ++i) {
            if (!mayContain(letters, TimeZones[i]))
                continue;
            if (!scanned) {
                decorationStarts().Scan(Text, DecorationHits);
                scanned = true;
            }
            if (!DecorationHits.Has(FirstZoneWord + i))
                continue;
            const QStringView zone = TimeZones[i].Text;
            const qsizetype from = DecorationHits.First[FirstZoneWord + i];
            const qsizetype at = find(Text.view().sliced(from), zone);
            if (at >= 0) {
                Text.replace(from + at, zone.size(), u" "_sv);
                Present |= Has::Space;
                scanned = false; // the replacement joins new neighbours
            }
        }
    }
    if (may(Has::Hash))
        removeAll(Text, u'#');
    if (may(Has::Dash)) {
        if (may(Has::Space))
            replaceFirst(Text, u" - "_sv, u"/"_sv);
        const qsizetype dash = findChar(Text, u'-');
        if (dash >= 0)
            Text[dash] = u'/';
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
    if (!mayContain(present, St) && !mayContain(present, De) && !mayContain(present, Nd) && !mayContain(present, Rd)
        && !mayContain(present, Th))
        return; // "DE C" holds the letters of "DE "
    // Each step below only removes or replaces where its pair occurs; a change finds the pairs
    // again.
    unsigned pairs = Ordinal::pairsOf(Text);
    const auto changed = [&](bool done) {
        if (done)
            pairs = Ordinal::pairsOf(Text);
    };
    if (mayContain(present, St) && (pairs & Ordinal::St))
        changed(removeFirst(Text, St.Text));
    if (mayContain(present, DeC) && (pairs & Ordinal::De))
        changed(replaceAll(Text, DeC.Text, u"DEC"_sv));
    if (mayContain(present, De) && (pairs & Ordinal::De))
        changed(removeFirst(Text, De.Text));
    if (mayContain(present, Nd) && (pairs & Ordinal::Nd))
        changed(removeFirst(Text, Nd.Text));
    if (mayContain(present, Rd) && (pairs & Ordinal::Rd))
        changed(removeFirst(Text, Rd.Text, Qt::CaseInsensitive));
    // THURSDAY, THUR and THU all begin with TH, and the first three with THU.
    if (mayContain(present, Th) && (pairs & Ordinal::Th)) {
        if (find(Text, Thu.Text) >= 0) {
            removeFirst(Text, Thursday.Text);
            removeFirst(Text, Thur.Text);
            removeFirst(Text, Thu.Text);
        }
        removeFirst(Text, Th.Text);
    }
}

// «12/15A»: a flag letter after a month and day.
void TConversion::dropFlagLetter()
{
    double date = 0;
    if (Text.size() == 6 && isAsciiLetter(Text[5]) && isDigit(Text[4])
        && convert(Text.first(5), date, TDateHelper::GetCurrentDateFormat(), 0))
        Text.truncate(5);
}

// «JAN. 15», «1.5»: a dot after a month word or a small number, before a day.
void TConversion::dotsBetweenParts()
{
    if (!may(Has::Dot))
        return;
    // «JAN. 15 2020»: the dot of an abbreviated month before day and year goes, and the spaces
    // separate the parts.
    if (may(Has::Space)) {
        const qsizetype monthDot = find(Text, u". "_sv);
        if (monthDot >= 1 && isMonthWord(QStringView(Text).first(monthDot))
            && findChar(after(Text, monthDot, 2), u' ') >= 0) {
            Text.remove(monthDot, 1);
            return;
        }
    }
    const bool dotsSeparate = dotRule();
    for (const QStringView dot : { u". "_sv, u"."_sv }) {
        if (dot.size() == 2 && !may(Has::Space))
            continue; // ". " cannot occur
        const qsizetype o = find(Text, dot);
        if (o < 1 || holds(u'/', Has::Slash) || holds(u',', Has::Comma))
            continue;
        const QStringView p = QStringView(Text).first(o);
        if (((dotsSeparate && toNumber(p, 99) < 13) || isMonthWord(p))
            && toNumber(trimView(after(Text, o, dot.size())), 0) < 32) {
            Text.replaceAll(dot, u"/"_sv);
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
    // Each change turns every space into "/": the first space stays where it is until then.
    qsizetype v = findChar(Text, u' ');
    if (v >= 1 && !holds(u'/', Has::Slash) && !holds(u',', Has::Comma)) {
        const QStringView r = after(Text, v);
        if (wordOrSmall(r) && (findChar(r, u' ') >= 1 || toNumber(QStringView(Text).first(v), 99) < 32)) {
            replaceAll(Text, u' ', u'/');
            v = -1;
        }
    }
    Present |= Has::Slash; // every change below writes "/"
    if (v >= 1) {
        const QStringView p = QStringView(Text).first(v);
        const QStringView r = after(Text, v);
        const qsizetype c = findChar(r, u' ');
        if (c >= 0 && wordOrSmall(p) && toNumber(r.sliced(c + 1), 0) > 0) {
            replaceAll(Text, u' ', u'/');
            v = -1;
        }
    }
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
    for (const char16_t u : Text) {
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
    const auto meet = [&](qsizetype i) {
        const int previous = classOf(Text[i - 1]);
        const int current = classOf(Text[i]);
        return current != 0 && previous != 0 && current != previous;
    };
    // The slashes are counted first and the text is then moved back once from its end, so a
    // long cell of alternating digits and letters is not shifted once per slash.
    const qsizetype size = Text.size();
    qsizetype slashes = 0;
    for (qsizetype i = 1; i < size; ++i)
        slashes += meet(i) ? 1 : 0;
    if (slashes == 0)
        return;
    Text.resize(size + slashes);
    qsizetype to = size + slashes;
    for (qsizetype i = size - 1; i > 0; --i) {
        const bool slash = meet(i);
        Text[--to] = Text[i];
        if (slash)
            Text[--to] = u'/';
    }
}

// Whether the steps from the month translation on must end in more than three pieces and a text
// of more than eight units, which no order reads; then they are skipped. Those steps keep every
// unit other than letters and units of other scripts (the translation replaces words of them by
// at least one letter), keep every "/", turn every comma and separator into "/", and put a "/"
// between every digit and class-2 unit that meet (a translation keeps which classes meet).
// Only when no double quote can start a quoted piece. Builds the separator list as the steps
// would.
bool TConversion::tooManyPieces()
{
    // Dates are short: only long texts are worth the count (nine units at the least).
    if (Text.size() < 24)
        return false;
    const DateHelperDetail::TDateState &state = State();
    if (!state.SeparatorsBuilt)
        TDateHelper::GetDateSeparators();
    if (!state.SingleUnitSeparators || holds(u'"', Has::OtherAscii))
        return false;
    // Separators that are ASCII and not letters, dots or quotes (a dot may stay).
    quint64 separators[2] = { 0, 0 };
    for (int i = 0; i < state.SeparatorUnitCount; ++i) {
        const char16_t u = state.SeparatorUnits[i];
        if (u == u'"')
            return false;
        if (u < 0x80 && !isAsciiLetter(u) && u != u'.')
            separators[u >> 6] |= quint64(1) << (u & 63);
    }
    qsizetype slashes = 0;
    qsizetype units = 0; // a lower bound of the final length
    bool inWord = false;
    int previous = 0;
    for (const char16_t u : Text) {
        const bool word = u >= 0x80 || isAsciiLetter(u);
        if (word) {
            units += inWord ? 0 : 1;
        } else {
            ++units;
            if (u == u'/' || u == u',' || ((separators[u >> 6] >> (u & 63)) & 1))
                ++slashes;
        }
        inWord = word;
        // The classes of splitClasses.
        const int current = isDigit(u) ? 1 : ((u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'/') ? 0 : 2);
        if (current != 0 && previous != 0 && current != previous) {
            ++slashes;
            ++units;
        }
        previous = current;
    }
    return slashes >= 3 && units >= 9;
}

bool TConversion::dotsToSlashes()
{
    if (!may(Has::Dot))
        return true;
    Present |= Has::Slash;
    qsizetype dot = findChar(Text, u'.');
    if (dot < 0)
        return true;
    if (!dotRule())
        return false;
    if (DateHelperDetail::LocateMonth(Text.first(dot)) > 0)
        Text[dot] = u'/';
    dot = findChar(Text, u'.');
    if (dot == 2)
        replaceAll(Text, u'.', u'/');
    return true;
}

void TConversion::separatorsToSlashes()
{
    if (may(Has::Comma)) {
        if (may(Has::Space))
            replaceAll(Text, u", "_sv, u"/"_sv);
        replaceAll(Text, u',', u'/');
        Present |= Has::Slash;
    }
    const DateHelperDetail::TDateState &state = State();
    if (!state.SeparatorsBuilt)
        TDateHelper::GetDateSeparators();
    if (state.SingleUnitSeparators) {
        for (int i = 0; i < state.SeparatorUnitCount; ++i) {
            const char16_t u = state.SeparatorUnits[i];
            if (!may(u < 0x80 ? AsciiBits[u] : bitOf(u)))
                continue;
            replaceAll(Text, u, u'/');
            Present |= Has::Slash;
        }
        splitCompactDate();
        return;
    }
    for (const QString &separator : state.SeparatorsToSlash) {
        if (separator.size() == 1) {
            const char16_t u = separator.front().unicode();
            if (!may(u < 0x80 ? AsciiBits[u] : bitOf(u)))
                continue;
            replaceAll(Text, u, u'/');
        } else {
            if (!may(bitsOf(separator)))
                continue;
            replaceAll(Text, separator, u"/"_sv);
        }
        Present |= Has::Slash;
    }
    splitCompactDate();
}

// YYYYMMDD
void TConversion::splitCompactDate()
{
    if (Text.size() == 8 && !holds(u'/', Has::Slash) && toNumber(QStringView(Text).first(4), -1) > 1900) {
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
    pieces.Count = 0;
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
    const int start = startOrder();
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
            month = DateHelperDetail::LocateMonth(monthPiece);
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

bool convert(QStringView s, double &aDate, const QString &aDateFormat, int YearToUse)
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

} // namespace

bool TDateHelper::ConvertDate(const QString &s, double &aDate, const QString &aDateFormat, int YearToUse)
{
    return convert(s, aDate, aDateFormat, YearToUse);
}

bool TDateHelper::ConvertDate(const QString &s, double &aDate, int YearToUse)
{
    // A text without a digit 1-9 fails the first step of every conversion (see guards); most
    // cells are such, and looking up the current order costs more than that check.
    if (!std::any_of(s.cbegin(), s.cend(), [](QChar c) { return unsigned(c.unicode()) - u'1' < 9u; })) {
        aDate = 0;
        return false;
    }
    return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}

bool TDateHelper::IsDate(const QString &s)
{
    double date = 0;
    return ConvertDate(s, date, 0);
}
