// The pipe section: its component list and lookups, media and texts, lengths and pressures, and
// the section values it keeps at every component (record kind 3), merged when read.
#include "potablenet/UmgebungOrte.h"
#include "netmodel/vxNetTeilstrecke.h"

#include <limits>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <netcommon/CadInterface.h>
#include <netframework/BlockStorage.h>
#include <netframework/PfeilSettings.h>
#include <netframework/vxReportUtil.h>
#include <netframework/PointerLists.h>

#include "ModuleText.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "netmodel/Druckverluste.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/CalculationCodes.h"

// Keeps an ordered list of components as one pipe section and works out its circulation
// temperatures, heat losses, pressure losses, lengths, media and texts. The circulation run starts
// with createCirculationRecords, which gives the section and its components their result records;
// without the section's record the calculations return at once. calculateCirculationDesign passes
// mass flow and temperature from component to component, then calls calculatePressureLoss and
// finally keeps the lowered-operation stage. Section values are written at the components and
// merged back on load, with a fallback that converts a pipe's old binary block. Component ids,
// length and membership are cached, so changes to the component list have to go through
// addBauteil.
IMPLEMENT_DYNCREATE(vxNetTeilstrecke, vxNetObject)

void* vxNetTeilstrecke::operator new(std::size_t size) { return NetModelBlocks().allocate(size); }
// The non-throwing form draws on the same block store as the throwing one, because operator delete
// hands every block back to that store with its size.
void* vxNetTeilstrecke::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NetModelBlocks().allocateOrNull(size);
}
void vxNetTeilstrecke::operator delete(void* block, std::size_t size) noexcept {
  NetModelBlocks().release(block, size);
}

namespace {

// May return null when no drawing interface is present, so callers test it before use.
CADWrapper* Cad() { return CadInterface::Get(); }

constexpr double kTiny = 1e-10;            // smaller magnitudes of old blocks count as 0
constexpr float kOldBendZeta = 0.7f;       // zeta of one 90° bend in old bend sums
constexpr float kMarkerWordLimit = 1e10f;  // bend words at or above hold the counts
constexpr size_t kOldBlockLayout = 40;     // bytes of the old block's values

// Without module settings the DIN 1988-300 standard is assumed, which also decides the wording of
// the short texts.
int CalculationStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// The network's current installation while it has lowered-operation data; null otherwise.
const vxNetAnlage* TsLoweredInstallation() {
  const vxNetContainer* net = GetNetContainer();
  const vxNetAnlage* installation = net ? net->getCurrentAnlage() : nullptr;
  return installation && installation->hasUfcData() ? installation : nullptr;
}

// Assembles the value byte by byte, lowest byte first, so the result depends neither on the
// machine's byte order nor on alignment. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// The records store reals by their bits.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "a stored real is a 32-bit IEEE value");
float ReadFloat(const unsigned char* p) {
  const uint32_t bits = ReadU32(p);
  float value = 0.0f;
  // Copying the bits avoids reading an integer through a float pointer, which the language does
  // not allow.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
float Cleaned(float value) { return std::fabs(value) < kTiny ? 0.0f : value; }

// The 41-byte section record of a pipe's old block ("Vexaro_1988", the chunks joined), as the
// pipe reads it; only the bytes the block holds.
std::vector<unsigned char> OldSectionBlockOf(const vxNetBauteil& pipe) {
  // The stored data may be split over several binary chunks, so they are joined in list order
  // before the record is looked for.
  std::vector<unsigned char> stored;
  for (vxResbuf* node = pipe.getLegacyData().Head(); node; node = node->rbnext)
    if (node->restype == kXdBinary && node->resval.rbinary.buf && node->resval.rbinary.clen > 0)
      stored.insert(stored.end(), node->resval.rbinary.buf, node->resval.rbinary.buf + node->resval.rbinary.clen);
  std::vector<unsigned char> block(kOldSectionBlockSize);
  // The buffer starts at full record size so the reader has room to write, and is then cut to the
  // length the reader reports. A short or absent block therefore shows up as a small size, which
  // convertOldSectionBlock checks.
  block.resize(TwRohr::readLegacyLocationBlock(stored.data(), stored.size(), block.data()));
  return block;
}

// Section values of one component merged into the section's.
void MergeValues(SectionValues& into, const SectionValues& from) {
  // Taking the larger value lets a component that holds a set value win over one that holds 0, and
  // makes the result independent of the order of the components.
  into.apparatusLoss = std::max(into.apparatusLoss, from.apparatusLoss);
  into.maxVelocity = std::max(into.maxVelocity, from.maxVelocity);
  into.reserved = std::max(into.reserved, from.reserved);
  // Simultaneity is the one value merged by minimum, because 100 stands for no reduction: 100 and
  // 80 merge to 80.
  into.simultaneity = std::min(into.simultaneity, from.simultaneity);
  into.bends45 = std::max(into.bends45, from.bends45);
  into.bends90 = std::max(into.bends90, from.bends90);
  into.buildingType = std::max(into.buildingType, from.buildingType);
  into.pipeRunIndex = std::max(into.pipeRunIndex, from.pipeRunIndex);
  into.storeyIndex = std::max(into.storeyIndex, from.storeyIndex);
  into.roomIndex = std::max(into.roomIndex, from.roomIndex);
  // One component with the flag set is enough to set it for the whole section.
  into.noRValueSizing = into.noRValueSizing || from.noRValueSizing;
  into.sectionNumber = std::max(into.sectionNumber, from.sectionNumber);
}

// Whether a consumer draws cold and hot water: its flows, else its medium.
void ConsumerShares(const vxNetBauteil& component, bool& cold, bool& hot) {
  if (const auto* consumer = dynamic_cast<const TwVerbraucher*>(&component)) {
    // Flows decide first. Only when the consumer shows neither a cold nor a hot flow do the medium
    // bits below decide, and they overwrite both results.
    hot =
        consumer->hasWarmwasser() > 0 || consumer->getDurchflussWarm() > 0.0 || consumer->getNormdurchflussWarm() > 0.0;
    cold = consumer->getDurchflussKalt() > 0.0 || consumer->getNormdurchflussKalt() > 0.0;
    if (cold || hot) return;
  }
  hot = (component.getMedium() & MEDIUM_WARM) != 0;
  cold = (component.getMedium() & MEDIUM_KALT) != 0;
}

// The records a section saves at each of its components.
vxFilerTypeArray SectionKinds() {
  // Starts from the kinds a component saves anyway and adds the section record, so one saveXData
  // call writes both.
  vxFilerTypeArray kinds = ComponentRecordKinds();
  kinds.Add(Vexaro::ftTeilstrecke);
  return kinds;
}

}  // namespace

vxNetTeilstrecke::vxNetTeilstrecke() = default;

vxNetTeilstrecke::~vxNetTeilstrecke() {
  m_bauteile.RemoveAll();
  m_nachfolger.RemoveAll();
  m_fliesswege.RemoveAll();
  m_listedOrder.reset();
  m_listedRanges.clear();
  m_partnerFliesswege.RemoveAll();
  m_fliesswegSet.clear();
  m_partnerFliesswegSet.clear();
  delete m_zirkErgebnis;
  delete m_ufcData;
  m_partialFlows.clear();
}

void vxNetTeilstrecke::setVisited(bool visited) { m_sectionVisited = visited; }

namespace {

using SetMember = CZirkErgebnis::Set CZirkErgebnis::*;

// The sets a calculation case works on: normal in 0, 1, 3, disinfection in 0 and 2.
int CaseSets(int32_t calculationCase, SetMember (&sets)[2]) {
  // Fills the array from index 0 and returns how many entries are valid. Case 0 gives normal and
  // disinfection with a count of 2; case 2 gives disinfection alone at index 0 with a count of 1.
  int n = 0;
  if (calculationCase != kCalcCirculationDisinfection) sets[n++] = &CZirkErgebnis::normal;
  if (calculationCase == kCalcDesign || calculationCase == kCalcCirculationDisinfection)
    sets[n++] = &CZirkErgebnis::disinfection;
  return n;
}

double MeanTemperature(const CZirkErgebnis::Set& s) { return (s.inletTemperature + s.outletTemperature) / 2.0; }

// The heater at the first component's connection 0 of a hot-water section; null otherwise.
TwWassererwaermer* FeedingHeater(const vxNetTeilstrecke& section) {
  vxNetBauteil* first = section.getBauteilAt(0);
  vxNetBauteil* neighbour = nullptr;
  // The order of the tests matters: the neighbour is looked up only for a hot-water section with a
  // first component, and its type is read only once it is known to exist.
  if (!first || !section.hasMedium(MEDIUM_WARM) || !first->getConnectedBauteil(0, neighbour) || !neighbour ||
      neighbour->getTypeCode() != BT_WASSERERWAERMER)
    return nullptr;
  return dynamic_cast<TwWassererwaermer*>(neighbour);
}

// Adds one component's losses to the section's. Losses add up, while the kv values are combined as
// resistances in series. The total is left out because FinishSet works it out from the parts.
void AddLosses(CZirkErgebnis::Set& to, const CZirkErgebnis::Set& from) {
  to.apparatusLoss += from.apparatusLoss;
  to.singleResistances += from.singleResistances;
  to.pipeFriction += from.pipeFriction;
  to.valveLoss += from.valveLoss;
  to.kv = CombineKvInSeries(to.kv, from.kv);
}

// Single resistances, apparatus loss and total of a set once its parts are summed. The surcharge
// (percent) replaces the zeta losses when above 0.
void FinishSet(CZirkErgebnis::Set& set, float& zetaSum, int surcharge, double density, double apparatusDensity,
               const CRohrDimension& dimension, double kvApparatus, double apparatusLoss) {
  if (surcharge > 0) {
    // The lump sum replaces whatever the components added: a pipe friction of 2000 with a
    // surcharge of 30 gives single resistances of 600. The zeta sum is set to 0 so that it is not
    // reported beside the lump sum.
    set.singleResistances = set.pipeFriction * surcharge / 100.0;
    zetaSum = 0.0f;
  } else {
    set.singleResistances += GetZetaDruckverlust(zetaSum, density, set.massFlow, dimension);
  }
  // Skipped when the heater contributes nothing, so a kv of 0 is not worked unless an apparatus
  // loss accompanies it.
  if (kvApparatus > 0.0 || apparatusLoss > 0.0)
    set.apparatusLoss += GetKvDruckverlust(kvApparatus, apparatusDensity, set.massFlow) + apparatusLoss;
  // Has to come last, since it adds up the four parts finished above.
  set.totalLoss = set.pipeFriction + set.singleResistances + set.apparatusLoss + set.valveLoss;
}

}  // namespace

// Sums the components' losses into the section's record and then adds what is worked once for the
// whole section. The mass flow and the temperatures must already be in the record, because
// densities and viscosity are taken at the mean of inlet and outlet temperature.
void vxNetTeilstrecke::calculatePressureLoss() {
  if (!m_zirkErgebnis) return;
  CZirkErgebnis& record = *m_zirkErgebnis;
  const int32_t calculationCase = GetCalculationCase();
  const C1988Config* settings = GetModuleSettings();
  const int surcharge = settings ? settings->lumpSumSharePercent : 0;
  const bool disinfection = calculationCase == kCalcDesign && GetModuleProfile().thermalDisinfection != 0;
  // In these two cases the components are worked on the one current set and receive their friction
  // from the section. Otherwise their own sets are added up.
  const bool perSection = calculationCase == kCalcCirculationNormal || calculationCase == kCalcCirculationDisinfection;

  // The record is reset for the case first, since the loop over the components only adds to its
  // values.
  record.resetForCalculationCase(calculationCase);
  // Starts the zeta sum afresh with the section's bends and extra zeta; the components' values
  // follow in the loop. With a surcharge it starts at 0, because the lump sum covers the single
  // resistances.
  m_druckverlust.zeta = surcharge <= 0 ? getBogenZeta() + m_extraZeta : 0.0f;
  const double length = getLength();
  double hazenWilliams = 0.0;
  // A section without a pipe keeps the coefficient 0 set above.
  if (TwRohr* pipe = dynamic_cast<TwRohr*>(findBauteilByType(BT_ROHR))) hazenWilliams = pipe->getHazenWilliamsC();

  // Friction is worked here from the section's own flow and length. Case 0 skips this and gets its
  // pipe friction from the components' sets instead.
  if (calculationCase != 0) {
    CZirkErgebnis::Set& set = record.current();
    const double area = m_dimension.getFlowArea();
    const double volumeFlow = calculationCase == 2 ? record.getVolumenstromDesinfektion() : record.getVolumenstrom();
    // A missing flow area or a flow that is not finite counts as standstill, which keeps a
    // division by zero out of the gradient.
    const double v = area > 0.0 && std::isfinite(volumeFlow) ? volumeFlow / area : 0.0;
    const double tm = MeanTemperature(set);
    set.pipeFriction =
        CalculatePressureGradient(v, GetWasserViskositaet(tm), GetWasserDichte(tm), m_dimension, hazenWilliams) *
        length;
  }

  double kvApparatus = 0.0, apparatusLoss = 0.0;
  if (const TwWassererwaermer* heater = FeedingHeater(*this)) {
    kvApparatus = heater->getKvZirkulation();
    apparatusLoss = heater->getOeffnungsdruckZirkulation();
  }

  // Read before the loop, which shares this one value out among the components.
  const double sectionFriction = record.current().pipeFriction;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    CZirkErgebnis* own = component ? component->getZirkErgebnis() : nullptr;
    if (!own) continue;
    // The component needs the section's mass flow before its own pressure loss is worked two lines
    // further down.
    if (perSection) own->current().massFlow = record.current().massFlow;
    own->inliner = record.inliner;
    // Must run before the sums below, which read the zeta, opening pressure and losses this call
    // leaves in the component.
    component->calculatePressureLoss();
    m_druckverlust.zeta += component->getDruckverlust().zeta;
    record.openingPressure += own->openingPressure;
    if (perSection) {
      CZirkErgebnis::Set& set = own->current();
      // Shares the section's friction by length: with 1000 over 10 m, a component of 2 m gets 200.
      // It is not added back to the section, whose friction already covers the full length.
      set.pipeFriction = length > 0.0 ? sectionFriction * component->getLength() / length : 0.0;
      CZirkErgebnis::Set& sum = record.current();
      sum.singleResistances += set.singleResistances;
      sum.apparatusLoss += set.apparatusLoss;
      sum.valveLoss += set.valveLoss;
      sum.kv = CombineKvInSeries(sum.kv, set.kv);
    } else {
      // Here the friction is part of the sum, as AddLosses takes it from each component along with
      // the other losses.
      AddLosses(record.normal, own->normal);
      if (disinfection) AddLosses(record.disinfection, own->disinfection);
    }
  }

  // A zeta loss is worked once on the whole sum, so both sets start from the same sum.
  const float zetaSum = m_druckverlust.zeta;
  if (perSection) {
    CZirkErgebnis::Set& set = record.current();
    const double density = GetWasserDichte(MeanTemperature(set));
    FinishSet(set, m_druckverlust.zeta, surcharge, density, density, m_dimension, kvApparatus, apparatusLoss);
    return;
  }
  const double density = GetWasserDichte(MeanTemperature(record.normal));
  FinishSet(record.normal, m_druckverlust.zeta, surcharge, density, density, m_dimension, kvApparatus, apparatusLoss);
  if (disinfection) {
    // Works on a copy of the sum saved earlier, because FinishSet may set the variable passed to
    // it to 0, and the section's zeta is already settled by the normal set.
    float sum = zetaSum;
    FinishSet(record.disinfection, sum, surcharge, GetWasserDichte(MeanTemperature(record.disinfection)), 1000.0,
              m_dimension, kvApparatus, apparatusLoss);
  }
}

// Prepares a section for the circulation calculation. Returns true only when it has created the
// record now; a section that already has one is left unchanged, so repeated calls do no harm to
// existing results.
bool vxNetTeilstrecke::createCirculationRecords() {
  if (m_zirkErgebnis) return false;
  // The medium is the components' common one, 0 when they differ.
  m_medium = MEDIUM_UNBEKANNT;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    if (!component) continue;
    // Each component is calculated first, since its medium is read right after.
    component->calculate();
    // The first component sets the medium, and later ones pass if all their flags are contained in
    // it. With 3 from the first, a component with 1 still fits; with 1 from the first, a component
    // with 2 does not.
    if (i == 0)
      m_medium = component->getMedium();
    else if (!hasMedium(component->getMedium()))
      m_medium = MEDIUM_NONE;
  }
  // The medium has been determined by now even if the section leaves here. Records are made only
  // for ring sections, for sections with ring circulation and for circulation media.
  if (m_ringFlag == 0 && !m_ringZirkulation && !isCirculation()) return false;
  // The records of the lowered-operation stages the current installation runs (1 or 2 of them).
  const vxNetAnlage* lowered = TsLoweredInstallation();
  const int stages = lowered ? lowered->getUfcMode() : 0;
  // Ownership passes to the section, which deletes the record in its destructor or when another
  // one is set.
  setZirkErgebnis(new CZirkErgebnis);
  // The circulation calculates the section from here on: its flow paths' loops take it in.
  setCalculated(true);
  for (int stage = 1; stage <= stages; ++stage) getUFCData(true)->zirk.get(stage, true);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    // A component that already has a record keeps it and gets no new stage records here.
    if (!component || component->getZirkErgebnis()) continue;
    component->setZirkErgebnis(new CZirkErgebnis);
    for (int stage = 1; stage <= stages; ++stage) component->getUFCData(true)->zirk.get(stage, true);
  }
  return true;
}

// Copies the results just worked into the store of the current lowered-operation stage, for the
// section and its components. The working record is used again for the next stage, so this has to
// happen after each stage's calculation is complete.
void vxNetTeilstrecke::keepCirculationStage() {
  const vxNetAnlage* lowered = GetCalculationCase() == kCalcLoweredTemperature ? TsLoweredInstallation() : nullptr;
  if (!lowered || !m_zirkErgebnis) return;
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  lowered->getUfcSettings(stage, temperature, spread);
  // Only stages 1 and 2 have a place in the store.
  if (stage != 1 && stage != 2) return;
  getUFCData(true)->zirk.copyFrom(*m_zirkErgebnis, stage, true);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (vxNetBauteil* component = m_bauteile[i])
      if (const CZirkErgebnis* own = component->getZirkErgebnis())
        component->getUFCData(true)->zirk.copyFrom(*own, stage, true);
}

namespace {

// The components in the direction of flow: a circulation return lists them from the heater's
// side, against its flow.
std::vector<vxNetBauteil*> ComponentsAlongFlow(const vxNetTeilstrecke& s) {
  // Builds a copy of the pointers, so the reversal leaves the section's stored order as it is.
  std::vector<vxNetBauteil*> along;
  for (INT_PTR i = 0; i < s.getBauteilCount(); ++i) along.push_back(s.getBauteilAt(i));
  if (s.isCirculation()) std::reverse(along.begin(), along.end());
  return along;
}

}  // namespace

// Carries temperatures through the section in flow direction, sums the heat losses and then works
// the pressure losses. Mass flows must already be in the section's record; the inlet temperature
// is replaced only where the section begins at a heater or a cooler.
void vxNetTeilstrecke::calculateCirculationDesign() {
  if (!m_zirkErgebnis) return;
  CZirkErgebnis& record = *m_zirkErgebnis;
  const int32_t calculationCase = GetCalculationCase();
  const bool disinfection = calculationCase == kCalcDesign && GetModuleProfile().thermalDisinfection != 0;
  vxNetContainer* net = GetNetContainer();
  // A constant apparatus loss is not included in the pump pressure, so the user gets a warning
  // naming the section. Without a network or reports the calculation simply goes on.
  if (m_extraApparatLossA > 0.0f)
    if (vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr)
      ReportTo(reports, kReportWarning, kLevelFirst, Translate(L"Apparat-Druckverluste werden nicht berücksichtigt"),
               L"Innerhalb von Zirkulationskreisen werden konstante Apparate-Druckverluste nicht im "
               L"Zirkulationspumpendruck berücksichtigt.\n Abhilfe: Verwendung eines allgemeinen "
               L"Widerstandsbauteils oder Armatur",
               {.installation = net->getCurrentAnlage(), .section = this}, true);
  // Zeroed because the loop over the components adds to it; a repeated run would otherwise pile up
  // the losses.
  record.normal.heatLoss = 0.0;
  if (disinfection) record.disinfection.heatLoss = 0.0;

  vxNetBauteil* first = getBauteilAt(0);
  vxNetBauteil* at0 = nullptr;
  vxNetBauteil* at1 = nullptr;
  if (first) {
    // Both ends of the first component are looked at, since the heater or cooler may sit at
    // connection 0 or 1.
    first->getConnectedBauteil(0, at0);
    first->getConnectedBauteil(1, at1);
  }
  const auto isType = [](vxNetBauteil* c, int32_t type) { return c && c->getTypeCode() == type; };
  if (hasMedium(MEDIUM_WARM) && (isType(at0, BT_WASSERERWAERMER) || isType(at1, BT_WASSERERWAERMER))) {
    const auto* heater = dynamic_cast<const TwWassererwaermer*>(isType(at0, BT_WASSERERWAERMER) ? at0 : at1);
    const C1988Config* settings = GetModuleSettings();
    // Lowered operation takes its inlet temperature from the stage's settings rather than from the
    // heater.
    if (calculationCase == 3) {
      if (const vxZirkAnlage* installation =
              dynamic_cast<const vxZirkAnlage*>(net ? net->getCurrentAnlage() : nullptr)) {
        int stage = 0;
        double temperature = 0.0, spread = 0.0;
        installation->getUfcSettings(stage, temperature, spread);
        bool on = false;
        // The stage read just before picks the option set, whose temperature and spread are then
        // used.
        installation->getUfcOptionSet(stage, on, temperature, spread);
        // The heater delivers the stage's PWH temperature, its temperature + spread, as the
        // supply temperature of the stage does.
        record.normal.inletTemperature = temperature + spread + 273.15;
      }
    } else if (heater) {
      record.normal.inletTemperature = heater->getWarmwassertemperatur();
      if (settings) record.disinfection.inletTemperature = settings->hotWaterTemperatureThermal;
    }
  } else {
    vxNetBauteil* cooler = (hasMedium(MEDIUM_KALTZIRK) && isType(at0, BT_WASSERKUEHLER)) ? at0
                           : isType(at1, BT_WASSERKUEHLER)                               ? at1
                                                                                         : nullptr;
    // A cooler that belongs to this section itself does not set the inlet temperature, since the
    // water reaches it only within the section.
    if (cooler && !containsBauteil(cooler))
      if (const auto* c = dynamic_cast<const TwWasserkuehler*>(cooler)) {
        record.normal.inletTemperature = c->getKaltwassertemperatur(false);
        record.disinfection.inletTemperature = c->getKaltwassertemperatur(true);
      }
  }

  if (vxNetBauteil* pipe = findBauteilByType(BT_ROHR)) {
    // The pipe is calculated first so that the dimension copied from it is current.
    pipe->calculate();
    m_dimension = pipe->getDimension();
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
      // Other pipes and components without a nominal size take over the dimension of the first
      // pipe. Components with their own DN keep it.
      vxNetBauteil* c = m_bauteile[i];
      if (c && c->getZirkErgebnis() && c != pipe && (c->isRohr() || c->getDimension().DN == 0))
        c->getDimension() = m_dimension;
    }
  }

  SetMember sets[2] = {&CZirkErgebnis::normal, &CZirkErgebnis::disinfection};
  const int n = disinfection ? 2 : 1;
  // Holds the running temperature of each set. Every component starts with the temperature at
  // which the one before it ended.
  double t[2] = {record.normal.inletTemperature, record.disinfection.inletTemperature};
  for (vxNetBauteil* c : ComponentsAlongFlow(*this)) {
    CZirkErgebnis* own = c ? c->getZirkErgebnis() : nullptr;
    if (!own) continue;
    for (int k = 0; k < n; ++k) {
      (own->*sets[k]).massFlow = (record.*sets[k]).massFlow;
      (own->*sets[k]).inletTemperature = t[k];
    }
    // Needs the mass flow and inlet temperature set just above, and leaves the outlet temperature
    // and heat loss that are read next.
    c->calculateHeatLoss();
    for (int k = 0; k < n; ++k) {
      t[k] = (own->*sets[k]).outletTemperature;
      (record.*sets[k]).heatLoss += (own->*sets[k]).heatLoss;
    }
  }
  for (int k = 0; k < n; ++k) {
    CZirkErgebnis::Set& set = record.*sets[k];
    const double cp = GetWasserWaermekapazitaet(MeanTemperature(set));
    // Energy balance over the whole section: a heat loss of 418 at a mass flow of 0.1 and a heat
    // capacity of 4180 lowers the temperature by 1 K. Without flow the outlet temperature stays as
    // it was, because the division has no meaning.
    if (set.massFlow != 0.0 && cp > 0.0)
      set.outletTemperature = set.inletTemperature - set.heatLoss / (set.massFlow * cp);
  }
  // Runs after the temperatures because it takes density and viscosity from them. The stage copy
  // comes last so that it includes the pressure losses.
  calculatePressureLoss();
  keepCirculationStage();
}

// Follows given inlet temperatures and mass flows through the components, for the sets of the
// current case. Unlike the design calculation it works no pressure losses and looks for no heater
// or cooler to start from.
void vxNetTeilstrecke::calculateTemperatures() {
  if (!m_zirkErgebnis) return;
  SetMember sets[2];
  const int n = CaseSets(GetCalculationCase(), sets);
  double t[2] = {}, m[2] = {};
  for (int k = 0; k < n; ++k) {
    CZirkErgebnis::Set& s = m_zirkErgebnis->*sets[k];
    t[k] = s.inletTemperature;
    m[k] = s.massFlow;
    // The enthalpy flow is heat capacity times mass flow times temperature. It is kept for the
    // inlet so that the heat loss can be taken as a difference at the end.
    s.inletEnthalpyFlow = GetWasserWaermekapazitaet(t[k]) * m[k] * t[k];
  }
  for (vxNetBauteil* component : ComponentsAlongFlow(*this)) {
    CZirkErgebnis* own = component ? component->getZirkErgebnis() : nullptr;
    if (!own) continue;
    for (int k = 0; k < n; ++k) {
      CZirkErgebnis::Set& s = own->*sets[k];
      s.inletTemperature = t[k];
      s.inletEnthalpyFlow = t[k] * GetWasserWaermekapazitaet(t[k]) * m[k];
      s.massFlow = m[k];
    }
    component->calculateHeatLoss();
    // A cooler hands its inlet temperature on.
    if (component->getTypeCode() == BT_WASSERKUEHLER) continue;
    // Only components with a record take part; the temperature passes unchanged over those without
    // one.
    for (int k = 0; k < n; ++k) t[k] = (own->*sets[k]).outletTemperature;
  }
  for (int k = 0; k < n; ++k) {
    CZirkErgebnis::Set& s = m_zirkErgebnis->*sets[k];
    s.outletTemperature = t[k];
    s.outletEnthalpyFlow = t[k] * m[k] * GetWasserWaermekapazitaet(t[k]);
    // The section's loss comes from its two enthalpy flows and not from adding up the components'
    // losses.
    s.heatLoss = s.inletEnthalpyFlow - s.outletEnthalpyFlow;
  }
}
vxBauteilTypeKey vxNetTeilstrecke::getTypeKey() const { return {1, -1, 0}; }

// ---- records

bool vxNetTeilstrecke::saveComponentsXData() {
  const vxFilerTypeArray kinds = SectionKinds();
  // One failed component does not stop the others from being saved; it only turns the result to
  // false.
  bool written = true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    // A virtual piece shares its pipe's element: the pipe keeps its own records.
    if (component->getVirtualOrigin()) continue;
    // The component must point at the section's values before it saves, as the section record is
    // among the kinds it is asked to write.
    component->setSectionValues(&m_values);
    if (!component->saveXData(kinds)) written = false;
  }
  return written;
}

// Reads the section values stored at one component, first from the current record, then, for
// pipes, from the old block. Returns false with values reset if neither yields anything, so the
// caller can skip the component.
bool vxNetTeilstrecke::readComponentValues(vxNetBauteil* component, const CString& appName, SectionValues& values,
                                           bool& converted) {
  values.reset();
  vxResbufList list;
  if (Cad() && Cad()->getXData(component->getId(), list, appName)) {
    // The component is pointed at the caller's values only while it reads. The earlier pointer is
    // put back on success and failure alike, since the caller's object may not outlive this use.
    SectionValues* previous = component->getSectionValues();
    component->setSectionValues(&values);
    vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &list);
    const bool read = component->readXData(filer) && filer.status();
    component->setSectionValues(previous);
    if (read) return true;
    // A short record keeps nothing of what it held.
    values.reset();
  }
  if (!component->isRohr()) return false;
  // Reached when there is no current record or it could not be read completely. Components other
  // than pipes have left already.
  const std::vector<unsigned char> block = OldSectionBlockOf(*component);
  float length = 0.0f;
  if (!convertOldSectionBlock(block.data(), block.size(), values, length)) return false;
  // The length applies to the whole section and is shared among its components by setLength. A
  // length of 0 or less leaves the present lengths alone.
  if (length > 0.0f) setLength(length);
  // Set but never cleared here, so the caller learns whether any component of the section was
  // converted.
  converted = true;
  return true;
}

bool vxNetTeilstrecke::loadComponentsXData() {
  // Merging only adds to what is there, so the old values have to go first.
  m_values.reset();
  bool converted = false;
  SectionValues scratch;
  const CString appName = GetXDataAppName(Vexaro::ftTeilstrecke);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    if (!readComponentValues(component, appName, scratch, converted)) continue;
    MergeValues(m_values, scratch);
    // The dimension ends up as that of the last component whose values could be read.
    m_dimension = component->getDimension();
  }
  // Writing once after the loop stores the merged values at all components in the current form, so
  // the next load no longer depends on the old blocks.
  if (converted) saveComponentsXData();
  return true;
}

bool vxNetTeilstrecke::convertOldSectionBlock(const unsigned char* bytes, size_t size, SectionValues& values,
                                              float& length) {
  // The last field is four bytes at offset 36, so 40 bytes are needed for all the reads below.
  if (!bytes || size < kOldBlockLayout) return false;
  // Fields are gathered in a local object and handed over at the end, so values stays unchanged
  // when the block is refused.
  SectionValues read;
  length = Cleaned(ReadFloat(bytes + 0));
  const float bendsWord = ReadFloat(bytes + 4);
  // The same four bytes hold either a zeta sum or packed counts, told apart by the size of the
  // number they form as a real. A word that reads as not a number fails this comparison too and is
  // taken as counts.
  if (bendsWord < kMarkerWordLimit) {
    // An old zeta sum of 90° bends: the nearest whole count, halves up.
    const double count = std::floor(double(Cleaned(bendsWord) / kOldBendZeta) + 0.5);
    read.bends90 = static_cast<int32_t>(std::clamp(count, 0.0, 255.0));
    read.bends45 = 0;
  } else {
    const uint32_t word = ReadU32(bytes + 4);
    // The lowest byte counts the 45° bends and the next one the 90° bends: low bytes 02 03 mean
    // two and three. The upper bytes only lift the word above the limit.
    read.bends45 = static_cast<int32_t>(word & 0xFFu);
    read.bends90 = static_cast<int32_t>((word >> 8) & 0xFFu);
  }
  read.apparatusLoss = Cleaned(ReadFloat(bytes + 8));
  read.maxVelocity = Cleaned(ReadFloat(bytes + 12));
  read.buildingType = ReadU16(bytes + 16);
  const float simultaneity = Cleaned(ReadFloat(bytes + 20));
  // A stored 0 means that no simultaneity was given and becomes 100, which also keeps it from
  // winning the minimum in MergeValues.
  read.simultaneity = simultaneity == 0.0f ? 100.0f : simultaneity;
  read.reserved = Cleaned(ReadFloat(bytes + 24));
  // Values beyond 1000 in either direction are discarded as unusable.
  if (std::fabs(read.reserved) > 1000.0f) read.reserved = 0.0f;
  read.noRValueSizing = bytes[28] != 0;
  read.pipeRunIndex = ReadU16(bytes + 30);
  read.storeyIndex = ReadU16(bytes + 32);
  read.roomIndex = ReadU16(bytes + 34);
  read.sectionNumber = static_cast<int32_t>(ReadU32(bytes + 36));
  values = read;
  return true;
}

// ---- component list and lookups

vxNetBauteil* vxNetTeilstrecke::getBauteilAt(INT_PTR index) const { return ItemAt(m_bauteile, index); }

vxNetBauteil* vxNetTeilstrecke::firstBauteil() {
  // Sets the cursor along with returning the component, so the call changes the section's state.
  m_cursor = 0;
  return getBauteilAt(0);
}

vxNetBauteil* vxNetTeilstrecke::lastBauteil() {
  // On an empty list the cursor stays at 0 rather than becoming -1.
  m_cursor = static_cast<int32_t>(std::max<INT_PTR>(m_bauteile.GetSize() - 1, 0));
  return getBauteilAt(m_bauteile.GetSize() - 1);
}

bool vxNetTeilstrecke::containsBauteil(const vxNetBauteil* component) const {
  if (!component) return false;
  const INT_PTR count = m_bauteile.GetSize();
  // Up to 32 components a plain scan is enough and the hash set is not built.
  if (count <= 32) {
    for (INT_PTR i = 0; i < count; ++i)
      if (m_bauteile[i] == component) return true;
    return false;
  }
  // Takes only the components added since the last call into the set. This relies on the list
  // growing at its end: an entry removed or replaced at a position already counted would still be
  // reported as contained.
  for (; m_membersKnown < count; ++m_membersKnown) m_members.insert(m_bauteile[m_membersKnown]);
  return m_members.contains(component);
}

vxNetBauteil* vxNetTeilstrecke::findBauteilByType(int32_t typeCode) const {
  return FindItemByType(m_bauteile, typeCode);
}

bool vxNetTeilstrecke::findBauteilById(const CString& id, vxNetBauteil*& component) const {
  return FindItemById(m_bauteile, id, component);
}

// Returns the first match in list order and leaves the output argument untouched if there is none.
bool vxNetTeilstrecke::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->getNumber() == number) {
      component = m_bauteile[i];
      return true;
    }
  return false;
}

vxNetBauteil* vxNetTeilstrecke::findNetEndBauteil() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->isNetEnd()) return m_bauteile[i];
  return nullptr;
}

vxNetBauteil* vxNetTeilstrecke::findNetStartBauteil() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->isNetStart()) return m_bauteile[i];
  return nullptr;
}

bool vxNetTeilstrecke::addBauteil(vxNetBauteil* component) {
  // Refuses null and components already listed, so lengths and losses count each component once.
  if (!component || containsBauteil(component)) return false;
  m_bauteile.Add(component);
  // The id lists and the kept length depend on the components, so they are dropped here. Holders
  // of the old shared lists keep them unchanged.
  m_elementIds.reset();
  m_componentIds.reset();
  // Scope 0 is never accepted as a match by getLength, which makes the next call add up the
  // lengths again.
  m_lengthScope = 0;
  m_minDnScope = 0;
  return true;
}

// Successors are appended without a check for duplicates; only null is refused.
void vxNetTeilstrecke::addNachfolger(vxNetTeilstrecke* section) {
  if (!section) return;
  m_nachfolger.Add(section);
  m_minDnScope = 0;
}

size_t vxPointerSet::slotOf(const void* p) const {
  // Fibonacci hashing of the address; the low bits of an address are alike.
  const size_t mask = m_slots.size() - 1;
  // The shift binds tighter than the mask, so the upper bits of the product choose the slot. From
  // there the search steps on, wrapping at the end, to the pointer itself or a free slot. It needs
  // a slot count that is a power of two and at least one free slot, or the loop would not end.
  size_t i = (reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> 20 & mask;
  while (m_slots[i] && m_slots[i] != p) i = (i + 1) & mask;
  return i;
}

// The test for an empty table has to come before slotOf, whose mask would otherwise wrap around
// from a size of 0.
bool vxPointerSet::contains(const void* p) const { return p && !m_slots.empty() && m_slots[slotOf(p)] == p; }

void vxPointerSet::rehash(size_t slots) {
  // The positions depend on the table size, so every pointer is placed again in the new table. The
  // number of entries stays the same.
  std::vector<const void*> old(slots, nullptr);
  old.swap(m_slots);
  for (const void* q : old)
    if (q) m_slots[slotOf(q)] = q;
}

void vxPointerSet::reserve(size_t count) {
  // Doubles from 16 until at least half the slots stay free: a count of 20 leads to 64 slots,
  // since 32 is less than 40. An existing larger table is never reduced.
  size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  if (slots > m_slots.size()) rehash(slots);
}

bool vxPointerSet::insert(const void* p) {
  if (!p) return false;
  // Grows before the table would be more than half full: 16 slots take 8 entries, and the ninth
  // doubles them to 32. This also guarantees the free slot on which the search in slotOf ends.
  if (2 * (m_count + 1) > m_slots.size()) rehash(std::max<size_t>(16, 2 * m_slots.size()));
  // Looked up after the growth, because a position from the old table would no longer be valid.
  const size_t i = slotOf(p);
  if (m_slots[i]) return false;
  m_slots[i] = p;
  ++m_count;
  return true;
}

namespace {
constexpr INT_PTR kScannedPaths = 8;  // shorter lists are searched, longer ones hashed

// Whether the path is in the array; `held` mirrors the array once it is not empty.
bool HoldsPath(const vxNetFliesswegArray& paths, const vxPointerSet& held, const vxNetFliessweg* path) {
  // An empty set means that it is not in use, not that there are no paths, so the array is
  // searched instead.
  if (!held.empty()) return held.contains(path);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] == path) return true;
  return false;
}

// Appends the path unless the array holds it already.
bool AddUnique(vxNetFliesswegArray& paths, vxPointerSet& held, vxNetFliessweg* path) {
  if (!path || HoldsPath(paths, held, path)) return false;
  // The set comes into use with the ninth path. The eight already listed are entered first,
  // because a set that is not empty is trusted to mirror the whole array.
  if (paths.GetSize() >= kScannedPaths) {
    if (held.empty())
      for (INT_PTR i = 0; i < paths.GetSize(); ++i) held.insert(paths[i]);
    held.insert(path);
  }
  paths.Add(path);
  return true;
}
}  // namespace

// A path can belong to the section in two ways: singly in its own array, or through ranges of a
// shared order. It is added singly only if neither holds it yet.
bool vxNetTeilstrecke::addFliessweg(vxNetFliessweg* path) {
  if (path && m_listedOrder && path->isListedIn(m_listedOrder.get(), m_listedRanges)) return false;
  return AddUnique(m_fliesswege, m_fliesswegSet, path);
}

// Records that the paths from begin up to but not including end in the shared order run through
// this section, without copying them. Ranges are not checked against each other, so overlapping
// ones would count paths twice.
void vxNetTeilstrecke::listFliesswege(const std::shared_ptr<const vxNetFliesswegOrder>& order, uint32_t begin,
                                      uint32_t end) {
  if (!order || begin >= end) return;
  // Ranges are positions in one particular order and mean nothing in another, so a change of order
  // drops those recorded before.
  if (m_listedOrder != order) {
    m_listedOrder = order;
    m_listedRanges.clear();
    m_listedCount = 0;
  }
  m_listedRanges.emplace_back(begin, end);
  m_listedCount += static_cast<INT_PTR>(end - begin);
}

void vxNetTeilstrecke::sortListedRanges() {
  if (m_listedRanges.size() < 2) return;
  const std::vector<uint32_t>& ways = m_listedOrder->ways;
  // Sorts by the way number at the start of each range, highest first. Empty ranges are refused on
  // entry, so each start is a real position. The sorting changes which path getFliesswegAt returns
  // for an index.
  std::sort(m_listedRanges.begin(), m_listedRanges.end(),
            [&](const auto& a, const auto& b) { return ways[a.first] > ways[b.first]; });
}

bool vxNetTeilstrecke::appendFliessweg(vxNetFliessweg* path) {
  const INT_PTR count = m_fliesswege.GetSize();
  // Compares with the last path only, which is cheaper than a full search but catches repeats only
  // when they follow one another directly. The caller has to rule out other duplicates.
  if (!path || (count > 0 && m_fliesswege[count - 1] == path)) return false;
  // An empty set is filled again from the list when a search needs it.
  if (!m_fliesswegSet.empty()) m_fliesswegSet.clear();
  m_fliesswege.Add(path);
  return true;
}
bool vxNetTeilstrecke::addPartnerFliessweg(vxNetFliessweg* path) {
  return AddUnique(m_partnerFliesswege, m_partnerFliesswegSet, path);
}

bool vxNetTeilstrecke::hasFliessweg(const vxNetFliessweg* path) const {
  if (path && m_listedOrder && path->isListedIn(m_listedOrder.get(), m_listedRanges)) return true;
  return HoldsPath(m_fliesswege, m_fliesswegSet, path);
}

// Numbers the single paths first and then those of the ranges in turn. With 3 single paths and the
// ranges 10 to 12 and 20 to 25, index 4 gives position 11 and index 5 gives position 20.
vxNetFliessweg* vxNetTeilstrecke::getFliesswegAt(INT_PTR index) const {
  if (index < 0) return nullptr;
  if (index < m_fliesswege.GetSize()) return m_fliesswege[index];
  index -= m_fliesswege.GetSize();
  for (const auto& [begin, end] : m_listedRanges) {
    // The index is relative to the current range here; ranges passed over have been subtracted
    // from it.
    if (index < static_cast<INT_PTR>(end - begin)) return m_listedOrder->paths[begin + static_cast<size_t>(index)];
    index -= static_cast<INT_PTR>(end - begin);
  }
  return nullptr;
}

vxNetFliessweg* vxNetTeilstrecke::getPartnerFliesswegAt(INT_PTR index) const {
  return index >= 0 && index < m_partnerFliesswege.GetSize() ? m_partnerFliesswege[index] : nullptr;
}

void vxNetTeilstrecke::selectInView() const {
  CStringArray ids;
  // The ids are collected even without a drawing interface; only the selection is then skipped.
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) ids.Add(m_bauteile[i]->getId());
  if (Cad()) Cad()->selectObjectsInView(GetPfeilSettings().m_showAndZoom, ids);
}

void vxNetTeilstrecke::collectElementIds(CStringArray& ids) const {
  // Lists the ids from the last component to the first, unlike getComponentIds, which keeps the
  // stored order.
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) ids.Add(m_bauteile[i]->getId());
}

const std::shared_ptr<const CStringArray>& vxNetTeilstrecke::getElementIds() const {
  // Built on first request and shared afterwards, until addBauteil drops it.
  if (!m_elementIds) {
    auto ids = std::make_shared<CStringArray>();
    ids->SetSize(m_bauteile.GetSize());
    ids->SetSize(0);  // keeps its room
    collectElementIds(*ids);
    m_elementIds = std::move(ids);
  }
  return m_elementIds;
}

const std::shared_ptr<const CStringArray>& vxNetTeilstrecke::getComponentIds() const {
  if (!m_componentIds) {
    auto ids = std::make_shared<CStringArray>();
    ids->SetSize(m_bauteile.GetSize());
    // Assigned by index, so position i here belongs to component i of the section.
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) (*ids)[i] = m_bauteile[i]->getId();
    m_componentIds = std::move(ids);
  }
  return m_componentIds;
}

void vxNetTeilstrecke::highlightAll() {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->highlight();
}

void vxNetTeilstrecke::unhighlightAll() {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->unhighlight();
}

bool vxNetTeilstrecke::isSingleConsumer() const {
  return m_bauteile.GetSize() == 1 && m_bauteile[0]->getTypeCode() == BT_VERBRAUCHER;
}

double vxNetTeilstrecke::getPipeOuterDiameter() const {
  // The first pipe in the list stands for the section; without a pipe the diameter is 0.
  const vxNetBauteil* pipe = findBauteilByType(BT_ROHR);
  return pipe ? pipe->getDimension().outerDiameter : 0.0;
}

double vxNetTeilstrecke::getPipeInnerDiameter() const {
  const vxNetBauteil* pipe = findBauteilByType(BT_ROHR);
  return pipe ? pipe->getDimension().innerDiameter : 0.0;
}

bool vxNetTeilstrecke::getMidPoint(vxBasePoint3d& point) const {
  point = vxBasePoint3d();
  const INT_PTR n = m_bauteile.GetSize();
  if (n == 0) return false;
  // Positions count from 1 here, so with four components half is 2, the second one. With a single
  // component half is 0.
  const INT_PTR half = n / 2;
  const vxNetBauteil* chosen = nullptr;
  for (INT_PTR position = 1; position <= n; ++position) {
    const vxNetBauteil* component = m_bauteile[position - 1];
    // Before the middle each pipe replaces the one found earlier; from the middle on the first
    // pipe ends the search. If no pipe lies there, the last one before the middle remains chosen.
    if (component->isRohr()) {
      chosen = component;
      if (position >= half) break;
    }
    // When the middle component is no pipe, a pipe directly after it is preferred to one found
    // before it.
    if (position == half && position < n && m_bauteile[position]->isRohr()) {
      chosen = m_bauteile[position];
      break;
    }
  }
  // Without any pipe the middle component is used. The lower bound of 1 makes a single component
  // give index 0.
  if (!chosen) chosen = m_bauteile[std::max<INT_PTR>(half, 1) - 1];
  point = chosen->isRohr() ? chosen->getMidPoint() : chosen->getAxisMidPoint();
  return true;
}

// ---- medium

bool vxNetTeilstrecke::hasMedium(uint32_t flags) const {
  // A request for 0 asks whether the section has no medium at all; the mask test below would be
  // true for every medium.
  if (flags == 0) return m_medium == 0;
  // All requested flags must be present, so a medium of 34 satisfies a request for 2 but a medium
  // of 2 does not satisfy one for 34.
  return (m_medium & flags) == flags;
}

bool vxNetTeilstrecke::isCirculation() const { return hasMedium(MEDIUM_ZIRK) || hasMedium(MEDIUM_KALTZIRK); }

bool vxNetTeilstrecke::matchesMediumFlags(const std::set<uint32_t>& selection) const {
  // Media 33 and 34 match the selection of cold or hot water only once the section has a
  // circulation record.
  const bool results = m_zirkErgebnis != nullptr;
  if (selection.count(2) && (isMedium(2) || (isMedium(34) && results))) return true;
  if (selection.count(1) && (isMedium(1) || (isMedium(33) && results))) return true;
  if (selection.count(8) && isMedium(8)) return true;
  return selection.count(64) && isMedium(64);
}

void vxNetTeilstrecke::determineMedium() {
  m_medium = MEDIUM_UNBEKANNT;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    const vxNetBauteil* component = m_bauteile[i];
    // Only pipes with a known medium count, and the last of them in the list decides. Without one
    // the medium stays unknown.
    const uint16_t medium = component->getMedium();
    if (component->isRohr() && medium != MEDIUM_NONE && medium != MEDIUM_UNBEKANNT) m_medium = medium;
  }
}

double vxNetTeilstrecke::getTemperature() {
  // Cold media take the settings' temperature, on a flow path or not.
  const bool hot = IsHotMedium(static_cast<int>(m_medium));
  // Only hot media look at the flow path, and only if the owner is one; otherwise a null path is
  // passed.
  vxNetFliessweg* path = hot ? DYNAMIC_DOWNCAST(vxNetFliessweg, m_owner) : nullptr;
  return GetMediumTemperatur(static_cast<int>(m_medium), path, this);
}

int32_t vxNetTeilstrecke::getGebaeudetyp() const {
  // The section's own building type takes precedence over the one in the settings, and 0 is
  // returned when neither is available.
  if (m_values.buildingType > 0) return m_values.buildingType;
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->buildingType : 0;
}

// ---- texts

CString vxNetTeilstrecke::getLeitungstypText(bool shortText) const {
  const wchar_t* key = nullptr;
  if (shortText) {
    // Older standards use the German abbreviations, the later ones the PWC and PWH forms. Media
    // without a key give an empty text.
    const bool din = CalculationStandard() <= kStdSnip;
    switch (m_medium) {
      case 1:
      case 33: key = din ? L"@Leitungstyp@TWK" : L"@Leitungstyp@PWC"; break;
      case 2:
      case 34: key = din ? L"@Leitungstyp@TWW" : L"@Leitungstyp@PWH"; break;
      case 3: key = din ? L"@Leitungstyp@TWM" : L"@Leitungstyp@PWH"; break;
      case 8: key = din ? L"@Leitungstyp@TWZ" : L"@Leitungstyp@PWH-C"; break;
      case 32: key = din ? L"@Leitungstyp@TWR" : L"@Leitungstyp@R"; break;
      case 64: key = din ? L"@Leitungstyp@TWZK" : L"@Leitungstyp@PWC-C"; break;
      default: break;
    }
  } else {
    switch (m_medium) {
      case 1:
      case 33: key = L"Kaltwasserleitung"; break;
      case 2:
      case 34: key = L"Warmwasserleitung"; break;
      case 3: key = L"Mischwasserleitung"; break;
      case 8: key = L"Zirkulationsleitung"; break;
      case 32: key = L"Ringschluss"; break;
      default: break;
    }
  }
  return key ? Translate(key) : CString();
}

bool vxNetTeilstrecke::appendLocationText(bool newLine, CString& text) const {
  for (int kind = 0; kind < 3; ++kind) {
    const CString name = GetUmgebungName(m_values, kind);
    if (name.IsEmpty()) continue;
    // The separator goes in only when something precedes the name, including text the caller
    // passed in, so missing places leave no stray commas.
    if (!text.IsEmpty()) text += newLine ? L",\n" : L", ";
    text += name;
  }
  // Tells whether the text has any content now, which is also true if only the caller's own text
  // is in it.
  return !text.IsEmpty();
}

CString vxNetTeilstrecke::getMediumShortText() const {
  const int standard = CalculationStandard();
  const bool din = standard == kStdDin1988_3 || standard == kStdSnip;
  const bool en =
      standard == kStdVewin || standard == kStdDin1988_300 || standard == kStdSvgwW3 || standard >= kStdUpc2015;
  // A standard in neither group has no short text.
  if (!din && !en) return CString();
  const wchar_t* key = nullptr;
  // A section made of one consumer is named by what the consumer draws, not by the section's
  // medium.
  if (isSingleConsumer()) {
    bool cold = false, hot = false;
    ConsumerShares(*m_bauteile[0], cold, hot);
    // A consumer with neither share is labelled as cold water.
    if (!hot)
      key = din ? L"@Kaltwasser@K" : L"@Kaltwasser@PWC";
    else if (!cold)
      key = din ? L"@Warmwasser@W" : L"@Warmwasser@PWH";
    else
      key = din ? L"@Kaltwasser/Warmwasser@K/W" : L"@Kaltwasser/Warmwasser@PWC/H";
  } else if (hasMedium(MEDIUM_MISCH)) {
    key = din ? L"@Mischwasser@M" : L"@Mischwasser@PWH-M";
  } else if (hasMedium(MEDIUM_KALT)) {
    key = din ? L"@Kaltwasser@K" : L"@Kaltwasser@PWC";
  } else if (hasMedium(MEDIUM_WARM)) {
    if (m_dimension.hasInliner())
      key = din ? L"@WWInnenliegendeZ@W(i)" : L"@WWInnenliegendeZ@PWH(i)";
    else
      key = din ? L"@Warmwasser@W" : L"@Warmwasser@PWH";
  } else if (hasMedium(MEDIUM_ZIRK)) {
    key = din ? L"@Zirkulation@Z" : L"@Zirkulation@PWH-C";
  }
  if (!key) return CString();
  CString text = Translate(key);
  // Ring sections get a suffix, but an empty translation stays empty.
  if (!text.IsEmpty() && m_ringFlag != 0) text += L"-R";
  return text;
}

// ---- lengths and pressures

vxNetTeilstrecke::LengthScale vxNetTeilstrecke::getLengthScale() {
  // Gathers what a kept length depends on besides the components. A caller asking many sections
  // can get it once and pass it to each of them.
  LengthScale scale;
  scale.scope = FixedGeometryScope::current();
  const C1988Config* settings = GetModuleSettings();
  scale.unit = Cad() ? Cad()->getDrawingUnit(false) : 1.0;
  scale.factor = settings ? settings->lengthFactor : 1.0;
  return scale;
}

float vxNetTeilstrecke::getLength() const { return getLength(getLengthScale()); }

float vxNetTeilstrecke::getLength(const LengthScale& scale) const {
  // The drawing and the fixed lengths stay within a scope; the unit and the factor are compared.
  if (scale.scope != 0 && m_lengthScope == scale.scope && m_keptLengthUnit == scale.unit &&
      m_keptLengthFactor == scale.factor)
    return m_keptLength;
  // Added up in double precision and narrowed once at the end, which keeps rounding errors small
  // over many components.
  double sum = 0.0;
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) sum += m_bauteile[i]->getLength();
  m_keptLength = static_cast<float>(sum);
  m_lengthScope = scale.scope;
  m_keptLengthUnit = scale.unit;
  m_keptLengthFactor = scale.factor;
  return m_keptLength;
}

float vxNetTeilstrecke::getDrawnLength() const {
  double sum = 0.0;
  // Takes the lengths worked from the drawing, so fixed lengths do not enter; setLength uses this
  // as its basis.
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) sum += m_bauteile[i]->calculateDrawnLength();
  return static_cast<float>(sum);
}

void vxNetTeilstrecke::setLength(double length) {
  const double drawn = getDrawnLength();
  // Both lengths must be above 0, as the drawn one is the divisor.
  if (length > 0.0 && drawn > 0.0) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
      const double own = m_bauteile[i]->calculateDrawnLength();
      // Spreads the new length in proportion to the drawn lengths: 2 and 3 drawn with a new length
      // of 10 become 4 and 6. Components without a drawn length are left out.
      if (own > 0.0) m_bauteile[i]->setFixedLength(own * length / drawn);
    }
    return;
  }
  // A length of 0 or less, or a section with no drawn length, sets the fixed length of each
  // component to 0.
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->setFixedLength(0.0);
}

double vxNetTeilstrecke::getOutletPressure() const {
  if (m_bauteile.GetSize() == 0) return 0.0;
  const vxNetBauteil* last = m_bauteile[m_bauteile.GetSize() - 1];
  // A last component with an outlet pressure of its own overrides the section's balance.
  if (last->hasOutletPressure()) return last->getOutletPressure();
  // A start pressure of 400 with losses of 50 and a geodetic share of 30 gives 320.
  return m_startPressure - (m_druckverlust.getGesamtDruckverlust() + m_geodaetischerDruck);
}

double vxNetTeilstrecke::getOutletPressureWithoutLosses() const {
  if (m_bauteile.GetSize() > 0) {
    const vxNetBauteil* last = m_bauteile[m_bauteile.GetSize() - 1];
    if (last->hasOutletPressure()) return last->getOutletPressure();
  }
  // Starts from the static pressure and subtracts only the geodetic share, so 400 and 30 give 370.
  // An empty section gets this value too, while getOutletPressure returns 0 for it.
  return m_staticStartPressure - m_geodaetischerDruck;
}

// ---- owned records

void vxNetTeilstrecke::setZirkErgebnis(CZirkErgebnis* results) {
  // Setting the same record again must do nothing, or the section would delete it and keep a
  // dangling pointer. Any other pointer, null included, replaces and deletes the old record.
  if (results == m_zirkErgebnis) return;
  delete m_zirkErgebnis;
  m_zirkErgebnis = results;
}

vxNetTeilstrecke::UFCData* vxNetTeilstrecke::getUFCData(bool create) {
  // Without create the result may be null. The section owns the data and deletes it in its
  // destructor.
  if (!m_ufcData && create) m_ufcData = new UFCData;
  return m_ufcData;
}

// ---- surroundings lists

// The names of the room book's lists (the one list of places).
const CStringArray& GetUmgebungListe(int kind) {
  // Each kind has one static array that is filled again on every call. The returned reference
  // therefore changes with the next call for that kind and must be copied to be kept.
  static CStringArray names[3];
  // Kinds outside the range are moved to the nearest valid one, so 7 reads list 2.
  CStringArray& out = names[std::clamp(kind, 0, 2)];
  out.RemoveAll();
  // A missing entry still adds an empty name, so that positions in the result match those in the
  // list of places.
  if (const UmgebungOrtListe* list = GetUmgebungOrtListe(std::clamp(kind, 0, 2)))
    for (const auto& e : *list) out.Add(e ? e->name : CString());
  return out;
}

CString GetUmgebungName(const SectionValues& values, int kind) {
  // Each kind reads its own index from the section values. A kind outside 0 to 2 gives an empty
  // name here, not the nearest list.
  switch (kind) {
    case 0: return GetUmgebungOrtNameAt(kOrtStraenge, values.pipeRunIndex);
    case 1: return GetUmgebungOrtNameAt(kOrtGeschosse, values.storeyIndex);
    case 2: return GetUmgebungOrtNameAt(kOrtRaeume, values.roomIndex);
    default: return CString();
  }
}
