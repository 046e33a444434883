// The drinking-water drawing with the drinking-water module object: the
// usage units it is handed, the circulation colour by its standard, the
// placement by its consumer flows, label links, and the pressures the house
// connection of the "TessaplanSmart" edition hands to it; the component rows
// of both house connections measured from their insertion points.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KdNetTrinkw.h"
#include "KdUiTestDb.h"
#include "WaterScheme.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/Handles.h"

using namespace SG;

// What the drinking-water module object of these tests was told. The class
// is the module's own; its library is not linked here, so its operations are
// defined below and note their calls.
struct TrinkwCalls {
  std::vector<std::pair<CString, std::vector<CString>>> units;
  int clears = 0, saves = 0;
  bool normAbove2 = true;
  std::map<CString, std::pair<double, double>> flows;
  std::vector<CString> calls;
};
TrinkwCalls& Calls() {
  static TrinkwCalls calls;
  return calls;
}

CKdNetTrinkw::CKdNetTrinkw() = default;
CKdNetTrinkw::~CKdNetTrinkw() = default;
bool CKdNetTrinkw::initialize() { return true; }
void CKdNetTrinkw::setSettingsString(const CString&) {}
bool CKdNetTrinkw::normalizeSettingsString(CString&) { return false; }
bool CKdNetTrinkw::selectRohrsystem(CWnd*, bool, int&, CString&) { return false; }
bool CKdNetTrinkw::getRohrsysteme(int&, int&, CString&, CString&) { return false; }
void CKdNetTrinkw::runCalculation() {}
void CKdNetTrinkw::resetNetwork() {}
bool CKdNetTrinkw::isNetCaptured() { return false; }
bool CKdNetTrinkw::runLabelling() { return false; }
bool CKdNetTrinkw::onDocumentActivated(const CString&) { return false; }
bool CKdNetTrinkw::onDocumentClosed(const CString&) { return false; }
bool CKdNetTrinkw::reservedOperation1(int, int) { return false; }
int CKdNetTrinkw::reservedOperation2() { return 0; }
bool CKdNetTrinkw::getArmaturStrings(CStringArray&) { return false; }
void CKdNetTrinkw::readArmaturNode(CNode*) {}
void CKdNetTrinkw::setArmaturStrings(const CStringArray&) {}
void CKdNetTrinkw::setStrangventilAuswahl(const CString&, const CString&) {}
bool CKdNetTrinkw::setHausanschlussDaten(const CString&, int mode, double supply, double line, double meter) {
  CString c;
  c.Format(L"Hausanschluss %d %.0f %.0f %.0f", mode, supply, line, meter);
  Calls().calls.push_back(c);
  return true;
}
bool CKdNetTrinkw::setDruckminderDruck(const CString&, double pressure) {
  CString c;
  c.Format(L"Druckminderer %.0f", pressure);
  Calls().calls.push_back(c);
  return true;
}
bool CKdNetTrinkw::setPumpenDruck(const CString&, double pressure) {
  CString c;
  c.Format(L"Pumpe %.0f", pressure);
  Calls().calls.push_back(c);
  return true;
}
void CKdNetTrinkw::addNutzungseinheit(const CString& name, const CStringArray& ids, bool clear) {
  if (clear) {
    ++Calls().clears;
    Calls().units.clear();
  }
  if (ids.GetSize() == 0) return;
  Calls().units.push_back({name, std::vector<CString>(ids.begin(), ids.end())});
}
bool CKdNetTrinkw::saveNutzungseinheiten() { return ++Calls().saves > 0; }
bool CKdNetTrinkw::isNormAbove2() { return Calls().normAbove2; }
bool CKdNetTrinkw::isSvgwNorm() { return false; }
bool CKdNetTrinkw::getVerbraucherName(const CString&, CString&) { return false; }
bool CKdNetTrinkw::getVerbraucherDurchfluss(const CString& id, double& cold, double& warm) {
  const auto it = Calls().flows.find(id);
  if (it == Calls().flows.end()) return false;
  cold = it->second.first;
  warm = it->second.second;
  return true;
}
bool CKdNetTrinkw::calculateBedarfsVolumenstrom(CWnd*, double&) { return false; }

namespace {

// The module object with its label links noted.
class CRecordingTrinkw : public CKdNetTrinkw {
 public:
  bool setLabelRef(const CString& id, const CString& label) override {
    Calls().calls.push_back(L"Beschriftung " + id + L" " + label);
    return true;
  }
};

class CWaterHost : public COrNetModuleExports {
 public:
  void notifySchemeChanged() override {}
  void selectProjectElement(int) override {}
  void getProjectPath(CString&) override {}
};

// The module object registered for drinking water while the fixture lives.
struct WithModule {
  CWaterHost host;
  CRecordingTrinkw module;
  WithModule() {
    Calls() = TrinkwCalls();
    host.SetNetModulePtr(&module);
    CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSanitary);
  }
  ~WithModule() {
    CKdUiModule::GetImplPtr()->SetHostModule(nullptr, NetSanitary);
    Calls() = TrinkwCalls();
  }
};

TEST(SgSanitaryModule, UsageUnitsReachTheModule) {
  WithModule with;
  WaterScheme s(3, 1);
  for (int st = 0; st < 3; ++st) s.Put(st, 0, 1, L"S_461");
  s.Put(0, 0, 0, L"HouseConnection");
  const int ids[3] = {s.filer.AddUsageUnit(L"Keller"), s.filer.AddUsageUnit(L"Wohnung EG"),
                      s.filer.AddUsageUnit(L"Wohnung OG")};
  s.filer.AddUsageUnit(L"leer");
  CSgDrawingSanitary& d = s.Drawing();
  std::vector<CString> handles;
  for (int st = 0; st < 3; ++st) {
    tSymbol& outlet = s.At(st, 0, 1, 0);
    outlet.ConsumUnitId = ids[st];
    outlet.Draw.ObjectId = s.dwg.Add(new AcDbLine({0, double(st), 0}, {1, double(st), 0}));
    handles.push_back(ToHandle(outlet.Draw.ObjectId));
  }
  d.PublishUsageUnits();
  EXPECT_EQ(Calls().clears, 1);
  EXPECT_EQ(Calls().saves, 1);
  // The unit that no symbol uses is not added.
  ASSERT_EQ(Calls().units.size(), 3u);
  const wchar_t* names[3] = {L"Keller", L"Wohnung EG", L"Wohnung OG"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Calls().units[size_t(i)].first, names[i]);
    EXPECT_EQ(Calls().units[size_t(i)].second, std::vector<CString>{handles[size_t(i)]});
  }
}

TEST(SgSanitaryModule, CirculationColourByTheModulesStandard) {
  for (const bool above : {true, false}) {
    WithModule with;
    Calls().normAbove2 = above;
    WaterScheme s;
    s.Drawing();
    const AcDbObjectId layerId = FrameworkHelpers::GetLayerId(L"S", L"ZEICHNEN", L"TWZ", true);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), above ? 190 : 40);
    layer->close();
    vxMediumRecord* medium = nullptr;
    ASSERT_EQ(acdbOpenObject(medium, vxMedienManager::instance()->getAtDictkuerzel(L"TWZ"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(medium->getColorIndex(), above ? 190 : 40);
    medium->close();
  }
}

TEST(SgSanitaryModule, PlacementByTheConsumersFlowsAndLabelLinks) {
  WithModule with;
  WaterScheme s;
  s.Put(0, 0, 1, L"S_461");
  s.Put(0, 0, 1, L"S_461");
  CSgDrawingSanitary& d = s.Drawing();
  tSymbol &dry = s.At(0, 0, 1, 0), &unknown = s.At(0, 0, 1, 1);
  for (tSymbol* t : {&dry, &unknown}) {
    t->xData = L"VX_TW_BT";
    t->Draw.ObjectId = s.dwg.Add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  }
  Calls().flows[ToHandle(dry.Draw.ObjectId)] = {0.0, 0.2};
  // Cold flow 0: no cold water, although every outlet takes it by default.
  EXPECT_FALSE(d.IsPlacementAllowed(&dry, 8));
  // A consumer the module does not know falls back to the media rules.
  EXPECT_TRUE(d.IsPlacementAllowed(&unknown, 8));

  // A component with value data: the module keeps the link.
  ASSERT_TRUE(d.WriteValueLabelData(0.5, dry.Draw.ObjectId));
  const AcDbObjectId label = s.dwg.Add(new AcDbLine({0, 5, 0}, {1, 5, 0}));
  EXPECT_TRUE(d.WriteComponentLabelData(dry.Draw.ObjectId, label));
  ASSERT_EQ(Calls().calls.size(), 1u);
  EXPECT_EQ(Calls().calls[0], L"Beschriftung " + ToHandle(dry.Draw.ObjectId) + L" " + ToHandle(label));
}

// Outside "TessaplanSmart": the house-connection block at the insertion point
// (the supply start), then the fixed rows, each component at its distance
// from the outlet of the one before (components 100 wide at 25: inlet and
// outlet 50 beside their insertion point); the house connection's pressures
// go to the module on the supply start, the record's or the defaults.
TEST(SgSanitaryModule, HouseConnectionRows) {
  struct Case {
    const wchar_t* block;
    int side;
    bool record;
    std::vector<std::pair<CString, double>> row;
    CString call;
  } cases[] = {
      // 200; 250 + 287; 587 + 200; 837 + 150.
      {L"EN806_HouseConnection",
       1,
       false,
       {{L"TW_HAUSANSCHLUSS", 0},
        {L"EN806_6_3_1", 200},
        {L"EN806_6_7_10", 537},
        {L"EN806_6_6_5", 787},
        {L"EN806_HWZ_R", 987}},
       L"Hausanschluss 0 800000 20000 65000"},
      // 200; 250 + 256; 556 + 178; 784 + 150, towards -x.
      {L"HouseConnection",
       0,
       true,
       {{L"TW_HAUSANSCHLUSS", 0},
        {L"S_VALVE", -200},
        {L"S_FILTER", -506},
        {L"S_NONRETURN_VALVE_COMB", -734},
        {L"S_HWZ_L", -934}},
       L"Hausanschluss 1 600000 10000 30000"},
  };
  for (const Case& c : cases) {
    WithModule with;
    WaterScheme s;
    s.filer.EditionName = L"Vexaro";
    s.Put(0, 0, c.side, c.block);
    for (const auto& [name, x] : c.row) s.DefineComponent(name);
    CSgDrawingSanitary& d = s.Drawing();
    tSymbol& connection = s.At(0, 0, c.side, 0);
    connection.Draw.InsertPoint = AcGePoint3d(0, 100, 0);
    if (c.record) {
      tHouseConnectionData* record = connection.GetData<tHouseConnectionData>(true);
      record->Mode = 1;
      record->SupplyPressure = 600000;
      record->LineLoss = 10000;
      record->MeterLoss = 30000;
    }
    CSgHouseConnection* data = CSgDrawingSanitary::GetHouseConnection(&connection);
    ASSERT_TRUE(data->Init(&d, &connection, nullptr));
    ASSERT_TRUE(data->Draw(&connection, FALSE));
    EXPECT_EQ(s.Row(), c.row) << CStringA(c.block).GetString();
    // The meter is the drawn object; the extents hold the insertion point.
    EXPECT_EQ(getBlockname(connection.Draw.ObjectId), c.row.back().first);
    EXPECT_LE(connection.Draw.BlockExtents.minPoint().x, 0.0);
    EXPECT_GE(connection.Draw.BlockExtents.maxPoint().x, 0.0);
    EXPECT_EQ(getBlockname(data->supplyStart), CString(L"TW_HAUSANSCHLUSS"));
    EXPECT_EQ(Calls().calls, std::vector<CString>{c.call}) << CStringA(c.block).GetString();
  }
  // Another block name draws nothing and hands the module nothing.
  WithModule with;
  WaterScheme s;
  s.filer.EditionName = L"Vexaro";
  s.Put(0, 0, 0, L"HouseConnection");
  CSgDrawingSanitary& d = s.Drawing();
  tSymbol& connection = s.At(0, 0, 0, 0);
  connection.SetBlockName(L"Hausanschluss");
  CSgHouseConnection* data = CSgDrawingSanitary::GetHouseConnection(&connection);
  ASSERT_TRUE(data->Init(&d, &connection, nullptr));
  EXPECT_FALSE(data->Draw(&connection, FALSE));
  EXPECT_TRUE(s.Row().empty());
  EXPECT_TRUE(Calls().calls.empty());
}

// "TessaplanSmart": the record's pressures go to the module with the
// components drawn (not when measuring); h = 25.
TEST(SgSanitaryModule, HouseConnectionPressuresToTheModule) {
  struct Case {
    const char* what;
    bool booster, measure;
    std::vector<std::pair<CString, double>> row;
    std::vector<CString> calls;
  } cases[] = {
      // Filter and reducer at 200 + 8 h / 2 = 300; the meter 150 beyond its outlet.
      {"defaults",
       false,
       false,
       {{L"EN806_FILTER_DRV", -300}, {L"EN806_HWZ", -500}},
       {L"Druckminderer 400000", L"Hausanschluss 0 800000 20000 65000"}},
      // Booster 900000: at 350 + 150 + 16.01175 h; its rise 900000 - 715000.
      {"booster",
       true,
       false,
       {{L"EN806_FILTER_DRV", -300},
        {L"SVGW_DEA", -(350 + 150 + 16.01175 * 25)},
        {L"EN806_HWZ", -(350 + 150 + 16.01175 * 25 + 50 + 150)}},
       {L"Druckminderer 400000", L"Pumpe 185000", L"Hausanschluss 0 800000 20000 65000"}},
      {"measured", false, true, {{L"EN806_FILTER_DRV", -300}, {L"EN806_HWZ", -500}}, {}},
  };
  for (const Case& c : cases) {
    WithModule with;
    WaterScheme s;
    s.filer.EditionName = L"TessaplanSmart";
    s.Put(0, 0, 0, L"EN806_HouseConnection");
    for (const auto& [name, x] : c.row) s.DefineComponent(name);
    CSgDrawingSanitary& d = s.Drawing();
    tSymbol& connection = s.At(0, 0, 0, 0);
    if (c.booster) {
      tHouseConnectionData* data = connection.GetData<tHouseConnectionData>(true);
      data->Booster = 1;
      data->BoosterSetting = 900000;
    }
    CSgHouseConnection* data = CSgDrawingSanitary::GetHouseConnection(&connection);
    ASSERT_TRUE(data->Init(&d, &connection, nullptr));
    ASSERT_TRUE(data->Draw(&connection, c.measure));
    const auto row = s.Row();
    ASSERT_EQ(row.size(), c.row.size()) << c.what;
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].first, c.row[i].first) << c.what;
      EXPECT_NEAR(row[i].second, c.row[i].second, 1e-6) << c.what;
    }
    EXPECT_EQ(Calls().calls, c.calls) << c.what;
  }
}

// The shipped water softener in the "TessaplanSmart" row (h = 25, u = 1): inserted at
// 100 + 14.66665 h = 466.67 before the start, its inlet 100 and its outlet 833.33 before it (the
// block 2 x 14.66665 long); the filter 200 + 200 + 8 h / 2 = 500 beyond that outlet, at 1333.33;
// the meter 150 beyond the filter's outlet (50 on), at 1533.33.
TEST(SgSanitaryModule, TheShippedWaterSoftenerOpensTheHouseConnectionsRow) {
  WithModule with;
  WaterScheme s;
  s.filer.EditionName = L"TessaplanSmart";
  s.Put(0, 0, 0, L"EN806_HouseConnection");
  for (const wchar_t* name : {L"EN806_FILTER_DRV", L"EN806_HWZ"}) s.DefineComponent(name);
  CSgDrawingSanitary& d = s.Drawing();
  d.m_symbolFolder =
      CString((std::string(VX_DATA_DIR) + "/Support/VexaroKDUI/Symbol Toolbars/Sanitaer/Symbols/").c_str());
  tSymbol& connection = s.At(0, 0, 0, 0);
  connection.GetData<tHouseConnectionData>(true)->SvgwEh = 1;
  CSgHouseConnection* data = CSgDrawingSanitary::GetHouseConnection(&connection);
  ASSERT_TRUE(data->Init(&d, &connection, nullptr));
  ASSERT_TRUE(data->Draw(&connection, FALSE));
  const auto row = s.Row();
  const std::vector<std::pair<CString, double>> want = {
      {L"SVGW_EH", -466.66625}, {L"EN806_FILTER_DRV", -1333.3325}, {L"EN806_HWZ", -1533.3325}};
  ASSERT_EQ(row.size(), want.size());
  for (size_t i = 0; i < row.size(); ++i) {
    EXPECT_EQ(row[i].first, want[i].first);
    EXPECT_NEAR(row[i].second, want[i].second, 1e-6) << CStringA(row[i].first).GetString();
  }
  // The line into the softener ends at its inlet, the next one starts at its outlet.
  std::vector<std::pair<double, double>> lines;
  for (const AcDbObjectId& id : data->entityIds) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
    lines.emplace_back(line->startPoint().x, line->endPoint().x);
    line->close();
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NEAR(lines[0].first, 0.0, 1e-6);
  EXPECT_NEAR(lines[0].second, -100.0, 1e-6);
  EXPECT_NEAR(lines[1].first, -833.3325, 1e-6);
  EXPECT_NEAR(lines[1].second, -1283.3325, 1e-6);
}

}  // namespace
