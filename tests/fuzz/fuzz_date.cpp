// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Date conversion (TDateHelper): the first byte picks the input order and the locale, the rest is
// one statement cell in UTF-8; the cell is also used as an output pattern and a month word.
#include <cmath>

#include "core/recognition/datehelper.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    QuorvexFuzz::UseLocaleFor(selector);
    TDateHelper::Reset();
    TDateHelper::ConsiderDotAsSeparator(selector & 8);
    const QString text = QuorvexFuzz::Text(bytes);
    static const QString orders[] = {QString(), TDateHelper::MDY, TDateHelper::DMY, TDateHelper::YMD};
    const QString &order = orders[(selector >> 1) % 4];
    const int yearToUse = (selector & 16) ? 0 : 1999;

    double date = -1;
    const bool converted = TDateHelper::ConvertDate(text, date, order, yearToUse);
    FUZZ_CHECK(std::isfinite(date));
    if (!converted) {
        FUZZ_CHECK(date == 0);
    } else if (date != 0) {
        // A recognised date is a real calendar day at 13:00; one written with a year before
        // 1900 (a negative day count) is left a whole day, as the conversion has always done.
        const double fraction = date - std::floor(date);
        FUZZ_CHECK(std::abs(fraction - (date > 0 ? 13.0 / 24.0 : 0.0)) < 1e-6);
        FUZZ_CHECK(TDateHelper::ToQDate(date).isValid());
        FUZZ_CHECK(!TDateHelper::FormatDate(date, TDateHelper::NormalizeDateFormat(u"MM/DD/YYYY"_qs)).isEmpty());
    }
    const int index = TDateHelper::GetDateFormatIndex(text);
    FUZZ_CHECK(index >= -1 && index <= 2);
    const int month = TDateHelper::LocateMonth(text);
    FUZZ_CHECK(month >= 0 && month <= 12);
    (void)TDateHelper::MonthMatch(text, selector & 32, selector & 64);
    (void)TDateHelper::MonthToEnglish(text);
    // The cell as an output pattern: any text is a pattern.
    (void)TDateHelper::FormatDate(TDateHelper::EncodeDate(2024, 2, 29) + 13.0 / 24.0,
                                  TDateHelper::NormalizeDateFormat(text));
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(TDateHelper::DateFormatWeight(i) >= 0);
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    FUZZ_CHECK(TDateHelper::GetDateFormatIndex(TDateHelper::PreferredDateFormat()) >= 0);
    return 0;
}
