// The dockable symbol palette: the pages of the symbol files that the
// drawing lists, one page at a time as a flowing grid of symbol buttons.
#pragma once

#include <afxwin.h>

#include <memory>

#include "DeskUi/ImageButtons.h"
#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/symbols/SymbolPages.h"
#include "corebase/DialogExt.h"
#include "corebase/ToolTipCtrl.h"
#include "corebase/WideComboBox.h"

class PLANUNG_API CDlgSymbols : public CModelessDialog {
 public:
  enum {
    IDD = 3077,
    IDC_PAGES = 1970,
    IDC_PREV = 1964,
    IDC_NEXT = 1963,
    IDC_OPTIONS = 1967,
    IDC_SEARCH = 1971,
    IDC_FIND_NEXT = 2024,
    kFillTimer = 1024,
  };
  static constexpr UINT kCheckListsMessage = 0x07E9;

  // Creates the palette under the parent; null in `wnd` when it fails.
  static int CreateWnd(CDlgSymbols*& wnd, CWnd* parent);

  CDlgSymbols();
  ~CDlgSymbols() override;

  void FillPages();
  void RebuildButtons();
  void OnSelChangePages();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  DeskUi::tImageButtons imageButtons;
  CWideComboBox pageCombo;
  CString supportList;
  std::unique_ptr<vxToolTipCtrl> helpToolTip;
  CSymbolPages pages{pageCombo};
  int pageIndex = -1;
  int pageCount = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnStep(UINT nID);
  afx_msg void OnOptions();
  afx_msg void OnSearch();
  afx_msg void OnFindNext();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnCheckLists(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  bool HandleKey(UINT key);
  bool m_filling = false;
};
