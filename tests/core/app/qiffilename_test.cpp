// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/qiffilename.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

TEST(QIFFileNameTest, ConvertSuggestsANameBesideTheLoadedStatement)
{
    struct Case
    {
        const char *name;
        QString fileBox;
        QString expected;
    };
    const Case cases[] = {
        {"nothing loaded (paste or empty box)", QString(), u"file1.qif"_qs},
        {"blank box", u"   "_qs, u"file1.qif"_qs},
        {"statement", u"/home/u/statement.csv"_qs, u"statement.qif"_qs},
        {"workbook with dots in its name", u"/home/u/bank.2024.01.xlsx"_qs, u"bank.2024.01.qif"_qs},
        {"loaded qif gets -new", u"/home/u/data.qif"_qs, u"data-new.qif"_qs},
        {"loaded QIF in capitals gets -new", u"/home/u/DATA.QIF"_qs, u"DATA-new.qif"_qs},
        {"no extension", u"/home/u/export"_qs, u"export.qif"_qs},
        {"dot in the folder only", u"/home/u.v/export"_qs, u"export.qif"_qs},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE tags any failure with the case name, so the failing row of the table can be
        // told apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QIFFileName::Suggest(c.fileBox), c.expected);
    }
}

// Unlike Suggest, WithQIFExtension keeps the folder and replaces only the last extension with
// lower-case .qif, or appends it; a dot in a folder name does not count as an extension.
TEST(QIFFileNameTest, ChosenNameIsWrittenWithTheQIFExtension)
{
    struct Case
    {
        const char *name;
        QString chosen;
        QString expected;
    };
    const Case cases[] = {
        {"other extension replaced", u"out.txt"_qs, u"out.qif"_qs},
        {"upper-case QIF normalised", u"/tmp/OUT.QIF"_qs, u"/tmp/OUT.qif"_qs},
        {"no extension appended", u"/tmp/out"_qs, u"/tmp/out.qif"_qs},
        {"dot in folder is no extension", u"/tmp/a.b/out"_qs, u"/tmp/a.b/out.qif"_qs},
        {"only the last extension", u"x.tar.gz"_qs, u"x.tar.qif"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QIFFileName::WithQIFExtension(c.chosen), c.expected);
    }
}
