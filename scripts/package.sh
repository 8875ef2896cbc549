#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Builds the Debian package quorvex_<version>_<arch>.deb into the project folder (or
# $QUORVEX_PACKAGE_DIR): a Release build of the program alone in build-deb/, without the self-update
# (the package manager updates it), then CPack. Prints the package's control data and contents and,
# where lintian is installed, its findings.
#
#   scripts/package.sh          then: sudo apt install ./quorvex_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUORVEX_DEB_BUILD_DIR:-$root/build-deb}"
destination="${QUORVEX_PACKAGE_DIR:-$root}"

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev zlib1g-dev libminizip-dev
          libcurl4-openssl-dev libsodium-dev libuchardet-dev libsqlite3-dev help2man dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "package: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound at
# start); the debug information is left out, as the package's program is stripped anyway.
export DEB_BUILD_MAINT_OPTIONS="hardening=+bindnow"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed -e 's/\(^\| \)-g\( \|$\)/ /')"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCHMARKS=OFF -DQUORVEX_SELF_UPDATE=OFF \
    -DQUORVEX_INSTALL_LICENSE=OFF >/dev/null
cmake --build "$build" --target quorvex quorvex_manpage quorvex_changelog
# Files keep the permissions they have in the tree; a umask of 077 must not make them private.
umask 022
(cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
deb=$(ls -t "$build"/package/quorvex_*.deb | head -n 1)
mkdir -p "$destination"
cp "$deb" "$destination/"
deb="$destination/$(basename "$deb")"

echo "== $deb"
dpkg-deb --info "$deb"
echo "== contents"
dpkg-deb --contents "$deb"
if command -v lintian >/dev/null 2>&1; then
    echo "== lintian"
    # Errors and warnings fail the run; the informational tags left are explained in
    # packaging/README.md.
    lintian --info --fail-on error,warning "$deb"
fi
echo "package: $deb"
