// A start-up record of a siphonic installation: the start-up condition of one downpipe (kind 0)
// or the fill time of the installation (kind 2).
#pragma once

class vxNetTeilstrecke;

struct CAnlaufbedingung {
  int kind = 0;  // 0 downpipe start-up condition, 2 fill time
  // Kind 0.
  vxNetTeilstrecke* section = nullptr;  // the downpipe, not owned
  double maxDiameter = 0.0;             // mm
  double staticPressure = 0.0;          // Pa, drain to the downpipe inlet
  double availablePressure = 0.0;       // Pa, of the flow path
  double startFlow = 0.0;               // l/s, Q · sqrt(h / A)
  double startFlowReduced = 0.0;        // l/s, the start-up flow / 1.2
  int inlet = 0;                        // 0 plain, 1 through a bend or branch of at most 60°, 2 bend with a long pipe
  // Kind 2.
  double flowSum = 0.0;  // l/s
  double volume = 0.0;   // l
  double factor = 1.2;
  double seconds = 0.0;
};
