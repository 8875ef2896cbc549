// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/updateaddress.h"

#include <atomic>

#include <QUrl>

namespace
{

// Process-wide switch that IsAllowed reads. It is atomic, so a test thread can set it while
// another thread checks an address.
std::atomic<bool> loopbackHttpAllowed{false};

bool isLoopback(const QString &host)
{
    return host == u"127.0.0.1"_qs || host == u"::1"_qs || host.compare(u"localhost"_qs, Qt::CaseInsensitive) == 0;
}

} // namespace

bool TUpdateAddress::IsAllowed(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https"_qs)
        return true;
    return scheme == u"http"_qs && loopbackHttpAllowed && isLoopback(address.host());
}

QString TUpdateAddress::RefusedMessage(const QString &url)
{
    return u"The update address \""_qs + url
           + u"\" was not used: updates are fetched only over a secure connection (an address "
             u"beginning with https://)."_qs;
}

void TUpdateAddress::AllowLoopbackHttp(bool allow)
{
    loopbackHttpAllowed = allow;
}
