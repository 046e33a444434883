// The common form of the component property dialogs and the run that copies values in and back.
#include "netframework/model/BauteilDialog.h"

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "netmodel/vxNetBauteil.h"

BEGIN_MESSAGE_MAP(CBauteilDialog, CDialogExt)
ON_BN_CLICKED(CBauteilDialog::IDC_RENAME, &CBauteilDialog::OnRename)
ON_EN_KILLFOCUS(CBauteilDialog::IDC_NAME, &CBauteilDialog::OnNameKillFocus)
ON_BN_CLICKED(CBauteilDialog::IDC_HELP_BUTTON, &CBauteilDialog::OnHelpButton)
ON_BN_CLICKED(CBauteilDialog::IDC_ZETA_RESET, &CBauteilDialog::OnZetaReset)
ON_WM_SIZE()
END_MESSAGE_MAP()

CBauteilDialog::CBauteilDialog(UINT idd, vxNetBauteil* component, UINT dialogKey, CWnd* parent)
    : CDialogExt(idd, parent), m_component(component), m_dialogKey(dialogKey & 0xFFFF) {}

// Positions follow from the dialog width: at 200 the edit field runs from 62 to 170 and the rename
// button from 174 to 193.
void CBauteilDialog::AddNameRow(CDialogTemplate& t, int y, int width) {
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, y + 2, 60, y + 12))
      .EditText(IDC_NAME, CRect(62, y, width - 30, y + 12), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(width - 26, y, width - 7, y + 12));
}

// Help, OK and Cancel are placed from the right edge, the reset button from the left. At width 200
// Help starts at 37 and would overlap the reset button, which ends at 57; the row has room for
// both from width 220.
void CBauteilDialog::AddButtons(CDialogTemplate& t, int width, int y, bool zetaReset) {
  if (zetaReset) t.PushButton(IDC_ZETA_RESET, L"Reset", CRect(7, y, 57, y + 14));
  t.PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(width - 163, y, width - 113, y + 14))
      .DefPushButton(IDOK, L"OK", CRect(width - 110, y, width - 60, y + 14))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(width - 57, y, width - 7, y + 14));
}

BOOL CBauteilDialog::OnInitDialog() {
  // Without a component the dialog closes as cancelled before any control is filled.
  if (!m_component) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  DialogEx_OnInitDialog(this, helpContext(), GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(kCaption));
  if (m_nameReadOnly) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) edit->SetReadOnly(TRUE);
    if (CWnd* button = GetDlgItem(IDC_RENAME)) button->EnableWindow(FALSE);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CBauteilDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The name row is optional in a dialog's template, and DDX_Text fails on a control that does not
  // exist.
  if (GetDlgItem(IDC_NAME)) DDX_Text(pDX, IDC_NAME, m_name);
}

// The derived name is what the component displays while it has no name of its own. The name is
// therefore cleared for the query and put back afterwards, which is why the component can't be
// const.
CString GetDerivedBauteilName(vxNetBauteil& component) {
  const CString name = component.getName();
  component.setName(CString());
  CString derived = component.getDisplayName();
  component.setName(name);
  return derived;
}

// Changes the dialog's text alone; the component is renamed in RunBauteilDialog after OK. The
// derived text is kept so that a later edit by the user can be told from it.
void CBauteilDialog::resetName() {
  if (!m_component) return;
  m_resetName = GetDerivedBauteilName(*m_component);
  m_name = m_resetName;
  m_nameReset = true;
}

void CBauteilDialog::OnRename() {
  // Reads the other fields first, so that input not yet taken over is not lost when the controls
  // are refreshed. Invalid input stops the reset.
  if (!m_component || !UpdateData(TRUE)) return;
  resetName();
  refreshControls();
}

void CBauteilDialog::OnNameKillFocus() { takeAndRefresh(); }

void CBauteilDialog::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(helpContext()));
}

void CBauteilDialog::OnZetaReset() {
  if (!UpdateData(TRUE)) return;
  resetZetaValues();
  refreshControls();
}

BOOL CBauteilDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A click on a unit label (STN_CLICKED shares its code with BN_CLICKED: only the listed labels).
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == STN_CLICKED && m_unitLabels.count(id)) {
    OnUnitLabel(id);
    return TRUE;
  }
  return CDialogExt::OnCommand(wParam, lParam);
}

void CBauteilDialog::OnUnitLabel(UINT id) {
  // The shown values are read first, so that the unit change converts what the user sees.
  if (!UpdateData(TRUE)) return;
  if (CUnitDummyDialog::changeSettingOnLabelClick(this, id)) refreshControls();
}

void CBauteilDialog::OnSize(UINT nType, int cx, int cy) {
  CDialogExt::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED) RestoreMinimisedDialog(this);
}

// The values are copied in before the dialog opens and copied back after OK; any other result
// leaves the component unchanged by this function.
INT_PTR RunBauteilDialog(vxNetBauteil& component, CBauteilDialog& dialog, const std::function<void()>& copyIn,
                         const std::function<void()>& copyBack) {
  if (!dialog.m_pParentWnd)
    if (CADWrapper* cad = CadInterface::Get()) dialog.m_pParentWnd = cad->getMainWindow();
  const CString displayName = component.getDisplayName();
  dialog.m_name = displayName;
  if (copyIn) copyIn();
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) return result;
  if (copyBack) copyBack();
  // A name that was reset and not edited since is stored as empty, so the component goes on
  // deriving it. Otherwise the text is stored if it differs from the name first shown; an
  // untouched derived name thus does not turn into a fixed one.
  if (dialog.nameWasReset() && dialog.m_name == dialog.resetNameText())
    component.setName(CString());
  else if (dialog.m_name != displayName)
    component.setName(dialog.m_name);
  return result;
}
