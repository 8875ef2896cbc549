// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiftargets.h"

#include "core/platform/localeinfo.h"

namespace
{

constexpr std::u16string_view usDate = u"MM/DD'YYYY";
constexpr std::u16string_view dayFirstDate = u"DD/MM/YYYY";
constexpr std::u16string_view isoDate = u"YYYY-MM-DD";
// KMyMoney's importer guesses the order of the date parts from the file and asks the user when
// more than one order fits: year first with no day above 12 leaves day and month open. A month
// name settles the month and a four-digit year the year, from the very first date.
constexpr std::u16string_view monthNameDate = u"DD/MMM/YYYY";

struct TTargetEntry
{
    quint8 code;
    TQIFTargetRules rules;
};

using Block = TQIFAccountBlock;
using Encoding = TQIFEncoding;

// Fields: date pattern, account block, cleared line, type line per record, last 4 of the check,
// encoding, takes the user's date pattern, English month names.
constexpr TTargetEntry targetEntries[] = {
    {QIFTargetQuicken2018Win, {usDate, Block::WhenSeveralAccounts, true, false, false, Encoding::CodePage, false}},
    {QIFTargetQuicken2005Win, {usDate, Block::Always, true, false, false, Encoding::CodePage, false}},
    {QIFTargetQuicken2014, {usDate, Block::Always, true, false, false, Encoding::CodePage, false}},
    {QIFTargetBanktivity, {{}, Block::Always, true, false, false, Encoding::CodePage, true}},
    {QIFTargetMSMoney, {{}, Block::Never, true, false, false, Encoding::CodePage, true}},
    {QIFTargetNetSuite, {dayFirstDate, Block::Never, false, true, false, Encoding::CodePage, true}},
    {QIFTargetMYOB, {u"DD/MM/YY", Block::Never, false, false, false, Encoding::CodePage, false}},
    {QIFTargetReckon, {dayFirstDate, Block::Never, true, false, false, Encoding::CodePage, true}},
    {QIFTargetYNAB, {{}, Block::Never, true, false, false, Encoding::Utf8WithByteOrderMark, true}},
    {QIFTargetQuickenMac2007, {usDate, Block::Always, true, false, false, Encoding::CodePage, false}},
    {QIFTargetQuickenUK, {dayFirstDate, Block::Never, true, false, false, Encoding::CodePage, true}},
    {QIFTargetAccountEdge, {dayFirstDate, Block::Never, false, false, false, Encoding::CodePage, true}},
    {QIFTargetMSMoneyOldNonUS, {dayFirstDate, Block::Never, false, false, false, Encoding::CodePage, true}},
    {QIFTargetQuicken4, {u"MM/DD/YY", Block::Never, true, false, true, Encoding::CodePage, true}},
    {QIFTargetQuickenFrench2015, {usDate, Block::InvestmentAccounts, true, false, false, Encoding::CodePage, false}},
    {QIFTargetQuickenFrenchOld, {usDate, Block::Always, true, false, false, Encoding::CodePage, false}},
    // The Linux programs read UTF-8 without a mark, take "!Account" blocks to tell the accounts of
    // one file apart (a lone account is named by the user on import), and read their dates without
    // a date-order question: GnuCash, Skrooge and HomeBank (year-first by default) ISO dates.
    {QIFTargetGnuCash, {isoDate, Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false}},
    {QIFTargetKMyMoney, {monthNameDate, Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false, true}},
    {QIFTargetSkrooge, {isoDate, Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false}},
    {QIFTargetHomeBank, {isoDate, Block::WhenSeveralAccounts, true, false, false, Encoding::Utf8, false}},
};
static_assert(std::size(targetEntries) == QIFTargetList::Names.size(), "one rule entry per target");

// The rules indexed by code, so a look-up per record costs nothing.
constexpr std::array<TQIFTargetRules, QIFTargetList::Names.size()> rulesByCode()
{
    std::array<TQIFTargetRules, QIFTargetList::Names.size()> table {};
    for (const TTargetEntry &entry : targetEntries)
        table[entry.code] = entry.rules;
    return table;
}

constexpr std::array<TQIFTargetRules, QIFTargetList::Names.size()> rulesTable = rulesByCode();

} // namespace

const QStringList &QIFTargets()
{
    static const QStringList names = [] {
        QStringList list;
        for (const std::u16string_view name : QIFTargetList::Names)
            list << QString::fromUtf16(name.data(), qsizetype(name.size()));
        return list;
    }();
    return names;
}

void FillQIFTargets(QStringList *items)
{
    const QStringList &names = QIFTargets();
    if (items)
        *items = names;
}

quint8 QIFTargetFromIndex(int index)
{
    return index >= 0 && index < QIFTargets().size() ? quint8(index) : QIFTargetQuicken2018Win;
}

quint8 QIFTargetFromName(const QString &name)
{
    const QStringList &names = QIFTargets();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return quint8(i);
    }
    return QIFTargetQuicken2018Win;
}

const TQIFTargetRules &QIFTargetRules(quint8 QIFTarget)
{
    return QIFTarget < rulesTable.size() ? rulesTable[QIFTarget] : rulesTable[QIFTargetQuicken2018Win];
}

int QIFOutputCodePage(quint8 QIFTarget, const QString &inputEncoding, const QString &outputEncoding)
{
    if (QIFTargetRules(QIFTarget).Encoding != TQIFEncoding::CodePage || outputEncoding == QStringView(QIFOutputUtf8))
        return QIFCodePageUtf8;
    if (inputEncoding == u"Hebrew")
        return 1255;
    if (inputEncoding == u"Japanese")
        return 932;
    return LocaleInfo().AnsiCodePage;
}
