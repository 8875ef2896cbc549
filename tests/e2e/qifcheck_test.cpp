// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// «quorvex --check», and statements converted for the finance programs of Linux read back by
// our reader, the checker and, where installed, the Skrooge command line.

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "clirunner.h"
#include "core/output/qiftargets.h"
#include "core/qifcheck/qifreader.h"
#include "core/qifcheck/qifvalues.h"

namespace
{

// One transaction of a statement: its ISO date and amount in cents.
struct TDated
{
    QString Date;
    qint64 Cents;
    bool operator<(const TDated &o) const { return std::tie(Date, Cents) < std::tie(o.Date, o.Cents); }
    bool operator==(const TDated &o) const = default;
};

void PrintTo(const TDated &d, std::ostream *os)
{
    *os << d.Date.toStdString() << " " << d.Cents;
}

qint64 centsOf(double amount)
{
    return qRound64(amount * 100);
}

// A statement to convert: its file, its text (for the characters) and its transactions.
struct TStatement
{
    QString Name;
    QString Path;
    std::vector<TDated> Transactions; // sorted
};

QString fixture(const QString &name)
{
    return QStringLiteral(QUORVEX_FIXTURES_DIR) + u"/statements/"_qs + name;
}

// The two corpus statements (when the corpus is there) and our Cyrillic one.
std::vector<TStatement> statements()
{
    std::vector<TStatement> list;
    list.push_back({u"cyrillic"_qs, fixture(u"cyrillic.csv"_qs),
                    {{u"2024-05-03"_qs, -39990}, {u"2024-05-04"_qs, 8500000}, {u"2024-05-15"_qs, -150000},
                     {u"2024-05-31"_qs, -24550}}});
    const QDir corpus(QStringLiteral(QUORVEX_CORPUS_DIR));
    for (const QString &id : {u"deg-bocom-debit-cn"_qs, u"hledger-sample-fr-utf8"_qs}) {
        QFile expected(corpus.filePath(id + u"/expected.json"_qs));
        if (!expected.open(QIODevice::ReadOnly))
            continue;
        TStatement s {id, corpus.filePath(id + u"/input.csv"_qs), {}};
        for (const QJsonValue &t : QJsonDocument::fromJson(expected.readAll()).object()[u"transactions"_qs].toArray())
            s.Transactions.push_back(
                {t[u"date"_qs].toString(), centsOf(t[u"amount"_qs].toString().toDouble())});
        std::sort(s.Transactions.begin(), s.Transactions.end());
        list.push_back(s);
    }
    std::sort(list.front().Transactions.begin(), list.front().Transactions.end());
    return list;
}

QString textOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class QIFCheckCli : public CliTest
{
protected:
    // Converts statement for target with the real command line; the QIF file's path.
    QString Convert(const TStatement &statement, const QString &target)
    {
        WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, "[main]\r\nFileTarget=" + target.toUtf8() + "\r\n");
        const QString output = Path(statement.Name + u"-"_qs + target + u".qif"_qs);
        const TRun run = Run({statement.Path, output});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        return output;
    }
};

} // namespace

TEST_F(QIFCheckCli, ChecksAFile)
{
    const QString clean = WriteFile(u"clean.qif"_qs, "!Type:Bank\r\nD2019-03-15\r\nT-5.00\r\nPCafé\r\n^\r\n");
    const QString broken = WriteFile(u"broken.qif"_qs, "!Type:Bank\r\nD2019-03-15\r\nT-5.00\r\n^\r\n"
                                                       "D2019-03-16\r\nPD?P?T\r\n^\r\n");
    struct Case
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        QString out;
        QString errStart;
    };
    const Case cases[] = {
        {"clean, leniently", {u"--check"_qs, clean}, 0, {}, clean + u": no findings in 1 record(s)"_qs},
        {"clean for GnuCash by name", {u"--check"_qs, clean, u"gnucash"_qs}, 0, {}, clean},
        {"clean for GnuCash by number", {u"--check"_qs, clean, u"17"_qs}, 0, {}, clean},
        {"ISO date for the first target", {u"--check"_qs, clean, u"1"_qs}, 1,
         u"record 1, line 2: the date «2019-03-15» does not read as MM/DD'YYYY\n"_qs, clean + u": 1 finding(s)"_qs},
        {"findings per record", {u"--check"_qs, broken}, 1,
         u"record 2, line 5: no amount (T line)\n"
         u"record 2, line 6: characters written as \"?\" or unreadable: «D?P?T»\n"_qs,
         broken + u": 2 finding(s) in 1 of 2 record(s)"_qs},
        {"missing file", {u"--check"_qs, Path(u"none.qif"_qs)}, 3, {},
         u"cannot read "_qs + Path(u"none.qif"_qs) + u": no such file"_qs},
        {"a folder", {u"--check"_qs, FDir.path()}, 3, {}, u"cannot read "_qs + FDir.path() + u": not a regular file"_qs},
        {"unknown target", {u"--check"_qs, clean, u"Quicken 1999"_qs}, 64, {}, u"quorvex: unknown target"_qs},
        {"target number past the list", {u"--check"_qs, clean, u"21"_qs}, 64, {}, u"quorvex: unknown target"_qs},
        {"no file", {u"--check"_qs}, 64, {}, u"quorvex: --check takes"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.ExitCode, c.exitCode);
        EXPECT_EQ(run.Out, c.out);
        EXPECT_TRUE(run.Err.startsWith(c.errStart)) << run.Err.toStdString();
    }
    const TRun help = Run({u"--help"_qs});
    EXPECT_TRUE(help.Out.contains(u"quorvex --check file.qif [target]"_qs)) << help.Out.toStdString();
}

// The three statements converted for each finance program of Linux keep every character: the
// checker finds nothing, every date and amount reads back, and every payee and memo is text of
// the statement as it stands (so no character became "?" or another).
TEST_F(QIFCheckCli, LinuxTargetsKeepEveryCharacter)
{
    const std::vector<TStatement> list = statements();
    if (list.size() < 3)
        GTEST_SKIP() << "the corpus statements are missing under " << QUORVEX_CORPUS_DIR;
    for (const QString &target : {u"GnuCash"_qs, u"KMyMoney"_qs, u"Skrooge"_qs, u"HomeBank"_qs}) {
        const QString pattern = QString::fromUtf16(QIFTargetRules(QIFTargetFromName(target)).DateFormat.data(),
                                                   qsizetype(QIFTargetRules(QIFTargetFromName(target)).DateFormat.size()));
        for (const TStatement &statement : list) {
            SCOPED_TRACE(QString(target + u" "_qs + statement.Name).toStdString());
            const QString qif = Convert(statement, target);
            const TRun check = Run({u"--check"_qs, qif, target});
            EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString();
            const QString source = textOf(statement.Path);
            std::vector<TDated> read;
            int nonAscii = 0;
            for (const TQIFFileRecord &record : TQIFReader::Read(ReadFile(qif), 1252).Records) {
                QDate date;
                double amount = 0;
                EXPECT_TRUE(QifValues::ReadDate(record.Value(u'D'), pattern, date));
                EXPECT_TRUE(QifValues::ReadAmount(record.Value(u'T'), false, amount));
                read.push_back({date.toString(Qt::ISODate), centsOf(amount)});
                for (const QChar code : {u'P', u'M'}) {
                    const QString text = record.Value(code);
                    EXPECT_TRUE(source.contains(text)) << text.toStdString();
                    nonAscii += std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; });
                }
            }
            std::sort(read.begin(), read.end());
            EXPECT_EQ(read, statement.Transactions);
            EXPECT_GT(nonAscii, 0);
        }
    }
}

// Skrooge's own command line reads the files written for it: the same dates and amounts, and
// the payees with every character.
TEST_F(QIFCheckCli, SkroogeReadsBackItsTarget)
{
    const QString skrooge = QStandardPaths::findExecutable(u"skroogeconvert"_qs);
    if (skrooge.isEmpty())
        GTEST_SKIP() << "skroogeconvert is not installed (scripts/setup.sh installs the skrooge package)";
    const std::vector<TStatement> list = statements();
    if (list.size() < 3)
        GTEST_SKIP() << "the corpus statements are missing under " << QUORVEX_CORPUS_DIR;
    for (const TStatement &statement : list) {
        SCOPED_TRACE(statement.Name.toStdString());
        const QString qif = Convert(statement, u"Skrooge"_qs);
        QStringList payees;
        for (const TQIFFileRecord &record : TQIFReader::Read(ReadFile(qif), 1252).Records)
            payees << record.Value(u'P');
        const QString csv = Path(statement.Name + u"-check.csv"_qs);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(u"HOME"_qs, Path(u"home"_qs));
        environment.insert(u"XDG_CONFIG_HOME"_qs, Path(u"config"_qs));
        environment.insert(u"XDG_DATA_HOME"_qs, Path(u"data"_qs));
        process.setProcessEnvironment(environment);
        process.start(skrooge, {u"--in"_qs, qif, u"--out"_qs, csv});
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
        // "date";"bank";"account";"number";"mode";"payee";"comment";"quantity";"unit";"amount";…
        const QStringList lines = textOf(csv).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QStringList header = lines.first().split(u';');
        const qsizetype dateAt = header.indexOf(u"\"date\""_qs);
        const qsizetype payeeAt = header.indexOf(u"\"payee\""_qs);
        const qsizetype amountAt = header.indexOf(u"\"amount\""_qs);
        ASSERT_TRUE(dateAt >= 0 && payeeAt >= 0 && amountAt >= 0) << lines.first().toStdString();
        std::vector<TDated> read;
        QStringList readPayees;
        for (const QString &line : lines.sliced(1)) {
            // No field of these statements holds a semicolon or a quote.
            QStringList fields = line.split(u';');
            for (QString &field : fields)
                field = field.mid(1, field.size() - 2);
            read.push_back({fields.value(dateAt), centsOf(fields.value(amountAt).toDouble())});
            readPayees << fields.value(payeeAt);
        }
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, statement.Transactions);
        payees.sort();
        readPayees.sort();
        EXPECT_EQ(readPayees, payees);
        EXPECT_TRUE(std::any_of(readPayees.begin(), readPayees.end(), [](const QString &p) {
            return std::any_of(p.begin(), p.end(), [](QChar c) { return c.unicode() > 0x7F; });
        }));
    }
}
