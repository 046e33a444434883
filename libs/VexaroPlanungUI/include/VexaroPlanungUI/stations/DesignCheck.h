// The design check of a chosen station against the requirements: the
// heat-exchanger characteristic, the operating point, the booster heater,
// the pressure losses and the floor-heating side.
#pragma once

#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/stations/Catalog.h"

namespace WoSt {

// One entry of the characteristic list and one point of a curve.
struct PLANUNG_API tAnsatzKennlinieItem {
  TableHandle curve = 0;
  double tVL = 0, tK = 0, tW = 0;
};
struct PLANUNG_API tKennlinieItem {
  double flow = 0;         // l/min
  double primaryFlow = 0;  // l/h
  double tRL = 0;          // °C
};

// What the check found; the dialog shows it.
struct PLANUNG_API tDesignResult {
  bool checked = false;  // a catalogue and a valid station were there
  bool showHeatMeter = false;
  bool showWaterMeter = false;
  bool fbhEnabled = false;  // "Fußbodenheizung..." may be used
  bool canDraw = false;     // "Zeichnen <" enabled
  CString error;            // untranslated-prefix-free error; shown as "Fehler: ..."
  CString summary;
  CString note;
  CString fbhText;
  CString status;             // what the status box shows
  double heaterPower = 0;     // kW, P
  double pressureLossTw = 0;  // mbar
  double pressureLossHz = 0;  // mbar
  tReqTw design;              // the requirement at the operating point
};

// The characteristic list of the station, sorted by tVL, tK, tW; false when a table is missing
// (its name in missingTable).
PLANUNG_API bool ReadCharacteristics(const tCatalog& cat, const tStation& st, std::vector<tAnsatzKennlinieItem>& list,
                                     TableHandle& curves, CString& missingTable);
PLANUNG_API std::vector<tKennlinieItem> ReadCurve(TableHandle curves, TableHandle curve);

// The check; hz gets the station's secondary temperatures. Missing characteristic tables are
// reported in a message box.
PLANUNG_API tDesignResult CheckStation(const tCatalog* cat, const tStation& st, const tReqTw& req, tReqHz& hz,
                                       const tMeter& heatMeter, const tMeter& waterMeter);

}  // namespace WoSt
