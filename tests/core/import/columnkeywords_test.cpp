// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/columnkeywords.h"

#include <gtest/gtest.h>

#include "core/recognition/matchhelper.h"
#include "support/qtprinters.h"

namespace
{

// A list that lost an entry (a missing comma joins two, a bad quote drops one) changes size.
TEST(ColumnKeywords, ListsHoldEveryEntry)
{
    // Each case pairs a trace label with one keyword list and the number of entries that list must
    // yield once TMatchHelper::NormalizedKeywords has split and normalized it.
    struct TCase
    {
        const char *name;
        const QString &list;
        qsizetype size;
    };
    namespace K = ColumnKeywords;
    // Composed lists are checked against the sums of their parts. For example, amount-like is 52 +
    // 50 + (34 − 7 = 27) + 13 = 142, and header words add up to 303. A change to one base list
    // therefore moves every composed count that includes it. Header words use the 38 of the first
    // memo part, not the full memo's 38 + 17 = 55.
    const TCase cases[] = {
        {"date 1", K::Date1(), 63},
        {"date 2", K::Date2(), 23},
        {"date 3", K::Date3(), 22},
        {"money in", K::MoneyIn(), 50},
        {"money out", K::MoneyOut(), 52},
        {"amount", K::Amount(), 34},
        {"amount-like: out, in, amount less seven codes, balance", K::AmountLike(), 52 + 50 + 27 + 13},
        {"check", K::Check(), 20},
        {"payee", K::Payee(), 20},
        {"memo, both parts", K::Memo(), 38 + 17},
        {"memo, first part", K::MemoFirstPart(), 38},
        {"balance", K::Balance(), 13},
        {"header words", K::HeaderWords(), 63 + 13 + 27 + 52 + 50 + 38 + 3 + 20 + 4 + 20 + 13},
        {"excluded columns", K::Excluded(), 3},
        {"check negatives", K::CheckNegative(), 8},
        {"type column", K::TypeColumn(), 12},
        {"reference", K::Reference(), 9},
    };
    // One EXPECT_EQ serves every case, so SCOPED_TRACE attaches the case label to any failure
    // message.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The size compared is the number of entries after normalization, not the raw text length.
        // Two entries that merge, or one that is dropped, change it by one.
        EXPECT_EQ(TMatchHelper::NormalizedKeywords(c.list).size(), c.size);
    }
}

// Column names in several languages and scripts, matched as the name passes do.
TEST(ColumnKeywords, NamesInManyLanguagesMatch)
{
    // Each case names a column as it would appear in a file, the list it is tested against, and
    // whether that list must match it.
    struct TCase
    {
        const char *name;
        const char16_t *columnName;
        const QString &list;
        bool exact;
        bool expected;
    };
    namespace K = ColumnKeywords;
    // The negative cases pin which lists a word is kept out of. EUR names an amount column but is
    // neither amount-like nor a header word. The second memo part is no header word, which agrees
    // with header words counting only the 38 entries of the first memo part.
    const TCase cases[] = {
        {"Russian date", u"Дата", K::Date1(), true, true},
        {"Japanese date", u"日付", K::Date1(), true, true},
        {"German booking date", u"Buchungsdatum", K::Date1(), true, true},
        {"Portuguese accounting date", u"Dt. Contábil", K::Date1(), true, true},
        {"French deposit", u"Dépôt", K::MoneyIn(), true, true},
        {"Russian income", u"Приход", K::MoneyIn(), true, true},
        {"Spanish credit, mis-decoded", u"CrŽdito", K::MoneyIn(), true, true},
        {"German withdrawal", u"zurücktreten", K::MoneyOut(), true, true},
        {"Japanese total paid", u"支払総額", K::MoneyOut(), true, true},
        {"Czech credited", u"Připsáno", K::Amount(), true, true},
        {"Russian currency", u"Валюта", K::Currency(), true, true},
        {"Russian account type", u"Тип счета", K::AccountType(), true, true},
        {"Russian reference", u"Референс", K::Reference(), true, true},
        {"Portuguese description", u"Descrição", K::Memo(), true, true},
        {"French operation", u"Opération", K::Memo(), true, true},
        {"Spanish reference number", u"Nœmero de Referencia", K::Check(), true, true},
        {"type column, mis-decoded", u"CrŽditoDŽbito", K::TypeColumn(), true, true},
        {"USD stays an amount-like word", u"USD", K::AmountLike(), true, true},
        {"EUR is no amount-like word", u"EUR", K::AmountLike(), true, false},
        {"EUR is no header word", u"EUR", K::HeaderWords(), true, false},
        {"EUR names an amount column", u"EUR", K::Amount(), true, true},
        {"type words count as header words", u"GST Type", K::HeaderWords(), true, true},
        {"category words count as header words", u"Kategori", K::HeaderWords(), true, true},
        {"second memo part is no header word", u"Omschrijving", K::HeaderWords(), true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The UTF-16 literal becomes a QString, and the same exact flag is passed to both flag
        // parameters of Match.
        EXPECT_EQ(TMatchHelper::Match(QString::fromUtf16(c.columnName), c.list, c.exact, c.exact), c.expected);
    }
}

} // namespace
