/*
 * Searches the drainage network and supplies some lists and a connection check. The lookups by id
 * or number go through the installations of the current network and share one template. The search
 * for a component of a given class walks from section to section, either upstream or back along
 * the flow path, and remembers the sections it has seen so that it ends on rings too. The height
 * of a downpipe is summed in two walks, one along the path and one over the connections.
 */
#include "drainnet/NetSearch.h"

#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

#include <afx/ui/controls.h>
#include <corebase/WndUtil.h>
#include <corebase/vxAttribute.h>
#include <netcommon/BlockNameMapper.h>
#include <netframework/model/BauteilFactory.h>

#include "drainnet/AwVocabulary.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

bool IsAwRohr(const vxNetBauteil* component) { return component && component->isRohr(); }
bool IsAwFormteil(const vxNetBauteil* component) { return component && component->isFormteil(); }

// Compares pointers. Callers rely on the -1 for a missing path or section: their loops from the
// index minus 1 downwards then do not run.
INT_PTR GetTeilstreckenIndex(const vxNetFliessweg* path, const vxNetTeilstrecke* section) {
  if (!path) return -1;
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] == section) return i;
  return -1;
}

namespace {

template <class Object, class Key, class Search>
bool FindInAnlagen(const Key& key, vxNetAnlage*& installation, Object*& found, Search search) {
  const vxNetContainer* network = GetNetContainer();
  if (!network) return false;
  const vxNetAnlageArray& all = network->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    Object* object = nullptr;
    // The search writes to a local, so the caller's installation and found change only on a hit;
    // the first installation with a match wins.
    if (all[i] && (all[i]->*search)(key, object)) {
      installation = all[i];
      found = object;
      return true;
    }
  }
  return false;
}

vxNetBauteil* LastOfClass(const vxNetTeilstrecke* section, AwBauteilClassTest isClass) {
  const vxNetBauteilArray& parts = section->getBauteile();
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
    if (isClass(parts[i])) return parts[i];
  return nullptr;
}

// The searched sections that found nothing: searching them again finds nothing again.
vxNetBauteil* Search(AwBauteilClassTest isClass, vxNetTeilstrecke* section, int direction, int& steps,
                     std::unordered_set<const vxNetTeilstrecke*>& searched) {
  if (!section) return nullptr;
  if (vxNetBauteil* hit = LastOfClass(section, isClass)) return hit;
  // Marked before going on, so a ring of sections comes to an end.
  if (!searched.insert(section).second) return nullptr;
  ++steps;
  const auto tryCandidate = [&](vxNetTeilstrecke* candidate) -> vxNetBauteil* {
    if (!candidate || searched.count(candidate)) return nullptr;
    // The count rises by two for each section moved along the way to the hit: 0 for a hit in the
    // start section, 2 in its neighbour, 4 one section further. Branches without a hit add
    // nothing.
    int local = 1;
    vxNetBauteil* hit = Search(isClass, candidate, direction, local, searched);
    if (hit) steps += local;
    return hit;
  };
  if (direction != 0) {
    const vxNetTeilstreckeArray& upstream = section->getUpstream();
    // Depth first, from the last upstream entry back: the first hit is taken, which need not be
    // the one with the fewest steps.
    for (INT_PTR i = upstream.GetSize() - 1; i >= 0; --i)
      if (vxNetBauteil* hit = tryCandidate(upstream[i])) return hit;
  } else {
    const vxNetFliessweg* path = section->getFliessweg();
    for (INT_PTR i = GetTeilstreckenIndex(path, section) - 1; i >= 0; --i)
      if (vxNetBauteil* hit = tryCandidate(path->getTeilstreckeAt(i))) return hit;
  }
  return nullptr;
}

bool IsDownpipe(const vxNetTeilstrecke* section) {
  const int type = section ? section->getLeitungstyp() : 0;
  return type == 3 || type == 7;
}

}  // namespace

bool FindFliesswegInAnlagenById(const CString& id, vxNetAnlage*& installation, vxNetFliessweg*& path) {
  return FindInAnlagen(id, installation, path, &vxNetAnlage::findFliesswegById);
}
bool FindFliesswegInAnlagenByNumber(int number, vxNetAnlage*& installation, vxNetFliessweg*& path) {
  return FindInAnlagen(static_cast<int32_t>(number), installation, path, &vxNetAnlage::findFliessweg);
}
bool FindTeilstreckeInAnlagenById(const CString& id, vxNetAnlage*& installation, vxNetTeilstrecke*& section) {
  return FindInAnlagen(id, installation, section, &vxNetAnlage::findTeilstreckeById);
}
bool FindTeilstreckeInAnlagenByNumber(int number, vxNetAnlage*& installation, vxNetTeilstrecke*& section) {
  return FindInAnlagen(static_cast<int32_t>(number), installation, section, &vxNetAnlage::findTeilstrecke);
}
bool FindBauteilInAnlagenById(const CString& id, vxNetAnlage*& installation, vxNetBauteil*& component) {
  return FindInAnlagen(id, installation, component, &vxNetAnlage::findBauteilById);
}
bool FindBauteilInAnlagenByNumber(int number, vxNetAnlage*& installation, vxNetBauteil*& component) {
  return FindInAnlagen(static_cast<int32_t>(number), installation, component, &vxNetAnlage::findBauteil);
}

bool FindAttributIndex(const CArray<vxAttribute, const vxAttribute&>& attributes, const CString& tag, int& index) {
  // Case is ignored and the first match wins; index keeps its old value when there is none.
  for (INT_PTR i = 0; i < attributes.GetSize(); ++i)
    if (attributes[i].key.CompareNoCase(tag) == 0) {
      index = static_cast<int>(i);
      return true;
    }
  return false;
}

vxNetBauteil* FindeBauteilRekursiv(AwBauteilClassTest isClass, vxNetTeilstrecke* section, int direction, int& steps) {
  std::unordered_set<const vxNetTeilstrecke*> searched;
  // Counting on a copy leaves steps as it was when nothing is found. A null isClass searches for a
  // pipe.
  int local = steps;
  vxNetBauteil* hit = Search(isClass ? isClass : IsAwRohr, section, direction, local, searched);
  if (hit) steps = local;
  return hit;
}

vxNetBauteil* FindeNaechstesBauteil(AwBauteilClassTest isClass, vxNetTeilstrecke* section, int direction) {
  int steps = 0;
  return FindeBauteilRekursiv(isClass, section, direction, steps);
}

vxNetBauteil* FindNearestRohr(vxNetTeilstrecke* section, int direction) {
  return FindeNaechstesBauteil(IsAwRohr, section, direction);
}

vxNetBauteil* FindeNaechstesRohrOderFormteil(vxNetTeilstrecke* section, int direction) {
  int pipeSteps = 0, fittingSteps = 0;
  vxNetBauteil* pipe = FindeBauteilRekursiv(IsAwRohr, section, direction, pipeSteps);
  vxNetBauteil* fitting = FindeBauteilRekursiv(IsAwFormteil, section, direction, fittingSteps);
  // On equal steps the fitting wins, for instance when both lie in the start section and both
  // counts are 0.
  if (pipe && fitting) return pipeSteps < fittingSteps ? pipe : fitting;
  return pipe ? pipe : fitting;
}

vxNetBauteil* FindNearestRohrOrFormteil(const vxNetTeilstrecke* section, const vxNetBauteil* component) {
  if (!section) return nullptr;
  const vxNetBauteilArray& parts = section->getBauteile();
  INT_PTR at = -1;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    if (parts[i] == component) at = i;
  vxNetBauteil* best = nullptr;
  INT_PTR bestDistance = 0;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    if (!parts[i] || parts[i] == component || !(parts[i]->isRohr() || parts[i]->isFormteil())) continue;
    // If component is not in the section, the distance is counted from the start, so the first
    // pipe or fitting is returned. Otherwise the lower index wins a tie: from position 2, a pipe
    // at 1 beats a fitting at 3.
    const INT_PTR distance = at < 0 ? i : std::labs(static_cast<long>(i - at));
    if (!best || distance < bestDistance) {
      best = parts[i];
      bestDistance = distance;
    }
  }
  return best;
}

vxNetTeilstrecke* FindeNachbarTeilstrecke(vxNetTeilstrecke* section, int pipeType, bool overConnections) {
  if (!section) return nullptr;
  // Without overConnections the preceding section of the path is returned whatever its type;
  // pipeType matters just for the connections.
  if (!overConnections) {
    const vxNetFliessweg* path = section->getFliessweg();
    const INT_PTR at = GetTeilstreckenIndex(path, section);
    return at > 0 ? path->getTeilstreckeAt(at - 1) : nullptr;
  }
  const vxNetBauteilArray& parts = section->getBauteile();
  vxNetBauteil* last = parts.IsEmpty() ? nullptr : parts[parts.GetSize() - 1];
  if (!last || last->isNetEnd()) return nullptr;
  // Bit 4 of the medium must agree on both sides, so a section with it never gets a neighbour
  // without it.
  const int vent = section->getMedium() & 4;
  for (int i = 0; i < last->getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = last->getAnschlussAt(i);
    if (!connection || connection->flowDirection != 0 || !connection->connected) continue;
    vxNetTeilstrecke* other = connection->connected->getTeilstrecke();
    if (other && other != section && (other->getMedium() & 4) == vent && other->getLeitungstyp() == pipeType)
      return other;
  }
  return nullptr;
}

double GetFallleitungsHoehe(vxNetTeilstrecke* section) {
  if (!IsDownpipe(section)) return 0.0;
  const vxNetFliessweg* path = section->getFliessweg();
  const INT_PTR at = GetTeilstreckenIndex(path, section);
  if (at < 0) return 0.0;
  double height = section->getHeightDifference();
  // Holds the sections already added, the start included, so that the walk over connections
  // neither counts one twice nor runs round a ring.
  std::unordered_set<const vxNetTeilstrecke*> added = {section};
  for (INT_PTR i = at - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    // The first section that is no downpipe ends the run: starting at index 4, with 3 a downpipe
    // and 2 not, the heights of 4 and 3 are added even if 1 is a downpipe again.
    if (!IsDownpipe(s)) break;
    height += s->getHeightDifference();
    added.insert(s);
  }
  // The second walk sets out from the start section again and tries pipe type 3 before type 7.
  vxNetTeilstrecke* current = section;
  for (;;) {
    vxNetTeilstrecke* next = FindeNachbarTeilstrecke(current, 3, true);
    if (!next) next = FindeNachbarTeilstrecke(current, 7, true);
    if (!next || !added.insert(next).second) break;
    height += next->getHeightDifference();
    current = next;
  }
  return height;
}

// The value in brackets is 100 / n with two decimals, so 1:60 gives 1.67 cm/m.
CString GetGefaelleListe() {
  // 1:33 and 1:67 are the rounded slopes of 3 and 1.5 cm/m.
  return L"|1: 20 (5.00cm/m)|1: 25 (4.00cm/m)|1: 30 (3.33cm/m)|1: 33 (3.00cm/m)|1: 40 (2.50cm/m)"
         L"|1: 50 (2.00cm/m)|1: 60 (1.67cm/m)|1: 67 (1.50cm/m)|1: 70 (1.43cm/m)|1: 80 (1.25cm/m)"
         L"|1:100 (1.00cm/m)|1:125 (0.80cm/m)|1:150 (0.67cm/m)|1:175 (0.57cm/m)|1:200 (0.50cm/m)"
         L"|1:250 (0.40cm/m)|1:300 (0.33cm/m)|1:350 (0.29cm/m)|1:400 (0.25cm/m)|1:500 (0.20cm/m)";
}

int PruefeTecAnschluesse(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out) {
  const int type = GetBauteiltypFromName(in.typ);
  std::unique_ptr<vxNetBauteil> component(
      type > 0 ? CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), in.stp) : nullptr);
  // An unknown name gives 0, just as open connections do, but expectedConnections is filled in the
  // second case alone.
  if (!component) return 0;
  if (component->getOpenConnectionCount() > 0) {
    out.expectedConnections = component->getExpectedOpenConnections(0);
    return 0;
  }
  return 1;
}

void FitComboDroppedWidth(CComboBox& combo) { WndUtil::setCBDropWidth(&combo); }

void FillGebaeudetypCombo(CComboBox& combo, int standard, int selected) {
  combo.ResetContent();
  std::vector<int> types;
  if (standard == 0 || standard == 1 || standard == 2) {
    for (int type = 1; type <= 12; ++type) types.push_back(type);
    if (standard != 1) types.insert(types.end(), {14, 13});
  } else if (standard == 3) {
    for (int type = 300; type <= 349; ++type) types.push_back(type);
    types.push_back(270);
    // A selected type from 200 to 269 is added by itself, so that the loop below finds it instead
    // of falling back to the first entry.
    if (selected >= 200 && selected <= 269) types.push_back(selected);
  }
  for (int type : types) {
    // A building without a name shows its number.
    CString name = GetGebaeudetypName(type, false);
    if (name.IsEmpty()) name.Format(L"%d", type);
    // The type is kept as item data because the position does not give it: the numbers have gaps,
    // and 14 is added before 13.
    const int item = combo.AddString(name);
    combo.SetItemData(item, static_cast<DWORD_PTR>(type));
  }
  combo.SetCurSel(-1);
  if (selected != 0) {
    for (int i = 0; i < combo.GetCount(); ++i)
      if (static_cast<int>(combo.GetItemData(i)) == selected) {
        combo.SetCurSel(i);
        break;
      }
    // A selection missing from the list falls back to the first entry, while 0 leaves the combo
    // without a selection.
    if (combo.GetCurSel() < 0 && combo.GetCount() > 0) combo.SetCurSel(0);
  }
  FitComboDroppedWidth(combo);
}
