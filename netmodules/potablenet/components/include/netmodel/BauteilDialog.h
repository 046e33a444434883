// The drinking-water component dialogs: the common form (the framework's, with this module's
// control ids) and the helpers the module's dialogs share.
#pragma once

#include <initializer_list>

#include <netframework/model/BauteilDialog.h>

class CDialog;
class CWnd;
struct CZetaWert;

// A zeta value back to the table's: nothing entered, source "entered".
void ResetEnteredZeta(CZetaWert& zeta);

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
