// The gas main dialog, the runners and the component commands on the calculated house, scripted as
// a user works them: every button reaching its dialog, the output by network state, the
// calculation without a second capture, classification and pipe systems of picked objects, the
// data dialog of a component not captured, the copy of records (the drawing read back by ezdxf),
// the component list's options, the manufacturer; pictures of the dialogs opened by PIL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <PipeTab/DimTab.h>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <afx/ui/keyboard.h>
#include <corebase/HelpManager.h>
#include <matdb/matdb.h>
#include <netframework/AnlagenZubehoer.h>
#include <netframework/CatalogList.h>
#include <netframework/NetPrintDialog.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/TecEntryChooser.h>

#include "GasHostFixture.h"
#include "ShellOutput.h"
#include "ForwardingCadWrapper.h"
#include "gaspipe/GasArtDlg.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCalculationDlg.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasCommands.h"
#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "gaspipe/GasMainDialogs.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

constexpr CADWrapper::enModuletype kGasNumber = CADWrapper::MODULE_GAS;

// The real host answering the host kind of the test.
class GasCommandHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  int getHostType() override { return kind; }
  // The drawing type the host reports; -1: the real host's.
  int getDrawingType() override { return drawingType >= 0 ? drawingType : ForwardingCadWrapper::getDrawingType(); }
  // The objects selected before a command (every call answers them).
  int getPreselectedObjects(CStringArray& handles, const CStringList&) override {
    handles.RemoveAll();
    for (const CString& h : preselected) handles.Add(h);
    return static_cast<int>(handles.GetSize());
  }
  int kind = 0;
  int drawingType = -1;
  std::vector<CString> preselected;
};

std::string CmdText(const CString& text) { return std::string(CStringA(text).GetString()); }
bool CmdHasPython(const char* module) {
  return std::system(("/usr/bin/python3 -c 'import " + std::string(module) + "' 2>/dev/null").c_str()) == 0;
}

// A reference at x on the layer of a block no mapping knows, its connection attributes "P1" and
// "P2" 100 either side; its handle.
CString InsertUnmappedBlock(const wchar_t* name, double x, const CString& layer) {
  AcDbDatabase* db = HostBridgeInterface::curDb();
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return CString();
  auto* record = new AcDbBlockTableRecord;
  record->setName(name);
  AcDbObjectId bid;
  table->add(bid, record);
  std::vector<AcDbAttributeDefinition*> defs;
  for (const auto& [at, tag] : {std::pair{-100.0, L"P1"}, std::pair{100.0, L"P2"}}) {
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(at, 0, 0), L"", tag, tag);
    record->appendAcDbEntity(def);
    defs.push_back(def);
  }
  table->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, 0, 0), bid);
  ref->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId rid;
  ms->appendAcDbEntity(rid, ref);
  ms->close();
  for (AcDbAttributeDefinition* def : defs) {
    auto* att = new AcDbAttribute;
    att->setAttributeFromBlock(def, ref->blockTransform());
    ref->appendAttribute(att);
    att->close();
    def->close();
  }
  record->close();
  ref->close();
  return CString(rid.handle().ascii().c_str());
}

}  // namespace

class GasCommands : public GasHostFixture {
 protected:
  void SetUp() override {
    ReleaseModule();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openDrawing(std::string(VX_FIXTURES_DIR) + "/gas_house.dxf"));
    ASSERT_TRUE(InitializeModule(false));
    vxNetContainer::setMappingDialogAllowed(false);
    ASSERT_TRUE(CaptureGasNetwork());
    gas().calculate();
    ASSERT_GE(gas().getNetState(), 10);
    m_host = std::make_unique<GasCommandHost>(cad);
    CadInterface::Set(m_host.get());
  }
  void TearDown() override {
    vxNetContainer::setMappingDialogAllowed(true);
    if (m_host) CadInterface::Set(cad);
    ReleaseModule();
    GetNetApplication()->deleteContainers();
    GasHostFixture::TearDown();
    m_scope.reset();
  }
  vxGasNetContainer& gas() { return *GetGasNetContainer(); }
  // The handles of the house's components of a kind: pipes or blocks.
  std::vector<CString> handles(bool pipes) {
    std::vector<CString> out;
    for (INT_PTR i = 0; i < gas().getBauteile().GetSize(); ++i)
      if (gas().getBauteile()[i]->isRohr() == pipes) out.push_back(gas().getBauteile()[i]->getId());
    return out;
  }
  CString blockNamed(const wchar_t* name) {
    for (INT_PTR i = 0; i < gas().getBauteile().GetSize(); ++i)
      if (gas().getBauteile()[i]->getInsertName() == name) return gas().getBauteile()[i]->getId();
    return CString();
  }
  int intVar(const wchar_t* name, int kind) {
    int v = -999;
    return cad->getIntVariable(kGasNumber, name, v, kind) ? v : -999;
  }
  void expectDone(const char* what) {
    EXPECT_EQ(driver.Remaining(), 0u) << what << ": " << CmdText(driver.RemainingDescription());
  }
  // Every entity's extended data as ezdxf reads them from the drawing saved under the name.
  std::string records(const std::string& name) {
    const std::string file = tempFile(name);
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(file))) return "not saved";
    return Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "for e in d.modelspace():\n"
        "  if e.xdata:\n"
        "    for app in sorted(e.xdata.data):\n"
        "      print(e.dxf.handle, app, ' '.join(str(t.value) for t in e.get_xdata(app)))\n"
        "\" " +
        file + " 2>&1");
  }

  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  std::unique_ptr<GasCommandHost> m_host;
};

// ---- the main dialog

// Each button runs its runner with the main dialog as parent: the dialog it opens is closed and
// the main dialog is left with Cancel. The calculation asks before capturing the captured house
// again ("alle Bauteile erfassen" is on) and calculates after No.
TEST_F(GasCommands, MainDialogButtonsReachTheirRunners) {
  struct Case {
    UINT button;
    const wchar_t* question;
    UINT dialog;
    int close;
  } cases[] = {
      {CMainDialog::IDC_CALCULATION, L"Soll das Netz neu erfasst werden ?", vxGasCalculationDlg::IDD, IDCANCEL},
      {CMainDialog::IDC_LABELLING, nullptr, GasLabelDialog::IDD, IDCANCEL},
      {CMainDialog::IDC_PRINT, nullptr, CNetPrintDialog::IDD, IDCANCEL},
      {CMainDialog::IDC_CONFIGURATION, nullptr, vxKonfigExDialog::IDD, IDCANCEL},
      {CMainDialog::IDC_COMPONENTS, nullptr, GasBauteileDlg::IDD, IDCANCEL},
      {CMainDialog::IDC_COLORS, nullptr, vxGasColorDataDlg::IDD, IDCANCEL},
      {CMainDialog::IDC_STRANDS, nullptr, GasStrangDatenDlg::IDD, IDCANCEL},
      {CMainDialog::IDC_PIPE_TABLES, nullptr, 220, IDCANCEL},
      {CMainDialog::IDC_PRODUCT_DATA, nullptr, GasHerstellerDlg::IDD, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    gas().setNetState(11);
    driver.ExpectDialog(CMainDialog::IDD)
        .Do([](CWnd& w) {
          const auto& main = static_cast<CMainDialog&>(w);
          EXPECT_TRUE(main.picture().HasImage());
          EXPECT_EQ(main.picture().GetImagePath().Right(13), CString(L"GasDialog.bmp"));
        })
        .Press(c.button);
    if (c.question) driver.Answer(IDNO, c.question);
    driver.ExpectDialog(c.dialog).Press(c.close);
    driver.In(CMainDialog::IDD).Press(IDCANCEL);
    EXPECT_EQ(RunGasMainDialog(), IDCANCEL);
    expectDone("button");
    driver.In(0);
  }
  CHelpManager::instance()->ClearOpenedTopics();
  driver.ExpectDialog(CMainDialog::IDD).Press(CMainDialog::IDC_HELP_BUTTON).Press(IDCANCEL);
  RunGasMainDialog();
  EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(), std::vector<UINT>{0x23540000u});
  CHelpManager::instance()->ClearOpenedTopics();
}

// Every command word reaches its runner on the calculated house through the module's entry: the
// dialog it opens, or its first question or message; picks and selections are cancelled.
TEST_F(GasCommands, CommandWordsReachTheirRunners) {
  auto* module = ::GetModuleHandle(L"gaspipe_100x32.dll");
  ASSERT_NE(module, nullptr);
  auto start = reinterpret_cast<int (*)(const wchar_t*, const wchar_t*)>(::GetProcAddress(module, "startCommand"));
  ASSERT_NE(start, nullptr);
  const wchar_t* copyQuestion = L"Folgende Daten werden kopiert:";
  const wchar_t* resetQuestion = L"Folgende Daten werden zurückgesetzt:";
  struct Case {
    const wchar_t* word;
    bool cancelledPick;
    const wchar_t* message;
    int answer;
    UINT dialog;
    int close;
  } cases[] = {
      {L"GAS", false, nullptr, 0, CMainDialog::IDD, IDCANCEL},
      {L"DOZORURAZORIVODIZEROZ", false, L"Soll das Netz neu erfasst werden ?", IDNO, vxGasCalculationDlg::IDD,
       IDCANCEL},
      {L"RUVAZIZAZEZORERADOVOVUV", false, nullptr, 0, GasLabelDialog::IDD, IDCANCEL},
      {L"VADARURAZOVDRUCKEN", false, nullptr, 0, CNetPrintDialog::IDD, IDCANCEL},
      {L"VADARURAZOVKONFIG", false, nullptr, 0, vxKonfigExDialog::IDD, IDCANCEL},
      {L"RAZUDEDEROREZUDODIV", false, nullptr, 0, GasBauteileDlg::IDD, IDCANCEL},
      {L"VADARURAZOVCOLORS", false, nullptr, 0, vxGasColorDataDlg::IDD, IDCANCEL},
      {L"VADARURAZOVSTRAENGE", false, nullptr, 0, GasStrangDatenDlg::IDD, IDCANCEL},
      {L"VADARURAZOVTABELLEN", false, nullptr, 0, 220, IDCANCEL},
      {L"VADARURAZOVPRODUKTE", false, nullptr, 0, GasHerstellerDlg::IDD, IDOK},
      {L"SHOWVERBRAUCHERMAT", false, nullptr, 0, CGasArtDlg::IDD, IDCANCEL},
      {L"GASBAKLASSIFIZIEREN", true, nullptr, 0, 0, 0},
      {L"GASBADEFINIEREN", true, nullptr, 0, 0, 0},
      {L"GASBAMATERIAL", true, nullptr, 0, 0, 0},
      {L"GASBAEDIT", true, nullptr, 0, 0, 0},
      {L"GASBACOPY", false, copyQuestion, IDNO, 0, 0},
      {L"GASBACOPYALL", false, copyQuestion, IDNO, 0, 0},
      {L"GASBACOPYSEL", true, nullptr, 0, 0, 0},
      {L"GASBARESET", false, resetQuestion, IDNO, 0, 0},
      {L"GASBARESETALL", false, resetQuestion, IDNO, 0, 0},
      {L"GASBARESETSEL", true, L"0 Bauteile von 0 gewählten Bauteilen wurden zurückgesetzt.", IDOK, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CmdText(c.word));
    gas().setNetState(11);
    if (c.cancelledPick) driver.CancelPick();
    if (c.message) driver.Answer(c.answer, c.message);
    if (c.dialog) driver.ExpectDialog(c.dialog).Press(c.close);
    EXPECT_EQ(start(c.word, nullptr), 1);
    expectDone("word");
  }
}

// "Verbindungen zeigen" follows "MARKIERUNG" at once; OK saves the container with the settings,
// Cancel writes nothing.
TEST_F(GasCommands, MainDialogMarkingAndOkSavesTheSettings) {
  ASSERT_NE(cad->storeIntVariable(kGasNumber, L"MARKIERUNG", 1, 1), 0);
  gas().btParameter().all = 0;
  driver.ExpectDialog(CMainDialog::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(w.IsDlgButtonChecked(CMainDialog::IDC_SHOW_CONNECTIONS), BST_CHECKED); })
      .Uncheck(CMainDialog::IDC_SHOW_CONNECTIONS)
      .Do([&](CWnd&) { EXPECT_EQ(intVar(L"MARKIERUNG", 1), 0); })
      .Press(IDCANCEL);
  RunGasMainDialog();
  EXPECT_NE(intVar(L"GAS_BTPARAMETER_ALL", 1), 0);
  driver.ExpectDialog(CMainDialog::IDD).Press(IDOK);
  EXPECT_EQ(RunGasMainDialog(), IDOK);
  expectDone("main");
  EXPECT_EQ(intVar(L"GAS_BTPARAMETER_ALL", 1), 0);
}

// ---- runners

// The output by network state: the material question at 10 (No: printed without material, the
// state stays), the two hints below, nothing above; the print dialog opens in every case.
TEST_F(GasCommands, OutputAsksOrHintsByTheNetworkState) {
  struct Case {
    int state;
    const wchar_t* message;
    int answer;
    int after;
  } cases[] = {
      {10, L"Soll die Materialermittlung jetzt gestartet werden?", IDNO, 10},
      {10, L"Soll die Materialermittlung jetzt gestartet werden?", IDYES, 11},
      {7, L"Das Rodevuze wurde noch nicht korrekt dimensioniert!", IDOK, 7},
      {5, L"Das Rodevuze wurde noch nicht erfasst!", IDOK, 5},
      {11, nullptr, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    gas().setNetState(c.state);
    if (c.message) driver.Answer(c.answer, c.message);
    driver.ExpectDialog(CNetPrintDialog::IDD).Press(IDCANCEL);
    vxNetAnlage* current = gas().getCurrentAnlage();
    RunGasPrintCommand(nullptr);
    expectDone("output");
    EXPECT_EQ(gas().getNetState(), c.after);
    EXPECT_EQ(gas().getCurrentAnlage(), current);
  }
}

// The calculation of the captured house: in the drawing-database host without a dialog; with
// "alle Bauteile erfassen" off without asking and without a new capture (the components stay);
// with it on the question, and No calculates the captured network.
namespace {
// Counts the capture steps finished.
struct CaptureSteps : GasStepObserver {
  void stepDone(const char*, bool done) override { finished += done ? 1 : 0; }
  int finished = 0;
};
}  // namespace

TEST_F(GasCommands, CalculationCapturesAgainOnlyWhenAsked) {
  // A capture is told by its steps (a new component may take a freed one's address).
  CaptureSteps counted;
  const GasCaptureStepScope counting(counted);
  int& captureSteps = counted.finished;
  struct Case {
    int host;
    bool captureAll;
    bool question;
    bool dialog;
  } cases[] = {{1, false, false, false}, {0, false, false, true}, {0, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host * 10 + c.captureAll);
    m_host->kind = c.host;
    gas().setCaptureAll(c.captureAll);
    const vxNetBauteil* first = gas().getBauteile()[0];
    const int steps = captureSteps;
    if (c.question) driver.Answer(IDNO, L"Soll das Netz neu erfasst werden ?");
    if (c.dialog) driver.ExpectDialog(vxGasCalculationDlg::IDD).Press(IDCANCEL);
    EXPECT_GE(RunGasCalculationCommand(nullptr), 10);
    expectDone("calculation");
    EXPECT_EQ(gas().getBauteile()[0], first);
    EXPECT_EQ(captureSteps, steps);
  }
  m_host->kind = 0;
  // Another drawing type than the captured network's: captured again (all components) without
  // asking.
  gas().setCaptureAll(true);
  m_host->drawingType = gas().getDrawingType() == 1 ? 2 : 1;
  const int steps = captureSteps;
  driver.ExpectDialog(vxGasCalculationDlg::IDD).Press(IDCANCEL);
  RunGasCalculationCommand(nullptr);
  expectDone("drawing type");
  EXPECT_EQ(gas().getDrawingType(), m_host->drawingType);
  EXPECT_GT(captureSteps, steps);
}

// ---- component commands

// Classification of a selection of lines only says that nothing could be classified and asks
// again; a preselection serves the first pass only.
TEST_F(GasCommands, ClassifyAsksAgainAfterOnlyLines) {
  const std::vector<CString> pipes = handles(true);
  const wchar_t* none = L"Keines der gewählten Bauteile konnte klassifiziert werden.";
  for (const bool preselected : {false, true}) {
    SCOPED_TRACE(preselected);
    if (preselected) {
      m_host->preselected = pipes;
      driver.Answer(IDOK, none);  // the first pass takes the preselection without asking
    }
    driver.PickObjects(pipes).Answer(IDOK, none).CancelPick();
    ClassifyGasComponents(nullptr);
    expectDone("lines");
    m_host->preselected.clear();
  }
  EXPECT_GE(gas().getNetState(), 10);
}

// The definition: only fittings selected is refused; pipes get the system chosen in the pipe
// tables, and the state drops to 7 from a calculated network, stays at 6.
TEST_F(GasCommands, DefinePipeSystemOfPickedPipes) {
  driver.PickObjects(handles(false)).Answer(IDOK, L"Kein gültiges Rohrbauteil gewählt.");
  DefineGasPipeSystem(nullptr);
  expectDone("fittings");
  struct Case {
    int before, after;
  } cases[] = {{10, 7}, {6, 6}};
  for (const Case& c : cases) {
    gas().setNetState(c.before);
    driver.PickObject(handles(true)[0]).ExpectDialog(220).Press(IDOK);
    driver.CancelPick();
    DefineGasPipeSystem(nullptr);
    expectDone("pipes");
    EXPECT_EQ(gas().getNetState(), c.after);
  }
}

// The data dialog of a block not captured (the network discarded) opens through a temporary
// component; a pick on a layer outside the network layers names the layer and asks again.
TEST_F(GasCommands, EditOpensADialogForABlockNotCaptured) {
  const CString tee = blockNamed(L"GS_T");
  ASSERT_FALSE(tee.IsEmpty());
  const CString outside = addLine(AcGePoint3d(500, 500, 0), AcGePoint3d(600, 500, 0), L"0");
  gas().clear();
  gas().setNetState(1);
  driver.PickObject(outside).Answer(IDOK, L"Element liegt auf keinem zulässigen Layer!\n0");
  driver.PickObject(tee).ExpectDialog(vxBauteilExDialog::IDD).Press(IDCANCEL);
  driver.CancelPick();
  EditGasComponent(nullptr);
  expectDone("edit");
}

// The data command on a block no mapping classifies: it says so; only while the Ctrl key is held
// does it first offer the block-name mapping on the block (cancelled here), as this host offers
// the mapping of itself only after a capture.
TEST_F(GasCommands, EditOffersTheMappingOfAnUnclassifiedBlockWhileCtrlIsHeld) {
  const CString tee = blockNamed(L"GS_T");
  ASSERT_FALSE(tee.IsEmpty());
  const CString unknown = InsertUnmappedBlock(L"FREMD_VENTIL", 5000.0, cad->getObjectLayer(tee));
  ASSERT_FALSE(unknown.IsEmpty());
  vxNetContainer::setMappingDialogAllowed(true);
  driver.SetStrict();
  const wchar_t* notClassified =
      L"Die Daten dieses Bauteils können nicht eingestellt werden,\nda es nicht klassifiziert ist.";
  driver.PickObject(unknown).Answer(IDOK, notClassified);
  EditGasComponent(nullptr);
  expectDone("without Ctrl");
  AfxSetKeyState(VK_CONTROL, true);
  driver.PickObject(unknown).ExpectDialog(CTecEntryChooser::IDD).Press(IDCANCEL);
  driver.Answer(IDOK, notClassified);
  EditGasComponent(nullptr);
  AfxSetKeyState(VK_CONTROL, false);
  expectDone("with Ctrl");
  CBlockNameMapper::resetProject(CADWrapper::MODULE_GAS);
}

// Copy with all three data switches off says so and asks nothing. A copy from the tee onto the
// house's pipes and the tee itself overwrites nothing, is rolled back, and the drawing's records
// are as before; with a second tee (a block not captured) among the targets only that tee is
// overwritten and the message counts it against the whole selection.
TEST_F(GasCommands, CopyOfATeeOverwritesOnlyTees) {
  GasBtParameterSettings off;
  off.setAnschluss = off.setBerechnung = off.setMaterial = 0;
  off.all = 0;
  driver.Answer(IDOK, L"Keine Daten zum Kopieren gewählt");
  CopyGasComponentData(off);
  expectDone("off");
  if (!CmdHasPython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_TRUE(SaveGasContainer());
  const CString tee = blockNamed(L"GS_T");
  const std::string before = records("before.dxf");
  ASSERT_NE(before.find(CmdText(tee) + " VX_"), std::string::npos) << before;
  std::vector<CString> targets = handles(true);
  targets.push_back(tee);
  GasBtParameterSettings sel;
  sel.all = 0;
  const auto copy = [&](const std::vector<CString>& onto, int overwritten) {
    CString expected;
    expected.Format(L"%d Bauteile von %d gewählten Bauteilen wurden überschrieben.", overwritten,
                    static_cast<int>(onto.size()));
    driver.PickObject(tee).PickObjects(onto).Answer(IDOK, expected);
    CopyGasComponentData(sel);
    expectDone("copy");
  };
  copy(targets, 0);
  EXPECT_EQ(records("after.dxf"), before);
  // A second tee far from the house, on the symbol layer.
  const CString second = cad->insertBlockAtPlane(
      L"GS_T", L"EG__G__SYMBOLE_GAS",
      vxBasePlane3d(vxBasePoint3d(5000, 5000, 0), vxBaseVector3d(1, 0, 0), vxBaseVector3d(0, 1, 0)), 1.0);
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_EQ(records("second.dxf").find(CmdText(second) + " VX_"), std::string::npos);
  targets.push_back(second);
  copy(targets, 1);
  const std::string after = records("copied.dxf");
  EXPECT_NE(after.find(CmdText(second) + " VX_"), std::string::npos) << after;
  // The pipes' records are untouched.
  for (const CString& pipe : handles(true)) {
    const std::string mark = CmdText(pipe) + " VX_";
    EXPECT_EQ(after.substr(after.find(mark), 40), before.substr(before.find(mark), 40));
  }
}

// Regulators with and without flow monitor (blocks not captured, added to the house by ezdxf):
// a regulator's data go only onto regulators of its own subtype.
TEST_F(GasCommands, RegulatorDataGoOnlyToTheSameSubtype) {
  if (!CmdHasPython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string drawing = tempFile("regulators.dxf");
  const std::string made = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for name in ('GS_DRUCKREGLER', 'GS_REGLER_GS'):\n"
      "  b = d.blocks.new(name)\n"
      "  for e in d.blocks['GS_GSW']: b.add_entity(e.copy())\n"
      "m = d.modelspace()\n"
      "for i, name in enumerate(('GS_DRUCKREGLER', 'GS_DRUCKREGLER', 'GS_REGLER_GS', 'GS_REGLER_GS')):\n"
      "  r = m.add_blockref(name, (5000 + 500 * i, 5000, 0), dxfattribs={'layer': 'EG__G__SYMBOLE_GAS'})\n"
      "  r.add_attrib('P1', '', (4950 + 500 * i, 5000, 0)).dxf.flags = 1\n"
      "  r.add_attrib('P2', '', (5050 + 500 * i, 5000, 0)).dxf.flags = 1\n"
      "  print(r.dxf.handle)\n"
      "d.saveas(sys.argv[2])\n"
      "\" '" +
      std::string(VX_FIXTURES_DIR) + "/gas_house.dxf' '" + drawing + "' 2>&1");
  std::vector<CString> h;
  for (size_t at = 0, next; (next = made.find('\n', at)) != std::string::npos; at = next + 1)
    h.emplace_back(made.substr(at, next - at).c_str());
  ASSERT_EQ(h.size(), 4u) << made;
  ASSERT_TRUE(openDrawing(drawing));
  ASSERT_LE(gas().getNetState(), 1);  // not captured: every component is made for the command
  GasBtParameterSettings sel;
  sel.all = 0;
  const struct {
    CString source;
    std::vector<CString> targets;
  } cases[] = {{h[2], {h[0], h[1], h[3]}}, {h[0], {h[1], h[2], h[3]}}};
  for (const auto& c : cases) {
    driver.PickObject(c.source).PickObjects(c.targets).Answer(
        IDOK, L"1 Bauteile von 3 gewählten Bauteilen wurden überschrieben.");
    CopyGasComponentData(sel);
    expectDone("regulators");
  }
}

// ---- component list

// OK writes the four check boxes into the container and the drawing, Cancel nothing; the section
// reset of a network not captured says so.
TEST_F(GasCommands, ComponentListWritesTheOptionsOnOkOnly) {
  gas().btParameter() = GasBtParameterSettings();
  ASSERT_TRUE(gas().btParameter().store());
  driver.ExpectDialog(GasBauteileDlg::IDD).Uncheck(GasBauteileDlg::IDC_CONNECTION_DATA).Press(IDOK);
  EXPECT_EQ(RunGasComponentListCommand(nullptr), IDOK);
  EXPECT_EQ(gas().btParameter().setAnschluss, 0);
  EXPECT_EQ(intVar(L"GAS_BTPARAMETER_SETANSCHLUSS", 1), 0);
  driver.ExpectDialog(GasBauteileDlg::IDD).Uncheck(GasBauteileDlg::IDC_MATERIAL_DATA).Press(IDCANCEL);
  EXPECT_EQ(RunGasComponentListCommand(nullptr), IDCANCEL);
  EXPECT_EQ(gas().btParameter().setMaterial, 1);
  EXPECT_EQ(intVar(L"GAS_BTPARAMETER_SETMATERIAL", 1), 1);
  // The pipe system of a picked section: the pipe tables cancelled ask no transfer question.
  driver.ExpectDialog(GasBauteileDlg::IDD).Press(GasBauteileDlg::IDC_SET_PIPE_SYSTEM);
  driver.PickObject(handles(true)[0]).ExpectDialog(220).Press(IDCANCEL);
  driver.CancelPick();
  driver.In(GasBauteileDlg::IDD).Do([&](CWnd&) { gas().setNetState(4); }).Press(GasBauteileDlg::IDC_RESET_SECTIONS);
  driver.Answer(IDOK, L"Das Netz muss vorher erfasst werden!");
  driver.In(GasBauteileDlg::IDD).Press(IDCANCEL);
  RunGasComponentListCommand(nullptr);
  expectDone("list");
}

// The pipe system of a picked section: the pipe tables' choice goes to every pipe of the section,
// the transfer question names it (the default rigid system for an empty choice), and Yes gives it
// to the sections of a window selection.
TEST_F(GasCommands, ComponentListSetsThePipeSystemOfPickedSections) {
  const std::vector<CString> pipes = handles(true);
  CString chosen, question;
  driver.ExpectDialog(GasBauteileDlg::IDD).Press(GasBauteileDlg::IDC_SET_PIPE_SYSTEM);
  driver.PickObject(pipes[0]).ExpectDialog(220).Press(IDOK);
  driver.CancelPick();
  driver.Answer(IDYES, L"Soll das zuletzt aufgerufene Rohrsystem");
  driver.PickObjects(pipes);
  driver.In(GasBauteileDlg::IDD).Press(IDCANCEL);
  RunGasComponentListCommand(nullptr);
  expectDone("pipe system");
  chosen = gas().getPipeTables()->GetSelStarrDlg();
  const int expected = chosen.IsEmpty() ? -1 : GetStringListIndex(gas().additionalPipeSystems(), chosen);
  CString named = chosen.IsEmpty() ? gas().getDefaultStarr() : chosen;
  named.Replace(L"#", L"/");
  ASSERT_FALSE(driver.Messages().empty());
  EXPECT_NE(driver.Messages().back().text.Find(L"\"" + named + L"\""), -1) << CmdText(driver.Messages().back().text);
  for (const CString& pipe : pipes) {
    vxNetBauteil* component = nullptr;
    ASSERT_TRUE(gas().findBauteil(pipe, component));
    EXPECT_EQ(component->getGasExt()->getPipeSystemIndex(), expected) << CmdText(pipe);
  }
}

// "GASBARESETALL" asks, then resets every object of the network layers: the house's 11 elements
// (6 blocks, 5 lines, as ezdxf lists them) with their own label references kept.
TEST_F(GasCommands, ResetAllAsksAndResetsEveryComponent) {
  GasBtParameterSettings all;
  driver.Answer(IDNO, L"Folgende Daten werden zurückgesetzt:\n-Berechnungsdaten\n-Anschlussdaten\n-Materialdaten");
  ResetGasComponentData(all);
  expectDone("no");
  vxNetBauteil* tee = nullptr;
  ASSERT_TRUE(gas().findBauteil(blockNamed(L"GS_T"), tee));
  // A label object of the tee (on no network layer, so not among the reset objects).
  const CString label = addLine(AcGePoint3d(900, 900, 0), AcGePoint3d(950, 900, 0), L"0");
  tee->addLabelRef(label, L"");
  ASSERT_EQ(tee->getLabelRef(L""), label);
  const int number = tee->getNumber();
  driver.Answer(IDYES, L"Folgende Daten werden zurückgesetzt:")
      .Answer(IDOK, L"11 Bauteile von 11 gewählten Bauteilen wurden zurückgesetzt.");
  ResetGasComponentData(all);
  expectDone("yes");
  EXPECT_EQ(tee->getLabelRef(L""), label);
  EXPECT_EQ(tee->getNumber(), number);
}

// The section reset does nothing before the installations exist; afterwards it resets the
// sections of the selected components once each (the two pipes of a section count once).
TEST_F(GasCommands, SectionResetOncePerSection) {
  gas().setNetState(5);
  ResetGasSectionData();
  expectDone("before");
  gas().setNetState(10);
  auto* section = dynamic_cast<vxGasTeilstrecke*>(gas().getTeilstrecken()[0]);
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->setFixedDn(25));
  std::vector<CString> members;
  for (INT_PTR b = 0; b < section->getBauteilCount(); ++b) members.push_back(section->getBauteilAt(b)->getId());
  ASSERT_GE(members.size(), 2u);
  driver.PickObjects(members).Answer(IDOK, L"An 1 Teilstrecken wurden die Daten zurückgesetzt.");
  ResetGasSectionData();
  expectDone("after");
  EXPECT_EQ(section->getFixedDn(), 0);
}

// ---- manufacturer

TEST(GasHerstellerLogo, NameRules) {
  struct Case {
    const wchar_t* value;
    const wchar_t* file;
  } cases[] = {
      {L"Logo", L"Logo.bmp"},
      {L"Logo.BMP", L"Logo.BMP"},
      {L"logo.bMp", L"logo.bMp"},
      {L"Logo.png", L"Logo.png.bmp"},
      {L"", L""},
      {L"..\\x", L""},
      {L"a/b", L""},
      {L"C:Logo", L""},
      {L"..", L""},
      {L"Sub\\Logo.bmp", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(GasHerstellerDlg::LogoFileName(c.value), CString(c.file)) << CmdText(c.value);
}

// The manufacturer already set changes nothing; "USER" on the calculated network drops the state
// to 1, takes the key and disables the accessories.
TEST_F(GasCommands, ManufacturerChoiceOnACalculatedNetwork) {
  const CString key = gas().catalogueKey();
  const CatalogEntry user = UserCatalogEntry();
  ASSERT_NE(key, user.id);
  const int state = gas().getNetState();
  // The gas catalogue names no logo: none is shown, and no message.
  driver.ExpectDialog(GasHerstellerDlg::IDD)
      .Do([](CWnd& w) {
        auto& dialog = static_cast<GasHerstellerDlg&>(w);
        EXPECT_TRUE(dialog.logoFile().IsEmpty());
        EXPECT_FALSE(dialog.logo().HasImage());
      })
      .Press(IDOK);
  RunGasProductsCommand(nullptr);
  EXPECT_EQ(gas().getNetState(), state);
  EXPECT_EQ(gas().catalogueKey(), key);
  const CString userName = user.name;
  driver.ExpectDialog(GasHerstellerDlg::IDD)
      .Do([](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(GasHerstellerDlg::IDC_ACCESSORIES)->IsWindowEnabled()); })
      .Choose(GasHerstellerDlg::IDC_MANUFACTURER, userName)
      .Do([](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(GasHerstellerDlg::IDC_ACCESSORIES)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(GasHerstellerDlg::IDC_INSTALLATION)->IsWindowEnabled());
      })
      .Press(IDOK);
  RunGasProductsCommand(nullptr);
  expectDone("manufacturer");
  EXPECT_EQ(gas().getNetState(), 1);
  EXPECT_EQ(gas().catalogueKey(), user.id);
  EXPECT_EQ(gas().catalogueFolder(), CString(L"USER"));
}

// Cancelling the article dialog of the accessories keeps the installation's record.
TEST_F(GasCommands, CancelledAccessoriesKeepTheRecord) {
  auto* installation = dynamic_cast<vxGasAnlage*>(gas().getAnlagen()[0]);
  ASSERT_NE(installation, nullptr);
  gas().setCurrentAnlage(installation);
  AnlagenZubehoer& record = installation->extraArticles().findOrAdd(gas().catalogueKey(), gas().catalogueText());
  auto article = std::make_unique<AnlagenZubehoerArtikel>();
  article->quantity = 2.0f;
  article->articleKey = L"NG-GS-K25-20";
  record.articles.push_back(std::move(article));
  const CString summary = installation->extraArticles().summary();
  driver.ExpectDialog(GasHerstellerDlg::IDD)
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(GasHerstellerDlg::IDC_ACCESSORY_TEXT, text);
        EXPECT_EQ(text, summary);
      })
      .Press(GasHerstellerDlg::IDC_ACCESSORIES);
  driver.ExpectDialog(MATDB_IDD_ARTIKELDIALOG).Press(IDCANCEL);
  driver.In(GasHerstellerDlg::IDD).Press(IDOK);
  RunGasProductsCommand(nullptr);
  expectDone("accessories");
  ASSERT_EQ(installation->extraArticles().GetSize(), 1);
  EXPECT_EQ(installation->extraArticles().summary(), summary);
  EXPECT_EQ(installation->extraArticles().GetAt(0)->articles.size(), 1u);
}

// ---- pictures for review

TEST_F(GasCommands, PicturesOfTheDialogs) {
  if (!CmdHasPython("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  const char* dir = std::getenv("VX_PICTURE_DIR");
  const std::string folder = dir && *dir ? std::string(dir) : tempFile("pictures");
  std::system(("mkdir -p '" + folder + "'").c_str());
  const auto take = [&](const std::string& name) {
    return [this, name, folder](CWnd& w) {
      EXPECT_TRUE(AfxSaveWindowPicture(&w, CString((folder + "/" + name).c_str())));
    };
  };
  driver.ExpectDialog(CMainDialog::IDD).Do(take("gas_main.png")).Press(IDCANCEL);
  RunGasMainDialog();
  driver.ExpectDialog(GasBauteileDlg::IDD).Do(take("gas_bauteile.png")).Press(IDCANCEL);
  RunGasComponentListCommand(nullptr);
  driver.ExpectDialog(GasHerstellerDlg::IDD).Do(take("gas_hersteller.png")).Press(IDOK);
  RunGasProductsCommand(nullptr);
  expectDone("pictures");
  for (const char* name : {"gas_main.png", "gas_bauteile.png", "gas_hersteller.png"})
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                     "print(im.size[0] > 200 and im.size[1] > 150)\" '" +
                     folder + "/" + name + "'"),
              "True\n")
        << name;
}
