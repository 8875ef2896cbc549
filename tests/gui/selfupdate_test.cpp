// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// The Auto Update dialog and "Check For Updates...", driven offscreen. With the environment
// variable QUORVEX_SCREENSHOT_DIR set, the dialog is saved there as selfupdate-download.png
// while its download runs (scripts/screenshot-selfupdate.sh).
#include "gui/update/fmselfupdate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "core/update/updateaddress.h"
#include "gui/app/dialogrunner.h"
#include "gui/app/fmmain.h"
#include "gui/update/checkforupdates.h"
#include "gui/update/urllabel.h"
#include "support/localhttpserver.h"
#include "support/qtprinters.h"

namespace
{

// Looks up a named child widget of the given type. findChild yields nullptr when there is none,
// and the callers dereference the result without checking.
template<typename Widget>
Widget *child(QDialog &dialog, const char *name)
{
    return dialog.findChild<Widget *>(QString::fromLatin1(name));
}

class SelfUpdateDialogTest : public ::testing::Test
{
protected:
    // The hooks capture locals of their test by reference. Clearing the hook after each test keeps
    // a later dialog from calling into a finished test's stack.
    void TearDown() override { TDialogRunner::ResetHook(); }
};

TEST_F(SelfUpdateDialogTest, ShowsTheVersionDescriptionAndLink)
{
    TfmSelfUpdate dialog(u"4.0.0.1"_qs, u"Faster loading of workbooks."_qs, {}, u"quorvex.example"_qs,
                         u"https://quorvex.example/download"_qs);
    EXPECT_EQ(dialog.windowTitle(), u"Auto Update"_qs);
    // Fixed size of the dialog.
    EXPECT_EQ(dialog.size(), QSize(388, 291));
    EXPECT_EQ(child<QLabel>(dialog, "laVersion")->text(), u"New version 4.0.0.1 is available!"_qs);
    EXPECT_EQ(child<QLabel>(dialog, "laDescription")->text(), u"Additional details:"_qs);
    auto *description = child<QPlainTextEdit>(dialog, "meDescription");
    EXPECT_EQ(description->toPlainText(), u"Faster loading of workbooks."_qs);
    EXPECT_TRUE(description->isReadOnly());
    auto *link = child<TUrlLabel>(dialog, "www");
    EXPECT_EQ(link->text(), u"quorvex.example"_qs);
    EXPECT_EQ(link->Target(), u"https://quorvex.example/download"_qs);
    link->setToolTip(QString());
    // Target follows the tooltip while one is set. Once the tooltip is cleared, the caption is the
    // target.
    EXPECT_EQ(link->Target(), u"quorvex.example"_qs); // without a hint the caption is opened
    EXPECT_EQ(child<QPushButton>(dialog, "btUpdate")->text(), u"Update Now"_qs);
    EXPECT_TRUE(child<QPushButton>(dialog, "btUpdate")->isDefault());
    EXPECT_EQ(child<QPushButton>(dialog, "btLater")->text(), u"Later"_qs);
    EXPECT_TRUE(child<QProgressBar>(dialog, "ProgressBar1")->isHidden());

    // A translation replaces the texts, the version stays in its place.
    dialog.Translate(31002, u"Neue Version %s ist verfügbar!"_qs);
    dialog.PostTranslate();
    EXPECT_EQ(child<QLabel>(dialog, "laVersion")->text(), u"Neue Version 4.0.0.1 ist verfügbar!"_qs);
}

TEST_F(SelfUpdateDialogTest, ModalResultFollowsTheButtonsAndTheDownload)
{
    // Later closes the dialog before anything starts. LaterDuringDownload presses Later while the
    // proceed procedure is still running.
    enum class TClick { Later, UpdateNow, LaterDuringDownload };
    struct Case
    {
        const char *name;
        TClick click;
        bool started;         // what the proceed procedure answers
        int result;           // the dialog's modal result
        QList<int> barValues; // the progress bar after the download
    };
    // Expected modal results are 2 for Later before the download, 1 when the new program starts,
    // and 3 when the download fails or is stopped. The bar stays hidden in the first case, so
    // nothing is recorded; otherwise it keeps its last reported value.
    const Case cases[] = {
        {"Later before Update Now", TClick::Later, false, 2, {}},
        {"new program started", TClick::UpdateNow, true, 1, {100}},
        {"download failed", TClick::UpdateNow, false, 3, {100}},
        {"Later during the download", TClick::LaterDuringDownload, false, 3, {40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int proceedCalls = 0;
        bool cancelSeen = false;
        // Stub for the download: it reports 40 %, then either waits to be cancelled or finishes at
        // 100 % and returns the case's answer. It also counts its calls, so a second download
        // would show up.
        const TUpdateProceedProc proceed = [&](const TUpdateProgressProc &progress, const TUpdateCancelProc &cancel,
                                               const TUpdateFailureProc &failure) {
            ++proceedCalls;
            progress(40);
            if (c.click == TClick::LaterDuringDownload) {
                // The click is queued rather than made directly, so it arrives while cancel() is
                // being polled. The loop below relies on that delivery to end.
                QTimer::singleShot(0, [] {
                    for (QWidget *widget : QApplication::topLevelWidgets()) {
                        // Clicks Later only on a visible dialog, because other top-level widgets
                        // may also own a button of that name.
                        if (auto *later = widget->findChild<QPushButton *>(u"btLater"_qs); later && widget->isVisible())
                            later->click();
                    }
                });
                while (!cancelSeen)
                    cancelSeen = cancel();
                failure();
                return false;
            }
            progress(100);
            failure();
            return c.started;
        };
        QList<int> barValues;
        // Stands in for the modal loop. By the time click() returns, the stub has run, so the bar
        // already shows its final value and dialog.result() is the result to check.
        TDialogRunner::SetHook([&](QDialog &dialog) {
            dialog.show();
            child<QPushButton>(dialog, c.click == TClick::Later ? "btLater" : "btUpdate")->click();
            auto *bar = child<QProgressBar>(dialog, "ProgressBar1");
            if (!bar->isHidden())
                barValues.append(bar->value());
            return dialog.result();
        });
        EXPECT_EQ(TfmSelfUpdate::ShowUpdate(u"4.1"_qs, {}, proceed, {}, {}, false), c.result);
        // The proceed procedure runs exactly once whenever Update Now was pressed, and not at all
        // for Later.
        EXPECT_EQ(proceedCalls, c.click == TClick::Later ? 0 : 1);
        EXPECT_EQ(barValues, c.barValues);
        EXPECT_EQ(cancelSeen, c.click == TClick::LaterDuringDownload);
    }
}

// "Check For Updates..." against a local update service, with the real dialog.
class CheckForUpdatesTest : public SelfUpdateDialogTest
{
protected:
    // Settings go to a temporary directory that is removed with the fixture. The server is already
    // listening because its constructor waits for its port, so Url() can be used here.
    void SetUp() override
    {
        InitStorages(u"Quorvex"_qs, FSettings.path());
        // The local server speaks plain http.
        TUpdateAddress::AllowLoopbackHttp(true);
        WriteSettingText(TSetting::UpdateVersionURL, FServer.Url(u"/quorvex.inf"_qs));
        WriteSettingText(TSetting::UpdateArchiveURL, FServer.Url(u"/quorvex.zip"_qs));
        WriteSettingText(TSetting::UpdateDownloadPage, u"https://quorvex.example/download"_qs);
    }
    // Undoes SetUp in reverse order before the base fixture clears the hook.
    void TearDown() override
    {
        TUpdateAddress::ResetForTests();
        ResetStorages();
        SelfUpdateDialogTest::TearDown();
    }

    QTemporaryDir FSettings;
    TLocalHttpServer FServer;
};

TEST_F(CheckForUpdatesTest, ResultMessages)
{
    struct Case
    {
        const char *name;
        QByteArray versionInfo; // empty: the service does not answer
        bool quiet;
        TSelfUpdater::TResult result;
        QStringList messages;
        bool loopbackHttp = true; // false: the server's plain http address is refused
    };
    // Quiet checks show no message boxes. In the "Later" case the update dialog is answered with
    // ModalCancel, and the check then reports NoAnswer. With loopback http refused, the check
    // fails with the refusal message before anything is downloaded.
    const Case cases[] = {
        {"up to date", "version=4.0.0.0\n", false, TSelfUpdater::TResult::UpToDate,
         {u"The application is up to date"_qs}},
        {"up to date, quiet", "version=4.0.0.0\n", true, TSelfUpdater::TResult::UpToDate, {}},
        {"no answer", QByteArray(), false, TSelfUpdater::TResult::NoAnswer,
         {u"Could not reach the update server: the server answered with status 404"_qs}},
        {"no answer, quiet", QByteArray(), true, TSelfUpdater::TResult::NoAnswer, {}},
        {"Later", "version=4.0.0.1\n", false, TSelfUpdater::TResult::NoAnswer, {u"dialog"_qs}},
        {"http address", "version=4.0.0.1\n", false, TSelfUpdater::TResult::Failed,
         {TUpdateAddress::RefusedMessage(FServer.Url(u"/quorvex.inf"_qs))}, false},
        {"http address, quiet", "version=4.0.0.1\n", true, TSelfUpdater::TResult::Failed, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateAddress::AllowLoopbackHttp(c.loopbackHttp);
        // An empty version text is served as status 404, which is where "status 404" in the
        // expected message comes from. A stall value of -1 sends the whole body.
        FServer.SetRoute("/quorvex.inf", {c.versionInfo.isEmpty() ? 404 : 200, c.versionInfo, true, -1});
        QStringList messages;
        // Message boxes are recorded by their text and must carry the application title. Any other
        // dialog is recorded as "dialog" and closed with ModalCancel.
        TDialogRunner::SetHook([&](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                messages.append(box->text());
                EXPECT_EQ(box->windowTitle(), u"Quorvex"_qs);
                return int(QMessageBox::Ok);
            }
            messages.append(u"dialog"_qs);
            return TSelfUpdater::ModalCancel;
        });
        EXPECT_EQ(CheckForUpdatesNow(c.quiet), c.result);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(CheckForUpdatesTest, LaterDuringTheDownloadStopsItAndReportsNoUpdate)
{
    FServer.SetRoute("/quorvex.inf", {200, "version=4.0.0.1\ndescription=Faster loading of workbooks, fixes "
                                           "for dates in Polish statements.\n",
                                      true, -1});
    // The archive stops at 40 % until the client gives up.
    FServer.SetRoute("/quorvex.zip", {200, QByteArray(1024 * 1024, 'z'), true, 419431});
    const QString screenshots = qEnvironmentVariable("QUORVEX_SCREENSHOT_DIR");
    QStringList messages;
    int barValue = -1;
    TDialogRunner::SetHook([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            messages.append(box->text());
            return int(QMessageBox::Ok);
        }
        dialog.show();
        auto *bar = child<QProgressBar>(dialog, "ProgressBar1");
        // Polls every 20 ms while the Update click runs the download. The first time the visible
        // bar reaches 40, it records the value, optionally saves a screenshot, and presses Later.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (bar->isHidden() || bar->value() < 40)
                return;
            watch.stop();
            barValue = bar->value();
            if (!screenshots.isEmpty())
                dialog.grab().save(QDir(screenshots).filePath(u"selfupdate-download.png"_qs));
            child<QPushButton>(dialog, "btLater")->click();
        });
        watch.start(20);
        child<QPushButton>(dialog, "btUpdate")->click();
        return dialog.result();
    });
    // Stopping the download yields Failed, and the only message shown says no update is available.
    EXPECT_EQ(CheckForUpdatesNow(false), TSelfUpdater::TResult::Failed);
    EXPECT_EQ(barValue, 40);
    EXPECT_EQ(messages, QStringList({u"Updates are not available at this moment"_qs}));
}

// A server that never answers leaves the window responsive: the request runs off the window
// thread, a busy indication offers Cancel, and a cancelled check says nothing.
TEST_F(CheckForUpdatesTest, AServerThatNeverAnswersCanBeCancelled)
{
    // A stall of 0 sends the headers but no body and leaves the connection open, so the check
    // never gets its answer.
    FServer.SetRoute("/quorvex.inf", {200, "version=4.0.0.1\n", true, 0});
    QStringList messages;
    // Records the class name of every dialog. Any message box or update dialog would therefore
    // make the list non-empty.
    TDialogRunner::SetHook([&](QDialog &dialog) {
        messages.append(QString::fromLatin1(dialog.metaObject()->className()));
        return int(QMessageBox::Ok);
    });
    // Ticks every 20 ms. They keep counting only if the event loop keeps running during the check,
    // and 25 ticks is about half a second.
    int ticks = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
    heartbeat.start(20);
    bool cancelled = false;
    QTimer cancel;
    // Every 50 ms, looks for the visible busy dialog. Once 25 ticks have passed, it clicks that
    // dialog's push button, which is its Cancel.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *busy = qobject_cast<QProgressDialog *>(widget);
            if (busy && busy->objectName() == u"UpdateCheckBusy"_qs && busy->isVisible() && ticks >= 25) {
                cancel.stop();
                cancelled = true;
                busy->findChild<QPushButton *>()->click();
            }
        }
    });
    cancel.start(50);
    // A cancelled check yields NoAnswer, and NoAnswerText gives an empty text for Cancelled, so
    // nothing is shown.
    EXPECT_EQ(CheckForUpdatesNow(false), TSelfUpdater::TResult::NoAnswer);
    EXPECT_TRUE(cancelled);
    // The window's timers kept running while the server was silent (about half a second).
    EXPECT_GE(ticks, 25);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u' ').toStdString();
}

TEST(UpdateNoAnswerText, SaysWhyTheServerGaveNoAnswer)
{
    THttpResult answer;
    answer.Code = THttpResult::TCode::Failed;
    answer.Details = u"Timeout was reached"_qs;
    // The details follow the fixed prefix with their first letter lowered. Empty details read "no
    // connection", and an HttpError reports its status instead.
    EXPECT_EQ(TSelfUpdater::NoAnswerText(answer), u"Could not reach the update server: timeout was reached"_qs);
    answer.Details.clear();
    EXPECT_EQ(TSelfUpdater::NoAnswerText(answer), u"Could not reach the update server: no connection"_qs);
    answer.Code = THttpResult::TCode::HttpError;
    answer.Status = 503;
    EXPECT_EQ(TSelfUpdater::NoAnswerText(answer), u"Could not reach the update server: the server answered with status 503"_qs);
    answer.Code = THttpResult::TCode::Cancelled;
    EXPECT_EQ(TSelfUpdater::NoAnswerText(answer), QString());
}

TEST_F(CheckForUpdatesTest, HelpMenuChecksForUpdates)
{
    TfmMain window; // binds the settings of the test's home
    WriteSettingText(TSetting::UpdateVersionURL, FServer.Url(u"/quorvex.inf"_qs));
    FServer.SetRoute("/quorvex.inf", {200, "version=4.0.0.0\n", true, -1});
    auto *help = window.findChild<QMenu *>(u"mnHelp"_qs);
    ASSERT_NE(help, nullptr);
    QStringList entries;
    // Removes the & mnemonics so the entries compare as plain captions.
    for (const QAction *action : help->actions())
        entries.append(action->text().remove(u'&'));
    EXPECT_EQ(entries, QStringList({u"Online Help"_qs, u"Check For Updates..."_qs, u"About"_qs}));

    QStringList messages;
    TDialogRunner::SetHook([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            messages.append(box->text());
        return int(QMessageBox::Ok);
    });
    // The second entry of the Help menu is "Check For Updates...".
    help->actions().at(1)->trigger();
    EXPECT_EQ(messages, QStringList({u"The application is up to date"_qs}));
    // The menu action makes exactly one request to the version service.
    EXPECT_EQ(FServer.Requests().size(), 1);
    DeleteSetting(TSetting::UpdateVersionURL);
}

} // namespace
