// The module's main dialog: each button runs its command's handler with the
// dialog as parent window.
#include "dialogs/MainDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "commands/ModuleCommands.h"
#include "netmodel/DoseDlg.h"
#include "potablenet/ModuleProfile.h"
#include "sizing/ModuleDialogs.h"

namespace {
// Builds the launcher window from a template made in code and turns button clicks into direct
// calls. The constructor hands that template to the framework's base dialog, OnInitDialog sets up
// picture, title and button states, and OnCommand dispatches by control id. The ids tie the parts
// together: a new tool needs a row in the template and a case in the switch. What the switch
// doesn't name goes on to the base class.
constexpr const wchar_t* kPicture = L"TrinkwasserDialog.bmp";

CDialogTemplate BuildTemplate() {
  using D = CMainDialog;
  CDialogTemplate t(D::IDD, L"Trinkwasser", 300, 200);
  t.Control(L"Static", D::IDC_PICTURE, L"", CRect(7, 7, 130, 170), SS_BITMAP);
  struct Row {
    UINT id;
    const wchar_t* text;
  };
  const Row rows[] = {{D::IDC_CALCULATION, L"Berechnung"},
                      {D::IDC_LABELLING, L"Beschriftung"},
                      {D::IDC_PRINT, L"Ausgabe"},
                      {D::IDC_CONFIGURATION, L"Konfiguration"},
                      {D::IDC_COMPONENTS, L"Bauteile"},
                      {D::IDC_PIPE_TABLES, L"Rohrtabellen"},
                      {D::IDC_INSULATION, L"Dämmstoffe"},
                      {D::IDC_VALVES, L"Armaturen"},
                      {D::IDC_PUMPS, L"Pumpen"},
                      {D::IDC_ROOM_BOOK, L"Umgebung definieren"},
                      {D::IDC_USAGE_UNITS, L"Nutzungseinheiten"},
                      {D::IDC_INSTALLATION_TYPE, L"Einbauart zuweisen"},
                      {D::IDC_PRODUCT_DATA, L"Produktdaten"}};
  // The 13 rows start at 7 and step by 13, so the last one spans 163 to 174 and y ends at 176.
  // Help and close then sit at 180 to 192 within the height of 200; a fourteenth row would push
  // them past it.
  int y = 7;
  for (const Row& r : rows) {
    t.PushButton(r.id, r.text, CRect(140, y, 293, y + 11), WS_TABSTOP);
    y += 13;
  }
  t.AutoCheckBox(D::IDC_SHOW_CONNECTIONS, L"Verbindungen zeigen", CRect(7, 176, 130, 186))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(190, y + 4, 240, y + 16))
      .DefPushButton(IDOK, L"Beenden", CRect(243, y + 4, 293, y + 16));
  return t;
}

CADWrapper* Cad() { return CadInterface::Get(); }

}  // namespace

CMainDialog::CMainDialog(CWnd* parent)
    : vxNetMainDialog(IDD, parent, IDC_PICTURE, IDC_SHOW_CONNECTIONS, BuildTemplate()) {}

BOOL CMainDialog::OnInitDialog() {
  InitMainDialog(kHelpTopic, kPicture, GetModuleTitle());
  SetDlgItemText(IDC_VALVES, Translate(L"Armaturen"));
  // The product data button stays visible but greyed when the module profile has no product data.
  EnableWindows({IDC_PRODUCT_DATA}, GetModuleProfile().productData != 0);
  return TRUE;
}

BOOL CMainDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks are handled here; other notifications carry a different code in the high word and
  // belong to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return vxNetMainDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HELP_BUTTON: Cad()->openHelpTopic(kHelpTopic); return TRUE;
    case IDC_CALCULATION: RunCalculationCommand(this); return TRUE;
    case IDC_LABELLING: RunLabellingCommand(this); return TRUE;
    case IDC_PRINT: RunPrintDialog(this); return TRUE;
    case IDC_CONFIGURATION: RunConfigDialog(this); return TRUE;
    case IDC_COMPONENTS: RunBauteileDialog(this); return TRUE;
    case IDC_PIPE_TABLES: RunPipeTableDialog(this); return TRUE;
    case IDC_INSULATION: RunIsoTabDialog(this); return TRUE;
    case IDC_VALVES: RunValveCatalogue(this); return TRUE;
    case IDC_PUMPS: AssignCirculationPump(this); return TRUE;
    case IDC_ROOM_BOOK: RunUmgebungDialog(this); return TRUE;
    case IDC_USAGE_UNITS: RunUsageUnitsCommand(this); return TRUE;
    // The braces end the guard's life when the dialog returns, and keep its initialisation from
    // being jumped over by the later case labels.
    case IDC_INSTALLATION_TYPE: {
      CDrawingInteractionGuard guard(this);
      RunEinbauartDialog(this);
      return TRUE;
    }
    case IDC_PRODUCT_DATA: {
      CDrawingInteractionGuard guard(this);
      RunProduktdatenDialog(nullptr);
      return TRUE;
    }
    // The class has no data exchange of its own, so this runs the inherited one to read the tick
    // box.
    case IDC_SHOW_CONNECTIONS: UpdateData(TRUE); return TRUE;
    default: return vxNetMainDialog::OnCommand(wParam, lParam);
  }
}
