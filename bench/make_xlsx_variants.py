#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quorvex developers
#
# Writes a delimited statement as XLSX workbooks in the different ways workbook writers store
# cells, so that two builds can be compared on them (differential.sh):
#   shared  text as shared strings, non-ASCII letters half as character references, numbers as
#           numbers, leading and trailing spaces kept with xml:space
#   inline  text as inline rich-text runs (with formatting and phonetic guides), numbers as
#           formulas with their cached values, cells without references where a row is full
#   dates   dates as serial numbers under date formats in the 1904 date system, numbers as
#           numbers, TRUE/FALSE as booleans
#   pretty  indented over CR LF lines with a namespace prefix, comments, CDATA, and white space
#           around the numbers in <v>
#
#   bench/make_xlsx_variants.py statement.csv out-folder   -> out-folder/<name>-<variant>.xlsx
import csv
import datetime
import io
import os
import re
import sys
import zipfile
from xml.sax.saxutils import escape

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
CT = "application/vnd.openxmlformats-officedocument.spreadsheetml"
NUMBER = re.compile(r"^-?\d+(\.\d+)?$")
DATE_FORMATS = ["%m/%d/%Y", "%d.%m.%Y", "%Y-%m-%d", "%d/%m/%Y", "%Y/%m/%d", "%d.%m.%y", "%m/%d/%y"]


def read_rows(path):
    raw = open(path, "rb").read()
    for encoding in ("utf-8-sig", "cp1252", "cp932", "latin-1"):
        try:
            text = raw.decode(encoding)
            break
        except UnicodeDecodeError:
            continue
    sample = text[:4096]
    delimiter = max([",", ";", "\t", "|"], key=sample.count)
    return [row for row in csv.reader(io.StringIO(text, newline=""), delimiter=delimiter)]


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def references(text, every_other):
    """Non-ASCII characters as character references, in every other string."""
    if not every_other:
        return escape(text)
    return "".join(c if ord(c) < 128 else "&#%d;" % ord(c) for c in escape(text))


def serial(text, date1904):
    for pattern in DATE_FORMATS:
        try:
            day = datetime.datetime.strptime(text.strip(), pattern)
        except ValueError:
            continue
        base = datetime.datetime(1904, 1, 1) if date1904 else datetime.datetime(1899, 12, 30)
        if day >= base:
            return (day - base).days
    return None


class Sheet:
    def __init__(self, variant):
        self.variant = variant
        self.strings = []
        self.index = {}

    def shared(self, text):
        if text not in self.index:
            self.index[text] = len(self.strings)
            self.strings.append(text)
        return self.index[text]

    def cell(self, ref, text, r, c):
        v = self.variant
        attr = f' r="{ref}"' if ref else ""
        if v == "dates":
            days = serial(text, True)
            if days is not None:
                return f'<c{attr} s="{1 + (r + c) % 2}"><v>{days}{".25" if (r + c) % 2 else ""}</v></c>'
            if text in ("TRUE", "FALSE"):
                return f'<c{attr} t="b"><v>{1 if text == "TRUE" else 0}</v></c>'
        if NUMBER.match(text) and r > 0:
            if v == "inline":
                return f'<c{attr}><f>{escape(text)}*1</f><v>{text}</v></c>'
            if v == "pretty":
                return f'<x:c{attr}><x:v>\r\n  {text} </x:v></x:c>'
            return f'<c{attr}><v>{text}</v></c>'
        if v == "inline":
            half = len(text) // 2
            runs = f'<r><rPr><b/></rPr><t xml:space="preserve">{escape(text[:half])}</t></r>' \
                   f'<r><t xml:space="preserve">{escape(text[half:])}</t></r>'
            if (r + c) % 3 == 0:
                runs += '<rPh sb="0" eb="1"><t>phonetic</t></rPh>'
            return f'<c{attr} t="inlineStr"><is>{runs}</is></c>'
        index = self.shared(text)
        if v == "pretty":
            return f'<x:c{attr} t="s"><x:v> {index}\r\n</x:v></x:c>'
        return f'<c{attr} t="s"><v>{index}</v></c>'

    def row(self, r, fields):
        full = all(f != "" for f in fields)
        cells = []
        for c, text in enumerate(fields):
            if text == "":
                continue
            ref = None if self.variant == "inline" and full and r % 2 else f"{column_name(c)}{r + 1}"
            cells.append(self.cell(ref, text, r, c))
        if self.variant == "pretty":
            return f'  <x:row r="{r + 1}">\r\n    ' + "\r\n    ".join(cells) + "\r\n  </x:row>"
        return f'<row r="{r + 1}">' + "".join(cells) + "</row>"

    def sheet_xml(self, rows):
        body = [self.row(r, fields) for r, fields in enumerate(rows)]
        if self.variant == "pretty":
            return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<!-- written for a comparison -->\r\n'
                    f'<x:worksheet xmlns:x="{MAIN}">\r\n <x:sheetData>\r\n' + "\r\n".join(body)
                    + "\r\n </x:sheetData>\r\n</x:worksheet>\r\n")
        return f'<worksheet xmlns="{MAIN}"><sheetData>' + "".join(body) + "</sheetData></worksheet>"

    def strings_xml(self):
        items = []
        for i, s in enumerate(self.strings):
            space = ' xml:space="preserve"' if s != s.strip() else ""
            if self.variant == "pretty" and ("&" in s or "<" in s):
                items.append(f"<si>\r\n  <t><![CDATA[{s}]]></t>\r\n</si>")
            elif self.variant == "pretty":
                items.append(f"<si>\r\n  <t{space}>{escape(s)}</t>\r\n</si>")
            else:
                items.append(f"<si><t{space}>{references(s, i % 2 == 1)}</t></si>")
        return f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{MAIN}" count="{len(items)}">' + "".join(items) + "</sst>"


def write(path, variant, rows):
    sheet = Sheet(variant)
    sheet_xml = sheet.sheet_xml(rows)
    date1904 = ' <workbookPr date1904="1"/>' if variant == "dates" else ""
    styles = (f'<styleSheet xmlns="{MAIN}"><numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy hh:mm"/>'
              '</numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs>'
              '</styleSheet>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   f'<Override PartName="/xl/workbook.xml" ContentType="{CT}.sheet.main+xml"/>'
                   f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{CT}.worksheet+xml"/>'
                   f'<Override PartName="/xl/styles.xml" ContentType="{CT}.styles+xml"/>'
                   f'<Override PartName="/xl/sharedStrings.xml" ContentType="{CT}.sharedStrings+xml"/></Types>')
        z.writestr("_rels/.rels", f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">'
                   f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{MAIN}" xmlns:r="{REL}">'
                   f'{date1904}<sheets><sheet name="Statement" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">'
                   f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>'
                   f'<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml)
        z.writestr("xl/styles.xml", styles)
        z.writestr("xl/sharedStrings.xml", sheet.strings_xml())


def main():
    source, folder = sys.argv[1], sys.argv[2]
    rows = read_rows(source)
    name = os.path.splitext(os.path.basename(source))[0]
    os.makedirs(folder, exist_ok=True)
    for variant in ("shared", "inline", "dates", "pretty"):
        write(os.path.join(folder, f"{name}-{variant}.xlsx"), variant, rows)


if __name__ == "__main__":
    main()
