// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// The update check and the download, verification and start of a new program, against a local
// HTTP server.
#include "core/update/selfupdater.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/update/updateaddress.h"
#include "core/update/updatearchive.h"
#include "core/update/updatesignature.h"
#include "support/localhttpserver.h"
#include "support/qtprinters.h"

namespace
{

// Every served version is compared against this text; in VersionsAreComparedAsTexts a dialog
// appears only when the served version sorts after it.
const QString installedVersion = u"4.0.0.0"_qs;
const QString setupName = u"Quorvex.zip"_qs;

// What the Auto Update dialog was shown with, and what happened in it.
struct TDialogRun
{
    // Set only when the updater calls the show procedure, so false means no dialog was offered.
    bool Shown = false;
    QString Version;
    QString Description;
    // Holds the link only when the caption passed with it is the same text; otherwise it stays
    // empty.
    QString Link;
    // Every position the progress procedure received, in the order it was reported.
    QList<int> Progress;
    // Counts calls of the failure procedure, which the updater also makes at the end of a
    // successful transfer.
    int FailureCalls = 0;
    int CancelQuestions = 0;
    // Whether the partial archive existed in the download folder at the moment the cancel
    // procedure answered true.
    bool ArchiveSeenWhileCancelling = false;
};

// Each test gets a local HTTP server, a temporary folder holding a placeholder installed program,
// a fresh key pair and an updater. The updater receives the fixture's public key in Check unless
// FInjectKey is false.
class UpdateCheckTest : public ::testing::Test
{
protected:
    enum class TClick { Later, UpdateNow };

    void SetUp() override
    {
        // Every path below lies inside this folder, so a failed temporary folder would make all
        // later steps meaningless.
        ASSERT_TRUE(FDir.isValid());
        // The local server speaks plain http.
        TUpdateAddress::AllowLoopbackHttp(true);
        // A new pair for each test; archives signed with FSecretKey verify only because Check
        // hands FPublicKey to the updater.
        ASSERT_TRUE(TUpdateSignature::MakeKeyPair(FPublicKey, FSecretKey));
        ASSERT_TRUE(QDir().mkpath(FDir.filePath(u"app"_qs)));
        // The placeholder's path is passed to the new program through SetupParameters, and the
        // test program writes its "<path>.started" file next to it.
        FInstalled = FDir.filePath(u"app/quorvex"_qs);
        QFile installed(FInstalled);
        ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
        installed.write("installed program");
    }

    // Loopback http is allowed again only by a later SetUp, so resetting here keeps the allowance
    // from leaking into tests that do not use this fixture.
    void TearDown() override
    {
        TUpdateAddress::ResetForTests();
        // DownloadFolder is empty when no download was begun, and QDir on an empty path would name
        // the working directory.
        if (!FUpdater.DownloadFolder().isEmpty())
            QDir(FUpdater.DownloadFolder()).removeRecursively();
    }

    // Replaces any earlier body on the same route, so a test loop can serve a different version
    // file for each case.
    void ServeVersion(const QByteArray &versionInfo) { FServer.SetRoute("/quorvex.inf", {200, versionInfo}); }

    // A program that writes the arguments it was started with into «<second argument>.started»,
    // padded with random text so that its download takes many blocks.
    QByteArray TestProgram() const
    {
        // 300 KiB of random letters rather than one repeated byte, so the compressed archive stays
        // large enough to arrive in many blocks.
        QByteArray padding(300 * 1024, '\0');
        for (char &c : padding)
            c = char('a' + QRandomGenerator::global()->bounded(26));
        // printf prints each argument on its own line into "$2.started". For "setup <installed>",
        // $2 is the installed path, so the file is FInstalled + ".started". The padding sits
        // behind "# " on a comment line and is never run.
        return "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$2.started\"\nexit 0\n# " + padding + "\n";
    }

    // Writes the entries to built.zip and returns its bytes. Every call overwrites the same file,
    // so only the returned bytes survive. EXPECT rather than ASSERT is used because gtest's ASSERT
    // cannot return from a function that returns a value.
    QByteArray Archive(const QList<TUpdateArchive::TEntry> &entries) const
    {
        const QString path = FDir.filePath(u"built.zip"_qs);
        EXPECT_TRUE(TUpdateArchive::Write(path, entries));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QByteArray SignedArchive(const QByteArray &program) const
    {
        // A correctly signed update: the program entry plus its signature made with the fixture's
        // secret key.
        return Archive({{u"Quorvex"_qs, program}, {u"Quorvex.sig"_qs, TUpdateSignature::Sign(program, FSecretKey)}});
    }

    // Runs DoUpdate; the dialog stand-in behaves as the Auto Update dialog does for the click.
    // With cancelAfterProgress, the cancel procedure answers true ("Later") once a progress was
    // reported.
    TSelfUpdater::TResult Check(TClick click, const QString &archiveUrl, bool cancelAfterProgress = false)
    {
        if (FInjectKey)
            FUpdater.SetPublicKey(FPublicKey);
        // A successful start calls this once; every failure path must leave the count at zero.
        FUpdater.SetTerminate([this] { ++FTerminateCalls; });
        FUpdater.SetShowUpdate([this, click, cancelAfterProgress](const QString &version, const QString &description,
                                                               const TUpdateProceedProc &proceed,
                                                               const QString &linkCaption, const QString &link) {
            FDialog.Shown = true;
            FDialog.Version = version;
            FDialog.Description = description;
            // Comparing caption and link records both in one field; DoUpdate in Check passes the
            // same text for each.
            FDialog.Link = linkCaption == link ? link : QString();
            // "Later" never calls proceed, so nothing is downloaded and DoUpdate reports NoAnswer.
            if (click == TClick::Later)
                return TSelfUpdater::ModalCancel;
            // Captured by reference: the failure procedure sets it to ModalAbort during proceed. A
            // true result from proceed overrides it with ModalOk, so a failure call on success
            // does not turn into an abort.
            int modalResult = 0;
            const bool started = proceed([this](int position) { FDialog.Progress.append(position); },
                                         [this, cancelAfterProgress] {
                                             ++FDialog.CancelQuestions;
                                             // Without cancelAfterProgress, or before the first
                                             // progress report, the download is never asked to
                                             // stop.
                                             if (!cancelAfterProgress || FDialog.Progress.isEmpty())
                                                 return false;
                                             // Checked before true is returned, so it shows
                                             // whether a partial archive was on disk when the
                                             // cancel began.
                                             FDialog.ArchiveSeenWhileCancelling = QFileInfo::exists(
                                                 QDir(FUpdater.DownloadFolder()).filePath(setupName));
                                             return true;
                                         },
                                         [this, &modalResult] {
                                             ++FDialog.FailureCalls;
                                             modalResult = TSelfUpdater::ModalAbort;
                                         });
            return started ? TSelfUpdater::ModalOk : modalResult;
        });
        return FUpdater.DoUpdate(installedVersion, FServer.Url(u"/quorvex.inf"_qs), archiveUrl,
                                 TSelfUpdater::SetupParameters(FInstalled), setupName, u"https://quorvex.example/"_qs);
    }

    // A version one step above installedVersion, answered with "Update Now", so the download of
    // /quorvex.zip always begins.
    TSelfUpdater::TResult Update()
    {
        ServeVersion("version=4.0.0.1\ndescription=Faster\n");
        return Check(TClick::UpdateNow, FServer.Url(u"/quorvex.zip"_qs));
    }

    // Polls up to 200 times 50 ms, about ten seconds, and returns empty bytes if the file never
    // appears.
    QByteArray WaitForStartedFile() const
    {
        QFile started(FInstalled + u".started"_qs);
        for (int i = 0; i < 200 && !started.exists(); ++i)
            QThread::msleep(50);
        // The file can exist before the shell has finished printing into it, so a partial read
        // would fail the comparison.
        QThread::msleep(50); // the program may still be writing
        return started.open(QIODevice::ReadOnly) ? started.readAll() : QByteArray();
    }

    // Declared before FUpdater, so the server is destroyed after the updater that may still refer
    // to its addresses.
    TLocalHttpServer FServer;
    QTemporaryDir FDir;
    QByteArray FPublicKey;
    QByteArray FSecretKey;
    QString FInstalled;
    TSelfUpdater FUpdater;
    TDialogRun FDialog;
    int FTerminateCalls = 0;
    // SettingsKeyDoesNotChangeTheVerifyingKey builds its own updater instead of using this flag.
    bool FInjectKey = true; // false: the updater keeps the key it was made with
};

TEST_F(UpdateCheckTest, VersionsAreComparedAsTexts)
{
    struct Case
    {
        const char *name;
        QByteArray versionInfo;
        bool shown;
        QString version;
        QString description;
    };
    const Case cases[] = {
        {"same version", "version=4.0.0.0\ndescription=Nothing new\n", false, {}, {}},
        {"newer last part", "version=4.0.0.1\ndescription=Fixes\n", true, u"4.0.0.1"_qs, u"Fixes"_qs},
        {"shorter newer version", "version=4.1\n", true, u"4.1"_qs, {}},
        {"ten sorts before four", "version=10.0.0.0\n", false, {}, {}},
        {"older version", "version=3.9.9.9\n", false, {}, {}},
        {"no version line", "description=Fixes\n", false, {}, {}},
        {"keys ignore case, CRLF lines", "Description=Fixes\r\nVERSION=4.0.0.1\r\n", true, u"4.0.0.1"_qs,
         u"Fixes"_qs},
        {"key is not trimmed", "version =4.1\n", false, {}, {}},
        {"first line with the key counts", "version=4.0.0.0\nversion=5.0\n", false, {}, {}},
        {"value as written", "junk line\nversion=4.1 \ndescription= Faster = better", true, u"4.1 "_qs,
         u" Faster = better"_qs},
        {"UTF-8 description", "version=4.2\ndescription=Schneller und stabiler – 日本語\n", true, u"4.2"_qs,
         u"Schneller und stabiler – 日本語"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServeVersion(c.versionInfo);
        // FDialog keeps its values across iterations, so each case starts from an empty record.
        FDialog = {};
        // "Later" keeps every case free of a download, so only the version check is tested.
        const auto result = Check(TClick::Later, FServer.Url(u"/quorvex.zip"_qs));
        EXPECT_EQ(FDialog.Shown, c.shown);
        // "Later" in the dialog answers like no answer at all.
        EXPECT_EQ(result, c.shown ? TSelfUpdater::TResult::NoAnswer : TSelfUpdater::TResult::UpToDate);
        EXPECT_EQ(FDialog.Version, c.version);
        EXPECT_EQ(FDialog.Description, c.description);
        if (c.shown) {
            EXPECT_EQ(FDialog.Link, u"https://quorvex.example/"_qs);
        }
    }
}

TEST_F(UpdateCheckTest, NoAnswerFromTheServiceShowsNothing)
{
    struct Case
    {
        const char *name;
        QString versionUrl;
    };
    // A 500 answer whose body would name a newer version; the body must not be read when the
    // status is an error.
    FServer.SetRoute("/broken.inf", {500, "version=9.9"});
    const Case cases[] = {
        {"not found", FServer.Url(u"/missing.inf"_qs)},
        {"server error", FServer.Url(u"/broken.inf"_qs)},
        {"nothing listening", TLocalHttpServer::RefusingUrl()},
        {"request turned off", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FDialog = {};
        // Proceeds blindly if ever shown, so a dialog in any of these cases would be caught by
        // FDialog.Shown.
        FUpdater.SetShowUpdate([this](auto &&...) {
            FDialog.Shown = true;
            return TSelfUpdater::ModalOk;
        });
        // An empty version address stands for a request that is turned off; it still answers
        // NoAnswer rather than Failed.
        EXPECT_EQ(FUpdater.DoUpdate(installedVersion, c.versionUrl, FServer.Url(u"/quorvex.zip"_qs), {}, setupName, {}),
                  TSelfUpdater::TResult::NoAnswer);
        EXPECT_FALSE(FDialog.Shown);
    }
}

TEST_F(UpdateCheckTest, GoodUpdateStartsTheNewProgramWithSetupAndTheInstalledPath)
{
    struct Case
    {
        const char *name;
        bool contentLength;
    };
    const Case cases[] = {{"with content length", true}, {"without content length", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FDialog = {};
        FTerminateCalls = 0;
        // A leftover file from the previous case would let WaitForStartedFile return at once with
        // stale contents.
        QFile::remove(FInstalled + u".started"_qs);
        const QByteArray program = TestProgram();
        // The third field chooses whether the server sends a Content-Length header.
        FServer.SetRoute("/quorvex.zip", {200, SignedArchive(program), c.contentLength, -1});

        ASSERT_EQ(Update(), TSelfUpdater::TResult::Started);
        EXPECT_EQ(FUpdater.Failure(), TSelfUpdater::TFailure::None);
        // Two lines, "setup" and the installed path, prove the new program was started with
        // exactly those two arguments.
        EXPECT_EQ(WaitForStartedFile(), "setup\n" + QFile::encodeName(FInstalled) + "\n");
        EXPECT_EQ(FTerminateCalls, 1);
        // The failure procedure still ends the transfer; "Update Now" then sets OK.
        EXPECT_EQ(FDialog.FailureCalls, 1);

        // The program lies in a folder only this user may enter.
        const QFileInfo folder(FUpdater.DownloadFolder());
        // 0x0077 covers the group and other bits of QFileDevice::Permissions, so any bit there
        // means someone besides the owner may enter.
        EXPECT_EQ(folder.permissions() & 0x0077, QFileDevice::Permissions());
        QFile extracted(QDir(FUpdater.DownloadFolder()).filePath(u"Quorvex"_qs));
        ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
        EXPECT_EQ(extracted.readAll(), program);

        // More than three reports show progress was reported during the transfer, not only at its
        // end, which the 300 KiB padding makes possible.
        ASSERT_GT(FDialog.Progress.size(), 3);
        EXPECT_EQ(FDialog.Progress.last(), 100);
        // With a known length the percentages start below 100 and never fall. Without one no total
        // is known, so every report is 100.
        if (c.contentLength) {
            EXPECT_LT(FDialog.Progress.first(), 100);
            EXPECT_TRUE(std::is_sorted(FDialog.Progress.begin(), FDialog.Progress.end()));
        } else {
            EXPECT_EQ(FDialog.Progress.count(100), FDialog.Progress.size());
        }
        // TearDown removes only the last recorded download folder, so each case removes its own.
        QDir(FUpdater.DownloadFolder()).removeRecursively();
    }
}

TEST_F(UpdateCheckTest, FailedUpdateRemovesWhatItDownloadedAndStartsNothing)
{
    QByteArray otherPublic;
    QByteArray otherSecret;
    ASSERT_TRUE(TUpdateSignature::MakeKeyPair(otherPublic, otherSecret));
    const QByteArray program = TestProgram();
    QByteArray tampered = program;
    // One byte of the program is changed after its signature was made, so only verification can
    // catch it.
    tampered[20] = 'X';
    QByteArray corrupt = SignedArchive(program);
    // Damage a byte of the program's compressed data (local header 30 bytes + the 7-byte name):
    // a byte chosen by the archive's size could land in an unchecked header field instead.
    constexpr int programData = 30 + 7 + 2;
    // XOR with 0x55 always changes the byte, whatever its value was.
    corrupt[programData] = char(corrupt[programData] ^ 0x55);

    using F = TSelfUpdater::TFailure;
    struct Case
    {
        const char *name;
        QByteArray archive;
        F failure;
    };
    // Names match case-sensitively, so "quorvex" counts as missing. Any change to program or
    // signature, even one appended byte, ends in a Signature failure.
    const Case cases[] = {
        {"not an archive", "this is no zip file", F::BadArchive},
        {"damaged archive", corrupt, F::BadArchive},
        {"no program entry", Archive({{u"Other"_qs, program}, {u"Quorvex.sig"_qs, {}}}), F::MissingProgram},
        {"program entry in other case", Archive({{u"quorvex"_qs, program}}), F::MissingProgram},
        {"no signature", Archive({{u"Quorvex"_qs, program}}), F::Signature},
        {"signed with another key",
         Archive({{u"Quorvex"_qs, program}, {u"Quorvex.sig"_qs, TUpdateSignature::Sign(program, otherSecret)}}),
         F::Signature},
        {"program changed after signing",
         Archive({{u"Quorvex"_qs, tampered}, {u"Quorvex.sig"_qs, TUpdateSignature::Sign(program, FSecretKey)}}),
         F::Signature},
        {"signature too long",
         Archive({{u"Quorvex"_qs, program}, {u"Quorvex.sig"_qs, TUpdateSignature::Sign(program, FSecretKey) + "x"}}),
         F::Signature},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FDialog = {};
        FServer.SetRoute("/quorvex.zip", {200, c.archive, true, -1});
        EXPECT_EQ(Update(), TSelfUpdater::TResult::Failed);
        EXPECT_EQ(FUpdater.Failure(), c.failure);
        // The folder's name stays recorded after the folder itself has been removed, so the check
        // below proves the cleanup happened.
        EXPECT_FALSE(FUpdater.DownloadFolder().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(FUpdater.DownloadFolder()));
        EXPECT_EQ(FDialog.FailureCalls, 1);
    }
    // Checked once after all cases: no failed case may have called terminate or started the
    // program.
    EXPECT_EQ(FTerminateCalls, 0);
    EXPECT_FALSE(QFileInfo::exists(FInstalled + u".started"_qs));
}

TEST_F(UpdateCheckTest, FailedDownloadRemovesThePartialArchive)
{
    using F = TSelfUpdater::TFailure;
    struct Case
    {
        const char *name;
        QString archiveUrl;
        bool cancelAfterProgress;
        F failure;
        int failureCalls; // a failed transfer reports itself, and the end of the download again
    };
    // One megabyte of data served slowly, so the cancel can arrive while the archive is still only
    // partly written.
    FServer.SetRoute("/slow.zip", {200, QByteArray(1024 * 1024, 'z'), true, 256 * 1024});
    // An empty archive address turns the download off before any transfer, so only the final
    // failure call is made.
    const Case cases[] = {
        {"\"Later\" during the download", FServer.Url(u"/slow.zip"_qs), true, F::Cancelled, 2},
        {"archive not found", FServer.Url(u"/missing.zip"_qs), false, F::Download, 2},
        {"nothing listening", TLocalHttpServer::RefusingUrl(), false, F::Download, 2},
        {"download turned off", QString(), false, F::Download, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FDialog = {};
        ServeVersion("version=4.0.0.1\n");
        EXPECT_EQ(Check(TClick::UpdateNow, c.archiveUrl, c.cancelAfterProgress), TSelfUpdater::TResult::Failed);
        EXPECT_EQ(FUpdater.Failure(), c.failure);
        EXPECT_EQ(FDialog.FailureCalls, c.failureCalls);
        // Every way the download can fail leaves no download folder behind, including a cancel
        // with a partial archive on disk.
        EXPECT_FALSE(QFileInfo::exists(FUpdater.DownloadFolder()));
        // The transfer was under way, with a partial archive on disk, when "Later" stopped it.
        EXPECT_EQ(FDialog.ArchiveSeenWhileCancelling, c.cancelAfterProgress);
    }
    EXPECT_EQ(FTerminateCalls, 0);
}

// A key written into the settings file is not the key updates are verified with: an archive
// signed with it is refused and nothing starts. (A build for tests with QUORVEX_TEST_UPDATE_KEY
// takes the key from there; then only the reading of the setting is checked.)
TEST_F(UpdateCheckTest, SettingsKeyDoesNotChangeTheVerifyingKey)
{
    QTemporaryDir settings;
    // Settings go to a temporary folder; ResetStorages at the end runs in both build variants.
    InitStorages(u"Quorvex"_qs, settings.path());
    // The fixture's public key is stored in base64, the same form KeyFromText reads.
    WriteSettingText(TSetting::UpdatePublicKey, QString::fromLatin1(FPublicKey.toBase64()));
#ifdef QUORVEX_TEST_UPDATE_KEY
    EXPECT_EQ(TSelfUpdater::ConfiguredPublicKey(), FPublicKey);
#else
    // The configured key is still the compiled-in default, whatever the setting holds.
    EXPECT_EQ(TSelfUpdater::ConfiguredPublicKey(),
              TUpdateSignature::KeyFromText(TUpdateSignature::DefaultPublicKey(), TUpdateSignature::PublicKeyBytes));
    // This updater never receives SetPublicKey, so it verifies with its own key and refuses the
    // archive signed with FSecretKey.
    TSelfUpdater updater; // made after the setting was written
    int terminateCalls = 0;
    updater.SetTerminate([&terminateCalls] { ++terminateCalls; });
    updater.SetShowUpdate([](const QString &, const QString &, const TUpdateProceedProc &proceed, const QString &,
                             const QString &) {
        // Clicks "Update Now" and never cancels, so only the signature check can stop the update.
        return proceed([](int) {}, [] { return false; }, [] {}) ? TSelfUpdater::ModalOk : TSelfUpdater::ModalAbort;
    });
    ServeVersion("version=4.0.0.1\n");
    FServer.SetRoute("/quorvex.zip", {200, SignedArchive(TestProgram()), true, -1});
    EXPECT_EQ(updater.DoUpdate(installedVersion, FServer.Url(u"/quorvex.inf"_qs), FServer.Url(u"/quorvex.zip"_qs),
                               TSelfUpdater::SetupParameters(FInstalled), setupName, {}),
              TSelfUpdater::TResult::Failed);
    EXPECT_EQ(updater.Failure(), TSelfUpdater::TFailure::Signature);
    EXPECT_FALSE(QFileInfo::exists(updater.DownloadFolder()));
    EXPECT_EQ(terminateCalls, 0);
    // Waits before checking, because a started program writes its file some time after it starts.
    QThread::msleep(300); // a program started by mistake would have written its file by now
    EXPECT_FALSE(QFileInfo::exists(FInstalled + u".started"_qs));
#endif
    ResetStorages();
}

// Update addresses are https; plain http is refused before any request is made (the tests'
// own server on 127.0.0.1 is let through only while a test allows it).
TEST_F(UpdateCheckTest, AddressesThatAreNotHttpsAreRefusedBeforeAnyRequest)
{
    FServer.SetRoute("/quorvex.zip", {200, SignedArchive(TestProgram()), true, -1});
    struct Case
    {
        const char *name;
        bool loopbackAllowed;
        QString versionUrl;
        QString archiveUrl;
        TSelfUpdater::TResult result;
        // How many requests reached the local server in this case, counted from a snapshot taken
        // before the update.
        int requests;
    };
    // A refused version address stops everything before any request. A refused archive address is
    // found only after the version file was fetched, hence one request.
    const Case cases[] = {
        {"http version address", true, u"http://quorvex.example/quorvex.inf"_qs, FServer.Url(u"/quorvex.zip"_qs),
         TSelfUpdater::TResult::Failed, 0},
        {"loopback http without the tests' allowance", false, FServer.Url(u"/quorvex.inf"_qs),
         FServer.Url(u"/quorvex.zip"_qs), TSelfUpdater::TResult::Failed, 0},
        {"ftp", true, u"ftp://quorvex.example/quorvex.inf"_qs, FServer.Url(u"/quorvex.zip"_qs),
         TSelfUpdater::TResult::Failed, 0},
        {"not an address", true, u"no address"_qs, FServer.Url(u"/quorvex.zip"_qs), TSelfUpdater::TResult::Failed, 0},
        {"http archive address", true, FServer.Url(u"/quorvex.inf"_qs), u"http://quorvex.example/quorvex.zip"_qs,
         TSelfUpdater::TResult::Failed, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = FServer.Requests().size();
        FDialog = {};
        // Overrides the allowance from SetUp case by case; TearDown resets it afterwards.
        TUpdateAddress::AllowLoopbackHttp(c.loopbackAllowed);
        ServeVersion("version=4.0.0.1\n");
        // Repeated in every case because SetShowUpdate and SetTerminate are set again here instead
        // of through Check.
        FUpdater.SetPublicKey(FPublicKey);
        FUpdater.SetShowUpdate([](const QString &, const QString &, const TUpdateProceedProc &proceed, const QString &,
                                  const QString &) {
            return proceed([](int) {}, [] { return false; }, [] {}) ? TSelfUpdater::ModalOk
                                                                     : TSelfUpdater::ModalAbort;
        });
        FUpdater.SetTerminate([this] { ++FTerminateCalls; });
        EXPECT_EQ(FUpdater.DoUpdate(installedVersion, c.versionUrl, c.archiveUrl,
                                    TSelfUpdater::SetupParameters(FInstalled), setupName, {}),
                  c.result);
        // Every case fails for the address and not for anything found later.
        EXPECT_EQ(FUpdater.Failure(), TSelfUpdater::TFailure::InsecureAddress);
        EXPECT_EQ(FServer.Requests().size() - before, c.requests);
    }
    EXPECT_EQ(FTerminateCalls, 0);
    EXPECT_TRUE(TUpdateAddress::IsAllowed(u"https://quorvex.example/quorvex.inf"_qs));
    // A scheme followed by a bare path, without "//", is not an allowed address.
    EXPECT_FALSE(TUpdateAddress::IsAllowed(u"https:quorvex.inf"_qs));
    // The refusal message quotes the refused address.
    EXPECT_TRUE(TUpdateAddress::RefusedMessage(u"http://a.example/q.inf"_qs).contains(u"http://a.example/q.inf"_qs));
}

TEST(UpdateArchiveTest, EntriesAreReadWithinTheirLimit)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(u"a.zip"_qs);
    // A 5000-byte entry at the top level and a one-byte entry inside a folder.
    ASSERT_TRUE(TUpdateArchive::Write(archive, {{u"Quorvex"_qs, QByteArray(5000, 'q')}, {u"dir/Other"_qs, "x"}}));
    using E = TUpdateArchive::TReadError;
    struct Case
    {
        const char *name;
        QString archive;
        QString entry;
        qint64 limit;
        E error;
        qsizetype size;
    };
    // Entry names are matched with their full path. The limit is inclusive: 5000 bytes pass with a
    // limit of 5000 and fail with 4999.
    const Case cases[] = {
        {"whole entry", archive, u"Quorvex"_qs, 5000, E::None, 5000},
        {"entry in a folder", archive, u"dir/Other"_qs, 10, E::None, 1},
        {"folder part missing", archive, u"Other"_qs, 10, E::Missing, 0},
        // The limit holds whatever the entry's header says.
        {"one byte over the limit", archive, u"Quorvex"_qs, 4999, E::TooLarge, 0},
        {"no such file", dir.filePath(u"none.zip"_qs), u"Quorvex"_qs, 5000, E::CannotOpen, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Prefilled so the size check proves ReadEntry replaces the data on success and empties it
        // on every error.
        QByteArray data = "left over";
        EXPECT_EQ(TUpdateArchive::ReadEntry(c.archive, c.entry, c.limit, data), c.error);
        EXPECT_EQ(data.size(), c.size);
    }
}

TEST(UpdateSignatureTest, CompiledInKeyIsAKeyAndOnlyItsSignaturesVerify)
{
    // The compiled-in key text decodes to exactly PublicKeyBytes bytes.
    EXPECT_EQ(TUpdateSignature::KeyFromText(TUpdateSignature::DefaultPublicKey(), TUpdateSignature::PublicKeyBytes)
                  .size(),
              TUpdateSignature::PublicKeyBytes);
    // Without a setting the updater uses the compiled-in key.
    EXPECT_EQ(TSelfUpdater::ConfiguredPublicKey(),
              TUpdateSignature::KeyFromText(TUpdateSignature::DefaultPublicKey(), TUpdateSignature::PublicKeyBytes));

    QByteArray publicKey;
    QByteArray secretKey;
    ASSERT_TRUE(TUpdateSignature::MakeKeyPair(publicKey, secretKey));
    const QByteArray signature = TUpdateSignature::Sign("program", secretKey);
    EXPECT_TRUE(TUpdateSignature::Verify("program", signature, publicKey));
    EXPECT_FALSE(TUpdateSignature::Verify("program", signature,
                                          TUpdateSignature::KeyFromText(TUpdateSignature::DefaultPublicKey(), 32)));
    // A signature cut to 63 bytes does not verify.
    EXPECT_FALSE(TUpdateSignature::Verify("program", signature.left(63), publicKey));
    // Text that is not base64, or that decodes to a key of the wrong size, gives an empty key
    // instead of a partial one.
    EXPECT_TRUE(TUpdateSignature::KeyFromText(u"not base64!"_qs, 32).isEmpty());
    EXPECT_TRUE(TUpdateSignature::KeyFromText(QString::fromLatin1(publicKey.toBase64() + "AAAA"), 32).isEmpty());
}

TEST(UpdateCheckNamesTest, HandOverArgumentsSurviveSplitting)
{
    struct Case
    {
        const char *name;
        QString path;
        QString text;
    };
    // Each path is wrapped in double quotes. A literal quote inside is written as three quotes,
    // which QProcess::splitCommand turns back into one.
    const Case cases[] = {
        {"plain path", u"/opt/quorvex/quorvex"_qs, u"\"setup\" \"/opt/quorvex/quorvex\""_qs},
        {"spaces", u"/home/a b/Quorvex App/quorvex"_qs, u"\"setup\" \"/home/a b/Quorvex App/quorvex\""_qs},
        {"double quote", u"/tmp/say \"hi\"/quorvex"_qs, u"\"setup\" \"/tmp/say \"\"\"hi\"\"\"/quorvex\""_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSelfUpdater::SetupParameters(c.path), c.text);
        // Splitting gives back exactly two arguments, "setup" and the unchanged path, even with
        // spaces or quotes in it.
        EXPECT_EQ(QProcess::splitCommand(TSelfUpdater::SetupParameters(c.path)), QStringList({u"setup"_qs, c.path}));
    }
    // For "Quorvex.zip" the program entry drops the extension and the signature entry adds ".sig".
    EXPECT_EQ(TSelfUpdater::ProgramEntryName(setupName), u"Quorvex"_qs);
    EXPECT_EQ(TSelfUpdater::SignatureEntryName(setupName), u"Quorvex.sig"_qs);
}

} // namespace
