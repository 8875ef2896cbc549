#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# How the quiet command line scales with the statement's size: for each row count it prints the
# rows, the CPU time (user + system), the wall time and the peak memory of one conversion of an
# auto-recognised CSV statement, pinned to one core.
#
#   bench/cli_scaling.sh [--repeating] [--xlsx] [--runs N] [--binary path] [rows ...]
#
# rows default to 10000 100000 1000000 3000000. The statements come from make_varied_statement.py
# (over 90 % distinct descriptions; --repeating uses the ten descriptions of make_statement.py).
# --runs N converts each statement N times and prints the median CPU run (default 1).
# The binary defaults to build-release/src/quorvex (a Release build; built here when missing).
# The runs are pinned to one core; the program may still start a second thread there (the export
# history is recorded while the QIF file is written): QUORVEX_THREADS=1 in the environment keeps it
# to one thread.
# When hledger is on the PATH, a 100,000-row statement is also converted by it for comparison.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="" generator="$root/bench/make_varied_statement.py" extension=csv format=() runs=1 sizes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --repeating) generator="$root/bench/make_statement.py" ;;
        --xlsx) extension=xlsx format=(--xlsx) ;;
        --runs) runs="$2"; shift ;;
        --binary) binary="$2"; shift ;;
        *) sizes+=("$1") ;;
    esac
    shift
done
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000 3000000)
if [ -z "$binary" ]; then
    release="$root/build-release"
    binary="$release/src/quorvex"
    if [ ! -x "$binary" ]; then
        cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
        cmake --build "$release" -j2 --target quorvex >/dev/null
    fi
fi
[ "$extension" = xlsx ] && [ "$generator" != "$root/bench/make_varied_statement.py" ] &&
    { echo "cli_scaling: --xlsx needs the varied statements" >&2; exit 64; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)

# Prints "cpu wall peak-MiB" of one run of the command.
measure() {
    /usr/bin/time -f "%U %S %e %M" -o "$work/time.txt" "${pin[@]}" "$@" >/dev/null 2>"$work/err.txt" ||
        { cat "$work/err.txt" >&2; exit 1; }
    awk '{ printf "%.2f %.2f %.0f\n", $1 + $2, $3, $4 / 1024 }' "$work/time.txt"
}

printf "%10s %8s %8s %10s %s\n" rows "CPU s" "wall s" "peak MiB" "records"
for rows in "${sizes[@]}"; do
    statement="$work/statement-$rows.$extension"
    if [ "$generator" = "$root/bench/make_statement.py" ]; then
        python3 "$generator" "$rows" "$statement"
    else
        python3 "$generator" "${format[@]}" "$rows" "$statement"
    fi
    for ((run = 0; run < runs; ++run)); do
        measure "$binary" "$statement" "$work/out.qif"
    done | sort -n | sed -n "$(((runs + 1) / 2))p" >"$work/median.txt"
    read -r cpu wall peak <"$work/median.txt"
    printf "%10s %8s %8s %10s %s\n" "$rows" "$cpu" "$wall" "$peak" "$(grep -c '^\^' "$work/out.qif")"
    rm -f "$statement"
done

if command -v hledger >/dev/null; then
    statement="$work/hledger-100000.csv"
    python3 "$generator" 100000 "$statement"
    printf 'skip 1\nfields date, description, code, amount, _\ndate-format %%m/%%d/%%Y\naccount1 assets:checking\n' \
        >"$statement.rules"
    read -r cpu wall peak < <(measure hledger -f "$statement" --rules-file "$statement.rules" print)
    read -r qcpu qwall qpeak < <(measure "$binary" "$statement" "$work/out.qif")
    echo "100,000 rows, hledger print: CPU $cpu s, wall $wall s, $peak MiB;" \
        "quorvex: CPU $qcpu s, wall $qwall s, $qpeak MiB"
fi
