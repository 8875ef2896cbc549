// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <array>
#include <string_view>

#include <QString>
#include <QStringList>

// The applications a QIF file can be written for. A target's code is its position in the target
// list; the QIFTarget* constants are derived from the list itself, so the order of the names alone
// defines the codes and code compares against the constants, never against numbers.
namespace QIFTargetList
{
inline constexpr std::array<std::u16string_view, 20> Names = {
    u"Quicken 2018+ Win",
    u"Quicken 2005-2017 Win",
    u"Quicken 2014 or earlier",
    u"Banktivity",
    u"MS Money or other",
    u"NetSuite",
    u"MYOB",
    u"Reckon",
    u"YNAB",
    u"Quicken 2007 for Mac",
    u"Quicken UK",
    u"AccountEdge",
    u"old MS Money non US",
    u"Quicken 4",
    u"Quicken French 2015-16",
    u"Quicken French before 2015-16",
    // The finance programs of Linux, after the others so that stored codes keep their meaning.
    u"GnuCash",
    u"KMyMoney",
    u"Skrooge",
    u"HomeBank",
};

// Position of a name in the list; a name that is not in it does not compile where a constant
// is required.
consteval quint8 CodeOf(std::u16string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name)
            return quint8(i);
    }
    throw "not a QIF target name";
}
} // namespace QIFTargetList

inline constexpr quint8 QIFTargetQuicken2018Win = QIFTargetList::CodeOf(u"Quicken 2018+ Win");
inline constexpr quint8 QIFTargetQuicken2005Win = QIFTargetList::CodeOf(u"Quicken 2005-2017 Win");
inline constexpr quint8 QIFTargetQuicken2014 = QIFTargetList::CodeOf(u"Quicken 2014 or earlier");
inline constexpr quint8 QIFTargetBanktivity = QIFTargetList::CodeOf(u"Banktivity");
inline constexpr quint8 QIFTargetMSMoney = QIFTargetList::CodeOf(u"MS Money or other");
inline constexpr quint8 QIFTargetNetSuite = QIFTargetList::CodeOf(u"NetSuite");
inline constexpr quint8 QIFTargetMYOB = QIFTargetList::CodeOf(u"MYOB");
inline constexpr quint8 QIFTargetReckon = QIFTargetList::CodeOf(u"Reckon");
inline constexpr quint8 QIFTargetYNAB = QIFTargetList::CodeOf(u"YNAB");
inline constexpr quint8 QIFTargetQuickenMac2007 = QIFTargetList::CodeOf(u"Quicken 2007 for Mac");
inline constexpr quint8 QIFTargetQuickenUK = QIFTargetList::CodeOf(u"Quicken UK");
inline constexpr quint8 QIFTargetAccountEdge = QIFTargetList::CodeOf(u"AccountEdge");
inline constexpr quint8 QIFTargetMSMoneyOldNonUS = QIFTargetList::CodeOf(u"old MS Money non US");
inline constexpr quint8 QIFTargetQuicken4 = QIFTargetList::CodeOf(u"Quicken 4");
inline constexpr quint8 QIFTargetQuickenFrench2015 = QIFTargetList::CodeOf(u"Quicken French 2015-16");
inline constexpr quint8 QIFTargetQuickenFrenchOld = QIFTargetList::CodeOf(u"Quicken French before 2015-16");
inline constexpr quint8 QIFTargetGnuCash = QIFTargetList::CodeOf(u"GnuCash");
inline constexpr quint8 QIFTargetKMyMoney = QIFTargetList::CodeOf(u"KMyMoney");
inline constexpr quint8 QIFTargetSkrooge = QIFTargetList::CodeOf(u"Skrooge");
inline constexpr quint8 QIFTargetHomeBank = QIFTargetList::CodeOf(u"HomeBank");

// The target names in code order, built on first use and kept until exit.
const QStringList &QIFTargets();
// Replaces the content of items (when given) with the target names in code order.
void FillQIFTargets(QStringList *items = nullptr);
// The code of the list entry at index; a negative index or one past the end gives
// QIFTargetQuicken2018Win (nothing selected writes for the first target).
quint8 QIFTargetFromIndex(int index);
// The code of the target named name, letter case ignored; QIFTargetQuicken2018Win for a name
// that is not in the list or an empty one.
quint8 QIFTargetFromName(const QString &name);

// When a target wants the "!Account" block before an account's records.
enum class TQIFAccountBlock {
    Never,
    Always,
    WhenSeveralAccounts, // only when the file holds more than one account
    InvestmentAccounts, // only for accounts whose QIF type is "Invst"
};

// The text encoding a target reads.
enum class TQIFEncoding {
    CodePage, // the code page of the input encoding choice or the locale (QIFOutputCodePage)
    Utf8WithByteOrderMark,
    Utf8, // without a byte-order mark: readers that take UTF-8 refuse or misread the mark
};

// Everything about the output that depends on the target.
struct TQIFTargetRules
{
    // The fixed output date pattern ("MM/DD'YYYY"), or empty when the user's pattern is used.
    std::u16string_view DateFormat;
    TQIFAccountBlock AccountBlock = TQIFAccountBlock::Never;
    // Whether a record carries its cleared status ("C" line).
    bool ClearedLine = true;
    // Whether the "!Type:" header is repeated before every record instead of once per account.
    bool TypeLineEveryRecord = false;
    // Whether a check number longer than 4 characters is cut to its last 4.
    bool CheckNumberLast4 = false;
    TQIFEncoding Encoding = TQIFEncoding::CodePage;
    // Whether the main window hands its output-date box to the writer before a file is written.
    // The Quicken editions for Windows, Mac and France and MYOB keep the user's pattern as it was.
    bool TakesUserDateFormat = true;
    // Whether a month name in the date pattern ("MMM") is written in English whatever the locale
    // («15/Mar/2019»): a reader that knows the English abbreviations reads the date in any
    // language, and a month name leaves no doubt about which number is the day.
    bool EnglishMonthNames = false;
};

// The rules of a target code; a code past the end of the list gets the rules of
// QIFTargetQuicken2018Win.
const TQIFTargetRules &QIFTargetRules(quint8 QIFTarget);

// Windows' number for UTF-8, which CodePage::Encode understands.
inline constexpr int QIFCodePageUtf8 = 65001;

// The code page the QIF file is written in: UTF-8 (QIFCodePageUtf8) for the targets that read
// UTF-8 (YNAB, GnuCash, KMyMoney, Skrooge, HomeBank); otherwise 1255 when the input encoding
// choice is exactly "Hebrew", 932 when it is exactly "Japanese", else the ANSI code page of the
// locale record. The output encoding choice QIFOutputUtf8 ("UTF-8") writes UTF-8 for every
// target; any other choice (empty, or one of the older names) leaves the target's encoding.
int QIFOutputCodePage(quint8 QIFTarget, const QString &inputEncoding, const QString &outputEncoding = QString());

// The output encoding choice that writes any target in UTF-8 (with a byte-order mark only for the
// targets whose own encoding has one).
inline constexpr std::u16string_view QIFOutputUtf8 = u"UTF-8";
