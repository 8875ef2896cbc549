// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/payeecleanup.h"

#include "core/recognition/datehelper.h"
#include "core/recognition/mappingrules.h"
#include "core/recognition/matchhelper.h"
#include "core/recognition/payeecleanupwords.h"
#include "core/recognition/textnormalizer.h"
#include "core/recognition/textutil.h"

namespace
{
// Length of a date written with a four-digit year and two separators: «01/15/2020».
constexpr qsizetype DateTextLength = 10;
// A leading date is only looked for when the first word is longer than this.
constexpr qsizetype ShortestLeadingDate = 8;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

void RemoveAllIgnoringCase(QString &r, std::span<const QLatin1String> words)
{
    for (const QLatin1String word : words)
        r.remove(word, Qt::CaseInsensitive);
}

// Falls back to the previous stage when a stage left nothing; either way the result becomes
// the new fallback.
void KeepOrFallBack(QString &r, QString &fallback)
{
    r = TextUtil::TrimControl(r);
    if (r.isEmpty())
        r = fallback;
    fallback = r;
}

// «01/15/2020 ACME STORE»: a first word longer than eight characters that is a date.
void DropLeadingDate(QString &r)
{
    const qsizetype space = r.indexOf(u' ');
    if (space >= ShortestLeadingDate && TDateHelper::IsDate(r.left(space)))
        r.remove(0, space + 1);
}

// «ACME STORE 01/15/2020»: ten characters after a space that form a date. The length test is on
// the text as it was passed in, before the phrases were removed.
void DropTrailingDate(QString &r, const QString &original)
{
    if (original.size() <= DateTextLength + 1 || r.size() <= DateTextLength)
        return;
    if (r.at(r.size() - DateTextLength - 1) == u' ' && TDateHelper::IsDate(r.right(DateTextLength)))
        r.chop(DateTextLength + 1);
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
void RemoveMarkers(QString &r)
{
    QString upper = TextUtil::AsciiUpper(r);
    for (const QLatin1String marker : PayeeCleanupWords::PayeeMarkers()) {
        const qsizetype p = upper.indexOf(marker);
        if (p < 0)
            continue;
        const qsizetype start = p + marker.size();
        const qsizetype length = r.size();
        qsizetype i = start;
        while (i < length && IsMarkerCode(r, i, start, length))
            ++i;
        if (i == start)
            continue;
        if (QStringView(r).mid(i, 3) == u"AT ")
            i += 3;
        r.replace(p, i - p, u' ');
        upper.replace(p, i - p, u' ');
    }
}

// "PURCHASE" goes unless the text speaks of purchases in the plural («PURCHASES», «Purchase s»).
void RemovePurchaseWord(QString &r)
{
    static const QString purchase = QStringLiteral("PURCHASE");
    if (!r.contains(purchase, Qt::CaseInsensitive))
        return;
    if (TMatchHelper::Match(r, QStringLiteral("PURCHASES"), false, false, QString()))
        return;
    r.remove(purchase, Qt::CaseInsensitive);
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
} // namespace

QString TPayeeCleanup::StripPaymentPhrases(const QString &s)
{
    QString r = s;
    RemoveAllIgnoringCase(r, PayeeCleanupWords::PaymentPhrases());
    r.replace(u'#', u' ');
    r = TextUtil::TrimControl(r);
    DropLeadingDate(r);
    DropTrailingDate(r, s);
    return TextUtil::TrimControl(r);
}

QString TPayeeCleanup::PayeeFromMemo(const QString &memo)
{
    QString r = StripPaymentPhrases(TTextNormalizer::NormalizeText(memo));
    if (r.isEmpty())
        return memo;
    // «LOAN PAYMENT NO 123»: when everything is stripped, the memo itself is the better payee.
    QString fallback = TextUtil::AsciiUpper(memo).startsWith(u"LOAN PAYMENT NO") ? memo : r;

    RemoveMarkers(r);
    KeepOrFallBack(r, fallback);

    RemoveAllIgnoringCase(r, PayeeCleanupWords::PayeeNoiseWords());
    RemovePurchaseWord(r);
    RemoveAllIgnoringCase(r, PayeeCleanupWords::DirectionWords());
    KeepOrFallBack(r, fallback);

    TidyPayee(r);
    return r.isEmpty() ? fallback : r;
}

QString TPayeeCleanup::ExtractCheckNumber(const QString &s)
{
    QString upper = TextUtil::AsciiUpper(s);
    if (upper.contains(u" FOR CHE"))
        return QString();
    for (const QLatin1String word : PayeeCleanupWords::CheckNumberWords())
        upper.replace(word, QLatin1String(" "));

    QStringView t(upper);
    for (const QLatin1String word : PayeeCleanupWords::CheckWords()) {
        const qsizetype p = t.indexOf(word);
        if (p < 0)
            continue;
        t = TextUtil::TrimControl(t.sliced(p + word.size()));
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
