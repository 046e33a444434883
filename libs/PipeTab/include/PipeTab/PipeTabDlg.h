// The pipe-table editor "Rohrtabellen": the pipe system chosen per kind of
// pipe, and the user's own pipe tables and their sizes in two grids.
#pragma once

#include <vector>

#include <afxwin.h>
#include <gridlib/VxGridCtrl.h>

#include "PipeTab/DimTab.h"

class vxUnitSetting;

class PIPETAB_API CPipeTabDlg : public CDialog {
 public:
  enum { IDD = 220, IDC_TAB = 1421, IDC_KATALOG = 1408, IDC_SYSTEM = 1417, IDC_MATERIAL = 1418, IDC_REFTAB = 2001 };
  enum { IDC_DETAILS = 1420, IDC_VORGABE = 1424, IDC_ZEIGEN = 1425, IDC_SIZES = 1419, IDC_HINT = 2000 };
  enum { IDC_HELP_BUTTON = 9 };
  // Kinds of pipe: the index of the current and default systems.
  enum Kind { kRigid, kRigidOval, kFlexible, kFlexibleOval, kDuct, kKinds };

  CPipeTabDlg(DimTabBufferClass* buffer, CWnd* parent = nullptr);

  CString m_current[kKinds];
  CString m_default[kKinds];
  vxUnitSetting* m_unitDN = nullptr;
  vxUnitSetting* m_unitDiameter = nullptr;
  vxUnitSetting* m_unitRoughness = nullptr;
  bool IsModified() const { return m_modified; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnKatalogChanged();
  afx_msg void OnSystemChanged();
  afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRefTabChanged();
  afx_msg void OnDetails();
  afx_msg void OnVorgabe();
  afx_msg void OnZeigen();
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnRebuild(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Page kinds: 0 rigid, 1 flexible, 2 duct.
  uint32_t kindBit(int page) const;
  uint32_t defaultBit(int page) const;
  bool pageEditable() const;
  bool selectionMode() const { return (m_mode & 0x800) != 0; }
  bool valuesReadOnly() const;
  bool drinkingCoefficient() const;
  bool ductColumns() const { return m_buf->GetMode() == 5 && m_page == 2; }
  CString displayName(const DimTabClass* t) const;
  CString pageName(int page) const;
  CString systemText(const DimTabClass* t) const;
  int defaultKind(const DimTabClass* t) const;

  void showPage(int page);
  void fillCatalogues();
  void selectCatalogue(int item, DimTabClass* prefer);
  void selectSystem(int item, DimTabClass* prefer);
  void showDetails();
  void fillSizes();
  void focusTable(DimTabClass* t);
  void setupMaterialColumns();
  void setupSizeColumns();
  void fillRefCombo();

  void materialValue(VXGRIDNOTIFY& nm);
  void materialEdit(VXGRIDNOTIFY& nm);
  void materialInsert(VXGRIDNOTIFY& nm);
  void materialDelete(VXGRIDNOTIFY& nm);
  void materialLeaveRow(int row);
  void materialEnterCell(VXGRIDNOTIFY& nm);
  void sizeValue(VXGRIDNOTIFY& nm);
  void sizeEdit(VXGRIDNOTIFY& nm);
  void sizeInsert(VXGRIDNOTIFY& nm);
  void sizeDelete(VXGRIDNOTIFY& nm);
  void sizeLeaveRow(int row);
  void headerMenu(int grid, int col);
  bool checkTables();
  void warn(const CString& text);

  DimTabBufferClass* m_buf;
  uint32_t m_mode;
  bool m_userCatalog = false;
  bool m_modified = false;
  bool m_defaultPressed = false;
  bool m_details = true;
  bool m_replaced = false;
  bool m_switchedOnce = false;
  int m_page = 0;
  std::vector<int> m_pages;            // page kind of each tab
  std::vector<CString> m_catalogKeys;  // per item of the catalogue list
  std::vector<CString> m_systemKeys;   // per item of the system list
  std::vector<DimTabClass*> m_tables;
  std::vector<SDim*> m_sizes;
  DimTabClass* m_focus = nullptr;
  int m_materialRow = -1;
  int m_sizeRow = -1;
  MATHANDLE m_textTable = 0;  // the selected catalogue's text table of table names
  CVxGridCtrl m_materialGrid;
  CVxGridCtrl m_sizeGrid;
};
