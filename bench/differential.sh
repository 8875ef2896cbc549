#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Converts the same statements with two builds of the command line and fails on any difference in
# the QIF bytes, the messages on standard error, the exit code or the rows the export history
# remembered (read with sqlite3 when it is installed). Used to show that a speed change
# keeps every output as it was.
#
#   bench/differential.sh reference-quorvex [candidate-quorvex]   (candidate: build-release/src/quorvex)
#
# Statements: every corpus case (QUORVEX_CORPUS_DIR, else ../shared/corpus/cases), the repeating
# statement of make_statement.py, and the varied statements of make_varied_statement.py (plain and
# mixed layouts, CSV and XLSX, several input files in one run). Each is converted under several
# settings: targets with their own date, decimal and encoding rules, a chosen output date pattern,
# the UTF-8 output encoding, charges shown as positive, no cleared flag, and mapping rules that
# rewrite payees, give categories and rename the statement's categories (records with categories,
# memos, check numbers and mapped payees for the QIF writer).
# Every corpus CSV is also written as the XLSX workbooks of make_xlsx_variants.py (shared and
# inline strings, rich text, references, formulas, serial dates, cells without references,
# indented XML) and converted with the test fixtures' XLSX under the default settings.
# QUORVEX_DIFF_ROWS sets the size of the generated statements (default 20000).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
reference="${1:?usage: differential.sh reference-quorvex [candidate-quorvex]}"
candidate="${2:-$root/build-release/src/quorvex}"
# Conversions run inside their own folders, so both programs are named by absolute paths.
reference=$(realpath -e "$reference") && candidate=$(realpath -e "$candidate") ||
    { echo "differential: no such program" >&2; exit 2; }
corpus="${QUORVEX_CORPUS_DIR:-$root/../shared/corpus/cases}"
rows="${QUORVEX_DIFF_ROWS:-20000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

mkdir -p "$work/in"
python3 "$root/bench/make_statement.py" "$rows" "$work/in/repeating.csv"
python3 "$root/bench/make_varied_statement.py" "$rows" "$work/in/varied.csv"
python3 "$root/bench/make_varied_statement.py" --layout mixed "$rows" "$work/in/mixed.csv"
python3 "$root/bench/make_varied_statement.py" --xlsx "$rows" "$work/in/varied.xlsx"
python3 "$root/bench/make_varied_statement.py" --layout mixed --xlsx 3000 "$work/in/mixed.xlsx"
python3 "$root/bench/make_varied_statement.py" --layout mixed 1500 "$work/in/small.csv"

statements=()
for folder in "$corpus"/*/; do
    for input in "$folder"input.*; do
        [ -f "$input" ] && statements+=("$input")
    done
done
[ "${#statements[@]}" -gt 0 ] || { echo "differential: no corpus statements in $corpus" >&2; exit 2; }
variants=()
for input in "${statements[@]}"; do
    case "$input" in
        *.csv)
            python3 "$root/bench/make_xlsx_variants.py" "$input" "$work/in/variants/$(basename "$(dirname "$input")")"
            ;;
    esac
done
for input in "$work"/in/variants/*/*.xlsx "$root"/tests/fixtures/workbooks/*.xlsx; do
    [ -f "$input" ] && variants+=("$input")
done
generated=("$work/in/repeating.csv" "$work/in/varied.csv" "$work/in/mixed.csv" "$work/in/varied.xlsx"
           "$work/in/mixed.xlsx")

# One [main] section per setting; the name is what a failure prints.
settings_names=(default gnucash kmymoney banktivity-iso ynab-utf8 quicken-uk msmoney-nonus-decimals
                cards-uncleared rules)
settings_body() {
    case "$1" in
        default) ;;
        gnucash) echo "FileTarget=GnuCash" ;;
        kmymoney) echo "FileTarget=KMyMoney" ;;
        banktivity-iso) printf 'FileTarget=Banktivity\nDateFormat=YYYY-MM-DD\n' ;;
        ynab-utf8) printf 'FileTarget=YNAB\nqifoutputencoding=UTF-8\n' ;;
        quicken-uk) printf 'FileTarget=Quicken UK\ninputdateformat=D/M/Y\n' ;;
        msmoney-nonus-decimals)
            printf 'FileTarget=old MS Money non US\nqifoutputdecimals=3\nqifoutputdecimalseparator=1\n' ;;
        cards-uncleared) printf 'creditcardswitch=1\nMarkAllCleared=0\npayeememoduplicate=0\n' ;;
        rules)
            printf 'FileTarget=GnuCash\npayeemapping=3\npayeecategorymapping=3\ncategorymapping=2\n'
            printf '[main_payeemapping]\n0=KROGER*=Kroger\n1=*NETFLIX*=Netflix\n2=POS PURCHASE=Card:\n'
            printf '[main_payeecategorymapping]\n0=*SHELL*=Auto:Fuel\n1=*STARBUCKS*=Dining:Coffee\n2=*PAYROLL*=Salary\n'
            printf '[main_categorymapping]\n0=Groceries=Food:Groceries\n1=Trav*=Travel:Other\n' ;;
    esac
}

# Runs one build on the given statements with the given settings; leaves out.qif, err.txt, rc.txt.
convert() {
    local binary="$1" setting="$2" out="$3"
    shift 3
    mkdir -p "$out/home/.config/Ledgerwick"
    { echo "[main]"; settings_body "$setting"; } >"$out/home/.config/Ledgerwick/Quorvex.ini"
    (cd "$out" && HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share" \
        "$binary" "$@" "$out/out.qif" >/dev/null 2>"$out/err.txt"; echo $? >"$out/rc.txt")
    # The messages name the files; the two runs use different folders for their output only.
    sed -i "s|$out|OUT|g" "$out/err.txt"
    # What the export history remembered (without the time of the export).
    local history="$out/home/.local/share/Ledgerwick/Quorvex/export-history.sqlite"
    if [ -f "$history" ] && command -v sqlite3 >/dev/null; then
        sqlite3 "$history" "SELECT x.account, x.date, x.amount, x.payee, x.memo, x.occurrence, e.file
                            FROM exported AS x JOIN exports AS e ON e.id = x.export ORDER BY 1, 2, 3, 4, 5, 6" |
            sed "s|$out|OUT|g" >"$out/history.txt"
    fi
}

compared=0
failed=0
compare() {
    local label="$1" setting="$2"
    shift 2
    rm -rf "$work/a" "$work/b"
    convert "$reference" "$setting" "$work/a" "$@"
    convert "$candidate" "$setting" "$work/b" "$@"
    compared=$((compared + 1))
    local what
    for what in rc.txt err.txt out.qif history.txt; do
        if [ -e "$work/a/$what" ] || [ -e "$work/b/$what" ]; then
            if ! cmp -s "$work/a/$what" "$work/b/$what"; then
                echo "DIFFERENT $what: $label [$setting]"
                failed=$((failed + 1))
                return
            fi
        fi
    done
}

for setting in "${settings_names[@]}"; do
    for input in "${statements[@]}"; do
        compare "$(basename "$(dirname "$input")")" "$setting" "$input"
    done
    for input in "${generated[@]}"; do
        compare "$(basename "$input")" "$setting" "$input"
    done
    compare "several files" "$setting" "$work/in/small.csv" "$work/in/mixed.xlsx" "$work/in/repeating.csv"
done
for input in "${variants[@]}"; do
    compare "$(basename "$(dirname "$input")")/$(basename "$input")" default "$input"
done

echo "differential: $compared conversions compared, $failed different"
[ "$failed" -eq 0 ]
