// The drinking-water riser scheme: cold (8), hot (16) and circulation (32)
// water from the house connection over the meter and the water heater through
// the basement distribution up the risers. The drawing's rules and checks,
// its label data, and the drawing data of house connection, main manifold and
// multiple water meter.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"

class CKdNetTrinkw;
class CKdRnModuleExports;

// Whether the module object is of the class (mangled name) or derives from it.
KDUI_API bool IsNetModuleOfClass(const CKdRnModuleExports* module, const char* mangledName);

// The drinking-water module object of the scheme module (null when the
// module published for drinking water is none).
KDUI_API CKdNetTrinkw* GetDrinkingWaterModule();

class CSgDrawingSanitary;

// Claims the symbol for the pipe type (bits) for the rest of the run.
inline void ClaimForPipe(const SG::tSymbol* s, int bits) {
  const_cast<SG::tSymbol*>(s)->Draw.GetConnList().Claim(bits);
}
// The riser data carry the pipe type when their record for it is set.
inline bool CarriesPipe(const SG::tStrangData& data, int pipeType) {
  return data.Draw.PipeType[SG::DrawRecordSlot(pipeType)] == pipeType;
}

// The house connection drawn as a row of component blocks from its insertion
// point towards one side, each joined to the one before.
class KDUI_API CSgHouseConnection : public SG::tSymbolDrawData {
 public:
  CSgHouseConnection() = default;
  ~CSgHouseConnection() override = default;
  BOOL IsValid() const { return pDrawing && side != -1; }
  // Binds once: the component row runs away from the source (main manifold
  // or multiple meter), else towards the symbol's side.
  BOOL Init(CSgDrawing* drawing, const SG::tSymbol* symbol, const SG::tSymbol* source);
  BOOL Draw(SG::tSymbol* symbol, BOOL measure);
  // The component block at the point, joined to the current connection.
  AcDbObjectId& AddComponent(AcDbObjectId& out, const AcGePoint3d& point, double rotation, const wchar_t* blockName,
                             double factor);
  // The branch to the garden valves, when the chain "Gartenventile_Hausanschluss" is drawn.
  BOOL DrawGardenValveBranch(const SG::tSymbolChain* chain, const SG::tSymbol* S, const SG::tSymbolEntity* second);
  static const wchar_t* SelectBySide(int side, const wchar_t* left, const wchar_t* right);
  // Hands the drinking-water module the house connection's pressures (the
  // symbol's "HouseConnection" record, else the defaults) on the block that
  // carries them: the supply start outside the smart edition. FALSE without
  // module or block.
  BOOL PublishData(const SG::tSymbol* symbol, CKdNetTrinkw* module) const;

  int pipeType = 8;
  // The house-connection block at the row's start (outside the smart edition),
  // where the network begins.
  AcDbObjectId supplyStart;
  CSgDrawing* pDrawing = nullptr;
  int side = -1;
  std::unique_ptr<tLineSeg> pBranchLine;
  std::vector<std::unique_ptr<SgDraw::tArmature>> components;
  SG::tAttrConn* pCurrentConn = nullptr;

 private:
  AcGePoint3d Current() const;
  AcGeVector3d Direction() const { return AcGeVector3d(side == 1 ? 1.0 : -1.0, 0.0, 0.0); }
  // The component at the distance (drawing units) from the current point.
  AcDbObjectId Place(double distance, const wchar_t* blockName);
};

// One outlet of the main manifold: the risers of one outlet number, or the
// water heater beside the manifold.
struct KDUI_API CSgManifoldSocketSanitary {
  explicit CSgManifoldSocketSanitary(CSgDrawing* drawing) : m_pDrawing(drawing) {}
  // Serves a symbol, or its first riser is reached by an active element of a
  // chain of the pipe type.
  BOOL IsConnected(int pipeType) const;
  // The component on the outlet's pipe, joined to the pending connection.
  AcDbObjectId& InsertComponent(AcDbObjectId& out, const AcGePoint3d& pos, double rotation, const wchar_t* blockName,
                                double scale, int pipeType);
  // The drain valve 200 u down the outlet's pipe, then the rest of the pipe.
  void DrawValve(const SG::tSymbol* manifold, int pipeType);

  int m_index = -1;
  std::vector<const SG::tStrangData*> m_risers;
  const SG::tSymbol* m_pSymbol = nullptr;
  CSgDrawing* m_pDrawing = nullptr;
  tLineSeg stub;
  std::vector<std::unique_ptr<SG::tSymbol>> components;
  SG::tAttrConn* pPendingConn = nullptr;
};

// The drinking-water main manifold: the risers grouped by outlet number, one
// outlet each side by side, 500 u apart; each outlet's line runs 85 u lower
// than the one before.
// A pipe-run manifold under the basement ceiling in a distribution line:
// per pipe type its block, drawn when the first chain step reaches it, the
// block's connections and the sub-chain of its consumers.
class KDUI_API CSgPipeRunManifold : public SgDraw::tArmature {
 public:
  BOOL Build(CSgDrawing* drawing, const SG::tSymbol* symbol);
  // Joins the chain step's segment (its end `edge` at the manifold) to the
  // manifold of the chain's pipe type and draws that sub-chain; circulation
  // meets the hot-water connection. FALSE when the pipe type has no sub-chain.
  BOOL DrawConnection(const SG::tSymbolChain* chain, const SG::tSymbolEntity* element, tLineSeg* segment,
                      LineUtils::ELineEdge edge);

  CSgDrawing* m_pDrawing = nullptr;
};

class KDUI_API CSgManifoldSanitary : public CSgManifoldBase {
 public:
  // The chain step at the manifold: TRUE when the element leads to one of
  // its outlets (the segment then holds the outlet's line).
  BOOL DrawConnection(const SG::tSymbolChain* chain, const SG::tSymbol* manifold, const SG::tSymbolEntity* element,
                      tLineSeg* segment, LineUtils::ELineEdge edge);
  CSgManifoldSocketSanitary* FindConnectedSocket(int start, int step) const;
  BOOL Build(CSgDrawing* drawing, const SG::tSymbol* manifold);
  void CollectGroups(CSgDrawing* drawing, const SG::tSymbol* manifold, BOOL refresh);
  BOOL Layout(SG::tSymbol* manifold, int ignored);
  // The chain's height at the outlet its element leads to; FALSE when it
  // leads to none of this manifold's outlets.
  BOOL SetChainLevel(SG::tSymbolChain* chain, const SG::tSymbolEntity* element, double y) const;
  CSgManifoldSocketSanitary* FindSocket(const SG::tStrangData* riser, const SG::tSymbol* symbol) const;
  BOOL ServesStrang(int riser) const;
  BOOL HasSockets() const { return !m_sockets.empty(); }

  int m_pipeType = 8;
  CSgDrawing* m_pDrawing = nullptr;
  std::vector<std::unique_ptr<CSgManifoldSocketSanitary>> m_sockets;
  std::vector<std::vector<const SG::tStrangData*>> m_groups;
};

// One meter of a multiple water meter: the storey part it serves.
struct KDUI_API CSgMultiWaterCounterSocket {
  explicit CSgMultiWaterCounterSocket(CSgDrawing* drawing) : m_pDrawing(drawing) {}
  AcDbObjectId& InsertComponent(AcDbObjectId& out, const AcGePoint3d& pos, double rotation, const wchar_t* blockName,
                                double scale);
  // The meter "S_WWZ" 200 u up its pipe, then the rest of the pipe.
  void InsertMeter(const SG::tSymbol* symbol);

  int m_storey = -1;
  int m_riser = -1;
  int m_index = -1;
  CSgDrawing* m_pDrawing = nullptr;
  SgDraw::tArmature m_armature;
  SG::tAttrConn* pPendingConn = nullptr;
  tLineSeg m_line;
};

// A row of water meters, one per storey part served, 200 u apart, each with
// a vertical pipe of (70 n + 500) u less 70 u per meter before it.
class KDUI_API CSgMultiWaterCounter : public CSgManifoldBase {
 public:
  // The run from the house connection or a riser part to its meter.
  BOOL DrawConnection(const SG::tSymbolChain* chain, const SG::tSymbol* symbol, const SG::tSymbolEntity* element);
  BOOL Build(CSgDrawing* drawing, const SG::tSymbol* symbol, BOOL collect);
  BOOL IsBuilt() const { return !m_sockets.empty(); }
  CSgMultiWaterCounterSocket* AddSocketAt(int storey, int riser);
  BOOL ServesStrang(int riser) const { return m_range.Contains(riser); }
  CSgMultiWaterCounterSocket* FindSocket(int storey, int riser);
  // Sorted by riser, then by descending storey.
  void SortSockets();
  BOOL Layout(SG::tSymbol* symbol, int ignored);

  int m_pipeType = 8;
  CSgDrawing* m_pDrawing = nullptr;
  std::vector<std::unique_ptr<CSgMultiWaterCounterSocket>> m_sockets;
  SG::tRange m_range;
};

// Key of a riser side (storey, riser, side).
struct tSidePosLess {
  bool operator()(const SG::tSidePos& a, const SG::tSidePos& b) const {
    if (a.StoreyInd != b.StoreyInd) return a.StoreyInd < b.StoreyInd;
    if (a.StrangInd != b.StrangInd) return a.StrangInd < b.StrangInd;
    return a.Side < b.Side;
  }
};

class KDUI_API CSgDrawingSanitary : public CSgDrawing {
 public:
  explicit CSgDrawingSanitary(CSgFiler* filer) : CSgDrawing(filer) {}

  BOOL Prepare() override;
  void Reset() override;
  BOOL CheckSymbols(CString& message, SG::tSymbolPos& errorPos) override;
  BOOL DrawSymbol(SG::tSymbol* symbol, int measure) override;
  BOOL DrawPipes() override;
  BOOL WriteComponentValueData(int pipeType, double value, const AcDbObjectId& entity) override;
  void WritePipeLabelData(const SG::tSection& section) override;
  BOOL WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) override;
  BOOL IsPlacementAllowed(const SG::tSymbol* symbol, int pipeType) override;
  BOOL CheckRunEnd(SG::tSymbolChain*& chain) override;

  BOOL WriteValueLabelData(double value, const AcDbObjectId& entity);
  // Hooks of the chain drawing at main manifolds, multiple meters and the
  // house connection.
  BOOL ConnectAtMainManifold(const SG::tSymbolChain* chain, const SG::tSymbol* manifold,
                             const SG::tSymbolEntity* element, tLineSeg* segment, LineUtils::ELineEdge edge);
  BOOL DrawRunAtMainManifold(const SG::tSymbolChain* chain, const SG::tSymbol* manifold,
                             const SG::tSymbolEntity* second);
  BOOL DrawRunAtMultiCounter(const SG::tSymbolChain* chain, const SG::tSymbol* counter,
                             const SG::tSymbolEntity* second);
  BOOL DrawRunAtHouseConnection(const SG::tSymbolChain* chain, SG::tSymbol* connection,
                                const SG::tSymbolEntity* second);
  const SG::tSymbol* FindSingleConnection(const SG::tSymbolPos& pos);
  BOOL AllowsCirculation(const SG::tSymbol* symbol) const;
  const SG::tSymbol* FindMainManifoldOfStrang(int riser);
  const SG::tSymbol* FindMultiCounterOfStrang(int riser);
  int GetTopSymbolStorey(int riser) const;
  void BuildBasementChains();
  // The steps of BuildBasementChains by the chains they build (the held-back basement devices of
  // the smart edition pass from the riser sides to the water heaters).
  void BuildHouseConnectionChains();
  void BuildRiserSideChains(std::vector<std::unique_ptr<SG::tSymbolChain>>& heldBack);
  void AddPipeRunManifoldSideChains(SG::tStrangSide* side, const SG::tStrangData& riser, const SG::tSymbol* manifold);
  void CountLoopConnections(SG::tStrangSide* side, const SG::tStrangSide* other, const SG::tStrangData& riser,
                            const SG::tSymbol* device, int top, bool needsNoConnType);
  void BuildConnTypeChains(SG::tStrangSide* side, const SG::tStrangSide* other, const SG::tStrangData& riser, int top);
  void BuildStoreyManifoldChains(SG::tStrangSide* side, const SG::tStrangSide* other, const SG::tStrangData& riser,
                                 int top);
  void BuildDecentralHeaterChains(SG::tStrangSide* side);
  void BuildWaterMeterSideChains(SG::tStrangSide* side, const SG::tStrangSide* other, const SG::tStrangData& riser,
                                 int top, int storey, bool smart,
                                 std::vector<std::unique_ptr<SG::tSymbolChain>>& heldBack);
  void BuildValveSideChains(SG::tStrangSide* side, const SG::tStrangData& riser, int storey, bool smart,
                            std::vector<std::unique_ptr<SG::tSymbolChain>>& heldBack);
  void ActivatePipeRunManifold(const SG::tSymbol* manifold);
  void BuildPlainHouseConnectionChains();
  void BuildWaterHeaterChains(std::vector<std::unique_ptr<SG::tSymbolChain>>& heldBack);
  void BuildRiserLineChains();
  void BuildRiserLineSideChains(SG::tStrangSide* side, SG::tStrangData& riser, int strang,
                                std::vector<const SG::tSymbolChain*>& loops);
  void ConnectCirculationRisers(int strang, const SG::tStrangData& riser);
  void BuildMultiWaterMeterChains();
  // The garden valves' distribution from the house connection (step B).
  void BuildGardenValveChains();
  // The basement devices held back in the smart edition hang below the
  // water heater's hot-water chain; the list is emptied.
  void AttachHeldBackChains(std::vector<std::unique_ptr<SG::tSymbolChain>>& heldBack, SG::tSymbolChain* hotChain);
  BOOL CheckCirculationRun(SG::tSymbolChain* chain);
  BOOL TrimCirculationAtStation(SG::tSymbolChain* chain, const SG::tSymbol* station);
  BOOL TrimCirculationAtValve(SG::tSymbolChain* chain, const SG::tSymbol* valve);
  void DrawHouseConnection(SG::tSymbol* connection, int measure);
  void DrawWaterHeater(SG::tSymbol* heater, int measure);
  void DrawDecentralComponent(SG::tSymbol* component, int measure);
  void DrawFreshWaterStation(SG::tSymbol* station, int measure);
  SgDraw::tHeaterConn* InsertAndCollect(SG::tSymbol* symbol, const AcDbObjectId& block, const AcGeScale3d& scale,
                                        BOOL extents);
  // The component block of a water heater by edition, block name and
  // whether its hot-water risers carry circulation ("" for none).
  static CString WaterHeaterBlockName(BOOL smart, const CString& heaterBlock, BOOL circulation);
  AcDbObjectId InsertWaterMeterBlock(const SG::tSymbol* meter, int pipeType, BOOL inDeviceChain);
  // The side of the riser part at the symbol's position.
  SG::tStrangSide& SideOf(const SG::tSymbol* symbol) const;
  // The consumers on every storey and side of the symbol's riser, the symbol left out.
  int CountStrangConsumers(const SG::tSymbol* symbol) const;

  // Draw-data accessors (made on first use; null for data of another class).
  static CSgHouseConnection* GetHouseConnection(SG::tSymbol* symbol);
  // The house connections' pressures handed to the module (after the run,
  // once the module is started on the drawn scheme).
  void PublishHouseConnections(CKdNetTrinkw* module);
  static CSgManifoldSanitary* GetManifoldSanitary(const SG::tSymbol* symbol);
  static CSgMultiWaterCounter* GetMultiWaterCounter(const SG::tSymbol* symbol);
  static CSgPipeRunManifold* GetPipeRunManifold(const SG::tSymbol* symbol, BOOL create);

  std::vector<const SG::tSymbol*>& m_waterHeaters = m_splitSymbols[0];
  std::vector<const SG::tSymbol*>& m_houseConnections = m_splitSymbols[1];
  std::vector<const SG::tSymbol*> m_mainManifolds;
  std::vector<const SG::tSymbol*> m_multiCounters;
  std::vector<const SG::tSymbol*> m_gardenValves;
  std::vector<const SG::tSymbol*> m_pipeRunManifolds;
  std::map<SG::tSidePos, int, tSidePosLess> m_loopSides;
  // Symbols the run makes for itself (the garden valves' pipe-run end).
  std::vector<std::unique_ptr<SG::tSymbol>> m_runSymbols;

 private:
  void DrawRisers();
  void DrawCirculationConnections(int riser, const SG::tStrangData& data, const tLineSeg& hot);
};
