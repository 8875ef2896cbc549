// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/storage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "core/app/settingskeys.h"
#include "core/platform/inifile.h"
#include "support/qtprinters.h"

namespace
{

// Fixture that gives each test a temporary folder, plus helpers to read and write raw files in it.
// Tests use them to compare the exact bytes TStorage puts on disk.
class StorageTest : public ::testing::Test
{
protected:
    // Unbinds the global stores that some tests bind through InitStorages. Tests that use only
    // local TStorage objects are unaffected.
    void TearDown() override { ResetStorages(); }

    QString path(const QString &name) const { return FDir.filePath(name); }

    // Returns an empty array when the file cannot be opened, so a missing file compares the same
    // as an empty one.
    QByteArray fileBytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        // Creates any missing parent folders first, so a test can place a file inside a subfolder
        // such as the maker folder.
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        // An ASSERT inside a void helper returns only from the helper. The calling test carries on
        // after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir FDir;
};

} // namespace

// A TStorage that was never given a file accepts writes and Flush but keeps nothing. Reads return
// the caller's default, and ReadStringList empties the list rather than leaving the stale entry in
// place.
TEST_F(StorageTest, UnboundStorageReadsDefaultsAndIgnoresWrites)
{
    TStorage storage;
    storage.WriteString(u"loadpath"_qs, u"/tmp/a.csv"_qs);
    storage.WriteStringList(u"payeemapping"_qs, {u"A*=Amazon"_qs});
    storage.Flush();
    EXPECT_TRUE(storage.FileName().isEmpty());
    EXPECT_EQ(storage.ReadString(u"loadpath"_qs, u"none"_qs), u"none"_qs);
    EXPECT_EQ(storage.ReadInteger(u"qifoutputdecimals"_qs, 2), 2);
    EXPECT_TRUE(storage.ReadBoolean(u"MarkAllCleared"_qs, true));
    EXPECT_FALSE(storage.ValueStored(u"loadpath"_qs));
    QStringList list{u"stale"_qs};
    storage.ReadStringList(u"payeemapping"_qs, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(StorageTest, ValuesReachTheFileAtOnceAndReadBack)
{
    TStorage storage;
    storage.AssignFile(path(u"Quorvex.ini"_qs));
    EXPECT_EQ(storage.FileName(), path(u"Quorvex.ini"_qs));
    // AssignFile creates the file at once, before any value is written.
    EXPECT_TRUE(QFileInfo::exists(path(u"Quorvex.ini"_qs))); // binding writes the file
    // Leading and trailing blanks survive both in the file and on reading back, as the expected
    // bytes show.
    storage.WriteString(u"savepath"_qs, u" /home/u/out.qif "_qs);
    storage.WriteInteger(u"formleft"_qs, -120);
    storage.WriteBoolean(u"OpenAfterSave"_qs, true);
    storage.WriteBoolean(u"MarkAllCleared"_qs, false);
    // Each write reaches the disk immediately, in the order the keys were first written, under one
    // main section. Booleans are stored as 1 and 0.
    EXPECT_EQ(fileBytes(u"Quorvex.ini"_qs),
              QByteArray("[main]\nsavepath= /home/u/out.qif \nformleft=-120\nOpenAfterSave=1\nMarkAllCleared=0\n"));

    TStorage reopened;
    reopened.AssignFile(path(u"Quorvex.ini"_qs));
    // The key is looked up in upper case to show that lookups ignore case.
    EXPECT_EQ(reopened.ReadString(u"SAVEPATH"_qs, {}), u" /home/u/out.qif "_qs);
    EXPECT_EQ(reopened.ReadInteger(u"formleft"_qs, 0), -120);
    EXPECT_TRUE(reopened.ReadBoolean(u"OpenAfterSave"_qs, false));
    EXPECT_FALSE(reopened.ReadBoolean(u"MarkAllCleared"_qs, true));

    // DeleteValue removes the key from the file as well: a third storage bound afterwards reads
    // the default.
    reopened.DeleteValue(u"savepath"_qs);
    EXPECT_FALSE(reopened.ValueStored(u"savepath"_qs));
    EXPECT_TRUE(reopened.ValueStored(u"formleft"_qs));
    TStorage third;
    third.AssignFile(path(u"Quorvex.ini"_qs));
    EXPECT_EQ(third.ReadString(u"savepath"_qs, u"gone"_qs), u"gone"_qs);
}

// The window's saves put every setting into one replacement of the file: a kill between two
// keys cannot leave half of the new settings beside half of the old.
TEST_F(StorageTest, BatchWritesTheFileOnceWhenItEnds)
{
    TStorage storage;
    storage.AssignFile(path(u"Quorvex.ini"_qs));
    storage.WriteString(u"savepath"_qs, u"/old.qif"_qs);
    const QByteArray before = fileBytes(u"Quorvex.ini"_qs);
    {
        // While a TStorageBatch lives, writes change the in-memory values and reads see them at
        // once, but the file keeps its earlier bytes. The file is rewritten once, when the batch
        // is destroyed at the end of this block.
        const TStorageBatch batch(storage);
        storage.WriteString(u"savepath"_qs, u"/new.qif"_qs);
        storage.WriteStringList(u"payeemapping"_qs, {u"A*=Amazon"_qs});
        storage.WriteBoolean(u"MarkAllCleared"_qs, false);
        EXPECT_EQ(fileBytes(u"Quorvex.ini"_qs), before);
        EXPECT_EQ(storage.ReadString(u"savepath"_qs, {}), u"/new.qif"_qs);
    }
    // A string list is stored in two parts. Its key holds the count, and a section named main_
    // plus the key holds one numbered line per entry.
    EXPECT_EQ(fileBytes(u"Quorvex.ini"_qs),
              QByteArray("[main]\nsavepath=/new.qif\npayeemapping=1\nMarkAllCleared=0\n[main_payeemapping]\n0=A*=Amazon\n"));

    TStorage unbound; // nothing to batch, nothing to write
    // A batch over an unbound storage is allowed. Writes through it leave the storage unbound,
    // with its file name still empty.
    const TStorageBatch batch(unbound);
    unbound.WriteString(u"savepath"_qs, u"/x.qif"_qs);
    EXPECT_TRUE(unbound.FileName().isEmpty());
}

TEST_F(StorageTest, IntegersAndBooleansFromStoredText)
{
    struct Case
    {
        const char *name;
        const char *stored; // nullptr: key missing
        int integer;        // ReadInteger with default 7
        bool boolean;       // ReadBoolean with default true
    };
    // ReadInteger accepts only plain decimal integers that fit. Empty text, words, fractions,
    // hexadecimal and oversized numbers all give the default 7. ReadBoolean treats 0 as false and
    // any other integer, including negatives, as true, and it falls back to its default exactly
    // where ReadInteger does.
    const Case cases[] = {
        {"missing", nullptr, 7, true},
        {"zero", "0", 0, false},
        {"one", "1", 1, true},
        {"other integer is true", "2", 2, true},
        {"negative", "-3", -3, true},
        {"empty", "", 7, true},
        {"word", "yes", 7, true},
        {"fraction", "1.5", 7, true},
        {"hexadecimal", "0x10", 7, true},
        {"too large", "99999999999", 7, true},
    };
    TStorage storage;
    storage.AssignFile(path(u"Quorvex.ini"_qs));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the key first means the missing case, and any case that writes nothing, starts
        // with no stored value left over from the case before.
        storage.DeleteValue(u"value"_qs);
        if (c.stored)
            storage.WriteString(u"value"_qs, QString::fromLatin1(c.stored));
        EXPECT_EQ(storage.ReadInteger(u"value"_qs, 7), c.integer);
        EXPECT_EQ(storage.ReadBoolean(u"value"_qs, true), c.boolean);
    }
}

TEST_F(StorageTest, StringListLayoutAndRoundTrips)
{
    TStorage storage;
    storage.AssignFile(path(u"Quorvex.ini"_qs));
    storage.WriteString(u"language"_qs, u"en"_qs);
    storage.WriteStringList(u"payeemapping"_qs, {u"A*=Amazon"_qs, u"*FEE*=Bank fees"_qs, u"X=old"_qs});
    // A shorter list written over a longer one leaves no old numbered line behind: the expected
    // bytes hold two entries and a count of 2.
    storage.WriteStringList(u"payeemapping"_qs, {u"A*=Amazon"_qs, u"*FEE*=Bank fees"_qs});
    EXPECT_EQ(fileBytes(u"Quorvex.ini"_qs),
              QByteArray("[main]\nlanguage=en\npayeemapping=2\n[main_payeemapping]\n0=A*=Amazon\n1=*FEE*=Bank fees\n"));

    struct Case
    {
        const char *name;
        QStringList written;
        QStringList read;
    };
    // A blank entry does not survive the round trip, while blanks inside entries and non-ASCII
    // text do.
    const Case cases[] = {
        {"rules", {u"A*=Amazon"_qs, u"*FEE*=Bank fees"_qs}, {u"A*=Amazon"_qs, u"*FEE*=Bank fees"_qs}},
        {"blank line in the middle is lost", {u"a"_qs, QString(), u"b"_qs}, {u"a"_qs, u"b"_qs}},
        {"empty list", {}, {}},
        {"values with blanks and unicode", {u" lead"_qs, u"trail "_qs, u"Zażółć=ß"_qs},
         {u" lead"_qs, u"trail "_qs, u"Zażółć=ß"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storage.WriteStringList(u"categorymapping"_qs, c.written);
        // Each reading goes through a freshly bound storage, so the values come from the file and
        // not from the writer's memory.
        TStorage reopened;
        reopened.AssignFile(path(u"Quorvex.ini"_qs));
        // The list starts with a stale entry to show that ReadStringList replaces its contents
        // instead of appending to them.
        QStringList list{u"stale"_qs};
        reopened.ReadStringList(u"categorymapping"_qs, list);
        EXPECT_EQ(list, c.read);
    }
    // The empty list of the last-but-one write left neither count nor section behind; check it
    // directly as well.
    storage.WriteStringList(u"categorymapping"_qs, {});
    EXPECT_FALSE(storage.ValueStored(u"categorymapping"_qs));
    EXPECT_FALSE(TIniFile(path(u"Quorvex.ini"_qs)).SectionExists(u"main_categorymapping"_qs));
}

TEST_F(StorageTest, StringListReadToleratesCountsThatDisagreeWithTheLines)
{
    // The count for long says 5, but only indices 0 and 2 exist, and the reader returns the two
    // lines present. The count for bad is not a number, so the list comes back empty even though
    // its section has a line.
    writeFile(u"Quorvex.ini"_qs, "[main]\nlong=5\nbad=x\n[main_long]\n0=a\n2=c\n[main_bad]\n0=z\n");
    TStorage storage;
    storage.AssignFile(path(u"Quorvex.ini"_qs));
    QStringList list;
    storage.ReadStringList(u"long"_qs, list);
    EXPECT_EQ(list, QStringList({u"a"_qs, u"c"_qs}));
    storage.ReadStringList(u"bad"_qs, list);
    EXPECT_TRUE(list.isEmpty());
}

// For each of the two files, InitStorages uses a copy already present in the base folder.
// Otherwise it uses the maker subfolder, and it creates any file that does not exist yet.
TEST_F(StorageTest, InitStoragesChoosesTheFolders)
{
    struct Case
    {
        const char *name;
        QStringList existing; // files present before the start
        QString productFile;  // expected, relative to the application-data folder
        QString makerFile;
    };
    const Case cases[] = {
        {"first start", {}, u"Ledgerwick/Quorvex.ini"_qs, u"Ledgerwick/ledgerwick.ini"_qs},
        {"older product file in the base folder", {u"Quorvex.ini"_qs}, u"Quorvex.ini"_qs,
         u"Ledgerwick/ledgerwick.ini"_qs},
        {"maker file in the base folder", {u"ledgerwick.ini"_qs}, u"Ledgerwick/Quorvex.ini"_qs, u"ledgerwick.ini"_qs},
        {"both in the maker folder", {u"Ledgerwick/Quorvex.ini"_qs, u"Ledgerwick/ledgerwick.ini"_qs},
         u"Ledgerwick/Quorvex.ini"_qs, u"Ledgerwick/ledgerwick.ini"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir base;
        for (const QString &file : c.existing) {
            QDir(base.path()).mkpath(QFileInfo(base.filePath(file)).path());
            QFile f(base.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each pre-existing file gets a language value, so a case can show that an old file's
            // contents are read rather than replaced by a fresh one.
            f.write("[main]\nlanguage=de\n");
        }
        InitStorages(u"Quorvex"_qs, base.path());
        EXPECT_EQ(ProductStorage().FileName(), base.filePath(c.productFile));
        EXPECT_EQ(MakerStorage().FileName(), base.filePath(c.makerFile));
        EXPECT_TRUE(QFileInfo::exists(base.filePath(c.productFile)));
        EXPECT_TRUE(QFileInfo::exists(base.filePath(c.makerFile)));
        // When the product file already in the base folder is chosen, its value is read and no
        // second product file appears in the subfolder.
        if (c.productFile == u"Quorvex.ini"_qs) {
            EXPECT_EQ(ProductStorage().ReadString(u"language"_qs, {}), u"de"_qs);
            EXPECT_FALSE(QFileInfo::exists(base.filePath(u"Ledgerwick/Quorvex.ini"_qs)));
        }
        // Reset inside the loop, because every case binds the global stores to a different
        // temporary folder.
        ResetStorages();
    }
}

TEST_F(StorageTest, InitStoragesUsesTheUserConfigurationFolder)
{
    // In test mode the configuration folder is ~/.qttest/config: point HOME at a private folder.
    const QByteArray savedHome = qgetenv("HOME");
    // Without a base folder, InitStorages uses the user's configuration location. HOME is put back
    // before any expectation runs, so later tests see the real value.
    qputenv("HOME", QFile::encodeName(FDir.path()));
    InitStorages(u"Quorvex"_qs);
    const QString product = ProductStorage().FileName();
    const QString maker = MakerStorage().FileName();
    qputenv("HOME", savedHome);
    EXPECT_EQ(product, FDir.filePath(u".qttest/config/Ledgerwick/Quorvex.ini"_qs));
    EXPECT_EQ(maker, FDir.filePath(u".qttest/config/Ledgerwick/ledgerwick.ini"_qs));
}

TEST_F(StorageTest, EmptyProductNameBindsOnlyTheMakerFile)
{
    // With an empty product name only the maker file is bound. The product storage stays unbound
    // and behaves as the unbound-storage test shows.
    InitStorages(QString(), FDir.path());
    EXPECT_TRUE(ProductStorage().FileName().isEmpty());
    EXPECT_EQ(MakerStorage().FileName(), path(u"Ledgerwick/ledgerwick.ini"_qs));
}

TEST_F(StorageTest, SettingsGoToTheProductFileUnderTheirKeys)
{
    InitStorages(u"Quorvex"_qs, FDir.path());
    // With nothing stored, the Read helpers return the setting's own default, or the default
    // passed in when one is given.
    EXPECT_EQ(ReadSettingText(TSetting::InputEncoding), u"[auto]"_qs);
    EXPECT_EQ(ReadSettingText(TSetting::Language, u"fr"_qs), u"fr"_qs);
    EXPECT_EQ(ReadSettingInteger(TSetting::QIFOutputShareDecimals), 6);
    EXPECT_TRUE(ReadSettingBoolean(TSetting::MarkAllCleared));
    EXPECT_EQ(ReadSettingInteger(TSetting::FormWidth, 800), 800);
    EXPECT_FALSE(SettingStored(TSetting::Installed));

    WriteSettingText(TSetting::InputEncoding, u"UTF-8"_qs);
    WriteSettingInteger(TSetting::PayeeMappingHeight, 140);
    WriteSettingBoolean(TSetting::NoBodyDetection, true);
    WriteSettingList(TSetting::AccountMapping, {u"Checking=1"_qs});
    ResetStorages();

    InitStorages(u"Quorvex"_qs, FDir.path());
    EXPECT_EQ(ReadSettingText(TSetting::InputEncoding), u"UTF-8"_qs);
    EXPECT_EQ(ReadSettingInteger(TSetting::PayeeMappingHeight, 100), 140);
    EXPECT_TRUE(ReadSettingBoolean(TSetting::NoBodyDetection));
    EXPECT_EQ(ReadSettingList(TSetting::AccountMapping), QStringList({u"Checking=1"_qs}));
    // Each setting is written under its own key text, whose case and form can differ from the enum
    // name. Every value goes to the product file, and the maker file stays empty.
    EXPECT_EQ(fileBytes(u"Ledgerwick/Quorvex.ini"_qs),
              QByteArray("[main]\ninputencoding=UTF-8\nPayeeMapping.height=140\nnobodydetection=1\nAccountMapping=1\n"
                         "[main_AccountMapping]\n0=Checking=1\n"));
    EXPECT_EQ(fileBytes(u"Ledgerwick/ledgerwick.ini"_qs), QByteArray());
}

// Keys match without regard to case in the file, so two settings must never share a key.
TEST_F(StorageTest, SettingKeysAreDistinctIgnoringCase)
{
    QSet<QString> seen;
    for (const TSettingKey &entry : AllSettingKeys()) {
        SCOPED_TRACE(entry.Key.toString().toStdString());
        // Keys are compared after case folding, the same way the file matches them. The size check
        // after the loop confirms that every key was added once.
        EXPECT_FALSE(seen.contains(entry.Key.toString().toCaseFolded()));
        seen.insert(entry.Key.toString().toCaseFolded());
        EXPECT_NE(entry.File, TSettingFile::Maker); // this program keeps nothing in the maker file
    }
    EXPECT_EQ(seen.size(), AllSettingKeys().size());
}

TEST_F(StorageTest, ReadOnlyStorageReadsButNeverTouchesTheFile)
{
    // CR LF endings and a mixed-case key make any rewrite visible, because TStorage writes plain
    // LF, as the earlier byte checks show.
    const QByteArray written = "[main]\r\nFileTarget=YNAB\r\n[main_payeemapping]\r\n0=A*=Amazon\r\n";
    writeFile(u"Ledgerwick/Quorvex.ini"_qs, written);
    {
        TStorage storage;
        // Read-only mode is set before AssignFile. In that mode, writes, deletes and Flush change
        // neither the file nor the values read back.
        storage.SetReadOnly(true);
        storage.AssignFile(path(u"Ledgerwick/Quorvex.ini"_qs));
        EXPECT_EQ(storage.ReadString(u"FileTarget"_qs, {}), u"YNAB"_qs);
        storage.WriteString(u"FileTarget"_qs, u"MYOB"_qs);
        storage.WriteStringList(u"payeemapping"_qs, {});
        storage.DeleteValue(u"FileTarget"_qs);
        storage.Flush();
        EXPECT_EQ(storage.ReadString(u"FileTarget"_qs, {}), u"YNAB"_qs);
    }
    EXPECT_EQ(fileBytes(u"Ledgerwick/Quorvex.ini"_qs), written);

    // Unlike a normal bind, a read-only storage bound to a missing file does not create it.
    TStorage missing;
    missing.SetReadOnly(true);
    missing.AssignFile(path(u"Ledgerwick/absent.ini"_qs));
    EXPECT_FALSE(QFileInfo::exists(path(u"Ledgerwick/absent.ini"_qs)));
}
