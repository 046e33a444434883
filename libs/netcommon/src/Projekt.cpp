// The project header read from and written to its drawing variables, and the dialog "Projektdaten"
// that edits it.
#include "netcommon/Projekt.h"

#include <ctime>

#include "afx/ui/dialog.h"
#include "afxwin.h"
#include "corebase/DialogExt.h"
#include "corebase/DllModule.h"
#include "corebase/DlgRemarks.h"
#include "corebase/HelpManager.h"
#include "corebase/Localizer.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netcommon/NetcommonApp.h"

namespace {

// Moves the project header between drawing variables, a ProjektClass and the edit dialog. Two
// tables of member pointers drive this: kFields pairs members with variable keys for Load and
// Save, kEdits pairs them with labels and limits for the dialog. The dialog works on its own
// ProjektClass: OnInitDialog loads it, DoDataExchange moves it to and from the controls, and OnOK
// saves it once the input is valid. The preliminary remarks take a separate path and are stored on
// their own.
struct Field {
  CString ProjektClass::*member;
  const wchar_t* key;
};

// The values in the order in which they are read and written.
const Field kFields[] = {
    {&ProjektClass::PR_NR, L"PR_NR"},       {&ProjektClass::PR_1, L"PR_1"},
    {&ProjektClass::PR_2, L"PR_2"},         {&ProjektClass::PR_STR, L"PR_STR"},
    {&ProjektClass::PR_LKZ, L"PR_LKZ"},     {&ProjektClass::PR_PLZ, L"PR_PLZ"},
    {&ProjektClass::PR_ORT, L"PR_ORT"},     {&ProjektClass::PR_TEL, L"PR_TEL"},
    {&ProjektClass::PR_FAX, L"PR_FAX"},     {&ProjektClass::PR_EMAIL, L"PR_EMAIL"},
    {&ProjektClass::PR_SB, L"PR_SB"},       {&ProjektClass::PR_BEM1, L"PR_BEM1"},
    {&ProjektClass::BH_1, L"BH_1"},         {&ProjektClass::BH_2, L"BH_2"},
    {&ProjektClass::BH_STR, L"BH_STR"},     {&ProjektClass::BH_LKZ, L"BH_LKZ"},
    {&ProjektClass::BH_PLZ, L"BH_PLZ"},     {&ProjektClass::BH_ORT, L"BH_ORT"},
    {&ProjektClass::BH_TEL, L"BH_TEL"},     {&ProjektClass::BH_FAX, L"BH_FAX"},
    {&ProjektClass::BH_EMAIL, L"BH_EMAIL"}, {&ProjektClass::BH_SB, L"BH_SB"},
    {&ProjektClass::PL_1, L"PL_1"},         {&ProjektClass::PL_2, L"PL_2"},
    {&ProjektClass::PL_STR, L"PL_STR"},     {&ProjektClass::PL_LKZ, L"PL_LKZ"},
    {&ProjektClass::PL_PLZ, L"PL_PLZ"},     {&ProjektClass::PL_ORT, L"PL_ORT"},
    {&ProjektClass::PL_TEL, L"PL_TEL"},     {&ProjektClass::PL_FAX, L"PL_FAX"},
    {&ProjektClass::PL_EMAIL, L"PL_EMAIL"}, {&ProjektClass::PL_SB, L"PL_SB"},
    {&ProjektClass::Z_NR, L"Z_NR"},         {&ProjektClass::INHALT_1, L"INHALT_1"},
    {&ProjektClass::INHALT_2, L"INHALT_2"}, {&ProjektClass::GEZ_NAME, L"GEZ_NAME"},
    {&ProjektClass::GEZ_DAT, L"GEZ_DAT"},   {&ProjektClass::GEP_NAME, L"GEP_NAME"},
    {&ProjektClass::GEP_DAT, L"GEP_DAT"},
};

}  // namespace

// Without a CAD interface the members keep what they held, and no default date is set.
void ProjektClass::Load() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // Module type 0 and the final 0 are the same in Save, so that both address the same variables.
  for (const Field& f : kFields)
    cad->getStringVariable(static_cast<CADWrapper::enModuletype>(0), f.key, this->*f.member, 0);
  // An empty drawing date is preset with the current day in UTC. It exists only in the member
  // until Save runs.
  if (GEZ_DAT.IsEmpty()) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    // tm_mon counts from 0 and tm_year from 1900: the values 5, 2 and 124 give "05.03.2024".
    GEZ_DAT.Format(L"%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  }
}

// Writes every field, empty ones included, so a value cleared in the dialog is also cleared in the
// drawing. Without a CAD interface nothing is stored.
void ProjektClass::Save() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  for (const Field& f : kFields)
    cad->storeStringVariable(static_cast<CADWrapper::enModuletype>(0), f.key, this->*f.member, 0);
}

// ---- the dialog

namespace {

// Edits a private copy of the header, so leaving by Cancel does not write the fields back.
class CProjektdatenDialog : public CDialogExt {
 public:
  // IDC_FIRST is the id of the first edit field and entry i uses IDC_FIRST + i. The 39 entries
  // occupy 3100 to 3138, so other controls must stay out of that range.
  enum { IDD = 3040, IDC_VORBEM = 3041, IDC_FIRST = 3100 };

  explicit CProjektdatenDialog(CWnd* parent);
  ProjektClass m_projekt;

  // The edit field of each value: member, label, maximum length (0: none).
  struct Edit {
    CString ProjektClass::*member;
    const wchar_t* label;
    int maxChars;
  };
  static const Edit kEdits[];
  static int EditCount();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnVorbemerkungen();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};

// The order counts: an entry's index gives its control id, its row and its column. Entries 0 to 31
// form the left column, and those from Z_NR at index 32 the right one. The order need not match
// kFields, since both tables refer to the members themselves. A value needs an entry in both
// tables to be editable and stored.
const CProjektdatenDialog::Edit CProjektdatenDialog::kEdits[] = {
    // Allgemein
    {&ProjektClass::PR_NR, L"Projekt-Nr.", 0},
    {&ProjektClass::PR_1, L"Projekt", 48},
    {&ProjektClass::PR_2, L"Projekt", 48},
    {&ProjektClass::PR_STR, L"Straße", 0},
    {&ProjektClass::PR_LKZ, L"LKZ/PLZ/Ort", 3},
    {&ProjektClass::PR_PLZ, L"LKZ/PLZ/Ort", 6},
    {&ProjektClass::PR_ORT, L"LKZ/PLZ/Ort", 0},
    {&ProjektClass::PR_SB, L"SB", 0},
    {&ProjektClass::PR_TEL, L"Telefon", 0},
    {&ProjektClass::PR_FAX, L"Fax", 0},
    {&ProjektClass::PR_EMAIL, L"E-Mail", 0},
    {&ProjektClass::BH_1, L"Bauherr", 0},
    {&ProjektClass::BH_2, L"Bauherr", 0},
    {&ProjektClass::BH_STR, L"Straße", 0},
    {&ProjektClass::BH_LKZ, L"LKZ/PLZ/Ort", 3},
    {&ProjektClass::BH_PLZ, L"LKZ/PLZ/Ort", 6},
    {&ProjektClass::BH_ORT, L"LKZ/PLZ/Ort", 0},
    {&ProjektClass::BH_SB, L"SB", 0},
    {&ProjektClass::BH_TEL, L"Telefon", 0},
    {&ProjektClass::BH_FAX, L"Fax", 0},
    {&ProjektClass::BH_EMAIL, L"E-Mail", 0},
    {&ProjektClass::PL_1, L"Planer", 0},
    {&ProjektClass::PL_2, L"Planer", 0},
    {&ProjektClass::PL_STR, L"Straße", 0},
    {&ProjektClass::PL_LKZ, L"LKZ/PLZ/Ort", 3},
    {&ProjektClass::PL_PLZ, L"LKZ/PLZ/Ort", 6},
    {&ProjektClass::PL_ORT, L"LKZ/PLZ/Ort", 0},
    {&ProjektClass::PL_SB, L"SB", 0},
    {&ProjektClass::PL_TEL, L"Telefon", 0},
    {&ProjektClass::PL_FAX, L"Fax", 0},
    {&ProjektClass::PL_EMAIL, L"E-Mail", 0},
    {&ProjektClass::PR_BEM1, L"Bemerkungen", 0},
    // Zeichnungsspezifisch
    {&ProjektClass::Z_NR, L"Nr.", 0},
    {&ProjektClass::INHALT_1, L"Inhalt", 0},
    {&ProjektClass::INHALT_2, L"Inhalt", 0},
    {&ProjektClass::GEZ_NAME, L"Bearbeitet", 0},
    {&ProjektClass::GEZ_DAT, L"Datum", 0},
    {&ProjektClass::GEP_NAME, L"Geprüft", 0},
    {&ProjektClass::GEP_DAT, L"Datum", 0},
};

int CProjektdatenDialog::EditCount() { return static_cast<int>(sizeof kEdits / sizeof kEdits[0]); }

BEGIN_MESSAGE_MAP(CProjektdatenDialog, CDialogExt)
ON_BN_CLICKED(CProjektdatenDialog::IDC_VORBEM, &CProjektdatenDialog::OnVorbemerkungen)
ON_BN_CLICKED(IDHELP, &CProjektdatenDialog::OnHelpButton)
END_MESSAGE_MAP()

CProjektdatenDialog::CProjektdatenDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  // Two columns of labelled fields: "Allgemein" on the left, the drawing
  // data on the right.
  CDialogTemplate t(IDD, L"Projektdaten", 470, 20 + 13 * 32 + 30);
  // The box heights follow from the table: 32 rows on the left and 7 on the right, 13 units each.
  // The last left row starts at 16 + 13 * 31 = 419 and its field ends at 431, inside the lower
  // edge at 436.
  t.GroupBox(IDC_STATIC, L"Allgemein", CRect(4, 4, 300, 20 + 13 * 32));
  t.GroupBox(IDC_STATIC, L"Zeichnungsspezifisch", CRect(306, 4, 466, 20 + 13 * 7));
  int left = 0, right = 0;
  for (int i = 0; i < EditCount(); ++i) {
    // 32 is the number of general entries. Adding one to that part of kEdits means raising this
    // limit as well as the left box height, the button position and the dialog height, which all
    // use 32.
    const bool drawing = i >= 32;
    // Each column counts its own rows, so Z_NR at index 32 starts again at row 0, with x = 312 and
    // y = 16.
    const int row = drawing ? right++ : left++;
    const int x = drawing ? 312 : 10;
    const int y = 16 + 13 * row;
    const UINT id = static_cast<UINT>(IDC_FIRST + i);
    t.LText(IDC_STATIC, kEdits[i].label, CRect(x, y + 2, x + 60, y + 11));
    // Only the remarks field accepts line breaks; the others scroll sideways.
    const DWORD style = kEdits[i].member == &ProjektClass::PR_BEM1 ? ES_MULTILINE | ES_WANTRETURN : ES_AUTOHSCROLL;
    t.EditText(id, CRect(x + 62, y, x + (drawing ? 150 : 284), y + 12), style);
  }
  const int by = 20 + 13 * 32 + 8;
  t.PushButton(IDC_VORBEM, L"Vorbemerkungen...", CRect(4, by, 84, by + 14))
      .DefPushButton(IDOK, L"OK", CRect(306, by, 356, by + 14))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(361, by, 411, by + 14))
      .PushButton(IDHELP, L"Hilfe", CRect(416, by, 466, by + 14));
  SetTemplate(t);
}

BOOL CProjektdatenDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, static_cast<UINT>(IDD) << 16, netcommon::GetTranslationModule());
  CDialogExt::OnInitDialog();
  // The values must be loaded before UpdateData(FALSE) copies them into the controls, otherwise
  // the fields would show an empty header.
  m_projekt.Load();
  ShowWindows({static_cast<UINT>(IDC_VORBEM)}, SW_SHOW);
  UpdateData(FALSE);
  return TRUE;
}

// Serves both directions: UpdateData(FALSE) fills the controls from m_projekt, UpdateData(TRUE)
// reads them back and checks them.
void CProjektdatenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  for (int i = 0; i < EditCount(); ++i) {
    CString& value = m_projekt.*kEdits[i].member;
    DDX_Text(pDX, IDC_FIRST + i, value);
    // The check directly follows the exchange of the same field, because on failure MFC returns
    // the focus to the control exchanged last. A limit of 0 means no check; the postcode fields
    // accept up to 6 characters.
    if (kEdits[i].maxChars > 0) DDV_MaxChars(pDX, value, kEdits[i].maxChars);
  }
}

// If a field fails its check, the dialog stays open and nothing is saved.
void CProjektdatenDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_projekt.Save();
  EndDialog(IDOK);
}

void CProjektdatenDialog::OnHelpButton() { CHelpManager::instance()->OpenHelpTopic(DialogEx::GetHelpID(this)); }

// The remarks live in the variable PR_VORBEM, which is in neither kFields nor m_projekt. They are
// stored as soon as their own dialog is confirmed, so cancelling the project dialog afterwards
// does not undo them.
void CProjektdatenDialog::OnVorbemerkungen() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const CDllModule module(netcommon::GetInstanceHandle());
  const CString file =
      CLocalizer::instance()->GetLocalizedFile(module.Get(CDllModule::eModuleData) + L"Remarks.infx", 0);
  CDlgRemarks dlg(this);
  dlg.SetRegistryPath(netcommon::GetRegistryPath() + L"Dialogs", L"DlgRemarks_WndPos");
  CString text;
  cad->getStringVariable(static_cast<CADWrapper::enModuletype>(0), L"PR_VORBEM", text, 0);
  if (dlg.DoModal(file, text))
    cad->storeStringVariable(static_cast<CADWrapper::enModuletype>(0), L"PR_VORBEM", text, 0);
}

}  // namespace

void ShowProjektdaten(CWnd* parent) {
  // Must be created before the dialog and outlive it, so that netcommon's resource handle applies
  // during construction and for the whole of DoModal. Locals are destroyed in reverse order, so
  // the dialog goes first.
  netcommon::CModuleResourceScope scope;
  CProjektdatenDialog dlg(parent);
  dlg.DoModal();
}
