// The component pool: owns every network component the module made from the
// drawing, fills itself from drawing elements, re-reads the pipes, checks the
// dimension assignment and writes the results back in one transaction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>

#include "netframework/model/NetModel.h"
#include <netframework/vxReportUtil.h>

// The error report of a component whose nominal size could not be set: "Nennweite konnte nicht
// gesetzt werden" with the text of the code (-6 the cross connections, -4, -3, -2, else
// "Unerwarteter Fehler"), for the installation of GetDimensionReportInstallation.
void ReportDimensionFailure(vxNetBauteil* component, int code);
// Sets the traversal mark of every component of the list, first to last.
void SetVisitedInList(const vxNetBauteilArray& components, bool visited);

// A report of the connection stage in the current report list, its title translated.
void AddPoolReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                   vxNetBauteil* component, const vxBasePoint3d& point, bool merge = false);

// The virtual components made for one captured drawing component. The
// record deletes its parent unless the last addVirtual asked to keep it.
class parentAndVirtuals {
 public:
  explicit parentAndVirtuals(vxNetBauteil* parent = nullptr) : m_parent(parent) {}
  ~parentAndVirtuals();
  parentAndVirtuals(const parentAndVirtuals&) = delete;
  parentAndVirtuals& operator=(const parentAndVirtuals&) = delete;
  vxNetBauteil* getParent() const { return m_parent; }
  void addVirtual(vxNetBauteil* component, int keepParent = 0) {
    m_virtuals.Add(component);
    m_keepParent = keepParent;
  }
  const vxNetBauteilArray& getVirtuals() const { return m_virtuals; }
  // Forgets the virtual components of the set (they are being deleted).
  void dropVirtuals(const std::unordered_set<const vxNetBauteil*>& gone);

 private:
  int m_keepParent = 0;
  vxNetBauteil* m_parent;        // owned unless kept
  vxNetBauteilArray m_virtuals;  // not owned: the pool owns every component
};

class vxNetBauteilPool {
 public:
  vxNetBauteilPool();
  ~vxNetBauteilPool();
  vxNetBauteilPool(const vxNetBauteilPool&) = delete;
  vxNetBauteilPool& operator=(const vxNetBauteilPool&) = delete;

  // Deletes every component, empties the lists (the parents stay), resets
  // cursor and extents.
  void clear();
  void deleteParentsAndVirtuals();

  // False for null; else the pool takes the component, at the end of the list.
  bool addBauteil(vxNetBauteil* component);
  // Deletes the first component with the identifier; false when none has it.
  bool removeBauteilById(const CString& id);
  bool removeBauteil(vxNetBauteil* component);
  // The first component with the identifier, in list order; null when none.
  vxNetBauteil* findBauteil(const CString& id) const;
  vxNetBauteil* findBauteilInSecondArray(const CString& id) const;
  vxNetBauteil* firstBauteil();
  vxNetBauteil* nextBauteil();
  void unhighlightAll();
  // Orders the component array by component number (equal numbers keep their order).
  void sortByNumber();

  // Pipes clear their pipe system, read their records of kinds 2, 8 and 9
  // again and take their pipe material again.
  void reloadPipeData();
  // Each component assigns its dimension; a failure is reported and makes
  // the answer false.
  bool assignDimensions();
  // The same with each component's fitDimension (a module with that operation defines it); -6
  // counts as an unexpected error there.
  bool fitDimensions();
  // Joins open connection points closer than the radius (drawing units): a pass with 1e-10,
  // then one with the radius.
  void connectOpenEnds(double radius);
  // Passes until one marks no component: each component without traversal mark joins its open
  // points to the open points of every other unmarked component within the radius (two
  // components of the same kind that IsUnlinkedPair names are never joined); a component with
  // every point joined gets the mark.
  void connectOpenEndsWithin(double radius);
  // Writes the records of kinds 2, 8 and 9 of every component, last to
  // first, in one project transaction; false for an empty pool or when the
  // host refuses the transaction.
  bool saveResults();
  // Writes the records of kinds 2, 8 and 9 of every component, first to last.
  void saveAllBauteile();
  // Makes the components of the drawing elements: 1 components made, 0 none
  // (reported), -1 cancelled (the pool stays empty).
  int fillFromDrawing(const CStringArray& ids);

  // The connection stage of the capture, defined by each module from the
  // shared steps below and its own: 1 when the network was connected, 0 when
  // not (reported).
  int connectBauteile();
  // Shared step: links the connections by position within the module's
  // search radius; false without components or connections.
  bool searchConnections();
  // Shared step: takes out the module's tapping fittings, joining their pipe
  // and other neighbour directly.
  void removeTappingFittings();
  // The components of every connected group without an open connection go to
  // `keep`, group by group in pool order; the number of such groups.
  int collectClosedGroups(smallbuffer& keep);
  // Reports every component outside `keep` and deletes it; the component
  // array then holds `keep` in its order.
  void dropUnconnectedBauteile(const smallbuffer& keep);
  // Module step (where the module has media): the medium of every component
  // from its neighbours, then no pipe type change along a line; false when
  // any check fails (reported).
  bool checkLeitungstypen();
  // Takes the components out of the array without deleting them (their
  // parent records hold them).
  void releaseBauteile(const std::unordered_set<const vxNetBauteil*>& released);

  const vxNetBauteilArray& getBauteile() const { return m_components; }
  INT_PTR getCount() const { return m_components.GetSize(); }
  vxBaseExtents& getExtents() { return m_extents; }
  vxNetBauteilArray& getStrangEingaenge() { return m_subnetStarts; }
  vxNetBauteilArray& getStrangAusgaenge() { return m_subnetEnds; }
  CArray<parentAndVirtuals*, parentAndVirtuals*>& getParents() { return m_parents; }
  // The virtual components made for the drawing component; null when none.
  const parentAndVirtuals* getVirtualsOfParent(const vxNetBauteil* parent) const;

 private:
  int fillFromDrawing(const CStringArray& ids, int depth);
  // Module step of connectBauteile: joins linked sub-networks.
  bool linkSubnets();
  void indexAdd(vxNetBauteil* component);
  void indexRemove(vxNetBauteil* component);
  struct IdEntry;
  // The entry of an identifier (null when none); made when missing; taken out.
  IdEntry* findEntry(std::wstring_view id) const;
  IdEntry& entryFor(std::wstring_view id);
  void eraseEntry(std::wstring_view id);

  int32_t m_cursor = 0;
  vxBaseExtents m_extents;
  vxNetBauteilArray m_components;  // owned
  vxNetBauteilArray m_subnetStarts;
  vxNetBauteilArray m_subnetEnds;
  CArray<parentAndVirtuals*, parentAndVirtuals*> m_parents;  // owned
  int32_t m_reserved = 0;
  // The components of one identifier, in list order: the first is the one
  // found. Identifiers are nearly always unique, so the first is kept apart.
  struct IdEntry {
    vxNetBauteil* first = nullptr;
    std::vector<vxNetBauteil*> more;
  };
  // Looked up by the identifier's text without a copy.
  struct IdHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view id) const { return std::hash<std::wstring_view>()(id); }
  };
  // Identifiers written as handles (upper-case hexadecimal, no leading zero,
  // at most 16 digits) by their number, which needs no copy of the text;
  // every other identifier by its text.
  std::unordered_map<uint64_t, IdEntry> m_byHandle;
  std::unordered_map<std::wstring, IdEntry, IdHash, std::equal_to<>> m_byId;
};

// A module's own pool and the pointer ModuleComponentPool hands out (a test may point it at
// another pool for a while).
struct vxModuleComponentPool {
  std::unique_ptr<vxNetBauteilPool> owned;
  vxNetBauteilPool* view = nullptr;

  // The pool and its components gone first, then a new empty one, handed out.
  void renew() {
    owned.reset();
    owned = std::make_unique<vxNetBauteilPool>();
    view = owned.get();
  }
  // The pool gone, none handed out.
  void drop() {
    owned.reset();
    view = nullptr;
  }
};
