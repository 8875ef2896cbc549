// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/recognition/textnormalizer.h"

namespace
{
constexpr QChar MiddleDot = u'\u00B7';
constexpr QChar Bullet = u'\u2022';
constexpr QChar LeftSingleQuote = u'\u2018';

bool OpensReplacement(char16_t c)
{
    return c == u'&' || c == MiddleDot || c == Bullet || c == LeftSingleQuote;
}

// Every replaced text begins with one of these characters (or contains "&"), so a text without
// them is left alone. This is the common case: most statement cells hold plain ASCII, where only
// "&" can be one, and Qt's vector search answers both questions for such a text.
bool NeedsNormalizing(const QString &s)
{
    if (QtPrivate::isAscii(QStringView(s)))
        return s.contains(u'&');
    for (const QChar c : s) {
        if (OpensReplacement(c.unicode()))
            return true;
    }
    return false;
}
} // namespace

QString TTextNormalizer::NormalizeText(const QString &s)
{
    if (!NeedsNormalizing(s))
        return s;
    QString r = s;
    r.replace(MiddleDot, u'-');
    // " &amp; " first, so the spaced form becomes " and " rather than " and" plus a space pair.
    r.replace(QStringLiteral(" &amp; "), QStringLiteral(" and "), Qt::CaseInsensitive);
    r.replace(QStringLiteral("&amp;"), QStringLiteral("and"), Qt::CaseInsensitive);
    r.replace(Bullet, u'-');
    r.replace(LeftSingleQuote, u'\'');
    return r;
}
