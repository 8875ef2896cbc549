// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// TSelfUpdater: the installation report, sent once when the user agrees in the first-run notice.
#include "core/update/selfupdater.h"

#include <atomic>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThreadPool>

#include "core/app/settingskeys.h"
#include "core/platform/httpclient.h"

namespace
{

#if defined(Q_OS_WIN)
constexpr QStringView platformName = u"win";
#elif defined(Q_OS_MACOS)
constexpr QStringView platformName = u"mac";
#else
constexpr QStringView platformName = u"linux";
#endif

// The report must never hold up the window or the end of the program.
constexpr std::chrono::seconds reportReadTimeout{5};
constexpr std::chrono::seconds reportTotalTimeout{10};

// Set when the application quits: a report still under way is abandoned.
std::atomic<bool> reportsStopped{false};

void stopReportsWhenTheApplicationQuits()
{
    static std::atomic<bool> connected{false};
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || connected.exchange(true))
        return;
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, [] { reportsStopped = true; });
}

} // namespace

TSelfUpdater::TWebFormFields TSelfUpdater::InstallationReportFields(const QString &productName, const QString &version,
                                                                    const QString &computerId)
{
    return {
        {u"app"_qs, productName},
        {u"version"_qs, version},
        {u"cin"_qs, computerId.toUpper().trimmed()},
        {u"installed"_qs, u"1"_qs},
        {u"os"_qs, platformName.toString()},
    };
}

void TSelfUpdater::SendInstallationReport(const QString &url, const QString &productName, const QString &version,
                                          const QString &computerId)
{
    if (url.isEmpty())
        return;
    try {
        THttpClient::TOptions options;
        options.ReadTimeout = reportReadTimeout;
        options.TotalTimeout = reportTotalTimeout;
        options.MaxBytes = 64 * 1024;
        options.Cancel = [] { return reportsStopped.load(); };
        // The answer is not looked at.
        THttpClient::Post(url, WebFormBody(InstallationReportFields(productName, version, computerId)),
                          QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"), options);
    } catch (...) {
        // The report is a courtesy to the maker: nothing of it may reach the user.
    }
}

void TSelfUpdater::SendInstallationReportInBackground(const QString &url, const QString &productName,
                                                      const QString &version, const QString &computerId)
{
    if (url.isEmpty())
        return;
    stopReportsWhenTheApplicationQuits();
    // The global pool is waited for when the application object is destroyed; the cancel above
    // makes that wait short.
    QThreadPool::globalInstance()->start(
        [url, productName, version, computerId] { SendInstallationReport(url, productName, version, computerId); });
}

void TSelfUpdater::RecordInstallationReportChoice(bool agreed, const QString &productName, const QString &version)
{
    WriteSettingBoolean(TSetting::SendInstallationReport, agreed);
    if (agreed)
        SendInstallationReportInBackground(ReadSettingText(TSetting::InstallationReportURL), productName, version,
                                           InstallationId());
}

QString TSelfUpdater::InstallationId()
{
    QString id = ReadSettingText(TSetting::InstallationId);
    if (!id.isEmpty())
        return id;
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray bytes(reinterpret_cast<const char *>(words), sizeof words);
    id = QString::fromLatin1(bytes.toHex()).toUpper();
    WriteSettingText(TSetting::InstallationId, id);
    return id;
}
