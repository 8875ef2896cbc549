// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QLocale>
#include <QString>

#include "core/platform/localeinfo.h"

// The cells of a few typical statement rows, as recognition meets them: dates of every shape the
// readers know, amounts in many formats, payees and memos, type words, references and empty cells.
namespace QuorvexBench
{

inline const std::vector<QString> &DateCells()
{
    static const std::vector<QString> cells{
        u"01/15/2020"_qs, u"1/5/2020"_qs, u"15/01/2020"_qs, u"15.01.2020"_qs, u"15.01.20"_qs,
        u"2020-01-15"_qs, u"2020/01/15"_qs, u"20200115"_qs, u"15-Jan-2020"_qs, u"15 Jan 2020"_qs,
        u"Jan 15, 2020"_qs, u"January 15, 2020"_qs, u"15 janvier 2020"_qs, u"15. März 2020"_qs,
        u"Wed Jan 15 10:30:45 2020"_qs, u"Tue Jan 15 10:30:45 EST 2020"_qs, u"2020-01-15T10:30:45"_qs,
        u"01/15/2020 13:45"_qs, u"1/15"_qs, u"15-01"_qs, u"43845"_qs, u"2020.01.15"_qs,
    };
    return cells;
}

inline const std::vector<QString> &AmountCells()
{
    static const std::vector<QString> cells{
        u"12.50"_qs, u"-12.50"_qs, u"1,234.56"_qs, u"1.234,56"_qs, u"1 234,56"_qs, u"$1,234.56"_qs,
        u"1.234,56 €"_qs, u"(12.50)"_qs, u"12.50-"_qs, u"12.50 CR"_qs, u"CR 12.50"_qs, u"EUR 12,50"_qs,
        u"1'234.50"_qs, u"12.345,67 KT"_qs, u"12.50DR"_qs, u"-1500"_qs, u"0.00"_qs, u"250"_qs,
        u"-45.99"_qs, u"1,234"_qs, u"12,5"_qs, u"€100"_qs, u"£9.99"_qs, u"USD 75.00"_qs, u"+3,210.00"_qs,
        u"-0.01"_qs, u"98765.43"_qs, u"12.50 DB"_qs,
    };
    return cells;
}

inline const std::vector<QString> &TextCells()
{
    static const std::vector<QString> cells{
        u"POS PURCHASE 1234 WALMART #5678 ANYTOWN"_qs,
        u"PURCHASE AUTHORIZED ON 01/15 SHELL OIL 12345678 CARD 1234"_qs,
        u"DEBIT CARD PURCHASE, AUT 011520 VISA DDA PUR 12345 AMAZON MKTPLACE"_qs,
        u"Amazon.com*MK1AB2CD3"_qs, u"STARBUCKS STORE 01234"_qs, u"Lastschrift Stadtwerke München"_qs,
        u"Überweisung Miete Januar"_qs, u"PAYROLL DEPOSIT ACME CORP"_qs, u"Groceries"_qs, u"Transfer"_qs,
        u"DEBIT"_qs, u"CREDIT"_qs, u"CHK"_qs, u"USD"_qs, u"Posted"_qs, u"1043"_qs, u"4.12E+15"_qs,
        u"REF 000123456789"_qs, u"Transaction Date"_qs, u"Payment(s)"_qs, u"Перевод средств"_qs,
    };
    return cells;
}

// The mix of one statement: mostly dates, amounts and texts, about one cell in eight empty.
inline const std::vector<QString> &StatementCells()
{
    static const std::vector<QString> cells = [] {
        std::vector<QString> all;
        const std::size_t rows = std::max({DateCells().size(), AmountCells().size(), TextCells().size()});
        for (std::size_t row = 0; row < rows; ++row) {
            all.push_back(DateCells()[row % DateCells().size()]);
            all.push_back(TextCells()[row % TextCells().size()]);
            all.push_back(AmountCells()[row % AmountCells().size()]);
            all.push_back(AmountCells()[(row * 7 + 3) % AmountCells().size()]);
            if (row % 2 == 0)
                all.push_back(QString());
        }
        return all;
    }();
    return cells;
}

// Figures must not depend on the machine's locale: every benchmark reads with the en-US record.
inline void UseEnglishLocale()
{
    static const bool done = [] {
        SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
        return true;
    }();
    (void)done;
}

} // namespace QuorvexBench
