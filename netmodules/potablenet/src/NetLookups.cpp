// Searches over the captured network: the installation search family, components with their
// section and flow path, flow paths by end or member, component collections and the consumer's
// connection through wall plates.
#include "potablenet/NetLookups.h"

#include <netframework/model/vxNetBauteilPool.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PotableModule.h"

namespace {

// Answers searches over the installations, flow paths, sections and components of the current
// network. Most searches take an installation as a hint, which decides whether circulation
// installations are asked before or after the ordinary ones. The simple finders pass a query to
// SearchAnlagen, while the finders that also return section and flow path go through
// SearchWithPath. The collectors append components to the caller's array, and the last functions
// climb the owner chain back to the installation. Nothing is cached; the container or the pool is
// fetched anew on each call.
bool IsZirkAnlage(const vxNetAnlage* installation) {
  return installation && installation->IsKindOf(RUNTIME_CLASS(vxZirkAnlage));
}

// Asks the installations in the search order until one answers.
template <class Ask>
bool SearchAnlagen(vxNetAnlage* installation, vxNetAnlage*& asked, Ask ask) {
  if (installation) {
    asked = installation;
    if (ask(installation)) return true;
  }
  vxNetContainer* container = GetNetContainer();
  if (!container) return false;
  // A generic lambda, so that one body serves both lists whatever their array types are.
  const auto askAll = [&](auto& installations) {
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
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
      // The partner may be null and is then skipped. Its sections are still searched under the
      // flow path that refers to it.
      for (const vxNetFliessweg* walked : {own, own->getZirkPartner()}) {
        if (!walked) continue;
        for (INT_PTR s = 0; s < walked->getTeilstreckenCount(); ++s) {
          vxNetTeilstrecke* found = walked->getTeilstreckeAt(s);
          vxNetBauteil* hit = nullptr;
          if (!found || !test(*found, hit)) continue;
          component = hit;
          // A section passed in by the caller is kept if it contains the hit, so a component that
          // lies in several sections does not move the caller to another one.
          if (!(section && section->containsBauteil(hit))) section = found;
          // Tested against the section just settled, so this must follow the line above. A new
          // path is the ordinary one being walked, even when the hit lies in its circulation
          // partner. The outputs are written on a hit only.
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
  // Decided once, before any search runs, because the callers' searches write their result into
  // the same installation variable that served as the hint.
  const bool zirkFirst = IsZirkAnlage(installation);
  if (zirkFirst && zirk()) return true;
  if (anlagen()) return true;
  return !zirkFirst && zirk();
}

// The first ordinary flow path that passes the component test and the medium test.
template <class Test>
vxNetFliessweg* FindFliessweg(bool cold, bool firstMatch, Test test) {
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

// Without an installation the module's whole component pool is the source; the result is null when
// there is no pool either.
const vxNetBauteilArray* ComponentsOf(vxNetAnlage* installation) {
  if (installation) return &installation->getBauteile();
  const vxNetBauteilPool* pool = ModuleComponentPool();
  return pool ? &pool->getBauteile() : nullptr;
}

}  // namespace

// The caller's path is filled by the installation that answers; "asked" names that installation.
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

// Section, path and installation are both input and output: valid values on entry serve as
// preferences, so they must be null or point to live objects.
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

bool FindBauteilWithPathByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                                 vxNetFliessweg*& path, vxNetAnlage*& installation) {
  vxNetContainer* container = GetNetContainer();
  if (!container) return false;
  // Completes a hit from the component's own links instead of from a walk over the flow paths. A
  // section that already contains the component is kept, and so is a path that contains the
  // section.
  const auto take = [&](vxNetAnlage* candidate, vxNetBauteil* hit) {
    component = hit;
    installation = candidate;
    if (!(section && section->containsBauteil(hit))) section = hit->getTeilstrecke();
    // Without a section the path is left as it was. The downcast gives null when the section's
    // owner is not a flow path, so a true result does not promise a path.
    if (!path || !path->containsTeilstrecke(section))
      if (section) path = DYNAMIC_DOWNCAST(vxNetFliessweg, section->getOwner());
    return true;
  };
  const auto inAnlagen = [&](auto& installations) {
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxNetBauteil* hit = nullptr;
      // Both tests are needed: take dereferences the hit.
      if (installations[i]->findBauteil(number, hit) && hit) return take(installations[i], hit);
    }
    return false;
  };
  return SearchWithPath(
      installation, [&] { return inAnlagen(container->getZirkAnlagen()); },
      [&] { return inAnlagen(container->getAnlagen()); });
}

vxNetFliessweg* FindFliesswegEndingAt(bool cold, bool firstMatch, const vxNetBauteil* component) {
  return FindFliessweg(cold, firstMatch, [&](const vxNetFliessweg& p) { return p.getEndBauteil() == component; });
}

vxNetFliessweg* FindFliesswegWithBauteil(bool cold, bool firstMatch, const vxNetBauteil* component) {
  return FindFliessweg(cold, firstMatch, [&](const vxNetFliessweg& p) { return p.containsBauteil(component); });
}

// A negative key accepts every non-zero spuelart, and key 0 finds nothing because zero values are
// skipped first. With values 0, 1 and 2, key -1 adds two components and key 2 adds one. Hits are
// appended, so the returned size and the sorting include whatever the array held before.
INT_PTR CollectVerbraucherBySpuelart(vxNetAnlage* installation, vxNetBauteilArray& components, bool sort, int16_t key) {
  if (const vxNetBauteilArray* all = ComponentsOf(installation)) {
    for (INT_PTR i = 0; i < all->GetSize(); ++i) {
      // The cast yields null for null entries and for other component classes; the type code then
      // drops derived consumers that report a different code.
      const auto* consumer = dynamic_cast<TwVerbraucher*>((*all)[i]);
      if (!consumer || consumer->getTypeCode() != BT_VERBRAUCHER || consumer->spuelart == 0) continue;
      if (key < 0 || consumer->spuelart == key) components.Add((*all)[i]);
    }
  }
  if (sort) SortByNumber(components);
  return components.GetSize();
}

INT_PTR CollectProbenahmeBauteile(vxNetAnlage* installation, vxNetBauteilArray& components, bool sort) {
  // This check makes the static_cast below valid. In a circulation installation just the
  // components marked as circulation count; elsewhere each component with a sampling valve does. A
  // null installation takes the second branch and searches the pool. Results are appended to the
  // array, and the count covers earlier entries too.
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
  // Climbs two owner steps, section to flow path to installation. A missing link, or an upper
  // owner that is not an installation, gives null.
  const vxNetObject* path = section ? section->getOwner() : nullptr;
  return path ? DYNAMIC_DOWNCAST(vxNetAnlage, path->getOwner()) : nullptr;
}

vxNetAnlage* GetAnlageOfBauteil(const vxNetBauteil* component) {
  return component ? GetAnlageOfTeilstrecke(component->getTeilstrecke()) : nullptr;
}
