#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Takes pictures of the windows with a corpus statement loaded: the main window at its designed
# size (756 x 491) and maximised, the mapping page, the mapping review dialog, the About box and
# the first-run notice. Runs under Xvfb when it is installed, else on the offscreen platform.
# Settings go to a temporary home, never the user's.
#
#   scripts/screenshots.sh [statement]     pictures in build/screenshots/
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
# The shared corpus lies beside the main working copy; helpers' copies sit one level deeper.
corpus="$root/../shared/corpus/cases"
[ -d "$corpus" ] || corpus="$root/../../shared/corpus/cases"
statement=${1:-"$corpus/reds-dcu-checking/input.csv"}
out="$build/screenshots"

[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j2 --target quorvex_screenshots

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"

# The tool and its settings home, on the given platform.
shoot() {
    env QT_QPA_PLATFORM="$1" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" \
        "$build/tools/quorvex_screenshots" "$out" "$statement"
}

if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_RUNTIME_DIR="$home" "$build/tools/quorvex_screenshots" "$out" "$statement"
else
    shoot offscreen
fi
echo "screenshots in $out"
