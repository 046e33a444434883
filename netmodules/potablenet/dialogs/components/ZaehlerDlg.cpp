// The property dialog of the meter, softening and dosing unit, and the meter's showPropertiesDialog
// that opens it (reopened once in the MID mode when the stored size is found only there).
#include "netmodel/ZaehlerDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/UnitFactors.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/TwZaehler.h"
#include "potablenet/C1988Config.h"

using vxVDIArmaturen::vxArmaturenModell;
using vxVDIArmaturen::vxArmaturZaehler;

// Edits a working copy of the component's values and sends each user action through the same path:
// UpdateData(TRUE) reads the controls, the handler changes the members, and refreshControls writes
// everything back. A catalogue model behind m_armatur decides whether list, losses and automatic
// choice come from that model or from the standard flow series. m_rowIndex is the row in use, and
// m_filling tells the notification handlers that a change comes from the dialog itself.
// showPropertiesDialog loads the members before DoModal and stores them in the component only
// after IDOK.
BEGIN_MESSAGE_MAP(CZaehlerDlg, CBauteilDialog)
ON_NOTIFY(LVN_ITEMCHANGED, CZaehlerDlg::IDC_LISTE, &CZaehlerDlg::OnItemChanged)
ON_EN_CHANGE(CZaehlerDlg::IDC_DPMAX, &CZaehlerDlg::OnDpMaxChange)
ON_EN_CHANGE(CZaehlerDlg::IDC_DPNENN, &CZaehlerDlg::OnDpNennChange)
ON_BN_CLICKED(CZaehlerDlg::IDC_WAEHLEN, &CZaehlerDlg::OnWaehlen)
ON_BN_CLICKED(CZaehlerDlg::IDC_ZURUECK, &CZaehlerDlg::OnZurueck)
ON_BN_CLICKED(CZaehlerDlg::IDC_MODUS_QMAX, &CZaehlerDlg::OnModus)
ON_BN_CLICKED(CZaehlerDlg::IDC_MODUS_MID, &CZaehlerDlg::OnModus)
ON_BN_CLICKED(CZaehlerDlg::IDC_FEST, &CZaehlerDlg::OnFest)
ON_MESSAGE(WM_VXUNITS_CHANGED, &CZaehlerDlg::OnUnitsChanged)
END_MESSAGE_MAP()

namespace {
constexpr double kMaxValue = 1e10;  // Pa: upper limit of the loss edits
// 1e-6 m³/s is 0.0036 m³/h. The tolerance is needed because the stored flow is a float and the MID
// sizes are compared as a product.
constexpr double kSameFlow = 1e-6;  // m³/s: a stored flow this close to a series size is that size
// Loss at Qn (Q3) per loss at Qmax (Q4): (1/2)² and (1/1.25)²; and back.
constexpr double kNennProMax[2] = {0.25, 0.64};
// Index 0 belongs to the Qmax mode, index 1 to the MID mode. Loss grows with the square of the
// flow: 200 mbar at Qmax give 50 mbar at Qn, while 200 mbar at Q4 give 128 mbar at Q3.
constexpr double kMaxProNenn[2] = {4.0, 1.5625};
constexpr UINT kDialogKey = 8019;

// Takes m³/h and returns the value in the unit currently selected, with its label. Series flows
// are held in m³/s and must be multiplied by kSecondsPerHour before they come here.
CString FlowText(double m3h) {
  return vxUnits::base2TargetString(m3h, usVolumenStrom_m3h2()) + L" " + vxUnits::getUnitLabel(usVolumenStrom_m3h2());
}
}  // namespace

// Builds the template in memory, so all control positions are fixed here. The members that
// describe the component's state are filled by the caller between construction and DoModal.
CZaehlerDlg::CZaehlerDlg(TwZaehler* component, CWnd* parent)
    : CBauteilDialog(IDD, component, kDialogKey, parent), m_zaehler(component) {
  m_apparat = Translate(L"Apparat");
  // Cleared until the caller assigns the component's own valve.
  m_armatur.clear();
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"", w, 330);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Zähler aus VDI 3805 Blatt 17", CRect(7, 24, w - 7, 70))
      .LText(IDC_HERSTELLER, L"Hersteller", CRect(14, 36, 200, 46))
      .LText(IDC_TYP, L"Typ", CRect(14, 50, 200, 60))
      .PushButton(IDC_WAEHLEN, L"Zähler wählen...", CRect(206, 34, w - 14, 48))
      .PushButton(IDC_ZURUECK, L"Zurücksetzen", CRect(206, 50, w - 14, 64))
      .LText(IDC_STATIC, L"Spitzenvolumenstrom", CRect(14, 76, 120, 86))
      .RText(IDC_SPITZE, L"", CRect(124, 76, 200, 86))
      .LText(IDC_SPITZE_UNIT, L"m³/h", CRect(204, 76, w - 14, 86), SS_NOTIFY)
      .LText(IDC_STATIC, L"aktueller Druckverlust", CRect(14, 90, 120, 100))
      .RText(IDC_AKTUELL, L"", CRect(124, 90, 200, 100))
      .LText(IDC_AKTUELL_UNIT, L"mbar", CRect(204, 90, w - 14, 100), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 106, w - 7, 300))
      .AutoRadioButton(IDC_MODUS_QMAX, L"Wasserzähler (Qmax / Qn = 2)", CRect(14, 118, w - 14, 128), WS_GROUP)
      .AutoRadioButton(IDC_MODUS_MID, L"Wasserzähler nach MID (Q4 / Q3 = 1,25)", CRect(14, 130, w - 14, 140))
      .LText(IDC_DPMAX_LABEL, L"Druckverlust bei Q(max)", CRect(14, 146, 120, 156))
      .EditText(IDC_DPMAX, CRect(124, 144, 200, 156), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DPMAX_UNIT, L"mbar", CRect(204, 146, w - 14, 156), SS_NOTIFY)
      .LText(IDC_DPNENN_LABEL, L"Druckverlust bei Q(n)", CRect(14, 162, 120, 172))
      .EditText(IDC_DPNENN, CRect(124, 160, 200, 172), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DPNENN_UNIT, L"mbar", CRect(204, 162, w - 14, 172), SS_NOTIFY)
      .AutoCheckBox(IDC_FEST, L"festgesetzt", CRect(14, 178, w - 14, 188))
      .ListView(IDC_LISTE, CRect(14, 192, w - 14, 262), LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS)
      .LText(IDC_HINWEIS, L"Hinweis: Bei bekanntem Wasserzähler kann der Durchfluss fest ausgewählt werden.",
             CRect(14, 266, w - 14, 282))
      .LText(IDC_FORMEL, L"Text\nUZeile", CRect(14, 283, w - 14, 300));
  AddButtons(t, w, 309, false);
  SetTemplate(t);
  setUnitLabels({IDC_SPITZE, IDC_SPITZE_UNIT, IDC_AKTUELL, IDC_DPMAX_UNIT, IDC_DPNENN_UNIT, IDC_AKTUELL_UNIT});
}

// The switch between catalogue and standard series: a model counts only if it is of the meter type
// and has at least one size. Null therefore means "use the series", and callers may take
// getArmaturCount() - 1 as a valid last index.
const vxArmaturenModell* CZaehlerDlg::katalogModell() const {
  const vxArmaturenModell* model = TwArmaturContainer::instance().getArmaturenModell(m_armatur);
  return model && model->getArmaturenTyp() == AT_ZAEHLER && model->getArmaturCount() > 0 ? model : nullptr;
}

// Null without a catalogue model as well as for an entry that is not a meter, so callers test the
// result and not the model alone.
const vxArmaturZaehler* CZaehlerDlg::meterAt(int row) const {
  const vxArmaturenModell* model = katalogModell();
  return model ? dynamic_cast<const vxArmaturZaehler*>(model->getArmaturAt(row)) : nullptr;
}

BOOL CZaehlerDlg::OnInitDialog() {
  m_filling = true;  // the edits filled by the frame are not the user's changes
  CBauteilDialog::OnInitDialog();
  m_filling = false;
  if (!m_zaehler) return TRUE;
  switch (m_zaehler->getSubType()) {
    case TwZaehler::kWasserzaehler: m_apparat = Translate(L"Wasserzähler"); break;
    case TwZaehler::kEnthaerter: m_apparat = Translate(L"Enthärtungseinrichtung"); break;
    case TwZaehler::kDosierer: m_apparat = Translate(L"Dosiereinrichtung"); break;
    default: break;
  }
  CString fest;
  fest.Format(Translate(L"@Bezeichnung des Apparats + festsetzen@%s festsetzen"), m_apparat.GetString());
  SetDlgItemText(IDC_FEST, fest);
  SetDlgItemText(IDC_MODUS_QMAX, Translate(L"Wasserzähler (Qmax / Qn = 2)"));
  SetDlgItemText(IDC_MODUS_MID, Translate(L"Wasserzähler nach MID (Q4 / Q3 = 1,25)"));
  // Softening and dosing units have no nominal flow and no mode to choose; for them only the loss
  // at Qmax stays visible.
  const bool meter = m_zaehler->isWasserzaehler();
  for (UINT id :
       {IDC_MODUS_QMAX, IDC_MODUS_MID, IDC_DPNENN_LABEL, IDC_DPNENN, IDC_DPNENN_UNIT, IDC_HINWEIS, IDC_FORMEL})
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(meter ? SW_SHOW : SW_HIDE);
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LISTE)))
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  fillList();
  if (CWnd* list = GetDlgItem(IDC_LISTE)) list->SetFocus();
  refreshControls();
  // FALSE because the focus was set to the list by hand; TRUE would let the dialog manager move it
  // to the first tab stop.
  return FALSE;
}

// Writes more than texts: it also corrects m_modus and, for a catalogue meter, both losses.
// DoDataExchange relies on this and calls it before the edits and radio buttons are filled.
void CZaehlerDlg::updateInfoTexts() {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const bool meter = m_zaehler && m_zaehler->isWasserzaehler();
  if (const vxArmaturenModell* model = katalogModell()) {
    SetDlgItemText(IDC_TYP, Translate(L"Typ:") + L" " + model->getModelType() + L" " + model->getAusfuehrung(L", "));
    SetDlgItemText(IDC_HERSTELLER, Translate(L"Hersteller:") + L" " + model->getManufacturer());
    // A catalogue meter brings its own characteristic, so the mode and both losses are locked and
    // the mode is set to Qmax.
    EnableControls(*this, {IDC_MODUS_QMAX, IDC_MODUS_MID, IDC_DPMAX, IDC_DPNENN}, false);
    m_modus = TwZaehler::kModusQmax;
    if (const auto* z = dynamic_cast<const vxArmaturZaehler*>(container.getArmatur(m_armatur));
        z && z->hasKennwerte()) {
      // The loss at Qmax follows from the one at Qn by the square of the flow ratio: Qmax 5 and Qn
      // 2.5 m³/h give r = 2, so 0.25 bar at Qn become 1 bar at Qmax. Without characteristic values
      // the members keep what they had.
      const double r = z->getQmax() / z->getQn();
      m_dpNenn = z->getDpn() * units::kPaPerBar;
      m_dpMax = r * r * z->getDpn() * units::kPaPerBar;
    }
  } else {
    SetDlgItemText(IDC_TYP, L"");
    SetDlgItemText(IDC_HERSTELLER, L"");
    EnableControls(*this, {IDC_MODUS_QMAX, IDC_MODUS_MID}, meter);
    // Only a meter can use the MID series; the other units are brought back to Qmax before the
    // radio buttons are set from m_modus.
    if (!meter) m_modus = TwZaehler::kModusQmax;
    EnableControls(*this, {IDC_DPMAX, IDC_DPNENN}, true);
  }
  if (meter && (katalogModell() || m_modus == TwZaehler::kModusQmax)) {
    SetDlgItemText(IDC_FORMEL, Translate(L"Es gilt:\nQn = Qmax/2"));
    SetDlgItemText(IDC_DPMAX_LABEL, Translate(L"Druckverlust bei Qmax"));
    SetDlgItemText(IDC_DPNENN_LABEL, Translate(L"Druckverlust bei Qn"));
  } else if (meter && m_modus == TwZaehler::kModusMid) {
    SetDlgItemText(IDC_FORMEL, Translate(L"Es gilt:\nQ3 = Q4/1.25"));
    SetDlgItemText(IDC_DPMAX_LABEL, Translate(L"Druckverlust bei Q4"));
    SetDlgItemText(IDC_DPNENN_LABEL, Translate(L"Druckverlust bei Q3"));
  }
  SetDlgItemText(IDC_HINWEIS,
                 m_notInSeries ? Translate(L"Hinweis: Der gespeicherte Durchfluss an diesem Wasserzähler wurde in der "
                                           L"Normreihe nicht gefunden. Bei Ändern einer beliebigen Option wird die "
                                           L"Normreihe wieder aktiviert.")
                               : Translate(L"Hinweis: Bei bekanntem Wasserzähler kann der Durchfluss fest ausgewählt "
                                           L"werden."));
  // The two buttons exclude each other: with a locally chosen valve only resetting is possible,
  // without one only choosing. Other units than meters get neither.
  EnableControls(*this, IDC_ZURUECK, meter && m_armatur.nLokal != 0);
  EnableControls(*this, IDC_WAEHLEN, meter && m_armatur.nLokal == 0);
}

// Loss in Pa at the peak flow for the size in use, and 0 without a peak flow or a usable size. It
// finds the automatic size itself, by the same rules as chooseAutomaticRow, so both must be
// changed together.
double CZaehlerDlg::currentLoss() const {
  if (!(m_spitze > 0.0) || !m_zaehler) return 0.0;
  if (const vxArmaturenModell* model = katalogModell()) {
    const vxArmaturZaehler* z = nullptr;
    if (m_fest && m_rowIndex >= 0) {
      z = meterAt(m_rowIndex);  // null beyond the model: 0
    } else {
      // First meter whose Qn carries the peak flow, which yields the smallest fitting one if the
      // model is sorted by size. When the peak exceeds every Qn, the last entry is used.
      for (int i = 0; i < model->getArmaturCount() && !z; ++i)
        if (const vxArmaturZaehler* m = meterAt(i); m && m->getQn() >= m_spitze) z = m;
      if (!z) z = meterAt(model->getArmaturCount() - 1);
    }
    return z ? z->getDp(m_spitze) * units::kPaPerBar : 0.0;
  }
  // The series and their search work in m³/s, m_spitze is in m³/h: 3.6 m³/h become 0.001 m³/s.
  const float q = static_cast<float>(m_spitze / units::kSecondsPerHour);
  double qmax = 0.0;  // m³/s
  if (m_modus == TwZaehler::kModusQmax) {
    const auto& s = m_zaehler->qmaxSeries;
    int i = m_fest && m_rowIndex >= 0 && m_rowIndex < static_cast<int>(s.size()) ? m_rowIndex
                                                                                 : m_zaehler->findQmaxSeriesIndex(q);
    // A search without a result falls back to the first size. An empty series leaves qmax at 0,
    // and the test further down then returns 0 instead of dividing by it.
    if (i < 0) i = 0;
    if (i < static_cast<int>(s.size())) qmax = s[static_cast<size_t>(i)];
  } else if (m_modus == TwZaehler::kModusMid) {
    const auto& s = m_zaehler->midSeries;
    int i = m_fest && m_rowIndex >= 0 && m_rowIndex < static_cast<int>(s.size()) ? m_rowIndex
                                                                                 : m_zaehler->findMidSeriesIndex(q);
    if (i < 0) i = 0;
    // The MID series stores Q3, but m_dpMax belongs to Q4, so the flow is raised to Q4 first.
    if (i < static_cast<int>(s.size())) qmax = TwZaehler::kQ4ProQ3 * s[static_cast<size_t>(i)].q3;
  }
  if (!(qmax > 0.0)) return 0.0;
  // Both flows in m³/h. With a peak of 3 and a Qmax of 5 the ratio is 0.6, and the loss is 0.36 of
  // m_dpMax.
  const double r = m_spitze / (qmax * units::kSecondsPerHour);
  return r * r * m_dpMax;
}

void CZaehlerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  // Peak flow and current loss are results, so they are exchanged only towards the controls.
  // updateInfoTexts has to come first, since currentLoss and the fields below use the mode and
  // losses it may change.
  if (!pDX->m_bSaveAndValidate) {
    updateInfoTexts();
    double loss = currentLoss();
    vxUnits::ddx(pDX, IDC_SPITZE, m_spitze, usVolumenStrom_m3h2(), IDC_SPITZE_UNIT, 0.0, kMaxValue);
    vxUnits::ddx(pDX, IDC_AKTUELL, loss, usFliessDruck_Pa(), IDC_AKTUELL_UNIT, 0.0, kMaxValue);
  }
  vxUnits::ddx(pDX, IDC_DPMAX, m_dpMax, usFliessDruck_Pa(), IDC_DPMAX_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_DPNENN, m_dpNenn, usFliessDruck_Pa(), IDC_DPNENN_UNIT, 0.0, kMaxValue);
  DDX_Check(pDX, IDC_FEST, m_fest);
  if (pDX->m_bSaveAndValidate) {
    m_modus = IsDlgButtonChecked(IDC_MODUS_MID) == BST_CHECKED ? TwZaehler::kModusMid : TwZaehler::kModusQmax;
  } else {
    CheckDlgButton(IDC_MODUS_QMAX, m_modus == TwZaehler::kModusQmax ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODUS_MID, m_modus == TwZaehler::kModusMid ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Writing the edits raises EN_CHANGE. Without m_filling the loss handlers would take these texts
// for user input, recompute the other loss and call this method again.
void CZaehlerDlg::refreshControls() {
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
}

// Rebuilds columns and rows from scratch, because their number and meaning depend on catalogue,
// mode and unit type. Needed after each change of one of these; refreshControls alone does not
// touch the list.
void CZaehlerDlg::fillList() {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LISTE));
  if (!list || !m_zaehler) return;
  // Deleting and inserting rows can raise LVN_ITEMCHANGED, which must not count as a choice by the
  // user.
  m_filling = true;
  list->DeleteAllItems();
  while (list->GetColumnCount() > 0) list->DeleteColumn(0);
  const bool meter = m_zaehler->isWasserzaehler();
  if (const vxArmaturenModell* model = katalogModell()) {
    list->InsertColumn(0, Translate(L"@Nenndurchfluss@Q(n)"), LVCFMT_RIGHT);
    list->InsertColumn(1, Translate(L"@Max. Durchfluss@Q(max)"), LVCFMT_RIGHT);
    list->InsertColumn(2, Translate(L"@Nennweite@DN"), LVCFMT_RIGHT);
    for (int i = 0; i < model->getArmaturCount(); ++i) {
      const vxArmaturZaehler* z = meterAt(i);
      if (!z) continue;
      const int row = list->InsertItem(list->GetItemCount(), FlowText(z->getQn()));
      list->SetItemText(row, 1, FlowText(z->getQmax()));
      CString dn;
      dn.Format(L"%d", z->getDN());
      list->SetItemText(row, 2, dn);
    }
  } else {
    int col = 0;
    // Names belong to positions in the series, so the single row of a flow outside the series goes
    // without them. With names the flows start in column 1, otherwise in column 0; "first" holds
    // that offset.
    const bool names = m_zaehler->seriesNames.GetSize() > 0 && !m_notInSeries;
    if (names) list->InsertColumn(col++, Translate(L"Bezeichnung"), LVCFMT_LEFT);
    const int first = col;
    if (meter && m_modus == TwZaehler::kModusMid) {
      list->InsertColumn(col++, Translate(L"@Dauerdurchfluss@Q3"), LVCFMT_RIGHT);
      list->InsertColumn(col++, Translate(L"@Überlasturchfluss@Q4"), LVCFMT_RIGHT);
    } else if (meter) {
      list->InsertColumn(col++, Translate(L"@Nenndurchfluss@Q(n)"), LVCFMT_RIGHT);
      list->InsertColumn(col++, Translate(L"@Max. Durchfluss@Q(max)"), LVCFMT_RIGHT);
    } else {
      list->InsertColumn(col++, Translate(L"@Max. Durchfluss@Q(max)"), LVCFMT_RIGHT);
    }
    // One row per size: the shown flows (m³/h).
    auto addRow = [&](int index, double a, double b, bool two) {
      const int row = list->InsertItem(list->GetItemCount(), L"");
      if (names)
        list->SetItemText(row, 0, index < m_zaehler->seriesNames.GetSize() ? m_zaehler->seriesNames[index] : L"?");
      list->SetItemText(row, first, FlowText(a));
      if (two) list->SetItemText(row, first + 1, FlowText(b));
    };
    // The stored flow stands alone in the list, with half of it as Qn, until changing an option
    // brings the series back.
    if (meter && m_notInSeries) {
      const double q = m_zaehler->maxFlow * units::kSecondsPerHour;
      const CString unit = vxUnits::getUnitLabel(usVolumenStrom_m3h2());
      CString a, b;
      a.Format(L"%.1f %s", 0.5 * q, unit.GetString());
      b.Format(L"%.1f %s", q, unit.GetString());
      const int row = list->InsertItem(0, names ? L"" : a.GetString());
      list->SetItemText(row, first, a);
      list->SetItemText(row, first + 1, b);
    } else if (meter && m_modus == TwZaehler::kModusMid) {
      for (size_t i = 0; i < m_zaehler->midSeries.size(); ++i) {
        const double q3 = m_zaehler->midSeries[i].q3 * units::kSecondsPerHour;
        addRow(static_cast<int>(i), q3, TwZaehler::kQ4ProQ3 * q3, true);
      }
    } else {
      for (size_t i = 0; i < m_zaehler->qmaxSeries.size(); ++i) {
        const double qmax = m_zaehler->qmaxSeries[i] * units::kSecondsPerHour;
        // A meter shows Qn and Qmax, with Qn as half: a Qmax of 5 m³/h is listed as 2.5 and 5.
        // Other units show Qmax only.
        if (meter)
          addRow(static_cast<int>(i), 0.5 * qmax, qmax, true);
        else
          addRow(static_cast<int>(i), qmax, 0.0, false);
      }
    }
  }
  CRect client;
  list->GetClientRect(&client);
  const int columns = list->GetColumnCount();
  // Equal shares for all columns but the last, which LVSCW_AUTOSIZE_USEHEADER stretches over the
  // remaining width: 420 pixels and three columns give 140, 140 and the rest.
  for (int c = 0; c + 1 < columns; ++c) list->SetColumnWidth(c, client.Width() / columns);
  if (columns > 0) list->SetColumnWidth(columns - 1, LVSCW_AUTOSIZE_USEHEADER);
  m_filling = false;
  // The rebuilt list has lost its selection. This restores it from m_rowIndex; a row of -1 or
  // beyond the end selects nothing.
  selectRow(m_rowIndex);
}

void CZaehlerDlg::selectRow(int row) {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LISTE));
  if (!list || row < 0 || row >= list->GetItemCount()) return;
  // Saved and restored instead of being reset to false, so a call during another filling does not
  // end that protection early.
  const bool filling = m_filling;
  m_filling = true;
  list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list->EnsureVisible(row, FALSE);
  m_filling = filling;
}

// Moves the selection to the size that fits the peak flow. A fixed size, a missing peak flow or a
// search without a result leaves m_rowIndex as it is.
void CZaehlerDlg::chooseAutomaticRow() {
  if (m_fest || !(m_spitze > 0.0) || !m_zaehler) return;
  int row = -1;
  if (const vxArmaturenModell* model = katalogModell()) {
    for (int i = 0; i < model->getArmaturCount() && row < 0; ++i)
      if (const vxArmaturZaehler* z = meterAt(i); z && z->getQn() >= m_spitze) row = i;
    if (row < 0) row = model->getArmaturCount() - 1;
  } else {
    const float q = static_cast<float>(m_spitze / units::kSecondsPerHour);
    if (m_zaehler->isWasserzaehler() && m_notInSeries)
      row = -1;
    else if (m_zaehler->isWasserzaehler() && m_modus == TwZaehler::kModusMid)
      row = m_zaehler->findMidSeriesIndex(q);
    else
      row = m_zaehler->findQmaxSeriesIndex(q);
  }
  if (row < 0) return;
  m_rowIndex = row;
  selectRow(row);
}

void CZaehlerDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* nm = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  // Only the change from unselected to selected by the user counts; focus changes and the
  // deselection of the old row arrive here as well.
  if (m_filling || !nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED)) return;
  if (m_notInSeries || nm->iItem == m_rowIndex || nm->iItem < 0) return;
  // Saves pending edits first. It also reads m_fest from the check box, so m_fest may be set only
  // after this call.
  if (!UpdateData(TRUE)) return;
  m_rowIndex = nm->iItem;
  selectRow(m_rowIndex);
  // Picking a row by hand fixes it; otherwise the next automatic choice would replace it.
  m_fest = TRUE;
  if (const vxArmaturZaehler* z = meterAt(m_rowIndex)) m_armatur.nDN = z->getDN();
  refreshControls();
}

// Shared by both loss edits: the typed value goes into source, and the other loss is derived from
// it by the factor of the current mode. Text that cannot be converted changes neither.
void CZaehlerDlg::onLossEdit(UINT id, double& source, double& derived, double factorMode0, double factorMode1) {
  if (m_filling) return;
  CString text;
  GetDlgItemText(id, text);
  double value = 0.0;
  if (!vxUnits::targetString2Base(text, usFliessDruck_Pa(), value)) return;
  source = value;
  // Refreshing now would reformat "12," and remove the separator before the decimals are typed.
  if (text.Right(1) == L"," || text.Right(1) == L".") return;  // still typing
  if (m_modus == TwZaehler::kModusQmax)
    derived = source * factorMode0;
  else if (m_modus == TwZaehler::kModusMid)
    derived = source * factorMode1;
  auto* edit = static_cast<CEdit*>(GetDlgItem(id));
  // The refresh rewrites the text of the edit being typed in, which would move the caret; the
  // selection is put back afterwards.
  int start = 0, end = 0;
  if (edit) edit->GetSel(start, end);
  refreshControls();
  if (edit) edit->SetSel(start, end);
}

void CZaehlerDlg::OnDpMaxChange() { onLossEdit(IDC_DPMAX, m_dpMax, m_dpNenn, kNennProMax[0], kNennProMax[1]); }

void CZaehlerDlg::OnDpNennChange() { onLossEdit(IDC_DPNENN, m_dpNenn, m_dpMax, kMaxProNenn[0], kMaxProNenn[1]); }

void CZaehlerDlg::OnWaehlen() {
  if (!m_zaehler || !m_zaehler->isWasserzaehler() || !UpdateData(TRUE)) return;
  // The selection works on a copy, so cancelling it leaves m_armatur unchanged.
  ARMATUR chosen = m_armatur;
  bool taken = false;
  {
    // The guard lives only in this block and is released before the list is rebuilt.
    CDrawingInteractionGuard guard(this);
    CADWrapper* cad = CadInterface::Get();
    taken = TwArmaturContainer::instance().selectLocalArmatur(cad ? cad->getMainWindow() : nullptr, AT_ZAEHLER, chosen,
                                                              false, [] {
                                                                if (C1988Config* settings = GetModuleSettings())
                                                                  settings->saveValves();
                                                              });
  }
  if (taken && chosen.nId > 0 && chosen.nId != m_armatur.nId) m_armatur = chosen;
  m_notInSeries = false;
  fillList();
  refreshControls();
}

void CZaehlerDlg::OnZurueck() {
  if (!m_zaehler || !UpdateData(TRUE)) return;
  // Drops the local choice, then looks up the global preselection by area of use and peak flow.
  // The defaults set below last only if no catalogue meter with characteristic values results, as
  // the refresh replaces them otherwise.
  m_armatur.nLokal = 0;
  TwArmaturContainer::instance().findGlobalZaehler(m_zaehler->getEinsatzbereich(), m_spitze, m_armatur, false);
  m_dpMax = TwZaehler::kDpMaxDefault;
  m_dpNenn = kNennProMax[0] * TwZaehler::kDpMaxDefault;
  fillList();
  refreshControls();
}

void CZaehlerDlg::OnModus() {
  if (!UpdateData(TRUE)) return;
  // A stored flow outside the series cannot stay fixed once the series is shown again, so the
  // fixing is removed and the automatic choice can pick a row.
  if (m_notInSeries) {
    m_notInSeries = false;
    m_fest = FALSE;
  }
  fillList();
  if (CWnd* list = GetDlgItem(IDC_LISTE)) list->SetFocus();
  chooseAutomaticRow();
  refreshControls();
  // The nominal loss is kept and the maximum loss follows the new mode: 50 mbar at the nominal
  // flow give 200 mbar at Qmax, but 78.125 mbar at Q4. The second refresh shows the new values and
  // the current loss based on them.
  if (m_modus == TwZaehler::kModusQmax)
    m_dpMax = m_dpNenn * kMaxProNenn[0];
  else if (m_modus == TwZaehler::kModusMid)
    m_dpMax = m_dpNenn * kMaxProNenn[1];
  refreshControls();
}

void CZaehlerDlg::OnFest() {
  if (!UpdateData(TRUE)) return;
  if (m_notInSeries) {
    m_notInSeries = false;
    fillList();
  }
  // Acts only when the box was cleared, since a fixed size ends the method at once; the selection
  // then returns to the size for the peak flow.
  chooseAutomaticRow();
  refreshControls();
  if (CWnd* list = GetDlgItem(IDC_LISTE)) list->SetFocus();
}

LRESULT CZaehlerDlg::OnUnitsChanged(WPARAM, LPARAM) {
  // The rows hold finished texts with their unit, so they must be built anew, not just refreshed.
  fillList();
  refreshControls();
  return 1;
}

// ---- the meter's dialog

INT_PTR TwZaehler::showPropertiesDialog(CWnd* parent) {
  CZaehlerDlg dlg(this, parent);
  if (!isWasserzaehler()) seriesMode = kModusQmax;
  dlg.m_name = getDisplayName();
  dlg.m_dpMax = maxPressureLoss;
  dlg.m_dpNenn = seriesMode == kModusQmax  ? maxPressureLoss * kNennProMax[0]
                 : seriesMode == kModusMid ? maxPressureLoss * kNennProMax[1]
                                           : 0.0;
  dlg.m_modus = seriesMode;
  // From m³/s to m³/h, the unit of m_spitze throughout the dialog: 0.001 m³/s become 3.6.
  dlg.m_spitze = m_druckverlust.flow * units::kSecondsPerHour;
  dlg.m_rowIndex = -1;
  dlg.m_armatur = armatur;
  // Works before the window exists, as it depends only on m_armatur, which must therefore be
  // assigned above. Catalogue sizes are recognised by DN, series sizes by the stored maximum flow.
  const vxArmaturenModell* model = dlg.katalogModell();
  if (model) {
    for (int i = 0; i < model->getArmaturCount() && dlg.m_rowIndex < 0; ++i)
      if (model->getArmaturAt(i)->getDN() == armatur.nDN) dlg.m_rowIndex = i;
  } else if (maxFlow > 0.0f) {
    if (seriesMode == kModusQmax)
      for (size_t i = 0; i < qmaxSeries.size() && dlg.m_rowIndex < 0; ++i)
        if (std::fabs(qmaxSeries[i] - maxFlow) <= kSameFlow) dlg.m_rowIndex = static_cast<int>(i);
    if (dlg.m_rowIndex < 0)
      for (size_t i = 0; i < midSeries.size() && dlg.m_rowIndex < 0; ++i)
        if (std::fabs(kQ4ProQ3 * midSeries[i].q3 - maxFlow) <= kSameFlow) {
          if (seriesMode == kModusQmax) {
            seriesMode = kModusMid;  // found only in the MID series: opened anew in that mode
            return showPropertiesDialog(parent);
          }
          dlg.m_rowIndex = static_cast<int>(i);
        }
  }
  // Only a fixed flow is reported as missing from the series; one that is not fixed is simply
  // chosen anew by the peak flow.
  dlg.m_notInSeries = !model && maxFlow > 0.0f && fixed && dlg.m_rowIndex < 0;
  dlg.m_fest = fixed ? TRUE : FALSE;
  if (!dlg.m_pParentWnd)
    if (CADWrapper* cad = CadInterface::Get()) dlg.m_pParentWnd = cad->getMainWindow();
  const INT_PTR result = dlg.DoModal();
  // Any result but IDOK leaves before the dialog's values are taken over.
  if (result != IDOK) return result;
  if (dlg.m_name != getDisplayName()) setName(dlg.m_name);
  seriesMode = dlg.m_modus == kModusMid ? kModusMid : kModusQmax;
  maxPressureLoss = static_cast<float>(dlg.m_dpMax);
  armatur = dlg.m_armatur;
  fixed = dlg.m_fest ? 1 : 0;
  // The flow is stored only for a fixed series row. A stored flow outside the series has row -1
  // and so survives OK unchanged. In MID mode Q4 is stored, the same product the search above
  // compares with.
  if (fixed && dlg.m_rowIndex >= 0 && !dlg.katalogModell()) {
    if (seriesMode == kModusQmax && dlg.m_rowIndex < static_cast<int>(qmaxSeries.size()))
      maxFlow = qmaxSeries[static_cast<size_t>(dlg.m_rowIndex)];
    else if (seriesMode == kModusMid && dlg.m_rowIndex < static_cast<int>(midSeries.size()))
      maxFlow = static_cast<float>(kQ4ProQ3 * midSeries[static_cast<size_t>(dlg.m_rowIndex)].q3);
  }
  return result;
}
