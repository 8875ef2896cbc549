// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/windowedstart.h"

#include <QApplication>
#include <QIcon>

#include "core/app/productidentity.h"
#include "gui/app/fmmain.h"

namespace
{

// The program's icon in every size drawn for it, for title bars and task switchers.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/%1.png"_qs.arg(size), QSize(size, size));
    return icon;
}

} // namespace

int WindowedStart::Run(int &argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(ProductIdentity::ProductName());
    QApplication::setApplicationDisplayName(ProductIdentity::ProductName());
    QApplication::setWindowIcon(programIcon());
    // Names the desktop entry, so a Wayland desktop shows its icon and name for the window.
    QGuiApplication::setDesktopFileName(u"io.github.quorvex.Quorvex"_qs);
    QStringList parameters = QApplication::arguments();
    if (!parameters.isEmpty())
        parameters.removeFirst();
    TfmMain window(parameters);
    window.show();
    return QApplication::exec();
}
