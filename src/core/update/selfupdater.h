// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/platform/httpclient.h"
#include "core/update/updatecallbacks.h"

// The self-update: the check against the update service, the download of the update archive,
// the verification and start of the new program, and the setup hand-over in which the new
// program, started as «quorvex setup <installed program>», copies itself over the installed
// program and starts it. Also the web form post of the installation report. One object lives
// for one check; the hand-over and the form post are class-level.
class TSelfUpdater
{
public:
    // The answer of DoUpdate.
    enum class TResult : quint16 {
        UpToDate = 0, // the installed version is current
        Started = 1,  // the new program was started
        Failed = 2,   // the update failed
        NoAnswer = 3  // no answer from the update service, or the user chose "Later"
    };
    // Why the last Proceed did not start a new program.
    // InsecureAddress: the version or archive address is not https (TUpdateAddress).
    enum class TFailure { None, NoFolder, Download, Cancelled, BadArchive, MissingProgram, Signature, Start, InsecureAddress };
    // The modal results of the Auto Update dialog.
    static constexpr int ModalOk = 1;
    static constexpr int ModalCancel = 2;
    static constexpr int ModalAbort = 3;

    // Shows the Auto Update dialog modally and answers its modal result.
    using TShowUpdateProc = std::function<int(const QString &aVersion, const QString &Description,
                                              const TUpdateProceedProc &aProceedProc, const QString &ProductURLLabel,
                                              const QString &ProductURL)>;
    using TTerminateProc = std::function<void()>;
    using TWebFormFields = QList<std::pair<QString, QString>>;

    // The limits of the update archive's entries.
    static constexpr qint64 MaxProgramBytes = 256LL * 1024 * 1024;

    // No callbacks; the public key is ConfiguredPublicKey().
    TSelfUpdater();
    ~TSelfUpdater();
    TSelfUpdater(const TSelfUpdater &) = delete;
    TSelfUpdater &operator=(const TSelfUpdater &) = delete;

    // How DoUpdate fetches the version information; by default THttpClient::Get on the calling
    // thread. The window runs it on another thread so it stays responsive and can cancel.
    using TVersionFetchProc = std::function<THttpResult(const QString &url, const THttpClient::TOptions &options)>;
    void SetVersionFetch(TVersionFetchProc fetch) { FVersionFetch = std::move(fetch); }
    // The answer of DoUpdate's last version request: why it answered NoAnswer.
    const THttpResult &VersionAnswer() const { return FVersionAnswer; }
    // What the user reads when the update service gave no usable answer: «could not reach the
    // update server: timed out», the server's status, …; empty for a cancelled request.
    static QString NoAnswerText(const THttpResult &answer);

    // The dialog DoUpdate shows when a newer version is named. Without one DoUpdate answers
    // NoAnswer where it would show it.
    void SetShowUpdate(TShowUpdateProc showUpdate) { FShowUpdate = std::move(showUpdate); }
    // How Proceed asks the application to end once the new program runs; by default a queued
    // QCoreApplication::quit().
    void SetTerminate(TTerminateProc terminate) { FTerminate = std::move(terminate); }
    // The Ed25519 public key a downloaded program must be signed with (32 bytes). For tests: the
    // program itself never calls it, so no setting or file can change the key.
    void SetPublicKey(const QByteArray &publicKey) { FPublicKey = publicKey; }

    // The check and, on request, the update. Fetches VersionURL (read time-out 15 s; an empty
    // address or any failure answers NoAnswer; an address TUpdateAddress refuses answers Failed
    // with the failure InsecureAddress), compares its "version" with Version as texts and
    // answers UpToDate unless it sorts after Version. Otherwise shows the dialog with that
    // version, its "description", Proceed, and ProductURL as link caption and target: OK answers
    // Started, Abort Failed, anything else NoAnswer. SetupURL, SpecialParams and SetupName are
    // kept for Proceed.
    TResult DoUpdate(const QString &Version, const QString &VersionURL, const QString &SetupURL,
                     const QString &SpecialParams, const QString &SetupName, const QString &ProductURL);

    // Downloads the archive (SetupURL) as SetupName into a new private folder, with per-block
    // progress and a cancel between blocks (an address that is not https fails with
    // InsecureAddress); writes the program entry (ProgramEntryName) and its signature
    // (SignatureEntryName) into that folder, readable by this user only; verifies the program as
    // written; only then makes it executable and starts it, as this user, with the arguments of
    // SpecialParams, and calls the terminate procedure. True
    // when the new program was started. Any failure removes the folder with what was downloaded
    // and extracted, and Failure() says why. The failure procedure is called after a failed
    // transfer and, in every case, once more at the end.
    bool Proceed(const TUpdateProgressProc &aProgressProc, const TUpdateCancelProc &aCancelProc,
                 const TUpdateFailureProc &aFailureProc);

    TFailure Failure() const { return FFailure; }
    // The folder of the last Proceed; it still exists only when the new program was started.
    const QString &DownloadFolder() const { return FDownloadFolder; }

    // The argument text of the hand-over: «"setup" "<programPath>"».
    static QString SetupParameters(const QString &programPath);
    // The program inside the archive: the archive's name without its extension, plus ".exe" on
    // Windows («Quorvex.zip» → «Quorvex»).
    static QString ProgramEntryName(const QString &setupName);
    // The program's detached signature inside the archive: the program's name plus ".sig".
    static QString SignatureEntryName(const QString &setupName);
    // The compiled-in release key. Only a build with the CMake option QUORVEX_TEST_UPDATE_KEY reads
    // the setting "UpdatePublicKey" instead (the compiled-in key when missing; an empty array
    // when the setting is not Base64 of 32 bytes).
    static QByteArray ConfiguredPublicKey();

    // Copies source over dest, keeping the old dest as its backup («/opt/q/quorvex» →
    // «/opt/q/quorvex_previous», «C:/Apps/Quorvex.exe» → «C:/Apps/Quorvex_previous.exe»).
    // Answers false at once when this process cannot write dest (its folder, and the file when
    // it exists). Otherwise up to 4 attempts, each after waiting attemptDelay: the backup is
    // replaced by a copy of dest, then source is copied next to dest and renamed over it, so dest
    // is never left half written. Answers whether the last attempt succeeded.
    static bool CopyMe(const QString &source, const QString &dest,
                       std::chrono::milliseconds attemptDelay = std::chrono::milliseconds(1000));
    // CopyMe with its wait before each attempt done by waitBeforeAttempt (called with the
    // attempt's number, 1 to 4).
    static bool CopyMe(const QString &source, const QString &dest, const std::function<void(int)> &waitBeforeAttempt);
    // Waits startDelay; when location is an existing file, starts it as a separate process with
    // no arguments and answers whether it started; otherwise false.
    static bool StartMe(const QString &location,
                        std::chrono::milliseconds startDelay = std::chrono::milliseconds(500));

    // The rights check of the hand-over: whether this process may replace path (its folder is
    // writable and, when path exists, so is the file).
    static bool CanWriteDestination(const QString &path);
    // The backup name of dest: "_previous" appended to its base name, its extension kept.
    static QString BackupName(const QString &dest);

    // The form body: each field as name "=" value "&", in list order (so it ends with "&"), names
    // and values percent-encoded as UTF-8 («a b&c» → «a%20b%26c»).
    static QByteArray WebFormBody(const TWebFormFields &fields);
    // POSTs WebFormBody(fields) to url as "application/x-www-form-urlencoded; charset=UTF-8",
    // blocking the calling thread (read time-out 15 s unless readTimeout says otherwise). True
    // with the answer's body (UTF-8) in response when the request succeeded; false with an empty
    // response on any error, an HTTP error status or an empty url.
    static bool PostWebForm(const QString &url, const TWebFormFields &fields, QString &response,
                            std::chrono::seconds readTimeout = std::chrono::seconds(15));

    // The installation report's fields: app, version, cin (computerId upper-cased, then trimmed),
    // installed "1", os (this platform: "linux", "win" or "mac").
    static TWebFormFields InstallationReportFields(const QString &productName, const QString &version,
                                                   const QString &computerId);
    // Posts the installation report to url (nothing when url is empty), within a few seconds at
    // most; the answer is not looked at and no failure escapes.
    static void SendInstallationReport(const QString &url, const QString &productName, const QString &version,
                                       const QString &computerId);
    // SendInstallationReport on a worker thread: returns at once. The request is abandoned when
    // the application quits.
    static void SendInstallationReportInBackground(const QString &url, const QString &productName,
                                                   const QString &version, const QString &computerId);
    // The answer to the first-run notice's question whether to send the report: kept in the
    // setting "SendInstallationReport"; when agreed, the report goes to the setting
    // "InstallationReportURL" on a worker thread. Without agreement nothing is sent and no
    // identifier is made.
    static void RecordInstallationReportChoice(bool agreed, const QString &productName, const QString &version);
    // This installation's identifier: 32 random hexadecimal digits, made at the first call and
    // kept in the setting "InstallationId". It says nothing about the computer or its user.
    static QString InstallationId();

private:
    bool downloadAndStart();
    bool fail(TFailure failure);
    void notifyFailure() const;
    void removeDownloadFolder();

    QString FSetupName;
    QString FSetupURL;
    QString FParameters;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;

    TShowUpdateProc FShowUpdate;
    TVersionFetchProc FVersionFetch;
    THttpResult FVersionAnswer;
    TTerminateProc FTerminate;
    QByteArray FPublicKey;
    TFailure FFailure = TFailure::None;
    QString FDownloadFolder;
};
