// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/i18n/languagemenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/i18n/translatable.h"
#include "core/i18n/varnolttranslator.h"
#include "support/qtprinters.h"

namespace
{

// An open window: remembers the texts the translator last gave it.
class FakeWindow : public ITranslatable
{
public:
    // Registered with the translator here and removed in the destructor, so the translator only
    // reaches it while it exists. The texts it has been given land in Texts.
    FakeWindow() { Translator().Translate(this); }
    ~FakeWindow() override { Translator().RemoveForm(this); }
    // Only the last value given for each key is kept.
    void Translate(quint16 iKey, const QString &value) override { Texts[iKey] = value; }
    QString GetTranslateSectionName() const override { return u"TfmMain"_qs; }
    void PostTranslate() override {}

    QMap<quint16, QString> Texts;
};

// Storages and translator both point at a temporary folder, with English set, so settings and user
// files stay within one test. FMenu is declared before FLanguages, so it exists when its address
// is passed.
class LanguageMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        InitStorages(u"Quorvex"_qs, FDir.path());
        ResetTranslator();
        Translator().SetPathList({FDir.path()});
        Translator().SetLanguage(u"en"_qs);
    }

    void TearDown() override
    {
        ResetTranslator();
        // Torn down in the reverse order of SetUp.
        ResetStorages();
    }

    static QStringList texts(const QList<QAction *> &actions)
    {
        QStringList list;
        for (const QAction *action : actions)
            list << action->text();
        return list;
    }

    // Each language action carries its language code as data, which is what the tests compare.
    static QStringList checkedCodes(const QList<QAction *> &actions)
    {
        QStringList list;
        for (const QAction *action : actions) {
            if (action->isChecked())
                list << action->data().toString();
        }
        return list;
    }

    QTemporaryDir FDir;
    QMenu FMenu;
    TLanguageMenu FLanguages{&FMenu};
};

} // namespace

// Two Rebuild calls leave one set of ten language actions below two fixed actions and a separator,
// with distinct captions and only en checked. A user file written afterwards appears once
// aboutToShow fires.
TEST_F(LanguageMenuTest, RebuildsTheLanguageEntriesBelowTheFixedOnes)
{
    FLanguages.Rebuild();
    FLanguages.Rebuild();
    const QList<QAction *> languages = FLanguages.LanguageActions();
    ASSERT_EQ(languages.size(), 10) << texts(languages).join(u", "_qs).toStdString();
    // Three fixed entries (add/edit, submit, separator) plus ten languages: the second Rebuild
    // replaced the first one's entries instead of adding to them.
    EXPECT_EQ(FMenu.actions().size(), 3 + 10) << "the fixed entries and the separator stay, old entries go";
    EXPECT_EQ(FMenu.actions().at(0), FLanguages.AddEditAction());
    EXPECT_EQ(FMenu.actions().at(1), FLanguages.SubmitAction());
    EXPECT_TRUE(FMenu.actions().at(2)->isSeparator());
    const QStringList captions = texts(languages);
    EXPECT_EQ(QSet<QString>(captions.cbegin(), captions.cend()).size(), 10) << "no caption twice";
    EXPECT_EQ(checkedCodes(languages), QStringList{u"en"_qs});

    QFile file(FDir.filePath(u"fr-ca.lng"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[TfmMain]\n10003 = Fureter\n");
    file.close();
    // aboutToShow is emitted directly, the signal the menu sends when it opens. The new fr-ca file
    // must be listed after it.
    Q_EMIT FMenu.aboutToShow();
    EXPECT_TRUE(texts(FLanguages.LanguageActions()).contains(u"fr - français ( Canada )"_qs))
        << "a user's translation appears when the menu opens";
}

// Submit is enabled only when the current language comes from a user file and a submit URL is set.
// An empty URL also adds a note to the caption.
TEST_F(LanguageMenuTest, SubmitNeedsAUserFileAndAnAddress)
{
    QFile file(FDir.filePath(u"de-ch.lng"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[TfmMain]\n10003 = Suchen\n");
    file.close();
    struct Case
    {
        const char *name;
        QString language;
        QString url;
        bool enabled;
        QString caption;
    };
    const Case cases[] = {
        {"a built-in translation", u"de"_qs, u"https://example.invalid/t"_qs, false, u"Submit selected translation"_qs},
        {"a user file", u"de-ch"_qs, u"https://example.invalid/t"_qs, true, u"Submit selected translation"_qs},
        {"no address: sending is off", u"de-ch"_qs, QString(), false,
         u"Submit selected translation (sending is off)"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The URL and language are set before Rebuild, because the action's state is read from
        // them when the menu is rebuilt.
        WriteSettingText(TSetting::TranslationSubmitURL, c.url);
        Translator().SetLanguage(c.language);
        FLanguages.Rebuild();
        EXPECT_EQ(FLanguages.SubmitAction()->isEnabled(), c.enabled);
        EXPECT_EQ(FLanguages.SubmitAction()->text(), c.caption);
    }
}

// Triggering the ru action sets the language, retranslates every registered window and stores the
// choice. Choosing the language that is already current stores nothing.
TEST_F(LanguageMenuTest, ChoosingALanguageSwitchesOpenWindowsAndStoresIt)
{
    FakeWindow window;
    FLanguages.Rebuild();
    QAction *russian = nullptr;
    for (QAction *action : FLanguages.LanguageActions()) {
        if (action->data().toString() == u"ru")
            russian = action;
    }
    ASSERT_NE(russian, nullptr);
    russian->trigger();
    EXPECT_EQ(Translator().Language(), u"ru"_qs);
    EXPECT_EQ(window.Texts.value(10003), u"Обзор"_qs);
    EXPECT_EQ(ReadSettingText(TSetting::Language), u"ru"_qs);

    // The setting is deleted first, so SettingStored shows whether ChooseLanguage wrote it.
    DeleteSetting(TSetting::Language);
    FLanguages.ChooseLanguage(u"ru"_qs);
    EXPECT_FALSE(SettingStored(TSetting::Language)) << "the current language is not stored again";
}
