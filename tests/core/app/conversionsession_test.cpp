// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/app/commandline.h"
#include "core/app/hinthelper.h"
#include "core/app/loadprogress.h"
#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/import/separatorcandidates.h"
#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/output/parsedtransactionview.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

// Records everything the session reports through the observer interface, so tests can compare the
// exact texts, kinds and left-out rows. It answers false to every message.
class TRecordingObserver : public ISessionObserver
{
public:
    // Messages and Kinds are appended together, so the same index in both lists refers to one
    // message. The tests pair Messages.last() with Kinds.last(), and the first of each.
    bool ShowMessage(const QString &text, TMessageKind kind) override
    {
        Messages.append(text);
        Kinds.append(kind);
        return false;
    }
    void ShowStatus(const QString &text) override { Statuses.append(text); }
    // Each left-out row becomes "<line> <reason text>". For example, the opening-balance row,
    // which is data row 1, becomes "1 left out: an opening or closing balance", as the load report
    // test expects. The list grows across loads until a test clears it.
    void RowsLeftOut(const std::vector<TLeftOutRow> &rows) override
    {
        for (const TLeftOutRow &r : rows)
            LeftOut.append(u"%1 %2"_qs.arg(r.Line).arg(LeftOutReasonText(r.Reason)));
    }

    QStringList Messages;
    QStringList LeftOut;
    QList<TMessageKind> Kinds;
    QStringList Statuses;
};

const QByteArray twoRows = "Date,Description,Amount\r\n"
                           "01/15/2024,Coffee,-4.50\r\n"
                           "01/16/2024,Refund,10.00\r\n";

// Two accounts, a row without payee, one without category and one paid to the card.
const QByteArray twoAccounts = "Date,Account,Payee,Memo,Category,Amount\r\n"
                               "01/15/2024,Visa Card,STAR COFFEE 12,Latte,Dining,-4.50\r\n"
                               "01/16/2024,House Checking,,ACH DEBIT ACME STORE,,-20.00\r\n"
                               "01/17/2024,Visa Card,STAR COFFEE 12,Beans,,-12.00\r\n"
                               "01/18/2024,Visa Card,PAYMENT,,,100.00\r\n";

// Every test gets its own temporary folder as the storage root. SetUp resets the global account
// registry, date helper and separator candidates, so that nothing one test recognised leaks into
// the next. InitStorages then points the "Quorvex" settings at that folder. TearDown undoes the
// storages and the registry in reverse.
class ConversionSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here, before anything is
        // written relative to an invalid path.
        ASSERT_TRUE(FDir.isValid());
        TAccountRegistry::Reset();
        TDateHelper::Reset();
        TSeparatorCandidates::Reset();
        InitStorages(u"Quorvex"_qs, FDir.path());
    }
    void TearDown() override
    {
        ResetStorages();
        TAccountRegistry::Reset();
        TDateHelper::Reset();
    }

    // Parent folders are created first, so nested names such as "Ledgerwick/CSV Mappings/X.csvmap"
    // work. A failed open is recorded as a test failure, but the path is still returned so the
    // test carries on.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = FDir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Gives the location write() uses for a mapping profile, so a test can delete the file behind
    // a selected profile.
    QString profileFile(const QString &name) const
    {
        return FDir.filePath(u"Ledgerwick/CSV Mappings/"_qs + name + u".csvmap"_qs);
    }

    // The transaction of a 1-based statement row.
    static TParsedTransaction &row(const TConversionSession &session, int number)
    {
        // Rows are numbered from 1, as in the case tables, so row 1 is element 0 of
        // Transactions().
        return *session.Transactions().at(std::size_t(number - 1));
    }

    // Amount() values are collected in the session's order, so each comparison checks both order
    // and sign.
    static QList<double> amounts(const TConversionSession &session)
    {
        QList<double> list;
        for (const TParsedTransactionPtr &T : session.Transactions())
            list.append(T->Amount());
        return list;
    }

    // The folder and every file written into it are removed when the fixture is destroyed.
    QTemporaryDir FDir;
    // A test's sessions share this one observer unless the test builds its own, and its lists keep
    // growing until a test clears them.
    TRecordingObserver FObserver;
};

} // namespace

// The profile's columns are all there, but its date column holds no dates.
TEST_F(ConversionSessionTest, ProfileThatYieldsNothingFallsBackToRecognition)
{
    // DATE names "Description", a column twoRows does have. So this profile is not a
    // missing-column error like the next test; its date column simply holds no dates.
    write(u"Ledgerwick/CSV Mappings/Wrong.csvmap"_qs, "DATE=Description\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n");
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_TRUE(session.SelectProfile(u"Wrong"_qs));
    // The profile finds no rows. Recognition then reads both rows and the load still succeeds,
    // with no message shown.
    EXPECT_EQ(session.LoadFile(write(u"a.csv"_qs, twoRows)), TLoadStatus::Loaded);
    EXPECT_EQ(amounts(session), (QList<double>{-4.50, 10.00}));
    EXPECT_EQ(session.ProfileIndex(), -1) << "the profile box loses its selection";
    EXPECT_TRUE(session.CurrentProfileName().isEmpty());
    // The configuration now comes from recognition: its date column is the statement's "Date", not
    // the profile's "Description".
    EXPECT_EQ(session.Config().DateField, u"Date"_qs);
    EXPECT_TRUE(FObserver.Messages.isEmpty());
    EXPECT_TRUE(FObserver.Statuses.contains(u"The file is loaded and 2 bank or credit card transactions are found."_qs))
        << FObserver.Statuses.join(u'|').toStdString();
}

// A column the profile names that the statement lacks would read as empty dates or 0.00 amounts:
// the load reads nothing and the message names the columns.
TEST_F(ConversionSessionTest, ProfileColumnsTheStatementLacksAreAnError)
{
    // twoRows has no "Posted" column, so the profile's DATE column is missing from the statement.
    write(u"Ledgerwick/CSV Mappings/Old.csvmap"_qs, "DATE=Posted\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n");
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_TRUE(session.SelectProfile(u"Old"_qs));
    // The missing column makes the load fail before any row is read.
    EXPECT_EQ(session.LoadFile(write(u"a.csv"_qs, twoRows)), TLoadStatus::CannotRead);
    EXPECT_TRUE(session.Transactions().empty());
    // The missing names stay available after the load, as well as in the message.
    EXPECT_EQ(session.MissingProfileColumns(), QStringList{u"Posted"_qs});
    ASSERT_EQ(FObserver.Messages.size(), 1);
    EXPECT_EQ(FObserver.Messages.constFirst(),
              u"The mapping profile \"Old\" names the column \"Posted\", which a.csv does not have: nothing was read "
              u"from it. Choose another profile or edit this one to the statement's columns."_qs);
    EXPECT_EQ(FObserver.Kinds.constFirst(), TMessageKind::Error);
    EXPECT_EQ(session.CurrentProfileName(), u"Old"_qs) << "the choice stays for the user to change";

    // The same profile on a statement that has its columns loads as before.
    FObserver.Messages.clear();
    // This statement has both profile columns. The same selected profile now loads, and the
    // missing-column list is empty again, so each load recomputes it.
    EXPECT_EQ(session.LoadFile(write(u"b.csv"_qs, "Posted,Amount\r\n01/15/2024,-4.50\r\n")), TLoadStatus::Loaded);
    EXPECT_TRUE(session.MissingProfileColumns().isEmpty());
    EXPECT_EQ(amounts(session), (QList<double>{-4.50}));
}

TEST_F(ConversionSessionTest, DeletedProfileKeepsThePreviousConfiguration)
{
    write(u"Ledgerwick/CSV Mappings/Mine.csvmap"_qs, "DATE=When\r\nAMOUNT=Value\r\nHASHEADER=1\r\n");
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_TRUE(session.SelectProfile(u"Mine"_qs));
    const QByteArray statement = "When,What,Value\r\n02/01/2024,Rent,-900\r\n";
    // The configuration after this load comes from the profile: the amount column is "Value".
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, statement)), TLoadStatus::Loaded);
    ASSERT_EQ(session.Config().AmountField, u"Value"_qs);
    // Deleting the profile file after it was used checks that the session does not need the file
    // again for later loads.
    ASSERT_TRUE(QFile::remove(profileFile(u"Mine"_qs)));
    // Clearing the list means the next amounts hold only b.csv's row.
    session.ClearListView();
    // b.csv has the same columns, and the configuration taken from the deleted profile still reads
    // it: -50 comes from "Value".
    ASSERT_EQ(session.LoadFile(write(u"b.csv"_qs, "When,What,Value\r\n02/02/2024,Gas,-50\r\n")), TLoadStatus::Loaded);
    EXPECT_EQ(session.CurrentProfileName(), u"Mine"_qs);
    EXPECT_EQ(session.Config().AmountField, u"Value"_qs);
    EXPECT_EQ(amounts(session), (QList<double>{-50}));
}

TEST_F(ConversionSessionTest, PositiveChargesNegateEachLoadOnce)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // With Positive charges, each load's amounts are negated: -4.50 becomes 4.50, 10.00 becomes
    // -10.00, and b.csv's 25.00 becomes -25.00.
    session.Options().Charges = TSessionOptions::TCharges::Positive;
    session.LoadFile(write(u"a.csv"_qs, twoRows));
    session.LoadFile(write(u"b.csv"_qs, "Date,Description,Amount\r\n02/01/2024,Card,25.00\r\n"));
    EXPECT_EQ(amounts(session), (QList<double>{4.50, -10.00, -25.00}));
    // LoadList grows with each load: "2" after a.csv, then "3" after b.csv adds one row.
    EXPECT_EQ(session.LoadList(), (QStringList{u"2"_qs, u"3"_qs}));
    // A reload parses the raw text of the last load again: its sign rule is applied once more,
    // not on top of the earlier negation.
    session.ReloadCSVFile();
    // Only b.csv's row remains after the reload, so a reload replaces the list with the last
    // load's rows instead of appending them.
    EXPECT_EQ(amounts(session), (QList<double>{-25.00}));
}

TEST_F(ConversionSessionTest, LoadReportAddsUpTheLoadsAndNamesTheLeftOutRows)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // Row 1 is an opening balance and row 3's date "soon" is no date. Only the coffee row should
    // become a transaction.
    const QByteArray withBalance = "Date,Description,Amount\r\n"
                                   "01/01/2024,Opening balance,100.00\r\n"
                                   "01/15/2024,Coffee,-4.50\r\n"
                                   "soon,Tea,-2.00\r\n";
    EXPECT_EQ(session.LoadFile(write(u"a.csv"_qs, withBalance)), TLoadStatus::Loaded);
    // Line numbers count data rows from 1, without the header: the balance is data row 1 and
    // "soon" is data row 3.
    EXPECT_EQ(FObserver.LeftOut, (QStringList{u"1 left out: an opening or closing balance"_qs,
                                              u"3 left out: no date"_qs}));
    // The date-order part quotes a cell that proves M/D/Y, because 15 cannot be a month.
    EXPECT_EQ(session.HelpPanel().Text(), u"1 transaction found; 2 rows left out: 1 balance row, 1 row without a date"
                                          u"; date order: M/D/Y (\"01/15/2024\" can only be read so)"_qs);

    EXPECT_EQ(session.LoadFile(write(u"b.csv"_qs, twoRows)), TLoadStatus::Loaded);
    const TLoadReport &report = session.LoadReport();
    // The report adds up the loads: one transaction from a.csv plus two from b.csv gives 3. The
    // two left-out rows of a.csv still count.
    EXPECT_EQ(report.Transactions, 3);
    // The second statement proved the same order: it is named once.
    EXPECT_EQ(report.Summary(3), u"3 transactions written; 2 rows left out: 1 balance row, 1 row without a date"
                                 u"; date order: M/D/Y (\"01/15/2024\" can only be read so)"_qs);

    // LoadReport() gives a writable report, and Summary() ends with whatever DateOrderNote holds.
    session.LoadReport().DateOrderNote = u"D/M/Y, proved by 31/12/2017"_qs;
    EXPECT_TRUE(session.LoadReport().Summary(3).endsWith(u"; date order: D/M/Y, proved by 31/12/2017"_qs));

    // Clearing the list also clears the report: left-out counts and the date order are gone, and
    // only the count that is passed in remains.
    session.ClearListView();
    EXPECT_EQ(session.LoadReport().Summary(0), u"0 transactions written"_qs);
}

TEST_F(ConversionSessionTest, LoaderFailuresShowTheirMessageAndLoadNothing)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // Table of loaders that fail or find nothing. Each case clears the recorded messages, runs its
    // load, and then expects exactly one message of the given kind and an empty transaction list.
    struct Case
    {
        const char *name;
        std::function<TLoadStatus()> load;
        TLoadStatus status;
        QString message;
        TMessageKind kind;
    };
    // The .xlsx extension sends this file to the workbook reader, but its bytes are plain text, so
    // it is neither kind of workbook.
    const QString fakeWorkbook = write(u"fake.xlsx"_qs, "not a workbook");
    // "gone.csv" is never written, so opening it fails. Cases 4 and 5 answer Loaded even though no
    // transaction is found: they show information, not an error.
    const Case cases[] = {
        {"text file that cannot be read", [&] { return session.LoadTextFile(FDir.filePath(u"gone.csv"_qs)); },
         TLoadStatus::CannotRead,
         u"Cannot open the file. If you have it opened in Excel, please close it first."_qs, TMessageKind::Error},
        {"workbook that is none", [&] { return session.LoadFile(fakeWorkbook); }, TLoadStatus::CannotRead,
         u"The file fake.xlsx is not an XLS or XLSX workbook: it is neither a ZIP archive (XLSX) nor a compound "
         u"file (XLS). Save it as CSV, or copy the table (CTRL+A, then CTRL+C) and click Paste from clipboard."_qs,
         TMessageKind::Error},
        {"empty clipboard", [&] { return session.Paste(QString()); }, TLoadStatus::CannotRead,
         u"The clipboard appears to be empty. Please copy your statement to the clipboard first."_qs, TMessageKind::Information},
        {"text without a statement table", [&] { return session.LoadFile(write(u"n.csv"_qs, "hello\r\nworld\r\n")); },
         TLoadStatus::Loaded,
         u"No statement table was found in this file: it has neither a date nor an amount column."_qs,
         TMessageKind::Information},
        {"statement whose only row is an opening balance",
         [&] {
             return session.LoadFile(
                 write(u"b.csv"_qs, "Date,Description,Amount\r\n01/01/2024,Opening balance,100.00\r\n"));
         },
         TLoadStatus::Loaded, u"I could not find any transactions in this file. Please check the source tab."_qs,
         TMessageKind::Information},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FObserver.Messages.clear();
        FObserver.Kinds.clear();
        EXPECT_EQ(c.load(), c.status);
        ASSERT_EQ(FObserver.Messages, QStringList{c.message});
        EXPECT_EQ(FObserver.Kinds.constFirst(), c.kind);
        // No case loads a transaction, so the list stays empty from case to case and each case's
        // emptiness is its own.
        EXPECT_TRUE(session.Transactions().empty());
    }
    // A ".htm" file is turned away as unsupported by its extension, before any reading. Its
    // message is not checked here.
    EXPECT_EQ(session.LoadFile(write(u"statement.htm"_qs, twoRows)), TLoadStatus::Unsupported);
}

TEST_F(ConversionSessionTest, PasteReadsTabsAndPutsTheListSeparatorBack)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // Tabs separate the fields, so the comma in "Lunch, with team" stays inside the description
    // instead of splitting it.
    EXPECT_EQ(session.Paste(u"Date\tDescription\tAmount\n03/01/2024\tLunch, with team\t-23.40\n"_qs),
              TLoadStatus::Loaded);
    EXPECT_EQ(session.Config().CFieldSeparator, u'\t');
    EXPECT_EQ(amounts(session), (QList<double>{-23.40}));
    EXPECT_EQ(session.LastLabel(), u"Clipboard"_qs);
    // After the paste, the locale's list separator is "," again.
    EXPECT_EQ(LocaleInfo().ListSeparator, u","_qs);
    // A paste has no file name, so the suggested output name is a generic numbered one.
    EXPECT_EQ(session.SuggestedQIFFileName(), u"file1.qif"_qs);
}

TEST_F(ConversionSessionTest, ClosingWritesEveryChoiceThatTheNextStartRestores)
{
    write(u"Ledgerwick/CSV Mappings/MyBank.csvmap"_qs, "DATE=Date\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n");
    const QString statement = write(u"a.csv"_qs, twoRows);
    {
        // The first session lives in its own block so it is destroyed before the storages are
        // reset.
        TConversionSession session(&FObserver);
        session.RestoreSettings();
        ASSERT_TRUE(session.SelectProfile(u"MyBank"_qs));
        // The file box text is what later comes back as LoadPath.
        session.SetFileBoxText(statement);
        session.SetTargetIndex(8); // YNAB: takes the user's date pattern
        session.Options().DateFormat = u"YYYY-MM-DD"_qs;
        session.Options().InputEncoding = u"Polish"_qs;
        session.Options().Charges = TSessionOptions::TCharges::Positive;
        session.SaveSettings();
    }
    // Resetting and re-initialising over the same folder stands in for quitting and starting
    // again. Only what SaveSettings wrote survives.
    ResetStorages();
    InitStorages(u"Quorvex"_qs, FDir.path());
    TConversionSession next(&FObserver);
    next.RestoreSettings();
    EXPECT_EQ(next.CurrentProfileName(), u"MyBank"_qs);
    EXPECT_EQ(next.Options().TargetIndex, 8);
    EXPECT_EQ(next.Options().DateFormat, u"YYYY-MM-DD"_qs);
    EXPECT_EQ(next.Options().InputEncoding, u"Polish"_qs);
    EXPECT_TRUE(next.Options().ChargesPositive());
    EXPECT_EQ(next.Options().LoadPath, statement);

    // "[auto]" deletes the stored profile; a fixed-pattern first target replaces the date text.
    next.SetProfileIndex(0);
    next.SetTargetIndex(0);
    // Target 0 has a fixed date pattern: choosing it overwrites the "YYYY-MM-DD" the user had set
    // for target 8.
    EXPECT_EQ(next.Options().DateFormat, u"MM/DD'YYYY"_qs);
    next.SaveSettings();
    // With profile index 0 chosen, saving removes the stored profile entry instead of writing an
    // empty one.
    EXPECT_FALSE(SettingStored(TSetting::CurrentProfile));
}

TEST_F(ConversionSessionTest, ReadOnlySettingsAreNeverWritten)
{
    // The storages are reset before the read-only flags are set, and initialised again only
    // afterwards, so the new setup starts out read-only.
    ResetStorages();
    // "FileTarget=YNAB" is read back as target index 8, matching the YNAB index used in the
    // previous test.
    const QString ini = write(u"Ledgerwick/Quorvex.ini"_qs, "[main]\r\nFileTarget=YNAB\r\n");
    ProductStorage().SetReadOnly(true);
    MakerStorage().SetReadOnly(true);
    InitStorages(u"Quorvex"_qs, FDir.path());
    {
        TConversionSession session(&FObserver);
        session.RestoreSettings();
        EXPECT_EQ(session.Options().TargetIndex, 8);
        // FirstStart would record the Installed setting. In read-only storage it stays unrecorded.
        session.FirstStart();
        EXPECT_FALSE(SettingStored(TSetting::Installed));
        session.SaveSettings();
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // SaveSettings ran, but the ini keeps its original bytes exactly.
    EXPECT_EQ(file.readAll(), "[main]\r\nFileTarget=YNAB\r\n");
    ProductStorage().SetReadOnly(false);
    MakerStorage().SetReadOnly(false);
}

TEST_F(ConversionSessionTest, StoredRulesApplyWhenRowsFillAndOnlyCompletedOnesAreStoredAgain)
{
    // Three stored rule lists: payee rules with a trailing wildcard, payee-to-category rules with
    // wildcards on both sides, and a plain category rename.
    WriteSettingList(TSetting::PayeeMapping, {u"STAR COFFEE*=Star Coffee"_qs});
    WriteSettingList(TSetting::PayeeCategoryMapping, {u"*COFFEE*=Coffee"_qs});
    WriteSettingList(TSetting::CategoryMapping, {u"Dining=Restaurants"_qs});
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, twoAccounts)), TLoadStatus::Loaded);

    struct Case
    {
        const char *name;
        int row;
        QString mappedPayee;
        QString mappedCategory;
    };
    // Row 1: "STAR COFFEE 12" matches "STAR COFFEE*", and Dining is renamed to Restaurants, which
    // wins over *COFFEE*. Row 2 has no payee, so "ACME STORE" is taken from its memo. Row 3 has no
    // category, so *COFFEE* gives Coffee. Row 4 matches nothing.
    const Case cases[] = {
        {"category rule wins over payee-to-category", 1, u"Star Coffee"_qs, u"Restaurants"_qs},
        {"no rule applies: payee from the memo", 2, u"ACME STORE"_qs, QString()},
        {"no category: payee-to-category fills it", 3, u"Star Coffee"_qs, u"Coffee"_qs},
        {"no rule applies", 4, u"PAYMENT"_qs, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row(session, c.row).MappedPayee(), c.mappedPayee);
        EXPECT_EQ(row(session, c.row).MappedCategory(), c.mappedCategory);
    }

    // The file load offered its payees as rows waiting for an output; one is filled in, and the
    // category rule is removed in the editor: a refill shows both at once.
    TMappingRuleList &payeeEditor = session.Mapping().PayeeMapping();
    // The load offered "ACME STORE" as a payee key waiting for an output. The loop finds its
    // index, because SetValue works by position.
    ASSERT_TRUE(payeeEditor.HasKey(u"ACME STORE"_qs));
    for (qsizetype i = 0; i < payeeEditor.Count(); ++i) {
        if (payeeEditor.Row(i).Key == u"ACME STORE"_qs) {
            ASSERT_EQ(payeeEditor.SetValue(i, u"Acme"_qs), TMappingRuleList::TEditResult::Done);
        }
    }
    // Removing every category rule lets row 1 fall back to the payee-to-category rule on the next
    // refill.
    session.Mapping().CategoryMapping().SetRuleLines({});
    // The refill applies the edited rules to the transactions already loaded, without reading the
    // file again.
    session.RepopulateItems();
    EXPECT_EQ(row(session, 2).MappedPayee(), u"Acme"_qs);
    EXPECT_EQ(row(session, 1).MappedCategory(), u"Coffee"_qs);

    session.SaveSettings();
    // The new "ACME STORE=Acme" rule is stored after the earlier rule. Offered payees that never
    // got an output are not stored.
    EXPECT_EQ(ReadSettingList(TSetting::PayeeMapping), (QStringList{u"STAR COFFEE*=Star Coffee"_qs, u"ACME STORE=Acme"_qs}));
    EXPECT_EQ(ReadSettingList(TSetting::PayeeCategoryMapping), QStringList{u"*COFFEE*=Coffee"_qs});
    // The category rules cleared in the editor stay cleared in storage.
    EXPECT_TRUE(ReadSettingList(TSetting::CategoryMapping).isEmpty());
}

// The grid hides the columns no row fills; what it was told is kept between refills, so every
// change of the rows' cells must make it look again.
TEST_F(ConversionSessionTest, ColumnsHoldingDataFollowEveryRefill)
{
    using View = TParsedTransactionView;
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_EQ(session.LoadFile(write(u"plain.csv"_qs, "Date,Payee,Amount\r\n"
                                                      "01/15/2024,STAR COFFEE 12,-4.50\r\n"
                                                      "01/16/2024,ACME STORE,-20.00\r\n")),
              TLoadStatus::Loaded);
    // HoldingColumns() is indexed by the view's column constants. A column counts as holding data
    // if any row fills it.
    const auto holds = [&](int column) { return session.Review().HoldingColumns()[std::size_t(column)]; };
    EXPECT_TRUE(holds(View::ColPayee));
    EXPECT_FALSE(holds(View::ColCategory));
    // Both amounts are negative, so only the withdrawal column holds data.
    EXPECT_TRUE(holds(View::ColWithdrawal));
    EXPECT_FALSE(holds(View::ColDeposit));

    session.Mapping().PayeeCategoryMapping().SetRuleLines({u"*COFFEE*=Coffee"_qs});
    session.RepopulateItems();
    EXPECT_TRUE(holds(View::ColCategory)) << "a rule filled a category";

    // The indices are 0-based: rows 0 and 1 are both rows. Negating -4.50 and -20.00 makes them
    // deposits and leaves no withdrawal.
    session.ChangeSign({0, 1});
    EXPECT_TRUE(holds(View::ColDeposit)) << "the negated amounts are deposits";
    EXPECT_FALSE(holds(View::ColWithdrawal));

    session.Mapping().PayeeCategoryMapping().SetRuleLines({});
    session.RepopulateItems();
    EXPECT_FALSE(holds(View::ColCategory)) << "the rule is gone";
}

TEST_F(ConversionSessionTest, PastedPayeesAreNotOfferedForMapping)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // No field of twoAccounts contains a comma, so swapping commas for tabs keeps every field
    // whole.
    ASSERT_EQ(session.Paste(QString::fromUtf8(twoAccounts).replace(u',', u'\t')), TLoadStatus::Loaded);
    ASSERT_EQ(session.Transactions().size(), 4u);
    // Pasted rows still go through payee derivation and mapping. The paste only keeps their payees
    // and categories out of the editors.
    EXPECT_EQ(row(session, 1).MappedPayee(), u"STAR COFFEE 12"_qs) << "rows are still filled";
    EXPECT_FALSE(session.Mapping().PayeeMapping().HasKey(u"STAR COFFEE 12"_qs));
    EXPECT_FALSE(session.Mapping().CategoryMapping().HasKey(u"Dining"_qs));
}

TEST_F(ConversionSessionTest, PayeeMemoOptionsDecideEveryRebuild)
{
    // The rule matches only a payee that begins with "ACH DEBIT", which is row 2's memo text, not
    // its derived payee.
    WriteSettingList(TSetting::PayeeMapping, {u"ACH DEBIT*=Acme"_qs});
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, twoAccounts)), TLoadStatus::Loaded);

    // Row 1 has name and memo; row 2 only the memo «ACH DEBIT ACME STORE».
    struct Case
    {
        const char *name;
        bool switchPayeeMemo;
        bool duplicate;
        QString payee1, memo1, payee2, memo2, mappedPayee2;
    };
    // Case 2 swaps payee and memo, so row 2's payee becomes the full memo, which the rule maps to
    // "Acme". Case 3 stops copying the memo into an empty payee. Case 4 equals case 1, showing
    // that each rebuild starts from the statement's own fields and not from the previous case's
    // result.
    const Case cases[] = {
        {"as read, payee derived from the memo", false, true, u"STAR COFFEE 12"_qs, u"Latte"_qs, u"ACME STORE"_qs,
         u"ACH DEBIT ACME STORE"_qs, u"ACME STORE"_qs},
        {"switched: the memo becomes the payee, the rule now applies", true, true, u"Latte"_qs,
         u"STAR COFFEE 12"_qs, u"ACH DEBIT ACME STORE"_qs, QString(), u"Acme"_qs},
        {"no duplicating: empty payee", false, false, u"STAR COFFEE 12"_qs, u"Latte"_qs, QString(),
         u"ACH DEBIT ACME STORE"_qs, QString()},
        {"switched back on and off again", false, true, u"STAR COFFEE 12"_qs, u"Latte"_qs, u"ACME STORE"_qs,
         u"ACH DEBIT ACME STORE"_qs, u"ACME STORE"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 is unchecked before each rebuild, so the next check shows that the rebuild itself
        // checks it again.
        session.Review().SetChecked(0, false);
        session.Options().SwitchPayeeMemo = c.switchPayeeMemo;
        session.Options().PayeeMemoDuplicate = c.duplicate;
        session.UpdateTransactionsView();
        EXPECT_TRUE(session.Review().Checked(0)) << "a rebuild checks every row again";
        EXPECT_EQ(row(session, 1).Payee(), c.payee1);
        EXPECT_EQ(row(session, 1).Memo(), c.memo1);
        EXPECT_EQ(row(session, 2).Payee(), c.payee2);
        EXPECT_EQ(row(session, 2).Memo(), c.memo2);
        EXPECT_EQ(row(session, 2).MappedPayee(), c.mappedPayee2);
    }
}

TEST_F(ConversionSessionTest, AccountMappingNamesAreWrittenAndRemembered)
{
    // Remembered from an earlier windowed run: the first box of a credit-card statement.
    WriteSettingList(TSetting::AccountMapping, {u"ACREDITCARD0=My Visa"_qs});
    const QString statement = write(u"a.csv"_qs, twoAccounts);
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // Restoring after the command line is what brings in remembered account names. The quiet
    // session below skips this step and gets the statement's names.
    session.RestoreAfterCommandLine();
    ASSERT_EQ(session.LoadFile(statement), TLoadStatus::Loaded);

    // One box per account, in first-seen order: the Visa Card rows come first in twoAccounts.
    const QList<TAccountMappingBox> &boxes = session.AccountMapping().Boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].Caption, u"Visa Card"_qs);
    EXPECT_EQ(boxes[0].NameText, u"My Visa"_qs);
    EXPECT_EQ(boxes[1].NameText, u"House Checking"_qs);
    // The name is given with spaces around it and is stored as "Household". The call returns true
    // for the change.
    ASSERT_TRUE(session.AccountMapping().MappingAccountChange(1, u" Household "_qs));

    // A file that cannot be written still remembers the names given.
    EXPECT_FALSE(session.SaveQIFFile(FDir.path(), session.PrepareTransactionList()));
    // Household comes before My Visa, which is not box order.
    EXPECT_EQ(session.AccountMapping().MemorizedAccounts(), (QStringList{u"Household"_qs, u"My Visa"_qs}));
    // The failure names the file and the reason, as a warning.
    ASSERT_FALSE(FObserver.Messages.isEmpty());
    EXPECT_TRUE(FObserver.Messages.last().startsWith(u"cannot write "_qs + FDir.path() + u": "_qs))
        << FObserver.Messages.last().toStdString();
    EXPECT_EQ(FObserver.Kinds.last(), TMessageKind::Warning);

    const QString qif = FDir.filePath(u"out.qif"_qs);
    ASSERT_TRUE(session.SaveQIFFile(qif, session.PrepareTransactionList()));
    // Success is said where the user looks, with the folder one click away.
    EXPECT_EQ(session.HelpPanel().Text(), u"4 transactions written to "_qs + QDir::toNativeSeparators(qif));
    EXPECT_EQ(FObserver.Statuses.last(), session.HelpPanel().Text());
    EXPECT_TRUE(session.HelpPanel().ButtonOpensFolder());
    QFile file(qif);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read as Latin-1. An AutoSwitch block lists both accounts first. Then each account is
    // repeated, followed by its own transactions: rows 1, 3 and 4 under the card, row 2 under the
    // bank. Dates use the default target's MM/DD'YYYY pattern. Only row 1 has an L line, with its
    // unmapped category Dining.
    EXPECT_EQ(QString::fromLatin1(file.readAll()), u"!Option:AutoSwitch\r\n"
                                                   u"!Account\r\nNMy Visa\r\nTCCard\r\n^\r\n"
                                                   u"!Account\r\nNHousehold\r\nTBank\r\n^\r\n"
                                                   u"!Clear:AutoSwitch\r\n"
                                                   u"!Account\r\nNMy Visa\r\nTCCard\r\n^\r\n"
                                                   u"!Type:CCard\r\n"
                                                   u"D01/15'2024\r\nT-4.50\r\nLDining\r\nC*\r\nMLatte\r\nPSTAR COFFEE 12\r\n^\r\n"
                                                   u"D01/17'2024\r\nT-12.00\r\nC*\r\nMBeans\r\nPSTAR COFFEE 12\r\n^\r\n"
                                                   u"D01/18'2024\r\nT100.00\r\nC*\r\nPPAYMENT\r\n^\r\n"
                                                   u"!Account\r\nNHousehold\r\nTBank\r\n^\r\n"
                                                   u"!Type:Bank\r\n"
                                                   u"D01/16'2024\r\nT-20.00\r\nC*\r\nMACH DEBIT ACME STORE\r\nPACME STORE\r\n^\r\n"_qs);

    session.SaveSettings();
    EXPECT_EQ(ReadSettingList(TSetting::MemorizedAccountNames), (QStringList{u"Household"_qs, u"My Visa"_qs}));
    // The earlier remembered box name is kept when saving, not replaced by this run's names.
    EXPECT_TRUE(ReadSettingList(TSetting::AccountMapping).contains(u"ACREDITCARD0=My Visa"_qs));

    // A quiet conversion reads no remembered names: the statement's names stand.
    TConversionSession quiet(&FObserver);
    quiet.RestoreSettings();
    ASSERT_EQ(quiet.LoadFile(statement), TLoadStatus::Loaded);
    ASSERT_EQ(quiet.AccountMapping().Boxes().size(), 2);
    EXPECT_EQ(quiet.AccountMapping().Boxes()[0].NameText, u"Visa Card"_qs);
    EXPECT_EQ(quiet.AccountMapping().Boxes()[1].NameText, u"House Checking"_qs);
}

TEST_F(ConversionSessionTest, HelpPanelFollowsTheLoads)
{
    const QString outcome = u"The file is loaded and 2 bank or credit card transactions are found."_qs;
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    session.RestoreAfterCommandLine();
    // Before any load, the panel shows the default hint.
    EXPECT_EQ(session.HelpPanel().Text(), THintHelper::DefaultHintText());

    session.LoadFile(write(u"a.csv"_qs, twoRows));
    // A file load shows the outcome as a status and then an empty one. The panel ends empty.
    EXPECT_TRUE(session.HelpPanel().Text().isEmpty()) << "a file load ends with an empty panel";
    ASSERT_GE(FObserver.Statuses.size(), 2);
    EXPECT_EQ(FObserver.Statuses.at(FObserver.Statuses.size() - 2), outcome);
    EXPECT_TRUE(FObserver.Statuses.constLast().isEmpty());

    session.Paste(QString::fromUtf8(twoRows).replace(u',', u'\t'));
    // A paste and a reload both leave the outcome in the panel as well as in the status.
    EXPECT_EQ(session.HelpPanel().Text(), outcome);
    session.ReloadCSVFile();
    EXPECT_EQ(session.HelpPanel().Text(), outcome);
    EXPECT_EQ(FObserver.Statuses.constLast(), outcome);

    // SetHint returns the hint it shows. The same text appears in both the panel and the status.
    const QString help = session.SetHint(u"rgCreditCardSwitch"_qs, false);
    EXPECT_EQ(help, THintHelper::GetHint(u"rgCreditCardSwitch"_qs).Hint);
    EXPECT_FALSE(help.isEmpty());
    EXPECT_EQ(session.HelpPanel().Text(), help);
    EXPECT_EQ(FObserver.Statuses.constLast(), help);
}

// The statement's date order and why it was chosen; the command line names the files whose order
// came from the settings only.
TEST_F(ConversionSessionTest, DateOrderReasonIsRecordedAndNamedWhenItFellBack)
{
    WriteSettingText(TSetting::InputDateFormat, u"D/M/Y"_qs);
    // 06/12/2021 is a valid date in both orders, so the cell cannot decide and the D/M/Y setting
    // is used: 6 December 2021.
    const QString ambiguous = write(u"ambiguous.csv"_qs, "Date,Description,Amount\r\n06/12/2021,Rent,-900\r\n");
    // 06/13/2021 can only be M/D/Y, since 13 cannot be a month, so every row of this file is read
    // that way: row 1 is 12 June 2021.
    const QString proved = write(u"proved.csv"_qs, "Date,Description,Amount\r\n06/12/2021,Rent,-900\r\n"
                                                   "06/13/2021,Gas,-50\r\n");
    const QString output = FDir.filePath(u"out.qif"_qs);

    TConversionSession session(&FObserver);
    session.RestoreSettings();
    // The arguments are the input statement and the output file. The result notes name only the
    // files whose order came from the setting.
    TCommandLine::TResult result = TCommandLine::LoadFromCommandLine(session, { ambiguous, output });
    EXPECT_EQ(int(session.DateOrder().Reason), int(TDateOrderReason::Setting));
    EXPECT_EQ(TDateHelper::ToQDate(row(session, 1).Date()), QDate(2021, 12, 6));
    EXPECT_EQ(result.DateOrderNotes,
        QStringList{ u"ambiguous.csv: dates read as D/M/Y: your setting, the file cannot tell"_qs });

    // Clearing first means row 1 below belongs to proved.csv.
    session.ClearListView();
    result = TCommandLine::LoadFromCommandLine(session, { proved, output });
    EXPECT_EQ(int(session.DateOrder().Reason), int(TDateOrderReason::ProvedByCell));
    EXPECT_EQ(session.DateOrder().ProvingCell, u"06/13/2021"_qs);
    EXPECT_EQ(TDateHelper::ToQDate(row(session, 1).Date()), QDate(2021, 6, 12));
    EXPECT_TRUE(result.DateOrderNotes.isEmpty());
}

// A mapping profile names the date column; its cells still decide the order.
TEST_F(ConversionSessionTest, ProfileLoadsReadTheDatesInTheProvedOrder)
{
    // The setting says M/D/Y, but all three cells are valid in either order.
    WriteSettingText(TSetting::InputDateFormat, u"M/D/Y"_qs);
    write(u"Ledgerwick/CSV Mappings/Mine.csvmap"_qs, "DATE=When\r\nAMOUNT=Value\r\nHASHEADER=1\r\n");
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_TRUE(session.SelectProfile(u"Mine"_qs));
    // As D/M/Y the dates run from 5 March to 1 April, 27 days. As M/D/Y they run from 3 January to
    // 3 July. The smaller span wins, so the cells overrule the setting and row 1 is 5 March.
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, "When,What,Value\r\n05/03/2024,Rent,-900\r\n07/03/2024,Gas,-50\r\n"
                                                  "01/04/2024,Shop,-5\r\n")),
        TLoadStatus::Loaded);
    EXPECT_EQ(session.CurrentProfileName(), u"Mine"_qs);
    EXPECT_EQ(int(session.DateOrder().Reason), int(TDateOrderReason::SmallestSpan));
    EXPECT_EQ(TDateHelper::ToQDate(row(session, 1).Date()), QDate(2024, 3, 5));
    EXPECT_EQ(TDateHelper::ToQDate(row(session, 3).Date()), QDate(2024, 4, 1));
}

// A load's progress token: it counts the lines the parse has passed, and a cancel stops the load
// at the next line. A cancel is no failure: no message, and the answer says Cancelled.
TEST_F(ConversionSessionTest, ALoadProgressCountsLinesAndItsCancelStopsTheLoad)
{
    QByteArray rows = "Date,Description,Amount\r\n";
    // Twenty rows, with day i, payee "SHOP i" and amount -i.00, so every date is valid and the
    // file has 21 lines with the header.
    for (int i = 1; i <= 20; ++i)
        rows += u"01/%1/2024,SHOP %1,-%1.00\r\n"_qs.arg(i).toLatin1();
    const QString statement = write(u"twenty.csv"_qs, rows);

    // Cancels once it has seen `stopAfter` rows.
    struct TCancellingObserver : TRecordingObserver
    {
        TLoadProgress *Progress = nullptr;
        int StopAfter = 0;
        int Rows = 0;
        // SourceRow is called once per data row read. Rows starts at 0 and is incremented before
        // the comparison, so a StopAfter of 0 never matches and a null Progress is never touched.
        void SourceRow(unsigned, const QStringList &) override
        {
            if (++Rows == StopAfter)
                Progress->Cancel();
        }
    };
    {
        TCancellingObserver observer;
        TLoadProgress progress;
        TConversionSession session(&observer);
        session.SetLoadProgress(&progress);
        EXPECT_EQ(session.LoadFile(statement), TLoadStatus::Loaded);
        // The total counts the header line too: 21 lines, all of them passed.
        EXPECT_EQ(progress.Total(), 21);
        EXPECT_EQ(progress.Done(), 21) << "the last line is a row";
        EXPECT_EQ(observer.Rows, 20);
    }
    TCancellingObserver observer;
    TLoadProgress progress;
    observer.Progress = &progress;
    observer.StopAfter = 5;
    TConversionSession session(&observer);
    session.SetLoadProgress(&progress);
    // The cancel comes inside the fifth row's callback, and the load stops there with Cancelled
    // instead of a failure.
    EXPECT_EQ(session.LoadFile(statement), TLoadStatus::Cancelled);
    EXPECT_EQ(observer.Rows, 5) << "no row is read after the cancel";
    EXPECT_LT(session.Transactions().size(), 20u);
    EXPECT_TRUE(observer.Messages.isEmpty());
    // A cancelled load is not added to the load list.
    EXPECT_TRUE(session.LoadList().isEmpty()) << "the load never completed";

    // Cancelled before it starts, every kind of load stops without reading a row.
    const struct
    {
        const char *name;
        std::function<TLoadStatus(TConversionSession &)> load;
    } cases[] = {
        {"file", [&](TConversionSession &s) { return s.LoadFile(statement); }},
        {"paste", [&](TConversionSession &s) { return s.Paste(QString::fromLatin1(rows).replace(u',', u'\t')); }},
        {"reload", [&](TConversionSession &s) { return s.ReloadCSVFile(); }},
    };
    // Each case first loads normally without a token, so that the reload case has a last load to
    // read again. Then a token that is already cancelled is attached.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingObserver quiet;
        TConversionSession loaded(&quiet);
        ASSERT_EQ(loaded.LoadFile(statement), TLoadStatus::Loaded);
        TLoadProgress cancelled;
        cancelled.Cancel();
        loaded.SetLoadProgress(&cancelled);
        EXPECT_EQ(c.load(loaded), TLoadStatus::Cancelled);
        // Done stays 0: not even the first line is counted once the token is cancelled.
        EXPECT_EQ(cancelled.Done(), 0);
        EXPECT_EQ(quiet.Messages, QStringList());
    }
}

// The window loads into a copy and takes its result over when the load completes: until then the
// session keeps what it had; afterwards it holds exactly what the copy read, and the accounts the
// two loads of one statement share list only the new transactions.
TEST_F(ConversionSessionTest, ALoadCopyLeavesTheSessionUntilItsResultIsAdopted)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    const QString first = write(u"accounts.csv"_qs, twoAccounts);
    ASSERT_EQ(session.LoadFile(first), TLoadStatus::Loaded);
    const QList<double> before = amounts(session);
    ASSERT_EQ(before.size(), 4);

    // The copy starts with no transactions, but it knows the statement the session read last, so
    // its reload gets the same four amounts.
    std::unique_ptr<TConversionSession> copy = session.LoadCopy(nullptr);
    EXPECT_TRUE(copy->Transactions().empty());
    ASSERT_EQ(copy->ReloadCSVFile(), TLoadStatus::Loaded) << "the copy has the statement last read";
    EXPECT_EQ(amounts(*copy), before);
    // The copy appends other.csv after its reload, so it now holds six transactions.
    ASSERT_EQ(copy->LoadFile(write(u"other.csv"_qs, twoRows)), TLoadStatus::Loaded);
    EXPECT_EQ(amounts(session), before) << "the session is untouched while the copy loads";
    // The session still has accounts.csv's raw text: a header plus four rows.
    EXPECT_EQ(session.RawLines().size(), 5);

    // After adoption, the session holds the copy's six transactions and other.csv's three raw
    // lines, and the copy is left empty.
    session.AdoptLoad(*copy);
    EXPECT_EQ(amounts(session), (QList<double>{-4.50, -20.00, -12.00, 100.00, -4.50, 10.00}));
    EXPECT_TRUE(copy->Transactions().empty());
    EXPECT_EQ(session.Review().Count(), 6);
    EXPECT_EQ(session.RawLines().size(), 3);
    std::size_t listed = 0;
    QSet<const TParsedAccount *> accounts;
    for (const TParsedTransactionPtr &T : session.Transactions())
        accounts.insert(T->Account());
    // The reloaded rows belong to the same accounts as the first load. Every transaction an
    // account lists must be one of the session's own, and the total must match, so no account
    // still lists the replaced transactions.
    for (const TParsedAccount *account : accounts) {
        for (const TParsedTransaction *T : account->Transactions()) {
            EXPECT_TRUE(std::any_of(session.Transactions().cbegin(), session.Transactions().cend(),
                                    [T](const TParsedTransactionPtr &own) { return own.get() == T; }));
            ++listed;
        }
    }
    EXPECT_EQ(listed, session.Transactions().size());
}
