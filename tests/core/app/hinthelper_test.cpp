// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/hinthelper.h"

#include <gtest/gtest.h>

#include "core/app/helppanel.h"
#include "support/qtprinters.h"

namespace
{

// The expected English hints, shared by the cases below and compared again after ResetTexts.
const QString dateFormatHelp = u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and "
                               u"other software may expect your system date format."_qs;
const QString encodingHelp = u"For non-Latin characters, use Encoding to read or save the file in the expected code page."_qs;
const QString creditCardSwitchHelp = u"Expenses must be negative and payments to the account must be positive. Your "
                                     u"credit card file may have expenses positive."_qs;
const QString targetHelp = u"Accounting software has different expectations for the same format. Choose correct "
                           u"application before converting."_qs;
const QString defaultHelp = u"Hover your mouse over things that are not clear. Visit Help page to see a brief "
                            u"introduction about how the process works"_qs;

// Translate changes a shared lookup, so every test ends by restoring the English texts.
class HintHelperTest : public ::testing::Test
{
protected:
    void TearDown() override { THintHelper::ResetTexts(); }
};

// The cases show that a hint is found even when the control's name differs from its entry in
// letter case or punctuation, and that a control with no help, or an empty name, gets an empty
// hint.
TEST_F(HintHelperTest, ControlNamesFindTheirHelp)
{
    struct Case
    {
        const char *name;
        QString control, hint;
    };
    const Case cases[] = {
        {"input dates", u"cbInputDateFormat"_qs, dateFormatHelp},
        {"output dates", u"edQIFDateFormat"_qs, dateFormatHelp},
        {"input encoding", u"InputEncoding"_qs, encodingHelp},
        {"output encoding", u"QIFOutputEncoding"_qs, encodingHelp},
        {"cleared", u"ckMarkAllCleared"_qs,
         u"To set imported transactions as cleared, use the \"Mark all transactions as cleared\" check box."_qs},
        {"duplicate", u"DuplicatePayeeMemo"_qs,
         u"When payee or memo is missing, fill payee or memo from each other. This helps as different software may "
         u"show only payee or memo during import."_qs},
        {"parse as is", u"ckNoBodyDetection"_qs,
         u"Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse as "
         u"is\" checkbox."_qs},
        {"field separator", u"rgFieldSeparator"_qs,
         u"CSV files separate fields with a comma, semicolon or tab. If the converter does not detect it correctly, set "
         u"it manually."_qs},
        {"charges", u"rgCreditCardSwitch"_qs, creditCardSwitchHelp},
        {"open after save", u"OpenAfterSave"_qs,
         u"Set \"Open After Save\" to open application handling converted files to start import right after the "
         u"conversion."_qs},
        {"target box", u"cbTarget"_qs, targetHelp},
        {"target label", u"laTarget1"_qs, targetHelp},
        {"letter case and punctuation ignored", u"ed_account-NUMBER"_qs,
         u"Account ID(#,number) is important for multiple accounts. Use different number for different accounts."_qs},
        {"the earlier of two entries", u"edAccountTypeBalance"_qs,
         u"Account Type is important as the account type from your file is used to show you existing accounts"_qs},
        {"currency stops the look-up", u"cbCurrencyTarget"_qs, {}},
        {"grid", u"lvImport"_qs, {}},
        {"file box", u"edFileName"_qs, {}},
        {"profile box", u"cbProfiles"_qs, {}},
        {"year box", u"edYear"_qs, {}},
        {"no name", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // None of these hints offers a button link.
        const THintPackage package = THintHelper::GetHint(c.control, u"Quorvex"_qs);
        EXPECT_EQ(package.Hint, c.hint);
        EXPECT_TRUE(package.ButtonURL.isEmpty());
    }
}

TEST_F(HintHelperTest, TranslatedTextsKeepTheirPlaceInTheLookup)
{
    // Translate returns true only for an entry that has a text to replace; the currency entry has
    // none, and the last entry is refused as well.
    EXPECT_TRUE(THintHelper::Translate(10454, u"Kodierung"_qs));
    EXPECT_TRUE(THintHelper::Translate(10460, u"Ziel"_qs));
    EXPECT_TRUE(THintHelper::Translate(10461, u"Zeigen Sie auf etwas"_qs));
    EXPECT_TRUE(THintHelper::Translate(10028, u"Geladen: %d Buchungen."_qs));
    EXPECT_FALSE(THintHelper::Translate(10446, u"Währung"_qs)); // the currency entry has no text
    EXPECT_FALSE(THintHelper::Translate(10003, u"Durchsuchen"_qs));

    // The translated entries now answer the look-ups of the same controls, and an untranslated
    // entry still gives its English text.
    EXPECT_EQ(THintHelper::GetHint(u"InputEncoding"_qs).Hint, u"Kodierung"_qs);
    EXPECT_EQ(THintHelper::GetHint(u"cbTarget"_qs).Hint, u"Ziel"_qs);
    EXPECT_EQ(THintHelper::GetHint(u"rgCreditCardSwitch"_qs).Hint, creditCardSwitchHelp);
    EXPECT_EQ(THintHelper::GetHint(u"cbCurrencyTarget"_qs).Hint, QString());
    EXPECT_EQ(THintHelper::DefaultHintText(), u"Zeigen Sie auf etwas"_qs);
    // The translated load text keeps its %d placeholder, which is filled with the count.
    EXPECT_EQ(THintHelper::LoadOutcomeText(3), u"Geladen: 3 Buchungen."_qs);

    // Restores every English text, including the default hint.
    THintHelper::ResetTexts();
    EXPECT_EQ(THintHelper::GetHint(u"InputEncoding"_qs).Hint, encodingHelp);
    EXPECT_EQ(THintHelper::DefaultHintText(), defaultHelp);
}

TEST_F(HintHelperTest, PanelTextsBesidesPointing)
{
    EXPECT_EQ(THintHelper::LoadedRowText(1250), u"Loaded row: 1250"_qs);
    EXPECT_EQ(THintHelper::LoadOutcomeText(42),
              u"The file is loaded and 42 bank or credit card transactions are found."_qs);
    // Zero and one rows each have their own wording; other counts use the plural.
    EXPECT_EQ(THintHelper::LoadOutcomeText(0),
              u"The file is loaded, but no bank or credit card transactions are found."_qs);
    EXPECT_EQ(THintHelper::LoadOutcomeText(1),
              u"The file is loaded and 1 bank or credit card transaction is found."_qs);
    EXPECT_EQ(THintHelper::SaveOutcomeText(1, u"/home/u/a.qif"_qs), u"1 transaction written to /home/u/a.qif"_qs);
    // A path holding the count's placeholder is written as it stands.
    EXPECT_EQ(THintHelper::SaveOutcomeText(12, u"/tmp/100%done/%s.qif"_qs),
              u"12 transactions written to /tmp/100%done/%s.qif"_qs);
    // A language that puts the path first.
    ASSERT_TRUE(THintHelper::Translate(10464, u"Операций записано в файл %s: %d"_qs));
    // Placeholders are filled by kind, not by their order in the text: %s takes the path and %d
    // takes the count even when the path comes first.
    EXPECT_EQ(THintHelper::SaveOutcomeText(5, u"/x.qif"_qs), u"Операций записано в файл /x.qif: 5"_qs);
}

TEST_F(HintHelperTest, AConversionOutcomeOffersTheFolder)
{
    // The panel takes the application name as GetHint does.
    THelpPanel panel(u"Quorvex"_qs);
    panel.ShowSaveOutcome(3, u"/data/statements/march.qif"_qs);
    EXPECT_EQ(panel.Text(), u"3 transactions written to /data/statements/march.qif"_qs);
    EXPECT_TRUE(panel.ButtonVisible());
    EXPECT_TRUE(panel.ButtonOpensFolder());
    // The button's link is a file URL for the folder that holds the written file.
    EXPECT_EQ(panel.ButtonURL(), u"file:///data/statements"_qs);
    // The next text takes the button back.
    panel.ShowLoadOutcome(2);
    EXPECT_FALSE(panel.ButtonVisible());
    EXPECT_FALSE(panel.ButtonOpensFolder());
}

TEST_F(HintHelperTest, HelpPanelShowsHelpOrTheDefault)
{
    THelpPanel panel(u"Quorvex"_qs);
    // A new panel starts with the default hint and no button.
    EXPECT_EQ(panel.Text(), defaultHelp);
    EXPECT_FALSE(panel.ButtonVisible());

    // With false, SetHint returns the help it put on the panel.
    EXPECT_EQ(panel.SetHint(u"rgCreditCardSwitch"_qs, false), creditCardSwitchHelp);
    EXPECT_EQ(panel.Text(), creditCardSwitchHelp);

    // No help: the panel shows the default text and the tooltip gets nothing.
    EXPECT_EQ(panel.SetHint(u"lvImport"_qs, false), QString());
    EXPECT_EQ(panel.Text(), defaultHelp);
    EXPECT_EQ(panel.SetHint(u"cbCurrencyTarget"_qs, false), QString());
    EXPECT_EQ(panel.Text(), defaultHelp);

    // With true, nothing is returned and the panel shows the control's name itself.
    EXPECT_EQ(panel.SetHint(u"cbTarget"_qs, true), QString());
    EXPECT_EQ(panel.Text(), u"cbTarget"_qs);
    EXPECT_FALSE(panel.ButtonVisible());

    panel.ShowLoadedRow(200);
    EXPECT_EQ(panel.Text(), u"Loaded row: 200"_qs);
    panel.ShowLoadOutcome(7);
    EXPECT_EQ(panel.Text(), u"The file is loaded and 7 bank or credit card transactions are found."_qs);
    panel.ClearText();
    EXPECT_TRUE(panel.Text().isEmpty());
    panel.ShowDefault();
    EXPECT_EQ(panel.Text(), defaultHelp);
}

} // namespace
