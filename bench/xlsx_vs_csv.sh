#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# How much longer the quiet command line takes for a statement as XLSX than for the same
# statement as CSV. The statement comes from make_varied_statement.py (shared strings, numbers as
# numbers, dates as text in the XLSX); each build converts both files --runs times, pinned to one
# core, every run with an empty settings and history folder, and prints the median CPU time
# (user + system) of each and their ratio. Give two builds to compare them (before, after).
# With --instructions each conversion runs once under callgrind and the instructions executed are
# printed instead: slow, but the same on a busy machine, where CPU times scatter.
#
#   bench/xlsx_vs_csv.sh [--rows N] [--runs N] [--instructions] [quorvex-binary ...]
#
# rows default to 100000, runs to 5, the binary to build-release/src/quorvex (a Release build;
# built here when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows=100000 runs=5 instructions=0 binaries=()
while [ $# -gt 0 ]; do
    case "$1" in
        --rows) rows="$2"; shift ;;
        --runs) runs="$2"; shift ;;
        --instructions) instructions=1 runs=1 ;;
        *) binaries+=("$1") ;;
    esac
    shift
done
if [ ${#binaries[@]} -eq 0 ]; then
    release="$root/build-release"
    binaries=("$release/src/quorvex")
    if [ ! -x "${binaries[0]}" ]; then
        cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
        cmake --build "$release" -j2 --target quorvex >/dev/null
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
python3 "$root/bench/make_varied_statement.py" "$rows" "$work/statement.csv"
python3 "$root/bench/make_varied_statement.py" --xlsx "$rows" "$work/statement.xlsx"

# One conversion of the file with the binary: its CPU seconds, or its instructions in millions.
measure() {
    local binary="$1" input="$2"
    rm -rf "$work/home"
    mkdir -p "$work/home"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    if [ "$instructions" = 1 ]; then
        GLIBC_TUNABLES=glibc.malloc.hugetlb=0 valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/valgrind.txt" \
            "$binary" "$input" "$work/out.qif" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
        sed -n 's/.*Collected : //p' "$work/valgrind.txt" | awk '{ printf "%.0f\n", $1 / 1e6 }'
        return
    fi
    /usr/bin/time -f "%U %S" -o "$work/time.txt" "${pin[@]}" "$binary" "$input" "$work/out.qif" \
        >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
    awk '{ printf "%.2f\n", $1 + $2 }' "$work/time.txt"
}

# The median of the runs.
median_cpu() {
    local run
    for ((run = 0; run < runs; ++run)); do
        measure "$@"
    done | sort -n | sed -n "$(((runs + 1) / 2))p"
}

if [ "$instructions" = 1 ]; then
    echo "$rows rows, instructions executed (millions)"
    printf "%8s %8s %6s  %s\n" "CSV" "XLSX" ratio binary
else
    echo "$rows rows, median CPU of $runs runs on one core"
    printf "%8s %8s %6s  %s\n" "CSV s" "XLSX s" ratio binary
fi
for binary in "${binaries[@]}"; do
    csv=$(median_cpu "$binary" "$work/statement.csv")
    xlsx=$(median_cpu "$binary" "$work/statement.xlsx")
    printf "%8s %8s %6s  %s\n" "$csv" "$xlsx" "$(awk -v a="$xlsx" -v b="$csv" 'BEGIN { printf "%.2f", a / b }')" "$binary"
done
