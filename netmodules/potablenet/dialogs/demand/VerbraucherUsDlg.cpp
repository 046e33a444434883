/*
 * Runs the modal dialog for a consumer's fixture units, minimum flows, minimum pressure and
 * connection DN. The constructor copies the consumer into members, taking the table's value where
 * the stored one is -1; the handlers work on those copies, and writeBack puts them into the
 * consumer after OK. m_mode decides whether combo and grid show the fixture kinds of m_fuList or
 * the series m_seriesId, and a switch of mode refills both. The grid fetches its cells through
 * notifications. OnMode, OnChoice, OnReset and OnRename read the fields with UpdateData(TRUE)
 * before redrawing them, so typed input survives.
 */
#include "dialogs/demand/VerbraucherUsDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "demand/FixtureUnits.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/FittingServices.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/UsDlgs.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ValveHelpers.h"
#include "potablenet/Standards.h"

namespace {

// The one fixture kind whose unit cells can be edited in the grid; the cells of other kinds are
// read-only.
constexpr int32_t kUsConsumerUserKind = 0;
// The kind a reset selects in place of kinds 0, 1 and 2.
constexpr int32_t kUsConsumerGlobalKind = 4;
constexpr double kUsConsumerMaxValue = 1e10;
// Applied in the unit of the values compared: litres per second in the data exchange, but m³/s for
// flows in applyFonts and writeBack, where 1e-5 equals 0.01 l/s.
constexpr double kUsConsumerTolerance = 1e-5;
constexpr int kUsConsumerLabelWidth = 8;
constexpr int kUsConsumerValueWidth = 15;

bool UsConsumerIsUpc(int32_t s) { return s == kStdUpc2015 || s == kStdUpc2018; }
bool UsConsumerIsIpc(int32_t s) { return s == kStdIpc2015 || s == kStdIpc2018; }

// An entered value, or the table's when nothing is entered (-1); a missing table value counts 0.
double UsConsumerEnteredOr(float entered, double table) { return entered == -1.0f ? std::max(table, 0.0) : entered; }

// Null without module settings or for a negative id, so callers treat "no series chosen" (-1) like
// an unknown one.
const CFUDataSeries* UsConsumerSeries(int32_t id) {
  const C1988Config* settings = GetModuleSettings();
  return settings && id >= 0 ? settings->findFixtureUnitSeries(id) : nullptr;
}

// The rows a series shows: pairs with fixture units above 0.
std::vector<CFUDataSeries::pair> UsConsumerPairs(int32_t id) {
  // The result is a copy with gaps closed: a grid row indexes this filtered list, not the series
  // itself. With pair values 0, 2 and 3 there are two rows, and row 0 shows the 2.
  std::vector<CFUDataSeries::pair> rows;
  if (const CFUDataSeries* series = UsConsumerSeries(id))
    for (INT_PTR i = 0; i < series->getPairs().GetSize(); ++i)
      if (series->getPairs()[i].value > 0.0) rows.push_back(series->getPairs()[i]);
  return rows;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVerbraucher_USDlg, CDialogExt)
ON_BN_CLICKED(CVerbraucher_USDlg::IDC_MODE_UNITS, &CVerbraucher_USDlg::OnMode)
ON_BN_CLICKED(CVerbraucher_USDlg::IDC_MODE_SERIES, &CVerbraucher_USDlg::OnMode)
ON_CBN_SELCHANGE(CVerbraucher_USDlg::IDC_CHOICE, &CVerbraucher_USDlg::OnChoice)
ON_CBN_SELCHANGE(CVerbraucher_USDlg::IDC_DN, &CVerbraucher_USDlg::OnDn)
ON_EN_KILLFOCUS(CVerbraucher_USDlg::IDC_PRESSURE, &CVerbraucher_USDlg::OnPressureKillFocus)
ON_BN_CLICKED(CVerbraucher_USDlg::IDC_RESET, &CVerbraucher_USDlg::OnReset)
ON_BN_CLICKED(CVerbraucher_USDlg::IDC_RENAME, &CVerbraucher_USDlg::OnRename)
ON_MESSAGE(WM_VXUNITS_CHANGED, &CVerbraucher_USDlg::OnUnitsChanged)
END_MESSAGE_MAP()

CVerbraucher_USDlg::CVerbraucher_USDlg(CWnd* parent, TwVerbraucher& consumer)
    : CDialogExt(IDD, parent), m_consumer(consumer) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Technische Daten", w, 236);
  // WS_GROUP on the first radio button and again on the choice combo limits the group to two
  // buttons, so DDX_Radio maps them to m_mode 0 and 1. The text control IDC_GRID only holds the
  // place where OnInitDialog creates the grid.
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_NAME, CRect(62, 7, w - 30, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(w - 26, 7, w - 7, 19))
      .AutoRadioButton(IDC_MODE_UNITS, L"@Englisch: Fixture Units@Durchflusseinheit", CRect(7, 26, 120, 36), WS_GROUP)
      .AutoRadioButton(IDC_MODE_SERIES, L"@Englisch: Fixture Units Series@Durchflusseinheit Serie",
                       CRect(122, 26, w - 7, 36))
      .ComboBox(IDC_CHOICE, CRect(7, 40, w - 7, 100), CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP)
      .LText(IDC_GRID, L"", CRect(7, 56, w - 7, 116), WS_BORDER)
      .LText(IDC_STATIC, L"Mindestdurchfluss kalt", CRect(7, 124, 118, 134))
      .EditText(IDC_FLOW_COLD, CRect(120, 122, 190, 134), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FLOW_COLD_UNIT, L"", CRect(194, 124, w - 7, 134))
      .LText(IDC_STATIC, L"Mindestdurchfluss heiß", CRect(7, 139, 118, 149))
      .EditText(IDC_FLOW_HOT, CRect(120, 137, 190, 149), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FLOW_HOT_UNIT, L"", CRect(194, 139, w - 7, 149))
      .LText(IDC_STATIC, L"Mindestfließdruck", CRect(7, 154, 118, 164))
      .EditText(IDC_PRESSURE, CRect(120, 152, 190, 164), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PRESSURE_UNIT, L"", CRect(194, 154, w - 7, 164))
      .LText(IDC_STATIC, L"Mindestanschlussnennweite", CRect(7, 169, 118, 179))
      .ComboBox(IDC_DN, CRect(120, 167, 190, 230), CBS_DROPDOWNLIST | WS_TABSTOP)
      .PushButton(IDC_RESET, L"Reset", CRect(7, 196, 57, 210))
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 214, w - 64, 228))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 57, 214, w - 7, 228));
  SetTemplate(t);

  // Negative table values are raised to 0 here, so the table members can serve directly as shown
  // values and as the reference in applyFonts and writeBack.
  const TwVerbraucher::TecDaten& tec = consumer.getTecDaten();
  m_tablePressure = std::max(static_cast<double>(tec.pmn), 0.0);
  m_tableCold = std::max(static_cast<double>(tec.qkw), 0.0);
  m_tableHot = std::max(static_cast<double>(tec.qww), 0.0);
  m_tableDn = std::max(static_cast<int>(tec.dn), 0);
  m_name = consumer.getDisplayName();
  // A stored -1 means the DN is inherited; the table's DN is shown and writeBack keeps the -1
  // while it stays unchanged.
  m_dn = consumer.nennweite == -1 ? m_tableDn : consumer.nennweite;
  m_pressure = UsConsumerEnteredOr(consumer.mindestfliessdruck, m_tablePressure);
  m_flowCold = UsConsumerEnteredOr(consumer.durchflussKalt, m_tableCold);
  m_flowHot = UsConsumerEnteredOr(consumer.durchflussWarm, m_tableHot);
  m_mode = consumer.fuAusTabelle ? 1 : 0;
  // Grid edits and choices change this copy, so Cancel leaves the consumer's own record as it was.
  m_fu.assign(consumer.fu);
  m_fuList = consumer.fuListe;
  m_seriesId = consumer.belegung;
  m_flushValve = consumer.druckspueler;
}

CVerbraucher_USDlg::~CVerbraucher_USDlg() = default;

// The combos and the grid are attached to their windows before the fill methods run, because those
// work through the control members.
BOOL CVerbraucher_USDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(Translate(L"Technische Daten"));
  // A window does not take ownership of the font set with SetFont, so both fonts are held as
  // members for as long as the controls use them.
  m_normalFont = WeightedDialogFont(*this, FW_NORMAL);
  m_boldFont = WeightedDialogFont(*this, FW_BOLD);
  m_choice.SubclassDlgItem(IDC_CHOICE, this);
  m_dnCombo.SubclassDlgItem(IDC_DN, this);
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  fillChoice();
  buildGridColumns();
  fillDnCombo();
  UpdateData(FALSE);
  applyFonts();
  return TRUE;
}

// The item data depends on the mode: a series id in mode 1, a fixture kind in mode 0. OnChoice
// reads it back by the same rule, so m_mode must be set before this runs.
void CVerbraucher_USDlg::fillChoice() {
  if (m_mode == 1)
    FillFixtureSeriesCombo(&m_choice, m_seriesId);
  else
    FillFixtureKindCombo(&m_choice, m_fuList, m_fu.kind);
}

void CVerbraucher_USDlg::buildGridColumns() {
  if (!m_grid.GetSafeHwnd()) return;
  // The two modes have different columns, so the old ones go first; otherwise each switch would
  // append two more.
  m_grid.ClearColumns();
  if (m_mode == 0) {
    m_grid.AddColumn(VXGT_TEXT, Translate(L"@Englisch: Fixture@Anschluss"), nullptr, kUsConsumerLabelWidth,
                     VXGF_READONLY);
    // Editable for the column as a whole; onCellValue marks the cell read-only again for a kind
    // other than the user's own.
    m_grid.AddColumn(VXGT_REAL, Translate(L"@Englisch: Fixture Unit@Durchflusseinheit"), nullptr, kUsConsumerValueWidth,
                     VXGF_EDITABLE);
  } else {
    m_grid.AddColumn(VXGT_TEXT, Translate(L"Anzahl"), nullptr, kUsConsumerLabelWidth, VXGF_READONLY);
    m_grid.AddColumn(VXGT_REAL, Translate(L"@Englisch: Fixture Units Series@Durchflusseinheit Serie"), nullptr,
                     kUsConsumerValueWidth, VXGF_READONLY);
  }
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

// Looks for m_dn by item data, not by the text shown. When the list has no such DN, nothing is
// selected here and m_dn keeps its value.
void CVerbraucher_USDlg::fillDnCombo() {
  FillDnComboBoxForSection(&m_dnCombo, m_consumer.getTeilstrecke());
  for (int i = 0; i < m_dnCombo.GetCount(); ++i)
    if (static_cast<int>(m_dnCombo.GetItemData(i)) == m_dn) m_dnCombo.SetCurSel(i);
}

// Bold marks a value that departs from its default. A flow has two defaults: with 0.0001 m³/s in
// the table and 0.0002 in the fixture record, a shown 0.0002 stays normal and 0.0003 becomes bold.
void CVerbraucher_USDlg::applyFonts() {
  auto set = [&](UINT id, bool bold) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->SetFont(bold ? m_boldFont.get() : m_normalFont.get());
  };
  set(IDC_PRESSURE, std::fabs(m_pressure - m_tablePressure) > kUsConsumerTolerance);
  // A minimum flow is normal at the table's value, bold where it differs from the fixture record's.
  set(IDC_FLOW_COLD, std::fabs(m_flowCold - m_tableCold) > kUsConsumerTolerance &&
                         std::fabs(m_flowCold - m_fu.further1) > kUsConsumerTolerance);
  set(IDC_FLOW_HOT, std::fabs(m_flowHot - m_tableHot) > kUsConsumerTolerance &&
                        std::fabs(m_flowHot - m_fu.further2) > kUsConsumerTolerance);
}

// Works in both directions: the enabling at the top is renewed on reading as well as on showing,
// from the members as they stand before the fields are read.
void CVerbraucher_USDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  const int32_t standard = GetCalculationStandard();
  // UPC: the choice is open to a fixture without flush valve and series; IPC: never.
  const bool radios = UsConsumerIsIpc(standard)   ? false
                      : UsConsumerIsUpc(standard) ? !m_flushValve && m_seriesId < 0
                                                  : true;
  EnableControls(*this, {IDC_MODE_UNITS, IDC_MODE_SERIES}, radios);
  // A flow of 0 locks its field, so a medium without a minimum flow cannot be given one by typing.
  EnableControls(*this, IDC_FLOW_COLD, m_flowCold > 0.0);
  EnableControls(*this, IDC_FLOW_HOT, m_flowHot > 0.0);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDX_Radio(pDX, IDC_MODE_UNITS, m_mode);
  // The members hold m³/s while the unit setting works from l/s, so the exchange runs on converted
  // locals: 0.0002 m³/s goes in as 0.2.
  double cold = m_flowCold * units::kLitresPerCubicMetre, hot = m_flowHot * units::kLitresPerCubicMetre;
  vxUnits::ddx(pDX, IDC_FLOW_COLD, cold, usVolumenStrom_ls(), IDC_FLOW_COLD_UNIT, 0.0, kUsConsumerMaxValue);
  vxUnits::ddx(pDX, IDC_FLOW_HOT, hot, usVolumenStrom_ls(), IDC_FLOW_HOT_UNIT, 0.0, kUsConsumerMaxValue);
  vxUnits::ddx(pDX, IDC_PRESSURE, m_pressure, usFliessDruck_Pa(), IDC_PRESSURE_UNIT, 0.0, kUsConsumerMaxValue);
  if (!pDX->m_bSaveAndValidate) return;
  // A flow is taken only when its text changed; a round trip through the shown digits keeps it.
  if (std::fabs(cold - m_flowCold * units::kLitresPerCubicMetre) > kUsConsumerTolerance)
    m_flowCold = cold / units::kLitresPerCubicMetre;
  if (std::fabs(hot - m_flowHot * units::kLitresPerCubicMetre) > kUsConsumerTolerance)
    m_flowHot = hot / units::kLitresPerCubicMetre;
}

BOOL CVerbraucher_USDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  // The cast relies on the id check above: only the grid's notifications carry this structure.
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: onCellValue(nm); break;
    case VXGN_EDITEND: onCellEdited(nm); break;
    default: break;
  }
  return TRUE;
}

// Supplies one cell at a time. The handled flag starts at 0 and is set only at the end, so header
// cells, a third column and rows past the data are reported as not supplied.
void CVerbraucher_USDlg::onCellValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (nm.nCol < 0 || nm.nCol > 1 || nm.nRow < 0) return;
  if (m_mode == 0) {
    if (nm.nRow >= 3) return;
    RefreshFixtureDataFromList(m_fu, m_fuList);
    // The order cold, hot, total is shared with the values below and with the targets in
    // onCellEdited; a change in one place must be made in all three.
    static const wchar_t* const kLabels[] = {L"@FU: cold@kalt", L"@FU: hot@heiß", L"@FU: total@gesamt"};
    const double values[] = {m_fu.coldUnits, m_fu.hotUnits, m_fu.totalUnits};
    if (nm.nCol == 0) {
      nm.pValue->SetText(Translate(kLabels[nm.nRow]));
    } else {
      nm.pValue->SetReal(values[nm.nRow]);
      if (m_fu.kind != kUsConsumerUserKind) nm.nFlags |= static_cast<int32_t>(VXGF_READONLY);
    }
  } else {
    // Fetched anew for each cell, so the row is checked against the current series and not against
    // an earlier row count.
    const std::vector<CFUDataSeries::pair> rows = UsConsumerPairs(m_seriesId);
    if (nm.nRow >= static_cast<int>(rows.size())) return;
    const CFUDataSeries::pair& p = rows[static_cast<size_t>(nm.nRow)];
    if (nm.nCol == 0) {
      CString count;
      count.Format(L"%d", static_cast<int>(p.count));
      nm.pValue->SetText(count);
    } else {
      nm.pValue->SetReal(p.value);
    }
  }
  nm.bHandled = 1;
}

void CVerbraucher_USDlg::onCellEdited(VXGRIDNOTIFY& nm) {
  nm.bHandled = 1;
  // The read-only conditions are tested again before anything is stored. An edit that does not
  // belong to a user-defined fixture counts as handled but changes nothing.
  if (m_mode != 0 || nm.nCol != 1 || nm.nRow < 0 || nm.nRow >= 3 || m_fu.kind != kUsConsumerUserKind) return;
  double value = 0.0;
  if (!AfxParseReal(nm.pValue->GetText(), value, FALSE)) {
    nm.bHandled = 0;  // refused: the cell shows its value again
    return;
  }
  // Each figure is stored on its own: entering cold and hot units does not recompute the total.
  double* targets[] = {&m_fu.coldUnits, &m_fu.hotUnits, &m_fu.totalUnits};
  *targets[nm.nRow] = value;
}

void CVerbraucher_USDlg::OnMode() {
  // Must be saved before UpdateData, which overwrites m_mode with the radio button just clicked.
  const int before = m_mode;
  if (!UpdateData(TRUE)) return;
  // The other mode needs something to show: a fixture list, or a series.
  const bool possible = m_mode == 0 ? !m_fuList.empty() : m_seriesId >= 0;
  // Takes the click back: with m_seriesId at -1, choosing the series sets m_mode to 1, then to 0
  // again, and the final UpdateData(FALSE) moves the radio mark back.
  if (!possible) m_mode = before;
  if (possible && m_mode != before) {
    fillChoice();
    buildGridColumns();
  }
  UpdateData(FALSE);
}

void CVerbraucher_USDlg::OnChoice() {
  if (!UpdateData(TRUE)) return;
  const int selected = m_choice.GetCurSel();
  // GetCurSel gives -1 when nothing is selected, and GetItemData must not be asked for that index.
  if (selected < 0) return;
  const auto data = static_cast<int32_t>(m_choice.GetItemData(selected));
  if (m_mode == 0) {
    m_fu.kind = data;
    // The kind is set first because the lookup in the list goes by the record's kind.
    RefreshFixtureDataFromList(m_fu, m_fuList);
  } else {
    m_seriesId = data;
  }
  buildGridColumns();
  // Only a positive minimum flow of the fixture record replaces the shown one; a 0 leaves the
  // present flow standing.
  if (m_fu.further1 > 0.0) m_flowCold = m_fu.further1;
  if (m_fu.further2 > 0.0) m_flowHot = m_fu.further2;
  UpdateData(FALSE);
}

// The DN combo takes no part in DoDataExchange, so this handler is what carries a selection into
// m_dn.
void CVerbraucher_USDlg::OnDn() {
  const int selected = m_dnCombo.GetCurSel();
  if (selected >= 0) m_dn = static_cast<int>(m_dnCombo.GetItemData(selected));
}

// The raw text is examined before the exchange because the exchange accepts the pressure only from
// 0 upwards. Typing -1 or clearing the field brings the table's pressure back, while a typed 0
// goes through the exchange as a value.
void CVerbraucher_USDlg::OnPressureKillFocus() {
  CString text;
  GetDlgItemText(IDC_PRESSURE, text);
  text.Trim();
  double typed = 0.0;
  // Empty or negative: the table's value again.
  if (text.IsEmpty() || (AfxParseReal(text, typed, FALSE) && typed < 0.0)) {
    m_pressure = m_tablePressure;
    UpdateData(FALSE);
    return;
  }
  UpdateData(TRUE);
}

// Changes only the dialog's copies; the consumer keeps its values until OK.
void CVerbraucher_USDlg::OnReset() {
  if (!UpdateData(TRUE)) return;
  m_pressure = m_tablePressure;
  // The DN goes back to the one stored at the consumer, or to its effective DN when none is
  // stored.
  m_dn = m_consumer.nennweite >= 0 ? m_consumer.nennweite : m_consumer.getEffektiveNennweite();
  // A flow is reset only for a medium the consumer has connections for; the other keeps its shown
  // value.
  if (m_consumer.anschluesseKalt > 0) m_flowCold = m_tableCold;
  if (m_consumer.anschluesseWarm > 0) m_flowHot = m_tableHot;
  // Own units are cleared while the kind still identifies them; the next step replaces that kind
  // and would hide the case.
  if (m_fu.kind == kUsConsumerUserKind) m_fu.coldUnits = m_fu.hotUnits = m_fu.totalUnits = 0.0;
  if (m_fu.kind == kUsConsumerUserKind || m_fu.kind == 1 || m_fu.kind == 2) {
    m_fu.kind = kUsConsumerGlobalKind;
    RefreshFixtureDataFromList(m_fu, m_fuList);
  }
  fillChoice();
  if (m_choice.GetCount() > 0) m_choice.SetCurSel(0);
  fillDnCombo();
  buildGridColumns();
  UpdateData(FALSE);
}

// Puts the derived name into the field only; the consumer is renamed in writeBack, if the name
// differs then.
void CVerbraucher_USDlg::OnRename() {
  if (!UpdateData(TRUE)) return;
  m_name = GetDerivedBauteilName(m_consumer);
  UpdateData(FALSE);
}

// The refill finds the DN again through m_dn, so the selection survives a change of units.
LRESULT CVerbraucher_USDlg::OnUnitsChanged(WPARAM, LPARAM) {
  fillDnCombo();
  return 1;
}

// A failed exchange keeps the dialog open, so writeBack never runs on fields that could not be
// read.
void CVerbraucher_USDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CDialogExt::OnOK();
}

// Expects the members to be final, as they are after an accepted OnOK. It touches no control,
// because the window is already gone once DoModal has returned.
void CVerbraucher_USDlg::writeBack() {
  TwVerbraucher& c = m_consumer;
  if (m_name != c.getDisplayName()) c.setName(m_name);
  // What was inherited from the table and shown unchanged stays inherited.
  if (!(c.nennweite == -1 && m_dn == m_tableDn)) c.nennweite = static_cast<int16_t>(m_dn);
  // With -1 stored and 100000 Pa in the table, a shown 100000 leaves the -1, so later table
  // changes still reach the consumer; a shown 120000 is stored. A value that was already entered
  // is overwritten with the shown one even if it equals the table's.
  auto keep = [](float& stored, double shown, double table) {
    if (!(stored == -1.0f && std::fabs(shown - table) <= kUsConsumerTolerance)) stored = static_cast<float>(shown);
  };
  keep(c.mindestfliessdruck, m_pressure, m_tablePressure);
  keep(c.durchflussKalt, m_flowCold, m_tableCold);
  keep(c.durchflussWarm, m_flowHot, m_tableHot);
  c.fuAusTabelle = m_mode == 1 ? 1 : 0;
  c.fu.assign(m_fu);
  c.belegung = m_seriesId;
}

// Any result other than IDOK leaves the consumer untouched.
INT_PTR ShowVerbraucherUsDialog(CWnd* parent, TwVerbraucher& consumer) {
  CVerbraucher_USDlg dlg(parent, consumer);
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) dlg.writeBack();
  return result;
}
