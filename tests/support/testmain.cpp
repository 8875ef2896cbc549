// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "support/qtprinters.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QuorvexTest::UseEnglishLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
