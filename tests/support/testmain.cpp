// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/history/exporthistory.h"

#include "support/qtprinters.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Every conversion a test writes goes into an export history of this run alone: no test sees
    // the user's or another test's exports.
    QTemporaryDir history;
    if (!history.isValid())
        return 2;
    TExportHistory::SetLocation(history.filePath(QStringLiteral("export-history.sqlite")));
    QuorvexTest::UseEnglishLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
