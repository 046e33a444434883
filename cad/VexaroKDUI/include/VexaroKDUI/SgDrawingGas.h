// The gas and the sewerage riser schemes: their symbol checks, the symbols
// they draw in their own form, the riser additions (vent, service opening)
// and the label data they hand to the gas and drainage modules.
#pragma once

#include <functional>
#include <vector>

#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"

// Sets the extended-data record (its application first) on the entity and
// frees the chain; FALSE when the entity does not open or the host refuses it.
KDUI_API BOOL SetEntityRecord(const AcDbObjectId& entity, resbuf* rb);

// The drawing variables in which a network module keeps its catalogue and
// pipe systems; a null name is not written.
struct tModuleMaterialKeys {
  const wchar_t* catalogue;
  const wchar_t* manufacturer;
  const wchar_t* systems;
  const wchar_t* deactivated;
  const wchar_t* rigid;
  const wchar_t* flexible;
};
// Writes the scheme's catalogue, its pipe-system list ("|"-joined, the list
// the sections' material indexes count in), the deactivated systems and the
// entries of "MatIndStarr"/"MatIndFlex" as the defaults, as the module keeps
// them in the drawing. Nothing for a scheme without catalogue and list; an
// index outside the list leaves the module's own default.
KDUI_API void WriteSchemePipeSystems(const SG::tSchemeSettings& settings, const tModuleMaterialKeys& keys);

// Erases the lines of the layers that lie wholly on another line of the same
// layer (a connection drawn twice over the same stretch); the number erased.
KDUI_API int EraseCoveredLines(const AcDbObjectIdArray& layers);

// Calls visit for every side of every used riser, storey by storey, with
// the side's riser part and the drawing's build position set.
KDUI_API void ForEachRiserSide(CSgDrawing& drawing, const std::function<void(SG::tStrangSide&, int riser)>& visit);

class CSgDrawingGas;

// A gas meter of a riser side assembled from its parts: the shut-off device,
// the pressure regulator, the meter and the second shut-off device, each
// block's inlet on the outlet of the one before. Its gas record holds the
// inlet (record 0) and the outlet (record 1) that the chains connect.
class KDUI_API CSgGasMeter : public SgDraw::tArmature {
 public:
  BOOL SetDrawing(CSgDrawingGas* drawing, const SG::tSymbol* symbol);
  BOOL HasDrawing() const { return pDrawing != nullptr; }
  BOOL Draw(SG::tSymbol* symbol, const SG::tSymbol* outsideBuilding);

  int pipeType = 8192;
  CSgDrawingGas* pDrawing = nullptr;
};

// One meter of a multiple gas meter: the storey part it serves.
struct KDUI_API CSgMultiGasMeterSocket {
  explicit CSgMultiGasMeterSocket(CSgDrawing* drawing) : m_pDrawing(drawing) {}
  // The meter's pipe up from its outlet.
  void DrawRiserLine(const SG::tSymbol* symbol);

  int m_storey = -1;
  int m_riser = -1;
  CSgDrawing* m_pDrawing = nullptr;
  int m_index = -1;
  AcDbObjectId m_connectorId;
  tLineSeg m_line;
};

// A row of gas meters, one per storey part served, each with its pipe of
// (70 n + 500) u less 70 u per meter before it, joined to its riser.
class KDUI_API CSgMultiGasMeter : public CSgManifoldBase {
 public:
  BOOL Build(CSgDrawing* drawing, const SG::tSymbol* symbol, BOOL collect);
  BOOL IsBuilt() const { return !m_sockets.empty(); }
  CSgMultiGasMeterSocket* AddSocketAt(int storey, int riser);
  BOOL ServesStrang(int riser) const { return m_range.Contains(riser); }
  CSgMultiGasMeterSocket* FindSocket(int storey, int riser);
  // Sorted by riser, then by descending storey.
  void SortSockets();
  BOOL DrawConnection(const SG::tSymbolChain* chain, const SG::tSymbol* symbol, const SG::tSymbolEntity* element);
  BOOL Draw(const SG::tSymbol* symbol, int ignored);

  int m_pipeType = 8192;
  CSgDrawing* m_pDrawing = nullptr;
  std::vector<std::unique_ptr<CSgMultiGasMeterSocket>> m_sockets;
  SG::tRange m_range;
};

// The symbol's drawing data as that class, made when it has none and
// create is set; null when it holds another class.
KDUI_API CSgGasMeter* GetGasMeter(SG::tSymbolDrawState& draw, BOOL create = TRUE);
KDUI_API CSgMultiGasMeter* GetMultiGasMeter(SG::tSymbolDrawState& draw, BOOL create = TRUE);

// Gas (pipe type 8192): main shut-off device, meters, liquid-gas container.
class KDUI_API CSgDrawingGas : public CSgDrawingPlain {
 public:
  explicit CSgDrawingGas(CSgFiler* filer) : CSgDrawingPlain(filer) {}
  void Reset() override;
  BOOL CheckSymbols(CString& message, SG::tSymbolPos& errorPos) override;
  BOOL DrawSymbol(SG::tSymbol* symbol, int measure) override;
  BOOL DrawPipes() override;
  BOOL WriteComponentValueData(int pipeType, double value, const AcDbObjectId& entity) override;
  void WritePipeLabelData(const SG::tSection& section) override;
  BOOL WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) override;
  BOOL CheckRunEnd(SG::tSymbolChain*& chain) override;

  // The gas module's names of the scheme's catalogue and pipe systems.
  static const tModuleMaterialKeys kMaterialKeys;
  // Erases the symbols' connection stubs whose far end no other line meets:
  // a device in the gas pipe is met by its connection line at its own point,
  // and a stub beside it would be an open end of the network.
  void DropDeadStubs();

  // The file name of a gas meter group's block: "EINROHR"|"ZWEIROHR",
  // "_ECK"|"_DG", "_TAE"|"_GS", "_DRG_GS"|"_DRG", "_2V", "_VERT", ".dwg".
  static CString GasMeterBlockFile(const int data[6], BOOL vertical);
  // The block of the meter group from the picture folder's "GasMeter"
  // folder; null when the file is missing (said in Problems()).
  AcDbObjectId LoadGasMeterBlock(const int data[6], BOOL vertical);
  // The shut-off block name of a kind (0 "AEH", 1 "AH") and extra (1 "_TAE", 2 "_GS").
  static CString ShutOffBlockName(int kind, int extra);
  // A gas block at its size in millimetres on the gas layer of the storey (-1: of none),
  // mirrored in x where mirrorX is set.
  AcDbObjectId InsertGasBlock(const CString& block, const AcGePoint3d& at, double rotation, int storey,
                              BOOL mirrorX = FALSE);
  // A shut-off block of the kind and extra on the gas layer; the corner form
  // (kind 0) is mirrored in x unless mirror is set.
  AcDbObjectId InsertShutOffBlock(const AcGePoint3d& at, double rotation, int kind, int extra, BOOL mirror);
  // The multiple gas meter that serves the riser (built on first use), or null.
  const SG::tSymbol* FindMultiGasMeter(int riser);
  // A run that reaches the multiple gas meter: its meter's connection.
  BOOL DrawMultiGasMeterRun(const SG::tSymbolChain* chain, const SG::tSymbol* symbol, const SG::tSymbolEntity* element);
  // The height of a device beside the building entry: 1000 u above the
  // storey's floor, 1200 u above its ceiling underside below ground.
  double EntryLevel(int storey) const;
  // The main shut-off device on the gas layer; beside the building entry at
  // its fixed height, level with a gas meter of its side; mirrored on side 1.
  BOOL DrawMainShutOff(SG::tSymbol* symbol);
  // The drawn block of a device becomes its armature's gas record, so that
  // the device chain joins it in the pipe instead of inserting it again.
  static void SetArmatureObject(SG::tSymbol* symbol);
  // The gas point of a drawn heater, where a device chain ends at it.
  void SetHeaterPoint(SG::tSymbol* symbol);
  // The chains of a run: the sides from the main shut-off device, the
  // meters and the in-line devices as device chains, the main shut-off
  // device's storey distribution, then every riser side to its riser;
  // then the risers of the chains made active.
  void BuildChains();
  // A side's devices in the pipe from the riser as a device chain, ended by
  // the heater right after the last device.
  SG::tSymbolChain* BuildInlineChain(const SG::tStrangSide& side);
  // The folder of the meter group blocks, and whether a block file is there.
  static CString GasMeterFolder();
  // The block file a meter (its parts) or a multiple meter (its group
  // drawing) needs and the installation lacks; empty when all are there.
  CString MissingMeterBlock(const SG::tSymbol& symbol) const;
  static BOOL BlockFileExists(const CString& file);

  std::vector<const SG::tSymbol*> m_mainShutOffs;
  std::vector<const SG::tSymbol*> m_multiGasMeters;
  const SG::tSymbol* m_pOutsideBuilding = nullptr;
};

// Sewerage (pipe type 128): stacks with their vents and service openings
// down to the sewer connection "S_98".
class KDUI_API CSgDrawingSewerage : public CSgDrawingPlain {
 public:
  explicit CSgDrawingSewerage(CSgFiler* filer) : CSgDrawingPlain(filer) {}
  void Reset() override;
  BOOL CheckSymbols(CString& message, SG::tSymbolPos& errorPos) override;
  BOOL DrawSymbol(SG::tSymbol* symbol, int measure) override;
  BOOL DrawPipes() override;
  BOOL WriteComponentValueData(int pipeType, double value, const AcDbObjectId& entity) override;
  void WritePipeLabelData(const SG::tSection& section) override;
  BOOL WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) override;
  BOOL CheckRunEnd(SG::tSymbolChain*& chain) override;

  // The drainage module's names of the scheme's catalogue and pipe systems.
  static const tModuleMaterialKeys kMaterialKeys;

  // The sewer connection's level by "SewerConnPos": 0 below the lowest
  // floor, 1 under the lowest storey's ceiling, else 0.
  double GetSewerConnectionLevel() const;
  // The height of a stack's service opening.
  double GetServiceOpeningLevel(const tLineSeg& stack) const;
  BOOL DrawSewerConnection(SG::tSymbol* symbol);
  BOOL DrawSymbolAboveLine(SG::tSymbol* symbol);
  // The vent from the stack's top up beyond the top storey, "S_RBL" at its end.
  void DrawVent(const tLineSeg& stack);
  void DrawServiceOpening(int riser, tLineSeg& stack);
  // The chains of a run: from each sewer connection the storey distribution
  // at the connection's height (tag 465), then every riser side down its
  // stack (tag 490); then the risers of the chains made active.
  void BuildChains();

  std::vector<const SG::tSymbol*> m_sewerConnections;
};
