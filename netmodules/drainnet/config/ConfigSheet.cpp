// The drainage configuration sheet and its general and EN 12056 pages.
#include "drainnet/ConfigSheet.h"

#include <afx/ui/controls.h>
#include <afx/ui/dialog.h>
#include <afx/ui/winuser.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LayerDialog.h>
#include <netframework/ModuleImages.h>
#include <netframework/PfeilDlg.h>
#include <netframework/PfeilSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/SnipFlowsDlg.h>
#include <netframework/model/SnipGebaeude.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <afx/path.h>
#include <corebase/DllModule.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxNetTecManager.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>
#include <cmath>
#include <cwchar>

#include "drainnet/AWFormteil.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/C3806ConfigDlg.h"
#include "drainnet/DrainModule.h"
#include "drainnet/MaterialPage.h"
#include "netmodel/vxNetContainer.h"

namespace {

CString CfgText(const wchar_t* text) { return TranslateModuleText(text); }

CADWrapper* CfgCad() { return CadInterface::Get(); }

// Without a CAD connection the host counts as a full editor, so the sheet offers its complete set
// of pages.
HostKind CfgHostKind() {
  CADWrapper* cad = CfgCad();
  return cad ? cad->getHostKind() : HostKind::Editor;
}

// Two decimals for display: the 10 degree slope of 17.6327 cm/m appears as 17.63.
double CfgRound2(double v) { return std::round(v * 100.0) / 100.0; }

// The network state falls to `to` when it is higher.
void CfgLowerNetState(int to) {
  // Lowers the state and never raises it: from 3 with to = 1 it becomes 1, while 0 stays 0.
  if (C12056Config* c = GetAwConfig())
    if (c->netState > to) c->netState = to;
}

void CfgEnable(CWnd& page, int id, bool on) {
  // The null test lets callers name a control that the page's template does not hold.
  if (CWnd* w = page.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CfgShow(CWnd& page, int id, bool on) {
  if (CWnd* w = page.GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The technical-data records that hold WC presets.
constexpr const wchar_t* kWcPresetRecords[] = {L"S_76",      L"S_77",      L"S_168",   L"EN806_76", L"EN806_77",
                                               L"EN806_168", L"EN806_169", L"SNIP_17", L"SNIP_18"};

// Whether a file named `key`, with any extension, lies in the folder.
bool CfgFolderHoldsKey(const CString& folder, const CString& key) {
  // Looks at the folder's direct entries and compares names without extension and case. A missing
  // or unreadable folder sets the error code, which ends the loop and gives false instead of an
  // exception.
  if (folder.IsEmpty() || key.IsEmpty()) return false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(AfxNativePath(folder), ec), end; !ec && it != end; it.increment(ec))
    if (CString(it->path().stem().c_str()).CompareNoCase(key) == 0) return true;
  return false;
}

// Field order is flush volume, DU, continuous flow, DN. These presets are used when the technical
// data yields none, so the combo has entries in that case too.
constexpr WcPreset kDefaultWcPresets[] = {
    {4.0, 1.8, 0.0, 80}, {4.5, 1.8, 0.0, 80}, {6.0, 2.0, 0.0, 80}, {7.5, 2.0, 0.0, 80}, {9.0, 2.5, 0.0, 100}};

}  // namespace

// ---- the page frame

IMPLEMENT_DYNAMIC(CHelpPropertyPage, CPropertyPage)

CHelpPropertyPage::CHelpPropertyPage(UINT nIDTemplate, int helpTopic)
    : CPropertyPage(nIDTemplate), m_helpTopic(helpTopic) {}

// Handles the page's own help button and opens the topic given to the constructor. Returning TRUE
// stops further handling of the command even without a CAD connection.
BOOL CHelpPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDHELP && HIWORD(wParam) == BN_CLICKED) {
    if (CADWrapper* cad = CfgCad()) cad->openHelpTopic(m_helpTopic);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// A round trip through the controls: validate and read, then write back. The write-back is what
// runs a page's display logic, such as enabling fields or rounding numbers. When validation fails
// nothing is written back, so the user's faulty text remains visible.
bool CHelpPropertyPage::refresh() {
  if (!UpdateData(TRUE)) return false;
  UpdateData(FALSE);
  return true;
}

// ---- helpers of the EN 12056 page

void FillGebaeudeCombo(CComboBox& combo, int standard, int building) {
  // The type number travels as item data, because the position in the list says nothing about the
  // type: names that are empty are skipped and the order differs by standard. Readers of the
  // selection must use GetItemData.
  combo.ResetContent();
  auto add = [&](int type, const CString& name) {
    if (name.IsEmpty()) return;
    const int at = combo.AddString(name);
    combo.SetItemData(at, static_cast<DWORD_PTR>(type));
  };
  if (standard != 3) {
    for (int type = 1; type <= 12; ++type) add(type, GetGebaeudetypName(type, false));
    // Standards 0 and 2 offer two further types, with 14 listed before 13; standard 1 ends at 12.
    if (standard == 0 || standard == 2) {
      add(14, GetGebaeudetypName(14, false));
      add(13, GetGebaeudetypName(13, false));
    }
  } else {
    // The project's own buildings come first, followed by the built-in range and the single type
    // 270. A type from 200 to 269 is listed just when it is the current one, so an existing
    // setting stays selectable without being offered anew.
    if (const C12056Config* settings = GetAwConfig()) {
      CSnipGebaeudeListe own{CString()};
      own.readFromString(settings->snipUserBuildingsText);
      for (int i = 0; i < own.getCount(); ++i) add(own.getAt(i).number, GetSnipGebaeudeName(own.getAt(i).number));
    }
    for (int type = 300; type <= 349; ++type) add(type, GetSnipGebaeudeName(type));
    add(270, GetGebaeudetypName(270, false));
    if (building >= 200 && building <= 269) add(building, GetGebaeudetypName(building, false));
  }
  // A building that is not on the list selects the first entry. The function does not report this,
  // so the caller has to read the selection back.
  int selected = 0;
  for (int i = 0; i < combo.GetCount(); ++i)
    if (static_cast<int>(combo.GetItemData(i)) == building) selected = i;
  if (combo.GetCount() > 0) combo.SetCurSel(selected);
}

// The four slopes in cm/m are, in order, ground pipes, collecting pipes, rainwater connections and
// rainwater downpipe offsets; callers must keep this order. Standards 0 to 2 overwrite them.
void ResetSlopesForStandard(int standard, double slopes[4]) {
  switch (standard) {
    case 0:
      slopes[0] = slopes[1] = slopes[2] = 0.5;
      // A 10 degree incline expressed in cm per metre: tan(10°) is 0.17633, times 100 gives about
      // 17.63.
      slopes[3] = std::tan(10.0 * M_PI / 180.0) * 100.0;
      break;
    case 1:
    case 2:
      slopes[0] = slopes[1] = 1.0;
      slopes[2] = 0.5;
      slopes[3] = 1.0;
      break;
    default:
      // The remaining standards keep the user's slopes and just lift those below 0.2, so 0.1
      // becomes 0.2 and 0.7 stays.
      for (int i = 0; i < 4; ++i) slopes[i] = std::max(slopes[i], 0.2);
      break;
  }
}

// ---- the EN 12056 page

IMPLEMENT_DYNAMIC(C12056ConfigDlg, CHelpPropertyPage)

BEGIN_MESSAGE_MAP(C12056ConfigDlg, CHelpPropertyPage)
ON_CBN_SELCHANGE(C12056ConfigDlg::IDC_STANDARD, &C12056ConfigDlg::OnStandardChanged)
ON_CBN_SELCHANGE(C12056ConfigDlg::IDC_BUILDING, &C12056ConfigDlg::OnBuildingChanged)
ON_CBN_SELENDOK(C12056ConfigDlg::IDC_WC_PRESET, &C12056ConfigDlg::OnPresetChosen)
ON_BN_CLICKED(C12056ConfigDlg::IDC_IGNORE, &C12056ConfigDlg::OnIgnoreClicked)
ON_BN_CLICKED(C12056ConfigDlg::IDC_FILL_PLUS, &C12056ConfigDlg::OnCheckClicked)
ON_BN_CLICKED(C12056ConfigDlg::IDC_FILL_SHAFT, &C12056ConfigDlg::OnCheckClicked)
ON_BN_CLICKED(C12056ConfigDlg::IDC_SET_MIN, &C12056ConfigDlg::OnCheckClicked)
ON_BN_CLICKED(C12056ConfigDlg::IDC_1DN, &C12056ConfigDlg::OnCheckClicked)
ON_BN_CLICKED(C12056ConfigDlg::IDC_BRANCH, &C12056ConfigDlg::OnBranchClicked)
ON_BN_CLICKED(C12056ConfigDlg::IDC_WC_ASSIGN, &C12056ConfigDlg::OnEditLeft)
ON_BN_CLICKED(C12056ConfigDlg::IDC_SNIP, &C12056ConfigDlg::OnSnipFlows)
ON_BN_CLICKED(C12056ConfigDlg::IDC_SNIP_TEMPLATES, &C12056ConfigDlg::OnSnipTemplates)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_WC_FLUSH, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_WC_DU, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_WC_DN, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_GRUND, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_SAMMEL, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_RW_CONN, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_RW_OFFSET, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_FILLING, &C12056ConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(C12056ConfigDlg::IDC_K, &C12056ConfigDlg::OnEditLeft)
END_MESSAGE_MAP()

C12056ConfigDlg::C12056ConfigDlg() : CHelpPropertyPage(IDD, 0x271B0000) {
  // The page is built from an in-memory template instead of a resource. The control ids here have
  // to agree with the message map and DoDataExchange; plain captions share IDC_STATIC because
  // nothing addresses them later.
  CDialogTemplate t(IDD, CfgText(L"Entw\u00e4sserung"), 360, 258);
  t.GroupBox(IDC_STATIC, CfgText(L"Verfahren"), CRect(7, 4, 353, 24))
      .ComboBox(IDC_STANDARD, CRect(12, 11, 200, 100))
      .ComboBox(IDC_SYSTEM, CRect(210, 11, 348, 80))
      .LText(IDC_STATIC, CfgText(L"Geb\u00e4ude"), CRect(7, 30, 60, 40))
      .ComboBox(IDC_BUILDING, CRect(64, 28, 226, 140))
      .LText(IDC_K_LABEL, CfgText(L"Abflusskennzahl"), CRect(230, 30, 310, 40))
      .EditText(IDC_K, CRect(314, 28, 353, 40))
      .PushButton(IDC_SNIP, L"...", CRect(230, 28, 246, 40))
      .PushButton(IDC_SNIP_TEMPLATES, L"+", CRect(248, 28, 264, 40))
      .AutoCheckBox(IDC_BRANCH, CfgText(L"Alle Abzweige haben einen Innenradius"), CRect(7, 46, 353, 56))
      .AutoCheckBox(IDC_FILL_PLUS, CfgText(L"Grundleitungen hinter Hebeanlagen mit erh\u00f6htem F\u00fcllgrad"),
                    CRect(7, 58, 353, 68))
      .AutoCheckBox(IDC_FILL_SHAFT, CfgText(L"Grundleitungen hinter offenem Schacht mit erh\u00f6htem F\u00fcllgrad"),
                    CRect(7, 70, 353, 80))
      .AutoCheckBox(IDC_IGNORE, CfgText(L"Gezeichnete Gef\u00e4lle ignorieren"), CRect(7, 82, 353, 92))
      .AutoCheckBox(IDC_SET_MIN, CfgText(L"Wenn gezeichnete Gef\u00e4lle zu klein, Mindestgef\u00e4lle einsetzen"),
                    CRect(7, 94, 353, 104))
      .AutoCheckBox(IDC_1DN,
                    CfgText(L"Bei au\u00dfenliegenden Grundleitungen ein Mindestgef\u00e4lle ab 1:DN zulassen"),
                    CRect(7, 106, 353, 116))
      .GroupBox(IDC_STATIC, CfgText(L"Mindestgef\u00e4lle [cm/m]"), CRect(7, 120, 353, 172))
      .LText(IDC_STATIC, CfgText(L"Grundleitungen"), CRect(12, 130, 110, 140))
      .EditText(IDC_GRUND, CRect(114, 128, 160, 140))
      .LText(IDC_STATIC, CfgText(L"Sammelleitungen"), CRect(12, 142, 110, 152))
      .EditText(IDC_SAMMEL, CRect(114, 140, 160, 152))
      .LText(IDC_STATIC, CfgText(L"RW-Anschlussleitungen"), CRect(12, 154, 110, 164))
      .EditText(IDC_RW_CONN, CRect(114, 152, 160, 164))
      .LText(IDC_STATIC, CfgText(L"RW-Fallleitungsverziehung"), CRect(170, 130, 290, 140))
      .EditText(IDC_RW_OFFSET, CRect(294, 128, 348, 140))
      .LText(IDC_STATIC, CfgText(L"F\u00fcllungsgrad RW-Fallleitungen"), CRect(170, 146, 290, 156))
      .EditText(IDC_FILLING, CRect(294, 144, 348, 156))
      .GroupBox(IDC_STATIC, CfgText(L"WC-Voreinstellungen"), CRect(7, 176, 353, 238))
      .LText(IDC_STATIC, CfgText(L"Einstellung f\u00fcr neue WCs"), CRect(12, 186, 120, 196))
      .ComboBox(IDC_WC_PRESET, CRect(124, 184, 348, 260))
      .LText(IDC_STATIC, CfgText(L"Vorgabe-Sp\u00fclmenge [l]"), CRect(12, 202, 110, 212))
      .EditText(IDC_WC_FLUSH, CRect(114, 200, 160, 212))
      .LText(IDC_STATIC, CfgText(L"Vorgabe-DN"), CRect(170, 202, 240, 212))
      .EditText(IDC_WC_DN, CRect(244, 200, 290, 212))
      .LText(IDC_STATIC, CfgText(L"Vorgabe-DU [l/s]"), CRect(12, 218, 110, 228))
      .EditText(IDC_WC_DU, CRect(114, 216, 160, 228))
      .AutoCheckBox(IDC_WC_ASSIGN, CfgText(L"Werte verfahrensunabh\u00e4ngig zuweisen"), CRect(170, 218, 348, 228))
      .PushButton(IDHELP, CfgText(L"Hilfe"), CRect(303, 242, 353, 256));
  SetTemplate(t);
}

// The base call runs first because its data exchange attaches the combo members to their windows;
// filling a combo before that would have no window to work on. The settings are copied into the
// page's members next, since the presets and buildings depend on the standard, and the final
// UpdateData shows the result.
BOOL C12056ConfigDlg::OnInitDialog() {
  CHelpPropertyPage::OnInitDialog();
  if (const C12056Config* c = GetAwConfig()) {
    building = c->gebaeude;
    k = c->gebaeudeFaktor;
    wcFlush = c->spuelmenge;
    wcDu = c->vorgWcDu;
    wcDn = c->vorgWcDn;
    wcAssign = c->vorgWcZuweisung;
    branch = c->abzweigTyp;
    fillPlus = c->fuellPlus;
    fillShaft = c->fuellPlusSchacht;
    ignoreSlopes = c->gefIgnor;
    setMin = c->setGefMin;
    allow1Dn = c->gef1DnErlaubt;
    filling = c->fuellungsgrad;
    slopes[0] = c->gefMinGrund;
    slopes[1] = c->gefMinSammel;
    slopes[2] = c->gefMinSaEaRw;
    slopes[3] = c->gefMinFvRw;
    standard = c->verfahren;
  }
  CfgEnable(*this, IDC_IGNORE, CfgHostKind() != HostKind::Editorless);
  fillWcPresetCombo();
  m_systemCombo.ResetContent();
  for (const wchar_t* s : {L"System I", L"System II", L"System III", L"System IV"}) m_systemCombo.AddString(CfgText(s));
  m_systemCombo.SetCurSel(0);
  // The system choice is filled and then hidden, so it takes no input on this page.
  m_systemCombo.ShowWindow(SW_HIDE);
  m_standardCombo.ResetContent();
  int selected = 0;
  for (int s = 0; s <= 3; ++s) {
    const int at = m_standardCombo.AddString(GetAwNormName(s));
    m_standardCombo.SetItemData(at, static_cast<DWORD_PTR>(s));
    // The position returned by AddString is kept, not the loop counter, and the standard itself is
    // stored as item data.
    if (s == standard) selected = at;
  }
  m_standardCombo.SetCurSel(selected);
  fillBuildingCombo();
  UpdateData(FALSE);
  return TRUE;
}

// Reads the selection back because the current building may not exist under the new standard. Type
// 13 chosen under standard 0 is missing under standard 1; the combo then selects its first entry,
// and building must follow or the page would save a type it does not show.
void C12056ConfigDlg::fillBuildingCombo() {
  FillGebaeudeCombo(m_buildingCombo, standard, building);
  const int at = m_buildingCombo.GetCurSel();
  if (at >= 0) building = static_cast<int>(m_buildingCombo.GetItemData(at));
}

// Collects presets in three stages: the WC records in the standard's own file, the same records in
// whichever loaded file has them, and finally the built-in list. The second stage runs when the
// first found no record. The result is rebuilt from nothing on each call, so it follows a change
// of the standard.
void C12056ConfigDlg::buildWcPresets() {
  presets.RemoveAll();
  // The WC records of the standard's technical data, when a file of its key is shipped: the
  // module data folder first, then the picture folder, where older installations keep theirs.
  const CString key = GetAwNormKey(standard);
  vxNetTecManager* store = GetTecManager();
  CDllModule* module = GetModuleObject();
  if (store &&
      (CfgFolderHoldsKey(GetModuleDataFolder(module), key) || CfgFolderHoldsKey(GetModuleImageFolder(), key))) {
    if (!store->isLoaded()) store->loadFiles();
    std::vector<vxNetTecData*> records;
    if (vxNetTecFile* own = store->findTecFile(key))
      for (const wchar_t* name : kWcPresetRecords)
        if (vxNetTecData* r = own->findNumber(name)) records.push_back(r);
    if (records.empty())
      for (const wchar_t* name : kWcPresetRecords)
        for (int f = 0; f < store->getFileCount(); ++f)
          if (vxNetTecData* r = store->getFile(f) ? store->getFile(f)->findNumber(name) : nullptr) {
            records.push_back(r);
            break;
          }
    for (vxNetTecData* record : records) {
      // A temporary discharge point parses the rows, so the page and the component share one
      // reading of the preset lists. It is created anew per record, because takePresetList writes
      // by position and a second record would overwrite the first one's entries. Refusal texts
      // gathered in it vanish with it.
      Verbraucher scratch{CString()};
      scratch.getPresets().RemoveAll();
      for (const vxTecRow* row = record->getFirstAttribute(); row; row = record->getNextAttribute())
        if (!row->getValue().IsEmpty()) scratch.takePresetList(row->getTag(), row->getValue());
      for (const WcPreset& p : scratch.getPresets()) {
        bool known = false;
        // Records often repeat a combination; the tolerant comparison keeps one entry for each.
        for (INT_PTR i = 0; i < presets.GetSize() && !known; ++i) known = presets[i] == p;
        if (!known) presets.Add(p);
      }
    }
  }
  if (presets.GetSize() == 0)
    for (const WcPreset& p : kDefaultWcPresets) presets.Add(p);
}

// Selects the first preset whose flush volume fits the current setting; DU and DN are not
// compared. Without a match the first entry is displayed, but the page's own values are not
// changed by that.
void C12056ConfigDlg::fillWcPresetCombo() {
  buildWcPresets();
  m_presetCombo.ResetContent();
  int selected = -1;
  int widest = 0;
  for (INT_PTR i = 0; i < presets.GetSize(); ++i) {
    const WcPreset& p = presets[i];
    const CString text = FormatText(CfgText(L"DN%4d, Sp\u00fclmenge %.1f l, DU %.1f l/s"), p.dn, p.spuelmenge, p.du);
    const int at = m_presetCombo.AddString(text);
    // The index into presets is stored with the entry, and OnPresetChosen uses it to get back to
    // the full values. The two lists therefore have to be rebuilt together.
    m_presetCombo.SetItemData(at, static_cast<DWORD_PTR>(i));
    widest = std::max(widest, text.GetLength());
    if (selected < 0 && std::fabs(p.spuelmenge - wcFlush) < 0.001) selected = at;
  }
  // Estimates the drop-down width at 7 pixels per character of the longest entry, so 40 characters
  // give 280.
  m_presetCombo.SetDroppedWidth(static_cast<UINT>(widest * 7));
  if (m_presetCombo.GetCount() > 0) m_presetCombo.SetCurSel(selected < 0 ? 0 : selected);
}

// Sets visibility and enabling from the standard and the building, and also changes page values
// that the standard rules out. It has to run before the values are written to the controls, or the
// screen would show the old ones.
void C12056ConfigDlg::updateControls(int s) {
  CfgShow(*this, IDC_SNIP, s == 3);
  CfgShow(*this, IDC_SNIP_TEMPLATES, s == 3);
  // The field is shown for standards other than 3, but accepts input just for building 12, whose
  // factor is the user's own. For the other buildings it displays a fixed value.
  CfgShow(*this, IDC_K, s != 3 || building == 12);
  CfgEnable(*this, IDC_K, building == 12 && s != 3);
  CfgEnable(*this, IDC_K_LABEL, s != 3);
  // Enabled first and then disabled by standard, so fields switched off under standard 2 or 3 come
  // back after a change to 0 or 1.
  for (const int id : std::initializer_list<int>{IDC_FILL_PLUS, IDC_FILL_SHAFT, IDC_FILLING, IDC_1DN})
    CfgEnable(*this, id, true);
  if (s == 2)
    for (const int id : std::initializer_list<int>{IDC_FILL_PLUS, IDC_FILL_SHAFT, IDC_FILLING})
      CfgEnable(*this, id, false);
  if (s == 3) {
    for (const int id : std::initializer_list<int>{IDC_FILL_PLUS, IDC_FILL_SHAFT, IDC_FILLING, IDC_1DN})
      CfgEnable(*this, id, false);
    allow1Dn = 0;
  }
  // Under these two standards the raised filling is dropped and the degree is fixed at 0.33. As
  // the members themselves are changed, switching back does not restore the earlier values.
  if (s == 2 || s == 3) {
    fillPlus = fillShaft = 0;
    filling = 0.33;
  }
  // Replacing drawn slopes that are too small has no meaning while drawn slopes are ignored.
  CfgEnable(*this, IDC_SET_MIN, ignoreSlopes == 0);
}

// Writing to the controls and reading from them are separate branches, because several fields show
// something other than the stored value: a rounded slope, or a factor belonging to the building.
// When reading, input goes into local variables first, so a value refused by a DDV check does not
// reach the page's member.
void C12056ConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CHelpPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STANDARD, m_standardCombo);
  DDX_Control(pDX, IDC_BUILDING, m_buildingCombo);
  DDX_Control(pDX, IDC_WC_PRESET, m_presetCombo);
  DDX_Control(pDX, IDC_SYSTEM, m_systemCombo);
  if (!pDX->m_bSaveAndValidate) {
    updateControls(standard);
    double shownFilling = standard == 3 ? 0.33 : filling;
    double shownK = standard == 3 ? 1.0 : building == 12 ? k : 0.0;
    // A confirmed standard switch is applied at once, so the settings' standard is the page's.
    if (standard != 3 && building != 12)
      if (const C12056Config* c = GetAwConfig()) shownK = c->getAbflusskennzahl(building);
    DDX_Text(pDX, IDC_K, shownK);
    DDX_Text(pDX, IDC_FILLING, shownFilling);
    for (int i = 0; i < 4; ++i) {
      double shown = CfgRound2(slopes[i]);
      // The fourth slope's control id lies one further on, at IDC_GRUND + 4, so the index has to
      // skip one id. The reading branch computes the id the same way, and the ids must keep this
      // layout.
      DDX_Text(pDX, IDC_GRUND + i + (i == 3 ? 1 : 0), shown);
    }
    DDX_Text(pDX, IDC_WC_FLUSH, wcFlush);
    DDX_Text(pDX, IDC_WC_DU, wcDu);
    DDX_Text(pDX, IDC_WC_DN, wcDn);
  } else {
    if (building == 12) {
      double typed = k;
      DDX_Text(pDX, IDC_K, typed);
      DDV_MinMaxDouble(pDX, typed, 0.0, 2.0);
      // Under standard 3 the field shows 1.0 instead of k; without this test that display value
      // would be taken as input and overwrite the user's factor.
      if (standard != 3 && std::fabs(typed - k) > 1e-12) {
        k = typed;
        pageChanged();
      }
    }
    double flush = wcFlush, du = wcDu;
    int dn = wcDn;
    DDX_Text(pDX, IDC_WC_FLUSH, flush);
    DDV_MinMaxDouble(pDX, flush, 0.0, 100000.0);
    DDX_Text(pDX, IDC_WC_DN, dn);
    DDV_MinMaxInt(pDX, dn, 0, 6400);
    DDX_Text(pDX, IDC_WC_DU, du);
    DDV_MinMaxDouble(pDX, du, 0.0, 100000.0);
    // Compared before the members are assigned, since afterwards there would be no difference to
    // see. The page is marked as changed once, whichever of the three values differs.
    if (std::fabs(flush - wcFlush) > 0.0001 || std::fabs(du - wcDu) > 0.0001 || dn != wcDn) pageChanged();
    if (std::fabs(flush - wcFlush) > 0.0001) wcFlush = flush;
    if (std::fabs(du - wcDu) > 0.0001) wcDu = du;
    wcDn = dn;
    const double highest[4] = {10.0, 10.0, 10.0, 10000.0};
    for (int i = 0; i < 4; ++i) {
      double typed = slopes[i];
      const int id = IDC_GRUND + i + (i == 3 ? 1 : 0);
      DDX_Text(pDX, id, typed);
      DDV_MinMaxDouble(pDX, typed, 0.5, highest[i]);
      // Compares with the rounded number that was on screen. A stored 17.6327 shown as 17.63 and
      // left alone reads back as 17.63, counts as unchanged and keeps its full precision.
      if (std::fabs(typed - CfgRound2(slopes[i])) > 0.01) {
        slopes[i] = typed;
        pageChanged();
      }
    }
    // The degree of filling is read for standards 0 and 1 alone; updateControls fixes it at 0.33
    // for standards 2 and 3 and disables the field.
    if (standard == 0 || standard == 1) {
      double typed = filling;
      DDX_Text(pDX, IDC_FILLING, typed);
      DDV_MinMaxDouble(pDX, typed, 0.2, 0.33);
      if (std::fabs(typed - filling) > 0.01) {
        filling = typed;
        pageChanged();
      }
    }
  }
  DDX_Check(pDX, IDC_WC_ASSIGN, wcAssign);
  DDX_Check(pDX, IDC_BRANCH, branch);
  DDX_Check(pDX, IDC_FILL_PLUS, fillPlus);
  DDX_Check(pDX, IDC_FILL_SHAFT, fillShaft);
  DDX_Check(pDX, IDC_IGNORE, ignoreSlopes);
  DDX_Check(pDX, IDC_SET_MIN, setMin);
  DDX_Check(pDX, IDC_1DN, allow1Dn);
}

// Moves the page's values into the settings after a last validation; a refused input returns FALSE
// and leaves the settings as they were. The settings are saved to the drawing here, so the changes
// hold from this point on.
BOOL C12056ConfigDlg::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  if (C12056Config* c = GetAwConfig()) {
    c->gebaeude = building;
    c->gebaeudeFaktor = k;
    c->verfahren = standard;
    c->abzweigTyp = branch;
    c->gefIgnor = ignoreSlopes;
    c->setGefMin = setMin;
    c->gefMinGrund = slopes[0];
    c->gefMinSammel = slopes[1];
    c->gefMinSaEaRw = slopes[2];
    c->gefMinFvRw = slopes[3];
    c->gef1DnErlaubt = allow1Dn;
    c->fuellPlus = fillPlus;
    c->fuellPlusSchacht = fillShaft;
    c->fuellungsgrad = filling;
    // A calculated network no longer matches the new settings, so its state falls to 1 at most; a
    // lower state stays.
    CfgLowerNetState(1);
    c->vorgWcDn = wcDn;
    c->vorgWcDu = wcDu;
    c->spuelmenge = wcFlush;
    c->vorgWcZuweisung = wcAssign;
    c->saveToDrawing();
  }
  return CHelpPropertyPage::OnApply();
}

// Asks before switching, since the change resets slopes, buildings and WC presets. A confirmed
// change is applied and saved immediately, so cancelling the sheet afterwards does not bring the
// old standard back.
void C12056ConfigDlg::OnStandardChanged() {
  const int at = m_standardCombo.GetCurSel();
  if (at < 0) return;
  const int chosen = static_cast<int>(m_standardCombo.GetItemData(at));
  if (chosen == standard) return;
  const CString question = FormatText(CfgText(L"Soll das Verfahren von 1!%s zu 2!%s ge\u00e4ndert werden?"),
                                      GetAwNormName(standard), GetAwNormName(chosen));
  if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    int old = 0;
    // The combo already shows the new choice when the question appears, so a refusal has to look
    // up the old standard by its item data and select it again.
    for (int i = 0; i < m_standardCombo.GetCount(); ++i)
      if (static_cast<int>(m_standardCombo.GetItemData(i)) == standard) old = i;
    m_standardCombo.SetCurSel(old);
    UpdateData(FALSE);
    return;
  }
  standard = chosen;
  ResetSlopesForStandard(standard, slopes);
  fillBuildingCombo();
  fillWcPresetCombo();
  pageChanged();
  // Must come before OnApply, which starts by reading the controls. Without it the old slopes
  // still on screen would be read back over the newly reset ones.
  UpdateData(FALSE);
  OnApply();
}

// Edits the flow data of the chosen building. Building 12 is left out. An accepted edit goes
// straight into the settings in memory, not into page members, and reaches the drawing with the
// next saveToDrawing.
void C12056ConfigDlg::OnSnipFlows() {
  if (!UpdateData(TRUE) || building == 12) return;
  SNiP_GebaudeDaten record;
  GetSnipGebaeudeDaten(building, record);
  record.number = building;
  CSnipFlowsDlg dlg(this, record);
  C12056Config* settings = GetAwConfig();
  // The built-in types keep their values; the own building and the project's buildings take the edit.
  if (dlg.DoModal() == IDOK && settings) {
    // Type 270 has its own text in the settings, while a project building is replaced within the
    // stored list. For other types the edited record is simply dropped.
    if (building == 270) {
      settings->snipValuesText = record.toText();
    } else if (IsSnipUserBuilding(building)) {
      CSnipGebaeudeListe project{CString()};
      project.readFromString(settings->snipUserBuildingsText);
      if (project.replaceByNumber(record)) settings->snipUserBuildingsText = project.writeToString();
    }
  }
  fillBuildingCombo();
  UpdateData(FALSE);
}

// The building list is filled again after the dialog is confirmed, because names may have been
// added or removed; fillBuildingCombo also settles on a valid type if the current one is gone.
void C12056ConfigDlg::OnSnipTemplates() {
  if (!UpdateData(TRUE)) return;
  if (RunSnipBuildingsDialog(this) != IDOK) return;
  fillBuildingCombo();
  UpdateData(FALSE);
}

// The refresh at the end updates the discharge factor and its field, which depend on the building.
// Choosing the same building again does not mark the page as changed.
void C12056ConfigDlg::OnBuildingChanged() {
  const int at = m_buildingCombo.GetCurSel();
  if (at < 0) return;
  const int chosen = static_cast<int>(m_buildingCombo.GetItemData(at));
  if (chosen != building) {
    building = chosen;
    pageChanged();
  }
  UpdateData(FALSE);
}

// Takes over the preset's flush volume, DU and DN and then offers to carry them to the existing
// WCs. Reading the page first keeps input in other fields from being lost when the controls are
// rewritten. It reacts to CBN_SELENDOK, which also arrives when the entry already selected is
// picked again.
void C12056ConfigDlg::OnPresetChosen() {
  if (!UpdateData(TRUE)) return;
  const int at = m_presetCombo.GetCurSel();
  if (at < 0) return;
  const INT_PTR index = static_cast<INT_PTR>(m_presetCombo.GetItemData(at));
  if (index < 0 || index >= presets.GetSize()) return;
  const WcPreset chosen = presets[index];
  wcFlush = chosen.spuelmenge;
  wcDu = chosen.du;
  wcDn = chosen.dn;
  UpdateData(FALSE);
  updateWcs(chosen);
  pageChanged();
}

// Works on the network held in memory, so without components it informs the user and stops. With
// wcAssign set, each WC gets the values as entered ones; otherwise a WC changes just when its own
// technical data offers the preset. The components are saved here, independently of the page being
// applied.
void C12056ConfigDlg::updateWcs(const WcPreset& chosen) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool || pool->getCount() == 0) {
    ShowModuleMessageBox(
        CfgText(
            L"Die Vorgaben f\u00fcr Sp\u00fclmenge, Durchfluss und Dimension k\u00f6nnen bei bestehenden WCs nur bei "
            L"erfasstem Netz ver\u00e4ndert werden.") +
            L"\n" +
            CfgText(L"Hinweis: Die Voreinstellungen gelten dann lediglich f\u00fcr neu eingef\u00fcgte oder "
                    L"zur\u00fcckgesetzte WCs."),
        MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString question = CfgText(L"Sollen alle WCs im Rodevuze aktualisiert werden ?");
  if (wcAssign)
    question += L"\n" + CfgText(
                            L"Hinweis: Die Option \"Werte verfahrensunabh\u00e4ngig zuweisen\" ist aktiviert. "
                            L"Benutzerdefinierte Werte werden an den WCs \u00fcberschrieben.");
  if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The kinds of record to rewrite: Verbraucher keeps flows and flush volume under ftBauteil and
  // the DN under ftAnschluss, so leaving one out would store half of the preset.
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  kinds.Add(Vexaro::ftMaterial);
  int total = 0, set = 0;
  // The continuous flow is set to 0 because normalizePresets clears it in a component's presets
  // that have a DU, while the page's list is not normalized. With a flow left in, the comparison
  // below could fail for a preset that otherwise fits.
  const WcPreset preset{chosen.spuelmenge, chosen.du, 0.0, chosen.dn};
  for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil()) {
    auto* wc = dynamic_cast<Verbraucher*>(c);
    if (!wc || !wc->isWc()) continue;
    ++total;
    bool changed = false;
    if (wcAssign) {
      wc->setEnteredDN(static_cast<int16_t>(wcDn));
      wc->setEnteredDU(static_cast<float>(wcDu));
      wc->setEnteredSpuelmenge(static_cast<float>(wcFlush));
      changed = true;
    } else {
      // A WC offering 6 l, DU 2.0, DN 80 takes that choice; one that offers just 9 l, DU 2.5, DN
      // 100 stays as it is and counts in total but not in set.
      const Verbraucher::verbrDataArray& own = wc->getPresets();
      for (INT_PTR i = 0; i < own.GetSize() && !changed; ++i)
        if (own[i] == preset) {
          wc->applyWcPreset(preset);
          changed = true;
        }
    }
    // Counts a WC when its data was also stored, so the report does not claim a change that failed
    // to save.
    if (changed && wc->saveXData(kinds)) ++set;
  }
  CString report;
  if (wcAssign)
    report = FormatText(CfgText(L"Es wurden 1!%d von insgesamt 2!%d WCs auf 3!%.1f l Sp\u00fclmenge, einen Durchfluss "
                                L"von 4!%.1f l/s und eine Nennweite von 5!%d eingestellt."),
                        set, total, wcFlush, wcDu, wcDn);
  else if (set == total)
    report = FormatText(CfgText(L"Es wurden 1!%d WCs auf die Vorgabe mit 2!%.1f l Sp\u00fclmenge, einen Durchfluss von "
                                L"3!%.1f l/s und eine Nennweite von 4!%d eingestellt."),
                        set, wcFlush, wcDu, wcDn);
  else
    report = FormatText(CfgText(L"Es wurden 1!%d von insgesamt 2!%d WCs auf die Vorgabe mit 3!%.1f l Sp\u00fclmenge, "
                                L"einen Durchfluss von 4!%.1f l/s und eine Nennweite von 5!%d eingestellt."),
                        set, total, wcFlush, wcDu, wcDn) +
             L"\n" + CfgText(L"Hinweis: Drucksp\u00fcler sind f\u00fcr bestimmte Sp\u00fclmengen nicht vorgesehen.");
  ShowModuleMessageBox(report, MB_OK | MB_ICONINFORMATION);
}

// Needs the full round trip, because the box for inserting the minimum slope is enabled or
// disabled by this one.
void C12056ConfigDlg::OnIgnoreClicked() {
  pageChanged();
  refresh();
}

// Marks the page alone; the state of the box is read by the next UpdateData.
void C12056ConfigDlg::OnCheckClicked() { pageChanged(); }

// Reads the box first, so that branch holds the new state when it is handed to the fittings.
// Single and double branches are changed and saved immediately if the user agrees. If not, or
// without a network, just the setting changes and existing fittings keep their radius.
void C12056ConfigDlg::OnBranchClicked() {
  UpdateData(TRUE);
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (pool && ShowModuleMessageBox(CfgText(L"Sollen alle Abzweige im Rodevuze aktualisiert werden ?"),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftAnschluss);
    kinds.Add(Vexaro::ftMaterial);
    for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil()) {
      if (auto* tee = dynamic_cast<Abzweig*>(c))
        tee->setInnenradius(static_cast<int16_t>(branch));
      else if (auto* cross = dynamic_cast<Doppelabzweig*>(c))
        cross->setInnenradius(static_cast<int16_t>(branch));
      else
        continue;
      c->saveXData(kinds);
    }
  }
  pageChanged();
}

// Checks and reformats the input as soon as the field loses focus, instead of waiting for the
// sheet to be applied.
void C12056ConfigDlg::OnEditLeft() { refresh(); }

// ---- the general page

IMPLEMENT_DYNAMIC(CCommonConfigDlg, CHelpPropertyPage)

BEGIN_MESSAGE_MAP(CCommonConfigDlg, CHelpPropertyPage)
ON_BN_CLICKED(CCommonConfigDlg::IDC_ALL, &CCommonConfigDlg::OnAllClicked)
ON_BN_CLICKED(CCommonConfigDlg::IDC_PICK, &CCommonConfigDlg::OnPickClicked)
ON_BN_CLICKED(CCommonConfigDlg::IDC_ARROW, &CCommonConfigDlg::OnArrowClicked)
ON_CONTROL_RANGE(BN_CLICKED, CCommonConfigDlg::IDC_SW_BUTTON, CCommonConfigDlg::IDC_TEXT_BUTTON,
                 &CCommonConfigDlg::OnLayerButton)
ON_BN_CLICKED(CCommonConfigDlg::IDC_HEIGHTS, &CCommonConfigDlg::OnFactorClicked)
ON_BN_CLICKED(CCommonConfigDlg::IDC_LENGTHS, &CCommonConfigDlg::OnFactorClicked)
ON_EN_KILLFOCUS(CCommonConfigDlg::IDC_HFACTOR, &CCommonConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(CCommonConfigDlg::IDC_LFACTOR, &CCommonConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(CCommonConfigDlg::IDC_RADIUS, &CCommonConfigDlg::OnEditLeft)
END_MESSAGE_MAP()

CCommonConfigDlg::CCommonConfigDlg() : CHelpPropertyPage(IDD, IsRevitHost() ? 0x29110000 : 0x271D0000) {
  // Built in memory like the EN 12056 page. The "Test" captions are placeholders for the layer
  // names that the data exchange writes over them.
  CDialogTemplate t(IDD, CfgText(L"Allgemeines"), 360, 244);
  t.GroupBox(IDC_LAYER_FRAME, CfgText(L"Layer"), CRect(7, 4, 353, 70))
      .PushButton(IDC_SYM_BUTTON, CfgText(L"Symbole..."), CRect(12, 14, 100, 26))
      .LText(IDC_SYM, L"Test", CRect(104, 16, 348, 26))
      .PushButton(IDC_SW_BUTTON, CfgText(L"Ab-/Regenwasser..."), CRect(12, 28, 100, 40))
      .LText(IDC_SW, L"Test", CRect(104, 30, 348, 40))
      .PushButton(IDC_SWL_BUTTON, CfgText(L"L\u00fcftung..."), CRect(12, 42, 100, 54))
      .LText(IDC_SWL, L"Test", CRect(104, 44, 348, 54))
      .PushButton(IDC_TEXT_BUTTON, CfgText(L"Texte..."), CRect(12, 56, 100, 68))
      .LText(IDC_TEXT, L"Test", CRect(104, 58, 348, 68))
      .LText(IDC_KIND_LABEL, CfgText(L"Zeichnungstyp"), CRect(7, 78, 80, 88))
      .ComboBox(IDC_KIND, CRect(84, 76, 220, 140))
      .AutoCheckBox(IDC_HEIGHTS, CfgText(L"H\u00f6henfaktor"), CRect(7, 96, 90, 106))
      .EditText(IDC_HFACTOR, CRect(94, 94, 150, 106))
      .AutoCheckBox(IDC_LENGTHS, CfgText(L"L\u00e4ngenfaktor"), CRect(7, 110, 90, 120))
      .EditText(IDC_LFACTOR, CRect(94, 108, 150, 120))
      .LText(IDC_STATIC, CfgText(L"Suchradius:"), CRect(180, 96, 240, 106))
      .EditText(IDC_RADIUS, CRect(244, 94, 300, 106))
      .LText(IDC_STATIC, L"mm", CRect(304, 96, 330, 106))
      .GroupBox(IDC_STATIC, CfgText(L"Bauteilerfassung"), CRect(7, 126, 353, 160))
      .AutoCheckBox(IDC_ALL, CfgText(L"&Alle Bauteile erfassen"), CRect(12, 136, 150, 146))
      .PushButton(IDC_PICK, CfgText(L"&Bauteile ausw\u00e4hlen <"), CRect(154, 134, 250, 146))
      .LText(IDC_COUNT, CfgText(L"Anz. Bauteile"), CRect(254, 136, 348, 146))
      .AutoCheckBox(IDC_RECALC_MAT, CfgText(L"Material bei jedem Rechnen ermitteln"), CRect(7, 168, 353, 178))
      .AutoCheckBox(IDC_LABELS, CfgText(L"Beschriftung beim Rechnen aktualisieren"), CRect(7, 180, 353, 190))
      .AutoCheckBox(IDC_3D, CfgText(L"Auch 3D-Layer erfassen"), CRect(7, 192, 353, 202))
      .PushButton(IDC_ARROW, CfgText(L"Pfeil..."), CRect(7, 222, 67, 236))
      .PushButton(IDHELP, CfgText(L"Hilfe"), CRect(303, 222, 353, 236));
  SetTemplate(t);
}

// The order of the names fixes the index in layerTexts, which DoDataExchange ties to the four
// captions. An empty variable stands for automatic choice, and a semicolon means a list of several
// layers, for which the page shows a common text instead of the names.
void CCommonConfigDlg::refreshLayerTexts() {
  static constexpr const wchar_t* kNames[4] = {L"LAYER_AW_SYM", L"LAYER_AW_SW", L"LAYER_AW_SWL", L"LAYER_AW_TEXT"};
  CADWrapper* cad = CfgCad();
  for (int i = 0; i < 4; ++i) {
    CString value;
    if (cad) cad->getStringVariable(CADWrapper::MODULE_ABWASSER, kNames[i], value, 2);
    layerTexts[i] = value.IsEmpty()         ? CfgText(L"<Automatische Auswahl>")
                    : value.Find(L';') >= 0 ? CfgText(L"<Variiert>")
                                            : value;
  }
}

// Counts what lies on the network's layers in model space. If settings or CAD are missing, or the
// query fails, the earlier text stays.
void CCommonConfigDlg::countNetworkElements() {
  const C12056Config* c = GetAwConfig();
  CADWrapper* cad = CfgCad();
  if (!c || !cad) return;
  CStringList layers;
  c->getNetLayers(layers);
  CStringArray handles;
  if (cad->getModelSpaceObjectsOnLayers(layers, handles))
    countText = FormatText(CfgText(L"%ld Elemente"), static_cast<long>(handles.GetSize()));
}

// No settings and an empty selection give the same text.
void CCommonConfigDlg::countSelection() {
  const C12056Config* c = GetAwConfig();
  countText = c && c->selection.GetSize() > 0
                  ? FormatText(CfgText(L"%ld Elemente"), static_cast<long>(c->selection.GetSize()))
                  : CfgText(L"Keine Bauteile");
}

// Prepares captions and visibility for the host before the settings are shown. The drawing type is
// checked before its combo is filled, so the list starts from the checked type; the combo itself
// stays disabled and serves as a display.
BOOL CCommonConfigDlg::OnInitDialog() {
  CHelpPropertyPage::OnInitDialog();
  CfgShow(*this, IDC_3D, false);
  const bool revit = IsRevitHost();
  SetDlgItemText(IDC_LAYER_FRAME, CfgText(revit ? L"Systemtypen" : L"Layer"));
  SetDlgItemText(IDC_SYM_BUTTON, CfgText(revit ? L"Komponenten" : L"Symbole"));
  if (revit)
    for (const int id : std::initializer_list<int>{IDC_TEXT_BUTTON, IDC_TEXT, IDC_LENGTHS, IDC_HEIGHTS, IDC_LFACTOR,
                                                   IDC_HFACTOR, IDC_KIND, IDC_KIND_LABEL, IDC_3D, IDC_ARROW})
      CfgShow(*this, id, false);
  CfgEnable(*this, IDC_LABELS, true);
  C12056Config* c = GetAwConfig();
  // With the USER catalogue, recalculating the material is switched off in the settings as soon as
  // the page opens, not when it is applied, and the box is disabled.
  if (c && c->catalogueKey == L"USER") {
    c->alwaysRecalcMat = 0;
    recalcMaterial = 0;
    CfgEnable(*this, IDC_RECALC_MAT, false);
  } else if (c) {
    recalcMaterial = c->alwaysRecalcMat;
  }
  refreshLayerTexts();
  countText = CfgText(L"Keine Bauteile");
  // Asks the settings, because the page's own takeAll is filled further down.
  if (c && c->takeAll)
    countNetworkElements();
  else
    countSelection();
  if (c) {
    takeAll = c->takeAll;
    searchRadius = static_cast<float>(c->searchRadius);
    heights = c->hoehen;
    lengths = c->laengen;
    hFactor = static_cast<float>(c->hFaktor);
    lFactor = static_cast<float>(c->lFaktor);
    updateLabels = c->updateLabels;
    layers3d = c->konsLayer3d;
    c->checkDrawingType();
    FillDrawingKindCombo(&m_kindCombo, c->drawingType);
  }
  CfgEnable(*this, IDC_KIND, false);
  CfgEnable(*this, IDC_PICK, takeAll == 0);
  UpdateData(FALSE);
  return TRUE;
}

void CCommonConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CHelpPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_KIND, m_kindCombo);
  DDX_Check(pDX, IDC_HEIGHTS, heights);
  DDX_Check(pDX, IDC_LENGTHS, lengths);
  // A factor that is switched off is shown as 1 and its field disabled, so the display agrees with
  // what OnApply stores. The 1.0 also lies inside the range checked below.
  if (!pDX->m_bSaveAndValidate) {
    if (!heights) hFactor = 1.0f;
    if (!lengths) lFactor = 1.0f;
    CfgEnable(*this, IDC_HFACTOR, heights != 0);
    CfgEnable(*this, IDC_LFACTOR, lengths != 0);
  }
  DDX_Text(pDX, IDC_SYM, layerTexts[0]);
  DDX_Text(pDX, IDC_SW, layerTexts[1]);
  DDX_Text(pDX, IDC_SWL, layerTexts[2]);
  DDX_Text(pDX, IDC_TEXT, layerTexts[3]);
  DDX_Text(pDX, IDC_COUNT, countText);
  DDX_Text(pDX, IDC_HFACTOR, hFactor);
  DDV_MinMaxFloat(pDX, hFactor, 0.001f, 1000.0f);
  DDX_Text(pDX, IDC_LFACTOR, lFactor);
  DDV_MinMaxFloat(pDX, lFactor, 0.001f, 1000.0f);
  DDX_Text(pDX, IDC_RADIUS, searchRadius);
  DDX_Check(pDX, IDC_ALL, takeAll);
  DDX_Check(pDX, IDC_RECALC_MAT, recalcMaterial);
  DDX_Check(pDX, IDC_LABELS, updateLabels);
  DDX_Check(pDX, IDC_3D, layers3d);
}

// Switching "take all" off reaches the settings at once, switching it on waits for OnApply. Either
// way the collected network no longer fits the choice, so its state falls to 0.
void CCommonConfigDlg::OnAllClicked() {
  if (!UpdateData(TRUE)) return;
  if (takeAll) {
    countNetworkElements();
  } else {
    if (C12056Config* c = GetAwConfig()) c->takeAll = 0;
    countSelection();
  }
  // Picking by hand makes sense just while not everything is taken.
  CfgEnable(*this, IDC_PICK, takeAll == 0);
  pageChanged();
  CfgLowerNetState(0);
  UpdateData(FALSE);
}

// Lets the user pick in the drawing while the sheet is open. The selection and takeAll go directly
// into the settings, so cancelling the sheet does not restore the previous selection.
void CCommonConfigDlg::OnPickClicked() {
  CADWrapper* cad = CfgCad();
  C12056Config* c = GetAwConfig();
  if (!cad || !c || !UpdateData(TRUE)) return;
  CWnd* sheet = GetParent() ? GetParent() : this;
  // Paired with endDrawingInteraction at the end; the early returns lie before this line, so the
  // pair stays balanced. A return added in between would have to end the interaction as well.
  cad->beginDrawingInteraction(sheet, 1);
  takeAll = 0;
  c->takeAll = 0;
  CStringList layers;
  c->getNetLayers(layers);
  // The prompt lets this host's user pick; an empty one would take every object on the layers.
  const CString prompt = CfgText(L"Bauteile mit Fenster w\u00e4hlen:");
  cad->printMessage(prompt);
  // Emptied beforehand so that the new pick replaces the old one; an aborted pick therefore leaves
  // no components selected.
  c->selection.RemoveAll();
  cad->selectObjectsOnLayers(CString(), c->selection, layers, prompt);
  countSelection();
  pageChanged();
  CfgLowerNetState(0);
  UpdateData(FALSE);
  cad->endDrawingInteraction(sheet, 1);
}

// The arrow settings are independent of the sheet: they are loaded from the drawing when the
// dialog opens and saved there on its OK, without waiting for the page to be applied.
void CCommonConfigDlg::OnArrowClicked() {
  if (!UpdateData(TRUE)) return;
  CModuleResourceScope scope;
  CPfeilSettings& arrow = GetPfeilSettings();
  arrow.LoadFromDrawing();
  CPfeilDlg dialog(this);
  dialog.m_size = arrow.m_size;
  dialog.m_delay = arrow.m_delay;
  dialog.m_zoom = arrow.m_showAndZoom;
  if (dialog.DoModal() == IDOK) {
    arrow.m_size = dialog.m_size;
    arrow.m_delay = dialog.m_delay;
    arrow.m_showAndZoom = dialog.m_zoom;
    arrow.SaveToDrawing();
  }
  UpdateData(FALSE);
}

// One handler for the four layer buttons; the table turns the button into a layer kind and the
// variable that holds the choice. Kind 0 marks the text layers, which come from the network's
// layer group and not from the CAD query.
void CCommonConfigDlg::OnLayerButton(UINT id) {
  CADWrapper* cad = CfgCad();
  const C12056Config* c = GetAwConfig();
  if (!cad || !c) return;
  static constexpr struct {
    UINT button;
    int kind;
    const wchar_t* variable;
  } kLayers[] = {{IDC_SW_BUTTON, 10, L"LAYER_AW_SW"},
                 {IDC_SWL_BUTTON, 11, L"LAYER_AW_SWL"},
                 {IDC_SYM_BUTTON, 9, L"LAYER_AW_SYM"},
                 {IDC_TEXT_BUTTON, 0, L"LAYER_AW_TEXT"}};
  for (const auto& l : kLayers) {
    if (l.button != id) continue;
    // The page's 3D choice decides which layers the host offers.
    cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_3DKONSLAYER", layers3d, 0);
    CModuleResourceScope resources;
    CLayerDialogTiergrid dialog(this);
    CStringList offered;
    if (l.kind) {
      cad->getNetworkLayerNames(l.kind, offered, true);
    } else if (const vxNetContainer* network = GetNetContainer()) {
      // The text layers: the defaults of the network's layer group "Texte".
      if (const vxNetLayerGruppe* texts = network->findLayerGruppe(L"Texte")) texts->getDefaultLayers(offered, true);
    }
    dialog.SetLayers(offered);
    dialog.m_variable = l.variable;
    // Puts the stored setting back before the dialog opens, so the variable holds the page's
    // unapplied choice just while the names are gathered, and cancelling needs no cleanup.
    cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_3DKONSLAYER", c->konsLayer3d, 0);
    if (dialog.DoModal() != IDOK) return;
    // Other layers mean other components, so the network has to be collected again; the captions
    // are then read anew from the variables.
    CfgLowerNetState(0);
    refreshLayerTexts();
    UpdateData(FALSE);
    pageChanged();
    return;
  }
}

// The round trip enables or disables the factor's field and sets a factor that was switched off
// back to 1.
void CCommonConfigDlg::OnFactorClicked() {
  pageChanged();
  refresh();
}

void CCommonConfigDlg::OnEditLeft() { refresh(); }

BOOL CCommonConfigDlg::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  if (C12056Config* c = GetAwConfig()) {
    // Has to compare before the assignments below make both sides equal. Search radius, 3D layers
    // and "take all" decide which components are found, so a change there drops the state to 0;
    // other settings lower it to 1 at most.
    if (static_cast<double>(searchRadius) != c->searchRadius || layers3d != c->konsLayer3d || takeAll != c->takeAll)
      CfgLowerNetState(0);
    c->takeAll = takeAll;
    c->searchRadius = searchRadius;
    c->hoehen = heights;
    c->laengen = lengths;
    c->hFaktor = heights ? hFactor : 1.0f;
    c->lFaktor = lengths ? lFactor : 1.0f;
    c->konsLayer3d = layers3d;
    // A hand-made selection has no use once everything is taken; clearing it also keeps it from
    // returning when the box is switched off later.
    if (takeAll == 1) c->selection.RemoveAll();
    c->updateLabels = updateLabels;
    c->alwaysRecalcMat = recalcMaterial;
    c->saveToDrawing();
    CfgLowerNetState(1);
  }
  return CHelpPropertyPage::OnApply();
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CConfigMainDlg, CPropertySheet)

BEGIN_MESSAGE_MAP(CConfigMainDlg, CPropertySheet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConfigMainDlg::CConfigMainDlg(const CString& caption, CWnd* parent, int startPage)
    : CPropertySheet(caption, parent, static_cast<UINT>(std::max(startPage, 0))),
      m_siphonic(std::make_unique<C3806ConfigDlg>()),
      m_material(std::make_unique<CMaterialConfigDlg>()) {
  // Without an editor the general and rain pages are left out, so a page index depends on the
  // host: the EN 12056 page is 1 with the full set and 0 otherwise. A negative start page is
  // raised to 0.
  const bool full = CfgHostKind() != HostKind::Editorless;
  if (full) AddPage(&commonPage);
  AddPage(&en12056Page);
  if (full) AddPage(&rainPage);
  AddPage(m_siphonic.get());
  AddPage(m_material.get());
  activePage = 0;
}

// Defined here, where the included headers make the page types complete; a unique_ptr needs the
// complete type to delete its object.
CConfigMainDlg::~CConfigMainDlg() = default;

BOOL CConfigMainDlg::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  return TRUE;
}

// The active index has to be read while the tab control still exists. OpenAwConfiguration picks it
// up from activePage after DoModal, when the window is gone.
void CConfigMainDlg::OnDestroy() {
  activePage = GetActiveIndex();
  CPropertySheet::OnDestroy();
}

BOOL CConfigMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDHELP && HIWORD(wParam) == BN_CLICKED) {
    if (CADWrapper* cad = CfgCad()) cad->openHelpTopic(IsRevitHost() ? 0x29110000 : 0x271D0000);
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Turns Return in a single-line edit field into Tab. The focus moves on, which triggers the pages'
// kill-focus handlers and checks the input, instead of the default button closing the sheet.
// Multi-line fields keep their Return. If the page does not consume the message, it goes on to the
// base class as a Tab.
BOOL CConfigMainDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    HWND focus = ::GetFocus();
    wchar_t name[80] = {0};
    if (focus && ::GetClassName(focus, name, 80) > 0 && std::wcscmp(name, L"Edit") == 0 &&
        !(::GetWindowLong(focus, GWL_STYLE) & ES_MULTILINE)) {
      pMsg->wParam = VK_TAB;
      if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd && page->PreTranslateMessage(pMsg)) return TRUE;
    }
  }
  return CPropertySheet::PreTranslateMessage(pMsg);
}

// Returns a reference to one value shared by the whole program run, so the caller can store the
// page as well as read it. It is not written to the drawing.
int& AwConfigStartPage() {
  static int page = 0;
  return page;
}

// Opens the sheet on the page last left with OK and returns 1 for OK, 0 otherwise. After a cancel
// the remembered page stays, but what the pages have already written to the settings is not
// undone.
int OpenAwConfiguration(CWnd* parent) {
  CADWrapper* cad = CfgCad();
  if (!parent && cad) parent = cad->getMainWindow();
  // Stands before the sheet so that the module's resources are in force while the sheet is built
  // and, as locals are destroyed in reverse order, until it is gone.
  CModuleResourceScope resources;
  CConfigMainDlg sheet(CfgText(L"Konfiguration"), parent, AwConfigStartPage());
  if (sheet.DoModal() != IDOK) return 0;
  AwConfigStartPage() = sheet.activePage;
  if (C12056Config* c = GetAwConfig()) c->saveToDrawing();
  return 1;
}
