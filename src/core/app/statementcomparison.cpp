// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/statementcomparison.h"

#include <QFileInfo>
#include <QHash>

#include "core/app/commandline.h"
#include "core/app/conversionsession.h"
#include "core/app/loadreport.h"
#include "core/app/statementrows.h"
#include "core/output/qifparser.h"
#include "core/output/qiftargets.h"
#include "core/platform/codepage.h"
#include "core/qifcheck/qifchecker.h"
#include "core/qifcheck/recordpairing.h"

namespace
{

using StatementComparison::TRequest;
using StatementComparison::TResult;

constexpr qsizetype shownLineLength = 60;

QString quoted(const QString &text)
{
    return u"\u00AB"_qs + text + u"\u00BB"_qs;
}

// «(08/04'2022, -57.27, PAYPAL INST XFER)»: the date and amount as written, and the payee (the
// memo when there is no payee).
QString shownRecord(const TQIFFileRecord &record)
{
    QStringList parts {record.Value(u'D').trimmed(), QIFRecordAmountText(record)};
    const QString payee = record.Value(u'P').trimmed();
    parts.append(payee.isEmpty() ? record.Value(u'M').trimmed() : payee);
    parts.removeAll(QString());
    return u'(' + parts.join(u", "_qs) + u')';
}

// «"TOTAL";"";"-5.00"», spaces run together and cut after 60 characters.
QString shownLine(const QString &line)
{
    QString text = line.simplified();
    if (text.size() > shownLineLength)
        text = text.left(shownLineLength - 1) + u'\u2026';
    return quoted(text);
}

bool sameFile(const QString &left, const QString &right)
{
    const QFileInfo l(left);
    const QFileInfo r(right);
    const QString canonical = l.canonicalFilePath();
    return canonical.isEmpty() ? l.absoluteFilePath() == r.absoluteFilePath() : canonical == r.canonicalFilePath();
}

QString counted(int n, const QString &one, const QString &many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

// What one statement's rows came to.
struct TStatementCounts
{
    int Rows = 0;
    int Written = 0;
    int OtherTexts = 0; // written into a record with another payee or memo
    int Missing = 0;
    TLoadReport LeftOut; // its LeftOut counts by reason, for their text
    int NoTransaction = 0; // rows in which no date, amount or quantity was read
    int ExportedBefore = 0; // left out as exported by another conversion

    int LeftOutTotal() const { return LeftOut.LeftOutTotal() + NoTransaction + ExportedBefore; }
    // «6 statement row(s): 4 written, 2 left out (1 balance row, 1 total line), 1 not in the QIF file»
    QString Text() const;
};

QString TStatementCounts::Text() const
{
    QString text = QString::number(Rows) + u" statement row(s): "_qs + QString::number(Written) + u" written"_qs;
    if (OtherTexts > 0)
        text += u" ("_qs + QString::number(OtherTexts) + u" with another payee or memo)"_qs;
    if (LeftOutTotal() > 0) {
        QStringList reasons;
        if (!LeftOut.LeftOutText().isEmpty())
            reasons.append(LeftOut.LeftOutText());
        if (NoTransaction > 0)
            reasons.append(
                counted(NoTransaction, u"row without a date or amount"_qs, u"rows without a date or amount"_qs));
        if (ExportedBefore > 0)
            reasons.append(QString::number(ExportedBefore) + u" already exported"_qs);
        text += u", "_qs + QString::number(LeftOutTotal()) + u" left out ("_qs + reasons.join(u", "_qs) + u')';
    }
    if (Missing > 0)
        text += u", "_qs + QString::number(Missing) + u" not in the QIF file"_qs;
    return text;
}

class TComparison
{
public:
    explicit TComparison(const TRequest &request)
        : FRequest(request)
        , FSession(&FCollector)
    {
    }

    TResult Run();

private:
    bool Load();
    bool StatementsNamed(QStringList &files);
    void Fail(const QString &reason);
    void ReadRecords();
    void CountWrittenAgain();
    // Whether t was exported by another conversion than the one that wrote the file.
    bool ExportedElsewhere(const TParsedTransaction *t) const;
    void ReportWritten(const TStatementRow &row, std::size_t transaction, TStatementCounts &counts);
    void ReportUnwritten(const TStatementRow &row, std::size_t transaction, TStatementCounts &counts);
    void ReportLeftOut(const TStatementRow &row, TStatementCounts &counts);
    void ReportUnpairedRecords();
    void Summarise();
    void SummariseHistory();
    void Line(const TStatementRow &row, const QString &what, const QString &shown);
    const TQIFFileRecord &Expected(std::size_t transaction) const { return FExpected.Records[transaction]; }
    // The record at index among the file's transaction records.
    const TQIFFileRecord &Actual(qsizetype index) const
    {
        return FActual.Records[std::size_t(FActualIndex[std::size_t(index)])];
    }

    const TRequest &FRequest;
    TStatementRowCollector FCollector;
    TConversionSession FSession;
    QStringList FDateOrderNotes;
    TQIFDocument FExpected; // the records the statement rows give, one per transaction in row order
    TQIFDocument FActual;
    std::vector<qsizetype> FActualIndex; // the transaction records of FActual
    TQIFRecordPairing FPairing;
    QStringList FOrder; // the statements in the order their rows came
    QHash<QString, TStatementCounts> FCounts;
    int FWrittenAgain = 0; // rows in the file exported to another file before
    int FMissingElsewhere = 0; // rows exported to another file before, missing though
    TResult FResult;
};

void TComparison::Fail(const QString &reason)
{
    FResult.Unreadable = true;
    for (const QString &message : FCollector.Messages())
        FResult.Errors += message + u'\n';
    FResult.Errors += reason + u'\n';
}

// Splits «[profile] file …» as a conversion does: a first word that names a profile is one; a
// bare name (no ".", no "/") that is nothing on disk, before others, names a profile that does not
// exist.
bool TComparison::StatementsNamed(QStringList &files)
{
    files = FRequest.Statements;
    const QString first = files.first();
    const bool bareName = !first.contains(u'.') && !first.contains(u'/') && !QFileInfo::exists(first);
    if (files.size() >= 2 && !FSession.ProfileExists(first) && bareName) {
        QString folder = FSession.ProfilesFolder();
        if (folder.endsWith(u'/'))
            folder.chop(1);
        Fail(u"No mapping profile \""_qs + first + u"\" in "_qs + folder + u" (no file "_qs + first
             + u".csvmap there): nothing was compared."_qs);
        return false;
    }
    if (files.size() >= 2 && FSession.ProfileExists(first))
        files.removeFirst();
    for (const QString &file : std::as_const(files)) {
        if (!QFileInfo(file).isFile()) {
            Fail(u"cannot read the statement "_qs + file + u": no such file"_qs);
            return false;
        }
        // A conversion's command line takes a last ".qif" for the file to write.
        if (TCommandLine::HasQIFExtension(file)) {
            Fail(u"cannot read the statement "_qs + file + u": a QIF file is no statement"_qs);
            return false;
        }
    }
    return true;
}

bool TComparison::Load()
{
    TConversionSession::BindSettings(true);
    FSession.RestoreSettings();
    if (FRequest.Target)
        FSession.SetTargetIndex(*FRequest.Target);
    QStringList files;
    if (!StatementsNamed(files))
        return false;
    FCollector.Watch(FSession);
    const TCommandLine::TResult loaded = TCommandLine::LoadFromCommandLine(FSession, FRequest.Statements);
    FDateOrderNotes = loaded.DateOrderNotes;
    if (loaded.FilesLoaded < files.size()) {
        // A file of another kind is refused by the loaders without a message.
        const QString why = FCollector.Messages().isEmpty() ? u": statements are .csv, .txt, .xls or .xlsx files"_qs
                                                            : QString();
        Fail((files.size() == 1 ? u"cannot read the statement "_qs + files.first()
                                : u"cannot read every statement named"_qs)
             + why);
        return false;
    }
    return true;
}

// The records the writer makes of the statement's transactions with the conversion's options,
// and the file's own, both read in the code page the conversion writes (bytes that are UTF-8 read
// as UTF-8), so that a character the page cannot hold reads as "?" on both sides.
void TComparison::ReadRecords()
{
    const TQIFOptions options = FSession.QIFWriterOptions();
    if (QIFTargetRules(options.QIFTarget).TakesUserDateFormat)
        TQIFParser::SetDateFormat(FSession.Options().DateFormat);
    QString pattern = TQIFCheckOptions::ForTarget(options.QIFTarget).DatePattern;
    if (pattern.isEmpty())
        pattern = TQIFParser::DateFormat();
    const int codePage = FSession.QIFCodePage();
    QList<TParsedTransaction *> list;
    for (const TStatementRow &row : FCollector.Rows()) {
        if (row.Transaction)
            list.append(row.Transaction);
    }
    QString text;
    std::vector<qsizetype> starts;
    TQIFParser::AppendTransactionsQIF(list, text, starts, options);
    const QByteArray bytes = codePage == QIFCodePageUtf8 ? text.toUtf8() : CodePage::Encode(text, codePage);
    FExpected = TQIFReader::Read(bytes, codePage);
    // The writer ends every record with "^": one record a transaction.
    Q_ASSERT(FExpected.Records.size() == std::size_t(list.size()));
    FExpected.Records.resize(std::size_t(list.size()));
    FActual = TQIFReader::Read(FRequest.QIFBytes, codePage);
    std::vector<TQIFRecordKey> expected;
    for (const TQIFFileRecord &record : FExpected.Records)
        expected.push_back(TQIFRecordKey::Of(record, pattern, options.QIFDecimalComma));
    std::vector<TQIFRecordKey> actual;
    for (std::size_t i = 0; i < FActual.Records.size(); ++i) {
        if (!IsQIFTransactionRecord(FActual.Records[i]))
            continue;
        FActualIndex.push_back(qsizetype(i));
        actual.push_back(TQIFRecordKey::Of(FActual.Records[i], pattern, options.QIFDecimalComma));
    }
    FPairing = TQIFRecordPairing::Pair(expected, actual);
}

void TComparison::CountWrittenAgain()
{
    std::size_t transaction = 0;
    for (const TStatementRow &row : FCollector.Rows()) {
        if (!row.Transaction)
            continue;
        if (FPairing.RecordOf[transaction] >= 0 && ExportedElsewhere(row.Transaction))
            ++FWrittenAgain;
        ++transaction;
    }
}

// The history names the file each row went to first; a row it names another file for was
// exported by another conversion (or this file was renamed since, which the summary points out).
bool TComparison::ExportedElsewhere(const TParsedTransaction *t) const
{
    const TExportMark *mark = FSession.ExportMark(t);
    return mark && !sameFile(mark->File, FRequest.QIFFile);
}

void TComparison::Line(const TStatementRow &row, const QString &what, const QString &shown)
{
    QString where = row.Statement;
    if (row.Line > 0)
        where += u" line "_qs + QString::number(row.Line);
    FResult.Output += where + u' ' + shown + u": "_qs + what + u'\n';
}

void TComparison::ReportWritten(const TStatementRow &row, std::size_t transaction, TStatementCounts &counts)
{
    ++counts.Written;
    const TQIFFileRecord &written = Actual(FPairing.RecordOf[transaction]);
    const QString asRecord = u"written as record "_qs + QString::number(written.Number);
    if (FPairing.Kind[transaction] == TQIFPairing::TextsDiffer) {
        FResult.Findings = true;
        ++counts.OtherTexts;
        QStringList differences;
        for (const auto &[code, name] : {std::pair {u'P', u"payee"}, std::pair {u'M', u"memo"}}) {
            const QString there = written.Value(code).trimmed();
            const QString given = Expected(transaction).Value(code).trimmed();
            if (there != given)
                differences.append(QString::fromUtf16(name) + u' ' + quoted(there) + u" where the statement gives "_qs
                                   + quoted(given));
        }
        Line(row, asRecord + u", but with "_qs + differences.join(u" and "_qs), shownRecord(Expected(transaction)));
        return;
    }
    if (ExportedElsewhere(row.Transaction)) {
        Line(row, asRecord + u", a second time: "_qs + FSession.ExportMarkText(row.Transaction),
             shownRecord(Expected(transaction)));
    }
}

// A conversion leaves out every row exported before (--skip-exported, the window's default) or
// writes them all again. Once the file holds rows written again, a row exported before that it
// lacks was not left out for that reason.
void TComparison::ReportUnwritten(const TStatementRow &row, std::size_t transaction, TStatementCounts &counts)
{
    const bool elsewhere = ExportedElsewhere(row.Transaction);
    if (elsewhere && FWrittenAgain == 0) {
        ++counts.ExportedBefore;
        Line(row, u"left out: "_qs + FSession.ExportMarkText(row.Transaction), shownRecord(Expected(transaction)));
        return;
    }
    ++counts.Missing;
    FResult.Findings = true;
    if (elsewhere) {
        ++FMissingElsewhere;
        Line(row, u"not in the QIF file, though the rows exported before were written again ("_qs
                      + FSession.ExportMarkText(row.Transaction) + u')',
             shownRecord(Expected(transaction)));
        return;
    }
    Line(row, u"not in the QIF file (unchecked before converting, or its record was removed)"_qs,
         shownRecord(Expected(transaction)));
}

void TComparison::ReportLeftOut(const TStatementRow &row, TStatementCounts &counts)
{
    if (row.LeftOut) {
        ++counts.LeftOut.LeftOut[std::size_t(*row.LeftOut)];
        Line(row, LeftOutReasonText(*row.LeftOut), shownLine(row.Text));
        return;
    }
    ++counts.NoTransaction;
    Line(row, u"left out: no date, amount or quantity was read"_qs, shownLine(row.Text));
}

void TComparison::ReportUnpairedRecords()
{
    for (const qsizetype index : FPairing.Unpaired) {
        const TQIFFileRecord &record = Actual(index);
        FResult.Findings = true;
        FResult.Output += u"record "_qs + QString::number(record.Number) + u", line "_qs
                          + QString::number(record.FirstLine) + u' ' + shownRecord(record)
                          + u": matches no statement row\n"_qs;
    }
}

void TComparison::Summarise()
{
    for (const QString &message : FCollector.Messages())
        FResult.Errors += message + u'\n';
    for (const QString &note : std::as_const(FDateOrderNotes))
        FResult.Errors += note + u'\n';
    for (const QString &statement : std::as_const(FOrder))
        FResult.Errors += statement + u": "_qs + FCounts.value(statement).Text() + u'\n';
    if (FOrder.isEmpty())
        FResult.Errors += u"The statements hold no table row.\n"_qs;
    if (!FPairing.Unpaired.empty())
        FResult.Errors += FRequest.QIFFile + u": "_qs + QString::number(FPairing.Unpaired.size())
                          + u" record(s) match no statement row\n"_qs;
    if (!FExpected.Records.empty() && FPairing.Unpaired.size() == FActualIndex.size() && !FActualIndex.empty())
        FResult.Errors += u"No record has the date and amount of a statement row: was the file written for another "
                          u"target or date pattern? Name the target it was written for after the file.\n"_qs;
    const TBalanceProof &proof = FSession.BalanceProof();
    FResult.Errors += proof.Checked() ? proof.SummaryText() : u"balance: the statement has no balance column"_qs;
    FResult.Errors += u'\n';
    for (const QString &line : proof.FlipNotes() + proof.BreakLines())
        FResult.Errors += line + u'\n';
    FResult.Findings = FResult.Findings || proof.Broken();
    SummariseHistory();
}

void TComparison::SummariseHistory()
{
    int before = 0;
    int written = 0;
    for (const TStatementCounts &counts : std::as_const(FCounts)) {
        before += counts.ExportedBefore;
        written += counts.Written;
    }
    const int elsewhere = before + FWrittenAgain + FMissingElsewhere;
    if (elsewhere == 0) {
        FResult.Errors += u"export history: no row was exported to another file\n"_qs;
        return;
    }
    FResult.Errors += u"export history: "_qs + QString::number(elsewhere) + u" row(s) exported to another file: "_qs
                      + QString::number(before) + u" left out, "_qs + QString::number(FWrittenAgain)
                      + u" written again"_qs;
    if (FMissingElsewhere > 0)
        FResult.Errors += u", "_qs + QString::number(FMissingElsewhere) + u" missing"_qs;
    FResult.Errors += u'\n';
    if (FWrittenAgain == written && FMissingElsewhere > 0)
        FResult.Errors += u"Every row found in the file went to another file first: if this file is a renamed copy "
                          u"of that one, check it under the name it was written to.\n"_qs;
}

TResult TComparison::Run()
{
    if (!Load())
        return FResult;
    ReadRecords();
    CountWrittenAgain();
    std::size_t transaction = 0;
    for (const TStatementRow &row : FCollector.Rows()) {
        if (!FCounts.contains(row.Statement))
            FOrder.append(row.Statement);
        TStatementCounts &counts = FCounts[row.Statement];
        ++counts.Rows;
        if (!row.Transaction) {
            ReportLeftOut(row, counts);
            continue;
        }
        if (FPairing.RecordOf[transaction] >= 0)
            ReportWritten(row, transaction, counts);
        else
            ReportUnwritten(row, transaction, counts);
        ++transaction;
    }
    ReportUnpairedRecords();
    Summarise();
    return FResult;
}

} // namespace

TResult StatementComparison::Compare(const TRequest &request)
{
    return TComparison(request).Run();
}
