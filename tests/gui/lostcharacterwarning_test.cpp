// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/lostcharacterwarning.h"

#include <memory>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/output/qiftargets.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "support/qtprinters.h"

namespace
{

// Two payees that no Windows code page of a Western locale holds, one that every page holds.
const QByteArray statement = "\xEF\xBB\xBF"
                             "Date,Description,Amount\r\n"
                             "01/15/2024,\xD0\x9C\xD0\xB0\xD0\xB3\xD0\xB0\xD0\xB7\xD0\xB8\xD0\xBD,-9.00\r\n"
                             "01/16/2024,\xE8\xB6\x85\xE5\xB8\x82,-5.00\r\n"
                             "01/17/2024,PAYROLL ACME,20.50\r\n";

// Each of these is expected verbatim, between « and » in the warning text and after a P in the
// written file.
const QString cyrillic = QStringLiteral("\u041C\u0430\u0433\u0430\u0437\u0438\u043D");
const QString chinese = QStringLiteral("\u8D85\u5E02");

// Each test writes the statement, builds a main window, picks the fixture's target and the Western
// encoding, then loads the file. The window therefore holds transactions before any save.
class LostCharacterWarningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile in(folder.filePath(QStringLiteral("statement.csv")));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(statement);
        in.close();
        window = std::make_unique<TfmMain>();
        targetBox = window->findChild<QComboBox *>(QStringLiteral("cbTarget"));
        encodingBox = window->findChild<QComboBox *>(QStringLiteral("QIFOutputEncoding"));
        ASSERT_NE(targetBox, nullptr);
        ASSERT_NE(encodingBox, nullptr);
        targetBox->setCurrentIndex(QIFTargetQuicken2018Win);
        encodingBox->setCurrentText(QStringLiteral("Western"));
        window->LoadFiles({in.fileName()});
    }
    void TearDown() override
    {
        TDialogRunner::ResetHook();
        window.reset();
    }

    // Answers the warning with the button named button (after choosing utf8Target in its box),
    // the save dialog with out.qif, message boxes with OK; notes what the warning said.
    void Answer(const QString &button, const QString &utf8Target = QString())
    {
        // this is captured, so what the dialogs show lands in fixture fields. Each call replaces
        // the earlier hook.
        TDialogRunner::SetHook([this, button, utf8Target](QDialog &dialog) {
            if (auto *warning = qobject_cast<TLostCharacterWarning *>(&dialog)) {
                ++warnings;
                warningText = warning->findChild<QLabel *>(QStringLiteral("laLostTexts"))->text();
                auto *targets = warning->findChild<QComboBox *>(QStringLiteral("cbUtf8Target"));
                // Every offered target is recorded in order, since the test compares the exact
                // list.
                for (int i = 0; i < targets->count(); ++i)
                    offeredTargets << targets->itemText(i);
                // An empty utf8Target leaves the box at its current choice.
                if (!utf8Target.isEmpty())
                    targets->setCurrentText(utf8Target);
                // The button is clicked inside the hook, and the warning's result after that click
                // is returned as the dialog's result.
                warning->findChild<QPushButton *>(button)->click();
                return warning->result();
            }
            if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
                ++saveDialogs;
                // Every accepted save dialog writes to OutPath.
                files->selectFile(OutPath());
                return int(QDialog::Accepted);
            }
            // Any other dialog, such as a message box, is answered OK.
            return int(QMessageBox::Ok);
        });
    }
    QString OutPath() const { return folder.filePath(QStringLiteral("out.qif")); }

    QTemporaryDir folder;
    std::unique_ptr<TfmMain> window;
    QComboBox *targetBox = nullptr;
    QComboBox *encodingBox = nullptr;
    // Reset by the test before each case, together with saveDialogs and offeredTargets.
    int warnings = 0;
    int saveDialogs = 0;
    QString warningText;
    QStringList offeredTargets;
};

// For each of the four buttons, the warning appears once, names both non-Latin payees and offers
// the UTF-8 targets. The button decides the boxes' state afterwards and whether the file is
// written, and how.
TEST_F(LostCharacterWarningTest, EveryChoiceDecidesWhatIsWritten)
{
    const struct
    {
        const char *name;
        QString button;
        QString utf8Target;
        QString target; // the target box afterwards
        QString encoding; // the encoding box afterwards
        bool written;
        bool keepsText; // the written file holds the payees as they are
    } cases[] = {
        {"switch to a UTF-8 target", u"btSwitchTarget"_qs, u"Skrooge"_qs, u"Skrooge"_qs, u"Western"_qs, true, true},
        {"keep the target, write UTF-8", u"btUtf8Encoding"_qs, {}, u"Quicken 2018+ Win"_qs, u"UTF-8"_qs, true, true},
        {"save anyway", u"btSaveAnyway"_qs, {}, u"Quicken 2018+ Win"_qs, u"Western"_qs, true, false},
        {"cancel writes nothing and asks for no file", u"btCancel"_qs, {}, u"Quicken 2018+ Win"_qs, u"Western"_qs,
         false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The output and both boxes are reset for each case. Switching the target or the encoding
        // changes the boxes, and a file left by an earlier case would make exists true.
        QFile::remove(OutPath());
        targetBox->setCurrentIndex(QIFTargetQuicken2018Win);
        encodingBox->setCurrentText(u"Western"_qs);
        warnings = saveDialogs = 0;
        offeredTargets.clear();
        Answer(c.button, c.utf8Target);
        window->btSaveClick();

        EXPECT_EQ(warnings, 1);
        // Only the two non-Latin payees count; the ASCII payee is not among the texts.
        EXPECT_TRUE(warningText.startsWith(u"2 texts hold characters that Quicken 2018+ Win (code page 1252)"_qs))
            << warningText.toStdString();
        EXPECT_TRUE(warningText.contains(u"\u00AB"_qs + cyrillic + u"\u00BB"_qs));
        EXPECT_TRUE(warningText.contains(u"\u00AB"_qs + chinese + u"\u00BB"_qs));
        EXPECT_EQ(offeredTargets, (QStringList {u"GnuCash"_qs, u"KMyMoney"_qs, u"Skrooge"_qs, u"HomeBank"_qs}));
        EXPECT_EQ(targetBox->currentText(), c.target);
        EXPECT_EQ(encodingBox->currentText(), c.encoding);
        // Cancel ends the save before the file dialog, so none is opened.
        EXPECT_EQ(saveDialogs, c.written ? 1 : 0);
        QFile out(OutPath());
        ASSERT_EQ(out.exists(), c.written);
        if (!c.written)
            continue;
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(out.readAll());
        // QIF payee lines start with P. After "save anyway" the payees no longer appear and
        // question marks stand in the written line.
        EXPECT_EQ(text.contains(u"P"_qs + cyrillic), c.keepsText);
        EXPECT_EQ(text.contains(u"P"_qs + chinese), c.keepsText);
        EXPECT_EQ(text.contains(u"P???????"_qs), !c.keepsText);
        // The ASCII payee is written unchanged whenever a file is written.
        EXPECT_TRUE(text.contains(u"PPAYROLL ACME"_qs));
    }
}

// With UTF-8 encoding every character fits, so no warning appears and the hook's Cancel is never
// used. The save dialog opens once and the file is written.
TEST_F(LostCharacterWarningTest, NothingLostAsksNothing)
{
    encodingBox->setCurrentText(u"UTF-8"_qs);
    Answer(u"btCancel"_qs);
    window->btSaveClick();
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(QFile::exists(OutPath()));
}

} // namespace
