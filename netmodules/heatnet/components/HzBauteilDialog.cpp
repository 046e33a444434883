// The common form of the heating component dialogs: caption, name row, rename and the run.
#include "heatnet/HzBauteilDialog.h"

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "netmodel/vxNetBauteil.h"

BEGIN_MESSAGE_MAP(HzBauteilDialog, CDialogExt)
ON_BN_CLICKED(HzBauteilDialog::IDC_RENAME, &HzBauteilDialog::OnRename)
END_MESSAGE_MAP()

HzBauteilDialog::HzBauteilDialog(UINT idd, vxNetBauteil* component, CWnd* parent)
    : CDialogExt(idd, parent), m_component(component) {}

void HzBauteilDialog::AddNameRow(CDialogTemplate& t, int y, int width) {
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, y + 2, 60, y + 12))
      .EditText(IDC_NAME, CRect(62, y, width - 30, y + 12), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(width - 26, y, width - 7, y + 12));
}

BOOL HzBauteilDialog::OnInitDialog() {
  if (!m_component) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CDialogExt::OnInitDialog();
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  UpdateData(FALSE);
  return TRUE;
}

void HzBauteilDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (GetDlgItem(IDC_NAME)) DDX_Text(pDX, IDC_NAME, m_name);
}

void HzBauteilDialog::resetName() {
  if (!m_component) return;
  m_name = GetHzTecDataText(m_component->getTecData());
  m_nameReset = true;
}

void HzBauteilDialog::OnRename() {
  if (!UpdateData(TRUE)) return;
  resetName();
  refreshControls();
}

INT_PTR RunHzBauteilDialog(vxNetBauteil& component, HzBauteilDialog& dialog, const std::function<void()>& copyIn,
                           const std::function<void()>& copyBack) {
  if (!dialog.m_pParentWnd)
    if (CADWrapper* cad = CadInterface::Get()) dialog.m_pParentWnd = cad->getMainWindow();
  const CString displayName = component.getDisplayName();
  dialog.m_name = displayName;
  if (copyIn) copyIn();
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) return result;
  if (copyBack) copyBack();
  const CString derived = GetHzTecDataText(component.getTecData());
  if (dialog.nameWasReset() && dialog.m_name == derived)
    component.setName(CString());
  else if (dialog.m_name != displayName)
    component.setName(dialog.m_name);
  return result;
}
