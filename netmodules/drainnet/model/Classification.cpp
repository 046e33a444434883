// Pipe types of the drainage sections and ventilation kinds of the vent sections.
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"

namespace {

// The values kept in leitungstyp. 0 has no name here and means not yet classified; the passes
// below rely on it to find the sections still open. kGrundleitung is only compared with in these
// functions, not assigned.
enum : int16_t {
  kEinzelanschluss = 1,
  kSammelanschluss = 2,
  kFallleitung = 3,
  kSammelleitung = 4,
  kGrundleitung = 5,
  kVerziehung = 7,
};

// A null section gives 0, so types can be compared without a test first. SetType has no such guard
// and needs a section.
int Type(const vxNetTeilstrecke* s) { return s ? s->getTsDaten().leitungstyp : 0; }
void SetType(vxNetTeilstrecke* s, int type) { s->setLeitungstyp(static_cast<int16_t>(type)); }
bool IsStack(int type) { return type == kFallleitung || type == kVerziehung; }

double StackThreshold() {
  const C12056Config* config = GetAwConfig();
  // Without settings the limit is 1.8.
  return config ? config->sectionLengthLimit : 1.8;
}

// Steep: the distance across the height axis below the one along it, both to 10 decimals.
bool IsSteep(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const bool alongZ = AwHeightAlongZ();
  // If the height does not run along z it runs along y, and then only x counts as the distance
  // across; z is left out.
  const double across = alongZ ? std::hypot(dx, dy) : std::fabs(dx);
  const double along = std::fabs(alongZ ? dz : dy);
  // Rounding lets tiny differences count as equal, and equal is not steep: 1.0 across and 1.0
  // along gives false, 1.0 across and 1.2 along gives true.
  const auto round10 = [](double v) { return std::round(v * 1e10) / 1e10; };
  return round10(across) < round10(along);
}

// A pipe steep between its two connections, or a branch steep between its connections 0 and 2.
bool HasSteepPart(const vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i) {
    const vxNetBauteil* c = s->getBauteile()[i];
    if (!c) continue;
    if (c->isRohr() && IsSteep(c->getFirstConnectionPoint(), c->getSecondConnectionPoint())) return true;
    if ((c->getTypeCode() == AW_ABZWEIG || c->getTypeCode() == AW_DOPPELABZWEIG) && c->getAnschlussAt(0) &&
        c->getAnschlussAt(2) && IsSteep(c->getAnschlussAt(0)->position, c->getAnschlussAt(2)->position))
      return true;
  }
  return false;
}

// Repeats a pass over the sections until it changes nothing.
template <class Rule>
void UntilStable(const vxNetTeilstreckeArray& sections, Rule rule) {
  // Ends only if a rule reports a change that it cannot report again. The rules below keep to
  // this: they act on type 0 and leave another type behind.
  for (bool changed = true; changed;) {
    changed = false;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
      if (sections[i] && rule(sections[i])) changed = true;
  }
}

// The connection-pipe passes shared by the waste-water and the vent sections.
void SpreadConnectionTypes(const vxNetTeilstreckeArray& sections, bool handSet) {
  // With handSet the neighbours are compared through getLeitungstyp(), otherwise through the
  // stored data. Whether a section is still open is decided by the stored data in both cases.
  const auto type = [handSet](const vxNetTeilstrecke* s) { return handSet ? s->getLeitungstyp() : Type(s); };
  UntilStable(sections, [&](vxNetTeilstrecke* s) {
    const INT_PTR n = s->getUpstream().GetSize();
    if (Type(s) != 0 || n == 0) return false;
    // Without handSet a second inflow is accepted if it is a kSammelleitung. Inflows of types 1
    // and 4 make the section type 1; inflows 1 and 1 leave it open, and the next loop makes it
    // type 2.
    const bool single = handSet ? n == 1 : (n == 1 || type(s->getUpstreamAt(1)) == kSammelleitung);
    if (!single || type(s->getUpstreamAt(0)) != kEinzelanschluss) return false;
    SetType(s, kEinzelanschluss);
    return true;
  });
  // Needs the finished result of the pass before: a section still open with at least one
  // kEinzelanschluss inflow is where such pipes meet. One round is enough, as the type set here is
  // not the one looked for.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s || Type(s) != 0) continue;
    for (INT_PTR j = 0; j < s->getUpstream().GetSize(); ++j)
      if (type(s->getUpstreamAt(j)) == kEinzelanschluss) {
        SetType(s, kSammelanschluss);
        break;
      }
  }
  // Carries kSammelanschluss on downstream through open sections that have exactly one inflow.
  UntilStable(sections, [&](vxNetTeilstrecke* s) {
    if (Type(s) != 0 || s->getUpstream().GetSize() != 1 || type(s->getUpstreamAt(0)) != kSammelanschluss) return false;
    SetType(s, kSammelanschluss);
    return true;
  });
  // Has to come last: it takes every section still open, and the passes above recognize open
  // sections by the 0 it removes.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && Type(sections[i]) == 0) SetType(sections[i], kSammelleitung);
}

// The section's pipes: drawn height differences and lengths summed.
void DrawnPipeSums(const vxNetTeilstrecke* s, double& height, double& length) {
  height = length = 0.0;
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i) {
    vxNetBauteil* c = s->getBauteile()[i];
    if (!c || !c->isRohr()) continue;
    // Absolute values, so that rise and fall do not cancel out: +2 and -1 count as 3.
    height += std::fabs(c->calculateDrawnHeightDifference());
    length += c->calculateDrawnLength();
  }
}

}  // namespace

// The steps build on each other. Data is cleared, the media are gathered from the sources, types
// are set where water enters and then spread downstream. Only after that can stacks, offsets and
// pump sections replace the general types.
void vxNetContainer::classifyLeitungstypen() {
  // A set, because a component may turn up in more than one section and is to be reset only once.
  std::set<vxNetBauteil*> pool;
  for (const vxNetTeilstreckeArray* list : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      for (INT_PTR j = 0; j < (*list)[i]->getBauteile().GetSize(); ++j) pool.insert((*list)[i]->getBauteile()[j]);
  for (vxNetBauteil* c : pool) {
    if (!c) continue;
    c->setMedium(0);
    c->getTsDaten().reset();
    // Comes after the reset, which clears the medium in the section data.
    c->initMedium();
  }
  // Sets type and medium of each section to 0: the passes take 0 as open, and the media below are
  // gathered starting from nothing.
  for (const vxNetTeilstreckeArray* list : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) (*list)[i]->getTsDaten().reset();
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetBauteil* source = m_paths[p]->getStartBauteil();
    if (!source) continue;
    const vxNetTeilstreckeArray& s = m_paths[p]->getTeilstrecken();
    // The medium is a set of bits. A section passed by paths from sources with the bits 1 and 2
    // ends up with 3.
    for (INT_PTR i = 0; i < s.GetSize(); ++i)
      if (s[i]) s[i]->setMedium(static_cast<int16_t>(s[i]->getMedium() | source->getMedium()));
  }

  // Where the water enters.
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = m_sections[i];
    if (s->getUpstream().GetSize() > 0) {
      // Only the first component of the first inflow is looked at. If it is not a net end, the
      // section stays open for SpreadConnectionTypes.
      const vxNetTeilstrecke* up = s->getUpstreamAt(0);
      const vxNetBauteil* first = up && up->getBauteile().GetSize() > 0 ? up->getBauteile()[0] : nullptr;
      if (first && first->isNetEnd()) SetType(s, kEinzelanschluss);
      continue;
    }
    vxNetBauteil* end = nullptr;
    // Searched from the back, so the net end nearest the end of the component list is taken.
    for (INT_PTR j = s->getBauteile().GetSize() - 1; j >= 0 && !end; --j)
      if (s->getBauteile()[j] && s->getBauteile()[j]->isNetEnd()) end = s->getBauteile()[j];
    if (!end) continue;
    if (end->getTypeCode() != AW_STRANGEINGANG) {
      SetType(s, kEinzelanschluss);
      continue;
    }
    vxNetBauteil* pipe = nullptr;
    // The direction of the pipe at connection 0 decides. If no pipe is there the section stays
    // open, and having no inflow it becomes kSammelleitung at the end of SpreadConnectionTypes.
    if (end->getConnectedBauteil(0, pipe) && pipe && pipe->isRohr()) {
      const vxBasePoint3d a = pipe->getFirstConnectionPoint(), b = pipe->getSecondConnectionPoint();
      const bool alongZ = AwHeightAlongZ();
      const double across = alongZ ? std::hypot(b.x - a.x, b.y - a.y) : std::hypot(b.x - a.x, b.z - a.z);
      // Only a practically vertical pipe counts as a stack: with 3.0 along the height, at most
      // 3e-9 across is accepted. A pipe without any height difference falls to the other type.
      const double along = std::fabs(alongZ ? b.z - a.z : b.y - a.y);
      // The pipe-run inlet marked as a single connection has no class of its own yet: a
      // horizontal inlet pipe counts as a collecting connection.
      SetType(s, along > 0.0 && across <= along * 1e-9 ? kFallleitung : kSammelanschluss);
    }
  }
  SpreadConnectionTypes(m_sections, false);
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetTeilstreckeArray& s = m_paths[p]->getTeilstrecken();
    // Index 0 is at the outlet. All sections nearer to it than the farthest kSammelleitung take
    // that type as well: 4, 2, 4, 1 counted from the outlet becomes 4, 4, 4, 1.
    INT_PTR farthest = -1;
    for (INT_PTR i = 0; i < s.GetSize(); ++i)
      if (Type(s[i]) == kSammelleitung) farthest = i;
    for (INT_PTR i = 0; i < farthest; ++i) SetType(s[i], kSammelleitung);
  }

  for (INT_PTR i = 0; i < m_ventSections.GetSize(); ++i) {
    vxNetTeilstrecke* v = m_ventSections[i];
    v->setMedium(AW_MED_LUEFTUNG);
    // Vent sections start from those without inflow and from those joined to a waste-water
    // section; the shared passes then fill in the rest.
    if (v->getUpstream().GetSize() == 0 || v->getAnbindung()) SetType(v, kEinzelanschluss);
  }
  SpreadConnectionTypes(m_ventSections, true);

  refineLeitungstypen();
  markFallleitungsverziehungen();
  // Last on purpose: its kSammelleitung overrides stacks and offsets found by the two steps
  // before.
  markPumpenstrecken();
}

void vxNetContainer::refineLeitungstypen() {
  const double threshold = StackThreshold();
  // A section's drawn sums and height taken once for all paths through it (types alone change here).
  struct Heights {
    double drawnHeight, drawnLength, height;
  };
  std::unordered_map<const vxNetTeilstrecke*, Heights> known;
  const auto heightsOf = [&known](const vxNetTeilstrecke* s) -> const Heights& {
    // Adds an entry only for a section not met before, so the sums are taken once. References into
    // this map stay valid when further entries are added, which lets the caller hold on to the
    // result.
    const auto [at, added] = known.try_emplace(s);
    if (added) {
      DrawnPipeSums(s, at->second.drawnHeight, at->second.drawnLength);
      at->second.height = std::fabs(s->getHeightDifference());
    }
    return at->second;
  };
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetTeilstreckeArray& sections = m_paths[p]->getTeilstrecken();
    // State of the walk from the outlet to the source. start and end enclose the steep sections
    // found, run is their height, pending the height gathered since a flat section interrupted
    // them, and stack tells that the stretch is to be judged now.
    INT_PTR start = -1, end = -1;
    double run = 0.0, pending = 0.0;
    bool pendingFlag = false, stack = false;
    const auto clear = [&]() {
      start = end = -1;
      run = pending = 0.0;
      pendingFlag = stack = false;
    };
    // The order of the tests is their rank: a later one overrides an earlier one. With a limit of
    // 1.8 a run of 1.5 is never a stack. A run of exactly 1.8 from a lightly loaded connection
    // section is one only if its end has a vent link; a run of 2.0 is not subject to the load
    // test.
    const auto evaluate = [&]() {
      if (start < 0 || end < 0) return;
      const vxNetTeilstrecke* first = sections[start];
      const CTsDaten& d = first->getTsDaten();
      if ((Type(first) == kEinzelanschluss || Type(first) == kSammelanschluss) && d.wcs < 2 && d.kitchenSinks == 0 &&
          d.du <= 3.1f && run <= threshold)
        stack = false;
      if (sections[end]->getLueftungsLink()) stack = true;
      if (run < threshold) stack = false;
      // The flat sections enclosed by the stretch are typed too. Those without a steep component
      // become kVerziehung.
      if (stack)
        for (INT_PTR k = std::min(start, end); k <= std::max(start, end); ++k)
          SetType(sections[k], HasSteepPart(sections[k]) ? kFallleitung : kVerziehung);
    };
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s) continue;
      const auto& [drawnHeight, drawnLength, height] = heightsOf(s);
      // No inflow means the source end, where the walk has to finish and judge whatever is still
      // open.
      const bool last = s->getUpstream().GetSize() == 0;
      bool endWalk = last;
      // Steep by the sums of the section: height 2.0 with length 2.1 passes, as 2.2 is at least
      // 2.1, while length 2.3 does not. A section without pipes gives 0 and 0 and is kept out by
      // the second condition.
      if (drawnHeight * 1.1 >= drawnLength && drawnLength + drawnHeight > 0.0) {
        if (start < 0) start = i;
        if (pendingFlag) {
          pending += height;
          // Beyond a flat section new height counts only once it reaches the limit by itself. With
          // 1.8 as limit and a run of 2.0, heights of 1.0 and 0.9 make 1.9 pending; the gap is
          // then bridged, run becomes 3.9 and end moves up.
          if (pending >= threshold) {
            end = i;
            pendingFlag = false;
            run += pending;
            pending = 0.0;
          }
        } else {
          pending = 0.0;
          end = i;
          run += height;
        }
        if ((s->getMedium() & AW_MED_REGEN) && height >= threshold) stack = true;
      } else if (start >= 0) {
        if (!pendingFlag) {
          // The first flat section above a run that is high enough only opens a gap. Above a run
          // that is too low it discards the start, and the search begins anew.
          if (run >= threshold)
            pendingFlag = true;
          else
            start = end = -1, run = 0.0;
        } else if (pending < threshold) {
          // A second flat section before enough new height came closes the stretch. end still lies
          // below the gap, so the gap and the little height above it are left out.
          stack = true;
        }
        // A single connection closes the stretch and ends the walk; a kSammelanschluss closes it
        // too, but the walk goes on above.
        if (Type(s) == kEinzelanschluss) {
          stack = true;
          endWalk = true;
        } else if (Type(s) == kSammelanschluss) {
          stack = true;
        }
      }
      // stack may be set without a start; evaluate then returns at once. Clearing afterwards lets
      // one path hold several separate stacks.
      if (stack || endWalk) {
        evaluate();
        clear();
      }
      if (endWalk) break;
    }
  }
}

void vxNetContainer::markFallleitungsverziehungen() {
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    if (m_paths[p]->startsAtAblauf()) continue;
    const vxNetTeilstreckeArray& s = m_paths[p]->getTeilstrecken();
    INT_PTR farthest = -1;
    for (INT_PTR i = 0; i < s.GetSize(); ++i)
      if (Type(s[i]) == kFallleitung) farthest = i;
    bool stackSeen = false;
    // Only sections nearer to the outlet than the farthest kFallleitung are touched. Counted from
    // the outlet, 4, 3, 4, 3, 1 becomes 4, 3, 7, 3, 1: the section between two stacks turns into
    // an offset.
    for (INT_PTR i = 0; i < farthest; ++i) {
      vxNetTeilstrecke* cur = s[i];
      if (!cur) continue;
      if (IsStack(Type(cur))) {
        stackSeen = true;
        continue;
      }
      if (stackSeen) {
        SetType(cur, kVerziehung);
        continue;
      }
      SetType(cur, kSammelleitung);
      // Ahead of the first stack a section with a steep part becomes kFallleitung if exactly one
      // neighbour is one: the section before it on the path or its first inflow. If both or
      // neither are, it stays kSammelleitung.
      if (i > 0 && cur->getUpstream().GetSize() > 0 &&
          ((Type(s[i - 1]) == kFallleitung) != (Type(cur->getUpstreamAt(0)) == kFallleitung)) && HasSteepPart(cur))
        SetType(cur, kFallleitung);
    }
  }
}

void vxNetContainer::markPumpenstrecken() {
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetTeilstreckeArray& s = m_paths[p]->getTeilstrecken();
    INT_PTR last = -1;
    for (INT_PTR i = 0; i < s.GetSize(); ++i)
      if (s[i] && s[i]->holdsType(AW_PUMPE)) last = i;
    // From the outlet up to and including the farthest section with a pump. Without a pump last is
    // -1 and nothing changes.
    for (INT_PTR i = 0; i <= last; ++i)
      if (s[i]) SetType(s[i], kSammelleitung);
  }
}

namespace {

// The values kept in lueftungsart; 0 means that no ventilation has been found.
enum : int16_t {
  kHauptlueftung = 1,
  kSammelhauptlueftung = 2,
  kDirekteNebenlueftung = 3,
  kIndirekteNebenlueftung = 4,
  kUmlueftung = 5,
  kSekundaerlueftung = 6,
  kBvHauptlueftung = 7,
  kBvNebenlueftung = 8,
  kBvUmlueftung = 10,
};

int Kind(const vxNetTeilstrecke* s) { return s ? s->getTsDaten().lueftungsart : 0; }
bool HoldsVentEnd(const vxNetTeilstrecke* s) {
  return s && (s->holdsVentOutlet() || s->holdsType(AW_BELUEFTUNGSVENTIL));
}
void SetKindAll(const vxNetFliessweg* path, int kind) {
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
    if (path->getTeilstrecken()[i]) path->getTeilstrecken()[i]->setLueftungsart(static_cast<int16_t>(kind));
}
// Looks only at the first section, where a vent flow path has its outlet or valve.
bool ValveAtTop(const vxNetFliessweg* path) {
  const vxNetTeilstrecke* first = path->getTeilstreckeAt(0);
  return first && first->holdsType(AW_BELUEFTUNGSVENTIL);
}

}  // namespace

// A vent flow path runs from its vent outlet or valve (its first section) to the waste-water
// section it joins (its last section's joined section).
void vxNetContainer::classifyLueftung() {
  // The pass from the sources below uses mark 0 for not yet handled, so marks from earlier work
  // have to go.
  resetTeilstreckenMarks();
  // Links at the joins, carried down a stack.
  for (INT_PTR v = 0; v < m_ventPaths.GetSize(); ++v) {
    const vxNetFliessweg* vent = m_ventPaths[v];
    vxNetTeilstrecke* last = vent->lastTeilstrecke();
    vxNetTeilstrecke* joined = last ? last->getAnbindung() : nullptr;
    // Only a path that has a vent outlet or valve in its first section and also joins a
    // waste-water section passes a link on.
    if (!HoldsVentEnd(vent->getTeilstreckeAt(0)) || !joined) continue;
    joined->setLueftungsLink(last);
    if (!IsStack(Type(joined))) continue;
    for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
      const vxNetTeilstreckeArray& s = m_paths[p]->getTeilstrecken();
      INT_PTR at = -1;
      for (INT_PTR i = 0; i < s.GetSize() && at < 0; ++i)
        if (s[i] == joined) at = i;
      if (at < 0) continue;
      // Falling indices lead towards the outlet. The link is handed down as long as the sections
      // are stacks, along the first path found to contain the joined section.
      for (INT_PTR i = at - 1; i >= 0 && IsStack(Type(s[i])); --i) s[i]->setLueftungsLink(last);
      break;
    }
  }
  // Down from the sources: a section takes the link of its steepest linked inflow.
  // Sections that flow into each other in a loop are never ready: the pass stops when one
  // processes nothing.
  for (bool progress = true; progress;) {
    progress = false;
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = m_sections[i];
      if (s->getMark() != 0) continue;
      const vxNetTeilstreckeArray& up = s->getUpstream();
      bool ready = true;
      for (INT_PTR j = 0; j < up.GetSize() && ready; ++j) ready = !up[j] || up[j]->getMark() != 0;
      if (!ready) continue;
      progress = true;
      s->setMark(1);
      // A link from a join is kept; only sections without one look to their inflows.
      if (s->getLueftungsLink()) continue;
      double best = -1.0;
      for (INT_PTR j = 0; j < up.GetSize(); ++j) {
        if (!up[j] || !up[j]->getLueftungsLink()) continue;
        const double length = up[j]->getLength();
        const double ratio = length != 0.0 ? up[j]->getHeightDifference() / length : 0.0;
        // Equal ratios go to the later inflow. Of two linked inflows with 0.01 and 1.0, the one
        // with 1.0 passes on its link; a length of 0 counts as ratio 0.
        if (ratio >= best) {
          best = ratio;
          s->setLueftungsLink(up[j]->getLueftungsLink());
        }
      }
    }
  }
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = m_sections[i];
    // The opposite direction: a vented single connection hands its link up to its only inflow if
    // that has none.
    if (Type(s) == kEinzelanschluss && s->getUpstream().GetSize() == 1 && s->getLueftungsLink() &&
        s->getUpstreamAt(0) && !s->getUpstreamAt(0)->getLueftungsLink())
      s->getUpstreamAt(0)->setLueftungsLink(s->getLueftungsLink());
  }
  // Kinds of the vent flow paths.
  for (INT_PTR v = 0; v < m_ventPaths.GetSize(); ++v) {
    const vxNetFliessweg* vent = m_ventPaths[v];
    const vxNetTeilstrecke* first = vent->getTeilstreckeAt(0);
    const vxNetTeilstrecke* last = vent->lastTeilstrecke();
    if (!first || !last) continue;
    const bool valve = ValveAtTop(vent);
    if (!HoldsVentEnd(first)) {
      SetKindAll(vent, kUmlueftung);
      continue;
    }
    const vxNetTeilstrecke* joined = last->getAnbindung();
    if (!joined) continue;
    if (IsStack(Type(joined))) {
      // Whether the stack goes on above the join decides: if no inflow of the joined section is a
      // stack, the vent is the main one, otherwise a secondary line beside it.
      bool stackAbove = false;
      for (INT_PTR j = 0; j < joined->getUpstream().GetSize(); ++j)
        stackAbove |= IsStack(Type(joined->getUpstreamAt(j)));
      if (!stackAbove)
        SetKindAll(vent, valve ? kBvHauptlueftung : kHauptlueftung);
      else
        SetKindAll(vent, valve ? kBvNebenlueftung : kDirekteNebenlueftung);
    } else if (Type(joined) == kEinzelanschluss || Type(joined) == kSammelanschluss) {
      SetKindAll(vent, kIndirekteNebenlueftung);
    } else {
      SetKindAll(vent, kHauptlueftung);
    }
  }
  // Unbranched vent flow paths.
  for (INT_PTR v = 0; v < m_ventPaths.GetSize(); ++v) {
    const vxNetFliessweg* vent = m_ventPaths[v];
    const vxNetTeilstrecke* last = vent->lastTeilstrecke();
    const vxNetTeilstrecke* joined = last ? last->getAnbindung() : nullptr;
    if (!joined || (!HoldsVentEnd(vent->getTeilstreckeAt(0)) && !HoldsVentEnd(last))) continue;
    bool branched = false;
    for (INT_PTR i = 0; i < vent->getTeilstrecken().GetSize(); ++i)
      branched |= vent->getTeilstrecken()[i] && vent->getTeilstrecken()[i]->getUpstream().GetSize() > 1;
    if (branched) continue;
    const bool valve = ValveAtTop(vent);
    if (joined->holdsType(AW_PUMPE))
      SetKindAll(vent, valve ? kBvHauptlueftung : kHauptlueftung);
    else if (valve && (Type(joined) == kEinzelanschluss || Type(joined) == kSammelanschluss))
      SetKindAll(vent, kBvUmlueftung);
    else
      SetKindAll(vent, valve ? kBvHauptlueftung : kHauptlueftung);
  }
  // Secondary ventilation: a stack or collecting section whose every flow path is vented at its
  // source end.
  const SectionPathIndex pathsOf = indexPathsBySection(m_paths);
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    const vxNetTeilstrecke* s = m_sections[i];
    const int type = Type(s);
    if (type != kFallleitung && type != kSammelleitung && type != kVerziehung) continue;
    const auto holders = pathsOf.find(s);
    if (holders == pathsOf.end()) continue;
    CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vents;
    // any guards against an empty list of paths, for which all would stay true. The vents are only
    // collected in the loop and changed after the last path has passed.
    bool all = true, any = false;
    for (size_t h = 0; h < holders->second.size() && all; ++h) {
      const INT_PTR p = holders->second[h];
      any = true;
      const vxNetTeilstrecke* top = m_paths[p]->lastTeilstrecke();
      if (top && top->getLueftungsLink())
        vents.Add(top->getLueftungsLink());
      else
        all = false;
    }
    if (any && all)
      for (INT_PTR j = 0; j < vents.GetSize(); ++j) vents[j]->setLueftungsart(kSekundaerlueftung);
  }
  for (INT_PTR v = 0; v < m_ventPaths.GetSize(); ++v) {
    const vxNetFliessweg* vent = m_ventPaths[v];
    const vxNetTeilstrecke* last = vent->lastTeilstrecke();
    if (!last) continue;
    const int kind = Kind(last);
    // The step before changed only the linked section, so its kind is now spread over the whole
    // path. The main kinds are set again to agree with a valve at the top.
    if (kind == kSekundaerlueftung) SetKindAll(vent, kSekundaerlueftung);
    if (kind == kHauptlueftung || kind == kSammelhauptlueftung)
      SetKindAll(vent, ValveAtTop(vent) ? kBvHauptlueftung : kHauptlueftung);
  }
  // A vent section without a kind takes that of the section it flows into. Kinds already set are
  // not replaced.
  for (INT_PTR i = 0; i < m_ventSections.GetSize(); ++i) {
    const vxNetTeilstrecke* v = m_ventSections[i];
    if (Kind(v) == 0) continue;
    for (INT_PTR j = 0; j < v->getUpstream().GetSize(); ++j)
      if (v->getUpstreamAt(j) && Kind(v->getUpstreamAt(j)) == 0)
        v->getUpstreamAt(j)->setLueftungsart(static_cast<int16_t>(Kind(v)));
  }
  for (INT_PTR v = 0; v < m_ventPaths.GetSize(); ++v) {
    const vxNetFliessweg* vent = m_ventPaths[v];
    const vxNetTeilstrecke* last = vent->lastTeilstrecke();
    const vxNetTeilstrecke* joined = last ? last->getAnbindung() : nullptr;
    if (!joined || Kind(last) != kSekundaerlueftung) continue;
    const int type = Type(joined);
    if (type != kFallleitung && type != kSammelleitung && type != kVerziehung) continue;
    for (INT_PTR i = 0; i < vent->getTeilstrecken().GetSize(); ++i)
      if (vent->getTeilstrecken()[i] && Type(vent->getTeilstrecken()[i]) == 0)
        SetType(vent->getTeilstrecken()[i], kSammelleitung);
  }
  // Collective connection pipes and main ventilation from above, along each waste-water path
  // (outlet at index 0).
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetTeilstreckeArray& s = m_paths[p]->getTeilstrecken();
    const vxNetTeilstrecke* collective = nullptr;
    for (INT_PTR i = 0; i < s.GetSize(); ++i) {
      if (!s[i]) continue;
      if (Type(s[i]) == kSammelanschluss) {
        collective = s[i];
        continue;
      }
      if (!collective) continue;
      // The first section of another type behind the collecting connection ends the search. If the
      // connection is vented, its link is passed on section by section towards the source, to
      // those that have none.
      if (collective->getLueftungsLink())
        for (INT_PTR k = i; k < s.GetSize(); ++k)
          if (s[k] && !s[k]->getLueftungsLink() && k > 0) s[k]->setLueftungsLink(s[k - 1]->getLueftungsLink());
      break;
    }
    // The section nearest the source that is a stack, an offset or a collecting or ground pipe;
    // without it, or without a link on it, the path is left as it is.
    INT_PTR top = -1;
    for (INT_PTR i = s.GetSize() - 1; i >= 0 && top < 0; --i) {
      const int type = Type(s[i]);
      if (type == kFallleitung || type == kSammelleitung || type == kGrundleitung || type == kVerziehung) top = i;
    }
    if (top < 0 || !s[top]->getLueftungsLink()) continue;
    const auto main = [](const vxNetTeilstrecke* link) {
      const int k = Kind(link);
      return k == kHauptlueftung || k == kSammelhauptlueftung || k == kBvHauptlueftung;
    };
    // Goes from there towards the outlet, so a link taken over in one step can be handed on in the
    // next. An own link stays unless it is not a main kind and the one above is: 3 below 1 gives
    // way, 1 below 3 stays.
    for (INT_PTR i = top - 1; i >= 0; --i) {
      vxNetTeilstrecke* above = s[i + 1];
      if (!s[i] || !above) continue;
      if (!s[i]->getLueftungsLink())
        s[i]->setLueftungsLink(above->getLueftungsLink());
      else if (!main(s[i]->getLueftungsLink()) && main(above->getLueftungsLink()))
        s[i]->setLueftungsLink(above->getLueftungsLink());
    }
  }
  // Has to be the last step, because both the links and the kinds of the vents change until here.
  // A section without a link gets 0.
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    m_sections[i]->setLueftungsart(static_cast<int16_t>(Kind(m_sections[i]->getLueftungsLink())));
}
