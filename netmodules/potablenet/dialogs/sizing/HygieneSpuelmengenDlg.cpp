// The flushing-volume dialog of a list of pipe sections.
#include "dialogs/sizing/HygieneSpuelmengenDlg.h"

#include <afx/ui/controls.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>

#include "ModuleText.h"
#include "netmodel/BauteilRecords.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PipeTypeTexts.h"

namespace {
// Computes the water content and tapping time of a list of pipe sections and shows them in a
// dialog with a tab per medium. SumSpuelmengen supplies the totals to SpuelmengenText,
// OnInitDialog and OnOK, which all pass it the caller's list. OnInitDialog splits that list into a
// cold and a hot one, and currentList picks one of them by the selected tab. The grid asks
// OnNotify for its cell texts, which are worked out from the section behind the row. OnNotify also
// keeps the selected row, from which OnShow decides what to show in the drawing.
constexpr uint32_t kCold = 1;
constexpr uint32_t kHot = 2;
const wchar_t* const kNoResult = L"Es konnte kein Ergebnis ermittelt werden";

// Number and label are both taken from usSpuelMenge_l, so they stay in step when another unit is
// set for flushing volumes.
CString Volume(double litres) {
  return vxUnits::base2TargetString(litres, usSpuelMenge_l()) + L" " + vxUnits::getUnitLabel(usSpuelMenge_l());
}

// Null parts are skipped. OnNotify uses this to leave diameter and length blank for a section
// without a BT_ROHR part.
bool HoldsPipe(const vxNetTeilstrecke& s) {
  for (INT_PTR i = 0; i < s.getBauteilCount(); ++i)
    if (s.getBauteilAt(i) && s.getBauteilAt(i)->getTypeCode() == BT_ROHR) return true;
  return false;
}

}  // namespace

// The factor turns m³ into litres: an area of 0.0005 m² over 10 m gives 0.005 m³, so 5 l.
double SpuelvolumenOf(const vxNetTeilstrecke& section) {
  return section.getDimension().getFlowArea() * section.getLength() * 1000.0;
}

SpuelmengenSumme SumSpuelmengen(const std::vector<vxNetTeilstrecke*>& sections) {
  SpuelmengenSumme sum;
  for (const vxNetTeilstrecke* s : sections) {
    // A null ends the list rather than being skipped; OnInitDialog stops at the same place, so
    // tabs and totals cover the same stretch.
    if (!s) break;
    const double volume = SpuelvolumenOf(*s);
    if (s->getMedium() == kCold) {
      ++sum.anzahlKalt;
      sum.kalt += volume;
    } else {
      ++sum.anzahlWarm;
      sum.warm += volume;
    }
    const double velocity = s->getDruckverlust().velocity;
    // The test keeps a zero velocity out of the division. A section of 12 m at 0.5 m/s adds 24 s;
    // one at 0 m/s adds nothing and sets the flag, while its volume is still in the totals.
    if (velocity > 0.0)
      sum.zapfzeit += s->getLength() / velocity;
    else
      sum.zapfzeitUnvollstaendig = true;
  }
  return sum;
}

CString SpuelmengenText(const std::vector<vxNetTeilstrecke*>& sections, bool flowPathMode) {
  const SpuelmengenSumme sum = SumSpuelmengen(sections);
  const int count = sum.anzahlKalt + sum.anzahlWarm;
  // Without counted sections the message stands alone; no tapping time is appended, even in
  // flow-path mode.
  if (count == 0) return Translate(kNoResult);
  CString text;
  // The one-medium texts need a volume above zero as well as a missing other medium. Three hot
  // sections with no volume therefore get the combined text, with the counts 3, 0 and 3.
  if (sum.anzahlKalt == 0 && sum.warm > 0.0) {
    // The strings returned by Volume live until the end of this statement, so their pointers stay
    // valid while Format reads them.
    text.Format(Translate(L"Anzahl Teilstrecken gesamt: %d \nGesamtes Spülvolumen PWH: %s"), count,
                Volume(sum.warm).GetString());
  } else if (sum.anzahlWarm == 0 && sum.kalt > 0.0) {
    text.Format(Translate(L"Anzahl Teilstrecken gesamt: %d\nGesamtes Spülvolumen PWC: %s\n"), count,
                Volume(sum.kalt).GetString());
  } else {
    text.Format(Translate(L"Anzahl Teilstrecken gesamt: %d (%d PWC, %d PWH)\nGesamtes Spülvolumen PWC: "
                          L"%s\nGesamtes Spülvolumen PWH: %s"),
                count, sum.anzahlKalt, sum.anzahlWarm, Volume(sum.kalt).GetString(), Volume(sum.warm).GetString());
  }
  if (flowPathMode) {
    CString time;
    // The format has no decimals, so 24.6 s is shown as 25 s.
    time.Format(Translate(L"\nZapfzeit: %.f s\n"), sum.zapfzeit);
    text += time;
    if (sum.zapfzeitUnvollstaendig)
      text += Translate(L"Zapfzeit unvollständig: Teilstrecken ohne Durchfluss nicht berücksichtigt.\n");
  }
  return text;
}

BEGIN_MESSAGE_MAP(HygieneSpuelmengenDlg, CDialogExt)
ON_BN_CLICKED(HygieneSpuelmengenDlg::IDC_SHOW, &HygieneSpuelmengenDlg::OnShow)
ON_NOTIFY(TCN_SELCHANGE, HygieneSpuelmengenDlg::IDC_TAB, &HygieneSpuelmengenDlg::OnTabChange)
END_MESSAGE_MAP()

HygieneSpuelmengenDlg::HygieneSpuelmengenDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  constexpr int w = 330;
  CDialogTemplate t(IDD, L"Teilstrecken", w, 250);
  // The IDC_GRID text is an empty placeholder that marks the grid's place; OnInitDialog creates
  // the grid on it.
  t.Tab(IDC_TAB, CRect(7, 7, w - 7, 20))
      .LText(IDC_GRID, L"", CRect(7, 22, w - 7, 150), WS_BORDER)
      .PushButton(IDC_SHOW, L"Zeigen", CRect(7, 155, 60, 169))
      .AutoCheckBox(IDC_RESET_COLOURS, L"Farben zurücksetzen", CRect(70, 157, 180, 167))
      .LText(IDC_SUMMARY, L"", CRect(7, 174, w - 7, 214))
      .LText(IDC_ROUTE, L"", CRect(7, 216, w - 7, 226))
      .DefPushButton(IDOK, L"OK", CRect(w - 62, 230, w - 7, 244));
  SetTemplate(t);
}

// A tab's position does not tell its medium, because a medium without sections may have no tab.
// With hot sections alone m_tabLists is {1}, so tab 0 leads to m_hot. A missing tab control or a
// selection outside the list falls back to m_cold.
const std::vector<vxNetTeilstrecke*>& HygieneSpuelmengenDlg::currentList() const {
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  const int sel = tab ? tab->GetCurSel() : 0;
  const int list = sel >= 0 && sel < static_cast<int>(m_tabLists.size()) ? m_tabLists[size_t(sel)] : 0;
  return list == 0 ? m_cold : m_hot;
}

// The cases are tried from the most specific down: flow path, two reference points, both ends, one
// end. If none applies the text is empty.
CString HygieneSpuelmengenDlg::routeText() const {
  CString text;
  if (flowPathMode) {
    // Zero stands in the text when there is no consumer or it has no section.
    int number = 0;
    if (referenceConsumer && referenceConsumer->getTeilstrecke())
      number = referenceConsumer->getTeilstrecke()->getNumber();
    text.Format(Translate(L"Spülmengenermittlung des Fließwegs %s Nr. %d"),
                referenceConsumer ? referenceConsumer->getDisplayName().GetString() : L"", number);
    return text;
  }
  // The hot end serves as the second point when no second reference is given, so a reference
  // consumer plus a hot end already selects the "between" text, even if a cold end is set too.
  const vxNetBauteil* second = secondReference ? secondReference : hotEnd;
  if (referenceConsumer && second) {
    text.Format(Translate(L"Spülmenge zwischen %s Nr. %d und %s Nr. %d"),
                referenceConsumer->getDisplayName().GetString(), referenceConsumer->getNumber(),
                second->getDisplayName().GetString(), second->getNumber());
  } else if (coldEnd && hotEnd) {
    text.Format(Translate(L"Spülmenge bis %s Nr. %d (%s) und %s Nr. %d (%s)"), coldEnd->getDisplayName().GetString(),
                coldEnd->getNumber(), GetLeitungstypText(1).GetString(), hotEnd->getDisplayName().GetString(),
                hotEnd->getNumber(), GetLeitungstypText(2).GetString());
  } else if (coldEnd || hotEnd) {
    const vxNetBauteil* end = coldEnd ? coldEnd : hotEnd;
    // The argument 1 or 2 must follow the same choice as `end`, or the text would name the wrong
    // pipe type.
    text.Format(Translate(L"Spülmenge bis %s Nr. %d (%s)"), end->getDisplayName().GetString(), end->getNumber(),
                GetLeitungstypText(coldEnd ? 1 : 2).GetString());
  }
  return text;
}

BOOL HygieneSpuelmengenDlg::OnInitDialog() {
  // The base class comes first, because the controls used below must exist.
  CDialogExt::OnInitDialog();
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  m_cold.clear();
  m_hot.clear();
  for (vxNetTeilstrecke* s : sections) {
    if (!s) break;
    if (s->getMedium() == kCold) m_cold.push_back(s);
    if (s->getMedium() == kHot) m_hot.push_back(s);
  }
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  m_tabLists.clear();
  // With no section of either medium both tabs are made, so the tab control is not left empty and
  // currentList returns an empty list.
  const bool neither = m_cold.empty() && m_hot.empty();
  if (neither || !m_cold.empty()) m_tabLists.push_back(0);
  if (neither || !m_hot.empty()) m_tabLists.push_back(1);
  // Tabs are inserted in the order of m_tabLists, since currentList uses the tab index as the
  // index into that vector.
  for (size_t i = 0; i < m_tabLists.size(); ++i)
    tab->InsertItem(static_cast<int>(i), GetLeitungstypText(m_tabLists[i] == 0 ? 1 : 2));
  tab->SetCurSel(0);
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_INT, Translate(L"Nr."), nullptr, 8, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Typ"), nullptr, 15, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, vxUnits::getUnitLabel(usNormDurchmesser_DN()), nullptr, 15, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, vxUnits::getUnitLabel(usLeitungslaenge_m()), nullptr, 15, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, vxUnits::getUnitLabel(usSpuelMenge_l()), nullptr, 15, VXGF_READONLY);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
  GetDlgItem(IDC_RESET_COLOURS)->ShowWindow(flowPathMode ? SW_SHOW : SW_HIDE);
  CString summary = SpuelmengenText(sections, flowPathMode);
  // The usage frequency is a member of TwVerbraucher, so another kind of reference part, or none,
  // leaves the line out.
  if (const auto* consumer = dynamic_cast<const TwVerbraucher*>(referenceConsumer); flowPathMode && consumer) {
    CString frequency;
    frequency.Format(Translate(L"Nutzungshäufigkeit: %.f"), static_cast<double>(consumer->nutzungshaeufigkeit));
    summary += frequency;
  }
  SetDlgItemText(IDC_SUMMARY, summary);
  SetDlgItemText(IDC_ROUTE, routeText());
  // The totals are filled on opening already and worked out again in OnOK.
  const SpuelmengenSumme sum = SumSpuelmengen(sections);
  coldTotal = sum.kalt;
  hotTotal = sum.warm;
  return TRUE;
}

BOOL HygieneSpuelmengenDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  const auto& list = currentList();
  // Rows outside the current list are answered without a value. Past this check the section
  // pointer needs no null test, as OnInitDialog puts no nulls into the lists.
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(list.size())) return TRUE;
  const vxNetTeilstrecke& s = *list[size_t(nm.nRow)];
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE:
      switch (nm.nCol) {
        case 0: nm.pValue->SetInt(s.getNumber()); break;
        case 1: nm.pValue->SetText(s.getMediumShortText()); break;
        case 2:
          // Without a pipe the cell gets no text but is still reported as handled below.
          if (HoldsPipe(s)) {
            nm.pValue->SetText(vxUnits::base2TargetString(s.getDimension().DN, usNormDurchmesser_DN()));
            if (s.getDimension().set) nm.nFlags |= VXGF_USERVALUE;
          }
          break;
        case 3:
          if (HoldsPipe(s)) {
            nm.pValue->SetText(vxUnits::base2TargetString(static_cast<double>(s.getLength()), usLeitungslaenge_m()));
            if (s.hasFixedLength()) nm.nFlags |= VXGF_USERVALUE;
          }
          break;
        case 4: nm.pValue->SetText(vxUnits::base2TargetString(SpuelvolumenOf(s), usSpuelMenge_l())); break;
        // Leaves before bHandled is set, so an unknown column is not reported as answered.
        default: return TRUE;
      }
      nm.bHandled = 1;
      break;
    case VXGN_ROWSELECTED: m_selectedRow = nm.nRow; break;
    default: break;
  }
  return TRUE;
}

void HygieneSpuelmengenDlg::OnTabChange(NMHDR*, LRESULT* result) {
  // The row number belongs to the list of the previous tab; if kept, OnShow would pick a different
  // section from the new list.
  m_selectedRow = -1;
  m_grid.Redraw();
  *result = 0;
}

void HygieneSpuelmengenDlg::OnShow() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // The guard is a local object, so it lasts until the handler returns and covers the selection
  // call at the end.
  CDrawingInteractionGuard guard(this);
  const auto& list = currentList();
  CStringArray ids;
  const auto addIds = [&ids](const vxNetTeilstrecke& s) {
    for (INT_PTR i = 0; i < s.getBauteilCount(); ++i)
      if (s.getBauteilAt(i)) ids.Add(s.getBauteilAt(i)->getId());
  };
  // A selected row is shown once and then forgotten, so pressing the button again without a new
  // selection shows the whole tab.
  if (m_selectedRow >= 0 && m_selectedRow < static_cast<int>(list.size())) {
    addIds(*list[size_t(m_selectedRow)]);
    m_selectedRow = -1;
  } else {
    for (const vxNetTeilstrecke* s : list) addIds(*s);
  }
  if (ids.GetSize() > 0) cad->selectObjectsInView(1, ids);
}

// Recomputed from `sections`, so that the outputs match the list as it stands when the dialog
// closes.
void HygieneSpuelmengenDlg::OnOK() {
  const SpuelmengenSumme sum = SumSpuelmengen(sections);
  coldTotal = sum.kalt;
  hotTotal = sum.warm;
  CDialogExt::OnOK();
}
