// Water heater: its own temperature and its module default, its drinking-water loss (storage heater
// and fresh-water station), its circulation kv and opening pressure, the head of a station's built-in
// pump without catalogue data, technical data, records (with the demand text "TWE", the station data
// and the pump text of the element), labels.
#include "netmodel/TwWasserbereiter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>

#include <corebase/vxAttribute.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/UnitFactors.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/Wohnungsstation.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/PumpenKennlinien.h"
#include "netmodel/WassererwaermerDlg.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/WaterProperties.h"
#include "sizing/Din4708.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr int kCalculated = 99;                    // the answer of every calculate
constexpr double kRho = 1000.0;                    // kg/m³, the density of the heater's kv formulas
constexpr double kPaPerMetre = 10000.0;            // head in m → Pa, as the pump family counts it
constexpr double kStageReference = 333.15;         // K: the station flow carries its heat with 5 K at 60 °C
constexpr double kStageReferenceSpread = 5;        // K
// A station flow of 20 l/min becomes 20 × 0.06 = 1.2 m³/h, the unit in which the kv calls of this
// file take their flow.
constexpr double kLitrePerMinute = 60.0 / 1000.0;  // l/min → m³/h
constexpr int kLoweredCase = 3;                    // calculation case of the lowered-temperature check

// The pointer can be null while no module settings exist, so each reader tests it and has its own
// fallback.
const C1988Config* Settings() { return GetModuleSettings(); }

}  // namespace

// Flow goes in as m³/h here and in DruckverlustAusKv, so callers convert first: per-second flows
// times units::kSecondsPerHour, l/min times kLitrePerMinute, l/s times 3.6.
double KvAusDruckverlust(double q, double dp, double rho) { return RnArmaturContainer::_kvWert(q, dp, rho); }
double DruckverlustAusKv(double q, double kv, double rho) { return RnArmaturContainer::_dpWert(q, kv, rho); }

TwWassererwaermer::TwWassererwaermer(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  // Four entries exist from the start, because getDimensionText may be asked before
  // assignDimension has run; that method later grows the array when there are more connections.
  m_connectionDims.resize(4);
}

TwWassererwaermer::~TwWassererwaermer() = default;

// On exhausted memory the result is null instead of an exception, so callers have to test it.
vxNetBauteil* TwWassererwaermer::create(const CString& id) { return new (std::nothrow) TwWassererwaermer(id); }

// A negative own temperature means that the heater follows the module setting. Without settings
// the negative marker itself comes back, so a caller that needs a real temperature must be
// prepared for it.
double TwWassererwaermer::getWarmwassertemperatur() const {
  if (m_warmwassertemperatur >= 0.0) return m_warmwassertemperatur;
  const C1988Config* settings = Settings();
  return settings ? settings->hotWaterTemperature : m_warmwassertemperatur;
}

// The value goes where the getter reads it. A heater with its own temperature changes only itself;
// one that follows the module changes the setting, and with it every heater that has no own value.
// A heater never gains an own value here: that comes from its record. A negative argument gives up
// an existing own value again.
void TwWassererwaermer::setWarmwassertemperatur(double kelvin) {
  if (m_warmwassertemperatur >= 0.0) {
    m_warmwassertemperatur = kelvin;
  } else if (C1988Config* settings = GetModuleSettings()) {
    settings->hotWaterTemperature = kelvin;
  }
}

// ---- lowered-operation text

CString TwWassererwaermer::UFCData::toText() const {
  // A disabled lowered operation is stored as empty text, which fromText accepts without touching
  // any field.
  if (!enabled) return CString();
  CString text;
  // Seven fields separated by colons, with 17 significant digits so that each double reads back
  // unchanged. Stage 1 on at 45 with a spread of 10, stage 2 off with both values at -1 and the
  // print flag set gives "1:45:10:0:-1:-1:1". The order must match the indices in fromText. The
  // active stage and the enabled flag are not in the text.
  text.Format(L"%d:%.17g:%.17g:%d:%.17g:%.17g:%d", stufe1.on ? 1 : 0, stufe1.temperature, stufe1.spread,
              stufe2.on ? 1 : 0, stufe2.temperature, stufe2.spread, printFlag);
  return text;
}

// Fields are taken over as far as they can be read, and the result tells whether all seven were
// there. Fields that are absent keep their former value, so the caller presets them, as readXData
// does.
bool TwWassererwaermer::UFCData::fromText(const CString& text) {
  if (text.IsEmpty()) return true;
  double v[7] = {};
  int count = 0;
  int start = 0;
  // With "1:45:10" the third field has no colon after it, so end becomes 7, start becomes 8 and
  // the loop stops with count 3: stage 1 is taken over completely, stage 2 and the print flag
  // stay, and the result is false. Text after a seventh field is ignored.
  while (count < 7 && start <= text.GetLength()) {
    int end = text.Find(L':', start);
    if (end < 0) end = text.GetLength();
    // A field that is not a number ends the reading before count is raised, so whatever its slot
    // in v holds is not used below.
    if (!TecNumberOf(text.Mid(start, end - start), v[count])) break;
    ++count;
    start = end + 1;
  }
  if (count > 0) stufe1.on = v[0] != 0.0;
  if (count > 1) stufe1.temperature = v[1];
  if (count > 2) stufe1.spread = v[2];
  if (count > 3) stufe2.on = v[3] != 0.0;
  if (count > 4) stufe2.temperature = v[4];
  if (count > 5) stufe2.spread = v[5];
  if (count > 6) printFlag = static_cast<int32_t>(v[6]);
  return count == 7;
}

// ---- station data and circulation values

void TwWassererwaermer::setStationsDaten(WOHNUNGSSTATION_DATEN* data) { m_stationsDaten.reset(data); }

// The design flow in l/min, or 0 when the setting is off, station data is absent or its flow is
// not positive. Callers read 0 as "no design flow" and use the flow of the net instead.
double TwWassererwaermer::getStationsDurchfluss() const {
  const C1988Config* settings = Settings();
  if (!settings || !settings->useApartmentStationFlow || !m_stationsDaten) return 0.0;
  return m_stationsDaten->twDurchfluss > 0.0 ? m_stationsDaten->twDurchfluss : 0.0;
}

double TwWassererwaermer::getKvZirkulation() const {
  // In this mode the circulation passes the station's circulation valve and, if the hot-water side
  // is also given by a kv, that resistance behind it, so both are combined as a series connection.
  if (isStation() && zirkModus == 1) return pwhModus == 1 ? RnArmaturContainer::_kvSerie(zirkKv, pwhKv) : zirkKv;
  constexpr double kLitrePerSecond = 3.6;  // l/s → m³/h
  // Otherwise the kv follows from one known point, a pressure loss at a reference flow. A
  // reference of 0.1 l/s enters as 0.36 m³/h.
  return KvAusDruckverlust(zirkBezugsvolumenstrom * kLitrePerSecond, zirkDruckverlust, kRho);
}

double TwWassererwaermer::getOeffnungsdruckZirkulation() const {
  // Opening pressures belong to the kv mode of a station, the same case in which getKvZirkulation
  // uses the given kv; in the other cases the reference loss already describes the whole
  // resistance.
  if (!isStation() || zirkModus != 1) return 0.0;
  return zirkOeffnungsdruck + (pwhModus == 1 ? pwhOeffnungsdruck : 0.0);
}

namespace {

// The heater's circulation record, else the lowest-numbered following section's of its section.
const CZirkErgebnis* CirculationRecord(const vxNetBauteil& heater) {
  if (const CZirkErgebnis* own = heater.getZirkErgebnis()) return own;
  const vxNetTeilstrecke* section = heater.getTeilstrecke();
  if (!section) return nullptr;
  const CZirkErgebnis* found = nullptr;
  const vxNetTeilstreckeArray& next = section->getNachfolger();
  // Counting down and overwriting leaves the record with the lowest index: with records at 2 and
  // 0, the one at 2 is found first and then replaced by the one at 0.
  for (INT_PTR i = next.GetSize() - 1; i >= 0; --i)
    if (next[i] && next[i]->getZirkErgebnis()) found = next[i]->getZirkErgebnis();
  return found;
}

}  // namespace

double TwWassererwaermer::getZirkulationsVolumenstrom(bool disinfection) const {
  // No record means no circulation at this heater, and the flow is reported as 0, not as an error.
  // getZirkulationsMassenstrom does the same.
  const CZirkErgebnis* record = CirculationRecord(*this);
  if (!record) return 0.0;
  return disinfection ? record->getVolumenstromDesinfektion() : record->getVolumenstrom();
}

double TwWassererwaermer::getZirkulationsMassenstrom(bool disinfection) const {
  const CZirkErgebnis* record = CirculationRecord(*this);
  if (!record) return 0.0;
  // The records hold the mass flow per second, while this method answers per hour: 0.05 kg/s
  // becomes 180 kg/h.
  return (disinfection ? record->disinfection.massFlow : record->normal.massFlow) * units::kSecondsPerHour;
}

// ---- calculate

double TwWassererwaermer::stageFlow(double q) const {
  // The flow, in m³/h, is changed only in the lowered-temperature case and only with the function
  // enabled and at least one stage on; in all other cases it passes through as it came.
  if (!m_ufc.enabled || !(m_ufc.stufe1.on || m_ufc.stufe2.on) || GetCalculationCase() != kLoweredCase) return q;
  UFCStufe stage;
  // The active stage counts only if it is also switched on. If the active stage is off, the other
  // one does not step in, and the flow stays as it is.
  if (m_ufc.stufe1.on && m_ufc.activeStage == 1)
    stage = m_ufc.getStufe1();
  else if (m_ufc.stufe2.on && m_ufc.activeStage == 2)
    stage = m_ufc.getStufe2();
  else
    return q;
  // A spread of 0 would divide by zero, and -1 is the preset of a stage that was not read; both
  // leave the flow unchanged.
  if (stage.spread <= 0.0) return q;
  const double t = stage.temperature + units::kKelvinAtZeroCelsius + stage.spread;
  // The station must carry the same heat with another spread, so density × heat capacity × spread
  // × flow is kept equal on both sides. Since density and heat capacity hardly differ between 55
  // °C and 60 °C, a stage of 45 °C with 10 K spread (t = 328.15 K) turns 1.2 m³/h into about 0.6
  // m³/h.
  return q * GetWasserDichte(kStageReference) * GetWasserWaermekapazitaet(kStageReference) * kStageReferenceSpread /
         (GetWasserDichte(t) * GetWasserWaermekapazitaet(t) * stage.spread);
}

int32_t TwWassererwaermer::calculate() {
  CDruckverlust& loss = m_druckverlust;
  // The losses of an earlier run are cleared first, since the heater may have another place in the
  // net now and not every branch below sets all of them.
  loss.zetaLoss = loss.apparatusLoss1 = loss.apparatusLoss2 = 0.0f;
  gesamtDruckverlust = 0.0;
  double q = loss.flow * units::kSecondsPerHour;
  vxNetTeilstrecke* section = getTeilstrecke();
  // With a kv the cold-side loss is computed from the flow and stored, so that labels and records
  // show the computed value; otherwise the given loss is returned unchanged. pwhPart works in the
  // same way for the hot side.
  const auto pwcPart = [this](double flow) {
    if (pwcModus == 1 && pwcKv > 0.0) pwcDruckverlust = DruckverlustAusKv(flow, pwcKv, kRho) + pwcOeffnungsdruck;
    return pwcDruckverlust;
  };
  const auto pwhPart = [this](double flow) {
    if (pwhModus == 1 && pwhKv > 0.0)
      pwhDruckverlust = static_cast<float>(DruckverlustAusKv(flow, pwhKv, kRho) + pwhOeffnungsdruck);
    return static_cast<double>(pwhDruckverlust);
  };
  // At the head of its section, or with at most one section following, the heater has one path to
  // charge, and its loss stays with itself. Otherwise the flow divides behind it, and the hot-side
  // loss must burden only the warm and mixed branches.
  if (!section || section->firstBauteil() == this || section->getNachfolger().GetSize() <= 1) {
    // A design flow replaces the flow from the net before either side is computed, so both station
    // losses refer to the same q.
    if (const double station = getStationsDurchfluss(); station > 0.0) q = stageFlow(station * kLitrePerMinute);
    if (isStation()) {
      const double d = pwhPart(q);
      const double e = pwcPart(q);
      loss.apparatusLoss1 = static_cast<float>(d + e);
    } else {
      // A storage heater has no separate cold-side part in this place; its given hot-side loss is
      // the whole loss.
      loss.apparatusLoss1 = pwhDruckverlust;
    }
  } else {
    // The cold side is passed by everything that flows on, so it is computed with the flow of the
    // heater's own section and without the station's design flow.
    loss.apparatusLoss1 = static_cast<float>(pwcPart(q));
    const vxNetTeilstreckeArray& next = section->getNachfolger();
    for (INT_PTR i = next.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = next[i];
      // A cold branch does not pass the heat exchanger and gets no hot-side loss from the heater.
      if (!s || !(s->isMedium(MEDIUM_WARM) || s->isMedium(MEDIUM_MISCH))) continue;
      double pwh = pwhDruckverlust;
      if (isStation() && pwhModus == 1) {
        // Each warm branch is computed with its own flow, unless the station's design flow
        // applies, in which case all of them get the same loss.
        double qs = s->getDruckverlust().flow * units::kSecondsPerHour;
        if (const double station = getStationsDurchfluss(); station > 0.0) qs = stageFlow(station * kLitrePerMinute);
        pwh = DruckverlustAusKv(qs, pwhKv, kRho) + pwhOeffnungsdruck;
        // The member keeps the value of the last branch handled. As the loop counts down, that is
        // the warm or mixed section with the lowest index.
        pwhDruckverlust = static_cast<float>(pwh);
      }
      // The hot-side loss is handed to the following section, which carries it as an extra
      // apparatus loss.
      s->setExtraApparatLossB(static_cast<float>(pwh));
    }
  }
  // The total covers what stays at the heater. Losses handed to following sections are not part of
  // it, as they would otherwise count twice along a flow path.
  gesamtDruckverlust = loss.apparatusLoss1;
  return kCalculated;
}

void TwWassererwaermer::calculatePressureLoss() {
  // Only the heater's own circulation record is filled; the record of a following section, which
  // CirculationRecord may return, is not written here.
  CZirkErgebnis* record = getZirkErgebnis();
  if (!record) return;
  record->resetForCalculationCase(GetCalculationCase());
  // Normal and disinfection operation run at different temperatures, so each gets the density at
  // the mean of its own inlet and outlet temperature, while the kv is the same for both.
  const double rhoN = GetWasserDichte((record->normal.inletTemperature + record->normal.outletTemperature) / 2.0);
  const double rhoD =
      GetWasserDichte((record->disinfection.inletTemperature + record->disinfection.outletTemperature) / 2.0);
  const double kv = getKvZirkulation();
  record->normal.kv = record->disinfection.kv = kv;
  record->normal.apparatusLoss = GetKvDruckverlust(kv, rhoN, record->normal.massFlow);
  record->disinfection.apparatusLoss = GetKvDruckverlust(kv, rhoD, record->disinfection.massFlow);
  record->openingPressure = getOeffnungsdruckZirkulation();
}

// ---- the built-in pump: a catalogue pump with its curves, or the head as given or computed

bool TwWassererwaermer::isCirculationPump() const { return isStation() && (pumpeEnthalten != 0 || hasPumpData()); }

bool TwWassererwaermer::hasPumpData() const { return m_pumpenManager.hasPumpe(); }

// The head in Pa at an operating point. Without a catalogue pump it is the stored head in metres,
// so 2.5 m gives 25000 Pa; with one it is read from the pump's curves.
double TwWassererwaermer::getPumpHead(vxPumpOperatingPoint point) {
  if (!isCirculationPump()) return 0.0;
  const bool dis = point.disinfection;
  double& head = dis ? foerderhoeheDesinfektion : foerderhoehe;
  const vxPumpe* pump = m_pumpenManager.getPumpe();
  if (!pump) return head * kPaPerMetre;
  // Mass flow divided by density gives the volume flow that the pump curves are entered with.
  const double V = point.massFlow / GetWasserDichte(point.meanTemperature);
  bool found = false;
  const double y = PumpenKennlinien::HeadAtPoint(*this, pump, getEinstellung(dis), m_kennlinie[dis ? 1 : 0], V,
                                                 point.flag, L"Unpassende Pumpenauswahl", &found);
  // The stored head follows the curve only if a point was found; otherwise the last value stays
  // for labels and records, though y is still returned.
  if (found) head = y / kPaPerMetre;
  return y;
}

bool TwWassererwaermer::hasOperatingSetting(bool disinfection) const {
  // Without a catalogue pump, a head entered by hand counts as the operating setting; a head that
  // is still to be computed does not.
  if (!hasPumpData()) return foerderhoeheBerechnet == 0;
  const CPumpenEinstellung& s = disinfection ? einstellungDesinfektion : einstellung;
  return s.fixedCurve >= 0 || s.mode == 1;
}

bool TwWassererwaermer::setMaxPumpSetting(bool disinfection) {
  return PumpenKennlinien::SetMaxSetting(m_pumpenManager.getPumpe(), getEinstellung(disinfection));
}

// Fits the built-in pump to the required pressure P in Pa. Normal and disinfection operation have
// separate heads and settings, and the flag selects which pair is read and changed.
void TwWassererwaermer::checkPumpSelection(vxNetAnlage* installation, double P, bool disinfection) {
  double& head = disinfection ? foerderhoeheDesinfektion : foerderhoehe;
  const vxPumpe* pump = m_pumpenManager.getPumpe();
  if (!pump) {
    // A pump without catalogue data delivers exactly what is required, 18000 Pa becoming 1.8 m,
    // unless the user gave the head by hand.
    if (foerderhoeheBerechnet == 1) head = P / kPaPerMetre;
    return;
  }
  const double V = getZirkulationsVolumenstrom(disinfection);
  CPumpenEinstellung& s = getEinstellung(disinfection);
  const wchar_t* shortfallTitle = disinfection ? L"Unterschreitung benötigter Förderhöhe (Th. Desinfektion)"
                                               : L"Unterschreitung benötigter Förderhöhe";
  // The requirement is the starting value; the stage branch replaces it with the head the pump
  // really reaches.
  head = P / kPaPerMetre;
  switch (pump->getRegelungsart()) {
    case vxPumpe::RG_STUFEN: {
      // A fixed curve stays; only the computed stage is searched anew.
      s.computedStage = PumpenKennlinien::FindStage(*this, *pump, V, P, true,
                                                    L"Ausgewählte Pumpe hat fehlerhafte Kennlinie", installation);
      const int n = pump->getStufen();
      // If no stage suffices, the highest one is used and the shortfall reported: of three stages,
      // index 2. A pump without stages keeps the negative index, and its head stays at the
      // requirement.
      if (s.computedStage < 0 && n > 0) {
        s.computedStage = n - 1;
        PumpenKennlinien::Report(
            *this, kReportError, kLevelFirst, shortfallTitle,
            PumpenKennlinien::ShortfallText(
                L"Ausgewählte Zirkulations-Pumpe hat keine ausreichende Förderhöhe.\n Sollhöhe %s %s, Isthöhe %s %s", P,
                PumpenKennlinien::StageHead(*pump, n - 1, V)),
            installation);
      }
      if (s.computedStage >= 0) {
        const double y = PumpenKennlinien::StageHead(*pump, s.computedStage, V);
        // The curve may have no value at this flow; the head is then stored as 0 instead of an
        // undefined number.
        head = (PumpenKennlinien::IsUndefined(y) ? 0.0 : y) / kPaPerMetre;
      }
      break;
    }
    case vxPumpe::RG_DPC:
    case vxPumpe::RG_DPV: {
      // A controlled pump cannot be set below its minimum setpoint, so the head named in the
      // message is at least that: with P = 8000 Pa and a minimum setpoint of 100, it is 10000 Pa.
      const double required = std::max(P, 100.0 * pump->getSollwertMin());
      CString text;
      text.Format(
          Translate(L"Die ausgewählte Zirkulations-Pumpe hat keine ausreichende Förderhöhe.\n Ist-Förderhöhe %s "
                    L"%s\n Erforderliche Förderhöhe %s %s (%s)"),
          static_cast<const wchar_t*>(PumpenKennlinien::HeadText(PumpenKennlinien::ControlHead(*pump, required, V))),
          static_cast<const wchar_t*>(PumpenKennlinien::HeadLabel()),
          static_cast<const wchar_t*>(PumpenKennlinien::HeadText(required)),
          static_cast<const wchar_t*>(PumpenKennlinien::HeadLabel()),
          static_cast<const wchar_t*>(Translate(disinfection ? L"Desinfektionsbetrieb" : L"Normalbetrieb")));
      // The message is complete before the search starts, because the search receives it together
      // with its title.
      PumpenKennlinien::FindSetpoint(*this, *pump, s, V, P, L"Die ausgewählte Pumpe hat fehlerhafte Kennlinie",
                                     shortfallTitle, text, installation);
      break;
    }
    case vxPumpe::RG_OHNE_SOLLWERT:
      // A pump without setpoint has nothing to search for. Its setting is brought to a definite
      // state, with -1 as "no computed setpoint", so that nothing stays from a pump chosen
      // earlier.
      s.curveSelector = 1;
      s.computedSetpoint = -1.0;
      s.mode = 0;
      break;
    default: break;
  }
}

void TwWassererwaermer::setManualHead() {
  // With a catalogue pump the head comes from its curves, so the switch between given and computed
  // head has no effect there; clearManualHead follows the same rule.
  if (!hasPumpData()) foerderhoeheBerechnet = 0;
}

void TwWassererwaermer::clearManualHead() {
  if (!hasPumpData()) foerderhoeheBerechnet = 1;
}

// ---- technical data, defaults

bool TwWassererwaermer::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  // Everything the tags may set is cleared first, so that changing to another data set leaves no
  // value of the former one where the new set has no such tag.
  pwhDruckverlust = leistung = weitererDurchfluss = volumenwert = 0.0f;
  m_maxDurchfluss = 0.0f;
  m_durchflussbegrenzung = 0;
  speichervolumen = 0.0;
  pwcModus = pwhModus = zirkModus = 0;
  pwcKv = pwcOeffnungsdruck = pwcDruckverlust = pwhOeffnungsdruck = pwhKv = 0.0;
  zirkKv = zirkDruckverlust = zirkBezugsvolumenstrom = 0.0;
  foerderhoehe = foerderhoeheDesinfektion = 0.0;
  pumpeEnthalten = foerderhoeheBerechnet = 1;
  // Negative means "follow the module setting", see getWarmwassertemperatur.
  m_warmwassertemperatur = -1.0;
  m_design[0] = m_design[1] = nullptr;
  m_stationsDaten.reset();
  const CString kind = tecData ? tecData->getSubtypeText() : CString();
  // The subtype has to be known before the tags are read, because several of them are taken for
  // storage heaters only or for stations only. Null data gives an empty kind and thus -1, the
  // ordinary heater.
  m_subType =
      kind.CompareNoCase(L"FRIWASTATION") == 0 || kind.CompareNoCase(L"WOHNSTATION") == 0 ? kFrischwasserstation : -1;
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#DPP")) {
      pwhDruckverlust = static_cast<float>(tag.value(TecTagWalker::kMbar));
    } else if (tag.is(L"#VOL")) {
      volumenwert = static_cast<float>(tag.value(units::kCubicMetresPerLitre));
    } else if (!isStation() && tag.is(L"#VRM")) {
      m_maxDurchfluss = static_cast<float>(tag.value(units::kCubicMetresPerLitre));
      // A maximum flow, a further flow or a power each switch the flow limitation on; a data set
      // with none of them leaves it off.
      m_durchflussbegrenzung = 1;
    } else if (!isStation() && tag.is(L"#VDM")) {
      weitererDurchfluss = static_cast<float>(tag.value(units::kCubicMetresPerLitre));
      m_durchflussbegrenzung = 1;
    } else if (!isStation() && tag.is(L"#LEI")) {
      leistung = static_cast<float>(tag.value());
      m_durchflussbegrenzung = 1;
    } else if (isStation() && tag.is(L"#UFC")) {
      m_ufc.enabled = static_cast<int>(tag.value()) != 0;
    }
  }
  return true;
}

void TwWassererwaermer::setDefaults() {
  TwBauteilFrame::setDefaults();
  setDiameterChange(true);
  // These texts are the stored form of the connection articles that showConnectionDialog loads, so
  // they must go together with the pump, its curves and the station data.
  getPartsListTexts().RemoveAll();
  m_pumpenManager.removeAll();
  m_kennlinie[0].RemoveAll();
  m_kennlinie[1].RemoveAll();
  m_stationsDaten.reset();
  m_subType = -1;
}

// ---- records

bool TwWassererwaermer::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  // With an inactive writer the base record is all that is written, and the texts of the element
  // below are left out too.
  if (!own.active()) return true;
  // The demand text lies with the element under its id and not in the record; without an id there
  // is no place for it.
  if (!getId().IsEmpty()) StoreElementStringVariable(getId(), L"TWE", bedarfsDaten);
  // A station's catalogue pump, as its dialog chose it, stays with the element, where the read finds it.
  if (isStation() && !getId().IsEmpty() && m_pumpenManager.hasPumpe())
    StoreElementStringVariable(getId(), L"PUMPENDATEN_WOST_Z", m_pumpenManager.write(true));
  // The order and types here are the record format. readXData takes the values in exactly this
  // sequence, so a new value needs its place in both. The constant 0.0f fills the slot that is
  // read there as `reserved`.
  own(pwhDruckverlust)(m_maxDurchfluss)(leistung)(0.0f)(
      weitererDurchfluss)(volumenwert)(static_cast<int32_t>(m_durchflussbegrenzung))(
      zirkAnlagenName)(speichervolumen)(zirkDruckverlust)(zirkBezugsvolumenstrom)(pwcModus)(pwcKv)(pwcOeffnungsdruck)(pwcDruckverlust)(pwhModus)(pwhKv)(pwhOeffnungsdruck)(zirkModus)(zirkKv)(pumpeEnthalten)(foerderhoeheBerechnet)(foerderhoehe)(foerderhoeheDesinfektion)(m_warmwassertemperatur)(zirkOeffnungsdruck);
  for (const CPumpenEinstellung* s : {&einstellung, &einstellungDesinfektion})
    own(s->curveSelector)(s->userSetpoint)(s->computedSetpoint)(s->mode)(s->fixedCurve)(s->computedStage);
  // The lowered-operation text is the last value of the record; it is written even when empty, so
  // that the reader finds its slot.
  return own(m_ufc.toText()).ok();
}

namespace {

// The longest demand text ("TWE") that is read (characters); a longer one is taken as damaged.
constexpr int kMaxBedarfsText = 65536;

}  // namespace

bool TwWassererwaermer::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // The former demand text is dropped first, so that an absent or damaged text leaves no demand
  // from an earlier read.
  bedarfsDaten.Empty();
  CString demand;
  if (!getId().IsEmpty() && GetElementTextVariable(getId(), L"TWE", demand) && !demand.IsEmpty()) {
    CTWEDaten check;
    // The length is tested first, so an oversized text is refused without being parsed. The parsed
    // object serves only as a test; what is kept is the text itself.
    if (demand.GetLength() <= kMaxBedarfsText && check.fromText(demand))
      bedarfsDaten = demand;
    else
      AddBauteilReport(
          *this, kReportWarning, kLevelFifth, L"Fehlerhafte Bedarfsdaten",
          Translate(L"Die Bedarfsdaten des Trinkwassererwärmers sind beschädigt und werden nicht verwendet."));
  }
  float reserved = 0.0f;
  // The flag is stored as a 32-bit number but held in one byte, so it is read through a variable
  // and taken over only if the reading has succeeded so far.
  int32_t limit = m_durchflussbegrenzung;
  own(pwhDruckverlust)(m_maxDurchfluss)(leistung)(reserved)(weitererDurchfluss)(volumenwert)(limit);
  if (own.ok()) m_durchflussbegrenzung = static_cast<unsigned char>(limit);
  own(zirkAnlagenName)(speichervolumen)(
      zirkDruckverlust)(zirkBezugsvolumenstrom)(pwcModus)(pwcKv)(pwcOeffnungsdruck)(pwcDruckverlust)(pwhModus)(pwhKv)(pwhOeffnungsdruck)(zirkModus)(zirkKv)(pumpeEnthalten)(foerderhoeheBerechnet)(foerderhoehe)(foerderhoeheDesinfektion)(m_warmwassertemperatur)(zirkOeffnungsdruck);
  for (CPumpenEinstellung* s : {&einstellung, &einstellungDesinfektion})
    own(s->curveSelector)(s->userSetpoint)(s->computedSetpoint)(s->mode)(s->fixedCurve)(s->computedStage);
  // fromText leaves absent fields alone, and empty text changes nothing, so stages and print flag
  // get their defaults first. The enabled flag is not touched: it comes from the technical data.
  m_ufc.stufe1 = UFCStufe{false, -1.0, -1.0};
  m_ufc.stufe2.on = false;
  m_ufc.printFlag = 1;
  CString ufcText;
  own(ufcText);
  bool result = own.ok();
  if (result) m_ufc.fromText(ufcText);
  // Pump and station are dropped before the new texts are read, so an element whose texts are gone
  // does not keep the old ones.
  m_pumpenManager.removeAll();
  m_stationsDaten.reset();
  if (isStation() && !getId().IsEmpty()) {
    CString stationText;
    // An absent or empty station text is normal and gives no message; only a text that cannot be
    // parsed is reported, and the station then works without station data.
    if (GetElementTextVariable(getId(), L"WOST_DATEN", stationText) && !stationText.IsEmpty()) {
      m_stationsDaten = ParseWohnungsstationDaten(stationText);
      if (!m_stationsDaten)
        AddBauteilReport(*this, kReportWarning, kLevelFifth, L"Fehlerhafte Stationsdaten",
                         Translate(L"Die Daten der Wohnungsstation sind beschädigt und werden nicht verwendet."));
    }
    CString pumpText;
    result = GetElementTextVariable(getId(), L"PUMPENDATEN_WOST_Z", pumpText);
    if (result && !pumpText.IsEmpty() && !m_pumpenManager.read(pumpText, CString())) {
      // A damaged text leaves the built-in pump without catalogue data; the user hears of it once.
      CString message;
      message.Format(Translate(L"Die Pumpendaten von %s sind nicht lesbar (%s). Die Pumpe wird ohne "
                               L"Katalogpumpe berechnet."),
                     static_cast<const wchar_t*>(getDisplayName()),
                     static_cast<const wchar_t*>(m_pumpenManager.getFehler()));
      AddBauteilReport(*this, kReportWarning, kLevelSecond, L"Fehlerhafte Pumpendaten", message);
    }
    // A station is named by its data, which replaces the name read with the base record.
    if (m_stationsDaten) setName(m_stationsDaten->name);
  }
  return result;
}

bool TwWassererwaermer::readLegacyXData() {
  // The old block has no place for these three, so they are cleared first, even if the block then
  // turns out to be unreadable.
  speichervolumen = zirkDruckverlust = zirkBezugsvolumenstrom = 0.0;
  LegacyBlock block;
  if (!block.load(getLegacyData()) || block.size() < 25) return false;
  pwhDruckverlust = block.floatAt(0);
  m_maxDurchfluss = block.floatAt(1);
  leistung = block.floatAt(2);
  // Slot 3 is passed over; it is the place that the present record fills with its reserved value.
  weitererDurchfluss = block.floatAt(4);
  volumenwert = block.floatAt(5);
  // Only the lowest byte of the slot is the flag: a slot of 0xCC01 gives 1.
  m_durchflussbegrenzung = static_cast<unsigned char>(block.int32At(6) & 0xFF);
  return true;
}

bool TwWassererwaermer::readParameterValues() {
  if (isStation()) {
    // The station's PWC and PWH differences are the losses its labels show.
    double pwc = pwcDruckverlust, pwh = pwhDruckverlust;
    // Doubles are read into, since the hot-side member is a float. They start with the present
    // losses, so a parameter that brings no value leaves its loss as it was.
    const bool taken = ReadParameterValues(
        getId(), {{L"VX_PW_PRESSURE_DIFFERENCE_PWC", 19001, &pwc}, {L"VX_PW_PRESSURE_DIFFERENCE_PWH", 19001, &pwh}});
    pwcDruckverlust = pwc;
    pwhDruckverlust = static_cast<float>(pwh);
    return taken;
  }
  double pwh = pwhDruckverlust, flow = m_maxDurchfluss, volume = speichervolumen;
  const bool taken = ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_DIFFERENCE_PWH", 19001, &pwh},
                                                   {L"VX_PW_FLOWRATE_MAX", 15002, &flow},
                                                   {L"VX_PW_FLUID_VOLUME", 3003, &volume}});
  m_maxDurchfluss = static_cast<float>(flow);
  speichervolumen = volume;
  return taken;
}

// ---- names, dimensions, labels

CString TwWassererwaermer::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  // The volume is added only to a heater without its own name; 299.6 l is shown as ", 300 l".
  if (m_name.IsEmpty() && speichervolumen > 0.0) {
    CString volume;
    volume.Format(L", %.0f %s", speichervolumen, static_cast<const wchar_t*>(Translate(L"l")));
    name += volume;
  }
  return name;
}

int16_t TwWassererwaermer::assignDimension() {
  // The array never has fewer than four entries and otherwise one per connection, so every
  // connection has a slot to be filled from its neighbour.
  m_connectionDims.resize(static_cast<size_t>(std::max(4, getAnschlussCount())));
  return AssignDimensionFromNeighbours(*this, m_connectionDims);
}

// Returns the first DN whatever the number of connections. With none or more than four the text
// stays as the caller passed it.
int32_t TwWassererwaermer::getDimensionText(CString& text) const {
  const int n = getAnschlussCount();
  // A connection without an entry counts as DN 0 instead of reading past the array.
  const auto dn = [this](int i) { return i < static_cast<int>(m_connectionDims.size()) ? m_connectionDims[i].DN : 0; };
  switch (n) {
    case 1: text.Format(Translate(L"DN %d"), dn(0)); break;
    case 2: text.Format(Translate(L"DN %d/%d"), dn(0), dn(1)); break;
    case 3: text.Format(Translate(L"DN %dx%dx%d"), dn(0), dn(1), dn(2)); break;
    case 4: text.Format(Translate(L"DN %dx%dx%dx%d"), dn(0), dn(1), dn(2), dn(3)); break;
    default: break;
  }
  return dn(0);
}

namespace {

constexpr int32_t kColdDesign = PF_KALT | PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 26
constexpr int32_t kWarmDesign = PF_WARM | PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 25
constexpr double kLitrePerMinuteToM3s = 1.0 / 60000.0;

// Adds the total losses of the sections of `medium` along the flow paths through `section`, each
// walked from its last section back to `section`; a section visited before (by a walk of the same
// medium) ends that flow path, so no section counts twice.
// With `ownerTest` a flow path is skipped whose installation holds as many flow paths as pass
// through the section: then every path of the installation runs through it (its supply trunk).
double SecondaryLoss(const vxNetTeilstrecke& section, uint32_t medium, bool ownerTest,
                     std::set<const vxNetTeilstrecke*>& visited) {
  double loss = 0.0;
  const INT_PTR through = section.getFliesswegCount();
  for (INT_PTR p = 0; p < through; ++p) {
    const vxNetFliessweg* path = section.getFliesswegAt(p);
    if (!path) continue;
    if (ownerTest) {
      const auto* owner = dynamic_cast<const vxNetAnlage*>(path->getOwner());
      if (owner && const_cast<vxNetAnlage*>(owner)->getFliesswege().GetSize() == through) continue;
    }
    for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
      const vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
      // The section is entered in the set before its medium is tested, so sections of another
      // medium stop later walks as well. For paths S-T-U and S-T-V with losses S 500, T 200, U 300
      // and V 400, the first walk adds 1000, the second adds V and stops at T: 1400 in all.
      if (!s || !visited.insert(s).second) break;
      if (s->isMedium(medium)) loss += s->getDruckverlust().getGesamtDruckverlust();
      // The test follows the addition, so the loss of the starting section itself is included.
      if (s == &section) break;
    }
  }
  return loss;
}

}  // namespace

TwWassererwaermer::StationFlows TwWassererwaermer::gatherStationFlows() const {
  StationFlows f;
  // In m³/s like the flows of the sections: 20 l/min is about 0.000333 m³/s.
  const double design = getStationsDurchfluss() * kLitrePerMinuteToM3s;
  // One set per medium for all connections together, so a section reached from both the cold inlet
  // and the cold outlet counts once.
  std::set<const vxNetTeilstrecke*> visitedCold, visitedWarm;
  double pwcSecondary = 0.0, pwhSecondary = 0.0;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = getAnschlussAt(i);
    const vxNetBauteil* pipe = connection ? connection->connected : nullptr;
    const vxNetTeilstrecke* section = pipe && pipe->getTypeCode() == BT_ROHR ? pipe->getTeilstrecke() : nullptr;
    // A connection that is open, joined to something other than a pipe, or whose pipe has no
    // section adds nothing.
    if (!section) continue;
    const FluxContainer& flows = section->getPartialFlows();
    const CString& key = connection->text;
    // The connection is recognised by its text. Totals and peaks are assigned, so with several
    // matching connections the last one decides, while the secondary losses add up.
    if (key == L"PWC_IN" || key == L"PWC" || key == L"Kaltwasser") {
      f.pwcTotal = flows.sumColdFlow(kColdDesign);
      f.pwcPeak = section->getDruckverlust().flow;
      f.pwhTotal = design > 0.0 ? design : flows.sumWarmFlow(kWarmDesign);
      // The inlet carries the water for both sides, so its sum is hot plus cold: a design flow of
      // 0.000333 and a cold total of 0.0005 give 0.000833 m³/s. It is set only at the inlet and
      // stays 0 without one.
      f.pwcPwhTotal = f.pwhTotal + f.pwcTotal;
      // At the inlet the trunk test is on, because a pipe that every flow path of the installation
      // uses lies before the station and not on its secondary side. At the outlets the test is
      // off.
      pwcSecondary += SecondaryLoss(*section, MEDIUM_KALT, true, visitedCold);
    } else if (key == L"PWC_OUT") {
      f.pwcTotal = flows.sumColdFlow(kColdDesign);
      f.pwcPeak = section->getDruckverlust().flow;
      pwcSecondary += SecondaryLoss(*section, MEDIUM_KALT, false, visitedCold);
    } else if (key == L"PWH" || key == L"PWH_OUT" || key == L"Warmwasser") {
      f.pwhTotal = design > 0.0 ? design : flows.sumWarmFlow(kWarmDesign);
      f.pwhPeak = section->getDruckverlust().flow;
      pwhSecondary += SecondaryLoss(*section, MEDIUM_WARM, false, visitedWarm);
    }
  }
  f.secondary = pwhSecondary + pwcSecondary;
  return f;
}

CString TwWassererwaermer::getLabelElementKey() const { return L"VX_PW_STORAGE_WATER_HEATER"; }

bool TwWassererwaermer::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const double station = getStationsDurchfluss();
    // Negative values are shown as 0.
    const auto positive = [](double v) { return v > 0.0 ? v : 0.0; };
    const WOHNUNGSSTATION_DATEN* data = m_stationsDaten.get();
    // A station's flows and secondary losses at its connections; 0 outside the drawing host. Gathered
    // only for the attributes that show them.
    const auto flows = [this] { return isStation() && IsArxHost() ? gatherStationFlows() : StationFlows(); };
    if (IsLabelKey(a, L"VX_PW_TEMPERATURE_CIRC")) {
      SetLabelReal(a, getWarmwassertemperatur() - units::kKelvinAtZeroCelsius, 5002, 1);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_MAX", L"QMAX")) {
      SetLabelReal(a, m_maxDurchfluss, 15002, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      SetLabelReal(a, gesamtDruckverlust, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE", L"QS")) {
      SetLabelReal(a, m_druckverlust.flow, 15002, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_HEAD_PUMP", L"FH")) {
      SetLabelReal(a, foerderhoehe, 1001, 2);
    } else if (IsLabelKey(a, L"VX_PW_MASSFLOWRATE_PWH_C")) {
      SetLabelReal(a, getZirkulationsMassenstrom(false), 16001, 1);
    } else if (IsLabelKey(a, L"VX_PW_FLUID_VOLUME", L"VOL")) {
      SetLabelReal(a, speichervolumen, 3003, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_PWH_OUT")) {
      SetLabelReal(a, positive(flows().pwhTotal), 15002, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_PWC_IN")) {
      SetLabelReal(a, positive(flows().pwcPwhTotal), 15002, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_PWC_OUT")) {
      SetLabelReal(a, positive(flows().pwcTotal), 15002, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_PWC")) {
      SetLabelReal(a, positive(pwcDruckverlust), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_PWH")) {
      SetLabelReal(a, positive(pwhDruckverlust), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_UNITS_PWC")) {
      // The design flow goes from l/min through m³/h to m³/s, the unit of the flow from the net
      // that stands in for it: 20 × 0.06 / 3600 ≈ 0.000333.
      SetLabelReal(a, station > 0.0 ? station * kLitrePerMinute / units::kSecondsPerHour : m_druckverlust.flow, 15002,
                   0);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_UNITS_USED")) {
      const C1988Config* settings = Settings();
      a.setText(Translate(settings && settings->useApartmentStationFlow
                              ? L"@Auslegungsdurchfluss Auslegung Wohnungsstation@Auslegungsdurchfluss"
                              : L"@verfahrensspezifischer Durchfluss Auslegung Wohnungsstation@verfspez. Durchfluss"));
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_PWC_OUT_PEAK")) {
      SetLabelReal(a, flows().pwcPeak, 15002, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_PWH_OUT_PEAK")) {
      SetLabelReal(a, flows().pwhPeak, 15002, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_SECONDARY")) {
      // Hot and cold secondary losses together, gathered anew for this attribute.
      SetLabelReal(a, flows().secondary, 19001, 0);
    } else if (data && data->hzZaehler >= 2 && IsLabelKey(a, L"VX_PW_FLOWRATE_CALORIE_METER")) {
      SetLabelReal(a, positive(data->hzZaehlerVol) / units::kSecondsPerHour, 15002, 0);
    } else if (data && data->kwZaehler >= 2 && IsLabelKey(a, L"VX_PW_FLOWRATE_WATER_METER")) {
      SetLabelReal(a, positive(data->kwZaehlerVol) / units::kSecondsPerHour, 15002, 0);
    } else if (data && data->hzZaehler >= 2 && IsLabelKey(a, L"VX_PW_PRESSURE_LOSS_CALORIE_METER")) {
      SetLabelReal(a, positive(data->hzZaehlerDp), 19003, 0);
    } else if (data && data->kwZaehler >= 2 && IsLabelKey(a, L"VX_PW_PRESSURE_LOSS_WATER_METER")) {
      SetLabelReal(a, positive(data->kwZaehlerDp), 19003, 0);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwWassererwaermer::getLabelElements() {
  static CLabelInfoArmaturList list;
  // The list is shared by all heaters and filled on the first call; the test keeps later calls
  // from adding the rows again.
  if (list.GetSize() > 0) return list;
  // The first table names no subtype, the second is for stations. Each key in them has a branch in
  // fillLabelAttribute, and a new row needs one there too, or its label gets no value.
  AddLabelTable(list, L"@Label-Element@Trinkwassererwärmer", BT_WASSERERWAERMER, {},
                {{1, 47, L"VX_PW_TEMPERATURE_CIRC", L"@Label@Temperatur"},
                 {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                 {1, 30, L"VX_PW_FLOWRATE", L"@Label@Volumenstrom"},
                 {0, 34, L"VX_PW_FLOWRATE_MAX", L"@Label@Max. Durchfluss"},
                 {0, 45, L"VX_PW_FLUID_VOLUME", L"@Label@Speichervolumen"}});
  AddLabelTable(list, L"@Label-Element@Frischwasserstation", BT_WASSERERWAERMER, {kFrischwasserstation},
                {{1, 47, L"VX_PW_TEMPERATURE_CIRC", L"@Label@Temperatur"},
                 {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                 {1, 30, L"VX_PW_FLOWRATE", L"@Label@Durchfluss"},
                 {0, 29, L"VX_PW_PRESSURE_HEAD_PUMP", L"@Label@Förderhöhe"},
                 {0, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom (Zirkulation)"},
                 {0, 34, L"VX_PW_FLOWRATE_PWC_IN", L"@Label@Summendurchfluss PWC+PWH"},
                 {0, 37, L"VX_PW_FLOWRATE_PWC_OUT", L"@Label@Summendurchfluss PWC"},
                 {0, 38, L"VX_PW_FLOWRATE_PWH_OUT", L"@Label@Summendurchfluss PWH"},
                 {0, 32, L"VX_PW_FLOWRATE_PWC_OUT_PEAK", L"@Label@Spitzendurchfluss PWC"},
                 {0, 33, L"VX_PW_FLOWRATE_PWH_OUT_PEAK", L"@Label@Spitzendurchfluss PWH"},
                 {1, 73, L"VX_PW_TAPPING_UNITS_PWC", L"@Label@Zapfrate"},
                 {1, 0, L"VX_PW_TAPPING_UNITS_USED", L"@Label@Verwendete Zapfrate"},
                 {1, 72, L"VX_PW_PRESSURE_DIFFERENCE_PWC", L"@Label@Druckverlust PWC"},
                 {1, 71, L"VX_PW_PRESSURE_DIFFERENCE_PWH", L"@Label@Druckverlust PWH"},
                 {1, 4, L"VX_PW_PRESSURE_DIFFERENCE_SECONDARY", L"@Label@Druckverlust Sekundärseite"},
                 {0, 30, L"VX_PW_FLOWRATE_CALORIE_METER", L"@Label@Nennvolumenstrom Wärmemengenzähler"},
                 {0, 30, L"VX_PW_FLOWRATE_WATER_METER", L"@Label@Nennvolumenstrom Wasserzähler"},
                 {0, 4, L"VX_PW_PRESSURE_LOSS_CALORIE_METER", L"@Label@Druckverlust Wärmemengenzähler"},
                 {0, 4, L"VX_PW_PRESSURE_LOSS_WATER_METER", L"@Label@Druckverlust Wasserzähler"}});
  return list;
}

// ---- bill of materials and connection material

bool TwWassererwaermer::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // False means that the heater adds nothing: without technical data, with a parts-list flag of 0
  // or without a pipe system.
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  const CArtikelSet& first = getArtikelSet(0);
  const CArtikelSet& second = getArtikelSet(1);
  // Storage heaters, and stations for which determineMaterial found no articles, get one generic
  // line instead of an article list.
  if (!m_stationsDaten || (first.IsEmpty() && second.IsEmpty()))
    return AddGenericBillOfMaterialsLine(*this, list, materialList, quantity, false);
  // A piece count below 1 counts as one piece; a quantity of 2 with 3 pieces gives 6.
  const double factor = quantity * std::max<int>(1, m_pieceCount);
  // The station's own articles name its material file; its connection material that of the module.
  AddArticleSetLines(list, first, CString(), OpenBomCatalogue(m_stationsDaten->mmd, m_stationsDaten->mmd), factor);
  const C1988Config* settings = Settings();
  BomCatalogue module = OpenBomCatalogue(settings ? settings->catalogueKey : CString(), getMmdFileName());
  if (!getDataSetName().IsEmpty()) module.manufacturer = getDataSetName();
  // The connection material goes to the material list alone, so a caller without such a list gets
  // only the station's own articles.
  if (materialList) AddArticleSetLines(*materialList, second, CString(), module, factor);
  return true;
}

void TwWassererwaermer::determineMaterial(int unused) {
  // Three ways lead to the material: a station with data collects its own articles and the
  // transitions at its connections, a heater with a "#STD" set takes that set, and any other
  // heater uses the general rule of the base class.
  if (!(isStation() && m_stationsDaten)) {
    const vxTecRow* standardSet = m_tecData ? m_tecData->findRow(L"#STD") : nullptr;
    if (!standardSet || standardSet->getValue().IsEmpty()) {
      vxNetBauteil::determineMaterial(unused);
      return;
    }
    int32_t position = -1, kind = -1;
    DetermineVerbraucherSetMaterial(*this, 0, false, position, kind);
    return;
  }
  CArtikelSet& own = getArtikelSet(0);
  // Both sets are rebuilt from nothing, as a repeated run would otherwise add the same articles
  // again.
  own.RemoveAll();
  getArtikelSet(1).RemoveAll();
  const WOHNUNGSSTATION_DATEN& station = *m_stationsDaten;
  // Article keys are looked up in the selected catalogue, so the station's own must be selected
  // first. If that fails, the set stays empty; an article that is not found is left out.
  if (matdbSelectCatalog(station.mmd) == MATDB_OK)
    for (INT_PTR i = 0; i < station.zusArtikel.GetSize(); ++i)
      if (const MATHANDLE article = matdbGetKeyHandle(station.zusArtikel[i].artikel))
        own.Add(static_cast<float>(station.zusArtikel[i].menge), article, 0);
  // The station's catalogue must not stay selected for the work that follows.
  SelectDefaultCatalogue();
  const C1988Config* settings = Settings();
  // With this catalogue key no transitions are sought; the station's own articles gathered above
  // remain.
  if (settings && settings->catalogueKey == L"USER") return;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = getAnschlussAt(i)->connected;
    CRodeVuzeSystem* system = neighbour ? neighbour->getRohrSystem() : nullptr;
    if (!system) continue;
    int32_t key = 0;
    // The neighbour is asked for its article key first, and only without an answer does the
    // dimension at the connection to this heater give it. With neither, no transition can be
    // chosen.
    if (!neighbour->queryValue(kQueryArticleKey, &key, 0) || !key) {
      const SDim* theirs = neighbour->getConnectionDimension(this);
      key = theirs ? static_cast<int32_t>(theirs->hKey) : 0;
    }
    if (!key) continue;
    // The station's connection by the medium there: cold in (or cold out at a numbered
    // connection), hot out, circulation.
    const int number = getAnschlussAt(i)->number;
    const vxNetTeilstrecke* section = neighbour->getTeilstrecke();
    // The section knows the medium that flows there; the neighbour's own medium is used only while
    // it has no section.
    const uint32_t medium = section ? section->getMedium() : neighbour->getMedium();
    CString articleKey;
    if (medium == MEDIUM_KALT)
      articleKey = number != 0 && number != -1 ? station.twPwcOut : station.twPwcIn;
    else if (medium == MEDIUM_WARM || medium == MEDIUM_MISCH)
      articleKey = station.twPwhOut;
    else if (medium == MEDIUM_ZIRK)
      articleKey = station.twPwhC;
    if (articleKey.IsEmpty()) continue;
    // The previous round may have left another catalogue active, so the one of this neighbour's
    // pipe system is activated before the station's key is looked up.
    if (const MATCATALOG catalogue = matdbGetHandleCatalog(system->GetSystem())) matdbActivateCatalog(catalogue);
    const MATHANDLE article = matdbGetKeyHandle(articleKey);
    // The transition pieces go into the second set, which the parts list treats as connection
    // material. If no transition is found between the two articles, it is reported and the loop
    // goes on with the next connection.
    if (article && !system->AddReduzierungen(&getArtikelSet(1), static_cast<MATHANDLE>(key), article, 0, false))
      ReportMissingTransition(this, static_cast<MATHANDLE>(key), article);
  }
  // The loop may have activated the catalogue of a pipe system, so the default is selected again
  // at the end.
  SelectDefaultCatalogue();
}

INT_PTR TwWassererwaermer::showConnectionDialog(CWnd* parent) {
  constexpr INT_PTR kChosen = 1, kNotChosen = 2;
  CString material;  // the set table of the connection material ("#STD")
  // If several such tags exist, the last one decides.
  for (TecTagWalker tag(m_tecData); tag.next();)
    if (tag.is(L"#STD")) material = tag.text();
  if (material.IsEmpty()) vxNetBauteil::showConnectionDialog(parent);
  LoadArtikelSetFromStrings(getPartsListTexts(), extras().artikelSet1);
  if (!getRohrSystem()) {
    CString message;
    message.Format(Translate(L"Bauteil %d: Kein Rohrsystem gefunden."), getNumber());
    ShowModuleMessageBox(message, MB_OK | MB_ICONINFORMATION, CString());
    return kNotChosen;
  }
  const C1988Config* settings = Settings();
  // The catalogue is selected before the table is looked up in it.
  if (settings && !settings->catalogueKey.IsEmpty()) matdbSelectCatalog(settings->catalogueKey);
  MATHANDLE table = 0;
  // Without a set table, or when it is not found, the choice opens with table 0 rather than
  // failing.
  if (material.IsEmpty() || matdbFindNode(0, material, table) != MATDB_OK) table = 0;
  if (matdbChooseArtikelSet(parent, table, material, extras().artikelSet1, 0, 0) != 1) return kNotChosen;
  // The texts are the stored form of the set and are written only after a confirmed choice; a
  // cancelled dialog leaves them as they were.
  SaveArtikelSetToStrings(extras().artikelSet1, getPartsListTexts());
  return kChosen;
}

INT_PTR TwWassererwaermer::showPropertiesDialog(CWnd* parent) {
  return isStation() ? ShowFrischwasserstationDialog(*this, parent) : ShowWassererwaermerDialog(*this, parent);
}
