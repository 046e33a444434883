// Searches over the captured network: components, sections and flow paths by number or element
// identifier across the installations and circulation installations, flow paths by their end or a
// component they hold, collections of components of a kind, and how a consumer is connected.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

#include "netmodel/vxNetBauteil.h"

class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;

// Sorts by the objects' numbers, compared as unsigned 32-bit values (so -1 sorts last); equal
// numbers keep their order. Answers the element count.
template <class T>
INT_PTR SortByNumber(CArray<T*, T*>& objects) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (INT_PTR i = 0; i + 1 < objects.GetSize(); ++i) {
      if (static_cast<uint32_t>(objects[i]->getNumber()) <= static_cast<uint32_t>(objects[i + 1]->getNumber()))
        continue;
      T* first = objects[i];
      objects[i] = objects[i + 1];
      objects[i + 1] = first;
      swapped = true;
    }
  }
  return objects.GetSize();
}

// The installation search: the given installation, the circulation installations when it is one,
// the container's installations, then (when not asked yet) the circulation installations. The first
// that answers decides; `asked` holds the installation asked last, also on failure.
bool FindFliesswegByBauteilId(const CString& id, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetFliessweg*& path);
bool FindFliesswegByNumber(int32_t number, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetFliessweg*& path);
bool FindTeilstreckeByBauteilId(const CString& id, vxNetAnlage* installation, vxNetAnlage*& asked,
                                vxNetTeilstrecke*& section);
bool FindTeilstreckeByNumber(int32_t number, vxNetAnlage* installation, vxNetAnlage*& asked,
                             vxNetTeilstrecke*& section);
bool FindBauteilById(const CString& id, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetBauteil*& component);
bool FindBauteilByNumber(int32_t number, vxNetAnlage* installation, vxNetAnlage*& asked, vxNetBauteil*& component);

// The component with its section, flow path and installation. A given section or flow path stays
// when it already holds what was found.
bool FindBauteilWithPathById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                             vxNetFliessweg*& path, vxNetAnlage*& installation);
bool FindBauteilWithPathByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                                 vxNetFliessweg*& path, vxNetAnlage*& installation);

// The container's first ordinary flow path that ends at (or holds) the component and passes the
// medium test: a cold-water path only with the cold flag, then the first such with the first-match
// flag and the second such without it; any other path only without the cold flag. Null when none.
vxNetFliessweg* FindFliesswegEndingAt(bool cold, bool firstMatch, const vxNetBauteil* component);
// The container's first flow path, of any medium, that ends at the component; null when none.
vxNetFliessweg* FindFirstFliesswegEndingAt(const vxNetBauteil* component);
// While one lives, FindFliesswegEndingAt and FindFirstFliesswegEndingAt answer from an index of the container's flow paths by
// their end component, made on first use, instead of a walk of every path per question. Only
// where the flow paths stay as they are (the write-back of the results holds one).
class FlowPathEndScope {
 public:
  FlowPathEndScope();
  ~FlowPathEndScope();
  FlowPathEndScope(const FlowPathEndScope&) = delete;
  FlowPathEndScope& operator=(const FlowPathEndScope&) = delete;
};
vxNetFliessweg* FindFliesswegWithBauteil(bool cold, bool firstMatch, const vxNetBauteil* component);

// Consumers of the installation (without one: of the component pool) with a flushing kind other than
// 0 that equals the key, or any when the key is negative. Answers the array's count.
INT_PTR CollectVerbraucherBySpuelart(vxNetAnlage* installation, vxNetBauteilArray& components, bool sort, int16_t key);
// Components with the sampling-valve flag; of a circulation installation only those carrying
// circulation, in circulation order. Answers the array's count.
INT_PTR CollectProbenahmeBauteile(vxNetAnlage* installation, vxNetBauteilArray& components, bool sort);

// Section → flow path → installation; null on the way.
vxNetAnlage* GetAnlageOfTeilstrecke(const vxNetTeilstrecke* section);
vxNetAnlage* GetAnlageOfBauteil(const vxNetBauteil* component);

// The first flow divider (123) connected to the components of the flow path's sections (sections in
// flow order, components in order, connections from the last to the first); null when none.
vxNetBauteil* GetFliesswegVenturiDuese(const vxNetFliessweg* path);
// The flow dividers of kind 1 or 3 on the ring flow paths (first section with ring flag 2) of the
// installation's second flow-path array, or without one of the network's ring flow paths; appended
// without a test for duplicates. Answers the array's count.
INT_PTR CollectRingStroemungsteiler(vxNetAnlage* installation, vxNetBauteilArray& dividers);
// The ring flow path (second flow-path array) of the installation, or without one of the network,
// whose divider (GetFliesswegVenturiDuese) is the given one; null when none.
vxNetFliessweg* FindFliesswegByVenturiDuese(vxNetAnlage* installation, const vxNetBauteil* divider);
// The installation's rings whose divider is the given one, plus, for each of them and each ring
// without divider, the sections of the first ring that list the last section of the second among
// their successors.
int CountDuesenRinge(vxNetAnlage* installation, const vxNetBauteil* divider);

// Whether a pipe of the component pool refers to the pipe-material entry.
bool IsMaterialEintragUsed(int32_t id);

// How a consumer is fed through wall plates on its sides 0 and 1: medium (1 cold, 2 hot) and pipe
// count of each side, the cold side first; whether wall plates and protective tubes are there; the
// first two connection dimension keys of each side. The kind (0 cold, 1 cold with two pipes, 2 hot,
// 3 hot with two pipes, 4 to 7 both sides) is set only for the combinations it names, the wall-plate
// value (the plate's installation type) only at a wall plate with a pipe; the consumer takes the
// pipe system of the pipes at its wall plates.
struct VerbraucherAnschluss {
  int32_t medium[2] = {0, 0};
  int32_t count[2] = {0, 0};
  bool dose = false;
  bool schutzrohr = false;
  int32_t keys[4] = {0, 0, 0, 0};
};
void ClassifyVerbraucherAnschluss(vxNetBauteil& consumer, int32_t& kind, int16_t& doseWert,
                                  VerbraucherAnschluss& result);

// The component when it is a pipe, else the first pipe reached along its
// connections through components of at most three connected connections.
vxNetBauteil* FindAdjacentPipe(vxNetBauteil* component);
// The zero entries behind the others, whose order stays; count − 1 (0 for
// fewer than two entries).
int MoveZerosToEnd(int32_t* values, int count);
