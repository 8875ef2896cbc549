// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QString>
#include <QStringList>

class TConversionSession;

// The command line «[profile] file [file …] [output.qif]» and «setup path», and the quiet
// conversion it asks for. Parameters are counted without the program's own path and are taken
// as given, without quoting rules of our own.
class TCommandLine
{
public:
    TCommandLine() = delete;

    // Exit codes of a quiet conversion.
    enum TExitCode {
        ExitConverted = 0,     // the QIF file was written with at least one transaction
        ExitNoTransactions = 1, // no transaction: a new QIF file was written empty, an existing one kept
        ExitCannotWrite = 2,   // the QIF file could not be written, or it is one of the statements
        ExitNothingRead = 3,   // no statement file named on the command line could be read (also: the
                               // profile names columns the statement lacks, memory ran out), or the
                               // named mapping profile does not exist
        ExitBalanceBroken = 4, // the running balance breaks and "balancecheckstrict=1": nothing written
        ExitUsage = 64,        // the command line is neither a conversion nor a window start
    };

    // Whether the last parameter ends in ".qif" (any letter case): the extension is the file
    // name from its last "." on.
    static bool HasQIFExtension(const QString &parameter);
    // «setup path»: exactly two parameters, the first exactly "setup".
    static bool IsSetupSwitch(const QStringList &parameters);
    // True when this start is a quiet conversion: the setup hand-over did not fail, there are at
    // least two parameters and the last has the extension ".qif".
    static bool isCommandLineQuiet(const QStringList &parameters);
    // Why the parameters are neither a conversion, nor files to open in the window, nor «setup
    // path»: an argument starting with "-" (the switches stand alone and are handled before),
    // or a ".qif" file that is not the last of at least two parameters (the window opens
    // statements, never a QIF file). Empty when the parameters are one of those starts.
    static QString UsageError(const QStringList &parameters);
    // Whether the first of the conversion's parameters names a mapping profile rather than a
    // statement, when no profile of that name exists: at least one more parameter comes before
    // the output, and it is a bare name (no ".", no "/") that is nothing on disk.
    static bool LooksLikeProfileName(const QStringList &parameters);

    // «--skip-exported» before the other parameters: removes it and answers true. A quiet
    // conversion then leaves out the transactions the export history knows; without it they are
    // written and counted.
    static bool TakeSkipExported(QStringList &parameters);

    // Set when the «setup» hand-over failed: the command line is then ignored. Process-wide;
    // ResetSetupHandover clears it (tests).
    static void SetSetupHandoverFailed();
    static bool SetupHandoverFailed();
    static void ResetSetupHandover();

    // What one run of LoadFromCommandLine did.
    struct TResult
    {
        bool Quiet = false;          // an output was named: this was a quiet conversion
        QString Profile;             // the profile named first, or empty
        QString MissingProfile;      // the profile named first that does not exist: nothing was done
        QString Output;              // the output file, or empty
        bool OutputIsInput = false;  // the output is one of the statements: nothing was done
        bool EarlierOutputKept = false; // no transaction found: the existing output was left as it was
        int FilesLoaded = 0;         // statement files read
        bool Written = false;        // the output file was written
        int TransactionCount = 0;    // transactions written
        bool BalanceBroken = false;  // strict balance check: the chain broke, nothing was written
        // For each file whose dates could be read in more than one order and were read in the
        // order of the settings: "<file>: dates read as M/D/Y: your setting, the file cannot tell".
        QStringList DateOrderNotes;
        int ExitCode() const;
    };

    // Preselects the profile, loads every named file into the session (without clearing between
    // them) and, when an output is named, writes the checked transactions of all of them into it.
    // Files that do not exist are skipped silently. When no named file could be read nothing is
    // written, and when the statements hold no transaction an existing output file is left as it
    // was (a new one is written empty), so an earlier result is never replaced by an empty one.
    // An output that is one of the named statements, or a link to one, is refused before any
    // file is read, and so is a conversion whose first parameter names a profile that does not
    // exist (LooksLikeProfileName); the messages go to the session's observer. With the setting
    // "balancecheckstrict=1" a running balance that breaks is refused before writing, too.
    static TResult LoadFromCommandLine(TConversionSession &session, const QStringList &parameters);
    // A window start: preselects the profile named first, as LoadFromCommandLine does, and answers
    // the statement files named after it that exist, for the window to load once it is on screen.
    // Nothing when the setup hand-over failed.
    static QStringList WindowStartFiles(TConversionSession &session, const QStringList &parameters);
};
