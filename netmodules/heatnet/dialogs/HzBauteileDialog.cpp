// The heating components dialog: its buttons run the component commands with the dialog as
// parent; the copy and reset buttons act at once, the options go into the configuration on OK.
#include "heatnet/HzBauteileDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include "heatnet/HzComponentCommands.h"
#include "heatnet/HzHerstellerDlg.h"
#include "heatnet/HzParameterCommands.h"
#include "heatnet/HzPartnerCommands.h"
#include "heatnet/HzDialogRun.h"

namespace {

// Turns button clicks into component commands on the drawing. OnInitDialog loads the options from
// the module configuration into m_record, DoDataExchange moves them to and from the two check
// boxes, and OnOK writes them back. In between, copyOrReset hands the same record to the copy or
// reset command, so these work with what is ticked now, not with what is stored. OnCommand is the
// single place where clicks are dispatched.
CADWrapper* Cad() { return CadInterface::Get(); }

CDialogTemplate BauteileTemplate() {
  using D = CBauteileDialog;
  CDialogTemplate t(D::IDD, L"Bauteile", 179, 231, WS_MINIMIZEBOX);
  t.GroupBox(IDC_STATIC, L"Definitionen", CRect(7, 7, 172, 78))
      .PushButton(D::IDC_PIPE_MATERIAL, L"Rohrmaterial anpassen... <", CRect(14, 18, 165, 32), WS_TABSTOP)
      .PushButton(D::IDC_DATA, L"Daten einstellen... <", CRect(14, 35, 165, 49), WS_TABSTOP)
      .PushButton(D::IDC_CONNECTIONS, L"Anschlüsse einstellen <", CRect(14, 52, 165, 66), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Zurücksetzen", CRect(7, 82, 88, 108))
      .PushButton(D::IDC_RESET_SELECTION, L"Auswahl <", CRect(12, 91, 48, 104), WS_TABSTOP)
      .PushButton(D::IDC_RESET_ALL, L"Alle", CRect(50, 91, 84, 104), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Kopieren", CRect(91, 82, 172, 108))
      .PushButton(D::IDC_COPY_SELECTION, L"Auswahl <", CRect(95, 91, 131, 104), WS_TABSTOP)
      .PushButton(D::IDC_COPY_ALL, L"Alle", CRect(133, 91, 168, 104), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 112, 172, 142))
      .AutoCheckBox(D::IDC_COPY_DATA, L"Bauteildaten mitkopieren/zurücksetzen", CRect(12, 121, 168, 130), WS_TABSTOP)
      .AutoCheckBox(D::IDC_COPY_LENGTHS, L"Längen mitkopieren/zurücksetzen", CRect(12, 131, 168, 140), WS_TABSTOP)
      .PushButton(D::IDC_LINK, L"Bauteile verbinden <", CRect(7, 150, 172, 164), WS_TABSTOP)
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(7, 210, 57, 224))
      .DefPushButton(IDOK, L"OK", CRect(122, 210, 172, 224));
  return t;
}

}  // namespace

// Empty because OnCommand handles the buttons; a new button needs a case there or an entry here.
BEGIN_MESSAGE_MAP(CBauteileDialog, vxNeverMinimisedDialog)
END_MESSAGE_MAP()

CBauteileDialog::CBauteileDialog(CWnd* parent) : vxNeverMinimisedDialog(IDD, parent) {
  SetTemplate(BauteileTemplate());
}

BOOL CBauteileDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Without a configuration the connections button stays enabled and m_record keeps the values it
  // was constructed with.
  const CHzKonfiguration* c = GetHzKonfiguration();
  // The user's own catalogue has no connection data.
  EnableWindows({IDC_CONNECTIONS}, !(c && IsHzUserCatalogue(*c)));
  if (c) m_record = c->parameterCopy;
  // The record is filled only after the base class has initialised the dialog, so the check boxes
  // need this further push to show it.
  UpdateData(FALSE);
  return TRUE;
}

void CBauteileDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_COPY_DATA, m_record.copyData);
  DDX_Check(pDX, IDC_COPY_LENGTHS, m_record.copyLengths);
}

void CBauteileDialog::copyOrReset(bool copy, UINT pressed) {
  // Takes the ticks first, so the command sees options the user changed just before pressing.
  UpdateData(TRUE);
  // The pressed button decides the scope: IDC_RESET_ALL gives 1, IDC_RESET_SELECTION gives 0. The
  // flag is part of the record that OnOK stores.
  m_record.all = pressed == IDC_COPY_ALL || pressed == IDC_RESET_ALL ? 1 : 0;
  {
    // The inner block ends the guard's life before the configuration is touched below.
    CDrawingInteractionGuard guard(this);
    if (copy)
      CopyHzComponentParameters(m_record);
    else
      ResetHzComponentParameters(m_record);
  }
  // Runs after either command, whatever it did, since neither reports a result here.
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = 0;
}

BOOL CBauteileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0, so Enter and Escape, which arrive as IDOK and IDCANCEL with 0, pass this test
  // too and reach the base class through the default branch.
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  switch (id) {
    case IDC_HELP_BUTTON:
      if (Cad()) Cad()->openHelpTopic(kHelpTopic);
      return TRUE;
    case IDC_PIPE_MATERIAL:
      UpdateData(TRUE);
      AssignHzPipeMaterial(this);
      return TRUE;
    case IDC_DATA:
      UpdateData(TRUE);
      EditHzComponentData(this);
      return TRUE;
    case IDC_CONNECTIONS:
      UpdateData(TRUE);
      EditHzConnectionData(this);
      return TRUE;
    case IDC_LINK: {
      // LinkPartnerComponents gets no parent window, so the guard for this dialog is set here. The
      // check boxes play no part in linking and are not read.
      CDrawingInteractionGuard guard(this);
      LinkPartnerComponents();
      return TRUE;
    }
    case IDC_RESET_SELECTION:
    case IDC_RESET_ALL: copyOrReset(false, id); return TRUE;
    case IDC_COPY_SELECTION:
    case IDC_COPY_ALL: copyOrReset(true, id); return TRUE;
    case IDC_COPY_DATA:
    case IDC_COPY_LENGTHS:
      UpdateData(TRUE);
      UpdateData(FALSE);
      return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
}

void CBauteileDialog::OnOK() {
  // A failed exchange leaves the dialog open with nothing stored. Without a configuration the
  // dialog still closes, but the options are dropped.
  if (!UpdateData(TRUE)) return;
  if (CHzKonfiguration* c = GetHzKonfiguration()) {
    c->parameterCopy = m_record;
    c->save();
  }
  CDialogExt::OnOK();
}

INT_PTR RunHzComponents(CWnd* parent) { return RunHzSettingsDialog<CBauteileDialog>(parent, true); }
