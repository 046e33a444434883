// The shut-off valve and the filter with the catalogue-valve family they share, in the real host:
// loss sources in order, variant choice, redefinition reports, circulation losses, dimension
// texts, the catalogue reference (another type refused, a vanished local valve, the series size
// check), bad technical-data entries, and the scripted dialogs. Figures are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "afx/ui/driver.h"
#include "corebase/Units.h"
#include "netcommon/StListe.h"
#include "netcommon/UnitSettings.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/AbsperrVentilDlg.h"
#include "netmodel/FilterDlg.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/PartialFlux.h"
#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/ArmaturDialog.h"

namespace {

using vxVDIArmaturen::vxArmaturenModell;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHour = 3600.0;  // s

// A neighbour with one dimension entry for every component it is linked with.
class DimPart : public TestPart {
 public:
  explicit DimPart(int dn, double di) : TestPart(BT_ROHR) {
    own.DN = dn;
    own.armatur = dn;
    own.di = di;
    own.da = di + 2.0;
    for (int i = 0; i < 2; ++i) addAnschluss(new vxNetAnschluss);
  }
  SDim* getConnectionDimension(vxNetBauteil* asker) override { return findAnschlussIndex(asker) < 0 ? nullptr : &own; }
  SDim own;
};

// Valve ids of the test catalogue: model * 100 + DN.
const char* const kKatalog = R"(ARMATUREN {
	SOURCE = "Test values.";
	MODELL {
		KATALOG = "T-KVS";
		TYP = "Kugelhahn";
		HERSTELLER = "Neutral";
		VERSION = "1";
		DATUM = "202401";
		VENTILTYP = "5556";
		ARMATUR {
			ID = "115";
			DN = "15";
			AUSFUEHRUNG = "IG";
			ARTIKELNR = "K-15";
			KVS = "4";
			DPMAX = "50";
		}
		ARMATUR {
			ID = "120";
			DN = "20";
			AUSFUEHRUNG = "IG";
			ARTIKELNR = "K-20";
			KVS = "8";
		}
		ARMATUR {
			ID = "125";
			DN = "25";
			AUSFUEHRUNG = "IG";
			ARTIKELNR = "K-25";
			KVS = "12";
		}
		ARMATUR {
			ID = "132";
			DN = "32";
			AUSFUEHRUNG = "IG";
			ARTIKELNR = "K-32";
			KVS = "20";
		}
	}
	MODELL {
		KATALOG = "T-ZETA";
		TYP = "Schraegsitz";
		HERSTELLER = "Neutral";
		VERSION = "1";
		DATUM = "202401";
		VENTILTYP = "5556";
		ARMATUR {
			ID = "220";
			DN = "20";
			AUSFUEHRUNG = "AG";
			ARTIKELNR = "Z-20";
			ZETA = "2";
		}
		ARMATUR {
			ID = "225";
			DN = "25";
			AUSFUEHRUNG = "AG";
			ARTIKELNR = "Z-25";
			ZETA = "2";
		}
	}
	MODELL {
		KATALOG = "T-40";
		TYP = "Absperrer";
		HERSTELLER = "Neutral";
		VERSION = "1";
		DATUM = "202401";
		VENTILTYP = "5556";
		ARMATUR {
			ID = "325";
			DN = "25";
			AUSFUEHRUNG = "IG";
			KVS = "10";
		}
		ARMATUR {
			ID = "340";
			DN = "40";
			AUSFUEHRUNG = "IG";
			KVS = "30";
		}
	}
	MODELL {
		KATALOG = "T-LEER";
		TYP = "Ohne Werte";
		HERSTELLER = "Neutral";
		VERSION = "1";
		DATUM = "202401";
		VENTILTYP = "5556";
		ARMATUR {
			ID = "420";
			DN = "20";
			AUSFUEHRUNG = "IG";
		}
	}
}
)";

}  // namespace

class CatalogueValvesTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    InstallTecStore(tempDir(),
                    "#HER Test\n"
                    // kvs variants of a maker's valve type
                    "#NUM 1\n#BEZ Absperrventil kvs\n#TYP vXAbsperrventil\n#BLK A1_*\n#MMD MAKER\n"
                    "#KVD 15:2\n#KVD 20:5\n#BSN 15:A-15\n#STL 1\n#END\n"
                    // zeta variants
                    "#NUM 2\n#BEZ Absperrventil zeta\n#TYP vXAbsperrventil\n#BLK A2_*\n#MMD MAKER\n"
                    "#ZTD 15:0.5\n#ZTD 20:0.4\n#END\n"
                    // neutral: no variant, a manual zeta
                    "#NUM 3\n#BEZ Absperrventil neutral\n#TYP vXAbsperrventil\n#BLK A3_*\n#ZTA 3.5\n#END\n"
                    // entries whose DN is no positive whole number
                    "#NUM 4\n#BEZ Absperrventil fehlerhaft\n#TYP vXAbsperrventil\n#BLK A4_*\n#MMD MAKER\n"
                    "#KVD abc:3\n#KVD -5:3\n#KVD 15.5:3\n#KVD 0:3\n#KVD :3\n#KVD 25:6\n#END\n"
                    // filter with kvs variants
                    "#NUM 5\n#BEZ Filter kvs\n#TYP vXFilter\n#BLK F1_*\n#MMD MAKER\n#KVD 20:4\n#KVD 25:8\n#END\n"
                    // neutral filter with a nominal loss of 150 mbar
                    "#NUM 6\n#BEZ Filter neutral\n#TYP vXFilter\n#BLK F2_*\n#DPM 150\n#END\n");
    RenewNetContainer();
    const std::filesystem::path folder = tempDir() / "Armaturen";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Absperrarmaturen.txt") << kKatalog;
    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    c.removeKatalog();
    CStringArray messages;
    ASSERT_EQ(4, c.readKatalogDatei(AfxWindowsPath((folder / "Absperrarmaturen.txt").string()), AT_FESTWIDERSTAND,
                                    &messages));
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
    auto* stored = new vxArmaturenModell;
    stored->setKatalogId(katalogId);
    TwArmaturContainer::instance().addGlobal(stored);
  }
  // Links the component between two pipes of the DNs (inner diameters DN + 1 mm).
  template <class T>
  T& between(T& c, int dn0, int dn1) {
    pipes.push_back(std::make_unique<DimPart>(dn0, dn0 + 1.0));
    pipes.push_back(std::make_unique<DimPart>(dn1, dn1 + 1.0));
    for (int i = 0; i < 2; ++i) c.addAnschluss(new vxNetAnschluss);
    DimPart& a = *pipes[pipes.size() - 2];
    DimPart& b = *pipes.back();
    c.setConnectedBauteil(0, &a);
    a.setConnectedBauteil(0, &c);
    c.setConnectedBauteil(1, &b);
    b.setConnectedBauteil(0, &c);
    c.assignDimension();
    return c;
  }
  std::unique_ptr<TwAbsperrventil> valve(const wchar_t* number, int dn0 = 15, int dn1 = 15) {
    auto v = std::make_unique<TwAbsperrventil>(CString());
    v->setDefaults();
    if (number) v->setTecData(record(number));
    between(*v, dn0, dn1);
    return v;
  }
  std::unique_ptr<TwFilter> filter(const wchar_t* number, int dn0 = 20, int dn1 = 20) {
    auto f = std::make_unique<TwFilter>(CString());
    f->setDefaults();
    if (number) f->setTecData(record(number));
    between(*f, dn0, dn1);
    return f;
  }
  // A component's report title is "<display name>: <title>".
  static bool IsTitled(const CString& shown, const wchar_t* title) {
    const CString suffix = CString(L": ") + title;
    return shown == title || (shown.GetLength() >= suffix.GetLength() && shown.Right(suffix.GetLength()) == suffix);
  }
  // How many reports of the current network carry the title.
  static int Titled(const wchar_t* title) {
    vxReportUtil* reports = GetCurrentNetReports();
    int n = 0;
    for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
      if (IsTitled(reports->GetAt(i)->title, title)) ++n;
    return n;
  }
  // The text of the first report of the title (its location line follows).
  static CString reportText(const wchar_t* title) {
    vxReportUtil* reports = GetCurrentNetReports();
    for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
      if (IsTitled(reports->GetAt(i)->title, title)) return reports->GetAt(i)->text;
    return CString();
  }

  std::vector<std::unique_ptr<DimPart>> pipes;
};

// ---- shut-off valve: where the loss comes from

// Loss sources in order: catalogue valve (kvs into apparatus loss 2, zeta into apparatus loss 1),
// the size variants (kvs or automatic zeta), then the neutral values. Q = 2 m³/h = 1/1800 m³/s.
TEST_F(CatalogueValvesTest, ShutOffValveLossSourcesInOrder) {
  const double q = 2.0 / kHour;
  const double rho = GetWasserDichte(settings().coldWaterTemperature);
  // The valve's own DN 20 dimension after the connections: d = 21 mm.
  const double area = kPi / 4.0 * 0.021 * 0.021;
  const double v = q / area;
  struct Case {
    const char* name;
    const wchar_t* record;
    const wchar_t* preselected;  // global model, null: none
    int32_t mode;                // -1: as the record leaves it
    float kv;
    double loss1, loss2, zeta;  // Pa, Pa, -
    int32_t modeAfter;
  } const cases[] = {
      // T-KVS at DN 20: kvs 8 → (2/8)² bar = 6250 Pa; the component goes to kv mode.
      {"catalogue kvs", L"1", L"T-KVS", -1, 0.0f, 0.0, 6250.0, 0.0, TwAbsperrventil::kModeKv},
      // T-ZETA at DN 20: zeta 2 → 2 · ρ/2 · v².
      {"catalogue zeta", L"1", L"T-ZETA", -1, 0.0f, 2.0 * rho / 2.0 * v * v, 0.0, 0.0, TwAbsperrventil::kModeZetaAuto},
      // Variants by kvs: DN 20 asked? No: automatic, connection DN 20 → DN 20 (kvs 5):
      // 1000·(2/5)² = 160 hPa > 100 hPa, no larger one → the last, DN 20: (2/5)² bar = 16000 Pa.
      {"variant kvs", L"1", nullptr, -1, 0.0f, 0.0, 16000.0, 0.0, TwAbsperrventil::kModeZetaAuto},
      // Variants by zeta, automatic: the zeta of the DN 20 variant.
      {"variant zeta", L"2", nullptr, -1, 0.0f, 0.0, 0.0, 0.4, TwAbsperrventil::kModeZetaAuto},
      // Neutral, manual zeta from "#ZTA".
      {"neutral manual zeta", L"3", nullptr, -1, 0.0f, 0.0, 0.0, 3.5, TwAbsperrventil::kModeZetaManuell},
      // Neutral kv 4: (2/4)² bar = 25000 Pa into apparatus loss 1.
      {"neutral kv", L"3", nullptr, TwAbsperrventil::kModeKv, 4.0f, 25000.0, 0.0, 0.0, TwAbsperrventil::kModeKv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwArmaturContainer::instance().removeAll();
    if (c.preselected) preselect(c.preselected);
    auto valve = this->valve(c.record, 20, 20);
    if (c.mode >= 0) valve->lossMode = c.mode;
    valve->kvValue = c.kv;
    valve->getDruckverlust().flow = q;
    EXPECT_EQ(99, valve->calculate());
    const CDruckverlust& d = valve->getDruckverlust();
    EXPECT_NEAR(d.apparatusLoss1, c.loss1, 0.5);
    EXPECT_NEAR(d.apparatusLoss2, c.loss2, 0.5);
    EXPECT_NEAR(d.zeta, c.zeta, 1e-6);
    EXPECT_EQ(valve->lossMode, c.modeAfter);
  }
}

// A record without "#KVD"/"#ZTD" rows leaves no variant and switches to manual zeta; "DN:value"
// entries whose DN is no positive whole number are ignored.
TEST_F(CatalogueValvesTest, TechnicalDataVariantsAndBadEntries) {
  auto neutral = valve(L"3");
  EXPECT_EQ(0, neutral->tecArmatur.getCount());
  EXPECT_EQ(TwAbsperrventil::kModeZetaManuell, neutral->lossMode);
  EXPECT_TRUE(neutral->tecArmatur.isUserDefined());  // no "#MMD": "USER"
  EXPECT_EQ(L"USER", neutral->getMmdFileName());

  auto faulty = valve(L"4");
  ASSERT_EQ(1, faulty->tecArmatur.getCount());
  EXPECT_EQ(25, faulty->tecArmatur.getAt(0)->m_nDN);
  EXPECT_DOUBLE_EQ(6.0, faulty->tecArmatur.getAt(0)->m_dKvs);
  EXPECT_FALSE(faulty->tecArmatur.isUserDefined());
  EXPECT_EQ(TwAbsperrventil::kModeZetaAuto, faulty->lossMode);
}

// The variant for a DN: variants DN 15 (kvs 2) and DN 20 (kvs 5). Loss 1000·(Q/kvs)² hPa within
// 100 hPa, DN at least the larger connection DN; else the last.
TEST_F(CatalogueValvesTest, ShutOffValveVariantChoice) {
  struct Case {
    int dnAsked, connection;
    double flow;  // m³/h
    int expected;
  } const cases[] = {
      {0, 15, 0.5, 15},   // DN 15: 1000·0.25² = 62.5 hPa ≤ 100
      {0, 15, 1.0, 20},   // DN 15: 250 hPa; DN 20: 1000·0.2² = 40 hPa
      {0, 15, 3.0, 20},   // DN 15: 2250, DN 20: 360 hPa: none fits, the last
      {15, 15, 3.0, 15},  // the DN asked exists
      {0, 20, 0.5, 20},   // DN 15 is below the connection DN
      {25, 15, 0.5, 15},  // no DN 25: the search by loss
      {0, 0, 0.5, 0},     // no connection DN: no variant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dnAsked << "/" << c.connection << "/" << c.flow);
    auto v = valve(L"1", c.connection, c.connection);
    v->getDruckverlust().flow = c.flow / kHour;
    const CArmatur* found = v->findTecVariant(c.dnAsked);
    EXPECT_EQ(c.expected, found ? found->m_nDN : 0);
  }
}

// "Umdefinierung Absperrventil" above 10000 Pa at the last variant or a fixed DN: it names a
// larger shut-off valve; a smaller loss or a variant that is not the last stays quiet.
TEST_F(CatalogueValvesTest, ShutOffValveRedefinitionReport) {
  struct Case {
    int nominalDn;
    double flow;  // m³/h
    bool reported;
  } const cases[] = {
      {0, 2.0, true},   // the last variant DN 20: (2/5)² bar = 16000 Pa
      {15, 1.0, true},  // fixed DN 15: (1/2)² bar = 25000 Pa
      {0, 0.5, false},  // DN 15 (not the last): 6250 Pa
      {0, 1.0, false},  // DN 20: (1/5)² bar = 4000 Pa
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nominalDn << "/" << c.flow);
    RenewNetContainer();
    auto v = valve(L"1");
    v->nominalDn = c.nominalDn;
    v->getDruckverlust().flow = c.flow / kHour;
    v->calculate();
    const CString text = reportText(L"Umdefinierung Absperrventil");
    EXPECT_EQ(c.reported, !text.IsEmpty());
    if (!c.reported) continue;
    EXPECT_GE(text.Find(L"in ein Absperrventil mit größerer Leistung"), 0) << CStringA(text).GetString();
    EXPECT_LT(text.Find(L"Rueckflussverhinderer"), 0);
  }
}

// Neither kv nor zeta (automatic zeta without variants): one correctly spelt report in the
// calculation and in the circulation losses.
TEST_F(CatalogueValvesTest, ShutOffValveWithoutValuesReportedOnceSpeltRight) {
  auto v = valve(L"3");
  v->lossMode = TwAbsperrventil::kModeZetaAuto;
  v->getDruckverlust().flow = 1.0 / kHour;
  v->setZirkErgebnis(new CZirkErgebnis);
  v->calculate();  // the calculation, then the circulation losses: one text, merged into one report
  const wchar_t* title = L"Fehlende Kvs-Wert-/ Zeta-Wertangabe";
  EXPECT_EQ(1, Titled(title));
  EXPECT_EQ(0, Titled(L"Fehlende Kvs-Wert-/ Zeta-Wertanagbe"));
  EXPECT_EQ(0,
            reportText(title).Find(L"Dieses Absperrventil hat weder Zeta- noch kvs-Werte. Auslegung nicht möglich."));
  EXPECT_EQ(0.0f, v->getDruckverlust().getGesamtDruckverlust());
}

// Circulation losses by mode; ṁ = 0.1 kg/s in both sets, densities at each set's mean
// temperature. kv loss 100000·ṁ² / (1000·ρ·(kv/3600)²); zeta loss ζ·ṁ² / (2·ρ·A²).
TEST_F(CatalogueValvesTest, ShutOffValveCirculationLossesByMode) {
  const double m = 0.1;
  const double area = kPi / 4.0 * 0.021 * 0.021;  // DN 20 connections: d = 21 mm
  const auto kvLoss = [&](double kv, double rho) {
    return 100000.0 * m * m / (1000.0 * rho * (kv / 3600.0) * (kv / 3600.0));
  };
  const auto zetaLoss = [&](double zeta, double rho) { return zeta * m * m / (2.0 * rho * area * area); };
  struct Case {
    const char* name;
    const wchar_t* record;
    const wchar_t* preselected;
    int32_t mode;
    double kv;         // expected kv of the sets
    double kvForLoss;  // kv of the apparatus loss
    double zeta;       // of the single resistances
  } const cases[] = {
      {"catalogue kvs 8 (DN 20)", L"1", L"T-KVS", -1, 8.0, 8.0, 0.0},
      {"catalogue zeta 2", L"1", L"T-ZETA", -1, 0.0, 0.0, 2.0},
      {"variant kvs 5 (DN 20, no dp(min))", L"1", nullptr, -1, 5.0, 5.0, 0.0},
      {"variant zeta 0.4", L"2", nullptr, TwAbsperrventil::kModeZetaAuto, 0.0, 0.0, 0.4},
      {"neutral manual zeta 3.5", L"3", nullptr, TwAbsperrventil::kModeZetaManuell, 0.0, 0.0, 3.5},
      {"neutral kv 6", L"3", nullptr, TwAbsperrventil::kModeKv, 6.0, 6.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwArmaturContainer::instance().removeAll();
    if (c.preselected) preselect(c.preselected);
    auto v = valve(c.record, 20, 20);
    if (c.mode >= 0) v->lossMode = c.mode;
    v->kvValue = 6.0f;
    v->zetaValue = 3.5f;
    auto* results = new CZirkErgebnis;
    results->normal.massFlow = results->disinfection.massFlow = m;
    v->setZirkErgebnis(results);
    v->getDruckverlust().flow = m / 1000.0;
    v->calculate();
    for (const CZirkErgebnis::Set* s : {&results->normal, &results->disinfection}) {
      const double rho = GetWasserDichte((s->inletTemperature + s->outletTemperature) / 2.0);
      EXPECT_NEAR(s->kv, c.kv, 1e-9);
      EXPECT_NEAR(s->apparatusLoss, c.kvForLoss > 0.0 ? kvLoss(c.kvForLoss, rho) : 0.0, 0.01);
      EXPECT_NEAR(s->singleResistances, c.zeta > 0.0 ? zetaLoss(c.zeta, rho) : 0.0, 0.01);
    }
  }
}

// Dimension texts: unequal connections "DN 20/DN 25" and the larger DN; equal ones the entry's
// name; with variants the variant's DN; with a catalogue valve its DN.
TEST_F(CatalogueValvesTest, DimensionTexts) {
  CString text;
  auto unequal = valve(L"3", 20, 25);
  EXPECT_EQ(25, unequal->getDimensionText(text));
  EXPECT_EQ(L"DN 20/DN 25", text);
  EXPECT_EQ(L"Absperrventil neutral DN 20/DN 25", unequal->getDisplayName());

  auto equal = valve(L"3", 20, 20);
  EXPECT_EQ(20, equal->getDimensionText(text));
  EXPECT_EQ(L"DN 20", text);

  auto variants = valve(L"1", 15, 15);
  variants->getDruckverlust().flow = 1.0 / kHour;  // DN 15: 250 hPa; DN 20: 40 hPa
  EXPECT_EQ(20, variants->getDimensionText(text));
  EXPECT_EQ(L"DN 20", text);

  auto catalogue = valve(L"1", 15, 15);
  catalogue->armatur.nId = 132;
  catalogue->armatur.nLokal = 1;
  EXPECT_EQ(32, catalogue->getDimensionText(text));
  EXPECT_EQ(L"DN 32", text);
  catalogue->setName(L"Haupt");
  EXPECT_EQ(L"Haupt", catalogue->getDisplayName());
}

// ---- the catalogue reference

// A selection of another valve type is refused and changes nothing; one of type 5556 is taken
// locally; the filter (no catalogue valve) takes none.
TEST_F(CatalogueValvesTest, SelectionOfAnotherTypeRefused) {
  auto v = valve(L"1");
  ARMATUR other;
  other.nId = 120;
  other.nTyp = AT_RUECKFLUSSVERHINDERER;
  EXPECT_FALSE(v->takeArmaturSelection(&other));
  EXPECT_EQ(0, v->armatur.nId);
  EXPECT_EQ(0, v->armatur.nLokal);
  ARMATUR mine = other;
  mine.nTyp = AT_FESTWIDERSTAND;
  mine.nDN = 20;
  EXPECT_TRUE(v->takeArmaturSelection(&mine));
  EXPECT_EQ(120, v->armatur.nId);
  EXPECT_EQ(1, v->armatur.nLokal);
  EXPECT_EQ(0, v->armatur.nDN);  // DN and setting stay as they were
  auto f = filter(L"5");
  EXPECT_FALSE(f->takeArmaturSelection(&mine));
}

// A local valve that left the catalogue is dropped: the global preselection gives the valve and
// the local flag is cleared. An entered DN of 25 asks the global search for DN 25.
TEST_F(CatalogueValvesTest, VanishedLocalValveFallsBackToThePreselection) {
  preselect(L"T-KVS");
  auto v = valve(L"1", 15, 15);
  v->armatur.nId = 999;
  v->armatur.nLokal = 1;
  v->loadArmatur();
  EXPECT_EQ(115, v->armatur.nId);
  EXPECT_EQ(0, v->armatur.nLokal);
  EXPECT_EQ(15, v->armatur.nDN);
  v->nominalDn = 25;
  v->loadArmatur();
  EXPECT_EQ(125, v->armatur.nId);
}

// After the sizing: no valve (reported only when the preselection has models), the VDI 3805
// differential-pressure limit, a valve without kvs and zeta, and the series size check:
// component DN 50, f·50 = 35.6 → 36.
TEST_F(CatalogueValvesTest, CheckAfterSizing) {
  struct Case {
    const char* name;
    int32_t id;  // local valve, 0: none
    const wchar_t* preselected;
    int nominalDn;
    double flow;  // m³/h
    const wchar_t* title;
    int count;
  } const cases[] = {
      {"no valve, models preselected", 0, L"T-KVS", 0, 1.0, L"Ungeeignete Ventilauswahl", 1},
      {"no valve, nothing preselected", 0, nullptr, 0, 1.0, L"Ungeeignete Ventilauswahl", 0},
      {"largest DN 32 < 36", 132, nullptr, 0, 1.0, L"Ungeeignete Ventilauswahl", 1},
      {"largest DN 40 >= 36", 340, nullptr, 0, 1.0, L"Ungeeignete Ventilauswahl", 0},
      {"not the largest", 325, nullptr, 0, 1.0, L"Ungeeignete Ventilauswahl", 0},
      {"entered DN: no size check", 132, nullptr, 25, 1.0, L"Ungeeignete Ventilauswahl", 0},
      {"neither kvs nor zeta", 420, nullptr, 0, 1.0, L"Fehlende Kvs-Wertangabe", 1},
      // K-15: kvs 4, 2 m³/h → 25000 Pa = 250 hPa above its 50 hPa.
      {"differential pressure limit", 115, nullptr, 0, 2.0,
       L"Überschreitung des maximal zulässigen Differenzdrucks (VDI 3805)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenewNetContainer();
    TwArmaturContainer::instance().removeAll();
    if (c.preselected) preselect(c.preselected);
    auto v = valve(L"1", 50, 50);
    v->armatur.nId = c.id;
    v->armatur.nLokal = c.id > 0 ? 1 : 0;
    v->nominalDn = c.nominalDn;
    v->getDruckverlust().flow = c.flow / kHour;
    v->calculate();
    v->selectArmatur();
    EXPECT_EQ(c.count, Titled(c.title));
  }
  // The series report names both DNs.
  RenewNetContainer();
  auto v = valve(L"1", 50, 50);
  v->armatur.nId = 132;
  v->armatur.nLokal = 1;
  v->calculate();
  v->selectArmatur();
  const CString text = reportText(L"Ungeeignete Ventilauswahl");
  EXPECT_GE(text.Find(L"(32 "), 0) << CStringA(text).GetString();
  EXPECT_GE(text.Find(L"(50 "), 0) << CStringA(text).GetString();
  // Without a network container it checks but reports nothing.
  DeleteNetContainer();
  v->selectArmatur();
  EXPECT_EQ(nullptr, GetCurrentNetReports());
  RenewNetContainer();
}

// The reference's id and local flag are stored at the end of the material record, the class's
// values in the component record.
TEST_F(CatalogueValvesTest, RecordsKeepTheReference) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  ASSERT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  ms->close();
  const CString handle(id.handle().ascii().c_str());
  {
    TwAbsperrventil v(handle);
    v.setDefaults();
    v.armatur.nId = 125;
    v.armatur.nLokal = 1;
    v.armatur.nDN = 25;
    v.kvValue = 3.5f;
    v.zetaValue = 1.25f;
    v.nominalDn = 25;
    v.lossMode = TwAbsperrventil::kModeKv;
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftMaterial);
    ASSERT_TRUE(v.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen());
  TwAbsperrventil back(handle);
  back.setDefaults();
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftMaterial);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(125, back.armatur.nId);
  EXPECT_EQ(1, back.armatur.nLokal);
  EXPECT_EQ(0, back.armatur.nDN);  // worked out again by the loading
  EXPECT_FLOAT_EQ(3.5f, back.kvValue);
  EXPECT_FLOAT_EQ(1.25f, back.zetaValue);
  EXPECT_EQ(25, back.nominalDn);
  EXPECT_EQ(TwAbsperrventil::kModeKv, back.lossMode);
}

// Without article sets the valve's line is the generic line of the neutral data set; the
// component keeps its own data-set name. Without pipe system nothing is listed.
TEST_F(CatalogueValvesTest, BillOfMaterialsWithoutArticlesKeepsTheDataSetName) {
  auto v = valve(L"1");  // "#STL 1", connections DN 15: the variant DN 15 at no flow
  CRodeVuzeSystem system(L"Kupfer");
  v->setRohrSystem(&system);
  StListeClass list;
  ASSERT_TRUE(v->addBillOfMaterials(list, nullptr, 2.0));
  ASSERT_EQ(1, list.GetSize());
  EXPECT_EQ(L"ZZ08000015", list[0]->articleKey);
  EXPECT_EQ(L"", list[0]->manufacturer);
  EXPECT_FLOAT_EQ(2.0f, list[0]->quantity);
  EXPECT_EQ(L"Absperrventil kvs", v->getDataSetName());
  v->setRohrSystem(nullptr);
  StListeClass none;
  EXPECT_FALSE(v->addBillOfMaterials(none, nullptr, 1.0));
  EXPECT_EQ(0, none.GetSize());
}

// A catalogue valve gives its own line instead of the record's: T-KVS at DN 20 and 2 m³/h is K-20
// (kvs 8), one piece, "DN 20", from the catalogue "T-KVS".
TEST_F(CatalogueValvesTest, BillOfMaterialsOfACatalogueValve) {
  preselect(L"T-KVS");
  auto v = valve(L"1", 20, 20);
  v->getDruckverlust().flow = 2.0 / kHour;
  v->calculate();
  ASSERT_EQ(120, v->armatur.nId);
  CRodeVuzeSystem system(L"Kupfer");
  v->setRohrSystem(&system);
  StListeClass list;
  ASSERT_TRUE(v->addBillOfMaterials(list, nullptr, 2.0));
  ASSERT_EQ(1, list.GetSize());
  EXPECT_EQ(L"K-20", list[0]->articleNumber);
  EXPECT_EQ(L"T-KVS", list[0]->catalog);
  EXPECT_EQ(L"DN 20", list[0]->dimensionText);
  EXPECT_EQ(20, list[0]->dimensionValue);
  EXPECT_FLOAT_EQ(1.0f, list[0]->quantity);
  v->setRohrSystem(nullptr);
}

// ---- filter

// Worked by hand: the nominal maximum by fire-fighting flow and DN under SP 30.13330.2016; the
// neutral filter Qn 2 m³/h, Δpn 20000 Pa at 1 m³/h loses 5000 Pa; variants DN 20 (kvs 4) and
// DN 25 (kvs 8) at 1 m³/h outside SP: DN 20, 62.5 hPa ≤ 200 hPa.
TEST_F(CatalogueValvesTest, FilterLossesWorkedByHand) {
  struct Case {
    const char* name;
    const wchar_t* record;
    int standard;
    int sectionDn;
    double fireFlow;  // m³/s
    int32_t autoNominal;
    float nominalFlow;  // m³/s
    float nominalLoss;  // Pa
    double flow;        // m³/h
    double loss1, loss2;
    int variantDn;
  } const cases[] = {
      // Neutral filters name their connection DN (20).
      {"SP, auto, DN 65 without fire flow", L"6", kStdSnip, 65, 0.0, 1, 0.0f, 0.0f, 1.0, 12500.0, 0.0, 20},
      {"SP, auto, DN 40 with fire flow", L"6", kStdSnip, 40, 0.005, 1, 0.0f, 0.0f, 1.0, 50000.0, 0.0, 20},
      {"neutral Qn 2, dpn 20000 at 1", L"6", kStdDin1988_300, 40, 0.0, 0, static_cast<float>(2.0 / kHour), 20000.0f,
       1.0, 5000.0, 0.0, 20},
      {"DIN, auto", L"6", kStdDin1988_300, 40, 0.0, 1, 0.0f, 0.0f, 1.0, 20000.0, 0.0, 20},
      {"variants at 1 m³/h", L"5", kStdDin1988_300, 20, 0.0, 1, 0.0f, 0.0f, 1.0, 0.0, 6250.0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().calculationStandard = c.standard;
    TestNet net;
    auto f = filter(c.record);
    vxNetTeilstrecke* section = net.section({f.get()});
    section->getDimension().DN = c.sectionDn;
    if (c.fireFlow > 0.0) section->getPartialFlows().addLoeschwasserFlow(c.fireFlow);
    f->setOwner(section);
    f->autoNominalFlow = c.autoNominal;
    if (!c.autoNominal) {
      f->nominalFlow = c.nominalFlow;
      f->nominalPressureLoss = c.nominalLoss;
    }
    f->getDruckverlust().flow = c.flow / kHour;
    EXPECT_EQ(99, f->calculate());
    EXPECT_NEAR(f->getDruckverlust().apparatusLoss1, c.loss1, 0.5);
    EXPECT_NEAR(f->getDruckverlust().apparatusLoss2, c.loss2, 0.5);
    CString text;
    EXPECT_EQ(c.variantDn, f->getDimensionText(text));
    f->setOwner(nullptr);
  }
}

// Under SP 30.13330.2016 the whole apparatus loss is compared: a variant's loss lies in apparatus
// loss 2. DN 65 section without fire flow: N = 12500 Pa; at the fixed DN 20, 2 m³/h through kvs 4
// = (2/4)² bar = 25000 Pa, 12500 Pa over it, and no redefinition (≤ 30000 Pa); 3 m³/h gives
// (3/4)² bar = 56250 Pa and the redefinition report.
TEST_F(CatalogueValvesTest, FilterUnderSp30ComparesTheWholeApparatusLoss) {
  settings().calculationStandard = kStdSnip;
  TestNet net;
  auto f = filter(L"5");
  vxNetTeilstrecke* section = net.section({f.get()});
  section->getDimension().DN = 65;
  f->setOwner(section);
  f->nominalDn = 20;
  f->getDruckverlust().flow = 2.0 / kHour;
  f->calculate();
  EXPECT_NEAR(f->getDruckverlust().apparatusLoss2, 25000.0, 0.5);
  EXPECT_EQ(1, Titled(L"Überschreitung maximaler Filterdruckverlust"));
  const CString text = reportText(L"Überschreitung maximaler Filterdruckverlust");
  const CString n = vxUnits::base2TargetString(12500.0, usDruckVerlust_Pa());
  EXPECT_GE(text.Find(L"von " + n + L" "), 0) << CStringA(text).GetString();
  EXPECT_GE(text.Find(L"um " + n + L" "), 0) << CStringA(text).GetString();
  EXPECT_EQ(0, Titled(L"Umdefinierung Filter"));  // 25000 Pa ≤ 30000 Pa
  f->getDruckverlust().flow = 3.0 / kHour;
  f->calculate();
  EXPECT_EQ(1, Titled(L"Umdefinierung Filter"));
  f->setOwner(nullptr);
}

// ---- dialogs

// Scripted: the catalogue pick takes a valve of the chosen model as a local valve; its lines show
// type, manufacturer and data; OK hands the reference to the component.
TEST_F(CatalogueValvesTest, ShutOffValveDialogCataloguePick) {
  auto v = valve(L"1", 20, 20);
  using D = CAbsperrVentilDlg;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(dlg.GetDlgItem(D::IDC_ARMATUR_WAEHLEN)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(D::IDC_ZURUECKSETZEN)->IsWindowEnabled());
      })
      .Press(D::IDC_ARMATUR_WAEHLEN)
      .ExpectDialog(CArmaturAuswahlDlg::IDD)
      .Choose(CArmaturAuswahlDlg::IDC_MODELLE, 0)
      .Press(IDOK)
      .Do([](CWnd& dlg) {
        CString type, maker, data;
        dlg.GetDlgItemText(D::IDC_TYP, type);
        dlg.GetDlgItemText(D::IDC_HERSTELLER, maker);
        dlg.GetDlgItemText(D::IDC_DATEN, data);
        EXPECT_EQ(L"Typ: Kugelhahn IG", type);
        EXPECT_EQ(L"Hersteller: Neutral", maker);
        EXPECT_EQ(0, data.Find(L"15 ")) << CStringA(data).GetString();
        EXPECT_GE(data.Find(L"kvs = 4"), 0) << CStringA(data).GetString();
        EXPECT_FALSE(dlg.GetDlgItem(D::IDC_ARMATUR_WAEHLEN)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(D::IDC_ZURUECKSETZEN)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(D::IDC_MODE_KV)->IsWindowEnabled());  // neutral values off
      })
      .Press(IDOK);
  EXPECT_EQ(IDOK, v->showPropertiesDialog(nullptr));
  EXPECT_EQ(115, v->armatur.nId);
  EXPECT_EQ(1, v->armatur.nLokal);
  EXPECT_EQ(0, v->nominalDn);
}

// Scripted: with a local valve shown, a DN chosen in the list is fixed ("fest"); "Zurücksetzen"
// takes the global preselection back, clears "fest" and the shown DN and sets the neutral mode
// to automatic zeta (the valve type has variants).
TEST_F(CatalogueValvesTest, ShutOffValveDialogDnListAndReset) {
  preselect(L"T-ZETA");
  auto v = valve(L"1", 20, 20);
  v->armatur.nId = 120;
  v->armatur.nLokal = 1;
  v->lossMode = TwAbsperrventil::kModeKv;
  using D = CAbsperrVentilDlg;
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_NENNWEITE, L"DN 25")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(D::IDC_FEST));
        CString data;
        dlg.GetDlgItemText(D::IDC_DATEN, data);
        // The referenced valve is still the DN 20 one: its kvs.
        EXPECT_EQ(0, data.Find(L"Manuell gewählt kvs = 8")) << CStringA(data).GetString();
      })
      .Press(IDOK);
  ASSERT_EQ(IDOK, v->showPropertiesDialog(nullptr));
  EXPECT_EQ(25, v->nominalDn);
  EXPECT_EQ(25, v->armatur.nDN);
  v->calculate();  // the local model's valve of the fixed DN
  EXPECT_EQ(125, v->armatur.nId);
  EXPECT_EQ(1, v->armatur.nLokal);

  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_ZURUECKSETZEN)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(D::IDC_FEST));
        EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(D::IDC_MODE_ZETA_AUTO));
        CString maker;
        dlg.GetDlgItemText(D::IDC_TYP, maker);
        EXPECT_EQ(0, maker.Find(L"Typ: Schraegsitz")) << CStringA(maker).GetString();
        EXPECT_TRUE(dlg.GetDlgItem(D::IDC_ARMATUR_WAEHLEN)->IsWindowEnabled());
      })
      .Press(IDOK);
  ASSERT_EQ(IDOK, v->showPropertiesDialog(nullptr));
  EXPECT_EQ(0, v->armatur.nLokal);
  EXPECT_EQ(225, v->armatur.nId);  // T-ZETA at the asked DN 25
  EXPECT_EQ(0, v->nominalDn);
  EXPECT_EQ(TwAbsperrventil::kModeZetaAuto, v->lossMode);
}

// Scripted: the mode buttons of the neutral valve: kv makes the kv edit writable and shows zeta
// 0; manual zeta takes the zeta edit's value, also when it was typed just before OK; the curve
// follows the mode.
TEST_F(CatalogueValvesTest, ShutOffValveDialogModeButtons) {
  auto v = valve(L"3", 20, 20);  // no variants: manual zeta 3.5
  using D = CAbsperrVentilDlg;
  const auto readOnly = [](CWnd& dlg, UINT id) { return (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; };
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& dlg) {
        EXPECT_TRUE(readOnly(dlg, D::IDC_KV));
        EXPECT_FALSE(readOnly(dlg, D::IDC_ZETA));
        EXPECT_FALSE(dlg.GetDlgItem(D::IDC_NENNWEITE)->IsWindowEnabled());
      })
      .Check(D::IDC_MODE_KV)
      .Do([&](CWnd& dlg) {
        EXPECT_FALSE(readOnly(dlg, D::IDC_KV));
        EXPECT_TRUE(readOnly(dlg, D::IDC_ZETA));
        CString zeta;
        dlg.GetDlgItemText(D::IDC_ZETA, zeta);
        EXPECT_EQ(0.0, _wtof(zeta));
      })
      .SetText(D::IDC_KV, L"2.5")
      .Check(D::IDC_MODE_ZETA_MANUELL)
      .SetText(D::IDC_ZETA, L"4.25")
      .Do([](CWnd& dlg) {
        // Zeta curve of the value in the edit: dp = 500·ζ·(Q/A)² at Q_ref = 1/3600 m³/s.
        dlg.UpdateData(TRUE);
        const ArmaturKennlinie k = static_cast<D&>(dlg).getKennlinie();
        const double area = kPi / 4.0 * 0.021 * 0.021;
        EXPECT_FALSE(k.kvAxis);
        EXPECT_NEAR(k.dpRef, 500.0 * 4.25 * (1.0 / 3600.0 / area) * (1.0 / 3600.0 / area), 1e-6);
      })
      .Press(IDOK);
  ASSERT_EQ(IDOK, v->showPropertiesDialog(nullptr));
  EXPECT_EQ(TwAbsperrventil::kModeZetaManuell, v->lossMode);
  EXPECT_FLOAT_EQ(4.25f, v->zetaValue);
  EXPECT_FLOAT_EQ(2.5f, v->kvValue);
}

// Scripted: the dialog's chart shows the catalogue valve's curve. T-KVS at DN 20 has kvs 8, the
// flow is Q = 2 m³/h: Δp = (Q/8)² bar, at Q = 2: 6250 Pa. The curve ends at 1.25 · 6250 = 7812.5 Pa,
// Q = 2 · √1.25 = 2.236068 m³/h, in 40 steps (point 20: Q = 1.118034, Δp = 7812.5 / 4 = 1953.125);
// the operating mark stands at Q = 2 from 0 to 6250 Pa.
TEST_F(CatalogueValvesTest, ShutOffValveDialogDrawsTheCatalogueCurve) {
  preselect(L"T-KVS");
  auto v = valve(L"1", 20, 20);
  v->getDruckverlust().flow = 2.0 / kHour;
  v->calculate();
  ASSERT_GT(v->armatur.nId, 0);
  using D = CAbsperrVentilDlg;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& dlg) {
        CChartCtrl& chart = static_cast<D&>(dlg).m_chart;
        EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), L"Druckverlust-Kennlinie");
        ASSERT_EQ(chart.getDataSeriesCount(), 2);
        const CDataSeries* curve = chart.getDataSeries(0);
        EXPECT_EQ(curve->getCaption(), L"Kennlinie");
        ASSERT_EQ(curve->getCount(), 41);
        const double qMax = 2.0 * std::sqrt(1.25);
        EXPECT_NEAR(curve->getPoint(0).getY(), 0.0, 1e-9);
        EXPECT_NEAR(curve->getPoint(20).getX(), qMax / 2.0, 1e-9);
        EXPECT_NEAR(curve->getPoint(20).getY(), 1953.125, 1e-6);
        EXPECT_NEAR(curve->getPoint(40).getX(), qMax, 1e-9);
        EXPECT_NEAR(curve->getPoint(40).getY(), 7812.5, 1e-6);
        const CDataSeries* mark = chart.getDataSeries(1);
        ASSERT_EQ(mark->getCount(), 2);
        EXPECT_NEAR(mark->getPoint(0).getX(), 2.0, 1e-9);
        EXPECT_NEAR(mark->getPoint(1).getY(), 6250.0, 1e-6);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(IDCANCEL, v->showPropertiesDialog(nullptr));
}

// Scripted: "kv eingeben" with 3 in the nominal-flow edit is a kv of 3 m³/h: the stored nominal
// loss is 100000 Pa and the nominal flow 3 m³/h.
TEST_F(CatalogueValvesTest, FilterDialogKvEntry) {
  settings().calculationStandard = kStdDin1988_300;
  auto f = filter(L"6");
  using D = CFilterDlg;
  driver.ExpectDialog(D::IDD)
      .Uncheck(D::IDC_AUTO)
      .Check(D::IDC_KV_ENTRY)
      .SetText(D::IDC_NOMINAL_FLOW, vxUnits::base2TargetString(3.0, usVolumenStrom_m3h2()))
      .Check(D::IDC_KV_ENTRY)
      .Do([](CWnd& dlg) {
        CString label;
        dlg.GetDlgItemText(D::IDC_NOMINAL_FLOW_LABEL, label);
        EXPECT_EQ(L"kv-Wert", label);
        EXPECT_FALSE(dlg.GetDlgItem(D::IDC_NENNWEITE)->IsWindowEnabled());
      })
      .Press(IDOK);
  ASSERT_EQ(IDOK, f->showPropertiesDialog(nullptr));
  EXPECT_EQ(0, f->autoNominalFlow);
  EXPECT_EQ(1, f->kvEntry);
  EXPECT_FLOAT_EQ(100000.0f, f->nominalPressureLoss);
  EXPECT_NEAR(f->nominalFlow * kHour, 3.0, 1e-6);
}
