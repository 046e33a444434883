// The drainage form of the usage units (the SNiP building records are the framework's): the units are the drinking-
// water module's list in "TW_NUTZEINH" (both modules count the same units), read here with the
// identifiers of their discharge points; a unit counts one consumer per entry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/model/SnipGebaeude.h>

class vxNetNutzungseinheit {
 public:
  explicit vxNetNutzungseinheit(const CString& unitName = CString(), int16_t users = 2)
      : nutzerAnzahl(users), name(unitName) {}

  // The unit lists the identifier (compared from the last to the first).
  bool containsBauteil(const CString& id) const;
  // One consumer per entry; no split into cold and warm counts.
  int getVerbraucherAnzahl() const { return static_cast<int>(ids.GetSize()); }

  int16_t nutzerAnzahl;  // NO
  CString name;          // BZ
  CStringArray ids;      // ID: drawing handles of the discharge points
};

class CNutzungseinheitListe {
 public:
  int getCount() const { return static_cast<int>(m_units.size()); }
  const vxNetNutzungseinheit& getAt(int index) const { return *m_units[static_cast<size_t>(index)]; }
  void clear() { m_units.clear(); }
  vxNetNutzungseinheit& addUnit(const CString& name, int16_t users);

  // The index of the unit that lists the identifier, walking from the last unit to the first (the
  // higher index wins); -1 when none does.
  int findByBauteil(const CString& id) const;

  // Reads the text of the list ("NECON" ending in "[ENDE_NECON]"). A truncated, garbled or
  // wrong-rooted text is refused whole: false and the list empty.
  bool readText(const CString& text);
  // Reads "TW_NUTZEINH": missing or empty is an empty list (true).
  bool loadFromDrawing();

 private:
  std::vector<std::unique_ptr<vxNetNutzungseinheit>> m_units;
};
