// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "support/qtprinters.h"

#include <ostream>

#include <QLocale>

#include "core/platform/localeinfo.h"

// The quotes make leading and trailing spaces visible in a failed comparison.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    // A separator goes before every item but the first, so two strings print as {"a", "b"}.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

// The byte count shows differences that don't print as text, such as a trailing zero byte.
void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << "\" (" << bytes.size() << " bytes)";
}

namespace QuorvexTest
{

void UseEnglishLocale()
{
    // This is a fixed en-US record, whatever the machine's own locale is.
    SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
}

void UseLocale(const char *name)
{
    // A name QLocale does not recognise gives the C locale.
    SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(QString::fromLatin1(name))));
}

} // namespace QuorvexTest
