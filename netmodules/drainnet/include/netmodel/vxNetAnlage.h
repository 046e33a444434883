// A drainage installation: what drains into one outlet component (a house connection, or the
// pressure transition for the gravity part behind a siphonic system).
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/vxNetObject.h>

#include "netmodel/vxNetFliessweg.h"

class vxNetAnlage;
typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;

class vxNetAnlage : public vxNetObject {
 public:
  vxNetAnlage() = default;
  ~vxNetAnlage() override = default;

  // Drain flow paths with their sections; a null path is ignored.
  void addFliessweg(vxNetFliessweg* path);
  void addLuFliessweg(vxNetFliessweg* path);
  // A component of the drain part, once.
  bool addBauteil(vxNetBauteil* component);
  bool containsBauteil(const vxNetBauteil* component) const;
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  const vxNetFliesswegArray& getLuFliesswege() const { return m_ventPaths; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  const vxNetTeilstreckeArray& getLuTeilstrecken() const { return m_ventSections; }
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  vxNetFliessweg* getFliesswegAt(INT_PTR index) const {
    return index >= 0 && index < m_paths.GetSize() ? m_paths[index] : nullptr;
  }
  vxNetBauteil* getZentralBauteil() const { return m_outlet; }
  void setZentralBauteil(vxNetBauteil* outlet) { m_outlet = outlet; }

  // Kind of installation: its first drain flow path decides.
  bool isDruckentwaesserung() const;
  bool isFreispiegelentwaesserung() const;
  bool hasLueftung() const { return m_ventPaths.GetSize() > 0; }
  // Its first drain or pressure transition that answers; a transition asks the installation of
  // the network that holds it, each installation asked once (a loop answers false).
  bool isNotentwaesserung() const;

  // The vent sections of the vent flow paths, each once, in the order first met.
  void collectVentTeilstrecken();
  // The drain flow paths by their length to the pressure relief, the longest first; equal
  // lengths keep their order.
  void sortFliesswegeByReliefLength();

  // The installation name its outlet component holds; empty without one.
  CString getDisplayName() const;
  // The identifiers of its sections' components.
  std::shared_ptr<const CStringArray> getElementIds() const;

 private:
  bool isNotentwaesserung(std::set<const vxNetAnlage*>& asked) const;

  vxNetFliesswegArray m_paths;           // not owned
  vxNetTeilstreckeArray m_sections;      // not owned
  vxNetBauteilArray m_bauteile;          // not owned
  vxNetFliesswegArray m_ventPaths;       // not owned
  vxNetTeilstreckeArray m_ventSections;  // not owned
  vxNetBauteil* m_outlet = nullptr;      // not owned
};
