// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/sessionoptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/output/qiftargets.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Fixture that binds the setting stores to a fresh temporary folder before each test and unbinds
// them afterwards. No test sees values an earlier test wrote, and none sees the user's real
// settings.
class SessionOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its folder. Asserting here stops the test before
        // InitStorages binds files under an unusable path.
        ASSERT_TRUE(FDir.isValid());
        InitStorages(u"Quorvex"_qs, FDir.path());
    }
    // ResetStorages runs after every test, so the next SetUp binds from scratch. The temporary
    // folder is removed only later, when the fixture itself is destroyed.
    void TearDown() override { ResetStorages(); }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(SessionOptionsTest, FreshSettingsGiveTheDesignedChoices)
{
    TSessionOptions o;
    // TargetIndex and MarkAllCleared start from non-default values. The test then shows that
    // RestoreSessionOptions overwrites them from the defaults rather than keeping what the caller
    // passed in.
    o.TargetIndex = 5;
    o.MarkAllCleared = false;
    RestoreSessionOptions(o);
    EXPECT_EQ(o.InputDateFormat, u"M/D/Y"_qs);
    EXPECT_EQ(o.InputEncoding, u"[auto]"_qs);
    EXPECT_EQ(o.Charges, TSessionOptions::TCharges::Negative);
    EXPECT_FALSE(o.NoBodyDetection);
    EXPECT_EQ(o.DateFormat, u"MM/DD'YYYY"_qs);
    EXPECT_EQ(o.DateFormatList, TSessionOptions::DesignedDateFormatList());
    EXPECT_EQ(o.TargetIndex, 0);
    EXPECT_TRUE(o.MarkAllCleared);
    EXPECT_EQ(o.AmountDecimals, 2);
    EXPECT_EQ(o.ShareDecimals, 6);
    EXPECT_TRUE(o.PayeeMemoDuplicate);
    EXPECT_EQ(o.ShowDates, u"MM/DD/YYYY"_qs);
    // The default year comes from the current date, so it is compared against TDateHelper and not
    // against a fixed number.
    EXPECT_EQ(o.Year, TDateHelper::CurrentYear());
    // With nothing stored, the optional height stays empty instead of taking a default size.
    EXPECT_FALSE(o.PayeeMappingHeight.has_value());
}

TEST_F(SessionOptionsTest, EveryChoiceSurvivesCloseAndRestart)
{
    // A real, empty file is created because a stored LoadPath is only restored while its file
    // exists. The fallback test below shows that a path to a missing file comes back empty.
    QFile statement(FDir.filePath(u"bank.csv"_qs));
    ASSERT_TRUE(statement.open(QIODevice::WriteOnly));
    statement.close();

    TSessionOptions saved;
    saved.InputDateFormat = u"D/M/Y"_qs;
    // InputDateFormatChosen is set because an input date order that was never chosen is not
    // written back on save, as the locale test shows.
    saved.InputDateFormatChosen = true;
    saved.NoBodyDetection = true;
    saved.Charges = TSessionOptions::TCharges::Positive;
    saved.InputEncoding = u"Hebrew"_qs;
    saved.PayeeMemoDuplicate = false;
    saved.DateFormatList = {u"YYYY-MM-DD"_qs, u"DD.MM.YYYY"_qs};
    saved.DateFormat = u"DD.MM.YYYY"_qs;
    // The target is kept in memory as an index into QIFTargets(). The last check of this test
    // shows that the file holds the target's name, not the number.
    saved.TargetIndex = int(QIFTargets().indexOf(u"YNAB"_qs));
    saved.MarkAllCleared = false;
    saved.QIFOutputEncoding = u"Japanese"_qs;
    saved.AmountDecimals = 3;
    saved.ShareDecimals = 4;
    saved.DecimalComma = true;
    saved.OpenAfterSave = true;
    saved.ShowDates = u"DD.MM.YYYY"_qs;
    saved.PayeeMapping = {u"A*=Amazon"_qs, u"*FEE*=Bank fees"_qs};
    saved.PayeeCategoryMapping = {u"Shell*=Car:Fuel"_qs};
    saved.CategoryMapping = {u"Groceries=Food"_qs};
    saved.LoadPath = statement.fileName();
    saved.PayeeMappingHeight = 120;
    saved.CategoryMappingHeight = 80;
    SaveSessionOptions(saved);

    // Unbinding and binding the same folder again stands for a restart. Every restored value must
    // therefore come from the file, not from memory.
    ResetStorages();
    InitStorages(u"Quorvex"_qs, FDir.path());
    TSessionOptions restored;
    RestoreSessionOptions(restored);

    EXPECT_EQ(restored.InputDateFormat, saved.InputDateFormat);
    EXPECT_EQ(restored.NoBodyDetection, saved.NoBodyDetection);
    EXPECT_EQ(restored.Charges, saved.Charges);
    EXPECT_EQ(restored.InputEncoding, saved.InputEncoding);
    EXPECT_EQ(restored.PayeeMemoDuplicate, saved.PayeeMemoDuplicate);
    EXPECT_EQ(restored.DateFormatList, saved.DateFormatList);
    EXPECT_EQ(restored.DateFormat, saved.DateFormat);
    EXPECT_EQ(restored.TargetIndex, saved.TargetIndex);
    EXPECT_EQ(restored.MarkAllCleared, saved.MarkAllCleared);
    EXPECT_EQ(restored.QIFOutputEncoding, saved.QIFOutputEncoding);
    EXPECT_EQ(restored.AmountDecimals, saved.AmountDecimals);
    EXPECT_EQ(restored.ShareDecimals, saved.ShareDecimals);
    EXPECT_EQ(restored.DecimalComma, saved.DecimalComma);
    EXPECT_EQ(restored.OpenAfterSave, saved.OpenAfterSave);
    EXPECT_EQ(restored.ShowDates, saved.ShowDates);
    EXPECT_EQ(restored.PayeeMapping, saved.PayeeMapping);
    EXPECT_EQ(restored.PayeeCategoryMapping, saved.PayeeCategoryMapping);
    EXPECT_EQ(restored.CategoryMapping, saved.CategoryMapping);
    EXPECT_EQ(restored.LoadPath, saved.LoadPath);
    EXPECT_EQ(restored.PayeeMappingHeight, saved.PayeeMappingHeight);
    EXPECT_EQ(restored.CategoryMappingHeight, saved.CategoryMappingHeight);
    // Reads the raw setting to confirm that the saved index was turned into the target's name.
    EXPECT_EQ(ReadSettingText(TSetting::FileTarget), u"YNAB"_qs);
}

// An input date order never chosen follows the desktop's date pattern and is not written back; a
// stored one holds under every locale.
TEST_F(SessionOptionsTest, InputDateOrderFollowsTheLocaleUntilChosen)
{
    const struct
    {
        const char *name;
        const char *locale;
        const char *stored; // nullptr: never chosen
        QString expected;
    } cases[] = {
        { "US desktop", "en_US", nullptr, u"M/D/Y"_qs },
        { "British desktop", "en_GB", nullptr, u"D/M/Y"_qs },
        { "German desktop", "de_DE", nullptr, u"D/M/Y"_qs },
        { "year-first desktop", "zh_CN", nullptr, u"M/D/Y"_qs },
        { "stored month first holds on a German desktop", "de_DE", "M/D/Y", u"M/D/Y"_qs },
        { "stored day first holds on a US desktop", "en_US", "D/M/Y", u"D/M/Y"_qs },
    };
    // Each case gets its own settings folder and a fresh bind, so a value stored by one case
    // cannot reach the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir settings;
        ResetStorages();
        InitStorages(u"Quorvex"_qs, settings.path());
        // The locale is set before restoring because an unstored date order is taken from the
        // desktop's date pattern at restore time. The year-first case shows that such a pattern
        // falls back to month first.
        QuorvexTest::UseLocale(c.locale);
        if (c.stored)
            WriteSettingText(TSetting::InputDateFormat, QString::fromLatin1(c.stored));
        TSessionOptions o;
        RestoreSessionOptions(o);
        EXPECT_EQ(o.InputDateFormat, c.expected);
        // Saving straight after restoring checks the write-back rule: afterwards the key exists
        // only if it was stored before.
        SaveSessionOptions(o);
        EXPECT_EQ(SettingStored(TSetting::InputDateFormat), c.stored != nullptr);
    }
    // Puts the English locale back, so later tests do not run under the locale of the last case.
    QuorvexTest::UseEnglishLocale();
}

// Every stored value here lies outside what is accepted. A name missing from its list falls back
// to that list's first entry, and a path to a file that was never created comes back empty.
TEST_F(SessionOptionsTest, UnknownStoredNamesFallBackToTheFirstEntry)
{
    WriteSettingText(TSetting::InputDateFormat, u"Y-M-D"_qs);
    WriteSettingText(TSetting::InputEncoding, u"Klingon"_qs);
    WriteSettingText(TSetting::QIFOutputEncoding, u"EBCDIC"_qs);
    WriteSettingText(TSetting::ShowDates, u"D/M"_qs);
    WriteSettingText(TSetting::FileTarget, u"Quicken 1999"_qs);
    // Out-of-range decimals are brought into range rather than reset: 40 ends as 6 and -3 as 0.
    // The defaults would have been 2 and 6.
    WriteSettingInteger(TSetting::QIFOutputDecimals, 40);
    WriteSettingInteger(TSetting::QIFOutputShareDecimals, -3);
    WriteSettingText(TSetting::LoadPath, FDir.filePath(u"gone.csv"_qs));
    TSessionOptions o;
    RestoreSessionOptions(o);
    EXPECT_EQ(o.InputDateFormat, u"M/D/Y"_qs);
    EXPECT_EQ(o.InputEncoding, u"[auto]"_qs);
    EXPECT_EQ(o.QIFOutputEncoding, u"Western"_qs);
    EXPECT_EQ(o.ShowDates, u"MM/DD/YYYY"_qs);
    EXPECT_EQ(o.TargetIndex, 0);
    EXPECT_EQ(o.AmountDecimals, 6);
    EXPECT_EQ(o.ShareDecimals, 0);
    EXPECT_TRUE(o.LoadPath.isEmpty());
}

TEST_F(SessionOptionsTest, ClosingWithAnEmptyFileBoxKeepsTheStoredLoadPath)
{
    WriteSettingText(TSetting::LoadPath, u"/home/u/earlier.csv"_qs);
    TSessionOptions o;
    // A default TSessionOptions has an empty LoadPath. Saving it must not erase the stored path,
    // and this save writes neither SavePath nor FormTop.
    SaveSessionOptions(o);
    EXPECT_EQ(ReadSettingText(TSetting::LoadPath), u"/home/u/earlier.csv"_qs);
    EXPECT_FALSE(SettingStored(TSetting::SavePath));
    EXPECT_FALSE(SettingStored(TSetting::FormTop));
}
