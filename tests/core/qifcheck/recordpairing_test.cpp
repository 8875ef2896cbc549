// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/recordpairing.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{

// Builds a key with a fixed date, an empty memo and the amount -3500 unless given. The cases vary
// only the payee, memo or amount, so pairing turns on those texts alone.
TQIFRecordKey key(const char16_t *payee, const char16_t *memo = u"", const char16_t *amount = u"-3500")
{
    return {u"2024-03-02"_qs, QString::fromUtf16(amount), QString::fromUtf16(payee), QString::fromUtf16(memo)};
}

} // namespace

TEST(QIFRecordPairing, PairsOneToOne)
{
    using K = TQIFPairing;
    // RecordOf holds, for each transaction, the index of the record it took, or -1. Kind holds how
    // each transaction paired. Unpaired lists the indices of records that no transaction took.
    struct Case
    {
        const char *name;
        std::vector<TQIFRecordKey> transactions;
        std::vector<TQIFRecordKey> records;
        std::vector<qsizetype> recordOf;
        std::vector<TQIFPairing> kind;
        std::vector<qsizetype> unpaired;
    };
    // For example, in the fourth case transaction Y matches record 0 exactly and keeps it even
    // though X comes first. X, with the same date and amount, then takes the remaining record 1 as
    // TextsDiffer. In the fifth case a shared memo is enough to prefer record 1, and record 0
    // stays unpaired. A different amount gives no pair at all.
    const Case cases[] = {
        {"two identical coffees take two records, a third stays unpaired",
         {key(u"Coffee"), key(u"Coffee"), key(u"Coffee")},
         {key(u"Coffee"), key(u"Coffee")},
         {0, 1, -1},
         {K::Exact, K::Exact, K::None},
         {}},
        {"a third identical record stays unpaired",
         {key(u"Coffee"), key(u"Coffee")},
         {key(u"Coffee"), key(u"Coffee"), key(u"Coffee")},
         {0, 1},
         {K::Exact, K::Exact},
         {2}},
        {"the same texts win over file order",
         {key(u"Bakery")},
         {key(u"Coffee"), key(u"Bakery")},
         {1},
         {K::Exact},
         {0}},
        {"a later row with the same texts keeps its record from an earlier one",
         {key(u"X"), key(u"Y")},
         {key(u"Y"), key(u"Z")},
         {1, 0},
         {K::TextsDiffer, K::Exact},
         {}},
        {"one text the same wins over none",
         {key(u"Shop", u"Card 1234")},
         {key(u"Other", u"Other"), key(u"Shop renamed", u"Card 1234")},
         {1},
         {K::TextsDiffer},
         {0}},
        {"another amount is no pair",
         {key(u"Coffee")},
         {key(u"Coffee", u"", u"-3600")},
         {-1},
         {K::None},
         {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Pair returns the whole result for both lists in one call; the three vectors below are
        // compared as wholes.
        const TQIFRecordPairing pairing = TQIFRecordPairing::Pair(c.transactions, c.records);
        EXPECT_EQ(pairing.RecordOf, c.recordOf);
        EXPECT_EQ(pairing.Kind, c.kind);
        EXPECT_EQ(pairing.Unpaired, c.unpaired);
    }
}

// The values of a record as pairing reads them, and which records are transactions.
TEST(QIFRecordPairing, ReadsRecordKeys)
{
    // Each "^" ends a record, and the "!" lines set the section, giving five records: two bank
    // entries, an investment entry, a category and an account.
    const TQIFDocument document =
        TQIFReader::Read("!Type:Bank\r\nD 3/ 5'2019\r\nT-1,234.50\r\nP Shop \r\nMCard\r\n^\r\n"
                         "D2019-03-05\r\nT-7\r\n^\r\n"
                         "!Type:Invst\r\nD03/06'2019\r\nNBuy\r\nU1,000.00\r\n^\r\n"
                         "!Type:Cat\r\nNFood\r\n^\r\n"
                         "!Account\r\nNChecking\r\nTBank\r\n^\r\n",
                         1252);
    // ASSERT stops the test if the count differs, because the indexing below assumes five records.
    ASSERT_EQ(document.Records.size(), 5U);
    const QString pattern = u"MM/DD'YYYY"_qs;
    // With the flag false, the key holds the date as ISO text and the amount as digits scaled by
    // 1000 without separators. The payee and memo are trimmed. For example, -1,234.50 becomes
    // -1234500, and -7 becomes -7000.
    const TQIFRecordKey padded = TQIFRecordKey::Of(document.Records[0], pattern, false);
    EXPECT_EQ(padded.Date, u"2019-03-05"_qs);
    EXPECT_EQ(padded.Amount, u"-1234500"_qs);
    EXPECT_EQ(padded.Payee, u"Shop"_qs);
    EXPECT_EQ(padded.Memo, u"Card"_qs);
    // A date in another pattern and an amount that does not read are kept as written (an ISO date
    // so still meets the same day read in the pattern).
    EXPECT_EQ(TQIFRecordKey::Of(document.Records[1], pattern, false).Date, u"2019-03-05"_qs);
    EXPECT_EQ(TQIFRecordKey::Of(document.Records[1], pattern, false).Amount, u"-7000"_qs);
    // With the flag true, the amount stays exactly as written in the file.
    EXPECT_EQ(TQIFRecordKey::Of(document.Records[0], pattern, true).Amount, u"-1,234.50"_qs);
    // The investment record's amount comes from its U line: 1,000.00 becomes 1000000.
    EXPECT_EQ(TQIFRecordKey::Of(document.Records[2], pattern, false).Amount, u"1000000"_qs);
    // The bank and investment entries count as transactions; the category and account records do
    // not.
    const bool transaction[] = {true, true, true, false, false};
    for (std::size_t i = 0; i < document.Records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IsQIFTransactionRecord(document.Records[i]), transaction[i]);
    }
}
