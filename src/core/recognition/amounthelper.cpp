// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/amounthelper.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/platform/localeinfo.h"

namespace
{

using Pattern = std::u16string_view;

// The working copy of one cell. Every step works in place and never makes the text longer than
// the cell was, so amounts (at most 120 characters) never need the heap.
class Text
{
public:
    explicit Text(qsizetype capacity)
        : FData(capacity <= InlineCapacity ? FInline.data() : (FHeap = std::make_unique<char16_t[]>(capacity)).get())
        , FCapacity(std::max(capacity, InlineCapacity))
    {
    }
    explicit Text(Pattern text)
        : Text(static_cast<qsizetype>(text.size()))
    {
        std::copy(text.begin(), text.end(), FData);
        FSize = static_cast<qsizetype>(text.size());
    }
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;

    qsizetype size() const { return FSize; }
    bool isEmpty() const { return FSize == 0; }
    char16_t &operator[](qsizetype i) { return FData[i]; }
    char16_t operator[](qsizetype i) const { return FData[i]; }
    const char16_t *constData() const { return FData; }
    char16_t *begin() { return FData; }
    char16_t *end() { return FData + FSize; }
    char16_t back() const { return FData[FSize - 1]; }

    void resize(qsizetype size)
    {
        Q_ASSERT(size <= FCapacity);
        FSize = size;
    }
    void removeLast() { --FSize; }
    void remove(qsizetype at, qsizetype count = 1)
    {
        std::copy(FData + at + count, FData + FSize, FData + at);
        FSize -= count;
    }
    void prepend(char16_t c)
    {
        Q_ASSERT(FSize < FCapacity);
        std::copy_backward(FData, FData + FSize, FData + FSize + 1);
        FData[0] = c;
        ++FSize;
    }
    void push_back(char16_t c)
    {
        Q_ASSERT(FSize < FCapacity);
        FData[FSize++] = c;
    }

private:
    static constexpr qsizetype InlineCapacity = 128;
    std::array<char16_t, InlineCapacity> FInline;
    std::unique_ptr<char16_t[]> FHeap;
    char16_t *FData;
    qsizetype FCapacity;
    qsizetype FSize = 0;
};

constexpr std::u16string_view CurrencyCodes =
    u"USD,GBP,EUR,AUD,CAD,NZD,BRL,AED,AFN,ALL,AMD,ANG,AOA,ARS,AUD,AWG,AZN,BAM,BBD,BDT,BGN,BHD,BIF,BMD,BND,"
    u"BOB,BRL,BSD,BTN,BWP,BYR,BZD,CAD,CDF,CHF,CLP,CNY,COP,CRC,CUC,CUP,CVE,CZK,DJF,DKK,DOP,DZD,EGP,ERN,ETB,"
    u"EUR,FJD,FKP,GBP,GEL,GGP,GHS,GIP,GMD,GNF,GTQ,GYD,HKD,HNL,HRK,HTG,HUF,IDR,ILS,IMP,INR,IQD,IRR,ISK,JAD,"
    u"JEP,JMD,JOD,JPY,KES,KGS,KHR,KMF,KPW,KRW,KWD,KYD,KZT,LAK,LBP,LKR,LRD,LSL,LTL,LVL,LYD,MAD,MDL,MGA,MKD,"
    u"MMK,MNT,MOP,MRO,MUR,MVR,MWK,MXN,MXP,MYR,MZN,NAD,NGN,NIO,NOK,NPR,NZD,OMR,PAB,PEN,PGK,PHP,PKR,PLN,PLZ,"
    u"PYG,QAR,RON,RSD,RUB,RWF,SAR,SBD,SCR,SDG,SEK,SGD,SHP,SLL,SOS,SPL,SRD,STD,SVC,SYP,SZL,THB,TJS,TMT,TND,"
    u"TOP,TRY,TTD,TVD,TWD,TZS,UAH,UGX,USD,UYU,UZS,VEF,VND,VUV,WST,XAF,XCD,XDR,XOF,XPF,YER,ZAR,ZMK,ZWD,BTC,"
    u"ETH";

// ---- small in-place text operations -------------------------------------------------------

Pattern viewOf(const Text &s)
{
    return {s.constData(), static_cast<std::size_t>(s.size())};
}

bool endsWith(const Text &s, Pattern tail)
{
    return viewOf(s).ends_with(tail);
}

qsizetype indexOf(const Text &s, Pattern what)
{
    const std::size_t at = viewOf(s).find(what);
    return at == Pattern::npos ? -1 : static_cast<qsizetype>(at);
}

// Every occurrence, left to right, without looking again at what the removal joins: removing
// "--" from "---" leaves "-".
void replaceAll(Text &s, Pattern what, Pattern by)
{
    Q_ASSERT(!what.empty() && by.size() <= what.size());
    const qsizetype n = s.size();
    const auto len = static_cast<qsizetype>(what.size());
    qsizetype w = 0;
    for (qsizetype r = 0; r < n;) {
        if (r + len <= n && s[r] == what[0] && Pattern(s.constData() + r, what.size()) == what) {
            for (const char16_t c : by)
                s[w++] = c;
            r += len;
        } else {
            s[w++] = s[r++];
        }
    }
    s.resize(w);
}

void removeAll(Text &s, Pattern what)
{
    replaceAll(s, what, Pattern());
}

void replaceFirst(Text &s, Pattern what, char16_t by)
{
    const qsizetype at = indexOf(s, what);
    if (at < 0)
        return;
    s[at] = by;
    s.remove(at + 1, static_cast<qsizetype>(what.size()) - 1);
}

template<typename Pred>
void removeIf(Text &s, Pred pred)
{
    s.resize(std::remove_if(s.begin(), s.end(), pred) - s.begin());
}

void removeChar(Text &s, char16_t c)
{
    removeIf(s, [c](char16_t x) { return x == c; });
}

void prepend(Text &s, char16_t c)
{
    s.prepend(c);
}

bool isBlank(char16_t c)
{
    return c <= u' ';
}

void trimTrailingBlanks(Text &s)
{
    qsizetype end = s.size();
    while (end > 0 && isBlank(s[end - 1]))
        --end;
    s.resize(end);
}

void trim(Text &s)
{
    trimTrailingBlanks(s);
    const qsizetype end = s.size();
    qsizetype start = 0;
    while (start < end && isBlank(s[start]))
        ++start;
    s.remove(0, start);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isUpperLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// 1-based position of c, 0 when absent.
qsizetype pos(const Text &s, char16_t c)
{
    const std::size_t at = viewOf(s).find(c);
    return at == Pattern::npos ? 0 : static_cast<qsizetype>(at) + 1;
}

// Which characters a text holds, so the cleanup skips the passes that cannot change it. Every
// pass only removes characters or adds "-", so the set taken once stays a safe answer.
constexpr std::uint64_t charBits(std::u16string_view chars, char16_t base)
{
    std::uint64_t mask = 0;
    for (const char16_t c : chars)
        mask |= std::uint64_t(1) << (c - base);
    return mask;
}

class TCharSet
{
public:
    void Add(char16_t c)
    {
        if (c < 64) {
            FLow |= std::uint64_t(1) << c;
        } else if (c < 128) {
            FHigh |= std::uint64_t(1) << (c - 64);
        } else {
            FNonAscii = true;
            FKeptNonAscii = FKeptNonAscii || !isRemovedNonAscii(c);
        }
    }
    bool Has(char16_t c) const
    {
        if (c < 64)
            return FLow & (std::uint64_t(1) << c);
        if (c < 128)
            return FHigh & (std::uint64_t(1) << (c - 64));
        return FNonAscii;
    }
    bool HasLetters() const { return FHigh & (((std::uint64_t(1) << 26) - 1) << (u'A' - 64)); }
    bool HasNonAscii() const { return FNonAscii; }
    // A character that no cleanup step removes and no number holds ("/", ":", "*", "é", …).
    // Blanks, separators, signs and every letter A–Z (part of a code, perhaps) do not count.
    bool HasKeptChar() const { return (FLow & ~MayGoLow) || (FHigh & ~MayGoHigh) || FKeptNonAscii; }

private:
    static constexpr std::uint64_t MayGoLow =
        ((std::uint64_t(1) << 33) - 1) | charBits(u"0123456789.,()#+-$'", 0); // controls and space too
    static constexpr std::uint64_t MayGoHigh = charBits(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ_", 64);

    static bool isRemovedNonAscii(char16_t c)
    {
        switch (c) {
        case u'\u00AF': // "¯$" and U+0096 become "-"
        case u'\u0096':
        case u'\u00A0':
        case u'€':
        case u'£':
        case u'¥':
        case u'Â':
        case u'¨':
        case u'¤':
        case u'\u00E2': // "â‚¬", the euro sign mis-decoded
        case u'\u201A':
        case u'\u00AC':
            return true;
        default:
            return false;
        }
    }

    std::uint64_t FLow = 0;
    std::uint64_t FHigh = 0;
    bool FNonAscii = false;
    bool FKeptNonAscii = false;
};

// ---- currency codes ----------------------------------------------------------------------

// Where each three-letter code stands in the code list (a code may stand there twice).
class TCurrencyTable
{
public:
    static constexpr std::uint8_t None = 0xFF;

    explicit TCurrencyTable(const QStringList &codes)
    {
        for (auto &places : FPlaces)
            places.fill(None);
        Q_ASSERT(codes.size() < None);
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const QString &code = codes.at(i);
            Q_ASSERT(code.size() == 3);
            auto &places = FPlaces[key(code.constData()[0].unicode(), code.constData()[1].unicode(),
                                       code.constData()[2].unicode())];
            places[places[0] == None ? 0 : 1] = static_cast<std::uint8_t>(i);
            FIsCode.set(key(code.constData()[0].unicode(), code.constData()[1].unicode(), code.constData()[2].unicode()));
            FCodes[static_cast<std::size_t>(i)] = {reinterpret_cast<const char16_t *>(code.constData()), 3};
        }
    }

    // The first place at or after `from` of a code occurring in run, or None.
    std::uint8_t FirstPlaceIn(Pattern run, int from) const
    {
        std::uint8_t best = None;
        std::size_t code = 0;
        for (std::size_t i = 0; i < run.size(); ++i) {
            code = ((code << 5) | std::size_t(run[i] - u'A')) & (KeyCount - 1);
            if (i < 2 || !FIsCode[code])
                continue;
            for (const std::uint8_t place : FPlaces[code]) {
                if (place != None && place >= from && place < best)
                    best = place;
            }
        }
        return best;
    }

    Pattern Code(std::uint8_t place) const { return FCodes[place]; }

private:
    // Five bits per letter, so the key of the next three letters is one shift away.
    static constexpr std::size_t KeyCount = std::size_t(1) << 15;
    static std::size_t key(char16_t a, char16_t b, char16_t c)
    {
        return (std::size_t(a - u'A') << 10) | (std::size_t(b - u'A') << 5) | std::size_t(c - u'A');
    }

    std::bitset<KeyCount> FIsCode;
    std::array<std::array<std::uint8_t, 2>, KeyCount> FPlaces;
    std::array<Pattern, 256> FCodes{};
};

const TCurrencyTable &currencyTable()
{
    static const TCurrencyTable table(TAmountHelper::Currencies());
    return table;
}

// Removes the codes of the list from one run of letters A–Z exactly as removing every
// occurrence of each code in list order would, but visits only the codes the run holds. A
// removal can join letters into a new code («UUSDSD» → «USD»), which a later place of the list
// (USD stands in it twice) removes in turn; the letters around a run never take part.
void removeCodesFromRun(Text &run)
{
    const TCurrencyTable &table = currencyTable();
    int from = 0;
    while (run.size() >= 3) {
        const std::uint8_t place = table.FirstPlaceIn(viewOf(run), from);
        if (place == TCurrencyTable::None)
            break;
        removeAll(run, table.Code(place));
        from = place + 1;
    }
}

void removeCurrencyCodes(Text &s)
{
    const TCurrencyTable &table = currencyTable();
    const qsizetype n = s.size();
    qsizetype w = 0;
    for (qsizetype r = 0; r < n;) {
        if (!isUpperLetter(s[r])) {
            s[w++] = s[r++];
            continue;
        }
        const qsizetype start = r;
        while (r < n && isUpperLetter(s[r]))
            ++r;
        const Pattern letters(s.constData() + start, static_cast<std::size_t>(r - start));
        if (table.FirstPlaceIn(letters, 0) == TCurrencyTable::None) {
            for (qsizetype i = start; i < r; ++i)
                s[w++] = s[i];
            continue;
        }
        Text run(letters);
        removeCodesFromRun(run);
        for (const char16_t c : run)
            s[w++] = c;
    }
    s.resize(w);
}

// ---- cleanup steps -----------------------------------------------------------------------

TCharSet trimAndUpperCase(Pattern in, Text &s)
{
    std::size_t start = 0;
    std::size_t end = in.size();
    while (end > start && isBlank(in[end - 1]))
        --end;
    while (start < end && isBlank(in[start]))
        ++start;
    TCharSet chars;
    s.resize(static_cast<qsizetype>(end - start));
    for (std::size_t i = start; i < end; ++i) {
        char16_t c = in[i];
        if (c >= u'a' && c <= u'z')
            c -= 0x20;
        s[static_cast<qsizetype>(i - start)] = c;
        chars.Add(c);
    }
    return chars;
}

// «(12.50)» → «-12.50».
void parenthesesToMinus(Text &s)
{
    const qsizetype close = indexOf(s, u")");
    const qsizetype open = indexOf(s, u"(");
    if (close < 0 || open < 0)
        return;
    s.remove(close);
    s.remove(open < close ? open : open - 1);
    prepend(s, u'-');
}

// Dashes from mis-decoded text: "¯$", "_$" and U+0096 all mean "-".
// Answers whether a "-" was made.
bool dashVariantsToMinus(Text &s)
{
    const qsizetype n = s.size();
    qsizetype w = 0;
    bool made = false;
    for (qsizetype r = 0; r < n;) {
        const char16_t c = s[r];
        if ((c == u'\u00AF' || c == u'_') && r + 1 < n && s[r + 1] == u'$') {
            s[w++] = u'-';
            r += 2;
            made = true;
        } else {
            made = made || c == u'\u0096';
            s[w++] = c == u'\u0096' ? u'-' : c;
            ++r;
        }
    }
    s.resize(w);
    return made;
}

// Drops "--" pairs (a written minus inside parentheses cancels the one they add), then every
// "+", "#", "(" and ")". The pairs are those of the text before the single characters go:
// «-+-» keeps both dashes.
void dropSignsAndBrackets(Text &s)
{
    const qsizetype n = s.size();
    qsizetype w = 0;
    for (qsizetype r = 0; r < n;) {
        const char16_t c = s[r];
        if (c == u'-' && r + 1 < n && s[r + 1] == u'-') {
            r += 2;
            continue;
        }
        if (c != u'+' && c != u'#' && c != u'(' && c != u')')
            s[w++] = c;
        ++r;
    }
    s.resize(w);
}

bool isCurrencySign(char16_t c)
{
    switch (c) {
    case u'$':
    case u'€':
    case u'£':
    case u'¥':
    case u'Â':
    case u'¨':
    case u'¤':
        return true;
    default:
        return false;
    }
}

void removeCurrencySigns(Text &s, const TCharSet &chars)
{
    if (chars.Has(u'R') && chars.Has(u'D'))
        removeAll(s, u"RD");
    if (chars.HasNonAscii())
        removeAll(s, u"\u00E2\u201A\u00AC"); // "€" as UTF-8 read as Windows-1252
    if (chars.Has(u'$') || chars.HasNonAscii())
        removeIf(s, isCurrencySign);
    if (chars.Has(u'P'))
        removeAll(s, u"POS");
}

// Credit and debit marks both make the amount negative; a bare trailing "C" is dropped.
void debitCreditMarks(Text &s, const TCharSet &chars)
{
    if (endsWith(s, u" DR"))
        replaceAll(s, u" DR", u"-");
    if (endsWith(s, u"OD"))
        replaceAll(s, u"OD", u"-");
    if (endsWith(s, u" D"))
        replaceAll(s, u" D", u"-");
    if (endsWith(s, u"D")) {
        s.removeLast();
        prepend(s, u'-');
    }
    if (endsWith(s, u"C"))
        s.removeLast();
    if (chars.Has(u'C') && chars.Has(u'R')) {
        replaceFirst(s, u" CR", u'-');
        replaceFirst(s, u"CR ", u'-');
        if (endsWith(s, u"CR"))
            replaceFirst(s, u"CR", u'-');
    }
    if (endsWith(s, u"DB"))
        replaceFirst(s, u"DB", u'-');
}

void dropLeftoverMarks(Text &s, const TCharSet &chars)
{
    const bool quotes = chars.Has(u'\'') || chars.HasNonAscii();
    if (!chars.Has(u'K')) {
        // Without a K the order of the removals does not matter.
        if (chars.Has(u'R') || quotes)
            removeIf(s, [](char16_t c) { return c == u'R' || c == u'\u00A0' || c == u'\''; });
        return;
    }
    if (chars.Has(u'R'))
        removeChar(s, u'R');
    removeAll(s, u"KT");
    if (quotes)
        removeIf(s, [](char16_t c) { return c == u'\u00A0' || c == u'\''; });
}

// «1.234,56» → «1234.56»: a comma before the last two characters is a decimal comma.
void europeanDecimalComma(Text &s)
{
    if (s.size() <= 2 || s[s.size() - 3] != u',')
        return;
    removeChar(s, u'.');
    // Dots among the last two characters («5,.5») shorten the text; the third-to-last
    // character is then taken from the shortened text, when there is one.
    if (s.size() >= 3)
        s[s.size() - 3] = u'.';
}

// Steps 1 to 5 of the cleanup, up to the removal of currency codes. Answers the characters the
// text held after upper-casing.
TCharSet cleanupToCodes(Pattern in, Text &s)
{
    const TCharSet chars = trimAndUpperCase(in, s);
    if (chars.Has(u'(') && chars.Has(u')'))
        parenthesesToMinus(s);
    bool dashes = chars.Has(u'-') || chars.Has(u'(');
    if (chars.HasNonAscii() || (chars.Has(u'$') && chars.Has(u'_')))
        dashes = dashVariantsToMinus(s) || dashes;
    if (dashes || chars.Has(u'+') || chars.Has(u'#') || chars.Has(u'(') || chars.Has(u')'))
        dropSignsAndBrackets(s);
    if (chars.Has(u'$') && chars.Has(u'U') && chars.Has(u'S'))
        removeAll(s, u"US$");
    if (chars.HasLetters())
        removeCurrencyCodes(s);
    return chars;
}

// The rest of the cleanup: currency signs, debit and credit marks, the decimal comma.
void cleanupMarks(Text &s, const TCharSet &chars)
{
    removeCurrencySigns(s, chars);
    if (chars.HasLetters())
        debitCreditMarks(s, chars);
    dropLeftoverMarks(s, chars);
    // A code or sign after the number leaves blanks behind («-355,91 PLN»); the decimal comma
    // is looked for at the end of the number itself.
    trimTrailingBlanks(s);
    europeanDecimalComma(s);
}

void cleanup(Pattern in, Text &s)
{
    cleanupMarks(s, cleanupToCodes(in, s));
}

// After the currency codes only B, C, D, K, O, P, R, S and T can still go (marks, "RD", "POS", "KT").
bool hasKeptLetter(const Text &s)
{
    constexpr std::uint32_t mayGo = (1u << (u'B' - u'A')) | (1u << (u'C' - u'A')) | (1u << (u'D' - u'A'))
        | (1u << (u'K' - u'A')) | (1u << (u'O' - u'A')) | (1u << (u'P' - u'A')) | (1u << (u'R' - u'A'))
        | (1u << (u'S' - u'A')) | (1u << (u'T' - u'A'));
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isUpperLetter(s[i]) && !(mayGo & (1u << (s[i] - u'A'))))
            return true;
    }
    return false;
}

// ---- conversion --------------------------------------------------------------------------

char16_t decimalSeparator()
{
    const QString &d = LocaleInfo().DecimalSeparator;
    return d.isEmpty() ? u'.' : d.front().unicode();
}

// «1.234.56», and dotted dates such as «01.15.20»: a dot before the last two characters with
// another dot or a comma further left.
bool hasSeveralDots(const Text &s)
{
    const qsizetype len = s.size();
    return len >= 3 && s[len - 3] == u'.' && pos(s, u',') < len - 2 && pos(s, u'.') < len - 2;
}

void trailingMinusToFront(Text &s)
{
    if (s.size() >= 1 && s.size() < TAmountHelper::MaxAmountLength && s.back() == u'-') {
        s.removeLast();
        prepend(s, u'-');
    }
}

void dropLeadingStrays(Text &s)
{
    qsizetype start = 0;
    while (start < s.size() && !isDigit(s[start]) && s[start] != u'+' && s[start] != u',' && s[start] != u'-'
           && s[start] != u'.')
        ++start;
    s.remove(0, start);
}

void dropTrailingStrays(Text &s, char16_t d)
{
    while (!s.isEmpty() && !isDigit(s.back()) && s.back() != u'-' && s.back() != u'E' && s.back() != u'e'
           && s.back() != d)
        s.removeLast();
}

void replaceAllChars(Text &s, char16_t from, char16_t to)
{
    std::replace(s.begin(), s.end(), from, to);
}

// Which of "." and "," separates the decimals, from where they stand.
void resolveSeparators(Text &s)
{
    qsizetype e = 0;
    qsizetype f = 0;
    qsizetype g = 0;
    for (qsizetype i = s.size(); i > 0; --i) {
        switch (s[i - 1]) {
        case u'.':
            e = i;
            break;
        case u',':
            f = i;
            break;
        case u' ':
            g = i;
            break;
        default:
            break;
        }
    }
    if (e > 0 && f > 0 && e > f) { // «1,234.56»
        removeChar(s, u',');
    } else if (e > 0 && f > 0) { // «1.234,56»
        removeChar(s, u'.');
        replaceAllChars(s, u',', u'.');
    } else if (g > 0 && f > 0 && f > g) { // «1 234,56»
        removeChar(s, u' ');
        replaceAllChars(s, u',', u'.');
    } else if (f > 0 && e == 0) {
        // «12,5», «12,50», «12,5000» have a decimal comma; «1,234» keeps its comma for D to decide.
        const qsizetype after = s.size() - f;
        if (after == 1 || after == 2 || after == 4)
            replaceAllChars(s, u',', u'.');
    }
}

void adaptToDecimalSeparator(Text &s, char16_t d)
{
    const bool dropSpaces = d != u' ';
    const bool dropCommas = d != u',';
    removeIf(s, [=](char16_t c) { return (c == u' ' && dropSpaces) || (c == u',' && dropCommas); });
    if (d != u'.') {
        const qsizetype dot = pos(s, u'.');
        if (dot > 0)
            s[dot - 1] = d;
    }
}

constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads [blanks][sign]digits[D digits][blanks] (at least one digit) and, with allowExponent,
// an exponent "E" [sign] digits after the digits. The caller has upper-cased "e".
bool readNumber(Pattern text, char16_t d, bool allowExponent, double &value)
{
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const std::size_t numberStart = i;
    int digits = 0;
    int fractionDigits = 0;
    std::uint64_t mantissa = 0;
    bool seenSeparator = false;
    for (; i < end; ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            if (++digits <= 19)
                mantissa = mantissa * 10 + (c - u'0');
            fractionDigits += seenSeparator;
        } else if (c == d && !seenSeparator) {
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    const bool hasExponent = allowExponent && i < end && text[i] == u'E';
    if (hasExponent) {
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < end && isDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    if (i != end)
        return false;
    if (!hasExponent && digits <= 15 && fractionDigits <= 22) {
        // Both parts are exact doubles, so one division rounds exactly as a full reader does.
        const double magnitude = static_cast<double>(mantissa) / PowersOfTen[fractionDigits];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    // Long digit strings and exponents: the same characters in the C convention for from_chars.
    std::array<char, 160> ascii;
    if (end - numberStart + 1 > ascii.size())
        return false;
    std::size_t n = 0;
    if (negative)
        ascii[n++] = '-';
    for (std::size_t k = numberStart; k < end; ++k)
        ascii[n++] = text[k] == d ? '.' : static_cast<char>(text[k]);
    const auto format = hasExponent ? std::chars_format::general : std::chars_format::fixed;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + n, value, format);
    return ec == std::errc() && ptr == ascii.data() + n && std::isfinite(value);
}

// Cleanup never adds digits, and a dot (for the several-dots rule) only where a dot or a comma
// was: a text without any of them is no amount, and cleaning it up cannot change that.
bool mayHoldNumber(const QString &text)
{
    for (const QChar c : text) {
        if (isDigit(c.unicode()) || c == u'.' || c == u',')
            return true;
    }
    return false;
}

enum class Outcome
{
    Amount,
    Rejected,        // d becomes 0
    RejectedEarly,   // d stays as the caller set it
};

Outcome convert(const QString &sValue, double &value, bool keepalphas)
{
    if (sValue.size() > TAmountHelper::MaxAmountLength)
        return Outcome::RejectedEarly;
    if (!mayHoldNumber(sValue))
        return Outcome::Rejected;
    Text s(sValue.size());
    const TCharSet chars =
        cleanupToCodes({reinterpret_cast<const char16_t *>(sValue.constData()), static_cast<std::size_t>(sValue.size())}, s);
    const char16_t d = decimalSeparator();
    // Strict column typing of text cells: a character that nothing removes makes the text fail,
    // and without "." or "," it cannot fail by the several-dots rule (which keeps d) either.
    if (keepalphas && (d == u'.' || d == u',') && !chars.Has(u'.') && !chars.Has(u',')
        && (chars.HasKeptChar() || (chars.HasLetters() && hasKeptLetter(s))))
        return Outcome::Rejected;
    cleanupMarks(s, chars);
    if (hasSeveralDots(s))
        return Outcome::RejectedEarly;
    trailingMinusToFront(s);
    if (!keepalphas) {
        dropLeadingStrays(s);
        // Before the separators are told apart, so «100,95|» keeps its decimal comma.
        dropTrailingStrays(s, d);
    }
    trim(s);
    resolveSeparators(s);
    adaptToDecimalSeparator(s, d);
    if (!keepalphas)
        dropTrailingStrays(s, d);
    // The empty text, D alone and exponent forms are no number to readNumber either.
    if (!readNumber(viewOf(s), d, false, value))
        return Outcome::Rejected;
    return std::fabs(value) > TAmountHelper::MaxAmount ? Outcome::Rejected : Outcome::Amount;
}

} // namespace

bool TAmountHelper::TryConvertAmount(const QString &sValue, double &d, bool keepalphas)
{
    double value = 0;
    switch (convert(sValue, value, keepalphas)) {
    case Outcome::Amount:
        d = value;
        return true;
    case Outcome::Rejected:
        d = 0;
        return false;
    case Outcome::RejectedEarly:
        return false;
    }
    return false;
}

double TAmountHelper::ConvertAmount(const QString &s)
{
    double d = 0;
    return TryConvertAmount(s, d, false) ? d : 0;
}

bool TAmountHelper::isThisAmount(const QString &s)
{
    double d = 0;
    return !s.isEmpty() && TryConvertAmount(s, d, true);
}

bool TAmountHelper::isThisEAmount(const QString &s)
{
    if (s.size() > MaxAmountLength || (!s.contains(u'E') && !s.contains(u'e')))
        return false;
    Text upper(s.size());
    for (const QChar c : s)
        upper.push_back(c >= u'a' && c <= u'z' ? c.unicode() - 0x20 : c.unicode());
    double value = 0;
    return readNumber(viewOf(upper), decimalSeparator(), true, value) && value > MaxAmount;
}

QString TAmountHelper::AmountCleanup(const QString &sAmount)
{
    Text s(sAmount.size());
    cleanup({reinterpret_cast<const char16_t *>(sAmount.constData()), static_cast<std::size_t>(sAmount.size())}, s);
    return QString(reinterpret_cast<const QChar *>(s.constData()), s.size());
}

const QStringList &TAmountHelper::Currencies()
{
    static const QStringList codes =
        QStringView(CurrencyCodes.data(), static_cast<qsizetype>(CurrencyCodes.size())).toString().split(u',');
    return codes;
}

QString TAmountHelper::PrepareAmountFormat(int Decimals)
{
    const QString part = u"0."_qs + QString(std::clamp(Decimals, 0, 13), u'0');
    return part + u";-"_qs + part;
}
