"""Reads a book of `tessera-cli export DIR all FILE.xlsx` of the example PLANT
with openpyxl, as another program sees it, and fails on the first difference
from what a technician must find there.

    check_book.py BOOK
"""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


expect(book.sheetnames == ["BACnet Read", "BACnet Write", "Receive Frames", "Transmit Frames",
                           "Communication Settings"], f"sheets {book.sheetnames}")
receive = book["Receive Frames"]
expect(receive.freeze_panes == "A2", f"frozen at {receive.freeze_panes}")
expect(receive["A1"].font.b and receive["N1"].font.b, "the title row is bold")
for row in receive.iter_rows(min_row=1, max_row=3):
    for cell in row:
        expect(cell.data_type == "s" or cell.value is None, f"{cell.coordinate} is no text: {cell.data_type}")
        expect(cell.number_format == "@", f"{cell.coordinate} is not formatted as text")
expect(receive["B2"].value == "0x181" and receive["F2"].value == "100", "the cells as stored")
expect(receive.column_dimensions["N"].width > receive.column_dimensions["A"].width, "the columns fit their texts")

rules = {str(rule.sqref): rule for rule in receive.data_validations.dataValidation}
enable = rules.get("A2:A513")
expect(enable is not None and enable.type == "list" and enable.formula1 == '"Y,N"' and enable.errorStyle in
       (None, "stop"), "Enable: Y or N only")
byte1 = rules.get("F2:F513")
expect(byte1 is not None and byte1.type == "custom" and 'EXACT(F2,"None")' in byte1.formula1 and "1439" in
       byte1.formula1, "Byte1: None or a position")
read_rules = {str(rule.sqref): rule for rule in book["BACnet Read"].data_validations.dataValidation}
object_type = read_rules.get("C2:C513")
expect(object_type is not None and object_type.type == "list" and object_type.errorStyle == "warning",
       "Object Type only warns")
position = read_rules.get("M2:M513")
expect(position is not None and "None" not in position.formula1, "Position takes no None")

settings = book["Communication Settings"]
expect(settings["A1"].value.startswith("Written for the reader"), "the settings sheet says it is not imported")
expect(settings["A3"].font.b and settings.freeze_panes == "A4", "the settings' title row")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("The book reads as it should in openpyxl.")
