// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <array>

#include "core/platform/localeinfo.h"
#include "core/recognition/datestate.h"
#include "core/recognition/matchhelper.h"

namespace
{

// Foreign month names and abbreviations and their English forms, applied in this order, each to
// its first occurrence ignoring case. The order matters: "juin" goes to "June" before the
// abbreviation rule could make it "Jun", and Spanish "abril" is taken by the Portuguese rule.
// The "fŽvr", "aožt" and "dŽc" forms are French abbreviations written in Mac Roman and read as
// Windows-1252.
enum class TCondition {
    Always,
    NoJanuary, // German "Januar" only where "JANUARY" is not already written
    NoFebruary,
};

struct TMonthWord
{
    const char16_t *From;
    const char16_t *To;
    TCondition Condition = TCondition::Always;
};

constexpr TMonthWord MonthWords[] = {
    // Afrikaans
    { u"Januarie", u"January" },
    { u"Februarie", u"February" },
    { u"Maart", u"March" },
    { u"Mei", u"May" },
    { u"Junie", u"June" },
    { u"Julie", u"July" },
    { u"Augustus", u"August" },
    { u"Desember", u"December" },
    // Portuguese
    { u"janeiro", u"January" },
    { u"fevereiro", u"February" },
    { u"março", u"March" },
    { u"abril", u"April" },
    { u"maio", u"May" },
    { u"junho", u"June" },
    { u"julho", u"July" },
    { u"agosto", u"August" },
    { u"setembro", u"September" },
    { u"outubro", u"October" },
    { u"novembro", u"November" },
    { u"dezembro", u"December" },
    // Spanish
    { u"enero", u"January" },
    { u"febrero", u"February" },
    { u"marzo", u"March" },
    { u"abril", u"April" },
    { u"mayo", u"May" },
    { u"junio", u"June" },
    { u"julio", u"July" },
    { u"agosto", u"August" },
    { u"septiembre", u"September" },
    { u"octubre", u"October" },
    { u"noviembre", u"November" },
    { u"diciembre", u"December" },
    // French
    { u"janvier", u"January" },
    { u"février", u"February" },
    { u"mars", u"March" },
    { u"avril", u"April" },
    { u"mai", u"May" },
    { u"juin", u"June" },
    { u"juillet", u"July" },
    { u"août", u"August" },
    { u"septembre", u"September" },
    { u"octobre", u"October" },
    { u"novembre", u"November" },
    { u"décembre", u"December" },
    // Abbreviations
    { u"fŽvr", u"Feb" },
    { u"fév", u"Feb" },
    { u"fev", u"Feb" },
    { u"avr", u"Apr" },
    { u"aoû", u"Aug" },
    { u"aožt", u"Aug" },
    { u"aou", u"Aug" },
    { u"ago", u"Aug" },
    { u"ene", u"Jan" },
    { u"déc", u"Dec" },
    { u"dŽc", u"Dec" },
    { u"dic", u"Dec" },
    { u"juin", u"Jun" },
    { u"juil", u"Jul" },
    { u"abr", u"apr" },
    { u"marzo", u"mar" },
    // German
    { u"Januar", u"January", TCondition::NoJanuary },
    { u"Februar", u"February", TCondition::NoFebruary },
    { u"März", u"March" },
    { u"MYE", u"May" },
    { u"Juni", u"June" },
    { u"Juli", u"July" },
    { u"Oktober", u"October" },
    { u"Dezember", u"December" },
};

// The month words as a keyword list, for the modes other than exact.
const QString &monthKeywordList()
{
    static const QString list = QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\","
        "\"JANUARY\",\"FEBRUARY\",\"MARCH\",\"APRIL\",\"JUNE\",\"JULY\",\"AUGUST\",\"SEPTEMBER\","
        "\"OCTOBER\",\"NOVEMBER\",\"DECEMBER\"");
    return list;
}

constexpr std::array<const char16_t *, 12> EnglishShort
    = { u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC" };
constexpr std::array<const char16_t *, 12> EnglishLong = { u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE",
    u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER" };

// A 64-bit set of the case-folded characters of a text: a-z each have a bit, every other
// character shares one of 38 bits. A month word can only occur (ignoring case) in a text whose
// set holds all of the word's bits, so most cells skip every search.
quint64 foldBit(char16_t c)
{
    const char16_t folded = QChar(c).toCaseFolded().unicode();
    if (folded >= u'a' && folded <= u'z')
        return quint64(1) << (folded - u'a');
    return quint64(1) << (26 + folded % 38);
}

quint64 foldSet(QStringView text)
{
    quint64 set = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            // Fast path for ASCII: fold upper to lower; other ASCII shares the hashed bits.
            if (u >= u'A' && u <= u'Z')
                set |= quint64(1) << (u - u'A');
            else if (u >= u'a' && u <= u'z')
                set |= quint64(1) << (u - u'a');
            else
                set |= quint64(1) << (26 + u % 38);
        } else {
            set |= foldBit(u);
        }
    }
    return set;
}

struct TCompiledWord
{
    QString From;
    QString To;
    quint64 Needs;
    quint64 Adds;
    TCondition Condition;
    TextUtil::TPairMask::TWordBits Pairs; // folded pairs of From
};

const std::vector<TCompiledWord> &compiledWords()
{
    static const std::vector<TCompiledWord> words = [] {
        std::vector<TCompiledWord> list;
        for (const TMonthWord &w : MonthWords) {
            const QString from = QString::fromUtf16(w.From);
            const QString to = QString::fromUtf16(w.To);
            list.push_back({ from, to, foldSet(from), foldSet(to), w.Condition, DateHelperDetail::foldedWordPairs(from) });
        }
        return list;
    }();
    return words;
}

bool conditionHolds(TCondition condition, const QString &text)
{
    switch (condition) {
    case TCondition::NoJanuary:
        return DateHelperDetail::find(text, u"JANUARY", Qt::CaseInsensitive) < 0;
    case TCondition::NoFebruary:
        return DateHelperDetail::find(text, u"FEBRUARY", Qt::CaseInsensitive) < 0;
    case TCondition::Always:
        break;
    }
    return true;
}

char16_t upperAZ(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

bool isTrimmed(char16_t c)
{
    return c <= 0x20;
}

// Whether text (upper-cased a-z only on the fly) begins name (already upper-cased a-z only).
bool isPrefixOf(QStringView text, QStringView name)
{
    if (text.size() > name.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (upperAZ(text[i].unicode()) != name[i].unicode())
            return false;
    }
    return true;
}

QString upperAZ(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        c = QChar(upperAZ(c.unicode()));
    return out;
}

// Locale month names upper-cased (a-z only). Rebuilt when the locale record changes its lists.
struct TLocaleMonths
{
    QStringList SourceShort;
    QStringList SourceLong;
    QStringList Short;
    QStringList Long;
};

const TLocaleMonths &localeMonths()
{
    static TLocaleMonths cache;
    const TLocaleInfo &info = LocaleInfo();
    // Shared lists keep their data pointer; a changed record has new ones.
    if (cache.SourceShort.constData() != info.ShortMonthNames.constData() || cache.SourceShort.isEmpty()
        || cache.SourceLong.constData() != info.LongMonthNames.constData()) {
        cache.SourceShort = info.ShortMonthNames;
        cache.SourceLong = info.LongMonthNames;
        cache.Short.clear();
        cache.Long.clear();
        for (int i = 0; i < 12; ++i) {
            cache.Short << upperAZ(i < info.ShortMonthNames.size() ? info.ShortMonthNames.at(i) : QString());
            cache.Long << upperAZ(i < info.LongMonthNames.size() ? info.LongMonthNames.at(i) : QString());
        }
    }
    return cache;
}

// Characters the keyword matcher drops before comparing.
bool isDroppedInKeyword(char16_t c)
{
    switch (c) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'€':
    case u'£':
    case u'¥':
    case u'Â':
    case u'™':
    case u'®':
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'-':
    case u'#':
    case u'\'':
    case u'`':
    case u' ':
        return true;
    default:
        return false;
    }
}

bool isMonthKeyword(QStringView word)
{
    for (const char16_t *k : EnglishShort) {
        if (word == QStringView(k))
            return true;
    }
    for (const char16_t *k : EnglishLong) {
        if (word == QStringView(k))
            return true;
    }
    return false;
}

// The exact keyword test on a translated text: punctuation and spaces dropped, each code unit
// upper-cased on its own (as the keyword matcher does), compared with the month keywords.
bool isNormalisedMonthWord(QStringView text)
{
    char16_t buffer[9]; // the longest keyword is SEPTEMBER
    qsizetype n = 0;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (isDroppedInKeyword(u))
            continue;
        u = u < 0x80 ? ((u >= u'a' && u <= u'z') ? char16_t(u - 32) : u) : QChar::toUpper(u);
        if (u >= 0x80 || n == 9)
            return false; // keywords are ASCII and at most nine long
        buffer[n++] = u;
    }
    return isMonthKeyword(QStringView(buffer, n));
}

} // namespace

namespace DateHelperDetail
{

bool TranslateMonths(QString &text)
{
    using DateHelperDetail::find;
    quint64 present = foldSet(text);
    // The pair mask is built when the first word passes the letter test and again after each
    // replacement, which can join new pairs.
    TextUtil::TPairMask pairs;
    bool pairsReady = false;
    bool changed = false;
    for (const TCompiledWord &w : compiledWords()) {
        if ((w.Needs & ~present) != 0)
            continue;
        if (!pairsReady) {
            pairs = foldedPairs(text);
            pairsReady = true;
        }
        if (!pairs.MayContain(w.Pairs))
            continue;
        const qsizetype at = find(text, w.From, Qt::CaseInsensitive);
        if (at < 0 || !conditionHolds(w.Condition, text))
            continue;
        text.replace(at, w.From.size(), w.To);
        present |= w.Adds;
        pairsReady = false;
        changed = true;
    }
    return changed;
}

bool IsMonthWord(QStringView value)
{
    const quint64 present = foldSet(value);
    TextUtil::TPairMask pairs;
    bool pairsReady = false;
    for (const TCompiledWord &w : compiledWords()) {
        if ((w.Needs & ~present) != 0)
            continue;
        if (!pairsReady) {
            pairs = foldedPairs(value);
            pairsReady = true;
        }
        if (pairs.MayContain(w.Pairs)) {
            QString text = value.toString();
            TranslateMonths(text);
            return isNormalisedMonthWord(text);
        }
    }
    // No month word can occur: the translation would leave the text as it is.
    return isNormalisedMonthWord(value);
}

} // namespace DateHelperDetail

QString TDateHelper::MonthToEnglish(const QString &s)
{
    QString text = s;
    DateHelperDetail::TranslateMonths(text);
    return text;
}

int TDateHelper::LocateMonth(const QString &s)
{
    QString translated = s;
    DateHelperDetail::TranslateMonths(translated);
    QStringView text(translated);
    while (!text.isEmpty() && isTrimmed(text.front().unicode()))
        text = text.sliced(1);
    while (!text.isEmpty() && isTrimmed(text.back().unicode()))
        text.chop(1);
    if (text.size() < 3)
        return 0;
    const TLocaleMonths &local = localeMonths();
    for (int m = 0; m < 12; ++m) {
        if (isPrefixOf(text, QStringView(EnglishShort[m])) || isPrefixOf(text, QStringView(EnglishLong[m]))
            || isPrefixOf(text, local.Short.at(m)) || isPrefixOf(text, local.Long.at(m)))
            return m + 1;
    }
    return 0;
}

bool TDateHelper::HasMonth(const QString &s)
{
    const int month = LocateMonth(s);
    return month >= 1 && month <= 12;
}

bool TDateHelper::MonthMatch(const QString &sValue, bool HasToBeExact, bool HastoStartWith, const QString &ExtraValue)
{
    // The conversion's mode (exact, no extra keyword) runs without building any string.
    if (HasToBeExact && ExtraValue.isEmpty())
        return DateHelperDetail::IsMonthWord(sValue);
    return TMatchHelper::Match(MonthToEnglish(sValue), monthKeywordList(), HasToBeExact, HastoStartWith, ExtraValue);
}
