// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qifchecker.h"

#include <optional>
#include <tuple>

#include <gtest/gtest.h>

#include "core/output/qiftargets.h"
#include "support/qtprinters.h"

namespace
{

using Kind = TQIFFindingKind;
// A finding as the table names it: what, in which record (0: the file or a header), on which line.
using Found = std::tuple<Kind, qsizetype, qsizetype>;

// The text of a table row as file bytes: every "\n" a CR LF, so a bare LF must be written "\x01".
QByteArray crlfBytes(const char *text)
{
    // Replaces LF before turning the planted 0x01 bytes into LF, so those stay lone LFs: T-5.00,
    // 0x01, PShop, LF becomes T-5.00, LF, PShop, CR LF.
    QByteArray bytes(text);
    bytes.replace("\n", "\r\n");
    bytes.replace('\x01', '\n');
    return bytes;
}

} // namespace

// Broken QIF files, each with one planted fault (or none), and exactly what the checker reports.
TEST(QIFChecker, FindsEachPlantedFault)
{
    // An empty target means the lenient options; a set target uses that target's rules.
    struct Case
    {
        const char *name;
        const char *text;
        std::optional<quint8> target;
        std::vector<Found> expected;
    };
    const Case cases[] = {
        {"clean bank record", "!Type:Bank\nD03/15'2019\nT-45.67\nPSAFEWAY\nLGroceries\n^\n", {}, {}},
        {"no date", "!Type:Bank\nT-5.00\nPShop\n^\n", {}, {{Kind::NoDate, 1, 2}}},
        {"no amount", "!Type:Bank\nD2019-03-15\nPShop\n^\n", {}, {{Kind::NoAmount, 1, 2}}},
        {"month-first date for an ISO target", "!Type:Bank\nD03/15/2019\nT-5.00\n^\n", QIFTargetGnuCash,
         {{Kind::BadDate, 1, 2}}},
        {"the same date read leniently", "!Type:Bank\nD03/15/2019\nT-5.00\n^\n", {}, {}},
        {"ISO date for the month-name target", "!Type:Bank\nD2019-03-15\nT-5.00\n^\n", QIFTargetKMyMoney,
         {{Kind::BadDate, 1, 2}}},
        {"month-name date for its target", "!Type:Bank\nD15/Mar/2019\nT-5.00\n^\n", QIFTargetKMyMoney, {}},
        {"date not in the calendar", "!Type:Bank\nD2019-02-30\nT-5.00\n^\n", {}, {{Kind::BadDate, 1, 2}}},
        {"amount with a currency", "!Type:Bank\nD2019-03-15\nT-5.00 EUR\n^\n", {}, {{Kind::BadAmount, 1, 3}}},
        {"investment code in a bank record", "!Type:Bank\nD2019-03-15\nT-5.00\nYVanguard\n^\n", {},
         {{Kind::UnknownField, 1, 4}}},
        {"splits that do not add up", "!Type:Bank\nD2019-03-15\nT-650.00\nSMiete\n$-600.00\nSNeben\n$-40.00\n^\n", {},
         {{Kind::SplitSum, 1, 5}}},
        {"a split category without its amount",
         "!Type:Bank\nD2019-03-15\nT-650.00\nSMiete\n$-650.00\nSNeben\n^\n", {}, {{Kind::SplitCount, 1, 4}}},
        {"a split amount without a category", "!Type:Bank\nD2019-03-15\nT-650.00\n$-600.00\nSNeben\n$-50.00\n^\n", {},
         {{Kind::SplitCount, 1, 5}}},
        {"splits in decimal comma", "!Type:Bank\nD2019-03-15\nT-45,67\nSA\n$-40,00\nSB\n$-5,67\n^\n", {}, {}},
        {"percent splits are not summed", "!Type:Bank\nD2019-03-15\nT-100.00\nSA\n$-60.00\n%60\nSB\n$-30.00\n^\n",
         {}, {}},
        {"no QIF action", "!Type:Invst\nD2019-03-15\nNQUALIFIED DIVIDEND\nYFund\nT12.00\n^\n", {},
         {{Kind::UnknownAction, 1, 3}}},
        {"action in other letter case", "!Type:Invst\nD2019-03-15\nNreinvdiv\nYFund\nT12.00\n^\n", {}, {}},
        {"shares in need no amount", "!Type:Invst\nD2019-03-15\nNShrsIn\nYFund\nQ10\n^\n", {}, {}},
        {"LF alone in a CR LF file", "!Type:Bank\nD2019-03-15\nT-5.00\x01PShop\n^\n", {}, {{Kind::LineFeedOnly, 1, 3}}},
        {"LF file", "!Type:Bank\x01" "D2019-03-15\x01T-5.00\x01^\x01", {}, {}},
        {"CR inside a line", "!Type:Bank\nD2019-03-15\nT-5.00\nPShop\rNFC\n^\n", {},
         {{Kind::StrayCarriageReturn, 1, 4}}},
        {"payee twice", "!Type:Bank\nD2019-03-15\nT-5.00\nPShop\nPOther\n^\n", {}, {{Kind::RepeatedField, 1, 5}}},
        {"address lines may repeat", "!Type:Bank\nD2019-03-15\nT-5.00\nA1 Main St\nASpringfield\n^\n", {}, {}},
        {"Cyrillic written in 1252", "!Type:Bank\nD2019-03-15\nT-5.00\nP?????????\n^\n", {},
         {{Kind::LostCharacter, 1, 4}}},
        {"accents lost inside a word", "!Type:Bank\nD2019-03-15\nT-5.00\nMD?P?T\n^\n", {},
         {{Kind::LostCharacter, 1, 4}}},
        {"a question is no lost character", "!Type:Bank\nD2019-03-15\nT-5.00\nPWho? Me\nMWhy?\n^\n", {}, {}},
        {"?? in an amount is a bad amount only", "!Type:Bank\nD2019-03-15\nT??\n^\n", {}, {{Kind::BadAmount, 1, 3}}},
        {"header in capitals", "!ACCOUNT\nNChecking\nTBank\n^\n!Type:Bank\nD2019-03-15\nT-5.00\n^\n", {},
         {{Kind::HeaderSpelling, 0, 1}}},
        {"unknown header", "!Type:Bnak\nD2019-03-15\nT-5.00\n^\n", {}, {{Kind::UnknownSection, 0, 1}}},
        {"record before any header", "D2019-03-15\nT-5.00\n^\n", {}, {{Kind::NoSection, 1, 1}}},
        {"record cut off by the end", "!Type:Bank\nD2019-03-15\nT-5.00\n", {}, {{Kind::Unclosed, 1, 3}}},
        {"record cut off by a header", "!Type:Bank\nD2019-03-15\nT-5.00\n!Type:CCard\nD2019-03-16\nT-1.00\n^\n", {},
         {{Kind::Unclosed, 1, 3}}},
        {"empty file", "", {}, {{Kind::Empty, 0, 1}}},
        {"header alone, as an empty result is written", "!Type:Bank\n", {}, {}},
        {"account list", "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Clear:AutoSwitch\n", {}, {}},
        {"byte-order mark for HomeBank", "\xEF\xBB\xBF!Type:Bank\nD2019-03-15\nT-5.00\n^\n", QIFTargetHomeBank,
         {{Kind::ByteOrderMark, 0, 1}}},
        {"byte-order mark for YNAB", "\xEF\xBB\xBF!Type:Bank\nD03/15'2019\nT-5.00\n^\n", QIFTargetYNAB, {}},
        {"1252 bytes for GnuCash", "!Type:Bank\nD2019-03-15\nT-5.00\nPD\xC9P\xD4T\n^\n", QIFTargetGnuCash,
         {{Kind::NotUtf8, 0, 1}}},
        {"1252 bytes for a code-page target", "!Type:Bank\nD03/15'2019\nT-5.00\nPD\xC9P\xD4T\n^\n",
         QIFTargetQuicken2018Win, {}},
    };
    // Each case runs under its name as trace, so a failure names the case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // ForTarget when a target is given, otherwise Lenient.
        TQIFCheckOptions options = c.target ? TQIFCheckOptions::ForTarget(*c.target) : TQIFCheckOptions::Lenient();
        // For the YNAB case the test sets the date pattern itself, matching its D03/15'2019 line.
        // An empty target never compares equal here.
        if (c.target == QIFTargetYNAB)
            options.DatePattern = u"MM/DD'YYYY"_qs;
        std::vector<Found> found;
        QString texts;
        // Each case is checked from its bytes after crlfBytes, so line endings are exactly as
        // planted.
        for (const TQIFFinding &finding : TQIFChecker::CheckBytes(crlfBytes(c.text), options)) {
            found.emplace_back(finding.Kind, finding.Record, finding.Line);
            // All finding texts are collected for the failure message, so a mismatch shows what
            // was found.
            texts += finding.Text() + u'\n';
        }
        // The whole list is compared, so an extra finding fails a case as much as a missing one.
        EXPECT_EQ(found, c.expected) << texts.toStdString();
    }
}

// Bytes that are not UTF-8 are read in the code page given, and lose nothing.
TEST(QIFChecker, ReadsTheCodePageWhereBytesAreNotUtf8)
{
    // The bytes are not valid UTF-8, so they are read in the given code page 1252 and both
    // accented letters survive.
    const TQIFDocument document = TQIFReader::Read(crlfBytes("!Type:Bank\nPD\xC9P\xD4T\n^\n"), 1252);
    EXPECT_EQ(document.Encoding, TQIFFileEncoding::CodePage);
    ASSERT_EQ(document.Records.size(), 1u);
    EXPECT_EQ(document.Records.front().Value(u'P'), u"DÉPÔT"_qs);
    // The same word in UTF-8 after a byte-order mark is read as UTF-8 even though 1252 is passed.
    // The LF-only lines give CrLf false, and the final ^ closes the record without a line end.
    const TQIFDocument utf8 = TQIFReader::Read("\xEF\xBB\xBF!Type:Bank\nPD\xC3\x89P\xC3\x94T\n^", 1252);
    EXPECT_EQ(utf8.Encoding, TQIFFileEncoding::Utf8WithByteOrderMark);
    EXPECT_FALSE(utf8.CrLf);
    EXPECT_EQ(utf8.Records.front().Value(u'P'), u"DÉPÔT"_qs);
    EXPECT_TRUE(utf8.Records.front().Closed);
}

// Finding texts name the record, the line and what is wrong.
TEST(QIFChecker, FindingText)
{
    // The Quicken 2018 Windows target is checked with the MM/DD'YYYY pattern, and month 13 does
    // not exist, so exactly one finding is expected.
    const std::vector<TQIFFinding> findings = TQIFChecker::CheckBytes(
        crlfBytes("!Type:Bank\nD13/31/2019\nT-5.00\n^\n"), TQIFCheckOptions::ForTarget(QIFTargetQuicken2018Win));
    ASSERT_EQ(findings.size(), 1u);
    // Record and line come first, then the quoted value and the pattern it failed.
    EXPECT_EQ(findings.front().Text(), u"record 1, line 2: the date «13/31/2019» does not read as MM/DD'YYYY"_qs);
}
