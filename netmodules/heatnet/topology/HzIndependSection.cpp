// Hydraulically independent sections: their balancing pairs and pair numbering, control levels,
// pumps and pump checks, the component statistics and the regulating component of a pair.
#include <algorithm>
#include <set>

#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

#include "TopologyHelpers.h"

using hztopo::DiffControl;
using hztopo::FindNetworkComponent;
using hztopo::HasDecentralPump;
using hztopo::Is;
using hztopo::kPlainThrottle;
using hztopo::PairHint;

namespace {

// A supply-side component of this subtype may stay without a pair: collectAbgleiche then skips it
// silently and still succeeds. On the return side the subtype has no such effect.
constexpr int32_t kNoCounterpartNeeded = 30901;
constexpr int32_t kOutletAsPump = 30302;

bool PipeOrShutOff(const vxNetBauteil* c) { return Is(c, HZ_ROHR) || Is(c, HZ_ABSPERRARMATUR); }

template <class T>
bool HoldsPtr(const CArray<T*, T*>& list, const T* p) {
  for (const T* held : list)
    if (held == p) return true;
  return false;
}

bool FirstEndIsConsumer(const vxNetFliessweg* path) { return path->endsAtConsumer(); }

vxNetTeilstrecke* SectionOf(const vxNetBauteil* c) {
  // The section the component reports as a valve comes first; its ordinary section is only the
  // fallback. The result can still be null, so callers test it.
  vxNetTeilstrecke* s = c->getArmaturTeilstrecke();
  return s ? s : c->getTeilstrecke();
}

}  // namespace

// ---- The regulating component of a pair

vxNetBauteil* GetPairController(const vxNetBauteil* s, const vxNetBauteil* r) {
  // Rules are tried from top to bottom and the first match decides. Null means that the two
  // components do not form a usable pair, and collectAbgleiche then reports and discards it. The
  // casts only lift const for the return value; nothing is changed here.
  if (!s || !r) return nullptr;
  auto* supply = const_cast<vxNetBauteil*>(s);
  auto* ret = const_cast<vxNetBauteil*>(r);
  const int32_t ts = s->getTypeCode(), tr = r->getTypeCode();
  // One valve standing on both sides comes from createAbgleich, when a return-side valve at the
  // consumer edge finds no counterpart. This test must precede the type rules below, which would
  // give null for a flow regulator paired with itself.
  if (s == r && (ts == HZ_DURCHFLUSSREGLER || ts == HZ_DROSSELARMATUR)) return supply;
  // Fallback for stations and outlets: if differential pressure control does not decide,
  // information about it on both sides still makes the supply component the regulating one.
  auto lastRow = [&]() -> vxNetBauteil* {
    return s->hasDiffPressureInfo() && r->hasDiffPressureInfo() ? supply : nullptr;
  };
  if (ts == HZ_HEIZKOERPER && tr == HZ_HEIZKOERPER) return supply;
  if (ts == HZ_DIFFDRUCKREGLER && tr == HZ_DIFFDRUCKREGLER) {
    // Exactly one of the two regulators must have the control. If both or neither have it the pair
    // has no regulating component, so the result is null.
    const bool a = s->hasDiffPressureControl(), b = r->hasDiffPressureControl();
    return a && !b ? supply : b && !a ? ret : nullptr;
  }
  if (ts == HZ_FLATSTATION && tr == HZ_FLATSTATION) return DiffControl(s) && DiffControl(r) ? supply : lastRow();
  if (ts == HZ_STRANGAUSGANG && tr == HZ_STRANGAUSGANG)
    return s->hasDiffPressureControl() && r->hasDiffPressureControl() ? supply : lastRow();
  if (ts == HZ_STRANGARMATUR && tr == HZ_ABSPERRARMATUR) return supply;
  if (ts == HZ_ABSPERRARMATUR && tr == HZ_STRANGARMATUR) return ret;
  if ((ts == HZ_DURCHFLUSSREGLER || ts == HZ_DROSSELARMATUR) && PipeOrShutOff(r)) return supply;
  if (PipeOrShutOff(s) && (tr == HZ_DURCHFLUSSREGLER || tr == HZ_DROSSELARMATUR)) return ret;
  if (ts == HZ_DROSSELARMATUR && tr == HZ_DROSSELARMATUR) {
    // Without a plain throttle the supply side regulates. With one, mode 1 prefers the side that
    // is not plain, and any other mode prefers the plain side. Example: supply plain and return
    // not plain gives the return valve in mode 1, otherwise the supply valve. If both are plain,
    // mode 1 gives the return valve and the other modes the supply valve.
    const bool plainS = s->getSubType() == kPlainThrottle, plainR = r->getSubType() == kPlainThrottle;
    if (!plainS && !plainR) return supply;
    const CHzKonfiguration* config = GetHzKonfiguration();
    // searchCombination takes precedence over rlvOpen, so mode 1 needs rlvOpen set and
    // searchCombination clear. Without a configuration the mode is 0.
    const int mode = config && config->searchCombination ? 2 : config && config->rlvOpen ? 1 : 0;
    if (mode == 1) return plainS ? ret : supply;
    return plainS ? supply : ret;
  }
  return nullptr;
}

vxNetBauteil* HzAbgleich::getRegelBauteil() const { return GetPairController(supplyComponent, returnComponent); }

vxNetBauteil* CHzPartnerPaar::getController() const { return GetPairController(first, second); }

vxNetBauteil* CHzPartnerPaar::getCounterpart() const {
  // Only two differential pressure regulators have a counterpart in this sense: the one without
  // control, opposite the one getController returns. With control on both or on neither there is
  // none.
  if (!Is(first, HZ_DIFFDRUCKREGLER) || !Is(second, HZ_DIFFDRUCKREGLER)) return nullptr;
  const bool a = first->hasDiffPressureControl(), b = second->hasDiffPressureControl();
  return a && !b ? second : b && !a ? first : nullptr;
}

vxNetFliessweg* CHzPartnerPaar::getControllerPath() const {
  const vxNetBauteil* controller = getController();
  if (!controller) return nullptr;
  // The first side is compared first, so a component that stands on both sides yields firstPath.
  return controller == first ? firstPath : controller == second ? secondPath : nullptr;
}

int32_t CHzPartnerPaar::getControllerPathIndex() const {
  const vxNetFliessweg* path = getControllerPath();
  // -1 stands for a pair without a regulating component or without a path for it.
  return path ? path->getNumber() : -1;
}

vxNetTeilstrecke* HzAbgleich::getRegelTeilstrecke() const {
  vxNetBauteil* c = getRegelBauteil();
  if (!c) return nullptr;
  // For a pair of one component with itself, such as a radiator, the comparison holds at once and
  // the supply section is returned.
  return c == supplyComponent ? supplySection : returnSection;
}

int32_t HzAbgleich::getControlLevel() const {
  vxNetTeilstrecke* s = getRegelTeilstrecke();
  // -1 tells callers that nothing regulates; numberControlLevels itself assigns levels from 0
  // upwards.
  return s ? s->getControlLevel() : -1;
}

// ---- Statistics

void CHzBauteilStatistik::reset() { std::fill(std::begin(m_counts), std::end(m_counts), 0); }

void CHzBauteilStatistik::count(const vxNetBauteil* c) {
  if (!c) return;
  // Counters are numbered from 1 but stored from 0, so counter 14 is m_counts[13]. The tests below
  // are independent and one component can raise several counters: a radiator with a decentral pump
  // and a one-pipe connection raises 1, 2 and 14.
  auto add = [this](int counter) { ++m_counts[counter - 1]; };
  const int32_t type = c->getTypeCode(), sub = c->getSubType();
  const bool outlet30302 = type == HZ_STRANGAUSGANG && sub == kOutletAsPump;
  const bool control = c->hasDiffPressureControl();
  const bool info = c->hasDiffPressureInfo();
  if (type == HZ_HEIZKOERPER) {
    add(1);
    add(HasDecentralPump(c) ? 2 : 7);
    if (c->isEinrohranschluss()) add(14);
  }
  // An outlet of subtype 30302 counts as a pump only with neither differential pressure control
  // nor information, and only if it acts as pump for its own section. checkPumps relies on
  // counters 2 and 3 to see whether the net has a pump at all.
  if (type == HZ_PUMPE || (outlet30302 && !control && !info && c->actsAsPumpFor(c->getTeilstrecke()))) add(3);
  if (type == HZ_DREIWEGEARMATUR && !(c->getAnschlussCount() == 2 && sub == 30500)) add(4);
  if ((type == HZ_DIFFDRUCKREGLER || type == HZ_FLATSTATION || outlet30302) && control) add(5);
  // For apartment stations and these outlets counters 5 and 6 exclude each other: control leads to
  // 5, information without control to 6.
  if (type == HZ_STRANGARMATUR || (type == HZ_DROSSELARMATUR && sub != kPlainThrottle) ||
      ((type == HZ_FLATSTATION || outlet30302) && info && !control))
    add(6);
  // Counter 7 is shared: plain throttle valves are added to the radiators without decentral pump
  // counted above.
  if (type == HZ_DROSSELARMATUR && sub == kPlainThrottle) add(7);
  if (type == HZ_DURCHFLUSSREGLER) add(8);
  if (type == HZ_ZWEIWEGEARMATUR) add(9);
  if (type == HZ_FLATSTATION) add(10);
  if (outlet30302) add(11);
  if (sub == 30101) add(12);
  if (sub == 30102) add(13);
}

// ---- Candidates and pairs

namespace {

// The section's last, then its first component that balancing can set; a radiator as `radiator`
// says, an apartment station only as the last component and with `stations`.
template <class Radiator>
vxNetBauteil* SectionCandidate(vxNetTeilstrecke* section, bool stations, Radiator&& radiator) {
  if (!section || section->getBauteilCount() == 0) return nullptr;
  vxNetBauteil* last = section->lastBauteil();
  vxNetBauteil* first = section->getBauteile()[0];
  // In a section with a single component, last and first are the same, so it is merely tested
  // twice, and a lone apartment station still passes the test for the last component.
  for (vxNetBauteil* c : {last, first}) {
    switch (c->getTypeCode()) {
      case HZ_HEIZKOERPER:
        if (radiator(c)) return c;
        break;
      case HZ_STRANGARMATUR:
      case HZ_DIFFDRUCKREGLER:
      case HZ_DURCHFLUSSREGLER:
      case HZ_DROSSELARMATUR: return c;
      case HZ_FLATSTATION:
        if (c == last && stations && (c->hasDiffPressureControl() || c->hasDiffPressureInfo())) return c;
        break;
      case HZ_STRANGAUSGANG:
        if (c->hasDiffPressureControl() || c->hasDiffPressureInfo()) return c;
        break;
      default: break;
    }
  }
  return nullptr;
}

}  // namespace

vxNetBauteil* GetAbgleichKandidat(vxNetTeilstrecke* section, bool supplySide) {
  // The side doubles as the station switch: an apartment station is a candidate only when the
  // supply is walked, so the return walk does not start a second pair from it. Radiators with a
  // one-pipe connection are passed over.
  return SectionCandidate(section, supplySide, [](const vxNetBauteil* c) { return !c->isEinrohranschluss(); });
}

vxNetBauteil* FindSectionController(vxNetTeilstrecke* section) {
  // Stations count only in line-branch sections here, and a radiator must have valves and not be
  // single-pipe by its design values. The null test has to come before getKind, because the
  // argument is evaluated before SectionCandidate checks the section.
  return SectionCandidate(section, section && section->getKind() == kHzLineBranch, [](const vxNetBauteil* c) {
    const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c);
    return radiator && radiator->design().valveMode != HkDesignValues::kNoValves && !radiator->design().singlePipe;
  });
}

namespace {

vxNetBauteil* FirstPipe(const vxNetTeilstrecke* s) {
  for (vxNetBauteil* c : s->getBauteile())
    if (c->isRohr()) return c;
  return nullptr;
}

// Over consumer-edge sections only, stopping at the first other one: the first throttle valve in a
// section without a pair, else the first shut-off valve, else the first pipe.
vxNetBauteil* FindOnConsumerEdge(const std::vector<vxNetTeilstrecke*>& walk) {
  // The three finds are kept apart because rank beats position: a throttle valve late in the run
  // wins over a shut-off valve met earlier, so the loop cannot return at the first hit. Only the
  // throttle valve is tied to a section without a pair.
  vxNetBauteil* throttle = nullptr;
  vxNetBauteil* shutOff = nullptr;
  vxNetBauteil* pipe = nullptr;
  for (vxNetTeilstrecke* s : walk) {
    if (s->getKind() != kHzLineConsumerGroup) break;
    for (vxNetBauteil* c : s->getBauteile()) {
      if (!throttle && Is(c, HZ_DROSSELARMATUR) && !s->getAbgleich()) throttle = c;
      if (!shutOff && Is(c, HZ_ABSPERRARMATUR)) shutOff = c;
      if (!pipe && c->isRohr()) pipe = c;
    }
  }
  return throttle ? throttle : shutOff ? shutOff : pipe;
}

// The first pipe of the first section without a pair whose control and branch level are those of
// the reference section.
vxNetBauteil* FindGegenbauteilByLevel(const std::vector<vxNetTeilstrecke*>& walk, const vxNetTeilstrecke* reference) {
  for (vxNetTeilstrecke* s : walk)
    if (!s->getAbgleich() && s->getControlLevel() == reference->getControlLevel() &&
        s->getBranchLevel() == reference->getBranchLevel())
      if (vxNetBauteil* p = FirstPipe(s)) return p;
  // A matching section without a pipe does not end the search; the walk goes on to the next one,
  // and null is returned only when no matching section has a pipe.
  return nullptr;
}

std::vector<vxNetTeilstrecke*> Forward(const vxNetTeilstreckeArray& a) { return {a.begin(), a.end()}; }
std::vector<vxNetTeilstrecke*> Backward(const vxNetTeilstreckeArray& a) {
  std::vector<vxNetTeilstrecke*> v(a.begin(), a.end());
  std::reverse(v.begin(), v.end());
  return v;
}

bool ContainsComponent(const vxNetTeilstreckeArray& part, const vxNetBauteil* c) {
  for (const vxNetTeilstrecke* s : part)
    if (s->containsBauteil(c)) return true;
  return false;
}

vxNetTeilstrecke* SectionHolding(const vxNetTeilstreckeArray& part, const vxNetBauteil* c) {
  for (vxNetTeilstrecke* s : part)
    if (s->containsBauteil(c)) return s;
  return nullptr;
}

}  // namespace

HzAbgleich* vxHzIndependSection::createAbgleich(vxNetFliessweg* path, vxNetBauteil* candidate, bool supplyFlag) {
  // Builds the pair for one candidate of this path, or returns null without touching a section. On
  // success the caller owns the new object, and the sections already point to it, even if the pair
  // later turns out to have no regulating component.
  if (!path || !candidate) return nullptr;
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  vxNetBauteil* s = nullptr;
  vxNetBauteil* r = nullptr;
  vxNetTeilstrecke* sSection = nullptr;
  vxNetTeilstrecke* rSection = nullptr;
  switch (candidate->getTypeCode()) {
    case HZ_HEIZKOERPER: s = r = candidate; break;
    case HZ_FLATSTATION:
      s = r = candidate;
      // A station can lie in one section of the supply and another of the return, so both are
      // looked up in this path. If a side does not contain it, the station's own section stands
      // in.
      sSection = SectionHolding(supply, candidate);
      rSection = SectionHolding(ret, candidate);
      if (!sSection) sSection = candidate->getTeilstrecke();
      if (!rSection) rSection = candidate->getTeilstrecke();
      break;
    case HZ_STRANGAUSGANG:
      if (candidate->hasDiffPressureControl() || candidate->isDiffPressureControlActive() ||
          candidate->hasDiffPressureInfo())
        s = r = candidate;
      break;
    case HZ_STRANGARMATUR:
    case HZ_DIFFDRUCKREGLER: {
      // These types are paired through the stored link, not by a search. The linked component must
      // exist, differ from the candidate, have the wanted type and lie on the opposite side of
      // this same path; otherwise s and r stay null and no pair is made.
      vxNetBauteil* other = FindNetworkComponent(candidate->getLinkedHandle());
      const int32_t wanted = candidate->getTypeCode() == HZ_STRANGARMATUR ? HZ_ABSPERRARMATUR : HZ_DIFFDRUCKREGLER;
      if (!other || other == candidate || other->getTypeCode() != wanted) break;
      if (supplyFlag && ContainsComponent(ret, other)) {
        s = candidate;
        r = other;
      } else if (!supplyFlag && ContainsComponent(supply, other)) {
        s = other;
        r = candidate;
      }
      break;
    }
    case HZ_DURCHFLUSSREGLER:
    case HZ_DROSSELARMATUR: {
      vxNetTeilstrecke* own = SectionOf(candidate);
      if (!own) break;
      vxNetBauteil* other = nullptr;
      if (supplyFlag) {
        // Both searches run over the return, but from opposite ends: the consumer-edge search
        // begins at its first section, the level search at its last. For a candidate in the return
        // the directions over the supply are mirrored.
        if (own->getKind() == kHzLineConsumerGroup) other = FindOnConsumerEdge(Forward(ret));
        if (!other) other = FindGegenbauteilByLevel(Backward(ret), own);
        if (other) {
          s = candidate;
          r = other;
        }
      } else {
        if (own->getKind() == kHzLineConsumerGroup) other = FindOnConsumerEdge(Backward(supply));
        if (!other) other = FindGegenbauteilByLevel(Forward(supply), own);
        if (other) {
          s = other;
          r = candidate;
        } else if (own->getKind() == kHzLineConsumerGroup) {
          // Only a return-side valve at the consumer edge may be paired with itself. On the supply
          // side a missing counterpart leaves s and r null, which the caller treats as an error
          // unless the subtype needs none.
          s = r = candidate;
        }
      }
      break;
    }
    default: break;
  }
  if (!s || !r) return nullptr;
  if (!sSection) sSection = s->getTeilstrecke();
  if (!rSection) rSection = r->getTeilstrecke();
  if (!sSection || !rSection) return nullptr;
  auto* pair = new HzAbgleich;
  pair->supplyComponent = s;
  pair->returnComponent = r;
  pair->supplySection = sSection;
  pair->returnSection = rSection;
  // The candidate's own section is marked as well, since for a station it can differ from the two
  // sections found in the path. The mark keeps later paths through these sections from building a
  // second pair.
  if (vxNetTeilstrecke* own = candidate->getTeilstrecke()) own->setAbgleich(pair);
  sSection->setAbgleich(pair);
  rSection->setAbgleich(pair);
  return pair;
}

bool vxHzIndependSection::collectAbgleiche() {
  // Goes on after an error so that one run reports all unsuitable or unpaired valves; the result
  // is false if there was at least one.
  bool ok = true;
  const CString title = L"Fehlerhafte Paarbauteilverbindung";
  // Each valve without counterpart is named once, however many paths pass it: merged by their text,
  // two valves of one name would be one report, as the elements are not numbered yet.
  std::set<const vxNetBauteil*> named;
  auto take = [&](vxNetFliessweg* path, vxNetTeilstrecke* section, bool supplyFlag) {
    // Paths share sections, so the first path that pairs a section decides, and later paths skip
    // it.
    if (section->getAbgleich()) return;
    vxNetBauteil* candidate = GetAbgleichKandidat(section, supplyFlag);
    if (!candidate) return;
    HzAbgleich* pair = createAbgleich(path, candidate, supplyFlag);
    if (pair && pair->getRegelBauteil()) {
      // From here m_pairs owns the pair and deletePairs frees it.
      m_pairs.Add(pair);
      return;
    }
    if (pair) {
      const CString unsuitable = TranslateModuleText(L"Es sind zwei unpassende Bauteile miteinander verbunden.");
      ReportTo(kReportError, kLevelThird, TranslateModuleText(title),
               TranslateModuleText(L"Vorlauf: ") + unsuitable + L"\n" + PairHint(),
               {.component = pair->supplyComponent});
      ReportTo(kReportError, kLevelThird, TranslateModuleText(title),
               TranslateModuleText(L"R\u00fccklauf: ") + unsuitable + L"\n" + PairHint(),
               {.component = pair->returnComponent});
      // The pair is not used: no section keeps it.
      for (vxNetTeilstrecke* s : m_sections)
        if (s->getAbgleich() == pair) s->setAbgleich(nullptr);
      // The pair's own sections and the candidate's are cleared explicitly too, in case one is not
      // in m_sections. This has to happen before the delete, or a section would keep a pointer to
      // freed memory.
      for (vxNetTeilstrecke* s : {pair->supplySection, pair->returnSection, candidate->getTeilstrecke()})
        if (s && s->getAbgleich() == pair) s->setAbgleich(nullptr);
      delete pair;
      ok = false;
      return;
    }
    if (supplyFlag && candidate->getSubType() == kNoCounterpartNeeded) return;
    // The failure is recorded before the check for a repeated name, so the result does not depend
    // on whether the message was already given.
    ok = false;
    if (!named.insert(candidate).second) return;
    if (supplyFlag) {
      ReportTo(kReportError, kLevelFirst, TranslateModuleText(title),
               TranslateModuleText(L"Im R\u00fccklauf konnte kein Gegenbauteil zu diesem Regulierventil gefunden "
                                   L"werden.") +
                   L"\n" + PairHint(),
               {.component = candidate});
    } else {
      ReportTo(
          kReportError, kLevelSecond, TranslateModuleText(title),
          FormatText(TranslateModuleText(L"Im Vorlauf konnte kein passendes Gegenbauteil zum Regulierventil \"%s\" "
                                         L"gefunden werden."),
                     candidate->getDisplayName()) +
              L"\n" + PairHint(),
          {.component = candidate});
    }
  };
  for (vxNetFliessweg* path : m_paths) {
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    for (vxNetTeilstrecke* s : supply) take(path, s, true);
    for (INT_PTR i = ret.GetSize(); i-- > 0;) take(path, ret[i], false);
  }
  return ok;
}

void vxHzIndependSection::deletePairs() {
  // Frees the pairs only. Sections and path lists that still point to them are not changed, which
  // is why prepareAbgleiche empties those first.
  for (HzAbgleich* pair : m_pairs) delete pair;
  m_pairs.RemoveAll();
}

bool vxHzIndependSection::prepareAbgleiche() {
  // -1 means that there are no pairs. It also remains when collectAbgleiche fails, and the path
  // lists then stay empty because they are filled only after success.
  m_highestPair = -1;
  for (vxNetFliessweg* path : m_paths) path->getAbgleiche().RemoveAll();
  for (vxNetTeilstrecke* s : m_sections) s->setAbgleich(nullptr);
  deletePairs();
  if (!collectAbgleiche()) return false;
  for (vxNetFliessweg* path : m_paths) {
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    // The list holds the pairs in supply order, followed by those met only in the return. There
    // the walk stops at the first section that is not a consumer group, and the duplicate test
    // drops pairs already listed from their supply side.
    CArray<HzAbgleich*, HzAbgleich*>& list = path->getAbgleiche();
    for (vxNetTeilstrecke* s : supply)
      if (s->getAbgleich()) list.Add(s->getAbgleich());
    for (vxNetTeilstrecke* s : ret) {
      if (s->getKind() != kHzLineConsumerGroup) break;
      if (s->getAbgleich() && !HoldsPtr(list, s->getAbgleich())) list.Add(s->getAbgleich());
    }
  }
  // A pair shared by several paths has one index, and the last write wins. Running backwards gives
  // the path with the lowest position the final say: at place 2 in path 0 and place 1 in path 3,
  // the pair ends with index 2. m_highestPair follows the longest list, so lists of 3 and 2 pairs
  // give 2.
  for (INT_PTR p = m_paths.GetSize(); p-- > 0;) {
    CArray<HzAbgleich*, HzAbgleich*>& list = m_paths[p]->getAbgleiche();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i]->index = static_cast<int32_t>(i);
    m_highestPair = std::max(m_highestPair, static_cast<int32_t>(list.GetSize()) - 1);
  }
  return true;
}

vxNetBauteil* GetRegelBauteilAtIndex(vxNetFliessweg* path, int32_t index, int32_t controlLevel, bool generatorOnly) {
  if (!path || index < 0 || index >= path->getAbgleiche().GetSize()) return nullptr;
  HzAbgleich* pair = path->getAbgleiche()[index];
  // A shared pair can stand at another place in this path than its index says. It is then not
  // returned here, so a query by index yields it only where place and index agree.
  if (!pair || pair->index != index) return nullptr;
  vxNetBauteil* c = pair->getRegelBauteil();
  if (!c || pair->getControlLevel() != controlLevel) return nullptr;
  if (generatorOnly) {
    vxNetTeilstrecke* s = SectionOf(c);
    if (!s || s->getKind() != kHzLineGenerator) return nullptr;
  }
  return c;
}

// ---- Pumps and control levels

bool vxHzIndependSection::preparePumps() {
  // The order matters: the pump lists of the paths must be filled before numberControlLevels and
  // checkPumps read them. Both also use the circuits gathered by collectBypasses, and checkPumps
  // the statistics. m_mostPumps is the largest number on one path, while m_pumps holds each pump
  // once.
  m_mostPumps = 0;
  m_pumps.RemoveAll();
  for (vxNetFliessweg* path : m_paths) {
    path->collectPumps();
    m_mostPumps = std::max(m_mostPumps, static_cast<uint32_t>(path->getPumps().GetSize()));
    for (vxNetBauteil* pump : path->getPumps())
      if (!HoldsPtr(m_pumps, pump)) m_pumps.Add(pump);
  }
  numberControlLevels();
  return checkPumps();
}

void vxHzIndependSection::numberControlLevels() {
  // Without circuits the sections keep the control level they have.
  if (m_bypasses.IsEmpty()) return;
  auto hasPump = [](const vxNetTeilstrecke* s) { return s->findBauteilByType(HZ_PUMPE) != nullptr; };
  for (vxNetFliessweg* path : m_paths) {
    const CArray<HzBypass*, HzBypass*>& circuits = path->getBypasses();
    if (circuits.IsEmpty()) continue;
    bool number = false;
    for (HzBypass* c : circuits) {
      const int32_t k = c->getSchaltungsart();
      // The path's pump list: a station working as the pump of its flat counts as one.
      if (((k == 1 || k == 2) && path->getPumps().GetSize() > 1) || k == 4 || k == 5) number = true;
    }
    if (!number) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    // Supply and return are walked together, the supply from its start and the return from its
    // end, each up to and including the section that touches the current circuit. Example: three
    // sections per side, the circuit at the end of supply[1] and the start of ret[1], a pump
    // before it and k = 1. Then supply[0], supply[1], ret[2] and ret[1] get level 0, supply[2] and
    // ret[0] level 1.
    INT_PTR si = 0, ri = ret.GetSize() - 1;
    int32_t level = 0;
    INT_PTR ci = 0;
    while (si < supply.GetSize() || ri >= 0) {
      // After the last circuit current is null, so both inner loops run to their ends and the
      // outer loop finishes. Every round uses up at least one section.
      HzBypass* current = ci < circuits.GetSize() ? circuits[ci] : nullptr;
      bool pump = false;
      while (si < supply.GetSize()) {
        vxNetTeilstrecke* s = supply[si++];
        s->setControlLevel(level);
        pump = pump || hasPump(s);
        if (current && current->containsBauteil(s->lastBauteil())) break;
      }
      while (ri >= 0) {
        vxNetTeilstrecke* s = ret[ri--];
        s->setControlLevel(level);
        pump = pump || hasPump(s);
        if (current && current->containsBauteil(s->firstBauteil())) break;
      }
      if (current) {
        const int32_t k = current->getSchaltungsart(), a = current->getAnordnung();
        // The level rises only behind certain circuits. For k = 1 and k = 2 a pump must have been
        // met in this round, on either side; pumps of earlier rounds do not count, as the flag
        // starts anew. For k = 4 and k = 5 the arrangement alone decides.
        if ((k == 1 && pump) || (k == 2 && a == 2 && pump) || (k == 4 && a == 1) || (k == 5 && a == 2)) ++level;
      }
      ++ci;
    }
  }
}

bool vxHzIndependSection::checkPumps() {
  const CString title = L"Fehlende Pumpe";
  vxNetBauteil* firstSource = m_sources.IsEmpty() ? nullptr : m_sources[0];
  // Applies when the whole net has neither a decentral pump nor a counted pump. The net with index
  // 0 and nets with exactly one source are exempt here and go on to the checks below.
  if (m_statistics.get(2) == 0 && m_statistics.get(3) == 0 && m_index != 0 && m_sources.GetSize() != 1) {
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(title),
             TranslateModuleText(m_index >= 1 ? L"In dem Teilnetz hinter der hydraulischen Weiche ist eine Pumpe "
                                                L"erforderlich."
                                              : L"In dem Teilnetz hinter dem Erzeuger ist eine Pumpe erforderlich."),
             {.component = firstSource});
    return false;
  }
  bool ok = true;
  // With circuits, only their own pump needs are checked and the test per path below is skipped.
  // The loop does not stop at a failure, so the other circuits are checked too.
  if (!m_bypasses.IsEmpty()) {
    for (vxNetFliessweg* path : m_paths)
      for (HzBypass* c : path->getBypasses())
        if (!checkCircuitPumps(path, c)) ok = false;
    return ok;
  }
  for (vxNetFliessweg* path : m_paths)
    if (!path->findPump() && FirstEndIsConsumer(path)) {
      ReportTo(kReportError, kLevelFirst, TranslateModuleText(title),
               TranslateModuleText(L"In dem Teilnetz hinter dem Erzeuger fehlt eine Pumpe.\nDies f\u00fchrt zu einem "
                                   L"unvollst\u00e4ndigen Abgleich des Teilnetzes."),
               {.component = firstSource}, true);
      ok = false;
    }
  return ok;
}

bool vxHzIndependSection::checkCircuitPumps(vxNetFliessweg* path, HzBypass* circuit) {
  // A circuit may need a pump on the secondary side, on the primary side, on both or on neither;
  // with no need it passes without a walk.
  const bool secondaryNeed = circuit->isBeimischRegelung();
  const bool primaryNeed = circuit->isVerteilRegelung();
  if (!secondaryNeed && !primaryNeed) return true;
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  bool primary = false, secondary = false;
  auto walk = [&](const std::vector<vxNetBauteil*>& components) {
    bool reached = false;
    for (vxNetBauteil* c : components) {
      const bool pump = Is(c, HZ_PUMPE);
      if (!reached) {
        // Components up to and including the one at the circuit's node count as primary, so a pump
        // at the node itself is primary. The first pump after it is secondary and ends the walk.
        // If the node is not met, all pumps seen count as primary.
        primary = primary || pump;
        if (c->getSchaltungsKnoten() == circuit) reached = true;
      } else if (pump) {
        secondary = true;
        return;
      }
    }
  };
  // Only the last component of each supply section and the first of each return section are looked
  // at. The return is walked from its end, so that, as in the supply, the primary side comes
  // before the node.
  std::vector<vxNetBauteil*> seen;
  for (vxNetTeilstrecke* s : supply)
    if (s->lastBauteil()) seen.push_back(s->lastBauteil());
  walk(seen);
  seen.clear();
  for (INT_PTR i = ret.GetSize(); i-- > 0;)
    if (ret[i]->getBauteilCount() > 0) seen.push_back(ret[i]->getBauteile()[0]);
  walk(seen);
  // A decentral pump at an end component of the path replaces the secondary pump, but not the
  // primary one.
  bool decentral = false;
  for (vxNetBauteil* end : path->getEndBauteile()) decentral = decentral || HasDecentralPump(end);
  bool ok = true;
  const CString title = L"Fehlende Pumpe in hydraulischer Schaltung";
  vxNetBauteil* at = circuit->getRegelbauteil(true);
  if (primaryNeed && !primary) {
    ReportTo(
        kReportError, kLevelFirst, TranslateModuleText(title),
        FormatText(TranslateModuleText(L"Die hydraulische Schaltung (%s) ben\u00f6tigt auf der Prim\u00e4rseite eine "
                                       L"Pumpe."),
                   circuit->getSchaltungsartName()),
        {.component = at}, true);
    ok = false;
  }
  if (secondaryNeed && !secondary && !decentral) {
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(title),
             FormatText(TranslateModuleText(L"Die hydraulische Schaltung (%s) ben\u00f6tigt auf der Sekund\u00e4rseite "
                                            L"eine Pumpe."),
                        circuit->getSchaltungsartName()),
             {.component = at}, true);
    ok = false;
  }
  return ok;
}

// ---- Circuits, sums and the rest

void vxHzIndependSection::collectBypasses() {
  m_bypasses.RemoveAll();
  if (!m_anlage || m_anlage->getBypasses().IsEmpty()) return;
  for (vxNetFliessweg* path : m_paths) {
    CArray<HzBypass*, HzBypass*>& list = path->getBypasses();
    list.RemoveAll();
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    for (vxNetTeilstrecke* s : supply) {
      vxNetBauteil* last = s->lastBauteil();
      HzBypass* node = last ? last->getSchaltungsKnoten() : nullptr;
      // The list is filled in supply order without duplicates; numberControlLevels depends on this
      // order when it moves from one circuit to the next.
      if (!node || HoldsPtr(list, node)) continue;
      // The node of an apartment station counts only in the section that contains its supply end.
      if (node->isWohnungsstationKnoten() && !node->supplyEnd->isInTeilstrecke(s)) continue;
      list.Add(node);
    }
    // Circuits are added from the last to the first: a path with A and then B contributes B, A to
    // m_bypasses, unless an earlier path already brought them.
    for (INT_PTR i = list.GetSize(); i-- > 0;)
      if (!HoldsPtr(m_bypasses, list[i])) m_bypasses.Add(list[i]);
  }
}

void vxHzIndependSection::recalculate() {
  // Each section adjusts its dimensions before its pressure loss is calculated, and the paths are
  // summed only after all sections are done.
  for (INT_PTR i = m_sections.GetSize(); i-- > 0;) {
    m_sections[i]->adjustDimensions();
    m_sections[i]->calculatePressureLoss();
  }
  for (INT_PTR i = m_paths.GetSize(); i-- > 0;) m_paths[i]->sumSections(-1);
}

int32_t vxHzIndependSection::countConsumerEndPaths() const {
  int32_t n = 0;
  for (const vxNetFliessweg* path : m_paths)
    if (FirstEndIsConsumer(path)) ++n;
  return n;
}

void vxHzIndependSection::markControlLevels() const {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  for (INT_PTR i = m_pairs.GetSize(); i-- > 0;) {
    const HzAbgleich* pair = m_pairs[i];
    for (vxNetBauteil* c : {pair->supplyComponent, pair->returnComponent})
      if (c && !c->isRohr()) cad->showLocation(c->getMidPoint(), nullptr, 0.0, pair->index + 1);
  }
}

void vxHzIndependSection::clear() {
  // Paths and pairs are owned and deleted here, whereas the sections are only dropped from the
  // list. As the lists are emptied, a second call, such as the one from the destructor, does
  // nothing more.
  for (vxNetFliessweg* path : m_paths) delete path;
  m_paths.RemoveAll();
  deletePairs();
  m_sections.RemoveAll();
}

vxHzIndependSection::~vxHzIndependSection() { clear(); }

double vxHzIndependSection::getMaxPressureLoss() const {
  // The first path marked as worst decides; without one the result is 0. Its places 1 to 7 are
  // added in long double, but the sum is then rounded through float, so the returned double has
  // only float precision.
  for (const vxNetFliessweg* path : m_paths) {
    if (!path->isWorst()) continue;
    long double sum = 0.0L;
    for (int place = 1; place <= 7; ++place) sum += path->getSum(place);
    return static_cast<double>(static_cast<float>(sum));
  }
  return 0.0;
}

int32_t vxHzIndependSection::getConsumerPathCount() const {
  // Uses isConsumerPath, the test that also admits a path to pairing and circuit collection,
  // whereas countConsumerEndPaths asks endsAtConsumer. The two counts are therefore not
  // interchangeable.
  int32_t count = 0;
  for (const vxNetFliessweg* path : m_paths)
    if (path->isConsumerPath()) ++count;
  return count;
}
