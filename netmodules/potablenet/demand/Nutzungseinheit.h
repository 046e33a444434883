// Usage units: tapping points used by the same people (one apartment, one bathroom) with the number of
// their users, and the list the module settings keep in the drawing variable "TW_NUTZEINH".
#pragma once

#include <cstdint>
#include <map>

#include <afx/collections.h>
#include <afx/string.h>

class vxNetBauteil;
class vxNetFliessweg;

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

  // The list as the text of its data tree ("NECON", ending in "[ENDE_NECON]").
  CString writeText() const;
  // Reads a text of writeText. Truncated, garbled or wrong-rooted text, or one without "VER", is refused
  // whole: false and the list stays empty. A unit without a name or users takes "" and 2.
  bool readText(const CString& text);
  // Stores the text in "TW_NUTZEINH"; true when the drawing took it.
  bool saveToDrawing() const;
  // Reads "TW_NUTZEINH": a missing or empty variable is an empty list (true); a text that is no usage-unit
  // list leaves the list empty and answers false.
  bool loadFromDrawing();

  // SNiP: building type -> unit index of the registered units.
  std::multimap<int32_t, int32_t>& getBuildTypeMap() { return m_buildTypes; }

 private:
  std::multimap<int32_t, int32_t> m_buildTypes;
};

// The usage units of the module settings; null before the settings exist.
CNutzungseinheitListe* GetNutzungseinheiten();
