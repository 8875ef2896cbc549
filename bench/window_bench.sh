#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# How long the main window freezes on a large statement: loading, dragging the grids to their
# end, sorting by column captions, opening the mapping dialog, reloading.
#
#   bench/window_bench.sh [rows]        (default 1000000)
#
# Builds bench_window in Release into build-release/ (QUORVEX_RELEASE_DIR), writes the generated
# checking-account statement of that many rows, runs the window on the offscreen platform with
# settings in a scratch folder, and prints the longest event-loop gap of every action, then the
# wall time and peak memory that /usr/bin/time -v reports for the whole run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows="${1:-1000000}"
release="${QUORVEX_RELEASE_DIR:-$root/build-release}"

cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$release" -j2 --target bench_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
statement="$work/statement-$rows.csv"
python3 "$root/bench/make_statement.py" "$rows" "$statement"
echo "rows: $rows ($(du -h "$statement" | cut -f1))"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
/usr/bin/time -v "$release/bench/bench_window" "$statement" 2>"$work/time.txt" || {
    cat "$work/time.txt" >&2
    exit 1
}
grep -E "Elapsed \(wall clock\)|Maximum resident set size" "$work/time.txt" | sed 's/^\s*//'
