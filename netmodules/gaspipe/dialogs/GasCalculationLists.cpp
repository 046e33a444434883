// The three result lists of the gas calculation dialog: columns by the display settings, cell
// values from the gas model in the display units, marks and section colours, edits with their
// checks, row selection and double clicks.
#include <corebase/Translation.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NumericHelpers.h>

#include <cmath>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculationDlg.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// Fills three linked grids (flow paths, sections, components) from the gas model and writes
// accepted edits back to it. A grid row becomes a model object through PathAt, SectionAt or
// ComponentAt, and for the last two the list mode decides which array is searched. A column number
// is a position in the lists built by SetupColumns, so the cases of the cell getters and setters
// must keep that order. UnitsNow reads the settings anew for each cell, and hidden columns keep
// their numbers. A selection narrows m_fliessweg, m_teilstrecke and m_bauteil, which in turn feed
// the lower lists. kTiny is the bound up to which a diameter, pressure gradient or dynamic
// pressure counts as zero.
constexpr double kTiny = 1e-10;

// The display units of the settings: pressure and load kind, format and unit text.
struct GasUnits {
  int pressure = 0;
  CString pressureFormat, pressureUnit;
  int load = 1;
  CString loadFormat, loadUnit, loadLetter;
  // Stays -1 when there are no settings.
  int procedure = -1;
  bool zeta = false, kinetic = false, gravity = false;
};

// Headers and cell values both take their units from here. The headers hold the units of the last
// SetupColumns call while cells use the units of the moment, so a change of settings needs
// SetupColumns again to keep the two in step.
GasUnits UnitsNow() {
  GasUnits u;
  GetPressureUnitFormat(u.pressure, u.pressureFormat, u.pressureUnit);
  GetLoadUnitFormat(u.load, u.loadFormat, u.loadUnit);
  u.pressureUnit = vxTranslation::TranslateUnits(u.pressureUnit);
  u.loadUnit = vxTranslation::TranslateUnits(u.loadUnit);
  // The settings may be null. The letter then falls back to Q, the procedure to -1 and the three
  // flags to false.
  const GasEinstellungen* s = GetGasSettings();
  const int display = s ? s->leistungAnzeige : 0;
  // The letter with the combining dot above.
  u.loadLetter = ModuleTranslate(display == 1   ? L"@Volumenstrom@V"
                                 : display == 2 ? L"@Massenstrom@m"
                                                : L"@Belastung@Q") +
                 L"\u0307";
  u.procedure = s ? s->verfahren : -1;
  u.zeta = s && s->einzelwiderstandAnzeige == 1;
  u.kinetic = s && s->kinDruck != 0;
  u.gravity = s && s->schwereDruck != 0;
  return u;
}

// The delta is joined on outside the translation, so the lookup key is the bare name.
CString Delta(const wchar_t* name) { return L"\u0394" + ModuleTranslate(name); }
CString Lines(const CString& a, const CString& b) { return a + L"\n" + b; }

// One grid column. Its index in the vector is the number that arrives as nm.nCol, so inserting or
// moving an entry means renumbering the cases of the matching getter and setter.
struct Column {
  int type;
  CString header;
  // Empty means no format: AddColumns then hands the grid a null pointer instead of an empty
  // string.
  CString format;
  int width;
  bool editable;
  bool shown;
};

// Rebuilds a grid from scratch. Columns that are not shown are added too and only hidden
// afterwards, so the numbering is the same under every setting.
void AddColumns(CVxGridCtrl& grid, const std::vector<Column>& columns) {
  grid.ClearColumns();
  for (const Column& c : columns)
    grid.AddColumn(c.type, c.header, c.format.IsEmpty() ? nullptr : c.format.GetString(), c.width,
                   c.editable ? VXGF_EDITABLE : VXGF_READONLY);
  grid.EndColumnSetup();
  for (size_t i = 0; i < columns.size(); ++i) grid.SetColVisible(static_cast<int>(i), columns[i].shown ? TRUE : FALSE);
  grid.SetBkColor(RGB(255, 255, 255));
  grid.SelectRow(0);
  grid.SelectRow(-1);
}

// A text read as a whole number with a decimal point whatever the locale; false for anything else.
bool ReadNumber(const CVxGridValue& value, double& number) {
  // The grid may deliver an edit as a real, an integer or text, and each kind has its own way in.
  if (value.GetKind() == CVxGridValue::Real) {
    number = value.GetReal();
    // The number has already been written when this fails, so callers may use it only after true.
    // The test also matters for their range checks: a NaN would pass "load < 0.0" unnoticed.
    return std::isfinite(number);
  }
  if (value.GetKind() == CVxGridValue::Int) {
    number = value.GetInt();
    return true;
  }
  return ParseGasNumber(value.GetText(), number);
}

void Refuse(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

// Decides whether the diameter and velocity cells use the branch form of their text. Any component
// with more than two connections counts, whatever its class. Null gives false, since both casts
// yield null and the last test checks the pointer.
bool IsBranchLike(const vxNetBauteil* b) {
  return dynamic_cast<const vxGasAbzweig*>(b) || dynamic_cast<const vxGasDoppelabzweig*>(b) ||
         (b && b->getAnschlussCount() > 2);
}

// A section behind a pressure regulator: its regulator mark left at 1 on a flow path that holds one.
bool BehindRegulator(const vxGasTeilstrecke& section) {
  // The mark alone does not decide it. The cheap test comes first because the search below walks
  // the whole path.
  if (section.getRegulatorMark() != 1) return false;
  vxNetFliessweg* path = section.getFliessweg();
  if (!path) return false;
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  // Searches all sections of the path, not just those ahead of this one. Null entries are skipped
  // by the condition of the inner loop.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    for (INT_PTR b = 0; sections[i] && b < sections[i]->getBauteilCount(); ++b)
      if (IsGasRegulator(sections[i]->getBauteilAt(b))) return true;
  return false;
}

}  // namespace

void vxGasCalculationDlg::SetupColumns() {
  const GasUnits u = UnitsNow();
  // This procedure swaps columns: the section list loses 8 to 12 (w, R, zeta or length, friction,
  // apparatus), and the component list shows 3, 6 and 7 (di, w, Re) in place of 2 and 5 (DN, R).
  const bool oevgw = u.procedure == kGasOevgw;
  const CString pf = u.pressureFormat, lf = u.loadFormat, pu = u.pressureUnit, lu = u.loadUnit;
  // The editable columns 1, 2 and 4 are the ones SetFliesswegCell accepts; a further editable
  // column needs a branch there as well.
  AddColumns(m_gridFw, {
                           {VXGT_INT, ModuleTranslate(L"Nr."), L"", 10, false, true},
                           {VXGT_TEXT, ModuleTranslate(L"Verbraucher"), L"", 50, true, true},
                           {VXGT_REAL, Lines(u.loadLetter, lu), lf, 20, true, true},
                           {VXGT_REAL, Lines(ModuleTranslate(L"Länge"), L"m"), L"%.2f", 20, false, true},
                           {VXGT_REAL, Lines(ModuleTranslate(L"Höhe"), L"m"), L"%.2f", 20, true, true},
                           {VXGT_REAL, Lines(Delta(L"@Druck@pZae"), pu), pf, 20, false, true},
                           {VXGT_REAL, Lines(Delta(L"@Druck@pTot"), pu), pf, 20, false, true},
                           {VXGT_REAL, Lines(Delta(L"@Druck@pH"), pu), pf, 20, false, u.gravity},
                           {VXGT_REAL, Lines(Delta(L"@Druck@pKin"), pu), pf, 20, false, u.kinetic},
                           {VXGT_REAL, Lines(Delta(L"@Druck@pStat"), pu), pf, 20, false, u.gravity || u.kinetic},
                       });
  // Shared by column 11 of the section list and column 9 of the component list.
  const CString friction = oevgw ? Delta(L"pR,F") : CString(L"R\u00b7Lges");
  // Columns 3 and 4 are editable, matching SetTeilstreckeCell. Column 10 changes its meaning with
  // u.zeta, so its header and its case in GetTeilstreckeCell have to test the same flag.
  AddColumns(
      m_gridTs,
      {
          {VXGT_INT, ModuleTranslate(L"Nr."), L"", 10, false, true},
          {VXGT_TEXT, ModuleTranslate(L"Typ"), L"", 15, false, true},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Druck@pB"), pu), pf, 20, false, true},
          {VXGT_TEXT, L"DN", L"", 15, true, true},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Länge@L"), L"m"), L"", 15, true, true},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Höhe@H"), L"m"), L"", 15, false, u.gravity},
          {VXGT_REAL, L"\u03a3" + u.loadLetter + L"\n" + lu, lf, 15, false, true},
          {VXGT_REAL, Lines(u.loadLetter, lu), lf, 15, false, true},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Geschwindigkeit@w"), L"m/s"), L"", 15, false, !oevgw},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Rohrreibungsdruckgefälle@R"), pu + L"/m"), L"", 20, false, !oevgw},
          {VXGT_REAL,
           u.zeta ? Lines(L"\u03a3\u03b6", L"-") : Lines(ModuleTranslate(L"@Längenäquivalent@Lges(L+L(äquiv.)"), L"m"),
           L"", 15, false, !oevgw},
          {VXGT_REAL, Lines(friction, pu), pf, 15, false, !oevgw},
          {VXGT_REAL, Lines(Delta(L"@Druck@pApp"), pu), pf, 15, false, !oevgw},
          {VXGT_REAL, Lines(Delta(L"@Druck@pTot"), pu), pf, 15, false, true},
          {VXGT_REAL, Lines(Delta(L"@Druck@pH"), pu), pf, 15, false, u.gravity},
          {VXGT_REAL, Lines(Delta(L"@Druck@pKin"), pu), pf, 15, false, u.kinetic},
          {VXGT_REAL, Lines(Delta(L"@Druck@pStat"), pu), pf, 15, false, u.gravity || u.kinetic},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Druck@pRest"), pu), pf, 15, false, true},
      });
  m_gridTs.SetRowColors(m_colorTable);
  // Only column 4 is editable, and SetBauteilCell takes it for pipes alone. Column 8 follows
  // u.zeta as column 10 of the section list does.
  AddColumns(
      m_gridBt,
      {
          {VXGT_INT, ModuleTranslate(L"Nr."), L"", 10, false, true},
          {VXGT_TEXT, ModuleTranslate(L"Bezeichnung"), L"", 60, false, true},
          {VXGT_TEXT, L"DN", L"", 20, false, !oevgw},
          {VXGT_TEXT, Lines(ModuleTranslate(L"@Innendurchmesser@di1/di2"), L"mm"), L"", 20, false, oevgw},
          {VXGT_REAL, Lines(L"L", L"m"), L"", 20, true, true},
          {VXGT_REAL, ModuleTranslate(L"@Rohrreibungsdruckgefälle@R") + L" " + pu + L"/m", L"", 20, false, !oevgw},
          {VXGT_TEXT, Lines(ModuleTranslate(L"@Geschwindigkeit@w1/w2"), L"m/s"), L"", 20, false, oevgw},
          {VXGT_REAL, Lines(ModuleTranslate(L"@Reynoldzahl@Re"), L"-"), L"%.0f", 20, false, oevgw},
          {VXGT_REAL, u.zeta ? Lines(L"\u03b6", L"-") : Lines(ModuleTranslate(L"@Längenäquivalent@L(äquiv.)"), L"m"),
           L"", 20, false, true},
          {VXGT_REAL, friction + L" " + pu, pf, 20, false, true},
          {VXGT_REAL, Delta(L"@Druck@pApp") + L" " + pu, pf, 20, false, true},
          {VXGT_REAL, Delta(L"@Druck@pTot") + L" " + pu, pf, 20, false, true},
      });
}

// ---- rows

vxGasFliessweg* vxGasCalculationDlg::PathAt(int row) const {
  // The row is the index in the plant's array. The bounds test covers row -1 (no selection) as
  // well as a row beyond the end of a list that has become shorter.
  if (!m_anlage || row < 0 || row >= m_anlage->getFliesswege().GetSize()) return nullptr;
  return dynamic_cast<vxGasFliessweg*>(m_anlage->getFliesswege()[row]);
}

// In the sections-only mode the row counts through all sections of the plant, otherwise through
// those of the current flow path. The same row can therefore mean different sections, and null
// comes back when the row, the plant or the path does not fit.
vxGasTeilstrecke* vxGasCalculationDlg::SectionAt(int row) const {
  if (row < 0) return nullptr;
  if (m_listMode == kSectionsOnly) {
    if (!m_anlage || row >= m_anlage->getTeilstrecken().GetSize()) return nullptr;
    return dynamic_cast<vxGasTeilstrecke*>(m_anlage->getTeilstrecken()[row]);
  }
  if (!m_fliessweg || row >= m_fliessweg->getTeilstrecken().GetSize()) return nullptr;
  return dynamic_cast<vxGasTeilstrecke*>(m_fliessweg->getTeilstrecken()[row]);
}

// Works like SectionAt one level down: all components of the plant in the components-only mode,
// otherwise those of the current section.
vxNetBauteil* vxGasCalculationDlg::ComponentAt(int row) const {
  if (row < 0) return nullptr;
  if (m_listMode == kComponentsOnly) {
    if (!m_anlage || row >= m_anlage->getBauteile().GetSize()) return nullptr;
    return m_anlage->getBauteile()[row];
  }
  if (!m_teilstrecke || row >= m_teilstrecke->getBauteilCount()) return nullptr;
  return m_teilstrecke->getBauteilAt(row);
}

// Finds the successor along the current flow path, which the tee loss, dynamic change and residual
// pressure of a section take as input. The result is null for the last section, for one that is
// not on the path, and in the sections-only mode, where rows follow no path.
vxGasTeilstrecke* vxGasCalculationDlg::NextSection(const vxGasTeilstrecke* section) const {
  if (m_listMode == kSectionsOnly || !m_fliessweg || !section) return nullptr;
  const vxNetTeilstreckeArray& sections = m_fliessweg->getTeilstrecken();
  // Stops one short of the end so that i + 1 stays valid: with three sections, indexes 0 and 1
  // have a successor and 2 falls through to null.
  for (INT_PTR i = 0; i + 1 < sections.GetSize(); ++i)
    if (sections[i] == section) return dynamic_cast<vxGasTeilstrecke*>(sections[i + 1]);
  return nullptr;
}

// ---- flow-path list

bool vxGasCalculationDlg::GetFliesswegCell(VXGRIDNOTIFY& nm) {
  vxGasFliessweg* path = PathAt(nm.nRow);
  if (!path || !nm.pValue) return false;
  const GasUnits u = UnitsNow();
  CVxGridValue& v = *nm.pValue;
  // Case numbers are the column positions from SetupColumns, hidden columns included.
  switch (nm.nCol) {
    case 0: v.SetInt(path->getNumber()); break;
    case 1: v.SetText(path->getConsumerName()); break;
    case 2: v.SetReal(path->getConsumerLoad(u.load)); break;
    case 3:
      v.SetReal(path->getLength());
      if (path->hasFixedLength()) nm.nFlags |= VXGF_MARK;
      break;
    case 4:
      // A given height takes precedence over the one behind the regulator, and the mark shows
      // which of the two is on display.
      v.SetReal(path->hasGivenHeight() ? path->getGivenHeight() : path->getHeightBehindRegulator());
      if (path->hasGivenHeight()) nm.nFlags |= VXGF_MARK;
      break;
    case 5: v.SetReal(path->getMeterLoss(u.pressure)); break;
    case 6: v.SetReal(path->getTotalLoss(u.pressure)); break;
    case 7: v.SetReal(path->getHeightLoss(u.pressure)); break;
    case 8: v.SetReal(path->getDynamicChanges(u.pressure)); break;
    case 9: v.SetReal(path->getStaticBalance(u.pressure)); break;
    default: return false;
  }
  return true;
}

// Each branch checks its value before it touches the model and returns early on refusal, so
// OnAnlagenChanged runs only after an accepted edit.
bool vxGasCalculationDlg::SetFliesswegCell(VXGRIDNOTIFY& nm) {
  vxGasFliessweg* path = PathAt(nm.nRow);
  if (!path || !nm.pValue) return false;
  if (nm.nCol == 1) {
    // A new name leaves the calculated state alone, unlike load and height below.
    if (!path->setConsumerName(nm.pValue->GetText())) return false;
  } else if (nm.nCol == 2) {
    double load = 0.0;
    if (!ReadNumber(*nm.pValue, load) || load < 0.0) {
      Refuse(L"Belastungen kleiner Null sind nicht zulässig!");
      return false;
    }
    // The number is in the displayed load kind, so that kind is passed along with it. The
    // calculated state is cleared only once the path has accepted the load.
    if (!path->setConsumerLoad(UnitsNow().load, load)) return false;
    path->setCalculated(false);
  } else if (nm.nCol == 4) {
    double height = 0.0;
    // Both limits are themselves allowed. ReadNumber has to come first, because a failed read
    // would otherwise pass as height 0.
    if (!ReadNumber(*nm.pValue, height) || height < -100000.0 || height > 100000.0) {
      Refuse(L"Höhenangaben sind zwischen -100000 ... 100000 m zulässig!");
      return false;
    }
    path->setGivenHeight(height);
    path->setCalculated(false);
  } else {
    return false;
  }
  OnAnlagenChanged();
  return true;
}

void vxGasCalculationDlg::OnFliesswegSelected(int row) {
  vxGasFliessweg* path = PathAt(row);
  if (!path) return;
  m_fliessweg = path;
  // The lower levels are reset to the first section and its first component, so that m_teilstrecke
  // and m_bauteil do not keep pointing into the path selected before.
  m_teilstrecke = path->getTeilstrecke(0);
  m_bauteil = m_teilstrecke ? m_teilstrecke->getBauteilAt(0) : nullptr;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

void vxGasCalculationDlg::OnFliesswegDblClick(int row) {
  // The row only serves to ignore clicks that hit no path; it is not passed on.
  if (PathAt(row)) OnEditFliessweg();
}

// ---- section list

bool vxGasCalculationDlg::GetTeilstreckeCell(VXGRIDNOTIFY& nm) {
  vxGasTeilstrecke* section = SectionAt(nm.nRow);
  if (!section || !nm.pValue) return false;
  const GasUnits u = UnitsNow();
  // Null for the last section of the path, so the calls below that take it receive null there.
  const vxGasTeilstrecke* next = NextSection(section);
  // This procedure changes three columns: the load sum (6), the peak load (7) and the friction
  // loss (11).
  const bool trgi2018 = u.procedure == kGasTrgi2018;
  CVxGridValue& v = *nm.pValue;
  // Set before the column is looked at, so every cell of a row reports the same colour.
  nm.nRowColor = BehindRegulator(*section) ? 3 : 0;
  switch (nm.nCol) {
    case 0: v.SetInt(section->getNumber()); break;
    case 1: {
      static const wchar_t* const kinds[] = {L"@Einzelzuleitung@EZL", L"@Abzweigleitung@AZL", L"@Verbrauchsleitung@VBL",
                                             L"@Verteilungsleitung@VTL"};
      // Kinds 1 to 4 map to indexes 0 to 3, so kind 2 gives AZL. Any other kind shows a dash.
      const int kind = section->getPipeKind();
      v.SetText(ModuleTranslate(kind >= 1 && kind <= 4 ? kinds[kind - 1] : L"-"));
      break;
    }
    case 2: v.SetReal(ConvertPressureFromPa(u.pressure, section->getStartPressure())); break;
    case 3: {
      CString text;
      // The size is followed by a bar, a dash and the pipe system name taken from the first
      // component. Without a component or its gas data the name is empty, so DN 25 reads "25|-".
      text.Format(L"%d", section->getEffectiveDn());
      vxNetBauteilGasExt* ext = section->getBauteilAt(0) ? section->getBauteilAt(0)->getGasExt() : nullptr;
      text += L"|-" + (ext ? ext->getPipeSystemName() : CString());
      v.SetText(text);
      if (section->hasFixedDn()) nm.nFlags |= VXGF_MARK;
      break;
    }
    case 4:
      v.SetReal(section->getLength());
      if (section->hasFixedLength()) nm.nFlags |= VXGF_MARK;
      break;
    case 5: v.SetReal(section->getHeightDifference()); break;
    case 6: {
      double sum = section->getLoadSum(u.load);
      // Under this procedure the sum column shows 0 whatever the section holds.
      if (trgi2018) sum = 0.0;
      v.SetReal(sum);
      break;
    }
    case 7: {
      double peak = section->getPeakLoad(u.load);
      // Rounded to whole display units, so 12.6 is shown as 13. Only the displayed value changes,
      // not the section.
      if (trgi2018) peak = RoundToDecimals(peak, 0);
      v.SetReal(peak);
      break;
    }
    case 8: v.SetReal(section->getVelocity()); break;
    case 9: v.SetReal(ConvertPressureFromPa(u.pressure, section->getPressureGradient())); break;
    case 10: {
      v.SetReal(u.zeta ? section->getZetaSum() : section->getTotalLength());
      // The mark stands for bends counted on the section itself or for a bend component with a
      // zeta of its own. A user zeta of -1 or less means none was given, while 0 counts as given.
      // The loop ends at the first hit.
      bool mark = section->getBends90() > 0 || section->getBends45() > 0;
      for (INT_PTR i = 0; !mark && i < section->getBauteilCount(); ++i)
        if (auto* bend = dynamic_cast<vxGasRichtungsaenderung*>(section->getBauteilAt(i)))
          mark = bend->getUserZeta() > -1.0;
      if (mark) nm.nFlags |= VXGF_MARK;
      break;
    }
    case 11:
      // Gradient times total length, multiplied in Pa and converted afterwards: 2 Pa/m over 10 m
      // gives 20 Pa before conversion.
      v.SetReal(trgi2018 ? ConvertPressureFromPa(u.pressure, section->getPressureGradient() * section->getTotalLength())
                         : section->getPipeFrictionLoss(u.pressure));
      break;
    case 12: v.SetReal(section->getApparatusLoss(u.pressure) + section->getValveLoss(u.pressure)); break;
    case 13: v.SetReal(section->getLossWithTee(next, u.pressure)); break;
    case 14: v.SetReal(section->getStaticPressureDifference(u.pressure)); break;
    case 15: v.SetReal(section->getDynamicPressureChange(next, u.pressure)); break;
    case 16:
      // The sum of columns 14 and 15, taken from the same two calls so that the three columns
      // agree.
      v.SetReal(section->getStaticPressureDifference(u.pressure) + section->getDynamicPressureChange(next, u.pressure));
      break;
    case 17: v.SetReal(section->getResidualPressure(next, u.pressure)); break;
    default: return false;
  }
  return true;
}

bool vxGasCalculationDlg::SetTeilstreckeCell(VXGRIDNOTIFY& nm) {
  vxGasTeilstrecke* section = SectionAt(nm.nRow);
  if (!section || !nm.pValue) return false;
  if (nm.nCol == 3) {
    CString text = nm.pValue->GetText();
    text.Trim();
    // An empty text or a single dash removes the fixed size, so the section is no longer tied to
    // one.
    if (text.IsEmpty() || text == L"-") {
      section->clearFixedDn();
    } else {
      double dn = 0.0;
      // The order of the tests matters: the text must parse, then be whole (25.5 fails because its
      // floor is 25), and only then is it cast to int and looked up in the pipe system. setFixedDn
      // runs last and can still refuse.
      if (!ParseGasNumber(text, dn) || dn != std::floor(dn) || !section->isDnAvailable(static_cast<int>(dn)) ||
          !section->setFixedDn(static_cast<int>(dn))) {
        Refuse(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
        m_gridTs.SelectRow(-1);
        return false;
      }
    }
    // Reached both after clearing and after setting a size, so either change is written.
    section->writeSectionValues();
  } else if (nm.nCol == 4) {
    double length = 0.0;
    // Zero is accepted; only negative or unreadable input is refused.
    if (!ReadNumber(*nm.pValue, length) || length < 0.0) {
      Refuse(L"Längen kleiner Null sind nicht zulässig!");
      m_gridTs.SelectRow(-1);
      return false;
    }
    section->setLength(length);
    // The components save their records after the section has taken the new length, so what they
    // write is the state after the edit.
    for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
      section->getBauteilAt(i)->saveXData(ComponentRecordKinds());
  } else {
    return false;
  }
  // Both kinds of edit arrive here, since refusals have returned before.
  section->setCalculated(false);
  OnAnlagenChanged();
  return true;
}

void vxGasCalculationDlg::OnTeilstreckeSelected(int row) {
  vxGasTeilstrecke* section = SectionAt(row);
  if (!section) return;
  m_teilstrecke = section;
  // The section is remembered in every mode, but the component and the common selection follow
  // only when all three lists are shown together.
  if (m_listMode == kAllLists) {
    m_bauteil = section->getBauteilAt(0);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
}

void vxGasCalculationDlg::OnTeilstreckeDblClick(int row) {
  if (SectionAt(row)) OnEditTeilstrecke();
}

// ---- component list

bool vxGasCalculationDlg::GetBauteilCell(VXGRIDNOTIFY& nm) {
  vxNetBauteil* component = ComponentAt(nm.nRow);
  if (!component || !nm.pValue) return false;
  // The owner is asked of the component instead of using m_teilstrecke, because in the
  // components-only mode neighbouring rows can belong to different sections. It can be null, hence
  // the tests on section in the cases below.
  auto* section = dynamic_cast<vxGasTeilstrecke*>(component->getOwnerTeilstrecke());
  const GasUnits u = UnitsNow();
  // Each row asks its own component for its record; none leaves every part 0.
  double buffer[GasPressureLossResult::kBufferSize] = {};
  const bool hasRecord = component->getPressureLossResult(buffer);
  const GasPressureLossResult record = GasPressureLossResult::FromBuffer(buffer);
  // Null for anything that is not a pipe; columns 4, 5, 8 and 10 treat pipes and other components
  // differently.
  auto* pipe = dynamic_cast<vxNetRohr*>(component);
  const bool oevgw = u.procedure == kGasOevgw;
  CVxGridValue& v = *nm.pValue;
  CString text;
  switch (nm.nCol) {
    case 0: v.SetInt(component->getNumber()); break;
    case 1:
      text = component->getText();
      // The pair goes first. Replacing the single line feed first would leave the carriage return
      // in the text.
      text.Replace(L"\r\n", L" ");
      text.Replace(L"\n", L" ");
      v.SetText(text);
      break;
    case 2: {
      std::vector<int> sizes;
      for (int i = 0; i < component->getAnschlussCount(); ++i)
        if (vxNetAnschluss* a = component->getAnschluss(i)) sizes.push_back(a->nominalSize);
      // Equal sizes are written once, differing ones all in connection order: 25 and 25 give "25",
      // while 25, 20, 25 give "25/20/25". Without connections the text stays empty.
      bool equal = true;
      for (int size : sizes) equal = equal && size == sizes.front();
      for (size_t i = 0; i < sizes.size() && (i == 0 || !equal); ++i) {
        CString one;
        one.Format(L"%d", sizes[i]);
        text += (i ? L"/" : L"") + one;
      }
      v.SetText(text);
      if (section && section->hasFixedDn()) nm.nFlags |= VXGF_MARK;
      break;
    }
    case 3: {
      // Metres to millimetres, so 0.0273 becomes 27.3. The section's diameter is the fallback; a
      // component that is not a branch and has a diameter in its own record shows that one.
      const double di = section ? section->getInnerDiameter() * 1000.0 : 0.0;
      if (IsBranchLike(component))
        text.Format(L"%.1f/d2", di);
      else
        text.Format(L"%.1f", record.diameter > kTiny ? record.diameter * 1000.0 : di);
      v.SetText(text);
      break;
    }
    case 4:
      // Reports success without setting a value, so other components leave the cell as it came.
      if (!pipe) return true;
      v.SetReal(pipe->getDrawnLength());
      if (pipe->hasFixedLength()) nm.nFlags |= VXGF_MARK;
      break;
    case 5:
      if (pipe && section) v.SetReal(ConvertPressureFromPa(u.pressure, section->getPressureGradient()));
      break;
    case 6: {
      // The velocity of the section holds unless the record has its own diameter; then it is
      // worked out anew from the section's flow rate. The kTiny test keeps a zero diameter out of
      // that calculation.
      const double w = section ? section->getVelocity() : 0.0;
      if (IsBranchLike(component))
        text.Format(L"%.2f/w2", w);
      else
        text.Format(L"%.2f", record.diameter > kTiny && section
                                 ? GetVelocity(section->getFlowRatePerSecond(), record.diameter)
                                 : w);
      v.SetText(text);
      break;
    }
    case 7:
      // A record without a positive Reynolds number falls back to that of the section. With no
      // record at all the cell gets no value.
      if (hasRecord) v.SetReal(record.reynolds > 0.0 ? record.reynolds : (section ? section->getReynolds() : 0.0));
      break;
    case 8: {
      auto* bend = dynamic_cast<vxGasRichtungsaenderung*>(component);
      // True only if bend is not null, which is what lets the zeta branch below call it without
      // another test.
      const bool own = bend && bend->getUserZeta() > -1.0;
      if (own) nm.nFlags |= VXGF_MARK;
      if (u.zeta) {
        double zeta = own ? bend->getUserZeta() : (hasRecord ? record.zeta : 0.0);
        // Here a pipe's friction is expressed as a zeta by dividing it by the dynamic pressure: 6
        // Pa at 3 Pa adds 2. The kTiny test guards the division.
        if (oevgw && pipe && section && section->getDynamicPressure() > kTiny)
          zeta += record.friction / section->getDynamicPressure();
        v.SetReal(zeta);
      } else if (!pipe && hasRecord && section && section->getPressureGradient() > kTiny) {
        // Equivalent length: the pipe length that would lose as much by friction as this single
        // resistance does. 10 Pa at 2 Pa/m give 5 m. Pipes get no value here.
        v.SetReal(record.singleResistance / section->getPressureGradient());
      }
      break;
    }
    case 9:
      if (hasRecord) v.SetReal(ConvertPressureFromPa(u.pressure, record.friction + record.singleResistance));
      break;
    case 10:
      if (hasRecord && !pipe) v.SetReal(ConvertPressureFromPa(u.pressure, record.apparatus + record.valve));
      break;
    case 11:
      // getTotal is given the display unit itself, so no conversion from Pa follows as it does in
      // columns 9 and 10.
      if (hasRecord) v.SetReal(record.getTotal(u.pressure));
      break;
    default: return false;
  }
  return true;
}

bool vxGasCalculationDlg::SetBauteilCell(VXGRIDNOTIFY& nm) {
  vxNetBauteil* component = ComponentAt(nm.nRow);
  auto* pipe = dynamic_cast<vxNetRohr*>(component);
  bool taken = false;
  // Also covers a row without a component, because the cast of a null pointer gives null. Other
  // columns and other components leave taken false.
  if (pipe && nm.nCol == 4 && nm.pValue) {
    double length = 0.0;
    if (!ReadNumber(*nm.pValue, length) || length < 0.0) {
      Refuse(L"Längen kleiner Null sind nicht zulässig!");
    } else {
      // The typed length becomes the pipe's fixed length, which is what puts the mark on column 4
      // in GetBauteilCell.
      pipe->setFixedLength(length);
      pipe->setCalculated(false);
      taken = true;
    }
  }
  OnAnlagenChanged();
  return taken;
}

void vxGasCalculationDlg::OnBauteilSelected(int row) {
  vxNetBauteil* component = ComponentAt(row);
  if (!component) return;
  m_bauteil = component;
  // With all lists shown, the rows come from m_teilstrecke, so the component passed on belongs to
  // the section passed with it. The single-list modes only remember the component.
  if (m_listMode == kAllLists) SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

void vxGasCalculationDlg::OnBauteilDblClick(int row) {
  if (ComponentAt(row)) OnEditBauteil();
}
