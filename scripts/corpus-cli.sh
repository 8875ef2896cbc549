#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Converts every statement of the real-world corpus (../shared/corpus/cases, or QUORVEX_CORPUS_DIR)
# with the quorvex command line, as a user would, and counts how many of each case's expected
# transactions come out of the QIF file with the right date and amount.
#
#   scripts/corpus-cli.sh [--date-order M/D/Y|D/M/Y|Y/M/D|expected] [--verbose] [case ...]
#
# "expected" (the default) sets the input date order the case's expected.json names, as a user
# who knows the statement would. Settings live in a scratch folder; the build is ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="${QUORVEX_BUILD_DIR:-$root/build}/src/quorvex"
corpus="${QUORVEX_CORPUS_DIR:-$root/../shared/corpus/cases}"
[ -x "$binary" ] || { echo "corpus-cli: build first ($binary is missing)" >&2; exit 2; }
exec python3 - "$binary" "$corpus" "$@" <<'PY'
import collections, datetime, json, os, subprocess, sys, tempfile

binary, corpus, *args = sys.argv[1:]
order, verbose, only = "expected", False, []
while args:
    a = args.pop(0)
    if a == "--date-order": order = args.pop(0)
    elif a == "--verbose": verbose = True
    else: only.append(a)
orders = {"MDY": "M/D/Y", "DMY": "D/M/Y", "YMD": "Y/M/D"}

def qif_records(path):
    text = open(path, "rb").read()
    text = text[3:].decode("utf-8", "replace") if text.startswith(b"\xef\xbb\xbf") else text.decode("cp1252", "replace")
    recs, cur = [], {}
    for line in text.split("\r\n"):
        if line == "^":
            recs.append(cur); cur = {}
        elif line and not line.startswith("!") and line[0] not in cur:
            cur[line[0]] = line[1:]
    return recs

def qif_key(r):
    try:
        d = datetime.datetime.strptime(r.get("D", ""), "%m/%d'%Y").date()
    except ValueError:
        d = None
    try:
        amount = round(float(r.get("T", "").replace(",", "")), 2)
    except ValueError:
        amount = None
    return (d, amount)

totals = collections.Counter()
cases = sorted(c for c in os.listdir(corpus) if not only or c in only)
for case in cases:
    folder = os.path.join(corpus, case)
    inputs = [f for f in os.listdir(folder) if f.startswith("input.")]
    if not inputs:
        continue
    expected = json.load(open(os.path.join(folder, "expected.json"), encoding="utf-8"))
    want = collections.Counter((datetime.date.fromisoformat(t["date"]), round(float(t["amount"]), 2))
                               for t in expected["transactions"])
    chosen = orders.get(expected.get("date_order"), "M/D/Y") if order == "expected" else order
    with tempfile.TemporaryDirectory() as scratch:
        settings = os.path.join(scratch, "config", "Ledgerwick")
        os.makedirs(settings)
        with open(os.path.join(settings, "Quorvex.ini"), "w") as ini:
            ini.write(f"[main]\ninputdateformat={chosen}\n")
        env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"), LC_ALL="C.UTF-8")
        out = os.path.join(scratch, "out.qif")
        run = subprocess.run([binary, os.path.join(folder, inputs[0]), out], env=env, capture_output=True, text=True)
        got = collections.Counter(qif_key(r) for r in qif_records(out)) if os.path.exists(out) else collections.Counter()
    found = sum((want & got).values())
    extra = sum(got.values()) - found
    # A truth marked INCOMPLETE skips real rows and lists them as uncovered dated lines (cut short
    # before their amounts): a record on the date of such a line is no extra.
    meta = json.load(open(os.path.join(folder, "meta.json"), encoding="utf-8"))
    if "INCOMPLETE" in meta.get("notes", ""):
        surplus = got - want
        for line in expected.get("uncovered_dated_lines", []):
            key = next((k for k in surplus if k[0] and line["text"].startswith(k[0].isoformat())), None)
            if key:
                surplus[key] -= 1
                surplus += collections.Counter()
                extra -= 1
    totals.update(cases=1, expected=sum(want.values()), found=found, extra=extra,
                  perfect=int(found == sum(want.values()) and extra == 0), **{f"exit{run.returncode}": 1})
    if verbose or found < sum(want.values()):
        print(f"{case:40s} exit {run.returncode}  found {found}/{sum(want.values())}  extra {extra}  ({chosen})")
print(f"cases {totals['cases']}, all right {totals['perfect']}; transactions found {totals['found']} of "
      f"{totals['expected']}, extra records {totals['extra']}; exit codes "
      + ", ".join(f"{k[4:]}: {v}" for k, v in sorted(totals.items()) if k.startswith("exit")))
PY
