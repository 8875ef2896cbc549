#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Installs the Debian packages the project builds and tests with (skipped when all are present),
# then configures and builds into ./build. Idempotent: a second run only rebuilds what changed.
#
#   scripts/setup.sh           everything: the program, the tests, the benchmarks, the tools
#   scripts/setup.sh --quick   only what the program needs to build and run, and only the program
set -euo pipefail

quick=0
[ "${1:-}" = "--quick" ] && quick=1

# Enough to build and run the program.
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev
    zlib1g-dev libminizip-dev libcurl4-openssl-dev libsodium-dev
    libuchardet-dev
    libqt6sql6-sqlite libsqlite3-dev  # the export history (Qt SQL's SQLite driver, and SQLite's own interface on its connection)
)
# The tests, benchmarks, tools and the Debian package.
if ((!quick)); then
    packages+=(
        ccache qt6-base-dev-tools qt6-translations-l10n
        libgtest-dev libgmock-dev libbenchmark-dev
        python3-openpyxl python3-xlwt
        xvfb xauth fonts-dejavu-core
        skrooge  # its skroogeconvert reads the QIF written for Skrooge back in the tests
        # the manual page, the package and the checks of the desktop files
        help2man dpkg-dev file lintian desktop-file-utils appstream
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUORVEX_BUILD_DIR:-$root/build}"
if ((quick)); then
    # A unity build: the first build of the program alone takes well under half the time.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" \
        -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
    cmake --build "$build" --target quorvex
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
        -DQUORVEX_BUILD_TESTS=ON -DQUORVEX_BUILD_BENCHMARKS=ON -DCMAKE_UNITY_BUILD=OFF >/dev/null
    cmake --build "$build"
fi
