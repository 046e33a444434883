// The component tools dialog: its buttons run the component operations with
// the dialog as parent; the copy options go into the settings at once and
// into the drawing on OK.
#include "dialogs/BauteileDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include "potablenet/BauteilCommands.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PipeSystems.h"

namespace {

// Puts the component operations behind the buttons of one dialog. Clicks are sorted in OnCommand,
// since the message map is empty, and either start an operation directly or go through
// copyOrReset. The copy options travel from the module settings into members on opening, back into
// the settings on each tick, and into the drawing on OK.
CADWrapper* Cad() { return CadInterface::Get(); }

CDialogTemplate BuildTemplate() {
  using D = CBauteileDialog;
  CDialogTemplate t(D::IDD, L"Bauteile", 260, 186);
  t.GroupBox(IDC_STATIC, L"Definitionen", CRect(7, 7, 253, 50))
      .PushButton(D::IDC_DEFINE, L"Definieren... <", CRect(14, 18, 124, 30), WS_TABSTOP)
      .PushButton(D::IDC_CLASSIFY, L"Klassifizieren... <", CRect(130, 18, 246, 30), WS_TABSTOP)
      .PushButton(D::IDC_ADAPT_MATERIAL, L"Material anpassen... <", CRect(14, 33, 124, 45), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Zurücksetzen", CRect(7, 54, 128, 78))
      .PushButton(D::IDC_RESET_SELECTION, L"Auswahl <", CRect(14, 63, 68, 75), WS_TABSTOP)
      .PushButton(D::IDC_RESET_ALL, L"Alle", CRect(70, 63, 124, 75), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Kopieren", CRect(132, 54, 253, 78))
      .PushButton(D::IDC_COPY_SELECTION, L"Auswahl <", CRect(139, 63, 193, 75), WS_TABSTOP)
      .PushButton(D::IDC_COPY_ALL, L"Alle", CRect(195, 63, 249, 75), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 82, 253, 112))
      .AutoCheckBox(D::IDC_COPY_DATA, L"Bauteildaten mitkopieren/zurücksetzen", CRect(14, 91, 246, 100))
      .AutoCheckBox(D::IDC_COPY_LENGTHS, L"Längen mitkopieren/zurücksetzen", CRect(14, 101, 246, 110))
      .PushButton(D::IDC_DATA, L"Daten einstellen... <", CRect(7, 118, 128, 130), WS_TABSTOP)
      .PushButton(D::IDC_CONNECTIONS, L"Anschlüsse einstellen <", CRect(132, 118, 253, 130), WS_TABSTOP)
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(146, 166, 196, 180))
      .DefPushButton(IDOK, L"OK", CRect(203, 166, 253, 180));
  return t;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBauteileDialog, CDialogExt)
END_MESSAGE_MAP()

CBauteileDialog::CBauteileDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

BOOL CBauteileDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  const C1988Config* c = GetModuleSettings();
  // Connection data exist only for a manufacturer's data of a captured network.
  const bool connections = c && c->networkState >= 1 && c->catalogueKey != L"USER";
  EnableWindows({IDC_CONNECTIONS}, connections);
  if (c) {
    m_allComponents = c->parameterCopy.allComponents;
    m_copyData = c->parameterCopy.copyPar;
    m_copyLengths = c->parameterCopy.copyPar2;
  }
  // The members must be filled from the settings first, or the boxes would show their old values.
  UpdateData(FALSE);
  return TRUE;
}

void CBauteileDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_COPY_DATA, m_copyData);
  DDX_Check(pDX, IDC_COPY_LENGTHS, m_copyLengths);
}

// Changes the settings in memory only; OnOK adds the saving.
void CBauteileDialog::optionsToSettings() {
  if (C1988Config* c = GetModuleSettings()) {
    c->parameterCopy.allComponents = m_allComponents;
    c->parameterCopy.copyPar = m_copyData;
    c->parameterCopy.copyPar2 = m_copyLengths;
  }
}

void CBauteileDialog::copyOrReset(bool copy, UINT allButton) {
  // Fetches the ticks as they stand, so the flags below match what the user sees.
  UpdateData(TRUE);
  // Despite its name, allButton is the id of whichever button was pressed: IDC_COPY_ALL and
  // IDC_RESET_ALL give 1, the two selection buttons give 0.
  m_allComponents = allButton == IDC_COPY_ALL || allButton == IDC_RESET_ALL ? 1 : 0;
  BtParameterCopy flags;
  flags.allComponents = m_allComponents;
  flags.copyPar = m_copyData;
  flags.copyPar2 = m_copyLengths;
  // Lives until the method returns and so covers whichever operation runs.
  CDrawingInteractionGuard guard(this);
  if (copy)
    CopyBauteilDataFromOrigin(flags);
  else
    ResetBauteilData(flags);
  // Falls below the 1 that OnInitDialog asks for, so after a copy or reset the connections button
  // is disabled at the next opening unless the state has risen again.
  if (C1988Config* c = GetModuleSettings()) c->networkState = 0;
}

BOOL CBauteileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0, so OK and Cancel pass this test too and reach the base class through the
  // default case; other notifications go there at once.
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  switch (id) {
    case IDC_HELP_BUTTON: Cad()->openHelpTopic(kHelpTopic); return TRUE;
    case IDC_DEFINE: DefineBauteilData(this); return TRUE;
    case IDC_CLASSIFY: ClassifyBlocks(this); return TRUE;
    case IDC_ADAPT_MATERIAL: DefinePipeSystems(this); return TRUE;
    case IDC_DATA: EditBauteilData(this); return TRUE;
    case IDC_CONNECTIONS: EditBauteilConnections(this); return TRUE;
    // Selection and all share one call; the id passed along tells copyOrReset which was meant.
    case IDC_RESET_SELECTION:
    case IDC_RESET_ALL: copyOrReset(false, id); return TRUE;
    case IDC_COPY_SELECTION:
    case IDC_COPY_ALL: copyOrReset(true, id); return TRUE;
    case IDC_COPY_DATA:
    case IDC_COPY_LENGTHS:
      // A tick reaches the settings at once and stays there even if the dialog is closed without
      // OK; only the saving to the drawing is then left out.
      UpdateData(TRUE);
      optionsToSettings();
      UpdateData(FALSE);
      return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
}

void CBauteileDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Has to precede saveToDrawing, which would otherwise store the options without the latest state
  // of the boxes.
  optionsToSettings();
  if (C1988Config* c = GetModuleSettings()) c->saveToDrawing();
  CDialogExt::OnOK();
}
