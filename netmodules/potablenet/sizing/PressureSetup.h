// The steps of an installation's calculation that prepare its pressures and gather its results:
// pressure stages of the flow paths, inlet and static pressures of the sections, pressures handed on
// to linked sub-networks, safety valves and their heaters, one dimension per drawn pipe, inliner
// dimensions, the installation's result figures, the room-book data and the marks of the most
// unfavourable flow paths.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>

#include "netmodel/vxNetFliessweg.h"

class vxNetAnlage;
class vxNetBauteil;
class vxNetTeilstrecke;

// Per flow path the list [start, each section's last component with an outlet pressure of its own,
// end]; the sections numbered by pressure stage (0 before the first such component ...); the number
// of intermediate components becomes the flow path's stage count.
void SetupFliesswegDruckstufen(vxNetAnlage* installation);
class StatischeDrueckeOrder;
// Inlet, outlet and static pressure of every section along the flow paths, and the pressure excess
// at components that set an outlet pressure. With the installation's `order`, the visits it leaves
// out are not made.
void setupStatischeDruecke(vxNetAnlage* installation, const StatischeDrueckeOrder* order = nullptr);
// The walk of setupStatischeDruecke along all flow paths of the installation without the visits that
// cannot change a pressure (a section met again while nothing was written to it or to the sections it
// feeds since its last visit): in a branched network each section is visited once. The
// installation's flow paths, sections and links to sub-networks must keep their structure while it
// is used; the pressures themselves may change.
class StatischeDrueckeOrder {
 public:
  explicit StatischeDrueckeOrder(vxNetAnlage* installation);
  StatischeDrueckeOrder(const StatischeDrueckeOrder&) = delete;
  StatischeDrueckeOrder& operator=(const StatischeDrueckeOrder&) = delete;
  // The visits setupStatischeDruecke makes.
  size_t visitCount() const { return m_visits.size(); }

 private:
  // What a visit reads of its section's structure, found once per section.
  struct Links {
    vxNetBauteil* first = nullptr;  // the section's first and last component; null when it has none
    vxNetBauteil* last = nullptr;
    vxNetTeilstrecke* linked = nullptr;  // the sub-network's first section its last component links
    uint32_t firstNext = 0;              // its following sections: m_next[firstNext ...]
    uint32_t nextCount = 0;
  };
  struct Visit {
    vxNetTeilstrecke* section;
    vxNetBauteil* start;  // the flow path's start component
    uint32_t links;       // into m_links
  };
  friend void setupStatischeDruecke(vxNetAnlage* installation, const StatischeDrueckeOrder* order);
  // The visits of a tree of sections from one start, found from the tree: false (and nothing kept)
  // when the flow paths do not make one.
  bool orderOnTree();

  vxNetAnlage* m_installation;
  std::vector<Visit> m_visits;
  std::vector<Links> m_links;
  std::vector<vxNetTeilstrecke*> m_next;
};
// Each safety valve at a flow path's end is linked with the water heater it protects.
void initializeSafetyValves(vxNetAnlage* installation);
// The pieces of one drawn pipe all take the dimension of the piece with the largest inner diameter.
void UnifyVirtualPipeDimensions(vxNetAnlage* installation);
// With inliner circulation on: the sections from an inliner entry to its exit get the first size of
// the inliner pipe table as their inliner record.
void AssignInlinerDimensions(vxNetAnlage* installation);
// From the deepest sub-network up, the flow paths of the whole network with an end component:
// HandOnSubnetPressures; a raised inlet puts the installation into sizing mode 2.
void UpdateSubnetInletPressures(vxNetAnlage* installation);
// The flow path starts at a riser inlet that is linked (whose pressure is calculated).
bool StartsAtLinkedRiserInlet(const vxNetFliessweg& path);
// The riser outlet at the flow path's end takes its linked start's results, the flow path's
// balance over all stages is recalculated (with the section lengths when known), and a linked
// riser inlet at its start raises its outlet pressure to what the flow path requires there. True
// when it was raised.
bool HandOnSubnetPressures(vxNetFliessweg& path, const vxNetFliessweg::SectionLengths* lengths = nullptr);
// The same with the balance taken by a walk over many flow paths.
bool HandOnSubnetPressures(vxNetFliessweg& path, vxNetFliessweg::BalanceWalk& walk);
// Fills the installation's result figures (its calculation summary's design values).
void setupErgebnisse(vxNetAnlage* installation);
// The installation's room entries (vxNetAnlage::getRaumEintraege): emptied, then filled from the
// rooms of its flow paths' end components while the room book is on and rooms are defined.
void CollectRaumbuchDaten(vxNetAnlage* installation);
// The sections of each recorded most unfavourable flow path (of its stage) are marked.
void MarkUnguenstigsteFliesswege(vxNetAnlage* installation);
