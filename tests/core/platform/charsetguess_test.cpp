// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/charsetguess.h"

#include <gtest/gtest.h>

namespace
{

// «05.01.2024;Оплата в магазине;-1250,00» in Windows-1251 and in KOI8-R.
const QByteArray cyrillic1251 = QByteArrayLiteral(
    "05.01.2024;\xCE\xEF\xEB\xE0\xF2\xE0 \xE2 \xEC\xE0\xE3\xE0\xE7\xE8\xED\xE5;-1250,00\r\n");
const QByteArray cyrillicKoi8 = QByteArrayLiteral(
    "05.01.2024;\xEF\xD0\xCC\xC1\xD4\xC1 \xD7 \xCD\xC1\xC7\xC1\xDA\xC9\xCE\xC5;-1250,00\r\n");

QByteArray asciiLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append("05.01.2024;Card payment ").append(QByteArray::number(i)).append(";-12,50\r\n");
    return bytes;
}

} // namespace

TEST(CharsetGuess, NamesTheCodePageOfUnmarkedText)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int expected;
    };
    const Case cases[] = {
        {"Windows-1251", cyrillic1251.repeated(3), 1251},
        {"KOI8-R", cyrillicKoi8.repeated(3), 20866},
        // Only lines holding letters above 0x7F are shown to the detector, so letters far down a
        // long file still count.
        {"Cyrillic lines after far more ASCII than one sample holds",
         asciiLines(int(CharsetGuess::SampleBytes / 20)).append(cyrillic1251.repeated(3)), 1251},
        {"a Western page is not trusted",
         QByteArrayLiteral("05.01.2024;M\xFCller Grundst\xFC" "cksverwaltung;-850,00\r\n").repeated(3), 0},
        {"a NUL: UTF-16 without a mark is not asked about", QByteArray(cyrillic1251.repeated(3)).append('\0'), 0},
        {"pure ASCII", asciiLines(5), 0},
        {"empty", QByteArray(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharsetGuess::UnmarkedCodePage(c.bytes), c.expected);
    }
}
