// The pipe section's dimension: reset, enlarge and assign its DN in the pipe table, the user's DN
// within the section's limits, the velocity limit by standard and the sizing by R-value.
#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

namespace {

constexpr uint32_t kOfferedEntry = 0x2;        // an entry offered for sizing
constexpr float kNoVelocityLimit = 100000.0f;  // m/s: no limit
constexpr double kValveZetaLimit = 2.5;        // from this valve zeta the lower consumer-pipe limit holds
constexpr int kQueryMinConnectionDn = 34;      // a consumer's minimum connection DN
constexpr int kSuccessorsAsked = 3;            // successors whose first consumer sets the minimum DN
constexpr size_t kPointsReserved = 8;          // R-value points kept at once for a section's first DN
constexpr size_t kInputsReserved = 64;         // words of a section calculation's inputs kept at once
constexpr size_t kPipesPrepared = 4;           // pipes of a section whose trial inputs are read once

// A loss part as the section's sum takes it: what is no number adds nothing.
float FiniteLoss(float value) { return std::isfinite(value) ? value : 0.0f; }

// Results of the components' dimension slots that count as success.
bool IsDimensionSuccess(int result) { return result >= 0 || result == -1 || result == -5; }

// The text of a failed dimension slot.
CString DimensionResultText(int result) {
  switch (result) {
    case -1: return Translate(L"Keine Dimensiontabelle");
    case -2: return Translate(L"Ungültige Dimensionstabelle");
    case -3: return Translate(L"Dimension zu groß");
    case -4: return Translate(L"Keine Dimension vorhanden.\nBitte überprüfen Sie den Datensatz.");
    default: return Translate(L"Unerwarteter Fehler");
  }
}

// Components whose zeta chooses between the two consumer-pipe limits.
bool IsValveLike(int32_t type) {
  switch (type) {
    case BT_STRANGVENTIL:
    case BT_ZAEHLER:
    case BT_FILTER:
    case BT_ENTHAERTUNG:
    case BT_DOSIERUNG:
    case BT_ABSPERRVENTIL:
    case BT_AUSDEHNUNGSGEFAESS: return true;
    default: return false;
  }
}

// The pipe-friction gradient (Pa/m) of the section's friction loss over its length; 0 without length.
double RValue(const vxNetTeilstrecke& section, double length) {
  return length > 0.0 ? section.getDruckverlust().frictionLoss / length : 0.0;
}

// Components whose calculation at a DN depends on nothing calculated before (without circulation
// results): pipes at a table entry, fittings, tees and consumers.
bool CalculatedByDnAlone(const vxNetBauteil& component) {
  if (component.getZirkErgebnis()) return false;
  switch (component.getTypeCode()) {
    case BT_ROHR:
    case BT_FORMSTUECK:
    case BT_TSTUECK:
    case BT_TSTUECKKREUZ:
    case BT_VERBRAUCHER: return true;
    default: return false;
  }
}

// Takes the words of a calculation's inputs into a record's list, over the room it has (grown
// when short); finish() cuts the list to the words taken.
struct InputsWriter {
  std::pmr::vector<uint64_t>& out;
  size_t taken = 0;
  void add(uint64_t word) {
    if (taken == out.size()) out.resize(2 * out.size());
    out[taken++] = word;
  }
  void finish() { out.resize(taken); }
};

// Checks the words of a calculation's inputs against those kept, in the same order.
struct InputsComparer {
  const uint64_t* next;
  const uint64_t* end;
  bool same = true;
  void add(uint64_t word) {
    if (same && next != end && *next == word)
      ++next;
    else
      same = false;
  }
};

template <class Sink>
void AddBits(Sink& sink, double value) {
  sink.add(std::bit_cast<uint64_t>(value));
}

template <class Sink>
void AddDimension(Sink& sink, const CRohrDimension& dimension) {
  for (const CRohrDimension* d = &dimension; d; d = d->getInliner()) {
    sink.add(static_cast<uint64_t>(static_cast<uint32_t>(d->DN)) | (d->set ? uint64_t{1} << 32 : 0));
    AddBits(sink, d->innerDiameter);
    AddBits(sink, d->outerDiameter);
    AddBits(sink, d->roughness);
  }
  sink.add(~uint64_t{0});
}

// The values a section's components hand to a section (their own or a neighbour's).
template <class Sink>
void AddHandedValues(Sink& sink, const vxNetTeilstrecke& section) {
  AddBits(sink, section.getExtraZeta());
  AddBits(sink, section.getExtraUsValue());
  AddBits(sink, section.getExtraApparatLossA());
  AddBits(sink, section.getExtraApparatLossB());
}

// The components of other sections connected to one of the section's components, each once per
// connection in the order of the components and their connections, with their sections.
// Connections stay while a section is sized, so the list is found once per sizing.
const std::pmr::vector<vxNetTeilstrecke::RValuePoints::Neighbour>& ForeignNeighbours(
    const vxNetTeilstrecke& section, vxNetTeilstrecke::RValuePoints& known) {
  if (known.neighboursFound) return known.neighbours;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    vxNetBauteil* component = section.getBauteilAt(i);
    for (int k = 0; k < component->getAnschlussCount(); ++k) {
      vxNetBauteil* other = nullptr;
      if (!component->getConnectedBauteil(k, other)) continue;
      const vxNetTeilstrecke* owner = other->getTeilstrecke();
      if (owner != &section) known.neighbours.push_back({other, owner});
    }
  }
  known.neighboursFound = true;
  return known.neighbours;
}

// What a calculation of the section at its DN reads, and what it hands on: its height correction
// and handed values, its components' dimensions and flows and, for every component of another
// section connected to one of them, that component's dimension and the values handed to its
// section, as bit patterns. While they stay the same, a section whose calculation depends on its
// DN alone would, calculated again at that DN, find and leave everything as it is.
template <class Sink>
void VisitCalculationInputs(const vxNetTeilstrecke& section,
                            const std::pmr::vector<vxNetTeilstrecke::RValuePoints::Neighbour>& neighbours, Sink& sink) {
  AddBits(sink, section.getHoehenkorrektur());
  AddHandedValues(sink, section);
  AddDimension(sink, section.getDimension());
  for (vxNetBauteil* component : section.getBauteile()) {
    AddDimension(sink, component->getDimension());
    AddBits(sink, component->getDruckverlust().flow);
  }
  for (const vxNetTeilstrecke::RValuePoints::Neighbour& other : neighbours) {
    AddDimension(sink, other.component->getDimension());
    if (other.section) AddHandedValues(sink, *other.section);
  }
}

// Keeps what the section's calculation read and handed on in the record.
void KeepCalculationInputs(const vxNetTeilstrecke& section, vxNetTeilstrecke::RValuePoints& known) {
  // The record's list keeps its room from one calculation to the next.
  known.calculatedWith.resize(std::max(known.calculatedWith.capacity(), kInputsReserved));
  InputsWriter writer{known.calculatedWith};
  VisitCalculationInputs(section, ForeignNeighbours(section, known), writer);
  writer.finish();
}

// Whether the section's calculation would read and hand on what the record kept.
bool SameCalculationInputs(const vxNetTeilstrecke& section, vxNetTeilstrecke::RValuePoints& known) {
  InputsComparer comparer{known.calculatedWith.data(), known.calculatedWith.data() + known.calculatedWith.size()};
  VisitCalculationInputs(section, ForeignNeighbours(section, known), comparer);
  return comparer.same && comparer.next == comparer.end;
}

// The first offered DN of the table.
bool MinTableDn(const DimTabClass* table, int32_t& dn) {
  if (!table) return false;
  for (const SDim* entry = table->GetFirst(); entry; entry = entry->next)
    if (entry->flags & kOfferedEntry) {
      dn = entry->DN;
      return true;
    }
  return false;
}

// The next offered DN above dn; the walk starts behind the table's first entry.
bool NextTableDn(const DimTabClass* table, int32_t& dn) {
  if (!table || !table->GetFirst()) return false;
  for (const SDim* entry = table->GetFirst()->next; entry; entry = entry->next)
    if ((entry->flags & kOfferedEntry) && entry->DN > dn) {
      dn = entry->DN;
      return true;
    }
  return false;
}

bool IsOfferedDn(const DimTabClass* table, int32_t dn) {
  if (!table) return false;
  for (const SDim* entry = table->GetFirst(); entry; entry = entry->next)
    if (entry->DN == dn) return (entry->flags & kOfferedEntry) != 0;
  return false;
}

}  // namespace

TwRohr* vxNetTeilstrecke::firstRohr() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (auto* pipe = dynamic_cast<TwRohr*>(m_bauteile[i])) return pipe;
  return nullptr;
}

DimTabClass* vxNetTeilstrecke::pipeTableOf(TwRohr* pipe) {
  if (!pipe) return nullptr;
  return pipe->getDimTab() ? pipe->getDimTab() : pipe->findDimTab();
}

DimTabClass* vxNetTeilstrecke::getPipeTable() const { return pipeTableOf(firstRohr()); }

void vxNetTeilstrecke::reportDimensionError(const CString& message) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return;
  const vxNetContainer* net = GetNetContainer();
  ReportTo(reports, kReportError, kLevelFirst, Translate(L"Fehlerhafte Dimensionierung"), message,
           {.installation = net ? net->getCurrentAnlage() : nullptr, .section = this}, true);
}

int vxNetTeilstrecke::resetDimensions() {
  m_dimension.set = false;
  m_dimension.DN = 0;
  CString message;
  int result = 1;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    const int fitted = m_bauteile[i]->fitDimension();
    if (IsDimensionSuccess(fitted)) continue;
    result = 0;
    message = Translate(L"Fehler beim Zurücksetzen der Dimensionen:") + L"\n " + DimensionResultText(fitted);
  }
  if (!message.IsEmpty()) reportDimensionError(message);
  return result;
}

int vxNetTeilstrecke::increaseDimension() {
  const C1988Config* settings = GetModuleSettings();
  if (m_dimension.set) return 0;
  if (settings && m_dimension.hasInliner() && m_dimension.DN >= settings->inlinerMaxDn) return 0;
  // The section grows as a whole or not at all: when a component cannot take the next size, those
  // before it go back to the sizes they had (a pipe's table entry follows its DN again).
  struct Size {
    int32_t dn;
    double inner, outer;
  };
  thread_local std::vector<Size> before;
  before.clear();
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    const CRohrDimension& own = m_bauteile[i]->getDimension();
    before.push_back({own.DN, own.innerDiameter, own.outerDiameter});
    const int enlarged = m_bauteile[i]->increaseDimension();
    if (IsDimensionSuccess(enlarged)) continue;
    for (INT_PTR j = 0; j < i; ++j) {
      CRohrDimension& grown = m_bauteile[j]->getDimension();
      const Size& was = before[static_cast<size_t>(j)];
      if (grown.DN == was.dn && grown.innerDiameter == was.inner && grown.outerDiameter == was.outer) continue;
      grown.DN = was.dn;
      grown.innerDiameter = was.inner;
      grown.outerDiameter = was.outer;
      if (m_bauteile[j]->isRohr()) m_bauteile[j]->getConnectionDimension(nullptr);
    }
    const CString head = Translate(L"- Fehler beim Vergrößern der Dimensionen") + L"\n ";
    if (enlarged == -3) {
      // The largest DN is reached: one warning per section (equal reports merge).
      if (vxReportUtil* reports = GetCurrentNetReports()) {
        const vxNetContainer* net = GetNetContainer();
        ReportTo(reports, kReportWarning, kLevelFirst, Translate(L"Fehlerhafte Dimensionierung"),
                 head + DimensionResultText(-3),
                 {.installation = net ? net->getCurrentAnlage() : nullptr, .section = this}, true);
      }
    } else {
      reportDimensionError(head + DimensionResultText(enlarged == -4 || enlarged == -2 ? enlarged : 0));
    }
    return 0;
  }
  return 1;
}

int vxNetTeilstrecke::clearDimensionFlag() {
  m_dimension.set = false;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->getDimension().set = false;
  return static_cast<int>(m_bauteile.GetSize());
}

int vxNetTeilstrecke::setStartDn(int32_t dn) {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    CRohrDimension& own = m_bauteile[i]->getDimension();
    own.DN = dn;
    own.set = false;
    m_bauteile[i]->fitDimension();
  }
  clearDimensionFlag();
  return 1;
}

int vxNetTeilstrecke::updateComponentDimensions() {
  bool pipeMet = false;
  CString message;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    const int assigned = component->assignDimension();
    if (!pipeMet && component->isRohr()) {
      m_dimension.assign(component->getDimension());
      pipeMet = true;
    }
    if (assigned < 0 && message.IsEmpty())
      message =
          Translate(L"Geforderte Nennweite nicht vorhanden.") + L"\n " + Translate(L"Abhilfe: Rohrtabellen prüfen");
  }
  if (!message.IsEmpty()) reportDimensionError(message);
  return 1;
}

bool vxNetTeilstrecke::isDimensionAvailable(int32_t dn) const {
  const DimTabClass* table = getPipeTable();
  if (!table) return false;
  for (const SDim* entry = table->GetFirst(); entry; entry = entry->next)
    if (entry->DN == dn) return true;
  return false;
}

bool vxNetTeilstrecke::getMinTableDn(int32_t& dn) const { return MinTableDn(getPipeTable(), dn); }

bool vxNetTeilstrecke::getNextTableDn(int32_t& dn) const { return NextTableDn(getPipeTable(), dn); }

CString vxNetTeilstrecke::getDnListText() const {
  const DimTabClass* table = getPipeTable();
  CString text;
  if (!table) return text;
  for (const SDim* entry = table->GetFirst(); entry; entry = entry->next) {
    text += L"|";
    text += vxUnits::base2TargetStringLabeled(entry->DN, usNormDurchmesser_DN());
    if (!(entry->flags & kOfferedEntry)) text += L"*";
  }
  return text;
}

bool vxNetTeilstrecke::assignDn(int32_t dn, bool check) {
  if (check && !isDimensionAvailable(dn)) return false;
  m_dimension.DN = dn;
  m_dimension.set = false;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->getDimension().assign(m_dimension);
  updateComponentDimensions();
  return true;
}

bool vxNetTeilstrecke::setDimension(int32_t dn, bool check) {
  if (check && !isDimensionAvailable(dn)) return false;
  int32_t minDn = -1, maxDn = -1;
  getDimensionLimits(&minDn, &maxDn, nullptr);
  const wchar_t* refusal = nullptr;
  if (dn > 0 && minDn > 0 && dn < minDn)
    refusal =
        L"Teilstrecke %ld:\nDie gewünschte Dimension ist nicht zulässig\n(z.B. wegen angeschlossener Hydranten "
        L"oder Mindest-Anschlussdimensionen).";
  else if (dn > 0 && maxDn > 0 && dn > maxDn)
    refusal = L"Teilstrecke %ld:\nDie gewünschte Dimension ist nicht zulässig(z.B. wegen maximaler zul. Nennweite).";
  if (refusal) {
    CString text;
    text.Format(Translate(refusal), static_cast<long>(getNumber()));
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  m_dimension.DN = dn;
  m_dimension.set = true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->getDimension().assign(m_dimension);
  return true;
}

bool vxNetTeilstrecke::getVelocityLimit(float& limit) const {
  return velocityLimitWith(m_values.maxVelocity > 0.0f ? nullptr : firstRohr(), limit);
}

bool vxNetTeilstrecke::velocityLimitWith(const TwRohr* pipe, float& limit) const {
  if (m_values.maxVelocity > 0.0f) {
    limit = m_values.maxVelocity;
    return true;
  }
  limit = kNoVelocityLimit;
  const C1988Config* settings = GetModuleSettings();
  if (!pipe || !settings) return false;
  const vxNetBauteil* first = m_bauteile.GetSize() > 0 ? m_bauteile[0] : nullptr;
  const bool houseConnectionLine =
      first && first->getTypeCode() == BT_HAUSANSCHLUSS && first->getSubType() == TwHausanschluss::kOhneZaehler;
  double chosen = kNoVelocityLimit;
  switch (settings->calculationStandard) {
    case kStdDin1988_3:
    case kStdVewin:
    case kStdSnip:
    case kStdDin1988_300: {
      if (houseConnectionLine) {
        chosen = settings->vmaxHouseConnection;
      } else if (pipe->isPolyline()) {
        chosen = settings->vmaxFlexible;
      } else if (m_partialFlows.hasContinuousFlow()) {
        chosen = settings->vmaxContinuousFlow;
      } else {
        double largestZeta = 0.0;
        for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
          vxNetBauteil* component = m_bauteile[i];
          if (IsValveLike(component->getTypeCode()))
            largestZeta = std::fmax(largestZeta, component->getDruckverlust().zeta);
        }
        chosen = largestZeta >= kValveZetaLimit ? settings->vmaxConsumerHighZeta : settings->vmaxConsumerLowZeta;
      }
      break;
    }
    case kStdSvgwW3:
    case kStdUpc2015:
    case kStdIpc2015:
    case kStdUpc2018:
    case kStdIpc2018:
      if (houseConnectionLine)
        chosen =
            m_partialFlows.sumLoeschwasserCount() > 0 ? settings->vmaxConsumerLowZeta : settings->vmaxHouseConnection;
      else
        chosen = m_behindVerteiler ? settings->vmaxFlexible : settings->vmaxConsumerHighZeta;
      break;
    default: break;
  }
  limit = static_cast<float>(chosen);
  return true;
}

const std::array<vxNetBauteil*, vxNetTeilstrecke::kMinDnAsked>& vxNetTeilstrecke::getMinDnAsked() const {
  static_assert(kMinDnAsked == kSuccessorsAsked + 1, "the successors' consumers and the own net end");
  const uint32_t scope = FixedGeometryScope::current();
  if (scope != 0 && m_minDnScope == scope) return m_minDnAsked;
  m_minDnAsked.fill(nullptr);
  for (INT_PTR i = 0; i < m_nachfolger.GetSize() && i < kSuccessorsAsked; ++i)
    if (m_nachfolger[i]) m_minDnAsked[size_t(i)] = m_nachfolger[i]->findBauteilByType(BT_VERBRAUCHER);
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]->isNetEnd()) {
      m_minDnAsked[kSuccessorsAsked] = m_bauteile[i];
      break;
    }
  m_minDnScope = scope;
  return m_minDnAsked;
}

bool vxNetTeilstrecke::getDimensionLimits(int32_t* minDn, int32_t* maxDn, float* velocityLimit) const {
  const C1988Config* settings = GetModuleSettings();
  const bool inliner = settings && m_dimension.hasInliner();
  if (minDn) {
    int32_t minimum = -1;
    // The components are found once in a scope; their answers are asked each time.
    if (m_ringFlag == 0)
      for (vxNetBauteil* component : getMinDnAsked()) {
        int32_t answer = -1;
        if (component && component->queryValue(kQueryMinConnectionDn, &answer, 0) && answer > minimum) minimum = answer;
      }
    if (inliner) minimum = settings->inlinerMinDn;
    *minDn = minimum;
  }
  if (maxDn) *maxDn = inliner ? settings->inlinerMaxDn : -1;
  return velocityLimit ? getVelocityLimit(*velocityLimit) : true;
}

// Sizes by the target friction gradient from the start DN up to the maximum DN, then the velocity.
bool vxNetTeilstrecke::sizeByRValue(int32_t startDn, int32_t maxDn, double targetR, bool keepFirst,
                                    RValuePoints* known) {
  // The section's components, its first pipe and its table stay while it is sized: a record
  // keeps what it found of them. With known points, a DN is tried without calculating the section
  // when its pipes can tell their friction at a DN: all of them (up to the first component not
  // calculated by its DN alone) of the pipe class itself, whose calculation they answer for.
  if (known && !known->shapeFound) {
    known->firstPipe = firstRohr();
    known->byDnAlone = true;
    known->pipesAnswer = true;
    for (INT_PTR i = 0; known->byDnAlone && i < m_bauteile.GetSize(); ++i) {
      const vxNetBauteil& component = *m_bauteile[i];
      if (!CalculatedByDnAlone(component)) known->byDnAlone = false;
      if (component.isRohr() && typeid(component) != typeid(TwRohr)) known->pipesAnswer = false;
    }
    known->length = getLength();
    known->shapeFound = true;
  }
  TwRohr* const pipe = m_dimension.set ? nullptr : known ? known->firstPipe : firstRohr();
  if (!pipe) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->getDimension().assign(m_dimension);
    calculateComponents();
    return false;
  }
  const double length = known ? known->length : getLength();
  if (known && m_zirkErgebnis) known = nullptr;
  // No inliner either.
  const bool askPipes = known && !m_dimension.getInliner() && known->pipesAnswer;
  if (known && !known->byDnAlone) known = nullptr;
  // Sized before within the same bounds for a target that walks the same way over points known
  // then: the walk would find the same points and keep the same DN, and with what the section's
  // calculation reads unchanged nothing would be calculated. The sizing would change nothing.
  if (known && known->lastWalk.valid) {
    const RValuePoints::Walk& walk = known->lastWalk;
    if (walk.startDn == startDn && walk.maxDn == maxDn && walk.keepFirst == keepFirst && targetR >= walk.low &&
        targetR < walk.high && known->calculatedDn == walk.dn && m_dimension.DN == walk.dn &&
        SameCalculationInputs(*this, *known))
      return walk.result;
  }
  const DimTabClass* const pipeTable = pipeTableOf(pipe);
  const DimTabClass* table = known ? pipeTable : nullptr;
  // The section as last calculated by this sizing.
  RValuePoint last;
  bool calculated = false;
  // The velocity limit as the section is now: it reads the components' zetas, which change only
  // when the section is calculated.
  float limitNow = kNoVelocityLimit;
  bool limitKnown = false;
  const auto currentLimit = [&] {
    if (!limitKnown) {
      limitNow = kNoVelocityLimit;
      velocityLimitWith(pipe, limitNow);
      limitKnown = true;
    }
    return limitNow;
  };
  const auto find = [&](int32_t dn) -> const RValuePoint* {
    if (known)
      for (const RValuePoint& point : *known)
        if (point.dn == dn) return &point;
    return nullptr;
  };
  // What the pipes' trials read besides the DN, as the section is now: read again after each
  // calculation.
  TwRohr::FrictionInputs pipeInputs[kPipesPrepared];
  bool pipeInputsRead = false;
  // Whether every point the walk took is one of the known points.
  bool walkKnown = known != nullptr;
  const auto calculateAt = [&](int32_t dn) {
    walkKnown = false;
    assignDn(dn, false);
    calculateComponents();
    last.dn = dn;
    last.r = RValue(*this, length);
    last.velocity = m_druckverlust.velocity;
    limitKnown = false;
    pipeInputsRead = false;
    last.limit = currentLimit();
    calculated = true;
    if (known && !find(dn) && IsOfferedDn(table, dn)) {
      if (known->empty()) known->reserve(kPointsReserved);
      known->push_back(last);
    }
    return last;
  };
  // The values at `dn` as calculating the section would find them, leaving it as it is: only the
  // pipes have a friction loss, and they are asked for it; the other components keep theirs.
  RValuePoint tried;
  bool triedAny = false;
  const auto tryAt = [&](int32_t dn) {
    if (!pipeInputsRead) {
      size_t pipes = 0;
      for (INT_PTR i = 0; i < m_bauteile.GetSize() && pipes < kPipesPrepared; ++i)
        if (m_bauteile[i]->isRohr()) pipeInputs[pipes++] = static_cast<TwRohr*>(m_bauteile[i])->frictionInputs();
      pipeInputsRead = true;
    }
    float friction = 0.0f, velocity = 0.0f;
    size_t pipes = 0;
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
      vxNetBauteil* component = m_bauteile[i];
      if (component->isRohr()) {
        float own = 0.0f, speed = 0.0f;
        TwRohr* const trialPipe = static_cast<TwRohr*>(component);
        const bool found = pipes < kPipesPrepared ? trialPipe->frictionAtDn(dn, pipeInputs[pipes], speed, own)
                                                  : trialPipe->frictionAtDn(dn, speed, own);
        ++pipes;
        if (!found) return false;
        velocity = FiniteLoss(speed);
        friction += FiniteLoss(own);
      } else {
        friction += FiniteLoss(component->getDruckverlust().frictionLoss);
      }
    }
    triedAny = true;
    tried.dn = dn;
    tried.r = length > 0.0 ? friction / length : 0.0;
    tried.velocity = velocity;
    tried.limit = currentLimit();
    if (!find(dn) && IsOfferedDn(table, dn)) {
      if (known->empty()) known->reserve(kPointsReserved);
      known->push_back(tried);
    } else {
      walkKnown = false;
    }
    return true;
  };
  // The values at `dn`. Without known points every step calculates the section, as a calculation
  // may depend on the one before; with them a known DN is not calculated again.
  const auto at = [&](int32_t dn) {
    if (calculated && last.dn == dn) return last;
    if (const RValuePoint* point = find(dn)) return *point;
    if (triedAny && tried.dn == dn) {
      walkKnown = false;
      return tried;
    }
    if (askPipes && tryAt(dn)) return tried;
    return calculateAt(dn);
  };
  // The section ends calculated at the DN it keeps: calculated again unless its last calculation
  // was at that DN and found what it would find now. The buffer is kept between calls, so that no
  // call allocates.
  const auto keptSince = [&](int32_t dn) {
    return known && known->calculatedDn == dn && m_dimension.DN == dn && SameCalculationInputs(*this, *known);
  };
  // The targets that walk the same way as this one: at least `low`, below `high`.
  double low = 0.0, high = HUGE_VAL;
  const auto keep = [&](int32_t dn, bool result) {
    if (known) {
      RValuePoints::Walk& walk = known->lastWalk;
      walk.valid = walkKnown && targetR >= 0.0;
      walk.startDn = startDn;
      walk.maxDn = maxDn;
      walk.keepFirst = keepFirst;
      walk.low = low;
      walk.high = high;
      walk.dn = dn;
      walk.result = result;
    }
    if (calculated ? last.dn != dn : !keptSince(dn)) calculateAt(dn);
    if (!calculated || !known) return;
    known->calculatedDn = dn;
    KeepCalculationInputs(*this, *known);
  };

  int32_t dn = startDn;
  int32_t tableMin = 0;
  if (MinTableDn(pipeTable, tableMin) && tableMin > 0 && tableMin > dn) dn = tableMin;
  int32_t previous = dn;
  if (targetR >= 0.0) {
    // Each pass steps to a larger DN of the table, so the loop ends at its last entry.
    for (;;) {
      const RValuePoint here = at(dn);
      if (maxDn > 0 && dn >= maxDn) break;
      if (here.r <= targetR) {
        // Targets from this gradient on stop here too.
        low = here.r;
        if (!keepFirst) {
          // The DN whose gradient lies nearer the target; the previous one on a tie. The nearer
          // one stays for targets down to this gradient, the previous one for higher targets.
          const RValuePoint before = previous == dn && !known ? calculateAt(dn) : at(previous);
          if (std::fabs(here.r - targetR) < std::fabs(before.r - targetR)) {
            at(dn);
            high = std::min(high, std::nextafter(targetR, HUGE_VAL));
          } else {
            dn = previous;
            low = targetR;
          }
        }
        break;
      }
      // Targets below this gradient pass this DN too.
      if (here.r < high) high = here.r;
      previous = dn;
      if (!NextTableDn(pipeTable, dn)) break;
    }
    const RValuePoint here = at(dn);
    if (std::fabs(here.velocity) <= here.limit || here.limit <= 0.0f) {
      keep(dn, true);
      return true;
    }
  }
  // The velocity check: the first DN whose velocity's magnitude stays below the limit.
  for (;;) {
    const RValuePoint here = at(dn);
    if (std::fabs(here.velocity) < here.limit) {
      keep(dn, true);
      return true;
    }
    if (!NextTableDn(pipeTable, dn)) {
      keep(dn, false);
      return false;
    }
  }
}
