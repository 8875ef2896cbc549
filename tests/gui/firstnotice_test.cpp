// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/update/converterfirstnotice.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>
#include <QThreadPool>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "gui/app/dialogrunner.h"
#include "support/localhttpserver.h"

namespace
{

// The installation report leaves only when the user ticks the notice's box, which starts
// unticked; the answer is kept in the settings either way, and without agreement not even the
// random identifier is made.
TEST(FirstRunNoticeTest, InstallationReportIsSentOnlyWhenTheUserTicksTheBox)
{
    struct Case
    {
        const char *name;
        bool tick;
        const char *storedAnswer; // the line in the settings file
    };
    const Case cases[] = {
        {"left as shown: nothing is sent", false, "SendInstallationReport=0"},
        {"ticked: one report", true, "SendInstallationReport=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir settings;
        InitStorages(u"Quorvex"_qs, settings.path());
        TLocalHttpServer server;
        server.SetRoute("/report", {200, "ok", true, -1});
        WriteSettingText(TSetting::InstallationReportURL, server.Url(u"/report"_qs));

        bool shownTicked = true;
        TDialogRunner::SetHook([&](QDialog &dialog) {
            QCheckBox *box = static_cast<TConverterFirstNotice &>(dialog).SendReportBox();
            shownTicked = box->isChecked();
            EXPECT_FALSE(box->text().isEmpty());
            box->setChecked(c.tick);
            return int(QDialog::Accepted);
        });
        TConverterFirstNotice::ShowNotice(u"Quorvex"_qs, u"https://quorvex.example/guide"_qs);
        TDialogRunner::ResetHook();
        // The report travels on the global pool: once it is idle, whatever was sent has arrived.
        QThreadPool::globalInstance()->waitForDone();

        EXPECT_FALSE(shownTicked);
        const QList<THttpRecordedRequest> requests = server.Requests();
        if (c.tick) {
            ASSERT_EQ(requests.size(), 1);
            EXPECT_TRUE(requests.first().Body.startsWith("app=Quorvex&version=")) << requests.first().Body.toStdString();
            EXPECT_FALSE(ReadSettingText(TSetting::InstallationId).isEmpty());
        } else {
            EXPECT_TRUE(requests.isEmpty());
            EXPECT_TRUE(ReadSettingText(TSetting::InstallationId).isEmpty());
        }
        QFile file(ProductStorage().FileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(c.storedAnswer));
        ResetStorages();
    }
}

} // namespace
