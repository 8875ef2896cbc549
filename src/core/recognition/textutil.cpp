// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/textutil.h"

namespace TextUtil
{
// Both loops stop when begin meets end, so a text made only of blanks and control characters gives
// an empty view. For example, «\t ACME \n» gives «ACME». The result points into s, so s must
// outlive it.
QStringView TrimControl(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.sliced(begin, end - begin);
}

QString TrimControl(const QString &s)
{
    const QStringView trimmed = TrimControl(QStringView(s));
    if (trimmed.size() == s.size())
        return s;
    return trimmed.toString();
}

QString AsciiUpper(const QString &s)
{
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = r.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            r[i] = QChar(char16_t(c - (u'a' - u'A')));
    }
    return r;
}

QString UpperAllLetters(const QString &s)
{
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        // ASCII has no letter whose upper case lies elsewhere: a-z are the only ones to change.
        if (c.unicode() < 0x80) {
            if (c >= u'a' && c <= u'z')
                r[i] = QChar(char16_t(c.unicode() - (u'a' - u'A')));
            continue;
        }
        // A supplementary letter is upper-cased through its code point. It is written back only
        // when the result also needs two units, so the length and every position stay the same. i
        // then skips the low surrogate.
        if (c.isHighSurrogate() && i + 1 < r.size() && r.at(i + 1).isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, r.at(i + 1)));
            if (QChar::requiresSurrogates(upper)) {
                r[i] = QChar(QChar::highSurrogate(upper));
                r[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            ++i;
            continue;
        }
        const QChar upper = c.toUpper();
        if (upper != c)
            r[i] = upper;
    }
    return r;
}

QString CaseFolded(const QString &s)
{
    // firstUpper marks the first A-Z, so all-lower ASCII text comes back shared without a copy,
    // and lowering starts there. For example, «acme Inc» has firstUpper 5 and gives «acme inc».
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c >= 0x80)
            return s.toCaseFolded();
        if (firstUpper < 0 && c >= u'A' && c <= u'Z')
            firstUpper = i;
    }
    if (firstUpper < 0)
        return s;
    QString r = s;
    QChar *units = r.data();
    for (qsizetype i = firstUpper; i < r.size(); ++i) {
        if (units[i] >= u'A' && units[i] <= u'Z')
            units[i] = QChar(char16_t(units[i].unicode() + (u'a' - u'A')));
    }
    return r;
}

TPairMask::TWordBits TPairMask::OfWord(QStringView word)
{
    // An empty word yields no bits, so MayContain passes it. «ABC» yields the pair bits of AB and
    // BC and no character bit.
    TWordBits bits;
    if (word.size() == 1)
        bits.push_back(CharBit(word.front()));
    for (qsizetype i = 1; i < word.size(); ++i)
        bits.push_back(PairBit(word.at(i - 1), word.at(i)));
    return bits;
}

TPairMask TPairMask::OfText(QStringView text)
{
    TPairMask mask;
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    // Each character sets its own bit and, from the second one on, the bit of the pair it closes,
    // so both kinds of word bits can be tested. For «AB», the pair bit is (65·37 + 66) & 1023 =
    // 423, which is set as bit 39 of FBits[6].
    for (qsizetype i = 0; i < size; ++i) {
        mask.Set(CharBit(QChar(units[i])));
        if (i > 0)
            mask.Set(PairBit(QChar(units[i - 1]), QChar(units[i])));
    }
    return mask;
}
} // namespace TextUtil
