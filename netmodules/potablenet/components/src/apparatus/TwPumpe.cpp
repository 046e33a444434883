// The pump: its role, calculate, records and the "PUMPENDATEN" text variable, technical data,
// labels, bill-of-material line, and the curve operations (head at an operating point, the
// selection checks of circulation pumps and booster stations, the highest setting).
#include "netmodel/TwPumpe.h"

#include <limits>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netcommon/UnitSettings.h>
#include <netcommon/Wasser.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "dialogs/ZPumpeDlg.h"
#include "netmodel/DEADlg.h"
#include "netmodel/DesignAttributes.h"
#include "netmodel/PumpenKennlinien.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/Rounding.h"

namespace {

constexpr double kG = 9.81;           // m/s², as the pump's pressure formulas
constexpr double kHandValue = 1e-10;  // a parameter value at or below this is not given
// Written by writeValues and looked up by readXData. Under another name, pump data already stored
// would no longer be found.
const wchar_t* const kPumpenDaten = L"PUMPENDATEN";
constexpr double kColdK = 283.15;  // K, water temperature without a section

bool Undefined(double y) { return PumpenKennlinien::IsUndefined(y); }

using PumpenKennlinien::ControlHead;
using PumpenKennlinien::HeadLabel;
using PumpenKennlinien::StageHead;

// Head (m) in the display unit of pump heads.
CString Head(double metres) { return PumpenKennlinien::HeadText(metres * TwPumpe::kPaProMeter); }

}  // namespace

TwPumpe::TwPumpe(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

TwPumpe::~TwPumpe() = default;

vxNetBauteil* TwPumpe::create(const CString& id) { return new (std::nothrow) TwPumpe(id); }

// Needs both the circulation results and the position in a circulation line. A pump in such a line
// without results is no circulation pump by this test, and calculate handles it separately.
bool TwPumpe::isCirculationPump() const { return m_zirkErgebnis != nullptr && isCirculation(); }

// Without create the answer is null until values exist. The pump owns the object and setDefaults
// frees it, so the pointer must not be kept beyond that.
CPumpenStufenwerte* TwPumpe::getStufenwerte(bool create) {
  if (!m_stufenwerte && create) m_stufenwerte = std::make_unique<CPumpenStufenwerte>();
  return m_stufenwerte.get();
}

void TwPumpe::addReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
                        vxNetAnlage* installation) {
  PumpenKennlinien::Report(*this, kind, level, title, text, installation);
}

// ---- calculate

int32_t TwPumpe::calculate() {
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 1;
  // For a circulation pump the network's circulation results set the flows, and no pressure
  // balance is made here. The reset for the calculation case comes before the flows are read, so
  // they belong to the present case.
  if (isCirculationPump()) {
    m_druckverlust.zeta = 0.0f;
    m_zirkErgebnis->resetForCalculationCase(GetCalculationCase());
    flow = m_zirkErgebnis->getVolumenstrom();
    disinfectionFlow = m_zirkErgebnis->getVolumenstromDesinfektion();
    m_subType = kSubtypeZirkulation;
    return 99;
  }
  // Leaves before the booster part, which would otherwise set pressures and a raise for a pump
  // that is not a booster.
  if (isCirculation()) return 99;  // in a circulation line without circulation results
  // Takes back the circulation subtype a former calculation may have set.
  m_subType = -1;
  const double temperature = section->getTemperature();
  const double rho = GetWasserDichte(temperature);
  const double h = getHeightDifference();
  // Section start pressure less height and losses, plus the pump's own height difference. With
  // 300000 Pa at the start, 50000 Pa of height, 20000 Pa of losses, h = 1 m and a density of 1000,
  // the result is 230000 + 9810 = 239810 Pa.
  inletPressure = section->getStartPressure() - section->getGeodaetischerDruck() -
                  section->getDruckverlust().getGesamtDruckverlust() + rho * kG * h;
  CWasser water;
  // The vapour pressure function takes °C and answers in bar, hence both conversions.
  const double pv = water.Dampfdruck(temperature - units::kKelvinAtZeroCelsius) * units::kPaPerBar;
  // The raise a booster adds to the pressure balance of its flow paths (Pa). A preset outlet
  // pressure starts the stage behind the booster itself, so its raise is not counted again; an
  // outlet pressure left unset raises nothing (outlet minus inlet would count as a loss).
  double raise = 0.0;
  // With a preset outlet the head follows from the pressures: 500000 Pa preset and 300000 Pa at
  // the inlet give 200000 / 9810 = 20.4 m at a density of 1000. If the inlet is already higher,
  // head keeps its former value.
  if (outletPressureMode == 1) {
    const double pump = presetOutletPressure - inletPressure;
    if (pump >= 0.0) head = pump / (rho * kG);
  } else if (hasGivenHead()) {
    // Here the head is the input and the outlet pressure the result: 20 m at a density of 1000
    // raise the pressure by 196200 Pa, so 300000 Pa at the inlet become 496200 Pa at the outlet.
    head = givenHead();
    raise = head * rho * kG;
    outletPressure = inletPressure + raise;
  } else if (outletPressure > 0.0) {
    // The outlet pressure left by checkBoosterSelection; 0 stands for "none set". An outlet below
    // the inlet gives no raise instead of a negative one.
    raise = std::max(outletPressure - inletPressure, 0.0);
  }
  // Written in every booster case, 0 included, so the raise of an earlier pass does not stay in
  // the balance.
  m_druckverlust.pumpPressure = static_cast<float>(raise);
  // Head left above the vapour pressure, in metres: 200000 Pa at the inlet, 2000 Pa vapour
  // pressure and a density of 1000 give 198000 / 9810 = 20.2 m.
  npsh = (inletPressure - pv) / (rho * kG);
  flow = m_druckverlust.flow;
  return 99;
}

// Height between the two connections in metres, signed by the flow direction at connection 0.
// calculate adds it to the inlet pressure and setBoosterOutletPressure takes it off again, so both
// must use the same sign.
double TwPumpe::getHeightDifference() const {
  // Height axis, factor and drawing unit are read at the first call and then shared by all pumps
  // for as long as the program runs. Later changes to them have no effect here.
  static bool read = false;
  static bool alongZ = true;
  static double factor = 1.0, unit = 1.0;
  if (!read) {
    read = true;
    if (const C1988Config* settings = GetModuleSettings()) {
      alongZ = settings->drawingType == 0 || settings->drawingType == 2;
      factor = settings->heightFactorOn ? settings->heightFactor : 1.0;
    }
    if (CADWrapper* cad = CadInterface::Get()) unit = cad->getDrawingUnit(false);
    // Written as a negation so that a zero, negative or NaN unit becomes 1; the unit is a divisor
    // below.
    if (!(unit > 0.0)) unit = 1.0;
  }
  const vxNetAnschluss* c0 = getAnschlussAt(0);
  const vxNetAnschluss* c1 = getAnschlussAt(1);
  // With a connection missing there is no height to compare, and the height term drops out of the
  // pressure balance.
  if (!c0 || !c1) return 0.0;
  const double a = alongZ ? c0->position.z : c0->position.y;
  const double b = alongZ ? c1->position.z : c1->position.y;
  constexpr double kMetresPerUnit = 0.001;  // drawing units are millimetres at a unit of 1
  // With connection 0 at 3000, connection 1 at 2000, factor and unit 1 and flowDirection 1, the
  // result is 1.0 m; any other flow direction gives -1.0 m.
  const double d = c0->flowDirection == 1 ? a - b : b - a;
  return d * factor * kMetresPerUnit / unit;
}

// Runs ahead of the calculation. A circulation pump loses the computed head and raise of the last
// run unless the head was entered by hand; a pump outside circulation lines reads its design
// values anew.
void TwPumpe::prepareCalculation() {
  if ((flags & kFlagHandHead) == 0 && isCirculation()) {
    head = 0.0;
    m_druckverlust.pumpPressure = 0.0f;
  }
  if (!isCirculation()) readBoosterDesign();
}

// Takes mode, outlet pressure and head from the component's design inputs. A refused pressure or
// head is reported, and the value held before stays.
void TwPumpe::readBoosterDesign() {
  // Reported here and not corrected; givenHead treats a negative record head as none.
  if (recordHead < 0.0) {
    CString text;
    text.Format(L"%g", recordHead);
    ReportDesignRefusal(*this, L"#FHO", text, Translate(L"eine Förderhöhe ist nicht negativ"));
  }
  // Mode "Ungeregelt" or "Druckvorgabe"; the outlet pressure in bar, the head in m.
  CString mode;
  // -1 means that no valid mode was given, and the mode already set then stays.
  int wanted = -1;
  if (ReadDesignText(*this, kAttrMode, kVarMode, mode) == DesignValue::kTaken) {
    if (mode.CompareNoCase(L"Ungeregelt") == 0 || mode == L"0")
      wanted = 0;
    else if (mode.CompareNoCase(L"Druckvorgabe") == 0 || mode == L"1")
      wanted = 1;
    else
      ReportDesignRefusal(*this, kAttrMode, mode, Translate(L"gültig sind \"Ungeregelt\" und \"Druckvorgabe\""));
  }
  double bar = 0.0;
  const DesignValue outlet = ReadDesignNumber(*this, kAttrOutlet, kVarOutlet, kMinOutletBar, kMaxOutletBar, bar);
  // An outlet pressure without any mode switches to the preset mode by itself; combined with mode
  // 0 it contradicts the input and is refused. 4.5 bar are stored as 450000 Pa in both pressure
  // fields.
  if (outlet == DesignValue::kTaken) {
    if (wanted == 0) {
      CString text;
      text.Format(L"%g", bar);
      ReportDesignRefusal(*this, kAttrOutlet, text, Translate(L"ein Ausgangsdruck gilt nur mit \"Druckvorgabe\""));
    } else {
      outletPressureMode = 1;
      presetOutletPressure = outletPressure = bar * units::kPaPerBar;
    }
  } else if (wanted == 1 && !(presetOutletPressure > 0.0)) {
    ReportDesignRefusal(*this, kAttrMode, mode, Translate(L"\"Druckvorgabe\" braucht einen Ausgangsdruck"));
  }
  if (wanted >= 0) outletPressureMode = wanted;
  double metres = 0.0;
  if (ReadDesignNumber(*this, kAttrHead, kVarHead, kMinHead, kMaxHead, metres) == DesignValue::kTaken) {
    if (m_manager.hasPumpe()) {
      CString text;
      text.Format(L"%g", metres);
      ReportDesignRefusal(*this, kAttrHead, text,
                          Translate(L"die Förderhöhe einer Katalogpumpe folgt aus ihren Kennlinien"));
    } else {
      // The flag goes with the value: givenHead takes head as an input when the flag is set, and
      // otherwise looks at recordHead.
      head = metres;
      flags = kFlagHandHead;
    }
  }
}

// ---- records

bool TwPumpe::writeValues(vxDbXDataFiler& filer) {
  // The numeric values go to the record by position, while the catalogue pump is stored as text in
  // an element variable. The sequence must match readXData value for value.
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  // Holds the first position of the record. readXData takes a string there and drops it; leaving
  // it out on one side would shift all values that follow.
  own(CString());
  StoreElementStringVariable(getId(), kPumpenDaten, m_manager.write(true));
  // Six values per setting, used for normal operation and for disinfection. The reader has a
  // matching function, and the two must be changed together.
  auto setting = [&](const CPumpenEinstellung& s) {
    own(s.curveSelector)(s.userSetpoint)(s.computedSetpoint)(s.mode)(s.fixedCurve)(s.computedStage);
  };
  setting(m_normalSetting);
  own(head)(flow)(disinfectionFlow)(pressureDifference)(zeta)(flags)(disinfectionHead);
  setting(m_disinfectionSetting);
  own(outletPressureMode)(outletPressure)(minFlowPressure)(presetOutletPressure);
  return own.ok();
}

bool TwPumpe::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  return writeValues(filer);
}

bool TwPumpe::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  CString empty;
  own(empty);
  // The old pump is removed before reading, so an element without stored pump text ends up without
  // a catalogue pump instead of keeping the former one.
  m_manager.removeAll();
  CString text;
  // Missing or empty text is a normal state and gives no message. A failed read is reported, but
  // the numeric values below are still read.
  if (GetElementTextVariable(getId(), kPumpenDaten, text) && !text.IsEmpty() && !m_manager.read(text, CString())) {
    // A damaged text leaves a neutral pump; the user hears of it once per reading.
    CString message;
    message.Format(Translate(L"Die Pumpendaten von %s sind nicht lesbar (%s). Die Pumpe wird ohne "
                             L"Katalogpumpe berechnet."),
                   static_cast<const wchar_t*>(getDisplayName()), static_cast<const wchar_t*>(m_manager.getFehler()));
    addReport(kReportWarning, kLevelSecond, L"Fehlerhafte Pumpendaten", message, nullptr);
    ModuleLog(message);
  }
  auto setting = [&](CPumpenEinstellung& s) {
    own(s.curveSelector)(s.userSetpoint)(s.computedSetpoint)(s.mode)(s.fixedCurve)(s.computedStage);
  };
  setting(m_normalSetting);
  own(head)(flow)(disinfectionFlow)(pressureDifference)(zeta)(flags)(disinfectionHead);
  setting(m_disinfectionSetting);
  own(outletPressureMode)(outletPressure)(minFlowPressure)(presetOutletPressure);
  return true;
}

bool TwPumpe::readLegacyXData() {
  LegacyBlock block;
  // Four doubles of 8 bytes and one 32-bit flag word make 36 bytes, the least this layout needs. A
  // shorter block is refused before any member is changed.
  if (!block.load(getLegacyData()) || block.size() < 36) return false;
  // head, flow, pressure difference, zeta as 64-bit doubles, then the flags.
  static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
                "a stored double is a 64-bit IEEE value");
  auto dbl = [&](size_t i) {
    // Joins two 32-bit words, the low one first; double 3, for example, comes from words 6 and 7.
    // The cast to unsigned comes before the widening, because a negative low word would otherwise
    // spread its sign over the upper half.
    const uint64_t bits = static_cast<uint32_t>(block.int32At(2 * i)) |
                          (static_cast<uint64_t>(static_cast<uint32_t>(block.int32At(2 * i + 1))) << 32);
    double v = 0.0;
    // Copies the bit pattern. A numeric conversion from the integer would give a different number.
    std::memcpy(&v, &bits, sizeof v);
    return v;
  };
  head = dbl(0);
  flow = dbl(1);
  pressureDifference = dbl(2);
  zeta = dbl(3);
  flags = block.int32At(8);
  return true;
}

bool TwPumpe::readParameterValues() {
  // Reads into a copy, so head keeps its value when the reading fails or the result counts as not
  // given.
  double h = head;
  if (!ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_HEAD", 1001, &h}})) return false;
  if (std::fabs(h) <= kHandValue) return false;
  head = h;
  return true;
}

// Values are cleared before the tags are read, so nothing of the previous record remains for a tag
// the new one lacks.
bool TwPumpe::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  head = flow = pressureDifference = zeta = recordHead = 0.0;
  flags = 0;
  m_design[0] = m_design[1] = nullptr;
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#ZTA")) {
      zeta = tag.value();
      // A positive zeta value and a positive pressure difference set flags in opposite ways, so
      // the later of the two tags in the record decides.
      if (zeta > 0.0) flags = 0;
    } else if (tag.is(L"#DPP")) {
      pressureDifference = tag.value(TecTagWalker::kMbar);
      if (pressureDifference > 0.0) flags = 1;
    } else if (tag.is(L"#FHO")) {
      head = tag.value();
      // Kept apart from head, which the calculation overwrites with its own results. givenHead can
      // thus still find the value from the record after a run.
      recordHead = head;  // a negative one is refused before the calculation
    }
  }
  return true;
}

void TwPumpe::setDefaults() {
  TwBauteilFrame::setDefaults();
  head = flow = pressureDifference = zeta = 0.0;
  flags = 0;
  disinfectionFlow = disinfectionHead = 0.0;
  outletPressure = inletPressure = presetOutletPressure = npsh = recordHead = 0.0;
  minFlowPressure = kMinFlowPressureDefault;
  outletPressureMode = 0;
  m_manager.removeAll();
  m_design[0] = m_design[1] = nullptr;
  m_normalSetting = CPumpenEinstellung();
  m_disinfectionSetting = CPumpenEinstellung();
  // The stored curves belong to the pump just removed. Left in place, a head lookup that does not
  // rebuild them would still read from them.
  m_normalCurve.RemoveAll();
  m_disinfectionCurve.RemoveAll();
  m_stufenwerte.reset();  // freed, not only forgotten
  setDiameterChange(true);
}

// ---- dimensions

int32_t TwPumpe::getDimensionText(CString& text) const {
  // The text names both sizes when they differ and one when they are equal. The return value is
  // the inlet DN, or 0 without connections.
  text.Empty();
  const int32_t in = m_connectionDims.size() > 0 ? m_connectionDims[0].DN : 0;
  // With a single connection the outlet counts as equal to the inlet, so no second size appears.
  const int32_t out = m_connectionDims.size() > 1 ? m_connectionDims[1].DN : in;
  CString part;
  if (in > 0) FormatDimensionText(in, text);
  if (in != out && out > 0) {
    FormatDimensionText(out, part);
    text += L"/" + part;
  }
  return in;
}

// ---- settings

bool TwPumpe::hasOperatingSetting(bool disinfection) const {
  // Without a catalogue pump a head entered by hand is the setting. With one, either a fixed curve
  // or a user setpoint counts; computed stages and setpoints do not.
  if (!m_manager.hasPumpe()) return (flags & kFlagHandHead) != 0;
  const CPumpenEinstellung& s = disinfection ? m_disinfectionSetting : m_normalSetting;
  return s.fixedCurve >= 0 || s.mode == 1;
}

// A fixed curve rules the setpoint out here even with mode 1. The disinfection setting is not
// considered.
bool TwPumpe::hasUserSetpoint() const {
  return m_manager.hasPumpe() && m_normalSetting.fixedCurve < 0 && m_normalSetting.mode == 1;
}

void TwPumpe::setManualHead() {
  if (!m_manager.hasPumpe()) flags = kFlagHandHead;
}

// Tests for equality, not for the bit, so flags that hold anything else besides the manual head
// are left alone.
void TwPumpe::clearManualHead() {
  if (!m_manager.hasPumpe() && flags == kFlagHandHead) flags = 0;
}

// A head of 0 m cannot be told from no head and counts as not given.
bool TwPumpe::hasGivenHead() const { return givenHead() > 0.0; }

// Order of sources: none for a catalogue or circulation pump, then the head entered by hand, then
// the one from the record. A hand entry of 0 therefore hides the record's head.
double TwPumpe::givenHead() const {
  if (m_manager.hasPumpe() || isCirculationPump()) return 0.0;
  if ((flags & kFlagHandHead) != 0) return std::max(head, 0.0);
  return std::max(recordHead, 0.0);
}

float TwPumpe::getTargetOutletPressure() const {
  return static_cast<float>(presetOutletPressure > 0.0 ? presetOutletPressure : outletPressure);
}

void TwPumpe::getPumpenBezeichnung(CString& manufacturer, CString& series, CString& name) const {
  const vxPumpe* p = m_manager.getPumpe();
  manufacturer = p ? p->getPumpenHersteller().getName() : CString();
  series = p ? p->getSerie().getName() : CString();
  name = p ? p->getName() : CString();
}

// ---- curves

double TwPumpe::getPumpHead(vxPumpOperatingPoint point) {
  // The raise of a booster enters the balance through calculate, so it is not given a second time
  // here.
  if (!isCirculationPump()) return 0.0;
  const bool dis = point.disinfection;
  const int stage = point.calculationCase;
  if (!m_manager.hasPumpe()) {
    // Heads are stored in metres and returned in pascals. Cases -1 and 0 use the head of normal or
    // disinfection operation; cases 1 and 2 below use the stage values kept by checkPumpSelection,
    // or 0 while there are none.
    if (stage == -1 || stage == 0) return (dis ? disinfectionHead : head) * kPaProMeter;
    if (stage == 1 || stage == 2) {
      const CPumpenStufenwerte* v = m_stufenwerte.get();
      return v ? (stage == 1 ? v->head1 : v->head2) * kPaProMeter : 0.0;
    }
    return 0.0;
  }
  // Mass flow to volume flow at the mean temperature: 0.5 kg/s at a density of 1000 are 0.0005
  // m³/s, the unit of the curves.
  const double V = point.massFlow / GetWasserDichte(point.meanTemperature);
  // Normal and disinfection operation each have their own setting and stored curve, so looking up
  // one does not replace the other's curve.
  return PumpenKennlinien::HeadAtPoint(*this, m_manager.getPumpe(), getEinstellung(dis),
                                       dis ? m_disinfectionCurve : m_normalCurve, V, point.flag,
                                       L"Unpassende Pumpenwahl");
}

double TwPumpe::circulationFlow(bool disinfection) const {
  if (!m_zirkErgebnis) return 0.0;
  return disinfection ? m_zirkErgebnis->getVolumenstromDesinfektion() : m_zirkErgebnis->getVolumenstrom();
}

// Fits the pump to the required pressure P (Pa) at the circulation flow. A catalogue pump gets a
// stage or setpoint according to its control type; a pump without catalogue data takes P as its
// head.
void TwPumpe::checkPumpSelection(vxNetAnlage* installation, double P, bool disinfection) {
  const double V = circulationFlow(disinfection);
  // This and the head below are references, so all later assignments go to the members of the
  // chosen operation.
  CPumpenEinstellung& s = getEinstellung(disinfection);
  double& caseHead = disinfection ? disinfectionHead : head;
  if (const vxPumpe* p = m_manager.getPumpe()) {
    // The requirement in metres stands as the head for now. For stage pumps it is replaced further
    // down by what the stage delivers; controlled pumps keep it.
    caseHead = P / kPaProMeter;
    switch (p->getRegelungsart()) {
      case vxPumpe::RG_STUFEN: {
        // A fixed curve takes precedence in BuildCurves, so it has to go for the stage found here
        // to take effect.
        s.fixedCurve = -1;
        s.computedStage = PumpenKennlinien::FindStage(*this, *p, V, P, true,
                                                      L"Ausgewählte Pumpe hat fehlerhafte Kennlinie", installation);
        const int n = p->getStufen();
        // No stage is enough: the last one is used all the same, and the report names the required
        // head and the head it reaches.
        if (s.computedStage < 0 && n > 0) {
          s.computedStage = n - 1;
          addReport(kReportError, kLevelFirst,
                    disinfection ? L"Unterschreitung benötigeter Förderhöhe (Th. Desinfektion)"
                                 : L"Unterschreitung benötigeter Förderhöhe",
                    PumpenKennlinien::ShortfallText(
                        L"Ausgewählte Zirkulations-Pumpe hat keine ausreichende Förderhöhe.\n Sollhöhe "
                        L"%s %s, Isthöhe %s %s",
                        P, StageHead(*p, n - 1, V)),
                    installation);
        }
        if (s.computedStage >= 0) {
          // The head is that of the curve, not the requirement. With 20000 Pa required and a stage
          // that gives 23000 Pa, head is based on 23000 Pa.
          const double y = StageHead(*p, s.computedStage, V);
          caseHead = (Undefined(y) ? 0.0 : y) / kPaProMeter;
        }
        break;
      }
      case vxPumpe::RG_DPC:
      case vxPumpe::RG_DPV: {
        CString text;
        // The message is prepared before the outcome is known, because FindSetpoint takes it
        // ready-made and uses it for a shortfall alone. The maximum repeats FindSetpoint's raising
        // to the pump's minimum, so the text shows the head really asked for.
        text.Format(Translate(L"Ausgewählte Zirkulations-Pumpe hat keine ausreichende Förderhöhe.\n Erforderliche "
                              L"Förderhöhe %s %s (%s)"),
                    static_cast<const wchar_t*>(Head(std::max(P, 100.0 * p->getSollwertMin()) / kPaProMeter)),
                    static_cast<const wchar_t*>(HeadLabel()),
                    static_cast<const wchar_t*>(Translate(disinfection ? L"Desinfektionsbetrieb" : L"Normalbetrieb")));
        PumpenKennlinien::FindSetpoint(*this, *p, s, V, P, L"Ausgewählte Pumpe hat fehlerhafte Kennlinie",
                                       disinfection ? L"Unterschreitung benötigter Förderhöhe (Th. Desinfektion)"
                                                    : L"Unterschreitung benötigter Förderhöhe",
                                       text, installation);
        break;
      }
      case vxPumpe::RG_OHNE_SOLLWERT:
        // No setpoint is computed for this type. fixedCurve stays as it is, and with mode 0 and no
        // computed setpoint it is the one entry BuildCurves can still use.
        s.curveSelector = 1;
        s.computedSetpoint = -1.0;
        s.mode = 0;
        break;
      default: break;
    }
  } else if ((flags & kFlagHandHead) == 0) {
    // A head entered by hand is left alone; without one the pump supplies just what the network
    // needs.
    caseHead = P / kPaProMeter;
  }
  if (GetCalculationCase() == 3) {
    // Stays 0 without an installation, and then no stage values are kept.
    int stage = 0;
    double temperature = 0.0, spread = 0.0;
    if (installation) installation->getUfcSettings(stage, temperature, spread);
    if (stage == 1 || stage == 2) {
      // The values are kept per stage, because getPumpHead returns them for cases 1 and 2 when
      // there is no catalogue pump. The current pressure loss is copied alongside for the same
      // stage.
      CPumpenStufenwerte* v = getStufenwerte(true);
      (stage == 1 ? v->head1 : v->head2) = caseHead;
      (stage == 1 ? v->pressureDifference1 : v->pressureDifference2) = P;
      (stage == 1 ? v->flow1 : v->flow2) = V;
      UFCData* data = getUFCData(true);
      if (m_zirkErgebnis) (stage == 1 ? data->first : data->second) = m_druckverlust;
    }
  }
}

// Fits a booster to the required pressure R (Pa). Returns true when a catalogue pump was handled,
// and false for a circulation pump or a pump without catalogue data, even if the latter's outlet
// pressure and head were set here.
bool TwPumpe::checkBoosterSelection(vxNetAnlage* installation, double R, CString& message) {
  if (isCirculationPump()) return false;
  const double V = flow;
  const vxPumpe* p = m_manager.getPumpe();
  if (!p) {
    // A neutral booster station takes R as its outlet pressure, unless its head is given.
    if (outletPressureMode != 0 || hasGivenHead()) return false;
    outletPressure = std::max(R, 0.0);
    // Has to stand before the next line, which may reset the outlet pressure to 0, the value
    // calculate reads as "no raise".
    head = std::max((outletPressure - inletPressure) / kPaProMeter, 0.0);
    if (R <= 0.0 || outletPressure < inletPressure) outletPressure = 0.0;
    return false;
  }
  CPumpenEinstellung& s = m_normalSetting;
  // Unlike checkPumpSelection, this keeps a curve fixed by the user and merely works out the
  // resulting outlet pressure.
  if (s.fixedCurve >= 0) {
    setBoosterOutletPressure(StageHead(*p, s.fixedCurve, V), message);
    return true;
  }
  // Nothing is required, so the stage is cleared and the outlet pressure is worked out for a pump
  // that adds nothing.
  if (R <= 0.0) {
    s.fixedCurve = -1;
    s.computedStage = -1;
    setBoosterOutletPressure(0.0, message);
    return true;
  }
  switch (p->getRegelungsart()) {
    case vxPumpe::RG_STUFEN: {
      s.fixedCurve = -1;
      s.computedStage = PumpenKennlinien::FindStage(
          *this, *p, V, R, false, L"Ausgewählte Druckerhöhungsanlage hat fehlerhafte Kennlinie", installation);
      const int n = p->getStufen();
      // As with circulation pumps, the last stage is used when none is enough, so the outlet
      // pressure can still be worked out.
      if (s.computedStage < 0 && n > 0) {
        s.computedStage = n - 1;
        addReport(kReportError, kLevelFirst, L"Unterschreitung benötigter Förderhöhe",
                  PumpenKennlinien::ShortfallText(
                      L"Ausgewählte Druckerhöhungsanlage hat keine ausreichende Förderhöhe.\n Sollhöhe %s "
                      L"%s, Isthöhe %s %s",
                      R, StageHead(*p, n - 1, V)),
                  installation);
      }
      if (s.computedStage >= 0) setBoosterOutletPressure(StageHead(*p, s.computedStage, V), message);
      return true;
    }
    case vxPumpe::RG_DPC:
    case vxPumpe::RG_DPV: {
      const double raised = std::max(R, 100.0 * p->getSollwertMin());
      // Worked out here for the message, although FindSetpoint does it again. If the curve has no
      // value, FindSetpoint reports the faulty curve and this text is not used.
      const double h = ControlHead(*p, raised, V);
      CString text;
      text.Format(Translate(L"Ausgewählte Druckerhöhungsanlage hat keine ausreichende Förderhöhe.\nIst-Förderhöhe %s "
                            L"%s\n Erforderliche Förderhöhe %s %s"),
                  static_cast<const wchar_t*>(Head(h / kPaProMeter)), static_cast<const wchar_t*>(HeadLabel()),
                  static_cast<const wchar_t*>(Head(raised / kPaProMeter)), static_cast<const wchar_t*>(HeadLabel()));
      PumpenKennlinien::FindSetpoint(*this, *p, s, V, R, L"Ausgewählte Druckerhöhungsanlage hat fehlerhafte Kennlinie",
                                     L"Unterschreitung benötigter Förderhöhe", text, installation);
      return true;
    }
    case vxPumpe::RG_OHNE_SOLLWERT:
      s.curveSelector = 1;
      s.computedSetpoint = -1.0;
      s.mode = 0;
      return true;
    default: return true;
  }
}

// Takes the pump's raise y in pascals, sets it in the pressure balance and derives the outlet
// pressure from it. An undefined y counts as 0.
void TwPumpe::setBoosterOutletPressure(double y, CString& message) {
  if (Undefined(y)) y = 0.0;
  m_druckverlust.pumpPressure = static_cast<float>(y);
  vxNetTeilstrecke* section = getTeilstrecke();
  // The density must match the one calculate used for the inlet pressure; without a section cold
  // water is assumed.
  const double rho = GetWasserDichte(section ? section->getTemperature() : kColdK);
  const double zetaLoss = section ? section->getDruckverlust().zetaLoss : 0.0;
  // Undoes the height term that calculate put into the inlet pressure and takes off the pump's own
  // resistance. With y 200000, inlet 250000, a zeta loss of 5000 and no height difference the
  // result is 445000 Pa.
  outletPressure = y + inletPressure - zetaLoss - rho * kG * getHeightDifference();
  // An empty message means that nothing was reported yet. Filling it keeps further calls with the
  // same string from repeating the note.
  if (y == 0.0 && message.IsEmpty()) {
    message = Translate(
        L"Die Druckvorgabe für die Druckerhöhungsanlage ist zu niedrig. Bitte geben Sie einen "
        L"höheren Wert an.");
    // The note points to the section's first component, and names it only if it is a pump.
    vxNetBauteil* first = section && section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
    if (vxReportUtil* reports = GetCurrentNetReports())
      ReportTo(reports, kReportNote, kLevelSecond, Translate(L"Ausgrangdruck zu niedrig"), message,
               {.section = section, .component = first && first->getTypeCode() == BT_PUMPE ? first : nullptr}, true);
  }
}

bool TwPumpe::setMaxPumpSetting(bool disinfection) {
  return PumpenKennlinien::SetMaxSetting(m_manager.getPumpe(), getEinstellung(disinfection));
}

// ---- labels

CString TwPumpe::getLabelElementKey() const { return isCirculationPump() ? L"VX_PW_PUMP" : L"VX_PW_BOOSTER_STATION"; }

bool TwPumpe::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const bool circulation = isCirculationPump();
    const vxPumpe* p = m_manager.getPumpe();
    // Reads the circulation results without a test, so it may be called for a circulation pump
    // alone; isCirculationPump guarantees that the results exist.
    auto meanTemperature = [this](bool dis) {
      const CZirkErgebnis::Set& set = dis ? m_zirkErgebnis->disinfection : m_zirkErgebnis->normal;
      return (set.inletTemperature + set.outletTemperature) / 2.0;
    };
    if (IsLabelKey(a, L"VX_PW_PRESSURE_HEAD", L"FH")) {
      SetLabelReal(a, head, 1001, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_HEAD_THERM")) {
      SetLabelReal(a, disinfectionHead, 1001, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      // Asks for a rebuilt curve, so filling this label replaces the stored curve and can cause
      // curve reports.
      SetLabelReal(
          a,
          circulation ? getPumpHead({false, m_zirkErgebnis->normal.massFlow, meanTemperature(false), true, -1}) : 0.0,
          19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_THERM")) {
      SetLabelReal(a,
                   circulation
                       ? getPumpHead({true, m_zirkErgebnis->disinfection.massFlow, meanTemperature(true), true, -1})
                       : 0.0,
                   19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE", L"DF")) {
      // A circulation pump takes its flow from the circulation results, a booster from its
      // pressure-loss data.
      a.setDouble(circulation ? m_zirkErgebnis->getVolumenstrom() : m_druckverlust.flow, 15002, 2);
      a.conversion = 15001;
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_THERM")) {
      a.dblValue = disinfectionFlow;
      a.valueType = 1;
    } else if (IsLabelKey(a, L"VX_PW_MASSFLOWRATE_PWH_C", L"QZ")) {
      SetLabelReal(a, circulation ? m_zirkErgebnis->normal.massFlow : 0.0, 16001, 1);
    } else if (IsLabelKey(a, L"VX_PW_MASSFLOWRATE_PWH_C_THERM")) {
      SetLabelReal(a, circulation ? m_zirkErgebnis->disinfection.massFlow : 0.0, 16001, 1);
    } else if (IsLabelKey(a, L"VX_PW_SYSTEM_NPSH", L"NPSH")) {
      SetLabelReal(a, circulation ? 0.0 : npsh, 1001, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_CONTROLER", L"AD")) {
      SetLabelReal(a, circulation ? 0.0 : outletPressure, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"HERST")) {
      a.setText(p ? p->getHersteller() : CString());
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME", L"SERIE")) {
      a.setText(p ? p->getSerie().getName() : CString());
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME", L"TYP")) {
      a.setText(p ? p->getName() : CString());
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_ARTICLE_NUMBER")) {
      a.setText(p ? p->getBestellNr() : CString());
    } else {
      // Tells the caller that the key belongs to none of the pump's own labels.
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwPumpe::getLabelElements() {
  static CLabelInfoArmaturList list;
  // The list is static and shared; without this test each further call would append both tables
  // again.
  if (list.GetSize() > 0) return list;
  // The catalogue pump's items close each table.
  const auto table = [](const wchar_t* caption, std::initializer_list<int32_t> subTypes,
                        std::initializer_list<LabelRow> rows) {
    LabelInfoArmatur& t = AddLabelTable(list, caption, BT_PUMPE, subTypes, rows);
    AddLabelRows(t.items, {{0, 0, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"@Label@Hersteller"},
                           {0, 0, L"VX_PW_ELEMENT_MODEL_NAME", L"@Label@Modell"},
                           {0, 0, L"VX_PW_ELEMENT_TYPE_NAME", L"@Label@Typ"},
                           {0, 0, L"VX_PW_ELEMENT_ARTICLE_NUMBER", L"@Label@Artikelnummer"}});
  };
  table(L"@Label-Element@Druckerhöhungsanlage", {},
        {{1, 29, L"VX_PW_PRESSURE_HEAD", L"@Label@Förderhöhe"},
         {1, 43, L"VX_PW_FLOWRATE", L"@Label@Volumenstrom"},
         {1, 12, L"VX_PW_PRESSURE_CONTROLER", L"@Label@Ausgangsdruck"},
         {0, 28, L"VX_PW_SYSTEM_NPSH", L"@Label@Haltedruckhöhe Anlage"}});
  // Meant for the subtype that calculate gives to circulation pumps.
  table(L"@Label-Element@Zirkulationspumpe", {kSubtypeZirkulation},
        {{1, 29, L"VX_PW_PRESSURE_HEAD", L"@Label@Förderhöhe"},
         {0, 29, L"VX_PW_PRESSURE_HEAD_THERM", L"@Label@Förderhöhe therm. Des."},
         {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckdifferenz"},
         {0, 4, L"VX_PW_PRESSURE_DIFFERENCE_THERM", L"@Label@Druckdifferenz therm. Des."},
         {1, 43, L"VX_PW_FLOWRATE", L"@Label@Volumenstrom"},
         {0, 43, L"VX_PW_FLOWRATE_THERM", L"@Label@Volumenstrom therm. Des."},
         {1, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom (Zirkulation)"},
         {0, 44, L"VX_PW_MASSFLOWRATE_PWH_C_THERM", L"@Label@Massenstrom (Zirkulation) therm. Des."}});
  return list;
}

// ---- dialog

INT_PTR TwPumpe::showCirculationDialog(CWnd* parent) {
  // The dialog gets copies of the pump data and the setting, and any result other than IDOK
  // returns before the pump is changed. The view decides whether normal or disinfection operation
  // is edited.
  CZPumpeDlg dlg(parent);
  const bool disinfection = IsZirkDesinfektionView();
  const CString displayName = getDisplayName();
  dlg.component = this;
  dlg.name = displayName;
  // Fills the network's operating point. Without a flow path or its summary just the flow is set.
  const auto point = [&](CZNetzpunkt& p, bool dis) {
    p.q = circulationFlow(dis);
    vxNetFliessweg* path = getDesignFliessweg(dis);
    if (const CZirkFliesswegErgebnis* summary = path ? path->getSummary() : nullptr) {
      p.h0 = summary->openingPressure;
      p.h = dis ? summary->disinfection.totalLoss : summary->normal.totalLoss;
    }
  };
  dlg.normalPoint.name = Translate(L"Netz");
  point(dlg.normalPoint, false);
  dlg.disinfectionPoint.name = Translate(L"Netz") + L" (" + Translate(L"Desinfektion") + L")";
  point(dlg.disinfectionPoint, true);
  dlg.manager = m_manager;
  dlg.setting = getEinstellung(disinfection);
  double& caseHead = disinfection ? disinfectionHead : head;
  dlg.computedHead = dlg.enteredHead = RoundToDecimals(caseHead, 2);
  dlg.flow = circulationFlow(disinfection);
  dlg.computeHead = (flags & kFlagHandHead) == 0;
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // Stored when it differs from what was shown. Otherwise the generated name would be fixed as the
  // user's own and no longer follow the pump's data.
  if (dlg.name != getDisplayName()) setName(dlg.name);
  double taken = dlg.computeHead ? dlg.computedHead : dlg.enteredHead;
  // No head came back, so it is taken from the setpoint and converted from pascals to metres. A
  // computed setpoint of -1 ends up as 0 through the maximum below.
  if (taken == 0.0)
    taken = (dlg.setting.mode == 1 ? dlg.setting.userSetpoint : dlg.setting.computedSetpoint) / kPaProMeter;
  caseHead = std::max(0.0, taken);
  getEinstellung(disinfection) = dlg.setting;
  m_manager = dlg.manager;
  // Remembers whether the head was entered, which decides if checkPumpSelection may overwrite it
  // for a pump without catalogue data.
  flags = dlg.computeHead ? 0 : kFlagHandHead;
  return result;
}

INT_PTR TwPumpe::showPropertiesDialog(CWnd* parent) {
  if (!parent)
    if (CADWrapper* cad = CadInterface::Get()) parent = cad->getMainWindow();
  if (isCirculationPump()) return showCirculationDialog(parent);
  CDEADlg dlg(parent);
  vxNetTeilstrecke* section = getTeilstrecke();
  dlg.component = this;
  const CString displayName = getDisplayName();
  dlg.name = displayName;
  dlg.operatingPoint.dQ = flow;
  if (section) dlg.operatingPoint.dH = m_druckverlust.pumpPressure;
  dlg.head = RoundToDecimals(head, 2);
  // m³/s to m³/h for display: 0.001 becomes 3.6. The operating point above keeps m³/s.
  dlg.flow = RoundToDecimals(flow * 3600.0, 2);
  if (section)
    dlg.minFlowPressure = outletPressureMode == 1 ? minFlowPressure : section->getOutletPressure();
  else
    dlg.minFlowPressure = outletPressureMode == 1 ? minFlowPressure : 0.0;
  dlg.outletPressure = section || outletPressureMode == 1 ? outletPressure : 0.0;
  dlg.mode = outletPressureMode;
  dlg.presetOutletPressure = getTargetOutletPressure();
  dlg.manager = m_manager;
  dlg.setting = m_normalSetting;
  // Outside the preset mode the field shows the section's outlet pressure. Remembering the shown
  // value keeps that number from being stored as a minimum flow pressure when the user did not
  // touch it.
  const double shownMinFlow = dlg.minFlowPressure;
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // Clearing the own name lets getDisplayName generate it again; storing the reset name as text
  // would freeze it.
  if (dlg.nameReset && dlg.name == dlg.resetName)
    setName(CString());
  else if (dlg.name != displayName)
    setName(dlg.name);
  outletPressure = dlg.outletPressure;
  outletPressureMode = dlg.mode;
  presetOutletPressure = dlg.presetOutletPressure;
  if (dlg.mode == 1 && dlg.minFlowPressure != shownMinFlow) minFlowPressure = dlg.minFlowPressure;
  m_manager = dlg.manager;
  m_normalSetting = dlg.setting;
  // Must follow the assignment of the manager, since the test concerns the pump chosen in the
  // dialog. Without a catalogue pump the preset value is the outlet pressure.
  if (!m_manager.hasPumpe()) outletPressure = presetOutletPressure;
  return result;
}

// ---- bill of materials

bool TwPumpe::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // Without technical data or with its list flag at 0 the pump adds nothing to the list.
  if (!m_tecData || m_tecData->getStlFlag() == 0) return false;
  assignDimension();
  CString dimensionText;
  const int32_t dn = getDimensionText(dimensionText);
  // A generic number to start with; a catalogue pump that has an order number replaces it further
  // down.
  CString articleNumber = GetGenericArticleNumber(m_typeCode, m_subType, getDisplayName(), dn);
  // A piece count of 0 counts as one, so quantity 2 gives at least 2 pieces.
  const double count = quantity * std::max<int>(1, m_pieceCount);
  CString description;
  if (const vxPumpe* p = m_manager.getPumpe()) {
    description = Translate(L"Zirkulations-Umwälzpumpe:") + L"\n" + Translate(L"Hersteller:") + L" " +
                  p->getHersteller() + L"\n" + Translate(L"Serie:") + L" " + p->getSerie().getName() + L"\n" +
                  Translate(L"Typ:") + L" " + p->getName() + L"\n";
    if (!p->getBestellNr().IsEmpty()) description += Translate(L"Bestellnummer:") + L" " + p->getBestellNr();
    CString part;
    // The catalogue's DN replaces the text taken from the connections, in the description and in
    // the list entry. The numeric dn passed on remains that of the connection.
    if (p->getDN() > 0) {
      FormatDimensionText(p->getDN(), dimensionText);
      description += L",\n" + dimensionText;
    }
    if (p->getPN() > 0) {
      part.Format(Translate(L"PN %s"), static_cast<const wchar_t*>(
                                           vxUnits::base2TargetString(p->getPN() * units::kPaPerBar, usDruck_bar())));
      description += L", " + part;
    }
    if (!p->getSpannung().IsEmpty()) description += L", " + p->getSpannung() + L" " + Translate(L"@Einheit@V");
    // Both limits must be given, as a range with one end missing would mislead.
    if (p->getTmin() > 0 && p->getTmax() > 0) {
      CString t1, t2;
      t1.Format(L"%g", p->getTmin());
      t2.Format(L"%g", p->getTmax());
      part.Format(L"%s %s ... %s %s", static_cast<const wchar_t*>(Translate(L"Temperatur")),
                  static_cast<const wchar_t*>(t1), static_cast<const wchar_t*>(t2), L"°C");
      description += L",\n" + part;
    }
    if (p->getTkurz() > 0) {
      CString t;
      t.Format(L"%g", p->getTkurz());
      part.Format(L"%s %s %s", static_cast<const wchar_t*>(Translate(L"kurzzeitig")), static_cast<const wchar_t*>(t),
                  L"°C");
      description += L",\n" + part;
    }
    if (!p->getRegelungTyp().IsEmpty()) description += L",\n" + p->getRegelungTyp();
    if (!p->getBestellNr().IsEmpty()) articleNumber = p->getBestellNr();
  } else {
    description = getDisplayName();
    CString part;
    // Without a catalogue pump the head and the flow describe it, each left out while it is still
    // 0.
    if (head > 0.0) {
      part.Format(Translate(L"Förderhöhe %s"),
                  static_cast<const wchar_t*>(vxUnits::base2TargetStringLabeled(head, usPumpenFoerderHoehe_m())));
      description += L"\n" + part;
    }
    if (flow > 0.0) {
      part.Format(Translate(L"Durchfluss %s"), static_cast<const wchar_t*>(vxUnits::base2TargetStringLabeled(
                                                   flow * units::kSecondsPerHour, usVolumenStrom_m3h2())));
      description += L"\n" + part;
    }
  }
  description += L"\n" + getConnectionMaterialHint();
  // Records under this catalogue key are entered without a data-set name.
  const CString text1 = m_tecData->getCatalogKey().CompareNoCase(L"1988") == 0 ? CString() : getDataSetName();
  list.AddMMDArtikel(static_cast<float>(count), Translate(L"@Stückliste_Menge@Stck"), text1, CString(),
                     m_tecData->getNumber(), description, dimensionText, dn, articleNumber, 0);
  if (materialList) addMaterialArticles(list, *materialList, count);
  return true;
}
