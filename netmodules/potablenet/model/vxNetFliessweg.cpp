// The flow path: its section list and cursor, lookups, summed lengths and heights, the pressure
// balance of its sections, its medium, and the water temperature found along it.
#include "netmodel/vxNetFliessweg.h"

#include <algorithm>
#include <cfloat>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

#include <netcommon/CadInterface.h>
#include <netframework/BlockStorage.h>
#include <netframework/PfeilSettings.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/CalculationCodes.h"

IMPLEMENT_DYNCREATE(vxNetFliessweg, vxNetObject)

void* vxNetFliessweg::operator new(std::size_t size) { return NetModelBlocks().allocate(size); }
void* vxNetFliessweg::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NetModelBlocks().allocateOrNull(size);
}
void vxNetFliessweg::operator delete(void* block, std::size_t size) noexcept { NetModelBlocks().release(block, size); }

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

bool IsKnownMedium(uint32_t medium) { return medium != MEDIUM_NONE && medium != MEDIUM_UNBEKANNT; }

}  // namespace

CZirkFliesswegErgebnis* vxNetFliessweg::UFCData::stufe(int index, bool create) {
  if (!m_stufen[index] && create) m_stufen[index] = std::make_unique<CZirkFliesswegErgebnis>();
  return m_stufen[index].get();
}

vxNetFliessweg::vxNetFliessweg() = default;

vxNetFliessweg::~vxNetFliessweg() {
  m_teilstrecken.RemoveAll();
  m_bauteile.RemoveAll();
}

void vxNetFliessweg::setVisited(bool visited) { m_ownVisited = visited; }
bool vxNetFliessweg::isVisited() const { return m_ownVisited; }
namespace {

void ClearPathSet(CZirkFliesswegErgebnis::Set& set) { set = CZirkFliesswegErgebnis::Set(); }

// Adds a section's set to the flow path's: the mass flow from the first circulation section, the
// four loss parts and a balancing valve's kv in series.
void AccumulateSet(CZirkFliesswegErgebnis::Set& path, const vxNetTeilstrecke& section,
                   CZirkErgebnis::Set CZirkErgebnis::*member, double unset) {
  const CZirkErgebnis::Set& s = section.getZirkErgebnis()->*member;
  if (path.massFlow == unset && section.isCirculation()) path.massFlow = s.massFlow;
  path.apparatusLoss += s.apparatusLoss;
  path.zetaLoss += s.singleResistances;
  path.frictionLoss += s.pipeFriction;
  path.valveLoss += s.valveLoss;
  const vxNetBauteil* first = section.getBauteilAt(0);
  if (first && first->getTypeCode() == BT_STRANGVENTIL && first->getZirkErgebnis()) {
    const double kv = (first->getZirkErgebnis()->*member).kv;
    path.kv = path.kv > 0.0 ? CombineKvInSeries(path.kv, kv) : kv;
  }
}

// The circulation installation of the current network that holds the flow path; null when none.
const vxZirkAnlage* ZirkAnlageOf(const vxNetFliessweg* path) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return nullptr;
  const vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    const vxZirkAnlage* z = installations[i];
    for (INT_PTR j = 0; z && j < z->getZirkFliesswege().GetSize(); ++j)
      if (z->getZirkFliesswege()[j] == path) return z;
  }
  return nullptr;
}

void FinishPathSet(CZirkFliesswegErgebnis::Set& set, double unset) {
  if (set.massFlow == unset) set.massFlow = 0.0;
  set.totalLoss = set.apparatusLoss + set.zetaLoss + set.frictionLoss + set.valveLoss;
}

}  // namespace

void vxNetFliessweg::accumulateSectionResults() {
  constexpr double kUnset = DBL_MAX;
  CZirkFliesswegErgebnis& r = *getSummary();
  setCalculated(true);
  const int32_t calculationCase = GetCalculationCase();
  const bool both = calculationCase == kCalcDesign || calculationCase == kCalcLoweredTemperature;
  const bool disinfection = calculationCase == kCalcDesign && GetModuleProfile().thermalDisinfection != 0;
  r.spare = 0.0;
  r.openingPressure = 0.0;
  if (calculationCase != 2) ClearPathSet(r.normal);
  if (calculationCase == 0 || calculationCase == 2) ClearPathSet(r.disinfection);
  CZirkFliesswegErgebnis::Set* current = calculationCase == 1 || calculationCase == 3 ? &r.normal : &r.disinfection;
  CZirkErgebnis::Set CZirkErgebnis::*currentMember =
      current == &r.normal ? &CZirkErgebnis::normal : &CZirkErgebnis::disinfection;
  if (both) {
    r.normal.massFlow = kUnset;
    if (calculationCase == 0) r.disinfection.massFlow = kUnset;
  } else {
    current->massFlow = kUnset;
  }

  const auto take = [&](const vxNetTeilstrecke* section) {
    if (!section || !section->getZirkErgebnis()) return;
    r.openingPressure += section->getZirkErgebnis()->openingPressure;
    if (both) {
      AccumulateSet(r.normal, *section, &CZirkErgebnis::normal, kUnset);
      if (disinfection) AccumulateSet(r.disinfection, *section, &CZirkErgebnis::disinfection, kUnset);
    } else {
      AccumulateSet(*current, *section, currentMember, kUnset);
    }
  };
  if (m_zirkPartner)
    for (INT_PTR i = 0; i < m_zirkPartner->getTeilstreckenCount(); ++i) take(m_zirkPartner->getTeilstreckeAt(i));
  getTeilstrecken().eachBackward([&](INT_PTR, vxNetTeilstrecke* const* slot) { take(*slot); });

  if (both) {
    FinishPathSet(r.normal, kUnset);
    if (calculationCase == 0) FinishPathSet(r.disinfection, kUnset);
  } else {
    FinishPathSet(*current, kUnset);
  }
  if (calculationCase == 3)
    if (const vxZirkAnlage* installation = ZirkAnlageOf(this))
      if (installation->hasUfcData()) {
        int stage = 0;
        double temperature = 0.0, spread = 0.0;
        installation->getUfcSettings(stage, temperature, spread);
        UFCData* data = getUFCData(true);
        CZirkFliesswegErgebnis* target = stage == 1   ? data->getStufe1Ergebnis(true)
                                         : stage == 2 ? data->getStufe2Ergebnis(true)
                                                      : nullptr;
        if (target) *target = r;
      }
}

vxNetBauteil* vxNetFliessweg::getStrangventil(int n) const {
  if (n <= 0) return nullptr;
  for (vxNetTeilstrecke* section : getTeilstrecken()) {
    vxNetBauteil* valve = section ? section->findBauteilByType(BT_STRANGVENTIL) : nullptr;
    if (valve && --n == 0) return valve;
  }
  return nullptr;
}

// ---- section cursor and list

vxNetTeilstrecke* vxNetFliessweg::getTeilstreckeAt(INT_PTR index) const {
  return index >= 0 && index < m_count ? getTeilstrecken()[index] : nullptr;
}

vxNetTeilstrecke* vxNetFliessweg::firstTeilstrecke() {
  m_cursor = 0;
  return getTeilstreckeAt(0);
}

vxNetTeilstrecke* vxNetFliessweg::nextTeilstrecke() {
  if (m_cursor + 1 >= m_count) return nullptr;
  return getTeilstrecken()[++m_cursor];
}

vxNetTeilstrecke* vxNetFliessweg::lastTeilstrecke() {
  if (m_count == 0) return nullptr;
  m_cursor = static_cast<int32_t>(m_count - 1);
  return getTeilstrecken()[m_cursor];
}

vxNetTeilstrecke* vxNetFliessweg::addTeilstrecke(const smallbuffer& components) {
  if (components.empty()) return nullptr;
  auto* section = new vxNetTeilstrecke;
  for (vxNetBauteil* component : components) section->addBauteil(component);
  ownTeilstrecken();
  m_teilstrecken.Add(section);
  takeOwnPiece();
  forgetSums();
  return section;
}

int vxNetFliessweg::appendTeilstrecke(vxNetTeilstrecke* section) {
  if (!section) return 0;
  if (!containsTeilstrecke(section)) {
    ownTeilstrecken();
    m_teilstrecken.Add(section);
    takeOwnPiece();
    forgetSums();
  }
  return 1;
}

int vxNetFliessweg::removeTeilstrecke(vxNetTeilstrecke* section) {
  if (!containsTeilstrecke(section)) return 0;
  ownTeilstrecken();
  for (INT_PTR i = 0; i < m_teilstrecken.GetSize(); ++i)
    if (m_teilstrecken[i] == section) {
      m_teilstrecken.RemoveAt(i);
      takeOwnPiece();
      forgetSums();
      if (m_cursor >= m_count) m_cursor = 0;
      return 1;
    }
  return 0;
}

void vxNetFliessweg::appendTeilstreckenOf(const vxNetFliessweg& other) {
  vxNetTeilstreckeArray sections;
  other.getTeilstrecken().copyTo(sections);
  appendTeilstrecken(sections);
}

void vxNetFliessweg::appendTeilstrecken(const vxNetTeilstreckeArray& sections) {
  ownTeilstrecken();
  m_teilstrecken.Append(sections);
  takeOwnPiece();
  forgetSums();
}

void vxNetFliessweg::ownTeilstrecken() {
  if (!m_store) return;
  getTeilstrecken().copyTo(m_teilstrecken);
  m_pieces = {};
  m_store.reset();
  takeOwnPiece();
  forgetSums();
}

void vxNetFliessweg::shareTeilstrecken(std::shared_ptr<const vxNetFliesswegStore> store,
                                       std::vector<vxNetFliesswegSections::Piece> pieces) {
  m_teilstrecken.RemoveAll();
  m_ownPiece = {};
  m_store = std::move(store);
  m_pieces = std::move(pieces);
  m_count = 0;
  for (const vxNetFliesswegSections::Piece& piece : m_pieces) m_count += piece.count;
  if (!m_store || m_pieces.empty()) {
    m_store.reset();
    m_pieces = {};
  }
  forgetSums();
}

bool vxNetFliessweg::containsTeilstrecke(const vxNetTeilstrecke* section) const {
  const vxNetFliesswegSections sections = getTeilstrecken();
  for (const vxNetFliesswegSections::Piece* p = sections.pieces(); p != sections.pieces() + sections.pieceCount(); ++p)
    if (std::find(p->data, p->data + p->count, section) != p->data + p->count) return true;
  return false;
}

bool vxNetFliessweg::containsBauteil(const vxNetBauteil* component) const {
  for (vxNetTeilstrecke* section : getTeilstrecken())
    if (section->containsBauteil(component)) return true;
  return false;
}

bool vxNetFliessweg::containsBauteilOrHeater(const vxNetBauteil* component) const {
  if (containsBauteil(component)) return true;
  return component && component->getTypeCode() == BT_WASSERERWAERMER && component->isCirculationPump();
}

bool vxNetFliessweg::findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
  vxNetBauteil* component = nullptr;
  for (vxNetTeilstrecke* held : getTeilstrecken())
    if (held->findBauteilById(id, component)) {
      section = held;
      return true;
    }
  return false;
}

bool vxNetFliessweg::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (vxNetTeilstrecke* section : getTeilstrecken())
    if (section->findBauteilByNumber(number, component)) return true;
  return false;
}

bool vxNetFliessweg::getExtents(vxBaseExtents& box) const {
  for (vxNetTeilstrecke* section : getTeilstrecken()) section->addToExtents(box);
  return true;
}

namespace {

// `held` made the list of the runs run(0) .. run(n - 1) unless it is that list already.
template <class Run>
void KeepRuns(ReportElementIds& held, INT_PTR n, Run run) {
  bool holds = held.GetPieceCount() == size_t(n);
  for (INT_PTR i = 0; holds && i < n; ++i) holds = held.GetRunAt(size_t(i)) == run(i).get();
  if (holds) return;
  held.RemoveAll();
  held.Reserve(size_t(n));
  for (INT_PTR i = 0; i < n; ++i) held.AddRun(run(i));
}

}  // namespace

bool vxNetFliessweg::getShortForm(const vxNetFliessweg*& parent, INT_PTR& shared) const {
  const vxNetFliesswegOrder* order = m_store ? m_store->order().get() : nullptr;
  if (!order || !order->listedShort || m_listedIn != order) return false;
  const uint32_t at = m_listedAt;
  parent = order->parents[at] != vxNetFliesswegOrder::kNone ? order->paths[order->parents[at]] : nullptr;
  shared = static_cast<INT_PTR>(order->shared[at]);
  if (parent && (parent->m_store != m_store || parent->getTeilstreckenCount() < shared)) return false;
  return shared < m_count;
}

void vxNetFliessweg::collectElementIds(ReportElementIds& ids) const {
  // The runs kept serve while the path has the same sections and each still holds the run taken
  // (a section that took a component holds a new one; the kept run lives on, so its address is
  // not taken again). In the short form: the own sections, then the end of the path branched from.
  const vxNetFliesswegSections sections = getTeilstrecken();
  const INT_PTR n = sections.GetSize();
  const vxNetFliessweg* parent = nullptr;
  INT_PTR shared = 0;
  const bool brief = getShortForm(parent, shared);
  KeepRuns(m_elementIds, brief ? n - shared : n, [&](INT_PTR i) { return sections[n - 1 - i]->getElementIds(); });
  ids.Append(m_elementIds);
  if (brief && parent && parent->getEndBauteil()) ids.Add(parent->getEndBauteil()->getId());
}

void vxNetFliessweg::collectComponentIds(ReportElementIds& ids) const {
  // In the short form: the end of the path branched from, then the own sections.
  const vxNetFliesswegSections sections = getTeilstrecken();
  const vxNetFliessweg* parent = nullptr;
  INT_PTR shared = 0;
  const bool brief = getShortForm(parent, shared);
  if (!brief) shared = 0;
  if (brief && parent && parent->getEndBauteil()) ids.Add(parent->getEndBauteil()->getId());
  KeepRuns(m_componentIds, sections.GetSize() - shared,
           [&](INT_PTR i) { return sections[shared + i]->getComponentIds(); });
  ids.Append(m_componentIds);
}

// ---- start and end component

CString vxNetFliessweg::getEndName() const { return m_end ? m_end->getDisplayName() : CString(); }
bool vxNetFliessweg::isEndHeightGiven() const { return m_end && m_end->isHeightDifferenceGiven(); }
double vxNetFliessweg::getEndHeightDifference() const { return m_end ? m_end->getHeightDifference() : 0.0; }

void vxNetFliessweg::setEndHeightDifference(double difference) {
  if (!m_end) return;
  if (difference == 0.0) {
    m_end->setHeightDifferenceMode(0);
    return;
  }
  m_end->setHeightDifferenceMode(1);
  m_end->setHeightDifference(difference);
}

bool vxNetFliessweg::startAnswersQuery35() const {
  return m_start && m_start->queryValue(kQueryPressureCalculated, nullptr, 0) != 0;
}
bool vxNetFliessweg::hasEndBauteil() const { return m_end && m_end->getTypeCode() != BT_ABSCHLUSS; }

CZirkFliesswegErgebnis* vxNetFliessweg::getSummary() {
  if (!m_zirkErgebnis) m_zirkErgebnis = std::make_unique<CZirkFliesswegErgebnis>();
  return m_zirkErgebnis.get();
}

namespace {

// A value summed over the sections of a flow path's circulation loop; 0 without circulation results.
template <class Value>
float SumOverLoop(const vxNetFliessweg& path, Value value) {
  if (!path.getZirkErgebnis()) return 0.0f;
  vxNetTeilstreckenIterator loop;
  loop.setFliesswegBackward(&path);
  float sum = 0.0f;
  for (vxNetTeilstrecke* section = loop.first(); section; section = loop.next()) sum += value(*section);
  return sum;
}

}  // namespace

float vxNetFliessweg::getLength() const {
  return SumOverLoop(*this, [](vxNetTeilstrecke& section) { return section.getLength(); });
}

float vxNetFliessweg::getRefLaengeSumme() const {
  return SumOverLoop(*this, [](vxNetTeilstrecke& section) { return section.getRefLaengeSumme(); });
}

bool vxNetFliessweg::getBauteilPair(int index, vxNetBauteil*& first, vxNetBauteil*& second) const {
  if (index < 0) {
    first = m_start;
    second = m_end;
  } else {
    first = index < m_bauteile.GetSize() ? m_bauteile[index] : nullptr;
    second = index + 1 < m_bauteile.GetSize() ? m_bauteile[index + 1] : nullptr;
  }
  return first && second;
}

// ---- sums

namespace {

uint64_t NextLengthsSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

// The content and serial of the table numbered last, for the next table filled the same way.
struct NumberedLengths {
  std::mutex lock;
  std::vector<std::pair<const vxNetTeilstrecke*, float>> entries;
  uint64_t serial = 0;
};

NumberedLengths& LastNumbered() {
  static NumberedLengths last;
  return last;
}

// The section orders of the tables numbered last, the newest last: a step's table of the network
// and the tables of each installation alternate.
struct NumberedOrders {
  static constexpr size_t kKept = 64;
  std::mutex lock;
  struct Order {
    std::vector<const vxNetTeilstrecke*> sections;
    uint64_t serial = 0;
  };
  std::vector<Order> recent;
};

NumberedOrders& LastOrders() {
  static NumberedOrders last;
  return last;
}

uint64_t g_treeSumBound = 100'000'000;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// How far ahead the walks over all sections and flow paths ask the memory for them.
constexpr INT_PTR kSectionsAhead = 24;
constexpr INT_PTR kPathsAhead = 8;

size_t SectionCount(std::initializer_list<const vxNetTeilstreckeArray*> lists) {
  size_t count = 0;
  for (const vxNetTeilstreckeArray* items : lists) count += static_cast<size_t>(items->GetSize());
  return count;
}

}  // namespace

void vxNetFliessweg::SectionLengths::emplace(const vxNetTeilstrecke* section, float length) {
  m_entries.emplace_back(section, length);
  m_serial = 0;
  m_orderSerial = 0;
}

template <class Added>
void vxNetFliessweg::SectionLengths::emplaceEach(std::initializer_list<const vxNetTeilstreckeArray*> sections,
                                                 Added added) {
  m_entries.reserve(m_entries.size() + SectionCount(sections));
  const vxNetTeilstrecke::LengthScale scale = vxNetTeilstrecke::getLengthScale();
  for (const vxNetTeilstreckeArray* items : sections) {
    vxNetTeilstrecke* const* data = items->GetData();
    const INT_PTR n = items->GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
      // What the length and a balance read of the sections next in turn.
      if (i + kSectionsAhead < n && data[i + kSectionsAhead]) data[i + kSectionsAhead]->prefetchBalanceParts();
      vxNetTeilstrecke* section = data[i];
      if (!section) continue;
      const float length = section->getLength(scale);
      m_entries.emplace_back(section, length);
      added(*section, length);
    }
  }
  m_serial = 0;
  m_orderSerial = 0;
}

void vxNetFliessweg::SectionLengths::emplaceOwn(std::initializer_list<const vxNetTeilstreckeArray*> sections) {
  emplaceEach(sections, [](const vxNetTeilstrecke&, float) {});
}

const float* vxNetFliessweg::SectionLengths::find(const vxNetTeilstrecke* section) const {
  const uint32_t entry = entryOf(section);
  return entry != kNotHeld ? &m_entries[entry].second : nullptr;
}

uint32_t vxNetFliessweg::SectionLengths::entryOf(const vxNetTeilstrecke* section) const {
  for (; m_indexed < m_entries.size(); ++m_indexed)
    m_lengths.emplace(m_entries[m_indexed].first, static_cast<uint32_t>(m_indexed));
  const auto known = m_lengths.find(section);
  return known != m_lengths.end() ? known->second : kNotHeld;
}

uint64_t vxNetFliessweg::SectionLengths::serial() const {
  if (m_serial != 0) return m_serial;
  NumberedLengths& last = LastNumbered();
  const std::lock_guard<std::mutex> guard(last.lock);
  const bool same = last.serial != 0 && std::equal(m_entries.begin(), m_entries.end(), last.entries.begin(),
                                                   last.entries.end(), [](const Entry& a, const Entry& b) {
                                                     return a.first == b.first && SameBits(a.second, b.second);
                                                   });
  if (!same) {
    last.entries = m_entries;
    last.serial = NextLengthsSerial();
  }
  m_serial = last.serial;
  return m_serial;
}

uint64_t vxNetFliessweg::SectionLengths::orderSerial() const {
  if (m_orderSerial != 0) return m_orderSerial;
  NumberedOrders& last = LastOrders();
  const std::lock_guard<std::mutex> guard(last.lock);
  for (const NumberedOrders::Order& order : last.recent)
    if (std::equal(m_entries.begin(), m_entries.end(), order.sections.begin(), order.sections.end(),
                   [](const Entry& a, const vxNetTeilstrecke* b) { return a.first == b; }))
      return m_orderSerial = order.serial;
  if (last.recent.size() == NumberedOrders::kKept) last.recent.erase(last.recent.begin());
  NumberedOrders::Order order;
  order.sections.reserve(m_entries.size());
  for (const Entry& entry : m_entries) order.sections.push_back(entry.first);
  order.serial = NextLengthsSerial();
  last.recent.push_back(std::move(order));
  return m_orderSerial = last.recent.back().serial;
}

void vxNetFliessweg::storeEntriesOf(const vxNetFliesswegStore& store, const SectionLengths& lengths) {
  // The entries depend on the table's order of sections alone; those of the order before are
  // kept aside.
  const uint64_t order = lengths.orderSerial();
  if (store.m_lengthsSerial == order && store.m_lengthEntries.size() == store.size()) return;
  auto& spare = store.m_spareEntries;
  const auto kept = std::find_if(spare.begin(), spare.end(), [&](const auto& held) {
    return held.first == order && held.second.size() == store.size();
  });
  std::vector<uint32_t> entries;
  if (kept != spare.end()) {
    entries = std::move(kept->second);
    spare.erase(kept);
  } else {
    entries.resize(store.size());
    for (size_t i = 0; i < store.size(); ++i) entries[i] = lengths.entryOf(store.m_sections[i]);
  }
  if (store.m_lengthsSerial != 0) {
    spare.emplace_back(store.m_lengthsSerial, std::move(store.m_lengthEntries));
    if (spare.size() > vxNetFliesswegStore::kSpareOrders) spare.erase(spare.begin());
  }
  store.m_lengthEntries = std::move(entries);
  store.m_lengthsSerial = order;
}

void vxNetFliessweg::lengthsOf(const SectionLengths& lengths) {
  const uint64_t serial = lengths.serial();
  if (m_store) {
    // The store's entries serve each flow path of it.
    storeEntriesOf(*m_store, lengths);
    m_lengthsSerial = serial;
    return;
  }
  const size_t count = static_cast<size_t>(m_teilstrecken.GetSize());
  if (m_lengthsSerial == serial && m_lengthEntries.size() == count) return;
  m_lengthEntries.resize(count);
  for (INT_PTR i = 0; i < m_teilstrecken.GetSize(); ++i)
    m_lengthEntries[static_cast<size_t>(i)] = lengths.entryOf(m_teilstrecken[i]);
  m_lengthsSerial = serial;
}

double vxNetFliessweg::heightsOf(const vxNetTeilstrecke::HeightScale& scale) {
  const uint64_t generation = vxNetTeilstrecke::getHeightGeneration();
  HeldHeights& h = m_heights;
  if (h.held && h.settings == scale.settings && h.factor == scale.factor && h.unit == scale.unit &&
      h.generation == generation)
    return h.sum;
  double sum = 0.0;
  getTeilstrecken().eachBackward([&](INT_PTR, vxNetTeilstrecke* const* slot) {
    (*slot)->setHoehenkorrektur(0.0);
    sum += (*slot)->getHoehendifferenz(scale);
  });
  h = HeldHeights{true, scale.settings, scale.factor, scale.unit, generation, sum};
  return sum;
}

float vxNetFliessweg::lengthAt(INT_PTR index, vxNetTeilstrecke* const* slot, const SectionLengths* lengths) const {
  const uint32_t entry = lengths ? entryAt(index, slot) : SectionLengths::kNotHeld;
  return entry != SectionLengths::kNotHeld ? lengths->m_entries[entry].second : (*slot)->getLength();
}

void vxNetFliessweg::sumSections(int group, const SectionLengths* lengths) {
  if (lengths) lengthsOf(*lengths);
  m_summedHeight = heightsOf(vxNetTeilstrecke::getHeightScale());
  float length = 0.0f;
  getTeilstrecken().eachBackward([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
    vxNetTeilstrecke* section = *slot;
    section->setHoehenkorrektur(0.0);
    if (group >= 0 && section->getDruckzone() != group) return;
    length += lengthAt(i, slot, lengths);
  });
  m_summedLength = length;
  correctEndHeight();
}

void vxNetFliessweg::correctEndHeight() {
  if (m_end && m_end->isHeightDifferenceGiven() && m_count > 0) {
    const double given = m_end->getHeightDifference();
    getTeilstreckeAt(m_count - 1)->setHoehenkorrektur(given - m_summedHeight);
    m_summedHeight = given;
  }
}

namespace {

void AddParts(CDruckbilanz& sum, const vxNetFliessweg::SectionParts& parts) {
  sum.apparatusLoss1 += parts.apparatusLoss1;
  sum.apparatusLoss2 += parts.apparatusLoss2;
  sum.zetaLosses += parts.zetaLoss;
  sum.frictionLosses += parts.frictionLoss;
  sum.furtherDifference += parts.total;
  sum.geodeticDifference += parts.geodetic;
  sum.deductedLoss += parts.pumpPressure;
}

}  // namespace

void vxNetFliessweg::takeBalancePressures(int group) {
  m_bilanz.reset();
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  if (getBauteilPair(group, first, second)) {
    m_bilanz.supplyPressure = static_cast<float>(first->getOutletPressure());
    m_bilanz.furtherValue = static_cast<float>(first->getSetOutletPressure());
    m_bilanz.minFlowPressure = static_cast<float>(second->getFlowPressure());
  }
}

void vxNetFliessweg::takeBalanceSums(const CDruckbilanz& sum) {
  m_bilanz.apparatusLoss1 = sum.apparatusLoss1;
  m_bilanz.apparatusLoss2 = sum.apparatusLoss2;
  m_bilanz.zetaLosses = sum.zetaLosses;
  m_bilanz.frictionLosses = sum.frictionLosses;
  m_bilanz.furtherDifference = sum.furtherDifference;
  m_bilanz.geodeticDifference = sum.geodeticDifference;
  m_bilanz.deductedLoss = sum.deductedLoss;
  // The lowered-operation calculation keeps the balance of its stage.
  const vxNetAnlage* installation = DYNAMIC_DOWNCAST(vxNetAnlage, m_owner);
  if (GetCalculationCase() != kCalcLoweredTemperature || !installation) return;
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  installation->getUfcSettings(stage, temperature, spread);
  if (stage == 1 || stage == 2) getUFCData(true)->bilanz[stage - 1] = m_bilanz;
}

void vxNetFliessweg::accumulateSections(bool recompute, int group, const SectionLengths* lengths) {
  if (isZirkFliessweg()) return;
  // Without recalculation the sums of lengths and heights and the balance are taken in one walk:
  // the balance reads no height of a section, only its stored geodetic pressure.
  const SectionLengths* held = !recompute ? lengths : nullptr;
  if (held) lengthsOf(*held);
  if (recompute)
    sumSections(group, lengths);
  else
    m_summedHeight = heightsOf(vxNetTeilstrecke::getHeightScale());
  takeBalancePressures(group);
  // The parts are added in locals, in the same order as into the balance.
  CDruckbilanz sum;
  float length = 0.0f;
  getTeilstrecken().eachBackward([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
    vxNetTeilstrecke* section = *slot;
    if (!recompute) section->setHoehenkorrektur(0.0);
    if (group >= 0 && section->getDruckzone() != group) return;
    if (recompute)
      section->calculateComponents();
    else
      length += lengthAt(i, slot, held);
    AddParts(sum, SectionParts::of(*section));
  });
  if (!recompute) {
    m_summedLength = length;
    correctEndHeight();
  }
  takeBalanceSums(sum);
}

void vxNetFliessweg::accumulateParts(int group, const std::vector<SectionParts>& parts) {
  if (isZirkFliessweg()) return;
  m_summedHeight = heightsOf(vxNetTeilstrecke::getHeightScale());
  takeBalancePressures(group);
  CDruckbilanz sum;
  for (const SectionParts& p : parts) AddParts(sum, p);
  if (m_count > 0) getTeilstreckeAt(m_count - 1)->setHoehenkorrektur(0.0);
  correctEndHeight();
  takeBalanceSums(sum);
}

namespace {

// What the balance of a flow path takes of a section, read once for all flow paths through it.
struct BalanceParts {
  vxNetFliessweg::SectionParts parts;
  float length;
};

// A section's sums along the tree from the root, itself included.
struct TreeSums : vxNetFliessweg::BalanceSums {
  double height = 0.0;
};

}  // namespace

const vxNetFliesswegStore* vxNetFliessweg::sumTree(const vxNetFliesswegArray& paths) {
  const vxNetFliesswegStore* store = nullptr;
  uint64_t listed = 0;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    if (!path) continue;
    if (!path->m_store || (store && path->m_store.get() != store)) return nullptr;
    store = path->m_store.get();
    listed += static_cast<uint64_t>(path->m_count);
  }
  if (!store || !store->order() || !store->order()->sectionsOnce || listed <= g_treeSumBound) return nullptr;
  return store;
}

std::vector<uint32_t> vxNetFliessweg::treeParents(const vxNetFliesswegStore& store, const vxNetFliesswegArray& paths) {
  // Within a piece each place follows the one before; a piece's first follows the last of the
  // piece before it.
  std::vector<uint32_t> parents(store.size());
  for (size_t i = 0; i < parents.size(); ++i) parents[i] = i == 0 ? kNoPlace : static_cast<uint32_t>(i - 1);
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p] || paths[p]->m_store.get() != &store) continue;
    uint32_t before = kNoPlace;
    for (const vxNetFliesswegSections::Piece& piece : paths[p]->m_pieces) {
      const auto first = static_cast<uint32_t>(piece.data - store.data());
      parents[first] = before;
      before = first + static_cast<uint32_t>(piece.count - 1);
    }
  }
  return parents;
}

uint64_t vxNetFliessweg::treeSumBound() { return g_treeSumBound; }

uint64_t vxNetFliessweg::setTreeSumBound(uint64_t bound) { return std::exchange(g_treeSumBound, bound); }

// One store's sections as the walks read them, by place in the store.
struct vxNetFliessweg::BalanceWalk::Laid {
  const vxNetFliesswegStore* store = nullptr;
  std::vector<BalanceParts> parts;  // the walks over the flow paths' places
  std::vector<TreeSums> sums;       // along the tree
  std::vector<uint32_t> parents;    // the place before each on its flow paths; kNoPlace at a root
};

// What the walks read and leave of each section, by its entry in the table.
struct vxNetFliessweg::BalanceWalk::Sections {
  std::vector<double> heights;  // each without its height correction, read when first asked
  std::vector<uint8_t> heightRead;
  std::vector<double> corrections;  // what the walks leave
  std::vector<uint8_t> touched;
};

vxNetFliessweg::BalanceWalk::BalanceWalk(const SectionLengths& lengths, const vxNetFliessweg* const* paths,
                                         size_t count)
    : m_lengths(&lengths) {
  // The stores of the flow paths, each whose sections lie at one place each; else each on its own.
  uint64_t listed = 0;
  std::vector<std::vector<const vxNetFliessweg*>> ofStore;
  for (size_t i = 0; i < count; ++i) {
    const vxNetFliessweg* path = paths[i];
    if (!path || path->isZirkFliessweg()) continue;
    const vxNetFliesswegStore* store = path->m_store.get();
    if (!store) return;
    listed += static_cast<uint64_t>(path->m_count);
    if (m_laid.empty() || m_laid.back()->store != store) {
      size_t k = 0;
      while (k < m_laid.size() && m_laid[k]->store != store) ++k;
      if (k == m_laid.size()) {
        m_laid.push_back(std::make_unique<Laid>());
        m_laid.back()->store = store;
        ofStore.emplace_back();
      } else {
        std::rotate(m_laid.begin() + std::ptrdiff_t(k), m_laid.begin() + std::ptrdiff_t(k) + 1, m_laid.end());
        std::rotate(ofStore.begin() + std::ptrdiff_t(k), ofStore.begin() + std::ptrdiff_t(k) + 1, ofStore.end());
      }
    }
    ofStore.back().push_back(path);
  }
  for (const std::unique_ptr<Laid>& laid : m_laid) {
    storeEntriesOf(*laid->store, lengths);
    const std::vector<uint32_t>& entries = laid->store->m_lengthEntries;
    if (std::find(entries.begin(), entries.end(), SectionLengths::kNotHeld) != entries.end()) {
      m_laid.clear();
      return;
    }
  }
  // What the sums take of each section of the table, read in the table's order.
  std::vector<BalanceParts> byEntry;
  byEntry.reserve(lengths.m_entries.size());
  for (size_t e = 0; e < lengths.m_entries.size(); ++e) {
    if (e + kSectionsAhead < lengths.m_entries.size())
      lengths.m_entries[e + kSectionsAhead].first->prefetchBalanceParts();
    byEntry.push_back({SectionParts::of(*lengths.m_entries[e].first), lengths.m_entries[e].second});
  }
  m_walked = true;
  // Along the tree only where each store's sections lie at one place each.
  m_tree = listed > g_treeSumBound;
  for (const std::unique_ptr<Laid>& laid : m_laid)
    if (!laid->store->order() || !laid->store->order()->sectionsOnce) m_tree = false;
  m_sections = std::make_unique<Sections>();
  const size_t entryCount = lengths.m_entries.size();
  m_sections->corrections.assign(entryCount, 0.0);
  m_sections->touched.assign(entryCount, 0);
  m_sections->heights.assign(entryCount, 0.0);
  m_sections->heightRead.assign(entryCount, 0);
  const vxNetTeilstrecke::HeightScale scale = vxNetTeilstrecke::getHeightScale();
  for (size_t k = 0; k < m_laid.size(); ++k) {
    Laid& laid = *m_laid[k];
    const vxNetFliesswegStore& store = *laid.store;
    const size_t n = store.size();
    const std::vector<uint32_t>& entries = store.m_lengthEntries;
    if (!m_tree) {
      laid.parts.resize(n);
      for (size_t i = 0; i < n; ++i) laid.parts[i] = byEntry[entries[i]];
      continue;
    }
    // The tree: within a piece of a flow path each place follows the one before; a piece's first
    // follows the last of the piece before it. Parents come before their children in the store.
    laid.parents.resize(n);
    for (size_t i = 0; i < n; ++i) laid.parents[i] = i == 0 ? kNoPlace : static_cast<uint32_t>(i - 1);
    for (const vxNetFliessweg* path : ofStore[k]) {
      uint32_t before = kNoPlace;
      for (const vxNetFliesswegSections::Piece& piece : path->m_pieces) {
        const auto first = static_cast<uint32_t>(piece.data - store.data());
        laid.parents[first] = before;
        before = first + static_cast<uint32_t>(piece.count - 1);
      }
    }
    laid.sums.resize(n);
    for (size_t i = 0; i < n; ++i) {
      vxNetTeilstrecke* section = store.m_sections[i];
      // The height without the correction, which stays as it is for the walks to set.
      const double correction = section->getHoehenkorrektur();
      section->setHoehenkorrektur(0.0);
      const double height = section->getHoehendifferenz(scale);
      section->setHoehenkorrektur(correction);
      const BalanceParts& part = byEntry[entries[i]];
      TreeSums sum = laid.parents[i] == kNoPlace ? TreeSums{} : laid.sums[laid.parents[i]];
      sum.add(part.parts, part.length);
      sum.height += height;
      laid.sums[i] = sum;
    }
  }
}

vxNetFliessweg::BalanceWalk::~BalanceWalk() { finish(); }

vxNetFliessweg::BalanceWalk::Laid& vxNetFliessweg::BalanceWalk::laidOf(const vxNetFliesswegStore* store) {
  if (m_laid.back()->store != store) {
    size_t k = 0;
    while (m_laid[k]->store != store) ++k;
    std::swap(m_laid[k], m_laid.back());
  }
  return *m_laid.back();
}

void vxNetFliessweg::BalanceWalk::accumulate(vxNetFliessweg& path) {
  if (!m_walked) return path.accumulateSections(false, -1, m_lengths);
  if (path.isZirkFliessweg()) return;
  Laid& laid = laidOf(path.m_store.get());
  Sections& at = *m_sections;
  const std::vector<uint32_t>& entries = laid.store->m_lengthEntries;
  vxNetTeilstrecke* const* data = laid.store->data();
  path.m_lengthsSerial = m_lengths->serial();
  const vxNetTeilstrecke::HeightScale scale = vxNetTeilstrecke::getHeightScale();
  const uint64_t generation = vxNetTeilstrecke::getHeightGeneration();
  HeldHeights& h = path.m_heights;
  const bool held = h.held && h.settings == scale.settings && h.factor == scale.factor && h.unit == scale.unit &&
                    h.generation == generation;
  path.takeBalancePressures(-1);
  CDruckbilanz sum;
  float length = 0.0f;
  double height = 0.0;
  const vxNetFliesswegSections::Piece& end = path.m_pieces.back();
  const auto last = static_cast<uint32_t>(end.data + end.count - 1 - data);
  if (m_tree) {
    const TreeSums& t = laid.sums[last];
    sum = t.toBalance();
    length = static_cast<float>(t.length);
    height = t.height;
    // Every place before a touched one is touched (one place a section): a flow path marks up to
    // the first.
    for (uint32_t place = last; place != kNoPlace && !at.touched[entries[place]]; place = laid.parents[place]) {
      at.touched[entries[place]] = 1;
      at.corrections[entries[place]] = 0.0;
    }
  } else {
    path.getTeilstrecken().eachBackward([&](INT_PTR, vxNetTeilstrecke* const* slot) {
      const auto place = static_cast<size_t>(slot - data);
      const BalanceParts& part = laid.parts[place];
      length += part.length;
      AddParts(sum, part.parts);
      const uint32_t e = entries[place];
      if (!held) {
        if (!at.heightRead[e]) {
          (*slot)->setHoehenkorrektur(0.0);
          at.heights[e] = (*slot)->getHoehendifferenz(scale);
          at.heightRead[e] = 1;
        }
        height += at.heights[e];
      }
      at.touched[e] = 1;
      at.corrections[e] = 0.0;
    });
  }
  if (!held) h = HeldHeights{true, scale.settings, scale.factor, scale.unit, generation, height};
  path.m_summedHeight = h.sum;
  path.m_summedLength = length;
  const uint32_t lastEntry = entries[last];
  at.touched[lastEntry] = 1;
  if (path.m_end && path.m_end->isHeightDifferenceGiven() && path.m_count > 0) {
    const double given = path.m_end->getHeightDifference();
    at.corrections[lastEntry] = given - path.m_summedHeight;
    path.m_summedHeight = given;
  } else {
    at.corrections[lastEntry] = 0.0;
  }
  path.takeBalanceSums(sum);
}

void vxNetFliessweg::BalanceWalk::finish() {
  if (m_sections)
    for (size_t e = 0; e < m_sections->touched.size(); ++e)
      if (m_sections->touched[e])
        const_cast<vxNetTeilstrecke*>(m_lengths->m_entries[e].first)->setHoehenkorrektur(m_sections->corrections[e]);
  m_sections.reset();
  m_laid.clear();
  m_walked = false;
}

// accumulateSections(false, -1) of every flow path, the last first, its balances by one BalanceWalk (each section
// read once, or along the tree above the tree bound); the lowered-operation stages still go flow path by flow path.
void vxNetFliessweg::accumulateAll(const vxNetFliesswegArray& paths,
                                   std::initializer_list<const vxNetTeilstreckeArray*> sections) {
  SectionLengths lengths;
  // A flow path's own figures, or (`lists`) the lists and end components they point to.
  const auto prefetchBalance = [](const vxNetFliessweg* path, bool lists) {
    if (!lists) {
      __builtin_prefetch(&path->m_bilanz);
      __builtin_prefetch(&path->m_zirkErgebnis);
      __builtin_prefetch(&path->m_lengthEntries);
      __builtin_prefetch(&path->m_end);
      return;
    }
    // The entries are walked from the last.
    if (!path->m_store && !path->m_lengthEntries.empty()) {
      __builtin_prefetch(&path->m_lengthEntries.back());
      __builtin_prefetch(path->m_lengthEntries.data());
    }
    path->prefetchTeilstrecken();
    if (path->m_start) __builtin_prefetch(path->m_start);
    if (path->m_end) __builtin_prefetch(path->m_end);
  };
  const auto oneByOne = [&] {
    for (INT_PTR i = paths.GetSize() - 1; i >= 0; --i)
      if (paths[i]) paths[i]->accumulateSections(false, -1, &lengths);
  };
  // The lowered-operation stages keep each balance apart: flow path by flow path.
  if (GetCalculationCase() == 3) {
    lengths.emplaceOwn(sections);
    return oneByOne();
  }

  // Flow paths of stores: one after the other from the last, over the stores' sections laid out
  // in their order.
  lengths.emplaceOwn(sections);
  {
    BalanceWalk walk(lengths, paths.GetData(), static_cast<size_t>(paths.GetSize()));
    if (walk.walked()) {
      for (INT_PTR i = paths.GetSize() - 1; i >= 0; --i)
        if (paths[i]) walk.accumulate(*paths[i]);
      return;
    }
  }
  // Each section's length and parts in the order of the table, read in one walk; the flow paths
  // add them up from there, with the same additions in the same order as
  // accumulateSections(false, -1).
  const size_t count = lengths.m_entries.size();
  std::vector<BalanceParts> parts;
  parts.reserve(count);
  std::vector<vxNetTeilstrecke*> owners;  // the section of each entry
  owners.reserve(count);
  for (size_t e = 0; e < count; ++e) {
    if (e + kSectionsAhead < count) lengths.m_entries[e + kSectionsAhead].first->prefetchBalanceParts();
    auto* section = const_cast<vxNetTeilstrecke*>(lengths.m_entries[e].first);
    parts.push_back({SectionParts::of(*section), lengths.m_entries[e].second});
    owners.push_back(section);
  }
  // A flow path's height sum: an uncalculated sum clears the height corrections of its sections. A
  // sum not held is taken as heightsOf takes it, from each section's height read once for all flow
  // paths (read after its correction is cleared, so whichever flow path reads it first).
  const vxNetTeilstrecke::HeightScale scale = vxNetTeilstrecke::getHeightScale();
  const uint64_t generation = vxNetTeilstrecke::getHeightGeneration();
  std::vector<double> sectionHeights;
  std::vector<uint8_t> measured;
  const auto heightOf = [&](vxNetFliessweg* path) {
    HeldHeights& h = path->m_heights;
    if (h.held && h.settings == scale.settings && h.factor == scale.factor && h.unit == scale.unit &&
        h.generation == generation)
      return h.sum;
    path->lengthsOf(lengths);
    const vxNetFliesswegSections sections = path->getTeilstrecken();
    bool allHeld = true;
    sections.eachBackward([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
      if (path->entryAt(i, slot) == SectionLengths::kNotHeld) allHeld = false;
    });
    if (!allHeld) return path->heightsOf(scale);
    if (measured.empty()) {
      sectionHeights.resize(parts.size());
      measured.resize(parts.size());
    }
    double sum = 0.0;
    sections.eachBackward([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
      const uint32_t e = path->entryAt(i, slot);
      if (!measured[e]) {
        vxNetTeilstrecke* section = *slot;
        section->setHoehenkorrektur(0.0);
        sectionHeights[e] = section->getHoehendifferenz(scale);
        measured[e] = 1;
      }
      sum += sectionHeights[e];
    });
    h = HeldHeights{true, scale.settings, scale.factor, scale.unit, generation, sum};
    return sum;
  };
  // Walked one by one, every flow path clears the height corrections of its sections and then sets
  // that of its last section: a section keeps what the first flow path through it leaves.
  // The corrections are set after the walk, in the order of the table.
  std::vector<uint8_t> corrected(parts.size());
  std::vector<double> corrections(parts.size());
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (p + kPathsAhead < paths.GetSize() && paths[p + kPathsAhead]) prefetchBalance(paths[p + kPathsAhead], false);
    if (p + kPathsAhead / 2 < paths.GetSize() && paths[p + kPathsAhead / 2])
      prefetchBalance(paths[p + kPathsAhead / 2], true);
    vxNetFliessweg* path = paths[p];
    if (!path || path->isZirkFliessweg()) continue;
    const double height = heightOf(path);
    path->lengthsOf(lengths);
    const vxNetFliesswegSections sections = path->getTeilstrecken();
    const INT_PTR count = sections.GetSize();
    CDruckbilanz& balance = path->m_bilanz;
    balance.reset();
    path->m_summedHeight = height;
    vxNetBauteil* first = nullptr;
    vxNetBauteil* second = nullptr;
    if (path->getBauteilPair(-1, first, second)) {
      balance.supplyPressure = static_cast<float>(first->getOutletPressure());
      balance.furtherValue = static_cast<float>(first->getSetOutletPressure());
      balance.minFlowPressure = static_cast<float>(second->getFlowPressure());
    }
    // The end's given height closes the summed height at the last section.
    const bool closes = path->m_end && path->m_end->isHeightDifferenceGiven() && count > 0;
    double correction = 0.0;
    if (closes) {
      const double given = path->m_end->getHeightDifference();
      correction = given - path->m_summedHeight;
      path->m_summedHeight = given;
    }
    uint32_t last = SectionLengths::kNotHeld;
    CDruckbilanz sum;
    float length = 0.0f;
    bool missing = false;
    sections.eachBackward([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
      if (missing) return;
      const uint32_t e = path->entryAt(i, slot);
      if (i == count - 1) last = e;
      // A section the table does not hold is measured on its own: every flow path the old way,
      // which sets again all that was set here.
      if (e == SectionLengths::kNotHeld) {
        missing = true;
        return;
      }
      const BalanceParts& part = parts[e];
      length += part.length;
      AddParts(sum, part.parts);
      if (corrected[e]) return;
      corrected[e] = 1;
      corrections[e] = closes && e == last ? correction : 0.0;
    });
    if (missing) return oneByOne();
    balance.apparatusLoss1 = sum.apparatusLoss1;
    balance.apparatusLoss2 = sum.apparatusLoss2;
    balance.zetaLosses = sum.zetaLosses;
    balance.frictionLosses = sum.frictionLosses;
    balance.furtherDifference = sum.furtherDifference;
    balance.geodeticDifference = sum.geodeticDifference;
    balance.deductedLoss = sum.deductedLoss;
    path->m_summedLength = length;
  }
  for (size_t e = 0; e < owners.size(); ++e) {
    if (e + kSectionsAhead < owners.size()) owners[e + kSectionsAhead]->prefetchBalanceParts();
    if (corrected[e]) owners[e]->setHoehenkorrektur(corrections[e]);
  }
}

void vxNetFliessweg::determineMedium() {
  for (vxNetTeilstrecke* section : getTeilstrecken()) section->determineMedium();
  takeMediumFromSections();
}

void vxNetFliessweg::determineMediumAll(const vxNetFliesswegArray& paths) {
  // A section's medium is its own components': each section once, a store's sections in one walk.
  vxPointerSet done;
  std::vector<const vxNetFliesswegStore*> stores;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (const vxNetFliesswegStore* store = paths[p]->m_store.get()) {
      if (std::find(stores.begin(), stores.end(), store) != stores.end()) continue;
      stores.push_back(store);
      for (vxNetTeilstrecke* section : store->m_sections)
        if (done.insert(section)) section->determineMedium();
      continue;
    }
    for (vxNetTeilstrecke* section : paths[p]->getTeilstrecken())
      if (done.insert(section)) section->determineMedium();
  }
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) paths[p]->takeMediumFromSections();
}

void vxNetFliessweg::takeMediumFromSections() {
  // The last known medium of the sections between the first and the last, else the first's.
  const vxNetFliesswegSections sections = getTeilstrecken();
  const INT_PTR n = sections.GetSize();
  if (n == 0) return;
  m_medium = sections[0]->getMedium();
  sections.eachBackwardWhile([&](INT_PTR i, vxNetTeilstrecke* const* slot) {
    if (i == 0) return false;
    if (i + 1 < n && IsKnownMedium((*slot)->getMedium())) {
      m_medium = (*slot)->getMedium();
      return false;
    }
    return true;
  });
  if (m_end && m_end->getAnschlussCount() < 2 && IsKnownMedium(sections[n - 1]->getMedium()))
    m_medium = m_end->getMedium();
}

void vxNetFliessweg::selectInView() const {
  vxNetTeilstreckenIterator sections;
  if (isZirkFliessweg())
    sections.setFliesswegBackward(this);
  else
    sections.setFliessweg(this, true);
  CStringArray ids;
  for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next())
    for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) ids.Add(section->getBauteilAt(i)->getId());
  if (Cad()) Cad()->selectObjectsInView(GetPfeilSettings().m_showAndZoom, ids);
}

vxNetFliessweg::UFCData* vxNetFliessweg::getUFCData(bool create) {
  if (!m_ufcData && create) m_ufcData = std::make_unique<UFCData>();
  return m_ufcData.get();
}

// ---- water temperature along a flow path

vxNetBauteil* FindSupplyHeater(vxNetFliessweg* path, vxNetTeilstrecke* section) {
  if (!path) return nullptr;
  INT_PTR from = path->getTeilstreckenCount() - 1;
  for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i)
    if (path->getTeilstreckeAt(i) == section) from = i;
  for (INT_PTR i = from; i >= 0; --i)
    if (vxNetBauteil* heater = path->getTeilstreckeAt(i)->findBauteilByType(BT_WASSERERWAERMER)) return heater;
  return nullptr;
}

namespace {

// The own hot-water temperature (K) of the water heater feeding the section (FindSupplyHeater); 0
// while heaters keep none, so that the settings count. The heater is not looked for until then: the
// search along the flow path would cost every section calculation of hot water.
double SupplyHeaterTemperature(vxNetFliessweg*, vxNetTeilstrecke*) { return 0.0; }

}  // namespace

double GetMediumTemperatur(int medium, vxNetFliessweg* path, vxNetTeilstrecke* section) {
  static const C1988Config defaults;
  const C1988Config* settings = GetModuleSettings();
  if (!settings) settings = &defaults;
  const double own = IsHotMedium(medium) ? SupplyHeaterTemperature(path, section) : 0.0;
  return MediumTemperature(*settings, medium, path != nullptr, own);
}

CDruckbilanz vxNetFliessweg::BalanceSums::toBalance() const {
  CDruckbilanz sums;
  sums.apparatusLoss1 = static_cast<float>(apparatusLoss1);
  sums.apparatusLoss2 = static_cast<float>(apparatusLoss2);
  sums.zetaLosses = static_cast<float>(zetaLoss);
  sums.frictionLosses = static_cast<float>(frictionLoss);
  sums.furtherDifference = static_cast<float>(total);
  sums.geodeticDifference = static_cast<float>(geodetic);
  sums.deductedLoss = static_cast<float>(pumpPressure);
  return sums;
}
