// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/output/qifactions.h"

#include <array>

namespace
{
// Every action of the published QIF investment format, including the later option actions.
constexpr std::array<QStringView, 44> KnownActions = {
    u"Buy",      u"BuyX",     u"Sell",     u"SellX",    u"CGLong",   u"CGLongX",  u"CGMid",
    u"CGMidX",   u"CGShort",  u"CGShortX", u"Div",      u"DivX",     u"IntInc",   u"IntIncX",
    u"ReinvDiv", u"ReinvInt", u"ReinvLg",  u"ReinvMd",  u"ReinvSh",  u"Reminder", u"RtrnCap",
    u"RtrnCapX", u"ShrsIn",   u"ShrsOut",  u"StkSplit", u"XIn",      u"XOut",     u"MiscExp",
    u"MiscExpX", u"MiscInc",  u"MiscIncX", u"MargInt",  u"MargIntX", u"ShtSell",  u"ShtSellX",
    u"CvrShrt",  u"CvrShrtX", u"Grant",    u"Vest",     u"Exercise", u"ExercisX", u"Expire",
    u"ContribX", u"WithdrwX",
};
} // namespace

namespace QifActions
{
QString Canonical(QStringView action)
{
    const QStringView trimmed = action.trimmed();
    for (const QStringView known : KnownActions)
        if (trimmed.compare(known, Qt::CaseInsensitive) == 0)
            return known.toString();
    return {};
}
} // namespace QifActions
