// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/windowedstart.h"

#include <QApplication>

#include "core/app/productidentity.h"
#include "core/app/settingskeys.h"
#include "core/update/selfupdater.h"
#include "gui/app/fmmain.h"

int WindowedStart::Run(int &argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(ProductIdentity::ProductName());
    QApplication::setApplicationDisplayName(ProductIdentity::ProductName());
    QStringList parameters = QApplication::arguments();
    if (!parameters.isEmpty())
        parameters.removeFirst();
    TfmMain window(parameters);
    // The first start reports the installation on a worker thread: the window never waits for it.
    if (window.FirstTimeRun())
        TSelfUpdater::SendInstallationReportInBackground(ReadSettingText(TSetting::InstallationReportURL),
                                                         ProductIdentity::ProductName(),
                                                         ProductIdentity::VersionText(), TSelfUpdater::InstallationId());
    window.show();
    return QApplication::exec();
}
