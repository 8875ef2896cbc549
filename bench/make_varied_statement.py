#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Writes a checking-account statement whose descriptions vary as real ones do: bank phrases,
# hundreds of merchants with store, card and reference numbers and cities, so that well over 80 %
# of the descriptions are distinct. The same arguments give the same bytes on every run.
#
#   bench/make_varied_statement.py [--layout plain|mixed] [--xlsx] rows path
#
# plain: Date, Description, Check Number, Amount, Balance (the layout of make_statement.py).
# mixed: Date, Description, Memo, Category, Check Number, Debit, Credit, Balance; memos and
#        categories on some rows only, debits and credits in their own columns.
# --xlsx writes a workbook (shared strings, numbers as numbers, dates as text) instead of CSV.
import argparse
import datetime
import random
import zipfile
from xml.sax.saxutils import escape

STEMS = ["KROGER", "SAFEWAY", "WALGREENS", "CVS PHARMACY", "SHELL OIL", "CHEVRON", "EXXONMOBIL",
         "STARBUCKS", "DUNKIN", "MCDONALD'S", "CHIPOTLE", "PANERA BREAD", "TARGET", "WALMART",
         "COSTCO WHSE", "HOME DEPOT", "LOWE'S", "BEST BUY", "AMAZON MKTPLACE", "APPLE.COM/BILL",
         "NETFLIX.COM", "SPOTIFY USA", "UBER TRIP", "LYFT RIDE", "DELTA AIR", "UNITED AIRLINES",
         "MARRIOTT", "HILTON HOTELS", "PETSMART", "TRADER JOE'S", "WHOLE FOODS MKT", "ALDI",
         "PUBLIX", "HEB", "MEIJER", "SPEEDWAY", "CIRCLE K", "7-ELEVEN", "DOLLAR TREE", "IKEA",
         "OFFICE DEPOT", "STAPLES", "GAP", "OLD NAVY", "NORDSTROM", "MACY'S", "KOHL'S", "TJ MAXX",
         "ROSS STORES", "BARNES & NOBLE"]
QUALIFIERS = ["", " EXPRESS", " MARKET", " #", " STORE", " STN", " OUTLET", " ONLINE", " CAFE",
              " SUPERCENTER"]
CITIES = [("SPRINGFIELD", "IL"), ("PORTLAND", "OR"), ("AUSTIN", "TX"), ("DENVER", "CO"),
          ("BOSTON", "MA"), ("SEATTLE", "WA"), ("MADISON", "WI"), ("RALEIGH", "NC"),
          ("TUCSON", "AZ"), ("OMAHA", "NE"), ("COLUMBUS", "OH"), ("ATLANTA", "GA"),
          ("BOISE", "ID"), ("RENO", "NV"), ("TAMPA", "FL"), ("DAYTON", "OH"), ("FRESNO", "CA"),
          ("ALBANY", "NY"), ("MOBILE", "AL"), ("EUGENE", "OR"), ("PEORIA", "IL"), ("AKRON", "OH"),
          ("SALEM", "MA"), ("OGDEN", "UT"), ("PROVO", "UT"), ("TOPEKA", "KS"), ("BANGOR", "ME"),
          ("DULUTH", "MN"), ("FARGO", "ND"), ("BILLINGS", "MT")]
CARD_PHRASES = ["POS PURCHASE", "DEBIT CARD PURCHASE", "CHECKCARD", "PURCHASE AUTHORIZED ON",
                "RECURRING PAYMENT", "POS DEBIT", "CARD PURCHASE WITH PIN"]
TRANSFER_PHRASES = ["ONLINE TRANSFER TO SAVINGS XXXXXX", "ONLINE TRANSFER FROM CHK XXXXXX",
                    "ZELLE PAYMENT TO", "ZELLE PAYMENT FROM", "ACH DEBIT", "ACH CREDIT",
                    "WIRE TRANSFER REF", "MOBILE DEPOSIT REF"]
PEOPLE = ["J SMITH", "MARIA GARCIA", "LEE WONG", "A JOHNSON", "P MILLER", "K DAVIS", "R WILSON"]
EMPLOYERS = ["ACME MANUFACTURING", "GLOBEX CORP", "INITECH INC", "UMBRELLA HEALTH",
             "STARK LOGISTICS"]
CATEGORIES = ["Groceries", "Auto:Fuel", "Dining", "Shopping", "Travel", "Utilities", "Salary",
              "Transfer", "Health", "Home"]


def merchants():
    rng = random.Random(11)
    names = []
    for stem in STEMS:
        for qualifier in rng.sample(QUALIFIERS, 6):
            names.append(stem + qualifier)
    return names  # 300 merchants


def description(rng, names, day):
    kind = rng.random()
    if kind < 0.70:
        merchant = rng.choice(names)
        if merchant.endswith("#"):
            merchant += str(rng.randint(10, 9999))
        elif rng.random() < 0.6:
            merchant += " " + str(rng.randint(100, 99999))
        city, state = rng.choice(CITIES)
        phrase = rng.choice(CARD_PHRASES)
        card = f"CARD {rng.randint(1000, 9999)}"
        if phrase == "PURCHASE AUTHORIZED ON":
            return f"{phrase} {day:%m/%d} {merchant} {city} {state} S{rng.randint(10**11, 10**12 - 1)} {card}"
        return f"{phrase} {merchant} {city} {state} {card}"
    if kind < 0.90:
        phrase = rng.choice(TRANSFER_PHRASES)
        tail = rng.choice(PEOPLE) if "ZELLE" in phrase else str(rng.randint(1000, 9999))
        return f"{phrase} {tail} REF #{rng.randint(10**9, 10**10 - 1)}"
    if kind < 0.95:
        return f"DIRECT DEP {rng.choice(EMPLOYERS)} PAYROLL PPD ID: {rng.randint(10**9, 10**10 - 1)}"
    if kind < 0.98:
        return "CHECK"
    return rng.choice(["MONTHLY SERVICE FEE", "INTEREST PAYMENT", "ATM WITHDRAWAL", "OVERDRAFT FEE"])


def rows(count):
    rng = random.Random(7)
    names = merchants()
    day = datetime.date(2015, 1, 1)
    balance = 10000.0
    for i in range(count):
        text = description(rng, names, day)
        income = text.startswith(("DIRECT DEP", "ZELLE PAYMENT FROM", "ACH CREDIT", "MOBILE DEPOSIT",
                                  "INTEREST"))
        amount = round(rng.uniform(5, 3000), 2) if income else -round(rng.uniform(1, 400), 2)
        balance = round(balance + amount, 2)
        check = str(1000 + i) if text == "CHECK" else ""
        memo = f"Ref {rng.randint(100000, 999999)}" if rng.random() < 0.15 else ""
        category = rng.choice(CATEGORIES) if rng.random() < 0.3 else ""
        yield day, text, check, amount, balance, memo, category
        if i % 40 == 39:
            day += datetime.timedelta(days=1)


def table(layout, count):
    if layout == "plain":
        yield ["Date", "Description", "Check Number", "Amount", "Balance"]
        for day, text, check, amount, balance, _, _ in rows(count):
            yield [f"{day:%m/%d/%Y}", text, check, f"{amount:,.2f}", f"{balance:,.2f}"]
    else:
        yield ["Date", "Description", "Memo", "Category", "Check Number", "Debit", "Credit", "Balance"]
        for day, text, check, amount, balance, memo, category in rows(count):
            debit = f"{-amount:.2f}" if amount < 0 else ""
            credit = f"{amount:.2f}" if amount > 0 else ""
            yield [f"{day:%m/%d/%Y}", text, memo, category, check, debit, credit, f"{balance:.2f}"]


def write_csv(path, lines):
    with open(path, "w", newline="") as f:
        for cells in lines:
            f.write(",".join('"' + c.replace('"', '""') + '"' for c in cells) + "\r\n")


def column_name(index):
    return chr(ord("A") + index)


def write_xlsx(path, lines):
    strings, index, sheet = [], {}, []
    for r, cells in enumerate(lines, start=1):
        out = []
        for c, cell in enumerate(cells):
            ref = f"{column_name(c)}{r}"
            if cell == "":
                continue
            if r > 1 and c > 0 and cell.replace(",", "").replace(".", "").lstrip("-").isdigit():
                out.append(f'<c r="{ref}"><v>{cell.replace(",", "")}</v></c>')
                continue
            if cell not in index:
                index[cell] = len(strings)
                strings.append(cell)
            out.append(f'<c r="{ref}" t="s"><v>{index[cell]}</v></c>')
        sheet.append(f'<row r="{r}">{"".join(out)}</row>')
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
    ct = "application/vnd.openxmlformats-officedocument.spreadsheetml"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   f'<Override PartName="/xl/workbook.xml" ContentType="{ct}.sheet.main+xml"/>'
                   f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{ct}.worksheet+xml"/>'
                   f'<Override PartName="/xl/sharedStrings.xml" ContentType="{ct}.sharedStrings+xml"/></Types>')
        z.writestr("_rels/.rels", f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{pkg}">'
                   f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<?xml version="1.0" encoding="UTF-8"?><workbook {ns} xmlns:r="{rel}">'
                   '<sheets><sheet name="Statement" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{pkg}">'
                   f'<Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", f'<?xml version="1.0" encoding="UTF-8"?><worksheet {ns}><sheetData>'
                   + "".join(sheet) + "</sheetData></worksheet>")
        z.writestr("xl/sharedStrings.xml", f'<?xml version="1.0" encoding="UTF-8"?><sst {ns} count="{len(strings)}" '
                   f'uniqueCount="{len(strings)}">' + "".join(f"<si><t>{escape(s)}</t></si>" for s in strings) + "</sst>")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--layout", choices=["plain", "mixed"], default="plain")
    parser.add_argument("--xlsx", action="store_true")
    parser.add_argument("rows", type=int)
    parser.add_argument("path")
    args = parser.parse_args()
    lines = table(args.layout, args.rows)
    (write_xlsx if args.xlsx else write_csv)(args.path, lines)


if __name__ == "__main__":
    main()
