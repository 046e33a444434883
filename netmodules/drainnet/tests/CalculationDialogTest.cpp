// The drainage calculation dialog scripted as a user works it, on a small house built here with
// values worked by hand: the lists and their column sets, the cell edits with their refusals and
// the network state, the view states, the result and report buttons, fixing and releasing sizes,
// the section dialogs, the search by number, the 3D text to a stand-in host, and pictures of the
// dialogs read back by PIL.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <afx/ui/driver.h>
#include <corebase/DesktopButton.h>
#include <corebase/DataTree.h>
#include <draw2d/CairoBackend.h>
#include <gridlib/VxGridCtrl.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/NetModule.h>
#include <netframework/ReportDlg.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <HostBridge/HostBridgeInterface.h>
#include <netframework/vxResbufList.h>

#include "CalcResultButtons.h"
#include "ForwardingCadWrapper.h"
#include "HostKindCaches.h"
#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "VariableStoreWrapper.h"
#include "drainnet/AwDialogResources.h"
#include "drainnet/AwCalculationDlg.h"
#include "drainnet/AwSectionDialogs.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/GravityHydraulics.h"
#include "drainnet/DrainModule.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/TypeCodes.h"

namespace aw_calculation_dialog_test {

using Dlg = vxAWCalculationDlg;

CVxGridCtrl& GridOf(CWnd& w, int id) { return *dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(id)); }
CString Cell(CWnd& w, int id, int row, int col) {
  CString text;
  GridOf(w, id).GetCellText(row, col, text);
  return text;
}
std::string S(const CString& text) { return text.ToUtf8(); }
bool Visible(CWnd& w, int id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowVisible(); }
bool ColumnShown(CWnd& w, int id, const CString& header) {
  CVxGridCtrl& grid = GridOf(w, id);
  for (int c = 0; c < grid.GetColumnCount(); ++c) {
    CString h = grid.GetColumnHeader(c);
    h.Replace(L"\n", L" ");
    if (h == header) return grid.IsColVisible(c) != FALSE;
  }
  return false;
}
int Columns(CWnd& w, int id) { return GridOf(w, id).GetColumnCount(); }

// The drawing and the host of the tests: the drawing variables in memory, the host kind, the
// user's picks and window selections, and what the host receives.
class TestHost : public VariableStoreWrapper {
 public:
  int getHostType() override { return kind; }
  bool pickObject(const CString&, CString& handle) override {
    if (picks.empty()) return false;
    handle = picks.front();
    picks.erase(picks.begin());
    return true;
  }
  bool selectObjectsOnLayers(const CString&, CStringArray& handles, const CStringList&, const CString&) override {
    handles.RemoveAll();
    for (const CString& h : selection) handles.Add(h);
    return selectSucceeds || !selection.empty();
  }
  bool updatePipes3d(CStringArray& items, vxIntArray& sizes, CStringArray&, CStringArray& fourth) override {
    received.assign(items.GetData(), items.GetData() + items.GetSize());
    receivedSizes.assign(sizes.GetData(), sizes.GetData() + sizes.GetSize());
    receivedInsulation.assign(fourth.GetData(), fourth.GetData() + fourth.GetSize());
    ++calls;
    return true;
  }
  bool runHostTransaction(const CString&, int) override { return true; }
  // An element's records: taken, but refused for the element named in `refuse`.
  bool setXData(const CString& id, vxResbufList&) override { return id != refuse; }
  bool hasHostFunction(const CString& name) override { return offersInsertion && name == L"KDInsertBlockToPipe"; }
  CNode* callHostFunction(const CString&, CNode& data, int) override {
    asked = data.FindLeaf(L"BlockName") ? data.FindLeaf(L"BlockName")->GetOnlyValue() : CString();
    if (answerId.IsEmpty()) return nullptr;
    auto* answer = new CNode(L"");
    answer->AddLeaf(L"BlockRefId", answerId);
    return answer;
  }
  int kind = 1;
  std::vector<CString> picks, selection, received, receivedInsulation;
  std::vector<int> receivedSizes;
  int calls = 0;
  bool offersInsertion = false;
  bool selectSucceeds = false;
  CString answerId, asked, refuse;
};

// The module's component pool while it lives (it owns what is added); the previous one after.
struct PoolScope {
  PoolScope() : previous(ModuleComponentPool()) { ModuleComponentPool() = &pool; }
  ~PoolScope() { ModuleComponentPool() = previous; }
  PoolScope(const PoolScope&) = delete;
  PoolScope& operator=(const PoolScope&) = delete;
  vxNetBauteilPool pool;
  vxNetBauteilPool* previous;
};

// A pipe drawn with its length and height that takes a fixed length and height as the drawing's
// pipes do.
class HandPipe : public SizedPipe {
 public:
  HandPipe(DimTabClass& table, double length, double height)
      : SizedPipe(table, length, height), m_l(length), m_h(height) {}
  bool isRohr() const override { return true; }
  double calculateDrawnLength() override { return m_l; }
  double calculateDrawnHeightDifference() override { return m_h; }
  double getLength() const override { return m_fixedL > 0.0 ? m_fixedL : m_l; }
  void setFixedLength(double length) override { m_fixedL = length; }
  bool hasFixedLength() const override { return m_fixedL > 0.0; }
  double getHeightDifference() const override { return m_fixedH > -FLT_MAX ? m_fixedH : m_h; }
  void setHeightDifference(double height) override { m_fixedH = height; }
  bool isHeightDifferenceGiven() const override { return m_fixedH > -FLT_MAX; }

 private:
  double m_l, m_h, m_fixedL = 0.0, m_fixedH = -FLT_MAX;
};

// A section of one such pipe, as SizingNet makes its sections.
vxNetTeilstrecke* HandSection(SizingNet& net, int type, double length, double height) {
  vxNetTeilstrecke* s = net.container.createTeilstrecke();
  net.parts.push_back(std::make_unique<HandPipe>(net.table, length, height));
  s->addBauteil(net.parts.back().get());
  s->setDimTab(&net.table);
  s->setLeitungstyp(static_cast<int16_t>(type));
  s->setMedium(static_cast<int16_t>(AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG));
  s->setNumber(++net.numbers);
  return s;
}

// A discharge point of its DU on the end of a connection pipe; a WC flushes 6 l.
vxNetBauteil* Fixture(SizingNet& net, vxNetTeilstrecke* pipe, const wchar_t* name, float du, bool wc) {
  net.parts.push_back(std::make_unique<DischargePoint>());
  vxNetBauteil* point = net.parts.back().get();
  point->setName(name);
  point->setMedium(AW_MED_SCHMUTZ);
  CTsDaten& d = point->getTsDaten();
  d.du = du;
  d.wcs = wc ? 1 : 0;
  d.flushVolume = wc ? 6.0f : 0.0f;
  pipe->addBauteil(point);
  return point;
}

// The small house: a WC (DU 2.0), a wash basin (0.5) and a shower (0.6) on single connection pipes
// of 1.0, 1.5 and 1.2 m into a collector of 6.0 m, a stack of 3.0 m and a ground pipe of 4.0 m to
// the outlet; a main vent on the stack. Loads gathered and sized as the road does it.
struct House {
  SizingNet net;
  vxNetTeilstrecke *ground, *stack, *collector, *wc, *basin, *shower, *vent, *vent2;
  vxNetFliessweg *wcPath, *basinPath, *showerPath;

  House() {
    ground = HandSection(net, 5, 4.0, 0.08);
    stack = HandSection(net, 3, 3.0, 3.0);
    collector = HandSection(net, 4, 6.0, 0.06);
    wc = HandSection(net, 1, 1.0, 0.02);
    basin = HandSection(net, 1, 1.5, 0.03);
    shower = HandSection(net, 1, 1.2, 0.024);
    ground->addUpstream(stack);
    stack->addUpstream(collector);
    for (vxNetTeilstrecke* s : {wc, basin, shower}) collector->addUpstream(s);
    vxNetBauteil* wcPoint = Fixture(net, wc, L"WC", 2.0f, true);
    vxNetBauteil* basinPoint = Fixture(net, basin, L"Waschtisch", 0.5f, false);
    vxNetBauteil* showerPoint = Fixture(net, shower, L"Dusche", 0.6f, false);
    wcPath = net.path({ground, stack, collector, wc});
    basinPath = net.path({ground, stack, collector, basin});
    showerPath = net.path({ground, stack, collector, shower});
    int n = 0;
    for (auto [p, start] :
         {std::pair{wcPath, wcPoint}, std::pair{basinPath, basinPoint}, std::pair{showerPath, showerPoint}}) {
      p->setStartBauteil(start);
      p->setNumber(++n);
    }
    vent = net.vent(3, 1, 100);
    vent2 = net.vent(3, 1, 100);
    net.ventPath({vent, vent2});
    stack->setLueftungsLink(vent);
    vent->setAnbindung(stack);
    vent2->setAnbindung(stack);
    net.installation->collectVentTeilstrecken();
    int number = 0;
    for (vxNetTeilstrecke* s : {ground, stack, collector, wc, basin, shower, vent, vent2})
      for (vxNetBauteil* c : s->getBauteile()) {
        c->setNumber(++number);
        CString id;
        id.Format(L"B%d", number);
        c->setId(id);
      }
    ground->accumulateLoads();
    for (INT_PTR i = 0; i < net.installation->getTeilstrecken().GetSize(); ++i)
      net.installation->getTeilstrecken()[i]->calculateDesignFlow();
    DimensionGravitySections(net.installation);
    net.container.setCurrentAnlage(net.installation);
  }
};

class AwCalculationDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    CadInterface::Set(&host);
    // The host kinds are asked of each test's own host (a test sets a Revit host).
    m_hostCaches.emplace();
    settings.config.netState = 2;
    settings.config.fuellPlus = settings.config.fuellPlusSchacht = 0;
    house = std::make_unique<House>();
  }
  void TearDown() override {
    house.reset();
    m_hostCaches.reset();
    CadInterface::Set(nullptr);
    m_scope.reset();
  }
  int state() const { return GetAwConfig()->netState; }
  void finish() { EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription()); }

  AwConfigScope settings;
  CurrentReportsScope reports;
  TestHost host;
  std::optional<HostKindCachesScope> m_hostCaches;
  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  std::unique_ptr<House> house;
};

// ---- the lists

// By hand: the collector carries ΣDU 2.0 + 0.5 + 0.6 = 3.1, Qww = K √ΣDU = 0.5 × √3.1 = 0.880 l/s and
// Qtot = the larger of Qww and the largest DU = 2.0 l/s; its DN and filling as the sizing stored them.
TEST_F(AwCalculationDialog, SectionListShowsTheCollectorsLoads) {
  const CTsDaten& d = house->collector->getTsDaten();
  EXPECT_NEAR(d.du, 3.1, 1e-6);
  EXPECT_NEAR(d.qww, 0.5 * std::sqrt(3.1), 0.001);
  EXPECT_NEAR(d.qtot, 2.0, 1e-6);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        // Row 2 of the WC's flow path (outlet first): the collector.
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 1), CString(L"3"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 6), CString(L"3.1"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 11), CString(L"0.9"));
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 14), CString(L"2.0"));
        CString dn;
        dn.Format(L"%d|-", house->collector->getNennweite());
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 5).Left(dn.GetLength()), dn);
        CString fill;
        fill.Format(L"%.0f", d.fillingDegree * 100.0);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 19), fill);
        EXPECT_GT(d.fillingDegree, 0.0f);
        // The stack (type 3) has no slope cell; the flow paths show their start's DU.
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 1, 18), CString());
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 2), CString(L"WC"));
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 1, 3), CString(L"0.5"));
        // The collector's ventilation: the third list holds the stack's vent sections.
        EXPECT_FALSE(GridOf(w, Dlg::IDC_BT_GRID).GetCellText(0, 1, dn));
      })
      .Click(Dlg::IDC_TS_GRID, 1, 0)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getCurrentTeilstrecke(), house->stack);
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 0, 1), CString(L"7"));
        EXPECT_EQ(Cell(w, Dlg::IDC_BT_GRID, 1, 1), CString(L"8"));
        CString past;
        EXPECT_FALSE(GridOf(w, Dlg::IDC_BT_GRID).GetCellText(2, 1, past));
        EXPECT_FALSE(GridOf(w, Dlg::IDC_TS_GRID).GetCellText(4, 1, past));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  finish();
}

// The six result buttons carry their pictures and tips on drainage's own controls.
TEST_F(AwCalculationDialog, ResultButtonsPicturesAndTips) {
  const UINT ids[6] = {Dlg::IDC_RECHNEN,     Dlg::IDC_ERGEBNIS,      Dlg::IDC_REPORT,
                       Dlg::IDC_BESCHRIFTEN, Dlg::IDC_AKTUALISIEREN, Dlg::IDC_VISUALISIERUNG};
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { ExpectCalcResultButtons(dlg, w, ids); }).Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// The pump-flow tooltip: one pump gives its flow; two (1.5 and 0.8 l/s) their sum 2.3 and the
// larger 1.5.
TEST_F(AwCalculationDialog, PumpFlowTooltip) {
  house->collector->getTsDaten().qp = 1.5f;
  house->collector->getFluxContainer().addFlux(0, AW_FLUX_SCHMUTZWASSER | AW_FLUX_PUMPE, 1.5, 1.5);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetToolTip(2, 12), CString(L"Qp (100%): 1.5"));
        EXPECT_TRUE(GridOf(w, Dlg::IDC_TS_GRID).GetToolTip(3, 12).IsEmpty());
        house->collector->getFluxContainer().addFlux(0, AW_FLUX_SCHMUTZWASSER | AW_FLUX_PUMPE, 0.8, 0.8);
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).GetToolTip(2, 12),
                  CString(L"Summe gewichteter Qp: 2.3\nGrößter einzelner Qp: 1.5"));
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// The gravity section list by the standard, and the siphonic sets once a siphonic drain starts the
// installation's flow paths.
TEST_F(AwCalculationDialog, ColumnSetsByModeAndStandard) {
  struct Case {
    int standard;
    bool siphonic;
    int sectionColumns, thirdColumns;
    const wchar_t* shown;
    const wchar_t* hidden;
  } cases[] = {
      {0, false, 21, 6, L"DU l/s", L"U"},
      {3, false, 21, 6, L"U", L"DU l/s"},
      {3, false, 21, 6, L"α", L"Qtot l/s"},
      {0, true, 14, 11, L"pStat mbar", L"DU l/s"},
  };
  for (const Case& c : cases) {
    settings.config.verfahren = c.standard;
    vxNetBauteil* before = house->wcPath->getStartBauteil();
    // A siphonic drain is a component of type 312.
    AwBauteilFrame siphonicDrain(L"D1", AW_DRUCKABLAUF);
    if (c.siphonic) house->wcPath->setStartBauteil(&siphonicDrain);
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(dlg.getColumnMode(), c.siphonic ? 1 : 0);
          EXPECT_EQ(Columns(w, Dlg::IDC_TS_GRID), c.sectionColumns) << c.standard;
          EXPECT_EQ(Columns(w, Dlg::IDC_BT_GRID), c.thirdColumns) << c.standard;
          EXPECT_TRUE(ColumnShown(w, Dlg::IDC_TS_GRID, c.shown)) << S(c.shown);
          EXPECT_FALSE(ColumnShown(w, Dlg::IDC_TS_GRID, c.hidden)) << S(c.hidden);
          EXPECT_EQ(Visible(w, Dlg::IDC_GLEICHGEWICHT), c.siphonic);
          EXPECT_EQ(Visible(w, Dlg::IDC_LU_FIX), !c.siphonic);
          CString group;
          w.GetDlgItemText(Dlg::IDC_BT_GROUP, group);
          EXPECT_EQ(group, CString(c.siphonic ? L"Bauteile" : L"Belüftet durch Teilstrecke(n)"));
        })
        .Press(IDCANCEL);
    dlg.DoModal();
    house->wcPath->setStartBauteil(before);
  }
  finish();
}

// ---- edits

// A slope typed as "1:50" shows 2.00 cm/m marked as set by hand, the state falls to 1 and the rows
// show stale results; a length of -1 and a DN the pipe system lacks are refused and keep the cell; a
// DN is fixed and "-" releases it; a pipe-type edit lowers the state as every input does.
TEST_F(AwCalculationDialog, CellEditsRefusalsAndTheNetworkState) {
  Dlg dlg(nullptr);
  const CString length = L"6.00";
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_TS_GRID, 2, 18, L"1:50")
      .Answer(IDNO, L"Das eingestellte Gefälle für alle Teilstrecken in Fließrichtung übernehmen?")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 18).Left(5), CString(L"2.00|"));
        EXPECT_NE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(18, 2) & VXGF_USERVALUE, 0u);
        EXPECT_NEAR(house->collector->getGefaelle(), 0.02, 1e-7);
        EXPECT_EQ(state(), 1);
        EXPECT_NE(GridOf(w, Dlg::IDC_TS_GRID).DumpText(TRUE).Find(L"<colour 2>"), -1)
            << S(GridOf(w, Dlg::IDC_TS_GRID).DumpText(TRUE));
      })
      .EditCell(Dlg::IDC_TS_GRID, 2, 3, L"-1")
      .Answer(IDOK, L"Längen kleiner Null sind nicht zulässig!")
      .EditCell(Dlg::IDC_TS_GRID, 2, 5, L"55")
      .Answer(IDOK, L"Diese Dimension ist im Rohrsystem nicht verfügbar!")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 3), length);
        EXPECT_FALSE(house->collector->hasFixedNennweite());
        settings.config.netState = 2;
      })
      .EditCell(Dlg::IDC_TS_GRID, 2, 5, L"125")
      .Do([&](CWnd& w) {
        EXPECT_EQ(house->collector->getNennweite(), 125);
        EXPECT_NE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(5, 2) & VXGF_USERVALUE, 0u);
        EXPECT_EQ(state(), 1);
      })
      .EditCell(Dlg::IDC_TS_GRID, 2, 5, L"-")
      .Do([&](CWnd&) {
        EXPECT_FALSE(house->collector->hasFixedNennweite());
        settings.config.netState = 2;
      })
      // The stack's slope cell is empty and takes no edit; a height "2,5" is read as 2.5.
      .Do([&](CWnd& w) { EXPECT_NE(GridOf(w, Dlg::IDC_TS_GRID).GetCellFlags(18, 1) & VXGF_READONLY, 0u); })
      .EditCell(Dlg::IDC_TS_GRID, 2, 4, L"2,5")
      .Do([&](CWnd& w) {
        EXPECT_EQ(house->stack->getSettings().slope, 0.0f);
        EXPECT_NEAR(house->collector->getHeightDifference(), 2.5, 1e-6);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 4), CString(L"2.50"));
        settings.config.netState = 2;
      })
      .EditCell(Dlg::IDC_TS_GRID, 3, 2, L"SA")
      .Do([&](CWnd&) {
        EXPECT_TRUE(house->wc->hasFixedLeitungstyp());
        EXPECT_EQ(state(), 1);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// Slopes as typed: a number counts as cm/m with a comma or a point, a ratio 1:n as 1/n; a ratio of
// 1:0 or a text that is no slope changes nothing; Cancel puts every slope back.
TEST_F(AwCalculationDialog, SlopeTexts) {
  struct Case {
    const wchar_t* typed;
    double slope;  // m/m afterwards
  } cases[] = {{L"2,5", 0.025}, {L"1:40", 0.025}, {L"1.25", 0.0125}, {L"1:0", 0.0}, {L"steil", 0.0}};
  for (const Case& c : cases) {
    house->collector->getSettings().slope = 0.0f;
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).EditCell(Dlg::IDC_TS_GRID, 2, 18, c.typed);
    if (c.slope > 0.0)
      driver.Answer(IDNO, L"Das eingestellte Gefälle für alle Teilstrecken in Fließrichtung übernehmen?");
    driver.Do([&](CWnd&) { EXPECT_NEAR(house->collector->getSettings().slope, c.slope, 1e-7) << S(c.typed); })
        .Press(IDCANCEL);
    dlg.DoModal();
    // Cancel puts the slope back.
    EXPECT_EQ(house->collector->getSettings().slope, 0.0f);
  }
  finish();
}

// A pick cancelled ends the search silently; a pick of an element of no network is said twice.
TEST_F(AwCalculationDialog, PickedSearches) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_SEARCH)
      .Do([&](CWnd&) { host.picks = {L"XYZ"}; })
      .Press(Dlg::IDC_TS_SEARCH)
      .Answer(IDOK, L"Das gewählte Bauteil ist nicht in dieser Anlage!")
      .Answer(IDOK, L"Teilstrecke konnte keinem Fließweg zugeordnet werden!")
      .Do([&](CWnd&) { host.picks = {L"B8"}; })
      .Press(Dlg::IDC_TS_SEARCH)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentTeilstrecke(), house->shower); })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// The cells of the flow-path list take no edit; a length of 0 after a hand-set height asks whether
// the height goes too.
TEST_F(AwCalculationDialog, LengthClearedAsksForTheHeight) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_TS_GRID, 0, 4, L"0,5")
      .EditCell(Dlg::IDC_TS_GRID, 0, 3, L"0")
      .Answer(IDYES, L"Soll auch die Höhe dieser Teilstrecke zurückgesetzt werden?")
      .Do([&](CWnd&) { EXPECT_NEAR(house->ground->getHeightDifference(), 0.08, 1e-6); })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// A network without installations: empty lists, and the buttons do nothing or say so.
TEST(AwCalculationDialogEmpty, NetworkWithoutInstallations) {
  AwConfigScope settings;
  settings.config.netState = 2;
  TestHost host;
  host.kind = 0;
  CadInterface::Set(&host);
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    vxNetContainer empty;
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          CString cell;
          EXPECT_FALSE(GridOf(w, Dlg::IDC_FW_GRID).GetCellText(0, 1, cell));
          EXPECT_FALSE(GridOf(w, Dlg::IDC_TS_GRID).GetCellText(0, 1, cell));
          EXPECT_EQ(dlg.getCurrentAnlage(), nullptr);
        })
        .Press(Dlg::IDC_RECHNEN)
        .Press(Dlg::IDC_ERGEBNIS)
        .Press(Dlg::IDC_TS_FIX)
        .SetText(Dlg::IDC_TS_FIELD, L"3")
        .Press(Dlg::IDC_TS_SEARCH)
        .Press(Dlg::IDC_REPORT)
        .Answer(IDOK, L"Keine Reports vorhanden!")
        .Press(Dlg::IDC_ZENTRAL)
        .Answer(IDOK, L"Kein Zentralbauteil vorhanden!")
        .Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // "Rechnen" marks the results outdated first; without an installation nothing is calculated.
    EXPECT_EQ(settings.config.netState, 1);
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
  CadInterface::Set(nullptr);
}

// ---- view states

// A stored view state of 1 opens with no list; the first press of a toggle shows all three lists,
// the second maximises that button's list; OK stores the state.
TEST_F(AwCalculationDialog, ViewStateToggles) {
  host.storeIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_CALCULATION_VIEWSTATE", 1, 1);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getViewState(), 1);
        for (int id : {Dlg::IDC_FW_GRID, Dlg::IDC_TS_GRID, Dlg::IDC_BT_GRID}) EXPECT_FALSE(Visible(w, id)) << id;
      })
      .Press(Dlg::IDC_TS_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getViewState(), 0);
        for (int id : {Dlg::IDC_FW_GRID, Dlg::IDC_TS_GRID, Dlg::IDC_BT_GRID}) EXPECT_TRUE(Visible(w, id)) << id;
      })
      .Press(Dlg::IDC_TS_MAX)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getViewState(), 3);
        EXPECT_TRUE(Visible(w, Dlg::IDC_TS_GRID));
        EXPECT_FALSE(Visible(w, Dlg::IDC_FW_GRID));
        // All sections of the installation: six rows.
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 5, 1), CString(L"6"));
      })
      .Resize(100, 100)
      .Do([&](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        EXPECT_GE(r.Width(), 447);
        EXPECT_GE(r.Height(), 300);
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  int stored = -1;
  EXPECT_EQ(host.getIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_CALCULATION_VIEWSTATE", stored, 1), 1);
  EXPECT_EQ(stored, 3);
  finish();
}

// ---- results, reports, calculation

// "Ergebnis..." without result lines opens the report list when there are reports, else says that
// there is none; "Rechnen" at state 0 calculates nothing.
TEST_F(AwCalculationDialog, ResultWithoutLinesAndCalculationAtStateZero) {
  host.kind = 0;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_ERGEBNIS)
      .Answer(IDOK, L"Kein Ergebnis verfügbar!")
      .Do([&](CWnd&) {
        house->net.container.getReports()->addReport(1, 1, L"Hinweis", L"Ein Hinweis", nullptr, nullptr, nullptr,
                                                     nullptr, kUnsetReportPoint, false);
      })
      .Press(Dlg::IDC_ERGEBNIS)
      .ExpectDialog(CReportDlg::IDD)
      .In(CReportDlg::IDD)
      .Press(IDCANCEL)
      .In(Dlg::IDD)
      .Do([&](CWnd&) {
        settings.config.netState = 0;
        house->collector->getTsDaten().qtot = 99.0f;
      })
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd& w) {
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 14), CString(L"99.0"));
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// The report button by the reports' severity, face, pressed and hot part alike: without reports
// no own colour (CLR_INVALID, the button's standard look), orange RGB(255, 130, 0) with a note
// only, red RGB(255, 0, 0) once an error is listed (the opening then says so).
TEST_F(AwCalculationDialog, ReportButtonColouredBySeverity) {
  host.kind = 0;
  vxReportUtil& list = *house->net.container.getReports();
  const struct {
    int kind;  // the report added before the dialog opens; -1: none
    COLORREF colour;
  } cases[] = {{-1, CLR_INVALID}, {kReportNote, RGB(255, 130, 0)}, {kReportError, RGB(255, 0, 0)}};
  for (const auto& c : cases) {
    if (c.kind >= 0)
      list.addReport(c.kind, 1, L"Titel", L"Ein Report", nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
    if (c.kind == kReportError) driver.Answer(IDOK, L"Es sind Fehler bei der Berechnung aufgetreten.");
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          auto* button = dynamic_cast<CDesktopButton*>(w.GetDlgItem(Dlg::IDC_REPORT));
          ASSERT_NE(button, nullptr);
          for (int part : {CDesktopButton::kPartFace, CDesktopButton::kPartPressed, CDesktopButton::kPartHot})
            EXPECT_EQ(button->GetColor(part), c.colour) << c.kind << " part " << part;
        })
        .Press(IDCANCEL);
    dlg.DoModal();
    finish();
  }
}

// "Ergebnis..." of a siphonic installation shows its summary instead of "Kein Ergebnis verfügbar!".
TEST_F(AwCalculationDialog, ResultOfASiphonicInstallation) {
  host.kind = 0;
  AwBauteilFrame drain(L"D1", AW_DRUCKABLAUF);
  vxNetBauteil* start = house->wcPath->getStartBauteil();
  house->wcPath->setStartBauteil(&drain);
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_ERGEBNIS)
      .ExpectDialog(kAwResultTemplate)
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(kAwResultText, text);
        EXPECT_NE(text.Find(L"Das Druckentwässerungssystem enthält:\r\n"), -1) << text.ToUtf8();
        EXPECT_NE(text.Find(L"Max. statischer Fließdruck: (nicht ermittelt)"), -1) << text.ToUtf8();
      })
      .Press(IDOK)
      .In(Dlg::IDD)
      .Press(IDCANCEL);
  dlg.DoModal();
  house->wcPath->setStartBauteil(start);
  finish();
}

// ---- fixing and releasing sizes

// None fixed: 1022 fixes every size; all fixed: it releases them, neither asks; mixed: the question,
// and its cancel changes nothing.
TEST_F(AwCalculationDialog, FixAndReleaseSizes) {
  const auto fixed = [&] {
    int n = 0;
    for (INT_PTR i = 0; i < house->net.installation->getTeilstrecken().GetSize(); ++i)
      n += house->net.installation->getTeilstrecken()[i]->hasFixedNennweite() ? 1 : 0;
    return n;
  };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) {
        EXPECT_EQ(fixed(), 6);
        EXPECT_EQ(state(), 1);
      })
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) {
        EXPECT_EQ(fixed(), 0);
        house->wc->setFixedNennweite(100, false);
      })
      .Press(Dlg::IDC_TS_FIX)
      .ExpectDialog(kAwDimTemplate)
      .In(kAwDimTemplate)
      .Press(kAwDimCancel)
      .In(Dlg::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(fixed(), 1); })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// An element that refuses its records: fixing every size and a DN typed into a cell are put back
// whole, the element is named, the state stays.
TEST_F(AwCalculationDialog, RefusedWritePutsEverySectionBack) {
  host.refuse = L"B3";
  const auto fixed = [&] {
    int n = 0;
    for (INT_PTR i = 0; i < house->net.installation->getTeilstrecken().GetSize(); ++i)
      n += house->net.installation->getTeilstrecken()[i]->hasFixedNennweite() ? 1 : 0;
    return n;
  };
  const int dn = house->collector->getNennweite();
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_TS_FIX)
      .Answer(IDOK, L"Die Daten konnten nicht in die Zeichnung geschrieben werden (Element B3).")
      .Do([&](CWnd&) {
        EXPECT_EQ(fixed(), 0);
        EXPECT_EQ(state(), 2);
      })
      .EditCell(Dlg::IDC_TS_GRID, 2, 5, L"150")
      .Answer(IDOK, L"(Element B3)")
      .Do([&](CWnd& w) {
        EXPECT_FALSE(house->collector->hasFixedNennweite());
        EXPECT_EQ(house->collector->getNennweite(), dn);
        CString expected;
        expected.Format(L"%d|", dn);
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, 2, 5).Left(expected.GetLength()), expected);
        EXPECT_EQ(state(), 2);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// ---- search

// A number field holding text that is no number searches for 0 and says so; a number finds the
// section and its flow path.
TEST_F(AwCalculationDialog, SearchByNumber) {
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .SetText(Dlg::IDC_TS_FIELD, L"abc")
      .Press(Dlg::IDC_TS_SEARCH)
      .Answer(IDOK, L"Das Netz enthält keine Teilstrecke mit dieser Nummer!")
      .SetText(Dlg::IDC_TS_FIELD, L"5")
      .Press(Dlg::IDC_TS_SEARCH)
      .Do([&](CWnd& w) {
        EXPECT_EQ(dlg.getCurrentTeilstrecke(), house->basin);
        EXPECT_EQ(dlg.getCurrentFliessweg(), house->basinPath);
        CString field;
        w.GetDlgItemText(Dlg::IDC_TS_FIELD, field);
        EXPECT_TRUE(field.IsEmpty());
      })
      .SetText(Dlg::IDC_FW_FIELD, L"3")
      .Press(Dlg::IDC_FW_SEARCH)
      .Do([&](CWnd&) { EXPECT_EQ(dlg.getCurrentFliessweg(), house->showerPath); })
      .Press(IDCANCEL);
  dlg.DoModal();
  finish();
}

// ---- the section dialogs

// "Höchstens" 50 with "Mindestens" 70 stores 70 as maximum on the selected sections; a selection
// without sections changes nothing but lowers state 2 to 1; a height above the length and K 2.5 for
// type 12 are refused before any selection.
TEST(AwSectionDialogs, SettingsOverASelection) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  TestHost host;
  CadInterface::Set(&host);
  CScriptedDriver driver;
  {
    CUserInteractionDriverScope scope(driver);
    House house;
    settings.config.netState = 2;
    host.selection = {L"B3"};
    CTsEinstDialog dialog(nullptr);
    driver.ExpectDialog(CTsEinstDialog::IDD)
        .Check(CTsEinstDialog::IDC_MIN_TICK)
        .SetText(CTsEinstDialog::IDC_MIN, L"70")
        .Check(CTsEinstDialog::IDC_MAX_TICK)
        .SetText(CTsEinstDialog::IDC_MAX, L"50")
        .Press(CTsEinstDialog::IDC_ASSIGN)
        .Do([&](CWnd&) {
          EXPECT_EQ(house.collector->getSettings().minDn, 70);
          EXPECT_EQ(house.collector->getSettings().maxDn, 70);
          EXPECT_EQ(house.wc->getSettings().maxDn, 0);
          EXPECT_EQ(settings.config.netState, 1);
          settings.config.netState = 2;
          host.selection = {L"unknown"};
        })
        .Press(CTsEinstDialog::IDC_ASSIGN)
        .Do([&](CWnd&) {
          EXPECT_EQ(settings.config.netState, 1);
          host.selection = {L"B3"};
        })
        .Uncheck(CTsEinstDialog::IDC_MIN_TICK)
        .Uncheck(CTsEinstDialog::IDC_MAX_TICK)
        .Check(CTsEinstDialog::IDC_LAENGE_TICK)
        .SetText(CTsEinstDialog::IDC_LAENGE, L"2.5")
        .Check(CTsEinstDialog::IDC_HOEHE_TICK)
        .SetText(CTsEinstDialog::IDC_HOEHE, L"-3")
        .Press(CTsEinstDialog::IDC_ASSIGN)
        .Answer(IDOK, L"Die absolute Höhe einer Teilstrecke darf die Länge nicht überschreiten.")
        .Do([&](CWnd&) { EXPECT_NEAR(house.collector->getLength(), 6.0, 1e-9); })
        // Building type 12 with K 2.5 fails the value check; with K 1.2 the section takes it, and
        // "Nein" keeps it to the selected section.
        .Uncheck(CTsEinstDialog::IDC_LAENGE_TICK)
        .Uncheck(CTsEinstDialog::IDC_HOEHE_TICK)
        .Choose(CTsEinstDialog::IDC_GEBAEUDE, GetGebaeudetypName(12, false))
        .SetText(CTsEinstDialog::IDC_K, L"2.5")
        .Press(CTsEinstDialog::IDC_ASSIGN)
        .Answer(IDOK)
        .Do([&](CWnd& w) {
          EXPECT_EQ(house.collector->getSettings().buildingType, 0);
          EXPECT_EQ(w.IsDlgButtonChecked(CTsEinstDialog::IDC_GEBAEUDE_TICK), 1u);
        })
        .SetText(CTsEinstDialog::IDC_K, L"1.2")
        .Press(CTsEinstDialog::IDC_ASSIGN)
        .ExpectDialog(CChangeBuildingDlg::IDD)
        .In(CChangeBuildingDlg::IDD)
        .Press(IDCANCEL)
        .In(CTsEinstDialog::IDD)
        .Do([&](CWnd&) {
          EXPECT_EQ(house.collector->getSettings().buildingType, 12);
          EXPECT_NEAR(house.collector->getSettings().abflusskennzahl, 1.2, 1e-6);
          EXPECT_EQ(house.wc->getSettings().buildingType, 0);
        })
        .Press(IDOK)
        .In(0);
    dialog.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  }
  CadInterface::Set(nullptr);
}

// The section's own dialog: "1:50" typed into the slope and left shows 2.00 cm/m, OK stores 2 % as
// set by hand (the downstream question answered No); a section without a pipe offers no length.
TEST(AwSectionDialogs, SectionEditDialog) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  House house;
  CTsEditDialog dialog(nullptr);
  dialog.m_section = house.collector;
  driver.ExpectDialog(CTsEditDialog::IDD)
      .In(CTsEditDialog::IDD)
      .SetText(CTsEditDialog::IDC_GEFAELLE, L"1:50")
      .KeyTo(CTsEditDialog::IDC_GEFAELLE, VK_TAB)
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(CTsEditDialog::IDC_GEFAELLE, text);
        EXPECT_EQ(text, CString(L"2.00"));
        EXPECT_TRUE(w.GetDlgItem(CTsEditDialog::IDC_LAENGE)->IsWindowEnabled());
      })
      .Press(IDOK)
      .Answer(IDNO, L"Das eingestellte Gefälle für alle Teilstrecken in Fließrichtung übernehmen?")
      .In(0);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_NEAR(house.collector->getSettings().slope, 0.02, 1e-7);
  vxNetTeilstrecke* bare = house.net.container.createTeilstrecke();
  DischargePoint point;
  bare->addBauteil(&point);
  CTsEditDialog second(nullptr);
  second.m_section = bare;
  driver.ExpectDialog(CTsEditDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(CTsEditDialog::IDC_LAENGE)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(CTsEditDialog::IDC_HOEHE)->IsWindowEnabled());
      })
      .Press(IDCANCEL);
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// The question's texts: a reset of one section names the preset type; a change of several to type
// 12 with K 0.85 names type 12 with its K, under the longer title.
TEST(AwSectionDialogs, BuildingTypeQuestionTexts) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  SizingNet net;
  vxNetTeilstrecke* s = net.section(4, AW_MED_SCHMUTZ, 0.0);
  struct Case {
    int16_t type;
    float k;
    int mode;
    const wchar_t* title;
    CString expected;
  } cases[] = {
      {0, 0.0f, CChangeBuildingDlg::kReset, L"Gebäudetyp",
       L"Der Gebäudetyp dieser Teilstrecke wird\n\nvon Typ: " + GetGebaeudetypName(3, false) +
           L"\n\nauf den Typ: <Gebäudevoreinstellung>\n\nzurückgesetzt."},
      {12, 0.85f, CChangeBuildingDlg::kSeveral, L"Gebäudetyp und Abflusskennzahl",
       L"Der Gebäudetyp einer oder mehrerer Teilstrecken wurde\n\nvon Typ: " + GetGebaeudetypName(3, false) +
           L"\n\nzu Typ: " + GetGebaeudetypName(12, false) + L" (K = 0.85)\n\ngeändert."},
  };
  for (const Case& c : cases) {
    s->getSettings().buildingType = c.type;
    s->getSettings().abflusskennzahl = c.k;
    CChangeBuildingDlg dialog(nullptr);
    dialog.m_section = s;
    dialog.m_previousType = 3;
    dialog.m_mode = c.mode;
    driver.ExpectDialog(CChangeBuildingDlg::IDD)
        .Do([&](CWnd& w) {
          CString title, message;
          w.GetWindowText(title);
          w.GetDlgItemText(CChangeBuildingDlg::IDC_MESSAGE, message);
          EXPECT_EQ(title, CString(c.title));
          EXPECT_EQ(message, c.expected) << S(message);
        })
        .Press(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

// The siphonic section's dialog from the calculation dialog's "Editieren...": a length within 0.1 m
// of the drawn length clears the fixed length, one further away fixes it.
TEST_F(AwCalculationDialog, SiphonicSectionLengthWithinATenth) {
  struct Case {
    const wchar_t* typed;
    bool fixed;
  } cases[] = {{L"4.05", false}, {L"4.50", true}};
  AwBauteilFrame drain(L"D1", AW_DRUCKABLAUF);
  house->wcPath->setStartBauteil(&drain);
  house->ground->setMedium(AW_MED_REGEN | AW_MED_DRUCKENTWAESSERUNG);
  for (const Case& c : cases) {
    house->ground->setSectionLength(4.3);
    ASSERT_TRUE(house->ground->hasFixedLength());
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Press(Dlg::IDC_TS_EDIT)
        .ExpectDialog(CTsEditDR::IDD)
        .In(CTsEditDR::IDD)
        .SetText(CTsEditDR::IDC_LAENGE, c.typed)
        .Press(IDOK)
        .In(Dlg::IDD)
        .Do([&](CWnd&) { EXPECT_EQ(house->ground->hasFixedLength(), c.fixed) << S(c.typed); })
        .Press(IDCANCEL)
        .In(0);
    dlg.DoModal();
  }
  house->wcPath->setStartBauteil(house->wc->getBauteilAt(1));
  finish();
}

// ---- the host's 3D pipes and the block insertion

// A pipe and an elbow: the pipe's second end meets the elbow, whose record has no DN (the elbow's
// section's DN 80 is taken); the elbow's first end names DN 100; a component without connections
// gives only its "ID". The stand-in host of kind 0 receives the text written here by hand.
TEST_F(AwCalculationDialog, NetworkTextToTheHost) {
  PoolScope pool;
  auto* pipe = new AwBauteilFrame(L"P1", AW_ROHR);
  auto* elbow = new AwBauteilFrame(L"E1", AW_BOGEN);
  auto* lone = new AwBauteilFrame(L"L1", AW_ABSCHLUSS);
  const auto end = [](double x, double y, double z, vxNetBauteil* to, int dn) {
    auto* a = new vxNetAnschluss;
    a->position = vxBasePoint3d{x, y, z};
    a->connected = to;
    a->nominalSize = dn;
    return a;
  };
  pipe->addAnschluss(end(0, 0, 0, nullptr, 0));
  pipe->addAnschluss(end(1.5, 0.25, -0.125, elbow, 0));
  elbow->addAnschluss(end(1.5, 0.25, -0.125, pipe, 100));
  elbow->addAnschluss(end(1.5, 2, 0, nullptr, 0));
  for (vxNetBauteil* c :
       {static_cast<vxNetBauteil*>(pipe), static_cast<vxNetBauteil*>(elbow), static_cast<vxNetBauteil*>(lone)})
    pool.pool.addBauteil(c);
  vxNetTeilstrecke* pipeSection = house->net.container.createTeilstrecke();
  pipeSection->addBauteil(pipe);
  pipeSection->getTsDaten().setDimension(100, 100);
  vxNetTeilstrecke* elbowSection = house->net.container.createTeilstrecke();
  elbowSection->addBauteil(elbow);
  elbowSection->getTsDaten().setDimension(80, 80);
  const CString expected =
      L"NET {\r\n"
      L"\tBT {\r\n"
      L"\t\tID = \"P1\";\r\n"
      L"\t\tANS {\r\n"
      L"\t\t\tPOS = \"0.0000000000:0.0000000000:0.0000000000\";\r\n"
      L"\t\t}\r\n"
      L"\t\tANS {\r\n"
      L"\t\t\tPOS = \"1.5000000000:0.2500000000:-0.1250000000\";\r\n"
      L"\t\t\tCON_ID = \"E1\";\r\n"
      L"\t\t\tDN = \"80\";\r\n"
      L"\t\t}\r\n"
      L"\t}\r\n"
      L"\tBT {\r\n"
      L"\t\tID = \"E1\";\r\n"
      L"\t\tANS {\r\n"
      L"\t\t\tPOS = \"1.5000000000:0.2500000000:-0.1250000000\";\r\n"
      L"\t\t\tCON_ID = \"P1\";\r\n"
      L"\t\t\tDN = \"100\";\r\n"
      L"\t\t}\r\n"
      L"\t\tANS {\r\n"
      L"\t\t\tPOS = \"1.5000000000:2.0000000000:0.0000000000\";\r\n"
      L"\t\t}\r\n"
      L"\t}\r\n"
      L"\tBT {\r\n"
      L"\t\tID = \"L1\";\r\n"
      L"\t}\r\n"
      L"}\r\n";
  host.kind = 0;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Visible(w, Dlg::IDC_HOST));
        CString caption;
        w.GetDlgItemText(Dlg::IDC_HOST, caption);
        EXPECT_EQ(caption, CString(L"3D-Leitungen generieren"));
      })
      .Press(Dlg::IDC_HOST)
      .Answer(IDYES, L"kann zur Nachbearbeitung");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  finish();
  ASSERT_EQ(host.received.size(), 1u);
  EXPECT_EQ(host.received[0], expected) << S(host.received[0]);
  EXPECT_EQ(state(), 0);
}

// On a Revit host: a part of the network chosen, the window selection empty and the question
// answered No: every pipe whose section has a size is resized; a pipe of a section without size is
// left out.
TEST_F(AwCalculationDialog, NominalSizesToTheRevitHost) {
  PoolScope pool;
  auto* sized = new AwBauteilFrame(L"P1", AW_ROHR);
  auto* other = new AwBauteilFrame(L"P2", AW_ROHR);
  auto* unsized = new AwBauteilFrame(L"P3", AW_ROHR);
  const int dns[3] = {100, 70, 0};
  int i = 0;
  for (vxNetBauteil* c :
       {static_cast<vxNetBauteil*>(sized), static_cast<vxNetBauteil*>(other), static_cast<vxNetBauteil*>(unsized)}) {
    pool.pool.addBauteil(c);
    vxNetTeilstrecke* s = house->net.container.createTeilstrecke();
    s->addBauteil(c);
    s->getTsDaten().setDimension(dns[i], dns[i]);
    ++i;
  }
  host.kind = 2;
  host.selectSucceeds = true;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        CString caption;
        w.GetDlgItemText(Dlg::IDC_HOST, caption);
        EXPECT_EQ(caption, CString(L"Nennweiten anpassen"));
      })
      .Press(Dlg::IDC_HOST)
      .DismissMenu()
      .Do([&](CWnd&) { EXPECT_EQ(state(), 0); })
      .Do([&](CWnd&) { settings.config.netState = 2; })
      .Press(Dlg::IDC_HOST)
      .ChooseMenuItem(L"... für ein Teilnetz")
      .Answer(IDYES, L"Fortfahren?")
      .Answer(IDNO, L"Es wurden keine Bauteile ausgewählt.");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  finish();
  EXPECT_EQ(host.received, (std::vector<CString>{L"P1", L"P2"}));
  EXPECT_EQ(host.receivedSizes, (std::vector<int>{100, 70}));
  EXPECT_EQ(host.receivedInsulation, (std::vector<CString>{CString(), CString()}));
  EXPECT_EQ(state(), 0);
}

// The host kinds: kind 1 hides the button; at state 1 the action says the network is not calculated.
TEST_F(AwCalculationDialog, HostButtonByKindAndState) {
  PoolScope pool;
  host.kind = 1;
  Dlg hidden(nullptr);
  driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { EXPECT_FALSE(Visible(w, Dlg::IDC_HOST)); }).Press(IDCANCEL);
  hidden.DoModal();
  host.kind = 0;
  settings.config.netState = 1;
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) { EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_HOST)->IsWindowEnabled()); })
      .Do([&](CWnd& w) { w.SendMessage(WM_COMMAND, Dlg::IDC_HOST); })
      .Answer(IDOK, L"Das Rodevuze ist nicht vollständig berechnet!")
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(host.calls, 0);
  finish();
}

// The block "H_426" inserted into the current section: without the host function the dialog says
// so; with it the dialog ends with 1037, the flow path's start and the block reference kept.
TEST_F(AwCalculationDialog, BlockInsertion) {
  AwBauteilFrame drain(L"D1", AW_DRUCKABLAUF);
  house->wcPath->setStartBauteil(&drain);
  Dlg refused(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_SPLIT)
      .Answer(IDOK, L"Die Funktionalität ist in diesem Programm nicht enthalten.")
      .Press(IDCANCEL);
  refused.DoModal();
  host.offersInsertion = true;
  host.answerId = L"BR7";
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD).Press(Dlg::IDC_SPLIT);
  EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(Dlg::IDC_SPLIT));
  EXPECT_EQ(host.asked, CString(L"H_426"));
  EXPECT_EQ(dlg.getBlockRefId(), CString(L"BR7"));
  EXPECT_EQ(dlg.getStartBauteilId(), CString(L"D1"));
  EXPECT_EQ(state(), 0);
  house->wcPath->setStartBauteil(house->wc->getBauteilAt(1));
  finish();
}

// "Ablauf exz." over the siphonic roof drains at the start of the installation's flow paths: one
// with the eccentric outlet and one without show the mixed state; a click gives it to both and stores
// their records; the next click would take it from both, but the second drain refuses its records:
// both keep it and the message names that drain. The flow-path list names a drain's roof area.
TEST_F(AwCalculationDialog, EccentricOutletOfTheSiphonicDrains) {
  // Drains whose records go to the test's host (which refuses those of `host.refuse`).
  struct HostDrain : AwDruckablauf {
    using AwDruckablauf::AwDruckablauf;
    bool saveXData(const vxFilerTypeArray&) override {
      vxResbufList record;
      return CadInterface::Get()->setXData(getId(), record);
    }
  };
  HostDrain first(L"D1"), second(L"D2");
  first.setEccentricReduction(true);
  second.setEccentricReduction(false);
  house->wcPath->setStartBauteil(&first);
  house->basinPath->setStartBauteil(&second);
  const auto checked = [](CWnd& w) { return static_cast<CButton*>(w.GetDlgItem(Dlg::IDC_EXZENTRISCH))->GetCheck(); };
  Dlg dlg(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(dlg.isSiphonicMode());
        EXPECT_EQ(checked(w), BST_INDETERMINATE);
        // No roof elements in the network: the flow paths' length and area are not shown.
        EXPECT_FALSE(GridOf(w, Dlg::IDC_FW_GRID).IsColVisible(3));
        EXPECT_FALSE(GridOf(w, Dlg::IDC_FW_GRID).IsColVisible(4));
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 2), first.getDisplayName());
      })
      .Do([&](CWnd& w) { w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_EXZENTRISCH, BN_CLICKED)); })
      .Do([&](CWnd& w) {
        EXPECT_TRUE(first.usesEccentricReduction());
        EXPECT_TRUE(second.usesEccentricReduction());
        EXPECT_EQ(checked(w), BST_CHECKED);
        host.refuse = L"D2";
        w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_EXZENTRISCH, BN_CLICKED));
      })
      .Answer(IDOK, L"Die Daten konnten nicht in die Zeichnung geschrieben werden (Element D2).")
      .Do([&](CWnd& w) {
        EXPECT_TRUE(first.usesEccentricReduction());
        EXPECT_TRUE(second.usesEccentricReduction());
        EXPECT_EQ(checked(w), BST_CHECKED);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  host.refuse.Empty();
  EXPECT_EQ(state(), 2);  // the flag changes no calculation input of the state

  // With a roof area in the network they are; the drain it took shows its name with the roof's.
  auto* roof = new CDachflaeche(L"R1");
  roof->name = L"Dach Süd";
  ASSERT_TRUE(house->net.container.addDachflaeche(roof));
  first.setRoofArea(roof);
  Dlg withRoof(nullptr);
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(GridOf(w, Dlg::IDC_FW_GRID).IsColVisible(4));
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 0, 2), first.getDisplayName() + L" - Dach Süd");
        EXPECT_EQ(Cell(w, Dlg::IDC_FW_GRID, 1, 2), second.getDisplayName());
      })
      .Press(IDCANCEL);
  withRoof.DoModal();
  first.setRoofArea(nullptr);
  house->wcPath->setStartBauteil(house->wc->getBauteilAt(1));
  house->basinPath->setStartBauteil(house->basin->getBauteilAt(1));
  finish();
}

// "hydraulisches Gleichgewicht": the box shows the installation's calculation mode and sets it at
// the house connection; with one siphonic installation nothing is asked; with a second one the
// question decides whether it takes the mode too ("Nein" only the current one, "Ja" both).
TEST_F(AwCalculationDialog, HydraulicBalanceBoxSetsTheOutletsMode) {
  // No component pool: the recalculation after each click leaves this hand-made network alone.
  struct NoPool {
    vxNetBauteilPool* previous = ModuleComponentPool();
    NoPool() { ModuleComponentPool() = nullptr; }
    ~NoPool() { ModuleComponentPool() = previous; }
  } noPool;
  AwDruckablauf drain(L"D1"), otherDrain(L"D2");
  Hausanschluss outlet(L"HA1"), otherOutlet(L"HA2");
  house->wcPath->setStartBauteil(&drain);
  house->net.installation->setZentralBauteil(&outlet);
  const auto box = [](CWnd& w) { return static_cast<CButton*>(w.GetDlgItem(Dlg::IDC_GLEICHGEWICHT)); };
  const auto click = [&](CWnd& w, int check) {
    box(w)->SetCheck(check);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_GLEICHGEWICHT, BN_CLICKED));
  };
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(box(w)->GetCheck(), BST_UNCHECKED);
          click(w, BST_CHECKED);
          EXPECT_EQ(outlet.getCalculationMode(), 1);
        })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  // Opened again, the box shows the mode its outlet keeps.
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).Do([&](CWnd& w) { EXPECT_EQ(box(w)->GetCheck(), BST_CHECKED); }).Press(IDCANCEL);
    dlg.DoModal();
  }
  auto* other = new vxNetAnlage;
  house->net.container.addAnlage(other);
  vxNetFliessweg* otherPath = house->net.container.createFliessweg();
  otherPath->setStartBauteil(&otherDrain);
  other->addFliessweg(otherPath);
  other->setZentralBauteil(&otherOutlet);
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do([&](CWnd& w) { click(w, BST_UNCHECKED); })
        .Answer(IDNO, L"Sollen auch alle anderen Druckentwässerungsanlagen so eingestellt werden?")
        .Do([&](CWnd& w) {
          EXPECT_EQ(outlet.getCalculationMode(), 0);
          EXPECT_EQ(otherOutlet.getCalculationMode(), 0);
          click(w, BST_CHECKED);
        })
        .Answer(IDYES, L"Sollen auch alle anderen Druckentwässerungsanlagen so eingestellt werden?")
        .Do([&](CWnd& w) {
          EXPECT_EQ(outlet.getCalculationMode(), 1);
          EXPECT_EQ(otherOutlet.getCalculationMode(), 1);
          EXPECT_EQ(box(w)->GetCheck(), BST_CHECKED);
        })
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  house->net.installation->setZentralBauteil(nullptr);
  other->setZentralBauteil(nullptr);
  otherPath->setStartBauteil(nullptr);
  house->wcPath->setStartBauteil(house->wc->getBauteilAt(1));
  finish();
}

// ---- pictures

// The dialog in gravity and siphonic mode and the section dialog, for review (VX_PICTURE_DIR when
// set), read back by PIL.
TEST_F(AwCalculationDialog, Pictures) {
  draw2d::InstallBackend();
  const char* folder = std::getenv("VX_PICTURE_DIR");
  const std::filesystem::path dir = folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
  std::vector<std::string> files;
  const auto take = [&](const char* name) {
    files.push_back((dir / name).string());
    const std::string file = files.back();
    return [file](CWnd& w) {
      CString why;
      EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(file.c_str()), &why)) << S(why);
    };
  };
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD)
        .Do(take("drainage_calculation_gravity.png"))
        .Press(Dlg::IDC_TS_EDIT)
        .ExpectDialog(CTsEditDialog::IDD)
        .In(CTsEditDialog::IDD)
        .Do(take("drainage_section_edit.png"))
        .Press(IDCANCEL)
        .In(Dlg::IDD)
        .Press(IDCANCEL);
    dlg.DoModal();
  }
  AwBauteilFrame drain(L"D1", AW_DRUCKABLAUF);
  house->wcPath->setStartBauteil(&drain);
  {
    Dlg dlg(nullptr);
    driver.ExpectDialog(Dlg::IDD).Do(take("drainage_calculation_siphonic.png")).Press(IDCANCEL);
    dlg.DoModal();
  }
  house->wcPath->setStartBauteil(house->wc->getBauteilAt(1));
  finish();
  for (const std::string& file : files)
    EXPECT_EQ(Output("/usr/bin/python3 -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                     "print(im.size[0] > 300 and im.size[1] > 150)' " +
                     file + " 2>&1"),
              "True\n")
        << file;
}

// ---- on the drainage house in the real host

// The module started on a copy of the drainage house, captured and calculated, with the host
// answering the interactive kind 0 (the calculation command shows its dialog).
class AwCalculationDialogHost : public DrainHostFixture {
 protected:
  struct Kind0 : ForwardingCadWrapper {
    using ForwardingCadWrapper::ForwardingCadWrapper;
    int getHostType() override { return 0; }
    // The block insertion into a pipe: answered with the block reference `inserted` (when set).
    bool hasHostFunction(const CString& name) override {
      return name == L"KDInsertBlockToPipe" || ForwardingCadWrapper::hasHostFunction(name);
    }
    CNode* callHostFunction(const CString& name, CNode& data, int flag) override {
      if (name != L"KDInsertBlockToPipe") return ForwardingCadWrapper::callHostFunction(name, data, flag);
      ++insertions;
      if (inserted.IsEmpty()) return nullptr;
      auto* answer = new CNode(L"");
      answer->AddLeaf(L"BlockRefId", inserted);
      return answer;
    }
    CString inserted;
    int insertions = 0;
  };
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    auto start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start(L"12056HILFE"), 1);
    const char* root = std::getenv("VX_INSTALL_ROOT");
    ASSERT_NE(root, nullptr);
    const std::string copy = tempFile("drainage_house.dxf");
    std::filesystem::copy_file(std::string(root) + "/../tests/fixtures/drainage_house.dxf", copy);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy)));
    OnDrawingActivated(nullptr);
    ASSERT_NE(GetAwConfig(), nullptr);
    GetAwConfig()->takeAll = 1;
    GetAwConfig()->netState = 0;
    ASSERT_TRUE(PrepareNetworkForCalculation());
    ASSERT_EQ(GetAwConfig()->netState, 2);
    for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile())
        if (c->isRohr()) pipes.push_back(c->getId());
    ASSERT_FALSE(pipes.empty());
    m_kind = std::make_unique<Kind0>(cad);
    CadInterface::Set(m_kind.get());
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    if (m_kind) CadInterface::Set(cad);
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  bool hasSectionRecord(const CString& id) {
    vxResbufList data;
    return cad->getXData(id, data, L"VX_AW_TS");
  }
  // The calculation command up to its dialog: the question of the capture answered No, the error
  // message of the opening when the reports hold errors.
  CScriptedDriver& openDialog() {
    driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
    // The message of the opening comes while the dialog sets itself up.
    if (GetNetContainer()->getReports()->hasErrors())
      driver.Answer(IDOK, L"Es sind Fehler bei der Berechnung aufgetreten.");
    driver.ExpectDialog(Dlg::IDD);
    return driver;
  }
  // The row of the outlet's pipe (a collecting or ground pipe, types 4 and 5) in the first flow
  // path's list.
  int groundRow() {
    vxNetFliessweg* path = GetNetContainer()->getCurrentAnlage()->getFliesswegAt(0);
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      const int type = path->getTeilstrecken()[i]->getLeitungstyp();
      if (type == 4 || type == 5) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<CString> pipes;
  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  std::unique_ptr<Kind0> m_kind;
};

// Cancel after edits leaves every pipe without a section record, as the drawing had it; OK writes
// them, and ezdxf reads the outlet pipe's slope of 1:40 from its section record in the saved drawing.
TEST_F(AwCalculationDialogHost, CancelLeavesTheRecordsOkWritesThem) {
  for (const CString& id : pipes) ASSERT_FALSE(hasSectionRecord(id)) << S(id);
  const int row = groundRow();
  ASSERT_GE(row, 0);
  vxNetTeilstrecke* ground = GetNetContainer()->getCurrentAnlage()->getFliesswegAt(0)->getTeilstreckeAt(row);
  const int dn = ground->getNennweite();
  openDialog()
      .EditCell(Dlg::IDC_TS_GRID, row, 5, L"-")
      .Press(Dlg::IDC_TS_FIX)
      .Do([&](CWnd&) {
        EXPECT_TRUE(ground->hasFixedNennweite());
        EXPECT_TRUE(hasSectionRecord(ground->getBauteilAt(0)->getId()));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(RunCalculationDialog(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  for (const CString& id : pipes) EXPECT_FALSE(hasSectionRecord(id)) << S(id);
  EXPECT_FALSE(ground->hasFixedNennweite());
  EXPECT_EQ(ground->getNennweite(), dn);

  // The outlet's section: nothing lies downstream, so nobody is asked.
  vxNetTeilstrecke* collecting = ground;
  openDialog().EditCell(Dlg::IDC_TS_GRID, row, 18, L"1:40").Press(IDOK);
  EXPECT_EQ(RunCalculationDialog(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  for (const CString& id : pipes) EXPECT_TRUE(hasSectionRecord(id)) << S(id);
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf: the saved drawing is not read back";
  const std::string file = tempFile("saved.dxf");
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(file)));
  const std::string script =
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "n = 0\n"
      "found = False\n"
      "for e in doc.modelspace():\n"
      "    if e.has_xdata('VX_AW_TS'):\n"
      "        n += 1\n"
      "        if e.dxf.handle.upper() == sys.argv[2].upper():\n"
      "            found = any(code == 1040 and abs(v - 0.025) < 1e-6 for code, v in e.get_xdata('VX_AW_TS'))\n"
      "print(n, found)\n";
  const std::string out = Output("/usr/bin/python3 -c \"" + script + "\" " + file + " " +
                                 S(collecting->getBauteilAt(0)->getId()) + " 2>&1");
  // Every component of a waste-water section carries the section's record: pipes, fittings and the
  // rest (51); the save leaves the vent sections out, so the main vent's outlet and pipe carry none.
  std::set<CString> components;
  const vxNetTeilstreckeArray& sections = GetNetContainer()->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    for (vxNetBauteil* c : sections[i]->getBauteile()) components.insert(c->getId());
  EXPECT_EQ(components.size(), 51u);
  EXPECT_EQ(out, std::to_string(components.size()) + " True\n");
}

// The block insertion ends the dialog with 1037 and leaves the network state at 0: the command
// captures and calculates the drawing again (a new network) and opens the dialog anew at the flow
// path of the start that was current, here the second flow path's.
TEST_F(AwCalculationDialogHost, BlockInsertionCapturesAgainAndReopens) {
  m_kind->inserted = pipes.front();
  const bool errors = GetNetContainer()->getReports()->hasErrors();
  CString start;
  int number = 0;
  openDialog().Click(Dlg::IDC_FW_GRID, 1).Do([&](CWnd& w) {
    auto& dlg = static_cast<Dlg&>(w);
    vxNetFliessweg* second = GetNetContainer()->getCurrentAnlage()->getFliesswegAt(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dlg.getCurrentFliessweg(), second);
    start = second->getStartBauteil()->getId();
    number = second->getNumber();
    second->setNumber(99);  // a new capture numbers it again
    w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_SPLIT, BN_CLICKED));
  });
  if (errors) driver.Answer(IDOK, L"Es sind Fehler bei der Berechnung aufgetreten.");
  driver.ExpectDialog(Dlg::IDD)
      .Do([&](CWnd& w) {
        auto& dlg = static_cast<Dlg&>(w);
        EXPECT_EQ(GetAwConfig()->netState, 2);
        ASSERT_NE(dlg.getCurrentFliessweg(), nullptr);
        EXPECT_EQ(dlg.getCurrentFliessweg()->getStartBauteil()->getId(), start);
        EXPECT_EQ(dlg.getCurrentFliessweg(), GetNetContainer()->getCurrentAnlage()->getFliesswegAt(1));
        EXPECT_EQ(dlg.getCurrentFliessweg()->getNumber(), number);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(RunCalculationDialog(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
  EXPECT_EQ(m_kind->insertions, 1);
  EXPECT_FALSE(start.IsEmpty());
  EXPECT_NE(number, 99);
}

// The filling h/d at which a pipe of inner diameter d (m) carries q (l/s) at slope J, found here by
// bisection over the road's partial-filling flow (which rises with the filling up to about 0.95).
double FillingFor(double d, double q, double J) {
  double lo = 0.0, hi = 0.9;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (GetTeilfuellungsDurchfluss(d, mid, J) * 1000.0 < q ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// "1:100" in the outlet's slope cell: 1.00 cm/m, the state falls to 1 and the rows show stale results;
// "Rechnen" calculates again (state 2, no stale row), and the filling degree the cell's tooltip gives
// is the one at which the section's inner diameter carries its flow at 1 %.
TEST_F(AwCalculationDialogHost, SlopeEditThenCalculation) {
  const int row = groundRow();
  ASSERT_EQ(row, 0);
  vxNetTeilstrecke* ground = GetNetContainer()->getCurrentAnlage()->getFliesswegAt(0)->getTeilstreckeAt(row);
  openDialog()
      .EditCell(Dlg::IDC_TS_GRID, row, 18, L"1:100")
      .Do([&](CWnd& w) {
        EXPECT_EQ(Cell(w, Dlg::IDC_TS_GRID, row, 18).Left(5), CString(L"1.00|"));
        EXPECT_EQ(GetAwConfig()->netState, 1);
        EXPECT_NE(GridOf(w, Dlg::IDC_TS_GRID).DumpText(TRUE).Find(L"<colour 2>"), -1);
      })
      .Press(Dlg::IDC_RECHNEN)
      .Do([&](CWnd& w) {
        EXPECT_EQ(GetAwConfig()->netState, 2);
        EXPECT_EQ(GridOf(w, Dlg::IDC_TS_GRID).DumpText(TRUE).Find(L"<colour 2>"), -1);
        const CTsDaten& d = ground->getTsDaten();
        EXPECT_NEAR(ground->getGefaelle(), 0.01, 1e-7);
        CString expected;
        expected.Format(L"Füllgrad ist: %.1f%%", FillingFor(d.innerDiameter / 1000.0, d.qtot, 0.01) * 100.0);
        const CString tip = GridOf(w, Dlg::IDC_TS_GRID).GetToolTip(row, 19);
        EXPECT_EQ(tip.Left(expected.GetLength()), expected) << S(tip);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(RunCalculationDialog(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << S(driver.RemainingDescription());
}

}  // namespace aw_calculation_dialog_test
