// The three lists of the heating calculation dialog: flow paths over the independent sections,
// sections and components with their columns, cell values, marks, row colours and tips, the edits
// of length, nominal size and pipe length, and the group commands (edit, chart, fix or release,
// edits picked in the drawing, maximise).
#include <corebase/Translation.h>
#include <corebase/WaitCursor.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/vxNetObject.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <cmath>
#include <cwchar>
#include <set>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCalculationDlg.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzTsDialogs.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzChartsDlg.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using D = vxHzCalculationDlg;

// The network is fetched anew on each call and can be null, so the row helpers and the drawing
// commands test the result before they use it.
CHzRodevuze* Net() { return GetHzNetwork(); }
// Kind 1 stands for cooling. In this file it only decides which row colour marks the worst flow
// path.
bool Cooling() { return GetHzNetKind() == 1; }
CString T(const wchar_t* text) { return ModuleTranslate(text); }
CString U(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }
// Puts the quantity on the first header line and its unit on the second. Headers without a unit,
// such as the zeta sums, end in a line break instead, which keeps them two lines high.
CString Lines(const CString& a, const CString& b) { return a + L"\n" + b; }
CString Delta(const wchar_t* key) { return L"\u0394" + T(key); }
// U+0307 is a combining character that is drawn over the character before it, so it has to follow
// the translated text. A translation that ends in m shows an m with a dot, the usual sign for a
// mass flow.
CString Dot(const wchar_t* key) { return T(key) + L"\u0307"; }

// The seven losses of a record added in single precision.
float SevenLosses(const CHzDruckverlustDaten& d) {
  // The sum is built in float and in this fixed order, so another order or double precision could
  // change the last digits. It fills the total columns of the section and component lists and
  // covers the same seven fields that the neighbouring columns show in groups, so total and parts
  // agree apart from rounding.
  float sum = 0.0f;
  for (float v : {d.pipeFrictionLoss, d.componentZetaLoss, d.fittingZetaLoss, d.settingLoss, d.kvLoss,
                  d.controlValveLoss, d.fixedLoss})
    sum += v;
  return sum;
}

// The name of a component with the apartment station's manifold kind, in angle brackets when it
// stands for another component.
CString StationSuffix(const vxNetBauteil& c) {
  // Anything that is not an apartment station, and a station of another subtype, yields an empty
  // text, so callers can append the result without a test of their own.
  if (c.getTypeCode() != HZ_FLATSTATION) return CString();
  const int sub = c.getSubType();
  if (sub == 30800 || sub == 30802) return T(L", integr. FBH-Verteiler");
  if (sub == 30801 || sub == 30803 || sub == 30304) return T(L", ext. FBH-Verteiler");
  return CString();
}
CString Bracketed(const vxNetBauteil& c, const CString& text) { return c.hasCopySource() ? L"<" + text + L">" : text; }

// A real number typed in a cell: a real, a whole number or a text with a decimal point.
bool CellNumber(const CVxGridValue& value, double& number) {
  // The grid may deliver the edited value in any of these kinds, so numbers are taken directly and
  // only the rest is parsed as text. On a false return the content of number must not be used,
  // because a failed parse may already have overwritten it.
  if (value.GetKind() == CVxGridValue::Real) {
    number = value.GetReal();
    return true;
  }
  if (value.GetKind() == CVxGridValue::Int) {
    number = value.GetInt();
    return true;
  }
  CString text = value.GetText();
  text.Trim();
  // A decimal comma is accepted by turning it into a point: "12,5" becomes "12.5" and yields 12.5.
  // With a thousands separator "1.234,5" becomes "1.234.5", where parsing stops at the second
  // point and the entry is refused.
  text.Replace(L',', L'.');
  if (text.IsEmpty() || text.GetLength() > 30) return false;
  wchar_t* end = nullptr;
  number = std::wcstod(text.GetString(), &end);
  // The whole text must have been consumed, so "12 m" is refused rather than read as 12. The
  // parser also accepts words such as "inf" and "nan", which is why the callers test std::isfinite
  // as well.
  return end && *end == 0;
}

// The notification is marked as handled even when it carries no value object. The tip methods call
// this last, so every path that returns false before it leaves the notification unhandled.
void SetTip(VXGRIDNOTIFY& nm, const CString& text) {
  if (nm.pValue) nm.pValue->SetText(text);
  nm.bHandled = 1;
}

}  // namespace

// ---- columns

void vxHzCalculationDlg::SetupColumns() {
  struct Column {
    int type;
    CString header;
    const wchar_t* format;
    int width;
    DWORD flags;
  };
  // Rebuilds one grid from nothing: old columns are cleared first, and the colours are set after
  // the column setup has ended. A number of 0 means that no column set is assigned, which is the
  // case for the flow path list.
  const auto add = [this](CVxGridCtrl& grid, const std::vector<Column>& columns, int number) {
    grid.ClearColumns();
    if (number) grid.SetColumnSet(number);
    for (const Column& c : columns) grid.AddColumn(c.type, c.header, c.format, c.width, c.flags);
    grid.EndColumnSetup();
    grid.SetBkColor(RGB(255, 255, 255));
    grid.SetRowColors(m_rowColors);
    grid.Redraw();
  };
  constexpr DWORD ro = VXGF_READONLY;
  const CString pa = U(L"Pa");
  // The position of an entry in these lists is the column number that the cell, tip and edit
  // methods test through nCol and that SetColVisible receives. Inserting or moving a column
  // therefore means renumbering the matching cases in this file.
  add(m_gridFw,
      {
          {VXGT_INT, T(L"Nr."), nullptr, 10, ro},
          {VXGT_TEXT, T(L"Bezeichnung") + L"\n", nullptr, 40, ro},
          {VXGT_REAL, Lines(T(L"@Länge@L"), U(L"m")), L"%.1f", 15, ro},
          {VXGT_REAL, Lines(Dot(L"@Massenstrom@m"), U(L"kg/h")), L"%.1f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustZeta@pRohr"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustZeta@pFit"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustArmaturen@pArm"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustKonstant@pKonst"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustRegelarmatur@pRegel"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustDrossel@pDross"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustTotal@pTot"), pa), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(Delta(L"@Pumpendruckgewinn@pPmp"), pa), L"%.0f", 20, ro},
      },
      0);
  add(m_gridTs,
      {
          {VXGT_INT, T(L"Nr."), nullptr, 10, ro},
          {VXGT_TEXT, T(L"Typ"), nullptr, 10, ro},
          {VXGT_REAL, Lines(T(L"@Länge@L"), U(L"m")), nullptr, 15, VXGF_EDITABLE},
          {VXGT_REAL, Lines(Dot(L"@Wärmestrom@Q"), U(L"W")), L"%.0f", 18, ro},
          {VXGT_REAL, Lines(Dot(L"@Massenstrom@m"), U(L"kg/h")), L"%.0f", 18, ro},
          {VXGT_TEXT, T(L"@Nennweite@DN"), nullptr, 15, VXGF_CHOICE},
          {VXGT_REAL, Lines(T(L"@Temperatur@T"), U(L"°C")), L"%.0f", 12, ro},
          {VXGT_REAL, Lines(T(L"@Geschwindigkeit@w"), U(L"m/s")), nullptr, 12, ro},
          {VXGT_REAL, Lines(T(L"@Rohrreibungsdruckgefälle@R"), U(L"Pa/m")), L"%.0f", 12, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustRohr@pR"), pa), L"%.0f", 15, ro},
          {VXGT_REAL, L"\u03a3\u03b6\n", L"%.1f", 12, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustZeta@pZ"), pa), L"%.0f", 12, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustKonst@pA"), pa), L"%.0f", 15, ro},
          {VXGT_REAL, Lines(Delta(L"@Totaldruckverlust@pTot"), pa), L"%.0f", 15, ro},
          {VXGT_TEXT, T(L"@Spalte Fließwegnummer@FlNr."), nullptr, 15, ro | VXGF_HIDDEN},
      },
      46000);
  add(m_gridBt,
      {
          {VXGT_INT, T(L"Nr."), nullptr, 10, ro},
          {VXGT_TEXT, T(L"Bezeichnung"), nullptr, 40, ro},
          {VXGT_REAL, Lines(Dot(L"@Massenstrom@m"), U(L"kg/h")), L"%.0f", 20, ro},
          {VXGT_REAL, Lines(T(L"@Länge@L"), U(L"m")), nullptr, 15, VXGF_EDITABLE},
          {VXGT_TEXT, T(L"@Nennweite@DN"), nullptr, 10, ro},
          {VXGT_REAL, L"\u03b6\n", L"%.1f", 10, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustZeta@pZ"), pa), L"%.0f", 15, ro},
          {VXGT_REAL, Lines(T(L"@Durchflussbeiwert@Kv"), U(L"m³/h")), L"%.3f", 10, ro},
          {VXGT_REAL, Lines(Delta(L"@Druckverlust@pKv"), pa), L"%.0f", 15, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustRohr@pRohr"), pa), L"%.0f", 15, ro},
          {VXGT_REAL, Lines(Delta(L"@DruckverlustApparate@pA"), pa), L"%.0f", 15, ro},
          {VXGT_REAL, Lines(Delta(L"@Totaldruckverlust@pTot"), pa), L"%.0f", 20, ro},
          {VXGT_TEXT, T(L"@Spalte Fließwegnummer@TsNr."), nullptr, 10, ro | VXGF_HIDDEN},
          {VXGT_TEXT, T(L"@Spalte Fließwegnummer@FlNr."), nullptr, 10, ro | VXGF_HIDDEN},
      },
      45000);
  // The columns with section and flow path numbers are declared hidden, and the rebuild has just
  // discarded any earlier visibility. They are shown again here only for the list that is
  // maximised, since with all three lists open the selection above already tells where a row
  // belongs.
  m_gridTs.SetColVisible(14, m_listMode == kSectionsOnly);
  m_gridBt.SetColVisible(12, m_listMode == kComponentsOnly);
  m_gridBt.SetColVisible(13, m_listMode == kComponentsOnly);
}

// ---- rows

int vxHzCalculationDlg::getFlowPathCount() const {
  return m_anlage && Net() ? m_anlage->countIndependentFlowPaths() : 0;
}

vxNetFliessweg* vxHzCalculationDlg::getFlowPathAt(int row) const {
  // Only a missing installation or network and negative rows are rejected here. The cell, tip and
  // selection methods compare the row with getFlowPathCount before they ask for the path.
  if (!m_anlage || !Net() || row < 0) return nullptr;
  return m_anlage->getIndependentFliesswegAt(row);
}

int vxHzCalculationDlg::getFlowPathRow() const { return m_anlage ? m_anlage->indexOfFliessweg(m_fliessweg) : -1; }

int vxHzCalculationDlg::getSectionRow() const {
  // The row depends on what the list shows: the position in the whole installation when sections
  // are maximised, otherwise the position within the selected flow path. This must mirror
  // getSectionAt, or the row selected after a refresh would belong to another section. -1 means
  // there is no row.
  if (m_listMode == kSectionsOnly) return m_anlage ? m_anlage->indexOfTeilstrecke(m_teilstrecke) : -1;
  if (!m_fliessweg || !m_teilstrecke) return -1;
  const vxNetTeilstreckeArray& sections = m_fliessweg->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] == m_teilstrecke) return static_cast<int>(i);
  return -1;
}

int vxHzCalculationDlg::getComponentRow() const {
  // Follows the same split as getSectionRow: counted over the installation when components are
  // maximised, otherwise within the selected section.
  if (m_listMode == kComponentsOnly) return m_anlage ? m_anlage->indexOfBauteil(m_bauteil) : -1;
  return m_teilstrecke ? m_teilstrecke->indexOfBauteil(m_bauteil) : -1;
}

vxNetTeilstrecke* vxHzCalculationDlg::getSectionAt(int row) const {
  if (row < 0) return nullptr;
  // The maximised list runs over all sections of the installation and checks the upper bound
  // itself. Otherwise the row counts within the selected flow path, and without such a path there
  // is no section.
  if (m_listMode == kSectionsOnly) {
    if (!m_anlage || row >= m_anlage->getTeilstrecken().GetSize()) return nullptr;
    return m_anlage->getTeilstrecken()[row];
  }
  return m_fliessweg ? m_fliessweg->getTeilstrecke(row) : nullptr;
}

vxNetBauteil* vxHzCalculationDlg::getComponentAt(int row) const {
  if (row < 0) return nullptr;
  if (m_listMode == kComponentsOnly) {
    if (!m_anlage || row >= m_anlage->getBauteile().GetSize()) return nullptr;
    return m_anlage->getBauteile()[row];
  }
  return m_teilstrecke && row < m_teilstrecke->getBauteilCount() ? m_teilstrecke->getBauteilAt(row) : nullptr;
}

vxNetTeilstrecke* vxHzCalculationDlg::getRowSection(vxNetBauteil* component) const {
  if (!component) return nullptr;
  // The values of a component are read per section, so each row needs one. With the other modes it
  // is the selected section. In the maximised component list the component's own section comes
  // first, and the index supplies the first section that contains it when it has none of its own.
  if (m_listMode != kComponentsOnly) return m_teilstrecke;
  if (vxNetTeilstrecke* own = component->getTeilstrecke()) return own;
  if (!m_anlage) return nullptr;
  // The index has to be tied to the current installation before each query. AfterToggle resets it
  // whenever the list mode changes.
  m_componentIndex.use(m_anlage);
  return m_componentIndex.firstSectionOf(component->getId());
}

// ---- notifications the base does not route: tips and the nominal-size choices

BOOL vxHzCalculationDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const UINT id = static_cast<UINT>(wParam);
  if (id == IDC_FW_GRID || id == IDC_TS_GRID || id == IDC_BT_GRID) {
    auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
    const int code = VxGridCodeOf(&nm.hdr);
    // Both kinds of notification end here with TRUE, whatever the called method returned. The base
    // class therefore never sees them for these three grids, while every other notification goes
    // on to it.
    if (code == VXGN_TOOLTIP) {
      *pResult = 0;
      if (id == IDC_FW_GRID) GetFliesswegTip(nm);
      if (id == IDC_TS_GRID) GetTeilstreckeTip(nm);
      if (id == IDC_BT_GRID) GetBauteilTip(nm);
      return TRUE;
    }
    if (code == VXGN_CHOICES) {
      *pResult = 0;
      // Only the section list has a choice column. A request from one of the other two grids is
      // consumed without adding any choices.
      if (id == IDC_TS_GRID) GetTeilstreckeChoices(nm);
      return TRUE;
    }
  }
  return vxNetStandardCalculationDlg::OnNotify(wParam, lParam, pResult);
}

// ---- flow paths

bool vxHzCalculationDlg::GetFliesswegCell(VXGRIDNOTIFY& nm) {
  if (nm.nRow >= getFlowPathCount()) return false;
  vxNetFliessweg* path = getFlowPathAt(nm.nRow);
  if (!path || !nm.pValue) return false;
  CVxGridValue& v = *nm.pValue;
  switch (nm.nCol) {
    case 0: v.SetInt(path->getNumber()); break;
    case 1: {
      // The first end component names the path, and a path without one is a bypass. A radiator
      // gives its room text, subtype 30308 its display name, and an apartment station its display
      // name with the manifold kind.
      const vxNetBauteilArray& ends = path->getEndBauteile();
      if (ends.GetSize() == 0) {
        v.SetText(T(L"Bypass"));
        break;
      }
      const vxNetBauteil* end = ends[0];
      CString text;
      if (end->getTypeCode() == HZ_HEIZKOERPER) {
        if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(end)) text = radiator->radiatorData.getRoomText();
      } else if (end->getSubType() == 30308) {
        text = end->getDisplayName();
      } else if (end->getTypeCode() == HZ_FLATSTATION) {
        text = end->getDisplayName() + StationSuffix(*end);
      }
      if (!text.IsEmpty()) text = Bracketed(*end, text);
      // Catches the other component types and radiators without a room text. These show the plain
      // display name, without the angle brackets that mark a component standing for another one.
      if (text.IsEmpty()) text = end->getDisplayName();
      v.SetText(text);
      break;
    }
    case 2: v.SetReal(path->getSum(0)); break;
    case 3: {
      HzFlux::HzPartialFlux demand;
      path->getDemand(demand);
      // The flow is held per second and shown per hour: 0.05 kg/s appears as 180 kg/h. This is the
      // full demand of the path, without the simultaneity that the section list applies.
      v.SetReal(3600.0 * demand.massFlow100);
      break;
    }
    case 4: v.SetReal(path->getSum(1)); break;
    case 5: v.SetReal(path->getSum(3)); break;
    // Sums 5 and 2 share one column. Together with the single columns around it, sums 1 to 7 each
    // appear exactly once.
    case 6: v.SetReal(path->getSum(5) + path->getSum(2)); break;
    case 7: v.SetReal(path->getSum(4)); break;
    case 8: v.SetReal(path->getSum(6)); break;
    case 9: v.SetReal(path->getSum(7)); break;
    case 10: {
      float sum = 0.0f;
      // The total runs over sums 1 to 7 only. Sum 0 is the length and sum 8 the pressure gain of
      // the pumps, so neither may enter the loss.
      for (int i = 1; i <= 7; ++i) sum += path->getSum(i);
      v.SetReal(sum);
      break;
    }
    case 11: v.SetReal(path->getSum(8)); break;
    default: return false;
  }
  // The colour is an index into the row colours handed to the grid in SetupColumns. The worst path
  // gets 1 for cooling and 2 for heating, any other path 0.
  nm.nRowColor = path->isWorst() ? (Cooling() ? 1 : 2) : 0;
  return true;
}

bool vxHzCalculationDlg::GetFliesswegTip(VXGRIDNOTIFY& nm) {
  if (!m_anlage || nm.nRow >= getFlowPathCount()) return false;
  vxNetFliessweg* path = getFlowPathAt(nm.nRow);
  if (!path) return false;
  const vxNetBauteilArray& ends = path->getEndBauteile();
  const vxNetBauteil* end = ends.GetSize() > 0 ? ends[0] : nullptr;
  CString tip;
  if (nm.nCol == 0 || nm.nCol == 1) {
    tip.Format(T(L"Fließweg %d").GetString(), path->getNumber());
    // Pipe run and storey are read from the values stored at the consumer's section, so the
    // additional lines need an end component that has one. Without it the tip is just the number
    // of the path.
    if (end && end->getTeilstrecke()) {
      CString more;
      if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(end))
        more = radiator->radiatorData.getRoomText();
      else if (end->getTypeCode() == HZ_STRANGAUSGANG)
        more = end->getDisplayName();
      if (!more.IsEmpty()) tip += L"\n" + more;
      // The pipe run and the storey of the consumer's section, by their names of the configuration.
      if (const CHzKonfiguration* c = GetHzKonfiguration()) {
        const auto& stored = end->getTeilstrecke()->getStoredValues();
        for (const CString& name : {c->getStrandName(stored.shorts[1]), c->getStoreyName(stored.shorts[2])})
          if (!name.IsEmpty()) tip += L"\n" + name;
      }
    }
  } else if (nm.nCol == 3) {
    // The demand tip exists only where the first end component is one of these consumer kinds. For
    // a bypass or another component the method returns false and no tip is set.
    if (!end || !(end->getTypeCode() == HZ_HEIZKOERPER || end->getTypeCode() == HZ_STRANGAUSGANG ||
                  end->isHeatExchanger() || end->getSubType() == 30308))
      return false;
    // A single consumer needs no further description. With several, the first one decides for the
    // whole path whether the heading speaks of a one-pipe connection or of a series connection.
    tip = ends.GetSize() == 1         ? T(L"Verbraucher:")
          : end->isEinrohranschluss() ? T(L"Verbraucher (Einrohranschluss):")
                                      : T(L"Verbraucher (Reihenschaltung):");
    for (INT_PTR i = 0; i < ends.GetSize(); ++i) {
      HzFlux::HzPartialFlux part;
      // An end component that cannot report its share is left out of the list rather than shown
      // with 0 W.
      if (!ends[i]->getPartialFlux(part)) continue;
      CString line;
      line.Format(L"%s %d: %.0f %s (%s)", T(L"Bauteil Nr.").GetString(), ends[i]->getNumber(), part.heatFlow100,
                  U(L"W").GetString(), ends[i]->getDisplayName().GetString());
      tip += L"\n" + line;
    }
  } else if (nm.nCol == 11) {
    const int n = static_cast<int>(path->getPumps().GetSize());
    tip = T(L"Gesamter Druckverlust in diesem Fließweg, der durch Pumpen überwunden wird.\n");
    CString count;
    count.Format(
        n < 2 ? T(L"Der Druckverlust wird von %d Pumpe überwunden.\n").GetString()
              : T(L"Der Druckverlust wird von %d Pumpen überwunden.\nVom Erzeuger zum Verbraucher:\n").GetString(),
        n);
    tip += count;
    CString previous;
    // With exactly one pump in the path the search can stop as soon as that pump has been listed.
    // With several, all sections are walked in path order.
    bool done = false;
    for (INT_PTR s = 0; s < path->getTeilstrecken().GetSize() && !done; ++s) {
      vxNetTeilstrecke* section = path->getTeilstrecken()[s];
      bool stationLine = false;
      for (vxNetBauteil* c : section->getBauteile()) {
        CString line;
        if (c->getTypeCode() == HZ_PUMPE) {
          // The gain is read for the section being walked, because the loss record of a component
          // belongs to a section. The head of a station's built-in pump comes from the station
          // itself.
          line.Format(L"%s: %0.f\n", c->getDisplayName().GetString(), c->getDruckverlustDaten(section).pressureGain);
          tip += line;
          previous = line;
          if (n == 1) {
            done = true;
            break;
          }
        } else if (c->getTypeCode() == HZ_FLATSTATION) {
          const auto* station = dynamic_cast<const HzFlatstation*>(c);
          if (!station || !station->hasPump()) continue;
          line.Format(L"%s: %0.f\n", c->getDisplayName().GetString(), c->getPumpHead());
          // A station line is dropped when it equals the line added before it, so a station met
          // twice in a row along the path is listed once. Ordinary pumps are not compared, so two
          // equal pumps in sequence both appear.
          if (line != previous) tip += line;
          previous = line;
          stationLine = true;
        }
      }
      // A station pump does not leave the inner loop, so the rest of its section is still looked
      // through before the search ends.
      if (n == 1 && stationLine) done = true;
    }
  } else {
    return false;
  }
  SetTip(nm, tip);
  return true;
}

void vxHzCalculationDlg::OnFliesswegSelected(int row) {
  if (!m_anlage || row >= getFlowPathCount()) return;
  vxNetFliessweg* path = getFlowPathAt(row);
  if (!path) return;
  m_fliessweg = path;
  // A new path moves the selection down the whole chain to its first section and that section's
  // first component, either of which may be null. Keeping the old ones would leave the lower lists
  // on items outside the path.
  m_teilstrecke = path->getTeilstrecke(0);
  m_bauteil = m_teilstrecke ? m_teilstrecke->getBauteilAt(0) : nullptr;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

void vxHzCalculationDlg::OnFliesswegDblClick(int row) {
  // The row only serves to check that a path is there. The editor works on m_fliessweg, the path
  // set by the selection.
  if (getFlowPathAt(row)) OnEditFlowPathConsumer();
}

void vxHzCalculationDlg::OnEditFlowPathConsumer() {
  if (!m_fliessweg) return;
  const vxNetBauteilArray& ends = m_fliessweg->getEndBauteile();
  if (ends.GetSize() == 0) {
    Say(L"Fließweg enthält keine Verbraucher!");
    return;
  }
  vxNetBauteil* end = ends[0];
  if (end->showPropertiesDialog(this) == 1) {
    // When the end component stands for another one, the data is written to that source component.
    // If no source can be found, the component itself is saved.
    vxNetBauteil* written = end->hasCopySource() && end->getCopySource() ? end->getCopySource() : end;
    written->saveXData(ComponentRecordKinds());
    // The consumer's demand affects every section of its path, so all are recalculated. The flow
    // comes first because the pressure loss depends on it, and the path is summed last because its
    // columns show those sums.
    for (vxNetTeilstrecke* s : m_fliessweg->getTeilstrecken()) {
      s->calculateFlow();
      s->calculatePressureLoss();
    }
    m_fliessweg->sumSections(-1);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
  refreshListsWaiting();
}

void vxHzCalculationDlg::OnFlowPathPressureLoss() {
  if (!UpdateData(TRUE) || !m_fliessweg || !m_fliessweg->isConsumerPath()) return;
  // Declared before the dialog, so the scope is still alive during DoModal and ends only after the
  // dialog object has been destroyed.
  CModuleResourceScope scope;
  CHzChartsDlg dialog(this);
  dialog.m_flowPath = m_fliessweg;
  dialog.m_title = T(L"Fließwegdaten");
  dialog.DoModal();
}

// ---- sections

bool vxHzCalculationDlg::GetTeilstreckeCell(VXGRIDNOTIFY& nm) {
  vxNetTeilstrecke* section = getSectionAt(nm.nRow);
  if (!section || !nm.pValue) return false;
  const CHzDruckverlustDaten& d = section->getDruckverlustDaten();
  const HzSectionValues& stored = section->getStoredValues();
  CVxGridValue& v = *nm.pValue;
  // Set by the cases below where the value shown was given by the user, and turned into the grid's
  // user-value flag after the switch.
  bool mark = false;
  switch (nm.nCol) {
    case 0: v.SetInt(section->getNumber()); break;
    case 1: {
      CString name;
      section->getLineName(name, true);
      v.SetText(name);
      break;
    }
    case 2:
      v.SetReal(section->getLength());
      mark = section->hasFixedLength();
      break;
    case 3:
      v.SetReal(section->getFlux().getHeatFlowGlz(-1));
      mark = section->hasSimultaneitySetting();
      break;
    case 4:
      v.SetReal(3600.0 * section->getFlux().getMassFlowGlz(-1));
      mark = section->hasSimultaneitySetting();
      break;
    case 5: {
      CString text;
      // The text starts with the current size, followed by the dash and the allowed sizes, all
      // separated by bars. SetTeilstreckeCell relies on this order when it cuts the returned text
      // at the first bar.
      text.Format(L"%d|-", static_cast<int>(d.DN));
      text += section->getAllowedDnList();
      v.SetText(text);
      mark = section->getFixedNennweite() != 0;
      break;
    }
    // Temperatures are held in kelvin, so 343.15 appears as 70 °C.
    case 6: v.SetReal(section->getFlux().waterTemperature - 273.15); break;
    case 7:
      v.SetReal(d.velocity);
      mark = stored.values[4] > 0.0f;
      break;
    case 8:
      v.SetReal(d.pressureGradient);
      mark = stored.values[5] > 0.0f;
      break;
    case 9: v.SetReal(d.pipeFrictionLoss); break;
    case 10: {
      v.SetReal(d.fittingZeta + d.componentZeta);
      int32_t n45 = 0, n90 = 0;
      section->getElbowCounts(n45, n90);
      mark = n45 >= 1 || n90 >= 1;
      break;
    }
    case 11: {
      v.SetReal(d.componentZetaLoss + d.fittingZetaLoss);
      const CHzKonfiguration* c = GetHzKonfiguration();
      // This mark depends on the configuration alone, so it appears on every section or on none.
      mark = c && c->fittingLossShare >= 1;
      break;
    }
    // Unlike the component list, which shows the fixed loss in a column of its own, this column
    // includes it.
    case 12: v.SetReal((d.settingLoss + d.kvLoss + d.controlValveLoss) + d.fixedLoss); break;
    case 13: v.SetReal(SevenLosses(d)); break;
    case 14: {
      // With all three lists open this column is hidden, so no index is requested for it.
      if (m_listMode == kAllLists || !m_anlage) return false;
      m_componentIndex.use(m_anlage);
      v.SetText(m_componentIndex.pathNumbers(section));
      break;
    }
    default: return false;
  }
  if (mark) nm.nFlags |= VXGF_USERVALUE;
  return true;
}

bool vxHzCalculationDlg::GetTeilstreckeChoices(VXGRIDNOTIFY& nm) {
  vxNetTeilstrecke* section = getSectionAt(nm.nRow);
  if (!section || !nm.pValue || nm.nCol != 5) return false;
  // The dash is offered first. Choosing it releases the fixed size again in SetTeilstreckeCell.
  nm.pValue->AddChoice(L"-");
  const CString list = section->getAllowedDnList();
  int start = 0;
  // Tokenize sets start to -1 only when no further part is found, so the last size is still added,
  // and an empty list ends the loop at once with the dash as the only choice. Empty parts between
  // two bars are skipped.
  for (CString part = list.Tokenize(L"|", start); start >= 0; part = list.Tokenize(L"|", start))
    nm.pValue->AddChoice(part);
  nm.bHandled = 1;
  return true;
}

bool vxHzCalculationDlg::GetTeilstreckeTip(VXGRIDNOTIFY& nm) {
  vxNetTeilstrecke* section = getSectionAt(nm.nRow);
  if (!section) return false;
  const HzFlux& flux = section->getFlux();
  CString tip;
  // Writes one block of three lines: the value at 100 %, the value with simultaneity, and the
  // ratio of the two. 2000 W at 100 % and 1500 W with simultaneity give 75 %. A value of zero at
  // 100 % shows 0 instead of dividing by zero.
  const auto three = [&tip](const CString& title100, double v100, const CString& titleGlz, double vGlz,
                            const CString& factorTitle, const CString& unit) {
    CString line;
    line.Format(L"%s = %.0f %s (100%%)\r\n", title100.GetString(), v100, unit.GetString());
    tip += line;
    line.Format(L"%s = %.0f %s\r\n", titleGlz.GetString(), vGlz, unit.GetString());
    tip += line;
    line.Format(L"%s = %.0f %s", factorTitle.GetString(), v100 > 0.0 ? vGlz / v100 * 100.0 : 0.0, U(L"%").GetString());
    tip += line;
  };
  switch (nm.nCol) {
    case 0: tip.Format(T(L"Teilstrecke Nr. %d").GetString(), section->getNumber()); break;
    case 1: section->getLineName(tip, false); break;
    case 3:
    case 4: {
      const bool heat = nm.nCol == 3;
      if (section->hasSimultaneitySetting()) tip = T(L"Benutzerdefinierte Gleichzeitigkeit:") + L"\r\n";
      // The heating parts (kinds 0 and 2) and the stations' hot-water part (kind 1).
      const double scale = heat ? 1.0 : 3600.0;
      // The two lambdas let heat flow and mass flow share the same code. Heat is taken as it is,
      // while mass flow is multiplied by 3600 to get from seconds to hours.
      const auto hundred = [&](int kind) {
        return scale * (heat ? flux.getHeatFlow100(kind) : flux.getMassFlow100(kind));
      };
      const auto glz = [&](int kind) { return scale * (heat ? flux.getHeatFlowGlz(kind) : flux.getMassFlowGlz(kind)); };
      const CString title = T(heat ? L"Wärmestrom" : L"Massenstrom"), unit = U(heat ? L"W" : L"kg/h");
      three(title, hundred(0) + hundred(2), title, glz(0) + glz(2), T(L"Gleichzeitigkeit"), unit);
      const double w100 = hundred(1);
      // The hot-water block is added only if the section has a hot-water flow, so a plain heating
      // section shows a single block.
      if (w100 > 0.0) {
        tip += L"\r\n--------------------------\r\n";
        const CString tw = T(heat ? L"Wärmestrom (TW)" : L"Massenstrom (TW)");
        three(tw, w100, tw, glz(1), T(L"Gleichzeitigkeit (TW)"), unit);
      }
      break;
    }
    case 6: {
      CString line;
      tip = T(L"Temperaturen (Auslegungsfall):");
      line.Format(L"\r\n%s = %.1f %s", T(L"Betriebstemperatur").GetString(), flux.waterTemperature - 273.15,
                  U(L"°C").GetString());
      tip += line;
      line.Format(L"\r\n%s = %.1f %s", T(L"Umgebungstemperatur").GetString(), section->getAmbientTemperature() - 273.15,
                  U(L"°C").GetString());
      tip += line;
      const CHzKonfiguration* c = GetHzKonfiguration();
      if (c && c->pipeHeatLoss) {
        line.Format(L"\r\n%s = %.1f %s", T(L"Spez. Wärmeverlust").GetString(), section->getHeatLossPerMetre(),
                    U(L"W/m").GetString());
        tip += line;
      }
      break;
    }
    default: return false;
  }
  SetTip(nm, tip);
  return true;
}

bool vxHzCalculationDlg::SetTeilstreckeCell(VXGRIDNOTIFY& nm) {
  vxNetTeilstrecke* section = getSectionAt(nm.nRow);
  if (!section || !nm.pValue) return false;
  if (nm.nCol == 2) {
    double length = 0.0;
    // Text that is not a number, an infinite value and a negative length are all refused with the
    // same message. The refresh then replaces the typed text by the stored length. Zero is
    // accepted.
    if (!CellNumber(*nm.pValue, length) || !std::isfinite(length) || length < 0.0) {
      Say(L"Längen kleiner Null sind nicht zulässig!");
      refreshLists();
      return false;
    }
    section->setGivenLength(length);
  } else if (nm.nCol == 5) {
    CString text = nm.pValue->GetText();
    text.Trim();
    const int bar = text.Find(L'|');
    // The grid may return the entire choice text, so only the part before the first bar counts:
    // "25|-" yields 25.
    if (bar >= 0) text = text.Left(bar);
    if (text == L"-") {
      section->setFixedNennweite(0);
    } else {
      wchar_t* end = nullptr;
      const long dn = std::wcstol(text.GetString(), &end, 10);
      // The upper limit of 10000 keeps the size within int16_t, whose maximum is 32767, so the
      // cast below cannot change the value. An entry such as "25a" fails because parsing does not
      // reach its end.
      if (text.IsEmpty() || !end || *end != 0 || dn <= 0 || dn > 10000) {
        refreshLists();
        return false;
      }
      // The section itself decides whether its pipe system has this size. On refusal nothing is
      // recalculated, and the refresh restores the cell.
      if (!section->setFixedNennweite(static_cast<int16_t>(dn))) {
        Say(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
        refreshLists();
        return false;
      }
    }
  } else {
    refreshLists();
    return false;
  }
  // Reached only after an accepted length or size, since all refused entries have returned before.
  // The flow has to be calculated before the pressure loss that builds on it.
  section->calculateFlow();
  section->calculatePressureLoss();
  LowerNetState();
  refreshListsWaiting();
  return true;
}

void vxHzCalculationDlg::OnTeilstreckeSelected(int row) {
  vxNetTeilstrecke* section = getSectionAt(row);
  if (!section) return;
  // The flow path is left unchanged, so in the maximised section list it need not contain the new
  // section. AfterToggle finds the matching path again through the component when the mode
  // changes.
  m_teilstrecke = section;
  m_bauteil = section->getBauteilAt(0);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

void vxHzCalculationDlg::OnTeilstreckeDblClick(int row) {
  // The row is only checked for a section, and the dialog then edits the selected one.
  if (!getSectionAt(row) || !m_teilstrecke) return;
  CTsEditDialog dialog(this);
  dialog.section = m_teilstrecke;
  if (dialog.DoModal() == IDOK) {
    LowerNetState();
    // The dialog changes the section, and its values still have to be written to the pipes. Only
    // then are flow and pressure loss calculated, in that order.
    m_teilstrecke->saveValuesToPipes();
    m_teilstrecke->calculateFlow();
    m_teilstrecke->calculatePressureLoss();
  }
  refreshLists();
}

void vxHzCalculationDlg::OnEditSection() {
  if (!m_teilstrecke) return;
  CTsEditDialog dialog(this);
  dialog.section = m_teilstrecke;
  if (dialog.DoModal() == IDOK) {
    LowerNetState();
    m_teilstrecke->saveValuesToPipes();
    m_teilstrecke->calculateFlow();
    m_teilstrecke->calculatePressureLoss();
  }
  // Only the section grid is redrawn, and its row is selected again, because the command can be
  // started without a click in the list.
  m_gridTs.Redraw();
  m_gridTs.SelectRow(getSectionRow());
}

void vxHzCalculationDlg::OnGlobalSectionData() {
  if (!m_anlage) return;
  {
    // The inner block ends the guard before the lists are touched again, so the row selection and
    // the refresh run after the drawing interaction is over.
    CDrawingInteractionGuard guard(this);
    CADWrapper* cad = CadInterface::Get();
    CTsEinstDialog dialog(cad ? cad->getMainWindow() : nullptr);
    dialog.DoModal();
  }
  m_gridTs.SelectRow(getSectionRow());
  refreshLists();
}

void vxHzCalculationDlg::ToggleDimensionFix() {
  if (!m_anlage) return;
  vxWaitCursor wait;
  bool all = true, none = true;
  // Each section clears one of the two flags: a fixed size disproves "none", a free one disproves
  // "all". With two fixed sections and one free, both end up false, which is the mixed case.
  for (vxNetTeilstrecke* s : m_anlage->getTeilstrecken()) (s->getFixedNennweite() != 0 ? none : all) = false;
  // 0 means fix, 1 means release, and 2 means mixed, where the user has to decide. An installation
  // without sections leaves both flags true and counts as 0, for which the loop below has nothing
  // to do.
  int kind = m_anlage->getTeilstrecken().GetSize() == 0 || none ? 0 : all ? 1 : 2;
  if (kind == 2) {
    const int answer = RunDimDlg(this);
    // Answer 2 leaves everything as it was. Any other answer is used directly as the kind, so the
    // dialog's results must keep matching 0 for fix and 1 for release.
    if (answer == 2) {
      UpdateData(FALSE);
      return;
    }
    kind = answer;
  }
  {
    // All sections are written within one transaction, and only the explicit end after the loop
    // commits it. A return added inside the loop would skip that commit.
    CProjectTransaction transaction(kTransactionRollBack, false);
    for (vxNetTeilstrecke* s : m_anlage->getTeilstrecken()) {
      if (kind == 1) {
        s->setFixedNennweite(0);
        s->saveValuesToPipes();
      } else if (s->getFixedNennweite() == 0) {
        s->setFixedNennweite(s->getDruckverlustDaten().DN);
        s->saveValuesToPipes();
      }
    }
    transaction.end(kTransactionCommit, 0);
  }
  LowerNetState();
  UpdateData(FALSE);
  m_gridTs.Redraw();
  m_gridBt.Redraw();
  refreshLists();
}

namespace {

// Decides which sections are emphasised in the drawing: those with a fixed length or entered
// elbows. The same test is used for switching the emphasis on and off, so both must keep following
// the same rule.
bool WantsHighlight(vxNetTeilstrecke* s) { return s->hasFixedLength() || s->getElbowCountSum() > 0; }

}  // namespace

void vxHzCalculationDlg::OnEditSectionsInDrawing() {
  CADWrapper* cad = CadInterface::Get();
  CHzRodevuze* net = Net();
  if (!m_teilstrecke || !m_anlage || !cad || !net || !UpdateData(TRUE)) return;
  // Edits still open in a grid are taken over before the user moves to the drawing, where the same
  // sections can be edited.
  TakePendingGridEdits();
  {
    CDrawingInteractionGuard guard(this);
    for (vxNetTeilstrecke* s : m_anlage->getTeilstrecken())
      if (WantsHighlight(s)) s->highlight();
    cad->updateDisplay();
    CModuleResourceScope scope;
    for (;;) {
      CString handle;
      // The loop runs until picking returns false. A pick that belongs to no section only brings a
      // message, and the user can choose again.
      if (!cad->pickObject(T(L"Teilstrecke wählen: "), handle)) break;
      vxNetTeilstrecke* section = nullptr;
      if (!net->findTeilstreckeOfBauteil(handle, section) || !section) {
        Say(L"Kein Teilstreckenbauteil gewählt!");
        continue;
      }
      CTsEditDialog dialog(cad->getMainWindow());
      dialog.section = section;
      if (dialog.DoModal() == IDOK) {
        LowerNetState();
        section->saveValuesToPipes();
        // The emphasis is corrected right after each edit. A section that no longer meets the
        // condition would be skipped by the closing loop and would otherwise stay highlighted.
        if (WantsHighlight(section))
          section->highlight();
        else
          section->unhighlight();
        cad->updateDisplay();
      }
    }
    for (vxNetTeilstrecke* s : m_anlage->getTeilstrecken())
      if (WantsHighlight(s)) s->unhighlight();
    cad->updateDisplay();
  }
  refreshLists();
}

// ---- components

bool vxHzCalculationDlg::GetBauteilCell(VXGRIDNOTIFY& nm) {
  vxNetBauteil* component = getComponentAt(nm.nRow);
  vxNetTeilstrecke* section = getRowSection(component);
  if (!component || !section || !nm.pValue) return false;
  // The record is requested for a particular section, because a component can belong to several
  // and may have different losses in each. Size and mass flow in this row refer to the same
  // section.
  const CHzDruckverlustDaten& d = component->getDruckverlustDaten(section);
  CVxGridValue& v = *nm.pValue;
  switch (nm.nCol) {
    case 0: v.SetInt(component->getNumber()); break;
    case 1: v.SetText(Bracketed(*component, component->getDisplayName() + StationSuffix(*component))); break;
    case 2: v.SetReal(3600.0 * section->getFlux().getMassFlowGlz(-1)); break;
    case 3:
      // Only pipes have a length. Other components show an empty cell rather than 0, and
      // SetBauteilCell ignores entries for them.
      if (!component->isRohr()) {
        v.SetText(CString());
        break;
      }
      v.SetReal(component->getLength());
      if (component->hasFixedLength()) nm.nFlags |= VXGF_USERVALUE;
      break;
    case 4: {
      CString text;
      text.Format(L"%d", component->getNennweite(section));
      v.SetText(text);
      break;
    }
    case 5: v.SetReal(d.fittingZeta + d.componentZeta); break;
    case 6: v.SetReal(d.componentZetaLoss + d.fittingZetaLoss); break;
    case 7: v.SetReal(d.kv); break;
    // Setting, kv and control valve losses are combined here, while the fixed loss follows in
    // column 10. Columns 6, 8, 9 and 10 together make up the total in column 11.
    case 8: v.SetReal(d.settingLoss + d.kvLoss + d.controlValveLoss); break;
    case 9: v.SetReal(d.pipeFrictionLoss); break;
    case 10: v.SetReal(d.fixedLoss); break;
    case 11: v.SetReal(SevenLosses(d)); break;
    case 12:
    case 13: {
      if (m_listMode == kAllLists || !m_anlage) return false;
      m_componentIndex.use(m_anlage);
      // Both columns use the same index: column 12 lists the sections that contain the component,
      // column 13 its flow paths.
      v.SetText(nm.nCol == 12 ? m_componentIndex.sectionNumbers(component) : m_componentIndex.pathNumbers(component));
      break;
    }
    default: return false;
  }
  return true;
}

bool vxHzCalculationDlg::GetBauteilTip(VXGRIDNOTIFY& nm) {
  if (nm.nCol != 0 && nm.nCol != 1) return false;
  if (m_listMode != kComponentsOnly && !m_teilstrecke) return false;
  vxNetBauteil* component = getComponentAt(nm.nRow);
  if (!component) return false;
  CString tip;
  tip.Format(T(L"Bauteil %d").GetString(), component->getNumber());
  SetTip(nm, tip);
  return true;
}

bool vxHzCalculationDlg::SetBauteilCell(VXGRIDNOTIFY& nm) {
  vxNetBauteil* component = getComponentAt(nm.nRow);
  if (!component || !nm.pValue) return false;
  bool taken = false;
  if (nm.nCol == 3 && component->isRohr()) {
    double length = 0.0;
    if (CellNumber(*nm.pValue, length) && std::isfinite(length)) {
      // Negative entries are set to zero without a message, so -3 is stored as 0. Text that is not
      // a number changes nothing, and the redraw below brings back the stored length.
      component->setFixedLength(length > 0.0 ? length : 0.0);
      LowerNetState();
      taken = true;
    }
  }
  m_gridBt.Redraw();
  return taken;
}

void vxHzCalculationDlg::OnBauteilSelected(int row) {
  vxNetBauteil* component = getComponentAt(row);
  if (!component) return;
  m_bauteil = component;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

void vxHzCalculationDlg::OnEditComponent() {
  if (!m_bauteil) return;
  if (m_bauteil->showPropertiesDialog(this) == 1) {
    m_bauteil->saveXData(ComponentRecordKinds());
    LowerNetState();
    if (m_teilstrecke) {
      m_teilstrecke->calculateFlow();
      m_teilstrecke->calculatePressureLoss();
    }
    // When this returns true, the handler leaves at once and no longer touches the lists. It is
    // called after saving and recalculating, so the edit is complete by then.
    if (EndForRecapture()) return;
  }
  refreshLists();
  m_gridBt.SelectRow(getComponentRow());
}

void vxHzCalculationDlg::OnBauteilDblClick(int row) {
  vxNetBauteil* component = getComponentAt(row);
  if (!component) return;
  // The clicked component becomes the selected one before the dialog opens, so that
  // getComponentRow finds its row after the refresh.
  m_bauteil = component;
  if (component->showPropertiesDialog(this) == 1) {
    // As with the consumer of a flow path, a component standing for another one has its data
    // written to the source.
    vxNetBauteil* written =
        component->hasCopySource() && component->getCopySource() ? component->getCopySource() : component;
    written->saveXData(ComponentRecordKinds());
    LowerNetState();
    if (m_teilstrecke) {
      m_teilstrecke->calculateFlow();
      m_teilstrecke->calculatePressureLoss();
    }
  }
  refreshLists();
  m_gridBt.SelectRow(getComponentRow());
}

void vxHzCalculationDlg::OnEditComponentsInDrawing() {
  CADWrapper* cad = CadInterface::Get();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!m_anlage || !cad || !UpdateData(TRUE)) return;
  TakePendingGridEdits();
  {
    CDrawingInteractionGuard guard(this);
    CModuleResourceScope scope;
    for (;;) {
      CString handle;
      if (!cad->pickObject(T(L"Bauteil wählen"), handle)) break;
      // The component is looked for in the pool's main collection first, then in its second array
      // and last among the outlets. Without a pool nothing can be found, and each pick ends with
      // the message.
      vxNetBauteil* component = pool ? pool->findBauteil(handle) : nullptr;
      if (!component && pool) component = pool->findBauteilInSecondArray(handle);
      // A linked sub-network outlet stands in no section of its own: the pool keeps it apart.
      if (!component && pool)
        for (vxNetBauteil* outlet : pool->getStrangAusgaenge())
          if (outlet && outlet->getId() == handle) {
            component = outlet;
            break;
          }
      if (!component) {
        Say(L"Kein Rodevuzebauteil gewählt!");
        continue;
      }
      if (component->showPropertiesDialog(nullptr) == 1) {
        component->saveXData(ComponentRecordKinds());
        LowerNetState();
      }
      cad->updateDisplay();
    }
    cad->updateDisplay();
  }
  // Asked once after picking has ended and the guard is gone, not after each edit, so several
  // components can be changed in one go.
  if (EndForRecapture()) return;
  refreshLists();
}

// ---- maximise and restore

void vxHzCalculationDlg::AfterToggle(bool resolveComponent) {
  // Numbers gathered for the previous mode are discarded before the lists are set up again. Mode
  // and layout are applied even when no installation exists, in which case only the dialog fields
  // are updated afterwards.
  m_componentIndex.reset();
  ApplyListMode();
  LayoutControls();
  CHzRodevuze* net = Net();
  if (!net || !net->getCurrentAnlage()) {
    UpdateData(FALSE);
    return;
  }
  m_anlage = net->getCurrentAnlage();
  // Without resolving, the selection is repaired from the top down: path, then section, then
  // component. Each step relies on the one before, so a section outside the path is replaced by
  // the path's first section, and the component is then checked against that section.
  if (!resolveComponent) {
    if (!m_fliessweg && getFlowPathCount() > 0) m_fliessweg = getFlowPathAt(0);
    if (m_fliessweg && !m_fliessweg->containsTeilstrecke(m_teilstrecke)) m_teilstrecke = m_fliessweg->getTeilstrecke(0);
    if (m_teilstrecke && !m_teilstrecke->containsBauteil(m_bauteil)) m_bauteil = m_teilstrecke->getBauteilAt(0);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  } else if (m_bauteil) {
    // The search works on copies, and the selected section, path and component are replaced only
    // if it succeeds. A component that is not found leaves the selection as it was.
    vxNetBauteil* component = m_bauteil;
    vxNetTeilstrecke* section = m_teilstrecke;
    vxNetFliessweg* path = m_fliessweg;
    vxNetAnlage* installation = m_anlage;
    if (LocateHzBauteilById(component->getId(), component, section, path, installation, true)) {
      m_bauteil = component;
      m_teilstrecke = section;
      m_fliessweg = path;
      SelectItems(installation, m_fliessweg, m_teilstrecke, m_bauteil);
    }
  }
  UpdateData(FALSE);
}

void vxHzCalculationDlg::OnToggleFlowPathList() {
  if (!UpdateData(TRUE)) return;
  // From any maximised mode the button leads back to all three lists, and only from there does it
  // maximise. The other two toggles work the same way.
  m_listMode = m_listMode == kAllLists ? kPathsOnly : kAllLists;
  AfterToggle(false);
}

void vxHzCalculationDlg::OnToggleSectionList() {
  if (!UpdateData(TRUE)) return;
  m_listMode = m_listMode == kAllLists ? kSectionsOnly : kAllLists;
  m_gridTs.SetColVisible(14, m_listMode == kSectionsOnly);
  // AfterToggle resolves the selection starting from the component. The component must therefore
  // lie in the selected section first, or the search could lead to a different section.
  if (m_teilstrecke && !m_teilstrecke->containsBauteil(m_bauteil)) m_bauteil = m_teilstrecke->getBauteilAt(0);
  AfterToggle(true);
}

void vxHzCalculationDlg::OnToggleComponentList() {
  if (!UpdateData(TRUE)) return;
  m_listMode = m_listMode == kAllLists ? kComponentsOnly : kAllLists;
  m_gridBt.SetColVisible(12, m_listMode == kComponentsOnly);
  m_gridBt.SetColVisible(13, m_listMode == kComponentsOnly);
  // In the maximised list the user may have chosen a component from anywhere in the installation,
  // so section and path are looked up from it instead of the component being replaced to suit the
  // old path.
  AfterToggle(true);
}
