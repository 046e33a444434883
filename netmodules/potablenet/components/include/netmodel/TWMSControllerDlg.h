// The controller's dialog: the consumers it controls in a grid, picked from the drawing, shown there
// or joined to the controller by temporary lines.
#pragma once

#include <afx/collections.h>
#include <corebase/DialogExt.h>
#include <corebase/vxBaseGeometry.h>
#include <gridlib/VxGridCtrl.h>

class vxNetBauteil;

class TWMSControllerDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26251,
    IDC_LIST = 30603,
    IDC_SELECT = 30204,
    IDC_SHOW = 30604,
    IDC_DELETE = 30605,
  };
  static constexpr const wchar_t* kViewMenuSwitch = L"KlipZoGarnthelmoQRPX";

  explicit TWMSControllerDlg(CWnd* parent = nullptr);

  CStringArray list;  // element identifiers, the edited copy
  CString title;
  vxNetBauteil* selected = nullptr;  // not owned
  vxBaseExtents controllerExtents;   // invalid: unknown

  CVxGridCtrl& grid() { return m_grid; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void initList();
  void getCellText(VXGRIDNOTIFY& nm);
  void onSelectionChanged(VXGRIDNOTIFY& nm);
  void onSelectComponents();
  void onDelete();
  void onShow();
  void showViewMenu();
  void showComponent();
  void showConnection();
  void showAllConnections();

 private:
  void enableButtons();
  // The current network's component of the identifier; null without network or component.
  static vxNetBauteil* lookup(const CString& id);
  void drawLineTo(const vxNetBauteil& component);

  CVxGridCtrl m_grid;
};
