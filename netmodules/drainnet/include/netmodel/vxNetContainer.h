// The captured drainage network: it owns its sections, vent sections, flow paths, vent flow
// paths and installations, and leaves the components to their pool.
#pragma once

#include <afx/collections.h>

#include "netmodel/vxNetAnlage.h"

class vxNetContainer {
 public:
  // The newest container is the module's current one until it goes.
  vxNetContainer();
  ~vxNetContainer();
  vxNetContainer(const vxNetContainer&) = delete;
  vxNetContainer& operator=(const vxNetContainer&) = delete;

  // Everything owned deleted; the module's last pipe system forgotten.
  void reset();

  vxNetTeilstrecke* createTeilstrecke();
  vxNetTeilstrecke* createLUTeilstrecke();
  vxNetFliessweg* createFliessweg();
  vxNetFliessweg* createLuFliessweg();
  vxNetAnlage* createAnlage();

  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  const vxNetTeilstreckeArray& getLuTeilstrecken() const { return m_ventSections; }
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  const vxNetFliesswegArray& getLuFliesswege() const { return m_ventPaths; }
  const vxNetAnlageArray& getAnlagenArray() const { return m_installations; }
  // The installations by name (case ignored; unnamed ones as "Unbenannte Anlage"), equal names
  // in the order of the capture.
  void getAnlagen(vxNetAnlageArray& sorted) const;
  // Null outside the arrays.
  vxNetTeilstrecke* getTeilstreckeAt(INT_PTR index) const;
  vxNetFliessweg* getFliesswegAt(INT_PTR index) const;
  vxNetAnlage* getAnlageAt(INT_PTR index) const;
  bool hasLueftung() const { return m_ventPaths.GetSize() > 0; }
  // The installation whose components hold it; null when none.
  vxNetAnlage* findAnlageOfBauteil(const vxNetBauteil* component) const;

  // Every section's data stored at its components in one project transaction: true when all
  // were written; at the first failure the transaction is rolled back, so that no element is
  // left half written, and a report names the section's elements.
  bool saveTeilstreckenDaten();

  // Pipe types of the sections and vent sections (a type set by hand is kept apart and wins
  // when read), then the ventilation kinds and links.
  void classifyLeitungstypen();
  void refineLeitungstypen();
  void markFallleitungsverziehungen();
  void markPumpenstrecken();
  void classifyLueftung();
  // Clear the processed marks; the number of entries.
  INT_PTR resetTeilstreckenMarks();
  INT_PTR resetLUTeilstreckenMarks();

  vxNetAnlage* getCurrentAnlage() const { return m_current; }
  void setCurrentAnlage(vxNetAnlage* installation) { m_current = installation; }

 private:
  vxNetTeilstreckeArray m_sections;
  vxNetTeilstreckeArray m_ventSections;
  vxNetFliesswegArray m_paths;
  vxNetFliesswegArray m_ventPaths;
  vxNetAnlageArray m_installations;
  vxNetAnlage* m_current = nullptr;
};

// The module's current network; null without one.
vxNetContainer* GetNetContainer();
