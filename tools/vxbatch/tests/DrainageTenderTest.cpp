// A user's own drainage drawing through `vxbatch drainage`, whose bill the module object hands out
// as another module asks for it (Stueckliste_Abwasser.tree), then that bill through
// `vxbatch tender`: the tender files read back by openpyxl and by Python on their text records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

using jobtest::HaveEzdxf;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::RunnerCommand;

// The drawing as a user draws it: the house connection at (0, 0), 3.0 m of pipe to a tee (its
// connections at 3000, 3200 and 3100/100), 3.0 m on to a WC at 6200, 2.0 m up to a wash basin at
// (3100, 2100); the drawing names the neutral drainage catalogue and carries its project data.
const char kDrawing[] = R"(import sys, ezdxf
d = ezdxf.new('R2010')
d.header['$INSUNITS'] = 4
msp = d.modelspace()
blocks = (('AW_HAUSANSCHLUSS', [(0, 0)]), ('AW_WC6', [(0, 0)]), ('AW_WASCHTISCH', [(0, 0)]),
          ('AW_ABZWEIG', [(0, 0), (200, 0), (100, 100)]))
for name, points in blocks:
    b = d.blocks.new(name)
    b.add_circle((0, 0), 50)
    for i, p in enumerate(points):
        b.add_attdef('P%d' % (i + 1), p, dxfattribs={'invisible': 1})
S, R = 'EG__S__SYMBOLE_SW', 'EG__S__ROHRE_SW'
for name, at in (('AW_HAUSANSCHLUSS', (0, 0)), ('AW_ABZWEIG', (3000, 0)), ('AW_WASCHTISCH', (3100, 2100)),
                 ('AW_WC6', (6200, 0))):
    msp.add_blockref(name, at, dxfattribs={'layer': S}).add_auto_attribs({})
for a, b in (((0, 0), (3000, 0)), ((3200, 0), (6200, 0)), ((3100, 100), (3100, 2100))):
    msp.add_line(a, b, dxfattribs={'layer': R})
vexaro = d.rootdict.add_new_dict('Vexaro')
for key, value in (('HERSTELLER_KATALOG1986', 'NORMAW'), ('HERSTELLER_1986', 'Normrohre Abwasser'),
                   ('PR_1', 'Wohnhaus Ahornweg 3'), ('BH_1', 'Familie Beispiel'), ('PL_1', 'Planungsbüro Nord'),
                   ('GEZ_DAT', '01.02.2027')):
    vexaro.add_xrecord(key).reset([(70, 0), (1, value)])
d.saveas(sys.argv[1])
print('made', end='')
)";

// The tender files of the bill, each read on its own: the positions (text, quantity, unit,
// article, catalogue where the format has one) of the spreadsheets, the ASD, GAEB 90, GOST and
// UGS files; then whether each file holds the same positions as the module's own export of the
// same format wrote (the header records with project and date left out).
const char kReadTender[] = R"(import sys, math, ezdxf, openpyxl
drawing, own, tender = sys.argv[1:4]
msp = ezdxf.readfile(drawing).modelspace()
print('drawn %.2f m' % (sum(math.dist(e.dxf.start, e.dxf.end) for e in msp.query('LINE')
                           if e.dxf.layer == 'EG__S__ROHRE_SW') / 1000))
def first(text):
    return (text or '').split(chr(10))[0].strip()
def rows(path, skip):
    return [r for r in openpyxl.load_workbook(path).active.iter_rows(min_row=skip + 1, values_only=True)]
listed = rows(tender + '/Positionen.xlsx', 0)
heading = next(i for i, r in enumerate(listed) if r[0] == 'Nr')
print('Positionen.xlsx project', [r[:2] for r in listed[:heading] if r[0]])
print('Positionen.xlsx', [(first(r[3]), r[1], r[2], r[5]) for r in listed[heading + 1:]])
excel = rows(tender + '/output.xlsx', 1)
print('output.xlsx', [(first(r[3]), r[1], r[2], r[4]) for r in excel])
asd = open(tender + '/output.asd', encoding='utf-8-sig').read()
head = asd[asd.index('[PROJEKTDATEN]'):asd.index('[ENDE_PROJEKTDATEN]')].splitlines()
print('output.asd project', head[2:4], head[7], head[11])
asd = asd[asd.index('[LOS]'):]
lines = asd.splitlines()
print('output.asd', [l for l, p in zip(lines[1:], lines) if p in ('[LOS]', '[GEWERK]', '[TITEL]')],
      [(f[5].split('|')[0], float(f[1]), f[6], f[3], f[2]) for f in (l.split(':') for l in lines if l[:1] == ':')])
d81 = open(tender + '/output.d81', encoding='cp437').read().splitlines()
text = {}
for i, l in enumerate(d81):
    if l[:2] == '21':
        text[i] = next(k[2:72].strip() for k in d81[i + 1:] if k[:2] == '25')
print('output.d81', [l[2:72].strip() for l in d81 if l[:2] == '12'],
      [(text[i], int(l[23:34]) / 1000, l[34:38].strip()) for i, l in enumerate(d81) if l[:2] == '21'], d81[-1][:2])
gost, inside = [], False
for l in open(tender + '/output.gost', encoding='utf-16').read().splitlines():
    inside = l == '[POSITIONEN]' or (inside and l != '[ENDE_POSITIONEN]')
    if inside and l[:1] == ';':
        gost.append(l.split(';'))
print('output.gost', [(f[1], float(f[6]), f[5], f[3], f[4]) for f in gost])
ugs = [l for l in open(tender + '/output.ugs', encoding='latin-1').read().splitlines()[1:] if l]
print('output.ugs', [(l[2:6].strip(), l[6:23].strip(), int(l[23:31]) / 1000, l[31:33].strip()) for l in ugs])
def body(path, encoding, start):
    t = open(path, encoding=encoding).read()
    return t[t.index(start):]
print('as the module writes them:',
      [r[1:5] for r in rows(own + '/Stueckliste_Abwasser.xlsx', 1)] == [r[1:5] for r in excel],
      body(own + '/Stueckliste_Abwasser.asd', 'utf-8-sig', '[LOS]') == asd,
      body(own + '/Stueckliste_Abwasser.d81', 'cp437', '\n11') == body(tender + '/output.d81', 'cp437', '\n11'),
      open(own + '/Stueckliste_Abwasser.ugs', 'rb').read() == open(tender + '/output.ugs', 'rb').read())
)";

// The module's own bill: the lines of "Material_Abwasser.txt" (UTF-16, tab-separated: article,
// text, quantity, unit; the text's line breaks become blanks) by group, and the full texts of the
// spreadsheet read by openpyxl.
const char kReadBill[] = R"(import sys, openpyxl
own = sys.argv[1]
for line in open(own + '/Material_Abwasser.txt', encoding='utf-16').read().splitlines():
    print(line.replace(chr(9), '|'))
book = openpyxl.load_workbook(own + '/Stueckliste_Abwasser.xlsx').active
print([(r[3], r[1], r[2]) for r in book.iter_rows(min_row=2, values_only=True)])
)";

}  // namespace

// By hand, the drawing holds: the wash basin and the WC, one of each; the WC's pipe and the house
// pipe below the tee carry the WC and are DN 100 (3.0 + 3.0 = 6.00 m), the basin's pipe DN 40
// (2.00 m), 8.00 m in all as drawn; one tee DN 100/100 (the collecting pipe's size on all three
// sockets); a lip seal in each DN 100 socket: the tee's three and the WC's one (4); no transition at
// the house connection, whose end has the pipe's size (110 - 110 had been billed); the reduction of
// the tee's branch socket (110) to the basin's pipe (outer diameter 40), for which the catalogue has
// no piece, is billed as a transition to be chosen: its only reducer, DN
// 100/70, ends in a socket of 75. The basin's pipe has no short text: its line names the pipe
// system and the pipe's socket and spigot end of 40.
// The pipe group starts with the pipe system's text line ("_VT"), which the GAEB and Excel writers
// leave out. Katalog and article number only where the catalogue has the article (tee, seal), so
// UGS lists those two. Every tender file holds what the module's own export of its format holds;
// their headers name the drawing's project, client, planner and date, the package stays "Abwasser".
TEST(DrainageTender, OwnDrawingsBillThroughTender) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = jobtest::Scratch("drainage", "tender-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Mein_Bad.dxf";
  const fs::path make = work / "make.py", read = work / "read.py";
  std::ofstream(make) << kDrawing;
  std::ofstream(read) << kReadTender;
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(make) + " " + Quoted(drawing) + " 2>&1"), "made");
  const fs::path own = jobtest::Scratch("drainage", "tender-own");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(own)), 0);
  ASSERT_TRUE(fs::exists(own / "Stueckliste_Abwasser.tree"));
  const fs::path bill = work / "bill.py";
  std::ofstream(bill) << kReadBill;
  EXPECT_EQ(Output("/usr/bin/python3 " + Quoted(bill) + " " + Quoted(own) + " 2>&1"),
            "[Unbenannte Anlage]\n"
            "#Verbraucher\n"
            "|Waschbecken, Handwaschbecken DN 40|1.00|Stck\n"
            "|WC mit 6-l-Spülkasten DN 100|1.00|Stck\n"
            "#Rohre\n"
            "AW01#100|PP-Abflussrohr DN 100|6.00|m\n"
            "|PP-Rohr EN 1451 Muffe 40 - Spitzende 40 |2.00|m\n"
            "#Formteile\n"
            "NAW-A45-100|Abzweig 45° DN 100/100|1.00|Stck\n"
            "NAW-LR100|Lippendichtring DN 100|4.00|Stck\n"
            "|Übergangsstück 110 - 40|1.00|Stck\n"
            "[('Waschbecken, Handwaschbecken\\nDN 40', 1, 'Stck'), ('WC mit 6-l-Spülkasten\\nDN 100', 1, 'Stck'), "
            "('PP-Abflussrohr DN 100', 6, 'm'), ('PP-Rohr EN 1451\\nMuffe 40 - Spitzende 40\\n', 2, 'm'), "
            "('Abzweig 45° DN 100/100', 1, 'Stck'), ('Lippendichtring DN 100', 4, 'Stck'), "
            "('Übergangsstück\\n110 - 40', 1, 'Stck')]\n");
  const fs::path tender = jobtest::Scratch("drainage", "tender-files");
  const std::string said =
      Output(RunnerCommand("tender " + Quoted(own / "Stueckliste_Abwasser.tree") + " " + Quoted(tender)) +
             " 2>&1; echo \"exit $?\"");
  ASSERT_NE(said.find("exit 0"), std::string::npos) << said;
  EXPECT_NE(said.find("ASD: 8 Positionen: output.asd"), std::string::npos) << said;
  EXPECT_NE(said.find("GAEB D81: 7 Positionen: output.d81"), std::string::npos) << said;
  EXPECT_NE(said.find("UGS: 2 Artikel: output.ugs"), std::string::npos) << said;
  EXPECT_EQ(
      Output("/usr/bin/python3 " + Quoted(read) + " " + Quoted(drawing) + " " + Quoted(own) + " " + Quoted(tender) +
             " 2>&1"),
      "drawn 8.00 m\n"
      "Positionen.xlsx project [('Name', 'Abwasser'), ('Gewerk', 'Abwasser'), ('Projektname', 'Wohnhaus Ahornweg 3'), "
      "('Bauherr', 'Familie Beispiel'), ('Planer', 'Planungsbüro Nord'), ('Datum', '01.02.2027')]\n"
      "Positionen.xlsx [('Waschbecken, Handwaschbecken', 1, 'Stck', None), ('WC mit 6-l-Spülkasten', 1, 'Stck', "
      "None), ('PP-Abflussrohr DN 100 nach EN 1451-1,', 1, '_VT', None), ('PP-Abflussrohr DN 100', 6, 'm', None), "
      "('PP-Rohr EN 1451', 2, 'm', None), ('Abzweig 45° DN 100/100', 1, 'Stck', 'NAW-A45-100'), "
      "('Lippendichtring DN 100', 4, 'Stck', 'NAW-LR100'), ('Übergangsstück', 1, 'Stck', None)]\n"
      "output.xlsx [('Waschbecken, Handwaschbecken', 1, 'Stck', None), ('WC mit 6-l-Spülkasten', 1, 'Stck', "
      "None), ('PP-Abflussrohr DN 100', 6, 'm', None), ('PP-Rohr EN 1451', 2, 'm', None), "
      "('Abzweig 45° DN 100/100', 1, 'Stck', 'NAW-A45-100'), ('Lippendichtring DN 100', 4, 'Stck', 'NAW-LR100'), "
      "('Übergangsstück', 1, 'Stck', None)]\n"
      "output.asd project ['01.02.2027', 'Wohnhaus Ahornweg 3'] Familie Beispiel Planungsbüro Nord\n"
      "output.asd ['Name:Abwasser', 'Name:Abwasser', 'Name:Entwässerungsgegenstände', "
      "'Name:Rohrleitungen und Formteile'] [('Waschbecken, Handwaschbecken', 1.0, 'Stck', '', ''), "
      "('WC mit 6-l-Spülkasten', 1.0, 'Stck', '', ''), "
      "('PP-Abflussrohr DN 100 nach EN 1451-1,', 1.0, '_VT', '', ''), ('PP-Abflussrohr DN 100', 6.0, 'm', '', ''), "
      "('PP-Rohr EN 1451', 2.0, 'm', '', ''), "
      "('Abzweig 45° DN 100/100', 1.0, 'Stck', 'NAW-A45-100', 'Normrohre Abwasser'), "
      "('Lippendichtring DN 100', 4.0, 'Stck', 'NAW-LR100', 'Normrohre Abwasser'), "
      "('Übergangsstück', 1.0, 'Stck', '', '')]\n"
      "output.d81 ['Entwässerungsgegenstände', 'Rohrleitungen und Formteile'] "
      "[('Waschbecken, Handwaschbecken', 1.0, 'Stck'), ('WC mit 6-l-Spülkasten', 1.0, 'Stck'), "
      "('PP-Abflussrohr DN 100', 6.0, 'm'), ('PP-Rohr EN 1451', 2.0, 'm'), "
      "('Abzweig 45° DN 100/100', 1.0, 'Stck'), ('Lippendichtring DN 100', 4.0, 'Stck'), "
      "('Übergangsstück', 1.0, 'Stck')] 99\n"
      "output.gost [('Waschbecken, Handwaschbecken DN 40', 1.0, 'Stck', '', ''), "
      "('WC mit 6-l-Spülkasten DN 100', 1.0, 'Stck', '', ''), "
      "('PP-Abflussrohr DN 100 nach EN 1451-1, mit Steckmuffen liefern und verlegen.', 1.0, '_VT', '', ''), "
      "('PP-Abflussrohr DN 100', 6.0, 'm', '', ''), ('PP-Rohr EN 1451 Muffe 40 - Spitzende 40 ', 2.0, 'm', '', ''), "
      "('Abzweig 45° DN 100/100', 1.0, 'Stck', 'NAW-A45-100', 'Normrohre Abwasser'), "
      "('Lippendichtring DN 100', 4.0, 'Stck', 'NAW-LR100', 'Normrohre Abwasser'), "
      "('Übergangsstück 110 - 40', 1.0, 'Stck', '', '')]\n"
      "output.ugs [('Norm', 'NAW-A45-100', 1.0, ''), ('Norm', 'NAW-LR100', 4.0, '')]\n"
      "as the module writes them: True True True True\n");
}
