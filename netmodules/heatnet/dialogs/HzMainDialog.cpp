// The heating main dialog: each button runs the procedure of its command word with the dialog as
// parent window; the dialog holds no logic of its own beyond the marking check box.
#include "heatnet/HzMainDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzModule.h"

namespace {

// Builds the dialog layout in memory. The command buttons come from a table, so their order there
// is their order on screen and in the tab sequence.
CDialogTemplate BuildTemplate() {
  using D = CMainDialog;
  CDialogTemplate t(D::IDD, L"", 320, 215, WS_MINIMIZEBOX);
  t.DefPushButton(IDOK, L"Beenden", CRect(5, 195, 55, 209))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(60, 195, 110, 209));
  struct Row {
    UINT id;
    const wchar_t* text;
  };
  const Row rows[] = {{D::IDC_CALCULATION, L"Berechnung"},
                      {D::IDC_LABELLING, L"Beschriftung"},
                      {D::IDC_PRINT, L"Ausgabe"},
                      {D::IDC_CONFIGURATION, L"Konfiguration"},
                      {D::IDC_COMPONENTS, L"Bauteile"},
                      {D::IDC_PIPE_TABLES, L"PipeTabellen"},
                      {D::IDC_VALVES, L"Armaturen"},
                      {D::IDC_PUMPS, L"Pumpen"},
                      {D::IDC_STATION, L"Wohnungsstation"},
                      {D::IDC_INSULATION, L"Dämmung"},
                      {D::IDC_STRANDS, L"Stränge benennen"},
                      {D::IDC_PRODUCT_DATA, L"Produktdaten"}};
  // Each button is 14 units high with a gap of 2. The twelve rows start at 5, 21 and so on up to
  // 181, and the last ends at 195, just above the check box at 198. A further row would start at
  // 197 and overlap it.
  int y = 5;
  for (const Row& r : rows) {
    t.PushButton(r.id, r.text, CRect(220, y, 310, y + 14), WS_TABSTOP);
    y += 16;
  }
  t.Control(L"Static", D::IDC_PICTURE, L"", CRect(10, 8, 215, 158), SS_BITMAP)
      .AutoCheckBox(D::IDC_SHOW_CONNECTIONS, L"Verbindungen zeigen", CRect(220, 198, 309, 208));
  return t;
}

CADWrapper* Cad() { return CadInterface::Get(); }

// The command word whose procedure a button starts; null for none.
const wchar_t* WordOf(UINT id) {
  // The words must match those RunHzWorkArea knows. IDC_INSULATION has no entry, which is why
  // OnCommand answers it before asking here.
  switch (id) {
    case CMainDialog::IDC_CALCULATION: return L"HEIZBERECHNUNG";
    case CMainDialog::IDC_LABELLING: return L"HEIZBESCHRIFTUNG";
    case CMainDialog::IDC_PRINT: return L"HEIZDRUCKEN";
    case CMainDialog::IDC_CONFIGURATION: return L"HEIZKONFIG";
    case CMainDialog::IDC_COMPONENTS: return L"HEIZBAUTEILE";
    case CMainDialog::IDC_PIPE_TABLES: return L"HEIZPIPETAB";
    case CMainDialog::IDC_VALVES: return L"HEIZVENTILE";
    case CMainDialog::IDC_PUMPS: return L"HEIZPUMPEN";
    case CMainDialog::IDC_STATION: return L"HEIZSTATION";
    case CMainDialog::IDC_STRANDS: return L"HEIZSTRAENGE";
    case CMainDialog::IDC_PRODUCT_DATA: return L"HEIZPRODUKTE";
    default: return nullptr;
  }
}

}  // namespace

// The base class is told which controls hold the picture and the check box, so the numbers given
// here must exist in the template.
CMainDialog::CMainDialog(CWnd* parent)
    : vxNetMainDialog(IDD, parent, IDC_PICTURE, IDC_SHOW_CONNECTIONS, BuildTemplate()) {}

// Kind 1 is the cooling network; every other kind gets the heating picture.
const wchar_t* CMainDialog::pictureFile() { return GetHzNetKind() == 1 ? L"KaelteDialog.bmp" : L"HeizungDialog.bmp"; }

BOOL CMainDialog::OnInitDialog() {
  InitMainDialog(kHelpTopic, pictureFile(), GetModuleTitle());
  ShowWindows({IDC_PUMPS});
  // The station button is hidden for a cooling network. Its row stays empty because the other
  // buttons keep their places.
  ShowWindows({IDC_STATION}, GetHzNetKind() == 1 ? SW_HIDE : SW_SHOW);
  return TRUE;
}

BOOL CMainDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Notifications other than clicks are left to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return vxNetMainDialog::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  if (id == IDC_HELP_BUTTON) {
    Cad()->openHelpTopic(kHelpTopic);
    return TRUE;
  }
  // Reads the controls into the members and writes them back at once; the click ends here and does
  // not reach the base class.
  if (id == IDC_SHOW_CONNECTIONS) {
    UpdateData(TRUE);
    UpdateData(FALSE);
    return TRUE;
  }
  if (id == IDC_INSULATION) return TRUE;  // no work area behind it yet
  // The dialog passes itself as parent, so windows of the started procedure belong to it and it
  // stays open behind them.
  if (const wchar_t* word = WordOf(id)) {
    RunHzWorkArea(word, this);
    return TRUE;
  }
  // Clicks without a word, such as IDOK on "Beenden", get the base class handling, which closes
  // the dialog.
  return vxNetMainDialog::OnCommand(wParam, lParam);
}

void RunHzMainDialog() {
  CADWrapper* cad = Cad();
  // Without a CAD interface the parent is null, and MFC then falls back to the application's main
  // window.
  CMainDialog dialog(cad ? cad->getMainWindow() : nullptr);
  // The scope must live until DoModal returns, so it stands before the call and ends with the
  // function.
  CModuleResourceScope scope;
  dialog.DoModal();
}
