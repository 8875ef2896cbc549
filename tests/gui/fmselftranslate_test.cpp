// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/i18n/fmselftranslate.h"

#include <functional>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/i18n/varnolttranslator.h"
#include "gui/app/dialogrunner.h"
#include "support/localhttpserver.h"
#include "support/qtprinters.h"

namespace
{

// What the hook saw of the message boxes and file dialogs shown while the editor ran.
struct TShown
{
    // Texts of every message box in the order shown. Tests compare the whole list, so an extra or
    // a missing box fails them.
    QStringList Messages;
    // Counted so a test can check that a failed save opened exactly one file dialog.
    int FileDialogs = 0;
};

// Each test gets a fresh translator whose only search path is a temporary folder. Language files a
// test writes there are the user files the translator finds, and none of them reach another test.
class SelfTranslateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The translator is reset before the path list is set, so the temporary folder is its only
        // path.
        ResetTranslator();
        Translator().SetPathList({FDir.path()});
    }

    void TearDown() override
    {
        // The hook is removed first because it holds a reference to a TShown that lives in the
        // test body.
        TDialogRunner::ResetHook();
        ResetTranslator();
        // Some tests switch the locale with UseLocale, so English is restored for the next test.
        QuorvexTest::UseEnglishLocale();
    }

    QString settingsFile(const QString &name) const { return FDir.filePath(name); }

    // The lines the translator gives for a built-in language. Tests use them as the expected grid
    // and file content.
    static QStringList builtIn(const char *code)
    {
        QStringList lines;
        Translator().GetLanguageFile(QString::fromLatin1(code), lines);
        return lines;
    }

    // Column 0 holds source texts and column 1 translations. The loop checks grid first, so a
    // missing grid gives an empty list.
    static QStringList gridTexts(const TfmSelfTranslate &editor, int column)
    {
        const auto *grid = editor.findChild<QTableWidget *>(u"listTranslation"_qs);
        QStringList texts;
        for (int row = 0; grid && row < grid->rowCount(); ++row)
            texts << grid->item(row, column)->text();
        return texts;
    }

    // Gives -1 when no row has that source text, which is why callers assert the result is at
    // least 0.
    static int rowOfSource(const TfmSelfTranslate &editor, const QString &source)
    {
        return int(gridTexts(editor, 0).indexOf(source));
    }

    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failure. The streamed code names the language that was missing.
    static void select(const TfmSelfTranslate &editor, const QString &list, const QString &code)
    {
        auto *combo = editor.findChild<QComboBox *>(list);
        ASSERT_NE(combo, nullptr);
        // findData matches the item data, which is the language code, not the caption.
        const int index = combo->findData(code);
        ASSERT_GE(index, 0) << code.toStdString();
        combo->setCurrentIndex(index);
    }

    // The editor's own dialogs: message boxes answer `answer`, file dialogs `fileAnswer`.
    void hookDialogs(TShown &shown, QMessageBox::StandardButton answer,
                     const std::function<int(QFileDialog &)> &fileAnswer = {},
                     const std::function<int(TfmSelfTranslate &)> &editorAnswer = {})
    {
        // answer and both callbacks are captured by value, so the hook stays valid after
        // hookDialogs returns. shown is captured by reference, so the caller's TShown must outlive
        // the hook until the next SetHook or TearDown.
        TDialogRunner::SetHook([=, &shown](QDialog &dialog) -> int {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                shown.Messages << box->text();
                // The standard button is returned as the dialog's result, as QMessageBox::exec
                // would return it.
                return answer;
            }
            if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
                ++shown.FileDialogs;
                // Without a callback, every file dialog is cancelled.
                return fileAnswer ? fileAnswer(*files) : int(QDialog::Rejected);
            }
            // ShowSelfTranslate runs the editor through the same runner, so editorAnswer acts as
            // the user inside it.
            if (auto *editor = qobject_cast<TfmSelfTranslate *>(&dialog))
                return editorAnswer ? editorAnswer(*editor) : int(QDialog::Rejected);
            return int(QDialog::Rejected);
        });
    }

    QTemporaryDir FDir;
};

} // namespace

// With a Swiss German locale and German UI, create mode targets de-ch with de as reference. Saving
// writes the reference lines unchanged as a user file, and the send question comes once, answered
// No.
TEST_F(SelfTranslateTest, NewTranslationStartsFromItsReferenceAndIsSavedInTheSettingsFolder)
{
    QuorvexTest::UseLocale("de_CH");
    Translator().SetLanguage(u"de"_qs);
    TShown shown;
    // The callback runs while ShowSelfTranslate is still inside the editor, so these checks see
    // its first state.
    hookDialogs(shown, QMessageBox::No, {}, [&](TfmSelfTranslate &editor) {
        EXPECT_TRUE(editor.findChild<QRadioButton *>(u"rbCreateNewTranslation"_qs)->isChecked());
        EXPECT_EQ(editor.TargetLanguage(), u"de-ch"_qs) << "the user's own language-country";
        EXPECT_EQ(editor.ReferenceLanguage(), u"de"_qs);
        EXPECT_EQ(editor.Grid().Lines(), builtIn("de"));
        const int browse = rowOfSource(editor, u"Durchsuchen"_qs);
        EXPECT_GE(browse, 0) << "source texts are the German texts";
        editor.findChild<QPushButton *>(u"btSave"_qs)->click();
        // Returns whatever result clicking Save left on the editor, which ShowSelfTranslate then
        // acts on.
        return editor.result();
    });
    const QString language =
        TfmSelfTranslate::ShowSelfTranslate(u"de"_qs, u"Quorvex"_qs, u"4.0.0.0"_qs, u"http://127.0.0.1:9/x"_qs);
    EXPECT_EQ(language, u"de-ch"_qs);
    // The language now resolves to a file in the settings folder instead of a built-in
    // translation.
    EXPECT_EQ(Translator().GetTranslationType(u"de-ch"_qs), TTranlationLanguageFileType::tlftFile);
    QStringList saved;
    Translator().GetLanguageFile(u"de-ch"_qs, saved);
    EXPECT_EQ(saved, builtIn("de"));
    EXPECT_EQ(shown.Messages, QStringList{u"Möchten Sie uns die Sprachdatei senden, damit sie in die offizielle "
                                          u"Version aufgenommen wird?"_qs})
        << "the send question, in the current language";
}

// EditExisting hides the new-language locale box and targets the current language. Every editable
// row has its source equal to its translation, because the edited file is also its own reference.
TEST_F(SelfTranslateTest, EditModeShowsTheFileWithItsOwnTextsAsSource)
{
    Translator().SetLanguage(u"fr"_qs);
    TfmSelfTranslate editor(u"Quorvex"_qs, u"4.0.0.0"_qs, QString(), TfmSelfTranslate::TMode::EditExisting);
    // isVisibleTo is used because the editor itself is never shown here.
    EXPECT_FALSE(editor.findChild<QComboBox *>(u"cbLanguageLocale"_qs)->isVisibleTo(&editor));
    EXPECT_EQ(editor.TargetLanguage(), u"fr"_qs);
    const QStringList sources = gridTexts(editor, 0);
    const QStringList translations = gridTexts(editor, 1);
    ASSERT_EQ(sources.size(), builtIn("fr").size());
    EXPECT_TRUE(sources.contains(u"Parcourir"_qs));
    // Only editable rows are compared; section rows are read-only, as the next test checks.
    for (qsizetype row = 0; row < sources.size(); ++row) {
        if (editor.Grid().Rows().at(row).Editable) {
            EXPECT_EQ(sources.at(row), translations.at(row));
        }
    }
    EXPECT_EQ(editor.windowTitle(), u"Traduisez vous-même ! (Merci d'avance !)"_qs);
}

// An edit marks the editor dirty, and choosing another existing language does not reload the grid.
// Only Load throws the edit away and fills the grid from the chosen list.
TEST_F(SelfTranslateTest, EditsSurviveAChangeOfListUntilLoad)
{
    Translator().SetLanguage(u"de"_qs);
    TfmSelfTranslate editor(u"Quorvex"_qs, u"4.0.0.0"_qs, QString(), TfmSelfTranslate::TMode::CreateNew);
    select(editor, u"cbLanguageLocale"_qs, u"de-ch"_qs);
    auto *grid = editor.findChild<QTableWidget *>(u"listTranslation"_qs);
    const int browse = rowOfSource(editor, u"Durchsuchen"_qs);
    ASSERT_GE(browse, 0);
    const int section = rowOfSource(editor, u"[TfmMain]"_qs);
    ASSERT_GE(section, 0);
    // Section rows such as [TfmMain] must not be editable in the translation column.
    EXPECT_FALSE(grid->item(section, 1)->flags() & Qt::ItemIsEditable) << "section rows are read-only";
    EXPECT_TRUE(grid->item(browse, 1)->flags() & Qt::ItemIsEditable);

    grid->item(browse, 1)->setText(u"Suchen"_qs);
    EXPECT_TRUE(editor.Dirty());
    select(editor, u"cbExistingLanguageLocale"_qs, u"fr"_qs);
    EXPECT_EQ(grid->item(browse, 1)->text(), u"Suchen"_qs) << "no reload after an edit";
    // Grid().Lines() reflects an edit at once, in the "key = text" form of the language file.
    EXPECT_TRUE(editor.Grid().Lines().contains(u"10003 = Suchen"_qs));

    // The existing list now points at fr, so Load brings the fr texts, which replace the edit.
    editor.findChild<QPushButton *>(u"btLoad"_qs)->click();
    EXPECT_FALSE(editor.Grid().Lines().contains(u"10003 = Suchen"_qs));
    EXPECT_TRUE(editor.Grid().Lines().contains(u"10003 = Parcourir"_qs)) << "de-ch has no file: the reference";
}

// The only search path is a folder that does not exist, so saving there fails. The editor then
// shows the Italian error and opens one file dialog: cancelling leaves it unaccepted, and picking
// a file writes there and accepts.
TEST_F(SelfTranslateTest, FailedSaveAsksForAnotherFile)
{
    Translator().SetPathList({FDir.filePath(u"missing/folder"_qs)});
    Translator().SetLanguage(u"it"_qs);
    // chosen.lng is never removed between cases. The cancel case must run first, since it expects
    // the file not to exist.
    const QString elsewhere = FDir.filePath(u"chosen.lng"_qs);
    struct Case
    {
        const char *name;
        bool chooseFile;
        bool saved;
    };
    const Case cases[] = {{"the user cancels the save dialog", false, false},
                          {"the user picks another file", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TShown shown;
        hookDialogs(shown, QMessageBox::No, [&](QFileDialog &files) {
            EXPECT_EQ(files.windowTitle(), u"Save the language file"_qs);
            if (!c.chooseFile)
                return int(QDialog::Rejected);
            // The file is selected before Accepted is returned, so the editor can read the chosen
            // path from the dialog afterwards.
            files.selectFile(elsewhere);
            return int(QDialog::Accepted);
        });
        TfmSelfTranslate editor(u"Quorvex"_qs, u"4.0.0.0"_qs, QString(), TfmSelfTranslate::TMode::EditExisting);
        editor.findChild<QPushButton *>(u"btSave"_qs)->click();
        ASSERT_FALSE(shown.Messages.isEmpty());
        EXPECT_EQ(shown.Messages.first(),
                  u"Impossibile salvare il file di lingua. Scegli un'altra posizione"_qs);
        EXPECT_EQ(shown.FileDialogs, 1);
        EXPECT_EQ(editor.result() == QDialog::Accepted, c.saved);
        EXPECT_EQ(QFile::exists(elsewhere), c.saved);
    }
}

// SendLanguageFile returns true for a 200 answer and shows the server's body under a translated
// prefix. A refused connection and an error status both show the failure text. An empty URL
// returns false and shows nothing.
TEST_F(SelfTranslateTest, SendingShowsTheAnswerOrTheFailure)
{
    TLocalHttpServer server;
    server.SetRoute("/lib/translate.php", {200, "OK", true, -1});
    QFile file(settingsFile(u"de-ch.lng"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal user file, with one section and one key, to be sent.
    file.write("[TfmMain]\n10003 = Suchen\n");
    file.close();

    struct Case
    {
        const char *name;
        QString language;
        QString url;
        bool sent;
        QString message;
    };
    const Case cases[] = {
        {"the answer under the translated prefix", u"de"_qs, server.Url(u"/lib/translate.php"_qs), true,
         u"Antwort erhalten:\nOK"_qs},
        {"the failure message names the support address", u"en"_qs, TLocalHttpServer::RefusingUrl(), false,
         u"Unable to send the file. Please send it by e-mail to support@quorvex.example"_qs},
        {"an error status is a failure", u"en"_qs, server.Url(u"/missing"_qs), false,
         u"Unable to send the file. Please send it by e-mail to support@quorvex.example"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Translator().SetLanguage(c.language);
        TShown shown;
        hookDialogs(shown, QMessageBox::Ok);
        EXPECT_EQ(TfmSelfTranslate::SendLanguageFile(u"de-ch"_qs, file.fileName(), u"Quorvex"_qs, u"4.0.0.0"_qs,
                                                     c.url),
                  c.sent);
        EXPECT_EQ(shown.Messages, QStringList{c.message});
    }
    // The refused URL never reaches the server, so only the first and third cases count as
    // requests.
    EXPECT_EQ(server.Requests().size(), 2);

    TShown shown;
    hookDialogs(shown, QMessageBox::Ok);
    EXPECT_FALSE(TfmSelfTranslate::SendLanguageFile(u"de-ch"_qs, file.fileName(), u"Quorvex"_qs, u"4.0.0.0"_qs,
                                                    QString()));
    EXPECT_TRUE(shown.Messages.isEmpty()) << "sending is off: nothing is sent or shown";
}
