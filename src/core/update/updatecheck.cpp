// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// TSelfUpdater: the check against the update service.
#include "core/update/selfupdater.h"

#include "core/platform/httpclient.h"
#include "core/update/updateaddress.h"
#include "core/update/versioninfo.h"

namespace
{

// The version information file is a few short lines; anything longer is not one.
constexpr qint64 maxVersionInfoBytes = 64 * 1024;

// Quotes one argument so that QProcess::splitCommand gives it back unchanged: a double quote
// inside is written as three.
QString quoted(const QString &argument)
{
    QString text = argument;
    text.replace(u'"', u"\"\"\""_qs);
    return u'"' + text + u'"';
}

} // namespace

QString TSelfUpdater::SetupParameters(const QString &programPath)
{
    // Example: the program path C:\a"b becomes "setup" "C:\a"""b", which splitCommand turns back
    // into the two arguments setup and C:\a"b.
    return quoted(u"setup"_qs) + u' ' + quoted(programPath);
}

QString TSelfUpdater::NoAnswerText(const THttpResult &answer)
{
    QString reason;
    // Ok and Cancelled give an empty text, because there is nothing to tell the user. Other
    // failures without Details read "no connection".
    switch (answer.Code) {
    case THttpResult::TCode::Ok:
    case THttpResult::TCode::Cancelled:
        return {};
    case THttpResult::TCode::HttpError:
        reason = u"the server answered with status %1"_qs.arg(answer.Status);
        break;
    case THttpResult::TCode::TooLarge:
        reason = u"its answer is not version information"_qs;
        break;
    default:
        reason = answer.Details.isEmpty() ? u"no connection"_qs : answer.Details;
        // Lowers the first letter so the reason reads on after the colon. Details "Host not found"
        // gives "Could not reach the update server: host not found".
        reason[0] = reason.at(0).toLower();
        break;
    }
    return u"Could not reach the update server: "_qs + reason;
}

TSelfUpdater::TResult TSelfUpdater::DoUpdate(const QString &Version, const QString &VersionURL,
                                             const QString &SetupURL, const QString &SpecialParams,
                                             const QString &SetupName, const QString &ProductURL)
{
    // Stored before any check, so a later Proceed from this check's dialog uses this call's setup
    // name, address and parameters.
    FSetupName = SetupName;
    FSetupURL = SetupURL;
    FParameters = SpecialParams;
    FFailure = TFailure::None;
    // An empty version address turns the check off. It counts as no answer, not as a failure.
    if (VersionURL.isEmpty())
        return TResult::NoAnswer;
    // A non-https address is a failure with its own reason, unlike an unreachable server, which is
    // NoAnswer.
    if (!TUpdateAddress::IsAllowed(VersionURL)) {
        FFailure = TFailure::InsecureAddress;
        return TResult::Failed;
    }

    THttpClient::TOptions options;
    options.MaxBytes = maxVersionInfoBytes;
    // FVersionFetch, when set, takes the place of the network call. The answer is kept in a member
    // rather than a local.
    FVersionAnswer = FVersionFetch ? FVersionFetch(VersionURL, options) : THttpClient::Get(VersionURL, options);
    const THttpResult &answer = FVersionAnswer;
    if (!answer.Ok())
        return TResult::NoAnswer;

    const TVersionInfo info = TVersionInfo::Parse(QString::fromUtf8(answer.Body));
    // A file without a version line parses to an empty Version, which IsNewerThan never reports as
    // newer, so it reads as up to date.
    if (!info.IsNewerThan(Version))
        return TResult::UpToDate;
    // Without a dialog to offer the newer version, the check ends as no answer.
    if (!FShowUpdate)
        return TResult::NoAnswer;

    // The lambda captures this, so the updater must stay alive while the dialog can still call
    // Proceed.
    const TUpdateProceedProc proceed = [this](const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel,
                                              const TUpdateFailureProc &failure) {
        return Proceed(progress, cancel, failure);
    };
    // ModalOk means Proceed started the new program, and ModalAbort means it did not. Any other
    // dialog result counts as no answer.
    switch (FShowUpdate(info.Version, info.Description, proceed, ProductURL, ProductURL)) {
    case ModalOk:
        return TResult::Started;
    case ModalAbort:
        return TResult::Failed;
    default:
        return TResult::NoAnswer;
    }
}
