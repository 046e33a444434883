// What the scheme editor asks of the scheme's drawing engine: the media a
// riser draws, block properties, the symbols drawn in a special form, the
// connection variants a symbol offers, and one symbol drawn alone as a
// temporary object for the network module to edit. The engine that draws
// whole schemes builds on these.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "VexaroKDUI/ConnTypes.h"
#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgSchemeExtents.h"
#include "VexaroKDUI/SgTypes.h"
#include "cadcommon/Curves.h"
#include "corebase/Translation.h"  // CPrintLanguageScope

class CSgFiler;
class CMediaKeyTable;
namespace SG {
struct tSymbolChain;
struct tSymbolEntity;
struct tAttrConn;
struct tAttrConnList;
}  // namespace SG
namespace SgDraw {
struct tHeaterConn;
struct tArmature;
}  // namespace SgDraw

// The drawing of one riser scheme into the model space of the working
// drawing: one subclass per net type supplies the ten operations that
// differ; the base keeps the state of one run and the shared steps.
class KDUI_API CSgDrawing {
 public:
  // The pipe kinds a riser of the net type draws, left to right: drinking
  // water 16, 32, 8; heating 1, 2; gas 8192; sewerage 128.
  static std::vector<int> MediaList(SG::ENetType net);
  // The block's property record from the property table of the net type's
  // palette; the shared empty record for a block that is not in it.
  static const SG::tSymbolProps& GetSymbolProps(SG::ENetType net, const SG::tSymbol& symbol);
  // Whether the engine draws the symbol in a special form for the medium
  // (with its connection armatures).
  static int HasConnectionArmature(const CSgFiler& scheme, const SG::tSymbol& symbol, int medium);
  // Whether the symbol offers the three connection variants for the medium.
  static bool IsConsumerForPipe(const SG::tSymbol& symbol, int medium);
  // Draws the symbol's block alone into the working drawing at its scheme
  // position as a temporary object; its id goes into the symbol's drawing
  // state. False when there is no working drawing or no block name.
  static bool DrawSingleSymbol(SG::tSymbol& symbol, const SG::tSymbolPos& pos);
  // The object a symbol's "Hdl2d" names, when it is one the engine drew for
  // that symbol alone (a block reference carrying the symbol's mark with its
  // block name) and no other symbol of the run owns it; else null.
  AcDbObjectId FindOwnDrawnObject(const SG::tSymbol& symbol) const;
  // The extended-data application of that mark.
  static const wchar_t* SymbolMarkApplication() { return L"VX_SCHEMA_SYMBOL"; }
  // Erases the drawn object and the entities of the drawing data; the
  // symbol is no longer drawn. 1 when the drawn object was erased.
  static int EraseDrawnSymbol(SG::tSymbol& symbol);
  // Brings a composite symbol's sub-elements in line with the blocks nested
  // in its drawn block reference; whether it has sub-elements.
  static int BindSubElements(SG::tSymbol& symbol);
  // The trade letter and the palette file of the net type's symbols.
  static const wchar_t* PaletteTrade(SG::ENetType net);
  static const wchar_t* PaletteFile(SG::ENetType net);
  // Drops the palette property tables (library unload, tests).
  static void ResetPropsTables();

  // --- the drawing object
  // A new drawing object for the scheme's net type (null for none).
  static CSgDrawing* Create(CSgFiler* filer);
  explicit CSgDrawing(CSgFiler* filer);
  virtual ~CSgDrawing();
  CSgDrawing(const CSgDrawing&) = delete;
  CSgDrawing& operator=(const CSgDrawing&) = delete;

  // The ten operations of a net type, in slot order.
  virtual BOOL Prepare() = 0;
  virtual void Reset() = 0;
  virtual BOOL CheckSymbols(CString& message, SG::tSymbolPos& errorPos) = 0;
  virtual BOOL DrawSymbol(SG::tSymbol* symbol, int measure) = 0;
  virtual BOOL DrawPipes() = 0;
  virtual BOOL WriteComponentValueData(int pipeType, double value, const AcDbObjectId& entity) = 0;
  virtual void WritePipeLabelData(const SG::tSection& section) = 0;
  virtual BOOL WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) = 0;
  virtual BOOL IsPlacementAllowed(const SG::tSymbol* symbol, int pipeType);
  virtual BOOL CheckRunEnd(SG::tSymbolChain*& chain) = 0;

  void Init();
  void InitPipeTypes();
  void ClearRunData();
  const std::vector<SG::tSymbol*>& GetAllSymbols(BOOL refresh);
  void CollectUsedStrangs();
  void LinkStrangParts();
  BOOL BeginDrawPipes();
  void SetDrawingText(const wchar_t* key, const CString& value);

  // --- the run
  // 1 drawn; 0 stopped before drawing, with the reason in LastError().
  int Draw(const SG::tSchemeDrawParams& params);
  // Erases what the runs of this net type drew (entities carrying its mark).
  int EraseDrawing();
  void AssignStrangPipeLayers();
  void DrawStoreyLevels();
  void PublishUsageUnits();
  const CString& LastError() const { return m_lastError; }
  // Where the last run stopped: 0 drawn, 1 nothing to draw or no valid unit,
  // 2 refused by the symbol check, 3 failed while drawing (rolled back).
  int LastStop() const { return m_lastStop; }
  // What the last run skipped (blocks that could not be had), one text each.
  const std::vector<CString>& Problems() const { return m_problems; }

  // --- preparation and run services
  BOOL PrepareDrawing();
  void SyncStoreyRecords();
  BOOL SetLinesErased(BOOL erase);
  // The extended-data application that marks what runs of the net type drew.
  static CString MarkApplication(SG::ENetType net);

  // --- layout
  void LayoutScheme();
  void MeasureSymbols();
  BOOL MeasureSymbol(SG::tSymbol* symbol);
  void ResetMeasureCache();

  // --- blocks
  AcDbObjectId LoadSymbolBlock(const CString& blockName, int explode);
  // A block from a drawing of the folder (the drawing's own definition first).
  AcDbObjectId LoadBlockFrom(const CString& folder, const CString& blockName, int explode);
  const SG::tSymbolProps& GetSymbolProps(const SG::tSymbol& symbol) const;
  AcGeScale3d& GetSymbolScale(AcGeScale3d& out, BOOL useSymbolFactor, int side) const;
  BOOL InsertSymbolBlock(SG::tSymbol* symbol, double rotation, const wchar_t* blockName, BOOL mirror);
  AcDbObjectId& InsertBlock(AcDbObjectId& out, const AcGePoint3d& point, double rotation, int pipeType,
                            const wchar_t* blockName, int storey, double factor);
  BOOL DrawPlainSymbol(SG::tSymbol* symbol, int measure);
  void GetSymbolLayerId(AcDbObjectId& layer, int pipeType, BOOL withMedium, int storey, const wchar_t* componentKey);

  // --- placement
  void DrawSymbols();
  void WriteSymbolXData(const SG::tSymbol* symbol);
  void WriteSymbolXData(const SG::tSymbol* symbol, const AcDbObjectId& target);
  // Symbols whose block is a catalogue drawing ("BlockFile2D" of their data
  // text); FALSE when nothing was drawn.
  BOOL InsertCatalogSymbol(SG::tSymbol* symbol, BOOL noExplode);
  // The catalogue file for a side: "_L.dwg" becomes "_R.dwg" on the right,
  // and such a file is not mirrored (mirrorSide -1); else mirrorSide = side.
  static CString CatalogBlockFile(const CString& file, int side, int& mirrorSide);
  void MoveDrawnSymbol(SG::tSymbol* symbol, const AcGeVector3d& offset);
  // The chain's end symbol drawn at the height y (beside the pipe's end) or above it.
  BOOL PlaceChainEndSymbol(SG::tSymbol* symbol, const SG::tSymbolChain* chain, double y);
  // The first distribution symbol whose riser range holds the riser.
  const SG::tSymbol* FindDistributionSymbol(int strang, int pipeType) const;

  // --- the sheet: title block, frame, remarks, page division, legend
  // The title block below the scheme at the right, the frame, the logo,
  // the drawing texts, the remarks box and the legend (edition
  // "TessaplanSmart"), and the dashed page borders.
  void DrawTitleBlock(const SG::tSchemeDrawParams& params);
  // The remarks box left of the title block.
  BOOL DrawRemarks(const CString& text, const CStringArray& lines, double width, double widthFactor);
  // The legend of the pipe systems drawn, as an anonymous block.
  AcDbObjectId CreateLegendBlock();
  // The printer page in millimetres: the drawing's setting
  // ("SCHEMA_SEITENBREITE", "SCHEMA_SEITENHOEHE"), A3 landscape unless set.
  static void GetSchemePageSize(double& width, double& height);

  // --- helpers
  // Breaks a remark text into lines no wider than the box allows; the width
  // and the text factor that fit it.
  BOOL FitRemarkText(const CString& text, CStringArray& lines, double& width, double& factor) const;

  // Explodes the block into the heater record's entities and finds its six
  // connection slots (attribute definitions on lines, else vertical lines on
  // the media's drawing layers at the block's top or bottom edge).
  BOOL CollectSymbolConnections(const AcDbObjectId& blockRef, SgDraw::tHeaterConn* conn, AcDbObjectId* connectorBlock);
  // The extents of the block references nested in a block definition.
  BOOL GetNestedBlocksExtents(const AcDbObjectId& blockDef, AcDbExtents& ext);
  // The symbol whose drawn object, or one of whose drawn entities, is the id.
  SG::tSymbol* FindDrawnSymbol(const AcDbObjectId& id) const;

  // --- fitting blocks of armature symbols
  void DrawConnTypeFittings(SG::tSymbol* symbol);
  AcDbObjectId& DrawMediumFitting(AcDbObjectId& out, SG::tSymbol* symbol, int pipeType, double rotation, double drop);
  AcDbObjectId& DrawStoreyManifold(AcDbObjectId& out, SG::tSymbol* symbol, int pipeType);
  AcDbObjectId& DrawChainArmature(AcDbObjectId& out, SG::tSymbol* symbol, int pipeType, double, tLineSeg& line,
                                  int edge);
  // Outlets of the armature's sub-chain for the pipe type (1 without one, at most 16).
  int CountManifoldOutlets(SG::tSymbol* symbol, int pipeType) const;

  // --- symbol and fitting rules
  AcDbObjectId& GetDrawnIdForPipe(SG::tSymbol* symbol, int pipeType);
  SG::tAttrConnList& GetConnList(SG::tSymbol* symbol, int pipeType);
  BOOL HasConnectionArmature(const SG::tSymbol* symbol, int pipeType) const;

  // --- riser pipes, chains and riser sides
  // Lengthens the riser's pipe record of the pipe type to y and adds the level.
  void AddRiserLevel(const SG::tStrang* riser, int pipeType, double y);
  // Fits an object of the length onto the riser pipe between two levels.
  void PlaceOnRiser(SG::tStrangData& data, int slot, AcGePoint3d& position, double length, double& factor) const;
  AcGePoint3d& GetEntityPipePoint(AcGePoint3d& out, const SG::tSymbolEntity& entry, double y, int pipeType) const;
  std::vector<std::unique_ptr<SG::tSymbolChain>>& GetChainsOfPipeType(int pipeType);
  BOOL ActivateRiserInChains(int riser, int pipeType);
  BOOL ActivateChainRiser(const SG::tSymbolChain* chain);
  int FindRunEnd(const SG::tSymbolChain& chain, int start, int step, int connMode) const;
  void CollectChainsSorted(std::vector<SG::tSymbolChain*>& list,
                           const std::vector<std::unique_ptr<SG::tSymbolChain>>& source) const;
  // The chain's pipe position, else that of the riser part at the entry.
  const int* GetPipesPos(const SG::tSymbolChain& chain, const SG::tSymbolEntity& entry) const;
  const std::vector<const SG::tSymbol*>& GetSplitSymbols(int pipeType) const;
  std::pair<int, int> GetStrangRange(int riser, int pipeType) const;
  BOOL HasCompanionSymbols(const SG::tSymbolChain& chain, int symbolType) const;
  void CollectStrangSides(int riser, std::vector<SG::tStrangSide*>& list) const;
  SG::tSection* FindSectionByLine(const AcDbObjectId& line);
  int CountConsumerSymbols();

  // --- riser valves and riser levels
  // The valve block of the riser for the pipe type, its base rotation and
  // whether a valve is wanted; empty when the riser gets none.
  CString GetRiserValveBlock(const SG::tStrangData& data, int pipeType, double& rotation, BOOL& wanted) const;
  // The riser valves of the chains of one pipe type (after the riser lines):
  // DrawRiserValves(GetChainsOfPipeType(t)).
  void DrawRiserValves(std::vector<std::unique_ptr<SG::tSymbolChain>>& list);
  void DrawRiserValve(SG::tSymbolChain* chain, AcDbObjectId lastLines[3]);
  // After the fittings: the parts of every riser run assigned to their
  // storeys, the riser's pipe data spread over them, reducers at run ends.
  void AssignRiserLevels();
  // The storeys of a riser part's lower and upper end (by the storeys'
  // floor levels); FALSE when it lies below the scheme.
  BOOL FindRiserPartStoreys(const tLineSeg& line, std::pair<int, int>& out) const;

  // --- small lookups
  // A label drawing of the label folder (bare names only; empty otherwise).
  CString& GetLabelFile(CString& out, const wchar_t* name, BOOL localized) const;
  BOOL GetTitleBlockFrame(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) const;
  // The levels between which a line of a scheme joint runs (indexes into levels).
  BOOL FindJointLevels(const CArray<double>& levels, const tLineSeg& line, std::pair<int, int>& out);
  AcDbObjectId& GetMediumLayerId(AcDbObjectId& layer, int pipeType, int storey, bool flag) const;
  AcDbObjectId& GetTextLayerId(AcDbObjectId& layer) const;
  double GetUnderCeilingLevel(int storey) const;
  BOOL HasHotWaterTag(const SG::tSymbol* symbol, int pipeType) const;

  // --- pipe levels and offsets
  double GetPipeLevel(int storey, int strang, const int* pipesPos, int pipeType) const;
  double GetPipeLevelAt(const SG::tSymbolPos& pos, const int* pipesPos, int pipeType) const {
    return GetPipeLevel(pos.StoreyInd, pos.StrangInd, pipesPos, pipeType);
  }
  double GetPipeOffset(int strang, int pipeType) const;
  double GetRiserPipeOffset(int strang, int pipeType) const;
  void DrawStrangJogs();
  void ColourSections();

  // --- shared symbol checks
  BOOL CheckLastConnMode(CString& message, SG::tSymbolPos& errorPos);

  // --- chain section sums
  const SG::tSection* GetEntitySection(const SG::tSymbolEntity& entry) const;
  void SumChainSections(const SG::tSymbolChain& chain, int from, int to, SG::tSection& result,
                        const SG::tSymbol* reference) const;

  // --- the pipe-section registry of a run
  void AddSection(int pipeType, const SG::tSection& section, const AcDbObjectId& line, BOOL doubleBends);
  void AddSectionFrom(int pipeType, const SG::tSection& section, const AcDbObjectId& line);
  void RegisterPipeLine(int pipeType, const SG::tSection& section, const AcDbObjectId& line, int storey);
  void RegisterChainLine(const SG::tSymbolChain& chain, const SG::tSection& section, const AcDbObjectId& line,
                         int storey);
  void RegisterChainPipeLine(const SG::tSymbolChain& chain, int i, int j, const AcDbObjectId& line, BOOL fromChain);
  void CollectChainSection(const CArray<SG::tSymbolEntity>& entities, int i, int j, SG::tSection& out) const;
  void AddSymbolLineSections(const SG::tSymbol* symbol);
  void SplitLine(const AcDbObjectId& oldLine, const AcDbObjectId& newLine);
  void SetObjectIndex2Entry(const AcDbObjectId& id, int value) { m_objectIndex2[id] = value; }
  void AddFittingId(const AcDbObjectId& id);
  // A line run: the lines in drawing order, found again by any of its ids.
  int AddPipeRun(const AcDbObjectIdArray& lines);
  // Callbacks of the fitting insertion, on the drawing being drawn.
  static void OnLineSplit(const AcDbObjectId& oldLine, const AcDbObjectId& newLine);
  static BOOL IsUnmarkedObject(const AcDbObjectId& id);
  // The drawing being drawn (null outside a run).
  static CSgDrawing* Current();
  // Makes a drawing the current one while it lives.
  class KDUI_API CCurrentScope {
   public:
    explicit CCurrentScope(CSgDrawing* drawing);
    ~CCurrentScope();
    CCurrentScope(const CCurrentScope&) = delete;
    CCurrentScope& operator=(const CCurrentScope&) = delete;

   private:
    CSgDrawing* m_previous;
  };
  static void ForgetCurrent(const CSgDrawing* drawing);

  // --- symbol connections, valves, riser bends
  void WriteMinimalComponentValue(int pipeType, const AcDbObjectId& line);
  void WriteMarkerComponentValue(int pipeType, const AcDbObjectId& line);
  int LoadConnAttrs(const AcDbObjectId& object, int pipeType, int flag, SG::tAttrConnList& list);
  int GetSymbolConnAttrs(const SG::tSymbolEntity& entity, int pipeType, int flag,
                         std::vector<ConnTypes::tAttrData>& attrs);
  // Records the chain's connection points on its symbols and draws their stubs.
  void ConnectChainSymbols(const SG::tSymbolChain& chain, BOOL defaultVertical);
  // The connection line from the symbol's connection point to the pipe point's height.
  BOOL DrawSymbolConnection(SG::tSymbol* symbol, const AcGePoint3d& pipePoint, double& x, BOOL noDraw);
  // Erases the record's stub when it has no end records (drinking water).
  void DropUnusedStub(SG::tAttrConn& record);
  BOOL SplitLineAtBlock(const AcDbObjectId& block, const AcDbObjectId& line, AcDbObjectId& newLine);
  BOOL DrawHeaterConnLine(SG::tSymbol* symbol, const AcGePoint3d& point, double& x);
  void WriteSymbolLineValues(const SG::tSymbol* symbol, SgDraw::tHeaterConn* record);
  // The reducer where the material or size changes between two joined lines.
  void InsertReducer(AcDbObjectId& reducer, const AcDbObjectId& lineA, const AcDbObjectId& lineB);
  BOOL LinkComponentPair(const AcDbObjectId& a, const AcDbObjectId& b, const void* data, int length, BOOL drawLine);
  void DrawBends90();

  // --- symbol chains
  SG::tSymbolChain* BuildSideChain(const SG::tStrangSide& side, int pipeType, BOOL addRiser, BOOL reverse,
                                   BOOL keepEmpty, BOOL deviceOnly, const SG::tSymbolChain* includeChain,
                                   const std::vector<int>* excludeTypes);
  SG::tSymbolChain* BuildRiserChain(const SG::tStrangPos& pos, int pipeType, const SG::tSymbolChain* includeChain,
                                    const std::vector<int>* excludeTypes);
  SG::tSymbolChain* BuildStoreyChain(const SG::tSymbol* symbol, int pipeType, const std::vector<int>* excludeTypes);
  SG::tSymbolChain* BuildGroupChain(const SG::tStrangSide& side, const SG::tSymbol* symbol, int several);
  SG::tSymbolChain* BuildSymbolRun(const SG::tStrangSide& side, int pipeType, const SG::tSymbol* symbol,
                                   const std::vector<int>* excludeTypes);
  SG::tSymbolChain* BuildDeviceChain(const SG::tStrangSide& side, int pipeType, const SG::tSymbol* symbol, int tag,
                                     const SG::tSymbol* claimSymbol);
  SG::tSymbolChain* BuildDeviceChains(const SG::tStrangSide& side, int pipeType, const SG::tSymbol* symbol, int tag);
  SG::tSymbolChain* CreateBranchChain(SG::tSymbolChain& parent, int& startIndex, int endIndex);
  BOOL SplitBranch(SG::tSymbolChain& chain, int& startIndex, int splitKind, SG::tSymbolChain*& branch);
  // Cuts the chain at each of its active tees into the tees' branch chains.
  void SplitTPeaces(SG::tSymbolChain* chain);
  // Cuts the chain at the tee element `index` (which the cut may move).
  void SplitTPeace(SG::tSymbolChain* chain, int& index);
  // The tee's connection line for the pipe type at the line's edge, then its branch chains.
  void DrawTPeaceBranch(const SG::tSymbol* tee, int pipeType, tLineSeg& line, LineUtils::ELineEdge edge);
  void AddChain(std::vector<std::unique_ptr<SG::tSymbolChain>>& list, SG::tSymbolChain*& chain, int tag,
                const wchar_t* name);
  int AddCheckedChain(SG::tSymbolChain*& chain, int tag, const wchar_t* name, BOOL check);
  // A storey distribution chain completed and put into its pipe type's list.
  void AddDistributionChain(SG::tSymbolChain*& chain, int tag, const wchar_t* name);
  // Removes inactive elements: all of them, or those between two risers.
  void TrimChain(SG::tSymbolChain& chain, BOOL all) const;
  void ConnectSecondaryRisers();

  // --- drawing the chains
  // The three pipe-type lists in slot order, then the run's other chains.
  void DrawAllChains();
  // A framework exception ends the list (told once); the other lists are drawn.
  void DrawChains(std::vector<std::unique_ptr<SG::tSymbolChain>>& list);
  void DrawSymbolChain(SG::tSymbolChain& chain);
  void DrawPlainChain(SG::tSymbolChain& chain);
  // A device chain: its devices placed and joined from the riser, then the
  // sub-chains at them.
  // A gas meter's inlet raised to the device line and its outlet led on.
  void DrawGasMeterConnections(SG::tSymbol* meter, SG::tAttrConnList& conns, SG::tAttrConn*& current,
                               AcGePoint3d& deviceLine);
  void DrawDeviceChain(SG::tSymbolChain& chain);
  // The sub-chain of the device's record for the pipe type.
  void DrawArmatureSubChain(const SG::tSymbol* device, int pipeType);
  // --- sub-chains at devices, loops and secondary risers
  // The connecting pipe between two chain elements' free connections, its
  // horizontal run at y (through the corner (cornerX, cornerHeight) when
  // given); null when either has none.
  AcDbObjectId ConnectEntries(SG::tSymbolChain& chain, int a, int b, double y, double cornerX = 0.0,
                              double cornerHeight = 0.0);
  // The same for two elements of the pipe type, the first possibly of another chain.
  AcDbObjectId ConnectElements(int pipeType, const SG::tSymbolEntity& A, const SG::tSymbolEntity& B, double y,
                               double cornerX = 0.0, double cornerHeight = 0.0);
  // The consumers' base height at a connection type (its storey's floor,
  // the pipe's offset below) and the height under its ceiling.
  void GetConnTypeHeights(const SG::tSymbol* connType, int pipeType, double& y0, double& y1) const;
  // Hot water and circulation led up under the ceiling ("PipesPos" 2).
  BOOL IsTemperatureOptimised(const SG::tSymbol* connType, int pipeType) const;
  // The consumers of a connection type: single, series, ring or T-piece.
  void DrawConnTypeChain(SG::tSymbolChain* chain, int startIndex);
  // A storey manifold with its meter and valve and one outlet per consumer.
  void DrawWaterMeterManifold(SG::tSymbolChain* subChain);
  // One line from the pipe-run manifold's element to every consumer.
  void DrawPipeRunManifoldChain(SG::tSymbolChain* subChain, const SG::tSymbolEntity* start);
  void DrawLoopChain(SG::tSymbolChain& chain);
  void DrawSecondaryRiserChain(SG::tSymbolChain& chain);
  // The routing of hot water under the ceiling, kept for the circulation
  // call that follows (single and T-piece kinds; one run only).
  struct tRoutingState {
    double cornerX = 0.0;
    double cornerHeight = 0.0;
    AcDbObjectId lastHotLine;
    AcGePoint3d teePoint;
  };
  tRoutingState m_routing[2];
  AcDbObjectId JoinCirculationAtTee(SG::tSymbolChain& chain, int from, int to, double y, tRoutingState& state,
                                    int storey);
  // A run of two elements that starts at a main manifold, multiple meter or
  // house connection: the net type's drawing of that symbol.
  BOOL DrawSpecialChain(SG::tSymbolChain& chain);
  // A chain step that ends at a main manifold; FALSE when it leads to none
  // of its outlets.
  BOOL ConnectAtMainManifold(const SG::tSymbolChain* chain, const SG::tSymbol* manifold,
                             const SG::tSymbolEntity* element, tLineSeg* segment, LineUtils::ELineEdge edge);
  // The line between two consecutive active elements; 0 when it failed.
  int DrawChainStep(SG::tSymbolChain& chain, int a, int b, int pipesPos, tLineSeg& segment, double offset);
  // The check every run end passes first: trimmed, not empty, not a lone
  // connection type (then released).
  BOOL CheckRunEndCommon(SG::tSymbolChain*& chain);
  // One chain per riser part and pipe type of the risers in use.
  void BuildRunChains();
  // The riser lines start at their pipe x without height; the chains'
  // connections give them their ends; drawn afterwards as line runs.
  void StartRiserLines();
  void DrawRiserLines();
  // The pipes of a scheme of plain symbols: riser parts' chains and risers.
  BOOL DrawPlainPipes();

  // --- error marks
  // The pipe layer of the pipe type (storey 0), in a list refilled at every call.
  const AcDbObjectIdArray& GetPipeLayerIds(int pipeType);
  // Ends of the lines on the layers that meet no other line of them and no
  // connection point, in the lines' order.
  std::vector<AcGePoint3d> CollectOpenEnds(const AcDbObjectIdArray& layers) const;
  // A mark at every open end of the drawn pipes; overlapping marks are
  // mirrored or halved.
  void DrawErrorMarks();
  // The marks the last run placed.
  AcDbObjectIdArray m_errorMarkIds;

  // --- fittings
  // Tees and bends over the drawn pipes, by the drawing tools' inserter
  // (first pass at the registered lines, then all lines of the layers).
  void InsertFittings();
  // Sections completed over the connected lines (after the fittings),
  // merged where they are one pipe, cut at the marked lines; short lines
  // beside labelled components get a minimal value; then the label data.
  void PrepareSections();
  static BOOL HasXData(const AcDbObjectId& id, const wchar_t* application);

  // --- symbol data blocks and riser headers
  // The data text blocks of all symbols, and of the valves nested in gas
  // meters and main shut-off units, in the print language.
  void DrawSymbolTexts();
  // The data block of the symbol (null when it has none or it cannot be had).
  AcDbObjectId& InsertSymbolDataBlock(AcDbObjectId& block, const SG::tSymbol* symbol, double level, BOOL above);
  AcDbObjectId& InsertConsumerDataBlock(AcDbObjectId& block, const SG::tSymbol* symbol, double level);
  // The water heater's block with its text lines, and its safety group's.
  AcDbObjectId& InsertWaterHeaterDataBlock(AcDbObjectId& block, const SG::tSymbol* symbol);
  AcDbObjectId& InsertStationDataBlock(AcDbObjectId& block, const SG::tSymbol* symbol);
  AcDbObjectId& InsertBufferDataBlock(AcDbObjectId& block, const SG::tSymbol* symbol);
  AcDbObjectId& InsertGasDataBlock(AcDbObjectId& block, const SG::tSymbol* symbol, BOOL above);
  // A header above every riser in use: the riser label block with number
  // and name (heating: temperatures), else a centred text of the name.
  void DrawStrangHeaders();
  // A label block of the drawing, else loaded from the label folder.
  AcDbObjectId LoadLabelBlock(const wchar_t* name, BOOL localized);
  // The block inserted into model space on the text layer; null on failure.
  AcDbObjectId InsertLabelBlock(const AcDbObjectId& block, const AcGePoint3d& at, const AcGeScale3d& scale);

  CSgFiler* Filer() const { return m_pFiler; }

  // Members (lengths in drawing units, u = m_drawingUnit).
  double m_drawingUnit = 1.0;
  double m_metresPerUnit = 0.001;
  double m_symbolDist = 0.0;
  double m_baseStep = 0.0;
  AcGeScale3d m_unitScale, m_symbolScale, m_halfSymbolScale, m_labelScale;
  AcGeTol m_tol;
  CMediaKeyTable* m_pMediaKeys = nullptr;
  SG::tSchemeExtents m_extents;
  SG::tSymbolPos m_errorPos;
  AcDbExtents m_drawnExtents;
  CString m_extentsVarName;
  std::vector<int> m_usedStrangs;
  std::vector<SG::tSection> m_sections;
  std::vector<tLineSeg> m_pageLines;
  AcDbObjectIdArray m_fittingIds;
  AcDbObjectIdArray m_splitLineIds;
  // The connection table's line index was built over the model space as it stands (by the riser
  // levels, for the sections that follow them); a reducer inserted since makes it stale.
  bool m_lineIndexCurrent = false;
  // A heater's connection stubs drawn on to the distribution (pipe type and
  // line): their length is written once the drawing is complete.
  std::vector<std::pair<int, AcDbObjectId>> m_stubPipes;
  AcDbObjectId m_titleBlockId;
  AcDbObjectId m_textLayerId;
  // The symbol layers this run resolved, by the active storey and the key of component, medium and
  // trade (a radiator asked once for each of thousands of the same).
  std::map<std::pair<AcDbObjectId, CString>, AcDbObjectId> m_symbolLayers;
  std::vector<int> m_pipeTypes;
  int m_storeyCount = 0;
  std::map<AcDbObjectId, int> m_pipeRunIndex;
  std::map<AcDbObjectId, int> m_objectIndex2;
  std::vector<std::unique_ptr<AcDbObjectIdArray>> m_pipeRuns;
  std::map<AcDbObjectId, int> m_objectIndex3;
  std::map<CString, AcDbExtents> m_blockExtents;
  BOOL m_isSvgw = 0;
  CSgFiler* m_pFiler = nullptr;
  std::vector<std::unique_ptr<SG::tSymbolChain>> m_chainsByPipeType[3];
  std::vector<std::unique_ptr<SG::tSymbolChain>> m_chains;
  int m_chainPipeType = 0;
  int m_symbolPipeType = 0;
  AcDbObjectId m_chainLayerId;
  std::vector<SG::tSymbol*> m_allSymbols;
  std::vector<const SG::tSymbol*> m_pipeRunStarts;
  std::map<CString, CString> m_drawingTexts;
  CString m_symbolFolder;
  CString m_labelFolder;
  CString m_fittingFolder;
  // The symbols that divide the risers into ranges (net types fill them).
  std::vector<const SG::tSymbol*> m_splitSymbols[2];
  // The riser part whose chains are being built (named when a run fails).
  SG::tStrangPos m_buildPos;
  // Pipe type of the lines of a layer (AddSymbolLineSections).
  std::map<AcDbObjectId, int> m_layerPipeTypes;

 protected:
  void Problem(const CString& text);
  // The valve a connection line needs, cut into the line.
  void InsertConnectionValve(SG::tSymbol* symbol, SG::tAttrConn& conn, int pipeType);
  CString m_lastError;
  int m_lastStop = 0;
  std::vector<CString> m_problems;
  // The storey keys that runs made (only those may be erased again).
  std::set<CString> m_madeStoreyKeys;
};

// The net types whose checks, pipes and label data come later: the plain
// symbol drawing, riser chains and risers. Drinking water has its own
// (SgDrawingSanitary.h).
class KDUI_API CSgDrawingPlain : public CSgDrawing {
 public:
  using CSgDrawing::CSgDrawing;
  BOOL Prepare() override { return PrepareDrawing(); }
  void Reset() override { ClearRunData(); }
  BOOL CheckSymbols(CString&, SG::tSymbolPos&) override { return TRUE; }
  // Stations come from the catalogue (heating); the rest is the plain
  // symbol drawing.
  BOOL DrawSymbol(SG::tSymbol* symbol, int measure) override;
  BOOL DrawPipes() override { return DrawPlainPipes(); }
  BOOL WriteComponentValueData(int, double, const AcDbObjectId&) override { return FALSE; }
  void WritePipeLabelData(const SG::tSection&) override {}
  BOOL WriteComponentLabelData(const AcDbObjectId&, const AcDbObjectId&) override { return FALSE; }
  BOOL CheckRunEnd(SG::tSymbolChain*& chain) override { return CheckRunEndCommon(chain); }
};

// Takes the storey values of the working drawing's storey records (name,
// layer key, heights) into the scheme's storeys of the same number; the
// indexes of the storeys whose name changed.
KDUI_API std::vector<int> TakeStoreyRecords(CSgFiler& scheme);

// Every entity of model space.
KDUI_API AcDbObjectIdArray ModelSpaceIds(AcDbDatabase* db);

// Comparisons of lengths within a tolerance.
inline BOOL IsZero(double v, double t) { return std::fabs(v) <= t; }
inline BOOL IsLessOrEqual(double a, double b, double t) { return a < b || std::fabs(a - b) <= t; }
inline BOOL IsLess(double a, double b, double t) { return a < b - t; }
inline BOOL IsGreater(double a, double b, double t) { return a > b + t; }
inline BOOL IsBetween(double lo, double hi, double v, double t) { return IsGreater(v, lo, t) && IsLess(v, hi, t); }
inline int CompareInts(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }
inline int CompareDoubles(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }
// The point strictly inside the extents in x and y.
KDUI_API BOOL IsInsideXY(const AcDbExtents& extents, const AcGePoint3d& p);
// The boxes overlap or touch.
KDUI_API BOOL ExtentsOverlap(const AcDbExtents& a, const AcDbExtents& b);
// Segments read from the lines, each turned to run upwards.
KDUI_API void ReadLineSegsUpward(const AcDbObjectIdArray& ids, std::vector<tLineSeg>& segs);

// The sub-elements of a symbol take the block references among its drawn
// entities (by position, then by block name, then by its other side's name);
// FALSE when one found no sub-element.
KDUI_API BOOL BindSubElementObjects(SG::tSymbol* symbol);
// The sub-element takes the drawn block reference named name1, else name2.
KDUI_API AcDbObjectId BindNestedBlock(SG::tSymbol* symbol, SG::tSymbol* sub, const wchar_t* name1,
                                      const wchar_t* name2);

// Extents of a block definition's entities (attribute definitions estimated
// from their tags, "VX_" tags left out); FALSE when nothing has extents.
KDUI_API BOOL GetBlockDefExtents(const AcDbObjectId& blockDef, AcDbExtents& ext);
// The extents of an entity in the drawing; FALSE when it has none.
KDUI_API BOOL GetBlockRefExtents(const AcDbObjectId& ref, AcDbExtents& ext);
// The extents of the entities (those without extents add nothing).
KDUI_API void GetEntitiesExtents(const AcDbObjectIdArray& ids, AcDbExtents& ext);
KDUI_API void TranslateExtents(AcDbExtents& ext, const AcGeVector3d& v);
KDUI_API BOOL MoveBlockRef(const AcDbObjectId& blockRef, const AcGeVector3d& v);
// A curve read from the entity (zeroed first).
KDUI_API tCurve ReadCurve(const AcDbObjectId& id);
// One shared array of the ids' handle texts, refilled at every call.
KDUI_API CStringArray& ObjectIdsToHandles(const AcDbObjectIdArray& ids);
// The gas installation's main shut-off block exploded into the armature:
// its attribute definitions become connection points of the gas slot.
KDUI_API BOOL ExplodeGasShutOffBlock(const AcDbObjectId& blockRef, SgDraw::tArmature* armature,
                                     AcDbObjectId* mainBlock);
// A gas meter block exploded into the armature: inlet and outlet of the gas slot.
KDUI_API BOOL ExplodeGasMeterBlock(const AcDbObjectId& blockRef, SgDraw::tArmature* armature, AcDbObjectId* meterBlock);
// The entities on layer "0" go onto the layer.
KDUI_API void MoveEntitiesOffLayerZero(const AcDbObjectIdArray& ids, const AcDbObjectId& layer);

// Rules of symbols on their riser sides.
KDUI_API BOOL UsesRigidPiece(const SG::tSymbol* symbol, int pipeType);
KDUI_API BOOL IsLoopedThrough(const SG::tSymbol* symbol, int pipeType, int loopSetting);
KDUI_API BOOL SwapSideSuffix(CString& blockName);
KDUI_API BOOL CanPairWithOppositeSide(CSgFiler& scheme, const SG::tSymbol* symbol, int pipeType);
KDUI_API BOOL AllowsAnyPipeConn(const SG::tSymbol* symbol, const SG::tAttrConnList& list);
// Connection-type kind by block name: Einzel 0, Reihe 1, Ring 2, TStueck 3, RingKwWw 4.
KDUI_API int GetConnTypeKind(const CString& blockName);

// Chain helpers.
KDUI_API void ResetChainEntries(SG::tSymbolChain& chain);
KDUI_API int FirstIdGap(const SG::tStrangSide& side);
KDUI_API SG::tSymbolChain* FindChainOfKind(const SG::tSymbol* start,
                                           const std::vector<std::unique_ptr<SG::tSymbolChain>>& list, int kind);
KDUI_API void InsertChainSorted(std::vector<SG::tSymbolChain*>& list, SG::tSymbolChain* chain);
KDUI_API SG::tSymbolChain* FindChainContaining(const std::vector<SG::tSymbolChain*>& list, int& index,
                                               const SG::tSymbol* symbol, int kindMask);
// Left-to-right order of two chain elements within a storey: -1, 0, 1.
KDUI_API int CompareChainEntries(const SG::tSymbolEntity& a, const SG::tSymbolEntity& b);
// A symbol already in the list on the same riser: FALSE with the message.
KDUI_API BOOL CheckDuplicateOnStrang(const std::vector<const SG::tSymbol*>& list, const SG::tSymbol* symbol,
                                     CString& message, SG::tSymbolPos& errorPos);

// A new raster image definition of the picture, kept in the drawing's image
// dictionary under the file's short name (the one there when the name is
// known); null when the file is no picture that can be read.
KDUI_API void LoadRasterImageDef(AcDbObjectId& imageDef, const CString& file);
// The size in pixels of a PNG or BMP picture; false for any other file.
KDUI_API bool ReadPictureSize(const CString& file, int& width, int& height);
// Texts of a list: appended when not empty and not listed; listed.
KDUI_API void AddUniqueText(CStringArray& list, const CString& text);
KDUI_API BOOL ContainsText(const CStringArray& list, const CString& text);

// Makes the working drawing a riser-scheme drawing (variables, layer
// management, the framework entries of its layers).
KDUI_API void InitSchemeDrawing();

// The heating drawing (SgDrawingHeating.h).
#include "VexaroKDUI/SgDrawingHeating.h"
// The gas and sewerage drawings (SgDrawingGas.h).
#include "VexaroKDUI/SgDrawingGas.h"
