// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/windowplacement.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{
struct TPlacementCase
{
    const char *Name;
    QRect Wanted;
    QList<QRect> Screens;
    QRect Expected;
};

const QRect laptop(0, 0, 1600, 1000);
// A second screen to the right, its available area below a 40 px panel.
const QRect right(1600, 40, 1920, 1040);

class WindowPlacementTest : public ::testing::TestWithParam<TPlacementCase>
{
};

TEST_P(WindowPlacementTest, TheWindowLiesOnOneScreenAndFitsIt)
{
    const TPlacementCase &c = GetParam();
    const QRect fitted = WindowPlacement::FitToScreens(c.Wanted, c.Screens);
    EXPECT_EQ(fitted, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        TPlacementCase{"FitsAlready", QRect(100, 80, 1000, 700), {laptop}, QRect(100, 80, 1000, 700)},
        // A size remembered at another scale or on a larger screen.
        TPlacementCase{"TooLarge", QRect(50, 30, 2800, 1400), {laptop}, QRect(0, 0, 1600, 1000)},
        TPlacementCase{"HangsOffTheBottomRight", QRect(1200, 800, 800, 600), {laptop}, QRect(800, 400, 800, 600)},
        TPlacementCase{"AboveAndLeftOfTheScreen", QRect(-300, -50, 800, 600), {laptop}, QRect(0, 0, 800, 600)},
        // The screen it was on is gone: the first screen takes it.
        TPlacementCase{"OnAScreenThatIsGone", QRect(4000, 200, 800, 600), {laptop}, QRect(800, 200, 800, 600)},
        // Mostly on the second screen: it stays there, below the panel.
        TPlacementCase{"MostlyOnTheSecondScreen", QRect(1500, 0, 1000, 700), {laptop, right},
                       QRect(1600, 40, 1000, 700)},
        TPlacementCase{"NoScreensKnown", QRect(10, 10, 5000, 5000), {}, QRect(10, 10, 5000, 5000)}),
    [](const ::testing::TestParamInfo<TPlacementCase> &info) { return std::string(info.param.Name); });
} // namespace
