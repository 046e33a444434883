// The gas network's structure from the joined components: the ambiguous strand links, the
// sections cut at tees, crosses and dimension changes, the flow paths from every end back to its
// start and the installations that share a start, with the topology reports on the way.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetClassRegistry.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return ModuleTranslate(text); }

// Asks the registry for an object of the named class and accepts it only when it is a T. A null or
// foreign result falls back to a plain T, the foreign object being deleted first, so the caller
// gets an object in either case and owns it until it is handed on.
template <class T>
T* Create(const CString& className) {
  CObject* made = GetNetClassRegistry().createObject(className);
  if (auto* object = dynamic_cast<T*>(made)) return object;
  delete made;
  return new T;
}

// Class and connection count must both fit, here and in IsTee; a branch fitting with any other
// count is walked like a plain component.
bool IsCross(const vxNetBauteil* b) {
  return dynamic_cast<const vxNetDoppelabzweig*>(b) && b->getAnschlussCount() == 4;
}
bool IsTee(const vxNetBauteil* b) { return dynamic_cast<const vxNetAbzweig*>(b) && b->getAnschlussCount() == 3; }

// The #DMW flag of the technical data: the dimension changes here.
bool ChangesDimension(const vxNetBauteil* b) {
  // A set m_flag decides alone. Otherwise the first #DMW pair decides: "1" gives true, "0" or text
  // without a leading number gives false, and later pairs are not read.
  if (b->tecData().m_flag != 0) return true;
  for (const vxTecDataEx& pair : b->tecData().m_extensions)
    if (pair.first == L"#DMW") return _wtoi(pair.second) != 0;
  return false;
}

// The outlet's linked inlet text (its first target identifier).
CString LinkedText(vxGasAusgang* outlet) {
  const CStringArray& ids = outlet->getTargetHandles();
  return ids.IsEmpty() ? CString() : ids[0];
}

// The test for an empty id is needed because an outlet without targets yields an empty text, which
// would otherwise match each component that has no id.
bool LinkedTo(vxGasAusgang* outlet, const vxNetBauteil* inlet) {
  return outlet->isLinked() && !inlet->getId().IsEmpty() && LinkedText(outlet) == inlet->getId();
}

// The neighbour away from `previous`; null when none.
vxNetBauteil* NeighbourAway(const vxNetBauteil* b, const vxNetBauteil* previous) {
  // With a null `previous` this is the first joined neighbour. On a component with several others
  // it is the one with the lowest connection index.
  vxNetBauteil* next = nullptr;
  for (int i = 0; i < b->getAnschlussCount(); ++i)
    if (b->getConnectedBauteil(i, next) && next != previous) return next;
  return nullptr;
}

// Whether `from` leads into `into`: its last component is joined to (or, an outlet, linked to)
// the first component of `into`.
bool LeadsInto(const vxNetTeilstrecke* from, const vxNetTeilstrecke* into) {
  // A section never leads into itself, and the test for empty ones must come before the first and
  // last components are fetched.
  if (from == into || from->getBauteilCount() == 0 || into->getBauteilCount() == 0) return false;
  vxNetBauteil* last = from->getLastBauteil();
  vxNetBauteil* first = into->getBauteilAt(0);
  if (first->indexOfConnectedBauteil(last) >= 0) return true;
  auto* outlet = dynamic_cast<vxGasAusgang*>(last);
  return outlet && LinkedTo(outlet, first);
}

// The sections by their last component, and those ending in a linked outlet by the inlet text
// they name, so that the sections leading into one are found from its first component's
// neighbours. Candidates come in the container's order; `LeadsInto` still decides.
class PrecedingSections {
 public:
  // The maps hold indices into the container's section array, not pointers, so the array must not
  // change while this object is in use. A section ending in a linked outlet is entered in both
  // maps.
  explicit PrecedingSections(const vxNetTeilstreckeArray& sections) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      if (sections[i]->getBauteilCount() == 0) continue;
      vxNetBauteil* last = sections[i]->getLastBauteil();
      m_byLast[last].push_back(i);
      if (auto* outlet = dynamic_cast<vxGasAusgang*>(last); outlet && outlet->isLinked())
        m_byLinkedText[std::wstring(static_cast<const wchar_t*>(LinkedText(outlet)))].push_back(i);
    }
  }

  std::vector<INT_PTR> candidates(const vxNetTeilstrecke* into) const {
    std::vector<INT_PTR> found;
    if (into->getBauteilCount() == 0) return found;
    const vxNetBauteil* first = into->getBauteilAt(0);
    const auto take = [&found](const std::vector<INT_PTR>& indices) {
      found.insert(found.end(), indices.begin(), indices.end());
    };
    for (int c = 0; c < first->getAnschlussCount(); ++c) {
      vxNetBauteil* neighbour = nullptr;
      if (!first->getConnectedBauteil(c, neighbour) || !neighbour) continue;
      if (auto it = m_byLast.find(neighbour); it != m_byLast.end()) take(it->second);
    }
    // Without an id there is nothing an outlet could name, so the text map is skipped, in line
    // with LinkedTo.
    if (!first->getId().IsEmpty())
      if (auto it = m_byLinkedText.find(std::wstring(static_cast<const wchar_t*>(first->getId())));
          it != m_byLinkedText.end())
        take(it->second);
    // One section can be found through several connections or through both maps. Sorting restores
    // the container's order, which lets the caller take the lowest index first, and unique needs
    // equal indices side by side.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

 private:
  std::unordered_map<const vxNetBauteil*, std::vector<INT_PTR>> m_byLast;
  std::map<std::wstring, std::vector<INT_PTR>> m_byLinkedText;
};

void AddError(vxNetContainer& c, ReportLevel level, const CString& title, const CString& text,
              vxNetBauteil* component) {
  ReportTo(c.getReports(), kReportError, level, title, text, {.component = component});
}

}  // namespace

// Draws the links when MARKIERUNG is set, then compares the outlets' texts pair by pair. With the
// texts A, B, A the pair of first and third matches and both are marked ambiguous, while B stays
// as it is. However many pairs match, one warning is reported.
void vxGasNetContainer::checkStrandLinks() {
  CADWrapper* cad = Cad();
  int mark = 0;
  // A variable that cannot be read is created with 0, so that it exists for later runs, and
  // nothing is drawn this time.
  if (cad && !cad->getIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", mark, 0)) {
    cad->defineIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", 0, 0);
    mark = 0;
  }
  std::vector<vxGasAusgang*> outlets;
  std::vector<vxNetBauteil*> inlets;
  for (vxNetBauteil* b : m_bauteile) {
    if (auto* outlet = dynamic_cast<vxGasAusgang*>(b))
      outlets.push_back(outlet);
    else if (dynamic_cast<vxNetEingang*>(b))
      inlets.push_back(b);
  }
  if (mark != 0 && cad)
    for (vxGasAusgang* outlet : outlets)
      for (vxNetBauteil* inlet : inlets) {
        if (!LinkedTo(outlet, inlet) || !outlet->getAnschlussAt(0) || !inlet->getAnschlussAt(0)) continue;
        vxBasePoint3dArray points;
        points.Add(outlet->getAnschlussAt(0)->position);
        points.Add(inlet->getAnschlussAt(0)->position);
        cad->drawLine(CString(), points, L"REPORT", 4, 1.0);
      }
  bool ambiguous = false;
  for (size_t i = 0; i < outlets.size(); ++i)
    for (size_t j = i + 1; j < outlets.size(); ++j) {
      const CString text = LinkedText(outlets[i]);
      // Outlets without a target all have the empty text; without this test two of them would
      // count as ambiguous.
      if (text.IsEmpty() || text != LinkedText(outlets[j])) continue;
      ambiguous = true;
      for (vxGasAusgang* o : outlets)
        if (LinkedText(o) == text) o->setAmbiguous(true);
    }
  if (!ambiguous) return;
  const CString title = T(L"Mehrdeutige Strangverknüpfungen gefunden");
  ReportTo(getReports(), kReportWarning, kLevelFirst, title,
           T(L"Mehrdeutige Strangverknüpfungen gefunden\n Mögliche Ursache:\n -Netze/ Netzteile wurden "
             L"durch kopieren vervielfältigt\n Abhilfe: Die Strangein- und Ausgänge müssen neu "
             L"verknüpft werden."),
           {});
}

// Sorts out the starts, checks them and walks the net from each. It also refills m_further with
// the net ends, which buildFliesswege later checks against the sections, so this step has to run
// before that one.
bool vxGasNetContainer::buildSections() {
  const CString sectionClass = GetNetClassRegistry().teilstreckeClass;
  std::vector<vxNetBauteil*> starts;
  std::vector<vxGasAusgang*> linked;
  m_further.RemoveAll();
  for (vxNetBauteil* b : m_bauteile) {
    b->setVisited(false);
    if (b->isNetStart()) starts.push_back(b);
    if (auto* outlet = dynamic_cast<vxGasAusgang*>(b); outlet && outlet->isLinked()) linked.push_back(outlet);
    if (b->isNetEnd()) m_further.Add(b);
  }
  // An inlet fed by an outlet is no start; it learns its outlet.
  std::erase_if(starts, [&](vxNetBauteil* start) {
    // The walk enters a linked inlet by itself when it reaches the outlet. If the inlet stayed in
    // the list as well, its strand would be entered twice, and the second walk would meet visited
    // components and fail.
    for (vxGasAusgang* outlet : linked)
      if (LinkedTo(outlet, start)) {
        if (auto* inlet = dynamic_cast<vxNetEingang*>(start)) inlet->setSource(outlet);
        return true;
      }
    return false;
  });
  if (starts.empty()) {
    AddError(*this, kLevelFirst, T(L"Kein Netzanfang gefunden"), T(L"Kein Netzanfang gefunden"), nullptr);
    return false;
  }
  // All starts are checked before the first walk, so a wrongly joined start stops the run before
  // any section is made.
  for (vxNetBauteil* start : starts)
    if (start->getConnectedCount() != 1 || start->getAnschlussCount() != 1) {
      AddError(*this, kLevelFirst, T(L"Netzanfang überzählig angeschlossen"),
               T(L"Netzanfang darf nur an einem Anschluss belegt sein."), start);
      return false;
    }
  // Set before the walks because walkSection lowers 4 to 3 when it reports an error, and the loop
  // below tests for that.
  m_netState = 4;
  for (vxNetBauteil* start : starts) {
    vxNetBauteil* first = nullptr;
    if (!start->getConnectedBauteil(0, first)) continue;
    // The walk hands every section it made to the container.
    if (!walkSection(Create<vxNetTeilstrecke>(sectionClass), nullptr, start) || m_netState < 4) return false;
  }
  // The marks served only the walk and are cleared for later users. The section values are
  // gathered once all sections are complete.
  for (vxNetBauteil* b : m_bauteile) b->setVisited(false);
  for (vxNetTeilstrecke* s : m_teilstrecken)
    if (auto* gas = dynamic_cast<vxGasTeilstrecke*>(s)) gas->gatherSectionValues();
  m_netState = 4;
  return true;
}

// Fills one section by stepping from neighbour to neighbour and calls itself with a new section
// wherever the current one is cut. A start S and pipe P leading to a tee T with the strands P1-C1
// and P2-C2 give [S, P, T], [P1, C1] and [P2, C2]: the cutting component is the last of the
// section before it. The call owns its section until addTeilstrecke takes it. On failure the
// sections already handed over stay in the container.
bool vxGasNetContainer::walkSection(vxNetTeilstrecke* section, vxNetBauteil* previous, vxNetBauteil* current) {
  // An open connection of a tee or cross arrives here as null. The new section has not reached the
  // container yet, so it is deleted here.
  if (!current) {
    delete section;
    return false;
  }
  const CString sectionClass = GetNetClassRegistry().teilstreckeClass;
  // Adds the cutting component and gives the section to the container. It may run once per
  // section, and afterwards the call must only branch or return.
  const auto close = [&](vxNetBauteil* b) {
    section->addBauteil(b, true);
    addTeilstrecke(section);
    b->setVisited(true);
  };
  const auto branch = [&](vxNetBauteil* from, vxNetBauteil* to) {
    return walkSection(Create<vxNetTeilstrecke>(sectionClass), from, to);
  };
  for (;;) {
    // Tested before isNetEnd, so that a linked outlet carries the walk on into its inlet even if
    // it counts as a net end too. When no component bears the linked id, the strand simply ends
    // here.
    if (auto* outlet = dynamic_cast<vxGasAusgang*>(current)) {
      close(current);
      if (!outlet->isLinked()) return true;
      for (vxNetBauteil* b : m_bauteile)
        if (b != outlet && LinkedTo(outlet, b)) return branch(outlet, b);
      return true;
    }
    if (current->isNetEnd()) {
      close(current);
      return true;
    }
    if (IsCross(current) || IsTee(current)) {
      close(current);
      // The connection the walk came through, which must not be walked back. If `previous` is not
      // among the neighbours, the walk ends at this fitting without entering a branch.
      const int from = current->indexOfConnectedBauteil(previous);
      if (from < 0) return true;
      const bool tee = !IsCross(current);
      for (int i = 0; i < current->getAnschlussCount(); ++i) {
        vxNetBauteil* next = nullptr;
        if (i == from) continue;
        // A tee's third branch only when it is joined; any other missing neighbour fails its walk.
        if (!current->getConnectedBauteil(i, next) && tee && i == 2) continue;
        if (!branch(current, next)) return false;
      }
      return true;
    }
    // Without a `previous` the component is the start of the net and is treated as a plain one, so
    // no section is cut off behind it. Unlike a plain component, a dimension change with nothing
    // behind it ends the strand without an error.
    if (ChangesDimension(current) && previous) {
      close(current);
      vxNetBauteil* next = NeighbourAway(current, previous);
      return next ? branch(current, next) : true;
    }
    section->addBauteil(current, true);
    current->setVisited(true);
    vxNetBauteil* next = NeighbourAway(current, previous);
    if (!next) {
      // The unfinished section is handed over before the error is reported, so that the container
      // owns it and it is not lost on return.
      addTeilstrecke(section);
      AddError(*this, kLevelFirst, T(L"Unzulässiges Endbauteil gefunden."), T(L"Unzulässiges Endbauteil gefunden."),
               current);
      if (m_netState == 4) m_netState = 3;
      return false;
    }
    // Tested before the step: a neighbour that already lies in a section means that the walk has
    // run into a loop or into the area of another start.
    if (next->isVisited()) {
      addTeilstrecke(section);
      AddError(*this, kLevelFirst, T(L"Unzulässige Bauteilanordnung"),
               T(L"Es wurde eine unzulässige Bauteilanordnung ermittelt.") + L"\n" +
                   T(L"Mögliche Ursachen:\n -vermaschte Netzsituation\n -mehrere Teilnetzstarts am Netz"),
               next);
      if (m_netState == 4) m_netState = 3;
      return false;
    }
    previous = current;
    current = next;
  }
}

// Builds each path backwards from its end, since going upstream needs one predecessor per step,
// then turns it round. From end section C the search finds B, then A; the list C, B, A becomes A,
// B, C, and A is told that B follows, B that C follows.
bool vxGasNetContainer::buildFliesswege() {
  const CString pathClass = GetNetClassRegistry().fliesswegClass;
  std::vector<vxNetTeilstrecke*> ends;
  for (vxNetTeilstrecke* s : m_teilstrecken) {
    vxNetBauteil* end = s->findNetEnd();
    if (!end) continue;
    // The net goes on behind a linked outlet, so the paths over it are built from the ends further
    // on.
    if (auto* outlet = dynamic_cast<vxGasAusgang*>(end); outlet && outlet->isLinked()) continue;
    ends.push_back(s);
  }
  // Built once for all ends; the loop below adds paths but no sections, so the indices stay valid.
  const PrecedingSections preceding(m_teilstrecken);
  for (vxNetTeilstrecke* endSection : ends) {
    auto* path = Create<vxNetFliessweg>(pathClass);
    path->setId(endSection->findNetEnd()->getId());
    path->addTeilstrecke(endSection, true);
    // The path's sections so far, so that a loop is not followed again.
    std::unordered_set<const vxNetTeilstrecke*> onPath{endSection};
    for (vxNetTeilstrecke* current = endSection;;) {
      // A start of one connection ends the flow path, unless it is an inlet carrying a name.
      if (vxNetBauteil* start = current->findNetStart()) {
        const auto* inlet = dynamic_cast<const vxGasEingang*>(start);
        if (start->getAnschlussCount() == 1 && !(inlet && !inlet->getSubnetName().IsEmpty())) break;
      }
      vxNetTeilstrecke* before = nullptr;
      // The first fitting candidate in the container's order wins. Sections already on the path
      // are passed over, which makes the loop end even in a meshed net.
      for (INT_PTR i : preceding.candidates(current))
        if (LeadsInto(m_teilstrecken[i], current) && !onPath.contains(m_teilstrecken[i])) {
          before = m_teilstrecken[i];
          break;
        }
      if (!before) break;
      path->addTeilstrecke(before, true);
      onPath.insert(before);
      current = before;
    }
    path->reverseTeilstrecken();
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    // Needs the reversed order. A pair of sections shared by several paths is reported once for
    // each of those paths.
    for (INT_PTR i = 0; i + 1 < sections.GetSize(); ++i)
      if (auto* gas = dynamic_cast<vxGasTeilstrecke*>(sections[i]))
        if (auto* next = dynamic_cast<vxGasTeilstrecke*>(sections[i + 1])) gas->addFollowingSection(next);
    addFliessweg(path);
  }
  bool answer = true;
  // The components the sections hold, with those of their subsections.
  std::unordered_set<const vxNetBauteil*> held;
  // The lambda is handed to itself as `self` because it cannot name itself, and so descends
  // through subsections of any depth.
  const auto hold = [&held](const vxNetTeilstrecke* s, auto& self) -> void {
    for (INT_PTR i = 0; i < s->getSubSectionCount(); ++i) self(s->getSubSection(static_cast<int>(i)), self);
    for (INT_PTR c = 0; c < s->getBauteilCount(); ++c) held.insert(s->getBauteilAt(c));
  };
  if (!m_further.IsEmpty())
    for (vxNetTeilstrecke* s : m_teilstrecken) hold(s, hold);
  // Each unheld end gets its own error before the method fails. The net state then stays below 5,
  // although the paths are already in the container.
  for (vxNetBauteil* end : m_further) {
    if (held.contains(end)) continue;
    AddError(*this, kLevelSecond, T(L"Verbraucher ohne Strömungsweg"),
             T(L"Der Verbraucher ist in keinem Strömungsweg eingebunden!") + L"\n" +
                 T(L"Hier sollte ausgehend vom angezeigten Bauteil der Strömungsweg zum Eingang zurückverfolgt "
                   L"werden."),
             end);
    answer = false;
  }
  if (!answer) return false;
  m_netState = 5;
  return true;
}

// Groups the paths by their first component, one installation per distinct start, and raises the
// net state to 6 after 4 for sections and 5 for paths.
bool vxGasNetContainer::buildAnlagen() {
  const CString installationClass = GetNetClassRegistry().anlageClass;
  std::vector<vxNetBauteil*> starts;
  // Relies on the reversal in buildFliesswege, which puts the section at the start first. A path
  // without a first section gives null and joins no installation.
  const auto startOf = [](const vxNetFliessweg* path) -> vxNetBauteil* {
    const vxNetTeilstrecke* first = path->getTeilstrecke(0);
    return first ? first->getBauteilAt(0) : nullptr;
  };
  for (vxNetFliessweg* path : m_fliesswege)
    if (vxNetBauteil* start = startOf(path); start && std::find(starts.begin(), starts.end(), start) == starts.end())
      starts.push_back(start);
  std::vector<vxNetAnlage*> made;
  for (vxNetBauteil* start : starts) {
    auto* installation = Create<vxNetAnlage>(installationClass);
    installation->setId(start->getId());
    if (const CString name = GetGasSubnetName(start); !name.IsEmpty()) installation->setName(name);
    for (vxNetFliessweg* path : m_fliesswege)
      if (startOf(path) == start) {
        installation->addFliessweg(path);
        path->setOwner(installation);
      }
    made.push_back(installation);
  }
  // Fewest paths first, and the stable sort keeps equal ones in the order their starts were found:
  // with 3, 1 and 1 paths the two single ones move ahead of the first. This sets the order in the
  // container and makes the smallest installation the current one.
  std::stable_sort(made.begin(), made.end(), [](const vxNetAnlage* a, const vxNetAnlage* b) {
    return a->getFliesswege().GetSize() < b->getFliesswege().GetSize();
  });
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftAnlage);
  for (vxNetAnlage* installation : made) {
    addAnlage(installation);
    installation->loadAnlageXData(kinds, false);
    installation->collectTeilstrecken();
    installation->collectBauteile();
  }
  m_currentAnlage = made.empty() ? nullptr : made.front();
  CComboBox combo;
  fillAnlagenCombo(combo, false);
  m_netState = 6;
  return true;
}
