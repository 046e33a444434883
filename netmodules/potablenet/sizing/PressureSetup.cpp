// Pressure set-up of an installation before and during its sizing (pressure stages, inlet and
// static pressures, sub-network inlet pressures, safety valves, pipe pieces, inliners) and the
// result figures, room book and marks gathered after it.
#include "sizing/PressureSetup.h"

#include <algorithm>
#include <vector>

#include <PipeTab/DimTab.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

namespace {

constexpr int32_t kInlinerEintritt = 50403;   // subtype of the inliner entry fitting
constexpr int32_t kInlinerAustritt = 50700;   // subtype of the inliner exit fitting
constexpr double kMillimetre = 0.001;         // m per mm of the pipe tables
constexpr double kCelsiusZero = 273.15;       // K
constexpr int kQueryPressureCalculated = 35;  // a sub-network inlet whose pressure is calculated

vxNetBauteil* LastBauteil(const vxNetTeilstrecke* section) {
  const INT_PTR n = section ? section->getBauteilCount() : 0;
  return n > 0 ? section->getBauteilAt(n - 1) : nullptr;
}

vxNetBauteil* FirstBauteil(const vxNetTeilstrecke* section) {
  return section && section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
}

// A component that divides a flow path into pressure stages.
bool SetsOutletPressure(const vxNetBauteil* component) { return component && component->hasOutletPressure(); }

template <class F>
void ForEachSection(vxNetAnlage& installation, F f) {
  for (vxNetTeilstreckeArray* items : {&installation.getTeilstrecken(), &installation.getRingTeilstrecken()})
    for (INT_PTR i = 0; i < items->GetSize(); ++i)
      if ((*items)[i]) f(*(*items)[i]);
}

template <class F>
void ForEachFliessweg(vxNetAnlage& installation, F f) {
  vxNetFliesswegArray& paths = installation.getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i]) f(*paths[i]);
}

// Outlet pressure of a section from its inlet pressure, geodetic difference and losses (Pa).
double OutletPressure(const vxNetTeilstrecke& section) {
  return section.getStartPressure() - section.getGeodaetischerDruck() -
         section.getDruckverlust().getGesamtDruckverlust();
}

}  // namespace

void SetupFliesswegDruckstufen(vxNetAnlage* installation) {
  if (!installation) return;
  ForEachFliessweg(*installation, [](vxNetFliessweg& path) {
    vxNetBauteilArray& list = path.getBauteilListe();
    list.RemoveAll();
    list.Add(path.getStartBauteil());
    int32_t stage = 0;
    const INT_PTR n = path.getTeilstreckenCount();
    for (INT_PTR i = 0; i < n; ++i) {
      vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      section->setDruckzone(stage);
      vxNetBauteil* last = LastBauteil(section);
      // The path's own end closes the last stage; it opens no new one.
      if (i + 1 < n && SetsOutletPressure(last)) {
        list.Add(last);
        ++stage;
      }
    }
    list.Add(path.getEndBauteil());
    path.setTeilbilanzCount(stage);
  });
}

void setupStatischeDruecke(vxNetAnlage* installation) {
  if (!installation) return;
  ForEachSection(*installation, [](vxNetTeilstrecke& section) {
    section.setStartPressure(0.0);
    section.setStaticStartPressure(0.0);
  });
  ForEachFliessweg(*installation, [](vxNetFliessweg& path) {
    vxNetBauteil* start = path.getStartBauteil();
    for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      section->setOutletPressureSurplus(0.0f);
      if (start && FirstBauteil(section) == start) {
        section->setStartPressure(start->getOutletPressure());
        section->setStaticStartPressure(std::max(section->getStaticStartPressure(), start->getSetOutletPressure()));
      }
      const double outlet = OutletPressure(*section);
      const double staticOutlet = section->getStaticStartPressure() - section->getGeodaetischerDruck();
      vxNetBauteil* last = LastBauteil(section);
      const vxNetTeilstreckeArray& next = section->getNachfolger();
      if (SetsOutletPressure(last)) {
        const double set = last->getSetOutletPressure();
        double excess = outlet - set;
        // A reducer cannot add pressure, a pump cannot take it away.
        if (last->getTypeCode() == BT_DRUCKMINDERER && excess < 0.0) excess = 0.0;
        if (last->getTypeCode() == BT_PUMPE && excess > 0.0) excess = 0.0;
        section->setOutletPressureSurplus(static_cast<float>(excess));
        for (INT_PTR k = 0; k < next.GetSize(); ++k) {
          next[k]->setStartPressure(set);
          next[k]->setStaticStartPressure(set);
        }
      } else {
        for (INT_PTR k = 0; k < next.GetSize(); ++k) {
          vxNetTeilstrecke* following = next[k];
          following->setStartPressure(outlet > 0.0 ? std::max(outlet, following->getStartPressure()) : outlet);
          following->setStaticStartPressure(std::max(staticOutlet, following->getStaticStartPressure()));
        }
      }
      // A riser outlet hands its static pressure on to the sub-network it links.
      auto* outletPart = dynamic_cast<TwStrangausgang*>(last);
      vxNetBauteil* linked = outletPart ? outletPart->getTeilnetzstart() : nullptr;
      vxNetTeilstrecke* linkedSection = linked ? linked->getTeilstrecke() : nullptr;
      if (linkedSection && staticOutlet > linkedSection->getStaticStartPressure())
        linkedSection->setStaticStartPressure(staticOutlet);
    }
  });
}

namespace {

// Depth-first from the section through its following sections (the last first), passing only cold
// sections that carry hot-water units, to the first whose last component is a water heater.
TwWassererwaermer* FindProtectedHeater(const vxNetTeilstrecke* section, std::vector<const vxNetTeilstrecke*>& seen) {
  if (std::find(seen.begin(), seen.end(), section) != seen.end()) return nullptr;
  seen.push_back(section);
  if (auto* heater = dynamic_cast<TwWassererwaermer*>(LastBauteil(section))) return heater;
  const vxNetTeilstreckeArray& next = section->getNachfolger();
  for (INT_PTR k = next.GetSize() - 1; k >= 0; --k) {
    const vxNetTeilstrecke* following = next[k];
    if (!following || !following->isMedium(MEDIUM_KALT) || following->sumUnitCount(PF_WARM) <= 0) continue;
    if (TwWassererwaermer* heater = FindProtectedHeater(following, seen)) return heater;
  }
  return nullptr;
}

}  // namespace

void initializeSafetyValves(vxNetAnlage* installation) {
  if (!installation) return;
  ForEachFliessweg(*installation, [](vxNetFliessweg& path) {
    auto* valve = dynamic_cast<TwAbschluss*>(path.getEndBauteil());
    if (!valve || !valve->isSicherheitsventil()) return;
    valve->setWassererwaermer(nullptr);
    for (INT_PTR i = path.getTeilstreckenCount() - 1; i >= 0; --i) {
      const vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      if (section->sumUnitCount(0) < 1) continue;
      std::vector<const vxNetTeilstrecke*> seen;
      if (TwWassererwaermer* heater = FindProtectedHeater(section, seen)) valve->setWassererwaermer(heater);
      return;
    }
  });
}

void UnifyVirtualPipeDimensions(vxNetAnlage* installation) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!installation || !pool) return;
  CArray<parentAndVirtuals*, parentAndVirtuals*>& parents = pool->getParents();
  for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
    if (!parents[i]) continue;
    const vxNetBauteilArray& pieces = parents[i]->getVirtuals();
    const vxNetBauteil* widest = nullptr;
    for (INT_PTR k = 0; k < pieces.GetSize(); ++k)
      if (pieces[k] && pieces[k]->isRohr() && pieces[k]->getDimension().DN > 0 &&
          (!widest || pieces[k]->getDimension().innerDiameter > widest->getDimension().innerDiameter))
        widest = pieces[k];
    if (!widest) continue;
    const CRohrDimension dimension = widest->getDimension();
    for (INT_PTR k = 0; k < pieces.GetSize(); ++k)
      if (pieces[k] && pieces[k]->isRohr() && pieces[k] != widest) {
        const bool fixed = pieces[k]->getDimension().set;
        pieces[k]->getDimension() = dimension;
        pieces[k]->getDimension().set = fixed;
      }
  }
}

void AssignInlinerDimensions(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  DimTabBufferClass* tables = GetPipeTableBuffer();
  if (!installation || !settings || !settings->inlinerCirculation || !tables) return;
  DimTabClass* table = tables->GetTab(true, settings->inlinerPipeSystem);
  if (!table) table = tables->GetTab(true, CString(L"PE-X Rohr"));
  if (!table) table = tables->GetDefaultStarr();
  const SDim* first = table ? table->GetFirst() : nullptr;
  if (!first) return;
  CRohrDimension inliner;
  inliner.DN = first->DN;
  inliner.innerDiameter = first->di * kMillimetre;
  inliner.outerDiameter = first->da * kMillimetre;

  ForEachFliessweg(*installation, [&inliner](vxNetFliessweg& path) {
    INT_PTR entry = -1;
    for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      const vxNetBauteil* first = FirstBauteil(section);
      if (entry < 0 && first && first->getSubType() == kInlinerEintritt) entry = i;
      const vxNetBauteil* last = LastBauteil(section);
      if (entry < 0 || !last || last->getSubType() != kInlinerAustritt) continue;
      for (INT_PTR k = entry; k <= i; ++k) {
        vxNetTeilstrecke* inside = path.getTeilstreckeAt(k);
        inside->getDimension().setInliner(inliner);
        for (INT_PTR c = 0; c < inside->getBauteilCount(); ++c)
          if (inside->getBauteilAt(c)->isRohr()) inside->getBauteilAt(c)->getDimension().setInliner(inliner);
      }
      entry = -1;
    }
  });
}

void UpdateSubnetInletPressures(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  if (!installation || !net) return;
  int16_t deepest = 0;
  vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getTeilstreckenCount() > 0)
      deepest = std::max(deepest, paths[i]->getTeilstreckeAt(0)->getTeilnetzTiefe());
  for (int16_t depth = deepest; depth >= 0; --depth) {
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      vxNetFliessweg* path = paths[i];
      if (!path || !path->getEndBauteil() || path->getTeilstreckenCount() == 0 ||
          path->getTeilstreckeAt(0)->getTeilnetzTiefe() != depth)
        continue;
      if (auto* outlet = dynamic_cast<TwStrangausgang*>(path->getEndBauteil())) outlet->takeOverLinkedResults();
      path->accumulateSections(false, -1);
      vxNetBauteil* start = path->getStartBauteil();
      if (!start || start->getTypeCode() != BT_STRANGEINGANG ||
          start->queryValue(kQueryPressureCalculated, nullptr, 0) == 0)
        continue;
      const double required = path->getDruckbilanz().getErforderlicherDruck();
      if (required > start->getOutletPressure()) {
        start->setOutletPressure(required);
        // The sections of the linked sub-network are sized again for the raised pressure.
        installation->setCalculationPhase(2);
      }
    }
  }
}

namespace {

// The volume (m³) of the flow path's sections from the end back to the water heater (to the start
// when it has none); each section once.
double VolumeBackToHeater(vxNetFliessweg& path) {
  double volume = 0.0;
  for (INT_PTR i = path.getTeilstreckenCount() - 1; i >= 0; --i) {
    vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
    if (section->findBauteilByType(BT_WASSERERWAERMER)) break;
    volume += section->getLength() * section->getDimension().getFlowArea();
  }
  return volume;
}

}  // namespace

void setupErgebnisse(vxNetAnlage* installation) {
  if (!installation) return;
  using Design = vxNetAnlage::CalculationSummary::DesignValues;
  Design d;
  d.minDn = 32767;
  d.componentCount = static_cast<int32_t>(installation->getBauteile().GetSize());
  ForEachSection(*installation, [&d](vxNetTeilstrecke& section) {
    ++d.sectionCount;
    const vxNetBauteil* first = FirstBauteil(&section);
    const int multiplicity = std::max<int>(1, first ? first->getPieceCount() : 1);
    const double length = multiplicity * static_cast<double>(section.getLength());
    const double volume = length * section.getDimension().getFlowArea();
    if (section.isMedium(MEDIUM_KALT) || section.isMedium(MEDIUM_KALT | MEDIUM_RING)) {
      d.coldLength += static_cast<float>(length);
      d.coldVolume += static_cast<float>(volume);
    } else {
      d.hotLength += static_cast<float>(length);
      d.hotVolume += static_cast<float>(volume);
    }
    const int32_t dn = section.getDimension().DN;
    if (dn > 0) {
      d.maxDn = static_cast<int16_t>(std::max<int32_t>(d.maxDn, dn));
      d.minDn = static_cast<int16_t>(std::min<int32_t>(d.minDn, dn));
    }
  });
  bool anyHeight = false;
  ForEachFliessweg(*installation, [&](vxNetFliessweg& path) {
    ++d.flowPathCount;
    const CDruckbilanz& balance = path.getDruckbilanz();
    d.supplyPressure = std::max(d.supplyPressure, balance.supplyPressure);
    if (path.hasEndBauteil() && (!anyHeight || path.getSummedHeight() > d.maxHeight)) {
      anyHeight = true;
      d.maxHeight = static_cast<float>(path.getSummedHeight());
      d.highest = path.getEndBauteil();
      d.highestGeodetic = balance.geodeticDifference;
    }
    // Flushing devices exchange the water back to the heater; the flush routes of the other
    // kinds come with their own step.
    const auto* consumer = dynamic_cast<const TwVerbraucher*>(path.getEndBauteil());
    if (consumer && consumer->spuelart == 3) {
      const double volume = VolumeBackToHeater(path);
      (path.getMedium() == MEDIUM_KALT ? d.flushedCold : d.flushedHot) += static_cast<float>(volume);
    }
  });
  vxNetAnlage::CalculationSummary& summary = installation->getCalculationSummary();
  summary.design = d;
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  if (GetCalculationCase() == 3) installation->getUfcSettings(stage, temperature, spread);
  if (stage == 1 || stage == 2) summary.stageDesign[stage - 1] = d;
}

std::map<int32_t, CRaumbuchEintrag>& GetRaumbuchDaten() {
  static std::map<int32_t, CRaumbuchEintrag> rooms;
  return rooms;
}

namespace {

// Appends the name unless the text holds it or already two names.
void AddName(CString& text, const CString& name) {
  if (name.IsEmpty()) return;
  if (text.IsEmpty()) {
    text = name;
  } else if (text.Find(name) < 0 && text.Find(L',') < 0) {
    text += L", " + name;
  }
}

}  // namespace

void CollectRaumbuchDaten(vxNetAnlage* installation) {
  std::map<int32_t, CRaumbuchEintrag>& rooms = GetRaumbuchDaten();
  rooms.clear();
  const C1988Config* settings = GetModuleSettings();
  const CStringArray& roomNames = GetUmgebungListe(2);
  if (!installation || !settings || !settings->collectRoomBook || roomNames.GetSize() == 0) return;
  ForEachFliessweg(*installation, [&](vxNetFliessweg& path) {
    vxNetBauteil* end = path.getEndBauteil();
    const INT_PTR n = path.getTeilstreckenCount();
    if (!path.hasEndBauteil() || n == 0) return;
    vxNetTeilstrecke* last = path.getTeilstreckeAt(n - 1);
    const SectionValues* location = end->getSectionValues() ? end->getSectionValues() : &last->getSectionValues();
    int32_t room = location->roomIndex;
    if (room <= 0) room = last->getSectionValues().roomIndex;
    if (room <= 0 || room > roomNames.GetSize()) return;
    auto [it, added] = rooms.try_emplace(room);
    CRaumbuchEintrag& entry = it->second;
    if (added) entry.name = roomNames[room - 1];
    entry.fliesswege.Add(&path);
    bool listed = false;
    for (INT_PTR k = 0; k < entry.endBauteile.GetSize(); ++k) listed = listed || entry.endBauteile[k] == end;
    if (!listed) entry.endBauteile.Add(end);
    entry.hydrant = entry.hydrant || end->getTypeCode() == BT_HYDRANT;
    // Upstream from the end until the first section that branches.
    for (INT_PTR i = n - 1; i >= 0; --i) {
      vxNetTeilstrecke* section = path.getTeilstreckeAt(i);
      if (i < n - 1 && section->getNachfolger().GetSize() > 1) break;
      for (INT_PTR c = 0; c < section->getBauteilCount(); ++c)
        if (const auto* pipe = dynamic_cast<const TwRohr*>(section->getBauteilAt(c))) {
          const double celsius = GetUmgebungstemperaturKelvin(*pipe) - kCelsiusZero;
          entry.maxUmgebungstemperatur = std::max(entry.maxUmgebungstemperatur, celsius);
          entry.minUmgebungstemperatur = std::min(entry.minUmgebungstemperatur, celsius);
        }
      AddName(entry.straenge, GetUmgebungName(section->getSectionValues(), 0));
      AddName(entry.geschosse, GetUmgebungName(section->getSectionValues(), 1));
    }
  });
}

void MarkUnguenstigsteFliesswege(vxNetAnlage* installation) {
  if (!installation) return;
  const auto& recorded = installation->getCalculationSummary().unguenstigste;
  for (INT_PTR i = 0; i < recorded.GetSize(); ++i) {
    vxNetFliessweg* path = recorded[i].fliessweg;
    if (!path) continue;
    for (INT_PTR k = 0; k < path->getTeilstreckenCount(); ++k) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(k);
      if (recorded[i].stufe < 0 || section->getDruckzone() == recorded[i].stufe) section->setUnguenstig(true);
    }
  }
}
