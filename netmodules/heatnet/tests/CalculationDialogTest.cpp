// The heating calculation dialog on the calculated two-circuit drawing, worked as a user works it
// through the scripted driver: the three lists against the hand table of the drawing, the worst
// path's colour by network kind, the tips, the edits of length and nominal size with their
// refusals, fixing and releasing all sizes, the searches and F6, the view states and the window
// rectangle kept by OK and not by Cancel, and the hand-over of the sizes to the 3D pipes in the
// three host kinds; the lists' index of sections and flow paths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <corebase/DataTree.h>
#include <corebase/DesktopButton.h>
#include <draw2d/CairoBackend.h>
#include <gridlib/VxGridCtrl.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "ForwardingCadWrapper.h"
#include "ShellOutput.h"
#include "HzEntryFixture.h"
#include "heatnet/HzCalculationDlg.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzComponentIndex.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using Dlg = vxHzCalculationDlg;

CVxGridCtrl& GridOf(CWnd& w, int id) { return *dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(id)); }
CString Cell(CWnd& w, int id, int row, int col) {
  CString text;
  GridOf(w, id).GetCellText(row, col, text);
  return text;
}
double Number(const CString& text) { return _wtof(text); }
std::string S(const CString& text) { return CString(text).ToUtf8(); }
bool Visible(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowVisible(); }
// A written tree read back, and the first value of one of a node's leaves.
std::unique_ptr<CNode> Tree(const CString& text) { return std::unique_ptr<CNode>(TreeItems::ReadFromString(text)); }
CString Leaf(const CNode* node, const wchar_t* name) {
  const CLeaf* leaf = node ? node->FindLeaf(name) : nullptr;
  return leaf ? leaf->GetValue(1) : CString();
}

// The real host answering another host kind (0 the host without drawing, 2 the building-model
// host), a window selection and the 3D hand-over the test names.
class KindHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  int getHostType() override { return kind; }
  // A pick of an object of that handle, else the host's own pick.
  bool pickObject(const CString& prompt, CString& handle) override {
    if (picked.IsEmpty()) return ForwardingCadWrapper::pickObject(prompt, handle);
    handle = picked;
    return true;
  }
  bool selectObjectsOnLayers(const CString&, CStringArray& handles, const CStringList&, const CString&) override {
    handles.RemoveAll();
    for (const CString& h : selection) handles.Add(h);
    return selectionWorks;
  }
  bool updatePipes3d(CStringArray& items, vxIntArray& sizes, CStringArray& third, CStringArray& fourth) override {
    ++handOvers;
    handedItems.Copy(items);
    handedSizes.Copy(sizes);
    handedThird.Copy(third);
    handedFourth.Copy(fourth);
    return pipesAnswer;
  }
  int kind = 0;
  CString picked;
  std::vector<CString> selection;
  bool selectionWorks = true;
  bool pipesAnswer = true;
  int handOvers = 0;
  CStringArray handedItems, handedThird, handedFourth;
  vxIntArray handedSizes;
};

}  // namespace

class HzCalculationDialogTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    openTwoCircuitDrawing();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RecalculateHzNetwork());
    ASSERT_NE(GetHzNetwork(), nullptr);
    ASSERT_GE(configuration().netState, 2);
    m_host = std::make_unique<KindHost>(cad);
    setKind(0);
  }
  void TearDown() override {
    if (m_host) {
      CadInterface::Set(cad);
      GetNetModuleState().revitCache = m_revit;
      GetNetModuleState().arxCache = m_arx;
    }
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }
  // The host kind asked afresh by the module.
  void setKind(int kind) {
    m_host->kind = kind;
    CadInterface::Set(m_host.get());
    GetNetModuleState().revitCache = -1;
    GetNetModuleState().arxCache = -1;
  }
  CHzKonfiguration& configuration() { return *GetHzKonfiguration(); }
  vxNetAnlage* installation() { return GetHzNetwork()->getAnlagen()[0]; }
  vxNetTeilstrecke* section(int number) {
    vxNetTeilstrecke* s = nullptr;
    installation()->findTeilstrecke(number, s);
    return s;
  }
  void run(Dlg& dlg) {
    dlg.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }

  std::unique_ptr<KindHost> m_host;
  int m_revit = GetNetModuleState().revitCache;
  int m_arx = GetNetModuleState().arxCache;
};

// ---- the lists of the calculated drawing

// The hand table of the two-circuit drawing (water 70/55 °C, Colebrook-White with the "Wasser.mdd"
// values, as HzReportsTest.SectionsAndFlowPathsAgainstHandValues works it): the mains carry
// 1800 + 850 = 2650 W = 2650 / (4186 × 15) × 3600 = 151.94 kg/h in DN 15 (w 0.2147 m/s, R 45.87
// Pa/m), the 850 W circuit 48.73 kg/h in DN 12 (w 0.1224, R 25.56). Section 1 holds the boiler's
// 150 Pa and 0.8 m of copper: 150 + 0.8 × 45.87 = 187 Pa. The 1800 W path's sections need 856.4
// Pa; the drawing preselects no valves, so its radiator takes the catalogue's default body and
// return fitting, fully open kv 0.5 and 1.5 in series 0.4743: (103.20 / 977.76 / 0.4743)² × 97776
// = 4841 Pa more, 5698 Pa in all. Path 1 (850 W) needs 529 Pa of its sections; its radiator's
// setting throttles the rest of the worst path's 5698 Pa, so both paths show 5698 Pa in total, the
// pump's gain; the 1800 W path is the worst one.
TEST_F(HzCalculationDialogTest, ListsShowTheCalculatedValuesAgainstTheHandTable) {
  EXPECT_NEAR(2650.0 / (4186.0 * 15.0) * 3600.0, 151.94, 0.01);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        // Flow paths: number, consumer, mass flow of the demand, the sums and the worst path's colour.
        const CString paths = GridOf(w, Dlg::IDC_FW_GRID).DumpText(TRUE);
        EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetRowCount(), 2) << S(paths);
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_FW_GRID, 0, 3)), 850.0 / (4186.0 * 15.0) * 3600.0, 0.05);
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_FW_GRID, 1, 3)), 1800.0 / (4186.0 * 15.0) * 3600.0, 0.05);
        for (int row : {0, 1}) {
          EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, row, 10), CString(L"5698")) << row;
          EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, row, 11), CString(L"5698")) << row;
          EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, row, 7), CString(L"150")) << row;
        }
        // The 850 W path throttles 5698 - 529 = 5169 Pa at its radiator.
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_FW_GRID, 0, 9)), 5698.0 - 529.0, 1.5);
        EXPECT_EQ(paths.Find(L"<colour 2>"), paths.Find(L"- 1:") + paths.Mid(paths.Find(L"- 1:")).Find(L"<colour 2>"))
            << S(paths);
        EXPECT_EQ(paths.Find(L"<colour 2>"), paths.ReverseFind(L'<')) << S(paths);
        // Sections of path 1 in path order: DN (with the allowed sizes as choices), mass flow, w, R.
        const struct {
          int row, number, dn;
          double mass, w, R;
        } hand[] = {{0, 1, 15, 151.94, 0.2147, 45.87},
                    {1, 2, 15, 151.94, 0.2147, 45.87},
                    {2, 3, 12, 48.73, 0.1224, 25.56},
                    {3, 4, 12, 48.73, 0.1214, 27.12},
                    {4, 5, 15, 151.94, 0.2130, 48.39}};
        for (const auto& h : hand) {
          EXPECT_EQ(Number(Cell(w, Dlg::IDC_TS_GRID, h.row, 0)), h.number) << h.row;
          const CString dn = Cell(w, Dlg::IDC_TS_GRID, h.row, 5);
          EXPECT_EQ(_wtoi(dn), h.dn) << S(dn);
          EXPECT_EQ(dn.Mid(dn.Find(L'|'), 3), CString(L"|-|")) << S(dn);
          EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, h.row, 4)), h.mass, 0.5) << h.row;
          EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, h.row, 7)), h.w, 0.005) << h.row;
          EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, h.row, 8)), h.R, 0.5) << h.row;
          EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, h.row, 9)), h.R * Number(Cell(w, Dlg::IDC_TS_GRID, h.row, 2)),
                      0.5 + h.R * 0.01)
              << h.row;
        }
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 13), CString(L"187"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 6), CString(L"70"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 3, 6), CString(L"55"));
        // The components of section 1: the boiler's fixed 150 Pa, the copper's 0.8 m × 45.87 Pa/m.
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 0, 10), CString(L"150"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 1, 1), CString(L"Cu-Rohr"));
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_BT_GRID, 1, 3)), 0.8, 1e-6);
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 1, 9), CString(L"37"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 1, 4), CString(L"15"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 0, 3), CString());  // not a pipe: no length
        // Tips: the pump that overcomes the worst path, the consumers, the section's flows.
        EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetToolTip(1, 11),
                  CString(L"Gesamter Druckverlust in diesem Fließweg, der durch Pumpen überwunden wird.\n"
                          L"Der Druckverlust wird von 1 Pumpe überwunden.\nHeizungsumwälzpumpe 6 m: 5698\n"));
        const CString consumer = GridOf(w, Dlg::IDC_FW_GRID).GetToolTip(1, 3);
        EXPECT_EQ(consumer.Find(L"Verbraucher:\nBauteil Nr. "), 0) << S(consumer);
        EXPECT_NE(consumer.Find(L": 1800 W (Heizkörper Typ 22, 600 x 1000)"), -1) << S(consumer);
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetToolTip(0, 3),
                  CString(L"Wärmestrom = 2650 W (100%)\r\nWärmestrom = 2650 W\r\nGleichzeitigkeit = 100 %"));
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetToolTip(0, 0), CString(L"Teilstrecke Nr. 1"));
        EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetToolTip(0, 5), CString());
        // The section choices: "-" and the pipe system's sizes.
        const std::vector<CString> choices = GridOf(w, Dlg::IDC_TS_GRID).GetChoices(2, 5);
        ASSERT_GE(choices.size(), 2u);
        EXPECT_EQ(choices[0], CString(L"-"));
        EXPECT_EQ(choices[1], CString(L"12"));
        // A row past the end answers nothing.
        CString past;
        EXPECT_FALSE(GridOf(w, Dlg::IDC_FW_GRID).GetCellText(2, 0, past));
      })
      .Click(Dlg::IDC_FW_GRID, 1, 0)
      .Do([&](CWnd& w) {
        // The 1800 W path: its circuit sections 6 and 7 in DN 12 at 103.20 kg/h.
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 0), CString(L"6"));
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 2, 4)), 103.20, 0.5);
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 2, 8)), 93.36, 0.5);
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, 3, 8)), 98.29, 0.5);
      })
      .Press(IDCANCEL);
  run(dlg);
}

// The worst path's colour and the stored keys follow the network kind: heating 0x8C96FF (index 2)
// and "HZ_", cooling 0xFF8C96 (index 1) and "KA_".
TEST_F(HzCalculationDialogTest, WorstPathColourAndKeysByNetworkKind) {
  EXPECT_EQ(Dlg::kRowColors[2], COLORREF(0x8C96FF));
  EXPECT_EQ(Dlg::kRowColors[1], COLORREF(0xFF8C96));
  const struct {
    int kind;
    const wchar_t* colour;
    const wchar_t* viewKey;
    const wchar_t* rectKey;
  } cases[] = {{0, L"<colour 2>", L"HZ_CALCULATION_VIEWSTATE", L"HZ_CALCULATION_KOORD"},
               {1, L"<colour 1>", L"KA_CALCULATION_VIEWSTATE", L"KA_CALCULATION_KOORD"}};
  for (const auto& c : cases) {
    SetHzNetKind(c.kind);
    const CADWrapper::enModuletype module = static_cast<CADWrapper::enModuletype>(c.kind == 1 ? 7 : 1);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          const CString paths = GridOf(w, Dlg::IDC_FW_GRID).DumpText(TRUE);
          EXPECT_NE(paths.Find(c.colour), -1) << S(paths);
          EXPECT_EQ(paths.Find(c.kind == 1 ? L"<colour 2>" : L"<colour 1>"), -1) << S(paths);
        })
        .Press(Dlg::IDC_TS_MAX)
        .Press(IDOK);
    run(dlg);
    int state = -1;
    EXPECT_NE(m_host->getIntVariable(module, c.viewKey, state, 1), 0) << S(c.viewKey);
    EXPECT_EQ(state, 3) << S(c.viewKey);
    CString rect;
    EXPECT_NE(m_host->getStringVariable(module, c.rectKey, rect, 1), 0) << S(c.rectKey);
    EXPECT_FALSE(rect.IsEmpty());
  }
  SetHzNetKind(0);
}

// ---- edits

// Length edits: 12.0 on a section of two pipes drawn 2 m and 6 m fixes them to 3 m and 9 m (marked);
// -1, "abc" and NaN are refused with the message and change nothing; 0 releases every fixed length.
// Nominal sizes: "12" fixes the section and its pipes, "-" releases them; each edit lowers the
// network state to 1, so the hand-over button is disabled.
TEST_F(HzCalculationDialogTest, SectionLengthAndNominalSizeEdits) {
  // A section of two pipes, drawn 2 m and 6 m (their far ends moved along the pipes).
  vxNetFliessweg* path = nullptr;
  int row = -1;
  std::vector<vxNetBauteil*> pipes;
  for (int32_t p = 0; p < installation()->countIndependentFlowPaths() && row < 0; ++p) {
    path = installation()->getIndependentFliesswegAt(p);
    for (INT_PTR s = 0; s < path->getTeilstrecken().GetSize() && row < 0; ++s) {
      pipes.clear();
      for (vxNetBauteil* c : path->getTeilstrecken()[s]->getBauteile())
        if (c->isRohr()) pipes.push_back(c);
      if (pipes.size() == 2) row = static_cast<int>(s);
    }
    if (row >= 0) installation()->getIndependentFliesswegAt(p);
  }
  ASSERT_GE(row, 0) << "no section of two pipes";
  vxNetTeilstrecke* twoPipes = path->getTeilstrecken()[row];
  // One of them is drawn straight: its far end is moved along it until it is three times as long
  // as the other one (as 2 m and 6 m are), so that 12 m split in that ratio gives 3 m and 9 m.
  int moved = -1;
  for (int i = 0; i < 2 && moved < 0; ++i) {
    vxNetAnschluss* a = pipes[i]->getAnschlussAt(0);
    vxNetAnschluss* b = pipes[i]->getAnschlussAt(1);
    const double now = pipes[i]->calculateDrawnLength(), other = pipes[1 - i]->calculateDrawnLength();
    ASSERT_GT(now, 0.0);
    ASSERT_GT(other, 0.0);
    const vxBasePoint3d before = b->position;
    const double k = 3.0 * other / now;
    b->position.x = a->position.x + (b->position.x - a->position.x) * k;
    b->position.y = a->position.y + (b->position.y - a->position.y) * k;
    b->position.z = a->position.z + (b->position.z - a->position.z) * k;
    if (std::fabs(pipes[i]->calculateDrawnLength() - 3.0 * other) < 1e-6)
      moved = i;
    else
      b->position = before;
  }
  ASSERT_GE(moved, 0) << "no straight pipe in the section";
  // The long one second: 12 m give the short one 3 m and the long one 9 m.
  if (moved == 0) std::swap(pipes[0], pipes[1]);
  const double shortDrawn = pipes[0]->calculateDrawnLength();
  const int pathRow = installation()->indexOfFliessweg(path);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Click(Dlg::IDC_FW_GRID, pathRow, 0)
      .EditCell(Dlg::IDC_TS_GRID, row, 2, L"12.0")
      .Do([&](CWnd& w) {
        EXPECT_NEAR(pipes[0]->getLength(), 3.0, 1e-5);
        EXPECT_NEAR(pipes[1]->getLength(), 9.0, 1e-5);
        EXPECT_TRUE(pipes[0]->hasFixedLength());
        EXPECT_NEAR(Number(Cell(w, Dlg::IDC_TS_GRID, row, 2)), 12.0, 1e-4);
        EXPECT_TRUE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(2, row) & VXGF_USERVALUE);
        EXPECT_EQ(configuration().netState, 1);
        EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_HOST_FUNCTION)->IsWindowEnabled());
      })
      .EditCell(Dlg::IDC_TS_GRID, row, 2, L"-1")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .EditCell(Dlg::IDC_TS_GRID, row, 2, L"abc")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .EditCell(Dlg::IDC_TS_GRID, row, 2, L"nan")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .Do([&](CWnd&) {
        EXPECT_NEAR(pipes[0]->getLength(), 3.0, 1e-5);
        EXPECT_NEAR(twoPipes->getLength(), 12.0, 1e-4);
      })
      .EditCell(Dlg::IDC_TS_GRID, row, 2, L"0")
      .Do([&](CWnd& w) {
        EXPECT_FALSE(twoPipes->hasFixedLength());
        EXPECT_NEAR(twoPipes->getLength(), 4.0 * shortDrawn, 1e-4);
        EXPECT_FALSE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(2, row) & VXGF_USERVALUE);
      })
      .EditCell(Dlg::IDC_TS_GRID, 0, 5, L"20")
      .Do([&](CWnd& w) {
        EXPECT_EQ(path->getTeilstrecken()[0]->getFixedNennweite(), 20);
        EXPECT_TRUE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(5, 0) & VXGF_USERVALUE);
        // The section is calculated again with the fixed size.
        EXPECT_EQ(_wtoi(Cell(w, Dlg::IDC_TS_GRID, 0, 5)), 20);
      })
      .EditCell(Dlg::IDC_TS_GRID, 0, 5, L"-")
      .Do([&](CWnd& w) {
        EXPECT_EQ(path->getTeilstrecken()[0]->getFixedNennweite(), 0);
        EXPECT_FALSE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(5, 0) & VXGF_USERVALUE);
      })
      .Press(IDCANCEL);
  run(dlg);
}

// Cancel discards the list's edits: a fixed size and a section length set in the list are gone
// again afterwards (the sections take their stored values back).
TEST_F(HzCalculationDialogTest, CancelDiscardsTheListEdits) {
  const float length = section(1)->getLength();
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_TS_GRID, 0, 5, L"20")
      .EditCell(Dlg::IDC_TS_GRID, 0, 2, L"5")
      .Do([&](CWnd&) {
        EXPECT_EQ(section(1)->getFixedNennweite(), 20);
        EXPECT_NEAR(section(1)->getLength(), 5.0, 1e-5);
      })
      .Press(IDCANCEL);
  run(dlg);
  EXPECT_EQ(section(1)->getFixedNennweite(), 0);
  EXPECT_NEAR(section(1)->getLength(), length, 1e-5);
}

// Fixing and releasing all sizes: none fixed fixes all without a question, all fixed releases all,
// a mixture asks (CDimDlg) and "Abbrechen" changes nothing.
TEST_F(HzCalculationDialogTest, FixOrReleaseAllNominalSizes) {
  const auto fixedCount = [this] {
    int n = 0;
    for (vxNetTeilstrecke* s : installation()->getTeilstrecken()) n += s->getFixedNennweite() != 0 ? 1 : 0;
    return n;
  };
  const int sections = static_cast<int>(installation()->getTeilstrecken().GetSize());
  ASSERT_EQ(sections, 7);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) {
        EXPECT_EQ(fixedCount(), sections);
        // Each keeps the size it was calculated with.
        EXPECT_EQ(section(1)->getFixedNennweite(), 15);
        EXPECT_EQ(section(3)->getFixedNennweite(), 12);
      })
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) { EXPECT_EQ(fixedCount(), 0); })
      .EditCell(Dlg::IDC_TS_GRID, 0, 5, L"20")
      .Press(Dlg::IDC_TS_FIX)
      .ExpectDialog(CDimDlg::IDD)
      .Press(CDimDlg::IDC_CANCEL_DIM)
      .Do([&](CWnd&) {
        EXPECT_EQ(fixedCount(), 1);
        EXPECT_EQ(section(1)->getFixedNennweite(), 20);
      })
      .Press(Dlg::IDC_TS_FIX)
      .ExpectDialog(CDimDlg::IDD)
      .Press(CDimDlg::IDC_RELEASE_ALL)
      .Do([&](CWnd&) { EXPECT_EQ(fixedCount(), 0); })
      .Press(IDCANCEL);
  run(dlg);
}

// A pipe length in the component list: a length fixes the pipe, 0 or less releases it; a valve row
// takes nothing.
TEST_F(HzCalculationDialogTest, ComponentPipeLengthEdit) {
  Dlg dlg(nullptr);
  vxNetBauteil* pipe = section(1)->getBauteilAt(1);
  ASSERT_TRUE(pipe && pipe->isRohr());
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_BT_GRID, 1, 3, L"2.5")
      .Do([&](CWnd& w) {
        EXPECT_NEAR(pipe->getLength(), 2.5, 1e-6);
        EXPECT_TRUE(GridOf(w, Dlg::IDC_BT_GRID).GetCellFlags(3, 1) & VXGF_USERVALUE);
        EXPECT_EQ(configuration().netState, 1);
      })
      .EditCell(Dlg::IDC_BT_GRID, 1, 3, L"-3")
      .Do([&](CWnd&) {
        EXPECT_FALSE(pipe->hasFixedLength());
        EXPECT_NEAR(pipe->getLength(), 0.8, 1e-5);
      })
      .EditCell(Dlg::IDC_BT_GRID, 0, 3, L"4")
      .Do([&](CWnd&) { EXPECT_FALSE(section(1)->getBauteilAt(0)->hasFixedLength()); })
      .Press(IDCANCEL);
  run(dlg);
}

// ---- searches and keys

// Numbers in the flow-path field: "2" and Enter makes path 2 current; "12" (no such path), "abc"
// (read as 0) and twenty digits give the message and leave the current objects; the field is
// emptied each time. The component field finds a component's sections and path. An empty field
// picks in the drawing.
TEST_F(HzCalculationDialogTest, SearchesByNumber) {
  Dlg dlg(nullptr);
  const auto current = [&] { return std::make_pair(dlg.getCurrentFliessweg(), dlg.getCurrentBauteil()); };
  std::pair<vxNetFliessweg*, vxNetBauteil*> before;
  driver.ExpectDialog(Dlg::IDD).SetText(Dlg::IDC_FW_FIELD, L"2").KeyTo(Dlg::IDC_FW_FIELD, VK_RETURN).Do([&](CWnd& w) {
    ASSERT_NE(dlg.getCurrentFliessweg(), nullptr);
    EXPECT_EQ(dlg.getCurrentFliessweg()->getNumber(), 2);
    EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetSelectedRow(), 1);
    CString field;
    w.GetDlgItemText(Dlg::IDC_FW_FIELD, field);
    EXPECT_TRUE(field.IsEmpty());
    before = current();
  });
  for (const wchar_t* text : {L"12", L"abc", L"12345678901234567890"})
    driver.SetText(Dlg::IDC_FW_FIELD, text)
        .KeyTo(Dlg::IDC_FW_FIELD, VK_RETURN)
        .Answer(IDOK, L"Das Netz enthält keinen Fließweg mit dieser Nummer!")
        .Do([&](CWnd&) { EXPECT_EQ(current(), before); });
  vxNetBauteil* radiator = section(3)->getBauteilAt(section(3)->getBauteilCount() - 1);
  ASSERT_NE(radiator, nullptr);
  CString number;
  number.Format(L"%d", radiator->getNumber());
  driver.SetText(Dlg::IDC_BT_FIELD, number)
      .KeyTo(Dlg::IDC_BT_FIELD, VK_RETURN)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getCurrentBauteil(), radiator);
        ASSERT_NE(dlg.getCurrentTeilstrecke(), nullptr);
        EXPECT_TRUE(dlg.getCurrentTeilstrecke()->containsBauteil(radiator));
        EXPECT_TRUE(dlg.getCurrentFliessweg()->containsTeilstrecke(dlg.getCurrentTeilstrecke()));
        EXPECT_EQ(GridOf(w, Dlg::IDC_BT_GRID).GetSelectedRow(), dlg.getCurrentTeilstrecke()->indexOfBauteil(radiator));
      })
      .SetText(Dlg::IDC_BT_FIELD, L"999")
      .KeyTo(Dlg::IDC_BT_FIELD, VK_RETURN)
      .Answer(IDOK, L"Die Anlage enthält kein Bauteil mit dieser Nummer!")
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentBauteil(), radiator); })
      // An empty field picks: a cancelled pick changes nothing, a pick of no network object says so.
      .Press(Dlg::IDC_FW_SEARCH)
      .CancelPick()
      .Do([&](CWnd&) { m_host->picked = L"FFFFF"; })
      .Press(Dlg::IDC_FW_SEARCH)
      .Answer(IDOK, L"Das Bauteil ist in keiner Anlage")
      .Do([&](CWnd&) {
        m_host->picked.Empty();
        EXPECT_EQ(dlg.getCurrentBauteil(), radiator);
      })
      .Press(IDCANCEL);
  run(dlg);
}

// F6 in the flow-path list goes to the next worst path, wrapping to the first from the top; with no
// path marked the current one stays.
TEST_F(HzCalculationDialogTest, F6GoesThroughTheWorstFlowPaths) {
  vxNetFliessweg* first = installation()->getIndependentFliesswegAt(0);
  vxNetFliessweg* second = installation()->getIndependentFliesswegAt(1);
  ASSERT_FALSE(first->isWorst());
  ASSERT_TRUE(second->isWorst());
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentFliessweg(), first); })
      .KeyTo(Dlg::IDC_FW_GRID, VK_F6)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getCurrentFliessweg(), second);
        EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetSelectedRow(), 1);
        EXPECT_EQ(dlg.getCurrentTeilstrecke(), second->getTeilstrecke(0));
      })
      // The only marked one lies at and above the current row: F6 wraps to it.
      .KeyTo(Dlg::IDC_FW_GRID, L'U')
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentFliessweg(), second); })
      .Click(Dlg::IDC_FW_GRID, 0, 0)
      .Do([&](CWnd&) { second->setWorst(false); })
      .KeyTo(Dlg::IDC_FW_GRID, VK_F6)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentFliessweg(), first); })
      .Press(IDCANCEL);
  run(dlg);
  second->setWorst(true);
}

// ---- view states and the window rectangle

// The stored view state opens the lists (3: sections of the installation with their flow-path
// numbers; 4: components with section and flow-path numbers); a stored value outside 0, 2, 3, 4
// shows all three lists. A stored rectangle that does not parse, is empty or lies off the screen
// gives the template's place; a usable one is taken. Cancel keeps what was stored.
TEST_F(HzCalculationDialogTest, StoredViewStateAndWindowRectangle) {
  const CADWrapper::enModuletype heating = static_cast<CADWrapper::enModuletype>(1);
  const struct {
    int stored;
    bool paths, sections, components;
  } views[] = {{0, true, true, true}, {2, true, false, false}, {3, false, true, false}, {4, false, false, true},
               {1, true, true, true}, {7, true, true, true},   {-3, true, true, true}};
  for (const auto& v : views) {
    m_host->storeIntVariable(heating, L"HZ_CALCULATION_VIEWSTATE", v.stored, 1);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(Visible(w, Dlg::IDC_FW_GRID), v.paths) << v.stored;
          EXPECT_EQ(Visible(w, Dlg::IDC_TS_GRID), v.sections) << v.stored;
          EXPECT_EQ(Visible(w, Dlg::IDC_BT_GRID), v.components) << v.stored;
          EXPECT_EQ(Visible(w, Dlg::IDC_FW_DRUCKVERLUST), v.paths) << v.stored;
          EXPECT_EQ(Visible(w, Dlg::IDC_TS_GLOBAL), v.sections) << v.stored;
          if (v.stored == 3) {
            EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetRowCount(), 7);
            EXPECT_TRUE(GridOf(w, Dlg::IDC_TS_GRID).IsColVisible(14));
            // The mains carry both flow paths, the circuits one each.
            EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 0, 14), CString(L"1, 2"));
          }
          if (v.stored == 4) {
            EXPECT_TRUE(GridOf(w, Dlg::IDC_BT_GRID).IsColVisible(12));
            EXPECT_TRUE(GridOf(w, Dlg::IDC_BT_GRID).IsColVisible(13));
            EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 0, 13), CString(L"1, 2"));
            EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 0, 12), CString(L"1"));
          }
        })
        .Press(IDCANCEL);
    run(dlg);
    int kept = -99;
    m_host->getIntVariable(heating, L"HZ_CALCULATION_VIEWSTATE", kept, 1);
    EXPECT_EQ(kept, v.stored);
  }
  m_host->storeIntVariable(heating, L"HZ_CALCULATION_VIEWSTATE", 0, 1);

  // The template's place: the rectangle of a first opening without a stored one.
  m_host->storeStringVariable(heating, L"HZ_CALCULATION_KOORD", L"", 1);
  CRect plain;
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { w.GetWindowRect(&plain); }).Press(IDCANCEL);
    run(dlg);
  }
  ASSERT_GT(plain.Width(), 0);
  const struct {
    const wchar_t* stored;
    bool taken;
  } rects[] = {{L"abc", false},
               {L"100;80;0;0", false},
               {L"-9000;-9000;900;700", false},
               {L"100;80;900;700x", false},
               {L"100;80;900;700", true}};
  for (const auto& r : rects) {
    m_host->storeStringVariable(heating, L"HZ_CALCULATION_KOORD", r.stored, 1);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          CRect now;
          w.GetWindowRect(&now);
          if (r.taken) {
            EXPECT_EQ(now.Width(), 900) << S(r.stored);
            EXPECT_EQ(now.Height(), 700) << S(r.stored);
          } else {
            EXPECT_EQ(now, plain) << S(r.stored);
          }
        })
        .Press(IDCANCEL);
    run(dlg);
    CString kept;
    m_host->getStringVariable(heating, L"HZ_CALCULATION_KOORD", kept, 1);
    EXPECT_EQ(kept, CString(r.stored));
  }
}

// The maximise buttons switch the lists and back; the heating buttons are desktop buttons with
// pictures and tips.
TEST_F(HzCalculationDialogTest, MaximiseButtonsPicturesAndTips) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        for (UINT id : {UINT(Dlg::IDC_HZ_RECHNEN), UINT(Dlg::IDC_RANDBEDINGUNGEN), UINT(Dlg::IDC_FW_DRUCKVERLUST),
                        UINT(Dlg::IDC_TS_GLOBAL), UINT(IDOK), UINT(Dlg::IDC_HOST_FUNCTION)})
          EXPECT_NE(dynamic_cast<CDesktopButton*>(w.GetDlgItem(id)), nullptr) << id;
        EXPECT_EQ(dlg.GetTooltip(Dlg::IDC_HZ_RECHNEN), CString(L"Berechnung aufrufen"));
        EXPECT_EQ(dlg.GetTooltip(Dlg::IDC_FW_SEARCH), CString(L"Fließweg suchen"));
        CString caption;
        w.GetDlgItemText(Dlg::IDC_HOST_FUNCTION, caption);
        EXPECT_EQ(caption, CString(L"3D-Leitungen generieren"));
        EXPECT_TRUE(w.GetDlgItem(Dlg::IDC_HOST_FUNCTION)->IsWindowEnabled());
      })
      .Press(Dlg::IDC_BT_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getListMode(), 4);
        EXPECT_FALSE(Visible(w, Dlg::IDC_FW_GRID));
        EXPECT_EQ(GridOf(w, Dlg::IDC_BT_GRID).GetRowCount(), static_cast<int>(installation()->getBauteile().GetSize()));
      })
      .Press(Dlg::IDC_BT_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getListMode(), 0);
        EXPECT_TRUE(Visible(w, Dlg::IDC_FW_GRID));
        EXPECT_FALSE(GridOf(w, Dlg::IDC_BT_GRID).IsColVisible(12));
      })
      .Press(IDCANCEL);
  run(dlg);
}

// The flow path's tip names the pipe run and the storey of its consumer's section by the names of
// the configuration (the section's stored indexes count from 1); without names, or with index 0,
// the tip stays "Fließweg n" with the consumer's room.
TEST_F(HzCalculationDialogTest, FlowPathTipNamesPipeRunAndStorey) {
  vxNetFliessweg* path = installation()->getFliesswege()[0];
  ASSERT_FALSE(path->getEndBauteile().IsEmpty());
  vxNetTeilstrecke* consumerSection = path->getEndBauteile()[0]->getTeilstrecke();
  ASSERT_NE(consumerSection, nullptr);
  CHzKonfiguration& c = configuration();
  struct Restore {
    CHzKonfiguration& c;
    vxNetTeilstrecke* s;
    int16_t run = s->getStoredValues().shorts[1], storey = s->getStoredValues().shorts[2];
    CStringList strands, storeys;
    Restore(CHzKonfiguration& k, vxNetTeilstrecke* t) : c(k), s(t) {
      strands.AddTail(&c.strandNames);
      storeys.AddTail(&c.storeyNames);
    }
    ~Restore() {
      c.strandNames.RemoveAll();
      c.strandNames.AddTail(&strands);
      c.storeyNames.RemoveAll();
      c.storeyNames.AddTail(&storeys);
      s->getStoredValues().shorts[1] = run;
      s->getStoredValues().shorts[2] = storey;
    }
  } restore(c, consumerSection);
  CString plain;
  Dlg first(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { plain = GridOf(w, Dlg::IDC_FW_GRID).GetToolTip(0, 0); })
      .Press(IDCANCEL);
  run(first);
  EXPECT_EQ(plain.Find(L"Fließweg 1"), 0) << S(plain);
  c.strandNames.RemoveAll();
  c.storeyNames.RemoveAll();
  c.strandNames.AddTail(L"Strang West");
  c.strandNames.AddTail(L"Strang Ost");
  c.storeyNames.AddTail(L"EG");
  consumerSection->getStoredValues().shorts[1] = 2;
  consumerSection->getStoredValues().shorts[2] = 1;
  Dlg named(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetToolTip(0, 0), plain + L"\nStrang Ost\nEG");
        EXPECT_EQ(GridOf(w, Dlg::IDC_FW_GRID).GetToolTip(0, 1), plain + L"\nStrang Ost\nEG");
      })
      .Press(IDCANCEL);
  run(named);
}

// The maximised lists of the two-circuit drawing (path 1 over sections 1-5, path 2 over 1, 2, 6,
// 7 and 5, as the section list shows): each section names the paths through it; the component
// list has one row per component of the installation in its order, "Teilstrecken" names the
// sections holding the component, "Fließwege" the paths through them. The whole component list
// stays the same after going back and forth and after "Rechnen".
TEST_F(HzCalculationDialogTest, MaximisedComponentListNamesSectionsAndPaths) {
  const std::set<int> pathSections[] = {{1, 2, 3, 4, 5}, {1, 2, 6, 7, 5}};
  const auto numbers = [](const CString& text) {
    std::set<int> out;
    int start = 0;
    for (CString part = text.Tokenize(L",", start); start >= 0; part = text.Tokenize(L",", start))
      out.insert(_wtoi(part.Trim()));
    return out;
  };
  const auto dump = [](CWnd& w) {
    std::vector<CString> rows;
    CVxGridCtrl& grid = GridOf(w, Dlg::IDC_BT_GRID);
    for (int r = 0; r < grid.GetRowCount(); ++r) {
      CString row;
      for (int c = 0; c < grid.GetColumnCount(); ++c) row += Cell(w, Dlg::IDC_BT_GRID, r, c) + L"|";
      rows.push_back(row);
    }
    return rows;
  };
  std::vector<CString> first, again, recalculated;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_MAX)
      .Do([&](CWnd& w) {
        // The maximised section list: the paths through each section.
        ASSERT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetRowCount(), 7);
        for (int r = 0; r < 7; ++r) {
          const int number = _wtoi(Cell(w, Dlg::IDC_TS_GRID, r, 0));
          std::set<int> paths;
          for (int p : {1, 2})
            if (pathSections[p - 1].count(number)) paths.insert(p);
          EXPECT_EQ(numbers(Cell(w, Dlg::IDC_TS_GRID, r, 14)), paths) << number;
        }
      })
      .Press(Dlg::IDC_TS_MAX)
      .Press(Dlg::IDC_BT_MAX)
      .Do([&](CWnd& w) {
        const vxNetBauteilArray& components = installation()->getBauteile();
        ASSERT_EQ(GridOf(w, Dlg::IDC_BT_GRID).GetRowCount(), static_cast<int>(components.GetSize()));
        int inBoth = 0, inOne = 0;
        for (int r = 0; r < components.GetSize(); ++r) {
          EXPECT_EQ(_wtoi(Cell(w, Dlg::IDC_BT_GRID, r, 0)), components[r]->getNumber()) << r;
          const std::set<int> sections = numbers(Cell(w, Dlg::IDC_BT_GRID, r, 12));
          std::set<int> holding;
          for (vxNetTeilstrecke* s : installation()->getTeilstrecken())
            if (s->containsBauteil(components[r])) holding.insert(s->getNumber());
          EXPECT_EQ(sections, holding) << r;
          std::set<int> paths;
          for (int p : {1, 2})
            for (int s : sections)
              if (pathSections[p - 1].count(s)) paths.insert(p);
          EXPECT_EQ(numbers(Cell(w, Dlg::IDC_BT_GRID, r, 13)), paths)
              << r << " " << S(Cell(w, Dlg::IDC_BT_GRID, r, 12));
          (paths.size() == 2 ? inBoth : inOne) += paths.empty() ? 0 : 1;
        }
        // The boiler's row first, in the shared mains; both circuits' components in one path.
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 0, 13), CString(L"1, 2"));
        EXPECT_GT(inBoth, 0);
        EXPECT_GT(inOne, 0);
        first = dump(w);
      })
      .Press(Dlg::IDC_BT_MAX)
      .Press(Dlg::IDC_BT_MAX)
      .Do([&](CWnd& w) { again = dump(w); })
      .Press(Dlg::IDC_HZ_RECHNEN)
      .Do([&](CWnd& w) { recalculated = dump(w); })
      .Press(IDCANCEL);
  run(dlg);
  EXPECT_EQ(again, first);
  EXPECT_EQ(recalculated, first);
}

// Without a captured network the lists are empty, "Visualisierung..." asks for a capture and
// "Rechnen" does nothing; at network state 0 "Aktualisieren <" refuses.
TEST_F(HzCalculationDialogTest, CommandsWithoutNetworkOrCapture) {
  configuration().netState = 0;
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Press(Dlg::IDC_AKTUALISIEREN)
        .Answer(IDOK, L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Reports beachten.")
        .Do([&](CWnd& w) { EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_HOST_FUNCTION)->IsWindowEnabled()); })
        .Press(IDCANCEL);
    run(dlg);
  }
  SetHzNetwork(nullptr);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        for (int grid : {Dlg::IDC_FW_GRID, Dlg::IDC_TS_GRID, Dlg::IDC_BT_GRID})
          EXPECT_EQ(GridOf(w, grid).GetRowCount(), 0);
        EXPECT_EQ(dlg.getCurrentAnlage(), nullptr);
      })
      .Press(Dlg::IDC_VISUALISIERUNG)
      .Answer(IDOK, L"Das Netz muss vorher erfasst werden!")
      .Press(Dlg::IDC_HZ_RECHNEN)
      .Press(Dlg::IDC_ERGEBNIS)
      .Answer(IDOK, L"Kein Ergebnis verfügbar!")
      .Press(Dlg::IDC_REPORT)
      .Answer(IDOK, L"Keine Reports vorhanden!")
      .Press(Dlg::IDC_FW_SEARCH)
      .Press(IDCANCEL);
  run(dlg);
  EXPECT_EQ(GetHzNetwork(), nullptr);
}

// ---- the hand-over to the 3D pipes

// The host without drawing (kind 0): the network tree, each component once with its connections;
// afterwards the network must be captured again. A refused hand-over keeps the state and says so.
// With the network not calculated the button refuses and the dialog stays open.
TEST_F(HzCalculationDialogTest, NetworkTreeToTheHostWithoutDrawing) {
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Press(Dlg::IDC_HOST_FUNCTION)
        .Answer(IDNO, L"Fortfahren?")
        .Do([&](CWnd&) {
          EXPECT_EQ(m_host->handOvers, 0);
          EXPECT_GE(configuration().netState, 2);
        })
        .Press(Dlg::IDC_HOST_FUNCTION)
        .Answer(IDYES, L"Fortfahren?");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
  ASSERT_EQ(m_host->handOvers, 1);
  EXPECT_EQ(configuration().netState, 0);
  ASSERT_EQ(m_host->handedItems.GetSize(), 1);
  EXPECT_EQ(m_host->handedSizes.GetSize(), 0);
  const std::unique_ptr<CNode> net = Tree(m_host->handedItems[0]);
  ASSERT_NE(net, nullptr) << S(m_host->handedItems[0]);
  EXPECT_EQ(net->GetName(), CString(L"NET"));
  std::multiset<CString> ids;
  int joined = 0;
  for (int i = 0; i < net->NrOfChildren(); ++i) {
    const CNode* bt = net->GetChild(i);
    EXPECT_EQ(bt->GetName(), CString(L"BT"));
    ids.insert(Leaf(bt, L"ID"));
    for (int k = 0; k < bt->NrOfChildren(); ++k) {
      const CNode* ans = bt->GetChild(k);
      EXPECT_EQ(ans->GetName(), CString(L"ANS"));
      EXPECT_EQ(ans->FindLeaf(L"POS")->GetValueCount(), 3);
      if (Leaf(ans, L"CON_ID").IsEmpty()) continue;
      ++joined;
      EXPECT_GT(_wtoi(Leaf(ans, L"DN")), 0);
    }
  }
  // Each component once, also one that two sections hold (the pieces of a split pipe keep their
  // drawn pipe's identifier, so an identifier may come once per piece).
  std::set<const vxNetBauteil*> objects;
  std::multiset<CString> inSections;
  for (vxNetTeilstrecke* s : GetHzNetwork()->getTeilstrecken())
    for (vxNetBauteil* c : s->getBauteile())
      if (objects.insert(c).second) inSections.insert(c->getId());
  EXPECT_EQ(ids, inSections);
  EXPECT_GT(joined, 0);

  // A second run at state 3: the plug-in refuses, nothing changes.
  configuration().netState = 3;
  m_host->pipesAnswer = false;
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Press(Dlg::IDC_HOST_FUNCTION)
        .Answer(IDYES, L"Fortfahren?")
        .Answer(IDOK, L"Die Nennweiten konnten nicht übergeben werden.");
    dlg.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
  EXPECT_EQ(configuration().netState, 3);

  // Not calculated: the button is disabled, and the hand-over itself refuses with the dialog open.
  configuration().netState = 1;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_HOST_FUNCTION)->IsWindowEnabled()); })
      .Do([&](CWnd&) { EXPECT_FALSE(dlg.runPipeAdjustment()); })
      .Answer(IDOK, L"Das Rodevuze ist nicht vollständig berechnet!")
      .Do([&](CWnd& w) { EXPECT_TRUE(w.IsWindowVisible()); })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// The building-model host (kind 2): declining the scope menu or the question keeps the network
// calculated; the whole network hands every pooled component whose section has a size, with its
// section's DN and an insulation text; a part with nothing selected and "Nein" hands over nothing.
// The host with a drawing (kind 1) has no such button.
TEST_F(HzCalculationDialogTest, NominalSizesToTheBuildingModelHost) {
  setKind(2);
  const int state = configuration().netState;
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          CString caption;
          w.GetDlgItemText(Dlg::IDC_HOST_FUNCTION, caption);
          EXPECT_EQ(caption, CString(L"Nennweiten anpassen"));
        })
        .Press(Dlg::IDC_HOST_FUNCTION)
        .DismissMenu()
        .Do([&](CWnd&) { EXPECT_EQ(configuration().netState, state); })
        .Press(Dlg::IDC_HOST_FUNCTION)
        .ChooseMenuItem(L"... für das gesamte Netz")
        .Answer(IDNO, L"Fortfahren?")
        .Do([&](CWnd&) { EXPECT_EQ(configuration().netState, state); })
        .Press(Dlg::IDC_HOST_FUNCTION)
        .ChooseMenuItem(L"... für das gesamte Netz")
        .Answer(IDYES, L"Fortfahren?");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
  EXPECT_EQ(configuration().netState, 0);
  ASSERT_EQ(m_host->handOvers, 1);
  ASSERT_GT(m_host->handedItems.GetSize(), 0);
  ASSERT_EQ(m_host->handedSizes.GetSize(), m_host->handedItems.GetSize());
  ASSERT_EQ(m_host->handedFourth.GetSize(), m_host->handedItems.GetSize());
  EXPECT_EQ(m_host->handedThird.GetSize(), 0);
  for (INT_PTR i = 0; i < m_host->handedItems.GetSize(); ++i) {
    // A pooled component of that identifier whose section has the handed size.
    bool matched = false;
    for (vxNetBauteil* c : ModuleComponentPool()->getBauteile())
      if (c->getId() == m_host->handedItems[i] && c->getTeilstrecke() &&
          c->getTeilstrecke()->getDruckverlustDaten().DN == m_host->handedSizes[i])
        matched = true;
    EXPECT_TRUE(matched) << S(m_host->handedItems[i]);
    const std::unique_ptr<CNode> root = Tree(m_host->handedFourth[i]);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), CString(L"INS"));
    ASSERT_EQ(root->NrOfChildren(), 1);
    EXPECT_EQ(Leaf(root->GetChild(0), L"ID"), m_host->handedItems[i]);
    // The drawing's pipes carry no insulation: 0, 0 and "-".
    EXPECT_EQ(Leaf(root->GetChild(0), L"ISO_NAME"), CString(L"-"));
    EXPECT_EQ(_wtof(Leaf(root->GetChild(0), L"ISO_THICKNESS_M")), 0.0);
  }
  // Every pipe of the drawing is handed over with DN 12 or 15.
  std::set<int> sizes(m_host->handedSizes.GetData(), m_host->handedSizes.GetData() + m_host->handedSizes.GetSize());
  EXPECT_EQ(sizes, (std::set<int>{12, 15}));

  // A part of the network with nothing selected and "Nein": nothing handed over, and said so.
  configuration().netState = 3;
  m_host->selection.clear();
  m_host->selectionWorks = true;
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Press(Dlg::IDC_HOST_FUNCTION)
        .ChooseMenuItem(L"... für ein Teilnetz")
        .Answer(IDYES, L"Fortfahren?")
        .Answer(IDNO, L"Es wurden keine Bauteile ausgewählt. Wollen Sie Bauteile auswählen und redimensionieren?")
        .Answer(IDOK, L"Es wurden keine Nennweiten übergeben.");
    dlg.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
  EXPECT_EQ(m_host->handOvers, 1);
  EXPECT_EQ(configuration().netState, 3);

  // The host with a drawing: no button.
  setKind(1);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { EXPECT_FALSE(Visible(w, Dlg::IDC_HOST_FUNCTION)); }).Press(IDCANCEL);
  run(dlg);
}

// BuildInsulationText of no component is empty; of a pipe with 9 mm of insulation it names it.
TEST_F(HzCalculationDialogTest, InsulationTextOfAComponent) {
  EXPECT_EQ(BuildInsulationText(nullptr), CString());
  vxNetBauteil* fitting = section(1)->getBauteilAt(0);
  const std::unique_ptr<CNode> root = Tree(BuildInsulationText(fitting));
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->NrOfChildren(), 1);
  EXPECT_EQ(Leaf(root->GetChild(0), L"ID"), fitting->getId());
  EXPECT_EQ(Leaf(root->GetChild(0), L"ISO_NAME"), CString(L"-"));
  EXPECT_EQ(_wtof(Leaf(root->GetChild(0), L"ISO_LAMBDA_W/MK")), 0.0);
}

// ---- the command word in an editor host

// HEIZBERECHNUNG in the host without drawing opens the dialog: Cancel writes nothing into the
// drawing, OK writes the sizes back (each pipe DN 12 or 15).
TEST_F(HzCalculationDialogTest, CommandWordOpensTheDialogAndOkWritesBack) {
  const auto storedDn = [&](const wchar_t* handle) {
    double value = -1.0;
    return cad->getAttributeDouble(handle, L"VX_HT_LEG_DN", 0, value) ? value : -1.0;
  };
  driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?").ExpectDialog(Dlg::IDD).Press(IDCANCEL);
  RunHzCalculation(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  EXPECT_EQ(storedDn(L"5E"), -1.0);
  driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?").ExpectDialog(Dlg::IDD).Press(IDOK);
  RunHzCalculation(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  for (const wchar_t* pipe : {L"5E", L"63", L"64", L"69", L"6A", L"6F", L"75"}) {
    const double dn = storedDn(pipe);
    EXPECT_TRUE(dn == 12.0 || dn == 15.0) << S(pipe) << " " << dn;
  }
}

// ---- pictures

// Pictures of the dialog in the view states 0, 3 and 4 for review (in VX_PICTURE_DIR when it is
// set), read back by PIL.
TEST_F(HzCalculationDialogTest, PicturesInTheViewStates) {
  draw2d::InstallBackend();
  std::vector<std::string> files;
  const char* folder = std::getenv("VX_PICTURE_DIR");
  const auto take = [&](const char* name) {
    return [&, name](CWnd& w) {
      files.push_back(folder ? std::string(folder) + "/" + name : tempFile(name));
      CString why;
      EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(files.back().c_str()), &why)) << S(why);
    };
  };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Resize(1100, 760)
      .Do(take("heating_calculation_view0.png"))
      .Press(Dlg::IDC_TS_MAX)
      .Do(take("heating_calculation_view3.png"))
      .Press(Dlg::IDC_TS_MAX)
      .Press(Dlg::IDC_BT_MAX)
      .Do(take("heating_calculation_view4.png"))
      .Press(IDCANCEL);
  run(dlg);
  ASSERT_EQ(files.size(), 3u);
  for (const std::string& file : files) {
    const std::string size = Output(
        "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
        "w, h = Image.open(sys.argv[1]).size\n"
        "print('ok' if w > 400 and h > 300 else 'small %d x %d' % (w, h))\n\" " +
        file + " 2>&1");
    EXPECT_EQ(size, "ok\n") << file;
  }
}

// ---- the lists' index

// The index against the lists it stands for: sections and flow paths in the installation's order
// (not by number), a list holding a component or section twice named once, a section of a flow
// path outside the installation's list, a component of no section, the first section of an
// identifier, and a rebuild when the installation's lists grow.
namespace {

vxNetTeilstrecke* NumberedSection(int number) {
  auto* s = new vxNetTeilstrecke;
  s->setNumber(number);
  return s;
}

}  // namespace

TEST(HzComponentIndex, NumbersInTheInstallationsOrder) {
  // Pipes a (in sections 3 and 1), b and its namesake b2 (id "B", in 1 and 2), c (in
  // the outside section 9 only) and d (in none).
  HzRohr a(L"A"), b(L"B"), b2(L"B"), c(L"C"), d(L"D");
  vxNetTeilstrecke outside;
  outside.setNumber(9);
  outside.addBauteil(&c);
  auto installation = std::make_unique<vxNetAnlage>();
  vxNetTeilstrecke* s3 = NumberedSection(3);
  vxNetTeilstrecke* s1 = NumberedSection(1);
  vxNetTeilstrecke* s2 = NumberedSection(2);
  for (vxNetTeilstrecke* s : {s3, s1, s2}) installation->addTeilstrecke(s);
  s3->addBauteil(&a);
  s1->addBauteil(&a);
  s1->addBauteil(&b);
  s2->addBauteil(&b2);
  // Path 5 over 3 and 1 (1 twice), path 4 over 2 and the outside section.
  auto* p5 = new vxNetFliessweg;
  p5->setNumber(5);
  for (vxNetTeilstrecke* s : {s3, s1, s1}) p5->addTeilstrecke(s);
  auto* p4 = new vxNetFliessweg;
  p4->setNumber(4);
  for (vxNetTeilstrecke* s : {s2, &outside}) p4->addTeilstrecke(s);
  installation->addFliessweg(p5);
  installation->addFliessweg(p4);

  HzComponentIndex index;
  index.use(installation.get());
  const struct {
    const vxNetBauteil* component;
    const wchar_t *sections, *paths;
  } rows[] = {{&a, L"3, 1", L"5"}, {&b, L"1", L"5"}, {&b2, L"2", L"4"}, {&c, L"", L"4"}, {&d, L"", L""}};
  for (const auto& r : rows) {
    EXPECT_EQ(index.sectionNumbers(r.component), CString(r.sections)) << CString(r.component->getId()).ToUtf8();
    EXPECT_EQ(index.pathNumbers(r.component), CString(r.paths)) << CString(r.component->getId()).ToUtf8();
  }
  EXPECT_EQ(index.pathNumbers(s1), CString(L"5"));
  EXPECT_EQ(index.pathNumbers(s2), CString(L"4"));
  EXPECT_EQ(index.pathNumbers(&outside), CString(L"4"));
  EXPECT_EQ(index.firstSectionOf(L"A"), s3);
  EXPECT_EQ(index.firstSectionOf(L"B"), s1);
  EXPECT_EQ(index.firstSectionOf(L"C"), nullptr);

  // A section added to the installation and to path 4: the next use sees it.
  vxNetTeilstrecke* s7 = NumberedSection(7);
  s7->addBauteil(&d);
  installation->addTeilstrecke(s7);
  p4->addTeilstrecke(s7);
  index.use(installation.get());
  EXPECT_EQ(index.sectionNumbers(&d), CString(L"7"));
  EXPECT_EQ(index.pathNumbers(&d), CString(L"4"));
  index.use(nullptr);
  EXPECT_EQ(index.sectionNumbers(&a), CString());
}
