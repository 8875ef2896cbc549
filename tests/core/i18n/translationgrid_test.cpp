// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/i18n/translationgrid.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/i18n/varnolttranslator.h"
#include "support/qtprinters.h"

namespace
{

// Makes a temporary folder the translator's only search folder. Files the tests write there are
// then found by the code under test, and a code with no file falls back to its built-in
// translation.
class TranslationGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FTranslator.SetPathList({FDir.path()});
    }

    // A failed ASSERT here only ends this helper; the calling test carries on and fails later on
    // the missing content.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(FDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(FDir.filePath(name));
        // An unreadable file gives an empty array, so the comparison fails in the test instead of
        // crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads the lines the translator gives for a code. The tests only use it for codes with no
    // file in the folder, so it yields the built-in text.
    QStringList builtIn(const char *code) const
    {
        QStringList lines;
        FTranslator.GetLanguageFile(QString::fromLatin1(code), lines);
        return lines;
    }

    QTemporaryDir FDir;
    TVarnoltTranslator FTranslator{u"Quorvex"_qs};
    TTranslationGrid FGrid;
};

} // namespace

TEST_F(TranslationGridTest, NewTranslationStartsAsACopyOfItsReference)
{
    // "de-ch" has neither a file nor a built-in translation, so the grid starts from the "de"
    // reference lines. On each editable row the value is then the same as the source.
    FGrid.Load(FTranslator, u"de-ch"_qs, u"de"_qs);
    EXPECT_EQ(FGrid.Lines(), builtIn("de"));
    for (const TTranslationRow &row : FGrid.Rows()) {
        if (row.Editable) {
            EXPECT_EQ(row.Source, row.Value) << row.Key.toStdString();
        }
    }
    const auto browse = std::find_if(FGrid.Rows().cbegin(), FGrid.Rows().cend(),
                                     [](const TTranslationRow &row) { return row.Key == u"10003"; });
    ASSERT_NE(browse, FGrid.Rows().cend());
    EXPECT_EQ(browse->Source, u"Durchsuchen"_qs);

    // Saving into the search folder makes the translator report a file for "de-ch" from then on,
    // and it reads back exactly the reference lines.
    ASSERT_TRUE(FGrid.Save(FDir.filePath(u"de-ch.lng"_qs)).Ok());
    EXPECT_EQ(FTranslator.GetTranslationType(u"de-ch"_qs), TTranlationLanguageFileType::tlftFile);
    QStringList saved;
    FTranslator.GetLanguageFile(u"de-ch"_qs, saved);
    EXPECT_EQ(saved, builtIn("de"));
}

TEST_F(TranslationGridTest, SourceTextsComeFromTheReferenceBySectionAndKey)
{
    // The target holds a key the reference lacks (10099), a line with no '=', and a blank line.
    // The reference puts 32010 in the wrong section.
    writeFile(u"xx.lng"_qs, "[credits]\n1 = Ana\n\n[TfmMain]\n10003 = Navegar\n10099 = propio\n[TfmSelfTranslate]\n"
                            "32010 = Gravar\ntext without key\n");
    writeFile(u"ref.lng"_qs, "[credits]\n1 = Jean\n[TfmMain]\n10003 = Parcourir\n32010 = (wrong section)\n"
                             "[TfmSelfTranslate]\n32010 = Enregistrer\n");
    // There is one row per target line. Sources are looked up in the reference by section and key
    // together, so the stray 32010 under «TfmMain» is never used. A key the reference lacks shows
    // the target's own text as its source.
    FGrid.Load(FTranslator, u"xx"_qs, u"ref"_qs);

    struct Expected
    {
        QString source;
        QString key;
        QString value;
        bool editable;
    };
    const Expected expected[] = {
        {u"[credits]"_qs, {}, {}, false},
        {u"Jean"_qs, u"1"_qs, u"Ana"_qs, true},
        {QString(), {}, {}, false},
        {u"[TfmMain]"_qs, {}, {}, false},
        {u"Parcourir"_qs, u"10003"_qs, u"Navegar"_qs, true},
        {u"propio"_qs, u"10099"_qs, u"propio"_qs, true}, // the reference lacks the key
        {u"[TfmSelfTranslate]"_qs, {}, {}, false},
        {u"Enregistrer"_qs, u"32010"_qs, u"Gravar"_qs, true},
        {u"text without key"_qs, {}, {}, false},
    };
    ASSERT_EQ(FGrid.Rows().size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < FGrid.Rows().size(); ++i) {
        SCOPED_TRACE(i);
        const TTranslationRow &row = FGrid.Rows().at(i);
        EXPECT_EQ(row.Source, expected[i].source);
        EXPECT_EQ(row.Key, expected[i].key);
        EXPECT_EQ(row.Value, expected[i].value);
        EXPECT_EQ(row.Editable, expected[i].editable);
        if (!row.Editable) {
            // Headers, blank lines and lines without a key refuse edits, and SetValue reports
            // false.
            EXPECT_FALSE(FGrid.SetValue(i, u"edited"_qs)) << "section rows are read-only";
        }
    }
}

TEST_F(TranslationGridTest, EditedValuesAreSavedAsEntryLines)
{
    writeFile(u"xx.lng"_qs, "[TfmMain]\n10003=Browse\n10015 =  Transactions \n");
    FGrid.Load(FTranslator, u"xx"_qs, u"xx"_qs);
    ASSERT_EQ(FGrid.Rows().size(), 3);
    EXPECT_TRUE(FGrid.SetValue(1, u"Fureter"_qs));
    EXPECT_TRUE(FGrid.SetValue(2, u"Two\r\nlines"_qs));
    // The grid holds only rows 0 to 2, so index 3 is out of range and is refused.
    EXPECT_FALSE(FGrid.SetValue(3, u"out of range"_qs));
    EXPECT_EQ(FGrid.Rows().at(1).Source, u"Browse"_qs) << "the source column keeps the reference text";

    ASSERT_TRUE(FGrid.Save(FDir.filePath(u"xx.lng"_qs)).Ok());
    // Save writes every entry as "key = value", with the spacing normalised and the value trimmed.
    // The CR LF inside an edited value becomes a single space, so each entry stays on one line.
    // Lines end in LF.
    EXPECT_EQ(readFile(u"xx.lng"_qs), QByteArray("[TfmMain]\n10003 = Fureter\n10015 = Two lines\n"));
}

TEST_F(TranslationGridTest, LanguagesWithoutTranslationLoadNothing)
{
    // Empty codes are not turned into the current language here. With nothing loaded, Save returns
    // Empty and creates no file.
    FGrid.Load(FTranslator, QString(), QString());
    EXPECT_TRUE(FGrid.Rows().isEmpty()) << "empty codes do not mean the current language here";
    const TLanguageFileSaveResult empty = FGrid.Save(FDir.filePath(u"empty.lng"_qs));
    EXPECT_EQ(empty.Code, TLanguageFileSaveResult::TCode::Empty);
    EXPECT_FALSE(QFile::exists(FDir.filePath(u"empty.lng"_qs)));

    FGrid.Load(FTranslator, u"fr"_qs, u"fr"_qs);
    const qsizetype frenchRows = FGrid.Rows().size();
    ASSERT_GT(frenchRows, 0);
    // Neither "ja" nor "nl" has a file or a built-in translation, so Load changes nothing and the
    // French rows stay.
    FGrid.Load(FTranslator, u"ja"_qs, u"nl"_qs);
    EXPECT_EQ(FGrid.Rows().size(), frenchRows) << "the grid keeps what it showed";

    // An empty target file counts as no translation, so the grid shows the "it" reference lines
    // instead.
    writeFile(u"xx.lng"_qs, "");
    FGrid.Load(FTranslator, u"xx"_qs, u"it"_qs);
    EXPECT_EQ(FGrid.Lines(), builtIn("it")) << "an empty target file starts from the reference";
}

TEST_F(TranslationGridTest, SaveReportsAFileThatCannotBeWritten)
{
    // The rows are filled directly from lines, without the translator. The save path points into
    // folders that do not exist, so opening the file fails and the result carries details.
    FGrid.LoadLines({u"[TfmMain]"_qs, u"10003 = x"_qs}, {}, {});
    const TLanguageFileSaveResult result = FGrid.Save(FDir.filePath(u"missing/folder/xx.lng"_qs));
    EXPECT_EQ(result.Code, TLanguageFileSaveResult::TCode::WriteFailed);
    EXPECT_FALSE(result.Details.isEmpty());
}
