// The result grids of the calculation dialog: column sets per mode and standard, cell values read
// from the model on every request, edits with their checks, tool tips, header unit menus and the
// fixing or releasing of all sections.
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ProjectTransaction.h>

#include <cmath>
#include <cwctype>

#include "ModuleText.h"
#include "netmodel/TwRohr.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "sizing/CalculationDriver.h"
#include "sizing/PartialFlux.h"
#include "demand/SnipPeakFlow.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkAuslegung.h"

namespace {

using D = vxTWZCalculationDlg;

// A hidden column still occupies its place in the column set. The cell tables and the fixed column
// numbers in AnswerEdit and AnswerToolTip count on that, so a column that a standard does not use
// is hidden by its flag. Leaving it out would shift every column after it.
constexpr DWORD TwzRO = VXGF_READONLY;
constexpr DWORD TwzHIDDEN = VXGF_READONLY | VXGF_HIDDEN;
constexpr DWORD TwzEDIT = VXGF_EDITABLE;

// One column of a grid; its position in the returned vector is the column number that the grid
// later asks for. The header already contains the unit label as text, so it goes stale when the
// user picks another unit and the columns have to be set again. The unit pointer is kept beside it
// for the header menu.
struct TwzColumnDef {
  int type;
  CString header;
  vxUnitSetting* unit;
  int width;
  DWORD flags;
  const wchar_t* format = nullptr;
  bool menu = true;  // the header's right click opens the unit menu
};

C1988Config* TwgSettings() { return GetModuleSettings(); }
// Without module settings the dialog behaves as for kStdDin1988_300. The standard is read anew on
// each call, so column sets and cell answers follow a changed setting only if the columns are
// filled again after the change.
int TwgStandard() { return TwgSettings() ? TwgSettings()->calculationStandard : kStdDin1988_300; }

// A header: the translated name or symbol, a line break and the unit label.
CString TwzHeader(const CString& name, vxUnitSetting* unit) {
  return unit ? name + L"\n" + vxUnits::getUnitLabel(unit) : name;
}
CString TwzT(const wchar_t* text) { return ::Translate(text); }
// The translated subscript is held in a local string because GetFormelzeichen receives a raw
// pointer into it. A missing subscript is passed on as null, not as an empty text.
CString TwzSymbol(int kind, const wchar_t* subscript, int prefix = 0) {
  const CString sub = subscript ? ::Translate(subscript) : CString();
  return GetFormelzeichen(kind, subscript ? sub.GetString() : nullptr, prefix, false);
}
CString TwzSumLength() { return TwzSymbol(13, nullptr, 1) + L" " + TwzT(L"(= L + L(äquiv.))"); }
CString TwzPerLength(vxUnitSetting* top, vxUnitSetting* bottom) {
  return vxUnits::getUnitLabel(top) + L"/" + vxUnits::getUnitLabel(bottom);
}
// Builds the usual column: no number format and the unit menu switched on. Columns that differ are
// changed afterwards, through TwzNoMenu or by setting the field directly.
TwzColumnDef TwzCol(int type, const CString& name, vxUnitSetting* unit, int width, DWORD flags) {
  return TwzColumnDef{type, TwzHeader(name, unit), unit, width, flags};
}
// The power per length column: the unit text is made of the power and the length unit.
TwzColumnDef TwzPowerPerLength(int width) {
  // The header shows two units, but the column carries the power unit alone, so the header menu
  // offers that one. The label has to be composed here because TwzHeader can append only a single
  // unit.
  TwzColumnDef c{VXGT_TEXT, TwzSymbol(5, nullptr) + L"\n" + TwzPerLength(usLeistung_W(), usLeitungslaenge_m()),
                 usLeistung_W(), width, TwzRO};
  return c;
}
TwzColumnDef TwzGradient(int width, DWORD flags) {
  // As with the power column, the label joins two units. The menu is off by default here; the
  // circulation component columns switch it on again for their own copy.
  TwzColumnDef c{VXGT_TEXT, TwzT(L"@Druckgefälle@R") + L"\n" + TwzPerLength(usDruckVerlust_Pa(), usLeitungslaenge_m()),
                 usDruckVerlust_Pa(), width, flags};
  c.menu = false;
  return c;
}
TwzColumnDef TwzNoMenu(TwzColumnDef c) {
  c.menu = false;
  return c;
}

// The order of these columns is a contract with kTwzCirculationPathCells (10 entries) and
// kTwzPathCells (14 entries), which are addressed by the same index. AnswerEdit also expects the
// end height in column 3 of the sizing set. Insert, move or remove a column only together with its
// cell and those numbers.
std::vector<TwzColumnDef> TwzFlowPathColumns(bool circulation, int standard) {
  const bool us = IsUsNorm(standard);
  if (circulation)
    return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 10, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"@Länge@L"), usLeitungslaenge_m(), 20, TwzRO),
            TwzNoMenu(TwzCol(VXGT_TEXT, TwzSumLength(), usLeitungslaenge_m(), 15, us ? TwzRO : TwzHIDDEN)),
            TwzCol(VXGT_TEXT, TwzSymbol(7, nullptr), usMassenstrom_kgs(), 20, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"@DruckverlustRohr@R·L"), usDruckVerlust_Pa(), 20, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"@DruckverlustZeta@Z"), usDruckVerlust_Pa(), 20, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Armatur@Arm", 2), usDruckVerlust_Pa(), 20, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Strangregulierventil@Strv", 2), usDruckVerlust_Pa(), 20, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Gesamt/ Total@Ges", 2), usDruckVerlust_Pa(), 30, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Pumpe@Pmp", 2), usVersorgungsDruck_Pa(), 30, TwzRO)};
  // The subscript of the flow symbol follows the standard: A for kStdSvgwW3, s for the US
  // standards and r for the rest. The SVGW test comes first in the chain.
  const wchar_t* q = standard == kStdSvgwW3 ? L"A" : us ? L"s" : L"r";
  return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 7, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"Typ"), nullptr, 11, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"Verbraucher"), nullptr, 23, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"@Höhe@H"), usLeitungshoehe_m(), 12, TwzEDIT),
          TwzCol(VXGT_CHECK, TwzT(L"Spitzendurchfluss\nberücksichtigen"), nullptr, 8, us ? TwzHIDDEN : TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(3, q), usVolumenStrom_ls(), 12, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Mindestversorgungsdruck@Min,V"), usVersorgungsDruck_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Mindestfließdruck@Min,Fl"), usVersorgungsDruck_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Geodätisch@Geo", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"@Druckverlust@Z"), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"@Druckverlust@R·L"), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Armaturen + Apparate@A", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Pumpe@Pmp", 2), usVersorgungsDruck_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"Überschuss"), usVersorgungsDruck_Pa(), 15, TwzRO)};
}

// Three column sets share this function: circulation with 15 columns, SNiP with 19 and the common
// sizing set, also with 19. Each has its own cell table with the same number of places. Number,
// type, DN and length stand in columns 0 to 3 in all three, which is why AnswerValue and
// AnswerEdit can treat them once for every set.
std::vector<TwzColumnDef> TwzSectionColumns(bool circulation, int standard) {
  const bool us = IsUsNorm(standard);
  const CString dn = vxUnits::getUnitLabel(usNormDurchmesser_DN());
  // The DN column has no name of its own; the unit label alone is its header, so it is built
  // directly instead of through TwzCol, which would put the label on a second line.
  const auto dnCol = [&](int width, DWORD flags) {
    return TwzColumnDef{VXGT_TEXT, dn, usNormDurchmesser_DN(), width, flags};
  };
  if (circulation) {
    TwzColumnDef zeta = TwzNoMenu(TwzCol(VXGT_REAL, TwzSymbol(8, nullptr, 1), nullptr, 10, us ? TwzHIDDEN : TwzRO));
    return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 10, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"Typ"), nullptr, 15, TwzRO),
            dnCol(12, TwzEDIT),
            TwzCol(VXGT_TEXT, TwzT(L"@Länge@L"), usLeitungslaenge_m(), 18, TwzEDIT),
            TwzNoMenu(TwzCol(VXGT_TEXT, TwzSumLength(), usLeitungslaenge_m(), 15, us ? TwzRO : TwzHIDDEN)),
            TwzCol(VXGT_TEXT, TwzSymbol(7, nullptr), usMassenstrom_kgs(), 18, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"@Geschwindigkeit@w"), usGeschwindigkeit_ms(), 15, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"@DruckverlustRohr@R·L"), usDruckVerlust_Pa(), 15, TwzRO),
            zeta,
            TwzCol(VXGT_TEXT, TwzT(L"@DruckverlustZeta@Z"), usDruckVerlust_Pa(), 15, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Armatur@Arm", 2), usDruckVerlust_Pa(), 15, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Gesamt/ Total@Ges", 2), usDruckVerlust_Pa(), 20, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(6, L"1"), usTemperatur_K(), 15, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(6, L"2"), usTemperatur_K(), 15, TwzRO),
            TwzPowerPerLength(15)};
  }
  // Circulation was decided above, so a circulation installation gets the circulation columns even
  // when the SNiP standard is set. AnswerValue tests in the same order; reversing one of the two
  // would pair a column set with the wrong cell table.
  if (standard == kStdSnip) {
    constexpr DWORD ro = TwzRO | VXGF_DISPLAY, edit = VXGF_DISPLAY;
    // Probabilities and coefficients have no unit and can be small, so they are shown with four
    // decimals: 0.0123 stays readable where two decimals would give 0.01.
    const auto real = [](const CString& name, int width) {
      TwzColumnDef c{VXGT_REAL, name, nullptr, width, TwzRO | VXGF_DISPLAY, L"%.4f"};
      c.menu = false;
      return c;
    };
    return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 8, ro),
            TwzCol(VXGT_TEXT, TwzT(L"Typ"), nullptr, 12, ro),
            dnCol(15, edit),
            TwzCol(VXGT_TEXT, TwzT(L"@Länge@L"), usLeitungslaenge_m(), 15, edit),
            TwzCol(VXGT_TEXT, TwzT(L"@Höhe@H"), usLeitungshoehe_m(), 15, ro),
            TwzCol(VXGT_INT, TwzT(L"@Spalte SniP Anzahl Personen@U"), nullptr, 15, ro),
            TwzCol(VXGT_INT, TwzT(L"@Spalte SniP Anzahl Verbraucher@N"), nullptr, 15, ro),
            real(TwzT(L"@Spalte SniP Benutzungswahrscheinlichkeit@P"), 18),
            real(TwzT(L"@Spalte SniP Ben.wahrsch. mal Personen@NP"), 18),
            real(L"\x03B1", 18),
            TwzCol(VXGT_TEXT, TwzSymbol(3, L"s"), usVolumenStrom_ls(), 18, ro),
            TwzCol(VXGT_TEXT, TwzSymbol(3, L"@Zusätzlich@Zus."), usVolumenStrom_ls(), 18, TwzHIDDEN | VXGF_DISPLAY),
            TwzCol(VXGT_TEXT, TwzT(L"@Spalte SniP@v"), usGeschwindigkeit_ms(), 18, ro),
            TwzCol(VXGT_TEXT, TwzT(L"@Spalte SniP@h(m)"), usDruckVerlust_Pa(), 18, ro),
            TwzCol(VXGT_TEXT, TwzT(L"@Spalte SniP@h(l)"), usDruckVerlust_Pa(), 18, ro),
            TwzCol(VXGT_TEXT, TwzT(L"@Spalte SniP@h(c)"), usDruckVerlust_Pa(), 18, ro),
            TwzCol(VXGT_TEXT, TwzT(L"@Spalte SniP@h(verl)"), usDruckVerlust_Pa(), 18, ro),
            TwzCol(VXGT_TEXT, TwzT(L"@Spalte SniP@h(geo)"), usDruckVerlust_Pa(), 18, ro),
            TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Restdruck@Rest"), usDruckVerlust_Pa(), 15, ro)};
  }
  const bool svgw = standard == kStdSvgwW3;
  // Fixture units and the zeta sum exclude each other: the US standards show the first and hide
  // the second, the others do the reverse. Both stay in the set so that the later columns keep
  // their numbers.
  TwzColumnDef fu = TwzNoMenu(TwzCol(VXGT_TEXT, TwzSymbol(15, nullptr, 1), nullptr, 15, us ? TwzRO : TwzHIDDEN));
  TwzColumnDef zeta{VXGT_REAL, TwzSymbol(8, nullptr, 1), nullptr, 10, us ? TwzHIDDEN : TwzRO, L"%.2f"};
  zeta.menu = false;
  return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 8, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"Typ"), nullptr, 15, TwzRO),
          dnCol(15, TwzEDIT),
          TwzCol(VXGT_TEXT, TwzT(L"@Länge@L"), usLeitungslaenge_m(), 18, TwzEDIT),
          TwzCol(VXGT_TEXT, TwzT(L"@Höhe@H"), usLeitungshoehe_m(), 18, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(3, svgw ? L"A" : L"r", 1), usVolumenStrom_ls(), 15, us ? TwzHIDDEN : TwzRO),
          fu,
          TwzCol(VXGT_TEXT, TwzSymbol(3, svgw ? L"D" : L"s"), usVolumenStrom_ls(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"@Geschwindigkeit@w"), usGeschwindigkeit_ms(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSumLength(), usLeitungslaenge_m(), 15, us ? TwzRO : TwzHIDDEN),
          zeta,
          TwzCol(VXGT_TEXT, TwzT(L"@Druckverlust@Z"), usDruckVerlust_Pa(), 15, TwzRO),
          TwzGradient(15, us ? TwzHIDDEN : TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"@Druckverlust@R·L"), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Armaturen + Apparate@A", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Gesamt/ Total@Ges", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Geodätisch@Geo", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Statisch@Stat", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Restdruck@Rest"), usVersorgungsDruck_Pa(), 15, TwzRO)};
}

// The length column sits at index 4 in the circulation set and at index 3 in the sizing set,
// because only the circulation set has a type column. AnswerEdit picks its length column by the
// same rule, and the ambient temperature must stay at index 9 of the circulation set.
std::vector<TwzColumnDef> TwzComponentColumns(bool circulation, int standard) {
  const bool us = IsUsNorm(standard);
  const TwzColumnDef dn{VXGT_TEXT, vxUnits::getUnitLabel(usNormDurchmesser_DN()), usNormDurchmesser_DN(), 10, TwzRO};
  TwzColumnDef zeta = TwzNoMenu(TwzCol(VXGT_TEXT, TwzSymbol(8, nullptr), nullptr, 15, us ? TwzHIDDEN : TwzRO));
  if (circulation) {
    TwzColumnDef gradient = TwzGradient(15, TwzRO);
    gradient.menu = true;
    return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 10, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"Typ"), nullptr, 15, TwzRO),
            TwzCol(VXGT_TEXT, TwzT(L"Bezeichnung"), nullptr, 28, TwzRO),
            dn,
            TwzCol(VXGT_TEXT, TwzT(L"@Länge@L"), usLeitungslaenge_m(), 15, TwzEDIT),
            TwzNoMenu(TwzCol(VXGT_TEXT, TwzT(L"@Längenäquivalent@L(äquiv.)"), usLeitungslaenge_m(), 15,
                             us ? TwzRO : TwzHIDDEN)),
            zeta,
            TwzCol(VXGT_TEXT, TwzT(L"@kv-Wert@kv"), usBesKvWert_m3h(), 15, TwzRO),
            gradient,
            TwzCol(VXGT_TEXT, TwzSymbol(6, L"@Ambient@amb"), usTemperatur_K(), 15, TwzEDIT),
            TwzCol(VXGT_TEXT, TwzSymbol(6, L"1"), usTemperatur_K(), 15, TwzRO),
            TwzCol(VXGT_TEXT, TwzSymbol(6, L"2"), usTemperatur_K(), 15, TwzRO),
            TwzPowerPerLength(15)};
  }
  return {TwzCol(VXGT_INT, TwzT(L"Nr."), nullptr, 10, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"Bezeichnung"), nullptr, 40, TwzRO),
          dn,
          TwzCol(VXGT_TEXT, TwzT(L"@Länge@L"), usLeitungslaenge_m(), 15, TwzEDIT),
          zeta,
          TwzCol(VXGT_TEXT, TwzT(L"@Friction Loss in equivilant ft of tube L(equ)@L(äquiv.)"), usLeitungslaenge_m(), 15,
                 us ? TwzRO : TwzHIDDEN),
          TwzCol(VXGT_TEXT, TwzT(L"@Druckverlust@Z"), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzT(L"@Druckverlust@R·L"), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Armaturen + Apparate@A", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Gesamt/ Total@Ges", 2), usDruckVerlust_Pa(), 15, TwzRO),
          TwzCol(VXGT_TEXT, TwzSymbol(2, L"@Pumpe@Pmp", 2), usDruckVerlust_Pa(), 15, TwzRO)};
}

// Any id other than the flow path and section grids is taken as the component grid. TwzColumnSet,
// AnswerValue, AnswerEdit and AnswerToolTip follow the same convention, so a fourth grid would
// need its own branch in each of them.
std::vector<TwzColumnDef> TwzColumnsOf(UINT grid, bool circulation, int standard) {
  if (grid == D::IDC_FW_GRID) return TwzFlowPathColumns(circulation, standard);
  if (grid == D::IDC_TS_GRID) return TwzSectionColumns(circulation, standard);
  return TwzComponentColumns(circulation, standard);
}

// The number depends on the grid and the mode but not on the standard; all sizing standards share
// one number per grid.
int TwzColumnSet(UINT grid, bool circulation) {
  if (grid == D::IDC_FW_GRID) return circulation ? 44000 : 47000;
  if (grid == D::IDC_TS_GRID) return circulation ? 43000 : 46000;
  return circulation ? 42000 : 45000;
}

void TwzSetColumns(CVxGridCtrl& grid, UINT id, bool circulation) {
  // The columns may be requested before the grid window exists; the call then does nothing and has
  // to be repeated once the control is there.
  if (!grid.GetSafeHwnd()) return;
  grid.ClearColumns();
  grid.SetColumnSet(TwzColumnSet(id, circulation));
  // The standard is read here and again for every cell answer. Cells are looked up by column
  // number alone, so the set built in this loop must belong to the same mode and standard as the
  // later requests.
  for (const TwzColumnDef& c : TwzColumnsOf(id, circulation, TwgStandard()))
    grid.AddColumn(c.type, c.header, c.format, c.width, c.flags);
  grid.EndColumnSetup();
  grid.SetBkColor(0xFFFFFF);
  grid.SetRowColors(std::vector<COLORREF>(std::begin(D::kRowColors), std::end(D::kRowColors)));
  // A rebuild moves the selection to the first row. A caller that wants to keep the user's row has
  // to select it again afterwards.
  grid.SelectRow(0);
  grid.Redraw();
}

// The text of a value in the unit; empty when its magnitude is at most `emptyBelow` (< 0: never).
CString TwzVal(double base, vxUnitSetting* unit, double emptyBelow = -1.0) {
  // The comparison uses the magnitude in the base unit, before conversion. With a limit of 1e-6, a
  // loss of 0.0000005 Pa gives an empty cell and -20 Pa is still shown. The default of -1 skips
  // the test, so a plain zero is printed.
  if (emptyBelow >= 0.0 && std::fabs(base) <= emptyBelow) return CString();
  return vxUnits::base2TargetString(base, unit);
}

// A volume flow (m³/s) in the volume-flow unit, whose base is l/s.
CString TwzFlow(double cubicMetresPerSecond) {
  // The model's flows are in m³/s while the unit conversion expects l/s, hence the factor: 0.0005
  // m³/s becomes 0.5 l/s. A flow passed straight to TwzVal would appear a thousand times too
  // small.
  return vxUnits::base2TargetString(cubicMetresPerSecond * 1000.0, usVolumenStrom_ls());
}

// The display name with line breaks as blanks; a copy's in angle brackets.
CString TwzComponentName(const vxNetBauteil& c) {
  CString name = c.getDisplayName();
  // The pair of carriage return and line feed has to be replaced first. Replacing the single line
  // feed first would leave a stray carriage return in the name and the pair would no longer be
  // found.
  name.Replace(L"\r\n", L" ");
  name.Replace(L"\n", L" ");
  if (c.hasCopySource()) name = L"<" + name + L">";
  return name;
}

// The stage's pressure balance of a flow path, pressure-loss record and flows of a section.
const CDruckbilanz& TwzBilanzOf(vxNetFliessweg& path, int stage) {
  // Stages count from 1 and the stage results are stored from index 0, so stage 2 reads bilanz[1].
  // Stage 0 stands for the element's own result, which also answers when the path has no stage
  // data. The sizing grids therefore always have a balance to show. The returned reference points
  // into the path and is meant for the current request only.
  if (stage > 0)
    if (vxNetFliessweg::UFCData* data = path.getUFCData(false)) return data->bilanz[stage - 1];
  return path.getDruckbilanz();
}
const CDruckverlust& TwzVerlustOf(vxNetTeilstrecke& section, int stage) {
  if (stage > 0)
    if (vxNetTeilstrecke::UFCData* data = section.getUFCData(false)) return data->druckverlust[stage - 1];
  return section.getDruckverlust();
}
const FluxContainer& TwzFlowsOf(vxNetTeilstrecke& section, int stage) {
  if (stage > 0)
    if (vxNetTeilstrecke::UFCData* data = section.getUFCData(false)) return data->flows[stage - 1];
  return section.getPartialFlows();
}
const CDruckverlust& TwzVerlustOf(vxNetBauteil& component, int stage) {
  if (stage > 0)
    if (vxNetBauteil::UFCData* data = component.getUFCData(false)) return stage == 1 ? data->first : data->second;
  return component.getDruckverlust();
}
// The circulation results of a flow path and of a section or component, the stage's for a stage
// (null where the stage kept none).
const CZirkFliesswegErgebnis::Set* TwzZirkSetOf(vxNetFliessweg& path, int stage) {
  CZirkFliesswegErgebnis* results = path.getZirkErgebnis();
  // Unlike the sizing results, a missing stage result is not replaced by the path's own one: the
  // pointer becomes null and the result cells stay empty. That keeps values of one stage from
  // being read as those of another.
  if (stage > 0) {
    vxNetFliessweg::UFCData* data = path.getUFCData(false);
    results = !data ? nullptr : stage == 1 ? data->getStufe1Ergebnis(false) : data->getStufe2Ergebnis(false);
  }
  if (!results) return nullptr;
  // Normal operation and disinfection are stored side by side, and the view setting picks the set.
  // AnswerValue uses the same setting for the design path, so the row colour and the figures
  // describe the same operating case.
  return IsZirkDesinfektionView() ? &results->disinfection : &results->normal;
}

template <class T>
const CZirkErgebnis* TwzZirkOf(T& element, int stage) {
  // Works for sections and components alike, as both offer getZirkErgebnis and stage data with a
  // zirk member. The result may be null, and the callers have to test it before reading.
  if (stage <= 0) return element.getZirkErgebnis();
  const auto* data = element.getUFCData(false);
  return data ? data->zirk.get(stage) : nullptr;
}

bool TwzHoldsPipe(const vxNetTeilstrecke& s) { return s.findBauteilByType(BT_ROHR) != nullptr; }

}  // namespace

// ---- column sets

void vxTWZCalculationDlg::FillFliesswegColumns() { TwzSetColumns(m_gridFw, IDC_FW_GRID, isCirculationMode()); }
void vxTWZCalculationDlg::FillTeilstreckenColumns() { TwzSetColumns(m_gridTs, IDC_TS_GRID, isCirculationMode()); }
void vxTWZCalculationDlg::FillBauteilColumns() { TwzSetColumns(m_gridBt, IDC_BT_GRID, isCirculationMode()); }

vxUnitSetting* vxTWZCalculationDlg::UnitOfColumn(UINT grid, int column) const {
  // The whole column set is built again to find one unit, which guarantees that the answer matches
  // the mode and standard of the moment. Null means that there is no menu, either because the
  // column number is out of range, the column has no unit, or its menu is switched off.
  const auto columns = TwzColumnsOf(grid, isCirculationMode(), TwgStandard());
  if (column < 0 || column >= static_cast<int>(columns.size())) return nullptr;
  return columns[size_t(column)].menu ? columns[size_t(column)].unit : nullptr;
}

// ---- cell values

namespace {

// A cell being asked for: its value slot and flags.
struct TwzCell {
  // Both members refer into the grid's notification, so a cell is valid only while that
  // notification is being answered and must not be stored. The row structures derive from it and
  // add the model objects their columns read.
  CVxGridValue& v;
  int32_t& flags;
  void text(const CString& t) const { v.SetText(t); }
  // Adds the mark to the flags already present, so the column's other flags survive. The cells set
  // it where a value was given by the user or by the element itself, not by the calculation.
  void user() const { flags |= VXGF_USERVALUE; }
};

template <class Row>
using TwzCellOf = void (*)(const Row&);

// The column's cell of the row (an empty place: a column without a value); a column beyond the
// table answers `beyond`.
template <class Row, size_t N>
bool TwzAnswer(const TwzCellOf<Row> (&cells)[N], int column, const Row& row, bool beyond = false) {
  // The table length N is deduced from the array, so the check follows a table when it grows. The
  // result tells the grid whether the request was answered: an empty place returns true and leaves
  // the cell blank, while a number outside the table returns `beyond`, which is false except for
  // the SNiP sections.
  if (column < 0 || column >= static_cast<int>(N)) return beyond;
  if (cells[column]) cells[column](row);
  return true;
}

// A circulation flow path: its stage's results (null: none) and the installation's pump.
struct TwzCirculationPathRow : TwzCell {
  vxNetFliessweg& path;
  const CZirkFliesswegErgebnis::Set* set;
  vxZirkAnlage& anlage;
  int stage;
  CString loss(double CZirkFliesswegErgebnis::Set::*part) const {
    // The member pointer selects which loss of the set is read, so one function serves the five
    // loss columns. No result set and a loss of at most 1e-6 Pa both give an empty cell and look
    // the same to the user.
    return set ? TwzVal(set->*part, usDruckVerlust_Pa(), 1e-6) : CString();
  }
};
const TwzCellOf<TwzCirculationPathRow> kTwzCirculationPathCells[] = {
    [](const TwzCirculationPathRow& r) { r.v.SetInt(r.path.getNumber()); },
    [](const TwzCirculationPathRow& r) { r.text(TwzVal(r.path.getLength(), usLeitungslaenge_m())); },
    [](const TwzCirculationPathRow& r) {
      r.text(TwzVal(r.path.getLength() + r.path.getRefLaengeSumme(), usLeitungslaenge_m()));
    },
    [](const TwzCirculationPathRow& r) { r.text(r.set ? TwzVal(r.set->massFlow, usMassenstrom_kgs()) : CString()); },
    [](const TwzCirculationPathRow& r) { r.text(r.loss(&CZirkFliesswegErgebnis::Set::frictionLoss)); },
    [](const TwzCirculationPathRow& r) { r.text(r.loss(&CZirkFliesswegErgebnis::Set::zetaLoss)); },
    [](const TwzCirculationPathRow& r) { r.text(r.loss(&CZirkFliesswegErgebnis::Set::apparatusLoss)); },
    [](const TwzCirculationPathRow& r) { r.text(r.loss(&CZirkFliesswegErgebnis::Set::valveLoss)); },
    [](const TwzCirculationPathRow& r) { r.text(r.loss(&CZirkFliesswegErgebnis::Set::totalLoss)); },
    [](const TwzCirculationPathRow& r) {
      r.text(TwzVal(GetVerfuegbarerPumpendruck(r.anlage, r.stage, IsZirkDesinfektionView(), &r.path, true),
                    usVersorgungsDruck_Pa(), 1e-6));
    },
};

// A flow path: its stage's pressure balance and its end.
struct TwzPathRow : TwzCell {
  vxNetFliessweg& path;
  // The balance belongs to the chosen stage, while the end component and its marks come from the
  // model and are the same for every stage. The end may be null; each cell that uses it tests for
  // that.
  const CDruckbilanz& b;
  vxNetBauteil* end;
  int standard;
  int stage;
};
// Empty below 1e-6 Pa.
CString TwzLoss(double pa) { return pa < 1e-6 ? CString() : TwzVal(pa, usDruckVerlust_Pa()); }
// The flow at the path's end: the first section's for the US standards, else the end's own.
void TwzPathFlow(const TwzPathRow& r) {
  vxNetTeilstrecke* first = r.path.getTeilstreckeAt(0);
  // For the US standards the flow comes from the first section's own loss record, whichever stage
  // is shown, and the cell never gets the user mark because the function returns here.
  if (IsUsNorm(r.standard)) {
    if (first) r.text(TwzFlow(first->getDruckverlust().flow));
    return;
  }
  // The flow of an end is kept by the section that holds it. Without an end or a section the cell
  // stays empty, whereas an end of an unlisted type goes on with q = 0 and shows a zero.
  vxNetTeilstrecke* holder = r.end ? r.end->getTeilstrecke() : nullptr;
  if (!holder) return;
  const FluxContainer& flows = TwzFlowsOf(*holder, r.stage);
  double q = 0.0;
  switch (r.end->getTypeCode()) {
    case BT_VERBRAUCHER:
      // A cold path adds the fire-water flow to the consumer's cold flow: 0.0002 and 0.0001 m³/s
      // appear as 0.3 l/s. Any other medium takes the warm flow alone.
      q = r.path.getMedium() == MEDIUM_KALT ? flows.sumColdFlow(0) + flows.getLoeschwasserFlow() : flows.sumWarmFlow(0);
      break;
    case 109: q = TwzVerlustOf(*holder, r.stage).flow; break;
    case 118: q = flows.getLoeschwasserFlow(); break;
    default: break;
  }
  r.text(TwzFlow(q));
  if (r.end->queryValue(kQueryOwnFlows, nullptr, 0) != 0) r.user();
}
const TwzCellOf<TwzPathRow> kTwzPathCells[] = {
    [](const TwzPathRow& r) { r.v.SetInt(r.path.getNumber()); },
    [](const TwzPathRow& r) { r.text(GetLeitungstypText(static_cast<int>(r.path.getMedium()))); },
    [](const TwzPathRow& r) { r.text(r.end ? r.end->getDisplayName() : CString()); },
    [](const TwzPathRow& r) {
      // A path without an end leaves the height cell empty. The same column accepts edits, and
      // AnswerEdit refuses them when there is no end.
      if (!r.end) return;
      r.text(TwzVal(r.end->getHeightDifference(), usLeitungshoehe_m()));
      if (r.end->isHeightDifferenceGiven()) r.user();
    },
    [](const TwzPathRow& r) { r.v.SetCheck(r.end && r.end->queryValue(kQueryPeakFlow, nullptr, 0) != 0); },
    TwzPathFlow,
    [](const TwzPathRow& r) { r.text(TwzVal(r.b.supplyPressure, usVersorgungsDruck_Pa())); },
    [](const TwzPathRow& r) {
      r.text(TwzVal(r.b.minFlowPressure, usVersorgungsDruck_Pa()));
      if (r.end && r.end->queryValue(kQueryOwnMinFlowPressure, nullptr, 0) != 0) r.user();
    },
    [](const TwzPathRow& r) {
      // The sign is dropped, so a path end above and one below by the same height show the same
      // pressure; the direction can be read from the height column only.
      const double geodetic = std::fabs(r.b.getGeodaetischerDruck());
      r.text(geodetic < 1e-6 ? CString() : TwzVal(geodetic, usDruckVerlust_Pa()));
    },
    [](const TwzPathRow& r) { r.text(TwzLoss(r.b.getEinzelwiderstaende())); },
    [](const TwzPathRow& r) { r.text(TwzLoss(r.b.getRohrreibung())); },
    [](const TwzPathRow& r) {
      // The further difference counts only when it is positive. With apparatus losses of 100 and
      // 50 Pa, a difference of 30 gives 180 Pa and one of -30 leaves 150 Pa. The first cast makes
      // the sum run in double precision.
      double a = double(r.b.apparatusLoss1) + r.b.apparatusLoss2;
      if (r.b.furtherDifference > 0.0f) a += r.b.furtherDifference;
      r.text(TwzLoss(a));
    },
    nullptr,  // no pump value in the balance
    [](const TwzPathRow& r) { r.text(TwzVal(r.b.getRestdruck(), usVersorgungsDruck_Pa())); },
};

// A circulation section with its stage's results; its first four columns are the common ones.
struct TwzCirculationSectionRow : TwzCell {
  // The results are held by reference, so this row can be built only after AnswerValue has ruled
  // out a null result. The four empty places at the start of the table are never reached with a
  // section that gets this far, because columns 0 to 3 are answered before.
  vxNetTeilstrecke& s;
  const CZirkErgebnis& z;
};
const TwzCellOf<TwzCirculationSectionRow> kTwzCirculationSectionCells[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](const TwzCirculationSectionRow& r) {
      r.text(TwzVal(r.s.getLength() + r.s.getRefLaengeSumme(), usLeitungslaenge_m()));
    },
    [](const TwzCirculationSectionRow& r) { r.text(TwzVal(r.z.getMassenstrom(), usMassenstrom_kgs())); },
    [](const TwzCirculationSectionRow& r) {
      r.text(TwzVal(GetZirkFliessgeschwindigkeit(r.z, r.s.getDimension()), usGeschwindigkeit_ms()));
    },
    [](const TwzCirculationSectionRow& r) { r.text(TwzVal(r.z.getRohrreibung(), usDruckVerlust_Pa())); },
    [](const TwzCirculationSectionRow& r) { r.v.SetReal(r.s.getDruckverlust().zeta); },
    [](const TwzCirculationSectionRow& r) { r.text(TwzVal(r.z.getEinzelwiderstaende(), usDruckVerlust_Pa())); },
    [](const TwzCirculationSectionRow& r) {
      // The header names the fittings only, but the value is the sum of apparatus and fitting
      // losses: 200 and 300 Pa appear as 500 Pa.
      r.text(TwzVal(r.z.getApparateverlust() + r.z.getArmaturverlust(), usDruckVerlust_Pa()));
    },
    [](const TwzCirculationSectionRow& r) { r.text(TwzVal(r.z.getGesamtDruckverlust(), usDruckVerlust_Pa())); },
    [](const TwzCirculationSectionRow& r) { r.text(TwzVal(r.z.getEintrittstemperatur(), usTemperatur_K())); },
    [](const TwzCirculationSectionRow& r) { r.text(TwzVal(r.z.getAustrittstemperatur(), usTemperatur_K())); },
    [](const TwzCirculationSectionRow& r) {
      // A section of length zero gives an empty cell, since the heat loss is divided by the
      // length. A loss of 45 W over 6 m appears as 7.5.
      const double length = r.s.getLength();
      CString q;
      if (length > 0.0) q.Format(L"%.1f", r.z.getWaermeverlust() / length);
      r.text(q);
    },
};

// A section with pipes: its stage's loss and flows and the extra apparatus loss; its first four
// columns are the common ones.
struct TwzSectionRow : TwzCell {
  // Loss and flows come from the chosen stage, or from the section itself when no stage data
  // exists. The extra apparatus loss is not part of the loss record, so the apparatus, total and
  // static columns add it themselves; a new column that shows a total has to do so too.
  vxNetTeilstrecke& s;
  const CDruckverlust& loss;
  const FluxContainer& flows;
  double extra;
  // The two unit counts are compared, not added: counts of 4 and 6 give 6 draw-off points, not 10.
  // The NP column multiplies this number with the probability, so 6 points at 0.02 appear as
  // 0.1200.
  int32_t drawOffPoints() const { return std::max(flows.sumUnitCount(25), flows.sumUnitCount(26)); }
};
const TwzCellOf<TwzSectionRow> kTwzSnipSectionCells[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](const TwzSectionRow& r) {
      // Only a rise is shown here; a height difference of zero or below leaves the cell empty,
      // whereas the common section table prints every difference.
      r.text(r.s.getHoehendifferenz() > 1e-6 ? TwzVal(r.s.getHoehendifferenz(), usLeitungshoehe_m()) : CString());
    },
    // U: the persons of every usage unit on the section.
    [](const TwzSectionRow& r) {
      int32_t persons = 0;
      for (const auto& unit : r.s.getUsageUnitData().counts) persons += unit.second;
      r.v.SetInt(persons);
    },
    [](const TwzSectionRow& r) { r.v.SetInt(r.drawOffPoints()); },
    [](const TwzSectionRow& r) { r.v.SetReal(r.s.getUsageUnitData().values[kSnipPTotal]); },
    [](const TwzSectionRow& r) { r.v.SetReal(r.drawOffPoints() * r.s.getUsageUnitData().values[kSnipPTotal]); },
    [](const TwzSectionRow& r) { r.v.SetReal(r.s.getUsageUnitData().values[kSnipAlphaTotal]); },
    [](const TwzSectionRow& r) {
      // With a continuous flow on the section, the peak value of the usage units is not shown. The
      // cell then gives the section's calculated flow behind a short mark in brackets. Otherwise
      // the medium decides between the cold and the hot peak value.
      if (r.flows.hasContinuousFlow()) {
        CString q;
        q.Format(L"(%s) %s", GetDauerdurchflussKuerzel().GetString(), TwzFlow(r.loss.flow).GetString());
        r.text(q);
      } else {
        r.text(TwzFlow(r.s.getUsageUnitData().values[r.s.getMedium() == MEDIUM_KALT ? kSnipPeakCold : kSnipPeakHot]));
      }
    },
    nullptr,
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.velocity, usGeschwindigkeit_ms())); },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.zetaLoss, usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.frictionLoss, usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) {
      // The third loss column is what remains of the total after friction and single resistances,
      // plus the extra loss. With a total of 500, friction 300, single resistances 150 and an
      // extra 20 Pa it shows 70, so the three parts add up to the 520 Pa of the next column.
      r.text(TwzVal(r.loss.getGesamtDruckverlust() - r.loss.frictionLoss - r.loss.zetaLoss + r.extra,
                    usDruckVerlust_Pa(), 1e-6));
    },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.getGesamtDruckverlust() + r.extra, usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.s.getGeodaetischerDruck(), usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.s.getOutletPressure(), usDruckVerlust_Pa(), 1e-6)); },
};
const TwzCellOf<TwzSectionRow> kTwzSectionCells[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](const TwzSectionRow& r) { r.text(TwzVal(r.s.getHoehendifferenz(), usLeitungshoehe_m())); },
    [](const TwzSectionRow& r) { r.text(TwzFlow(r.flows.sumColdFlow(0) + r.flows.sumWarmFlow(0))); },
    [](const TwzSectionRow& r) {
      CString fu;
      fu.Format(L"%.1f", r.flows.sumFixtureUnits(0));
      r.text(fu);
    },
    [](const TwzSectionRow& r) { r.text(TwzFlow(r.loss.flow)); },
    [](const TwzSectionRow& r) {
      r.text(TwzVal(r.loss.velocity, usGeschwindigkeit_ms()));
      if (r.s.getSectionValues().maxVelocity > 0.0f) r.user();
    },
    [](const TwzSectionRow& r) {
      r.text(TwzVal(r.s.getLength() + r.s.getRefLaengeSumme(), usLeitungslaenge_m()));
      if (r.s.hasFixedLength()) r.user();
    },
    [](const TwzSectionRow& r) {
      r.v.SetReal(r.loss.zeta);
      if (r.s.getBogenZeta() > 0.0f) r.user();
    },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.zetaLoss, usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) {
      // The gradient is the friction loss divided by the drawn length, without equivalent lengths:
      // 1200 Pa over 8 m give 150 Pa per metre. A length of zero leaves the cell empty instead of
      // dividing.
      const double length = r.s.getLength();
      r.text(length > 0.0 ? TwzVal(r.loss.frictionLoss / length, usDruckVerlust_Pa()) : CString());
    },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.frictionLoss, usDruckVerlust_Pa())); },
    [](const TwzSectionRow& r) {
      r.text(TwzVal(double(r.loss.apparatusLoss1) + r.loss.apparatusLoss2 + r.extra, usDruckVerlust_Pa(), 1e-6));
      if (r.s.getSectionValues().apparatusLoss > 0.0f) r.user();
    },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.loss.getGesamtDruckverlust() + r.extra, usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.s.getGeodaetischerDruck(), usDruckVerlust_Pa(), 1e-6)); },
    [](const TwzSectionRow& r) {
      // The static value joins the loss and the geodetic pressure with its sign, so a negative
      // geodetic pressure reduces it: 520 Pa of loss and -200 Pa give 320 Pa.
      r.text(TwzVal(r.loss.getGesamtDruckverlust() + r.extra + r.s.getGeodaetischerDruck(), usDruckVerlust_Pa(), 1e-6));
    },
    [](const TwzSectionRow& r) { r.text(TwzVal(r.s.getOutletPressure(), usVersorgungsDruck_Pa())); },
};

// A component in the circulation view: its section and its stage's circulation results (null: none).
struct TwzCirculationComponentRow : TwzCell {
  // The holder and the results may both be null, and each cell tests what it needs. Pipes and
  // other components fill different columns: DN, length, gradient and heat loss belong to pipes,
  // zeta and kv to the others.
  vxNetBauteil& c;
  vxNetTeilstrecke* holder;
  bool pipe;
  const CZirkErgebnis* z;
};
const TwzCellOf<TwzCirculationComponentRow> kTwzCirculationComponentCells[] = {
    [](const TwzCirculationComponentRow& r) { r.v.SetInt(r.c.getNumber()); },
    [](const TwzCirculationComponentRow& r) { r.text(r.holder ? r.holder->getMediumShortText() : CString()); },
    [](const TwzCirculationComponentRow& r) { r.text(TwzComponentName(r.c)); },
    [](const TwzCirculationComponentRow& r) {
      if (!r.pipe || !r.holder) return;
      // The DN shown for a pipe is that of its section, as is the mark for a fixed one. Other
      // components leave this column empty in circulation mode, while the sizing table shows their
      // own DN.
      r.text(TwzVal(r.holder->getDimension().DN, usNormDurchmesser_DN()));
      if (r.holder->getDimension().set) r.user();
    },
    [](const TwzCirculationComponentRow& r) {
      if (!r.pipe) return;
      r.text(TwzVal(r.c.getLength(), usLeitungslaenge_m()));
      if (r.c.hasFixedLength()) r.user();
    },
    nullptr,
    [](const TwzCirculationComponentRow& r) {
      if (r.pipe) return;
      CString zeta;
      zeta.Format(L"%.2f", r.c.getDruckverlust().zeta);  // a plain number
      r.text(zeta);
    },
    [](const TwzCirculationComponentRow& r) {
      // The kv value is always read from the normal operating set, also while the disinfection
      // view is on. A negative calculated mass flow, a pipe or a value of at most 1e-9 leaves the
      // cell empty.
      r.text(r.z && r.z->getCalcMassenstrom() >= 0.0 && !r.pipe ? TwzVal(r.z->normal.kv, usBesKvWert_m3h(), 1e-9)
                                                                : CString());
    },
    [](const TwzCirculationComponentRow& r) {
      if (r.pipe && r.z && r.c.getLength() > 0.0)
        r.text(TwzVal(r.z->getRohrreibung() / r.c.getLength(), usDruckVerlust_Pa()));
    },
    [](const TwzCirculationComponentRow& r) {
      if (auto* rohr = dynamic_cast<TwRohr*>(&r.c))
        r.text(TwzVal(GetUmgebungstemperaturKelvin(*rohr), usTemperatur_K()));
    },
    [](const TwzCirculationComponentRow& r) {
      r.text(r.z ? TwzVal(r.z->getEintrittstemperatur(), usTemperatur_K()) : CString());
    },
    [](const TwzCirculationComponentRow& r) {
      r.text(r.z ? TwzVal(r.z->getAustrittstemperatur(), usTemperatur_K()) : CString());
    },
    [](const TwzCirculationComponentRow& r) {
      if (!r.pipe || !r.z || !(r.c.getLength() > 0.0)) return;
      CString q;
      q.Format(L"%.1f", r.z->getWaermeverlust() / r.c.getLength());
      r.text(q);
    },
};

// A component: its stage's loss; its DN is marked as given where the section shown alone fixes it.
struct TwzComponentRow : TwzCell {
  // The two flags are worked out once by AnswerValue. sectionFixed is true only in list mode 0
  // with a current section whose DN is set, and it then marks every component in the list, not
  // just the pipes.
  vxNetBauteil& c;
  const CDruckverlust& loss;
  bool pipe;
  bool sectionFixed;
};
const TwzCellOf<TwzComponentRow> kTwzComponentCells[] = {
    [](const TwzComponentRow& r) { r.v.SetInt(r.c.getNumber()); },
    [](const TwzComponentRow& r) { r.text(TwzComponentName(r.c)); },
    [](const TwzComponentRow& r) {
      r.text(TwzVal(r.c.getDimension().DN, usNormDurchmesser_DN()));
      if (r.sectionFixed) r.user();
    },
    [](const TwzComponentRow& r) {
      if (!r.pipe) return;
      r.text(TwzVal(r.c.getLength(), usLeitungslaenge_m()));
      // The length column is editable as a whole, so a copied component has to be locked cell by
      // cell. This is the only cell that changes the read-only flag on its own.
      if (r.c.hasCopySource()) r.flags |= VXGF_READONLY;
      if (r.c.hasFixedLength()) r.user();
    },
    [](const TwzComponentRow& r) {
      CString zeta;
      if (!r.pipe) zeta.Format(L"%.2f", r.loss.zeta);
      r.text(zeta);
    },
    nullptr,
    [](const TwzComponentRow& r) { r.text(TwzVal(r.loss.zetaLoss, usDruckVerlust_Pa())); },
    [](const TwzComponentRow& r) { r.text(TwzVal(r.loss.frictionLoss, usDruckVerlust_Pa())); },
    [](const TwzComponentRow& r) {
      r.text(TwzVal(double(r.loss.apparatusLoss1) + r.loss.apparatusLoss2, usDruckVerlust_Pa()));
    },
    [](const TwzComponentRow& r) { r.text(TwzVal(r.loss.getGesamtDruckverlust(), usDruckVerlust_Pa())); },
    [](const TwzComponentRow& r) { r.text(TwzVal(r.loss.pumpPressure, usDruckVerlust_Pa())); },
};

}  // namespace

bool vxTWZCalculationDlg::AnswerValue(UINT grid, VXGRIDNOTIFY& nm) {
  // The grid stores no values: each visible cell is asked for here and read from the model, so a
  // changed model needs only a redraw. The rows are indices into m_lists, which must be refilled
  // whenever the elements it points to change.
  const int row = nm.nRow;
  CVxGridValue& v = *nm.pValue;
  const bool circulation = isCirculationMode();
  const int standard = TwgStandard();
  const TwzCell cell{v, nm.nFlags};
  if (!m_anlage) return false;
  if (grid == IDC_FW_GRID) {
    if (row < 0 || row >= static_cast<int>(m_lists.paths.size())) return false;
    vxNetFliessweg& path = *m_lists.paths[size_t(row)];
    if (circulation) {
      // The cast is not checked at run time. It depends on isCirculationMode being true only while
      // the current installation is a vxZirkAnlage.
      auto& anlage = *static_cast<vxZirkAnlage*>(m_anlage);
      const vxNetBauteil* generator = anlage.getGenerator();
      if (generator && generator->getDesignFliessweg(IsZirkDesinfektionView()) == &path)
        nm.nRowColor = anlage.isWarmwasserZirkulation() ? 3 : 1;
      return TwzAnswer(kTwzCirculationPathCells, nm.nCol,
                       TwzCirculationPathRow{cell, path, TwzZirkSetOf(path, m_stage), anlage, m_stage});
    }
    // The summary may name several least favourable paths, so the whole list is searched. A listed
    // cold path gets row colour 1 (green) and any other medium 2 (red).
    for (INT_PTR i = 0; i < m_anlage->getCalculationSummary().unguenstigste.GetSize(); ++i)
      if (m_anlage->getCalculationSummary().unguenstigste[i].fliessweg == &path)
        nm.nRowColor = path.getMedium() == MEDIUM_KALT ? 1 : 2;
    return TwzAnswer(kTwzPathCells, nm.nCol,
                     TwzPathRow{cell, path, TwzBilanzOf(path, m_stage), path.getEndBauteil(), standard, m_stage});
  }
  if (grid == IDC_TS_GRID) {
    if (row < 0 || row >= static_cast<int>(m_lists.sections.size())) return false;
    vxNetTeilstrecke& s = *m_lists.sections[size_t(row)];
    if (nm.nCol == 0) {
      v.SetInt(s.getNumber());
      return true;
    }
    if (nm.nCol == 1) {
      cell.text(s.getMediumShortText());
      return true;
    }
    // A section without a pipe shows only its number and type. Returning true here keeps the
    // request answered and the remaining cells blank, and it also keeps the tables below from
    // being used for such a section.
    if (!TwzHoldsPipe(s)) return true;
    if (nm.nCol == 2) {
      CString dn;
      // The DN is printed as a plain whole number instead of going through the unit conversion,
      // and AnswerEdit compares a typed DN with text formatted in the same way.
      dn.Format(L"%d", s.getDimension().DN);
      cell.text(dn);
      if (s.getDimension().set) cell.user();
      return true;
    }
    if (nm.nCol == 3) {
      cell.text(TwzVal(s.getLength(), usLeitungslaenge_m()));
      if (s.hasFixedLength()) cell.user();
      return true;
    }
    if (circulation) {
      const CZirkErgebnis* z = TwzZirkOf(s, m_stage);
      // A section not yet calculated for this stage is answered with blank cells. The test has to
      // stand before the row is built, because the row takes the result by reference.
      if (!z) return true;
      return TwzAnswer(kTwzCirculationSectionCells, nm.nCol, TwzCirculationSectionRow{cell, s, *z});
    }
    const TwzSectionRow section{cell, s, TwzVerlustOf(s, m_stage), TwzFlowsOf(s, m_stage), s.getExtraApparatLossB()};
    // The two sizing tables have different meanings from column 5 on, so the choice must match the
    // set chosen in TwzSectionColumns. For SNiP a column beyond the table still counts as
    // answered.
    if (standard == kStdSnip) return TwzAnswer(kTwzSnipSectionCells, nm.nCol, section, true);
    return TwzAnswer(kTwzSectionCells, nm.nCol, section);
  }
  // components
  if (row < 0 || row >= static_cast<int>(m_lists.components.size())) return false;
  vxNetBauteil& c = *m_lists.components[size_t(row)];
  const bool pipe = c.isRohr();
  if (circulation)
    return TwzAnswer(kTwzCirculationComponentCells, nm.nCol,
                     TwzCirculationComponentRow{cell, c, c.getTeilstrecke(), pipe, TwzZirkOf(c, m_stage)});
  return TwzAnswer(kTwzComponentCells, nm.nCol,
                   TwzComponentRow{cell, c, TwzVerlustOf(c, m_stage), pipe,
                                   m_listMode == 0 && m_teilstrecke && m_teilstrecke->getDimension().set});
}

// ---- edits

namespace {
void TwzRefuse(const wchar_t* text) { ShowModuleMessageBox(::Translate(text), MB_OK | MB_ICONINFORMATION); }
// Keeps the digits in their order and drops everything else, so "DN 20" becomes "20". A text
// without digits gives an empty result, which the caller has to refuse.
CString TwzDigitsOf(const CString& text) {
  CString digits;
  for (int i = 0; i < text.GetLength(); ++i)
    if (std::iswdigit(text[i])) digits += text[i];
  return digits;
}
}  // namespace

// Takes a value typed into a cell of the flow path, section or component grid (end heights, fixed DN,
// lengths), lowering the network's state where the results no longer hold; false when refused.
bool vxTWZCalculationDlg::AnswerEdit(UINT grid, VXGRIDNOTIFY& nm) {
  // The return value tells the grid whether the typed text was taken. True is also returned for an
  // entry that changes nothing; false stands for an entry that could not be read or was refused.
  if (!m_anlage || !nm.pValue) return false;
  const bool circulation = isCirculationMode();
  CString typed = nm.pValue->GetText();
  typed.Trim();
  C1988Config* settings = TwgSettings();
  // Without settings there is no network state to lower and the call does nothing, so the edits
  // below need no test of their own.
  const auto lower = [settings](int level) {
    if (settings) settings->lowerNetworkState(level);
  };
  if (grid == IDC_FW_GRID) {
    if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_lists.paths.size())) return false;
    vxNetFliessweg& path = *m_lists.paths[size_t(nm.nRow)];
    if (circulation) {
      CalculateAnlage(m_anlage, true);
      return true;
    }
    if (nm.nCol != 3) return true;
    vxNetBauteil* end = path.getEndBauteil();
    double height = 0.0;
    // The end is tested first, so the conversion runs only when there is something to set. The
    // height is in the base unit from here on, and the limits below apply to that and not to the
    // number as typed.
    if (!end || !vxUnits::targetString2Base(typed, usLeitungshoehe_m(), height)) return false;
    if (height < -10000.0 || height > 10000.0) {
      CString text;
      text.Format(::Translate(L"Höhenangaben sind zwischen 1!%s ... 2!%s 3!%s zulässig."),
                  vxUnits::base2TargetString(-10000.0, usLeitungshoehe_m()).GetString(),
                  vxUnits::base2TargetString(10000.0, usLeitungshoehe_m()).GetString(),
                  vxUnits::getUnitLabel(usLeitungshoehe_m()).GetString());
      // The marks 1!, 2! and 3! stand before the placeholders in the translated text and are
      // removed once the values are in. Format fills the placeholders in order, so a translation
      // has to keep lower limit, upper limit and unit in that sequence.
      text.Replace(L"1!", L"");
      text.Replace(L"2!", L"");
      text.Replace(L"3!", L"");
      ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
      return false;
    }
    // Typing 0 switches the height mode back to 0 and stores no height. A height of 2.5 m sets
    // mode 1 first and then the value.
    if (height == 0.0) {
      end->setHeightDifferenceMode(0);
    } else {
      end->setHeightDifferenceMode(1);
      end->setHeightDifference(height);
    }
    // The installation is calculated before the refresh, because the cells read the pressure
    // balance directly from the model and would otherwise be redrawn with the old figures.
    CalculateAnlage(m_anlage, true);
    RefreshAll(true);
    return true;
  }
  if (grid == IDC_TS_GRID) {
    if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_lists.sections.size())) return false;
    vxNetTeilstrecke& s = *m_lists.sections[size_t(nm.nRow)];
    if (nm.nCol == 2) {
      // Only an empty text or "-" releases the fixed DN; a text without digits is no DN.
      if (typed.IsEmpty() || typed == L"-") {
        // Releasing clears only the mark; the DN stays on the section until a calculation chooses
        // another. The network state is lowered because the results were worked out with the fixed
        // DN.
        s.clearDimensionFlag();
        lower(1);
        RefreshAll(true);
        return true;
      }
      CString dnText = typed;
      if (!circulation) {
        // In sizing mode, only the digits of the entry count, so a prefix typed along with the
        // number does no harm. In circulation mode, the trimmed text goes to the conversion as it
        // is.
        dnText = TwzDigitsOf(typed);
        if (dnText.IsEmpty()) {
          TwzRefuse(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
          return false;
        }
        CString shown;
        shown.Format(L"%d", s.getDimension().DN);
        // An unchanged number ends here: with DN 20 shown, typing 20 neither fixes the section nor
        // lowers the network state. Fixing sections at their present DN is done by
        // FixOrReleaseTeilstrecken.
        if (dnText == shown) return true;
      }
      double value = 0.0;
      if (!vxUnits::targetString2Base(dnText, usNormDurchmesser_DN(), value)) {
        TwzRefuse(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
        return false;
      }
      // The conversion works with decimals, so the value is rounded to the nearest whole DN before
      // it is looked up; cutting it off could turn 19.9999 into 19.
      const int32_t dn = static_cast<int32_t>(std::lround(value));
      if (!s.isDimensionAvailable(dn)) {
        TwzRefuse(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
        return false;
      }
      // The lower limit applies to circulation only and includes the limit itself: with a minimum
      // of 12, an entry of 10 is refused and 12 is accepted. This comes after the check against
      // the pipe system, so an unavailable size gets the other message.
      if (circulation && settings && dn < settings->minCirculationDn) {
        TwzRefuse(L"Die Dimension darf nicht kleiner als\ndie Mindestdimension gewählt werden!");
        return false;
      }
      // The section itself can still refuse the DN. In that case the state is not lowered and
      // nothing is refreshed, so the existing results remain valid.
      if (!s.setDimension(dn, false)) return false;
      lower(1);
      RefreshAll(true);
      return true;
    }
    if (nm.nCol == 3) {
      double length = 0.0;
      if (!vxUnits::targetString2Base(typed, usLeitungslaenge_m(), length)) return false;
      if (length < 0.0) {
        TwzRefuse(L"Längen kleiner Null sind nicht zulässig!");
        return false;
      }
      // Compares the texts and not the numbers. If the unit shows two decimals, a length of 2.504
      // m appears as 2.50, and leaving the cell with that text must not replace the exact length
      // or mark the results as outdated.
      if (!circulation && typed == vxUnits::base2TargetString(static_cast<double>(s.getLength()), usLeitungslaenge_m()))
        return true;
      s.setLength(length);
      lower(1);
      RefreshAll(true);
      return true;
    }
    return true;
  }
  if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_lists.components.size())) return false;
  vxNetBauteil& c = *m_lists.components[size_t(nm.nRow)];
  const int lengthColumn = circulation ? 4 : 3;
  if (nm.nCol == lengthColumn) {
    if (!c.isRohr()) return true;
    double length = 0.0;
    if (!vxUnits::targetString2Base(typed, usLeitungslaenge_m(), length)) return false;
    if (length < 0.0) {
      TwzRefuse(L"Längen kleiner Null sind nicht zulässig!");
      return false;
    }
    // The comparison takes the length unit into account, so that confirming a cell unchanged does
    // not turn a drawn length into a fixed one.
    if (vxUnits::isEqual(length, c.getLength(), usLeitungslaenge_m())) return true;
    c.setFixedLength(length);
    RefreshAll(true);
    return true;
  }
  if (circulation && nm.nCol == 9) {
    // The ambient temperature is set on a TwRohr alone. For any other component the entry counts
    // as handled and changes nothing.
    auto* pipe = dynamic_cast<TwRohr*>(&c);
    if (!pipe) return true;
    double celsius = 0.0;
    if (!vxUnits::targetString2Base(typed, usTemperatur_DegC(), celsius)) return false;
    wchar_t* endPtr = nullptr;
    const double typedNumber = std::wcstod(typed.GetString(), &endPtr);
    if (typedNumber < -20.0 || typedNumber > 100.0) {
      TwzRefuse(L"Temperaturen sind nur zwischen -20°C und 100°C zulässig.");
      return false;
    }
    if (std::fabs(GetUmgebungstemperaturKelvin(*pipe) - 273.15 - typedNumber) < 1e-9) return true;
    pipe->setUmgebungstemperatur(static_cast<float>(typedNumber));
    RefreshAll(true);
    return true;
  }
  return true;
}

// ---- tool tips and unit menus

bool vxTWZCalculationDlg::AnswerToolTip(UINT grid, VXGRIDNOTIFY& nm) {
  if (!m_anlage) return false;
  // Appends the place of a section to the tip, but only when the section exists and yields a text,
  // so the separator never stands alone at the end.
  const auto location = [](const vxNetTeilstrecke* s, const wchar_t* separator, CString& tip) {
    CString names;
    if (s && s->appendLocationText(true, names) && !names.IsEmpty()) {
      // Line ends are first reduced to single line feeds and then widened again. Without the first
      // step, an existing pair would end up with two carriage returns.
      names.Replace(L"\r\n", L"\n");
      names.Replace(L"\n", L"\r\n");
      tip += separator + names;
    }
  };
  CString tip;
  if (grid == IDC_FW_GRID) {
    if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_lists.paths.size())) return false;
    vxNetFliessweg& path = *m_lists.paths[size_t(nm.nRow)];
    if (nm.nCol == 0 || nm.nCol == 1) {
      tip.Format(::Translate(L"Fließweg %d"), path.getNumber());
      // The place shown for a flow path is that of its last section.
      location(path.getTeilstreckeAt(path.getTeilstreckenCount() - 1), L", \r\n", tip);
    } else if (!isCirculationMode() && nm.nCol == 4) {
      tip = ::Translate(L"Für Spitzendurchfluss berücksichtigt");
    }
  } else if (grid == IDC_TS_GRID) {
    if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_lists.sections.size()) || nm.nCol > 11) return false;
    vxNetTeilstrecke& s = *m_lists.sections[size_t(nm.nRow)];
    const int standard = TwgStandard();
    if (nm.nCol == 0 || nm.nCol == 1) {
      tip.Format(::Translate(L"Teilstrecke %d"), s.getNumber());
      location(&s, L",\r\n", tip);
    } else if (!isCirculationMode() && nm.nCol == 5 &&
               (standard == kStdDin1988_3 || standard == kStdDin1988_300 || standard == kStdSvgwW3)) {
      // One line per part: the flows taken into account for the peak flow, those not, fire water.
      const FluxContainer& flows = TwzFlowsOf(s, m_stage);
      // Both masks share the simultaneous flag and differ in the second one, so the considered and
      // the ignored flows are summed apart and no flow of one group is repeated in the other line.
      constexpr int32_t considered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;
      constexpr int32_t ignored = PF_GLEICHZEITIG | PF_NICHT_BERUECKSICHTIGT;
      const double taken = flows.sumColdFlow(considered) + flows.sumWarmFlow(considered);
      const double left = flows.sumColdFlow(ignored) + flows.sumWarmFlow(ignored);
      const double fire = flows.getLoeschwasserFlow();
      const CString symbol = TwzSymbol(3, standard == kStdSvgwW3 ? L"A" : L"r");
      const CString unit = vxUnits::getUnitLabel(usVolumenStrom_ls());
      CString line;
      if (standard == kStdSvgwW3 && taken + left > 0.0) {
        // One loading unit corresponds to 0.1 l/s, that is 0.0001 m³/s, so the flow is multiplied
        // by 10000: 0.0012 m³/s gives LU = 12. The line counts considered and ignored flows
        // together and is left out when both are zero.
        line.Format(L"LU = %.0f (%s)\n", (taken + left) * 10000.0, ::Translate(L"Loading Unit").GetString());
        tip += line;
      }
      const struct {
        double flow;
        const wchar_t* label;
      } parts[] = {{taken, L"berücksichtigt"}, {left, L"nicht berücksichtigt"}};
      for (const auto& part : parts) {
        // Parts without a flow get no line. If all parts are zero the tip stays empty, and the end
        // of the function then reports that there is none.
        if (part.flow <= 0.0) continue;
        line.Format(L"%s = %s %s (%s)\n", symbol.GetString(), TwzFlow(part.flow).GetString(), unit.GetString(),
                    ::Translate(part.label).GetString());
        tip += line;
      }
      if (fire > 0.0) {
        line.Format(L"Q(LW) = %s %s (%s)\n", TwzFlow(fire).GetString(), unit.GetString(),
                    ::Translate(L"Löschwasser").GetString());
        tip += line;
      }
      tip.TrimRight(L"\n");
    } else if (!isCirculationMode() && standard == kStdDin1988_300 && nm.nCol == 7) {
      // Where the peak flow came from: the usage units, the comparison with the building curve, or the curve.
      const double unitFlow = TwzFlowsOf(s, m_stage).sumPeakFlowBound();
      // The index says how the peak flow was found: 0 or more means a usage unit, -1 a comparison
      // with the building curve. Both texts also need a flow above zero from the units; in all
      // other cases the building curve is named.
      const int32_t source = s.getNutzungseinheitIndex();
      if (source >= 0 && unitFlow > 0.0)
        tip = ::Translate(L"Ermittlung Spitzendurchfluss:\nNach Nutzungseinheit");
      else if (source == -1 && unitFlow > 0.0)
        tip = ::Translate(L"Ermittlung Spitzendurchfluss:\nVergleich zwischen Gebäudekurve und Nutzungseinheit");
      else
        tip = ::Translate(L"Ermittlung Spitzendurchfluss:\nNach Gebäudekurve");
      // The flow of the usage units is added as a line of its own unless the index is -2. With
      // index -1 and 0.0004 m³/s, the comparison text is followed by Q(NE) with 0.4 in l/s.
      if (source != -2 && unitFlow > 0.0) {
        CString line;
        line.Format(L"%s\nQ(NE) = %s %s", tip.GetString(), TwzFlow(unitFlow).GetString(),
                    vxUnits::getUnitLabel(usVolumenStrom_ls()).GetString());
        tip = line;
      }
    } else if (!isCirculationMode() && standard == kStdVewin && nm.nCol == 5) {
      const FluxContainer& flows = TwzFlowsOf(s, m_stage);
      CString line;
      line.Format(L"TE = %.2f\nSE = %.2f\n", flows.sumNlQuadraticUnits(0), flows.sumNlQuarticUnits());
      tip = line;
      line.Format(
          L"CV = %s\nBSH = %s",
          vxUnits::base2TargetStringLabeled(flows.sumContinuousFlow(0) * 1000.0, usVolumenStrom_ls()).GetString(),
          vxUnits::base2TargetStringLabeled(flows.getLoeschwasserFlow() * 1000.0, usVolumenStrom_ls()).GetString());
      tip += line;
    } else if (!isCirculationMode() && IsUsNorm(standard) && nm.nCol == 6) {
      tip = ::Translate(L"T: Total");
    }
  } else {
    if (nm.nRow < 0 || nm.nRow >= static_cast<int>(m_lists.components.size())) return false;
    vxNetBauteil& c = *m_lists.components[size_t(nm.nRow)];
    if (nm.nCol == 0 || nm.nCol == 1) {
      tip.Format(::Translate(L"Bauteil %d"), c.getNumber());
      location(c.getTeilstrecke(), L"\r\n", tip);
    }
  }
  // An empty tip is reported as no tip, and the value is left untouched. Cells without a branch
  // above end here.
  if (tip.IsEmpty()) return false;
  nm.pValue->SetText(tip);
  return true;
}

void vxTWZCalculationDlg::AnswerUnitMenu(UINT grid, int column) {
  if (vxUnitSetting* unit = UnitOfColumn(grid, column)) {
    if (vxUnits::doVxUnitContextMenu(unit, this, CPoint(-1, -1), 1)) {
      // The headers contain the unit label as text, so the columns have to be rebuilt before the
      // refresh; a refresh alone would put converted values under the old label. The model keeps
      // its base units and needs no new calculation.
      RebuildDialog();
      RefreshAll(false);
    }
  }
}

// ---- fixing and releasing all sections

void vxTWZCalculationDlg::FixOrReleaseTeilstrecken() {
  if (!m_anlage) return;
  // The sections are gathered into one list first, so counting and changing work on the same set.
  // A circulation installation contributes its circulation sections only, any other its normal and
  // its ring sections.
  std::vector<vxNetTeilstrecke*> sections;
  if (auto* zirk = dynamic_cast<vxZirkAnlage*>(m_anlage)) {
    for (INT_PTR i = 0; i < zirk->getZirkTeilstrecken().GetSize(); ++i)
      sections.push_back(zirk->getZirkTeilstrecken()[i]);
  } else {
    for (vxNetTeilstreckeArray* list : {&m_anlage->getTeilstrecken(), &m_anlage->getRingTeilstrecken()})
      for (INT_PTR i = 0; i < list->GetSize(); ++i) sections.push_back((*list)[i]);
  }
  size_t fixed = 0;
  for (const vxNetTeilstrecke* s : sections)
    if (s->getDimension().set) ++fixed;
  // The count decides the action: of 10 sections, 10 fixed means release and none fixed means fix,
  // both without a question. With 3 fixed the user is asked. An empty list counts as fix, but the
  // loop then has nothing to do.
  int answer = 0;  // 0 fix, 1 release, 2 cancel
  if (!sections.empty() && fixed == sections.size())
    answer = 1;
  else if (fixed > 0)
    answer = RunDimDlg(this);
  if (answer == 0 || answer == 1) {
    // All changes of one press run inside one transaction, whose object lives until the end of
    // this block. The grids are redrawn after that, when the transaction has ended.
    CProjectTransaction transaction(kTransactionCommit, true);
    for (vxNetTeilstrecke* s : sections) {
      // Fixing keeps the present DN and only marks it, and sections already fixed are skipped.
      // Releasing clears the mark on every section. With 3 of 10 fixed, the answer 0 therefore
      // touches 7 sections and the answer 1 all 10.
      if (answer == 0 && !s->getDimension().set)
        s->setDimension(s->getDimension().DN, false);
      else if (answer == 1)
        s->clearDimensionFlag();
      else
        continue;
      // Reached only for a section that was handled above, so a run in which every section was
      // skipped leaves the network state as it was.
      if (TwgSettings()) TwgSettings()->lowerNetworkState(1);
    }
  }
  UpdateData(FALSE);
  m_gridTs.Redraw();
  m_gridBt.Redraw();
  RefreshAll(true);
}
