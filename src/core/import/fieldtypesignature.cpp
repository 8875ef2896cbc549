// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/fieldtypesignature.h"

#include <cmath>

#include "core/platform/localeinfo.h"
#include "core/recognition/amounthelper.h"
#include "core/recognition/datehelper.h"

namespace
{

// The date test of a field, shared by the classification and ConvertFieldDates so both vote
// alike: trimmed, an empty field is no conversion.
bool isDate(const QString &text)
{
    double date = 0;
    return !text.isEmpty() && TDateHelper::ConvertDate(text, date, 0);
}

QChar FieldType(const QString &field, QChar emptyLetter, const QString &decimalSeparator)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return emptyLetter;
    if (isDate(text))
        return QLatin1Char('D');
    double amount = 0;
    if (!TAmountHelper::TryConvertAmount(text, amount, true))
        return QLatin1Char('S');
    // «12.00» is written as a fraction even though its value is whole.
    const bool fractional = amount != std::trunc(amount) || text.contains(QLatin1Char('.'))
                            || (decimalSeparator != QLatin1String(".") && text.contains(decimalSeparator));
    return fractional ? QLatin1Char('F') : QLatin1Char('N');
}

} // namespace

QString GetFieldTypeSignature(const QStringList &fields, QChar emptyLetter)
{
    const QString &decimalSeparator = LocaleInfo().DecimalSeparator;
    QString signature;
    signature.reserve(fields.size());
    for (const QString &field : fields)
        signature += FieldType(field, emptyLetter, decimalSeparator);
    return signature;
}

void ConvertFieldDates(const QStringList &fields)
{
    for (const QString &field : fields)
        (void)isDate(field.trimmed());
}
