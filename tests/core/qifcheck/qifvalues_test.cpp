// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qifvalues.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

TEST(QifValues, ReadDateInAPattern)
{
    // Each case pairs a text with its pattern. A null expected date means ReadDate must return
    // false, and then the date it wrote is not checked.
    struct Case
    {
        const char *name;
        QString text;
        QString pattern;
        QDate expected; // null: not read
    };
    // The failing cases show how strict the reading is. Separators must match the pattern
    // character for character, a YYYY field takes no two-digit year, and month names match only in
    // English. Nothing may follow the date. A space-padded day or month still reads, and the
    // two-digit years here give 19 → 2019 and 98 → 1998.
    const Case cases[] = {
        {"US with apostrophe", u"03/15'2019"_qs, u"MM/DD'YYYY"_qs, QDate(2019, 3, 15)},
        {"ISO", u"2024-02-29"_qs, u"YYYY-MM-DD"_qs, QDate(2024, 2, 29)},
        {"English month name any case", u"04/may/2024"_qs, u"DD/MMM/YYYY"_qs, QDate(2024, 5, 4)},
        {"two-digit year this century", u"31/12/19"_qs, u"DD/MM/YY"_qs, QDate(2019, 12, 31)},
        {"two-digit year last century", u"12/31/98"_qs, u"MM/DD/YY"_qs, QDate(1998, 12, 31)},
        {"space-padded day as Quicken pads it", u" 3/ 5'2019"_qs, u"MM/DD'YYYY"_qs, QDate(2019, 3, 5)},
        {"day and month swapped", u"15/03/2019"_qs, u"MM/DD/YYYY"_qs, QDate()},
        {"not in the calendar", u"2023-02-29"_qs, u"YYYY-MM-DD"_qs, QDate()},
        {"other separator", u"2024/02/29"_qs, u"YYYY-MM-DD"_qs, QDate()},
        {"short year for a long pattern", u"15/03/19"_qs, u"DD/MM/YYYY"_qs, QDate()},
        {"localised month name", u"04/Mai/2024"_qs, u"DD/MMM/YYYY"_qs, QDate()},
        {"trailing text", u"2024-02-29x"_qs, u"YYYY-MM-DD"_qs, QDate()},
        {"quoted pattern separators", u"15.03.2019"_qs, u"DD\".\"MM\".\"YYYY"_qs, QDate(2019, 3, 15)},
    };
    for (const Case &c : cases) {
        // All cases share one test, so the trace tags every failure in this loop with the case
        // name.
        SCOPED_TRACE(c.name);
        QDate date;
        // The return value is compared with whether a valid date is expected. A case expecting
        // failure passes only if ReadDate returns false.
        EXPECT_EQ(QifValues::ReadDate(c.text, c.pattern, date), c.expected.isValid());
        // The date is compared only after a successful read, because after a failed read its
        // content is not defined by these cases.
        if (c.expected.isValid()) {
            EXPECT_EQ(date, c.expected);
        }
    }
}

TEST(QifValues, ReadDateInAnyOrder)
{
    struct Case
    {
        const char *name;
        QString text;
        bool read;
    };
    // Without a pattern, 13/13/2019 fails because 13 cannot be the month in either position. A
    // month name is accepted after the day but not before it, and two numeric parts are not enough
    // for a date.
    const Case cases[] = {
        {"US", u"3/15'19"_qs, true},           {"day first", u"15/03/2019"_qs, true},
        {"ISO", u"2019-03-15"_qs, true},       {"dots", u"15.3.2019"_qs, true},
        {"month name", u"15 Mar 2019"_qs, true}, {"month name first", u"Mar 15, 2019"_qs, false},
        {"month 13 both ways", u"13/13/2019"_qs, false}, {"two parts", u"03/2019"_qs, false},
        {"word", u"yesterday"_qs, false},      {"empty", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDate date;
        // Only success is checked here, not which date was read.
        EXPECT_EQ(QifValues::ReadDateAnyOrder(c.text, date), c.read);
    }
}

TEST(QifValues, ReadAmount)
{
    struct Case
    {
        const char *name;
        QString text;
        bool decimalComma;
        bool read;
        double value;
    };
    // When decimalComma is false, a comma groups digits and a point marks decimals; when it is
    // true, the two roles swap. A sign is accepted only in front, surrounding blanks are ignored,
    // and a second decimal separator or a comma after the point fails.
    const Case cases[] = {
        {"point", u"-45.67"_qs, false, true, -45.67},
        {"comma", u"-45,67"_qs, true, true, -45.67},
        {"grouping", u"1,234.50"_qs, false, true, 1234.5},
        {"grouping with comma", u"1.234,50"_qs, true, true, 1234.5},
        {"plus and spaces", u" +12 "_qs, false, true, 12},
        {"comma where a point is expected", u"12.3,4"_qs, false, false, 0},
        {"two decimal separators", u"1.2.3"_qs, false, false, 0},
        {"sign inside", u"12-3"_qs, false, false, 0},
        {"letters", u"12 EUR"_qs, false, false, 0},
        {"sign alone", u"-"_qs, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The value starts at 0 and is compared only when the read succeeds.
        double value = 0;
        EXPECT_EQ(QifValues::ReadAmount(c.text, c.decimalComma, value), c.read);
        if (c.read) {
            // EXPECT_DOUBLE_EQ allows a few units of rounding difference, so -45.67 read from text
            // matches the literal.
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}
