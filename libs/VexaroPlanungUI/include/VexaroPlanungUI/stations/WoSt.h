// Records of the apartment-station assistant: the drinking-water and the
// floor-heating requirement, a meter's data and the chosen station, with the
// requirements' tree forms ("PWFLUX", "SecondPump"), the assistant's input
// node and its registry values.
#pragma once

#include <cstdint>

#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/string.h"
#include "matdb/ArtikelSet.h"

class CNode;

namespace WoSt {

// Drinking-water requirement. At most one of hr and fr is given; the other is -1.
struct PLANUNG_API tReqTw {
  double tK = 10.0;          // °C cold water
  double tW = 50.0;          // °C hot water
  double hr = -1.0;          // W heat output, < 0: derived from fr
  double fr = 12.0;          // l/min draw-off rate, < 0: derived from hr
  double curveFlow = 0.0;    // l/min largest flow of the characteristic (design copy)
  double tVL = 65.0;         // °C primary supply
  double tRL = 30.0;         // °C primary return
  double primaryFlow = 0.0;  // l/h primary flow

  // W; 0 when neither value is given or tW is not above tK.
  double GetHeatOutput() const;
  // l/min; 0 when neither value is given or tW is not above tK.
  double GetDrawOffRate() const;
  void SetHeatOutput(double v);
  void SetDrawOffRate(double v);

  CNode* WriteNode() const;  // new "PWFLUX" node, owned by the caller
  bool ReadNode(const CNode* node);
  CString WriteText() const;
  bool ReadText(const wchar_t* text);
};

// Floor-heating requirement.
struct PLANUNG_API tReqHz {
  int tempMin = 0;   // °C lowest secondary supply (catalogue)
  int tempMax = 0;   // °C highest secondary supply (catalogue)
  double tVL = 0.0;  // °C
  double tRL = 0.0;  // °C
  double Q = 0.0;    // W
  double DP = 0.0;   // Pa
  double VOL = 0.0;  // l
  int nFBH = 0;      // circuits on the manifold
  int enabled = 0;   // the station has a secondary heating side

  void Reset() { *this = tReqHz(); }
  CNode* WriteNode() const;  // new "SecondPump" node, owned by the caller
  bool ReadNode(const CNode* node);
  CString WriteText() const;
  bool ReadText(const wchar_t* text);
};

// A meter: values of 0 or less were not entered.
struct PLANUNG_API tMeter {
  double nominalFlow = 0.0;   // m³/h
  double pressureLoss = 0.0;  // mbar at the nominal flow

  // "%f,%f"
  CString ToText() const;
  // "%lf,%lf": a value the text does not provide stays unchanged.
  void FromText(const wchar_t* text);
};

using Handle = std::int64_t;

// The chosen station.
struct PLANUNG_API tStation {
  int type = -1;  // -1 none, 0 apartment station, 1 fresh-water station
  CString name;
  CString techInfo;
  CString link;
  CString picture;
  CString dataSheet;
  CString block2D;
  CString block3D;
  Handle selHandle = 0;
  Handle dataRow = 0;
  Handle accessoryGroup = 0;
  Handle exchangerRef = 0;
  Handle fbhSetRef = 0;
  int heatMeter = 0;
  int waterMeter = 0;
  int exploded = 0;
  int valid = 0;
  CArtikelSet accessories;  // chosen by the user

  // Before every new selection; the other fields keep their values.
  void Reset();
};

// What the assistant takes from its input node (the caller's "Param").
struct PLANUNG_API tInput {
  bool fromSchemeEditor = false;  // "SchemeNetType" present
  int schemeNetType = 0;
  CString catFilter;  // "CatFilter", empty: all catalogues
  int zTyp = 0;       // "ZTyp"
  // From the first child (an earlier "DrawStation" tree):
  CString mmdKey;      // "WOST"/"MMD"
  CString productKey;  // "WOST"/"ARTICLESET", else "WOST"/"HANDLE"
  bool hasReqTw = false;
  bool hasReqHz = false;
  CString dataWMZ;
  CString dataWZ;

  // Reads the node; the requirements found are read into reqTw and reqHz.
  void Read(const CNode* param, tReqTw& reqTw, tReqHz& reqHz);
};

// The registry key of the assistant's values, below HKEY_CURRENT_USER.
PLANUNG_API CString RegistryKey();

}  // namespace WoSt
