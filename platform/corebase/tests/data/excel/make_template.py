# Writes bill-template.xlt (a BIFF8 workbook) with python3-xlwt: a title row
# ("Pos.", "Artikel", "Menge", "Länge [m]" with an umlaut, the last also in a
# shared string), widths 6, 30, 10 and 12.5 characters, and the number
# formats of the row below ("0", general, "0.00", "#,##0.000").
import sys
import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Stückliste")
bold = xlwt.easyxf("font: bold on")
for col, title in enumerate(["Pos.", "Artikel", "Menge", "Länge [m]"]):
    sheet.write(0, col, title, bold)
for col, fmt in enumerate(["0", "General", "0.00", "#,##0.000"]):
    sheet.write(1, col, None, xlwt.easyxf(num_format_str=fmt))
for col, width in enumerate([6, 30, 10, 12.5]):
    sheet.col(col).width = int(width * 256)
book.save(sys.argv[1])
