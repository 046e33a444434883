// Partial flows and their container: adding, merging and the sums the peak flow and sizing read.
#include "sizing/PartialFlux.h"

#include <afx/exception.h>
#include <corebase/CheckedNumber.h>
#include <corebase/RefusedValues.h>
#include <corebase/Logger.h>
#include <netframework/TextHelpers.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <set>

#include "ModuleText.h"
#include "demand/SnipGebaeude.h"
#include "netmodel/NetModel.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

namespace {

// Keeps partial flows in a container and answers sums, maxima and counts over them. An added flow
// joins the entry with the same building type and flags or starts a new one; the national adders
// go through addNationalFlux, fill the extra fields of their kind and then hand a new entry to the
// list. US entries are matched by fixture data instead and hold counts and fixture units.
// mergeFrom joins containers by the same rules, and the queries filter by type and flag mask. The
// module settings supply the standard and the fixture-unit series.
constexpr double kNlQuadraticFlow = 0.083;  // l/s, reference flow of the quadratic tapping units
constexpr double kNlQuarticFlow = 0.417;    // l/s, reference flow of the quartic units (flush valves)
constexpr int kBuildTypeNameWidth = 40;     // characters per line of a shortened name

// Zero is a valid flow. NaN and infinity are refused because a single one would spoil every later
// sum of its entry.
bool IsValidFlow(double q) { return std::isfinite(q) && q >= 0.0; }

// Type -1 selects every type.
bool TypeMatches(const PartialFlux& e, int32_t buildType) { return buildType == -1 || e.buildType == buildType; }
// A mask of 0 or below selects every entry.
bool MaskMatches(const PartialFlux& e, int32_t mask) { return mask <= 0 || (e.flags & mask) == mask; }
// Only 0 selects every entry; a negative mask is tested bit by bit too.
bool MaskMatchesBitwise(const PartialFlux& e, int32_t mask) { return mask == 0 || (e.flags & mask) == mask; }
// The general sums leave this type out; getLoeschwasserFlow and sumLoeschwasserCount read it. US
// entries added here keep type -1 and so pass this test.
bool NotLoeschwasser(const PartialFlux& e) { return e.buildType != TWPartialFluxFilter::Loeschwasser; }

// One more flow into an entry, or the first one into a new entry.
void AddToEntry(PartialFlux& e, double q, double q2) {
  // Flows of 0.2 and then 0.3 leave flow 0.5, count 2 and maxFlow 0.3. The national extra fields
  // are not touched here; the caller updates them.
  e.flow += q;
  e.flow2 += q2;
  e.count += 1;
  e.maxFlow = std::max(e.maxFlow, q);
}
void StartEntry(PartialFlux& e, int32_t buildType, int32_t flags, double q, double q2) {
  // The first flow is also the largest so far. peakFlowBound and the fields of a national kind
  // keep what the constructor's reset gave them.
  e.buildType = buildType;
  e.flags = flags;
  e.flow = e.maxFlow = q;
  e.count = 1;
  e.flow2 = q2;
}

// Without module settings the calculation falls back to DIN 1988-300, for which NewNationalEntry
// gives the plain entry.
int32_t CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// Null without module settings or when they know no such series; callers must test for it.
const CFUDataSeries* FindSeries(int32_t id) {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->findFixtureUnitSeries(id) : nullptr;
}

// The class is fixed when the entry is created. Code that fills national fields therefore asks the
// entry for its class and does not rely on the current standard.
std::unique_ptr<PartialFlux> NewNationalEntry() {
  switch (CurrentStandard()) {
    case kStdVewin: return std::make_unique<PartialFlux_NL>();
    case kStdNfDtu: return std::make_unique<PartialFlux_FR>();
    case kStdSnip: return std::make_unique<PartialFlux_GUS>();
    default: return std::make_unique<PartialFlux>();
  }
}

// The fixture units of the pairs of a series text ("count:units;..."), in order. Units that are no
// number at least 0 are named in the log with the series and kept as -1 (no value of the step).
std::vector<double> PairUnits(const CString& text, int32_t seriesId) {
  // The position in the list stands for the fixture's ordinal, since the count before the colon is
  // not read: "1:2;2:3" gives {2, 3}. A pair without a colon keeps its place with 0 units, and a
  // final semicolon adds no pair.
  std::vector<double> units;
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(L';', start);
    if (end < 0) end = text.GetLength();
    const CString pair = text.Mid(start, end - start);
    const int colon = pair.Find(L':');
    double value = 0.0;
    if (colon >= 0) {
      const CString part = pair.Mid(colon + 1);
      std::wstring why;
      if (!vxNumber::Parse(std::wstring_view(part.GetString(), size_t(part.GetLength())), value,
                           vxNumber::Rule::NonNegative(), &why)) {
        const std::wstring refusal = vxNumber::Refusal(L"Belastungswert-Reihe " + std::to_wstring(seriesId),
                                                       L"Einheiten", pair.GetString(), why);
        CLogger::Log(refusal.c_str());
        vxNumber::NoteRefused(refusal);
        // The refused pair still takes its place, so the units after it keep their index.
        value = -1.0;
      }
    }
    units.push_back(value);
    start = end + 1;
  }
  return units;
}

// The fixture-unit mask of a pipe section's medium flags: a section counts cold as 1 and hot as 2, a
// partial flow the other way round; mixed water compares the total units.
int32_t FixtureMaskOfSectionMedium(int32_t sectionMedium) {
  switch (sectionMedium & 3) {
    case 1: return PF_KALT;
    case 2: return PF_WARM;
    case 3: return PF_US_GESAMT;
    default: return 0;
  }
}

}  // namespace

// ---- partial flows

IMPLEMENT_DYNCREATE(PartialFlux, CObject)
IMPLEMENT_DYNCREATE(PartialFlux_NL, PartialFlux)
IMPLEMENT_DYNCREATE(PartialFlux_FR, PartialFlux)
IMPLEMENT_DYNCREATE(PartialFlux_GUS, PartialFlux)
IMPLEMENT_DYNCREATE(PartialFlux_US, PartialFlux)

PartialFlux::PartialFlux() { PartialFlux::reset(); }

// Type -1 with flags 0 marks an entry not assigned yet. Each national kind calls this first and
// then clears its own fields.
void PartialFlux::reset() {
  buildType = -1;
  flags = 0;
  flow = maxFlow = flow2 = peakFlowBound = 0.0;
  count = 0;
}

// Copies the common fields only; the fields of a national kind are left to copyFromVariant. A new
// common field must be added both here and in reset.
void PartialFlux::copyFrom(const PartialFlux& other) {
  buildType = other.buildType;
  flags = other.flags;
  flow = other.flow;
  maxFlow = other.maxFlow;
  count = other.count;
  flow2 = other.flow2;
  peakFlowBound = other.peakFlowBound;
}

// While the base constructor runs, a virtual call cannot reach this class, so each kind calls its
// own reset to clear its extra fields.
PartialFlux_NL::PartialFlux_NL() { PartialFlux_NL::reset(); }
void PartialFlux_NL::reset() {
  PartialFlux::reset();
  tapUnits2 = tapUnits4 = 0.0;
}
// The common fields are taken from any kind of entry, the tapping units only from another
// PartialFlux_NL. From a different kind, the units already held here stay. The const_cast serves
// the class test alone; the source is not written.
void PartialFlux_NL::copyFromVariant(const PartialFlux& other) {
  copyFrom(other);
  if (const auto* nl = DYNAMIC_DOWNCAST(PartialFlux_NL, const_cast<PartialFlux*>(&other))) {
    tapUnits2 = nl->tapUnits2;
    tapUnits4 = nl->tapUnits4;
  }
}

PartialFlux_FR::PartialFlux_FR() { PartialFlux_FR::reset(); }
void PartialFlux_FR::reset() {
  PartialFlux::reset();
  frCount = 0;
  frMax1 = frMax2 = 0.0;
}
// Works as for the NL kind: count and maxima change only when the source is a PartialFlux_FR as
// well.
void PartialFlux_FR::copyFromVariant(const PartialFlux& other) {
  copyFrom(other);
  if (const auto* fr = DYNAMIC_DOWNCAST(PartialFlux_FR, const_cast<PartialFlux*>(&other))) {
    frCount = fr->frCount;
    frMax1 = fr->frMax1;
    frMax2 = fr->frMax2;
  }
}
// Flush valves and washing machines keep separate maxima, and only flush valves are counted. Flush
// valves of 1.5 and 1.2 give frCount 2 and frMax1 1.5; a washing machine of 0.2 then sets frMax2
// alone.
void PartialFlux_FR::updateMaxima(double q, bool flushValve, bool washingMachine) {
  if (flushValve) {
    ++frCount;
    frMax1 = std::max(frMax1, q);
  }
  if (washingMachine) frMax2 = std::max(frMax2, q);
}

PartialFlux_GUS::PartialFlux_GUS() { PartialFlux_GUS::reset(); }
void PartialFlux_GUS::reset() { PartialFlux::reset(); }
// This kind adds no fields of its own to copy; its class alone tells it apart from a plain entry.
void PartialFlux_GUS::copyFromVariant(const PartialFlux& other) { copyFrom(other); }

PartialFlux_US::PartialFlux_US() { PartialFlux_US::reset(); }
PartialFlux_US::~PartialFlux_US() = default;
void PartialFlux_US::reset() {
  PartialFlux::reset();
  fixtureData.assign(CFUData());
  // Must follow the assign, which would otherwise replace the kind with that of the default data.
  fixtureData.kind = 4;
  // Series id -1 means that the units stand in fixtureData; any other id names a series from the
  // settings, and the units are then derived from the count.
  fixtureSeriesId = -1;
  fixtureType = -1;
  fixtureFlag = 0;
}
void PartialFlux_US::copyFromVariant(const PartialFlux& other) {
  copyFrom(other);
  if (const auto* us = DYNAMIC_DOWNCAST(PartialFlux_US, const_cast<PartialFlux*>(&other))) {
    fixtureData.assign(us->fixtureData);
    fixtureSeriesId = us->fixtureSeriesId;
    fixtureType = us->fixtureType;
    fixtureFlag = us->fixtureFlag;
  }
}

// The flow comes in m³/s, and the factor 1000 turns it into l/s. A flow of 0.000083 gives 1 unit,
// twice that flow gives 4.
double GetNlQuadraticUnits(double q) { return std::pow(q * 1000.0 / kNlQuadraticFlow, 2); }
// The fourth power lets large flows weigh much more: twice the reference flow gives 16 units,
// where the quadratic form gives 4.
double GetNlQuarticUnits(double q) { return std::pow(q * 1000.0 / kNlQuarticFlow, 4); }

// ---- the container: life

FluxContainer::FluxContainer(const FluxContainer& other) { copyFrom(other); }

// Entries are held by unique pointers, so assignment makes deep copies; both containers can change
// afterwards without affecting each other.
FluxContainer& FluxContainer::operator=(const FluxContainer& other) {
  copyFrom(other);
  return *this;
}

FluxContainer::~FluxContainer() = default;

void FluxContainer::clear() { m_entries.clear(); }

// An index outside 0 to count - 1 throws instead of returning null. The container keeps ownership,
// so the pointer must not be used after clear or a copy into this container.
PartialFlux* FluxContainer::getAt(int index) const {
  if (index < 0 || index >= getCount()) AfxThrowInvalidArgException();
  return m_entries[size_t(index)].get();
}

// ---- adding

bool FluxContainer::addFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration,
                            double q2) {
  // Each of the three flag parts must be set, because they are joined into one key and a missing
  // part could not be told from it later. Refused input leaves the container unchanged.
  if (!medium || !kind || !consideration || !IsValidFlow(q) || !IsValidFlow(q2)) return false;
  const int32_t flags = medium | kind | consideration;
  for (const auto& e : m_entries) {
    if (e->buildType != buildType || e->flags != flags) continue;
    AddToEntry(*e, q, q2);
    return true;
  }
  // This path creates the plain kind whatever the standard; the national fields are reached
  // through the append methods.
  auto entry = std::make_unique<PartialFlux>();
  StartEntry(*entry, buildType, flags, q, q2);
  m_entries.push_back(std::move(entry));
  return true;
}

bool FluxContainer::addWarmFlux(int32_t buildType, double q, int32_t kind, int32_t consideration, double q2) {
  return addFlux(buildType, q, PF_WARM, kind, consideration, q2);
}

bool FluxContainer::addColdFlux(int32_t buildType, double q, int32_t kind, int32_t consideration, double q2) {
  return addFlux(buildType, q, PF_KALT, kind, consideration, q2);
}

// The flags are fixed to cold, continuous and considered, so all these flows gather in one entry,
// which getLoeschwasserFlow finds by its cold and continuous bits.
bool FluxContainer::addLoeschwasserFlow(double q) {
  return addFlux(TWPartialFluxFilter::Loeschwasser, q, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
}

// Returns the entry that took the flow, or null for refused input. An existing entry belongs to
// the list and leaves `created` empty; a new one belongs to `created`, is not yet in the list, and
// is lost unless the caller appends it.
PartialFlux* FluxContainer::addNationalFlux(std::unique_ptr<PartialFlux>& created, int32_t buildType, double q,
                                            int32_t medium, int32_t kind, int32_t consideration, double q2) {
  created.reset();
  if (!medium || !kind || !consideration || !IsValidFlow(q) || !IsValidFlow(q2)) return nullptr;
  const int32_t flags = medium | kind | consideration;
  // Searches from the newest entry backwards, while addFlux starts at the oldest. With one entry
  // per key both find the same one.
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    PartialFlux& e = **it;
    if (e.buildType != buildType || e.flags != flags) continue;
    AddToEntry(e, q, q2);
    return &e;
  }
  created = NewNationalEntry();
  StartEntry(*created, buildType, flags, q, q2);
  return created.get();
}

bool FluxContainer::appendNationalFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration,
                                       double q2) {
  std::unique_ptr<PartialFlux> created;
  if (!addNationalFlux(created, buildType, q, medium, kind, consideration, q2)) return false;
  // Set only for a new entry. When the flow joined an existing one, appending here would have
  // nothing to add.
  if (created) m_entries.push_back(std::move(created));
  return true;
}

bool FluxContainer::appendNlFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration,
                                 double q2, bool flushValve) {
  std::unique_ptr<PartialFlux> created;
  PartialFlux* entry = addNationalFlux(created, buildType, q, medium, kind, consideration, q2);
  if (!entry) return false;
  // Tapping units are gathered for residential, non-continuous flows only. The flow itself has
  // already been added, so other flows still count in flow, count and maxFlow.
  if (!(entry->flags & PF_DAUER) && buildType == TWPartialFluxFilter::Wohngebaeude) {
    // Null when the entry is of another kind, for instance under a standard other than VEWIN; the
    // flow is then kept without units.
    if (auto* nl = DYNAMIC_DOWNCAST(PartialFlux_NL, entry)) {
      if (flushValve)
        nl->tapUnits4 += GetNlQuarticUnits(q);
      else
        nl->tapUnits2 += GetNlQuadraticUnits(q);
    }
  }
  // Moving the owner does not move the object, so the units written through `entry` above are part
  // of what is stored.
  if (created) m_entries.push_back(std::move(created));
  return true;
}

bool FluxContainer::appendFrFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration,
                                 double q2, bool flushValve, bool washingMachine) {
  std::unique_ptr<PartialFlux> created;
  PartialFlux* entry = addNationalFlux(created, buildType, q, medium, kind, consideration, q2);
  if (!entry) return false;
  // Fire-water flows must not raise the maxima or the flush-valve count, though they are stored
  // like the others.
  if (buildType != TWPartialFluxFilter::Loeschwasser)
    if (auto* fr = DYNAMIC_DOWNCAST(PartialFlux_FR, entry)) fr->updateMaxima(q, flushValve, washingMachine);
  if (created) m_entries.push_back(std::move(created));
  return true;
}

// The newest entry wins. Besides the three keys, the entry must carry both the cold and the total
// flag, which addUsSeriesCount sets on each entry it creates.
PartialFlux* FluxContainer::findUsSeriesEntry(int32_t seriesId, int32_t fixtureType, int32_t fixtureFlag) const {
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    auto* us = DYNAMIC_DOWNCAST(PartialFlux_US, it->get());
    if (us && us->fixtureType == fixtureType && us->fixtureFlag == fixtureFlag && us->fixtureSeriesId == seriesId &&
        (us->flags & (PF_KALT | PF_US_GESAMT)) == (PF_KALT | PF_US_GESAMT))
      return us;
  }
  return nullptr;
}

// Only the number of fixtures is stored. The units are looked up when summed, because a series
// need not give each further fixture the same value, so they cannot be added up entry by entry.
bool FluxContainer::addUsSeriesCount(int32_t seriesId, int32_t fixtureType, int32_t fixtureFlag, int32_t count) {
  if (count < 1) return false;
  if (PartialFlux* entry = findUsSeriesEntry(seriesId, fixtureType, fixtureFlag)) {
    entry->count += count;
    return true;
  }
  auto us = std::make_unique<PartialFlux_US>();
  us->flags = PF_KALT | PF_US_GESAMT;
  us->fixtureSeriesId = seriesId;
  us->fixtureType = fixtureType;
  us->fixtureFlag = fixtureFlag;
  us->count = count;
  m_entries.push_back(std::move(us));
  return true;
}

bool FluxContainer::addUsSeriesFlux(int32_t seriesId, int32_t fixtureType, int32_t fixtureFlag) {
  return addUsSeriesCount(seriesId, fixtureType, fixtureFlag, 1);
}

// Adds `count` fixtures whose units are already the total for all of them: the units are added
// once and not multiplied by the count. That lets mergeFrom pass on a whole entry in one call.
bool FluxContainer::addUsFixtureCount(const CFUData& data, int32_t flags, int32_t fixtureType, int32_t fixtureFlag,
                                      int32_t count) {
  if (!flags || count < 1) return false;
  for (double units : {data.coldUnits, data.hotUnits, data.totalUnits})
    if (!IsValidFlow(units)) return false;
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    auto* us = DYNAMIC_DOWNCAST(PartialFlux_US, it->get());
    // Entries that belong to a series are passed over, since their units are not held in
    // fixtureData. The flags need only be contained: an entry with cold and total flags also takes
    // data flagged cold alone.
    if (!us || us->fixtureType != fixtureType || us->fixtureFlag != fixtureFlag || us->fixtureSeriesId != -1 ||
        us->fixtureData.kind != data.kind || (us->flags & flags) != flags)
      continue;
    us->fixtureData.coldUnits += data.coldUnits;
    us->fixtureData.hotUnits += data.hotUnits;
    us->fixtureData.totalUnits += data.totalUnits;
    us->count += count;
    return true;
  }
  auto us = std::make_unique<PartialFlux_US>();
  us->flags = flags;
  us->fixtureData.assign(data);
  us->fixtureType = fixtureType;
  us->fixtureFlag = fixtureFlag;
  us->count = count;
  m_entries.push_back(std::move(us));
  return true;
}

bool FluxContainer::addUsFixtureFlux(const CFUData& data, int32_t flags, int32_t fixtureType, int32_t fixtureFlag) {
  return addUsFixtureCount(data, flags, fixtureType, fixtureFlag, 1);
}

// ---- copying and merging

void FluxContainer::appendCopyOf(const PartialFlux* entry) {
  if (!entry) return;
  // Compares the exact class, not the kind: a variant also is a PartialFlux, and treating it as
  // one would drop its national fields. A new variant needs its own branch here, or its entries
  // are left out of copies and merges.
  CRuntimeClass* cls = entry->GetRuntimeClass();
  std::unique_ptr<PartialFlux> copy;
  if (cls == RUNTIME_CLASS(PartialFlux)) {
    copy = std::make_unique<PartialFlux>();
    copy->copyFrom(*entry);
  } else if (cls == RUNTIME_CLASS(PartialFlux_NL)) {
    auto nl = std::make_unique<PartialFlux_NL>();
    nl->copyFromVariant(*entry);
    copy = std::move(nl);
  } else if (cls == RUNTIME_CLASS(PartialFlux_FR)) {
    auto fr = std::make_unique<PartialFlux_FR>();
    fr->copyFromVariant(*entry);
    copy = std::move(fr);
  } else if (cls == RUNTIME_CLASS(PartialFlux_GUS)) {
    auto gus = std::make_unique<PartialFlux_GUS>();
    gus->copyFromVariant(*entry);
    copy = std::move(gus);
  } else if (cls == RUNTIME_CLASS(PartialFlux_US)) {
    auto us = std::make_unique<PartialFlux_US>();
    us->copyFromVariant(*entry);
    copy = std::move(us);
  } else {
    return;
  }
  m_entries.push_back(std::move(copy));
}

void FluxContainer::copyFrom(const FluxContainer& other) {
  // Without this test a self-assignment would clear the entries before they are copied.
  if (&other == this) return;
  clear();
  for (const auto& e : other.m_entries) appendCopyOf(e.get());
}

void FluxContainer::mergeFrom(const FluxContainer& other) {
  if (&other == this) {
    // The snapshot keeps the source fixed while the targets grow. Merging a container into itself
    // thus doubles its flows and counts.
    const FluxContainer copy(other);
    mergeFrom(copy);
    return;
  }
  for (const auto& source : other.m_entries) {
    const PartialFlux& e = *source;
    // A plain entry is of none of the national kinds: its class is not asked for them.
    const bool plain = e.GetRuntimeClass() == RUNTIME_CLASS(PartialFlux);
    if (const auto* us = plain ? nullptr : DYNAMIC_DOWNCAST(PartialFlux_US, const_cast<PartialFlux*>(&e))) {
      // The whole count: a merged ring or sub-network carries every fixture it holds.
      if (us->fixtureSeriesId != -1)
        addUsSeriesCount(us->fixtureSeriesId, us->fixtureType, us->fixtureFlag, us->count);
      else
        addUsFixtureCount(us->fixtureData, us->flags, us->fixtureType, us->fixtureFlag, us->count);
      // US entries are finished here. They all may share type -1 and equal flags, so the
      // comparison by type and flags below would mix different fixtures.
      continue;
    }
    const auto* nlSource = plain ? nullptr : DYNAMIC_DOWNCAST(PartialFlux_NL, const_cast<PartialFlux*>(&e));
    const auto* frSource = plain ? nullptr : DYNAMIC_DOWNCAST(PartialFlux_FR, const_cast<PartialFlux*>(&e));
    bool matched = false;
    for (const auto& target : m_entries) {
      PartialFlux& t = *target;
      if (t.buildType != e.buildType || t.flags != e.flags) continue;
      matched = true;
      // Sums add up while the largest single flow stays a maximum: flow 0.5 with maximum 0.3
      // merged with flow 0.4 with maximum 0.4 gives 0.9 and 0.4. peakFlowBound is not joined here;
      // addPeakFlowBounds does that for matching entries.
      t.flow += e.flow;
      t.count += e.count;
      t.flow2 += e.flow2;
      t.maxFlow = std::max(t.maxFlow, e.maxFlow);
      // The target's own kind is asked only for a source of that kind.
      if (auto* nl = nlSource ? DYNAMIC_DOWNCAST(PartialFlux_NL, &t) : nullptr) {
        nl->tapUnits2 += nlSource->tapUnits2;
        nl->tapUnits4 += nlSource->tapUnits4;
      }
      if (auto* fr = frSource ? DYNAMIC_DOWNCAST(PartialFlux_FR, &t) : nullptr) {
        fr->frCount += frSource->frCount;
        fr->frMax1 = std::max(fr->frMax1, frSource->frMax1);
        fr->frMax2 = std::max(fr->frMax2, frSource->frMax2);
      }
    }
    // The copy takes over all fields of the source entry, peakFlowBound included.
    if (!matched) appendCopyOf(&e);
  }
}

// Only entries present on both sides are affected; a source entry without a counterpart is
// skipped, not appended.
void FluxContainer::addPeakFlowBounds(const FluxContainer& other) {
  for (const auto& e : other.m_entries)
    for (const auto& t : m_entries)
      if (t->buildType == e->buildType && t->flags == e->flags) t->peakFlowBound += e->peakFlowBound;
}

// ---- queries

double FluxContainer::sumFlow(int32_t buildType, int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    if (TypeMatches(e, buildType) && MaskMatches(e, mask)) sum += e.flow;
  });
  return sum;
}

double FluxContainer::getLoeschwasserFlow() const {
  return sumFlow(TWPartialFluxFilter::Loeschwasser, PF_KALT | PF_DAUER);
}

// The mask narrows the cold entries further: with PF_DAUER only cold continuous flows are summed,
// with 0 all cold ones.
double FluxContainer::sumColdFlow(int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    if ((e.flags & PF_KALT) && NotLoeschwasser(e) && MaskMatches(e, mask)) sum += e.flow;
  });
  return sum;
}

double FluxContainer::sumWarmFlow(int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    if ((e.flags & PF_WARM) && NotLoeschwasser(e) && MaskMatches(e, mask)) sum += e.flow;
  });
  return sum;
}

double FluxContainer::sumContinuousFlow(int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    if ((e.flags & PF_DAUER) && NotLoeschwasser(e) && MaskMatches(e, mask)) sum += e.flow;
  });
  return sum;
}

double FluxContainer::sumFlowExceptLoeschwasser() const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    if (NotLoeschwasser(e)) sum += e.flow;
  });
  return sum;
}

double FluxContainer::sumFlowOfType(int32_t buildType) const { return sumFlow(buildType, 0); }

// Largest flow of a single tapping point, not of an entry's sum; 0 when nothing matches.
double FluxContainer::maxSingleFlow(int32_t mask) const {
  double largest = 0.0;
  forEach([&](const PartialFlux& e) {
    if (NotLoeschwasser(e) && MaskMatches(e, mask)) largest = std::max(largest, e.maxFlow);
  });
  return largest;
}

// Unlike maxSingleFlow, this does not leave out fire water: type -1 or that type itself includes
// it.
double FluxContainer::maxSingleFlowOfType(int32_t buildType, int32_t mask) const {
  double largest = 0.0;
  forEach([&](const PartialFlux& e) {
    if (TypeMatches(e, buildType) && MaskMatches(e, mask)) largest = std::max(largest, e.maxFlow);
  });
  return largest;
}

// Sums the second flow value and reads only entries of type Sondergebaeude; the flow2 of other
// types is ignored.
double FluxContainer::sumSpecialFlow2(int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    if (e.buildType == TWPartialFluxFilter::Sondergebaeude && MaskMatches(e, mask)) sum += e.flow2;
  });
  return sum;
}

double FluxContainer::sumPeakFlowBound() const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) { sum += e.peakFlowBound; });
  return sum;
}

// Counts single additions, not entries, so three flows joined in one entry count as 3. US fixtures
// are included with their counts.
int32_t FluxContainer::sumUnitCount(int32_t mask) const {
  int32_t sum = 0;
  forEach([&](const PartialFlux& e) {
    if (NotLoeschwasser(e) && MaskMatchesBitwise(e, mask)) sum += e.count;
  });
  return sum;
}

int32_t FluxContainer::sumCountOfType(int32_t buildType, int32_t mask) const {
  int32_t sum = 0;
  forEach([&](const PartialFlux& e) {
    if (TypeMatches(e, buildType) && MaskMatchesBitwise(e, mask)) sum += e.count;
  });
  return sum;
}

int32_t FluxContainer::sumLoeschwasserCount() const {
  int32_t sum = 0;
  forEach([&](const PartialFlux& e) {
    if (!NotLoeschwasser(e)) sum += e.count;
  });
  return sum;
}

bool FluxContainer::hasBuildType(int32_t buildType) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->buildType == buildType; });
}

// An empty container answers false; std::all_of alone would answer true for it.
bool FluxContainer::allOfBuildType(int32_t buildType) const {
  return !m_entries.empty() &&
         std::all_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->buildType == buildType; });
}

bool FluxContainer::hasFlags(int32_t mask) const { return findByFlags(mask) != nullptr; }

PartialFlux* FluxContainer::findByFlags(int32_t mask) const {
  // For the sums a mask of 0 selects everything, but here it finds nothing, so hasFlags(0) is
  // false even in a filled container.
  if (mask <= 0) return nullptr;
  for (const auto& e : m_entries)
    if ((e->flags & mask) == mask) return e.get();
  return nullptr;
}

bool FluxContainer::hasContinuousFlow() const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [](const auto& e) { return (e->flags & PF_DAUER) && NotLoeschwasser(*e); });
}

void FluxContainer::collectBuildTypes(CArray<int32_t, int32_t>& types, int32_t mask) const {
  // The array is emptied first and then lists each type once, the most recently added entry's type
  // first.
  types.RemoveAll();
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    const PartialFlux& e = **it;
    if (!MaskMatchesBitwise(e, mask)) continue;
    bool listed = false;
    for (INT_PTR i = 0; i < types.GetSize() && !listed; ++i) listed = types[i] == e.buildType;
    if (!listed) types.Add(e.buildType);
  }
}

// Other kinds and continuous flows contribute nothing, which matches the rule by which
// appendNlFlux fills the units.
double FluxContainer::sumNlQuadraticUnits(int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    const auto* nl = DYNAMIC_DOWNCAST(PartialFlux_NL, const_cast<PartialFlux*>(&e));
    if (nl && NotLoeschwasser(e) && !(e.flags & PF_DAUER) && MaskMatches(e, mask)) sum += nl->tapUnits2;
  });
  return sum;
}

double FluxContainer::sumNlQuarticUnits() const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    const auto* nl = DYNAMIC_DOWNCAST(PartialFlux_NL, const_cast<PartialFlux*>(&e));
    if (nl && NotLoeschwasser(e) && !(e.flags & PF_DAUER)) sum += nl->tapUnits4;
  });
  return sum;
}

double FluxContainer::sumFixtureUnits(int32_t mask) const {
  double sum = 0.0;
  forEach([&](const PartialFlux& e) {
    const auto* us = DYNAMIC_DOWNCAST(PartialFlux_US, const_cast<PartialFlux*>(&e));
    // Every bit of the mask must be set in the entry. Series entries carry the cold and total
    // flags, so they count in those two sums but not in the hot one.
    if (!us || (e.flags & mask) != mask) return;
    if (us->fixtureSeriesId != -1) {
      // The series is asked for the whole count at once. If the settings do not know the series,
      // the entry adds nothing.
      if (const CFUDataSeries* series = FindSeries(us->fixtureSeriesId)) sum += series->sumValues(us->count);
    } else if (mask & PF_KALT) {
      sum += us->fixtureData.coldUnits;
    } else if (mask & PF_WARM) {
      sum += us->fixtureData.hotUnits;
    } else if (mask & PF_US_GESAMT) {
      sum += us->fixtureData.totalUnits;
    }
  });
  return sum;
}

double FluxContainer::sumColdFixtureUnits() const { return sumFixtureUnits(PF_KALT); }
double FluxContainer::sumHotFixtureUnits() const { return sumFixtureUnits(PF_WARM); }
double FluxContainer::sumTotalFixtureUnits() const { return sumFixtureUnits(PF_US_GESAMT); }

// The two maxima are the largest over the selected entries, while the flush valves are added up.
// Without a matching entry all three outputs are 0.
void FluxContainer::getFrMaxima(double& max1, double& max2, int32_t& count, int32_t buildType, int32_t mask) const {
  max1 = max2 = 0.0;
  count = 0;
  forEach([&](const PartialFlux& e) {
    const auto* fr = DYNAMIC_DOWNCAST(PartialFlux_FR, const_cast<PartialFlux*>(&e));
    if (!fr || !TypeMatches(e, buildType) || !MaskMatches(e, mask)) return;
    max1 = std::max(max1, fr->frMax1);
    max2 = std::max(max2, fr->frMax2);
    count += fr->frCount;
  });
}

CString FluxContainer::getBuildTypeText() const {
  // The set removes duplicates and sorts by type number, so the text does not depend on the order
  // in which flows were added.
  std::set<int32_t> types;
  forEach([&](const PartialFlux& e) { types.insert(e.buildType); });
  CString text, name;
  for (int32_t type : types) {
    GetBuildTypeName(name, type, false);
    if (!text.IsEmpty()) text += L"/ ";
    text += name;
  }
  return text;
}

// Units the last counted fixture of a series adds: with "1:2;2:3" and count 2 the step is 3.
// Returns -1 when no step is found.
double FluxContainer::getUsFixtureStepValue(int32_t seriesId, int32_t sectionMedium) const {
  double result = -1.0;
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    const auto* us = DYNAMIC_DOWNCAST(PartialFlux_US, it->get());
    if (!us || us->fixtureSeriesId == -1 || us->fixtureSeriesId != seriesId) continue;
    const CFUDataSeries* series = FindSeries(seriesId);
    if (!series) continue;
    const CString text = series->getShortText();
    // All entries left to visit for this id would read the same series, so an empty text ends the
    // search.
    if (text.IsEmpty()) break;
    const std::vector<double> units = PairUnits(text, seriesId);
    // Counts above 5 use the fifth pair, so a count of 8 reads the same step as 5.
    const int d = std::min(us->count, 5);
    double firstUnits = 0.0;
    for (int i = 0; i < d && i < int(units.size()); ++i) firstUnits += units[size_t(i)];
    // Two fixtures that already make up the section's whole units get no step value: with
    // "1:2;2:3" the first two give 5, so a section sum of 5 ends the search and a sum of 9 goes on
    // to step 3. The tolerance absorbs rounding in the sums.
    if (d == 2 && std::fabs(firstUnits - sumFixtureUnits(FixtureMaskOfSectionMedium(sectionMedium))) < 1e-9) break;
    CString key;
    key.Format(L"%i:", d);
    if (text.Find(key) >= 0 && d >= 1 && d <= int(units.size())) {
      result = units[size_t(d - 1)];
      // A step of 0 or -1 does not end the search; an older entry of the same series may still
      // supply a positive one.
      if (result > 0.0) break;
    }
  }
  return result;
}

double FluxContainer::getUsFixtureStepValue(const vxNetBauteil* consumer, int32_t seriesId,
                                            int32_t sectionMedium) const {
  // Only a consumer can have a fixture step; null or any other component gets the same -1 as a
  // step not found.
  if (!consumer || consumer->getTypeCode() != BT_VERBRAUCHER) return -1.0;
  return getUsFixtureStepValue(seriesId, sectionMedium);
}

// ---- building-type names

void GetBuildTypeName(CString& text, int32_t buildType, bool shorten) {
  // Indexed by type + 1, because the types start at -1: type 1 reads index 2, "Wohngebäude". The
  // null entry keeps the names after it at their index and must not be reached, so the
  // Sondergebaeude branch has to come first.
  static const wchar_t* const kNames[] = {L"Gebäudevoreinstellung",
                                          L"Löschwasser",
                                          L"Wohngebäude",
                                          L"Büro- und Verwaltungsgebäude",
                                          L"Hotelbetrieb",
                                          L"Kaufhaus",
                                          L"Krankenhaus (Bettenstation)",
                                          L"Schule",
                                          nullptr,
                                          L"Seniorenheim",
                                          L"Pflegeheim",
                                          L"SVGW W3, Diagramm 1"};
  if (buildType == TWPartialFluxFilter::Sondergebaeude)
    text =
        Translate(CurrentStandard() == kStdSnip ? L"Sondergebäude (prozentuale Gleichzeitigkeit)" : L"Sondergebäude");
  else if (buildType >= -1 && buildType <= TWPartialFluxFilter::SvgwDiagramm1)
    text = Translate(kNames[buildType + 1]);
  else
    text = CurrentSnipBuildingSource().buildingName(buildType);
  // Wrapping comes after translation, since the length of the translated name decides; a name of
  // exactly 40 characters stays on one line.
  if (shorten && text.GetLength() > kBuildTypeNameWidth) WrapTextLines(text, kBuildTypeNameWidth);
}
