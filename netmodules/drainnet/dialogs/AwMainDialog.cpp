// The drainage start dialog: the picture and one button per task, each running the handler of the
// command of that name with the dialog as parent; the insulation list's preparation.
#include "drainnet/AwMainDialogs.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "drainnet/AwComponentCommands.h"
#include "drainnet/AwHerstellerDlg.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/DaemmungDlg.h"
#include "drainnet/DaemmungTabelle.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/EditionProfile.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

CDialogTemplate BuildTemplate() {
  using D = CMainDialog;
  CDialogTemplate t(D::IDD, L"Entwässerung", 320, 190, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  struct Row {
    UINT id;
    const wchar_t* text;
  };
  const Row rows[] = {{IDOK, L"Beenden"},
                      {D::IDC_HELP_BUTTON, L"Hilfe"},
                      {D::IDC_CALCULATION, L"Berechnung"},
                      {D::IDC_LABELLING, L"Beschriftung"},
                      {D::IDC_PRINT, L"Ausgabe"},
                      {D::IDC_CONFIGURATION, L"Konfiguration"},
                      {D::IDC_COMPONENTS, L"Bauteile"},
                      {D::IDC_PIPE_TABLES, L"PipeTabellen"},
                      {D::IDC_NAMES, L"Stränge benennen"},
                      {D::IDC_INSULATION, L"Dämmung"},
                      {D::IDC_PRODUCT_DATA, L"Produktdaten"}};
  int y = 5;
  for (const Row& r : rows) {
    const CRect box(225, y, 313, y + 13);
    if (r.id == IDOK)
      t.DefPushButton(r.id, r.text, box);
    else
      t.PushButton(r.id, r.text, box, WS_TABSTOP);
    y += r.id == D::IDC_HELP_BUTTON ? 18 : 14;
  }
  t.Control(L"Static", D::IDC_PICTURE, L"", CRect(7, 7, 217, 180), SS_BITMAP);
  return t;
}

}  // namespace

CMainDialog::CMainDialog(CWnd* parent) : vxNetMainDialog(IDD, parent, IDC_PICTURE, 0, BuildTemplate()) {}

BOOL CMainDialog::OnInitDialog() {
  InitMainDialog(kHelpTopic, kPictureFile, GetAwModuleTitle(), true);
  if (!GetEditionProfile().productDataButton) ShowWindows({IDC_PRODUCT_DATA}, SW_HIDE);
  return TRUE;
}

BOOL CMainDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return vxNetMainDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HELP_BUTTON:
      if (Cad()) Cad()->openHelpTopic(static_cast<int>(kHelpTopic));
      return TRUE;
    case IDC_CALCULATION: RunCalculationDialog(this); return TRUE;
    case IDC_LABELLING: RunLabelling(this); return TRUE;
    case IDC_PRINT: RunNetPrint(this); return TRUE;
    case IDC_CONFIGURATION: RunConfiguration(this); return TRUE;
    case IDC_COMPONENTS: EditBauteile(this); return TRUE;
    case IDC_PIPE_TABLES: RunPipeTables(this); return TRUE;
    case IDC_NAMES: EditStraenge(this); return TRUE;
    case IDC_INSULATION: EditDaemmung(this); return TRUE;
    case IDC_PRODUCT_DATA: RunProductDialog(this); return TRUE;
    default: return vxNetMainDialog::OnCommand(wParam, lParam);
  }
}

INT_PTR RunAwMainDialog() {
  CMainDialog dialog(Cad() ? Cad()->getMainWindow() : nullptr);
  CModuleResourceScope scope;
  return dialog.DoModal();
}

// ---- the insulation list

void AddUngedaemmtEntry(DaemmungTabelle& table) {
  auto* entry = new DaemmungTabellenEintrag;
  entry->m_text1 = L"*";
  entry->m_text2 = ModuleTranslate(L"ungedämmt");
  table.AddTail(entry);
}

void PrepareDaemmungListe(DaemmungTabelle& table) {
  DaemmungRuleSetKey() = L"EN12056";
  FreeDaemmungTabelle(table);
  AddUngedaemmtEntry(table);
  LoadDaemmungTabelle(table);
}
