// The property dialogs of the discharge point, the WC, the stack inlet and the house connection.
#include "drainnet/LoadDialogs.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <utility>

#include <PipeTab/DimTab.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwStrangeingang.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Short form for the many captions below; the German text serves as the key of the translation.
CString T(const wchar_t* text) { return TranslateModuleText(text); }

// Decides the captions with Q0 instead of DU and which rain kinds are offered. Without a
// configuration the answer is false.
bool UnderSp30() {
  const C12056Config* config = GetAwConfig();
  return config && config->verfahren == 3;
}

// Passed to the rain water calculation; 0 stands in when there is no configuration.
int Standard() {
  const C12056Config* config = GetAwConfig();
  return config ? config->verfahren : 0;
}

// The number of an edit (',' as decimal point too); false for an empty text or no number.
bool ReadNumber(const CWnd& dlg, UINT id, double& value) {
  // Surrounding blanks are dropped and "1,5" reads as 1.5.
  CString text;
  dlg.GetDlgItemText(id, text);
  text.Trim();
  text.Replace(L',', L'.');
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(text.GetString(), &end);
  // The whole text must be a number: "12x" is refused because end stops at the x. The output has
  // then already been set to 12, so callers may use it only after a true result.
  return end != text.GetString() && *end == 0 && std::isfinite(value);
}

// Separates a cleared field from one with unreadable text, which ReadNumber() reports alike.
bool IsEmptyEdit(const CWnd& dlg, UINT id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  text.Trim();
  return text.IsEmpty();
}

CString Format(const wchar_t* format, double value) {
  CString s;
  s.Format(format, value);
  return s;
}

void Enable(CWnd& dlg, UINT id, bool on) {
  if (CWnd* w = dlg.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// The cast is unchecked, so the id has to belong to a combo box. A missing control comes back as
// null, which the callers test.
CComboBox* Combo(CWnd& dlg, UINT id) { return static_cast<CComboBox*>(dlg.GetDlgItem(id)); }

// Selects the entry whose item data is the value; false when there is none.
bool SelectData(CComboBox& box, int value) {
  for (int i = 0; i < box.GetCount(); ++i)
    if (static_cast<int>(box.GetItemData(i)) == value) {
      box.SetCurSel(i);
      return true;
    }
  return false;
}

// The fallback covers a missing box as well as a box without selection, so callers never see
// CB_ERR as a value.
int SelectedData(CComboBox* box, int fallback) {
  const int sel = box ? box->GetCurSel() : CB_ERR;
  return sel == CB_ERR ? fallback : static_cast<int>(box->GetItemData(sel));
}

// All nominal sizes of the module's pipe tables.
void FillAllSizes(CComboBox& box) {
  // The old entries go first, even when there are no pipe tables; the box is then empty and
  // callers must cope with a failed SelectData().
  box.ResetContent();
  if (DimTabBufferClass* tables = GetAwPipeTables()) tables->GetDimensionenDlg(&box, 0);
}

// Gives the dialog its own list, so it can look up presets without reaching into the component
// while it is open.
std::vector<Verbraucher::verbrData> PresetsOf(const Verbraucher& v) {
  std::vector<Verbraucher::verbrData> out;
  for (INT_PTR i = 0; i < v.getPresets().GetSize(); ++i) out.push_back(v.getPresets()[i]);
  return out;
}

}  // namespace

// ---- CAwLoadDialog

void CAwLoadDialog::initCommon() {
  // Must run after the base OnInitDialog(), when the controls exist, and before the first
  // setBold(), which uses these fonts.
  m_normal = WeightedDialogFont(*this, FW_NORMAL);
  m_bold = WeightedDialogFont(*this, FW_BOLD);
  SetWindowText(T(L"Technische Daten"));
  SetDlgItemText(IDC_NAME, m_name);
}

void CAwLoadDialog::setBold(UINT id, bool bold) {
  if (CWnd* w = GetDlgItem(id)) w->SetFont(bold ? m_bold.get() : m_normal.get());
}

// Removes the assigned name on the component immediately, independent of OK and Cancel, and shows
// the name it reports afterwards. Since m_name then equals the display name, the comparison after
// the dialog does not store it again.
void CAwLoadDialog::onRename() {
  if (!m_component) return;
  m_component->setName(CString());
  m_name = m_component->getDisplayName();
  SetDlgItemText(IDC_NAME, m_name);
}

void CAwLoadDialog::takeName() const {
  if (m_component && m_name != m_component->getDisplayName()) m_component->setName(m_name);
}

// ---- CVerbraucherDlg

BEGIN_MESSAGE_MAP(CVerbraucherDlg, CDialogExt)
ON_BN_CLICKED(CVerbraucherDlg::IDC_RENAME, &CVerbraucherDlg::onRename)
ON_BN_CLICKED(CVerbraucherDlg::IDC_DU_CHOICE, &CVerbraucherDlg::onChoice)
ON_BN_CLICKED(CVerbraucherDlg::IDC_QC_CHOICE, &CVerbraucherDlg::onChoice)
ON_BN_CLICKED(CVerbraucherDlg::IDC_FREE_DN, &CVerbraucherDlg::onFreeDN)
ON_CBN_SELCHANGE(CVerbraucherDlg::IDC_DN, &CVerbraucherDlg::onDN)
ON_EN_KILLFOCUS(CVerbraucherDlg::IDC_DU, &CVerbraucherDlg::onLeaveValue)
ON_EN_KILLFOCUS(CVerbraucherDlg::IDC_QC, &CVerbraucherDlg::onLeaveValue)
ON_BN_CLICKED(CVerbraucherDlg::IDC_RESET, &CVerbraucherDlg::onReset)
END_MESSAGE_MAP()

CVerbraucherDlg::CVerbraucherDlg(Verbraucher* point, CWnd* parent) : CAwLoadDialog(IDD, parent, point) {
  CDialogTemplate t(IDD, L"Technische Daten", 372, 162);
  // The ids from IDC_DU_CHOICE to IDC_QC_CHOICE form the radio group that CheckRadioButton()
  // addresses as a range. The size box has a tall rectangle because its height includes the opened
  // list.
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 312, 19))
      .PushButton(IDC_RENAME, L"", CRect(316, 6, 333, 20))
      .LText(IDC_STATIC, L"Geben Sie hier wahlweise den Anschlusswert oder den Wasserzufluss ein.",
             CRect(7, 26, 333, 36))
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 40, 333, 114))
      .AutoRadioButton(IDC_DU_CHOICE, L"Anschlusswert DU", CRect(14, 58, 120, 68), WS_GROUP)
      .EditText(IDC_DU, CRect(124, 56, 180, 68))
      .LText(1424, L"l/s", CRect(184, 58, 210, 68))
      .AutoRadioButton(IDC_QC_CHOICE, L"Dauerabfluss Qc", CRect(14, 74, 120, 84))
      .EditText(IDC_QC, CRect(124, 72, 180, 84))
      .LText(1427, L"l/s", CRect(184, 74, 210, 84))
      .AutoCheckBox(IDC_FREE_DN, L"Vorgabe-Nennweite frei anpassen", CRect(14, 90, 180, 100))
      .ComboBox(IDC_DN, CRect(184, 89, 266, 150))
      .PushButton(IDC_RESET, L"Reset", CRect(223, 103, 266, 115))
      .LText(IDC_HINT, L"Die Vorgabe-Nennweite ist zugleich die Mindest-Nennweite am Abwasseranschluss.",
             CRect(7, 118, 333, 138))
      .DefPushButton(IDOK, L"OK", CRect(260, 142, 310, 156))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(315, 142, 365, 156));
  SetTemplate(t);
}

BOOL CVerbraucherDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  initCommon();
  if (UnderSp30()) SetDlgItemText(IDC_DU_CHOICE, T(L"Anschlusswert Q0"));
  // Continuous flow is chosen when a Qc was entered or the defaults carry one. An entered Qc of 0
  // counts too, since only a negative value means "not entered".
  m_byQc = m_enteredQc >= 0.0 || m_defaults.qc > 0.0;
  // A stored size above 0 means it was chosen freely; 0 means the size of the preset applies.
  m_freeDN = m_enteredDN > 0;
  CheckRadioButton(IDC_DU_CHOICE, IDC_QC_CHOICE, m_byQc ? IDC_QC_CHOICE : IDC_DU_CHOICE);
  CheckDlgButton(IDC_FREE_DN, m_freeDN ? BST_CHECKED : BST_UNCHECKED);
  // Needs m_freeDN, which decides between the list of all sizes and the list of the presets.
  fillDN();
  show();
  return TRUE;
}

// Shows the entered value, or the default when none was entered, in the field of the chosen kind
// only. The other field is blank and read-only. With a default DU of 0.8 and m_enteredDU at -1 the
// edit shows 0.8 in normal font; an entered 1.2 appears in bold.
void CVerbraucherDlg::show() {
  const double du = m_enteredDU >= 0.0 ? m_enteredDU : m_defaults.du;
  const double qc = m_enteredQc >= 0.0 ? m_enteredQc : m_defaults.qc;
  // Six significant digits without trailing zeros, so a float such as 0.8f appears as 0.8 and not
  // with its binary remainder.
  SetDlgItemText(IDC_DU, m_byQc ? CString() : Format(L"%.6g", du));
  SetDlgItemText(IDC_QC, m_byQc ? Format(L"%.6g", qc) : CString());
  SendDlgItemMessage(IDC_DU, EM_SETREADONLY, m_byQc ? TRUE : FALSE);
  SendDlgItemMessage(IDC_QC, EM_SETREADONLY, m_byQc ? FALSE : TRUE);
  setBold(IDC_DU, !m_byQc && m_enteredDU >= 0.0);
  setBold(IDC_QC, m_byQc && m_enteredQc >= 0.0);
}

void CVerbraucherDlg::read() {
  // An empty field is not entered; a number is entered when one was, or when it is not the default.
  const auto take = [&](UINT id, double& entered, double fallback) {
    // With a default of 0.8, typing 0.8 stays "not entered" and 0.9 is stored. Once a value was
    // entered, typing 0.8 again is stored as an entry. A negative or unreadable text drops the
    // entry.
    double value = 0.0;
    if (IsEmptyEdit(*this, id)) {
      entered = -1.0;
    } else if (ReadNumber(*this, id, value) && value >= 0.0) {
      if (entered >= 0.0 || std::fabs(value - fallback) > 0.001) entered = value;
    } else {
      entered = -1.0;
    }
  };
  // Only the chosen field is read, because show() has blanked the other one.
  if (m_byQc)
    take(IDC_QC, m_enteredQc, m_defaults.qc);
  else
    take(IDC_DU, m_enteredDU, m_defaults.du);
  const bool free = IsDlgButtonChecked(IDC_FREE_DN) == BST_CHECKED;
  // The list must be rebuilt before the size is read below, otherwise the selection would still
  // come from the previous list. Turning the option on with a default of DN 50 selects 50 among
  // all sizes, and 50 becomes the entered size.
  if (free != m_freeDN) {
    m_freeDN = free;
    fillDN();
  }
  m_enteredDN = m_freeDN ? SelectedData(Combo(*this, IDC_DN), 0) : 0;
}

// Rebuilds the list for the current mode and selects by item data, not by text. Free mode prefers
// the entered size over the default; preset mode goes by the default alone.
void CVerbraucherDlg::fillDN() {
  CComboBox* box = Combo(*this, IDC_DN);
  if (!box) return;
  box->ResetContent();
  bool selected = false;
  if (m_freeDN) {
    FillAllSizes(*box);
    selected = SelectData(*box, m_enteredDN > 0 ? m_enteredDN : m_defaults.dn);
  } else {
    const CString format = T(L"@Formatstring für DN-Liste aus PipeTab@DN%4d");
    for (const Verbraucher::verbrData& p : m_presets) {
      CString text;
      text.Format(format.GetString(), p.dn);
      // AddString() returns the row where the text landed, so the size is attached to the right
      // row in a sorted list too.
      box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(p.dn));
    }
    selected = SelectData(*box, m_defaults.dn);
  }
  // Shows the first row if the wanted size is not in the list. A box with one entry or none offers
  // no choice and is disabled.
  if (!selected && box->GetCount() > 0) box->SetCurSel(0);
  box->EnableWindow(box->GetCount() > 1);
}

// Replaces the defaults by the first preset of this size; later presets with the same size are not
// reached. If none fits, as with a freely chosen size, the defaults stay.
void CVerbraucherDlg::takePresetOf(int dn) {
  for (const Verbraucher::verbrData& p : m_presets)
    if (p.dn == dn) {
      m_defaults = p;
      return;
    }
}

void CVerbraucherDlg::onChoice() {
  const bool byQc = IsDlgButtonChecked(IDC_QC_CHOICE) == BST_CHECKED;
  // A click on the button already chosen must not discard the entered value.
  if (byQc == m_byQc) return;
  m_byQc = byQc;
  // The switch starts from the preset's own values, and both entries are cleared so that nothing
  // typed for the former kind carries over.
  takePresetOf(m_defaults.dn);
  m_enteredDU = -1.0;
  m_enteredQc = -1.0;
  show();
}

void CVerbraucherDlg::onFreeDN() {
  // read() sees the changed check box, refills the list and sets or clears the entered size.
  read();
  show();
}

void CVerbraucherDlg::onDN() {
  // In both modes the size brings along the defaults of its preset, if there is one. Only in free
  // mode does it also count as entered.
  const int dn = SelectedData(Combo(*this, IDC_DN), m_defaults.dn);
  takePresetOf(dn);
  if (m_freeDN) m_enteredDN = dn;
  show();
}

// Serves both value fields. A cleared field means "back to the preset": the defaults are fetched
// again, read() marks the value as not entered, and show() displays the default.
void CVerbraucherDlg::onLeaveValue() {
  const UINT chosen = m_byQc ? IDC_QC : IDC_DU;
  if (IsEmptyEdit(*this, chosen)) {
    takePresetOf(m_defaults.dn);
    (m_byQc ? m_enteredDU : m_enteredQc) = -1.0;
  }
  read();
  show();
}

void CVerbraucherDlg::onReset() {
  // Both entries, the free size and the check box are cleared before the list is rebuilt, so that
  // fillDN() goes by the default size.
  m_enteredDU = -1.0;
  m_enteredQc = -1.0;
  m_enteredDN = 0;
  m_freeDN = false;
  CheckDlgButton(IDC_FREE_DN, BST_UNCHECKED);
  if (!m_presets.empty()) {
    m_defaults = m_presets.front();
    // The first preset also decides the kind: with du 0 and qc 0.5 the choice moves to Qc. The
    // radio buttons have to be set to match, since no click did it.
    m_byQc = m_defaults.du <= 0.00001 && m_defaults.qc > 0.00001;
    CheckRadioButton(IDC_DU_CHOICE, IDC_QC_CHOICE, m_byQc ? IDC_QC_CHOICE : IDC_DU_CHOICE);
  }
  fillDN();
  show();
}

void CVerbraucherDlg::OnOK() {
  read();
  GetDlgItemText(IDC_NAME, m_name);
  // Exactly one kind survives. With DU chosen, qc becomes 0 and its entry -1, which is the
  // combination OnInitDialog() takes for DU.
  if (m_byQc) {
    m_defaults.du = 0.0;
    m_enteredDU = -1.0;
  } else {
    m_defaults.qc = 0.0;
    m_enteredQc = -1.0;
  }
  CDialogExt::OnOK();
}

// ---- CWCDlg

BEGIN_MESSAGE_MAP(CWCDlg, CDialogExt)
ON_BN_CLICKED(CWCDlg::IDC_RENAME, &CWCDlg::onRename)
ON_CBN_SELCHANGE(CWCDlg::IDC_PRESET, &CWCDlg::onPreset)
ON_CBN_SELCHANGE(CWCDlg::IDC_DN, &CWCDlg::onDN)
ON_EN_KILLFOCUS(CWCDlg::IDC_FLUSH, &CWCDlg::onLeaveValue)
ON_EN_KILLFOCUS(CWCDlg::IDC_DU, &CWCDlg::onLeaveValue)
END_MESSAGE_MAP()

CWCDlg::CWCDlg(Verbraucher* wc, CWnd* parent) : CAwLoadDialog(IDD, parent, wc) {
  CDialogTemplate t(IDD, L"Technische Daten", 240, 122);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 212, 19))
      .PushButton(IDC_RENAME, L"", CRect(216, 6, 233, 20))
      .LText(IDC_STATIC, L"Vorgaben", CRect(7, 28, 90, 36))
      .ComboBox(IDC_PRESET, CRect(94, 26, 233, 100))
      .LText(IDC_STATIC, L"Nennweite", CRect(7, 46, 90, 54))
      .ComboBox(IDC_DN, CRect(94, 44, 160, 120))
      .LText(IDC_STATIC, L"Spülmenge (l)", CRect(7, 64, 90, 72))
      .EditText(IDC_FLUSH, CRect(94, 62, 160, 74))
      .LText(IDC_DU_LABEL, L"Anschlusswert DU (l/s)", CRect(7, 82, 90, 90))
      .EditText(IDC_DU, CRect(94, 80, 160, 92))
      .AutoCheckBox(IDC_ADAPT, L"Auswahl anpassen", CRect(166, 46, 233, 56))
      .DefPushButton(IDOK, L"OK", CRect(128, 102, 178, 116))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(183, 102, 233, 116));
  SetTemplate(t);
}

BOOL CWCDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  initCommon();
  // This box is never offered here; hiding it keeps the template unchanged.
  AwShowControl(*this, IDC_ADAPT, false);
  if (UnderSp30()) SetDlgItemText(IDC_DU_LABEL, T(L"Anschlusswert Q0") + L" (" + T(L"l/s") + L")");
  if (CComboBox* box = Combo(*this, IDC_PRESET)) {
    const CString format = T(L"DN%4d, Spülmenge %.1f l, DU %.1f l/s");
    int selected = -1;
    for (size_t i = 0; i < m_presets.size(); ++i) {
      CString text;
      text.Format(format.GetString(), m_presets[i].dn, m_presets[i].spuelmenge, m_presets[i].du);
      // The item data is the index into m_presets, which onPreset() uses to find the whole record.
      box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(i));
      // The first matching preset wins. The vector index is used as the list position as well,
      // which holds only as long as the box keeps the order of insertion.
      if (m_presets[i] == m_preset && selected < 0) selected = static_cast<int>(i);
    }
    if (box->GetCount() > 0) box->SetCurSel(selected < 0 ? 0 : selected);
  }
  fillDN();
  show();
  return TRUE;
}

void CWCDlg::fillDN() {
  CComboBox* box = Combo(*this, IDC_DN);
  if (!box) return;
  FillAllSizes(*box);
  // An entered size goes before that of the preset; if neither is among the pipe tables, the first
  // row is shown.
  if (!SelectData(*box, m_enteredDN > 0 ? m_enteredDN : m_preset.dn) && box->GetCount() > 0) box->SetCurSel(0);
}

// Values not entered come from the preset. Bold marks deviations, here including the size box.
void CWCDlg::show() {
  SetDlgItemText(IDC_FLUSH, Format(L"%.1f", m_enteredFlush >= 0.0 ? m_enteredFlush : m_preset.spuelmenge));
  SetDlgItemText(IDC_DU, Format(L"%.1f", m_enteredDU >= 0.0 ? m_enteredDU : m_preset.du));
  setBold(IDC_FLUSH, m_enteredFlush >= 0.0);
  setBold(IDC_DU, m_enteredDU >= 0.0);
  setBold(IDC_DN, m_enteredDN > 0);
}

void CWCDlg::read() {
  // Empty, no number or outside 0..10000: not entered; else entered when it was, or when it
  // differs from the preset by more than 0.1.
  const auto take = [&](UINT id, double& entered, double preset) {
    // With a preset flush of 6, typing 6.05 changes nothing and 7.5 is stored. An existing entry
    // takes any valid number, even the preset's own; clearing the field is the way to drop it.
    double value = 0.0;
    if (!ReadNumber(*this, id, value) || value < 0.0 || value > 10000.0)
      entered = -1.0;
    else if (entered >= 0.0 || std::fabs(value - preset) > 0.1)
      entered = value;
  };
  take(IDC_DU, m_enteredDU, m_preset.du);
  take(IDC_FLUSH, m_enteredFlush, m_preset.spuelmenge);
}

void CWCDlg::onLeaveValue() {
  read();
  show();
}

void CWCDlg::onDN() {
  const int dn = SelectedData(Combo(*this, IDC_DN), 0);
  // Picking the size of the preset creates no entry, but once a size was entered the next pick
  // stays an entry, even if it equals the preset. onPreset() sets it back.
  if (dn > 0 && (m_enteredDN > 0 || dn != m_preset.dn)) m_enteredDN = dn;
  show();
}

void CWCDlg::onPreset() {
  const int index = SelectedData(Combo(*this, IDC_PRESET), -1);
  if (index < 0 || index >= static_cast<int>(m_presets.size())) return;
  // A new preset discards all deviations, so that flush, DU and size shown afterwards are those of
  // the chosen record. This has to precede fillDN() and show(), which prefer entries.
  m_enteredFlush = -1.0;
  m_enteredDU = -1.0;
  m_enteredDN = 0;
  m_preset = m_presets[static_cast<size_t>(index)];
  fillDN();
  show();
}

void CWCDlg::OnOK() {
  // Takes a value confirmed with Enter, before any focus change has passed it to onLeaveValue().
  read();
  GetDlgItemText(IDC_NAME, m_name);
  CDialogExt::OnOK();
}

INT_PTR Verbraucher::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  // WCs and other discharge points use different dialogs, but both get copies of the presets,
  // defaults and entries and are written back only after IDOK.
  if (isWc()) {
    CWCDlg dialog(this, parent);
    dialog.m_presets = PresetsOf(*this);
    dialog.m_name = getDisplayName();
    dialog.m_preset = getDefaults();
    dialog.m_enteredDN = m_enteredDN;
    dialog.m_enteredFlush = m_enteredSpm;
    dialog.m_enteredDU = m_enteredDU;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
      dialog.m_name.Trim();
      // Storing only a changed name keeps a display name from becoming an assigned one. The
      // trimmed text is compared, so added blanks alone count as no change.
      if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
      setDefaultValues(dialog.m_preset);
      m_enteredDN = static_cast<int16_t>(dialog.m_enteredDN);
      m_enteredSpm = static_cast<float>(dialog.m_enteredFlush);
      m_enteredDU = static_cast<float>(dialog.m_enteredDU);
      m_enteredQc = 0.0f;
    }
    return result;
  }
  CVerbraucherDlg dialog(this, parent);
  dialog.m_presets = PresetsOf(*this);
  dialog.m_name = getDisplayName();
  dialog.m_defaults = getDefaults();
  dialog.m_enteredDU = m_enteredDU;
  dialog.m_enteredQc = m_enteredQc;
  dialog.m_enteredDN = m_enteredDN;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
    m_enteredDU = static_cast<float>(dialog.m_enteredDU);
    m_enteredQc = static_cast<float>(dialog.m_enteredQc);
    m_enteredDN = static_cast<int16_t>(dialog.m_enteredDN);
    setDefaultValues(dialog.m_defaults);
    // The flush volume belongs to WCs only and is marked as not entered here.
    m_enteredSpm = -1.0f;
  }
  return result;
}

// ---- CAwStrangeingangDlg

BEGIN_MESSAGE_MAP(CAwStrangeingangDlg, CDialogExt)
ON_BN_CLICKED(CAwStrangeingangDlg::IDC_RENAME, &CAwStrangeingangDlg::onRename)
ON_BN_CLICKED(CAwStrangeingangDlg::IDC_SINGLE, &CAwStrangeingangDlg::onSingle)
ON_BN_CLICKED(CAwStrangeingangDlg::IDC_STEEP, &CAwStrangeingangDlg::onRefresh)
ON_CBN_SELCHANGE(CAwStrangeingangDlg::IDC_RAIN, &CAwStrangeingangDlg::onRain)
ON_CBN_SELCHANGE(CAwStrangeingangDlg::IDC_MIN_DN, &CAwStrangeingangDlg::onMinDn)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_AREA, &CAwStrangeingangDlg::onRefresh)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_C, &CAwStrangeingangDlg::onRefresh)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_DUMAX, &CAwStrangeingangDlg::onRefresh)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_DU, &CAwStrangeingangDlg::onLeaveFlow)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_QC, &CAwStrangeingangDlg::onLeaveFlow)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_QP, &CAwStrangeingangDlg::onLeaveFlow)
ON_EN_KILLFOCUS(CAwStrangeingangDlg::IDC_QR, &CAwStrangeingangDlg::onLeaveFlow)
END_MESSAGE_MAP()

CAwStrangeingangDlg::CAwStrangeingangDlg(AwStrangeingang* inlet, CWnd* parent) : CAwLoadDialog(IDD, parent, inlet) {
  CDialogTemplate t(IDD, L"Technische Daten", 250, 232);
  t.LText(30413, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 222, 19))
      .PushButton(IDC_RENAME, L"", CRect(226, 6, 243, 20))
      .AutoCheckBox(IDC_SINGLE, L"Teilnetzstart ist ein einzelner Entwässerungsgegenstand", CRect(7, 24, 243, 34))
      .GroupBox(IDC_STATIC, L"Schmutzwasser", CRect(7, 38, 243, 96))
      .LText(IDC_DU_LABEL, L"Anschlusswert DU", CRect(14, 50, 120, 58))
      .EditText(IDC_DU, CRect(124, 48, 190, 60))
      .LText(1515, L"l/s", CRect(194, 50, 230, 58))
      .LText(IDC_DUMAX_LABEL, L"Anschlusswert DUmax", CRect(14, 66, 120, 74))
      .EditText(IDC_DUMAX, CRect(124, 64, 190, 76))
      .LText(1514, L"l/s", CRect(194, 66, 230, 74))
      .LText(IDC_STATIC, L"Dauerabfluss Qc", CRect(14, 82, 120, 90))
      .EditText(IDC_QC, CRect(124, 80, 190, 92))
      .LText(1516, L"l/s", CRect(194, 82, 230, 90))
      .EditText(IDC_QP, CRect(124, 80, 190, 92))
      .LText(IDC_QP_UNIT, L"l/s", CRect(194, 82, 230, 90))
      .GroupBox(IDC_STATIC, L"Regenwasser", CRect(7, 100, 243, 190))
      .LText(1243, L"Bemessungsregenspende", CRect(14, 112, 120, 120))
      .ComboBox(IDC_RAIN, CRect(124, 110, 236, 170))
      .LText(IDC_STATIC, L"Regenwasserabfluss Qr", CRect(14, 128, 120, 136))
      .EditText(IDC_QR, CRect(124, 126, 190, 138))
      .LText(1518, L"l/s", CRect(194, 128, 230, 136))
      .LText(IDC_AREA_LABEL, L"Fläche", CRect(14, 144, 120, 152))
      .EditText(IDC_AREA, CRect(124, 142, 190, 154))
      .LText(1519, L"m²", CRect(194, 144, 230, 152))
      .LText(IDC_C_LABEL, L"Abflussbeiwert C", CRect(14, 160, 120, 168))
      .EditText(IDC_C, CRect(124, 158, 190, 170))
      .PushButton(IDC_C_BUTTON, L"...", CRect(194, 157, 212, 171))
      .AutoCheckBox(IDC_STEEP, L"Dachneigung größer als 1,5%", CRect(14, 175, 236, 185))
      .LText(1242, L"Mindestdimension", CRect(7, 196, 120, 204))
      .ComboBox(IDC_MIN_DN, CRect(124, 194, 190, 290))
      .DefPushButton(IDOK, L"OK", CRect(138, 212, 188, 226))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(193, 212, 243, 226));
  SetTemplate(t);
}

BOOL CAwStrangeingangDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  initCommon();
  const bool sp = UnderSp30();
  if (sp) {
    SetDlgItemText(IDC_DU_LABEL, T(L"Anschlusswert Q0"));
    SetDlgItemText(IDC_DUMAX_LABEL, T(L"Anschlusswert Q0max"));
  }
  // Hidden, but still part of the data exchange, so m_qp passes through the dialog and comes back
  // unless the single option clears it.
  AwShowControl(*this, IDC_QP, false);
  AwShowControl(*this, IDC_QP_UNIT, false);
  AwShowControl(*this, IDC_STEEP, sp);
  Enable(*this, IDC_C_BUTTON, false);  // the coefficient selection belongs to the roof areas
  if (CComboBox* rain = Combo(*this, IDC_RAIN)) {
    const std::pair<const wchar_t*, int> kinds[] = {{L"Bemessungsregenspende", 0},
                                                    {L"Freiflächenregenspende", 2},
                                                    {L"Jahrhundertregenspende", 1},
                                                    {L"keine Regenspende", -1}};
    for (const auto& [text, kind] : kinds) {
      // This kind is not offered when the Q0 captions apply.
      if (kind == 1 && sp) continue;
      // The step over INT_PTR keeps the sign of -1; SelectData() and SelectedData() cast back to
      // int and find -1 again.
      rain->SetItemData(rain->AddString(T(text)), static_cast<DWORD_PTR>(static_cast<INT_PTR>(kind)));
    }
    // A stored kind that is not in the list falls back to no rain: kind 1 under verfahren 3 was
    // skipped above, so m_rainKind becomes -1 and the runoff can be typed.
    if (!SelectData(*rain, m_rainKind)) {
      m_rainKind = -1;
      SelectData(*rain, -1);
    }
  }
  if (CComboBox* sizes = Combo(*this, IDC_MIN_DN)) {
    // Item data 0 stands for no minimum size.
    sizes->SetItemData(sizes->AddString(L"-"), 0);
    const CString format = T(L"DN %d");
    for (int dn : {30, 40, 50, 56, 60, 70, 80, 90, 100, 125, 150, 200, 225, 250, 300}) {
      CString text;
      text.Format(format.GetString(), dn);
      sizes->SetItemData(sizes->AddString(text), static_cast<DWORD_PTR>(dn));
    }
    if (!SelectData(*sizes, m_minDn)) sizes->SetCurSel(0);
  }
  // Both depend on m_rainKind, which is settled only after the rain list was filled.
  setCaptions();
  refresh();
  return TRUE;
}

// Used in both directions: refresh() writes the members to the controls, and OnOK() reads and
// checks them. While the user is typing, readLoose() takes its place, because this exchange
// reports errors with a message box.
void CAwStrangeingangDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SINGLE, m_single);
  DDX_Check(pDX, IDC_STEEP, m_steep);
  const struct {
    UINT id;
    double* value;
    double most;
  } fields[] = {{IDC_DU, &m_du, 1e10}, {IDC_DUMAX, &m_duMax, 1e10}, {IDC_QC, &m_qc, 1e10}, {IDC_QP, &m_qp, 1e10},
                {IDC_QR, &m_qr, 1e10}, {IDC_AREA, &m_area, 1e10},   {IDC_C, &m_c, 1.0}};
  for (const auto& f : fields) {
    // Each range check follows its own field directly, since MFC puts the focus on the control
    // exchanged last when a check fails. The coefficient may be at most 1; none of the values may
    // be negative.
    DDX_Text(pDX, static_cast<int>(f.id), *f.value);
    DDV_MinMaxDouble(pDX, *f.value, 0.0, f.most);
  }
}

// Reads without messages. A field with unreadable or negative text leaves its member at the last
// good value, which the next refresh() writes back into the edit. Upper limits are not applied: a
// coefficient of 1.5 is taken here and rejected only by the exchange in OnOK().
void CAwStrangeingangDlg::readLoose() {
  const UINT ids[] = {IDC_DU, IDC_DUMAX, IDC_QC, IDC_QP, IDC_QR, IDC_AREA, IDC_C};
  double* values[] = {&m_du, &m_duMax, &m_qc, &m_qp, &m_qr, &m_area, &m_c};
  for (size_t i = 0; i < std::size(ids); ++i) {
    double v = 0.0;
    if (ReadNumber(*this, ids[i], v) && v >= 0.0) *values[i] = v;
  }
  m_single = IsDlgButtonChecked(IDC_SINGLE) == BST_CHECKED ? 1 : 0;
  m_steep = IsDlgButtonChecked(IDC_STEEP) == BST_CHECKED ? 1 : 0;
}

// Brings derived values and locks in line with the members, then shows everything. Typed input
// must be in the members before, through readLoose(), because the final UpdateData(FALSE)
// overwrites the edits.
void CAwStrangeingangDlg::refresh() {
  const bool rain = m_rainKind != -1;
  // With a rain kind chosen, the runoff is calculated from area and coefficient and its field is
  // locked. Without one, m_qr keeps its last value and can be edited.
  if (rain) CalcRegenwasserabfluss(m_qr, m_rainKind, m_area, m_c, Standard(), m_steep == 0);
  SendDlgItemMessage(IDC_QR, EM_SETREADONLY, rain ? TRUE : FALSE);
  Enable(*this, IDC_QR, !rain);
  Enable(*this, IDC_STEEP, rain || !UnderSp30());
  // A single object has no separate largest value, so it is zeroed before the controls are written
  // and its field is disabled.
  if (m_single) m_duMax = 0.0;
  Enable(*this, IDC_DUMAX, m_single == 0);
  UpdateData(FALSE);
}

// Area and coefficient feed the calculation only when a rain kind is chosen; otherwise their
// labels call them optional.
void CAwStrangeingangDlg::setCaptions() {
  const bool optional = m_rainKind == -1;
  SetDlgItemText(IDC_AREA_LABEL, T(optional ? L"Fläche (optional)" : L"Fläche"));
  SetDlgItemText(IDC_C_LABEL, T(optional ? L"Abflussbeiwert C (optional)" : L"Abflussbeiwert C"));
}

void CAwStrangeingangDlg::onSingle() {
  readLoose();
  if (m_single) {
    // The first value set stays, the others become 0.
    double* flows[] = {&m_du, &m_qc, &m_qp, &m_qr};
    // With no rain kind, du 0, qc 1.2, qp 0 and qr 3 become 0, 1.2, 0 and 0: qc is the first value
    // above the threshold and stays. The order of the array is thus the order of precedence.
    bool kept = false;
    for (double* f : flows) {
      if (!kept && *f > 1e-6) {
        kept = true;
        continue;
      }
      *f = 0.0;
    }
  }
  refresh();
}

void CAwStrangeingangDlg::onLeaveFlow() {
  // Saved before readLoose() overwrites the members, as the comparison below needs the old values
  // to find the flow that was changed.
  const double before[] = {m_du, m_qc, m_qp, m_qr};
  readLoose();
  if (m_single) {
    double* flows[] = {&m_du, &m_qc, &m_qp, &m_qr};
    for (size_t i = 0; i < 4; ++i) {
      // For a single object the flow typed last wins: with du 2 stored, entering qc 0.5 leaves qc
      // 0.5 and sets du to 0. Setting a flow to 0 does not count, so the others survive it.
      if (*flows[i] > 0.001 && std::fabs(*flows[i] - before[i]) > 1e-12) {
        for (size_t j = 0; j < 4; ++j)
          if (j != i) *flows[j] = 0.0;
        // One focus change alters one field, so the search ends with the first difference.
        break;
      }
    }
  }
  refresh();
}

void CAwStrangeingangDlg::onRain() {
  // Typed area and coefficient are taken before the kind changes, so that refresh() calculates
  // with the current input.
  readLoose();
  m_rainKind = SelectedData(Combo(*this, IDC_RAIN), -1);
  setCaptions();
  refresh();
}

// No other field depends on the minimum size, so nothing is refreshed.
void CAwStrangeingangDlg::onMinDn() { m_minDn = SelectedData(Combo(*this, IDC_MIN_DN), 0); }

void CAwStrangeingangDlg::onRefresh() {
  readLoose();
  refresh();
}

void CAwStrangeingangDlg::OnOK() {
  // If a field fails the exchange, MFC reports it and the dialog stays open with the text as
  // typed.
  if (!UpdateData(TRUE)) return;
  // The runoff is calculated again because area or coefficient may have been read only now, when
  // OK came from the Enter key.
  if (m_rainKind != -1) CalcRegenwasserabfluss(m_qr, m_rainKind, m_area, m_c, Standard(), m_steep == 0);
  if (m_single) m_duMax = 0.0;
  GetDlgItemText(IDC_NAME, m_name);
  // Ends directly. CDialog::OnOK() would run the exchange again and read m_qr and m_duMax back
  // from the edits, over the values just set.
  EndDialog(IDOK);
}

INT_PTR AwStrangeingang::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CAwStrangeingangDlg dialog(this, parent);
  // Values enter the dialog with at most two decimals, such as 1.234 as 1.23, so that the edits
  // stay short.
  const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
  dialog.m_name = getDisplayName();
  dialog.m_single = single ? 1 : 0;
  dialog.m_minDn = minDn;
  dialog.m_du = round2(du);
  dialog.m_duMax = round2(duMax);
  dialog.m_qc = round2(qc);
  dialog.m_qp = round2(qp);
  dialog.m_qr = round2(qr);
  dialog.m_area = round2(area);
  dialog.m_c = round2(c);
  dialog.m_rainKind = rainKind;
  // The component stores the flat roof and the dialog the steep one, so the flag is inverted here
  // and again after OK.
  dialog.m_steep = flatRoof ? 0 : 1;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
    single = dialog.m_single != 0;
    du = dialog.m_du;
    duMax = dialog.m_duMax;
    qc = dialog.m_qc;
    minDn = dialog.m_minDn;
    qp = dialog.m_qp;
    rainKind = dialog.m_rainKind;
    qr = dialog.m_qr;
    area = dialog.m_area;
    c = dialog.m_c;
    flatRoof = dialog.m_steep ? 0 : 1;
  }
  return result;
}

// ---- CHausanschlussDlg

BEGIN_MESSAGE_MAP(CHausanschlussDlg, CDialogExt)
ON_BN_CLICKED(CHausanschlussDlg::IDC_RENAME, &CHausanschlussDlg::onRename)
ON_EN_KILLFOCUS(CHausanschlussDlg::IDC_ZETA, &CHausanschlussDlg::onRefresh)
ON_EN_KILLFOCUS(CHausanschlussDlg::IDC_SYSTEM, &CHausanschlussDlg::onRefresh)
ON_EN_KILLFOCUS(CHausanschlussDlg::IDC_NAME, &CHausanschlussDlg::onRefresh)
END_MESSAGE_MAP()

CHausanschlussDlg::CHausanschlussDlg(Hausanschluss* connection, CWnd* parent) : CAwLoadDialog(IDD, parent, connection) {
  CDialogTemplate t(IDD, L"Ausgang", 240, 236);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 100, 17))
      .EditText(IDC_NAME, CRect(104, 7, 212, 19))
      .PushButton(IDC_RENAME, L"", CRect(216, 6, 233, 20))
      .LText(IDC_STATIC, L"Anlagenbezeichnung", CRect(7, 27, 100, 35))
      .EditText(IDC_SYSTEM, CRect(104, 25, 233, 37))
      .LText(IDC_ZETA_LABEL, L"Zeta", CRect(7, 45, 100, 53))
      .EditText(IDC_ZETA, CRect(104, 43, 158, 55))
      .LText(IDC_SUMMARY, L"", CRect(7, 62, 233, 210))
      .DefPushButton(IDOK, L"OK", CRect(128, 216, 178, 230))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(183, 216, 233, 230));
  SetTemplate(t);
}

BOOL CHausanschlussDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  initCommon();
  // Zeta is offered for siphonic flow and for a connection that has no section yet.
  const vxNetTeilstrecke* section = m_component ? m_component->getTeilstrecke() : nullptr;
  const bool zeta = !section || (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
  AwShowControl(*this, IDC_ZETA, zeta);
  AwShowControl(*this, IDC_ZETA_LABEL, zeta);
  // Shows the members through DoDataExchange(), including the summary.
  UpdateData(FALSE);
  return TRUE;
}

void CHausanschlussDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDX_Text(pDX, IDC_SYSTEM, m_anlagenName);
  // Exchanged and checked even while the field is hidden, so the stored zeta has to lie within 0
  // to 100 for OK to succeed.
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDV_MinMaxDouble(pDX, m_zeta, 0.0, 100.0);
  // The summary is output only and is skipped when the controls are read.
  if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_SUMMARY, m_summary);
}

// Read and shown again; a zeta outside 0..100 stays as typed for the check of OK.
void CHausanschlussDlg::onRefresh() {
  GetDlgItemText(IDC_NAME, m_name);
  GetDlgItemText(IDC_SYSTEM, m_anlagenName);
  double zeta = 0.0;
  // The names are already taken at this point; only zeta and the redisplay are skipped.
  if (!ReadNumber(*this, IDC_ZETA, zeta) || zeta < 0.0 || zeta > 100.0) return;
  m_zeta = zeta;
  UpdateData(FALSE);
}

INT_PTR Hausanschluss::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CHausanschlussDlg dialog(this, parent);
  dialog.m_name = getDisplayName();
  dialog.m_anlagenName = m_anlagenName;
  dialog.m_zeta = m_zeta;
  // Built once before the dialog opens; edits made in it do not change the text.
  dialog.m_summary = BuildHausanschlussSummary(getTeilstrecke());
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    // Names are written only when they differ, while zeta is always taken over, narrowed to float.
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
    if (dialog.m_anlagenName != m_anlagenName) m_anlagenName = dialog.m_anlagenName;
    m_zeta = static_cast<float>(dialog.m_zeta);
  }
  return result;
}
