// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qiffinding.h"

namespace
{

QString quoted(const QString &text)
{
    return u"\u00AB"_qs + text + u"\u00BB"_qs;
}

// What the finding says, without where.
QString what(const TQIFFinding &f)
{
    switch (f.Kind) {
    case TQIFFindingKind::NoDate:
        return u"no date (D line)"_qs;
    case TQIFFindingKind::NoAmount:
        return u"no amount (T line)"_qs;
    case TQIFFindingKind::BadDate:
        return u"the date "_qs + quoted(f.Subject) + u" does not read as "_qs + f.Expected;
    case TQIFFindingKind::BadAmount:
        return u"the amount "_qs + quoted(f.Subject) + u" is no number"_qs;
    case TQIFFindingKind::UnknownField:
        return u"field code "_qs + quoted(f.Subject) + u" is unknown in a "_qs + f.Expected + u" section"_qs;
    case TQIFFindingKind::SplitSum:
        return u"the split amounts add up to "_qs + f.Subject + u", the total (T) is "_qs + f.Expected;
    case TQIFFindingKind::SplitCount:
        return f.Subject + u" split categories (S) but "_qs + f.Expected + u" split amounts ($)"_qs;
    case TQIFFindingKind::UnknownAction:
        return u"the action "_qs + quoted(f.Subject) + u" is no QIF investment action"_qs;
    case TQIFFindingKind::RepeatedField:
        return u"field "_qs + quoted(f.Subject) + u" stands "_qs + f.Expected + u" times; readers keep one"_qs;
    case TQIFFindingKind::LostCharacter:
        return u"characters written as \"?\" or unreadable: "_qs + quoted(f.Subject);
    case TQIFFindingKind::LineFeedOnly:
        return u"the line ends in LF alone in a file of CR LF lines"_qs;
    case TQIFFindingKind::StrayCarriageReturn:
        return u"a CR inside the line"_qs;
    case TQIFFindingKind::Unclosed:
        return u"the record does not end with \"^\""_qs;
    case TQIFFindingKind::NoSection:
        return u"the record stands before any !Type header"_qs;
    case TQIFFindingKind::UnknownSection:
        return u"unknown header "_qs + quoted(f.Subject);
    case TQIFFindingKind::HeaderSpelling:
        return u"the header "_qs + quoted(f.Subject) + u" is spelled "_qs + quoted(f.Expected)
               + u" by the format; some readers know only that spelling"_qs;
    case TQIFFindingKind::Empty:
        return u"the file holds no header and no record; a QIF file starts with a header such as !Type:Bank"_qs;
    case TQIFFindingKind::ByteOrderMark:
        return u"the file starts with a UTF-8 byte-order mark, which "_qs + f.Expected + u" refuses or misreads"_qs;
    case TQIFFindingKind::NotUtf8:
        return u"the bytes are not UTF-8, which "_qs + f.Expected + u" reads; read in code page "_qs + f.Subject;
    }
    return {};
}

} // namespace

QString TQIFFinding::Text() const
{
    QString where;
    if (Record > 0)
        where = u"record "_qs + QString::number(Record) + u", "_qs;
    where += u"line "_qs + QString::number(Line);
    return where + u": "_qs + what(*this);
}
