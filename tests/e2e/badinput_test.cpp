// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Files that are no statement, workbooks that cannot be read, a profile that no longer fits its
// statement, a file too large to hold and memory that runs out, through the real command line:
// each ends with a message and its exit code, invents no transaction and changes no file.

#include <random>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "clirunner.h"
#include "support/qtprinters.h"

using BadInputTest = CliTest;

namespace
{

const QByteArray earlierQif = "!Type:Bank\r\nD01/15'2024\r\nT-4.50\r\n^\r\n";

QByteArray fixtureBytes(const char *name)
{
    QFile file(QStringLiteral(QUORVEX_FIXTURES_DIR "/workbooks/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray randomBytes(int size)
{
    std::mt19937 random(15);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The fixture workbook with its second globals record turned into FILEPASS: the mark of a
// workbook saved with a password.
QByteArray encryptedXls()
{
    QByteArray bytes = fixtureBytes("statement.xls");
    constexpr qsizetype secondRecord = 512 + 20; // the Workbook stream starts at sector 0, behind its BOF
    qToLittleEndian<quint16>(0x002F, bytes.data() + secondRecord);
    return bytes;
}

} // namespace

TEST_F(BadInputTest, FileThatIsNoStatementEndsWithOneAndInventsNothing)
{
    const struct
    {
        const char *name;
        const char *file;
        QByteArray bytes;
    } cases[] = {
        {"binary garbage", "download.csv", randomBytes(4096)},
        {"a session-expired page", "export.csv",
         "<!DOCTYPE html>\n<html><head><title>Session expired</title></head><body>\n<h1>Your session has expired</h1>\n"
         "<p>You were logged out at 10:42 on 15.03.2024. Balance shown: 1,234.56 EUR</p></body></html>\n"},
        {"a PDF", "statement.csv",
         "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n4 0 obj<</Length 44>>stream\n"
         "BT (01/15/2024 Coffee -4.50) Tj ET\nendstream endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n"},
        {"a PNG", "scan.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02", 24) + randomBytes(600)},
        {"a letter", "letter.txt",
         "Dear customer,\n\nOn 15 March 2024 we changed our fees: the monthly fee is now 4.50 EUR.\n\nYour bank\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString statement = WriteFile(QString::fromLatin1(c.file), c.bytes);
        const QString fresh = Path(u"fresh.qif"_qs);
        QFile::remove(fresh);
        const TRun run = Run({statement, fresh});
        EXPECT_EQ(run.ExitCode, 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(u"No statement table was found"_qs)) << run.Err.toStdString();
        EXPECT_EQ(ReadFile(fresh), QByteArray("!Type:Bank\r\n"));
        EXPECT_EQ(ReadFile(statement), c.bytes);
    }
}

TEST_F(BadInputTest, UnreadableWorkbookSaysWhyAndEndsWithThree)
{
    const QByteArray xlsx = fixtureBytes("statement.xlsx");
    const QByteArray xls = fixtureBytes("statement.xls");
    ASSERT_FALSE(xlsx.isEmpty());
    ASSERT_FALSE(xls.isEmpty());
    const struct
    {
        const char *name;
        const char *file;
        QByteArray bytes;
        QString says;
    } cases[] = {
        {"an XLS cut short", "cut.xls", xls.left(3000), u"is incomplete"_qs},
        {"an XLSX cut short", "cut.xlsx", xlsx.left(xlsx.size() / 2), u"is incomplete"_qs},
        {"an XLS with a password", "locked.xls", encryptedXls(), u"is encrypted"_qs},
        {"binary garbage named .xls", "garbage.xls", randomBytes(4096), u"is not an XLS or XLSX workbook"_qs},
        {"a web page named .xls", "page.xls", "<html><body>Session expired</body></html>", u"is not an XLS or XLSX workbook"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString statement = WriteFile(QString::fromLatin1(c.file), c.bytes);
        const QString earlier = WriteFile(u"out.qif"_qs, earlierQif);
        const TRun run = Run({statement, earlier});
        EXPECT_EQ(run.ExitCode, 3);
        EXPECT_TRUE(run.Err.contains(c.says)) << run.Err.toStdString();
        EXPECT_FALSE(run.Err.contains(u"Excel"_qs)) << run.Err.toStdString();
        EXPECT_EQ(ReadFile(earlier), earlierQif);
    }
}

// A bank renamed «Amount» to «Betrag»: the profile's amount column is gone, and reading on would
// give every row 0.00.
TEST_F(BadInputTest, ProfileColumnMissingFromTheStatementIsNamedAndEndsWithThree)
{
    WriteFile(u"config/Ledgerwick/CSV Mappings/MyBank.csvmap"_qs,
              "DATE=Date\r\nAMOUNT=Amount\r\nNAME=Description\r\nMEMO=Notes\r\nHASHEADER=1\r\n");
    const QString renamed =
        WriteFile(u"renamed.csv"_qs, "Date,Description,Betrag,Memo\r\n01/15/2024,Coffee,-4.50,x\r\n01/16/2024,Salary,1200.00,y\r\n");
    const QString fits = WriteFile(u"fits.csv"_qs, "Date,Description,Amount,notes\r\n01/15/2024,Coffee,-4.50,x\r\n");
    const QString output = Path(u"out.qif"_qs);

    const TRun refused = Run({u"MyBank"_qs, renamed, output});
    EXPECT_EQ(refused.ExitCode, 3);
    EXPECT_TRUE(refused.Err.contains(u"names the columns \"Notes\", \"Amount\", which renamed.csv does not have"_qs))
        << refused.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(output));

    // Names are matched ignoring case, as the parse looks them up.
    const TRun converted = Run({u"MyBank"_qs, fits, output});
    EXPECT_EQ(converted.ExitCode, 0) << converted.Err.toStdString();
    ASSERT_EQ(Records(output).size(), 1);
    EXPECT_EQ(Records(output).at(0).Field(u'T'), u"-4.50"_qs);
}

TEST_F(BadInputTest, FileBeyondTheSizeLimitIsRefusedUnread)
{
    // A sparse file: 3 GB long, next to nothing on disk.
    const QString huge = WriteFile(u"huge.csv"_qs, "Date,Description,Amount\r\n01/15/2024,Coffee,-4.50\r\n");
    ASSERT_TRUE(QFile::resize(huge, 3LL * 1024 * 1024 * 1024));
    const QString earlier = WriteFile(u"out.qif"_qs, earlierQif);
    const TRun run = Run({huge, earlier});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_TRUE(run.Err.contains(u"statement files of up to 2 GB"_qs)) << run.Err.toStdString();
    EXPECT_EQ(ReadFile(earlier), earlierQif);
}

// Memory that runs out (here: an address space of 150 MB for an 8 MB statement) ends the run
// with a message and exit code 3, where it used to abort.
TEST_F(BadInputTest, MemoryThatRunsOutEndsWithThree)
{
    QByteArray rows = "Date,Description,Amount\r\n";
    for (int i = 0; rows.size() < 8 * 1024 * 1024; ++i)
        rows += "01/" + QByteArray::number(i % 28 + 1) + "/2024,Shop number " + QByteArray::number(i)
                + " with a longer description,-" + QByteArray::number(i % 997) + ".25\r\n";
    const QString statement = WriteFile(u"big.csv"_qs, rows);
    const QString earlier = WriteFile(u"out.qif"_qs, earlierQif);
    FMemoryLimitBytes = 150LL * 1024 * 1024;
    const TRun run = Run({statement, earlier});
    FMemoryLimitBytes = 0;
    EXPECT_EQ(run.ExitCode, 3) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(u"memory ran out"_qs)) << run.Err.toStdString();
    EXPECT_EQ(ReadFile(earlier), earlierQif);
}
