// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/headerlayout.h"

#include <cstdlib>

#include "core/import/columnkeywords.h"
#include "core/import/csvreader.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"
#include "core/recognition/matchhelper.h"

namespace
{

constexpr qsizetype kLinesLookedAt = 1000;
constexpr int kMinimumNames = 3;
constexpr qsizetype kDateFieldsLookedAt = 3;

bool IsDateOrAmount(const QString &field)
{
    return TDateHelper::IsDate(field) || TAmountHelper::isThisAmount(field);
}

// «Printed: 01/31/2020» is a value too.
bool HoldsValue(const QString &field)
{
    const qsizetype colon = field.indexOf(QLatin1Char(':'));
    return IsDateOrAmount(field) || (colon >= 0 && IsDateOrAmount(field.mid(colon + 1).trimmed()));
}

// «Opening balance …» and «Total: …» lines are never the header.
bool IsBalanceOrTotal(const QString &line)
{
    return TMatchHelper::Match(line, ColumnKeywords::OpeningBalance(), false, true)
           || TMatchHelper::Match(line, ColumnKeywords::Total(), false, true);
}

// Three or more non-empty fields and no value among them: «Quand;Quoi;Combien».
bool MayNameColumns(const QStringList &fields)
{
    int names = 0;
    for (const QString &field : fields) {
        const QString name = field.trimmed();
        if (name.isEmpty())
            continue;
        if (HoldsValue(name))
            return false;
        ++names;
    }
    return names >= kMinimumNames;
}

bool HasDateUpFront(const QStringList &fields)
{
    for (qsizetype k = 0; k < fields.size() && k < kDateFieldsLookedAt; ++k) {
        if (TDateHelper::IsDate(fields.at(k).trimmed()))
            return true;
    }
    return false;
}

// A data row may lack trailing empty fields or carry one more after a closing separator.
bool AboutAsManyFields(qsizetype header, qsizetype row)
{
    const qsizetype allowed = qMax<qsizetype>(2, header / 4);
    return std::abs(header - row) <= allowed;
}

} // namespace

int FindHeaderLineByLayout(const QStringList &lines, QChar separator)
{
    QStringList fields;
    QStringList next;
    const qsizetype last = qMin(lines.size() - 1, kLinesLookedAt);
    for (qsizetype i = 0; i < last; ++i) {
        if (IsBalanceOrTotal(lines.at(i)))
            continue;
        SplitCSVFields(lines.at(i), fields, separator);
        if (!MayNameColumns(fields))
            continue;
        SplitCSVFields(lines.at(i + 1), next, separator);
        if (HasDateUpFront(next) && AboutAsManyFields(fields.size(), next.size()))
            return static_cast<int>(i);
    }
    return -1;
}
