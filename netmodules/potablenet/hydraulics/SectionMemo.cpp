// Kept section calculations: a full pass over the sections calculates again only the sections whose
// inputs (the section's own values, its components' flows, dimensions and states, the settings)
// or results changed since their last calculation. Kept only for sections of pipes, tees and
// consumers, whose calculation reads nothing else: the structure of the network stays within a
// FixedGeometryScope, outside one nothing is kept.
#include "SectionMemo.h"

#include <bit>
#include <cfloat>
#include <typeinfo>

#include <PipeTab/DimTab.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/FittingServices.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/ZetaReferenz.h"

namespace {

constexpr int kLoweredOperationCase = 3;  // the lowered-temperature stages keep results apart
constexpr size_t kHandOversPerTee = 2;    // a tee hands its zeta to two sections at most

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool Same(const CDruckverlust& a, const CDruckverlust& b) {
  return Same(a.velocity, b.velocity) && Same(a.zeta, b.zeta) && Same(a.apparatusLoss1, b.apparatusLoss1) &&
         Same(a.apparatusLoss2, b.apparatusLoss2) && Same(a.zetaLoss, b.zetaLoss) &&
         Same(a.frictionLoss, b.frictionLoss) && Same(a.pumpPressure, b.pumpPressure) && Same(a.flow, b.flow) &&
         a.flag == b.flag;
}

bool Same(const CZetaWert& a, const CZetaWert& b) {
  return Same(a.entered, b.entered) && Same(a.determined, b.determined) && a.source == b.source;
}

SectionCalculationMemo::Dimension DimensionOf(const CRohrDimension& d) {
  return {d.set, d.DN, d.innerDiameter, d.outerDiameter, d.roughness};
}

// The dimension as kept, without an inliner record (whose area would count).
bool Same(const CRohrDimension& d, const SectionCalculationMemo::Dimension& kept) {
  return d.set == kept.set && d.DN == kept.dn && Same(d.innerDiameter, kept.inner) &&
         Same(d.outerDiameter, kept.outer) && Same(d.roughness, kept.roughness) && !d.getInliner();
}

// The components whose calculation reads only what is kept of them: pipes without circulation
// results, tees, and consumers (which calculate nothing of their own).
enum class Kind { kOther, kPipe, kTee, kConsumer };

Kind KindOf(vxNetBauteil& component) {
  if (component.hasCopySource() || component.getZirkErgebnis() || component.getDimension().getInliner())
    return Kind::kOther;
  const std::type_info& type = typeid(component);
  if (type == typeid(TwRohr)) return Kind::kPipe;
  if (type == typeid(TwTStueck)) return Kind::kTee;
  if (type == typeid(TwVerbraucher)) return Kind::kConsumer;
  return Kind::kOther;
}

int32_t DirectionAt(const vxNetBauteil& component, int index) {
  const vxNetAnschluss* connection = component.getAnschlussAt(index);
  return connection ? connection->flowDirection : -2;
}

// Whether the section's first pipe table names its zeta table: a tee asks for it, and a missing
// one is reported at each asking.
bool NamesZetaTable(const vxNetBauteilArray& components) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (const auto* pipe = dynamic_cast<const TwRohr*>(components[i]))
      if (const DimTabClass* table = pipe->getDimTab()) return !table->m_sRefTab1.IsEmpty();
  return false;
}

INT_PTR ReportCount() {
  const vxReportUtil* reports = GetCurrentNetReports();
  return reports ? reports->GetSize() : 0;
}

SectionCalculationMemo::Settings ReadSettings() {
  SectionCalculationMemo::Settings s;
  const C1988Config* settings = GetModuleSettings();
  s.settings = settings;
  s.net = GetNetContainer();
  s.reports = GetCurrentNetReports();
  CADWrapper* cad = CadInterface::Get();
  s.cad = cad;
  s.unit = cad ? cad->getDrawingUnit(false) : 1.0;
  const CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  s.tables = tables;
  s.tableMode = tables ? tables->getMode() : 0;
  s.tablesEnabled = tables && tables->isEnabled();
  s.scope = FixedGeometryScope::current();
  s.calculationCase = GetCalculationCase();
  s.frictionMethod = GetFrictionMethod();
  s.referenceGeneration = GetZetaReferenz().generation();
  s.inliners = AreInlinerPipesAllowed();
  if (settings) {
    s.standard = settings->calculationStandard;
    s.lumpSum = settings->lumpSumSharePercent;
    s.drawingType = settings->drawingType;
    s.manufacturerZeta = settings->manufacturerZeta;
    s.sized = settings->networkState >= 1;
    s.heightFactorOn = settings->heightFactorOn != 0;
    s.lengthFactor = settings->lengthFactor;
    s.heightFactor = settings->heightFactor;
    s.cold = settings->coldWaterTemperature;
    s.hot = settings->hotWaterTemperature;
    s.circulationDrop = settings->circulationDrop;
    s.coldCirculation = settings->coldCirculationTemperature;
    s.coldCirculationDrop = settings->coldCirculationDrop;
  }
  return s;
}

}  // namespace

void SectionCalculationMemo::beginPass(std::initializer_list<const vxNetTeilstreckeArray*> lists, size_t components) {
  const Settings now = ReadSettings();
  if (!(now == m_settings) || now.scope == 0) {
    m_settings = now;
    ++m_pass;
    // The lists keep their room, made again without asking the system for memory.
    for (std::vector<Section>& list : m_sections) list.clear();
    m_components.clear();
    m_tees.clear();
    m_handOvers.clear();
  }
  // The US codes hand reference lengths over, Hazen-Williams reports a missing coefficient at each
  // calculation and the material tables read the neighbours' pipes: those are always calculated.
  m_allowed = now.scope != 0 && now.settings && now.net && !IsUsNorm(now.standard) &&
              now.calculationCase != kLoweredOperationCase && now.frictionMethod != kFrictionHazenWilliams &&
              now.tableMode == 0;
  m_sections.resize(lists.size());
  // Room for every component at once: grown step by step, the records would be moved each time.
  if (m_components.capacity() < components) m_components.reserve(components);
  size_t list = 0;
  for (const vxNetTeilstreckeArray* sections : lists)
    m_sections[list++].resize(static_cast<size_t>(sections->GetSize()));
}

void SectionCalculationMemo::calculate(size_t list, INT_PTR index, vxNetTeilstrecke& section) {
  if (!m_allowed) {
    ++m_calculated;
    section.calculateComponents();
    return;
  }
  Section& kept = m_sections[list][static_cast<size_t>(index)];
  if (kept.pass == m_pass && kept.section == &section && stillHolds(kept, section)) {
    for (uint16_t i = 0; i < kept.components; ++i) {
      const Component& c = m_components[kept.firstComponent + i];
      if (c.consumer) c.component->getDimension().assign(section.getDimension());
    }
    for (uint16_t i = 0; i < kept.handOvers; ++i) {
      const HandOver& h = m_handOvers[kept.firstHandOver + i];
      h.section->setExtraZeta(h.zeta);
    }
    ++m_reused;
    return;
  }
  ++m_calculated;
  Section read;
  read.medium = section.getMedium();
  read.extraZeta = section.getExtraZeta();
  read.extraApparatLossA = section.getExtraApparatLossA();
  read.extraApparatLossB = section.getExtraApparatLossB();
  read.apparatusLoss = section.getSectionValues().apparatusLoss;
  read.extraUsValue = section.getExtraUsValue();
  read.heightCorrection = section.getHoehenkorrektur();
  const INT_PTR reports = ReportCount();
  m_log.clear();
  SetZetaHandOverLog(&m_log);
  section.calculateComponents();
  SetZetaHandOverLog(nullptr);
  kept.pass = 0;
  // What reports something is calculated again each time; so is a section whose medium changed.
  if (ReportCount() != reports || section.getMedium() != read.medium) return;
  keep(kept, section, read);
}

void SectionCalculationMemo::keep(Section& kept, vxNetTeilstrecke& section, const Section& read) {
  const SectionValues& values = section.getSectionValues();
  if (values.bends45 > 0 || values.bends90 > 0 || section.getDimension().getInliner()) return;
  const vxNetBauteilArray& components = section.getBauteile();
  size_t tees = 0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const Kind kind = KindOf(*components[i]);
    if (kind == Kind::kOther) return;
    if (kind == Kind::kTee) {
      if (!components[i]->getRohrSystem()) return;  // it would look at its neighbours' again
      ++tees;
    }
  }
  if (m_log.size() > tees * kHandOversPerTee || (tees > 0 && !NamesZetaTable(components))) return;
  // Room: the section's own while its structure stays, else new room at the end.
  if (kept.section != &section || kept.components != components.GetSize() || kept.tees != tees) {
    kept.section = &section;
    kept.firstComponent = static_cast<uint32_t>(m_components.size());
    kept.components = static_cast<uint16_t>(components.GetSize());
    m_components.resize(m_components.size() + kept.components);
    kept.firstTee = static_cast<uint32_t>(m_tees.size());
    kept.tees = static_cast<uint16_t>(tees);
    m_tees.resize(m_tees.size() + tees);
    kept.firstHandOver = static_cast<uint32_t>(m_handOvers.size());
    m_handOvers.resize(m_handOvers.size() + tees * kHandOversPerTee);
  }
  kept.medium = read.medium;
  kept.extraZeta = read.extraZeta;
  kept.extraApparatLossA = read.extraApparatLossA;
  kept.extraApparatLossB = read.extraApparatLossB;
  kept.apparatusLoss = read.apparatusLoss;
  kept.extraUsValue = read.extraUsValue;
  kept.heightCorrection = read.heightCorrection;
  kept.heightCache = section.getHoehendifferenzCache();
  kept.losses = section.getDruckverlust();
  kept.dimension = DimensionOf(section.getDimension());
  kept.geodetic = section.getGeodaetischerDruck();
  size_t tee = 0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* component = components[i];
    Component& c = m_components[kept.firstComponent + static_cast<size_t>(i)];
    c.component = component;
    c.losses = component->getDruckverlust();
    c.dimension = DimensionOf(component->getDimension());
    c.medium = component->getMedium();
    const Kind kind = KindOf(*component);
    c.pipeTable = kind == Kind::kPipe ? static_cast<TwRohr*>(component)->getDimTab() : nullptr;
    c.consumer = kind == Kind::kConsumer;
    if (kind != Kind::kTee) continue;
    auto* t = static_cast<TwTStueck*>(component);
    Tee& k = m_tees[kept.firstTee + tee++];
    k.tee = t;
    k.pipeSystem = t->getRohrSystem();
    k.zetas = {t->zetaDisjunctBranch,  t->zetaDisjunctTransit,     t->zetaConjunctBranch,
               t->zetaConjunctTransit, t->zetaDisjunctCounterflow, t->zetaConjunctCounterflow};
    for (int j = 0; j < 3; ++j) {
      k.connectionDn[static_cast<size_t>(j)] = t->connectionDims[static_cast<size_t>(j)].DN;
      k.directions[static_cast<size_t>(j)] = DirectionAt(*t, j);
    }
  }
  kept.handOvers = static_cast<uint16_t>(m_log.size());
  for (size_t i = 0; i < m_log.size(); ++i) m_handOvers[kept.firstHandOver + i] = {m_log[i].first, m_log[i].second};
  kept.pass = m_pass;
}

bool SectionCalculationMemo::stillHolds(const Section& kept, vxNetTeilstrecke& section) const {
  const SectionValues& values = section.getSectionValues();
  if (section.getMedium() != kept.medium || !Same(section.getExtraZeta(), kept.extraZeta) ||
      !Same(section.getExtraApparatLossA(), kept.extraApparatLossA) ||
      !Same(section.getExtraApparatLossB(), kept.extraApparatLossB) ||
      !Same(values.apparatusLoss, kept.apparatusLoss) || values.bends45 > 0 || values.bends90 > 0 ||
      !Same(section.getExtraUsValue(), kept.extraUsValue) ||
      !Same(section.getHoehenkorrektur(), kept.heightCorrection) ||
      !Same(section.getHoehendifferenzCache(), kept.heightCache) || !Same(section.getDruckverlust(), kept.losses) ||
      !Same(section.getDimension(), kept.dimension) || !Same(section.getGeodaetischerDruck(), kept.geodetic))
    return false;
  const vxNetBauteilArray& components = section.getBauteile();
  if (components.GetSize() != kept.components) return false;
  for (uint16_t i = 0; i < kept.components; ++i) {
    const Component& c = m_components[kept.firstComponent + i];
    vxNetBauteil* component = components[i];
    // A consumer's dimension is only written (the section's), so others may change it meanwhile.
    if (component != c.component || !Same(component->getDruckverlust(), c.losses) ||
        (!c.consumer && !Same(component->getDimension(), c.dimension)) || component->getMedium() != c.medium ||
        component->getZirkErgebnis() || component->getDimension().getInliner())
      return false;
    if (c.pipeTable && static_cast<const TwRohr*>(component)->getDimTab() != c.pipeTable) return false;
  }
  for (uint16_t i = 0; i < kept.tees; ++i) {
    const Tee& k = m_tees[kept.firstTee + i];
    const TwTStueck& t = *k.tee;
    const std::array<const CZetaWert*, 6> zetas = {&t.zetaDisjunctBranch,      &t.zetaDisjunctTransit,
                                                   &t.zetaConjunctBranch,      &t.zetaConjunctTransit,
                                                   &t.zetaDisjunctCounterflow, &t.zetaConjunctCounterflow};
    if (t.getRohrSystem() != k.pipeSystem) return false;
    for (size_t j = 0; j < zetas.size(); ++j)
      if (!Same(*zetas[j], k.zetas[j])) return false;
    for (int j = 0; j < 3; ++j)
      if (t.connectionDims[static_cast<size_t>(j)].DN != k.connectionDn[static_cast<size_t>(j)] ||
          DirectionAt(t, j) != k.directions[static_cast<size_t>(j)])
        return false;
  }
  return true;
}
