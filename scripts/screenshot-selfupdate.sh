#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Saves the Auto Update dialog in the middle of a download (served by the GUI test's local update
# service) as <folder>/selfupdate-download.png. Offscreen by default; QT_QPA_PLATFORM=xcb under
# xvfb-run shows it through a real X server.
#   scripts/screenshot-selfupdate.sh [folder]     (default: ./screenshots)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUORVEX_BUILD_DIR:-$root/build}"
out=$(mkdir -p "${1:-$root/screenshots}" && cd "${1:-$root/screenshots}" && pwd)

cmake --build "$build" -j2 --target test_gui >/dev/null
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" QUORVEX_SCREENSHOT_DIR="$out" \
    "$build/tests/gui/test_gui" --gtest_filter='CheckForUpdatesTest.LaterDuringTheDownloadStopsItAndReportsNoUpdate'
echo "$out/selfupdate-download.png"
