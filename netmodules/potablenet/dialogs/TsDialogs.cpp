// The pipe-section settings dialogs.
#include "dialogs/TsDialogs.h"

#include <PipeTab/DimTab.h>
#include <corebase/DesktopButton.h>
#include <corebase/Units.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <cmath>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ValveHelpers.h"

namespace {

// Lets the user change pipe-section values in two ways: one dialog edits a single section, the
// other applies ticked values to many sections chosen in the drawing. Both work on member copies
// that UpdateData moves to and from the controls, and write through the reference from
// getSectionValues, so the section changes at once and TsSaveSection must follow to store it. The
// edit dialog writes only on OK, the assigning dialog on each press of its assign button while it
// stays open. The Run functions at the end check the preconditions and open the dialogs.
constexpr double kTsMaxValue = 1e10;
constexpr double kTsMaxEditLoss = 1000.0;  // Pa, the edit dialog's bound
constexpr UINT kTsButtonFlags = 3840;

CADWrapper* TsCad() { return CadInterface::Get(); }
// Rounds half up by shifting the decimals: 3.14159 with 2 decimals becomes 314.159, plus 0.5 gives
// 314.659, floor gives 314, and the result is 3.14. Because of floor, a negative half also moves
// upwards, so -2.5 with 0 decimals becomes -2.
double TsRound(double value, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::floor(value * f + 0.5) / f;
}
void TsInfo(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Section values the dialogs write, then the section's records at every component.
void TsSaveSection(vxNetTeilstrecke& section) {
  // Call this after the last value is set, since it stores what the section holds at that moment.
  // Empty component slots are skipped below.
  section.saveComponentsXData();
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i)
    if (vxNetBauteil* c = section.getBauteilAt(i)) c->saveXData(kinds);
}

CDialogTemplate TsEditTemplate() {
  using D = CTsEditDialog;
  // The unit labels are created blank because their ids go to vxUnits::ddx together with the field
  // they belong to. The drawn bends are read-only, as they are counted from the section; only the
  // additional ones can be typed.
  CDialogTemplate t(D::IDD, L"Teilstrecke editieren", 230, 160);
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  t.LText(IDC_STATIC, L"Länge", CRect(7, 9, 100, 19))
      .EditText(D::IDC_LENGTH, CRect(104, 7, 170, 19), kEdit)
      .LText(D::IDC_LENGTH_UNIT, L"", CRect(174, 9, 223, 19), SS_NOTIFY)
      .LText(IDC_STATIC, L"Gezeichnete Bögen 45° / 90°", CRect(7, 25, 106, 35))
      .EditText(D::IDC_DRAWN45, CRect(108, 23, 137, 35), kEdit | ES_READONLY)
      .EditText(D::IDC_DRAWN90, CRect(141, 23, 170, 35), kEdit | ES_READONLY)
      .LText(IDC_STATIC, L"Zusätzliche Bögen 45° / 90°", CRect(7, 41, 106, 51))
      .EditText(D::IDC_ADD45, CRect(108, 39, 137, 51), kEdit | ES_NUMBER)
      .EditText(D::IDC_ADD90, CRect(141, 39, 170, 51), kEdit | ES_NUMBER)
      .LText(IDC_STATIC, L"Apparate-Druckverlust", CRect(7, 57, 100, 67))
      .EditText(D::IDC_LOSS, CRect(104, 55, 170, 67), kEdit)
      .LText(D::IDC_LOSS_UNIT, L"", CRect(174, 57, 223, 67), SS_NOTIFY)
      .LText(IDC_STATIC, L"Maximale Geschwindigkeit", CRect(7, 73, 100, 83))
      .EditText(D::IDC_VELOCITY, CRect(104, 71, 170, 83), kEdit)
      .LText(D::IDC_VELOCITY_UNIT, L"", CRect(174, 73, 223, 83), SS_NOTIFY)
      .AutoCheckBox(D::IDC_RVALUE, L"Bemessung nach verfügbarem R-Wert", CRect(7, 90, 223, 100), WS_TABSTOP)
      .PushButton(D::IDC_RESET, L"Zurücksetzen", CRect(7, 110, 80, 124))
      .DefPushButton(IDOK, L"OK", CRect(63, 138, 113, 152))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(117, 138, 167, 152))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(173, 138, 223, 152));
  return t;
}

CDialogTemplate TsEinstTemplate() {
  using D = CTsEinstDialog;
  // Apart from the buttons, each row pairs a tick box with a value control, and the pairing itself
  // is kept in kTsUses. The copy and reset buttons have no caption because OnInitDialog gives them
  // bitmaps and tooltips.
  CDialogTemplate t(D::IDD, L"Teilstrecken einstellen", 250, 176);
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  t.AutoCheckBox(D::IDC_USE_LENGTH, L"Länge", CRect(7, 9, 110, 19), WS_TABSTOP)
      .EditText(D::IDC_LENGTH, CRect(114, 7, 180, 19), kEdit)
      .LText(D::IDC_LENGTH_UNIT, L"", CRect(184, 9, 243, 19), SS_NOTIFY)
      .AutoCheckBox(D::IDC_USE_BENDS90, L"90° Bögen", CRect(7, 25, 110, 35), WS_TABSTOP)
      .EditText(D::IDC_BENDS90, CRect(114, 23, 180, 35), kEdit | ES_NUMBER)
      .AutoCheckBox(D::IDC_USE_BENDS45, L"45° Bögen", CRect(7, 41, 110, 51), WS_TABSTOP)
      .EditText(D::IDC_BENDS45, CRect(114, 39, 180, 51), kEdit | ES_NUMBER)
      .AutoCheckBox(D::IDC_USE_LOSS, L"Apparate Druckverlust", CRect(7, 57, 110, 67), WS_TABSTOP)
      .EditText(D::IDC_LOSS, CRect(114, 55, 180, 67), kEdit)
      .LText(D::IDC_LOSS_UNIT, L"", CRect(184, 57, 243, 67), SS_NOTIFY)
      .AutoCheckBox(D::IDC_USE_DN, L"Nennweite", CRect(7, 73, 110, 83), WS_TABSTOP)
      .ComboBox(D::IDC_DN, CRect(114, 71, 180, 150), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(D::IDC_USE_VELOCITY, L"Maximale Geschwindigkeit", CRect(7, 89, 110, 99), WS_TABSTOP)
      .EditText(D::IDC_VELOCITY, CRect(114, 87, 180, 99), kEdit)
      .LText(D::IDC_VELOCITY_UNIT, L"", CRect(184, 89, 243, 99), SS_NOTIFY)
      .AutoCheckBox(D::IDC_USE_RVALUE, L"Bemessung nach R-Wert", CRect(7, 105, 110, 115), WS_TABSTOP)
      .AutoCheckBox(D::IDC_RVALUE, L"Ja/ Nein", CRect(114, 105, 180, 115), WS_TABSTOP)
      .PushButton(D::IDC_COPY, L"", CRect(7, 124, 27, 144))
      .PushButton(D::IDC_RESET, L"", CRect(31, 124, 51, 144))
      .PushButton(D::IDC_ASSIGN, L"Zuweisen", CRect(173, 128, 243, 142))
      .DefPushButton(IDOK, L"Schließen", CRect(139, 154, 189, 168))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(193, 154, 243, 168));
  return t;
}

// The texts are kept in German and translated only when the dialog opens, where title and text are
// joined by a line break into one tooltip.
struct TsTip {
  UINT id;
  const wchar_t* title;
  const wchar_t* text;
};
constexpr TsTip kTsTips[] = {
    {CTsEinstDialog::IDC_COPY, L"Teilstreckendaten abfragen", L"Zum weiteren Kopieren hier Teilstreckendaten abfragen"},
    {CTsEinstDialog::IDC_RESET, L"Teilstreckendaten zurücksetzen", L"Zum weiteren Zurücksetzen von Teilstreckendaten"},
    {CTsEinstDialog::IDC_USE_LENGTH, L"Länge fest einstellen", L"Längen werden bei Eingabe von \"0\" zurückgesetzt"},
    {CTsEinstDialog::IDC_USE_BENDS90, L"Anzahl Bögen", L"zusätzliche Bögen hinzufügen"},
    {CTsEinstDialog::IDC_USE_BENDS45, L"Anzahl Bögen", L"zusätzliche Bögen hinzufügen"},
    {CTsEinstDialog::IDC_USE_LOSS, L"Apparate-Druckverluste", L"zusätzliche Druckverluste hinzufügen"},
    {CTsEinstDialog::IDC_USE_DN, L"Nennweiten fest einstellen",
     L"Nennweiten werden bei Eingabe von \"-\" wieder zurückgesetzt"},
    {CTsEinstDialog::IDC_USE_VELOCITY, L"Maximale Geschwindigkeit",
     L"Die maximal zulässige Geschwindigkeit kann verändert werden"},
    {CTsEinstDialog::IDC_USE_RVALUE, L"Mit R-Wert bemessen",
     L"Teilstrecke nach R-Wert/ Geschwindigkeit\noder nur nach Geschwindigkeit bemessen"},
};

// Tick box and the value control it unlocks, in the order of the dialog's values.
struct TsUse {
  UINT tick;
  UINT value;
};
// The position in this table is also the index into m_use and must agree with TsUseIndex below.
// Inserting or moving an entry means changing the enum, the size of 7 and the loop in
// DoDataExchange together, or a tick would switch a different value.
constexpr TsUse kTsUses[7] = {
    {CTsEinstDialog::IDC_USE_LENGTH, CTsEinstDialog::IDC_LENGTH},
    {CTsEinstDialog::IDC_USE_BENDS90, CTsEinstDialog::IDC_BENDS90},
    {CTsEinstDialog::IDC_USE_BENDS45, CTsEinstDialog::IDC_BENDS45},
    {CTsEinstDialog::IDC_USE_LOSS, CTsEinstDialog::IDC_LOSS},
    {CTsEinstDialog::IDC_USE_DN, CTsEinstDialog::IDC_DN},
    {CTsEinstDialog::IDC_USE_VELOCITY, CTsEinstDialog::IDC_VELOCITY},
    {CTsEinstDialog::IDC_USE_RVALUE, CTsEinstDialog::IDC_RVALUE},
};
// Names the slots of m_use for OnAssign; for example kTsDn is 4, the fifth row of kTsUses.
enum TsUseIndex { kTsLength, kTsBends90, kTsBends45, kTsLoss, kTsDn, kTsVelocity, kTsRValue };

// The section holding the element: through the pool's index, else by the network's search.
vxNetTeilstrecke* TsSectionOf(vxNetContainer& net, const CString& id) {
  // The component's own section pointer is trusted only if that section lists the component in
  // turn. A missing pool, an unknown handle or a one-sided link all fall through to the search of
  // the network, and null comes back when that fails too.
  if (vxNetBauteilPool* pool = ModuleComponentPool())
    if (vxNetBauteil* component = pool->findBauteil(id))
      if (vxNetTeilstrecke* section = component->getTeilstrecke(); section && section->containsBauteil(component))
        return section;
  vxNetTeilstrecke* section = nullptr;
  return net.findTeilstreckeByBauteilId(id, section) ? section : nullptr;
}

}  // namespace

// Both dialogs set lengths through here. A length of 0 stands for giving up the fixed length, as
// the assigning dialog's tooltip tells the user.
void SetTeilstreckeFesteLaenge(vxNetTeilstrecke& section, double length) { section.setLength(length); }

// ---- CTsEditDialog

BEGIN_MESSAGE_MAP(CTsEditDialog, CDialogExt)
ON_EN_KILLFOCUS(CTsEditDialog::IDC_LENGTH, &CTsEditDialog::OnLengthKillFocus)
ON_BN_CLICKED(CTsEditDialog::IDC_RESET, &CTsEditDialog::OnReset)
ON_BN_CLICKED(CTsEditDialog::IDC_HELP_BUTTON, &CTsEditDialog::OnHelpButton)
END_MESSAGE_MAP()

CTsEditDialog::CTsEditDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(TsEditTemplate()); }

// Keeps the window position for as long as the program runs, shared by all openings of the dialog.
// The start value of -1 marks that no position has been stored yet.
CRect& CTsEditDialog::lastRect() {
  static CRect rect(-1, -1, -1, -1);
  return rect;
}

BOOL CTsEditDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The caller has to set the section before DoModal; without one the dialog ends as cancelled
  // before any value is read.
  if (!section) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const CRect& last = lastRect();
  // Only the position is restored. SWP_NOSIZE makes the two zeros for width and height irrelevant.
  if (last.left >= 0 && last.top >= 0) SetWindowPos(nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  m_length = TsRound(section->getLength(), 2);
  // The rounded value serves as the reference, so that an untouched field doesn't count as an
  // entry when it is read back.
  m_lengthBefore = m_length;
  // A section that already has a fixed length starts as entered; otherwise pressing OK without
  // touching the field would reset that length.
  m_lengthEntered = section->hasFixedLength();
  section->getBogenCounts(m_add45, m_add90);
  m_drawn45 = section->countBoegen45();
  m_drawn90 = section->countBoegen90();
  const SectionValues& values = section->getSectionValues();
  m_loss = values.apparatusLoss;
  m_velocity = values.maxVelocity;
  // The section stores the opposite of what the tick box says, so the value is turned round here
  // and again in OnOK.
  m_rValue = values.noRValueSizing ? FALSE : TRUE;
  UpdateData(FALSE);
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_LENGTH))) {
    // A length can be typed only if the section contains a pipe; without one the field just shows
    // it.
    edit->SetReadOnly(section->findBauteilByType(BT_ROHR) ? FALSE : TRUE);
    edit->SetSel(0, -1);
  }
  return TRUE;
}

// Runs in both directions. When reading, the first invalid entry stops the exchange and UpdateData
// returns FALSE, so callers must check the result before they use the members; fields ahead of the
// bad one may already have been taken over.
void CTsEditDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_LENGTH, m_length, usLeitungslaenge_m(), IDC_LENGTH_UNIT, 0.0, kTsMaxValue);
  DDX_Text(pDX, IDC_DRAWN45, m_drawn45);
  DDX_Text(pDX, IDC_DRAWN90, m_drawn90);
  DDX_Text(pDX, IDC_ADD45, m_add45);
  DDX_Text(pDX, IDC_ADD90, m_add90);
  vxUnits::ddx(pDX, IDC_LOSS, m_loss, usDruckVerlust_Pa(), IDC_LOSS_UNIT, 0.0, kTsMaxEditLoss);
  vxUnits::ddx(pDX, IDC_VELOCITY, m_velocity, usGeschwindigkeit_ms(), IDC_VELOCITY_UNIT, 0.0, kTsMaxValue);
  DDX_Check(pDX, IDC_RVALUE, m_rValue);
}

// Reads all fields and notes whether the length was changed by hand. The flag is only ever raised
// here: typing a new value and then the old one again still counts as an entry, and only OnReset
// lowers it. False means that a field holds invalid input.
bool CTsEditDialog::takeLength() {
  if (!UpdateData(TRUE)) return false;
  if (m_length != m_lengthBefore) m_lengthEntered = true;
  m_lengthBefore = m_length;
  return true;
}

// Catches the change on leaving the field; the result can be ignored because OnOK reads everything
// again.
void CTsEditDialog::OnLengthKillFocus() { takeLength(); }

void CTsEditDialog::OnReset() {
  // Reading first takes over the velocity and R-value entries, which the write at the end would
  // otherwise replace with older member values. Invalid input leaves everything as it was.
  if (!section || !UpdateData(TRUE)) return;
  m_length = TsRound(section->getDrawnLength(), 2);
  // Moving the reference along with the value keeps the drawn length from being taken for a typed
  // one on the next read.
  m_lengthBefore = m_length;
  m_add45 = m_add90 = 0;
  m_loss = 0.0;
  // With the flag down, OnOK writes the length 0 instead of the drawn length shown in the field.
  // Until then the section is untouched.
  m_lengthEntered = false;
  m_drawn45 = section->countBoegen45();
  m_drawn90 = section->countBoegen90();
  UpdateData(FALSE);
}

void CTsEditDialog::OnHelpButton() {
  if (TsCad()) TsCad()->openHelpTopic(static_cast<int>(kHelpTopic));
}

void CTsEditDialog::OnOK() {
  // The length is taken here as well, because the Enter key can trigger OK while the focus is
  // still in the length field. Invalid input keeps the dialog open.
  if (!section || !takeLength()) return;
  if (m_lengthEntered) {
    // Comparing at two decimals protects the exact stored length. A fixed length of 3.4567 is
    // shown as 3.46; if the user leaves it alone, both sides round to 3.46 and 3.4567 stays.
    // Typing 3.50 differs and is written.
    if (TsRound(m_length, 2) != TsRound(section->getLength(), 2)) SetTeilstreckeFesteLaenge(*section, m_length);
  } else {
    SetTeilstreckeFesteLaenge(*section, 0.0);
  }
  // This is a reference into the section, so the assignments below take effect without a setter.
  SectionValues& values = section->getSectionValues();
  values.apparatusLoss = static_cast<float>(m_loss);
  values.maxVelocity = static_cast<float>(m_velocity);
  values.noRValueSizing = !m_rValue;
  // ES_NUMBER only blocks typing, so a pasted minus sign is still possible; a negative count
  // becomes 0.
  values.bends45 = std::max(0, m_add45);
  values.bends90 = std::max(0, m_add90);
  const vxNetTeilstreckeArray& list = section->getNachfolger();
  // Only the first successor is looked at, and it is recalculated only if it holds a consumer. The
  // values above must be set by then.
  if (list.GetSize() > 0 && list[0] && list[0]->findBauteilByType(BT_VERBRAUCHER)) list[0]->calculateComponents();
  TsSaveSection(*section);
  // The position is remembered on OK alone; a cancelled dialog leaves the earlier one in place. It
  // has to be read while the window still exists.
  GetWindowRect(&lastRect());
  EndDialog(IDOK);
}

// ---- CTsEinstDialog

BEGIN_MESSAGE_MAP(CTsEinstDialog, CDialogExt)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_LENGTH, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_BENDS90, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_BENDS45, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_LOSS, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_DN, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_VELOCITY, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_USE_RVALUE, &CTsEinstDialog::OnTick)
ON_BN_CLICKED(CTsEinstDialog::IDC_COPY, &CTsEinstDialog::OnCopy)
ON_BN_CLICKED(CTsEinstDialog::IDC_RESET, &CTsEinstDialog::OnReset)
ON_BN_CLICKED(CTsEinstDialog::IDC_ASSIGN, &CTsEinstDialog::OnAssign)
ON_BN_CLICKED(CTsEinstDialog::IDC_HELP_BUTTON, &CTsEinstDialog::OnHelpButton)
END_MESSAGE_MAP()

CTsEinstDialog::CTsEinstDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(TsEinstTemplate()); }

// Defined in this file because the unique_ptr members need the complete CDesktopButton to delete
// it, and its header is included here.
CTsEinstDialog::~CTsEinstDialog() = default;

BOOL CTsEinstDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The list is filled first because the data exchange doesn't cover the nominal width; its
  // selection lives in the combo box alone.
  fillDnCombo();
  m_copyButton = std::make_unique<CDesktopButton>();
  // Attaches to the button the template has already created, so the control must exist and the
  // object must live as long as the dialog, hence the members.
  m_copyButton->SubclassDlgItem(IDC_COPY, this);
  m_copyButton->SetBitmapId(26160, nullptr, kTsButtonFlags);
  m_resetButton = std::make_unique<CDesktopButton>();
  m_resetButton->SubclassDlgItem(IDC_RESET, this);
  m_resetButton->SetBitmapId(26181, nullptr, kTsButtonFlags);
  for (const TsTip& tip : kTsTips) SetTooltip(tip.id, Translate(tip.title) + L"\n" + Translate(tip.text));
  UpdateData(FALSE);
  // Has to follow UpdateData(FALSE), since the rule looks at the tick boxes on screen and not at
  // m_use.
  applyEnableRule();
  return TRUE;
}

// Moves the seven ticks and the values except the nominal width, which chosenDn reads straight
// from its combo box. Values are exchanged whether ticked or not, so an invalid entry in an
// unticked row also makes UpdateData(TRUE) fail.
void CTsEinstDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  for (int i = 0; i < 7; ++i) DDX_Check(pDX, kTsUses[i].tick, m_use[i]);
  vxUnits::ddx(pDX, IDC_LENGTH, m_length, usLeitungslaenge_m(), IDC_LENGTH_UNIT, 0.0, kTsMaxValue);
  DDX_Text(pDX, IDC_BENDS90, m_bends90);
  DDX_Text(pDX, IDC_BENDS45, m_bends45);
  vxUnits::ddx(pDX, IDC_LOSS, m_loss, usDruckVerlust_Pa(), IDC_LOSS_UNIT, 0.0, kTsMaxValue);
  vxUnits::ddx(pDX, IDC_VELOCITY, m_velocity, usGeschwindigkeit_ms(), IDC_VELOCITY_UNIT, 0.0, kTsMaxValue);
  DDX_Check(pDX, IDC_RVALUE, m_rValue);
}

void CTsEinstDialog::fillDnCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  if (!combo) return;
  FillDnComboBoxAllSystems(combo);
  // The entry "-" goes in after the widths so that it lands on top, with item data 0 to tell it
  // from a real width. OnCopy relies on it being at index 0 and starts its search at 1.
  combo->InsertString(0, L"-");
  combo->SetItemData(0, 0);
  combo->SetCurSel(0);
}

void CTsEinstDialog::applyEnableRule() {
  for (const TsUse& use : kTsUses) {
    // Asks the control itself, so a click takes effect without a data exchange that could stumble
    // over a half-typed number.
    const bool on = IsDlgButtonChecked(use.tick) == BST_CHECKED;
    CWnd* control = GetDlgItem(use.value);
    if (!control) continue;
    if (auto* edit = dynamic_cast<CEdit*>(control))
      edit->SetReadOnly(on ? FALSE : TRUE);
    else
      control->EnableWindow(on ? TRUE : FALSE);
  }
}

void CTsEinstDialog::OnTick() { applyEnableRule(); }

// Gives the chosen width, 0 for "-", and -1 if there is no combo box or no selection. OnAssign
// treats both 0 and -1 as no width.
int CTsEinstDialog::chosenDn() const {
  auto* combo = static_cast<CComboBox*>(const_cast<CTsEinstDialog*>(this)->GetDlgItem(IDC_DN));
  const int index = combo ? combo->GetCurSel() : -1;
  if (index < 0) return -1;
  return static_cast<int>(combo->GetItemData(index));
}

void CTsEinstDialog::OnCopy() {
  vxNetContainer* net = GetNetContainer();
  // The entries are read before the pick so that the ticks and the untouched fields survive the
  // UpdateData(FALSE) at the end.
  if (!net || !net->getCurrentAnlage() || !TsCad() || !UpdateData(TRUE)) return;
  TsCad()->updateDisplay();
  CString id;
  vxNetTeilstrecke* section = nullptr;
  {
    CDrawingInteractionGuard guard(this);
    // A cancelled pick and an object without a section are handled alike: the pointer is cleared,
    // whatever the search left in it, and the message below appears. The block ends the guard
    // before that message.
    if (!TsCad()->pickObject(Translate(L"Teilstrecke wählen"), id) || !net->findTeilstreckeByBauteilId(id, section))
      section = nullptr;
  }
  if (!section) {
    TsInfo(Translate(L"Kein Teilstreckenbauteil gewählt!"));
    UpdateData(FALSE);
    return;
  }
  const SectionValues& values = section->getSectionValues();
  // Three decimals here, unlike the two of the edit dialog, because this value is meant to be
  // passed on: 3.4567 is copied as 3.457.
  m_length = TsRound(section->getLength(), 3);
  int32_t add45 = 0, add90 = 0;
  // The 45° count comes first in this call, while the dialog's rows begin with 90°.
  section->getBogenCounts(add45, add90);
  m_bends90 = add90;
  m_bends45 = add45;
  m_loss = values.apparatusLoss;
  m_velocity = values.maxVelocity;
  m_rValue = values.noRValueSizing ? FALSE : TRUE;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN))) {
    // If the section's width isn't in the list, "-" stays chosen. If several entries carry the
    // same width, the last one is taken.
    int chosen = 0;
    for (int i = 1; i < combo->GetCount(); ++i)
      if (static_cast<int>(combo->GetItemData(i)) == section->getDimension().DN) chosen = i;
    combo->SetCurSel(chosen);
  }
  UpdateData(FALSE);
}

// Puts the entry fields back to their neutral values; sections change only when these are then
// assigned. The R-value tick goes back to on, not off.
void CTsEinstDialog::OnReset() {
  m_length = 0.0;
  m_bends90 = m_bends45 = 0;
  m_loss = 0.0;
  m_velocity = 0.0;
  m_rValue = TRUE;
  fillDnCombo();
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    // UpdateData(FALSE) has just written the tick boxes too, so the locking of the value controls
    // must be worked out anew.
    applyEnableRule();
  }
}

void CTsEinstDialog::OnHelpButton() {
  if (TsCad()) TsCad()->openHelpTopic(static_cast<int>(kHelpTopic));
}

void CTsEinstDialog::OnAssign() {
  if (!UpdateData(TRUE)) return;
  // Negative entries are raised to 0 for all the values, which then also appear in the fields at
  // the end.
  m_length = std::max(0.0, m_length);
  m_bends90 = std::max(0, m_bends90);
  m_bends45 = std::max(0, m_bends45);
  m_loss = std::max(0.0, m_loss);
  m_velocity = std::max(0.0, m_velocity);
  const int dn = chosenDn();
  vxNetContainer* net = GetNetContainer();
  C1988Config* settings = GetModuleSettings();
  if (!net || !settings || !TsCad()) return;
  CStringArray handles;
  {
    CDrawingInteractionGuard guard(this);
    const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
    TsCad()->printMessage(prompt);
    CStringList layers;
    settings->getNetLayers(layers);
    // Only objects on the network's layers can be selected. Cancelling or an empty selection
    // returns before the transaction is opened, so nothing has to be undone.
    if (!TsCad()->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.GetSize() == 0) return;
  }
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(Translate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 0);
  // Opened only once there is something to work on and committed explicitly after the loop; every
  // way out from here on must pass that commit if the changes are to be kept.
  CProjectTransaction transaction(kTransactionRollBack, false);
  m_assigned = 0;
  bool dnRefused = false;
  const INT_PTR total = handles.GetSize();
  // Several handles may belong to one section, which is then written once per handle. That does no
  // harm because values are set and not added: three components of one section with 2 bends still
  // give 2.
  for (INT_PTR i = total - 1; i >= 0; --i) {
    vxNetTeilstrecke* section = TsSectionOf(*net, handles[i]);
    if (!section) continue;
    SectionValues& values = section->getSectionValues();
    // Unticked rows leave the section's value as it is, so a single property can be changed across
    // sections that differ in the others.
    if (m_use[kTsLength]) SetTeilstreckeFesteLaenge(*section, m_length);
    if (m_use[kTsBends90]) values.bends90 = m_bends90;
    if (m_use[kTsBends45]) values.bends45 = m_bends45;
    // Pascals as entered, as the edit dialog and the sizing take them.
    if (m_use[kTsLoss]) values.apparatusLoss = static_cast<float>(m_loss);
    if (m_use[kTsDn]) {
      if (dn > 0) {
        // A width is set only if the section offers it. A section that doesn't offer it raises the
        // refusal notice only if it contains a pipe; one without is passed over quietly.
        if (section->isDimensionAvailable(dn))
          section->setDimension(dn, false);
        else if (section->findBauteilByType(BT_ROHR))
          dnRefused = true;
      } else {
        // Reached with "-" chosen, which per its tooltip resets a fixed nominal width.
        section->clearDimensionFlag();
      }
    }
    if (m_use[kTsVelocity]) values.maxVelocity = static_cast<float>(m_velocity);
    if (m_use[kTsRValue]) values.noRValueSizing = !m_rValue;
    TsSaveSection(*section);
    // Counts handles that led to a section, not different sections.
    ++m_assigned;
    // Integer division: 3 of 8 handles give 37 percent. Handles without a section don't advance
    // the bar, which is why it is set to 100 after the loop.
    if (wait) wait->SetProzent(static_cast<int>(m_assigned * 100 / total));
  }
  if (wait) {
    wait->SetProzent(100);
    wait->Hide();
  }
  // The network state is lowered only if at least one section was written, so a selection without
  // sections leaves it alone.
  if (m_assigned > 0) settings->lowerNetworkState(1);
  // One message for the whole run, however many sections refused the width; their other ticked
  // values were still assigned.
  if (dnRefused) {
    CString text;
    text.Format(Translate(L"Die Nennweite %s konnte nicht in allen Teilstrecken zugewiesen werden."),
                vxUnits::base2TargetStringLabeled(static_cast<double>(dn), usNormDurchmesser_DN()).GetString());
    TsInfo(text);
  }
  transaction.end(kTransactionCommit, 1);
  // Shows the values as they were used, after negative ones had been raised to 0.
  UpdateData(FALSE);
  applyEnableRule();
}

// ---- the calculation dialog's entries

INT_PTR RunTsEditDialog(CWnd* parent, vxNetTeilstrecke* section) {
  if (!section) return IDCANCEL;
  // Declared ahead of the dialog so that it is in place during construction and, being destroyed
  // in reverse order, outlasts the dialog.
  CModuleResourceScope scope;
  CTsEditDialog dialog(parent);
  // Must be set before DoModal, because OnInitDialog cancels without a section.
  dialog.section = section;
  return dialog.DoModal();
}

INT_PTR RunTsEditDialogByPick(CWnd* parent) {
  vxNetContainer* net = GetNetContainer();
  if (!net || !TsCad()) return IDCANCEL;
  CString id;
  vxNetTeilstrecke* section = nullptr;
  {
    CDrawingInteractionGuard guard(parent);
    // Cancelling the pick returns without a word; only an object that belongs to no section brings
    // the message. The guard's block ends before the message and the edit dialog.
    if (!TsCad()->pickObject(Translate(L"Teilstrecke wählen"), id)) return IDCANCEL;
  }
  if (!net->findTeilstreckeByBauteilId(id, section) || !section) {
    TsInfo(Translate(L"Kein Teilstreckenbauteil gewählt!"));
    return IDCANCEL;
  }
  return RunTsEditDialog(parent, section);
}

INT_PTR RunTsEinstDialog(CWnd* parent) {
  vxNetContainer* net = GetNetContainer();
  if (!net || !net->getCurrentAnlage()) return IDCANCEL;
  CModuleResourceScope scope;
  CTsEinstDialog dialog(parent);
  dialog.DoModal();
  // The dialog's own result is dropped: assignments are made while it is open and can't be taken
  // back by closing it. The caller gets IDOK if the count of assignments is above 0, whichever way
  // the window was closed.
  return dialog.assignedCount() > 0 ? IDOK : IDCANCEL;
}
