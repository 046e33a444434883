// The calculation report's header, legend and totals of the sized house under DIN 1988-300,
// SVGW W3 and a US code, against texts written out by hand; both forms of the subscripts; the
// totals against the sections counted and summed here; the house's report as PDF and as text.
#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/NetModule.h"
#include "netframework/PrintThemes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "reports/BerechnungReport.h"
#include "reports/ReportFrame.h"

namespace {

// "VAR | BEZ" of the legend rows.
std::vector<std::wstring> LegendRows(const CDataTree& legend) {
  std::vector<std::wstring> rows;
  const CDataTree* list = legend.GetChild(0);
  for (int i = 0; list && i < list->GetChildCount(); ++i)
    rows.push_back(std::wstring(list->GetChild(i)->GetValue(L"VAR").GetString()) + L" | " +
                   list->GetChild(i)->GetValue(L"BEZ").GetString());
  return rows;
}

std::vector<std::wstring> Split(const CString& text) {
  std::vector<std::wstring> lines;
  std::wstring all = text.GetString();
  for (size_t from = 0;;) {
    const size_t nl = all.find(L'\n', from);
    lines.push_back(all.substr(from, nl == std::wstring::npos ? nl : nl - from));
    if (nl == std::wstring::npos) return lines;
    from = nl + 1;
  }
}

bool Has(const std::vector<std::wstring>& lines, const std::wstring& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::wstring Utf16(const std::string& utf8) {
  std::wstring out;
  afx::DecodeUtf8(utf8, out);
  return out;
}

class BerechnungReportTest : public SizedDrawingFixture {
 protected:
  // The text export goes beside the drawing: the house copied into the test's folder.
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_building = settings().buildingType;
    m_tolerance = settings().minFlowPressureTolerance;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      settings().calculationStandard = m_standard;
      settings().buildingType = m_building;
      settings().minFlowPressureTolerance = m_tolerance;
    }
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  // The report of the house under the standard, printed (subscripts as marks) or exported.
  void build(int standard, int buildingType, bool exported) {
    settings().calculationStandard = standard;
    settings().buildingType = buildingType;
    GetPrintThemeRegistry().SelectOutput(exported ? CString(L"Textdatei-Export") : CString(L"Windows-Ausdruck"));
    tree.cleanUp();
    BuildBerechnungReport(house, &tree, -1);
    ASSERT_EQ(tree.GetChildCount(), 5);
  }
  const CDataTree& header() const { return *tree.GetChild(0); }
  const CDataTree& legend() const { return *tree.GetChild(1); }
  const CDataTree& totals() const { return *tree.GetChild(2); }

  vxNetAnlage* house = nullptr;
  CDataTree tree;

 private:
  int m_standard = 0;
  int m_building = 0;
  double m_tolerance = 0.0;
};

// The header of each standard: name, building type, the supply pressure's remark, the text lines.
TEST_F(BerechnungReportTest, HeaderUnderThreeStandards) {
  struct Case {
    int standard;
    int buildingType;
    const wchar_t* norm;
    const wchar_t* building;
    const wchar_t* remark;  // after the supply pressure
    bool factorLine;
  } cases[] = {
      {kStdDin1988_300, 1, L"DIN 1988-300/ EN 806", L"Wohngebäude", L" (Mindestdruck nach Wasserzähler)", false},
      // The test host has no editor (kind 1): the Swiss remark.
      {kStdSvgwW3, 10, L"SVGW W3", L"SVGW W3, Diagramm 1", L" (Ausgangsdruck Druckminderer)", true},
      {kStdIpc2018, 1, L"IPC 2018 (ICC)", L"Wohngebäude", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    build(c.standard, c.buildingType, false);
    const CDataTree& h = header();
    EXPECT_EQ(h.GetValue(L"ANLAGE"), house->getDisplayName());
    EXPECT_EQ(h.GetValue(L"Z_NAME"), cad->getDrawingName(false));
    EXPECT_EQ(h.GetValue(L"VERF"), CString(c.norm));
    EXPECT_EQ(h.GetValue(L"GEBAEUDE"), CString(c.building));
    EXPECT_EQ(h.FindValue(L"PERS"), nullptr);  // SNiP only
    // The house connection's outlet pressure, in the pressure-loss unit with its label.
    const CString pressure =
        vxUnits::base2TargetStringLabeled(house->getStartBauteil()->getOutletPressure(), usDruckVerlust_Pa());
    // The house's connection is of the kind without main meter: no remark.
    ASSERT_EQ(house->getStartBauteil()->getSubType(), 50600);
    EXPECT_EQ(h.GetValue(L"PMINV").ToUtf8(), pressure.ToUtf8());
    // The bases: the drawing type and its axis of heights, the media and their temperatures, the
    // roughness of each pipe system and the water's viscosity (IAPWS: 1.306 mm²/s at 10 °C, 0.474 at
    // 60 °C).
    std::wstring text =
        L"Mindestfließdruck darf nicht unterschritten werden.\nZeichnungstyp: 3D, Höhenachse z"
        L"\nMedium: Trinkwasser\nTemperatur: ";
    text += vxUnits::base2TargetStringLabeled(settings().coldWaterTemperature, usTemperatur_K()).GetString();
    text += L"\nTemperatur Trinkwasser warm: ";
    text += vxUnits::base2TargetStringLabeled(settings().hotWaterTemperature, usTemperatur_K()).GetString();
    const std::wstring written = h.GetValue(L"TEXT").GetString();
    EXPECT_EQ(written.substr(0, text.size()), text);
    EXPECT_NE(written.find(L"Rohrsystem Cu-Rohr: Rauheit k = 0.0015 mm"), std::wstring::npos) << written;
    const size_t nu = written.find(L"Kinematische Viskosität: ");
    ASSERT_NE(nu, std::wstring::npos) << written;
    double cold = 0.0, hot = 0.0;
    ASSERT_EQ(std::swscanf(written.c_str() + nu, L"Kinematische Viskosität: %lf mm²/s (PWC), %lf", &cold, &hot), 2);
    EXPECT_NEAR(cold, 1.306, 0.002);
    EXPECT_NEAR(hot, 0.474, 0.002);
    EXPECT_EQ(written.find(L"Faktor für Fließweg-Rohrleitungsdruckverluste: 0.85") != std::wstring::npos, c.factorLine);
    EXPECT_FALSE(h.m_bHeader);  // the host of kind 1 prints the block without page header
    // With a main meter the remark of the standard follows.
    vxNetBauteil* start = house->getStartBauteil();
    start->setSubType(50601);
    build(c.standard, c.buildingType, false);
    const CString metered = vxUnits::base2TargetStringLabeled(start->getOutletPressure(), usDruckVerlust_Pa());
    start->setSubType(50600);
    EXPECT_EQ(header().GetValue(L"PMINV").ToUtf8(), (metered + c.remark).ToUtf8());
  }
  // SNiP names the persons of the section at the start: the house has no usage units, so none.
  build(kStdSnip, 305, false);
  EXPECT_EQ(header().GetValue(L"PERSONEN_SNIP"), CString(L"Anzahl Personen"));
  EXPECT_EQ(header().GetValue(L"PERS"), CString(L"0"));
  EXPECT_EQ(totals().GetValue(L"ZETA"), CString(L"Bei dem Verfahren sind keine Angaben erforderlich."));
  // A permitted shortfall of 5000 Pa in the flow-pressure unit.
  settings().minFlowPressureTolerance = 5000.0;
  build(kStdDin1988_300, 1, false);
  CString first;
  first.Format(L"Mindestfließdruck darf bis zu %s %s unterschritten werden.",
               vxUnits::base2TargetString(5000.0, usFliessDruck_Pa()).GetString(),
               vxUnits::getUnitLabel(usFliessDruck_Pa()).GetString());
  EXPECT_EQ(header().GetValue(L"TEXT").Left(first.GetLength()), first);
}

// The whole legend under DIN 1988-300 as printed, written out from the table of rows by hand: the
// rows of the US codes (6, 7, 11, 15) and of SVGW W3 (11, 21) are left out.
TEST_F(BerechnungReportTest, LegendOfDin1988_300AsWrittenByHand) {
  build(kStdDin1988_300, 1, false);
  const std::vector<std::wstring> expected = {
      L"PWC, PWH, PWH-C | Trinkwasser kalt, Trinkwasser warm, Zirkulation",
      L"DEA | Druckerhöhungsanlage",
      L"BT, TS, FL | Bauteil, Teilstrecke, Fließweg",
      L"HWZ, WWZ | Hauptwasserzähler, Wohnungswasserzähler",
      L"DM, RT, SO | Druckminderer, Rohrtrenner, Sonstige Apparate",
      L"Q<sub>r</sub>, ΣQ<sub>r</sub> | Volumenstrom der Entnahmestelle, Summenvolumenstrom",
      L"Q<sub>s</sub> | Spitzenvolumenstrom",
      L"L | Leitungslänge",
      L"DN | Nennweite",
      L"w | Mittlere Fließgeschwindigkeit",
      L"ζ<sub></sub> | Widerstandsbeiwert",
      L"R | Rohrreibungsdruckgefälle",
      L"Z | Druckverlust aus Widerstandsbeiwerten",
      L"R·L | Druckverlust Rohrleitungen",
      L"Δp<sub>Geo</sub> | Druckverlust aus geodätischer Höhenänderung",
      L"Δp<sub>HWZ</sub> | Druckverlust Hauswasserzähler",
      L"Δp<sub>Fil</sub> | Druckverlust Filter",
      L"Δp<sub>EH</sub>, Δp<sub>Dos</sub> | Druckverlust Enthärtungsanlage, Dosieranlage",
      L"Δp<sub>TWE</sub> | Druckverlust Trinkwassererwärmer",
      L"Δp<sub>App</sub> | Druckverlust Apparate",
      L"Δp<sub>Ges</sub> | Druckverlust Gesamt",
      L"Δp<sub>Pmp</sub> | Druckgewinn Pumpe/ DEA",
      L"Δp<sub>Rest</sub> | Restdruckdifferenz (Überschuss)",
      L"Δp<sub>Verf</sub> | Verfügbare Druckdifferenz für Rohrreibung",
      L"p<sub>Min,V</sub> | Mindestversorgungsdruck",
      L"p<sub>Min,Fl</sub> | Mindestfließdruck an der Entnahmestelle",
      L"Zirkulation: | ",
      L"m\u0307 | Massenstrom",
      L"Δp<sub>Arm</sub> | Druckverlust Armaturen (Absperrarmaturen, Rückflussverhinderer)",
      L"Δp<sub>Strv</sub> | Druckverlust Strangregulierventil (Armaturen für hydraulischen Abgleich)",
      L"t<sub>Iso</sub> | Dicke des Dämmstoffs",
      L"λ | Wärmeleitfähigkeit des Dämmstoffs",
      L"Q\u0307<sub></sub>, q\u0307 | Wärmeverlust und längenbezogener Wärmeverlust",
      L"T, ΔT<sub></sub> | Temperatur, Temperaturdifferenz",
      L"Q | Fördervolumenstrom der Pumpe",
      L"H<sub>Pmp</sub> | Förderhöhe der Pumpe",
  };
  const std::vector<std::wstring> rows = LegendRows(legend());
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(CString(rows[i].c_str()).ToUtf8(), CString(expected[i].c_str()).ToUtf8()) << "row " << i + 1;
}

// The legend rows a standard adds, the symbols in both forms, the row count of each standard
// (41 rows less those of the other standards: DIN 1988-300 36, SVGW W3 in this host 38, US 40).
TEST_F(BerechnungReportTest, LegendRowsAndSubscripts) {
  build(kStdDin1988_300, 1, false);
  std::vector<std::wstring> rows = LegendRows(legend());
  EXPECT_EQ(rows.size(), 36u);
  EXPECT_EQ(rows.front(), L"PWC, PWH, PWH-C | Trinkwasser kalt, Trinkwasser warm, Zirkulation");
  EXPECT_EQ(rows.back(), L"H<sub>Pmp</sub> | Förderhöhe der Pumpe");
  for (const wchar_t* row : {L"Q<sub>r</sub>, ΣQ<sub>r</sub> | Volumenstrom der Entnahmestelle, Summenvolumenstrom",
                             L"Q<sub>s</sub> | Spitzenvolumenstrom", L"ζ<sub></sub> | Widerstandsbeiwert",
                             L"Δp<sub>Geo</sub> | Druckverlust aus geodätischer Höhenänderung",
                             L"p<sub>Min,V</sub> | Mindestversorgungsdruck", L"Zirkulation: | ",
                             L"T, ΔT<sub></sub> | Temperatur, Temperaturdifferenz"})
    EXPECT_TRUE(Has(rows, row)) << CString(row).ToUtf8();
  EXPECT_FALSE(Has(rows, L"NPS | Nominal Pipe Size"));

  build(kStdDin1988_300, 1, true);  // exported: the subscripts in brackets
  rows = LegendRows(legend());
  EXPECT_TRUE(Has(rows, L"Δp(Geo) | Druckverlust aus geodätischer Höhenänderung"));
  EXPECT_TRUE(Has(rows, L"Q(r), ΣQ(r) | Volumenstrom der Entnahmestelle, Summenvolumenstrom"));
  for (const std::wstring& row : rows)
    EXPECT_EQ(row.find(L"<sub>"), std::wstring::npos) << CString(row.c_str()).ToUtf8();

  build(kStdSvgwW3, 10, false);
  rows = LegendRows(legend());
  EXPECT_EQ(rows.size(), 38u);
  EXPECT_TRUE(Has(rows, L"Q<sub>A</sub>, ΣQ<sub>A</sub> | Volumenstrom der Entnahmestelle, Summenvolumenstrom"));
  EXPECT_TRUE(Has(rows, L"Q<sub>D</sub> | Spitzenvolumenstrom"));
  EXPECT_TRUE(Has(rows, L"d<sub>a</sub>xs, DN | Außendurchmesser x Wandstärke, Nennweite"));
  EXPECT_TRUE(Has(rows, L"Δp<sub>HAL</sub> | Druckverlust TW_HAUSANSCHLUSSleitung"));

  build(kStdUpc2015, 1, false);
  rows = LegendRows(legend());
  EXPECT_EQ(rows.size(), 40u);
  EXPECT_TRUE(Has(rows, L"FU | Durchflusseinheit"));
  EXPECT_TRUE(Has(rows, L"ΣFU | Summe Durchflusseinheit"));
  EXPECT_TRUE(Has(rows, L"NPS | Nominal Pipe Size"));
  EXPECT_TRUE(Has(rows, L"L<sub>äquiv.</sub> | Längenäquivalent"));
  // Every block names the installation and the program.
  for (int i = 0; i < tree.GetChildCount(); ++i) {
    EXPECT_EQ(tree.GetChild(i)->GetValue(L"ANLAGE"), house->getDisplayName());
    EXPECT_FALSE(tree.GetChild(i)->GetValue(L"PROGRAM").IsEmpty());
  }
}

// The totals against the house's sections counted and summed here: lengths, volumes (π/4·d²·L),
// DN range; no circulation gives "-" and no circulation length; the zeta sources by standard.
TEST_F(BerechnungReportTest, TotalsOfTheHouse) {
  build(kStdDin1988_300, 1, false);
  const CDataTree& t = totals();
  double cold = 0.0, hot = 0.0, coldVolume = 0.0;
  int32_t minDn = 1000, maxDn = 0;
  int sections = 0;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* s = net->getTeilstrecken()[i];
    ++sections;
    const double d = s->getDimension().innerDiameter;
    if (s->isMedium(MEDIUM_KALT)) {
      cold += s->getLength();
      coldVolume += s->getLength() * 3.141592653589793 / 4.0 * d * d;
    } else {
      hot += s->getLength();
    }
    if (s->getDimension().DN <= 0) continue;  // no pipe
    minDn = std::min(minDn, s->getDimension().DN);
    maxDn = std::max(maxDn, s->getDimension().DN);
  }
  EXPECT_EQ(t.GetValue(L"ANZ_TS"), CString(std::to_wstring(sections).c_str()));
  EXPECT_EQ(t.GetValue(L"ANZ_FL"), CString(std::to_wstring(net->getFliesswege().GetSize()).c_str()));
  // The designed circulation adds its sections' lengths.
  double circulation = 0.0;
  for (INT_PTR z = 0; z < net->getZirkAnlagen().GetSize(); ++z)
    for (INT_PTR i = 0; i < net->getZirkAnlagen()[z]->getZirkTeilstrecken().GetSize(); ++i)
      circulation += net->getZirkAnlagen()[z]->getZirkTeilstrecken()[i]->getLength();
  EXPECT_EQ(t.GetValue(L"SUML"), vxUnits::base2TargetStringLabeled(cold + hot + circulation, usLeitungslaenge_m()));
  if (circulation > 0.0) {
    EXPECT_EQ(t.GetValue(L"LAE_Z"), vxUnits::base2TargetStringLabeled(circulation, usLeitungslaenge_m()));
  }
  EXPECT_EQ(t.GetValue(L"LAE_K"), vxUnits::base2TargetStringLabeled(cold, usLeitungslaenge_m()));
  EXPECT_EQ(t.GetValue(L"VOL_K"), vxUnits::base2TargetStringLabeled(coldVolume * 1000.0, usSpeicherVolumen_l()));
  CString range;
  range.Format(L"%s - %s", vxUnits::base2TargetStringLabeled(minDn, usNormDurchmesser_DN()).GetString(),
               vxUnits::base2TargetStringLabeled(maxDn, usNormDurchmesser_DN()).GetString());
  EXPECT_EQ(t.GetValue(L"SUMDN").ToUtf8(),
            (minDn == maxDn ? vxUnits::base2TargetStringLabeled(minDn, usNormDurchmesser_DN()) : range).ToUtf8());
  if (net->getZirkFliesswege().GetSize() == 0) {
    for (const wchar_t* key : {L"ANZ_FL_Z", L"ANZ_TS_Z", L"ANZ_BT_Z"}) EXPECT_EQ(t.GetValue(key), CString(L"-"));
    EXPECT_EQ(t.FindValue(L"LAE_Z"), nullptr);
    EXPECT_EQ(t.FindValue(L"VOL_Z"), nullptr);
  }
  // The peak flow at the house connection: "<name> Nr. <n>, Qs = <flow>".
  const vxNetBauteil* start = house->getStartBauteil();
  EXPECT_EQ(t.GetValue(L"QS").Find(start->getDisplayName() + L" Nr. "), 0);
  EXPECT_NE(t.GetValue(L"QS").Find(L"Q<sub>s</sub> = "), -1);
  EXPECT_EQ(t.GetValue(L"ZETAHEADER"), CString(L"Widerstandsbeiwerte"));
  EXPECT_FALSE(t.GetValue(L"ZETA").IsEmpty());
  for (const std::wstring& line : Split(t.GetValue(L"ZETA")))
    EXPECT_NE(line.find(L", "), std::wstring::npos) << CString(line.c_str()).ToUtf8();

  build(kStdIpc2015, 1, false);
  EXPECT_EQ(totals().GetValue(L"ZETAHEADER"), CString(L"Längenäquivalente"));
  EXPECT_NE(totals().GetValue(L"ZETA").Find(L"Längenäquivalente aus Tabelle: "), -1);
  build(kStdDin1988_3, 1, false);
  EXPECT_EQ(totals().FindValue(L"ZETAHEADER"), nullptr);
  EXPECT_EQ(totals().GetValue(L"ZETA"), CString(L"Bei dem Verfahren sind keine Angaben erforderlich."));

  // Equal smallest and largest DN: one value; an installation without start component or name.
  vxNetAnlage bare;
  bare.getCalculationSummary().design.minDn = 20;
  bare.getCalculationSummary().design.maxDn = 20;
  tree.cleanUp();
  BuildBerechnungReport(&bare, &tree, 2);
  ASSERT_EQ(tree.GetChildCount(), 5);
  EXPECT_EQ(totals().GetValue(L"SUMDN"), vxUnits::base2TargetStringLabeled(20, usNormDurchmesser_DN()));
  EXPECT_EQ(totals().FindValue(L"QS"), nullptr);
  EXPECT_EQ(header().GetValue(L"PMINV"), CString(L"-"));
  EXPECT_EQ(header().GetValue(L"ANLAGE"), bare.getDisplayName() + L" Stufe 2");
}

// The house's "Allgemein" printed into a PDF and exported as text, both read back by poppler's
// tools: the standard, building type, supply pressure, temperature, zeta sources and totals.
TEST_F(BerechnungReportTest, HousePrintedAndExported) {
  if (!pagereaders::haveTool("pdftotext") || !pagereaders::haveTool("pdftoppm"))
    GTEST_SKIP() << "poppler-utils are not installed";
  build(kStdDin1988_300, 1, false);
  const CString supply = header().GetValue(L"PMINV");
  const CString length = totals().GetValue(L"SUML");
  const CString sections = totals().GetValue(L"ANZ_TS");
  const CString zeta = totals().GetValue(L"ZETA");
  const CString pdf = tempFile("Bericht.pdf"), png = tempFile("Bericht.png");
  // A network captured but not calculated is calculated first, as the print command does.
  settings().networkState = 1;
  const int printed = PrintModuleReportForTest(pdf, png, tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);
  EXPECT_GE(settings().networkState, 3);
  const std::string file = (tempDir() / "Bericht.pdf").string();
  EXPECT_GE(std::stoi(pagereaders::pdfInfo(file, "Pages")), 3);
  const std::wstring text = Utf16(pagereaders::pdfText(file));
  for (const CString& expected :
       {CString(L"Berechnungsgrundlagen"), CString(L"DIN 1988-300/ EN 806"), CString(L"Wohngebäude"), supply,
        CString(L"Temperatur: "), length, sections, CString(L"Netzliste Trinkwasser")})
    EXPECT_NE(text.find(expected.GetString()), std::wstring::npos) << expected.ToUtf8();
  // A line wider than the page goes on in the next one: the words with single blanks between them.
  std::wstring words;
  for (wchar_t ch : text)
    if (!std::iswspace(ch) || (!words.empty() && words.back() != L' ')) words += std::iswspace(ch) ? L' ' : ch;
  for (const std::wstring& line : Split(zeta))
    EXPECT_NE(words.find(line), std::wstring::npos) << CString(line.c_str()).ToUtf8();
  // The calculation comes before the network listing, the cover before both.
  EXPECT_GT(text.find(L"Netzliste Trinkwasser"), text.find(L"Berechnungsgrundlagen"));
  EXPECT_LT(text.find(L"DECKBLATT"), text.find(L"Berechnungsgrundlagen"));
  // Subscripts are drawn, not printed as marks.
  EXPECT_EQ(text.find(L"<sub>"), std::wstring::npos);
  EXPECT_TRUE(pagereaders::renderPage(file, 1, (tempDir() / "seite").string()));

  // The text export beside the drawing (in the test's folder) holds the same report with bracketed
  // subscripts.
  const CString exportFile = BuildExportFileName(GetNetKey());
  ASSERT_GE(exportFile.Find(CString(tempDir().filename().wstring().c_str())), 0) << exportFile.ToUtf8();
  CStringArray read;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(exportFile, read)) << exportFile.ToUtf8();
  std::wstring exported;
  for (INT_PTR i = 0; i < read.GetSize(); ++i) exported += std::wstring(read[i].GetString()) + L"\n";
  EXPECT_NE(exported.find(L"Berechnung Trinkwasser"), std::wstring::npos);
  EXPECT_NE(exported.find(L"Δp(Geo)"), std::wstring::npos);
  EXPECT_NE(exported.find(length.GetString()), std::wstring::npos);
}

}  // namespace
