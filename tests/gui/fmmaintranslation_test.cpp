// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "core/app/conversionsession.h"
#include "core/app/hinthelper.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/i18n/varnolttranslator.h"
#include "core/output/qiffile.h"
#include "core/output/parsedtransactionview.h"
#include "core/output/qiftargets.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/app/lostcharacterwarning.h"
#include "gui/app/reviewgridmodel.h"
#include "gui/i18n/qttranslations.h"
#include "gui/import/fmcsvmapper.h"
#include "gui/update/converterfirstnotice.h"
#include "gui/update/fmabout.h"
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
        // Records the text of each message box and rejects every dialog, so a test can compare the
        // messages the window would have shown.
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

    // Finds a child of the window by object name; a missing one is recorded as a failure naming
    // it.
    template<typename T>
    T *child(const char *name) const
    {
        T *found = FWindow->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Reads a column title from the grid model, the text the grid header shows.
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
    // The expected texts below assume the process starts in English.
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
    // English comes last, so the loop also checks that switching back restores every text.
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
        // The '&' of the menu's mnemonic is removed before comparing.
        EXPECT_EQ(child<QMenu>("mnLanguage")->title().remove(u'&'), c.languageMenu);
        EXPECT_EQ(header(View::ColDate), c.dateColumn);
        // Entry 0 of the profile box is the automatic choice, whose caption is translated too.
        EXPECT_EQ(child<QComboBox>("cbProfiles")->itemText(0), c.autoProfile);
        EXPECT_EQ(THintHelper::DefaultHintText(), c.defaultHint);
        // The help panel was showing the default text, so it must change along with the language.
        EXPECT_EQ(child<QLabel>("laHelpHint")->text(), c.defaultHint) << "the panel showed the default text";
    }
}

TEST_F(MainWindowTranslationTest, SessionMessagesAreShownInTheCurrentLanguage)
{
    FWindow = std::make_unique<TfmMain>();
    Translator().SetLanguage(u"pl"_qs);
    // With the clipboard cleared, the paste finds nothing and the window shows a message, which
    // the hook captures in Polish.
    QGuiApplication::clipboard()->clear();
    FWindow->btPasteFromClipboardClick();
    EXPECT_EQ(FMessages, QStringList{u"Schowek wydaje się pusty. Najpierw skopiuj dane do schowka"_qs});
}

// The messages of a save are filled in by the session in English; the window shows them in its
// language with the same file, count, code page and texts, a fixed reason translated too.
TEST_F(MainWindowTranslationTest, SaveMessagesWithValuesAreShownInTheCurrentLanguage)
{
    FWindow = std::make_unique<TfmMain>();
    // Count is the number of texts with lost characters and First holds the quoted ones: one
    // quoted of one, then two quoted of two.
    TQIFLostTexts one;
    one.Count = 1;
    one.First = {u"Пятёрочка"_qs};
    TQIFLostTexts two;
    two.Count = 2;
    two.First = {u"Москва"_qs, u"超市"_qs};
    // The file name itself holds ": " and a space, like the separator between file and reason, and
    // must come through unchanged.
    const QString file = u"/tmp/a: b/out.qif"_qs;
    struct Case
    {
        QString language;
        QStringList messages;
    };
    // The English messages are built the same way the session builds them, so they are the
    // untranslated input the window receives.
    const Case cases[] = {
        {u"de"_qs,
         {u"/tmp/a: b/out.qif kann nicht geschrieben werden: die Datei ist schreibgeschützt"_qs,
          u"/tmp/a: b/out.qif kann nicht geschrieben werden: Zugriff verweigert"_qs,
          u"1 Text enthält Zeichen, die es in Codepage 1252 nicht gibt; sie wurden als „?“ geschrieben: «Пятёрочка». "
          u"Ein Ziel mit UTF-8 (GnuCash, KMyMoney, Skrooge, HomeBank) oder die Einstellung "
          u"qifoutputencoding=UTF-8 bewahrt jedes Zeichen."_qs,
          u"2 Texte enthalten Zeichen, die es in Codepage 1250 nicht gibt; sie wurden als „?“ geschrieben: "
          u"«Москва», «超市». Ein Ziel mit UTF-8 (GnuCash, KMyMoney, Skrooge, HomeBank) oder die Einstellung "
          u"qifoutputencoding=UTF-8 bewahrt jedes Zeichen."_qs}},
        {u"ru"_qs,
         {u"Не удаётся записать /tmp/a: b/out.qif: файл доступен только для чтения"_qs,
          u"Не удаётся записать /tmp/a: b/out.qif: доступ запрещён"_qs,
          u"1 текст содержит символы, которых нет в кодовой странице 1252; они записаны как «?»: «Пятёрочка». "
          u"Программа, читающая UTF-8 (GnuCash, KMyMoney, Skrooge, HomeBank), или параметр "
          u"qifoutputencoding=UTF-8 сохраняют каждый символ."_qs,
          u"Число текстов с недоступными символами: 2. Этих символов нет в кодовой странице 1250; они записаны "
          u"как «?»: «Москва», «超市». Программа, читающая UTF-8 (GnuCash, KMyMoney, Skrooge, HomeBank), или "
          u"параметр qifoutputencoding=UTF-8 сохраняют каждый символ."_qs}},
        {u"en"_qs,
         {u"cannot write /tmp/a: b/out.qif: the file is read-only"_qs,
          u"cannot write /tmp/a: b/out.qif: permission denied"_qs, LostTextsMessage(one, 1252),
          LostTextsMessage(two, 1250)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        Translator().SetLanguage(c.language);
        FMessages.clear();
        // One failure carries the fixed reason for a read-only file, the other a system reason;
        // the expected lines show both reasons translated.
        const TQIFWriteResult readOnly{TQIFWriteError::ReadOnly, u"the file is read-only"_qs, {}, {}};
        const TQIFWriteResult denied{TQIFWriteError::CannotOpen, u"Permission denied"_qs, {}, {}};
        // Messages go through the session, as a save would send them, and reach the hook only
        // after the window has translated them.
        FWindow->Session().ShowMessage(QIFWriteFailureText(file, readOnly), TMessageKind::Warning);
        FWindow->Session().ShowMessage(QIFWriteFailureText(file, denied), TMessageKind::Warning);
        FWindow->Session().ShowMessage(LostTextsMessage(one, 1252), TMessageKind::Information);
        FWindow->Session().ShowMessage(LostTextsMessage(two, 1250), TMessageKind::Information);
        // All four messages in the order shown and nothing else.
        EXPECT_EQ(FMessages, c.messages);
    }
    // The message builder itself stays English; only what the window shows is translated.
    EXPECT_TRUE(LostTextsMessage(one, 1252).startsWith(u"1 text holds characters that code page 1252"_qs));
    EXPECT_TRUE(LostTextsMessage(two, 1250).startsWith(u"2 texts hold characters that code page 1250"_qs));
}

// The help panel's save outcome is said again in a language chosen after the save.
TEST_F(MainWindowTranslationTest, TheSaveOutcomeInTheHelpPanelFollowsTheLanguage)
{
    QTemporaryDir folder;
    QFile statement(folder.filePath(u"statement.csv"_qs));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    // Two rows, so the save outcome reports a count of 2.
    statement.write("Date,Description,Amount\r\n01/02/2024,COFFEE,-3.50\r\n01/03/2024,PAYROLL,1200.00\r\n");
    statement.close();
    FWindow = std::make_unique<TfmMain>();
    FWindow->LoadFiles({statement.fileName()});
    // Native separators, because the panel is expected to show the path exactly as saved.
    const QString qif = QDir::toNativeSeparators(folder.filePath(u"out.qif"_qs));
    ASSERT_TRUE(FWindow->Session().SaveQIFFile(qif, FWindow->Session().PrepareTransactionList()));
    auto *panel = child<QLabel>("laHelpHint");
    // The outcome is shown in English right after the save.
    EXPECT_EQ(panel->text(), u"2 transactions written to "_qs + qif);
    Translator().SetLanguage(u"de"_qs);
    // After the switch the same path and count are set into the German sentence, and the panel
    // button is renamed with them.
    EXPECT_EQ(panel->text(), u"2 Buchungen in "_qs + qif + u" geschrieben"_qs);
    EXPECT_EQ(child<QPushButton>("btHint")->text(), u"Ordner öffnen"_qs);
}

TEST_F(MainWindowTranslationTest, TheNoteOnRowsExportedBeforeFollowsTheLanguage)
{
    QTemporaryDir folder;
    QFile statement(folder.filePath(u"statement.csv"_qs));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    statement.write("Date,Description,Amount\r\n02/02/2024,TEA,-2.50\r\n02/03/2024,RENT,-900.00\r\n");
    statement.close();
    FWindow = std::make_unique<TfmMain>();
    FWindow->LoadFiles({statement.fileName()});
    ASSERT_TRUE(FWindow->Session().SaveQIFFile(folder.filePath(u"out.qif"_qs), FWindow->Session().PrepareTransactionList()));
    // Loading the same file again after saving finds both rows already exported and unchecks them.
    FWindow->LoadFiles({statement.fileName()});
    auto *panel = child<QLabel>("laHelpHint");
    // Only the end is checked in English and Russian; the German case checks the full text, load
    // summary included.
    EXPECT_TRUE(panel->text().endsWith(u" 2 transactions were exported before (see the Exported column); unchecked."_qs))
        << panel->text().toStdString();
    Translator().SetLanguage(u"de"_qs);
    EXPECT_EQ(panel->text(), u"Die Datei wurde geladen: 2 Bank- oder Kreditkartenbuchungen gefunden. 2 Buchungen wurden "
                             u"bereits exportiert (siehe Spalte „Exportiert“); Markierung entfernt."_qs);
    Translator().SetLanguage(u"ru"_qs);
    EXPECT_TRUE(panel->text().endsWith(u" Операций, экспортированных ранее: 2 (см. столбец «Экспортировано»); отметки сняты."_qs))
        << panel->text().toStdString();
}

TEST_F(MainWindowTranslationTest, StartsInTheStoredLanguageWithTheSettingsFolderSearchedFirst)
{
    TConversionSession::BindSettings();
    // The language is stored before the window exists, so the window must read it when it is
    // built.
    WriteSettingText(TSetting::Language, u"uk"_qs);
    FWindow = std::make_unique<TfmMain>();
    EXPECT_EQ(Translator().Language(), u"uk"_qs);
    EXPECT_EQ(Translator().AppName(), u"Quorvex"_qs);
    // The path to write is the folder of the storage file, with a trailing '/'.
    EXPECT_EQ(Translator().GetPathToWrite(), QFileInfo(MakerStorage().FileName()).absolutePath() + u'/');
    EXPECT_EQ(child<QPushButton>("btSave")->text(), u"Перетворити"_qs);

    auto *menu = child<QMenu>("mnLanguage");
    // The signal is emitted by hand so whatever the window connects to it runs without the menu
    // being opened.
    Q_EMIT menu->aboutToShow();
    QStringList checked;
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            checked << action->data().toString();
    }
    // Exactly one language is checked, the stored one.
    EXPECT_EQ(checked, QStringList{u"uk"_qs});
}

namespace
{

// Every caption a widget of the window shows: labels, buttons, group titles.
QStringList shownTexts(const QWidget &window)
{
    // Widgets are not filtered by visibility, so a caption on any page or hidden panel is
    // included.
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *group : window.findChildren<QGroupBox *>())
        texts << group->title();
    return texts;
}

} // namespace

TEST_F(MainWindowTranslationTest, LabelsOnceEnglishOnlyFollowTheLanguage)
{
    // One account without a name: the account box, its labels and the date order line show.
    const QString statement = QDir(QStringLiteral(QUORVEX_SOURCE_DIR)).filePath(u"examples/checking-march-2024.csv"_qs);
    FWindow = std::make_unique<TfmMain>(QStringList{statement});
    // Lets the loaded statement lay out the account box, its labels and the date order line before
    // the texts are read.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_GT(FWindow->GridModel()->rowCount(), 0);
    const QStringList english = {
        u"Input encoding:"_qs, u"Switch Payee and Memo"_qs, u"Selected:"_qs, u"Show Dates:"_qs,
        u"Mark all transactions as cleared"_qs, u"Encoding:"_qs, u"Output dates:"_qs, u"Map Accounts:"_qs,
        u"Account Name:"_qs, u"Account Type:"_qs, u"Default"_qs,
        u"Dates read as M/D/Y: \"03/14/2024\" can only be read this way"_qs,
    };
    const QStringList german = {
        u"Zeichensatz der Datei:"_qs, u"Empfänger und Zweck tauschen"_qs, u"Auswahl:"_qs, u"Datumsanzeige:"_qs,
        u"Alle Buchungen als abgeglichen markieren"_qs, u"Zeichensatz:"_qs, u"Datumsformat der Ausgabe:"_qs,
        u"Konten zuordnen:"_qs, u"Kontoname:"_qs, u"Kontoart:"_qs, u"Standard"_qs,
        u"Datum als M/D/Y gelesen: „03/14/2024“ ist nur so lesbar"_qs,
    };
    ASSERT_EQ(Translator().Language(), u"en"_qs);
    // Each text must be shown somewhere in the window while the language is English.
    for (const QString &text : english)
        EXPECT_TRUE(shownTexts(*FWindow).contains(text)) << "shown in English: " << text.toStdString();

    Translator().SetLanguage(u"de"_qs);
    const QStringList shown = shownTexts(*FWindow);
    // No English caption may remain after the switch; every German one must be present.
    for (const QString &text : english)
        EXPECT_FALSE(shown.contains(text)) << "still English: " << text.toStdString();
    for (const QString &text : german)
        EXPECT_TRUE(shown.contains(text)) << "missing: " << text.toStdString();
    // The encoding boxes show their entries in the language and keep the setting's values.
    auto *encoding = child<QComboBox>("QIFOutputEncoding");
    // The box shows a translated name, while the option keeps the setting's English value.
    EXPECT_EQ(encoding->currentText(), u"Westeuropäisch"_qs);
    EXPECT_EQ(FWindow->Session().Options().QIFOutputEncoding, u"Western"_qs);
    // Selecting by item data changes the option to that value, whatever caption the item shows.
    encoding->setCurrentIndex(encoding->findData(u"Hebrew"_qs));
    EXPECT_EQ(encoding->currentText(), u"Hebräisch"_qs);
    EXPECT_EQ(FWindow->Session().Options().QIFOutputEncoding, u"Hebrew"_qs);
    // Set back to Western, the value the box showed at the start.
    encoding->setCurrentIndex(encoding->findData(u"Western"_qs));
}

TEST_F(MainWindowTranslationTest, DialogsShowTheLanguageAndFollowItsChange)
{
    // German is set before the dialogs are built, so they must start in it.
    Translator().SetLanguage(u"de"_qs);
    TCSVConfig config;
    ClearCSVConfig(config);
    config.DateField = u"Date"_qs;
    // Two lines of a CSV file with a header row, and a config that maps only the date field.
    TfmCSVMapper mapper({u"Date,Amount,Payee"_qs, u"01/02/2024,-3.50,SHOP"_qs}, config, QString());
    EXPECT_EQ(mapper.windowTitle(), u"Zuordnung prüfen"_qs);
    EXPECT_EQ(mapper.SaveButton()->text(), u"Speichern"_qs);
    EXPECT_EQ(mapper.RoleBox(0)->itemText(0), u"(keine)"_qs);
    // File column names are data and must not be translated.
    EXPECT_EQ(mapper.RoleBox(0)->currentText(), u"Date"_qs) << "column names stay as the file has them";
    const QStringList mapperTexts = shownTexts(mapper);
    // The split roles are numbered captions, so both the word and the number are checked.
    for (const QString &text : {u"Datum"_qs, u"Aufteilung 3"_qs, u"Aufteilungskategorie 8"_qs, u"Kontoart der Ausgabe:"_qs})
        EXPECT_TRUE(mapperTexts.contains(text)) << text.toStdString();
    EXPECT_FALSE(mapperTexts.contains(u"Split 3"_qs));

    TfmAbout about(u"Quorvex"_qs, u"4.1"_qs, u"https://quorvex.example/"_qs);
    EXPECT_EQ(about.windowTitle(), u"Über Quorvex"_qs);
    TConverterFirstNotice notice(u"Quorvex"_qs, u"https://quorvex.example/guide"_qs);
    EXPECT_TRUE(notice.TextView()->toPlainText().startsWith(u"WICHTIG!"_qs));
    // Five lost texts, two of them quoted: the count, the target and its code page are filled in.
    TLostCharacterWarning lost({5, {u"\u8D85\u5E02"_qs, u"\u0416"_qs}}, 1252, QIFTargetQuicken2018Win, nullptr);
    const QStringList lostTexts = shownTexts(lost);
    EXPECT_TRUE(lostTexts.contains(u"Trotzdem speichern"_qs));
    EXPECT_TRUE(lostTexts.contains(u"Ein Ziel, das UTF-8 liest:"_qs));
    // Re-reads the label each call, so it sees the text after a later language change.
    const auto lostMessage = [&lost] { return lost.findChild<QLabel *>(u"laLostTexts"_qs)->text(); };
    EXPECT_TRUE(lostMessage().startsWith(u"5 Texte enthalten Zeichen, die Quicken 2018+ Win (Codepage 1252) nicht"_qs))
        << lostMessage().toStdString();
    EXPECT_TRUE(lostMessage().endsWith(u"\u00AB\u0416\u00BB\n  und 3 weitere"_qs)) << lostMessage().toStdString();

    // Open dialogs follow a change of language.
    Translator().SetLanguage(u"ru"_qs);
    // Dialogs that stay open must follow the change without being rebuilt.
    EXPECT_EQ(mapper.SaveButton()->text(), u"Сохранить"_qs);
    EXPECT_TRUE(shownTexts(mapper).contains(u"Часть 3"_qs));
    EXPECT_EQ(about.windowTitle(), u"О программе Quorvex"_qs);
    EXPECT_TRUE(notice.TextView()->toPlainText().startsWith(u"ВАЖНО!"_qs));
    EXPECT_TRUE(lostMessage().startsWith(u"Число текстов с недоступными символами: 5. Этих символов нет в Quicken 2018+ Win (кодовая страница 1252)."_qs))
        << lostMessage().toStdString();
    EXPECT_TRUE(shownTexts(lost).contains(u"Всё равно сохранить"_qs));
    // Switching back to English restores the mapper's title and its numbered captions.
    Translator().SetLanguage(u"en"_qs);
    EXPECT_EQ(mapper.windowTitle(), u"Review Mapping"_qs);
    EXPECT_TRUE(shownTexts(mapper).contains(u"Split Category 8"_qs));
}

TEST_F(MainWindowTranslationTest, QtStandardButtonsFollowTheLanguage)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Skips the test when Qt's German translation is not installed.
    if (!QFileInfo::exists(folder + u"/qtbase_de.qm"_qs))
        GTEST_SKIP() << "Qt's translations are not installed (Debian package qt6-translations-l10n)";
    // Qt's own text for its standard Cancel button, translated by whichever Qt translation is
    // installed.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    FWindow = std::make_unique<TfmMain>();
    ASSERT_EQ(Translator().Language(), u"en"_qs);
    EXPECT_EQ(cancel(), u"Cancel"_qs);
    Translator().SetLanguage(u"de"_qs);
    EXPECT_EQ(FWindow->QtTranslations().InstalledLanguage(), u"de"_qs);
    EXPECT_EQ(cancel(), u"Abbrechen"_qs);
    Translator().SetLanguage(u"ru"_qs);
    // Russian replaces the German translation; it is not added on top of it.
    EXPECT_EQ(cancel(), u"Отмена"_qs) << "the German translation was replaced";
    Translator().SetLanguage(u"pt"_qs);
    // Portuguese is installed from Qt's Brazilian Portuguese file.
    EXPECT_EQ(FWindow->QtTranslations().InstalledLanguage(), u"pt"_qs) << "found as qtbase_pt_BR";
    // "default" removes the Qt translation and Qt falls back to English.
    Translator().SetLanguage(u"default"_qs);
    EXPECT_TRUE(FWindow->QtTranslations().InstalledLanguage().isEmpty());
    EXPECT_EQ(cancel(), u"Cancel"_qs);
    // The Qt translation is tied to the window: once the window is destroyed, a later change of
    // language installs none.
    FWindow.reset();
    Translator().SetLanguage(u"de"_qs);
    EXPECT_EQ(cancel(), u"Cancel"_qs) << "a closed window's translation is gone";
}
