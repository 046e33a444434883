// The design run of a heating or cooling network: every section's partial flows, circuit design
// pair and water temperature, the circuits' mixing shares and the generators' shares, with the
// checks around the design and the hot-water simultaneity of apartment stations.
#pragma once

#include <cstdint>

#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzFlux.h"
#include "netmodel/vxNetAnlage.h"

class CWnd;

class CHzAuslegung {
 public:
  // False when the user cancelled the design-temperature dialog or an installation has no valid
  // design temperatures.
  bool run();

  bool presetSections();
  bool ensureDesignTemperatures();
  bool assignCircuitTemperatures(vxNetAnlage* installation);
  void applyTemperatureChanges(vxNetAnlage* installation);
  int getCircuitTemperatureMode(vxNetFliessweg* path) const;
  int resetTemperatureModes(vxNetAnlage* installation);
  void designAnlage(vxNetAnlage* installation);
  void accumulateConsumerFlows(vxNetAnlage* installation);
  void accumulateStationFlows(vxNetAnlage* installation);
  void addStationFlows(const vxNetFliesswegArray& paths);
  void collectMainFlowPaths(vxNetAnlage* installation, vxNetFliesswegArray& paths) const;
  void designCircuits(vxNetAnlage* installation);
  bool designCircuit(vxNetAnlage* installation, vxNetFliessweg* path, vxNetBauteil* component);
  void assignBypassFlow(HzBypass* node, const HzFlux& flux, double returnTemperature, int16_t simultaneity);
  void distributeGeneratorFlows(vxNetAnlage* installation);
  void proposeSimultaneity(vxNetAnlage* installation);
  void markBufferSections(vxNetAnlage* installation);

  // The checks of the design.
  void checkFliesswegVerbraucher(vxNetAnlage* installation, const vxNetBauteilArray& consumers);
  bool checkMassenstromverteilung(vxNetAnlage* installation);

  // Set when the user cancelled the design-temperature dialog.
  uint8_t cancelled = 0;
  // Set when a consumer flow path with more than one end consumer was met.
  uint8_t multipleConsumers = 0;
};

// The design step of a calculation: the run over the network; a cancelled design-temperature
// dialog ends it with the message "Bemessung wurde durch den Benutzer abgebrochen!".
bool DesignHzNetwork();

// The installation's pair from its sources; true when it is valid. With `report` the missing,
// wrong and deviating pairs go to the network's report list.
bool GetAnlageAuslegungstemperaturen(vxNetAnlage* installation, CHzTemperaturPaar& pair, bool report);
// A water heater's priority circuit: its three-way valve becomes a diverting valve; false after a
// report.
bool CheckVorrangschaltung(vxNetAnlage* installation);
// Every circuit node of the installation, from the last to the first, checks its falling sizes.
void CheckBypassDimensions(vxNetAnlage* installation);
