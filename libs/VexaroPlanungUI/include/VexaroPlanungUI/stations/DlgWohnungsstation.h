// The assistant "Assistent Frischwasser- und Wohnungsstationen": a
// manufacturer's station chosen through the catalogue's selection levels,
// the requirements and meters, the design check, and the tree handed back.
#pragma once

#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/stations/Catalog.h"
#include "corebase/ClrEdit.h"
#include "corebase/DialogExt.h"
#include "corebase/WideComboBox.h"
#include "corebase/ImageWnd.h"

// Declares a modal dialog that narrows a catalogue's selection tree, one combo box per level, down
// to a node from which a station record is made. The catalogue, the station, both requirements and
// the meter data are members, so the selection, requirement and meter handlers share one state.
// That state has the form CheckStation and BuildDrawStation take, and ShowDialog hands the outcome
// to the caller as a tree.
class CNode;

class PLANUNG_API CDlgWohnungsstation : public CDialogExt {
  DECLARE_DYNAMIC(CDlgWohnungsstation)
 public:
  enum {
    IDD = 3300,
    IDC_DRAW = 1001,
    IDC_CATALOG = 1002,
    IDC_ACCESSORIES = 1008,
    IDC_REQ_TW = 1009,
    IDC_TECHINFO = 1010,
    IDC_DATASHEET = 1011,
    IDC_PICTURE = 1012,
    IDC_LOGO = 1013,
    IDC_LINK = 1014,
    IDC_SUMMARY = 1015,
    IDC_STATUS = 1016,
    IDC_WMZ_FLOW = 1017,
    IDC_WMZ_DP = 1018,
    IDC_WZ_FLOW = 1019,
    IDC_WZ_DP = 1020,
    IDC_WMZ_GROUP = 1021,
    IDC_WZ_GROUP = 1022,
    IDC_REQ_HZ = 1023,
    IDC_FBH_TEXT = 1024,
    IDC_DELETE = 1027,
    IDC_GET = 1028,
    IDC_MIRROR = 1041,
    IDC_LEVEL_FIRST = 1050,
    IDC_LEVEL_LAST = 1059,
  };
  // Must agree with the level box IDs: 1059 - 1050 + 1 = 10, so counted from IDC_LEVEL_FIRST the
  // box 1053 has index 3.
  static constexpr int kLevels = 10;

  CDlgWohnungsstation(CNode* input, CWnd* pParent = nullptr);
  ~CDlgWohnungsstation() override;

  // The result tree for the caller (owned by it), or null; a null input returns null.
  static CNode* ShowDialog(CNode* input, CWnd* pParent);
  INT_PTR DoModal() override;

  CNode* input;
  WoSt::CatalogList catalogs;
  // Null until a catalogue is chosen; BuildDrawStation gives no tree in that state.
  WoSt::tCatalog* catalog = nullptr;
  WoSt::tStation station;
  WoSt::tReqHz reqHz;
  WoSt::tReqTw reqTw;
  // Kept apart from reqTw because the result tree takes both the requirement and its values at the
  // operating point.
  WoSt::tReqTw design;
  CvxImageWnd logoImage, pictureImage;
  CComboBox catalogBox;
  CWideComboBox levelBoxes[kLevels];
  CClrEdit statusEdit;
  // One child index per tree level, as FindProductPath returns it: {2, 0} is the root's third
  // child, then that node's first child.
  std::vector<int> path;
  CRect linkRect;
  int mirror = 0;
  WoSt::tMeter heatMeterData, waterMeterData;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnDraw();
  afx_msg void OnDelete();
  afx_msg void OnGet();
  afx_msg void OnDataSheet();
  afx_msg void OnAccessories();
  afx_msg void OnReqTw();
  afx_msg void OnReqHz();
  afx_msg void OnCatalogChange();
  afx_msg void OnLevelChange(UINT nID);
  afx_msg void OnMeterKillFocus(UINT nID);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void FillLevels(const WoSt::tSelLevel& node);
  void RebuildStation();
  void ShowProduct();
  void ShowRequirementSummary();
  void RunCheck();
  void OpenLink();
  CPoint m_ptMouse{0, 0};
};
