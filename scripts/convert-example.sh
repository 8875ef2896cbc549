#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Installs what the program needs to build and run, builds the program alone (scripts/setup.sh
# --quick: no tests, no benchmarks), then converts the bundled example statement to QIF with the
# command line and tells where the file went.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUORVEX_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" --quick

statement="$root/examples/checking-march-2024.csv"
output="$build/examples/checking-march-2024.qif"
mkdir -p "$(dirname "$output")"
status=0
"$build/src/quorvex" "$statement" "$output" || status=$?
if [ "$status" -ne 0 ]; then
    echo "convert-example: quorvex ended with exit code $status" >&2
    exit "$status"
fi
echo
echo "Converted $statement"
echo "QIF file:  $output ($(grep -c '^\^' "$output") transactions)"
echo
head -n 12 "$output"
echo "..."
