// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// TSelfUpdater: the web form post.
#include "core/update/selfupdater.h"

#include <QUrl>

#include "core/platform/httpclient.h"

QByteArray TSelfUpdater::WebFormBody(const TWebFormFields &fields)
{
    // Written raw, a value holding "&", "=" or "+" would split into other fields or change on
    // the server: names and values are percent-encoded (a space as %20).
    QByteArray body;
    for (const auto &[name, value] : fields)
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value) + '&';
    return body;
}

bool TSelfUpdater::PostWebForm(const QString &url, const TWebFormFields &fields, QString &response,
                               std::chrono::seconds readTimeout)
{
    response.clear();
    if (url.isEmpty())
        return false;
    THttpClient::TOptions options;
    options.ReadTimeout = readTimeout;
    options.MaxBytes = 1024 * 1024;
    const THttpResult answer = THttpClient::Post(url, WebFormBody(fields),
                                                 QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"),
                                                 options);
    if (!answer.Ok())
        return false;
    response = QString::fromUtf8(answer.Body);
    return true;
}
