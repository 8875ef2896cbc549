// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/qifcheckcommand.h"

#include <QSet>

#include "core/app/commandline.h"
#include "core/app/statementcomparison.h"
#include "core/output/qiftargets.h"
#include "core/qifcheck/qifchecker.h"

namespace
{

QIFCheckCommand::TResult usageError(const QString &reason)
{
    // The usage error leaves standard output empty and puts the reason, followed by the usage
    // line, in Errors.
    return {TCommandLine::ExitUsage, {},
            u"quorvex: "_qs + reason + u"\nUsage: quorvex --check file.qif [target] [--statement [profile] file ...]\n"_qs};
}

// «file.qif: 3 findings in 2 of 40 records (checked for GnuCash)».
QString summary(const QString &file, const std::vector<TQIFFinding> &findings, const TQIFDocument &document,
                const TQIFCheckOptions &options)
{
    // Distinct record numbers; a finding with Record 0 counts toward the findings but not toward
    // the records, so findings in records 2, 2 and 0 read «3 finding(s) in 1 of».
    QSet<qsizetype> records;
    for (const TQIFFinding &finding : findings)
        records.insert(finding.Record);
    records.remove(0);
    const QString against = options.Target ? u"checked for "_qs + QIFTargets().value(*options.Target)
                                           : u"checked leniently, no target named"_qs;
    const QString counts = findings.empty()
                               ? u"no findings in"_qs
                               : QStringLiteral("%1 finding(s) in %2 of").arg(findings.size()).arg(records.size());
    // The two-string arg fills %1 and %2 in one pass, so a '%' in the file name is not taken for a
    // marker by the later args, which fill the record count and the target text.
    return QStringLiteral("%1: %2 %3 record(s) (%4)\n").arg(file, counts).arg(document.Records.size()).arg(against);
}

// What the parameters ask for.
struct TRequest
{
    QString File;
    std::optional<quint8> Target;
    bool Compare = false; // with statements
    QStringList Statements;
};

// Fills request from «--check file.qif [target] [--statement [profile] file …]»; the reason of a
// usage error, else empty.
QString requestOf(const QStringList &parameters, TRequest &request)
{
    // Without the statement switch indexOf gives -1 and mid(0, -1) keeps every parameter. The
    // check part starts with the switch itself, so 2 words are switch and file and 3 add a target.
    const qsizetype statementAt = parameters.indexOf(QIFCheckCommand::StatementSwitch);
    const QStringList check = parameters.mid(0, statementAt);
    if (check.size() < 2 || check.size() > 3)
        return u"--check takes a QIF file and optionally a target"_qs;
    request.File = check.at(1);
    request.Compare = statementAt >= 0;
    // Everything after the switch is a statement word, an optional profile name included; the only
    // refused words are those starting with '-'.
    request.Statements = request.Compare ? parameters.mid(statementAt + 1) : QStringList();
    if (request.Compare && request.Statements.isEmpty())
        return u"--statement takes the statement files the QIF file was converted from"_qs;
    for (const QString &word : std::as_const(request.Statements)) {
        if (word.startsWith(u'-'))
            return u"unknown option "_qs + word + u" after --statement"_qs;
    }
    // The target is parsed after the statement words, so a bad statement list is reported before a
    // bad target.
    if (check.size() == 3) {
        request.Target = QIFCheckCommand::TargetOf(check.at(2));
        if (!request.Target)
            return u"unknown target "_qs + check.at(2) + u" (one of: "_qs + QIFTargets().join(u", ")
                   + u", or its number from 1)"_qs;
    }
    return {};
}

QIFCheckCommand::TResult checkBytes(const QString &file, const QByteArray &bytes, const std::optional<quint8> &target)
{
    // Without a target the lenient options are used; either way the reader decodes the bytes with
    // the code page of those options.
    const TQIFCheckOptions options = target ? TQIFCheckOptions::ForTarget(*target) : TQIFCheckOptions::Lenient();
    const TQIFDocument document = TQIFReader::Read(bytes, options.CodePage);
    const std::vector<TQIFFinding> findings = TQIFChecker::Check(document, options);
    QIFCheckCommand::TResult result;
    for (const TQIFFinding &finding : findings)
        result.Output += finding.Text() + u'\n';
    result.Errors = summary(file, findings, document, options);
    // The summary goes to Errors whatever the outcome; the exit code is 1 as soon as there is one
    // finding.
    result.ExitCode = findings.empty() ? 0 : 1;
    return result;
}

// The statement rows and the records that do not agree are findings like those of the file
// itself; a statement that cannot be read ends the check as a file that cannot be.
void addComparison(QIFCheckCommand::TResult &result, const StatementComparison::TRequest &request)
{
    const StatementComparison::TResult compared = StatementComparison::Compare(request);
    result.Errors += compared.Errors;
    // An unreadable statement keeps its error text but drops the comparison output and replaces
    // any exit code of 1 from the file's own findings.
    if (compared.Unreadable) {
        result.ExitCode = TCommandLine::ExitNothingRead;
        return;
    }
    result.Output += compared.Output;
    // Without comparison findings the code from the file check stands, so findings in the file
    // alone still end with 1.
    if (compared.Findings)
        result.ExitCode = 1;
}

} // namespace

bool QIFCheckCommand::Requested(const QStringList &parameters)
{
    // Only the first parameter is looked at; the switch anywhere else does not start a check.
    return !parameters.isEmpty() && parameters.first() == Switch;
}

std::optional<quint8> QIFCheckCommand::TargetOf(const QString &word)
{
    const QStringList &names = QIFTargets();
    // Names are tried before numbers. With 20 targets «17» gives index 16, while «0», «21» or any
    // non-number gives none.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(word, Qt::CaseInsensitive) == 0)
            return quint8(i);
    }
    bool number = false;
    const int position = word.toInt(&number);
    if (number && position >= 1 && position <= names.size())
        return quint8(position - 1);
    return std::nullopt;
}

QIFCheckCommand::TResult QIFCheckCommand::Run(const QStringList &parameters)
{
    TRequest request;
    if (const QString error = requestOf(parameters, request); !error.isEmpty())
        return usageError(error);
    QByteArray bytes;
    // The bytes are read once and handed to the comparison as well, so the QIF file is not read a
    // second time.
    const TQIFReadResult read = TQIFReader::ReadBytes(request.File, bytes);
    if (!read.Ok()) {
        QString reason = read.Message;
        // The first letter is lower-cased so that the message reads on after «cannot read file: ».
        reason[0] = reason.at(0).toLower();
        return {TCommandLine::ExitNothingRead, {}, u"cannot read "_qs + request.File + u": "_qs + reason + u'\n'};
    }
    TResult result = checkBytes(request.File, bytes, request.Target);
    if (request.Compare)
        addComparison(result, {request.File, bytes, request.Target, request.Statements});
    return result;
}
