// The rain dialogs: the rain settings page (a page of the configuration sheet, or alone) and the
// rain table dialog that edits a site list file.
#pragma once

#include <afx/ui/dialog.h>
#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include "drainnet/RainTable.h"

// Appends the eleven value columns (r5,2 ... r1,5) to the grid's columns; hidden by
// the calculation standard unless `showAll`.
void SetupRainGridColumns(CVxGridCtrl& grid, int standard, bool showAll);
// The value of value column `col` (0 to 10; 10 is r1_20 · 4^n).
double RainColumnValue(const RainItem& site, int col);
// Stores a typed value into value column `col` (0 to 9) when it lies in its range (0 to 10000, n 0
// to 2); false, with the range message shown, otherwise.
bool SetRainColumnValue(RainItem& site, int col, const CString& text);

class CRainTabDialog : public CDialogExt {
  DECLARE_DYNAMIC(CRainTabDialog)
 public:
  enum { IDD = 3062, IDC_GRID = 1262, IDC_LOAD = 1243, IDC_SAVE = 1373, IDC_HELP = 9, IDC_KEYS = 1220 };
  enum { IDC_SHOW_ALL = 1554 };
  explicit CRainTabDialog(CWnd* parent = nullptr);

  RainTable table;
  int changed = 0;
  int modified = 0;
  int showAll = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  afx_msg void OnLoad();
  afx_msg void OnSave();
  afx_msg void OnHelp();
  afx_msg void OnShowAll();
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void setupColumns();
  void fillControls();
  void edited();
  bool save();
  void leaveRow(int row);
  int m_standard = 0;
  int m_lastRow = -1;
  int m_columnsShowAll = -1;
  CVxGridCtrl m_grid;
};

class CRainConfigDlg : public CPropertyPage {
  DECLARE_DYNAMIC(CRainConfigDlg)
 public:
  enum { IDD = 3036, IDC_HINT = 1566, IDC_SOURCE = 1415, IDC_SITES = 1046, IDC_NAME = 1511, IDC_GRID = 1262 };
  enum { IDC_DESIGN = 1051, IDC_OPEN_AREA = 1238, IDC_CENTURY = 1237, IDC_TABLE = 1411, IDC_KOSTRA = 1535 };
  enum { IDC_KOSTRA_XML = 1534, IDC_LINK = 1567, IDC_SHOW_ALL = 1554, IDC_HELP = 9 };
  enum { ID_KOSTRA_PROGRAM = 48025, ID_KOSTRA_LIBRARY = 48026 };
  // `alone`: shown as a modal dialog of its own (OK and Cancel shown), else a page of the sheet.
  explicit CRainConfigDlg(bool alone = true, CWnd* parent = nullptr);

  CString designKey, openAreaKey, centuryKey, tableFileName;
  RainItem site;
  RainTable table;
  int showAll = 0;

  BOOL OnApply() override;
  BOOL OnSetActive() override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSiteChanged();
  afx_msg void OnKeyChanged();
  afx_msg void OnNameLeft();
  afx_msg void OnTableButton();
  afx_msg void OnKostraButton();
  afx_msg void OnKostraXml();
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  int standard() const;
  void fillKeyLists();
  void fillSiteList();
  void selectMatchingSite();
  void fillControls();
  bool readControls();
  void takeSite(const RainItem& chosen);
  void setKeysForSite();
  void modified();
  void ShowKostraMenu();
  CWnd* dialogParent();
  bool m_alone;
  CVxGridCtrl m_grid;
};
