#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# completion_test.sh <completion script>: runs the completion function on a table of command lines
# in a temporary folder with its own profile folder and compares the offered words.
set -u
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p "config/Ledgerwick/CSV Mappings" "ini-beside/CSV Mappings" statements
touch "config/Ledgerwick/CSV Mappings/My Bank.csvmap" "config/Ledgerwick/CSV Mappings/Visa.CSVMAP" \
      "config/Ledgerwick/CSV Mappings/notes.txt" "ini-beside/Quorvex.ini" "ini-beside/CSV Mappings/Local.csvmap" \
      march.csv april.TXT book.xls book2.XLSX out.qif letter.pdf noextension
# shellcheck source=/dev/null
source "$script" || exit 1
declare -F _quorvex >/dev/null || { echo "FAIL: $script defines no _quorvex"; exit 1; }

failures=0
# complete <expected words, sorted, separated by |> <XDG_CONFIG_HOME> <words of the line...>
# The last word is the one being completed.
check()
{
    local name=$1 expected=$2 config=$3
    shift 3
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    XDG_CONFIG_HOME=$config _quorvex
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL $name: expected [$expected], got [$got]"
        failures=$((failures + 1))
    fi
}

cfg=$work/config
check "options" "--check|--help|--skip-exported|--version" "$cfg" quorvex --
check "profiles and files first" "My Bank|Visa|april.TXT|book.xls|book2.XLSX|config|ini-beside|march.csv|out.qif|statements" "$cfg" quorvex ""
check "profile by its start" "My Bank" "$cfg" quorvex M
check "profile folder beside Quorvex.ini" "Local" "$work/ini-beside" quorvex L
check "profiles and files after --skip-exported" "My Bank|Visa|april.TXT|book.xls|book2.XLSX|config|ini-beside|march.csv|out.qif|statements" "$cfg" quorvex --skip-exported ""
check "no profiles after --skip-exported and a profile" "march.csv" "$cfg" quorvex --skip-exported Visa m
check "no profiles after the first word" "march.csv" "$cfg" quorvex Visa m
check "statements and QIF after a profile" "april.TXT|book.xls|book2.XLSX|config|ini-beside|march.csv|out.qif|statements" "$cfg" quorvex Visa march.csv ""
check "check: QIF files and folders" "config|ini-beside|out.qif|statements" "$cfg" quorvex --check ""
check "check: nothing after the target" "" "$cfg" quorvex --check out.qif GnuCash ""
check "check: --statement after the file" "--statement" "$cfg" quorvex --check out.qif --s
check "check: --statement after the target" "--statement" "$cfg" quorvex --check out.qif GnuCash -
check "check: a profile or statements after --statement" "My Bank|Visa|april.TXT|book.xls|book2.XLSX|config|ini-beside|march.csv|statements" "$cfg" quorvex --check out.qif --statement ""
check "check: statements after the profile" "april.TXT|book.xls|book2.XLSX|config|ini-beside|march.csv|statements" "$cfg" quorvex --check out.qif GnuCash --statement Visa ""
check "nothing after --help" "" "$cfg" quorvex --help ""
check "files in a folder" "" "$cfg" quorvex statements/
check "relative XDG_CONFIG_HOME is ignored" "" "relative" quorvex My

((failures == 0)) || exit 1
echo "completion: all cases pass"
