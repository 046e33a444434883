// `vxbatch drainage` labels the sized house: every section gets the default legend block on the
// drainage text layer, Beschriftung_Abwasser.txt (UTF-16) lists the label values as the drawing
// holds them, and ezdxf reads the same attributes from the saved drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

using jobtest::HaveEzdxf;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::Utf16File;

const fs::path kFixtures = VXBATCH_FIXTURES;

// The lines of the listing for one section, without the label handle: "tag<TAB>text".
std::string SectionLines(const std::string& listing, int section) {
  std::string out;
  const std::string head = std::to_string(section) + "\t";
  size_t at = 0;
  while ((at = listing.find("\r\n" + head, at)) != std::string::npos) {
    at += 2;
    const size_t end = listing.find("\r\n", at);
    const std::string line = listing.substr(at, end - at);
    // number, handle, block, tag, text
    size_t tab = line.find('\t');
    tab = line.find('\t', tab + 1);
    out += line.substr(tab + 1) + "\n";
  }
  return out;
}

// By hand (EN 12056-2, K 0.5, Qww = 0.5 · √ΣDU): the house section 1 holds both flats, ΣDU 11.0,
// Qww 0.5 · 3.3166 = 1.66 l/s, Qtot 2.0 l/s (the WC), DN 100 at 0.5 cm/m (0.50 %); the ground
// floor's first branch section 15 ΣDU 5.5, Qww 0.5 · 2.3452 = 1.17 l/s, DN 100 at 1 cm/m. Prefixes
// and units as the label-unit table gives them: "TS-Nr." (26), "DN" (28, no unit), "J" with % (35,
// 2 decimals), "DU" in l/s (10), "Q(ww)" (11) and "Q(tot)" (17) in l/s with 2 decimals.
TEST(DrainageLabels, HouseSectionsLabelled) {
  const fs::path out = jobtest::Scratch("drainage", "labels");
  ASSERT_EQ(Runner("drainage " + Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Beschriftung_Abwasser.txt");
  ASSERT_EQ(listing.rfind("Teilstrecke\tBeschrifter\tBlock\tAttribut\tWert\r\n", 0), 0u) << listing;
  const std::string s1 = SectionLines(listing, 1);
  for (const char* line :
       {"VX_WW_LEG_DEFAULT_L\tVX_WW_LEG_NUMBER\tTS-Nr. 1\n", "VX_WW_LEG_DEFAULT_L\tVX_WW_LEG_DN\tDN 100\n",
        "VX_WW_LEG_DEFAULT_L\tVX_WW_SLOPE\tJ 0.50 %\n", "VX_WW_LEG_DEFAULT_L\tVX_WW_DISCHARGE_UNIT\tDU 11.00 l/s\n",
        "VX_WW_LEG_DEFAULT_L\tVX_WW_FLOWRATE_WASTEWATER\tQ(ww) 1.66 l/s\n",
        "VX_WW_LEG_DEFAULT_L\tVX_WW_FLOWRATE_TOTAL\tQ(tot) 2.00 l/s\n",
        // The filling its 2.0 l/s gives (h/d 0.472 by an independent Colebrook-White bisection,
        // see the sizing test), not the 0.7 the sizing allows.
        "VX_WW_LEG_DEFAULT_L\tVX_WW_FILLING_DEGREE\th/d 47 %\n"})
    EXPECT_NE(s1.find(line), std::string::npos) << line << s1;
  const std::string s15 = SectionLines(listing, 15);
  for (const char* line : {"\tVX_WW_LEG_DN\tDN 100\n", "\tVX_WW_SLOPE\tJ 1.00 %\n",
                           "\tVX_WW_DISCHARGE_UNIT\tDU 5.50 l/s\n", "\tVX_WW_FLOWRATE_WASTEWATER\tQ(ww) 1.17 l/s\n"})
    EXPECT_NE(s15.find(line), std::string::npos) << line << s15;
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read";
  // Each label block of the drawing, as ezdxf reads it, in the listing's form; and their count.
  const std::string read =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "n = 0\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"TEXTE_AW\\\"]'):\n"
      "    if not e.dxf.name.startswith('VX_WW_LEG_DEFAULT_'): continue\n"
      "    n += 1\n"
      "    for a in e.attribs: print(e.dxf.handle + '\\t' + e.dxf.name + '\\t' + a.dxf.tag + '\\t' + a.dxf.text)\n"
      "print('blocks', n)\n";
  const std::string drawn =
      Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "drainage_house.dxf") + " 2>&1");
  // One label a section: 26, the 25 waste-water sections and the main vent (see the sizing test).
  EXPECT_NE(drawn.find("\nblocks 26\n"), std::string::npos) << drawn;
  // Every attribute line of the listing (without its section number) is one the drawing holds.
  size_t at = listing.find("\r\n") + 2, lines = 0;
  while (at < listing.size()) {
    const size_t end = listing.find("\r\n", at);
    const std::string line = listing.substr(at, end - at);
    at = end + 2;
    const std::string rest = line.substr(line.find('\t') + 1);
    EXPECT_NE(drawn.find(rest + "\n"), std::string::npos) << rest;
    ++lines;
  }
  EXPECT_EQ(lines, 26u * 7u);
}

// The labels' texts read on paper: 2.5 mm at the drawing's scale, in this millimetre drawing
// 2.5 × 50 = 125 mm at the default 1:50 and 2.5 × 100 = 250 mm in the same house at 1:100 (its
// "MASSSTAB"), as ezdxf reads every attribute of the 26 labels; the boxes of their texts (ezdxf's
// font metrics) do not meet for two labels at the same height. Before, the texts were 10 mm high
// (0.2 mm on paper at 1:50).
TEST(DrainageLabels, LabelsReadAtTheDrawingsScale) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read";
  const std::string read =
      "import sys, ezdxf\n"
      "from ezdxf import bbox\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "boxes, heights = [], set()\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"TEXTE_AW\\\"]'):\n"
      "    b = bbox.extents(e.attribs)\n"
      "    boxes.append((e.dxf.insert.z, b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))\n"
      "    heights |= set(round(a.dxf.height, 3) for a in e.attribs)\n"
      "n = 0\n"
      "for i in range(len(boxes)):\n"
      "    for j in range(i):\n"
      "        a, c = boxes[i], boxes[j]\n"
      "        if abs(a[0] - c[0]) < 1e-6 and a[1] < c[3] and c[1] < a[3] and a[2] < c[4] and c[2] < a[4]: n += 1\n"
      "print('labels', len(boxes), 'heights', sorted(heights), 'overlaps', n)\n";
  const auto labels = [&read](const fs::path& drawing) {
    return Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(drawing) + " 2>&1");
  };
  const fs::path out = jobtest::Scratch("drainage", "label-height");
  ASSERT_EQ(Runner("drainage " + Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out)), 0);
  EXPECT_EQ(labels(out / "drainage_house.dxf"), "labels 26 heights [125.0] overlaps 0\n");
  const fs::path work = jobtest::Scratch("drainage", "label-height-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Massstab_100.dxf";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "drainage_house.dxf", drawing,
                                   "d.rootdict['Vexaro'].add_xrecord('MASSSTAB').reset([(70, 0), (40, 100.0)])\n"),
            "made");
  const fs::path scaled = jobtest::Scratch("drainage", "label-height-100");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(scaled)), 0);
  EXPECT_EQ(labels(scaled / "Massstab_100.dxf"), "labels 26 heights [250.0] overlaps 0\n");
}

// The copy coloured by nominal size: DN 100 the 15 pipes of the house section, the stacks'
// collecting pipes and the WCs (red, colour index 1; the display colours the waste-water
// sections' pipes, not the main vent's), DN 50 the eight other fixtures' (yellow, 2),
// DN 40 the two basins' (green, 3); ezdxf reads each listed pipe's colour from the copy, and the
// saved drawing itself keeps the layer colour (256).
TEST(DrainageLabels, HouseColouredByNominalSize) {
  const fs::path out = jobtest::Scratch("drainage", "colours");
  ASSERT_EQ(Runner("drainage " + Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Farben_Abwasser.txt");
  ASSERT_EQ(listing.rfind("Klasse\tR G B\tFarbindex\tObjekte\r\n", 0), 0u) << listing;
  EXPECT_TRUE(fs::exists(out / "Farblegende.png"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawings are not read";
  const std::string read =
      "import sys, ezdxf\n"
      "c = ezdxf.readfile(sys.argv[1]); o = ezdxf.readfile(sys.argv[2])\n"
      "for line in open(sys.argv[3], encoding='utf-16').read().splitlines()[1:]:\n"
      "    name, rgb, aci, ids = line.split('\\t')\n"
      "    got = sorted(set(c.entitydb[h].dxf.color for h in ids.split()))\n"
      "    kept = sorted(set(o.entitydb[h].dxf.color for h in ids.split()))\n"
      "    print(name, aci, len(ids.split()), got, kept)\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "drainage_house_Farben.dxf") + " " +
                   Quoted(out / "drainage_house.dxf") + " " + Quoted(out / "Farben_Abwasser.txt") + " 2>&1"),
            "DN 100 1 15 [1] [256]\nDN 50 2 8 [2] [256]\nDN 40 3 2 [3] [256]\n");
}

// Roof-balance blocks on the format layer: one with the rain tags and three rows (row 1 holding only
// AW_LOAD1_1, row 2 only AW_ROOFNAME_2) gets the design and century rain of the settings (300 and
// 500 l/(s·ha), "%.0f") and, the house having no roof area, every row attribute emptied, row 2
// included; one without AW_RAIN keeps its row texts; a block elsewhere is not looked at.
TEST(DrainageLabels, RoofBalanceBlocksUpdated) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = jobtest::Scratch("drainage", "roof-work");
  fs::create_directories(work);
  const fs::path drawing = work / "dach.dxf";
  ASSERT_EQ(
      jobtest::EditWithEzdxf(kFixtures / "drainage_house.dxf", drawing,
                             "d.layers.add('____@FORMAT_')\n"
                             "def block(name, tags):\n"
                             "    b = d.blocks.new(name)\n"
                             "    for i, t in enumerate(tags): b.add_attdef(t, (0, -i))\n"
                             "def place(name, tags, layer, x):\n"
                             "    r = d.modelspace().add_blockref(name, (x, 50), dxfattribs={'layer': layer})\n"
                             "    for i, t in enumerate(tags): r.add_attrib(t, 'alt', (x, 50 - i))\n"
                             "bal = ['AW_RAIN', 'AW_RAIN2', 'AW_LOCATION', 'AW_ROOFNAME_0', 'AW_AREA_0', 'AW_LOAD1_0', "
                             "'AW_LOAD2_0', 'AW_ROOFFACTOR_0', 'AW_ROOFHEIGHT_0', 'AW_LOAD1_1', 'AW_ROOFNAME_2']\n"
                             "rows = ['AW_AREA_0', 'AW_LOAD1_0']\n"
                             "block('BILANZ', bal); block('ZEILEN', rows)\n"
                             "place('BILANZ', bal, '____@FORMAT_', 0); place('ZEILEN', rows, '____@FORMAT_', 20)\n"
                             "place('BILANZ', bal, '0', 40)\n"),
      "made");
  const fs::path out = jobtest::Scratch("drainage", "roof");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string read =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('INSERT[name==\\\"BILANZ\\\" | name==\\\"ZEILEN\\\"]'):\n"
      "    print(e.dxf.name, e.dxf.layer, ' '.join(a.dxf.tag + '=' + a.dxf.text for a in e.attribs))\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "dach.dxf") + " 2>&1"),
            "BILANZ ____@FORMAT_ AW_RAIN=300 AW_RAIN2=500 AW_LOCATION= AW_ROOFNAME_0= AW_AREA_0= AW_LOAD1_0= "
            "AW_LOAD2_0= AW_ROOFFACTOR_0= AW_ROOFHEIGHT_0= AW_LOAD1_1= AW_ROOFNAME_2=\n"
            "ZEILEN ____@FORMAT_ AW_AREA_0=alt AW_LOAD1_0=alt\n"
            "BILANZ 0 AW_RAIN=alt AW_RAIN2=alt AW_LOCATION=alt AW_ROOFNAME_0=alt AW_AREA_0=alt AW_LOAD1_0=alt "
            "AW_LOAD2_0=alt AW_ROOFFACTOR_0=alt AW_ROOFHEIGHT_0=alt AW_LOAD1_1=alt AW_ROOFNAME_2=alt\n");
}

}  // namespace
