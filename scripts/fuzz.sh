#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Builds the fuzz targets (tests/fuzz) with clang, libFuzzer and the address and
# undefined-behaviour sanitizers into their own build folder, then runs each target in turn for
# the given number of seconds (default 60), starting from its corpus in tests/fuzz/corpus.
#     scripts/fuzz.sh [seconds] [target ...]
# New inputs go to <build>/fuzz/corpus/<target>, crashes, leaks, timeouts (> 10 s) and
# out-of-memory inputs (> 2 GB) to <build>/fuzz/artifacts/<target>/, the output of each run to
# <build>/fuzz/logs/<target>.log. A reproducer worth keeping is copied into
# tests/fuzz/corpus/<target>/ as repro-<what-broke>, so that every ctest run replays it.
# Inputs are mutated up to 8 KB (-max_len): larger seeds, such as the 40,000-comma line, are cut
# there while fuzzing and replayed whole by ctest. QUORVEX_FUZZ_FLAGS adds libFuzzer options (e.g. "-fork=1 -ignore_crashes=1" to go on past a
# known finding). Exits 1 when any target found something.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUORVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true

if (($#)); then
    targets=("$@")
else
    targets=()
    for source in "$root"/tests/fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
fi

# -O1 with line tables: the usual trade between fuzzing speed, build time and readable stacks.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
    -DQUORVEX_FUZZ=ON -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
printf '%-14s %12s %8s %8s %6s  %s\n' target executions cov ft seconds result
for t in "${targets[@]}"; do
    corpus="$build/fuzz/corpus/$t"
    artifacts="$build/fuzz/artifacts/$t"
    log="$build/fuzz/logs/$t.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    result=ok
    "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" ${QUORVEX_FUZZ_FLAGS:-} "$corpus" "$root/tests/fuzz/corpus/$t" \
        >"$log" 2>&1 || { result="FOUND: see $log and $artifacts"; failed+=("$t"); }
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
    coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | awk '{print $2, $4}' || true)
    read -r cov ft <<<"${coverage:-- -}"
    printf '%-14s %12s %8s %8s %6s  %s\n' "$t" "${executions:--}" "$cov" "$ft" "$seconds" "$result"
done

if ((${#failed[@]})); then
    echo "fuzz: findings in ${failed[*]}" >&2
    exit 1
fi
