// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/import/csvconfig.h"

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app/storage.h"
#include "core/import/csvprofiles.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Every field a profile carries, each with its own value.
TCSVConfig fullConfig()
{
    // Clearing first gives every member that is not assigned below its cleared value, including
    // CDateFormat, ReadyWithoutReview and OutputAccountIIFType.
    TCSVConfig c;
    ClearCSVConfig(c);
    int n = 0;
    // Each call appends a running counter, so every value is distinct: the first call gives "Date
    // 1" and the second "Memo 2". A save and load that swapped two fields would then no longer
    // compare equal.
    auto next = [&n](const char *base) -> QString { return QString::fromLatin1(base) + u' ' + QString::number(++n); };
    c.DateField = next("Date");
    c.MemoField = next("Memo");
    c.CheckField = next("Check");
    c.AmountField = next("Amount");
    c.AmountInField = next("In");
    c.AmountOutField = next("Out");
    c.NameField = next("Payee");
    c.ReferenceField = next("Ref");
    c.Reference2Field = next("Ref2");
    c.AccountField = next("Account");
    c.AccountIDField = next("AccountID");
    c.AccountTypeField = next("AccountType");
    c.AddressField = next("Address");
    c.CategoryField = next("Category");
    c.TagField = next("Tags");
    c.ClassField = next("Class");
    c.IIFTypeField = next("IIF");
    c.Memo2Field = next("Memo2");
    c.ClearedField = next("Cleared");
    c.ReimbursedField = next("Reimbursed");
    c.InvestmentActionField = next("Action");
    c.SecurityNameField = next("Security");
    c.PriceField = next("Price");
    c.QuantityField = next("Quantity");
    c.CommissionField = next("Commission");
    c.AmountTransferredField = next("Transferred");
    c.CurrencyField = next("Currency");
    c.BankIDField = next("BankID");
    c.ColumnTypeField = next("Type");
    // Plain split and split category values are set in turns here. The expected key order below
    // shows that Save writes all SPLITn keys before any SPLITnCATEGORY key, whatever order they
    // were set in.
    for (int i = 1; i <= TCSVConfig::SplitCount; ++i) {
        c.SplitField(i) = next("Split");
        c.SplitCategoryField(i) = next("SplitCat");
    }
    c.BalanceField = next("Balance");
    c.CHasHeader = false;
    c.StartLine = 4;
    c.CFieldSeparator = u'|';
    c.OutputAccountQIFType = next("Bank");
    c.OutputAccountOFXType = next("CHECKING");
    c.OutputAccountName = next("My account");
    c.OutputAccountID = next("123");
    c.OutputBankID = next("BANK");
    c.OutputBranchID = next("BR");
    c.OutputCurrency = next("EUR");
    c.NameTypeField = next("NameType");
    c.EntryField = next("Entry");
    c.BillableField = next("Billable");
    c.DescriptionField = next("Description");
    c.NotesField = next("Notes");
    c.AdjustmentField = next("Adjustment");
    c.ParentAccountNameField = next("ParentName");
    c.ParentAccountIDField = next("ParentID");
    c.ParentAccountTypeField = next("ParentType");
    c.ParentClassField = next("ParentClass");
    c.InvItemFIeld = next("Item");
    c.TickerField = next("Ticker");
    return c;
}

// section(u'=', 0, 0) keeps the text before the first equals sign, so a value holding '=' does not
// affect the key, and a line with no '=' yields the whole line.
QStringList keysOf(const QStringList &lines)
{
    QStringList keys;
    for (const QString &line : lines)
        keys.append(line.section(u'=', 0, 0));
    return keys;
}

// Writes each UTF-16 code unit as its low byte and then its high byte, with no byte order mark.
// Callers add "\xFF\xFE" themselves. A character outside the basic plane passes through as its two
// surrogate units.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// The tests change process-wide state: the preferred date format, the locale and the bound
// storages. TearDown restores all three so that no test sees what an earlier one left behind.
class CSVConfigTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TDateHelper::Reset();
        QuorvexTest::UseEnglishLocale();
        ResetStorages();
    }
};

} // namespace

// Failures show the record as its profile lines.
void PrintTo(const TCSVConfig &config, std::ostream *os)
{
    // Google Test uses this overload to print a TCSVConfig in a failed expectation. SaveCSVConfig
    // does not write the date order, so it is added as the first line; otherwise two records that
    // differ only in CDateFormat would print alike.
    QStringList lines;
    SaveCSVConfig(config, lines);
    lines.prepend(u"date order "_qs + config.CDateFormat);
    PrintTo(lines, os);
}

TEST_F(CSVConfigTest, SaveWritesEveryKeyInItsOrderAndLoadReadsItBack)
{
    // fullConfig sets every member the profile stores, so each key must appear exactly once.
    const TCSVConfig original = fullConfig();
    QStringList lines;
    SaveCSVConfig(original, lines);
    // Keys are upper case and some are shorter than their members: IN, OUT, CLEAR, REIMBURSE,
    // INVITEM.
    const QStringList expectedKeys = QStringLiteral(
        "DATE MEMO CHECK AMOUNT IN OUT NAME REFERENCE REFERENCE2 ACCOUNT ACCOUNTID ACCOUNTTYPE ADDRESS CATEGORY "
        "TAGS CLASS IIFTYPE MEMO2 CLEAR REIMBURSE INVESTMENTACTION SECURITYNAME PRICE QUANTITY COMMISSION "
        "AMOUNTTRANSFERRED CURRENCY BANKID COLUMNTYPE SPLIT1 SPLIT2 SPLIT3 SPLIT4 SPLIT5 SPLIT6 SPLIT7 SPLIT8 "
        "SPLIT1CATEGORY SPLIT2CATEGORY SPLIT3CATEGORY SPLIT4CATEGORY SPLIT5CATEGORY SPLIT6CATEGORY SPLIT7CATEGORY "
        "SPLIT8CATEGORY BALANCE HASHEADER STARTLINE FIELDSEPARATOR OUTPUTACCOUNTQIFTYPE OUTPUTACCOUNTOFXTYPE "
        "OUTPUTACCOUNTNAME OUTPUTACCOUNTID OUTPUTBANKID OUTPUTBRANCHID OUTPUTCURRENCY NAMETYPE ENTRY BILLABLE "
        "DESCRIPTION NOTES ADJUSTMENT PARENTACCOUNTNAME PARENTACCOUNTID PARENTACCOUNTTYPE PARENTCLASS INVITEM TICKER")
                                       .split(u' ');
    EXPECT_EQ(keysOf(lines), expectedKeys);
    // The split category with index 3 must be written under the key SPLIT3CATEGORY, with its value
    // unchanged.
    EXPECT_TRUE(lines.contains(u"SPLIT3CATEGORY="_qs + original.Split3CategoryField));
    // Booleans are written as 0 or 1, and the start line as a plain decimal.
    EXPECT_TRUE(lines.contains(u"HASHEADER=0"_qs));
    EXPECT_TRUE(lines.contains(u"STARTLINE=4"_qs));
    EXPECT_TRUE(lines.contains(u"FIELDSEPARATOR=|"_qs));

    TCSVConfig loaded;
    // loaded is default-constructed, so equality also shows that Load sets every member it reads,
    // including those left at their cleared values.
    LoadCSVConfig(lines, loaded);
    EXPECT_EQ(loaded, original);
}

TEST_F(CSVConfigTest, ProfileCarriesNoDateOrderReviewFlagOrIIFType)
{
    // The saved "y/m/d" is not in the profile. The loaded record takes the date order that is
    // preferred at load time, here "d/m/y".
    TDateHelper::SetPreferredDateFormat(u"d/m/y"_qs);
    TCSVConfig original = fullConfig();
    original.CDateFormat = u"y/m/d"_qs;
    original.ReadyWithoutReview = true;
    original.OutputAccountIIFType = u"BANK"_qs;
    QStringList lines;
    SaveCSVConfig(original, lines);
    TCSVConfig loaded;
    LoadCSVConfig(lines, loaded);
    EXPECT_EQ(loaded.CDateFormat, u"d/m/y"_qs);
    EXPECT_FALSE(loaded.ReadyWithoutReview);
    EXPECT_TRUE(loaded.OutputAccountIIFType.isEmpty());
}

// Each case starts from a cleared record. The output list starts with "stale" to show that Save
// replaces the list instead of appending to it.
TEST_F(CSVConfigTest, SaveLeavesEmptyRolesOut)
{
    struct Case
    {
        const char *name;
        std::function<void(TCSVConfig &)> set;
        QStringList lines;
    };
    // HASHEADER, STARTLINE and FIELDSEPARATOR are written even at their cleared values, while
    // empty column roles are left out. A column name may hold '=', because Load splits only at the
    // first one. CR and LF each become a space, so "Booking\r\nFIELDSEPARATOR=x" is written as
    // "Booking" followed by two spaces and the rest, all inside the DATE value.
    const Case cases[] = {
        {"date and amount only",
         [](TCSVConfig &c) {
             c.DateField = u"Date"_qs;
             c.AmountField = u"Amount"_qs;
         },
         {u"DATE=Date"_qs, u"AMOUNT=Amount"_qs, u"HASHEADER=1"_qs, u"STARTLINE=1"_qs, u"FIELDSEPARATOR=,"_qs}},
        {"tab separator is written as itself",
         [](TCSVConfig &c) { c.CFieldSeparator = u'\t'; },
         {u"HASHEADER=1"_qs, u"STARTLINE=1"_qs, u"FIELDSEPARATOR=\t"_qs}},
        {"equals sign inside a column name",
         [](TCSVConfig &c) { c.NameField = u"Payee = Beneficiary"_qs; },
         {u"NAME=Payee = Beneficiary"_qs, u"HASHEADER=1"_qs, u"STARTLINE=1"_qs, u"FIELDSEPARATOR=,"_qs}},
        {"line break in a column name cannot start a key",
         [](TCSVConfig &c) { c.DateField = u"Booking\r\nFIELDSEPARATOR=x"_qs; },
         {u"DATE=Booking  FIELDSEPARATOR=x"_qs, u"HASHEADER=1"_qs, u"STARTLINE=1"_qs, u"FIELDSEPARATOR=,"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig config;
        ClearCSVConfig(config);
        c.set(config);
        QStringList lines{u"stale"_qs};
        SaveCSVConfig(config, lines);
        EXPECT_EQ(lines, c.lines);
    }
}

// The expected record starts cleared and the loaded one starts full, so any member that Load
// neither sets nor clears would make them differ.
TEST_F(CSVConfigTest, LoadToleratesWhatProfilesHold)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        std::function<void(TCSVConfig &)> expected; // applied to a cleared record
    };
    // Any HASHEADER value other than "1", or no HASHEADER line at all, gives no header. A
    // STARTLINE that is not a positive whole number (0, -3, "first", "2.5") leaves the cleared
    // start line of 1. That is why most of the bad-value cases expect only this one change.
    const auto noHeader = [](TCSVConfig &c) { c.CHasHeader = false; };
    // From the cases: keys match in any case, and a key's first line wins. A key with a leading
    // space is unknown, so keys are not trimmed. Values are not trimmed either. Only the first
    // character of FIELDSEPARATOR counts, and an empty one keeps the locale's list separator.
    // PAYEE fills the name only when NAME is absent or empty, whichever line comes first.
    const Case cases[] = {
        {"date and amount only: no header, line 1, list separator",
         {u"DATE=Date"_qs, u"AMOUNT=Amount"_qs},
         [](TCSVConfig &c) {
             c.DateField = u"Date"_qs;
             c.AmountField = u"Amount"_qs;
             c.CHasHeader = false;
         }},
        {"start line 0", {u"STARTLINE=0"_qs}, noHeader},
        {"start line negative", {u"STARTLINE=-3"_qs}, noHeader},
        {"start line a word", {u"STARTLINE=first"_qs}, noHeader},
        {"start line a fraction", {u"STARTLINE=2.5"_qs}, noHeader},
        {"start line 12",
         {u"STARTLINE=12"_qs},
         [](TCSVConfig &c) {
             c.StartLine = 12;
             c.CHasHeader = false;
         }},
        {"has header only for 1",
         {u"HASHEADER=true"_qs}, noHeader},
        {"payee when no name",
         {u"PAYEE=Beneficiary"_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &c) { c.NameField = u"Beneficiary"_qs; }},
        {"payee when name is empty",
         {u"NAME="_qs, u"PAYEE=Beneficiary"_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &c) { c.NameField = u"Beneficiary"_qs; }},
        {"name wins over payee",
         {u"PAYEE=Beneficiary"_qs, u"NAME=Payee"_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &c) { c.NameField = u"Payee"_qs; }},
        {"lower-case keys",
         {u"date=Datum"_qs, u"Amount=Betrag"_qs, u"hasheader=1"_qs, u"startline=3"_qs, u"fieldseparator=;"_qs},
         [](TCSVConfig &c) {
             c.DateField = u"Datum"_qs;
             c.AmountField = u"Betrag"_qs;
             c.StartLine = 3;
             c.CFieldSeparator = u';';
         }},
        {"first line of a key counts",
         {u"DATE=First"_qs, u"date=Second"_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &c) { c.DateField = u"First"_qs; }},
        {"only the first equals sign separates; values untrimmed",
         {u"MEMO= Text = more "_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &c) { c.MemoField = u" Text = more "_qs; }},
        {"tab separator", {u"FIELDSEPARATOR=\t"_qs, u"HASHEADER=1"_qs}, [](TCSVConfig &c) { c.CFieldSeparator = u'\t'; }},
        {"separator is the first character",
         {u"FIELDSEPARATOR=;,"_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &c) { c.CFieldSeparator = u';'; }},
        {"empty separator keeps the list separator", {u"FIELDSEPARATOR="_qs, u"HASHEADER=1"_qs}, [](TCSVConfig &) {}},
        {"unknown keys, lines without equals sign and a blank key are ignored",
         {u"COLOR=blue"_qs, u"just text"_qs, u"=Date"_qs, u" DATE=Date"_qs, u"HASHEADER=1"_qs},
         [](TCSVConfig &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCSVConfig expected;
        ClearCSVConfig(expected);
        c.expected(expected);
        TCSVConfig loaded = fullConfig(); // everything must be replaced
        LoadCSVConfig(c.lines, loaded);
        EXPECT_EQ(loaded, expected);
    }
}

// The German locale's list separator is ';'. The preferred order is given as "D/M/Y" and expected
// back as "d/m/y". Clearing also resets ReadyWithoutReview and every split pair, not only the
// named columns.
TEST_F(CSVConfigTest, ClearFollowsTheLocaleAndTheCurrentDateOrder)
{
    QuorvexTest::UseLocale("de_DE");
    TDateHelper::SetPreferredDateFormat(u"D/M/Y"_qs);
    TCSVConfig config = fullConfig();
    config.ReadyWithoutReview = true;
    ClearCSVConfig(config);
    EXPECT_EQ(config.CFieldSeparator, u';');
    EXPECT_EQ(config.CDateFormat, u"d/m/y"_qs);
    EXPECT_TRUE(config.CHasHeader);
    EXPECT_EQ(config.StartLine, 1);
    EXPECT_FALSE(config.ReadyWithoutReview);
    EXPECT_TRUE(config.DateField.isEmpty());
    EXPECT_TRUE(config.TickerField.isEmpty());
    EXPECT_TRUE(config.OutputAccountIIFType.isEmpty());
    for (int i = 1; i <= TCSVConfig::SplitCount; ++i)
        EXPECT_TRUE(config.SplitField(i).isEmpty() && config.SplitCategoryField(i).isEmpty()) << i;
}

TEST_F(CSVConfigTest, ResetColumnRolesKeepsOnlyTheLayout)
{
    // The source carries a non-default date order and the review flag, so the expected record
    // shows which of them carry over: the date order does, the flag does not.
    TCSVConfig source = fullConfig();
    source.CDateFormat = u"y/m/d"_qs;
    source.ReadyWithoutReview = true;
    TCSVConfig expected;
    ClearCSVConfig(expected);
    expected.StartLine = 4;
    expected.CFieldSeparator = u'|';
    expected.CHasHeader = false;
    expected.CDateFormat = u"y/m/d"_qs;

    TCSVConfig target = fullConfig();
    // Layout (start line, separator, header flag, date order) is copied from source, and every
    // column role and output setting in target is cleared. Passing the same record as both
    // arguments must give the same result.
    ResetColumnRoles(source, target);
    EXPECT_EQ(target, expected);
    ResetColumnRoles(source, source); // in place
    EXPECT_EQ(source, expected);
}

namespace
{

// FDir is a fresh temporary directory for each test, removed afterwards. folder() is a subfolder
// that does not exist until Save or writeProfile creates it.
class CSVProfilesTest : public CSVConfigTest
{
protected:
    QString folder() const { return FDir.filePath(u"CSV Mappings"_qs); }

    // Returns an empty array when the file cannot be opened, so a missing file fails the byte
    // comparison instead of stopping the test.
    QByteArray fileBytes(const QString &name) const
    {
        QFile file(TCSVProfiles::FileName(folder(), name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes raw bytes past Save's own encoding, so Load can be checked against files in any
    // encoding. ASSERT_TRUE here leaves only this helper, not the calling test.
    void writeProfile(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(folder());
        QFile file(TCSVProfiles::FileName(folder(), name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir FDir;
};

} // namespace

// Save uses the locale's ANSI code page when every character fits it; otherwise it writes the
// whole file as UTF-8 behind the EF BB BF mark. One character outside the page is enough, so in
// the last case even the Polish letter is written as UTF-8. Lines end in CR LF.
TEST_F(CSVProfilesTest, SavedProfileUsesTheAnsiCodePageOrUtf8WithMark)
{
    struct Case
    {
        const char *name;
        const char *locale;
        QString column;
        QByteArray bytes; // the whole file, the amount column being the only one named
    };
    // The layout keys that follow the only named column. The tab separator is written as a literal
    // tab character.
    const QByteArray rest = "\r\nHASHEADER=1\r\nSTARTLINE=1\r\nFIELDSEPARATOR=\t\r\n";
    const Case cases[] = {
        {"1252", "en_US", u"Bénéficiaire"_qs, "AMOUNT=B\xE9n\xE9" "ficiaire" + rest},
        {"1250", "pl_PL", u"Kwota zł"_qs, "AMOUNT=Kwota z\xB3" + rest},
        {"1255", "he_IL", u"סכום"_qs, "AMOUNT=\xF1\xEB\xE5\xED" + rest},
        {"outside the page: UTF-8 with mark", "en_US", u"Сумма"_qs,
         "\xEF\xBB\xBF" "AMOUNT=\xD0\xA1\xD1\x83\xD0\xBC\xD0\xBC\xD0\xB0" + rest},
        {"one character outside among page text", "pl_PL", u"Kwota zł Σ"_qs,
         "\xEF\xBB\xBF" "AMOUNT=Kwota z\xC5\x82 \xCE\xA3" + rest},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QuorvexTest::UseLocale(c.locale);
        TCSVConfig config;
        ClearCSVConfig(config);
        config.AmountField = c.column;
        config.CFieldSeparator = u'\t';
        // Reloading must give back the same record, so the column name survives the code page or
        // the UTF-8 encoding.
        ASSERT_TRUE(TCSVProfiles::Save(folder(), u"Bank"_qs, config).Ok());
        EXPECT_EQ(fileBytes(u"Bank"_qs), c.bytes);

        TCSVConfig loaded;
        ASSERT_TRUE(TCSVProfiles::Load(folder(), u"Bank"_qs, loaded).Ok());
        EXPECT_EQ(loaded, config);
    }
}

// With no mark, Load reads the locale's code page. With EF BB BF it reads UTF-8, and with FF FE it
// reads UTF-16LE. The cases also end lines with CR LF, with LF, and with CR alone, and each must
// give the same record.
TEST_F(CSVProfilesTest, LoadDetectsTheByteOrderMark)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ANSI", QByteArray("DATE=Valuta\r\nNAME=B\xE9n\xE9" "ficiaire\r\nHASHEADER=1")},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF" "DATE=Valuta\nNAME=B\xC3\xA9n\xC3\xA9" "ficiaire\nHASHEADER=1\n")},
        {"UTF-16LE mark", "\xFF\xFE" + utf16le(u"DATE=Valuta\rNAME=Bénéficiaire\rHASHEADER=1"_qs)},
    };
    TCSVConfig expected;
    ClearCSVConfig(expected);
    expected.DateField = u"Valuta"_qs;
    expected.NameField = u"Bénéficiaire"_qs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same profile name, so each load reads only that case's bytes.
        writeProfile(u"Imported"_qs, c.bytes);
        TCSVConfig loaded;
        ASSERT_TRUE(TCSVProfiles::Load(folder(), u"Imported"_qs, loaded).Ok());
        EXPECT_EQ(loaded, expected);
    }
}

// Each refused name must fail in all four entry points with InvalidName. The final check that FDir
// is empty means Save must not even create the profile folder for such a name. Two dots in a row
// are refused, while single dots, spaces, brackets and non-ASCII letters are accepted.
TEST_F(CSVProfilesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    struct Case
    {
        const char *name;
        QString profile;
    };
    const Case cases[] = {
        {"empty", QString()},
        {"blank", u"   "_qs},
        {"slash", u"sub/Bank"_qs},
        {"backslash", u"sub\\Bank"_qs},
        {"parent", u".."_qs},
        {"parent path", u"../Bank"_qs},
        {"dots inside", u"Bank..old"_qs},
        {"NUL", u"Bank"_qs + QChar(u'\0')},
    };
    TCSVConfig config;
    ClearCSVConfig(config);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TCSVProfiles::IsValidName(c.profile));
        EXPECT_TRUE(TCSVProfiles::FileName(folder(), c.profile).isEmpty());
        EXPECT_EQ(TCSVProfiles::Save(folder(), c.profile, config).ResultCode, TCSVProfileResult::Code::InvalidName);
        TCSVConfig loaded;
        EXPECT_EQ(TCSVProfiles::Load(folder(), c.profile, loaded).ResultCode, TCSVProfileResult::Code::InvalidName);
    }
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(TCSVProfiles::IsValidName(u"Bank v1.2 (Zürich)"_qs));
}

TEST_F(CSVProfilesTest, ListSuggestedNameAndFailures)
{
    // With no profiles yet, the suggestion starts at Mapping1.
    EXPECT_EQ(TCSVProfiles::SuggestName(folder(), QString()), u"Mapping1"_qs);
    TCSVConfig config;
    ClearCSVConfig(config);
    config.DateField = u"Date"_qs;
    for (const QString &name : {u"Mapping1"_qs, u"Mapping2"_qs, u"Mapping4"_qs, u"bank"_qs, u"Card.old"_qs})
        ASSERT_TRUE(TCSVProfiles::Save(folder(), name, config).Ok()) << name.toStdString();
    writeProfile(u"notes"_qs, "x");
    // Renaming gives the file another extension, so Names must leave it out.
    QFile::rename(TCSVProfiles::FileName(folder(), u"notes"_qs), QDir(folder()).filePath(u"notes.txt"_qs));

    // Names gives profile names without extension, sorted ignoring case, so "bank" comes before
    // "Card.old". The empty suggestion takes the lowest unused number: with Mapping1, Mapping2 and
    // Mapping4 present, that is Mapping3. A suggestion given a name returns that name even when it
    // exists.
    EXPECT_EQ(TCSVProfiles::Names(folder()),
              QStringList({u"bank"_qs, u"Card.old"_qs, u"Mapping1"_qs, u"Mapping2"_qs, u"Mapping4"_qs}));
    EXPECT_EQ(TCSVProfiles::SuggestName(folder(), QString()), u"Mapping3"_qs);
    EXPECT_EQ(TCSVProfiles::SuggestName(folder(), u"bank"_qs), u"bank"_qs);

    // Saving again replaces the profile.
    config.DateField = u"Booked"_qs;
    ASSERT_TRUE(TCSVProfiles::Save(folder(), u"bank"_qs, config).Ok());
    // loaded starts full, so reading "Booked" proves the second save replaced the file.
    TCSVConfig loaded = fullConfig();
    ASSERT_TRUE(TCSVProfiles::Load(folder(), u"bank"_qs, loaded).Ok());
    EXPECT_EQ(loaded.DateField, u"Booked"_qs);

    const TCSVConfig before = loaded;
    // A load that cannot read the file reports CannotRead with details and leaves the record as it
    // was.
    const TCSVProfileResult missing = TCSVProfiles::Load(folder(), u"gone"_qs, loaded);
    EXPECT_EQ(missing.ResultCode, TCSVProfileResult::Code::CannotRead);
    EXPECT_FALSE(missing.Details.isEmpty());
    EXPECT_EQ(loaded, before);

    // An ordinary file called "file" makes "file/sub" impossible to create as a folder, so Save
    // must report CannotWrite instead of writing elsewhere.
    QFile blocker(FDir.filePath(u"file"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(TCSVProfiles::Save(FDir.filePath(u"file/sub"_qs), u"bank"_qs, config).ResultCode,
              TCSVProfileResult::Code::CannotWrite);
}

TEST_F(CSVProfilesTest, FolderLiesBesideTheMakerSettingsFile)
{
    // Folder() is empty until storages are bound. Once they are, it lies in the maker's folder
    // under the given path, not in one named after the application passed in, and Folder() creates
    // it.
    EXPECT_TRUE(TCSVProfiles::Folder().isEmpty()); // maker storage not bound
    InitStorages(u"Quorvex"_qs, FDir.path());
    const QString expected = FDir.filePath(u"Ledgerwick/CSV Mappings"_qs);
    EXPECT_EQ(TCSVProfiles::Folder(), expected);
    EXPECT_TRUE(QDir(expected).exists());
}
