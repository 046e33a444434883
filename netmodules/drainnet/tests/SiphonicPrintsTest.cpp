// The siphonic and roof printouts on small roofs made here, against figures worked by hand: the
// roof balance of the 400 m² roof (Q = 320 · 1.0 · 400 / 10,000 = 12.80 l/s, Qnot = (580 − 320) ·
// 400 / 10,000 = 10.40 l/s), the overflow width of each of two overflows, the worked siphonic roof
// of the sizing tests in the worst flow path and the section overview, the processing data.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <corebase/DataTree.h>
#include <netcommon/CadInterface.h>

#include "AwThemesScope.h"
#include "DrainHostFixture.h"
#include "SiphonicRoof.h"
#include "RoofTestSupport.h"
#include "SizingNetwork.h"
#include "VariableStoreWrapper.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/KdNetAbwasser.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/CAnlaufbedingung.h"

extern "C" int AwReportForBatch(const wchar_t* pdf, const wchar_t* text);

// A namespace of its own: the test sources share unity batches.
namespace aw_siphonic_prints_test {

class RainDrawing : public VariableStoreWrapper {
 public:
  CString getDrawingName(bool withFolder) override { return withFolder ? L"/p/Dach.dwg" : L"Dach.dwg"; }
};

// The drawing with the rain values 320 and 580 l/(s·ha) while it lives.
struct DrawingScope {
  DrawingScope() {
    CadInterface::Set(&cad);
    cad.storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"REGENSPENDE", 320.0, 0);
    cad.storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"JAHRHUNDERTREGEN", 580.0, 0);
  }
  ~DrawingScope() { CadInterface::Set(nullptr); }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
  RainDrawing cad;
};

// A siphonic test drain with a drained area, a name and the emergency flag.
class AreaDrain : public SiphonicTestDrain {
 public:
  AreaDrain(double heightMm, double flow, double area, bool emergency)
      : SiphonicTestDrain(heightMm, flow), m_area(area) {
    m_emergency = emergency;
    setNotablauf(emergency);
  }
  bool isEmergencyDrain() const override { return m_emergency; }
  double getConnectedArea() const override { return m_area; }

 private:
  double m_area;
  bool m_emergency;
};

std::string Value(const CDataTree* node, const wchar_t* key) {
  const CDataTree::Value* v = node ? node->FindValue(key) : nullptr;
  return v ? v->text.ToUtf8() : std::string("<none>");
}

const CDataTree* Child(const CDataTree* node, const wchar_t* name, int nth = 0) {
  for (int i = 0; node && i < node->GetChildCount(); ++i)
    if (node->GetChild(i)->GetName() == name && nth-- == 0) return node->GetChild(i);
  return nullptr;
}

int Count(const CDataTree* node, const wchar_t* name) {
  int n = 0;
  for (int i = 0; node && i < node->GetChildCount(); ++i) n += node->GetChild(i)->GetName() == name ? 1 : 0;
  return n;
}

// Roofs and siphonic installations on one network: each drain with its own DN 40 section.
struct RoofNet {
  CurrentReportsScope reports;
  vxNetContainer container;
  DimTabClass table;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  int numbers = 0;

  RoofNet() {
    auto* e = new SDim;
    e->DN = 40;
    e->di = 40.0;
    e->flags = 4;
    table.Add(e);
  }
  CDachflaeche* roof(const wchar_t* name, double area, int type = 315) {
    auto* r = new CDachflaeche(CString(L"R") + name, type);
    r->name = name;
    r->area = area;
    r->c = 1.0;
    container.addDachflaeche(r);
    return r;
  }
  // An installation of drains on the roof, each delivering `flow` (balanced) of `design`, into a
  // house connection that keeps the full hydraulic balance as its calculation mode.
  vxNetAnlage* installation(CDachflaeche* roof, std::initializer_list<double> flows, double areaEach,
                            bool emergency = false) {
    auto* a = new C3806Anlage;
    container.addAnlage(a);
    auto outlet = std::make_unique<Hausanschluss>(CString());
    outlet->setCalculationMode(1);
    a->setZentralBauteil(outlet.get());
    parts.push_back(std::move(outlet));
    for (const double flow : flows) {
      vxNetTeilstrecke* s = container.createTeilstrecke();
      auto d = std::make_unique<AreaDrain>(6000.0, flow, areaEach, emergency);
      AreaDrain* drain = d.get();
      drain->setName(L"DA 1");
      drain->setBalancedFlow(flow);
      parts.push_back(std::move(d));
      s->addBauteil(drain);
      s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
      s->getTsDaten().setDimension(40, 40.0f);
      s->setNumber(++numbers);
      vxNetFliessweg* f = container.createFliessweg();
      f->addTeilstrecke(s);
      f->setStartBauteil(drain);
      f->setNumber(numbers);
      a->addFliessweg(f);
      f->setAnlage(a);
      if (roof) roof->takeDrain(drain);
    }
    return a;
  }
};

// The issue's roof: 400 m², C 1.0, two overflows in the parapet, edge at 30 mm, 55 mm allowed.
CDachflaeche* HandRoof(RoofNet& net) {
  CDachflaeche* roof = net.roof(L"Dach Nord", 400.0);
  roof->overflowPresent = 1;
  roof->overflowCount = 2;
  roof->overflowHeight = 30.0;
  roof->maxHeight = 55.0;
  return roof;
}

std::string Decode(const std::string& path) {
  const std::string out = path + ".utf8";
  const std::string command =
      "/usr/bin/python3 -c \"import sys; t=open(sys.argv[1],'rb').read().decode('utf-16'); "
      "open(sys.argv[2],'w',encoding='utf-8').write(t)\" '" +
      path + "' '" + out + "'";
  if (std::system(command.c_str()) != 0) return std::string();
  std::ifstream in(out);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Folder(const char* name) {
  const std::string folder = ::testing::TempDir() + name + std::to_string(::getpid());
  EXPECT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  return folder;
}

}  // namespace aw_siphonic_prints_test

using namespace aw_siphonic_prints_test;

// The siphonic main system's two drains deliver 6.08 + 6.08 = 12.16 l/s of 12.80: 95 %; the two
// overflows carry the century rain whole: one "Notüberlauf" row of 100 %.
TEST(DewPrints, RoofBalanceOfTheHandRoof) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  RoofNet net;
  CDachflaeche* roof = HandRoof(net);
  vxNetAnlage* main = net.installation(roof, {6.08, 6.08}, 200.0);
  EXPECT_NEAR(roof->getRegenwasserabfluss(), 12.80, 1e-9);
  EXPECT_NEAR(roof->getNotentwaesserungAbfluss(), 10.40, 1e-9);
  EXPECT_TRUE(IsDachbilanzPrintAvailable());

  CDataTree root;
  AddRwDachbilanz(&root);
  const CDataTree* r = Child(Child(&root, L"BLOCK"), L"DACH");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Value(r, L"DACHNAME"), "Entwässerungsbilanz für \"Dach Nord\"");
  EXPECT_EQ(Value(r, L"FLAECHE"), "Dachfläche: A = 400.0 m², C = 1");
  EXPECT_EQ(Value(r, L"HOEHE"), "Schichthöhen: h<sub>1</sub> = 30 mm, h<sub>2</sub> = 25 mm, h<sub>max</sub> = 55 mm");
  ASSERT_EQ(Count(r, L"ANL"), 2);
  EXPECT_EQ(Value(Child(r, L"ANL", 0), L"PROZENT"), "95 %");
  EXPECT_NE(Value(Child(r, L"ANL", 0), L"ANLNAME").find("2 x DA 1"), std::string::npos);
  EXPECT_EQ(Value(Child(r, L"ANL", 1), L"ANLNAME"), "Notüberlauf");
  EXPECT_EQ(Value(Child(r, L"ANL", 1), L"PROZENTNOT"), "100 %");
  EXPECT_EQ(Value(r, L"PROZENT"), "95 %");
  EXPECT_EQ(Value(r, L"PROZENTNOT"), "100 %");
  EXPECT_EQ(Value(r, L"BILANZ"),
            "Der Bemessungsregen der Dachfläche wird zu 95 % abgeführt.\n"
            "Der Jahrhundertregen der Dachfläche wird zu 100 % abgeführt.");

  // Kind 2: the roof row with its runoffs and the whole roof drained by the installation.
  CDataTree kind2;
  AddDewDachBilanzAnlage(main, &kind2);
  const CDataTree* table = Child(Child(&kind2, L"BLOCK"), L"TABELLE");
  EXPECT_EQ(Value(Child(&kind2, L"BLOCK"), L"R5_2"), "320 l/(s*ha)");
  EXPECT_EQ(Value(Child(&kind2, L"BLOCK"), L"R5_100"), "580 l/(s*ha)");
  const CDataTree* row = Child(table, L"DACH");
  EXPECT_EQ(Value(row, L"AFASS"), "0.0");
  EXPECT_EQ(Value(row, L"AGES"), "400.0");
  EXPECT_EQ(Value(row, L"ANTEIL"), "100");
  EXPECT_EQ(Value(row, L"QBEM"), "12.8");
  EXPECT_EQ(Value(row, L"QNOT"), "10.4");
  EXPECT_EQ(Value(table, L"QBEMSUM"), "12.8");

  // Kind 3: the flow paths (calculated with full balance), 12.16 of 12.80 = 95 % without verdict,
  // and each overflow 24,000 · 5.20 / 25^1.5 = 998.4 mm wide (the total would give 1996.8).
  CDataTree kind3;
  AddDewFwAnlage(main, &kind3);
  const CDataTree* block = Child(&kind3, L"BLOCK");
  EXPECT_EQ(Value(block, L"ZUSTAND"), "System ist vollständig abgeglichen");
  const CDataTree* byRoof = Child(block, L"DACH");
  EXPECT_EQ(Count(byRoof, L"FW"), 2);
  EXPECT_EQ(Value(byRoof, L"FLAECHE"), "400 + 0 = 400 m²");
  EXPECT_EQ(Value(byRoof, L"ASUM"), "400");
  EXPECT_EQ(Value(byRoof, L"QISTSUM"), "12.2");
  EXPECT_EQ(Value(byRoof, L"FLBILANZ"), "Summe der Abschnittsflächen entspricht 100% der Gesamtdachfläche");
  EXPECT_EQ(Value(byRoof, L"VOLBILANZ"), "Die Dachabläufe führen das Regenereignis zu 95% ab.");
  const std::string overflow = Value(byRoof, L"NOT");
  for (const char* line :
       {"Anzahl der Notüberläufe in der Attika: 2\n", "Notwendige Breite eines Notüberlaufs: 998 mm\n",
        "Hydraulische Überlaufhöhe eines Notüberlaufs: 25 mm\n", "Einzelleistung Überlauf: 5 l/s\n",
        "Gesamtleistung Überläufe: 10 l/s\n"})
    EXPECT_NE(overflow.find(line), std::string::npos) << line << overflow;
}

// The volume verdict by the share of the balanced flows of 12.80 l/s, rounded to a whole number.
TEST(DewPrints, VolumeVerdictByShare) {
  struct Case {
    double each;  // l/s per drain, two drains
    const char* verdict;
  };
  const Case cases[] = {
      {6.08, "Die Dachabläufe führen das Regenereignis zu 95% ab."},    // 95.0 %
      {6.0544, "Die Dachabläufe führen das Regenereignis zu 95% ab."},  // 94.6 % rounds to 95
      {6.0416,
       "Die Dachabläufe führen das Regenereignis zu 94% ab\nEs sind weitere Entwässerungssysteme erforderlich."},
      {6.40, "Die Dachabläufe führen das Regenereignis zu 100% ab\nDas System ist hinreichend bemessen."},
  };
  for (const Case& c : cases) {
    AwConfigScope settings;
    settings.config.netState = 2;
    DrawingScope drawing;
    RoofNet net;
    vxNetAnlage* main = net.installation(HandRoof(net), {c.each, c.each}, 200.0);
    CDataTree tree;
    AddDewFwAnlage(main, &tree);
    EXPECT_EQ(Value(Child(Child(&tree, L"BLOCK"), L"DACH"), L"VOLBILANZ"), c.verdict) << c.each;
  }
}

// Roof-balance cases: an emergency-only roof, a gutter, overflows without an emergency system
// below the century rain, a roof of zero runoff, the SP 30.13330 slope text.
TEST(DewPrints, RoofBalanceCases) {
  struct Case {
    const char* what;
    bool emergency;
    int type;
    int standard;
    double area;
    const char* bilanz;
    bool hasHeight;
    const char* prozent;
    const char* flaecheEnd;
  };
  const Case cases[] = {
      {"emergency only", true, 315, 0, 400.0,
       "Ein Hauptentwässerungssystem ist nicht vorgesehen.\nDer Jahrhundertregen der Dachfläche wird zu 100 % "
       "abgeführt.",
       true, "<none>", "C = 1"},
      {"gutter", false, 316, 0, 400.0,
       "Der Bemessungsregen der Dachfläche wird zu 95 % abgeführt.\nEin Notentwässerungssystem ist nicht vorgesehen.",
       false, "95 %", "C = 1"},
      {"flat roof under SP 30.13330", false, 315, 3, 400.0,
       "Der Bemessungsregen der Dachfläche wird zu 95 % abgeführt.\nEin Notentwässerungssystem ist nicht vorgesehen.",
       true, "95 %", "C = 1, Neigung < 1,5%"},
      {"zero runoff", false, 315, 0, 0.0,
       "Der Bemessungsregen der Dachfläche wird zu 0 % abgeführt.\nEin Notentwässerungssystem ist nicht vorgesehen.",
       true, "0 %", "C = 1"},
  };
  for (const Case& c : cases) {
    AwConfigScope settings;
    settings.config.netState = 2;
    settings.config.verfahren = c.standard;
    DrawingScope drawing;
    RoofNet net;
    CDachflaeche* roof = net.roof(L"D", c.area, c.type);
    // The emergency drains carry 10.40 l/s whole; the main drains 12.16 of 12.80.
    net.installation(roof,
                     c.emergency ? std::initializer_list<double>{5.2, 5.2} : std::initializer_list<double>{6.08, 6.08},
                     200.0, c.emergency);
    CDataTree root;
    AddRwDachbilanz(&root);
    const CDataTree* r = Child(Child(&root, L"BLOCK"), L"DACH");
    ASSERT_NE(r, nullptr) << c.what;
    EXPECT_EQ(Value(r, L"BILANZ"), c.bilanz) << c.what;
    EXPECT_EQ(r->FindValue(L"HOEHE") != nullptr, c.hasHeight) << c.what;
    EXPECT_EQ(Value(r, L"PROZENT"), c.prozent) << c.what;
    const std::string area = Value(r, L"FLAECHE");
    EXPECT_EQ(area.substr(area.size() - std::string(c.flaecheEnd).size()), c.flaecheEnd) << c.what << area;
  }
}

// The worked roof of the sizing tests, DN 40 throughout: A = 58,860 Pa = 588.6 mbar, residual about
// 2210 Pa = 22 mbar. The worst flow path lists the drain's own section first with "DPREST" 588.6
// (it loses nothing) and falls along the rows to the path's residual; the overview lists each
// section once.
TEST(DewPrints, WorstFlowPathAndSectionsOfTheWorkedRoof) {
  AwConfigScope settings;
  settings.config.netState = 2;
  settings.config.drawingType = 0;
  settings.config.siphonic.method = 2;
  settings.config.siphonic.viscosity = 1.14e-6;
  settings.config.siphonic.roughness = 0.15;
  settings.config.siphonic.minVelocity = 0.7;
  // No drawing: heights in millimetres, as in the sizing tests.
  RoofNet net;
  auto* a = new C3806Anlage;
  net.container.addAnlage(a);
  std::vector<vxNetTeilstrecke*> sections;
  for (const auto& [length, zeta] : {std::pair{3.0, 0.8f}, std::pair{6.0, 0.8f}, std::pair{1.5, 0.5f}}) {
    vxNetTeilstrecke* s = net.container.createTeilstrecke();
    net.parts.push_back(std::make_unique<SizedPipe>(net.table, length));
    s->addBauteil(net.parts.back().get());
    s->setDimTab(&net.table);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->setExtraZeta(zeta);
    s->setNumber(static_cast<int32_t>(sections.size() + 1));
    s->updateSums();
    sections.push_back(s);
  }
  net.parts.push_back(std::make_unique<SiphonicTransition>(1.5));
  sections[0]->addBauteil(net.parts.back().get());
  vxNetTeilstrecke* own = net.container.createTeilstrecke();
  auto d = std::make_unique<SiphonicTestDrain>(6000.0, 4.0);
  vxNetBauteil* drain = d.get();
  net.parts.push_back(std::move(d));
  own->addBauteil(drain);
  own->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  own->getTsDaten().setDimension(40, 40.0f);
  own->setNumber(4);
  vxNetFliessweg* path = net.container.createFliessweg();
  for (vxNetTeilstrecke* s : sections) path->addTeilstrecke(s);
  path->addTeilstrecke(own);
  path->setStartBauteil(drain);
  path->setNumber(1);
  path->updateSums();
  a->addFliessweg(path);
  AccumulateSiphonicFlows(a, true);
  ASSERT_TRUE(DimensioniereNachRWert(a));

  CDataTree tree;
  AddDewUngFwAnlage(a, &tree);
  const CDataTree* fw = Child(Child(&tree, L"BLOCK"), L"FW");
  ASSERT_NE(fw, nullptr);
  EXPECT_EQ(Value(Child(&tree, L"BLOCK"), L"SYSTEM"), "Druckentwässerungssystem");
  EXPECT_EQ(Value(fw, L"FLIESSWEG"), "1");
  EXPECT_EQ(Value(fw, L"DPVERF1"), "588.6");
  EXPECT_EQ(Value(fw, L"HVERF1"), "6.00");
  ASSERT_EQ(Count(fw, L"TS"), 4);
  EXPECT_EQ(Value(Child(fw, L"TS", 0), L"TS"), "4");
  EXPECT_EQ(Value(Child(fw, L"TS", 0), L"DPREST"), "588.6");
  double previous = 1e9;
  for (int i = 0; i < 4; ++i) {
    const CDataTree* row = Child(fw, L"TS", i);
    EXPECT_EQ(Value(row, L"DN"), "40");
    const double rest = std::stod(Value(row, L"DPREST"));
    EXPECT_LE(rest, previous);
    previous = rest;
  }
  EXPECT_EQ(Value(Child(fw, L"TS", 3), L"DPREST"), Value(fw, L"DPREST1"));
  // 2210 Pa by hand within the sizing tests' 290 Pa: 19.2 … 25.0 mbar.
  EXPECT_GT(previous, 19.2);
  EXPECT_LT(previous, 25.0);

  CDataTree overview;
  AddDewTsAnlage(a, &overview);
  const CDataTree* block = Child(&overview, L"BLOCK");
  ASSERT_EQ(Count(block, L"TS"), 4);
  EXPECT_EQ(Value(Child(block, L"TS", 0), L"DN"), "DN  40");
  EXPECT_EQ(Value(Child(block, L"TS", 0), L"TS"), "1");
  EXPECT_EQ(Value(Child(block, L"TS", 3), L"TS"), "4");

  // Not balanced (2210 Pa left): no actual flows, and the residual within 100 mbar suffices.
  CDachflaeche* roof = net.roof(L"Dach", 100.0);
  roof->takeDrain(static_cast<AwAblaufEx*>(drain));
  CDataTree byRoof;
  AddDewFwAnlage(a, &byRoof);
  const CDataTree* r = Child(Child(&byRoof, L"BLOCK"), L"DACH");
  EXPECT_EQ(Value(Child(&byRoof, L"BLOCK"), L"ZUSTAND"), "System ist nicht vollständig abgeglichen");
  EXPECT_EQ(Value(Child(r, L"FW"), L"QIST"), "-");
  EXPECT_EQ(Value(r, L"QISTSUM"), "-");
  EXPECT_EQ(Value(r, L"VOLBILANZ").rfind("Das System ist ausreichend bemessen.\n", 0), 0u) << Value(r, L"VOLBILANZ");
  EXPECT_EQ(Value(r, L"NOT"), "Der Belastungsnachweis für den Notüberlauf muss anderweitig erbracht werden.");
}

// The processing data: without roof elements "-" for the rain values; method 0 without the
// margin, method 1 with it; only the siphonic installations listed.
TEST(DewPrints, ProcessingData) {
  struct Case {
    int method;
    bool roofs;
    const char* rs;
    const char* verf;
  };
  for (const Case& c : {Case{0, false, "-", "Dachentwässerung mit Druckströmung nach DIN 1986-100"},
                        Case{1, true, "320 l/(s*ha)",
                             "Dachentwässerung mit Druckströmung nach allgemeinem Verfahren\n\n"
                             "Sicherheitszuschlag Auslegungsvolumenstrom: 5 %"}}) {
    AwConfigScope settings;
    settings.config.netState = 2;
    settings.config.siphonic.method = c.method;
    settings.config.siphonic.surcharge = 5;
    DrawingScope drawing;
    RoofNet net;
    net.installation(c.roofs ? HandRoof(net) : nullptr, {6.0}, 200.0);
    // A gravity installation of the same drawing.
    vxNetAnlage* gravity = net.container.createAnlage();
    vxNetFliessweg* f = net.container.createFliessweg();
    net.parts.push_back(std::make_unique<AwBauteilFrame>(CString(), AW_ABLAUF));
    f->setStartBauteil(net.parts.back().get());
    gravity->addFliessweg(f);
    CDataTree root;
    FillDewBearbeitungData(root.AddChild(L"DATEN"));
    const CDataTree* node = Child(&root, L"DATEN");
    EXPECT_EQ(Value(node, L"RS"), c.rs);
    EXPECT_EQ(Value(node, L"VERF"), c.verf);
    EXPECT_EQ(Value(node, L"Z_NAME"), "Dach.dwg");
    EXPECT_EQ(Value(node, L"ANL"), "In diesem Projekt enthaltene Druckentwässerungs-Anlagen:\n- Unbenannte Anlage");
  }
}

// The hand roof printed through the print themes into one PDF and its text export, read by
// pdftotext and by Python: the balance's 95 % and 100 %, the runoffs and the overflow width.
TEST(DewPrints, HandRoofInTheReport) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  AwThemesScope themes;
  RoofNet net;
  net.installation(HandRoof(net), {6.08, 6.08}, 200.0);
  const std::string folder = Folder("dew_report_");
  const std::string pdf = folder + "/Bericht.pdf", text = folder + "/Bericht.txt";
  ASSERT_EQ(AwReportForBatch(CString(pdf.c_str()).GetString(), CString(text.c_str()).GetString()), 1);
  std::string printed;
  if (FILE* p = ::popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) printed.append(buffer, n);
    ::pclose(p);
  }
  std::string exported = Decode(text);
  for (const std::string* t : {&printed, &exported}) {
    for (const char* figure : {"zu 95 % abgeführt", "Jahrhundertregen der Dachfläche wird zu 100 % abgeführt",
                               "Notwendige Breite eines Notüberlaufs: 998 mm", "12.8", "10.4", "zu 95% ab."})
      EXPECT_NE(t->find(figure), std::string::npos) << figure << "\n" << *t;
  }
  std::system(("rm -rf '" + folder + "'").c_str());
}

// Start-up rows by their records: a maximum equal to the inner diameter is "OK", a smaller one
// "FEHLER"; the fill-time record gives no row and leaves the status alone.
TEST(DewPrints, StartupConditionRows) {
  AwConfigScope settings;
  settings.config.netState = 2;
  RoofNet net;
  auto* a = static_cast<C3806Anlage*>(net.installation(nullptr, {4.0}, 0.0));
  vxNetTeilstrecke* downpipe = a->getFliesswege()[0]->getTeilstrecken()[0];
  downpipe->getTsDaten().setDimension(40, 40.4f);
  downpipe->getTsDaten().qr = 4.0f;
  struct Case {
    std::vector<double> maxima;  // kind-0 records; a fill-time record after them
    std::vector<const char*> verdicts;
    const char* status;
  };
  const Case cases[] = {
      {{40.0}, {"OK"}, "Alle Teilstrecken erfüllen die Anlaufbedingung!"},
      {{40.0, 39.4}, {"OK", "FEHLER"}, "Nicht alle Teilstrecken erfüllen die Anlaufbedingung!"},
      {{}, {}, "Alle Teilstrecken erfüllen die Anlaufbedingung!"},
  };
  for (const Case& c : cases) {
    a->getAnlaufbedingungen().clear();
    for (const double m : c.maxima) {
      CAnlaufbedingung r;
      r.section = downpipe;
      r.maxDiameter = m;
      r.staticPressure = 5886.0;
      r.availablePressure = 58860.0;
      r.startFlow = 1.2649;  // 4.0 · sqrt(0.1)
      r.startFlowReduced = 1.2649 / 1.2;
      r.inlet = 2;
      a->getAnlaufbedingungen().push_back(r);
    }
    CAnlaufbedingung fill;
    fill.kind = 2;
    fill.volume = 11.31;
    a->getAnlaufbedingungen().push_back(fill);
    CDataTree tree;
    AddDewAnlaufAnlage(a, &tree);
    const CDataTree* rows = Child(Child(&tree, L"BLOCK"), L"LISTE");
    ASSERT_EQ(Count(rows, L"TS"), static_cast<int>(c.verdicts.size()));
    for (size_t i = 0; i < c.verdicts.size(); ++i) {
      const CDataTree* row = Child(rows, L"TS", static_cast<int>(i));
      EXPECT_EQ(Value(row, L"ERF"), c.verdicts[i]);
      EXPECT_EQ(Value(row, L"DN"), "40");
      EXPECT_EQ(Value(row, L"QA"), "1.3");
      EXPECT_EQ(Value(row, L"QAMIN"), "1.1");
      EXPECT_EQ(Value(row, L"DPVERF"), "58860.0");
      EXPECT_EQ(Value(row, L"BOGENTYP"), "Langbogen");
    }
    EXPECT_EQ(Value(rows, L"STATUS"), c.status);
  }
}

namespace aw_siphonic_prints_test {

std::string Joined(const CStringArray& lines) {
  std::string text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const std::string line = lines[i].ToUtf8();
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    text += line.substr(0, line.size() - 2) + "\n";
  }
  return text;
}

}  // namespace aw_siphonic_prints_test

// An installation without flow paths and without start-up records: each result printout gives at
// most its installation block without a row, the start-up printout an empty list with the status
// of none failing.
TEST(DewPrints, InstallationWithoutFlowPaths) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  RoofNet net;
  auto* a = new C3806Anlage;
  net.container.addAnlage(a);
  const auto rows = [](const CDataTree* node, auto& self) -> int {
    int n = 0;
    for (int i = 0; node && i < node->GetChildCount(); ++i) {
      const CString name = node->GetChild(i)->GetName();
      n += (name == L"TS" || name == L"FW" || name == L"DACH") ? 1 : 0;
      n += self(node->GetChild(i), self);
    }
    return n;
  };
  for (const auto add :
       {AddDewUngFwAnlage, AddDewTsAnlage, AddDewDachBilanzAnlage, AddDewFwAnlage, AddDewAnlaufAnlage}) {
    CDataTree tree;
    add(a, &tree);
    EXPECT_LE(Count(&tree, L"BLOCK"), 1);
    EXPECT_EQ(rows(&tree, rows), 0);
  }
  CDataTree startup;
  AddDewAnlaufAnlage(a, &startup);
  EXPECT_EQ(Value(Child(Child(&startup, L"BLOCK"), L"LISTE"), L"STATUS"),
            "Alle Teilstrecken erfüllen die Anlaufbedingung!");

  // A siphonic installation without records is printed only while it is the current one; one
  // without flow paths is no siphonic installation and is not printed.
  vxNetAnlage* siphonic = net.installation(nullptr, {4.0}, 0.0);
  CDataTree& printed = GetDewPrintData(DewPrint::kAnlauf);
  const struct {
    vxNetAnlage* current;
    int printed;
  } cases[] = {{nullptr, 0}, {siphonic, 1}, {a, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    net.container.setCurrentAnlage(c.current);
    printed.cleanUp();
    int pages = 0;
    BuildDewAnlaufPrint(nullptr, nullptr, CStringArray(), pages);
    EXPECT_EQ(Count(&printed, L"ANLAGE"), c.printed);
  }
  net.container.setCurrentAnlage(nullptr);
  printed.cleanUp();
}

// The summary of the worked roof after its sizing: DN 40 throughout, 3.0 + 6.0 + 1.5 = 10.5 m of
// pipe, one flow path of four sections, the drain 6.0 m above the transition; the fill-time block
// (method 2) with the line volume π/4 · 0.040² · 9.0 m = 11.3 l without the connection pipe.
TEST(DewPrints, SummaryOfTheWorkedRoof) {
  AwConfigScope settings;
  settings.config.netState = 2;
  settings.config.drawingType = 0;
  settings.config.siphonic.method = 2;
  settings.config.siphonic.viscosity = 1.14e-6;
  settings.config.siphonic.roughness = 0.15;
  settings.config.siphonic.minVelocity = 0.7;
  RoofNet net;
  auto* a = new C3806Anlage;
  net.container.addAnlage(a);
  std::vector<vxNetTeilstrecke*> sections;
  for (const auto& [length, zeta] : {std::pair{3.0, 0.8f}, std::pair{6.0, 0.8f}, std::pair{1.5, 0.5f}}) {
    vxNetTeilstrecke* s = net.container.createTeilstrecke();
    net.parts.push_back(std::make_unique<SizedPipe>(net.table, length));
    s->addBauteil(net.parts.back().get());
    s->setDimTab(&net.table);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->setExtraZeta(zeta);
    s->setNumber(static_cast<int32_t>(sections.size() + 1));
    s->updateSums();
    sections.push_back(s);
  }
  net.parts.push_back(std::make_unique<SiphonicTransition>(1.5));
  sections[0]->addBauteil(net.parts.back().get());
  a->addBauteil(net.parts.back().get());
  vxNetTeilstrecke* own = net.container.createTeilstrecke();
  auto d = std::make_unique<SiphonicTestDrain>(6000.0, 4.0);
  vxNetBauteil* drain = d.get();
  net.parts.push_back(std::move(d));
  own->addBauteil(drain);
  own->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  own->getTsDaten().setDimension(40, 40.0f);
  own->setNumber(4);
  vxNetFliessweg* path = net.container.createFliessweg();
  for (vxNetTeilstrecke* s : sections) path->addTeilstrecke(s);
  path->addTeilstrecke(own);
  path->setStartBauteil(drain);
  path->setNumber(1);
  path->updateSums();
  a->addFliessweg(path);
  DruckentwaesserungDimensionieren(a);
  sections[2]->setLeitungstyp(1);

  CStringArray lines;
  DruckentwaesserungZusammenfassung(lines, a);
  const std::string text = Joined(lines);
  for (const char* part :
       {"Aktuelle Anlage: \"Unbenannt\" \n\nDas Druckentwässerungssystem enthält:\n"
        "-----------------------------------\n\n1 Fließwege\n4 Teilstrecken\n",
        "- Druckentwässerung:     10.5 m\n", "- von 10.5 bis 10.5 m\n", "- von 6.0 bis 6.0 m\n",
        "- von DN 40 bis DN 40\n", "Anzahl Übergänge auf Teilfüllung: 1\n",
        "- Fließweg-Nr. 1\n- Länge:   10.5 m,  Höhe:    6.0 m\n", "Keine Dächer oder Rinnen angeschlossen!\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // No roof elements in the network: no project balance.
  EXPECT_EQ(text.find("Volumenstrombilanz aller Dachflächen"), std::string::npos);
}

// The summary's edge cases: a gravity installation gives no text; without start-up records the
// fill-time block is its heading, an empty line and the separator; without sections of highest
// and lowest pressure "(nicht ermittelt)"; a roof of zero design runoff 0.0 % in the project.
TEST(DewPrints, SummaryEdgeCases) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  RoofNet net;
  CStringArray lines;
  lines.Add(L"alt");
  vxNetAnlage* gravity = net.container.createAnlage();
  vxNetFliessweg* f = net.container.createFliessweg();
  net.parts.push_back(std::make_unique<AwBauteilFrame>(CString(), AW_ABLAUF));
  f->setStartBauteil(net.parts.back().get());
  gravity->addFliessweg(f);
  DruckentwaesserungZusammenfassung(lines, gravity);
  EXPECT_EQ(lines.GetSize(), 0);
  DruckentwaesserungZusammenfassung(lines, nullptr);
  EXPECT_EQ(lines.GetSize(), 0);

  CDachflaeche* empty = net.roof(L"Leer", 0.0);
  vxNetAnlage* a = net.installation(empty, {1.0}, 0.0);
  DruckentwaesserungZusammenfassung(lines, a);
  const std::string text = Joined(lines);
  const std::string sep(35, '-');
  for (const std::string& part : std::vector<std::string>{
           "Max. statischer Fließdruck: (nicht ermittelt) \nMin. statischer Fließdruck: (nicht ermittelt) \n",
           "Geschätzte Füllzeit/ Anlaufzeit der Anlage:\n\n" + sep + "\n", "Bezeichnung: Leer\n",
           "Dachbezeichnung: Leer\nHauptentwässerung\nQsoll:  0.0 l/s,   Qist:  1.0 l/s,   0.0 %\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

namespace aw_siphonic_prints_test {

// The network text of a pool of two components and the hand roof's installation, built afresh.
CString NetworkText(bool withInstallation, bool* result) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  RoofPoolScope pools;
  RoofNet net;
  for (const wchar_t* id : {L"B1", L"B2"}) {
    auto* b = new AwBauteilFrame(id, AW_ROHR);
    auto* connection = new vxNetAnschluss;
    connection->position = vxBasePoint3d{1.5, 2.0, 0.25};
    b->addAnschluss(connection);
    pools.pool.addBauteil(b);
  }
  if (withInstallation) net.installation(HandRoof(net), {6.08, 6.08}, 200.0);
  CString text = L"vorher";
  *result = GetKdNetAbwasser().exportNetToString(text);
  return text;
}

}  // namespace aw_siphonic_prints_test

// The module object's network text: each object named by its key in the text, so two networks
// built alike give the same text, whatever their addresses; without an installation false and
// the text untouched.
TEST(DewPrints, NetworkTextIsStable) {
  bool ok = false;
  EXPECT_EQ(NetworkText(false, &ok), CString(L"vorher"));
  EXPECT_FALSE(ok);
  const CString first = NetworkText(true, &ok);
  ASSERT_TRUE(ok);
  bool again = false;
  EXPECT_EQ(NetworkText(true, &again), first);
  EXPECT_TRUE(again);
  const std::string text = first.ToUtf8();
  for (const char* part :
       {"Net", "Bauteile", "B1", "B2", "1.5000000000:2.0000000000:0.2500000000", "Anlagen", "Fl", "Ts"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// A result printout built twice without the theme's end keeps the first run's installation nodes;
// the end empties the tree. The roof balance starts anew each time.
TEST(DewPrints, ResultTreeKeptUntilTheEnd) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  RoofNet net;
  net.installation(HandRoof(net), {6.08, 6.08}, 200.0);
  CDataTree& kind0 = GetDewPrintData(DewPrint::kUngFw);
  kind0.cleanUp();
  int pages = 0;
  for (int run = 1; run <= 2; ++run) {
    BuildDewBerechnungPrint(nullptr, nullptr, CStringArray(), pages, 0);
    EXPECT_EQ(Count(&kind0, L"ANLAGE"), run);
    BuildRwDachbilanzPrint(nullptr, nullptr, CStringArray(), pages);
    EXPECT_EQ(Count(&GetDewPrintData(DewPrint::kRwDachbilanz), L"BILANZ"), 1);
  }
  EXPECT_GT(pages, 0);
  kind0.cleanUp();
  EXPECT_EQ(kind0.GetChildCount(), 0);
}
