// The calculation word in the host without editor: the two-circuit drawing captured, calculated
// and its results written into the drawing at once; an element that refuses its data leaves every
// element as it was and the report names it. The module object's runCalculation takes the same
// road and hands the reports on.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <netframework/KdRnModuleExports.h>
#include <netframework/vxReportUtil.h>

#include "HzEntryFixture.h"
#include <netframework/model/vxNetBauteilPool.h>

#include "heatnet/HzRunHooks.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzBillOfMaterials.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzValveDialog.h"
#include "heatnet/HzCommands.h"
#include "heatnet/KdNetHeizung2.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <afx/ui/driver.h>
#include <vdiparts/Armatur.h>
#include <netcommon/ASCIIExport.h>
#include <netframework/OpenWrittenFile.h>
#include <netframework/PrintThemes.h>
#include <netcommon/StListe.h>

namespace {

// The drawn elements of the two-circuit drawing: its seven pipes and two radiators.
const wchar_t* const kCmdPipes[] = {L"5E", L"63", L"64", L"69", L"6A", L"6F", L"75"};
const wchar_t* const kCmdRadiators[] = {L"65", L"6B"};

class HzCalculationCommandTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_two_circuits.dxf";
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
  }
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }

  // The element's stored DN (pipes) or mass flow (radiators); -1 without attribute data.
  double stored(const wchar_t* handle, const wchar_t* key) {
    double value = -1.0;
    if (!cad->getAttributeDouble(handle, key, 0, value)) return -1.0;
    return value;
  }
  bool hasSectionRecord(const wchar_t* handle) {
    vxResbufList data;
    return cad->getXData(handle, data, L"VX_HZ_TS");
  }
  CADWrapper* cad = nullptr;
};

// The word calculates and writes: every pipe holds its section's DN and its section record, every
// radiator its mass flow (1800 W and 850 W at 70/55 °C, cp 4186: 103.20 and 48.73 kg/h).
TEST_F(HzCalculationCommandTest, WordCalculatesAndWritesTheResultsBack) {
  initialise();
  for (const wchar_t* pipe : kCmdPipes) {
    EXPECT_EQ(stored(pipe, L"VX_HT_LEG_DN"), -1.0) << CString(pipe).ToUtf8();
    EXPECT_FALSE(hasSectionRecord(pipe)) << CString(pipe).ToUtf8();
  }
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  EXPECT_EQ(configuration().netState, 3);
  for (const wchar_t* pipe : kCmdPipes) {
    const double dn = stored(pipe, L"VX_HT_LEG_DN");
    EXPECT_TRUE(dn == 12.0 || dn == 15.0) << CString(pipe).ToUtf8() << " " << dn;
    EXPECT_TRUE(hasSectionRecord(pipe)) << CString(pipe).ToUtf8();
  }
  EXPECT_NEAR(stored(L"65", L"VX_HT_MASSFLOWRATE"), 1800.0 / (4186.0 * 15.0) * 3600.0, 0.01);
  EXPECT_NEAR(stored(L"6B", L"VX_HT_MASSFLOWRATE"), 850.0 / (4186.0 * 15.0) * 3600.0, 0.01);
  const vxReportUtil& reports = *GetHzNetwork()->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    EXPECT_NE(reports[i]->title, CString(L"Ergebnisse nicht geschrieben"));
}

// The fourth element refuses its data: no element keeps anything of the write-back (neither
// attribute data nor section records), and one report names the element. The module object's
// runCalculation hands that report on.
TEST_F(HzCalculationCommandTest, RefusedElementLeavesEveryElementAsItWas) {
  initialise();
  static int writes = 0;
  static CString refused;
  writes = 0;
  refused.Empty();
  struct RefuseTheFourth : HzRunHooks {
    int writeLabelAttributes(vxNetBauteil& c, bool markShown, int first, int second) override {
      if (++writes == 4) {
        refused = c.getId();
        return -1;
      }
      return HzRunHooks::writeLabelAttributes(c, markShown, first, second);
    }
  } hooks;
  HzRunHooksScope scope(hooks);
  GetKdNetHeizung2().runCalculation();
  ASSERT_FALSE(refused.IsEmpty());
  EXPECT_EQ(configuration().netState, 3);
  for (const wchar_t* element : kCmdPipes) {
    EXPECT_EQ(stored(element, L"VX_HT_LEG_DN"), -1.0) << CString(element).ToUtf8();
    EXPECT_FALSE(hasSectionRecord(element)) << CString(element).ToUtf8();
  }
  for (const wchar_t* element : kCmdRadiators)
    EXPECT_EQ(stored(element, L"VX_HT_MASSFLOWRATE"), -1.0) << CString(element).ToUtf8();
  int named = 0;
  const vxReportUtil& reports = *GetHzNetwork()->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title == L"Ergebnisse nicht geschrieben" &&
        reports[i]->text.Find(L"(Element " + refused + L")") >= 0)
      ++named;
  EXPECT_EQ(named, 1);
  bool handedOn = false;
  for (INT_PTR i = 0; i < GetKdNetHeizung2().reports().GetSize(); ++i)
    if (GetKdNetHeizung2().reports()[i].text.Find(L"(Element " + refused + L")") >= 0) handedOn = true;
  EXPECT_TRUE(handedOn);
}

// The bill of the calculated drawing: each drawn pipe's length once per pipe system (the first line
// of its text), summed from the drawing by hand (copper 0.80 + 1.90 + 1.90 = 4.60 m; multilayer
// 2.10 + 3.60 + 1.55 + 2.70 = 9.95 m), the boiler and the pump once with their technical data's
// numbers and placeholders; the two radiators (valves wanted, none in the preselection) with their
// own lines, equal and so merged into one of 2; the drawn tee once (the tee at the pipe joint
// stands for its pipe and writes none).
TEST_F(HzCalculationCommandTest, BillOfTheCalculatedDrawing) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  StListeClass list;
  ASSERT_TRUE(CollectHzBillOfMaterials(list));
  std::map<std::string, double> metres;
  std::vector<std::string> pieces;
  for (StLEntry* e = list.Start(); e; e = list.Step()) {
    const int lineEnd = e->shortText.Find(L'\n');
    if (e->unit == L"m")
      metres[(lineEnd < 0 ? e->shortText : e->shortText.Left(lineEnd)).ToUtf8()] += e->quantity;
    else if (e->articleKey.Left(2) == L"ZZ")
      pieces.push_back((e->articleNumber + L" " + e->articleKey.Left(4)).ToUtf8() + " x" +
                       std::to_string(static_cast<int>(e->quantity)));
  }
  ASSERT_EQ(metres.size(), 2u);
  EXPECT_NEAR(metres["Cu-Rohr"], 4.60, 0.005);
  EXPECT_NEAR(metres["MV-Rohr PE-RT/Al/PE-RT"], 9.95, 0.005);
  EXPECT_EQ(pieces, (std::vector<std::string>{"101 ZZ02 x1", "401 ZZ03 x1", " ZZ05 x2", "701 ZZ55 x1"}));
  SetHzNetwork(nullptr);
  StListeClass none;
  EXPECT_FALSE(CollectHzBillOfMaterials(none));
}

// The six lists of the calculated drawing against the hand-made bill above: the pipes per system,
// pump and tee in "Formteile", the radiators' default valves in "Armaturen", the radiators and the
// boiler in "Verbraucher und Erzeuger". A selection takes only its components and no installation
// accessories; an empty one gives nothing, and the export tree then holds only its tender section
// and trade.
TEST_F(HzCalculationCommandTest, BillListsSelectionAndExportTree) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  auto texts = [](const StListeClass& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      const CString& t = list[i]->shortText;
      out.push_back((t.Find(L'\n') < 0 ? t : t.Left(t.Find(L'\n'))).ToUtf8() + " x" +
                    std::to_string(static_cast<int>(list[i]->quantity * 100.0f + 0.5f)));
    }
    return out;
  };
  HzBomLists all;
  CollectBomLists(nullptr, nullptr, all);
  EXPECT_EQ(texts(all.pipes), (std::vector<std::string>{"MV-Rohr PE-RT/Al/PE-RT x995", "Cu-Rohr x460"}));
  EXPECT_EQ(texts(all.fittings), (std::vector<std::string>{"Heizungsumwälzpumpe 6 m x100", "T-Stück x100"}));
  EXPECT_EQ(texts(all.consumers), (std::vector<std::string>{"Heizkörper x200", "Gas-Brennwertkessel 24 kW x100"}));
  // The drawing preselects no valves: each radiator has the catalogue's default body and return
  // fitting, both DN 15.
  EXPECT_EQ(texts(all.valves), (std::vector<std::string>{"Neutral x200", "Neutral x200"}));
  for (const StListeClass* empty : {&all.heaters, &all.accessories}) EXPECT_EQ(empty->GetSize(), 0);

  CStringArray one;
  one.Add(L"65");
  HzBomLists chosen;
  CollectBomLists(nullptr, &one, chosen);
  EXPECT_EQ(texts(chosen.consumers), (std::vector<std::string>{"Heizkörper x100"}));
  EXPECT_EQ(texts(chosen.valves), (std::vector<std::string>{"Neutral x100", "Neutral x100"}));
  for (const StListeClass* list : {&chosen.pipes, &chosen.fittings, &chosen.heaters}) EXPECT_EQ(list->GetSize(), 0);

  // While the whole network's lists are collected once, each call gets the whole lists again (a
  // copy, the second as the first) and a selection still its own.
  {
    HzBomListsOnce once;
    for (int k = 0; k < 2; ++k) {
      HzBomLists again;
      CollectBomLists(nullptr, nullptr, again);
      EXPECT_EQ(texts(again.pipes), (std::vector<std::string>{"MV-Rohr PE-RT/Al/PE-RT x995", "Cu-Rohr x460"})) << k;
      EXPECT_EQ(texts(again.consumers), (std::vector<std::string>{"Heizkörper x200", "Gas-Brennwertkessel 24 kW x100"}))
          << k;
      EXPECT_EQ(texts(again.valves), (std::vector<std::string>{"Neutral x200", "Neutral x200"})) << k;
    }
    HzBomLists selected;
    CollectBomLists(nullptr, &one, selected);
    EXPECT_EQ(texts(selected.consumers), (std::vector<std::string>{"Heizkörper x100"}));
    EXPECT_EQ(selected.pipes.GetSize(), 0);
  }

  const CStringArray none;
  CASCIIExport tree;
  FillExportTree(nullptr, L"ASD", tree, &none);
  exportLos* los = tree.start();
  ASSERT_NE(los, nullptr);
  EXPECT_EQ(los->name, L"Heizung");
  exportGewerk* trade = los->start();
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->name, L"Heizung");
  EXPECT_EQ(trade->start(), nullptr);

  CASCIIExport whole;
  FillExportTree(nullptr, L"XLS", whole, nullptr);
  std::vector<std::string> titles;
  exportGewerk* wholeTrade = whole.start()->start();
  for (exportTitel* t = wholeTrade->start(); t; t = wholeTrade->step()) {
    int positions = 0;
    for (exportPosition* p = t->start(); p; p = t->step()) ++positions;
    titles.push_back(t->name.ToUtf8() + " " + std::to_string(positions));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Rohrleitungen und Zubehör 2", "Formteile 2", "Armaturen 2",
                                              "Verbraucher und Erzeuger 2"}));

  // The print's rows: one position counter through the groups; lengths to the centimetre (9.95 m of
  // multilayer, 4.60 m of copper).
  CDataTree root;
  AddBomReportData(nullptr, root, nullptr);
  ASSERT_EQ(root.GetChildCount(), 1);
  const CDataTree* list = root.GetChild(0);
  std::vector<std::string> rows;
  for (int g = 0; g < list->GetChildCount(); ++g) {
    const CDataTree* group = list->GetChild(g);
    for (int r = 0; r < group->GetChildCount(); ++r)
      rows.push_back(group->GetValue(L"INHALT").ToUtf8() + ": " + group->GetChild(r)->GetValue(L"POS").ToUtf8() + " " +
                     group->GetChild(r)->GetValue(L"ANZAHL").ToUtf8() + " " +
                     group->GetChild(r)->GetValue(L"EINHEIT").ToUtf8());
  }
  EXPECT_EQ(rows,
            (std::vector<std::string>{"Rohrleitungen: 1 9.95 m", "Rohrleitungen: 2 4.60 m", "Formteile: 3 1 Stck",
                                      "Formteile: 4 1 Stck", "Armaturen: 5 2 Stck", "Armaturen: 6 2 Stck",
                                      "Verbraucher und Erzeuger: 7 2 Stck", "Verbraucher und Erzeuger: 8 1 Stck"}));

  // Outputs: only "gost" selects the GOST writer; the text export lays the bill out.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "hz-bill-outputs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  int counter = 0;
  EXPECT_EQ(ExportBillOfMaterials(L"GOST", CString((folder / "upper.txt").wstring().c_str()), nullptr, counter), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "upper.txt"));
  EXPECT_GT(ExportBillOfMaterials(L"TXT", CString((folder / "bill.txt").wstring().c_str()), nullptr, counter), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "bill.txt"));
  EXPECT_EQ(counter, 1);
  // With the user's "open export files" an export opens its own file through the framework's one
  // way, with the desktop's handler (no text editor, whatever is set).
  const bool open = GetOpenExportFileSetting();
  const CString editor = GetTextEditorSetting();
  SetOpenExportFileSetting(true);
  SetTextEditorSetting(L"/bin/sh");
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    const CString asd((folder / "bill.asd").wstring().c_str());
    EXPECT_EQ(ExportBillOfMaterials(L"ASD", asd, nullptr, counter), 8);
    ASSERT_EQ(driver.OpenedFiles().size(), 1u);
    EXPECT_EQ(driver.OpenedFiles()[0].path, asd);
    EXPECT_TRUE(driver.OpenedFiles()[0].program.IsEmpty());
  }
  SetTextEditorSetting(editor);
  SetOpenExportFileSetting(open);
  // An installation's name reaches the print as a value only.
  vxNetAnlage* installation = GetHzNetwork()->getAnlagen()[0];
  const CString name = installation->getDisplayName();
  installation->setDisplayName(L"Haus %s%n");
  AddBomReportData(installation, root, nullptr);
  EXPECT_EQ(root.GetChild(0)->GetValue(L"ANLAGE"), L"Haus %s%n");
  installation->setDisplayName(L"");
  AddBomReportData(installation, root, nullptr);
  EXPECT_EQ(root.GetChild(0)->GetValue(L"ANLAGE"), L"Unbenannte Anlage");
  installation->setDisplayName(name);
  std::filesystem::remove_all(folder);
  // A network without installations: nothing to print, a list node without groups.
  EXPECT_TRUE(CanPrintBillOfMaterials());
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  EXPECT_FALSE(CanPrintBillOfMaterials());
  AddBomReportData(nullptr, root, nullptr);
  ASSERT_EQ(root.GetChildCount(), 1);
  EXPECT_EQ(root.GetChild(0)->GetChildCount(), 0);
}

// The lookups over the calculated two-circuit drawing: radiator 65 sits in the second circuit's
// supply, 6B in the first's; the boiler's supply pipe 5E is on both flow paths.
TEST_F(HzCalculationCommandTest, LookupsOverTheCalculatedNetwork) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  CHzRodevuze* net = GetHzNetwork();
  ASSERT_NE(net, nullptr);
  vxNetAnlage* only = net->getAnlagen()[0];

  for (const bool independent : {true, false}) {
    vxNetBauteil* c = nullptr;
    vxNetTeilstrecke* section = nullptr;
    vxNetFliessweg* path = nullptr;
    vxNetAnlage* a = nullptr;
    ASSERT_TRUE(LocateHzBauteilById(L"65", c, section, path, a, independent)) << independent;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getId(), L"65");
    EXPECT_TRUE(section->containsBauteil(c));
    EXPECT_TRUE(path->containsTeilstrecke(section));
    EXPECT_EQ(a, only);
    // By its number the same radiator.
    vxNetBauteil* byNumber = nullptr;
    vxNetTeilstrecke* s2 = nullptr;
    vxNetFliessweg* p2 = nullptr;
    ASSERT_TRUE(LocateHzBauteilByNumber(c->getNumber(), byNumber, s2, p2, a, independent));
    EXPECT_EQ(byNumber, c);
  }
  // A given section and flow path that hold the pipe stay; the other flow path, which holds it too.
  vxNetBauteil* pipe = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetFliessweg* path = nullptr;
  vxNetAnlage* a = nullptr;
  ASSERT_TRUE(LocateHzBauteilById(L"5E", pipe, section, path, a, true));
  vxNetFliessweg* other = nullptr;
  for (INT_PTR i = 0; i < only->getFliesswege().GetSize(); ++i)
    if (only->getFliesswege()[i] != path && only->getFliesswege()[i]->containsTeilstrecke(section))
      other = only->getFliesswege()[i];
  ASSERT_NE(other, nullptr);
  vxNetTeilstrecke* kept = section;
  vxNetFliessweg* keptPath = other;
  ASSERT_TRUE(LocateHzBauteilById(L"5E", pipe, kept, keptPath, a, true));
  EXPECT_EQ(kept, section);
  EXPECT_EQ(keptPath, other);
  // Nothing found: the out values as they were.
  vxNetBauteil* none = nullptr;
  EXPECT_FALSE(LocateHzBauteilById(L"FFFF", none, kept, keptPath, a, true));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(keptPath, other);

  // The installations' own lookups.
  vxNetBauteil* c = nullptr;
  vxNetTeilstrecke* s = nullptr;
  vxNetFliessweg* p = nullptr;
  a = nullptr;
  EXPECT_TRUE(FindHzBauteilById(L"6B", a, c));
  EXPECT_EQ(a, only);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getId(), L"6B");
  vxNetBauteil* same = nullptr;
  EXPECT_TRUE(FindHzBauteilByNumber(c->getNumber(), a, same));
  EXPECT_EQ(same, c);
  EXPECT_TRUE(FindHzTeilstreckeByBauteilId(L"6B", a, s));
  EXPECT_TRUE(s && s->containsBauteil(c));
  vxNetTeilstrecke* third = nullptr;
  EXPECT_TRUE(FindHzTeilstreckeByNumber(3, a, third));
  EXPECT_TRUE(third && third->getNumber() == 3);
  for (const bool independent : {true, false}) {
    EXPECT_TRUE(FindHzFliesswegByBauteilId(L"6B", a, p, independent));
    EXPECT_TRUE(p && p->containsBauteil(c));
    vxNetFliessweg* second = nullptr;
    EXPECT_TRUE(FindHzFliesswegByNumber(2, a, second, independent));
    EXPECT_TRUE(second && second->getNumber() == 2);
  }
  a = nullptr;
  EXPECT_FALSE(FindHzBauteilById(L"FFFF", a, c));
  EXPECT_EQ(a, only);  // the last installation asked

  // Partners: none set, a partner on the same flow path, one on the other circuit's only.
  EXPECT_EQ(FindHzPartnerOnFlowPath(L"65"), nullptr);
  EXPECT_EQ(FindHzPartnerOnFlowPath(L"FFFF"), nullptr);
  vxNetBauteil* radiator = ModuleComponentPool()->findBauteil(L"65");
  ASSERT_NE(radiator, nullptr);
  // A drawn pipe of the radiator's own section (no virtual piece) as its partner.
  vxNetBauteil* neighbour = nullptr;
  for (vxNetBauteil* k : radiator->getTeilstrecke()->getBauteile())
    if (k != radiator && k->isRohr() && ModuleComponentPool()->findBauteil(k->getId()) == k) neighbour = k;
  ASSERT_NE(neighbour, nullptr);
  radiator->setLinkedHandle(neighbour->getId());
  EXPECT_EQ(FindHzPartnerOnFlowPath(L"65"), neighbour);
  radiator->setLinkedHandle(L"6B");
  EXPECT_EQ(FindHzPartnerOnFlowPath(L"65"), nullptr);
  radiator->setLinkedHandle(CString());
}

// The valve dialog's pick: a radiator is no general valve, nothing picked asks for one; the extra
// line of a fixed-resistance entry.
TEST_F(HzCalculationCommandTest, ValveDialogPickAndEntryNote) {
  initialise();
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.PickObject(L"65").Answer(IDOK, L"Das gewählte Element ist keine allgemeine Armatur!");
    driver.CancelPick().Answer(IDOK, L"Bitte eine Armatur auswählen!");
    EXPECT_TRUE(PickHzGeneralValve(nullptr).IsEmpty());
    EXPECT_TRUE(PickHzGeneralValve(nullptr).IsEmpty());
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  }
  // Boiler and pump take no valve: neither is given it, the message counts them.
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.PickObjects({L"5A", L"5F"})
        .Answer(IDOK, L"Die selektierte Armatur wurde 0 von 2 gewählten Bauteilen zugewiesen.");
    ArmaturSelection valve;
    AssignHzSelectedValve(nullptr, &valve);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  }
  ArmaturSelection entry;
  entry.nTyp = 4446;
  entry.sId = L"KEIN_DATENSATZ";
  EXPECT_TRUE(GetHzValveEntryNote(entry).IsEmpty());
  entry.nTyp = 4445;
  EXPECT_EQ(GetHzValveEntryNote(entry), L"\r\nKEIN_DATENSATZ");
  entry.sId.Empty();
  EXPECT_TRUE(GetHzValveEntryNote(entry).IsEmpty());
}

// The bill's text layout over rows of each kind: a group heading row prints its text alone, a
// spacer row a blank line, an article row its position, quantity, unit, number and text.
TEST_F(HzCalculationCommandTest, BillLayoutPrintsEachKindOfRow) {
  initialise();
  CPrintEngine* engine = GetBillOfMaterialsEngine();
  ASSERT_TRUE(UseModulePrintLayout(engine, L"TXT_Stueckliste.prx"));
  CDataTree root;
  CDataTree* list = root.AddChild(L"STUECKLISTE");
  list->AddValue(L"PROGRAM", L"Heizung");
  CDataTree* group = list->AddChild(L"GRUPPE");
  group->AddValue(L"INHALT", L"Rohrleitungen");
  StLEntry heading;
  heading.unit = L"_VT";
  heading.shortText = L"\nSystem A";
  StLEntry pipe;
  pipe.quantity = 2.5f;
  pipe.unit = L"m";
  pipe.manufacturer = L"Neutral";
  pipe.articleNumber = L"R-15";
  pipe.shortText = L"Rohr 15";
  AddBomLineData(1, *group, heading);
  AddBomLineData(2, *group, pipe);
  group->AddChild(L"ZEILE")->AddValue(L"KURZTEXT", L" ");
  AddBomLineData(3, *group, pipe);
  engine->SetDataPtr(&root);
  engine->WriteTempFile(-1);
  ASSERT_GT(engine->GetPageCount(), 0);
  std::vector<std::string> lines;
  for (const CString& line : engine->GetPageLines(0)) {
    CString l = line;
    l.TrimRight();
    lines.push_back(l.ToUtf8());
  }
  std::string all;
  for (const std::string& l : lines) all += l + "|";
  EXPECT_NE(all.find("|System A|    2      2.50 m      R-15               Rohr 15|"), std::string::npos) << all;
  EXPECT_NE(all.find("Rohr 15||    3      2.50 m"), std::string::npos) << all;
}

// One print row per kind of line.
TEST(HzBomLine, RowsByKindOfLine) {
  const struct {
    float quantity;
    const wchar_t* unit;
    const wchar_t* manufacturer;
    const wchar_t* text;
    int alternative;
    const char* row;  // POS|ANZAHL|EINHEIT|KURZTEXT|ARTNR|ALT
  } cases[] = {
      {2.0f, L"Stck", L"Neutral", L"Ventil", 0, "7|2|Stck|Ventil|A-1|"},
      {2.5f, L"m", L"Neutral", L"Rohr", 1, "7|2.50|m|Rohr|A-1|A"},
      {21.55f, L"m", L"Neutral", L"Rohr", 0, "7|21.55|m|Rohr|A-1|"},  // not 21.5 (one place)
      {0.0f, L"m", L"", L"Rohr", 0, "7||m|Rohr||"},
      {1.0f, L"Stck", L"Neutral", L"", 0, "7|1|Stck|Kein Kurztext verfügbar|A-1|"},
      {3.0f, L"_VT", L"Neutral", L"Überschrift", 0, "|||Überschrift||"},
  };
  for (const auto& c : cases) {
    StLEntry line;
    line.quantity = c.quantity;
    line.unit = c.unit;
    line.manufacturer = c.manufacturer;
    line.articleNumber = L"A-1";
    line.shortText = c.text;
    line.alternative = c.alternative;
    CDataTree node;
    AddBomLineData(7, node, line);
    ASSERT_EQ(node.GetChildCount(), 1);
    const CDataTree* row = node.GetChild(0);
    std::string got = row->GetValue(L"POS").ToUtf8();
    for (const wchar_t* key : {L"ANZAHL", L"EINHEIT", L"KURZTEXT", L"ARTNR", L"ALT"})
      got += "|" + row->GetValue(key).ToUtf8();
    EXPECT_EQ(got, c.row) << CString(c.text).ToUtf8();
  }
}

// The pipe tables over the calculated drawing: Cancel keeps the network state (3, material
// determined); OK lowers it to captured (1) and keeps the defaults the dialog showed.
TEST_F(HzCalculationCommandTest, PipeTablesOkLowersTheStateCancelKeepsIt) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  ASSERT_EQ(configuration().netState, 3);
  const CString rigid = configuration().defaultRigidPipeSystem;
  driver.ExpectDialog(220).Press(IDCANCEL);
  ASSERT_EQ(start(L"HEIZPIPETAB", nullptr), 1);
  EXPECT_EQ(configuration().netState, 3);
  driver.ExpectDialog(220).Press(IDOK);
  ASSERT_EQ(start(L"HEIZPIPETAB", nullptr), 1);
  EXPECT_EQ(configuration().netState, 1);
  EXPECT_EQ(configuration().defaultRigidPipeSystem, rigid);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The note on missing joining fittings only in the drawing's master mode: a warning of level 50
// naming the component and both connection articles, merged with an equal one; nothing without the
// mode or without a component.
TEST_F(HzCalculationCommandTest, MissingFittingNoteOnlyInMasterMode) {
  initialise();
  ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
  vxNetBauteil* pump = nullptr;
  for (vxNetAnlage* a : GetHzNetwork()->getAnlagen())
    for (vxNetTeilstrecke* s : a->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile())
        if (c->getTypeCode() == 201) pump = c;
  ASSERT_NE(pump, nullptr);
  vxReportUtil& reports = *GetHzNetwork()->getReports();
  const INT_PTR before = reports.GetSize();
  EXPECT_EQ(ReportMissingFittingMaterial(pump, 0, 0), 0);
  ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"VX3D_RIDAZOMODE", 1, 2), 0);
  EXPECT_EQ(ReportMissingFittingMaterial(nullptr, 0, 0), 0);
  EXPECT_EQ(ReportMissingFittingMaterial(pump, 0, 0), 1);
  EXPECT_EQ(ReportMissingFittingMaterial(pump, 0, 0), 1);
  ASSERT_EQ(reports.GetSize(), before + 1);
  const auto* note = reports[before];
  EXPECT_NE(note->getFullText().Find(L"DEBUG Hinweis Material"), -1) << note->getFullText().GetString();
  EXPECT_EQ(note->kind, 1);
  EXPECT_EQ(note->level, 50);
  EXPECT_NE(note->text.Find(pump->getDisplayName() + L" Nr. "), -1) << note->text.str().GetString();
  EXPECT_NE(note->text.Find(L"Es konnten nicht alle notwendigen Reduzierungen/ \u00dcberg\u00e4nge/ Formteile"), -1);
  cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"VX3D_RIDAZOMODE", 0, 2);
}

}  // namespace
