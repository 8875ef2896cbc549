// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/widelinememo.h"

#include <array>

#include "core/platform/localeinfo.h"
#include "core/recognition/datestate.h"

namespace
{

// Everything a date test reads from the date helper and the locale record, and everything it
// can write there.
struct TDateSnapshot
{
    int DefaultYear = 0;
    int CurrentYear = 0;
    QString Preferred;
    QString Confirmed;
    std::array<int, 3> Weights = {};
    bool Fixed = false;
    bool ConsiderDot = false;
    bool DotConfirmed = false;
    QString DateSeparator;
    QStringList ShortMonthNames;
    QStringList LongMonthNames;

    bool operator==(const TDateSnapshot &) const = default;
};

TDateSnapshot dateSnapshot()
{
    const DateHelperDetail::TDateState &state = DateHelperDetail::State();
    const TLocaleInfo &locale = LocaleInfo();
    return { state.DefaultYear, state.CurrentYear, state.Preferred, state.Confirmed,
             { state.Weights[0], state.Weights[1], state.Weights[2] }, state.Fixed, state.ConsiderDot,
             state.DotConfirmed, locale.DateSeparator, locale.ShortMonthNames, locale.LongMonthNames };
}

struct TWideSplit
{
    QString Line;
    QChar Separator;
    QStringList Fields;
    // States under which a date scan of Fields left the state as it found it. Recognition
    // switches between date orders, so a line meets a few states in turn.
    QList<TDateSnapshot> SettledUnder;
};

constexpr qsizetype KeptStates = 8;

struct TWideNames
{
    QString Header;
    QString Below;
    bool HasHeaderLine = false;
    bool HasBelow = false;
    bool HasHeader = false;
    QChar Separator;
    QStringList Names;
};

// A header line and the line below it alternate, and the separator guess splits the first lines
// at every candidate.
constexpr qsizetype KeptSplits = 16;
constexpr qsizetype KeptNames = 4;

struct TMemo
{
    int Depth = 0;
    QList<TWideSplit> Splits; // the last used first
    QList<TWideNames> Names;  // the last used first
};

TMemo &memo()
{
    thread_local TMemo m;
    return m;
}

bool sameLine(const QString *line, bool kept, const QString &keptLine)
{
    return line ? kept && *line == keptLine : !kept;
}

} // namespace

namespace WideLineMemo
{

void Split(const QString &line, QStringList &fields, QChar separator, TSplit split, TDateScan dateScan)
{
    TMemo &m = memo();
    if (m.Depth == 0 || line.size() < WideLineLength) {
        split(line, fields, separator);
        dateScan(fields);
        return;
    }
    qsizetype at = 0;
    while (at < m.Splits.size() && !(m.Splits.at(at).Separator == separator && m.Splits.at(at).Line == line))
        ++at;
    if (at == m.Splits.size()) {
        TWideSplit made;
        made.Line = line;
        made.Separator = separator;
        split(line, made.Fields, separator);
        m.Splits.prepend(std::move(made));
        if (m.Splits.size() > KeptSplits)
            m.Splits.removeLast();
    } else {
        m.Splits.move(at, 0);
    }
    TWideSplit &entry = m.Splits.first();
    fields = entry.Fields;
    const TDateSnapshot before = dateSnapshot();
    if (entry.SettledUnder.contains(before))
        return;
    dateScan(fields);
    if (dateSnapshot() == before && entry.SettledUnder.size() < KeptStates)
        entry.SettledUnder.append(before);
}

const QStringList *Names(const QString *header, const QString *below, bool hasHeader, QChar separator)
{
    TMemo &m = memo();
    if (m.Names.isEmpty())
        return nullptr;
    for (qsizetype i = 0; i < m.Names.size(); ++i) {
        const TWideNames &n = m.Names.at(i);
        if (n.HasHeader == hasHeader && n.Separator == separator && sameLine(header, n.HasHeaderLine, n.Header)
            && sameLine(below, n.HasBelow, n.Below)) {
            m.Names.move(i, 0);
            return &m.Names.first().Names;
        }
    }
    return nullptr;
}

void RememberNames(const QString *header, const QString *below, bool hasHeader, QChar separator,
                   const QStringList &names)
{
    TMemo &m = memo();
    const bool wide = (header && header->size() >= WideLineLength) || (below && below->size() >= WideLineLength);
    if (m.Depth == 0 || !wide)
        return;
    m.Names.prepend({ header ? *header : QString(), below ? *below : QString(), header != nullptr,
                      below != nullptr, hasHeader, separator, names });
    if (m.Names.size() > KeptNames)
        m.Names.removeLast();
}

} // namespace WideLineMemo

TWideLineScope::TWideLineScope()
{
    ++memo().Depth;
}

TWideLineScope::~TWideLineScope()
{
    TMemo &m = memo();
    if (--m.Depth == 0) {
        m.Splits.clear();
        m.Names.clear();
    }
}
