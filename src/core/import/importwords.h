// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

// The word lists with which statement rows are read: debit/credit markers of a type column, the
// trade words that become an investment action, the marks that end a security name inside a
// memo, and the words that open balance and total lines. Built once, kept until exit.
namespace ImportWords
{
// ",DIRECT DEBIT,DEBIT,…,POS,": a marker u is a debit word when ",u," occurs in it.
const QString &DebitWords();
// ",CREDIT,CR,…,DEP,": a marker u is a credit word when ",u," occurs in it.
const QString &CreditWords();
// "BUY,SELL,PURCHASE,SALE,": a type word u names a trade when "u," occurs in it.
const QString &TradeWords();
// " WASH SALE ", " SPONS ADR ", " CL A ": in an upper-cased memo, the security name ends at the
// first of them.
const QStringList &SecurityNameEndMarks();
// The balance and total words as one keyword text ("START BALANCE","CLOSING TOTAL",…) for
// TMatchHelper::Match.
const QString &BalanceWords();
} // namespace ImportWords
