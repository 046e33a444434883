// The radiator: its heat output given by hand or computed from its rated output (the outlet
// temperature found by false position), its loss, records, technical data, labels, bill of
// materials, the plausibility check and the property dialog.
#include "netmodel/TwRadiator.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "TwReportLevels.h"

namespace {

constexpr int kCalculated = 99;               // the answer of every calculate
constexpr double kUmgebung = 297.15;          // K, the ambient without a pipe along connection 0
constexpr double kTiny = 1e-10;               // a flow, output or difference at or below it is none
constexpr double kTinyDifference = 1e-16;     // K, an end difference of the mean temperature difference
constexpr double kToleranz = 1e-10;           // W, the heat balance's tolerance
constexpr double kMinExponent = 0.5;          // below it no output is computed
// This is also the value DDX_Radio gives for the second radio button, so the dialog and the stored
// mode share one numbering. Any other mode counts as output given by hand.
constexpr int32_t kModusBerechnet = 1;        // output computed from the rated output
constexpr int32_t kVersionMitModus = 5;       // records from this version on carry mode and given output
constexpr double kMaxLeistung = 10000.0;      // W, the dialog's bound
constexpr double kMaxRaumtemperatur = 100.0;  // °C
constexpr double kMaxExponent = 2.0;
constexpr double kMaxProzent = 100.0;
constexpr double kMaxZeta = 100.0;

// Case 0 matches both tests, so normal operation and disinfection are then both calculated. Cases
// 1 and 3 touch only the normal set, case 2 only the disinfection set.
bool IsNormalCase(int32_t c) { return c == 0 || c == 1 || c == 3; }
bool IsDisinfectionCase(int32_t c) { return c == 0 || c == 2; }

// Translates title and text itself, so callers pass the untranslated German strings. Without a net
// container the message is dropped silently.
void Report(vxNetBauteil& component, vxNetAnlage* installation, ReportKind kind, ReportLevel level,
            const wchar_t* title, const wchar_t* text) {
  if (!GetNetContainer()) return;
  ReportTo(kind, level, Translate(title), Translate(text), {.installation = installation, .component = &component},
           true);
}

}  // namespace

// ---- plain functions

double GetWasserWaermestrom(double t1, double t2, double massFlow) {
  // The heat capacity is taken at the mean of both temperatures. The result is positive when the
  // water cools from t1 to t2 and negative when it warms.
  return GetWasserWaermekapazitaet((t1 + t2) / 2.0) * massFlow * (t1 - t2);
}

// Logarithmic mean of the differences to the room temperature at inlet and outlet. For 75/65/20 °C
// the differences are 55 and 45 K, which gives 10 / ln(55/45), about 49.83 K.
double GetLogMittelTemperaturDifferenz(double t1, double t2, double tr) {
  const double d1 = std::fabs(t1 - tr), d2 = std::fabs(t2 - tr);
  // An end that has reached the room temperature would put a zero into the logarithm or the
  // division. The mean tends to 0 there, so 0 is returned directly.
  if (d1 < kTinyDifference || d2 < kTinyDifference) return 0.0;
  // Equal differences would make the quotient 0/0, since ln(1) is 0. The mean of two equal
  // differences is that difference.
  if (std::fabs(d1 - d2) < kTinyDifference) return d1;
  return (t1 - t2) / std::log(d1 / d2);
}

// Scales the rated output phiN by the ratio of actual to rated mean difference, raised to n. At
// rated conditions the ratio is 1 and phiN comes back unchanged. dtN must not be 0; the solver
// checks this before its first call.
double GetHeizkoerperLeistung(double t1, double t2, double tr, double phiN, double dtN, double n) {
  return phiN * std::pow(GetLogMittelTemperaturDifferenz(t1, t2, tr) / dtN, n);
}

// Finds the outlet temperature at which the heat lost by the water equals the heat the radiator
// gives off. Temperatures are in K. The result also carries the number of steps, the remaining
// imbalance and the way the search ended, so that calculateSet can tell a usable value from a
// failed one.
HeizkoerperLoesung SolveHeizkoerperAustrittstemperatur(double t1, double tr, double massFlow, double phiN, double dtN,
                                                       double n) {
  HeizkoerperLoesung result;
  // Practically standing water is taken to have cooled down to the room temperature. This comes
  // first because the balance has no meaningful root without a flow.
  if (massFlow < kTiny) {
    result.austrittstemperatur = tr;
    return result;
  }
  // The inlet temperature, meaning no heat given off, is the answer for each early return below:
  // unusable rated data, water not warmer than the room, or no interval found.
  result.austrittstemperatur = t1;
  if (n < kMinExponent || phiN < kTiny || dtN < kTiny || t1 - tr < kTiny) return result;
  // The balance falls as t rises. Near t1 the water gives off almost nothing while the radiator
  // output is at its highest, so f is negative; near the room temperature the output vanishes and
  // f is positive.
  const auto f = [&](double t) {
    return GetWasserWaermestrom(t1, t, massFlow) - GetHeizkoerperLeistung(t1, t, tr, phiN, dtN, n);
  };
  // The search starts in the upper half, between the midpoint and just below the inlet. The small
  // offset keeps the water term from being exactly zero.
  double l = (t1 + tr) / 2.0, r = t1 - kTiny;
  double fl = f(l), fr = f(r);
  // Equal signs mean that the root lies below the midpoint, so the other bound moves to just above
  // the room temperature. With 60 °C inlet, 20 °C room and a root at 35 °C, f is negative at both
  // 40 and 60 °C, and the search goes on between 40 and 20 °C. From here r may be smaller than l;
  // the step formula works either way round.
  if (fl * fr >= 0.0) {
    r = tr + kTiny;
    fr = f(r);
  }
  if (fl * fr >= 0.0) {
    result.ende = HeizkoerperLoesung::kKeinIntervall;
    return result;
  }
  for (result.schritte = 1; result.schritte <= TwRadiator::kMaxSchritte; ++result.schritte) {
    // The new estimate is where the straight line through both bounds crosses zero. With fl = 300
    // at 40 °C and fr = -100 at 60 °C that is 40 + 0.75 * 20 = 55 °C. It stays inside the interval
    // because fl and fr have opposite signs.
    const double x = l - fl / (fr - fl) * (r - l);
    const double fx = f(x);
    result.austrittstemperatur = x;
    result.residuum = fx;
    if (std::fabs(fx) < kToleranz) return result;
    // The bound whose sign equals that of fx is replaced, so the root stays enclosed. Changing a
    // bound without its function value would break the next step.
    if (fl * fx < 0.0) {
      r = x;
      fr = fx;
    } else {
      l = x;
      fl = fx;
    }
  }
  // The loop variable is one past the limit when the loop runs out, so it is set back to the steps
  // really taken. The outlet temperature and residuum of the last step stay in the result.
  result.schritte = TwRadiator::kMaxSchritte;
  result.ende = HeizkoerperLoesung::kSchrittgrenze;
  return result;
}

// ---- the component

double TwRadiator::getNormTemperaturdifferenz() {
  // Computed once, on the first call. The 75/65/20 °C are the conditions the dialog names for the
  // rated output, so the two must stay in step.
  static const double kDifference = GetLogMittelTemperaturDifferenz(
      75.0 + units::kKelvinAtZeroCelsius, 65.0 + units::kKelvinAtZeroCelsius, 20.0 + units::kKelvinAtZeroCelsius);
  return kDifference;
}

TwRadiator::TwRadiator(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  // Both connections must exist from the start, since getDimensionText reads entries 0 and 1
  // without checking the size.
  m_connectionDims.resize(2);
}

// Returns null if the memory cannot be allocated, so the caller has to check the result.
vxNetBauteil* TwRadiator::create(const CString& id) { return new (std::nothrow) TwRadiator(id); }

// Puts the radiator's own design values back to their starting state: output by hand, with given
// and rated output 0. Shared by setDefaults and setTecData.
void TwRadiator::resetValues() {
  leistungsModus = 0;
  angenommeneLeistung = normLeistung = 0.0;
  raumtemperatur = kRaumtemperatur;
  exponent = kExponent;
  massenstromanteil = kMassenstromanteil;
  zeta = kZeta;
}

void TwRadiator::setDefaults() {
  TwBauteilFrame::setDefaults();
  m_connectionDims.resize(2);
  resetValues();
  setDiameterChange(true);
}

// Choosing technical data discards the design values entered so far. The rated output is 0
// afterwards, so selectArmatur warns until one is entered. Null is accepted and leads to the
// "USER" key.
bool TwRadiator::setTecData(vxNetTecData* tecData) {
  resetValues();
  m_tecData = tecData;
  // A name that is already set is kept; the designation from the technical data only fills an
  // empty one.
  if (extras().dataSetName.IsEmpty() && tecData) extras().dataSetName = tecData->getBezeichnung();
  extras().mmdFileName = tecData ? tecData->getCatalogKey() : CString();
  if (extras().mmdFileName.IsEmpty()) extras().mmdFileName = L"USER";
  return true;
}

// Reads the values in exactly the order in which writeBauteilXData stores them. A record in which
// the reader finds no own section still counts as read, and the current values stay.
bool TwRadiator::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  if (getReadVersion() >= kVersionMitModus) {
    own(leistungsModus)(angenommeneLeistung)(normLeistung)(raumtemperatur)(exponent)(massenstromanteil)(zeta);
  } else {
    // Older records hold neither mode nor given output and begin with the room temperature. Both
    // missing values are set explicitly, so nothing is left over from before the read.
    leistungsModus = 0;
    angenommeneLeistung = 0.0;
    own(raumtemperatur)(normLeistung)(exponent)(massenstromanteil)(zeta);
  }
  // A record cut short keeps the values read before the cut.
  return true;
}

// The order of this chain is the record format and must match the branch for current versions in
// readXData. Adding or moving a value needs a new version number and a further branch there, or
// existing records are read into the wrong fields.
bool TwRadiator::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  return own(leistungsModus)(angenommeneLeistung)(normLeistung)(raumtemperatur)(exponent)(massenstromanteil)(zeta).ok();
}

// Gives both dimensions separated by a slash if the connections differ, otherwise the name of
// connection 0, and an empty text if both DN are 0. The return value is the larger DN: connections
// of 20 and 15 return 20.
int32_t TwRadiator::getDimensionText(CString& text) const {
  const SDim& a = m_connectionDims[0];
  const SDim& b = m_connectionDims[1];
  text.Empty();
  if (a.DN != b.DN) {
    FormatDimensionText(a.DN, text);
    CString second;
    if (FormatDimensionText(b.DN, second) > 0) text += L"/" + second;
  } else if (a.DN > 0) {
    text = a.name;
  }
  return std::max(a.DN, b.DN);
}

bool TwRadiator::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  // The neutral line ("1988") stands for the radiator; its own data-set name stays.
  return AddGenericBillOfMaterialsLine(*this, list, materialList, quantity, true);
}

// ---- calculation

int32_t TwRadiator::calculate() {
  // The radiator has no fixed apparatus loss; its resistance comes from zeta alone.
  m_druckverlust.apparatusLoss1 = 0.0f;
  m_druckverlust.apparatusLoss2 = 0.0f;
  // Set here as well because calculatePressureLoss returns before its own assignment when there
  // are no circulation results. The zeta label reads this copy.
  m_druckverlust.zeta = static_cast<float>(zeta);
  calculatePressureLoss();
  return kCalculated;
}

void TwRadiator::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  // The reset has to come before the single resistances are written and before the densities are
  // taken from the result sets.
  results->resetForCalculationCase(GetCalculationCase());
  const auto density = [](const CZirkErgebnis::Set& s) {
    return GetWasserDichte((s.inletTemperature + s.outletTemperature) / 2.0);
  };
  m_druckverlust.zeta = static_cast<float>(zeta);
  // Both sets are filled whatever the calculation case is, each with its own mass flow and with
  // the water density at its own mean temperature.
  results->disinfection.singleResistances =
      GetZetaDruckverlust(zeta, density(results->disinfection), results->disinfection.massFlow, m_dimension);
  results->normal.singleResistances =
      GetZetaDruckverlust(zeta, density(results->normal), results->normal.massFlow, m_dimension);
}

// Follows connection 0 from component to component until the first pipe and takes the ambient
// temperature of that pipe, in K. If the chain ends before a pipe, 24 °C is used.
double TwRadiator::getUmgebungstemperatur() const {
  std::unordered_set<const vxNetBauteil*> seen{this};
  const vxNetBauteil* at = this;
  for (;;) {
    vxNetBauteil* next = nullptr;
    // The set of visited components ends the walk in a ring. Without it, two components that point
    // at each other through connection 0 would keep the loop running forever.
    if (!at->getConnectedBauteil(0, next) || !next || !seen.insert(next).second) return kUmgebung;
    if (next->getTypeCode() == BT_ROHR) {
      const auto* pipe = dynamic_cast<const TwRohr*>(next);
      return pipe ? GetUmgebungstemperaturKelvin(*pipe) : kUmgebung;
    }
    at = next;
  }
}

// Writes heat loss and outlet temperature of one result set from its inlet temperature and mass
// flow. cp and ambient matter only for output given by hand; the computed output uses the
// radiator's own room temperature.
HeizkoerperLoesung::Ende TwRadiator::calculateSet(CZirkErgebnis::Set& set, double cp, double ambient) {
  const double t1 = set.inletTemperature;
  const double m = set.massFlow;
  if (leistungsModus == kModusBerechnet) {
    // Only this share of the flow passes through the radiator; the rest goes by at inlet
    // temperature.
    const double s = massenstromanteil / 100.0;
    const double mr = m * s;
    const HeizkoerperLoesung found = SolveHeizkoerperAustrittstemperatur(
        t1, raumtemperatur + units::kKelvinAtZeroCelsius, mr, normLeistung, getNormTemperaturdifferenz(), exponent);
    // Without a usable solution the radiator counts as giving off no heat, so the outlet stays at
    // the inlet temperature.
    const double t2r = found.brauchbar() ? found.austrittstemperatur : t1;
    set.heatLoss = found.brauchbar() ? GetWasserWaermestrom(t1, t2r, mr) : 0.0;
    // Mixes the cooled share with the water that went by. With 60 °C inlet, a share of 30 % and 40
    // °C behind the radiator this gives 0.7 * 60 + 0.3 * 40 = 54 °C.
    set.outletTemperature = (1.0 - s) * t1 + s * t2r;
    return found.ende;
  }
  double q = angenommeneLeistung;
  set.heatLoss = q;
  // Without flow or heat capacity the division below is impossible. The given output is still
  // reported as heat loss, but the temperature does not change. The negated comparisons also catch
  // NaN.
  if (!(m > 0.0) || !(cp > 0.0)) {
    set.outletTemperature = t1;
    return HeizkoerperLoesung::kGeloest;
  }
  double t2 = t1 - q / (m * cp);
  // The water does not cool below the surroundings (nor warm above them); water already beyond
  // them keeps its temperature.
  if ((q >= 0.0 && ambient > t2) || (q < 0.0 && ambient < t2)) {
    // The output is cut to what brings the water exactly to the ambient. With m * cp = 100 W/K, 30
    // °C inlet, 24 °C ambient and 1000 W given, the outlet would be 20 °C; it becomes 24 °C with
    // 600 W.
    q = (t1 - ambient) * cp * m;
    // A changed sign means the water was already beyond the ambient at the inlet. With 20 °C inlet
    // and 24 °C ambient the cut output would be -400 W, so it is set to 0 and the water keeps 20
    // °C.
    if ((angenommeneLeistung >= 0.0) != (q >= 0.0)) q = 0.0;
    t2 = t1 - q / (cp * m);
  }
  set.heatLoss = q;
  set.outletTemperature = t2;
  return HeizkoerperLoesung::kGeloest;
}

// Handles only installations with hot water circulation; others go to the base method. Returns
// null if the component has no circulation results.
CZirkErgebnis* TwRadiator::calculateHeatLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return nullptr;
  const vxZirkAnlage* installation = FindZirkAnlageOfBauteil(*this);
  if (!installation || !installation->isWarmwasserZirkulation()) return vxNetBauteil::calculateHeatLoss();
  const double ambient = getUmgebungstemperatur();
  const auto cpOf = [](const CZirkErgebnis::Set& s) {
    return GetWasserWaermekapazitaet((s.inletTemperature + s.outletTemperature) / 2.0);
  };
  // Both heat capacities use the outlet temperatures already in the results, so they must be taken
  // before calculateSet overwrites them.
  const double c = cpOf(results->normal), cd = cpOf(results->disinfection);
  const int32_t calculationCase = GetCalculationCase();
  bool capped = false;
  if (IsNormalCase(calculationCase))
    capped = calculateSet(results->normal, c, ambient) == HeizkoerperLoesung::kSchrittgrenze;
  // calculateSet stands before capped in the condition so that it runs even if the normal set has
  // already hit the step limit. The other way round the disinfection set would then be skipped.
  if (IsDisinfectionCase(calculationCase))
    capped = calculateSet(results->disinfection, cd, ambient) == HeizkoerperLoesung::kSchrittgrenze || capped;
  // The last estimate stands; the user learns that the search did not settle.
  if (capped) {
    // The text is translated before formatting because the step count is inserted into it. It
    // therefore goes straight to ReportTo, as Report would translate the finished text again. One
    // message covers both sets.
    CString text;
    text.Format(Translate(L"Die Austrittstemperatur des Heizkörpers wurde nach %d Schritten nicht genau bestimmt; "
                          L"der letzte Wert wird verwendet."),
                kMaxSchritte);
    if (vxReportUtil* reports = GetNetContainer() ? GetCurrentNetReports() : nullptr)
      ReportTo(reports, kReportWarning, kTwLevelDesignValues, Translate(L"Heizkörperleistung ungenau"), text,
               {.installation = FindZirkAnlageOfBauteil(*this), .component = this}, true);
  }
  return results;
}

// Checks the placement and the design values and gives at most one message. The order matters: the
// first test also catches a missing installation, which the last one dereferences.
void TwRadiator::selectArmatur() {
  vxZirkAnlage* installation = FindZirkAnlageOfBauteil(*this);
  if (!installation || !installation->isWarmwasserZirkulation() || !getZirkErgebnis()) {
    Report(*this, installation, kReportError, kLevelFifth, L"Unzulässige Bauteilanordnung Radiator",
           L"Dieses Bauteil ist nur für den Einsatz in der Warmwasser-Zirkulation vorgesehen.");
  } else if (normLeistung < kTiny || exponent < kMinExponent) {
    // The limits are those below which the solver computes no output.
    Report(*this, installation, kReportWarning, kTwLevelDesignValues, L"Fehlende Leistungsangabe",
           L"Dieses Bauteil hat noch keine gültigen Leistungs-Angaben.");
  } else if (std::round(installation->getVorlauftemperatur(-1) - units::kKelvinAtZeroCelsius) <
             std::round(raumtemperatur)) {
    // Both temperatures are compared in whole °C, so that small differences give no warning: 59.6
    // and 60.4 °C both count as 60.
    Report(*this, installation, kReportWarning, kTwLevelDesignValues, L"Fehlerhafte Temperaturangabe",
           L"Die Raumtemperatur sollte kleiner als die Zirkulationstemperatur sein.");
  }
}

// The heat loss of normal operation in whole watts, as the dialog shows it. It is 0 when the
// output is given by hand or there are no results yet.
double TwRadiator::getBerechneteLeistung() const {
  const CZirkErgebnis* results = getZirkErgebnis();
  if (leistungsModus != kModusBerechnet || !results) return 0.0;
  return std::round(results->normal.heatLoss);
}

// ---- labels

CString TwRadiator::getLabelElementKey() const { return L"VX_PW_RADIATOR"; }

// Answers the keys listed in getLabelElements. An unknown key returns false from the inner
// function, so a new row in that table needs a branch here too.
bool TwRadiator::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const CZirkErgebnis* results = getZirkErgebnis();
    // Value and kind only: the labelling engine prepared unit and precision.
    const auto real = [&a](double value) {
      a.dblValue = value;
      a.valueType = 1;
    };
    if (IsLabelKey(a, L"VX_PW_ZETA")) {
      // This is the value stored by the last pressure loss calculation, not the zeta just entered
      // in the dialog.
      SetLabelReal(a, m_druckverlust.zeta, 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE")) {
      real(results ? results->normal.singleResistances : m_druckverlust.getGesamtDruckverlust());
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      CString text;
      // Only the number is used for the label; the text is filled because getDimensionText
      // requires it.
      SetLabelInteger(a, getDimensionText(text));
    } else if (IsLabelKey(a, L"VX_PW_DESIGN_HEATRATE")) {
      real(results ? results->normal.heatLoss : 0.0);
    } else if (IsLabelKey(a, L"VX_PW_MASSFLOWRATE_PWH_C")) {
      // The part of the normal mass flow that passes through the radiator, not the flow in the
      // connected pipe.
      real(results ? massenstromanteil / 100.0 * results->normal.massFlow : 0.0);
    } else {
      return false;
    }
    return true;
  });
}

// The list is a single static object shared by all radiators, so callers get a reference to common
// data and must not treat it as their own copy.
CLabelInfoArmaturList& TwRadiator::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Heizkörper", BT_RADIATOR, {},
                 {{0, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                  {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                  {1, 59, L"VX_PW_DESIGN_HEATRATE", L"@Label@Wärmestrom"},
                  {0, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom (Zirkulation)"},
                  {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"}});
  return list;
}

// ---- dialog

INT_PTR TwRadiator::showPropertiesDialog(CWnd* parent) {
  // The first function copies the radiator's values into the dialog, the second copies them back.
  // The computed output goes only into the dialog, because it is derived from the results. A new
  // design value needs a line in both.
  CRadiatorDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_modus = leistungsModus;
        dlg.m_angenommen = angenommeneLeistung;
        dlg.m_normLeistung = normLeistung;
        dlg.m_raumtemperatur = raumtemperatur;
        dlg.m_exponent = exponent;
        dlg.m_berechnet = getBerechneteLeistung();
        dlg.m_anteil = massenstromanteil;
        dlg.m_zeta = zeta;
      },
      [&] {
        leistungsModus = dlg.m_modus;
        angenommeneLeistung = dlg.m_angenommen;
        normLeistung = dlg.m_normLeistung;
        raumtemperatur = dlg.m_raumtemperatur;
        exponent = dlg.m_exponent;
        massenstromanteil = dlg.m_anteil;
        zeta = dlg.m_zeta;
      });
}

// Radio buttons and input fields run onRefresh, the fields when they lose the focus. The computed
// output has no entry because it cannot be edited.
BEGIN_MESSAGE_MAP(CRadiatorDlg, CBauteilDialog)
ON_BN_CLICKED(CRadiatorDlg::IDC_MANUELL, &CRadiatorDlg::onRefresh)
ON_BN_CLICKED(CRadiatorDlg::IDC_BERECHNEN, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_NAME_EDIT, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_ANGENOMMEN, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_RAUMTEMPERATUR, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_NORMLEISTUNG, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_EXPONENT, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_ANTEIL, &CRadiatorDlg::onRefresh)
ON_EN_KILLFOCUS(CRadiatorDlg::IDC_ZETA, &CRadiatorDlg::onRefresh)
END_MESSAGE_MAP()

CRadiatorDlg::CRadiatorDlg(TwRadiator* radiator, CWnd* parent) : CBauteilDialog(IDD, radiator, 8078, parent) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Technische Daten", w, 196);
  // The order of the two radio buttons defines the stored mode: DDX_Radio counts from the button
  // with WS_GROUP, so manual is 0 and computed is 1. Swapping them would reverse the meaning of
  // saved records.
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_NAME_EDIT, CRect(62, 7, w - 30, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(w - 26, 7, w - 7, 19))
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 24, w - 7, 170))
      .AutoRadioButton(IDC_MANUELL, L"Leistungsabgabe manuell", CRect(14, 34, 120, 44), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_BERECHNEN, L"Leistungsabgabe berechnen", CRect(124, 34, w - 14, 44));
  // Adds one line with caption, edit field and unit. A unit id of 0 leaves the unit out, as for
  // exponent and zeta. SS_NOTIFY lets the unit text send click messages.
  const auto row = [&t](int y, const wchar_t* caption, UINT edit, UINT unit, const wchar_t* unitText, DWORD style) {
    t.LText(IDC_STATIC, caption, CRect(14, y + 2, 130, y + 12)).EditText(edit, CRect(134, y, 190, y + 12), style);
    if (unit) t.LText(unit, unitText, CRect(194, y + 2, w - 14, y + 12), SS_NOTIFY);
  };
  constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP;
  row(50, L"angenommene Leistungsabgabe", IDC_ANGENOMMEN, IDC_ANGENOMMEN_UNIT, L"@Leistungeinheit@W", kEdit);
  row(66, L"Normleistung (75/65/20°C)", IDC_NORMLEISTUNG, IDC_NORMLEISTUNG_UNIT, L"@Leistungeinheit@W", kEdit);
  row(82, L"Raumtemperatur", IDC_RAUMTEMPERATUR, IDC_RAUMTEMPERATUR_UNIT, L"°C", kEdit);
  row(98, L"Exponent", IDC_EXPONENT, 0, nullptr, kEdit);
  row(114, L"berechnete Leistungsabgabe", IDC_BERECHNET, IDC_BERECHNET_UNIT, L"@Leistungeinheit@W",
      WS_BORDER | ES_READONLY);
  row(130, L"HK-Massenstromanteil", IDC_ANTEIL, IDC_STATIC, L"%", kEdit);
  row(146, L"Zeta", IDC_ZETA, 0, nullptr, kEdit);
  t.DefPushButton(IDOK, L"OK", CRect(w - 110, 176, w - 60, 190))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 57, 176, w - 7, 190));
  SetTemplate(t);
  setUnitLabels({IDC_ANGENOMMEN_UNIT, IDC_NORMLEISTUNG_UNIT, IDC_RAUMTEMPERATUR_UNIT, IDC_BERECHNET_UNIT});
}

void CRadiatorDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME_EDIT, m_name);
  DDX_Radio(pDX, IDC_MANUELL, m_modus);
  vxUnits::ddx(pDX, IDC_ANGENOMMEN, m_angenommen, usLeistung_W(), IDC_ANGENOMMEN_UNIT, 0.0, kMaxLeistung);
  vxUnits::ddx(pDX, IDC_NORMLEISTUNG, m_normLeistung, usLeistung_W(), IDC_NORMLEISTUNG_UNIT, 0.0, kMaxLeistung);
  // The room temperature is kept in °C and shown through the temperature setting.
  double kelvin = m_raumtemperatur + units::kKelvinAtZeroCelsius;
  // The limits are 0 to 100 °C, converted to K like the value itself.
  vxUnits::ddx(pDX, IDC_RAUMTEMPERATUR, kelvin, usTemperatur_K(), IDC_RAUMTEMPERATUR_UNIT, units::kKelvinAtZeroCelsius,
               kMaxRaumtemperatur + units::kKelvinAtZeroCelsius);
  // Converted back only when the fields are read, so filling the dialog does not change the stored
  // °C value through rounding.
  if (pDX->m_bSaveAndValidate) m_raumtemperatur = kelvin - units::kKelvinAtZeroCelsius;
  DDX_Text(pDX, IDC_EXPONENT, m_exponent);
  // The lower bound equals the solver's minimum, so an exponent accepted here is never refused
  // there.
  DDV_MinMaxDouble(pDX, m_exponent, kMinExponent, kMaxExponent);
  // The computed output is only displayed, never read back from the read-only field.
  if (!pDX->m_bSaveAndValidate)
    vxUnits::ddx(pDX, IDC_BERECHNET, m_berechnet, usLeistung_W(), IDC_BERECHNET_UNIT, 0.0, 1e10);
  DDX_Text(pDX, IDC_ANTEIL, m_anteil);
  DDV_MinMaxDouble(pDX, m_anteil, 0.0, kMaxProzent);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDV_MinMaxDouble(pDX, m_zeta, 0.0, kMaxZeta);
  // Enabling the fields belongs only to filling the dialog. Given output and rated data exclude
  // each other; mass flow share and zeta stay editable in both modes, since label and pressure
  // loss use them either way.
  if (pDX->m_bSaveAndValidate) return;
  const bool computed = m_modus == kModusBerechnet;
  EnableControls(*this, IDC_ANGENOMMEN, !computed);
  EnableControls(*this, {IDC_NORMLEISTUNG, IDC_RAUMTEMPERATUR, IDC_EXPONENT}, computed);
}

void CRadiatorDlg::onRefresh() { RefreshDialogControls(*this); }

// Adds connection articles only if the material can be started and keys for the connections are
// found; otherwise nothing is added here. The int argument is not used.
void TwRadiator::determineMaterial(int) {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  if (ReadMaterialKeys(*this, keys, getAnschlussCount(), false)) addConnectionArticles(keys);
}
