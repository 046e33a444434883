// The water-heater demand report and the usage-unit report on the sized house: the heater's N, time
// value, heat, storage volume and power worked by hand from DIN 4708, its apartment types and taps,
// the availability by standard and host kind, and the usage units with their numbers, names and
// peak-flow states; both exported as text and the heater's report printed as PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "StubCadWrapper.h"
#include "ForwardingCadWrapper.h"
#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "ReportTestSupport.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"
#include "demand/Nutzungseinheit.h"
#include "netcommon/CadInterface.h"
#include "netframework/PrintThemes.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PotableModule.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/ReportFrame.h"
#include "reports/UsageUnitReport.h"
#include "reports/WaterHeaterReport.h"
#include "sizing/Din4708.h"

namespace demand_list_reports_test {

std::wstring Utf16(const std::string& utf8) {
  std::wstring out;
  afx::DecodeUtf8(utf8, out);
  return out;
}

// The number a value text starts with ("20.84 kWh" -> 20.84).
double Leading(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

using reporttest::KindScope;
using reporttest::NumberAfter;

class DemandListReportsTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_state = settings().networkState;
    m_consider = settings().considerUsageUnits;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
    heater = dynamic_cast<TwWassererwaermer*>(house->findBauteilByType(BT_WASSERERWAERMER));
    ASSERT_NE(heater, nullptr);
    m_heaterData = heater->bedarfsDaten;
    ASSERT_EQ(settings().getNutzungseinheiten().GetSize(), 0);
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      settings().calculationStandard = m_standard;
      settings().networkState = m_state;
      settings().considerUsageUnits = m_consider;
      settings().getNutzungseinheiten().clear();
    }
    if (heater) heater->bedarfsDaten = m_heaterData;
    for (vxNetTeilstrecke* section : m_placed) section->getSectionValues().roomIndex = 0;
    for (vxNetTeilstrecke* section : m_placed) section->getSectionValues().storeyIndex = 0;
    for (vxNetTeilstrecke* section : m_placed) section->getSectionValues().pipeRunIndex = 0;
    for (const CString& id : m_added)
      if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->removeBauteilById(id);
    SetDiagramMode(false);
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }

  // Two apartment types: four "3 Zimmer" flats (3 rooms, occupancy by the rooms 2.7) with a bath
  // tub NB 1, a wash basin and a kitchen sink, and one "Penthouse" with occupancy 3 and N 2.5
  // entered and no taps.
  static CString DemandText(float enteredN, float period) {
    CTWEDaten data;
    data.setBedarfskennzahl(enteredN);
    data.bedarfszeitraum = period;
    Wohnungstyp& flat = data.addWohnungstyp();
    flat.setValues(4, L"3 Zimmer", 3.0f, 0.0f, 0.0f);
    flat.setZapfstellenAnzahl(11, 1);  // Sp, 30 l, 1160 Wh: listed after the others (table order)
    flat.setZapfstellenAnzahl(1, 1);   // NB 1, 140 l, 5820 Wh
    flat.setZapfstellenAnzahl(8, 1);   // WT, 17 l, 700 Wh
    Wohnungstyp& top = data.addWohnungstyp();
    top.setValues(1, L"Penthouse", 5.0f, 3.0f, 2.5f);
    return data.toText();
  }

  // A heater of the pool outside every section.
  TwWassererwaermer* addLooseHeater(const CString& id, const CString& text) {
    auto* loose = new TwWassererwaermer(id);
    loose->setDefaults();
    loose->setNumber(77);
    loose->bedarfsDaten = text;
    EXPECT_TRUE(ModuleComponentPool()->addBauteil(loose));
    m_added.push_back(id);
    return loose;
  }

  std::vector<const CDataTree*> heaterNodes(vxNetAnlage* installation) {
    tree.cleanUp();
    BuildWaterHeaterDemandReport(installation, &tree, -1);
    std::vector<const CDataTree*> nodes;
    const CDataTree* top = tree.GetChildCount() ? tree.GetChild(0) : nullptr;
    for (int i = 0; top && i < top->GetChildCount(); ++i) nodes.push_back(top->GetChild(i));
    return nodes;
  }

  // Puts the section into the room, storey and strand of these names (added to the lists when new).
  void place(vxNetTeilstrecke* section, const wchar_t* room, const wchar_t* storey, const wchar_t* strand) {
    const auto index = [](int list, const wchar_t* name) -> int32_t {
      if (!name) return 0;
      UmgebungOrtListe& entries = *GetUmgebungOrtListe(list);
      AddUmgebungOrtName(entries, name);
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->name == name) return static_cast<int32_t>(i + 1);
      return 0;
    };
    section->getSectionValues().roomIndex = index(kOrtRaeume, room);
    section->getSectionValues().storeyIndex = index(kOrtGeschosse, storey);
    section->getSectionValues().pipeRunIndex = index(kOrtStraenge, strand);
    m_placed.push_back(section);
  }

  std::vector<TwVerbraucher*> consumers() {
    std::vector<TwVerbraucher*> found;
    for (INT_PTR i = 0; i < house->getBauteile().GetSize(); ++i)
      if (auto* c = dynamic_cast<TwVerbraucher*>(house->getBauteile()[i]); c && c->getTypeCode() == 107)
        found.push_back(c);
    return found;
  }

  vxNetAnlage* house = nullptr;
  TwWassererwaermer* heater = nullptr;
  CDataTree tree;

 private:
  int m_standard = 0;
  int m_state = 0;
  int m_consider = 1;
  CString m_heaterData;
  std::vector<CString> m_added;
  std::vector<vxNetTeilstrecke*> m_placed;
};

// N computed from the flats: 2.7 · (5820 + 700 + 1160) / 20370 = 1.0180 per flat, 4.0719 for four,
// plus the penthouse's entered 2.5: N = 6.57. The time value stays the 1 h of the data (2T_N =
// 7.42 / ((√6.57 + 1) / √6.57) = 5.34 h is longer): "60 min".
TEST_F(DemandListReportsTest, HeaterComputedNApartmentsAndTaps) {
  heater->bedarfsDaten = DemandText(0.0f, 1.0f);
  const std::vector<const CDataTree*> nodes = heaterNodes(house);
  ASSERT_EQ(nodes.size(), 1u);
  const CDataTree& node = *nodes[0];
  CString name;
  name.Format(L"%s, Nr. %d, Teilstrecke Nr. %d", heater->getDisplayName().GetString(),
              static_cast<int>(heater->getNumber()),
              heater->getTeilstrecke() ? static_cast<int>(heater->getTeilstrecke()->getNumber()) : 0);
  EXPECT_EQ(node.GetValue(L"NAME"), name);
  ASSERT_NE(heater->getTeilstrecke(), nullptr);
  EXPECT_EQ(node.GetValue(L"N"), CString(L"6.57"));
  EXPECT_EQ(node.GetValue(L"NTEXT"), CString(L"(Die Bedarfskennzahl wurde anhand der Wohnungen berechnet)"));
  EXPECT_EQ(node.GetValue(L"Z"), CString(L"60 min"));
  ASSERT_EQ(node.GetChildCount(), 2);
  struct Row {
    const wchar_t *anz, *bez, *rau, *per, *n, *sn;
    int taps;
  } rows[] = {{L"4", L"3 Zimmer", L"3.0", L"2.7", L"1.02", L"4.07", 3},
              {L"1", L"Penthouse", L"5.0", L"3.0*", L"2.50*", L"2.50", 0}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const CDataTree* flat = node.GetChild(i);
    EXPECT_EQ(flat->GetValue(L"ANZ"), CString(rows[i].anz));
    EXPECT_EQ(flat->GetValue(L"BEZ"), CString(rows[i].bez));
    EXPECT_EQ(flat->GetValue(L"RAU"), CString(rows[i].rau));
    EXPECT_EQ(flat->GetValue(L"PER"), CString(rows[i].per));
    EXPECT_EQ(flat->GetValue(L"N"), CString(rows[i].n));
    EXPECT_EQ(flat->GetValue(L"SN"), CString(rows[i].sn));
    // A flat without taps has no list node.
    ASSERT_EQ(flat->GetChildCount(), rows[i].taps ? 1 : 0);
  }
  // In the table's order, whatever order they were entered in: NB 1, WT, Sp.
  const CDataTree* list = node.GetChild(0)->GetChild(0);
  ASSERT_EQ(list->GetChildCount(), 3);
  const wchar_t* taps[][4] = {{L"1", L"Badewanne (NB 1)", L"140", L"5820"},
                              {L"1", L"Waschtisch (WT)", L"17", L"700"},
                              {L"1", L"Spüle für Küche (Sp)", L"30", L"1160"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->GetChild(i)->GetValue(L"ANZ"), CString(taps[i][0]));
    EXPECT_EQ(list->GetChild(i)->GetValue(L"BEZ"), CString(taps[i][1]));
    EXPECT_EQ(list->GetChild(i)->GetValue(L"L"), CString(taps[i][2]));
    EXPECT_EQ(list->GetChild(i)->GetValue(L"Q"), CString(taps[i][3]));
  }
}

// N = 4 entered: c = (√4 + 1) / √4 = 1.5; W_Z over 1 h = 5820 · (4 · erf(0.244 · 1.5) + 2 · erf(3.599 · 1.5)),
// erf(0.366) read linearly from the standard's table between erf(0.35) = 0.379382 and erf(0.40) =
// 0.428392: 0.395065 (the exact 0.395264 is 0.05 % away), erf(5.4) = 1: W_Z = 5820 · 3.58026 = 20837.1 Wh
// = 20.84 kWh; storage 20837.1 / (50 K · 1.162 Wh/(kg·K)) = 358.64 kg at 983.2 kg/m³ (60 °C) = 364.77 l;
// power 20837.1 Wh / 1 h = 20837.1 W. With 10 h asked
// the time value is 2T_N = 7.42 / 1.5 = 4.947 h = 297 min. The flats keep their own N.
TEST_F(DemandListReportsTest, HeaterEnteredNByHand) {
  heater->setEigeneWarmwassertemperatur(333.15);
  struct Case {
    float period;
    const wchar_t* z;
  } cases[] = {{1.0f, L"60 min"}, {10.0f, L"297 min"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    heater->bedarfsDaten = DemandText(4.0f, c.period);
    const std::vector<const CDataTree*> nodes = heaterNodes(house);
    ASSERT_EQ(nodes.size(), 1u);
    const CDataTree& node = *nodes[0];
    EXPECT_EQ(node.GetValue(L"N"), CString(L"4.00"));
    EXPECT_EQ(node.GetValue(L"NTEXT"), CString(L"(Die Bedarfskennzahl wurde händisch angegeben)"));
    EXPECT_EQ(node.GetValue(L"Z"), CString(c.z));
    EXPECT_EQ(node.GetChild(0)->GetValue(L"N"), CString(L"1.02"));
    if (c.period != 1.0f) continue;
    EXPECT_NEAR(Leading(node.GetValue(L"Q")), 20.837, 20.837 * 0.005) << node.GetValue(L"Q").ToUtf8();
    EXPECT_NE(node.GetValue(L"Q").Find(L"kWh"), -1);
    const CString volume = node.GetValue(L"VOL");
    EXPECT_NEAR(Leading(volume), 364.77, 364.77 * 0.005) << volume.ToUtf8();
    EXPECT_NE(volume.Find(L"                  Temperaturen 10"), -1) << volume.ToUtf8();
    EXPECT_NE(volume.Find(L"/ 60"), -1) << volume.ToUtf8();
    EXPECT_NEAR(Leading(node.GetValue(L"Qp")), 20837.1, 20837.1 * 0.005) << node.GetValue(L"Qp").ToUtf8();
  }
}

// A heater outside every section carries the section number 0; each of two installations lists
// every heater of the network; a heater whose data are damaged is left out.
TEST_F(DemandListReportsTest, HeatersOfTheNetworkInEveryInstallation) {
  heater->bedarfsDaten = DemandText(4.0f, 1.0f);
  addLooseHeater(L"WHR_LOOSE", DemandText(1.0f, 1.0f));
  addLooseHeater(L"WHR_DAMAGED", L"[TWE]garbage");
  vxNetAnlage other;
  for (vxNetAnlage* installation : {house, &other}) {
    const std::vector<const CDataTree*> nodes = heaterNodes(installation);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->GetValue(L"N"), CString(L"4.00"));
    const CString loose = nodes[1]->GetValue(L"NAME");
    EXPECT_NE(loose.Find(L"Nr. 77, Teilstrecke Nr. 0"), -1) << loose.ToUtf8();
    EXPECT_EQ(nodes[1]->GetValue(L"N"), CString(L"1.00"));
  }
}

// Offered only outside host kind 1, under DIN 1988-3 and DIN 1988-300, with a heater whose data
// load, not in diagram mode; the test reads only: damaged data stay as they were.
TEST_F(DemandListReportsTest, HeaterReportAvailability) {
  struct Case {
    const char* what;
    int host;
    int standard;
    bool data;
    bool expected;
  } cases[] = {
      {"DIN 1988-300, kind 0", 0, kStdDin1988_300, true, true},
      {"DIN 1988-3, kind 2", 2, kStdDin1988_3, true, true},
      {"SVGW W3", 0, kStdSvgwW3, true, false},
      {"SNiP", 0, kStdSnip, true, false},
      {"host kind 1", 1, kStdDin1988_300, true, false},
      {"no demand data", 0, kStdDin1988_300, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KindScope host(c.host);
    settings().calculationStandard = c.standard;
    heater->bedarfsDaten = c.data ? DemandText(4.0f, 1.0f) : CString();
    EXPECT_EQ(IsSpeicherAvailable(), c.expected);
  }
  KindScope host(0);
  settings().calculationStandard = kStdDin1988_300;
  heater->bedarfsDaten = DemandText(4.0f, 1.0f);
  SetDiagramMode(true);
  EXPECT_FALSE(IsSpeicherAvailable());
  SetDiagramMode(false);
  heater->bedarfsDaten = L"[TWE]garbage";
  EXPECT_FALSE(IsSpeicherAvailable());
  EXPECT_EQ(heater->bedarfsDaten, CString(L"[TWE]garbage"));
}

// Units by their place in the module's list: the first two have no tapping point in the house and
// are left out, the third is number 3. A unit without name takes room, storey and strand of its
// first tapping point in a named room, passing over one without; else "ohne Bezeichnung". The
// tapping points with their peak-flow state.
TEST_F(DemandListReportsTest, UsageUnitsNumbersNamesAndStates) {
  const std::vector<TwVerbraucher*> taps = consumers();
  ASSERT_GE(taps.size(), 3u);
  ASSERT_NE(taps[0]->getTeilstrecke(), taps[1]->getTeilstrecke());
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  units.addUnit(L"Fremd 1", 2);
  units.addUnit(L"Fremd 2", 2);
  vxNetNutzungseinheit* unnamed = units.addUnit(L"", 3);
  unnamed->addBauteil(taps[0]);
  unnamed->addBauteil(taps[1]);
  vxNetNutzungseinheit* bare = units.addUnit(L"", 1);
  bare->addBauteil(taps[2]);
  vxNetNutzungseinheit* named = units.addUnit(L"Wohnung links", 2);
  named->addBauteil(taps[2]);
  place(taps[0]->getTeilstrecke(), nullptr, L"KG", nullptr);  // no room: passed over
  place(taps[1]->getTeilstrecke(), L"Bad", L"EG", L"S1");
  taps[0]->spitzendurchfluss = 0;
  taps[1]->spitzendurchfluss = 2;
  taps[1]->spitzeAutomatikErgebnis = 1;
  taps[2]->spitzendurchfluss = 2;
  taps[2]->spitzeAutomatikErgebnis = -1;

  tree.cleanUp();
  BuildUsageUnitReport(house, &tree, -1);
  ASSERT_EQ(tree.GetChildCount(), 1);
  const CDataTree* top = tree.GetChild(0);
  ASSERT_EQ(top->GetChildCount(), 3);
  EXPECT_EQ(top->GetChild(0)->GetValue(L"NE1"), CString(L"Nutzungseinheit Nr. 3, Bad, EG, S1"));
  EXPECT_EQ(top->GetChild(0)->GetValue(L"NE2"), CString(L"Anzahl gleichzeitiger Nutzer: 3"));
  EXPECT_EQ(top->GetChild(0)->GetValue(L"NE3"), CString(L"Anzahl Entnahmestellen: 2"));
  EXPECT_EQ(top->GetChild(1)->GetValue(L"NE1"), CString(L"Nutzungseinheit Nr. 4, ohne Bezeichnung"));
  EXPECT_EQ(top->GetChild(2)->GetValue(L"NE1"), CString(L"Nutzungseinheit Nr. 5, Wohnung links"));
  const CDataTree* unit = top->GetChild(0);
  ASSERT_EQ(unit->GetChildCount(), 2);
  CString first;
  first.Format(L"Nr. %d, %s", static_cast<int>(taps[0]->getNumber()), taps[0]->getDisplayName().GetString());
  EXPECT_EQ(unit->GetChild(0)->GetValue(L"ZAPF"), first);
  EXPECT_EQ(unit->GetChild(0)->GetValue(L"STATE"), CString(L"nicht berücksichtigt"));
  EXPECT_EQ(unit->GetChild(1)->GetValue(L"STATE"), CString(L"berücksichtigt"));
  EXPECT_EQ(top->GetChild(1)->GetChild(0)->GetValue(L"STATE"), CString(L"automatisch"));
  // Another installation lists none of them.
  vxNetAnlage other;
  tree.cleanUp();
  BuildUsageUnitReport(&other, &tree, -1);
  EXPECT_EQ(tree.GetChild(0)->GetChildCount(), 0);
}

// Offered from state 2 under DIN 1988-300 with usage units considered and a unit of the current
// installation (any unit without one); the host kind does not matter.
TEST_F(DemandListReportsTest, UsageUnitAvailability) {
  const std::vector<TwVerbraucher*> taps = consumers();
  ASSERT_FALSE(taps.empty());
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  vxNetAnlage other;
  struct Case {
    const char* what;
    int state;
    int standard;
    int consider;
    bool withTap;
    vxNetAnlage* current;
    bool expected;
  } cases[] = {
      {"all holds", 3, kStdDin1988_300, 1, true, nullptr, true},
      {"state 1", 1, kStdDin1988_300, 1, true, nullptr, false},
      {"DIN 1988-3", 3, kStdDin1988_3, 1, true, nullptr, false},
      {"not considered", 3, kStdDin1988_300, 0, true, nullptr, false},
      {"no units", 3, kStdDin1988_300, 1, false, nullptr, false},
      {"the house chosen", 3, kStdDin1988_300, 1, true, house, true},
      {"a unit without tapping point, none chosen", 3, kStdDin1988_300, 1, false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    units.clear();
    if (c.withTap) units.addUnit(L"Whg", 2)->addBauteil(taps[0]);
    if (!c.withTap && c.expected) units.addUnit(L"leer", 2);
    settings().networkState = c.state;
    settings().calculationStandard = c.standard;
    settings().considerUsageUnits = c.consider;
    net->setCurrentAnlage(c.current);
    EXPECT_EQ(IsNutzungseinheitAvailable(), c.expected);
    net->setCurrentAnlage(nullptr);
  }
}

// Both reports as text (UTF-16, read back with iconv), and the heater's report in the PDF of the
// network report printed by a host with an editor (read by poppler): N, time value and storage
// volume worked by hand above.
TEST_F(DemandListReportsTest, ExportedAndPrinted) {
  if (!pagereaders::haveTool("pdftotext") || !pagereaders::haveTool("pdftoppm") || !pagereaders::haveTool("iconv"))
    GTEST_SKIP() << "poppler-utils or iconv are not installed";
  heater->setEigeneWarmwassertemperatur(333.15);
  heater->bedarfsDaten = DemandText(4.0f, 1.0f);
  const std::vector<TwVerbraucher*> taps = consumers();
  ASSERT_FALSE(taps.empty());
  settings().getNutzungseinheiten().addUnit(L"Wohnung links", 2)->addBauteil(taps[0]);
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  struct Case {
    TwReport report;
    const char* file;
    std::vector<std::wstring> found;
  } cases[] = {
      {TwReport::kSpeicher, "speicher.txt", {L"N: 4.00", L"60 min", L"Badewanne (NB 1)", L"Speichervolumen: "}},
      {TwReport::kNutzungseinheiten, "ne.txt", {L"Nutzungseinheit Nr. 1, Wohnung links", L"Anzahl Entnahmestellen: 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int pages = 0;
    ExportTwReport(c.report, L"TXT", tempFile(c.file), pages);
    CleanUpTwReport(c.report);
    EXPECT_GE(pages, 1);
    std::string out;
    ASSERT_TRUE(pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / c.file).string()), out));
    const std::wstring text = Utf16(out);
    for (const std::wstring& expected : c.found)
      EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;
    if (c.report == TwReport::kSpeicher) {
      EXPECT_NEAR(NumberAfter(text, L"Speichervolumen: "), 364.77, 364.77 * 0.005);
    }
  }
  GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");

  int printed = 0;
  {
    KindScope host(0);
    printed = PrintModuleReportForTest(tempFile("Bericht.pdf"), tempFile("Bericht.png"), tempFile("listing.txt"));
  }
  ASSERT_EQ(printed, 1);
  const std::string file = (tempDir() / "Bericht.pdf").string();
  const std::wstring text = Utf16(pagereaders::pdfText(file));
  for (const std::wstring& expected : {std::wstring(L"Trinkwassererwärmer"), std::wstring(L"N: 4.00"),
                                       std::wstring(L"60 min"), std::wstring(L"Nutzungseinheit Nr. 1, Wohnung links")})
    EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8();
  EXPECT_NEAR(NumberAfter(text, L"Speichervolumen: "), 364.77, 364.77 * 0.005);
  // The heater's page to PNG.
  const int page = pagereaders::pageOf(text, std::wstring(L"N: 4.00"));
  ASSERT_GT(page, 0);
  EXPECT_TRUE(pagereaders::renderPage(file, page, (tempDir() / "speicher").string()));
}

}  // namespace demand_list_reports_test
