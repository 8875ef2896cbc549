// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// The payee cleanup as it was written before its word lists were searched by one automaton per
// list: one search per word, every edit made to the text and its upper-case twin. Kept unchanged
// as the reference the differential tests compare the program's cleanup with.
#include "payeecleanup_reference.h"

#include <span>
#include <string_view>
#include <vector>

#include "core/recognition/datehelper.h"
#include "core/recognition/matchhelper.h"
#include "core/recognition/payeecleanupwords.h"
#include "core/recognition/textnormalizer.h"
#include "core/recognition/textutil.h"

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
struct TWord
{
    QString Upper;
    TextUtil::TPairMask::TWordBits Mask;
};

struct TPreparedWords
{
    std::vector<TWord> PaymentPhrases;
    std::vector<TWord> PayeeMarkers;
    std::vector<TWord> PayeeNoiseWords;
    std::vector<TWord> DirectionWords;
    std::vector<TWord> CheckNumberWords;
    std::vector<TWord> CheckWords;
};

std::vector<TWord> Prepared(std::span<const QLatin1String> words)
{
    std::vector<TWord> result;
    result.reserve(words.size());
    for (const QLatin1String word : words) {
        QString upper = TextUtil::AsciiUpper(QString(word));
        TextUtil::TPairMask::TWordBits mask = TextUtil::TPairMask::OfWord(upper);
        result.push_back({std::move(upper), std::move(mask)});
    }
    return result;
}

// Built on first use, kept for the life of the process.
const TPreparedWords &Words()
{
    static const TPreparedWords words{
        Prepared(PayeeCleanupWords::PaymentPhrases()),   Prepared(PayeeCleanupWords::PayeeMarkers()),
        Prepared(PayeeCleanupWords::PayeeNoiseWords()),  Prepared(PayeeCleanupWords::DirectionWords()),
        Prepared(PayeeCleanupWords::CheckNumberWords()), Prepared(PayeeCleanupWords::CheckWords()),
    };
    return words;
}

// The text being cleaned, with a twin of the same length in which a-z are upper-cased, and the
// pair mask of that twin. The upper-case words of the lists are searched in the twin as plain
// comparisons, and only when the mask says they may occur: most of the 160 words are skipped
// without a search. Every edit is made to both texts and keeps the mask a superset.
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
        // Ignoring case, "ſ" (U+017F) equals "s" and the Kelvin sign (U+212A) "k"; a text holding
        // either is searched ignoring case the slow way, so results never depend on the shortcut.
        FFoldsLikeAscii = !text.contains(QChar(0x017F)) && !text.contains(QChar(0x212A));
        UpdateUpper();
    }

    // Position of a word in the text upper-cased (a-z only), or -1.
    qsizetype IndexOfUpper(const TWord &word) const
    {
        return FMask.MayContain(word.Mask) ? FindUnits(FUpper, word.Upper, 0) : -1;
    }

    // Whether a word occurs ignoring case.
    bool ContainsIgnoringCase(const TWord &word) const
    {
        if (!FFoldsLikeAscii)
            return FText.contains(word.Upper, Qt::CaseInsensitive);
        return IndexOfUpper(word) >= 0;
    }

    // Removes every occurrence of a word ignoring case.
    void RemoveAllIgnoringCase(const TWord &word)
    {
        if (!FFoldsLikeAscii) {
            if (FText.contains(word.Upper, Qt::CaseInsensitive)) {
                FText.remove(word.Upper, Qt::CaseInsensitive);
                UpdateUpper();
            }
            return;
        }
        qsizetype p = IndexOfUpper(word);
        while (p >= 0) {
            Remove(p, word.Upper.size());
            p = FindUnits(FUpper, word.Upper, p);
        }
    }

    void RemoveAllIgnoringCase(const std::vector<TWord> &words)
    {
        for (const TWord &word : words)
            RemoveAllIgnoringCase(word);
    }

    void Replace(qsizetype pos, qsizetype n, QChar c)
    {
        FText.replace(pos, n, c);
        FUpper.replace(pos, n, c);
        FMask.AddChar(c);
        if (pos > 0)
            FMask.AddPair(FUpper.at(pos - 1), c);
        if (pos + 1 < FUpper.size())
            FMask.AddPair(c, FUpper.at(pos + 1));
    }

    // Replaces a character that has no other case (a digit or punctuation).
    void ReplaceAll(QChar before, QChar after)
    {
        if (!FText.contains(before))
            return;
        FText.replace(before, after);
        FUpper.replace(before, after);
        FMask = TextUtil::TPairMask::OfText(FUpper);
    }

    void Remove(qsizetype pos, qsizetype n)
    {
        FText.remove(pos, n);
        FUpper.remove(pos, n);
        if (pos > 0 && pos < FUpper.size())
            FMask.AddPair(FUpper.at(pos - 1), FUpper.at(pos));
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
    void UpdateUpper()
    {
        FUpper = TextUtil::AsciiUpper(FText);
        FMask = TextUtil::TPairMask::OfText(FUpper);
    }

    QString FText;
    QString FUpper;
    TextUtil::TPairMask FMask;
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
    for (const TWord &marker : Words().PayeeMarkers) {
        const qsizetype p = r.IndexOfUpper(marker);
        if (p < 0)
            continue;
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
    }
}

// "PURCHASE" goes unless the text speaks of purchases in the plural («PURCHASES», «Purchase s»).
void RemovePurchaseWord(TWorkText &r)
{
    static const TWord purchase{QStringLiteral("PURCHASE"), TextUtil::TPairMask::OfWord(u"PURCHASE")};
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

void CollapseSpaces(QString &r)
{
    static const QString doubleSpace = QStringLiteral("  ");
    while (r.contains(doubleSpace))
        r.replace(doubleSpace, QStringLiteral(" "));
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
    r = TextUtil::TrimControl(r);
    qsizetype dashes = 0;
    while (dashes < r.size() && r.at(dashes) == u'-')
        ++dashes;
    r.remove(0, dashes);
    CollapseSpaces(r);
    r = TextUtil::TrimControl(r);
    if (r.endsWith(u'-')) {
        r.chop(1);
        r = TextUtil::TrimControl(r);
    }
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

} // namespace

namespace PayeeCleanupReference
{
QString StripPaymentPhrases(const QString &s)
{
    TWorkText r(s);
    StripPaymentPhrasesOf(r, s);
    return r.TakeText();
}

QString PayeeFromMemo(const QString &memo)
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
} // namespace PayeeCleanupReference
