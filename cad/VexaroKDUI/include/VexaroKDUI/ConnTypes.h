// Media of connection points as bits, and one connection point of a drawn
// component.
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "arx/db.h"
#include "arx/ge.h"
#include "afx/string.h"

class VxAnschluss;

namespace ConnTypes {

enum EPipeType : int {
  kNone = 0,
  kSupply = 0x1,            // "VL"
  kReturn = 0x2,            // "RL"
  kRing = 0x4,              // "TWR", drinking-water ring line
  kCold = 0x8,              // "TWK"
  kHot = 0x10,              // "TWW"
  kCirculation = 0x20,      // "TWZ"
  kMixed = 0x40,            // "TWM", "MW"
  kWaste = 0x80,            // "SW", "SWG", "TWS"
  kRain = 0x100,            // "RW"
  kSO = 0x200,              // tag "SO"
  kPort = 0x400,            // a point whose medium is open ("P1", "P2" ...)
  kPressure = 0x800,        // "DRL"
  kVentilation = 0x1000,    // "SWL"
  kGas = 0x2000,            // "GAS"
  kST = 0x4000,             // tag "ST"
  kFire = 0x8000,           // "FEL"
  kCoolSupply = 0x10000,    // "VLK"
  kCoolReturn = 0x20000,    // "RLK"
  kHeatingGroup = 0x30003,  // tag "XL": supply and return, heating and cooling
  kWaterGroup = 0x7F,       // tag "XW": the bits 0x1 to 0x40
  kAny = 0xFFFFF,
};

// One connection point: media, the attribute that marks it (null for a 3D
// connection), its position, whether a socket goes there before a pipe,
// a value the counting services filter by, the 3D connection, and the
// attribute's tag where the reader of the points fills it in.
struct KDUI_API tAttrData {
  tAttrData();
  tAttrData(int pipeType, const AcDbObjectId& attribute, const AcGePoint3d& at, const CString& attributeTag);
  int type;
  AcDbObjectId id;
  AcGePoint3d position;
  int isSocketPoint;
  int reserved;
  VxAnschluss* connection;
  CString tag;
};

}  // namespace ConnTypes
