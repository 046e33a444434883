// The usage-unit editor: the units of the module settings in a grid (users, name, tapping points),
// made, changed, found, shown and deleted by picking tapping points in the drawing. Consumers of
// drinking water (107) and drainage discharge points (302) are taken, in SNiP mode also sub-network
// outlets (109). Compiled into a module by vx_use_netframework_usage.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

class CNutzungseinheitListe;
class vxNetNutzungseinheit;

class CNutzEinheitDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30080,
    IDC_GRID = 1050,
    IDC_CREATE = 30159,
    IDC_CHANGE = 30162,
    IDC_SEARCH = 30163,
    IDC_SHOW = 30160,
    IDC_DELETE = 30161,
    IDC_ZOOM = 21052,
    IDC_LABEL = 21053,
  };
  enum : int { kColUsers = 0, kColName = 1, kColCount = 2 };

  // `labelFlag` negative hides its check box; the list is changed in place; `normName` is shown in the title.
  CNutzEinheitDlg(CWnd* parent, CNutzungseinheitListe& units, int snipMode, int labelFlag, const CString& normName);
  ~CNutzEinheitDlg() override;

  int GetMinTappingPoints() const { return m_snipMode ? 1 : 2; }
  bool isModified() const { return m_modified; }
  int labelFlag() const { return m_labelFlag; }
  int currentRow() const { return m_currentRow; }

  // The zoom check box's value, kept for the module across openings.
  static BOOL& ZoomFlag();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnCreateUnit();
  afx_msg void OnChangeUnit();
  afx_msg void OnSearchUnit();
  afx_msg void OnShowUnit();
  afx_msg void OnDeleteUnit();
  DECLARE_MESSAGE_MAP()

 private:
  void ClearHighlight();
  void OnGridValue(VXGRIDNOTIFY& nm);
  void OnGridEndEdit(VXGRIDNOTIFY& nm);
  void OnRowSelected(int row);
  void OnDeleteRow(int row);
  // The accepted tapping points of a window selection (consumers, in SNiP mode also outlets).
  bool SelectTappingPoints(CStringArray& accepted) const;
  CString TappingPointText(const vxNetNutzungseinheit& unit) const;
  void Refresh(int moveTo = -1);
  bool HasRow(int row) const;

  CNutzungseinheitListe& m_units;
  int m_snipMode;
  int m_labelFlag;
  CString m_normName;
  CVxGridCtrl m_grid;
  int m_currentRow = -1;
  vxNetNutzungseinheit* m_highlighted = nullptr;
  bool m_modified = false;
  BOOL m_zoom = FALSE;
  BOOL m_labelCheck = FALSE;
};
