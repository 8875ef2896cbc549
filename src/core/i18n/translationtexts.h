// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/i18n/keytables.h"
#include "core/i18n/translatable.h"

// The current texts of one translatable window: the built-in English texts of its key table,
// replaced one by one as a language file's entries arrive. A window keeps one of these, forwards
// ITranslatable::Translate to Set and reads Text when it (re)applies its captions. Code without a
// window (a message shown by a class function) can hand the texts themselves to the translator.
// format with its placeholders (%s, %d) replaced by values in order; a placeholder without a
// value stays. A value is never searched for placeholders itself.
QString FillPlaceholders(QStringView format, const QStringList &values);

class TTranslationTexts : public ITranslatable
{
public:
    // An unknown section gives a window without keys: every Set is ignored.
    explicit TTranslationTexts(QStringView section);

    // ITranslatable: Set, the section name, nothing after the keys.
    void Translate(quint16 iKey, const QString &value) override { Set(iKey, value); }
    QString GetTranslateSectionName() const override { return FSection; }
    void PostTranslate() override {}

    // Replaces the text of a key of the table; false (and nothing changes) for any other key.
    bool Set(quint16 key, const QString &value);
    // The current text of a key; empty for a key the table does not hold.
    QString Text(quint16 key) const;
    template<typename Key>
    QString Text(Key key) const
    {
        return Text(static_cast<quint16>(key));
    }
    // The current text of the key whose built-in text is builtInText; builtInText itself when no
    // key has it. Lets a window translate the fixed messages that code without windows hands it.
    // A built-in text with placeholders (%s, %d) matches a message filled in from it: the
    // current text is filled with the same values, each value that is itself a built-in text
    // translated too («cannot write /a.qif: the file is read-only»).
    QString TranslateBuiltIn(const QString &builtInText) const;
    // Back to the built-in texts.
    void Reset();

    const TTranslationKeyTable *Table() const { return FTable; }

private:
    QString TranslateFilled(const QString &message) const;

    QString FSection;
    const TTranslationKeyTable *FTable = nullptr;
    QHash<quint16, QString> FTexts;
};
