// fixturegen's variants of the house, sized in the real host, in their reports: the booster set
// between the house connection and the meter, the usage unit of every tapping point, the heater with
// DIN 4708 demand data and the sampling valve in a located section; the last two printed as PDF and
// read by poppler, every variant opened by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "ReportTestSupport.h"
#include "afx/encoding.h"
#include "demand/Nutzungseinheit.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/FlowBalances.h"
#include "reports/BoosterReport.h"
#include "reports/ReportFrame.h"
#include "reports/SamplingValveList.h"
#include "reports/UsageUnitReport.h"
#include "reports/WaterHeaterReport.h"

namespace house_variants_test {

double Number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

using reporttest::NumberAfter;
using VariantKindScope = reporttest::KindScope;

// Offered by host kinds 0 and 2 (with an editor), withheld by kind 1.
void ExpectOfferedWithEditorOnly(bool (*available)()) {
  for (int kind : {0, 1, 2}) {
    VariantKindScope host(kind);
    EXPECT_EQ(available(), kind != 1) << kind;
  }
}

// ezdxf (an independent DXF reader) opens the drawing: "<errors> <fixes> <inserts of block>".
std::string EzdxfAudit(const std::string& drawing, const std::string& block) {
  std::string out;
  pagereaders::run(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "a = d.audit()\n"
      "n = sum(1 for e in d.modelspace().query('INSERT') if e.dxf.name == sys.argv[2])\n"
      "print(len(a.errors), len(a.fixes), n)\" " +
          pagereaders::quote(std::string(VX_FIXTURES_DIR) + "/" + drawing) + " " + pagereaders::quote(block),
      out);
  return out;
}

class VariantFixture : public SizedDrawingFixture {
 protected:
  explicit VariantFixture(std::string drawing) : m_drawing(std::move(drawing)) {}
  std::string fixtureDrawing() const override { return fixtureCopy(m_drawing); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
  }
  void TearDown() override {
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  // The text export of a report, read back with iconv; empty without iconv.
  std::wstring exported(TwReport report, const char* file) {
    GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
    int pages = 0;
    ExportTwReport(report, L"TXT", tempFile(file), pages);
    CleanUpTwReport(report);
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    EXPECT_GE(pages, 1);
    std::string out;
    if (!pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / file).string()), out))
      return {};
    std::wstring text;
    afx::DecodeUtf8(out, text);
    return text;
  }

  // The network report printed by a host with an editor (kind 0), as text read by poppler; the
  // page that holds `mark` rendered to PNG.
  std::wstring printed(const std::wstring& mark) {
    int result = 0;
    {
      VariantKindScope host(0);
      result = PrintModuleReportForTest(tempFile("Bericht.pdf"), tempFile("Bericht.png"), tempFile("listing.txt"));
    }
    EXPECT_EQ(result, 1);
    const std::string file = (tempDir() / "Bericht.pdf").string();
    std::wstring text;
    afx::DecodeUtf8(pagereaders::pdfText(file), text);
    const int page = pagereaders::pageOf(text, mark);
    EXPECT_GT(page, 0) << CString(mark.c_str()).ToUtf8();
    if (page == 0) return text;
    EXPECT_TRUE(pagereaders::renderPage(file, page, (tempDir() / "page").string()));
    return text;
  }

  vxNetAnlage* house = nullptr;
  CDataTree tree;

 private:
  std::string m_drawing;
};

class BoosterHouseTest : public VariantFixture {
 protected:
  BoosterHouseTest() : VariantFixture("house_booster.dxf") {}
};

// The neutral booster (no catalogue pump) carries the house's peak flow: 1.48 · 0.84^0.19 − 0.94 =
// 0.4918 l/s = 1770.5 l/h. It raises the 30 m of its record (#FHO 30): at 10 °C ρ = 1002.045 −
// 0.1029905·10 − 3.698162e-3·10² + 3.991053e-6·10³ = 1000.649 kg/m³, 30 · 1000.649 · 9.81 =
// 294,491 Pa = 2944.9 hPa, a gain that every flow path behind it subtracts from its losses.
// NPSH: (4 bar less the little before it − p_v 1228 Pa at 10 °C) / (1000.649 kg/m³ · 9.81) ≤ 40.62 m.
TEST_F(BoosterHouseTest, BoosterReport) {
  ASSERT_EQ(house->getPumpen().GetSize(), 1);
  TwPumpe* booster = house->getPumpen()[0];
  const double peak = 1.48 * std::pow(0.84, 0.19) - 0.94;
  EXPECT_NEAR(peak, 0.4918, 1e-4);
  const double rho = 1002.045 - 0.1029905 * 10 - 3.698162e-3 * 100 + 3.991053e-6 * 1000;
  const double raise = 30.0 * rho * 9.81;
  EXPECT_NEAR(raise, 294491.0, 1.0);
  EXPECT_DOUBLE_EQ(booster->head, 30.0);
  EXPECT_NEAR(booster->getDruckverlust().pumpPressure, raise, 0.001 * raise);
  EXPECT_NEAR(booster->outletPressure, booster->inletPressure + raise, 0.001 * raise);
  tree.cleanUp();
  BuildPressureBoosterReport(house, &tree, -1);
  ASSERT_EQ(tree.GetChildCount(), 1);
  ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
  const CDataTree* heading = tree.GetChild(0)->GetChild(0);
  ASSERT_EQ(heading->GetChildCount(), 1);
  const CDataTree* row = heading->GetChild(0);
  EXPECT_NEAR(Number(row->GetValue(L"Q")), peak * 3600.0, peak * 3600.0 * 0.005) << row->GetValue(L"Q").ToUtf8();
  EXPECT_EQ(row->GetValue(L"DP"), CString(L"30.00"));
  const double npsh = (400000.0 - 1228.0) / (rho * 9.81);
  EXPECT_NEAR(Number(row->GetValue(L"NPSH")), npsh, npsh * 0.005) << row->GetValue(L"NPSH").ToUtf8();

  // Every flow path behind the booster: the raise is a gain, the losses' sum is taken less it and
  // the path keeps pressure left over (the supply alone leaves 4000 − 1000 hPa minimum flow pressure
  // less height and apparatus; with the raise well above the pipes' needs).
  int behind = 0;
  for (INT_PTR i = 0; i < net->getFliesswege().GetSize(); ++i) {
    vxNetFliessweg* path = net->getFliesswege()[i];
    if (!path || !path->hasEndBauteil() || !path->containsBauteil(booster)) continue;
    ++behind;
    CString list;
    CFliesswegBilanz r;
    GetFliesswegBilanz(list, path, r, -1);
    EXPECT_NEAR(r.pumpe, raise, 0.001 * raise) << path->getNumber();
    const double losses = r.geodaetischerDruck + r.hauptzaehler + r.filter + r.druckminderer + r.enthaertung +
                          r.dosierung + r.wassererwaermer + r.apparate + r.endDruck;
    EXPECT_NEAR(r.getSummeVerluste(), losses - raise, 1.0) << path->getNumber();
    EXPECT_NEAR(r.verfuegbarerDruck, 400000.0, 1.0);
    EXPECT_GT(r.getVerfuegbarFuerRohrreibung(), raise) << path->getNumber();
    EXPECT_GE(path->getDruckbilanz().getRestdruck(), 0.0f) << path->getNumber();
  }
  EXPECT_GE(behind, 2);
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  const std::wstring text = exported(TwReport::kPumpen, "pumpen.txt");
  EXPECT_NE(text.find(L"Neutrale Druckerh\u00f6hungsanlage"), std::wstring::npos) << CString(text.c_str()).ToUtf8();
  EXPECT_NE(text.find(row->GetValue(L"Q").GetString()), std::wstring::npos) << CString(text.c_str()).ToUtf8();
  EXPECT_NE(text.find(L"30.00"), std::wstring::npos) << CString(text.c_str()).ToUtf8();
  // The calculation report prints the raise as the gain it is, 2944.9 hPa, not as a loss.
  const std::wstring report = exported(TwReport::kBerechnung, "berechnung.txt");
  const size_t at = report.find(L"Druckdifferenz aus Druckerh\u00f6hungsanlage");
  ASSERT_NE(at, std::wstring::npos) << CString(report.c_str()).ToUtf8();
  const std::wstring line = report.substr(at, report.find(L'\n', at) - at);
  EXPECT_NE(line.find(L" 2944.9 hPa"), std::wstring::npos) << CString(line.c_str()).ToUtf8();
}

class UsageUnitHouseTest : public VariantFixture {
 protected:
  UsageUnitHouseTest() : VariantFixture("house_usage_unit.dxf") {}
};

// The drawing's one unit "Wohnung" of two users holds the house's five tapping points; the report
// is offered in this host kind too.
TEST_F(UsageUnitHouseTest, UsageUnitReport) {
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  ASSERT_EQ(units.GetSize(), 1);
  EXPECT_EQ(units[0]->ids.GetSize(), 5);
  EXPECT_TRUE(IsNutzungseinheitAvailable());
  tree.cleanUp();
  BuildUsageUnitReport(house, &tree, -1);
  ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
  const CDataTree* unit = tree.GetChild(0)->GetChild(0);
  EXPECT_EQ(unit->GetValue(L"NE1"), CString(L"Nutzungseinheit Nr. 1, Wohnung"));
  EXPECT_EQ(unit->GetValue(L"NE2"), CString(L"Anzahl gleichzeitiger Nutzer: 2"));
  EXPECT_EQ(unit->GetValue(L"NE3"), CString(L"Anzahl Entnahmestellen: 5"));
  EXPECT_EQ(unit->GetChildCount(), 5);
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  const std::wstring text = exported(TwReport::kNutzungseinheiten, "ne.txt");
  EXPECT_NE(text.find(L"Nutzungseinheit Nr. 1, Wohnung"), std::wstring::npos) << CString(text.c_str()).ToUtf8();
}

class HeaterDemandHouseTest : public VariantFixture {
 protected:
  HeaterDemandHouseTest() : VariantFixture("house_heater_demand.dxf") {}
};

// The heater's data as the drawing keeps them: N 4 entered, 10 h asked, two "3 Zimmer" flats with a
// bath tub NB 1 (5820 Wh) and a kitchen sink Sp (1160 Wh); cold 10 °C, hot 60 °C (the settings).
// c = (√4 + 1) / √4 = 1.5; the time value is 2T_N = 7.42 h / c = 4.947 h = 297 min, shorter than the
// 10 h asked. W over the 10 h = 5820 · (4 · erf(0.244 · 1.5 · 10) + √4 · erf(3.599 · 1.5 · 10)) with
// both erf = 1 (to 1e-6): 5820 · 6 = 34,920 Wh = W_2TN = 5820 · N · c. Storage: 34920 Wh / (50 K ·
// 1.162 Wh/(kg·K)) = 601.03 kg at 983.2 kg/m³ (60 °C) = 611.30 l; power 34920 Wh / 4.947 h = 7059.3 W.
// A flat: occupancy 2.7 for 3 rooms; N = 2.7 · (5820 + 1160) / 20370 = 0.925, for two 1.85.
TEST_F(HeaterDemandHouseTest, ReportFromTheDrawing) {
  auto* heater = dynamic_cast<TwWassererwaermer*>(house->findBauteilByType(BT_WASSERERWAERMER));
  ASSERT_NE(heater, nullptr);
  ASSERT_FALSE(heater->bedarfsDaten.IsEmpty());
  const double c = (std::sqrt(4.0) + 1.0) / std::sqrt(4.0);
  const double period = 7.42 / c, heat = 5820.0 * 4.0 * c;
  EXPECT_NEAR(period, 4.947, 5e-4);
  EXPECT_NEAR(heat, 34920.0, 1e-9);
  const double volume = heat / (50.0 * 1.162) / 0.9832, power = heat / period;
  tree.cleanUp();
  BuildWaterHeaterDemandReport(house, &tree, -1);
  ASSERT_EQ(tree.GetChildCount(), 1);
  ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
  const CDataTree& node = *tree.GetChild(0)->GetChild(0);
  EXPECT_EQ(node.GetValue(L"N"), CString(L"4.00"));
  EXPECT_EQ(node.GetValue(L"NTEXT"), CString(L"(Die Bedarfskennzahl wurde h\u00e4ndisch angegeben)"));
  EXPECT_EQ(node.GetValue(L"Z"), CString(L"297 min"));
  EXPECT_NEAR(Number(node.GetValue(L"Q")), heat / 1000.0, heat / 1000.0 * 0.001) << node.GetValue(L"Q").ToUtf8();
  EXPECT_NEAR(Number(node.GetValue(L"VOL")), volume, volume * 0.002) << node.GetValue(L"VOL").ToUtf8();
  EXPECT_NEAR(Number(node.GetValue(L"Qp")), power, power * 0.002) << node.GetValue(L"Qp").ToUtf8();
  ASSERT_EQ(node.GetChildCount(), 1);
  const CDataTree& flat = *node.GetChild(0);
  const wchar_t* values[][2] = {{L"ANZ", L"2"},   {L"BEZ", L"3 Zimmer"}, {L"RAU", L"3.0"},
                                {L"PER", L"2.7"}, {L"N", L"0.93"},       {L"SN", L"1.85"}};
  for (const auto& v : values) EXPECT_EQ(flat.GetValue(v[0]), CString(v[1])) << v[0];
  ASSERT_EQ(flat.GetChildCount(), 1);
  ASSERT_EQ(flat.GetChild(0)->GetChildCount(), 2);
  EXPECT_EQ(flat.GetChild(0)->GetChild(0)->GetValue(L"Q"), CString(L"5820"));
  EXPECT_EQ(flat.GetChild(0)->GetChild(1)->GetValue(L"L"), CString(L"30"));

  ExpectOfferedWithEditorOnly(IsSpeicherAvailable);

  if (!pagereaders::haveTool("pdftotext") || !pagereaders::haveTool("pdftoppm"))
    GTEST_SKIP() << "poppler-utils are not installed";
  const std::wstring text = printed(L"N: 4.00");
  EXPECT_NE(text.find(L"297 min"), std::wstring::npos);
  // Printed to a tenth of a kWh.
  EXPECT_NEAR(NumberAfter(text, L"W\u00e4rmebedarf: "), heat / 1000.0, 0.05);
  EXPECT_NEAR(NumberAfter(text, L"Speichervolumen: "), volume, volume * 0.002);
  EXPECT_NEAR(NumberAfter(text, L"Leistung: "), power, power * 0.002);
  EXPECT_NE(text.find(L"3 Zimmer"), std::wstring::npos);
}

class SamplingValveHouseTest : public VariantFixture {
 protected:
  SamplingValveHouseTest() : VariantFixture("house_sampling_valve.dxf") {}
};

// The shut-off valve behind the backflow preventer takes the technical data record 121 ("#PBV 1"):
// the list names it with its component and section numbers and the section's place from the room
// book (strand 1, ground floor, kitchen); with the place cleared, "Position: Nicht benannt". Withheld
// by host kind 1.
TEST_F(SamplingValveHouseTest, ListFromTheDrawing) {
  vxNetBauteil* valve = house->findBauteilByType(BT_ABSPERRVENTIL);
  ASSERT_NE(valve, nullptr);
  ASSERT_TRUE(valve->hasSamplingValve());
  vxNetTeilstrecke* section = valve->getTeilstrecke();
  ASSERT_NE(section, nullptr);
  CString numbers;
  numbers.Format(L"Bauteil Nr. %d, Teilstrecke Nr. %d", static_cast<int>(valve->getNumber()),
                 static_cast<int>(section->getNumber()));
  const CString head = L"Probenahmeventil:\nBezeichnung:" + valve->getDisplayName() + L"\n" + numbers + L"\n";
  EXPECT_EQ(valve->getDisplayName().Find(L"Probenahmeventil"), 0) << valve->getDisplayName().ToUtf8();
  SectionValues& place = section->getSectionValues();
  const SectionValues kept = place;
  struct Case {
    bool located;
    const wchar_t* position;
  } cases[] = {{true, L"Position: Strang 1, Erdgeschoss, K\u00fcche"}, {false, L"Position: Nicht benannt"}};
  for (const Case& c : cases) {
    if (!c.located) place.roomIndex = place.storeyIndex = place.pipeRunIndex = 0;
    tree.cleanUp();
    BuildSamplingValveList(house, &tree, -1);
    place = kept;
    ASSERT_EQ(tree.GetChildCount(), 1);
    const CDataTree& list = *tree.GetChild(0)->GetChild(0);
    ASSERT_EQ(list.GetChildCount(), 1);
    EXPECT_EQ(list.GetChild(0)->GetValue(L"NR"), CString(L"1"));
    EXPECT_EQ(list.GetChild(0)->GetValue(L"BEZ"), head + c.position) << list.GetChild(0)->GetValue(L"BEZ").ToUtf8();
  }
  ExpectOfferedWithEditorOnly(IsProbenahmeventileAvailable);

  if (!pagereaders::haveTool("pdftotext") || !pagereaders::haveTool("pdftoppm"))
    GTEST_SKIP() << "poppler-utils are not installed";
  const std::wstring text = printed(L"Probenahmeventil:");
  for (const CString& expected : {CString(L"Bezeichnung:") + valve->getDisplayName(), numbers,
                                  CString(L"Position: Strang 1, Erdgeschoss, K\u00fcche")})
    EXPECT_NE(text.find(expected.GetString()), std::wstring::npos) << expected.ToUtf8();
}

// Every variant opens cleanly in ezdxf and holds what it adds to the house.
TEST(HouseVariantDrawings, OpenInEzdxf) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  struct Case {
    const char* drawing;
    const char* block;
    const char* expected;
  } cases[] = {{"house_booster.dxf", "TW_DEA", "0 0 1\n"},
               {"house_usage_unit.dxf", "TW_WC", "0 0 2\n"},
               {"house_heater_demand.dxf", "TW_SPEICHER", "0 0 1\n"},
               {"house_sampling_valve.dxf", "TW_ABSPERRVENTIL", "0 0 1\n"},
               {"riser_hotel_booster.dxf", "TW_DEA", "0 0 1\n"},
               {"house_thermostatic.dxf", "TW_STRV", "0 0 1\n"}};
  for (const Case& c : cases) EXPECT_EQ(EzdxfAudit(c.drawing, c.block), c.expected) << c.drawing;
}

}  // namespace house_variants_test
