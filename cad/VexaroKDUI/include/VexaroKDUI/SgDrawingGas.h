// The gas and the sewerage riser schemes: their symbol checks, the symbols
// they draw in their own form, the riser additions (vent, service opening)
// and the label data they hand to the gas and drainage modules.
#pragma once

#include <vector>

#include "VexaroKDUI/SgDrawing.h"

// Sets the extended-data record (its application first) on the entity and
// frees the chain; FALSE when the entity does not open or the host refuses it.
KDUI_API BOOL SetEntityRecord(const AcDbObjectId& entity, resbuf* rb);

// Gas (pipe type 8192): main shut-off device, meters, liquid-gas container.
class KDUI_API CSgDrawingGas : public CSgDrawingPlain {
 public:
  explicit CSgDrawingGas(CSgFiler* filer) : CSgDrawingPlain(filer) {}
  void Reset() override;
  BOOL CheckSymbols(CString& message, SG::tSymbolPos& errorPos) override;
  BOOL DrawSymbol(SG::tSymbol* symbol, int measure) override;
  BOOL WriteComponentValueData(int pipeType, double value, const AcDbObjectId& entity) override;
  void WritePipeLabelData(const SG::tSection& section) override;
  BOOL WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) override;
  BOOL CheckRunEnd(SG::tSymbolChain*& chain) override;

  // The file name of a gas meter group's block: "EINROHR"|"ZWEIROHR",
  // "_ECK"|"_DG", "_TAE"|"_GS", "_DRG_GS"|"_DRG", "_2V", "_VERT", ".dwg".
  static CString GasMeterBlockFile(const int data[6], BOOL vertical);
  // The block of the meter group from the picture folder's "GasMeter"
  // folder; null when the file is missing (said in Problems()).
  AcDbObjectId LoadGasMeterBlock(const int data[6], BOOL vertical);
  // The shut-off block name of a kind (0 "AEH", 1 "AH") and extra (1 "_TAE", 2 "_GS").
  static CString ShutOffBlockName(int kind, int extra);
  // The main shut-off device on the gas layer; beside the building entry at
  // its fixed height, level with a gas meter of its side; mirrored on side 1.
  BOOL DrawMainShutOff(SG::tSymbol* symbol);
  // The folder of the meter group blocks, and whether a block file is there.
  static CString GasMeterFolder();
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

  std::vector<const SG::tSymbol*> m_sewerConnections;
};
