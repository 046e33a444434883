// The component side of the heating bill of materials: the placeholder article numbers, whether a
// component writes lines, the connection-material hint, the base line and the pump's line, and
// the pump's label table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <afx/ui/pictures.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/AnschlussDialog.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetTecManager.h>

#include "CatalogueFolder.h"
#include "TopologyNet.h"
#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/vxNetAnlage.h"

namespace {

namespace fs = std::filesystem;
using topotest::ConfigScope;

// A pipe that answers query 36 with its dimension text.
class TextPipe : public HzBauteilFrame {
 public:
  TextPipe(const wchar_t* text, int16_t dn) : HzBauteilFrame(L"R", HZ_ROHR), text(text) {
    getOwnDruckverlustDaten().DN = dn;
  }
  bool isRohr() const override { return true; }
  int queryValue(int key, void* buffer, int) override {
    if (key != 36 || !buffer) return 0;
    *static_cast<CString*>(buffer) = text;
    return 1;
  }
  CString text;
};

// Joins the pipes to the component's connections in order (null: an open connection); the
// connection-type texts are given per connection.
void Join(vxNetBauteil& c, const std::vector<vxNetBauteil*>& pipes, const std::vector<const wchar_t*>& types = {}) {
  int i = 0;
  for (vxNetBauteil* p : pipes) {
    auto* connection = new vxNetAnschluss;
    if (static_cast<size_t>(i) < types.size()) connection->text = types[static_cast<size_t>(i)];
    c.addAnschluss(connection);
    if (p) c.setConnectedBauteil(i, p);
    ++i;
  }
}

// Two records: "heizung" (no manufacturer in the lines) and a maker's file.
class TecRecords {
 public:
  TecRecords() {
    dir = fs::path(::testing::TempDir()) / ("hzbill_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    heating = read("heizung", "#NUM 4711\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK PU_*\r\n#END\r\n");
    maker = read("hersteller", "#NUM 0815\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK PU_*\r\n#END\r\n");
    noBill = read("ohne", "#NUM 9\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK PU_*\r\n#STL 0\r\n#END\r\n");
  }
  ~TecRecords() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  vxNetTecData* heating = nullptr;
  vxNetTecData* maker = nullptr;
  vxNetTecData* noBill = nullptr;

 private:
  vxNetTecData* read(const char* name, const char* text) {
    const fs::path path = dir / (std::string(name) + ".tec");
    std::ofstream(path, std::ios::binary) << text;
    files.push_back(std::make_unique<vxNetTecFile>(CString(name), AfxWindowsPath(path.string()),
                                                   [](const CString&) { return 201; }));
    EXPECT_TRUE(files.back()->readFile());
    return files.back()->getTecDataCount() > 0 ? files.back()->getTecData(0) : nullptr;
  }
  fs::path dir;
  std::vector<std::unique_ptr<vxNetTecFile>> files;
};

struct Line {
  float quantity;
  std::wstring unit, manufacturer, catalog, key, text, dimension, number;
  int dn;
};

Line LineOf(const StLEntry* e) {
  return {e->quantity,
          e->unit.GetString(),
          e->manufacturer.GetString(),
          e->catalog.GetString(),
          e->articleNumber.GetString(),
          e->shortText.GetString(),
          e->dimensionText.GetString(),
          e->articleKey.GetString(),
          e->dimensionValue};
}

}  // namespace

// The prefixes of the placeholder table, the DN as six digits; the throttle valve's subtypes out
// of ascending order; a type outside the table "ZZ99".
TEST(HzBill, PlaceholderArticleNumbers) {
  struct Case {
    int32_t type, subType, dn;
    const wchar_t* number;
  } cases[] = {
      {HZ_PUMPE, -1, 25, L"ZZ03000025"},
      {HZ_DROSSELARMATUR, 30600, 15, L"ZZ21000015"},
      {HZ_DROSSELARMATUR, 30601, 15, L"ZZ23000015"},
      {HZ_DROSSELARMATUR, 30602, 15, L"ZZ22000015"},
      {HZ_DROSSELARMATUR, -1, 0, L"ZZ20000000"},
      {HZ_STRANGAUSGANG, 30307, 40, L"ZZ48000040"},
      {HZ_ENTHALPIEUEBERTRAGER, 30100, 50, L"ZZ71000050"},
      {HZ_ENDBAUTEIL, 30207, 100, L"ZZ68000100"},
      {HZ_FORMSTUECK, 50406, 20, L"ZZ52000020"},
      {HZ_FLATSTATION, -1, 123456, L"ZZ80123456"},
      {HZ_HEIZKOERPER, -1, 25, L"ZZ05000025"},
      {220, -1, 15, L"ZZ99000015"},
      {HZ_ROHR, -1, 20, L"ZZ99000020"},
  };
  for (const Case& c : cases) {
    HzBauteilFrame part(L"X", c.type);
    part.setSubType(c.subType);
    EXPECT_EQ(part.getPlaceholderArtikelNr(c.dn), c.number) << c.type << "/" << c.subType;
  }
}

// The hint names the joined pipes: one heading and the last pipe's text while all DNs agree,
// else every pipe's text (later ones behind " - "; an open connection 0 leaves the reference DN 0),
// a connection type as "<pipe> auf <type>"; a tee's run names its larger pipe first and its
// smaller one last; a radiator and a component without pipes give none.
TEST(HzBill, ConnectionMaterialHint) {
  const std::wstring heading = L"Ggf. weiteres Material für Verbindung(en):\n";
  TextPipe dn20(L"DN 20", 20), dn20b(L"Kupfer DN 20", 20), dn25(L"DN 25", 25), dn15(L"DN 15", 15);
  struct Case {
    const char* what;
    int32_t type;
    std::vector<vxNetBauteil*> pipes;
    std::vector<const wchar_t*> types;
    std::wstring hint;
  } cases[] = {
      {"equal DNs", HZ_PUMPE, {&dn20, &dn20b}, {}, heading + L"Kupfer DN 20"},
      {"different DNs", HZ_PUMPE, {&dn20, &dn25}, {}, heading + L"DN 20 - DN 25"},
      {"connection types",
       HZ_PUMPE,
       {&dn20, &dn25},
       {L"Pressfitting", L"DN 25"},
       heading + L"DN 20 auf Pressfitting\nDN 25\n"},
      {"open first connection: no reference DN", HZ_PUMPE, {nullptr, &dn25}, {}, heading + L" - DN 25"},
      {"tee, larger run pipe at 2", HZ_TSTUECK, {&dn20, &dn15, &dn25}, {}, heading + L"DN 25 - DN 15 - DN 20"},
      {"tee, larger run pipe at 2, branch between",
       HZ_TSTUECK,
       {&dn15, &dn20, &dn25},
       {},
       heading + L"DN 25 - DN 20 - DN 15"},
      {"radiator", HZ_HEIZKOERPER, {&dn20, &dn25}, {}, L""},
      {"no pipe", HZ_PUMPE, {nullptr, nullptr}, {}, L""},
  };
  for (const Case& c : cases) {
    HzBauteilFrame part(L"X", c.type);
    Join(part, c.pipes, c.types);
    EXPECT_EQ(std::wstring(part.getConnectionMaterialHint().GetString()), c.hint) << c.what;
  }
}

// A neutral pump of 2.5 m and 0.75 m³/h and a catalogue pump, each with a record: one line each,
// quantity the multiplicity (at least 1), the configuration's catalogue, the record's "#NUM",
// the placeholder "ZZ03" + DN 0; the maker's file keeps the data-set name as manufacturer,
// "heizung" none; the catalogue pump's order number behind the placeholder. No record: no line.
// "#STL 0" or the marker: nothing at all.
TEST(HzBill, PumpLines) {
  ConfigScope config;
  config.config.catalogueName = L"Katalog";
  TecRecords records;
  ASSERT_TRUE(records.heating && records.maker && records.noBill);
  TextPipe dn25(L"DN 25", 25);
  const std::wstring hint = L"\nGgf. weiteres Material für Verbindung(en):\nDN 25";

  HzPumpe neutral(L"P1");
  neutral.setTecData(records.maker);
  neutral.setName(L"Pumpe 1");
  neutral.setDataSetName(L"Firma");
  neutral.head = 2.5;
  neutral.flow = 0.75;
  neutral.setMultiplicity(3);
  Join(neutral, {&dn25, &dn25});
  StListeClass list;
  ASSERT_TRUE(neutral.addBillOfMaterials(list));
  ASSERT_EQ(list.GetSize(), 1);
  Line l = LineOf(list[0]);
  EXPECT_EQ(l.quantity, 3.0f);
  EXPECT_EQ(l.unit, L"Stck");
  EXPECT_EQ(l.manufacturer, L"Firma");
  EXPECT_EQ(l.catalog, L"Katalog");
  EXPECT_EQ(l.key, L"0815");
  EXPECT_EQ(l.text, L"Pumpe 1\nFörderhöhe 2.50 m\nDurchfluss 0.750 m³/h" + hint);
  EXPECT_EQ(l.number, L"ZZ03000000");
  EXPECT_EQ(l.dn, 0);

  vxPumpe catalogue;
  catalogue.setName(L"HZ-S 30-60");
  catalogue.setHersteller(L"Neutral");
  catalogue.getSerie().setName(L"HZ-S");
  catalogue.setBestellNr(L"HZS3060");
  catalogue.setDN(25);
  catalogue.setPN(10.0);
  catalogue.setSpannung(L"230");
  catalogue.setTemperaturen(2.0, 110.0, 120.0);
  catalogue.setRegelungTyp(L"3-stufig");
  HzPumpe chosen(L"P2");
  chosen.setTecData(records.heating);
  chosen.setDataSetName(L"Firma");
  chosen.setPumpe(&catalogue);
  chosen.flow = 1.5;
  StListeClass second;
  ASSERT_TRUE(chosen.addBillOfMaterials(second));
  ASSERT_EQ(second.GetSize(), 1);
  l = LineOf(second[0]);
  EXPECT_EQ(l.quantity, 1.0f);
  EXPECT_EQ(l.manufacturer, L"");
  EXPECT_EQ(l.key, L"4711");
  EXPECT_EQ(l.text,
            L"Umwälzpumpe:\nHersteller: Neutral\nSerie: HZ-S\nTyp: HZ-S 30-60\nBestellnummer: HZS3060,\nDN 25, PN 10, "
            L"230 V,\nTemperatur 2 ... 110 °C,\nkurzzeitig 120 °C,\n3-stufig\n");
  EXPECT_EQ(l.dimension, L"DN 25");
  EXPECT_EQ(l.number, L"ZZ03000000HZS3060");

  HzPumpe bare(L"P3");
  StListeClass none;
  EXPECT_TRUE(bare.addBillOfMaterials(none));
  EXPECT_EQ(none.GetSize(), 0);
  bare.setTecData(records.noBill);
  EXPECT_FALSE(bare.hasOwnBillOfMaterials());
  EXPECT_FALSE(bare.addBillOfMaterials(none));
  bare.setTecData(records.maker);
  bare.setBillOfMaterialsMarker(false);
  EXPECT_FALSE(bare.addBillOfMaterials(none));
  EXPECT_EQ(none.GetSize(), 0);
}

// The pump's label table: caption, type code 201, the common items first, then its nine items in
// order with the ones shown by default; keys follow the network kind, and the table is built anew
// when the kind changes.
TEST(HzBill, PumpLabelTable) {
  struct Item {
    const wchar_t* key;
    int shown;
  };
  const Item own[] = {{L"PRESSURE_HEAD", 1},
                      {L"PRESSURE_DIFFERENCE", 1},
                      {L"FLOWRATE", 1},
                      {L"MASSFLOWRATE", 0},
                      {L"DENSITY", 0},
                      {L"ELEMENT_MANUFACTURER_NAME", 0},
                      {L"ELEMENT_MODEL_NAME", 0},
                      {L"ELEMENT_TYPE_NAME", 0},
                      {L"ELEMENT_ARTICLE_NUMBER", 0}};
  for (int kind : {0, 1, 0}) {
    SetHzNetKind(kind);
    const CString prefix = kind == 0 ? L"VX_HT_" : L"VX_CO_";
    CLabelInfoArmaturList& list = HzPumpe::getLabelInfos();
    ASSERT_EQ(list.GetSize(), 1);
    const LabelInfoArmatur* t = list.GetAt(0);
    EXPECT_EQ(t->caption, L"Pumpe");
    EXPECT_EQ(t->classType, 201);
    ASSERT_GE(t->items.GetSize(), 11);
    EXPECT_EQ(t->items[0].key, prefix + L"ELEMENT_NAME");
    const INT_PTR first = t->items.GetSize() - 9;
    for (INT_PTR i = 0; i < 9; ++i) {
      EXPECT_EQ(t->items[first + i].key, prefix + own[i].key) << i;
      EXPECT_EQ(t->items[first + i].shownByDefault, own[i].shown) << i;
    }
    EXPECT_EQ(t->items[first].caption, L"Förderhöhe");
  }
  SetHzNetKind(0);
}

namespace {

// A maker's catalogue "HZMAKER": the pump's article by its order number with a "KurzText" and a
// unit, and the heating groups of its article sets. Written in the user catalogue, then copied
// into the catalogue folder under the maker's name.
class HzMakerCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("hzmaker_" + std::to_string(::getpid()));
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    ASSERT_EQ(matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())), MATDB_OK);
    ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
    MATHANDLE articles = 0, shortTexts = 0, info = 0, strings = 0, heating = 0, groups = 0;
    ASSERT_EQ(matdbCreateNode(0, L"Artikel", MATDB_KIND_TABLE, 0, articles), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(0, L"KurzText", MATDB_KIND_TABLE, 0, shortTexts), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(0, L"ArtikelInfo1", MATDB_KIND_TABLE, 0, info), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(0, L"StringTable", MATDB_KIND_TABLE, 0, strings), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(0, L"Heizung", MATDB_KIND_TABLE, 0, heating), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(heating, L"ArtikelSetGruppen", MATDB_KIND_TABLE, 0, groups), MATDB_OK);
    auto article = [&](const wchar_t* key, const wchar_t* number, const wchar_t* text) {
      MATHANDLE h = 0;
      EXPECT_EQ(matdbCreateKey(key, h), MATDB_OK);
      EXPECT_EQ(matdbAddRow(articles, h), MATDB_OK);
      EXPECT_EQ(matdbWriteCellText(number, articles, h, 0, 0), MATDB_OK);
      EXPECT_EQ(matdbWriteCellText(text, articles, h, 0, 1), MATDB_OK);
      return h;
    };
    const MATHANDLE pump = article(L"HZM-PU25", L"HZS3060", L"Pumpe (Artikeltext)");
    const MATHANDLE plain = article(L"HZM-PU32", L"HZS3280", L"Pumpe 32 ohne Kurztext");
    const MATHANDLE union_ = article(L"HZM-VS25", L"VS25", L"Verschraubung 1\"");
    const MATHANDLE shell = article(L"HZM-DS25", L"DS25", L"Dämmschale");
    (void)plain;
    // The safety valve's article: its "ArtikelInfo1" names a text of its own (no string-table row).
    const MATHANDLE valve = article(L"HZM-SV15", L"SV15", L"Sicherheitsventil");
    MATHANDLE valveInfo = 0;
    ASSERT_EQ(matdbCreateKey(L" 1/2\" 3,0 bar", valveInfo), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(valveInfo, info, valve, 0, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellText(L"Hocheffizienzpumpe 25-60", shortTexts, pump, 0, 0), MATDB_OK);
    MATHANDLE piece = 0, group = 0;
    ASSERT_EQ(matdbCreateKey(L"EH_STK", piece), MATDB_OK);
    ASSERT_EQ(matdbWriteCellText(L"Stk.", strings, piece, 0, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(piece, info, pump, 0, 0), MATDB_OK);
    // The pump's group: 2 unions and a shell that writes no line.
    ASSERT_EQ(matdbCreateKey(L"GRP_PUMPE", group), MATDB_OK);
    ASSERT_EQ(matdbWriteCellFloat(2.0f, groups, group, 0, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(union_, groups, group, 1, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellInt(0, groups, group, 2, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellFloat(1.0f, groups, group, 0, 1), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(shell, groups, group, 1, 1), MATDB_OK);
    ASSERT_EQ(matdbWriteCellInt(0x1000, groups, group, 2, 1), MATDB_OK);
    ASSERT_EQ(matdbFlush(1), MATDB_OK);
    ASSERT_EQ(matdbRelease(), MATDB_OK);
    fs::copy_file(root / "user" / "USER.mmd", root / "cat" / "HZMAKER.mmd");
    fs::remove(root / "user" / "USER.mmd");
    ASSERT_EQ(matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())), MATDB_OK);
  }
  void TearDown() override {
    // The catalogues of the installation again, as the other tests find them.
    matdbRelease();
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb";
    matdbSetFolders(CString(built.c_str()), CString(built.c_str()));
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static MATHANDLE Key(const wchar_t* text) {
    EXPECT_EQ(matdbSelectCatalog(L"HZMAKER"), MATDB_OK);
    return matdbGetKeyHandle(text);
  }
  fs::path root;
};

}  // namespace

// A catalogue pump whose maker's catalogue has its order number: one line with the maker's short
// text (its "KurzText", else the article's text) and unit, even without technical data; the
// pump's article set lists the group's articles, 2 unions per group entry (2 x 2 = 4), the
// shell flagged 0x1000 not. Without the maker's ID or article: the description line as before.
TEST_F(HzMakerCatalogue, MakerArticleLineAndExpandedSetLines) {
  ConfigScope config;
  config.config.catalogueKey = L"HZMAKER";
  config.config.catalogueName = L"Katalog";
  TextPipe dn25(L"DN 25", 25);
  vxPumpe catalogue;
  catalogue.setName(L"HZ-S 30-60");
  catalogue.setHersteller(L"Neutral");
  catalogue.getPumpenHersteller().setID(L"HZMAKER");
  catalogue.setBestellNr(L"HZS3060");
  catalogue.setDN(25);
  HzPumpe pump(L"P1");
  pump.setPumpe(&catalogue);
  pump.setMultiplicity(2);
  Join(pump, {&dn25, &dn25});
  pump.getArtikelSet(0).Add(2.0f, Key(L"GRP_PUMPE"), 0);

  StListeClass list;
  ASSERT_TRUE(pump.addBillOfMaterials(list));
  ASSERT_EQ(list.GetSize(), 2);
  Line l = LineOf(list[0]);
  EXPECT_EQ(l.quantity, 2.0f);
  EXPECT_EQ(l.unit, L"Stk.");
  EXPECT_EQ(l.manufacturer, L"Neutral");
  EXPECT_EQ(l.catalog, L"Katalog");
  EXPECT_EQ(l.key, L"HZS3060");
  EXPECT_EQ(l.text, L"Hocheffizienzpumpe 25-60\nGgf. weiteres Material für Verbindung(en):\nDN 25");
  EXPECT_EQ(l.dimension, L"DN 25");
  EXPECT_EQ(l.number, L"ZZ03000000HZS3060");
  l = LineOf(list[1]);
  EXPECT_EQ(l.quantity, 4.0f);  // the factor is 1, not the multiplicity
  EXPECT_EQ(l.text, L"Verschraubung 1\"");
  EXPECT_EQ(l.key, L"HZM-VS25");

  struct Case {
    const char* what;
    const wchar_t* id;
    const wchar_t* orderNumber;
    std::wstring text;
  };
  for (const Case& c :
       {Case{"the article's own text", L"HZMAKER", L"HZS3280", L"Pumpe 32 ohne Kurztext"},
        Case{"no maker's ID", L"", L"HZS3060", L""}, Case{"an ID naming no catalogue", L"../HZMAKER", L"HZS3060", L""},
        Case{"no such article", L"HZMAKER", L"HZS9999", L""}}) {
    catalogue.getPumpenHersteller().setID(c.id);
    catalogue.setBestellNr(c.orderNumber);
    HzPumpe other(L"P2");
    other.setPumpe(&catalogue);
    StListeClass lines;
    ASSERT_TRUE(other.addBillOfMaterials(lines)) << c.what;
    if (c.text.empty()) {
      EXPECT_EQ(lines.GetSize(), 0) << c.what;  // no technical data: no description line
    } else {
      ASSERT_EQ(lines.GetSize(), 1) << c.what;
      EXPECT_EQ(LineOf(lines[0]).text, c.text + L"\n") << c.what;
      EXPECT_EQ(LineOf(lines[0]).unit, L"Stck") << c.what;
    }
  }
}

// The installation's additional material as bill lines: each article of a catalogue entry with its
// quantity, the catalogue's unit and text; an entry whose catalogue is no plain name, and an
// The base component's set lines take its multiplicity as factor (0 and 1 count as 1): 2 unions per
// group entry, 2 x 2 x 3 = 12 for multiplicity 3; the shell flagged 0x1000 writes none. Without
// technical data no own line; with "#STL" 0 nothing at all, set articles or not.
TEST_F(HzMakerCatalogue, BaseSetLinesByMultiplicity) {
  ConfigScope config;
  config.config.catalogueKey = L"HZMAKER";
  config.config.catalogueName = L"Katalog";
  TecRecords records;
  struct Case {
    uint16_t multiplicity;
    bool noBill;
    int lines;
    float quantity;
  } cases[] = {{0, false, 1, 4.0f}, {1, false, 1, 4.0f}, {3, false, 1, 12.0f}, {3, true, 0, 0.0f}};
  for (const Case& c : cases) {
    HzBauteilFrame generator(L"G", HZ_ERZEUGER);
    generator.setMultiplicity(c.multiplicity);
    if (c.noBill) generator.setTecData(records.noBill);
    generator.getArtikelSet(0).Add(2.0f, Key(L"GRP_PUMPE"), 0);
    StListeClass list;
    EXPECT_EQ(generator.addBillOfMaterials(list), !c.noBill) << c.multiplicity;
    ASSERT_EQ(list.GetSize(), c.lines) << c.multiplicity;
    if (c.lines == 0) continue;
    const Line l = LineOf(list[0]);
    EXPECT_EQ(l.quantity, c.quantity) << c.multiplicity;
    EXPECT_EQ(l.key, L"HZM-VS25");
    EXPECT_EQ(l.catalog, L"Katalog");
  }
}

// The apartment station's set lines come from its station data's catalogue with factor 1 (2 unions
// per group entry: 4), no own line then; with an empty first set and a transition fitting in the
// second, the fitting is listed once (not again with an own line's set lines).
TEST_F(HzMakerCatalogue, ApartmentStationSetLines) {
  ConfigScope config;
  config.config.catalogueKey = L"OTHER";
  config.config.catalogueName = L"Katalog";
  HzFlatstation station(L"W1");
  auto data = std::make_unique<WOHNUNGSSTATION_DATEN>();
  data->version = 3;
  data->mmd = L"HZMAKER";
  station.setStationsDaten(std::move(data));
  station.getArtikelSet(0).Add(2.0f, Key(L"GRP_PUMPE"), 0);
  StListeClass list;
  ASSERT_TRUE(station.addBillOfMaterials(list));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(LineOf(list[0]).quantity, 4.0f);
  EXPECT_EQ(LineOf(list[0]).key, L"HZM-VS25");

  station.getArtikelSet(0).RemoveAll();
  station.getArtikelSet(1).Add(1.0f, Key(L"HZM-VS25"), 0);
  StListeClass fittings;
  station.addBillOfMaterials(fittings);
  int unions = 0;
  for (INT_PTR i = 0; i < fittings.GetSize(); ++i) unions += LineOf(fittings[i]).key == L"HZM-VS25" ? 1 : 0;
  EXPECT_EQ(unions, 1);
}

// unknown article, write nothing.
TEST_F(HzMakerCatalogue, InstallationAdditionalMaterialLines) {
  vxNetAnlage anlage;
  AnlagenZubehoer& entry = anlage.getAdditionalMaterial().findOrAdd(L"HZMAKER", L"Hersteller");
  for (const auto& [quantity, key] :
       {std::pair<float, const wchar_t*>{2.5f, L"HZM-VS25"}, {3.0f, L"HZM-PU25"}, {1.0f, L"UNBEKANNT"}}) {
    entry.articles.push_back(std::make_unique<AnlagenZubehoerArtikel>());
    entry.articles.back()->quantity = quantity;
    entry.articles.back()->articleKey = key;
  }
  AnlagenZubehoer& elsewhere = anlage.getAdditionalMaterial().findOrAdd(L"../HZMAKER", L"Pfad");
  elsewhere.articles.push_back(std::make_unique<AnlagenZubehoerArtikel>());
  elsewhere.articles.back()->quantity = 1.0f;
  elsewhere.articles.back()->articleKey = L"HZM-VS25";
  StListeClass list;
  EXPECT_EQ(anlage.addAdditionalMaterialLines(list), 2);
  ASSERT_EQ(list.GetSize(), 2);
  Line l = LineOf(list[0]);
  EXPECT_EQ(l.quantity, 2.5f);
  EXPECT_EQ(l.text, L"Verschraubung 1\"");
  EXPECT_EQ(l.key, L"HZM-VS25");
  l = LineOf(list[1]);
  EXPECT_EQ(l.quantity, 3.0f);
  EXPECT_EQ(l.unit, L"Stk.");
  EXPECT_EQ(l.catalog, L"Hersteller");
}

// The end part's line of a maker's record: the maker with its article's "ArtikelInfo1" appended,
// the configuration's catalogue key (not its name) and the record's order number (not "#NUM").
// The records of "heizung" keep their "#NUM" and name no maker; an article key the catalogue lacks
// leaves the maker's name alone.
TEST_F(HzMakerCatalogue, EndPartLineOfTheRecord) {
  ConfigScope config;
  config.config.catalogueKey = L"HZMAKER";
  config.config.catalogueName = L"Katalog";
  const fs::path dir = root / "tec";
  fs::create_directories(dir);
  struct Case {
    const char* file;
    const char* article;
    const wchar_t* manufacturer;
    const wchar_t* number;
  } cases[] = {
      {"hersteller", "HZM-SV15", L"Hersteller A 1/2\" 3,0 bar", L"SV-3015"},
      {"hersteller", "HZM-FEHLT", L"Hersteller A", L"SV-3015"},
      {"Heizung", "HZM-SV15", L"", L"4711"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / (std::string(c.file) + ".tec");
    std::ofstream(file, std::ios::binary)
        << "#NUM 4711\r\n#BEZ SV\r\n#TYP Abschluss\r\n#STP Sicherheitsventil\r\n"
        << "#BLK SV_*\r\n#HER Hersteller A\r\n#BSN SV-3015\r\n#MMD " << c.article << "\r\n#BDN 15\r\n#END\r\n";
    vxNetTecFile tec(CString(c.file), AfxWindowsPath(file.string()), [](const CString&) { return 214; });
    ASSERT_TRUE(tec.readFile());
    ASSERT_EQ(tec.getTecDataCount(), 1);
    HzEndbauteil part{CString()};
    part.setTecData(tec.getTecData(0));
    part.setMultiplicity(3);
    StListeClass list;
    ASSERT_TRUE(part.addBillOfMaterials(list)) << c.file << " " << c.article;
    ASSERT_EQ(list.GetSize(), 1);
    const Line l = LineOf(list[0]);
    EXPECT_EQ(l.quantity, 3.0f);
    EXPECT_EQ(l.manufacturer, c.manufacturer) << c.file << " " << c.article;
    EXPECT_EQ(l.catalog, L"HZMAKER");
    EXPECT_EQ(l.key, c.number) << c.file;
    EXPECT_EQ(l.number, L"ZZ61000015");
    EXPECT_EQ(l.dn, 15);
  }
}

// A radiator with a decentral pump is asked twice: the valve pass writes the pump's article (its
// type text the key in its maker's catalogue, one piece), the radiator pass its own line, whose
// text ends with the supply pipe's hint when no set article was written. A pump whose maker has no
// catalogue, or whose type names no article, writes nothing in the valve pass.
TEST_F(HzMakerCatalogue, RadiatorPumpArticleAndConnectionHint) {
  ConfigScope config;
  config.config.catalogueKey = L"HZMAKER";
  TextPipe pipe(L"Cu 15x1", 15);
  vxPumpe catalogue;
  catalogue.setName(L"HZ-D 15");
  catalogue.getPumpenHersteller().setID(L"HZMAKER");
  catalogue.setTyp(L"HZM-PU25");
  catalogue.setDezentralePumpe(true);
  HzHeizkoerper r(L"");
  r.design().valveMode = HkDesignValues::kPump;
  r.setPump(&catalogue);
  r.setMultiplicity(2);
  Join(r, {&pipe, &pipe});
  ASSERT_TRUE(r.hasActivePump());
  StListeClass pumpPass;
  ASSERT_TRUE(r.addBillOfMaterials(pumpPass));
  ASSERT_EQ(pumpPass.GetSize(), 1);
  Line l = LineOf(pumpPass[0]);
  EXPECT_EQ(l.quantity, 1.0f);
  EXPECT_EQ(l.key, L"HZM-PU25");
  EXPECT_EQ(l.text, L"Pumpe (Artikeltext)");
  EXPECT_EQ(l.unit, L"Stk.");

  r.radiatorLinePass = 1;
  StListeClass own;
  ASSERT_TRUE(r.addBillOfMaterials(own));
  ASSERT_EQ(own.GetSize(), 1);
  l = LineOf(own[0]);
  EXPECT_EQ(l.quantity, 2.0f);
  EXPECT_EQ(l.text, L"Heizk\u00f6rper\nGgf. weiteres Material f\u00fcr Verbindung(en):\nCu 15x1\n");

  for (const auto& [id, type] : {std::pair{L"../HZMAKER", L"HZM-PU25"}, std::pair{L"HZMAKER", L"FEHLT"}}) {
    catalogue.getPumpenHersteller().setID(id);
    catalogue.setTyp(type);
    r.setPump(&catalogue);
    r.radiatorLinePass = 0;
    StListeClass none;
    EXPECT_TRUE(r.addBillOfMaterials(none));
    EXPECT_EQ(none.GetSize(), 0) << CStringA(id).GetString() << " " << CStringA(type).GetString();
  }
}

// The connection dialog of the base: a pipe, a tee and a fitting that is not linked give the hint
// and 2; any other component the connection list, one row per connection (two keys that differ:
// each row by itself); the result is the dialog's, and Cancel keeps the connection types.
TEST(HzBill, ConnectionDialogOfTheBase) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const CString hint = L"An diesem Element ist keine besondere Materialzuordnung oder Anschlusseinstellung möglich.";
  for (int32_t type : {HZ_ROHR, HZ_TSTUECK, HZ_TSTUECKKREUZ, HZ_FORMSTUECK}) {
    HzBauteilFrame part(L"X", type);
    driver.Answer(IDOK, hint);
    EXPECT_EQ(part.showConnectionDialog(nullptr), 2) << type;
  }
  TextPipe dn20(L"DN 20", 20), dn25(L"DN 25", 25);
  HzPumpe pump(L"P1");
  pump.setName(L"Pumpe 1");
  Join(pump, {&dn20, &dn25}, {L"P28", L""});
  CString rows;
  driver.ExpectDialog(CMAnschlussDialog::IDD)
      .Do([&](CWnd& w) { rows = AfxSnapshot(&w, CMAnschlussDialog::IDC_CONNECTIONS); }, L"rows")
      .Press(IDCANCEL);
  EXPECT_EQ(pump.showConnectionDialog(nullptr), IDCANCEL);
  EXPECT_NE(rows.Find(L"1. Anschluss"), -1) << rows.GetString();
  EXPECT_NE(rows.Find(L"2. Anschluss"), -1) << rows.GetString();
  EXPECT_EQ(pump.getAnschlussAt(0)->text, L"P28");
  EXPECT_EQ(pump.getAnschlussAt(1)->text, L"");
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// OK takes each row's type back to its connection: the second connection's press type becomes
// 28 mm, the first, not opened, keeps its stored type as it was.
TEST(HzBill, ConnectionDialogSetsTheChosenTypes) {
  CatalogueFolder folder{"hzconnection", {fs::path(RV_FIXTURE_DIR) / "CONNFIX.mmd"}};
  ASSERT_TRUE(folder.ok());
  ASSERT_EQ(matdbSelectCatalog(L"CONNFIX"), MATDB_OK);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  TextPipe dn20(L"DN 20", 20), dn25(L"DN 25", 25);
  HzPumpe pump(L"P1");
  Join(pump, {&dn20, &dn25}, {L"GEW!R34;Messing", L"PRESS!22"});
  driver.Choose(CMAnschlussDialog::IDC_CONNECTIONS, 1)
      .Press(CMAnschlussDialog::IDC_SET)
      .ExpectDialog(CAnschlussDialog::IDD)
      .Choose(CAnschlussDialog::IDC_TYPES, L"28 mm")
      .Press(IDOK)
      .Press(IDOK);
  EXPECT_EQ(pump.showConnectionDialog(nullptr), IDOK);
  EXPECT_EQ(pump.getAnschlussAt(0)->text, L"GEW!R34;Messing");
  EXPECT_EQ(pump.getAnschlussAt(1)->text, L"PRESS!28");
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}
