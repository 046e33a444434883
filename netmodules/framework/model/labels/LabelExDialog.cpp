// The label dialog: its pages, drawing commands and the ".labx" file.
#include "netframework/model/LabelExDialog.h"

#include <algorithm>

#include <afx/ui/commdlg.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>

#include "netmodel/vxNetBauteil.h"

namespace {

// Runs the label dialog: it builds its template in code, carries up to three roll pages, starts
// the drawing commands on the shared GetNetLabel() engine and opens or saves the label file. Pages
// and network are handed in from outside, and only rolls that have a page are enabled. File
// operations are framed by updateAllData, which moves values between controls and members for the
// dialog and its open pages, while labelling, deleting and moving go through inDrawing. The label
// file name and the expanded rolls are kept as module variables of the CAD host; the window place
// is kept in a static rectangle.
CRect& LastOkPlace() {
  static CRect place(-1, -1, -1, -1);
  return place;
}

CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// The module's key infix is part of the name, so modules with different infixes keep separate
// label file names.
CString ConfigFileVariable() { return L"LABEL_CONFIGFILE_" + GetModuleKeyInfix(); }

// The position in this array is the index into m_buttons, and the faces table in OnInitDialog
// refers to the same index. A changed order here has to be followed there.
const UINT kButtonIds[6] = {vxLabelExDialog::IDC_LABEL,  vxLabelExDialog::IDC_UPDATE,
                            vxLabelExDialog::IDC_DELETE, vxLabelExDialog::IDC_CONNECT,
                            vxLabelExDialog::IDC_MOVE,   vxLabelExDialog::IDC_CREATE_PARAMETERS};

// Same order as the rolls arrays in OnInitDialog and OnOK and as the defaults array: files,
// export, options.
const wchar_t* const kExpandVariables[3] = {L"EXPAND_LABELFILES", L"EXPAND_EXPORTPARAMETER", L"EXPAND_LABELOPTIONS"};

}  // namespace

// Cuts the folder, the drive and the last extension: "C:\Labels\Ventil.v2.labx" gives "Ventil.v2".
// The colon step serves a drive path without a slash, such as "C:Ventil.labx". A dot in first
// place is kept, so ".labx" does not become an empty name.
CString LabelFileBaseName(const CString& path) {
  CString name = path;
  const int slash = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  if (slash >= 0) name = name.Mid(slash + 1);
  const int colon = name.ReverseFind(L':');
  if (colon >= 0) name = name.Mid(colon + 1);
  const int dot = name.ReverseFind(L'.');
  if (dot > 0) name = name.Left(dot);
  return name;
}

// Empty entries are dropped: "|A||B" gives A and B, an empty list gives an empty vector.
// vxLabelFileDialog::choices depends on this when its first entry is empty.
std::vector<CString> SplitLabelChoices(const CString& list) {
  std::vector<CString> out;
  // The loop still runs once with start equal to the length; there bar > start fails, so a
  // trailing bar adds nothing, and the next start of length + 1 ends it.
  for (int start = 0; start <= list.GetLength();) {
    int bar = list.Find(L'|', start);
    if (bar < 0) bar = list.GetLength();
    if (bar > start) out.push_back(list.Mid(start, bar - start));
    start = bar + 1;
  }
  return out;
}

IMPLEMENT_DYNAMIC(vxLabelExDialog, CExpandingDialog)

BEGIN_MESSAGE_MAP(vxLabelExDialog, CExpandingDialog)
ON_BN_CLICKED(vxLabelExDialog::IDC_LABEL, &vxLabelExDialog::OnLabel)
ON_BN_CLICKED(vxLabelExDialog::IDC_DELETE, &vxLabelExDialog::OnDeleteLabels)
ON_BN_CLICKED(vxLabelExDialog::IDC_MOVE, &vxLabelExDialog::OnMoveLabels)
ON_BN_CLICKED(vxLabelExDialog::IDC_CREATE_PARAMETERS, &vxLabelExDialog::OnCreateParameters)
ON_BN_CLICKED(vxLabelExDialog::IDC_HELP_BUTTON, &vxLabelExDialog::OnHelpButton)
ON_MESSAGE(vxLabelExDialog::WM_CREATE_SAMPLE, &vxLabelExDialog::OnCreateSample)
END_MESSAGE_MAP()

vxLabelExDialog::vxLabelExDialog(CWnd* pParent) : CExpandingDialog(IDD, pParent, 0) {
  CDialogTemplate t(IDD, L"Beschriftung", 262, 100);
  // The module's pin and centre buttons; a module without a centre button has none here.
  const FrameworkDialogResources::Expanding& buttons = GetFrameworkDialogResources().expanding;
  if (buttons.centre != FrameworkDialogResources::kNoControl)
    t.PushButton(buttons.centre, L"", CRect(236, 3, 246, 13), BS_OWNERDRAW);
  t.PushButton(buttons.pin, L"", CRect(248, 3, 258, 13), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_FILES, L"Beschrifter konfigurieren", CRect(4, 16, 258, 30), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_EXPORT, L"Export-Parameter konfigurieren", CRect(4, 32, 258, 46), BS_OWNERDRAW)
      .PushButton(IDC_ROLL_OPTIONS, L"Beschriftungs-Optionen", CRect(4, 48, 258, 62), BS_OWNERDRAW)
      .PushButton(IDC_LABEL, L"Beschriften...", CRect(4, 66, 58, 80))
      .PushButton(IDC_UPDATE, L"", CRect(60, 66, 74, 80))
      .PushButton(IDC_DELETE, L"", CRect(76, 66, 90, 80))
      .PushButton(IDC_CONNECT, L"", CRect(92, 66, 106, 80))
      .PushButton(IDC_MOVE, L"", CRect(108, 66, 122, 80))
      .PushButton(IDC_CREATE_PARAMETERS, L"Parameter in Netzbauteilen anlegen", CRect(126, 66, 258, 80))
      .DefPushButton(IDOK, L"OK", CRect(100, 84, 150, 98))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(154, 84, 204, 98))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(208, 84, 258, 98));
  SetTemplate(t);
  if (CADWrapper* cad = CadInterface::Get()) {
    cad->getIntVariable(Module(), L"EXDIALOG_PIN", m_pin, 2);
    CString stored;
    cad->getStringVariable(Module(), ConfigFileVariable(), stored, 1);
    // Only a plain base name names a file in the label folder; anything
    // else (a path, "..") is not taken from the drawing.
    if (IsPlainLabelFileName(stored)) m_labelFile = stored;
  }
  if (m_labelFile.IsEmpty()) m_labelFile = GetNetLabel().getTemplateName();
}

vxLabelExDialog::~vxLabelExDialog() = default;

CRect vxLabelExDialog::GetLastOkPlace() { return LastOkPlace(); }
void vxLabelExDialog::SetLastOkPlace(const CRect& place) { LastOkPlace() = place; }

// Takes over pOptions in every case: it is either attached or, on a host other than ARX and Revit,
// deleted, so the caller must not use it afterwards there. A null page leaves its roll as it was.
void vxLabelExDialog::attachRollPages(CRollDlg* pFiles, CRollDlg* pExport, CRollDlg* pOptions) {
  if (pFiles) m_rollFiles.AttachPage(pFiles);
  if (pExport) m_rollExport.AttachPage(pExport);
  if (!IsArxHost() && !IsRevitHost()) {
    delete pOptions;  // this host has no options page
    pOptions = nullptr;
  }
  if (pOptions) m_rollOptions.AttachPage(pOptions);
  // Without a window there is nothing to enable yet; OnInitDialog then does the same for all three
  // rolls.
  if (m_hWnd) {
    m_rollFiles.EnableWindow(m_rollFiles.GetPage() != nullptr);
    m_rollExport.EnableWindow(m_rollExport.GetPage() != nullptr);
    m_rollOptions.EnableWindow(m_rollOptions.GetPage() != nullptr);
  }
}

// Only the pointers are kept, so both arrays must still exist whenever OnLabel runs. Null is
// allowed and counts as an empty array.
void vxLabelExDialog::setNetwork(const vxNetTeilstreckeArray* sections, const vxNetBauteilArray* components) {
  m_sections = sections;
  m_components = components;
}

// Both resource handles are noted before the dialog runs because inDrawing switches between them
// on Revit. The host's handle is put back after closing, whatever the result.
INT_PTR vxLabelExDialog::DoModal() {
  m_hostResource = AfxGetResourceHandle();
  m_moduleResource = AfxGetInstanceHandle();
  const INT_PTR result = CExpandingDialog::DoModal();
  AfxSetResourceHandle(m_hostResource);
  return result;
}

void vxLabelExDialog::DoDataExchange(CDataExchange* pDX) {
  CExpandingDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ROLL_FILES, m_rollFiles);
  DDX_Control(pDX, IDC_ROLL_EXPORT, m_rollExport);
  DDX_Control(pDX, IDC_ROLL_OPTIONS, m_rollOptions);
  for (int i = 0; i < 6; ++i) DDX_Control(pDX, int(kButtonIds[i]), m_buttons[i]);
}

BOOL vxLabelExDialog::OnInitDialog() {
  const bool revit = IsRevitHost();
  // OnHelpButton opens the help topic with the same two numbers; keep both places in step.
  InitDialog(revit ? 0x1B6C0000 : 0x1FAD0000);
  SetWindowText(ModuleTranslate(L"Beschriftung"));
  m_tips.Create(this);
  struct Face {
    int index;
    UINT bitmap;
    UINT style;
    const wchar_t* tip;
  } const faces[] = {
      {0, 26167, 3328, L"Netzobjekte in der Zeichnung beschriften"},
      {2, 26170, 3840, L"Beschrifter löschen"},
      {1, 26168, 3840, L"Beschrifter aktualisieren"},
      {3, 26186, 3840, L"Beschrifter mit Netzobjekt verbinden"},
      {4, 26198, 3840, L"Beschrifter mit Bezugslinie verschieben"},
  };
  for (const Face& f : faces) {
    // Labelling (0) and deleting (2) get their picture and tip on every host, the other buttons on
    // the ARX host only.
    if (f.index != 0 && f.index != 2 && !IsArxHost()) continue;
    m_buttons[f.index].SetBitmapId(f.bitmap, nullptr, f.style);
    m_tips.AddWindowTool(&m_buttons[f.index], ModuleTranslate(f.tip), nullptr);
  }
  if (revit) {
    for (UINT id : {IDC_UPDATE, IDC_CONNECT, IDC_MOVE}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    // With the three buttons hidden, the delete button moves up to the label button: if that ends
    // at x = 90, delete starts at 97. GetWindowRect answers in screen coordinates, but a child
    // window is placed in client coordinates, hence the conversions.
    CRect label, del;
    GetDlgItem(IDC_LABEL)->GetWindowRect(&label);
    ScreenToClient(&label);
    GetDlgItem(IDC_DELETE)->GetWindowRect(&del);
    ScreenToClient(&del);
    GetDlgItem(IDC_DELETE)
        ->SetWindowPos(nullptr, label.right + 7, label.top, del.Width(), del.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The user cannot change the pin state here.
  m_pinButton.SetOn(1);
  if (CWnd* pin = pinButton()) pin->ShowWindow(SW_HIDE);
  CRollDlgButton* rolls[3] = {&m_rollFiles, &m_rollExport, &m_rollOptions};
  for (CRollDlgButton* roll : rolls) roll->EnableWindow(roll->GetPage() != nullptr);
  // Starting values handed to getIntVariable and used as they stand without a CAD host: the
  // options roll open, the other two closed.
  const int defaults[3] = {0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    int open = defaults[i];
    if (CADWrapper* cad = CadInterface::Get()) cad->getIntVariable(Module(), kExpandVariables[i], open, 0);
    if (open != 0 && rolls[i]->GetPage()) rolls[i]->Expand();
  }
  // The initial rectangle (-1, -1, -1, -1) has width 0, so until a first OK the window keeps its
  // default place. Only the corner is restored, not the size.
  const CRect& last = LastOkPlace();
  if (last.Width() > 0) SetWindowPos(nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

// The dialog comes first, then each page that has a window; a page not yet created is passed over.
// The first failure ends the run, so controls handled before it have already been transferred.
BOOL vxLabelExDialog::updateAllData(BOOL bSave) {
  if (!UpdateData(bSave)) return FALSE;
  for (CRollDlgButton* roll : {&m_rollFiles, &m_rollExport, &m_rollOptions}) {
    CRollDlg* page = roll->GetPage();
    if (page && page->m_hWnd && !page->UpdateData(bSave)) return FALSE;
  }
  return TRUE;
}

CString vxLabelExDialog::labelFileFilter() const {
  CString filter;
  filter.Format(L"%s (*%s)|*%s|", ModuleTranslate(L"Label-Dateien").GetString(), L".labx", L".labx");
  return filter;
}

CString vxLabelExDialog::initialLabelFile() const {
  const CString name = m_labelFile.IsEmpty() ? GetNetLabel().getTemplateName() : m_labelFile;
  return GetNetLabel().getLabelFolder(2) + name + L".labx";
}

void vxLabelExDialog::saveLabelFileAs() {
  if (!updateAllData(TRUE)) return;
  CFileDialog dlg(FALSE, L"labx", initialLabelFile().GetString(), 0x100E, labelFileFilter().GetString(), this);
  if (dlg.DoModal() == IDOK) {
    // The label folder takes the chosen name only.
    const CString name = LabelFileBaseName(dlg.GetPathName());
    // The new name, the cleared change mark and the stored variable follow a successful save only;
    // after a failure all three keep their values.
    if (GetNetLabel().saveLabelFile(name)) {
      m_modified = false;
      m_labelFile = name;
      if (CADWrapper* cad = CadInterface::Get()) cad->storeStringVariable(Module(), ConfigFileVariable(), name, 1);
    }
  }
  // Also runs after Cancel. On an open files page this ends in its DoDataExchange, which redraws
  // the grid.
  updateAllData(FALSE);
}

void vxLabelExDialog::openLabelFileFromDisk() {
  if (!updateAllData(TRUE)) return;
  if (!m_labelFile.IsEmpty() && m_modified) {
    CString question;
    question.Format(ModuleTranslate(L"Änderungen in Datei %s speichern?"), (m_labelFile + L".labx").GetString());
    if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) GetNetLabel().saveLabelFile(m_labelFile);
  }
  m_modified = false;
  CFileDialog dlg(TRUE, L"labx", initialLabelFile().GetString(), 0x100C, labelFileFilter().GetString(), this);
  if (dlg.DoModal() == IDOK) {
    const CString name = LabelFileBaseName(dlg.GetPathName());
    if (GetNetLabel().openLabelFile(name)) m_labelFile = name;
  }
  updateAllData(FALSE);
}

// Runs fn under a drawing interaction guard and inside one project transaction. The inner block
// fixes the order of the end: first the transaction, then the guard, and only then the module's
// resource handle comes back. hostResource matters on Revit only; OnMoveLabels, whose fn also
// updates the dialog's controls, passes false.
template <class Fn>
void vxLabelExDialog::inDrawing(Fn fn, bool hostResource) {
  const bool revit = IsRevitHost();
  if (revit && hostResource) AfxSetResourceHandle(m_hostResource);
  {
    CDrawingInteractionGuard guard(this);
    CProjectTransaction transaction(kTransactionCommit, false);
    fn();
  }
  if (revit && hostResource) AfxSetResourceHandle(m_moduleResource);
}

void vxLabelExDialog::OnLabel() {
  if (!UpdateData(TRUE)) return;
  vxNetLabel& engine = GetNetLabel();
  // The engine is shared with other callers, so the dialog's options apply to this one run and the
  // previous ones are put back after it.
  const vxLabelOptions kept = engine.options;
  engine.options = m_options;
  const vxNetTeilstreckeArray noSections;
  const vxNetBauteilArray noComponents;
  inDrawing(
      [&] {
        engine.labelByOptions(m_sections ? *m_sections : noSections, m_components ? *m_components : noComponents);
      },
      true);
  engine.options = kept;
  UpdateData(FALSE);
}

void vxLabelExDialog::OnDeleteLabels() {
  if (!UpdateData(TRUE)) return;
  vxNetLabel& engine = GetNetLabel();
  inDrawing(
      [&] {
        engine.options = m_options;
        engine.eraseLabelsByWindow();
        if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
      },
      true);
  UpdateData(FALSE);
}

void vxLabelExDialog::OnMoveLabels() {
  if (!UpdateData(TRUE)) return;
  inDrawing(
      [&] {
        GetNetLabel().moveLabels();
        if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
        UpdateData(FALSE);
      },
      false);
}

// Posted, not sent, so the click handler returns before the work begins.
void vxLabelExDialog::OnCreateParameters() { PostMessage(WM_CREATE_PARAMETERS); }

void vxLabelExDialog::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(IsRevitHost() ? 0x1B6C0000 : 0x1FAD0000);
}

// Serves vxLabelFileDialog::computedFile: the class type is in the low word of wParam, the subtype
// in the high word. With a pointer in lParam the caller becomes the owner of the component, or
// receives null when none could be made; without one it is deleted here.
LRESULT vxLabelExDialog::OnCreateSample(WPARAM wParam, LPARAM lParam) {
  vxNetBauteil* made = createSampleBauteil(int(LOWORD(wParam)), int(HIWORD(wParam)));
  if (auto* where = reinterpret_cast<vxNetBauteil**>(lParam))
    *where = made;
  else
    delete made;
  return made != nullptr;
}

void vxLabelExDialog::OnOK() {
  if (!updateAllData(TRUE)) return;
  {
    CProjectTransaction transaction(kTransactionCommit, false);
    // A roll without a page leaves its variable untouched, so a state stored earlier, when the
    // page was there, survives.
    CRollDlgButton* rolls[3] = {&m_rollFiles, &m_rollExport, &m_rollOptions};
    if (CADWrapper* cad = CadInterface::Get())
      for (int i = 0; i < 3; ++i)
        if (rolls[i]->GetPage()) cad->storeIntVariable(Module(), kExpandVariables[i], rolls[i]->IsOpen() ? 1 : 0, 0);
  }
  // Noted on OK only, while the window still has its place; a cancelled dialog does not change
  // where the next one opens.
  GetWindowRect(&LastOkPlace());
  CDialog::OnOK();
}

void vxLabelExDialog::OnCancel() {
  if (!UpdateData(TRUE)) return;
  // Answering No to discarding the changes leaves the dialog open. Without changes no question is
  // asked.
  if (m_modified &&
      ShowModuleMessageBox(
          ModuleTranslate(L"Die Konfigurationseinstellungen wurden verändert.\nMöchten Sie Ihre Änderungen verwerfen?"),
          MB_YESNO | MB_ICONQUESTION) == IDNO)
    return;
  CDialog::OnCancel();
}
