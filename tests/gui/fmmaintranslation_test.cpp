// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "core/app/conversionsession.h"
#include "core/app/hinthelper.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/i18n/varnolttranslator.h"
#include "core/output/parsedtransactionview.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/app/reviewgridmodel.h"
#include "support/qtprinters.h"

namespace
{

using View = TParsedTransactionView;

class MainWindowTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTranslator();
        TDialogRunner::SetHook([this](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog))
                FMessages << box->text();
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        FWindow.reset();
        TDialogRunner::ResetHook();
        // Nothing of a language may reach the next test: the setting, the shared translator
        // and the process-wide help texts.
        TConversionSession::BindSettings();
        DeleteSetting(TSetting::Language);
        ResetTranslator();
        THintHelper::ResetTexts();
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = FWindow->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString header(int column) const
    {
        return FWindow->GridModel()->headerData(column, Qt::Horizontal).toString();
    }

    std::unique_ptr<TfmMain> FWindow;
    QStringList FMessages;
};

} // namespace

TEST_F(MainWindowTranslationTest, ChangingTheLanguageRetranslatesTheWindow)
{
    FWindow = std::make_unique<TfmMain>();
    ASSERT_EQ(Translator().Language(), u"en"_qs) << "the en-US test locale starts in English";
    EXPECT_EQ(child<QPushButton>("btReadFile")->text(), u"Browse"_qs);

    struct Case
    {
        QString language;
        QString browse;
        QString languageMenu;
        QString dateColumn;
        QString autoProfile;
        QString defaultHint;
    };
    const Case cases[] = {
        {u"de"_qs, u"Durchsuchen"_qs, u"Sprache"_qs, u"Datum"_qs, u"[auto]"_qs,
         u"Zeigen Sie mit der Maus auf alles, was unklar ist. Auf der Hilfeseite finden Sie eine kurze "
         u"Einführung in den Ablauf."_qs},
        {u"ru"_qs, u"Обзор"_qs, u"Язык"_qs, u"Дата"_qs, u"[авто]"_qs,
         u"Наведите указатель мыши на то, что непонятно. На странице справки есть краткое описание того, как "
         u"всё работает."_qs},
        {u"en"_qs, u"Browse"_qs, u"Language"_qs, u"Date"_qs, u"[auto]"_qs,
         u"Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how "
         u"the process works"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        Translator().SetLanguage(c.language);
        EXPECT_EQ(child<QPushButton>("btReadFile")->text(), c.browse);
        EXPECT_EQ(child<QMenu>("mnLanguage")->title().remove(u'&'), c.languageMenu);
        EXPECT_EQ(header(View::ColDate), c.dateColumn);
        EXPECT_EQ(child<QComboBox>("cbProfiles")->itemText(0), c.autoProfile);
        EXPECT_EQ(THintHelper::DefaultHintText(), c.defaultHint);
        EXPECT_EQ(child<QLabel>("laHelpHint")->text(), c.defaultHint) << "the panel showed the default text";
    }
}

TEST_F(MainWindowTranslationTest, SessionMessagesAreShownInTheCurrentLanguage)
{
    FWindow = std::make_unique<TfmMain>();
    Translator().SetLanguage(u"pl"_qs);
    QGuiApplication::clipboard()->clear();
    FWindow->btPasteFromClipboardClick();
    EXPECT_EQ(FMessages, QStringList{u"Schowek wydaje się pusty. Najpierw skopiuj dane do schowka"_qs});
}

TEST_F(MainWindowTranslationTest, StartsInTheStoredLanguageWithTheSettingsFolderSearchedFirst)
{
    TConversionSession::BindSettings();
    WriteSettingText(TSetting::Language, u"uk"_qs);
    FWindow = std::make_unique<TfmMain>();
    EXPECT_EQ(Translator().Language(), u"uk"_qs);
    EXPECT_EQ(Translator().AppName(), u"Quorvex"_qs);
    EXPECT_EQ(Translator().GetPathToWrite(), QFileInfo(MakerStorage().FileName()).absolutePath() + u'/');
    EXPECT_EQ(child<QPushButton>("btSave")->text(), u"Перетворити"_qs);

    auto *menu = child<QMenu>("mnLanguage");
    Q_EMIT menu->aboutToShow();
    QStringList checked;
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            checked << action->data().toString();
    }
    EXPECT_EQ(checked, QStringList{u"uk"_qs});
}
