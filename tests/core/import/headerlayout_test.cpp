// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/headerlayout.h"

#include <gtest/gtest.h>

#include "core/import/headerline.h"
#include "core/recognition/datehelper.h"
#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

// Column names in words no keyword list holds, under a title and an account line.
constexpr const char16_t *kTitledStatement =
    u"明细下载\n\n卡号: 1234****5678,\"别名: \"\n"
    u"Quand,Quoi,Où,Combien,Reste\n"
    u"2023-04-22 \t,Achat,Shop,0.01,-6086.11,\n2023-05-05 \t,Achat,Shop,18.00,-3728.62,\n"
    u"总计,,,18.01,,";

// Calls FindHeaderLineByLayout on its own, with no header-word scoring involved. Each case expects
// the 0-based index of the header line, or -1 when no line passes. In kTitledStatement that index
// is 3: the two title lines and the blank line come before the five unlisted names.
TEST(HeaderLayout, HeaderFoundByLayout)
{
    struct TCase
    {
        const char *name;
        const char16_t *text;
        int expected;
    };
    const TCase cases[] = {
        {"names under a title, rows of dates below", kTitledStatement, 3},
        {"the date in the third field", u"Title\nA;B;Quand;D\nx;y;2020-01-02;3,50", 1},
        // Guards.
        {"two names are too few", u"Title\nQuand,Combien\n2020-01-02,3.50", -1},
        {"a line with an amount names no columns", u"Quand,Quoi,12.50\n2020-01-02,Coffee,3.50", -1},
        {"no date in the first three fields", u"A,B,C,D\nx,y,z,2020-01-02", -1},
        {"far fewer fields below", u"A,B,C,D,E,F,G,H,I,J,K,L\n2020-01-02,x,3.50", -1},
    };
    TDateHelper::SetPreferredDateFormat(u"y/m/d"_qs);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = QuorvexTest::StatementLines(c.text);
        const QChar separator = lines.at(qMin<qsizetype>(1, lines.size() - 1)).contains(u';') ? u';' : u',';
        EXPECT_EQ(FindHeaderLineByLayout(lines, separator), c.expected);
    }
}

// The layout is asked only when no line scores on header words.
TEST(HeaderLayout, UsedWhenNoLineScoresOnWords)
{
    SetNoBodyDetection(false);
    TDateHelper::SetPreferredDateFormat(u"y/m/d"_qs);
    // No line of kTitledStatement scores on header words, so FindHeaderLine falls back to the
    // layout. It returns 3, the same answer the direct call gives.
    EXPECT_EQ(FindHeaderLine(QuorvexTest::StatementLines(kTitledStatement), u','), 3);
    const QStringList worded = QuorvexTest::StatementLines(
        u"Quand,Quoi,Combien\n2020-01-01,x,1.00\nDate,Description,Amount,Balance\n2020-01-02,Coffee,3.50,10.00");
    EXPECT_EQ(FindHeaderLine(worded, u','), 2);
}

} // namespace
