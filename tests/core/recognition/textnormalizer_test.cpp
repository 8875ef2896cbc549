// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/textnormalizer.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

TEST(TextNormalizer, ReplacesEntitiesDotsBulletsAndQuotes)
{
    struct Case
    {
        const char *name;
        QString input;
        QString expected;
    };
    // &amp; becomes "and" in any letter case and at every place, with no spaces added. The middle
    // dot and the bullet each become a dash. Only the left single quote becomes an apostrophe, and
    // the right one is kept. A lone & and an &amp without its semicolon stay.
    const Case cases[] = {
        {"spaced entity becomes a word", u"Shop &amp; Save"_qs, u"Shop and Save"_qs},
        {"bare entity becomes a word", u"AT&amp;T"_qs, u"ATandT"_qs},
        {"entity matched ignoring case", u"Shop &AMP; Save &Amp;Co"_qs, u"Shop and Save andCo"_qs},
        {"every entity is replaced", u"A &amp; B &amp; C&amp;D"_qs, u"A and B and CandD"_qs},
        {"middle dot", u"CAFÉ\u00B7BAR"_qs, u"CAFÉ-BAR"_qs},
        {"bullet", u"CARD \u2022\u20221234"_qs, u"CARD --1234"_qs},
        {"left single quote", u"\u2018Joe\u2019s"_qs, u"'Joe\u2019s"_qs},
        {"all at once", u"\u2018A\u00B7B &amp; C\u2022"_qs, u"'A-B and C-"_qs},
        {"lone ampersand stays", u"A & B"_qs, u"A & B"_qs},
        {"unfinished entity stays", u"A &amp B"_qs, u"A &amp B"_qs},
        {"plain text unchanged", u"WALMART #5678"_qs, u"WALMART #5678"_qs},
        {"empty", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TTextNormalizer::NormalizeText(c.input), c.expected);
    }
}

TEST(TextNormalizer, PlainTextIsNotCopied)
{
    // Built at run time, as statement cells are, so it owns heap data that a copy would not share.
    const QString plain = QString::fromUtf8("POS PURCHASE 1234 WALMART");
    const QString result = TTextNormalizer::NormalizeText(plain);
    // Equal data pointers mean the result shares the input's buffer, so unchanged text is handed
    // back without a copy.
    EXPECT_EQ(result.constData(), plain.constData());
}
