// Limit checks that add reports to the network's report list: nominal widths and velocities of the
// sections, the limits of a VDI 3805 valve, and a missing reduction or transition.
#include "potablenet/NetChecks.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <corebase/Units.h>
#include <matdb/matdb.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/FrictionReport.h>
#include <netframework/vxReportUtil.h>
#include <netframework/UnitFactors.h>
#include <vdiparts/Armatur.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/PartialFlux.h"
#include "sizing/WalkAhead.h"
#include "TwReportLevels.h"

namespace {

constexpr double kLoeschwasserVmax = 3.0;  // m/s, fire-fighting water under SNiP 2.04.01-85
constexpr double kUnsetLimit = 1e-10;      // a valve limit at or below this is not given
constexpr int kRidazoSaveKind = 2;         // save kind of the master-mode variable

// Section and component may each be null; the report is then tied only to the objects that were
// given.
void AddReport(vxNetContainer& container, ReportKind kind, ReportLevel level, const CString& title, const CString& text,
               vxNetAnlage* installation, vxNetTeilstrecke* section, vxNetBauteil* component) {
  ReportTo(&container.getReports(), kind, level, title, text,
           {.installation = installation, .section = section, .component = component});
}

CString Velocity(double v) { return vxUnits::base2TargetString(v, usGeschwindigkeit_ms()); }
CString VelocityLabel() { return vxUnits::getUnitLabel(usGeschwindigkeit_ms()); }
CString Dn(int32_t dn) { return vxUnits::base2TargetStringLabeled(static_cast<double>(dn), usNormDurchmesser_DN()); }

// Without settings the answer is false, so the ordinary velocity limits apply.
bool IsSnip() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->calculationStandard == kStdSnip;
}

}  // namespace

double RoundVelocityForCheck(float velocity) {
  const float magnitude = std::fabs(velocity);
  // NaN and infinity pass through unchanged, and the caller must test for them.
  if (!std::isfinite(magnitude)) return magnitude;
  // The shortest fixed form reads back as the same float: "2.05", not 2.0499999523.
  char text[64] = {};
  // One byte less than the buffer is offered because to_chars writes no terminator; the
  // zero-filled last byte ends the string for the loops below.
  const auto written = std::to_chars(text, text + sizeof(text) - 1, magnitude, std::chars_format::fixed);
  if (written.ec != std::errc()) return std::round(magnitude * 10.0) / 10.0;
  const char* point = std::strchr(text, '.');
  double tenths = 0.0;
  for (const char* c = text; *c && c != point; ++c) tenths = tenths * 10.0 + (*c - '0');
  tenths *= 10.0;
  // A whole number such as 3 is written without a point and keeps its 30 tenths.
  if (point) {
    if (point[1]) tenths += point[1] - '0';
    // Only the second decimal decides, so 2.049 becomes 2.0. A carry needs no special step: 2.96
    // gives 20 + 9 + 1 = 30 tenths, which is 3.0.
    if (point[1] && point[2] >= '5') tenths += 1.0;
  }
  return tenths / 10.0;
}

// Checks each section that has a pipe for nominal width, friction factor and velocity, in that
// order. The checks are independent, so one section can produce several reports. It reads the
// dimension, velocity and temperature stored in the sections, so these must be up to date before
// the call.
void CheckNominalWidthsAndVelocities(vxNetAnlage* installation) {
  vxNetContainer* container = GetNetContainer();
  if (!installation || !container) return;
  const bool snip = IsSnip();
  const int method = GetFrictionMethod();
  // The iterator's sections up to the first null one, as its walk goes.
  const vxNetTeilstreckenIterator sections(installation);
  const vxNetTeilstreckeArray& items = sections.getArray();
  for (INT_PTR i = 0; i < items.GetSize() && items[i]; ++i) {
    PrefetchSectionsAhead(items.GetData(), items.GetSize(), i);
    vxNetTeilstrecke* section = items[i];
    if (!section->findBauteilByType(BT_ROHR)) continue;
    // The start value -1 means no limit: the checks below use a limit only if it is above 0.
    int32_t minDn = -1, maxDn = -1;
    float vmax = 0.0f;
    section->getDimensionLimits(&minDn, &maxDn, &vmax);
    const int32_t dn = section->getDimension().DN;
    // A width equal to the limit is allowed. DN 15 with a minimum of DN 20 is reported, DN 20 is
    // not, and a section whose DN is still 0 is skipped.
    if (minDn > 0 && dn > 0 && dn < minDn) {
      CString text;
      text.Format(Translate(L"Die Nennweite %s ist nicht zulässig.\n Mindest-Anschlussnennweite %s"),
                  Dn(dn).GetString(), Dn(minDn).GetString());
      AddReport(*container, kReportWarning, kLevelSecond, Translate(L"Unzulässige Nennweite"), text, installation,
                section, nullptr);
    }
    if (maxDn > 0 && dn > 0 && maxDn < dn) {
      CString text;
      text.Format(Translate(L"Die Nennweite %s ist nicht zulässig.\n Maximal-Nennweite %s"), Dn(dn).GetString(),
                  Dn(maxDn).GetString());
      AddReport(*container, kReportWarning, kLevelThird, Translate(L"Unzulässge Nennweite"), text, installation,
                section, nullptr);
    }
    // A friction factor the gradient's law did not determine: the section's error, with the values.
    const CRohrDimension& dim = section->getDimension();
    // Uses the unrounded, signed velocity; rounding is meant for the limit comparison only.
    const FrictionCheck friction =
        CheckFriction(method, section->getDruckverlust().velocity, GetWasserViskositaet(section->getTemperature()),
                      {dim.innerDiameter, dim.getFlowArea(), dim.roughness});
    if (!friction.determined)
      AddReport(
          *container, kReportError, kLevelFirst, FrictionFailureTitle(),
          FrictionFailureText(friction.end, friction.steps, friction.re, friction.relativeRoughness, friction.lambda),
          installation, section, nullptr);
    // A velocity that is not a number has no limit to pass; the sizing reports the flow it came from.
    const double v = RoundVelocityForCheck(section->getDruckverlust().velocity);
    if (!std::isfinite(v)) continue;
    // Title and shown velocity are made only for a report.
    const auto title = [] { return Translate(L"Zulässige Fließgeschwindigkeit überschritten"); };
    // The report shows the stored velocity, not the rounded one used for the comparison. Capturing
    // the section pointer by value is enough, as the lambda is used only within this pass of the
    // loop.
    const auto shown = [section] { return Velocity(std::fabs(section->getDruckverlust().velocity)); };
    // Under SNiP, a section carrying fire-fighting water is measured against the fixed 3.0 m/s
    // instead of its dimension's vmax, and exceeding it is a warning instead of an error.
    if (snip && section->getPartialFlows().hasBuildType(TWPartialFluxFilter::Loeschwasser)) {
      if (v > kLoeschwasserVmax) {
        CString text;
        text.Format(Translate(L"Die maximal zulässige Fließgeschwindigkeit von %s %s für Teilstrecken mit "
                              L"Löschwasser wird überschritten (%s %s)"),
                    Velocity(kLoeschwasserVmax).GetString(), VelocityLabel().GetString(), shown().GetString(),
                    VelocityLabel().GetString());
        AddReport(*container, kReportWarning, kLevelFirst, title(), text, installation, section, nullptr);
      }
      // Leaves out the ordinary limit even when the fire-fighting limit was kept, so such a
      // section never gets both velocity reports.
      continue;
    }
    if (vmax < v) {
      CString text;
      text.Format(Translate(L"Die maximal zulässige Fließgeschwindigkeit %s %s wird überschritten (%s %s)"),
                  Velocity(vmax).GetString(), VelocityLabel().GetString(), shown().GetString(),
                  VelocityLabel().GetString());
      AddReport(*container, kReportError, kLevelFirst, title(), text, installation, section, nullptr);
    }
  }
}

// Compares a valve's catalogue limits with calculated values. The temperature is checked only for
// a section with a circulation result. The pressure difference is checked for the component's
// circulation loss, if there is one, and for its ordinary loss, so one valve can be reported
// twice. Section and component may be null; the checks that need them are then left out.
void CheckArmaturGrenzwerte(vxNetBauteil* component, vxNetTeilstrecke* section,
                            const vxVDIArmaturen::vxArmatur* valve) {
  vxNetContainer* container = GetNetContainer();
  if (!valve || !container) return;
  vxNetAnlage* installation = container->getCurrentAnlage();
  const double maxDp = valve->getMaxDifferenzdruck();  // hPa
  const auto reportDp = [&](double lossPa) {
    // The limit is in hPa and the loss in Pa, and both are compared as whole hPa. With a limit of
    // 1000 hPa, a loss of 100040 Pa rounds to 1000 and passes, while 100060 Pa rounds to 1001 and
    // is reported. Writing the limit test as a negation also turns away a limit that is NaN.
    if (!(maxDp > kUnsetLimit) || !std::isfinite(lossPa) || std::round(maxDp) >= std::round(lossPa / units::kPaPerHpa))
      return;
    CString text;
    text.Format(Translate(L"Überschreitung des maximal zulässigen Differenzdrucks von %s %s (%s %s)"),
                vxUnits::base2TargetString(maxDp * units::kPaPerHpa, usDruckVerlust_Pa()).GetString(),
                vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString(),
                vxUnits::base2TargetString(lossPa, usDruckVerlust_Pa()).GetString(),
                vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
    AddReport(*container, kReportError, kTwLevelPressureDifferenceLimit,
              Translate(L"Überschreitung des maximal zulässigen Differenzdrucks (VDI 3805)"), text, installation,
              nullptr, component);
  };
  if (const CZirkErgebnis* circulation = section ? section->getZirkErgebnis() : nullptr) {
    const double maxT = valve->getMaxTemp();  // °C
    // The circulation result is in kelvin while the valve's limit is in °C, so it is converted
    // before the comparison.
    const double t = circulation->getCalcMitteltemperatur() - units::kKelvinAtZeroCelsius;
    // Whole degrees are compared: with a limit of 60 °C, 60.4 passes and 60.5 counts as 61.
    if (maxT > kUnsetLimit && std::isfinite(t) && std::round(maxT) < std::round(t)) {
      CString text;
      text.Format(Translate(L"Überschreitung der maximal zulässigen Temperatur von %s %s (%s %s)"),
                  vxUnits::base2TargetString(t, usTemperatur_DegC()).GetString(),
                  vxUnits::getUnitLabel(usTemperatur_DegC()).GetString(),
                  vxUnits::base2TargetString(maxT, usTemperatur_DegC()).GetString(),
                  vxUnits::getUnitLabel(usTemperatur_DegC()).GetString());
      AddReport(*container, kReportWarning, kTwLevelTemperatureLimit,
                Translate(L"Überschreitung der maximal zulässigen Temperatur (VDI 3805)"), text, installation, nullptr,
                component);
    }
    if (const CZirkErgebnis* own = component ? component->getZirkErgebnis() : nullptr)
      reportDp(own->current().totalLoss);
  }
  // Runs with or without a circulation result, so valves outside the circulation are covered too.
  if (component) reportDp(component->getDruckverlust().getGesamtDruckverlust());
}

// Adds a note naming the two connection types between which no fitting was found. It does so only
// if the drawing variable can be read and is not 0; in all other cases the call has no effect.
void ReportMissingTransition(vxNetBauteil* component, MATHANDLE type1, MATHANDLE type2) {
  CADWrapper* cad = CadInterface::Get();
  int mode = 0;
  // The order matters: the interface is tested before it is used, and the mode is looked at only
  // after a successful read.
  if (!cad || !cad->getIntVariable(CADWrapper::MODULE_TRINKWASSER, L"VX3D_RIDAZOMODE", mode, kRidazoSaveKind) ||
      mode == 0 || !component)
    return;
  vxNetContainer* container = GetNetContainer();
  if (!container) return;
  CString name1, name2;
  // The handles are turned into catalogue names so that the user can tell which two materials lack
  // a transition.
  matdbGetNodeName(type1, name1);
  matdbGetNodeName(type2, name2);
  CString text;
  text.Format(
      L"Es konnten nicht alle notwendigen Reduzierungen/ Übergänge gefunden werden.\n Anschluss 1: %s\n "
      L"Anschluss 2: %s",
      name1.GetString(), name2.GetString());
  AddReport(*container, kReportNote, kTwLevelMaterialCatalogue, L"Fehlendes Material (Ridazomode)", text,
            container->getCurrentAnlage(), nullptr, component);
}
