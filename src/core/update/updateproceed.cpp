// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// TSelfUpdater: download, extraction, verification and start of the new program.
#include "core/update/selfupdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/app/settingskeys.h"
#include "core/update/updatearchive.h"
#include "core/update/updateaddress.h"
#include "core/update/updatedownload.h"
#include "core/update/updatesignature.h"

namespace
{

#ifdef Q_OS_WIN
constexpr QStringView programSuffix = u".exe";
#else
constexpr QStringView programSuffix = u"";
#endif

// The setup name becomes part of a path: only a plain file name is accepted.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"."_qs && name != u".."_qs && !name.contains(u'/') && !name.contains(u'\\');
}

// Written readable and writable by this user only; the execute bit comes after verification.
bool writeOwnerOnly(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written;
}

// Verifies the program as it lies on disk, which is what will run.
bool programVerifies(const QString &path, const QByteArray &signature, const QByteArray &publicKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > TSelfUpdater::MaxProgramBytes)
        return false;
    return TUpdateSignature::Verify(file.readAll(), signature, publicKey);
}

} // namespace

QString TSelfUpdater::ProgramEntryName(const QString &setupName)
{
    return QFileInfo(setupName).completeBaseName() + programSuffix;
}

QString TSelfUpdater::SignatureEntryName(const QString &setupName)
{
    return ProgramEntryName(setupName) + u".sig"_qs;
}

QByteArray TSelfUpdater::ConfiguredPublicKey()
{
#ifdef QUORVEX_TEST_UPDATE_KEY
    const QString text = ReadSettingText(TSetting::UpdatePublicKey, TUpdateSignature::DefaultPublicKey());
#else
    // Whoever can write the settings file must not choose the key: a release build knows one.
    const QString text = TUpdateSignature::DefaultPublicKey();
#endif
    return TUpdateSignature::KeyFromText(text, TUpdateSignature::PublicKeyBytes);
}

bool TSelfUpdater::Proceed(const TUpdateProgressProc &aProgressProc, const TUpdateCancelProc &aCancelProc,
                           const TUpdateFailureProc &aFailureProc)
{
    FProgressProc = aProgressProc;
    FCancelProc = aCancelProc;
    FFailureProc = aFailureProc;
    const bool started = downloadAndStart();
    if (!started)
        removeDownloadFolder();
    // Ends the dialog with Abort, which "Update Now" turns into OK when the program started.
    notifyFailure();
    return started;
}

bool TSelfUpdater::downloadAndStart()
{
    FFailure = TFailure::None;
    // A new download replaces what an earlier one of this check left.
    removeDownloadFolder();
    if (!isPlainFileName(FSetupName))
        return fail(TFailure::NoFolder);
    FDownloadFolder = TUpdateDownload::MakePrivateFolder();
    if (FDownloadFolder.isEmpty())
        return fail(TFailure::NoFolder);
    const QDir folder(FDownloadFolder);
    const QString archive = folder.filePath(FSetupName);

    if (FSetupURL.isEmpty())
        return fail(TFailure::Download);
    if (!TUpdateAddress::IsAllowed(FSetupURL))
        return fail(TFailure::InsecureAddress);
    const THttpResult download = TUpdateDownload::Run(FSetupURL, archive, FProgressProc, FCancelProc);
    if (!download.Ok()) {
        notifyFailure();
        return fail(download.Code == THttpResult::TCode::Cancelled ? TFailure::Cancelled : TFailure::Download);
    }

    QByteArray program;
    switch (TUpdateArchive::ReadEntry(archive, ProgramEntryName(FSetupName), MaxProgramBytes, program)) {
    case TUpdateArchive::TReadError::None:
        break;
    case TUpdateArchive::TReadError::Missing:
        return fail(TFailure::MissingProgram);
    default:
        return fail(TFailure::BadArchive);
    }
    QByteArray signature;
    const auto signatureRead = TUpdateArchive::ReadEntry(archive, SignatureEntryName(FSetupName),
                                                         TUpdateSignature::SignatureBytes, signature);

    // The signature lies beside the program: an elevated install verifies its own copy with it.
    const QString programPath = folder.filePath(ProgramEntryName(FSetupName));
    if (!writeOwnerOnly(programPath, program) || !writeOwnerOnly(folder.filePath(SignatureEntryName(FSetupName)), signature))
        return fail(TFailure::BadArchive);
    if (signatureRead != TUpdateArchive::TReadError::None || !programVerifies(programPath, signature, FPublicKey))
        return fail(TFailure::Signature);
    if (!QFile::setPermissions(programPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return fail(TFailure::Start);

    // Started as this user in every case; where the installed program cannot be written by this
    // user, the hand-over asks for the rights for the copy alone (TElevatedInstall).
    if (!QProcess::startDetached(programPath, QProcess::splitCommand(FParameters)))
        return fail(TFailure::Start);
    if (FTerminate)
        FTerminate();
    return true;
}

bool TSelfUpdater::fail(TFailure failure)
{
    FFailure = failure;
    return false;
}

void TSelfUpdater::notifyFailure() const
{
    if (FFailureProc)
        FFailureProc();
}

void TSelfUpdater::removeDownloadFolder()
{
    if (!FDownloadFolder.isEmpty())
        QDir(FDownloadFolder).removeRecursively();
}
