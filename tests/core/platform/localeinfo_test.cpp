// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/localeinfo.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

// C is expected to give the same facts as en-US; the code page follows the language, e.g. 1250 for
// Polish, 1251 for Russian and 932 for Japanese.
TEST(LocaleInfo, FactsPerLocale)
{
    struct Case
    {
        const char *name;
        QLocale locale;
        QString decimal;
        QString list;
        QString dateSeparator;
        QChar firstPatternLetter;
        QString january;
        int codePage;
    };
    const Case cases[] = {
        {"C counts as en-US", QLocale::c(), u"."_qs, u","_qs, u"/"_qs, u'M', u"January"_qs, 1252},
        {"en-US", QLocale(u"en_US"_qs), u"."_qs, u","_qs, u"/"_qs, u'M', u"January"_qs, 1252},
        {"de-DE", QLocale(u"de_DE"_qs), u","_qs, u";"_qs, u"."_qs, u'd', u"Januar"_qs, 1252},
        {"pl-PL", QLocale(u"pl_PL"_qs), u","_qs, u";"_qs, u"."_qs, u'd', u"styczeń"_qs, 1250},
        {"ru-RU", QLocale(u"ru_RU"_qs), u","_qs, u";"_qs, u"."_qs, u'd', u"январь"_qs, 1251},
        {"ja-JP", QLocale(u"ja_JP"_qs), u"."_qs, u","_qs, u"/"_qs, u'y', u"1月"_qs, 932},
        {"he-IL", QLocale(u"he_IL"_qs), u"."_qs, u","_qs, u"."_qs, u'd', u"ינואר"_qs, 1255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TLocaleInfo info = TLocaleInfo::FromLocale(c.locale);
        EXPECT_EQ(info.DecimalSeparator, c.decimal);
        EXPECT_EQ(info.ListSeparator, c.list);
        EXPECT_EQ(info.DateSeparator, c.dateSeparator);
        // An empty pattern ends the test here rather than letting at(0) index out of range.
        ASSERT_FALSE(info.ShortDatePattern.isEmpty());
        EXPECT_EQ(info.ShortDatePattern.at(0), c.firstPatternLetter) << info.ShortDatePattern.toStdString();
        ASSERT_EQ(info.LongMonthNames.size(), 12);
        ASSERT_EQ(info.ShortMonthNames.size(), 12);
        EXPECT_EQ(info.LongMonthNames.first(), c.january);
        EXPECT_EQ(info.AnsiCodePage, c.codePage);
    }
}

// LocaleInfo is one record for the whole process, so the test restores it to leave other tests
// unaffected.
TEST(LocaleInfo, ProcessRecordIsSettable)
{
    const TLocaleInfo saved = LocaleInfo();
    SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(u"de_DE"_qs)));
    EXPECT_EQ(LocaleInfo().DecimalSeparator, u","_qs);
    SetLocaleInfo(saved);
    // This expects the record the test found to use "." as its decimal separator.
    EXPECT_EQ(LocaleInfo().DecimalSeparator, u"."_qs);
}
