// The module's remaining entry in the real host on the house drawing: the
// access object, the print themes, the pipe systems of picked pipes, the copy
// and reset of component records, the legacy balancing valves and the one
// list of manufacturer systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StubCadWrapper.h"
#include "PipeTab/PipeTabDlg.h"
#include "PotableHostFixture.h"
#include "netcommon/TecEntryChooser.h"
#include "netframework/DrawingVariableList.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/vxNetAnschluss.h"
#include "netframework/PrintThemes.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetObject.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/BauteilCommands.h"
#include "potablenet/ModuleAccess.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/UsageUnitSums.h"
#include "potablenet/WaterProperties.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PipeSystems.h"
#include "potablenet/PrintThemeRegistration.h"
#include "reports/ModuleReportPrint.h"
#include "potablenet/ProjectData.h"
#include "sizing/KdNetTrinkw.h"
#include "vdiparts/Armatur.h"
#include "vdiparts/ArmaturContainer.h"

namespace {

using vxVDIArmaturen::vxArmaturDross;
using vxVDIArmaturen::vxArmaturenModell;
using vxVDIArmaturen::vxArmaturThermoDross;

class ComponentCommandsTest : public CopiedRootFixture {
 protected:
  bool captureInBatch() {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return CaptureNetwork();
  }

  // The first drawn pipe of the pool that lies in a section with at least
  // `pipes` pipes.
  TwRohr* pipeInSection(int pipes = 1) {
    vxNetBauteilIterator it(ModuleComponentPool());
    for (vxNetBauteil* b = it.first(); b; b = it.next()) {
      auto* pipe = dynamic_cast<TwRohr*>(b);
      if (!pipe || pipe->getVirtualOrigin()) continue;
      vxNetTeilstrecke* s = GetNetContainer()->findTeilstreckeOf(pipe);
      int count = 0;
      for (INT_PTR i = 0; s && i < s->getBauteilCount(); ++i)
        count += dynamic_cast<TwRohr*>(s->getBauteilAt(i)) ? 1 : 0;
      if (count >= pipes) return pipe;
    }
    return nullptr;
  }

  vxNetBauteil* firstOfType(int32_t type) {
    vxNetBauteilIterator it(ModuleComponentPool());
    for (vxNetBauteil* b = it.first(); b; b = it.next())
      if (b->getTypeCode() == type && !b->getVirtualOrigin()) return b;
    return nullptr;
  }
};

// The access object is the module's once it is initialised, and sees the
// captured network: the connection display lists a pipe's two connections,
// the module object sees its kinds and its label reference.
TEST_F(ComponentCommandsTest, AccessObjectSeesTheCapturedNetwork) {
  CNetModuleAccess* access = GetNetModuleAccess();
  ASSERT_EQ(access, &GetTwModuleAccess());
  EXPECT_FALSE(access->isNetworkCaptured());
  NetSnapshot empty;
  EXPECT_FALSE(access->snapshotNetwork(empty));

  ASSERT_TRUE(captureInBatch());
  EXPECT_TRUE(access->isNetworkCaptured());
  NetSnapshot net;
  ASSERT_TRUE(access->snapshotNetwork(net));
  EXPECT_EQ(net.components.size(), static_cast<size_t>(ModuleComponentPool()->getBauteile().GetSize()));
  EXPECT_FALSE(net.installations.empty());

  TwRohr* pipe = pipeInSection();
  ASSERT_NE(pipe, nullptr);
  ASSERT_EQ(pipe->getAnschlussCount(), 2);
  driver.PickObject(pipe->getId()).Answer(IDOK, L"Anschlussindex: 0").Answer(IDOK, L"Anschlussindex: 1").CancelPick();
  EXPECT_EQ(start(L"SHOWFLOWSTATE"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  CKdNetTrinkw& module = GetKdNetTrinkw();
  vxNetBauteil* consumer = firstOfType(BT_VERBRAUCHER);
  ASSERT_NE(consumer, nullptr);
  EXPECT_TRUE(module.isBauteilKind(consumer, 1));  // a network end
  EXPECT_FALSE(module.isBauteilKind(pipe, 1));
  CString label;
  EXPECT_FALSE(module.getLabelRef(consumer->getId(), label));
  ASSERT_TRUE(module.setLabelRef(consumer->getId(), pipe->getId()));  // any element of the drawing
  ASSERT_TRUE(module.getLabelRef(consumer->getId(), label));
  EXPECT_EQ(label, pipe->getId());

  ResetModuleForTest();
  EXPECT_EQ(GetNetModuleAccess(), nullptr);
}

// The themes of the real host (kind 1): no "Base", no "Material"; the
// firm's theme only for its firm; a second registration adds nothing.
TEST_F(ComponentCommandsTest, ThemesOfTheEditorlessHost) {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  auto count = [&registry](const wchar_t* key, const wchar_t* name = nullptr) {
    int n = 0;
    for (const auto& r : registry.Records())
      if (r->mainThemeKey == key && (!name || r->name == name)) ++n;
    return n;
  };
  // Another firm's start in this process may have registered its theme.
  const bool firmThemeBefore = count(L"Protokolle", L"Werkstoffanfrage") > 0;
  registry.RemoveSubTheme(L"Protokolle", L"Werkstoffanfrage");
  EXPECT_EQ(count(L"Base"), 0);
  EXPECT_EQ(count(L"Material"), 0);
  EXPECT_EQ(count(L"Trinkwasser", L"Fließwegdruckbilanz nach benannten Strängen"), 1);
  EXPECT_EQ(count(L"Zirkulation"), 6);
  EXPECT_EQ(count(L"Protokolle"), 9);
  EXPECT_EQ(count(L"Protokolle", L"Werkstoffanfrage"), 0);
  EXPECT_TRUE(logHas(L"Druckthemen:"));
  // The circulation reports are built but not offered without a calculated network.
  for (const auto& r : registry.Records())
    if (r->mainThemeKey == L"Zirkulation") {
      EXPECT_FALSE(r->Applies());
      EXPECT_NE(r->begin, nullptr);
      EXPECT_EQ(r->outputFormats, L"TXT|Textdatei-Export;");
    }
  EXPECT_EQ(RegisterPrintThemes(), 0);

  struct Firm {
    const wchar_t* key;
    int added;
  };
  for (const Firm& f : {Firm{L"KALDR", 0}, Firm{L"HARNEK", 1}, Firm{L"HARNEK", 0}}) {
    GetModuleProfile().firmKey = f.key;
    EXPECT_EQ(RegisterPrintThemes(), f.added) << CString(f.key).ToUtf8();
  }
  EXPECT_EQ(count(L"Protokolle", L"Werkstoffanfrage"), 1);
  if (!firmThemeBefore) registry.RemoveSubTheme(L"Protokolle", L"Werkstoffanfrage");
}

// A host with an editor (kind 0) in region RUS: "Base" from the framework,
// "Material" with the six bill formats. What the test added goes again.
TEST_F(ComponentCommandsTest, ThemesOfAnEditorHostInRegionRus) {
  class EditorHost : public StubCadWrapper {
   public:
    int getHostType() override { return 0; }
  } editor;
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  PrintThemeRegistryRestore restore;

  CADWrapper* real = CadInterface::Get();
  CadInterface::Set(&editor);
  CLocalizer::instance()->changeRegionTo(L"RUS");
  RegisterPrintThemes();
  CLocalizer::instance()->changeRegionTo(L"DEU");
  CadInterface::Set(real);

  const PRINTINFO_DATA* bill = nullptr;
  int base = 0, material = 0;
  for (const auto& r : registry.Records()) {
    base += r->mainThemeKey == L"Base" ? 1 : 0;
    material += r->mainThemeKey == L"Material" ? 1 : 0;
    if (r->name == L"Stückliste") bill = r.get();
  }
  EXPECT_EQ(base, 2);
  EXPECT_EQ(material, 2);
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(
      bill->outputFormats,
      L"TXT|Textdatei-Export;XLS|Excel-Export;ASD|ASD-Export;UGS|UGS-Export;D81|GAEB-Export;gost|GOST-Stückliste;");
  EXPECT_EQ(SplitOutputFormats(BillOfMaterialFormats(false)).size(), 5u);
}

// Pipe systems of a picked pipe's section: the dialog's choice goes to the
// section's pipes of its kind, the records are saved, the state drops to 1;
// a pick without pipes says so and changes nothing.
TEST_F(ComponentCommandsTest, PipeSystemsOfPickedSections) {
  ASSERT_TRUE(captureInBatch());
  TwRohr* pipe = pipeInSection();
  ASSERT_NE(pipe, nullptr);
  vxNetTeilstrecke* section = GetNetContainer()->findTeilstreckeOf(pipe);
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (auto* p = dynamic_cast<TwRohr*>(section->getBauteilAt(i))) p->setRohrsystemIndex(-1);
  settings().networkState = 3;

  vxNetBauteil* consumer = firstOfType(BT_VERBRAUCHER);
  ASSERT_NE(consumer, nullptr);
  driver.PickObjects({consumer->getId()}).Answer(IDOK, L"Kein gültiges Rohrbauteil gewählt.");
  EXPECT_EQ(start(L"1988BAMATERIAL"), 1);
  EXPECT_EQ(settings().networkState, 3);
  EXPECT_EQ(pipe->getRohrsystemIndex(), -1);

  driver.PickObjects({pipe->getId(), pipe->getId()}).ExpectDialog(CPipeTabDlg::IDD).Press(IDOK).CancelPick();
  EXPECT_EQ(start(L"1988BADEFINIEREN"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  const CString chosen = pipe->isPolyline() ? settings().defaultFlexiblePipeSystem : settings().defaultRigidPipeSystem;
  ASSERT_FALSE(chosen.IsEmpty());
  EXPECT_EQ(GetRohrsystemNameByIndex(pipe->getRohrsystemIndex()), chosen);
  EXPECT_EQ(settings().networkState, 1);
  // Saved: a component read from the element has the index too.
  std::unique_ptr<vxNetBauteil> read(CreateBauteilFromElement(GetBauteilFactoryMap(), pipe->getId(), false));
  ASSERT_NE(dynamic_cast<TwRohr*>(read.get()), nullptr);
  EXPECT_EQ(static_cast<TwRohr*>(read.get())->getRohrsystemIndex(), pipe->getRohrsystemIndex());
}

// The change of one section offers only the picked pipe's kind: a flexible
// pipe of the section keeps its system when a rigid one is chosen.
TEST_F(ComponentCommandsTest, SectionChangeKeepsTheOtherKind) {
  ASSERT_TRUE(captureInBatch());
  TwRohr* pipe = pipeInSection(2);
  ASSERT_NE(pipe, nullptr);
  vxNetTeilstrecke* section = GetNetContainer()->findTeilstreckeOf(pipe);
  TwRohr* flexible = nullptr;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (auto* p = dynamic_cast<TwRohr*>(section->getBauteilAt(i)); p && p != pipe && !p->getVirtualOrigin()) {
      flexible = p;
      break;
    }
  ASSERT_NE(flexible, nullptr);
  flexible->setPolyline(true);
  flexible->setRohrsystemIndex(-1);
  pipe->setPolyline(false);
  pipe->setRohrsystemIndex(-1);
  settings().networkState = 3;
  driver.ExpectDialog(CPipeTabDlg::IDD).Press(IDOK);
  ChangeSectionPipeSystem(nullptr, pipe);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(GetRohrsystemNameByIndex(pipe->getRohrsystemIndex()), settings().defaultRigidPipeSystem);
  EXPECT_EQ(flexible->getRohrsystemIndex(), -1);
  EXPECT_EQ(settings().networkState, 1);
  // A cancelled dialog changes nothing.
  pipe->setRohrsystemIndex(-1);
  driver.ExpectDialog(CPipeTabDlg::IDD).Press(IDCANCEL);
  ChangeSectionPipeSystem(nullptr, pipe);
  EXPECT_EQ(pipe->getRohrsystemIndex(), -1);
}

// Copy from an origin pipe onto a picked one keeps the target's own values
// and drops its label references of another kind; a reset counts what it
// found; a copy onto nothing of the kind rolls back.
TEST_F(ComponentCommandsTest, CopyAndResetOfComponentRecords) {
  ASSERT_TRUE(captureInBatch());
  TwRohr* origin = pipeInSection();
  ASSERT_NE(origin, nullptr);
  TwRohr* target = nullptr;
  vxNetBauteilIterator it(ModuleComponentPool());
  for (vxNetBauteil* b = it.first(); b; b = it.next())
    if (auto* p = dynamic_cast<TwRohr*>(b);
        p && p != origin && !p->getVirtualOrigin() && GetNetContainer()->findTeilstreckeOf(p) &&
        GetNetContainer()->findTeilstreckeOf(p) != GetNetContainer()->findTeilstreckeOf(origin)) {
      target = p;
      break;
    }
  ASSERT_NE(target, nullptr);
  origin->setFixedLength(2500.0);
  origin->saveXData(ComponentRecordKinds());
  target->setFixedLength(1200.0);
  target->addLabelRef(origin->getId(), CString());
  target->addLabelRef(origin->getId(), L"DN");
  target->setNumber(42);
  target->saveXData(ComponentRecordKinds());

  struct Case {
    int copyPar2;
    double length;  // the target's fixed length after the copy
  };
  for (const Case& c : {Case{1, 2500.0}, Case{0, 1200.0}}) {
    settings().parameterCopy.copyPar2 = c.copyPar2;
    settings().parameterCopy.allComponents = 0;
    settings().parameterCopy.save();
    driver.PickObject(origin->getId())
        .PickObjects({target->getId()})
        .Answer(IDOK, L"1 Bauteile von 1 gewählten Bauteilen wurden überschrieben.");
    EXPECT_EQ(start(L"1988BACOPY"), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_DOUBLE_EQ(target->getLength(), c.length) << c.copyPar2;
    EXPECT_EQ(target->getNumber(), 42);
    EXPECT_EQ(target->getLabelRef(CString()), origin->getId());
    EXPECT_EQ(target->getLabelRef(L"DN"), CString());
    EXPECT_EQ(target->getRohrsystemIndex(), origin->getRohrsystemIndex());
    target->setFixedLength(1200.0);
    target->saveXData(ComponentRecordKinds());
  }

  vxNetBauteil* consumer = firstOfType(BT_VERBRAUCHER);
  ASSERT_NE(consumer, nullptr);
  driver.PickObject(origin->getId())
      .PickObjects({consumer->getId()})
      .Answer(IDOK, L"0 Bauteile von 1 gewählten Bauteilen wurden überschrieben.");
  EXPECT_EQ(start(L"1988BACOPYSEL"), 1);

  driver.PickObjects({target->getId(), consumer->getId()})
      .Answer(IDOK, L"2 Bauteile von 2 gewählten Bauteilen wurden zurückgesetzt.");
  EXPECT_EQ(start(L"1988BARESETSEL"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(target->getNumber(), 42);
  EXPECT_EQ(target->getLabelRef(CString()), origin->getId());
}

// Connection data: the user catalogue's message comes first, whatever the
// state; before material was determined the state's message; then picks.
// Classification of lines only: the message, then the next selection.
TEST_F(ComponentCommandsTest, ConnectionDataAndClassificationMessages) {
  ASSERT_TRUE(captureInBatch());
  const CString catalogue = settings().catalogueKey;
  struct Case {
    const wchar_t* catalogue;
    int state;
    const wchar_t* message;  // null: the pick prompt
  };
  const Case cases[] = {
      {L"USER", 4, L"Anschlussdaten lassen sind nur bei Herstellerdaten anpassen."},
      {L"USER", 0, L"Anschlussdaten lassen sind nur bei Herstellerdaten anpassen."},
      {L"NORMROHR", 3, L"Anschlussdaten können erst dann bearbeitet werden"},
      {L"NORMROHR", 4, nullptr},
  };
  for (const Case& c : cases) {
    settings().catalogueKey = c.catalogue;
    settings().networkState = c.state;
    if (c.message)
      driver.Answer(IDOK, c.message);
    else
      driver.CancelPick();
    EXPECT_EQ(start(L"1988BAANSCHLUESSE"), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << c.catalogue << " " << c.state;
    EXPECT_EQ(settings().networkState, c.state);
  }
  settings().catalogueKey = catalogue;

  TwRohr* pipe = pipeInSection();
  ASSERT_NE(pipe, nullptr);
  settings().networkState = 1;
  driver.PickObjects({pipe->getId()})
      .Answer(IDOK, L"Keines der gewählten Bauteile konnte klassifiziert werden.")
      .CancelPick();
  EXPECT_EQ(start(L"1988BAKLASSIFIZIEREN"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().networkState, 1);  // nothing confirmed: the network stays

  // A block is offered; the mapping confirmed, the network must be captured again.
  vxNetBauteil* consumer = firstOfType(BT_VERBRAUCHER);
  ASSERT_NE(consumer, nullptr);
  driver.PickObjects({consumer->getId()}).ExpectDialog(CTecEntryChooser::IDD).Press(IDOK).CancelPick();
  EXPECT_EQ(start(L"1988BAKLASSIFIZIEREN"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().networkState, 0);
  EXPECT_EQ(ModuleComponentPool()->getBauteile().GetSize(), 0);
}

// A valve assigned to a selection that takes it nowhere: 0 of n, and the
// records stay as they were.
TEST_F(ComponentCommandsTest, ValveAssignedToNoneOfTheSelection) {
  ASSERT_TRUE(captureInBatch());
  vxNetBauteil* consumer = firstOfType(BT_VERBRAUCHER);
  ASSERT_NE(consumer, nullptr);
  ARMATUR valve;
  valve.nId = 1;
  valve.nTyp = AT_STRANGVENTIL;
  driver.PickObjects({consumer->getId()})
      .Answer(IDOK, L"Die selektierte Armatur wurde 0 von 1 gewählten Bauteilen zugewiesen.");
  AssignArmaturToSelection(nullptr, &valve);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // Nothing selected: no message.
  driver.CancelPick();
  AssignArmaturToSelection(nullptr, &valve);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// Legacy balancing valves come into the valve container with their curves
// (a pair that is no number is skipped and logged); the next save of the
// settings empties the legacy variables and keeps the models.
TEST_F(ComponentCommandsTest, LegacyBalancingValvesAreTakenOver) {
  const CString strv =
      L"CON { VER = \"1\"; HER { NAM = \"Hersteller A\"; MMD = \"HA\"; MOD { X = \"Modell S:3\"; AUS { X = "
      L"\"Standard\"; DRO { X = \"A-15:t:15:90.0:0:1.5:0:2.5\"; KVW = \"0.5;1.0;1.6\"; KVE = \"1;2;3\"; } "
      L"DRO { X = \"A-20:t:20:90.0:0:1.5:0:4.0\"; KVW = \"0.8;x\"; KVE = \"1;2\"; } } } } }";
  const CString tstrv =
      L"CON { VER = \"1\"; HER { NAM = \"Hersteller B\"; MMD = \"HB\"; MOD { X = \"Modell T:1\"; AUS { X = "
      L"\"Standard\"; TST { X = \"T-15:t:15:90.0:0:1.0:0:1.2\"; EIN { X = \"55:5\"; KVW = \"0.4;0.2\"; TZW = "
      L"\"50;60\"; } EIN { X = \"60:5\"; KVW = \"0.5;0.3\"; TZW = \"55;65\"; } } } } } }";
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_STRV", strv, 0), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_TSTRV", tstrv, 0), 0);
  ASSERT_TRUE(ReloadProjectData(nullptr));

  TwArmaturContainer& valves = TwArmaturContainer::instance();
  const vxArmaturenModell* balancing = nullptr;
  const vxArmaturenModell* thermostatic = nullptr;
  for (int i = 0; i < valves.getLocalCount(); ++i) {
    const vxArmaturenModell* m = valves.getLocalAt(i);
    if (m->getModelType() == L"Modell S") balancing = m;
    if (m->getModelType() == L"Modell T") thermostatic = m;
  }
  ASSERT_NE(balancing, nullptr);
  EXPECT_EQ(balancing->getManufacturer(), L"Hersteller A");
  EXPECT_EQ(balancing->getArmaturenTyp(), AT_STRANGVENTIL);
  EXPECT_EQ(balancing->getArmaturTyp(), vxVDIArmaturen::AT_1702);
  ASSERT_EQ(balancing->getArmaturCount(), 2);
  const auto* dn15 = dynamic_cast<const vxArmaturDross*>(balancing->getArmaturAt(0));
  ASSERT_NE(dn15, nullptr);
  EXPECT_EQ(dn15->getDN(), 15);
  EXPECT_EQ(dn15->getAusfuehrung(), L"Standard");
  EXPECT_DOUBLE_EQ(dn15->getKvs(), 2.5);
  EXPECT_FLOAT_EQ(dn15->m_fKvThermDesinf, 2.5f);
  EXPECT_EQ(dn15->m_sEinstellEinheit, L"Einstellwert");
  EXPECT_EQ(dn15->m_kurveDross.getUnitY(), L"Einstellwert");
  const float curve[][2] = {{1, 0.5f}, {2, 1.0f}, {3, 1.6f}};  // setting, kv
  ASSERT_EQ(dn15->m_kurveDross.getSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(dn15->m_kurveDross.getAt(i).x, curve[i][0]) << i;
    EXPECT_FLOAT_EQ(dn15->m_kurveDross.getAt(i).y, curve[i][1]) << i;
  }
  const auto* dn20 = dynamic_cast<const vxArmaturDross*>(balancing->getArmaturAt(1));
  ASSERT_NE(dn20, nullptr);
  EXPECT_EQ(dn20->m_kurveDross.getSize(), 1);  // "x" is skipped
  EXPECT_TRUE(logHas(L"ist keine Zahl, übergangen"));

  ASSERT_NE(thermostatic, nullptr);
  EXPECT_EQ(thermostatic->getArmaturTyp(), vxVDIArmaturen::AT_1703);
  const auto* t = dynamic_cast<const vxArmaturThermoDross*>(thermostatic->getArmaturAt(0));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->m_kurven.size(), 2u);
  EXPECT_EQ(t->m_kurven[0].getEinstellung(), L"55");
  ASSERT_EQ(t->m_kurven[1].getSize(), 2);
  EXPECT_FLOAT_EQ(t->m_kurven[1].getAt(1).x, 65.0f);
  EXPECT_FLOAT_EQ(t->m_kurven[1].getAt(1).y, 0.3f);
  // The catalogue knows them: a reference to the valve finds it.
  ARMATUR ref;
  ref.nId = dn15->getId();
  EXPECT_NE(valves.getArmatur(ref), nullptr);

  settings().saveToDrawing();
  EXPECT_EQ(textVar(L"TW_STRV"), L"");
  EXPECT_EQ(textVar(L"TW_TSTRV"), L"");
  ASSERT_TRUE(ReloadProjectData(nullptr));
  int kept = 0;
  for (int i = 0; i < valves.getLocalCount(); ++i) kept += valves.getLocalAt(i)->getModelType() == L"Modell S" ? 1 : 0;
  EXPECT_EQ(kept, 1);
}

// One list of manufacturer systems: a drawing with only the older variable
// gives its entries over once; the list survives save and reopen.
TEST_F(ComponentCommandsTest, OneManufacturerSystemsList) {
  ASSERT_NE(cad->storeStringVariable(kTW, L"HERSTELLER_SYSTEME_1988", L"", 0), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, kOlderManufacturerSystemsVariable, L"Alt A|Alt B", 0), 0);
  ASSERT_TRUE(ReloadProjectData(nullptr));
  EXPECT_EQ(GetRohrsystemNameByIndex(0), L"Alt A");
  EXPECT_EQ(GetRohrsystemNameByIndex(1), L"Alt B");
  const int32_t added = AddRohrsystemName(L"Neu C");
  EXPECT_EQ(GetRohrsystemNameByIndex(added), L"Neu C");
  CDrawingVariableList stored(L"HERSTELLER_SYSTEME_1988");
  stored.Load();
  EXPECT_EQ(stored.GetAt(added), L"Neu C");
  EXPECT_EQ(stored.GetAt(0), L"Alt A");

  ASSERT_TRUE(saveAndReopen());
  ASSERT_TRUE(ReloadProjectData(nullptr));
  EXPECT_EQ(GetRohrsystemNameByIndex(0), L"Alt A");
  EXPECT_EQ(GetRohrsystemNameByIndex(added), L"Neu C");
}

// The sums over a section's usage-unit map, with keys the settings' list
// does and does not hold.
TEST_F(ComponentCommandsTest, UsageUnitSumsOfASection) {
  vxNetTeilstrecke::UsageUnitData data;
  data.counts = {{0, 2}, {1, 3}, {4, 5}};
  data.values[7] = 1.5;
  auto& map = settings().getNutzungseinheiten().getBuildTypeMap();
  const auto saved = map;
  map = {{10, 0}, {10, 4}, {11, 2}, {12, 9}};
  struct Case {
    int32_t key;
    int32_t sum;
  };
  for (const Case& c : {Case{10, 7}, Case{11, 0}, Case{12, 0}, Case{99, 0}})
    EXPECT_EQ(SumUsageUnitValues(data, c.key), c.sum) << c.key;
  EXPECT_EQ(SumMapValues(data), 10);
  EXPECT_TRUE(MapContainsKey(data, 4));
  EXPECT_FALSE(MapContainsKey(data, 2));
  EXPECT_EQ(MapValueOrZero(data, 1), 3);
  EXPECT_EQ(MapValueOrZero(data, 2), 0);
  ResetUsageUnitRecord(data);
  EXPECT_EQ(SumMapValues(data), 0);
  EXPECT_EQ(data.values[7], 0.0);
  map = saved;
}

}  // namespace

namespace {

// Pipe-type names by standard, the two scalings and the zeros moved behind.
TEST_F(ComponentCommandsTest, PipeTypeNamesAndSmallHelpers) {
  struct Name {
    int code;
    int standard;
    const wchar_t* text;
  };
  const Name names[] = {
      {8, 5, L"TWZ"},  {8, 4, L"PWH-C"}, {1, 0, L"TWK"},  {1, 3, L"PWC"},   {3, 9, L"PWM"},
      {32, 2, L"TWR"}, {32, 6, L"R"},    {34, 1, L"TWW"}, {64, 5, L"TWZK"}, {64, 7, L"PWC-C"},
      {4, 3, L""},     {1, 10, L""},     {1, -1, L""},
  };
  for (const Name& n : names)
    EXPECT_EQ(GetLeitungstypText(n.code, n.standard), CString(n.text)) << n.code << " " << n.standard;
  EXPECT_EQ(GetMediumText(4), L"-");
  EXPECT_EQ(GetMediumText(64), L"Zirkulation (kalt)");

  EXPECT_DOUBLE_EQ(ScaleByRatio(2.0, 4.0, 10.0), 5.0);
  EXPECT_EQ(ScaleByRatio(2.0, 0.0, 10.0), 0.0);
  EXPECT_DOUBLE_EQ(ScaleByCelsiusRatio(10.0, 333.15, 353.15), 10.0 * 60.0 / 80.0);
  EXPECT_EQ(ScaleByCelsiusRatio(10.0, 0.0, 353.15), 0.0);
  int32_t values[] = {0, 5, 0, 7};
  EXPECT_EQ(MoveZerosToEnd(values, 4), 3);
  EXPECT_EQ(std::vector<int32_t>(std::begin(values), std::end(values)), (std::vector<int32_t>{5, 7, 0, 0}));
  int32_t one[] = {0};
  EXPECT_EQ(MoveZerosToEnd(one, 1), 0);
}

// The pipe next to a component: a fitting between two pipes gives the one on
// its first connection; a manifold with five connections gives none.
TEST_F(ComponentCommandsTest, AdjacentPipeOfAComponent) {
  auto make = [](int16_t type) {
    return std::unique_ptr<vxNetBauteil>(CreateBauteilByType(GetBauteilFactoryMap(), type, CString()));
  };
  auto link = [](vxNetBauteil& a, vxNetBauteil& b) {
    auto* ca = new vxNetAnschluss;
    auto* cb = new vxNetAnschluss;
    a.addAnschluss(ca);
    b.addAnschluss(cb);
    ca->connected = &b;
    cb->connected = &a;
  };
  auto first = make(BT_ROHR), second = make(BT_ROHR), fitting = make(BT_FORMSTUECK);
  ASSERT_TRUE(first && second && fitting);
  link(*fitting, *first);
  link(*fitting, *second);
  EXPECT_EQ(FindAdjacentPipe(fitting.get()), first.get());
  EXPECT_EQ(FindAdjacentPipe(first.get()), first.get());

  auto manifold = make(BT_VERTEILER);
  std::vector<std::unique_ptr<vxNetBauteil>> pipes;
  for (int i = 0; i < 5; ++i) {
    pipes.push_back(make(BT_ROHR));
    link(*manifold, *pipes.back());
  }
  EXPECT_EQ(FindAdjacentPipe(manifold.get()), nullptr);
  // The links go before the components: none outlives its neighbour's pointer.
  for (auto* c : {first.get(), second.get(), fitting.get(), manifold.get()})
    for (int i = 0; i < c->getAnschlussCount(); ++i) c->getAnschlussAt(i)->connected = nullptr;
  for (auto& p : pipes)
    for (int i = 0; i < p->getAnschlussCount(); ++i) p->getAnschlussAt(i)->connected = nullptr;
}

}  // namespace
