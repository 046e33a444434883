// The common form of the component property dialogs: the caption, the name row with its rename
// button and the one shared rename handler, the dialog key that also opens the help topic, unit
// labels that change the shown unit on a click, zeta "Reset", and the minimised window handed back
// to the drawing. The control ids and the caption come from the module's `CBauteilDialogIds`
// (netmodel/BauteilDialogIds.h).
#pragma once

#include <functional>
#include <initializer_list>
#include <set>

#include <corebase/DialogExt.h>

#include "netmodel/BauteilDialogIds.h"

class vxNetBauteil;

class CBauteilDialog : public CDialogExt, public CBauteilDialogIds {
 public:
  // dialogKey: the 16-bit key of the dialog, also its help topic.
  CBauteilDialog(UINT idd, vxNetBauteil* component, UINT dialogKey, CWnd* parent = nullptr);

  // The name row ("Bezeichnung", the name edit, the rename button) at the given height.
  static void AddNameRow(CDialogTemplate& t, int y, int width);
  // "Hilfe", OK and Cancel at the bottom right, and "Reset" when the dialog has zeta edits.
  static void AddButtons(CDialogTemplate& t, int width, int y, bool zetaReset);

  vxNetBauteil* component() const { return m_component; }
  UINT helpContext() const { return m_dialogKey << 16; }
  // Name-edit and rename button read-only (wall plate, pipe).
  void setNameReadOnly(bool readOnly) { m_nameReadOnly = readOnly; }
  // The labels beside unit-bearing values.
  void setUnitLabels(std::initializer_list<UINT> ids) { m_unitLabels = ids; }

  // The reset of the user-given name, on the dialog's working copy: the name edit shows the name
  // the component has without one; the component keeps its name until OK.
  void resetName();
  bool nameWasReset() const { return m_nameReset; }
  // The name shown by the last reset.
  const CString& resetNameText() const { return m_resetName; }

  CString m_name;  // the name edit

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Shows the values again (after a validation or a change).
  virtual void refreshControls() { UpdateData(FALSE); }
  // Takes the values from the controls and, when that succeeds, shows them again.
  void takeAndRefresh() {
    if (UpdateData(TRUE)) refreshControls();
  }
  // Every entered zeta value back to the table's (the "Reset" button).
  virtual void resetZetaValues() {}

  // The shared handler of the rename button: the values taken from the controls (nothing when
  // that fails), the name reset, the values shown again.
  afx_msg void OnRename();
  afx_msg void OnNameKillFocus();
  afx_msg void OnHelpButton();
  afx_msg void OnZetaReset();
  void OnUnitLabel(UINT id);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  vxNetBauteil* m_component;
  UINT m_dialogKey;
  bool m_nameReadOnly = false;
  bool m_nameReset = false;
  CString m_resetName;
  std::set<UINT> m_unitLabels;
};

// The name a component shows without a user-given one; the component is left as it was.
CString GetDerivedBauteilName(vxNetBauteil& component);

// Runs a component's dialog: its parent the given window or the CAD main window, the display
// name and the values copied in, and only on IDOK the values copied back and the name taken (a
// reset name left as shown clears the user-given name, another changed name is set).
// Returns the dialog's result.
INT_PTR RunBauteilDialog(vxNetBauteil& component, CBauteilDialog& dialog, const std::function<void()>& copyIn,
                         const std::function<void()>& copyBack);
