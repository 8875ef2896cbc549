// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/headerlayout.h"

#include <cstdlib>

#include "core/import/csvreader.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"

namespace
{

constexpr qsizetype kLinesLookedAt = 1000;
constexpr int kMinimumNames = 3;
constexpr qsizetype kDateFieldsLookedAt = 3;

bool IsDateOrAmount(const QString &field)
{
    return TDateHelper::IsDate(field) || TAmountHelper::isThisAmount(field);
}

// Three or more non-empty fields and no value among them: «Quand;Quoi;Combien».
bool MayNameColumns(const QStringList &fields)
{
    int names = 0;
    for (const QString &field : fields) {
        const QString name = field.trimmed();
        if (name.isEmpty())
            continue;
        if (IsDateOrAmount(name))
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
        SplitCSVFields(lines.at(i), fields, separator);
        if (!MayNameColumns(fields))
            continue;
        SplitCSVFields(lines.at(i + 1), next, separator);
        if (HasDateUpFront(next) && AboutAsManyFields(fields.size(), next.size()))
            return static_cast<int>(i);
    }
    return -1;
}
