// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/applicationstart.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/app/commandline.h"
#include "core/app/conversionsession.h"
#include "core/app/productidentity.h"
#include "core/app/qifcheckcommand.h"
#include "core/app/stderrobserver.h"
#include "core/buildoptions.h"
#include "core/history/exporthistory.h"
#include "core/import/lastingtext.h"
#include "core/update/elevatedinstall.h"
#include "core/update/selfupdater.h"

namespace
{

void print(std::FILE *stream, const QString &text)
{
    // The text is encoded in the local 8-bit encoding and flushed at once, so it is written even
    // when the process later ends through _Exit.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QStringList parametersOf(int argc, char **argv)
{
    QStringList parameters;
    // argv[0], the program itself, is left out.
    for (int i = 1; i < argc; ++i)
        parameters.append(QString::fromLocal8Bit(argv[i]));
    return parameters;
}

#if QUORVEX_SELF_UPDATE
// «setup path»: a newly downloaded program replaces the installed one and starts it. Answers
// true when the process should end at once.
bool runSetupHandover(const QStringList &parameters, const char *argv0)
{
    // Without the setup switch the answer is false and the normal start goes on.
    if (!TCommandLine::IsSetupSwitch(parameters))
        return false;
    // The destination is the second parameter.
    const QString destination = parameters.at(1);
    const QString program = ApplicationStart::ProgramPath(argv0);
    // Where this user cannot write, only the copy runs with the rights; the program is then
    // started from here, as the user.
    const bool installed = TSelfUpdater::CanWriteDestination(destination)
                               ? TSelfUpdater::CopyMe(program, destination)
                               : TElevatedInstall::RunElevated(program, destination);
    // The process ends only when the copy was installed and the new program started; otherwise the
    // failure is recorded and this program keeps starting normally.
    if (installed && TSelfUpdater::StartMe(destination))
        return true;
    TCommandLine::SetSetupHandoverFailed();
    return false;
}

// «install-update program destination», the elevated step of the hand-over: answers the exit code.
int runElevatedInstall(const QStringList &parameters)
{
    const auto result = TElevatedInstall::Install(parameters.at(1), parameters.at(2), TSelfUpdater::ConfiguredPublicKey());
    // 0 when installed, 1 for any other result.
    return result == TElevatedInstall::TResult::Installed ? 0 : 1;
}
#endif

// The QIF file is renamed into place and every message is out: the process ends here instead of
// taking the statement's transactions apart one by one (a million objects for a large file).
// The settings are read-only in a quiet run, so nothing is left to store.
[[noreturn]] void endQuietRun(int exitCode)
{
    // std::_Exit runs no destructors or atexit handlers, so every C stream is flushed by hand
    // first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

// The summary line, the balance result in it, then the rows that break the balance and any flip.
QString quietSummary(const TConversionSession &session, const TCommandLine::TResult &result)
{
    // The balance result is added only when the balance was checked, and the exported count only
    // when above zero. Flip notes and break lines follow on lines of their own, and the text ends
    // with a newline.
    const TBalanceProof &proof = session.BalanceProof();
    QString text = session.LoadReport().Summary(result.TransactionCount, result.Written);
    if (proof.Checked())
        text += u"; "_qs + proof.SummaryText();
    if (session.ExportedCount() > 0)
        text += u"; "_qs + QString::number(session.ExportedCount())
                + (session.SkipExported() ? u" exported before, left out"_qs : u" exported before, written again"_qs);
    QStringList lines {text};
    lines += proof.FlipNotes();
    lines += proof.BreakLines();
    return lines.join(u'\n') + u'\n';
}

int runQuietConversion(int &argc, char **argv, const QStringList &parameters, bool skipExported)
{
    // A console application object: a quiet run shows no window.
    QCoreApplication application(argc, argv);
    // The run ends the process without freeing its loads (endQuietRun): statement texts may stay.
    LastingText::Enable();
    TStderrObserver observer;
    TConversionSession session(&observer);
    session.SetSkipExported(skipExported);
    // The settings are bound before they are restored into the session.
    TConversionSession::BindSettings(true);
    session.RestoreSettings();
    TCommandLine::TResult result;
    // Running out of memory returns ExitNothingRead, the exit code the help text gives for memory
    // that ran out, and skips the summary.
    try {
        result = TCommandLine::LoadFromCommandLine(session, parameters);
    } catch (const std::bad_alloc &) {
        // Memory that runs out outside a loader's own guard (the review, the writing) ends the
        // run with a message, never with an abort.
        print(stderr, u"quorvex: the memory ran out during the conversion; it was stopped.\n"_qs);
        return TCommandLine::ExitNothingRead;
    }
    // Date-order notes and the repaired-quote count are printed before the summary.
    for (const QString &note : result.DateOrderNotes)
        print(stderr, note + u'\n');
    if (session.RepairedQuoteLines() > 0)
        print(stderr, QString::number(session.RepairedQuoteLines())
                          + u" line(s) with a quote that was never closed were read with the quote as text.\n"_qs);
    // "Nothing read" is reported only when no file loaded, the output is not also an input, and no
    // profile is missing.
    if (result.FilesLoaded == 0 && !result.OutputIsInput && result.MissingProfile.isEmpty())
        print(stderr, u"No statement file named on the command line could be read.\n"_qs);
    else if (result.Quiet && (result.Written || result.EarlierOutputKept || result.BalanceBroken))
        print(stderr, quietSummary(session, result));
    // The function never returns past this point: endQuietRun ends the process with the result's
    // exit code.
    endQuietRun(result.ExitCode());
}

} // namespace

QString ApplicationStart::ProgramPath(const char *argv0)
{
    // The canonical path of /proc/self/exe is preferred; where it is empty, argv0 is made absolute
    // against the current directory.
    const QString own = QFileInfo(u"/proc/self/exe"_qs).canonicalFilePath();
    return own.isEmpty() ? QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath() : own;
}

QString ApplicationStart::ProductSettingsFile()
{
    // The product's .ini file directly in the config folder wins when it exists as a file;
    // otherwise the path inside the subfolder is answered, whether or not that file exists.
    const QDir base(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QString fileName = ProductIdentity::ProductName() + u".ini"_qs;
    if (QFileInfo(base.filePath(fileName)).isFile())
        return base.filePath(fileName);
    return base.filePath(u"Ledgerwick/"_qs + fileName);
}

QString ApplicationStart::UsageText()
{
    return u"Usage: quorvex [--skip-exported] [profile] file [file ...] output.qif\n"
           u"       quorvex [[profile] file ...]     (opens the window)\n"
           u"       quorvex --check file.qif [target]\n"
           u"       quorvex --check file.qif [target] --statement [profile] file [file ...]\n"
           u"       quorvex --help | --version\n"_qs;
}

QString ApplicationStart::HelpText(const QString &settingsFile)
{
    // The folder of the settings file is where the help text places "CSV Mappings".
    const QString folder = QFileInfo(settingsFile).path();
    return UsageText()
           + u"\n"
           u"Converts bank and credit-card statements (CSV, TXT, XLS, XLSX) into one QIF file\n"
           u"without showing a window. Columns, dates, amounts and signs are recognised from\n"
           u"the statement unless a mapping profile is named.\n"
           u"\n"
           u"  profile     a mapping profile: the file <profile>.csvmap in\n"
           u"              "_qs + folder + u"/CSV Mappings\n"
           u"  file        statement files (.csv, .txt, .xls, .xlsx), all written into one\n"
           u"              QIF file; a name that does not exist is skipped\n"
           u"  output.qif  the QIF file to write; an existing file is replaced\n"
           u"\n"
           u"Every transaction written is remembered in the export history\n"
           u"("_qs + TExportHistory::DefaultPath() + u").\n"
           u"Transactions exported before are written again and counted on the summary\n"
           u"line; --skip-exported leaves them out. A statement with a balance column has\n"
           u"its running balance checked; the summary line says how many rows agree, and\n"
           u"with the setting balancecheckstrict=1 a balance that breaks writes nothing.\n"
           u"\n"
           u"The other choices (QIF target, output date pattern, decimals, cleared flag,\n"
           u"input date order, input encoding, \"Charges/Withdrawals\", mapping rules) are\n"
           u"read from the settings file, which a conversion never changes:\n"
           u"  "_qs + settingsFile + u"\n"
           u"\n"
           u"--check file.qif [target] reads a QIF file and lists, per record, what a QIF\n"
           u"reader would stumble on (missing or unreadable dates and amounts, unknown field\n"
           u"codes, splits that do not add up, unknown investment actions, repeated fields,\n"
           u"characters written as \"?\", LF-only line ends in a CR LF file). The target is a\n"
           u"name of the FileTarget setting (e.g. GnuCash) or its number in that list from 1;\n"
           u"without one any common date is accepted. It ends with 0 when nothing was found,\n"
           u"1 with findings, 3 when the file cannot be read, 64 for an unknown target.\n"
           u"\n"
           u"With --statement, the check also compares the QIF file with the statements it\n"
           u"was converted from, loaded as a conversion loads them (recognised, or read with\n"
           u"the profile named first) under the settings and the target. Every statement\n"
           u"row is accounted for: written (it matches a record of the same date and amount,\n"
           u"the same payee and memo preferred, each record used once), or left out with\n"
           u"its reason (a balance row, a total line, a notice, no date, a row already\n"
           u"exported to another file), or not in the QIF file; records that match no row\n"
           u"are listed too. Rows written plainly are only counted. Standard error gives\n"
           u"the counts per statement, the running-balance result and how many rows the\n"
           u"export history knows from another file (it is read, never written). A row not\n"
           u"in the file, a record with another payee or memo, a record no row explains\n"
           u"and a running balance that breaks are findings (1); a statement that cannot\n"
           u"be read, or a profile that does not exist, ends it with 3. Line numbers count\n"
           u"the statement's lines as read, blank lines at its top left aside.\n"
           u"\n"
           u"Exit codes:\n"
           u"  0  the QIF file was written with at least one transaction\n"
           u"  1  the QIF file was written, but no transaction was found\n"
           u"  2  the QIF file could not be written (an earlier file is left untouched)\n"
           u"  3  no statement file named on the command line could be read (a damaged,\n"
           u"     truncated or encrypted workbook, a file over 2 GB, a profile whose columns\n"
           u"     the statement lacks, memory that ran out), or the named profile does not exist\n"
           u"  4  the running balance breaks and the setting balancecheckstrict=1 is on:\n"
           u"     nothing was written\n"
           u"  64 the command line was not understood (the usage is printed)\n"_qs;
}

int ApplicationStart::Run(int &argc, char **argv, const TWindowedStart &windowedStart)
{
    // --skip-exported is taken out first, so "--skip-exported --help" still counts as a lone
    // --help.
    QStringList parameters = parametersOf(argc, argv);
    const bool skipExported = TCommandLine::TakeSkipExported(parameters);
    // --help, -h and --version are honoured only as the sole parameter.
    if (parameters.size() == 1 && (parameters.first() == u"--help"_qs || parameters.first() == u"-h"_qs)) {
        // Each branch builds its own application object and none exists before windowedStart, so
        // the windowed start can create its own.
        QCoreApplication application(argc, argv);
        print(stdout, HelpText(ProductSettingsFile()));
        return 0;
    }
    if (parameters.size() == 1 && parameters.first() == u"--version"_qs) {
        QCoreApplication application(argc, argv);
        print(stdout, u"quorvex "_qs + ProductIdentity::VersionText() + u'\n');
        return 0;
    }
#if QUORVEX_SELF_UPDATE
    // The elevated install step runs without any application object.
    if (TElevatedInstall::IsSwitch(parameters))
        return runElevatedInstall(parameters);
#endif
    if (QIFCheckCommand::Requested(parameters)) {
        QCoreApplication application(argc, argv);
        const QIFCheckCommand::TResult result = QIFCheckCommand::Run(parameters);
        print(stdout, result.Output);
        print(stderr, result.Errors);
        return result.ExitCode;
    }
#if QUORVEX_SELF_UPDATE
    if (runSetupHandover(parameters, argv[0]))
        return 0;
#endif
    // The usage check runs only after the check command and the hand-over switches had their turn,
    // so their parameters are not reported as usage errors.
    if (const QString error = TCommandLine::UsageError(parameters); !error.isEmpty()) {
        QCoreApplication application(argc, argv);
        print(stderr, u"quorvex: "_qs + error + u"\n"_qs + UsageText() + u"Run \"quorvex --help\" for more.\n"_qs);
        return TCommandLine::ExitUsage;
    }
    if (TCommandLine::isCommandLineQuiet(parameters))
        return runQuietConversion(argc, argv, parameters, skipExported);
    // An empty windowedStart means a build without a window: the help text is printed and the exit
    // code is 0.
    if (windowedStart)
        return windowedStart(argc, argv);
    QCoreApplication application(argc, argv);
    print(stderr, u"This build of Quorvex has no window; it converts from the command line only.\n\n"_qs
                      + HelpText(ProductSettingsFile()));
    return 0;
}
