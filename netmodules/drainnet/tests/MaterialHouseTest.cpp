// The material of the drainage house of the fixtures, captured and calculated in the host: the
// runner's material entry writes "Material_Abwasser.txt", read back by an independent decoder and
// checked against the drawn pipes read by ezdxf; and the pipe system given to a window selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <PipeTab/DimTab.h>
#include <PipeTab/PipeTabDlg.h>
#include <afx/ui/driver.h>

#include "DrainHostFixture.h"
#include "arx/arx.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwPipeSystemSelection.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwBill.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/EditionProfile.h"
#include "netframework/DrawingVariableList.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class DrainHouseMaterial : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    auto start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start(L"12056HILFE"), 1);
    material = reinterpret_cast<int (*)(const wchar_t*, int*)>(::GetProcAddress(module, "AwMaterialForBatch"));
    ASSERT_NE(material, nullptr);
    const char* root = std::getenv("VX_INSTALL_ROOT");
    ASSERT_NE(root, nullptr);
    drawing = tempFile("drainage_house.dxf");
    std::filesystem::copy_file(std::string(root) + "/../tests/fixtures/drainage_house.dxf", drawing);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(drawing)));
    // The drawing names no catalogue: the neutral drainage catalogue, taken at the drawing switch.
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    config = GetAwConfig();
    ASSERT_NE(config, nullptr);
    config->takeAll = 1;
    config->drawingType = cad->getDrawingType();
    ASSERT_EQ(config->catalogueKey, CString(L"NORMAW"));
    ASSERT_TRUE(PrepareNetworkForCalculation());
    ASSERT_EQ(config->netState, 2);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  C12056Config* config = nullptr;
  int (*material)(const wchar_t*, int*) = nullptr;
  std::string drawing;
};

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

// The material of the house: state 3, every section with material, and in the file the pipes'
// metres per article summing to the drawn length of the lines on the waste-water and vent pipe
// layers (ezdxf, 3D length, drawing in mm: 20.75 m of waste-water pipes and the main vent's 1.50 m);
// a second run gives the same file byte for byte.
TEST_F(DrainHouseMaterial, RunnerFileAgainstTheDrawnPipes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string folder = tempFile("out");
  std::filesystem::create_directories(folder);
  int counts[2] = {-1, -1};
  const CString wide(folder.c_str());
  EXPECT_EQ(material(wide.GetString(), counts), 1);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(config->netState, 3);
  const std::string file = folder + "/Material_Abwasser.txt";
  const std::string script =
      "import ezdxf, sys, math\n"
      "text = open(sys.argv[1], encoding='utf-16', newline='').read()\n"
      "group, metres, lines = None, 0.0, 0\n"
      "for line in text.split('\\r\\n'):\n"
      "    if line.startswith('#'): group = line[1:]; continue\n"
      "    parts = line.split('\\t')\n"
      "    if group == 'Rohre' and len(parts) == 4 and parts[3] == 'm':\n"
      "        metres += float(parts[2]); lines += 1\n"
      "d = ezdxf.readfile(sys.argv[2])\n"
      "drawn = sum(math.dist(e.dxf.start, e.dxf.end) for e in d.modelspace().query('LINE')\n"
      "            if e.dxf.layer in ('EG__S__ROHRE_SW', 'EG__S__ROHRE_SWL')) / 1000.0\n"
      "print('%d %.2f %.2f' % (lines, metres, drawn))\n";
  std::ofstream(tempFile("check.py")) << script;
  const std::string result = Output("/usr/bin/python3 " + tempFile("check.py") + " " + file + " " + drawing);
  int lines = 0;
  double metres = 0.0, drawn = 0.0;
  ASSERT_EQ(std::sscanf(result.c_str(), "%d %lf %lf", &lines, &metres, &drawn), 3) << result;
  EXPECT_GT(lines, 0)
      << result
      << Output("/usr/bin/python3 -c \"import sys; print(open(sys.argv[1], encoding='utf-16').read())\" " + file);
  EXPECT_NEAR(drawn, 22.25, 0.005) << result;
  EXPECT_NEAR(metres, drawn, 0.01 * lines + 1e-6) << result;
  const std::string first = ReadBytes(file);
  EXPECT_EQ(material(wide.GetString(), counts), 1);
  EXPECT_EQ(ReadBytes(file), first);
}

// A window selection of one pipe gives every pipe and fitting of its section the system chosen in
// the pipe-table dialog (rigid only: mode 0x801), the list of systems grows once and is not saved
// again for the same name, the network state drops to 1; Cancel in the dialog changes nothing; a
// selection of a plain line is told "Kein gültiges Rohrbauteil gewählt.".
TEST_F(DrainHouseMaterial, PipeSystemOfAWindowSelection) {
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  vxNetTeilstrecke* section = nullptr;
  AwRohr* picked = nullptr;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize() && !picked; ++i)
    for (vxNetBauteil* c : net->getTeilstrecken()[i]->getBauteile())
      if (auto* pipe = dynamic_cast<AwRohr*>(c)) {
        section = net->getTeilstrecken()[i];
        picked = pipe;
        break;
      }
  ASSERT_NE(picked, nullptr);
  // The dialog opens on the pipe's own system (the representatives name none).
  GetAwPipeTables()->SetInitSelStarrDlg(picked->getRohrsystemKey());
  for (vxNetBauteil* c : section->getBauteile()) {
    if (auto* pipe = dynamic_cast<AwRohr*>(c)) pipe->setRohrsystemIndex(-1);
    if (auto* fitting = dynamic_cast<AWFormteil*>(c)) fitting->setRohrsystemIndex(-1);
  }
  CDrawingVariableList& systems = GetAwManufacturerSystems();
  // A line drawn on the pipe layer after the capture: no captured component.
  auto* plain = new AcDbLine(AcGePoint3d(90000, 0, 0), AcGePoint3d(91000, 0, 0));
  plain->setLayer(L"EG__S__ROHRE_SW");
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, plain), Acad::eOk);
  plain->close();
  ms->close();
  const CString line(id.handle().ascii().c_str());

  CScriptedDriver driver;
  CUserInteractionDriverScope answers(driver);
  uint32_t mode = 0;
  driver.PickObject(line)
      .Answer(IDOK, L"Kein gültiges Rohrbauteil gewählt.")
      .PickObject(picked->getId())
      .ExpectDialog(CPipeTabDlg::IDD)
      .Do([&](CWnd&) { mode = GetAwPipeTables()->GetDialogMode(); }, L"mode")
      .Press(IDCANCEL)
      .PickObject(picked->getId())
      .ExpectDialog(CPipeTabDlg::IDD)
      .Press(IDOK)
      .CancelPick();
  SetPipeSystemOfSelection(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // Rigid only; the edition's own-material flag adds 0x400 (the dialog then runs without callback).
  EXPECT_EQ(mode, 0x801u | (GetEditionProfile().ownMaterialKey ? 0x400u : 0u));
  const CString chosen = GetAwPipeTables()->GetSelStarrDlg();
  ASSERT_FALSE(chosen.IsEmpty());
  const INT_PTR index = systems.AddUnique(chosen);
  for (vxNetBauteil* c : section->getBauteile()) {
    int32_t own = -2;
    if (auto* pipe = dynamic_cast<AwRohr*>(c)) own = pipe->getRohrsystemIndex();
    if (auto* fitting = dynamic_cast<AWFormteil*>(c)) own = fitting->getRohrsystemIndex();
    if (own != -2) {
      EXPECT_EQ(own, index) << CStringA(c->getId()).GetString();
    }
  }
  EXPECT_EQ(config->netState, 1);
  const INT_PTR size = systems.GetSize();
  // The same system again: the list does not grow.
  driver.PickObject(picked->getId()).ExpectDialog(CPipeTabDlg::IDD).Press(IDOK).CancelPick();
  SetPipeSystemOfSelection(nullptr);
  EXPECT_EQ(systems.GetSize(), size);
}

// Electro-fusion sleeves placed on the fixing layer count in the bill: one block "EMUFFE_D110" that
// refers to the installation and to a pipe of the house, one that refers to the installation only,
// and a plain fixing block. By hand: two sleeves NAW-EM110 in the fixing group, none for the plain
// block. The spreadsheet read by openpyxl lists 2 of NAW-EM110; the bill by sections, written as
// text and decoded as UTF-16 by Python, lists the referring sleeve under that pipe's section only.
TEST_F(DrainHouseMaterial, SleevesInTheBillFiles) {
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  int counts[2] = {-1, -1};
  const std::string folder = tempFile("out");
  std::filesystem::create_directories(folder);
  ASSERT_EQ(material(CString(folder.c_str()).GetString(), counts), 1);
  ASSERT_GE(net->getAnlagenArray().GetSize(), 1);
  vxNetAnlage* installation = net->getAnlagenArray()[0];
  // Fixing elements name their installation by its central component's handle, which the capture
  // gives the installation as its identifier.
  ASSERT_NE(installation->getZentralBauteil(), nullptr);
  ASSERT_FALSE(installation->getId().IsEmpty());
  EXPECT_EQ(installation->getId(), installation->getZentralBauteil()->getId());
  vxNetTeilstrecke* section = nullptr;
  AwRohr* pipe = nullptr;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize() && !pipe; ++i)
    for (vxNetBauteil* c : net->getTeilstrecken()[i]->getBauteile())
      if (auto* p = dynamic_cast<AwRohr*>(c); p && p->getTeilstrecke() == net->getTeilstrecken()[i]) {
        section = net->getTeilstrecken()[i];
        pipe = p;
        break;
      }
  ASSERT_NE(pipe, nullptr);
  const wchar_t* layer = L"S____ZEICHNEN_FIX";
  const CString referring = AddFixingBlock(*cad, 1.0e6, layer, CString(), -1, L"EMUFFE_D110");
  vxResbufList data;
  data.AddString(kXdAppName, L"Vexaro");
  data.AddString(kXdHandle, installation->getId());
  data.AddString(kXdHandle, pipe->getId());
  data.AddShort(1070, 100);
  ASSERT_TRUE(cad->setXData(referring, data));
  AddFixingBlock(*cad, 1.1e6, layer, installation->getId(), 100, L"EMUFFE_D110");
  AddFixingBlock(*cad, 1.2e6, layer, installation->getId(), 100, L"AWFIX");

  AwStuecklisteGruppen groups;
  CollectAwStueckliste(*net, installation, nullptr, groups);
  std::vector<std::string> fixing;
  for (INT_PTR i = 0; i < groups.group(kAwStlBefestigung).GetSize(); ++i) {
    const StLEntry* e = groups.group(kAwStlBefestigung).GetAt(i);
    fixing.push_back(std::string(CT2A(e->articleNumber)) + " " + std::to_string(static_cast<int>(e->quantity)));
  }
  EXPECT_EQ(fixing, std::vector<std::string>{"NAW-EM110 2"});

  const CStringArray items;
  int pages = 0;
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) {
    const std::string xlsx = folder + "/Stueckliste_Abwasser.xlsx";
    ASSERT_GT(ExportStueckliste(L"XLS", CString(xlsx.c_str()), items, pages), 0);
    const std::string cells = Output(
        "/usr/bin/python3 -c \"import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows(values_only=True):\n"
        "    if row[4] == 'NAW-EM110': print('%g %s' % (row[1], row[4]))\n\" " +
        xlsx);
    EXPECT_EQ(cells, "2 NAW-EM110\n");
  }
  const std::string txt = folder + "/Stueckliste_Teilstrecken.txt";
  ExportStuecklisteTsText(L"TXT", CString(txt.c_str()), items, pages);
  ASSERT_TRUE(std::filesystem::exists(txt));
  std::ofstream(tempFile("sections.py")) << "import sys, re\n"
                                            "text = open(sys.argv[1], encoding='utf-16').read()\n"
                                            "current = None\n"
                                            "for line in text.splitlines():\n"
                                            "    m = re.search(r'Teilstrecke Nr\\. (\\d+)', line)\n"
                                            "    if m: current = m.group(1)\n"
                                            "    if 'Elektroschwei' in line: print(current)\n";
  const std::string sections = Output("/usr/bin/python3 " + tempFile("sections.py") + " " + txt);
  EXPECT_EQ(sections, std::to_string(section->getNumber()) + "\n") << sections;
}
