// The usage units of the drainage house as a person edits them under SP 30.13330 ("12056NUTZEINH",
// the framework's dialog, scripted): units made from picked discharge points, stored in the list that
// the drinking-water module reads, saved and opened again, read by ezdxf; a cancel keeps the drawing's
// list. The module number under which the list is stored and read, on a host that keeps variables per
// module.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>
#include <gridlib/VxGridCtrl.h>
#include <netframework/model/NutzEinheitDlg.h>
#include <netframework/model/Nutzungseinheit.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StubCadWrapper.h"
#include "DrainHostFixture.h"
#include "drainnet/AwCapture.h"
#include "drainnet/DrainEntry.h"

namespace aw_usage_unit_dialog {

using Dlg = CNutzEinheitDlg;
constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
constexpr CADWrapper::enModuletype kAW = CADWrapper::MODULE_ABWASSER;

CString GridDump(CWnd& dlg) { return dynamic_cast<CVxGridCtrl*>(dlg.GetDlgItem(Dlg::IDC_GRID))->DumpText(TRUE); }

class DrainUsageUnitDialog : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start(L"12056HILFE"), 1);
    openHouse();
    if (HasFatalFailure()) return;
    config = GetAwConfig();
    ASSERT_NE(config, nullptr);
    scope.emplace(driver);
    savedZoom = Dlg::ZoomFlag();
    CStringList layers;
    config->getNetLayers(layers);
    CStringArray all;
    ASSERT_TRUE(cad->selectObjectsOnLayers(L"X", all, layers, CString()));
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      const CString block = cad->getBlockName(all[i]);
      if (block == L"AW_WC6") wcs.push_back(all[i]);
      if (block == L"AW_WASCHTISCH") basins.push_back(all[i]);
      if (cad->getObjectType(all[i]) == L"LINE") lines.push_back(all[i]);
    }
    ASSERT_EQ(wcs.size(), 2u);
    ASSERT_FALSE(basins.empty());
    ASSERT_FALSE(lines.empty());
  }
  void TearDown() override {
    Dlg::ZoomFlag() = savedZoom;
    scope.reset();
    if (CNutzungseinheitListe* units = GetNutzungseinheiten()) units->clear();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  CString storedList() {
    CString text;
    cad->getStringVariable(kTW, L"TW_NUTZEINH", text, 0);
    return text;
  }
  void done() { EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString(); }

  int (*start)(const wchar_t*) = nullptr;
  C12056Config* config = nullptr;
  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> scope;
  BOOL savedZoom = FALSE;
  std::vector<CString> wcs, basins, lines;
};

// SP 30.13330: the title names the standard, the label box is hidden; a pipe alone makes no unit, one
// discharge point suffices, users above the number of discharge points are kept; without a captured
// network the count says so. OK stores the list for both modules, lowers the network state and asks
// the drinking-water module to capture again; the list survives the saved drawing, the drinking-water
// module's reading finds the units, ezdxf one variable with both names and the WCs' handles.
TEST_F(DrainUsageUnitDialog, UnitsMadeUnderSp30AreTheDrinkingWaterModulesList) {
  config->verfahren = 3;
  config->takeAll = 1;
  ASSERT_TRUE(CaptureNetwork());
  ASSERT_NE(GetNetContainer(), nullptr);
  config->netState = 2;
  const std::string png =
      (std::filesystem::temp_directory_path() / ("drainnet-nutzeinheitdlg-" + std::to_string(::getpid()) + ".png"))
          .string();
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& dlg) {
        CString title;
        dlg.GetWindowText(title);
        EXPECT_EQ(title, L"Gruppierung von Nutzungseinheiten - SP 30.13330.2016");
        EXPECT_FALSE(dlg.GetDlgItem(Dlg::IDC_LABEL)->IsWindowVisible());
        EXPECT_FALSE(dlg.GetDlgItem(Dlg::IDC_DELETE)->IsWindowEnabled());
      })
      .Press(Dlg::IDC_CREATE)
      .PickObjects({lines[0]})
      .Answer(IDOK, L"Keine geeigneten Bauteile gewählt!")
      .Press(Dlg::IDC_CREATE)
      .PickObjects({wcs[0], lines[0], basins[0]})
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColUsers, L"4")
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColName, L"Wohnung 1")
      .Press(Dlg::IDC_CREATE)
      .PickObjects({wcs[1]})
      .EditCell(Dlg::IDC_GRID, 1, Dlg::kColName, L"Wohnung 2")
      .Do([this, &png](CWnd& dlg) {
        const CString dump = GridDump(dlg);
        EXPECT_NE(dump.Find(L"0: 4 | Wohnung 1 | 2<ro>"), -1) << dump.ToUtf8();
        EXPECT_NE(dump.Find(L"1: 2 | Wohnung 2 | 1<ro>"), -1) << dump.ToUtf8();
        config->netState = 0;
        const CString uncaptured = GridDump(dlg);
        EXPECT_NE(uncaptured.Find(L"| 2 (Netz nicht erfasst)"), -1) << uncaptured.ToUtf8();
        config->netState = 2;
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .Press(IDOK);
  EXPECT_EQ(start(L"12056NUTZEINH"), 1);
  done();
  EXPECT_EQ(config->netState, 1);
  int recapture = 0;
  ASSERT_NE(cad->getIntVariable(kAW, L"TW_NEUERFASSEN", recapture, 3), 0);
  EXPECT_EQ(recapture, 1);

  ASSERT_TRUE(saveAndReopen("units.dxf"));
  CString stored;
  ASSERT_NE(cad->getStringVariable(kTW, L"TW_NUTZEINH", stored, 0), 0);
  CNutzungseinheitListe read;
  ASSERT_TRUE(read.readText(stored));
  ASSERT_EQ(read.GetSize(), 2);
  EXPECT_EQ(read[0]->name, L"Wohnung 1");
  EXPECT_EQ(read[0]->nutzerAnzahl, 4);
  ASSERT_EQ(read[0]->ids.GetSize(), 2);
  EXPECT_EQ(read[0]->ids[0], wcs[0]);
  EXPECT_EQ(read[0]->ids[1], basins[0]);
  EXPECT_EQ(read.findByBauteil(wcs[1]), 1);

  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf missing";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "keys = [k for k, _ in v.items() if 'NUTZEINH' in k]\n"
      "text = ''.join(t.value for t in v['TW_NUTZEINH'].tags if t.code in (1, 3))\n"
      "print(keys, 'Wohnung 1' in text, 'Wohnung 2' in text, (sys.argv[2] + ':' + sys.argv[3]) in text)\n"
      "\" " +
      tempFile("units.dxf") + " " + wcs[0].ToUtf8() + " " + basins[0].ToUtf8());
  EXPECT_EQ(facts, "['TW_NUTZEINH'] True True True\n");
  const std::string size = Output(
      "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
      "print(Image.open(sys.argv[1]).size[0] > 400)\n\" " +
      png + " 2>/dev/null");
  EXPECT_EQ(size, "True\n") << png;
}

// A cancel leaves the drawing's list as it was and reads it again; a unit whose discharge points are
// gone shows so and is found by none of the drawing's discharge points.
TEST_F(DrainUsageUnitDialog, CancelKeepsTheDrawingsList) {
  config->verfahren = 3;
  const CString list = L"NECON { VER = \"1\"; NE { BZ = \"Bad\"; NO = \"2\"; ID = \"" + wcs[0] +
                       L"\"; } NE { BZ = \"Weg\"; NO = \"1\"; ID = \"FFFFF1\"; } }[ENDE_NECON]";
  ASSERT_NE(cad->storeStringVariable(kTW, L"TW_NUTZEINH", list, 0), 0);
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& dlg) {
        const CString dump = GridDump(dlg);
        EXPECT_NE(dump.Find(L"1: 1 | Weg | 1 (Netz nicht erfasst)<ro>  <colour 2>"), -1) << dump.ToUtf8();
      })
      .Press(Dlg::IDC_SEARCH)
      .PickObject(wcs[1])
      .Answer(IDOK, L"Verbraucher ist in keiner Nutzungseinheit enthalten.")
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColName, L"geändert")
      .Click(Dlg::IDC_GRID, 1)
      .Press(Dlg::IDC_DELETE)
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"12056NUTZEINH"), 1);
  done();
  EXPECT_EQ(storedList(), list);
  ASSERT_NE(GetNutzungseinheiten(), nullptr);
  ASSERT_EQ(GetNutzungseinheiten()->GetSize(), 2);
  EXPECT_EQ((*GetNutzungseinheiten())[0]->name, L"Bad");
}

// A host that keeps drawing variables per module number.
class PerModuleVariables : public StubCadWrapper {
 public:
  int getStringVariable(enModuletype module, CString name, CString& value, int) override {
    auto it = values.find({module, std::wstring(name.GetString())});
    if (it == values.end()) return 0;
    value = it->second.c_str();
    return 1;
  }
  int storeStringVariable(enModuletype module, CString name, CString value, int) override {
    values[{module, std::wstring(name.GetString())}] = value.GetString();
    return 1;
  }
  std::map<std::pair<int, std::wstring>, std::wstring> values;
};

class HostScope {
 public:
  explicit HostScope(CADWrapper* host) : m_previous(CadInterface::Get()) { CadInterface::Set(host); }
  ~HostScope() { CadInterface::Set(m_previous); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  CADWrapper* m_previous;
};

// Both modules store and read the list under the drinking-water module's number; a drawing in which
// an earlier drainage build left it under the drainage number only is still read, and where both
// exist the drinking-water module's wins.
TEST(DrainUsageUnitModule, OneKeyUnderTheDrinkingWaterModule) {
  PerModuleVariables host;
  HostScope scope(&host);
  CNutzungseinheitListe units;
  units.addUnit(L"Bad", 2)->ids.Add(L"1A");
  ASSERT_TRUE(units.saveToDrawing());
  ASSERT_EQ(host.values.size(), 1u);
  EXPECT_EQ(host.values.begin()->first.first, static_cast<int>(kTW));
  EXPECT_EQ(host.values.begin()->first.second, L"TW_NUTZEINH");

  const wchar_t* const older = L"NECON { VER = \"1\"; NE { BZ = \"Alt\"; NO = \"3\"; ID = \"2B\"; } }[ENDE_NECON]";
  host.values.clear();
  host.values[{kAW, L"TW_NUTZEINH"}] = older;
  CNutzungseinheitListe read;
  ASSERT_TRUE(read.loadFromDrawing());
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->name, L"Alt");

  ASSERT_TRUE(units.saveToDrawing());
  ASSERT_TRUE(read.loadFromDrawing());
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0]->name, L"Bad");

  host.values.clear();
  ASSERT_TRUE(read.loadFromDrawing());
  EXPECT_EQ(read.GetSize(), 0);
}

}  // namespace aw_usage_unit_dialog
