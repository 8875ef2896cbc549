#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Takes pictures of the windows with a corpus statement loaded: the main window at its designed
# size (756 x 491) and maximised, the source and mapping pages, the mapping review dialog, the
# About box, the update dialog, the translation editor and the first-run notice; then the same in
# other languages (German, Russian and Polish unless -l names others; -l all: every built-in
# language). The statements are opened as the command line «quorvex a.csv b.csv» does. Runs under
# Xvfb when it is installed, else on the offscreen platform. Settings go to a temporary home,
# never the user's.
#
#   scripts/screenshots.sh [-l de,ru,pl|all] [statement...]     pictures in build/screenshots/
set -eu

languages=de,ru,pl
if [ "${1:-}" = "-l" ]; then
    [ $# -ge 2 ] || { echo "usage: $0 [-l de,ru,pl|all] [statement...]" >&2; exit 2; }
    languages=$2
    shift 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
# The shared corpus lies beside the main working copy; helpers' copies sit one level deeper.
corpus="$root/../shared/corpus/cases"
[ -d "$corpus" ] || corpus="$root/../../shared/corpus/cases"
if [ $# -eq 0 ]; then
    set -- "$corpus/reds-dcu-checking/input.csv" "$corpus/csv2ofx-schwab-checking/input.csv"
fi
out="$build/screenshots"

[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j2 --target quorvex_screenshots

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"

tool() {
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
        "$build/tools/quorvex_screenshots" "--languages=$languages" "$out" "$@"
}

if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" "$build/tools/quorvex_screenshots" "--languages=$languages" "$out" "$@"
else
    QT_QPA_PLATFORM=offscreen tool "$@"
fi
echo "screenshots in $out"
