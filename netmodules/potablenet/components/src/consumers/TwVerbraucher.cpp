// The consumer's demand settings, its technical-data design values and the effective values.
#include "netmodel/TwVerbraucher.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/UnitFactors.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/Armatur.h>
#include <vdiparts/ArmaturContainer.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "demand/Ausstosszeit.h"
#include "demand/FixtureUnits.h"
#include "demand/SnipGebaeude.h"
#include "dialogs/demand/VerbraucherDlg.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/SectionValues.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/NetLookups.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"
#include "TwReportLevels.h"

namespace {
// This is the spuelart value the code treats as a cistern: it rounds the flushing volume to a
// cistern size, gives no functional flushing volume and still lists the component itself in the
// bill of materials.
constexpr int kCisternFlushing = 1;
constexpr int32_t kWashingMachine = 50808;     // fixture type
constexpr int32_t kSnipDefaultBuilding = 305;  // SNiP building of a consumer outside any section

// A table value: the value when positive, else 0.
double Positive(double value) { return value > 0.0 ? value : 0.0; }

// Fixture codes of the technical data and their fixture types.
int32_t FixtureTypeOfCode(const CString& code) {
  // The comparison ignores case, so "wc" and "WC" both give 50807. An unknown code gives -1, and
  // setTecData then leaves the subtype as it was.
  static const struct {
    const wchar_t* code;
    int32_t type;
  } kTypes[] = {{L"WT", 50800}, {L"DU", 50801}, {L"SP", 50802}, {L"BI", 50803}, {L"UR", 50804},
                {L"AV", 50805}, {L"BW", 50806}, {L"WC", 50807}, {L"WM", 50808}};
  for (const auto& t : kTypes)
    if (code.CompareNoCase(t.code) == 0) return t.type;
  return -1;
}

// The building type of the consumer's section: its own when set, else the project's; `withoutSection`
// when the consumer lies in no section or neither gives a type.
int32_t SectionBuildType(const vxNetBauteil& component, int32_t withoutSection) {
  const vxNetTeilstrecke* section = component.getTeilstrecke();
  if (!section) return withoutSection;
  // Types of 0 or below count as not set, so the caller's fallback applies to them as well as to a
  // missing section.
  const int32_t type = section->getGebaeudetyp();
  return type > 0 ? type : withoutSection;
}

// Without module settings the code works as if DIN 1988-300 were chosen, so callers need no null
// check of their own.
int32_t CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// The standard's data file holds design data for the record.
bool HasDefaultDesignData(const CString& recordNumber) {
  // The data file searched belongs to the standard in force now, so the same record can have
  // design data under one standard and none under another.
  const vxNetTecManager* manager = GetTecManager();
  return manager && manager->searchTecDataInFile(GetNormKey(CurrentStandard()), recordNumber);
}

// Above 0.5 l/s (to three decimals) a flow counts in full under SVGW W3.
bool SvgwContinuous(double q) { return std::floor(q * 1000.0 * 1000.0 + 0.5) / 1000.0 > 0.5; }

// The next cistern size (l) for a flushing volume.
double CisternVolume(double litres) {
  // The first size that holds the volume wins: 4.5 l gives 5 l, exactly 6 l stays 6 l, and 7.5 l
  // falls through to 9 l. A volume of 0 gives the smallest size, 3 l, not 0.
  for (double size : {3.0, 4.0, 5.0, 6.0, 7.0})
    if (litres <= size) return size;
  return 9.0;
}

}  // namespace

// setTecData writes the same kind 4 when it falls back to the first entry of fuListe, and
// readXData preserves the kind across the stored text.
TwVerbraucher::TwVerbraucher(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) { fu.kind = 4; }

// The nothrow form gives a null pointer when memory runs out, so callers must check the result.
vxNetBauteil* TwVerbraucher::create(const CString& id) { return new (std::nothrow) TwVerbraucher(id); }

void TwVerbraucher::setDefaults() {
  TwBauteilFrame::setDefaults();
  // -1 stands for "no automatic result yet". getPeakFlowMode passes it on as it is, so a consumer
  // on automatic does not count for the peak flow until a result of 1 has been written.
  spitzeAutomatikErgebnis = -1;
  spitzeVorgabe = -1;
  m_mindestdruckTec = -1.0f;
  anschluesseKalt = 0;
  anschluesseWarm = 0;
  druckspueler = false;
  m_tec = TecDaten();
  armaturId = 0;
  armaturDn = 0;
  armaturZugewiesen = 0;
  armaturWeitere[0] = armaturWeitere[1] = -1;
  armaturBetriebspunkt = Betriebspunkt();
  schemaSymbol = false;
  einzelauswertung = false;
  m_nutzungseinheitIndex = -1;
  nutzungshaeufigkeit = 0.0f;
  fuAusTabelle = 0;
  belegung = -1;
  getPartsListTexts().RemoveAll();
}

bool TwVerbraucher::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  // Everything that came from an earlier record or from a valve is cleared before the null check
  // below, so assigning no record also leaves the consumer without old table values, flows or
  // valve.
  m_tec = TecDaten();
  armaturId = 0;
  armaturDn = 0;
  armaturZugewiesen = 0;
  armaturWeitere[0] = armaturWeitere[1] = -1;
  armaturBetriebspunkt = Betriebspunkt();
  schemaSymbol = false;
  hoehendifferenzModus = 0;
  nutzungshaeufigkeit = 0.0f;
  spuelart = 0;
  // A negative value means "not entered". The getters test for >= 0, so an entered 0 is a real
  // value that overrides the table, while -1 lets the valve and table values through.
  mindestfliessdruck = durchflussKalt = durchflussWarm = dauerdurchflussKalt = dauerdurchflussWarm = -1.0f;
  m_mindestdruckTec = -1.0f;
  nennweite = -1;
  // 2 leaves the decision to the automatic result; 0 and 1 are fixed choices, see getPeakFlowMode.
  spitzendurchfluss = 2;
  druckspueler = false;
  spuelmenge = spuelmengeKalt = spuelmengeWarm = 0.0f;
  m_invalidTecValue = false;
  m_refusedTecValues.clear();
  fuListe.clear();  // read again from the record, never twice
  if (!tecData) return true;
  if (const int32_t type = FixtureTypeOfCode(tecData->getSubtypeText()); type >= 0) setSubType(type);

  for (TecTagWalker tag(tecData); tag.next();) {
    double value = 0.0;
    // Reads the current tag's value with a scale and notes a failure in m_invalidTecValue, which
    // prepareCalculation turns into a single warning however many tags failed. On failure the
    // field keeps the value set before the loop.
    const auto number = [&](double scale) {
      if (tag.number(value, scale)) return true;
      m_invalidTecValue = true;  // a value that is no number is not given
      return false;
    };
    if (tag.is(L"#PMN")) {
      if (number(TecTagWalker::kMbar)) m_tec.pmn = static_cast<float>(value);
    } else if (tag.is(L"#QKW") || tag.is(L"#QWW")) {
      // A design flow draws water: above 0 and not above 1000 l/s; another value is not given.
      if (!number(units::kCubicMetresPerLitre)) continue;
      // The bounds are compared in m³/s after scaling: a record value of 0.15 l/s is kept as
      // 0.00015, while 0 or 1500 is put into m_refusedTecValues, scaled back to l/s, for the
      // report in prepareCalculation.
      const bool cold = tag.is(L"#QKW");
      if (value > 0.0 && value <= 1000.0 * units::kCubicMetresPerLitre)
        (cold ? m_tec.qkw : m_tec.qww) = static_cast<float>(value);
      else
        m_refusedTecValues.push_back({cold ? L"#QKW" : L"#QWW", value / units::kCubicMetresPerLitre});
    } else if (tag.is(L"#QKD")) {
      if (number(units::kCubicMetresPerLitre)) m_tec.qkd = static_cast<float>(value);
    } else if (tag.is(L"#QWD")) {
      if (number(units::kCubicMetresPerLitre)) m_tec.qwd = static_cast<float>(value);
    } else if (tag.is(L"#BDN")) {
      // The range check comes before the cast because converting a floating value that does not
      // fit into int16_t is undefined. A DN outside it stays not given.
      if (number(1.0) && std::fabs(value) <= 32767.0) m_tec.dn = static_cast<int16_t>(value);
    } else if (tag.is(L"#ASK")) {
      // The limit keeps the cast to int32_t defined, as for #BER below.
      if (number(1.0) && std::fabs(value) <= 1e6) spuelart = static_cast<int32_t>(value);
    } else if (tag.is(L"#DSP")) {
      if (number(1.0)) druckspueler = value > 0.0;
    } else if (tag.is(L"#SPM")) {
      // The first positive #SPM in the record wins; later ones are ignored because spuelmenge is
      // then above 0.
      if (number(1.0) && spuelmenge <= 0.0f) spuelmenge = static_cast<float>(value);
    } else if (tag.is(L"#MPR")) {
      if (number(TecTagWalker::kMbar)) m_mindestdruckTec = static_cast<float>(value);
    } else if (tag.is(L"#BER")) {
      if (number(1.0) && std::fabs(value) <= 1e6) spitzeVorgabe = static_cast<int32_t>(value);
    } else if (tag.is(L"#G3D")) {
      const C1988Config* settings = GetModuleSettings();
      if (IsArxHost() && settings && settings->drawingType == 1) schemaSymbol = true;
    } else {
      // Tags not handled above are offered to the fixture reader together with the list, the
      // occupancy and the table switch. The US record read later adds to the same fuListe.
      ReadFixtureTag(tag, *this, fuListe, belegung, fuAusTabelle);
    }
  }
  // These two flushing types are taken out of the peak flow whatever was chosen. calculate and
  // addTeildurchfluesse repeat the step, because spuelart or the choice may have changed since the
  // record was read.
  if (spuelart == 2 || spuelart == 3) spitzendurchfluss = 0;
  const bool noDesignData =
      m_tec.dn < 0 && m_tec.qkw < 0.0f && m_tec.qww < 0.0f && m_tec.qkd < 0.0f && m_tec.qwd < 0.0f && m_tec.pmn < 0.0f;
  // A negative field counts as not given. The error appears when the record itself gives none of
  // the six values and the data file of the current standard has no entry for its number either.
  if (noDesignData && !HasDefaultDesignData(tecData->getNumber()))
    AddBauteilReport(*this, kReportError, kLevelFirst, L"Fehlende Auslegungsdaten",
                     Translate(L"Der Verbraucher hat keine Default-Auslegungsdaten."));
  const int32_t standard = CurrentStandard();
  if (IsUsNorm(standard)) {
    // Under the US codes the standard's own record is read after the consumer's, so its #PMN,
    // #QKW, #QWW and #BDN replace the values read above. The check for missing data must come
    // after it, since fuListe and belegungTec may be filled there.
    readUsTecData(tecData, standard);
    if (fuListe.empty() && belegungTec == -1)
      AddBauteilReport(*this, kReportNote, kTwLevelMissingData, L"Fehlende Auslegungsdaten",
                       Translate(L"Der Verbraucher hat keine Auslegungsdaten für das gewählte Verfahren.\n"
                                 L"Es kann zu Fehlern in der Berechnung kommen.\nBitte prüfen Sie die Daten."));
  }
  // When the table lookup does not succeed, the first entry of the list is used as the fixture
  // units. An empty list leaves fu untouched.
  if (!fuListe.empty() && !UpdateFixtureDataFromTable(fu, fuListe)) {
    fu.assign(fuListe.front());
    fu.kind = 4;
  }
  if (!fuListe.empty()) {
    // Positive flows that come with the fixture units take precedence over the design flows read
    // from #QKW and #QWW. Zero or negative ones leave those in place.
    if (fu.further1 > 0.0) m_tec.qkw = static_cast<float>(fu.further1);
    if (fu.further2 > 0.0) m_tec.qww = static_cast<float>(fu.further2);
  }
  readVdi6003(tecData);
  return true;
}

void TwVerbraucher::readUsTecData(vxNetTecData* tecData, int32_t standard) {
  const vxNetTecManager* manager = GetTecManager();
  // The manager may be missing and the search may find nothing; the walker then gets a null
  // record. tecData itself must not be null here, which setTecData ensures by returning early.
  vxNetTecData* record = manager ? manager->searchTecDataInFile(GetNormKey(standard), tecData->getNumber()) : nullptr;
  for (TecTagWalker tag(record); tag.next();) {
    double value = 0.0;
    if (tag.is(L"#BEZ")) {
      setName(tag.text());
    } else if (tag.is(L"#PMN")) {
      if (tag.number(value, TecTagWalker::kMbar)) m_tec.pmn = static_cast<float>(value);
    } else if (tag.is(L"#QKW")) {
      if (tag.number(value)) m_tec.qkw = static_cast<float>(value);
    } else if (tag.is(L"#QWW")) {
      if (tag.number(value)) m_tec.qww = static_cast<float>(value);
    } else if (tag.is(L"#BDN")) {
      if (tag.number(value) && std::fabs(value) <= 32767.0) m_tec.dn = static_cast<int16_t>(value);
    } else if (tag.is(L"#FUC")) {
      // The code and switch are read into locals first, so a #FUC tag cannot overwrite an
      // occupancy that is already set. The local switch value is dropped afterwards.
      int32_t code = -1, active = fuAusTabelle;
      ReadFixtureTag(tag, *this, fuListe, code, active);
      // The first code read while belegung is still -1 becomes both the current occupancy and the
      // one remembered as coming from the technical data. Under the two UPC standards it also
      // switches the calculation to the table.
      if (belegung == -1) {
        belegung = belegungTec = code;
        if (standard == kStdUpc2015 || standard == kStdUpc2018) fuAusTabelle = 1;
      }
    } else {
      ReadFixtureTag(tag, *this, fuListe, belegung, fuAusTabelle);
    }
  }
}

void TwVerbraucher::readVdi6003(vxNetTecData* tecData) {
  // The values are reset before the lookup, so a consumer given a record without VDI 6003 data
  // does not keep those of the previous one. gelesen becomes true only when a record was found.
  vdi6003 = Vdi6003Werte();
  const vxNetTecManager* manager = GetTecManager();
  vxNetTecData* record = manager && tecData ? manager->searchTecDataInFile(L"VDI6003", tecData->getNumber()) : nullptr;
  if (!record) return;
  vdi6003.gelesen = true;
  for (TecTagWalker tag(record); tag.next();) {
    double value = 0.0;
    if (tag.is(L"#ZTP")) {
      if (tag.number(value)) vdi6003.prueftemperatur = static_cast<float>(value);
    } else if (tag.is(L"#KST")) {
      // Up to six values separated by ':'; one that is no number stays -1.
      const CString text = tag.text();
      int start = 0;
      // Each pass takes the text up to the next ':' and moves start behind it. With "12:30"
      // (length 5) the fields get 12 and 30, start becomes 6 and the loop ends, so the other four
      // fields keep their initial value.
      for (float& field : vdi6003.kst) {
        if (start > text.GetLength()) break;
        int end = text.Find(L':', start);
        if (end < 0) end = text.GetLength();
        double number = 0.0;
        // A field that cannot be read as a number is skipped but still uses up its position, so
        // the values after it stay in the right slots.
        if (TecNumberOf(text.Mid(start, end - start).Trim(), number)) field = static_cast<float>(number);
        start = end + 1;
      }
    }
  }
}

// The six values form two interleaved groups, indices 0, 2, 4 and 1, 3, 5. The data count as
// present when each group has at least one positive value and the test temperature is positive as
// well.
bool TwVerbraucher::hasVdi6003Daten() const {
  const auto positive = [this](int first) {
    return vdi6003.kst[first] > 0.0f || vdi6003.kst[first + 2] > 0.0f || vdi6003.kst[first + 4] > 0.0f;
  };
  return vdi6003.gelesen && positive(1) && positive(0) && vdi6003.prueftemperatur > 0.0f;
}

void TwVerbraucher::prepareCalculation() {
  if (m_invalidTecValue) ReportUngueltigeTecWerte(*this);
  // Results of the previous run are dropped here. armaturId and its assignment stay, so the chosen
  // valve can be looked up again by computeArmaturBetriebspunkt and selectArmatur.
  m_nutzungseinheitIndex = -1;
  armaturWeitere[0] = armaturWeitere[1] = -1;
  armaturDn = 0;
  // The consumer draws nothing then, and its network is sized without it: an error.
  for (const auto& [tag, value] : m_refusedTecValues)
    ReportRefusedValue(*this, tag, value, L"über 0 bis 1000 l/s", true);
  // Connections to warm pipes, else to cold ones: a tap on one medium takes the other's flows.
  anschluesseKalt = anschluesseWarm = 0;
  // The counts decide later which medium's flows the consumer takes and which limits of the valve
  // are checked, so this has to run before addTeildurchfluesse, computeArmaturBetriebspunkt and
  // selectArmatur.
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (!getConnectedBauteil(i, other) || !other) continue;
    // Warm is tested first, so a neighbour whose medium has both flags counts as warm. Open
    // connections and other media count for neither side.
    if (other->getMedium() & MEDIUM_WARM)
      ++anschluesseWarm;
    else if (other->getMedium() & MEDIUM_KALT)
      ++anschluesseKalt;
  }
}

void ReportUngueltigeTecWerte(vxNetBauteil& component) {
  AddBauteilReport(component, kReportWarning, kLevelFirst, L"Ungültige technische Daten",
                   Translate(L"Ein Wert der technischen Daten ist keine Zahl und gilt als nicht angegeben."));
}

double TwVerbraucher::getSnipDurchfluss() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  // 0 means "no SNiP device flow": the callers then go on with the entered, valve and table
  // values. The same single flow serves cold and warm.
  if (!section) return 0.0;
  SNiP_GebaudeDaten data;
  GetSnipGebaeudeDaten(section->getGebaeudetyp(), data);
  return data.q0Single > 0.0 ? data.q0Single * units::kCubicMetresPerLitre : 0.0;
}

// Under SNiP a device flow from the building type wins even over an entered value. Otherwise an
// entered value counts, 0 included, and after that the larger of valve and table: 0.00007 from the
// valve and 0.00015 from the table give 0.00015 m³/s.
double TwVerbraucher::getDurchflussKalt() const {
  if (CurrentStandard() == kStdSnip)
    if (const double snip = getSnipDurchfluss(); snip > 0.0) return snip;
  if (durchflussKalt >= 0.0f) return durchflussKalt;
  return std::max(Positive(armaturBetriebspunkt.kalt), Positive(m_tec.qkw));
}

double TwVerbraucher::getDurchflussWarm() const {
  if (CurrentStandard() == kStdSnip)
    if (const double snip = getSnipDurchfluss(); snip > 0.0) return snip;
  if (durchflussWarm >= 0.0f) return durchflussWarm;
  return std::max(Positive(armaturBetriebspunkt.warm), Positive(m_tec.qww));
}

namespace {

// The continuous flow by standard: under SP 30.13330 an entered one is raised to the device flow, under
// the US codes the fixture units' flow on the settings' demand curve counts first.
double ContinuousFlow(const TwVerbraucher& consumer, float entered, float table, double units) {
  // With an entered 0.0002 m³/s and a SNiP device flow of 0.0003 the result is 0.0003; an entered
  // 0.0005 stays. Without an entered value the SNiP step is skipped and the table value is used.
  const int32_t standard = CurrentStandard();
  if (standard == kStdSnip && entered >= 0.0f)
    if (const double snip = consumer.getSnipDurchfluss(); snip > 0.0) return std::max<double>(snip, entered);
  if (IsUsNorm(standard) && units > 0.0) {
    const C1988Config* settings = GetModuleSettings();
    // The curve's flow is converted from l/s to m³/s. When it gives nothing above 0, the entered
    // or table value is used as under the other standards.
    const double q = GetDemandCurveFlow(units, settings ? settings->hunterCurve : 0) * units::kCubicMetresPerLitre;
    if (q > 0.0) return q;
  }
  return entered >= 0.0f ? entered : Positive(table);
}

}  // namespace

double TwVerbraucher::getDauerdurchflussKalt() const {
  return ContinuousFlow(*this, dauerdurchflussKalt, m_tec.qkd, fu.coldUnits);
}

double TwVerbraucher::getDauerdurchflussWarm() const {
  return ContinuousFlow(*this, dauerdurchflussWarm, m_tec.qwd, fu.hotUnits);
}

// A continuous flow takes precedence over the design flow. This is the flow at which
// computeArmaturBetriebspunkt reads the valve's pressure curve.
double TwVerbraucher::getBerechnungsdurchflussKalt() const {
  const double continuous = getDauerdurchflussKalt();
  return continuous > 0.0 ? continuous : getDurchflussKalt();
}

double TwVerbraucher::getBerechnungsdurchflussWarm() const {
  const double continuous = getDauerdurchflussWarm();
  return continuous > 0.0 ? continuous : getDurchflussWarm();
}

// An entered pressure overrides everything, 0 included. Otherwise the larger demand of valve and
// table counts, so the valve part is missing from the result until computeArmaturBetriebspunkt has
// run.
double TwVerbraucher::getMindestfliessdruck() const {
  if (mindestfliessdruck >= 0.0f) return mindestfliessdruck;
  return std::max(Positive(armaturBetriebspunkt.druckverlust), Positive(m_tec.pmn));
}

double TwVerbraucher::getFlowPressure() const { return getMindestfliessdruck(); }

// An entered DN comes first, then the DN of the found valve, then the technical data. Without any
// of them the result is 0, not -1.
int32_t TwVerbraucher::getEffektiveNennweite() const {
  if (nennweite >= 0) return nennweite;
  if (armaturId > 0 && armaturDn > 0) return armaturDn;
  return m_tec.dn >= 0 ? m_tec.dn : 0;
}

bool TwVerbraucher::isDauerdurchflussModus(bool warm) const {
  const float design = warm ? durchflussWarm : durchflussKalt;
  const float continuous = warm ? dauerdurchflussWarm : dauerdurchflussKalt;
  // Design mode holds when nothing is entered, or when a design flow is entered without a positive
  // continuous one. Examples: -1/-1 and 0.0002/0 are design mode, while 0.0002/0.0001 and
  // -1/0.0001 are continuous mode.
  const bool designMode = (design < 0.0f && continuous < 0.0f) || (design >= 0.0f && continuous <= 0.0f);
  return !designMode;
}

int32_t TwVerbraucher::getPeakFlowMode() const {
  // A fixed choice is returned as it is; any other value hands over to the automatic result, which
  // can still be -1. Compare the answer with 1 rather than testing it for non-zero.
  if (spitzendurchfluss == 0 || spitzendurchfluss == 1) return spitzendurchfluss;
  return spitzeAutomatikErgebnis;
}

double TwVerbraucher::getSpuelmengeKalt() const {
  // The sign of the stored volume is ignored. For a cistern the volume is raised to the next size,
  // so a stored 4.5 l is reported as 5 l and 0 l as 3 l.
  const double litres = std::fabs(spuelmengeKalt);
  return spuelart == kCisternFlushing ? CisternVolume(litres) : litres;
}

double TwVerbraucher::getSpuelmengeWarm() const {
  const double litres = std::fabs(spuelmengeWarm);
  return spuelart == kCisternFlushing ? CisternVolume(litres) : litres;
}

double TwVerbraucher::getSpueldauerKalt() const {
  // The flow is converted to l/s, so litres divided by it give seconds: 6 l at 0.12 l/s take 50 s.
  // Without a flow the duration is 0 rather than a division by zero.
  const double q = getDurchflussKalt() * 1000.0;
  return q > 0.0 ? getSpuelmengeKalt() / q : 0.0;
}

double TwVerbraucher::getSpueldauerWarm() const {
  const double q = getDurchflussWarm() * 1000.0;
  return q > 0.0 ? getSpuelmengeWarm() / q : 0.0;
}

double TwVerbraucher::functionalFlushVolume(bool warm) const {
  // Without a flushing type there is nothing to flush, and a cistern has its own volume from
  // getSpuelmengeKalt and getSpuelmengeWarm.
  if (spuelart == 0 || spuelart == kCisternFlushing) return 0.0;
  vxNetContainer* container = GetNetContainer();
  if (!container) return 0.0;
  // The flow paths ending here, cold ones and the others, in the container's order.
  std::vector<vxNetFliessweg*> cold, other;
  vxNetFliesswegArray& paths = container->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getEndBauteil() == this)
      (paths[i]->getMedium() == MEDIUM_KALT ? cold : other).push_back(paths[i]);
  const vxNetFliessweg* path = nullptr;
  // Uses the connection counts of prepareCalculation. A consumer with two warm connections and no
  // cold one takes the second warm path for its cold volume, provided two such paths end here;
  // with a single warm connection the cold volume is 0.
  const int32_t own = warm ? anschluesseWarm : anschluesseKalt;
  const int32_t otherCount = warm ? anschluesseKalt : anschluesseWarm;
  const std::vector<vxNetFliessweg*>& mine = warm ? other : cold;
  const std::vector<vxNetFliessweg*>& theirs = warm ? cold : other;
  // A tap on pipes of the other medium only flushes through that medium's second path.
  if (own > 0 && !mine.empty())
    path = mine.front();
  else if (own == 0 && otherCount >= 2 && theirs.size() >= 2)
    path = theirs[1];
  if (!path) return 0.0;
  const vxNetFliesswegSections sections = path->getTeilstrecken();
  // Searching from the end of the path finds the last section that has a length, so sections of
  // length 0 there are passed over.
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* section = sections[i];
    if (section && section->getLength() > 0.0f)
      return section->getLength() * section->getDimension().getFlowArea() * 1000.0;
  }
  return 0.0;
}

double TwVerbraucher::getFunktionsspuelmengeKalt() const { return functionalFlushVolume(false); }

double TwVerbraucher::getFunktionsspuelmengeWarm() const { return functionalFlushVolume(true); }

double TwVerbraucher::getAusstosszeit() const {
  // -1 means "no time to show": the standard does not use ejection times, no result exists for the
  // path ending here, or the result reached kNie. Callers must not treat it as a duration.
  if (!IsAusstosszeitAktiv(CurrentStandard())) return -1.0;
  const AusstosszeitBerechnung* result = GetAusstosszeitErgebnis(FindFliesswegEndingAt(false, true, this));
  if (!result || result->getAusstosszeit() >= AusstosszeitBerechnung::kNie) return -1.0;
  return result->getAusstosszeit();
}

// The tapping point's partial flows of the kind into the container: cold and warm, peak and
// continuous, each moved to the medium the point is connected to.
void TwVerbraucher::addTeildurchfluesse(FluxContainer& container, int32_t art) {
  // The container is emptied first, so every early return below leaves it empty and the consumer
  // then contributes nothing to the path.
  container.clear();
  if (spuelart == 2 || spuelart == 3) spitzendurchfluss = 0;
  double qk = getDurchflussKalt(), qkD = getDauerdurchflussKalt();
  double qw = getDurchflussWarm(), qwD = getDauerdurchflussWarm();
  // A tapping point on pipes of one medium takes the other medium's flows.
  const auto move = [](double& from, double& to) {
    // Flows are moved, not added: the target must be exactly 0. On warm pipes alone, 0.00015 cold
    // and 0 warm become 0 cold and 0.00015 warm, while 0.00015 and 0.00007 both stay where they
    // are.
    if (from > 0.0 && to == 0.0) {
      to = from;
      from = 0.0;
    }
  };
  // Design and continuous flow are moved independently, so one can change medium while the other
  // stays. A consumer with pipes of both media, or of neither, keeps its flows as they are.
  if (anschluesseWarm > 0 && anschluesseKalt == 0) {
    move(qk, qw);
    move(qkD, qwD);
  } else if (anschluesseKalt > 0 && anschluesseWarm == 0) {
    move(qw, qk);
    move(qwD, qkD);
  }

  // The flushing flow draws only the marked consumers' design flows, in full.
  if (CurrentFlowDistributionMode() == kFlowFlushing) {
    // Unmarked consumers leave an empty container. Marked ones enter as continuous and considered
    // whatever their peak flow mode is, so no simultaneity is asked for.
    if (!einzelauswertung) return;
    if (art == 1)
      container.addFlux(TWPartialFluxFilter::Wohngebaeude, qk, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
    else if (art == 2 || art == 3)
      container.addFlux(TWPartialFluxFilter::Wohngebaeude, qw, PF_WARM, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
    return;
  }
  // The temperature and ejection-time evaluations take only their marked consumers, in full.
  if (const int32_t mode = HydraulicEvaluationMode();
      mode == kEvaluationCirculationTemperature || mode == kEvaluationEjectionTime) {
    if (!einzelauswertung) return;
    if (art == 1) {
      if (mode == 1)
        container.addFlux(TWPartialFluxFilter::Wohngebaeude, qkD + qk, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
    } else if (art == 2 || art == 3) {
      // Here continuous and design flow are summed, unlike the sizing below, where a consumer
      // enters one or the other.
      container.addFlux(TWPartialFluxFilter::Wohngebaeude, qwD + qw, PF_WARM, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
    }
    return;
  }

  const C1988Config* settings = GetModuleSettings();
  const int32_t standard = settings ? settings->calculationStandard : kStdDin1988_300;
  // Only an answer of 1 counts as considered. Both 0 and an undecided -1 put the simultaneous
  // entry into the group not considered.
  const bool considered = getPeakFlowMode() == 1;
  const int32_t group = considered ? PF_BERUECKSICHTIGT : PF_NICHT_BERUECKSICHTIGT;

  if (IsUsNorm(standard)) {
    // With the table switch on, occupancy and fixture type describe the consumer and fu is not
    // used; otherwise its own fixture units are entered. The flows worked out above play no part
    // in either case.
    if (fuAusTabelle) {
      container.addUsSeriesFlux(belegung, getSubType(), druckspueler ? 1 : 0);
    } else {
      const int32_t medium = art == 1 ? PF_KALT : PF_WARM;
      // The total flag is left out in one case: the cold path of a consumer that also has warm
      // pipes. Consumers on cold pipes alone carry it on the cold path.
      const int32_t total = art == 1 && anschluesseWarm > 0 ? 0 : PF_US_GESAMT;
      container.addUsFixtureFlux(fu, medium | total, getSubType(), druckspueler ? 1 : 0);
    }
    return;
  }

  // One medium: the simultaneous entry unless a continuous flow is given, then the continuous one
  // when the consumer counts for the peak flow.
  const auto addMedium = [&](int32_t medium, double q, double qD) {
    switch (standard) {
      case kStdDin1988_3:
      case kStdDin1988_300: {
        // The building type of the section picks the curve. Without a section or type, DIN falls
        // back to residential building, SVGW to its diagram 1 and SNiP to building 305.
        const int32_t type = SectionBuildType(*this, TWPartialFluxFilter::Wohngebaeude);
        if (qD <= 0.0 && q > 0.0) container.addFlux(type, q, medium, PF_GLEICHZEITIG, group, q);
        if (qD > 0.0 && considered) container.addFlux(type, qD, medium, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
        break;
      }
      case kStdSvgwW3: {
        const int32_t type = SectionBuildType(*this, TWPartialFluxFilter::SvgwDiagramm1);
        // A design flow of 0.6 l/s enters as continuous and is not reduced, 0.3 l/s enters as
        // simultaneous. The group stays that of the peak flow mode in both cases.
        const int32_t kind = SvgwContinuous(q) ? PF_DAUER : PF_GLEICHZEITIG;
        if (qD <= 0.0 && q > 0.0) container.addFlux(type, q, medium, kind, group, q);
        if (qD > 0.0 && considered) container.addFlux(type, qD, medium, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
        break;
      }
      case kStdSnip: {
        const int32_t type = SectionBuildType(*this, kSnipDefaultBuilding);
        if (qD <= 0.0 && q > 0.0) container.appendNationalFlux(type, q, medium, PF_GLEICHZEITIG, group, q);
        if (qD > 0.0 && considered) container.appendNationalFlux(type, qD, medium, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
        break;
      }
      case kStdVewin: {
        const int32_t type = TWPartialFluxFilter::Wohngebaeude;
        // This and the French standard also need to know about a flush valve, and the French one
        // about a washing machine, so both go through append methods of their own.
        if (qD <= 0.0 && q > 0.0) container.appendNlFlux(type, q, medium, PF_GLEICHZEITIG, group, 0.0, druckspueler);
        if (qD > 0.0 && considered)
          container.appendNlFlux(type, qD, medium, PF_DAUER, PF_BERUECKSICHTIGT, 0.0, druckspueler);
        break;
      }
      case kStdNfDtu: {
        const int32_t type = TWPartialFluxFilter::Wohngebaeude;
        const bool washingMachine = getSubType() == kWashingMachine;
        if (qD <= 0.0 && q > 0.0)
          container.appendFrFlux(type, q, medium, PF_GLEICHZEITIG, group, q, druckspueler, washingMachine);
        if (qD > 0.0 && considered)
          container.appendFrFlux(type, qD, medium, PF_DAUER, PF_BERUECKSICHTIGT, 0.0, druckspueler, washingMachine);
        break;
      }
      // A standard without a case adds nothing, and the container stays empty.
      default: break;
    }
  };
  // A flow path carries its own medium only: the cold path the cold flows, the warm or mixed path the warm.
  if (art == 1)
    addMedium(PF_KALT, qk, qkD);
  else if (art == 2 || art == 3)
    addMedium(PF_WARM, qw, qwD);
}

// Hands on the peak flow mode unchanged, so 1 means active and -1 still undecided.
int32_t IsConsumerActive(const TwVerbraucher& consumer) { return consumer.getPeakFlowMode(); }

void DetermineVerbraucherSetMaterial(vxNetBauteil& component, int32_t spuelart, bool consumerChecks, int32_t& position,
                                     int32_t& kind) {
  CArtikelSet& own = component.getArtikelSet(0);
  CArtikelSet& connections = component.getArtikelSet(1);
  // The connection articles are worked out afresh on each run; without clearing them, sleeves
  // added below would pile up with every calculation.
  connections.RemoveAll();
  // Articles saved by the user come back from the stored texts. Whether own is empty after this
  // decides below between looking up a new set and adapting the saved one.
  LoadArtikelSetFromStrings(component.getPartsListTexts(), own);
  kind = -1;
  int16_t plate = -1;
  VerbraucherAnschluss box;
  ClassifyVerbraucherAnschluss(component, kind, plate, box);
  // position and kind are output parameters and are set before the pipe system is checked, so the
  // caller gets the mounting even when the method ends early.
  position = plate;
  CString standardSet, catalogueText;
  if (const vxNetTecData* tecData = component.getTecData()) {
    if (const vxTecRow* row = tecData->findRow(L"#STD")) standardSet = row->getValue();
    catalogueText = tecData->getCatalogKey();
  }
  CRodeVuzeSystem* system = component.getRohrSystem();
  if (!system) {
    ReportMissingPipeSystem(component);
    return;
  }
  // Four slots for the pipes: 0 and 1 belong to the first medium of the box, 2 and 3 to the
  // second. A slot of 0 is unused, and out holds the connection article found for the same slot.
  MATHANDLE wanted[4] = {static_cast<MATHANDLE>(box.keys[0]), static_cast<MATHANDLE>(box.keys[1]),
                         static_cast<MATHANDLE>(box.keys[2]), static_cast<MATHANDLE>(box.keys[3])};
  MATHANDLE out[4] = {0, 0, 0, 0};
  // The general catalogue's set, its connection articles taken over into the pipe system's.
  auto generalSet = [&]() {
    if (catalogueText.IsEmpty() || standardSet.IsEmpty()) return;
    // Plate and kind can still be -1 when the classification found none; they are raised to 0 for
    // this lookup.
    if (!GetCatalogVerbraucherSet(L"DIN1988", L"DIN1988", &own, wanted, out, standardSet, std::max<int>(plate, 0),
                                  std::max<int>(kind, 0), 0, false))
      return;
    // The keys are taken as text before matdbPrepare changes to the pipe system. The articles are
    // then looked up there by that text, since the handles found before came from the general
    // catalogue.
    CString keys[4];
    for (int k = 0; k < 4; ++k)
      if (out[k]) matdbGetKeyText(out[k], keys[k]);
    matdbPrepare(system->GetSystem());
    for (int k = 0; k < 4; ++k) out[k] = keys[k].IsEmpty() ? 0 : matdbGetKeyHandle(keys[k]);
  };
  // With a connection box an empty set is looked up in the pipe system first and in the general
  // catalogue second, while a saved set is adapted to the current pipes. Without a box, only
  // flushing consumers with no saved set get the general one.
  if (box.dose) {
    if (own.IsEmpty()) {
      if (!system->GetVerbraucherSet(&own, wanted, out, standardSet, plate, kind, 0, false)) generalSet();
    } else {
      system->AdaptVerbraucherSet(own, wanted[0], wanted[1]);
      system->GetAnbindeAnschluesse(own, out, false, false);
    }
  } else if (spuelart != 0 && own.IsEmpty()) {
    generalSet();
  }
  const C1988Config* settings = GetModuleSettings();
  const bool user = settings && settings->catalogueKey == L"USER";
  // The user's own catalogue is exempt from this message. For the others it appears when there is
  // no box, or when the box yielded no articles.
  if (consumerChecks && !user && (!box.dose || own.IsEmpty()))
    if (vxReportUtil* reports = GetCurrentNetReports()) {
      vxNetContainer* net = GetNetContainer();
      // A host without an editor has no connecting command: there it is a hint of what to draw.
      CADWrapper* cad = CadInterface::Get();
      const bool editorless = cad && cad->getHostKind() == HostKind::Editorless;
      const CString text =
          box.dose     ? Translate(L"Keine Anschluss-Materialien für diese Einbauart gefunden.")
          : editorless ? Translate(
                             L"Das Bauteil ist nicht mit Anschlussdose angebunden: eine Anschlussdose an seinem "
                             L"Anschlusspunkt zeichnen.\n Ohne sie wird kein Anschlussmaterial ermittelt.")
                       : Translate(
                             L"Das Bauteil ist nicht mit Anschlussdose angebunden (über "
                             L"Anbindebefehl).\n Es kann kein Material ermittelt werden.");
      ReportTo(
          reports, !box.dose && editorless ? kReportNote : kReportWarning, kTwLevelMaterialChoice,
          Translate(L"Fehlerhafte Materialermittlung"), text,
          {.installation = net ? net->getCurrentAnlage() : nullptr, .component = &component, .point = vxBasePoint3d()},
          true);
    }
  // A slot is joined only when both the pipe and its connection article are known.
  for (int k = 0; k < 4; ++k)
    if (wanted[k] && out[k]) JoinConnectionArticle(component, out[k], wanted[k]);

  // Hygiene accessories are stored at the drawing object, so they can be read only with a CAD host
  // present.
  if (consumerChecks && spuelart != 0)
    if (CADWrapper* cad = CadInterface::Get()) {
      CString text;
      cad->getObjectStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_HYGIENEDATA", text, 4, component.getId());
      const CArray<HygieneArticle, const HygieneArticle&> accessories = ReadHygieneArticles(text);
      for (INT_PTR i = 0; i < accessories.GetSize(); ++i) {
        // An entry whose catalogue cannot be selected is skipped and the rest are still read.
        // Selecting changes the current catalogue, which is why the default one is restored after
        // the loop.
        if (matdbSelectCatalog(accessories[i].catalogue) != MATDB_OK) continue;
        if (const MATHANDLE article = matdbGetKeyHandle(accessories[i].key)) own.Add(1.0f, article, 0);
      }
      SelectDefaultCatalogue();
    }

  // Sleeves are added when the box has a protective pipe and the set brings none of its own.
  if (box.schutzrohr && !system->HasSchutztuelle(own)) {
    const MATHANDLE warm = FindSystemTable(*system, SystemTable::kSleevesWarm);
    const MATHANDLE cold = FindSystemTable(*system, SystemTable::kSleevesCold);
    for (int k = 0; k < 4; ++k) {
      if (!wanted[k]) continue;
      // k / 2 maps slots 0 and 1 to the first medium and slots 2 and 3 to the second. Medium 1
      // takes the table for cold, anything else the one for warm.
      const MATHANDLE sleeves = box.medium[k / 2] == 1 ? cold : warm;
      // The coupling search wants an article for both ends; here both are the same pipe.
      MATHANDLE both[2] = {wanted[k], wanted[k]};
      MATHANDLE found[2] = {0, 0};
      MATHANDLE sleeve = 0;
      if (sleeves && system->FindKupplung(sleeve, sleeves, both, found, true, false) && sleeve)
        connections.Add(1.0f, sleeve, 0);
    }
  }
}

void TwVerbraucher::determineMaterial(int) {
  // The member fields go in as references, so this call also updates einbaulage and
  // anschlussartDose, which showConnectionDialog later compares with the user's choice.
  DetermineVerbraucherSetMaterial(*this, spuelart, true, einbaulage, anschlussartDose);
}

int16_t TwVerbraucher::assignDimension() {
  const int count = getAnschlussCount();
  // The list only grows here, so entries of connections that no longer exist may remain behind.
  // Indices below count are valid afterwards.
  if (m_connectionDims.size() < static_cast<size_t>(count)) m_connectionDims.resize(static_cast<size_t>(count));
  std::vector<const SDim*> entries;  // the records that decide the DN, at most four
  // Takes over a neighbour's record for this connection and notes it as one that helps decide the
  // DN. The texts and diameters are rewritten only when the DN differs, and a missing record is
  // ignored.
  const auto take = [&](SDim& mine, const SDim* theirs) {
    if (!theirs) return;
    if (theirs->DN != mine.DN) {
      mine.DN = theirs->DN;
      mine.armatur = theirs->DN;
      mine.di = theirs->di;
      mine.da = theirs->da;
      FormatDimensionText(mine.DN, mine.name);
    }
    if (entries.size() < 4) entries.push_back(theirs);
  };
  for (int i = 0; i < count; ++i) {
    vxNetBauteil* neighbour = nullptr;
    // An open connection ends the work with -4. The consumer's own dimension is unchanged then,
    // but connections handled before it already have their new values.
    if (!getConnectedBauteil(i, neighbour) || !neighbour) return -4;
    SDim& mine = m_connectionDims[static_cast<size_t>(i)];
    if (neighbour->getTypeCode() == BT_DOSE) {
      // A connection box is looked through to the pipes behind it, at most four. All of them write
      // to the same connection record, so the last pipe's DN remains there, while each still
      // counts in entries.
      for (int c = 0, pipes = 0; c < neighbour->getAnschlussCount() && pipes < 4; ++c) {
        vxNetBauteil* pipe = nullptr;
        if (!neighbour->getConnectedBauteil(c, pipe) || !pipe || pipe->getTypeCode() != BT_ROHR) continue;
        ++pipes;
        take(mine, pipe->getConnectionDimension(neighbour));
      }
    } else {
      take(mine, neighbour->getConnectionDimension(this));
    }
  }
  const SDim* largest = nullptr;
  for (const SDim* e : entries)
    if (!largest || e->DN > largest->DN) largest = e;
  CRohrDimension& own = getDimension();
  if (!largest) return static_cast<int16_t>(own.DN);
  // Connections of DN 12 and DN 15 give own.DN = 0 for "not uniform", with the diameters of DN 15.
  // Two of DN 15 give 15. Without any record the previous DN is returned.
  const bool uniform = std::all_of(entries.begin(), entries.end(), [&](const SDim* e) { return e->DN == largest->DN; });
  own.DN = uniform ? largest->DN : 0;
  own.innerDiameter = largest->di * units::kMetresPerMillimetre;
  own.outerDiameter = largest->da * units::kMetresPerMillimetre;
  return static_cast<int16_t>(own.DN);
}

INT_PTR TwVerbraucher::showConnectionDialog(CWnd*) {
  constexpr INT_PTR kTaken = 1, kNotTaken = 2;
  // Shows the reason and returns "not taken", so every check below can end the method in one
  // statement before anything has been changed.
  const auto refuse = [](const wchar_t* text) {
    ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION, CString());
    return kNotTaken;
  };
  int32_t kind = -1;
  int16_t position = -1;
  VerbraucherAnschluss box;
  ClassifyVerbraucherAnschluss(*this, kind, position, box);
  CRodeVuzeSystem* system = getRohrSystem();
  if (!box.dose)
    return refuse(system ? L"Verbraucher hat keine Anschlussdose!"
                         : L"Die Einbauart wurde an diesem Bauteil nicht zugewiesen!");
  if (!system)
    return refuse(
        L"Anschlussdaten können erst dann bearbeitet werden,\nwenn vorher einmal Material ermittelt wurde (s. "
        L"Konfiguration)\nund auch Hersteller-Material gewählt wurde.");
  if (!box.keys[0] && !box.keys[1] && !box.keys[2] && !box.keys[3])
    return refuse(L"Wandscheibe ohne Anschluss an Rohr gefunden!");
  CString standardSet;
  if (m_tecData)
    if (const vxTecRow* row = m_tecData->findRow(L"#STD")) standardSet = row->getValue();
  CArtikelSet& own = getArtikelSet(0);
  LoadArtikelSetFromStrings(getPartsListTexts(), own);
  MATHANDLE wanted[4] = {static_cast<MATHANDLE>(box.keys[0]), static_cast<MATHANDLE>(box.keys[1]),
                         static_cast<MATHANDLE>(box.keys[2]), static_cast<MATHANDLE>(box.keys[3])};
  MATHANDLE out[4] = {0, 0, 0, 0};
  // As in the material run, an empty set is looked up and a saved one adapted to the current
  // pipes, so the dialog opens with articles that match the drawing.
  if (own.IsEmpty())
    system->GetVerbraucherSet(&own, wanted, out, standardSet, position, kind, 0, false);
  else
    system->AdaptVerbraucherSet(own, wanted[0], wanted[1]);
  if (own.IsEmpty())
    return refuse(
        L"Für den Einrichtungsgegenstand in der aktuellen Einbaulage \nund Anschlussart konnte kein Artikelset "
        L"gefunden werden !");
  // The dialog works on local values. einbaulage and anschlussartDose change only after OK, so
  // cancelling keeps the old mounting.
  int mounting = position;
  CString consumerName = standardSet;
  if (system->EditBauteilMaterial(&own, nullptr, consumerName, mounting, kind, 0, 0, 0) != IDOK) return kNotTaken;
  if (C1988Config* settings = GetModuleSettings()) settings->lowerNetworkState(3);
  // The set the dialog hands back is the consumer's own now; loading no strings had marked it as
  // reset, which would have saved nothing.
  if (!own.IsEmpty()) own.m_bZurueckgesetzt = false;
  SaveArtikelSetToStrings(own, getPartsListTexts());
  // Compared before the assignment below; afterwards the two would be equal and the connection
  // sizes would never be refreshed.
  const bool kindChanged = anschlussartDose != kind;
  einbaulage = mounting;
  anschlussartDose = kind;
  if (kindChanged)
    for (int i = 0; i < 2 && i < getAnschlussCount(); ++i) {
      vxNetBauteil* neighbour = nullptr;
      // Refreshes only connections that already have a record; assignDimension creates the missing
      // ones.
      if (i >= static_cast<int>(m_connectionDims.size()) || !getConnectedBauteil(i, neighbour) || !neighbour) continue;
      if (const SDim* theirs = neighbour->getConnectionDimension(this)) {
        SDim& mine = m_connectionDims[static_cast<size_t>(i)];
        mine.DN = mine.armatur = theirs->DN;
        mine.di = theirs->di;
        mine.da = theirs->da;
        FormatDimensionText(mine.DN, mine.name);
      }
    }
  return kTaken;
}

// ---- records, old block, element parameters

bool TwVerbraucher::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // Records written before the consumer kept its own values end here: nothing more to read.
  if (filer.peekNextGroup() == 0) return true;
  // A material record holds just the valve id and its assignment. Both must be read before either
  // is taken, so a short record does not leave a mixed pair.
  if (filer.filerType() == Vexaro::ftMaterial) {
    int32_t id = 0, assigned = 0;
    if (filer.readInt32(id) && filer.readInt32(assigned)) {
      armaturId = id;
      armaturZugewiesen = assigned;
    }
    return true;
  }
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // The narrower fields go through wider locals so that their range can be checked before the
  // cast. They start from the current values, which therefore stay when the reader writes nothing.
  int32_t heightMode = hoehendifferenzModus, peak = spitzendurchfluss, dn = nennweite;
  float cold = spuelmengeKalt, tapping = spuelmenge, warm = spuelmengeWarm;
  CString units;
  // The order of these values is the storage format. It must match writeBauteilXData step by step;
  // a value added or moved on one side alone shifts all that follow.
  own(mindestfliessdruck)(durchflussKalt)(durchflussWarm)(dauerdurchflussKalt)(dauerdurchflussWarm)(hoehendifferenz);
  own(heightMode)(peak)(dn)(spuelung.bisArt)(spuelung.bisKalt)(spuelung.bisWarm)(spuelung.anzahlKalt);
  own(spuelung.anzahlWarm)(cold)(tapping)(warm)(nutzungshaeufigkeit)(fuAusTabelle)(belegung)(units);
  // Values out of their field's range are not taken.
  if (heightMode >= INT16_MIN && heightMode <= INT16_MAX) hoehendifferenzModus = static_cast<int16_t>(heightMode);
  if (peak >= 0 && peak <= 2) spitzendurchfluss = static_cast<signed char>(peak);
  if (dn >= INT16_MIN && dn <= INT16_MAX) nennweite = static_cast<int16_t>(dn);
  // A stored flushing volume not above 0 keeps the current one.
  if (cold > 0.0f) spuelmengeKalt = cold;
  if (tapping > 0.0f) spuelmenge = tapping;
  if (warm > 0.0f) spuelmengeWarm = warm;
  if (!units.IsEmpty()) {
    // The kind is kept over the reading of the text, so a stored record changes the units but not
    // what kind of entry fu is.
    const int32_t kind = fu.kind;
    fu.readText(units, L':', getDisplayName() + L" (" + getId() + L"), Belastungseinheiten");
    fu.kind = kind;
  }
  const int32_t standard = CurrentStandard();
  // Under the IPC standards the table switch is turned off whatever was stored.
  if (standard == kStdIpc2015 || standard == kStdIpc2018) fuAusTabelle = 0;
  // Mode 2 is not kept: it becomes 0 here, as it does in the old block.
  if (hoehendifferenzModus == 2) hoehendifferenzModus = 0;
  return true;
}

bool TwVerbraucher::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armaturId);
    filer.writeInt32(armaturZugewiesen);
    return filer.status();
  }
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  // Written in the order readXData expects, with the narrow fields widened to int32_t as they are
  // read there.
  own(mindestfliessdruck)(durchflussKalt)(durchflussWarm)(dauerdurchflussKalt)(dauerdurchflussWarm)(hoehendifferenz);
  own(static_cast<int32_t>(hoehendifferenzModus))(static_cast<int32_t>(spitzendurchfluss))(
      static_cast<int32_t>(nennweite));
  own(spuelung.bisArt)(spuelung.bisKalt)(spuelung.bisWarm)(spuelung.anzahlKalt)(spuelung.anzahlWarm);
  own(spuelmengeKalt)(spuelmenge)(spuelmengeWarm)(nutzungshaeufigkeit)(fuAusTabelle)(belegung)(fu.writeText(L':'));
  return own.ok();
}

bool TwVerbraucher::readLegacyXData() {
  // The sizes follow from the layout: six floats take bytes 0 to 23, an int16 bytes 24 and 25, one
  // byte 26, which makes 27. The DN as a further int16 at offset 27 makes 29.
  constexpr size_t kBlock = 29;       // with the DN
  constexpr size_t kShortBlock = 27;  // without it
  constexpr int16_t kLargestDn = 200;
  LegacyBlock block;
  const bool read = block.load(getLegacyData()) && (block.size() == kBlock || block.size() == kShortBlock);
  if (read) {
    mindestfliessdruck = block.floatAt(0);
    durchflussKalt = block.floatAt(1);
    durchflussWarm = block.floatAt(2);
    dauerdurchflussKalt = block.floatAt(3);
    dauerdurchflussWarm = block.floatAt(4);
    hoehendifferenz = block.floatAt(5);
    hoehendifferenzModus = block.int16AtOffset(24);
    spitzendurchfluss = static_cast<signed char>(block.byteAtOffset(26));
    // The short block has no DN, so it becomes -1, not given. A DN above 200 is treated the same
    // way.
    const int16_t dn = block.size() == kBlock ? block.int16AtOffset(27) : int16_t{-1};
    nennweite = dn > kLargestDn ? int16_t{-1} : dn;
  }
  if (hoehendifferenzModus == 2) hoehendifferenzModus = 0;
  return read;
}

bool TwVerbraucher::readParameterValues() {
  double dn = 0.0;
  // The DN is asked for separately because the return value reports whether it was supplied; the
  // other parameters do not affect the answer.
  const bool dnTaken = ReadParameterValues(getId(), {{L"VX_PW_ELEMENT_DN", 1000002, &dn}});
  if (dnTaken && std::fabs(dn) <= 32767.0) nennweite = static_cast<int16_t>(dn);
  // The current values are the starting points, so a parameter that is not supplied writes the old
  // value back.
  double pressure = mindestfliessdruck, cold = durchflussKalt, warm = durchflussWarm, frequency = nutzungshaeufigkeit;
  ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_MIN", 19001, &pressure},
                                {L"VX_PW_DESIGN_FLOWRATE_PWC", 15002, &cold},
                                {L"VX_PW_DESIGN_FLOWRATE_PWH", 15002, &warm},
                                {L"VX_PW_USE_FREQ", 22001, &frequency}});
  mindestfliessdruck = static_cast<float>(pressure);
  durchflussKalt = static_cast<float>(cold);
  durchflussWarm = static_cast<float>(warm);
  nutzungshaeufigkeit = static_cast<float>(frequency);
  return dnTaken;
}

// ---- check before sizing and the virtual answers

int32_t TwVerbraucher::calculate() {
  // The valve's operating point comes first: the flows tested below include its values, and a
  // consumer could otherwise be reported as having none.
  computeArmaturBetriebspunkt(getEffektiveNennweite());
  if (spuelart == 2 || spuelart == 3) spitzendurchfluss = 0;
  // A consumer that does not count for the peak flow is not reported. A single positive flow,
  // design or continuous, cold or warm, is enough.
  if (getPeakFlowMode() == 1 && getDurchflussKalt() <= 0.0 && getDauerdurchflussKalt() <= 0.0 &&
      getDurchflussWarm() <= 0.0 && getDauerdurchflussWarm() <= 0.0)
    AddBauteilReport(*this, kReportWarning, kLevelFirst, L"Fehlende Volumenstromangaben",
                     Translate(L"Keine Volumenstrom-Daten an dieser Zapfstelle."));
  return 99;
}

INT_PTR TwVerbraucher::showPropertiesDialog(CWnd* parent) {
  // Brings the valve's flows and pressure up to date before the dialog reads them. It can add the
  // report about missing flows too.
  calculate();
  return ShowVerbraucherDialog(parent, *this);
}

CString TwVerbraucher::getLabelElementKey() const {
  const int32_t standard = CurrentStandard();
  if (standard == kStdVewin) return L"VX_PW_TAP_VEWIN";
  if (standard == kStdSvgwW3) return L"VX_PW_TAP_SVGW";
  if (standard == kStdSnip) return L"VX_PW_TAP_SNIP";
  if (IsUsNorm(standard)) return L"VX_PW_TAP_US";
  return L"VX_PW_TAP";
}

int TwVerbraucher::queryValue(int key, void* value, int) {
  switch (key) {
    case kQueryDn:
      // The pointer must refer to an int32_t. It may be null, the return value is 1 either way,
      // and the other keys do not use it.
      if (value) *static_cast<int32_t*>(value) = getEffektiveNennweite();
      return 1;
    case kQueryPeakFlow: return getPeakFlowMode() == 1;
    case kQueryOwnFlows:
      return durchflussWarm >= 0.0f || dauerdurchflussWarm >= 0.0f || durchflussKalt >= 0.0f ||
             dauerdurchflussKalt >= 0.0f;
    case kQueryOwnMinFlowPressure: return mindestfliessdruck >= 0.0f;
    default: return 0;
  }
}

bool TwVerbraucher::takeArmaturSelection(void* selection) {
  constexpr int32_t kTappingValve = 5560, kTappingCombination = 5568;
  // The untyped pointer is taken to be an ARMATUR without a check, so callers must pass that type
  // or null. Other valve types are refused and leave the current choice unchanged.
  const auto* chosen = static_cast<const ARMATUR*>(selection);
  if (!chosen || (chosen->nTyp != kTappingValve && chosen->nTyp != kTappingCombination)) return false;
  armaturId = chosen->nId;
  armaturZugewiesen = 1;
  return true;
}

// ---- bill of materials

bool TwVerbraucher::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0) return false;
  // A piece count below 1 counts as 1, so a quantity of 2 gives 2, and with 3 pieces 6.
  const double factor = quantity * std::max<int>(1, getPieceCount());
  ARMATUR valve;
  valve.nId = armaturId;
  valve.nDN = armaturDn;
  if (armaturId > 0) determineArmaturMaterial(valve, list);
  AddTecAccessoryLines(list, *m_tecData, *this);
  if (spuelart != 0) {
    CString catalogue = m_tecData->getCatalogKey();
    if (catalogue.IsEmpty())
      if (const C1988Config* settings = GetModuleSettings()) catalogue = settings->catalogueKey;
    // When the catalogue yields articles, they stand for the consumer. Types 1 and 4 add the
    // component's own line as well. If nothing was listed, the general entry at the end is used.
    if (listMaterialArticles(catalogue, list, 0, factor) > 0) {
      if (spuelart == kCisternFlushing || spuelart == 4) vxNetBauteil::addBillOfMaterials(list, nullptr, quantity);
      return true;
    }
  }
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}

// ---- tapping valve

int32_t TwVerbraucher::getArmaturVerbraucherTyp() const {
  switch (getSubType()) {
    case 50800: return 1;
    case 50801: return 3;
    case 50802: return 4;
    case 50803: return 7;
    case 50804: return 6;
    case 50806: return 2;
    case 50807: return 5;
    // Fixture types without a class of their own, such as 50805 and 50808, give 0. The number
    // narrows the global search in findTappingValve.
    default: return 0;
  }
}

const vxVDIArmaturen::vxArmaturEA* TwVerbraucher::findTappingValve() {
  const TwArmaturContainer& catalogue = TwArmaturContainer::instance();
  ARMATUR ref;
  ref.nId = armaturId;
  ref.nDN = armaturDn;
  ref.nLokal = armaturZugewiesen;
  // The local valves are searched before the global ones. A global hit that is not a tapping valve
  // fails the cast and counts as not found.
  const vxVDIArmaturen::vxArmaturEA* valve = catalogue.findLocalEntnahme(ref);
  if (!valve && catalogue.findGlobalEntnahmeArmatur(getArmaturVerbraucherTyp(), ref))
    valve = dynamic_cast<const vxVDIArmaturen::vxArmaturEA*>(catalogue.getArmatur(ref));
  if (!valve) return nullptr;
  // The id and DN of the valve found replace the ones searched with, so the DN can change here and
  // getEffektiveNennweite follows it. Without a hit the fields stay as they were and the caller
  // decides.
  armaturId = valve->getId();
  armaturDn = valve->getDN();
  return valve;
}

void TwVerbraucher::updateSpuelartFromValve(const vxVDIArmaturen::vxArmaturEA& valve) {
  // Types 1 to 3 are kept. Any other value follows the valve, so 4 goes back to 0 when the new
  // valve does not flush by itself.
  if (spuelart >= 1 && spuelart <= 3) return;
  spuelart = valve.m_bEigeneSpuelart ? 4 : 0;
}

bool TwVerbraucher::computeArmaturBetriebspunkt(int32_t dn) {
  // Cleared first, since getDurchflussKalt and getDurchflussWarm would otherwise take the previous
  // valve's flows into account.
  armaturBetriebspunkt = Betriebspunkt();
  armaturDn = dn;
  if (armaturId > 0 && armaturZugewiesen) {
    ARMATUR ref;
    ref.nId = armaturId;
    // An assigned valve that the container no longer knows is removed from the consumer
    // altogether, so the search below starts without an id.
    if (TwArmaturContainer::instance().dropUnknown(ref)) {
      armaturId = armaturDn = armaturZugewiesen = 0;
      armaturWeitere[0] = armaturWeitere[1] = -1;
    }
  }
  const vxVDIArmaturen::vxArmaturEA* valve = findTappingValve();
  if (!valve) return false;
  updateSpuelartFromValve(*valve);
  const bool cold = anschluesseKalt > 0, warm = anschluesseWarm > 0;
  if (cold) {
    armaturBetriebspunkt.kalt = static_cast<float>(valve->m_dQKalt / units::kLitresPerHourPerCubicMetrePerSecond);
    if (warm)
      armaturBetriebspunkt.warm = static_cast<float>(valve->m_dQWarm / units::kLitresPerHourPerCubicMetrePerSecond);
  } else if (warm) {
    // On warm pipes alone the valve's cold flow stands in when it has no warm one. With neither,
    // the division gives -1, which the flow getters turn into 0.
    const double q = valve->m_dQWarm > 0   ? valve->m_dQWarm
                     : valve->m_dQKalt > 0 ? valve->m_dQKalt
                                           : -units::kLitresPerHourPerCubicMetrePerSecond;
    armaturBetriebspunkt.warm = static_cast<float>(q / units::kLitresPerHourPerCubicMetrePerSecond);
  }
  const bool curve = valve->m_kurveEA.getSize() > 0;
  // The loss of one medium: the curve's at the design flow, else the minimum flow pressure.
  const auto loss = [&](bool has, double flow, double minimum) {
    if (!has) return 0.0;
    if (curve && flow > 0.0)
      if (const double dp = valve->getDp(flow * units::kLitresPerHourPerCubicMetrePerSecond) * units::kPaPerMbar;
          dp > 0.0)
        return dp;
    return minimum > 0.0 ? minimum * units::kPaPerBar : 0.0;
  };
  // The valve's flows must be set before this point: the design flow for the curve comes from
  // getters that read armaturBetriebspunkt. The larger loss of the two media counts, and a medium
  // without pipes gives 0.
  armaturBetriebspunkt.druckverlust =
      static_cast<float>(std::max(loss(cold, getBerechnungsdurchflussKalt(), valve->m_dPMinKalt),
                                  loss(warm, getBerechnungsdurchflussWarm(), valve->m_dPMinWarm)));
  return true;
}

void TwVerbraucher::selectArmatur() {
  if (spuelart == 2 || spuelart == 3) return;
  // Remembered before the search, so that a warning appears only when a valve that was there no
  // longer fits, not for a consumer that never had one.
  const bool hadValve = armaturId > 0 && armaturDn > 0;
  const vxVDIArmaturen::vxArmaturEA* valve = findTappingValve();
  if (!valve) {
    if (hadValve)
      AddBauteilReport(*this, kReportWarning, kLevelFourth, L"Unpassenden Armaturauswahl",
                       Translate(L"Es konnte keine passende Armatur gefunden werden.") + L"\n" +
                           Translate(L"Es muss ggf. eine Armatur mit geeigneter Nennweite zugewiesen werden."));
    armaturId = armaturDn = armaturZugewiesen = 0;
    armaturWeitere[0] = armaturWeitere[1] = -1;
    return;
  }
  updateSpuelartFromValve(*valve);
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  const bool cold = anschluesseKalt > 0, warm = anschluesseWarm > 0;
  // Only media with pipes are checked, so a cold water tap is not reported for missing warm water
  // values.
  if ((cold && (valve->m_dQKalt <= 0 || valve->m_dPMinKalt <= 0)) ||
      (warm && (valve->m_dQWarm <= 0 || valve->m_dPMinWarm <= 0)))
    AddBauteilReport(*this, kReportWarning, kLevelFifth, L"Fehlende Durchfluss-/ Mindestdruckangaben",
                     Translate(L"Die Armatur hat keine Durchfluss- oder Mindestdruck-Angaben.\nDie Anwendung kann "
                               L"nicht bestimmungsgemäß erfolgen."));
  // The flow limits belong to the valve's curve; without one there is nothing to compare.
  if (valve->m_kurveEA.getSize() == 0) return;
  // Flows are compared in l/h rounded to three decimals, so rounding noise from the float fields
  // does not trigger a warning: 0.00007 m³/s is compared as 252 l/h.
  const auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  const double qMin = round3(valve->getQmin()), qMax = round3(valve->getQmax());
  const double qCold = round3(getDurchflussKalt() * 3600000.0), qWarm = round3(getDurchflussWarm() * 3600000.0);
  const auto limit = [&](const wchar_t* title, const wchar_t* text) {
    CString message;
    message.Format(L"%s %d: %s", getDisplayName().GetString(), getNumber(), Translate(text).GetString());
    AddBauteilReport(*this, kReportWarning, kTwLevelDesignValues, title, message);
  };
  if ((cold && qMin > qCold) || (warm && qMin > qWarm))
    limit(L"Unterschreitung der Volumenstromgrenzen",
          L"Der vorliegende Volumenstrom ist kleiner als der minimale Volumenstrom dieser Armatur.");
  if ((cold && qCold > qMax) || (warm && qWarm > qMax))
    limit(L"Überschreitung der Volumenstromgrenzen",
          L"Der vorliegende Volumenstrom ist größer als der maximale Volumenstrom dieser Armatur.");
}
