// The common form of the heating component property dialogs: the caption "Technische Daten", the
// name field 1402 with the rename button 30423 and its one shared handler, and the run that copies
// the values in and, after OK only, back.
#pragma once

#include <functional>

#include <corebase/DialogExt.h>

class CDialogTemplate;
class vxNetBauteil;

class HzBauteilDialog : public CDialogExt {
 public:
  enum : UINT { IDC_NAME = 1402, IDC_RENAME = 30423 };

  HzBauteilDialog(UINT idd, vxNetBauteil* component, CWnd* parent = nullptr);

  // The name row ("Bezeichnung", the name field, the rename button) at the given height.
  static void AddNameRow(CDialogTemplate& t, int y, int width);

  vxNetBauteil* component() const { return m_component; }
  // The reset of the user-given name, on the dialog's working copy: the name field shows the name
  // derived from the technical data; the component keeps its name until OK.
  void resetName();
  bool nameWasReset() const { return m_nameReset; }

  CString m_name;  // the name field

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Shows the values again.
  virtual void refreshControls() { UpdateData(FALSE); }

  // The shared handler of the rename button: the values taken from the controls (nothing when
  // that fails), the name reset, the values shown again.
  afx_msg void OnRename();
  DECLARE_MESSAGE_MAP()

 private:
  vxNetBauteil* m_component;
  bool m_nameReset = false;
};

// Runs a component's dialog: parent the given window or the CAD main window, the display name
// and the values copied in; on OK the values copied back and the name taken (a reset name that
// was kept clears the user-given name). Returns the dialog's result.
INT_PTR RunHzBauteilDialog(vxNetBauteil& component, HzBauteilDialog& dialog, const std::function<void()>& copyIn,
                           const std::function<void()>& copyBack);
