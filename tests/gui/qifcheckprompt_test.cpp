// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/qifcheckprompt.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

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
            return FAnswer;
        }
        return QMessageBox::Ok;
    }

    QTemporaryDir FFolder;
    std::unique_ptr<TfmMain> FWindow;
    QString FSaveFile;
    QMessageBox::StandardButton FAnswer = QMessageBox::Save;
    QStringList FWarnings;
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
