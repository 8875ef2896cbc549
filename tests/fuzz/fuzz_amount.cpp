// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Amount conversion (TAmountHelper): the first byte picks the locale (decimal point or comma)
// and keepalphas, the rest is one statement cell in UTF-8.
#include <cmath>

#include "core/recognition/amounthelper.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    QuorvexFuzz::UseLocaleFor(selector);
    const QString text = QuorvexFuzz::Text(bytes);

    // A value the conversion can only leave in place, never produce.
    constexpr double untouched = -7.25e-300;
    double amount = untouched;
    const bool converted = TAmountHelper::TryConvertAmount(text, amount, selector & 2);
    if (converted) {
        FUZZ_CHECK(std::isfinite(amount));
        FUZZ_CHECK(std::abs(amount) <= TAmountHelper::MaxAmount);
        FUZZ_CHECK(text.size() <= TAmountHelper::MaxAmountLength);
    } else if (text.size() > TAmountHelper::MaxAmountLength) {
        FUZZ_CHECK(amount == untouched);
    } else {
        // Zero, or left in place for a text with several dots.
        FUZZ_CHECK(amount == 0 || (amount == untouched && text.count(u'.') >= 2));
    }
    const double lenient = TAmountHelper::ConvertAmount(text);
    FUZZ_CHECK(std::isfinite(lenient) && std::abs(lenient) <= TAmountHelper::MaxAmount);
    FUZZ_CHECK(TAmountHelper::isThisAmount(text) == (!text.isEmpty() && [&] {
                   double d = 0;
                   return TAmountHelper::TryConvertAmount(text, d, true);
               }()));
    (void)TAmountHelper::isThisEAmount(text);
    (void)TAmountHelper::AmountCleanup(text);
    FUZZ_CHECK(!TAmountHelper::PrepareAmountFormat(int(selector) - 128).isEmpty());
    return 0;
}
