// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringView>

// The action words statements use for investment transactions, in several languages, and the QIF
// action each stands for: «QUALIFIED DIVIDEND» is Div, «REINVEST DIVIDEND» ReinvDiv, «Verkauf»
// Sell, «利息» IntInc.
namespace InvestmentActionWords
{
// The QIF action name (as QifActions spells it) of an action text: a QIF action name itself in
// any case («BUY», «reinvdiv»), else the first entry of the word table found in the text (letter
// case, accents and punctuation ignored), else an empty string.
QString QifAction(QStringView text);
} // namespace InvestmentActionWords
