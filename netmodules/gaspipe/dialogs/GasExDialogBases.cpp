// The gas component-data and configuration dialog bases: roll-up pages attached to their
// buttons, their open states kept in drawing variables, the pin state of the expanding dialogs.
#include <corebase/VexaroVarsMgr.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "gaspipe/GasKonfigDialogs.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// Hosts roll-up pages in two expanding dialogs, one for a component's data and one for the
// configuration. Pages are attached before the dialog is shown; OnInitDialog then expands those
// whose stored state says open, DoDataExchange forwards to the open ones, and OnOK validates
// before it stores the states. The states live in drawing variables of the gas module, so without
// a CAD connection the defaults apply and nothing is kept. The pin of the component dialog decides
// whether all open pages are remembered or a single one.
constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;
// Holds the name of another variable, namely the state variable of the one page to open while the
// dialog is unpinned.
constexpr const wchar_t* kWhatToExpand = L"WHAT_TO_EXPAND";
// The text is the storage key in the drawing, so changing its spelling would orphan states already
// stored.
constexpr const wchar_t* kKonfigCapture = L"EXPAND_KONFIGERFASSUUNG";
constexpr const wchar_t* kKonfigCalc = L"EXPAND_KONFIGBERECHNUNG";

CADWrapper* Cad() { return CadInterface::Get(); }

// An integer page variable; a missing one is created with its default when asked.
int PageVariable(const wchar_t* name, int fallback, bool create) {
  int value = fallback;
  if (!Cad()) return value;
  if (!Cad()->getIntVariable(kGas, name, value, 0)) {
    // Whatever a failed read left in value is replaced by the default before it is stored or
    // returned.
    value = fallback;
    if (create) Cad()->defineIntVariable(kGas, name, value, 0);
  }
  return value;
}

void StorePageVariable(const wchar_t* name, int value) {
  if (!Cad()) return;
  // Storing is tried first and a failure is taken to mean that the variable does not exist yet, so
  // callers need not define it beforehand.
  if (!Cad()->storeIntVariable(kGas, name, value, 0)) Cad()->defineIntVariable(kGas, name, value, 0);
}

// Works before and after the window exists: without a handle enabling is left to OnInitDialog. A
// null page keeps what was attached before, and a button with no page at all is disabled.
void AttachToButton(CRollDlgButton& button, vxBauteilSubDialog* page) {
  if (page) button.AttachPage(page);
  if (button.m_hWnd) button.EnableWindow(button.GetPage() != nullptr);
}

}  // namespace

// For handlers that run when an edit field loses focus: if the focus went to OK or Cancel they do
// nothing, so a bad value does not raise a message while the user is cancelling. No focus window
// gives id 0 and false.
bool FocusGoesToACloseButton() {
  CWnd* focus = CWnd::GetFocus();
  const int id = focus ? focus->GetDlgCtrlID() : 0;
  return id == IDOK || id == IDCANCEL;
}

// A page is a window of its own, so the dialog's exchange does not reach its controls. Closed
// pages and pages without a window are skipped. Fail throws, which makes the dialog's UpdateData
// return FALSE, so OnOK stops when an open page refuses its input.
void ExchangeOpenPages(CDataExchange* pDX, std::initializer_list<CRollDlgButton*> buttons) {
  for (CRollDlgButton* button : buttons) {
    CRollDlg* page = button->m_hWnd && button->IsOpen() ? button->GetPage() : nullptr;
    if (page && page->m_hWnd && !page->UpdateData(pDX->m_bSaveAndValidate)) pDX->Fail();
  }
}

// ---- vxBauteilExDialog

BEGIN_MESSAGE_MAP(vxBauteilExDialog, CExpandingDialog)
ON_BN_CLICKED(vxBauteilExDialog::IDC_HELP_BUTTON, &vxBauteilExDialog::OnHelpButton)
END_MESSAGE_MAP()

vxBauteilExDialog::vxBauteilExDialog(CWnd* parent) : CExpandingDialog(IDD, parent, 0) {
  CDialogTemplate t(IDD, L"Technische Daten", 240, 96);
  t.PushButton(IDC_CENTER, L"", CRect(214, 3, 224, 13), BS_OWNERDRAW)
      .PushButton(IDC_PIN, L"", CRect(226, 3, 236, 13), BS_OWNERDRAW)
      .LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(4, 18, 60, 28))
      .EditText(IDC_NAME, CRect(62, 16, 206, 28), ES_AUTOHSCROLL)
      .PushButton(IDC_RESET_NAME, L"X", CRect(208, 16, 222, 28))
      .PushButton(IDC_ROLL_CALC, L"Berechnung", CRect(4, 32, 236, 46), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_CONNECTIONS, L"Anschlüsse", CRect(4, 48, 236, 62), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_MATERIAL, L"Material", CRect(4, 64, 236, 78), BS_OWNERDRAW)
      .DefPushButton(IDOK, L"OK", CRect(78, 80, 128, 94))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(132, 80, 182, 94))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe...", CRect(186, 80, 236, 94));
  SetTemplate(t);
  int pin = 1;
  if (!CVexaroVarsMgr::get(L"EXDIALOG_PIN", pin, 0)) {
    // On first use the variable is created and set to pinned, so later dialogs find a value.
    pin = 1;
    CVexaroVarsMgr::make(L"EXDIALOG_PIN", pin, 0);
    CVexaroVarsMgr::set(L"EXDIALOG_PIN", pin, 0);
  }
  m_pin = pin;
  m_pinButton.SetOn(m_pin);
}

// m_bauteil must be set before this call, because it is handed to the pages here. The order
// calculation, connections, material must match rolls(i) and kPageVariables, which are indexed
// alike in OnInitDialog and OnOK.
void vxBauteilExDialog::attachPages(vxBauteilSubDialog* calc, vxBauteilSubDialog* connections,
                                    vxBauteilSubDialog* material) {
  vxBauteilSubDialog* pages[3] = {calc, connections, material};
  for (int i = 0; i < 3; ++i) {
    if (pages[i]) pages[i]->m_bauteil = m_bauteil;
    AttachToButton(*rolls(i), pages[i]);
  }
}

void vxBauteilExDialog::DoDataExchange(CDataExchange* pDX) {
  CExpandingDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ROLL_CALC, m_rollCalc);
  DDX_Control(pDX, IDC_ROLL_CONNECTIONS, m_rollConnections);
  DDX_Control(pDX, IDC_ROLL_MATERIAL, m_rollMaterial);
  // Comes after the DDX_Control calls, as it looks at the button's window handle, which these
  // calls bind on the first exchange.
  ExchangeOpenPages(pDX, {&m_rollCalc, &m_rollConnections, &m_rollMaterial});
}

BOOL vxBauteilExDialog::OnInitDialog() {
  InitDialog(kHelpTopic);
  if (m_bauteil) {
    m_name = m_bauteil->getDisplayName();
    SetWindowText(ModuleTranslate(L"Technische Daten"));
  } else {
    // Without a component the caller's m_name serves as the title; with one, the title is fixed
    // and m_name becomes the component's display name.
    SetWindowText(ModuleTranslate(m_name));
  }
  // Unpinned, all states are set to closed and the page named by WHAT_TO_EXPAND is opened again.
  // This has to come before the loop below, which reads the states. A name that matches no page
  // leaves all of them closed.
  if (!m_pin) {
    for (const wchar_t* variable : kPageVariables) StorePageVariable(variable, 0);
    CString last;
    if (Cad() && Cad()->getStringVariable(kGas, kWhatToExpand, last, 0))
      for (const wchar_t* variable : kPageVariables)
        if (last == variable) StorePageVariable(variable, 1);
  }
  for (int i = 0; i < 3; ++i) {
    rolls(i)->EnableWindow(rolls(i)->GetPage() != nullptr);
    // The default is closed and nothing is created, so merely opening the dialog pinned does not
    // add state variables to the drawing.
    if (rolls(i)->GetPage() && PageVariable(kPageVariables[i], 0, false)) rolls(i)->Expand();
  }
  // The other two buttons stay visible but disabled when they have no page.
  if (!m_rollMaterial.GetPage()) m_rollMaterial.ShowWindow(SW_HIDE);
  return TRUE;
}

void vxBauteilExDialog::OnOK() {
  // If an exchange fails the dialog stays open and no state is written.
  if (!UpdateData(TRUE)) return;
  CString firstOpen;
  for (int i = 0; i < 3; ++i) {
    // A missing page keeps its stored state, so showing a component without it does not lose the
    // setting for others.
    if (!rolls(i)->GetPage()) continue;
    StorePageVariable(kPageVariables[i], rolls(i)->IsOpen() ? 1 : 0);
    if (rolls(i)->IsOpen() && firstOpen.IsEmpty()) firstOpen = kPageVariables[i];
  }
  // With connections and material both open, connections is remembered, as it comes first. If
  // nothing is open the earlier name stays.
  if (!m_pin && !firstOpen.IsEmpty() && Cad() && !Cad()->storeStringVariable(kGas, kWhatToExpand, firstOpen, 0))
    Cad()->defineStringVariable(kGas, kWhatToExpand, firstOpen, 0);
  EndDialog(IDOK);
}

void vxBauteilExDialog::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(kHelpTopic);
}

// ---- vxKonfigExDialog

BEGIN_MESSAGE_MAP(vxKonfigExDialog, CExpandingDialog)
ON_BN_CLICKED(vxKonfigExDialog::IDC_HELP_BUTTON, &vxKonfigExDialog::OnHelpButton)
END_MESSAGE_MAP()

vxKonfigExDialog::vxKonfigExDialog(CWnd* parent) : CExpandingDialog(IDD, parent, 0) {
  CDialogTemplate t(IDD, L"Konfiguration", 296, 66);
  t.PushButton(IDC_CENTER, L"", CRect(270, 3, 280, 13), BS_OWNERDRAW)
      .PushButton(IDC_PIN, L"", CRect(282, 3, 292, 13), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_CAPTURE, L"Bauteilerfassung", CRect(4, 16, 292, 30), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_CALC, L"Berechnungsvorgaben", CRect(4, 32, 292, 46), BS_OWNERDRAW)
      .DefPushButton(IDOK, L"OK", CRect(134, 50, 184, 64))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(188, 50, 238, 64))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe...", CRect(242, 50, 292, 64));
  SetTemplate(t);
}

// Either page may be null; its button is then disabled in OnInitDialog.
void vxKonfigExDialog::attachPages(vxBauteilSubDialog* capture, vxBauteilSubDialog* calc) {
  AttachToButton(m_rollCapture, capture);
  AttachToButton(m_rollCalc, calc);
}

void vxKonfigExDialog::DoDataExchange(CDataExchange* pDX) {
  CExpandingDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ROLL_CAPTURE, m_rollCapture);
  DDX_Control(pDX, IDC_ROLL_CALC, m_rollCalc);
  ExchangeOpenPages(pDX, {&m_rollCapture, &m_rollCalc});
}

BOOL vxKonfigExDialog::OnInitDialog() {
  InitDialog(IsRevitHost() ? 0x25410000 : 0x234d0000);
  SetWindowText(ModuleTranslate(L"Konfiguration"));
  m_rollCapture.EnableWindow(m_rollCapture.GetPage() != nullptr);
  m_rollCalc.EnableWindow(m_rollCalc.GetPage() != nullptr);
  // Unlike the component dialog, the pages start open and the variable is created on first use.
  if (m_rollCapture.GetPage() && PageVariable(kKonfigCapture, 1, true)) m_rollCapture.Expand();
  if (m_rollCalc.GetPage() && PageVariable(kKonfigCalc, 1, true)) m_rollCalc.Expand();
  if (Cad() && Cad()->getHostKind() == HostKind::Editorless) m_rollCapture.ShowWindow(SW_HIDE);
  return TRUE;
}

void vxKonfigExDialog::OnOK() {
  // This exchange also brings the open pages' fields into their m_settings, which the caller reads
  // once the dialog has returned IDOK.
  if (!UpdateData(TRUE)) return;
  if (m_rollCapture.GetPage()) StorePageVariable(kKonfigCapture, m_rollCapture.IsOpen() ? 1 : 0);
  if (m_rollCalc.GetPage()) StorePageVariable(kKonfigCalc, m_rollCalc.IsOpen() ? 1 : 0);
  EndDialog(IDOK);
}

void vxKonfigExDialog::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(IsRevitHost() ? 0x25410000 : 0x234d0000);
}
