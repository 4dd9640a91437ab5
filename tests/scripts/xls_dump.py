# Prints an Excel workbook as xlrd reads it: the BIFF version, the sheet's row count, then
# every row's cells joined by tabs, as JSON lines in UTF-8.
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
out = sys.stdout
out.write(json.dumps({"biff_version": book.biff_version, "nrows": sheet.nrows,
                      "encoding": book.encoding}) + "\n")
for r in range(sheet.nrows):
    out.write(json.dumps([str(v) for v in sheet.row_values(r)]) + "\n")
