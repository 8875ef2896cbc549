// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/datehelper.h"

#include <array>

#include "core/platform/localeinfo.h"
#include "core/recognition/datestate.h"
#include "core/recognition/datetext.h"
#include "core/recognition/matchhelper.h"

namespace
{

using DateHelperDetail::TDateText;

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

// A view of a literal with its length known at compile time.
constexpr QStringView operator""_sv(const char16_t *text, std::size_t size)
{
    return QStringView(text, qsizetype(size));
}

constexpr std::array<QStringView, 12> EnglishShort = { u"JAN"_sv, u"FEB"_sv, u"MAR"_sv, u"APR"_sv, u"MAY"_sv, u"JUN"_sv,
    u"JUL"_sv, u"AUG"_sv, u"SEP"_sv, u"OCT"_sv, u"NOV"_sv, u"DEC"_sv };
constexpr std::array<QStringView, 12> EnglishLong = { u"JANUARY"_sv, u"FEBRUARY"_sv, u"MARCH"_sv, u"APRIL"_sv,
    u"MAY"_sv, u"JUNE"_sv, u"JULY"_sv, u"AUGUST"_sv, u"SEPTEMBER"_sv, u"OCTOBER"_sv, u"NOVEMBER"_sv, u"DECEMBER"_sv };

struct TCompiledWord
{
    QString From;
    QString To;
    TCondition Condition;
    QString FoldedFrom; // From with each unit folded, for the search that ignores case
};

QString folded(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out)
        c = QChar(DateHelperDetail::foldUnit(c.unicode()));
    return out;
}

const std::vector<TCompiledWord> &compiledWords()
{
    static const std::vector<TCompiledWord> words = [] {
        std::vector<TCompiledWord> list;
        for (const TMonthWord &w : MonthWords) {
            const QString from = QString::fromUtf16(w.From);
            const QString to = QString::fromUtf16(w.To);
            list.push_back({ from, to, w.Condition, folded(from) });
        }
        return list;
    }();
    return words;
}

// The beginnings of the month words (each has at least three units), ignoring case.
const DateHelperDetail::TWordStarts &wordStarts()
{
    static const DateHelperDetail::TWordStarts starts = [] {
        std::vector<QStringView> words;
        for (const TCompiledWord &w : compiledWords())
            words.push_back(w.From);
        return DateHelperDetail::TWordStarts(words, true);
    }();
    return starts;
}

bool conditionHolds(TCondition condition, QStringView text)
{
    switch (condition) {
    case TCondition::NoJanuary:
        return DateHelperDetail::findFolded(text, u"january") < 0;
    case TCondition::NoFebruary:
        return DateHelperDetail::findFolded(text, u"february") < 0;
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
    // The first units of all the names, English ones included: ASCII ones as bits, and whether
    // any other one occurs.
    quint64 AsciiFirst[2] = { 0, 0 };
    bool OtherFirst = false;

    void AddFirst(QStringView name)
    {
        if (name.isEmpty())
            return;
        const char16_t u = name.front().unicode();
        if (u < 0x80)
            AsciiFirst[u >> 6] |= quint64(1) << (u & 63);
        else
            OtherFirst = true;
    }
    bool MayBegin(char16_t u) const { return u < 0x80 ? ((AsciiFirst[u >> 6] >> (u & 63)) & 1) != 0 : OtherFirst; }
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
        cache.AsciiFirst[0] = cache.AsciiFirst[1] = 0;
        cache.OtherFirst = false;
        for (int i = 0; i < 12; ++i) {
            cache.Short << upperAZ(i < info.ShortMonthNames.size() ? info.ShortMonthNames.at(i) : QString());
            cache.Long << upperAZ(i < info.LongMonthNames.size() ? info.LongMonthNames.at(i) : QString());
            cache.AddFirst(cache.Short.back());
            cache.AddFirst(cache.Long.back());
            cache.AddFirst(EnglishShort[std::size_t(i)]);
            cache.AddFirst(EnglishLong[std::size_t(i)]);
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
    for (const QStringView k : EnglishShort) {
        if (word == k)
            return true;
    }
    for (const QStringView k : EnglishLong) {
        if (word == k)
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

} // namespace DateHelperDetail

namespace
{

// The translation of a text whose word beginnings are in hits.
bool translateWith(TDateText &text, DateHelperDetail::TWordStarts::THits &hits)
{
    using DateHelperDetail::find;
    const DateHelperDetail::TWordStarts &starts = wordStarts();
    // A word is searched only from where its beginning first occurs; a replacement can make new
    // beginnings, so the text is scanned again after each.
    const std::vector<TCompiledWord> &words = compiledWords();
    bool changed = false;
    for (int k = hits.Next(0); k >= 0; k = hits.Next(k + 1)) {
        const TCompiledWord &w = words[std::size_t(k)];
        qsizetype at = DateHelperDetail::findFolded(QStringView(text).sliced(hits.First[k]), w.FoldedFrom);
        if (at < 0 || !conditionHolds(w.Condition, text))
            continue;
        at += hits.First[k];
        text.replace(at, w.From.size(), w.To);
        changed = true;
        if (!starts.Scan(text, hits))
            break;
    }
    return changed;
}

} // namespace

namespace DateHelperDetail
{

bool TranslateMonths(TDateText &text)
{
    TWordStarts::THits hits;
    return wordStarts().Scan(text, hits) && translateWith(text, hits);
}

bool IsMonthWord(QStringView value)
{
    TWordStarts::THits hits;
    if (wordStarts().Scan(value, hits)) {
        TDateText text(value);
        translateWith(text, hits);
        return isNormalisedMonthWord(text);
    }
    // No month word can occur: the translation would leave the text as it is.
    return isNormalisedMonthWord(value);
}

int LocateMonth(QStringView s)
{
    // Month words hold no unit up to U+0020: trimming before the translation trims the same
    // units, and a text under three units holds no word.
    QStringView text = s;
    while (!text.isEmpty() && isTrimmed(text.front().unicode()))
        text = text.sliced(1);
    while (!text.isEmpty() && isTrimmed(text.back().unicode()))
        text.chop(1);
    if (text.size() < 3)
        return 0;
    TDateText translated;
    TWordStarts::THits hits;
    if (wordStarts().Scan(text, hits)) {
        translated.assign(text);
        translateWith(translated, hits);
        text = translated;
        if (text.size() < 3)
            return 0;
    }
    const TLocaleMonths &local = localeMonths();
    const char16_t first = upperAZ(text.front().unicode());
    if (!local.MayBegin(first))
        return 0; // no name begins with that letter
    // Names no longer than the text or with another first letter are passed over at once.
    const auto begins = [&](QStringView name) {
        return name.size() >= text.size() && name.front() == first && isPrefixOf(text, name);
    };
    for (int m = 0; m < 12; ++m) {
        if (begins(EnglishShort[m]) || begins(EnglishLong[m]) || begins(local.Short.at(m)) || begins(local.Long.at(m)))
            return m + 1;
    }
    return 0;
}

} // namespace DateHelperDetail

QString TDateHelper::MonthToEnglish(const QString &s)
{
    DateHelperDetail::TDateText text(s);
    if (!DateHelperDetail::TranslateMonths(text))
        return s;
    return text.view().toString();
}

int TDateHelper::LocateMonth(const QString &s)
{
    return DateHelperDetail::LocateMonth(s);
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
