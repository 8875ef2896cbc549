// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <gtest/gtest.h>

#include <algorithm>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "core/i18n/keytables.h"
#include "core/i18n/languagefile.h"
#include "core/i18n/translationtexts.h"
#include "core/i18n/varnolttranslator.h"
#include "support/qtprinters.h"

namespace
{

// Every test below repeats its checks for each of these codes. The menu test in
// languagechoices_test.cpp expects this same list.
const char *const builtInLanguages[] = {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"};

// The built-in file of a language, read by a translator without disk folders.
TLanguageFile builtInFile(const char *code)
{
    TVarnoltTranslator translator(u"Quorvex"_qs);
    QStringList lines;
    // The lines are returned through the out parameter, and TLanguageFile::Parse splits them into
    // named sections.
    translator.GetLanguageFile(QString::fromLatin1(code), lines);
    return TLanguageFile::Parse(lines);
}

// The placeholders of a text in the order they stand.
QStringList placeholdersInOrder(const QString &text)
{
    // Only %s and %d are recognised, so the checks below compare just those two kinds of
    // placeholder.
    static const QRegularExpression placeholder(u"%[sd]"_qs);
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}

QStringList placeholders(const QString &text)
{
    QStringList found = placeholdersInOrder(text);
    // Sorting compares which placeholders appear and how often, but lets a translation change
    // their order.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

// Every built-in file must open with the credits section and hold no section twice. For each
// window table it must hold every key, exactly once, with text, and with the same placeholders as
// the built-in text, and it must hold no key the table lacks.
TEST(BuiltInLanguages, EveryFileHoldsEveryKeyOfEveryWindow)
{
    for (const char *code : builtInLanguages) {
        SCOPED_TRACE(code);
        const TLanguageFile file = builtInFile(code);
        ASSERT_FALSE(file.Sections().isEmpty());
        EXPECT_EQ(file.Sections().first().Name, u"credits"_qs);
        QSet<QString> sectionNames;
        for (const TLanguageSection &section : file.Sections())
            sectionNames.insert(section.Name.toLower());
        EXPECT_EQ(sectionNames.size(), file.Sections().size()) << "a repeated section hides its second copy";

        for (const TTranslationKeyTable &table : TranslationKeyTables()) {
            SCOPED_TRACE(table.Section.toString().toStdString());
            const QStringList *lines = file.Section(table.Section);
            ASSERT_NE(lines, nullptr);
            QMap<quint16, QString> texts;
            for (const QString &line : *lines) {
                const TLanguageEntry entry = TLanguageFile::ParseEntry(line);
                EXPECT_NE(FindTranslationKey(table, entry.Key), nullptr) << "unknown key: " << line.toStdString();
                EXPECT_FALSE(texts.contains(entry.Key)) << "repeated key: " << line.toStdString();
                texts.insert(entry.Key, entry.Value);
            }
            for (const TTranslationKey &key : table.Keys) {
                SCOPED_TRACE(key.Key);
                ASSERT_TRUE(texts.contains(key.Key)) << "missing: " << key.Text.toString().toStdString();
                EXPECT_FALSE(texts.value(key.Key).isEmpty());
                // The sorted comparison allows reordering here; the next test forbids it for the
                // prompt whose formats are filled in order.
                EXPECT_EQ(placeholders(texts.value(key.Key)), placeholders(key.Text.toString()));
            }
        }
    }
}

// The warning before a save fills its formats in order (a finding's record, line and text; a date
// and its pattern), so no language may move a placeholder: every value would land in another's
// place.
TEST(BuiltInLanguages, FormatsFilledInOrderKeepTheOrderOfTheirPlaceholders)
{
    // The table is looked up by its window name; a null result would mean the name no longer
    // matches any table.
    const TTranslationKeyTable *table = FindTranslationKeyTable(u"TQIFCheckPrompt");
    ASSERT_NE(table, nullptr);
    for (const char *code : builtInLanguages) {
        SCOPED_TRACE(code);
        const TLanguageFile file = builtInFile(code);
        const QStringList *lines = file.Section(table->Section);
        ASSERT_NE(lines, nullptr);
        qsizetype checked = 0;
        for (const QString &line : *lines) {
            const TLanguageEntry entry = TLanguageFile::ParseEntry(line);
            const TTranslationKey *key = FindTranslationKey(*table, entry.Key);
            ASSERT_NE(key, nullptr) << line.toStdString();
            // Here the placeholders are compared in their written order, so a translation that
            // swaps %s and %d fails.
            EXPECT_EQ(placeholdersInOrder(entry.Value), placeholdersInOrder(key->Text.toString())) << line.toStdString();
            ++checked;
        }
        // Each line's key was found in the table, and the first test forbids repeated keys, so
        // this count matching the table's size means every key of the prompt was compared.
        EXPECT_EQ(checked, table->Keys.size());
    }
}

TEST(BuiltInLanguages, CreditsNameTheTranslatorAndAContact)
{
    for (const char *code : builtInLanguages) {
        SCOPED_TRACE(code);
        const TLanguageFile file = builtInFile(code);
        const QStringList *credits = file.Section(u"credits");
        ASSERT_NE(credits, nullptr);
        QSet<quint16> keys;
        for (const QString &line : *credits)
            keys.insert(TLanguageFile::ParseEntry(line).Key);
        // The set must equal exactly keys 1 and 2, so a missing key or an extra key fails; a key
        // repeated within credits collapses into the set and is not caught here.
        EXPECT_EQ(keys, (QSet<quint16>{1, 2}));
    }
}

// The English file must repeat each built-in text unchanged, so loading English changes nothing on
// screen.
TEST(BuiltInLanguages, EnglishFileHoldsTheBuiltInTexts)
{
    const TLanguageFile file = builtInFile("en");
    for (const TTranslationKeyTable &table : TranslationKeyTables()) {
        SCOPED_TRACE(table.Section.toString().toStdString());
        const QStringList *lines = file.Section(table.Section);
        ASSERT_NE(lines, nullptr);
        for (const QString &line : *lines) {
            const TLanguageEntry entry = TLanguageFile::ParseEntry(line);
            const TTranslationKey *key = FindTranslationKey(table, entry.Key);
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(entry.Value, key->Text.toString());
        }
    }
}

TEST(TranslationTexts, StartsFromTheBuiltInTextsAndTakesOnlyKnownKeys)
{
    TTranslationTexts texts(u"tfmmain");
    ASSERT_NE(texts.Table(), nullptr);
    EXPECT_EQ(texts.Text(TMainKey::BrowseButton), u"Browse"_qs);
    // Set accepts only a key of this window's table and returns whether it took the text; rejected
    // keys leave the texts unchanged.
    EXPECT_TRUE(texts.Set(10003, u"Durchsuchen"_qs));
    EXPECT_FALSE(texts.Set(10008, u"Konvertieren"_qs)) << "10008 is no key of the main window";
    EXPECT_FALSE(texts.Set(32010, u"Speichern"_qs)) << "a key of another window";
    EXPECT_EQ(texts.Text(TMainKey::BrowseButton), u"Durchsuchen"_qs);
    EXPECT_TRUE(texts.Text(quint16(10008)).isEmpty());
    // TranslateBuiltIn maps a built-in English text to the current translation of its key, and
    // returns any other text as it is.
    EXPECT_EQ(texts.TranslateBuiltIn(u"Browse"_qs), u"Durchsuchen"_qs) << "a message handed over in English";
    EXPECT_EQ(texts.TranslateBuiltIn(u"Loaded row: 7"_qs), u"Loaded row: 7"_qs) << "texts without a key stay";
    // Reset drops the set translations and brings back the built-in texts.
    texts.Reset();
    EXPECT_EQ(texts.Text(TMainKey::BrowseButton), u"Browse"_qs);

    TTranslationTexts unknown(u"TfmNoSuchWindow");
    // A window name without a table yields no table, and Set then refuses every key.
    EXPECT_EQ(unknown.Table(), nullptr);
    EXPECT_FALSE(unknown.Set(1, u"x"_qs));
}
