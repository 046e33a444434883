// The installation-type dialog of the wall plates.
#include "netmodel/DoseDlg.h"

#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "netmodel/TwDose.h"
#include "potablenet/C1988Config.h"

// Lets the user pick an installation type from a list and write its key to wall plates selected in
// the drawing, or clear it there. Both buttons end in assign(), which hides the dialog during the
// selection, filters the picked inserts by name and reports how many were changed.
// RunEinbauartDialog() fills the shared type list first if it is empty, because the dialog and
// assign() both read from it.
BEGIN_MESSAGE_MAP(CEinbauartDlg, CDialogExt)
ON_BN_CLICKED(CEinbauartDlg::IDC_ASSIGN, &CEinbauartDlg::OnAssign)
ON_BN_CLICKED(CEinbauartDlg::IDC_CLEAR, &CEinbauartDlg::OnClear)
END_MESSAGE_MAP()

CEinbauartDlg::CEinbauartDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  constexpr int w = 220;
  CDialogTemplate t(IDD, L"Einbauart", w, 150);
  t.LText(IDC_STATIC,
          L"Abhängig von der zugewiesenen Einbauart wird den Einrichtungsgegenständen in der Stückliste Material "
          L"zugewiesen.",
          CRect(7, 7, w - 7, 38))
      .ListBox(IDC_LIST, CRect(7, 40, 140, 120), LBS_NOTIFY | WS_BORDER | WS_VSCROLL)
      .PushButton(IDC_ASSIGN, L"Zuweisen <", CRect(146, 40, w - 7, 54))
      .PushButton(IDC_CLEAR, L"Löschen <", CRect(146, 58, w - 7, 72))
      .DefPushButton(IDOK, L"OK", CRect(146, 126, w - 7, 140));
  SetTemplate(t);
}

BOOL CEinbauartDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(Translate(L"Einbauart"));
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
  // The list box has no LBS_SORT style, so a row's index is also its index in GetEinbauarten().
  // assign() relies on that to find the key.
  for (const Einbauart& type : GetEinbauarten()) list->AddString(type.first);
  if (list->GetCount() > 0) list->SetCurSel(0);
  if (CWnd* assign = GetDlgItem(IDC_ASSIGN)) assign->EnableWindow(list->GetCount() > 0 ? TRUE : FALSE);
  return TRUE;
}

void CEinbauartDlg::OnAssign() { assign(false); }

void CEinbauartDlg::OnClear() { assign(true); }

void CEinbauartDlg::assign(bool clear) {
  if (!UpdateData(TRUE)) return;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString key;
  if (!clear) {
    const int index = static_cast<CListBox*>(GetDlgItem(IDC_LIST))->GetCurSel();
    // GetCurSel() gives LB_ERR, which is -1, without a selection. The test comes before the cast
    // to size_t, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= GetEinbauarten().size()) return;
    key = GetEinbauarten()[static_cast<size_t>(index)].second;
  }
  // The modal dialog would cover the drawing while the user picks objects. From here on the code
  // has to reach ShowWindow(SW_SHOW) below, so there is no return in between.
  ShowWindow(SW_HIDE);
  const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringList layers, types;
  if (C1988Config* settings = GetModuleSettings()) settings->getNetLayers(layers);
  types.AddTail(L"INSERT");
  CStringArray handles;
  int count = 0;
  if (cad->selectObjects(CString(), handles, layers, types, prompt)) {
    for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
      CString name = CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_TRINKWASSER, handles[i]);
      // Find() is case-sensitive, so the name is put in capitals first: "Dose_1" becomes "DOSE_1"
      // and matches, while other inserts are passed over.
      name.MakeUpper();
      if (name.Find(L"DOSE") < 0) continue;
      if (cad->setAttributeText(handles[i], L"TYP", key)) ++count;
    }
  }
  ShowWindow(SW_SHOW);
  CString text;
  text.Format(Translate(L"Zuweisung wurde an %d Elementen durchgeführt"), count);
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
  // With nothing changed, or a cancelled selection, the network state and the display are left
  // alone.
  if (count > 0) {
    if (C1988Config* settings = GetModuleSettings()) settings->networkState = 0;
    cad->updateDisplay();
  }
}

void RunEinbauartDialog(CWnd* parent) {
  if (GetEinbauarten().empty()) LoadEinbauarten();
  CADWrapper* cad = CadInterface::Get();
  CEinbauartDlg dlg(parent ? parent : (cad ? cad->getMainWindow() : nullptr));
  CModuleResourceScope scope;
  dlg.DoModal();
}
