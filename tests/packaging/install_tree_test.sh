#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# install_tree_test.sh <build folder> <version> <1 when the manual page is built>
# Installs the build into a temporary DESTDIR under /usr and checks what a desktop and a shell find:
# the program runs and names its version; the desktop entry starts an installed program with an
# installed icon and validates; every hicolor size holds a PNG of that size; the metainfo names
# the installed desktop entry and validates; the manual page is the program's --help; the
# completion and the documents are where their tools look.
set -u
build=$1
version=$2
has_manpage=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
usr=$root/usr
id=io.github.quorvex.Quorvex

expected=(
    bin/quorvex
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/bash-completion/completions/quorvex
    share/doc/quorvex/README.md
    share/doc/quorvex/THIRD-PARTY-NOTICES.md
    share/doc/quorvex/copyright
    share/doc/quorvex/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
((has_manpage)) && expected+=(share/man/man1/quorvex.1.gz)
for file in "${expected[@]}"; do
    [[ -f $usr/$file ]] || fail "not installed: /usr/$file"
done
# Nothing lands outside /usr (no /usr/local, no absolute paths of the build machine).
stray=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $stray ]] || fail "installed outside /usr: $stray"

# The program runs from the tree and names its version.
[[ -x $usr/bin/quorvex ]] || fail "/usr/bin/quorvex is not executable"
got=$("$usr/bin/quorvex" --version 2>&1)
[[ $got == "quorvex $version" ]] || fail "--version printed [$got]"

# Each PNG is a PNG of its folder's size (width and height at bytes 16..23 of the IHDR chunk).
for size in "${sizes[@]}"; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $png ]] || continue
    header=$(od -An -tx1 -j0 -N24 "$png" | tr -d ' \n')
    [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
    dims=$((16#${header:32:8}))x$((16#${header:40:8}))
    [[ $dims == "${size}x${size}" ]] || fail "$png is $dims"
done

# The desktop entry starts the installed program with an installed icon, offers the statement
# types, and validates.
desktop=$usr/share/applications/$id.desktop
if [[ -f $desktop ]]; then
    exec_line=$(grep '^Exec=' "$desktop")
    [[ $exec_line == "Exec=quorvex %F" ]] || fail "desktop entry: $exec_line"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [[ -f $usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "desktop entry names the icon [$icon], not installed"
    for type in text/csv text/plain application/vnd.ms-excel \
                application/vnd.openxmlformats-officedocument.spreadsheetml.sheet; do
        grep -q "^MimeType=.*$type;" "$desktop" || fail "desktop entry lacks $type"
    done
    # A translation for each built-in language (English is the untranslated entry).
    for locale in de en_CA es fr it pl pt ru uk; do
        for key in GenericName Comment; do
            grep -q "^$key\[$locale\]=" "$desktop" || fail "desktop entry lacks $key[$locale]"
        done
    done
    if command -v desktop-file-validate >/dev/null 2>&1; then
        out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
        [[ -z $out ]] || fail "desktop-file-validate: $out"
    fi
fi

# The metainfo names the installed desktop entry and validates (without the network: the
# screenshots' addresses are not fetched).
metainfo=$usr/share/metainfo/$id.metainfo.xml
if [[ -f $metainfo ]]; then
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
    if command -v appstreamcli >/dev/null 2>&1; then
        out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    fi
fi

# The manual page is made from --help: every option and every exit code it lists is in the page,
# and the build machine's home is not.
if ((has_manpage)) && [[ -f $usr/share/man/man1/quorvex.1.gz ]]; then
    page=$(zcat "$usr/share/man/man1/quorvex.1.gz" | sed 's/\\-/-/g; s/\\f[BIRP]//g; s/\\,//g; s/\\\///g')
    help=$(XDG_CONFIG_HOME=/nowhere "$usr/bin/quorvex" --help)
    for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
        grep -q -- "$option" <<<"$page" || fail "manual page lacks $option"
    done
    while read -r code text; do
        grep -qF -- "$text" <<<"$page" || fail "manual page lacks exit code $code: $text"
    done < <(sed -n '/^Exit codes:/,$p' <<<"$help" | grep -E '^  [0-9]+ ')
    [[ $page == *"$HOME"* && $HOME != / ]] && fail "manual page holds the build machine's home $HOME"
    grep -q "~/.config/Ledgerwick/Quorvex.ini" <<<"$page" || fail "manual page does not name the settings file"
fi

# The completion registers itself for quorvex.
bash -c "source '$usr/share/bash-completion/completions/quorvex' && complete -p quorvex" >/dev/null 2>&1 \
    || fail "the completion does not register for quorvex"

((failures == 0)) || exit 1
echo "install tree: all checks pass"
