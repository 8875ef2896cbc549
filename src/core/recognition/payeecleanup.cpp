// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/payeecleanup.h"

#include <string_view>
#include <vector>

#include "core/recognition/datehelper.h"
#include "core/recognition/mappingrules.h"
#include "core/recognition/matchhelper.h"
#include "core/recognition/payeecleanupwords.h"
#include "core/recognition/textnormalizer.h"
#include "core/recognition/textutil.h"
#include "core/recognition/wordfinder.h"

namespace
{
// Length of a date written with a four-digit year and two separators: «01/15/2020».
constexpr qsizetype DateTextLength = 10;
// A leading date is only looked for in a first word of at least this many characters.
constexpr qsizetype ShortestLeadingDate = 8;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Position of the first occurrence of a non-empty word in text at or after from, or -1: the
// result of QString::indexOf for these short words and texts, found by a plain scan for the
// word's first unit rather than by Qt's general search, which costs more to set up than the
// cleanup's texts take to scan.
qsizetype FindUnits(QStringView text, QStringView word, qsizetype from)
{
    const std::u16string_view haystack(text.utf16(), std::size_t(text.size()));
    const std::size_t found = haystack.find(std::u16string_view(word.utf16(), std::size_t(word.size())),
                                            std::size_t(from));
    return found == std::u16string_view::npos ? -1 : qsizetype(found);
}

// A word of the lists, upper-cased once for the searches (the data keeps it as written).
struct TListWord
{
    QString Upper;
};

// One list with the automaton that finds which of its words occur in a text.
struct TWordList
{
    explicit TWordList(std::span<const QLatin1String> words)
        : Words(Prepared(words))
        , Finder(Uppers(Words))
    {
    }

    static std::vector<TListWord> Prepared(std::span<const QLatin1String> words)
    {
        std::vector<TListWord> result;
        result.reserve(words.size());
        for (const QLatin1String word : words)
            result.push_back({TextUtil::AsciiUpper(QString(word))});
        return result;
    }

    static std::vector<QString> Uppers(const std::vector<TListWord> &words)
    {
        std::vector<QString> uppers;
        uppers.reserve(words.size());
        for (const TListWord &word : words)
            uppers.push_back(word.Upper);
        return uppers;
    }

    std::vector<TListWord> Words;
    TWordFinder Finder;
};

struct TPreparedWords
{
    TWordList PaymentPhrases;
    TWordList PayeeMarkers;
    TWordList PayeeNoiseWords;
    TWordList DirectionWords;
    std::vector<TListWord> CheckNumberWords;
    std::vector<TListWord> CheckWords;
};

// Built on first use (thread-safe), kept for the life of the process; read-only afterwards.
const TPreparedWords &Words()
{
    static const TPreparedWords words{
        TWordList(PayeeCleanupWords::PaymentPhrases()),
        TWordList(PayeeCleanupWords::PayeeMarkers()),
        TWordList(PayeeCleanupWords::PayeeNoiseWords()),
        TWordList(PayeeCleanupWords::DirectionWords()),
        TWordList::Prepared(PayeeCleanupWords::CheckNumberWords()),
        TWordList::Prepared(PayeeCleanupWords::CheckWords()),
    };
    return words;
}

// The text being cleaned, with a twin of the same length in which a-z are upper-cased. The
// upper-case words of a list are found in the twin by the list's automaton in one pass; only the
// words it finds are searched for and removed, one after another in list order, and after an edit
// the words still to come are looked for again in the edited text, so every word is removed or
// kept exactly as a search per word would decide. Every edit is made to both texts.
class TWorkText
{
public:
    explicit TWorkText(const QString &text) { Assign(text); }

    const QString &Text() const { return FText; }
    QString &&TakeText() { return std::move(FText); }
    bool IsEmpty() const { return FText.isEmpty(); }

    void Assign(const QString &text)
    {
        FText = text;
        UpdateUpper();
    }

    // Position of a word in the text upper-cased (a-z only), or -1.
    qsizetype IndexOfUpper(const TListWord &word) const { return FindUnits(FUpper, word.Upper, 0); }

    // The words of a list that occur in the text upper-cased (a-z only).
    TWordFinder::TFound Occurring(const TWordList &list) const { return list.Finder.Occurring(FUpper); }

    // Whether a word occurs ignoring case.
    bool ContainsIgnoringCase(const TListWord &word) const
    {
        if (!FFoldsLikeAscii)
            return FText.contains(word.Upper, Qt::CaseInsensitive);
        return IndexOfUpper(word) >= 0;
    }

    // Removes every occurrence of each word of the list ignoring case, word after word.
    void RemoveAllIgnoringCase(const TWordList &list)
    {
        if (!FFoldsLikeAscii) {
            for (const TListWord &word : list.Words)
                RemoveAllSlowly(word);
            return;
        }
        TWordFinder::TFound found = Occurring(list);
        for (std::size_t i = found.Next(TWordFinder::TFound::None); i != TWordFinder::TFound::None;
             i = found.Next(i)) {
            RemoveAll(list.Words[i]);
            found = Occurring(list);
        }
    }

    // The same for one word.
    void RemoveAllIgnoringCase(const TListWord &word)
    {
        if (!FFoldsLikeAscii)
            RemoveAllSlowly(word);
        else
            RemoveAll(word);
    }

    // Replaces n >= 1 characters at pos by c, which has no other case.
    void Replace(qsizetype pos, qsizetype n, QChar c)
    {
        FText[pos] = c;
        FUpper[pos] = c;
        Remove(pos + 1, n - 1);
    }

    // Replaces a character that has no other case (a digit or punctuation).
    void ReplaceAll(QChar before, QChar after)
    {
        const qsizetype first = FUpper.indexOf(before);
        if (first < 0)
            return;
        char16_t *const text = reinterpret_cast<char16_t *>(FText.data());
        char16_t *const upper = reinterpret_cast<char16_t *>(FUpper.data());
        for (qsizetype i = first; i < FText.size(); ++i) {
            if (text[i] == before.unicode())
                text[i] = upper[i] = after.unicode();
        }
    }

    void Remove(qsizetype pos, qsizetype n)
    {
        FText.remove(pos, n);
        FUpper.remove(pos, n);
    }

    void Chop(qsizetype n)
    {
        FText.chop(n);
        FUpper.chop(n);
    }

    // Removes characters up to U+0020 at both ends.
    void Trim()
    {
        const QStringView trimmed = TextUtil::TrimControl(QStringView(FText));
        if (trimmed.size() == FText.size())
            return;
        const qsizetype begin = trimmed.data() - FText.constData();
        Chop(FText.size() - begin - trimmed.size());
        Remove(0, begin);
    }

private:
    // Every occurrence of a word, in the twin; a removal can join text into a new occurrence
    // before the position it left off at, which the search from there does not look back for.
    void RemoveAll(const TListWord &word)
    {
        qsizetype p = IndexOfUpper(word);
        while (p >= 0) {
            Remove(p, word.Upper.size());
            p = FindUnits(FUpper, word.Upper, p);
        }
    }

    void RemoveAllSlowly(const TListWord &word)
    {
        if (FText.contains(word.Upper, Qt::CaseInsensitive)) {
            FText.remove(word.Upper, Qt::CaseInsensitive);
            FUpper = TextUtil::AsciiUpper(FText);
        }
    }

    // Ignoring case, "ſ" (U+017F) equals "s" and the Kelvin sign (U+212A) "k"; a text holding
    // either is searched ignoring case the slow way, so results never depend on the shortcut.
    void UpdateUpper()
    {
        FUpper = FText;
        FFoldsLikeAscii = true;
        const QChar *units = FText.constData();
        for (qsizetype i = 0; i < FText.size(); ++i) {
            const char16_t c = units[i].unicode();
            if (c >= u'a' && c <= u'z') {
                reinterpret_cast<char16_t *>(FUpper.data())[i] = char16_t(c - (u'a' - u'A'));
            } else if (c == 0x017F || c == 0x212A) {
                FFoldsLikeAscii = false;
            }
        }
    }

    QString FText;
    QString FUpper;
    bool FFoldsLikeAscii = true;
};

// Falls back to the previous stage when a stage left nothing; either way the result becomes
// the new fallback.
void KeepOrFallBack(TWorkText &r, QString &fallback)
{
    r.Trim();
    if (r.IsEmpty())
        r.Assign(fallback);
    fallback = r.Text();
}

// A date has a day of at least 1, so a text without a digit 1-9 is none; this spares the full
// conversion for most first and last words.
bool IsDate(const QString &s)
{
    for (const QChar c : s) {
        if (c >= u'1' && c <= u'9')
            return TDateHelper::IsDate(s);
    }
    return false;
}

// «01/15/2020 ACME STORE»: a first word of eight or more characters that is a date.
void DropLeadingDate(TWorkText &r)
{
    const qsizetype space = r.Text().indexOf(u' ');
    if (space >= ShortestLeadingDate && IsDate(r.Text().left(space)))
        r.Remove(0, space + 1);
}

// «ACME STORE 01/15/2020»: ten characters after a space that form a date. The length test is on
// the text as it was passed in, before the phrases were removed.
void DropTrailingDate(TWorkText &r, const QString &original)
{
    const QString &text = r.Text();
    if (original.size() <= DateTextLength + 1 || text.size() <= DateTextLength)
        return;
    if (text.at(text.size() - DateTextLength - 1) == u' ' && IsDate(text.right(DateTextLength)))
        r.Chop(DateTextLength + 1);
}

void StripPaymentPhrasesOf(TWorkText &r, const QString &original)
{
    r.RemoveAllIgnoringCase(Words().PaymentPhrases);
    r.ReplaceAll(u'#', u' ');
    r.Trim();
    DropLeadingDate(r);
    DropTrailingDate(r, original);
    r.Trim();
}

// Whether the character at i continues the codes after a marker: digits, separators, the A or P
// of a clock time glued to its digits («12:30P »), or a letter that opens a code («X1234»).
bool IsMarkerCode(const QString &r, qsizetype i, qsizetype start, qsizetype length)
{
    const QChar c = r.at(i);
    if (IsAsciiDigit(c))
        return true;
    switch (c.unicode()) {
    case u' ':
    case u'#':
    case u',':
    case u'-':
    case u'.':
    case u'/':
    case u':':
        return true;
    default:
        break;
    }
    if (i == start || !IsAsciiLetter(c))
        return false;
    const bool afterSpace = r.at(i - 1) == u' ';
    const QChar next = i + 1 < length ? r.at(i + 1) : QChar();
    const bool clockSuffix = c == u'A' || c == u'P' || c == u'a' || c == u'p';
    if (clockSuffix && !afterSpace && next == u' ')
        return true;
    return afterSpace && IsAsciiDigit(next);
}

// Removes each marker (first occurrence only) together with the run of codes after it and an
// «AT » that follows the run. A marker followed directly by a word, or ending the text, stays.
void RemoveMarkers(TWorkText &r)
{
    const TWordList &markers = Words().PayeeMarkers;
    TWordFinder::TFound found = r.Occurring(markers);
    for (std::size_t m = found.Next(TWordFinder::TFound::None); m != TWordFinder::TFound::None;
         m = found.Next(m)) {
        const TListWord &marker = markers.Words[m];
        const qsizetype p = r.IndexOfUpper(marker);
        const QString &text = r.Text();
        const qsizetype start = p + marker.Upper.size();
        const qsizetype length = text.size();
        qsizetype i = start;
        while (i < length && IsMarkerCode(text, i, start, length))
            ++i;
        if (i == start)
            continue;
        if (QStringView(text).mid(i, 3) == u"AT ")
            i += 3;
        r.Replace(p, i - p, u' ');
        found = r.Occurring(markers);
    }
}

// "PURCHASE" goes unless the text speaks of purchases in the plural («PURCHASES», «Purchase s»).
void RemovePurchaseWord(TWorkText &r)
{
    static const TListWord purchase{QStringLiteral("PURCHASE")};
    if (!r.ContainsIgnoringCase(purchase))
        return;
    if (TMatchHelper::Match(r.Text(), QStringLiteral("PURCHASES"), false, false, QString()))
        return;
    r.RemoveAllIgnoringCase(purchase);
}

bool IsNumberRunChar(QChar c)
{
    return IsAsciiDigit(c) || c == u'-' || c == u'/';
}

// Deletes runs of digits, "-" and "/" (store numbers, references, dates) from every word but the
// first: a run of three or more characters from its first to its last such character, or any run
// that ends the text. «WALMART 5678 ANYTOWN» gives «WALMART  ANYTOWN»; «SHOP 12» keeps «12» only
// when something follows it.
void DeleteNumberRuns(QString &r)
{
    constexpr qsizetype NoRun = -1;
    bool afterSeparator = false;
    qsizetype runStart = NoRun;
    qsizetype runEnd = NoRun;
    qsizetype i = 0;
    while (i < r.size()) {
        const QChar c = r.at(i);
        if (c == u' ' || c == u',') {
            if (runStart != NoRun && runEnd - runStart + 1 >= 3) {
                r.remove(runStart, runEnd - runStart + 1);
                i = runStart;
                runStart = NoRun;
                continue;
            }
            afterSeparator = true;
            runStart = NoRun;
        } else if (afterSeparator && IsNumberRunChar(c)) {
            if (runStart == NoRun)
                runStart = i;
            runEnd = i;
            if (i == r.size() - 1) {
                r.remove(runStart, runEnd - runStart + 1);
                break;
            }
        }
        ++i;
    }
}

// Every run of spaces becomes one space.
void CollapseSpaces(QString &r)
{
    const qsizetype first = r.indexOf(u"  ");
    if (first < 0)
        return;
    QChar *const units = r.data();
    qsizetype kept = first + 1;
    for (qsizetype i = first + 2; i < r.size(); ++i) {
        if (units[i] != u' ' || units[kept - 1] != u' ')
            units[kept++] = units[i];
    }
    r.truncate(kept);
}

// Removes characters up to U+0020 at both ends, in place.
void TrimInPlace(QString &r)
{
    const QStringView trimmed = TextUtil::TrimControl(QStringView(r));
    if (trimmed.size() == r.size())
        return;
    const qsizetype begin = trimmed.data() - r.constData();
    r.truncate(begin + trimmed.size());
    r.remove(0, begin);
}

// Steps after the word removals: a leading «AT » or comma, number runs, commas, dashes at either
// end and repeated spaces.
void TidyPayee(QString &r)
{
    if (r.startsWith(u"AT "))
        r.remove(0, 3);
    if (r.startsWith(u','))
        r.remove(0, 1);
    DeleteNumberRuns(r);
    r.replace(u',', u' ');
    TrimInPlace(r);
    qsizetype dashes = 0;
    while (dashes < r.size() && r.at(dashes) == u'-')
        ++dashes;
    r.remove(0, dashes);
    CollapseSpaces(r);
    TrimInPlace(r);
    if (r.endsWith(u'-')) {
        r.chop(1);
        TrimInPlace(r);
    }
}

// A whole decimal number (optional sign, digits, nothing else) that is not zero.
bool IsNonzeroWholeNumber(QStringView s)
{
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-'))
        s = s.sliced(1);
    if (s.isEmpty())
        return false;
    bool nonzero = false;
    for (const QChar c : s) {
        if (!IsAsciiDigit(c))
            return false;
        nonzero = nonzero || c != u'0';
    }
    return nonzero;
}

char16_t AsciiUpperUnit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
}

// Whether upperWord stands at `at` in s with a-z upper-cased.
bool WordAt(QStringView s, qsizetype at, const QString &upperWord)
{
    if (s.size() - at < upperWord.size())
        return false;
    for (qsizetype k = 0; k < upperWord.size(); ++k) {
        if (AsciiUpperUnit(s[at + k]) != upperWord.at(k).unicode())
            return false;
    }
    return true;
}

// Whether one of the check words occurs in the text with a-z upper-cased, as the search in
// ExtractCheckNumber would find it. Every check word begins with "CH": only there are the words
// compared.
bool HasCheckWord(QStringView s)
{
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (AsciiUpperUnit(s[i]) != u'C' || AsciiUpperUnit(s[i + 1]) != u'H')
            continue;
        for (const TListWord &word : Words().CheckWords) {
            if (WordAt(s, i, word.Upper))
                return true;
        }
    }
    return false;
}
} // namespace

QString TPayeeCleanup::StripPaymentPhrases(const QString &s)
{
    TWorkText r(s);
    StripPaymentPhrasesOf(r, s);
    return r.TakeText();
}

QString TPayeeCleanup::PayeeFromMemo(const QString &memo)
{
    const QString normalized = TTextNormalizer::NormalizeText(memo);
    TWorkText r(normalized);
    StripPaymentPhrasesOf(r, normalized);
    if (r.IsEmpty())
        return memo;
    // «LOAN PAYMENT NO 123»: when everything is stripped, the memo itself is the better payee.
    static const QString loanPayment = QStringLiteral("LOAN PAYMENT NO");
    QString fallback = WordAt(memo, 0, loanPayment) ? memo : r.Text();

    RemoveMarkers(r);
    KeepOrFallBack(r, fallback);

    r.RemoveAllIgnoringCase(Words().PayeeNoiseWords);
    RemovePurchaseWord(r);
    r.RemoveAllIgnoringCase(Words().DirectionWords);
    KeepOrFallBack(r, fallback);

    QString payee = r.TakeText();
    TidyPayee(payee);
    return payee.isEmpty() ? fallback : payee;
}

QString TPayeeCleanup::ExtractCheckNumber(const QString &s)
{
    // Only a text holding a check word can give a number: the replacements below turn number
    // words and marks into spaces, and none of them can overlap a check word, so they neither
    // make nor break one. Most descriptions hold none and are passed over without a copy.
    if (!HasCheckWord(s))
        return QString();
    QString upper = TextUtil::AsciiUpper(s);
    // Every check word begins with "CH", and the replacements below only make spaces.
    if (!upper.contains(u"CH") || upper.contains(u" FOR CHE"))
        return QString();
    for (const TListWord &word : Words().CheckNumberWords) {
        if (upper.contains(word.Upper))
            upper.replace(word.Upper, QStringLiteral(" "));
    }

    QStringView t(upper);
    for (const TListWord &word : Words().CheckWords) {
        const qsizetype p = t.indexOf(word.Upper);
        if (p < 0)
            continue;
        t = TextUtil::TrimControl(t.sliced(p + word.Upper.size()));
        const qsizetype space = t.indexOf(u' ');
        const QStringView candidate = space < 0 ? t : t.left(space);
        if (IsNonzeroWholeNumber(candidate))
            return candidate.toString();
    }
    return QString();
}

QString TPayeeCleanup::LookupMapping(const QString &value, const QStringList &rules, const QString &defaultValue,
                                     bool wholeValue)
{
    return TMappingRules(rules).Lookup(value, defaultValue, wholeValue);
}

QString TPayeeCleanup::LookupMapping(const QString &value, const TMappingRules &rules, const QString &defaultValue,
                                     bool wholeValue)
{
    return rules.Lookup(value, defaultValue, wholeValue);
}
