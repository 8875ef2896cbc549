// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qiftargets.h"

#include "core/platform/localeinfo.h"

namespace
{

constexpr std::u16string_view usDate = u"MM/DD'YYYY";
constexpr std::u16string_view dayFirstDate = u"DD/MM/YYYY";

struct TTargetEntry
{
    quint8 code;
    TQIFTargetRules rules;
};

using Block = TQIFAccountBlock;

// Fields: date pattern, account block, cleared line, type line per record, last 4 of the check,
// UTF-8 with mark, takes the user's date pattern.
constexpr TTargetEntry targetEntries[] = {
    {QIFTargetQuicken2018Win, {usDate, Block::WhenSeveralAccounts, true, false, false, false, false}},
    {QIFTargetQuicken2005Win, {usDate, Block::Always, true, false, false, false, false}},
    {QIFTargetQuicken2014, {usDate, Block::Always, true, false, false, false, false}},
    {QIFTargetBanktivity, {{}, Block::Always, true, false, false, false, true}},
    {QIFTargetMSMoney, {{}, Block::Never, true, false, false, false, true}},
    {QIFTargetNetSuite, {dayFirstDate, Block::Never, false, true, false, false, true}},
    {QIFTargetMYOB, {u"DD/MM/YY", Block::Never, false, false, false, false, false}},
    {QIFTargetReckon, {dayFirstDate, Block::Never, true, false, false, false, true}},
    {QIFTargetYNAB, {{}, Block::Never, true, false, false, true, true}},
    {QIFTargetQuickenMac2007, {usDate, Block::Always, true, false, false, false, false}},
    {QIFTargetQuickenUK, {dayFirstDate, Block::Never, true, false, false, false, true}},
    {QIFTargetAccountEdge, {dayFirstDate, Block::Never, false, false, false, false, true}},
    {QIFTargetMSMoneyOldNonUS, {dayFirstDate, Block::Never, false, false, false, false, true}},
    {QIFTargetQuicken4, {u"MM/DD/YY", Block::Never, true, false, true, false, true}},
    {QIFTargetQuickenFrench2015, {usDate, Block::InvestmentAccounts, true, false, false, false, false}},
    {QIFTargetQuickenFrenchOld, {usDate, Block::Always, true, false, false, false, false}},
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

int QIFOutputCodePage(quint8 QIFTarget, const QString &inputEncoding)
{
    if (QIFTargetRules(QIFTarget).Utf8WithByteOrderMark)
        return QIFCodePageUtf8;
    if (inputEncoding == u"Hebrew")
        return 1255;
    if (inputEncoding == u"Japanese")
        return 932;
    return LocaleInfo().AnsiCodePage;
}
