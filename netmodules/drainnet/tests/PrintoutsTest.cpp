// The gravity printouts' data trees on small networks made here, with the figures worked by hand;
// the availability of the printouts by network state; the text export's file name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corebase/DataTree.h>
#include <corebase/Translation.h>
#include <netcommon/CadInterface.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>

#include "AwThemesScope.h"
#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "VariableStoreWrapper.h"
#include "drainnet/GravityHydraulics.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"

// A namespace of its own: the test sources share unity batches.
namespace aw_printouts_test {

// A drawing of that name and product version; every variable as the store holds it.
class PrintDrawing : public VariableStoreWrapper {
 public:
  CString name = L"/p/Plan.A.dwg";
  CString version = L"20.0";
  CString getDrawingName(bool withFolder) override {
    if (withFolder) return name;
    const int slash = name.ReverseFind(L'/');
    return name.Mid(slash + 1);
  }
  CString getProductVersion() override { return version; }
  int getHostType() override { return hostType; }
  int hostType = 0;
};

// The drawing as the CAD interface while it lives.
struct DrawingScope {
  DrawingScope() { CadInterface::Set(&cad); }
  ~DrawingScope() { CadInterface::Set(nullptr); }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
  PrintDrawing cad;
};

std::string Narrow(const CString& text) { return text.ToUtf8(); }

std::string Value(const CDataTree* node, const wchar_t* key) {
  const CDataTree::Value* v = node ? node->FindValue(key) : nullptr;
  return v ? Narrow(v->text) : std::string("<none>");
}

const CDataTree* Child(const CDataTree* node, const wchar_t* name, int nth = 0) {
  for (int i = 0; node && i < node->GetChildCount(); ++i)
    if (node->GetChild(i)->GetName() == name && nth-- == 0) return node->GetChild(i);
  return nullptr;
}

// The row whose "TS" value is the text, among the children of `list`.
const CDataTree* Row(const CDataTree* list, const char* ts) {
  for (int i = 0; list && i < list->GetChildCount(); ++i)
    if (Value(list->GetChild(i), L"TS") == ts) return list->GetChild(i);
  return nullptr;
}

// A ventilation section of the network's own: one pipe of that length, the kind and the size.
vxNetTeilstrecke* VentSection(SizingNet& net, int kind, int dn, double length) {
  vxNetTeilstrecke* s = net.container.createLUTeilstrecke();
  net.parts.push_back(std::make_unique<SizedPipe>(net.table, length));
  s->addBauteil(net.parts.back().get());
  s->setMedium(AW_MED_LUEFTUNG);
  s->setLueftungsart(static_cast<int16_t>(kind));
  s->getTsDaten().setDimension(dn, dn);
  s->setNumber(++net.numbers);
  return s;
}

// The house by hand: a WC, a wash basin and a shower on single connection pipes of 1.0,
// 1.5 and 1.2 m at 2 % (heights 0.02, 0.03, 0.024 m), a collector of 6.0 m at 1 % (0.06 m), a stack
// of 3.0 m, a ground pipe of 4.0 m at 2 % (0.08 m) to the house connection, a main vent of 2.5 m.
struct HandHouse {
  SizingNet net;
  vxNetTeilstrecke *ground, *stack, *collector, *wc, *basin, *shower, *vent;
  vxNetFliessweg *wcPath, *basinPath, *showerPath;

  HandHouse() {
    ground = sized(5, 1, 100, 4.0, 0.08, 0.02);
    stack = sized(3, 1, 100, 3.0, 3.0, 0.0);
    collector = sized(4, 1, 100, 6.0, 0.06, 0.01);
    wc = sized(1, 1, 100, 1.0, 0.02, 0.02);
    basin = sized(1, 1, 50, 1.5, 0.03, 0.02);
    shower = sized(1, 1, 50, 1.2, 0.024, 0.02);
    wcPath = path({ground, stack, collector, wc}, L"WC", 2.0);
    basinPath = path({ground, stack, collector, basin}, L"Waschtisch", 0.5);
    showerPath = path({ground, stack, collector, shower}, L"Dusche", 0.6);
    vent = VentSection(net, 1, 100, 2.5);
    net.ventPath({vent});
    vent->setLueftungsLink(stack);
    stack->setLueftungsLink(vent);
  }
  vxNetTeilstrecke* sized(int type, int medium, int dn, double length, double height, double slope) {
    vxNetTeilstrecke* s = net.sized(type, medium, dn, 0.0, length, height);
    s->getTsDaten().slope = static_cast<float>(slope);
    return s;
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, const wchar_t* name, double du) {
    vxNetFliessweg* p = net.path(sections);
    auto start = std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER);
    start->setName(name);
    start->setMedium(AW_MED_SCHMUTZ);
    start->getTsDaten().du = static_cast<float>(du);
    p->setStartBauteil(start.get());
    p->setNumber(static_cast<int32_t>(net.container.getFliesswege().GetSize()));
    net.parts.push_back(std::move(start));
    return p;
  }
};

// The processing data of the hand house: lengths, sizes, slopes and the longest flow path (from the
// wash basin: 1.5 + 6.0 + 3.0 + 4.0 = 14.5 m, height 0.03 + 0.06 + 3.0 + 0.08 = 3.17 m).
TEST(AwPrintouts, ProcessingDataOfTheHandHouse) {
  AwConfigScope settings;
  settings.config.netState = 2;
  settings.config.fuellPlus = settings.config.fuellPlusSchacht = 0;
  DrawingScope drawing;
  HandHouse house;
  CDataTree root;
  FillAwBearbeitungData(root, true);
  const CDataTree* head = Child(&root, L"KOPF");
  const CDataTree* st = Child(&root, L"STATISTIK");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(Value(head, L"VERFAHREN"), "DIN 1986-100 (2016)");
  EXPECT_EQ(Value(head, L"K"), "0.50");
  EXPECT_EQ(Value(head, L"H1"), "-");  // no filling-degree notes
  EXPECT_EQ(Value(head, L"PR_DATUM"), Value(head, L"GEZ_DAT"));
  EXPECT_EQ(Value(st, L"AWRL"), "16.70 m");
  EXPECT_EQ(Value(st, L"LURL"), "2.50 m");
  EXPECT_EQ(Value(st, L"L1"), "Abwasser: 16.70 m\nLüftung: 2.50 m\nGesamt: 19.20 m");
  EXPECT_EQ(Value(st, L"D1"), "Abwasser: DN 50 - DN 100\nLüftung: DN 100 - DN 100");
  EXPECT_EQ(Value(st, L"G1"), "1.0 cm/m (1:100) - 2.0 cm/m (1:50)");
  EXPECT_EQ(Value(st, L"S1"), "Waschtisch");
  EXPECT_EQ(Value(st, L"S2"), "Nr. 2");
  EXPECT_EQ(Value(st, L"S3"), "14.5 m");
  EXPECT_EQ(Value(st, L"S4"), "3.2 m");
  for (const wchar_t* key : {L"R1", L"R2", L"R3", L"R4"}) EXPECT_EQ(Value(st, key), "-");
  // Waste water: 3 flow paths, 6 sections, 6 components; ventilation: 1, 1, 1.
  const std::vector<std::string> numbered = {"Schmutzwasser", "3", "6", "6", "Lüftung", "1", "1", "1"};
  for (size_t i = 0; i < numbered.size(); ++i)
    EXPECT_EQ(Value(st, CString(std::to_wstring(i + 1).c_str())), numbered[i]) << i + 1;
  EXPECT_EQ(Value(st, L"9"), "<none>");
}

// A network of rain water only: no building type and K, the label "Regenwasser", no waste-water
// path; a second build of the printout holds the nodes of that build only.
TEST(AwPrintouts, RainOnlyNetwork) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  SizingNet net;
  vxNetTeilstrecke* s = net.sized(5, AW_MED_REGEN, 100, 0.0, 8.0, 0.1);
  s->getTsDaten().slope = 0.01f;
  vxNetFliessweg* p = net.path({s});
  auto start = std::make_unique<AwBauteilFrame>(CString(), AW_ABLAUF);
  start->setMedium(AW_MED_REGEN);
  p->setStartBauteil(start.get());
  CDataTree root;
  FillAwBearbeitungData(root, true);
  const CDataTree* head = Child(&root, L"KOPF");
  const CDataTree* st = Child(&root, L"STATISTIK");
  EXPECT_EQ(Value(head, L"GEBAEUDE"), "-");
  EXPECT_EQ(Value(head, L"K"), "-");
  EXPECT_EQ(Value(st, L"L1"), "Regenwasser: 8.00 m\nLüftung: 0.00 m\nGesamt: 8.00 m");
  EXPECT_EQ(Value(st, L"D1"), "Regenwasser: DN 100 - DN 100\n");
  EXPECT_EQ(Value(st, L"G1"), "1.0 cm/m (1:100)");
  for (const wchar_t* key : {L"S1", L"S2", L"S3", L"S4"}) EXPECT_EQ(Value(st, key), "-");
  EXPECT_EQ(Value(st, L"R3"), "8.0 m");
  EXPECT_EQ(Value(st, L"1"), "Regenwasser");
}

// The results rows: a table of sections and the keys each shows or leaves out.
TEST(AwPrintouts, ResultRowsShowTheirKeys) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  SizingNet net;
  vxNetTeilstrecke* mixed = net.sized(4, AW_MED_MISCH, 150, 3.2, 100.0, 1.0);
  mixed->getTsDaten().slope = 0.015f;
  mixed->getTsDaten().rainArea = 240.0f;
  mixed->getTsDaten().qr = 4.25f;
  mixed->getTsDaten().qm = 5.66f;
  mixed->getTsDaten().du = 11.0f;
  mixed->getTsDaten().qww = 1.658f;
  mixed->getTsDaten().fillingDegree = 0.47f;
  vxNetTeilstrecke* stack = net.sized(3, AW_MED_SCHMUTZ, 100, 1.173, 3.0, 3.0);
  stack->getTsDaten().slope = 0.01f;  // a stack shows no slope whatever it holds
  vxNetTeilstrecke* pressure = net.sized(5, AW_MED_REGEN | AW_MED_DRUCKLEITUNG, 80, 1.0, 12.0, 0.0);
  pressure->getTsDaten().slope = 0.01f;
  pressure->getTsDaten().fillingDegree = 1.0f;
  pressure->getTsDaten().rainArea = 50.0f;
  vxNetTeilstrecke* siphonic = net.sized(5, AW_MED_DRUCKENTWAESSERUNG, 80, 1.0, 2.0, 0.0);
  vxNetTeilstrecke* vent = VentSection(net, 1, 100, 2.0);
  stack->setLueftungsLink(vent);
  vxNetFliessweg* path = net.path({mixed, stack, pressure, siphonic});
  auto start = std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER);
  start->setMedium(AW_MED_SCHMUTZ);
  path->setStartBauteil(start.get());
  CDataTree node;
  AddAwBerechnungAnlage(net.installation, &node, true);
  const CDataTree* list = Child(Child(&node, L"B"), L"B1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Value(list, L"TEXTQWW"), "Qww") << "a text run has the plain heading";
  struct Case {
    const char* ts;
    const wchar_t* key;
    const char* value;
  } cases[] = {
      {"M1", L"A", "240"},    {"M1", L"QR", "4.2"},   {"M1", L"QM", "5.7"},     {"M1", L"J", "1.5"},
      {"M1", L"DU", "11.0"},  {"M1", L"QWW", "1.7"},  {"M1", L"LAE", "100.00"}, {"M1", L"DN", "150"},
      {"M1", L"T", "S(i)"},   {"S2", L"J", "<none>"}, {"S2", L"QM", "<none>"},  {"D3", L"FG", "<none>"},
      {"D3", L"J", "<none>"}, {"D3", L"A", "<none>"}, {"D3", L"LAE", "12.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(Row(list, c.ts), c.key), c.value) << c.ts << " " << Narrow(c.key);
  // The filling shown is the one its flow gives, not the design value stored at the section.
  CString fill;
  fill.Format(L"%.1f", GetFuellungsgradFuerDurchfluss(mixed->getTsDaten().innerDiameter, mixed->getTsDaten().qtot,
                                                      mixed->getGefaelle()));
  EXPECT_EQ(Value(Row(list, "M1"), L"FG"), std::string(CStringA(fill).GetString()));
  int rows = 0;
  for (int i = 0; i < list->GetChildCount(); ++i) rows += list->GetChild(i)->GetName() == L"TS" ? 1 : 0;
  EXPECT_EQ(rows, 3) << "siphonic sections are left out";
  // The vented stack's note below its own row and again before the next listed section.
  const CDataTree* stackRow = Row(list, "S2");
  ASSERT_NE(stackRow, nullptr);
  EXPECT_EQ(Value(Child(stackRow, L"NOTIZ"), L"TEXT"), "- belüftet durch L5 Hauptlüftung");
  int notes = 0;
  for (int i = 0; i < list->GetChildCount(); ++i) notes += list->GetChild(i)->GetName() == L"NOTIZ" ? 1 : 0;
  EXPECT_EQ(notes, 1);
  // The longest waste-water path leads the printout with its heading.
  const CDataTree* longest = Child(Child(&node, L"A"), L"A1");
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(Value(longest, L"TEXT"), "Dimensionierung des längsten Fließwegs (Schmutzwasser)");
  EXPECT_EQ(Value(Row(longest, "M1"), L"LAE"), "100.0");

  // Printed, the heading is marked up; under SP 30.13330 the flows are Q0 and Qs, Qs only at the
  // stack and the collecting pipe's waste-water flow as its total.
  stack->getTsDaten().qww = 1.173f;
  CDataTree printed;
  AddAwBerechnungAnlage(net.installation, &printed, false);
  EXPECT_EQ(Value(Child(Child(&printed, L"B"), L"B1"), L"TEXTQWW"), "Q<sub>ww</sub>");
  settings.config.verfahren = 3;
  CDataTree sp30;
  AddAwBerechnungAnlage(net.installation, &sp30, false);
  const CDataTree* sp30List = Child(Child(&sp30, L"B"), L"B1");
  EXPECT_EQ(Value(sp30List, L"TEXTDU"), "Q<sub>0</sub>");
  EXPECT_EQ(Value(sp30List, L"TEXTQWW"), "Q<sub>s</sub>");
  EXPECT_EQ(Value(Row(sp30List, "S2"), L"QWW"), "1.2");
  EXPECT_EQ(Value(Row(sp30List, "M1"), L"QWW"), "<none>");
  EXPECT_EQ(Value(Row(sp30List, "M1"), L"QTOT"), "1.7");
}

// The processing data's notes under SP 30.13330 for building type 349 of the standard's building
// table (data/Calculation/SNiP_Gebaeude.txt, a reference row: q0,hr 500 l/h and q0 0.1 l/s of one
// fixture): the hourly and per-second flows follow the building type (they had been left out).
TEST(AwPrintouts, Sp30NotesNameTheBuildingsFlows) {
  AwConfigScope settings;
  settings.config.netState = 2;
  settings.config.verfahren = 3;
  settings.config.gebaeude = 349;
  settings.config.fuellPlus = settings.config.fuellPlusSchacht = 0;
  DrawingScope drawing;
  HandHouse house;
  CDataTree root;
  FillAwBearbeitungData(root, true);
  const CDataTree* head = Child(&root, L"KOPF");
  ASSERT_NE(head, nullptr);
  const std::string notes = Value(head, L"H1");
  EXPECT_NE(notes.find("q0(tot,hr): 500.00 l/h\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("q0(tot): 0.10 l/s\n"), std::string::npos) << notes;
}

// The fixtures and the venting of the hand house: DU 2.0, 0.5 and 0.6 at the flow paths' starts,
// the main vent once with the section it vents.
TEST(AwPrintouts, FixturesAndVenting) {
  AwConfigScope settings;
  settings.config.netState = 2;
  DrawingScope drawing;
  HandHouse house;
  CDataTree fixtures;
  AddAwEntwaesserungAnlage(house.net.installation, &fixtures, false);
  const CDataTree* rows = Child(Child(&fixtures, L"BLOCK"), L"KOPF");
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->GetChildCount(), 3);
  const char* expected[][3] = {{"1", "WC", "2.0"}, {"2", "Waschtisch", "0.5"}, {"3", "Dusche", "0.6"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Value(rows->GetChild(i), L"FL"), expected[i][0]);
    EXPECT_EQ(Value(rows->GetChild(i), L"BEZ"), expected[i][1]);
    EXPECT_EQ(Value(rows->GetChild(i), L"DU"), expected[i][2]);
    EXPECT_EQ(Value(rows->GetChild(i), L"QC"), "<none>");
  }
  CDataTree venting;
  house.net.ventPath({house.vent});  // a second vent flow path over the same section
  AddAwLueftungAnlage(house.net.installation, &venting);
  const CDataTree* list = Child(Child(&venting, L"BLOCK"), L"LISTE");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetChildCount(), 1);
  EXPECT_EQ(Value(list->GetChild(0), L"TS"), "L7");
  EXPECT_EQ(Value(list->GetChild(0), L"BEZ"), "Hauptlüftung");
  EXPECT_EQ(Value(list->GetChild(0), L"DN"), "100");
  EXPECT_EQ(Value(list->GetChild(0), L"BELTS"), "S2");
}

// The printouts by network state: calculation printouts from state 2, venting only with vent
// flow paths; nothing without a network.
TEST(AwPrintouts, AvailabilityByNetworkState) {
  AwConfigScope settings;
  {
    SizingNet net;
    net.path({net.sized(1, 1, 50, 0.0, 1.0, 0.0)});
    auto start = std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER);
    net.container.getFliesswege()[0]->setStartBauteil(start.get());
    net.container.countFliesswege();
    for (const auto& [state, gravity] : {std::pair{0, false}, {1, false}, {2, true}, {3, true}}) {
      settings.config.netState = state;
      EXPECT_EQ(IsGravityPrintAvailable(), gravity) << state;
      EXPECT_FALSE(IsVentPrintAvailable()) << state;
    }
    net.ventPath({VentSection(net, 1, 50, 1.0)});
    EXPECT_TRUE(IsVentPrintAvailable());
    // A current installation that is siphonic offers no gravity printout.
    auto drain = std::make_unique<AwBauteilFrame>(CString(), AW_DRUCKABLAUF);
    net.container.getFliesswege()[0]->setStartBauteil(drain.get());
    net.container.setCurrentAnlage(net.installation);
    EXPECT_FALSE(IsGravityPrintAvailable());
    EXPECT_TRUE(
        SelectAwPrintInstallations([](const vxNetAnlage* a) { return a->isFreispiegelentwaesserung(); }).IsEmpty());
  }
  settings.config.netState = 3;
  if (!GetNetContainer()) {
    EXPECT_FALSE(IsGravityPrintAvailable());
  }
}

// The text export's name: the drawing's base name inside the folder, never a path of its own.
TEST(AwPrintouts, TextExportFileName) {
  DrawingScope drawing;
  CTranslationManager::GetInstance().SetPrintLanguage(L"L");
  PRINTINFO_DATA r;
  r.mainThemeKey = L"AwExportNameTest";
  r.name = L"x";
  r.outputFormats = L"TXT|Textdatei-Export;";
  GetPrintThemeRegistry().AddSubTheme(r);
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  struct Case {
    const wchar_t* drawing;
    const wchar_t* abbreviation;
    const wchar_t* expected;
  } cases[] = {
      {L"/p/Plan.A.dwg", L"", L"Plan.A_AW_L_CS_200.txt"}, {L"/p/Plan.A.dwg", L"AW", L"Plan.A_AW_L_CS_200.txt"},
      {L"/p/../x", L"AW", L"x_AW_L_CS_200.txt"},          {L"/p/..", L"AW", L"Zeichnung_AW_L_CS_200.txt"},
      {L"/p/a..b.dwg", L"AW", L"a.b_AW_L_CS_200.txt"},
  };
  for (const Case& c : cases) {
    drawing.cad.name = c.drawing;
    CString name;
    BuildTextExportFileName(name, c.abbreviation);
    EXPECT_EQ(Narrow(name), Narrow(c.expected)) << Narrow(c.drawing);
  }
  GetPrintThemeRegistry().RemoveSubTheme(L"AwExportNameTest", L"x");
  GetPrintThemeRegistry().SelectOutput(CString());
  CTranslationManager::GetInstance().SetPrintLanguage(L"DE");
}

std::vector<std::string> Themes() {
  std::vector<std::string> out;
  for (const auto& r : GetPrintThemeRegistry().Records()) out.push_back(Narrow(r->mainThemeKey + L"/" + r->name));
  return out;
}

// The themes per host kind: the framework's "Base" pair and the bills under "Material" not in a
// host of kind 1, the gravity printouts in the order of the print dialog in any host.
TEST(AwPrintouts, ThemesPerHostKind) {
  const std::vector<std::string> gravity = {"EN12056/Bearbeitungsdaten", "EN12056/Berechnungsergebnisse",
                                            "EN12056/Dimensionierung Lüftung", "EN12056/Entwässerungsgegenstände"};
  const std::vector<std::string> before = Themes();
  for (const int host : {0, 1, 2}) {
    DrawingScope drawing;
    drawing.cad.hostType = host;
    AwThemesScope themes;
    std::vector<std::string> expected =
        host == 1 ? std::vector<std::string>{} : std::vector<std::string>{"Base/Deckblatt", "Base/Vorbemerkungen"};
    expected.insert(expected.end(), gravity.begin(), gravity.end());
    // The siphonic printouts, the roof balance and the siphonic checklist in every host.
    for (const char* siphonic :
         {"DEW/Bearbeitungsdaten", "DEW/Berechnungsergebnisse - Ungünstigste(r) Fließweg(e)",
          "DEW/Berechnungsergebnisse - Übersicht Teilstrecken", "DEW/Berechnungsergebnisse - Dachbilanz",
          "DEW/Berechnungsergebnisse - Übersicht Fließwege", "DEW/Anlaufbedingung", "RW_DACH/Dachbilanz",
          "Protokolle/Checkliste"})
      expected.push_back(siphonic);
    if (host != 1) {
      expected.push_back("Material/Stückliste");
      expected.push_back("Material/Stückliste nach Teilstrecken");
    }
    EXPECT_EQ(Themes(), expected) << host;
  }
  EXPECT_EQ(Themes(), before) << "the registry as it was";
}

// The print dialog lists the gravity printouts by network state: none while the network is only
// captured, three once calculated, the venting too when there are vent flow paths. A picture of
// the dialog for review: drainnet-netprintdialog.png in the temporary folder.
TEST(AwPrintouts, PrintDialogListsTheThemesByState) {
  ::setenv("VX_REGISTRY_FILE", (std::filesystem::temp_directory_path() / "drainnet-printdlg.vxreg").c_str(), 1);
  DrawingScope drawing;
  drawing.cad.hostType = 1;
  AwConfigScope settings;
  AwThemesScope themes;
  SizingNet net;
  net.path({net.sized(1, 1, 50, 0.0, 1.0, 0.0)});
  auto start = std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER);
  net.container.getFliesswege()[0]->setStartBauteil(start.get());
  const auto listed = [](CWnd& d) {
    auto* tree = static_cast<CTreeCtrl*>(d.GetDlgItem(CNetPrintDialog::IDC_TREE));
    std::vector<std::string> items;
    for (HTREEITEM r = tree->GetRootItem(); r; r = tree->GetNextSiblingItem(r))
      for (HTREEITEM c = tree->GetChildItem(r); c; c = tree->GetNextSiblingItem(c))
        items.push_back(Narrow(tree->GetItemText(r) + L"/" + tree->GetItemText(c)));
    return items;
  };
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-netprintdialog.png").string();
  struct Case {
    int state;
    bool vent;
    std::vector<std::string> items;
  } cases[] = {
      {1, false, {}},
      {2,
       false,
       {"Freispiegelentwässerung/Bearbeitungsdaten", "Freispiegelentwässerung/Berechnungsergebnisse",
        "Freispiegelentwässerung/Entwässerungsgegenstände"}},
      {3,
       true,
       {"Freispiegelentwässerung/Bearbeitungsdaten", "Freispiegelentwässerung/Berechnungsergebnisse",
        "Freispiegelentwässerung/Dimensionierung Lüftung", "Freispiegelentwässerung/Entwässerungsgegenstände"}},
  };
  for (const Case& c : cases) {
    settings.config.netState = c.state;
    if (c.vent && !net.container.hasLueftung()) net.ventPath({VentSection(net, 1, 50, 1.0)});
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    CNetPrintDialog dlg;
    user.Do([&](CWnd& d) {
          EXPECT_EQ(listed(d), c.items) << c.state;
          CString format;
          d.GetDlgItemText(CNetPrintDialog::IDC_FORMAT, format);
          EXPECT_EQ(Narrow(format), "Windows-Ausdruck") << "no stored output: the first";
          if (c.vent) {
            CString why;
            EXPECT_TRUE(AfxSaveWindowPicture(&d, CString(png.c_str()), &why)) << why.ToUtf8();
          }
        })
        .Press(IDOK);
    dlg.DoModal();
  }
  EXPECT_TRUE(std::filesystem::exists(png));
  ::unsetenv("VX_REGISTRY_FILE");
}

}  // namespace aw_printouts_test
