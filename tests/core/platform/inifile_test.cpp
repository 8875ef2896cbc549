// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/inifile.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qtprinters.h"

namespace
{

// Each test gets a fresh folder from the QTemporaryDir, which is removed with the fixture, so
// files() sees only what that one test left behind.
class IniFileTest : public ::testing::Test
{
protected:
    // All helpers default to the same name, so a test that passes no name reads and writes the one
    // settings file that TIniFile is opened on.
    QString path(const QString &name = u"settings.ini"_qs) const { return FDir.filePath(name); }

    // Writes raw bytes without TIniFile, to set up files as another program would leave them; a
    // failing ASSERT here returns only from this helper, not from the test.
    void writeBytes(const QByteArray &bytes, const QString &name = u"settings.ini"_qs) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as an empty array, so comparing against the old bytes
    // also catches a file that vanished.
    QByteArray readBytes(const QString &name = u"settings.ini"_qs) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file of the folder: a write must leave no temporary file behind.
    QStringList files() const { return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir FDir;
};

} // namespace

// Each WriteString must reach the disk on its own: a second TIniFile opened while the first is
// still alive sees every value, and replacing "language" keeps it first in ReadSection.
TEST_F(IniFileTest, EveryWriteReachesTheFileAndReadsBackAfterReopening)
{
    {
        TIniFile ini(path());
        ASSERT_TRUE(ini.WriteString(u"main"_qs, u"language"_qs, u"de"_qs));
        ASSERT_TRUE(ini.WriteString(u"main"_qs, u"blanks"_qs, u"  two sides  "_qs));
        ASSERT_TRUE(ini.WriteString(u"main_payeemapping"_qs, u"0"_qs, u"A*=Amazon"_qs));
        ASSERT_TRUE(ini.WriteString(u"main"_qs, u"empty"_qs, QString()));
        ASSERT_TRUE(ini.WriteString(u"main"_qs, u"unicode"_qs, u"Zażółć €"_qs));
        ASSERT_TRUE(ini.WriteString(u"main"_qs, u"language"_qs, u"fr"_qs)); // replaced in place
        // No flush, no destructor: the file is already complete.
        const TIniFile reopened(path());
        EXPECT_EQ(reopened.ReadSections(), QStringList({u"main"_qs, u"main_payeemapping"_qs}));
        EXPECT_EQ(reopened.ReadSection(u"main"_qs),
                  QStringList({u"language"_qs, u"blanks"_qs, u"empty"_qs, u"unicode"_qs}));
        EXPECT_EQ(reopened.ReadString(u"main"_qs, u"language"_qs, {}), u"fr"_qs);
        EXPECT_EQ(reopened.ReadString(u"main"_qs, u"blanks"_qs, {}), u"  two sides  "_qs);
        EXPECT_EQ(reopened.ReadString(u"main_payeemapping"_qs, u"0"_qs, {}), u"A*=Amazon"_qs);
        // An empty value is stored as a key that exists, so it reads back empty rather than
        // falling back to the default.
        EXPECT_EQ(reopened.ReadString(u"main"_qs, u"empty"_qs, u"default"_qs), QString());
        EXPECT_TRUE(reopened.ValueExists(u"main"_qs, u"empty"_qs));
        EXPECT_EQ(reopened.ReadString(u"main"_qs, u"unicode"_qs, {}), u"Zażółć €"_qs);
        EXPECT_EQ(reopened.ReadString(u"main"_qs, u"missing"_qs, u"default"_qs), u"default"_qs);
        EXPECT_EQ(reopened.ReadString(u"nosection"_qs, u"language"_qs, u"default"_qs), u"default"_qs);
    }
    // Checked after the scope ends: neither a write nor the destructor leaves anything beside the
    // settings file.
    EXPECT_EQ(files(), QStringList({u"settings.ini"_qs}));
}

// The first spelling of a section or key is kept ("Main", "FileTarget") and later writes in other
// cases replace its value; "Ärger" against "äRGER" shows case is folded beyond ASCII too.
TEST_F(IniFileTest, SectionsAndKeysMatchWithoutRegardToCase)
{
    TIniFile ini(path());
    ASSERT_TRUE(ini.WriteString(u"Main"_qs, u"FileTarget"_qs, u"Quicken"_qs));
    ASSERT_TRUE(ini.WriteString(u"MAIN"_qs, u"filetarget"_qs, u"Money"_qs));
    ASSERT_TRUE(ini.WriteString(u"main"_qs, u"Ärger"_qs, u"1"_qs));

    const TIniFile reopened(path());
    EXPECT_EQ(reopened.ReadSections(), QStringList({u"Main"_qs}));
    EXPECT_EQ(reopened.ReadSection(u"mAiN"_qs), QStringList({u"FileTarget"_qs, u"Ärger"_qs}));
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"FILETARGET"_qs, {}), u"Money"_qs);
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"äRGER"_qs, {}), u"1"_qs);
    EXPECT_TRUE(reopened.SectionExists(u"MAIN"_qs));
}

// Both ';' and '#' lines are comments, lines before any section and lines without '=' are ignored
// when reading, and a second "[other]" header joins the first "[Other]".
TEST_F(IniFileTest, ReadsFilesWrittenByOtherProgramsAndKeepsTheirLines)
{
    writeBytes("; written by hand\r\n"
               "top=before any section\r\n"
               "[Other]\r\n"
               "  spaced key = spaced value\r\n"
               "# another comment\r\n"
               "dup=first\r\n"
               "dup=second\r\n"
               "not a pair\r\n"
               "[main]\r\n"
               "a=1\r\n"
               "[other]\r\n"
               "late=joined\r\n");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadSections(), QStringList({u"Other"_qs, u"main"_qs}));
    // "dup" is listed once and reads as "first", so the first of two duplicate keys wins.
    EXPECT_EQ(ini.ReadSection(u"other"_qs), QStringList({u"spaced key"_qs, u"dup"_qs, u"late"_qs}));
    // The key is trimmed on both sides, but the value keeps the blank after '='.
    EXPECT_EQ(ini.ReadString(u"other"_qs, u"spaced key"_qs, {}), u" spaced value"_qs);
    EXPECT_EQ(ini.ReadString(u"other"_qs, u"dup"_qs, {}), u"first"_qs);
    EXPECT_EQ(ini.ReadString(u"other"_qs, u"late"_qs, {}), u"joined"_qs);
    EXPECT_FALSE(ini.ValueExists(u"other"_qs, u"; written by hand"_qs));

    // Writing keeps every foreign line, turns CRLF into LF and places the new key right after the
    // last line of its section.
    ASSERT_TRUE(ini.WriteString(u"main"_qs, u"b"_qs, u"2"_qs));
    const QByteArray written = readBytes();
    EXPECT_TRUE(written.startsWith("; written by hand\ntop=before any section\n[Other]\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("# another comment\n"));
    EXPECT_TRUE(written.contains("not a pair\n"));
    EXPECT_TRUE(written.endsWith("[main]\na=1\nb=2\n")) << written.toStdString();
}

// The same name=Café must come out of all five encodings; the file without a BOM whose E9 byte is
// not valid UTF-8 is read as 1252.
TEST_F(IniFileTest, DecodesByteOrderMarksAndAnsiFiles)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF[main]\nname=Caf\xC3\xA9\n")},
        {"UTF-8 without BOM", QByteArray("[main]\nname=Caf\xC3\xA9\n")},
        {"UTF-16LE with BOM", QByteArray("\xFF\xFE[\0m\0a\0i\0n\0]\0\n\0n\0a\0m\0e\0=\0C\0a\0f\0\xE9\0", 34)},
        {"UTF-16BE with BOM", QByteArray("\xFE\xFF\0[\0m\0a\0i\0n\0]\0\n\0n\0a\0m\0e\0=\0C\0a\0f\0\xE9", 34)},
        {"ANSI 1252", QByteArray("[main]\r\nname=Caf\xE9\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file and opens a new TIniFile on it, so nothing carries
        // over from the previous case.
        writeBytes(c.bytes);
        const TIniFile ini(path());
        EXPECT_EQ(ini.ReadString(u"main"_qs, u"name"_qs, {}), u"Café"_qs);
    }
}

TEST_F(IniFileTest, LineBreaksInAValueCannotStartNewKeysOrSections)
{
    TIniFile ini(path());
    // CR and LF each become one space: "x\r\n[evil]\nkey=1" gives "x", two spaces, "[evil]", a
    // space and "key=1", all in one value.
    ASSERT_TRUE(ini.WriteString(u"main"_qs, u"rule"_qs, u"x\r\n[evil]\nkey=1"_qs));
    const TIniFile reopened(path());
    EXPECT_FALSE(reopened.SectionExists(u"evil"_qs));
    EXPECT_EQ(reopened.ReadSection(u"main"_qs), QStringList({u"rule"_qs}));
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"rule"_qs, {}), u"x  [evil] key=1"_qs);
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyReachTheFile)
{
    // The exact bytes afterwards show that DeleteKey removes both "gone" and "GONE" and that
    // EraseSection drops the header with all its lines.
    writeBytes("[main]\nkeep=1\ngone=2\nGONE=3\n[main_list]\n0=a\n1=b\n[after]\nx=y\n");
    TIniFile ini(path());
    ASSERT_TRUE(ini.DeleteKey(u"MAIN"_qs, u"gone"_qs));
    ASSERT_TRUE(ini.EraseSection(u"Main_List"_qs));
    // Deleting a key or section that is absent still counts as success.
    ASSERT_TRUE(ini.DeleteKey(u"main"_qs, u"absent"_qs));
    ASSERT_TRUE(ini.EraseSection(u"absent"_qs));
    EXPECT_EQ(readBytes(), QByteArray("[main]\nkeep=1\n[after]\nx=y\n"));
    EXPECT_FALSE(ini.SectionExists(u"main_list"_qs));
    EXPECT_EQ(ini.ReadString(u"after"_qs, u"x"_qs, {}), u"y"_qs);
}

TEST_F(IniFileTest, UpdateBatchWritesOnceWhenItCloses)
{
    TIniFile ini(path());
    ASSERT_TRUE(ini.WriteString(u"main"_qs, u"count"_qs, u"0"_qs));
    {
        // Nested batches: closing the inner one writes nothing; only the outermost one writes,
        // once, when it closes.
        TIniFile::UpdateBatch batch(ini);
        {
            TIniFile::UpdateBatch inner(ini);
            ini.WriteString(u"main"_qs, u"count"_qs, u"2"_qs);
            ini.WriteString(u"list"_qs, u"0"_qs, u"a"_qs);
        }
        ini.WriteString(u"list"_qs, u"1"_qs, u"b"_qs);
        // A separate TIniFile reads the disk, which still holds "0" while the batch is open.
        EXPECT_EQ(TIniFile(path()).ReadString(u"main"_qs, u"count"_qs, {}), u"0"_qs);
    }
    const TIniFile reopened(path());
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"count"_qs, {}), u"2"_qs);
    EXPECT_EQ(reopened.ReadSection(u"list"_qs), QStringList({u"0"_qs, u"1"_qs}));
}

// A process killed while it writes (here by the file size limit, which the kernel enforces with
// SIGXFSZ in the middle of the write) leaves the previous file whole.
TEST_F(IniFileTest, WriteInterruptedByTheProcessDyingLeavesTheOldFile)
{
    {
        TIniFile ini(path());
        ASSERT_TRUE(ini.WriteString(u"main"_qs, u"language"_qs, u"de"_qs));
    }
    const QByteArray before = readBytes();

    // The write is killed in a forked child so that the test process survives to inspect the file.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // 4096 bytes is far below the roughly 100000-byte file, so the kernel stops the write
        // part-way with SIGXFSZ, whose default action ends the process.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        TIniFile ini(path());
        ini.WriteString(u"main"_qs, u"big"_qs, QString(100000, u'x'));
        _exit(0); // not reached: the write above is killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not interrupted";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // Unchanged bytes show that the write went somewhere other than the settings file itself.
    EXPECT_EQ(readBytes(), before);
    TIniFile reopened(path());
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"language"_qs, {}), u"de"_qs);
    EXPECT_FALSE(reopened.ValueExists(u"main"_qs, u"big"_qs));

    // The killed process left its temporary file; the next write removes it.
    EXPECT_EQ(files().size(), 2);
    // The first successful write also removes the file the killed child left behind.
    ASSERT_TRUE(reopened.WriteString(u"main"_qs, u"language"_qs, u"fr"_qs));
    EXPECT_EQ(files(), QStringList({u"settings.ini"_qs}));
}

// SIGKILL at random moments while a child rewrites a large settings file over and over: every
// time, the file is one whole version (all keys of one generation), never a mix or a torn end.
TEST_F(IniFileTest, KilledAtAnyMomentTheFileIsOneWholeVersion)
{
    // With 3000 keys a single write of the file takes long enough that a random kill often lands
    // in the middle of it.
    constexpr int keys = 3000;
    // The batch makes each generation reach the file in one write, with all its keys holding the
    // same text.
    const auto writeGeneration = [this](TIniFile &ini, int generation) {
        TIniFile::UpdateBatch batch(ini);
        for (int k = 0; k < keys; ++k)
            ini.WriteString(u"rules"_qs, QString::number(k), u"generation "_qs + QString::number(generation));
    };
    {
        TIniFile ini(path());
        writeGeneration(ini, 0);
    }
    // The seed comes from the pid and is traced, so a failing round's sleep times can be
    // reproduced.
    const unsigned seed = unsigned(getpid());
    SCOPED_TRACE(seed);
    std::srand(seed);
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            TIniFile ini(path());
            // The child never returns from this loop; only SIGKILL ends it, so it never runs the
            // rest of the test.
            for (int generation = 1;; ++generation)
                writeGeneration(ini, generation);
        }
        // The kill lands anywhere from 0 to 19999 microseconds after the fork.
        usleep(useconds_t(std::rand() % 20000));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);

        const TIniFile reopened(path());
        const QStringList names = reopened.ReadSection(u"rules"_qs);
        // A full count of keys and equal values for the first and last keys show that the file did
        // not end torn or mix two generations.
        ASSERT_EQ(names.size(), keys) << "round " << round;
        const QString first = reopened.ReadString(u"rules"_qs, u"0"_qs, {});
        ASSERT_EQ(reopened.ReadString(u"rules"_qs, QString::number(keys - 1), {}), first) << "round " << round;
        // At most the temporary file of the process just killed lies beside the file.
        ASSERT_LE(files().size(), 2) << "round " << round;
    }
    TIniFile last(path());
    // UpdateFile writes without any change, which is enough to clear a leftover temporary file.
    ASSERT_TRUE(last.UpdateFile());
    EXPECT_EQ(files(), QStringList({u"settings.ini"_qs}));
}

// A write that fails part-way is reported, keeps the old file and leaves no temporary file;
// the change stays in memory and goes out with the next write that succeeds.
TEST_F(IniFileTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    TIniFile ini(path());
    ASSERT_TRUE(ini.WriteString(u"main"_qs, u"language"_qs, u"de"_qs));
    const QByteArray before = readBytes();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, crossing the limit makes the write fail with EFBIG instead of killing
    // the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
    // Only the soft limit is lowered; keeping the hard limit lets the later setrlimit restore the
    // saved value, since an unprivileged process cannot raise its hard limit.
    const rlimit limit{4096, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = ini.WriteString(u"main"_qs, u"big"_qs, QString(100000, u'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_EQ(readBytes(), before);
    EXPECT_EQ(files(), QStringList({u"settings.ini"_qs}));

    // This write succeeds and also carries the 100000-character value that failed, which stayed in
    // memory.
    ASSERT_TRUE(ini.WriteString(u"main"_qs, u"language"_qs, u"fr"_qs));
    const TIniFile reopened(path());
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"big"_qs, {}).size(), 100000);
    EXPECT_EQ(reopened.ReadString(u"main"_qs, u"language"_qs, {}), u"fr"_qs);
}

TEST_F(IniFileTest, MissingFolderIsAFailedWriteNotACrash)
{
    // The folder does not exist, so opening reads nothing and every value falls back to its
    // default.
    TIniFile ini(path(u"missing/settings.ini"_qs));
    EXPECT_EQ(ini.ReadString(u"main"_qs, u"a"_qs, u"default"_qs), u"default"_qs);
    EXPECT_FALSE(ini.WriteString(u"main"_qs, u"a"_qs, u"1"_qs));
    // The failed write still changed the value held in memory.
    EXPECT_EQ(ini.ReadString(u"main"_qs, u"a"_qs, u"default"_qs), u"1"_qs);
}
