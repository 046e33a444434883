// The neutral circulation pump: head, pressure gain, design for a required pressure.
#include "netmodel/HzPumpe.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>

#include <corebase/Interpolation.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netframework/MatHelpers.h>
#include <corebase/vxAttribute.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HZPumpeDlg.h"
#include <corebase/CheckedNumber.h>

namespace {

// Computes the pressure a circulation pump adds to its section and designs the pump for a required
// pressure. setPumpHead turns the required pressure into a head and, with a catalogue pump, into a
// stage or setpoint; prepareCalculation later reads the gain back through getPumpHead at the
// current flow. The free functions work on an HzPumpSetting, which the class fills from its
// members and takes back after a design. Resetting drops designed values but keeps what the user
// fixed. Pressures are in Pa, heads in metres and the flow member in m³/h, while curves are read
// in m³/s.
constexpr double kGravity = 9.81;
const wchar_t* const kPumpenDaten = L"PUMPENDATEN";

double Density(const CHzDruckverlustDaten& r) { return r.density; }

bool ParseNumber(const CString& text, double& value) { return vxNumber::Parse(text.GetString(), value); }

}  // namespace

double CalcHeadFromPressure(double pressure, double density) {
  // Written as a negated comparison so that a NaN density gives 0 as well as a zero or negative
  // one. Example: 29430 Pa at 1000 kg/m³ is 29430 / 9810 = 3 m.
  if (!(density > 1e-10)) return 0.0;
  return pressure / (density * kGravity);
}

double CalcPressureFromHead(double head, double density) { return density * kGravity * head; }

void HzPumpe::setDefaults() {
  head = flow = fixedPressureDifference = zeta = 0.0;
  flags = 0;
  setLinked(true);
  for (SDim& d : connectionDimensions) d.reset();
}

SDim* HzPumpe::getConnectionDimension(vxNetBauteil* neighbour) {
  for (int k = 0; k < 2; ++k) {
    vxNetBauteil* c = nullptr;
    // The slot index equals the connection index that assignDimension fills, so each side keeps
    // its own size. A null or unconnected neighbour gets null.
    if (neighbour && getConnectedBauteil(k, c) && c == neighbour) return &connectionDimensions[k];
  }
  return nullptr;
}

// Copies each neighbour's size into the slot of the same side and returns the larger DN, which
// also goes into the pressure loss record: DN 50 and DN 40 give 50. Returns -4 if a side has no
// neighbour or no dimension; the first slot may already be updated by then.
int16_t HzPumpe::assignDimension() {
  for (int k = 0; k < 2; ++k) {
    vxNetBauteil* c = nullptr;
    if (!getConnectedBauteil(k, c) || !c) return -4;
    const SDim* e = c->getConnectionDimension(this);
    if (!e) return -4;
    SDim& own = connectionDimensions[k];
    // An unchanged DN skips the whole copy, so the inner and outer diameters are refreshed only
    // together with the DN.
    if (e->DN == own.DN) continue;
    own.DN = e->DN;
    own.di = e->di;
    own.da = e->da;
    own.name.Format(TranslateModuleText(L"DN %d"), own.DN);
  }
  const int dn = std::max(connectionDimensions[0].DN, connectionDimensions[1].DN);
  getOwnDruckverlustDaten().DN = static_cast<int16_t>(dn);
  return static_cast<int16_t>(dn);
}

int32_t HzPumpe::getDimensionText(CString& text) const {
  const int a = connectionDimensions[0].DN, b = connectionDimensions[1].DN;
  text.Empty();
  // Equal sides give one text. Different ones are joined, so DN 50 and DN 40 read "DN 50/DN 40",
  // and the number returned is that of the first side, not the larger one.
  if (a == b) {
    if (a > 0) text.Format(TranslateModuleText(L"DN %d"), a);
    return a;
  }
  if (a > 0) text.Format(TranslateModuleText(L"DN %d"), a);
  if (b > 0) {
    CString second;
    second.Format(TranslateModuleText(L"DN %d"), b);
    text += L"/" + second;
  }
  return a;
}

bool HzPumpe::actsAsPumpFor(const vxNetTeilstrecke*) const { return true; }

double HzPumpe::getFlowRate() const {
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  // The cast to float repeats the rounding prepareCalculation applies to the flow member, so both
  // describe the same flow. A velocity of 1 m/s through 0.001 m² is 3.6 m³/h, returned here as
  // 0.001 m³/s.
  return static_cast<float>(r.velocity * r.crossSection * 3600.0f) / 3600.0;
}

void HzPumpe::report(ReportLevel level, const wchar_t* title, const CString& text, bool merge) const {
  ReportTo(kReportError, level, TranslateModuleText(title), text,
           {.installation = GetHzCurrentAnlage(), .component = const_cast<HzPumpe*>(this)}, merge);
}

// Finds the curves the pump runs on, with user choices ahead of designed ones. Returns false with
// both curves empty if nothing has been chosen yet.
bool GetPumpOperatingCurves(const vxPumpe& pump, const HzPumpSetting& s, CLinearInterpolation& first,
                            CLinearInterpolation& second) {
  first.RemoveAll();
  second.RemoveAll();
  if (pump.getRegelungsart() == vxPumpe::RG_STUFEN) {
    // For a staged pump the user's stage wins, then the designed one. A pump with a single stage
    // needs no choice and uses index 0.
    const int index = s.userCurve >= 0        ? s.userCurve
                      : s.designCurve >= 0    ? s.designCurve
                      : pump.getStufen() == 1 ? 0
                                              : -1;
    return index >= 0 && pump.getStatischeKennlinie(index, first);
  }
  // For the other pumps the order is user setpoint, user curve, designed setpoint. Negative
  // indexes and setpoints mean "not set", which is why the resets write -1.
  if (s.userControlCurve) return pump.getRegelkennlinie(s.userSetpoint, s.controlMode, first, second, 0);
  if (s.userCurve >= 0) return pump.getStatischeKennlinie(s.userCurve, first);
  if (s.designSetpoint >= 0.0) return pump.getRegelkennlinie(s.designSetpoint, s.controlMode, first, second, 0);
  return false;
}

// Returns the pressure in Pa that the pump adds at flow Q. A fixed pump delivers what its curve
// gives; a designed one delivers it only if the curve reaches the stored head, otherwise 0.
double PumpPressureGain(const vxPumpe& pump, const HzPumpSetting& s, bool fixed, double Q, double rho) {
  CLinearInterpolation first, second;
  // DBL_MAX stands for "no value", both for a missing curve and for a flow the curve has no value
  // for, so it must be tested before y is used as a pressure.
  const double y = GetPumpOperatingCurves(pump, s, first, second) ? vxPumpenKennlinie::getWert(first, Q) : DBL_MAX;
  if (fixed) return y != DBL_MAX ? y : 0.0;
  const double p = CalcPressureFromHead(s.head, rho);
  // Both pressures are rounded to whole Pa, because the head has been through a division and a
  // multiplication by the density. A head worth 20000.2 Pa still passes on a curve value of
  // 19999.8 Pa.
  if (y != DBL_MAX && p > 0.0 && std::round(p) <= std::round(y)) return y;
  return 0.0;
}

// Chooses the stage or setpoint that covers the required pressure at flow Q and writes it into s.
// Problems go out through the report callback, so the function needs no component of its own.
void DesignCataloguePump(const vxPumpe& pump, HzPumpSetting& s, double Q, double required, double rho,
                         const HzPumpReport& report, HzPumpShortfall shortfall) {
  // The replacement density of 1000 serves the message texts only; the head stored below uses the
  // real density and becomes 0 without one.
  const auto metres = [rho](double pressure) { return CalcHeadFromPressure(pressure, rho > 1e-10 ? rho : 1000.0); };
  const int kind = pump.getRegelungsart();
  if (kind == vxPumpe::RG_STUFEN) {
    // Designing a staged pump discards a stage chosen by the user as well, so callers that want to
    // keep it must not call this.
    s.designCurve = s.userCurve = -1;
    const int count = pump.getStufen();
    double last = DBL_MAX;
    for (int i = 0; i < count; ++i) {
      CLinearInterpolation c;
      pump.getStatischeKennlinie(i, c);
      const double y = vxPumpenKennlinie::getWert(c, Q);
      last = y;
      if (y == DBL_MAX || !std::isfinite(y)) {
        report(kLevelFirst, L"Fehlerhafte Kennlinie",
               TranslateModuleText(L"Die Umw\u00e4lzpumpe hat eine fehlerhafte Kennlinie"), false);
        continue;
      }
      // Takes the first stage in index order that is sufficient. With 18000, 27000 and 41000 Pa at
      // Q, a requirement of 30000 Pa selects index 2.
      if (std::round(required) <= std::round(y)) {
        s.designCurve = i;
        break;
      }
    }
    // If no stage is sufficient, the last one is used all the same and the shortfall is reported.
    // In the example above, 50000 Pa would also end at index 2, with a message.
    if (s.designCurve < 0 && count > 0) {
      s.designCurve = count - 1;
      report(kLevelFirst, L"Unterschreitung ben\u00f6tigter F\u00f6rderh\u00f6he",
             FormatText(TranslateModuleText(L"Die Umw\u00e4lzpumpe hat keine ausreichende F\u00f6rderh\u00f6he.\n "
                                            L"Sollh\u00f6he %.3f m, Isth\u00f6he %.3f m"),
                        metres(required), last == DBL_MAX ? 0.0 : metres(last)),
             false);
    }
    CLinearInterpolation c;
    double y = DBL_MAX;
    if (s.designCurve >= 0 && pump.getStatischeKennlinie(s.designCurve, c)) y = vxPumpenKennlinie::getWert(c, Q);
    // The head becomes what the chosen stage really delivers, not what was required.
    // PumpPressureGain compares this head with the same curve, so a stage that falls short still
    // contributes its pressure.
    s.head = CalcHeadFromPressure(y == DBL_MAX ? 0.0 : y, rho);
    return;
  }
  if (kind == vxPumpe::RG_DPC || kind == vxPumpe::RG_DPV) {
    s.controlMode = 0;
    s.userControlCurve = 0;
    s.designSetpoint = -1.0;
    // The setpoint limits are multiplied by 100 to compare them with Pa. A lower limit of 100
    // raises a requirement of 6000 Pa to 10000 Pa, and the raised value is then used as the
    // setpoint.
    if (pump.getSollwertMin() * 100.0 > required) required = pump.getSollwertMin() * 100.0;
    CLinearInterpolation c1, c2;
    double value = -1.0;
    if (pump.getRegelkennlinie(required, s.controlMode, c1, c2, 0)) {
      value = vxPumpenKennlinie::getWert(c1, Q);
      if (!c2.IsEmpty()) {
        // Where there is a second curve, the higher of the two values at Q counts, provided the
        // second has a value there.
        const double v2 = vxPumpenKennlinie::getWert(c2, Q);
        if (v2 != DBL_MAX && v2 >= value) value = v2;
      }
    }
    // The designed setpoint is still -1 at this return, so a broken curve does not leave a
    // setpoint from an earlier design in force.
    if (value == DBL_MAX) {
      report(kLevelFirst, L"Fehlerhafte Kennlinie",
             TranslateModuleText(L"Die Umw\u00e4lzpumpe hat eine fehlerhafte Kennlinie"), false);
      return;
    }
    if (std::round(value) >= std::round(required)) {
      s.designSetpoint = required;
      return;
    }
    // The pump cannot hold the required pressure at this flow, so it is set to its upper limit.
    // The shortfall argument only chooses which message is given.
    s.designSetpoint = pump.getSollwertMax() * 100.0;
    if (shortfall == HzPumpShortfall::kCover) {
      report(
          kLevelFirst, L"F\u00f6rderh\u00f6he nicht abdeckbar",
          FormatText(TranslateModuleText(L"Die Umw\u00e4lzpumpe kann die ben\u00f6tigte F\u00f6rderh\u00f6he von "
                                         L"%.2f m nicht abdecken.\n Maximal m\u00f6gliche F\u00f6rderh\u00f6he %.2f m"),
                     metres(required), metres(s.designSetpoint)),
          true);
      return;
    }
    report(kLevelFirst, L"Unterschreitung ben\u00f6tigter F\u00f6rderh\u00f6he",
           FormatText(TranslateModuleText(L"Die Umw\u00e4lzpumpe hat keine ausreichende F\u00f6rderh\u00f6he.\n "
                                          L"Erforderliche F\u00f6rderh\u00f6he %.3f m"),
                      metres(required)),
           true);
    return;
  }
  // Other control types get no designed setpoint. Without a curve chosen by the user,
  // GetPumpOperatingCurves then finds none and the gain is 0.
  s.controlMode = 1;
  s.designSetpoint = -1.0;
  s.userControlCurve = 0;
}

HzPumpSetting HzPumpe::setting() const {
  HzPumpSetting s;
  s.userControlCurve = userControlCurve;
  s.controlMode = controlMode;
  s.userSetpoint = userSetpoint;
  s.designSetpoint = designSetpoint;
  s.userCurve = userCurve;
  s.designCurve = designCurve;
  s.head = head;
  return s;
}

// Counterpart of setting(): a field added to HzPumpSetting has to be copied in both, or a design
// result is lost on the way back.
void HzPumpe::takeSetting(const HzPumpSetting& s) {
  userControlCurve = s.userControlCurve;
  controlMode = s.controlMode;
  userSetpoint = s.userSetpoint;
  designSetpoint = s.designSetpoint;
  userCurve = s.userCurve;
  designCurve = s.designCurve;
  head = s.head;
}

bool HzPumpe::getOperatingCurves(CLinearInterpolation& first, CLinearInterpolation& second) const {
  first.RemoveAll();
  second.RemoveAll();
  const vxPumpe* pump = pumpManager.getPumpe();
  return pump && GetPumpOperatingCurves(*pump, setting(), first, second);
}

// Returns a pressure in Pa, not a height. Without a catalogue pump it is the stored head times
// density and gravity, whatever the flow.
double HzPumpe::getPumpHead() const {
  const double rho = Density(getOwnDruckverlustDaten());
  const vxPumpe* pump = pumpManager.getPumpe();
  if (!pump) return CalcPressureFromHead(head, rho);
  HzPumpSetting s = setting();
  return PumpPressureGain(*pump, s, hasOperatingSetting(), getFlowRate(), rho);
}

void HzPumpe::setPumpHead(double required) {
  // The negated comparison turns a NaN into 0 along with negative values.
  if (!(required > 0.0)) required = 0.0;
  const double rho = Density(getOwnDruckverlustDaten());
  // The head is set before the design because the setting handed over includes it: a staged pump
  // replaces it with the delivered head, a controlled one keeps the required head.
  head = CalcHeadFromPressure(required, rho);
  const vxPumpe* pump = pumpManager.getPumpe();
  if (!pump) return;
  HzPumpSetting s = setting();
  DesignCataloguePump(*pump, s, getFlowRate(), required, rho,
                      [this](ReportLevel level, const wchar_t* title, const CString& text, bool merge) {
                        report(level, title, text, merge);
                      });
  takeSetting(s);
}

// Tells whether the pump's working point is fixed rather than designed. With a catalogue pump that
// is a single stage, a user stage or a user setpoint; the kHeadGiven flag counts only for a
// neutral pump.
bool HzPumpe::hasOperatingSetting() const {
  if (const vxPumpe* pump = pumpManager.getPumpe())
    return pump->getStufen() == 1 || userCurve >= 0 || userControlCurve == 1;
  return (flags & kHeadGiven) != 0;
}

void HzPumpe::resetPumpSetting() {
  // A fixed pump keeps its head and settings through a reset; only values that a new design will
  // produce again are cleared.
  if (hasOperatingSetting()) return;
  if (hasPumpData()) {
    designCurve = -1;
    controlMode = 0;
    designSetpoint = -1.0;
    userControlCurve = 0;
  }
  head = 0.0;
}

// Takes over a catalogue pump, or removes the present one for null. The settings are reset either
// way, since stage indexes and setpoints belong to the previous pump's curves. Head and flags
// remain.
void HzPumpe::setPumpe(const vxPumpe* pump) {
  if (pump)
    pumpManager.assign(*pump);
  else
    pumpManager.removeAll();
  userControlCurve = 0;
  controlMode = 0;
  userSetpoint = designSetpoint = -1.0;
  userCurve = designCurve = -1;
}

// Changes no selection; it checks the finished working point against the curves and reports if it
// does not fit.
void HzPumpe::selectArmatur() {
  if (!hasPumpData()) return;
  CLinearInterpolation first, second;
  getOperatingCurves(first, second);
  const double Q = getFlowRate() * 3600.0;
  // The first curve may be exceeded by 5 percent before a message appears: if it ends at 4 m³/h,
  // flows above 4.2 m³/h are reported.
  if ((!first.IsEmpty() && 1.05 * first.GetX(first.getSize() - 1) * 3600.0 < Q) ||
      (!second.IsEmpty() && 1.05 * second.GetX(0) * 3600.0 > Q))
    report(kLevelSecond, L"Betriebspunkt au\u00dferhalb von Kennlinie",
           TranslateModuleText(L"Betriebspunkt liegt au\u00dferhalb der ermittelten Kennlinie."), true);
  // At zero flow a missing curve value is not reported.
  if (vxPumpenKennlinie::getWert(first, getFlowRate()) == DBL_MAX && Q > 0.0)
    report(kLevelFirst, L"Fehlende Kennlinie", TranslateModuleText(L"Pumpenkennlinie nicht ermittelbar."), true);
}

void HzPumpe::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  // Old results have to go first, because the loss and the gain are written into the same record
  // below.
  r.clearResults();
  // The pump's own resistance is either a fixed pressure difference or a zeta, never both; the
  // flag decides.
  if (flags & kFixedPressureDifference)
    r.setFixedPressureLoss(fixedPressureDifference);
  else
    r.setFittingZeta(zeta);
  flow = static_cast<float>(r.velocity * r.crossSection * 3600.0f);
  // The gain is kept apart from the loss set above, and getPumpHead takes velocity, cross section
  // and density from this same record.
  r.setPressureGain(getPumpHead());
}

void HzPumpe::resetCalculation() {
  vxNetBauteil::resetCalculation();
  resetPumpSetting();
  // The gain is cleared explicitly, so a pump with a fixed setting also adds nothing until
  // prepareCalculation runs again.
  getOwnDruckverlustDaten().setPressureGain(0.0);
}

bool HzPumpe::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  // Values from an earlier record are dropped before the rows are read, so a null record leaves a
  // pump without head or resistance.
  head = flow = fixedPressureDifference = zeta = 0.0;
  flags = 0;
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    double value = 0.0;
    // Rows that are empty or do not parse as a number are skipped and leave their value at 0.
    if (!row || row->getRawValue().IsEmpty() || !ParseNumber(row->getRawValue(), value)) continue;
    // Only the first four characters of the tag count, regardless of case, so a longer tag
    // starting with #FHP also sets the head.
    const CString tag = row->getTag().Left(4);
    if (tag.CompareNoCase(L"#ZTA") == 0) {
      zeta = value;
      // A positive zeta clears the flags collected so far, while the rows below add to them, so
      // the order of the rows matters.
      if (value > 0.0) flags = 0;
    } else if (tag.CompareNoCase(L"#DPP") == 0) {
      fixedPressureDifference = value;
      if (value > 0.0) flags |= kFixedPressureDifference;
    } else if (tag.CompareNoCase(L"#FHP") == 0) {
      head = value;
      if (value > 0.0) flags |= kHeadGiven;
    }
  }
  return true;
}

bool HzPumpe::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The order of these values is the format: readXData reads them back one by one, so a new value
  // must be added at the same place in both.
  filer.writeDouble(head);
  filer.writeDouble(flow);
  filer.writeInt32(flags);
  filer.writeDouble(fixedPressureDifference);
  filer.writeDouble(zeta);
  // The catalogue pump itself is not part of the numbered values. It is stored as text in a
  // variable of the element, under the name readXData asks for.
  StoreElementStringVariable(getId(), kPumpenDaten, pumpManager.write(true));
  filer.writeInt32(controlMode);
  filer.writeDouble(userSetpoint);
  filer.writeDouble(designSetpoint);
  filer.writeInt32(userControlCurve);
  filer.writeInt32(userCurve);
  filer.writeInt32(designCurve);
  return filer.status();
}

bool HzPumpe::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  if (!filer.readDouble(head) || !filer.readDouble(flow) || !filer.readInt32(flags) ||
      !filer.readDouble(fixedPressureDifference) || !filer.readDouble(zeta))
    return false;
  // Removed before the text is looked up, so an element without pump data does not keep the pump
  // it held before.
  pumpManager.removeAll();
  CString text;
  if (GetElementTextVariable(getId(), kPumpenDaten, text) && !text.IsEmpty() && !pumpManager.read(text, CString())) {
    // A text that does not read leaves a neutral pump, with one report.
    report(kLevelFirst, L"Fehlerhafte Pumpendaten",
           FormatText(TranslateModuleText(L"Die Pumpendaten von %s sind nicht lesbar (%s). Die Pumpe wird ohne "
                                          L"Katalogpumpe berechnet."),
                      getDisplayName(), pumpManager.getFehler()),
           false);
  }
  return filer.readInt32(controlMode) && filer.readDouble(userSetpoint) && filer.readDouble(designSetpoint) &&
         filer.readInt32(userControlCurve) && filer.readInt32(userCurve) && filer.readInt32(designCurve);
}

// Reads the older binary form: four doubles and a 32-bit integer, 4 * 8 + 4 = 36 bytes. Returns
// false without changing the pump if the block is absent, empty or larger than that.
bool HzPumpe::readLegacyXData() {
  CADWrapper* cad = CadInterface::Get();
  vxResbufList list;
  if (!cad || !cad->getXData(getId(), list, L"Vexaro")) return false;
  const size_t size = GetXDataBinarySize(list, L"Vexaro");
  // The buffer starts zeroed, so a block shorter than 36 bytes leaves the remaining values at 0.
  unsigned char bytes[36] = {};
  if (size == 0 || size > sizeof bytes || !ReadXDataBinary(list, sizeof bytes, bytes, L"Vexaro", false)) return false;
  // Little-endian without padding: the host's order on the platforms the drawings come from.
  double values[4];
  std::memcpy(values, bytes, sizeof values);
  int32_t bits = 0;
  // The flags come last in this form, whereas the current record has them third, so the two orders
  // must not be mixed up.
  std::memcpy(&bits, bytes + sizeof values, sizeof bits);
  head = values[0];
  flow = values[1];
  fixedPressureDifference = values[2];
  zeta = values[3];
  flags = bits;
  return true;
}

CString HzPumpe::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_PUMP"); }

CLabelInfoArmaturList& HzPumpe::getLabelInfos() {
  // The list is static and shared by all pumps; callers get a reference to it, so changes made
  // through it show up everywhere.
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list, L"@Label-Element@Pumpe", 201, {},
                    {
                        {L"@Label@F\u00f6rderh\u00f6he", L"VX_HT_PRESSURE_HEAD", 24, 1},
                        {L"@Label@Druckdifferenz", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
                        {L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 1},
                        {L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 0},
                        {L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0},
                        {L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0},
                        {L"@Label@Modell", L"VX_HT_ELEMENT_MODEL_NAME", 0, 0},
                        {L"@Label@Typ", L"VX_HT_ELEMENT_TYPE_NAME", 0, 0},
                        {L"@Label@Artikelnummer", L"VX_HT_ELEMENT_ARTICLE_NUMBER", 0, 0},
                    });
  return list;
}

bool HzPumpe::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) {
    return IsNetKindKey(attribute.key, key) || (shortCode && attribute.key.Compare(shortCode) == 0);
  };
  // Numbers are set whatever the attribute held.
  auto number = [&](double value, int unit, int conversion, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = conversion;
    attribute.precision = decimals;
    return true;
  };
  const vxPumpe* pump = pumpManager.getPumpe();
  // Without a catalogue pump the attribute is set to an empty text, which removes a maker or type
  // left from a pump held before.
  auto text = [&](CString value) {
    attribute.setText(pump ? value : CString());
    return true;
  };
  // This is the stored head in metres, while the pressure difference below is worked out anew from
  // the curves; for a pump running on a user stage the two need not match.
  if (is(L"VX_HT_PRESSURE_HEAD", L"FH")) return number(head, 1001, 1001, 2);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", nullptr)) return number(getPumpHead(), 19001, 1000000, 0);
  if (is(L"VX_HT_FLOWRATE", L"DF")) return number(flow, 15001, 15001, 2);
  // The null test has to stand in the argument, since that is evaluated before the text helper
  // runs.
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME", L"HERST")) return text(pump ? pump->getHersteller() : CString());
  if (is(L"VX_HT_ELEMENT_TYPE_NAME", L"SERIE")) return text(pump ? pump->getSerie().getName() : CString());
  if (is(L"VX_HT_ELEMENT_MODEL_NAME", L"TYP")) return text(pump ? pump->getName() : CString());
  if (is(L"VX_HT_ELEMENT_ARTICLE_NUMBER", nullptr)) return text(pump ? pump->getBestellNr() : CString());
  return vxNetBauteil::fillLabelAttribute(attribute);
}

bool HzPumpe::readParameterValues() {
  double value = 0.0;
  if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_PRESSURE_HEAD"), 1001, value)) return false;
  // A value of practically zero counts as not given, and so does NaN; the head then keeps its
  // previous value.
  if (!(std::fabs(value) > 1e-10)) return false;
  head = value;
  return true;
}

INT_PTR HzPumpe::showPropertiesDialog(CWnd* parent) { return ShowHzPumpeDialog(*this, parent); }

namespace {

// The maker's own text of a catalogue pump: its order number's article in the maker's catalogue
// (named by the maker's ID), the article's "KurzText" (else its short text) and its unit in
// "ArtikelInfo1". False without the catalogue, the article or a text.
bool ReadMakerArticle(const vxPumpe& pump, CString& shortText, CString& unit) {
  const CString id = pump.getManufacturerID();
  if (id.IsEmpty() || pump.getBestellNr().IsEmpty() || !IsCatalogAvailable(id)) return false;
  // Created before the catalogue is selected and alive until the function returns, so it spans
  // every catalogue access below, including the early returns.
  MatCatalogueScope keep;
  MATHANDLE article = 0;
  if (matdbSelectCatalog(id) != MATDB_OK || matdbFindArticle(pump.getBestellNr(), article) != MATDB_OK || !article)
    return false;
  MATHANDLE table = 0;
  shortText.Empty();
  if (matdbFindNode(0, id + L".KurzText", table) != MATDB_OK ||
      matdbReadCellText(shortText, table, article, 0, 0) != MATDB_OK || shortText.IsEmpty())
    if (matdbGetArticleText(article, shortText) != MATDB_OK) shortText.Empty();
  // Without any text the result is false, and addBillOfMaterials then composes its own description
  // from the pump's data.
  if (shortText.IsEmpty()) return false;
  MATHANDLE info = 0;
  // A catalogue without this node leaves the unit empty, which the caller replaces with its
  // standard piece unit.
  unit = matdbFindNode(0, id + L".ArtikelInfo1", info) == MATDB_OK ? GetMatStringTableText(info, article, CString())
                                                                   : CString();
  return true;
}

}  // namespace

// Writes one line for the pump, either as the maker's article or with a composed description, and
// then the lines of the article set. Returns false without touching the list if the pump has no
// bill of its own.
bool HzPumpe::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  CString dimensionText;
  const int dn = getDimensionText(dimensionText);
  const CHzKonfiguration* config = GetHzKonfiguration();
  const CString catalogueName = config ? config->catalogueName : CString();
  CString shortText, unit;
  if (const vxPumpe* p = pumpManager.getPumpe(); p && ReadMakerArticle(*p, shortText, unit)) {
    // The maker's article stands for the pump, with or without a technical-data record.
    if (p->getDN() > 0) dimensionText = FormatText(L"DN %d", p->getDN());
    // A multiplicity of 0 is billed as one piece.
    const float quantity = static_cast<float>(std::max<uint16_t>(getMultiplicity(), 1));
    list.AddMMDArtikel(quantity, unit.IsEmpty() ? TranslateModuleText(L"@St\u00fcckliste_Menge@Stck") : unit,
                       p->getHersteller(), catalogueName, p->getBestellNr(),
                       shortText + L"\n" + getConnectionMaterialHint(), dimensionText, dn,
                       getPlaceholderArtikelNr(dn) + p->getBestellNr(), 0);
    // The article set belongs to both ways of billing, so this call is repeated at the end of the
    // method.
    addArtikelSetLines(list, config ? config->catalogueKey : CString(), catalogueName, 1.0);
    return true;
  }
  CString description;
  if (const vxPumpe* p = pumpManager.getPumpe()) {
    description = TranslateModuleText(L"Umw\u00e4lzpumpe:") + L"\n" + TranslateModuleText(L"Hersteller:") + L" " +
                  p->getHersteller() + L"\n" + TranslateModuleText(L"Serie:") + L" " + p->getSerie().getName() + L"\n" +
                  TranslateModuleText(L"Typ:") + L" " + p->getName() + L"\n";
    if (!p->getBestellNr().IsEmpty()) description += TranslateModuleText(L"Bestellnummer:") + L" " + p->getBestellNr();
    // The catalogue pumps carry their connection as a DN; it is the line's dimension text.
    if (p->getDN() > 0) {
      // Only the text changes to the pump's own DN; the number handed to the bill line remains the
      // one from the pipe connections.
      dimensionText = FormatText(L"DN %d", p->getDN());
      description += L",\n" + dimensionText;
    }
    if (p->getPN() > 0.0) description += FormatText(L", PN %.0f", p->getPN());
    if (!p->getSpannung().IsEmpty())
      description += L", " + p->getSpannung() + L" " + TranslateModuleText(L"@Einheit@V");
    // The temperature range appears only if both limits are above 0, so a pump with a lower limit
    // of 0 shows none.
    if (p->getTmin() > 0.0 && p->getTmax() > 0.0)
      description += L",\n" + FormatText(L"%s %.0f ... %.0f %s", TranslateModuleText(L"Temperatur"), p->getTmin(),
                                         p->getTmax(), CString(L"\u00b0C"));
    if (p->getTkurz() > 0.0)
      description +=
          L",\n" + FormatText(L"%s %.0f %s", TranslateModuleText(L"kurzzeitig"), p->getTkurz(), CString(L"\u00b0C"));
    if (!p->getRegelungTyp().IsEmpty()) description += L",\n" + p->getRegelungTyp();
  } else {
    description = getDisplayName();
    if (head > 0.0) description += L"\n" + FormatText(TranslateModuleText(L"F\u00f6rderh\u00f6he %.2f m"), head);
    // Flows below 1 m³/h get three decimals, larger ones two: 0.356 stays 0.356, while 2.5 is
    // written 2.50.
    if (flow > 0.0)
      description += L"\n" + FormatText(TranslateModuleText(flow < 1.0 ? L"Durchfluss %.3f m\u00b3/h"
                                                                       : L"Durchfluss %.2f m\u00b3/h"),
                                        flow);
  }
  description += L"\n" + getConnectionMaterialHint();
  // Fetched again because the pointer above exists only inside the if statement; a neutral pump
  // passes an empty order number.
  const vxPumpe* catalogue = pumpManager.getPumpe();
  addOwnBillLine(list, description, dimensionText, dn, catalogue ? catalogue->getBestellNr() : CString());
  addArtikelSetLines(list, config ? config->catalogueKey : CString(), catalogueName, 1.0);
  return true;
}
