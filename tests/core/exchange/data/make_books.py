"""Writes the workbooks the reader's tests read, as other programs write them.

    make_books.py FOLDER

openpyxl (Debian's python3-openpyxl) types values as a spreadsheet user
would; handmade.xlsx is written part by part, in the forms the standard
allows and some programs use (namespace prefixes, inline strings, cells
without references, part names in other letter cases).
"""
import datetime
import os
import sys
import zipfile

import openpyxl

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)

# Numbers typed as numbers, an empty row, the table's sheet second and its
# columns in another order.
book = openpyxl.Workbook()
notes = book.active
notes.title = "Notes"
notes["A1"] = "Planned by the commissioning team"
sheet = book.create_sheet("Receive Frames")
sheet.append(["CobID", "Mnemonic", "Dimension", "TimeOut", "Byte1", "Enable"])
sheet.append([100, 1.1, 8, 1000.0, 1439, "Y"])
sheet.append([])
sheet.append([1e20, 0.1 + 0.2, 2, -5, "None", True])
sheet.append(["0x181", 1.5e-7, 1, 0, 12.0, False])
book.save(os.path.join(folder, "typed_numbers.xlsx"))

# One sheet per way a cell shows a number: as a date or a time, or not.
book = openpyxl.Workbook()
book.remove(book.active)
cases = [
    ("date", datetime.date(2024, 3, 4), None),
    ("time", datetime.time(12, 30), None),
    ("custom date", 45000, "dd/mm/yyyy"),
    ("elapsed", 1.5, "[h]:mm"),
    ("two decimals", 12.5, "0.00"),
    ("red", 7, "[Red]0;[Blue]-0"),
    ("quoted", 3, '0 "days"'),
    ("scientific", 1000, "0.00E+00"),
]
for name, value, number_format in cases:
    sheet = book.create_sheet(name)
    sheet.append(["CobID", "Mnemonic"])
    sheet.append(["0x181", value])
    if number_format:
        sheet["B2"].number_format = number_format
book.save(os.path.join(folder, "formats.xlsx"))

# A formula openpyxl writes without its value.
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Receive Frames"
sheet.append(["CobID", "Dimension"])
sheet.append(["0x181", "=1+1"])
book.save(os.path.join(folder, "formula.xlsx"))

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE = "http://schemas.openxmlformats.org/package/2006/relationships"

parts = {
    "[Content_Types].xml": (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>'
    ),
    "_rels/.rels": (
        f'<Relationships xmlns="{PACKAGE}">'
        f'<Relationship Id="r1" Type="{RELS}/officeDocument" Target="/XL/Book.xml"/></Relationships>'
    ),
    "XL/Book.xml": (
        f'<x:workbook xmlns:x="{MAIN}" xmlns:rel="{RELS}"><x:sheets>'
        '<x:sheet name="Lists" sheetId="3" state="hidden" rel:id="s3"/>'
        '<x:sheet name=" receive frames " sheetId="1" rel:id="s1"/>'
        '<x:sheet name="Broken" sheetId="2" rel:id="s2"/>'
        "</x:sheets></x:workbook>"
    ),
    "XL/_rels/Book.xml.rels": (
        f'<Relationships xmlns="{PACKAGE}">'
        f'<Relationship Id="s1" Type="{RELS}/worksheet" Target="sheets/one.xml"/>'
        f'<Relationship Id="s2" Type="{RELS}/worksheet" Target="/xl/sheets/two.xml"/>'
        f'<Relationship Id="s3" Type="{RELS}/worksheet" Target="./sheets/../sheets/three.xml"/>'
        f'<Relationship Id="t" Type="{RELS}/sharedStrings" Target="texts.xml"/>'
        f'<Relationship Id="w" Type="{RELS}/hyperlink" Target="http://localhost/" TargetMode="External"/>'
        "</Relationships>"
    ),
    # A rich text (two runs) with a phonetic guide, a carriage return written
    # as _x000D_, a text that holds an escape's spelling itself, a character
    # outside the Basic Multilingual Plane as a surrogate pair.
    "XL/texts.xml": (
        f'<sst xmlns="{MAIN}" count="5" uniqueCount="5">'
        "<si><t>CobID</t></si>"
        "<si><t>Mnemonic</t></si>"
        '<si><r><t xml:space="preserve">Pump </t></r><r><rPr><b/></rPr><t>P1</t></r>'
        "<rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh></si>"
        "<si><t>line_x000D_\nbreak _x005F_x0041_</t></si>"
        "<si><t>smile _xD83D__xDE00_</t></si>"
        "</sst>"
    ),
    # Rows and cells without references follow the ones before them; an
    # inline string; a blank-only text kept.
    "xl/sheets/one.xml": (
        f'<x:worksheet xmlns:x="{MAIN}"><x:sheetData>'
        '<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c></x:row>'
        '<x:row><x:c t="inlineStr"><x:is><x:t>0x181</x:t></x:is></x:c><x:c t="s"><x:v>2</x:v></x:c></x:row>'
        '<x:row r="5"><x:c r="A5" t="str"><x:f>A2</x:f><x:v>0x182</x:v></x:c><x:c t="s"><x:v>3</x:v></x:c></x:row>'
        '<x:row><x:c r="B6" t="s"><x:v>4</x:v></x:c><x:c r="A6" t="inlineStr"><x:is><x:t xml:space="preserve">  </x:t>'
        "</x:is></x:c></x:row>"
        "</x:sheetData></x:worksheet>"
    ),
    "xl/sheets/two.xml": (
        f'<worksheet xmlns="{MAIN}"><sheetData>'
        '<row r="1"><c r="A1" t="s"><v>0</v></c></row>'
        '<row r="3"><c r="C3" t="e"><v>#DIV/0!</v></c></row>'
        "</sheetData></worksheet>"
    ),
    "xl/sheets/three.xml": (
        f'<worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1"><v>1.1000000000000001</v></c>'
        '<c r="C1"><v>-3.0E0</v></c></row></sheetData></worksheet>'
    ),
}
with zipfile.ZipFile(os.path.join(folder, "handmade.xlsx"), "w", zipfile.ZIP_DEFLATED) as archive:
    for name, text in parts.items():
        archive.writestr(name, text.encode("utf-8"))

# Books that once took gigabytes or ended the program: small files that unpack
# into huge parts. Each is also a seed of fuzz/corpus/workbook_import.
CONTENT_TYPES = parts["[Content_Types].xml"]


def write_book(name, sheet_data, shared_strings=None):
    """A book of one sheet, "Receive Frames", whose sheetData is sheet_data."""
    book_rels = f'<Relationship Id="s1" Type="{RELS}/worksheet" Target="sheet.xml"/>'
    if shared_strings is not None:
        book_rels += f'<Relationship Id="t" Type="{RELS}/sharedStrings" Target="texts.xml"/>'
    with zipfile.ZipFile(os.path.join(folder, name), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr("[Content_Types].xml", CONTENT_TYPES)
        archive.writestr(
            "_rels/.rels",
            f'<Relationships xmlns="{PACKAGE}">'
            f'<Relationship Id="r1" Type="{RELS}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        )
        archive.writestr(
            "xl/workbook.xml",
            f'<workbook xmlns="{MAIN}" xmlns:r="{RELS}"><sheets>'
            '<sheet name="Receive Frames" sheetId="1" r:id="s1"/></sheets></workbook>',
        )
        archive.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PACKAGE}">{book_rels}</Relationships>')
        archive.writestr("xl/sheet.xml", f'<worksheet xmlns="{MAIN}"><sheetData>{sheet_data}</sheetData></worksheet>')
        if shared_strings is not None:
            archive.writestr("xl/texts.xml", f'<sst xmlns="{MAIN}">{shared_strings}</sst>')


TITLES = '<row r="1"><c r="A1" t="inlineStr"><is><t>CobID</t></is></c><c r="B1" t="inlineStr"><is><t>Mnemonic</t></is></c></row>'

# One shared string of 8 MB named by 500 cells.
write_book(
    "shared_string_500_cells.xlsx",
    TITLES
    + "".join(f'<row r="{r}"><c r="A{r}"><v>{r}</v></c><c r="B{r}" t="s"><v>0</v></c></row>' for r in range(2, 502)),
    "<si><t>" + "M" * (8 << 20) + "</t></si>",
)
# 200,000 shared strings, the last of them named.
write_book(
    "shared_string_count.xlsx",
    TITLES + '<row r="2"><c r="A2"><v>1</v></c><c r="B2" t="s"><v>199999</v></c></row>',
    "<si/>" * 199999 + "<si><t>last</t></si>",
)
# One value far below the last row a table has.
for name, row in [("far_row_514", 514), ("far_row_10e7", 10**7), ("far_row_10e18", 10**18)]:
    write_book(name + ".xlsx", TITLES + f'<row r="{row}"><c r="A{row}"><v>1</v></c></row>')
# A column filled down with 1, as a spreadsheet's fill handle does.
write_book(
    "filled_down_small.xlsx", TITLES + "".join(f'<row r="{r}"><c r="A{r}"><v>1</v></c></row>' for r in range(2, 2002))
)
# A cell of 40,000 characters, more than a spreadsheet cell holds.
write_book(
    "long_cell.xlsx",
    TITLES + '<row r="2"><c r="A2"><v>1</v></c><c r="B2" t="inlineStr"><is><t>' + "L" * 40000 + "</t></is></c></row>",
)
