// The calculation of a captured drainage network: numbering, material check, loads, the gravity
// sizing passes with their checks, and the pressure lines, installation by installation.
#pragma once

#include <afx/string.h>

class vxNetAnlage;
class vxNetTeilstrecke;

// The whole network; true when the network was captured (its state becomes 2).
bool CalculateDrainageNetwork();
void CalculateDrainageAnlage(vxNetAnlage* installation);
// False when a sizing pass did not finish (its checks are then skipped).
bool DimensionGravityAnlage(vxNetAnlage* installation);
void ResetAnlageResults(vxNetAnlage* installation);
void NumberNetworkObjects();
// The numbers the calculation gives: installations in order, each one's flow paths sorted (a
// siphonic one by its length to the relief, a gravity one by the capture's numbers), then
// flow paths, sections and components numbered across the network.
void NumberAsCalculated();
void CalculateSiphonicInstallations();
void PrepareGravitySections(vxNetAnlage* installation);
void CalculatePressureLines(vxNetAnlage* installation);
void CalculatePumpPressureLine(vxNetTeilstrecke* section);
// Whether the last calculation left the installation sized (false after a pass that failed).
bool IsAnlageDimensioned(const vxNetAnlage* installation);
// Leaves the installation unsized for this calculation (an error its results depend on, such as a
// friction factor not determined); nothing for null.
void MarkAnlageUnsized(const vxNetAnlage* installation);

// Sections whose pipes and fittings come from different pipe materials.
void CheckRohrmaterialien(vxNetAnlage* installation);
// Flow-path starts without values, forbidden branches, no ventilation, narrowing fixed sizes.
void CheckAnlage(vxNetAnlage* installation);

// What the calculation dialog's OK does, without the dialog: the sections' records
// (saveTeilstreckenDaten), then every element's result attributes, all in one project transaction.
// False when an element refused its data: every element is put back, a report and `failed` (when
// given) name it ("-" without a network).
bool WriteAwResultsToDrawing(CString* failed);
// How the last calculation command's write-back went: -1 not tried (no calculated network), 0 an
// element refused its data (named in `failed`), 1 written.
struct AwResultsWrite {
  int state = -1;
  CString failed;
};
AwResultsWrite& LastAwResultsWrite();
