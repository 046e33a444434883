// The label values of a pipe section: its label-element table, the key table of its values and
// the section's label references.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/model/NetLabel.h>

#include "ModuleText.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/UsageUnitSums.h"
#include "potablenet/Standards.h"
#include "model/LabelKeys.h"
#include "sizing/PartialFlux.h"

namespace {

void AddRows(LabelInfoArmatur& table, std::initializer_list<LabelRow> rows) { AddLabelRows(table.items, rows); }

// Appends one table to the list and never clears it; the caller does that first. The calculation
// standard decides only which rows are offered here. The fillers in kSectionLabelRows do not look
// at the standard, so a key left out of this table still gets its value when an attribute asks for
// it.
void BuildSectionTable(CLabelInfoArmaturList& list, int standard) {
  LabelInfoArmatur& t = *list.addNew();
  t.caption = Translate(L"@Label-Element@Teilstrecke");
  // The same class type that fillLabelAttribute puts into its lookup key; the two have to change
  // together.
  t.classType = 1;
  // A row here only describes the label element. Its value comes from the row of kSectionLabelRows
  // with the same key, so a key added here without one there makes fillLabelAttribute return
  // false.
  AddRows(t, {{1, 0, L"VX_PW_LEG_TYPE_NAME", L"@Label@Leitungstyp"},
              {0, 0, L"VX_PW_FLUID_NAME", L"@Label@Bezeichnung des Mediums"},
              {1, 54, L"VX_PW_LEG_NUMBER", L"@Label@Teilstrecken-Nummer"},
              {1, 56, L"VX_PW_LEG_DN", L"@Label@Nennweite"},
              {1, 27, L"VX_PW_LEG_LENGTH", L"@Label@Länge"},
              {0, 29, L"VX_PW_LEG_HEIGHT", L"@Label@Höhe"},
              {0, 69, L"VX_PW_SURROUNDING_STOREYNAME", L"@Label Umgebungsdef@Geschossbezeichnung"},
              {0, 68, L"VX_PW_SURROUNDING_ROOMNAME", L"@Label Umgebungsdef@Raumbezeichnung"},
              {0, 70, L"VX_PW_SURROUNDING_PIPERUNNAME", L"@Label Umgebungsdef@Strangbezeichnung"}});
  if (standard == kStdSnip)
    AddRows(t, {{1, 60, L"VX_PW_NMBR_WATER_CONSUMERS", L"@Label@Anzahl Personen"},
                {1, 61, L"VX_PW_NMBR_TAPPING_POINTS", L"@Label@Anzahl Entnahmestellen"},
                {1, 62, L"VX_PW_COEFF_ALPHA", L"@Label@Koeffizient Alpha"},
                {1, 63, L"VX_PW_COEFF_PROBABILITY", L"@Label@Koeffizient Probabilität"}});
  if (standard == kStdVewin)
    AddRows(t, {{1, 2, L"VX_PW_LEG_TAPPING_UNIT", L"@Label@Zapfeinheit"},
                {1, 3, L"VX_PW_LEG_FLUSHING_UNIT", L"@Label@Spüleinheit"}});
  if (standard == kStdSvgwW3) AddRows(t, {{1, 1, L"VX_PW_LOADING_UNIT", L"@Label@LU (Belastungswert)"}});
  AddRows(t, {{0, 37, L"VX_PW_FLOWRATE_SUM_PWC", L"@Label@Summendurchfluss (PWC)"},
              {0, 38, L"VX_PW_FLOWRATE_SUM_PWH", L"@Label@Summendurchfluss (PWH)"},
              {0, 36, L"VX_PW_FLOWRATE_SUM", L"@Label@Summendurchfluss"},
              {0, 40, L"VX_PW_FLOWRATE_PWC_CONTINUOUS", L"@Label@Dauerdurchfluss (PWC)"},
              {0, 41, L"VX_PW_FLOWRATE_PWH_CONTINUOUS", L"@Label@Dauerdurchfluss (PWH)"},
              {0, 39, L"VX_PW_FLOWRATE_CONTINUOUS", L"@Label@Dauerdurchfluss"},
              {0, 42, L"VX_PW_FLOWRATE_FIREPROTECT", L"@Label@Durchfluss Löschwasser"},
              {0, 34, L"VX_PW_FLOWRATE_PEAK", L"@Label@Spitzendurchfluss"},
              {1, 35, L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", L"@Label@Spitzen- und Dauerdurchfluss"},
              {0, 15, L"VX_PW_VELOCITY", L"@Label@Fließgeschwindigkeit"},
              {0, 46, L"VX_PW_FLUID_VOLUME", L"@Label@Fluidvolumen"},
              {0, 14, L"VX_PW_PRESSURE_GRADIENT", L"@Label@R-Wert"},
              {0, 5, L"VX_PW_PRESSURE_DIFFERENCE_PIPE", L"@Label@Druckverluste aus Rohrreibung"},
              {0, 8, L"VX_PW_PRESSURE_DIFFERENCE_ZETA", L"@Label@Druckverluste durch Einzelwiderstände"},
              {0, 7, L"VX_PW_PRESSURE_DIFFERENCE_VALVE", L"@Label@Druckverluste in Apparaten"},
              {0, 6, L"VX_PW_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Gesamtdruckverlust"},
              {0, 52, L"VX_PW_LEG_DIAMETER_OUTER", L"@Label@Außendurchmesser"},
              {0, 51, L"VX_PW_LEG_DIAMETER_INNER", L"@Label@Innendurchmesser"},
              {0, 0, L"VX_PW_MATERIAL_DIMENSION_NAME", L"@Label@Material + Dimension"},
              {0, 0, L"VX_PW_DIMENSION_NAME", L"@Label@Dimensionsbezeichnung"},
              {0, 0, L"VX_PW_INSULATION_NAME", L"@Label@Iso-Material"},
              {0, 0, L"VX_PW_MATERIAL_DIMENSION_INSULATION_NAME", L"@Label@Material + Dimension + Iso-Material"},
              {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"},
              {0, 48, L"VX_PW_CIRC_TEMPERATURE_IN", L"@Label@Eintrittstemperatur"},
              {0, 49, L"VX_PW_CIRC_TEMPERATURE_OUT", L"@Label@Austrittstemperatur"},
              {0, 50, L"VX_PW_CIRC_KV_VALUE", L"@Label@Kv-Wert"},
              {0, 4, L"VX_PW_CIRC_PRESSURE_DIFFERENCE_THROTTLEVALVE", L"@Label@Druckverlust durch Regulierventile"},
              {0, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom (Zirkulation)"},
              {0, 59, L"VX_PW_PIPE_HEATLOSS", L"@Label@Wärmestrom Rohr"},
              {0, 59, L"VX_PW_PIPE_HEATLOSS_TD", L"@Label@Wärmestrom Rohr bei thermischer Desinfektion"},
              {0, 59, L"VX_PW_LEG_HEATLOSS", L"@Label@Wärmestrom Teilstrecke"},
              {0, 59, L"VX_PW_LEG_HEATLOSS_TD", L"@Label@Wärmestrom Teilstrecke bei thermischer Desinfektion"}});
  // A range test on the numeric values: every standard numbered from kStdUpc2015 through
  // kStdIpc2018 gets the fixture unit rows. A standard inserted between them gets the rows too,
  // and one numbered outside needs its own condition.
  if (standard >= kStdUpc2015 && standard <= kStdIpc2018)
    AddRows(t, {{0, 65, L"VX_PW_US_WSFU_TOTAL", L"@Label WSFU Total@Durchflusseinheit gesamt"},
                {0, 67, L"VX_PW_US_WSFU_COLD", L"@Label WFSU Cold@Durchflusseinheit kalt"},
                {0, 66, L"VX_PW_US_WSFU_HOT", L"@Label WFSU Hot@Durchflusseinheit heiss"}});
}

// Compares exactly, including case. A filler that serves several keys uses it to tell which one
// was asked, which works only where the row itself matches exactly.
bool Is(const vxAttribute& a, const wchar_t* key, const wchar_t* s1 = nullptr, const wchar_t* s2 = nullptr) {
  return a.key == key || (s1 && a.key == s1) || (s2 && a.key == s2);
}

// The default of display means "same as unit", so most callers name one unit. The flow rows pass
// both: unit 15002 for the value and 15003 as the unit displayed.
void Number(vxAttribute& a, double value, int unit, int precision, int display = 1000000) {
  // NaN and infinity become 0, so a value that could not be calculated never reaches a label as
  // such.
  a.setDouble(std::isfinite(value) ? value : 0.0, unit, precision);
  a.displayUnit = display == 1000000 ? unit : display;
  a.conversion = 1000000;
}

// Skips empty slots in the component list and gives null for a section without a pipe. Callers
// have to expect that null.
vxNetBauteil* FirstPipe(const vxNetTeilstrecke& section) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    vxNetBauteil* c = section.getBauteilAt(i);
    if (c && c->isRohr()) return c;
  }
  return nullptr;
}

// The pipe whose label is filled when it lies in the section, else the first pipe.
vxNetBauteil* LabelPipe(const vxNetTeilstrecke& section) {
  // Only the pipe heat loss row goes through this choice. The other pipe texts use the first pipe,
  // which SectionLabelValues already carries.
  vxNetBauteil* holder = GetSectionLabelPipe();
  return section.containsBauteil(holder) ? holder : FirstPipe(section);
}

// A number in the format, without its fraction when that is only zeros ("28.0" -> "28").
CString WithoutZeroFraction(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  // The format rounds before the fraction is examined, so 27.96 with "%.1f" becomes "28.0" and
  // then "28". The fraction goes only when its leading run of zeros is as long as the fraction
  // itself: "28.5" and "0.50" stay as they are, because "5" and "50" do not start with a zero.
  const int point = text.Find(L'.');
  if (point >= 0 && text.Mid(point + 1).SpanIncluding(L"0").GetLength() == text.GetLength() - point - 1)
    text = text.Left(point);
  return text;
}

// The pipe's table name with the outer diameter and the wall thickness of its table entry
// (mm); false without a table or entry.
struct PipeTableData {
  CString name;
  double outer = 0.0;
  double wall = 0.0;
};
// A null pipe is allowed, since the cast then gives null as it does for a component that is no
// TwRohr. The data is written only after all checks have passed, so on false it keeps its
// defaults.
bool GetPipeTableData(vxNetBauteil* pipe, PipeTableData& data) {
  const TwRohr* rohr = dynamic_cast<TwRohr*>(pipe);
  if (!rohr || !rohr->getDimTab()) return false;
  const SDim& entry = rohr->getTabellenEintrag();
  // An outer diameter of 0 or less counts as "no entry".
  if (entry.da <= 0.0) return false;
  data.name = rohr->getDimTabName();
  data.outer = entry.da;
  // The diameters differ by two walls: 28.0 outside and 25.0 inside give a wall of 1.5.
  data.wall = (entry.da - entry.di) / 2.0;
  return true;
}

// Fixture units shown: negative sums as 0.
double ShownUnits(double units) { return units > 0.0 ? units : 0.0; }

}  // namespace

// All sections share this one list. It is built on the first call and again when the calculation
// standard differs from the one it was built for, so rows taken from it must not be kept across a
// change of the standard. Without settings the standard is -1; builtFor starts at -2 so that even
// this case differs on the first call.
CLabelInfoArmaturList& vxNetTeilstrecke::getLabelElementTable() {
  static CLabelInfoArmaturList list(1);
  static int builtFor = -2;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : -1;
  if (standard != builtFor || list.GetSize() == 0) {
    // Has to come before the build, which only appends; otherwise the section table would be in
    // the list once for each change of standard.
    list.removeAll();
    builtFor = standard;
    BuildSectionTable(list, standard);
  }
  return list;
}

namespace {

// A word of the labels translated when a row first asks for it (most rows use none).
class LabelWord {
 public:
  // Keeps only the pointer, so the word must outlive the object. The callers pass string literals.
  explicit LabelWord(const wchar_t* word) : m_word(word) {}
  const CString& get() const {
    // A flag of its own rather than a test for empty text, so that a translation that comes back
    // empty is not requested again each time.
    if (!m_translated) {
      m_text = Translate(m_word);
      m_translated = true;
    }
    return m_text;
  }

 private:
  const wchar_t* m_word;
  mutable CString m_text;
  mutable bool m_translated = false;
};

// The section's continuous flow, summed when a row first asks for it (two rows of all do).
class ContinuousFlow {
 public:
  // Refers to the container without copying it. The object must not outlive the section's flows,
  // and a change of the flows after the first get() is no longer seen.
  explicit ContinuousFlow(const FluxContainer& flows) : m_flows(flows) {}
  double get() const {
    if (!m_summed) {
      m_value = std::fabs(m_flows.sumContinuousFlow(0));
      m_summed = true;
    }
    return m_value;
  }

 private:
  const FluxContainer& m_flows;
  mutable double m_value = 0.0;
  mutable bool m_summed = false;
};

// What the values of every key are made of, read once for each filled attribute.
struct SectionLabelValues {
  // Filled by position in fillLabelAttribute, so the order of the fields is binding. Neighbours of
  // the same type, such as the three words, could be swapped there without the compiler noticing.
  // The references and pointers belong to the section, so the structure is good only for the one
  // call that builds it.
  vxNetTeilstrecke& s;
  bool circ;
  // Null when the section has no circulation result. Each filler decides what that means: some
  // show 0, the temperatures do not answer at all.
  const CZirkErgebnis* z;
  const CDruckverlust& dv;
  // The amount of the calculated flow in m³/s, continuous flow included; the direction is lost
  // here. Texts in l/s multiply it by 1000.
  double peak;
  ContinuousFlow cont;
  double circFlow;
  LabelWord nr, dn, m;
  vxNetBauteil* pipe;
};

// A row of the key table: the keys it answers (exactly, or in any case), and its filler, false
// when it does not answer.
struct SectionLabelRow {
  // Unused slots are null, and whoever walks the array has to skip them. The location row uses all
  // six, so a seventh key there needs a larger array.
  std::array<const wchar_t*, 6> keys;
  bool anyCase;
  // A plain function pointer: the lambdas in the table cannot capture anything, so whatever a
  // filler needs has to come through the values.
  bool (*fill)(vxAttribute& a, const SectionLabelValues& v);
};

// The first row that matches wins, so a key repeated further down would never be reached. A long
// key and its short forms share a row and thus a filler. Moving rows also changes the order in
// which SectionLabelKeys returns them.
const SectionLabelRow kSectionLabelRows[] = {
    {{L"VX_PW_LEG_NUMBER", L"NUM"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       a.setInt(v.s.getNumber());
       return true;
     }},
    {{L"VX_PW_LEG_TYPE_NAME", L"LEI"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       a.setText(v.s.getLeitungstypText(true));
       return true;
     }},
    {{L"VX_PW_LEG_DN", L"DN", L"DIM"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       a.setInt(v.s.getDimension().DN);
       return true;
     }},
    {{L"VX_PW_LEG_LENGTH", L"LAE"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.s.getLength(), 1001, 1);
       return true;
     }},
    {{L"VX_PW_LEG_HEIGHT"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // A circulation section shows 0 here, as it does in most of the flow and pressure rows
       // below. Those rows still answer with true, so the label gets a 0 and not an unanswered
       // key.
       Number(a, v.circ ? 0.0 : v.s.getHoehendifferenz(), 1001, 2);
       return true;
     }},
    {{L"VX_PW_LEG_TAPPING_UNIT", L"TE"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : v.s.getPartialFlows().sumNlQuadraticUnits(0), 22003, 0);
       return true;
     }},
    {{L"VX_PW_LEG_FLUSHING_UNIT", L"SE"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : v.s.getPartialFlows().sumNlQuarticUnits(), 22003, 0);
       return true;
     }},
    {{L"VX_PW_NMBR_TAPPING_POINTS"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // Takes the larger of the two counts, not their sum: 30 and 12 give 30.
       const int32_t points = std::max(v.s.sumUnitCount(17), v.s.sumUnitCount(18));
       Number(a, v.circ ? 0.0 : static_cast<double>(points), 1000002, 0);
       return true;
     }},
    {{L"VX_PW_LOADING_UNIT", L"LU"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       FluxContainer& f = v.s.getPartialFlows();
       // The amounts are taken one by one, so cold and warm flows of opposite sign add up here.
       // With flows in m³/s the factor 1000 gives l/s and the factor 10 gives ten units per l/s:
       // 0.0001 cold and 0.0002 warm make 0.3 l/s and thus 3 units.
       const double flows = std::fabs(f.sumColdFlow(16)) + std::fabs(f.sumWarmFlow(16));
       Number(a, v.circ ? 0.0 : flows * 1000.0 * 10.0, 22003, 0);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_SUM_PWC", L"QKW"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : std::fabs(v.s.getPartialFlows().sumColdFlow(24)), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_SUM_PWH", L"QWW"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : std::fabs(v.s.getPartialFlows().sumWarmFlow(24)), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_SUM", L"QSS"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       FluxContainer& f = v.s.getPartialFlows();
       // Here the amount is taken after adding, unlike in the loading units, so flows of opposite
       // sign cancel: 0.0003 and -0.0001 show as 0.0002. The argument also differs from that of
       // the separate PWC and PWH rows, so this value need not be the sum of those two.
       Number(a, v.circ ? 0.0 : std::fabs(f.sumColdFlow(16) + f.sumWarmFlow(16)), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_PWC_CONTINUOUS", L"QKD"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : std::fabs(v.s.getPartialFlows().sumColdFlow(4)), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_PWH_CONTINUOUS", L"QWD"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : std::fabs(v.s.getPartialFlows().sumWarmFlow(4)), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_CONTINUOUS", L"QSD", L"CV"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : v.cont.get(), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_FIREPROTECT", L"BSH"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : v.s.getPartialFlows().getLoeschwasserFlow(), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_PEAK", L"QSP"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // The peak already contains the continuous flow, which is therefore taken off again: 0.0012
       // with 0.0002 continuous shows 0.0010. A circulation section shows its circulation flow
       // unreduced, and its continuous flow is not summed at all.
       Number(a, v.circ ? v.circFlow : v.peak - v.cont.get(), 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", L"QS"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? v.circFlow : v.peak, 15002, 2, 15003);
       return true;
     }},
    {{L"VX_PW_VELOCITY", L"GES"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       const double area = v.s.getDimension().getFlowArea();
       // For circulation the velocity is worked out here from flow and area, for example 0.0001
       // m³/s through 0.0002 m² gives 0.5 m/s. An area of 0 gives 0 instead of a division by zero.
       // Other sections take the velocity of the pressure loss calculation.
       Number(a, v.circ ? (area > 0.0 ? v.circFlow / area : 0.0) : std::fabs(v.dv.velocity), 21001, 2);
       return true;
     }},
    {{L"VX_PW_FLUID_VOLUME", L"VOL"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.s.getDimension().getFlowArea() * v.s.getLength(), 3001, 3);
       return true;
     }},
    {{L"VX_PW_PRESSURE_GRADIENT", L"RWE"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       const double l = v.s.getLength();
       // Friction loss per length: 1500 over 10 m gives 150. The test for the length comes first
       // in the condition, so a section of length 0 is never divided by.
       Number(a, v.circ || l <= 0.0 ? 0.0 : std::fabs(v.dv.frictionLoss / l), 18001, 2);
       return true;
     }},
    {{L"VX_PW_PRESSURE_DIFFERENCE_PIPE", L"RML"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : std::fabs(v.dv.frictionLoss), 19001, 1);
       return true;
     }},
    {{L"VX_PW_ZETA", L"SZE"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // Shown for circulation sections as well, although the loss that results from it is 0
       // there.
       Number(a, v.dv.zeta, 22003, 1);
       return true;
     }},
    {{L"VX_PW_PRESSURE_DIFFERENCE_ZETA", L"ZWE"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : std::fabs(v.dv.zetaLoss), 19001, 0);
       return true;
     }},
    {{L"VX_PW_PRESSURE_DIFFERENCE_VALVE", L"DPA"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // The two losses are added before the amount is taken, so 300 and -100 show as 200.
       Number(a, v.circ ? 0.0 : std::fabs(v.dv.apparatusLoss1 + v.dv.apparatusLoss2), 19001, 0);
       return true;
     }},
    {{L"VX_PW_PRESSURE_DIFFERENCE_TOTAL", L"DPG"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // The losses less what a pump of the section raises.
       Number(a, v.circ ? 0.0 : std::fabs(v.dv.getGesamtDruckverlust() - v.dv.pumpPressure), 19001, 0);
       return true;
     }},
    {{L"VX_PW_CIRC_PRESSURE_DIFFERENCE_THROTTLEVALVE", L"DPV"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.z ? v.z->getArmaturverlust() : 0.0, 19001, 0);
       return true;
     }},
    {{L"VX_PW_CIRC_TEMPERATURE_IN", L"TI"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // Without a circulation result the row does not answer, where the flow and loss rows show
       // 0: a 0 here would read as a real temperature.
       if (!v.z) return false;
       Number(a, v.z->getEintrittstemperatur(), 5001, 1);
       return true;
     }},
    {{L"VX_PW_CIRC_TEMPERATURE_OUT", L"TO"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       if (!v.z) return false;
       Number(a, v.z->getAustrittstemperatur(), 5001, 1);
       return true;
     }},
    {{L"VX_PW_MASSFLOWRATE_PWH_C"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.z ? v.z->getMassenstrom() : 0.0, 16003, 1);
       return true;
     }},
    {{L"VX_PW_NMBR_WATER_CONSUMERS"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : static_cast<double>(SumMapValues(v.s.getUsageUnitData())), 1000002, 0);
       return true;
     }},
    {{L"VX_PW_COEFF_ALPHA"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : v.s.getUsageUnitData().values[kSnipAlphaTotal], 22003, 3);
       return true;
     }},
    {{L"VX_PW_COEFF_PROBABILITY"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.circ ? 0.0 : v.s.getUsageUnitData().values[kSnipPTotal], 22003, 3);
       return true;
     }},
    {{L"VX_PW_CIRC_KV_VALUE", L"KVV"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       double kv = 0.0;
       // The loop runs only when the section itself has a circulation result. The first
       // BT_STRANGVENTIL decides: the search ends there even if that component has no result of
       // its own, and the value then stays 0.
       for (INT_PTR i = 0; v.z && i < v.s.getBauteilCount(); ++i) {
         const vxNetBauteil* c = v.s.getBauteilAt(i);
         if (c && c->getTypeCode() == BT_STRANGVENTIL) {
           if (const CZirkErgebnis* valve = c->getZirkErgebnis()) kv = valve->normal.kv;
           break;
         }
       }
       Number(a, kv, 15001, 3);
       return true;
     }},
    {{L"VX_PW_PIPE_HEATLOSS", L"VX_PW_PIPE_HEATLOSS_TD"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // Uses the result of a single pipe, not that of the section, which the two LEG_HEATLOSS
       // rows show. When a label is being filled for a certain pipe of this section, it is that
       // pipe's loss.
       const vxNetBauteil* holder = LabelPipe(v.s);
       const CZirkErgebnis* r = holder ? holder->getZirkErgebnis() : nullptr;
       // Both keys share this filler, so the key has to be read again to choose between normal
       // operation and disinfection.
       const bool td = Is(a, L"VX_PW_PIPE_HEATLOSS_TD");
       Number(a, r ? (td ? r->disinfection.heatLoss : r->normal.heatLoss) : 0.0, 7001, 1);
       return true;
     }},
    {{L"VX_PW_LEG_HEATLOSS"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.z ? v.z->normal.heatLoss : 0.0, 7001, 1);
       return true;
     }},
    {{L"VX_PW_LEG_HEATLOSS_TD"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.z ? v.z->disinfection.heatLoss : 0.0, 7001, 1);
       return true;
     }},
    {{L"VX_PW_LEG_DIAMETER_OUTER", L"DA"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.s.getPipeOuterDiameter(), 1001, 1);
       return true;
     }},
    {{L"VX_PW_LEG_DIAMETER_INNER"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, v.s.getPipeInnerDiameter(), 1001, 1);
       return true;
     }},
    {{L"VX_PW_DIMENSION_NAME", L"DMB"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // Without a pipe the text stays empty but the row still answers, so the label shows nothing
       // in this place.
       CString text;
       if (v.pipe) v.pipe->getDimensionName(text);
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_MATERIAL_DIMENSION_NAME", L"MDM", L"KDM"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       CString text;
       if (v.pipe) v.pipe->getDimensionText(text);
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_INSULATION_NAME", L"ISO", L"VX_PW_MATERIAL_DIMENSION_INSULATION_NAME", L"MDI"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       CString dimension, insulation;
       // A missing pipe, or one that is no TwRohr, leaves both texts empty, and the row answers
       // with an empty text.
       if (TwRohr* rohr = dynamic_cast<TwRohr*>(v.pipe)) {
         rohr->getDaemmungText(insulation, false, false);
         rohr->getDimensionText(dimension);
       }
       if (Is(a, L"VX_PW_INSULATION_NAME", L"ISO")) {
         a.setText(insulation);
       } else if (!dimension.IsEmpty() && !insulation.IsEmpty()) {
         // The separating space is added only when both texts exist. With just one of them that
         // one stands alone, without a stray space.
         a.setText(dimension + L" " + insulation);
       } else {
         a.setText(dimension.IsEmpty() ? insulation : dimension);
       }
       return true;
     }},
    {{L"TDL"},
     true,
     [](vxAttribute& a, const SectionLabelValues& v) {
       CString text;
       text.Format(L"%s%d %s%d", v.nr.get().GetString(), v.s.getNumber(), v.dn.get().GetString(),
                   v.s.getDimension().DN);
       // The length appears only when it exceeds the label option's minimum by more than 1e-10; a
       // section of exactly the minimum length gets none. Number 12, DN 20 and 3.5 m give "Nr.12
       // DN20 3.5m" where the words are left untranslated.
       if (v.s.getLength() - GetNetLabel().options.minLength > 1e-10) {
         CString length;
         length.Format(L" %.1f%s", v.s.getLength(), v.m.get().GetString());
         text += length;
       }
       a.setText(text);
       return true;
     }},
    {{L"TDM"},
     true,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // An outer diameter of 28.0 with an inner one of 25.0 reads "28x1.5" after the table name.
       // Without table data the text is empty, and the row still answers.
       PipeTableData t;
       CString text;
       if (GetPipeTableData(v.pipe, t))
         text.Format(L"%s %sx%s", t.name.GetString(), WithoutZeroFraction(L"%.1f", t.outer).GetString(),
                     WithoutZeroFraction(L"%.1f", t.wall).GetString());
       a.setText(text);
       return true;
     }},
    {{L"TDQ"},
     true,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // The unit chosen here has to agree with the factor below. Circulation flows are shown in
       // l/h, so 0.0001 m³/s times 3.6e6 gives 360.0; other flows are shown in l/s, so 0.00035
       // m³/s times 1000 gives 0.35.
       const CString l = vxTranslation::TranslateUnits(v.circ ? L"l/h" : L"l/s");
       const auto& dim = v.s.getDimension();
       a.setText(v.circ ? FormatText(L"1!%s2!%d 3!%s4!%d 5!%.1f6!%s", v.nr.get(), v.s.getNumber(), v.dn.get(), dim.DN,
                                     std::fabs(v.circFlow) * 3.6e6, l)
                        : FormatText(L"1!%s2!%d 3!%s4!%d 5!%.2f6!%s", v.nr.get(), v.s.getNumber(), v.dn.get(), dim.DN,
                                     v.peak * 1000.0, l));
       return true;
     }},
    {{L"TSWDAQ", L"TSWDAL"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // Number, table name and outer diameter, then the peak flow or the length.
       PipeTableData t;
       CString text;
       if (GetPipeTableData(v.pipe, t)) {
         CString last;
         // This test is exact in case, and so is the row. If the row accepted any case, a key such
         // as "tswdaq" would reach the filler and fall into the length branch.
         if (Is(a, L"TSWDAQ")) {
           text.Format(L"%s%d %s %s", v.nr.get().GetString(), v.s.getNumber(), t.name.GetString(),
                       WithoutZeroFraction(L"%.1f", t.outer).GetString());
           // The flow loses its fraction only when that is all zeros: 2.00 becomes "2", while 0.50
           // stays "0.50".
           last = WithoutZeroFraction(L"%.2f", v.peak * 1000.0) + vxTranslation::TranslateUnits(L"l/s");
         } else {
           // In this variant the outer diameter keeps its decimal: "28.0" here, but "28" in the
           // variant with the flow.
           text.Format(L"%s%d %s %.1f", v.nr.get().GetString(), v.s.getNumber(), t.name.GetString(), t.outer);
           if (v.s.getLength() - GetNetLabel().options.minLength > 1e-10)
             last.Format(L"%.1f%s", v.s.getLength(), v.m.get().GetString());
         }
         // The last part is empty when the section does not exceed the minimum length. The test
         // keeps a trailing space off the text.
         if (!last.IsEmpty()) text += L" " + last;
       }
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_US_WSFU_COLD"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, ShownUnits(v.s.getPartialFlows().sumColdFixtureUnits()), 1000000, 2);
       return true;
     }},
    {{L"VX_PW_US_WSFU_HOT"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       Number(a, ShownUnits(v.s.getPartialFlows().sumHotFixtureUnits()), 1000000, 2);
       return true;
     }},
    {{L"VX_PW_US_WSFU_TOTAL"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       FluxContainer& f = v.s.getPartialFlows();
       const double cold = f.sumColdFixtureUnits(), hot = f.sumHotFixtureUnits();
       const double total = f.sumTotalFixtureUnits();
       // The total applies unless the section carries the matching medium and that medium's own
       // units are at least as high. With medium 1, 8 cold units against a total of 6 show 8, and
       // 4 cold units show 6.
       double units = total;
       if (v.s.isMedium(1) && cold >= total) units = cold;
       if (v.s.isMedium(2) && hot >= total) units = hot;
       Number(a, ShownUnits(units), 1000000, 2);
       return true;
     }},
    {{L"VX_PW_SURROUNDING_STOREYNAME", L"VX_PW_SURROUNDING_STOREYNR", L"VX_PW_SURROUNDING_ROOMNAME",
      L"VX_PW_SURROUNDING_ROOMNR", L"VX_PW_SURROUNDING_PIPERUNNAME", L"VX_PW_SURROUNDING_STRANGNR"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       // The location names come through the first component's own filler.
       vxNetBauteil* first = v.s.getBauteilCount() > 0 ? v.s.getBauteilAt(0) : nullptr;
       // A section without components leaves the location keys unanswered.
       if (!first) return false;
       // The qualified name calls the filler of vxNetBauteil itself, even where the component's
       // class has its own version. A plain call would run that version instead.
       return first->vxNetBauteil::fillLabelAttribute(a);
     }},
    {{L"VX_PW_FLUID_NAME"},
     false,
     [](vxAttribute& a, const SectionLabelValues& v) {
       if (!v.pipe) return false;
       CADWrapper* cad = CadInterface::Get();
       // Without a CAD connection the row answers with an empty text; only a missing pipe leaves
       // the key unanswered.
       a.setText(cad ? cad->getMediumNameOfLayer(v.pipe->getId()) : CString());
       return true;
     }},
};

bool RowAnswers(const SectionLabelRow& row, const vxAttribute& a) {
  for (const wchar_t* key : row.keys)
    if (key && (row.anyCase ? a.key.CompareNoCase(key) == 0 : a.key == key)) return true;
  return false;
}

// The first row that answers the attribute's key, null for none. The keys asked last are kept on
// the thread: a label's keys come again at every section it labels.
const SectionLabelRow* RowOf(const vxAttribute& a) {
  // A null row is kept too, so a key that no row answers is not searched for again on every
  // section.
  struct Kept {
    CString key;
    const SectionLabelRow* row;
  };
  // One list for each thread, so no lock is needed. The row pointers stay valid because they point
  // into the constant table. The comparison is exact, so two spellings of an any-case key take two
  // entries that lead to the same row.
  thread_local std::vector<Kept> kept;
  for (const Kept& k : kept)
    if (k.key == a.key) return k.row;
  const SectionLabelRow* row = nullptr;
  for (const SectionLabelRow& r : kSectionLabelRows)
    if (RowAnswers(r, a)) {
      row = &r;
      break;
    }
  constexpr size_t kKeptKeys = 16;
  // Makes room before adding, so the list never exceeds 16 keys. The entry that goes is the one
  // added first, however often it was hit since. If more than 16 keys are asked in rotation, each
  // of them is searched for again in the table.
  if (kept.size() == kKeptKeys) kept.erase(kept.begin());
  kept.push_back({a.key, row});
  return row;
}

}  // namespace

// Returns the keys of all rows whatever the calculation standard, short forms included. A key in
// this list can still go unanswered for a given section, for instance the temperatures without a
// circulation result.
std::vector<CString> SectionLabelKeys() {
  std::vector<CString> keys;
  for (const SectionLabelRow& row : kSectionLabelRows)
    for (const wchar_t* key : row.keys)
      if (key) keys.emplace_back(key);
  return keys;
}

// Runs in two steps: the label table first describes the attribute, then the row for its key sets
// the value, and for numbers also the unit and precision. False means that no row knows the key or
// that its filler had nothing to give; what the first step wrote is not taken back.
bool vxNetTeilstrecke::fillLabelAttribute(vxAttribute& a) {
  LabelClassKey key;
  key.classType = 1;
  GetNetLabel().fillAttributeFromTable(a, key);
  const CDruckverlust& dv = getDruckverlust();
  const CZirkErgebnis* z = getZirkErgebnis();
  // Built for every attribute, even one that no row answers. The translated words and the
  // continuous flow are therefore handed over as objects that do their work only when a filler
  // asks.
  const SectionLabelValues values{*this,
                                  isCirculation(),
                                  z,
                                  dv,
                                  std::fabs(dv.flow),
                                  ContinuousFlow(m_partialFlows),
                                  z ? z->getVolumenstrom() : 0.0,
                                  LabelWord(L"Nr."),
                                  LabelWord(L"DN"),
                                  LabelWord(L"m"),
                                  FirstPipe(*this)};
  const SectionLabelRow* row = RowOf(a);
  return row && row->fill(a, values);
}

// This method and the four below keep no label state of their own; they hand the section on to the
// shared label functions.
CString vxNetTeilstrecke::getLabelRef(const CString& kind) const { return GetSectionLabelRef(*this, kind); }

bool vxNetTeilstrecke::getLabelRefs(labelIDArray& ids, const CString& kind) const {
  return CollectSectionLabelIds(*this, ids, kind);
}

bool vxNetTeilstrecke::addLabelRef(const CString& handle, const vxNetBauteil* component) {
  return AddSectionLabelRef(*this, handle, component, CString());
}

void vxNetTeilstrecke::removeLabelRefs(const CString& kind) { RemoveSectionLabelRefs(*this, kind); }

void vxNetTeilstrecke::updateLabels(const CString& kind) { RefreshSectionLabels(*this, kind); }
