// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Internals shared by the files that implement TDateHelper: its process-wide state and the
// allocation-free month-word tests the conversion calls for every cell.
namespace DateHelperDetail
{

struct TDateState
{
    int DefaultYear = 0;
    int CurrentYear = 0;
    QString Preferred;
    QString Confirmed;
    int Weights[3] = {0, 0, 0};
    bool ConsiderDot = true;
    bool DotConfirmed = false;
    // Separator list and, for the conversion, its items other than "/". Built on first use.
    bool SeparatorsBuilt = false;
    QStringList Separators;
    QStringList SeparatorsToSlash;
};

// The state; the first call runs the start-up.
TDateState &State();

// MonthToEnglish in place; true when the text changed.
bool TranslateMonths(QString &text);
// The exact month-word test.
bool IsMonthWord(QStringView value);

} // namespace DateHelperDetail
