// The riser-scheme records: storeys crossed by risers, each riser entry with
// a left and a right side of symbols, the riser data, usage units, settings
// and the parameters of a drawing run. Plain value types, copied by value;
// a symbol owns its kind record, sub-elements and property record.
#pragma once

#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "afx/collections.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/ge.h"
#include "cadcommon/Curves.h"

namespace SG {

enum ENetType : int { NetNone = -1, NetSanitary = 0, NetHeating = 1, NetGas = 2, NetSewerage = 3 };
enum ESide : int { SideLeft = 0, SideRight = 1 };

// Kind of a symbol, derived from its block name (SgSymbolTypes.h); the
// numbers are what schemes and their files rely on.
enum ESymbolType : int {
  SymNone = 0,
  SymTee = 1,
  SymPipeRunStart = 2,
  SymPipeRunEnd = 3,
  SymWaterHeater = 10,
  SymWaterHeaterValve = 11,
  SymWaterMeter = 12,
  SymHouseConnection = 13,
  SymConnType = 14,
  SymControlValve = 15,
  SymFreeFlowValve = 16,
  SymBackflowValve = 17,
  SymMainManifold = 18,
  SymManifold = 19,
  SymOutletValve5LU = 20,
  SymFreshWaterStation = 21,
  SymMultiWaterMeter = 22,
  SymPotableConsumer = 23,
  SymPipeRunManifold = 24,
  SymDecentralHotWater = 25,
  SymSewerConnection = 26,
  SymSewerS28 = 27,
  SymSewerBV = 28,
  SymHeatGenerator = 30,
  SymRadiator = 31,
  SymHeating1105 = 32,
  SymHeatExchanger = 33,
  SymHeatMeter = 34,
  SymHotWaterTank = 35,
  SymFHManifold = 36,
  SymHeating11 = 37,
  SymValve = 38,
  SymPump = 39,
  SymExpansionVessel = 40,
  SymManometer = 41,
  SymFillValve = 42,
  SymCapValve = 43,
  SymSafetyValve = 44,
  SymStation = 45,
  SymBufferTank = 46,
  SymGasWaterHeater = 50,
  SymGasMeter = 51,
  SymMainShutOff = 52,
  SymMultiGasMeter = 53,
  SymGasFlowMonitor = 54,
  SymGasPressureRegulator = 55,
  SymOutsideBuilding = 56,
  SymGasLA = 57,
  SymLiquefiedGasContainer = 58,
};

// Slot of a pipe kind in the per-medium values of a run: 1, 2, 8, 128 and
// 8192 slot 0, 16 slot 1, 32 slot 2; -1 for any other kind.
KDUI_API int MediumSlot(int pipeKind);
// Slot of a pipe kind among a riser's three drawing records (bit 1024
// ignored; 2 and 16 give 1, 32 gives 2, everything else 0).
KDUI_API int DrawRecordSlot(int pipeKind);

// The connection mode seen from the other side: last consumer left and
// right (0, 2), branch left and right (3, 5) swap; the others stay.
KDUI_API int OppositeConnMode(int mode);

// A pipe run with its material.
struct KDUI_API tSection {
  struct tAttached {
    int Lead = 0;
    AcDbObjectId Object;
    int Trail = 3;
  };

  double Length = 0.0;
  int AddBend90Count = 0;
  int MatInd = -1;
  int Dim[3] = {0, 0, 0};
  int UseDefaultMat = 1;
  std::vector<tAttached> Attached;  // run time only
  // A registered section of a run: its pipe type, lines and main line.
  int PipeType = 0;
  AcDbObjectIdArray LineIds;
  AcDbObjectId MainLine;
  int Sewerage[4] = {-1, 0, 0, 0};

  bool IsSet(int pipeKind) const;
  bool HasMaterial(int pipeKind) const;
  void CopyMaterial(const tSection& other);
  void MergeMaterial(const tSection& other, bool addBends);
  void Add(const tSection& other);
};

struct KDUI_API tStrangPos {
  int StoreyInd = -1;
  int StrangInd = -1;
  tStrangPos() = default;
  tStrangPos(int storey, int strang) : StoreyInd(storey), StrangInd(strang) {}
  bool IsValid() const { return StoreyInd >= 0 && StrangInd >= 0; }
  bool operator==(const tStrangPos& o) const { return StoreyInd == o.StoreyInd && StrangInd == o.StrangInd; }
};

struct KDUI_API tSidePos : tStrangPos {
  int Side = -1;
  tSidePos() = default;
  tSidePos(int storey, int strang, int side) : tStrangPos(storey, strang), Side(side) {}
  bool IsValid() const { return (Side == 0 || Side == 1) && tStrangPos::IsValid(); }
  bool operator==(const tSidePos& o) const { return tStrangPos::operator==(o) && Side == o.Side; }
};

struct KDUI_API tSymbolPos : tSidePos {
  int Id = -1;
  tSymbolPos() = default;
  tSymbolPos(int storey, int strang, int side, int id) : tSidePos(storey, strang, side), Id(id) {}
  bool IsValid() const { return Id >= 0 && tSidePos::IsValid(); }
  bool operator==(const tSymbolPos& o) const { return tSidePos::operator==(o) && Id == o.Id; }
};

// Drawing order: by riser, then side, then Id (descending on the left,
// ascending on the right); the storey takes no part.
KDUI_API bool operator<(const tSymbolPos& a, const tSymbolPos& b);
// A symbol on the left of a riser comes before the riser, on the right after.
KDUI_API bool operator<(const tSymbolPos& a, const tStrangPos& riser);
KDUI_API bool operator<(const tStrangPos& riser, const tSymbolPos& a);

struct KDUI_API tRange {
  int Low = -1;
  int High = -1;
  void Extend(int v);
  bool IsValid() const { return Low >= 0 && High >= Low; }
  bool Contains(int v) const { return Low <= v && v <= High; }
};

// Properties of a symbol block (SgSymbolGroups.h fills them per block name).
struct KDUI_API tSymbolProps {
  int UseSymbolFactor = 0;
  int UseMedium = 0;
  int Explode = 0;
  int Height = 0;  // whole millimetres
  int MediaFlags = 0;
  CString LayerComponent;
};

// Kind records of a symbol. The texts of the radiator and floor-heating
// records are fixed arrays; the floor-heating texts are narrow.
struct KDUI_API tRadiatorData {
  wchar_t Text1[16] = {};
  wchar_t Text2[64] = {};
  int Int3 = 0;
  int Int4 = 0;
  wchar_t Text5[64] = {};
  wchar_t Text6[64] = {};
  wchar_t Text7[64] = {};
  int Int8 = 0;
  int Int9 = 0;
  int Int10 = 0;
  int Int11 = 0;
  double Dbl12 = 0.0;
  double Dbl13 = 0.0;
  wchar_t Text14[5] = {};
  wchar_t Text15[16] = {};
  int Reserved[32] = {};
};

struct KDUI_API tHouseConnectionData {
  int Mode = 0;
  double SupplyPressure = 800000.0;
  double ReducerSetting = 400000.0;
  double BoosterSetting = 400000.0;
  double LineLoss = 20000.0;
  double MeterLoss = 65000.0;
  double ReducerFilterLoss = 40000.0;
  double GardenLineDist = 0.0;
  int FilterReducerForm = 0;
  int SeparateFilter = 1;
  int SeparateReducer = 1;
  int Booster = 0;
  int SvgwEh = 0;

  // Operating pressure after the meter: mode 0 supply less the losses of
  // line and meter, mode 1 the supply, else 0; never below 0.
  double GetPressureAfterMeter() const;
  // Booster setting less the pressure after the meter, not below 0.
  double GetBoosterRise() const;
  // (Booster setting with a booster, else the pressure after the meter) less
  // the reducer setting plus the reducer and filter loss, not below 0.
  double GetReducerPressureDrop() const;
};

struct KDUI_API tHotWaterTankData {
  int ControlValveType = 0;
  int PumpMedium = 1;
};

struct KDUI_API tGasMeterData {
  int Values[6] = {};
};

struct KDUI_API tFHManifoldData {
  double Dbl1to5[5] = {};
  int Int6 = 1;
  char Text7[33] = {};
  char Text8[20] = {};
  char Text9[80] = {};
  double Dbl10to12[3] = {};
  int Int13to15[3] = {};
};

// The text of a water heater, or of a station (a data tree in text form).
struct KDUI_API tTextData {
  CString Text;
};

// Copies a text into a fixed array, cut to its length (one place for the end).
template <size_t N>
void SetFixedText(wchar_t (&dst)[N], const wchar_t* src) {
  size_t i = 0;
  for (; src && src[i] && i + 1 < N; ++i) dst[i] = src[i];
  for (; i < N; ++i) dst[i] = 0;
}
template <size_t N>
CString GetFixedText(const wchar_t (&src)[N]) {
  size_t n = 0;
  while (n < N && src[n]) ++n;
  return CString(src, int(n));
}
// Narrow texts in the thread's code page, cut to whole characters.
KDUI_API void SetFixedNarrow(char* dst, size_t size, const wchar_t* src);
KDUI_API CString GetFixedNarrow(const char* src, size_t size);

using tSymbolTypeData =
    std::variant<tRadiatorData, tHouseConnectionData, tHotWaterTankData, tTextData, tGasMeterData, tFHManifoldData>;

// Drawing data that the drawing engine hangs on a symbol.
struct KDUI_API tSymbolDrawData {
  virtual ~tSymbolDrawData() = default;
  // The entities that make up the drawn symbol.
  AcDbObjectIdArray entityIds;
  // The first block reference among them named so (any case; null: any
  // name) or of the symbol type (0: any type); else one shared null id.
  AcDbObjectId& FindBlockRef(int type, const wchar_t* name);
};

struct tStrangSide;
struct tAttrConnList;
struct tStrang;
struct tStorey;
struct tStrangData;

struct KDUI_API tSymbolDrawState {
  tSymbolPos Pos;
  AcDbObjectId ObjectId;
  AcDbObjectId ObjectId2;
  AcGePoint3d ExtMin, ExtMax, InsertPoint;
  // The block's extents at its drawing scale, relative to the insertion
  // point (empty when it has no block), and the layer it is drawn on.
  AcDbExtents BlockExtents;
  AcDbObjectId LayerId;
  std::unique_ptr<tSymbolDrawData> DrawData;
  std::vector<AcDbObjectId> PartIds;
  int Block[8] = {};
  int Extra[2] = {};
  // The claims of the chains and the connections (SgChains.h).
  std::unique_ptr<tAttrConnList> Conn;

  tSymbolDrawState();
  ~tSymbolDrawState();
  tSymbolDrawState& operator=(tSymbolDrawState&& other) noexcept;
  // Made on first use.
  tAttrConnList& GetConnList();
};

// One symbol on a riser side, or a sub-element of a symbol.
struct KDUI_API tSymbol {
  int Id = -1;
  CString BlockName;
  CString xData;
  int ConnMode = -1;
  int Type = SymNone;
  int ConsumUnitId = 0;
  int LoopMode[2] = {-1, -1};
  CString ConnSetName;
  CString Hdl2d;
  int Pin = 0;
  int ValveType = 1;
  int Mode = 1;
  std::unique_ptr<tSymbolTypeData> TypeData;
  tSection Section0, Section1;
  std::unique_ptr<tStrangSide> SubElements;
  std::unique_ptr<tSymbolProps> Props;
  tSymbolDrawState Draw;  // never stored, never copied but for the object id

  tSymbol();
  ~tSymbol();
  tSymbol(const tSymbol& other);
  tSymbol& operator=(const tSymbol& other);
  // Assignment that keeps this symbol's Id.
  void AssignKeepId(const tSymbol& other);
  void Reset();

  BOOL Is(int type) const { return Type == type; }
  // A list of kinds ended by -1.
  BOOL Is(const int* types) const;
  bool IsOneOf(std::initializer_list<int> types) const {
    for (int t : types)
      if (Type == t) return true;
    return false;
  }
  // A water heater with its valve, a fresh-water station or a station: it heats the water of its riser.
  bool IsWaterHeater() const { return IsOneOf({SymWaterHeaterValve, SymFreshWaterStation, SymStation}); }
  BOOL IsValid() const { return !BlockName.IsEmpty(); }
  void SetBlockName(const wchar_t* name);
  bool HasFlag(int mask) const;
  // "DisplayName" of the block in the symbol files, else the block name.
  CString DisplayName() const;
  void SetConnMode(int mode);
  const tSymbol* GetMainSubElem() const;
  void AddSubElement(const tSymbol& symbol);
  void ClearDrawingState();

  // The kind record of type T, made with its defaults when `create` is set.
  template <class T>
  T* GetData(bool create = false) {
    if (TypeData && std::holds_alternative<T>(*TypeData)) return &std::get<T>(*TypeData);
    if (!create) return nullptr;
    TypeData = std::make_unique<tSymbolTypeData>(T{});
    return &std::get<T>(*TypeData);
  }
  template <class T>
  const T* GetData() const {
    return TypeData && std::holds_alternative<T>(*TypeData) ? &std::get<T>(*TypeData) : nullptr;
  }
  tSymbolProps& GetProps();
};

// Symbols of a side, kept sorted by Id (Ids need not be contiguous).
class KDUI_API tSymbolList : public CArray<tSymbol> {
 public:
  int FindIndex(int id) const;
  tSymbol& GetById(int id);
  // A new empty symbol with that Id before the first with an Id >= id;
  // an existing symbol with that Id and all after it move up by one.
  tSymbol& InsertAt(int id);
  // A copy with Id = last Id + 1 (0 on an empty side); its index.
  int Append(const tSymbol& symbol);
  void Remove(int id, bool renumber);
  void SwapIds(int id1, int id2);
  int FindByType(int type, int afterIndex = -1) const;
  int FindByName(const wchar_t* blockName) const;
  int CountOfType(int type) const;
  int CountWithConnMode(int mode) const;
};

struct tSymbolGroup;

// Reference to a symbol of the same side by its index in the side's array.
struct KDUI_API tSymbolRef {
  int SymbolInd = -1;
  std::unique_ptr<tSymbolGroup> SubGroup;

  explicit tSymbolRef(int index = -1);
  ~tSymbolRef();
  tSymbolRef(const tSymbolRef& other);
  tSymbolRef& operator=(const tSymbolRef& other);
};

struct KDUI_API tSymbolGroup : CArray<tSymbolRef> {
  void InsertCopy(int at, const tSymbolRef& ref) { InsertAt(at, ref); }
  int AddRef(int symbolInd) { return int(Add(tSymbolRef(symbolInd))); }
  // The references with an index below `symbolInd` and the others.
  void Split(int symbolInd, tSymbolGroup& lower, tSymbolGroup& upper) const;
};

struct KDUI_API tSideDrawState {
  tStrang* Strang = nullptr;
  int Value = 0;
  int Pairs[3][2] = {};
  // Per pipe record the drawn lines of the side: plain and distribution chains.
  AcDbObjectId LineIds[3][2];
};

// One side of a riser in a storey.
struct KDUI_API tStrangSide {
  int Side = -1;
  tSymbolList Symbols;
  int Direction = 0;
  tSideDrawState Draw;
  CArray<tSymbolGroup> Groups;

  tStrangSide() = default;
  tStrangSide(int side, int direction) : Side(side), Direction(direction) {}
  // Copy construction takes Side, Symbols and Direction only; assignment
  // takes the drawing state and the groups too.
  tStrangSide(const tStrangSide& other);
  tStrangSide& operator=(const tStrangSide& other) = default;

  void RemoveSymbols();
  int GetSymbolCount() const { return int(Symbols.GetSize()); }
};

struct KDUI_API tStrangDrawState {
  tStorey* Storey = nullptr;
  tStrangData* Data = nullptr;
  int Values[4] = {};
};

// The entry of one riser in one storey.
struct KDUI_API tStrang {
  int PipesPos[2] = {0, 0};
  tSection Section;
  tStrangSide Sides[2] = {tStrangSide(SideLeft, -1), tStrangSide(SideRight, +1)};
  int DrawR90 = 0;
  tStrangDrawState Draw;

  tSymbol* FindSymbolOfType(int type);
  void SetPipesPos(int v);
};

struct KDUI_API tStoreyDrawState {
  int Index = -1;
  double Levels[3] = {0.0, 0.0, 0.0};
};

struct KDUI_API tStorey {
  CArray<tStrang> Strangs;
  CString LayerKey;
  CString Name;
  CString Text3;
  int Bodenaufbau = 0;
  int Abhangdecke = 0;
  int Height = 0;
  int Deckendicke = 200;
  tStoreyDrawState Draw;

  void SetStrangCount(int n);
  void InsertStrang(int i);
  tStrang& GetStrang(int i) { return Strangs[i]; }
  const tStrang& GetStrang(int i) const { return Strangs[i]; }
  int GetStrangCount() const { return int(Strangs.GetSize()); }
};

// One extent item of a riser pipe: a box and an int.
struct KDUI_API tExtentItem {
  double Box[6];
  int Value = 0;
  tExtentItem();  // an empty box
};

// Drawing record of one medium of a riser.
struct KDUI_API tMediumDrawRecord {
  int Ints[3] = {};
  double Box[6] = {};  // lower x, y, z, upper x, y, z
  int Value = 0;
  CArray<tExtentItem> Extents;
  CArray<double> Levels;  // ascending

  tMediumDrawRecord();
  void AddLevel(double y);
  // Splits the extent item holding the middle of (y1, y2) at the interval.
  void SplitAt(double y1, double y2);
};

struct KDUI_API tStrangDataDrawState {
  int Index = -1;
  double PipeX[2] = {0.0, 0.0};  // x of the first and the last pipe
  int PipeType[3] = {0, 0, 0};   // the three pipe records: pipe type and layer
  AcDbObjectId PipeLayer[3];
  tMediumDrawRecord Media[3];  // Levels: the joint heights, ascending
  // The drawn vertical parts of each pipe record, the first the riser line.
  std::vector<tLineSeg> RiserLines[3];
  AcDbObjectId ValveBlock[3];
  int Values[4] = {};
  CArray<tStrang*> StoreyParts;
};

// The storey-independent data of one riser.
struct KDUI_API tStrangData {
  CString Name;
  CString VentBlockName;
  int Valves[3] = {1, 1, 1};
  int MaxPipeType = 0;
  int OutletNr = -1;
  int ServiceOpening = 0;
  int SingleMixed = 0;
  double VLTemp = 0.0;
  double RLTemp = 0.0;
  int Filter = 0;
  int ValveType = 3;
  int ControlValveType = 1;
  int PumpMedium = 1;
  int CutoffValveType = 0;
  tSection Section;
  tSection Material;
  tSection ManifoldSection;
  tStrangDataDrawState Draw;
};

struct KDUI_API tUsageUnit {
  int Id = 0;
  CString Name;
  std::vector<AcDbObjectId> Objects;  // run time only
};

struct KDUI_API tSchemeSettings {
  int ActualStrangInd = -1;
  int StrangConnMode = 0;
  int MatIndStarr = -1;
  int MatIndFlex = -1;
  CString MaterialList;
  CString DeactivatedList;
  CString ModuleConfig;
  CString CatId;
  CString CatManufacturer;
  double SymbolDist = 0.6;
  double LabelTextHeight = 2.0;
  double LabelFloorHeight = 1400.0;
  int DrawSheetFormat = 1;
  int DrawSymbolLabels = 1;
  int ConnectToSupplyChain = 0;
  int PageInd = -1;
  tSection StrangMaterial;
  tSection KellerMaterial;
  CString StrangLabel;
  CStringArray GlobalArmatures;
  int LastArmaturesId = 0;
  int PipeSpacingTW = 50;  // not stored
  int TraceDistTW = 120;
  int LoopConnection = 0;
  CString Einbauart;
  int StrangCircValveType = 0;
  int StoreyCircValveType = 1;
  CString STRV;
  CString TSTRV;
  int SewerBranch = 2;
  int SewerConnPos = 0;
  int HorTraceDist = 40;
  int PipeSpacingHeating = 100;  // not stored
  CString HeatingSTRV;
  CString STRVSettings;
  int LastInt = 0;  // not stored
};

struct KDUI_API tSchemeDrawParams {
  int DrawLabels = 0;
  int AskOverwrite = 0;
  int Flag3 = 1;
  int Flag4 = 1;
  int Mode = 0;
  int Reserved[55] = {};
  int Last = 0;
  explicit tSchemeDrawParams(int mode = 0) : Mode(mode) {}
};

}  // namespace SG
