// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/localeinfo.h"

namespace
{

TLocaleInfo &record()
{
    // A function-local static is filled once, on the first call of any function here, so the
    // system locale is read once even when SetLocaleInfo comes first.
    static TLocaleInfo info = TLocaleInfo::FromLocale(QLocale::system());
    return info;
}

// Qt writes "M/d/yy" for en-US; the converter's readers only look at the letters and the first
// separator, so the pattern is kept as Qt gives it.
QString firstSeparator(const QString &pattern)
{
    // "dd.MM.yyyy" gives ".", and "M/d/yy" gives "/". Quote characters are skipped, and a pattern
    // made only of letters falls back to "/".
    for (const QChar c : pattern) {
        if (!c.isLetter() && c != u'\'')
            return QString(c);
    }
    return QStringLiteral("/");
}

} // namespace

int TLocaleInfo::AnsiCodePageFor(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Czech:
    case QLocale::Polish:
    case QLocale::Hungarian:
    case QLocale::Slovak:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
        return 1250;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Bulgarian:
    case QLocale::Belarusian:
    case QLocale::Macedonian:
    case QLocale::Serbian:
        // These languages written in Latin script take the Central European page 1250 instead of
        // the Cyrillic 1251.
        return locale.script() == QLocale::LatinScript ? 1250 : 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
        return 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Japanese:
        return 932;
    case QLocale::Chinese:
        // Chinese for Taiwan or Hong Kong, or in traditional script, gets 950; any other Chinese
        // locale gets 936.
        return (locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong
                || locale.script() == QLocale::TraditionalChineseScript)
            ? 950
            : 936;
    case QLocale::Korean:
        return 949;
    case QLocale::Thai:
        return 874;
    default:
        return 1252;
    }
}

TLocaleInfo TLocaleInfo::FromLocale(const QLocale &locale)
{
    // Replacing the C locale with en-US gives "." and "," as separators and English month names
    // instead of the C locale's bare values.
    const QLocale loc = locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                        : locale;
    TLocaleInfo info;
    info.Name = loc.name();
    info.DecimalSeparator = loc.decimalPoint();
    info.ThousandSeparator = loc.groupSeparator();
    info.ListSeparator = info.DecimalSeparator == u"," ? QStringLiteral(";") : QStringLiteral(",");
    info.ShortDatePattern = loc.dateFormat(QLocale::ShortFormat);
    info.DateSeparator = firstSeparator(info.ShortDatePattern);
    // Months 1 to 12 in their standalone forms fill both lists in January-first order.
    for (int month = 1; month <= 12; ++month) {
        info.ShortMonthNames << loc.standaloneMonthName(month, QLocale::ShortFormat);
        info.LongMonthNames << loc.standaloneMonthName(month, QLocale::LongFormat);
    }
    info.AnsiCodePage = AnsiCodePageFor(loc);
    return info;
}

const TLocaleInfo &LocaleInfo()
{
    return record();
}

void SetLocaleInfo(const TLocaleInfo &info)
{
    // The same object is overwritten, so references from earlier LocaleInfo() calls stay valid and
    // show the new values.
    record() = info;
}

void ResetLocaleInfo()
{
    record() = TLocaleInfo::FromLocale(QLocale::system());
}
