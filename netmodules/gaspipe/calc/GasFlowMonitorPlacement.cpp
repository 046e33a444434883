// Where the gas flow monitors stand: whether a monitor can protect each line at all, that one sits
// directly behind the main shut-off device or the pressure regulator, at the start of the stretch
// it protects, and before the meter.
#include <cmath>
#include <string>
#include <vector>

#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetApplication.h>
#include <netframework/vxReportUtil.h>

#include "GasCalcSupport.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

using namespace gascalc;

namespace {

// Checks whether the flow monitors of the current installation can protect its lines and stand
// where the chosen procedure wants them. CheckFlowMonitorPlacement is the entry, called by
// RunGasCalculation. It starts with CheckFlowMonitorApplicability, which goes along each path and
// marks the sections that have a monitor upstream; the position and meter checks read these marks
// and so must come after it. GetFlowMonitorLimit supplies the load up to which a line has to be
// protected at all. Findings go into the report list, where equal ones from paths with common
// sections are merged, and the checks return 1 or 0.
const wchar_t* const kArrangement = L"Unzulässige Bauteilanordnung Gasströmungswächter";
const wchar_t* const kMissingMonitor = L"Fehlender Gasströmungswächter";
// A monitor further than this behind its device (m, rounded to centimetres) is not "directly" behind it.
constexpr double kDirectlyBehind = 0.5;
// The searches along the network pass at most this many components.
constexpr int kSearchSteps = 100;

// True only for a monitor that is a component of its own; a regulator with a built-in monitor is
// asked for by IsGasRegulatorWithMonitor. Like the tests below it takes null, for which the cast
// gives null and the answer is false.
bool IsPlainMonitor(const vxNetBauteil* b) { return dynamic_cast<const vxGasGS*>(b) != nullptr; }
bool IsRegulator(const vxNetBauteil* b) { return dynamic_cast<const vxGasDruckregler*>(b) != nullptr; }
bool IsMainShutoff(const vxNetBauteil* b) { return dynamic_cast<const vxGasHAE*>(b) != nullptr; }
bool IsMeter(const vxNetBauteil* b) { return dynamic_cast<const vxGasZaehler*>(b) != nullptr; }
bool IsConsumer(const vxNetBauteil* b) { return dynamic_cast<const vxGasVerbraucher*>(b) != nullptr; }
bool IsHouseEntryValve(const vxNetBauteil* b) {
  const auto* valve = dynamic_cast<const vxGasHahn*>(b);
  return valve && valve->isHouseEntry();
}

// Null for a null component and for one whose section is not a vxGasTeilstrecke.
vxGasTeilstrecke* SectionOf(const vxNetBauteil* b) {
  return b ? dynamic_cast<vxGasTeilstrecke*>(b->getTeilstrecke()) : nullptr;
}

// The first component of the flow path (sections in flow order) the test accepts, with the index of
// its section.
vxNetBauteil* FirstOnPath(const std::vector<vxGasTeilstrecke*>& sections, bool (*is)(const vxNetBauteil*),
                          size_t* at = nullptr) {
  // `at` is written only on a hit, so the caller has to preset it. `check` presets it with the
  // number of sections.
  for (size_t i = 0; i < sections.size(); ++i)
    if (vxNetBauteil* b = FindIn(sections[i], is)) {
      if (at) *at = i;
      return b;
    }
  return nullptr;
}

// Returns the number of sections when the section is not on the path. A walk started behind that
// index ends at once.
size_t IndexOf(const std::vector<vxGasTeilstrecke*>& sections, const vxGasTeilstrecke* section) {
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i] == section) return i;
  return sections.size();
}

bool HasPipe(const vxGasTeilstrecke* section) {
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (vxNetBauteil* b = section->getBauteilAt(i); b && b->isRohr()) return true;
  return false;
}

// The texts of a line no monitor size can protect, in m³/h with the limit's load in kW.
CString NoMonitorForFlowText(const vxGasTeilstrecke& s) {
  // The limit is in m³/h here and is turned into kW with the calorific value at the section's
  // pressure. With 8.6 kWh/m³, 12.8 m³/h becomes about 110 kW.
  const double limit = GetFlowMonitorLimit(s);
  const double limitKw = limit * GetOperatingCalorificValue(s.getOperatingPressure(0));
  const wchar_t* text =
      s.getConsumerCount() < 2
          ? L"Der Gasströmungswächter kann nicht berücksichtigt werden.\nHier wurde kein GS für den "
            L"Summenvolumenstrom 1!%.1f m³/h gefunden!\nDer Einsatz eines GS darf nur in Leitungen bis 2!%.1f m³/h "
            L"( 3!%.0f kW ) (bei einem Verbraucher) erfolgen."
          : L"Der Gasströmungswächter kann nicht berücksichtigt werden.\nHier wurde kein GS für den "
            L"Summenvolumenstrom 1!%.1f m³/h gefunden!\nDer Einsatz eines GS darf nur in Leitungen bis 2!%.1f m³/h "
            L"( 3!%.0f kW ) (bei mehreren Verbrauchern) erfolgen.";
  return FormatText(T(text), s.getLoadSum(3), limit, limitKw);
}

// The counterpart for TRGI 2018, where the limit is a load in kW already and needs no conversion.
// The wording changes at two consumers, the same threshold at which GetFlowMonitorLimit changes
// its value.
CString NoMonitorForLoadText(const vxGasTeilstrecke& s) {
  const wchar_t* text =
      s.getConsumerCount() < 2
          ? L"Hier wurde kein GS für die Summenbelastung von 1!%.1f kW gefunden!\nDer Einsatz eines GS kann nur in "
            L"Leitungen bis 2!%.0f kW (bei einem Verbraucher) erfolgen."
          : L"Es wurde kein GS für die Summenbelastung von 1!%.1f kW gefunden!\nDer Einsatz eines GS kann nur in "
            L"Leitungen bis 2!%.0f kW (bei mehreren Verbrauchern) erfolgen.";
  return FormatText(T(text), s.getLoadSum(1), GetFlowMonitorLimit(s));
}

// Translates before it formats, so both the text and its translation need exactly one %d.
CString Numbered(const wchar_t* text, int number) {
  CString out;
  out.Format(T(text), number);
  return out;
}

// The reports of the checks: flow paths share sections, and a finding on a shared section is
// reported once (the report list merges equal reports).
class OnceReports {
 public:
  explicit OnceReports(vxGasAnlage* installation) : m_installation(installation) {}
  void add(ReportKind kind, ReportLevel level, const CString& title, const CString& text, vxGasFliessweg* path,
           vxNetTeilstrecke* section, vxNetBauteil* component) {
    Report(kind, level, title, text, m_installation, path, section, component, true);
  }

 private:
  vxGasAnlage* m_installation;
};

// A monitor with a nominal flow stands in the section before the component.
bool MonitoredWithinSectionBefore(const vxGasTeilstrecke* section, const vxNetBauteil* component) {
  // Goes through the components in flow order and gives up at `component`, so a monitor behind it
  // does not count. Nor does one with a nominal flow of 0, be it a separate monitor or one built
  // into a regulator.
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) {
    const vxNetBauteil* b = section->getBauteilAt(i);
    if (b == component) return false;
    if (const auto* gs = dynamic_cast<const vxGasGS*>(b); gs && gs->getNominalFlow() > 0.0) return true;
    if (const auto* r = dynamic_cast<const vxGasDruckregler*>(b); r && r->hasFlowMonitor() && r->getNominalFlow() > 0.0)
      return true;
  }
  return false;
}

// Keeps small drawing inaccuracies from deciding: 0.504 m becomes 0.50 and still counts as
// directly behind, while 0.506 m becomes 0.51 and does not.
double RoundedToCentimetres(double metres) { return std::round(metres * 100.0) / 100.0; }

// A monitor downstream of the component (through its connection 1 over two-way parts) and the
// pipe length up to it.
const vxNetBauteil* MonitorBehind(const vxNetBauteil* from, double& metres) {
  return FindClassOverTwoWayPartsWithLength(from, 1, kSearchSteps, RUNTIME_CLASS(vxGasGS), metres);
}

// One run of the position check over all paths of an installation. `reports` is initialised from
// `installation`, so that member has to stay declared before it. `ok` starts true and is only ever
// set to false, so one bad path decides the result.
struct PositionRun {
  vxGasAnlage* installation;
  int procedure;
  HostKind host;
  OnceReports reports{installation};
  bool ok = true;

  void error(const CString& title, const CString& text, vxGasFliessweg* path, vxNetTeilstrecke* section,
             vxNetBauteil* component) {
    // Each finding that makes the check fail goes through here. Warnings are added to `reports`
    // directly and leave `ok` as it is.
    reports.add(kReportError, kLevelFirst, title, text, path, section, component);
    ok = false;
  }

  // The search for a monitor directly behind a device: none gives the first text, one further than
  // half a metre the second; both name the device by its number.
  void directlyBehind(vxNetBauteil* device, vxGasFliessweg* path, const CString& noneTitle, const wchar_t* none,
                      const wchar_t* far) {
    // For a single device there is at most one of the two errors. A device exactly 0.50 m ahead of
    // its monitor passes.
    double metres = 0.0;
    const vxNetBauteil* monitor = MonitorBehind(device, metres);
    if (!monitor)
      error(noneTitle, Numbered(none, device->getNumber()), path, SectionOf(device), device);
    else if (RoundedToCentimetres(metres) > kDirectlyBehind)
      error(T(kArrangement), Numbered(far, device->getNumber()), path, SectionOf(device), device);
  }

  // Towards the consumer from the section at `from`: protected sections and those above the limit
  // are passed (with `passInaccessible` also pipes marked not accessible); the first other one must
  // start with its monitor.
  void walkToProtection(vxGasFliessweg* path, const std::vector<vxGasTeilstrecke*>& sections, size_t from,
                        bool passInaccessible) {
    // A start index behind the last section is allowed and means there is nothing left to check.
    // The walk stops at the first section that needs protection, so a path gets at most one error
    // from it.
    for (size_t i = from; i < sections.size(); ++i) {
      vxGasTeilstrecke* s = sections[i];
      if (s->isMonitorProtected() || !IsWithinFlowMonitorLimit(*s)) continue;
      // Passive protection kind 2 replaces the monitor for this section only; the next one must
      // again be protected or pass for a reason of its own.
      if (passInaccessible && s->getPassiveProtectionKind() == 2) continue;
      // A monitor in the section settles the path. The warning about a section longer than 1 m
      // does not change the result and is left out without an editor.
      if (vxNetBauteil* monitor = FindIn(s, IsPlainMonitor)) {
        const double length = s->getLength();
        if (length > 1.0 && host != HostKind::Editorless)
          reports.add(kReportWarning, kLevelFifth, T(kArrangement),
                      FormatText(T(L"Der Gasströmungswächter sollte unmittelbar zu Beginn der abzusichernden "
                                   L"Teilstrecke eingesetzt werden (aktueller Abstand ist 1!%.1fm).\nAlternativ kann "
                                   L"der vorhergehende Rohrabschnitt durch den Passivschutz \"nicht zugänglich\" "
                                   L"gekennzeichnet werden."),
                                 length),
                      path, s, monitor);
        return;
      }
      // A section with neither a monitor nor a pipe, only fittings for example, has nothing to
      // protect, and the walk goes on to the next.
      if (HasPipe(s)) {
        error(T(kMissingMonitor),
              FormatText(T(L"Es ist noch kein Gasströmungswächter in Fließweg Nr. 1!%d vorgesehen.\nDieser "
                           L"Fließweg muss ab Teilstrecke Nr. 2!%d abgesichert werden."),
                         path->getNumber(), s->getNumber()),
              path, s, nullptr);
        return;
      }
    }
  }

  // Decides per path which device the monitor has to follow. Under TRGI 2008 the main shut-off
  // device is looked at first; then a regulator, if there is one, settles the path under any
  // procedure; without one TRF 2012 goes by the house entry valve and the TRGI procedures by the
  // first component. Relies on the protection marks set by CheckFlowMonitorApplicability.
  void check(vxGasFliessweg* path) {
    const std::vector<vxGasTeilstrecke*> sections = Sections(path);
    if (sections.empty()) return;
    vxNetBauteil* house = FirstOnPath(sections, IsMainShutoff);
    vxNetBauteil* regulator = FirstOnPath(sections, IsRegulator);
    size_t meterAt = sections.size();
    const bool metered = FirstOnPath(sections, IsMeter, &meterAt) != nullptr;
    bool houseChecked = false;
    if (procedure == kGasTrgi2008 && house && IsWithinFlowMonitorLimit(*SectionOf(house))) {
      double metres = 0.0;
      const vxNetBauteil* monitor = MonitorBehind(house, metres);
      // A missing monitor is no error here when the path has a regulator, because the monitor may
      // then stand behind that one, which the next block checks. A monitor that is there but too
      // far away is reported in either case.
      if (!monitor && !regulator)
        error(T(kArrangement),
              Numbered(L"Es ist kein Gasströmungswächter nach der HAE Nr. %d vorgesehen.\nEs muss ein GS "
                       L"\"unmittelbar\" nach der absicherungsfähigen HAE eingefügt werden.",
                       house->getNumber()),
              path, SectionOf(house), house);
      else if (monitor && RoundedToCentimetres(metres) > kDirectlyBehind)
        error(T(kArrangement),
              Numbered(L"Es ist ein Gasströmungswächter nach der HAE Nr. %d ermittelt worden.\nDieser GS muss "
                       L"\"unmittelbar\" nach der absicherungsfähigen HAE eingefügt werden.",
                       house->getNumber()),
              path, SectionOf(house), house);
      houseChecked = true;
    }
    if (regulator) {
      vxGasTeilstrecke* s = SectionOf(regulator);
      // A monitor built into the regulator or one further upstream already protects what follows,
      // so the path needs no further test.
      if (IsGasRegulatorWithMonitor(regulator) || !s || s->isMonitorProtected()) return;
      if (IsWithinFlowMonitorLimit(*s)) {
        directlyBehind(regulator, path, T(kArrangement),
                       L"Es ist kein Gasströmungswächter nach dem Gasdruckregler Nr. %d vorgesehen.\nHier muss ein "
                       L"GS \"unmittelbar\" nach dem GDR eingefügt werden.",
                       L"Es ist ein Gasströmungswächter nach dem Gasdruckregler Nr. %d vorgesehen.\nDieser GS muss "
                       L"\"unmittelbar\" nach dem GDR eingefügt werden.");
      } else {
        // The line at the regulator carries too much for a monitor, so protection is looked for
        // further on: behind the meter's section, or behind the regulator's own when there is no
        // meter. With the meter in section 2 the walk starts at 3.
        walkToProtection(path, sections, (metered ? meterAt : IndexOf(sections, s)) + 1, false);
      }
      return;
    }
    if (procedure == kGasTrf2012) {
      vxNetBauteil* valve = nullptr;
      // Only sections with regulator mark 1 are searched, so a house entry valve in front of the
      // regulator stage is not taken.
      for (vxGasTeilstrecke* s : sections)
        if (s->getRegulatorMark() == 1)
          if ((valve = FindIn(s, IsHouseEntryValve))) break;
      if (!valve) {
        error(T(L"Fehlende Hauptabsperreinrichtung"),
              Numbered(L"Es wurde keine Hauptabsperreinrichtung im Fließweg Nr. %d gefunden.\nBitte verwenden Sie "
                       L"das passende Symbol \"Hausanschlusskasten\" von der Flüssigkeitssymbolleiste\num die "
                       L"Einsatzprüfung der Gasströmungswächter zu ermöglichen.",
                       path->getNumber()),
              path, nullptr, nullptr);
        return;
      }
      vxGasTeilstrecke* s = SectionOf(valve);
      if (!s || s->isMonitorProtected()) return;
      double metres = 0.0;
      // The distance matters only when a monitor was found and the load is within the limit. In
      // all other cases the walk starts at the first section and looks for the first one that must
      // be protected.
      if (MonitorBehind(valve, metres) && IsWithinFlowMonitorLimit(*s)) {
        if (RoundedToCentimetres(metres) > kDirectlyBehind)
          error(T(kArrangement),
                Numbered(L"Es ist ein Gasströmungswächter nach der Hauptabsperreinrichtung Nr. %d vorgesehen.\n"
                         L"Dieser GS muss \"unmittelbar\" nach der HAE eingefügt werden.",
                         valve->getNumber()),
                path, s, valve);
      } else {
        walkToProtection(path, sections, 0, false);
      }
      return;
    }
    // Other procedures have no rule for a path without a regulator.
    if (procedure != kGasTrgi2008 && procedure != kGasTrgi2018) return;
    // Under the TRGI procedures the component at the very beginning of the path stands for the
    // main shut-off device, whatever its class.
    vxGasTeilstrecke* first = sections.front();
    vxNetBauteil* start = first->getBauteilCount() > 0 ? first->getBauteilAt(0) : nullptr;
    if (!start || first->isMonitorProtected()) return;
    if (IsWithinFlowMonitorLimit(*first)) {
      // The main shut-off device at the start was searched behind already (its report stands).
      if (houseChecked && start == house) return;
      // Reached under TRGI 2018, or under TRGI 2008 when the path begins with something other than
      // the device already searched behind.
      directlyBehind(start, path, T(kMissingMonitor),
                     L"Es ist kein Gasströmungswächter nach der Hauptabsperreinrichtung Nr. %d vorgesehen.\nHier "
                     L"muss ein GS \"unmittelbar\" nach der HAE eingefügt werden.",
                     L"Es ist ein Gasströmungswächter nach der Hauptabsperreinrichtung Nr. %d vorgesehen.\nDieser "
                     L"GS muss \"unmittelbar\" nach der HAE eingefügt werden.");
    } else {
      // The first section is above the limit, so without a meter the walk starts at 1. Here pipes
      // marked as not accessible are passed, unlike behind a regulator.
      walkToProtection(path, sections, (metered ? meterAt : 0) + 1, true);
    }
  }
};

}  // namespace

// The unit depends on the procedure: m³/h for TRGI 2008 and TRF 2012, kW for TRGI 2018. From two
// consumers on the higher value holds. A procedure without monitor rules gives 0, so no line with
// a load is within its limit.
double GetFlowMonitorLimit(const vxGasTeilstrecke& section) {
  const bool several = section.getConsumerCount() >= 2;
  switch (GetGasProcedure()) {
    case kGasTrgi2008: return several ? 16.0 : 12.8;
    // The base values are converted by the root of the density ratio, with the density at 5000 Pa.
    // At 0.784 they stay 7 and 10; at four times that density the factor is 0.5 and they become
    // 3.5 and 5.
    case kGasTrf2012: return (several ? 10.0 : 7.0) * std::sqrt(0.784 / GetOperatingDensity(5000.0));
    case kGasTrgi2018: return several ? 138.0 : 110.0;
    default: return 0.0;
  }
}

bool IsWithinFlowMonitorLimit(const vxGasTeilstrecke& section) {
  // The sum has to be in the unit of the limit: kind 1 is the load in kW, kind 3 the flow in m³/h.
  // A change of unit in GetFlowMonitorLimit must be repeated here.
  const double load = GetGasProcedure() == kGasTrgi2018 ? section.getLoadSum(1) : section.getLoadSum(3);
  // A load at the limit is within it (the unit conversions leave a rounding trace).
  return load <= GetFlowMonitorLimit(section) * (1.0 + 1e-12);
}

// Follows each path from the start and compares each monitor with the one upstream of it. Besides
// its result it leaves the protection mark in the sections. Without an installation the answer is
// 1, as there is nothing to object to.
int CheckFlowMonitorApplicability() {
  vxGasAnlage* installation = Installation();
  if (!installation) return 1;
  const int procedure = GetGasProcedure();
  OnceReports reports(installation);
  bool ok = true;
  auto error = [&](ReportLevel level, const CString& title, const CString& text, vxGasFliessweg* path,
                   vxGasTeilstrecke* section, vxNetBauteil* component) {
    reports.add(kReportError, level, title, text, path, section, component);
    ok = false;
  };
  for (vxGasFliessweg* path : Paths(installation)) {
    // Both this and the two flags start afresh for each path, so a monitor in one branch does not
    // protect another.
    double previous = 0.0;  // the nominal flow of the monitor upstream (m³/h)
    bool protectedNow = false, secondType = false;
    for (vxGasTeilstrecke* s : Sections(path)) {
      // Set before the section's own monitor is looked at, so the mark means "protected from
      // upstream". The section that holds the monitor stays unmarked and only those behind it are
      // marked.
      s->setMonitorProtected(protectedNow);
      // In front of the regulator stage any separate monitor is an error under TRF 2012. The
      // `continue` also keeps it out of the comparison, so it neither protects the sections behind
      // it nor counts as the upstream size.
      if (procedure == kGasTrf2012 && s->getRegulatorMark() != 1) {
        if (vxNetBauteil* monitor = FindIn(s, IsPlainMonitor))
          error(kLevelFirst, T(kArrangement),
                T(L"Im Mitteldruckbereich des Netzes ist ein Gasströmungswächter ermittelt worden.\nIm "
                  L"Mitteldruckbereich des Netzes dürfen keine GS nach DVGW VP 305-1 verwendet werden.\n"),
                path, s, monitor);
        continue;
      }
      if (auto* monitor = dynamic_cast<vxGasGS*>(FindIn(s, IsPlainMonitor))) {
        const double nominal = monitor->getNominalFlow();
        // Directly after a regulator monitor of type 2, a separate one of type 1 may be larger and
        // only gets a warning: 4 upstream and 6 here is noted without failing the check. In the
        // other cases a monitor must be smaller than the one before it, so 4 behind 4 is an error
        // and 2.5 behind 4 is fine.
        if (secondType && monitor->getType() == 1) {
          if (previous > 0.0 && nominal - previous > 1e-6)
            reports.add(
                kReportWarning, kLevelFirst, T(kArrangement),
                T(L"Der Zusatz-Gasströmungswächter hat einen vorgeschalteten GS mit geringerem "
                  L"Nenndurchfluss.\nEin möglicher Grund hierfür ist der unterschiedliche Belastungsmultiplikator "
                  L"für GS bei einem einzelnen gegenüber mehreren Verbrauchern.\nDer Zusatz-GS sollte an anderer "
                  L"Stelle platziert oder entfernt werden."),
                path, s, monitor);
        } else if (previous > 0.0 && previous <= nominal) {
          error(kLevelFirst, T(kArrangement),
                T(L"Der Zusatz-Gasströmungswächter hat einen vorgeschalteten GS mit gleicher Größe\nDer Zusatz-GS "
                  L"muss an anderer Stelle platziert oder entfernt werden."),
                path, s, monitor);
        }
        secondType = false;
        previous = nominal;
        // A nominal flow of 0 means that no size fits the load. The monitor is then reported and
        // gives no protection of its own, though protection from an earlier one remains.
        if (previous > 0.0)
          protectedNow = true;
        else
          error(kLevelFirst, T(L"Unzulässige Belastung am Gasströmungswächter"),
                procedure == kGasTrgi2018 ? NoMonitorForLoadText(*s) : NoMonitorForFlowText(*s), path, s, monitor);
      }
      // Looked up after the separate monitor, so when a section holds both, the regulator is
      // compared with that monitor's flow. Its type is kept for the next separate monitor on the
      // path.
      if (auto* regulator = dynamic_cast<vxGasDruckregler*>(FindIn(s, IsGasRegulatorWithMonitor))) {
        secondType = regulator->getMonitorType() == 2;
        const double nominal = regulator->getNominalFlow();
        if (previous > 0.0 && previous <= nominal)
          error(kLevelFirst, T(kArrangement),
                T(L"Der Zusatz-Gasströmungswächter hat einen vorgeschalteten GS mit gleicher Größe.\nDer Zusatz-GS "
                  L"muss an anderer Stelle platziert oder entfernt werden."),
                path, s, regulator);
        previous = nominal;
        if (previous > 0.0)
          protectedNow = true;
        else
          error(kLevelSecond, T(kArrangement), NoMonitorForFlowText(*s), path, s, regulator);
      }
    }
  }
  return ok ? 1 : 0;
}

int CheckFlowMonitorPositions() {
  vxGasAnlage* installation = Installation();
  if (!installation) return 1;
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD the run counts as having an editor, so the warning on the monitor's distance is
  // given.
  PositionRun run{installation, GetGasProcedure(), cad ? cad->getHostKind() : HostKind::Editor};
  for (vxGasFliessweg* path : Paths(installation)) run.check(path);
  return run.ok ? 1 : 0;
}

// Reads the protection marks, so CheckFlowMonitorApplicability has to run first. Only an
// unprotected meter within the limit makes the result 0; an unprotected consumer and a missing
// meter are just reported.
int CheckMeterProtection() {
  vxGasAnlage* installation = Installation();
  if (!installation) return 1;
  OnceReports reports(installation);
  bool ok = true;
  for (vxGasFliessweg* path : Paths(installation)) {
    bool meterSeen = false;
    for (vxGasTeilstrecke* s : Sections(path)) {
      if (vxNetBauteil* meter = FindIn(s, IsMeter)) {
        // Set before the protection test, which may leave the loop. A path with a protected meter
        // is then finished and does not get the report of a missing meter either.
        meterSeen = true;
        // Protected from upstream, or by a monitor in the meter's own section before it.
        if (s->isMonitorProtected() || MonitoredWithinSectionBefore(s, meter)) break;
        if (IsWithinFlowMonitorLimit(*s)) {
          reports.add(kReportError, kLevelFirst, T(kMissingMonitor),
                      Numbered(L"Es ist kein Gasströmungswächter vor dem Gaszähler Nr. %d vorgesehen.\n Hier muss "
                               L"ein GS vor dem Zähler eingefügt werden.",
                               meter->getNumber()),
                      path, s, meter);
          ok = false;
        }
        // The consumer test below is for the sections behind the meter; the meter's own section is
        // not put through it.
        continue;
      }
      // Behind the meter a consumer without protection: noted, the result stays.
      if (meterSeen && !s->isMonitorProtected() && FindIn(s, IsConsumer) && IsWithinFlowMonitorLimit(*s))
        reports.add(kReportError, kLevelSecond, T(kMissingMonitor),
                    T(L"Der Strömungsweg ist am Verbraucher nicht aktiv gesichert\n Hier sollte ein GS vorgesehen "
                      L"werden."),
                    path, s, FindIn(s, IsConsumer));
    }
    // Without a meter there is nothing on this path to hold the rule against, so it gets a warning
    // and the result is not touched.
    if (!meterSeen)
      reports.add(kReportWarning, kLevelFirst, T(L"Fehlender Gaszähler"),
                  Numbered(L"Es ist kein Gaszähler im Strömungsweg Nr. %d vorgesehen.\n Ein Gaszähler muss zur "
                           L"korrekten Prüfung der GS vorgesehen werden.",
                           path->getNumber()),
                  path, nullptr, nullptr);
  }
  return ok ? 1 : 0;
}

int CheckFlowMonitorPlacement() {
  const int procedure = GetGasProcedure();
  // Runs even with `gewerblich` set, both for its own findings and because the later checks need
  // the marks it leaves.
  const bool applicable = CheckFlowMonitorApplicability() == 1;
  bool positions = true, meters = true;
  if (Settings().gewerblich == 0) {
    positions = CheckFlowMonitorPositions() == 1;
    // The meter check waits until the other two have passed, so one misplaced monitor does not
    // bring further reports about the meter behind it. TRF 2012 goes without this check.
    if (applicable && positions && procedure != kGasTrf2012) meters = CheckMeterProtection() == 1;
  }
  return applicable && positions && meters ? 1 : 0;
}
