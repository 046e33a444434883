// The heating riser scheme: flow (1) and return (2) drawn as pairs from the
// heat generator over the main manifold up the risers to the radiators and
// floor-heating manifolds; the checks of generators, manifolds and tanks,
// the heating symbols, the main manifold drawn as bars with one pair of
// pipes per riser group, and the label data handed to the heating module.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"

class CSgDrawingHeating;

// One socket of the heating main manifold: a group of risers, or the heat
// generator or hot-water tank beside the manifold; a flow and a return pipe.
struct KDUI_API CSgManifoldSocketHeating {
  struct KDUI_API tPipe {
    std::vector<std::unique_ptr<SG::tSymbol>> components;
    SG::tSymbolChain chain;
    AcDbObjectId valveId;
    SG::tAttrConn* pPendingConn = nullptr;
    tLineSeg stub;
    tLineSeg bodyLine;
  };

  explicit CSgManifoldSocketHeating(CSgDrawing* drawing) : m_pDrawing(drawing) {}
  // A device socket, or one whose risers an active chain element reaches.
  BOOL IsConnected() const;
  tPipe& GetPipe(int pipeType) { return m_pipes[pipeType == 2 ? 1 : 0]; }
  // The component on the pipe the hydraulics draws, joined to the pending connection.
  AcDbObjectId& InsertComponent(AcDbObjectId& out, const AcGePoint3d& pos, double rotation, const wchar_t* blockName,
                                double scale);
  // The hydraulic group on pipe k (0 flow, 1 return), then the rest of the pipe.
  void DrawHydraulics(const SG::tSymbol* manifold, int k);

  int m_index = -1;
  SG::tRange m_range;
  const SG::tSymbol* m_pSymbol = nullptr;
  const SG::tSection* m_pPartnerSection = nullptr;
  CSgDrawing* m_pDrawing = nullptr;
  tPipe m_pipes[2];
  int m_hydraulicsPipe = 0;
  int m_storey = 0;
};

// The circuit data a socket's hydraulics reads.
struct KDUI_API tHeatingCircuit {
  double VLTemp = 0.0, RLTemp = 0.0;
  int Filter = 0, ControlValveType = 1, PumpMedium = 1;
};

// The 40-byte record of a mixing valve (temperatures in kelvin).
KDUI_API std::vector<unsigned char> MixingValveRecord(double flowCelsius, double returnCelsius);

// The heating main manifold as bars with the sockets 500 u apart.
class KDUI_API CSgManifoldHeating : public CSgManifoldBase {
 public:
  BOOL Build(CSgDrawing* drawing, const SG::tSymbol* manifold);
  BOOL Layout(SG::tSymbol* manifold, int ignored);
  BOOL HasSockets() const { return !m_sockets.empty(); }
  CSgManifoldSocketHeating* AddSocket(BOOL append);
  CSgManifoldSocketHeating* FindConnectedSocket(int start, int step) const;
  CSgManifoldSocketHeating* FindSocket(int riser, const SG::tSymbol* symbol) const;
  BOOL ServesStrang(int riser) const;
  BOOL GetStubTop(int riser, const SG::tSymbol* symbol, int pipe, double* y) const;
  CSgManifoldSocketHeating* GetEndNeighbour(const CSgManifoldSocketHeating* socket) const;
  BOOL DrawConnection(const SG::tSymbolChain* chain, const SG::tSymbol* manifold, const SG::tSymbolEntity* element,
                      tLineSeg* segment, LineUtils::ELineEdge edge);
  // The height factor of a storey of the height (mm) with n groups.
  static double HeightFactor(double storeyHeight, int groups);

  CSgDrawing* m_pDrawing = nullptr;
  std::vector<SG::tRange> m_groups;
  std::vector<std::unique_ptr<CSgManifoldSocketHeating>> m_sockets;
};

// The extents of a radiator symbol's block at the drawing unit (outline and
// connection stubs around the insertion point); FALSE without radiator data.
KDUI_API BOOL HkRadiatorExtents(const SG::tSymbol& symbol, double unit, AcDbExtents& ext);

// The bend code word of a section: 0x55AA0000 + count * 256, as a float.
KDUI_API uint32_t HeatingBendCodeBits(int bends);
KDUI_API double HeatingBendCode(int bends);

class KDUI_API CSgDrawingHeating : public CSgDrawing {
 public:
  explicit CSgDrawingHeating(CSgFiler* filer) : CSgDrawing(filer) {}

  BOOL Prepare() override;
  void Reset() override;
  BOOL CheckSymbols(CString& message, SG::tSymbolPos& errorPos) override;
  BOOL DrawSymbol(SG::tSymbol* symbol, int measure) override;
  BOOL DrawPipes() override;
  BOOL WriteComponentValueData(int pipeType, double value, const AcDbObjectId& entity) override;
  void WritePipeLabelData(const SG::tSection& section) override;
  BOOL WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) override;
  BOOL CheckRunEnd(SG::tSymbolChain*& chain) override;

  static CSgManifoldHeating* GetManifoldHeating(const SG::tSymbol* symbol, BOOL create = TRUE);
  const SG::tSymbol* FindManifoldForRiser(int riser);
  // 1 a riser wants its own outlet, 2 neighbouring risers differ in their
  // temperatures; 0 otherwise.
  int NeedsBasementDistribution() const;
  BOOL DrawManifoldConnection(const SG::tSymbolChain* chain, const SG::tSymbol* manifold,
                              const SG::tSymbolEntity* element, tLineSeg* segment, LineUtils::ELineEdge edge);
  BOOL DrawManifoldRun(const SG::tSymbolChain* chain, const SG::tSymbol* manifold, const SG::tSymbolEntity* ignored);
  void BuildChains();

  // The heating symbols.
  void DrawHeatGenerator(SG::tSymbol* symbol, int measure);
  // The inserted generator's extents; exploded, its parts with their connections (the block
  // reference gone, the pump left out where a manifold serves the riser); null when not exploded.
  SgDraw::tHeaterConn* PlaceGeneratorParts(SG::tSymbol* symbol, const AcDbObjectId& ref, BOOL explode);
  void RemoveGeneratorPump(AcDbObjectIdArray& ids);
  void DrawGasHeater(SG::tSymbol* symbol);
  BOOL DrawFreshWaterStation(SG::tSymbol* symbol);
  void DrawRadiator(SG::tSymbol* symbol);
  void DrawFloorHeatingManifold(SG::tSymbol* symbol);
  void DrawBufferTank(SG::tSymbol* symbol);
  void DrawFlowReturnBlock(SG::tSymbol* symbol);
  void DrawMirroredBlock(SG::tSymbol* symbol);
  void DrawRiserSpanBlock(SG::tSymbol* symbol);

  const SG::tSymbol* HotWaterTank() const { return m_pHotWaterTank; }
  const SG::tSymbol* BufferTank() const { return m_pBufferTank; }

  std::vector<const SG::tSymbol*> m_heatGenerators;
  std::vector<const SG::tSymbol*> m_mainManifolds;
  const SG::tSymbol* m_pHotWaterTank = nullptr;
  const SG::tSymbol* m_pBufferTank = nullptr;

 private:
  // The symbol's block inserted at its point with the scale (mirrored or
  // not); its reference becomes the drawn object.
  AcDbObjectId InsertHeatingBlock(SG::tSymbol* symbol, BOOL explode, const AcGeScale3d& scale, double rotation);
  void FitBufferTank();
};
