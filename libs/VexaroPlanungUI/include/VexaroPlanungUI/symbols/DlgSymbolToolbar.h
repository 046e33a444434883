// A floating, resizable toolbar with the symbol pages of one trade; a page
// may carry a slide drawn as background with its buttons placed on it.
#pragma once

#include <afxwin.h>

#include <memory>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/symbols/Slide.h"
#include "VexaroPlanungUI/symbols/SymbolPages.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "corebase/WideComboBox.h"

// Declares a resizable toolbar that shows the symbols of one page at a time, and a small dialog
// that edits a page's title. The page combo box is the shared centre of the toolbar: the page list
// is constructed on it, and the selected page decides which buttons and which background slide are
// shown.
class CNode;
class CSymbolFile;

class PLANUNG_API CDlgSymbolToolbar : public CDialogExt {
 public:
  enum {
    IDD = 3091,
    IDC_PAGES = 1970,
    IDC_PREV = 1964,
    IDC_NEXT = 1963,
    IDC_STANDARD_SIZE = 1965,
    IDC_STRETCH = 1966,
    IDC_OPTIONS = 1967,
    IDC_SEARCH = 1971,
    IDC_FIND_NEXT = 2024,
    kFillTimer = 1024,
  };
  // Lies in the range from WM_USER to 0x7FFF, which is private to a window class, so the number
  // has a meaning only for this window.
  static constexpr UINT kHitTestMessage = 0x7101;

  CDlgSymbolToolbar();
  ~CDlgSymbolToolbar() override;

  void FillPages();
  void RebuildButtons();
  void OnSelChangePages();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Key of the toolbar's values (the registry path set by the manager).
  CString RegKey() const { return GetRegistryKey(); }

  CDesktopButton prevButton, nextButton, standardSizeButton, stretchButton, optionsButton, searchButton, findNextButton;
  CWideComboBox pageCombo;
  CString trade;
  // Must stay declared after pageCombo: members are built in declaration order and destroyed in
  // reverse, so the combo box exists before the page list and outlives it.
  CSymbolPages pages{pageCombo};
  // Null while no slide is held; assigning another slide frees the previous one.
  std::unique_ptr<CSlide> pageSlide;
  CString pageIndexName;
  int stretchButtons = 1;
  int initialWidth = 0;
  int initialHeight = 0;
  CSize slideSize;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  // Serves both step buttons, with the control ID giving the direction: 1964 is previous, 1963 is
  // next.
  afx_msg void OnStep(UINT nID);
  afx_msg void OnStandardSize();
  afx_msg void OnStretch();
  afx_msg void OnOptions();
  afx_msg void OnSearch();
  afx_msg void OnFindNext();
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  afx_msg LRESULT OnHitTest(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void EditPageTitle();
  bool HandleKey(UINT key);
};

// Edits the title of a toolbar page.
class PLANUNG_API CDlgSymbolToolbarProperties : public CDialogExt {
 public:
  enum { IDD = 3035, IDC_TITLE = 1933, IDC_PATH = 1934 };
  explicit CDlgSymbolToolbarProperties(CWnd* pParent = nullptr);
  INT_PTR DoModal() override;

  CString title;
  // The constructor takes only the parent window, so the caller sets file and page before DoModal.
  CSymbolFile* file = nullptr;
  CNode* page = nullptr;
  int modified = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTitleChange();
  DECLARE_MESSAGE_MAP()

 private:
  // Setting an edit control's text from code raises the same change notification as typing, and a
  // flag like this tells the two apart.
  bool m_filling = false;
};
