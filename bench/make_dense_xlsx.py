#!/usr/bin/env python3
"""Writes a dense XLSX workbook: one sheet of ROWS x COLUMNS number cells
without references, the smallest form a cell takes, so a zip of about 130 KB
holds the reader's limit of 4,194,304 cells. With --distinct each cell holds
a number of its own. The whole-process figures of the XLSX reader (peak
memory, time) are taken on it through the reader's fuzz target:

  python3 bench/make_dense_xlsx.py /tmp/dense.xlsx 2048 2048
  /usr/bin/time -v build/fuzz/fuzz_xlsx_reader /tmp/dense.xlsx
"""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def sheet_rows(rows, columns, distinct):
    yield '<worksheet xmlns="%s"><sheetData>' % MAIN
    for r in range(rows):
        if distinct:
            yield "<row>" + "".join("<c><v>%d</v></c>" % (r * columns + c) for c in range(columns)) + "</row>"
        else:
            yield "<row>" + "<c><v>1</v></c>" * columns + "</row>"
    yield "</sheetData></worksheet>"


def main():
    args = [a for a in sys.argv[1:] if a != "--distinct"]
    if len(args) != 3:
        sys.exit(__doc__)
    path, rows, columns = args[0], int(args[1]), int(args[2])
    distinct = "--distinct" in sys.argv
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as book:
        book.writestr("xl/workbook.xml",
                      '<workbook xmlns="%s" xmlns:r="%s"><sheets>'
                      '<sheet name="Dense" sheetId="1" r:id="rId1"/></sheets></workbook>' % (MAIN, RELS))
        book.writestr("xl/_rels/workbook.xml.rels",
                      '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                      '<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
        with book.open("xl/worksheets/sheet1.xml", "w") as part:
            for text in sheet_rows(rows, columns, distinct):
                part.write(text.encode())


if __name__ == "__main__":
    main()
