#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Times quiet command-line conversions of statements made of very wide lines, where splitting,
# joining and recognising a line must stay linear in its length and field count.
#
#   bench/wide_line_bench.sh
#
# Builds the Release binary into build-release/ (QUORVEX_RELEASE_DIR), writes each input below
# into a scratch folder, converts it with settings in that folder, pinned to one core with
# taskset, and prints the exit code, user time, wall time and peak memory of each run. None of
# these inputs holds a transaction, so exit code 1 is the expected end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release="${QUORVEX_RELEASE_DIR:-$root/build-release}"

cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$release" -j2 --target quorvex >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
inputs = {
    "commas-40k": "," * 40000 + "\n",
    "numbers-100k": ",".join(["12345678.9"] * 100000) + "\n",
    "quoted-100k": ",".join(['"1234567"'] * 100000) + "\n",
    "quotes-1m": '"' * 1000000 + "\n",
    "commas-1m": "," * 1000000 + "\n",
    "names-100k": ",".join("Col%d" % i for i in range(100000)) + "\n"
                  + ",".join(["1.5"] * 100000) + "\n" + ",".join(["2.5"] * 100000) + "\n",
    "stray-quotes-100k": "".join('%d,"Diner,-1.25\n' % i for i in range(100000)),
}
for name, text in inputs.items():
    with open(f"{work}/{name}.csv", "w") as f:
        f.write(text)
PY

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
printf '%-20s %8s %5s %8s %8s %9s\n' input size exit user wall "peak KB"
for statement in "$work"/*.csv; do
    name=$(basename "$statement" .csv)
    code=0
    /usr/bin/time -f '%U %e %M' -o "$work/time.txt" "${pin[@]}" "$release/src/quorvex" "$statement" \
        "$work/out.qif" >/dev/null 2>&1 || code=$?
    # A non-zero exit adds a line of its own before the figures.
    read -r user wall peak < <(tail -n 1 "$work/time.txt")
    printf '%-20s %8s %5s %8s %8s %9s\n' "$name" "$(du -h "$statement" | cut -f1)" "$code" "$user" "$wall" "$peak"
    rm -f "$work/out.qif"
done
