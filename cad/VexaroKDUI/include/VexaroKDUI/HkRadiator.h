// Radiator data of the drawing tools: the radiator's stored record, the
// project's radiator and floor-heating manifold nodes, the radiator block
// (name, geometry, insertion) with its extended data and the link to the
// heating module, the floor-heating manifold's outlet record and labels, and
// the station data kept on a station block.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/resbuf.h"

class CNode;
namespace SG {
struct tRadiatorData;
}

static_assert(std::endian::native == std::endian::little, "the stored records are little-endian");

// The radiator's own record as the drawing stores it (1106 bytes, packed,
// texts zero-terminated UTF-16 in fixed fields).
#pragma pack(push, 1)
struct KDUI_API tHkRecord {
  char16_t roomNumber[16];
  char16_t roomName[64];
  int32_t roomTemperature;
  int32_t heatOutput;
  char16_t manufacturer[64];
  char16_t type[64];
  char16_t model[64];
  int32_t height;
  int32_t depth;
  int32_t length;
  int32_t sections;
  double massFlow;
  double waterContent;
  char16_t connectionCode[5];
  char16_t shortText[16];
  char16_t apartmentNumber[16];
  char16_t apartmentName[64];
  char16_t storeyNumber[16];
  char16_t storeyName[64];
  char16_t buildingNumber[16];
  char16_t buildingName[64];

  static constexpr int kSize = 1106;
  // Sizes of the older layouts (ANSI texts, read only).
  static constexpr int kLegacySize226 = 226;
  static constexpr int kLegacySize143 = 143;

  tHkRecord() { Clear(); }
  void Clear();
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(this); }
  // The record from a byte block of one of the three layouts (by its size);
  // false and the record unchanged for any other size.
  bool FromBytes(const unsigned char* bytes, int size);
};
#pragma pack(pop)
static_assert(sizeof(tHkRecord) == tHkRecord::kSize);

// Up to `chars` characters into the field (always zero-terminated).
template <size_t N>
void SetHkText(char16_t (&field)[N], const CString& text, size_t chars = N - 1);
KDUI_API void SetHkText(char16_t* field, size_t size, const CString& text, size_t chars);
KDUI_API CString GetHkText(const char16_t* field, size_t size);
template <size_t N>
void SetHkText(char16_t (&field)[N], const CString& text, size_t chars) {
  SetHkText(field, N, text, chars);
}
template <size_t N>
CString GetHkText(const char16_t (&field)[N]) {
  return GetHkText(field, N);
}

// The scheme symbol's radiator data and the stored record, field by field.
KDUI_API void HkRecordFromRadiatorData(const SG::tRadiatorData& data, tHkRecord& rec);
KDUI_API void RadiatorDataFromHkRecord(const tHkRecord& rec, SG::tRadiatorData& data);

// The hydraulic values of a radiator.
struct KDUI_API tHkHydraulic {
  double supplyTemp = 0.0;
  double returnTemp = 0.0;
  double zetaDp2 = 0.0;
  double zetaDp1 = 0.0;
  int zetaDp3 = 0;
  bool fractionFlag = false;
  double fraction = 0.0;
};

// The cooling values of a radiator (k7 and k8 cooling supply and return, °C).
struct KDUI_API tHkCooling {
  double k1 = 0.0, k2 = 0.0, k4 = 0.0;
  int k3 = 0;
  double k5 = 0.0;
  int k6 = 0;
  double k7 = 0.0, k8 = 0.0, k9 = 0.0;
  char16_t k10[5] = {};
};

// One radiator as the heating project keeps it in an element node.
class KDUI_API CHeizkoerper {
 public:
  CHeizkoerper() = default;
  // Fills the fields from the node's leaves; a missing leaf or value keeps them.
  void ReadFromNode(const CNode* node);
  // Litres: unit "M" per metre of length, "S" per section, else absolute.
  double GetWaterContent() const;
  // Room, apartment, storey and building, the values and the code; the other
  // record fields stay.
  void CopyToRecord(tHkRecord& rec) const;

  int baseValue = 0;
  int length = 0;
  int height = 0;
  int depth = 0;
  int heatOutput = 0;
  int sectionWidth = 0;
  int sectionCount = 0;
  double valueA = 0.0;
  double valueB = 0.0;
  double waterContent = 0.0;
  double massFlow = 0.0;
  tHkHydraulic hydraulic;
  tHkCooling cooling;
  CString connectionCode;
  CString gd21, gd26, gd28;
  int gd27 = 0;
  int gd29 = 0;
  double reservedReal = 0.0;
  CString contentUnit;
  CString manufacturer, model, type;
  CString connectionSet, valve, returnValve;
  CString roomNumber, roomName;
  CString apartmentNumber, apartmentName;
  CString storeyNumber, storeyName;
  CString buildingNumber, buildingName;
  int roomTemperature = 0;
  int elementId = 0;
  int reserved2 = 0;
};

KDUI_API bool IsSingleChar(const CString& text, wchar_t c);

// A floor-heating manifold element of the heating project.
class KDUI_API CFBHVerteiler {
 public:
  void ReadFromNode(const CNode* node);
  int elementNumber = 0;
  CString name;
  int count = 0;
  double valueE2 = 0.0;
  double valueE1 = 0.0;
  double valueE4 = 0.0;
  double valueE8 = 0.0;
  double gd2 = 0.0;
  int elementId = 0;
  int reserved = 0;
};

// The record from the radiator tool's drawing variables (heat output 0 or
// less becomes 1000 W); the connection system from "ACT_ANBINDESYSTEM".
KDUI_API int ReadHkRecordFromVariables(tHkRecord& rec, CString& connectionSystem);

// --- extended data of a radiator block ("VEXARO")

// The record from the "VEXARO" binary run: 1106 or 2114 bytes are the
// record, 226/450/746 the 226-byte layout, 143/367/663 the 143-byte layout;
// any other length is no record (false, rec unchanged).
KDUI_API bool ReadHkRecordFromXData(const resbuf* chain, tHkRecord& rec);
// The chain: "VEXARO" group, label handle, record (127-byte chunks), then
// the catalogue application with the connection-system text.
KDUI_API resbuf* BuildHkXData(const tHkRecord& rec, const CString& connectionSystem, const AcDbObjectId& label);
KDUI_API bool WriteHkXData(const AcDbObjectId& block, const tHkRecord& rec, const CString& connectionSystem,
                           const AcDbObjectId& label);
// The connection-system text after the catalogue application: 1 taken as it
// is, 2 a legacy index (1 to 3 characters after a record of an older
// layout) replaced from the legacy list, 0 none.
KDUI_API int ReadHkConnectionSystem(const resbuf* chain, CString& text, bool legacyRecord);
// The legacy list of connection systems ("HERSTELLER_ANBINDESYSTEME").
KDUI_API void LoadLegacyConnectionSystems(bool force);
KDUI_API std::vector<CString>& LegacyConnectionSystems();
// The current catalogue application of radiators (second application of
// the extended data) and the catalogue name.
KDUI_API void LoadHkCatalogSelection();
KDUI_API const CString& HkCatalogApplication();

// --- the link to the heating module
KDUI_API AcDbObjectId GetHkLabelIdFromXData(const AcDbObjectId& ref);
KDUI_API AcDbObjectId GetHkLabelId(const AcDbObjectId& ref);
KDUI_API bool SetHkLabelRef(const AcDbObjectId& radiator, const AcDbObjectId& label);

// --- the radiator block
struct KDUI_API tHkPoint {
  double x = 0.0, y = 0.0;
};
// Where a radiator's connection lines leave the outline and where their
// stubs end (front view, block coordinates).
struct KDUI_API tHkGeometry {
  double x0 = 0.0, length = 0.0, height = 0.0;
  tHkPoint supply, supplyEnd, ret, retEnd;
};

class KDUI_API CHkBlock {
 public:
  CHkBlock();

  // "%s_%04d_%04d_%03d" of prefix, height, length and depth with the
  // suffixes of the connection codes, fill and fittings.
  CString GetBlockName(bool withCode, bool withSecondCode) const;
  // The front-view geometry of the code; false for a letter outside A..P or
  // a drawing kind without front view.
  bool GetGeometry(const CString& code, tHkGeometry& out) const;
  // The block definition of the name (made from the code when missing).
  bool BuildBlock(const CString& name, bool useCode, bool useSecondCode);
  AcDbObjectId Insert(const AcGePoint3d& position, double rotation, const CString& catalogueText,
                      AcDbObjectId layerSource);
  // The cooling connections of a four-pipe radiator: the source definition's connection lines
  // and points copied into the target's, moved by the offset (the points tagged "VK"/"RK"), the
  // target's own moved back by it.
  void MergeCoolingConnections(const AcDbObjectId& source, const AcDbObjectId& target, const AcGeVector3d& offset);
  // Hands the data to the heating module, else writes the extended data.
  bool SaveData();
  bool ReadFromBlockXData();
  bool LoadFromBlockReference(const AcDbObjectId& ref, bool askModule);

  int drawingKind = 1;
  int radiatorKind = -1;
  int storeyNo = int(0x80000000u);
  int pipeCount = 2;
  double reservedReal = 0.0;
  double levelOffset = 0.0;
  double returnTemperature = 0.0;
  double supplyTemperature = 0.0;
  double drawingUnit = 1.0;
  tHkRecord record;
  tHkHydraulic hydraulic;
  tHkCooling cooling;
  char16_t secondConnectionCode[8] = {};
  CString blockLayer, supplyLayer, returnLayer;
  CString catalogueText;
  AcDbObjectId blockReference;
  AcDbObjectId label;
  int supplyColour = 1;
  int returnColour = 5;
  int isometric = 0;
  int drawFittings = 0;
  int pumpReference = 0;
  int fill = 0;
  int equalSize = 0;
  int reserved = 0;
  int fillColour = 7;

 private:
  AcDbObjectId CreateBlockRecord(const CString& name, const tHkGeometry& g);
};

// While one lives, a radiator block made takes the tool settings it reads (drawing kind,
// temperatures, drawing unit, fittings, fill, size, fill colour) as they stood when it began:
// a scheme's drawing makes three blocks a radiator and changes none of them. Holds nest.
class KDUI_API CHkSettingsHold {
 public:
  CHkSettingsHold();
  ~CHkSettingsHold();
  CHkSettingsHold(const CHkSettingsHold&) = delete;
  CHkSettingsHold& operator=(const CHkSettingsHold&) = delete;

 private:
  const CHkBlock* m_previous;
  CHkBlock m_settings;
};

// The 32-bit hash of the fitting block names (h = h * 33 + c).
KDUI_API uint32_t HkNameHash(const CString& text);
// Normalised connection code: "AA"/"BB" as "AB", "GG"/"HH" as "HG".
KDUI_API CString NormaliseHkCode(const CString& code);
KDUI_API CString GetHkBlockFilePath(const wchar_t* variable);
KDUI_API bool IsHkBlockReference(const AcDbObjectId& ref);

// --- floor-heating manifolds

// The outlet record exchanged with the heating module (zeroed before use).
#pragma pack(push, 8)
struct KDUI_API tSubnetOutletData {
  double heatRate;
  double massFlow;
  double value3;
  double pressureLoss;
  double value5;
  int32_t mode;
  char linkedInlet[33];
  char number[20];
  char name[80];
  char reserved[16];
  double volume;
  int32_t circuits;
  int32_t value13;
  int32_t connections;

  tSubnetOutletData() { Clear(); }
  void Clear();
  void SetName(const CString& text);
  CString GetName() const;
};
#pragma pack(pop)

KDUI_API void FillManifoldOutletData(const CFBHVerteiler& source, tSubnetOutletData& rec);
// The label texts by tag, in the order they are written.
KDUI_API std::vector<std::pair<CString, CString>> ManifoldLabelTexts(const tSubnetOutletData& rec);
KDUI_API bool IsFloorHeatingManifold(const AcDbObjectId& ref);
KDUI_API int ReadManifoldOutletData(const AcDbObjectId& ref, tSubnetOutletData& rec);
KDUI_API int WriteManifoldLabels(const AcDbObjectId& manifold, const AcDbObjectId& label);
// Writes the texts into the label's attributes of those tags.
KDUI_API void WriteManifoldLabelTexts(const AcDbObjectId& label, const tSubnetOutletData& rec);
KDUI_API void SendFloorHeatingData(const CNode* element, const AcDbObjectId& ref);

// --- station data
// The heating ("VX_HZ_BT", 20 items for type 0, 30 for type 1) and
// drinking-water ("VX_TW_BT", 31 items) records of a station node.
KDUI_API resbuf* BuildStationHeatingRecord(const CNode* heating, int stationType);
KDUI_API resbuf* BuildStationWaterRecord(const CNode* water);
KDUI_API void StoreStationData(CNode* station, const AcDbObjectId& ref);
KDUI_API CString& NodeToText(const CNode* node, CString& out, bool flag);
