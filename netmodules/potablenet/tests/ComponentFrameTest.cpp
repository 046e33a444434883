// The frame every component class shares, in the real host: the factory's codes and classes,
// network starts and ends, the technical-data tag walk, the old byte block in a saved drawing, the
// own values of the component record, the dimension slots, the generic bill-of-material line, the
// label formats and tables, and the common property-dialog form.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "afx/path.h"
#include "corebase/HelpManager.h"
#include "corebase/InstallRoot.h"
#include "corebase/Translation.h"
#include "corebase/Units.h"
#include "corebase/WaitMessage.h"
#include "corebase/vxAttribute.h"
#include "netcommon/StListe.h"
#include "netcommon/UnitSettings.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/NetLabel.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwBauteile.h"
#include <netframework/NetApplication.h>
#include "potablenet/LabelInfoList.h"
#include "potablenet/TypeCodes.h"

namespace {

std::unique_ptr<vxNetBauteil> Make(int type, const CString& id = CString()) {
  return std::unique_ptr<vxNetBauteil>(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), id));
}

// Gives a component `n` connections without an element behind them.
void AddConnections(vxNetBauteil& c, int n) {
  for (int i = 0; i < n; ++i) c.addAnschluss(new vxNetAnschluss);
}

void Link(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

}  // namespace

class ComponentFrameTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    useTecFile(std::string());
  }

  // A store over one "1988.tec" of three records; the third ends with the given rows.
  void useTecFile(const std::string& moreRows) {
    InstallTecStore(tempDir(),
                    "#HER Test\n"
                    "#NUM 1\n#BEZ Bogen 90\n#TYP Formstück\n#BLK F_*\n#END\n"
                    "#NUM 2\n#BEZ Ohne Stückliste\n#TYP Hausanschluss\n#BLK H_*\n#STL 0\n#END\n"
                    "#NUM 3\n#BEZ Ventil\n#TYP Druckminderer\n#BLK D_*\n"
                    "#PVS 4.5\n#pvsZ 2\n#ZTA \n#DPP 150\n#ZTA abc\n#ZT 7\n" +
                        moreRows + "#END\n");
  }
  void TearDown() override {
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  vxNetTecData* record(const wchar_t* number) { return GetTecManager()->findTecDataInFile(L"1988", number); }

  CString appendLine() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
};

// Every code of the table makes an object answering its code; 115 and 116 make meters (112).
TEST_F(ComponentFrameTest, FactoryCodesClassesAndNetworkEnds) {
  std::vector<int> codes;
  for (const BauteilClassInfo& row : GetBauteilClassTable()) codes.push_back(row.type);
  std::vector<int> expected = {1};
  for (int c = 100; c <= 127; ++c) expected.push_back(c);
  EXPECT_EQ(codes, expected);
  std::vector<int> ownClass;  // the codes whose own class is built
  for (const BauteilClassInfo& row : GetBauteilClassTable())
    if (!row.frame) ownClass.push_back(row.type);
  EXPECT_EQ(ownClass, (std::vector<int>{BT_ROHR,          BT_HAUSANSCHLUSS,
                                        BT_DRUCKMINDERER, BT_STRANGVENTIL,
                                        BT_PUMPE,         BT_FORMSTUECK,
                                        BT_TSTUECK,       BT_VERTEILER,
                                        BT_VERBRAUCHER,   BT_STRANGEINGANG,
                                        BT_STRANGAUSGANG, BT_WASSERERWAERMER,
                                        BT_ABSCHLUSS,     BT_ZAEHLER,
                                        BT_DOSE,          BT_FILTER,
                                        BT_ENTHAERTUNG,   BT_DOSIERUNG,
                                        BT_MISCHER,       BT_HYDRANT,
                                        BT_SYSTEMTRENNER, BT_RUECKFLUSSVERHINDERER,
                                        BT_ABSPERRVENTIL, BT_AUSDEHNUNGSGEFAESS,
                                        BT_VENTURIDUESE,  BT_TSTUECKKREUZ,
                                        BT_WASSERKUEHLER, BT_RADIATOR,
                                        BT_TWMSCONTROLLER}));

  for (int code : expected) {
    auto c = Make(code);
    ASSERT_TRUE(c) << code;
    const int answer = code == BT_ENTHAERTUNG || code == BT_DOSIERUNG ? BT_ZAEHLER : code;
    EXPECT_EQ(c->getTypeCode(), answer) << code;
    EXPECT_STREQ(FindBauteilClassInfo(code)->className, code == BT_ENTHAERTUNG || code == BT_DOSIERUNG
                                                            ? L"TwZaehler"
                                                            : FindBauteilClassInfo(answer)->className);
  }
  EXPECT_FALSE(Make(99));
  EXPECT_EQ(FindBauteilClassInfo(99), nullptr);

  struct Case {
    int type;
    int connections;
    bool start, end;
  };
  const Case cases[] = {
      {BT_HAUSANSCHLUSS, 1, true, false}, {BT_STRANGEINGANG, 1, true, false},  {BT_STRANGEINGANG, 2, false, false},
      {BT_STRANGAUSGANG, 1, false, true}, {BT_STRANGAUSGANG, 2, false, false}, {BT_VERBRAUCHER, 2, false, true},
      {BT_ABSCHLUSS, 1, false, true},     {BT_HYDRANT, 1, false, true},        {BT_TSTUECK, 3, false, false},
  };
  for (const Case& c : cases) {
    auto component = Make(c.type);
    AddConnections(*component, c.connections);
    EXPECT_EQ(component->isNetStart(), c.start) << c.type << "/" << c.connections;
    EXPECT_EQ(component->isNetEnd(), c.end) << c.type << "/" << c.connections;
  }
}

// A hand-written record: empty values skipped, four characters without case ("#pvsZ" counts as
// "#PVS", "#ZT" does not count as "#ZTA"), bar and mbar scaled, a non-number 0, a 10 MB row ignored.
TEST_F(ComponentFrameTest, TagWalkerOnATecRecord) {
  useTecFile("#PVS " + std::string(10 * 1024 * 1024, '9') + "\n");
  vxNetTecData* r = record(L"3");
  ASSERT_NE(r, nullptr);
  bool bigRowStored = false;  // the store keeps the row; the walk passes it over
  for (int i = 0; i < r->getRowCount(); ++i) bigRowStored |= r->getRow(i)->getRawValue().GetLength() > 1000000;
  EXPECT_TRUE(bigRowStored);
  std::vector<double> pvs, dpp, zta;
  int rows = 0;
  for (TecTagWalker w(r); w.next();) {
    ++rows;
    if (w.is(L"#PVS")) pvs.push_back(w.value(TecTagWalker::kBar));
    if (w.is(L"#DPP")) dpp.push_back(w.value(TecTagWalker::kMbar));
    if (w.is(L"#ZTA")) zta.push_back(w.value());
  }
  EXPECT_EQ(pvs, (std::vector<double>{450000.0, 200000.0}));
  EXPECT_EQ(dpp, (std::vector<double>{15000.0}));
  EXPECT_EQ(zta, (std::vector<double>{0.0}));
  EXPECT_GT(rows, 4);
  EXPECT_DOUBLE_EQ(TecValueOf(L"2.5"), 2.5);
  EXPECT_DOUBLE_EQ(TecValueOf(L"2,5"), 2.0);  // a decimal point, whatever the locale
  EXPECT_DOUBLE_EQ(TecValueOf(L"nan"), 0.0);
  EXPECT_DOUBLE_EQ(TecValueOf(L""), 0.0);
}

namespace {

// A class with a 16-byte old block (four 32-bit values) and three own values in the record.
class LegacyProbe : public TwBauteilFrame {
 public:
  explicit LegacyProbe(const CString& id) : TwBauteilFrame(id, BT_DRUCKMINDERER) {}
  bool readLegacyXData() override {
    LegacyBlock block;
    if (!block.load(getLegacyData())) return false;
    size = block.size();
    pressure = block.floatAt(0);
    mode = block.int32At(1);
    loss = block.floatAt(2);
    flag = block.int32At(3);
    label = block.textAt(16, 8);
    return true;
  }
  bool readXData(vxDbXDataFiler& filer) override {
    if (!vxNetBauteil::readXData(filer)) return false;
    BauteilValueReader own(filer);
    own(pressure)(mode)(note);
    return own.ok();
  }
  bool writeBauteilXData(vxDbXDataFiler& filer) override {
    vxNetBauteil::writeBauteilXData(filer);
    BauteilValueWriter own(filer);
    return own(pressure)(mode)(note).ok();
  }
  size_t size = 0;
  float pressure = -1.0f;
  int32_t mode = -1;
  float loss = -1.0f;
  int32_t flag = -1;
  CString label = L"-";
  CString note;
};

void AppendFloat(std::vector<unsigned char>& bytes, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}
void AppendInt(std::vector<unsigned char>& bytes, int32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
}

}  // namespace

// Old blocks of full, short, empty and over-long length written to elements, the drawing saved
// and reopened, each read by its stored length (absent fields 0, nothing past the block).
TEST_F(ComponentFrameTest, OldByteBlocksAfterSaveAndReopen) {
  std::vector<unsigned char> full;
  AppendFloat(full, 350000.0f);
  AppendInt(full, 2);
  AppendFloat(full, 1200.5f);
  AppendInt(full, 1);
  std::vector<unsigned char> longer = full;
  const unsigned char kitchen[8] = {'K', 0xFC, 'c', 'h', 'e', 0, 0, 0};  // "Küche" in Windows-1252
  full.insert(full.end(), kitchen, kitchen + 8);
  for (int i = 0; i < 300; ++i) longer.push_back(static_cast<unsigned char>('A' + i % 26));  // no NUL
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool read;
    float pressure, loss;
    int32_t mode, flag;
    const wchar_t* label;
  };
  const Case cases[] = {
      {"full", full, true, 350000.0f, 1200.5f, 2, 1, L"Küche"},
      {"short", std::vector<unsigned char>(full.begin(), full.begin() + 8), true, 350000.0f, 0.0f, 2, 0, L""},
      {"text cut by the block", std::vector<unsigned char>(full.begin(), full.begin() + 18), true, 350000.0f, 1200.5f,
       2, 1, L"K\u00fc"},
      {"empty", {}, false, -1.0f, -1.0f, -1, -1, L"-"},
      {"over-long, its text without end", longer, true, 350000.0f, 1200.5f, 2, 1, L"ABCDEFGH"},
  };
  std::vector<CString> handles;
  for (const Case& c : cases) {
    const CString h = appendLine();
    vxResbufList list;
    list.AddString(kXdAppName, L"Vexaro_1988");
    for (size_t at = 0; at < c.bytes.size(); at += 127) {
      const size_t n = std::min<size_t>(127, c.bytes.size() - at);
      list.AddBinary(kXdBinary, c.bytes.data() + at, static_cast<short>(n));
    }
    if (c.bytes.empty()) list.AddString(kXdText, L"leer");  // the name without chunks
    ASSERT_TRUE(cad->setXData(h, list)) << c.what;
    handles.push_back(h);
  }
  ASSERT_TRUE(saveAndReopen());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    LegacyProbe probe(handles[i]);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    probe.loadXData(kinds);
    EXPECT_EQ(probe.size, c.read ? c.bytes.size() : 0u) << c.what;
    EXPECT_FLOAT_EQ(probe.pressure, c.pressure) << c.what;
    EXPECT_EQ(probe.mode, c.mode) << c.what;
    EXPECT_FLOAT_EQ(probe.loss, c.loss) << c.what;
    EXPECT_EQ(probe.flag, c.flag) << c.what;
    EXPECT_EQ(probe.label, c.label) << c.what;
  }
}

// The own values behind the base values: written and read back; a record cut short keeps the
// values read before the cut; a value of another group stops the reading there.
TEST_F(ComponentFrameTest, OwnValuesOfTheComponentRecord) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_TW_BT");
  LegacyProbe writer(CString{});
  writer.pressure = 250000.0f;
  writer.mode = 3;
  writer.note = L"Keller";
  vxDbXDataFiler out(Vexaro::ftBauteil, &list);
  ASSERT_TRUE(writer.writeBauteilXData(out));

  vxDbXDataFiler in(Vexaro::ftBauteil, &list);
  LegacyProbe back(CString{});
  EXPECT_TRUE(back.readXData(in));
  EXPECT_FLOAT_EQ(back.pressure, 250000.0f);
  EXPECT_EQ(back.mode, 3);
  EXPECT_EQ(back.note, L"Keller");

  struct Case {
    const char* what;
    std::function<void(vxResbufList&)> values;
    float pressure;
    int32_t mode;
  };
  const Case cases[] = {
      {"cut after the first value", [](vxResbufList& l) { l.AddDouble(kXdReal, 1.5); }, 1.5f, -1},
      {"another group first", [](vxResbufList& l) { l.AddString(kXdText, L"x"), l.AddDouble(kXdReal, 1.5); }, -1.0f,
       -1},
      {"nothing behind the count", [](vxResbufList& l) { l.AddLong(kXdLong, 1000000000); }, -1.0f, -1},
  };
  for (const Case& c : cases) {
    vxResbufList l;
    l.AddString(kXdAppName, L"VX_TW_BT");
    c.values(l);
    vxDbXDataFiler f(Vexaro::ftBauteil, &l);
    float pressure = -1.0f;
    int32_t mode = -1;
    CString note = L"bleibt";
    BauteilValueReader reader(f);
    reader(pressure)(mode)(note);
    EXPECT_FALSE(reader.ok()) << c.what;
    EXPECT_FLOAT_EQ(pressure, c.pressure) << c.what;
    EXPECT_EQ(mode, c.mode) << c.what;
    EXPECT_EQ(note, L"bleibt") << c.what;
  }
  vxResbufList counted;
  counted.AddString(kXdAppName, L"VX_TW_BT");
  counted.AddLong(kXdLong, 1000000000);
  vxDbXDataFiler f(Vexaro::ftBauteil, &counted);
  int32_t n = -1;
  BauteilValueReader countReader(f);
  EXPECT_FALSE(countReader.count(n, 1000));
  EXPECT_EQ(n, -1);
  // Records of other kinds are left to the base.
  vxResbufList other;
  other.AddString(kXdAppName, L"VX_TW_MAT");
  other.AddDouble(kXdReal, 9.0);
  vxDbXDataFiler material(Vexaro::ftMaterial, &other);
  float untouched = -1.0f;
  BauteilValueReader materialReader(material);
  materialReader(untouched);
  EXPECT_FLOAT_EQ(untouched, -1.0f);
}

namespace {
// A neighbour that offers one dimension entry to every component it is linked with.
class DimProbe : public TwBauteilFrame {
 public:
  DimProbe(int dn, double di) : TwBauteilFrame(CString(), BT_FILTER) {
    own.DN = dn;
    own.di = di;
  }
  SDim* getConnectionDimension(vxNetBauteil* asker) override { return findAnschlussIndex(asker) < 0 ? nullptr : &own; }
  SDim own;
};
// A component that keeps the frame's behaviour (every class of the table has its own now).
class FramePart : public TwBauteilFrame {
 public:
  FramePart() : TwBauteilFrame(CString(), BT_TWMSCONTROLLER) {}
};
}  // namespace

// A component on the frame between a DN 25 and a DN 20 neighbour takes the larger; its open third
// connection answers −4 first. A neighbour that does not know it has no dimension for it.
TEST_F(ComponentFrameTest, DimensionFromTheNeighbours) {
  auto part = std::make_unique<FramePart>();
  DimProbe p25(25, 26.0), p20(20, 20.0), stranger(32, 33.0);
  AddConnections(*part, 3);
  AddConnections(p25, 2);
  AddConnections(p20, 2);
  Link(*part, 0, p25, 1);
  Link(*part, 1, p20, 0);
  part->getDimension().DN = 15;
  EXPECT_EQ(part->assignDimension(), -4);
  EXPECT_EQ(part->getDimension().DN, 15);  // kept

  part->setConnectedBauteil(2, &stranger);  // the stranger's connections lead elsewhere
  EXPECT_EQ(part->assignDimension(), 25);
  EXPECT_DOUBLE_EQ(part->getDimension().innerDiameter, 0.026);
  const SDim* towards20 = part->getConnectionDimension(&p20);
  ASSERT_NE(towards20, nullptr);
  EXPECT_EQ(towards20->DN, 20);
  EXPECT_EQ(towards20->armatur, 20);
  EXPECT_EQ(towards20->name, L"DN 20");
  EXPECT_EQ(part->getConnectionDimension(&stranger)->DN, 0);
  CString text;
  EXPECT_EQ(part->getDimensionText(text), 25);
  EXPECT_EQ(text, L"DN 25");
}

// The DN text of a connection in the language of the moment: split around its number when the translation
// holds the one "%d", formatted whole when it has another form, translated anew after every switch.
TEST_F(ComponentFrameTest, DimensionTextFollowsTheLanguage) {
  const CString root = vxInstall::GetInstallRoot();
  const std::filesystem::path dir = tempDir() / "sprachen";
  std::filesystem::create_directories(dir / "Translation" / "EN");
  std::filesystem::create_directories(dir / "Translation" / "NL");
  std::ofstream(dir / "Translation" / "EN" / "t.txt") << "DN %d\tND %d mm\n";
  std::ofstream(dir / "Translation" / "NL" / "t.txt") << "DN %d\t%i (DN)\n";
  vxInstall::SetInstallRoot(AfxWindowsPath(dir.string() + "/"));
  CTranslationManager& translations = CTranslationManager::GetInstance();
  translations.ReloadTranslations();
  const struct {
    const wchar_t* language;
    int32_t dn;
    const wchar_t* shown;
  } cases[] = {
      {L"DE", 25, L"DN 25"},  {L"DE", 0, L""},         {L"DE", -1, L""},          {L"EN", 100, L"ND 100 mm"},
      {L"EN", 7, L"ND 7 mm"}, {L"NL", 32, L"32 (DN)"}, {L"DE", 1000, L"DN 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.language).GetString() << " " << c.dn);
    translations.SetLanguage(c.language);
    CString text = L"DN 999999";  // a longer name before: its storage is reused
    EXPECT_EQ(FormatDimensionText(c.dn, text), c.dn);
    EXPECT_EQ(text, c.shown);
    translations.ResetLanguage();
  }
  vxInstall::SetInstallRoot(root);
  translations.ReloadTranslations();
}

// The generic line's article number for every type code, with DN 25.
TEST_F(ComponentFrameTest, GenericBillOfMaterialLine) {
  struct Case {
    int type;
    const wchar_t* article;  // empty: no line
  };
  const Case cases[] = {
      {1, L""},
      {100, L"ZZ03000025"},
      {101, L"ZZ04000025"},
      {102, L"ZZ07000"},     // the balancing valve's own line: no catalogue valve, no fixed DN
      {103, L"ZZ09000000"},  // the pump's DN is its inlet's
      {104, L"ZZ18B00000"},  // fittings, tees and manifolds: the DN of their connection entries
      {105, L"ZZ19000000"},
      {106, L"ZZ05000000"},
      {107, L"ZZ01000025"},
      {108, L""},
      {109, L""},
      {110, L""},  // the water heater lists itself only with its pipe system
      {111, L""},  // end parts and vessels list themselves only with their pipe system
      {112, L""},  // the meter's own lines, none without a pipe system
      {113, L""},  // a wall plate's material goes with its fixture
      {114, L""},  // filter and shut-off valve: their own lines, none without a pipe system
      {117, L"ZZ22000025"},
      {118, L""},  // hydrant, cooler and radiator too
      {119, L""},  // the safety fittings too
      {120, L""},
      {121, L""},
      {122, L""},
      {123, L""},  // the divider lists itself only with a material article
      {124, L"ZZ19000000"},
      {125, L""},
      {126, L""},
      // 127: the controller's own line, below
  };
  vxNetTecData* bogen = record(L"1");
  ASSERT_NE(bogen, nullptr);
  for (const Case& c : cases) {
    auto component = Make(c.type);
    component->setTecData(bogen);  // "Bogen 90": the fitting takes its letter
    component->getDimension().DN = 25;
    StListeClass list;
    EXPECT_EQ(component->addBillOfMaterials(list, nullptr, 1.0), *c.article != 0) << c.type;
    if (!*c.article) {
      EXPECT_EQ(list.GetSize(), 0) << c.type;
      continue;
    }
    ASSERT_EQ(list.GetSize(), 1) << c.type;
    EXPECT_EQ(list[0]->articleKey, c.article) << c.type;
  }
  // The controller: one line of its record's data set (not the neutral "1988") with the quantity
  // and its description, no generic line (false).
  {
    auto controller = Make(BT_TWMSCONTROLLER);
    controller->setTecData(bogen);
    ASSERT_NE(bogen->getCatalogKey().CompareNoCase(L"1988"), 0);
    StListeClass list;
    EXPECT_FALSE(controller->addBillOfMaterials(list, nullptr, 2.0));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0]->quantity, 2.0f);
    EXPECT_EQ(list[0]->manufacturer, bogen->getCatalogKey());
    EXPECT_EQ(list[0]->shortText.Left(12), L"Hersteller: ");
  }
  // Meters, softening and dosing units as the factory makes them (one class, 112).
  EXPECT_EQ(GetGenericArticleNumber(115, -1, L"", 32), L"ZZ12000032");
  EXPECT_EQ(GetGenericArticleNumber(116, -1, L"", 32), L"ZZ13000032");
  EXPECT_EQ(GetGenericArticleNumber(104, 50406, L"Bogen", 25), L"ZZ52000025");

  // The whole line of a house connection: three pieces, twice.
  auto house = Make(BT_HAUSANSCHLUSS);
  house->setTecData(bogen);
  house->setName(L"HA Nord");
  house->getDimension().DN = 25;
  house->setPieceCount(3);
  StListeClass list;
  ASSERT_TRUE(house->addBillOfMaterials(list, nullptr, 2.0));
  const StLEntry& line = *list[0];
  EXPECT_FLOAT_EQ(line.quantity, 6.0f);
  EXPECT_EQ(line.unit, L"Stck");
  EXPECT_EQ(line.articleNumber, L"1");  // the record's #NUM
  EXPECT_EQ(line.shortText, L"HA Nord\n");
  EXPECT_EQ(line.dimensionText, L"DN 25");
  EXPECT_EQ(line.dimensionValue, 25);
  EXPECT_EQ(house->getName(), L"HA Nord");

  auto noList = Make(BT_HAUSANSCHLUSS);
  noList->setTecData(record(L"2"));  // "#STL 0"
  StListeClass none;
  EXPECT_FALSE(noList->addBillOfMaterials(none, nullptr, 1.0));
  EXPECT_EQ(none.GetSize(), 0);
  auto withoutData = Make(BT_HAUSANSCHLUSS);
  EXPECT_FALSE(withoutData->addBillOfMaterials(none, nullptr, 1.0));
}

TEST_F(ComponentFrameTest, LabelFormatsByKind) {
  EXPECT_EQ(GetLabelUnit(76), nullptr);
  EXPECT_EQ(GetLabelUnit(-1), nullptr);
  const LabelValueFormat* flow = GetLabelUnit(30);
  const LabelValueFormat* pump = GetLabelUnit(43);
  ASSERT_TRUE(flow && pump);
  EXPECT_EQ(flow->prefix, pump->prefix);
  EXPECT_EQ(flow->prefix, L"Q");
  EXPECT_EQ(flow->unitSetting, usBesVolumenstrom_m3s());
  EXPECT_EQ(pump->unitSetting, usBesVolumenstromPumpe_m3s());
  EXPECT_EQ(GetLabelUnit(45)->prefix, GetLabelUnit(46)->prefix);
  EXPECT_NE(GetLabelUnit(45)->unitSetting, GetLabelUnit(46)->unitSetting);
  EXPECT_EQ(GetLabelUnit(56)->prefix, L"");
  EXPECT_EQ(GetLabelUnit(57)->prefix, L"");
  const LabelValueFormat* zeta = GetLabelUnit(19);
  EXPECT_EQ(zeta->prefix, L"Zeta(d)");
  EXPECT_EQ(zeta->unitId, 22003);
  ASSERT_TRUE(zeta->unitList);
  ASSERT_EQ(zeta->unitList->GetSize(), 1);
  EXPECT_EQ(zeta->unitList->GetAt(0).precision, 2);
  EXPECT_EQ(GetLabelUnit(28)->prefix, L"NPSH(A)");
  EXPECT_EQ(GetLabelUnit(4)->unitSetting, usBesDiffDruck_Pa());
  EXPECT_EQ(GetLabelUnit(53)->valueKind, 2);
  EXPECT_EQ(GetLabelUnit(68)->prefix, L"Raum");
  EXPECT_EQ(GetLabelUnit(19), zeta);  // shared, built once
}

// A class's table: built on the first call only, the common items first, freed with the list.
TEST_F(ComponentFrameTest, LabelTableBuiltOnceAndFreedOnce) {
  int builds = 0;
  auto own = [&builds](LabelInfoArmatur& t) {
    ++builds;
    t.addItem(LabelInfoItem(0, GetLabelUnit(19), L"VX_PW_ZETA_TRANSIT", L"Zeta-Wert (Durchgang)"));
    t.addItem(LabelInfoItem(0, GetLabelUnit(20), L"VX_PW_ZETA_BRANCH", L"Zeta-Wert (Abzweig)"));
  };
  {
    CLabelInfoArmaturList list(1);
    FillLabelTable(list, L"@Label-Element@Fitting: Wandscheibe, Anschlussdose", BT_DOSE, {}, own);
    FillLabelTable(list, L"@Label-Element@Fitting: Wandscheibe, Anschlussdose", BT_DOSE, {}, own);
    EXPECT_EQ(builds, 1);
    ASSERT_EQ(list.GetSize(), 1);
    const LabelInfoArmatur& t = *list.GetAt(0);
    EXPECT_EQ(t.caption, L"Fitting: Wandscheibe, Anschlussdose");
    EXPECT_EQ(t.classType, BT_DOSE);
    EXPECT_EQ(t.subTypes.GetSize(), 0);
    const wchar_t* keys[] = {
        L"VX_PW_ELEMENT_NAME",         L"VX_PW_ELEMENT_NUMBER",          L"VX_PW_SURROUNDING_STOREYNAME",
        L"VX_PW_SURROUNDING_ROOMNAME", L"VX_PW_SURROUNDING_PIPERUNNAME", L"VX_PW_ZETA_TRANSIT",
        L"VX_PW_ZETA_BRANCH"};
    const int shown[] = {1, 1, 0, 0, 0, 0, 0};
    ASSERT_EQ(t.items.GetSize(), 7);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(t.items[i].key, keys[i]) << i;
      EXPECT_EQ(t.items[i].shownByDefault, shown[i]) << i;
    }
    EXPECT_EQ(t.items[1].unit, GetLabelUnit(53));
    EXPECT_EQ(t.items[5].unit, GetLabelUnit(19));
  }
  CLabelInfoArmaturList borrowed(0);  // a list that does not own its tables leaves them
  LabelInfoArmatur kept;
  borrowed.tables.Add(&kept);
  borrowed.removeAll();
  EXPECT_EQ(borrowed.GetSize(), 0);
}

// fillLabelAttribute's frame: the copy source answers; the preparation runs first; a key that
// neither the class nor the base knows leaves the attribute as prepared.
TEST_F(ComponentFrameTest, LabelAttributeFrame) {
  auto source = Make(BT_VERBRAUCHER);
  source->setName(L"Waschtisch 1");
  auto copy = Make(BT_VERBRAUCHER);
  copy->setName(L"Kopie");
  copy->setCopySource(source.get());
  vxAttribute name;
  name.key = L"NAME";
  EXPECT_TRUE(copy->fillLabelAttribute(name));
  EXPECT_EQ(name.text, L"Waschtisch 1");

  struct Prepared : LabelAttributePreparer {
    void prepare(const vxNetBauteil&, vxAttribute& a) override { a.caption = L"vorbereitet"; }
  } prepared;
  std::optional<LabelAttributePreparerScope> preparing(std::in_place, prepared);
  vxAttribute unknown;
  unknown.key = L"VX_PW_UNKNOWN";
  EXPECT_FALSE(source->fillLabelAttribute(unknown));
  EXPECT_EQ(unknown.caption, L"vorbereitet");
  EXPECT_EQ(unknown.valueType, -1);

  vxAttribute own;
  own.key = L"DP";
  const bool answered = FillBauteilLabelAttribute(*source, own, [](vxAttribute& a) {
    if (!IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) return false;
    SetLabelReal(a, 1250.0, 19001, 0);
    return true;
  });
  preparing.reset();
  EXPECT_TRUE(answered);
  EXPECT_EQ(own.valueType, 1);
  EXPECT_DOUBLE_EQ(own.dblValue, 1250.0);
  EXPECT_EQ(own.unit, 19001);
  EXPECT_EQ(own.conversion, 1000000);

  source->setCopySource(copy.get());  // a loop answers nothing rather than running forever
  vxAttribute looped;
  looped.key = L"NAME";
  EXPECT_FALSE(copy->fillLabelAttribute(looped));
  source->setCopySource(nullptr);
}

namespace {

// A consumer table of three items, two of them of one key.
CLabelInfoArmaturList& TwoItemsOfOneKey() {
  static CLabelInfoArmaturList list(1);
  if (list.GetSize() == 0) {
    LabelInfoArmatur* t = list.addNew();
    t->classType = BT_VERBRAUCHER;
    t->addItem(LabelInfoItem(1, nullptr, L"NAME", L"Bezeichnung"));
    t->addItem(LabelInfoItem(1, nullptr, L"VX_PW_UNKNOWN", L"Unbekannt"));
    t->addItem(LabelInfoItem(0, nullptr, L"NAME", L"Name, zweites Element"));
  }
  return list;
}

}  // namespace

// The attributes of a component's labels: one of each item whose key the component fills, its
// value the component's; the table's fill finds the first item of a key, so an item whose key
// an item before it has is captioned as that one (its own shown flag stays).
TEST_F(ComponentFrameTest, CollectedAttributesOfATableWithAKeyTwice) {
  auto basin = Make(BT_VERBRAUCHER);
  basin->setName(L"Waschtisch 1");
  vxAttributeArray attributes;
  int count = 0;
  {
    LabelInfoListOf twice(&TwoItemsOfOneKey);
    const LabelInfoListScope scope(twice);
    count = GetNetLabel().collectAttributes(*basin, attributes, false, true);
  }
  ASSERT_EQ(count, 2);
  ASSERT_EQ(attributes.GetSize(), 2);
  for (INT_PTR i = 0; i < 2; ++i) {
    EXPECT_EQ(attributes[i].key, L"NAME") << i;
    EXPECT_EQ(attributes[i].text, L"Waschtisch 1") << i;
    EXPECT_EQ(attributes[i].caption, L"Bezeichnung") << i;
  }
  EXPECT_TRUE(attributes[0].shown);
  EXPECT_FALSE(attributes[1].shown);
}

namespace {

enum : UINT { IDD_PROBE = 31870, IDC_ZETA = 31871, IDC_PRESSURE = 31872, IDC_PRESSURE_UNIT = 31873 };

// A property dialog in the common form with one zeta edit and one pressure with its unit label.
class CProbeDialog : public CBauteilDialog {
 public:
  CProbeDialog(vxNetBauteil* component, vxUnitSetting* setting = nullptr)
      : CBauteilDialog(IDD_PROBE, component, 8006), m_setting(setting) {
    CDialogTemplate t(IDD_PROBE, L"Probe", 220, 80);
    AddNameRow(t, 7, 220);
    t.LText(IDC_STATIC, L"Zeta", CRect(7, 27, 60, 37)).EditText(IDC_ZETA, CRect(62, 25, 120, 37));
    if (m_setting)
      t.EditText(IDC_PRESSURE, CRect(62, 41, 120, 53))
          .LText(IDC_PRESSURE_UNIT, L"", CRect(125, 41, 160, 53), SS_NOTIFY);
    AddButtons(t, 220, 60, true);
    SetTemplate(t);
    setUnitLabels({IDC_PRESSURE_UNIT});
  }
  CZetaWert m_zeta;
  double m_zetaText = 0.0;
  double m_pressure = 150000.0;  // Pa

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CBauteilDialog::DoDataExchange(pDX);
    if (m_setting) vxUnits::ddx(pDX, IDC_PRESSURE, m_pressure, m_setting, IDC_PRESSURE_UNIT, 0.0, 1e7, L"%s");
    if (!pDX->m_bSaveAndValidate) m_zetaText = m_zeta.getZeta();
    DDX_Text(pDX, IDC_ZETA, m_zetaText);
    if (pDX->m_bSaveAndValidate && m_zetaText != m_zeta.getZeta()) m_zeta.setEingegeben(m_zetaText);
  }
  void resetZetaValues() override { ResetEnteredZeta(m_zeta); }
  vxUnitSetting* m_setting;
};

CString TextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}

}  // namespace

// Scripted: the title, the help key, the rename button, "Reset", OK copies back, Cancel nothing.
TEST_F(ComponentFrameTest, CommonDialogForm) {
  auto house = Make(BT_HAUSANSCHLUSS);
  house->setTecData(record(L"2"));
  house->setName(L"HA Alt");
  CZetaWert zeta;
  zeta.determined = 0.5;
  zeta.setEingegeben(2.0);
  CHelpManager::instance()->ClearOpenedTopics();

  driver.ExpectDialog(IDD_PROBE)
      .Do([](CWnd& dlg) {
        CString title;
        dlg.GetWindowText(title);
        EXPECT_EQ(title, L"Technische Daten");
        EXPECT_EQ(TextOf(dlg, CBauteilDialog::IDC_NAME), L"HA Alt");
        EXPECT_EQ(TextOf(dlg, IDC_ZETA), L"2");
      })
      .Press(CBauteilDialog::IDC_HELP_BUTTON)
      .Press(CBauteilDialog::IDC_RENAME)
      .Do([](CWnd& dlg) { EXPECT_EQ(TextOf(dlg, CBauteilDialog::IDC_NAME), L"Ohne Stückliste"); })
      .Press(CBauteilDialog::IDC_ZETA_RESET)
      .Do([](CWnd& dlg) { EXPECT_EQ(TextOf(dlg, IDC_ZETA), L"0.5"); })
      .SetText(CBauteilDialog::IDC_NAME, L"HA Neu")
      .Press(IDOK);
  CProbeDialog dlg(house.get());
  EXPECT_EQ(RunBauteilDialog(
                *house, dlg, [&] { dlg.m_zeta = zeta; }, [&] { zeta = dlg.m_zeta; }),
            IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(), (std::vector<UINT>{8006u << 16}));
  EXPECT_EQ(house->getName(), L"HA Neu");
  EXPECT_FALSE(zeta.isEingegeben());
  EXPECT_EQ(zeta.source, CZetaWert::kEntered);
  EXPECT_DOUBLE_EQ(zeta.getZeta(), 0.5);

  // Cancel: nothing goes back, although the user changed the values; the rename button acts on
  // the dialog's copy, so the name stays too (it used to be cleared at once, even on Cancel).
  zeta.setEingegeben(3.0);
  driver.ExpectDialog(IDD_PROBE)
      .Press(CBauteilDialog::IDC_RENAME)
      .Do([](CWnd& dlg) { EXPECT_EQ(TextOf(dlg, CBauteilDialog::IDC_NAME), L"Ohne Stückliste"); })
      .SetText(CBauteilDialog::IDC_NAME, L"Verworfen")
      .SetText(IDC_ZETA, L"7")
      .Press(IDCANCEL);
  CProbeDialog again(house.get());
  EXPECT_EQ(RunBauteilDialog(
                *house, again, [&] { again.m_zeta = zeta; }, [&] { zeta = again.m_zeta; }),
            IDCANCEL);
  EXPECT_EQ(house->getName(), L"HA Neu");
  EXPECT_DOUBLE_EQ(zeta.getZeta(), 3.0);

  // OK with the reset name as shown: the user-given name is gone, the derived one is shown.
  driver.ExpectDialog(IDD_PROBE).Press(CBauteilDialog::IDC_RENAME).Press(IDOK);
  CProbeDialog renamed(house.get());
  EXPECT_EQ(RunBauteilDialog(*house, renamed, nullptr, nullptr), IDOK);
  EXPECT_TRUE(house->getName().IsEmpty());
  EXPECT_EQ(house->getDisplayName(), L"Ohne Stückliste");

  // A click on a unit label changes the shown unit; a minimised dialog comes back at once.
  vxUnitSetting setting(L"t_Probe_Pa", L"Druck", 19001, 19002, 0, 1);
  driver.ExpectDialog(IDD_PROBE)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, IDC_PRESSURE), L"1500.0");
        EXPECT_EQ(TextOf(dlg, IDC_PRESSURE_UNIT), L"hPa");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESSURE_UNIT, STN_CLICKED), 0);
      })
      .ChooseMenuItem(L"kPa (Kilopascal)")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, IDC_PRESSURE), L"150.00");
        EXPECT_EQ(TextOf(dlg, IDC_PRESSURE_UNIT), L"kPa");
        dlg.ShowWindow(SW_MINIMIZE);  // as the user does; the window model leaves WM_SIZE to the caller
        dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        EXPECT_FALSE(dlg.IsIconic());
      })
      .Press(IDOK);
  CProbeDialog units(house.get(), &setting);
  EXPECT_EQ(units.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(units.m_pressure, 150000.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  // Without a component the dialog ends at once.
  CProbeDialog empty(nullptr);
  driver.ExpectDialog(IDD_PROBE);
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
}

namespace {
int g_destroyedContainers = 0;
struct CountedContainer : vxNetObject {
  ~CountedContainer() override { ++g_destroyedContainers; }
};
}  // namespace

// The network root owns its networks; the wait message is made again when its window is gone.
TEST_F(ComponentFrameTest, NetworkRootAndWaitMessage) {
  vxNetApplication* root = GetNetApplication();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, GetNetApplication());
  g_destroyedContainers = 0;
  root->addContainer(new CountedContainer);
  root->addContainer(new CountedContainer);
  root->deleteContainers();
  EXPECT_EQ(g_destroyedContainers, 2);
  EXPECT_EQ(root->containerCount(), 0);

  CWaitMessage* wait = GetWaitMessage(root);
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->GetSafeHwnd());
  wait->DestroyWindow();
  EXPECT_EQ(GetWaitMessage(), wait);
  EXPECT_TRUE(wait->GetSafeHwnd());
}

// Element parameters: a value is taken only when found and above 1e-10 in magnitude.
TEST_F(ComponentFrameTest, ElementParameterValues) {
  const CString h = appendLine();
  vxAttributeArray attributes;
  auto add = [&](const wchar_t* key, double value) {
    vxAttribute a;
    a.key = key;
    a.setDouble(value, 19001, 0);
    a.storeNew = true;
    attributes.Add(a);
  };
  add(L"VX_PW_SUPPLY_PRESSURE", 250000.0);
  add(L"VX_PW_TINY", 1e-11);
  add(L"VX_PW_NEGATIVE", -3.5);
  ASSERT_TRUE(cad->setAttributeData(kTW, h, attributes, 0, 0));
  double supply = -1, tiny = -1, negative = -1, missing = -1;
  EXPECT_TRUE(ReadParameterValues(h, {{L"VX_PW_SUPPLY_PRESSURE", 19001, &supply},
                                      {L"VX_PW_TINY", 22003, &tiny},
                                      {L"VX_PW_NEGATIVE", 22003, &negative},
                                      {L"VX_PW_MISSING", 22003, &missing}}));
  EXPECT_DOUBLE_EQ(supply, 250000.0);
  EXPECT_DOUBLE_EQ(tiny, -1);
  EXPECT_DOUBLE_EQ(negative, -3.5);
  EXPECT_DOUBLE_EQ(missing, -1);
  EXPECT_FALSE(ReadParameterValues(h, {{L"VX_PW_TINY", 22003, &tiny}, {L"VX_PW_MISSING", 22003, &missing}}));
}
