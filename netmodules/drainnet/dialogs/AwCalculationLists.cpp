// The three lists of the drainage calculation dialog: the column sets by mode and standard, the
// cells, marks and tooltips answered on demand, the row selection, select-and-show, and the edits
// of the section and ventilation-section cells.
#include <cfloat>
#include <cmath>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FormattedText.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/PfeilSettings.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwCalculationDlg.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/AwSectionDialogs.h"
#include "drainnet/AwUtilities.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// These bits serve twice: as column styles in SetupColumns() and, for kReadOnly and kByHand, as
// flags set on a single cell while it is being answered.
constexpr DWORD kReadOnly = 0x08000000;
constexpr DWORD kHidden = 0x400;
constexpr DWORD kNumber = 0x4000;
constexpr DWORD kByHand = 0x00400000;
// The mark for "no height given". Readers test with a strict >, so the value itself counts as none
// and shows as an empty cell; the edits write it to take a given height back.
constexpr double kNoHeight = -3.4028235e38;

// Without a configuration the state counts as 0, which GetTeilstreckeCell() treats like any other
// state below 2: results are stale.
int State() { return GetAwConfig() ? GetAwConfig()->netState : 0; }
// Only ever lowers: a state of 3 or 2 becomes 1, while 0 and 1 stay, so an edit cannot lift a
// network that stands below 1. Called after a successful write, not before it.
void LowerState() {
  if (C12056Config* c = GetAwConfig(); c && c->netState > 1) c->netState = 1;
}
bool Sp30() { return GetAwConfig() && GetAwConfig()->verfahren == 3; }

CString T(const wchar_t* text) { return ModuleTranslate(text); }
CString FormatPar(const CString& pattern, std::initializer_list<FmtPar> args) {
  return FormatTextList(pattern.GetString(), args);
}
vxNetTeilstrecke* FirstSection(const vxNetFliessweg* path) { return path ? path->getTeilstreckeAt(0) : nullptr; }
// The unit becomes the second line of the column header. A null unit gives the translated text
// alone, without a line break.
CString Title(const wchar_t* text, const wchar_t* unit) {
  return unit ? T(text) + L"\n" + vxTranslation::TranslateUnits(unit) : T(text);
}
// Sets one character, given by its code, in front of a text that is already translated, so the
// translation key stays free of it. Calls nest: Greek(0x3A3, Greek(0x3B6, "")) gives the two
// letters Σζ.
CString Greek(wchar_t letter, const CString& rest) {
  CString text;
  text.Format(L"%c", letter);
  return text + rest;
}

// One column of a grid. Its position in the vector is the column number that the cell, tooltip and
// edit methods switch on, so inserting or moving an entry means renumbering their cases.
struct Column {
  int kind;
  CString title;
  const wchar_t* format;
  int width;
  DWORD style;
};

// Replaces the whole column set of a grid. Hidden columns are still added and merely made
// invisible afterwards, which keeps the column numbers the same for every standard. The row
// selection is cleared at the end; SelectCurrentRows() sets it again.
void AddColumns(CVxGridCtrl& grid, const std::vector<Column>& columns, const std::vector<COLORREF>& colors) {
  grid.ClearColumns();
  for (const Column& c : columns) grid.AddColumn(c.kind, c.title, c.format, c.width, c.style);
  grid.EndColumnSetup();
  for (size_t i = 0; i < columns.size(); ++i)
    grid.SetColVisible(static_cast<int>(i), (columns[i].style & kHidden) ? FALSE : TRUE);
  grid.SetBkColor(RGB(255, 255, 255));
  grid.SetRowColors(colors);
  grid.Redraw();
  grid.SelectRow(-1);
}

// The abbreviation of the medium bits: waste, rain, mixed, vent, pressure line.
CString MediumText(int medium) {
  // The mask drops any further bits the medium carries, so they cannot disturb the lookup of the
  // abbreviation.
  return GetMediumKuerzel(medium & (AW_MED_MISCH | AW_MED_LUEFTUNG | AW_MED_DRUCKLEITUNG));
}
// Tests a single bit, as the medium may carry others beside it.
bool IsPressureLine(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_DRUCKLEITUNG) != 0; }
// A section without a pipe has nothing whose length, height or DN could be set: the gravity list
// makes these three cells read-only when this is false.
bool HoldsPipe(const vxNetTeilstrecke* s) {
  for (vxNetBauteil* c : s->getBauteile())
    if (c && c->isRohr()) return true;
  return false;
}
bool LengthFixed(const vxNetTeilstrecke* s) { return s->hasFixedLength(); }

// The choice text of a cell: the value, "|-", then "|" and each choice.
CString Choices(const CString& value, const CString& barList) { return value + L"|-" + barList; }

// The slope choices, the same for every cell: made once.
const CString& SlopeChoices() {
  // Fetched when the first slope cell is asked for and kept until the program ends; a later change
  // in what GetGefaelleListe() returns does not reach the cells.
  static const CString list = GetGefaelleListe();
  return list;
}

CString DnText(const vxNetTeilstrecke* s) {
  CString text;
  text.Format(L"%d", s->getNennweite());
  return text;
}
// Gives empty text instead of the huge negative mark when the section has no height difference.
CString HeightText(const vxNetTeilstrecke* s) {
  const double h = s->getHeightDifference();
  return h > kNoHeight ? FormattedNumber(L"%.2f", h) : CString();
}

// The section's ventilation kind by its name; 0 for none.
int LueftungsartOf(const CString& name) {
  // The reverse of GetLueftungsartName(): it asks for the name of each kind from 1 to 10 and takes
  // the first exact match. The caller must pass the text already trimmed, as TextOf() returns it.
  for (int kind = 1; kind <= 10; ++kind)
    if (GetLueftungsartName(kind) == name) return kind;
  return 0;
}

// Text as a number with a decimal point or comma: false for anything else.
bool TextNumber(const CVxGridValue& value, double& number) {
  // A cell may deliver a real, an integer or text. Infinities and NaN are refused in the real and
  // the text form, so a true result means a finite number.
  if (value.GetKind() == CVxGridValue::Real) {
    number = value.GetReal();
    return std::isfinite(number);
  }
  if (value.GetKind() == CVxGridValue::Int) {
    number = value.GetInt();
    return true;
  }
  CString text = value.GetText();
  text.Trim();
  // "2,50" is read as 2.5. A text with a thousands point such as "1.234,5" turns into "1.234.5",
  // where the conversion stops at the second point, and is refused below.
  text.Replace(L',', L'.');
  // Empty text has to be caught here: wcstod would give 0 and stop at the terminator, which the
  // test below would accept as a typed zero.
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  number = std::wcstod(text.GetString(), &end);
  // The whole text must be used up, so "12 m" is refused rather than read as 12.
  return end && *end == 0 && std::isfinite(number);
}

// Brings a cell value of any kind into plain text, so that the edit methods compare and parse one
// form only.
CString TextOf(const CVxGridValue& value) {
  if (value.GetKind() == CVxGridValue::Real) return FormattedNumber(L"%g", value.GetReal());
  if (value.GetKind() == CVxGridValue::Int) {
    CString t;
    t.Format(L"%d", value.GetInt());
    return t;
  }
  CString text = value.GetText();
  // A choice's text: the value before its explanation in brackets.
  if (const int bracket = text.Find(L'('); bracket > 0) text = text.Left(bracket);
  // Trimmed after the cut, because the blank before the bracket remains: "100 (x)" becomes "100 "
  // and then "100". A text that begins with a bracket is not cut at all.
  text.Trim();
  return text;
}

CString SectionName(const vxNetTeilstrecke* s) {
  CString naming;
  return FormatTsBenennung(naming, s->getSettings(), false, false);
}

}  // namespace

// Sections with the same dimension table share one choice text, built from the first section
// asked. The table's address is only the key. An entry is not renewed here, so a table whose sizes
// change at the same address needs its entry removed first. The lists ask for this text per cell,
// hence the cache.
const CString& vxAWCalculationDlg::DnChoices(const vxNetTeilstrecke* section) {
  const void* table = section->getDimTab();
  auto it = m_dnChoices.find(table);
  if (it == m_dnChoices.end()) it = m_dnChoices.emplace(table, section->getDnListText()).first;
  return it->second;
}

// ---- columns

void vxAWCalculationDlg::SetupColumns() {
  // Builds the columns of all three grids for siphonic (1) or gravity (0) mode. The mode stored at
  // the end decides how the cell, tooltip, selection and edit methods read a column number, so it
  // must match the columns that are set up.
  const int mode = isSiphonicMode() ? 1 : 0;
  // The standard and the number of roof areas are looked at only past this line. A change of
  // either within the same mode rebuilds nothing unless m_columnMode is changed first.
  if (m_columnMode == mode) return;
  // The leading bar is added because Choices() joins "|-" and the list without a separator: the
  // cell text becomes value, "|-", "|" and the first choice.
  m_typeChoices = L"|" + GetLeitungstypKuerzelList();
  m_ventChoices = GetLueftungsartList();
  const bool sp = Sp30();
  const CString rain = T(L"@Kuerzel Regenwasser@R");
  // The three usual styles: plain read-only text, a read-only number, and an editable number.
  const DWORD ro = kReadOnly, num = kNumber | kReadOnly, ed = kNumber;
  if (mode == 1) {
    // Length and drained area only when the network has roof areas or gutters.
    const DWORD roofs =
        GetNetContainer() && GetNetContainer()->getDachflaechenArray().GetSize() > 0 ? num : num | kHidden;
    // Columns 0 to 8 as answered by the siphonic branch of GetFliesswegCell(). Length and area are
    // hidden rather than left out, so the flow stays column 5 with or without roofs.
    AddColumns(m_gridFw,
               {{VXGT_TEXT, L"", nullptr, 4, ro},
                {VXGT_INT, T(L"Nr."), nullptr, 6, num},
                {VXGT_TEXT, T(L"Ablauf/ Dachfläche"), nullptr, 50, ro},
                {VXGT_REAL, Title(L"@Länge@L", L"m"), L"%.1f", 15, roofs},
                {VXGT_REAL, Title(L"@Fläche@A", L"m²"), L"%.1f", 15, roofs},
                {VXGT_TEXT, Title(L"@Volumenstrom@Qr", L"l/s"), nullptr, 20, num},
                {VXGT_REAL, Greek(0x394, Title(L"@Druck verfügbar@pVerf", L"mbar")), L"%.1f", 15, num},
                {VXGT_REAL, Greek(0x394, Title(L"@Druckverlust@pGes", L"mbar")), L"%.1f", 15, num},
                {VXGT_REAL, Greek(0x394, Title(L"@Druckverlust@pRest", L"mbar")), L"%.1f", 15, num}},
               m_colorTable);
    // Columns 0 to 13. Length, height and DN stand at 3, 4 and 5 just as in the gravity set below,
    // which lets EditSectionCell() serve both modes with the same cases. The loss columns are text
    // because relief sections leave them blank.
    AddColumns(m_gridTs,
               {{VXGT_TEXT, L"", nullptr, 4, ro},
                {VXGT_INT, T(L"Nr."), nullptr, 8, num},
                {VXGT_TEXT, T(L"@Leitungstyp@Typ"), nullptr, 8, ro},
                {VXGT_REAL, Title(L"@Länge@L", L"m"), L"%.2f", 15, ed},
                {VXGT_TEXT, Title(L"@Höhe@H", L"m"), nullptr, 15, ed},
                {VXGT_TEXT, T(L"@Nennweite@DN"), nullptr, 15, ed},
                {VXGT_REAL, Title(L"@Volumenstrom@Qr", L"l/s"), L"%.1f", 20, num},
                {VXGT_REAL, Title(L"@Geschwindigkeit@w", L"m/s"), nullptr, 15, num},
                {VXGT_TEXT, Title(L"@Druckgefälle@R", L"mbar/m"), nullptr, 15, num},
                {VXGT_TEXT, Greek(0x3A3, Greek(0x3B6, CString())), nullptr, 10, num},
                {VXGT_TEXT, Title(L"@Druckverlust@Z", L"mbar"), nullptr, 15, num},
                {VXGT_TEXT, Title(L"@Druckverlust@R·L", L"mbar"), nullptr, 15, num},
                {VXGT_TEXT, Greek(0x394, Title(L"@Druckverlust@pGes", L"mbar")), nullptr, 20, num},
                {VXGT_TEXT, Title(L"@Druckverlust@pStat", L"mbar"), nullptr, 20, num}},
               m_colorTable);
    // In this mode the third list shows the components of a section. It has no medium column in
    // front, so the number is column 0 here but column 1 in the other lists. Every column is
    // read-only, in line with EditVentCell() ignoring this mode.
    AddColumns(m_gridBt,
               {{VXGT_INT, T(L"Nr."), nullptr, 6, num},
                {VXGT_TEXT, T(L"Name"), nullptr, 30, ro},
                {VXGT_REAL, Title(L"@Länge@L", L"m"), nullptr, 10, num},
                {VXGT_TEXT, T(L"@Nennweite@DN"), nullptr, 10, num},
                {VXGT_REAL, Title(L"@Volumenstrom@Qr", L"l/s"), L"%.1f", 10, num},
                {VXGT_REAL, Title(L"@Geschwindigkeit@w", L"m/s"), nullptr, 10, num},
                {VXGT_TEXT, Title(L"@Druckgefälle@R", L"mbar/m"), nullptr, 10, num},
                {VXGT_TEXT, Greek(0x3B6, CString()), nullptr, 8, num},
                {VXGT_TEXT, Title(L"@Druckverlust@Z", L"mbar"), nullptr, 10, num},
                {VXGT_TEXT, Title(L"@Druckverlust@R·L", L"mbar"), nullptr, 10, num},
                {VXGT_TEXT, Greek(0x394, Title(L"@Druckverlust@pGes", L"mbar")), nullptr, 10, num}},
               m_colorTable);
  } else {
    // Two opposite styles: with method 3, U, N, P and alpha are visible and the columns marked
    // notSp are hidden; with any other method it is the reverse. Both sets are present in the grid
    // either way.
    const DWORD spOnly = sp ? num : num | kHidden, notSp = sp ? num | kHidden : num;
    // Columns 0 to 8 of the gravity flow paths; 3 to 8 are read from the data of the path's start
    // component.
    AddColumns(m_gridFw,
               {{VXGT_TEXT, L"", nullptr, 5, ro},
                {VXGT_INT, T(L"Nr."), nullptr, 10, num},
                {VXGT_TEXT, T(L"Name"), nullptr, 60, ro},
                {VXGT_REAL, Title(sp ? L"@Volumenstrom@Q0" : L"@Volumenstrom@DU", L"l/s"), L"%.1f", 15, num},
                {VXGT_REAL, Title(L"@Volumenstrom@Qc", L"l/s"), L"%.1f", 15, num},
                {VXGT_REAL, Title(L"@Fläche@A", L"m²"), L"%.1f", 15, num},
                {VXGT_REAL, Title(L"@Volumenstrom@Qr", L"l/s"), L"%.1f", 15, num},
                {VXGT_REAL, T(L"@Beiwert@C"), L"%.1f", 15, num},
                {VXGT_INT, T(L"@Nennweite@DN"), nullptr, 15, num}},
               m_colorTable);
    // Columns 0 to 20. Columns 11 and 12 stay visible under both standards but change title and
    // meaning; GetTeilstreckeCell() chooses their values by the same Sp30() test.
    AddColumns(m_gridTs,
               {{VXGT_TEXT, L"", nullptr, 4, ro},
                {VXGT_INT, T(L"Nr."), nullptr, 6, num},
                {VXGT_TEXT, T(L"@Leitungstyp@Typ"), nullptr, 12, ed},
                {VXGT_REAL, Title(L"@Länge@L", L"m"), L"%.2f", 15, ed},
                {VXGT_TEXT, Title(L"@Höhe@H", L"m"), nullptr, 15, ed},
                {VXGT_TEXT, T(L"@Nennweite@DN"), nullptr, 20, ed},
                {VXGT_REAL, Title(sp ? L"@Volumenstrom@Q0" : L"@Volumenstrom@DU", L"l/s"), L"%.1f", 15, notSp},
                {VXGT_INT, L"U", nullptr, 15, spOnly},
                {VXGT_INT, L"N", nullptr, 15, spOnly},
                {VXGT_REAL, L"P", L"%.4f", 18, spOnly},
                {VXGT_REAL, Greek(0x3B1, CString()), L"%.4f", 18, spOnly},
                {VXGT_REAL, Title(sp ? L"@Volumenstrom@Qs" : L"@Volumenstrom@Qww", L"l/s"), L"%.1f", 15, num},
                {VXGT_REAL, Title(sp ? L"@Volumenstrom@Qs(L)" : L"@Volumenstrom@Qp", L"l/s"), L"%.1f", 15, num},
                {VXGT_REAL, Title(L"@Volumenstrom@Qc", L"l/s"), L"%.1f", 15, notSp},
                {VXGT_REAL, Title(L"@Volumenstrom@Qtot", L"l/s"), L"%.1f", 15, notSp},
                {VXGT_REAL, Title(L"@Fläche@A", L"m²"), L"%.1f", 15, num},
                {VXGT_REAL, Title(L"@Volumenstrom@Qr", L"l/s"), L"%.1f", 15, num},
                {VXGT_REAL, Title(L"@Volumenstrom@Qm", L"l/s"), L"%.1f", 15, num},
                {VXGT_TEXT, Title(L"@Gefälle@J", L"cm/m"), nullptr, 15, ed},
                {VXGT_REAL, Title(L"@Füllgrad@h/d", L"%"), L"%.0f", 15, num},
                {VXGT_REAL, Title(L"@Geschwindigkeit@w", L"m/s"), L"%.2f", 15, num}},
               m_colorTable);
    // In gravity mode the third list shows ventilation sections instead of components, with the
    // medium column in front again.
    AddColumns(m_gridBt,
               {{VXGT_TEXT, L"", nullptr, 4, ro},
                {VXGT_INT, T(L"Nr."), nullptr, 6, num},
                {VXGT_TEXT, T(L"@Leitungstyp@Typ"), nullptr, 80, ro},
                {VXGT_REAL, Title(L"@Länge@L", L"m"), L"%.2f", 10, ed},
                {VXGT_TEXT, Title(L"@Höhe@H", L"m"), nullptr, 10, ed},
                {VXGT_TEXT, T(L"@Nennweite@DN"), nullptr, 10, ro}},
               m_colorTable);
  }
  // Stored after all three grids are set up; the next call with the same mode then returns at the
  // top.
  m_columnMode = mode;
}

// ---- rows

vxNetFliessweg* vxAWCalculationDlg::PathAt(int row) const {
  // Only the lower bound is checked here, as a grid without a selection works with row -1; the
  // upper end is left to the installation.
  return m_anlage && row >= 0 ? m_anlage->getFliesswegAt(row) : nullptr;
}

// The rows come from the whole installation when the sections' list stands alone, otherwise from
// the current flow path. The search loops count upwards until this returns null, so null has to
// mean the end of the list.
vxNetTeilstrecke* vxAWCalculationDlg::SectionAt(int row) const {
  if (row < 0) return nullptr;
  if (m_listMode == kSectionsOnly) {
    if (!m_anlage || row >= m_anlage->getTeilstrecken().GetSize()) return nullptr;
    return m_anlage->getTeilstrecken()[row];
  }
  return m_fliessweg ? m_fliessweg->getTeilstreckeAt(row) : nullptr;
}

// The rows are all ventilation sections of the installation when the third list stands alone,
// otherwise those belonging to the current section. As in SectionAt(), null ends the search loops.
vxNetTeilstrecke* vxAWCalculationDlg::VentAt(int row) const {
  if (row < 0) return nullptr;
  if (m_listMode == kComponentsOnly) {
    if (!m_anlage || row >= m_anlage->getLuTeilstrecken().GetSize()) return nullptr;
    return m_anlage->getLuTeilstrecken()[row];
  }
  // The ventilation sections that ventilate the current section: its ventilation flow path's.
  vxNetTeilstrecke* vent = m_teilstrecke ? m_teilstrecke->getLueftungsLink() : nullptr;
  // A ventilation section that lies on a flow path brings the whole path into the list. Without a
  // path it is the only row, so row 1 already gives null.
  vxNetFliessweg* path = vent ? vent->getFliessweg() : nullptr;
  if (path) return path->getTeilstreckeAt(row);
  return row == 0 ? vent : nullptr;
}

// The same choice for components: the installation's array in the list of its own, else the
// components of the current section. Depends on m_teilstrecke, so the rows change whenever the
// current section does.
vxNetBauteil* vxAWCalculationDlg::ComponentAt(int row) const {
  if (row < 0) return nullptr;
  if (m_listMode == kComponentsOnly) {
    if (!m_anlage || row >= m_anlage->getBauteile().GetSize()) return nullptr;
    return m_anlage->getBauteile()[row];
  }
  return m_teilstrecke ? m_teilstrecke->getBauteilAt(row) : nullptr;
}

// ---- cells

bool vxAWCalculationDlg::GetFliesswegCell(VXGRIDNOTIFY& nm) {
  // A false return means there is no such row or column and the value was left alone; an entry
  // that merely has no value sets empty text and returns true.
  vxNetFliessweg* path = PathAt(nm.nRow);
  if (!path || !nm.pValue) return false;
  CVxGridValue& v = *nm.pValue;
  vxNetBauteil* start = path->getStartBauteil();
  if (m_columnMode == 1) {
    // Area, flow and the drain's name exist only for a path that starts at a pressure drain. Any
    // other start leaves d null and those cells blank.
    const bool drain = start && start->getTypeCode() == AW_DRUCKABLAUF;
    const CTsDaten* d = drain ? &start->getTsDaten() : nullptr;
    switch (nm.nCol) {
      case 0: v.SetText(T(L"@Kuerzel Regenwasser@R")); break;
      case 1: v.SetInt(path->getNumber()); break;
      case 2: {
        // "drain - roof" when a roof area or gutter took the drain.
        const auto* withRoof = drain ? dynamic_cast<const AwAblaufEx*>(start) : nullptr;
        // The cast gives null for a drain of the plain type, which then shows its ordinary display
        // name.
        v.SetText(withRoof ? withRoof->getNameWithRoofArea() : drain ? start->getDisplayName() : CString());
        break;
      }
      case 3: v.SetReal(path->getLength()); break;
      case 4:
        if (d)
          v.SetReal(d->rainArea);
        else
          v.SetText(CString());
        break;
      case 5:
        if (d) {
          CString text;
          const double capacity = d->qCombined;
          // The flow with its share of the capacity: 6 l/s of 12 l/s gives "6.0 ( 50%)", the
          // percentage padded to three places. A capacity of zero shows 0% instead of dividing by
          // it.
          text.Format(L"%.1f (%3.0f%%)", d->qr, capacity > 0 ? d->qr / capacity * 100.0 : 0.0);
          v.SetText(text);
        } else {
          v.SetText(CString());
        }
        break;
      // Pressures are held in Pa and shown in mbar, as the titles say: 25000 becomes 250.0. The
      // same division by 100 recurs in the loss columns of the other lists.
      case 6: v.SetReal(path->getAvailablePressure() / 100.0); break;
      case 7: v.SetReal(path->getTotalLoss() / 100.0); break;
      case 8: {
        const double rest = path->getReserve() / 100.0;
        // A remainder below 0.1 mbar counts as balanced. Without this, -4 Pa would be -0.04 mbar
        // and appear as "-0.0".
        v.SetReal(std::fabs(rest) < 0.1 ? 0.0 : rest);
        break;
      }
      default: return false;
    }
    // The critical flow path is the first: the installation keeps them longest first.
    if (nm.nRow == 0) nm.nRowColor = 3;
    return true;
  }
  switch (nm.nCol) {
    case 0: v.SetText(MediumText(path->getStartMedium())); break;
    case 1: v.SetInt(path->getNumber()); break;
    case 2: {
      CString name;
      if (start) {
        name = start->getName();
        // The name given to the component wins, except that an empty name and an AW_ABLAUF
        // component use the display name.
        if (name.IsEmpty() || start->getTypeCode() == AW_ABLAUF) name = start->getDisplayName();
      }
      v.SetText(name);
      break;
    }
    // The remaining columns all read the start component's data, so its absence is handled once
    // here, with blank cells.
    default: {
      if (!start) {
        v.SetText(CString());
        break;
      }
      const CTsDaten& d = start->getTsDaten();
      switch (nm.nCol) {
        case 3: v.SetReal(d.du); break;
        case 4: v.SetReal(d.qc); break;
        case 5: v.SetReal(d.rainArea); break;
        case 6: v.SetReal(d.qr); break;
        case 7: v.SetReal(d.abflusskennzahl); break;
        case 8: v.SetInt(d.dn); break;
        default: return false;
      }
    }
  }
  return true;
}

// The text, colour and read-only state of a cell of the sections' list, by its column; results shown
// as stale after an edit until the next calculation.
bool vxAWCalculationDlg::GetTeilstreckeCell(VXGRIDNOTIFY& nm) {
  // The lambdas below only add flags and never remove one: a cell can become read-only inside an
  // editable column, but a column set up as read-only stays so. byHand marks values that were
  // given rather than derived.
  vxNetTeilstrecke* s = SectionAt(nm.nRow);
  if (!s || !nm.pValue) return false;
  CVxGridValue& v = *nm.pValue;
  const CTsDaten& d = s->getTsDaten();
  const bool pressure = IsPressureLine(s);
  const bool pipe = HoldsPipe(s);
  const int type = s->getLeitungstyp();
  const auto readOnly = [&](bool on) {
    if (on) nm.nFlags |= kReadOnly;
  };
  const auto byHand = [&](bool on) {
    if (on) nm.nFlags |= kByHand;
  };
  // Results are stale after an edit until the next calculation: the row shows it.
  if (State() < 2) nm.nRowColor = 2;
  if (m_columnMode == 1) {
    const bool relief = s->isEntspannungsstrecke();
    // The component at the end of the section. When it is a pressure drain, the length and height
    // cells are closed for editing.
    const vxNetBauteil* last = s->getBauteilAt(s->getBauteilCount() - 1);
    const bool drainEnd = last && last->getTypeCode() == AW_DRUCKABLAUF;
    switch (nm.nCol) {
      case 0: v.SetText(T(L"@Kuerzel Regenwasser@R")); break;
      case 1: v.SetInt(s->getNumber()); break;
      case 2:
        v.SetText(GetLeitungstypKuerzel(type, s->getLage()));
        byHand(s->hasFixedLeitungstyp());
        // In siphonic mode the pipe type is shown only; EditSectionCell() ignores column 2 there
        // as well.
        readOnly(true);
        break;
      case 3:
        v.SetReal(s->getLength());
        readOnly(drainEnd);
        byHand(LengthFixed(s));
        break;
      case 4:
        v.SetText(HeightText(s));
        readOnly(drainEnd);
        byHand(s->isHeightDifferenceGiven());
        break;
      case 5:
        // With a DN of 100 the cell holds "100|-|" and the sizes. The "-" is a choice of its own:
        // EditSectionCell() takes it as the wish to drop the fixed DN.
        v.SetText(Choices(DnText(s), DnChoices(s)));
        byHand(s->hasFixedNennweite());
        break;
      case 6: v.SetReal(s->getVolumenstrom()); break;
      case 7: v.SetReal(s->getVelocity()); break;
      default: {
        // A relief section has no entries in the pressure loss columns, though its flow and
        // velocity above are still shown.
        if (relief) {
          v.SetText(CString());
          break;
        }
        switch (nm.nCol) {
          case 8: v.SetText(FormattedNumber(L"%.2f", s->getFrictionGradient() / 100.0)); break;
          case 9: {
            v.SetText(FormattedNumber(L"%.2f", s->getZetaSum()));
            bool bends = false;
            // One bend count other than zero is enough to mark the zeta sum as influenced by hand.
            for (int16_t b : s->getSettings().bends) bends = bends || b != 0;
            byHand(bends);
            break;
          }
          case 10: v.SetText(FormattedNumber(L"%.1f", s->getLocalLoss() / 100.0)); break;
          case 11: v.SetText(FormattedNumber(L"%.1f", s->getFrictionLoss() / 100.0)); break;
          // Friction and local loss are added before the conversion: 250 Pa and 150 Pa give 4.0
          // mbar. The static pressure is not part of it and has the next column.
          case 12: v.SetText(FormattedNumber(L"%.1f", (s->getFrictionLoss() + s->getLocalLoss()) / 100.0)); break;
          case 13: v.SetText(FormattedNumber(L"%.1f", s->getStaticFlowPressure() / 100.0)); break;
          default: return false;
        }
      }
    }
    return true;
  }
  const bool sp = Sp30();
  switch (nm.nCol) {
    case 0: v.SetText(MediumText(s->getMedium())); break;
    case 1: v.SetInt(s->getNumber()); break;
    case 2:
      if (pressure) {
        // A pressure line shows its own abbreviation in place of the pipe type and offers no
        // choices, since the type cannot be changed here.
        v.SetText(T(L"@Kuerzel Druckleitung@D"));
        readOnly(true);
      } else {
        v.SetText(Choices(GetLeitungstypKuerzel(type, s->getLage()), m_typeChoices));
      }
      byHand(s->hasFixedLeitungstyp());
      break;
    case 3:
      v.SetReal(s->getLength());
      readOnly(!pipe);
      byHand(LengthFixed(s));
      break;
    case 4:
      v.SetText(HeightText(s));
      readOnly(!pipe);
      byHand(s->isHeightDifferenceGiven());
      break;
    case 5:
      // Without a pipe the cell gets the bare DN, with no choice list to open.
      v.SetText(pipe ? Choices(DnText(s), DnChoices(s)) : DnText(s));
      readOnly(!pipe);
      byHand(s->hasFixedNennweite());
      break;
    case 6: v.SetReal(d.du); break;
    case 7: v.SetInt(d.consumers); break;
    case 8: v.SetInt(s->getFluxContainer().sumPartialFlux(8, 0)); break;
    case 9: v.SetReal(s->getSnipDaten().p); break;
    case 10: v.SetReal(s->getSnipDaten().alpha); break;
    case 11: {
      double q = pressure || d.qww <= 0.0f ? 0.0 : d.qww;
      // With method 3 the waste water flow appears in column 11 or in column 12, depending on the
      // type. For 2.5 l/s, type 3 or 7 shows 2.5 here and 0 in column 12; type 5 shows 0 here and
      // 2.5 there.
      if (sp && type != 3 && type != 7) q = 0.0;
      v.SetReal(q);
      break;
    }
    // With method 3, type 4 joins type 5 here, but only with a positive flow and not as a pressure
    // line. In the other methods the column holds the pump flow, which GetTeilstreckeTip()
    // explains.
    case 12:
      if (!sp)
        v.SetReal(d.qp);
      else
        v.SetReal((type == 5 || (type == 4 && d.qww > 0.0f && !pressure)) ? d.qww : 0.0);
      break;
    case 13: v.SetReal(d.qc); break;
    case 14: v.SetReal(d.qtot); break;
    // A pressure line shows no drained area, even if its data holds one.
    case 15: v.SetReal(pressure ? 0.0 : d.rainArea); break;
    case 16: v.SetReal(d.qr); break;
    case 17: v.SetReal(d.qm); break;
    case 18: {
      const double slope = s->getGefaelle();
      // The mark follows the slope given in the settings, not the effective slope shown in the
      // cell, which may have another source.
      byHand(s->getSettings().slope > 0.00001f);
      // The slope is a ratio and shown in cm/m: 0.02 becomes 2.00. The negated range test also
      // sends NaN to the blank branch. Pressure lines and type 3 have no slope to edit; case 18 of
      // EditSectionCell() refuses the same two.
      if (!(slope > 1e-10 && slope < 1.0) || pressure || type == 3) {
        v.SetText(CString());
        readOnly(true);
      } else {
        v.SetText(Choices(FormattedNumber(L"%.2f", slope * 100.0), SlopeChoices()));
      }
      break;
    }
    // The degree is a fraction, so 0.5 shows as 50. Tiny or negative values, as before any result
    // exists, show as plain 0.
    case 19: v.SetReal(d.fillingDegree > 0.00001f ? d.fillingDegree * 100.0 : 0.0); break;
    case 20: v.SetReal(d.velocity > 0.00001f ? d.velocity : 0.0); break;
    default: return false;
  }
  return true;
}

bool vxAWCalculationDlg::GetBauteilCell(VXGRIDNOTIFY& nm) {
  if (!nm.pValue) return false;
  CVxGridValue& v = *nm.pValue;
  // The third list has two contents. In siphonic mode a row is a component, from here to the
  // return; in gravity mode it is a ventilation section, handled below.
  if (m_columnMode == 1) {
    vxNetBauteil* c = ComponentAt(nm.nRow);
    if (!c) return false;
    vxNetTeilstrecke* s = c->getTeilstrecke();
    const bool relief = s && s->isEntspannungsstrecke();
    const CTsDaten& d = c->getTsDaten();
    switch (nm.nCol) {
      case 0: v.SetInt(c->getNumber()); break;
      case 1: {
        CString name = c->getDisplayName();
        // A display name may run over two lines, but the cell has one.
        name.Replace(L"\r\n", L" ");
        v.SetText(name);
        break;
      }
      case 2:
        // Components without an extent of their own get a blank cell rather than 0.
        if (c->getLength() > 0)
          v.SetReal(c->getLength());
        else
          v.SetText(CString());
        if (c->hasFixedLength()) nm.nFlags |= kByHand;
        break;
      case 3: {
        const int dn = d.dn;
        CString text;
        // Three cases: 100 shows "100", 0 shows the abbreviation for variable, and a negative DN
        // leaves the text empty.
        if (dn >= 1)
          text.Format(L"%d", dn);
        else if (dn == 0)
          text = T(L"@Variable@VAR");
        v.SetText(text);
        // The DN is fixed for a section as a whole, so the mark is taken from the section and not
        // from the component.
        if (s && s->hasFixedNennweite()) nm.nFlags |= kByHand;
        break;
      }
      case 4: v.SetReal(d.calcFlow); break;
      case 5: v.SetReal(d.velocity); break;
      default:
        // Blank loss columns for relief sections, as in the sections' list.
        if (relief) {
          v.SetText(CString());
          break;
        }
        switch (nm.nCol) {
          case 6: v.SetText(FormattedNumber(L"%.2f", d.frictionGradient / 100.0)); break;
          case 7: v.SetText(FormattedNumber(L"%.2f", d.zetaSum)); break;
          case 8: v.SetText(FormattedNumber(L"%.1f", d.localLoss / 100.0)); break;
          case 9: v.SetText(FormattedNumber(L"%.1f", d.frictionLoss / 100.0)); break;
          case 10: v.SetText(FormattedNumber(L"%.1f", (d.localLoss + d.frictionLoss) / 100.0)); break;
          default: return false;
        }
    }
    return true;
  }
  vxNetTeilstrecke* s = VentAt(nm.nRow);
  if (!s) return false;
  switch (nm.nCol) {
    case 0: v.SetText(T(L"@Kuerzel Lueftung@L")); break;
    case 1: v.SetInt(s->getNumber()); break;
    case 2:
      // The kind is shown by name, and EditVentCell() finds the number again by comparing names.
      // The text in front of the choices must therefore stay exactly what GetLueftungsartName()
      // returns.
      v.SetText(Choices(GetLueftungsartName(s->getLueftungsart()), m_ventChoices));
      if (s->hasFixedLueftungsart()) nm.nFlags |= kByHand;
      break;
    case 3:
      v.SetReal(s->getLength());
      if (LengthFixed(s)) nm.nFlags |= kByHand;
      break;
    case 4:
      v.SetText(HeightText(s));
      if (s->isHeightDifferenceGiven()) nm.nFlags |= kByHand;
      break;
    case 5:
      v.SetText(Choices(DnText(s), DnChoices(s)));
      if (s->hasFixedNennweite()) nm.nFlags |= kByHand;
      nm.nFlags |= kReadOnly;
      break;
    default: return false;
  }
  return true;
}

// ---- tooltips

bool vxAWCalculationDlg::GetFliesswegTip(VXGRIDNOTIFY& nm) {
  vxNetFliessweg* path = PathAt(nm.nRow);
  // Only the medium and number columns have a tooltip.
  if (!path || !nm.pValue || nm.nCol > 1) return false;
  CString text;
  text.Format(T(L"Fließweg %d"), path->getNumber());
  if (const vxNetTeilstrecke* first = path->getTeilstreckeAt(0)) text += L"\n" + SectionName(first);
  nm.pValue->SetText(text);
  return true;
}

// The text depends on the column. Columns 12 and 18 to 20 mean pump flow, slope, filling and
// velocity in the gravity set only, hence the test of the mode; in siphonic mode they fall through
// to the general text with number and naming.
bool vxAWCalculationDlg::GetTeilstreckeTip(VXGRIDNOTIFY& nm) {
  vxNetTeilstrecke* s = SectionAt(nm.nRow);
  if (!s || !nm.pValue) return false;
  CString head;
  head.Format(T(L"Teilstrecke %d"), s->getNumber());
  CString text;
  const bool gravity = m_columnMode == 0;
  const int type = s->getLeitungstyp();
  if (nm.nCol == 3 || nm.nCol == 4) {
    CString line;
    line.Format(T(L"Länge %.2f %s"), s->getLength(), L"m");
    text = head + L"\n" + line;
    // Without a height difference the line is left out, so the mark for "none" never appears as a
    // number.
    if (s->getHeightDifference() > kNoHeight) {
      line.Format(T(L"Höhe %.2f %s"), s->getHeightDifference(), L"m");
      text += L"\n" + line;
    }
  } else if (gravity && nm.nCol == 12) {
    // No pump flow, no tooltip.
    if (s->getTsDaten().qp <= 1e-6) return false;
    // The pumps upstream: one gives its flow; several their sum (the partial flows carry each pump
    // at its full share) and the largest single one.
    const FluxContainer& flux = s->getFluxContainer();
    // The sum exceeds the largest single flow only when more than one pump contributes. One pump
    // of 4.0 gives 4.0 for both and the short text; pumps of 4.0 and 2.0 give 6.0 against 4.0 and
    // the two-line text. The small margin keeps rounding from making one pump look like two.
    if (flux.sumFlow(AW_FLUX_PUMPE) > flux.maxFlow(AW_FLUX_PUMPE) + 1e-9)
      text = FormatPar(T(L"@Qp=Volumenstrom aus Pumpen@Summe gewichteter Qp: 1!%.1f"),
                       {FmtPar(flux.sumFlow(AW_FLUX_PUMPE))}) +
             L"\n" +
             FormatPar(T(L"@Qp=Volumenstrom aus Pumpen@Größter einzelner Qp: 1!%.1f"),
                       {FmtPar(flux.maxFlow(AW_FLUX_PUMPE))});
    else
      text = FormatPar(T(L"Qp (100%): 1!%.1f"), {FmtPar(static_cast<double>(s->getTsDaten().qp))});
  } else if (gravity && nm.nCol == 18) {
    const double slope = s->getGefaelle();
    // The same condition as for the cell: where no slope is shown there is no tooltip. It also
    // keeps the division 1 / slope below away from zero.
    if (!(slope > 1e-10 && slope < 1.0) || IsPressureLine(s) || type == 3) return false;
    // In these patterns the number before "!" picks the argument and the rest is its format. A
    // slope of 0.02 reads "2.00cm/m (1:50)" after the label.
    text = FormatPar(L"1!%s: 2!%.2f3!%s (1:4!%.0f)",
                     {FmtPar(T(L"Gefälle")), FmtPar(slope * 100.0), FmtPar(CString(L"cm/m")), FmtPar(1.0 / slope)});
  } else if (gravity && (nm.nCol == 19 || nm.nCol == 20)) {
    const double permitted = GetMaxFuellungsgrad(s);
    // A permitted filling of practically zero means there is no limit to report, and a dash is
    // shown for it.
    if (permitted < 0.00001) {
      text = L"-";
    } else {
      // Types 3 and 7 get only the permitted filling; for the others the actual one stands on the
      // line before.
      if (type != 3 && type != 7)
        text = FormatPar(T(L"Füllgrad ist: 1!%.1f%"), {FmtPar(GetFuellungsgradAmDurchfluss(s) * 100.0)}) + L"\n";
      text += FormatPar(T(L"Füllgrad max: 1!%.1f%"), {FmtPar(permitted * 100.0)});
    }
  } else {
    text = head + L"\n" + SectionName(s);
  }
  nm.pValue->SetText(text);
  return true;
}

bool vxAWCalculationDlg::GetBauteilTip(VXGRIDNOTIFY& nm) {
  // Only the siphonic third list has tooltips, again on the first two columns. In gravity mode its
  // rows are ventilation sections, which ComponentAt() would not find.
  if (!nm.pValue || nm.nCol > 1 || m_columnMode != 1) return false;
  vxNetBauteil* c = ComponentAt(nm.nRow);
  if (!c) return false;
  CString text;
  text.Format(T(L"Bauteil %d"), c->getNumber());
  if (const vxNetTeilstrecke* s = c->getTeilstrecke()) text += L"\n" + SectionName(s);
  nm.pValue->SetText(text);
  return true;
}

// ---- selection

void vxAWCalculationDlg::OnFliesswegSelected(int row) {
  vxNetFliessweg* path = PathAt(row);
  if (!path) return;
  // A new path makes the old section and component meaningless, so both move to the first of the
  // new path before SelectItems() checks and shows the three together.
  m_fliessweg = path;
  m_teilstrecke = FirstSection(path);
  m_bauteil = m_teilstrecke ? m_teilstrecke->getBauteilAt(0) : nullptr;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  // Uses the path of the clicked row and not m_fliessweg, which SelectItems() may have replaced.
  // Without a start component or a CAD interface the lists still change, only the arrow is
  // missing.
  if (vxNetBauteil* start = path->getStartBauteil(); start && CadInterface::Get()) {
    CadInterface::Get()->updateDisplay();
    CPfeilSettings().ShowAt(start->getPosition(), 45, -1);
  }
}

void vxAWCalculationDlg::OnTeilstreckeSelected(int row) {
  vxNetTeilstrecke* s = SectionAt(row);
  if (!s) return;
  m_teilstrecke = s;
  // The component has to belong to the section chosen, so it restarts at the first one; an empty
  // section may leave it null.
  m_bauteil = s->getBauteilAt(0);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  vxBasePoint3d point;
  // No arrow when the section cannot give a midpoint.
  if (s->getMidPoint(point) && CadInterface::Get()) {
    CadInterface::Get()->updateDisplay();
    CPfeilSettings().ShowAt(point, 45, -1);
  }
}

void vxAWCalculationDlg::OnBauteilSelected(int row) {
  if (m_columnMode == 1) {
    vxNetBauteil* c = ComponentAt(row);
    if (!c) return;
    m_bauteil = c;
    // In a list of its own the component may come from any section of the installation, so the
    // current section follows it: first the component's own, then the container's search. Only
    // without a container does the old section stay. With all lists shown, the component already
    // lies in the current section.
    if (m_listMode != kAllLists) {
      vxNetTeilstrecke* own = c->getTeilstrecke();
      m_teilstrecke = own ? own : (GetNetContainer() ? GetNetContainer()->getTeilstreckeOf(c) : m_teilstrecke);
    }
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
    if (CadInterface::Get()) {
      CadInterface::Get()->updateDisplay();
      CPfeilSettings().ShowAt(c->getMidPoint(), 45, -1);
    }
    return;
  }
  // In gravity mode the row is a ventilation section. Picking one changes neither the flow path
  // nor the section, so SelectItems() is not needed: the entry is remembered, its row marked and
  // the arrow shown.
  vxNetTeilstrecke* vent = m_listMode == kComponentsOnly || m_listMode == kAllLists ? VentAt(row) : nullptr;
  m_luTeilstrecke = vent;
  // A row without a ventilation section clears the selection instead of leaving the old one
  // marked.
  m_gridBt.SelectRow(vent ? row : -1);
  vxBasePoint3d point;
  if (vent && vent->getMidPoint(point) && CadInterface::Get()) CPfeilSettings().ShowAt(point, 45, -1);
}

// Finds the rows of the current entries by comparing pointers and marks them. An entry that is not
// in its list keeps row -1, which clears the selection there. It changes no current entry itself;
// SelectItems() has to make them consistent beforehand.
void vxAWCalculationDlg::SelectCurrentRows() {
  int pathRow = -1, sectionRow = -1, thirdRow = -1;
  if (m_anlage && m_fliessweg)
    for (INT_PTR i = 0; i < m_anlage->getFliesswege().GetSize(); ++i)
      if (m_anlage->getFliesswege()[i] == m_fliessweg) pathRow = static_cast<int>(i);
  for (int i = 0; SectionAt(i); ++i)
    if (SectionAt(i) == m_teilstrecke) {
      sectionRow = i;
      break;
    }
  // The third list is searched for what it currently shows: the component in siphonic mode, the
  // ventilation section in gravity mode.
  if (m_columnMode == 1) {
    for (int i = 0; ComponentAt(i); ++i)
      if (ComponentAt(i) == m_bauteil) {
        thirdRow = i;
        break;
      }
  } else {
    for (int i = 0; VentAt(i); ++i)
      if (VentAt(i) == m_luTeilstrecke) {
        thirdRow = i;
        break;
      }
  }
  // Only the grids that belong to the list mode are redrawn and marked; the others are left alone.
  const bool all = m_listMode == kAllLists;
  if (all || m_listMode == kPathsOnly) {
    m_gridFw.Redraw();
    m_gridFw.SelectRow(pathRow);
  }
  if (all || m_listMode == kSectionsOnly) {
    m_gridTs.Redraw();
    m_gridTs.SelectRow(sectionRow);
  }
  if (all || m_listMode == kComponentsOnly) {
    m_gridBt.Redraw();
    m_gridBt.SelectRow(thirdRow);
  }
}

// The one place where a selection is taken over and shown. Any argument may be null or not fit the
// others: the method first stores them, then replaces what is not in its list, and only then marks
// rows. The order matters, because SectionAt(), VentAt() and ComponentAt() answer from the very
// members being set.
void vxAWCalculationDlg::SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                                     vxNetBauteil* component) {
  vxNetContainer* net = GetNetContainer();
  UpdateModeControls();
  MarkReportButton();
  // A null installation stands for the container's current one. With no container either, the
  // dialog keeps the installation it had.
  if (installation) {
    m_anlage = installation;
    if (net) net->setCurrentAnlage(installation);
  } else if (net) {
    m_anlage = net->getCurrentAnlage();
  }
  // Has to be set before UpdateData(FALSE) at the end, which carries the bound members to the
  // controls.
  if (isSiphonicMode() && m_anlage) m_balance = m_anlage->isFullBalance() ? 1 : 0;
  m_fliessweg = path;
  m_teilstrecke = section;
  m_bauteil = component;
  // Comes before the checks below, since m_columnMode decides whether the third list is searched
  // for components or for ventilation sections.
  SetupColumns();
  RecomputeEccentricState();
  // Repeated after the call at the top, because the installation, the columns and the eccentric
  // state may have changed in between.
  UpdateModeControls();
  // The third list's current entry, the section, the flow path: each of its list.
  if (m_columnMode == 1) {
    // A component that is not among the rows gives way to the first row, or to null in an empty
    // list. This looks at the section as it was passed in; if that section is replaced further
    // down, the component is checked once more.
    bool held = false;
    for (int i = 0; ComponentAt(i) && !held; ++i) held = ComponentAt(i) == m_bauteil;
    if (!held) m_bauteil = ComponentAt(0);
  } else {
    bool held = false;
    for (int i = 0; VentAt(i) && !held; ++i) held = VentAt(i) == m_luTeilstrecke;
    if (!held) m_luTeilstrecke = VentAt(0);
  }
  // The path must belong to the installation; otherwise its first path is taken, or the
  // container's first when there is no installation.
  if (!m_anlage || !m_fliessweg || !m_anlage->containsFliessweg(m_fliessweg))
    m_fliessweg = m_anlage ? m_anlage->getFliesswegAt(0) : (net ? net->getFliesswegAt(0) : nullptr);
  bool inList = false;
  // Done after the path is settled, because with all lists shown the rows are the sections of that
  // path.
  for (int i = 0; SectionAt(i) && !inList; ++i) inList = SectionAt(i) == m_teilstrecke;
  if (!inList) {
    m_teilstrecke = FirstSection(m_fliessweg);
    // The replaced section may not hold the component found above; then its first component is
    // taken, so the two stay together.
    if (m_columnMode == 1 && m_teilstrecke && !m_teilstrecke->containsBauteil(m_bauteil))
      m_bauteil = m_teilstrecke->getBauteilAt(0);
  }
  // The dialog and the container must agree on the current installation before the lists and the
  // combo box are filled from it.
  if (net && m_anlage && net->getCurrentAnlage() != m_anlage) net->setCurrentAnlage(m_anlage);
  SelectCurrentRows();
  RefillAnlagenCombo();
  UpdateData(FALSE);
}

// ---- cell edits

// Takes a value typed into a cell of the sections' list into its section (pipe type, length, height
// difference, fixed DN); a refused write puts the section back as it was.
bool vxAWCalculationDlg::EditSectionCell(VXGRIDNOTIFY& nm) {
  // Every way out returns true, refused input included. A cell whose value was refused shows the
  // section's own value when it is next asked for.
  vxNetTeilstrecke* s = SectionAt(nm.nRow);
  if (!nm.pValue) return true;
  if (!s) return true;
  const CVxGridValue& value = *nm.pValue;
  const bool gravity = m_columnMode == 0;
  // A refused write puts the section back as it was before the edit.
  AwSectionWrite guard({s});
  // The write is the guard's, which already holds the section; the argument only makes the calls
  // readable. It may run twice in one edit, once for the typed value and once for the follow-up
  // the user agreed to.
  const auto Save = [&guard](vxNetTeilstrecke*) { return guard.write(); };
  switch (nm.nCol) {
    case 2: {
      if (!gravity) return true;
      // Takes the abbreviation as picked from the choices. A text that is not accepted ends the
      // edit without a write and without outdating the results.
      if (!s->setLeitungstyp(TextOf(value))) return true;
      if (!Save(s)) return true;
      // A pipe type is calculation input: the results are outdated.
      LowerState();
      return true;
    }
    case 3: {
      double length = 0.0;
      if (!TextNumber(value, length)) return true;
      // Zero passes on purpose: it takes the given length back, as the reset in the height case
      // does with setSectionLength(0.0).
      if (length < 0.0) {
        Say(L"Längen kleiner Null sind nicht zulässig!");
        return true;
      }
      // Read before the new length is set, for the comparison with the drawn height when the
      // length is taken back.
      const double before = s->getHeightDifference();
      s->setSectionLength(length);
      if (!Save(s)) return true;
      LowerState();
      if (length > 0.00001) {
        const double height = s->getHeightDifference();
        // A section cannot be shorter than its height difference. Typing 2.00 for a section with a
        // height of -3.00 leads to the question.
        if (std::fabs(height) > length) {
          const CString question = FormatPar(
              T(L"Die eingestellte Länge von 1!%.2fm dieser Teilstrecke unterschreitet ihre Höhe von 2!%.2fm.\nSoll "
                L"die Höhe auf 1!%.2fm eingestellt werden?"),
              {FmtPar(length), FmtPar(height)});
          if (::AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Keeps the direction of the section: with a length of 2.00 the height of -3.00
            // becomes -2.00, not 2.00. If the user declines, the length stays as typed.
            s->setSectionHeightDifference(height < 0 ? -length : length);
            if (!Save(s)) return true;
          }
        }
      } else if (std::fabs(before - s->getDrawnHeightDifference()) > 0.00001) {
        // Reached with a length of zero when the height still differs from the drawn one, so both
        // can go back to the drawing together.
        if (::AfxMessageBox(L"Soll auch die Höhe dieser Teilstrecke zurückgesetzt werden?",
                            MB_YESNO | MB_ICONQUESTION) == IDYES) {
          s->setSectionHeightDifference(kNoHeight);
          if (!Save(s)) return true;
        }
      }
      return true;
    }
    case 4: {
      CString text = TextOf(value);
      text.Replace(L',', L'.');
      // Empty text and the dash both take the given height back. Anything else goes through _wtof,
      // which reads the leading number and gives 0.0 where there is none.
      const double height = text.IsEmpty() || text == L"-" ? kNoHeight : _wtof(text);
      const double before = s->getHeightDifference();
      s->setSectionHeightDifference(height);
      if (!Save(s)) return true;
      LowerState();
      const double length = s->getLength();
      // Taking the height back, or entering the same value again, leads to the offer to reset the
      // length too, provided that it differs from the drawn one.
      if (height == before || height <= kNoHeight) {
        if (std::fabs(length - s->getDrawnLength()) > 0.00001 &&
            ::AfxMessageBox(L"Soll auch die Länge dieser Teilstrecke zurückgesetzt werden?",
                            MB_YESNO | MB_ICONQUESTION) == IDYES) {
          s->setSectionLength(0.0);
          if (!Save(s)) return true;
        }
      } else if (std::fabs(s->getHeightDifference()) > length) {
        // Read back from the section rather than taken from the input, so the question names the
        // height the section now has.
        const double now = s->getHeightDifference();
        const CString question = FormatPar(
            T(L"Die eingestellte Höhe von 1!%.2fm dieser Teilstrecke überschreitet ihre Länge von 2!%.2fm.\nSoll "
              L"die Länge auf 1!%.2fm eingestellt werden?"),
            {FmtPar(now), FmtPar(length)});
        if (::AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
          // The counterpart of the length case: here the length gives way. A height of -3.00 on a
          // length of 2.00 sets 3.00, without the sign, as a length cannot be negative.
          s->setSectionLength(std::fabs(now));
          if (!Save(s)) return true;
        }
      }
      return true;
    }
    case 5: {
      const CString text = TextOf(value);
      // The dash is the first entry of the choice list; like an emptied cell it drops the fixed
      // DN.
      if (text.IsEmpty() || text == L"-") {
        s->clearFixedNennweite();
      } else {
        const int dn = _wtoi(text);
        // Checked before anything is set, so an unavailable size leaves the section untouched, and
        // only sizes of the pipe system reach the narrowing to 16 bits below.
        if (!s->isDimensionAvailable(dn)) {
          Say(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
          return true;
        }
        s->setFixedNennweite(static_cast<int16_t>(dn), false);
      }
      if (!Save(s)) return true;
      LowerState();
      return true;
    }
    case 18: {
      // The same sections whose slope cell is blank and read-only.
      if (!gravity || IsPressureLine(s) || s->getLeitungstyp() == 3) return true;
      const double slope = ParseGefaelleText(TextOf(value));
      // Written as a negation so that NaN, for which every comparison is false, is refused along
      // with zero and negative slopes.
      if (!(slope > 0.0 && std::isfinite(slope))) return true;
      // This is the given slope that GetTeilstreckeCell() tests for the by-hand mark.
      s->getSettings().slope = static_cast<float>(slope);
      ApplyGefaelleDownstream(s, slope);
      if (!Save(s)) return true;
      LowerState();
      return true;
    }
    default: return true;
  }
}

bool vxAWCalculationDlg::EditVentCell(VXGRIDNOTIFY& nm) {
  // In siphonic mode the third list holds components, and VentAt() would give a section that is
  // not the one on the row.
  if (m_columnMode != 0) return true;
  vxNetTeilstrecke* s = VentAt(nm.nRow);
  if (!s || !nm.pValue) return true;
  const CVxGridValue& value = *nm.pValue;
  // The same pattern as in EditSectionCell(): the guard first, then the change, the write, and the
  // lowered state only after a successful write.
  AwSectionWrite guard({s});
  const auto Save = [&guard](vxNetTeilstrecke*) { return guard.write(); };
  switch (nm.nCol) {
    case 2: {
      const int kind = LueftungsartOf(TextOf(value));
      // A text that matches no ventilation kind changes nothing.
      if (kind <= 0) return true;
      s->getSettings().lueftungsart = static_cast<int16_t>(kind);
      if (!Save(s)) return true;
      LowerState();
      return true;
    }
    case 3: {
      double length = 0.0;
      if (!TextNumber(value, length)) return true;
      // Zero is let through here as well. Unlike in the sections' list, no question about the
      // height follows.
      if (length < 0.0) {
        Say(L"Längen kleiner Null sind nicht zulässig!");
        return true;
      }
      s->setSectionLength(length);
      if (!Save(s)) return true;
      LowerState();
      return true;
    }
    case 5: {
      const CString text = TextOf(value);
      if (text == L"-") {
        s->clearFixedNennweite();
      } else {
        const int dn = _wtoi(text);
        // As in the sections' list, the size is checked before the section is changed.
        if (!s->isDimensionAvailable(dn)) {
          Say(L"Diese Dimension ist im Rohrsystem nicht verfügbar!");
          return true;
        }
        s->setFixedNennweite(static_cast<int16_t>(dn), false);
      }
      if (!Save(s)) return true;
      LowerState();
      return true;
    }
    default: return true;
  }
}
