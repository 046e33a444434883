// The gas main dialog: one button per task running its runner with the dialog as parent, the
// marking of connections; OK saves the container. The runners of output, component list and
// manufacturer.
#include "gaspipe/GasMainDialogs.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCalculationDlg.h"
#include "gaspipe/GasCommands.h"
#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "gaspipe/GasMaterials.h"
#include "gaspipe/GasPipeTables.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
// A given parent wins, then the CAD main window. Without a CAD interface the result is null.
CWnd* OwnerOf(CWnd* parent) { return parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

// Builds the dialog layout in code. The buttons form one column from the table, in table order, so
// a new task needs a row here as well as a case in OnCommand.
CDialogTemplate BuildTemplate() {
  using D = CMainDialog;
  CDialogTemplate t(D::IDD, L"Vadarurazov", 320, 190, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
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
                      {D::IDC_COLORS, L"Visualisieren"},
                      {D::IDC_STRANDS, L"Stränge"},
                      {D::IDC_PIPE_TABLES, L"Rohrtabellen"},
                      {D::IDC_PRODUCT_DATA, L"Produktdaten"}};
  int y = 5;
  for (const Row& r : rows) {
    const CRect box(225, y, 313, y + 13);
    // Only the closing button becomes the default button, so Enter triggers it.
    if (r.id == IDOK)
      t.DefPushButton(r.id, r.text, box);
    else
      t.PushButton(r.id, r.text, box, WS_TABSTOP);
    // Each button is 13 units high and the normal step is 14, leaving a gap of 1. After the help
    // button the step is 18, which sets the tasks apart: the tops run 5, 19, 37, 51 and so on to
    // 149 for the last row.
    y += r.id == D::IDC_HELP_BUTTON ? 18 : 14;
  }
  t.Control(L"Static", D::IDC_PICTURE, L"", CRect(7, 7, 217, 165), SS_BITMAP)
      .AutoCheckBox(D::IDC_SHOW_CONNECTIONS, L"Verbindungen zeigen", CRect(7, 172, 140, 182));
  return t;
}

// The container saved with the settings, after a runner's dialog or the main dialog's OK.
void SaveContainer() { SaveGasContainer(); }

}  // namespace

// The picture and check box ids handed to the base class must match the controls that
// BuildTemplate creates.
CMainDialog::CMainDialog(CWnd* parent)
    : vxNetMainDialog(IDD, parent, IDC_PICTURE, IDC_SHOW_CONNECTIONS, BuildTemplate()) {}

BOOL CMainDialog::OnInitDialog() {
  InitMainDialog(kHelpTopic, kPictureFile, GetModuleTitle());
  return TRUE;
}

// Each task runs modally with this dialog as its parent and then leaves the switch to reach the
// refresh at the end. Help returns early because it changes no data. Clicks on other buttons, IDOK
// among them, go to the base class.
BOOL CMainDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return vxNetMainDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HELP_BUTTON:
      if (Cad()) Cad()->openHelpTopic(static_cast<int>(kHelpTopic));
      return TRUE;
    case IDC_SHOW_CONNECTIONS: break;
    case IDC_CALCULATION: RunGasCalculationCommand(this); break;
    case IDC_LABELLING: RunGasLabellingCommand(this); break;
    case IDC_PRINT: RunGasPrintCommand(this); break;
    case IDC_CONFIGURATION: RunGasConfigurationCommand(this); break;
    case IDC_COMPONENTS: RunGasComponentListCommand(this); break;
    case IDC_COLORS: RunGasColorCommand(this); break;
    case IDC_STRANDS: RunGasStrandDataCommand(this); break;
    case IDC_PIPE_TABLES: RunGasPipeTableCommand(this); break;
    case IDC_PRODUCT_DATA: RunGasProductsCommand(this); break;
    default: return vxNetMainDialog::OnCommand(wParam, lParam);
  }
  // The check box's value is stored at once; after a task the dialog shows the data again.
  if (LOWORD(wParam) == IDC_SHOW_CONNECTIONS) UpdateData(TRUE);
  // This must follow the reading of the check box. In the reverse order the stored value would
  // overwrite the user's click before it was taken over.
  UpdateData(FALSE);
  return TRUE;
}

// ---- runners

INT_PTR RunGasMainDialog() {
  CMainDialog dialog(OwnerOf(nullptr));
  INT_PTR answer = IDCANCEL;
  {
    // The resource scope encloses only the modal run and has ended by the time the container is
    // saved.
    CModuleResourceScope scope;
    answer = dialog.DoModal();
  }
  if (answer == IDOK) SaveContainer();
  return answer;
}

// The print dialog opens in every state once a container exists; the messages before it only tell
// the user what the output will lack. State 10 offers to determine the materials first, and a
// higher state brings no message.
INT_PTR RunGasPrintCommand(CWnd* parent) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return IDCANCEL;
  const int state = c->getNetState();
  if (state == 10) {
    if (ShowModuleMessageBox(ModuleTranslate(L"Wenn Material ausgegeben werden soll, muss dieses vorher ermittelt "
                                             L"werden.\nSoll die Materialermittlung jetzt gestartet werden?"),
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // New reports are recognised by comparing the counts: 2 before and 3 after brings the
      // message, while 2 and 2 stays silent. Reports that existed earlier therefore do not trigger
      // it.
      const INT_PTR before = c->getReports()->GetCount();
      DetermineAllGasMaterials();
      if (c->getReports()->GetCount() > before) Info(L"Es sind Reports aufgetreten. Bitte prüfen!");
    }
  } else if (state <= 5) {
    Info(
        L"Hinweis: Das Rodevuze wurde noch nicht erfasst!\nDaher werden weder Material noch "
        L"Berechnungsergebnisse ausgegeben.");
  } else if (state < 10) {
    Info(
        L"Hinweis: Das Rodevuze wurde noch nicht korrekt dimensioniert!\nDaher werden weder Material noch "
        L"Berechnungsergebnisse ausgegeben.");
  }
  CDrawingInteractionGuard guard(parent);
  // The current installation is remembered and cleared for the time of the dialog, so that
  // printing starts without one selected. The same pointer is put back afterwards.
  vxNetAnlage* current = c->getCurrentAnlage();
  c->setCurrentAnlage(nullptr);
  INT_PTR answer = IDCANCEL;
  {
    CModuleResourceScope scope;
    CNetPrintDialog dialog(OwnerOf(parent));
    dialog.m_installationChoice = true;
    dialog.m_projectEntry = true;
    dialog.m_sortingAllowed = true;
    answer = dialog.DoModal();
  }
  // The container may have been replaced while the dialog was open. The old pointers are used only
  // if the same container is still the current one; otherwise nothing is restored.
  if (GetGasNetContainer() == c) c->setCurrentAnlage(current);
  return answer;
}

INT_PTR RunGasComponentListCommand(CWnd* parent) {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return IDCANCEL;
  CDrawingInteractionGuard guard(parent);
  // This is a copy, not a reference, so it keeps the values from before the dialog even if the
  // live settings change while it runs.
  const GasBtParameterSettings saved = c->btParameter();
  INT_PTR answer = IDCANCEL;
  GasBauteileDlg dialog(OwnerOf(parent));
  // The dialog works on its own members, filled here from the copy and written back after IDOK.
  dialog.m_setAnschluss = saved.setAnschluss;
  dialog.m_setBerechnung = saved.setBerechnung;
  dialog.m_setMaterial = saved.setMaterial;
  dialog.m_all = saved.all;
  {
    CModuleResourceScope scope;
    answer = dialog.DoModal();
  }
  // With a different container now current, neither the new choices nor the old ones are written,
  // since c may no longer be valid.
  if (GetGasNetContainer() != c) return answer;
  if (answer == IDOK) {
    // Only these four fields are taken over; other fields of the settings keep whatever value they
    // have after the dialog.
    c->btParameter().setAnschluss = dialog.m_setAnschluss;
    c->btParameter().setBerechnung = dialog.m_setBerechnung;
    c->btParameter().setMaterial = dialog.m_setMaterial;
    c->btParameter().all = dialog.m_all;
  } else {
    // Assigning the whole copy also undoes changes made to the live settings while the dialog was
    // open, not just those to the four fields above.
    c->btParameter() = saved;
  }
  return answer;
}

// Needs no container and saves nothing itself. The order of the locals matters: they are destroyed
// in reverse, so the dialog goes first, then the resource scope it was built in, and the drawing
// guard last.
INT_PTR RunGasProductsCommand(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CModuleResourceScope scope;
  GasHerstellerDlg dialog(OwnerOf(parent));
  return dialog.DoModal();
}
