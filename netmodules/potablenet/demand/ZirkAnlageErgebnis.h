// Installation results of a circulation: collection from the section and flow-path records, the
// technical summary and the derived values read by reports and labels.
#pragma once

#include <afx/string.h>

#include <cstdint>

class CZirkErgebnis;
class CRohrDimension;
class vxZirkAnlage;

// Fills the installation record from its flow paths and sections (in case 3 also the stage record).
void CollectZirkAnlageErgebnis(vxZirkAnlage& installation);
// Empties and refills the installation's summary lines (the stage's in case 3).
void WriteZirkZusammenfassung(vxZirkAnlage& installation);

// Volume flow of the set the view switch shows over the flow area (m/s); 0 without area.
double GetZirkFliessgeschwindigkeit(const CZirkErgebnis& results, const CRohrDimension& dimension);
// Supply temperature (K): the generator's with the flag, else the installation's or the stage's.
double GetZirkVorlauftemperatur(const vxZirkAnlage* installation, int stage, bool disinfection);
// Supply − return temperature at the generator (K); negative for a cold-water circulation.
double GetZirkTemperaturdifferenz(const vxZirkAnlage* installation, int stage, bool disinfection);
// Mass flow of the start component's record (kg/s); 0 without one.
double GetZirkAnlageMassenstrom(const vxZirkAnlage* installation, int stage, bool disinfection);
// Largest flow-path total pressure loss of the installation record or the stage's (Pa).
double GetZirkMaxDruckverlust(vxZirkAnlage* installation, int stage, bool disinfection);
// Lowest inlet or outlet temperature of the installation's components with results (K); the largest
// double without any.
double GetZirkMinimaltemperatur(const vxZirkAnlage& installation, bool disinfection);

class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// Lookups over the circulation installations of the current network, in list order; the first hit
// wins and gives its installation. False without a network or a hit.
bool FindZirkFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path, vxZirkAnlage*& installation);
bool FindZirkFliessweg(int32_t number, vxNetFliessweg*& path, vxZirkAnlage*& installation);
bool FindZirkTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section, vxZirkAnlage*& installation);
bool FindZirkTeilstrecke(int32_t number, vxNetTeilstrecke*& section, vxZirkAnlage*& installation);
bool FindZirkBauteilById(const CString& id, vxNetBauteil*& component, vxZirkAnlage*& installation);
bool FindZirkBauteil(int32_t number, vxNetBauteil*& component, vxZirkAnlage*& installation);
// The installation, last to first, whose circulation or supply sections hold the section; null when none.
vxZirkAnlage* FindZirkAnlageOfTeilstrecke(const vxNetTeilstrecke* section);
// The flow path's sections include the section.
bool IsTeilstreckeInFliessweg(const vxNetTeilstrecke* section, const vxNetFliessweg* path);
