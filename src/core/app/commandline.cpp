// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/commandline.h"

#include <filesystem>
#include <system_error>

#include <QFileInfo>

#include "core/app/conversionsession.h"
#include "core/app/settingskeys.h"
#include "core/import/dateorderproof.h"

namespace
{

// Process-wide flag that every parser entry below checks. While it is set, isCommandLineQuiet
// answers false, UsageError answers empty, and LoadFromCommandLine and WindowStartFiles do
// nothing, so the start behaves as if no parameters were given.
bool setupHandoverFailed = false;

// The statement among `statements` that `output` is the same file as (the same path, or a
// link, symbolic or hard, to it), or the empty string.
QString statementAt(const QString &output, const QStringList &statements)
{
    const std::filesystem::path out(output.toStdU16String());
    for (const QString &statement : statements) {
        std::error_code error;
        // equivalent compares the files themselves rather than their spellings, so a hard or
        // symbolic link to a statement matches. The error_code overload makes an output that does
        // not exist yet, the usual case, answer false instead of throwing.
        if (std::filesystem::equivalent(out, std::filesystem::path(statement.toStdU16String()), error))
            return statement;
    }
    return {};
}

} // namespace

bool TCommandLine::HasQIFExtension(const QString &parameter)
{
    // Only the file name is searched, so a "." in a folder part of the path never counts.
    const QString name = QFileInfo(parameter).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Example: "March.QIF" has its last dot at 5, and ".QIF" lowered is ".qif", so it matches.
    // ".qif" alone (dot at 0) matches too, while "qif" has no dot and does not.
    return dot >= 0 && name.mid(dot).toLower() == u".qif"_qs;
}

bool TCommandLine::IsSetupSwitch(const QStringList &parameters)
{
    return parameters.size() == 2 && parameters.first() == u"setup"_qs;
}

bool TCommandLine::isCommandLineQuiet(const QStringList &parameters)
{
    // Two or more are needed, so a lone "out.qif" is not quiet and UsageError then reports it.
    return !setupHandoverFailed && parameters.size() >= 2 && HasQIFExtension(parameters.constLast());
}

QString TCommandLine::UsageError(const QStringList &parameters)
{
    // «setup path» skips the option checks, so a path starting with "-" is not refused.
    if (setupHandoverFailed || IsSetupSwitch(parameters))
        return {};
    for (const QString &parameter : parameters) {
        if (parameter == u"--help"_qs || parameter == u"-h"_qs || parameter == u"--version"_qs)
            return parameter + u" takes no other argument"_qs;
        if (parameter.startsWith(u'-'))
            return u"unknown option "_qs + parameter;
    }
    // Options are checked first, so "-x a.csv out.qif" is refused even though it would otherwise
    // be a quiet conversion.
    if (isCommandLineQuiet(parameters))
        return {};
    // Example: "out.qif a.csv" is not quiet because the last parameter is not ".qif", so this loop
    // finds out.qif and names it.
    for (const QString &parameter : parameters) {
        if (HasQIFExtension(parameter))
            return parameter + u": the QIF file to write comes last, after at least one statement file"_qs;
    }
    // Anything left, including no parameters at all, is a window start.
    return {};
}

bool TCommandLine::LooksLikeProfileName(const QStringList &parameters)
{
    // Three at least: the name, one statement, then the output.
    if (parameters.size() < 3 || !HasQIFExtension(parameters.constLast()))
        return false;
    const QString &name = parameters.first();
    // Example: "bank a.csv out.qif" with nothing called "bank" in the working folder answers true.
    // "bank.csv a.csv out.qif" answers false because of the dot.
    return !name.isEmpty() && !name.contains(u'.') && !name.contains(u'/') && !QFileInfo::exists(name);
}

bool TCommandLine::TakeSkipExported(QStringList &parameters)
{
    // Only the first position is looked at. The switch anywhere else stays in the list, and
    // UsageError then calls it an unknown option.
    if (parameters.isEmpty() || parameters.constFirst() != u"--skip-exported"_qs)
        return false;
    parameters.removeFirst();
    return true;
}

void TCommandLine::SetSetupHandoverFailed()
{
    setupHandoverFailed = true;
}

bool TCommandLine::SetupHandoverFailed()
{
    return setupHandoverFailed;
}

void TCommandLine::ResetSetupHandover()
{
    setupHandoverFailed = false;
}

int TCommandLine::TResult::ExitCode() const
{
    // The checks follow the order in which LoadFromCommandLine stops, so the first reason for
    // stopping decides the code. A missing profile comes first because nothing else was tried.
    if (!MissingProfile.isEmpty())
        return ExitNothingRead;
    if (OutputIsInput)
        return ExitCannotWrite;
    // Nothing was written because nothing loaded: this answers 3, not 2.
    if (FilesLoaded == 0)
        return ExitNothingRead;
    if (BalanceBroken)
        return ExitBalanceBroken;
    if (EarlierOutputKept)
        return ExitNoTransactions;
    if (!Written)
        return ExitCannotWrite;
    // A written file with no transaction (a new, empty output) answers 1.
    return TransactionCount > 0 ? ExitConverted : ExitNoTransactions;
}

QStringList TCommandLine::WindowStartFiles(TConversionSession &session, const QStringList &parameters)
{
    if (setupHandoverFailed || parameters.isEmpty())
        return {};
    QStringList files = parameters;
    // An empty first parameter is never looked up. UpdateProfileList refreshes the entries first,
    // because SelectProfile finds only names already listed.
    if (!files.constFirst().isEmpty() && session.ProfileExists(files.constFirst())) {
        session.UpdateProfileList();
        session.SelectProfile(files.takeFirst());
    }
    // Only existing files are handed on; the window loads them later.
    files.removeIf([](const QString &file) { return !QFileInfo(file).isFile(); });
    return files;
}

TCommandLine::TResult TCommandLine::LoadFromCommandLine(TConversionSession &session, const QStringList &parameters)
{
    TResult result;
    if (setupHandoverFailed || parameters.isEmpty())
        return result;
    qsizetype first = 0;
    const QString &candidate = parameters.first();
    if (!candidate.isEmpty() && session.ProfileExists(candidate)) {
        session.UpdateProfileList();
        session.SelectProfile(candidate);
        session.ReloadCSVFile();
        result.Profile = candidate;
        first = 1;
    } else if (isCommandLineQuiet(parameters) && LooksLikeProfileName(parameters)) {
        result.Quiet = true;
        result.MissingProfile = candidate;
        QString folder = session.ProfilesFolder();
        // The folder is shown without its trailing "/".
        if (folder.endsWith(u'/'))
            folder.chop(1);
        session.ShowMessage(u"No mapping profile \""_qs + candidate + u"\" in "_qs + folder + u" (no file "_qs
                                + candidate + u".csvmap there): nothing was converted."_qs,
                            TMessageKind::Error);
        return result;
    }
    qsizetype last = parameters.size() - 1;
    // first < last needs at least one statement before the output. With "bank out.qif", where bank
    // is a profile, first and last are both 1, so no output is taken and the run is not quiet.
    if (first < last && HasQIFExtension(parameters.at(last))) {
        result.Output = parameters.at(last);
        result.Quiet = true;
        --last;
        // After the decrement, mid covers exactly the statements. Example: "bank a.csv b.csv
        // out.qif" gives first 1 and last 2, so mid(1, 2) is a.csv and b.csv.
        const QString statement = statementAt(result.Output, parameters.mid(first, last - first + 1));
        if (!statement.isEmpty()) {
            result.OutputIsInput = true;
            session.ShowMessage(u"The output file "_qs + result.Output + u" is the statement "_qs + statement
                                    + u": nothing was converted."_qs,
                                TMessageKind::Error);
            return result;
        }
    }
    for (qsizetype i = first; i <= last; ++i) {
        const QString &file = parameters.at(i);
        if (!QFileInfo(file).isFile())
            continue;
        session.SetFileBoxText(file);
        // Files load into the same session without clearing, so the transactions of every
        // statement add up.
        if (session.LoadFile(file) != TLoadStatus::Loaded)
            continue;
        ++result.FilesLoaded;
        // Only an order taken from the settings earns a note.
        if (session.DateOrder().Reason == TDateOrderReason::Setting)
            result.DateOrderNotes.append(QFileInfo(file).fileName() + u": "_qs + DateOrderReasonText(session.DateOrder()));
    }
    // A window start returns after loading. A quiet run that read nothing writes nothing, and
    // ExitCode answers 3.
    if (!result.Quiet || result.FilesLoaded == 0)
        return result;
    session.DropSourceLines();
    // A broken balance without the strict setting is still written.
    if (session.BalanceProof().Broken() && ReadSettingBoolean(TSetting::BalanceCheckStrict)) {
        result.BalanceBroken = true;
        session.ShowMessage(u"The running balance breaks and \"balancecheckstrict=1\" is set: "_qs + result.Output
                                + u" was not written."_qs,
                            TMessageKind::Error);
        return result;
    }
    const QList<TParsedTransaction *> list = session.PrepareTransactionList();
    result.TransactionCount = int(list.size());
    // A failed download or an empty statement must not replace the result of an earlier run.
    if (list.isEmpty() && QFileInfo::exists(result.Output)) {
        result.EarlierOutputKept = true;
        session.ShowMessage(u"No transaction was found: the existing file "_qs + result.Output
                                + u" was left as it was."_qs,
                            TMessageKind::Information);
        return result;
    }
    // SaveQIFFile shows its own message on failure; Written records only the outcome.
    result.Written = session.SaveQIFFile(result.Output, list);
    return result;
}
