// Helpers shared by the drinking-water component dialogs.
#include <afxwin.h>

#include <netframework/ModuleFunctions.h>

#include "ModuleText.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/BauteilRecords.h"

// Small operations on dialog controls looked up by id, where an id the dialog lacks is skipped,
// plus the reset of an entered zeta value to its marker of -1.
void ResetEnteredZeta(CZetaWert& zeta) {
  zeta.entered = -1.0;
  zeta.source = CZetaWert::kEntered;
}

void EnableControls(CWnd& dlg, std::initializer_list<UINT> ids, bool on) {
  for (UINT id : ids)
    if (CWnd* w = dlg.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void SetControlReadOnly(CWnd& dlg, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
}

// Writes back only after a successful read, so a rejected entry stays in its edit for correction.
void RefreshDialogControls(CDialog& dlg) {
  if (dlg.UpdateData(TRUE)) dlg.UpdateData(FALSE);
}

void SetControlBold(CWnd& dlg, UINT id, bool bold) {
  CWnd* w = dlg.GetDlgItem(id);
  if (!w) return;
  // WM_SETFONT hands the control a font it does not own, so both fonts are static and outlive the
  // dialogs that use them. Each is created on first use.
  static CFont normal, heavy;
  CFont& font = bold ? heavy : normal;
  if (!font.GetSafeHandle()) {
    LOGFONT lf{};
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.CreateFontIndirect(&lf);
  }
  w->SetFont(&font);
}
