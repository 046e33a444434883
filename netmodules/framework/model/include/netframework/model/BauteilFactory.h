// The component factory: components made by type number through the module's factory map, or
// from a drawing element (block references through their technical data, lines and polylines as
// pipes), and the plausibility check of the block-name mapping.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include <afx/string.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>

class vxNetBauteil;
class vxNetTecData;

// Makes a component from the handle of its drawing element; null when the allocation fails.
typedef vxNetBauteil* (*BauteilCreator)(const CString& id);
typedef std::map<int16_t, BauteilCreator> vxBauteilFactoryMap;

// The module's one factory map.
vxBauteilFactoryMap& GetBauteilFactoryMap();
// Fills the factory map with the module's component classes (each module defines it).
void RegisterBauteilCreators();

// A new component of the type for the element (the caller owns it); null when no class is
// registered for the type. Fills the map first when it is empty.
vxNetBauteil* CreateBauteilByType(vxBauteilFactoryMap& map, int16_t type, const CString& id);
// A new component for the element, or null when the element is none.
vxNetBauteil* CreateBauteilFromElement(vxBauteilFactoryMap& map, const CString& id, bool firstAttempt);
// The same for an element whose type ("INSERT", "LINE", ...) the caller has already asked.
vxNetBauteil* CreateBauteilFromElement(vxBauteilFactoryMap& map, const CString& id, const CString& type,
                                       bool firstAttempt);
// While one lives, first attempts take the block-name project as it was reset at the outermost
// scope's start (and is reset again at its end) instead of resetting it for every block
// reference: a listing of many elements reads the project's map once. Scopes nest.
class BlockNameProjectScope {
 public:
  BlockNameProjectScope();
  ~BlockNameProjectScope();
  BlockNameProjectScope(const BlockNameProjectScope&) = delete;
  BlockNameProjectScope& operator=(const BlockNameProjectScope&) = delete;
};
// Prepares a new pipe: polyline flag, defaults, material entry, records of kinds 2, 8 and 9.
void SetupPipeFromElement(vxBauteilFactoryMap& map, vxNetBauteil* pipe, const CString& elementType);
// A line longer than the drawing unit; a polyline whose length and end-to-end distance both are.
bool IsPipeElementLongEnough(const CString& elementType, const CArray<vxBasePoint3d, const vxBasePoint3d&>& points);
// Callback of the block-name mapping dialog: whether the element can be a component of the chosen type.
int CheckBlockMappingPlausibility(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out);

// Gives a new component its technical-data record; with keepStored the element's stored records win.
void ApplyTecDataToBauteil(vxNetBauteil* component, vxNetTecData* record, bool keepStored);
// Data a component keeps at its element beside its record (a station's data set), loaded by `load`
// once its technical data are set: at once, or while ApplyTecDataToBauteil runs, once where it ends
// without the element's record having loaded that data (see ElementDataLoadedWithRecord).
void LoadElementDataAfterTecData(std::function<void()> load);
// The element's record was read and loaded that data: a load still pending is dropped.
void ElementDataLoadedWithRecord();

// Name patterns of the connection sub-blocks searched when a block has no component.
constexpr const wchar_t* kConnectionBlockPatterns = L"P[1-9]*,X*,K*,W*,Z*,M**,SW*,RW*,LU*,DL*,H*,R*,V*,X*";
