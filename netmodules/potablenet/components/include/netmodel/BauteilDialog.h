// The common form of the component property dialogs: title "Technische Daten", the name row with
// its rename button, the dialog key that also opens the help topic, unit labels that change the
// shown unit on a click, zeta "Reset", and the minimised window handed back to the drawing.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>

#include <corebase/DialogExt.h>

class vxNetBauteil;
struct CZetaWert;

class CBauteilDialog : public CDialogExt {
 public:
  enum : UINT {
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 30202,
    IDC_RENAME = 30590,
    IDC_HELP_BUTTON = 9,
    IDC_ZETA_RESET = 21255,
  };

  // dialogKey: the 16-bit key of the dialog (wall plate 8003, house connection 8006 ...).
  CBauteilDialog(UINT idd, vxNetBauteil* component, UINT dialogKey, CWnd* parent = nullptr);

  // The name row ("Bezeichnung", the name edit, the rename button) at the given height.
  static void AddNameRow(CDialogTemplate& t, int y, int width);
  // "Hilfe", OK and Cancel at the bottom right, and "Reset" when the dialog has zeta edits.
  static void AddButtons(CDialogTemplate& t, int width, int y, bool zetaReset);
  // A zeta value back to the table's: nothing entered, source "entered".
  static void ResetEnteredZeta(CZetaWert& zeta);

  vxNetBauteil* component() const { return m_component; }
  UINT helpContext() const { return m_dialogKey << 16; }
  // Name-edit and rename button read-only (wall plate, pipe).
  void setNameReadOnly(bool readOnly) { m_nameReadOnly = readOnly; }
  // The labels beside unit-bearing values.
  void setUnitLabels(std::initializer_list<UINT> ids) { m_unitLabels = ids; }

  CString m_name;  // the name edit

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Shows the values again (after a validation or a change).
  virtual void refreshControls() { UpdateData(FALSE); }
  // Every entered zeta value back to the table's (the "Reset" button).
  virtual void resetZetaValues() {}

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
  std::set<UINT> m_unitLabels;
};

// Runs a component's dialog: its parent the given window or the CAD main window, the display
// name and the values copied in, and only on IDOK the values copied back and a changed name set.
// Returns the dialog's result.
INT_PTR RunBauteilDialog(vxNetBauteil& component, CBauteilDialog& dialog, const std::function<void()>& copyIn,
                         const std::function<void()>& copyBack);

// A dialog that is not built yet (the booster station, the storage-volume calculation, the inliner
// temperatures): tells the user so and answers IDCANCEL.
INT_PTR ShowPendingDialog(const wchar_t* caption);

// Enables or disables a dialog's controls; ids the dialog does not have are skipped.
void EnableControls(CWnd& dlg, std::initializer_list<UINT> ids, bool on);
inline void EnableControls(CWnd& dlg, UINT id, bool on) { EnableControls(dlg, {id}, on); }
// Makes an edit control read-only or editable; a missing id is skipped.
void SetControlReadOnly(CWnd& dlg, UINT id, bool readOnly);

// Validates the dialog's controls and, when that succeeds, shows the values again: the handler that
// most edits and buttons of the module's dialogs share.
void RefreshDialogControls(CDialog& dlg);
// An edit in the dialog font's bold (an entered value) or normal weight; a missing id is skipped.
void SetControlBold(CWnd& dlg, UINT id, bool bold);

// Hot-water temperature edit shared by both heater dialogs (and the cooler's cold-water one):
// shows the own value or the module setting; an entered value becomes the own one only when it
// differs from what was shown.
struct CWarmwasserTemperatur {
  double own = -1.0;   // K, -1 not set
  double shown = 0.0;  // K, the value shown
  bool cold = false;   // the module setting is TW_TEMPERATUR_KW instead of TW_TEMPERATUR_WW
  void load();         // shown from own or the module setting
  void store(double entered);
};
