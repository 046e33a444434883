// Searches over the captured network: the installation search family, components with their
// section and flow path, flow paths by end or member, component collections and the consumer's
// connection through wall plates.
#include "potablenet/NetLookups.h"

#include <netframework/model/vxNetBauteilPool.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PotableModule.h"

namespace {

// Walks the network's two installation lists, its flow-path list or the module's component pool to
// find components with their section, path and installation, and reads a consumer's connection
// type off its neighbours. The Find functions that take an installation by number or id use it as
// the place to start and then go on to the others, while the collecting functions stay inside it.
// Lookups by end component share one static index while a FlowPathEndScope is alive and scan the
// path list otherwise. Results are pointers to existing network objects.
// ClassifyVerbraucherAnschluss also changes its consumer, whose pipe system it sets.
bool IsZirkAnlage(const vxNetAnlage* installation) {
  return installation && installation->IsKindOf(RUNTIME_CLASS(vxZirkAnlage));
}

// Asks the installations in the search order until one answers.
template <class Ask>
bool SearchAnlagen(vxNetAnlage* installation, vxNetAnlage*& asked, Ask ask) {
  // The given installation is asked first and again when its list is walked, so ask must tolerate
  // a second call. For an ordinary installation the order is itself, the ordinary list, the
  // circulation list; for a circulation installation the two lists change places.
  if (installation) {
    asked = installation;
    if (ask(installation)) return true;
  }
  vxNetContainer* container = GetNetContainer();
  if (!container) return false;
  const auto askAll = [&](auto& installations) {
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      // Set before the question, so on success it names the installation that answered. After a
      // failed search it holds the last one asked, and it keeps the caller's value if none was
      // asked; the return value has to be checked first.
      asked = installations[i];
      if (ask(installations[i])) return true;
    }
    return false;
  };
  const bool zirkFirst = IsZirkAnlage(installation);
  if (zirkFirst && askAll(container->getZirkAnlagen())) return true;
  if (askAll(container->getAnlagen())) return true;
  return !zirkFirst && askAll(container->getZirkAnlagen());
}

// Walks the installations' flow paths and, per flow path, its own sections and then those of its
// circulation partner; the first section the test accepts (it fills the component) decides.
template <class Installations, class Test>
bool FindInFliesswege(Installations& installations, Test test, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                      vxNetFliessweg*& path, vxNetAnlage*& installation) {
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxNetAnlage* candidate = installations[a];
    vxNetFliesswegArray& paths = candidate->getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      vxNetFliessweg* own = paths[p];
      // The partner's sections are walked under the path they belong to: a hit in the circulation
      // partner still reports own as the path, not the partner.
      for (const vxNetFliessweg* walked : {own, own->getZirkPartner()}) {
        if (!walked) continue;
        for (INT_PTR s = 0; s < walked->getTeilstreckenCount(); ++s) {
          vxNetTeilstrecke* found = walked->getTeilstreckeAt(s);
          vxNetBauteil* hit = nullptr;
          if (!found || !test(*found, hit)) continue;
          component = hit;
          // The section and path passed in are read as well as written, so they must be null or
          // valid. A component can lie in several paths; a section that already contains the hit
          // is kept, and so is a path that contains that section, which leaves the caller's
          // context unchanged.
          if (!(section && section->containsBauteil(hit))) section = found;
          if (!(path && path->containsTeilstrecke(section))) path = own;
          installation = candidate;
          return true;
        }
      }
    }
  }
  return false;
}

// The circulation search first when the given installation is one, then the installations, then
// the circulation search when it was not asked yet.
template <class ZirkSearch, class AnlagenSearch>
bool SearchWithPath(vxNetAnlage* installation, ZirkSearch zirk, AnlagenSearch anlagen) {
  // Worked out before either search runs, because a successful search overwrites the installation
  // variable of the caller.
  const bool zirkFirst = IsZirkAnlage(installation);
  if (zirkFirst && zirk()) return true;
  if (anlagen()) return true;
  return !zirkFirst && zirk();
}

// The first ordinary flow path that passes the component test and the medium test.
template <class Test>
vxNetFliessweg* FindFliessweg(bool cold, bool firstMatch, Test test) {
  // With cold set, paths of other media are skipped and firstMatch picks the first or the second
  // cold path. For matching paths cold A, other B, cold C, the result is A with firstMatch and C
  // without it; with A alone the second call gives null. Without cold, the first path of another
  // medium is returned and firstMatch plays no part.
  vxNetContainer* container = GetNetContainer();
  if (!container) return nullptr;
  vxNetFliesswegArray& paths = container->getFliesswege();
  int coldPaths = 0;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!path || !test(*path)) continue;
    if (path->getMedium() == MEDIUM_KALT) {
      if (!cold) continue;
      ++coldPaths;
      if (coldPaths == (firstMatch ? 1 : 2)) return path;
    } else if (!cold) {
      return path;
    }
  }
  return nullptr;
}

const vxNetBauteilArray* ComponentsOf(vxNetAnlage* installation) {
  // Null means the whole module here, not an empty set: the pool's components stand in for those
  // of one installation.
  if (installation) return &installation->getBauteile();
  const vxNetBauteilPool* pool = ModuleComponentPool();
  return pool ? &pool->getBauteile() : nullptr;
}

}  // namespace

// On success path is filled by the installation named in asked. This and the next five functions
// differ just in the question they put to SearchAnlagen.
bool FindFliesswegByBauteilId(const CString& id, vxNetAnlage* installation, vxNetAnlage*& asked,
                              vxNetFliessweg*& path) {
  return SearchAnlagen(installation, asked, [&](vxNetAnlage* a) { return a->findFliesswegByBauteilId(id, path); });
}

bool FindFliesswegByNumber(int32_t number, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetFliessweg*& path) {
  return SearchAnlagen(installation, asked, [&](vxNetAnlage* a) { return a->findFliessweg(number, path); });
}

bool FindTeilstreckeByBauteilId(const CString& id, vxNetAnlage* installation, vxNetAnlage*& asked,
                                vxNetTeilstrecke*& section) {
  return SearchAnlagen(installation, asked, [&](vxNetAnlage* a) { return a->findTeilstreckeByBauteilId(id, section); });
}

bool FindTeilstreckeByNumber(int32_t number, vxNetAnlage* installation, vxNetAnlage*& asked,
                             vxNetTeilstrecke*& section) {
  return SearchAnlagen(installation, asked, [&](vxNetAnlage* a) { return a->findTeilstrecke(number, section); });
}

bool FindBauteilById(const CString& id, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetBauteil*& component) {
  return SearchAnlagen(installation, asked, [&](vxNetAnlage* a) { return a->findBauteilById(id, component); });
}

bool FindBauteilByNumber(int32_t number, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetBauteil*& component) {
  return SearchAnlagen(installation, asked, [&](vxNetAnlage* a) { return a->findBauteil(number, component); });
}

// Goes through the sections of the flow paths, so a component that lies in no section of a path or
// of its circulation partner is not found here. All four reference parameters are results;
// installation also decides which list is searched first.
bool FindBauteilWithPathById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                             vxNetFliessweg*& path, vxNetAnlage*& installation) {
  vxNetContainer* container = GetNetContainer();
  if (!container) return false;
  const auto test = [&](vxNetTeilstrecke& s, vxNetBauteil*& hit) { return s.findBauteilById(id, hit); };
  return SearchWithPath(
      installation,
      [&] { return FindInFliesswege(container->getZirkAnlagen(), test, component, section, path, installation); },
      [&] { return FindInFliesswege(container->getAnlagen(), test, component, section, path, installation); });
}

// Asks each installation for the number directly instead of walking its paths, then derives
// section and path from the component found. Unlike the search by id, the path is therefore the
// owner of the section itself, even where that owner is a circulation path.
bool FindBauteilWithPathByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                                 vxNetFliessweg*& path, vxNetAnlage*& installation) {
  vxNetContainer* container = GetNetContainer();
  if (!container) return false;
  const auto take = [&](vxNetAnlage* candidate, vxNetBauteil* hit) {
    component = hit;
    installation = candidate;
    if (!(section && section->containsBauteil(hit))) section = hit->getTeilstrecke();
    // A component without a section leaves the caller's path as it was. With a section, the path
    // becomes null if the section's owner is not a flow path.
    if (!path || !path->containsTeilstrecke(section))
      if (section) path = DYNAMIC_DOWNCAST(vxNetFliessweg, section->getOwner());
    return true;
  };
  const auto inAnlagen = [&](auto& installations) {
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxNetBauteil* hit = nullptr;
      if (installations[i]->findBauteil(number, hit) && hit) return take(installations[i], hit);
    }
    return false;
  };
  return SearchWithPath(
      installation, [&] { return inAnlagen(container->getZirkAnlagen()); },
      [&] { return inAnlagen(container->getAnlagen()); });
}

namespace {

// The flow paths by their end component, in the container's order, while a FlowPathEndScope lives.
struct FlowPathEndIndex {
  // Counts the living scopes so that they can be nested: two nested scopes take it to 2, and the
  // index is dropped when it returns to 0, not when the inner one ends.
  int scopes = 0;
  const vxNetContainer* container = nullptr;
  // The address of the path list's storage, kept for comparison and not dereferenced. Together
  // with container and size it shows whether the list was reallocated, grew or shrank.
  const void* data = nullptr;
  INT_PTR size = -1;
  std::unordered_map<const vxNetBauteil*, std::vector<vxNetFliessweg*>> byEnd;
  void forget() {
    container = nullptr;
    data = nullptr;
    size = -1;
    byEnd.clear();
  }
};

// One index for the whole process, so scopes opened in different functions share the work of
// building it.
FlowPathEndIndex& FlowPathEnds() {
  static FlowPathEndIndex index;
  return index;
}

}  // namespace

// Opening a scope just raises the count; the index is built by the first lookup that needs it.
FlowPathEndScope::FlowPathEndScope() { ++FlowPathEnds().scopes; }

FlowPathEndScope::~FlowPathEndScope() {
  // Cleared with the outermost scope so that no path pointers outlive it.
  if (--FlowPathEnds().scopes == 0) FlowPathEnds().forget();
}

namespace {

// The container's flow paths that end at the component, in its order, from the index made afresh
// when the container or its path list changed.
const std::vector<vxNetFliessweg*>* IndexedPathsEndingAt(vxNetContainer& container, const vxNetBauteil* component) {
  FlowPathEndIndex& index = FlowPathEnds();
  vxNetFliesswegArray& paths = container.getFliesswege();
  // A changed end component, or a path replaced by another at the same position, alters none of
  // these three values and goes unnoticed. Code running inside a scope must therefore leave the
  // paths and their ends alone.
  if (index.container != &container || index.data != paths.GetData() || index.size != paths.GetSize()) {
    index.forget();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
      if (vxNetFliessweg* path = paths[i]) index.byEnd[path->getEndBauteil()].push_back(path);
    // The three marks are set after the fill because forget() resets them. The vector returned
    // below belongs to the index and is valid until the next rebuild or the end of the outermost
    // scope.
    index.container = &container;
    index.data = paths.GetData();
    index.size = paths.GetSize();
  }
  const auto at = index.byEnd.find(component);
  return at == index.byEnd.end() ? nullptr : &at->second;
}

}  // namespace

vxNetFliessweg* FindFirstFliesswegEndingAt(const vxNetBauteil* component) {
  vxNetContainer* container = GetNetContainer();
  if (!container) return nullptr;
  if (FlowPathEnds().scopes > 0) {
    const std::vector<vxNetFliessweg*>* ending = IndexedPathsEndingAt(*container, component);
    // An entry exists in the index just for ends with at least one path, so front() has an
    // element, and it is the path the scan below would meet first. Paths without an end component
    // are stored under null, so a null argument gives the same answer both ways.
    return ending ? ending->front() : nullptr;
  }
  const vxNetFliesswegArray& paths = container->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getEndBauteil() == component) return paths[i];
  return nullptr;
}

// Gives the same result with or without a scope. The medium rule is written out twice, here and in
// FindFliessweg, and a change to one must be made in the other.
vxNetFliessweg* FindFliesswegEndingAt(bool cold, bool firstMatch, const vxNetBauteil* component) {
  vxNetContainer* container = GetNetContainer();
  if (FlowPathEnds().scopes == 0 || !container)
    return FindFliessweg(cold, firstMatch, [&](const vxNetFliessweg& p) { return p.getEndBauteil() == component; });
  const std::vector<vxNetFliessweg*>* ending = IndexedPathsEndingAt(*container, component);
  if (!ending) return nullptr;
  // The medium test of FindFliessweg over the paths that end there, in the same order.
  int coldPaths = 0;
  for (vxNetFliessweg* path : *ending) {
    if (path->getMedium() == MEDIUM_KALT) {
      if (!cold) continue;
      ++coldPaths;
      if (coldPaths == (firstMatch ? 1 : 2)) return path;
    } else if (!cold) {
      return path;
    }
  }
  return nullptr;
}

vxNetFliessweg* FindFliesswegWithBauteil(bool cold, bool firstMatch, const vxNetBauteil* component) {
  return FindFliessweg(cold, firstMatch, [&](const vxNetFliessweg& p) { return p.containsBauteil(component); });
}

// Appends to what the array already holds; sorting and the returned size cover the earlier entries
// too. A negative key accepts every non-zero spuelart, and a key of 0 matches nothing because
// consumers with spuelart 0 are passed over first.
INT_PTR CollectVerbraucherBySpuelart(vxNetAnlage* installation, vxNetBauteilArray& components, bool sort, int16_t key) {
  if (const vxNetBauteilArray* all = ComponentsOf(installation)) {
    for (INT_PTR i = 0; i < all->GetSize(); ++i) {
      const auto* consumer = dynamic_cast<TwVerbraucher*>((*all)[i]);
      if (!consumer || consumer->getTypeCode() != BT_VERBRAUCHER || consumer->spuelart == 0) continue;
      if (key < 0 || consumer->spuelart == key) components.Add((*all)[i]);
    }
  }
  if (sort) SortByNumber(components);
  return components.GetSize();
}

// Two sources: a circulation installation is walked with its own iterator and must also pass
// isCirculation(), while an ordinary one, or null for the whole pool, needs just the sampling
// valve. As above, the count includes entries the caller brought along.
INT_PTR CollectProbenahmeBauteile(vxNetAnlage* installation, vxNetBauteilArray& components, bool sort) {
  if (IsZirkAnlage(installation)) {
    vxNetZBauteilIterator walk(static_cast<vxZirkAnlage*>(installation));
    for (vxNetBauteil* c = walk.first(); c; c = walk.next())
      if (c->hasSamplingValve() && c->isCirculation()) components.Add(c);
  } else if (const vxNetBauteilArray* all = ComponentsOf(installation)) {
    for (INT_PTR i = 0; i < all->GetSize(); ++i)
      if ((*all)[i] && (*all)[i]->hasSamplingValve()) components.Add((*all)[i]);
  }
  if (sort) SortByNumber(components);
  return components.GetSize();
}

vxNetAnlage* GetAnlageOfTeilstrecke(const vxNetTeilstrecke* section) {
  // Climbs the ownership chain from section to flow path to installation. A missing link, or an
  // owner that is not an installation, gives null.
  const vxNetObject* path = section ? section->getOwner() : nullptr;
  return path ? DYNAMIC_DOWNCAST(vxNetAnlage, path->getOwner()) : nullptr;
}

vxNetAnlage* GetAnlageOfBauteil(const vxNetBauteil* component) {
  return component ? GetAnlageOfTeilstrecke(component->getTeilstrecke()) : nullptr;
}

// Looks at the neighbours of the path's components, not at the components themselves, so a divider
// that lies outside the path but is attached to it is found. Sections and components are taken
// from the front, connections from the last to the first, and the first hit wins.
vxNetBauteil* GetFliesswegVenturiDuese(const vxNetFliessweg* path) {
  if (!path) return nullptr;
  for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
    for (INT_PTR i = 0; section && i < section->getBauteilCount(); ++i) {
      const vxNetBauteil* component = section->getBauteilAt(i);
      for (int c = component ? component->getAnschlussCount() - 1 : -1; c >= 0; --c) {
        vxNetBauteil* neighbour = nullptr;
        if (component->getConnectedBauteil(c, neighbour) && neighbour && neighbour->getTypeCode() == BT_VENTURIDUESE)
          return neighbour;
      }
    }
  }
  return nullptr;
}

INT_PTR CollectRingStroemungsteiler(vxNetAnlage* installation, vxNetBauteilArray& dividers) {
  vxNetFliesswegIterator paths;
  if (installation)
    paths.setAnlage(installation, 1);
  else
    paths.setContainer(GetNetContainer(), 1);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    const vxNetTeilstrecke* first = path->getTeilstreckeAt(0);
    // The path counts just when its first section has ring flag 2; later sections are not looked
    // at.
    if (!first || first->getRingFlag() != 2) continue;
    auto* divider = dynamic_cast<TwVenturiDuese*>(GetFliesswegVenturiDuese(path));
    // Nothing here checks whether the divider is already in the array, although several paths may
    // lead to the same one.
    if (divider && (divider->isBauart(1) || divider->isBauart(3))) dividers.Add(divider);
  }
  return dividers.GetSize();
}

namespace {

void SetRingPaths(vxNetFliesswegIterator& paths, vxNetAnlage* installation) {
  if (installation)
    paths.setAnlage(installation, 1);
  else
    paths.setContainer(GetNetContainer(), 1);
}

}  // namespace

// Matches the first divider that GetFliesswegVenturiDuese reports for a path. A path touching two
// dividers is thus found through the first of them and not through the second.
vxNetFliessweg* FindFliesswegByVenturiDuese(vxNetAnlage* installation, const vxNetBauteil* divider) {
  if (!divider) return nullptr;
  vxNetFliesswegIterator paths;
  SetRingPaths(paths, installation);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next())
    if (GetFliesswegVenturiDuese(path) == divider) return path;
  return nullptr;
}

int CountDuesenRinge(vxNetAnlage* installation, const vxNetBauteil* divider) {
  if (!divider) return 0;
  // Sorts the paths into those at this divider and those with no divider at all; paths at another
  // divider are left out of both groups.
  std::vector<vxNetFliessweg*> own, plain;
  vxNetFliesswegIterator paths;
  SetRingPaths(paths, installation);
  for (vxNetFliessweg* path = paths.first(); path; path = paths.next()) {
    const vxNetBauteil* d = GetFliesswegVenturiDuese(path);
    if (d == divider)
      own.push_back(path);
    else if (!d)
      plain.push_back(path);
  }
  // Starts with the divider's own paths and adds the plain paths whose last section directly
  // follows a section of such a ring. One own ring with two plain paths, each joining it behind
  // one section, gives 1 + 2 = 3.
  int count = static_cast<int>(own.size());
  for (const vxNetFliessweg* ring : own) {
    for (const vxNetFliessweg* other : plain) {
      const INT_PTR last = other->getTeilstreckenCount() - 1;
      const vxNetTeilstrecke* end = last >= 0 ? other->getTeilstreckeAt(last) : nullptr;
      if (!end) continue;
      for (INT_PTR s = 0; s < ring->getTeilstreckenCount(); ++s) {
        const vxNetTeilstrecke* section = ring->getTeilstreckeAt(s);
        if (!section) continue;
        const vxNetTeilstreckeArray& next = section->getNachfolger();
        for (INT_PTR k = 0; k < next.GetSize(); ++k)
          if (next[k] == end) {
            ++count;
            // Leaves just the successor loop: a section counts at most once for a plain path, but
            // a further section of the same ring can count again.
            break;
          }
      }
    }
  }
  return count;
}

// Covers the pipes in the module's component pool, not those of one installation. Without a pool
// the answer is false, which then says nothing about the entry's use.
bool IsMaterialEintragUsed(int32_t id) {
  const vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return false;
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const auto* pipe = dynamic_cast<const TwRohr*>(components[i]);
    if (pipe && pipe->isRohr() && pipe->getMaterialEintragId() == id) return true;
  }
  return false;
}

namespace {

// The non-zero keys in front of the zeros, in their order.
void MoveZerosToEnd(int32_t (&keys)[4]) {
  // Stable, so the remaining keys keep their connection order: {0, 16, 0, 20} becomes {16, 20, 0,
  // 0}.
  std::stable_partition(std::begin(keys), std::end(keys), [](int32_t k) { return k != 0; });
}

// Up to four connection dimension keys of a component.
void FillKeys(vxNetBauteil& component, int32_t (&keys)[4]) {
  // One slot per connection: the component fills only the slots it is given.
  CArray<int32_t, int32_t> list;
  list.SetSize(component.getAnschlussCount());
  for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i] = 0;
  component.getConnectionDimensions(list);
  // Connections beyond the fourth are dropped. With fewer than four, the remaining keys are not
  // written, so the caller has to pass them in as zeros.
  for (INT_PTR i = 0; i < list.GetSize() && i < 4; ++i) keys[i] = list[i];
}

// The kind of the combination of the sides' media and pipe counts (cold side first); -1 none.
int32_t AnschlussKind(int32_t m0, int32_t c0, int32_t m1, int32_t c1) {
  if (m0 != 1 && m0 != 2) return -1;
  // One side alone: medium 1 gives kind 0 or 1 for one or two pipes, medium 2 gives 2 or 3. With
  // both sides in use, equal counts give 4 (one each) or 5 (two each).
  if (m1 == 0) {
    if (c0 == 1) return m0 == 1 ? 0 : 2;
    if (c0 == 2) return m0 == 1 ? 1 : 3;
    return -1;
  }
  if ((m1 != 1 && m1 != 2) || c0 < 1 || c0 > 2 || c1 < 1 || c1 > 2) return -1;
  if (c0 == c1) return c0 == 1 ? 4 : 5;
  // One pipe on one side, two on the other: the cold-water side decides.
  const bool oneThenTwo = c0 == 1;
  // For cold water first, one cold and two other pipes give true == true and so 7; two cold and
  // one other give true == false and so 6.
  return (m0 == 1) == oneThenTwo ? 7 : 6;
}

}  // namespace

// result is reset here, but kind and doseWert are not: they keep the caller's values when no
// combination fits or no wall plate is found, so the caller has to set them beforehand.
void ClassifyVerbraucherAnschluss(vxNetBauteil& consumer, int32_t& kind, int16_t& doseWert,
                                  VerbraucherAnschluss& result) {
  result.medium[0] = result.medium[1] = 0;
  result.count[0] = result.count[1] = 0;
  result.dose = result.schutzrohr = false;
  int32_t groups[2][4] = {};
  for (int side = 0; side < 2; ++side) {
    vxNetBauteil* neighbour = nullptr;
    if (!consumer.getConnectedBauteil(side, neighbour) || !neighbour) continue;
    if (neighbour->getTypeCode() == BT_DOSE) {
      result.dose = true;
      for (int c = 0; c < neighbour->getAnschlussCount(); ++c) {
        vxNetBauteil* pipe = nullptr;
        if (!neighbour->getConnectedBauteil(c, pipe) || !pipe) continue;
        if (side == 0 ? pipe->getTypeCode() != BT_ROHR : !pipe->isRohr()) continue;
        // Changes the consumer itself; with several pipes on the plates, the last one visited
        // decides its pipe system.
        consumer.setRohrSystem(pipe->getRohrSystem());
        // Cold is tested first, so a pipe carrying bits of both groups counts as cold. A pipe with
        // neither leaves the side's medium as it is but is still counted below.
        if (pipe->getMedium() & (MEDIUM_KALT | MEDIUM_KALTZIRK))
          result.medium[side] = 1;
        else if (pipe->getMedium() & (MEDIUM_MISCH | MEDIUM_ZIRK))
          result.medium[side] = 2;
        FillKeys(*neighbour, groups[side]);
        if (const auto* plate = dynamic_cast<const TwDose*>(neighbour)) doseWert = plate->einbauartIndex;
        if (pipe->queryValue(kQueryProtectiveTube, nullptr, 0) == 1) result.schutzrohr = true;
        ++result.count[side];
      }
    } else if (neighbour->isRohr()) {
      // Piped directly, without a wall plate: the keys come from the consumer's own connections.
      // Medium and count stay 0 for this side, so it adds nothing to the kind.
      FillKeys(consumer, groups[side]);
    }
  }
  // Must come before the keys are copied, since just the first two of each group reach the result.
  MoveZerosToEnd(groups[0]);
  MoveZerosToEnd(groups[1]);
  // Puts cold water first, as AnschlussKind expects. Side 0 with medium 2 and one pipe, side 1
  // with medium 1 and two pipes, becomes media 1, 2 with counts 2, 1, which gives kind 6; the keys
  // change places through first.
  const bool swap = result.medium[0] == 2 && result.medium[1] == 1;
  const int first = swap ? 1 : 0;
  result.keys[0] = groups[first][0];
  result.keys[1] = groups[first][1];
  result.keys[2] = groups[1 - first][0];
  result.keys[3] = groups[1 - first][1];
  if (swap) {
    result.medium[0] = 1;
    result.medium[1] = 2;
    std::swap(result.count[0], result.count[1]);
  }
  if (const int32_t k = AnschlussKind(result.medium[0], result.count[0], result.medium[1], result.count[1]); k >= 0)
    kind = k;
}

// Follows a single chain, starting at the first occupied connection, until a pipe turns up. Other
// connections of the start are not tried, so null does not mean that no pipe is attached. A
// component with more than three occupied connections ends the search, at the start as well as on
// the way.
vxNetBauteil* FindAdjacentPipe(vxNetBauteil* component) {
  if (!component) return nullptr;
  if (component->isRohr()) return component;
  if (component->getConnectedCount() > 3) return nullptr;
  // The neighbour on the first connected connection.
  vxNetBauteil* previous = component;
  vxNetBauteil* next = nullptr;
  for (int i = 0; i < component->getAnschlussCount() && !next; ++i) component->getConnectedBauteil(i, next);
  // A chain can close on itself: never more steps than components it could pass.
  for (int steps = 0; next && !next->isRohr() && steps < 100000; ++steps) {
    if (next->getConnectedCount() > 3) return nullptr;
    vxNetBauteil* after = nullptr;
    // previous tells the component which side the walk came from; both pointers must move on
    // together or the walk would turn back.
    if (!next->getOtherConnected(previous, after)) return nullptr;
    previous = next;
    next = after;
  }
  return next && next->isRohr() ? next : nullptr;
}

// Returns count - 1 whatever the values are, not the number of non-zero ones: {0, 3, 0, 2} becomes
// {3, 2, 0, 0} and returns 3. Null or fewer than two values change nothing and return 0.
int MoveZerosToEnd(int32_t* values, int count) {
  if (!values || count < 2) return 0;
  std::stable_partition(values, values + count, [](int32_t v) { return v != 0; });
  return count - 1;
}
