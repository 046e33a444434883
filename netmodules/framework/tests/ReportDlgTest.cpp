// The report dialog through the scripted driver: the group counts with and
// without the installation filter, the hint item of other hosts and the
// hand-over to the host's report manager.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>
#include <afxwin.h>

#include <vector>

#include "StubCadWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/NetModule.h"
#include "netframework/ReportDlg.h"
#include "netframework/vxReportUtil.h"

namespace {

class ReportHost : public StubCadWrapper {
 public:
  int hostType = 1;
  bool zoom = true;
  int handedOver = 0;
  int getHostType() override { return hostType; }
  bool canZoom() override { return zoom; }
  void afterReportDialogClosed() override { ++handedOver; }
};

// Made-up addresses that serve only as distinct identities. Nothing lies behind them, so they must
// never be dereferenced.
vxNetAnlage* const kAnlageX = reinterpret_cast<vxNetAnlage*>(0x10);
vxNetAnlage* const kAnlageY = reinterpret_cast<vxNetAnlage*>(0x20);

class ReportDlgTest : public ::testing::Test {
 protected:
  // The four reports give the group counts 2, 1 and 1. For kAnlageX alone they are 1, 0 and 1,
  // since one error has no installation and the warning belongs to kAnlageY.
  void SetUp() override {
    CadInterface::Set(&cad);
    GetNetModuleState().revitCache = GetNetModuleState().arxCache = -1;
    Add(0, L"Rohr ohne Dimension", kAnlageX);
    Add(0, L"Offenes Ende", nullptr);
    Add(1, L"Hohe Geschwindigkeit", kAnlageY);
    Add(2, L"Zirkulation nicht berechnet", kAnlageX);
  }
  void TearDown() override {
    CadInterface::Set(nullptr);
    GetNetModuleState().revitCache = GetNetModuleState().arxCache = -1;
  }
  // The title also serves as the text, and the last argument turns merging off, so each call adds
  // a report of its own. No element, component or point is given, which leaves the reports without
  // a location.
  void Add(int kind, const wchar_t* title, vxNetAnlage* installation) {
    reports.addReportWith(ReportElementInfo{}, kind, 1, title, title, installation, L"", 1, nullptr, nullptr, nullptr,
                          kUnsetReportPoint, false);
  }
  // Tests switch hosts through this and not through hostType alone, because both remembered host
  // answers have to be dropped with it.
  void UseHost(int kind) {
    cad.hostType = kind;
    GetNetModuleState().revitCache = GetNetModuleState().arxCache = -1;
  }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  // Walks the top-level items only, in display order: the report groups, preceded by the hint item
  // on hosts that show one.
  static std::vector<CString> Roots(CWnd& dlg) {
    auto* tree = static_cast<CTreeCtrl*>(dlg.GetDlgItem(CReportDlg::IDC_TREE));
    std::vector<CString> texts;
    for (HTREEITEM r = tree->GetRootItem(); r; r = tree->GetNextSiblingItem(r)) texts.push_back(tree->GetItemText(r));
    return texts;
  }
  // root is the zero-based position among the top-level items, so a hint item would shift the
  // groups by one.
  static int Children(CWnd& dlg, int root) {
    auto* tree = static_cast<CTreeCtrl*>(dlg.GetDlgItem(CReportDlg::IDC_TREE));
    HTREEITEM r = tree->GetRootItem();
    for (int i = 0; i < root && r; ++i) r = tree->GetNextSiblingItem(r);
    int n = 0;
    for (HTREEITEM c = tree->GetChildItem(r); c; c = tree->GetNextSiblingItem(c)) ++n;
    return n;
  }
  ReportHost cad;
  vxReportUtil reports;
};

TEST_F(ReportDlgTest, FilterCountsOnlyTheInstallationButListsReportsWithoutOne) {
  UseHost(1);
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CReportDlg dlg;
  dlg.m_reports = &reports;
  dlg.m_installation = kAnlageX;
  user.Do([](CWnd& d) {
        EXPECT_EQ(Roots(d), (std::vector<CString>{L"Fehler-Reports (2 Stück)", L"Warnungs-Reports (1 Stück)",
                                                  L"Hinweis-Reports (1 Stück)"}));
        // Host kind 1: no hint, the first report is selected, no location.
        EXPECT_EQ(Text(d, CReportDlg::IDC_SHOW), L"Zeigen");
        EXPECT_NE(Text(d, CReportDlg::IDC_DETAIL).Find(L"Rohr ohne Dimension"), -1);
      })
      .Check(CReportDlg::IDC_FILTER)
      .Do([](CWnd& d) {
        // With the filter on, "Offenes Ende" no longer counts as an error because it has no
        // installation, and the warning of kAnlageY drops out entirely.
        EXPECT_EQ(Roots(d), (std::vector<CString>{L"Fehler-Reports (1 Stück)", L"Warnungs-Reports (0 Stück)",
                                                  L"Hinweis-Reports (1 Stück)"}));
        EXPECT_EQ(Children(d, 0), 2);  // the report without installation is listed, not counted
        EXPECT_EQ(Children(d, 1), 0);
      })
      .SelectTreeItem(CReportDlg::IDC_TREE, L"Warnungs-Reports (0 Stück)")
      .Do([](CWnd& d) {
        // A group without reports offers nothing to show: the detail text is emptied and the
        // button disabled.
        EXPECT_EQ(Text(d, CReportDlg::IDC_DETAIL), L"");
        EXPECT_FALSE(d.GetDlgItem(CReportDlg::IDC_SHOW)->IsWindowEnabled());
      })
      .Press(IDOK);
  // Closing with the OK button still returns IDCANCEL; only a hand-over gives a result of its own.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Without this a step that never ran would go unnoticed, along with the checks inside it.
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(ReportDlgTest, HintItemOfOtherHostsHandsOverToTheReportManager) {
  struct Case {
    int host;
    const wchar_t* hintPart;
    const wchar_t* button;
  } cases[] = {
      {2, L"Controlboard", L"Reports u. Aufgaben"},
      {0, L"Report-Manager", L"Report-Manager"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    UseHost(c.host);
    cad.handedOver = 0;
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    CReportDlg dlg;
    dlg.m_reports = &reports;
    // The lambda may hold c by reference, as it runs inside DoModal within the same pass of the
    // loop.
    user.Do([&c](CWnd& d) {
          EXPECT_EQ(Roots(d).front(), L"Allgemeiner Programmhinweis");
          EXPECT_NE(Text(d, CReportDlg::IDC_DETAIL).Find(c.hintPart), -1);
          EXPECT_TRUE(d.GetDlgItem(CReportDlg::IDC_SHOW)->IsWindowEnabled());
          EXPECT_EQ(Text(d, CReportDlg::IDC_SHOW), c.button);
          EXPECT_FALSE(d.GetDlgItem(CReportDlg::IDC_FILTER)->IsWindowVisible());  // no installation given
        })
        .Press(CReportDlg::IDC_SHOW);
    // The show button itself closes the dialog here, so the script needs no IDOK.
    EXPECT_EQ(dlg.DoModal(), CReportDlg::kHandOver);
    EXPECT_EQ(cad.handedOver, 1);
  }
}

TEST_F(ReportDlgTest, OutsideTheModelViewNothingIsShown) {
  UseHost(2);
  // The host now reports that it cannot zoom, which must block the hand-over even on a host that
  // has a report manager.
  cad.zoom = false;
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CReportDlg dlg;
  dlg.m_reports = &reports;
  // The show button brings up a message and leaves the dialog open, so a second IDOK is needed to
  // close it.
  user.Press(CReportDlg::IDC_SHOW).Answer(IDOK, L"Modellansicht").Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(cad.handedOver, 0);
}

}  // namespace

#include "VariableStoreWrapper.h"
#include "netframework/PfeilSettings.h"

namespace {

TEST(PfeilSettingsTest, MissingVariablesKeepTheirDefaultsAndSavingWritesAll) {
  VariableStoreWrapper cad;
  CadInterface::Set(&cad);
  // Only the delay is stored with a usable type. The size is missing altogether and must come out
  // as its default, 20.
  cad.storeIntVariable(CADWrapper::enModuletype(2), L"PFEILDELAY", 4, 1);
  cad.storeStringVariable(CADWrapper::enModuletype(2), L"SHOWANDZOOM", L"ja", 1);  // wrong type: the default
  CPfeilSettings arrow;
  arrow.LoadFromDrawing();
  EXPECT_EQ(arrow.m_size, 20);
  EXPECT_EQ(arrow.m_delay, 4);
  EXPECT_EQ(arrow.m_showAndZoom, 1);
  arrow.m_size = 45;
  arrow.SaveToDrawing();
  CPfeilSettings back;
  // Set away from the default, so the 1 expected below must come from loading and not from
  // construction.
  back.m_showAndZoom = 0;
  back.LoadFromDrawing();
  EXPECT_EQ(back.m_size, 45);
  EXPECT_EQ(back.m_delay, 4);
  EXPECT_EQ(back.m_showAndZoom, 1);
  // The wrapper is a local, so the global pointer is cleared before it goes. The checks above are
  // EXPECT, so a failed one does not skip this line.
  CadInterface::Set(nullptr);
}

}  // namespace
