// The hydrant's record, element values, labels, connection dimension and its catalogue tapping valve:
// the valve's flow and loss, the flow limits at the rounding edge and a selection that no longer fits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PotableHostFixture.h"
#include "corebase/vxAttribute.h"
#include "netframework/LabelInfo.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwHydrant.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "vdiparts/ArmaturContainer.h"

namespace {

int HydrantReportsWith(const wchar_t* words) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if ((reports->GetAt(i)->title + L"\n" + reports->GetAt(i)->text).Find(words) >= 0) ++n;
  return n;
}

std::unique_ptr<TwHydrant> MakeHydrant() {
  auto made = std::make_unique<TwHydrant>(CString());
  made->setDefaults();
  return made;
}

void HydrantConnections(vxNetBauteil& c, int n) {
  for (int i = 0; i < n; ++i) c.addAnschluss(new vxNetAnschluss);
}

// A neighbour that answers its own entry to whoever asks.
class HydrantDimProbe : public TwBauteilFrame {
 public:
  HydrantDimProbe(int dn, double di, double da) : TwBauteilFrame(CString(), BT_FILTER) {
    own.DN = dn;
    own.di = di;
    own.da = da;
  }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &own; }
  SDim own;
};

class HydrantRecordsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewModuleNetwork();
    m_standard = settings().calculationStandard;
    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    // A hydrant valve: 200 mbar at 1800 l/h, 800 mbar at 7200 l/h, 3600 l/h at 1.5 bar; one without
    // curve at 2 bar; one without a design flow.
    const std::filesystem::path own = tempDir() / "Hydrant_eigen.txt";
    std::ofstream(own) << "ARMATUREN { MODELL { KATALOG = \"HYD\"; VENTILTYP = \"5560\"; "
                          "ARMATUR { ID = \"99100001\"; DN = \"50\"; QKALT = \"3600\"; PMINKALT = \"1.5\"; "
                          "EAKURVE { P = \"200:0:1800\"; P = \"800:0:7200\"; } } "
                          "ARMATUR { ID = \"99100002\"; DN = \"65\"; QKALT = \"7200\"; PMINKALT = \"2\"; } "
                          "ARMATUR { ID = \"99100003\"; DN = \"80\"; PMINKALT = \"2\"; } } }";
    ASSERT_EQ(c.readKatalogDatei(CString(own.string().c_str()), AT_ENTNAHMEARMATUR), 1);
  }
  void TearDown() override {
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()));
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    EmptyDrawingFixture::TearDown();
  }
  static std::unique_ptr<TwHydrant> onValve(int32_t id) {
    auto h = MakeHydrant();
    h->armaturId = id;
    h->armaturZugewiesen = 1;
    return h;
  }

 private:
  int m_standard = 0;
};

// Every value of both records back; a height mode of 2 reads as 0; a record of the shared values only
// leaves the hydrant's own values as they are.
TEST_F(HydrantRecordsTest, RecordsRoundTrip) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_TW_BT");
  auto out = MakeHydrant();
  out->mindestfliessdruck = 250000.0f;
  out->loeschwasserdurchfluss = 0.0033f;
  out->hoehendifferenz = 1.5f;
  out->hoehendifferenzModus = 2;
  out->beruecksichtigung = TwHydrant::kNichtBeruecksichtigt;
  out->pauschal = 1;
  out->mindestnennweite = 65;
  out->fixtureCodeAktiv = 1;
  out->fixtureCode = 4;
  out->fuData.coldUnits = 2.5;
  out->fuData.totalUnits = 3.0;
  vxDbXDataFiler writer(Vexaro::ftBauteil, &list);
  ASSERT_TRUE(out->writeBauteilXData(writer));
  vxDbXDataFiler reader(Vexaro::ftBauteil, &list);
  auto back = MakeHydrant();
  ASSERT_TRUE(back->readXData(reader));
  EXPECT_FLOAT_EQ(back->mindestfliessdruck, 250000.0f);
  EXPECT_FLOAT_EQ(back->loeschwasserdurchfluss, 0.0033f);
  EXPECT_FLOAT_EQ(back->hoehendifferenz, 1.5f);
  EXPECT_EQ(back->hoehendifferenzModus, 0);
  EXPECT_EQ(back->beruecksichtigung, TwHydrant::kNichtBeruecksichtigt);
  EXPECT_EQ(back->pauschal, 1);
  EXPECT_EQ(back->mindestnennweite, 65);
  EXPECT_EQ(back->fixtureCodeAktiv, 1);
  EXPECT_EQ(back->fixtureCode, 4);
  EXPECT_DOUBLE_EQ(back->fuData.coldUnits, 2.5);
  EXPECT_DOUBLE_EQ(back->fuData.totalUnits, 3.0);
  EXPECT_EQ(back->fuData.kind, 4);

  vxResbufList material;
  material.AddString(kXdAppName, L"VX_TW_MAT");
  out->armaturId = 99100001;
  out->armaturZugewiesen = 1;
  vxDbXDataFiler matWriter(Vexaro::ftMaterial, &material);
  ASSERT_TRUE(out->writeBauteilXData(matWriter));
  vxDbXDataFiler matReader(Vexaro::ftMaterial, &material);
  auto valve = MakeHydrant();
  ASSERT_TRUE(valve->readXData(matReader));
  EXPECT_EQ(valve->armaturId, 99100001);
  EXPECT_EQ(valve->armaturZugewiesen, 1);

  vxResbufList older;
  older.AddString(kXdAppName, L"VX_TW_BT");
  TwBauteilFrame shared(CString(), BT_HYDRANT);
  vxDbXDataFiler olderWriter(Vexaro::ftBauteil, &older);
  ASSERT_TRUE(shared.vxNetBauteil::writeBauteilXData(olderWriter));
  vxDbXDataFiler olderReader(Vexaro::ftBauteil, &older);
  auto kept = MakeHydrant();
  kept->mindestnennweite = 40;
  EXPECT_TRUE(kept->readXData(olderReader));
  EXPECT_EQ(kept->mindestnennweite, 40);
  EXPECT_EQ(kept->beruecksichtigung, TwHydrant::kMitMindestdruckUndFlow);
}

// The valve's design flow (3600 l/h · 2.7777777777e-7 = 0.001 m³/s) and its loss: on the curve at
// the design flow (200 + (3600 − 1800)/5400 · 600 = 400 mbar = 40000 Pa), its minimum pressure where
// the curve gives none (9000 l/h: 1.5 bar) or without curve (2 bar), 0 at a flow of 0. The loss
// raises the table minimum pressure; the valve's DN is the connection DN.
TEST_F(HydrantRecordsTest, ValveFlowAndLoss) {
  struct Case {
    const char* what;
    int32_t valve;
    float enteredFlow;  // m³/s, -1 not entered
    float flow;         // the valve's design flow, m³/s
    float loss;         // Pa
    int dn;
  };
  const Case cases[] = {
      {"curve at the valve's own flow", 99100001, -1.0f, 0.001f, 40000.0f, 50},
      {"curve, entered 0.0025 m3/s beyond its points", 99100001, 0.0025f, 0.001f, 150000.0f, 50},
      {"curve, a flow of 0", 99100001, 0.0f, 0.001f, 0.0f, 50},
      {"no curve", 99100002, -1.0f, 0.002f, 200000.0f, 65},
  };
  for (const Case& c : cases) {
    auto h = onValve(c.valve);
    h->loeschwasserdurchfluss = c.enteredFlow;
    ASSERT_TRUE(h->loadArmatur()) << c.what;
    EXPECT_NEAR(h->armaturDurchfluss, c.flow, 1e-9) << c.what;
    EXPECT_NEAR(h->armaturDruckverlust, c.loss, 0.5) << c.what;
    EXPECT_EQ(h->getAnschlussDN(), c.dn) << c.what;
    EXPECT_NEAR(h->getTabellenMindestdruck(), c.loss, 0.5) << c.what;
  }
  // Without a valve: nothing found, the valve values stay unset.
  auto none = MakeHydrant();
  EXPECT_FALSE(none->loadArmatur());
  EXPECT_EQ(none->armaturDruckverlust, -1.0f);
  EXPECT_EQ(none->getTabellenDurchfluss(), 0.0);
  // An assigned valve the catalogue no longer knows is dropped; unassigned it is kept.
  auto gone = onValve(12345);
  EXPECT_FALSE(gone->loadArmatur());
  EXPECT_EQ(gone->armaturId, 0);
  EXPECT_EQ(gone->armaturZugewiesen, 0);
  auto unassigned = MakeHydrant();
  unassigned->armaturId = 12345;
  EXPECT_FALSE(unassigned->loadArmatur());
  EXPECT_EQ(unassigned->armaturId, 12345);
  // calculate refreshes the valve values too.
  auto calculated = onValve(99100001);
  EXPECT_EQ(calculated->calculate(), 99);
  EXPECT_NEAR(calculated->getBerechnungsdurchfluss(), 0.001, 1e-9);
}

// The curve's flow limits (1800 to 7200 l/h) compared after rounding to 3 decimals in l/h; a valve
// without a design flow is reported; a selection that no longer fits is reported and cleared.
TEST_F(HydrantRecordsTest, ValveCheck) {
  struct Case {
    const char* what;
    double litresPerHour;
    int below, above;
  };
  const Case cases[] = {
      {"1799.9996 l/h rounds to the limit", 1799.9996, 0, 0},
      {"1799.99 l/h", 1799.99, 1, 0},
      {"7200.0004 l/h rounds to the limit", 7200.0004, 0, 0},
      {"7300 l/h", 7300.0, 0, 1},
  };
  int below = 0, above = 0;
  for (const Case& c : cases) {
    auto h = onValve(99100001);
    h->loeschwasserdurchfluss = static_cast<float>(c.litresPerHour / 3600000.0);
    h->selectArmatur();
    below += c.below;
    above += c.above;
    EXPECT_EQ(HydrantReportsWith(L"Unterschreitung der Volumenstromgrenzen"), below) << c.what;
    EXPECT_EQ(HydrantReportsWith(L"Überschreitung der Volumenstromgrenzen"), above) << c.what;
  }
  EXPECT_EQ(HydrantReportsWith(L"Fehlende Durchfluss-/ Mindestdruckangaben"), 0);
  onValve(99100003)->selectArmatur();
  EXPECT_EQ(HydrantReportsWith(L"Fehlende Durchfluss-/ Mindestdruckangaben"), 1);

  auto unfit = MakeHydrant();
  unfit->armaturId = 99100001;  // not assigned: no local valve
  unfit->armaturDn = 50;
  unfit->selectArmatur();
  EXPECT_EQ(HydrantReportsWith(L"Ungeeignete Ventilauswahl"), 1);
  EXPECT_EQ(unfit->armaturId, 0);
  EXPECT_EQ(unfit->armaturDn, 0);
}

// Tapping valve selections (5560, 5568) are taken as assigned; other types are not.
TEST_F(HydrantRecordsTest, ValveSelectionByType) {
  struct Case {
    int32_t type;
    bool taken;
  } cases[] = {{AT_ENTNAHMEARMATUR, true}, {5568, true}, {AT_ZAEHLER, false}};
  for (const Case& c : cases) {
    auto h = MakeHydrant();
    ARMATUR chosen;
    chosen.nId = 99100002;
    chosen.nTyp = c.type;
    EXPECT_EQ(h->takeArmaturSelection(&chosen), c.taken) << c.type;
    EXPECT_EQ(h->armaturId, c.taken ? 99100002 : 0) << c.type;
    EXPECT_EQ(h->armaturZugewiesen, c.taken ? 1 : 0) << c.type;
  }
}

// The label table and its values: entered DN before the valve's, the minimum pressure and the flow
// from their sources; the flow-path number listed but not shown.
TEST_F(HydrantRecordsTest, LabelTableAndValues) {
  const CLabelInfoArmaturList& tables = TwHydrant::getLabelElements();
  ASSERT_EQ(tables.GetSize(), 1);
  const LabelInfoArmatur* table = tables.GetAt(0);
  EXPECT_EQ(table->classType, BT_HYDRANT);
  const LabelInfoItem* flowPath = nullptr;
  for (INT_PTR i = 0; i < table->items.GetSize(); ++i)
    if (table->items[i].key == L"VX_PW_FLOWPATH_NUMBER") flowPath = &table->items[i];
  ASSERT_NE(flowPath, nullptr);
  EXPECT_EQ(flowPath->shownByDefault, 0);

  auto h = onValve(99100002);
  h->loadArmatur();
  h->mindestfliessdruck = 120000.0f;
  struct Case {
    const wchar_t* key;
    int16_t enteredDn;
    double value;
  } cases[] = {{L"DN", -1, 65.0}, {L"DN", 100, 100.0}, {L"PMIN", -1, 120000.0}, {L"QKW", -1, 0.002}};
  for (const Case& c : cases) {
    h->mindestnennweite = c.enteredDn;
    vxAttribute a;
    a.key = c.key;
    EXPECT_TRUE(h->fillLabelAttribute(a)) << CStringA(c.key).GetString();
    EXPECT_NEAR(a.valueType == 2 ? a.intValue : a.dblValue, c.value, 1e-7) << CStringA(c.key).GetString();
  }
  EXPECT_EQ(h->getLabelElementKey(), L"VX_PW_HYDRANT");
}

// The connection entry from each neighbour, the component's DN from connection 0 (mm to m); an open
// connection answers -4. The entry is given only to the neighbour at connection 0.
TEST_F(HydrantRecordsTest, ConnectionDimension) {
  auto h = MakeHydrant();
  HydrantConnections(*h, 1);
  EXPECT_EQ(h->assignDimension(), -4);
  HydrantDimProbe pipe(40, 41.0, 48.3);
  HydrantConnections(pipe, 1);
  h->setConnectedBauteil(0, &pipe);
  pipe.setConnectedBauteil(0, h.get());
  EXPECT_EQ(h->assignDimension(), 40);
  EXPECT_EQ(h->anschlussDim.DN, 40);
  EXPECT_NEAR(h->getDimension().innerDiameter, 0.041, 1e-12);
  CString text;
  EXPECT_EQ(h->getDimensionText(text), 40);
  EXPECT_EQ(text, L"DN 40");
  EXPECT_EQ(h->getConnectionDimension(&pipe), &h->anschlussDim);
  HydrantDimProbe other(25, 26.0, 32.0);
  EXPECT_EQ(h->getConnectionDimension(&other), nullptr);
}

}  // namespace
