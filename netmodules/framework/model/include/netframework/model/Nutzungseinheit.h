// Usage units: tapping points or discharge points used by the same people (one apartment, one
// bathroom) with the number of their users, and the list kept in the drawing variable "TW_NUTZEINH"
// of the drinking-water module, which the drinking-water and the drainage module share. Compiled into
// a module by vx_use_netframework_usage; the module defines GetUsageUnitModuleSettings.
#pragma once

#include <cstdint>
#include <map>

#include <afx/collections.h>
#include <afx/string.h>

class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;
class CNutzungseinheitListe;

// What the module gives the usage units and their dialog.
struct UsageUnitModuleSettings {
  CNutzungseinheitListe* units = nullptr;  // the settings' list; null before the settings exist
  int networkState = 0;                    // the settings' network state (1 and more: captured)
  // The cold and warm tapping points behind a sub-network outlet's section (null: the outlet counts
  // as one, as every entry of a drainage unit does).
  void (*outletCounts)(const vxNetTeilstrecke& section, int& cold, int& warm) = nullptr;
};
// Defined by each module that compiles these files.
UsageUnitModuleSettings GetUsageUnitModuleSettings();

class vxNetNutzungseinheit {
 public:
  // A new unit has two users.
  explicit vxNetNutzungseinheit(const CString& name = CString(), int16_t users = 2);
  virtual ~vxNetNutzungseinheit() = default;
  vxNetNutzungseinheit(const vxNetNutzungseinheit&) = delete;
  vxNetNutzungseinheit& operator=(const vxNetNutzungseinheit&) = delete;

  // Highlights (removes the highlight of) every identified object, from the last identifier to the first.
  void highlight();
  void unhighlight();
  // A marker at every identified object that has a position, from the last to the first.
  void showMarkers();
  // Some identifier's object has a position in the drawing.
  bool hasExistingTappingPoint() const;
  // 2 every identified object exists (also without identifiers), 1 some do, 0 none does.
  int getExistenceState() const;
  // The found tapping points, without duplicates.
  bool containsBauteil(const vxNetBauteil* component) const;
  void addBauteil(vxNetBauteil* component);
  // The unit lists the identifier (compared from the last to the first).
  bool containsBauteil(const CString& id) const;
  // One consumer per entry (the drainage count; no split into cold and warm).
  int getVerbraucherAnzahl() const { return static_cast<int>(ids.GetSize()); }
  // Set the visited flag of every cold (warm) flow path; defined by the drinking-water module, whose
  // flow paths carry that flag.
  void markColdFlowPathsVisited();
  void markWarmFlowPathsVisited();

  int16_t nutzerAnzahl;                                     // NO
  CString name;                                             // BZ; empty shows as "<Unbenannt>"
  CStringArray ids;                                         // ID: drawing handles of the tapping points
  CArray<vxNetBauteil*, vxNetBauteil*> bauteile;            // found tapping points, not owned
  CArray<vxNetFliessweg*, vxNetFliessweg*> kaltFliesswege;  // not owned
  CArray<vxNetFliessweg*, vxNetFliessweg*> warmFliesswege;  // not owned
  bool highlighted = false;
  bool registered = false;  // SNiP person registration
};

// The module's usage units in the order shown and stored; it owns them. A unit's index is its number
// in every text minus 1.
class CNutzungseinheitListe : public CArray<vxNetNutzungseinheit*, vxNetNutzungseinheit*> {
 public:
  CNutzungseinheitListe() = default;
  ~CNutzungseinheitListe();
  CNutzungseinheitListe(const CNutzungseinheitListe&) = delete;
  CNutzungseinheitListe& operator=(const CNutzungseinheitListe&) = delete;

  // Empties the building-type map and deletes every unit, from the last to the first.
  void clear();
  // A new unit appended (the list owns it).
  vxNetNutzungseinheit* addUnit(const CString& name, int16_t users);
  // The index of the unit that lists the identifier, walking from the last unit to the first (the
  // higher index wins); -1 when none does.
  int findByBauteil(const CString& id) const;

  // The list as the text of its data tree ("NECON", ending in "[ENDE_NECON]").
  CString writeText() const;
  // Reads a text of writeText. Truncated, garbled or wrong-rooted text, or one without "VER", is refused
  // whole: false and the list stays empty. A unit without a name or users takes "" and 2.
  bool readText(const CString& text);
  // Stores the text in "TW_NUTZEINH" of the drinking-water module; true when the drawing took it.
  bool saveToDrawing() const;
  // Reads "TW_NUTZEINH" of the drinking-water module (where it is missing, what the drainage module
  // stored under its own number): a missing or empty variable is an empty list (true); a text that is no
  // usage-unit list leaves the list empty and answers false.
  bool loadFromDrawing();

  // SNiP: building type -> unit index of the registered units.
  std::multimap<int32_t, int32_t>& getBuildTypeMap() { return m_buildTypes; }

 private:
  std::multimap<int32_t, int32_t> m_buildTypes;
};

// The usage units of the module settings; null before the settings exist.
CNutzungseinheitListe* GetNutzungseinheiten();
