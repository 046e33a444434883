// Base of symbol bars: a page combo box with previous and next buttons above
// a grid of cells in which symbol buttons are placed, a button spanning
// several cells when its symbol asks for it. A derived class gives the
// template, fills the pages and builds the buttons.
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/symbols/SymbolButton.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "corebase/WideComboBox.h"

class CNode;
class CSymbolFile;

class PLANUNG_API CDlgSymbolToolbarBase : public CModelessDialog {
 public:
  enum { IDC_PREV = 2681, IDC_NEXT = 2680, IDC_PAGES = 2682, kCells = 1024, kFillTimer = 1024 };
  static constexpr UINT kPageMessage = 2664;

  CDlgSymbolToolbarBase(UINT nIDTemplate, CWnd* pParent);
  ~CDlgSymbolToolbarBase() override;

  // Rebuilds the buttons of the selected page: RecalcLayout once, then
  // CalcButtonRect per symbol.
  virtual void RebuildButtons() = 0;
  // Fills the page combo box (item data: the page node) and `files`.
  virtual void FillPages() = 0;

  // A new placement pass with that cell size (before screen scaling).
  void RecalcLayout(CSize cell);
  // The next free place for the symbol; empty when there is no room.
  CRect CalcButtonRect(const CNode* symbol);
  int FindPageIndex(const wchar_t* text) const;
  void SyncFileIndex();
  void SelectPage(int index);
  afx_msg void OnSelChange_CmbPages();

  CDesktopButton prevButton;
  CDesktopButton nextButton;
  CWideComboBox pageCombo;
  int fileIndex = -1;
  std::vector<CSymbolFile*> files;
  std::vector<std::unique_ptr<CSymbolButton>> buttons;
  int rows = 0;
  int columns = 0;
  int cells[kCells] = {};
  CRect origin;
  CSize buttonSize;
  int gap = 3;
  int cursorRow = 0;
  int cursorColumn = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  afx_msg void OnPageStep(UINT nID);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  bool BlockFree(int r, int c, int w, int h) const;
};
