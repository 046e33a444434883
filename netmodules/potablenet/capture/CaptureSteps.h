// Steps of the network geometry capture shared by its two halves (and the
// tests): the section walk, successor links and the flow-path expansion.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"

class smallbuffer;
class vxNetFliesswegStore;

// Cuts the components of the main list into sections, starting from the
// start queue; both lists are used up. `checkBranch` runs at every branch
// the walk reaches from a neighbour and answers false to cancel the walk.
// The sections, in creation order, are appended to `sections` (the caller
// owns them); false when cancelled.
bool WalkTeilstrecken(smallbuffer& mainList, smallbuffer& startQueue, bool groupDimensioning,
                      const std::function<bool(vxNetBauteil*)>& checkBranch, vxNetTeilstreckeArray& sections);

// Moves the sections that hold a net end to the end of the array, keeping
// the order on both sides.
void MoveNetEndSectionsLast(vxNetTeilstreckeArray& sections);

// Successor links along the network from `section`, reached from `from`
// (null for a net start's section). Depth first with an explicit stack, so
// long networks need no deep recursion; the sections' visited marks record
// the walk.
void LinkTeilstrecken(vxNetTeilstrecke* from, vxNetTeilstrecke* section);

// Successor links of a network that holds mixers: from each section's last
// component to the sections of its neighbours.
void LinkMixerTeilstrecken(const vxNetTeilstreckeArray& sections);

// The flow paths: one for every way through the successor links from a
// section that no section precedes to one that none follows, in the order
// the pass-wise expansion creates them. Appended to `paths` (the caller owns
// them). False, with nothing appended, when a way from such a section runs
// into a cycle of successor links.
// The flow paths share one store of sections: each holds the pieces of it
// that make its way (the sections of its own tail are stored once). The store
// keeps the flow paths in the order of its tree, so that each section lists
// the flow paths through it as a range of that order. When the stored sections
// would pass FlowPathSectionLimit() or the flow paths' sections together
// FlowPathListLimit(), false with nothing appended and the figures in
// `tooLarge`.
struct FlowPathSize {
  uint64_t paths = 0;     // 0 when within the limits
  uint64_t sections = 0;  // stored
  uint64_t listed = 0;    // summed over the flow paths
};
bool BuildFliesswege(const vxNetTeilstreckeArray& sections, vxNetFliesswegArray& paths,
                     FlowPathSize* tooLarge = nullptr);
// The store that every flow path of the array shares as BuildFliesswege made them, each unchanged
// since and at its place in the array; null when the array is not such.
const vxNetFliesswegStore* SharedFlowPathStore(const vxNetFliesswegArray& paths);

// The most sections the flow paths of a network store together (memory), and
// the most sections the flow paths hold together, each counted once per flow
// path (what walks along every flow path take; nothing is kept per entry):
// beyond either the capture stops with a report. Settings; the setters answer
// the old value.
inline constexpr uint64_t kDefaultFlowPathSectionLimit = 40'000'000;
inline constexpr uint64_t kDefaultFlowPathListLimit = 20'000'000'000;
uint64_t FlowPathSectionLimit();
uint64_t SetFlowPathSectionLimit(uint64_t limit);
uint64_t FlowPathListLimit();
uint64_t SetFlowPathListLimit(uint64_t limit);
// The most sections the flow paths hold together (each counted once per flow path) that the
// listing of the captured network and the reports on a flow path name in full; above it each
// flow path is named by the one it branches from and its own sections. A setting; the setter
// answers the old value.
inline constexpr uint64_t kDefaultFlowPathListingBound = 20'000'000;
uint64_t FlowPathListingBound();
uint64_t SetFlowPathListingBound(uint64_t bound);

// Where the draw-off flow paths of circulation flow paths lie in the container's ordinary flow
// paths, for the installations given (each by its start and generator as they stand): per
// installation and section the first place of the section after the installation's start section
// in a flow path (the start section: the first whose looked-at component, its last or the heater
// at either end, touches the start). Made at the first look-up by one walk over the flow paths for
// all installations; the flow paths and sections stay as they are while it is used.
class vxZirkDrawOffIndex {
 public:
  vxZirkDrawOffIndex(vxNetContainer& container, const std::vector<const vxZirkAnlage*>& installations);

  // The draw-off flow path of the installation's circulation flow path: new, or null (also when
  // the installation is not one of the index's).
  vxNetFliessweg* find(const vxZirkAnlage& installation, const vxNetFliessweg* circulation);
  // Whether the installation, as it stands, is one of the index's.
  bool holds(const vxZirkAnlage& installation) const { return indexOf(installation) >= 0; }

 private:
  struct Installation {
    const vxNetBauteil* start;
    const vxNetBauteil* generator;
    bool heater;
  };
  struct Place {
    uint32_t installation;
    uint32_t next;  // the section's next place (another installation's), or kNone
    INT_PTR path;
    INT_PTR position;
    INT_PTR start;  // the start section's place in the same flow path
  };
  static constexpr uint32_t kNone = UINT32_MAX;

  int indexOf(const vxZirkAnlage& installation) const;
  void build();
  // The installations whose start section this is, appended to `out`.
  void startsOf(const vxNetTeilstrecke* section, std::vector<uint32_t>& out) const;
  const Place* placeOf(uint32_t installation, const vxNetTeilstrecke* section) const;

  const vxNetFliesswegArray& m_paths;
  std::vector<Installation> m_installations;
  // The installations by their start (not heaters) and by their generator (heaters).
  std::unordered_map<const vxNetBauteil*, std::vector<uint32_t>> m_byStart;
  std::unordered_map<const vxNetBauteil*, std::vector<uint32_t>> m_byHeater;
  std::unordered_map<const vxNetTeilstrecke*, uint32_t> m_firstPlace;
  std::vector<Place> m_places;
  bool m_built = false;
};

// The report of meshes the capture does not accept.
void AddMeshReport(vxNetContainer& container);

// The second half of the capture, after the successor links: flow paths,
// circulation, installations and the closing steps.
bool CaptureFliesswege(vxNetContainer& container, smallbuffer& circulation);
