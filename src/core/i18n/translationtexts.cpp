// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/translationtexts.h"

#include <QRegularExpression>

TTranslationTexts::TTranslationTexts(QStringView section)
    : FSection(section.toString())
    , FTable(FindTranslationKeyTable(section))
{
    Reset();
}

bool TTranslationTexts::Set(quint16 key, const QString &value)
{
    const auto found = FTexts.find(key);
    if (found == FTexts.end())
        return false;
    *found = value;
    return true;
}

QString TTranslationTexts::Text(quint16 key) const
{
    return FTexts.value(key);
}

QString TTranslationTexts::TranslateBuiltIn(const QString &builtInText) const
{
    if (FTable) {
        for (const TTranslationKey &key : FTable->Keys) {
            if (key.Text == builtInText)
                return Text(key.Key);
        }
    }
    return TranslateFilled(builtInText);
}

// The placeholders of a built-in text become groups of a pattern: a count is digits, a text
// anything, as much as it can: «cannot write %s: %s» splits at the last ": ", so a file name may
// hold one (a system's reason does not). Texts that are little more than placeholders would match any message and are
// passed over.
QString TTranslationTexts::TranslateFilled(const QString &message) const
{
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    constexpr qsizetype shortestFixedPart = 8;
    if (!FTable)
        return message;
    for (const TTranslationKey &key : FTable->Keys) {
        const QString text = key.Text.toString();
        QString pattern = QStringLiteral("^");
        qsizetype fixed = 0;
        qsizetype at = 0;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pattern += QRegularExpression::escape(text.mid(at, match.capturedStart() - at));
            fixed += match.capturedStart() - at;
            pattern += match.captured() == u"%d" ? QStringLiteral("(\\d+)") : QStringLiteral("(.*)");
            at = match.capturedEnd();
        }
        if (at == 0 || fixed + text.size() - at < shortestFixedPart)
            continue;
        pattern += QRegularExpression::escape(text.mid(at)) + u'$';
        const QRegularExpressionMatch found = QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(message);
        if (!found.hasMatch())
            continue;
        QStringList values;
        for (int group = 1; group <= found.lastCapturedIndex(); ++group) {
            const QString value = found.captured(group);
            bool builtIn = false;
            for (const TTranslationKey &other : FTable->Keys)
                builtIn = builtIn || other.Text == value;
            values << (builtIn ? TranslateBuiltIn(value) : value);
        }
        return FillPlaceholders(Text(key.Key), values);
    }
    return message;
}

QString FillPlaceholders(QStringView format, const QStringList &values)
{
    QString filled;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && (format[i + 1] == u's' || format[i + 1] == u'd')
            && next < values.size()) {
            filled += values[next++];
            ++i;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

void TTranslationTexts::Reset()
{
    FTexts.clear();
    if (!FTable)
        return;
    for (const TTranslationKey &key : FTable->Keys)
        FTexts.insert(key.Key, key.Text.toString());
}
