// The option dialogs of a storey and of a riser of the scheme editor.
#include "DlgSgOptions.h"

#include <algorithm>
#include <climits>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"

using namespace SG;

namespace {

// Highest design temperature a riser takes (°C).
constexpr double kMaxRiserTemperature = 150.0;

// The range is tested before the table is read, so a stored index out of range gives an empty
// text. Empty entries are not passed to the translation.
CString TableText(const wchar_t* const* table, int size, int index) {
  return index >= 0 && index < size && table[index][0] ? kdui::Tr(table[index]) : CString();
}

// The position in the table is the value kept in ValveType, since the list is filled in this order
// and exchanged by index. Reordering the entries would change the meaning of stored risers;
// SgValveVerticalBlock has a table in the same order.
const wchar_t* const kValveTexts[] = {L"kein Ventil", L"Statisches Regulierventil", L"Differenzdruckregler",
                                      L"Absperrarmatur"};
// The position is the value of ControlValveType; the entry count 3 is repeated in
// SgControlValveText and in the FillCombo call.
const wchar_t* const kControlValveTexts[] = {L"kein Ventil", L"3-Wege-Ventil", L"Statisches Regulierventil"};
// The position is the value of PumpMedium, 0 being no pump.
const wchar_t* const kPumpTexts[] = {L"keine Pumpe", L"Vorlaufleitung", L"Rücklaufleitung"};

// `text` is one of the Sg...Text functions; entry i has to be the text of value i, because
// DDX_CBIndex later stores the bare list index.
void FillCombo(CWnd* dlg, int id, CString (*text)(int), int count) {
  auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
  for (int i = 0; i < count; ++i) combo->AddString(text(i));
}

// The dialogs' buttons at the lower right corner.
void OkCancel(CDialogTemplate& t, int width, int y) {
  // WS_GROUP starts a new group and so ends a group of radio buttons placed before it, as in the
  // gas form. For width 250 OK spans 140 to 190 and Cancel 195 to 245.
  t.DefPushButton(IDOK, L"OK", CRect(width - 110, y, width - 60, y + 14), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(width - 55, y, width - 5, y + 14));
}

void RememberPosition(CDialogExt& dlg, const wchar_t* name) {
  dlg.SetRegistryPath(L"Dialogs", name);
  dlg.RestorePosition(0);
}

}  // namespace

// The sizes given here must follow the tables, as TableText trusts them for its range check.
CString SgValveTypeText(int index) { return TableText(kValveTexts, 4, index); }
CString SgControlValveText(int index) { return TableText(kControlValveTexts, 3, index); }
CString SgPumpText(int index) { return TableText(kPumpTexts, 3, index); }
CString SgValveVerticalBlock(int index) {
  // Block names by valve type, left untranslated because they are identifiers. Type 0 has no valve
  // and so no block; an index out of range gives the same empty name.
  static const wchar_t* const blocks[] = {L"", L"H_STRV_Vert", L"DIFFREG_Vert", L"H_701_Vert"};
  return index >= 0 && index < 4 ? CString(blocks[index]) : CString();
}

// ---- storey options

BEGIN_MESSAGE_MAP(CDlgSgStoreyOptions, CDialogExt)
ON_BN_CLICKED(IDC_SGSO_PIPES_BOTTOM, &CDlgSgStoreyOptions::OnPipesRun)
ON_BN_CLICKED(IDC_SGSO_PIPES_TOP, &CDlgSgStoreyOptions::OnPipesRun)
ON_BN_CLICKED(IDC_SGSO_PIPES_TEMPERATURE, &CDlgSgStoreyOptions::OnPipesRun)
ON_BN_CLICKED(IDC_SGSO_TRANSFER, &CDlgSgStoreyOptions::OnTransfer)
ON_BN_CLICKED(IDC_SGSO_TRANSFER_R90, &CDlgSgStoreyOptions::OnTransferR90)
END_MESSAGE_MAP()

namespace {

// The storey form: modal (4006, or 4038 for a TessaplanSmart scheme, with the total height and OK)
// or beside the editor (4017: no total height, no R-90 group, no OK or Cancel).
CDialogTemplate StoreyTemplate(bool smart, bool beside) {
  // `beside` is tested first, so the form beside the editor has one layout whether the scheme is
  // Smart or not.
  const UINT id = beside ? IDD_SG_STOREYOPTIONS_OR : smart ? IDD_SG_STOREYOPTIONS_SMART : IDD_SG_STOREYOPTIONS;
  CDialogTemplate t(id, L"Geschossoptionen", 250, beside ? 134 : smart ? 150 : 190, beside ? WS_CHILD | DS_CONTROL : 0);
  // The form without the total height is 13 units shorter at the top. What belongs to the pipe run
  // is placed relative to `run`, which is 62 in the modal forms and 49 beside the editor.
  const int heights = beside ? 45 : 58, run = heights + 4;
  t.GroupBox(IDC_STATIC, L"Höhen (über alle Stränge)", CRect(5, 5, 245, heights));
  t.LText(IDC_STATIC, L"Bodenaufbau (mm)", CRect(12, 17, 110, 27));
  t.EditText(IDC_SGSO_BODENAUFBAU, CRect(120, 16, 180, 28));
  t.LText(IDC_STATIC, L"Abhangdecke (mm)", CRect(12, 30, 110, 40));
  t.EditText(IDC_SGSO_ABHANGDECKE, CRect(120, 29, 180, 41));
  if (!beside) {
    t.LText(IDC_STATIC, L"Gesamthöhe (mm)", CRect(12, 43, 110, 53));
    t.EditText(IDC_SGSO_HEIGHT, CRect(120, 42, 180, 54));
  }
  t.GroupBox(IDC_STATIC, L"Leitungsführung (im aktuellen Strang)", CRect(5, run, 245, run + 66 + (beside ? 12 : 0)));
  // DDX_Radio numbers the buttons of a group from the one with WS_GROUP on. This order therefore
  // gives the values of PipesPos[0]: 0, 1 and, where the third button exists, 2.
  t.AutoRadioButton(IDC_SGSO_PIPES_BOTTOM, L"unten", CRect(12, run + 12, 110, run + 22), WS_GROUP);
  t.AutoRadioButton(IDC_SGSO_PIPES_TOP, L"oben", CRect(12, run + 24, 110, run + 34));
  if (!smart) t.AutoRadioButton(IDC_SGSO_PIPES_TEMPERATURE, L"temperaturoptimiert", CRect(12, run + 36, 110, run + 46));
  // The new WS_GROUP separates the ceiling choice from the run; without it both would count as one
  // group and exclude each other.
  t.AutoRadioButton(IDC_SGSO_ABOVE_CEILING, L"über der Decke", CRect(120, run + 12, 240, run + 22), WS_GROUP);
  t.AutoRadioButton(IDC_SGSO_BELOW_CEILING, L"unter der Decke", CRect(120, run + 24, 240, run + 34));
  t.PushButton(IDC_SGSO_TRANSFER, beside ? L"Übertragen ...>" : L"Übertragen",
               beside ? CRect(175, run + 58, 240, run + 72) : CRect(185, run + 48, 240, run + 62), WS_GROUP);
  if (beside) return t;
  if (!smart) {
    t.GroupBox(IDC_STATIC, L"Steigstrang", CRect(5, 132, 245, 160));
    t.AutoCheckBox(IDC_SGSO_R90, L"R-90 Rohrabschottung", CRect(12, 144, 160, 154));
    t.PushButton(IDC_SGSO_TRANSFER_R90, L"Übertragen", CRect(185, 142, 240, 156));
  }
  // Without the R-90 group the buttons of the Smart form move up from 170 to 132.
  OkCancel(t, 250, smart ? 132 : 170);
  return t;
}

}  // namespace

CDialogTemplate CDlgSgStoreyOptions::Template(bool smart) { return StoreyTemplate(smart, false); }

CDlgSgStoreyOptions::CDlgSgStoreyOptions(CSgFiler* scheme, CWnd* parent)
    : CDialogExt(scheme && scheme->IsTessaplanSmart() ? IDD_SG_STOREYOPTIONS_SMART : IDD_SG_STOREYOPTIONS, parent),
      m_pScheme(scheme),
      m_smart(scheme && scheme->IsTessaplanSmart()) {
  // A null scheme gets the normal form. The template must fit m_smart, because DoDataExchange
  // limits the run by that flag.
  SetTemplate(Template(m_smart));
}

// The scheme may be null; the methods that reach into it ask here or in ValidPosition first.
bool CDlgSgStoreyOptions::ValidStorey() const { return m_pScheme && m_pScheme->IsValidStorey(m_nStorey); }

bool CDlgSgStoreyOptions::ValidPosition() const {
  // The storey is checked first, since GetStorey needs a valid index; the riser is then held
  // against the entries of this very storey.
  return ValidStorey() && m_nStrang >= 0 && m_nStrang < m_pScheme->GetStorey(m_nStorey).GetStrangCount();
}

BOOL CDlgSgStoreyOptions::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3102u << 16, kdui::TranslationModule());
  // DoModal disables the parent window while the dialog runs, so a disabled parent marks the modal
  // case. Beside the editor the form leaves its place to the editor and restores no position.
  if (GetParent() && !GetParent()->IsWindowEnabled()) RememberPosition(*this, L"DlgSchemeGenStoreyOptions_WndPos");
  // The copies have to be loaded before the base call, which fills the controls from them through
  // DoDataExchange.
  LoadCopies();
  CDialogExt::OnInitDialog();
  // The total height is for display here; the form beside the editor has no such control, hence
  // the test.
  if (CWnd* height = GetDlgItem(IDC_SGSO_HEIGHT)) height->EnableWindow(FALSE);
  EnableCeilingChoice();
  return TRUE;
}

void CDlgSgStoreyOptions::LoadCopies() {
  // The heights are the storey's, whatever riser is current (a scheme without risers too).
  m_storey = ValidStorey() ? m_pScheme->GetStorey(m_nStorey) : tStorey();
  // An invalid position gives a default entry, so that the exchange has values to work on even
  // without a riser.
  m_strang = ValidPosition() ? m_pScheme->GetStorey(m_nStorey).GetStrang(m_nStrang) : tStrang();
}

void CDlgSgStoreyOptions::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // Each of the two heights may reach the amount of the storey height, whose sign does not matter:
  // both 2700 and -2700 allow 0 to 2700. A height of 0 sets no upper bound. The two are checked
  // singly, not as a sum.
  const int most = m_storey.Height != 0 ? std::abs(m_storey.Height) : INT_MAX;
  DDX_Text(pDX, IDC_SGSO_BODENAUFBAU, m_storey.Bodenaufbau);
  DDV_MinMaxInt(pDX, m_storey.Bodenaufbau, 0, most);
  DDX_Text(pDX, IDC_SGSO_ABHANGDECKE, m_storey.Abhangdecke);
  DDV_MinMaxInt(pDX, m_storey.Abhangdecke, 0, most);
  // The exchange works on a local value, so nothing from this edit gets into m_storey.
  int height = m_storey.Height;
  if (GetDlgItem(IDC_SGSO_HEIGHT)) DDX_Text(pDX, IDC_SGSO_HEIGHT, height);
  // "temperaturoptimiert" is the third button of the run; the Smart form has two.
  int run = std::clamp(m_strang.PipesPos[0], 0, m_smart ? 1 : 2);
  DDX_Radio(pDX, IDC_SGSO_PIPES_BOTTOM, run);
  // The clamp makes sure that one of the two buttons is set, whatever value is stored.
  int ceiling = std::clamp(m_strang.PipesPos[1], 0, 1);
  DDX_Radio(pDX, IDC_SGSO_ABOVE_CEILING, ceiling);
  // A mere display leaves m_strang as it was. A stored run of 2 is shown as 1 in the Smart form
  // and becomes 1 in the copy with the next read of the controls.
  if (pDX->m_bSaveAndValidate) {
    m_strang.PipesPos[0] = run;
    m_strang.PipesPos[1] = ceiling;
  }
  // The exchange fails for a control that the window does not have, so the R-90 box is asked for
  // first; the Smart form and the one beside the editor lack it.
  if (GetDlgItem(IDC_SGSO_R90)) DDX_Check(pDX, IDC_SGSO_R90, m_strang.DrawR90);
}

void CDlgSgStoreyOptions::EnableCeilingChoice() {
  // With the temperature-optimized run (2) the place above or below the ceiling is no free choice.
  // This has to be called again after each change of m_strang that is shown.
  const BOOL free = m_strang.PipesPos[0] != 2;
  GetDlgItem(IDC_SGSO_ABOVE_CEILING)->EnableWindow(free);
  GetDlgItem(IDC_SGSO_BELOW_CEILING)->EnableWindow(free);
}

void CDlgSgStoreyOptions::OnPipesRun() {
  // Reading the controls also checks the heights; if one is refused, the message of the check is
  // shown and the run in m_strang stays unprocessed.
  if (!UpdateData(TRUE)) return;
  // SetPipesPos gets the run just read, and the controls are then filled again, so that they show
  // the entry as it left it.
  m_strang.SetPipesPos(m_strang.PipesPos[0]);
  UpdateData(FALSE);
  EnableCeilingChoice();
  if (m_strang.PipesPos[0] == 2)
    kdui::ShowOptionalMessage(this, L"PipesTempOptimized",
                              kdui::Tr(L"Um eine kritische Wärmeübertragung zu verhindern, wird die "
                                       L"temperaturorientierte Leitungsführung empfohlen.\nDie tatsächliche Länge der "
                                       L"Auskühlstrecke soll 8-10x DN betragen."),
                              MB_ICONINFORMATION);
}

void CDlgSgStoreyOptions::Transfer(bool r90) {
  // The controls are read first so that the values on display are transferred, not those of the
  // last load. Entries of the scheme are written at once, and a later Cancel does not take them
  // back.
  if (!UpdateData(TRUE) || !ValidPosition()) return;
  CSgMenu menu;
  menu.Add(L"Strang", kdui::Tr(L"auf alle Geschosse im aktuellen Strang"));
  menu.Add(L"Storey", kdui::Tr(L"auf alle Stränge in diesem Geschoss"));
  menu.Add(L"Scheme", kdui::Tr(L"auf alle Stränge und Geschosse"));
  const CString key = menu.Show(this);
  // An empty key means that nothing was chosen from the menu.
  if (key.IsEmpty()) return;
  for (int s = 0; s < m_pScheme->GetStoreyCount(); ++s) {
    // Each key switches on at most one of the two filters. In a scheme of 4 storeys with 3 risers
    // each, "Strang" reaches 4 entries, "Storey" 3 and "Scheme", which no filter tests, all 12.
    if (key == L"Storey" && s != m_nStorey) continue;
    tStorey& storey = m_pScheme->GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount(); ++r) {
      if (key == L"Strang" && r != m_nStrang) continue;
      tStrang& entry = storey.GetStrang(r);
      // The two buttons transfer separate things: either the R-90 mark or the pipe run with its
      // ceiling choice. The storey heights are not transferred.
      if (r90) {
        entry.DrawR90 = m_strang.DrawR90;
      } else {
        entry.PipesPos[0] = m_strang.PipesPos[0];
        entry.PipesPos[1] = m_strang.PipesPos[1];
      }
    }
  }
}

void CDlgSgStoreyOptions::OnTransfer() { Transfer(false); }
void CDlgSgStoreyOptions::OnTransferR90() { Transfer(true); }

bool CDlgSgStoreyOptions::Apply() {
  // False is returned only for input that the checks refuse, which keeps the dialog open. A storey
  // that is not valid counts as done, so that the form can still be closed.
  if (!UpdateData(TRUE)) return false;
  if (!ValidStorey()) return true;
  tStorey& storey = m_pScheme->GetStorey(m_nStorey);
  // Without a current riser (a storey of a scheme without risers) the storey's heights are kept alone.
  tStrang* entry = ValidPosition() ? &storey.GetStrang(m_nStrang) : nullptr;
  // Unchanged values return early, so that closing with OK alone does not mark the scheme as
  // modified. Without a riser entry the heights alone decide.
  const bool same = storey.Bodenaufbau == m_storey.Bodenaufbau && storey.Abhangdecke == m_storey.Abhangdecke &&
                    storey.Height == m_storey.Height &&
                    (!entry || (entry->PipesPos[0] == m_strang.PipesPos[0] &&
                                entry->PipesPos[1] == m_strang.PipesPos[1] && entry->DrawR90 == m_strang.DrawR90));
  if (same) return true;
  // The edited values only: the whole storey copy would undo a transfer to its other risers.
  storey.Bodenaufbau = m_storey.Bodenaufbau;
  // Height is not written back, as the form merely displays it.
  storey.Abhangdecke = m_storey.Abhangdecke;
  if (entry) {
    entry->PipesPos[0] = m_strang.PipesPos[0];
    entry->PipesPos[1] = m_strang.PipesPos[1];
    entry->DrawR90 = m_strang.DrawR90;
  }
  m_pScheme->SetModified(1);
  return true;
}

void CDlgSgStoreyOptions::OnOK() {
  // The dialog ends only after Apply has accepted the input; otherwise the user can correct it.
  if (Apply()) EndDialog(IDOK);
}

// ---- storey options beside the editor

BEGIN_MESSAGE_MAP(CDlgSgStoreyOptionsOr, CDlgSgStoreyOptions)
ON_MESSAGE(CDlgSgStoreyOptionsOr::kMsgSelect, &CDlgSgStoreyOptionsOr::OnSelectMessage)
ON_MESSAGE(CDlgSgStoreyOptionsOr::kMsgApply, &CDlgSgStoreyOptionsOr::OnApplyMessage)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgStoreyOptionsOr::TemplateOr() { return StoreyTemplate(false, true); }

CDlgSgStoreyOptionsOr::CDlgSgStoreyOptionsOr(CSgFiler* scheme, CWnd* parent) : CDlgSgStoreyOptions(scheme, parent) {
  // The base constructor has already set a modal template; this one replaces it and has to be in
  // place before CreateModeless.
  SetTemplate(TemplateOr());
}

BOOL CDlgSgStoreyOptionsOr::CreateModeless(CWnd* parent) {
  // The window is created from the template set in the constructor; without one the result is
  // FALSE and no window exists.
  const CDialogTemplate* t = GetTemplate();
  return t && CreateIndirect(*t, parent);
}

LRESULT CDlgSgStoreyOptionsOr::OnSelectMessage(WPARAM wParam, LPARAM) {
  // wParam carries the storey index, while the riser comes from the scheme's settings. Without a
  // scheme it becomes -1, which ValidPosition refuses, so the form shows default values.
  m_nStorey = static_cast<int>(wParam);
  m_nStrang = m_pScheme ? m_pScheme->Settings.ActualStrangInd : -1;
  // The copies are overwritten here, so edits not yet applied are lost. A sender that wants to
  // keep them has to send kMsgApply before it selects another storey.
  LoadCopies();
  UpdateData(FALSE);
  EnableCeilingChoice();
  return 0;
}

// The sender gets 1 when the input was accepted, also if nothing had changed, and 0 when a check
// refused it.
LRESULT CDlgSgStoreyOptionsOr::OnApplyMessage(WPARAM, LPARAM) { return Apply() ? 1 : 0; }

// ---- heating riser

CDialogTemplate CDlgSgStrangOptionsHeating::Template() {
  CDialogTemplate t(IDD_SG_STRANGOPTIONS_HEATING, L"Strangoptionen", 250, 150);
  t.GroupBox(IDC_STATIC, L"Auslegungs-Temperaturen (°C)", CRect(5, 5, 245, 32));
  t.EditText(IDC_SGRO_VLTEMP, CRect(12, 15, 60, 27));
  t.LText(IDC_STATIC, L"/", CRect(64, 17, 70, 27));
  t.EditText(IDC_SGRO_RLTEMP, CRect(72, 15, 120, 27));
  t.AutoCheckBox(IDC_SGRO_SINGLEMIXED, L"Separater Abgang am Hauptverteiler", CRect(5, 38, 245, 48));
  t.LText(IDC_STATIC, L"Strangventil", CRect(5, 54, 132, 64));
  t.ComboBox(IDC_SGRO_VALVE, CRect(135, 52, 245, 120));
  t.LText(IDC_STATIC, L"Regelventil im Hauptverteiler", CRect(5, 72, 132, 82));
  t.ComboBox(IDC_SGRO_CONTROLVALVE, CRect(135, 70, 245, 130));
  t.AutoCheckBox(IDC_SGRO_FILTER, L"Schmutzfänger (Rücklauf)", CRect(5, 90, 245, 100));
  t.LText(IDC_STATIC, L"Pumpe im Hauptverteiler", CRect(5, 108, 132, 118));
  t.ComboBox(IDC_SGRO_PUMP, CRect(135, 106, 245, 160));
  OkCancel(t, 250, 128);
  return t;
}

CDlgSgStrangOptionsHeating::CDlgSgStrangOptionsHeating(tStrangData& data, CWnd* parent)
    : CDialogExt(IDD_SG_STRANGOPTIONS_HEATING, parent), m_data(data), m_copy(data) {
  // The controls work on m_copy; m_data is the caller's riser and is written in OnOK alone, so
  // Cancel leaves it as it was.
  SetTemplate(Template());
}

BOOL CDlgSgStrangOptionsHeating::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3101u << 16, kdui::TranslationModule());
  // The riser dialogs share this name, so a position kept under it serves each of them, whatever
  // the net type.
  RememberPosition(*this, L"DlgStrangOptions_WndPos");
  // The lists must be filled before the base call at the end, because the exchange it starts
  // selects entries by index and would find none in an empty list.
  FillCombo(this, IDC_SGRO_VALVE, &SgValveTypeText, 4);
  FillCombo(this, IDC_SGRO_CONTROLVALVE, &SgControlValveText, 3);
  FillCombo(this, IDC_SGRO_PUMP, &SgPumpText, 3);
  return CDialogExt::OnInitDialog();
}

void CDlgSgStrangOptionsHeating::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SGRO_VLTEMP, m_copy.VLTemp);
  DDV_MinMaxDouble(pDX, m_copy.VLTemp, 0.0, kMaxRiserTemperature);
  DDX_Text(pDX, IDC_SGRO_RLTEMP, m_copy.RLTemp);
  // The return temperature is bounded by the flow temperature read just above, so the order of
  // these lines matters: with a flow of 70 a return of 70 passes and 71 is refused.
  DDV_MinMaxDouble(pDX, m_copy.RLTemp, 0.0, m_copy.VLTemp);
  DDX_Check(pDX, IDC_SGRO_SINGLEMIXED, m_copy.SingleMixed);
  DDX_CBIndex(pDX, IDC_SGRO_VALVE, m_copy.ValveType);
  DDX_CBIndex(pDX, IDC_SGRO_CONTROLVALVE, m_copy.ControlValveType);
  DDX_Check(pDX, IDC_SGRO_FILTER, m_copy.Filter);
  DDX_CBIndex(pDX, IDC_SGRO_PUMP, m_copy.PumpMedium);
}

void CDlgSgStrangOptionsHeating::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Just the fields on this form are copied. The rest of the riser, such as its name and section,
  // is not touched by the dialog.
  m_data.SingleMixed = m_copy.SingleMixed;
  m_data.VLTemp = m_copy.VLTemp;
  m_data.RLTemp = m_copy.RLTemp;
  m_data.Filter = m_copy.Filter;
  m_data.ValveType = m_copy.ValveType;
  m_data.ControlValveType = m_copy.ControlValveType;
  m_data.PumpMedium = m_copy.PumpMedium;
  EndDialog(IDOK);
}

// ---- gas riser

CDialogTemplate CDlgSgStrangOptionsGas::Template() {
  CDialogTemplate t(IDD_SG_STRANGOPTIONS_GAS, L"Strangoptionen", 200, 80);
  t.GroupBox(IDC_STATIC, L"Strangventile zeichnen", CRect(5, 5, 195, 52));
  // The order of the three buttons gives the value of CutoffValveType: 0 for no valve, 1 without
  // and 2 with TAE.
  t.AutoRadioButton(IDC_SGRO_CUTOFF_NONE, L"kein Absperrventil", CRect(12, 15, 150, 25), WS_GROUP);
  t.AutoRadioButton(IDC_SGRO_CUTOFF_NOTAE, L"ohne TAE", CRect(12, 26, 150, 36));
  t.AutoRadioButton(IDC_SGRO_CUTOFF_TAE, L"mit TAE", CRect(12, 37, 150, 47));
  OkCancel(t, 200, 60);
  return t;
}

CDlgSgStrangOptionsGas::CDlgSgStrangOptionsGas(tStrangData& data, CWnd* parent)
    : CDialogExt(IDD_SG_STRANGOPTIONS_GAS, parent), m_data(data), m_cutoff(std::clamp(data.CutoffValveType, 0, 2)) {
  // A stored type outside 0 to 2 is clamped to the nearest one, so that one button is set when the
  // dialog opens; the riser itself changes only with OK.
  SetTemplate(Template());
}

BOOL CDlgSgStrangOptionsGas::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3141u << 16, kdui::TranslationModule());
  RememberPosition(*this, L"DlgStrangOptions_WndPos");
  AdjustControlWidths({IDC_SGRO_CUTOFF_NONE, IDC_SGRO_CUTOFF_NOTAE, IDC_SGRO_CUTOFF_TAE});
  return CDialogExt::OnInitDialog();
}

void CDlgSgStrangOptionsGas::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The id is that of the first button of the group; the exchange finds the others by following
  // the group.
  DDX_Radio(pDX, IDC_SGRO_CUTOFF_NONE, m_cutoff);
}

void CDlgSgStrangOptionsGas::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The riser is written after a successful read; until then the choice lives in m_cutoff.
  m_data.CutoffValveType = m_cutoff;
  EndDialog(IDOK);
}

// ---- sewerage stack

CDialogTemplate CDlgSgStrangOptionsSewerage::Template() {
  CDialogTemplate t(IDD_SG_STRANGOPTIONS_SEWERAGE, L"Strangoptionen", 200, 60);
  t.GroupBox(IDC_STATIC, L"Fallleitung", CRect(5, 5, 195, 30));
  t.AutoCheckBox(IDC_SGRO_SERVICEOPENING, L"Reinigungsöffnung zeichnen", CRect(12, 15, 190, 25));
  OkCancel(t, 200, 40);
  return t;
}

CDlgSgStrangOptionsSewerage::CDlgSgStrangOptionsSewerage(tStrangData& data, CWnd* parent)
    : CDialogExt(IDD_SG_STRANGOPTIONS_SEWERAGE, parent), m_data(data), m_opening(data.ServiceOpening) {
  // m_opening is a working copy of the flag; the riser gets it back in OnOK.
  SetTemplate(Template());
}

BOOL CDlgSgStrangOptionsSewerage::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3119u << 16, kdui::TranslationModule());
  RememberPosition(*this, L"DlgStrangOptions_WndPos");
  return CDialogExt::OnInitDialog();
}

void CDlgSgStrangOptionsSewerage::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SGRO_SERVICEOPENING, m_opening);
}

void CDlgSgStrangOptionsSewerage::OnOK() {
  if (!UpdateData(TRUE)) return;
  // This flag is the single value the dialog changes in the riser.
  m_data.ServiceOpening = m_opening;
  EndDialog(IDOK);
}

// ---- drinking-water riser

BEGIN_MESSAGE_MAP(CDlgSgStrangOptionsSanitary, CDialogExt)
ON_BN_CLICKED(IDC_SGRO_PREVIOUS, &CDlgSgStrangOptionsSanitary::OnPrevious)
ON_BN_CLICKED(IDC_SGRO_NEXT, &CDlgSgStrangOptionsSanitary::OnNext)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgStrangOptionsSanitary::Template() {
  CDialogTemplate t(IDD_SG_STRANGOPTIONS_SANITARY, L"Strangoptionen", 230, 130);
  t.PushButton(IDC_SGRO_PREVIOUS, L"<", CRect(5, 5, 20, 17));
  // The label starts empty and is filled by Load with the name of the riser on display.
  t.LText(IDC_SGRO_NAME, L"", CRect(25, 7, 200, 17));
  t.PushButton(IDC_SGRO_NEXT, L">", CRect(205, 5, 220, 17));
  t.GroupBox(IDC_STATIC, L"Strangventile zeichnen", CRect(5, 22, 225, 64));
  t.AutoCheckBox(IDC_SGRO_COLDVALVES, L"Absperrventile für Kaltwasser", CRect(12, 32, 200, 42));
  t.AutoCheckBox(IDC_SGRO_WARMVALVES, L"Absperrventile für Warmwasser", CRect(12, 42, 200, 52));
  t.AutoCheckBox(IDC_SGRO_CIRCVALVES, L"Zirkulationsventile", CRect(12, 52, 200, 62));
  t.GroupBox(IDC_STATIC, L"Zuordnung zu Abgang im Kellerverteiler", CRect(5, 68, 225, 94));
  t.LText(IDC_STATIC, L"Abgang", CRect(12, 79, 60, 89));
  t.ComboBox(IDC_SGRO_OUTLET, CRect(70, 77, 130, 150));
  OkCancel(t, 230, 110);
  return t;
}

CDlgSgStrangOptionsSanitary::CDlgSgStrangOptionsSanitary(CSgFiler* scheme, int strang, CWnd* parent)
    : CDialogExt(IDD_SG_STRANGOPTIONS_SANITARY, parent), m_pScheme(scheme), m_nStrang(strang) {
  // Unlike the other riser dialogs this one takes the whole scheme and an index, as it can step
  // through the risers and offers their outlets.
  SetTemplate(Template());
}

BOOL CDlgSgStrangOptionsSanitary::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3118u << 16, kdui::TranslationModule());
  RememberPosition(*this, L"DlgStrangOptions_WndPos");
  AdjustControlWidths({IDC_SGRO_COLDVALVES, IDC_SGRO_WARMVALVES, IDC_SGRO_CIRCVALVES});
  auto* outlets = static_cast<CComboBox*>(GetDlgItem(IDC_SGRO_OUTLET));
  // Entry i belongs to riser i but shows i + 1, so index 0 reads "1". The list stays empty without
  // a scheme.
  for (int i = 0; m_pScheme && i < m_pScheme->GetStrangCount(); ++i) {
    CString number;
    number.Format(L"%i", i + 1);
    outlets->AddString(number);
  }
  CDialogExt::OnInitDialog();
  // Load comes after the base call, whose exchange still shows the members' initial values; it
  // then puts the riser's name, valves and outlet into the controls.
  Load();
  return TRUE;
}

void CDlgSgStrangOptionsSanitary::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The indices must match those of tStrangData::Valves, which Load and Save copy as a block: 0
  // cold, 1 warm, 2 circulation.
  DDX_Check(pDX, IDC_SGRO_COLDVALVES, m_valves[0]);
  DDX_Check(pDX, IDC_SGRO_WARMVALVES, m_valves[1]);
  DDX_Check(pDX, IDC_SGRO_CIRCVALVES, m_valves[2]);
  DDX_CBIndex(pDX, IDC_SGRO_OUTLET, m_outlet);
}

void CDlgSgStrangOptionsSanitary::Load() {
  if (!m_pScheme || !m_pScheme->IsValidStrang(m_nStrang)) return;
  const tStrangData& d = m_pScheme->GetStrangData(m_nStrang);
  std::copy(d.Valves, d.Valves + 3, m_valves);
  // An outlet number that is no valid riser stands for the riser's own outlet. Riser 2 with -1 is
  // shown as "3", and Save turns that choice back into -1.
  m_outlet = m_pScheme->IsValidStrang(d.OutletNr) ? d.OutletNr : m_nStrang;
  SetDlgItemText(IDC_SGRO_NAME, d.Name);
  UpdateData(FALSE);
}

bool CDlgSgStrangOptionsSanitary::Save() {
  // False means that the controls could not be read. A missing scheme or riser gives true, so the
  // dialog can be closed with nothing written.
  if (!UpdateData(TRUE)) return false;
  if (!m_pScheme || !m_pScheme->IsValidStrang(m_nStrang)) return true;
  tStrangData& d = m_pScheme->GetStrangData(m_nStrang);
  std::copy(m_valves, m_valves + 3, d.Valves);
  // Fed from another riser's outlet of the basement manifold; its own is none.
  d.OutletNr = m_outlet != m_nStrang && m_pScheme->IsValidStrang(m_outlet) ? m_outlet : -1;
  return true;
}

void CDlgSgStrangOptionsSanitary::Step(int by) {
  // The riser on display is saved before the change, so its edits reach the scheme on stepping and
  // stay there even if the dialog is cancelled later.
  if (!Save() || !m_pScheme) return;
  // Stepping stops at both ends and does not wrap around. The inner max keeps the upper bound of
  // the clamp from falling below 0 in a scheme without risers.
  const int next = std::clamp(m_nStrang + by, 0, std::max(0, m_pScheme->GetStrangCount() - 1));
  if (next == m_nStrang) return;
  m_nStrang = next;
  Load();
}

void CDlgSgStrangOptionsSanitary::OnPrevious() { Step(-1); }
void CDlgSgStrangOptionsSanitary::OnNext() { Step(1); }

void CDlgSgStrangOptionsSanitary::OnOK() {
  // Risers left by stepping are saved already, so OK has just the current one to write.
  if (Save()) EndDialog(IDOK);
}

INT_PTR SgShowStrangOptions(CSgFiler& scheme, int strang, CWnd* parent) {
  // An invalid riser, like a net type without a dialog below, gives the same result as a cancelled
  // dialog.
  if (!scheme.IsValidStrang(strang)) return IDCANCEL;
  switch (scheme.GetNetType()) {
    case NetHeating: {
      // The dialog holds on to the scheme's own riser data while it runs modally; its OnOK writes
      // straight into it.
      CDlgSgStrangOptionsHeating dlg(scheme.GetStrangData(strang), parent);
      return dlg.DoModal();
    }
    case NetGas: {
      CDlgSgStrangOptionsGas dlg(scheme.GetStrangData(strang), parent);
      return dlg.DoModal();
    }
    case NetSewerage: {
      CDlgSgStrangOptionsSewerage dlg(scheme.GetStrangData(strang), parent);
      return dlg.DoModal();
    }
    case NetSanitary: {
      // IDCANCEL from this dialog does not prove that nothing has changed, since stepping to
      // another riser saves the one before.
      CDlgSgStrangOptionsSanitary dlg(&scheme, strang, parent);
      return dlg.DoModal();
    }
    default: return IDCANCEL;
  }
}
