// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// corpus_check: reads every statement of the real-world corpus the way a user's load does (no
// mapping profile) and counts how many of the expected transactions come out with the right date
// and amount.
//
//   corpus_check [--date-order M/D/Y|D/M/Y|Y/M/D|expected] [--locale en_US] [--verbose] [case…]
//
// Without case names every case under the corpus directory is checked (QUORVEX_CORPUS_DIR, or
// the directory given by the environment variable of the same name). The date order is the input
// date order the user would have chosen; "expected" takes the one the case's expected.json names.

#include <cmath>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "core/app/textfileloader.h"
#include "core/import/columnrecognizer.h"
#include "core/import/csvconfig.h"
#include "core/import/csvparser.h"
#include "core/import/csvreader.h"
#include "core/import/dateorderproof.h"
#include "core/import/headerline.h"
#include "core/import/statementyear.h"
#include "core/import/separatorcandidates.h"
#include "core/model/parsedtransaction.h"
#include "core/platform/localeinfo.h"
#include "core/platform/workbook.h"
#include "core/recognition/datehelper.h"

namespace
{

// The defaults are M/D/Y and en_US. An empty Cases means every case directory. ParseOptions fills
// CorpusDir from the environment or the built-in default.
struct TOptions
{
    QString DateOrder = QStringLiteral("M/D/Y");
    QString Locale = QStringLiteral("en_US");
    bool Verbose = false;
    QStringList Cases;
    QString CorpusDir;
};

// Day counts whole days from 1899-12-30, so CountMatches can compare it directly with the floor of
// a parsed transaction's Date().
struct TExpected
{
    qint64 Day = 0; // days since 1899-12-30
    double Amount = 0;
    QString Text;
    bool Doubtful = false; // the source tool's date or amount is probably wrong
};

// Counts for one case directory. Expected is filled even when the case is skipped, so main can
// total what skipped cases would have checked.
struct TCaseResult
{
    QString Id;
    QString Note;         // why the case was not run, or what the configuration was
    bool Skipped = false;
    int Expected = 0;
    int Parsed = 0;
    int Right = 0;        // right date and amount
    int RightUnsigned = 0; // right date and amount with either sign
    int DoubtfulMissing = 0; // expected transactions marked doubtful that did not come out
};

// The text goes out in the local 8-bit encoding, with no newline added.
void Print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// A missing or unreadable file, or JSON that is not an object, gives an empty object. The case
// then has no expected transactions and no encoding.
QJsonObject ReadJson(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// For example, 1900-01-01 gives 2. A date that failed to parse gives 0, because daysTo returns 0
// for an invalid date.
qint64 DayOf(const QDate &date)
{
    return QDate(1899, 12, 30).daysTo(date);
}

// This is the inverse of DayOf: 2 gives "1900-01-01".
QString DayText(qint64 day)
{
    return QDate(1899, 12, 30).addDays(day).toString(Qt::ISODate);
}

// The input encoding box choice that reads a file written in the corpus's encoding.
QString EncodingChoice(const QString &encoding)
{
    // The name is lowercased, so "UTF-8" and "Windows-1252" match. Any name not listed falls back
    // to "[AUTO]".
    const QString e = encoding.toLower();
    if (e.contains(QLatin1String("utf-8")) || e.contains(QLatin1String("ascii")))
        return QStringLiteral("UTF8");
    if (e.contains(QLatin1String("1252")))
        return QStringLiteral("WEST");
    if (e.contains(QLatin1String("shift_jis")) || e.contains(QLatin1String("932")))
        return QStringLiteral("JAPAN");
    if (e.contains(QLatin1String("1255")))
        return QStringLiteral("HEBREW");
    if (e.contains(QLatin1String("1250")))
        return QStringLiteral("POL");
    if (e.contains(QLatin1String("utf-16")))
        return QStringLiteral("UNICODE");
    return QStringLiteral("[AUTO]");
}

// The first character of the locale's list separator is used, or ',' when the locale gives none.
QChar ListSeparator()
{
    const QString &s = LocaleInfo().ListSeparator;
    return s.isEmpty() ? QLatin1Char(',') : s.front();
}

// The separator is guessed first because joining broken lines needs it. The locale's list
// separator is passed to the guess.
void PrepareLines(QStringList &lines)
{
    const QChar separator = GuessFieldSeparator(lines, ListSeparator());
    JoinBrokenLines(lines, separator);
    TrimLeadingBlankLines(lines);
}

// The lines of a statement file as the main window's loaders produce them; empty on failure.
bool LoadLines(const QString &fileName, const QString &encoding, QStringList &lines, QString &error)
{
    // The extension runs from the last dot and is uppercased.
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.'))).toUpper();
    // The test is "contains", so ".XLSX" and ".XLSM" also take the workbook path.
    if (extension.contains(QLatin1String(".XLS"))) {
        TWorkbookOptions options;
        // The cells become text lines built with the locale's list and decimal separators.
        options.separator = QString(ListSeparator());
        options.decimalSeparator = LocaleInfo().DecimalSeparator;
        const TWorkbookResult workbook = ReadWorkbook(fileName, options);
        if (!workbook.ok()) {
            error = QStringLiteral("workbook not read: ") + workbook.details;
            return false;
        }
        lines = workbook.lines;
        PrepareLines(lines);
        // Empty workbook rows are dropped only after the lines are prepared.
        lines = TextFileLoader::DropEmptyWorkbookRows(lines);
        return true;
    }
    // Any other extension skips the case, and the note names the extension.
    if (extension != QLatin1String(".CSV") && extension != QLatin1String(".TXT")) {
        error = QStringLiteral("not a statement file: ") + extension;
        return false;
    }
    const TTextLoadResult text = TextFileLoader::ReadStatementText(fileName, EncodingChoice(encoding));
    if (!text.ok) {
        error = QStringLiteral("file not read");
        return false;
    }
    lines = text.lines;
    PrepareLines(lines);
    // Only .TXT files have aligned columns turned into tabs, after separator guessing and line
    // joining.
    if (extension == QLatin1String(".TXT"))
        TextFileLoader::AlignedColumnsToTabs(lines);
    return true;
}

// "DMY" and "YMD" from expected.json map to the helper's orders. Anything else, a missing value
// included, gives MDY.
QString DateOrderOf(const QString &expectedOrder)
{
    if (expectedOrder == QLatin1String("DMY"))
        return TDateHelper::DMY;
    if (expectedOrder == QLatin1String("YMD"))
        return TDateHelper::YMD;
    return TDateHelper::MDY;
}

// Example output: "sep=; start=2 header=1 date=[Datum] amount=[Betrag]". Roles with an empty field
// are left out, and a tab separator shows as TAB.
QString DescribeConfig(const TCSVConfig &c)
{
    QString roles;
    const auto add = [&roles](const char *name, const QString &value) {
        if (!value.isEmpty())
            roles += QStringLiteral(" %1=[%2]").arg(QLatin1String(name), value);
    };
    add("date", c.DateField);
    add("amount", c.AmountField);
    add("in", c.AmountInField);
    add("out", c.AmountOutField);
    add("memo", c.MemoField);
    add("payee", c.NameField);
    add("type", c.ColumnTypeField);
    add("balance", c.BalanceField);
    const QString separator = c.CFieldSeparator == QLatin1Char('\t') ? QStringLiteral("TAB") : QString(c.CFieldSeparator);
    return QStringLiteral("sep=%1 start=%2 header=%3%4")
        .arg(separator)
        .arg(c.StartLine)
        .arg(c.CHasHeader ? 1 : 0)
        .arg(roles);
}

// LoadTransactions of the main window, without a profile: recognise, parse, and when nothing
// came out recognise afresh and parse once more.
std::vector<TParsedTransactionPtr> LoadTransactions(QStringList lines, const QString &label,
                                                    const QString &dateOrder, TCSVConfig &config,
                                                    TDateOrderProof &proof)
{
    // The date helper is set through static calls, so its state is process-wide. Setting it here
    // for every case keeps one case's date settings from carrying into the next.
    SetNoBodyDetection(false);
    TDateHelper::SetPreferredDateFormat(dateOrder);
    TDateHelper::ConsiderDotAsSeparator(true);
    TDateHelper::DateDotSeparatorConfirmed(false);
    // A retry must start from the unchanged lines, so a copy is kept before detection and the
    // date-order proof work on `lines`.
    const QStringList raw = lines;
    std::vector<TParsedTransactionPtr> transactions;
    DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
    proof = ApplyDateOrderProof(lines, config);
    int count = ParseCSVLines(lines, config, nullptr, label, {}, {}, &transactions);
    // When the first pass parses nothing, the preferred order is set again and the configuration
    // is detected afresh from the raw lines before a second parse.
    if (count == 0) {
        lines = raw;
        TDateHelper::SetPreferredDateFormat(dateOrder);
        DetectCSVConfig(lines, TDateHelper::GetCurrentDateFormat(), config);
        proof = ApplyDateOrderProof(lines, config);
        count = ParseCSVLines(lines, config, nullptr, label, {}, {}, &transactions);
    }
    // Dates without a year are completed from the statement month and today's date, so results for
    // such files can change with the day of the run.
    DateYearlessTransactions(transactions, 0, FindStatementMonth(lines, config), QDate::currentDate());
    return transactions;
}

// An amount may be a JSON number or a numeric string such as "-9.00". A string that does not parse
// gives 0. "doubtful" counts when the key is present, whatever its value. A missing "transactions"
// array gives no entries.
std::vector<TExpected> ReadExpected(const QJsonObject &expected)
{
    std::vector<TExpected> result;
    for (const QJsonValue &v : expected.value(QLatin1String("transactions")).toArray()) {
        const QJsonObject t = v.toObject();
        TExpected e;
        e.Day = DayOf(QDate::fromString(t.value(QLatin1String("date")).toString(), Qt::ISODate));
        const QJsonValue amount = t.value(QLatin1String("amount"));
        e.Amount = amount.isDouble() ? amount.toDouble() : amount.toString().toDouble();
        e.Text = t.value(QLatin1String("text")).toString();
        e.Doubtful = t.contains(QLatin1String("doubtful"));
        result.push_back(e);
    }
    return result;
}

// The tolerance is half a cent. 12.344 against 12.34 differs by 0.004 and counts as the same
// amount. 12.35 against 12.34 differs by 0.01 and does not.
bool SameAmount(double a, double b)
{
    return std::fabs(a - b) < 0.005;
}

// Matches expected to parsed transactions by date and amount as a multiset; with `eitherSign`
// an amount of the other sign counts too.
int CountMatches(const std::vector<TExpected> &expected, const std::vector<TParsedTransactionPtr> &parsed,
                 bool eitherSign, std::vector<bool> *expectedMatched, std::vector<bool> *parsedMatched)
{
    // The matching is greedy. Each expected entry takes the first unused parsed transaction with
    // the same day and amount, so duplicates need as many parsed copies. For example, two expected
    // 9.00 entries on one day with one parsed 9.00 give 1 match. Null parsed entries are skipped.
    std::vector<bool> used(parsed.size(), false);
    std::vector<bool> found(expected.size(), false);
    int matches = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        for (size_t j = 0; j < parsed.size(); ++j) {
            if (used[j] || !parsed[j])
                continue;
            const double amount = parsed[j]->Amount();
            const bool amountRight =
                SameAmount(amount, expected[i].Amount) || (eitherSign && SameAmount(-amount, expected[i].Amount));
            // The floor drops any fraction of a day from Date() before the comparison.
            if (static_cast<qint64>(std::floor(parsed[j]->Date())) == expected[i].Day && amountRight) {
                used[j] = true;
                found[i] = true;
                ++matches;
                break;
            }
        }
    }
    // The output vectors are optional. CheckCase passes them only for the signed count.
    if (expectedMatched)
        *expectedMatched = found;
    if (parsedMatched)
        *parsedMatched = used;
    return matches;
}

TCaseResult CheckCase(const QDir &caseDir, const TOptions &options)
{
    TCaseResult result;
    result.Id = caseDir.dirName();
    const QJsonObject meta = ReadJson(caseDir.filePath(QStringLiteral("meta.json")));
    const QJsonObject expectedJson = ReadJson(caseDir.filePath(QStringLiteral("expected.json")));
    const std::vector<TExpected> expected = ReadExpected(expectedJson);
    result.Expected = static_cast<int>(expected.size());

    // Only the first file named input.* is read. A case directory that does not exist also ends up
    // here as "no input file".
    const QStringList inputs = caseDir.entryList({QStringLiteral("input.*")}, QDir::Files);
    if (inputs.isEmpty()) {
        result.Skipped = true;
        result.Note = QStringLiteral("no input file");
        return result;
    }
    QStringList lines;
    QString error;
    // On a load failure the loader's error becomes the note, and the case counts as skipped.
    if (!LoadLines(caseDir.filePath(inputs.front()), meta.value(QLatin1String("encoding")).toString(), lines, error)) {
        result.Skipped = true;
        result.Note = error;
        return result;
    }

    // With "expected", each case uses the order its expected.json names. Otherwise the
    // command-line order applies to every case.
    const QString dateOrder = options.DateOrder == QLatin1String("expected")
                                  ? DateOrderOf(expectedJson.value(QLatin1String("date_order")).toString())
                                  : options.DateOrder;
    TCSVConfig config;
    TDateOrderProof proof;
    const std::vector<TParsedTransactionPtr> parsed =
        LoadTransactions(lines, inputs.front(), dateOrder, config, proof);
    result.Parsed = static_cast<int>(parsed.size());
    std::vector<bool> expectedMatched;
    std::vector<bool> parsedMatched;
    // The signed count fills the matched flags used below for the doubtful count and the verbose
    // listing. The either-sign count only adds a number.
    result.Right = CountMatches(expected, parsed, false, &expectedMatched, &parsedMatched);
    result.RightUnsigned = CountMatches(expected, parsed, true, nullptr, nullptr);
    result.Note = DescribeConfig(config) + QStringLiteral("  (") + DateOrderReasonText(proof) + u')';
    // Doubtful entries are counted only among those the signed matching missed.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!expectedMatched[i] && expected[i].Doubtful)
            ++result.DoubtfulMissing;
    }

    // Verbose output lists each expected transaction with no signed match as "missing" and each
    // unmatched parsed one as "extra", with its raw date.
    if (options.Verbose) {
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!expectedMatched[i])
                Print(QStringLiteral("    missing  %1 %2  %3%4\n")
                          .arg(DayText(expected[i].Day))
                          .arg(expected[i].Amount, 0, 'f', 2)
                          .arg(expected[i].Text, expected[i].Doubtful ? QStringLiteral("  (doubtful)") : QString()));
        }
        for (size_t j = 0; j < parsed.size(); ++j) {
            if (!parsedMatched[j])
                Print(QStringLiteral("    extra    %1 %2  raw date [%3]\n")
                          .arg(DayText(static_cast<qint64>(std::floor(parsed[j]->Date()))))
                          .arg(parsed[j]->Amount(), 0, 'f', 2)
                          .arg(parsed[j]->RawDate()));
        }
    }
    return result;
}

// Index 0 is the program name. "--date-order" and "--locale" take the next argument only when one
// follows, so a trailing "--locale", like any unknown argument, becomes a case name. The
// environment variable overrides the built-in corpus directory.
TOptions ParseOptions(const QStringList &arguments)
{
    TOptions options;
    options.CorpusDir = qEnvironmentVariable("QUORVEX_CORPUS_DIR", QStringLiteral(QUORVEX_CORPUS_DIR));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--date-order") && i + 1 < arguments.size())
            options.DateOrder = arguments.at(++i);
        else if (a == QLatin1String("--locale") && i + 1 < arguments.size())
            options.Locale = arguments.at(++i);
        else if (a == QLatin1String("--verbose") || a == QLatin1String("-v"))
            options.Verbose = true;
        else
            options.Cases.append(a);
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const TOptions options = ParseOptions(QCoreApplication::arguments());
    // The locale is set before any case is read, because ListSeparator and the workbook decimal
    // separator come from it.
    SetLocaleInfo(TLocaleInfo::FromLocale(QLocale(options.Locale)));

    const QDir corpus(options.CorpusDir);
    QStringList cases = options.Cases;
    // Without named cases, every subdirectory is checked, sorted by name.
    if (cases.isEmpty())
        cases = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Exit code 2 means there was nothing to check.
    if (cases.isEmpty()) {
        std::fprintf(stderr, "corpus_check: no cases under %s\n", qPrintable(options.CorpusDir));
        return 2;
    }

    Print(QStringLiteral("date order %1, locale %2\n").arg(options.DateOrder, options.Locale));
    int expected = 0;
    int right = 0;
    int rightUnsigned = 0;
    int skippedExpected = 0;
    for (const QString &id : cases) {
        const TCaseResult r = CheckCase(QDir(corpus.filePath(id)), options);
        if (r.Skipped) {
            skippedExpected += r.Expected;
            // An argument of -30 left-aligns the id in 30 columns.
            Print(QStringLiteral("%1  skipped (%2 expected): %3\n").arg(r.Id, -30).arg(r.Expected).arg(r.Note));
            continue;
        }
        // Totals leave out skipped cases. Their expected counts go only into skippedExpected.
        expected += r.Expected;
        right += r.Right;
        rightUnsigned += r.RightUnsigned;
        const QString doubtful =
            r.DoubtfulMissing > 0 ? QStringLiteral(", %1 missing marked doubtful").arg(r.DoubtfulMissing) : QString();
        Print(QStringLiteral("%1  %2/%3 right (%4 with either sign%5), %6 parsed  %7\n")
                  .arg(r.Id, -30)
                  .arg(r.Right)
                  .arg(r.Expected)
                  .arg(r.RightUnsigned)
                  .arg(doubtful)
                  .arg(r.Parsed)
                  .arg(r.Note));
    }
    Print(QStringLiteral("TOTAL  %1/%2 right (%3 with either sign); %4 expected in skipped cases\n")
              .arg(right)
              .arg(expected)
              .arg(rightUnsigned)
              .arg(skippedExpected));
    // The exit code is 0 however many transactions matched. The counts are the result.
    return 0;
}
