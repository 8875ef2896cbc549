// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// «quorvex --check», and statements converted for the finance programs of Linux read back by
// our reader, the checker and, where installed, the Skrooge command line.

#include <algorithm>

#include <QDir>
#include <QDate>
#include <QFile>
#include <QFileInfo>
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
    // ISO 8601 text, so comparing the strings orders dates by time.
    QString Date;
    // Whole cents, so amounts compare exactly instead of as doubles.
    qint64 Cents;
    // Orders by date, then amount; with both the expected and the read vectors sorted this way,
    // operator== compares whole statements whatever their row order, duplicates included.
    bool operator<(const TDated &o) const { return std::tie(Date, Cents) < std::tie(o.Date, o.Cents); }
    bool operator==(const TDated &o) const = default;
};

// GoogleTest picks this overload to print a TDated in failure messages instead of raw bytes.
void PrintTo(const TDated &d, std::ostream *os)
{
    *os << d.Date.toStdString() << " " << d.Cents;
}

// Rounds to the nearest cent instead of truncating, because a decimal amount times 100 need not
// come out as an exact integer in double arithmetic.
qint64 centsOf(double amount)
{
    return qRound64(amount * 100);
}

// A statement to convert: its file, its text (for the characters) and its transactions.
struct TStatement
{
    // Used in output file names, so each statement's files differ.
    QString Name;
    // Passed to the command line as the statement to convert, and read again with textOf for the
    // character checks.
    QString Path;
    std::vector<TDated> Transactions; // sorted
};

// Joins the fixtures directory macro with its statements subfolder.
QString fixture(const QString &name)
{
    return QStringLiteral(QUORVEX_FIXTURES_DIR) + u"/statements/"_qs + name;
}

// The two corpus statements (when the corpus is there) and our Cyrillic one.
std::vector<TStatement> statements()
{
    // The Cyrillic statement is always added, so the list holds 1 to 3 entries; the tests skip
    // unless both corpus statements loaded.
    std::vector<TStatement> list;
    list.push_back({u"cyrillic"_qs, fixture(u"cyrillic.csv"_qs),
                    {{u"2024-05-03"_qs, -39990}, {u"2024-05-04"_qs, 8500000}, {u"2024-05-15"_qs, -150000},
                     {u"2024-05-31"_qs, -24550}}});
    const QDir corpus(QStringLiteral(QUORVEX_CORPUS_DIR));
    // A corpus statement whose expected.json cannot be opened is skipped without a message,
    // leaving the list shorter.
    for (const QString &id : {u"deg-bocom-debit-cn"_qs, u"hledger-sample-fr-utf8"_qs}) {
        QFile expected(corpus.filePath(id + u"/expected.json"_qs));
        if (!expected.open(QIODevice::ReadOnly))
            continue;
        TStatement s {id, corpus.filePath(id + u"/input.csv"_qs), {}};
        // Amounts in expected.json are strings converted through double to cents; a missing or
        // unreadable amount yields 0.
        for (const QJsonValue &t : QJsonDocument::fromJson(expected.readAll()).object()[u"transactions"_qs].toArray())
            s.Transactions.push_back(
                {t[u"date"_qs].toString(), centsOf(t[u"amount"_qs].toString().toDouble())});
        std::sort(s.Transactions.begin(), s.Transactions.end());
        list.push_back(s);
    }
    // The first entry is the Cyrillic one; sorting it keeps every Transactions vector sorted even
    // if its literals are reordered.
    std::sort(list.front().Transactions.begin(), list.front().Transactions.end());
    return list;
}

// An unreadable file yields an empty string, so any later contains() of non-empty text on it fails
// instead of aborting.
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
        // Each call overwrites the settings file, so only the target named here is in force for
        // the run.
        WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, "[main]\r\nFileTarget=" + target.toUtf8() + "\r\n");
        // The name joins statement, a dash and the target, so no conversion overwrites another's
        // output.
        const QString output = Path(statement.Name + u"-"_qs + target + u".qif"_qs);
        const TRun run = Run({statement.Path, output});
        // EXPECT rather than ASSERT: a failed conversion is reported and the path is still
        // returned, so the caller's later checks fail on the missing file.
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        return output;
    }
};

} // namespace

TEST_F(QIFCheckCli, ChecksAFile)
{
    // One record with an ISO date and a non-ASCII payee: clean when checked leniently, but not for
    // a target that demands another date form.
    const QString clean = WriteFile(u"clean.qif"_qs, "!Type:Bank\r\nD2019-03-15\r\nT-5.00\r\nPCafé\r\n^\r\n");
    // Two records: the first complete, the second without a T line and with a payee holding
    // question marks, giving two findings in one record.
    const QString broken = WriteFile(u"broken.qif"_qs, "!Type:Bank\r\nD2019-03-15\r\nT-5.00\r\n^\r\n"
                                                       "D2019-03-16\r\nPD?P?T\r\n^\r\n");
    // Exists only so --statement finds a real file of a kind it does not read.
    WriteFile(u"clean.qif.pdf"_qs, "%PDF-1.4\n");
    struct Case
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        QString out;
        QString errStart;
    };
    // Exit codes in these cases: 0 for no findings, 1 for findings, 3 when a file or statement
    // cannot be read, 64 for wrong arguments. The out text is compared in full, errStart only as a
    // prefix of stderr.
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
        {"--statement without a statement", {u"--check"_qs, clean, u"--statement"_qs}, 64, {},
         u"quorvex: --statement takes"_qs},
        {"an option after --statement", {u"--check"_qs, clean, u"--statement"_qs, u"--help"_qs}, 64, {},
         u"quorvex: unknown option --help after --statement"_qs},
        {"a statement that is not there", {u"--check"_qs, clean, u"--statement"_qs, Path(u"none.csv"_qs)}, 3, {},
         clean + u": no findings in 1 record(s) (checked leniently, no target named)\ncannot read the statement "_qs
             + Path(u"none.csv"_qs) + u": no such file\n"_qs},
        {"a statement of no kind read", {u"--check"_qs, clean, u"--statement"_qs, clean + u".pdf"_qs}, 3, {},
         clean + u": no findings"_qs},
        {"a profile that does not exist",
         {u"--check"_qs, clean, u"--statement"_qs, u"NoSuchBank"_qs, Path(u"none.csv"_qs)}, 3, {}, clean},
    };
    // Every case runs the command line afresh, so cases share only the files written above.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.ExitCode, c.exitCode);
        EXPECT_EQ(run.Out, c.out);
        EXPECT_TRUE(run.Err.startsWith(c.errStart)) << run.Err.toStdString();
    }
    // These two cases' stderr goes on past the prefix checked in the table, so their reasons are
    // checked here.
    EXPECT_TRUE(Run({u"--check"_qs, clean, u"--statement"_qs, clean + u".pdf"_qs})
                    .Err.contains(u"statements are .csv, .txt, .xls or .xlsx files"_qs));
    EXPECT_TRUE(Run({u"--check"_qs, clean, u"--statement"_qs, u"NoSuchBank"_qs, Path(u"none.csv"_qs)})
                    .Err.contains(u"No mapping profile \"NoSuchBank\""_qs));
    // The help text must list both forms of the check.
    const TRun help = Run({u"--help"_qs});
    EXPECT_TRUE(help.Out.contains(u"quorvex --check file.qif [target]\n"_qs)) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains(u"quorvex --check file.qif [target] --statement [profile] file [file ...]"_qs));
}

// The three statements converted for each finance program of Linux keep every character: the
// checker finds nothing, every date and amount reads back, and every payee and memo is text of
// the statement as it stands (so no character became "?" or another).
TEST_F(QIFCheckCli, LinuxTargetsKeepEveryCharacter)
{
    // All three statements are needed, since the corpus ones bring much of the text whose
    // characters this test checks.
    const std::vector<TStatement> list = statements();
    if (list.size() < 3)
        GTEST_SKIP() << "the corpus statements are missing under " << QUORVEX_CORPUS_DIR;
    for (const QString &target : {u"GnuCash"_qs, u"KMyMoney"_qs, u"Skrooge"_qs, u"HomeBank"_qs}) {
        // Builds the target's date pattern from its rule's UTF-16 data and size, so dates are read
        // back in the form that target writes.
        const QString pattern = QString::fromUtf16(QIFTargetRules(QIFTargetFromName(target)).DateFormat.data(),
                                                   qsizetype(QIFTargetRules(QIFTargetFromName(target)).DateFormat.size()));
        for (const TStatement &statement : list) {
            SCOPED_TRACE(QString(target + u" "_qs + statement.Name).toStdString());
            const QString qif = Convert(statement, target);
            // The checker runs for the same target, so that target's own rules, such as its date
            // form, apply.
            const TRun check = Run({u"--check"_qs, qif, target});
            EXPECT_EQ(check.ExitCode, 0) << check.Out.toStdString();
            const QString source = textOf(statement.Path);
            std::vector<TDated> read;
            int nonAscii = 0;
            // Reads the written bytes with the project's own QIF reader; every record must yield a
            // date and an amount.
            for (const TQIFFileRecord &record : TQIFReader::Read(ReadFile(qif), 1252).Records) {
                QDate date;
                double amount = 0;
                EXPECT_TRUE(QifValues::ReadDate(record.Value(u'D'), pattern, date));
                EXPECT_TRUE(QifValues::ReadAmount(record.Value(u'T'), false, amount));
                // Dates go back to ISO text and amounts to cents, so the read records compare with
                // the expected transactions.
                read.push_back({date.toString(Qt::ISODate), centsOf(amount)});
                for (const QChar code : {u'P', u'M'}) {
                    const QString text = record.Value(code);
                    // Every payee and memo must occur verbatim in the statement's UTF-8 text; a
                    // character replaced by «?» or by another breaks the match. An empty field
                    // passes trivially.
                    EXPECT_TRUE(source.contains(text)) << text.toStdString();
                    // Adds one for each field with any character above 0x7F.
                    nonAscii += std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; });
                }
            }
            std::sort(read.begin(), read.end());
            EXPECT_EQ(read, statement.Transactions);
            // At least one such field must have been read, so the substring check really covered
            // characters beyond ASCII.
            EXPECT_GT(nonAscii, 0);
        }
    }
}

// Skrooge's own command line reads the files written for it: the same dates and amounts, and
// the payees with every character.
TEST_F(QIFCheckCli, SkroogeReadsBackItsTarget)
{
    // findExecutable searches the PATH; the test is skipped rather than failed when the tool is
    // absent.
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
        // The tool runs with the offscreen platform and with home, configuration and data
        // directories inside the test's folder, so it needs no screen and touches no files of the
        // user.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(u"HOME"_qs, Path(u"home"_qs));
        environment.insert(u"XDG_CONFIG_HOME"_qs, Path(u"config"_qs));
        environment.insert(u"XDG_DATA_HOME"_qs, Path(u"data"_qs));
        process.setProcessEnvironment(environment);
        process.start(skrooge, {u"--in"_qs, qif, u"--out"_qs, csv});
        // Waits up to 120000 ms; a timeout or a non-zero exit stops the checks of this statement.
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
        // "date";"bank";"account";"number";"mode";"payee";"comment";"quantity";"unit";"amount";…
        const QStringList lines = textOf(csv).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QStringList header = lines.first().split(u';');
        // Columns are found by their quoted names instead of fixed positions, and each must be
        // present.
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
            // QStringList::value gives an empty string past the end, so a short line yields an
            // empty date and 0 cents instead of aborting. Dates must come back in ISO form to
            // equal the expected ones.
            read.push_back({fields.value(dateAt), centsOf(fields.value(amountAt).toDouble())});
            readPayees << fields.value(payeeAt);
        }
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, statement.Transactions);
        // Both payee lists are sorted because the tool's row order need not match the QIF file's.
        payees.sort();
        readPayees.sort();
        EXPECT_EQ(readPayees, payees);
        // At least one payee the tool read must hold a non-ASCII character, so the comparison
        // above covered such characters.
        EXPECT_TRUE(std::any_of(readPayees.begin(), readPayees.end(), [](const QString &p) {
            return std::any_of(p.begin(), p.end(), [](QChar c) { return c.unicode() > 0x7F; });
        }));
    }
}

namespace
{

// A March statement: an opening balance, two identical coffees of one day, a running balance that
// agrees and a total line below the table.
constexpr char march[] = "Date;Description;Amount;Balance\n"
                         "01/03/2024;Opening balance;;100.00\n"
                         "02/03/2024;Coffee;-3.50;96.50\n"
                         "02/03/2024;Coffee;-3.50;93.00\n"
                         "05/03/2024;Salary;1000.00;1093.00\n"
                         "20/03/2024;Rent;-500.00;593.00\n"
                         "Total;;493.00;\n";

// Records as the default target writes them.
QString record(const QString &date, const QString &amount, const QString &text)
{
    // Six CRLF-ended lines per record, memo and payee both set to the text; the line numbers
    // expected below count on this size.
    return u"D"_qs + date + u"\r\nT"_qs + amount + u"\r\nC*\r\nM"_qs + text + u"\r\nP"_qs + text + u"\r\n^\r\n"_qs;
}

// Exact texts the cases below find, remove or repeat in the converted file.
const QString coffee = record(u"03/02'2024"_qs, u"-3.50"_qs, u"Coffee"_qs);
const QString salary = record(u"03/05'2024"_qs, u"1000.00"_qs, u"Salary"_qs);

// Replaces only the first occurrence. A from text that is absent fails the test through EXPECT and
// leaves the text unchanged; an empty to deletes the match.
QString replacedOnce(QString text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    return at < 0 ? text : text.replace(at, from.size(), to);
}

class StatementCheck : public CliTest
{
protected:
    // Converts a statement written to name with the real command line; the QIF file's name.
    QString Convert(const QString &name, const QByteArray &statement, const QStringList &before = {})
    {
        WriteFile(name, statement);
        // The QIF name keeps the statement's base name: «march.csv» gives «march.qif».
        const QString qif = QFileInfo(name).completeBaseName() + u".qif"_qs;
        // before goes ahead of the files, for a profile name or --skip-exported.
        const TRun run = Run(before + QStringList {name, qif});
        // Exit codes 0 and 1 both pass.
        EXPECT_LE(run.ExitCode, 1) << run.Err.toStdString();
        return qif;
    }
    // statement may begin with a profile name ahead of the statement files.
    TRun Check(const QString &qif, const QStringList &statement) const
    {
        return Run(QStringList {u"--check"_qs, qif, u"--statement"_qs} + statement);
    }
};

} // namespace

// The March statement converted, then its QIF file checked against it as written and after
// records were removed, added or changed: every statement row is written, left out with its reason
// or missing, and every record no row explains is listed.
TEST_F(StatementCheck, AccountsForEveryRow)
{
    const QString qif = Convert(u"march.csv"_qs, march);
    const QString written = QString::fromUtf8(ReadFile(Path(qif)));
    // The cases below edit this exact sequence: two identical coffees followed by the salary.
    ASSERT_TRUE(written.contains(coffee + coffee + salary)) << written.toStdString();
    const QString opening =
        u"march.csv line 2 «01/03/2024;Opening balance;;100.00»: left out: an opening or closing balance\n"_qs;
    const QString total = u"march.csv line 7 «Total;;493.00;»: left out: a total line\n"_qs;
    const QString missing = u": not in the QIF file (unchecked before converting, or its record was removed)\n"_qs;
    struct Case
    {
        const char *name;
        QString from, to; // the QIF file's text changed so, once
        int exitCode;
        QStringList outHas;
        QStringList outLacks;
        QString counts; // the statement's line on standard error
    };
    const Case cases[] = {
        {"as converted", {}, {}, 0, {opening + total}, {missing, u"matches no"_qs},
         u"march.csv: 6 statement row(s): 4 written, 2 left out (1 balance row, 1 total line)\n"_qs},
        {"a record removed", salary, {}, 1,
         {opening + u"march.csv line 5 (03/05'2024, 1000.00, Salary)"_qs + missing + total},
         {u"line 3 ("_qs, u"line 4 ("_qs},
         u"march.csv: 6 statement row(s): 3 written, 2 left out (1 balance row, 1 total line), 1 not in the QIF "
         u"file\n"_qs},
        {"one of two identical coffees removed", coffee + coffee, coffee, 1,
         {u"march.csv line 4 (03/02'2024, -3.50, Coffee)"_qs + missing}, {u"line 3 ("_qs},
         u"3 written, 2 left out (1 balance row, 1 total line), 1 not in the QIF file\n"_qs},
        {"a third coffee", coffee, coffee + coffee, 1,
         {u"record 3, line 14 (03/02'2024, -3.50, Coffee): matches no statement row\n"_qs}, {missing},
         u"4 written, 2 left out"_qs},
        {"a record no row explains", salary, salary + record(u"03/21'2024"_qs, u"-9.99"_qs, u"Bakery"_qs), 1,
         {u"record 4, line 20 (03/21'2024, -9.99, Bakery): matches no statement row\n"_qs}, {missing},
         u"4 written, 2 left out"_qs},
        {"a payee changed", u"PRent"_qs, u"PRend"_qs, 1,
         {u"march.csv line 6 (03/20'2024, -500.00, Rent): written as record 4, but with payee «Rend» where the "
          u"statement gives «Rent»\n"_qs},
         {missing, u"matches no"_qs}, u"4 written (1 with another payee or memo)"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the unchanged converted text, so edits never pile up across
        // cases.
        WriteFile(qif, (c.from.isEmpty() ? written : replacedOnce(written, c.from, c.to)).toUtf8());
        const TRun run = Check(qif, {u"march.csv"_qs});
        EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err.toStdString();
        for (const QString &text : c.outHas)
            EXPECT_TRUE(run.Out.contains(text)) << run.Out.toStdString();
        for (const QString &text : c.outLacks)
            EXPECT_FALSE(run.Out.contains(text)) << run.Out.toStdString();
        EXPECT_TRUE(run.Err.contains(c.counts)) << run.Err.toStdString();
        // The balance is read from the statement alone, so it agrees in every case whatever the
        // QIF file holds.
        EXPECT_TRUE(run.Err.contains(u"balance: 4 of 4 rows agree (opening 100.00, closing 593.00)\n"_qs));
        // The stderr count of unmatched records must appear exactly when standard output lists
        // such a record.
        EXPECT_EQ(run.Err.contains(u"1 record(s) match no statement row"_qs), run.Out.contains(u"matches no"_qs));
    }
}

// The running balance the conversion proves is part of the report; a chain that breaks is a
// finding even when every row was written.
TEST_F(StatementCheck, ReportsTheBalanceProof)
{
    struct Case
    {
        const char *name;
        QByteArray statement;
        int exitCode;
        QString balance;
    };
    // In the agreeing chain the opening is 96.50 + 3.50 = 100.00, then 96.50 + 1000.00 = 1096.50;
    // the breaking chain prints 1196.50 where 1096.50 is expected, so exit code 1 though both rows
    // are written.
    const Case cases[] = {
        {"no balance column", "Date;Description;Amount\n02/03/2024;Coffee;-3.50\n05/03/2024;Salary;1000.00\n", 0,
         u"balance: the statement has no balance column\n"_qs},
        {"a chain that agrees", "Date;Description;Amount;Balance\n02/03/2024;Coffee;-3.50;96.50\n"
                                "05/03/2024;Salary;1000.00;1096.50\n",
         0, u"balance: 2 of 2 rows agree (opening 100.00, closing 1096.50)\n"_qs},
        {"a chain that breaks", "Date;Description;Amount;Balance\n02/03/2024;Coffee;-3.50;96.50\n"
                                "05/03/2024;Salary;1000.00;1196.50\n",
         1, u"balance breaks at row 2: a row missing, 1096.50 expected, 1196.50 printed\n"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString qif = Convert(u"balance.csv"_qs, c.statement);
        const TRun run = Check(qif, {u"balance.csv"_qs});
        EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err.toStdString();
        // Every case writes both rows; only the balance line differs.
        EXPECT_TRUE(run.Err.contains(u"balance.csv: 2 statement row(s): 2 written\n"_qs)) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(c.balance)) << run.Err.toStdString();
        // Balance results go to stderr only, so standard output stays empty when every row is
        // written.
        EXPECT_EQ(run.Out, QString());
    }
}

// Overlapping statements: the rent of March 20 is in both. Converted again it is written a second
// time; with --skip-exported it is left out, which the check accounts for from the export history.
TEST_F(StatementCheck, AccountsForRowsExportedBefore)
{
    // The rent row repeats one of the March statement's rows; the bakery is new.
    const QByteArray april = "Date;Description;Amount;Balance\n20/03/2024;Rent;-500.00;593.00\n"
                             "02/04/2024;Bakery;-4.20;588.80\n";
    // Converting the March statement first fills the export history these checks read.
    Convert(u"march.csv"_qs, march);
    // The history records the day of each export, so expected messages carry today's date.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString exportedToMarch = u"exported on "_qs + today + u" to march.qif"_qs;

    // Without --skip-exported the rent is written again; the check reports it but exits 0.
    const TRun again = Check(Convert(u"april-again.csv"_qs, april), {u"april-again.csv"_qs});
    EXPECT_EQ(again.ExitCode, 0) << again.Err.toStdString();
    EXPECT_EQ(again.Out, u"april-again.csv line 2 (03/20'2024, -500.00, Rent): written as record 1, a second time: "_qs
                             + exportedToMarch + u'\n');
    EXPECT_TRUE(
        again.Err.contains(u"export history: 1 row(s) exported to another file: 0 left out, 1 written again\n"_qs))
        << again.Err.toStdString();

    // The history already holds both rows here: the rent from the March conversion and the bakery
    // from april-again just before.
    const TRun skipped = Check(Convert(u"april.csv"_qs, april, {u"--skip-exported"_qs}), {u"april.csv"_qs});
    EXPECT_EQ(skipped.ExitCode, 0) << skipped.Err.toStdString();
    // The bakery went to april-again.qif just before.
    EXPECT_EQ(skipped.Out, u"april.csv line 2 (03/20'2024, -500.00, Rent): left out: "_qs + exportedToMarch
                               + u"\napril.csv line 3 (04/02'2024, -4.20, Bakery): left out: exported on "_qs + today
                               + u" to april-again.qif\n"_qs);
    EXPECT_TRUE(skipped.Err.contains(u"april.csv: 2 statement row(s): 0 written, 2 left out (2 already exported)\n"_qs))
        << skipped.Err.toStdString();
    EXPECT_TRUE(skipped.Err.contains(u"2 row(s) exported to another file: 2 left out, 0 written again\n"_qs));

    // Checking march.qif finds no row exported to another file, though the rent was later written
    // to april-again.qif as well.
    const TRun first = Check(u"march.qif"_qs, {u"march.csv"_qs});
    EXPECT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    EXPECT_TRUE(first.Err.contains(u"export history: no row was exported to another file\n"_qs));

    // A conversion writes every row exported before again, or none: one that is missing among rows
    // written again was removed, not left out.
    const QString copy = Convert(u"march-again.csv"_qs, march);
    WriteFile(copy, replacedOnce(QString::fromUtf8(ReadFile(Path(copy))), salary, {}).toUtf8());
    const TRun removed = Check(copy, {u"march-again.csv"_qs});
    EXPECT_EQ(removed.ExitCode, 1);
    EXPECT_TRUE(removed.Out.contains(u"march-again.csv line 5 (03/05'2024, 1000.00, Salary): not in the QIF file, "
                                     u"though the rows exported before were written again ("_qs
                                     + exportedToMarch + u")\n"_qs))
        << removed.Out.toStdString();
    EXPECT_TRUE(removed.Err.contains(
        u"export history: 4 row(s) exported to another file: 0 left out, 3 written again, 1 missing\n"_qs))
        << removed.Err.toStdString();
}

// A row in which nothing could be read is accounted for, and the rows after it keep their lines.
TEST_F(StatementCheck, RowsWithoutATransaction)
{
    const QString qif = Convert(u"pages.csv"_qs, "Date;Description;Amount\n02/03/2024;Coffee;-3.50\n;Page 2;\n"
                                                 "05/03/2024;Salary;1000.00\n");
    WriteFile(qif, replacedOnce(QString::fromUtf8(ReadFile(Path(qif))), u"D03/05'2024"_qs, u"D03/06'2024"_qs).toUtf8());
    const TRun run = Check(qif, {u"pages.csv"_qs});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, u"pages.csv line 3 «;Page 2;»: left out: no date, amount or quantity was read\n"
                       u"pages.csv line 4 (03/05'2024, 1000.00, Salary): not in the QIF file (unchecked before "
                       u"converting, or its record was removed)\n"
                       u"record 2, line 8 (03/06'2024, 1000.00, Salary): matches no statement row\n"_qs);
    EXPECT_TRUE(run.Err.contains(u"pages.csv: 3 statement row(s): 1 written, 1 left out (1 row without a date or "
                                 u"amount), 1 not in the QIF file\n"_qs))
        << run.Err.toStdString();
}

// The statement is read as the conversion read it: with the profile named first, and written for
// the target named after the file rather than the one of the settings.
TEST_F(StatementCheck, LoadsAsTheConversionDid)
{
    // A mapping profile in the settings folder that takes the payee from the Ref column.
    WriteFile(u"config/Ledgerwick/CSV Mappings/MyBank.csvmap"_qs,
              "DATE=Date\r\nAMOUNT=Amount\r\nNAME=Ref\r\nHASHEADER=1\r\n");
    const QByteArray statement = "Date,Ref,Text,Amount\n02/03/2024,R1,Coffee,-3.50\n05/03/2024,R2,Salary,1000.00\n";
    // Naming the profile before the files makes «R1» the first record's payee.
    const QString byProfile = Convert(u"profiled.csv"_qs, statement, {u"MyBank"_qs});
    // Checked with the same profile, every row matches.
    EXPECT_EQ(Check(byProfile, {u"MyBank"_qs, u"profiled.csv"_qs}).ExitCode, 0);
    // Without the profile the statement is read another way, so the first record's payee no longer
    // equals the statement's.
    const TRun recognised = Check(byProfile, {u"profiled.csv"_qs});
    EXPECT_EQ(recognised.ExitCode, 1);
    EXPECT_TRUE(recognised.Out.contains(u"written as record 1, but with payee «R1» where the statement gives"_qs))
        << recognised.Out.toStdString();

    // MYOB writes «02/03/24»; the settings' target, «03/02'2024».
    WriteFile(u"config/Ledgerwick/Quorvex.ini"_qs, "[main]\r\nFileTarget=MYOB\r\n");
    // While the settings file exists, the conversion writes for the target it names, in that
    // target's date form.
    const QString forMYOB = Convert(u"myob.csv"_qs, march);
    // With the settings file gone, the check uses its default target unless one is named after the
    // file.
    QFile::remove(Path(u"config/Ledgerwick/Quorvex.ini"_qs));
    EXPECT_EQ(Run({u"--check"_qs, forMYOB, u"MYOB"_qs, u"--statement"_qs, u"myob.csv"_qs}).ExitCode, 0);
    // The dates written for the other target then match no row, and stderr advises naming the
    // target.
    const TRun otherTarget = Check(forMYOB, {u"myob.csv"_qs});
    EXPECT_EQ(otherTarget.ExitCode, 1);
    EXPECT_TRUE(otherTarget.Err.contains(u"Name the target it was written for after the file."_qs))
        << otherTarget.Err.toStdString();
}
