// The output pane at the foot of the main window: protocol, results,
// remarks and help, as the project's modules ask for them.
#pragma once

#include <afx/ui/htmlview.h>
#include <afx/ui/tabctrl.h>
#include <afxwin.h>
#include <calcbase/ModuleViews.h>

#include <memory>

#include "ProtocolView.h"
#include "ResultsView.h"

constexpr UINT kMsgOutputCommand = 0x04C8;
constexpr UINT kOutputPaneId = 114, kOutputTabsId = 115;
constexpr UINT kProtocolTabId = 116, kResultsTabId = 117, kRemarksTabId = 118, kHelpTabId = 119;
constexpr UINT kRemarksBoxId = 120;

// The pane's tab control: tabs at the bottom, and back and forward buttons
// for the help page.
class CReittabCtrl : public CMFCTabCtrl {
  DECLARE_DYNAMIC(CReittabCtrl)
 public:
  CMFCTabButton& Back() { return m_back; }
  CMFCTabButton& Forward() { return m_forward; }
  CHtmlView* m_help = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnBack();
  afx_msg void OnForward();
  DECLARE_MESSAGE_MAP()

 private:
  CMFCTabButton m_back, m_forward;
};

// The remarks of the element shown.
class CBemerkungView : public CWnd {
  DECLARE_DYNAMIC(CBemerkungView)
 public:
  void Bind(CProElement* element, unsigned moduleKey);
  void Save();
  bool IsBound() const { return m_bound; }
  CProElement* BoundObject() const { return m_object; }
  CHtElementModuleData* BoundNode() const { return m_node; }
  CEdit& Box() { return m_box; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnBoxKillFocus() { Save(); }
  afx_msg void OnClear() { Invalidate(); }
  DECLARE_MESSAGE_MAP()

 private:
  CEdit m_box;
  CFont m_font;
  CProElement* m_object = nullptr;
  CHtElementModuleData* m_node = nullptr;
  bool m_bound = false;
};

class COutputPane : public CBaseTabbedPane {
  DECLARE_DYNAMIC(COutputPane)
 public:
  COutputPane();
  ~COutputPane() override;
  // Makes the window and the tabs the project's modules use (once); false
  // when no module uses any.
  bool Build(CFrameWndEx& frame);
  void BindRemarks(CProElement* element, unsigned moduleKey);
  CReittabCtrl& Tabs() { return m_tabs; }
  CProtokollView* Protocol() { return m_protocol.get(); }
  CErgebnissView* Results() { return m_results.get(); }
  CBemerkungView* Remarks() { return m_remarks.get(); }
  CHtmlView* Help() { return m_help.get(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void OutputCommand(UINT code, LPARAM argument);
  CReittabCtrl m_tabs;
  std::unique_ptr<CProtokollView> m_protocol;
  std::unique_ptr<CErgebnissView> m_results;
  std::unique_ptr<CBemerkungView> m_remarks;
  std::unique_ptr<CHtmlView> m_help;
};
