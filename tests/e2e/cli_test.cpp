// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The binary's start-up and exit codes: help, version, command lines that are not understood,
// the start of the window, the setup hand-over, and the failures of a quiet conversion.

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "clirunner.h"
#include "support/qtprinters.h"

using CommandLineTest = CliTest;

namespace
{
// Used by most cases below: a header and one dated, signed row, so a successful conversion of it
// writes exactly one record ("1 transaction written" in the summary test).
const QByteArray oneTransaction = "Date,Description,Amount\r\n01/15/2024,Coffee,-4.50\r\n";
// The binary must print these exact texts. They are checked with contains, so other lines may come
// before or after them. The first is for a file with neither a date nor an amount column; the
// second is for a table whose rows are all left out.
const QString noStatementTableText =
    u"No statement table was found in this file: it has neither a date nor an amount column."_qs;
const QString noTransactionsText =
    u"I could not find any transactions in this file. Please check the source tab."_qs;
} // namespace

// "-h" must print the same text as "--help". Help must also show the settings file path inside the
// scratch config folder and list exit codes 3 and 64. Version prints "quorvex ", the build's
// QUORVEX_VERSION and a newline to standard output, with nothing on standard error.
TEST_F(CommandLineTest, HelpAndVersion)
{
    const TRun help = Run({u"--help"_qs});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.contains(u"quorvex [--skip-exported] [profile] file [file ...] output.qif"_qs)) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains(SettingsFile())) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains(u"  3  no statement file"_qs));
    EXPECT_TRUE(help.Out.contains(u"  64 the command line was not understood"_qs));
    EXPECT_EQ(Run({u"-h"_qs}).Out, help.Out);
    // Checked after both help runs, so a settings folder created by either "--help" or "-h" fails
    // it.
    EXPECT_FALSE(QFileInfo::exists(SettingsFolder())) << "help creates no settings";

    const TRun version = Run({u"--version"_qs});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, u"quorvex "_qs + QStringLiteral(QUORVEX_VERSION) + u'\n');
    EXPECT_EQ(version.Err, QString());
}

// Without a usable display a start that reaches the window aborts; a command line that is
// neither a conversion nor a window start must end before that, with the usage and 64.
TEST_F(CommandLineTest, CommandLineNotUnderstoodPrintsTheUsageAndEndsWith64)
{
    const QString statement = WriteFile(u"a.csv"_qs, oneTransaction);
    const QString output = Path(u"out.qif"_qs);
    const struct
    {
        const char *name;
        QStringList arguments;
        QString named; // the argument the message names
    } cases[] = {
        {"-v", {u"-v"_qs}, u"-v"_qs},
        {"an unknown long option before a conversion", {u"--verbose"_qs, statement, output}, u"--verbose"_qs},
        {"an unknown option after the statements", {statement, u"-x"_qs, output}, u"-x"_qs},
        {"a lone dash", {u"-"_qs}, u"-"_qs},
        {"--help with a file", {u"--help"_qs, statement}, u"--help"_qs},
        {"--version with a file", {statement, u"--version"_qs}, u"--version"_qs},
        {"an output and no statement", {output}, output},
        {"the output not last", {statement, output, Path(u"b.csv"_qs)}, output},
    };
    // Every case must end with 64, print nothing to standard output and leave no output file.
    // Standard error starts with "quorvex: " and the named argument, either bare or after "unknown
    // option ". For example, "--verbose" matches the second form, and "an output and no statement"
    // matches the first form with the output path.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.ExitCode, 64) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith(u"quorvex: "_qs + c.named)
                    || run.Err.startsWith(u"quorvex: unknown option "_qs + c.named))
            << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(u"Usage: quorvex [--skip-exported] [profile] file [file ...] output.qif\n"_qs)) << run.Err.toStdString();
        EXPECT_EQ(run.Out, QString());
        // Several cases carry a real statement and an output path, so a run that went on to
        // convert would create out.qif; its absence shows the run stopped first.
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

// Files to open, or none, still start the window: here it aborts for want of a display.
TEST_F(CommandLineTest, WindowStartsAreNotUsageErrors)
{
    const QString statement = WriteFile(u"a.csv"_qs, oneTransaction);
    const struct
    {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"no argument", {}},
        {"two statements", {statement, WriteFile(u"b.csv"_qs, oneTransaction)}},
        {"a statement that does not exist", {Path(u"gone.csv"_qs)}},
        {"an unknown profile and a statement", {u"Nosuch"_qs, statement}},
    };
    // Run sets QT_QPA_PLATFORM to a plugin that does not exist, so reaching the window makes Qt
    // report a missing "platform plugin". That text proves the window start was reached, rather
    // than a usage error or a conversion.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        EXPECT_NE(run.ExitCode, 64);
        EXPECT_FALSE(run.Err.contains(u"Usage:"_qs)) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(u"platform plugin"_qs)) << "the window was started: " << run.Err.toStdString();
    }
}

// The first argument is a profile when one of that name exists; a bare name that is nothing on
// disk, followed by a statement, is a profile that is missing, not a statement to skip.
TEST_F(CommandLineTest, NamedProfileThatDoesNotExistEndsWithThree)
{
    // The profile maps Date, Amount and Description, which fit oneTransaction, so "a profile that
    // exists" converts with exit 0.
    WriteFile(u"config/Ledgerwick/CSV Mappings/MyBank.csvmap"_qs, "DATE=Date\r\nAMOUNT=Amount\r\nNAME=Description\r\nHASHEADER=1\r\n");
    const QString statement = WriteFile(u"a.csv"_qs, oneTransaction);
    const QString bare = WriteFile(u"statement"_qs, oneTransaction); // a file without extension
    const QString output = Path(u"out.qif"_qs);
    const struct
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        bool profileMissing;
    } cases[] = {
        {"an unknown name", {u"Nosuch"_qs, statement, output}, 3, true},
        {"an unknown name before two statements", {u"Nosuch"_qs, statement, statement, output}, 3, true},
        {"a profile that exists", {u"MyBank"_qs, statement, output}, 0, false},
        {"a file without extension, run from its folder", {u"statement"_qs, statement, output}, 0, false},
        {"a path without extension", {bare, statement, output}, 0, false},
        {"a missing statement with an extension", {u"gone.csv"_qs, statement, output}, 0, false},
        {"a missing path", {Path(u"gone"_qs), statement, output}, 0, false},
    };
    // The output is removed before each case, so its existence reflects this run alone. It must
    // exist exactly when no profile is reported missing. A bare file "statement" (found through
    // the default working folder FDir), a missing name with an extension, and a missing full path
    // are all taken as statements. The missing ones are skipped and a.csv still converts.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(output);
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err.toStdString();
        EXPECT_EQ(run.Err.contains(u"No mapping profile \"Nosuch\" in "_qs + ProfilesFolder()), c.profileMissing)
            << run.Err.toStdString();
        EXPECT_NE(QFileInfo::exists(output), c.profileMissing);
        if (c.profileMissing) {
            // A missing profile ends the run before any statement is read, so no read summary may
            // follow the message.
            EXPECT_FALSE(run.Err.contains(u"could be read"_qs)) << run.Err.toStdString();
        }
    }
}

TEST_F(CommandLineTest, FailedWriteNamesTheFileAndTheReasonAndEndsWithTwo)
{
    const QString statement = WriteFile(u"a.csv"_qs, oneTransaction);
    const QString earlier = WriteFile(u"out.qif"_qs, "earlier conversion\r\n");
    // Owner and group may only read, so the earlier conversion must stay byte for byte as it was.
    ASSERT_TRUE(QFile::setPermissions(earlier, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(QDir().mkpath(Path(u"folder.qif"_qs)));
    const QString locked = Path(u"locked"_qs);
    ASSERT_TRUE(QDir().mkpath(locked));
    // Owner may list and enter the folder but not create files in it; the permission-denied case
    // depends on this.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The superuser may write into any folder.
    const bool folderPermissionsHold = !QFileInfo(locked).isWritable();
    const struct
    {
        const char *name;
        QString output;
        QString reason;
        // When false, the loop skips the case; this happens under the superuser, where
        // folderPermissionsHold is false.
        bool run;
    } cases[] = {
        {"a missing folder", Path(u"no/such/folder/out.qif"_qs), u"no such file or directory"_qs, true},
        {"a read-only earlier file", earlier, u"the file is read-only"_qs, true},
        {"a folder of that name", Path(u"folder.qif"_qs), u"not a regular file"_qs, true},
        {"a folder without the right to write", locked + u"/out.qif"_qs, u"permission denied"_qs, folderPermissionsHold},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.run)
            continue;
        const TRun run = Run({statement, c.output});
        EXPECT_EQ(run.ExitCode, 2);
        // The whole message is fixed: "cannot write <path>: <reason>" with a lower-case reason and
        // a closing newline, so a changed wording or a missing newline fails.
        EXPECT_TRUE(run.Err.contains(u"cannot write "_qs + c.output + u": "_qs + c.reason + u'\n'))
            << run.Err.toStdString();
        EXPECT_FALSE(run.Err.contains(u"written"_qs)) << "no summary claims a file that was not written";
    }
    // After all cases, nothing was replaced or created. The read-only file is unchanged,
    // folder.qif is still a folder, and the locked folder holds no entries, hidden ones included,
    // so no temporary file was left there.
    EXPECT_EQ(ReadFile(earlier), "earlier conversion\r\n");
    EXPECT_TRUE(QFileInfo(Path(u"folder.qif"_qs)).isDir());
    EXPECT_EQ(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // Write permission is given back so the scratch tree can be deleted when FDir is destroyed.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Each case reaches no readable statement: two missing files, an unsupported ".pdf", or a ".csv"
// name that is a folder. Each must end with 3 and leave the earlier output untouched.
TEST_F(CommandLineTest, NothingReadableEndsWithThreeAndWritesNothing)
{
    const QString earlier = WriteFile(u"out.qif"_qs, "earlier conversion\r\n");
    const QString unsupported = WriteFile(u"statement.pdf"_qs, "%PDF-1.4");
    const QString folder = Path(u"folder.csv"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case
    {
        const char *name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"files that do not exist", {Path(u"gone.csv"_qs), Path(u"gone.xlsx"_qs), earlier}},
        {"an extension no loader reads", {unsupported, earlier}},
        {"a statement name that is a folder", {folder, earlier}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.ExitCode, 3);
        EXPECT_EQ(ReadFile(earlier), "earlier conversion\r\n");
    }
}

TEST_F(CommandLineTest, ProfileAndOutputWithoutFileConvertNothing)
{
    // A profile exists, so "MyBank" is taken as a profile; the only other argument is then the
    // output, with no statement to read.
    WriteFile(u"config/Ledgerwick/CSV Mappings/MyBank.csvmap"_qs, "DATE=Date\r\nAMOUNT=Amount\r\nHASHEADER=1\r\n");
    const TRun run = Run({u"MyBank"_qs, Path(u"out.qif"_qs)});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_FALSE(QFileInfo::exists(Path(u"out.qif"_qs)));
}

TEST_F(CommandLineTest, StatementWithoutTransactionsKeepsAnEarlierFileAndEndsWithOne)
{
    const struct
    {
        const char *name;
        QByteArray statement;
    } cases[] = {
        {"a letter", "Dear customer,\r\nthank you for banking with us.\r\n"},
        {"a failed download of 0 bytes", QByteArray()},
    };
    // Each input finds no transactions, and each is run twice. The first run is against an
    // existing output, which must stay byte for byte and be named in the message. The second is
    // against a missing output, which is then created holding only the "!Type:Bank" header.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString statement = WriteFile(u"notes.csv"_qs, c.statement);
        const QString earlier = WriteFile(u"out.qif"_qs, "!Type:Bank\r\nD01/15'2024\r\nT-4.50\r\n^\r\n");
        const TRun kept = Run({statement, earlier});
        EXPECT_EQ(kept.ExitCode, 1);
        EXPECT_TRUE(kept.Err.contains(u"the existing file "_qs + earlier + u" was left as it was"_qs))
            << kept.Err.toStdString();
        EXPECT_EQ(ReadFile(earlier), "!Type:Bank\r\nD01/15'2024\r\nT-4.50\r\n^\r\n");

        // With no earlier file, an empty one still says that the run found nothing.
        const QString fresh = Path(u"fresh.qif"_qs);
        QFile::remove(fresh);
        const TRun written = Run({statement, fresh});
        EXPECT_EQ(written.ExitCode, 1);
        EXPECT_FALSE(written.Err.contains(u"left as it was"_qs)) << written.Err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(fresh));
        // A valid QIF file without records, not zero bytes that readers refuse.
        EXPECT_EQ(ReadFile(fresh), QByteArray("!Type:Bank\r\n"));
    }
}

// A letter has no statement table; a table whose every row is left out has no transactions.
TEST_F(CommandLineTest, StatementWithoutTransactionsSaysWhy)
{
    const QString output = Path(u"out.qif"_qs);
    // The letter has no statement table at all, so it gets noStatementTableText.
    const TRun letter = Run({WriteFile(u"notes.csv"_qs, "Dear customer,\r\nthank you for banking with us.\r\n"), output});
    EXPECT_EQ(letter.ExitCode, 1);
    EXPECT_TRUE(letter.Err.contains(noStatementTableText)) << letter.Err.toStdString();

    // This table has columns, but its only row is an opening balance and is left out (see the
    // summary test), so it gets noTransactionsText instead.
    const QString balanceOnly = WriteFile(u"balance.csv"_qs, "Date,Description,Amount\r\n01/01/2024,Opening balance,100.00\r\n");
    const TRun empty = Run({balanceOnly, output});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_TRUE(empty.Err.contains(noTransactionsText)) << empty.Err.toStdString();
}

// Worked case: of four data rows, "Opening balance" is left out as a balance row and "soon" as a
// row without a date, leaving 2 written. "01/15/2024" fixes the date order as M/D/Y because 15
// cannot be a month.
TEST_F(CommandLineTest, SummaryLineTellsWhatWasWrittenAndLeftOut)
{
    const struct
    {
        const char *name;
        QByteArray statement;
        int exitCode;
        QString summary;
    } cases[] = {
        {"balance row and undated row",
         "Date,Description,Amount\r\n01/01/2024,Opening balance,100.00\r\n01/15/2024,Coffee,-4.50\r\n"
         "01/16/2024,Tea,-2.00\r\nsoon,Cake,-3.00\r\n",
         0, u"2 transactions written; 2 rows left out: 1 balance row, 1 row without a date"
            u"; date order: M/D/Y (\"01/15/2024\" can only be read so)"_qs},
        {"a clean statement", oneTransaction, 0, u"1 transaction written; date order: M/D/Y (\"01/15/2024\" can only be read so)"_qs},
        {"a contact list", "Name,Phone,Email\r\nAnna Berg,+49 30 1234567,anna@example.com\r\nBen Cole,555-0100,ben@example.com\r\n",
         1, u"0 transactions written; no statement table was found"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path(u"out.qif"_qs));
        // Each case starts without an export history: the same rows again would be counted.
        QDir(Path(u"data"_qs)).removeRecursively();
        const TRun run = Run({WriteFile(u"s.csv"_qs, c.statement), Path(u"out.qif"_qs)});
        EXPECT_EQ(run.ExitCode, c.exitCode);
        // The summary is the last line on standard error, and there is one.
        const QStringList lines = run.Err.trimmed().split(u'\n');
        EXPECT_EQ(lines.constLast(), c.summary) << run.Err.toStdString();
        // "written" must appear only once, so no earlier line may also claim a file was written.
        EXPECT_EQ(run.Err.count(u"written"_qs), 1);
        // The record count is the summary's first word: "2 transactions ..." gives 2 and "0
        // transactions ..." gives 0, so the header-only file of the contact list must hold no
        // record.
        EXPECT_EQ(Records(Path(u"out.qif"_qs)).size(), c.summary.section(u' ', 0, 0).toInt());
    }
}

TEST_F(CommandLineTest, OutputThatIsAStatementIsRefusedAndEndsWithTwo)
{
    const QString statement = WriteFile(u"in.csv"_qs, oneTransaction);
    const QString other = WriteFile(u"other.csv"_qs, oneTransaction);
    // link.qif points to the statement, and chain.qif points to link.qif, so the output reaches
    // the statement through two symbolic links.
    ASSERT_TRUE(QFile::link(statement, Path(u"link.qif"_qs)));
    ASSERT_TRUE(QFile::link(Path(u"link.qif"_qs), Path(u"chain.qif"_qs)));
    std::error_code error;
    // A hard link shares the statement's file without any link to follow. std::filesystem is used
    // here because QFile only makes symbolic links.
    std::filesystem::create_hard_link(statement.toStdString(), Path(u"hard.qif"_qs).toStdString(), error);
    ASSERT_FALSE(error) << error.message();
    ASSERT_TRUE(QDir().mkpath(Path(u"sub"_qs)));
    // sub/up points back to the scratch folder, so "sub/up/in.csv" is in.csv reached by another
    // path.
    ASSERT_TRUE(QFile::link(FDir.path(), Path(u"sub/up"_qs)));
    const struct
    {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"a link to the statement", {statement, Path(u"link.qif"_qs)}},
        {"a link to a link to the statement", {statement, Path(u"chain.qif"_qs)}},
        {"a hard link to the statement", {statement, Path(u"hard.qif"_qs)}},
        {"the second statement, through a linked folder", {other, Path(u"sub/up/in.csv"_qs), Path(u"link.qif"_qs)}},
    };
    // The output is the last argument and the statement it would overwrite is the one before it;
    // the message must name both. The run ends with 2 before any reading, and neither statement
    // changes. In the last case, link.qif leads to in.csv, which is also the second statement.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Err.contains(c.arguments.constLast())) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(c.arguments.at(c.arguments.size() - 2))) << run.Err.toStdString();
        EXPECT_FALSE(run.Err.contains(u"could be read"_qs)) << run.Err.toStdString();
        EXPECT_EQ(ReadFile(statement), oneTransaction);
        EXPECT_EQ(ReadFile(other), oneTransaction);
    }
}

TEST_F(CommandLineTest, BadInputOfAnyKindIsAMessageNotACrash)
{
    struct Case
    {
        const char *name;
        QString file;
        QByteArray bytes;
        // The run passes when its exit code is one of these. A crash gives -1 from Run and matches
        // none.
        QList<int> exitCodes; // accepted
    };
    const Case cases[] = {
        {"empty csv", u"empty.csv"_qs, QByteArray(), {1}},
        {"binary csv", u"binary.csv"_qs, QByteArray("\x00\x01\x02\xff\xfe\x00,,,\n\x00", 12).repeated(500), {1}},
        {"text named xlsx", u"fake.xlsx"_qs, "Date,Amount\r\n01/01/2024,5\r\n", {3}},
        {"truncated zip named xlsx", u"cut.xlsx"_qs, QByteArray("PK\x03\x04\x14\x00", 6), {3}},
        {"one huge line", u"line.csv"_qs, QByteArray(300000, 'x'), {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString statement = WriteFile(c.file, c.bytes);
        const TRun run = Run({statement, Path(u"bad.qif"_qs)});
        EXPECT_TRUE(c.exitCodes.contains(run.ExitCode)) << run.ExitCode << " " << run.Err.toStdString();
    }
}

TEST_F(CommandLineTest, SetupHandOverInstallsTheRunningProgram)
{
    const QString installed = WriteFile(u"installed/quorvex"_qs, "old program");
    // "setup <path>" must replace the file at the path with the running binary's bytes and keep
    // the old content beside it as "<name>_previous".
    const TRun run = Run({u"setup"_qs, installed});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadFile(installed), ReadFile(QStringLiteral(QUORVEX_BINARY)));
    EXPECT_EQ(ReadFile(Path(u"installed/quorvex_previous"_qs)), "old program");
}
