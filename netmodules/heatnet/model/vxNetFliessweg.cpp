// The heating flow path: its sections, searches, kinds, sums, demand and pumps.
#include "netmodel/vxNetFliessweg.h"

#include "netmodel/HzModelSettings.h"

#include <algorithm>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/PointerLists.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetIterator.h"

vxNetFliessweg::~vxNetFliessweg() {
  m_sections.RemoveAll();
  m_ends.RemoveAll();
  m_decouplers.RemoveAll();
  m_bypasses.RemoveAll();
  m_abgleiche.RemoveAll();
  m_pumps.RemoveAll();
}

vxNetTeilstrecke* vxNetFliessweg::firstTeilstrecke() {
  m_cursor = 0;
  return m_sections.IsEmpty() ? nullptr : m_sections[0];
}

vxNetTeilstrecke* vxNetFliessweg::nextTeilstrecke() { return NextAtCursor(m_sections, m_cursor); }

vxNetTeilstrecke* vxNetFliessweg::lastTeilstrecke() {
  m_cursor = static_cast<int32_t>(m_sections.GetSize()) - 1;
  return m_cursor >= 0 ? m_sections[m_cursor] : nullptr;
}

bool vxNetFliessweg::containsTeilstrecke(const vxNetTeilstrecke* section) const {
  return HoldsItem(m_sections, section);
}

bool vxNetFliessweg::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->containsBauteil(component)) return true;
  return false;
}

vxNetBauteil* vxNetFliessweg::findBauteilByType(int32_t typeCode) const {
  for (INT_PTR i = m_sections.GetSize(); i-- > 0;)
    if (vxNetBauteil* c = m_sections[i]->findBauteilByType(typeCode)) return c;
  return nullptr;
}

vxNetBauteil* vxNetFliessweg::findPump() const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (vxNetBauteil* pump = m_sections[i]->findPumpFor()) return pump;
  return nullptr;
}

bool vxNetFliessweg::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]->findBauteilByNumber(number, component)) return true;
  return false;
}

int32_t vxNetFliessweg::countPumps() const {
  int32_t count = 0;
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    for (vxNetBauteil* c : m_sections[i]->getBauteile())
      if (c->getTypeCode() == HZ_PUMPE) ++count;
  return count;
}

bool vxNetFliessweg::firstEndIs(bool withDecoupler) const {
  if (m_ends.IsEmpty()) return false;
  const vxNetBauteil* end = m_ends[0];
  return end->getTypeCode() == HZ_HEIZKOERPER || end->getTypeCode() == HZ_STRANGAUSGANG || end->isHeatExchanger() ||
         (withDecoupler && end->isHydraulicDecoupler()) || end->getSubType() == 30308;
}

bool vxNetFliessweg::isConsumerPath() const { return firstEndIs(true); }
bool vxNetFliessweg::endsAtConsumer() const { return firstEndIs(false); }

bool vxNetFliessweg::isMixingOutletPath() const {
  if (m_ends.IsEmpty()) return false;
  const vxNetBauteil* end = m_ends[0];
  if (end->getTypeCode() != HZ_STRANGAUSGANG || (end->getSubType() != 30301 && end->getSubType() != 30302))
    return false;
  return findBauteilByType(HZ_DREIWEGEARMATUR) && !findBauteilByType(HZ_ENTHALPIEUEBERTRAGER) &&
         !findBauteilByType(HZ_ANBINDEVERTEILER);
}

bool vxNetFliessweg::sumSections(int32_t key) {
  std::fill(std::begin(m_sums), std::end(m_sums), 0.0f);
  const bool consumer = isConsumerPath();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    const vxNetTeilstrecke* s = m_sections[i];
    if (key >= 0 && s->getControlLevel() != key) continue;
    const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
    m_sums[kLength] += r.length;
    if (!consumer) continue;
    // The record's losses in its order (pipe friction, component zeta, fitting zeta, setting, kv,
    // control valve, fixed) and the gain, as places 1, 2, 3, 7, 5, 6, 4 and 8.
    const float values[8] = {r.pipeFrictionLoss, r.componentZetaLoss, r.fittingZetaLoss, r.settingLoss,
                             r.kvLoss,           r.controlValveLoss,  r.fixedLoss,       r.pressureGain};
    constexpr int kPlace[8] = {1, 2, 3, 7, 5, 6, 4, 8};
    for (int v = 0; v < 8; ++v) m_sums[kPlace[v]] += values[v];
  }
  return consumer;
}

void vxNetFliessweg::getDemand(HzFlux::HzPartialFlux& demand) const {
  demand = HzFlux::HzPartialFlux();
  const bool mixing = isMixingOutletPath();
  for (INT_PTR i = 0; i < m_ends.GetSize(); ++i) {
    HzFlux::HzPartialFlux part;
    if (!m_ends[i]->getPartialFlux(part)) continue;
    if (mixing) part.kind = 3;
    demand.kind = part.kind;
    demand.consumerCount += part.consumerCount;
    demand.heatFlow100 += part.heatFlow100;
    demand.massFlow100 = std::max(demand.massFlow100, part.massFlow100);
    demand.maxMassFlow = std::max(demand.maxMassFlow, part.maxMassFlow);
    demand.maxHeatFlow += part.heatFlow100;
  }
  demand.heatFlowGlz = demand.heatFlow100;
  demand.massFlowGlz = demand.massFlow100;
}

namespace {

int32_t PumpFlowCount(const vxNetBauteil* pump) {
  const vxNetTeilstrecke* section = pump->getPumpTeilstrecke();
  return section ? section->getFlowCount() : 0;
}

void AddOnce(vxNetBauteilArray& list, vxNetBauteil* pump) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == pump) return;
  list.Add(pump);
}

}  // namespace

void vxNetFliessweg::collectPumps() {
  m_pumps.RemoveAll();
  if (!isConsumerPath()) return;
  vxNetBauteilArray supply, back;
  CHzFliesswegTeilstrecken parts(this);
  vxNetTeilstreckenIterator& s = parts.getSupply();
  for (vxNetTeilstrecke* t = s.first(); t; t = s.next())
    if (vxNetBauteil* pump = t->findPumpFor()) AddOnce(supply, pump);
  vxNetTeilstreckenIterator& r = parts.getReturn();
  for (vxNetTeilstrecke* t = r.last(); t; t = r.next(false))
    if (vxNetBauteil* pump = t->findPumpFor()) AddOnce(back, pump);
  if (supply.IsEmpty() || back.IsEmpty()) {
    const vxNetBauteilArray& only = supply.IsEmpty() ? back : supply;
    for (vxNetBauteil* pump : only) m_pumps.Add(pump);
    return;
  }
  INT_PTR a = 0, b = 0;
  while (a < supply.GetSize() && b < back.GetSize()) {
    const int32_t c = std::min(PumpFlowCount(supply[a]), PumpFlowCount(back[b]));
    // A side whose current pump has more flows than c hands its pumps over while the next one
    // has at least c.
    for (auto [list, index] : {std::pair{&supply, &a}, std::pair{&back, &b}}) {
      while (*index + 1 < list->GetSize() && PumpFlowCount((*list)[*index]) > c &&
             PumpFlowCount((*list)[*index + 1]) >= c) {
        AddOnce(m_pumps, (*list)[*index]);
        ++*index;
      }
    }
    vxNetBauteil* first = supply[a];
    vxNetBauteil* second = back[b];
    if (PumpFlowCount(second) > PumpFlowCount(first)) std::swap(first, second);
    AddOnce(m_pumps, first);
    AddOnce(m_pumps, second);
    ++a;
    ++b;
  }
  for (; a < supply.GetSize(); ++a) AddOnce(m_pumps, supply[a]);
  for (; b < back.GetSize(); ++b) AddOnce(m_pumps, back[b]);
}

vxNetBauteil* vxNetFliessweg::firstPumpWithoutSetting() const {
  for (vxNetBauteil* pump : m_pumps)
    if (!pump->hasOperatingSetting()) return pump;
  return nullptr;
}

void vxNetFliessweg::selectInDrawing() {
  CADWrapper* cad = CadInterface::Get();
  for (vxNetTeilstrecke* s : m_sections)
    for (vxNetBauteil* c : s->getBauteile()) c->setVisited(false);
  CStringArray ids;
  for (vxNetTeilstrecke* s : m_sections)
    for (vxNetBauteil* c : s->getBauteile()) {
      if (c->isVisited() || c->getId().IsEmpty()) continue;
      c->setVisited(true);
      ids.Add(c->getId());
    }
  if (cad) cad->selectObjectsInView(GetHzViewZoomFlag(), ids);
}

bool vxNetFliessweg::getExtents(vxBaseExtents& box) const {
  for (const vxNetTeilstrecke* s : m_sections) s->addToExtents(box);
  return true;
}

void vxNetFliessweg::collectElementIds(ReportElementIds& ids) const {
  for (const vxNetTeilstrecke* s : m_sections) ids.AddRun(s->getElementIds());
}
