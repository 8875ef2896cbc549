// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/foldedtextkeys.h"

#include <algorithm>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

#include <QString>

#include "support/qtprinters.h"

namespace
{

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

// Keys must order texts exactly as QString::compare ignoring case does, including the letters
// whose folding is not plain lower-casing and the characters written as surrogate pairs.
TEST(FoldedTextKeys, OrderTextsAsCaseInsensitiveCompareDoes)
{
    const QString pieces[] = {
        u"a"_qs, u"B"_qs, u"b"_qs, u"Z"_qs, u"["_qs, u"_"_qs, u"`"_qs, u"0"_qs, u" "_qs,
        u"ß"_qs, u"ẞ"_qs, u"Σ"_qs, u"σ"_qs, u"ς"_qs, u"İ"_qs, u"ı"_qs, u"K"_qs /* Kelvin */,
        u"µ"_qs, u"μ"_qs, u"Ё"_qs, u"ё"_qs, u"Ł"_qs, u"ł"_qs, u"Ä"_qs, u"ä"_qs,
        u"𐐀"_qs, u"𐐨"_qs /* Deseret capital and small long I */, u"😀"_qs,
        QString(QChar(0xD801)) /* a lone high surrogate */, QString(QChar(0xDC00)) /* a lone low one */,
    };
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(0, 5);
    QStringList texts{QString(), u"abc"_qs, u"ABC"_qs, u"abcd"_qs};
    for (int i = 0; i < 400; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        texts.append(text);
    }
    TFoldedTextKeys keys;
    keys.Reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        keys.Add(text);
    ASSERT_EQ(keys.Count(), std::size_t(texts.size()));
    for (qsizetype a = 0; a < texts.size(); ++a) {
        for (qsizetype b = 0; b < texts.size(); ++b) {
            const int expected = signOf(texts[a].compare(texts[b], Qt::CaseInsensitive));
            ASSERT_EQ(signOf(keys.Compare(std::size_t(a), std::size_t(b))), expected)
                << texts[a].toStdString() << " vs " << texts[b].toStdString();
        }
    }
    // The sorted positions are those of a stable sort with that comparison, both ways.
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        std::vector<std::size_t> expected(std::size_t(texts.size()));
        std::iota(expected.begin(), expected.end(), std::size_t(0));
        std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
            const int c = texts[qsizetype(a)].compare(texts[qsizetype(b)], Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
        EXPECT_EQ(keys.SortedPositions(descending), expected);
    }
}

} // namespace
