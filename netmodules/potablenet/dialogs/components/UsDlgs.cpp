// The US property dialogs of the sub-network inlet, the sub-network outlet and the hydrant, their
// openers (the components' property slots under the US codes) and the fixture-unit combo helpers.
#include "netmodel/UsDlgs.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/UnitFactors.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/PfeilSettings.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/DialogFonts.h>

#include "ModuleText.h"
#include "demand/FixtureUnits.h"
#include "netmodel/HydrantDlg.h"
#include "netmodel/StrangausgangDlg.h"
#include "netmodel/TwHydrant.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/TwStrangeingang.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

namespace {

// Kinds 1 to 3 name records of a fixture list. These two lie outside that range, so a test for 1
// to 3 is enough to tell whether the values come straight from a list record.
constexpr int32_t kKindGlobal = 4;
constexpr int32_t kKindUserDefined = 0;
constexpr double kMaxValue = 1e10;           // upper bound of pressures and flows in the edits
constexpr double kMaxMinFlowPressure = 1e5;  // Pa
constexpr double kMaxHydrantFlow = 1000.0;   // l/s
constexpr int kMaxDn = 1000;
constexpr double kFontTolerance = 0.001;  // a shown value this far from the stored one is bold
// Applied to the pressure in Pa and to the flow after its division by kLitresPerCubicMetre. For a
// flow, 0.00001 m³/s means that a change has to exceed 0.01 l/s to count.
constexpr double kEnteredTolerance = 0.00001;
constexpr int kSeriesWidth = 15;  // grid column widths, in characters
constexpr int kLabelWidth = 8;

// Without module settings the DIN standard applies, so the US branches below are not taken.
int32_t CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

bool IsIpc(int32_t standard) { return standard == kStdIpc2015 || standard == kStdIpc2018; }
bool IsUpc(int32_t standard) { return standard == kStdUpc2015 || standard == kStdUpc2018; }

// Does nothing until both fonts exist, so a data exchange may call it before they are created. A
// control that is not in the dialog is skipped.
void SetBoldFont(CWnd& dlg, UINT id, bool bold, CFont* normal, CFont* heavy) {
  if (!normal || !heavy) return;
  if (CWnd* w = dlg.GetDlgItem(static_cast<int>(id))) w->SetFont(bold ? heavy : normal);
}

}  // namespace

// ---- fixture-unit combos

void FillFixtureKindCombo(CComboBox* combo, const std::vector<CFUData>& list, int32_t kind) {
  // The window has to exist first: the combo gets its handle from DDX_Control during the first
  // data exchange, and a call before that returns without effect.
  if (!combo || !combo->GetSafeHwnd()) return;
  combo->ResetContent();
  const C1988Config* settings = GetModuleSettings();
  CString global;
  // The casts are needed because Format takes variable arguments, which must be plain pointers.
  // The temporary strings live until the end of the statement, so the pointers stay valid during
  // the call.
  global.Format(L"%s (%s)", static_cast<const wchar_t*>(settings ? settings->getScopeText() : CString()),
                static_cast<const wchar_t*>(Translate(L"global")));
  // The item data holds the kind, and the handlers read it from there. Nothing may rely on the
  // position of an entry, since the list decides which entries follow the first two.
  combo->SetItemData(combo->AddString(global), kKindGlobal);
  combo->SetItemData(combo->AddString(Translate(L"@user defined@benutzerdefiniert")), kKindUserDefined);
  // Indexed by kind - 1: kind 1 gives private, kind 2 public and kind 3 special/others. The range
  // test in the loop below keeps the index within these three texts.
  static const wchar_t* const kKindTexts[] = {L"@private@privat", L"@public@öffentlich",
                                              L"@special/others@spezial/andere"};
  for (const CFUData& record : list)
    if (record.kind >= 1 && record.kind <= 3)
      combo->SetItemData(combo->AddString(Translate(kKindTexts[record.kind - 1])), static_cast<DWORD_PTR>(record.kind));
  int select = -1;
  // Tries the wanted kind first and then the global one; the inner loop stops at the first match.
  // With kind 2 and a list that has no such record, the first pass finds nothing and the second
  // selects the global entry.
  for (int preferred : {kind, kKindGlobal})
    for (int i = 0; select < 0 && i < combo->GetCount(); ++i)
      if (static_cast<int32_t>(combo->GetItemData(i)) == preferred) select = i;
  combo->SetCurSel(select < 0 ? 0 : select);
}

void FillFixtureSeriesCombo(CComboBox* combo, int32_t seriesId) {
  if (!combo || !combo->GetSafeHwnd()) return;
  combo->ResetContent();
  const C1988Config* settings = GetModuleSettings();
  // A count of 0 without settings also protects the loop body, which uses the settings pointer
  // unchecked.
  const int count = settings ? settings->getFixtureUnitSeriesCount() : 0;
  for (int i = 0; i < count; ++i)
    if (const CFUDataSeries* series = settings->getFixtureUnitSeries(i))
      combo->SetItemData(combo->AddString(series->getName()), static_cast<DWORD_PTR>(series->getId()));
  int select = -1;
  // The wanted series is preferred, then the one with id 0, and failing both the first entry. An
  // empty combo stays without a selection.
  for (int32_t preferred : {seriesId, 0})
    for (int i = 0; select < 0 && i < combo->GetCount(); ++i)
      if (static_cast<int32_t>(combo->GetItemData(i)) == preferred) select = i;
  if (combo->GetCount() > 0) combo->SetCurSel(select < 0 ? 0 : select);
}

void ShowFixtureSeriesText(CWnd& dlg, UINT id, int32_t seriesId, bool show) {
  // A negative id or a cleared show flag leaves the present text as it is, whereas an id that
  // matches no series empties it further down.
  if (!show || seriesId < 0) return;
  const C1988Config* settings = GetModuleSettings();
  const CFUDataSeries* series = settings ? settings->findFixtureUnitSeries(seriesId) : nullptr;
  dlg.SetDlgItemText(static_cast<int>(id), series ? series->getShortText() : CString());
}

void RefreshFixtureDataFromList(CFUData& data, const std::vector<CFUData>& list) {
  // The global kind has no list record of its own to copy, so its values are worked out from the
  // table together with the list.
  if (data.kind == kKindGlobal) {
    UpdateFixtureDataFromTable(data, list);
    return;
  }
  // User-defined values (kind 0) leave here untouched, so repeated refreshes do not overwrite what
  // the user typed.
  if (data.kind < 1 || data.kind > 3) return;
  // Searches from the back, so the last record of a kind wins. With two records of kind 2 in the
  // list, the later one is copied.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->kind == data.kind) {
      data.assign(*it);
      return;
    }
}

// ---- the shared fixture part of the inlet and outlet dialogs

BEGIN_MESSAGE_MAP(CUsFixtureDialog, CBauteilDialog)
ON_CBN_SELCHANGE(CUsFixtureDialog::IDC_OCCUPANCY, &CUsFixtureDialog::OnOccupancyChanged)
ON_BN_CLICKED(CUsFixtureDialog::IDC_MODE_UNITS, &CUsFixtureDialog::OnModeClicked)
ON_BN_CLICKED(CUsFixtureDialog::IDC_MODE_SERIES, &CUsFixtureDialog::OnModeClicked)
ON_EN_KILLFOCUS(CUsFixtureDialog::IDC_US_NAME, &CUsFixtureDialog::OnUsNameKillFocus)
END_MESSAGE_MAP()

CUsFixtureDialog::CUsFixtureDialog(UINT idd, vxNetBauteil* component, UINT dialogKey, CWnd* parent)
    : CBauteilDialog(idd, component, dialogKey, parent) {
  // FillFixtureKindCombo adds an entry for this kind whatever the list holds, so the starting
  // value can be selected even with an empty list.
  m_fuData.kind = kKindGlobal;
}

void CUsFixtureDialog::AddFixtureRows(CDialogTemplate& t, int width) {
  // The first radio button opens a group and the combo's WS_GROUP closes it; DDX_Radio needs
  // exactly this to number the two buttons 0 and 1. The grid starts as a static text that
  // DDX_Control later binds to m_grid. These rows end at y = 110, and the derived dialogs place
  // their own controls below that.
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_US_NAME, CRect(62, 7, width - 30, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(width - 26, 7, width - 7, 19))
      .AutoRadioButton(IDC_MODE_UNITS, L"@Englisch: Fixture Units@Durchflusseinheit", CRect(7, 26, 120, 36), WS_GROUP)
      .AutoRadioButton(IDC_MODE_SERIES, L"@Englisch: Fixture Units Series@Durchflusseinheit Serie",
                       CRect(122, 26, width - 7, 36))
      .ComboBox(IDC_OCCUPANCY, CRect(7, 40, width - 7, 100), CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP)
      .LText(IDC_GRID, L"", CRect(7, 56, width - 7, 110), WS_BORDER);
}

void CUsFixtureDialog::buildGridColumns() {
  // The grid has no window before the first data exchange has bound it, so the derived dialogs
  // call this after the base OnInitDialog.
  if (!m_grid.GetSafeHwnd()) return;
  m_grid.ClearColumns();
  // The labels are never typed over; the number cells are read-only unless the units are user-defined.
  if (m_mode == 0) {
    // The number column is declared editable for all kinds; onCellValue locks its cells one by one
    // when the kind is not user-defined. A mode other than 0 or 1 leaves the grid without columns.
    m_grid.AddColumn(VXGT_TEXT, Translate(L"@Englisch: Fixture@Anschluss"), nullptr, kLabelWidth, VXGF_READONLY);
    m_grid.AddColumn(VXGT_REAL, Translate(L"@Englisch: Fixture Unit@Summe Durchflusseinheit"), nullptr, kSeriesWidth,
                     VXGF_EDITABLE);
  } else if (m_mode == 1) {
    m_grid.AddColumn(VXGT_TEXT, Translate(L"Anzahl"), nullptr, kLabelWidth, VXGF_READONLY);
    m_grid.AddColumn(VXGT_REAL, Translate(L"@Englisch: Fixture Units Series@Durchflusseinheit Serie"), nullptr,
                     kSeriesWidth, VXGF_EDITABLE);
  }
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

void CUsFixtureDialog::exchangeFixtureControls(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_US_NAME, m_name);
  // The index within the radio group becomes the mode: 0 for single fixture units, 1 for the
  // series. The tests of m_mode in the grid code rest on this order of the buttons.
  DDX_Radio(pDX, IDC_MODE_UNITS, m_mode);
  DDX_Control(pDX, IDC_OCCUPANCY, m_occupancy);
  DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CUsFixtureDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // For WM_NOTIFY, wParam carries the id of the sending control. Everything that does not come
  // from the grid goes on to the base class.
  if (wParam != IDC_GRID) return CBauteilDialog::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: onCellValue(nm); break;
    case VXGN_EDITEND: onCellEdited(nm); break;
    default: break;
  }
  return TRUE;
}

void CUsFixtureDialog::onCellValue(VXGRIDNOTIFY& nm) {
  // Stays 0 on the early returns for an unknown mode, column or row, so the grid is told that no
  // value was supplied.
  nm.bHandled = 0;
  if (m_mode != 0 && m_mode != 1) return;
  if (nm.nCol < 0 || nm.nCol > 1) return;
  FixtureRow rows[3];
  // The grid pulls its values through this method, so a new kind reaches the cells without being
  // pushed there. The refresh runs for every requested cell in units mode and must come before the
  // row's value is read.
  if (m_mode == 0) RefreshFixtureDataFromList(m_fuData, m_fuList);
  // The derived dialog decides which rows exist. The rows point into m_fuData, so they show its
  // current values and hold no copies.
  const int count = fixtureRows(rows);
  if (nm.nRow < 0 || nm.nRow >= count) return;
  // In series mode nothing is looked up: an empty label and 0.
  const FixtureRow row = m_mode == 0 ? rows[nm.nRow] : FixtureRow();
  if (nm.nCol == 0) {
    CString label;
    label.Format(L"%s", static_cast<const wchar_t*>(*row.label ? Translate(row.label) : CString()));
    nm.pValue->SetText(label);
  } else {
    // A row without a value pointer shows 0, which covers the series row and a linked outlet that
    // has no minimum flow.
    nm.pValue->SetReal(row.value ? *row.value : 0.0);
    // Locks this single cell, since the column as a whole is editable. List and global values
    // would be overwritten by the next refresh anyway.
    if (m_fuData.kind != kKindUserDefined) nm.nFlags |= static_cast<int32_t>(VXGF_READONLY);
  }
  nm.bHandled = 1;
}

void CUsFixtureDialog::onCellEdited(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  // Edits of a label or in series mode are reported as handled but stored nowhere.
  if (nm.nCol != 1 || m_mode != 0) {
    nm.bHandled = 1;
    return;
  }
  FixtureRow rows[3];
  const int count = fixtureRows(rows);
  if (nm.nRow < 0 || nm.nRow >= count) return;
  double value = 0.0;
  // Until the text has been parsed, bHandled remains 0 and m_fuData is unchanged.
  if (!AfxParseReal(nm.pValue->GetText(), value, FALSE)) return;  // refused: the cell shows its value again
  // The edit goes to the value the row shows; an empty row keeps nothing.
  if (rows[nm.nRow].value) *rows[nm.nRow].value = value;
  nm.bHandled = 1;
}

void CUsFixtureDialog::OnOccupancyChanged() {
  // Takes over what has been typed before the refresh writes the members back to the controls. If
  // the input is refused, the kind stays as it was.
  if (!UpdateData(TRUE)) return;
  const int selected = m_occupancy.GetCurSel();
  if (selected < 0) return;
  // In series mode the selection leaves the kind alone. Choosing public in units mode reads item
  // data 2, and the grid then fetches the values of kind 2 through onCellValue. A change to
  // user-defined keeps the values shown last as a starting point.
  if (m_mode == 0) m_fuData.kind = static_cast<int32_t>(m_occupancy.GetItemData(selected));
  buildGridColumns();
  refreshControls();
}

void CUsFixtureDialog::OnModeClicked() {
  if (!UpdateData(TRUE)) return;
  // Refilling selects the entry of the current kind again, which undoes a selection made in series
  // mode, where it did not change the kind.
  FillFixtureKindCombo(&m_occupancy, m_fuList, m_fuData.kind);
  buildGridColumns();
  refreshControls();
}

void CUsFixtureDialog::OnUsNameKillFocus() {
  UpdateData(TRUE);
  refreshControls();
}

// ---- sub-network inlet

BEGIN_MESSAGE_MAP(DlgTwStrangeingang_US, CUsFixtureDialog)
ON_BN_CLICKED(DlgTwStrangeingang_US::IDC_BERECHNEN, &DlgTwStrangeingang_US::OnBerechnen)
END_MESSAGE_MAP()

DlgTwStrangeingang_US::DlgTwStrangeingang_US(vxNetBauteil* component, CWnd* parent)
    : CUsFixtureDialog(IDD, component, 8164, parent) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Teilnetzstart", w, 232);
  AddFixtureRows(t, w);
  // Continues below the shared rows. Both flow edits are read-only because they show the section's
  // peak flow, which is not an input here. SS_NOTIFY lets the static unit labels report clicks.
  t.GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 114, w - 7, 140))
      .EditText(IDC_SYSTEMNAME, CRect(14, 124, w - 14, 136), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .AutoCheckBox(IDC_BERECHNEN, L"Berechnen", CRect(7, 146, 120, 156), WS_TABSTOP)
      .LText(IDC_STATIC, L"Summenfließdruck", CRect(7, 162, 118, 172))
      .EditText(IDC_PRESSURE, CRect(120, 160, 190, 172), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PRESSURE_UNIT, L"", CRect(194, 162, w - 7, 172), SS_NOTIFY)
      .LText(IDC_STATIC, L"Summendurchfluss kalt", CRect(7, 177, 118, 187))
      .EditText(IDC_FLOW_COLD, CRect(120, 175, 190, 187), WS_BORDER | ES_READONLY)
      .LText(IDC_FLOW_COLD_UNIT, L"", CRect(194, 177, w - 7, 187), SS_NOTIFY)
      .LText(IDC_STATIC, L"Summendurchfluss heiß", CRect(7, 192, 118, 202))
      .EditText(IDC_FLOW_HOT, CRect(120, 190, 190, 202), WS_BORDER | ES_READONLY)
      .LText(IDC_FLOW_HOT_UNIT, L"", CRect(194, 192, w - 7, 202), SS_NOTIFY);
  AddButtons(t, w, 212, false);
  SetTemplate(t);
  setUnitLabels({IDC_PRESSURE_UNIT, IDC_FLOW_COLD_UNIT, IDC_FLOW_HOT_UNIT});
}

// The calculated pressure comes from the section, so the choice to calculate is offered only when
// the inlet has a section and exactly one connection.
bool DlgTwStrangeingang_US::isReady() const {
  const vxNetBauteil* inlet = component();
  return inlet && inlet->getTeilstrecke() && inlet->getAnschlussCount() == 1;
}

int DlgTwStrangeingang_US::fixtureRows(FixtureRow rows[3]) {
  // In series mode the row is left blank on purpose: onCellValue uses an empty row there, and all
  // it needs is the count.
  if (m_mode == 1) return 1;
  const vxNetTeilstrecke* section = component() ? component()->getTeilstrecke() : nullptr;
  if (!section) return 0;
  // An inlet has one medium and therefore one row. Any medium other than MEDIUM_KALT is treated as
  // hot.
  if (section->getMedium() == MEDIUM_KALT)
    rows[0] = {L"@FU: cold@kalt", &m_fuData.coldUnits};
  else
    rows[0] = {L"@FU: hot@heiß", &m_fuData.hotUnits};
  return 1;
}

BOOL DlgTwStrangeingang_US::OnInitDialog() {
  CUsFixtureDialog::OnInitDialog();
  // The base call above has to come first, because its data exchange binds the combo and the grid.
  // Both calls here would otherwise return without doing anything.
  FillFixtureKindCombo(&m_occupancy, m_fuList, m_fuData.kind);
  buildGridColumns();
  refreshControls();
  return TRUE;
}

void DlgTwStrangeingang_US::DoDataExchange(CDataExchange* pDX) {
  CUsFixtureDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    // The enabling is worked out on the way to the controls. The pressure can be typed only when
    // the inlet is ready and the pressure is given rather than calculated.
    const bool ready = isReady();
    EnableControls(*this, {IDC_PRESSURE_UNIT, IDC_BERECHNEN}, ready);
    EnableControls(*this, IDC_PRESSURE, ready && m_pressureCalculated == 0);
    EnableControls(*this, IDC_FLOW_COLD, m_sumFlowCold > 0.0);
    EnableControls(*this, IDC_FLOW_HOT, m_sumFlowHot > 0.0);
    // One edit serves two values, the section's pressure when calculating and the given one
    // otherwise. The next line remembers which of them is on display, so that the way back can
    // tell them apart.
    m_pressure = m_pressureCalculated != 0 ? m_sectionPressure : m_givenPressure;
    m_shownCalculated = m_pressureCalculated;
  }
  // The series mode cannot be chosen for an inlet, whatever the standard.
  EnableControls(*this, IDC_MODE_SERIES, false);
  exchangeFixtureControls(pDX);
  DDX_Text(pDX, IDC_SYSTEMNAME, m_systemName);
  DDV_MaxChars(pDX, m_systemName, 127);
  // Must run before the test of m_pressureCalculated below, which needs the new state of the box.
  // Say 300000 Pa is given: ticking the box makes the state 1, so m_givenPressure is kept.
  // Unticking it later finds state 0 but m_shownCalculated 1, so the section pressure in the edit
  // is not taken, and 300000 Pa comes back.
  DDX_Check(pDX, IDC_BERECHNEN, m_pressureCalculated);
  vxUnits::ddx(pDX, IDC_PRESSURE, m_pressure, usDruckVerlust_Pa(), IDC_PRESSURE_UNIT, 0.0, kMaxValue);
  // What was typed counts only while the given pressure was shown and stays given.
  if (pDX->m_bSaveAndValidate && m_pressureCalculated == 0 && m_shownCalculated == 0) m_givenPressure = m_pressure;
  vxUnits::ddx(pDX, IDC_FLOW_COLD, m_sumFlowCold, usVolumenStrom_ls(), IDC_FLOW_COLD_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_FLOW_HOT, m_sumFlowHot, usVolumenStrom_ls(), IDC_FLOW_HOT_UNIT, 0.0, kMaxValue);
}

void DlgTwStrangeingang_US::OnBerechnen() {
  // Reads the new state of the box first; the refresh then switches the edit between the given and
  // the section's pressure.
  UpdateData(TRUE);
  refreshControls();
}

void DlgTwStrangeingang_US::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A calculated pressure is not tested, as the user cannot change it. The dialog stays open on a
  // negative given value, with the whole text selected so that it can be typed over.
  if (m_pressureCalculated == 0 && m_givenPressure < 0.0) {
    CString text;
    text.Format(Translate(L"Versorgungsdruck kleiner 0 %s nicht zulässig !"),
                static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVersorgungsDruck_Pa())));
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_PRESSURE))) {
      edit->SetFocus();
      edit->SetSel(0, -1);
    }
    return;
  }
  EndDialog(IDOK);
}

INT_PTR ShowStrangeingangUsDialog(TwStrangeingang& inlet, CWnd* parent) {
  DlgTwStrangeingang_US dlg(&inlet, parent);
  // May be null for an inlet without a section. The section pressure is then 0, neither flow is
  // filled in, and DoDataExchange greys out the flow edits.
  const vxNetTeilstrecke* section = inlet.getTeilstrecke();
  return RunBauteilDialog(
      inlet, dlg,
      [&] {
        // A stored -1 stands for no choice yet and becomes units mode; DDX_Radio would leave both
        // buttons unchecked for it.
        dlg.m_mode = inlet.fuAuswahl == -1 ? 0 : inlet.fuAuswahl;
        dlg.m_fuData.assign(inlet.fu);
        dlg.m_pressureCalculated = inlet.isDruckBerechnet() ? 1 : 0;
        dlg.m_givenPressure = inlet.getFlowPressure();
        dlg.m_sectionPressure = section ? section->getStartPressure() : 0.0;
        // The inlet keeps m³/s and the dialog shows l/s: 0.0005 becomes 0.5. The value goes to the
        // cold or the hot edit according to the medium, never to both.
        const double peak = inlet.spitzendurchfluss * units::kLitresPerCubicMetre;
        if (section && section->getMedium() == MEDIUM_KALT)
          dlg.m_sumFlowCold = peak;
        else if (section)
          dlg.m_sumFlowHot = peak;
        // The qualified name calls the TwAnlagenStart version directly, even if a derived class
        // overrides it.
        dlg.m_systemName = inlet.TwAnlagenStart::getAnlagenName();
      },
      [&] {
        inlet.fuAuswahl = dlg.m_mode;
        inlet.fu.assign(dlg.m_fuData);
        inlet.druckmodus = dlg.m_pressureCalculated != 0 ? 1 : 0;
        // With a calculated pressure the stored supply pressure is left alone, so the last given
        // value is still there when the user goes back to it.
        if (inlet.druckmodus == 0) inlet.versorgungsdruck = static_cast<float>(dlg.m_givenPressure);
        inlet.setAnlagenName(dlg.m_systemName);
      });
}

// ---- sub-network outlet

BEGIN_MESSAGE_MAP(CStrangausgang_USDlg, CUsFixtureDialog)
ON_CBN_SELCHANGE(CStrangausgang_USDlg::IDC_LINK, &CStrangausgang_USDlg::OnLinkChanged)
ON_BN_CLICKED(CStrangausgang_USDlg::IDC_ZUR_ANBINDUNG, &CStrangausgang_USDlg::OnZurAnbindung)
END_MESSAGE_MAP()

CStrangausgang_USDlg::CStrangausgang_USDlg(vxNetBauteil* component, CWnd* parent)
    : CUsFixtureDialog(IDD, component, 8161, parent), m_links(*this, component) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Teilnetzende", w, 240);
  AddFixtureRows(t, w);
  // Unlike at the inlet, the pressure and both flows are inputs here. The link controls below them
  // are hidden again by OnInitDialog on a host without an editor.
  t.LText(IDC_STATIC, L"Mindestfließdruck", CRect(7, 116, 118, 126))
      .EditText(IDC_PRESSURE, CRect(120, 114, 190, 126), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PRESSURE_UNIT, L"", CRect(194, 116, w - 7, 126), SS_NOTIFY)
      .LText(IDC_STATIC, L"Mindestdurchfluss kalt", CRect(7, 131, 118, 141))
      .EditText(IDC_FLOW_COLD, CRect(120, 129, 190, 141), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FLOW_COLD_UNIT, L"", CRect(194, 131, w - 7, 141), SS_NOTIFY)
      .LText(IDC_STATIC, L"Mindestdurchfluss heiß", CRect(7, 146, 118, 156))
      .EditText(IDC_FLOW_HOT, CRect(120, 144, 190, 156), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FLOW_HOT_UNIT, L"", CRect(194, 146, w - 7, 156), SS_NOTIFY)
      .ComboBox(IDC_LINK, CRect(7, 164, 160, 230), CBS_DROPDOWNLIST | WS_TABSTOP)
      .PushButton(IDC_ZUR_ANBINDUNG, L"Zur Anbindung...", CRect(164, 164, w - 7, 178))
      .LText(IDC_LINK_HINT, L"Anbindung ist nur bei erfasstem Netz möglich.", CRect(7, 182, w - 7, 192))
      .LText(IDC_LINK_ERROR, L"", CRect(7, 195, w - 7, 215));
  AddButtons(t, w, 220, false);
  SetTemplate(t);
  setUnitLabels({IDC_PRESSURE_UNIT, IDC_FLOW_COLD_UNIT, IDC_FLOW_HOT_UNIT});
}

CStrangausgang_USDlg::~CStrangausgang_USDlg() = default;

int CStrangausgang_USDlg::fixtureRows(FixtureRow rows[3]) {
  // Without a link the outlet shows cold, hot and total units, all pointing into m_fuData, so an
  // edit of one row does not change the others.
  if (m_linkId.IsEmpty()) {
    rows[0] = {L"@FU: cold@kalt", &m_fuData.coldUnits};
    rows[1] = {L"@FU: hot@heiß", &m_fuData.hotUnits};
    rows[2] = {L"@FU: total@gesamt", &m_fuData.totalUnits};
    return 3;
  }
  // A linked outlet has a single row, and cold wins if both minimum flows are above 0. If neither
  // is, the row keeps its empty label and null value: it shows 0, and an edit of it is not stored.
  if (m_minFlowCold > 0.0)
    rows[0] = {L"@FU: cold@kalt", &m_fuData.coldUnits};
  else if (m_minFlowHot > 0.0)
    rows[0] = {L"@FU: hot@heiß", &m_fuData.hotUnits};
  return 1;
}

void CStrangausgang_USDlg::applyEnabling() {
  const bool linked = !m_linkId.IsEmpty();
  // The pressure of a linked outlet can be read but not typed. A flow edit is enabled only while
  // its flow is above 0.
  SetControlReadOnly(*this, IDC_PRESSURE, linked);
  EnableControls(*this, IDC_ZUR_ANBINDUNG, linked);
  EnableControls(*this, IDC_FLOW_COLD, m_minFlowCold > 0.0);
  EnableControls(*this, IDC_FLOW_HOT, m_minFlowHot > 0.0);
  // Under the IPC standards the series mode is closed. Other standards leave the button as it is;
  // this line does not enable it again.
  if (IsIpc(CurrentStandard())) EnableControls(*this, IDC_MODE_SERIES, false);
}

void CStrangausgang_USDlg::setBold(UINT id, bool bold) {
  SetBoldFont(*this, id, bold, m_normalFont.get(), m_boldFont.get());
}

BOOL CStrangausgang_USDlg::OnInitDialog() {
  CUsFixtureDialog::OnInitDialog();
  CADWrapper* cad = CadInterface::Get();
  // An editorless host does not get the link controls. They are merely hidden and still exist, so
  // the exchange and the link list can go on using them.
  if (cad && cad->getHostKind() == HostKind::Editorless)
    for (UINT id : {IDC_LINK, IDC_ZUR_ANBINDUNG, IDC_LINK_HINT})
      if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(SW_HIDE);
  FillFixtureKindCombo(&m_occupancy, m_fuList, m_fuData.kind);
  // Runs before the list is filled and selected by m_linkId. The message it returns reaches the
  // dialog with the next exchange towards the controls.
  m_linkError = m_links.checkOnOpening(m_linkId);
  buildGridColumns();
  m_links.fill(m_linkId);
  m_links.select(m_linkId);
  applyEnabling();
  refreshControls();
  return TRUE;
}

void CStrangausgang_USDlg::DoDataExchange(CDataExchange* pDX) {
  CUsFixtureDialog::DoDataExchange(pDX);
  // Created once, in the first exchange, when the dialog window already exists. Until then setBold
  // has no effect.
  if (!m_normalFont) {
    m_normalFont = WeightedDialogFont(*this, FW_NORMAL);
    m_boldFont = WeightedDialogFont(*this, FW_BOLD);
  }
  exchangeFixtureControls(pDX);
  vxUnits::ddx(pDX, IDC_PRESSURE, m_minFlowPressure, usFliessDruck_Pa(), IDC_PRESSURE_UNIT, 0.0, kMaxMinFlowPressure);
  vxUnits::ddx(pDX, IDC_FLOW_COLD, m_minFlowCold, usVolumenStrom_ls(), IDC_FLOW_COLD_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_FLOW_HOT, m_minFlowHot, usVolumenStrom_ls(), IDC_FLOW_HOT_UNIT, 0.0, kMaxValue);
  DDX_Control(pDX, IDC_LINK, m_links.combo());
  if (!pDX->m_bSaveAndValidate) {
    SetDlgItemText(IDC_LINK_ERROR, m_linkError);
    // The grid's rows follow the link and the minimum flows.
    if (m_grid.GetSafeHwnd()) m_grid.Redraw();
  }
  // Follows the exchange of the flows, so the enabling is based on the values just read and not on
  // the previous ones.
  applyEnabling();
  if (pDX->m_bSaveAndValidate) {
    // Compares with the values from the opening of the dialog, not with the previous entry. With
    // 0.07 l/s stored, typing 0.08 turns the edit bold, and typing 0.07 again makes it normal.
    setBold(IDC_PRESSURE, std::fabs(m_minFlowPressure - m_storedPressure) > kFontTolerance);
    setBold(IDC_FLOW_COLD, std::fabs(m_minFlowCold - m_storedCold) > kFontTolerance);
    setBold(IDC_FLOW_HOT, std::fabs(m_minFlowHot - m_storedHot) > kFontTolerance);
  }
}

void CStrangausgang_USDlg::OnLinkChanged() {
  if (!UpdateData(TRUE)) return;
  const int selected = m_links.combo().GetCurSel();
  if (selected < 0) return;
  // The call may change the link id and the error text, so the list is filled and selected anew
  // afterwards. Removing the link also drops the minimum pressure to 0, which the user can then
  // edit again.
  if (m_links.choose(selected, m_linkId, m_linkError) == COutletLinkList::kUnlinked) m_minFlowPressure = 0.0;
  m_links.fill(m_linkId);
  m_links.select(m_linkId);
  applyEnabling();
  refreshControls();
}

void CStrangausgang_USDlg::OnZurAnbindung() {
  if (!UpdateData(TRUE)) return;
  // The list is rebuilt only when openStart reports true; otherwise it keeps its entries and its
  // selection.
  if (m_links.openStart(m_links.startAt(m_links.combo().GetCurSel()))) {
    m_links.fill(m_linkId);
    m_links.select(m_linkId);
  }
  refreshControls();
}

INT_PTR ShowStrangausgangUsDialog(TwStrangausgang& outlet, CWnd* parent) {
  if (const vxNetTeilstrecke* section = outlet.getTeilstrecke()) {
    // The section's outlet pressure replaces the stored minimum before the load step below reads
    // it. Zero or a negative result is stored as 0. This write goes to the outlet itself, not to
    // the dialog's copy.
    const double pressure = section->getOutletPressure();
    outlet.mindestfliessdruck = pressure > 0.0 ? static_cast<float>(pressure) : 0.0f;
  }
  CStrangausgang_USDlg dlg(&outlet, parent);
  // A copy from before the dialog runs; the store step compares against it to see whether the link
  // has changed.
  const CString linkId = outlet.getVerknuepfungsId();
  return RunBauteilDialog(
      outlet, dlg,
      [&] {
        dlg.m_mode = outlet.fixtureCodeAktiv == -1 ? 0 : outlet.fixtureCodeAktiv;
        dlg.m_fuData.assign(outlet.fuData);
        // The second target keeps the opening value, against which DoDataExchange decides on the
        // bold font. The same holds for both flows, which are converted to l/s here.
        dlg.m_minFlowPressure = dlg.m_storedPressure = outlet.mindestfliessdruck;
        dlg.m_minFlowCold = dlg.m_storedCold = outlet.durchflussKalt * units::kLitresPerCubicMetre;
        dlg.m_minFlowHot = dlg.m_storedHot = outlet.durchflussWarm * units::kLitresPerCubicMetre;
        dlg.m_linkId = linkId;
      },
      [&] {
        outlet.fixtureCodeAktiv = dlg.m_mode;
        outlet.fuData.assign(dlg.m_fuData);
        outlet.mindestfliessdruck = static_cast<float>(dlg.m_minFlowPressure);
        // Back from l/s to the outlet's m³/s: 0.07 becomes 0.00007.
        outlet.durchflussKalt = static_cast<float>(dlg.m_minFlowCold / units::kLitresPerCubicMetre);
        outlet.durchflussWarm = static_cast<float>(dlg.m_minFlowHot / units::kLitresPerCubicMetre);
        // Leaves the store step alone, not the whole function. An unchanged link keeps its
        // sub-network start without a new search in the pool.
        if (dlg.m_linkId == linkId) return;
        outlet.setVerknuepfungsId(dlg.m_linkId);
        vxNetBauteilPool* pool = ModuleComponentPool();
        vxNetBauteil* start = pool && !dlg.m_linkId.IsEmpty() ? pool->findBauteilInSecondArray(dlg.m_linkId) : nullptr;
        // The start is cleared when the link was removed, when the pool does not know the id, or
        // when the start found carries another medium.
        outlet.setTeilnetzstart(start && HaveSameMedium(&outlet, start) ? start : nullptr);
      });
}

INT_PTR TwStrangausgang::showPropertiesDialog(CWnd* parent) {
  // An outlet with circulation results gets the general dialog even under a US standard.
  if (IsUsNorm(CurrentStandard()) && !hasCirculationResults()) return ShowStrangausgangUsDialog(*this, parent);
  return ShowStrangausgangDialog(*this, parent);
}

// ---- hydrant

BEGIN_MESSAGE_MAP(CHydrant_USDlg, CBauteilDialog)
ON_BN_CLICKED(CHydrant_USDlg::IDC_RESET, &CHydrant_USDlg::OnReset)
ON_BN_CLICKED(CHydrant_USDlg::IDC_MODE_UNITS, &CHydrant_USDlg::OnModeUnits)
ON_BN_CLICKED(CHydrant_USDlg::IDC_MODE_SERIES, &CHydrant_USDlg::OnModeSeries)
ON_BN_CLICKED(CHydrant_USDlg::IDC_MIT_MINDESTDRUCK, &CHydrant_USDlg::OnValidateAndShow)
ON_BN_CLICKED(CHydrant_USDlg::IDC_MIT_FLOW, &CHydrant_USDlg::OnValidateAndShow)
ON_BN_CLICKED(CHydrant_USDlg::IDC_NICHT, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_US_NAME, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_FLOW, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_PRESSURE, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_DN, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_FU_HOT, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_FU_COLD, &CHydrant_USDlg::OnValidateAndShow)
ON_EN_KILLFOCUS(CHydrant_USDlg::IDC_FU_TOTAL, &CHydrant_USDlg::OnValidateAndShow)
ON_CBN_SELCHANGE(CHydrant_USDlg::IDC_SERIES, &CHydrant_USDlg::OnSeriesChanged)
ON_CBN_SELCHANGE(CHydrant_USDlg::IDC_OCCUPANCY, &CHydrant_USDlg::OnOccupancyChanged)
ON_MESSAGE(WM_VXUNITS_CHANGED, &CHydrant_USDlg::OnUnitsChanged)
END_MESSAGE_MAP()

CHydrant_USDlg::CHydrant_USDlg(vxNetBauteil* component, CWnd* parent) : CBauteilDialog(IDD, component, 8161, parent) {
  // The hydrant shows its units in plain edits instead of the grid, so it derives from
  // CBauteilDialog and handles kind and mode itself.
  m_fuData.kind = kKindGlobal;
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"-", w, 250);
  // There are two radio groups, and WS_GROUP marks the start of each and the control after its
  // end. DDX_Radio numbers the second one 0 for minimum pressure, 1 for pressure and flow, and 2
  // for not considered. Moving or adding a button shifts the meaning of the stored value.
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_US_NAME, CRect(62, 7, w - 30, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(w - 26, 7, w - 7, 19))
      .AutoRadioButton(IDC_MODE_UNITS, L"@Englisch: Fixture Units@ Durchflusseinheit", CRect(7, 26, 120, 36), WS_GROUP)
      .AutoRadioButton(IDC_MODE_SERIES, L"@Englisch: Fixture Units Series@Durchflusseinheit Serie",
                       CRect(122, 26, w - 7, 36))
      .ComboBox(IDC_OCCUPANCY, CRect(7, 40, 120, 100), CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP)
      .ComboBox(IDC_SERIES, CRect(122, 40, w - 7, 100), CBS_DROPDOWNLIST | WS_TABSTOP)
      .LText(IDC_SERIES_TEXT, L"", CRect(122, 56, w - 7, 66))
      .LText(IDC_STATIC, L"@FU: cold@kalt", CRect(7, 58, 60, 68))
      .EditText(IDC_FU_COLD, CRect(62, 56, 118, 68), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"@FU: hot@heiß", CRect(7, 73, 60, 83))
      .EditText(IDC_FU_HOT, CRect(62, 71, 118, 83), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"@FU: total@gesamt", CRect(7, 88, 60, 98))
      .EditText(IDC_FU_TOTAL, CRect(62, 86, 118, 98), WS_BORDER | WS_TABSTOP)
      .AutoRadioButton(IDC_MIT_MINDESTDRUCK, L"Mindestfließdruck", CRect(7, 106, w - 7, 116), WS_GROUP)
      .AutoRadioButton(IDC_MIT_FLOW, L"Mindestfließdruck und Löschwasserdurchfluss", CRect(7, 119, w - 7, 129))
      .AutoRadioButton(IDC_NICHT, L"nicht berücksichtigen", CRect(7, 132, w - 7, 142))
      .LText(IDC_STATIC, L"Mindestfließdruck", CRect(7, 152, 118, 162), WS_GROUP)
      .EditText(IDC_PRESSURE, CRect(120, 150, 190, 162), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PRESSURE_UNIT, L"", CRect(194, 152, w - 7, 162), SS_NOTIFY)
      .LText(IDC_STATIC, L"Löschwasserdurchfluss", CRect(7, 167, 118, 177))
      .EditText(IDC_FLOW, CRect(120, 165, 190, 177), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FLOW_UNIT, L"", CRect(194, 167, w - 7, 177), SS_NOTIFY)
      .LText(IDC_STATIC, L"Mindestnennweite DN", CRect(7, 182, 118, 192))
      .EditText(IDC_DN, CRect(120, 180, 190, 192), WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RESET, L"Reset", CRect(7, 200, 57, 214));
  AddButtons(t, w, 228, false);
  SetTemplate(t);
  setUnitLabels({IDC_PRESSURE_UNIT, IDC_FLOW_UNIT});
}

BOOL CHydrant_USDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  SetWindowText(Translate(L"-"));
  m_normalFont = WeightedDialogFont(*this, FW_NORMAL);
  m_boldFont = WeightedDialogFont(*this, FW_BOLD);
  // The combos are bound by the exchange in the base OnInitDialog, so they can be filled only from
  // here on.
  FillFixtureKindCombo(&m_occupancy, m_fuList, m_fuData.kind);
  FillFixtureSeriesCombo(&m_series, m_seriesId);
  ShowFixtureSeriesText(*this, IDC_SERIES_TEXT, m_seriesId, true);
  const int32_t standard = CurrentStandard();
  // UPC opens the series controls and IPC closes them; other standards change nothing. For the
  // series combo this lasts only until the next exchange, which sets it by the mode again, while
  // the radio button keeps its state.
  if (IsUpc(standard) || IsIpc(standard)) EnableControls(*this, {IDC_MODE_SERIES, IDC_SERIES}, IsUpc(standard));
  refreshControls();
  return TRUE;
}

BOOL CHydrant_USDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The rename button has no action here.
  if (LOWORD(wParam) == IDC_RENAME && HIWORD(wParam) == BN_CLICKED) return TRUE;
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void CHydrant_USDlg::setBold(UINT id, bool bold) { SetBoldFont(*this, id, bold, m_normalFont.get(), m_boldFont.get()); }

void CHydrant_USDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  const auto* hydrant = dynamic_cast<const TwHydrant*>(component());
  // Table values are the fallback for what the user has not entered. For a component that is not a
  // hydrant they are all 0.
  const double tablePressure = hydrant ? hydrant->getTabellenMindestdruck() : 0.0;
  const double tableFlow = hydrant ? hydrant->getTabellenDurchfluss() : 0.0;
  const int connectionDn = hydrant ? hydrant->getAnschlussDN() : 0;

  DDX_Text(pDX, IDC_US_NAME, m_name);
  DDX_Radio(pDX, IDC_MODE_UNITS, m_mode);
  DDX_Control(pDX, IDC_OCCUPANCY, m_occupancy);
  DDX_Control(pDX, IDC_SERIES, m_series);
  // Comes after the radio exchange, so on the way in it already follows the newly chosen mode.
  EnableControls(*this, IDC_OCCUPANCY, m_mode == 0);
  DDX_Text(pDX, IDC_FU_COLD, m_fuData.coldUnits);
  DDX_Text(pDX, IDC_FU_HOT, m_fuData.hotUnits);
  DDX_Text(pDX, IDC_FU_TOTAL, m_fuData.totalUnits);
  // Values copied from a list record can be seen but not typed over. Kinds 0 and 4 leave the three
  // edits writable.
  const bool fromList = m_fuData.kind >= 1 && m_fuData.kind <= 3;
  for (UINT id : {IDC_FU_COLD, IDC_FU_HOT, IDC_FU_TOTAL}) {
    EnableControls(*this, id, m_mode == 0);
    SetControlReadOnly(*this, id, fromList);
  }
  EnableControls(*this, IDC_SERIES, m_mode == 1);

  if (!pDX->m_bSaveAndValidate) {
    // Single precision, as the hydrant keeps its values.
    m_shownPressure = static_cast<float>(m_enteredPressure >= 0.0 ? m_enteredPressure : tablePressure);
    // A negative entered value means none, so an entered 0 counts and is shown as 0. Entered and
    // table flows are both in m³/s: a table flow of 0.01 is shown as 10 l/s.
    m_shownFlow = static_cast<float>(units::kLitresPerCubicMetre * (m_enteredFlow >= 0.0 ? m_enteredFlow : tableFlow));
    m_shownDn = m_enteredDn >= 0.0 ? static_cast<int>(m_enteredDn) : connectionDn;
    // The pressure is locked only for choice 2, while the flow is open only for choice 1. With no
    // button chosen the index is -1, and both edits keep their state.
    if (m_consideration >= 0 && m_consideration <= 2) {
      SetControlReadOnly(*this, IDC_PRESSURE, m_consideration == 2);
      SetControlReadOnly(*this, IDC_FLOW, m_consideration != 1);
    }
    // Reset is offered as soon as one of the three values is entered, and bold marks which ones
    // they are.
    EnableControls(*this, IDC_RESET, m_enteredPressure >= 0.0 || m_enteredFlow >= 0.0 || m_enteredDn >= 0.0);
    setBold(IDC_FLOW, m_enteredFlow >= 0.0);
    setBold(IDC_PRESSURE, m_enteredPressure >= 0.0);
    setBold(IDC_DN, m_enteredDn >= 0.0);
  }
  vxUnits::ddx(pDX, IDC_PRESSURE, m_shownPressure, usFliessDruck_Pa(), IDC_PRESSURE_UNIT, 0.0, kMaxMinFlowPressure);
  DDX_Radio(pDX, IDC_MIT_MINDESTDRUCK, m_consideration);
  vxUnits::ddx(pDX, IDC_FLOW, m_shownFlow, usVolumenStrom_ls(), IDC_FLOW_UNIT, 0.0, kMaxHydrantFlow);
  DDX_Text(pDX, IDC_DN, m_shownDn);
  DDV_MinMaxInt(pDX, m_shownDn, 0, kMaxDn);
  if (!pDX->m_bSaveAndValidate) return;

  // A value becomes entered only when the user moved it away from its table value.
  if (m_enteredPressure >= 0.0 || std::round(std::fabs(m_shownPressure)) - tablePressure > kEnteredTolerance)
    m_enteredPressure = m_shownPressure;
  // Compared in the table's unit. With 0.01 m³/s in the table, leaving 10 l/s enters nothing,
  // while typing 12 gives 0.012 and is entered. Once entered, a value stays so even if the table
  // value is typed again, until OnReset clears it.
  const double flow = m_shownFlow / units::kLitresPerCubicMetre;
  if (m_enteredFlow >= 0.0 || std::fabs(flow - tableFlow) > kEnteredTolerance) m_enteredFlow = flow;
  // Whole numbers, so any difference counts: with a connection of DN 50, typing 65 makes 65 the
  // entered value.
  if (m_enteredDn >= 0.0 || m_shownDn != connectionDn) m_enteredDn = m_shownDn;
}

void CHydrant_USDlg::OnReset() {
  // Sets the mark for nothing entered. The controls must not be read before the refresh: they
  // still show the old numbers, which could then count as entered again.
  m_enteredPressure = m_enteredFlow = m_enteredDn = -1.0;
  refreshControls();
}

void CHydrant_USDlg::OnModeUnits() {
  if (!UpdateData(TRUE)) return;
  m_mode = 0;
  refreshControls();
}

void CHydrant_USDlg::OnModeSeries() {
  if (!UpdateData(TRUE)) return;
  m_mode = 1;
  refreshControls();
}

// Shared by the edits losing focus and the three consideration buttons, so a typed value is taken
// and its bold font and the Reset button follow at once.
void CHydrant_USDlg::OnValidateAndShow() { takeAndRefresh(); }

void CHydrant_USDlg::OnSeriesChanged() {
  if (!UpdateData(TRUE)) return;
  const int selected = m_series.GetCurSel();
  // Without a selection the old series id remains, and the text below is looked up again for it.
  if (selected >= 0) m_seriesId = static_cast<int32_t>(m_series.GetItemData(selected));
  ShowFixtureSeriesText(*this, IDC_SERIES_TEXT, m_seriesId, true);
  refreshControls();
}

void CHydrant_USDlg::OnOccupancyChanged() {
  // The order matters: this reads the old numbers from the edits into m_fuData, and the values of
  // the new kind then replace them. Done the other way round, the old texts would overwrite the
  // new values.
  if (!UpdateData(TRUE)) return;
  const int selected = m_occupancy.GetCurSel();
  if (selected < 0) return;
  m_fuData.kind = static_cast<int32_t>(m_occupancy.GetItemData(selected));
  // User-defined units start from 0 here, whereas the grid dialogs keep the last values. Any other
  // kind takes its values from the list or the table.
  if (m_fuData.kind == kKindUserDefined)
    m_fuData.coldUnits = m_fuData.hotUnits = m_fuData.totalUnits = 0.0;
  else
    RefreshFixtureDataFromList(m_fuData, m_fuList);
  refreshControls();
}

// As the entry of the derived message map this one is found first, so a handler in the base class
// does not run. It changes no value and only answers with 1.
LRESULT CHydrant_USDlg::OnUnitsChanged(WPARAM, LPARAM) { return 1; }

INT_PTR TwHydrant::showPropertiesDialog(CWnd* parent) {
  // Runs ahead of both dialogs, so whichever one opens shows the hydrant after this calculation.
  calculate();
  if (!IsUsNorm(CurrentStandard())) return ShowHydrantDialog(*this, parent);
  CHydrant_USDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_enteredPressure = mindestfliessdruck;
        dlg.m_enteredFlow = loeschwasserdurchfluss;
        dlg.m_consideration = beruecksichtigung;
        // A stored width of 0 or less means none and becomes the dialog's mark -1. The store step
        // writes -1 back if nothing was entered, and the next opening reads that as none again.
        dlg.m_enteredDn = mindestnennweite > 0 ? mindestnennweite : -1.0;
        dlg.m_mode = fixtureCodeAktiv;
        dlg.m_fuData.assign(fuData);
        // The dialog works on its own copy of the list, which fills the occupancy combo and
        // supplies the values of kinds 1 to 3.
        dlg.m_fuList = fuListe;
        dlg.m_seriesId = fixtureCode;
        dlg.m_further = fixtureVariante;
      },
      [&] {
        // The mark -1 is stored like a value and survives the conversion to float exactly, so not
        // entered is still recognised at the next opening.
        mindestfliessdruck = static_cast<float>(dlg.m_enteredPressure);
        loeschwasserdurchfluss = static_cast<float>(dlg.m_enteredFlow);
        beruecksichtigung = static_cast<unsigned char>(dlg.m_consideration);
        mindestnennweite = static_cast<int16_t>(dlg.m_enteredDn);
        fixtureCodeAktiv = dlg.m_mode;
        fuData.assign(dlg.m_fuData);
        fuListe = dlg.m_fuList;
        fixtureCode = dlg.m_seriesId;
        fixtureVariante = static_cast<unsigned char>(dlg.m_further);
      });
}
