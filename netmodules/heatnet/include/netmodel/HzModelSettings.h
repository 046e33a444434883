// Values of the heating configuration that the network model reads, in one place.
#pragma once

// Zeta of one 90° and one 45° elbow of a pipe section (the configuration's values; 0.7 and 0.3).
double GetHzElbowZeta90();
double GetHzElbowZeta45();
// The configuration's ambient temperature in K (HZ_UMGTEMPERATUR; 293.15 until it is set).
double GetHzAmbientTemperature();

class vxNetBauteil;
struct HzSectionValues;
// A pipe's section values in the former byte layout of its old record; false when it has none.
// Answered by the pipe class; until it is there no component has such a record.
bool ReadHzOldSectionValues(vxNetBauteil* pipe, HzSectionValues& values);
// The configuration switch HZ_BTPARAMETER_CHOOSEALL (off until the configuration holds it).
bool GetHzChooseAllParameters();
// The configuration's view flag for showing objects (1 zooms to them; 1 without a configuration).
int GetHzViewZoomFlag();
// Lowers the configuration's network state to `state` when it is above it.
void LowerHzNetworkState(int state);
