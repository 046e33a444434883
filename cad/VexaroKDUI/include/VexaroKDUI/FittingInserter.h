// Automatic fitting insertion on a net of drawn lines: the net is cleaned
// up and split at its junctions, tees, cross tees, elbows and connection
// elbows are found, sized to the lines and placed as blocks, and junctions
// too short for a fitting are marked. Also the marker circles around the
// fitting blocks.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/db.h"
#include "arx/ge.h"

class AcDbBlockTableRecord;
class VEXAROVARS;

// The layer key of a medium record found by its key ("TWK" ...): true and
// the key; false with out unchanged when there is no such medium.
KDUI_API bool GetMediumLayerKey(const wchar_t* mediumKey, CString& out);

class KDUI_API CFittingInserter {
 public:
  using SplitVeto = int (*)(const AcDbObjectId& line);
  using SplitNote = void (*)(const AcDbObjectId& line, const AcDbObjectId& newLine);

  // End code of a line at a junction.
  enum { kStart = 1, kEnd = 2 };

  struct Line {
    AcDbObjectId id;
    AcGePoint3d start, end;
    int colour = 256;
    std::wstring layer, linetype;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    bool deleted = false;
    bool startConnected = false, endConnected = false;
    bool BothConnected() const { return startConnected && endConnected; }
    const AcGePoint3d& At(int code) const { return code == kStart ? start : end; }
    const AcGePoint3d& Far(int code) const { return code == kStart ? end : start; }
    double Length() const { return start.distanceTo(end); }
  };
  struct Circle {
    AcDbObjectId id;
    AcGePoint3d centre;
    double radius = 0.0;
    int colour = 256;
    std::wstring layer, linetype;
    bool deleted = false, used = false;
  };
  struct Position {
    AcGePoint3d point;
    double radius = 0.0;
    AcDbObjectId id;  // null for a planned fitting
    bool deleted = false;
  };
  // A line of a fitting record and the end that meets the junction.
  struct Leg {
    int line = -1;
    int code = kStart;
  };
  // Tee (3 legs: first run, second run, branch), cross tee (4: first run,
  // second run, first branch, second branch), elbow (2).
  struct Fitting {
    AcGePoint3d point;
    std::wstring layer;
    double angle = 0.0;
    double size = 0.0;
    std::vector<Leg> legs;
  };
  struct ConnectionCircle {
    AcGePoint3d point;
    std::wstring layer;
    double angle = 0.0;
    int circle = -1;
    Leg leg;
  };

  // A null database takes the working one and the plug-in's tool settings
  // store; the model space may be null (opened on the first run).
  CFittingInserter(AcDbDatabase* db = nullptr, AcDbBlockTableRecord* modelSpace = nullptr, VEXAROVARS* store = nullptr);
  ~CFittingInserter();
  CFittingInserter(const CFittingInserter&) = delete;
  CFittingInserter& operator=(const CFittingInserter&) = delete;

  // Settings, written by the caller between construction and a run.
  SplitVeto canSplitLine = nullptr;
  SplitNote lineSplit = nullptr;
  int crossTees = 0;
  int reserveCrossings = 0;
  int elbows = 1;
  int cleanUp = 1;
  int printMessages = 1;
  int insertFittings = 1;
  int useMediaGroups = 1;
  int warnings = 1;
  int frenchElbowAngles = 0;
  // "FITSELECT": kept for the callers that set it; the entities come from
  // the layers or the list a run is given.
  int fitSelect = 0;
  double tolerance = 0.0;
  double fittingSize = 0.0;
  double drawingUnit = 1.0;
  int layerManagement = 0;
  int mediumInLayerNames = 0;

  bool openModelSpace();
  void closeModelSpace();
  void clearLayers() { m_layers.clear(); }
  void addLayers(const AcDbObjectIdArray& layers);
  // Connection points of symbols: a line ending at one is joined to the
  // symbol there, so that end gets no fitting and is not cut back. Kept
  // across runs until cleared.
  void addSymbolConnections(const std::vector<AcGePoint3d>& points);
  void clearSymbolConnections() { m_symbolConnections.clear(); }
  // All entities of model space on a listed layer (nothing without layers).
  void insertOnLayers();
  // The given entities that lie on a listed layer, or all of them when no
  // layer is listed.
  void insertOnObjects(const AcDbObjectIdArray& ids);
  // The number of block references taken.
  int readEntities(const AcDbObjectIdArray& ids, bool skipCrossTees);
  void run();
  void clearLists();

  // Line-net preparation.
  void cleanUpLines();
  void removeDuplicates();
  void mergeOverlappingLines();
  void deleteShortLines();
  void markConnectedEnds();
  void splitAtCrossings();
  void splitAtJunctions();
  int splitLine(const AcGePoint3d& x, int line);

  // Junctions; each answers its list's count.
  int findCrossTees();
  int findTees();
  int findElbows();
  int findConnectionCircles();
  void addCrossTee(const AcGePoint3d& p, const std::wstring& layer, double angle, const Leg (&legs)[4]);
  void addTee(const AcGePoint3d& p, const std::wstring& layer, double angle, const Leg (&legs)[3]);
  void addElbow(const AcGePoint3d& p, const std::wstring& layer, double angle, const Leg (&legs)[2]);
  void addConnectionCircle(const AcGePoint3d& p, const std::wstring& layer, double angle, int circle, const Leg& leg);
  void addProblemPoint(const AcGePoint3d& p, bool error);

  // Placement; each answers the new block reference or the null id.
  AcDbObjectId insertTee(Fitting& f);
  AcDbObjectId insertCrossTee(Fitting& f);
  AcDbObjectId insertDoubleBranch(Fitting& f);
  AcDbObjectId insertElbow(Fitting& f);
  AcDbObjectId insertConnectionElbow(ConnectionCircle& c);
  AcDbObjectId loadFittingBlock(const wchar_t* name);
  void drawProblemMarks();
  void markProblem(const AcGePoint3d& p, bool error);
  // The elbow block's angle in degrees for an enclosed angle (0 when the
  // angle gets no elbow).
  static int ElbowBlockAngle(double degrees, bool french);

  // Layer rules.
  void setUpMediaGroups();
  int layersMatch(const std::wstring& a, const std::wstring& b, bool strict);
  bool sameMediumLayers(const std::wstring& a, const std::wstring& b);
  bool mediumLayersCompatible(const std::wstring& a, const std::wstring& b);
  // Layer names taken apart so far (each name once for the inserter's life).
  int DecompositionCount() const { return m_decompositions; }

  // Marker circles: erased (only those this tool made) and, with
  // addMarkers, drawn around the fitting blocks of model space.
  void refreshMarkers(bool addMarkers, bool teesOnly);
  void addMarkerCircles(const AcDbObjectIdArray& references);

  // The name the riser-scheme engine uses for the marker refresh.
  void PostProcessEdition(int addMarkers, int teesOnly) { refreshMarkers(addMarkers != 0, teesOnly != 0); }

  const std::deque<Line>& lines() const { return m_lines; }
  const std::vector<Fitting>& tees() const { return m_tees; }
  const std::vector<Fitting>& crossTeeRecords() const { return m_crossTees; }
  const std::vector<Fitting>& elbowRecords() const { return m_elbows; }
  const std::vector<ConnectionCircle>& connectionCircles() const { return m_connectionCircles; }
  const std::vector<AcGePoint3d>& errorPoints() const { return m_errorPoints; }
  const std::vector<AcGePoint3d>& warningPoints() const { return m_warningPoints; }
  // The fittings and marks the last run placed.
  const AcDbObjectIdArray& insertedBlocks() const { return m_inserted; }
  const AcDbObjectIdArray& problemMarks() const { return m_marks; }
  int zeroLengthDeleted() const { return m_zeroDeleted; }
  int overlapsDeleted() const { return m_overlapsDeleted; }

  // The fittings folder ("Fittings\" below the picture folder).
  const CString& fittingsFolder() const { return m_fittingsFolder; }
  void setFittingsFolder(const CString& folder) { m_fittingsFolder = folder; }

  struct Grid;

 private:
  // Geometry of Part one.
  bool Near(const AcGePoint3d& a, const AcGePoint3d& b) const;
  bool EndsMeet(const Line& a, int ca, const Line& b, int cb) const;
  static int OnCircle(const AcGePoint3d& c, double r, const Line& l);
  static int OnSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, double t);
  static bool Aligned(const Line& a, const Line& b);
  bool SegmentsIntersect(const Line& a, const Line& b, AcGePoint3d& x, double tol) const;
  bool Active(int i) const { return !m_lines[i].deleted && !m_lines[i].BothConnected(); }
  double Eps() const;

  void EraseEntity(const AcDbObjectId& id);
  // Model-space entities of the DXF type name.
  void CollectOfType(AcDbObjectIdArray& ids, const wchar_t* dxfName) const;
  void WriteLine(const Line& l);
  void ReadLine(Line& l);
  void CutBack(const Fitting& f, const Leg& leg);
  void ReAim(const Fitting& f, const Leg& from, const Leg& leg, double angle, const AcGeVector3d& axis);
  AcGeVector3d LegVector(const Leg& leg) const;
  bool Insert(AcDbObjectId& out, const wchar_t* block, const std::wstring& layer, const AcGePoint3d& p, double scale,
              const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z, const Leg* first);
  void Print(const wchar_t* key, long count, bool trim);
  std::wstring MediumPart(const std::wstring& layer);
  void AddPosition(const AcGePoint3d& p, double radius, const AcDbObjectId& id);
  void MarkLegs(const Leg* legs, int n, const AcGePoint3d& p);
  // The first pair of free ends of a and b that meet (start-start, end-start,
  // start-end, end-end).
  bool FreeEndsMeet(const Line& a, const Line& b, int& ca, int& cb) const;
  // A tee or cross tee: no record for a straight angle, then the size rule.
  void AddJunction(std::vector<Fitting>& list, const AcGePoint3d& p, const std::wstring& layer, double angle,
                   const Leg* legs, int n);
  // Size rule: false for an error point, else the size.
  bool SizeFor(const AcGePoint3d& p, const Leg* legs, int n, double& size);
  void GridAdd(int line);
  void Candidates(int line, double reach, std::vector<int>& out) const;
  void CandidatesAt(const AcGePoint3d& p, double reach, std::vector<int>& out) const;

  AcDbDatabase* m_db = nullptr;
  AcDbBlockTableRecord* m_modelSpace = nullptr;
  bool m_ownsModelSpace = false;
  VEXAROVARS* m_vars = nullptr;
  AcDbObjectIdArray m_layers;
  CString m_fittingsFolder;

  std::deque<Line> m_lines;
  std::vector<Circle> m_circles;
  std::vector<Position> m_positions;
  std::vector<AcGePoint3d> m_symbolConnections;
  std::vector<Fitting> m_crossTees, m_tees, m_elbows;
  std::vector<ConnectionCircle> m_connectionCircles;
  std::vector<AcGePoint3d> m_errorPoints, m_warningPoints;
  AcDbObjectIdArray m_inserted, m_marks;
  int m_zeroDeleted = 0, m_overlapsDeleted = 0;
  std::unique_ptr<Grid> m_grid;

  std::map<std::wstring, std::wstring> m_separateMedia, m_joinableMedia;
  // Layer pairs answered so far, per rule and result.
  std::map<std::wstring, std::set<std::wstring>> m_looseYes, m_looseNo, m_strictYes, m_strictNo;
  std::map<std::wstring, std::wstring> m_mediumParts;
  int m_decompositions = 0;
};

// The name the riser-scheme engine uses for the inserter.
using CFittingContext = CFittingInserter;

// Draws the marker circle of one fitting block when "FITSTATE" is on.
KDUI_API void RefreshFittingMarkers(const AcDbObjectId& reference);
