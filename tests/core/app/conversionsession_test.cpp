// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/conversionsession.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/import/separatorcandidates.h"
#include "core/model/accountregistry.h"
#include "core/platform/localeinfo.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

namespace
{

class TRecordingObserver : public ISessionObserver
{
public:
    bool ShowMessage(const QString &text, TMessageKind kind) override
    {
        Messages.append(text);
        Kinds.append(kind);
        return false;
    }
    void ShowStatus(const QString &text) override { Statuses.append(text); }

    QStringList Messages;
    QList<TMessageKind> Kinds;
    QStringList Statuses;
};

const QByteArray twoRows = "Date,Description,Amount\r\n"
                           "01/15/2024,Coffee,-4.50\r\n"
                           "01/16/2024,Refund,10.00\r\n";

class ConversionSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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

    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = FDir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString profileFile(const QString &name) const
    {
        return FDir.filePath(u"Ledgerwick/CSV Mappings/"_qs + name + u".csvmap"_qs);
    }

    static QList<double> amounts(const TConversionSession &session)
    {
        QList<double> list;
        for (const TParsedTransactionPtr &T : session.Transactions())
            list.append(T->Amount());
        return list;
    }

    QTemporaryDir FDir;
    TRecordingObserver FObserver;
};

} // namespace

TEST_F(ConversionSessionTest, ProfileThatYieldsNothingFallsBackToRecognition)
{
    write(u"Ledgerwick/CSV Mappings/Wrong.csvmap"_qs, "DATE=Posted\r\nAMOUNT=Value\r\nHASHEADER=1\r\n");
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_TRUE(session.SelectProfile(u"Wrong"_qs));
    EXPECT_EQ(session.LoadFile(write(u"a.csv"_qs, twoRows)), TLoadStatus::Loaded);
    EXPECT_EQ(amounts(session), (QList<double>{-4.50, 10.00}));
    EXPECT_EQ(session.ProfileIndex(), -1) << "the profile box loses its selection";
    EXPECT_TRUE(session.CurrentProfileName().isEmpty());
    EXPECT_EQ(session.Config().DateField, u"Date"_qs);
    EXPECT_TRUE(FObserver.Messages.isEmpty());
    EXPECT_EQ(FObserver.Statuses.constLast(),
              u"The file is loaded and 2 bank or credit card transactions are found."_qs);
}

TEST_F(ConversionSessionTest, DeletedProfileKeepsThePreviousConfiguration)
{
    write(u"Ledgerwick/CSV Mappings/Mine.csvmap"_qs, "DATE=When\r\nAMOUNT=Value\r\nHASHEADER=1\r\n");
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    ASSERT_TRUE(session.SelectProfile(u"Mine"_qs));
    const QByteArray statement = "When,What,Value\r\n02/01/2024,Rent,-900\r\n";
    ASSERT_EQ(session.LoadFile(write(u"a.csv"_qs, statement)), TLoadStatus::Loaded);
    ASSERT_EQ(session.Config().AmountField, u"Value"_qs);
    ASSERT_TRUE(QFile::remove(profileFile(u"Mine"_qs)));
    session.ClearListView();
    ASSERT_EQ(session.LoadFile(write(u"b.csv"_qs, "When,What,Value\r\n02/02/2024,Gas,-50\r\n")), TLoadStatus::Loaded);
    EXPECT_EQ(session.CurrentProfileName(), u"Mine"_qs);
    EXPECT_EQ(session.Config().AmountField, u"Value"_qs);
    EXPECT_EQ(amounts(session), (QList<double>{-50}));
}

TEST_F(ConversionSessionTest, PositiveChargesNegateEachLoadOnce)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    session.Options().Charges = TSessionOptions::TCharges::Positive;
    session.LoadFile(write(u"a.csv"_qs, twoRows));
    session.LoadFile(write(u"b.csv"_qs, "Date,Description,Amount\r\n02/01/2024,Card,25.00\r\n"));
    EXPECT_EQ(amounts(session), (QList<double>{4.50, -10.00, -25.00}));
    EXPECT_EQ(session.LoadList(), (QStringList{u"2"_qs, u"3"_qs}));
    // A reload parses the raw text of the last load again: its sign rule is applied once more,
    // not on top of the earlier negation.
    session.ReloadCSVFile();
    EXPECT_EQ(amounts(session), (QList<double>{-25.00}));
}

TEST_F(ConversionSessionTest, LoaderFailuresShowTheirMessageAndLoadNothing)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    struct Case
    {
        const char *name;
        std::function<TLoadStatus()> load;
        TLoadStatus status;
        QString message;
        TMessageKind kind;
    };
    const QString fakeWorkbook = write(u"fake.xlsx"_qs, "not a workbook");
    const Case cases[] = {
        {"text file that cannot be read", [&] { return session.LoadTextFile(FDir.filePath(u"gone.csv"_qs)); },
         TLoadStatus::CannotRead,
         u"Cannot open the file. If you have it opened in Excel, please close it first."_qs, TMessageKind::Error},
        {"workbook that is none", [&] { return session.LoadFile(fakeWorkbook); }, TLoadStatus::CannotRead,
         u"It looks like I cannot open this excel file. Please make sure it is not opened in Excel right now, "
         u"otherwise save it as CSV or copy to clipboard (press CTRL+A, then CTRL+C) and click Paste from "
         u"clipboard here."_qs,
         TMessageKind::Information},
        {"empty clipboard", [&] { return session.Paste(QString()); }, TLoadStatus::CannotRead,
         u"Clipboard appears to be empty. Please your data to clipboard first"_qs, TMessageKind::Information},
        {"statement without transactions", [&] { return session.LoadFile(write(u"n.csv"_qs, "hello\r\nworld\r\n")); },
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
        EXPECT_TRUE(session.Transactions().empty());
    }
    EXPECT_EQ(session.LoadFile(write(u"statement.htm"_qs, twoRows)), TLoadStatus::Unsupported);
}

TEST_F(ConversionSessionTest, PasteReadsTabsAndPutsTheListSeparatorBack)
{
    TConversionSession session(&FObserver);
    session.RestoreSettings();
    EXPECT_EQ(session.Paste(u"Date\tDescription\tAmount\n03/01/2024\tLunch, with team\t-23.40\n"_qs),
              TLoadStatus::Loaded);
    EXPECT_EQ(session.Config().CFieldSeparator, u'\t');
    EXPECT_EQ(amounts(session), (QList<double>{-23.40}));
    EXPECT_EQ(session.LastLabel(), u"Clipboard"_qs);
    EXPECT_EQ(LocaleInfo().ListSeparator, u","_qs);
    EXPECT_EQ(session.SuggestedQIFFileName(), u"file1.qif"_qs);
}

TEST_F(ConversionSessionTest, ClosingWritesEveryChoiceThatTheNextStartRestores)
{
    write(u"Ledgerwick/CSV Mappings/MyBank.csvmap"_qs, "DATE=Date\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n");
    const QString statement = write(u"a.csv"_qs, twoRows);
    {
        TConversionSession session(&FObserver);
        session.RestoreSettings();
        ASSERT_TRUE(session.SelectProfile(u"MyBank"_qs));
        session.SetFileBoxText(statement);
        session.SetTargetIndex(8); // YNAB: takes the user's date pattern
        session.Options().DateFormat = u"YYYY-MM-DD"_qs;
        session.Options().InputEncoding = u"Polish"_qs;
        session.Options().Charges = TSessionOptions::TCharges::Positive;
        session.SaveSettings();
    }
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
    EXPECT_EQ(next.Options().DateFormat, u"MM/DD'YYYY"_qs);
    next.SaveSettings();
    EXPECT_FALSE(SettingStored(TSetting::CurrentProfile));
}

TEST_F(ConversionSessionTest, ReadOnlySettingsAreNeverWritten)
{
    ResetStorages();
    const QString ini = write(u"Ledgerwick/Quorvex.ini"_qs, "[main]\r\nFileTarget=YNAB\r\n");
    ProductStorage().SetReadOnly(true);
    MakerStorage().SetReadOnly(true);
    InitStorages(u"Quorvex"_qs, FDir.path());
    {
        TConversionSession session(&FObserver);
        session.RestoreSettings();
        EXPECT_EQ(session.Options().TargetIndex, 8);
        session.FirstStart();
        EXPECT_FALSE(SettingStored(TSetting::Installed));
        session.SaveSettings();
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[main]\r\nFileTarget=YNAB\r\n");
    ProductStorage().SetReadOnly(false);
    MakerStorage().SetReadOnly(false);
}
