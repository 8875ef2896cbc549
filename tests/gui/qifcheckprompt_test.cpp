// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/qifcheckprompt.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/app/conversionsession.h"
#include "core/app/hinthelper.h"
#include "core/app/settingskeys.h"
#include "core/i18n/varnolttranslator.h"
#include "core/output/parsedtransactionview.h"
#include "core/output/qiftargets.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/app/lostcharacterwarning.h"
#include "support/qtprinters.h"

namespace
{

// A statement whose text was already damaged before it reached us: the default target's page
// holds every character, and yet a reader gets «??» where letters were.
const QByteArray statement = "Date,Description,Amount\r\n01/15/2024,CAF?? DE PARIS,-9.00\r\n";
// A payee the default target's page (1252 under the tests' locale) cannot hold.
const QByteArray cyrillicStatement = "Date,Description,Amount\r\n01/15/2024,Пятёрочка,-9.00\r\n";

class QIFCheckPromptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TParsedTransactionView::Reset();
        ASSERT_TRUE(FFolder.isValid());
        QFile file(FFolder.filePath(u"statement.csv"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(statement);
        file.close();
        FWindow = std::make_unique<TfmMain>();
        FWindow->LoadFiles({file.fileName()});
        TDialogRunner::SetHook([this](QDialog &dialog) { return Answer(dialog); });
    }
    void TearDown() override
    {
        TDialogRunner::ResetHook();
        FWindow.reset();
        TParsedTransactionView::Reset();
        // No language may reach the next test.
        TConversionSession::BindSettings();
        DeleteSetting(TSetting::Language);
        ResetTranslator();
        THintHelper::ResetTexts();
    }

    void Load(const QByteArray &bytes)
    {
        QFile file(FFolder.filePath(u"loaded.csv"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        FWindow->LoadFiles({file.fileName()});
    }

    // Saves to name; the check's warning is answered with answer. Whether the file was written.
    bool Save(const QString &name, QMessageBox::StandardButton answer)
    {
        FSaveFile = FFolder.filePath(name);
        FAnswer = answer;
        FWindow->btSaveClick();
        return QFileInfo::exists(FSaveFile);
    }

    int Answer(QDialog &dialog)
    {
        if (auto *lost = qobject_cast<TLostCharacterWarning *>(&dialog)) {
            ++FLostWarnings;
            lost->findChild<QPushButton *>(u"btSaveAnyway"_qs)->click();
            return lost->result();
        }
        if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
            files->selectFile(FSaveFile);
            return QDialog::Accepted;
        }
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (box && box->objectName() == u"QIFCheckPrompt") {
            FWarnings << box->text();
            FButtons = {box->button(QMessageBox::Save)->text(), box->button(QMessageBox::Cancel)->text()};
            return FAnswer;
        }
        return QMessageBox::Ok;
    }

    QTemporaryDir FFolder;
    std::unique_ptr<TfmMain> FWindow;
    QString FSaveFile;
    QMessageBox::StandardButton FAnswer = QMessageBox::Save;
    QStringList FWarnings;
    QStringList FButtons;
    int FLostWarnings = 0;
};

} // namespace

// The bytes about to be saved are checked first: the user sees what a reader would stumble on
// and may cancel (nothing written) or save all the same.
TEST_F(QIFCheckPromptTest, ShowsFindingsBeforeSaving)
{
    EXPECT_FALSE(Save(u"cancelled.qif"_qs, QMessageBox::Cancel));
    ASSERT_EQ(FWarnings.size(), 1);
    EXPECT_TRUE(FWarnings[0].contains(u"characters written as \"?\" or unreadable"_qs))
        << FWarnings[0].toStdString();
    EXPECT_TRUE(Save(u"anyway.qif"_qs, QMessageBox::Save));
    EXPECT_EQ(FWarnings.size(), 2);
}

// A target that holds every character of a sound statement gives nothing to show.
TEST_F(QIFCheckPromptTest, CleanFileSavesWithoutAWarning)
{
    QFile file(FFolder.filePath(u"cyrillic.csv"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cyrillicStatement);
    file.close();
    FWindow->LoadFiles({file.fileName()});
    auto *target = FWindow->findChild<QComboBox *>(u"cbTarget"_qs);
    ASSERT_NE(target, nullptr);
    target->setCurrentIndex(QIFTargetGnuCash);
    EXPECT_TRUE(Save(u"clean.qif"_qs, QMessageBox::Cancel));
    EXPECT_TRUE(FWarnings.isEmpty()) << FWarnings.join(u'\n').toStdString();
}

// Characters the code page cannot hold are asked about once, before the file name: having chosen
// to write them as «?», the user is not warned about them a second time.
TEST_F(QIFCheckPromptTest, LostTextsAcceptedAreNotWarnedAboutAgain)
{
    QFile file(FFolder.filePath(u"cyrillic.csv"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cyrillicStatement);
    file.close();
    FWindow->LoadFiles({file.fileName()});
    EXPECT_TRUE(Save(u"anyway.qif"_qs, QMessageBox::Cancel));
    EXPECT_EQ(FLostWarnings, 1);
    EXPECT_TRUE(FWarnings.isEmpty()) << FWarnings.join(u'\n').toStdString();
}

// The warning speaks the window's language: its header in the singular for one finding and
// counted for more, each finding in that language's words and quotes, the findings left out
// counted.
TEST_F(QIFCheckPromptTest, SpeaksTheWindowsLanguage)
{
    const auto statementOf = [](int damagedRows) {
        QByteArray bytes = "Date,Payee,Memo,Amount\r\n";
        for (int row = 1; row <= damagedRows; ++row)
            bytes += "01/" + QByteArray::number(10 + row) + "/2024,CAF?? " + QByteArray::number(row) + ",Lunch,-9.00\r\n";
        return bytes;
    };
    const struct Case {
        const char *name;
        QString language;
        int damagedRows;
        QStringList lines; // the warning's lines that show the language
    } cases[] = {
        {"German, one finding", u"de"_qs, 1,
         {u"Die QIF-Datei enthält 1 Stelle, über die ein Programm beim Einlesen stolpern kann:"_qs,
          u"Datensatz 1, Zeile 6: als „?“ geschriebene oder unlesbare Zeichen: „CAF?? 1“"_qs,
          u"Trotzdem speichern?"_qs}},
        {"German, more than are shown", u"de"_qs, 10,
         {u"Die QIF-Datei enthält 10 Stellen, über die ein Programm beim Einlesen stolpern kann:"_qs,
          u"Datensatz 8, Zeile 48: als „?“ geschriebene oder unlesbare Zeichen: „CAF?? 8“"_qs,
          u"… und 2 weitere"_qs, u"Trotzdem speichern?"_qs}},
        {"Russian, counted after a colon", u"ru"_qs, 3,
         {u"Мест в QIF-файле, которые могут вызвать проблемы при импорте: 3"_qs,
          u"запись 2, строка 12: символы, записанные как «?» или нечитаемые: «CAF?? 2»"_qs,
          u"Всё равно сохранить?"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Translator().SetLanguage(c.language);
        Load(statementOf(c.damagedRows));
        FWarnings.clear();
        EXPECT_FALSE(Save(u"cancelled.qif"_qs, QMessageBox::Cancel));
        ASSERT_EQ(FWarnings.size(), 1);
        const QStringList shown = FWarnings[0].split(u'\n');
        for (const QString &line : c.lines)
            EXPECT_TRUE(shown.contains(line)) << line.toStdString() << "\nnot in:\n" << FWarnings[0].toStdString();
        // Header, gap, at most eight findings, the count of the others, gap, question.
        const int findingLines = c.damagedRows > 8 ? 8 + 1 : c.damagedRows;
        EXPECT_EQ(shown.count(), 2 + findingLines + 2) << FWarnings[0].toStdString();
    }
}

// Save and Cancel come from Qt's own translations, which the window installs with its language.
TEST_F(QIFCheckPromptTest, ButtonsFollowTheLanguage)
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_de.qm"_qs))
        GTEST_SKIP() << "Qt's translations are not installed (Debian package qt6-translations-l10n)";
    Translator().SetLanguage(u"de"_qs);
    EXPECT_FALSE(Save(u"cancelled.qif"_qs, QMessageBox::Cancel));
    EXPECT_EQ(FButtons, (QStringList{u"Speichern"_qs, u"Abbrechen"_qs}));
}
