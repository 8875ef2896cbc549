// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/qifcheck/qiffinding.h"

#include <QStringList>

#include "core/i18n/keytables.h"
#include "core/i18n/translationtexts.h"

namespace
{

using K = TQIFCheckPromptKey;

// A finding's text before filling: its format's key and the values, in the format's order.
struct TFormatAndValues
{
    K Key;
    QStringList Values;
};

// Maps a finding's kind to its format key and fill values. Most kinds give Subject before
// Expected, but ByteOrderMark gives only Expected and NotUtf8 gives Expected then Subject, so each
// list must match its format's placeholder order.
TFormatAndValues what(const TQIFFinding &f)
{
    switch (f.Kind) {
    case TQIFFindingKind::NoDate:
        return {K::NoDate, {}};
    case TQIFFindingKind::NoAmount:
        return {K::NoAmount, {}};
    case TQIFFindingKind::BadDate:
        // An empty Expected means the date was held against any common order, so the format
        // without a pattern is used and it takes only the date.
        if (f.Expected.isEmpty())
            return {K::BadDateAnyPattern, {f.Subject}};
        return {K::BadDate, {f.Subject, f.Expected}};
    case TQIFFindingKind::BadAmount:
        return {K::BadAmount, {f.Subject}};
    case TQIFFindingKind::UnknownField:
        return {K::UnknownField, {f.Subject, f.Expected}};
    case TQIFFindingKind::SplitSum:
        return {K::SplitSum, {f.Subject, f.Expected}};
    case TQIFFindingKind::SplitCount:
        return {K::SplitCount, {f.Subject, f.Expected}};
    case TQIFFindingKind::UnknownAction:
        return {K::UnknownAction, {f.Subject}};
    case TQIFFindingKind::RepeatedField:
        return {K::RepeatedField, {f.Subject, f.Expected}};
    case TQIFFindingKind::LostCharacter:
        return {K::LostCharacter, {f.Subject}};
    case TQIFFindingKind::LineFeedOnly:
        return {K::LineFeedOnly, {}};
    case TQIFFindingKind::StrayCarriageReturn:
        return {K::StrayCarriageReturn, {}};
    case TQIFFindingKind::Unclosed:
        return {K::Unclosed, {}};
    case TQIFFindingKind::NoSection:
        return {K::NoSection, {}};
    case TQIFFindingKind::UnknownSection:
        return {K::UnknownSection, {f.Subject}};
    case TQIFFindingKind::HeaderSpelling:
        return {K::HeaderSpelling, {f.Subject, f.Expected}};
    case TQIFFindingKind::Empty:
        return {K::Empty, {}};
    case TQIFFindingKind::ByteOrderMark:
        return {K::ByteOrderMark, {f.Expected}};
    case TQIFFindingKind::NotUtf8:
        return {K::NotUtf8, {f.Expected, f.Subject}};
    }
    // Reached only when Kind holds a value no case names; it falls back to the Empty text.
    return {K::Empty, {}};
}

QString builtInFormat(K key)
{
    // The key table is looked up once, on the first call, and kept for every later call.
    static const TTranslationKeyTable *const table = FindTranslationKeyTable(u"TQIFCheckPrompt");
    return FindTranslationKey(*table, quint16(key))->Text.toString();
}

QString format(const TTranslationTexts *texts, K key)
{
    QString text = texts ? texts->Text(key) : QString();
    // A missing or empty translation falls back to the built-in text key by key, so a partial
    // translation still yields full sentences.
    return text.isEmpty() ? builtInFormat(key) : text;
}

} // namespace

QString TQIFFinding::Text(const TTranslationTexts *texts) const
{
    const TFormatAndValues found = what(*this);
    // The inner sentence is filled first and then becomes the last value of the location frame.
    const QString text = FillPlaceholders(format(texts, found.Key), found.Values);
    if (Record > 0)
        return FillPlaceholders(format(texts, K::AtRecordLine), {QString::number(Record), QString::number(Line), text});
    return FillPlaceholders(format(texts, K::AtLine), {QString::number(Line), text});
}
