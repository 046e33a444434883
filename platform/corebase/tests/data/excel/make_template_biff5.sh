#!/bin/sh
# Writes bill-template-biff5.xlt, an older (BIFF5, "Excel 5.0/95") workbook,
# with Gnumeric's ssconvert (Debian's gnumeric) from the workbook below: a
# title row ("Pos.", "Artikel", "Menge", "Laenge [m]"), widths 31.48, 157.7,
# 52.52 and 65.67 points (ssconvert stores 6, 30, 10 and 12.5 characters:
# column records 0x0600, 0x1E00, 0x0A00, 0x0C80 in 1/256), and the number
# formats of the row below ("0", general, "0.00", "#,##0.000").
# Usage: make_template_biff5.sh <out.xlt>
set -eu
out=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
style() {
  printf '<gnm:StyleRegion startCol="%s" startRow="1" endCol="%s" endRow="1"><gnm:Style Format="%s"/></gnm:StyleRegion>\n' "$1" "$1" "$2"
}
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">'
  echo '<gnm:SheetNameIndex><gnm:SheetName gnm:Cols="256" gnm:Rows="65536">Liste</gnm:SheetName></gnm:SheetNameIndex>'
  echo '<gnm:Sheets><gnm:Sheet>'
  echo '<gnm:Name>Liste</gnm:Name><gnm:MaxCol>4</gnm:MaxCol><gnm:MaxRow>2</gnm:MaxRow>'
  echo '<gnm:Styles>'
  style 0 '0'
  style 1 'General'
  style 2 '0.00'
  style 3 '#,##0.000'
  echo '</gnm:Styles>'
  echo '<gnm:Cols DefaultSizePts="48">'
  echo '<gnm:ColInfo No="0" Unit="31.48"/><gnm:ColInfo No="1" Unit="157.7"/>'
  echo '<gnm:ColInfo No="2" Unit="52.52"/><gnm:ColInfo No="3" Unit="65.67"/>'
  echo '</gnm:Cols><gnm:Cells>'
  echo '<gnm:Cell Row="0" Col="0" ValueType="60">Pos.</gnm:Cell>'
  echo '<gnm:Cell Row="0" Col="1" ValueType="60">Artikel</gnm:Cell>'
  echo '<gnm:Cell Row="0" Col="2" ValueType="60">Menge</gnm:Cell>'
  echo '<gnm:Cell Row="0" Col="3" ValueType="60">Laenge [m]</gnm:Cell>'
  echo '</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>'
} > "$tmp/template.gnumeric"
ssconvert -T Gnumeric_Excel:excel_biff7 "$tmp/template.gnumeric" "$out"
