// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/separatorcandidates.h"

#include <gtest/gtest.h>

#include "recognitiontestlines.h"
#include "support/qtprinters.h"

namespace
{

using QuorvexTest::StatementLines;

// Both setup and teardown reset the shared candidate list, because each GuessFieldSeparator call
// reorders it and that order would otherwise carry over into the next test.
class SeparatorGuess : public ::testing::Test
{
protected:
    void SetUp() override { TSeparatorCandidates::Reset(); }
    void TearDown() override { TSeparatorCandidates::Reset(); }
};

// Builds a list holding count copies of line; a count of zero or less gives an empty list.
QStringList Repeated(const QString &line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(line);
    return lines;
}

TEST_F(SeparatorGuess, ChoosesTheSeparatorThatGivesMostFields)
{
    struct TCase
    {
        const char *name;
        QStringList lines;
        QChar defaultSeparator;
        QChar expected;
    };
    // In the last case the 20 lines "a;b" give two fields with the semicolon. The 30 four-field
    // comma lines come after the first 20 and are not counted, so the semicolon wins even though
    // the comma is the default.
    const TCase cases[] = {
        {"commas on a semicolon system", StatementLines(u"Date,Description,Amount\n01/02/2020,Shop,1.50"), u';', u','},
        {"semicolons with decimal commas", StatementLines(u"Datum;Text;Betrag\n02.01.2020;Laden;-1,50"), u',', u';'},
        {"tabs", StatementLines(u"Date\tPayee\tAmount\n01/02/2020\tShop, Inc.\t1.50"), u',', u'\t'},
        {"pipes", StatementLines(u"Date|Payee|Amount\n01/02/2020|Shop, Inc.|1.50"), u',', u'|'},
        {"no candidate character keeps the default", StatementLines(u"just text\nmore text"), u';', u';'},
        {"a default that is no candidate", StatementLines(u"just text\nmore text"), u'#', u'#'},
        {"no lines", QStringList(), u';', u';'},
        // Without removing the "; ; ; ; ," padding the semicolon would split these lines into more fields.
        {"row padding is ignored", StatementLines(u"Date,Amount; ; ; ; ,\n01/02/2020,5.00; ; ; ; ,"), u';', u','},
        {"only the first 20 lines vote", Repeated(QStringLiteral("a;b"), 20) + Repeated(QStringLiteral("a,b,c,d"), 30),
         u',', u';'},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset runs inside the loop as well, because the previous case's default now sits at
        // the front and would decide ties in the next case.
        TSeparatorCandidates::Reset();
        EXPECT_EQ(GuessFieldSeparator(c.lines, c.defaultSeparator), c.expected);
    }
}

// On a tie in field counts, the candidate nearest the front wins, and each call first moves its
// default there.
TEST_F(SeparatorGuess, EqualCountsGoToTheMostRecentDefault)
{
    // One comma and one tab: both split the line in two.
    const QStringList lines = StatementLines(u"a,b\tc");
    EXPECT_EQ(GuessFieldSeparator(lines, u'\t'), u'\t');
    EXPECT_EQ(GuessFieldSeparator(lines, u','), u',');
    // A pasted text (default tab) after a file (default comma): tab is at the front again.
    EXPECT_EQ(GuessFieldSeparator(lines, u'\t'), u'\t');
}

TEST_F(SeparatorGuess, EachDefaultMovesToTheFront)
{
    // The order right after Reset is comma, tab, semicolon, pipe.
    EXPECT_EQ(TSeparatorCandidates::List(), (QList<QChar>{u',', u'\t', u';', u'|'}));
    (void)GuessFieldSeparator(StatementLines(u"x"), u'|');
    EXPECT_EQ(TSeparatorCandidates::List(), (QList<QChar>{u'|', u',', u'\t', u';'}));
    (void)GuessFieldSeparator(StatementLines(u"x"), u';');
    EXPECT_EQ(TSeparatorCandidates::List(), (QList<QChar>{u';', u'|', u',', u'\t'}));
    (void)GuessFieldSeparator(StatementLines(u"x"), u'#');
    // A default that is not yet a candidate is inserted at the front, so the list grows from four
    // entries to five.
    EXPECT_EQ(TSeparatorCandidates::List(), (QList<QChar>{u'#', u';', u'|', u',', u'\t'}));
    // An empty text leaves the candidates as they are.
    (void)GuessFieldSeparator(QStringList(), u',');
    EXPECT_EQ(TSeparatorCandidates::List().front(), u'#');
}

} // namespace
