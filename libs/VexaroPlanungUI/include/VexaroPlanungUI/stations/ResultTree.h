// The trees the apartment-station assistant hands back: "DrawStation" with
// the station's design data, and the empty "DeleteStation" and "GetStation".
#pragma once

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/stations/Catalog.h"

class CNode;

namespace WoSt {

// What the tree is built from: the assistant's state when it closed.
struct PLANUNG_API tResultInput {
  const CNode* param = nullptr;  // the caller's input node
  const tCatalog* cat = nullptr;
  const tStation* station = nullptr;
  tReqTw req;     // the requirement
  tReqTw design;  // the requirement at the operating point
  tReqHz hz;
  tMeter heatMeter;
  tMeter waterMeter;
  int mirror = 0;
};

// New "DrawStation" node (owned by the caller); null without a catalogue or a valid station.
PLANUNG_API CNode* BuildDrawStation(const tResultInput& in);
// Series kv of a device and its meter, rounded to 3 decimals; 0 when neither is there.
PLANUNG_API double SeriesKv(double deviceKv, int meterMode, const tMeter& meter);

}  // namespace WoSt
