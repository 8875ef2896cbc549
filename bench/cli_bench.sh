#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Times a quiet command-line conversion of a generated bank statement on one core.
#
#   bench/cli_bench.sh [rows]        (default 100000)
#
# Builds the Release binary into build-release/ (QUORVEX_RELEASE_DIR), writes a checking-account
# CSV of the given number of rows (date, description, check number, amount, balance), converts it
# with settings in a scratch folder, pinned to one core with taskset, and prints the wall time and
# the peak memory that /usr/bin/time -v reports, plus the number of records written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows="${1:-100000}"
release="${QUORVEX_RELEASE_DIR:-$root/build-release}"

cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$release" -j2 --target quorvex >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
statement="$work/statement-$rows.csv"
python3 "$root/bench/make_statement.py" "$rows" "$statement"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
/usr/bin/time -v "${pin[@]}" "$release/src/quorvex" "$statement" "$work/out.qif" 2>"$work/time.txt" || {
    cat "$work/time.txt" >&2
    exit 1
}
echo "rows:            $rows ($(du -h "$statement" | cut -f1))"
echo "records written: $(grep -c '^\^' "$work/out.qif")"
grep -E "Elapsed \(wall clock\)|Maximum resident set size|User time|System time" "$work/time.txt" | sed 's/^\s*//'
