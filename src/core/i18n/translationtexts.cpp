// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/translationtexts.h"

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
    return builtInText;
}

void TTranslationTexts::Reset()
{
    FTexts.clear();
    if (!FTable)
        return;
    for (const TTranslationKey &key : FTable->Keys)
        FTexts.insert(key.Key, key.Text.toString());
}
