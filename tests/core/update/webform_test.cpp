// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// The web form post and the installation report, against a local HTTP server.
#include "core/update/selfupdater.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "core/app/settingskeys.h"
#include "core/app/storage.h"
#include "support/localhttpserver.h"
#include "support/qtprinters.h"

namespace
{

// Fields are sent in list order as name=value pairs. Each pair is followed by "&", the last one
// too. Names and values are UTF-8 percent-encoded, a space as %20 and "+" as %2B, and an empty
// value keeps its "=".
TEST(WebFormTest, FieldsArePostedInOrderAndPercentEncoded)
{
    TLocalHttpServer server;
    server.SetRoute("/form", {200, "Danke schön", true, -1});
    const TSelfUpdater::TWebFormFields fields = {
        {u"name"_qs, u"a b&c=d"_qs},
        {u"städte"_qs, u"Zürich+Ü"_qs},
        {u"empty"_qs, QString()},
        {u"app"_qs, u"Quorvex"_qs},
    };
    // Prefilled so the check below proves the response is replaced by the server's answer, decoded
    // as UTF-8.
    QString response = u"left over"_qs;
    ASSERT_TRUE(TSelfUpdater::PostWebForm(server.Url(u"/form"_qs), fields, response));
    EXPECT_EQ(response, u"Danke schön"_qs);

    ASSERT_EQ(server.Requests().size(), 1);
    const THttpRecordedRequest request = server.Requests().first();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Body, "name=a%20b%26c%3Dd&st%C3%A4dte=Z%C3%BCrich%2B%C3%9C&empty=&app=Quorvex&");
    EXPECT_EQ(request.Headers.value("content-type"), "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(request.Headers.value("accept-charset"), "UTF-8");
}

TEST(WebFormTest, FailedPostAnswersFalseWithoutResponse)
{
    TLocalHttpServer server;
    server.SetRoute("/error", {500, "Internal error", true, -1});
    struct Case
    {
        const char *name;
        QString url;
    };
    const Case cases[] = {
        {"error status", server.Url(u"/error"_qs)},
        {"not found", server.Url(u"/missing"_qs)},
        {"nothing listening", TLocalHttpServer::RefusingUrl()},
        {"request turned off", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString response = u"left over"_qs;
        // Each failure clears the response instead of leaving earlier text in it.
        EXPECT_FALSE(TSelfUpdater::PostWebForm(c.url, {{u"a"_qs, u"1"_qs}}, response));
        EXPECT_TRUE(response.isEmpty());
    }
    EXPECT_EQ(server.Requests().size(), 2); // the turned-off request never left
}

// The body carries app, version, cin, installed=1 and os in that order. The identifier " 3fa9c0de
// " arrives trimmed and in capitals as 3FA9C0DE.
TEST(InstallationReportTest, ReportBodyHasTheFiveFieldsInOrder)
{
    TLocalHttpServer server;
    server.SetRoute("/report", {200, "ok", true, -1});
    TSelfUpdater::SendInstallationReport(server.Url(u"/report"_qs), u"Quorvex"_qs, u"4.0.0.0-beta 1"_qs,
                                         u" 3fa9c0de "_qs);
    // An unreachable endpoint and an error answer are swallowed.
    TSelfUpdater::SendInstallationReport(TLocalHttpServer::RefusingUrl(), u"Quorvex"_qs, u"4.0.0.0"_qs, u"x"_qs);
    TSelfUpdater::SendInstallationReport(server.Url(u"/missing"_qs), u"Quorvex"_qs, u"4.0.0.0"_qs, u"x"_qs);

    // The refused address never reaches this server, so only the good report and the one to
    // /missing are recorded.
    ASSERT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(server.Requests().first().Path, "/report");
    EXPECT_EQ(server.Requests().first().Body,
              "app=Quorvex&version=4.0.0.0-beta%201&cin=3FA9C0DE&installed=1&os=linux&");
}

// The call does not wait for the answer, so the test polls up to 200 times 50 ms for the request
// to arrive.
TEST(InstallationReportTest, BackgroundReportReturnsAtOnceAndArrives)
{
    TLocalHttpServer server;
    server.SetRoute("/report", {200, "ok", true, -1});
    TSelfUpdater::SendInstallationReportInBackground(server.Url(u"/report"_qs), u"Quorvex"_qs, u"4.0.0.0"_qs,
                                                     u"abc"_qs);
    for (int i = 0; i < 200 && server.Requests().isEmpty(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests().first().Body, "app=Quorvex&version=4.0.0.0&cin=ABC&installed=1&os=linux&");
}

// The identifier is 32 capital hexadecimal characters. It is stored in the InstallationId setting
// on the first call and read back unchanged later.
TEST(InstallationReportTest, IdentifierIsRandomMadeOnceAndKept)
{
    QTemporaryDir dir;
    InitStorages(u"Quorvex"_qs, dir.path());
    const QString id = TSelfUpdater::InstallationId();
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{32}$"_qs).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(TSelfUpdater::InstallationId(), id);
    EXPECT_EQ(ReadSettingText(TSetting::InstallationId), id);
    ResetStorages();

    // Another installation gets another identifier.
    QTemporaryDir other;
    InitStorages(u"Quorvex"_qs, other.path());
    // Fresh storages hold no identifier, so a new random one is made.
    EXPECT_NE(TSelfUpdater::InstallationId(), id);
    ResetStorages();
}

} // namespace
