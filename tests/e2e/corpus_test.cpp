// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// Every statement of the real-world corpus converted by the command line as a new user would:
// default settings in a scratch configuration folder, no profile. The (date, amount) pairs of
// the QIF file are compared with the case's expected.json. Cases listed in
// corpus_exact_cases.txt must come out exactly; the others are only reported.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <utility>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include "clirunner.h"
#include "core/platform/codepage.h"
#include "support/qtprinters.h"

namespace
{

// A transaction as the comparison sees it: its date and its amount in cents.
using TKey = std::pair<QDate, qint64>;
using TBag = std::map<TKey, int>;

const QString noCorpus = u"no_corpus"_qs;

QDir corpusDir()
{
    return QDir(QStringLiteral(QUORVEX_CORPUS_DIR));
}

// The case folders of the corpus, or one placeholder that skips when the corpus is absent.
std::vector<QString> corpusCases()
{
    const QStringList ids = corpusDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (ids.isEmpty())
        return {noCorpus};
    return {ids.cbegin(), ids.cend()};
}

QSet<QString> exactCases()
{
    QSet<QString> ids;
    QFile file(QStringLiteral(QUORVEX_SOURCE_DIR "/tests/e2e/corpus_exact_cases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            ids.insert(line);
    }
    return ids;
}

qint64 toCents(double amount)
{
    return std::llround(amount * 100.0);
}

TBag expectedTransactions(const QDir &folder)
{
    QFile file(folder.filePath(u"expected.json"_qs));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
    TBag bag;
    const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue &t : expected.value(u"transactions"_qs).toArray()) {
        const QJsonObject o = t.toObject();
        ++bag[{QDate::fromString(o.value(u"date"_qs).toString(), Qt::ISODate),
               toCents(o.value(u"amount"_qs).toString().toDouble())}];
    }
    return bag;
}

QJsonObject readJson(const QDir &folder, const QString &name)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A case whose published truth skips some real rows (its notes say INCOMPLETE) lists those rows'
// lines as uncovered dated lines: a record written for one of them is no extra. The published
// lines are cut short before their amounts, so a record belongs to such a line by its ISO date;
// each line explains one record.
TBag withoutUncoveredRows(const TBag &extra, const QDir &folder)
{
    const QString notes = readJson(folder, u"meta.json"_qs).value(u"notes"_qs).toString();
    if (!notes.contains(u"INCOMPLETE"_qs))
        return extra;
    QStringList lines;
    for (const QJsonValue &v : readJson(folder, u"expected.json"_qs).value(u"uncovered_dated_lines"_qs).toArray())
        lines.append(v.toObject().value(u"text"_qs).toString());
    TBag left;
    for (const auto &[key, count] : extra) {
        const QString date = key.first.toString(Qt::ISODate);
        int unexplained = count;
        for (qsizetype i = 0; i < lines.size() && unexplained > 0;) {
            if (key.first.isValid() && lines.at(i).startsWith(date)) {
                lines.removeAt(i);
                --unexplained;
            } else {
                ++i;
            }
        }
        if (unexplained > 0)
            left[key] = unexplained;
    }
    return left;
}

// The QIF text: UTF-8 after a byte-order mark, else Windows-1252 (the default target).
QString qifText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    return CodePage::Decode(bytes, 1252);
}

QDate qifDate(const QString &text)
{
    static const QRegularExpression form(u"^(\\d{1,2})/(\\d{1,2})'(\\d{4})$"_qs);
    const QRegularExpressionMatch m = form.match(text);
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()) : QDate();
}

// The records' dates (MM/DD'YYYY) and amounts («-1,234.56»); a date or amount that does not read
// gives an invalid date or the amount 0, so the record shows as extra.
TBag writtenTransactions(const QList<TQIFRecord> &records)
{
    TBag bag;
    for (const TQIFRecord &r : records) {
        const QDate date = qifDate(r.Field(u'D'));
        const double amount = r.Field(u'T').remove(u',').toDouble();
        ++bag[{date, toCents(amount)}];
    }
    return bag;
}

// What `from` holds beyond `other`, each pair with its surplus count.
TBag surplus(const TBag &from, const TBag &other)
{
    TBag left;
    for (const auto &[key, count] : from) {
        const auto it = other.find(key);
        const int more = count - (it == other.end() ? 0 : it->second);
        if (more > 0)
            left[key] = more;
    }
    return left;
}

int total(const TBag &bag)
{
    int n = 0;
    for (const auto &entry : bag)
        n += entry.second;
    return n;
}

std::string describe(const TBag &bag)
{
    if (bag.empty())
        return " none";
    std::string text;
    for (const auto &[key, count] : bag) {
        const QString date = key.first.isValid() ? key.first.toString(Qt::ISODate) : u"(no date)"_qs;
        const QString amount = QString::number(double(key.second) / 100.0, 'f', 2);
        text += "\n    " + date.toStdString() + "  " + amount.toStdString();
        if (count > 1)
            text += "  x" + std::to_string(count);
    }
    return text;
}

class CorpusCase : public CliTest, public ::testing::WithParamInterface<QString>
{
};

TEST_P(CorpusCase, ExactCasesStayExact)
{
    const QString caseId = GetParam();
    if (caseId == noCorpus)
        GTEST_SKIP() << "no corpus at " << QUORVEX_CORPUS_DIR;
    const QDir folder(corpusDir().filePath(caseId));
    const QStringList inputs = folder.entryList({u"input.*"_qs}, QDir::Files);
    if (inputs.isEmpty())
        GTEST_SKIP() << caseId.toStdString() << " has no input file";

    const QString qif = Path(u"out.qif"_qs);
    const TRun run = Run({folder.filePath(inputs.first()), qif});
    const TBag want = expectedTransactions(folder);
    const TBag got = writtenTransactions(ParseQIF(qifText(ReadFile(qif))));
    const TBag missing = surplus(want, got);
    const TBag extra = withoutUncoveredRows(surplus(got, want), folder);
    const bool exact = missing.empty() && extra.empty();
    const std::string summary = caseId.toStdString() + ": exit " + std::to_string(run.ExitCode) + ", found "
        + std::to_string(total(want) - total(missing)) + "/" + std::to_string(total(want)) + ", extra "
        + std::to_string(total(extra));
    RecordProperty("result", summary);

    if (exactCases().contains(caseId)) {
        EXPECT_TRUE(exact) << summary << " — this case was exact and must stay so\n  missing:" << describe(missing)
                           << "\n  extra:" << describe(extra) << "\n  standard error: " << run.Err.toStdString();
    } else {
        std::cout << "[ recorded ] " << summary
                  << (exact ? " — exact now: add it to tests/e2e/corpus_exact_cases.txt" : "") << '\n';
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusCase, ::testing::ValuesIn(corpusCases()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString name = info.param;
                             for (QChar &c : name) {
                                 if (!c.isLetterOrNumber())
                                     c = u'_';
                             }
                             return name.toStdString();
                         });

// A name in the list that is no corpus case would guard nothing.
TEST(CorpusExactCases, EveryListedCaseIsInTheCorpus)
{
    if (!corpusDir().exists())
        GTEST_SKIP() << "no corpus at " << QUORVEX_CORPUS_DIR;
    const QSet<QString> listed = exactCases();
    EXPECT_FALSE(listed.isEmpty());
    for (const QString &caseId : listed)
        EXPECT_TRUE(corpusDir().exists(caseId)) << caseId.toStdString() << " is listed but not in the corpus";
}

} // namespace
