// The calculation of a captured drainage network: numbering, material check, loads, the gravity
// sizing passes with their checks, and the pressure lines, installation by installation.
#pragma once

class vxNetAnlage;
class vxNetTeilstrecke;

// The whole network; true when the network was captured (its state becomes 2).
bool CalculateDrainageNetwork();
void CalculateDrainageAnlage(vxNetAnlage* installation);
// False when a sizing pass did not finish (its checks are then skipped).
bool DimensionGravityAnlage(vxNetAnlage* installation);
void ResetAnlageResults(vxNetAnlage* installation);
void NumberNetworkObjects();
void CalculateSiphonicInstallations();
void PrepareGravitySections(vxNetAnlage* installation);
void CalculatePressureLines(vxNetAnlage* installation);
void CalculatePumpPressureLine(vxNetTeilstrecke* section);
// Whether the last calculation left the installation sized (false after a pass that failed).
bool IsAnlageDimensioned(const vxNetAnlage* installation);

// Sections whose pipes and fittings come from different pipe materials.
void CheckRohrmaterialien(vxNetAnlage* installation);
// Flow-path starts without values, forbidden branches, no ventilation, narrowing fixed sizes.
void CheckAnlage(vxNetAnlage* installation);
