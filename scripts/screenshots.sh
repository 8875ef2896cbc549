#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Takes pictures of the windows with a corpus statement loaded: the main window at its designed
# size (756 x 491) and maximised, the source and mapping pages, the mapping review dialog, the
# About box, the update dialog, the translation editor, the first-run notice, a failed Convert's
# message and a successful Convert's confirmation; then the same in
# other languages (German, Russian and Polish unless -l names others; -l all: every built-in
# language). The statements are opened as the command line «quorvex a.csv b.csv» does. Runs under
# Xvfb when it is installed, else on the offscreen platform. Settings go to a temporary home,
# never the user's.
#
# -s WxH sets the screen size (1366x768 unless given) and -x N the scale factor (QT_SCALE_FACTOR),
# the pictures then going to build/screenshots/WxH@Nx/: "-s 1600x1000" and "-s 1600x1000 -x 2"
# picture a 1600 x 1000 screen at normal and at double scale.
#
#   scripts/screenshots.sh [-l de,ru,pl|all] [-s WxH] [-x N] [statement...]   pictures in build/screenshots/
set -eu

usage() {
    echo "usage: $0 [-l de,ru,pl|all] [-s WxH] [-x N] [statement...]" >&2
    exit 2
}
languages=de,ru,pl
screen=
scale=
while [ $# -gt 0 ]; do
    case $1 in
    -l) [ $# -ge 2 ] || usage; languages=$2; shift 2 ;;
    -s) [ $# -ge 2 ] || usage; screen=$2; shift 2 ;;
    -x) [ $# -ge 2 ] || usage; scale=$2; shift 2 ;;
    *) break ;;
    esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
# The shared corpus lies beside the main working copy; helpers' copies sit one level deeper.
corpus="$root/../shared/corpus/cases"
[ -d "$corpus" ] || corpus="$root/../../shared/corpus/cases"
if [ $# -eq 0 ]; then
    set -- "$corpus/reds-dcu-checking/input.csv" "$corpus/csv2ofx-schwab-checking/input.csv"
fi
out="$build/screenshots"
if [ -n "$screen$scale" ]; then
    out="$out/${screen:-1366x768}@${scale:-1}x"
fi

[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j2 --target quorvex_screenshots

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"

scaling=
[ -z "$scale" ] || scaling="QT_SCALE_FACTOR=$scale"
tool() {
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" $scaling \
        "$build/tools/quorvex_screenshots" "--languages=$languages" "$out" "$@"
}

if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 ${screen:-1366x768}x24" env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" $scaling "$build/tools/quorvex_screenshots" "--languages=$languages" "$out" "$@"
else
    # The offscreen platform's screen is 800 x 600 unless its configuration file says otherwise.
    config="$home/screen.json"
    size=${screen:-1366x768}
    printf '{"screens": [{"name": "shot", "x": 0, "y": 0, "width": %s, "height": %s}]}\n' \
        "${size%x*}" "${size#*x}" >"$config"
    QT_QPA_PLATFORM="offscreen:configfile=$config" tool "$@"
fi
echo "screenshots in $out"
