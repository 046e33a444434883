// The backflow preventer and the system separator in the real host: loss sources in their order,
// the size-variant choice, catalogue valves with their opening loss, a vanished local valve, the
// checks after the sizing, circulation losses by mode, dimension texts, selections of another
// type, and their dialogs scripted. Figures worked by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "afx/ui/driver.h"
#include "corebase/vxAttribute.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/RueckflussverhindererDlg.h"
#include "netmodel/SystemTrennerDlg.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/TypeCodes.h"
#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/ArmaturDialog.h"

namespace {

constexpr double kLh = 1.0 / 3600000.0;  // m³/s per l/h
constexpr double kM3h = 1.0 / 3600.0;    // m³/s per m³/h

template <class T>
std::unique_ptr<T> Make(int type) {
  return std::unique_ptr<T>(
      dynamic_cast<T*>(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), L"")));
}

// The reports of the current network with the title (after the element's word, when there is one).
std::vector<const vxReportUtilReport*> Reports(const wchar_t* title) {
  std::vector<const vxReportUtilReport*> found;
  const CString suffix = CString(L": ") + title;
  if (vxReportUtil* reports = GetCurrentNetReports())
    for (INT_PTR i = 0; i < reports->GetSize(); ++i) {
      const CString& t = reports->GetAt(i)->title;
      if (t == title || (t.GetLength() > suffix.GetLength() && t.Right(suffix.GetLength()) == suffix))
        found.push_back(reports->GetAt(i));
    }
  return found;
}

void ClearReports() {
  if (vxReportUtil* reports = GetCurrentNetReports()) {
    for (INT_PTR i = 0; i < reports->GetSize(); ++i) delete reports->GetAt(i);
    reports->RemoveAll();
  }
}

CString TextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->IsWindowEnabled(); }
bool ReadOnly(CWnd& dlg, int id) { return dlg.GetDlgItem(id) && (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

// Test catalogue: backflow preventers (loss hPa : flow l/h, an opening point of flow 0 last) and
// system separators. 9002 carries a fixed opening loss of 3000 Pa; 9003 has no opening point, so
// its least flow is 5000 l/h; 9004 has neither kvs nor a loss on its curve.
const char* kRueckfluss = R"(ARMATUREN {
  SOURCE = "test";
  MODELL {
    KATALOG = "T-RV"; TYP = "RV Test"; HERSTELLER = "Neutral"; VERSION = "1"; DATUM = "202401"; VENTILTYP = "5559";
    ARMATUR { ID = "9001"; DN = "20"; AUSFUEHRUNG = "EA"; KVS = "5";
      DPKURVE { P = "400:4000"; P = "100:2000"; P = "20:0"; } }
    ARMATUR { ID = "9002"; DN = "25"; AUSFUEHRUNG = "EA"; KVS = "8"; OEFFNUNGSDP_FEST = "3000";
      DPKURVE { P = "300:8000"; P = "75:4000"; P = "30:0"; } }
    ARMATUR { ID = "9003"; DN = "32"; AUSFUEHRUNG = "EA"; KVS = "12";
      DPKURVE { P = "200:10000"; P = "50:5000"; } }
    ARMATUR { ID = "9004"; DN = "40"; AUSFUEHRUNG = "EA";
      DPKURVE { P = "0:5000"; } }
  }
})";
const char* kTrenner = R"(ARMATUREN {
  SOURCE = "test";
  MODELL {
    KATALOG = "T-ST"; TYP = "ST Test"; HERSTELLER = "Neutral"; VERSION = "1"; DATUM = "202401"; VENTILTYP = "5569";
    ARMATUR { ID = "9501"; DN = "20"; AUSFUEHRUNG = "BA"; KVS = "2"; PMAX = "10"; PEMIN = "1.5";
      DPKURVE { P = "900:3000"; P = "400:1500"; P = "140:0"; } }
    ARMATUR { ID = "9502"; DN = "25"; AUSFUEHRUNG = "BA"; KVS = "3"; PMAX = "10"; DPMAX = "500";
      DPKURVE { P = "800:6000"; P = "300:3000"; P = "140:0"; } }
  }
})";

}  // namespace

class SicherungsArmaturTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    const std::filesystem::path support = tempDir() / "support";
    std::filesystem::create_directories(support);
    std::ofstream tec(support / "1988.tec");
    tec << "#HER Test\n"
           "#NUM 1\n#BEZ RV neutral\n#TYP vxRueckfluss\n#BLK RV1_*\n#END\n"
           "#NUM 2\n#BEZ RV Hersteller\n#TYP vxRueckfluss\n#BLK RV2_*\n#HER Muster\n#MMD MUSTER\n"
           "#KVD 20:2.0\n#KVD 25:4.0\n#POD 20:20\n#POD 25:20\n#KVD x:9\n#KVD -5:9\n#END\n"
           "#NUM 3\n#BEZ RV Zeta\n#TYP vxRueckfluss\n#BLK RV3_*\n#ZPD 20:2.5:15\n#ZPD 25:2.0:15\n#END\n"
           "#NUM 4\n#BEZ ST Hersteller\n#TYP vxSysTrenner\n#BLK ST1_*\n#HER Muster\n#MMD MUSTER\n"
           "#KVD 15:4\n#KVD 20:6\n#END\n"
           "#NUM 5\n#BEZ ST neutral\n#TYP vxSysTrenner\n#BLK ST2_*\n#DPM 150\n#END\n";
    tec.close();
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(support.string() + "/");
    setup.dataFolder = AfxWindowsPath((tempDir() / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    RenewNetContainer();

    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    c.removeKatalog();
    for (const auto& [name, text, typ] : {std::tuple{"rv.txt", kRueckfluss, AT_RUECKFLUSSVERHINDERER},
                                          std::tuple{"st.txt", kTrenner, AT_SYSTEMTRENNER}}) {
      std::ofstream(support / name) << text;
      CStringArray messages;
      EXPECT_EQ(c.readKatalogDatei(AfxWindowsPath((support / name).string()), typ, &messages), 1);
      for (INT_PTR i = 0; i < messages.GetSize(); ++i) ADD_FAILURE() << CStringA(messages[i]).GetString();
    }
  }
  void TearDown() override {
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().removeKatalog();
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }
  vxNetTecData* record(const wchar_t* number) { return GetTecManager()->findTecDataInFile(L"1988", number); }
  void preselect(const wchar_t* katalogId) {
    auto* stored = new vxVDIArmaturen::vxArmaturenModell;
    stored->setKatalogId(katalogId);
    TwArmaturContainer::instance().addGlobal(stored);
  }
  std::unique_ptr<TwRueckflussverhinderer> preventer(const wchar_t* tec, int dn, double flow) {
    auto rv = Make<TwRueckflussverhinderer>(BT_RUECKFLUSSVERHINDERER);
    rv->setDefaults();
    if (tec) rv->setTecData(record(tec));
    rv->getDimension().DN = dn;
    rv->getDimension().innerDiameter = dn * 0.001;
    rv->getDruckverlust().flow = flow;
    return rv;
  }
  std::unique_ptr<TwSystemTrenner> separator(const wchar_t* tec, int dn, double flow) {
    auto st = Make<TwSystemTrenner>(BT_SYSTEMTRENNER);
    st->setDefaults();
    if (tec) st->setTecData(record(tec));
    for (SDim& d : st->connectionDims) d.DN = dn;
    st->getDimension().DN = dn;
    st->getDruckverlust().flow = flow;
    return st;
  }
};

// Loss sources in their order (catalogue valve, size variants, own values) and the variant choice.
// Size variants of record 2 (maker MUSTER): DN 20 kvs 2, DN 25 kvs 4, dp(min) 20 hPa each; at
// 1 m³/h DN 20 loses 1000 · (1/2)² + 20 = 270 hPa > 200, DN 25 1000 · (1/4)² + 20 = 82.5 hPa.
TEST_F(SicherungsArmaturTest, PreventerLossSourcesInOrder) {
  struct Case {
    const char* what;
    const wchar_t* tec;
    bool catalogue;
    int32_t mode;  // -1: as the technical data leave it
    float kv;
    int32_t nominalDn;
    double zeta, loss1, loss2;  // Pa
    const wchar_t* report;
  } const cases[] = {
      {"no technical data: mode 1 without data", nullptr, false, -1, 0, 0, 0, 0, 0,
       L"Fehlende Kvs-Wert-/ Zeta-Wertangaben"},
      {"no variants: mode 2, the opening loss 6000 Pa", L"1", false, -1, 0, 0, 0, 6000, 0, nullptr},
      {"mode 0 with kv 0: exactly the opening loss", L"1", false, 0, 0, 0, 0, 6000, 0, nullptr},
      {"mode 0, kv 2 at 1 m3/h: (1/2)^2 bar + 6000", L"1", false, 0, 2, 0, 0, 31000, 0, nullptr},
      {"maker's variants: DN 25 at 82.5 hPa", L"2", false, -1, 0, 0, 0, 0, 8250, nullptr},
      {"maker's variants, DN 20 fixed: 27000 Pa", L"2", false, -1, 0, 20, 0, 0, 27000, L"Umdefinierung Ventil"},
      {"zeta variants: DN 20 exactly, zeta 2.5, dp(min) 15 hPa", L"3", false, -1, 0, 0, 2.5, 0, 1500, nullptr},
      // T-RV 9001 (DN 20) at 1000 l/h: below its least flow point 20 + (100 - 20) · 1000/2000 = 60 hPa.
      {"the catalogue valve before the variants", L"2", true, -1, 0, 0, 0, 0, 6000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    TwArmaturContainer::instance().removeAll();
    if (c.catalogue) preselect(L"T-RV");
    auto rv = preventer(c.tec, 20, c.catalogue ? 1000 * kLh : kM3h);
    if (c.mode >= 0) rv->lossMode = c.mode;
    rv->kvValue = c.kv;
    rv->nominalDn = c.nominalDn;
    EXPECT_EQ(rv->calculate(), 99);
    EXPECT_NEAR(rv->getDruckverlust().zeta, c.zeta, 1e-6);
    EXPECT_NEAR(rv->getDruckverlust().apparatusLoss1, c.loss1, 0.05);
    EXPECT_NEAR(rv->getDruckverlust().apparatusLoss2, c.loss2, 0.05);
    for (const wchar_t* title : {L"Fehlende Kvs-Wert-/ Zeta-Wertangaben", L"Umdefinierung Ventil"})
      EXPECT_EQ(Reports(title).size(), c.report && CString(title) == c.report ? 1u : 0u) << CStringA(title).GetString();
  }
  // The redefinition text is spelt out once, with the loss in the display unit.
  ClearReports();
  TwArmaturContainer::instance().removeAll();
  auto fixed = preventer(L"2", 20, kM3h);
  fixed->nominalDn = 20;
  fixed->calculate();
  const auto redefine = Reports(L"Umdefinierung Ventil");
  ASSERT_EQ(redefine.size(), 1u);
  EXPECT_EQ(redefine[0]->text.Find(L"Das Ventil sollte aufgrund des Druckverlusts von "), 0);
  EXPECT_EQ(redefine[0]->level, 5);
}

// "DN:value" entries whose DN is no positive integer are ignored: record 2 keeps two variants.
TEST_F(SicherungsArmaturTest, PreventerTechnicalData) {
  auto rv = preventer(L"2", 20, 0);
  EXPECT_EQ(rv->tecArmatur.getCount(), 2);
  EXPECT_EQ(rv->lossMode, TwRueckflussverhinderer::kModeZetaAuto);
  EXPECT_FALSE(rv->tecArmatur.isUserDefined());
  EXPECT_EQ(rv->getDataSetName(), L"Muster");
  auto neutral = preventer(L"3", 20, 0);
  EXPECT_TRUE(neutral->tecArmatur.isUserDefined());
  EXPECT_EQ(neutral->getMmdFileName(), L"USER");
  EXPECT_FLOAT_EQ(neutral->openingPressureLoss, 6000.0f);
  auto plain = preventer(L"1", 20, 0);
  EXPECT_EQ(plain->lossMode, TwRueckflussverhinderer::kModeZetaManuell);
}

// Catalogue valves of T-RV for the component DN 20, their opening loss and curve loss (Pa).
TEST_F(SicherungsArmaturTest, PreventerCatalogueValveAndOpeningLoss) {
  preselect(L"T-RV");
  struct Case {
    const char* what;
    double litresPerHour;
    int32_t nominalDn;
    int id;
    double opening, loss2;
  } const cases[] = {
      {"9001 at 1000 l/h: 60 hPa, opening 20 hPa", 1000, 0, 9001, 2000, 6000},
      {"9001 at 3000 l/h: 100 + 300 * 1000/2000 = 250 hPa", 3000, 0, 9001, 2000, 25000},
      // 9001 reaches 4000 l/h only; 9002: 75 + 225 * 2000/4000 = 187.5 hPa plus the fixed 3000 Pa.
      {"9002 at 6000 l/h with its fixed opening loss", 6000, 0, 9002, 3000, 21750},
      // DN 25 fixed: 30 + (75 - 30) * 1000/4000 = 41.25 hPa plus 3000 Pa.
      {"DN 25 fixed at 1000 l/h", 1000, 25, 9002, 3000, 7125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto rv = preventer(nullptr, 20, c.litresPerHour * kLh);
    rv->nominalDn = c.nominalDn;
    rv->calculate();
    EXPECT_EQ(rv->armatur.nId, c.id);
    EXPECT_EQ(rv->armatur.nLokal, 0);
    EXPECT_NEAR(rv->openingPressureLoss, c.opening, 0.01);
    EXPECT_NEAR(rv->getDruckverlust().apparatusLoss2, c.loss2, 0.05);
    CString text;
    EXPECT_EQ(rv->getDimensionText(text), c.id == 9001 ? 20 : 25);
    EXPECT_EQ(text, c.id == 9001 ? L"DN 20" : L"DN 25");
  }
}

// A local valve the catalogue no longer holds is dropped and the preselection searched; a known
// local valve keeps the search within its model.
TEST_F(SicherungsArmaturTest, PreventerVanishedLocalValve) {
  preselect(L"T-RV");
  auto rv = preventer(nullptr, 20, 1000 * kLh);
  rv->armatur.nId = 123456;
  rv->armatur.nLokal = 1;
  rv->calculate();
  EXPECT_EQ(rv->armatur.nId, 9001);
  EXPECT_EQ(rv->armatur.nLokal, 0);
  rv->armatur.nId = 9002;
  rv->armatur.nLokal = 1;
  rv->calculate();
  EXPECT_EQ(rv->armatur.nId, 9001);  // the smallest of the local model that suits
  EXPECT_EQ(rv->armatur.nLokal, 1);
}

// Checks after the sizing: no suitable valve, the flow below and above the curve, a curve without
// loss and without kvs; a kvs-only valve has no flow range.
TEST_F(SicherungsArmaturTest, PreventerCheckAfterSizing) {
  preselect(L"T-RV");
  struct Case {
    const char* what;
    int32_t nominalDn;
    double searchFlow, checkFlow;  // l/h
    const wchar_t* report;
    int level;
  } const cases[] = {
      {"no valve reaches 12000 l/h", 0, 12000, 12000, L"Ungeeignete Ventilauswahl", 4},
      {"9001 chosen at 1000 l/h, checked at 6000 l/h", 0, 1000, 6000, L"Überschreitung der Volumenstromgrenzen", 9},
      {"9003 fixed: 1000 l/h below its 5000 l/h", 32, 1000, 1000, L"Unterschreitung der Volumenstromgrenzen", 9},
      {"9004 fixed: neither kvs nor curve loss", 40, 5000, 5000, L"Fehlende Kvs-Wertangabe", 5},
      {"9001 within its curve", 0, 1000, 1000, nullptr, 0},
  };
  const wchar_t* titles[] = {L"Ungeeignete Ventilauswahl", L"Überschreitung der Volumenstromgrenzen",
                             L"Unterschreitung der Volumenstromgrenzen", L"Fehlende Kvs-Wertangabe"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    auto rv = preventer(nullptr, 20, c.searchFlow * kLh);
    rv->nominalDn = c.nominalDn;
    rv->calculate();
    rv->getDruckverlust().flow = c.checkFlow * kLh;
    rv->selectArmatur();
    for (const wchar_t* title : titles) {
      const auto found = Reports(title);
      const bool expected = c.report && CString(title) == c.report;
      ASSERT_EQ(found.size(), expected ? 1u : 0u) << CStringA(title).GetString();
      if (expected) {
        EXPECT_EQ(found[0]->level, c.level);
      }
    }
  }
}

// Circulation losses by mode, ρ at 20 °C = 998.2 kg/m³ (the module's density may differ in the
// fourth digit: compared within 0.05 %), DN 20 of 20 mm (A = 3.1416e-4 m²); normal
// set 0.1 kg/s, disinfection set 0.001 kg/s (its opening part min(dp, 0.001 · 3.6e6 = 3600 Pa)).
TEST_F(SicherungsArmaturTest, PreventerCirculationLossesByMode) {
  struct Case {
    const char* what;
    const wchar_t* tec;
    int32_t mode;
    double normalMassFlow;
    double singleNormal, fixedNormal, kv, reference;
    double fixedDisinfection;
    bool redefine;
  } const cases[] = {
      // zeta 2: 2 · 0.1² / (2 · 998.2 · 3.1416e-4²) = 101.5 Pa; opening 6000 Pa (< 360000).
      {"mode 2 own zeta 2", L"1", 2, 0.1, 101.5, 6000, 0, 6000, 3600, false},
      // kv 2: 1e5 · 0.1² / (1000 · 998.2 · (2/3600)²) = 3245.8 Pa + 6000; at 0.001 kg/s 0.3 + 3600.
      {"mode 0 own kv 2", L"1", 0, 0.1, 0, 9245.8, 2, 6000, 3600.3, false},
      // DN 20 fixed, kvs 2: 3245.8 + dp(min) 2000 Pa; at 0.25 kg/s 3245.8 · 6.25 + 2000 = 22286.
      {"maker's kvs", L"2", 1, 0.1, 0, 5245.8, 2, 2000, 2000.3, false},
      {"maker's kvs above 20000 Pa", L"2", 1, 0.25, 0, 22286.3, 2, 2000, 2000.3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    auto rv = preventer(c.tec, 20, 0);
    rv->getDimension().innerDiameter = 0.02;
    rv->lossMode = c.mode;
    rv->zetaValue = 2.0f;
    rv->kvValue = 2.0f;
    if (CString(c.tec) == L"2") rv->nominalDn = 20;
    auto* results = new CZirkErgebnis;
    results->init(293.15, 293.15);
    results->normal.massFlow = c.normalMassFlow;
    results->disinfection.massFlow = 0.001;
    rv->setZirkErgebnis(results);
    rv->calculatePressureLoss();
    EXPECT_NEAR(results->normal.singleResistances, c.singleNormal, 0.5);
    EXPECT_NEAR(results->normal.apparatusLoss, c.fixedNormal, 0.0005 * c.fixedNormal);
    EXPECT_NEAR(results->disinfection.apparatusLoss, c.fixedDisinfection, 0.5);
    EXPECT_DOUBLE_EQ(results->normal.kv, c.kv);
    EXPECT_DOUBLE_EQ(results->openingPressure, c.reference);
    EXPECT_EQ(Reports(L"Umdefinierung Ventil").size(), c.redefine ? 1u : 0u);
  }
}

// Dimension texts: the catalogue valve's DN; without variants the two connections; with variants
// the variant's DN.
TEST_F(SicherungsArmaturTest, DimensionTexts) {
  auto rv = preventer(L"1", 25, 0);
  rv->connectionDims[0].DN = 20;
  rv->connectionDims[1].DN = 25;
  CString text;
  EXPECT_EQ(rv->getDimensionText(text), 25);
  EXPECT_EQ(text, L"DN 20/DN 25");
  rv->connectionDims[1] = rv->connectionDims[0];
  rv->connectionDims[0].name = L"DN 20";
  EXPECT_EQ(rv->getDimensionText(text), 20);
  EXPECT_EQ(text, L"DN 20");

  auto st = separator(L"4", 15, 7 * kM3h);
  EXPECT_EQ(st->getDimensionText(text), 20);  // the last variant at 7 m³/h
  EXPECT_TRUE(text.IsEmpty());
  auto open = separator(L"5", 0, 0);
  open->connectionDims[0].DN = 25;
  open->connectionDims[1].DN = 32;
  EXPECT_EQ(open->getDimensionText(text), 25);  // the first connection's
  EXPECT_EQ(text, L"DN 25/DN 32");
}

// A selection of another valve type is refused and changes nothing.
TEST_F(SicherungsArmaturTest, SelectionOfAnotherTypeRefused) {
  auto rv = preventer(nullptr, 20, 0);
  auto st = separator(nullptr, 20, 0);
  ARMATUR shutoff;
  shutoff.nId = 77;
  shutoff.nTyp = AT_FESTWIDERSTAND;
  EXPECT_FALSE(rv->takeArmaturSelection(&shutoff));
  EXPECT_FALSE(st->takeArmaturSelection(&shutoff));
  EXPECT_EQ(rv->armatur.nId, 0);
  ARMATUR preventerValve = shutoff;
  preventerValve.nTyp = AT_RUECKFLUSSVERHINDERER;
  EXPECT_FALSE(st->takeArmaturSelection(&preventerValve));
  EXPECT_TRUE(rv->takeArmaturSelection(&preventerValve));
  EXPECT_EQ(rv->armatur.nId, 77);
  EXPECT_EQ(rv->armatur.nLokal, 1);
  ARMATUR separatorValve = shutoff;
  separatorValve.nTyp = AT_SYSTEMTRENNER;
  EXPECT_TRUE(st->takeArmaturSelection(&separatorValve));
  EXPECT_EQ(st->armatur.nLokal, 1);
}

// The separator without catalogue valve: automatic 20000 Pa, entered nominal values, size variants
// with the redefinition warning (kvs 4 and 6 at 7 m³/h: 1e5 · (7/6)² = 136111 Pa), "#DPM" in hPa.
TEST_F(SicherungsArmaturTest, SeparatorNominalValuesAndVariants) {
  struct Case {
    const char* what;
    const wchar_t* tec;
    int32_t automatic;
    double nominalFlow;  // m³/h
    double flow;         // m³/h
    double loss1, loss2;
    bool redefine;
  } const cases[] = {
      {"defaults, any flow", nullptr, 1, 0, 3, 20000, 0, false},
      {"2 m3/h at 20000 Pa, flow 1 m3/h: (1/2)^2 * 20000", nullptr, 0, 2, 1, 5000, 0, false},
      {"nominal flow 0", nullptr, 0, 0, 1, 0, 0, false},
      {"variants, the last at 7 m3/h", L"4", 1, 0, 7, 0, 136111.1, true},
      {"variants, DN 15 within 200 hPa at 1 m3/h: 1e5 * (1/4)^2", L"4", 1, 0, 1, 0, 6250, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    auto st = separator(c.tec, 15, c.flow * kM3h);
    st->autoNominalFlow = c.automatic;
    st->nominalFlow = static_cast<float>(c.nominalFlow * kM3h);
    EXPECT_EQ(st->calculate(), 99);
    EXPECT_NEAR(st->getDruckverlust().apparatusLoss1, c.loss1, 0.05);
    EXPECT_NEAR(st->getDruckverlust().apparatusLoss2, c.loss2, 0.1);
    const auto found = Reports(L"Umdefinierung System-Trenner");
    ASSERT_EQ(found.size(), c.redefine ? 1u : 0u);
    if (c.redefine) {
      // Flows through the unit setting, not "%.f" of m³/s (which printed 0).
      EXPECT_EQ(found[0]->text.Find(L"Qs = 0 "), -1) << CStringA(found[0]->text).GetString();
      EXPECT_NE(found[0]->text.Find(L"(4.0 ... 6.0 "), -1) << CStringA(found[0]->text).GetString();
    }
  }
  auto dpm = separator(L"5", 20, 0);
  EXPECT_FLOAT_EQ(dpm->nominalPressureLoss, 15000.0f);
  EXPECT_EQ(dpm->autoNominalFlow, 1);
  EXPECT_FALSE(dpm->readParameterValues());  // nothing taken while automatic
}

// The separator's catalogue valve by flow and inlet pressure (T-ST, PMAX 10 bar): 9501 at 1500 l/h
// 400 hPa; 9502 at 4500 l/h 300 + 500 · 1500/3000 = 550 hPa; above 10 bar none; 9501 asks 1.5 bar.
// The VDI 3805 limits are checked for the chosen valve.
TEST_F(SicherungsArmaturTest, SeparatorCatalogueValveAndInletPressure) {
  preselect(L"T-ST");
  struct Case {
    const char* what;
    double litresPerHour;
    double bar;
    int id;
    double loss1, loss2;
    const wchar_t* report;
  } const cases[] = {
      {"9501 at 1500 l/h and 3 bar", 1500, 3, 9501, 0, 40000, nullptr},
      // 550 hPa above its maximum differential pressure of 500 hPa.
      {"9502 at 4500 l/h", 4500, 3, 9502, 0, 55000,
       L"Überschreitung des maximal zulässigen Differenzdrucks (VDI 3805)"},
      {"12 bar is above every valve's maximum", 1500, 12, 0, 20000, 0, L"Ungeeignete Ventilauswahl"},
      {"9501 at 1 bar below its 1.5 bar", 1500, 1, 9501, 0, 40000, L"Unterschreitung des Eingangsdrucks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearReports();
    TestNet net;
    auto st = separator(nullptr, 20, c.litresPerHour * kLh);
    vxNetTeilstrecke* section = net.section({st.get()});
    section->setStartPressure(c.bar * 100000.0);
    st->setOwner(section);
    st->calculate();
    EXPECT_EQ(st->armatur.nId, c.id);
    EXPECT_EQ(st->autoNominalFlow, c.id ? 0 : 1);
    EXPECT_NEAR(st->getDruckverlust().apparatusLoss1, c.loss1, 0.05);
    EXPECT_NEAR(st->getDruckverlust().apparatusLoss2, c.loss2, 0.05);
    st->selectArmatur();
    for (const wchar_t* title : {L"Ungeeignete Ventilauswahl", L"Unterschreitung des Eingangsdrucks",
                                 L"Überschreitung des maximal zulässigen Differenzdrucks (VDI 3805)"})
      EXPECT_EQ(Reports(title).size(), c.report && CString(title) == c.report ? 1u : 0u) << CStringA(title).GetString();
    st->setOwner(nullptr);
  }
}

// Scripted: the catalogue pick shows the valve and takes it locally; the DN list offers the
// model's sizes and a choice fixes the DN; "Zurücksetzen" returns to the preselection.
TEST_F(SicherungsArmaturTest, PreventerDialogCatalogueDnAndReset) {
  preselect(L"T-RV");
  auto rv = preventer(nullptr, 20, 1000 * kLh);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  using D = CRueckflussverhindererDlg;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(TextOf(w, D::IDC_TYP), L"Typ: RV Test EA");
        EXPECT_EQ(TextOf(w, D::IDC_HERSTELLER), L"Hersteller: Neutral");
        EXPECT_NE(TextOf(w, D::IDC_DATEN).Find(L", kvs = 5"), -1) << CStringA(TextOf(w, D::IDC_DATEN)).GetString();
        EXPECT_FALSE(Enabled(w, D::IDC_ZURUECKSETZEN));  // a global choice
        EXPECT_TRUE(Enabled(w, D::IDC_ARMATUR_WAEHLEN));
        EXPECT_FALSE(Enabled(w, D::IDC_KV));
        auto* combo = static_cast<CComboBox*>(w.GetDlgItem(D::IDC_NENNWEITE));
        ASSERT_EQ(combo->GetCount(), 4);  // DN 20, 25, 32, 40
        EXPECT_EQ(combo->GetCurSel(), 0);
      })
      .Choose(D::IDC_NENNWEITE, L"DN 25")
      .Do([](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(D::IDC_FEST), BST_CHECKED);
        EXPECT_EQ(TextOf(w, D::IDC_DATEN).Find(L"Manuell gewählt kvs = 5"), 0)
            << CStringA(TextOf(w, D::IDC_DATEN)).GetString();
      })
      // The catalogue's choice for DN 25 is 9002: taken as a local valve.
      .Press(D::IDC_ARMATUR_WAEHLEN)
      .ExpectDialog(CArmaturAuswahlDlg::IDD)
      .Press(IDOK)
      .In(D::IDD)
      .Do([](CWnd& w) {
        EXPECT_TRUE(Enabled(w, D::IDC_ZURUECKSETZEN));
        EXPECT_FALSE(Enabled(w, D::IDC_ARMATUR_WAEHLEN));
        EXPECT_EQ(TextOf(w, D::IDC_DATEN).Find(L"Manuell gewählt kvs = 8"), 0)
            << CStringA(TextOf(w, D::IDC_DATEN)).GetString();
      })
      .Press(IDOK);
  EXPECT_EQ(rv->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(rv->armatur.nLokal, 1);
  EXPECT_EQ(rv->nominalDn, 25);
  EXPECT_EQ(rv->armatur.nId, 9002);

  driver.ExpectDialog(D::IDD)
      .Uncheck(D::IDC_FEST)
      .Press(D::IDC_ZURUECKSETZEN)
      .Do([](CWnd& w) {
        EXPECT_FALSE(Enabled(w, D::IDC_ZURUECKSETZEN));
        EXPECT_NE(TextOf(w, D::IDC_DATEN).Find(L", kvs = 8"), -1) << CStringA(TextOf(w, D::IDC_DATEN)).GetString();
      })
      .Press(IDOK);
  EXPECT_EQ(rv->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(rv->armatur.nLokal, 0);
  EXPECT_EQ(rv->nominalDn, 0);
}

// Scripted: the mode buttons switch which own value can be edited; the curve follows the mode.
TEST_F(SicherungsArmaturTest, PreventerDialogModeButtons) {
  auto rv = preventer(L"1", 20, kM3h);
  rv->zetaValue = 1.5f;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  using D = CRueckflussverhindererDlg;
  SicherungsKennlinie kv;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(D::IDC_MODE_ZETA), BST_CHECKED);
        EXPECT_FALSE(ReadOnly(w, D::IDC_ZETA));
        EXPECT_TRUE(ReadOnly(w, D::IDC_KV));
        EXPECT_FALSE(Enabled(w, D::IDC_NENNWEITE));
        EXPECT_FALSE(Enabled(w, D::IDC_FEST));  // a user-defined valve type
        // zeta curve: 6000 + 1.5 · 500 · ((1/3600) / (π · 0.01²))² = 6000 + 1.5 · 500 · 0.78176 = 6586.3 Pa
        const SicherungsKennlinie k = static_cast<D&>(w).getKennlinie();
        EXPECT_FALSE(k.kvAxis);
        EXPECT_NEAR(k.lossAt(1.0 / 3600), 6586.3, 0.1);
      })
      .Press(D::IDC_MODE_KV)
      .SetText(D::IDC_KV, L"2")
      .Do([&kv](CWnd& w) {
        w.UpdateData(TRUE);
        EXPECT_FALSE(ReadOnly(w, D::IDC_KV));
        EXPECT_TRUE(ReadOnly(w, D::IDC_ZETA));
        kv = static_cast<D&>(w).getKennlinie();
      })
      .Press(IDOK);
  EXPECT_EQ(rv->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(rv->lossMode, TwRueckflussverhinderer::kModeKv);
  EXPECT_FLOAT_EQ(rv->kvValue, 2.0f);
  EXPECT_FLOAT_EQ(rv->zetaValue, 1.5f);  // kept while another mode is shown
  // kv curve at 1 m³/h: 6000 + 100000 · (1/2)²
  EXPECT_TRUE(kv.kvAxis);
  EXPECT_NEAR(kv.pointFlow, 1.0, 1e-6);
  EXPECT_NEAR(kv.lossAt(1.0), 31000.0, 1e-6);
}

// Scripted: the chart shows the kv curve with the opening loss: kv 2, opening 6000 Pa, Q = 1 m³/h:
// Δp = 6000 + 100000 · (Q/2)², at Q = 1: 31000 Pa. The curve ends at 1.25 · 31000 = 38750 Pa, Q =
// 2 · √((38750 − 6000) / 100000) = 1.144552 m³/h; (0, 0) first, then 41 points from (0, 6000); point
// 21 (step 20): Q = 0.572276, Δp = 6000 + 100000 · 0.286138² = 14187.5 Pa. Mark at Q = 1, 0 to 31000.
TEST_F(SicherungsArmaturTest, PreventerDialogDrawsTheCurve) {
  auto rv = preventer(L"1", 20, kM3h);
  rv->lossMode = TwRueckflussverhinderer::kModeKv;
  rv->kvValue = 2.0f;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  using D = CRueckflussverhindererDlg;
  // The dialog keeps the flow in single precision: Q is 1 m³/h to about 1e-8.
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) {
        CChartCtrl& chart = static_cast<D&>(w).m_chart;
        ASSERT_EQ(chart.getDataSeriesCount(), 2);
        const CDataSeries* curve = chart.getDataSeries(0);
        EXPECT_EQ(curve->getCaption(), L"Kennlinie");
        ASSERT_EQ(curve->getCount(), 42);
        const double qMax = 2.0 * std::sqrt(0.3275);
        EXPECT_NEAR(curve->getPoint(0).getY(), 0.0, 1e-9);
        EXPECT_NEAR(curve->getPoint(1).getY(), 6000.0, 1e-6);
        EXPECT_NEAR(curve->getPoint(21).getX(), qMax / 2.0, 1e-6);
        EXPECT_NEAR(curve->getPoint(21).getY(), 14187.5, 0.01);
        EXPECT_NEAR(curve->getPoint(41).getX(), qMax, 1e-6);
        EXPECT_NEAR(curve->getPoint(41).getY(), 38750.0, 0.01);
        const CDataSeries* mark = chart.getDataSeries(1);
        ASSERT_EQ(mark->getCount(), 2);
        EXPECT_NEAR(mark->getPoint(1).getX(), 1.0, 1e-6);
        EXPECT_NEAR(mark->getPoint(1).getY(), 31000.0, 0.01);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(rv->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Scripted: the separator's automatic nominal values amount to kv = √5 · Q (Q = 1 m³/h: 2.24); with
// automatic values off the nominal flow can be entered.
TEST_F(SicherungsArmaturTest, SeparatorDialogNominalValues) {
  auto st = separator(nullptr, 20, kM3h);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  using D = CSystemTrennerDlg;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) {
        EXPECT_NE(TextOf(w, D::IDC_KV_TEXT).Find(L"Entspricht einem Kv-Wert von  2.24"), -1)
            << CStringA(TextOf(w, D::IDC_KV_TEXT)).GetString();
        EXPECT_TRUE(ReadOnly(w, D::IDC_NOMINAL_FLOW));
        EXPECT_FALSE(Enabled(w, D::IDC_NENNWEITE));
      })
      .Uncheck(D::IDC_AUTO)
      .Do([](CWnd& w) { EXPECT_FALSE(ReadOnly(w, D::IDC_NOMINAL_FLOW)); })
      .SetText(D::IDC_NOMINAL_FLOW, L"2000")  // shown in l/h
      .Press(IDOK);
  EXPECT_EQ(st->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(st->autoNominalFlow, 0);
  EXPECT_NEAR(st->nominalFlow, 2 * kM3h, 1e-9);
  st->calculate();
  EXPECT_NEAR(st->getDruckverlust().apparatusLoss1, 5000.0, 0.05);  // (1/2)² · 20000
}
