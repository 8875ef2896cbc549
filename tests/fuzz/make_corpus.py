#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
"""Writes the seed inputs of the fuzz targets into corpus/<target>/seed-*.

Seeds are small inputs written here or taken from the test fixtures; the reproducers found by
fuzzing (repro-*) are committed beside them by hand and never rewritten by this script. The first
byte of an input is a selector for the targets that take one (see each fuzz_<target>.cpp).
Run it again only to change the seeds:
    /usr/bin/python3 tests/fuzz/make_corpus.py
"""
import io
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures", "workbooks")
LANGUAGES = os.path.join(HERE, "..", "..", "src", "core", "i18n", "languages")


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


def workbook_stream(cfb):
    """The 'Workbook' stream of a compound file with 512-byte sectors, read from its FAT."""
    sector = 1 << struct.unpack_from("<H", cfb, 30)[0]
    fat_sectors = struct.unpack_from("<109i", cfb, 76)
    count = struct.unpack_from("<I", cfb, 44)[0]
    fat = []
    for s in fat_sectors[:count]:
        fat += struct.unpack_from("<%di" % (sector // 4), cfb, 512 + s * sector)

    def chain(first):
        data = b""
        while first >= 0:
            data += cfb[512 + first * sector:512 + (first + 1) * sector]
            first = fat[first]
        return data

    directory = chain(struct.unpack_from("<i", cfb, 48)[0])
    for offset in range(0, len(directory), 128):
        length = struct.unpack_from("<H", directory, offset + 64)[0]
        name = directory[offset:offset + max(length - 2, 0)].decode("utf-16-le")
        if name in ("Workbook", "Book"):
            start, size = struct.unpack_from("<iI", directory, offset + 116)
            return chain(start)[:size]
    raise SystemExit("no workbook stream in the fixture")


def zip_part(data, name):
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        return z.read(name)


def zip_bytes(entries, method):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


CSV = (b"Date,Description,Amount\r\n01/15/2024,Coffee,-4.50\r\n"
       b"01/16/2024,\"Refund, partial\",10.00\r\n")
SEMICOLON = ("Buchungstag;Verwendungszweck;Betrag\r\n15.01.2024;Caf\u00e9 M\u00fcller;-4,50\r\n"
             "16.01.2024;\"Gutschrift \"\"Lohn\"\"\";1.234,56\r\n").encode("cp1252")
TXT = (b"Date        Description            Amount\r\n"
       b"01/15/2024  STAR COFFEE 12         $4.50\r\n"
       b"01/16/2024  PAYMENT - THANK YOU  -$100.00\r\n")
SHEET = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
         '<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
         'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac" '
         'xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"><x:sheetData>'
         '<x:row r="1" spans="1:6" x14ac:dyDescent="0.25"><x:c r="A1" t="s"><x:v>0</x:v></x:c>'
         '<x:c r="C1" t="inlineStr"><x:is><x:r><x:t xml:space="preserve">in </x:t></x:r><x:r><x:t>&amp;&#233;</x:t></x:r>'
         '</x:is></x:c><x:c t="str"><x:f>A1&amp;"!"</x:f><x:v>a,"b"!</x:v></x:c></x:row>'
         '<x:row r="3"><x:c r="A3" s="1"><x:v>45352.5</x:v></x:c><x:c r="B3" s="2"><x:v>-1.5E-3</x:v></x:c>'
         '<x:c r="C3" t="b"><x:v>1</x:v></x:c><x:c r="D3" t="d"><x:v>2024-03-01</x:v></x:c><x:c r="E3" t="e">'
         '<x:v>#N/A</x:v></x:c><x:c><x:v>2</x:v></x:c></x:row></x:sheetData></x:worksheet>').encode()
SHARED = ('<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>plain</t></si>'
          '<si><r><rPr><b/></rPr><t xml:space="preserve"> rich </t></r><r><t>&lt;run&gt;</t></r></si>'
          '<si><t>\u6771\u4eac</t><rPh sb="0" eb="2"><t>\u30c8\u30a6</t></rPh></si><si><t/></si>'
          '<si><t>line&#13;&#10;two<![CDATA[ <cdata> ]]></t></si></sst>').encode()
BROKEN = (b"Date,Payee,Amount\n01/02/2024,\"Joe's Diner,-1.25\n01/03/2024,\"Multi\nline\",-2.00\n"
          b"01/04/2024,Shop,-3.00\n")

SEEDS = {
    "date": [b"\x0001/15/2024", b"\x0215.01.2024", b"\x062024-01-15", b"\x00Wed Jan 15 10:30:45 2020",
             b"\x02Tue Jan 15 10:30:45 EST 2020", b"\x0215 janvier 2020", b"\x0229/02/2023",
             b"\x1031-Dec", b"\x0a15.1.24", b"\x00MM/DD'YYYY"],
    "amount": [b"\x00$1,234.56", "\x011.234,56 \u20ac".encode(), b"\x00(12.50)", b"\x0012.50 CR",
               b"\x01EUR 12,50", b"\x004.12E+15", b"\x001.234.56", b"\x02-0.00", b"\x0012.50-", b"\x0099 DR"],
    "csvsplit": [b"\x00a,b,c", b"\x00\"a,b\",\"c\"\"d\",", b"\x00\"a,b,c\"", b"\x0012\" pipe,3",
                 b"\x01 x ; \"y;z\" ;", b"\x02a\t\tb\t", b"\x00" + b"," * 40000],
    "linejoin": [b"\x00" + CSV, b"\x00" + BROKEN, b"\x11" + SEMICOLON.replace(b"\r", b""),
                 b"\x04\n\n\"\"\"a,b\"\"\"\n", b"\x00\"open\n" * 30],
    "sessionload": [b"\x00" + CSV, b"\x04" + SEMICOLON, b"\x01" + TXT, b"\x00" + BROKEN,
                    b"\x00" + "Date,Payee,Amount\n01/02/2024,Caf\u00e9,-1.25\n".encode("utf-16-le"),
                    b"\x00<html><body>Your session expired</body></html>\n",
                    b"\x00" + b"," * 40000 + b"\n", b"\x02" + fixture("statement.xls"),
                    b"\x03" + fixture("statement.xlsx")],
    "ini": [b"[Main]\nLanguage=de\nPayeeMapping0= STAR*=Starbucks \n; comment\n\n[Other]\nkey=value\n",
            b"\xef\xbb\xbf[A]\r\nx=1\r\n[a]\r\nX=2\r\n", "[\u00c4]\n=\nkey\n".encode("cp1252")],
    "profile": [b"DATE=Date\r\nAMOUNT=Amount\r\nNAME=Description\r\nHASHEADER=1\r\nSTARTLINE=2\r\n"
                b"FIELDSEPARATOR=;\r\n",
                "\ufeffDATE=Datum\r\nIN=Eingang\r\nOUT=Ausgang\r\nPAYEE=Empf\u00e4nger\r\n".encode("utf-8"),
                b"STARTLINE=-5\nFIELDSEPARATOR=\nSPLIT1=S1\nSPLIT1CATEGORY=C1\n"],
    "languagefile": [open(os.path.join(LANGUAGES, "de.lng"), "rb").read()[:1500],
                     b"1 = before any section\n[TfmMain\n10003=Open [file]\nx=y\n\n[tfmmain]\n65536 = big\n"],
    "versioninfo": [b"version=4.1.0.0\r\ndescription=Faster loading\r\n", b"Version=5\rversion=6\rdescription\n"],
    "mappingrules": [b"STAR*=Starbucks\n*COFFEE*=Coffee\nAMZN=Amazon\n*=Other\nno rule\n=x\n\n"
                     b"STAR COFFEE 12\nAMZN MKTP US\n",
                     b"*MARKET=Grocery\n *Shell* = Fuel \nshell=dup\n\nSHELL OIL 123\nSUPERMARKET\n"],
    "zip": [zip_bytes([("quorvex", b"\x7fELF program"), ("quorvex.sig", b"s" * 64)], zipfile.ZIP_DEFLATED),
            zip_bytes([("quorvex", b"program"), ("a", b"")], zipfile.ZIP_STORED)],
    "cfb": [fixture("statement.xls")],
    "biff": [b"\x00" + workbook_stream(fixture("statement.xls")), b"\x01" + workbook_stream(fixture("statement.xls"))],
    "xls": [b"\x00" + fixture("statement.xls")],
    "xlsx": [b"\x00" + fixture("statement.xlsx"), b"\x01" + fixture("statement.xlsx")],
    "xlsxcells": [b"\x00" + zip_part(fixture("statement.xlsx"), "xl/worksheets/sheet2.xml"), b"\x02" + SHEET,
                  b"\x01" + SHARED],
}


def main():
    for target, seeds in SEEDS.items():
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.startswith("seed-"):
                os.remove(os.path.join(folder, name))
        for number, data in enumerate(seeds, 1):
            with open(os.path.join(folder, "seed-%02d" % number), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
